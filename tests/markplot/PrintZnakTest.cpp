// The printed signs of markplot: arrows, leaders, named point signs and the
// dispatch by classifier code.

#include "markplot/PrintZnak.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Arrows and leaders

TEST(NaprTechenPrn, BarbEndsAreRoundedFromTheRealDifference)
{
    TRecordingCanvas c;
    NaprTechenPrn(c, TNn{{0, 0}, {100, 0}}, 10);
    // 100 - 10 cos 30° = 91.34; -10 sin 30° = -5.
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,0)", "LineTo(100,0)", "MoveTo(100,0)", "LineTo(91,-5)",
                                   "MoveTo(100,0)", "LineTo(91,5)"}));
}

TEST(NaprTechenPrn, ZeroLengthSegmentHasNoHead)
{
    TRecordingCanvas c;
    NaprTechenPrn(c, TNn{{40, 40}, {40, 40}}, 10);
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(40,40)", "LineTo(40,40)"}));
}

TEST(PrnDrenaj, DrawsWhatNaprTechenPrnDraws)
{
    for (const TNn& pts : {TNn{{0, 0}, {100, 0}}, TNn{{10, 80}, {37, 11}, {0, 0}}, TNn{{5, 5}, {5, 5}}}) {
        TRecordingCanvas a, b;
        NaprTechenPrn(a, pts, 13);
        PrnDrenaj(b, pts, 13);
        EXPECT_EQ(a.Shorts(), b.Shorts());
    }
}

TEST(Strelka2, TwoHeadsOfBarb06Len)
{
    TRecordingCanvas c;
    Strelka2(c, TNn{{0, 0}, {0, 100}}, 10);
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,0)", "LineTo(0,100)",
                                   "MoveTo(0,100)", "LineTo(3,95)", "MoveTo(0,100)", "LineTo(-3,95)",
                                   "MoveTo(0,94)", "LineTo(3,89)", "MoveTo(0,94)", "LineTo(-3,89)"}));
    c.Clear();
    Strelka2(c, TNn{{3, 3}, {3, 3}}, 10);
    EXPECT_EQ(c.Count("LineTo"), 1);
}

TEST(PrnVynoska, HeadFromTheLastSegmentOnly)
{
    TRecordingCanvas c;
    PrnVynoska(c, TNn{{0, 50}, {0, 0}, {100, 0}}, 10);
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,50)", "LineTo(0,0)", "LineTo(100,0)", "MoveTo(100,0)",
                                   "LineTo(91,-5)", "MoveTo(100,0)", "LineTo(91,5)"}));
    c.Clear();
    PrnVynoska(c, TNn{{0, 50}, {0, 0}, {100, 0}, {100, 0}}, 10);
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,50)", "LineTo(0,0)", "LineTo(100,0)", "LineTo(100,0)"}));
}

TEST(StrelkaSvjazi, SegmentEndingInADisc)
{
    TRecordingCanvas c;
    StrelkaSvjazi(c, TNn{{0, 0}, {30, 40}, {99, 99}}, 4);
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,0)", "LineTo(30,40)", "Ellipse(26,36,34,44)"}));
}

TEST(ArrowExports, ListsShorterThanTwoPointsDrawNothing)
{
    TRecordingCanvas c;
    for (const TNn& pts : {TNn{}, TNn{{5, 5}}}) {
        NaprTechenPrn(c, pts, 10);
        PrnDrenaj(c, pts, 10);
        Strelka2(c, pts, 10);
        StrelkaSvjazi(c, pts, 3);
        PrnVynoska(c, pts, 10);
    }
    EXPECT_TRUE(c.Calls.empty());
}

// ---------------------------------------------------------------------------
// Named point signs

TEST(PrnLuk, RingAndDiagonalAtThreeQuartersOfTheRadius)
{
    struct Case {
        int R;
        int U;
    };
    // round(0.75 R): 1.5 -> 2, 4.5 -> 4 (halves to the even neighbour).
    for (const Case k : {Case{4, 3}, Case{2, 2}, Case{6, 4}}) {
        TRecordingCanvas c;
        PrnLuk(c, 100, 200, k.R);
        const int r = k.R, u = k.U;
        EXPECT_EQ(c.Shorts(),
                  (Strings{"Arc(" + std::to_string(100 - r) + "," + std::to_string(200 - r) + ","
                               + std::to_string(100 + r) + "," + std::to_string(200 + r) + ","
                               + std::to_string(100 + r) + "," + std::to_string(200 + r) + ","
                               + std::to_string(100 + r) + "," + std::to_string(200 + r) + ")",
                           "MoveTo(" + std::to_string(100 - u) + "," + std::to_string(200 - u) + ")",
                           "LineTo(" + std::to_string(100 + u) + "," + std::to_string(200 + u) + ")"}))
            << "R = " << r;
    }
}

TEST(PrnGidrantKol, RingWithItsUpperRightHalfFilled)
{
    TRecordingCanvas c;
    PrnGidrantKol(c, 50, 60, 5);
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(45,55,55,65,55,65,55,65)", "Pie(45,55,55,65,55,65,45,55)"}));
    c.Clear();
    PrnGidrantKol(c, 50, 60, 0);
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(50,60,50,60,50,60,50,60)", "Pie(50,60,50,60,50,60,50,60)"}));
}

TEST(PrnPesok, SevenDiscsScatteredByMultiplesOfD)
{
    TRecordingCanvas c;
    // D = 10: u = 15, v = 13, w = 18, p = 3.
    PrnPesok(c, 100, 100, 1, 10);
    EXPECT_EQ(c.Shorts(), (Strings{"Ellipse(99,99,101,101)", "Ellipse(89,84,91,86)",
                                   "Ellipse(89,114,91,116)", "Ellipse(79,99,81,101)",
                                   "Ellipse(112,89,114,91)", "Ellipse(109,119,111,121)",
                                   "Ellipse(117,102,119,104)"}));
    // D = 5: u = round(7.5) = 8 (an exact half, to the even neighbour), but
    // v = 7 and p = 1: the double constants 1.3 and 0.3 lie just above and
    // just below their decimals, so 1.3 × 5 is just above 6.5 and 0.3 × 5
    // just below 1.5.
    c.Clear();
    PrnPesok(c, 0, 0, 0, 5);
    EXPECT_EQ(c.Shorts(), (Strings{"Ellipse(0,0,0,0)", "Ellipse(-5,-8,-5,-8)", "Ellipse(-5,8,-5,8)",
                                   "Ellipse(-10,0,-10,0)", "Ellipse(7,-5,7,-5)", "Ellipse(5,10,5,10)",
                                   "Ellipse(9,1,9,1)"}));
}

TEST(PrnRasval, SixDiscsOfRadiusDXOver6)
{
    TRecordingCanvas c;
    // round(9 / 6) = round(1.5) = 2; round(15 / 6) = round(2.5) = 2.
    PrnRasval(c, 100, 100, 9, 4);
    EXPECT_EQ(c.Shorts(), (Strings{"Ellipse(89,94,93,98)", "Ellipse(107,94,111,98)",
                                   "Ellipse(89,102,93,106)", "Ellipse(107,102,111,106)",
                                   "Ellipse(98,94,102,98)", "Ellipse(98,102,102,106)"}));
    c.Clear();
    PrnRasval(c, 100, 100, 15, 4);
    EXPECT_EQ(c.Shorts()[0], "Ellipse(83,94,87,98)");
}

TEST(PrnRasval10, TheSixAndTwoMoreOfRadiusDXOver8)
{
    TRecordingCanvas six, eight;
    PrnRasval(six, 100, 100, 20, 7);
    PrnRasval10(eight, 100, 100, 20, 7);
    // round(20 / 8) = round(2.5) = 2 against round(20 / 6) = 3.
    ASSERT_EQ(eight.Calls.size(), 8u);
    EXPECT_EQ(eight.Shorts()[0], "Ellipse(78,91,82,95)");
    EXPECT_EQ(six.Shorts()[0], "Ellipse(77,90,83,96)");
    EXPECT_EQ(eight.Shorts()[4], "Ellipse(98,91,102,95)");
    EXPECT_EQ(eight.Shorts()[6], "Ellipse(78,98,82,102)");
    EXPECT_EQ(eight.Shorts()[7], "Ellipse(118,98,122,102)");
}

TEST(NamedSigns, PenAndBrushAreTheCallers)
{
    TRecordingCanvas c;
    c.Pen.Color = clGreen;
    c.Pen.Width = 3;
    c.Brush.Color = clYellow;
    const TPen pen = c.Pen;
    const TBrush brush = c.Brush;
    PrnGidrantKol(c, 5, 5, 3);
    PrnPesok(c, 5, 5, 1, 4);
    Strelka2(c, TNn{{0, 0}, {9, 9}}, 5);
    Znchk(c, 2830, 5, 5, 1, 0, 4, 2, 1.0);
    EXPECT_EQ(c.Pen, pen);
    EXPECT_EQ(c.Brush, brush);
    for (const TRecordedCall& call : c.Calls) {
        EXPECT_EQ(call.Pen, pen);
        EXPECT_EQ(call.Brush, brush);
    }
}

// ---------------------------------------------------------------------------
// Dispatch

using TDispatcher = void (*)(TCanvas&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t,
                             double);

Strings Dispatch(TDispatcher d, int code, int size, int size3, uint8_t variant = 2, double sizeD = 0)
{
    TRecordingCanvas c;
    d(c, code, 100, 100, size, 1, size3, variant, sizeD);
    return c.Shorts();
}

TEST(Znchk, CodesWithoutASignDrawNothing)
{
    for (int code : {0, -1, -2830, 2, 6418, 1000000})
        EXPECT_TRUE(Dispatch(Znchk, code, 5, 3, 2, 5.0).empty()) << code;
    for (int code : {0, -41, 12, 6002, 1000000})
        EXPECT_TRUE(Dispatch(Znchk5Prn, code, 5, 3, 2, 5.0).empty()) << code;
}

TEST(Znchk, DiscOfRealRadiusRoundsEachCorner)
{
    // 97.5 -> 98 and 102.5 -> 102.
    EXPECT_EQ(Dispatch(Znchk, 12, 9, 9, 2, 2.5), (Strings{"Ellipse(98,98,102,102)"}));
    EXPECT_EQ(Dispatch(Znchk, 2780, 9, 9, 2, 3.5), (Strings{"Ellipse(96,96,104,104)"}));
}

TEST(Znchk, VariantChoosesTheFormByItsLowestBit)
{
    const Strings ring{"Arc(90,90,110,110,110,110,110,110)"};
    const Strings disc{"Ellipse(95,95,105,105)"};
    EXPECT_EQ(Dispatch(Znchk, 2612, 5, 0, 2), ring);
    EXPECT_EQ(Dispatch(Znchk, 2612, 5, 0, 3), disc);
    EXPECT_EQ(Dispatch(Znchk, 2612, 5, 0, 0), ring);
    EXPECT_EQ(Dispatch(Znchk, 2612, 5, 0, 255), disc);
    EXPECT_EQ(Dispatch(Znchk5Prn, 4120, 5, 0, 4), ring);
    EXPECT_EQ(Dispatch(Znchk5Prn, 4120, 5, 0, 1), disc);
}

TEST(Znchk, RowsDrawnByTheDispatcher)
{
    struct Case {
        TDispatcher D;
        int Code;
        Strings Calls;
    };
    const Strings disc5{"Ellipse(95,95,105,105)"};
    const Strings ring5{"Arc(95,95,105,105,105,105,105,105)"};
    const Strings cross5{"MoveTo(100,95)", "LineTo(100,105)", "MoveTo(95,100)", "LineTo(105,100)"};
    const Case cases[] = {
        {Znchk, 121, disc5},
        {Znchk, 2820, disc5},
        {Znchk, 741, cross5},
        {Znchk, 850, ring5},
        {Znchk, 3172, ring5},
        {Znchk5Prn, 41, ring5},
        {Znchk5Prn, 4090, ring5},
        {Znchk5Prn, 230, disc5},
        {Znchk5Prn, 3301, disc5},
        {Znchk5Prn, 4551, disc5},
        {Znchk5Prn, 710, cross5},
        {Znchk5Prn, 400,
         {"MoveTo(95,105)", "LineTo(95,95)", "LineTo(100,100)", "LineTo(105,95)", "LineTo(105,105)"}},
        {Znchk5Prn, 940, {"Rectangle(95,95,105,105)"}},
        {Znchk5Prn, 3083, {"Rectangle(95,95,105,105)"}},
        {Znchk5Prn, 1131, {"Rectangle(95,97,105,103)"}},
        {Znchk5Prn, 5170, {"Rectangle(95,97,105,103)"}},
        {Znchk5Prn, 520,
         {"Arc(95,95,105,105,105,105,105,105)", "MoveTo(96,96)", "LineTo(104,104)",
          "Arc(90,90,110,110,110,110,110,110)"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Dispatch(k.D, k.Code, 5, 3), k.Calls)
            << (k.D == Znchk ? "family 10 code " : "family 5 code ") << k.Code;
}

TEST(Znchk, RowsOfTheNamedSignsDrawThoseSigns)
{
    const auto direct = [](auto draw) {
        TRecordingCanvas c;
        draw(c);
        return c.Shorts();
    };
    EXPECT_EQ(Dispatch(Znchk, 2830, 2, 7),
              direct([](TCanvas& c) { PrnPesok(c, 100, 100, 2, 7); }));
    EXPECT_EQ(Dispatch(Znchk, 1444, 6, 3), direct([](TCanvas& c) { PrnGidrantKol(c, 100, 100, 6); }));
    EXPECT_EQ(Dispatch(Znchk, 1445, 6, 3), direct([](TCanvas& c) { PrnLuk(c, 100, 100, 6); }));
    for (int code : {1170, 1171, 1172})
        EXPECT_EQ(Dispatch(Znchk5Prn, code, 6, 3), direct([](TCanvas& c) { PrnLuk(c, 100, 100, 6); }));
}

TEST(Znchk, TheFamiliesAreIndependent)
{
    // Code 41 is a ring in family 5 and has no sign in family 10; code 121 a
    // disc in family 10 and nothing in family 5.
    EXPECT_FALSE(Dispatch(Znchk5Prn, 41, 5, 3).empty());
    EXPECT_TRUE(Dispatch(Znchk, 41, 5, 3).empty());
    EXPECT_FALSE(Dispatch(Znchk, 121, 5, 3).empty());
    EXPECT_TRUE(Dispatch(Znchk5Prn, 121, 5, 3).empty());
}

} // namespace
