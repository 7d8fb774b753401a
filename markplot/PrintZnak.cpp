#include "markplot/PrintZnak.h"

#include "geocalc/GeoCalcCpp.h"
#include "markplot/ZnakNotation.h"
#include "markplot/ZnakSigns.h"
#include "platform/Numbers.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

using namespace znak;

// ---------------------------------------------------------------------------
// Named point signs

namespace znak {

void PrnLuk(const TZn& z, int32_t R)
{
    const int32_t u = rnd(0.75, R);
    z.ring({0, 0}, R);
    z.line({{-u, -u}, {u, u}});
}

void PrnPesok(const TZn& z, int32_t R, int32_t D)
{
    const int32_t u = rnd(1.5, D), v = rnd(1.3, D), w = rnd(1.8, D), p = rnd(0.3, D);
    z.disc({0, 0}, R);
    z.disc({-D, -u}, R);
    z.disc({-D, u}, R);
    z.disc({-2 * D, 0}, R);
    z.disc({v, -D}, R);
    z.disc({D, 2 * D}, R);
    z.disc({w, p}, R);
}

void PrnGidrantKol(const TZn& z, int32_t R)
{
    z.ring({0, 0}, R);
    z.sector({0, 0}, R, {R, R}, {-R, -R});
}

void PrnRasval(const TZn& z, int32_t DX, int32_t DY)
{
    const int32_t u = rdiv(DX, 6);
    z.disc({-DX, -DY}, u);
    z.disc({DX, -DY}, u);
    z.disc({-DX, DY}, u);
    z.disc({DX, DY}, u);
    z.disc({0, -DY}, u);
    z.disc({0, DY}, u);
}

void PrnRasval10(const TZn& z, int32_t DX, int32_t DY)
{
    const int32_t u = rdiv(DX, 8);
    z.disc({-DX, -DY}, u);
    z.disc({DX, -DY}, u);
    z.disc({-DX, DY}, u);
    z.disc({DX, DY}, u);
    z.disc({0, -DY}, u);
    z.disc({0, DY}, u);
    z.disc({-DX, 0}, u);
    z.disc({DX, 0}, u);
}

} // namespace znak

void PrnLuk(TCanvas& Canvas, int32_t X, int32_t Y, int32_t R) { znak::PrnLuk(TZn(Canvas, X, Y), R); }

void PrnPesok(TCanvas& Canvas, int32_t X, int32_t Y, int32_t R, int32_t D)
{
    znak::PrnPesok(TZn(Canvas, X, Y), R, D);
}

void PrnGidrantKol(TCanvas& Canvas, int32_t X, int32_t Y, int32_t R)
{
    znak::PrnGidrantKol(TZn(Canvas, X, Y), R);
}

void PrnRasval(TCanvas& Canvas, int32_t X, int32_t Y, int32_t DX, int32_t DY)
{
    znak::PrnRasval(TZn(Canvas, X, Y), DX, DY);
}

void PrnRasval10(TCanvas& Canvas, int32_t X, int32_t Y, int32_t DX, int32_t DY)
{
    znak::PrnRasval10(TZn(Canvas, X, Y), DX, DY);
}

// ---------------------------------------------------------------------------
// Arrows and leaders

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The direction of p -> q on the pixels (x in the first role); false for a
// zero-length segment.
bool DirectionOf(const TPoint& p, const TPoint& q, long double& a)
{
    double dist = 0, angle = 0;
    Dirug(p.x, q.x, p.y, q.y, dist, angle);
    a = angle;
    return angle != GEOCALC_NO_ANGLE;
}

void Line(TCanvas& c, const TPoint& a, const TPoint& b)
{
    c.MoveTo(a.x, a.y);
    c.LineTo(b.x, b.y);
}

// The barb at T for the angle theta and the length L: the line from T to
// (round(T.x - L cos theta), round(T.y - L sin theta)).
void Barb(TCanvas& c, const TPoint& t, long double theta, long double L)
{
    Line(c, t, TPoint{RoundEven(t.x - L * std::cos(theta)), RoundEven(t.y - L * std::sin(theta))});
}

// An arrow head at T for a segment of direction a: the barbs at a + 30° and
// a - 30°, pointing back along the segment.
void Head(TCanvas& c, const TPoint& t, long double a, long double L)
{
    Barb(c, t, a + kPi / 6, L);
    Barb(c, t, a - kPi / 6, L);
}

} // namespace

void Strelka2(TCanvas& Canvas, const TNn& Pts, double Len)
{
    if (Pts.size() < 2)
        return;
    const TPoint& p0 = Pts[0];
    const TPoint& p1 = Pts[1];
    Line(Canvas, p0, p1);
    long double a = 0;
    if (!DirectionOf(p0, p1, a))
        return;
    const long double L = LdMul(0.6, Len);
    Head(Canvas, p1, a, L);
    const TPoint q{p1.x - RoundEven(L * std::cos(a)), p1.y - RoundEven(L * std::sin(a))};
    Head(Canvas, q, a, L);
}

void StrelkaSvjazi(TCanvas& Canvas, const TNn& Pts, int32_t R)
{
    if (Pts.size() < 2)
        return;
    Line(Canvas, Pts[0], Pts[1]);
    TZn(Canvas, Pts[1].x, Pts[1].y).disc({0, 0}, R);
}

void NaprTechenPrn(TCanvas& Canvas, const TNn& Pts, int32_t Len)
{
    if (Pts.size() < 2)
        return;
    Line(Canvas, Pts[0], Pts[1]);
    long double a = 0;
    if (DirectionOf(Pts[0], Pts[1], a))
        Head(Canvas, Pts[1], a, Len);
}

void PrnDrenaj(TCanvas& Canvas, const TNn& Pts, int32_t Len) { NaprTechenPrn(Canvas, Pts, Len); }

void PrnVynoska(TCanvas& Canvas, const TNn& Pts, int32_t Len)
{
    if (Pts.size() < 2)
        return;
    Canvas.MoveTo(Pts[0].x, Pts[0].y);
    for (size_t i = 1; i < Pts.size(); ++i)
        Canvas.LineTo(Pts[i].x, Pts[i].y);
    long double a = 0;
    if (DirectionOf(Pts[Pts.size() - 2], Pts.back(), a))
        Head(Canvas, Pts.back(), a, Len);
}

// ---------------------------------------------------------------------------
// Dispatch by classifier code
//
// Each family has one table of rows: the codes of the row (single codes and
// ranges, "91-94, 96") and what the row draws, written in the notation of
// ZnakNotation.h with the dispatcher's arguments a.Size, a.Size2, a.Size3,
// a.Variant, a.SizeD and a.Code. Adding a sign is one row. The index from
// code to row is built by the compiler, which also rejects a malformed code
// list and a code listed in two rows. A code without a row draws nothing.

namespace {

constexpr int32_t kMaxZnakCode = 6417;
constexpr uint16_t kNoRow = 0xFFFF;

using Z = const TZn&;
using A = const TZnArgs&;
using TZnDraw = void (*)(Z, A);

struct TZnRow {
    std::string_view Codes;
    TZnDraw Draw;
};

using TZnIndex = std::array<uint16_t, kMaxZnakCode + 1>;

// Calls fn(lo, hi) for each code or range of a row's list; a list that is
// not digits, ranges, commas and blanks does not compile.
template <class Fn>
constexpr void ForEachSpan(std::string_view list, Fn fn)
{
    size_t i = 0;
    const auto number = [&] {
        if (i >= list.size() || list[i] < '0' || list[i] > '9')
            throw "a code list holds something other than codes";
        int32_t v = 0;
        while (i < list.size() && list[i] >= '0' && list[i] <= '9')
            v = v * 10 + (list[i++] - '0');
        return v;
    };
    bool any = false;
    while (i < list.size()) {
        while (i < list.size() && list[i] == ' ')
            ++i;
        const int32_t lo = number();
        int32_t hi = lo;
        if (i < list.size() && list[i] == '-') {
            ++i;
            hi = number();
        }
        if (lo > hi || hi > kMaxZnakCode)
            throw "a code range is empty or beyond the codes";
        fn(lo, hi);
        any = true;
        while (i < list.size() && list[i] == ' ')
            ++i;
        if (i < list.size()) {
            if (list[i] != ',')
                throw "codes are separated by commas";
            ++i;
        }
    }
    if (!any)
        throw "a row without codes";
}

template <size_t N>
consteval TZnIndex BuildIndex(const TZnRow (&rows)[N])
{
    static_assert(N < kNoRow);
    TZnIndex index{};
    index.fill(kNoRow);
    for (size_t r = 0; r < N; ++r)
        ForEachSpan(rows[r].Codes, [&](int32_t lo, int32_t hi) {
            for (int32_t code = lo; code <= hi; ++code) {
                if (index[code] != kNoRow)
                    throw "a code is listed in two rows";
                index[code] = static_cast<uint16_t>(r);
            }
        });
    return index;
}

// Scale family 10. The rows of the sign routines drawn by code (the
// PrnZnak10_* and PrnZnak5_* families) join this table as those routines
// are written.
constexpr TZnRow kRows10[] = {
    {"12, 2291, 2294, 2404, 2405, 2611, 2780", [](Z z, A a) { z.discReal(a.SizeD); }},
    {"121, 122, 500, 1830, 2320, 2330, 2820", [](Z z, A a) { z.disc({0, 0}, a.Size); }},
    {"741", [](Z z, A a) {
         z.line({{0, -a.Size}, {0, a.Size}});
         z.line({{-a.Size, 0}, {a.Size, 0}});
     }},
    {"850, 1390, 2510, 2512, 2515, 2516, 2518, 2610, 2613, 3166, 3172",
     [](Z z, A a) { z.ring({0, 0}, a.Size); }},
    {"1444", [](Z z, A a) { PrnGidrantKol(z, a.Size); }},
    {"1445", [](Z z, A a) { PrnLuk(z, a.Size); }},
    {"2612", [](Z z, A a) {
         if (a.VariantOdd())
             z.disc({0, 0}, a.Size);
         else
             z.ring({0, 0}, 2 * a.Size);
     }},
    {"2830", [](Z z, A a) { PrnPesok(z, a.Size, a.Size3); }},
};

// Scale family 5.
constexpr TZnRow kRows5[] = {
    {"41, 53, 413, 510, 513, 970, 971, 2600, 3100, 3101, 3680, 3681, 3690, 3710, 3711, 3732, "
     "3733, 4090",
     [](Z z, A a) { z.ring({0, 0}, a.Size); }},
    {"230, 263, 920, 2440, 2441, 2650, 3300-3302, 3530, 3531, 3542, 3582, 3630, 3640, 4100, "
     "4550-4552, 4556, 4580",
     [](Z z, A a) { z.disc({0, 0}, a.Size); }},
    {"400", [](Z z, A a) {
         const int32_t s = a.Size;
         z.line({{-s, s}, {-s, -s}, {0, 0}, {s, -s}, {s, s}});
     }},
    {"520", [](Z z, A a) {
         PrnLuk(z, a.Size);
         z.ring({0, 0}, 2 * a.Size);
     }},
    {"710", [](Z z, A a) {
         z.line({{0, -a.Size}, {0, a.Size}});
         z.line({{-a.Size, 0}, {a.Size, 0}});
     }},
    {"940, 941, 1072, 1073, 1075, 3080-3084",
     [](Z z, A a) { z.rect({-a.Size, -a.Size}, {a.Size, a.Size}); }},
    {"1131, 1540, 3060, 5122, 5140, 5170",
     [](Z z, A a) { z.rect({-a.Size, -a.Size3}, {a.Size, a.Size3}); }},
    {"1170-1172", [](Z z, A a) { PrnLuk(z, a.Size); }},
    {"4120", [](Z z, A a) {
         if (a.VariantOdd())
             z.disc({0, 0}, a.Size);
         else
             z.ring({0, 0}, 2 * a.Size);
     }},
};

constexpr TZnIndex kIndex10 = BuildIndex(kRows10);
constexpr TZnIndex kIndex5 = BuildIndex(kRows5);

void Dispatch(const TZnRow* rows, const TZnIndex& index, TCanvas& Canvas, const TZnArgs& args,
              int32_t X, int32_t Y)
{
    if (args.Code < 0 || args.Code > kMaxZnakCode)
        return;
    const uint16_t row = index[static_cast<size_t>(args.Code)];
    if (row == kNoRow)
        return;
    rows[row].Draw(TZn(Canvas, X, Y), args);
}

} // namespace

void Znchk(TCanvas& Canvas, int32_t Code, int32_t X, int32_t Y, int32_t Size, int32_t Size2,
           int32_t Size3, uint8_t Variant, double SizeD)
{
    Dispatch(kRows10, kIndex10, Canvas, TZnArgs{Code, Size, Size2, Size3, Variant, SizeD}, X, Y);
}

void Znchk5Prn(TCanvas& Canvas, int32_t Code, int32_t X, int32_t Y, int32_t Size, int32_t Size2,
               int32_t Size3, uint8_t Variant, double SizeD)
{
    Dispatch(kRows5, kIndex5, Canvas, TZnArgs{Code, Size, Size2, Size3, Variant, SizeD}, X, Y);
}
