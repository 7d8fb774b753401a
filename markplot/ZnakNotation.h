#pragma once
// The notation the printed signs are written in (internal to markplot).
//
// A sign is drawn about its anchor (X, Y) in device pixels; a point (dx, dy)
// of a sign is the pixel (X + dx, Y + dy), x to the right, y downward. Each
// primitive is one call on the canvas, with its current pen and brush:
//
//   z.line({A, B, C})          move to A, lines to B and C (one pen stroke)
//   z.disc(C, R)               the ellipse over C -/+ (R, R): a filled circle
//   z.ellipse(A, B)            the ellipse over the box A-B
//   z.ring(C, R)               the arc over the disc's box from its lower
//                              right corner back to it: the whole circle,
//                              pen only
//   z.arc(C, R, A, B)          the arc over the disc's box from the ray
//                              through A counter-clockwise to the ray
//                              through B, pen only; A = (R, 0), B = (-R, 0)
//                              is the upper half circle
//   z.arcEllipse(C, H, K, A, B) the same over C -/+ (H, K)
//   z.sector(C, R, A, B)       the pie over the same box and rays, filled
//   z.rect(A, B)               the rectangle with those corners, filled
//   z.poly({A, B, C})          the filled polygon, closed by the canvas
//   Sign(z.at(dx, dy), ...)    another sign with its anchor at (dx, dy)
//
// All points (centres, ray points, corners) are relative to the anchor.
// Arithmetic: integer sums and multiples are exact; "a div n" is Div(a, n)
// (truncating toward zero); round(c·x) is rnd(c, x), the product formed in
// extended precision from the double constant and rounded once, a half to
// the even neighbour (rnd(0.71, 50) = 35); round(x / c) is rdiv(x, c), a real
// division.
//
// So a sign routine reads like its row, for example
//   ring (0, 0) r R; line (−u, −u)–(u, u) (where u = round(0.75R))
// is
//   const int32_t u = rnd(0.75, R);
//   z.ring({0, 0}, R);
//   z.line({{-u, -u}, {u, u}});

#include "platform/Graphics.h"
#include "platform/Numbers.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace znak {

// A point of a sign, in pixels from its anchor.
struct P {
    int32_t x = 0;
    int32_t y = 0;
};

// round(c · x), the product in extended precision.
inline int32_t rnd(double c, long double x) { return RoundMul(c, x); }
// round(x / c), a real division.
inline int32_t rdiv(long double x, double c) { return RoundEven(x / static_cast<long double>(c)); }

// The dispatchers' arguments as the table rows use them.
struct TZnArgs {
    int32_t Code = 0;
    int32_t Size = 0;
    int32_t Size2 = 0;
    int32_t Size3 = 0;
    uint8_t Variant = 0;
    double SizeD = 0;
    bool VariantOdd() const { return (Variant & 1) != 0; }
};

// A canvas with a sign's anchor.
class TZn {
public:
    TZn(TCanvas& canvas, int32_t x, int32_t y) : Canvas(canvas), X(x), Y(y) {}

    TCanvas& Canvas;
    int32_t X;
    int32_t Y;

    // The same canvas with the anchor moved to (dx, dy).
    TZn at(int32_t dx, int32_t dy) const { return TZn(Canvas, Ax(dx), Ay(dy)); }
    TZn at(P p) const { return at(p.x, p.y); }

    void line(std::initializer_list<P> pts) const
    {
        bool first = true;
        for (const P& p : pts) {
            if (first)
                Canvas.MoveTo(Ax(p.x), Ay(p.y));
            else
                Canvas.LineTo(Ax(p.x), Ay(p.y));
            first = false;
        }
    }

    void disc(P c, int32_t r) const
    {
        const TRect b = Box(c, r, r);
        Canvas.Ellipse(b.Left, b.Top, b.Right, b.Bottom);
    }

    // A disc about the anchor with a real radius: each corner of its box is
    // rounded from the real sum (X - r, Y - r, X + r, Y + r).
    void discReal(long double r) const
    {
        Canvas.Ellipse(RoundEven(X - r), RoundEven(Y - r), RoundEven(X + r), RoundEven(Y + r));
    }

    void ellipse(P a, P b) const { Canvas.Ellipse(Ax(a.x), Ay(a.y), Ax(b.x), Ay(b.y)); }

    void ring(P c, int32_t r) const
    {
        const TRect b = Box(c, r, r);
        Canvas.Arc(b.Left, b.Top, b.Right, b.Bottom, b.Right, b.Bottom, b.Right, b.Bottom);
    }

    void arc(P c, int32_t r, P from, P to) const { arcEllipse(c, r, r, from, to); }

    void arcEllipse(P c, int32_t h, int32_t k, P from, P to) const
    {
        const TRect b = Box(c, h, k);
        Canvas.Arc(b.Left, b.Top, b.Right, b.Bottom, Ax(from.x), Ay(from.y), Ax(to.x), Ay(to.y));
    }

    void sector(P c, int32_t r, P from, P to) const
    {
        const TRect b = Box(c, r, r);
        Canvas.Pie(b.Left, b.Top, b.Right, b.Bottom, Ax(from.x), Ay(from.y), Ax(to.x), Ay(to.y));
    }

    void rect(P a, P b) const { Canvas.Rectangle(Ax(a.x), Ay(a.y), Ax(b.x), Ay(b.y)); }

    void poly(std::initializer_list<P> pts) const
    {
        constexpr size_t kLocal = 32; // the signs use at most 22 points
        TPoint local[kLocal];
        std::vector<TPoint> more;
        TPoint* out = local;
        if (pts.size() > kLocal) {
            more.resize(pts.size());
            out = more.data();
        }
        size_t n = 0;
        for (const P& p : pts)
            out[n++] = TPoint{Ax(p.x), Ay(p.y)};
        Canvas.Polygon(out, static_cast<int>(n));
    }

private:
    // Anchor plus offset; sums beyond the canvas's integers wrap instead of
    // being undefined.
    int32_t Ax(int64_t dx) const { return static_cast<int32_t>(X + dx); }
    int32_t Ay(int64_t dy) const { return static_cast<int32_t>(Y + dy); }
    // The box of centre c with half-axes h and k.
    TRect Box(P c, int64_t h, int64_t k) const
    {
        return TRect{Ax(c.x - h), Ay(c.y - k), Ax(c.x + h), Ay(c.y + k)};
    }
};

} // namespace znak
