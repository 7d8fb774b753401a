#include "model/RedMObjPick.h"
#include "platform/Hourglass.h"

#include "common/DVarGlob.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/DrawObjUnit.h"
#include "model/ObjBufUnit.h"
#include "model/ViewRule.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {


inline bool NearVertex(const TPoint& v, int64_t x, int64_t y)
{
    return std::abs(v.x - x) < 3 && std::abs(v.y - y) < 3;
}

// The screen points of the object's vertices; none for an emptied object.
void ScreenOf(const TObj& Obj, TNn& Pts)
{
    if (Obj.IsEmptied()) Pts.clear();
    else ObjectToScreen(Obj, Pts);
}

} // namespace

void ChangeKindByCode(int32_t Code, uint8_t OldKind, uint8_t NewKind)
{
    THourglass hourglass;
    for (const auto& obj : ObjectList) {
        CurrentObject = obj.get();
        if (obj->Code == Code && obj->Kind == OldKind) obj->Kind = NewKind;
    }
}

void FindObjectByNumber(int32_t Number, uint8_t& Found)
{
    THourglass hourglass;
    Found = 0;
    for (const auto& obj : ObjectList) {
        CurrentObject = obj.get();
        if (obj->Number != Number) continue;
        ScreenOf(*obj, ScreenPoints3);
        Found = 2;
        return;
    }
}

void PickVertex(int32_t& SX, int32_t& SY, int32_t& Number, int32_t& Index, double& X, double& Y)
{
    Number = -1;
    X = -1.0;
    Y = -1.0;
    TNn screen;
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        ScreenOf(o, screen);
        for (size_t i = 0; i < screen.size(); ++i) {
            if (!NearVertex(screen[i], SX, SY)) continue;
            Number = o.Number;
            Index = static_cast<int32_t>(i);
            SX = screen[i].x;
            SY = screen[i].y;
            X = o.Points[i].X;
            Y = o.Points[i].Y;
            return;
        }
    }
}

void PickNextObject(int32_t& SX, int32_t& SY, int32_t& Number, int32_t& Index, double& X, double& Y,
                    int32_t After)
{
    Number = -1;
    X = -1.0;
    Y = -1.0;
    // positions before the list's start count as the start
    const int64_t first = std::max<int64_t>(int64_t{After} + 1, 0);
    for (int64_t k = first; k < static_cast<int64_t>(ObjectList.size()); ++k) {
        TObj& o = *ObjectList[static_cast<size_t>(k)];
        CurrentObject = &o;
        ScreenOf(o, ScreenPoints3);
        const size_t count = ScreenPoints3.size();
        for (size_t i = 0; i < count; ++i) {
            const TPoint v = ScreenPoints3[i];
            if (NearVertex(v, SX, SY)) {
                Number = o.Number;
                Index = static_cast<int32_t>(i);
                SX = v.x;
                SY = v.y;
                X = o.Points[i].X;
                Y = o.Points[i].Y;
                return;
            }
            if (i + 1 < count) {
                const TPoint w = ScreenPoints3[i + 1];
                int32_t flag = 0;
                Croiser(v.x, v.y, w.x, w.y, SX, SY, 5.0, flag);
                if (flag == 1) {
                    Number = o.Number;
                    Index = static_cast<int32_t>(i);
                    return;
                }
            }
        }
    }
}

int32_t ObjectListPosition(const TObj* Obj)
{
    if (!Obj) return -1;
    for (size_t k = 0; k < ObjectList.size(); ++k)
        if (ObjectList[k].get() == Obj) return static_cast<int32_t>(k);
    return -1;
}

void DrawDragPreview(TCanvas& Canvas, int32_t Index, int32_t X, int32_t Y)
{
    if (Index < 0 || static_cast<size_t>(Index) >= ScreenPoints3.size()) return;
    const TPoint at = ScreenPoints3[static_cast<size_t>(Index)];
    const int64_t dx = int64_t{X} - at.x, dy = int64_t{Y} - at.y;
    const TPoint p0 = ScreenPoints3.front();
    Canvas.MoveTo(static_cast<int>(p0.x + dx), static_cast<int>(p0.y + dy));
    for (const TPoint& p : ScreenPoints3) Canvas.LineTo(static_cast<int>(p.x + dx), static_cast<int>(p.y + dy));
}

void DrawRotatePreview(TCanvas& Canvas, int32_t Pivot, TDn& MapPts, TNn& ScrPts, double Angle)
{
    const size_t n = std::min(MapPts.size(), ScrPts.size());
    if (Pivot < 0 || static_cast<size_t>(Pivot) >= n) return;
    const TXY c = MapPts[static_cast<size_t>(Pivot)];
    for (size_t i = 0; i < n; ++i) {
        if (i == static_cast<size_t>(Pivot)) continue;
        double d = 0, a = 0;
        Dirug(c.X, MapPts[i].X, c.Y, MapPts[i].Y, d, a);
        if (a == GEOCALC_NO_ANGLE) continue; // on the pivot
        a += Angle;
        MapPts[i] = TXY{c.X + d * std::cos(a), c.Y + d * std::sin(a)};
        ScrPts[i] = MapToScreen(MapPts[i]);
    }
    Canvas.Pen.Color = clBlue;
    Canvas.Brush.Color = clWhite;
    Canvas.Polyline(ScrPts);
}

void ThinVertices(TCanvas& Canvas)
{
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = clRed;
    TObj* o = CurrentObject;
    if (!o || o->IsEmptied()) return;
    // The object's own vertices decide what is kept (not a ScreenPoints3 left
    // from another object or from before an edit).
    const size_t n = o->Points.size();
    TDn kept;
    kept.reserve(n / 2 + 2);
    for (size_t i = 0; i < n; ++i)
        if (i % 2 == 0 || i == n - 1) kept.push_back(o->Points[i]);
    if (o->Kind == 3) kept.push_back(kept.front());
    o->SetPoints(std::move(kept));
    for (const TXY& v : o->Points) {
        const TPoint p = ViewToScreen(v.X, v.Y);
        Canvas.Ellipse(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
    }
    if (o->PointCount > 0) DrawObject(*o, Canvas, 0);
    ScreenOf(*o, ScreenPoints3);
}

void SplitObjectHead(int32_t N, TCanvas& Canvas)
{
    TObj* o = CurrentObject;
    const TDn& saved = ObjectClipboard.Points;
    if (!o || N < 0 || static_cast<size_t>(N) >= saved.size()) return;
    o->SetPoints(TDn(saved.begin(), saved.begin() + N + 1));
    o->EndNode = -1; // the old last vertex now ends the tail, which keeps the node
    DrawObject(*o, Canvas, 0);
    ScreenOf(*o, ScreenPoints3);
}

TObj* SplitObjectTail(int32_t Index, TCanvas& Canvas, std::unique_ptr<TObj> Obj)
{
    const TDn& saved = ObjectClipboard.Points;
    if (Index < 0 || static_cast<size_t>(Index) >= saved.size()) {
        if (Obj && CurrentObject == Obj.get()) CurrentObject = nullptr;
        return nullptr;
    }
    if (!Obj) Obj = std::make_unique<TObj>();
    Obj->SetPoints(TDn(saved.begin() + Index, saved.end()));
    Obj->Number = ++LastObjectNumber;
    TObj* o = AppendObject(std::move(Obj));
    CurrentObject = o;
    DrawObject(*o, Canvas, 0);
    ScreenOf(*o, ScreenPoints3);
    return o;
}

void ReplaceVertexRun(TCanvas& Canvas, int32_t First, int32_t Second, const TNn& Points)
{
    TObj* o = CurrentObject;
    if (!o || o->IsEmptied()) return;
    const int64_t lo = std::min(First, Second), hi = std::max(First, Second);
    if (lo < 0 || hi >= static_cast<int64_t>(o->Points.size())) return;
    TDn run;
    run.reserve(Points.size());
    for (const TPoint& p : Points) run.push_back(ScreenToMap(p.x, p.y));
    if (First > Second) std::reverse(run.begin(), run.end());
    TDn& v = o->Points;
    v.erase(v.begin() + lo, v.begin() + hi + 1);
    v.insert(v.begin() + lo, run.begin(), run.end());
    o->PointCount = static_cast<int32_t>(v.size());
    DrawObject(*o, Canvas, 0);
    ScreenOf(*o, ScreenPoints3);
}
