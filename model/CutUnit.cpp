#include "model/CutUnit.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/CharsUnit.h"
#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "model/ViewRule.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

const char* const kDegeneratePolygonMessage =
    "Контур должен иметь не меньше трёх различных точек и охватывать площадь. Карта не изменена.";

namespace {

// The polygon as a closed ring: its points, and the last joined to the first
// when it does not repeat it.
struct TRing {
    TDn Points;
    std::vector<std::pair<TXY, TXY>> Edges; // those with two distinct end points
};

TRing MakeRing(const TDn& Poly)
{
    TRing r;
    r.Points = Poly;
    if (Poly.size() > 1 && !(Poly.front() == Poly.back())) r.Points.push_back(Poly.front());
    for (size_t k = 1; k < r.Points.size(); ++k)
        if (!(r.Points[k - 1] == r.Points[k])) r.Edges.emplace_back(r.Points[k - 1], r.Points[k]);
    return r;
}

// How stored points are tested: as they are, or taken from (B, L) to the
// plane of the polygon.
struct TPlane {
    bool Geographic = false;
    TXY ToPlane(const TXY& p) const
    {
        if (!Geographic) return p;
        double x = 0, y = 0;
        Mblxy(p.X, p.Y, AxialMeridian, x, y);
        return {x, y + 500000.0};
    }
    TXY FromPlane(const TXY& p) const
    {
        if (!Geographic) return p;
        double b = 0, l = 0;
        Mxybl(p.X, p.Y - 500000.0, b, l);
        return {b, l + AxialMeridian};
    }
};

bool Inside(const TXY& p, const TRing& ring) { return BoundedD(p.X, p.Y, ring.Points); }

// The crossing of the segment a-b with the polygon's edges that lies nearest
// to `from` (one of a and b); none when no edge is crossed.
std::optional<TXY> Crossing(const TXY& a, const TXY& b, const TXY& from, const TRing& ring)
{
    std::optional<TXY> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& [e0, e1] : ring.Edges) {
        double x = 0, y = 0;
        int32_t flag = 0;
        DoisLine(a.X, a.Y, b.X, b.Y, e0.X, e0.Y, e1.X, e1.Y, x, y, flag);
        if (flag != 1) continue;
        const double d = std::hypot(x - from.X, y - from.Y);
        if (d < bestDistance) {
            bestDistance = d;
            best = TXY{x, y};
        }
    }
    return best;
}

bool IsArea(const TObj& o) { return o.Kind == 3 || o.Kind == 5; }

// After the outline changed: a closed area stays closed (its first vertex
// copied to its end), and a rectangle is a rectangle no more.
void KeepOutlineSound(TObj& o, bool wasClosed, std::vector<TXY>& result)
{
    if (IsArea(o) && wasClosed && result.size() >= 2 && !(result.front() == result.back()))
        result.push_back(result.front());
    if (o.Shape == 3) o.Shape = 0;
}

bool WasClosed(const TObj& o) { return o.Points.size() >= 2 && o.Points.front() == o.Points.back(); }

bool NamesShown() { return Form1 && Form1->NazShow && Form1->NazShow->Checked(); }

// Takes out of NameList the names for which drop() holds; frees them.
template <class Drop>
void DropNames(Drop&& drop)
{
    TNazvList kept;
    kept.reserve(NameList.size());
    for (auto& name : NameList) {
        if (drop(*name)) {
            if (CurrentName == name.get()) CurrentName = nullptr;
            continue;
        }
        kept.push_back(std::move(name));
    }
    NameList = std::move(kept);
}

void DrawCutOutline(TCanvas& Canvas, const std::vector<TXY>& pts)
{
    if (pts.size() < 2) return;
    TNn screen(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) screen[i] = ViewToScreen(pts[i].X, pts[i].Y);
    const TPen saved = Canvas.Pen;
    Canvas.Pen.Color = clYellow;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Mode = pmCopy;
    Canvas.Polyline(screen);
    Canvas.Pen = saved;
}

bool Refuse(const TDn& Poly)
{
    if (PolygonUsable(Poly)) return false;
    Ui().ShowMessage(kDegeneratePolygonMessage);
    return true;
}

int ProgressCount(size_t n) { return static_cast<int>(std::min<size_t>(n, 0x7fffffff)); }

} // namespace

bool PolygonUsable(const TDn& Poly)
{
    TDn distinct;
    for (const TXY& p : Poly) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
        if (std::find(distinct.begin(), distinct.end(), p) == distinct.end()) distinct.push_back(p);
    }
    if (distinct.size() < 3) return false;
    double minX = distinct[0].X, maxX = minX, minY = distinct[0].Y, maxY = minY;
    for (const TXY& p : distinct) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    const double w = maxX - minX, h = maxY - minY;
    if (!(w > 0) || !(h > 0)) return false;
    // Twice the signed area (shoelace formula, about the south-west corner).
    long double a2 = 0;
    const TRing ring = MakeRing(Poly);
    for (size_t k = 1; k < ring.Points.size(); ++k) {
        const long double x1 = ring.Points[k - 1].X - minX, y1 = ring.Points[k - 1].Y - minY;
        const long double x2 = ring.Points[k].X - minX, y2 = ring.Points[k].Y - minY;
        a2 += x1 * y2 - x2 * y1;
    }
    return std::fabs(static_cast<double>(a2)) > 1e-9 * w * h;
}

bool CutMapToPolygon(TCanvas& Canvas, int /*Mode*/, const TDn& Poly, uint8_t Units)
{
    return CutMapToPolygon(Canvas, Poly, Units);
}

bool CutMapToPolygon(TCanvas& Canvas, const TDn& Poly, uint8_t Units)
{
    if (Refuse(Poly)) return false;
    const TRing ring = MakeRing(Poly);
    const TPlane plane{CoordKind == 2 && Units == 1};
    TProgress progress(ProgressCount(ObjectList.size()), false);
    bool charsTouched = false;

    for (size_t i = 0; i < ObjectList.size(); ++i) {
        progress.Step(ProgressCount(i + 1));
        TObj& o = *ObjectList[i];
        if (o.IsEmptied() || o.Points.empty()) continue;
        CurrentObject = &o;

        const size_t n = o.Points.size();
        std::vector<TXY> tp(n);
        std::vector<bool> in(n);
        for (size_t k = 0; k < n; ++k) {
            tp[k] = plane.ToPlane(o.Points[k]);
            in[k] = Inside(tp[k], ring);
        }
        std::vector<TXY> result;
        result.reserve(n + 2);
        if (in[0]) result.push_back(o.Points[0]);
        for (size_t k = 1; k < n; ++k) {
            if (in[k - 1] && in[k]) {
                result.push_back(o.Points[k]);
                continue;
            }
            if (!in[k - 1] && !in[k]) continue;
            const bool leaving = in[k - 1];
            if (!(tp[k - 1] == tp[k])) {
                const TXY& insideEnd = leaving ? tp[k - 1] : tp[k];
                if (const auto c = Crossing(tp[k - 1], tp[k], insideEnd, ring)) result.push_back(plane.FromPlane(*c));
            }
            // An entering segment keeps its inside vertex even where no
            // crossing could be computed.
            if (!leaving) result.push_back(o.Points[k]);
        }
        if (result.empty()) {
            // Nothing inside: emptied; its vertices stay in memory, as an
            // emptied object's do.
            o.MakeEmpty();
        } else {
            if (result != o.Points) KeepOutlineSound(o, WasClosed(o), result);
            o.SetPoints(std::move(result));
            DrawCutOutline(Canvas, o.Points);
        }

        for (const TChars& c : o.Chars) {
            if (!Inside(plane.ToPlane(c.Anchor1), ring)) {
                o.Chars.clear();
                o.CharsCount = 0;
                charsTouched = true;
                break;
            }
        }

        const bool line = o.Kind == 2 || o.Kind == 4;
        if ((line || IsArea(o)) && o.PointCount <= 1) o.MakeEmpty();
        if (o.PointCount > 0 && Form1) Form1->SelectionList.push_back(&o);
    }
    if (charsTouched) CurrentChars = nullptr;

    if (NamesShown())
        DropNames([&](const TNazv& name) { return name.Points.empty() || !Inside(plane.ToPlane(name.Points[0]), ring); });
    return true;
}

bool EraseMapInPolygon(TCanvas& /*Canvas*/, const TDn& Poly, uint8_t Units)
{
    if (Refuse(Poly)) return false;
    const TRing ring = MakeRing(Poly);
    const TPlane plane{CoordKind == 2 && Units == 1};
    TProgress progress(ProgressCount(ObjectList.size()), false);

    // The vertices: each inside run is replaced by the crossings at its ends.
    for (size_t i = 0; i < ObjectList.size(); ++i) {
        progress.Step(ProgressCount(i + 1));
        TObj& o = *ObjectList[i];
        if (o.IsEmptied()) continue;
        CurrentObject = &o;

        const size_t n = o.Points.size();
        std::vector<TXY> tp(n);
        std::vector<bool> in(n);
        for (size_t k = 0; k < n; ++k) {
            tp[k] = plane.ToPlane(o.Points[k]);
            in[k] = Inside(tp[k], ring);
        }
        std::vector<TXY> result;
        result.reserve(n + 2);
        for (size_t k = 0; k < n; ++k) {
            if (!in[k]) {
                result.push_back(o.Points[k]);
                continue;
            }
            if (k > 0 && !in[k - 1]) // entering: the crossing nearest the outside vertex before
                if (const auto c = Crossing(tp[k - 1], tp[k], tp[k - 1], ring)) result.push_back(plane.FromPlane(*c));
            if (k + 1 < n && !in[k + 1]) // leaving: the crossing nearest the outside vertex after
                if (const auto c = Crossing(tp[k], tp[k + 1], tp[k + 1], ring)) result.push_back(plane.FromPlane(*c));
        }
        if (result.empty()) {
            o.MakeEmpty();
            continue;
        }
        if (result != o.Points) KeepOutlineSound(o, WasClosed(o), result);
        o.SetPoints(std::move(result));
    }

    // The objects left with points stay, in order, and are the selection.
    std::vector<TObj*> selection;
    TObjList kept;
    kept.reserve(ObjectList.size());
    std::vector<const TObj*> freed;
    for (auto& obj : ObjectList) {
        if (obj->PointCount > 0) {
            selection.push_back(obj.get());
            kept.push_back(std::move(obj));
        } else {
            freed.push_back(obj.get());
        }
    }
    // No compound holder of a remaining object keeps a freed one.
    if (!freed.empty())
        for (const auto& obj : kept)
            if (obj->CompObj)
                std::erase_if(obj->CompObj->List, [&](const TObj* p) {
                    return std::find(freed.begin(), freed.end(), p) != freed.end();
                });
    const bool dropped = !freed.empty();
    ObjectList = std::move(kept); // frees the objects left without points
    if (Form1) Form1->SelectionList = selection;

    // Characteristics anchored inside.
    bool charsTouched = dropped;
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        const size_t before = o.Chars.size();
        std::erase_if(o.Chars, [&](const TChars& c) { return Inside(plane.ToPlane(c.Anchor1), ring); });
        if (o.Chars.size() != before) charsTouched = true;
        o.CharsCount = static_cast<uint8_t>(std::min<size_t>(o.Chars.size(), 255));
    }
    CurrentObject = ObjectList.empty() ? nullptr : ObjectList.back().get();
    if (charsTouched) CurrentChars = nullptr;

    if (NamesShown())
        DropNames([&](const TNazv& name) { return !name.Points.empty() && Inside(plane.ToPlane(name.Points[0]), ring); });
    return true;
}
