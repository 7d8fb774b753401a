/*
 * Fills map areas with a grid of point signs or a picture brush, and draws signs that run between
 * two lines, all in screen pixels. The two scale families share the same drawing code and differ
 * in the tables that turn an object's code into a grid or a style. For a two-line sign, stations
 * are placed along the top line, the foot line is divided to match, and a stroke joins each pair.
 * The steps between neighbouring points carry length, cosine and sine together, so short ones come
 * from a table. The file also empties point signs lying inside areas of the same code, using the
 * shared ScreenPoints as its working polygon.
 */
#include "model/FillUnit.h"
#include "platform/Hourglass.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/TObjUn.h"
#include "model/ViewRule.h"
#include "model/ZnakDispUnit.h"
#include "model/ZnakDispUnit5.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A direction with this marker must not reach a cosine or sine; the callers skip such a step
// instead.
inline bool NoAngle(double a) { return a == GEOCALC_NO_ANGLE; }

// RoundEven of a double, without the extended arithmetic for the values a
// screen point takes: the conversion truncates, and what it leaves, v - t,
// is exact; ties go to the even neighbour.
inline int32_t R(double v)
{
    // Written as a negated comparison so that NaN also leaves here. For NaN or a value outside the
    // range the casts below would be undefined.
    if (!(std::fabs(v) < 2147483647.0)) return RoundEven(v);
    const int64_t t = static_cast<int64_t>(v);
    const double f = v - static_cast<double>(t);
    // For 2.7, t is 2 and f is 0.7, giving 3. At exact halves neither comparison adds anything and
    // the lines below decide: 2.5 stays 2 because 2 is even, 3.5 becomes 4, and -3.5 becomes -4.
    int64_t r = t + (f > 0.5) - (f < -0.5);
    if (f == 0.5) r = t + (t & 1);
    else if (f == -0.5) r = t - (t & 1);
    return static_cast<int32_t>(r);
}

inline void Circle(TCanvas& Canvas, int32_t x, int32_t y, int32_t r) { Canvas.Ellipse(x - r, y - r, x + r, y + r); }

// Length and direction of the screen segment a → b (pixel x in the X role).
inline void Direction(const TPoint& a, const TPoint& b, double& d, double& angle)
{
    Dirug(a.x, b.x, a.y, b.y, d, angle);
}

// A screen step: its length and direction as Direction gives them, and the
// cosine and sine of the direction (0 when it has none).
struct TStep {
    double D = 0, A = GEOCALC_NO_ANGLE, C = 0, S = 0;
};

// The steps of up to kStepReach pixels each way, worked out once: a sign
// takes hundreds of short steps, and each would otherwise cost a square
// root, an arc tangent, a sine and a cosine. Direction depends only on the
// difference of the points (it is exact in a double).
constexpr int kStepReach = 40;
// One row or column holds -40 to 40, zero included, which makes 81 entries.
constexpr int kStepSide = 2 * kStepReach + 1;

TStep MakeStep(const TPoint& a, const TPoint& b)
{
    TStep st;
    Direction(a, b, st.D, st.A);
    // A step without direction keeps the zero cosine and sine from its initialisers, so code that
    // multiplies by them gets no displacement.
    if (!NoAngle(st.A)) {
        st.C = std::cos(st.A);
        st.S = std::sin(st.A);
    }
    return st;
}

const TStep* StepTable()
{
    // Built on the first call and never changed afterwards, so pointers into it stay valid for the
    // life of the program. The index is row dy + 40 times 81 plus column dx + 40: a step of (3, 4)
    // is entry 44 * 81 + 43 = 3607.
    static const std::vector<TStep> table = [] {
        std::vector<TStep> t(size_t(kStepSide) * kStepSide);
        for (int dy = -kStepReach; dy <= kStepReach; ++dy)
            for (int dx = -kStepReach; dx <= kStepReach; ++dx)
                t[size_t(dy + kStepReach) * kStepSide + size_t(dx + kStepReach)] = MakeStep({0, 0}, {dx, dy});
        return t;
    }();
    return table.data();
}

inline TStep StepOf(const TPoint& a, const TPoint& b)
{
    // The differences are taken in 64 bits, since two 32-bit coordinates near opposite ends of the
    // range would overflow an int.
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    if (dx >= -kStepReach && dx <= kStepReach && dy >= -kStepReach && dy <= kStepReach) {
        static const TStep* const table = StepTable();
        return table[size_t(dy + kStepReach) * kStepSide + size_t(dx + kStepReach)];
    }
    return MakeStep(a, b);
}

// The steps of a polyline, segment i from point i to point i + 1.
void StepsOf(const TNn& P, std::vector<TStep>& out)
{
    // The empty case is tested first because size() - 1 is unsigned and would wrap to a huge
    // count.
    out.resize(P.empty() ? 0 : P.size() - 1);
    for (size_t i = 1; i < P.size(); ++i) out[i - 1] = StepOf(P[i - 1], P[i]);
}

// Declared ahead because DrawTwoLineSign needs it before its definition further down. Steps must
// be the result of StepsOf for the same P.
void Stations(const TNn& P, const std::vector<TStep>& Steps, double S, const TNn* Foot, TNn& out);

// The stroke of DrawSlopeStroke along a step's direction.
inline void SlopeStroke(TCanvas& Canvas, double X, double Y, double Len, const TStep& st)
{
    Canvas.MoveTo(R(X + Len * st.C), R(Y + Len * st.S));
    Canvas.LineTo(R(X), R(Y));
}

// ---------------------------------------------------------------------------
// Grid fills

// Grid rows and columns are visited only this far outside the canvas: a
// point sign reaches a few pixels from its point, and an area many screens
// large would otherwise test millions of grid points nobody sees.
constexpr int64_t kGridMargin = 64;

using TSignRoutine = void (*)(TCanvas&, int32_t, int32_t, int32_t, bool&);

// Walks a grid laid from the top left corner of the polygon's bounding box and puts a sign or dot
// on each point that is inside and not too near an edge. The grid hangs on the polygon and not on
// the canvas, so clipping skips points without shifting the others.
void FillAreaWithSigns(TCanvas& Canvas, int32_t Code, const TNn& Poly, const TFillGrid& g, TSignRoutine Sign)
{
    // The steps must be positive: they are divisors below, and the two division helpers round
    // correctly only for a positive divisor.
    if (Poly.empty() || g.Sx <= 0 || g.Sy <= 0) return;
    int64_t minX = Poly[0].x, maxX = minX, minY = Poly[0].y, maxY = minY;
    for (const TPoint& p : Poly) {
        minX = std::min<int64_t>(minX, p.x);
        maxX = std::max<int64_t>(maxX, p.x);
        minY = std::min<int64_t>(minY, p.y);
        maxY = std::max<int64_t>(maxY, p.y);
    }
    const int64_t nx = RoundEven64(static_cast<long double>(maxX - minX) / g.Sx);
    const int64_t ny = RoundEven64(static_cast<long double>(maxY - minY) / g.Sy);

    const TRect clip = Canvas.ClipRect();
    const int64_t lox = clip.Left - kGridMargin, hix = clip.Right + kGridMargin;
    const int64_t loy = clip.Top - kGridMargin, hiy = clip.Bottom + kGridMargin;
    // Integer division truncates towards zero, which is the wrong way for one sign of the
    // numerator in each helper. With a step of 5, -7 gives -1 from ceilDiv and -2 from floorDiv.
    auto ceilDiv = [](int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); };
    auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };

    const size_t edges = Poly.size() - 1;
    int64_t inside = 0;
    // Starting at 0 or above also keeps k % 2 equal to 1 on odd rows; a negative odd k would give
    // -1 and lose the stagger.
    const int64_t kFirst = std::max<int64_t>(0, ceilDiv(loy - minY, g.Sy));
    const int64_t kLast = std::min<int64_t>(ny, floorDiv(hiy - minY, g.Sy));
    for (int64_t k = kFirst; k <= kLast; ++k) {
        const int64_t y = minY + k * g.Sy;
        // Odd rows move half a step to the right. With Sx 14 and a box 70 wide, nx is 5: even rows
        // try offsets 14, 28 up to 84, odd rows 21, 35 up to 91, and Bounded rejects those beyond
        // the outline.
        const int64_t x0 = minX + ((k % 2 == 1 && !g.NoStagger) ? g.Sx / 2 : 0);
        // the points of a row: x0 + c·sx for c = 1 .. nx + 1
        const int64_t cFirst = std::max<int64_t>(1, ceilDiv(lox - x0, g.Sx));
        const int64_t cLast = std::min<int64_t>(nx + 1, floorDiv(hix - x0, g.Sx));
        for (int64_t c = cFirst; c <= cLast; ++c) {
            const int32_t x = static_cast<int32_t>(x0 + c * g.Sx);
            const int32_t yy = static_cast<int32_t>(y);
            if (!Bounded(x, yy, Poly)) continue;
            // Counted before the edge test, so an area whose grid points all lie close to its
            // outline counts as filled and does not get the single sign drawn at the end.
            ++inside;
            bool nearEdge = false;
            // Pairs consecutive vertices only, so the closing side is tested only when the list
            // repeats its first vertex.
            for (size_t j = 0; j < edges && !nearEdge; ++j) {
                int32_t flag = 0;
                Croiser(Poly[j].x, Poly[j].y, Poly[j + 1].x, Poly[j + 1].y, x, yy, 3.0, flag);
                nearEdge = flag == 1;
            }
            if (nearEdge) continue;
            if (g.Dot) {
                Circle(Canvas, x, yy, 1);
            } else {
                bool found = false;
                Sign(Canvas, x, yy, Code, found);
            }
        }
    }
    // No visited grid point was inside, as with an area smaller than the grid: one sign goes at
    // the mean of the vertices. This calls Sign even for a dotted grid.
    if (inside == 0) {
        int32_t cx = 0, cy = 0;
        PointsCentroid(Poly, cx, cy);
        bool found = false;
        Sign(Canvas, cx, cy, Code, found);
    }
}

// ---------------------------------------------------------------------------
// Fill bitmaps

// The fill pictures, read once and read again when the file changes.
std::shared_ptr<const QImage> FillPattern(const std::string& path)
{
    struct TEntry {
        QDateTime Time;
        qint64 Size = -1;
        std::shared_ptr<const QImage> Image;
    };
    // Keyed by path. An entry is used only while both time and size match the file, and the shared
    // pointer keeps a replaced picture alive for whoever still holds it.
    static std::map<std::string, TEntry> cache;
    const QFileInfo info(QString::fromStdString(path));
    if (!info.isFile()) return {};
    auto it = cache.find(path);
    if (it != cache.end() && it->second.Time == info.lastModified() && it->second.Size == info.size())
        return it->second.Image;
    TEntry entry;
    entry.Time = info.lastModified();
    entry.Size = info.size();
    try {
        TBitmap bitmap;
        bitmap.LoadFromFile(path);
        if (!bitmap.Empty())
            entry.Image = std::make_shared<const QImage>(bitmap.Image().convertToFormat(QImage::Format_RGB32));
    } catch (const std::exception&) {
        // an unreadable picture fills nothing, like a missing one
    }
    // Stored even when the image is null, so an unreadable file is not loaded again on every
    // redraw but only after it changes.
    cache[path] = entry;
    return entry.Image;
}

// ---------------------------------------------------------------------------
// Two-line signs

enum class TStart { None, DotTrail, SmallDotTrail, Line };
// How the pairs of stations are joined; TStart above concerns only the opening mark between the
// first points of the two lines.
enum class TStroke { Slope, DotTrail, SmallDotTrail, Ticked };

// Step is the distance in pixels between stations on the top line. The defaults give the plain
// slope sign, and the code tables override only what differs.
struct TTwoLineStyle {
    double Step = 4;
    bool DrawTop = true;
    TStart Start = TStart::None;
    TStroke Stroke = TStroke::Slope;
};

double PolylineLength(const std::vector<TStep>& Steps)
{
    double sum = 0;
    for (const TStep& st : Steps)
        if (!NoAngle(st.A)) sum += st.D;
    return sum;
}

// Foot is the caller's list and is changed: its first point may be moved to face the start of the
// top. The top is drawn even when the foot is empty.
void DrawTwoLineSign(TCanvas& Canvas, const TNn& Top, TNn& Foot, const TTwoLineStyle& st)
{
    Canvas.Brush.Style = bsSolid;
    if (Top.empty()) return;
    if (st.DrawTop) Canvas.Polyline(Top);
    if (Foot.empty()) return;

    // the start of the sign, from the first point of the top to that of the foot
    double d0, a0;
    // Uses the foot's first point as given, before it is moved below.
    Direction(Top[0], Foot[0], d0, a0);
    switch (st.Start) {
    case TStart::DotTrail:
        if (!NoAngle(a0)) DrawDotTrail(Canvas, Top[0].x, Top[0].y, d0, a0);
        break;
    case TStart::SmallDotTrail:
        if (!NoAngle(a0)) DrawSmallDotTrail(Canvas, Top[0].x, Top[0].y, d0, a0);
        break;
    case TStart::Line:
        Canvas.MoveTo(Top[0].x, Top[0].y);
        Canvas.LineTo(Foot[0].x, Foot[0].y);
        break;
    case TStart::None:
        break;
    }

    double S = st.Step;
    // the sign's working lists, kept from one sign to the next
    thread_local std::vector<TStep> topSteps, footSteps;
    // Being shared by all calls on a thread, these lists must not be held across a nested
    // DrawTwoLineSign; Stations and StepsOf clear or resize them before filling.
    thread_local TNn T, B;
    StepsOf(Top, topSteps);
    Stations(Top, topSteps, S, &Foot, T);

    // the foot starts where the perpendicular from the top's first point
    // crosses its first segment
    if (Top.size() >= 2 && Foot.size() >= 2) {
        const double a = topSteps[0].A;
        if (!NoAngle(a)) {
            // The perpendicular is made a finite segment 300 pixels long, on the side a quarter
            // turn from the top's direction. Without a crossing the foot keeps its first point.
            const TPoint f{R(Top[0].x + 300 * std::cos(a + kPi / 2)), R(Top[0].y + 300 * std::sin(a + kPi / 2))};
            int32_t x = 0, y = 0, flag = 0;
            Line2Croiser(Top[0].x, Top[0].y, f.x, f.y, Foot[0].x, Foot[0].y, Foot[1].x, Foot[1].y, x, y, flag);
            if (flag == 1) Foot[0] = TPoint{x, y};
        }
    }

    // Must follow the move of Foot[0], since the first step and the total length depend on it.
    StepsOf(Foot, footSteps);
    // Spreads as many stations over the foot as the top received, whatever their lengths. A
    // straight top of 100 pixels with step 4 has 25 stations, so a foot of 150 pixels gets S = 6
    // and the strokes fan out evenly.
    if (!T.empty()) S = PolylineLength(footSteps) / static_cast<double>(T.size());
    Stations(Foot, footSteps, S, nullptr, B);
    // The foot's last point gives a partner to the last top station when the foot comes out one
    // short, and is the only partner when the foot has no length. A surplus one is dropped by the
    // minimum below.
    B.push_back(Foot.back());

    int count = 0;
    const size_t n = std::min(T.size(), B.size());
    for (size_t k = 0; k < n; ++k) {
        // Counted before the direction test, so a skipped pair does not upset the alternation of
        // short and long strokes.
        ++count;
        const TStep step = StepOf(T[k], B[k]);
        const double d = step.D, a = step.A;
        if (NoAngle(a)) continue;
        switch (st.Stroke) {
        case TStroke::DotTrail: DrawDotTrail(Canvas, T[k].x, T[k].y, d, a); break;
        case TStroke::SmallDotTrail: DrawSmallDotTrail(Canvas, T[k].x, T[k].y, d, a); break;
        // The ticks take the foot's spacing S, not the style's step, so their length follows how
        // far the strokes stand apart there.
        case TStroke::Ticked: DrawTickedStroke(Canvas, T[k].x, T[k].y, d, a, S); break;
        // The first, third and further odd strokes reach halfway to the foot, the even ones all
        // the way.
        case TStroke::Slope: SlopeStroke(Canvas, T[k].x, T[k].y, count % 2 == 1 ? d / 2 : d, step); break;
        }
    }
    // a sign of a view zoomed in absurdly far keeps no memory after it
    constexpr size_t kKept = size_t(1) << 16;
    if (T.capacity() > kKept) T = TNn();
    if (B.capacity() > kKept) B = TNn();
}

// A circle at (X, Y) of radius first, then `advances` circles stepping by
// Len / 6 along Angle from 0, the first of radius first, the rest of radius
// rest; each position is rounded after its advance.
void Trail(TCanvas& Canvas, double X, double Y, double Len, double Angle, int32_t first, int advances, int32_t rest)
{
    const double m = Len / 6;
    const double dx = m * std::cos(Angle), dy = m * std::sin(Angle);
    Circle(Canvas, R(X), R(Y), first);
    double px = R(X - dx), py = R(Y - dy);
    for (int j = 0; j < advances; ++j) {
        px = R(px + dx);
        py = R(py + dy);
        Circle(Canvas, static_cast<int32_t>(px), static_cast<int32_t>(py), j == 0 ? first : rest);
    }
}

} // namespace

// ---------------------------------------------------------------------------

TFillGrid FillGrid10(int32_t Code)
{
    switch (Code) {
    case 121: case 122: case 1292: case 2291: case 2294: case 2320: case 2330: case 2820:
        return {5, 5, true, false};
    case 2683: case 2710: case 2711: case 2713: case 2720:
        return {20, 16, false, false};
    case 2730: case 2731: case 2740:
        return {16, 24, false, false};
    case 2781:
        return {22, 16, false, false};
    case 2610: case 2611: case 2612: case 2613: case 2614:
        return {14, 16, false, true};
    default:
        return {14, 16, false, false};
    }
}

// Kept apart from FillGrid10 because the same code may need another grid here: 2291 is dotted
// there and takes the default in this family.
TFillGrid FillGrid5(int32_t Code)
{
    switch (Code) {
    case 230: case 2440: case 2441: case 3530: case 3531: case 3542: case 3582: case 3630: case 3640:
    case 4550: case 4551: case 4552: case 4556: case 4580:
        return {5, 5, true, false};
    case 4100:
        return {5, 5, true, true};
    case 4640:
        return {22, 16, false, false};
    case 4660: case 4661: case 4670: case 4680:
        return {20, 16, false, false};
    case 4690: case 4691: case 4700: case 4710:
        return {16, 24, false, false};
    case 4090: case 4120: case 4130:
        return {14, 16, false, true};
    default:
        return {14, 16, false, false};
    }
}

void FillAreaWithSigns10(TCanvas& Canvas, int32_t Code, const TNn& Poly)
{
    FillAreaWithSigns(Canvas, Code, Poly, FillGrid10(Code), &ScreenPointSign10);
}

void FillAreaWithSigns5(TCanvas& Canvas, int32_t Code, const TNn& Poly)
{
    FillAreaWithSigns(Canvas, Code, Poly, FillGrid5(Code), &ScreenPointSign5);
}

// An empty name means the code has no picture fill, and FillAreaWithBitmap then leaves the canvas
// untouched.
std::string FillBitmapName(int32_t Code)
{
    switch (Code) {
    case 121: case 122: case 2320: case 2820: return "Pesok.bmp";
    case 1292: return "BeregOsyh.bmp";
    case 1651: return "Otmel.bmp";
    case 2291: case 2330: return "Firn.bmp";
    case 2294: return "Morena.bmp";
    case 2830: return "PesokBgr.bmp";
    case 2840: return "PesokGrd.bmp";
    case 2850: return "PesokYach.bmp";
    default: return {};
    }
}

// Draws only the first N points of Poly. A missing name, file or readable picture ends the routine
// before the brush is changed.
void FillAreaWithBitmap(TCanvas& Canvas, int32_t Code, const TNn& Poly, int32_t N)
{
    const std::string name = FillBitmapName(Code);
    if (name.empty()) return;
    const std::string path = FindFileCaseInsensitive(PathJoin(PathJoin(ProgramFolder, "MyStyles"), name));
    if (path.empty()) return;
    const std::shared_ptr<const QImage> pattern = FillPattern(path);
    if (!pattern) return;
    Canvas.Brush.Bitmap = pattern;
    const bool closed = N >= 1 && static_cast<size_t>(N) <= Poly.size() && Poly[N - 1].x == Poly[0].x;
    if (closed) {
        TNn ring(static_cast<size_t>(N));
        ring[0] = Poly[0];
        // A break marker is replaced by the point before it, so the polygon gets a zero-length
        // side there instead of a jump to the marker. Several in a row all collapse onto the last
        // real point.
        for (int32_t i = 1; i < N; ++i) ring[i] = IsBreak(Poly[i]) ? ring[i - 1] : Poly[i];
        // a pattern brush fills whatever the brush style says
        const TBrushStyle style = Canvas.Brush.Style;
        Canvas.Brush.Style = bsSolid;
        Canvas.Polygon(ring);
        Canvas.Brush.Style = style;
    }
    // Drops the picture so that later fills with this brush are plain again.
    Canvas.Brush.Bitmap.reset();
}

// Beyond this many stations a sign is not worth drawing: only a view zoomed
// in absurdly far (screen points near the ends of the 32-bit range) gets
// there, and it would otherwise take memory and time without end.
constexpr size_t kMaxStations = size_t(1) << 20;

TNn PlaceStations(const TNn& P, double S, const TNn* Foot)
{
    std::vector<TStep> steps;
    StepsOf(P, steps);
    TNn out;
    Stations(P, steps, S, Foot, out);
    return out;
}

namespace {

// Walks P and puts a station about every S pixels, the first S / 2 from the start. acc carries the
// distance since the last station across vertices. A straight 100 pixels with S 4 gives stations
// at 2, 6 up to 98 and carries 2 into the next segment.
void Stations(const TNn& P, const std::vector<TStep>& Steps, double S, const TNn* Foot, TNn& out)
{
    out.clear();
    // The negated test also rejects NaN. A zero step would otherwise never advance.
    if (!(S > 0) || !std::isfinite(S)) return;
    double acc = 0;
    for (size_t i = 1; i < P.size(); ++i) {
        const TStep& step = Steps[i - 1];
        const double d = step.D, a = step.A;
        if (NoAngle(a)) continue;
        acc += d;
        // Where the two lines meet, within one pixel on both axes at this vertex, strokes would
        // have no length, so the segment gets no stations. Its length still counts in acc. The
        // test pairs vertices by index and therefore needs a foot with at least as many points as
        // P.
        if (Foot && Foot->size() >= P.size() && std::abs(int64_t(P[i].x) - (*Foot)[i].x) < 2
            && std::abs(int64_t(P[i].y) - (*Foot)[i].y) < 2)
            continue;
        // Segments too short to reach the next station only add their length.
        if (acc > 0 && acc < S) continue;
        double s = S;
        // acc - d is the distance carried in. The station falls at s / 2 past the vertex, hence
        // the doubling: with S 4 and 3 carried in, s goes 1, then 2, and the station stands 1 past
        // the vertex, 4 from the last. With 1 carried in, s goes 3, 6 and is capped at 4, so the
        // station comes slightly early, at 2.
        if (acc > S) s = S - (acc - d);
        if (s < S) s = 2 * s;
        if (s > S) s = S;
        const double c = step.C, sn = step.S;
        // Starts one advance before the vertex because the loop advances first. The position stays
        // unrounded, so pixel rounding does not build up along the segment.
        double qx = P[i - 1].x - s * c, qy = P[i - 1].y - s * sn;
        double vx = s * c, vy = s * sn;
        double r = 0;
        for (;;) {
            qx += vx;
            qy += vy;
            const TPoint st{R(qx + vx / 2), R(qy + vy / 2)};
            out.push_back(st);
            if (out.size() >= kMaxStations) return;
            // What is left of the segment after this station. After the first station the advance
            // becomes the full step S.
            r = d - StepOf(P[i - 1], st).D;
            if (r > S) {
                vx = S * c;
                vy = S * sn;
            } else {
                break;
            }
        }
        acc = r;
    }
}

} // namespace

// Code 1651 is drawn with dots alone, without its top line; 2297 and 2310 get ticked strokes and a
// start line. Other codes keep the slope strokes at step 4 with no start mark.
void DrawTwoLineSign10(TCanvas& Canvas, int32_t Code, const TNn& Top, TNn& Foot)
{
    TTwoLineStyle st;
    st.Step = (Code == 1651 || Code == 2297 || Code == 2310) ? 8 : 4;
    st.DrawTop = Code != 1651;
    if (Code == 1651) {
        st.Start = TStart::DotTrail;
        st.Stroke = TStroke::DotTrail;
    } else if (Code == 2297 || Code == 2310) {
        st.Start = TStart::Line;
        st.Stroke = TStroke::Ticked;
    }
    DrawTwoLineSign(Canvas, Top, Foot, st);
}

void DrawTwoLineSign5(TCanvas& Canvas, int32_t Code, const TNn& Top, TNn& Foot)
{
    // These four codes share the small dots, but 2441 keeps step 4 while the other three use 8.
    // Unlike the other family, codes with no special style here begin with a line from top to
    // foot.
    const bool small = Code == 2441 || Code == 3530 || Code == 3531 || Code == 3542;
    TTwoLineStyle st;
    st.Step = (Code == 3530 || Code == 3531 || Code == 3542) ? 8 : 4;
    st.DrawTop = Code != 2440;
    st.Start = Code == 2440 ? TStart::DotTrail : small ? TStart::SmallDotTrail : TStart::Line;
    if (Code == 2297 || Code == 2310) st.Stroke = TStroke::Ticked;
    else if (Code == 2440) st.Stroke = TStroke::DotTrail;
    else if (small) st.Stroke = TStroke::SmallDotTrail;
    DrawTwoLineSign(Canvas, Top, Foot, st);
}

void DrawSlopeStroke(TCanvas& Canvas, double X, double Y, double Len, double Angle)
{
    // Drawn from the far end back to (X, Y), as SlopeStroke does for a step whose cosine and sine
    // are known.
    Canvas.MoveTo(R(X + Len * std::cos(Angle)), R(Y + Len * std::sin(Angle)));
    Canvas.LineTo(R(X), R(Y));
}

void DrawDotTrail(TCanvas& Canvas, double X, double Y, double Len, double Angle)
{
    Trail(Canvas, X, Y, Len, Angle, 2, 6, 1);
}

void DrawSmallDotTrail(TCanvas& Canvas, double X, double Y, double Len, double Angle)
{
    Trail(Canvas, X, Y, Len, Angle, 1, 5, 1);
}

// Draws the stroke and six ticks at its start and each sixth of its length, none at the far end,
// all turned a quarter turn from Angle.
void DrawTickedStroke(TCanvas& Canvas, double X, double Y, double Len, double Angle, double Tick)
{
    const double c = std::cos(Angle), s = std::sin(Angle);
    Canvas.MoveTo(R(X), R(Y));
    Canvas.LineTo(R(X + Len * c), R(Y + Len * s));
    const double m = Len / 6;
    const double tc = std::cos(Angle + kPi / 2), ts = std::sin(Angle + kPi / 2);
    // Makes the ticks shrink along the stroke: with Tick 6 they are 6, 6, 4, 3, 2.4 and 2 pixels
    // long before rounding.
    static constexpr int kDivisor[6] = {2, 2, 3, 4, 5, 6};
    double px = R(X - m * c), py = R(Y - m * s);
    for (int j = 0; j < 6; ++j) {
        px = R(px + m * c);
        py = R(py + m * s);
        const double len = 2 * Tick / kDivisor[j];
        Canvas.MoveTo(static_cast<int32_t>(px), static_cast<int32_t>(py));
        Canvas.LineTo(R(px + len * tc), R(py + len * ts));
    }
}

// Poly is in screen pixels, so it must have been converted under the view now in force. Matching
// objects are emptied in place and not taken out of ObjectList, which keeps the indices of the
// caller's loop valid.
void RemovePointFillsInArea(const TNn& Poly, int32_t Code)
{
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        if (o.Kind != 1 || o.Code != Code || o.IsEmptied() || o.Points.empty()) continue;
        const TPoint p = MapToScreen(o.Points[0]);
        if (Bounded(p.x, p.y, Poly)) o.MakeEmpty();
    }
}

void RemovePointFills()
{
    THourglass hourglass;
    // Clears the shared scratch array on every way out, including an exception.
    struct TClear {
        ~TClear() { ScreenPoints.clear(); }
    } clear;
    for (size_t i = 0; i < ObjectList.size(); ++i) {
        TObj& o = *ObjectList[i];
        if ((o.Kind == 3 || o.Kind == 5) && !o.IsEmptied()) {
            ScreenPoints.resize(o.Points.size());
            for (size_t k = 0; k < o.Points.size(); ++k) ScreenPoints[k] = MapToScreen(o.Points[k]);
            // ScreenPoints is passed by reference, so the called routine must not write to it; it
            // converts each tested point into a local instead.
            RemovePointFillsInArea(ScreenPoints, o.Code);
        }
        if (Form1 && Form1->StatusBar1) {
            Form1->StatusBar1->SetPanelText(3, IntToStr(static_cast<int64_t>(i)));
            Form1->StatusBar1->RepaintNow();
        }
    }
}

// The mean of the vertices, not of the surface, so it can fall outside a concave outline. An empty
// list leaves X and Y as the caller set them.
void PointsCentroid(const TNn& Points, int32_t& X, int32_t& Y)
{
    const size_t n = Points.size();
    if (n == 0) return;
    if (n <= 2) {
        X = Points[0].x;
        Y = Points[0].y;
        return;
    }
    double mx = Points[0].x, my = Points[0].y;
    // The last point is left out as the repeat of the first. For the closed square (0,0), (10,0),
    // (10,10), (0,10), (0,0) the running mean of x goes 0, 5, 6.67, 5 and the result is (5, 5);
    // counting the repeat would pull it towards the first corner.
    for (size_t k = 1; k + 1 < n; ++k) {
        mx += (Points[k].x - mx) / static_cast<double>(k + 1);
        my += (Points[k].y - my) / static_cast<double>(k + 1);
    }
    X = RoundEven(mx);
    Y = RoundEven(my);
}
