// The survey constructions on pickets: a rectangle by three points (which
// runs inside composing an object from picked vertices), the alignment line
// and the perpendicular offset point, with their rubber lines.
#include "gps/GpsBuild.h"

#include "common/DVarGlob.h"
#include "dialogkit/ObjTipeUnit.h"
#include "geocalc/GeoCalcCpp.h"
#include "gps/GpsMapCmds.h"
#include "gps/GpsUnit.h"
#include "linekit/LineRis.h"
#include "model/DrawObjUnit.h"
#include "model/OrderUnit.h"
#include "model/RedMObj.h"
#include "model/RedMObjPick.h"
#include "model/TObjUn.h"
#include "model/ViewRule.h"
#include "platform/Colors.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

void Circle(TCanvas& Canvas, int x, int y, int r)
{
    Canvas.Ellipse(x - r, y - r, x + r, y + r);
}

// Asks the distance of the perpendicular point until it is a number; false
// when the box is closed without one.
bool AskDistance(double& Distance)
{
    for (;;) {
        std::string text;
        if (!Ui().InputQuery("Расстояние", "", text)) return false;
        if (text.empty()) {
            Ui().ShowMessage("Не указали расстояние");
            continue;
        }
        if (TryStrToFloat(text, Distance)) return true;
        Ui().ShowMessage("Ошибка в расстоянии");
    }
}

} // namespace

void PerpendicularPoint(TDn& Points, double Distance)
{
    if (Points.size() < 3) return;
    const TXY p0 = Points[0], p1 = Points[1], p2 = Points[2];
    double d = 0, A = 0, B = 0;
    Dirug(p0.X, p1.X, p0.Y, p1.Y, d, A);
    Dirug(p1.X, p2.X, p1.Y, p2.Y, d, B);
    double a = A + kPi / 2;
    if (a >= 2 * kPi) a -= 2 * kPi;
    double delta = a - B;
    while (delta >= kPi) delta -= 2 * kPi;
    while (delta < -kPi) delta += 2 * kPi;
    if (delta < -kPi / 2 || delta >= kPi / 2) a -= kPi;
    Points[2] = TXY{p1.X + Distance * std::cos(a), p1.Y + Distance * std::sin(a)};
}

// ---------------------------------------------------------------------------
// The commands

// The rectangle by three pickets: composing from pickets, with the
// rectangle's shape and the area kind.
void TForm1::RectDopButtonClick()
{
    // without a code or a layer composing stays off
    if (CurrentCode == -1 || CurrentLayer == -1) ComposeMode = 0;
    SostObjMenuClick();
    if (!ComposeMode) return;
    CurrentShape = 3;
    CurrentKind = 3;
}

void TForm1::StvorButtonClick()
{
    ResetModes();
    AlignmentLineMode = 1;
    CurrentKind = 2;
    ModeStep = 0;
    ScreenPoints2.clear();
    WorkPoints.clear();
    StatusBar1->SetPanelText(4, "Укажите пикет.");
}

void TForm1::PromerButtonClick()
{
    ResetModes();
    FindObjectMode = 0;
    FindButton->SetDown(false);
    BlinkOn = 0;
    BlickButton->SetDown(false);
    CurrentKind = 1;
    CurrentCode = -1;
    PerpendicularMode = 1;
    ModeStep = 0;
    CurrentShape = 0;
    ScreenPoints2.clear();
    WorkPoints.clear();
    StatusBar1->SetPanelText(4, "Укажите пикет.");
}

// ---------------------------------------------------------------------------
// The clicks

bool TForm1::ComposeRectangle(bool& ClickEnds)
{
    if (CurrentShape != 3) return false;
    if (ModeStep < 3) {
        Ui().ShowMessage("Не указана третья точка");
        ModeStep = 0;
        CurrentShape = 0;
        ClickEnds = true;
        return true;
    }
    // the first three pickets: a side and the width; the fourth corner from
    // them, and the ring closed at the first corner
    WorkPoints.resize(5);
    RectMDop(WorkPoints);
    WorkPoints[4] = WorkPoints[0];
    ModeStep = 5;
    CurrentShape = 0;
    ClickEnds = false;
    return true;
}

bool TForm1::StepAlignmentLine(TMouseButton Button, int X, int Y)
{
    if (Button == mbRight && ModeStep >= 1) {
        // nothing is stored; the lines stay on the screen until a redraw
        AlignmentLineMode = 0;
        ModeStep = 0;
        StatusBar1->SetPanelText(4, "");
        ScreenPoints2.clear();
        WorkPoints.clear();
        return true;
    }
    int x = X, y = Y;
    if (PiketButton1->Down()) {
        int32_t number = -1, index = 0;
        double mx = 0, my = 0;
        {
            // the picker walks the objects: the object found stays current
            const TKeepCurrentObject keep;
            PickVertex(x, y, number, index, mx, my);
        }
        if (number == -1) {
            Ui().ShowMessage("Точка не найдена");
            return true;
        }
    }
    ClickPoint = TPoint{x, y};
    RubberPoint = ClickPoint;
    ScreenPoints2.resize(static_cast<size_t>(std::max(ModeStep, 0)));
    ScreenPoints2.push_back(TPoint{x, y});
    ModeStep = static_cast<int32_t>(ScreenPoints2.size());
    return true;
}

bool TForm1::StepPerpendicular(TMouseButton, int X, int Y)
{
    TCanvas& canvas = *MapCanvas;
    if (ModeStep < 2) {
        int x = X, y = Y;
        int32_t number = -1, index = 0;
        double mx = 0, my = 0;
        {
            // the picker walks the objects: the object found stays current
            const TKeepCurrentObject keep;
            PickVertex(x, y, number, index, mx, my);
        }
        if (number == -1) {
            Ui().ShowMessage("Точка не найдена");
            return true;
        }
        const size_t k = static_cast<size_t>(std::max(ModeStep, 0));
        // the second picket must give the first one a direction
        if (k == 1 && WorkPoints.size() >= 1 && WorkPoints[0] == TXY{mx, my}) {
            Ui().ShowMessage("Укажите другой пикет.");
            return true;
        }
        ScreenPoints2.resize(k + 1);
        WorkPoints.resize(k + 1);
        ScreenPoints2[k] = TPoint{x, y};
        WorkPoints[k] = TXY{mx, my};
        ClickPoint = TPoint{x, y};
        RubberPoint = ClickPoint;
        ModeStep = static_cast<int32_t>(k + 1);
        return true;
    }

    // the third press, wherever it is, gives the side
    WorkPoints.resize(3);
    WorkPoints[2] = ScreenToMap(X, Y);
    double distance = 0;
    if (!AskDistance(distance)) {
        // no distance: no point
        ResetModes();
        ModeStep = 0;
        ScreenPoints2.clear();
        WorkPoints.clear();
        StatusBar1->SetPanelText(4, "");
        return true;
    }
    PerpendicularPoint(WorkPoints, distance);
    const TXY p = WorkPoints[2];
    const TPoint s = MapToScreen(p);
    canvas.Pen.Mode = pmCopy;
    Circle(canvas, s.x, s.y, 2);
    WorkPoints.assign(1, p);
    auto obj = std::make_unique<TObj>();
    obj->Elevation = 0;
    NewObject(std::move(obj), 1, WorkPoints);
    ModifiedFlags[0] = 1;
    ResetModes();
    ModeStep = 0;
    ScreenPoints2.clear();
    WorkPoints.clear();
    StatusBar1->SetPanelText(4, "");
    return true;
}

// The rubber line of the alignment line (for a line kind) and of the
// perpendicular, from the last picket taken to the pointer.
void TForm1::ConstructionBands(int X, int Y)
{
    const bool alignment = AlignmentLineMode && CurrentKind > 1;
    if (!(alignment || PerpendicularMode) || ModeStep <= 0 || ScreenPoints2.empty()) return;
    const TPoint from = ScreenPoints2[std::min(static_cast<size_t>(ModeStep), ScreenPoints2.size()) - 1];
    DrawRubberLine(*MapCanvas, from.x, from.y, RubberPoint.x, RubberPoint.y, pmNotXor);
    RubberPoint = TPoint{X, Y};
    DrawRubberLine(*MapCanvas, from.x, from.y, X, Y, pmNotXor);
}
