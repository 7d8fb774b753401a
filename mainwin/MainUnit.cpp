/*
 * Builds the main window, starts and shuts down the program and switches its menus and mouse
 * modes. The constructor creates the menus, tool bar, dialogs, name editor and timer first, then
 * calls FormCreate, which uses them while it reads the options, loads the classifier and empties
 * the model. Closing runs the other way: options are written, AskAndSave asks about each kind of
 * unsaved data, and only when it agrees are the model and libraries let go. Keys reach the form
 * through an application-wide event filter. Menu states follow from named events and from tables
 * of component names kept elsewhere.
 */
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "common/ProgramFolder.h"
#include "mainwin/AboutUnit.h"
#include "mainwin/MainMenus.h"
#include "mainwin/firstpict.h"
#include "model/DrawObjUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ObjInfoUnit.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "model/ZnakUnit.h"
#include "platform/Files.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLibrary>
#include <QLineEdit>
#include <QTimer>

#include <exception>

namespace {

// The options file: the text keys, then the integer keys, in the order they
// are read and written.
struct TTextOption {
    const char* Section;
    const char* Key;
    const char* Default;
    // The global that ReadOptions fills and WriteOptions stores. The table holds its address and
    // does not own it, so one row serves both directions.
    std::string* Value;
    bool BareFileName; // written without its folder
};
struct TIntOption {
    const char* Section;
    const char* Key;
    // Taken when the file has no such key, so a first run without an options file still gives each
    // index a value.
    int32_t Default;
    int32_t* Value;
};

const TTextOption TextOptions[] = {
    {"Semant", "Smn", "sem100n.smn", &SemanticsFileName, true},
    {"Semant", "Smnris", "sem100n.ris", &SignTableFileName, true},
    {"Viloyat", "Viloyat", "Кашкадарё", &RegionName, false},
    {"Viloyat", "Tuman", "Гузор", &DistrictName, false},
    {"Viloyat", "Jamoa", "", &FarmName, false},
};
const TIntOption IntOptions[] = {
    {"Viloyat", "ViloyatIndex", 4, &RegionIndex},
    {"Viloyat", "TumanIndex", 1, &DistrictIndex},
    {"Viloyat", "JamoaIndex", 1, &FarmIndex},
};

// A library of the system beside the executable; nullptr when it cannot be
// loaded (nothing reports it: the program is linked against it anyway).
std::unique_ptr<QLibrary> LoadBesideProgram(const char* file)
{
    // The full path is given so that the copy in the program's folder is loaded, not one found on
    // the system's search path.
    auto lib = std::make_unique<QLibrary>(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                          + QString::fromLatin1(file));
    if (!lib->load()) return nullptr;
    return lib;
}

// Unloads explicitly because destroying a QLibrary leaves the library in memory. A handle that
// failed to load is null and is passed over; the reset makes a second call harmless.
void Release(std::unique_ptr<QLibrary>& lib)
{
    if (!lib) return;
    lib->unload();
    lib.reset();
}

} // namespace

// ---------------------------------------------------------------------------
// The window and its components

TForm1::TForm1(QWidget* parent) : TMapForm(parent)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    // The menus come first: the next statement and FormCreate use the menu fields, such as
    // Escale10 and ShowCharMenu, without testing them.
    BuildMenus();
    // the one menu item with a hint of its own
    DelConteinerMenu->SetHint("Сначала выбрать sem, потом указать площадной");
    BuildToolBar();
    BuildDialogs();
    MakePlaceholders();

    Edit1 = new QLineEdit(Image);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFrame(false);
    Edit1->setFixedSize(121, 21);
    Edit1->hide();
    Edit1->installEventFilter(this);

    // The map picture has no handlers of its own for the mouse; it hands each press, move and
    // release to this window, with positions in the picture's coordinates.
    Image->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { ImageMouseDown(b, s, x, y); };
    Image->OnMouseMove = [this](TShiftState s, int x, int y) { ImageMouseMove(s, x, y); };
    Image->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { ImageMouseUp(b, s, x, y); };

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    // The form sees every key before its controls.
    qApp->installEventFilter(this);

    setWindowTitle(QString::fromStdString(WindowTitle));
    // Comes last because it sets folders on the dialogs, checks menu items and draws on the map
    // canvas, all of which must exist by now.
    FormCreate();
}

TForm1::~TForm1()
{
    // Taken off while the form is still whole, so that events sent anywhere in the application
    // during its destruction no longer pass through this filter.
    qApp->removeEventFilter(this);
}

void TForm1::BuildMenus() { BuildMenuBar(MenuRows(*this, MainMenuDefs())); }

void TForm1::BuildToolBar()
{
    // The definitions name a button by pointer to member. Applying it to this form gives the
    // address of the form's own button field, or null for a row without a field; only a spin row
    // also carries the address of SpinEdit.
    std::vector<TButtonRow> rows;
    for (const TButtonDef& d : ToolBarDefs())
        rows.push_back({d.Name, d.Kind, d.Field ? &(this->*d.Field) : nullptr, d.Kind == bkSpin ? &SpinEdit : nullptr,
                        d.Hint, d.Caption, d.Group, d.Start, Handler(*this, d.OnClick)});
    BuildToolBarRows(rows, &ButtonGlyph);
}

void TForm1::BuildDialogs()
{
    OpenDialog1.Filter = "MapFiles(*bim,*bis)|*bim;*bis|Alles File(*.*)|*.*|MapFiles(*bin)|*bin";
    OpenDialog1.DefaultExt = "bim";
    // A typed name need not exist on disk, so the commands check for themselves: LoadUzlsClick,
    // for example, looks for the node file and reports when there is none.
    OpenDialog1.FileMustExist = false;
    SaveDialog1.Filter = "MapFiles(*bim)|*bim|Alles File(*.*)|*.*|MapFile(*.bin)|*.bin";
    OpenDialog2.Filter = "Rastr files|*.bmp;*.jpg;*.pcx|Alles files|*.*";
    OpenDialog2.DefaultExt = "jpg";
    const char* pictures = "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
                           "|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp"
                           "|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
    OpenPictureDialog1.Filter = pictures;
    SavePictureDialog1.Filter = pictures;
}

// The key as the form's key handler numbers it (TVirtualKey).
static int VirtualKeyOf(const QKeyEvent& e)
{
    // Plus and minus have one Qt key code wherever they are pressed; the keypad modifier alone
    // tells the keypad keys, which become VK_ADD and VK_SUBTRACT, from those of the main block.
    const bool keypad = (e.modifiers() & Qt::KeypadModifier) != 0;
    switch (e.key()) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Plus: return keypad ? int(VK_ADD) : int(Qt::Key_Plus);
    case Qt::Key_Minus: return keypad ? int(VK_SUBTRACT) : int(Qt::Key_Minus);
    default: return e.key(); // the letters are their capitals' codes in both
    }
}

// Sees the events of every object in the application, so each test narrows them down. Returning
// true ends an event here; everything else goes on to the base class and then to its receiver.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Qt also delivers key presses to objects that are not widgets, such as the native window; the
    // type test keeps them out and makes the cast below valid.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A key that a widget ignores is offered to its parents in turn. Comparing with the focus
        // widget drops those repeats, and the window test leaves the keys of dialogs alone.
        // Without any focus widget the form itself must be the receiver.
        QWidget* focus = QApplication::focusWidget();
        // once per key: at the widget it is meant for, within this window
        if (widget->window() == this && (focus ? widget == focus : widget == this)) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            int key = VirtualKeyOf(*keyEvent);
            TShiftState shift = 0;
            const Qt::KeyboardModifiers m = keyEvent->modifiers();
            if (m & Qt::ShiftModifier) shift |= ssShift;
            if (m & Qt::AltModifier) shift |= ssAlt;
            if (m & Qt::ControlModifier) shift |= ssCtrl;
            // An exception must not travel through Qt's event dispatch, so it is shown here. The
            // key then goes on to the focused widget unless it was already set to 0.
            try {
                FormKeyDown(key, shift);
            } catch (const std::exception& e) {
                Ui().ShowMessage(e.what());
            }
            // FormKeyDown claims a key by setting it to 0; the event then stops here, and an arrow
            // key, say, does not also move the cursor in the focused control.
            if (key == 0) return true; // the form took the key
        }
    }
    if (watched == Edit1 && event->type() == QEvent::MouseButtonDblClick) {
        Edit1DblClick();
        // The event ends here, so the editor does not also select the word under the pointer.
        return true;
    }
    return TMainFormBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Start-up and shut-down

void TForm1::FormCreate()
{
    // The model draws objects and names through these.
    InstallDrawObjectHook();
    InstallNameDrawing();
    SpecialMapsFlag = 0;
    OrgMapsMode = false;
    // Sets the name that ReadOptions opens, so it must run before it.
    OptionsFileName();
    ReadOptions();
    SetMenuCaptions();

    // The dialogs' starting folder and both classifier paths below are built from this, so it is
    // resolved before them.
    ProgramFolder = ResolveProgramFolder();
    // the maps the user keeps are looked for and written there first
    for (TFileDialogOptions* dialog :
         {&OpenDialog1, &SaveDialog1, &OpenDialog2, &OpenPictureDialog1, &SavePictureDialog1})
        dialog->InitialDir = ProgramFolder;
    WindowTitle = "Norix";
    setWindowTitle(QString::fromStdString(WindowTitle));

    // The classifier of 1:10 000 – 1:500 000 from the program folder (the
    // names the options file keeps are only a record of the last run).
    std::vector<std::string> problems;
    SignTableFileName = PathJoin(ProgramFolder, "sem100n.ris");
    // Each classifier file has its own try: a failure of one does not keep the other from loading.
    // The messages are gathered and shown together once the window's state is complete.
    try {
        LoadSignTable(SignTableFileName);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    SemanticsFileName = PathJoin(ProgramFolder, "sem100n.smn");
    ScaleFamily = 10;
    Escale10->SetChecked(true);
    try {
        LoadSemanticsList(*this, SemanticsFileName);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }

    LoadLibraries();

    // MapCanvas is used without a test from the next line on, so this call has to come before it.
    RestoreMapCanvas();
    MapCanvas->Font.Name = "Times New Roman";
    MapCanvas->Font.Style = 0;
    MapCanvas->Font.Size = 8;

    CurrentFontName = "Times New Roman";
    CurrentBold = 0;
    CurrentItalic = 0;
    CurrentFontColor = clBlack;
    CurrentFontSize = 8;

    // The lists, empty: objects, names, name copies, selection, nodes,
    // object copies.
    ResetModel();
    SelectionList.clear();

    ZoomState = 0;
    CurrentCode = -1;
    MapFileName.clear();
    NamesFileName.clear();
    AreaTableFileName.clear();
    // Element 0 stands for the objects of the map and element 1 for the names; nodes have a flag
    // of their own, NodesModified. AskAndSave reads all three.
    ModifiedFlags = {};
    NodesModified = 0;
    ResetModes();
    DisableObjectMenus();
    VectorizerMode = 0;
    CurrentLayer = -1;
    LastObjectNumber = -1;
    NodeCount = -1;
    ShowContourNumbers = 0;
    // characteristics drawn as the settings menu shows
    ShowCharacteristics = ShowCharMenu->Checked() ? 1 : 0;

    if (!problems.empty()) {
        if (FirstLoad) FirstLoad->hide(); // the picture stays on top: out of the message's way
        std::string text = "Классификатор sem100n не загружен:";
        for (const std::string& p : problems) text += "\n" + p;
        text += "\nОн ищется в рабочей папке (" + QDir::currentPath().toStdString()
              + "), затем в папке данных пользователя (" + UserDataFolder()
              + "), которая заполняется из папки данных программы (" + InstalledDataFolder()
              + ").\nПрограмма продолжит работу без классификатора.";
        Ui().ShowMessage(text);
    }
}

void TForm1::LoadLibraries()
{
    DialogkitHandle = LoadBesideProgram("libdialogkit.so");
    GeocalcHandle = LoadBesideProgram("libgeocalc.so");
    LinekitHandle = LoadBesideProgram("liblinekit.so");
}

void TForm1::ReleaseLibraries()
{
    Release(GeocalcHandle);
    Release(DialogkitHandle);
    Release(LinekitHandle);
}

void TForm1::FormClose(TCloseAction& Action)
{
    // A failure to write the options is only reported and does not stop the closing. They are
    // written before the questions, so they are kept even when the window then stays open.
    try {
        WriteOptions();
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
    // A save asked for that failed keeps the window open: nothing the user
    // wanted kept is lost.
    if (!AskAndSave()) {
        Action = caNone;
        return;
    }
    // Only after AskAndSave has agreed, because this empties the model that the save commands
    // write from.
    ReleaseAll();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Cleared only when this program put the contents there; what another program copied stays.
    if (clipboard && clipboard->ownsClipboard()) clipboard->clear();
    ReleaseLibraries();
}

static bool Confirmed(const std::string& question)
{
    return Ui().MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
}

// Returns true when the caller may go on. Answering no to a question leaves its flag set and
// passes to the next one; a failed save returns false at once. What was saved before the failure
// stays saved with its flag cleared, so the next attempt asks only about the rest.
bool TForm1::AskAndSave(bool AtOpen)
{
    try {
        if (ModifiedFlags[0] && Confirmed("Сохранить измениения в карте?")) {
            if (SaveMapFile() == TSaveOutcome::NotSaved) return false;
        }
        if (NodesModified && Confirmed("Сохранить измениения в узлах?")) {
            // beside the map, never over it
            const std::string nodes = MapFileName.empty() ? std::string() : NodeFileName(MapFileName);
            if (!WriteNodeFile(nodes)) return false;
            // Reset only after the write succeeded; a failure returned above, so the nodes still
            // count as changed.
            NodesModified = 0;
            if (AtOpen) MenuEvent(TMenuEvent::NodesSavedAtOpen);
        }
        if (ModifiedFlags[1] && !NamesFileName.empty() && Confirmed("Сохранить изменения в названиях?")) {
            if (!NameList.empty()) {
                const TSaveOutcome outcome = SaveNamesFile();
                if (outcome == TSaveOutcome::NoFormat)
                    Ui().ShowMessage("Названия не сохранены: у карты нет формата (.bim, .bis или .bin). "
                                     "Сохраните карту, затем названия.");
                // Nothing and Saved both let the caller go on; the other two outcomes mean names
                // the user wanted kept are not on disk.
                if (outcome == TSaveOutcome::NotSaved || outcome == TSaveOutcome::NoFormat) return false;
            }
        }
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
    return true;
}

void TForm1::ReleaseAll()
{
    ReleaseSignTable();
    SelectionList.clear();
    ScreenPoints.clear();
    ScreenPoints3.clear();
    WorkPoints.clear();
    ScreenPoints2.clear();
    ChosenCodes.clear();
    CurrentVertex = TXY{};
    // objects, names, nodes and the copies of the step back
    ResetModel();
}

void TForm1::ExitButtonClick()
{
    close();
}

void TForm1::AboutButtonClick()
{
    TAboutBox box(this);
    Ui().ShowModal(box);
}

// ---------------------------------------------------------------------------
// Options file and menu captions

std::string TForm1::OptionsFileNameOf(std::string_view ProgramFile)
{
    // The folder is cut off first, so a point in a folder's name does not matter. The name then
    // ends at its first point, not its last: "/opt/a.b/map.1.run" becomes "map.1.run", then "map",
    // and gives "map.INI".
    const size_t slash = ProgramFile.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? ProgramFile : ProgramFile.substr(slash + 1));
    const size_t point = name.find('.');
    if (point != std::string::npos) name.erase(point);
    return name + ".INI";
}

void TForm1::OptionsFileName()
{
    OptionsFile = OptionsFileNameOf(QCoreApplication::applicationFilePath().toStdString());
}

void TForm1::ReadOptions()
{
    // Each row overwrites its global, with the file's value or the default. The two classifier
    // names read here are replaced in FormCreate before anything is loaded from them.
    const TIniFile ini(OptionsFile);
    for (const TTextOption& o : TextOptions) *o.Value = ini.ReadString(o.Section, o.Key, o.Default);
    for (const TIntOption& o : IntOptions) *o.Value = ini.ReadInteger(o.Section, o.Key, o.Default);
}

void TForm1::WriteOptions()
{
    TIniFile ini(OptionsFile);
    // A row marked BareFileName loses its folder: "/data/sem100n.smn" is stored as "sem100n.smn".
    // The separators are normalized first so that the folder can be split off.
    for (const TTextOption& o : TextOptions)
        ini.WriteString(o.Section, o.Key, o.BareFileName ? ExtractFileName(NormalizeSeparators(*o.Value)) : *o.Value);
    for (const TIntOption& o : IntOptions) ini.WriteInteger(o.Section, o.Key, *o.Value);
}

void TForm1::SetMenuCaptions()
{
    for (const TMenuDef& d : MainMenuDefs())
        if (d.Res != rsNone && d.Field) (this->*d.Field)->SetCaption(std::string(ResString(d.Res)));
}

// ---------------------------------------------------------------------------
// Menu switches

static void SetEnabled(const TForm1& form, std::span<const char* const> names, bool on)
{
    for (const char* name : names)
        if (QAction* a = form.Component(name)) a->setEnabled(on);
}

void TForm1::EnableObjectMenus()
{
    SetEnabled(*this, ObjectMenuNames(), true);
}

void TForm1::DisableObjectMenus()
{
    SetEnabled(*this, ObjectMenuNames(), false);
    // Switched off explicitly here; EnableObjectMenus has no matching line that switches it on
    // again.
    BlickButton->SetEnabled(false);
}

void TForm1::EnableNodeMenus()
{
    SetEnabled(*this, NodeMenuNames(), true);
}

void TForm1::DisableNodeMenus()
{
    SetEnabled(*this, NodeMenuNames(), false);
}

void TForm1::MenuEvent(TMenuEvent Event)
{
    // Whole groups are switched first and the single rows after them, so a row for the same event
    // can make an exception to its group.
    switch (Event) {
    case TMenuEvent::ObjectFound: EnableObjectMenus(); break;
    case TMenuEvent::ObjectEditEnded: DisableObjectMenus(); break;
    case TMenuEvent::NodesAvailable: EnableNodeMenus(); break;
    case TMenuEvent::NodesSavedAtOpen: DisableNodeMenus(); break;
    default: break;
    }
    for (const TMenuEventRow& row : MenuEventRows()) {
        if (row.Event != Event) continue;
        QAction* a = Component(row.Name);
        if (!a) continue;
        switch (row.Change) {
        case mcEnable: a->setEnabled(true); break;
        case mcDisable: a->setEnabled(false); break;
        case mcShow: a->setVisible(true); break;
        case mcHide: a->setVisible(false); break;
        }
    }
    // Comes after the rows, so the vectorizer mode has the last word on whether this menu is
    // visible.
    if (Event == TMenuEvent::RasterImported) OrntMenu->SetVisible(VectorizerMode != 0);
}

void TForm1::MapOpenedMenus(const std::string& Extension, double TheoreticalSizeMark)
{
    // The general changes for an opened map come first; the lines below then adjust single items
    // by the map's format and would be overridden if the order were turned round.
    MenuEvent(TMenuEvent::MapOpened);
    if (Extension == ".bis" || Extension == ".bin") KonvBimMenu->SetEnabled(true);
    if (Extension == ".bim") {
        // 1000 is the mark SaveTeorPazmClick puts into the sheet record. A ".bim" map opened with
        // it gets both commands switched off, so it is not stretched a second time; with another
        // value, such as 0, both are on.
        const bool on = TheoreticalSizeMark != 1000;
        TeoretMenu->SetEnabled(on);
        SaveTeorPazm->SetEnabled(on);
    }
}

// ---------------------------------------------------------------------------
// Mouse modes

void TForm1::ResetModes()
{
    // The modes shared with the base form are cleared there, this window's own below. A new mode
    // flag of this window has to be added here, or it would stay active through a save or the
    // loading of nodes, which rely on this call to end whatever the mouse was doing.
    ResetSharedModes();
    NameSearchMode = 0;
    DeleteFragmentMode = 0;
    InsertFragmentMode = 0;
    RotateObjectMode = 0;
    BindToNodeMode = 0;
    SheetRotateMode = 0;
    DesignRectMode = 0;
    OrnPointsMode = 0;
    NodeCreateMode = 0;
    NodeMoveMode = 0;
    StartAtNode = 0;
    EndAtNode = 0;
}

// ---------------------------------------------------------------------------
// The semantics box

