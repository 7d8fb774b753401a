// Angles, linear equations, plane geometry and coordinate texts of geocalc.
// (The Gauss–Krüger projection is in GaussKruger.cpp.)

#include "geocalc/GeoCalc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

constexpr long double kPiL = 3.14159265358979323846264338327950288L;
constexpr long double kSecondsPerRadian = 648000.0L / kPiL;
constexpr double kTwoPi = 6.28318530717958647692528676655900577;

// Relative tolerance of the double geometry: points this close (in units of
// the largest coordinate involved) count as touching.
constexpr long double kTouch = 1e-12L;

using Int128 = __int128;

// Rounds num / den (den > 0) to the nearest integer, a half to the even one.
int64_t DivRoundEven(Int128 num, Int128 den)
{
    Int128 q = num / den;
    Int128 r = num % den;
    if (r < 0) {  // make it a floor division
        q -= 1;
        r += den;
    }
    const Int128 twice = 2 * r;
    if (twice > den || (twice == den && (q & 1) != 0))
        q += 1;
    return static_cast<int64_t>(q);
}

long double Largest(std::initializer_list<double> values)
{
    long double m = 1;
    for (double v : values)
        m = std::max(m, std::fabs(static_cast<long double>(v)));
    return m;
}

// Squared distance from p to the segment a-b.
long double SegmentDistance2(long double px, long double py, long double ax, long double ay,
                             long double bx, long double by)
{
    const long double dx = bx - ax, dy = by - ay;
    const long double len2 = dx * dx + dy * dy;
    long double t = 0;
    if (len2 > 0)
        t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0L, 1.0L);
    const long double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return ex * ex + ey * ey;
}

// Appends the decimal digits of v (v >= 0), at least minDigits of them.
char* PutUnsigned(char* out, int64_t v, int minDigits)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n < minDigits)
        digits[n++] = '0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

char* PutText(char* out, const char* text)
{
    const size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
}

// "B=41°18'25.3\"": one angle of the coordinate text.
char* PutAngle(char* out, const char* name, double a)
{
    out = PutText(out, name);
    if (!std::isfinite(a) || std::fabs(a) > 1e9)
        return PutText(out, "?");
    const long double seconds = std::fabs(static_cast<long double>(a)) * kSecondsPerRadian;
    const int64_t tenths = static_cast<int64_t>(std::nearbyint(seconds * 10));
    if (a < 0 && tenths != 0)
        out = PutText(out, "-");
    out = PutUnsigned(out, tenths / 36000, 1);
    out = PutText(out, "°");
    out = PutUnsigned(out, tenths % 36000 / 600, 2);
    out = PutText(out, "'");
    out = PutUnsigned(out, tenths % 600 / 10, 2);
    out = PutText(out, ".");
    out = PutUnsigned(out, tenths % 10, 1);
    return PutText(out, "\"");
}

} // namespace

void Rad2(double D, double M, double S, double* Result)
{
    const long double seconds = static_cast<long double>(D) * 3600 + static_cast<long double>(M) * 60 + S;
    *Result = static_cast<double>(seconds / kSecondsPerRadian);
}

void Gra2(double A, double* D, double* M, double* S)
{
    if (!std::isfinite(A)) {
        *D = *M = *S = NAN;
        return;
    }
    long double ts = std::fabs(static_cast<long double>(A)) * kSecondsPerRadian;
    const long double whole = std::nearbyint(ts);
    if (std::fabs(ts - whole) <= 1e-9L)
        ts = whole;
    long double deg = std::floor(ts / 3600);
    ts -= deg * 3600;
    if (ts < 0) {  // the quotient was rounded up
        deg -= 1;
        ts += 3600;
    }
    long double min = std::floor(ts / 60);
    if (min > 59)
        min = 59;
    double sec = static_cast<double>(ts - min * 60);
    if (sec < 0)
        sec = 0;
    if (sec >= 60) {  // a hair below 60 that rounded up: carry it
        sec = 0;
        min += 1;
        if (min >= 60) {
            min = 0;
            deg += 1;
        }
    }
    const double sign = A < 0 ? -1.0 : 1.0;
    // Zero parts stay +0, so that no "-0" is ever printed.
    *D = deg == 0 ? 0.0 : sign * static_cast<double>(deg);
    *M = min == 0 ? 0.0 : sign * static_cast<double>(min);
    *S = sec == 0 ? 0.0 : sign * sec;
}

int32_t MGAUSS(int32_t N, const double* A, const double* B, double* X)
{
    if (N < 1 || N > 5)
        return 0;
    long double a[5][6];
    long double scale[5];
    bool good = true;
    for (int i = 0; i < N; ++i) {
        scale[i] = 0;
        for (int j = 0; j < N; ++j) {
            const double v = A[i * 5 + j];
            good = good && std::isfinite(v);
            a[i][j] = v;
            scale[i] = std::max(scale[i], std::fabs(a[i][j]));
        }
        good = good && std::isfinite(B[i]) && scale[i] > 0;
        a[i][N] = B[i];
    }
    // A pivot this small against its row's size means the rows are dependent
    // (within the precision of the double coefficients).
    const long double tiny = 4.0L * N * DBL_EPSILON;
    int order[5] = {0, 1, 2, 3, 4};
    for (int k = 0; good && k < N; ++k) {
        int best = k;
        long double bestSize = -1;
        for (int i = k; i < N; ++i) {
            const long double size = std::fabs(a[order[i]][k]) / scale[order[i]];
            if (size > bestSize) {
                bestSize = size;
                best = i;
            }
        }
        if (!(bestSize > tiny)) {
            good = false;
            break;
        }
        std::swap(order[k], order[best]);
        const int p = order[k];
        for (int i = k + 1; i < N; ++i) {
            const int r = order[i];
            const long double f = a[r][k] / a[p][k];
            for (int j = k; j <= N; ++j)
                a[r][j] -= f * a[p][j];
        }
    }
    long double x[5] = {};
    for (int k = N - 1; good && k >= 0; --k) {
        const int p = order[k];
        long double s = a[p][N];
        for (int j = k + 1; j < N; ++j)
            s -= a[p][j] * x[j];
        x[k] = s / a[p][k];
        good = std::isfinite(static_cast<double>(x[k]));
    }
    for (int k = 0; k < N; ++k)
        X[k] = good ? static_cast<double>(x[k]) : 0.0;
    return good ? 1 : 0;
}

void Dirug(double X1, double X2, double Y1, double Y2, double* Dist, double* Angle)
{
    const double dx = X2 - X1, dy = Y2 - Y1;
    *Dist = std::hypot(dx, dy);
    if ((dx == 0 && dy == 0) || !std::isfinite(dx) || !std::isfinite(dy)) {
        *Angle = GEOCALC_NO_ANGLE;
        return;
    }
    double a = std::atan2(dy, dx);
    if (a < 0)
        a += kTwoPi;
    // Just below the X axis the sum rounds to 2 pi, which is the axis itself;
    // -0 becomes +0.
    if (a >= kTwoPi || a == 0)
        a = 0;
    *Angle = a;
}

void Area(const GcPointD* Pts, int32_t N, double* Result)
{
    *Result = 0;
    if (Pts == nullptr || N < 3)
        return;
    // Relative to the first point, so that large plane coordinates do not
    // cancel; the closing edge back to the first point then adds nothing.
    const long double x0 = Pts[1].X, y0 = Pts[1].Y;
    long double sum = 0;
    for (int32_t i = 2; i < N; ++i) {
        const long double ax = Pts[i].X - x0, ay = Pts[i].Y - y0;
        const long double bx = Pts[i + 1].X - x0, by = Pts[i + 1].Y - y0;
        sum += ax * by - bx * ay;
    }
    *Result = static_cast<double>(std::fabs(sum) / 2);
}

int32_t Bounded(int32_t X, int32_t Y, const GcPointI* Poly, int32_t Count)
{
    if (Poly == nullptr || Count < 3)
        return 0;
    bool inside = false;
    for (int32_t i = 0, j = Count - 1; i < Count; j = i++) {
        const int64_t ax = Poly[j].x, ay = Poly[j].y, bx = Poly[i].x, by = Poly[i].y;
        // Positive when (X, Y) lies left of the edge a->b.
        const Int128 cross = Int128(bx - ax) * (Y - ay) - Int128(by - ay) * (X - ax);
        if (cross == 0 && X >= std::min(ax, bx) && X <= std::max(ax, bx) && Y >= std::min(ay, by)
            && Y <= std::max(ay, by))
            return 1;  // on the boundary
        // Does the edge cross the ray from (X, Y) toward +x?
        if ((ay > Y) != (by > Y) && (by > ay ? cross > 0 : cross < 0))
            inside = !inside;
    }
    return inside ? 1 : 0;
}

int32_t BoundedD(double X, double Y, const GcPointD* Poly, int32_t Count)
{
    if (Poly == nullptr || Count < 3 || !std::isfinite(X) || !std::isfinite(Y))
        return 0;
    bool inside = false;
    for (int32_t i = 0, j = Count - 1; i < Count; j = i++) {
        const double ax = Poly[j].X, ay = Poly[j].Y, bx = Poly[i].X, by = Poly[i].Y;
        const long double tol = kTouch * Largest({X, Y, ax, ay, bx, by});
        if (SegmentDistance2(X, Y, ax, ay, bx, by) <= tol * tol)
            return 1;  // on the boundary
        if ((ay > Y) != (by > Y)) {
            const long double cross = (static_cast<long double>(bx) - ax) * (static_cast<long double>(Y) - ay)
                                      - (static_cast<long double>(by) - ay) * (static_cast<long double>(X) - ax);
            if (by > ay ? cross > 0 : cross < 0)
                inside = !inside;
        }
    }
    return inside ? 1 : 0;
}

void Croiser(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t PX, int32_t PY, double R,
             int32_t* Flag)
{
    const long double d2 = SegmentDistance2(PX, PY, X1, Y1, X2, Y2);
    *Flag = (R >= 0 && d2 <= static_cast<long double>(R) * R) ? 1 : 0;
}

void Line2Croiser(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                  int32_t X4, int32_t Y4, int32_t* X, int32_t* Y, int32_t* Flag)
{
    const int64_t d1x = int64_t(X2) - X1, d1y = int64_t(Y2) - Y1;
    const int64_t d2x = int64_t(X4) - X3, d2y = int64_t(Y4) - Y3;
    const int64_t wx = int64_t(X3) - X1, wy = int64_t(Y3) - Y1;
    auto cross = [](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        return Int128(ax) * by - Int128(ay) * bx;
    };
    auto dot = [](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        return Int128(ax) * bx + Int128(ay) * by;
    };
    auto found = [&](int64_t x, int64_t y) {
        *X = static_cast<int32_t>(x);
        *Y = static_cast<int32_t>(y);
        *Flag = 1;
    };
    *Flag = 0;

    Int128 den = cross(d1x, d1y, d2x, d2y);
    if (den != 0) {
        Int128 t = cross(wx, wy, d2x, d2y);  // parameter on the first, times den
        Int128 u = cross(wx, wy, d1x, d1y);  // parameter on the second, times den
        if (den < 0) {
            den = -den;
            t = -t;
            u = -u;
        }
        if (t < 0 || t > den || u < 0 || u > den)
            return;
        found(DivRoundEven(Int128(X1) * den + Int128(d1x) * t, den),
              DivRoundEven(Int128(Y1) * den + Int128(d1y) * t, den));
        return;
    }

    // Parallel, or one of them (or both) a single point.
    const bool point1 = d1x == 0 && d1y == 0, point2 = d2x == 0 && d2y == 0;
    auto onSegment = [&](int64_t px, int64_t py, int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        return cross(bx - ax, by - ay, px - ax, py - ay) == 0 && px >= std::min(ax, bx)
               && px <= std::max(ax, bx) && py >= std::min(ay, by) && py <= std::max(ay, by);
    };
    if (point1 || point2) {
        if (point1 && onSegment(X1, Y1, X3, Y3, X4, Y4))
            found(X1, Y1);
        else if (point2 && onSegment(X3, Y3, X1, Y1, X2, Y2))
            found(X3, Y3);
        return;
    }
    if (cross(wx, wy, d1x, d1y) != 0)
        return;  // parallel, apart
    // On one line: overlap of the parameter ranges along the first segment.
    const Int128 len = dot(d1x, d1y, d1x, d1y);
    const Int128 s3 = dot(wx, wy, d1x, d1y);
    const Int128 s4 = dot(int64_t(X4) - X1, int64_t(Y4) - Y1, d1x, d1y);
    const Int128 lo = std::max<Int128>(0, std::min(s3, s4));
    const Int128 hi = std::min<Int128>(len, std::max(s3, s4));
    if (lo > hi)
        return;
    if (lo < hi) {
        *Flag = 2;
        return;
    }
    if (lo == 0)
        found(X1, Y1);
    else
        found(X2, Y2);
}

void DoisLine(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
              double Y4, double* X, double* Y, int32_t* Flag)
{
    *Flag = 0;
    for (double v : {X1, Y1, X2, Y2, X3, Y3, X4, Y4})
        if (!std::isfinite(v))
            return;
    using LD = long double;
    const LD tol = kTouch * Largest({X1, Y1, X2, Y2, X3, Y3, X4, Y4});
    auto found = [&](LD x, LD y) {
        *X = static_cast<double>(x);
        *Y = static_cast<double>(y);
        *Flag = 1;
    };

    // Segment a-b and c-d; a-b is made the longer one.
    LD ax = X1, ay = Y1, bx = X2, by = Y2, cx = X3, cy = Y3, ex = X4, ey = Y4;
    LD len1 = std::hypot(bx - ax, by - ay), len2 = std::hypot(ex - cx, ey - cy);
    if (len1 < len2) {
        std::swap(ax, cx);
        std::swap(ay, cy);
        std::swap(bx, ex);
        std::swap(by, ey);
        std::swap(len1, len2);
    }
    const LD d1x = bx - ax, d1y = by - ay, d2x = ex - cx, d2y = ey - cy;
    const LD wx = cx - ax, wy = cy - ay;

    if (len1 <= tol) {  // both are a single point
        if (std::hypot(wx, wy) <= tol)
            found(ax, ay);
        return;
    }
    if (len2 <= tol) {  // the shorter one is a point
        if (SegmentDistance2(cx, cy, ax, ay, bx, by) <= tol * tol)
            found(cx, cy);
        return;
    }

    const LD den = d1x * d2y - d1y * d2x;  // len1 len2 sin(angle)
    // Parallel when the shorter segment turns away from the longer one's
    // direction by no more than the tolerance over its length.
    if (std::fabs(den) > tol * len1) {
        const LD t = (wx * d2y - wy * d2x) / den;
        const LD u = (wx * d1y - wy * d1x) / den;
        const LD tt = tol / len1, tu = tol / len2;
        if (t < -tt || t > 1 + tt || u < -tu || u > 1 + tu)
            return;
        const LD tc = std::clamp(t, LD(0), LD(1));
        found(ax + tc * d1x, ay + tc * d1y);
        return;
    }

    // Parallel: on one line when both ends of the shorter lie on the longer's
    // line; then the overlap along the longer one decides.
    const LD ux = d1x / len1, uy = d1y / len1;
    const LD off3 = std::fabs(wx * uy - wy * ux);
    const LD off4 = std::fabs((ex - ax) * uy - (ey - ay) * ux);
    if (off3 > tol || off4 > tol)
        return;
    const LD s3 = wx * ux + wy * uy;
    const LD s4 = (ex - ax) * ux + (ey - ay) * uy;
    const LD lo = std::max(LD(0), std::min(s3, s4));
    const LD hi = std::min(len1, std::max(s3, s4));
    if (lo > hi + tol)
        return;
    if (hi - lo > tol) {
        *Flag = 2;
        return;
    }
    const LD s = std::clamp((lo + hi) / 2, LD(0), len1);
    found(ax + s * ux, ay + s * uy);
}

void GeoDistanse(double X1, double Y1, double X2, double Y2, double* Result)
{
    *Result = std::hypot(X2 - X1, Y2 - Y1);
}

int32_t GeoKor2(char* Text, int32_t TextSize, double B, double L)
{
    char buffer[96];
    char* end = PutAngle(buffer, "B=", B);
    end = PutText(end, " ");
    end = PutAngle(end, "L=", L);
    const int32_t length = static_cast<int32_t>(end - buffer);
    if (Text != nullptr && TextSize > 0) {
        int32_t n = std::min(length, TextSize - 1);
        // Never cut a character in two: step back over continuation bytes.
        while (n > 0 && n < length && (static_cast<unsigned char>(buffer[n]) & 0xC0) == 0x80)
            --n;
        std::memcpy(Text, buffer, static_cast<size_t>(n));
        Text[n] = '\0';
    }
    return length;
}

void Cnv(int32_t* X1, int32_t* Y1, int32_t* X2, int32_t* Y2)
{
    if (*X1 > *X2)
        std::swap(*X1, *X2);
    if (*Y1 > *Y2)
        std::swap(*Y1, *Y2);
}
