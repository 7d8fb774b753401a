#include "print/PrintLine.h"

#include "common/Edition.h"
#include "geocalc/GeoCalcCpp.h"
#include "markplot/PrintZnak.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <vector>

const char* const PrintCircleMessage = "Ошибка при вычислении координат центра круга";

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kDeg30 = kPi / 6;
constexpr long double kDeg45 = kPi / 4;
constexpr long double kDeg60 = kPi / 3;
constexpr long double kDeg90 = kPi / 2;
constexpr long double kDeg120 = 2 * kPi / 3;
constexpr long double kDeg135 = 3 * kPi / 4;
constexpr long double kDeg180 = kPi;
constexpr long double kDeg270 = 3 * kPi / 2;
constexpr long double kDeg450 = 5 * kPi / 2;

// ---------------------------------------------------------------------------
// Points and canvas calls

struct TLd {
    long double X = 0;
    long double Y = 0;
};

TLd Ld(double x, double y) { return TLd{x, y}; }
TLd Ld(const TPoint& p) { return TLd{static_cast<long double>(p.x), static_cast<long double>(p.y)}; }

// p + len (cos a, sin a), unrounded.
TLd Off(const TLd& p, long double len, long double a)
{
    return TLd{p.X + len * std::cos(a), p.Y + len * std::sin(a)};
}

TPoint Rnd(const TLd& p) { return TPoint{RoundEven(p.X), RoundEven(p.Y)}; }

// p + len (cos a, sin a), rounded.
TPoint OffR(const TLd& p, long double len, long double a) { return Rnd(Off(p, len, a)); }

// Integer sums of device coordinates, held to the 32-bit range.
int32_t Sat(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}
int32_t Add(int32_t a, int64_t b) { return Sat(int64_t{a} + b); }

TPoint Plus(const TPoint& p, const TPoint& o) { return TPoint{Add(p.x, o.x), Add(p.y, o.y)}; }

void Seg(TCanvas& c, const TPoint& a, const TPoint& b)
{
    c.MoveTo(a.x, a.y);
    c.LineTo(b.x, b.y);
}

// A circle of radius r about (cx, cy): the box edges rounded one by one.
void Circle(TCanvas& c, long double cx, long double cy, long double r)
{
    c.Ellipse(RoundEven(cx - r), RoundEven(cy - r), RoundEven(cx + r), RoundEven(cy + r));
}

// A ring: the arc on the circle's box from its lower right corner round to
// the same corner.
void Ring(TCanvas& c, long double cx, long double cy, long double r)
{
    const int x1 = RoundEven(cx - r), y1 = RoundEven(cy - r);
    const int x2 = RoundEven(cx + r), y2 = RoundEven(cy + r);
    c.Arc(x1, y1, x2, y2, x2, y2, x2, y2);
}

void Poly(TCanvas& c, std::initializer_list<TPoint> pts)
{
    const std::vector<TPoint> v(pts);
    c.Polygon(v);
}

// Length and direction of the device segment p -> q.
struct TSegDir {
    double D = 0;
    double A = GEOCALC_NO_ANGLE;
    bool Defined() const { return A != GEOCALC_NO_ANGLE; }
};

TSegDir DirOf(const TPoint& p, const TPoint& q)
{
    TSegDir s;
    Dirug(p.x, q.x, p.y, q.y, s.D, s.A);
    return s;
}

TSegDir DirOf(const TLd& p, const TLd& q)
{
    TSegDir s;
    Dirug(static_cast<double>(p.X), static_cast<double>(q.X), static_cast<double>(p.Y),
          static_cast<double>(q.Y), s.D, s.A);
    return s;
}

bool Breaks(const TPoint& p) { return IsBreak(p); }

bool Odd(int64_t v) { return (v & 1) != 0; }

// A length that a walker can take: finite and not negative.
bool Usable(double v) { return std::isfinite(v) && v >= 0; }

// The row of ticks along one leg of the ticked signs: from a start a sixth of
// Size behind From, n := round(D / (Size / 4)) ticks a quarter Size apart,
// the i-th of length TickLen(i) along Dir + 60 degrees.
template <class Len>
void TickRow(TCanvas& c, const TLd& from, double d, double dir, double size, Len tickLen)
{
    const long double quarter = static_cast<long double>(size) / 4;
    if (!(quarter >= kMinPrintStep) || !std::isfinite(quarter) || !(d <= 1e10))
        return; // no row of ticks can be laid at this size or length
    TPoint q = OffR(from, -static_cast<long double>(size) / 6, dir);
    const int64_t n = RoundEven64(d / quarter);
    for (int64_t i = 1; i <= n; ++i) {
        q = OffR(Ld(q), quarter, dir);
        Seg(c, q, OffR(Ld(q), tickLen(i), dir + kDeg60));
    }
}

// ---------------------------------------------------------------------------
// The pattern walker of the dashed lines

enum class TElemKind { Dash, Gap, Mark, Bead };

struct TElem {
    TElemKind Kind = TElemKind::Gap;
    double Len = 0; // dashes, gaps and beads
    int Tag = 0;    // marks: which mark
};

// One straight piece of a dash, from its start on a segment to its end there.
struct TDashPiece {
    TLd From, To;
    double A = 0;
    bool Begins = false; // the dash starts here
    bool Ends = false;   // the dash ends here
};

struct TPatternHooks {
    virtual ~TPatternHooks() = default;
    virtual void Dash(const TDashPiece&) {}
    virtual void Mark(const TLd&, double /*a*/, int /*tag*/) {}
    virtual void Bead(const TLd&, double /*a*/) {}
};

class TPatternWalker {
public:
    TPatternWalker(std::vector<TElem> pattern, TPatternHooks& hooks)
        : Pattern_(std::move(pattern)), Hooks_(hooks)
    {
    }
    // A dash in progress starts again whole on a segment at least this long.
    void RestartDashesOn(double dash) { Restart_ = true; RestartLen_ = dash; }

    // False when the pattern cannot be walked (a negative or non-finite
    // length, or a repetition too short to make progress).
    bool Valid() const
    {
        if (Pattern_.empty())
            return false;
        long double period = 0;
        for (const TElem& e : Pattern_) {
            if (e.Kind != TElemKind::Mark) {
                if (!Usable(e.Len))
                    return false;
                period += e.Len;
            }
        }
        return period >= kMinPrintStep && std::isfinite(period);
    }

    void Walk(const TNn& pts)
    {
        if (!Valid())
            return;
        for (size_t i = 1; i < pts.size(); ++i) {
            const TPoint& p = pts[i - 1];
            const TPoint& q = pts[i];
            if (Breaks(p) || Breaks(q))
                continue;
            const TSegDir s = DirOf(p, q);
            if (!s.Defined())
                continue;
            Segment(p, q, s);
        }
    }

private:
    const TElem& Cur() const { return Pattern_[Index_]; }
    void NextElement()
    {
        Index_ = (Index_ + 1) % Pattern_.size();
        Laid_ = 0;
        Begun_ = false;
        BeadTail_ = false;
    }

    void Segment(const TPoint& p, const TPoint& q, const TSegDir& s)
    {
        if (Restart_ && s.D >= RestartLen_ && Cur().Kind == TElemKind::Dash && Laid_ > 0)
            Laid_ = 0; // the dash goes on whole; it began on an earlier segment
        const long double ca = std::cos(static_cast<long double>(s.A));
        const long double sa = std::sin(static_cast<long double>(s.A));
        double x = p.x, y = p.y; // the walking point
        double t = 0;            // how far it lies along the segment
        for (;;) {
            const TElem& e = Cur();
            if (t >= s.D)
                return; // what follows starts on the next segment
            if (e.Kind == TElemKind::Mark) {
                Hooks_.Mark(Ld(x, y), s.A, e.Tag);
                NextElement();
                continue;
            }
            if (e.Kind == TElemKind::Bead && !BeadTail_) {
                Hooks_.Bead(Ld(x, y), s.A);
                BeadTail_ = true; // its length is now walked as a gap
                Begun_ = true;
            }
            const double rem = e.Len - Laid_;
            if (t + rem <= s.D) {
                const double nx = static_cast<double>(x + rem * ca);
                const double ny = static_cast<double>(y + rem * sa);
                if (e.Kind == TElemKind::Dash)
                    Hooks_.Dash(TDashPiece{Ld(x, y), Ld(nx, ny), s.A, !Begun_, true});
                x = nx;
                y = ny;
                t += rem;
                NextElement();
            } else {
                if (e.Kind == TElemKind::Dash)
                    Hooks_.Dash(TDashPiece{Ld(x, y), Ld(q), s.A, !Begun_, false});
                Laid_ += s.D - t;
                Begun_ = true;
                return;
            }
        }
    }

    std::vector<TElem> Pattern_;
    TPatternHooks& Hooks_;
    size_t Index_ = 0;
    double Laid_ = 0;     // how much of the current element is laid
    bool Begun_ = false;  // the current element has started
    bool BeadTail_ = false;
    bool Restart_ = false;
    double RestartLen_ = 0;
};

TElem DashOf(double len) { return TElem{TElemKind::Dash, len, 0}; }
TElem GapOf(double len) { return TElem{TElemKind::Gap, len, 0}; }
TElem MarkOf(int tag = 0) { return TElem{TElemKind::Mark, 0, tag}; }
TElem BeadOf(double len) { return TElem{TElemKind::Bead, len, 0}; }

void DrawPiece(TCanvas& c, const TDashPiece& piece) { Seg(c, Rnd(piece.From), Rnd(piece.To)); }

// A tick across the line at a point of it, the point rounded first.
void TickAcross(TCanvas& c, const TLd& at, double a, double half)
{
    const TPoint m = Rnd(at);
    PrintCentredSegment(c, m.x, m.y, half, static_cast<double>(a + kDeg90));
}

// The dashes and gaps of a sign line whose Every-th gap carries an element:
// Dash, Gap, repeated, the Every-th gap as Gap, element, Gap.
std::vector<TElem> EveryPattern(double dash, double gap, uint8_t every, const TElem& element,
                                bool dashes = true)
{
    std::vector<TElem> v;
    const int groups = every == 0 ? 1 : every;
    for (int k = 1; k <= groups; ++k) {
        if (dashes)
            v.push_back(DashOf(dash));
        v.push_back(GapOf(gap));
        if (every != 0 && k == groups) {
            v.push_back(element);
            v.push_back(GapOf(gap));
        }
    }
    return v;
}

// ---------------------------------------------------------------------------
// The mark walker of the marks along lines

// Called at each mark point with the walking point, the segment's angle, the
// mark number (from 1), the segment number (from 1) and what is left of the
// segment after the point; returns how far along the line the next mark
// point lies.
template <class MarkFn>
void WalkMarks(const TNn& pts, double step, MarkFn&& mark)
{
    if (!(step >= kMinPrintStep) || !std::isfinite(step))
        return;
    double next = step; // the next mark point, along the next drawn segment
    int64_t number = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const TPoint& p = pts[i - 1];
        const TPoint& q = pts[i];
        if (Breaks(p) || Breaks(q))
            continue;
        const TSegDir s = DirOf(p, q);
        if (!s.Defined())
            continue;
        const long double ca = std::cos(static_cast<long double>(s.A));
        const long double sa = std::sin(static_cast<long double>(s.A));
        double x = p.x, y = p.y, t = 0;
        while (next < s.D) {
            x = static_cast<double>(x + (next - t) * ca);
            y = static_cast<double>(y + (next - t) * sa);
            t = next;
            const double advance = mark(x, y, s.A, ++number, static_cast<int64_t>(i), s.D - t);
            if (!(advance >= kMinPrintStep) || !std::isfinite(advance))
                return; // the walk would not move on
            next = t + advance;
        }
        next -= s.D;
    }
}

// Stations along a slope edge: every step from the first point, carried
// across vertices, zero-length segments skipped (no break test), each
// rounded.
TNn Stations(const TNn& pts, double step)
{
    TNn out;
    if (!(step >= kMinPrintStep) || !std::isfinite(step))
        return out;
    double next = step;
    for (size_t i = 1; i < pts.size(); ++i) {
        const TSegDir s = DirOf(pts[i - 1], pts[i]);
        if (!s.Defined())
            continue;
        const long double ca = std::cos(static_cast<long double>(s.A));
        const long double sa = std::sin(static_cast<long double>(s.A));
        double x = pts[i - 1].x, y = pts[i - 1].y, t = 0;
        while (next < s.D) {
            x = static_cast<double>(x + (next - t) * ca);
            y = static_cast<double>(y + (next - t) * sa);
            t = next;
            out.push_back(Rnd(Ld(x, y)));
            next = t + step;
        }
        next -= s.D;
    }
    return out;
}

double EdgeLength(const TNn& pts)
{
    long double sum = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const long double dx = pts[i].x - pts[i - 1].x;
        const long double dy = pts[i].y - pts[i - 1].y;
        sum += std::sqrt(dx * dx + dy * dy);
    }
    return static_cast<double>(sum);
}

void DrawEdge(TCanvas& c, const TNn& pts)
{
    c.MoveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        c.LineTo(pts[i].x, pts[i].y);
}

// Steps 4 to 6 of the slope signs: the top stations, the bottom edge's start
// moved onto the perpendicular from Top[0], the bottom stations.
void SlopeStations(const TNn& top, TNn& bottom, double step, TNn& topSt, TNn& bottomSt)
{
    topSt = Stations(top, step);
    const TSegDir first = DirOf(top[0], top[1]);
    if (first.Defined()) {
        const long double dx = bottom[0].x - top[0].x;
        const long double dy = bottom[0].y - top[0].y;
        const long double len = std::sqrt(dx * dx + dy * dy) + 10;
        const TPoint e = OffR(Ld(top[0]), len, first.A + kDeg90);
        int32_t cx = 0, cy = 0, flag = 0;
        Line2Croiser(top[0].x, top[0].y, e.x, e.y, bottom[0].x, bottom[0].y, bottom[1].x,
                     bottom[1].y, cx, cy, flag);
        if (flag == 1)
            bottom[0] = TPoint{cx, cy};
    }
    const size_t n = topSt.size();
    const double bottomStep = n > 0 ? EdgeLength(bottom) / static_cast<double>(n) : step;
    bottomSt = Stations(bottom, bottomStep);
    bottomSt.push_back(bottom.back());
}

template <class PairFn>
void ForPairs(const TNn& topSt, const TNn& bottomSt, PairFn&& fn)
{
    for (size_t k = 1; k <= topSt.size() && k <= bottomSt.size(); ++k) {
        const TPoint& t = topSt[k - 1];
        const TSegDir s = DirOf(t, bottomSt[k - 1]);
        if (!s.Defined())
            continue;
        fn(static_cast<int64_t>(k), t, s.D, s.A);
    }
}

bool In(int32_t code, std::initializer_list<int32_t> codes)
{
    for (int32_t c : codes)
        if (c == code)
            return true;
    return false;
}

bool InRange(int32_t code, int32_t lo, int32_t hi) { return code >= lo && code <= hi; }

} // namespace

// ---------------------------------------------------------------------------
// Single marks

void PrintStroke(TCanvas& Canvas, double X, double Y, double Len, double Angle)
{
    const TLd p = Ld(X, Y);
    Seg(Canvas, OffR(p, Len, Angle), Rnd(p));
}

void PrintSlantStroke(TCanvas& Canvas, double X, double Y, double Len, double Angle)
{
    const TLd p = Ld(X, Y);
    Seg(Canvas, Rnd(p), OffR(p, Len, Angle + kDeg135));
}

void PrintSideTick(TCanvas& Canvas, uint8_t Left, double X, double Y, double Len, double Angle)
{
    const TLd p = Ld(X, Y);
    const long double side = Odd(Left) ? Angle + kDeg90 : Angle - kDeg90;
    Seg(Canvas, Rnd(p), OffR(p, Len, side));
}

void PrintCentredSegment(TCanvas& Canvas, double X, double Y, double Half, double Angle)
{
    const TLd p = Ld(X, Y);
    Seg(Canvas, OffR(p, Half, Angle), OffR(p, Half, Angle + kDeg180));
}

void PrintCrossTick(TCanvas& Canvas, uint8_t HalfFlag, double X, double Y, double Len, double Angle)
{
    const TLd p = Ld(X, Y);
    const long double h = Odd(HalfFlag) ? static_cast<long double>(Len) / 2 : Len;
    Seg(Canvas, OffR(p, h, Angle + kDeg90), OffR(p, h, Angle + kDeg270));
}

void PrintCross(TCanvas& Canvas, double X, double Y, double Half, double Angle)
{
    const TLd p = Ld(X, Y);
    Seg(Canvas, OffR(p, Half, Angle), OffR(p, Half, Angle + kDeg180));
    Seg(Canvas, OffR(p, Half, Angle + kDeg270), OffR(p, Half, Angle + kDeg450));
}

void PrintBracketMark(TCanvas& Canvas, double X, double Y, double Len, double Angle)
{
    const TLd p = Ld(X, Y);
    const TPoint e1 = OffR(p, Len, Angle + kDeg90);
    const TPoint e2 = OffR(p, Len, Angle + kDeg270);
    Seg(Canvas, e1, e2);
    Seg(Canvas, e1, OffR(Ld(e1), Len, Angle));
    Seg(Canvas, e2, OffR(Ld(e2), Len, Angle));
}

void PrintConvergingEndStrokes(TCanvas& Canvas, double X, double Y, double Len, double Angle)
{
    const TLd p = Ld(X, Y);
    const long double half = static_cast<long double>(Len) / 2;
    const TLd s = Off(p, -half, Angle);
    const TLd e = Off(p, half, Angle);
    Seg(Canvas, Rnd(s), OffR(s, Len, Angle + kDeg60));
    Seg(Canvas, Rnd(s), OffR(s, Len, Angle - kDeg60));
    Seg(Canvas, Rnd(e), OffR(e, Len, Angle + kDeg120));
    Seg(Canvas, Rnd(e), OffR(e, Len, Angle - kDeg120));
}

void PrintChevron(TCanvas& Canvas, uint8_t Forward, double X, double Y, double Len, double Angle)
{
    const TLd p = Ld(X, Y);
    const long double b = Odd(Forward) ? static_cast<long double>(Angle) : Angle + kDeg180;
    Seg(Canvas, Rnd(p), OffR(p, Len, b + kDeg45));
    Seg(Canvas, Rnd(p), OffR(p, Len, b + kDeg135));
}

void PrintParallelStrokes(TCanvas& Canvas, int32_t Code, double X, double Y, double Len,
                          double Angle)
{
    const TLd p = Ld(X, Y);
    if (Code == 4721) {
        Seg(Canvas, OffR(p, Len, Angle + kDeg90), Rnd(p));
    } else if (Code == 4720 || Code == 4730) {
        const long double half = static_cast<long double>(Len) / 2;
        for (const TPoint& q : {OffR(p, -half, Angle), OffR(p, half, Angle)})
            Seg(Canvas, OffR(Ld(q), Len, Angle + kDeg90), q);
    }
}

void PrintTickedSegment(TCanvas& Canvas, double X, double Y, double Len, double Angle, double Size)
{
    const TLd p = Ld(X, Y);
    Canvas.Pen.Width = RoundEven(static_cast<long double>(Size) / 15);
    Seg(Canvas, Rnd(p), OffR(p, Len, Angle));
    Canvas.Pen.Width = RoundEven(static_cast<long double>(Size) / 20);
    TickRow(Canvas, p, Len, Angle, Size, [&](int64_t i) {
        return i <= 2 ? static_cast<long double>(Size) / 2 : static_cast<long double>(Size) / i;
    });
}

void PrintTickedZigzag(TCanvas& Canvas, double X, double Y, double Len, double Angle, double Size)
{
    const long double size = Size;
    const long double third = static_cast<long double>(Len) / 3;
    const int32_t legPen = RoundEven(size / 15);
    const int32_t tickPen = RoundEven(size / 20);
    const TLd p = Ld(X, Y);
    // Ticks along a leg from -> to.
    auto ticks = [&](const TLd& from, const TLd& to, auto tickLen) {
        const TSegDir s = DirOf(from, to);
        Canvas.Pen.Width = tickPen;
        if (s.Defined())
            TickRow(Canvas, from, s.D, s.A, Size, tickLen);
    };

    Canvas.Pen.Width = legPen;
    const TPoint p1 = OffR(Ld(OffR(p, third, Angle)), size / 4, Angle + kDeg90);
    Seg(Canvas, Rnd(p), p1);
    ticks(p, Ld(p1), [&](int64_t) { return LdMul(0.4, size); });

    const TPoint p2 = OffR(Ld(OffR(Ld(p1), third, Angle)), LdMul(0.3, size), Angle - kDeg90);
    Canvas.Pen.Width = legPen;
    Seg(Canvas, p1, p2);
    ticks(Ld(p1), Ld(p2), [&](int64_t) { return LdMul(0.3, size); });

    const TPoint p3 = OffR(Ld(p2), third, Angle);
    Canvas.Pen.Width = legPen;
    Seg(Canvas, p2, p3);
    ticks(Ld(p2), Ld(p3), [&](int64_t i) {
        return i <= 2 ? LdMul(0.2, size) : LdMul(0.2, size) / (i - 1);
    });
    Canvas.Pen.Width = tickPen;
}

void PrintCircleAt(TCanvas& Canvas, double X, double Y, double R) { Circle(Canvas, X, Y, R); }

void PrintThreeCircles(TCanvas& Canvas, double X, double Y, double Len, double Angle, double R)
{
    const TLd p = Ld(X, Y);
    for (const TPoint& c : {Rnd(p), OffR(p, Len, Angle + kDeg45), OffR(p, Len, Angle + kDeg135)})
        Circle(Canvas, c.x, c.y, R);
}

void PrintCircleTrail(TCanvas& Canvas, double X, double Y, double Len, double Angle, double Size)
{
    const long double step = static_cast<long double>(Len) / 6;
    double x = X, y = Y;
    for (int i = 1; i <= 5; ++i) {
        AdvancePoint(x, y, static_cast<double>(step), Angle);
        Circle(Canvas, x, y, static_cast<long double>(Size) / i);
    }
}

void PrintStrokeCircle(TCanvas& Canvas, double X, double Y, double Len, double Angle, double R)
{
    const TLd p = Ld(X, Y);
    Seg(Canvas, OffR(p, Len, Angle), Rnd(p));
    const TLd c = Off(p, Len + 5 * static_cast<long double>(R), Angle);
    Circle(Canvas, c.X, c.Y, R);
}

void PrintGableMark(TCanvas& Canvas, double X, double Y, double Len, double Angle)
{
    const TLd p = Ld(X, Y);
    const long double up = Angle + kDeg90;
    const long double wall = static_cast<long double>(Len) / 2;
    const TPoint b1 = OffR(p, Len, Angle);
    const TPoint b2 = OffR(p, -static_cast<long double>(Len), Angle);
    Poly(Canvas, {b1, b2, OffR(Ld(b2), wall, up), OffR(p, Len, up), OffR(Ld(b1), wall, up)});
}

void PrintFilledTriangle(TCanvas& Canvas, uint8_t Factor, double X, double Y, double Len,
                         double Angle)
{
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = Canvas.Pen.Color;
    const TLd p = Ld(X, Y);
    Poly(Canvas, {OffR(p, -static_cast<long double>(Len), Angle),
                  OffR(p, static_cast<long double>(Factor) * Len, Angle + kDeg90),
                  OffR(p, Len, Angle)});
}

void PrintSlantTriangle(TCanvas& Canvas, uint8_t Factor, uint8_t Flag, double X, double Y,
                        double Len, double Angle)
{
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = Canvas.Pen.Color;
    const TLd p = Ld(X, Y);
    const long double apex = Flag == 0 ? Angle + kDeg60 : Angle - kDeg60;
    Poly(Canvas, {OffR(p, -static_cast<long double>(Len), Angle),
                  OffR(p, static_cast<long double>(Factor) * Len, apex), OffR(p, Len, Angle)});
}

void PrintNarrowTriangle(TCanvas& Canvas, double X, double Y, double Len, double Angle)
{
    const TLd p = Ld(X, Y);
    const long double third = static_cast<long double>(Len) / 3;
    Poly(Canvas, {OffR(p, third, Angle), OffR(p, -third, Angle), OffR(p, Len, Angle + kDeg90)});
}

void PrintWedge(TCanvas& Canvas, double X, double Y, double Len, double Half, double Angle)
{
    const TLd p = Ld(X, Y);
    Poly(Canvas, {OffR(p, Half, Angle + kDeg90), OffR(p, -static_cast<long double>(Half),
                                                           Angle + kDeg90),
                  OffR(p, Len, Angle)});
}

void PrintArcMark(TCanvas& Canvas, double X, double Y, double R, double Along, double Across)
{
    const TLd p = Ld(X, Y);
    const long double r = R;
    const TPoint rb{RoundEven(r * std::cos(static_cast<long double>(Along))),
                    RoundEven(r * std::sin(static_cast<long double>(Along)))};
    const TPoint c1 = OffR(p, r, Across);
    const TPoint corner1{Add(c1.x, -int64_t{rb.x}), Add(c1.y, -int64_t{rb.y})};
    const TPoint start{Add(c1.x, -int64_t{rb.x / 2}), Add(c1.y, -int64_t{rb.y / 2})}; // halves truncate toward zero
    const long double back = Across + kDeg180;
    const TPoint ra{RoundEven(r * std::cos(back)), RoundEven(r * std::sin(back))};
    const TPoint c2 = OffR(p, r, back);
    const TPoint corner2{Add(c2.x, ra.x), Add(c2.y, ra.y)};
    const TPoint end{Add(c2.x, ra.x / 2), Add(c2.y, ra.y / 2)};
    Canvas.Arc(corner1.x, corner1.y, corner2.x, corner2.y, start.x, start.y, end.x, end.y);
}

void PrintBead(TCanvas& Canvas, double& X, double& Y, int32_t R, double Angle, double Len)
{
    const double h = static_cast<double>((static_cast<long double>(Len) - R) / 2);
    PrintAdvance(Canvas, X, Y, h, Angle);
    AdvancePoint(X, Y, R, Angle);
    const TPoint c = Rnd(Ld(X, Y));
    Circle(Canvas, c.x, c.y, R);
    AdvancePoint(X, Y, R, Angle);
    PrintAdvance(Canvas, X, Y, h, Angle);
}

void PrintAdvance(TCanvas& Canvas, double& X, double& Y, double Len, double Angle)
{
    const TLd from = Ld(X, Y);
    AdvancePoint(X, Y, Len, Angle);
    Seg(Canvas, Rnd(from), Rnd(Ld(X, Y)));
}

void AdvancePoint(double& X, double& Y, double Len, double Angle)
{
    const TLd to = Off(Ld(X, Y), Len, Angle);
    X = static_cast<double>(to.X);
    Y = static_cast<double>(to.Y);
}

// ---------------------------------------------------------------------------
// Patterned lines

void PrintDashedLine(TCanvas& Canvas, const TNn& Points, double Gap, double Dash)
{
    Canvas.Pen.Style = psSolid;
    struct THooks : TPatternHooks {
        TCanvas& C;
        explicit THooks(TCanvas& c) : C(c) {}
        void Dash(const TDashPiece& piece) override { DrawPiece(C, piece); }
    } hooks(Canvas);
    TPatternWalker(std::vector<TElem>{DashOf(Dash), GapOf(Gap)}, hooks).Walk(Points);
}

void PrintDashDotLine(TCanvas& Canvas, const TNn& Points, double Gap, double Dash, int32_t R,
                      int32_t Style)
{
    struct THooks : TPatternHooks {
        TCanvas& C;
        double GapLen, DashLen;
        int32_t R, Style, EntryWidth;
        THooks(TCanvas& c, double g, double d, int32_t r, int32_t s)
            : C(c), GapLen(g), DashLen(d), R(r), Style(s), EntryWidth(c.Pen.Width)
        {
        }
        int32_t GapPen() const { return RoundEven(static_cast<long double>(GapLen) / 5); }
        void Dash(const TDashPiece& piece) override
        {
            if (piece.Begins && Style == 1) {
                C.Pen.Width = GapPen();
                TickAcross(C, piece.From, piece.A, DashLen / 4);
            }
            C.Pen.Width = EntryWidth;
            DrawPiece(C, piece);
            C.Pen.Width = GapPen();
            if (piece.Ends && Style == 1)
                TickAcross(C, piece.To, piece.A, DashLen / 4);
        }
        void Mark(const TLd& at, double a, int) override
        {
            const TPoint m = Rnd(at);
            if (IsGpsEdition()) {
                // the survey edition: crosses of half the gap in a pen of a
                // third of it, else a circle filled with the brush in force
                if (Style == 3) {
                    C.Pen.Width = RoundEven(static_cast<long double>(GapLen) / 3);
                    PrintCross(C, m.x, m.y, GapLen / 2, a);
                } else {
                    Circle(C, m.x, m.y, R);
                }
            } else if (Style == 4) {
                C.Pen.Width = RoundEven(static_cast<long double>(R) / 3);
                PrintCentredSegment(C, m.x, m.y, DashLen / 4, static_cast<double>(a + kDeg90));
            } else if (Style == 3) {
                C.Pen.Width = RoundEven(static_cast<long double>(R) / 4);
                PrintCross(C, m.x, m.y, GapLen / 3, a);
            } else {
                Ring(C, m.x, m.y, R);
            }
        }
    } hooks(Canvas, Gap, Dash, R, Style);
    TPatternWalker walker(std::vector<TElem>{DashOf(Dash), GapOf(Gap), MarkOf(), GapOf(Gap)}, hooks);
    walker.RestartDashesOn(Dash);
    walker.Walk(Points);
}

void PrintDashDoubleDotLine(TCanvas& Canvas, const TNn& Points, double Gap, double Dash,
                            int32_t R, int32_t Style)
{
    struct THooks : TPatternHooks {
        TCanvas& C;
        int32_t R;
        THooks(TCanvas& c, int32_t r) : C(c), R(r) {}
        void Dash(const TDashPiece& piece) override { DrawPiece(C, piece); }
        void Mark(const TLd& at, double, int) override
        {
            const TPoint m = Rnd(at);
            Circle(C, m.x, m.y, R);
        }
    } hooks(Canvas, R);
    std::vector<TElem> pattern{DashOf(Dash), GapOf(Gap)};
    for (int k = 0; k < (Style == 3 ? 3 : 2); ++k) {
        pattern.push_back(MarkOf());
        pattern.push_back(GapOf(Gap));
    }
    TPatternWalker(std::move(pattern), hooks).Walk(Points);
}

void PrintDashDotTickLine(TCanvas& Canvas, const TNn& Points, int32_t R, double Gap, double Dash,
                          int32_t Style)
{
    struct THooks : TPatternHooks {
        TCanvas& C;
        double GapLen;
        int32_t R, EntryWidth;
        THooks(TCanvas& c, double g, int32_t r) : C(c), GapLen(g), R(r), EntryWidth(c.Pen.Width) {}
        int32_t TickPen() const { return RoundEven(static_cast<long double>(GapLen) / 10); }
        void Dash(const TDashPiece& piece) override
        {
            if (piece.Begins) {
                C.Pen.Width = TickPen();
                TickAcross(C, piece.From, piece.A, GapLen / 2);
            }
            C.Pen.Width = EntryWidth;
            DrawPiece(C, piece);
            if (piece.Ends) {
                C.Pen.Width = TickPen();
                TickAcross(C, piece.To, piece.A, GapLen / 2);
            }
        }
        void Mark(const TLd& at, double, int) override
        {
            C.Pen.Width = TickPen();
            const TPoint m = Rnd(at);
            Circle(C, m.x, m.y, R);
        }
    } hooks(Canvas, Gap, R);
    std::vector<TElem> pattern{DashOf(Dash), GapOf(Gap)};
    for (int k = 0; k < (Style == 3 ? 4 : 3); ++k) {
        pattern.push_back(MarkOf());
        pattern.push_back(GapOf(Gap));
    }
    TPatternWalker(std::move(pattern), hooks).Walk(Points);
}

void PrintDashSignLine(TCanvas& Canvas, const TNn& Points, int32_t R, double Gap, double Dash,
                       uint8_t Every, uint8_t SignFlag)
{
    struct THooks : TPatternHooks {
        TCanvas& C;
        int32_t R;
        uint8_t Every, SignFlag;
        THooks(TCanvas& c, int32_t r, uint8_t e, uint8_t s) : C(c), R(r), Every(e), SignFlag(s) {}
        void Dash(const TDashPiece& piece) override { DrawPiece(C, piece); }
        void Mark(const TLd& at, double, int) override
        {
            const TPoint m = Rnd(at);
            if (SignFlag != 0 && Every == 3)
                PrnGidrantKol(C, m.x, m.y, R);
            else if (SignFlag != 0 && Every == 2)
                PrnLuk(C, m.x, m.y, R);
            else
                Circle(C, m.x, m.y, R);
        }
    } hooks(Canvas, R, Every, SignFlag);
    TPatternWalker(EveryPattern(Dash, Gap, Every, MarkOf()), hooks).Walk(Points);
}

void PrintDashBeadLine(TCanvas& Canvas, const TNn& Points, int32_t R, double Gap, double Dash,
                       uint8_t Every)
{
    struct THooks : TPatternHooks {
        TCanvas& C;
        int32_t R;
        double DashLen;
        THooks(TCanvas& c, int32_t r, double d) : C(c), R(r), DashLen(d) {}
        void Dash(const TDashPiece& piece) override { DrawPiece(C, piece); }
        void Bead(const TLd& at, double a) override
        {
            double x = static_cast<double>(at.X), y = static_cast<double>(at.Y);
            PrintBead(C, x, y, R, a, DashLen);
        }
    } hooks(Canvas, R, Dash);
    const double beadLen = static_cast<double>(static_cast<long double>(Dash) + R);
    TPatternWalker(EveryPattern(Dash, Gap, Every, BeadOf(beadLen), Every != 1), hooks).Walk(Points);
}

namespace {

// The offsets D either side of each segment (a + 90 and a - 90 degrees); a
// zero-length segment takes those of the segment before it (the first
// defined one when it leads). False when no segment has a direction.
bool SideOffsets(const TNn& pts, int32_t d, std::vector<TPoint>& o1, std::vector<TPoint>& o2)
{
    const size_t n = pts.size() < 2 ? 0 : pts.size() - 1;
    o1.assign(n, TPoint{});
    o2.assign(n, TPoint{});
    std::vector<bool> defined(n, false);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const TSegDir s = DirOf(pts[i], pts[i + 1]);
        if (!s.Defined())
            continue;
        const long double dd = d;
        const long double a1 = s.A + kDeg90, a2 = s.A - kDeg90;
        o1[i] = TPoint{RoundEven(dd * std::cos(a1)), RoundEven(dd * std::sin(a1))};
        o2[i] = TPoint{RoundEven(dd * std::cos(a2)), RoundEven(dd * std::sin(a2))};
        defined[i] = true;
        any = true;
    }
    if (!any)
        return false;
    size_t firstDefined = 0;
    while (!defined[firstDefined])
        ++firstDefined;
    for (size_t i = 0; i < n; ++i) {
        if (defined[i])
            continue;
        const size_t from = i < firstDefined ? firstDefined : i - 1;
        o1[i] = o1[from];
        o2[i] = o2[from];
    }
    return true;
}

} // namespace

void PrintDoubleLine(TCanvas& Canvas, const TNn& Points, int32_t D)
{
    for (size_t i = 1; i < Points.size(); ++i) {
        const TPoint& p = Points[i - 1];
        const TPoint& q = Points[i];
        const TSegDir s = DirOf(p, q);
        if (!s.Defined())
            continue; // no side to offset to
        const long double dd = D;
        const long double a1 = s.A + kDeg90, a2 = s.A - kDeg90;
        const TPoint o1{RoundEven(dd * std::cos(a1)), RoundEven(dd * std::sin(a1))};
        const TPoint o2{RoundEven(dd * std::cos(a2)), RoundEven(dd * std::sin(a2))};
        Seg(Canvas, Plus(p, o1), Plus(q, o1));
        Seg(Canvas, Plus(p, o2), Plus(q, o2));
    }
}

void PrintDoubleDashedLine(TCanvas& Canvas, const TNn& Points, int32_t D, double Gap, double Dash)
{
    std::vector<TPoint> o1, o2;
    if (!SideOffsets(Points, D, o1, o2))
        return;
    TNn l1(Points.size()), l2(Points.size());
    for (size_t i = 1; i < Points.size(); ++i) {
        l1[i - 1] = Plus(Points[i - 1], o1[i - 1]);
        l1[i] = Plus(Points[i], o1[i - 1]);
        l2[i - 1] = Plus(Points[i - 1], o2[i - 1]);
        l2[i] = Plus(Points[i], o2[i - 1]);
    }
    PrintDashedLine(Canvas, l1, Gap, Dash);
    PrintDashedLine(Canvas, l2, Gap, Dash);
}

void PrintInwardArrowLine(TCanvas& Canvas, const TNn& Points, double Size, uint8_t Circles,
                          uint8_t Double)
{
    const long double size = Size;
    const int32_t r = RoundMul(0.2, size);
    const int32_t tick = RoundMul(1.5, r);
    auto vertexMark = [&](const TPoint& p, double a) {
        if (Circles != 0) {
            Circle(Canvas, p.x, p.y, r);
        } else {
            const int32_t width = Canvas.Pen.Width;
            Canvas.Pen.Width = tick;
            PrintCentredSegment(Canvas, p.x, p.y, tick, static_cast<double>(a + kDeg90));
            Canvas.Pen.Width = width;
        }
    };
    auto barbs = [&](const TPoint& tip, long double sign, double a) {
        const long double barb = sign * LdMul(0.6, size);
        Seg(Canvas, tip, OffR(Ld(tip), barb, a + kDeg30));
        Seg(Canvas, tip, OffR(Ld(tip), barb, a - kDeg30));
    };
    bool anyAngle = false;
    double lastAngle = 0;
    for (size_t i = 1; i < Points.size(); ++i) {
        const TPoint& p = Points[i - 1];
        const TPoint& q = Points[i];
        const TSegDir s = DirOf(p, q);
        if (!s.Defined())
            continue;
        anyAngle = true;
        lastAngle = s.A;
        vertexMark(p, s.A);
        Seg(Canvas, p, q);
        if (s.D >= 6 * size) {
            const TPoint h1 = OffR(Ld(p), 3 * size, s.A);
            const TPoint h2 = OffR(Ld(q), -3 * size, s.A);
            barbs(h1, -1, s.A);
            barbs(h2, 1, s.A);
            if (Double != 0) {
                const TPoint back{RoundEven(LdMul(0.6, size) * std::cos(static_cast<long double>(s.A))),
                                  RoundEven(LdMul(0.6, size) * std::sin(static_cast<long double>(s.A)))};
                barbs(TPoint{Add(h1.x, -int64_t{back.x}), Add(h1.y, -int64_t{back.y})}, -1, s.A);
                barbs(TPoint{Add(h2.x, -int64_t{back.x}), Add(h2.y, -int64_t{back.y})}, 1, s.A);
            }
        }
    }
    // The last point: its tick lies across the last segment that has a
    // direction.
    if (anyAngle)
        vertexMark(Points.back(), lastAngle);
}

void PrintLineCentreCross(TCanvas& Canvas, const TNn& Points, int32_t Half)
{
    if (Points.empty())
        return;
    for (size_t i = 1; i < Points.size(); ++i)
        if (!Breaks(Points[i - 1]) && !Breaks(Points[i]))
            Seg(Canvas, Points[i - 1], Points[i]);
    // The mean of the points before the last one (a line of one point: that
    // point); a break is no point and stays out of it.
    const size_t n = std::max<size_t>(Points.size() - 1, 1);
    long double sx = 0, sy = 0;
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        if (Breaks(Points[i]))
            continue;
        sx += Points[i].x;
        sy += Points[i].y;
        ++count;
    }
    if (count == 0)
        return;
    const TPoint m = Rnd(TLd{sx / count, sy / count});
    Seg(Canvas, TPoint{Add(m.x, Half), m.y}, TPoint{Add(m.x, -int64_t{Half}), m.y});
    Seg(Canvas, TPoint{m.x, Add(m.y, -int64_t{Half})}, TPoint{m.x, Add(m.y, Half)});
}

void PrintEndBarSegment(TCanvas& Canvas, const TNn& Points, double Len)
{
    if (Points.size() < 2)
        return;
    Seg(Canvas, Points[0], Points[1]);
    const TSegDir s = DirOf(Points[0], Points[1]);
    if (!s.Defined())
        return;
    const long double half = static_cast<long double>(Len) / 2;
    Seg(Canvas, OffR(Ld(Points[1]), half, s.A + kDeg90), OffR(Ld(Points[1]), -half, s.A + kDeg90));
}

// ---------------------------------------------------------------------------
// Slope signs

void PrintSlope10(TCanvas& Canvas, int32_t Code, const TNn& Top, TNn& Bottom, double Step,
                  double Size)
{
    if (Top.size() < 2 || Bottom.size() < 2)
        return;
    const double m = Code == 1651 ? Step / 5 : Step / 8;
    Canvas.Brush.Style = bsSolid;
    Canvas.Pen.Width = RoundEven(static_cast<long double>(Size) / 20);
    if (Code != 1651)
        DrawEdge(Canvas, Top);
    if (Code == 1651) {
        const TSegDir s = DirOf(Top[0], Bottom[0]);
        if (s.Defined())
            PrintCircleTrail(Canvas, Top[0].x, Top[0].y, s.D, s.A, m);
    } else if (Code == 2297 || Code == 2310) {
        Seg(Canvas, Top[0], Bottom[0]);
    }
    TNn topSt, bottomSt;
    SlopeStations(Top, Bottom, Step, topSt, bottomSt);
    ForPairs(topSt, bottomSt, [&](int64_t k, const TPoint& t, double d, double a) {
        if (Code == 1651)
            PrintCircleTrail(Canvas, t.x, t.y, d, a, m);
        else if (Code == 2297 || Code == 2310)
            PrintTickedZigzag(Canvas, t.x, t.y, d, a, Size);
        else
            PrintStroke(Canvas, t.x, t.y, Odd(k) ? d / 2 : d, a);
    });
}

void PrintSlope5(TCanvas& Canvas, int32_t Code, const TNn& Top, TNn& Bottom, double Step,
                 double Size)
{
    if (Top.size() < 2 || Bottom.size() < 2)
        return;
    const bool trailCodes = In(Code, {2440, 2441, 3530, 3531, 3542});
    const double m = In(Code, {2240, 2441, 3530, 3531, 3542}) ? Step / 5 : Step / 8;
    if (Code != 2440 && Code != 2441)
        DrawEdge(Canvas, Top);
    if (In(Code, {2440, 3530, 3531, 3542})) {
        const TSegDir s = DirOf(Top[0], Bottom[0]);
        if (s.Defined())
            PrintCircleTrail(Canvas, Top[0].x, Top[0].y, s.D, s.A, m);
    } else if (!In(Code, {1680, 2800, 2802})) {
        Seg(Canvas, Top[0], Bottom[0]);
    }
    TNn topSt, bottomSt;
    SlopeStations(Top, Bottom, Step, topSt, bottomSt);
    const bool hachure = In(Code, {791, 810, 834, 840, 841, 860, 861, 870, 875, 1530, 1533, 1534,
                                   1535, 1660, 1670, 1671, 2000, 2540, 2711, 2712, 2774, 3320,
                                   3321, 3400, 3420, 3421, 3430, 3440, 3550, 3551, 3650});
    ForPairs(topSt, bottomSt, [&](int64_t k, const TPoint& t, double d, double a) {
        if (hachure) {
            PrintStroke(Canvas, t.x, t.y, Odd(k) ? d / 2 : d, a);
        } else if (Code == 850 || Code == 1672) {
            if (Odd(k))
                PrintStrokeCircle(Canvas, t.x, t.y, d / 2, a, m / 2);
            else
                PrintStroke(Canvas, t.x, t.y, d, a);
        } else if (In(Code, {1680, 2800, 2802})) {
            Canvas.Pen.Width = RoundEven(static_cast<long double>(Size) / 8);
            PrintWedge(Canvas, t.x, t.y, d, m, a);
        } else if (trailCodes) {
            PrintCircleTrail(Canvas, t.x, t.y, d, a, m);
        } else {
            PrintStroke(Canvas, t.x, t.y, d, a);
        }
    });
}

// ---------------------------------------------------------------------------
// Marks along lines

namespace {

// The ticks across the line of codes 902, 1030 (two) and 903 (three), half a
// size apart; the group needs Need of the segment after the mark point, or
// the mark point moves on by Need. Returns the distance to the next mark
// point.
double TickGroup(TCanvas& c, double x, double y, double a, double left, double size, double step,
                 int ticks)
{
    const double need = size * (ticks - 1); // S for two ticks, 2 S for three
    if (left < need)
        return need;
    const long double across = a + kDeg90;
    for (int j = 0; j < ticks; ++j) {
        const TLd at = Off(Ld(x, y), static_cast<long double>(size) / 2 * j, a);
        PrintCentredSegment(c, static_cast<double>(at.X), static_cast<double>(at.Y), size,
                            static_cast<double>(across));
    }
    return static_cast<double>(static_cast<long double>(size) / 2 * (ticks - 1) + step);
}

} // namespace

void PrintMarksAlongLine(TCanvas& Canvas, int32_t Code, const TNn& Points, double Step, double Size)
{
    const double s = Size;
    if (Code == 411) {
        for (size_t i = 1; i < Points.size(); ++i) {
            const TPoint& p = Points[i - 1];
            const TPoint& q = Points[i];
            if (Breaks(p) || Breaks(q))
                continue;
            const TSegDir d = DirOf(p, q);
            if (!d.Defined())
                continue;
            const double across = static_cast<double>(d.A + kDeg90);
            PrintStroke(Canvas, p.x, p.y, s, across);
            PrintStroke(Canvas, q.x, q.y, s, across);
            PrintStroke(Canvas, (static_cast<double>(p.x) + q.x) / 2,
                        (static_cast<double>(p.y) + q.y) / 2, s, across);
            return;
        }
        return;
    }
    const bool stroke = In(Code, {401, 840, 870, 880, 890, 1000, 1160, 1161, 1371, 1494, 1650,
                                  1652, 1660, 1670, 1671, 1672, 1680, 1690, 1700, 2161, 2221,
                                  2222, 2240, 2290, 2300, 2310, 2361, 2370, 2371, 2800, 3320,
                                  3330, 3420, 3430, 4010, 4720, 4730, 4750});
    WalkMarks(Points, Step, [&](double x, double y, double a, int64_t number, int64_t,
                                double left) -> double {
        const double a90 = static_cast<double>(a + kDeg90);
        if (stroke) {
            PrintStroke(Canvas, x, y, s, a90);
        } else if (In(Code, {760, 811, 815, 1751, 1753, 4014, 4015})) {
            PrintCircleAt(Canvas, x, y, s);
        } else if (Code == 860) {
            PrintBracketMark(Canvas, x, y, s, a);
        } else if (In(Code, {901, 905, 930, 940, 2270, 2541})) {
            PrintCentredSegment(Canvas, x, y, s, a90);
        } else if (Code == 902 || Code == 1030) {
            return TickGroup(Canvas, x, y, a, left, s, Step, 2);
        } else if (Code == 903) {
            return TickGroup(Canvas, x, y, a, left, s, Step, 3);
        } else if (Code == 920) {
            PrintConvergingEndStrokes(Canvas, x, y, s, a);
        } else if (Code == 1010) {
            PrintCrossTick(Canvas, 1, x, y, s, static_cast<double>(a + kDeg30));
        } else if (Code == 1090) {
            PrintCrossTick(Canvas, 1, x, y, s, a);
        } else if (Code == 1372 || Code == 1731) {
            PrintFilledTriangle(Canvas, 3, x, y, s, a);
        } else if (Code == 1392) {
            PrintStroke(Canvas, x, y, s, static_cast<double>(a - kDeg30));
        } else if (Code == 1651 && !IsGpsEdition()) {
            PrintThreeCircles(Canvas, x, y, Step, a90, s);
        } else if (Code == 1653) {
            if (Odd(number))
                PrintStrokeCircle(Canvas, x, y, s / 2, a90, s / 5);
            else
                PrintStroke(Canvas, x, y, s, a90);
        } else if (Code == 2162) {
            PrintGableMark(Canvas, x, y, s, a);
        } else if (In(Code, {2230, 2405, 2840})) {
            Canvas.Brush.Style = bsSolid;
            Circle(Canvas, x, y, s);
        } else if (Code == 2297) {
            PrintTickedSegment(Canvas, x, y, s, a90, s);
        } else if (Code == 2320 || Code == 1651) {
            // (1651 in the survey edition)
            PrintCircleTrail(Canvas, x, y, static_cast<double>(LdMul(1.5, Step)), a90, s);
        } else if (In(Code, {2410, 2412, 2413, 2518})) {
            Ring(Canvas, x, y, s);
        } else if (Code == 2560) {
            if (Odd(number))
                Circle(Canvas, x, y, static_cast<long double>(s) / 2);
            else
                Ring(Canvas, x, y, s);
        } else if (Code == 3150) {
            PrintSideTick(Canvas, static_cast<uint8_t>(number & 0xFF), x, y, s, a);
        }
        return Step;
    });
}

void PrintMarksAlongLine5(TCanvas& Canvas, int32_t Code, const TNn& Points, double Step,
                          double Size)
{
    const double s = Size;
    const bool halfFull = In(Code, {791, 810, 834, 840, 841, 860, 861, 870, 875, 1530, 1533, 1534,
                                    1535, 1660, 1670, 2000, 2540, 2711, 2712, 2862, 3400, 3420,
                                    3421, 3430, 3440, 3550, 3551});
    const bool stroke = In(Code, {2170, 2410, 2720, 2774, 3320, 3321, 3330, 3650})
                        || InRange(Code, 4750, 4754);
    WalkMarks(Points, Step, [&](double x, double y, double a, int64_t number, int64_t segment,
                                double) -> double {
        const double a90 = static_cast<double>(a + kDeg90);
        if (halfFull) {
            PrintStroke(Canvas, x, y, Odd(number) ? s / 2 : s, a90);
        } else if (In(Code, {850, 1671, 1672})) {
            if (Odd(number))
                PrintStrokeCircle(Canvas, x, y, s / 2, a90, s / 10);
            else
                PrintStroke(Canvas, x, y, s, a90);
        } else if (Code == 1350 || Code == 1370) {
            if (Odd(number))
                Circle(Canvas, x, y, s);
            else
                Ring(Canvas, x, y, LdMul(1.5, s));
        } else if (Code == 1581 || Code == 1582) {
            PrintCentredSegment(Canvas, x, y, s, a90);
        } else if (Code == 1610) {
            PrintCrossTick(Canvas, 1, x, y, s, static_cast<double>(a + kDeg30));
        } else if (Code == 1680 || InRange(Code, 2800, 2802)) {
            PrintNarrowTriangle(Canvas, x, y, s, a);
        } else if (Code == 1920) {
            PrintCrossTick(Canvas, 1, x, y, s, a);
        } else if (Code == 1960 || Code == 1961) {
            PrintStroke(Canvas, x, y, s, static_cast<double>(a - kDeg30));
        } else if (Code == 2040) {
            PrintBracketMark(Canvas, x, y, s, a);
        } else if (stroke) {
            PrintStroke(Canvas, x, y, s, a90);
        } else if (Code == 2420) {
            PrintFilledTriangle(Canvas, 4, x, y, s, a);
        } else if (Code == 2421) {
            PrintArcMark(Canvas, x, y, s, a, a90);
        } else if (In(Code, {2440, 2441, 3530, 3531})) {
            PrintCircleTrail(Canvas, x, y, static_cast<double>(LdMul(1.5, Step)), a90, s);
        } else if (Code == 2541 || Code == 3350) {
            PrintCrossTick(Canvas, static_cast<uint8_t>(segment & 0xFF), x, y, s, a);
        } else if (Code == 3450 || InRange(Code, 4740, 4743)) {
            Canvas.Brush.Style = bsSolid;
            Canvas.Brush.Color = Canvas.Pen.Color;
            Circle(Canvas, x, y, s);
        } else if (Code == 3470 || Code == 4600) {
            PrintSlantTriangle(Canvas, 4, Odd(number) ? 0 : 2, x, y, s, a);
        } else if (Code == 3510) {
            PrintFilledTriangle(Canvas, 6, x, y, s, a);
        } else if (InRange(Code, 3860, 3862)) {
            Ring(Canvas, x, y, s);
        } else if (Code == 3970 || Code == 3971) {
            if (Odd(number))
                Circle(Canvas, x, y, static_cast<long double>(s) / 2);
            else
                Ring(Canvas, x, y, s);
        } else if (In(Code, {4720, 4721, 4730})) {
            PrintParallelStrokes(Canvas, Code, x, y, s, a);
        } else if (Code == 4763) {
            PrintChevron(Canvas, static_cast<uint8_t>(segment & 0xFF), x, y, s, a);
        } else if (Code == 4770 || Code == 4771) {
            PrintSlantStroke(Canvas, x, y, s, a);
        } else if (Code == 4860 || Code == 4870) {
            PrintSideTick(Canvas, static_cast<uint8_t>(number & 0xFF), x, y, s, a);
        }
        return Step;
    });
}

// ---------------------------------------------------------------------------
// Circles and arcs through three points

bool CircleCentre3Points(const TDn& MapPts, int32_t Count, uint8_t CoordKind, uint8_t CoordUnits,
                         double OriginX, double OriginY, double L0, int32_t& DevX, int32_t& DevY,
                         double DF, int32_t Margin)
{
    DevX = 0;
    DevY = 0;
    if (Count < 3 || MapPts.size() < 3)
        return false;
    double ox = OriginX, oy = OriginY;
    if (CoordKind == 2 && CoordUnits == 1) {
        Mblxy(OriginX, OriginY, L0, ox, oy);
        oy += 500000;
    }
    const TXY& p0 = MapPts[0];
    const TXY& p1 = MapPts[1];
    const TXY& p2 = MapPts[2];
    double d01 = 0, a01 = 0, d02 = 0, a02 = 0, c = 0, a12 = 0;
    Dirug(p0.X, p1.X, p0.Y, p1.Y, d01, a01);
    Dirug(p0.X, p2.X, p0.Y, p2.Y, d02, a02);
    Dirug(p1.X, p2.X, p1.Y, p2.Y, c, a12);
    if (a01 == GEOCALC_NO_ANGLE || a02 == GEOCALC_NO_ANGLE || a12 == GEOCALC_NO_ANGLE)
        return false;
    const long double e = kDeg90 - (static_cast<long double>(a02) - a01);
    const long double r = c / (2 * std::cos(e));
    const long double g = a12 + e;
    const long double cx = p1.X + r * std::cos(g);
    const long double cy = p1.Y + r * std::sin(g);
    const long double dy = Margin + static_cast<long double>(RoundEven64(DF * (ox - cx)));
    const long double dx = Margin + static_cast<long double>(RoundEven64(DF * (cy - oy)));
    // Three points in a line put the centre out of all reach.
    constexpr long double kReach = 1e9;
    if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > kReach || std::fabs(dy) > kReach)
        return false;
    DevX = static_cast<int32_t>(dx);
    DevY = static_cast<int32_t>(dy);
    return true;
}

namespace {

// The radius to ScreenPts[0], or false when it is out of the device's reach.
bool RadiusTo(const TPoint& p, int32_t cx, int32_t cy, int32_t& r)
{
    const long double dx = static_cast<long double>(p.x) - cx;
    const long double dy = static_cast<long double>(p.y) - cy;
    const long double d = std::sqrt(dx * dx + dy * dy);
    if (!(d <= 1e9))
        return false;
    r = RoundEven(d);
    return true;
}

void CircleFailed(TCanvas& Canvas, const TNn& ScreenPts)
{
    Ui().ShowMessage(PrintCircleMessage);
    Canvas.Pen.Color = clRed;
    Canvas.Pen.Width = 2;
    if (!ScreenPts.empty())
        Circle(Canvas, ScreenPts[0].x, ScreenPts[0].y, 10);
}

} // namespace

void PrintCircle3Points(TCanvas& Canvas, const TNn& ScreenPts, uint8_t Count, uint8_t CoordKind,
                        uint8_t CoordUnits, uint8_t Kind, double OriginX, double OriginY,
                        double L0, const TDn& MapPts, double DF, int32_t Margin)
{
    int32_t cx = 0, cy = 0, r = 0;
    if (ScreenPts.empty()
        || !CircleCentre3Points(MapPts, Count, CoordKind, CoordUnits, OriginX, OriginY, L0, cx,
                                cy, DF, Margin)
        || !RadiusTo(ScreenPts[0], cx, cy, r)) {
        CircleFailed(Canvas, ScreenPts);
        return;
    }
    if (Kind == 3)
        Canvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
    else
        Canvas.Arc(cx - r, cy - r, cx + r, cy + r, cx + r, cy + r, cx + r, cy + r);
}

void PrintArc3Points(TCanvas& Canvas, const TNn& ScreenPts, uint8_t Count, uint8_t CoordKind,
                     uint8_t CoordUnits, double OriginX, double OriginY, double L0,
                     const TDn& MapPts, double DF, int32_t Margin)
{
    int32_t cx = 0, cy = 0, r = 0;
    if (ScreenPts.size() < 3
        || !CircleCentre3Points(MapPts, Count, CoordKind, CoordUnits, OriginX, OriginY, L0, cx,
                                cy, DF, Margin)
        || !RadiusTo(ScreenPts[0], cx, cy, r)) {
        CircleFailed(Canvas, ScreenPts);
        return;
    }
    Canvas.Arc(cx - r, cy - r, cx + r, cy + r, ScreenPts[2].x, ScreenPts[2].y, ScreenPts[0].x,
               ScreenPts[0].y);
}
