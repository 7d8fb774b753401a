// The code tables of the printed line and area signs of both scale families:
// for each row, the object printed through PrintObject10 / PrintObject5 makes
// exactly the calls of the routines the row names, with the row's pens and
// brushes, and then the base line, fill or outline the row asks for.

#include "print/PrintMain.h"

#include "PrintMainTestKit.h"
#include "linekit/LineRis.h"
#include "markplot/PrintZnak.h"
#include "model/ViewUnit.h"
#include "print/PrintLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using ::testing::ElementsAreArray;
using namespace prntest;

namespace {

const TNn kLine = {{100, 100}, {400, 100}, {400, 300}};
const TNn kRing = {{100, 100}, {400, 100}, {400, 400}, {100, 400}, {100, 100}};

// What the expected drawing does, from the state the object routine starts
// the sign in.
using Fn = std::function<void(TCanvas&, TNn&, int32_t)>;

Fn operator+(Fn a, Fn b)
{
    return [a, b](TCanvas& c, TNn& p, int32_t code) {
        a(c, p, code);
        b(c, p, code);
    };
}

Fn W(double k) { return [k](TCanvas& c, TNn&, int32_t) { c.Pen.Width = RMm(k); }; }
Fn W2(double k) { return [k](TCanvas& c, TNn&, int32_t) { c.Pen.Width = 2 * RMm(k); }; }
Fn Wi(int w) { return [w](TCanvas& c, TNn&, int32_t) { c.Pen.Width = w; }; }
Fn PenBlack() { return [](TCanvas& c, TNn&, int32_t) { c.Pen.Color = clBlack; }; }
Fn PenRed() { return [](TCanvas& c, TNn&, int32_t) { c.Pen.Color = clRed; }; }
Fn PenStyle(TPenStyle s) { return [s](TCanvas& c, TNn&, int32_t) { c.Pen.Style = s; }; }
Fn BrushBlack() { return [](TCanvas& c, TNn&, int32_t) { c.Brush.Color = clBlack; }; }
Fn BrushClear() { return [](TCanvas& c, TNn&, int32_t) { c.Brush.Style = bsClear; }; }
Fn BrushSolid() { return [](TCanvas& c, TNn&, int32_t) { c.Brush.Style = bsSolid; }; }
Fn BrushSolidPen()
{
    return [](TCanvas& c, TNn&, int32_t) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = c.Pen.Color;
    };
}

Fn Dash(double g, double d) { return [=](TCanvas& c, TNn& p, int32_t) { PrintDashedLine(c, p, Mm(g), Mm(d)); }; }
Fn Mk(double s, double z)
{
    return [=](TCanvas& c, TNn& p, int32_t code) { PrintMarksAlongLine(c, code, p, Mm(s), Mm(z)); };
}
Fn MkR(double s, double z)
{
    return [=](TCanvas& c, TNn& p, int32_t code) { PrintMarksAlongLine(c, code, p, Mm(s), RMm(z)); };
}
Fn Mk5(double s, double z)
{
    return [=](TCanvas& c, TNn& p, int32_t code) { PrintMarksAlongLine5(c, code, p, Mm(s), Mm(z)); };
}
Fn Mk5R(double s, double z)
{
    return [=](TCanvas& c, TNn& p, int32_t code) { PrintMarksAlongLine5(c, code, p, Mm(s), RMm(z)); };
}
Fn DD(double g, double d, double r, int st)
{
    return [=](TCanvas& c, TNn& p, int32_t) { PrintDashDotLine(c, p, Mm(g), Mm(d), RMm(r), st); };
}
Fn DDD(double g, double d, double r, int st)
{
    return [=](TCanvas& c, TNn& p, int32_t) { PrintDashDoubleDotLine(c, p, Mm(g), Mm(d), RMm(r), st); };
}
Fn DDT(double r, double g, double d, int st)
{
    return [=](TCanvas& c, TNn& p, int32_t) { PrintDashDotTickLine(c, p, RMm(r), Mm(g), Mm(d), st); };
}
Fn DS(double r, double g, double d, int every, int flag)
{
    return [=](TCanvas& c, TNn& p, int32_t) {
        PrintDashSignLine(c, p, RMm(r), Mm(g), Mm(d), uint8_t(every), uint8_t(flag));
    };
}
Fn DB(double r, double g, double d, int every)
{
    return [=](TCanvas& c, TNn& p, int32_t) { PrintDashBeadLine(c, p, RMm(r), Mm(g), Mm(d), uint8_t(every)); };
}
Fn Dbl(int dd) { return [=](TCanvas& c, TNn& p, int32_t) { PrintDoubleLine(c, p, dd); }; }
Fn DblDash(double dd, double g, double d)
{
    return [=](TCanvas& c, TNn& p, int32_t) { PrintDoubleDashedLine(c, p, RMm(dd), Mm(g), Mm(d)); };
}
Fn Arrow(double z, int circles, int dbl)
{
    return [=](TCanvas& c, TNn& p, int32_t) { PrintInwardArrowLine(c, p, Mm(z), uint8_t(circles), uint8_t(dbl)); };
}
Fn Cross(double h) { return [=](TCanvas& c, TNn& p, int32_t) { PrintLineCentreCross(c, p, RMm(h)); }; }
Fn Vyn(double l) { return [=](TCanvas& c, TNn& p, int32_t) { PrnVynoska(c, p, RMm(l)); }; }
Fn Napr(double l) { return [=](TCanvas& c, TNn& p, int32_t) { NaprTechenPrn(c, p, RMm(l)); }; }
Fn Dren(double l) { return [=](TCanvas& c, TNn& p, int32_t) { PrnDrenaj(c, p, RMm(l)); }; }
Fn EndBar(double l) { return [=](TCanvas& c, TNn& p, int32_t) { PrintEndBarSegment(c, p, Mm(l)); }; }
Fn Str2(double l) { return [=](TCanvas& c, TNn& p, int32_t) { Strelka2(c, p, Mm(l)); }; }
Fn StrSv(double r) { return [=](TCanvas& c, TNn& p, int32_t) { StrelkaSvjazi(c, p, RMm(r)); }; }
// The plain polyline point after point (the test outlines have no breaks).
Fn Poly()
{
    return [](TCanvas& c, TNn& p, int32_t) {
        c.MoveTo(p[0].x, p[0].y);
        for (size_t i = 1; i < p.size(); ++i) c.LineTo(p[i].x, p[i].y);
    };
}
Fn Spline(uint8_t kind)
{
    return [=](TCanvas& c, TNn& p, int32_t) { DrawSplineOpen(c, kind, int(p.size()), p); };
}
Fn SplineFilled() { return [](TCanvas& c, TNn& p, int32_t) { DrawSplineFilled(c, int(p.size()), p); }; }
Fn PloshFill()
{
    return [](TCanvas& c, TNn& p, int32_t) {
        bool closed = false;
        Plosh(c, p, int(p.size()), closed);
    };
}
Fn Signs10(uint8_t kind, double d)
{
    return [=](TCanvas& c, TNn& p, int32_t code) { PrintAreaSignFill10(c, kind, code, p, kSF, d); };
}
Fn Signs5(uint8_t kind, double d)
{
    return [=](TCanvas& c, TNn& p, int32_t code) { PrintAreaSignFill5(c, kind, code, p, kSF, d); };
}
Fn Nothing() { return [](TCanvas&, TNn&, int32_t) {}; }
// The plain outline of an area: the object's pen colour and style, the
// polyline.
Fn Outline() { return PenRed() + PenStyle(psSolid) + Poly(); }

struct TCase {
    const char* Name;
    uint8_t Family;
    uint8_t Kind;
    int32_t Code;
    double Scale;
    Fn Expected;
    uint8_t Shape = 0;
    uint8_t Mode = 0;
    TPenStyle Style = psSolid;
};

void PrintTo(const TCase& k, std::ostream* os) { *os << k.Name; }

void PrintIt(TObj& o, TCanvas& c, const TCase& k)
{
    if (k.Family == 10)
        PrintObject10(o, c, 0, kNorth, kWest, 0, kSF, kDF, k.Scale, 1, 2, 0, k.Mode);
    else
        PrintObject5(o, c, 0, kNorth, kWest, kSF, kDF, k.Scale, 2, 0);
}

// The canvas as the object routine has set it before the sign.
void StartState(TCanvas& c, const TCase& k)
{
    c.Pen.Color = clRed;
    c.Pen.Style = k.Style;
    c.Brush.Color = clGreen;
    c.Brush.Style = bsClear;
    if (k.Family == 10) {
        c.Pen.Width = RMm(k.Mode ? 0.075 : 0.1);
        if (k.Kind == 2) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = clRed;
        }
    } else {
        c.Pen.Width = RMm(0.15);
    }
}

class SignTables : public ::testing::TestWithParam<TCase> {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        ResetModel();
    }
};

TEST_P(SignTables, DrawsTheRowsSigns)
{
    const TCase& k = GetParam();
    const TNn& pts = k.Kind == 2 ? kLine : kRing;
    TObj o = MakeObj(k.Kind, k.Code, pts, k.Shape);
    o.PenStyle = k.Style;
    TRecordingCanvas got;
    PrintIt(o, got, k);

    TRecordingCanvas want;
    StartState(want, k);
    TNn p = pts;
    k.Expected(want, p, k.Code);
    EXPECT_THAT(Described(got), ElementsAreArray(Described(want))) << k.Name;
}

// Scale family 10, lines.
const TCase kLines10[] = {
    {"220 above 1:25 000", 10, 2, 220, 50000, Dash(0.5, 1)},
    {"220 at 1:25 000", 10, 2, 220, 25000, Dash(0.8, 1.2)},
    {"2380 fine dots below 1:50 000", 10, 2, 2380, 25000, W(0.17) + Dash(0.8, 0.125)},
    {"6416 fine dots from 1:50 000", 10, 2, 6416, 50000, W(0.125) + Dash(0.8, 0.125)},
    {"401 marks below 1:50 000", 10, 2, 401, 25000, W(0.1) + Mk(1.2, 1) + Poly()},
    {"4750 marks from 1:50 000", 10, 2, 4750, 50000, W(0.1) + Mk(1, 0.5) + Poly()},
    {"741 centre cross", 10, 2, 741, 25000, Cross(1)},
    {"760 marks", 10, 2, 760, 25000, Mk(5, 0.2) + Poly()},
    {"770 beads at 1:10 000", 10, 2, 770, 10000, DB(0.4, 1.5, 5, 1)},
    {"770 beads above 1:10 000", 10, 2, 770, 25000, DB(0.3, 1.5, 5, 1)},
    {"780 arrows with circles", 10, 2, 780, 25000, W(0.075) + Arrow(1, 1, 0)},
    {"790 arrows", 10, 2, 790, 25000, W(0.075) + Arrow(1, 0, 0)},
    {"811 at 1:10 000", 10, 2, 811, 10000, Mk(12, 0.4) + Poly()},
    {"4017 above 1:10 000", 10, 2, 4017, 25000, Mk(15, 0.3) + Poly()},
    {"812", 10, 2, 812, 25000, DS(0.3, 1.2, 3.2, 3, 0)},
    {"820 below 1:100 000", 10, 2, 820, 50000, BrushClear() + DD(0.4, 12, 0.4, 0)},
    {"4013 at 1:100 000", 10, 2, 4013, 100000, BrushClear() + DD(0.3, 15, 0.3, 0)},
    {"822 at 1:100 000", 10, 2, 822, 100000, BrushClear() + DS(0.3, 1.2, 3.2, 3, 0)},
    {"830 base line only", 10, 2, 830, 25000, W(0.25) + Poly()},
    {"860 at 1:10 000", 10, 2, 860, 10000, Mk(10, 1) + Poly()},
    {"870 above 1:10 000", 10, 2, 870, 25000, W(0.15) + Mk(1.5, 0.25) + Poly()},
    {"2161 at 1:10 000", 10, 2, 2161, 10000, W(0.2) + Mk(2, 0.5) + Poly()},
    {"901 below 1:25 000", 10, 2, 901, 10000, W(0.15) + Mk(15, 0.9) + W(0.7) + Poly()},
    {"1030 from 1:25 000", 10, 2, 1030, 25000, W(0.15) + Mk(15, 1) + W(0.5) + Poly()},
    {"920 then pen 0.3", 10, 2, 920, 10000, W(0.15) + Mk(15, 0.9) + W(0.7) + W(0.3) + Poly()},
    {"904 above 1:10 000", 10, 2, 904, 25000, W(0.4) + Dash(3, 1.8) + W(0.075) + Poly()},
    {"904 at 1:10 000", 10, 2, 904, 10000, W(0.6) + Dash(5, 2.4) + W(0.075) + Poly()},
    {"930", 10, 2, 930, 10000, Mk(3, 0.6) + W(0.3) + Poly()},
    {"940 at 1:10 000 keeps its pen", 10, 2, 940, 10000, Mk(3, 0.6) + Poly()},
    {"940 above 1:10 000", 10, 2, 940, 25000, Mk(3.4, 0.4) + W(0.15) + Poly()},
    {"952 from 1:25 000", 10, 2, 952, 25000, Wi(2 * RMm(0.2)) + Dash(1.5, 1) + W(0.075) + Dbl(RMm(0.2))},
    {"952 below 1:25 000", 10, 2, 952, 10000, Wi(2 * RMm(0.3)) + Dash(1.5, 1) + W(0.075) + Dbl(RMm(0.3))},
    {"990", 10, 2, 990, 25000, W(0.5) + Dash(0.8, 1.2)},
    // w = round(2.5) = 2 (a half to the even neighbour); marks of size 2w.
    {"1010 from 1:25 000", 10, 2, 1010, 25000,
     W(0.075) + Dbl(2) + [](TCanvas& c, TNn& p, int32_t code) { PrintMarksAlongLine(c, code, p, Mm(2.5), 4); }},
    {"1021 below 1:25 000", 10, 2, 1021, 10000, W(0.7) + Dash(1.2, 5)},
    {"1090 double line and marks", 10, 2, 1090, 25000, Dbl(RMm(0.4)) + Mk(1, 0.8)},
    {"1110 above 1:25 000", 10, 2, 1110, 50000, W(0.14) + Dash(0.5, 3)},
    {"1120", 10, 2, 1120, 25000, DblDash(0.4, 0.8, 0.1)},
    {"1131 at 1:25 000", 10, 2, 1131, 25000, Dash(0.8, 2.4)},
    {"1360", 10, 2, 1360, 25000, W(0.075) + Dash(0.5, 2)},
    {"1371", 10, 2, 1371, 25000, Mk(1, 0.5) + Poly()},
    {"1731", 10, 2, 1731, 25000, Mk(1.5, 0.3)},
    {"1392", 10, 2, 1392, 25000, Mk(8, 2) + Poly()},
    {"1446 below 1:25 000", 10, 2, 1446, 10000, DS(0.75, 1, 4, 2, 1)},
    {"1447", 10, 2, 1447, 25000, W(0.15) + Dash(1.5, 3)},
    {"1493", 10, 2, 1493, 25000, BrushClear() + DD(0.4, 12, 0.4, 0) + Poly()},
    {"1494 below 1:25 000", 10, 2, 1494, 10000, BrushClear() + DD(0.4, 12, 0.4, 0) + Poly()},
    {"1494 from 1:25 000", 10, 2, 1494, 25000, BrushClear() + Mk(5, 0.7) + Poly()},
    {"2520", 10, 2, 2520, 25000, Dash(0.6, 1.2)},
    {"1530", 10, 2, 1530, 25000, Dash(0.5, 1)},
    {"1651", 10, 2, 1651, 25000, Mk(1, 0.1)},
    {"1680 from 1:50 000", 10, 2, 1680, 50000, W(0.15) + Mk(1, 0.5) + Poly()},
    {"1681", 10, 2, 1681, 25000, Vyn(0.6)},
    {"1750", 10, 2, 1750, 25000, BrushClear() + DD(0.75, 15, 0.75, 0) + Poly()},
    {"1753 at 1:100 000", 10, 2, 1753, 100000, BrushSolidPen() + Mk(10, 0.3) + Poly()},
    {"1752 below 1:100 000", 10, 2, 1752, 25000, DS(0.4, 1, 4, 3, 0)},
    {"1754 from 1:25 000", 10, 2, 1754, 25000, DS(0.5, 1, 4, 3, 1)},
    {"1771", 10, 2, 1771, 25000, BrushClear() + DB(0.3, 1, 3, 2)},
    {"1780 at 1:10 000", 10, 2, 1780, 10000, BrushClear() + DB(0.4, 7, 3, 1)},
    {"2120", 10, 2, 2120, 25000, Napr(0.7)},
    {"1893", 10, 2, 1893, 25000, Dren(1.2)},
    {"2133", 10, 2, 2133, 25000, W(0.126) + Dash(1, 5)},
    {"2134", 10, 2, 2134, 25000, W(0.126) + Dash(1, 2)},
    {"2162 above 1:10 000", 10, 2, 2162, 25000, W(0.15) + Mk(1.5, 0.25) + Poly()},
    {"2163 crosses round(SF / 3)", 10, 2, 2163, 25000, DD(1, 3, 1.0 / 3, 3)},
    {"2163 in the mode", 10, 2, 2163, 25000, DD(1, 3, 1, 3), 0, 1},
    {"2840 below 1:50 000: whole-unit marks", 10, 2, 2840, 25000, MkR(1.5, 0.3)},
    {"2230 from 1:50 000", 10, 2, 2230, 50000, MkR(1, 0.2)},
    {"2541", 10, 2, 2541, 25000, W(0.125) + Mk(1, 0.55) + Poly()},
    {"2297 below 1:50 000", 10, 2, 2297, 25000, Mk(1.2, 2) + W(0.15) + Poly()},
    {"2300", 10, 2, 2300, 25000, W(0.125) + Mk(1, 1.2)},
    {"2320 then a dotted base line", 10, 2, 2320, 25000, Mk(1.8, 0.2) + PenStyle(psDot) + Dash(1, 0.15)},
    {"2412 from 1:10 000", 10, 2, 2412, 10000, MkR(3.5, 0.55)},
    {"2410 below 1:10 000", 10, 2, 2410, 5000, MkR(5, 0.55)},
    {"2413 from 1:10 000", 10, 2, 2413, 10000, MkR(2, 0.3)},
    {"2518 from 1:25 000", 10, 2, 2518, 25000, MkR(2.4, 0.3)},
    {"2405 from 1:50 000", 10, 2, 2405, 50000, MkR(1.8, 0.25)},
    {"2560 at 1:25 000", 10, 2, 2560, 25000, MkR(1.8, 0.3)},
    {"2560 between 1:25 000 and 1:50 000", 10, 2, 2560, 30000, MkR(1.6, 0.25)},
    {"2560 from 1:50 000", 10, 2, 2560, 50000, MkR(1.4, 0.25)},
    {"3100 black", 10, 2, 3100, 25000, PenBlack() + BrushBlack() + W(0.6) + DD(1, 2.4, 0.3, 1)},
    {"3120 in the mode at 1:100 000", 10, 2, 3120, 100000, W(0.45) + DD(0.75, 1.8, 0.225, 1), 0, 1},
    {"3110 outside the mode: black dash-dot-tick, no base line", 10, 2, 3110, 25000,
     PenBlack() + PenStyle(psSolid) + W(0.25) + BrushSolid() + DDT(0.25, 1.2, 5, 0)},
    {"3110 in the mode: the base line only", 10, 2, 3110, 25000, Poly(), 0, 1},
    {"3130", 10, 2, 3130, 25000, W(0.3) + PenBlack() + DDD(0.8, 2, 0.1, 0)},
    {"3162", 10, 2, 3162, 25000, PenBlack() + W(0.2) + DS(0.15, 1, 1.5, 2, 0)},
    {"3150", 10, 2, 3150, 25000, PenBlack() + W(0.075) + Mk(3, 0.6) + Poly()},
    {"3161", 10, 2, 3161, 25000, PenBlack() + BrushBlack() + W(0.3) + DD(1, 2, 0.2, 0)},
    {"3163", 10, 2, 3163, 25000, PenBlack() + BrushBlack() + W(0.25) + DD(1, 3, 0.75, 4)},
    {"4016 at 1:10 000", 10, 2, 4016, 10000, DS(0.4, 1, 4.5, 2, 0)},
    // The base line list.
    {"1050 base pen", 10, 2, 1050, 25000, W(0.15) + Poly()},
    {"1070 base pen in the mode", 10, 2, 1070, 25000, W(0.4) + Poly(), 0, 1},
    {"1060 base pen in the mode", 10, 2, 1060, 25000, W(0.6) + Poly(), 0, 1},
    {"1432 the object's width in the mode", 10, 2, 1432, 25000, Wi(RoundEven(LdMul(0.2, kSF) * 3)) + Poly(), 0, 1},
    {"1480 outside the mode", 10, 2, 1480, 25000, W(0.1) + Poly()},
    {"1441 outside the mode", 10, 2, 1441, 25000, W(0.13) + Poly()},
    {"1100", 10, 2, 1100, 25000, W(0.23) + Poly()},
    {"1490", 10, 2, 1490, 25000, W(0.075) + Poly()},
    {"2137 in the mode", 10, 2, 2137, 25000, W(0.03) + Poly(), 0, 1},
    {"2139", 10, 2, 2139, 25000, W(0.15) + Poly()},
    {"2190", 10, 2, 2190, 25000, W(0.2) + Poly()},
    {"2340 dotted", 10, 2, 2340, 25000, PenStyle(psDot) + Dash(1, 0.15)},
    {"2398 half the object's width", 10, 2, 2398, 25000, Wi(15) + Poly()},
    {"2399 a tenth of the object's width", 10, 2, 2399, 25000, Wi(3) + Poly()},
    {"unlisted dashed at 1:10 000", 10, 2, 9999, 10000, Dash(1, 5), 0, 0, psDash},
    {"unlisted dashed at 1:25 000", 10, 2, 9999, 25000, Dash(1.2, 3.2), 0, 0, psDash},
    {"unlisted dotted", 10, 2, 9999, 25000, Dash(1, 0.15), 0, 0, psDot},
    {"unlisted smoothed", 10, 2, 9999, 25000, Spline(2), 10},
    {"unlisted plain", 10, 2, 9999, 25000, Poly()},
};
INSTANTIATE_TEST_SUITE_P(Lines10, SignTables, ::testing::ValuesIn(kLines10));

// Scale family 10, areas.
const TCase kAreas10[] = {
    {"741 at shape 0: the cross only", 10, 3, 741, 25000, Cross(0.5)},
    {"741 at shape 7: filled like an unlisted code", 10, 3, 741, 25000, PloshFill(), 7},
    {"890 at shape 7: marks and polyline, no fill", 10, 3, 890, 25000, W(0.15) + Mk(1.5, 0.25) + Poly(), 7},
    {"2161 at 1:10 000", 10, 3, 2161, 10000, W(0.2) + Mk(2, 0.5) + Poly()},
    {"2371 below 1:50 000", 10, 3, 2371, 25000, W(0.08) + Mk(1.2, 1) + Poly()},
    {"2133", 10, 3, 2133, 25000, W(0.125) + Dash(1, 5)},
    {"2134", 10, 5, 2134, 25000, W(0.125) + Dash(1, 2)},
    {"2162 above 1:10 000: pen before", 10, 3, 2162, 25000, W(0.15) + Mk(1.5, 0.25) + Poly()},
    {"2162 at 1:10 000: pen after", 10, 3, 2162, 10000, Mk(3, 0.45) + W(0.2) + Poly()},
    {"2163", 10, 3, 2163, 25000, DD(1, 3, 1.0 / 3, 3)},
    {"2297 at shape 0: marks, then the outline", 10, 3, 2297, 25000, Mk(2, 2) + W(0.1) + Outline()},
    {"2297 at shape 7: marks, then the fill", 10, 3, 2297, 50000, Mk(1.5, 1.5) + W(0.1) + PloshFill(), 7},
    {"2300", 10, 3, 2300, 25000, Mk(1, 1.2)},
    {"2380 black with dashes of 0.15", 10, 3, 2380, 25000, PenBlack() + W(0.17) + Dash(0.8, 0.15)},
    {"2381 from 1:50 000", 10, 3, 2381, 50000, PenBlack() + W(0.15) + Dash(0.8, 0.15)},
    {"2398 at shape 10: its outline smoothed", 10, 3, 2398, 25000, PenRed() + Spline(3), 10},
    {"2399 at shape 3: its outline", 10, 3, 2399, 25000, Outline(), 3},
    {"2398 at shape 7: the fill only", 10, 3, 2398, 25000, PloshFill(), 7},
    {"3101 at shape 0: the sign and the outline", 10, 3, 3101, 25000,
     PenBlack() + BrushBlack() + W(0.6) + DD(1, 2.4, 0.3, 1) + Outline()},
    {"3110 also in the mode", 10, 3, 3110, 25000,
     PenBlack() + PenStyle(psSolid) + W(0.25) + BrushSolid() + DDT(0.25, 1.2, 5, 0), 0, 1},
    {"3130 at shape 0: no polyline", 10, 3, 3130, 25000, W(0.3) + PenBlack() + DDD(0.6, 2, 0.1, 0) + PenRed()},
    {"3130 at shape 7: the fill", 10, 3, 3130, 25000, W(0.3) + PenBlack() + DDD(0.6, 2, 0.1, 0) + PloshFill(), 7},
    {"3140 at shape 7: fill first", 10, 3, 3140, 25000,
     BrushSolid() + PenBlack() + PloshFill() + W(0.3) + DS(0.15, 1, 1.5, 2, 0), 7},
    {"3162 at shape 0: no fill", 10, 3, 3162, 25000, BrushSolid() + PenBlack() + W(0.3) + DS(0.15, 1, 1.5, 2, 0)},
    {"3160", 10, 3, 3160, 25000, PenBlack() + BrushBlack() + W(0.3) + DD(1, 2, 0.2, 0)},
    {"3163 at shape 17: a Plosh fill first", 10, 3, 3163, 25000,
     PenBlack() + BrushBlack() + PloshFill() + W(0.25) + DD(1, 3, 0.75, 4), 17},
    // The fill step and the outline of codes without a row.
    {"unlisted shape 0: the outline", 10, 3, 9999, 25000, Outline()},
    {"unlisted kind 5 shape 0: nothing", 10, 5, 9999, 25000, Nothing()},
    {"unlisted shape 7", 10, 3, 9999, 25000, PloshFill(), 7},
    {"unlisted kind 5 shape 7: pen cleared while filling", 10, 5, 9999, 25000,
     PenStyle(psClear) + PloshFill() + PenStyle(psSolid), 7},
    {"unlisted shape 17", 10, 3, 9999, 25000, SplineFilled(), 17},
    {"unlisted shape 8: signs and the outline", 10, 3, 1850, 25000, Signs10(3, 25000) + Outline(), 8},
    {"unlisted shape 9", 10, 3, 2440, 25000, PloshFill() + Signs10(3, 25000), 9},
    {"unlisted shape 18", 10, 3, 2440, 25000, Spline(3) + Signs10(3, 25000), 18},
    {"unlisted shape 19", 10, 3, 2440, 25000, SplineFilled() + Signs10(3, 25000), 19},
    {"unlisted shape 3: filled as on the screen", 10, 3, 9999, 25000, PloshFill(), 3},
    {"unlisted shape 10: outlined as on the screen", 10, 3, 9999, 25000, PenRed() + Spline(3), 10},
    {"1292 at shape 8: no outline", 10, 3, 1292, 25000, Signs10(3, 25000), 8},
    // The area outline list.
    {"121 its own outline below 1:50 000", 10, 3, 121, 25000, PenRed() + W(0.13) + Dash(0.8, 0.15)},
    {"122 its own outline from 1:50 000", 10, 3, 122, 50000, PenRed() + W(0.13) + Dash(0.5, 0.13)},
    {"1071 outline pen in the mode", 10, 3, 1071, 25000, PenRed() + W(0.4) + Poly(), 0, 1},
    {"1100 outline pen", 10, 3, 1100, 25000, PenRed() + W(0.23) + Poly()},
    {"2135 outline pen", 10, 3, 2135, 25000, PenRed() + W(0.15) + Poly()},
    {"2320 outline dotted", 10, 3, 2320, 25000, PenRed() + PenStyle(psDot) + Dash(0.8, 0.15)},
    {"dashed outline at 1:10 000", 10, 3, 9999, 10000, PenRed() + Dash(1, 5), 0, 0, psDash},
    {"dotted outline", 10, 3, 9999, 25000, PenRed() + Dash(0.8, 0.15), 0, 0, psDot},
};
INSTANTIATE_TEST_SUITE_P(Areas10, SignTables, ::testing::ValuesIn(kAreas10));

// Scale family 5, lines.
const TCase kLines5[] = {
    {"210", 5, 2, 210, 2000, Dash(1, 2)},
    {"3740", 5, 2, 3740, 2000, Dash(1, 2)},
    {"420", 5, 2, 420, 2000, Dash(1, 1.5)},
    {"2121", 5, 2, 2121, 2000, Dash(1, 4)},
    {"710", 5, 2, 710, 2000, Cross(1)},
    {"2862 marks", 5, 2, 2862, 2000, Mk5(1, 1) + Poly()},
    {"825", 5, 2, 825, 2000, BrushClear() + W(0.25) + DD(0.4, 12, 0.4, 0)},
    {"822", 5, 2, 822, 2000, BrushClear() + W(0.25) + DS(0.4, 1.2, 3.2, 3, 0)},
    {"1142", 5, 2, 1142, 2000, W(0.15) + Arrow(1, 1, 0)},
    {"1153", 5, 2, 1153, 2000, W(0.15) + Arrow(1, 0, 1)},
    {"1152", 5, 2, 1152, 2000, Str2(1)},
    {"1154", 5, 2, 1154, 2000, Napr(0.6)},
    {"1161", 5, 2, 1161, 2000, EndBar(1)},
    {"1225", 5, 2, 1225, 2000, W(0.2) + Dash(2, 8)},
    {"1228", 5, 2, 1228, 2000, W(0.35) + Poly()},
    {"1311", 5, 2, 1311, 2000, W(0.35) + Dash(2, 8)},
    {"1260", 5, 2, 1260, 2000, Dash(2, 4)},
    {"1331", 5, 2, 1331, 2000, W(0.2) + DB(0.25, 2, 7, 1)},
    {"1370", 5, 2, 1370, 2000, Mk5(4, 0.25) + W(0.2) + Poly()},
    {"1371", 5, 2, 1371, 2000, BrushSolidPen() + StrSv(0.2)},
    {"1552 at 1:1000", 5, 2, 1552, 1000, W(0.1) + Poly()},
    {"1563 at 1:2000", 5, 2, 1563, 2000, W(0.6) + Poly()},
    {"1570", 5, 2, 1570, 2000, W(0.6) + W(0.45) + Poly()},
    {"1581 at 1:1000", 5, 2, 1581, 1000, W(0.15) + Mk5(6, 0.8) + W(0.1) + Poly()},
    {"1590 at 1:2000", 5, 2, 1590, 2000, W(0.6) + Dash(2.5, 15)},
    // w = round(0.65 SF): the product lies just above 6.5 and rounds to 7.
    {"1610 at 1:1000", 5, 2, 1610, 1000,
     W(0.1) + Dbl(7) + [](TCanvas& c, TNn& p, int32_t code) { PrintMarksAlongLine5(c, code, p, Mm(3), 14); }},
    {"1633 at 1:2000", 5, 2, 1633, 2000, Wi(2 * RMm(0.3)) + Dash(3, 3) + W(0.1) + Dbl(RMm(0.3))},
    {"1641 at 1:1000", 5, 2, 1641, 1000, Wi(2 * RMm(0.5)) + Dash(3, 3) + W(0.1) + Dbl(RMm(0.5))},
    {"2801 at 1:1000", 5, 2, 2801, 1000, BrushSolid() + Mk5(4, 1.2) + W(0.4) + Poly()},
    {"1681", 5, 2, 1681, 2000, Vyn(0.7)},
    {"1700 at 1:1000", 5, 2, 1700, 1000, W(0.5) + Poly()},
    {"1751 with the family 10 marks", 5, 2, 1751, 2000, BrushSolidPen() + W(0.25) + Mk(11, 0.4) + Poly()},
    {"1752 dash and circle", 5, 2, 1752, 2000, BrushSolidPen() + W(0.25) + DS(0.4, 1, 4, 3, 0)},
    {"1910", 5, 2, 1910, 2000, W(0.3) + Poly()},
    {"2640", 5, 2, 2640, 2000, Dash(1, 5)},
    {"1920 at 1:1000", 5, 2, 1920, 1000, Dbl(RMm(1.25)) + Mk5(7, 2.5)},
    {"1920 at 1:2000", 5, 2, 1920, 2000, Dbl(RMm(0.65)) + Mk5(5, 1.3)},
    {"1940", 5, 2, 1940, 2000, Dash(2, 8)},
    {"1951 at 1:1000", 5, 2, 1951, 1000, W(0.3) + Dash(2, 5)},
    {"1953 at 1:2000", 5, 2, 1953, 2000, W(0.15) + Dash(1, 2)},
    {"1961", 5, 2, 1961, 2000, Mk5(5, 2) + Poly()},
    {"2400", 5, 2, 2400, 2000, Dash(1, 0.2)},
    {"2040 at 1:2000", 5, 2, 2040, 2000, Mk5(10, 1.75) + W(0.25) + Poly()},
    {"2040 above 1:2000", 5, 2, 2040, 5000, Mk5(10, 4) + W(0.25) + Poly()},
    {"3650", 5, 2, 3650, 2000, Mk5(1, 1) + Poly()},
    {"2410", 5, 2, 2410, 2000, Mk5(1.5, 1) + Poly()},
    {"2420", 5, 2, 2420, 2000, Mk5(1.5, 0.3)},
    {"2421", 5, 2, 2421, 2000, Mk5(3.5, 1.3)},
    {"3531", 5, 2, 3531, 2000, Mk5(1, 0.3)},
    {"2510 at 1:1000", 5, 2, 2510, 1000, Dash(1, 7)},
    {"2510 at 1:2000", 5, 2, 2510, 2000, Dash(1, 5)},
    {"3350", 5, 2, 3350, 2000, Mk5(1, 0.5) + Poly()},
    {"2682", 5, 2, 2682, 2000, Dash(1, 2)},
    {"2691 at 1:1000", 5, 2, 2691, 1000, BrushClear() + DB(0.4, 1, 3, 2)},
    {"2692 at 1:2000", 5, 2, 2692, 2000, BrushClear() + DB(0.3, 7, 3, 1)},
    {"3293", 5, 2, 3293, 2000, Dash(1, 5)},
    {"3450 whole-unit marks", 5, 2, 3450, 2000, Mk5R(2, 0.5)},
    {"4600", 5, 2, 4600, 2000, Mk5(1.5, 0.3)},
    {"3510", 5, 2, 3510, 2000, Mk5(1.2, 0.15)},
    {"3971", 5, 2, 3971, 2000, Mk5R(3, 0.4)},
    {"3861", 5, 2, 3861, 2000, Mk5R(3, 0.75)},
    {"4721 at 1:1000: the base line only", 5, 2, 4721, 1000, W(0.4) + Poly()},
    {"4721 at 1:2000: marks, then the base line", 5, 2, 4721, 2000, W(0.4) + Mk5(3, 0.4) + W(0.4) + Poly()},
    {"4730 at 1:2000", 5, 2, 4730, 2000, W(0.15) + Mk5(3, 0.4) + W(0.4) + Poly()},
    {"4720 at 1:1000", 5, 2, 4720, 1000, W(0.15) + Poly()},
    {"4742 at 1:2000", 5, 2, 4742, 2000, Mk5R(4, 0.4) + W(0.2) + Poly()},
    {"4740 at 1:1000", 5, 2, 4740, 1000, Mk5R(4, 0.6) + W(0.2) + Poly()},
    {"4753 at 1:1000", 5, 2, 4753, 1000, Mk5(5, 0.8) + Poly()},
    {"4761", 5, 2, 4761, 2000, DD(0.6, 3, 0.3, 3)},
    {"4771 at 1:2000", 5, 2, 4771, 2000, Mk5(3, 0.5) + Poly()},
    {"4763 at 1:1000", 5, 2, 4763, 1000, Mk5(5, 0.6) + Poly()},
    {"4781 at 1:1000", 5, 2, 4781, 1000, BrushBlack() + W2(0.45) + DD(2, 6, 0.45, 1)},
    {"4790 at 1:2000", 5, 2, 4790, 2000, BrushBlack() + W2(0.45) + DD(1.6, 3.6, 0.45, 1)},
    {"4800", 5, 2, 4800, 2000, W(0.5) + DDD(1.4, 4, 0.15, 0)},
    {"4810", 5, 2, 4810, 2000, W(0.3) + DS(0.12, 1.2, 3, 2, 0)},
    {"4820", 5, 2, 4820, 2000, W2(0.2) + DD(1, 3, 0.2, 0)},
    {"4830", 5, 2, 4830, 2000, W(0.4) + DDD(1, 4, 0.1, 3)},
    {"4840", 5, 2, 4840, 2000, W2(0.1) + DD(1, 15, 0.1, 0)},
    {"4860", 5, 2, 4860, 2000, W(0.3) + Mk5(6, 0.7) + Poly()},
    {"4870", 5, 2, 4870, 2000, W(0.2) + Mk5(6, 0.7) + Poly()},
    // The base line list and the dashes of styled pens.
    {"320", 5, 2, 320, 2000, W(0.5) + Poly()},
    {"2398", 5, 2, 2398, 2000, Wi(15) + Poly()},
    {"3291", 5, 2, 3291, 2000, W(0.25) + Poly()},
    {"dashed base line", 5, 2, 9999, 2000, Dash(2, 8), 0, 0, psDash},
    {"dotted base line: dashes of 0.15", 5, 2, 9999, 2000, Dash(1, 0.15), 0, 0, psDot},
    {"smoothed base line", 5, 2, 9999, 2000, Spline(2), 10},
};
INSTANTIATE_TEST_SUITE_P(Lines5, SignTables, ::testing::ValuesIn(kLines5));

// Scale family 5, areas.
const TCase kAreas5[] = {
    {"1952 dashes, no outline", 5, 3, 1952, 2000, Dash(1, 2)},
    {"240", 5, 3, 240, 2000, Dash(1, 1.5)},
    {"430 at shape 7: dashes, then the fill", 5, 3, 430, 2000, Dash(1, 4) + PloshFill(), 7},
    {"710 at shape 0: the cross only", 5, 3, 710, 2000, Cross(1)},
    {"710 at shape 7: the fill, no cross", 5, 3, 710, 2000, PloshFill(), 7},
    {"3551 marks and the outline", 5, 3, 3551, 2000, Mk5(1, 2) + Outline()},
    {"2800 at 1:1000", 5, 3, 2800, 1000, BrushSolid() + Mk5(4, 1.2) + W(0.4) + Outline()},
    {"1861", 5, 3, 1861, 2000, Dash(1, 5)},
    {"3660", 5, 3, 3660, 2000, Dash(1, 0.2)},
    {"2170 at shape 7: marks and fill, no outline", 5, 3, 2170, 2000, Mk5(1, 1) + PloshFill(), 7},
    {"2170 at shape 0: marks and outline", 5, 3, 2170, 2000, Mk5(1, 1) + Outline()},
    {"2170 at shape 8: marks, signs and outline", 5, 3, 2170, 2000, Mk5(1, 1) + Signs5(3, 2000) + Outline(), 8},
    {"2398 its outline pen", 5, 3, 2398, 2000, PenRed() + PenStyle(psSolid) + Wi(15) + Poly()},
    {"2399 at shape 10", 5, 3, 2399, 2000, PenRed() + PenStyle(psSolid) + Wi(3) + Spline(3), 10},
    {"2510 at 1:1000", 5, 3, 2510, 1000, Dash(1, 7)},
    {"3293 at shape 7: the dashes only", 5, 3, 3293, 2000, Dash(1, 5), 7},
    {"4730 at 1:2000", 5, 3, 4730, 2000, W(0.1) + Mk5(3, 0.4) + W(0.4) + Outline()},
    {"4721 at 1:2000", 5, 3, 4721, 2000, W(0.4) + Mk5(3, 0.4) + W(0.4) + Outline()},
    {"4720 at 1:1000 shape 0: filled as on the screen", 5, 3, 4720, 1000, W(0.1) + PloshFill()},
    {"4741", 5, 3, 4741, 2000, Mk5R(4, 0.5) + W(0.2) + Outline()},
    {"4750 at 1:2000", 5, 3, 4750, 2000, Mk5(3, 0.5) + Outline()},
    {"4761", 5, 3, 4761, 2000, DD(0.6, 3, 0.3, 3)},
    {"4770 at 1:1000", 5, 3, 4770, 1000, Mk5(5, 0.6) + Outline()},
    {"4782 at 1:2000", 5, 3, 4782, 2000, BrushBlack() + W2(0.45) + DD(1.6, 3.6, 0.45, 1)},
    {"4800", 5, 3, 4800, 2000, W(0.5) + DDD(1.4, 4, 0.15, 0)},
    {"4810", 5, 3, 4810, 2000, W(0.3) + DS(0.12, 1.2, 3, 2, 0)},
    {"4820", 5, 3, 4820, 2000, W2(0.2) + DD(1, 3, 0.2, 0)},
    {"4830", 5, 3, 4830, 2000, W(0.4) + DDD(1, 4, 0.1, 3)},
    {"4840", 5, 3, 4840, 2000, W2(0.1) + DD(1, 15, 0.1, 0)},
    {"4870", 5, 3, 4870, 2000, W(0.2) + Mk5(6, 0.7) + Outline()},
    {"unlisted shape 8: signs and outline", 5, 3, 2440, 2000, Signs5(3, 2000) + Outline(), 8},
    {"unlisted kind 5 shape 8: signs only", 5, 5, 2440, 2000, Signs5(5, 2000), 8},
    {"unlisted kind 5 shape 7: filled with its pen", 5, 5, 9999, 2000, PloshFill(), 7},
    {"unlisted shape 0: filled as on the screen", 5, 3, 9999, 2000, PloshFill()},
    {"unlisted shape 3: outlined as on the screen", 5, 3, 9999, 2000, Outline(), 3},
    {"3291 outline pen", 5, 3, 3291, 2000, PenRed() + PenStyle(psSolid) + W(0.2) + Poly(), 3},
    {"dashed outline", 5, 3, 9999, 2000, PenRed() + Dash(2, 8), 3, 0, psDash},
    {"dotted outline: dashes of 0.2", 5, 3, 9999, 2000, PenRed() + Dash(1, 0.2), 3, 0, psDot},
};
INSTANTIATE_TEST_SUITE_P(Areas5, SignTables, ::testing::ValuesIn(kAreas5));

} // namespace
