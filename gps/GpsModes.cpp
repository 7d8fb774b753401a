// The map clicks of the survey edition: the commands that arm the mouse
// modes, the mouse-down dispatch in this edition's order, and what the mouse
// does between clicks (rubber bands, the image drag, the lasso trail).
//
// The order of the dispatch: the perpendicular and the alignment line, then
// digitising and composing, then the zoom rectangle while "Увеличить" is
// down; a left click with the find tool down finds an object before any other
// mode is looked at; the remaining modes follow (lasso, cut rectangle, text,
// characteristics, the vertex and object edits, the names, the image drag),
// measuring in their place while it is armed.
#include "gps/GpsUnit.h"

#include "common/DVarGlob.h"
#include "gps/GpsBuild.h"
#include "gps/GpsMapCmds.h"
#include "dialogkit/InputNazUnit.h"
#include "dialogkit/FontViewUnit.h"
#include "dialogkit/OrnDlgUn.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/CharsFrm.h"
#include "model/CharsUnit.h"
#include "model/CutUnit.h"
#include "model/DrawObjUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"
#include "model/ObjInfoUnit.h"
#include "model/OrderUnit.h"
#include "model/RedMObj.h"
#include "model/RedMObjPick.h"
#include "model/TObjUn.h"
#include "model/ViewRule.h"
#include "model/ViewUnit.h"
#include "platform/Colors.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

// Screen pixels per millimetre of the scale text.
constexpr long double kPixelsPerMm = 3.25L;
// The zoom rectangle's picture is this much larger than the view it fits.
constexpr long double kZoomPictureFactor = 1.5L;

// The vertex of ScreenPoints3 within 2 pixels of the click (|dx| < 3 and
// |dy| < 3): the first one, or with Last the last one; -1 when none.
int FindScreenVertex(const TNn& Pts, TPoint Click, bool Last = false)
{
    // With a click at (100, 100) a vertex at (102, 98) matches and one at (103, 100) doesn't. The
    // choice of first or last matters for a closed ring, whose two end vertices share one place:
    // the plain search gives index 0, Last gives the closing vertex.
    int found = -1;
    for (size_t i = 0; i < Pts.size(); ++i) {
        if (std::abs(Click.x - Pts[i].x) < 3 && std::abs(Click.y - Pts[i].y) < 3) {
            found = static_cast<int>(i);
            if (!Last) break;
        }
    }
    return found;
}

// The vertex marks: yellow after red, red after anything else.
void ToggleMarkColour(TCanvas& Canvas)
{
    // The colour on the canvas pen is the only memory of the last marking, so drawing that changes
    // the pen in between also changes what comes next.
    Canvas.Pen.Color = Canvas.Pen.Color == clRed ? clYellow : clRed;
}

void Circle(TCanvas& Canvas, int x, int y, int r)
{
    Canvas.Ellipse(x - r, y - r, x + r, y + r);
}

// CurrentChars is still one of CurrentObject's characteristics, or the one
// being made.
bool CharsValid(const TForm1& f)
{
    // Only addresses are compared; nothing is read through CurrentChars, so a pointer left from a
    // removed characteristic gives false instead of a read of freed memory. CurrentObject itself
    // is read and has to be alive.
    if (!CurrentChars) return false;
    if (f.PendingChars && CurrentChars == f.PendingChars.get()) return true;
    if (!CurrentObject) return false;
    for (const TChars& c : CurrentObject->Chars)
        if (&c == CurrentChars) return true;
    return false;
}

// CurrentName is still a name of NameList, or the one being made.
bool NameValid(const TForm1& f)
{
    // As in CharsValid, the pointer is compared and not followed. NameMovePlace relies on this,
    // because the name may have gone between its two clicks.
    if (!CurrentName) return false;
    if (f.PendingName && CurrentName == f.PendingName.get()) return true;
    return std::any_of(NameList.begin(), NameList.end(), [](const auto& n) { return n.get() == CurrentName; });
}

// Asks a number until it is one: an empty answer gives EmptyMessage (or,
// without one, BadMessage), an answer that is not a number BadMessage.
// False when the box is closed without an answer.
bool AskNumber(const std::string& Caption, const std::string& EmptyMessage, const std::string& BadMessage,
               std::string& Text, double& Value)
{
    // The loop ends only with a number or a closed box. On success Text holds the answer as typed
    // and Value its number; CreateClick uses both, the text for the label and the number for the
    // elevation.
    for (;;) {
        Text.clear();
        if (!Ui().InputQuery(Caption, "", Text)) return false;
        if (Text.empty() && !EmptyMessage.empty()) {
            Ui().ShowMessage(EmptyMessage);
            continue;
        }
        if (TryStrToFloat(Text, Value)) return true;
        Ui().ShowMessage(BadMessage);
    }
}

// The spot heights of the point objects: these codes ask their elevation.
bool IsSpotHeightCode(int32_t Code)
{
    // The same code can ask in one scale family and not in the other: 12 asks in family 10 but not
    // in family 5. Other families never ask.
    if (ScaleFamily == 10) return Code == 12 || Code == 70 || Code == 2020;
    if (ScaleFamily == 5)
        return Code == 3300 || Code == 3301 || Code == 3302 || Code == 10 || Code == 20 || Code == 21 || Code == 30
               || Code == 110;
    return false;
}

// The number of characters of a text (UTF-8).
int TextLength(const std::string& Text)
{
    // The count is of UTF-16 units, not bytes: "Лес" takes six bytes and gives 3. The callers
    // multiply it by the font size to estimate the width of a text in pixels, where bytes would
    // double Cyrillic text.
    return static_cast<int>(QString::fromStdString(Text).size());
}

// Is the map in geographic coordinates stored in radians?
bool GeographicInRadians()
{
    return CoordKind == 2 && CoordUnits == 1;
}

} // namespace

// True without a question when the current code is no contour, and then Elevation is left as it
// was, so the caller sets it beforehand. The code 2136 lies between the two ranges of family 10
// and does not ask. False means only that the box was closed.
bool AskContourElevation(double& Elevation)
{
    const bool contour = (ScaleFamily == 10 && ((CurrentCode >= 2130 && CurrentCode <= 2135)
                                                 || (CurrentCode >= 2137 && CurrentCode <= 2139)))
                         || (ScaleFamily == 5 && CurrentCode >= 3290 && CurrentCode <= 3294);
    if (!contour) return true;
    std::string text;
    return AskNumber("Отметка горизонтали", "", "Ошибка в отметке-не допустимый символ.", text, Elevation);
}

// ---------------------------------------------------------------------------
// The arming commands of "Редактор"

void TForm1::SostObjMenuClick()
{
    // Both refusals return before ResetModes, so a refused command does not reset the other modes.
    if (CurrentCode == -1) {
        ComposeMode = 0;
        Ui().ShowMessage("Присвойте семантику!");
        return;
    }
    if (CurrentLayer == -1) {
        CreateMode = 0;
        Ui().ShowMessage("Укажите слой!");
        return;
    }
    MapCanvas->Pen.Style = psSolid;
    // ResetModes comes before the new mode is set, here and in the other arming commands, so that
    // the reset cannot undo it.
    ResetModes();
    ComposeMode = 1;
    // Composing starts from nothing: no steps, no nodes, and empty screen and map point arrays.
    ModeStep = 0;
    CurrentShape = 0;
    NewStartNode = -1;
    NewEndNode = -1;
    ScreenPoints2.clear();
    WorkPoints.clear();
    StatusBar1->SetPanelText(4, "Укажите пикет.");
}

void TForm1::MoveObjMenuClick()
{
    // Arms the first of two clicks: MoveObjectClick takes the grabbed vertex at step 0 and places
    // the object at step 1. The copy of the object is kept here, at arming, because the clicks of
    // a plain move do not keep one.
    ResetModes();
    MoveObjectMode = 1;
    ModeStep = 0;
    if (CurrentObject) {
        SaveObjectCopy(*CurrentObject);
        ArierMenu->SetEnabled(true);
    }
    MapCanvas->Pen.Color = clRed;
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    Image->Refresh();
}

void TForm1::DeletePointMenuClick()
{
    // Marks the vertices so that one can be aimed at. No copy of the object is kept yet;
    // DeletePointClick does that just before it deletes.
    ResetModes();
    ToggleMarkColour(*MapCanvas);
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    Image->Refresh();
    DeletePointMode = 1;
}

void TForm1::MovePoinMenuClick()
{
    ResetModes();
    MapCanvas->Pen.Width = 1;
    ToggleMarkColour(*MapCanvas);
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    Image->Refresh();
    // EditStage 0 means that no vertex is held. MovePointClick raises it to 6 when it picks one,
    // and MouseMoveBands draws its bands only at 6.
    MovePointMode = 1;
    EditStage = 0;
}

void TForm1::ParallelMenuClick()
{
    ResetModes();
    ToggleMarkColour(*MapCanvas);
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    Image->Refresh();
    // A parallel copy uses the two clicks of MoveObjectMode. ParallelMode on top of it makes
    // MoveObjectClick paste a shifted copy instead of moving the object alone.
    MoveObjectMode = 1;
    ModeStep = 0;
    ParallelMode = 1;
    StatusBar1->SetPanelText(4, "Укажите точку объекта.");
}

void TForm1::PiketShowMenuClick()
{
    // The marks are drawn in copy mode, so drawing them again does not take them off. No mouse
    // mode is armed here.
    MapCanvas->Pen.Mode = pmCopy;
    MapCanvas->Pen.Color = clRed;
    MapCanvas->Pen.Style = psSolid;
    MapCanvas->Pen.Width = 1;
    if (CurrentObject) DrawVertices(*CurrentObject, *MapCanvas);
    Image->Refresh();
    DisableObjectMenus();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
}

void TForm1::OtmenaRedkClick()
{
    ResetModes();
    DisableObjectMenus();
    FindButton->SetDown(false);
}

// ---------------------------------------------------------------------------
// "Характеристики"

void TForm1::CreaCharsMenuClick()
{
    // The characteristic is made before its place is known. PendingChars owns it and CurrentChars
    // points at it, which is what CharsCreateClick checks for; AttachNewChars later hands it to
    // the object.
    ResetModes();
    PendingChars = std::make_unique<TChars>();
    CurrentChars = PendingChars.get();
    if (ShowCharsForm(this, nullptr) == mrOk) {
        CharsCreateMode = 1;
        StatusBar1->SetPanelText(4, "Укажите точку привязки.");
    } else {
        CharsCreateMode = 0;
        FindObjectMode = 0;
        FindButton->SetDown(false);
        BlinkOn = 0;
        BlickButton->SetDown(false);
        StatusBar1->SetPanelText(4, "");
        // Dropped together: once PendingChars has freed the characteristic, CurrentChars would
        // point at freed memory.
        PendingChars.reset();
        CurrentChars = nullptr;
    }
    ModeStep = 0;
}

namespace {

// The shared start of the three commands that act on an existing characteristic; Mode is the flag
// to raise. FindObjectMode has to be off, because MapClick gives each left click to the find tool
// while it is on, and the armed mode would never see one.
void ArmCharsMode(TForm1& f, uint8_t TForm1::*Mode)
{
    f.ResetModes();
    f.BlinkOn = 0;
    f.BlickButton->SetDown(false);
    f.FindObjectMode = 0;
    f.FindButton->SetDown(false);
    f.*Mode = 1;
    f.StatusBar1->SetPanelText(4, "Укажите характеристику.");
}

} // namespace

void TForm1::DeleteCharsMenuClick()
{
    ArmCharsMode(*this, &TForm1::CharsDeleteMode);
}

void TForm1::CharsChangeMenuClick()
{
    ArmCharsMode(*this, &TForm1::CharsCorrectMode);
}

void TForm1::MoveCharMenuClick()
{
    ArmCharsMode(*this, &TForm1::CharsMoveMode);
    // Step 0 is the picking click of CharsMoveClick and step 1 the placing one; OtherModesClick
    // sends the click on only for these two.
    ModeStep = 0;
}

void TForm1::OtmenaCharsClick()
{
    ResetModes();
    DisableObjectMenus();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    StatusBar1->SetPanelText(4, "");
    // A characteristic with a direction keeps its first click in ScreenPoints, so a cancelled one
    // leaves nothing behind.
    ScreenPoints.clear();
}

// ---------------------------------------------------------------------------
// "Названия"

void TForm1::CreaNazvClick()
{
    // The name is built outside NameList: PendingName owns it, and NameCreateClick adds a point
    // per click until a right click asks for the text.
    ResetModes();
    ModeStep = 0;
    NameCreateMode = 1;
    PendingName = std::make_unique<TNazv>();
    PendingName->Flag = 0;
    PendingName->Size = 8;
    PendingName->Layer = -1;
    CurrentName = PendingName.get();
    // ScreenPoints and ModeStep start empty together and grow together, since MouseMoveBands takes
    // ScreenPoints[ModeStep - 1] as the start of its band.
    ScreenPoints.clear();
    MapCanvas->Font.Color = clBlack;
    StatusBar1->SetPanelText(4, "Укажите местоположение названия.");
}

void TForm1::MoveNazvClick()
{
    ResetModes();
    NameMoveMode = 1;
    // EditStage 0 waits for the name to be picked and 1 for its new place; NameMovePlace leaves it
    // at 10, which matches neither test of the dispatch.
    EditStage = 0;
    StatusBar1->SetPanelText(4, "Укажите название.");
}

void TForm1::DelNazvClick()
{
    ResetModes();
    NameDeleteMode = 1;
    ModeStep = 0;
    StatusBar1->SetPanelText(4, "Укажите название.");
}

void TForm1::KorrNazvClick()
{
    ResetModes();
    NameCorrectMode = 1;
    StatusBar1->SetPanelText(4, "Укажите название.");
}

void TForm1::FontChangeOneClick()
{
    ResetModes();
    NameFontMode = 1;
    StatusBar1->SetPanelText(4, "Укажите название.");
}

void TForm1::CancelNazClick()
{
    ResetModes();
    ModeStep = 0;
    StatusBar1->SetPanelText(5, "");
}

// ---------------------------------------------------------------------------
// "Вырезать карту"

void TForm1::LassoGrnClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    // The lasso has three phases: LassoMode waits for the press, LassoTrail collects points while
    // the mouse moves, and the release cuts the map in CloseLasso.
    ResetModes();
    LassoMode = 1;
    LassoTrail = 0;
    ScreenPoints2.clear();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
}

void TForm1::DelPartMapMenuClick()
{
    // Tested here as well, because LassoGrnClick does not report a refusal: LassoDeletes would be
    // set with no lasso armed.
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    LassoGrnClick();
    // Set after LassoGrnClick, so that the reset made there cannot clear it. It makes CloseLasso
    // erase the inside of the polygon instead of cutting the map to it.
    LassoDeletes = 1;
}

void TForm1::CutRectMenuClick()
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
    // The cut rectangle shares ZoomState with the zoom tool: 1 waits for the first corner, 200 for
    // the second, 0 is idle.
    ZoomState = 1;
}

// ---------------------------------------------------------------------------
// The tool bar

void TForm1::FindButtonClick()
{
    // The button has changed its state before this runs, so without a map it is put up again by
    // hand.
    if (MapFileName.empty()) {
        FindButton->SetDown(false);
        FindObjectMode = 0;
        Ui().ShowMessage("Нет карты.");
        return;
    }
    if (FindButton->Down()) {
        FindObjectMode = 1;
        // The vertex modes and measuring are dropped when the tool goes down; a right click would
        // still reach them through OtherModesClick.
        MovePointMode = 0;
        DeletePointMode = 0;
        MeasureMode = 0;
        MapCanvas->Pen.Width = 1;
    } else {
        BlinkOn = 0;
        BlickButton->SetDown(false);
        DisableObjectMenus();
        FindObjectMode = 0;
        // ScreenPoints3 is where the vertex edits look for the clicked vertex, so once the tool is
        // released they find none.
        ScreenPoints3.clear();
    }
}

void TForm1::GeocordButtonClick()
{
    if (MapFileName.empty()) {
        GeocordButton->SetDown(false);
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ResetModes();
    MeasureInDegrees = 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    // The mode follows the button, so one handler both starts and stops measuring. Either way the
    // step and the running sum go back to zero.
    MeasureMode = GeocordButton->Down() ? 1 : 0;
    if (!MeasureMode) {
        ScreenPoints.clear();
        WorkPoints.clear();
    }
    ModeStep = 0;
    RunningSum = 0;
    StatusBar1->SetPanelText(4, "");
}

void TForm1::MoveRastrButtonClick()
{
    // Both modes are tested before the image drag when a click is dispatched, so either of them
    // left on would take the click away from it.
    MeasureMode = 0;
    FindObjectMode = 0;
    // The flag is what flips, and the button is then set from it, so the two agree whatever the
    // button showed before.
    MoveImageMode = MoveImageMode ? 0 : 1;
    MoveRastrButton->SetDown(MoveImageMode != 0);
}

// A point object at typed plane coordinates.
void TForm1::VvodKlvtButtonClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    if (CurrentCode == -1) {
        Ui().ShowMessage("Присвойте семантику!");
        return;
    }
    double x = 0, y = 0, h = 0, ldeg = 0;
    uint8_t kind = 0;
    ShowOrnDlgFrm(this, 0, x, y, h, ldeg, kind);
    // The kind starts at 0, and while it is still 0 after the dialog no object is made and nothing
    // has changed.
    if (kind == 0) return;
    // taken as plane X, Y whatever the dialog's kind
    WorkPoints.assign(1, TXY{x, y});
    CurrentKind = 1;
    ModeStep = 1;
    // The point reaches NewObject through WorkPoints with a count of 1, just as a clicked point
    // does in CreateClick.
    TObj* obj = NewObject(std::make_unique<TObj>(), 1, WorkPoints);
    obj->Kind = 1;
    obj->Shape = 0;
    obj->StartNode = -1;
    obj->EndNode = -1;
    MapCanvas->Pen.Style = psSolid;
    DrawObject(*obj, *MapCanvas);
    Image->Refresh();
    ModifiedFlags[0] = 1;
    WorkPoints.clear();
}

// The typed text: pressing the button shows the box at the next click;
// releasing it makes a name of the text typed there.
void TForm1::TextButtonClick()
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
        ApplyCurrentFontToControl(*Edit1);
        Edit1->show();
        return;
    }
    // From here on the button has come up: the typed text becomes a name at the last click, and an
    // empty box makes none.
    Edit1->hide();
    const std::string text = Edit1->text().toStdString();
    if (!text.empty()) {
        MapCanvas->TextOut(ClickPoint.x, ClickPoint.y, text);
        auto name = std::make_unique<TNazv>();
        name->Flag = 0;
        name->Size = 8;
        name->Layer = -1;
        name->DisplayText = text;
        std::vector<TXY> pts;
        pts.push_back(ScreenToMap(ClickPoint.x, ClickPoint.y));
        // The second point sets the length of the base line: one font size per character and one
        // more. "Лес" at size 8 gives (3 + 1) * 8 = 32 pixels, so a click at x = 100 ends at 132.
        // The first point has to be converted before ClickPoint moves.
        ClickPoint.x += (TextLength(text) + 1) * CurrentFontSize;
        pts.push_back(ScreenToMap(ClickPoint.x, ClickPoint.y));
        name->SetPoints(std::move(pts));
        ApplyCurrentFont(*MapCanvas, *name);
        // Refers to the name itself and not to the pointer, so it can still be used for drawing
        // after the ownership has gone to AddCurrentName.
        TNazv& added = *name;
        AddCurrentName(std::move(name));
        NameCreateMode = 0;
        ModeStep = 0;
        DrawName(added, *MapCanvas);
        Image->Refresh();
        ModifiedFlags[1] = 1;
    }
    Edit1->clear();
}

// ---------------------------------------------------------------------------
// The steps of the clicks

namespace {

// Digitising (CreateMode). True when the click ends here.
bool CreateClick(TForm1& f, TMouseButton Button, int X, int Y)
{
    // ModeStep is both the number of points so far and the index of the next one. The right button
    // ends the work; another button adds a point. False lets MapClick offer the same click to the
    // modes after this one.
    TCanvas& canvas = *f.MapCanvas;
    if (Button == mbRight) {
        if (CurrentKind == 1) {
            // point creation ends; each point was made at its own click
            f.ModifiedFlags[0] = 1;
            f.ResetModes();
            f.ModeStep = 0;
            return true;
        }
        if (f.ModeStep <= 0) {
            // nothing was digitised: no object
            f.ResetModes();
            f.ModeStep = 0;
            return true;
        }
        // Cuts the array to the points counted by ModeStep, so leftovers of earlier work do not
        // get into the object.
        WorkPoints.resize(static_cast<size_t>(f.ModeStep));
        if (CurrentKind == 3) WorkPoints[static_cast<size_t>(f.ModeStep) - 1] = WorkPoints[0];
        auto obj = std::make_unique<TObj>();
        double elevation = 0;
        // The answer is not looked at: closing the box leaves 0 and the line is still made. A spot
        // height without an elevation, further down, makes no point at all.
        AskContourElevation(elevation);
        obj->Elevation = elevation;
        TObj* made = NewObject(std::move(obj), f.ModeStep, WorkPoints);
        f.ModifiedFlags[0] = 1;
        f.ResetModes();
        f.ModeStep = 0;
        double length = 0, area = 0;
        if (GeographicInRadians()) MeasureObjectGeographic(length, area, CoordKind);
        else MeasureObject(length, area);
        f.MeasuredValue = area;
        // A positive area decides between the two texts. It is turned from square metres into
        // hectares: 25000 gives 2.50. Without an area only the length is shown and MeasuredValue
        // holds the area as measured.
        if (area > 0) {
            f.MeasuredValue = area / 10000;
            f.StatusBar1->SetPanelText(5, "Площадь=" + FormatFixed(f.MeasuredValue, 10, 2) + " га. Периметр="
                                              + FormatFixed(length, 4, 1) + " м.");
        } else {
            f.StatusBar1->SetPanelText(5, "Длина= " + FormatFixed(length, 4, 1) + " м.");
        }
        f.StatusBar1->SetPanelText(4, "");
        ScreenPoints2.clear();
        WorkPoints.clear();
        canvas.Pen.Mode = pmCopy;
        DrawObject(*made, canvas);
        f.Image->Refresh();
        return true;
    }

    // a point: snapped to a picket while "По пикетам" is down
    int x = X, y = Y;
    double mx = 0, my = 0;
    if (f.PiketButton1->Down()) {
        int32_t number = -1, index = 0;
        {
            // the picker walks the objects: the object found stays current
            const TKeepCurrentObject keep;
            PickVertex(x, y, number, index, mx, my);
        }
        // With no picket found the click is used up: no point is stored and ModeStep stays, so the
        // user can aim again.
        if (number == -1) {
            Ui().ShowMessage("Точка не найдена");
            return true;
        }
        f.HitNumber = number;
        f.PickIndex = index;
        // ClickPoint takes the position left by the picker, so that the label of a spot height
        // starts at the picket and not at the raw click.
        f.ClickPoint = TPoint{x, y};
    } else {
        const TXY p = ScreenToMap(x, y);
        mx = p.X;
        my = p.Y;
    }
    // Screen and map positions are stored under one index and resized together. The screen points
    // carry the rubber band in MouseMoveBands, the map points become the object.
    const size_t k = static_cast<size_t>(std::max(f.ModeStep, 0));
    ScreenPoints2.resize(k + 1);
    WorkPoints.resize(k + 1);
    ScreenPoints2[k] = TPoint{x, y};
    WorkPoints[k] = TXY{mx, my};
    f.ModeStep = static_cast<int32_t>(k + 1);

    // A line or an area is done with this click once its point is stored. Only a point object on
    // the left button goes on to be made here.
    if (CurrentKind != 1 || Button != mbLeft) return false;

    // a point object at once
    canvas.Pen.Mode = pmCopy;
    Circle(canvas, x, y, 2);
    auto obj = std::make_unique<TObj>();
    if (IsSpotHeightCode(CurrentCode)) {
        std::string text;
        double elevation = 0;
        if (!AskNumber("Отметка ", "Введите отметку", "Ошибка в отметке-не допустимый символ.", text, elevation)) {
            // no elevation given: no point
            f.ModeStep = 0;
            f.Image->Refresh();
            return true;
        }
        obj->Elevation = elevation;
        TChars chars;
        // The label is the answer as typed with a semicolon after it, and the semicolon counts for
        // the width. "152.4" becomes six characters, which at font size 8 puts the second anchor
        // 48 pixels to the right of the first.
        chars.Text = text + ";";
        CharsTextLength = TextLength(chars.Text);
        const int x2 = CurrentFontSize * CharsTextLength + f.ClickPoint.x;
        SetCharsFont(canvas, chars, CurrentFontName, CurrentBold, CurrentItalic, CurrentFontColor, CurrentFontSize);
        chars.Anchor1 = ScreenToMap(f.ClickPoint.x, f.ClickPoint.y);
        chars.Anchor2 = ScreenToMap(x2, f.ClickPoint.y);
        chars.Type = 1;
        chars.Orientation = 1;
        obj->AddChars(chars);
    }
    TObj* made = NewObject(std::move(obj), f.ModeStep, WorkPoints);
    f.ModifiedFlags[0] = 1;
    DrawObject(*made, canvas);
    f.Image->Refresh();
    // Back to 0, so the next click makes another one-point object instead of a second point of
    // this one.
    f.ModeStep = 0;
    return true;
}

// Needs two clicks: in state 1 the first corner is kept in SavedPoint, in state 200 the second one
// sets the new view. In any other state the click does nothing.
void ZoomClick(TForm1& f, TMouseButton Button, int X, int Y)
{
    if (f.ZoomState == 1) {
        f.MapCanvas->MoveTo(X, Y);
        f.SavedPoint = f.DownPoint;
        f.ZoomState = 200;
        return;
    }
    if (f.ZoomState != 200) return;
    // A right click gives up the rectangle, but only once the first corner is set; before that it
    // sets the corner like any other button.
    if (Button == mbRight) {
        f.ZoomState = 0;
        f.KfUv->SetDown(false);
        return;
    }
    f.RubberPoint = TPoint{X, Y};
    f.ClickPoint = TPoint{X, Y};
    Cnv(f.SavedPoint.x, f.SavedPoint.y, f.ClickPoint.x, f.ClickPoint.y);
    ZoomToRect(*f.MapCanvas, f.SavedPoint.x, f.SavedPoint.y, f.ClickPoint.x, f.ClickPoint.y, ViewXTop, ViewXBottom,
               ViewYRight, ViewYLeft, ViewScale);
    // The scale is enlarged before the image is sized and drawn, so the picture and the scale text
    // below go by the same value.
    ViewScale = ViewScale * kZoomPictureFactor;
    f.SizeImageToView();
    f.ShowButtonClick();
    // The height in pixels, divided by the pixels per millimetre, gives the picture's height in
    // millimetres. A view 1000 m high at scale 0.65 is 650 pixels or 200 mm, so one millimetre
    // stands for 5 m and the text reads 1:5000. A height of zero or a result that is not finite
    // keeps the former denominator.
    const long double height = std::round((static_cast<long double>(ViewXTop) - ViewXBottom) * ViewScale);
    if (height > 0) {
        const double d =
            static_cast<double>((static_cast<long double>(ViewXTop) - ViewXBottom) / (height / kPixelsPerMm) * 1000);
        if (std::isfinite(d)) {
            ScaleDenominator = d;
            f.StatusBar1->SetPanelText(0, "1:" + FormatFixed(d, 6, 0));
        }
    }
    f.ZoomState = 0;
    f.KfUv->SetDown(false);
    f.ScrollToOrigin();
}

void CutRectClick(TForm1& f, int X, int Y)
{
    // The same two states as in ZoomClick, but no button cancels here: the second click cuts,
    // whichever it is.
    if (f.ZoomState == 1) {
        f.MapCanvas->MoveTo(X, Y);
        f.SavedPoint = f.DownPoint;
        f.ZoomState = 200;
        return;
    }
    if (f.ZoomState != 200) return;
    // The mode is switched off before the cut, so a cut that throws does not leave the rectangle
    // armed.
    f.CutRectMode = 0;
    f.ZoomState = 0;
    f.RubberPoint = TPoint{X, Y};
    f.ClickPoint = TPoint{X, Y};
    Cnv(f.SavedPoint.x, f.SavedPoint.y, f.ClickPoint.x, f.ClickPoint.y);
    const TPoint a = f.SavedPoint, b = f.ClickPoint;
    // The rectangle becomes a closed ring of five points: round the four corners and back to the
    // first.
    WorkPoints = {ScreenToMap(a.x, a.y), ScreenToMap(b.x, a.y), ScreenToMap(b.x, b.y), ScreenToMap(a.x, b.y),
                  ScreenToMap(a.x, a.y)};
    // A ring in radians is put into plane coordinates before the cut, with 500000 added to the
    // second coordinate, as MeasureClick does for its points.
    if (CoordKind == 2 && ActiveOrn.Units == 1) {
        for (TXY& p : WorkPoints) {
            double px = 0, py = 0;
            Mblxy(p.X, p.Y, AxialMeridian, px, py);
            p = TXY{px, py + 500000};
        }
    }
    f.SelectionList.clear();
    bool cut = false;
    {
        THourglass wait;
        const TKeepCurrentObject keep;
        cut = CutMapToPolygon(*f.MapCanvas, 0, WorkPoints, ActiveOrn.Units);
    }
    WorkPoints.clear();
    // Both flags are raised because the cut acts on the whole map; elsewhere in the clicks index 0
    // goes with edits of objects and 1 with edits of names.
    if (cut) {
        f.ModifiedFlags[0] = 1;
        f.ModifiedFlags[1] = 1;
    }
    f.Image->Refresh();
}

void FindClick(TForm1& f)
{
    // Copies are passed, so the search cannot move ClickPoint. The result arrives in
    // CurrentObject, HitNumber and PickIndex, and a HitNumber of -1 means a miss.
    int32_t x = f.ClickPoint.x, y = f.ClickPoint.y;
    double mx = 0, my = 0;
    FindObjectAt(CurrentObject, x, y, f.HitNumber, f.PickIndex, mx, my, WorkPoints);
    if (f.HitNumber == -1) {
        Ui().ShowMessage("Объект не найден");
        // After a miss the screen vertices of an object found earlier are dropped, so a vertex
        // edit cannot match them.
        ScreenPoints3.clear();
        f.BlinkOn = 0;
        return;
    }
    f.EnableObjectMenus();
    f.BlickButton->SetEnabled(true);
    f.BlickButton->SetDown(true);
    f.BlinkOn = 1;
    ShowObjectInfo();
}

// --- characteristics

void MissedChars(TForm1& f)
{
    // The miss is marked at SavedPoint, which the callers pass to FindCharsAt. The mode stays
    // armed, so the user can simply click again.
    Ui().ShowMessage("Характеристика не найдена.");
    Circle(*f.MapCanvas, f.SavedPoint.x, f.SavedPoint.y, 2);
    f.Image->Refresh();
}

void SaveCurrentObjectCopy(TForm1& f)
{
    // Used before an edit, while the object still has its old state. Without a current object
    // nothing is kept and the menu item is left as it is.
    if (!CurrentObject) return;
    SaveObjectCopy(*CurrentObject);
    f.ArierMenu->SetEnabled(true);
}

void CharsCorrectClick(TForm1& f, int X, int Y)
{
    FindCharsAt(CurrentChars, X, Y, f.HitNumber, f.SavedPoint.x, f.SavedPoint.y);
    // A hit alone is not enough: the characteristic has to belong to the current object, because
    // it is that object whose copy is kept and whose map flag is set.
    if (f.HitNumber == -1 || !CharsValid(f)) {
        MissedChars(f);
        return;
    }
    SaveCurrentObjectCopy(f);
    // Drawn with 1 while it still has its old text and font, before the form can change them;
    // after the change it is drawn with 0.
    DrawChars(*CurrentChars, *f.MapCanvas, 1);
    ShowCharsForm(&f, CurrentChars);
    if (CharsTextLength == 0) {
        f.ResetModes();
        f.DisableObjectMenus();
        f.StatusBar1->SetPanelText(4, "");
        f.Image->Refresh();
        return;
    }
    SetCharsFont(*f.MapCanvas, *CurrentChars, CurrentFontName, CurrentBold, CurrentItalic, CurrentFontColor,
                 CurrentFontSize);
    DrawChars(*CurrentChars, *f.MapCanvas, 0);
    f.Image->Refresh();
    f.ModifiedFlags[0] = 1;
    f.ResetModes();
    f.DisableObjectMenus();
    f.StatusBar1->SetPanelText(4, "");
}

void CharsDeleteClick(TForm1& f, int X, int Y)
{
    // An object without characteristics is refused before any search, and the mode stays armed.
    if (!CurrentObject || CurrentObject->Chars.empty()) {
        Ui().ShowMessage("Характеристики нет.");
        return;
    }
    FindCharsAt(CurrentChars, X, Y, f.HitNumber, f.SavedPoint.x, f.SavedPoint.y);
    if (f.HitNumber == -1 || !CharsValid(f)) {
        MissedChars(f);
        return;
    }
    // The drawing and the copy both need the characteristic, so they come before RemoveChars.
    // After that CurrentChars is not read again here.
    DrawChars(*CurrentChars, *f.MapCanvas, 1);
    SaveCurrentObjectCopy(f);
    if (CurrentObject->CharsCount > 0) {
        RemoveChars(CurrentChars); // the count follows the list
        f.ModifiedFlags[0] = 1;
    }
    f.ResetModes();
    f.CharsDeleteMode = 0;
    f.DisableObjectMenus();
    f.Image->Refresh();
    f.StatusBar2->SetPanelText(1, "");
    f.FindButton->SetDown(false);
    f.StatusBar1->SetPanelText(4, "Характеристика удалена.");
}

void CharsMoveClick(TForm1& f, int X, int Y)
{
    if (f.ModeStep == 0) {
        FindCharsAt(CurrentChars, X, Y, f.HitNumber, f.SavedPoint.x, f.SavedPoint.y);
        if (f.HitNumber == -1 || !CharsValid(f)) {
            MissedChars(f);
            return;
        }
        Ui().ShowMessage("Укажите новое местоположение.");
        f.StatusBar1->SetPanelText(4, "");
        f.ModeStep = 1;
        // The copy is kept at the picking click, so it holds the old position when the second
        // click moves the anchors.
        SaveCurrentObjectCopy(f);
        return;
    }
    // ModeStep 1: the first anchor comes to the click, the second follows
    if (!CharsValid(f)) {
        // A command between the two clicks may have removed the characteristic. The move is then
        // dropped without a message.
        f.ResetModes();
        return;
    }
    const TXY p = ScreenToMap(f.ClickPoint.x, f.ClickPoint.y);
    // The shift is worked out before either anchor changes and applied to both, so the length and
    // direction of the text stay. With anchors (100, 200) and (100, 230) a click at (110, 205)
    // gives a shift of 10 and 5, and the anchors become (110, 205) and (110, 235).
    const double dx = p.X - CurrentChars->Anchor1.X;
    const double dy = p.Y - CurrentChars->Anchor1.Y;
    CurrentChars->Anchor1 = TXY{CurrentChars->Anchor1.X + dx, CurrentChars->Anchor1.Y + dy};
    CurrentChars->Anchor2 = TXY{CurrentChars->Anchor2.X + dx, CurrentChars->Anchor2.Y + dy};
    f.ResetModes();
    f.DisableObjectMenus();
    f.MapCanvas->Pen.Mode = pmCopy;
    DrawChars(*CurrentChars, *f.MapCanvas, 0);
    f.StatusBar1->SetPanelText(4, "");
    f.Image->Refresh();
    f.ModifiedFlags[0] = 1;
    f.FindButton->SetDown(false);
}

// The characteristic being made goes onto the current object.
void AttachNewChars(TForm1& f, bool SaveCopy)
{
    TCanvas& canvas = *f.MapCanvas;
    // With no object to take it, the characteristic is thrown away and its pointer cleared with
    // it.
    if (!CurrentObject || !f.PendingChars) {
        f.ResetModes();
        f.PendingChars.reset();
        CurrentChars = nullptr;
        return;
    }
    if (SaveCopy) SaveCurrentObjectCopy(f);
    CurrentObject->AddChars(*f.PendingChars);
    // The object has its own entry by now. Freeing the pending one leaves CurrentChars dangling
    // for a moment, so the next line points it at the entry in the list, which is the one drawn
    // below.
    f.PendingChars.reset();
    CurrentChars = &CurrentObject->Chars.back();
    f.ResetModes();
    f.DisableObjectMenus();
    f.StatusBar1->SetPanelText(4, "");
    canvas.Pen.Mode = pmCopy;
    DrawChars(*CurrentChars, canvas, 0);
    f.Image->Refresh();
    f.ModifiedFlags[0] = 1;
    f.FindButton->SetDown(false);
}

void CharsCreateClick(TForm1& f, int X, int Y)
{
    // Guards against CurrentChars having been moved elsewhere since the form was closed.
    if (!f.PendingChars || CurrentChars != f.PendingChars.get()) {
        f.ResetModes();
        return;
    }
    TCanvas& canvas = *f.MapCanvas;
    TChars& chars = *f.PendingChars;
    if (CurrentObject && CurrentObject->Chars.size() >= 255) {
        // the map file counts an object's characteristics in one byte
        Ui().ShowMessage("У объекта уже 255 характеристик.");
        f.ResetModes();
        f.DisableObjectMenus();
        f.StatusBar1->SetPanelText(4, "");
        f.PendingChars.reset();
        CurrentChars = nullptr;
        return;
    }
    // The estimated width of the text in pixels: at font size 10, six characters give 60. It
    // serves both the level and the turned text.
    const int s = CurrentFontSize * CharsTextLength;
    if (f.ModeStep == 0) {
        ScreenPoints.assign(2, TPoint{});
        ScreenPoints[0] = f.ClickPoint;
        Circle(canvas, X, Y, 2);
        const int x2 = s + f.ClickPoint.x;
        chars.Anchor1 = ScreenToMap(f.ClickPoint.x, f.ClickPoint.y);
        chars.Anchor2 = ScreenToMap(x2, f.ClickPoint.y);
        SetCharsFont(canvas, chars, CurrentFontName, CurrentBold, CurrentItalic, CurrentFontColor, CurrentFontSize);
        canvas.MoveTo(f.ClickPoint.x, f.ClickPoint.y);
        // Orientation 2 needs a second click for its direction, and the level second anchor just
        // set is only provisional. With another orientation the characteristic is complete and
        // goes onto the object at once.
        if (chars.Orientation == 2) {
            f.StatusBar1->SetPanelText(4, "Укажите конец.");
            f.ModeStep = 1;
            f.Image->Refresh();
            return;
        }
        AttachNewChars(f, true);
        return;
    }
    if (f.ModeStep != 1) return;
    if (ScreenPoints.size() < 2) {
        // the work array was emptied between the clicks: the first click lies
        // at the first anchor
        ScreenPoints.assign(2, MapToScreen(chars.Anchor1));
    }
    ScreenPoints[1] = f.ClickPoint;
    const TPoint p0 = ScreenPoints[0], p1 = ScreenPoints[1];
    // In not-xor mode a line drawn twice restores the picture, so this removes the band that
    // MouseMoveBands drew up to the click.
    DrawRubberLine(canvas, p0.x, p0.y, p1.x, p1.y, pmNotXor);
    double length = 0, angle = 0;
    Dirug(p0.x, p1.x, p0.y, p1.y, length, angle);
    // two clicks on one point give no direction: the text runs level
    if (angle == GEOCALC_NO_ANGLE) angle = 0;
    // The second click gives only the direction; the distance to it is not used, as the length
    // comes from the text width. From (100, 100) with a width of 60 and an angle of pi/2 the end
    // lies at (100, 160), however far away the click was.
    const int x2 = p0.x + RoundEven(std::cos(angle) * s);
    const int y2 = p0.y + RoundEven(std::sin(angle) * s);
    chars.Anchor2 = ScreenToMap(x2, y2);
    AttachNewChars(f, false);
    ScreenPoints.clear();
}

// --- the vertex and object edits

void MovePointClick(TForm1& f)
{
    // The second click: stage 6 means that PickIndex holds a vertex. The index is checked against
    // the object again, because the object may have changed since it was picked.
    if (f.EditStage == 6) {
        if (CurrentObject && !CurrentObject->IsEmptied() && f.PickIndex >= 0
            && static_cast<size_t>(f.PickIndex) < CurrentObject->Points.size()) {
            TObj& obj = *CurrentObject;
            // Has to be asked before MoveVertex, because moving one end of a ring makes its two
            // ends differ.
            const bool closed = obj.Points.size() > 1 && obj.Points.front() == obj.Points.back();
            MoveVertex(obj, *f.MapCanvas, f.ClickPoint.x, f.ClickPoint.y, f.PickIndex);
            // a closed complex area stays closed as a simple one does
            const size_t last = obj.Points.size() - 1;
            // Only an end vertex needs its partner to follow: in a ring of five points, moving
            // index 0 rewrites index 4 and the other way round. The object is drawn in not-xor
            // before the change and in copy mode after it.
            if (obj.Kind == 5 && closed && (f.PickIndex == 0 || static_cast<size_t>(f.PickIndex) == last)) {
                f.MapCanvas->Pen.Mode = pmNotXor;
                DrawObject(obj, *f.MapCanvas);
                if (f.PickIndex == 0) obj.Points[last] = obj.Points.front();
                else obj.Points.front() = obj.Points[last];
                f.MapCanvas->Pen.Mode = pmCopy;
                DrawObject(obj, *f.MapCanvas);
            }
        }
        // The mode ends here even when there was nothing to move.
        ScreenPoints3.clear();
        f.ModifiedFlags[0] = 1;
        f.MovePointMode = 0;
        f.EditStage = 0;
        f.DisableObjectMenus();
        f.FindObjectMode = 0;
        f.FindButton->SetDown(false);
        f.Image->Refresh();
        return;
    }
    f.PickIndex = -1;
    f.EditStage = 0;
    // The last match is taken, so on a closed ring the click picks the closing vertex and not the
    // first.
    const int i = CurrentObject ? FindScreenVertex(ScreenPoints3, f.ClickPoint, true) : -1;
    if (i >= 0) {
        f.PickIndex = i;
        f.EditStage = 6;
    } else {
        Ui().ShowMessage("Точка не найдена");
    }
    // Kept at the picking click, while the vertex is still in its old place.
    SaveCurrentObjectCopy(f);
}

void DeletePointClick(TForm1& f)
{
    if (!CurrentObject) {
        Ui().ShowMessage("Точка не найдена");
        return;
    }
    SaveCurrentObjectCopy(f);
    const TObj& before = *CurrentObject;
    // Taken as a plain value before the deletion, because afterwards the ends of the ring can no
    // longer tell.
    const bool wasClosed = (before.Kind == 3 || before.Kind == 5) && before.Points.size() > 2
                           && before.Points.front() == before.Points.back();
    DeletePoint(*CurrentObject, *f.MapCanvas, f.ClickPoint.x, f.ClickPoint.y, f.HitNumber);
    TObj& obj = *CurrentObject;
    if (f.HitNumber != -1 && wasClosed && obj.Points.size() > 1 && !(obj.Points.front() == obj.Points.back())) {
        // the first vertex of a closed area was deleted: the ring is closed
        // again at its new first vertex
        f.MapCanvas->Pen.Mode = pmNotXor;
        DrawObject(obj, *f.MapCanvas);
        // Deleting A from the ring A, B, C, D, A leaves B, C, D, A; the last vertex becomes B and
        // the ring is closed again with no vertex added.
        obj.Points.back() = obj.Points.front();
        f.MapCanvas->Pen.Mode = pmCopy;
        DrawObject(obj, *f.MapCanvas);
    }
    if (f.HitNumber == -1) {
        // the object was taken off the screen for the search: back on it
        f.MapCanvas->Pen.Mode = pmNotXor;
        DrawObject(*CurrentObject, *f.MapCanvas);
        f.MapCanvas->Pen.Mode = pmCopy;
        f.Image->Refresh();
        Ui().ShowMessage("Точка не найдена");
        // The mode stays armed after a miss, so the next click can try another vertex.
        return;
    }
    f.DeletePointMode = 0;
    f.Image->Refresh();
    f.DisableObjectMenus();
    f.FindObjectMode = 0;
    f.FindButton->SetDown(false);
    f.ModifiedFlags[0] = 1;
}

void MoveObjectClick(TForm1& f, int X, int Y)
{
    TCanvas& canvas = *f.MapCanvas;
    if (f.ModeStep == 0) {
        canvas.Pen.Color = clRed;
        // The first match is enough here, since the whole object moves whichever end of a ring is
        // held.
        const int i = CurrentObject ? FindScreenVertex(ScreenPoints3, f.ClickPoint) : -1;
        // The index comes from the screen vertices but is used on the object's own points, so it
        // is checked against both. The test for a negative index comes first and also covers a
        // missing object.
        if (i < 0 || static_cast<size_t>(i) >= CurrentObject->Points.size()) {
            Ui().ShowMessage("Точка не найдена");
            return;
        }
        f.PickIndex = i;
        f.ModeStep = 1;
        f.SavedPoint = ScreenPoints3[static_cast<size_t>(i)];
        if (f.ParallelMode) {
            // For a parallel copy the map position of the held vertex is kept too, because the
            // second click turns it into a shift.
            f.SavedX = CurrentObject->Points[static_cast<size_t>(i)].X;
            f.SavedY = CurrentObject->Points[static_cast<size_t>(i)].Y;
            CopyObject();
            f.StatusBar1->SetPanelText(4, "Перемещайте.");
        }
        return;
    }
    // ModeStep 1
    f.MoveObjectMode = 0;
    if (CurrentObject) {
        if (f.ParallelMode) {
            const TXY p = ScreenToMap(f.ClickPoint.x, f.ClickPoint.y);
            // SavedX and SavedY change their meaning here, from the old position of the vertex to
            // the shift: a vertex at X = 100 and a click at 130 leave 30. PasteObject gets this
            // shift and not a position.
            f.SavedX = p.X - f.SavedX;
            f.SavedY = p.Y - f.SavedY;
            PasteObject(canvas, f.SavedY, f.SavedX); // the easting shift first
            ReleaseClipboardPoints();
            // CurrentObject is tested again because PasteObject has run since the first test. The
            // held vertex goes to SavedPoint, its screen position from the first click.
            if (CurrentObject) MoveObject(*CurrentObject, canvas, f.PickIndex, f.SavedPoint.x, f.SavedPoint.y);
            f.ParallelMode = 0;
            ScreenPoints3.clear();
        } else {
            MoveObject(*CurrentObject, canvas, f.PickIndex, X, Y);
        }
    }
    f.ParallelMode = 0;
    f.ModifiedFlags[0] = 1;
    f.DisableObjectMenus();
    f.Image->Refresh();
    f.BlinkOn = 0;
    f.BlickButton->SetDown(false);
    f.FindObjectMode = 0;
    f.FindButton->SetDown(false);
    f.StatusBar1->SetPanelText(4, "");
    ScreenPoints3.clear();
}

// --- names

void MissedName()
{
    Ui().ShowMessage("Название не найдено");
}

void NameCreateClick(TForm1& f, TMouseButton Button)
{
    TCanvas& canvas = *f.MapCanvas;
    if (!f.PendingName) {
        f.NameCreateMode = 0;
        return;
    }
    TNazv& name = *f.PendingName;
    CurrentName = &name;
    // Each click adds a point, the right button too while there is none yet. Later the right
    // button ends the line, and its own position is not added.
    if (Button != mbRight || f.ModeStep == 0) {
        ScreenPoints.push_back(f.ClickPoint);
        f.ModeStep += 1;
        // The new list goes in through SetPoints as a whole, instead of being appended to the
        // name's points directly.
        std::vector<TXY> pts = name.Points;
        pts.push_back(ScreenToMap(f.ClickPoint.x, f.ClickPoint.y));
        name.SetPoints(std::move(pts));
        return;
    }
    canvas.Brush.Style = bsClear;
    f.NameCreateMode = 0;
    uint8_t ok = 0;
    ShowVvodNazFrm(&f, CurrentFontName, CurrentFontSize, CurrentItalic, CurrentBold, f.EditNameDisplay,
                   f.EditNameText, name.Layer, ok);
    name.DisplayText = f.EditNameDisplay;
    name.Text = f.EditNameText;
    auto erasePolyline = [&] {
        const TPenMode mode = canvas.Pen.Mode;
        canvas.Pen.Mode = pmNotXor;
        // Takes off the line drawn between the clicks by drawing it again in not-xor. The smaller
        // of the two counts is used, so it cannot read past the array, and a single point has no
        // line.
        const size_t n = std::min(ScreenPoints.size(), static_cast<size_t>(std::max(f.ModeStep, 0)));
        if (n > 1) canvas.Polyline(ScreenPoints.data(), static_cast<int>(n));
        canvas.Pen.Mode = mode;
    };
    // Closing the form and confirming an empty text end alike, with the pending name freed; only
    // the confirmed empty text gets a message.
    if (!ok || name.ShownText().empty()) {
        if (ok) Ui().ShowMessage("Название не введено");
        erasePolyline();
        canvas.Pen.Mode = pmCopy;
        f.ModeStep = 0;
        ScreenPoints.clear();
        f.PendingName.reset();
        CurrentName = nullptr;
        f.Image->Refresh();
        return;
    }
    canvas.Pen.Mode = pmNotXor;
    ApplyCurrentFont(canvas, name);
    erasePolyline();
    canvas.Pen.Mode = pmCopy;
    name.PointCount = static_cast<int32_t>(name.Points.size());
    // The ownership moves to a local pointer. With two or more points it passes on to
    // AddCurrentName; with one point it stays here and the name ends with this function, so it can
    // still be drawn below in either case.
    std::unique_ptr<TNazv> keep = std::move(f.PendingName);
    TNazv* drawn = keep.get();
    if (drawn->PointCount > 1) AddCurrentName(std::move(keep));
    f.ModeStep = 0;
    DrawName(*drawn, canvas);
    // a name of one point is drawn but not kept
    if (keep) CurrentName = nullptr;
    f.Image->Refresh();
    f.ModifiedFlags[1] = 1;
    f.StatusBar1->SetPanelText(4, "");
    ScreenPoints.clear();
}

void NameDeleteClick(TForm1& f, int X, int Y)
{
    int hx = 0, hy = 0;
    HitTestName(X, Y, hx, hy, f.HitNumber, f.NameHitIndex);
    // HitTestName reports through the global CurrentName as well as through HitNumber, so both are
    // checked.
    if (f.HitNumber == -1 || !CurrentName) {
        MissedName();
        return;
    }
    // The copy, the drawing and the deletion have to come in this order, since the first two still
    // need the name.
    SaveNameCopy(*CurrentName);
    NameEraseFlag = 1;
    DrawName(*CurrentName, *f.MapCanvas);
    f.Image->Refresh();
    DeleteCurrentName();
    f.NameDeleteMode = 0;
    // The flag is shared by all drawing of names and has to be down again before another name is
    // drawn.
    NameEraseFlag = 0;
    f.ModifiedFlags[1] = 1;
    f.MapCanvas->Font.Color = CurrentFontColor;
    f.StatusBar1->SetPanelText(4, "Название удалено.");
}

void NameMovePick(TForm1& f, int X, int Y)
{
    // SavedPoint receives the position of the hit, and NameMovePlace measures the shift from it.
    HitTestName(X, Y, f.SavedPoint.x, f.SavedPoint.y, f.HitNumber, f.NameHitIndex);
    if (f.HitNumber == -1 || !CurrentName) {
        MissedName();
        return;
    }
    NameEraseFlag = 1;
    DrawName(*CurrentName, *f.MapCanvas);
    SaveNameCopy(*CurrentName);
    NameEraseFlag = 0;
    // Step 0 with stage 1 is the pair that OtherModesClick looks for to send the next click to
    // NameMovePlace.
    f.ModeStep = 0;
    f.EditStage = 1;
    f.StatusBar1->SetPanelText(4, "Укажите новое местоположение.");
    f.Image->Refresh();
}

void NameMovePlace(TForm1& f)
{
    if (!NameValid(f)) {
        f.NameMoveMode = 0;
        f.EditStage = 0;
        return;
    }
    const TXY to = ScreenToMap(f.ClickPoint.x, f.ClickPoint.y);
    const TXY from = ScreenToMap(f.SavedPoint.x, f.SavedPoint.y);
    // The shift is the difference of two map points and goes to each point alike, so the name
    // keeps its shape: from (100, 200) to (110, 195) it is 10 and -5.
    const double dx = to.X - from.X, dy = to.Y - from.Y;
    for (TXY& p : CurrentName->Points) p = TXY{p.X + dx, p.Y + dy};
    DrawName(*CurrentName, *f.MapCanvas);
    f.ModeStep = 1;
    f.NameMoveMode = 0;
    f.ModifiedFlags[1] = 1;
    f.Image->Refresh();
    f.EditStage = 10;
    f.StatusBar1->SetPanelText(4, "");
}

void NameFontClick(TForm1& f, int X, int Y)
{
    int hx = 0, hy = 0;
    HitTestName(X, Y, hx, hy, f.HitNumber, f.NameHitIndex);
    if (f.HitNumber == -1 || !CurrentName) {
        MissedName();
        return;
    }
    // The new font is set before the drawing, so the name appears in it at once; its points are
    // not touched.
    ApplyCurrentFont(*f.MapCanvas, *CurrentName);
    DrawName(*CurrentName, *f.MapCanvas);
    f.MapCanvas->Pen.Mode = pmCopy;
    f.ModifiedFlags[1] = 1;
    f.Image->Refresh();
    f.NameFontMode = 0;
}

void NameCorrectClick(TForm1& f, int X, int Y)
{
    int hx = 0, hy = 0;
    HitTestName(X, Y, hx, hy, f.HitNumber, f.NameHitIndex);
    if (f.HitNumber == -1 || !CurrentName) {
        MissedName();
        return;
    }
    TNazv& name = *CurrentName;
    // The name is taken off the picture before the forms open, while its old text and font are
    // still there to draw.
    NameEraseFlag = 1;
    DrawName(name, *f.MapCanvas);
    f.StatusBar1->SetPanelText(4, "К-во точек=" + IntToStr(name.PointCount));
    NameEraseFlag = 0;
    f.MapCanvas->Brush.Style = bsClear;
    ShowFontViewFrm(&f, name.ShownText(), name.FontName, name.Size, name.Italic, name.Bold);
    // The form edits these two copies, so the texts of the name change only after a confirmation.
    f.EditNameText = name.Text;
    f.EditNameDisplay = name.DisplayText;
    // The mode flag doubles as the form's answer. It is cleared first, so closing the form leaves
    // both "no" and a disarmed mode.
    f.NameCorrectMode = 0;
    ShowVvodNazFrm(&f, CurrentFontName, CurrentFontSize, CurrentItalic, CurrentBold, f.EditNameDisplay,
                   f.EditNameText, name.Layer, f.NameCorrectMode);
    if (f.NameCorrectMode) {
        name.DisplayText = f.EditNameDisplay;
        name.Text = f.EditNameText;
        ApplyCurrentFont(*f.MapCanvas, name);
        DrawName(name, *f.MapCanvas);
        f.MapCanvas->Pen.Mode = pmCopy;
        f.ModifiedFlags[1] = 1;
        f.NameCorrectMode = 0;
        f.Image->Refresh();
        f.StatusBar1->SetPanelText(4, "");
        return;
    }
    // Not confirmed: the name was taken off the picture above and is put back as it was.
    DrawName(name, *f.MapCanvas);
    f.Image->Refresh();
}

// --- measuring

void MeasureClick(TForm1& f, TMouseButton Button, int X, int Y)
{
    TCanvas& canvas = *f.MapCanvas;
    // The points are counted from 1 here: point number ModeStep lies at index ModeStep, and index
    // 0 of both arrays stays unused. The drawing at the end and the band in MouseMoveBands depend
    // on it.
    if (f.ModeStep < 0) f.ModeStep = 0;
    if (Button != mbRight || f.ModeStep == 0) {
        if (f.ModeStep > 0 && WorkPoints.size() < static_cast<size_t>(f.ModeStep) + 1) {
            // a command between the clicks has emptied the work arrays: the
            // points before are gone, and the measurement starts again here
            // rather than measure from a point that is not there
            f.ModeStep = 0;
            f.RunningSum = 0;
        }
        f.ModeStep += 1;
        int x = X, y = Y;
        double mx = 0, my = 0;
        if (f.Precision->Checked()) {
            int32_t number = -1, index = 0;
            {
                // the picker walks the objects: the object found stays current
                const TKeepCurrentObject keep;
                PickVertex(x, y, number, index, mx, my);
            }
            if (number == -1) {
                Ui().ShowMessage("Точка не найдена");
                // The step was counted before the search, so a failed one is taken back; otherwise
                // the numbering would have a gap.
                f.ModeStep -= 1;
                return;
            }
            f.HitNumber = number;
        } else {
            const TXY p = ScreenToMap(x, y);
            mx = p.X;
            my = p.Y;
        }
        // a map in radians is measured in the plane of its axial meridian
        if (GeographicInRadians()) {
            double px = 0, py = 0;
            Mblxy(mx, my, AxialMeridian, px, py);
            mx = px;
            my = py + 500000;
        }
        const size_t k = static_cast<size_t>(f.ModeStep);
        ScreenPoints.resize(k + 1);
        WorkPoints.resize(k + 1);
        ScreenPoints[k] = TPoint{x, y};
        WorkPoints[k] = TXY{mx, my};
        std::string text = "X=" + FormatFixed(mx, 8, 2) + " Y=" + FormatFixed(my, 9, 2);
        // A distance needs a point before this one. With legs of 50 m and 60 m the third click
        // shows L=60 and a sum of 110.
        if (f.ModeStep >= 2) {
            const double d = GeoDistanse(WorkPoints[k - 1].X, WorkPoints[k - 1].Y, mx, my);
            f.RunningSum += d;
            text += "  L=" + FormatFixed(d, 10, 1) + " м." + " Сумма=" + FormatFixed(f.RunningSum, 10, 1) + " м.";
        }
        f.StatusBar1->SetPanelText(4, text);
        return;
    }
    // the right click ends the measurement
    const size_t n = static_cast<size_t>(f.ModeStep);
    if (f.ModeStep > 2 && WorkPoints.size() > n) {
        WorkPoints[n] = WorkPoints[1];
        // From square metres to hectares, and by a further 100 to square kilometres for the text:
        // 2500000 gives 250.00 ha and 2.50 sq. km.
        const double a = Area(WorkPoints, f.ModeStep) / 10000;
        f.MeasuredValue = a;
        f.StatusBar1->SetPanelText(4, "Площадь=" + FormatFixed(a / 100, 10, 2) + " кв.км  =" + FormatFixed(a, 10, 2)
                                          + " га");
    }
    f.StatusBar1->SetPanelText(5, "");
    f.MeasureMode = 0;
    f.GeocordButton->SetDown(false);
    canvas.Pen.Mode = pmNotXor;
    // Starts at the second entry because the first is unused. Drawn once more in not-xor, the line
    // goes off the picture.
    if (ScreenPoints.size() > n && n >= 2) canvas.Polyline(ScreenPoints.data() + 1, static_cast<int>(n));
    canvas.Pen.Mode = pmCopy;
    WorkPoints.clear();
    ScreenPoints.clear();
    f.Image->Refresh();
}

// --- text and the image drag

void TextInputClick(TForm1& f)
{
    f.ModeStep = 0;
    // TextButtonClick places the finished name at ClickPoint, so the box is moved to the same
    // spot.
    f.Edit1->move(f.ClickPoint.x, f.ClickPoint.y);
    f.Edit1->show();
    f.Edit1->setFocus();
}

void StartImageDrag(TForm1& f, int X, int Y)
{
    // Only starts the drag: MouseMoveBands scrolls while the flag is up and ImageMouseUp ends it.
    f.ImageDragging = 1;
    f.DownPoint = TPoint{X, Y};
    f.Image->setCursor(Qt::PointingHandCursor);
}

// The later tests of the dispatch, in this edition's order.
void OtherModesClick(TForm1& f, TMouseButton Button, int X, int Y)
{
    if (f.LassoMode) {
        // Sets the start of the line that MouseMoveBands continues with LineTo. The mode hands
        // over to the trail, so a further click does not start a second one.
        f.MapCanvas->MoveTo(f.DownPoint.x, f.DownPoint.y);
        f.LassoTrail = 1;
        f.LassoMode = 0;
        return;
    }
    if (f.CutRectMode) {
        CutRectClick(f, X, Y);
        return;
    }
    if (f.TextInputMode) {
        TextInputClick(f);
        return;
    }
    if (f.CharsCorrectMode) {
        CharsCorrectClick(f, X, Y);
        return;
    }
    if (f.CharsDeleteMode) {
        CharsDeleteClick(f, X, Y);
        return;
    }
    if (f.CharsMoveMode && (f.ModeStep == 0 || f.ModeStep == 1)) {
        CharsMoveClick(f, X, Y);
        return;
    }
    if (f.CharsCreateMode) {
        CharsCreateClick(f, X, Y);
        return;
    }
    if (f.MeasureMode) {
        // Without a positive scale the click is used up but nothing is measured.
        if (ViewScale > 0) MeasureClick(f, Button, X, Y);
        return;
    }
    if (f.MovePointMode) {
        MovePointClick(f);
        return;
    }
    if (f.DeletePointMode) {
        DeletePointClick(f);
        return;
    }
    if (f.MoveObjectMode && (f.ModeStep == 0 || f.ModeStep == 1)) {
        MoveObjectClick(f, X, Y);
        return;
    }
    if (f.NameCreateMode) {
        NameCreateClick(f, Button);
        return;
    }
    if (f.NameDeleteMode) {
        NameDeleteClick(f, X, Y);
        return;
    }
    // The placing of a name is tested here, but the picking comes last of all, so an armed image
    // drag takes the click before a name can be picked.
    if (f.NameMoveMode && f.EditStage == 1 && f.ModeStep == 0) {
        NameMovePlace(f);
        return;
    }
    if (f.NameFontMode) {
        NameFontClick(f, X, Y);
        return;
    }
    if (f.NameCorrectMode) {
        NameCorrectClick(f, X, Y);
        return;
    }
    if (f.MoveImageMode) {
        StartImageDrag(f, X, Y);
        return;
    }
    if (f.NameMoveMode && f.EditStage == 0) NameMovePick(f, X, Y);
}

// A rubber line from From to the pointer: the one to RubberPoint drawn again
// (which takes it off), RubberPoint := the pointer, the new one drawn.
void RubberLineFrom(TForm1& f, TPoint From, int X, int Y)
{
    DrawRubberLine(*f.MapCanvas, From.x, From.y, f.RubberPoint.x, f.RubberPoint.y, pmNotXor);
    f.RubberPoint = TPoint{X, Y};
    DrawRubberLine(*f.MapCanvas, From.x, From.y, X, Y, pmNotXor);
}

} // namespace

// ---------------------------------------------------------------------------
// The mouse on the map image

namespace {
void MapClick(TForm1& f, TMouseButton Button, int X, int Y);
} // namespace

// A click's failure is reported like a command's, and the program goes on.
void TForm1::ImageMouseDown(TMouseButton Button, TShiftState, int X, int Y)
{
    try {
        MapClick(*this, Button, X, Y);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
    // Done after a failure too, so whatever was drawn before it becomes visible.
    Image->Refresh();
}

namespace {

void MapClick(TForm1& f, TMouseButton Button, int X, int Y)
{
    f.MapCanvas->MoveTo(X, Y);
    // DownPoint keeps the raw press, while ClickPoint can be changed by the handlers, by snapping
    // for one. RubberPoint starts at the click, so the next band begins with no length and the
    // band drawn up to this click stays as a finished segment.
    f.DownPoint = TPoint{X, Y};
    f.RubberPoint = f.DownPoint;
    f.ClickPoint = f.DownPoint;

    if (f.PerpendicularMode) {
        f.PerpendicularClick(Button, X, Y);
        return;
    }
    if (f.AlignmentLineMode) {
        f.AlignmentLineClick(Button, X, Y);
        return;
    }
    // a point added to a line or an area goes on to the later tests
    if (f.CreateMode && CreateClick(f, Button, X, Y)) return;
    // At most one of these four gets the click. With the find tool down only the left button
    // finds; the others still reach the remaining modes.
    if (f.ComposeMode) f.ComposeClick(Button, X, Y);
    else if (f.KfUv->Down()) ZoomClick(f, Button, X, Y);
    else if (!f.FindObjectMode || Button != mbLeft) OtherModesClick(f, Button, X, Y);
    else FindClick(f);
}

} // namespace

void TForm1::ImageMouseMove(TShiftState Shift, int X, int Y)
{
    try {
        MouseMoveBands(Shift, X, Y);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
    StatusBar1->SetPanelText(2, IntToStr(X) + "," + IntToStr(Y));
}

void TForm1::MouseMoveBands(TShiftState, int X, int Y)
{
    // The tests are independent of each other, each for its own mode, and a single refresh at the
    // end serves them all. In not-xor mode drawing a band twice removes it, so each one is redrawn
    // at its old end before it is drawn at the new one.
    TCanvas& canvas = *MapCanvas;
    // the rubber bands are blue and one pixel wide
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlue;
    bool drawn = false;

    if ((AlignmentLineMode && CurrentKind > 1 && ModeStep > 0 && !ScreenPoints2.empty())
        || (PerpendicularMode && ModeStep > 0 && !ScreenPoints2.empty())) {
        // The smaller count is used, so the index stays inside the array: with ModeStep 3 and only
        // two points it is 1.
        const size_t k = std::min(static_cast<size_t>(ModeStep), ScreenPoints2.size()) - 1;
        RubberLineFrom(*this, ScreenPoints2[k], X, Y);
        drawn = true;
    }
    if (MoveObjectMode && ModeStep > 0) {
        canvas.Pen.Mode = pmNotXor;
        DrawDragPreview(canvas, PickIndex, RubberPoint.x, RubberPoint.y);
        RubberPoint = TPoint{X, Y};
        DrawDragPreview(canvas, PickIndex, X, Y);
        drawn = true;
    }
    if (MovePointMode && EditStage == 6 && PickIndex >= 0 && static_cast<size_t>(PickIndex) < ScreenPoints3.size()) {
        const size_t i = static_cast<size_t>(PickIndex);
        // The bands run to both neighbours of the held vertex. An end vertex lacks one of them,
        // and the click that picked it stands in.
        const TPoint before = i > 0 ? ScreenPoints3[i - 1] : ClickPoint;
        const TPoint after = i + 1 < ScreenPoints3.size() ? ScreenPoints3[i + 1] : ClickPoint;
        DrawRubberLine(canvas, before.x, before.y, RubberPoint.x, RubberPoint.y, pmNotXor);
        DrawRubberLine(canvas, after.x, after.y, RubberPoint.x, RubberPoint.y, pmNotXor);
        RubberPoint = TPoint{X, Y};
        DrawRubberLine(canvas, before.x, before.y, X, Y, pmNotXor);
        DrawRubberLine(canvas, after.x, after.y, X, Y, pmNotXor);
        drawn = true;
    }
    if (NameCreateMode && ModeStep > 0 && static_cast<size_t>(ModeStep) <= ScreenPoints.size()) {
        RubberLineFrom(*this, ScreenPoints[static_cast<size_t>(ModeStep) - 1], X, Y);
        drawn = true;
    }
    // The points of a measurement are counted from 1, so the last one lies at ModeStep itself and
    // the size has to be greater. The names above use ModeStep - 1.
    if (MeasureMode && ModeStep > 0 && static_cast<size_t>(ModeStep) < ScreenPoints.size()) {
        RubberLineFrom(*this, ScreenPoints[static_cast<size_t>(ModeStep)], X, Y);
        drawn = true;
    }
    if ((KfUv->Down() || CutRectMode) && ZoomState == 200) {
        // DownPoint is still the first corner, as no click has come since; the old rectangle goes
        // and the new one appears.
        DrawRubberRect(canvas, DownPoint, RubberPoint, pmNotXor);
        RubberPoint = TPoint{X, Y};
        DrawRubberRect(canvas, DownPoint, RubberPoint, pmNotXor);
        drawn = true;
    }
    if (ImageDragging) {
        // DownPoint is not moved along, because X and Y are measured on the picture, which scrolls
        // with the pointer. Pressed at 200 and moved to 230, dx is 30; the bar goes back by 30 and
        // the pointer is over 200 again.
        const int dx = X - DownPoint.x, dy = Y - DownPoint.y;
        RubberPoint = TPoint{dx, dy};
        // the picture follows the pointer inside the scroll box
        QScrollBar* h = ScrollBox1->horizontalScrollBar();
        QScrollBar* v = ScrollBox1->verticalScrollBar();
        h->setValue(h->value() - dx);
        v->setValue(v->value() - dy);
    }
    // Point objects have no band, as each click completes one.
    if (CreateMode && CurrentKind > 1 && ModeStep > 0 && static_cast<size_t>(ModeStep) <= ScreenPoints2.size()) {
        RubberLineFrom(*this, ScreenPoints2[static_cast<size_t>(ModeStep) - 1], X, Y);
        drawn = true;
    }
    if (CharsCreateMode && ModeStep > 0 && static_cast<size_t>(ModeStep) <= ScreenPoints.size()) {
        RubberLineFrom(*this, ScreenPoints[static_cast<size_t>(ModeStep) - 1], X, Y);
        drawn = true;
    }
    if (LassoTrail) {
        // The trail is drawn for good and not as a band, each move adding a line and a point. The
        // dash-dot style stays on the pen until CloseLasso sets it back.
        canvas.Pen.Style = psDashDot;
        canvas.Pen.Color = clRed;
        canvas.LineTo(X, Y);
        ScreenPoints2.push_back(TPoint{X, Y});
        drawn = true;
    }
    if (drawn) Image->Refresh();
}

void TForm1::ImageMouseUp(TMouseButton, TShiftState, int, int)
{
    ImageDragging = 0;
    Image->unsetCursor();
    try {
        // Called at each release; without a trail it returns at once.
        CloseLasso();
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
}

void TForm1::CloseLasso()
{
    // A trail of fewer than four points returns before LassoTrail is cleared, so it is kept and
    // goes on growing with the mouse.
    if (!LassoTrail || ScreenPoints2.size() < 4) return;

    THourglass wait;
    TCanvas& canvas = *MapCanvas;
    LassoTrail = 0;
    // Closes the drawn outline back to the first trail point, before the thinning below drops that
    // point.
    canvas.LineTo(ScreenPoints2[0].x, ScreenPoints2[0].y);
    SelectionList.clear();
    // every second point of the trail (the second, the fourth, ...)
    TNn kept;
    // Seven trail points leave those at indices 1, 3 and 5. The smallest trail let through, four
    // points, leaves two.
    for (size_t i = 1; i < ScreenPoints2.size(); i += 2) kept.push_back(ScreenPoints2[i]);
    ScreenPoints2 = kept;
    WorkPoints.clear();
    for (const TPoint& p : ScreenPoints2) {
        Circle(canvas, p.x, p.y, 1);
        WorkPoints.push_back(ScreenToMap(p.x, p.y));
    }
    canvas.Pen.Style = psSolid;
    // The current object is held for the rest of the function, as CutRectClick does round its cut.
    const TKeepCurrentObject keep;
    // Either result is true only when the map was changed, and then objects and names both count
    // as modified.
    const bool done = LassoDeletes ? EraseMapInPolygon(canvas, WorkPoints, CoordUnits)
                                   : CutMapToPolygon(canvas, 0, WorkPoints, CoordUnits);
    WorkPoints.clear();
    ScreenPoints2.clear();
    if (done) {
        ModifiedFlags[0] = 1;
        ModifiedFlags[1] = 1;
    } else {
        // a polygon that encloses nothing was refused (with its message) and
        // the map is as it was: the lasso is armed again for a new trail
        LassoMode = 1;
    }
    Image->Refresh();
}
