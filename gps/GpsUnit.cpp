/*
 * Runs the main window of the survey map editor: it builds the components, loads the sign
 * classifier, turns keys into commands and redraws the map. The constructor makes the menus, tool
 * bar and dialogs first and calls FormCreate last, because FormCreate already reads and sets those
 * components. Keys arrive through an application-wide event filter and go to FormKeyDown, which
 * scrolls, zooms or calls the same handlers as the buttons. The view methods share ViewScale and
 * the four view extents: these give the picture size and the scale text, and ShowButtonClick then
 * paints ObjectList and the names onto MapCanvas.
 */
#include "gps/GpsUnit.h"

#include "common/DVarGlob.h"
#include "common/ProgramFolder.h"
#include "gps/GpsMenus.h"
#include "platform/Hourglass.h"
#include "mainwin/AboutUnit.h"
#include "model/DrawObjUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ObjInfoUnit.h"
#include "model/TObjUn.h"
#include "model/ViewRule.h"
#include "model/ViewUnit.h"
#include "model/ZnakUnit.h"
#include "platform/Files.h"
#include "platform/Numbers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace {

// Indexed by panel number in the constructor, whose loops run to PanelCount, so each array needs
// at least as many entries as its bar has panels.
constexpr int StatusBar1Widths[] = {90, 50, 90, 200, 300, 50};
constexpr int StatusBar2Widths[] = {290, 250, 50, 60, 50};
// Screen pixels per millimetre of the scale text.
constexpr long double kPixelsPerMm = 3.25L;
// The largest side of the map picture (a view that asks for more is shown
// at this size).
constexpr long double kLargestPicture = 16384;

// Turns a map extent into picture pixels, rounded and capped. An extent of 300 at scale 2.5 gives
// 750; 10000 at scale 2 would be 20000 and gives 16384. Zero, negative and non-finite products
// give 0, which ShowScale takes as nothing to show.
int PicturePixels(long double extent, long double scale)
{
    const long double v = extent * scale;
    if (!std::isfinite(static_cast<double>(v)) || v <= 0) return 0;
    return RoundEven(std::min(v, kLargestPicture));
}

} // namespace

// ---------------------------------------------------------------------------
// The window and its components

TForm1::TForm1(QWidget* parent) : TMapForm(parent)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setWindowTitle(QStringLiteral("Form1"));

    // The menu items, buttons and combo box made here are dereferenced by FormCreate without a
    // null test, so these calls must stay ahead of it.
    BuildMenus();
    BuildToolBar();
    BuildDialogs();
    MakePlaceholders();

    for (int i = 0; i < StatusBar1->PanelCount(); ++i) StatusBar1->SetPanelWidth(i, StatusBar1Widths[i]);
    for (int i = 0; i < StatusBar2->PanelCount(); ++i) StatusBar2->SetPanelWidth(i, StatusBar2Widths[i]);

    // A child of the picture, so it is placed in picture coordinates, scrolls along with it and is
    // deleted by it.
    Edit1 = new QLineEdit(Image);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFrame(false);
    Edit1->hide();

    Image->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { ImageMouseDown(b, s, x, y); };
    Image->OnMouseMove = [this](TShiftState s, int x, int y) { ImageMouseMove(s, x, y); };
    Image->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { ImageMouseUp(b, s, x, y); };

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    // Qt does not support exceptions thrown out of a slot, so whatever the tick throws ends here
    // as a message.
    connect(Timer1, &QTimer::timeout, this, [this] {
        try {
            Timer1Timer();
        } catch (const std::exception& e) {
            Ui().ShowMessage(e.what());
        }
    });
    Timer1->start();

    // The form sees every key before its controls.
    qApp->installEventFilter(this);

    // Last, since it needs every component above. It also replaces the window title "Form1" set at
    // the start.
    FormCreate();
}

TForm1::~TForm1()
{
    // Taken off while the window is still a whole TForm1, so no event reaches the filter once its
    // members start to be destroyed.
    qApp->removeEventFilter(this);
}

void TForm1::BuildMenus() { BuildMenuBar(MenuRows(*this, GpsMenuDefs())); }

void TForm1::BuildToolBar()
{
    // Each definition names its button field by a pointer to member; the row carries the address
    // of that field in this window. The rows keep the table's order, with the combo box added
    // after them.
    std::vector<TButtonRow> rows;
    for (const TGpsButtonDef& d : GpsToolBarDefs())
        rows.push_back({d.Name, bkSpeed, &(this->*d.Field), nullptr, d.Hint, d.Caption, d.Group, 0,
                        Handler(*this, d.OnClick)});
    // the semantics box last
    rows.push_back({"ComboBox1", bkCombo, nullptr, nullptr, "Семантика", nullptr, 0, 0, Handler(*this, &TForm1::KodSem)});
    BuildToolBarRows(rows, &GpsButtonGlyph);
}

void TForm1::BuildDialogs()
{
    // The order of the pairs matters: the import commands choose a filter by its index, counted
    // from 1, so maps are 1, *.OUT 2, *.SDR 3 and *.prn 4.
    OpenDialog1.Filter = "MapFiles(*bim)|*.bim|Gps|*.OUT|Sokkia|*.SDR|PrnFiles|*.prn|AllesFiles|*.*";
    OpenDialog1.DefaultExt = "bim";
    // a typed name need not exist (a sheet record without its map opens empty)
    OpenDialog1.FileMustExist = false;
    SaveDialog1.Filter = "MapFiles(bim)|*bim|AllesFiles|*.*";
    SaveDialog1.DefaultExt = "bim";
}

// Sees the events of the whole application, as it is installed on qApp. Key presses meant for this
// window go to FormKeyDown first, and only those it leaves unhandled go on to the widget.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        // once per key: at the widget it is meant for, within this window
        if (widget->window() == this && (focus ? widget == focus : widget == this)) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers m = keyEvent->modifiers();
            // The keypad flag is merged into the key code because TShiftState has no place for it
            // here; FormKeyDown needs it to tell the keypad plus and minus from those of the main
            // keyboard.
            int key = keyEvent->key() | (m & Qt::KeypadModifier ? int(Qt::KeypadModifier) : 0);
            TShiftState shift = 0;
            if (m & Qt::ShiftModifier) shift |= ssShift;
            if (m & Qt::AltModifier) shift |= ssAlt;
            if (m & Qt::ControlModifier) shift |= ssCtrl;
            try {
                FormKeyDown(key, shift);
            } catch (const std::exception& e) {
                Ui().ShowMessage(e.what());
            }
            if (key == 0) return true; // the form took the key
        }
    }
    return TMainFormBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Start-up and shut-down

void TForm1::FormCreate()
{
    RestoreMapCanvas();
    MapFileName.clear();

    // Must come before the dialogs' folders and the classifier paths below, which are all built
    // from it.
    ProgramFolder = ResolveUserProgramFolder();
    // the maps and surveys the user keeps are looked for and written there first
    OpenDialog1.InitialDir = ProgramFolder;
    SaveDialog1.InitialDir = ProgramFolder;
    WindowTitle = "Norix_Gps";
    setWindowTitle(QString::fromStdString(WindowTitle));

    // The classifier of 1:500 – 1:5000 from the program folder.
    std::vector<std::string> problems;
    // A failed load is noted in problems instead of ending the start-up, so the lists, modes and
    // fonts below are set up in either case. The two files are tried separately, and one message
    // at the end reports both.
    SignTableFileName = PathJoin(ProgramFolder, "sem5n.ris");
    try {
        LoadSignTable(SignTableFileName);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    SemanticsFileName = PathJoin(ProgramFolder, "sem5n.smn");
    try {
        LoadSemanticsList(*this, SemanticsFileName);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }

    // The lists, empty: objects, names, selection, object copies.
    ResetModel();
    SelectionList.clear();
    GpsPoints.clear();
    InstallDrawObjectHook();
    InstallNameDrawing();

    ZoomState = 0;
    CurrentCode = -1;
    // Only sets the marks to match the sem5n files loaded above; Escale5Click would load them a
    // second time.
    Escale5->SetChecked(true);
    Escale10->SetChecked(false);
    ScaleFamily = 5;
    MapFileName.clear();
    NamesFileName.clear();
    ModifiedFlags = {};
    CurrentLayer = -1;
    // No object has a number yet; PointsToObjects later raises this to the largest point number.
    LastObjectNumber = -1;
    VectorizerMode = 0;
    ShowCharacteristics = ShowCharMenu->Checked() ? 1 : 0;
    ResetModes();

    MapCanvas->Font.Name = "Times New Roman";
    MapCanvas->Font.Style = 0;
    MapCanvas->Font.Size = 8;
    CurrentFontName = "Times New Roman";
    CurrentBold = 0;
    CurrentItalic = 0;
    CurrentFontColor = clBlack;
    CurrentFontSize = 8;

    DisableObjectMenus();
    ViewScale = 0;

    if (!problems.empty()) {
        std::string text = "Классификатор sem5n не загружен:";
        for (const std::string& p : problems) text += "\n" + p;
        text += "\nОн ищется в папке " + ProgramFolder;
        // The folder that seeds the user's folder is mentioned only when the two differ.
        if (ProgramFolder != InstalledDataFolder())
            text += ", которая заполняется из папки данных программы (" + InstalledDataFolder() + ")";
        text += ".";
        Ui().ShowMessage(text);
    }
}

void TForm1::FormClose(TCloseAction& Action)
{
    // A save asked for that did not happen keeps the window open: nothing the
    // user wanted kept is lost.
    if (!AskToSaveChanges()) {
        // caNone cancels the close. The return has to come before ReleaseAll, or the window would
        // stay open with its map emptied.
        Action = caNone;
        return;
    }
    ReleaseAll();
}

// Empties the model and the working lists but leaves the window usable. The picture size of 0
// makes the next ShowButtonClick size it anew from the view.
void TForm1::ReleaseAll()
{
    ReleaseSignTable();
    SelectionList.clear();
    ScreenPoints.clear();
    ScreenPoints3.clear();
    WorkPoints.clear();
    ScreenPoints2.clear();
    ChosenCodes.clear();
    GpsPoints.clear();
    CurrentVertex = TXY{};
    // objects, names and the copies of the step back
    ResetModel();
    Image->SetPictureSize(0, 0);
}

void TForm1::ExitMenuClick()
{
    close();
}

void TForm1::AboutButtonClick()
{
    TAboutBox box(this);
    // the survey edition's version and purpose
    box.Version->setText(QStringLiteral("Версия 1.5"));
    // The box is a local object and the label a child of its panel, so the label is deleted with
    // the box when this method returns.
    auto* comments = new QLabel(QStringLiteral("Обработка GPS - измеренний"), box.Panel1);
    comments->setObjectName(QStringLiteral("Comments"));
    comments->setFont(box.Version->font());
    QPalette purple = comments->palette();
    purple.setColor(QPalette::WindowText, QColor(128, 0, 128));
    comments->setPalette(purple);
    const QRect v = box.Version->geometry();
    // The version line moves up 14 pixels and the new line goes 16 below the old place, 30 apart:
    // with y = 60 they stand at 46 and 76.
    box.Version->setGeometry(v.x(), v.y() - 14, v.width(), v.height());
    comments->setGeometry(v.x(), v.y() + 16, v.width(), v.height());
    Ui().ShowModal(box);
}

// ---------------------------------------------------------------------------
// Menu switches and modes

void TForm1::EnableObjectMenus()
{
    for (const char* name : GpsObjectMenuNames())
        if (QAction* a = Component(name)) a->setEnabled(true);
}

void TForm1::DisableObjectMenus()
{
    for (const char* name : GpsObjectMenuNames())
        if (QAction* a = Component(name)) a->setEnabled(false);
    BlickButton->SetEnabled(false);
}

void TForm1::MenuEvent(TMenuEvent Event)
{
    // Other events leave the object menus as they are.
    if (Event == TMenuEvent::ObjectFound) EnableObjectMenus();
    else if (Event == TMenuEvent::ObjectEditEnded) DisableObjectMenus();
}

void TForm1::ResetModes()
{
    // The shared modes are cleared by the base, the two survey constructions here; a new mode of
    // this window needs its own line below.
    ResetSharedModes();
    PerpendicularMode = 0;
    AlignmentLineMode = 0;
}

// ---------------------------------------------------------------------------
// The view

void TForm1::SizeImageToView(long double Factor)
{
    // X runs up the map and Y across it, so the X extent gives the height and the Y extent the
    // width. Factor enlarges only the picture and leaves ViewScale alone: X from 1000 to 1300 at
    // scale 2 with Factor 1.5 gives 900 pixels.
    const int height = PicturePixels(static_cast<long double>(ViewXTop) - ViewXBottom, ViewScale * Factor);
    const int width = PicturePixels(static_cast<long double>(ViewYRight) - ViewYLeft, ViewScale * Factor);
    Image->SetPictureSize(width, height);
}

void TForm1::SetPictureSize(int Width, int Height)
{
    Image->SetPictureSize(Width, Height);
}

void TForm1::ShowScale(long double HeightPixels)
{
    // Written as a negation so that NaN is turned away along with 0 and negative heights.
    if (!(HeightPixels > 0)) return;
    const long double metres = static_cast<long double>(ViewXTop) - ViewXBottom;
    // Pixels become millimetres, and metres per millimetre times 1000 is the denominator. For 50 m
    // on 325 pixels: 325 / 3.25 = 100 mm, 50 / 100 × 1000 = 500, so 1:500.
    const double d = static_cast<double>(metres / (HeightPixels / kPixelsPerMm) * 1000);
    if (!std::isfinite(d)) return;
    ScaleDenominator = d;
    StatusBar1->SetPanelText(0, "1:" + FormatFixed(d, 5, 0));
}

void TForm1::KfUmClick()
{
    ResetModes();
    GeocordButton->SetDown(false);
    KfUv->SetDown(false);
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ZoomOutView();
    // Worked out after ZoomOutView, from the extents and scale it leaves, not from the height of
    // the picture.
    ShowScale(PicturePixels(static_cast<long double>(ViewXTop) - ViewXBottom, ViewScale));
    ScrollToOrigin();
}

void TForm1::ShowButtonClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ForgetBands(); // the picture is drawn anew
    ForgetBlink();
    if (ObjectList.empty()) return;
    // Sized only when there is no picture yet; a size set by a zoom is kept, such as the 1.5 times
    // of the keypad plus.
    if (Image->PictureWidth() == 0) SizeImageToView();
    KfUv->SetDown(false);
    GeocordButton->SetDown(false);
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ScreenPoints3.clear();

    // never a raster under the map
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->Brush.Color = clWhite;
    MapCanvas->FillRect(MapCanvas->ClipRect());

    {
        // The loop below points CurrentObject at each object in turn, so this guard has to be made
        // before it and live until the names are drawn.
        const TKeepCurrentObject keep; // the object items stay with the object picked
        const int count = static_cast<int>(ObjectList.size());
        TProgress progress(count);
        MapCanvas->Pen.Mode = pmCopy;
        TKrugDMessageScope circles;
        TDrawPass pass(*MapCanvas);
        for (int k = 0; k < count; ++k) {
            progress.Step(k + 1);
            TObj& obj = *ObjectList[static_cast<size_t>(k)];
            CurrentObject = &obj;
            try {
                // With the filter on, an object is drawn only if its code is in ChosenCodes, so an
                // empty list draws none. With it off, the list is not looked at.
                const bool chosen =
                    !LayerFilterOn || std::find(ChosenCodes.begin(), ChosenCodes.end(), obj.Code) != ChosenCodes.end();
                if (chosen) pass.Draw(obj);
                if (OpisanieMenu->Checked()) DrawPointLabel(obj, *MapCanvas);
            } catch (const std::exception&) {
                // Caught inside the loop, so one bad object is reported by number and the rest are
                // still drawn.
                Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(obj.Number));
            }
            // the object list is the loop's: a report above cannot change it
            if (static_cast<int>(ObjectList.size()) != count) break;
        }
        // After all objects, so that the names lie on top of them.
        DrawAllNames(*MapCanvas, NazShow->Checked() ? 1 : 0, 1);
    }
    Image->Refresh();
}

void DrawPointLabel(TObj& Obj, TCanvas& Canvas)
{
    if (Obj.IsEmptied() || Obj.Points.empty()) return;
    Canvas.Brush.Color = clWhite;
    Canvas.Brush.Style = bsClear;
    const TPoint p = MapToScreen(Obj.Points.front());
    // Object 12 with the label "pk" is written as "12-pk"; without a label the dash remains.
    Canvas.TextOut(p.x + 3, p.y - 6, IntToStr(Obj.Number) + "-" + Obj.Label);
}

void TForm1::OpisanieMenuClick()
{
    // Only flips the mark; ShowButtonClick reads it, so the labels appear or vanish at the next
    // redraw.
    OpisanieMenu->SetChecked(!OpisanieMenu->Checked());
}

// Key is also the answer: it is set to 0 when a command took the key and stays unchanged
// otherwise, which tells eventFilter whether to pass the press on.
void TForm1::FormKeyDown(int& Key, TShiftState Shift)
{
    const bool keypad = (Key & Qt::KeypadModifier) != 0;
    const int bare = Key & ~int(Qt::KeypadModifier);
    const bool ctrl = (Shift & ssCtrl) != 0;
    // every key ends an armed or half-drawn zoom rectangle
    ZoomState = ctrl ? 128 : 0;

    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    QWidget* client = centralWidget();
    bool taken = true;
    switch (bare) {
    // No bounds are checked here or below, since QScrollBar limits a set value to its own range.
    case Qt::Key_PageUp: vertical->setValue(vertical->value() - client->height()); break;
    case Qt::Key_PageDown: vertical->setValue(vertical->value() + client->height()); break;
    case Qt::Key_End: horizontal->setValue(horizontal->value() + client->width()); break;
    case Qt::Key_Home: horizontal->setValue(horizontal->value() - client->width()); break;
    case Qt::Key_Left: horizontal->setValue(horizontal->value() - 8); break;
    case Qt::Key_Right: horizontal->setValue(horizontal->value() + 8); break;
    case Qt::Key_Up: vertical->setValue(vertical->value() - 8); break;
    case Qt::Key_Down: vertical->setValue(vertical->value() + 8); break;
    case Qt::Key_F:
        // Without Ctrl the letter is not taken, so it can still be typed into a text field; the
        // same holds for L, N and P.
        if (!ctrl) { taken = false; break; }
        FindButton->SetDown(!FindButton->Down());
        FindButtonClick();
        break;
    case Qt::Key_L:
        if (!ctrl) { taken = false; break; }
        MoveRastrButtonClick();
        break;
    case Qt::Key_N:
        if (!ctrl) { taken = false; break; }
        ShowButtonClick();
        break;
    case Qt::Key_P:
        if (!ctrl) { taken = false; break; }
        PiketButton1->SetDown(!PiketButton1->Down());
        break;
    case Qt::Key_Plus:
        if (!keypad) { taken = false; break; }
        ZoomInTwice(*MapCanvas, ViewScale, ViewXTop, ViewYLeft, ViewXBottom, ViewYRight);
        // The picture is sized before the redraw, as ShowButtonClick would keep the old size. The
        // scale text afterwards follows ViewScale, without the 1.5.
        SizeImageToView(1.5L);
        ShowButtonClick();
        ShowScale(PicturePixels(static_cast<long double>(ViewXTop) - ViewXBottom, ViewScale));
        break;
    case Qt::Key_Minus:
        if (!keypad) { taken = false; break; }
        KfUmClick();
        break;
    case Qt::Key_Escape: TextInputMode = 0; break;
    default: taken = false; break;
    }
    if (taken) Key = 0;
}

void TForm1::Escale5Click()
{
    SignTableFileName = PathJoin(ProgramFolder, "sem5n.ris");
    // A code chosen earlier belongs to the table about to be released, so no code stays chosen.
    CurrentCode = -1;
    ReleaseSignTable();
    LoadSignTable(SignTableFileName);
    SemanticsFileName = PathJoin(ProgramFolder, "sem5n.smn");
    LoadSemanticsList(*this, SemanticsFileName);
    // The family and the marks change only after both loads have returned.
    ScaleFamily = 5;
    Escale5->SetChecked(true);
    Escale10->SetChecked(false);
}

void TForm1::Escale10Click()
{
    SignTableFileName = PathJoin(ProgramFolder, "sem100n.ris");
    CurrentCode = -1;
    ReleaseSignTable();
    LoadSignTable(SignTableFileName);
    SemanticsFileName = PathJoin(ProgramFolder, "sem100n.smn");
    LoadSemanticsList(*this, SemanticsFileName);
    // Done for this family only: the last entry of the semantics box is dropped after loading. The
    // count is tested first because the list may be empty.
    if (ComboBox1->ItemCount() > 0) ComboBox1->removeItem(ComboBox1->ItemCount() - 1);
    ScaleFamily = 10;
    Escale10->SetChecked(true);
    Escale5->SetChecked(false);
}
