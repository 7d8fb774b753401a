#include "model/RedMObj.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/DrawObjUnit.h"
#include "model/ViewRule.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;

inline bool NearVertex(const TPoint& v, int64_t x, int64_t y)
{
    return std::abs(v.x - x) < 3 && std::abs(v.y - y) < 3;
}

// The screen points of the object's vertices (all of its list).
TNn ScreenOf(const TObj& Obj)
{
    TNn pts;
    ObjectToScreen(Obj, pts);
    return pts;
}

bool ValidIndex(const TObj& Obj, int32_t Index)
{
    return !Obj.IsEmptied() && Index >= 0 && static_cast<size_t>(Index) < Obj.Points.size();
}

} // namespace

TObj* NewObject(std::unique_ptr<TObj> Obj, int32_t N, const TDn& Pts)
{
    if (!Obj) Obj = std::make_unique<TObj>();
    if (ObjectList.empty()) LastObjectNumber = -1;
    // The numbers of the edit copies kept for the step back stay taken, so
    // that a step back finds the object it was made from and never puts its
    // vertices onto a new one (an emptied list would otherwise count from 0
    // again).
    for (const auto& copy : ObjectUndoList) LastObjectNumber = std::max(LastObjectNumber, copy->Number);
    ++LastObjectNumber;
    TObj& o = *Obj;
    o.Number = LastObjectNumber;
    o.StartNode = NewStartNode;
    o.EndNode = NewEndNode;
    o.Code = CurrentCode;
    o.Kind = CurrentKind;
    o.Shape = CurrentShape;
    o.Layer = CurrentLayer;
    o.PenColor = CurrentPenColor;
    o.PenStyle = CurrentPenStyle;
    if (CurrentPenWidth == 0) CurrentPenWidth = 1;
    o.PenWidth = CurrentPenWidth;
    o.BrushStyle = CurrentBrushStyle;
    o.BrushColor = CurrentBrushColor;
    if (IsGpsEdition()) o.Label.clear();
    const size_t n = static_cast<size_t>(std::clamp<int64_t>(N, 0, static_cast<int64_t>(Pts.size())));
    o.SetPoints(TDn(Pts.begin(), Pts.begin() + static_cast<std::ptrdiff_t>(n)));
    CurrentObject = AppendObject(std::move(Obj));
    return CurrentObject;
}

void HitTestObject(TObj& Obj, int32_t& SX, int32_t& SY, int32_t& Number, int32_t& Index, double& MapX,
                   double& MapY, TDn& Points)
{
    Number = -1;
    MapX = -1.0;
    MapY = -1.0;
    if (Obj.IsEmptied() || Obj.Points.empty()) {
        Points.clear();
        ScreenPoints3.clear();
        return;
    }
    ObjectToScreen(Obj, ScreenPoints3);
    Points = Obj.Points;
    if (IsGpsEdition() && (Obj.Kind == 3 || Obj.Kind == 5) && Bounded(SX, SY, ScreenPoints3)) {
        // The survey edition picks an area by a click anywhere inside it.
        Number = Obj.Number;
        Index = 1;
        const TXY p = ViewToMap(SX, SY);
        MapX = p.X;
        MapY = p.Y;
        return;
    }
    const size_t count = ScreenPoints3.size();
    for (size_t i = 0; i < count; ++i) {
        const TPoint& v = ScreenPoints3[i];
        if (NearVertex(v, SX, SY)) {
            Number = Obj.Number;
            Index = static_cast<int32_t>(i);
            SX = v.x;
            SY = v.y;
            MapX = Obj.Points[i].X;
            MapY = Obj.Points[i].Y;
            return;
        }
        if (i + 2 <= count) {
            const TPoint& w = ScreenPoints3[i + 1];
            int32_t flag = 0;
            Croiser(v.x, v.y, w.x, w.y, SX, SY, 3.0, flag);
            if (flag == 1) {
                Number = Obj.Number;
                Index = static_cast<int32_t>(i);
                // the point of the segment by the view rule, in every mode
                const TXY p = ViewToMap(SX, SY);
                MapX = p.X;
                MapY = p.Y;
                return;
            }
        }
    }
}

void FindObjectAt(TObj* /*Obj*/, int32_t& SX, int32_t& SY, int32_t& Number, int32_t& Index, double& MapX,
                  double& MapY, TDn& Points)
{
    Number = -1;
    MapX = -1.0;
    MapY = -1.0;
    Points.resize(CurrentObject ? CurrentObject->Points.size() : 0);
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        if (!LayerFilterOn) {
            HitTestObject(o, SX, SY, Number, Index, MapX, MapY, Points);
        } else {
            for (const int32_t code : ChosenCodes)
                if (code == o.Code) HitTestObject(o, SX, SY, Number, Index, MapX, MapY, Points);
        }
        if (Number >= 0) return;
    }
}

void MoveObject(TObj& Obj, TCanvas& Canvas, int32_t Index, int32_t X, int32_t Y)
{
    if (!ValidIndex(Obj, Index)) return;
    // The offset on the screen, taken to the map once and added to every
    // vertex: the object keeps its shape and its place between pixels.
    const TPoint from = MapToScreen(Obj.Points[static_cast<size_t>(Index)]);
    const TXY a = ScreenToMap(from.x, from.y);
    const TXY b = ScreenToMap(X, Y);
    const double dX = a.X - b.X, dY = a.Y - b.Y;
    for (TXY& p : Obj.Points) {
        p.X -= dX;
        p.Y -= dY;
    }
    for (TChars& c : Obj.Chars) {
        c.Anchor1.X -= dX;
        c.Anchor1.Y -= dY;
        c.Anchor2.X -= dX;
        c.Anchor2.Y -= dY;
    }
    DrawObject(Obj, Canvas, 0);
    ObjectToScreen(Obj, ScreenPoints3);
}

void MoveVertex(TObj& Obj, TCanvas& Canvas, int32_t X, int32_t Y, int32_t Index)
{
    if (!ValidIndex(Obj, Index)) return;
    Canvas.Pen.Mode = pmNotXor;
    DrawObject(Obj, Canvas, 0);
    const size_t i = static_cast<size_t>(Index), last = Obj.Points.size() - 1;
    Obj.Points[i] = ScreenToMap(X, Y);
    if (Obj.Kind == 3) {
        if (i == 0) Obj.Points[last] = Obj.Points[0];
        else if (i == last) Obj.Points[0] = Obj.Points[last];
    }
    Canvas.Pen.Mode = pmCopy;
    DrawObject(Obj, Canvas, 0);
}

void DeletePoint(TObj& Obj, TCanvas& Canvas, int32_t X, int32_t Y, int32_t& Result)
{
    Result = -1;
    Canvas.Pen.Mode = pmNotXor;
    DrawObject(Obj, Canvas, 0);
    if (Obj.IsEmptied()) return;
    const TNn screen = ScreenOf(Obj);
    for (size_t i = 0; i < screen.size(); ++i) {
        if (!NearVertex(screen[i], X, Y)) continue;
        Obj.Points.erase(Obj.Points.begin() + static_cast<std::ptrdiff_t>(i));
        ScreenPoints3.clear();
        Obj.PointCount = static_cast<int32_t>(Obj.Points.size());
        Canvas.Pen.Mode = pmCopy;
        DrawObject(Obj, Canvas, 0);
        Result = 256;
        return;
    }
}

void DeleteFragment(TObj& Obj, TCanvas& Canvas, int32_t Index1, int32_t Index2, int32_t& Result)
{
    Result = 0;
    Canvas.Pen.Mode = pmNotXor;
    DrawObject(Obj, Canvas, 0);
    const int64_t lo = std::min(Index1, Index2), hi = std::max(Index1, Index2);
    const int64_t n = hi - lo;
    if (n <= 2 || lo < 0 || Obj.IsEmptied() || hi >= static_cast<int64_t>(Obj.Points.size())) {
        Result = 256;
        return;
    }
    Obj.Points.erase(Obj.Points.begin() + lo + 1, Obj.Points.begin() + hi);
    Obj.PointCount = static_cast<int32_t>(Obj.Points.size());
    Canvas.Pen.Mode = pmCopy;
    DrawObject(Obj, Canvas, 0);
}

void DeleteObject(TObj& Obj)
{
    Obj.PointCount = 0;
    Obj.CharsCount = 0;
    auto it = std::find_if(ObjectList.begin(), ObjectList.end(), [&](const auto& p) { return p.get() == &Obj; });
    if (it == ObjectList.end()) return;
    if (Form1) {
        auto& sel = Form1->SelectionList;
        sel.erase(std::remove(sel.begin(), sel.end(), &Obj), sel.end());
    }
    if (CurrentObject == &Obj) CurrentObject = nullptr;
    ObjectList.erase(it); // frees the object
}

void ReverseObject(TObj& Obj)
{
    std::swap(Obj.StartNode, Obj.EndNode);
    std::reverse(Obj.Points.begin(), Obj.Points.end());
}

void DrawVertices(TObj& Obj, TCanvas& Canvas)
{
    if (Obj.IsEmptied()) return;
    for (const TXY& v : Obj.Points) {
        const TPoint p = MapToScreen(v);
        Canvas.Ellipse(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
    }
}

void ReplaceObjectPoints(TObj& Obj, TCanvas& Canvas, const TDn& Pts)
{
    size_t n = ScreenPoints3.empty() ? Pts.size() : ScreenPoints3.size();
    n = std::min(n, Pts.size());
    Obj.SetPoints(TDn(Pts.begin(), Pts.begin() + static_cast<std::ptrdiff_t>(n)));
    DrawObject(Obj, Canvas, 0);
}

void SquarePolygon(TDn& Pts)
{
    if (Pts.size() < 3) return;
    // 1. repeated points: a point equal to the one after it goes (the first
    // and the last stay)
    TDn p(Pts.size());
    size_t kept = 0;
    p[kept++] = Pts[0];
    for (size_t i = 1; i + 1 < Pts.size(); ++i)
        if (!(Pts[i].X == Pts[i + 1].X && Pts[i].Y == Pts[i + 1].Y)) p[kept++] = Pts[i];
    p[kept++] = Pts.back();
    p.resize(kept);
    const size_t n = p.size();
    if (n < 3) return;

    // 2. each turn of more than 45° becomes a right angle (or three), the
    // next point moved along the new direction
    for (size_t i = 0; i + 2 < n; ++i) {
        double d1, a1, d2, a2;
        Dirug(p[i].X, p[i + 1].X, p[i].Y, p[i + 1].Y, d1, a1);
        Dirug(p[i + 1].X, p[i + 2].X, p[i + 1].Y, p[i + 2].Y, d2, a2);
        if (a2 == GEOCALC_NO_ANGLE || a1 == GEOCALC_NO_ANGLE) continue;
        double c = a2 - a1;
        if (std::abs(c) <= kPi / 4) continue;
        const double s = c >= 0 ? 1.0 : -1.0;
        if (std::abs(c) <= kPi) c = s * kPi / 2;
        else if (std::abs(c) <= 2 * kPi) c = s * 3 * kPi / 2;
        const double a = a1 + c;
        const double d = d2 * std::cos(a - a2);
        p[i + 2].X = p[i + 1].X + d * std::cos(a);
        p[i + 2].Y = p[i + 1].Y + d * std::sin(a);
    }

    // 3. the two ends meet half way; the points between follow the last one
    const TXY F = p.front(), L = p.back();
    const TXY mid{(F.X + L.X) / 2, (F.Y + L.Y) / 2};
    const double sx = (F.X - L.X) / 2, sy = (F.Y - L.Y) / 2;
    for (size_t i = 1; i + 1 < n; ++i) {
        p[i].X += sx;
        p[i].Y += sy;
    }
    p.front() = mid;
    p.back() = mid;
    Pts = std::move(p);
}
