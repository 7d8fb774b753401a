#include "model/OrderUnit.h"
#include "platform/Hourglass.h"

#include "common/DVarGlob.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/CutUnit.h"
#include "model/TObjUn.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {


bool IsArea(const TObj& o) { return o.Kind == 3 || o.Kind == 5; }

// ObjectList in a new order: first the objects for which First holds, then
// the others, each group in list order. The order is worked out on positions
// first (the only step that can fail, before anything moves), then the
// objects are moved over, which cannot fail, so the list never loses one.
template <class Pred>
void Reorder(Pred First)
{
    THourglass hourglass;
    const size_t n = ObjectList.size();
    std::vector<size_t> order;
    order.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        CurrentObject = ObjectList[i].get();
        if (First(*ObjectList[i])) order.push_back(i);
    }
    for (size_t i = 0; i < n; ++i) {
        CurrentObject = ObjectList[i].get();
        if (!First(*ObjectList[i])) order.push_back(i);
    }
    TObjList moved;
    moved.reserve(n);
    for (const size_t i : order) moved.push_back(std::move(ObjectList[i]));
    ObjectList.swap(moved);
}

// (x, y) rounded to the pixel.
TPoint Pixel(double x, double y) { return TPoint{RoundEven(x), RoundEven(y)}; }

} // namespace

void AreasToFront()
{
    Reorder([](const TObj& o) { return IsArea(o); });
}

void AreasToEnd()
{
    Reorder([](const TObj& o) { return !IsArea(o); });
}

void CodeToFront()
{
    const int32_t code = CurrentCode;
    Reorder([code](const TObj& o) { return o.Code == code; });
}

void CodeToEnd()
{
    const int32_t code = CurrentCode;
    Reorder([code](const TObj& o) { return o.Code != code; });
}

void DeleteByCode(int32_t Code, uint8_t Kind)
{
    THourglass hourglass;
    for (const auto& obj : ObjectList) {
        CurrentObject = obj.get();
        if (obj->Code == Code && obj->Kind == Kind) obj->MakeEmpty();
    }
}

bool DeleteByCodeInPolygon(int32_t Code, uint8_t Kind, const TDn& Poly, const TObj* Outline)
{
    if (!PolygonUsable(Poly)) {
        Ui().ShowMessage(kDegeneratePolygonMessage);
        return false;
    }
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        if (o.IsEmptied() || o.Points.empty() || &o == Outline) continue;
        if (o.Code != Code || o.Kind != Kind) continue;
        if (BoundedD(o.Points[0].X, o.Points[0].Y, Poly)) o.MakeEmpty();
    }
    return true;
}

TNn RoundRectOutline(int x1, int y1, int x2, int y2, int W, int H)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 - x1 <= 0 || y2 - y1 <= 0) return {};
    // The outline runs through the box's edge pixels.
    const int l = x1, t = y1, r = x2 - 1, b = y2 - 1;
    const double rx = std::min(std::abs(static_cast<double>(W)), static_cast<double>(r - l)) / 2;
    const double ry = std::min(std::abs(static_cast<double>(H)), static_cast<double>(b - t)) / 2;
    if (rx < 1 || ry < 1) return {TPoint{l, t}, TPoint{r, t}, TPoint{r, b}, TPoint{l, b}};
    const int steps = std::clamp(static_cast<int>(std::ceil(std::max(rx, ry) / 2)), 2, 32);
    // Corner centres and the angles (on the screen, y downward: a point at
    // angle a lies at (cx + rx cos a, cy − ry sin a)) their quarters run over,
    // clockwise on the screen from the top edge.
    struct TCorner {
        double Cx, Cy, From;
    };
    const double pi = std::numbers::pi;
    const TCorner corners[4] = {
        {r - rx, t + ry, pi / 2},     // north-east: 90° down to 0°
        {r - rx, b - ry, 0},          // south-east: 0° down to −90°
        {l + rx, b - ry, -pi / 2},    // south-west
        {l + rx, t + ry, -pi},        // north-west
    };
    TNn pts;
    pts.reserve(4 * (static_cast<size_t>(steps) + 1));
    for (const TCorner& c : corners) {
        for (int k = 0; k <= steps; ++k) {
            const double a = c.From - (pi / 2) * k / steps;
            const TPoint p = Pixel(c.Cx + rx * std::cos(a), c.Cy - ry * std::sin(a));
            if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
        }
    }
    while (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
    return pts;
}

void DrawRubberShape(TCanvas& Canvas, TPoint P1, TPoint P2, TPenMode Mode)
{
    Canvas.Pen.Mode = Mode;
    switch (RubberShape) {
    case 0:
        Canvas.MoveTo(P1.x, P1.y);
        Canvas.LineTo(P2.x, P2.y);
        break;
    case 1: Canvas.Rectangle(P1.x, P1.y, P2.x, P2.y); break;
    case 3: Canvas.Ellipse(P1.x, P1.y, P2.x, P2.y); break;
    case 6: {
        const TNn pts = RoundRectOutline(P1.x, P1.y, P2.x, P2.y, Div(P1.x - P2.x, 2), Div(P1.y - P2.y, 2));
        if (!pts.empty()) Canvas.Polygon(pts);
        break;
    }
    case 7: Canvas.Arc(P1.x, P1.y, P2.x, P2.y, P1.x, P1.y, P2.x, P2.y); break;
    case 4:
    case 5: {
        double d = 0, a = 0;
        Dirug(P1.x, P2.x, P1.y, P2.y, d, a);
        if (a == GEOCALC_NO_ANGLE) break;
        const double pi = std::numbers::pi;
        if (RubberShape == 4) {
            a = a - pi + Rad2(60, 0, 0);
            const TPoint third = Pixel(P2.x + d * std::cos(a), P2.y + d * std::sin(a));
            Canvas.Polygon(TNn{P1, P2, third});
        } else {
            const double turn = Rad2(108, 0, 0);
            TNn pts{P1, P2};
            TPoint p = P2;
            for (int k = 0; k < 3; ++k) {
                a = a - pi + turn;
                p = Pixel(p.x + d * std::cos(a), p.y + d * std::sin(a));
                pts.push_back(p);
            }
            Canvas.Polygon(pts);
        }
        break;
    }
    default: break;
    }
}

void DrawRubberLine(TCanvas& Canvas, int X1, int Y1, int X2, int Y2, TPenMode Mode)
{
    Canvas.Pen.Mode = Mode;
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

void DrawRubberRect(TCanvas& Canvas, TPoint P1, TPoint P2, TPenMode Mode)
{
    Canvas.Brush.Style = bsClear;
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Mode = Mode;
    Canvas.Rectangle(P1.x, P1.y, P2.x, P2.y);
}
