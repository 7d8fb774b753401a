// The map click: ImageMouseDown tests the mode flags in a fixed order and
// runs the step of the first mode that applies; here also the view tools of
// the click (free figures, sheet rotation, lasso start, cut rectangle, zoom
// rectangle, the object find and the image drag).
#include "mainwin/MapForm.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "geocalc/GeoCalcCpp.h"
#include "mainwin/Hourglass.h"
#include "model/CutUnit.h"
#include "model/ObjInfoUnit.h"
#include "model/RedMObj.h"
#include "model/RedMObjPick.h"
#include "model/TObjUn.h"
#include "model/TransformUnit.h"
#include "model/ViewRule.h"
#include "model/ViewUnit.h"
#include "platform/Numbers.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <exception>
#include <optional>
#include <span>

namespace {

// Pixels per millimetre of the screen behind the zoom rectangle's scale text
// (the survey edition's screen: 3.25).
constexpr double kZoomPixelsPerMm = 2.82;
constexpr double kGpsZoomPixelsPerMm = 3.25;
// The zoomed view is shown this much larger than the rectangle's extents
// (in the survey edition 1.5 times).
constexpr long double kZoomEnlargement = 1.447;
constexpr long double kGpsZoomEnlargement = 1.5;

using TStep = bool (TMapForm::*)(TMouseButton, int, int);

// One test of the click order: when When holds, Step runs; the click ends
// there unless the step gives false.
struct TClickRow {
    bool (*When)(const TMapForm&, TMouseButton);
    TStep Step;
};

bool In(int32_t v, std::initializer_list<int32_t> values)
{
    for (int32_t x : values)
        if (v == x) return true;
    return false;
}

// The order in which a click is read by the main program.
const TClickRow kClickOrder[] = {
    {[](const TMapForm& f, TMouseButton) { return f.FigureMode != 0; }, &TMapForm::StepFigureStart},
    {[](const TMapForm& f, TMouseButton) { return f.DesignRectMode != 0; }, &TMapForm::StepDesignRect},
    {[](const TMapForm& f, TMouseButton) { return f.SheetRotateMode != 0 && In(f.ModeStep, {0, 1, 2}); },
     &TMapForm::StepSheetRotate},
    {[](const TMapForm& f, TMouseButton) { return f.LassoMode != 0; }, &TMapForm::StepLassoStart},
    {[](const TMapForm& f, TMouseButton) { return f.CutRectMode != 0; }, &TMapForm::StepCutRect},
    {[](const TMapForm& f, TMouseButton) { return f.TextInputMode != 0; }, &TMapForm::StepTextInput},
    {[](const TMapForm& f, TMouseButton) { return f.CharsCorrectMode != 0; }, &TMapForm::StepCharsCorrect},
    {[](const TMapForm& f, TMouseButton) { return f.CharsDeleteMode != 0; }, &TMapForm::StepCharsDelete},
    {[](const TMapForm& f, TMouseButton) { return f.CharsMoveMode != 0 && In(f.ModeStep, {0, 1}); },
     &TMapForm::StepCharsMove},
    {[](const TMapForm& f, TMouseButton) { return f.CharsCreateMode != 0; }, &TMapForm::StepCharsCreate},
    {[](const TMapForm& f, TMouseButton) { return f.StartAtNode != 0 && f.ModeStep == 0; }, &TMapForm::StepStartAtNode},
    {[](const TMapForm& f, TMouseButton) { return f.CreateMode != 0; }, &TMapForm::StepCreate},
    {[](const TMapForm& f, TMouseButton) { return f.NodeCreateMode != 0; }, &TMapForm::StepNodeCreate},
    {[](const TMapForm& f, TMouseButton) { return f.NodeMoveMode != 0 && In(f.ModeStep, {0, 1}); },
     &TMapForm::StepNodeMove},
    {[](const TMapForm& f, TMouseButton) { return f.BindToNodeMode != 0; }, &TMapForm::StepBindToNode},
    {[](const TMapForm& f, TMouseButton) { return f.OrnPointsMode != 0; }, &TMapForm::StepOrnPoints},
    {[](const TMapForm& f, TMouseButton) { return f.ComposeMode != 0; }, &TMapForm::StepCompose},
    {[](const TMapForm& f, TMouseButton) { return f.KfUv->Down(); }, &TMapForm::StepZoomRect},
    {[](const TMapForm& f, TMouseButton) { return f.MeasureMode != 0; }, &TMapForm::StepMeasureIfScaled},
    {[](const TMapForm& f, TMouseButton) { return f.RotateObjectMode != 0 && In(f.EditStage, {12, 13, 14}); },
     &TMapForm::StepRotateObject},
    {[](const TMapForm& f, TMouseButton) { return f.MovePointMode != 0 && f.EditStage == 6; },
     &TMapForm::StepPlaceHeldPoint},
    {[](const TMapForm& f, TMouseButton) { return f.MovePointMode != 0; }, &TMapForm::StepPickPoint},
    {[](const TMapForm& f, TMouseButton) { return f.DivideObjectMode != 0; }, &TMapForm::StepDivideObject},
    {[](const TMapForm& f, TMouseButton) { return f.DeleteFragmentMode != 0 && In(f.ModeStep, {0, 2}); },
     &TMapForm::StepDeleteFragment},
    {[](const TMapForm& f, TMouseButton) { return f.InsertFragmentMode != 0 && In(f.EditStage, {7, 8}); },
     &TMapForm::StepInsertFragment},
    {[](const TMapForm& f, TMouseButton) { return f.DeletePointMode != 0; }, &TMapForm::StepDeletePoint},
    {[](const TMapForm& f, TMouseButton) { return f.MoveObjectMode != 0 && f.ModeStep == 1; },
     &TMapForm::StepMoveObject},
    {[](const TMapForm& f, TMouseButton) { return f.MoveObjectMode != 0 && f.ModeStep == 0; },
     &TMapForm::StepPickHeldVertex},
    {[](const TMapForm& f, TMouseButton b) { return f.FindObjectMode != 0 && b == mbLeft; }, &TMapForm::StepFindObject},
    {[](const TMapForm& f, TMouseButton) { return f.NameCreateMode != 0; }, &TMapForm::StepNameCreate},
    {[](const TMapForm& f, TMouseButton) { return f.NameDeleteMode != 0; }, &TMapForm::StepNameDelete},
    {[](const TMapForm& f, TMouseButton) {
         return f.NameMoveMode != 0 && (f.EditStage == 0 || (f.EditStage == 1 && f.ModeStep == 0));
     },
     &TMapForm::StepNameMove},
    {[](const TMapForm& f, TMouseButton) { return f.NameFontMode != 0; }, &TMapForm::StepNameFont},
    {[](const TMapForm& f, TMouseButton) { return f.NameCorrectMode != 0; }, &TMapForm::StepNameCorrect},
    {[](const TMapForm& f, TMouseButton) { return f.MoveImageMode != 0; }, &TMapForm::StepImageDrag},
};

// The survey edition's order: its two constructions first; digitising (a
// point added to a line or an area goes on to the tests that follow),
// composing and the zoom rectangle before the other modes; a left click with
// the find tool down finds an object before any of them; measuring, while it
// is armed, in the place of the vertex, object and name edits; the image drag
// before the first click of a name move.
const TClickRow kGpsClickOrder[] = {
    {[](const TMapForm& f, TMouseButton) { return f.PerpendicularMode != 0; }, &TMapForm::StepPerpendicular},
    {[](const TMapForm& f, TMouseButton) { return f.AlignmentLineMode != 0; }, &TMapForm::StepAlignmentLine},
    {[](const TMapForm& f, TMouseButton) { return f.CreateMode != 0; }, &TMapForm::StepCreate},
    {[](const TMapForm& f, TMouseButton) { return f.ComposeMode != 0; }, &TMapForm::StepCompose},
    {[](const TMapForm& f, TMouseButton) { return f.KfUv->Down(); }, &TMapForm::StepZoomRect},
    {[](const TMapForm& f, TMouseButton b) { return f.FindObjectMode != 0 && b == mbLeft; }, &TMapForm::StepFindObject},
    {[](const TMapForm& f, TMouseButton) { return f.LassoMode != 0; }, &TMapForm::StepLassoStart},
    {[](const TMapForm& f, TMouseButton) { return f.CutRectMode != 0; }, &TMapForm::StepCutRect},
    {[](const TMapForm& f, TMouseButton) { return f.TextInputMode != 0; }, &TMapForm::StepTextInput},
    {[](const TMapForm& f, TMouseButton) { return f.CharsCorrectMode != 0; }, &TMapForm::StepCharsCorrect},
    {[](const TMapForm& f, TMouseButton) { return f.CharsDeleteMode != 0; }, &TMapForm::StepCharsDelete},
    {[](const TMapForm& f, TMouseButton) { return f.CharsMoveMode != 0 && In(f.ModeStep, {0, 1}); },
     &TMapForm::StepCharsMove},
    {[](const TMapForm& f, TMouseButton) { return f.CharsCreateMode != 0; }, &TMapForm::StepCharsCreate},
    {[](const TMapForm& f, TMouseButton) { return f.MeasureMode != 0; }, &TMapForm::StepMeasureIfScaled},
    {[](const TMapForm& f, TMouseButton) { return f.MovePointMode != 0 && f.EditStage == 6; },
     &TMapForm::StepPlaceHeldPoint},
    {[](const TMapForm& f, TMouseButton) { return f.MovePointMode != 0; }, &TMapForm::StepPickPoint},
    {[](const TMapForm& f, TMouseButton) { return f.DeletePointMode != 0; }, &TMapForm::StepDeletePoint},
    {[](const TMapForm& f, TMouseButton) { return f.MoveObjectMode != 0 && f.ModeStep == 1; },
     &TMapForm::StepMoveObject},
    {[](const TMapForm& f, TMouseButton) { return f.MoveObjectMode != 0 && f.ModeStep == 0; },
     &TMapForm::StepPickHeldVertex},
    {[](const TMapForm& f, TMouseButton) { return f.NameCreateMode != 0; }, &TMapForm::StepNameCreate},
    {[](const TMapForm& f, TMouseButton) { return f.NameDeleteMode != 0; }, &TMapForm::StepNameDelete},
    {[](const TMapForm& f, TMouseButton) { return f.NameMoveMode != 0 && f.EditStage == 1 && f.ModeStep == 0; },
     &TMapForm::StepNameMove},
    {[](const TMapForm& f, TMouseButton) { return f.NameFontMode != 0; }, &TMapForm::StepNameFont},
    {[](const TMapForm& f, TMouseButton) { return f.NameCorrectMode != 0; }, &TMapForm::StepNameCorrect},
    {[](const TMapForm& f, TMouseButton) { return f.MoveImageMode != 0; }, &TMapForm::StepImageDrag},
    {[](const TMapForm& f, TMouseButton) { return f.NameMoveMode != 0 && f.EditStage == 0; },
     &TMapForm::StepNameMove},
};

} // namespace

void TMapForm::GeoToPlane(double& X, double& Y)
{
    double x = 0, y = 0;
    Mblxy(X, Y, AxialMeridian, x, y);
    X = x;
    Y = y + 500000.0;
}

void TMapForm::ImageMouseDown(TMouseButton Button, TShiftState, int X, int Y)
{
    // the bands between the clicks go; the click draws what it makes
    EraseBands();
    Image->Canvas().MoveTo(X, Y);
    DownPoint = TPoint{X, Y};
    RubberPoint = DownPoint;
    ClickPoint = DownPoint;
    // a click's failure is reported like a command's, and the program goes on
    try {
        for (const TClickRow& row : IsGpsEdition() ? std::span<const TClickRow>(kGpsClickOrder)
                                                   : std::span<const TClickRow>(kClickOrder)) {
            if (!row.When(*this, Button)) continue;
            if ((this->*row.Step)(Button, X, Y)) break;
        }
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
    Image->Refresh();
}

// ---------------------------------------------------------------------------
// The view tools

bool TMapForm::StepFigureStart(TMouseButton, int X, int Y)
{
    Image->Canvas().MoveTo(X, Y);
    FigureDrawing = 1;
    return true;
}

bool TMapForm::StepSheetRotate(TMouseButton, int, int)
{
    if (ModeStep == 2) {
        BlickButton->SetDown(false);
        BlinkOn = 0;
        const TXY p3 = ScreenToMap(ClickPoint.x, ClickPoint.y);
        if (CoordKind == 0) {
            // a map of no coordinate kind cannot be turned
            SheetRotateMode = 0;
            return true;
        }
        // the fixed point is kept in MeasuredValue (X) and RunningSum (Y),
        // the second point in SavedX, SavedY
        const bool turned = RotateAllObjects(MeasuredValue, RunningSum, SavedX, SavedY, p3.X, p3.Y);
        ResetModes();
        ModeStep = 0;
        if (turned) {
            ModifiedFlags[0] = 1;
            ModifiedFlags[1] = 1;
            NodesModified = 1;
        }
        return true;
    }
    double mx = -1, my = -1;
    FindObjectAt(CurrentObject, ClickPoint.x, ClickPoint.y, HitNumber, PickIndex, mx, my, WorkPoints);
    if (HitNumber == -1) {
        Ui().ShowMessage("Объект не найден");
        BlinkOn = 0;
        return true;
    }
    if (ModeStep == 0) {
        BlickButton->SetDown(true);
        BlinkOn = 1;
        MeasuredValue = mx;
        RunningSum = my;
        StatusBar1->SetPanelText(4, "Укажите вторую точку.");
        ModeStep = 1;
    } else {
        SavedX = mx;
        SavedY = my;
        StatusBar1->SetPanelText(4, "Укажите направление");
        ModeStep = 2;
    }
    return true;
}

bool TMapForm::StepLassoStart(TMouseButton, int, int)
{
    MapCanvas->MoveTo(DownPoint.x, DownPoint.y);
    LassoTrail = 1;
    LassoMode = 0;
    return true;
}

bool TMapForm::StepCutRect(TMouseButton, int X, int Y)
{
    if (ZoomState == 1) {
        MapCanvas->MoveTo(X, Y);
        SavedPoint = DownPoint;
        ZoomState = 200;
        return true;
    }
    if (ZoomState != 200) return true;
    RubberPoint = TPoint{X, Y};
    ClickPoint = TPoint{X, Y};
    Cnv(SavedPoint.x, SavedPoint.y, ClickPoint.x, ClickPoint.y);
    if (SavedPoint.x == ClickPoint.x || SavedPoint.y == ClickPoint.y) {
        // a rectangle of no area would cut the whole map away: the mode
        // stays armed for another rectangle
        Ui().ShowMessage("Прямоугольник вырезки пуст: укажите два противоположных угла.");
        ZoomState = 1;
        return true;
    }
    CutRectMode = 0;
    ZoomState = 0;
    const int left = SavedPoint.x, top = SavedPoint.y, right = ClickPoint.x, bottom = ClickPoint.y;
    const TPoint corners[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    WorkPoints.clear();
    for (const TPoint& c : corners) {
        TXY p = ScreenToMap(c.x, c.y);
        if (CoordKind == 2 && ActiveOrn.Units == 1) GeoToPlane(p.X, p.Y);
        WorkPoints.push_back(p);
    }
    SelectionList.clear();
    THourglass hourglass;
    bool cut = false;
    {
        // in the survey edition the object picked before stays the current one
        std::optional<TKeepCurrentObject> keep;
        if (IsGpsEdition()) keep.emplace();
        cut = CutMapToPolygon(*MapCanvas, 0, WorkPoints, ActiveOrn.Units);
    }
    WorkPoints.clear();
    if (cut) {
        // what lay outside is gone from the map: both lists have changed
        ModifiedFlags[0] = 1;
        ModifiedFlags[1] = 1;
    }
    return true;
}

bool TMapForm::StepZoomRect(TMouseButton Button, int X, int Y)
{
    if (ZoomState == 1) {
        MapCanvas->MoveTo(X, Y);
        SavedPoint = DownPoint;
        ZoomState = 200;
        return true;
    }
    if (ZoomState != 200) return true;
    if (Button == mbRight) {
        ZoomState = 0;
        KfUv->SetDown(false);
        return true;
    }
    RubberPoint = TPoint{X, Y};
    ClickPoint = TPoint{X, Y};
    Cnv(SavedPoint.x, SavedPoint.y, ClickPoint.x, ClickPoint.y);
    if (SavedPoint.x == ClickPoint.x || SavedPoint.y == ClickPoint.y) {
        // a rectangle of no width or height gives no new extents: enlarging
        // the old ones would only grow the picture at every such click, so
        // nothing is zoomed, as after a right click
        ZoomState = 0;
        KfUv->SetDown(false);
        StatusBar1->SetPanelText(4, "");
        return true;
    }
    ZoomToRect(*MapCanvas, SavedPoint.x, SavedPoint.y, ClickPoint.x, ClickPoint.y, ViewXTop, ViewXBottom, ViewYRight,
               ViewYLeft, ViewScale);
    const bool gps = IsGpsEdition();
    ViewScale = ViewScale * (gps ? kGpsZoomEnlargement : kZoomEnlargement);
    const auto side = [](long double extent) {
        const long double v = extent * ViewScale;
        return std::isfinite(static_cast<double>(v)) && v > 0 ? RoundEven(v) : 0;
    };
    const int height = side(static_cast<long double>(ViewXTop) - ViewXBottom);
    const int width = side(static_cast<long double>(ViewYRight) - ViewYLeft);
    SetPictureSize(width, height);
    ShowButtonClick();

    long double top = ViewXTop, bottom = ViewXBottom;
    if (!gps && (MapExtension == ".bis" || MapExtension == ".or") && CoordKind == 2 && ActiveOrn.Units == 1) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Mblxy(ViewXTop, ViewYLeft, AxialMeridian, x1, y1);
        Mblxy(ViewXBottom, ViewYRight, AxialMeridian, x2, y2);
        top = x1;
        bottom = x2;
    }
    // the survey edition's scale text is from the height the view asks, the
    // main program's from the picture's
    const long double pictureHeight =
        gps ? std::round((static_cast<long double>(ViewXTop) - ViewXBottom) * ViewScale) : Image->PictureHeight();
    if (pictureHeight > 0) {
        const double d = static_cast<double>(
            (top - bottom) / (pictureHeight / (gps ? kGpsZoomPixelsPerMm : kZoomPixelsPerMm)) * 1000);
        if (std::isfinite(d)) {
            ScaleDenominator = d;
            StatusBar1->SetPanelText(0, "1:" + FormatFixed(ScaleDenominator, 6, 0));
        }
    }
    ZoomState = 0;
    KfUv->SetDown(false);
    if (!gps) StatusBar1->SetPanelText(4, "");
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    return true;
}

bool TMapForm::StepMeasureIfScaled(TMouseButton Button, int X, int Y)
{
    if (ViewScale > 0) StepMeasure(Button, X, Y);
    return true;
}

bool TMapForm::StepFindObject(TMouseButton, int X, int Y)
{
    double mx = -1, my = -1;
    FindObjectAt(CurrentObject, ClickPoint.x, ClickPoint.y, HitNumber, PickIndex, mx, my, WorkPoints);
    if (FindNextMode) {
        // the search goes on after the object found under the pointer, from
        // the pointer itself (the find may have moved ClickPoint onto a
        // vertex of that object)
        int32_t sx = X, sy = Y;
        PickNextObject(sx, sy, HitNumber, PickIndex, mx, my, ObjectListPosition(CurrentObject));
        FindNextMode = 0;
    }
    if (HitNumber == -1) {
        Ui().ShowMessage("Объект не найден");
        ScreenPoints3.clear();
        BlinkOn = 0;
        return true;
    }
    MenuEvent(TMenuEvent::ObjectFound);
    BlickButton->SetEnabled(true);
    BlickButton->SetDown(true);
    BlinkOn = 1;
    ShowObjectInfo();
    return true;
}

bool TMapForm::StepImageDrag(TMouseButton, int X, int Y)
{
    ImageDragging = 1;
    DownPoint = TPoint{X, Y};
    if (IsGpsEdition()) {
        // the survey edition's hand is the image's own cursor
        Image->setCursor(Qt::PointingHandCursor);
        return true;
    }
    if (!HandCursorOn && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        HandCursorOn = true;
    }
    return true;
}
