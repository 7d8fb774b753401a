// The mouse modes: the commands of the menus and the tool bar that arm,
// toggle or cancel a mode of the map view, and the preparation of digitising.
// The clicks themselves are read by ImageMouseDown (MapClick.cpp) and the
// steps of MapClickSteps.cpp.
#include "mainwin/MapForm.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "dialogkit/InputNazUnit.h"
#include "mainwin/Hourglass.h"
#include "model/CharsFrm.h"
#include "model/CharsUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"
#include "model/RedMObj.h"
#include "model/RedMObjPick.h"
#include "model/TObjUn.h"
#include "platform/Colors.h"

#include <QLineEdit>

#include <climits>
#include <cstdint>

namespace {

// The number an entry of "Поиск по ID" stands for: its leading decimal
// digits (0 when it has none), as far as they fit a 32-bit number.
int32_t LeadingNumber(const std::string& text)
{
    // The 64-bit sum can pass the 32-bit limit by one digit without overflowing. "12a" gives 12,
    // "-5" and an empty entry give 0, and "9999999999" exceeds INT32_MAX at its tenth digit and
    // comes back as 2147483647.
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int32_t>(n);
}

} // namespace

// ---------------------------------------------------------------------------
// Shared steps

void TMapForm::ResetSharedModes()
{
    // ImageMouseMove touches a band only while its mode is armed, so a band still on the picture
    // when the flags drop would stay there. EraseBands draws each shown band once more in not-xor
    // mode to remove it.
    EraseBands();
    CreateMode = 0;
    ComposeMode = 0;
    LassoMode = 0;
    LassoTrail = 0;
    LassoDeletes = 0;
    CutRectMode = 0;
    CharsCorrectMode = 0;
    CharsDeleteMode = 0;
    CharsMoveMode = 0;
    CharsCreateMode = 0;
    MeasureMode = 0;
    MeasureInDegrees = 0;
    MovePointMode = 0;
    DeletePointMode = 0;
    DivideObjectMode = 0;
    MoveObjectMode = 0;
    ParallelMode = 0;
    NameCreateMode = 0;
    NameDeleteMode = 0;
    NameMoveMode = 0;
    NameFontMode = 0;
    NameCorrectMode = 0;
    FindObjectMode = 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
}

// Red becomes yellow and any other colour becomes red, so marks drawn twice in a row can be told
// apart. ImageMouseMove sets the pen to blue, so the first toggle after a plain mouse move
// normally gives red.
void TMapForm::ToggleMarkColour()
{
    MapCanvas->Pen.Color = MapCanvas->Pen.Color == clRed ? clYellow : clRed;
}

// Common start of the creation commands. It refuses while the code or the layer is still -1 and
// then leaves CreateMode at 0. Callers set CurrentShape and CurrentKind afterwards in either case,
// so CreateMode alone tells whether creation is armed.
void TMapForm::BeginObjectCreation()
{
    // The reset comes before the two checks, so a refused command has already gone through it.
    ResetModes();
    if (CurrentCode == -1) {
        Ui().ShowMessage("Присвойте семантику!");
        CreateMode = 0;
        return;
    }
    if (CurrentLayer == -1) {
        Ui().ShowMessage("Укажите слой!");
        CreateMode = 0;
        return;
    }
    FindObjectMode = 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindButton->SetDown(false);
    MapCanvas->Pen.Style = psSolid;
    CreateMode = 1;
    // The step and the point lists must start afresh together: ImageMouseMove draws the creation
    // line from ScreenPoints2[ModeStep - 1], and a stale pair would start it at a point of the
    // previous object.
    ModeStep = 0;
    NewStartNode = -1;
    NewEndNode = -1;
    ScreenPoints2.clear();
    WorkPoints.clear();
    ScreenPoints3.clear();
    NachUzelButton->SetEnabled(true);
}

// ---------------------------------------------------------------------------
// "Создать объект"

void TMapForm::LineMenuClick()
{
    BeginObjectCreation();
    // Shape 0 goes with the plain line, area and point commands; 1 is the circle, 2 the arc and 3
    // the rectangle. Kind 1 is a point object, 2 a line, 3 an area. They are set after
    // BeginObjectCreation, which does not touch them itself.
    CurrentShape = 0;
    CurrentKind = 2;
}

void TMapForm::AreaObjMenuClick()
{
    BeginObjectCreation();
    CurrentShape = 0;
    CurrentKind = 3;
}

void TMapForm::PointMenuClick()
{
    BeginObjectCreation();
    CurrentShape = 0;
    // ImageMouseMove draws the creation line only for kinds above 1, so a point object gets no
    // rubber line.
    CurrentKind = 1;
    NachUzelButton->SetEnabled(true);
}

void TMapForm::RectMenuClick()
{
    BeginObjectCreation();
    CurrentShape = 3;
    CurrentKind = 3;
}

void TMapForm::CircleMenuClick()
{
    BeginObjectCreation();
    CurrentShape = 1;
    // A circle is made as kind 2, like the arc, whereas the rectangle is made as kind 3.
    CurrentKind = 2;
}

void TMapForm::ArcMenuClick()
{
    BeginObjectCreation();
    CurrentShape = 2;
    CurrentKind = 2;
}

void TMapForm::OtmenaCreaClick()
{
    ResetModes();
    // Step 0 and empty lists drop the points clicked so far, so no rubber line can start from
    // them.
    ModeStep = 0;
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ScreenPoints2.clear();
    WorkPoints.clear();
}

// ---------------------------------------------------------------------------
// "Характеристики"

void TMapForm::CreaCharsMenuClick()
{
    ResetModes();
    // The new characteristic is started before the dialog opens. Only an OK arms the mode that
    // waits for the anchor point; any other result clears CurrentChars again.
    StartNewChars();
    if (ShowCharsForm(this, nullptr) == mrOk) {
        CharsCreateMode = 1;
        StatusBar1->SetPanelText(4, "Укажите точку привязки.");
    } else {
        // nothing was stored: no characteristic is being made
        CurrentChars = nullptr;
        CharsCreateMode = 0;
        FindObjectMode = 0;
        FindButton->SetDown(false);
        BlinkOn = 0;
        BlickButton->SetDown(false);
        StatusBar1->SetPanelText(4, "");
    }
    // ImageMouseMove draws the line of this mode only when ModeStep is above 0, so nothing follows
    // the pointer before the first click.
    ModeStep = 0;
}

// The three characteristic modes that act on a characteristic found by a click.
static void ArmCharsMode(TMapForm& f, uint8_t& mode)
{
    // The caller passes one of the form's own flags by reference. It is raised after the reset
    // because ResetSharedModes clears all three of these flags; raising it earlier would risk
    // losing it.
    f.ResetModes();
    f.BlinkOn = 0;
    f.BlickButton->SetDown(false);
    f.FindObjectMode = 0;
    f.FindButton->SetDown(false);
    mode = 1;
    f.StatusBar1->SetPanelText(4, "Укажите характеристику.");
}

void TMapForm::DeleteCharsMenuClick()
{
    ArmCharsMode(*this, CharsDeleteMode);
}

void TMapForm::CharsChangeMenuClick()
{
    ArmCharsMode(*this, CharsCorrectMode);
}

void TMapForm::MoveCharMenuClick()
{
    ArmCharsMode(*this, CharsMoveMode);
    // Moving takes more than one step, so the count starts at 0; the delete and correct commands
    // do not set it.
    ModeStep = 0;
}

void TMapForm::OtmenaCharsClick()
{
    ResetModes();
    DisableObjectMenus();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    StatusBar1->SetPanelText(4, "");
    ScreenPoints.clear();
}

// ---------------------------------------------------------------------------
// "Редактор"

void TMapForm::MoveObjMenuClick()
{
    ResetModes();
    MoveObjectMode = 1;
    // The drag preview in ImageMouseMove needs MoveObjectMode and a ModeStep above 0, so the
    // object does not follow the pointer until a later step.
    ModeStep = 0;
    if (CurrentObject) {
        // The copy is taken before the object can be moved, and ArierMenu is enabled only when
        // there is a copy. Without a current object the mode is still armed, but nothing is saved
        // or marked.
        SaveObjectCopy(*CurrentObject);
        ArierMenu->SetEnabled(true);
    }
    MapCanvas->Pen.Color = clRed;
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
}

void TMapForm::DeletePointMenuClick()
{
    ResetModes();
    // The colour is switched before the vertices are drawn, so that the marks appear in the new
    // colour.
    ToggleMarkColour();
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    DeletePointMode = 1;
}

void TMapForm::MovePoinMenuClick()
{
    ResetModes();
    MapCanvas->Pen.Width = 1;
    ToggleMarkColour();
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    MovePointMode = 1;
    // Stage 0 means no vertex is held yet; ImageMouseMove draws the two lines to the neighbouring
    // vertices only at stage 6.
    EditStage = 0;
}

void TMapForm::UdlineMenuClick()
{
    ResetModes();
    ToggleMarkColour();
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    DeleteFragmentMode = 1;
    ModeStep = 0;
    StatusBar1->SetPanelText(4, "Укажите первую точку.");
}

void TMapForm::IsertFagmMenuClick()
{
    ResetModes();
    FindObjectMode = 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindButton->SetDown(false);
    MapCanvas->Pen.Width = 1;
    ToggleMarkColour();
    // Each mark is a small ellipse reaching one pixel to each side of the vertex: the point (10,
    // 20) gets the box from (9, 19) to (11, 21).
    for (const TPoint& p : ScreenPoints3) MapCanvas->Ellipse(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
    StatusBar1->SetPanelText(4, "Укажите начальную точку.");
    InsertFragmentMode = 1;
    // Stage 7 waits for the start point; the rubber line of the inserted piece is drawn only at
    // stage 8.
    EditStage = 7;
    // The list starts with one blank point instead of being empty. In this mode ImageMouseMove
    // takes the line's start from ScreenPoints2[ModeStep], not from ModeStep - 1, so index 0 has
    // to exist.
    ScreenPoints2.assign(1, TPoint{});
}

void TMapForm::JointUzelMenuClick()
{
    ResetModes();
    StatusBar1->SetPanelText(4, "Укажите узел.");
    BindToNodeMode = 1;
}

// Arms rotation of the current object. It clears a few flags itself instead of calling ResetModes,
// and returns without arming anything when no object is current.
void TMapForm::TurnObjMenuClick()
{
    FindObjectMode = 0;
    MoveObjectMode = 0;
    DeletePointMode = 0;
    DeleteFragmentMode = 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    if (!CurrentObject) return;
    // A point object has a single position and nothing to turn about it, so it is refused and the
    // rotation state is put back to 0.
    if (CurrentObject->Kind == 1) {
        Ui().ShowMessage("Точечные объекты вращать нельзя");
        RotateObjectMode = 0;
        EditStage = 0;
        DisableObjectMenus();
        return;
    }
    ToggleMarkColour();
    // ScreenPoints and WorkPoints hold the same vertices in screen and map coordinates. The
    // preview in ImageMouseMove reads both with the same PickIndex (the pivot) and PickIndex2 (the
    // handle), so their order must stay equal.
    ScreenPoints = ScreenPoints3;
    WorkPoints = CurrentObject->Points;
    for (const TPoint& p : ScreenPoints) MapCanvas->Ellipse(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
    StatusBar1->SetPanelText(4, "Укажите постоянную точку.");
    RotateObjectMode = 1;
    // Stage 12 waits for the pivot; the preview runs only at stage 14, when the handle is picked
    // as well.
    EditStage = 12;
}

void TMapForm::ParallelMenuClick()
{
    ResetModes();
    ToggleMarkColour();
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    // The parallel command works through the object move: MoveObjectMode gives it the drag preview
    // once ModeStep is above 0, and ParallelMode marks the difference.
    MoveObjectMode = 1;
    ModeStep = 0;
    ParallelMode = 1;
    StatusBar1->SetPanelText(4, "Укажите точку объекта.");
}

void TMapForm::DivideObjMenuClick()
{
    ResetModes();
    FindObjectMode = 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    MapCanvas->Pen.Width = 1;
    ToggleMarkColour();
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    DivideObjectMode = 1;
}

void TMapForm::SuitObjMenuClick()
{
    // Set on top of whatever is armed, without a reset; pressing the find button clears it again.
    FindNextMode = 1;
}

void TMapForm::PiketShowMenuClick()
{
    // Rubber drawing leaves the pen in not-xor mode, where a second drawing would wipe the first.
    // The pen is therefore set up in full before the vertices are marked. No mode is armed here.
    MapCanvas->Pen.Mode = pmCopy;
    MapCanvas->Pen.Color = clRed;
    MapCanvas->Pen.Style = psSolid;
    MapCanvas->Pen.Width = 1;
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    DisableObjectMenus();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
}

void TMapForm::DivPiketsMenuClick()
{
    ResetModes();
    if (CurrentObject) {
        // The copy must be taken before ThinVertices, since it keeps the object as it was. The
        // command does its work at once and arms no mode; the modified flag is set only if there
        // was an object.
        SaveObjectCopy(*CurrentObject);
        ArierMenu->SetEnabled(true);
        ThinVertices(*MapCanvas);
        ModifiedFlags[0] = 1;
    }
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
}

void TMapForm::SostObjMenuClick()
{
    // Unlike in BeginObjectCreation, the checks come before ResetModes, so a refused command does
    // not go through the reset.
    if (CurrentCode == -1) {
        Ui().ShowMessage("Присвойте семантику!");
        ComposeMode = 0;
        return;
    }
    if (CurrentLayer == -1) {
        Ui().ShowMessage("Укажите слой!");
        CreateMode = 0;
        return;
    }
    MapCanvas->Pen.Style = psSolid;
    ResetModes();
    ComposeMode = 1;
    ModeStep = 0;
    CurrentShape = 0;
    NewStartNode = -1;
    NewEndNode = -1;
    // Emptied together with ModeStep, so the composed object takes no points from an earlier
    // drawing.
    ScreenPoints2.clear();
    WorkPoints.clear();
    StatusBar1->SetPanelText(4, "Укажите пикет.");
}

void TMapForm::OtmenaRedkClick()
{
    ResetModes();
    DisableObjectMenus();
    FindButton->SetDown(false);
}

// ---------------------------------------------------------------------------
// "Названия"

// A new name for the name tool; Flag 1 makes it a contour number.
static void ArmNameCreation(TMapForm& f, uint8_t flag)
{
    f.ResetModes();
    // The rubber line of a new name starts at ScreenPoints[ModeStep - 1], so the step is zeroed
    // and the list emptied in the same command.
    f.ModeStep = 0;
    f.NameCreateMode = 1;
    f.StartNewName(flag);
    ScreenPoints.clear();
    f.MapCanvas->Font.Color = clBlack;
    f.StatusBar1->SetPanelText(4, "Укажите местоположение названия.");
}

void TMapForm::CreaNazvClick()
{
    ArmNameCreation(*this, 0);
}

void TMapForm::CreaNKonturMenuClick()
{
    ArmNameCreation(*this, 1);
}

void TMapForm::MoveNazvClick()
{
    ResetModes();
    NameMoveMode = 1;
    EditStage = 0;
    StatusBar1->SetPanelText(4, "Укажите название.");
}

void TMapForm::DelNazvClick()
{
    ResetModes();
    NameDeleteMode = 1;
    ModeStep = 0;
    StatusBar1->SetPanelText(4, "Укажите название.");
}

void TMapForm::KorrNazvClick()
{
    ResetModes();
    NameCorrectMode = 1;
    StatusBar1->SetPanelText(4, "Укажите название.");
}

void TMapForm::FontChangeOneClick()
{
    ResetModes();
    NameFontMode = 1;
    StatusBar1->SetPanelText(4, "Укажите название.");
}

void TMapForm::ChercheNazMenuClick()
{
    if (NameList.empty()) {
        Ui().ShowMessage("Названий нет.");
        return;
    }
    std::string shown, text;
    // the dialog's layer choice is not the name's: a search changes no name
    int32_t layer = CurrentName ? CurrentName->Layer : -1;
    // The dialog reports through its arguments; ok stays 0 unless it is set there, and anything
    // but 1 ends the search with nothing changed.
    uint8_t ok = 0;
    ShowVvodNazFrm(this, CurrentFontName, CurrentFontSize, CurrentItalic, CurrentBold, shown, text, layer, ok);
    if (ok != 1) return;
    if (shown.empty() && text.empty()) {
        Ui().ShowMessage("Неизвестно что искать.");
        return;
    }
    // The shown text takes precedence: with "A" as shown and "B" as text, "A" is sought. The text
    // is used only when the shown one is empty. Blinking starts only on a hit.
    if (FindName(*MapCanvas, shown.empty() ? text : shown)) {
        NameSearchMode = 1;
        BlinkOn = 1;
        BlickButton->SetDown(true);
    }
}

void TMapForm::CancelNazClick()
{
    ResetModes();
    ModeStep = 0;
    StatusBar1->SetPanelText(5, "");
}

// ---------------------------------------------------------------------------
// "Узлы"

void TMapForm::CreaUzlsClick()
{
    ResetModes();
    FindObjectMode = 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    // The pen is set after the reset, so nodes are drawn solid and yellow whatever the previous
    // mode left behind.
    MapCanvas->Pen.Style = psSolid;
    MapCanvas->Pen.Color = clYellow;
    NodeCreateMode = 1;
    EnableNodeMenus();
    ModeStep = 0;
}

void TMapForm::ChangeUzlClick()
{
    StatusBar1->SetPanelText(4, "Укажите узел.");
    // Switches from making nodes to moving them without a full reset: NodeCreateMode is cleared
    // below so that a click is not taken for a new node.
    NodeMoveMode = 1;
    FindObjectMode = 0;
    ModeStep = 0;
    NodeCreateMode = 0;
}

void TMapForm::OtmenaUzlMenuClick()
{
    ResetModes();
    FindObjectMode = 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindButton->SetDown(false);
    // ResetSharedModes does not include this flag, so it is cleared here explicitly.
    NodeCreateMode = 0;
    ModeStep = 0;
}

// ---------------------------------------------------------------------------
// "Опции"

void TMapForm::PiketButtonClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    THourglass hourglass;
    // The pen is set in full because rubber drawing may have left it blue and in not-xor mode.
    MapCanvas->Pen.Mode = pmCopy;
    MapCanvas->Pen.Color = clRed;
    MapCanvas->Pen.Style = psSolid;
    MapCanvas->Pen.Width = 1;
    // The loop overwrites CurrentObject with each object of the list; this guard puts the picked
    // one back on leaving the method. The pointers set in the loop are borrowed from ObjectList,
    // which keeps ownership.
    const TKeepCurrentObject keep;
    for (const auto& obj : ObjectList) {
        CurrentObject = obj.get();
        DrawVertices(*obj, *MapCanvas);
    }
    Image->Refresh();
}

void TMapForm::TurnListMenuClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ResetModes();
    ModeStep = 0;
    SheetRotateMode = 1;
    StatusBar1->SetPanelText(4, "Укажите постоянную точку.");
}

void TMapForm::PoiskIDClick()
{
    // Blinking stops before anything can fail, so a cancelled or fruitless search leaves it off.
    // Only a found object turns it on again.
    BlinkOn = 0;
    BlickButton->SetDown(false);
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    std::string entry;
    if (!Ui().InputQuery("Номер объекта", "", entry)) return;
    uint8_t found = 0;
    FindObjectByNumber(LeadingNumber(entry), found);
    // Only the value 2 counts as found. An entry without leading digits searches for number 0, and
    // "45b" searches for 45.
    if (found != 2) {
        Ui().ShowMessage("Объект не найден");
        return;
    }
    BlinkOn = 1;
    BlickButton->SetDown(true);
}

// ---------------------------------------------------------------------------
// "Вырезать карту"

void TMapForm::LassoGrnClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ResetModes();
    LassoMode = 1;
    // The mode is armed but no trail runs yet: ImageMouseMove records points into ScreenPoints2
    // only while LassoTrail is set, and ImageMouseUp finishes the lasso once at least four are
    // there.
    LassoTrail = 0;
    ScreenPoints2.clear();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
}

void TMapForm::DelPartMapMenuClick()
{
    // Checked here as well as in LassoGrnClick: that method returns nothing, and without this test
    // LassoDeletes would be raised even after it had refused.
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    LassoGrnClick();
    // Must follow LassoGrnClick, since the shared reset clears this flag. FinishLasso reads it to
    // choose between erasing inside the polygon and cutting the map to it.
    LassoDeletes = 1;
}

void TMapForm::CutRectMenuClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ResetModes();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    CutRectMode = 1;
    ScreenPoints2.clear();
    WorkPoints.clear();
    ModeStep = 0;
    NameHitIndex = 0;
    // The cutting frame is drawn only while ZoomState is 200, so any other value keeps it off
    // until the first corner is set.
    ZoomState = 1;
}

// ---------------------------------------------------------------------------
// "Ориентирование", "Формировать объект", "Оформление"

void TMapForm::OrnPointsCreaClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет растра.");
        return;
    }
    OrnPointsMode = 1;
    ModeStep = 0;
    // The count and the sum restart with the mode, so points of an earlier run do not add to the
    // new one.
    OrnPointCount = 0;
    RunningSum = 0;
}

void TMapForm::OtborObjClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ResetModes();
    FormSelectMode = 1;
    Add1->SetVisible(true);
    OtborObj->SetChecked(true);
    Formir->SetEnabled(true);
    // Raised after the reset, because ResetSharedModes clears it: objects are picked for the
    // selection through the ordinary object search.
    FindObjectMode = 1;
    ModeStep = 0;
    SelectionList.clear();
    SavedX = 0;
    SavedY = 0;
    NameHitIndex = 0;
}

void TMapForm::RectCreaUslClick()
{
    if (DesignScaleFactor == 0) {
        Ui().ShowMessage("Установите параметры.");
        return;
    }
    BeginObjectCreation();
    // BeginObjectCreation is borrowed for its checks and resets. CreateMode shows whether it
    // succeeded, then is cleared so that clicks do not start an ordinary object. With CurrentLayer
    // at -1 it is 0, armed is false and DesignRectMode is not raised.
    const bool armed = CreateMode != 0;
    CurrentKind = 2;
    CreateMode = 0;
    if (armed) DesignRectMode = 1;
}

// ---------------------------------------------------------------------------
// "Рисовать": free figures on the map canvas, not stored in the map

static void ArmFigure(TMapForm& f, uint8_t kind)
{
    // MoveBand stores this shape with the band and the final drawing on release uses it too.
    // ImageMouseUp ends only FigureDrawing, so FigureMode stays on and further figures can be
    // drawn until the exit command.
    RubberShape = kind;
    f.FigureMode = 1;
}

void TMapForm::RisLineMenuClick() { ArmFigure(*this, 0); }
void TMapForm::RisRectMenuClick() { ArmFigure(*this, 1); }
void TMapForm::RisRoundRectMenuClick() { ArmFigure(*this, 6); }
void TMapForm::RisTrianglMenuClick() { ArmFigure(*this, 4); }
void TMapForm::RisPentgMenuClick() { ArmFigure(*this, 5); }
void TMapForm::RisEllipsMenuClick() { ArmFigure(*this, 3); }
void TMapForm::RisArcMenuClick() { ArmFigure(*this, 7); }

void TMapForm::RisExitMenuClick()
{
    FigureMode = 0;
    // ImageMouseMove and ImageMouseUp test only this flag, so clearing it also drops a figure
    // being dragged.
    FigureDrawing = 0;
}

// ---------------------------------------------------------------------------
// The tool bar

void TMapForm::FindButtonClick()
{
    if (IsGpsEdition() && MapFileName.empty()) {
        // The button has to be released by hand on a refusal, or it would stay pressed with no
        // mode behind it.
        FindButton->SetDown(false);
        FindObjectMode = 0;
        Ui().ShowMessage("Нет карты.");
        return;
    }
    if (FindButton->Down()) {
        FindObjectMode = 1;
        // Pressing the button drops only the modes listed here instead of calling ResetModes; the
        // current object and its points are not touched.
        MovePointMode = 0;
        DeletePointMode = 0;
        DeleteFragmentMode = 0;
        DivideObjectMode = 0;
        MeasureMode = 0;
        FindNextMode = 0;
        MapCanvas->Pen.Width = 1;
        return;
    }
    BlinkOn = 0;
    BlickButton->SetDown(false);
    DisableObjectMenus();
    FindObjectMode = 0;
    // Releasing the button ends the search and also discards the screen points that the editing
    // commands use for marks.
    ScreenPoints3.clear();
}

void TMapForm::BlickButtonClick()
{
    BlinkOn = BlickButton->Down() ? 1 : 0;
}

void TMapForm::VectButtonClick()
{
    // The flag is flipped and the button is made to follow it, so the two agree whatever state the
    // button was in.
    VectorizerMode = VectorizerMode ? 0 : 1;
    if (VectorizerMode) {
        VectButton->SetDown(true);
        return;
    }
    VectButton->SetDown(false);
    OrntMenu->SetVisible(false);
    TCanvas& canvas = Image->Canvas();
    // Leaving the vectorizer paints the whole picture white; the brush is set first, as its
    // earlier style and colour are unknown.
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(Rect(0, 0, Image->PictureWidth(), Image->PictureHeight()));
    Image->Refresh();
}

void TMapForm::NachUzelButtonClick()
{
    BlinkOn = 0;
    BlickButton->SetDown(false);
    StartAtNode = NachUzelButton->Down() ? 1 : 0;
}

void TMapForm::EndUzelButtonClick()
{
    EndAtNode = EndUzelButton->Down() ? 1 : 0;
}

void TMapForm::GeocordButtonClick()
{
    if (IsGpsEdition() && MapFileName.empty()) {
        GeocordButton->SetDown(false);
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ResetModes();
    // Read from the menu after the reset, because ResetSharedModes sets this flag and MeasureMode
    // to 0.
    MeasureInDegrees = DegreMenu->Checked() ? 1 : 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    MeasureMode = GeocordButton->Down() ? 1 : 0;
    // Switching off empties the measured points. In both cases the step and the sum go back to 0,
    // so no rubber line is drawn before the next click.
    if (!MeasureMode) {
        ScreenPoints.clear();
        WorkPoints.clear();
    }
    ModeStep = 0;
    RunningSum = 0;
    StatusBar1->SetPanelText(4, "");
}

void TMapForm::MoveRastrButtonClick()
{
    MeasureMode = 0;
    FindObjectMode = 0;
    MoveImageMode = MoveImageMode ? 0 : 1;
    // The button is set from the flag, not the other way round, so they stay in step.
    MoveRastrButton->SetDown(MoveImageMode != 0);
}

void TMapForm::TextButtonClick()
{
    if (MapFileName.empty()) {
        TextButton->SetDown(false);
        TextInputMode = 0;
        Edit1->hide();
        Ui().ShowMessage("Нет карты.");
        return;
    }
    TextInputMode = TextButton->Down() ? 1 : 0;
    if (TextInputMode) {
        // The field gets the current font before it is shown, so it does not appear in the old one
        // first.
        ApplyCurrentFontToControl(*Edit1);
        Edit1->show();
        return;
    }
    Edit1->hide();
    // Switching the button off is what ends the typing: the field is hidden and its text is handed
    // on to become a name.
    TypedTextToName();
}
