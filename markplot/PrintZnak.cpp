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

// A size the row hands to a routine that takes a real parameter.
constexpr double Real(int32_t v) { return v; }

// Scale family 10 (1:10 000-1:500 000).
constexpr TZnRow kRows10[] = {
    {"1", [](Z z, A a) { PrnZnak10_1(z, a.SizeD); }},
    {"3", [](Z z, A a) { PrnZnak10_3(z, a.SizeD); }},
    {"4", [](Z z, A a) { PrnZnak10_4(z, a.SizeD); }},
    {"5", [](Z z, A a) { PrnZnak10_5(z, a.SizeD); }},
    {"6", [](Z z, A a) { PrnZnak10_6(z, a.SizeD); }},
    {"10, 21", [](Z z, A a) { PrnZnak10_10(z, a.Size); }},
    {"11, 2030", [](Z z, A a) { PrnZnak10_11(z, a.Code, a.Size); }},
    {"12, 2291, 2294, 2404, 2405, 2611, 2780", [](Z z, A a) { z.discReal(a.SizeD); }},
    {"20", [](Z z, A a) { PrnZnak10_20(z, a.Size); }},
    {"32, 2250", [](Z z, A a) { PrnZnak10_32(z, a.Size); }},
    {"50", [](Z z, A a) { PrnZnak10_50(z, a.Size); }},
    {"60", [](Z z, A a) { PrnZnak10_60(z, a.Size); }},
    {"70", [](Z z, A a) { PrnZnak10_70(z, a.Size); }},
    {"91-94, 96, 650, 651, 960, 961, 971, 972, 1041, 1045, 1531", [](Z z, A a) { PrnZnak10_91(z, a.Size); }},
    {"101", [](Z z, A a) { PrnZnak10_101(z, a.Size, a.Size3); }},
    {"110", [](Z z, A a) { PrnZnak10_110(z, a.Size); }},
    {"121, 122, 500, 1830, 2320, 2330, 2820", [](Z z, A a) { z.disc({0, 0}, a.Size); }},
    {"130", [](Z z, A a) { PrnZnak10_130(z, a.Size); }},
    {"360", [](Z z, A a) { PrnZnak10_360(z, a.Size); }},
    {"371, 372", [](Z z, A a) { PrnZnak10_371(z, a.Size); }},
    {"381", [](Z z, A a) { PrnZnak10_381(z, a.Size); }},
    {"390, 391, 393, 394, 3220", [](Z z, A a) { PrnZnak10_390(z, a.Size, a.Size3); }},
    {"392", [](Z z, A a) { PrnZnak10_392(z, a.Size, a.Size3); }},
    {"401", [](Z z, A a) { PrnZnak10_401(z, a.Size); }},
    {"410", [](Z z, A a) { PrnZnak10_410(z, a.Size); }},
    {"421", [](Z z, A a) { PrnZnak10_421(z, a.Size); }},
    {"431", [](Z z, A a) { PrnZnak10_431(z, a.Size); }},
    {"440, 581, 582, 584, 3210", [](Z z, A a) { PrnZnak10_440(z, a.Size); }},
    {"450, 451, 1790, 3102, 3170, 3174, 3180, 3190", [](Z z, A a) { PrnZnak10_450(z, a.Size, a.Size3); }},
    {"460", [](Z z, A a) { PrnZnak10_460(z, a.Size); }},
    {"470, 4000", [](Z z, A a) { PrnZnak10_470(z, a.Size, a.Size3); }},
    {"491", [](Z z, A a) { PrnZnak10_491(z, a.Size, a.Size3); }},
    {"492", [](Z z, A a) { PrnZnak10_492(z, a.Size); }},
    {"511", [](Z z, A a) { PrnZnak10_511(z, a.Size); }},
    {"520, 540", [](Z z, A a) { PrnZnak10_520(z, a.Size, a.Size3, a.Code); }},
    {"530", [](Z z, A a) { PrnZnak10_530(z, a.Size, a.Size3); }},
    {"541", [](Z z, A a) { PrnZnak10_541(z, a.Size, a.Size3); }},
    {"550", [](Z z, A a) { PrnZnak10_550(z, a.SizeD); }},
    {"560", [](Z z, A a) { PrnZnak10_560(z, a.SizeD); }},
    {"570", [](Z z, A a) { PrnZnak10_570(z, a.Size); }},
    {"580", [](Z z, A a) { PrnZnak10_580(z, a.Size); }},
    {"583", [](Z z, A a) { PrnZnak10_583(z, Real(a.Size)); }},
    {"590, 593, 1652", [](Z z, A a) { PrnZnak10_590(z, a.Size); }},
    {"591", [](Z z, A a) { PrnZnak10_591(z, a.Size); }},
    {"600", [](Z z, A a) { PrnZnak10_600(z, a.Size); }},
    {"601", [](Z z, A a) { PrnZnak10_601(z, a.Size); }},
    {"610", [](Z z, A a) { PrnZnak10_610(z, a.Size); }},
    {"621, 3890", [](Z z, A a) { PrnZnak10_621(z, a.Size, a.Size3); }},
    {"622", [](Z z, A a) { PrnZnak10_622(z, a.Size); }},
    {"630", [](Z z, A a) { PrnZnak10_630(z, a.Size); }},
    {"641", [](Z z, A a) { PrnZnak10_641(z, a.Size); }},
    {"660", [](Z z, A a) { PrnZnak10_660(z, a.Size); }},
    {"670", [](Z z, A a) { PrnZnak10_670(z, a.Size); }},
    {"680", [](Z z, A a) { PrnZnak10_680(z, a.Size); }},
    {"690", [](Z z, A a) { PrnZnak10_690(z, a.Size); }},
    {"691, 693", [](Z z, A a) { PrnZnak10_691(z, a.Size); }},
    {"692, 720, 721, 730, 731, 735", [](Z z, A a) { PrnZnak10_692(z, a.Size); }},
    {"694", [](Z z, A a) { PrnZnak10_694(z, a.Size); }},
    {"700", [](Z z, A a) { PrnZnak10_700(z, a.Size); }},
    {"711", [](Z z, A a) { PrnZnak10_711(z, a.Size); }},
    {"712", [](Z z, A a) { PrnZnak10_712(z, a.Size); }},
    {"741", [](Z z, A a) {
         z.line({{0, -a.Size}, {0, a.Size}});
         z.line({{-a.Size, 0}, {a.Size, 0}});
     }},
    {"751", [](Z z, A a) { PrnZnak10_751(z, a.Size, a.Size3); }},
    {"772", [](Z z, A a) { PrnZnak10_772(z, a.Size); }},
    {"850, 1390, 2510, 2512, 2515, 2516, 2518, 2610, 2613, 3166, 3172",
     [](Z z, A a) { z.ring({0, 0}, a.Size); }},
    {"891", [](Z z, A a) { PrnZnak10_891(z, a.Size, a.Size3); }},
    {"931, 1860", [](Z z, A a) { PrnZnak10_931(z, a.Size); }},
    {"1031", [](Z z, A a) { PrnZnak10_1031(z, a.Size, a.Size3); }},
    {"1042", [](Z z, A a) { PrnZnak10_1042(z, a.Size, a.Size3); }},
    {"1043", [](Z z, A a) { PrnZnak10_1043(z, a.Size); }},
    {"1192", [](Z z, A a) { PrnZnak10_1192(z, a.Size); }},
    {"1193", [](Z z, A a) { PrnZnak10_1193(z, a.Size); }},
    {"1391", [](Z z, A a) { PrnZnak10_1391(z, a.Size); }},
    {"1420", [](Z z, A a) { PrnZnak10_1420(z, a.Size); }},
    {"1444", [](Z z, A a) { PrnGidrantKol(z, a.Size); }},
    {"1445", [](Z z, A a) { PrnLuk(z, a.Size); }},
    {"1731, 2212, 2213, 2254", [](Z z, A a) { PrnZnak10_1731(z, a.Size); }},
    {"1800", [](Z z, A a) { PrnZnak10_1800(z, a.Size); }},
    {"1801", [](Z z, A a) { PrnZnak10_1801(z, a.Size); }},
    {"1810", [](Z z, A a) { PrnZnak10_1810(z, a.Size); }},
    {"1820", [](Z z, A a) { PrnZnak10_1820(z, a.Size); }},
    {"1840", [](Z z, A a) { PrnZnak10_1840(z, a.Size); }},
    {"1850-1854", [](Z z, A a) { PrnZnak10_1850(z, a.Size); }},
    {"1870", [](Z z, A a) {
         z.disc({0, 0}, a.Size3);
         PrnZnak10_50(z, a.Size);
     }},
    {"1880", [](Z z, A a) { PrnZnak10_1880(z, a.Size); }},
    {"1890", [](Z z, A a) { PrnZnak10_1890(z, a.Size); }},
    {"1910", [](Z z, A a) { PrnZnak10_1910(z, a.Size, a.Size3); }},
    {"1950, 1970", [](Z z, A a) { PrnZnak10_1950(z, a.Code, a.Size, a.Size3); }},
    {"1961", [](Z z, A a) { PrnZnak10_1961(z, a.Size, a.Size3); }},
    {"1962", [](Z z, A a) { PrnZnak10_1962(z, a.Size, a.Size3); }},
    {"1963", [](Z z, A a) { PrnZnak10_1963(z, a.Size); }},
    {"2031", [](Z z, A a) { PrnZnak10_2031(z, a.Size); }},
    {"2050", [](Z z, A a) { PrnZnak10_2050(z, a.Size, a.Size3); }},
    {"2051", [](Z z, A a) { PrnZnak10_2051(z, a.Size); }},
    {"2052", [](Z z, A a) { PrnZnak10_2052(z, a.Size); }},
    {"2060", [](Z z, A a) { PrnZnak10_2060(z, a.Size); }},
    {"2070", [](Z z, A a) { PrnZnak10_2070(z, a.Size); }},
    {"2100", [](Z z, A a) { PrnZnak10_2100(z, a.Size); }},
    {"2110", [](Z z, A a) { PrnZnak10_2110(z, a.Size, a.Size3); }},
    {"2200", [](Z z, A a) { PrnZnak10_2200(z, a.Size); }},
    {"2211", [](Z z, A a) { PrnZnak10_2211(z, a.Size); }},
    {"2221", [](Z z, A a) { PrnZnak10_2221(z, a.SizeD); }},
    {"2222", [](Z z, A a) { PrnZnak10_2222(z, a.Size); }},
    {"2240", [](Z z, A a) { PrnZnak10_2240(z, a.Size); }},
    {"2251", [](Z z, A a) { PrnZnak10_2251(z, Real(a.Size)); }},
    {"2252", [](Z z, A a) { PrnZnak10_2252(z, a.Size); }},
    {"2253", [](Z z, A a) { PrnZnak10_2253(z, a.Size); }},
    {"2255", [](Z z, A a) { PrnZnak10_2255(z, a.Size); }},
    {"2256", [](Z z, A a) { PrnZnak10_2256(z, a.Size); }},
    {"2261, 2262", [](Z z, A a) { PrnZnak10_2261(z, a.Code, a.Size); }},
    {"2401, 2441", [](Z z, A a) { PrnZnak10_2401(z, a.SizeD); }},
    {"2402, 2501-2505", [](Z z, A a) { PrnZnak10_2402(z, a.Size); }},
    {"2403, 2430", [](Z z, A a) { PrnZnak10_2403(z, a.SizeD); }},
    {"2440, 2442, 2514", [](Z z, A a) { PrnZnak10_2440(z, a.SizeD); }},
    {"2443", [](Z z, A a) { PrnZnak10_2443(z, a.SizeD); }},
    {"2490", [](Z z, A a) { PrnZnak10_2490(z, a.SizeD); }},
    {"2511", [](Z z, A a) { PrnZnak10_2511(z, a.SizeD); }},
    {"2513", [](Z z, A a) { PrnZnak10_2513(z, a.Size); }},
    {"2517", [](Z z, A a) { PrnZnak10_2517(z, a.SizeD); }},
    {"2530", [](Z z, A a) { PrnZnak10_2530(z, a.Size, a.Size2, a.Size3); }},
    {"2570", [](Z z, A a) { PrnZnak10_2570(z, a.SizeD); }},
    {"2580", [](Z z, A a) { PrnZnak10_2580(z, a.Size); }},
    {"2590, 2660, 6414", [](Z z, A a) { PrnZnak10_2590(z, a.Size, a.Size3); }},
    {"2600", [](Z z, A a) { PrnZnak10_2600(z, a.Size); }},
    {"2601", [](Z z, A a) { PrnZnak10_2601(z, a.Size, a.Size3); }},
    {"2602", [](Z z, A a) { PrnZnak10_2602(z, a.Size, a.Size3); }},
    {"2612", [](Z z, A a) {
         if (a.VariantOdd())
             z.disc({0, 0}, a.Size);
         else
             z.ring({0, 0}, 2 * a.Size);
     }},
    {"2614", [](Z z, A a) {
         if (a.VariantOdd())
             PrnZnak10_2614(z, a.Size);
         else
             z.ring({0, 0}, Div(a.Size, 3));
     }},
    {"2620", [](Z z, A a) { PrnZnak10_2614(z, a.Size); }},
    {"2640", [](Z z, A a) { PrnZnak10_2640(z, a.SizeD); }},
    {"2641", [](Z z, A a) { PrnZnak10_2641(z, a.SizeD); }},
    {"2650", [](Z z, A a) { PrnZnak10_2650(z, a.Size, a.Size3); }},
    {"2670", [](Z z, A a) { PrnZnak10_2670(z, a.Size); }},
    {"2683, 2710, 2711, 2720", [](Z z, A a) { PrnZnak10_2683(z, a.Size); }},
    {"2690", [](Z z, A a) { PrnZnak10_2690(z, a.Size, a.Size3); }},
    {"2700", [](Z z, A a) { PrnZnak10_2700(z, a.Size, a.Size3); }},
    {"2701", [](Z z, A a) { PrnZnak10_2701(z, a.Size, a.Size3); }},
    {"2713", [](Z z, A a) {
         if (a.VariantOdd())
             PrnZnak10_2670(z, Div(a.Size, 2));
         else
             PrnZnak10_2683(z, a.Size);
     }},
    {"2730, 2731, 2740", [](Z z, A a) { PrnZnak10_2730(z, a.Size); }},
    {"2750", [](Z z, A a) { PrnZnak10_2750(z, a.SizeD); }},
    {"2761", [](Z z, A a) { PrnZnak10_2761(z, a.Size); }},
    {"2770, 2860", [](Z z, A a) { PrnZnak10_2770(z, a.Size); }},
    {"2781", [](Z z, A a) { PrnZnak10_2781(z, a.Size3, a.Size); }},
    {"2800", [](Z z, A a) { PrnZnak10_2800(z, a.Size); }},
    {"2810", [](Z z, A a) { PrnZnak10_2810(z, a.Size); }},
    {"2830", [](Z z, A a) { PrnPesok(z, a.Size, a.Size3); }},
    {"2840", [](Z z, A a) { PrnZnak10_2840(z, a.Size); }},
    {"2850", [](Z z, A a) { PrnZnak10_2850(z, a.Size); }},
    {"3171", [](Z z, A a) {
         PrnZnak10_450(z, a.Size, a.Size3);
         z.ring({0, 0}, a.Size);
     }},
    {"3230", [](Z z, A a) { PrnZnak10_3230(z, a.Size, a.Size3); }},
    {"3240", [](Z z, A a) { PrnZnak10_3240(z, a.Size); }},
    {"3250", [](Z z, A a) { PrnZnak10_3250(z, a.Size); }},
    {"6411, 6413", [](Z z, A a) { PrnZnak10_6411(z, a.Size); }},
    {"6412", [](Z z, A a) {
         PrnZnak10_6411(z, a.Size);
         z.line({{-a.Size, a.Size}, {a.Size, a.Size}});
     }},
    {"6415", [](Z z, A a) { PrnZnak10_6415(z, a.SizeD); }},
    {"6416", [](Z z, A a) { PrnZnak10_6416(z, a.SizeD); }},
    {"6417", [](Z z, A a) { PrnZnak10_6417(z, Real(a.Size3)); }},
};

// Scale family 5 (1:500-1:5000).
constexpr TZnRow kRows5[] = {
    {"10, 21", [](Z z, A a) { PrnZnak10_10(z, a.Size); }},
    {"11, 2900", [](Z z, A a) { PrnZnak10_11(z, a.Code, a.Size); }},
    {"20", [](Z z, A a) { PrnZnak10_20(z, a.Size); }},
    {"30", [](Z z, A a) { PrnZnak10_50(z, a.Size); }},
    {"41, 53, 413, 510, 513, 970, 971, 2600, 3100, 3101, 3680, 3681, 3690, 3710, 3711, 3732, "
     "3733, 4090",
     [](Z z, A a) { z.ring({0, 0}, a.Size); }},
    {"50-52, 70", [](Z z, A a) { PrnZnak5_50(z, a.Code, a.Size, a.Size3); }},
    {"80, 4791", [](Z z, A a) { PrnZnak10_2051(z, a.Size); }},
    {"90", [](Z z, A a) {
         const int32_t s = a.Size, u = Div(s, 2);
         PrnZnak5_90(z, s);
         z.line({{0, -s}, {0, -2 * s}});
         z.line({{-s, u}, {-2 * s, s}});
         z.line({{s, u}, {2 * s, s}});
     }},
    {"110-116, 118, 119", [](Z z, A a) { PrnZnak5_110(z, a.Code, Real(a.Size)); }},
    {"117", [](Z z, A a) { PrnZnak10_70(z, a.Size); }},
    {"230, 263, 920, 2440, 2441, 2650, 3300-3302, 3530, 3531, 3542, 3582, 3630, 3640, 4100, "
     "4550-4552, 4556, 4580",
     [](Z z, A a) { z.disc({0, 0}, a.Size); }},
    {"260-262, 264", [](Z z, A a) { PrnZnak10_570(z, a.Size); }},
    {"270-274", [](Z z, A a) { PrnZnak10_580(z, a.Size); }},
    {"290-292", [](Z z, A a) { PrnZnak10_690(z, a.Size); }},
    {"300-302, 305", [](Z z, A a) { PrnZnak10_700(z, a.Size); }},
    {"310-312", [](Z z, A a) { PrnZnak5_310(z, Real(a.Size)); }},
    {"400", [](Z z, A a) {
         const int32_t s = a.Size;
         z.line({{-s, s}, {-s, -s}, {0, 0}, {s, -s}, {s, s}});
     }},
    {"490, 580", [](Z z, A a) { PrnZnak10_1193(z, a.Size); }},
    {"520", [](Z z, A a) {
         PrnLuk(z, a.Size);
         z.ring({0, 0}, 2 * a.Size);
     }},
    {"530", [](Z z, A a) { PrnZnak5_530(z, a.Size, a.Size3); }},
    {"560, 1061, 1062, 1065-1067, 2130", [](Z z, A a) { PrnZnak5_560(z, a.Size); }},
    {"581", [](Z z, A a) { PrnZnak10_1192(z, a.Size); }},
    {"590", [](Z z, A a) { PrnZnak5_590(z, a.Size, a.Size3); }},
    {"591", [](Z z, A a) { PrnZnak5_591(z, a.Size, a.Size3); }},
    {"602, 890-893, 3021, 3032", [](Z z, A a) { PrnZnak5_602(z, a.Size); }},
    {"620, 621", [](Z z, A a) { PrnZnak10_130(z, a.Size); }},
    {"630, 3391, 3392", [](Z z, A a) { PrnZnak10_32(z, a.Size); }},
    {"641, 642", [](Z z, A a) { PrnZnak10_622(z, a.Size); }},
    {"650", [](Z z, A a) { PrnZnak5_650(z, a.SizeD); }},
    {"660, 661, 680", [](Z z, A a) { PrnZnak5_660(z, a.Size); }},
    {"670, 671", [](Z z, A a) { PrnZnak5_670(z, Real(a.Size)); }},
    {"690, 691", [](Z z, A a) { PrnZnak10_691(z, a.Size); }},
    {"692", [](Z z, A a) { PrnZnak10_694(z, a.Size); }},
    {"700, 701", [](Z z, A a) { PrnZnak10_712(z, a.Size); }},
    {"710", [](Z z, A a) {
         z.line({{0, -a.Size}, {0, a.Size}});
         z.line({{-a.Size, 0}, {a.Size, 0}});
     }},
    {"730", [](Z z, A a) { PrnZnak10_751(z, a.Size, a.Size3); }},
    {"741", [](Z z, A a) { PrnZnak10_360(z, a.Size); }},
    {"760, 761", [](Z z, A a) { PrnZnak5_760(z, a.Size, a.Size3); }},
    {"770-772", [](Z z, A a) { PrnZnak5_770(z, a.Size, a.Size3); }},
    {"780, 781", [](Z z, A a) { PrnZnak5_780(z, a.Size, a.Size3); }},
    {"790", [](Z z, A a) { PrnZnak5_790(z, a.Size, a.Size3); }},
    {"791, 810, 1531-1533, 3400, 3420, 3421", [](Z z, A a) { PrnZnak10_2221(z, a.SizeD); }},
    {"792, 793", [](Z z, A a) { PrnZnak10_772(z, a.Size); }},
    {"800", [](Z z, A a) { PrnZnak5_800(z, a.Size, a.Size3); }},
    {"860, 3370, 3430, 3440", [](Z z, A a) { PrnZnak10_2222(z, a.Size); }},
    {"880", [](Z z, A a) { PrnZnak10_431(z, a.Size); }},
    {"911, 912", [](Z z, A a) { PrnZnak10_440(z, a.Size); }},
    {"913", [](Z z, A a) { PrnZnak5_913(z, a.SizeD); }},
    {"931, 3110, 3111", [](Z z, A a) { PrnZnak10_931(z, a.Size); }},
    {"940, 941, 1072, 1073, 1075, 3080-3084",
     [](Z z, A a) { z.rect({-a.Size, -a.Size}, {a.Size, a.Size}); }},
    {"950-952, 955", [](Z z, A a) { PrnZnak10_460(z, a.Size); }},
    {"960", [](Z z, A a) { PrnZnak10_470(z, a.Size, a.Size3); }},
    {"980", [](Z z, A a) { PrnZnak5_980(z, a.Size); }},
    {"1060, 1080, 1081, 1583, 4781, 4792", [](Z z, A a) { PrnZnak5_90(z, a.Size); }},
    {"1063, 1064", [](Z z, A a) { PrnZnak5_1063(z, a.Size); }},
    {"1071, 1077, 1227, 2651, 3010", [](Z z, A a) { PrnZnak5_1071(z, a.Size); }},
    {"1074, 1082, 1083", [](Z z, A a) { PrnZnak5_1074(z, a.Size); }},
    {"1090", [](Z z, A a) { PrnZnak5_1090(z, a.SizeD); }},
    {"1101, 1104", [](Z z, A a) { PrnZnak5_1101(z, a.SizeD); }},
    {"1102", [](Z z, A a) { PrnZnak5_1102(z, a.SizeD); }},
    {"1103", [](Z z, A a) { PrnZnak5_1103(z, a.SizeD); }},
    {"1110-1112", [](Z z, A a) { PrnZnak5_1110(z, a.SizeD); }},
    {"1121, 1130, 5121", [](Z z, A a) { PrnZnak10_492(z, a.Size); }},
    {"1122", [](Z z, A a) { PrnZnak10_511(z, a.Size); }},
    {"1131, 1540, 3060, 5122, 5140, 5170",
     [](Z z, A a) { z.rect({-a.Size, -a.Size3}, {a.Size, a.Size3}); }},
    {"1170-1172", [](Z z, A a) { PrnLuk(z, a.Size); }},
    {"1198", [](Z z, A a) {
         const int32_t s = a.Size;
         PrnZnak5_1071(z, s);
         z.line({{0, -s}, {0, -2 * s}});
         z.line({{-s, -2 * s}, {s, -2 * s}});
     }},
    {"1280, 1281", [](Z z, A a) { PrnZnak5_1280(z, a.Size, a.Size3); }},
    {"1390-1394", [](Z z, A a) { PrnZnak10_541(z, a.Size, a.Size3); }},
    {"1401, 5180", [](Z z, A a) { PrnZnak5_1401(z, a.Size, a.Size3); }},
    {"1402", [](Z z, A a) { PrnZnak5_1402(z, a.Size, a.Size3); }},
    {"1470", [](Z z, A a) { PrnZnak10_610(z, a.Size); }},
    {"1480", [](Z z, A a) { PrnZnak10_600(z, a.Size); }},
    {"1490, 1501", [](Z z, A a) { PrnZnak10_590(z, a.Size); }},
    {"1491", [](Z z, A a) { PrnZnak5_1491(z, a.SizeD); }},
    {"1492", [](Z z, A a) { PrnZnak5_1492(z, a.SizeD); }},
    {"1500", [](Z z, A a) { PrnZnak10_591(z, a.Size); }},
    {"1510", [](Z z, A a) { PrnZnak10_630(z, a.Size); }},
    {"1541, 1542", [](Z z, A a) { PrnZnak10_670(z, a.Size); }},
    {"1730", [](Z z, A a) { PrnZnak10_1043(z, a.Size); }},
    {"1780, 1781, 1790, 1800", [](Z z, A a) { PrnZnak5_1780(z, a.Size); }},
    {"1810, 1811, 2071", [](Z z, A a) { PrnZnak5_1810(z, a.SizeD); }},
    {"1820", [](Z z, A a) { PrnZnak5_1820(z, a.SizeD); }},
    {"1840, 2065", [](Z z, A a) { PrnZnak5_1840(z, a.SizeD); }},
    {"2061-2063", [](Z z, A a) { PrnZnak5_2061(z, a.SizeD); }},
    {"2069", [](Z z, A a) { PrnZnak10_1391(z, a.Size); }},
    {"2091", [](Z z, A a) { PrnZnak10_891(z, a.Size, a.Size3); }},
    {"2230", [](Z z, A a) { PrnZnak10_1950(z, a.Code, a.Size, a.Size3); }},
    {"2241, 3460, 3480-3482", [](Z z, A a) { PrnZnak10_1731(z, a.Size); }},
    {"2242", [](Z z, A a) { PrnZnak10_1962(z, a.Size, a.Size3); }},
    {"2243", [](Z z, A a) { PrnZnak10_1961(z, a.Size, a.Size3); }},
    {"2244", [](Z z, A a) { PrnZnak10_1963(z, a.Size); }},
    {"2250, 3340, 3341", [](Z z, A a) { PrnZnak10_2200(z, a.Size); }},
    {"2270", [](Z z, A a) { PrnZnak10_2100(z, a.Size); }},
    {"2280, 2290", [](Z z, A a) { PrnZnak10_2110(z, a.Size, a.Size3); }},
    {"2670", [](Z z, A a) { PrnZnak10_1840(z, a.Size); }},
    {"2821", [](Z z, A a) { PrnZnak10_1420(z, a.Size); }},
    {"2830", [](Z z, A a) { PrnZnak5_2830(z, a.Size, a.Size3); }},
    {"2840", [](Z z, A a) { PrnZnak5_2840(z, a.Size, a.Size3); }},
    {"2880, 5200", [](Z z, A a) { PrnZnak10_1910(z, a.Size, a.Size3); }},
    {"2890, 2891", [](Z z, A a) { PrnZnak5_2890(z, a.SizeD); }},
    {"2892", [](Z z, A a) { PrnZnak5_2892(z, a.SizeD); }},
    {"2910, 2921", [](Z z, A a) { PrnZnak10_2070(z, a.Size); }},
    {"2920", [](Z z, A a) { PrnZnak5_2920(z, a.SizeD); }},
    {"2940", [](Z z, A a) { PrnZnak5_2940(z, a.SizeD); }},
    {"2950-2952, 2960, 3000, 3001", [](Z z, A a) { PrnZnak10_450(z, a.Size, a.Size3); }},
    {"2970, 2971", [](Z z, A a) { PrnZnak5_2970(z, a.Size, a.Size3); }},
    {"2980", [](Z z, A a) {
         const int32_t s = a.Size;
         PrnZnak10_450(z, s, a.Size3);
         z.line({{0, -s}, {0, -6 * s}});
         z.line({{-s, -3 * s}, {s, -6 * s}});
     }},
    {"2990, 2991", [](Z z, A a) {
         const int32_t s = a.Size;
         PrnZnak10_450(z, s, a.Size3);
         z.line({{0, -s}, {0, -6 * s}});
         z.line({{-s, -3 * s}, {s, -6 * s}});
         z.line({{s, -3 * s}, {-s, -6 * s}});
     }},
    {"3040, 3042", [](Z z, A a) { PrnZnak5_3040(z, a.Size); }},
    {"3041", [](Z z, A a) { PrnZnak5_3041(z, a.Size); }},
    {"3043", [](Z z, A a) { PrnZnak5_3043(z, a.Size); }},
    {"3044-3047", [](Z z, A a) { PrnZnak5_3044(z, a.SizeD); }},
    {"3070", [](Z z, A a) { PrnZnak10_1890(z, a.Size); }},
    {"3112, 3113", [](Z z, A a) {
         z.disc({0, 0}, a.Size3);
         PrnZnak10_50(z, a.Size);
     }},
    {"3120", [](Z z, A a) { PrnZnak10_1880(z, a.Size); }},
    {"3380", [](Z z, A a) { PrnZnak5_3380(z, a.SizeD); }},
    {"3412, 4660, 4661, 4670, 4680", [](Z z, A a) { PrnZnak10_2683(z, a.Size); }},
    {"3461", [](Z z, A a) { PrnZnak10_2211(z, a.Size); }},
    {"3610", [](Z z, A a) { PrnZnak5_3610(z, a.Size); }},
    {"3700", [](Z z, A a) { PrnZnak10_2513(z, a.Size); }},
    {"3790, 3791, 3800, 3810", [](Z z, A a) { PrnZnak10_2402(z, a.Size); }},
    {"3821", [](Z z, A a) { PrnZnak10_2490(z, a.SizeD); }},
    {"3900, 3901", [](Z z, A a) { PrnZnak10_2440(z, a.SizeD); }},
    {"3902", [](Z z, A a) { PrnZnak5_3902(z, a.SizeD); }},
    {"3903", [](Z z, A a) { PrnZnak5_3903(z, a.SizeD); }},
    {"3905", [](Z z, A a) { PrnZnak10_2401(z, a.SizeD); }},
    {"3908", [](Z z, A a) { PrnZnak5_3908(z, a.SizeD); }},
    {"3910", [](Z z, A a) { PrnZnak10_2580(z, a.Size); }},
    {"3940, 3941, 3951", [](Z z, A a) { PrnZnak10_2530(z, a.Size, a.Size2, a.Size3); }},
    {"3952", [](Z z, A a) { PrnZnak5_3952(z, a.Size, a.Size2, a.Size3); }},
    {"3980", [](Z z, A a) { PrnZnak10_2570(z, a.SizeD); }},
    {"3990, 3991", [](Z z, A a) { PrnZnak10_2701(z, a.Size, a.Size3); }},
    {"4000", [](Z z, A a) { PrnZnak5_4000(z, a.Size, a.Size2, a.Size3); }},
    {"4010, 4011, 4350, 4351, 4360, 4400, 4430, 4440", [](Z z, A a) { PrnZnak10_2590(z, a.Size, a.Size3); }},
    {"4020", [](Z z, A a) { PrnZnak10_2601(z, a.Size, a.Size3); }},
    {"4030", [](Z z, A a) { PrnZnak10_2600(z, a.Size); }},
    {"4040, 4041", [](Z z, A a) { PrnZnak10_2670(z, a.Size); }},
    {"4060", [](Z z, A a) { PrnZnak10_2690(z, a.Size, a.Size3); }},
    {"4070", [](Z z, A a) { PrnZnak10_2700(z, a.Size, a.Size3); }},
    {"4080", [](Z z, A a) { PrnZnak10_2602(z, a.Size, a.Size3); }},
    {"4110", [](Z z, A a) { PrnZnak5_4110(z, a.Size); }},
    {"4120", [](Z z, A a) {
         if (a.VariantOdd())
             z.disc({0, 0}, a.Size);
         else
             z.ring({0, 0}, 2 * a.Size);
     }},
    {"4130", [](Z z, A a) {
         if (a.VariantOdd())
             PrnZnak5_4110(z, a.Size);
         else
             z.ring({0, 0}, Div(a.Size, 2));
     }},
    {"4150", [](Z z, A a) { PrnZnak10_2650(z, a.Size, a.Size3); }},
    {"4160, 4162", [](Z z, A a) { PrnZnak10_583(z, Real(a.Size)); }},
    {"4170, 4200, 4250", [](Z z, A a) { PrnZnak10_6415(z, a.SizeD); }},
    {"4180", [](Z z, A a) { PrnZnak10_2640(z, a.SizeD); }},
    {"4190", [](Z z, A a) { PrnZnak10_6417(z, Real(a.Size)); }},
    {"4210, 4220, 4232", [](Z z, A a) { PrnZnak10_6416(z, a.SizeD); }},
    {"4260, 4261, 4270, 4280, 4290, 4322, 4340", [](Z z, A a) { PrnZnak10_6411(z, a.Size); }},
    {"4300", [](Z z, A a) {
         const int32_t s = a.Size, u = Div(s, 2);
         PrnZnak10_6411(z, s);
         z.line({{-s, u}, {s, u}});
     }},
    {"4370", [](Z z, A a) {
         const int32_t s = a.Size, t = a.Size3;
         PrnZnak10_2590(z, s, t);
         z.line({{-3 * s, 3 * t}, {3 * s, 3 * t}});
         z.line({{2 * s, 2 * t}, {3 * s, 3 * t}, {2 * s, 4 * t}});
     }},
    {"4380", [](Z z, A a) {
         const int32_t s = a.Size, t = a.Size3;
         PrnZnak10_2590(z, s, t);
         z.line({{-4 * s, 3 * t}, {-2 * s, 3 * t}});
         z.line({{2 * s, 3 * t}, {4 * s, 3 * t}});
     }},
    {"4390", [](Z z, A a) {
         const int32_t s = a.Size;
         PrnZnak10_2590(z, s, a.Size3);
         z.line({{-2 * s, 2 * s}, {2 * s, 2 * s}});
         z.line({{-2 * s, 4 * s}, {2 * s, 4 * s}});
     }},
    {"4402", [](Z z, A a) {
         const int32_t s = a.Size;
         PrnZnak10_2590(z, s, a.Size3);
         z.line({{-2 * s, 2 * s}, {2 * s, 2 * s}});
         z.line({{-s, 4 * s}, {s, 4 * s}});
     }},
    {"4420", [](Z z, A a) {
         const int32_t s = a.Size;
         PrnZnak10_2590(z, s, a.Size3);
         z.line({{-3 * s, 2 * s}, {3 * s, 2 * s}});
         z.line({{-2 * s, 4 * s}, {2 * s, 4 * s}});
         z.line({{-s, 6 * s}, {s, 6 * s}});
     }},
    {"4553", [](Z z, A a) { PrnZnak10_2840(z, a.Size); }},
    {"4554", [](Z z, A a) { PrnZnak10_2850(z, a.Size); }},
    {"4555, 4630", [](Z z, A a) { PrnZnak10_2770(z, a.Size); }},
    {"4561, 4562", [](Z z, A a) { PrnZnak10_2810(z, a.Size); }},
    {"4570", [](Z z, A a) { PrnZnak10_2750(z, a.SizeD); }},
    {"4590, 4591", [](Z z, A a) { PrnZnak10_2800(z, a.Size); }},
    {"4621, 4622", [](Z z, A a) { PrnZnak10_2761(z, a.Size); }},
    {"4640", [](Z z, A a) { PrnZnak10_2781(z, a.Size3, a.Size); }},
    {"4690, 4691, 4700, 4710", [](Z z, A a) { PrnZnak10_2730(z, a.Size); }},
    {"5010", [](Z z, A a) { PrnZnak10_550(z, a.SizeD); }},
    {"5130", [](Z z, A a) { PrnZnak10_110(z, a.Size); }},
    {"5150", [](Z z, A a) { PrnZnak10_560(z, a.SizeD); }},
    {"6001", [](Z z, A a) { PrnZnak10_1(z, a.SizeD); }},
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
