#include "linekit/LineRis.h"

#include "geocalc/GeoCalcCpp.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// ---------------------------------------------------------------------------
// Pixels and directions

bool Breaks(const TPoint& p) { return IsBreak(p); }

// Length and direction of the segment p -> q on the pixels, x in the first
// role; Angle is GEOCALC_NO_ANGLE for a zero-length segment.
struct TDir {
    long double D = 0;
    long double A = 0;
    bool Defined = false;
    // Unit vector along the segment and a quarter turn from it (on the
    // screen, y downward, to the right of the travel).
    long double Ux = 0, Uy = 0, Nx = 0, Ny = 0;
};

TDir DirOf(const TPoint& p, const TPoint& q)
{
    double dist = 0, angle = 0;
    Dirug(p.x, q.x, p.y, q.y, dist, angle);
    TDir d;
    d.D = dist;
    d.Defined = angle != GEOCALC_NO_ANGLE;
    if (!d.Defined)
        return d;
    d.A = angle;
    d.Ux = std::cos(d.A);
    d.Uy = std::sin(d.A);
    d.Nx = std::cos(d.A + kPi / 2);
    d.Ny = std::sin(d.A + kPi / 2);
    return d;
}

TPoint RoundPt(long double x, long double y) { return TPoint{RoundEven(x), RoundEven(y)}; }

// p + d * (cos a, sin a), rounded.
TPoint Along(const TPoint& p, long double d, long double a)
{
    return RoundPt(p.x + d * std::cos(a), p.y + d * std::sin(a));
}

void Line(TCanvas& c, const TPoint& a, const TPoint& b)
{
    c.MoveTo(a.x, a.y);
    c.LineTo(b.x, b.y);
}

void Ring(TCanvas& c, const TPoint& m, int r)
{
    c.Arc(m.x - r, m.y - r, m.x + r, m.y + r, m.x + r, m.y + r, m.x + r, m.y + r);
}

void Disc(TCanvas& c, const TPoint& m, int r) { c.Ellipse(m.x - r, m.y - r, m.x + r, m.y + r); }

// The box of a circle whose centre or radius may lie beyond the pixel range:
// false when any edge does not fit the canvas's integers.
bool CircleBox(int64_t cx, int64_t cy, int64_t r, TRect& box)
{
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    if (r < 0 || cx - r < lo || cy - r < lo || cx + r > hi || cy + r > hi)
        return false;
    box = TRect{static_cast<int32_t>(cx - r), static_cast<int32_t>(cy - r),
                static_cast<int32_t>(cx + r), static_cast<int32_t>(cy + r)};
    return true;
}

// round of the distance between two pixels.
int64_t PixelDistance(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    const long double dx = static_cast<long double>(x2 - x1);
    const long double dy = static_cast<long double>(y2 - y1);
    return RoundEven64(std::sqrt(dx * dx + dy * dy));
}

void OutlineCircle(TCanvas& c, const TRect& b)
{
    c.Arc(b.Left, b.Top, b.Right, b.Bottom, b.Right, b.Bottom, b.Right, b.Bottom);
}

// ---------------------------------------------------------------------------
// Circle through three map points

struct TMapCentre {
    long double X = 0, Y = 0;
};

std::optional<TMapCentre> CircleCentre(const TXY& p0, const TXY& p1, const TXY& p2)
{
    double d = 0, a0 = 0, a1 = 0, a2 = 0, d12 = 0;
    Dirug(p0.X, p1.X, p0.Y, p1.Y, d, a0);
    Dirug(p0.X, p2.X, p0.Y, p2.Y, d, a1);
    Dirug(p1.X, p2.X, p1.Y, p2.Y, d12, a2);
    if (a0 == GEOCALC_NO_ANGLE || a1 == GEOCALC_NO_ANGLE || a2 == GEOCALC_NO_ANGLE)
        return std::nullopt;
    const long double t = (kPi - 2 * (static_cast<long double>(a1) - a0)) / 2;
    // R may come out negative, which turns the direction round.
    const long double r = d12 / (2 * std::cos(t));
    TMapCentre c;
    c.X = p1.X + r * std::cos(a2 + t);
    c.Y = p1.Y + r * std::sin(a2 + t);
    if (!std::isfinite(c.X) || !std::isfinite(c.Y))
        return std::nullopt;
    return c;
}

// A real pixel coordinate rounded, when it fits the canvas's integers.
std::optional<int32_t> ToPixel(long double v, int64_t shift = 0)
{
    if (!std::isfinite(v) || std::fabs(v) > 4e18L)
        return std::nullopt;
    const int64_t p = RoundEven64(v) + shift;
    if (p < std::numeric_limits<int32_t>::min() || p > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(p);
}

// The pixel centre of the circle through three map points.
std::optional<TPoint> CentrePixel(const TXY& p0, const TXY& p1, const TXY& p2, double Scale,
                                  double X0, double Y0, int32_t Shift)
{
    const auto c = CircleCentre(p0, p1, p2);
    if (!c)
        return std::nullopt;
    const auto cy = ToPixel((X0 - c->X) * Scale);
    const auto cx = ToPixel((c->Y - Y0) * Scale, Shift);
    if (!cx || !cy)
        return std::nullopt;
    return TPoint{*cx, *cy};
}

// How many of a list's points a caller that says it holds N may use.
size_t Usable(size_t size, int32_t N) { return N < 0 ? 0 : std::min(size, static_cast<size_t>(N)); }

// ---------------------------------------------------------------------------
// Rectangles on map points

// Steps 3 and 4 of the rectangle construction: a quarter turn from the first
// side, then the half turn that puts the new side toward P2. The angles are
// compared on the same turn, so that a side near the 0 direction does not
// send the rectangle away from P2.
double TurnTowardP2(double A, double A12)
{
    constexpr double pi = 3.14159265358979323846;
    A = A + pi / 2;
    if (A >= 2 * pi)
        A = A - 2 * pi;
    if (A - A12 >= 1.5 * pi)
        A = A - 2 * pi;
    else if (A - A12 < -1.5 * pi)
        A = A + 2 * pi;
    if (A - A12 < 0)
        A = A + pi;
    if (A - A12 >= pi / 2)
        A = A - pi;
    return A;
}

TXY Offset(const TXY& p, double d, double a)
{
    return TXY{p.X + d * std::cos(a), p.Y + d * std::sin(a)};
}

// ---------------------------------------------------------------------------
// Classifier code lists: "401, 840, 820-829" (ranges inclusive).

constexpr int32_t kMaxLineCode = 4999;

// Calls fn(lo, hi) for each code or range of the list.
template <class Fn>
constexpr void ForEachSpan(std::string_view list, Fn fn)
{
    size_t i = 0;
    const auto number = [&] {
        int32_t v = 0;
        while (i < list.size() && list[i] >= '0' && list[i] <= '9')
            v = v * 10 + (list[i++] - '0');
        return v;
    };
    while (i < list.size()) {
        while (i < list.size() && (list[i] == ' ' || list[i] == ','))
            ++i;
        if (i >= list.size())
            break;
        const int32_t lo = number();
        int32_t hi = lo;
        if (i < list.size() && list[i] == '-') {
            ++i;
            hi = number();
        }
        fn(lo, hi);
    }
}

constexpr bool CodeInList(int32_t code, std::string_view list)
{
    bool found = false;
    ForEachSpan(list, [&](int32_t lo, int32_t hi) { found = found || (code >= lo && code <= hi); });
    return found;
}

// ---------------------------------------------------------------------------
// Marks

enum class TMark : uint8_t {
    None,
    Tick,        // line from round(M + 4n) to M
    SlantedTick, // line from round(M + 4w) to M, w at A - pi/6
    Bar3,        // line from round(M + 3n) to round(M - 3n)
    Bar25,       // the same with 2.5
    Dot,         // disc M r 2
    SmallDot,    // disc M r 1
    RingMark,    // ring M r 2
    ThreeDiscs,  // disc M r 2 and two discs r 1 beside it
    Triangle,    // poly M - 2u, M + 4n, M + 2u
    HalfRing,    // ring M r 3 with its upper right half filled
    BarOrRing,   // Bar25 at odd counts, RingMark at even
    RingOrDot,   // RingMark at odd counts, SmallDot at even
};

struct TMarkRow {
    std::string_view Codes;
    TMark Mark;
};

// Scale family 10; every code not listed has no marks along the line.
constexpr TMarkRow kMarks10[] = {
    {"401, 840, 860, 870, 880, 890, 1000, 1160, 1161, 1371, 1650, 1652, 1653, 1660, "
     "1670-1672, 1680, 1690, 1700, 2161, 2162, 2221, 2222, 2240, 2290, 2297, 2300, 2310, "
     "2361, 2370, 2371, 2800, 3150, 3320, 3330, 3420, 3430, 4010, 4720, 4730, 4750",
     TMark::Tick},
    {"770, 811, 812, 815, 820-829, 1750-1753, 2230, 2405, 2410, 2412, 2413, 2518, 2840, "
     "4013-4017",
     TMark::Dot},
    {"901-905, 920, 930, 940, 952, 1010, 1021, 1030", TMark::Bar3},
    {"2270, 2541", TMark::Bar25},
    {"1446, 1493, 1770, 1771, 1780", TMark::RingMark},
    {"1494", TMark::BarOrRing},
    {"1651, 2320", TMark::ThreeDiscs},
    {"1392", TMark::SlantedTick},
    {"1754", TMark::HalfRing},
    {"2560", TMark::RingOrDot},
    {"1372, 1731", TMark::Triangle},
};

// Scale family 5; every code not listed gets ticks.
constexpr TMarkRow kMarks5[] = {
    {"820-829, 1751-1753, 3450, 4017", TMark::Dot},
    {"2420, 3470, 3510, 4600", TMark::Triangle},
    {"2440, 2441, 3530, 3531, 3542", TMark::ThreeDiscs},
    {"2541, 3350", TMark::Bar25},
    {"2690-2692", TMark::RingMark},
};

template <size_t N>
constexpr std::array<TMark, kMaxLineCode + 1> MarkTable(const TMarkRow (&rows)[N], TMark other)
{
    std::array<TMark, kMaxLineCode + 1> table{};
    std::array<bool, kMaxLineCode + 1> listed{};
    for (const TMarkRow& row : rows)
        ForEachSpan(row.Codes, [&](int32_t lo, int32_t hi) {
            for (int32_t code = lo; code <= hi; ++code)
                if (!listed[code]) {
                    listed[code] = true;
                    table[code] = row.Mark;
                }
        });
    for (int32_t code = 0; code <= kMaxLineCode; ++code)
        if (!listed[code])
            table[code] = other;
    return table;
}

TMark MarkOf(int32_t code, bool family5)
{
    static constexpr auto marks10 = MarkTable(kMarks10, TMark::None);
    static constexpr auto marks5 = MarkTable(kMarks5, TMark::Tick);
    if (code < 0 || code > kMaxLineCode)
        return family5 ? TMark::Tick : TMark::None;
    return family5 ? marks5[code] : marks10[code];
}

void DrawMark(TCanvas& c, TMark mark, const TPoint& m, const TDir& d, int count)
{
    switch (mark) {
    case TMark::None:
        break;
    case TMark::Tick:
        Line(c, RoundPt(m.x + 4 * d.Nx, m.y + 4 * d.Ny), m);
        break;
    case TMark::SlantedTick:
        Line(c, Along(m, 4, d.A - kPi / 6), m);
        break;
    case TMark::Bar3:
        Line(c, RoundPt(m.x + 3 * d.Nx, m.y + 3 * d.Ny), RoundPt(m.x - 3 * d.Nx, m.y - 3 * d.Ny));
        break;
    case TMark::Bar25:
        Line(c, RoundPt(m.x + 2.5L * d.Nx, m.y + 2.5L * d.Ny),
             RoundPt(m.x - 2.5L * d.Nx, m.y - 2.5L * d.Ny));
        break;
    case TMark::Dot:
        Disc(c, m, 2);
        break;
    case TMark::SmallDot:
        Disc(c, m, 1);
        break;
    case TMark::RingMark:
        Ring(c, m, 2);
        break;
    case TMark::ThreeDiscs:
        Disc(c, m, 2);
        Disc(c, Along(m, 6, d.A + kPi / 3), 1);
        Disc(c, RoundPt(m.x + 12 * d.Nx, m.y + 12 * d.Ny), 1);
        break;
    case TMark::Triangle: {
        const TPoint pts[3] = {RoundPt(m.x - 2 * d.Ux, m.y - 2 * d.Uy),
                               RoundPt(m.x + 4 * d.Nx, m.y + 4 * d.Ny),
                               RoundPt(m.x + 2 * d.Ux, m.y + 2 * d.Uy)};
        c.Polygon(pts, 3);
        break;
    }
    case TMark::HalfRing:
        Ring(c, m, 3);
        c.Pie(m.x - 3, m.y - 3, m.x + 3, m.y + 3, m.x + 3, m.y + 3, m.x - 3, m.y - 3);
        break;
    case TMark::BarOrRing:
        DrawMark(c, count % 2 != 0 ? TMark::Bar25 : TMark::RingMark, m, d, count);
        break;
    case TMark::RingOrDot:
        DrawMark(c, count % 2 != 0 ? TMark::RingMark : TMark::SmallDot, m, d, count);
        break;
    }
}

// End marks of a two-point line, and whether the line gets nothing more.
struct TEndMarks {
    TMark Mark = TMark::None; // at P0 and at P1
    bool Middle = false;      // and at the middle (ticks of code 411)
    bool EndOnly = false;
};

TEndMarks EndMarksOf(int32_t code, bool family5)
{
    if (!family5) {
        if (code == 411)
            return {TMark::Tick, true, false};
        if (CodeInList(code, "1446, 1493, 1770, 1771, 1780"))
            return {TMark::RingMark, false, true};
        if (code == 1494)
            return {TMark::RingMark, false, false};
        if (CodeInList(code, "1751-1754"))
            return {TMark::Dot, false, true};
        return {};
    }
    if (CodeInList(code, "1751-1753"))
        return {TMark::RingMark, false, true};
    if (CodeInList(code, "2690-2692"))
        return {TMark::Dot, false, false};
    if (CodeInList(code, "1493, 1770, 1771, 1780"))
        return {TMark::None, false, true};
    return {};
}

// Marks every Step pixels along the drawable segments, the rest of a step
// carried from one segment to the next (ComOtkos, ComOtkos5).
void MarksAlong(TCanvas& c, int32_t Code, const TNn& Pts, int32_t Step, bool family5)
{
    if (Code == 2560)
        Step = 12;
    const TMark mark = MarkOf(Code, family5);
    const bool twoPoints = Pts.size() == 2;
    const TEndMarks ends = twoPoints ? EndMarksOf(Code, family5) : TEndMarks{};
    if (mark == TMark::None && ends.Mark == TMark::None)
        return;

    long double acc = 0; // length walked since the last mark
    int count = 0;       // marks placed in this call
    for (size_t i = 1; i < Pts.size(); ++i) {
        const TPoint& a = Pts[i - 1];
        const TPoint& b = Pts[i];
        if (Breaks(a) || Breaks(b))
            continue;
        const TDir d = DirOf(a, b);
        if (!d.Defined)
            continue;
        long double s = Step;
        acc += d.D;
        if (twoPoints) {
            if (ends.Mark != TMark::None) {
                DrawMark(c, ends.Mark, a, d, 0);
                DrawMark(c, ends.Mark, b, d, 0);
                if (ends.Middle)
                    DrawMark(c, ends.Mark, TPoint{Div(a.x + b.x, 2), Div(a.y + b.y, 2)}, d, 0);
            }
            if (ends.EndOnly)
                continue;
        }
        // A step below one pixel would never leave the segment.
        if (mark == TMark::None || Step < 1)
            continue;
        if (acc > 0 && Step > acc)
            continue;
        if (acc > 0 && Step < acc)
            s = Step - (acc - d.D);
        if (acc == 0)
            s = Step;
        if (s < Step)
            s = 2 * s;
        if (s > Step)
            s = Step;
        // The first mark at S/2, the following a whole step apart (at
        // 1.5 Step, 2.5 Step, ... when S is a whole step), so that no mark
        // falls past the segment's end.
        const long double first = s / 2;
        long double dist = first;
        for (int k = 1;; ++k) {
            const TPoint m = RoundPt(a.x + dist * d.Ux, a.y + dist * d.Uy);
            ++count;
            DrawMark(c, mark, m, d, count);
            const long double dx = m.x - a.x, dy = m.y - a.y;
            const long double r = std::sqrt(dx * dx + dy * dy);
            if (d.D - r <= Step || dist > d.D + Step) {
                acc = d.D - r;
                break;
            }
            dist = first + static_cast<long double>(k) * Step;
        }
    }
}

// Positions at 0, step, 2 step, ... from the segment's start, the last within
// step of its end; mark(Q, counter) at each, the counter from 1.
template <class MarkFn>
void PositionsAlong(const TPoint& a, const TDir& d, int step, MarkFn mark)
{
    int counter = 0;
    for (int k = 0;; ++k) {
        const long double dist = static_cast<long double>(k) * step;
        ++counter;
        mark(a.x + dist * d.Ux, a.y + dist * d.Uy, counter);
        if (!(d.D - dist > step))
            break;
    }
}

// Barbs of the screen arrow head: 6 pixels from T back along the direction,
// 30 degrees either side.
void ArrowHead(TCanvas& c, const TPoint& t, long double A)
{
    Line(c, t, RoundPt(t.x - 6 * std::cos(A + kPi / 6), t.y - 6 * std::sin(A + kPi / 6)));
    Line(c, t, RoundPt(t.x - 6 * std::cos(A - kPi / 6), t.y - 6 * std::sin(A - kPi / 6)));
}

// A bar 8 pixels long across p, square to the direction.
void BarAcross(TCanvas& c, const TPoint& p, const TDir& d)
{
    Line(c, RoundPt(p.x + 4 * d.Nx, p.y + 4 * d.Ny), RoundPt(p.x - 4 * d.Nx, p.y - 4 * d.Ny));
}

} // namespace

// ---------------------------------------------------------------------------
// Figures

void Figures(TCanvas& Canvas, uint8_t Kind, const TNn& P)
{
    const size_t n = Kind == 3 ? 4 : Kind == 4 ? 3 : 0;
    if (n == 0 || P.size() < n)
        return;
    TPoint pts[4];
    for (size_t i = 0; i < n; ++i)
        pts[i] = P[i];
    Canvas.Polygon(pts, static_cast<int>(n));
}

void RectUslCr(TDn& Pts)
{
    if (Pts.size() < 5)
        return;
    const TXY a = Pts[0], b = Pts[1];
    Pts[0] = TXY{a.X, a.Y};
    Pts[1] = TXY{b.X, a.Y};
    Pts[2] = TXY{b.X, b.Y};
    Pts[3] = TXY{a.X, b.Y};
    Pts[4] = TXY{a.X, a.Y};
}

void RectM(TDn& Pts)
{
    if (Pts.size() < 4)
        return;
    constexpr double pi = 3.14159265358979323846;
    const TXY p0 = Pts[0], p1 = Pts[1], p2 = Pts[2];
    double d01 = 0, a01 = 0, d12 = 0, a12 = 0;
    Dirug(p0.X, p1.X, p0.Y, p1.Y, d01, a01);
    Dirug(p1.X, p2.X, p1.Y, p2.Y, d12, a12);
    double a = a01;
    if (d01 < d12)
        a = a12 - pi / 2;
    a = TurnTowardP2(a, a12);
    Pts[2] = Offset(p1, d12, a);
    Pts[3] = Offset(p0, d12, a);
}

void RectMDop(TDn& Pts)
{
    if (Pts.size() < 4)
        return;
    const TXY p0 = Pts[0], p1 = Pts[1], p2 = Pts[2];
    double d01 = 0, a01 = 0, d12 = 0, a12 = 0;
    Dirug(p0.X, p1.X, p0.Y, p1.Y, d01, a01);
    Dirug(p1.X, p2.X, p1.Y, p2.Y, d12, a12);
    const double a = TurnTowardP2(a01, a12);
    Pts[3] = Offset(p0, d12, a);
}

void Plosh(TCanvas& Canvas, const TNn& Pts, int32_t N, bool& Closed)
{
    Closed = true;
    if (N < 1 || static_cast<size_t>(N) > Pts.size()) {
        Closed = false;
        return;
    }
    if (Pts[N - 1].x != Pts[0].x) {
        Closed = false;
        return;
    }
    TNn ring(static_cast<size_t>(N));
    ring[0] = Pts[0];
    for (int32_t i = 1; i < N; ++i)
        ring[i] = Breaks(Pts[i]) ? ring[i - 1] : Pts[i];
    Canvas.Polygon(ring);
}

// ---------------------------------------------------------------------------
// Circles and arcs

bool Centr(const TNn& Pts, int32_t N, double Scale, double X0, double Y0, int32_t& Cx,
           int32_t& Cy)
{
    if (Usable(Pts.size(), N) < 3)
        return false;
    TXY m[3];
    for (int i = 0; i < 3; ++i)
        m[i] = TXY{X0 - Pts[i].y / Scale, Pts[i].x / Scale + Y0};
    if (const auto c = CentrePixel(m[0], m[1], m[2], Scale, X0, Y0, 0)) {
        Cx = c->x;
        Cy = c->y;
        return true;
    }
    Cx = static_cast<int32_t>((static_cast<int64_t>(Pts[0].x) + Pts[2].x) / 2);
    Cy = static_cast<int32_t>((static_cast<int64_t>(Pts[0].y) + Pts[2].y) / 2);
    return false;
}

bool Krug(TCanvas& Canvas, const TNn& Pts, int32_t N, double Scale, double X0, double Y0,
          int32_t& Cx, int32_t& Cy)
{
    if (Usable(Pts.size(), N) < 3)
        return false;
    const bool found = Centr(Pts, N, Scale, X0, Y0, Cx, Cy);
    int64_t r = PixelDistance(Cx, Cy, Pts[0].x, Pts[0].y);
    if (r > 1000)
        r = 2;
    TRect box;
    if (CircleBox(Cx, Cy, r, box))
        OutlineCircle(Canvas, box);
    return found;
}

bool Duga(TCanvas& Canvas, const TNn& Pts, int32_t N, double Scale, double X0, double Y0)
{
    if (Usable(Pts.size(), N) < 3)
        return false;
    int32_t cx = 0, cy = 0;
    const bool found = Centr(Pts, N, Scale, X0, Y0, cx, cy);
    const int64_t r = PixelDistance(cx, cy, Pts[0].x, Pts[0].y);
    TRect b;
    if (CircleBox(cx, cy, r, b))
        Canvas.Arc(b.Left, b.Top, b.Right, b.Bottom, Pts[2].x, Pts[2].y, Pts[0].x, Pts[0].y);
    return found;
}

bool CentrD(const TDn& Pts, int32_t N, int32_t& Cx, int32_t& Cy, double Scale, double X0,
            double Y0, int32_t Shift)
{
    Cx = 0;
    Cy = 0;
    if (Usable(Pts.size(), N) < 3)
        return false;
    const auto c = CentrePixel(Pts[0], Pts[1], Pts[2], Scale, X0, Y0, Shift);
    if (!c)
        return false;
    Cx = c->x;
    Cy = c->y;
    return true;
}

const char* const KrugDMessage = "Ошибка при вычислении координат центра круга";

bool KrugD(TCanvas& Canvas, const TNn& P, uint8_t Kind, int32_t N, const TDn& Pts, double Scale,
           double X0, double Y0, int32_t Shift)
{
    if (P.empty())
        return false;
    int32_t cx = 0, cy = 0;
    TRect box;
    if (CentrD(Pts, N, cx, cy, Scale, X0, Y0, Shift)
        && CircleBox(cx, cy, PixelDistance(cx, cy, P[0].x, P[0].y), box)) {
        if (Kind == 3)
            Canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        else
            OutlineCircle(Canvas, box);
        return true;
    }
    Canvas.Pen.Color = clRed;
    Canvas.Pen.Width = 2;
    Disc(Canvas, P[0], 10);
    return false;
}

void ShowKrugDMessage() { Ui().ShowMessage(KrugDMessage); }

bool KrugDWithMessage(TCanvas& Canvas, const TNn& P, uint8_t Kind, int32_t N, const TDn& Pts,
                      double Scale, double X0, double Y0, int32_t Shift)
{
    const bool drawn = KrugD(Canvas, P, Kind, N, Pts, Scale, X0, Y0, Shift);
    if (!drawn)
        ShowKrugDMessage();
    return drawn;
}

bool DugaD(TCanvas& Canvas, const TNn& Seg, int32_t N, const TDn& Pts, double Scale, double X0,
           double Y0, int32_t Shift)
{
    if (Seg.size() < 3)
        return false;
    int32_t cx = 0, cy = 0;
    if (!CentrD(Pts, N, cx, cy, Scale, X0, Y0, Shift))
        return false;
    TRect b;
    if (!CircleBox(cx, cy, PixelDistance(cx, cy, Seg[0].x, Seg[0].y), b))
        return false;
    Canvas.Arc(b.Left, b.Top, b.Right, b.Bottom, Seg[2].x, Seg[2].y, Seg[0].x, Seg[0].y);
    return true;
}

// ---------------------------------------------------------------------------
// Line signs

void D_Kontset(TCanvas& Canvas, const TNn& Pts)
{
    if (Pts.size() < 2)
        return;
    Line(Canvas, Pts[0], Pts[1]);
}

void TramLine(TCanvas& Canvas, const TNn& Pts)
{
    for (size_t i = 1; i < Pts.size(); ++i) {
        const TPoint& a = Pts[i - 1];
        const TPoint& b = Pts[i];
        if (Breaks(a) || Breaks(b))
            continue;
        Line(Canvas, a, b);
        const TDir d = DirOf(a, b);
        if (!d.Defined)
            continue;
        PositionsAlong(a, d, 10, [&](long double qx, long double qy, int) {
            Line(Canvas, RoundPt(qx - 2.5L * d.Nx, qy - 2.5L * d.Ny),
                 RoundPt(qx + 2.5L * d.Nx, qy + 2.5L * d.Ny));
        });
    }
}

void D_Polosa(TCanvas& Canvas, const TNn& Pts, int32_t Code)
{
    const bool dots = Code == 3970 || Code == 3971;
    const bool rings = Code >= 3860 && Code <= 3862;
    const bool banded = Code >= 4740 && Code <= 4743;
    if (!dots && !rings && !banded)
        return;
    const int step = rings ? 10 : 6;
    for (size_t i = 1; i < Pts.size(); ++i) {
        const TPoint& a = Pts[i - 1];
        const TPoint& b = Pts[i];
        if (Breaks(a) || Breaks(b))
            continue;
        if (banded)
            Line(Canvas, a, b);
        const TDir d = DirOf(a, b);
        if (!d.Defined)
            continue;
        PositionsAlong(a, d, step, [&](long double qx, long double qy, int counter) {
            const TPoint m = RoundPt(qx, qy);
            const bool odd = counter % 2 != 0;
            if (dots) {
                if (odd)
                    Canvas.SetPixel(m.x, m.y, clBlack);
                else
                    Ring(Canvas, m, 2);
            } else if (rings) {
                Ring(Canvas, m, 2);
            } else if (odd) {
                if (Code == 4741)
                    Disc(Canvas, m, 2);
                else
                    Ring(Canvas, m, 2);
            }
        });
    }
}

void D_Lep(TCanvas& Canvas, const TNn& Pts, int32_t Code)
{
    if (Code == 1152 || Code == 1154) {
        NaprTechen(Canvas, Pts);
        return;
    }
    for (const TPoint& p : Pts)
        if (!Breaks(p)) // a break is no place
            Ring(Canvas, p, 2);
    for (size_t i = 1; i < Pts.size(); ++i) {
        const TPoint& a = Pts[i - 1];
        const TPoint& b = Pts[i];
        if (Breaks(a) || Breaks(b))
            continue;
        const TDir d = DirOf(a, b);
        if (!d.Defined)
            continue;
        Line(Canvas, a, RoundPt(a.x + 10 * d.Ux, a.y + 10 * d.Uy));
        Line(Canvas, b, RoundPt(b.x - 10 * d.Ux, b.y - 10 * d.Uy));
    }
}

void Cimetier(TCanvas& Canvas, const TNn& Pts)
{
    if (Pts.empty())
        return;
    bool penAtStart = false; // the previous segment ended where this one starts
    for (size_t i = 1; i < Pts.size(); ++i) {
        const TPoint& a = Pts[i - 1];
        const TPoint& b = Pts[i];
        if (Breaks(a) || Breaks(b)) {
            penAtStart = false;
            continue;
        }
        if (!penAtStart)
            Canvas.MoveTo(a.x, a.y);
        Canvas.LineTo(b.x, b.y);
        penAtStart = true;
    }
    long double mx = Pts[0].x, my = Pts[0].y;
    for (size_t j = 1; j + 1 < Pts.size(); ++j) {
        mx += (Pts[j].x - mx) / (j + 1);
        my += (Pts[j].y - my) / (j + 1);
    }
    const TPoint m = RoundPt(mx, my);
    Line(Canvas, TPoint{m.x + 2, m.y}, TPoint{m.x - 2, m.y});
    Line(Canvas, TPoint{m.x, m.y - 2}, TPoint{m.x, m.y + 2});
}

void NaprTechen(TCanvas& Canvas, const TNn& Pts)
{
    if (Pts.size() < 2)
        return;
    Line(Canvas, Pts[0], Pts[1]);
    const TDir d = DirOf(Pts[0], Pts[1]);
    if (d.Defined)
        ArrowHead(Canvas, Pts[1], d.A);
}

void Drenaj(TCanvas& Canvas, const TNn& Pts)
{
    if (Pts.size() < 2)
        return;
    NaprTechen(Canvas, Pts);
    const TDir d = DirOf(Pts[0], Pts[1]);
    if (d.Defined)
        BarAcross(Canvas, Pts[0], d);
}

void D_PerehodPK(TCanvas& Canvas, const TNn& Pts)
{
    if (Pts.size() < 2)
        return;
    Line(Canvas, Pts[0], Pts[1]);
    const TDir d = DirOf(Pts[0], Pts[1]);
    if (d.Defined)
        BarAcross(Canvas, Pts[1], d);
}

void Vynoska(TCanvas& Canvas, const TNn& Pts)
{
    if (Pts.size() < 2)
        return;
    Canvas.MoveTo(Pts[0].x, Pts[0].y);
    for (size_t i = 1; i < Pts.size(); ++i)
        Canvas.LineTo(Pts[i].x, Pts[i].y);
    const TPoint& last = Pts.back();
    const TDir d = DirOf(Pts[Pts.size() - 2], last);
    if (d.Defined)
        ArrowHead(Canvas, last, d.A);
}

void ComOtkos(TCanvas& Canvas, int32_t Code, const TNn& Pts, int32_t Step)
{
    MarksAlong(Canvas, Code, Pts, Step, false);
}

void ComOtkos5(TCanvas& Canvas, int32_t Code, const TNn& Pts, int32_t Step)
{
    MarksAlong(Canvas, Code, Pts, Step, true);
}

void EshlLineDisp(TCanvas& Canvas, int32_t X, int32_t Y)
{
    Line(Canvas, TPoint{X, Y}, TPoint{X + 240, Y});
    Line(Canvas, TPoint{X, Y + 3}, TPoint{X + 240, Y + 3});
    for (int k = 0; k <= 6; ++k)
        Line(Canvas, TPoint{X + 40 * k, Y + 3}, TPoint{X + 40 * k, Y - 3});
}
