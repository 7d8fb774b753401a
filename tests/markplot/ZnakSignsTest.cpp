// The printed point signs drawn by classifier code: the sign routines of
// both scale families through the dispatchers Znchk and Znchk5Prn.

#include "markplot/PrintZnak.h"
#include "support/RecordingCanvas.h"
#include "ZnakTableCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using TDispatcher = void (*)(TCanvas&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t, double);

// The dispatcher's size arguments.
struct TSizes {
    int Size = 0;
    int Size2 = 0;
    int Size3 = 0;
    double SizeD = 0;
};

std::vector<TRecordedCall> Record(TDispatcher d, int code, int x, int y, const TSizes& s, uint8_t variant = 2)
{
    TRecordingCanvas c;
    d(c, code, x, y, s.Size, s.Size2, s.Size3, variant, s.SizeD);
    return c.Calls;
}

Strings Shorts(const std::vector<TRecordedCall>& calls)
{
    Strings out;
    for (const TRecordedCall& call : calls)
        out.push_back(call.Short());
    return out;
}

// The calls of a sign anchored at (0, 0).
Strings Draw(TDispatcher d, int code, const TSizes& s, uint8_t variant = 2)
{
    return Shorts(Record(d, code, 0, 0, s, variant));
}

Strings Concat(Strings a, const Strings& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---------------------------------------------------------------------------
// Circles

TEST(ZnakCircles, RosetteOfEightDiscs)
{
    // b = 10: the diagonal discs at round(7.1) = 7 on both axes.
    const Strings rosette{"Ellipse(-13,-3,-7,3)", "Ellipse(7,-3,13,3)",     "Ellipse(-3,-13,3,-7)",
                          "Ellipse(-3,7,3,13)",   "Ellipse(-10,-10,-4,-4)", "Ellipse(4,4,10,10)",
                          "Ellipse(-10,4,-4,10)", "Ellipse(4,-10,10,-4)"};
    EXPECT_EQ(Draw(Znchk, 1950, {3, 0, 10, 0}), rosette);
    EXPECT_EQ(Draw(Znchk5Prn, 2230, {3, 0, 10, 0}), rosette);
    // Only code 1970 adds the ring of radius 2 (b div 5).
    EXPECT_EQ(Draw(Znchk, 1970, {3, 0, 10, 0}), Concat(rosette, {"Arc(-4,-4,4,4,4,4,4,4)"}));
    EXPECT_EQ(Draw(Znchk, 1970, {3, 0, 9, 0}).back(), "Arc(-2,-2,2,2,2,2,2,2)");
}

TEST(ZnakCircles, DiagonalOffsetIsTheExtendedProductRoundedOnce)
{
    // 0.71 × 50 in extended precision lies just below 35.5 and rounds to 35;
    // the same product in double precision rounds up to 35.5 and then to 36.
    const Strings calls = Draw(Znchk, 1950, {1, 0, 50, 0});
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[4], "Ellipse(-36,-36,-34,-34)");
    EXPECT_EQ(calls[5], "Ellipse(34,34,36,36)");
    EXPECT_EQ(Draw(Znchk, 1950, {1, 0, 50, 0}), Draw(Znchk5Prn, 2230, {1, 0, 50, 0}));
}

TEST(ZnakCircles, RingsWithADotAndHalfFilledRings)
{
    // A dot of radius a div 2, and one of a div 5 that shrinks to a point.
    EXPECT_EQ(Draw(Znchk, 1800, {5, 0, 0, 0}), (Strings{"Arc(-5,-5,5,5,5,5,5,5)", "Ellipse(-2,-2,2,2)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 1060, {4, 0, 0, 0}), (Strings{"Arc(-4,-4,4,4,4,4,4,4)", "Ellipse(0,0,0,0)"}));
    // The upper half filled: the pie from the ray toward (a, 0) to (-a, 0).
    EXPECT_EQ(Draw(Znchk, 460, {5, 0, 0, 0}), (Strings{"Arc(-5,-5,5,5,5,5,5,5)", "Pie(-5,-5,5,5,5,0,-5,0)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 950, {5, 0, 0, 0}), Draw(Znchk, 460, {5, 0, 0, 0}));
}

TEST(ZnakCircles, EllipsesWhereTheBoxIsNotASquare)
{
    EXPECT_EQ(Draw(Znchk, 2530, {6, 2, 3, 0}), (Strings{"Arc(-6,-6,6,6,6,6,6,6)", "Ellipse(-5,-5,-1,-1)",
                                                        "Ellipse(1,-5,5,-1)", "Ellipse(-6,1,2,5)"}));
    EXPECT_EQ(Draw(Znchk, 2840, {2, 0, 0, 0}), (Strings{"Ellipse(-24,-2,-20,2)", "Ellipse(-10,-2,-4,2)",
                                                        "Ellipse(10,-2,4,2)", "Ellipse(20,-2,24,2)"}));
}

TEST(ZnakCircles, CrossedRingOnlyForCode51)
{
    const Strings ring{"Arc(-6,-6,6,6,6,6,6,6)", "Ellipse(-2,-2,2,2)"};
    EXPECT_EQ(Draw(Znchk5Prn, 50, {6, 0, 10, 0}), ring);
    EXPECT_EQ(Draw(Znchk5Prn, 70, {6, 0, 10, 0}), ring);
    EXPECT_EQ(Draw(Znchk5Prn, 51, {6, 0, 10, 0}),
              Concat(ring, {"MoveTo(-6,0)", "LineTo(-16,0)", "MoveTo(6,0)", "LineTo(16,0)", "MoveTo(0,-6)",
                            "LineTo(0,-16)", "MoveTo(0,6)", "LineTo(0,16)"}));
}

// ---------------------------------------------------------------------------
// Discs with line figures

TEST(ZnakDiscFigures, TriangleWithADot)
{
    // a = 8: apex round(6) above the anchor, dot round(8/3) = 3 below it.
    const Strings a8{"MoveTo(-8,8)", "LineTo(8,8)", "LineTo(0,-6)", "LineTo(-8,8)", "Ellipse(-2,1,2,5)"};
    EXPECT_EQ(Draw(Znchk, 10, {8, 0, 0, 0}), a8);
    EXPECT_EQ(Draw(Znchk, 21, {8, 0, 0, 0}), a8);
    EXPECT_EQ(Draw(Znchk5Prn, 10, {8, 0, 0, 0}), a8);
    // a = 6: round(4.5) = 4, the half to the even neighbour.
    EXPECT_EQ(Draw(Znchk, 10, {6, 0, 0, 0}),
              (Strings{"MoveTo(-6,6)", "LineTo(6,6)", "LineTo(0,-4)", "LineTo(-6,6)", "Ellipse(-1,1,1,3)"}));
}

TEST(ZnakDiscFigures, SquareWithACircleAndADot)
{
    // a = 7: circle of radius 3 and a dot of radius 3 div 8 = 0.
    EXPECT_EQ(Draw(Znchk, 1820, {7, 0, 0, 0}),
              (Strings{"Arc(-3,-3,3,3,3,3,3,3)", "Ellipse(0,0,0,0)", "MoveTo(-7,-7)", "LineTo(7,-7)",
                       "LineTo(7,7)", "LineTo(-7,7)", "LineTo(-7,-7)"}));
}

TEST(ZnakDiscFigures, DiscsDrawnAfterTheOutline)
{
    // d = 10: grid step round(2.5) = 2, discs of radius round(1.25) = 1.
    const Strings calls = Draw(Znchk5Prn, 1810, {0, 0, 0, 10.0});
    ASSERT_EQ(calls.size(), 17u);
    EXPECT_EQ(Strings(calls.end() - 3, calls.end()),
              (Strings{"Ellipse(-1,-15,1,-13)", "Ellipse(-1,-19,1,-17)", "Ellipse(-1,-23,1,-21)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 2071, {0, 0, 0, 10.0}), calls);
}

// ---------------------------------------------------------------------------
// Rings and arcs with line figures

TEST(ZnakRingArcs, RingWithEightRays)
{
    // a = 2: round(1.5) = 2, so the slanted rays start at (±2, ±2).
    const Strings a2{"Arc(-2,-2,2,2,2,2,2,2)", "MoveTo(0,-2)", "LineTo(0,-4)", "MoveTo(0,2)", "LineTo(0,4)",
                     "MoveTo(-2,0)", "LineTo(-4,0)", "MoveTo(2,0)", "LineTo(4,0)", "MoveTo(-2,-2)",
                     "LineTo(-4,-3)", "MoveTo(2,-2)", "LineTo(4,-3)", "MoveTo(-2,2)", "LineTo(-4,3)",
                     "MoveTo(2,2)", "LineTo(4,3)"};
    EXPECT_EQ(Draw(Znchk, 2222, {2, 0, 0, 0}), a2);
    for (int code : {860, 3370, 3430, 3440})
        EXPECT_EQ(Draw(Znchk5Prn, code, {2, 0, 0, 0}), a2) << code;
}

TEST(ZnakRingArcs, SunFromARealSize)
{
    // d = 4: rays from 4 to 8, diagonals to (±round(5.64), ±2·round(2.8)),
    // the ring of radius round(8.8) = 9 last.
    EXPECT_EQ(Draw(Znchk, 2221, {0, 0, 0, 4.0}),
              (Strings{"MoveTo(-4,0)", "LineTo(-8,0)", "MoveTo(4,0)", "LineTo(8,0)", "MoveTo(0,-4)",
                       "LineTo(0,-8)", "MoveTo(0,4)", "LineTo(0,8)", "MoveTo(-4,4)", "LineTo(-6,6)",
                       "MoveTo(4,4)", "LineTo(6,6)", "MoveTo(-4,-4)", "LineTo(-6,-6)", "MoveTo(4,-4)",
                       "LineTo(6,-6)", "Arc(-9,-9,9,9,9,9,9,9)"}));
}

TEST(ZnakRingArcs, OuterRingOnlyForCode2261)
{
    const Strings without = Draw(Znchk, 2262, {4, 0, 0, 0});
    ASSERT_EQ(without.size(), 17u);
    EXPECT_EQ(without[1], "MoveTo(0,-4)");
    EXPECT_EQ(without[2], "LineTo(0,-10)"); // round(2.5 × 4)
    EXPECT_EQ(Draw(Znchk, 2261, {4, 0, 0, 0}), Concat(without, {"Arc(-12,-12,12,12,12,12,12,12)"}));
}

TEST(ZnakRingArcs, FlagOnARingIsOneStroke)
{
    EXPECT_EQ(Draw(Znchk, 712, {4, 0, 0, 0}),
              (Strings{"Arc(-4,-4,4,4,4,4,4,4)", "MoveTo(0,-4)", "LineTo(0,-12)", "LineTo(4,-8)",
                       "LineTo(0,-8)", "LineTo(0,-10)", "LineTo(4,-8)"}));
}

TEST(ZnakRingArcs, TwoHalfEllipsesAndFiveStrokes)
{
    // a = 8, u = 2: half ellipses 32 wide and 20 and 16 high.
    const Strings calls = Draw(Znchk, 2240, {8, 0, 0, 0});
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls[0], "Arc(-16,-10,16,10,16,0,-16,0)");
    EXPECT_EQ(calls[1], "Arc(-16,-8,16,8,16,0,-16,0)");
    EXPECT_EQ(calls[2], "MoveTo(-12,4)");
    EXPECT_EQ(calls[11], "LineTo(14,4)");
}

// ---------------------------------------------------------------------------
// Crosses, ticks, bars and frames

TEST(ZnakCrosses, CrossArmsFromTheRealSize)
{
    // round(2.5) = 2 (the half to the even neighbour), round(7.5) = 8.
    EXPECT_EQ(Draw(Znchk, 1, {0, 0, 0, 1.0}),
              (Strings{"MoveTo(0,-2)", "LineTo(0,2)", "MoveTo(-2,0)", "LineTo(2,0)"}));
    EXPECT_EQ(Draw(Znchk, 1, {0, 0, 0, 3.0}),
              (Strings{"MoveTo(0,-8)", "LineTo(0,8)", "MoveTo(-8,0)", "LineTo(8,0)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 6001, {0, 0, 0, 3.0}), Draw(Znchk, 1, {0, 0, 0, 3.0}));
}

TEST(ZnakCrosses, TheFourHalfCrosses)
{
    struct Case {
        int Code;
        Strings Calls;
    };
    // d = 2: arms of round(5) = 5.
    const Case cases[] = {
        {3, {"MoveTo(0,-5)", "LineTo(0,5)", "MoveTo(0,0)", "LineTo(5,0)"}},
        {4, {"MoveTo(0,0)", "LineTo(0,5)", "MoveTo(-5,0)", "LineTo(5,0)"}},
        {5, {"MoveTo(0,-5)", "LineTo(0,5)", "MoveTo(0,0)", "LineTo(-5,0)"}},
        {6, {"MoveTo(0,-5)", "LineTo(0,0)", "MoveTo(5,0)", "LineTo(-5,0)"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Draw(Znchk, k.Code, {0, 0, 0, 2.0}), k.Calls) << k.Code;
}

TEST(ZnakCrosses, OblongFrameHalfHeightIsARealQuotient)
{
    // round(2) = 2 for a = 3; round(8/3) = 3 for a = 4.
    EXPECT_EQ(Draw(Znchk, 641, {3, 0, 0, 0}),
              (Strings{"MoveTo(-3,-2)", "LineTo(3,-2)", "LineTo(3,2)", "LineTo(-3,2)", "LineTo(-3,-2)"}));
    EXPECT_EQ(Draw(Znchk, 641, {4, 0, 0, 0}),
              (Strings{"MoveTo(-4,-3)", "LineTo(4,-3)", "LineTo(4,3)", "LineTo(-4,3)", "LineTo(-4,-3)"}));
}

TEST(ZnakCrosses, FramesWithInnerTicksAndCornerSpurs)
{
    // a = 9: left ticks at -(9 div 3) = -3, right ones at 9 div 2 = 4.
    const Strings ticks = Draw(Znchk, 630, {9, 0, 0, 0});
    EXPECT_EQ(Strings(ticks.begin() + 5, ticks.end()),
              (Strings{"MoveTo(-3,-9)", "LineTo(-3,-3)", "MoveTo(4,-9)", "LineTo(4,-3)", "MoveTo(-3,9)",
                       "LineTo(-3,3)", "MoveTo(4,9)", "LineTo(4,3)"}));
    // A frame 2a by 2b with a spur of b div 2 out of each corner.
    EXPECT_EQ(Draw(Znchk5Prn, 780, {5, 0, 4, 0}),
              (Strings{"MoveTo(5,4)", "LineTo(-5,4)", "LineTo(-5,-4)", "LineTo(5,-4)", "LineTo(5,4)",
                       "MoveTo(5,-4)", "LineTo(7,-6)", "MoveTo(-5,-4)", "LineTo(-7,-6)", "MoveTo(-5,4)",
                       "LineTo(-7,6)", "MoveTo(5,4)", "LineTo(7,6)"}));
    // Inner verticals at ±(b div 2) whatever the width.
    const Strings inner = Draw(Znchk5Prn, 1280, {10, 0, 6, 0});
    EXPECT_EQ(Strings(inner.begin() + 5, inner.end()),
              (Strings{"MoveTo(-3,6)", "LineTo(-3,-6)", "MoveTo(3,6)", "LineTo(3,-6)"}));
}

// ---------------------------------------------------------------------------
// Line pictograms

TEST(ZnakPictograms, TreeOnAGridOfATenthOfTheSize)
{
    // d = 25: u = round(2.5) = 2, a tree 20 pixels high.
    EXPECT_EQ(Draw(Znchk, 2440, {0, 0, 0, 25.0}),
              (Strings{"MoveTo(0,-20)", "LineTo(-4,-16)", "LineTo(-2,-12)", "LineTo(-6,-8)", "LineTo(-6,-4)",
                       "LineTo(0,-4)", "LineTo(0,0)", "LineTo(4,0)", "MoveTo(0,-20)", "LineTo(4,-16)",
                       "LineTo(2,-12)", "LineTo(6,-8)", "LineTo(6,-4)", "LineTo(0,-4)"}));
    // d = 35: u = round(3.5) = 4, 40 high: the step jumps at halves.
    EXPECT_EQ(Draw(Znchk, 2440, {0, 0, 0, 35.0})[0], "MoveTo(0,-40)");
    EXPECT_EQ(Draw(Znchk5Prn, 3900, {0, 0, 0, 35.0}), Draw(Znchk, 2440, {0, 0, 0, 35.0}));
    // Below 5 every vertex is the anchor.
    for (const std::string& call : Draw(Znchk, 2440, {0, 0, 0, 4.9}))
        EXPECT_TRUE(call == "MoveTo(0,0)" || call == "LineTo(0,0)") << call;
}

TEST(ZnakPictograms, RelatedOutlinesOnDifferentGrids)
{
    // a = 15: round(15/10) = 2 against 15 div 10 = 1.
    EXPECT_EQ(Draw(Znchk, 692, {15, 0, 0, 0})[0], "MoveTo(-6,0)");
    EXPECT_EQ(Draw(Znchk, 692, {15, 0, 0, 0})[1], "LineTo(-6,-18)");
    EXPECT_EQ(Draw(Znchk5Prn, 660, {15, 0, 0, 0})[0], "MoveTo(-3,0)");
    EXPECT_EQ(Draw(Znchk5Prn, 660, {15, 0, 0, 0})[1], "LineTo(-2,-9)");
}

TEST(ZnakPictograms, BandFromSize3InFamily10AndFromSizeInFamily5)
{
    // d = 20: u = 2, v = round(20/18) = 1.
    const Strings band = Draw(Znchk, 6417, {3, 0, 20, 0});
    ASSERT_EQ(band.size(), 10u);
    EXPECT_EQ(band[0], "MoveTo(-6,3)");
    EXPECT_EQ(band[9], "LineTo(6,-3)");
    EXPECT_EQ(Draw(Znchk5Prn, 4190, {20, 0, 3, 0}), band);
}

// ---------------------------------------------------------------------------
// Filled polygons

TEST(ZnakPolygons, CrossedStrokesWithSolidHeads)
{
    EXPECT_EQ(Draw(Znchk, 390, {5, 0, 2, 0}),
              (Strings{"MoveTo(-5,5)", "LineTo(5,-5)", "Polygon(5,-5,3,-7,1,-5,7,-1,7,-3)", "MoveTo(5,5)",
                       "LineTo(-5,-5)", "Polygon(-5,-5,-3,-7,-1,-5,-7,-1,-7,-3)"}));
    // Heads of size 0 collapse to points.
    EXPECT_EQ(Draw(Znchk, 3220, {5, 0, 0, 0}),
              (Strings{"MoveTo(-5,5)", "LineTo(5,-5)", "Polygon(5,-5,5,-5,5,-5,5,-5,5,-5)", "MoveTo(5,5)",
                       "LineTo(-5,-5)", "Polygon(-5,-5,-5,-5,-5,-5,-5,-5,-5,-5)"}));
    // The same figure upside down.
    EXPECT_EQ(Draw(Znchk, 392, {5, 0, 2, 0}),
              (Strings{"MoveTo(5,-5)", "LineTo(-5,5)", "Polygon(-5,5,-3,7,-5,9,-9,5,-9,3)", "MoveTo(-5,-5)",
                       "LineTo(5,5)", "Polygon(5,5,3,7,5,9,9,5,9,3)"}));
}

TEST(ZnakPolygons, StarWithADotOnlyForCode11)
{
    const Strings star{"Polygon(0,-20,4,-4,20,-6,4,4,16,18,0,8,-16,18,-4,4,-20,-6,-4,-4)"};
    EXPECT_EQ(Draw(Znchk, 2030, {20, 0, 0, 0}), star);
    EXPECT_EQ(Draw(Znchk5Prn, 2900, {20, 0, 0, 0}), star);
    EXPECT_EQ(Draw(Znchk, 11, {20, 0, 0, 0}), Concat(star, {"Ellipse(-4,-4,4,4)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 11, {20, 0, 0, 0}), Draw(Znchk, 11, {20, 0, 0, 0}));
}

TEST(ZnakPolygons, RingWithWedgesAndTwoTrianglesFor113And115)
{
    const Strings ring{"Arc(-10,-10,10,10,10,10,10,10)", "Polygon(0,0,-6,-6,-10,0,-6,6)",
                       "Polygon(0,0,6,-6,10,0,6,6)"};
    for (int code : {110, 111, 112, 114, 116, 118, 119})
        EXPECT_EQ(Draw(Znchk5Prn, code, {10, 0, 0, 0}), ring) << code;
    for (int code : {113, 115})
        EXPECT_EQ(Draw(Znchk5Prn, code, {10, 0, 0, 0}),
                  Concat(ring, {"Polygon(-10,-7,-5,-20,0,-10)", "Polygon(0,-8,4,-16,8,-8)"}))
            << code;
}

TEST(ZnakPolygons, SecondTriangleFromARealQuotient)
{
    // a = 6: v = round(6/1.2) = 5, w = 2.
    EXPECT_EQ(Draw(Znchk, 2200, {6, 0, 0, 0}),
              (Strings{"Polygon(-6,0,-3,-12,6,0)", "Polygon(2,0,5,-10,10,0)"}));
}

TEST(ZnakPolygons, FilledTreeFillsOnlyItsRightHalf)
{
    const Strings outline = Draw(Znchk, 2440, {0, 0, 0, 30.0});
    const Strings filled = Draw(Znchk, 2443, {0, 0, 0, 30.0});
    ASSERT_EQ(filled.size(), 9u);
    EXPECT_EQ(Strings(filled.begin(), filled.begin() + 8), Strings(outline.begin(), outline.begin() + 8));
    EXPECT_EQ(filled[8], "Polygon(0,-30,6,-24,3,-18,9,-12,9,-6,0,-6)");
}

// ---------------------------------------------------------------------------
// Rectangles and composite signs

TEST(ZnakRects, TriangleWithNineStrokes)
{
    // a = 9: u = 3, v = round(4.5) = 4, w = 4, p = 1.
    EXPECT_EQ(Draw(Znchk, 20, {9, 0, 0, 0}),
              Concat(Draw(Znchk, 10, {9, 0, 0, 0}),
                     {"MoveTo(-3,9)", "LineTo(-3,13)", "MoveTo(3,9)", "LineTo(3,13)", "MoveTo(-6,3)",
                      "LineTo(-12,0)", "MoveTo(-3,-3)", "LineTo(-9,-6)", "MoveTo(6,3)", "LineTo(12,0)",
                      "MoveTo(3,-3)", "LineTo(9,-6)", "MoveTo(-9,9)", "LineTo(-12,12)", "MoveTo(9,9)",
                      "LineTo(12,12)", "MoveTo(0,-4)", "LineTo(0,-10)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 20, {9, 0, 0, 0}), Draw(Znchk, 20, {9, 0, 0, 0}));
}

TEST(ZnakRects, SquareFor520AndDiscOtherwise)
{
    const Strings strokes{"MoveTo(0,-4)",  "LineTo(0,-10)", "MoveTo(-4,-10)",
                          "LineTo(4,-10)", "MoveTo(-4,-6)", "LineTo(4,-6)"};
    EXPECT_EQ(Draw(Znchk, 520, {4, 0, 10, 0}), Concat({"Rectangle(-4,-4,4,4)"}, strokes));
    const Strings disc = Concat({"Ellipse(-4,-4,4,4)"}, strokes);
    EXPECT_EQ(Draw(Znchk, 540, {4, 0, 10, 0}), disc);
    EXPECT_EQ(Draw(Znchk, 530, {4, 0, 10, 0}), Concat(disc, {"Arc(-5,-5,5,5,-5,-6,5,-6)"}));
}

TEST(ZnakRects, SolidBarAndSolidSquare)
{
    EXPECT_EQ(Draw(Znchk, 91, {7, 0, 0, 0}), (Strings{"Rectangle(-7,-3,7,3)"}));
    EXPECT_EQ(Draw(Znchk, 1531, {7, 0, 0, 0}), (Strings{"Rectangle(-7,-3,7,3)"}));
    EXPECT_EQ(Draw(Znchk, 1852, {7, 0, 0, 0}), (Strings{"Rectangle(-7,-7,7,7)"}));
}

TEST(ZnakRects, TreeBesideAStaffWithChevrons)
{
    // d = 20: the tree at (-round(7), 0), the staff round(14) to its right.
    const TSizes s{0, 0, 0, 20.0};
    EXPECT_EQ(Shorts(Record(Znchk, 2403, 0, 0, s)),
              Concat(Shorts(Record(Znchk, 2440, -7, 0, s)), Shorts(Record(Znchk, 2401, 7, 0, s))));
}

// ---------------------------------------------------------------------------
// Dispatch

TEST(ZnakDispatch, VariantChoosesTheFormByItsLowestBit)
{
    // Family 10 code 2614: a small ring of radius Size div 3, or the wavy
    // staff of code 2620.
    EXPECT_EQ(Draw(Znchk, 2614, {10, 0, 0, 0}, 2), (Strings{"Arc(-3,-3,3,3,3,3,3,3)"}));
    const Strings staff{"MoveTo(0,-10)", "LineTo(0,10)", "MoveTo(6,-9)", "LineTo(-6,-5)",
                        "LineTo(-6,-3)", "LineTo(6,3)",  "LineTo(6,5)",  "LineTo(-6,9)"};
    EXPECT_EQ(Draw(Znchk, 2614, {10, 0, 0, 0}, 3), staff);
    EXPECT_EQ(Draw(Znchk, 2620, {10, 0, 0, 0}), staff);
    // Family 10 code 2713: the three strokes of code 2683, or the figure of
    // code 2670 at half the size.
    EXPECT_EQ(Draw(Znchk, 2713, {10, 0, 0, 0}, 4),
              (Strings{"MoveTo(-20,-10)", "LineTo(20,-10)", "MoveTo(0,0)", "LineTo(30,0)", "MoveTo(-20,10)",
                       "LineTo(10,10)"}));
    EXPECT_EQ(Draw(Znchk, 2713, {10, 0, 0, 0}, 1),
              (Strings{"Ellipse(-1,-6,1,-4)", "MoveTo(0,-5)", "LineTo(0,5)", "MoveTo(-2,5)", "LineTo(-2,0)",
                       "LineTo(-7,-5)", "LineTo(-6,-5)", "LineTo(-2,0)", "MoveTo(2,5)", "LineTo(2,0)",
                       "LineTo(5,-5)", "LineTo(6,-5)", "LineTo(2,0)"}));
    EXPECT_EQ(Draw(Znchk, 2713, {10, 0, 0, 0}, 1), Draw(Znchk, 2670, {5, 0, 0, 0}));
    // Family 10 code 2612 and family 5 code 4120: a ring of 2 Size or a disc.
    EXPECT_EQ(Draw(Znchk, 2612, {5, 0, 0, 0}, 2), (Strings{"Arc(-10,-10,10,10,10,10,10,10)"}));
    EXPECT_EQ(Draw(Znchk, 2612, {5, 0, 0, 0}, 3), (Strings{"Ellipse(-5,-5,5,5)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 4120, {5, 0, 0, 0}, 2), (Strings{"Arc(-10,-10,10,10,10,10,10,10)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 4120, {5, 0, 0, 0}, 3), (Strings{"Ellipse(-5,-5,5,5)"}));
    // Family 5 code 4130: a ring of radius Size div 2, or the sign of 4110.
    EXPECT_EQ(Draw(Znchk5Prn, 4130, {11, 0, 0, 0}, 2), (Strings{"Arc(-5,-5,5,5,5,5,5,5)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 4130, {10, 0, 0, 0}, 255),
              (Strings{"MoveTo(0,-10)", "LineTo(0,10)", "MoveTo(7,-8)", "LineTo(-5,-6)", "LineTo(-7,-4)",
                       "LineTo(-7,-3)", "LineTo(-5,-1)", "LineTo(5,1)", "LineTo(7,3)", "LineTo(7,4)",
                       "LineTo(5,6)", "LineTo(-7,8)"}));
    EXPECT_EQ(Draw(Znchk5Prn, 4130, {10, 0, 0, 0}, 1), Draw(Znchk5Prn, 4110, {10, 0, 0, 0}));
}

TEST(ZnakDispatch, MixedRowsDrawTheSignAndThenTheirFigure)
{
    struct Case {
        TDispatcher D;
        int Code;
        Strings Calls;
    };
    const TSizes s{6, 0, 4, 0};
    const Case cases[] = {
        {Znchk, 1870, Concat({"Ellipse(-4,-4,4,4)"}, Draw(Znchk, 50, s))},
        {Znchk5Prn, 3112, Concat({"Ellipse(-4,-4,4,4)"}, Draw(Znchk, 50, s))},
        {Znchk, 3171, Concat(Draw(Znchk, 450, s), {"Arc(-6,-6,6,6,6,6,6,6)"})},
        {Znchk, 6412, Concat(Draw(Znchk, 6411, s), {"MoveTo(-6,6)", "LineTo(6,6)"})},
        {Znchk5Prn, 90,
         Concat(Draw(Znchk5Prn, 1060, s), {"MoveTo(0,-6)", "LineTo(0,-12)", "MoveTo(-6,3)", "LineTo(-12,6)",
                                           "MoveTo(6,3)", "LineTo(12,6)"})},
        {Znchk5Prn, 1198,
         Concat(Draw(Znchk5Prn, 1071, s),
                {"MoveTo(0,-6)", "LineTo(0,-12)", "MoveTo(-6,-12)", "LineTo(6,-12)"})},
        {Znchk5Prn, 2980,
         Concat(Draw(Znchk, 450, s), {"MoveTo(0,-6)", "LineTo(0,-36)", "MoveTo(-6,-18)", "LineTo(6,-36)"})},
        {Znchk5Prn, 2991, Concat(Draw(Znchk5Prn, 2980, s), {"MoveTo(6,-18)", "LineTo(-6,-36)"})},
        {Znchk5Prn, 4300, Concat(Draw(Znchk, 6411, s), {"MoveTo(-6,3)", "LineTo(6,3)"})},
        {Znchk5Prn, 4370,
         Concat(Draw(Znchk, 2590, s),
                {"MoveTo(-18,12)", "LineTo(18,12)", "MoveTo(12,8)", "LineTo(18,12)", "LineTo(12,16)"})},
        {Znchk5Prn, 4380,
         Concat(Draw(Znchk, 2590, s),
                {"MoveTo(-24,12)", "LineTo(-12,12)", "MoveTo(12,12)", "LineTo(24,12)"})},
        {Znchk5Prn, 4390,
         Concat(Draw(Znchk, 2590, s),
                {"MoveTo(-12,12)", "LineTo(12,12)", "MoveTo(-12,24)", "LineTo(12,24)"})},
        {Znchk5Prn, 4402,
         Concat(Draw(Znchk, 2590, s), {"MoveTo(-12,12)", "LineTo(12,12)", "MoveTo(-6,24)", "LineTo(6,24)"})},
        {Znchk5Prn, 4420,
         Concat(Draw(Znchk, 2590, s), {"MoveTo(-18,12)", "LineTo(18,12)", "MoveTo(-12,24)", "LineTo(12,24)",
                                       "MoveTo(-6,36)", "LineTo(6,36)"})},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Draw(k.D, k.Code, s), k.Calls)
            << (k.D == Znchk ? "family 10 code " : "family 5 code ") << k.Code;
}

TEST(ZnakDispatch, TheFamiliesShareRoutinesUnderOtherCodes)
{
    const TSizes s{7, 2, 5, 7.0};
    EXPECT_EQ(Draw(Znchk5Prn, 30, s), Draw(Znchk, 50, s));
    EXPECT_EQ(Draw(Znchk5Prn, 11, s), Draw(Znchk, 11, s));
    EXPECT_EQ(Draw(Znchk5Prn, 3940, s), Draw(Znchk, 2530, s));
    EXPECT_EQ(Draw(Znchk5Prn, 4040, s), Draw(Znchk, 2670, s));
    EXPECT_EQ(Draw(Znchk5Prn, 4640, s), Draw(Znchk, 2781, s));
    EXPECT_EQ(Draw(Znchk5Prn, 5010, s), Draw(Znchk, 550, s));
    EXPECT_EQ(Draw(Znchk5Prn, 4160, s), Draw(Znchk, 583, s));
    // Family 10 code 2781 passes Size3 first: discs of radius Size at ±Size3.
    EXPECT_EQ(Draw(Znchk, 2781, s),
              (Strings{"Ellipse(-12,-7,2,7)", "Ellipse(-2,-7,12,7)", "Ellipse(-7,-11,7,3)"}));
}

TEST(ZnakDispatch, DiscOfRealRadiusRoundsEachCornerFromTheRealSum)
{
    // At an even anchor 97.5 -> 98 and 102.5 -> 102; at an odd one 98.5 -> 98
    // and 103.5 -> 104, so the box of a half radius depends on the anchor.
    EXPECT_EQ(Shorts(Record(Znchk, 12, 100, 100, {9, 0, 9, 2.5})), (Strings{"Ellipse(98,98,102,102)"}));
    EXPECT_EQ(Shorts(Record(Znchk, 12, 101, 100, {9, 0, 9, 2.5})), (Strings{"Ellipse(98,98,104,102)"}));
}

TEST(ZnakDispatch, ListedCodesDrawAndNoOtherCodeDoes)
{
    const auto check = [](TDispatcher d, const std::vector<int>& listed, size_t count, const char* family) {
        const std::set<int> codes(listed.begin(), listed.end());
        EXPECT_EQ(listed.size(), count) << family;
        EXPECT_EQ(codes.size(), count) << family << ": a code listed twice";
        for (int code = -5; code <= 6500; ++code)
            for (uint8_t variant : {uint8_t(2), uint8_t(3)}) {
                TRecordingCanvas c;
                c.Pen.Color = clRed;
                c.Brush.Color = clBlue;
                c.Brush.Style = bsDiagCross;
                const TPen pen = c.Pen;
                const TBrush brush = c.Brush;
                d(c, code, 500, 500, 12, 3, 9, variant, 12.0);
                if (codes.count(code))
                    EXPECT_FALSE(c.Calls.empty())
                        << family << " code " << code << " variant " << int(variant);
                else
                    EXPECT_TRUE(c.Calls.empty()) << family << " code " << code << " draws";
                EXPECT_EQ(c.Pen, pen) << family << " code " << code;
                EXPECT_EQ(c.Brush, brush) << family << " code " << code;
            }
    };
    check(Znchk, kCodes10, 250, "family 10");
    check(Znchk5Prn, kCodes5, 386, "family 5");
}

TEST(ZnakDispatch, SizesOfZeroDrawEverySignAsPointsOnTheAnchor)
{
    const auto check = [](TDispatcher d, const std::vector<int>& codes, const char* family) {
        for (int code : codes)
            for (uint8_t variant : {uint8_t(2), uint8_t(3)})
                for (const TRecordedCall& call : Record(d, code, 40, 70, {}, variant))
                    for (size_t i = 0; i < call.Args.size(); ++i)
                        ASSERT_EQ(call.Args[i], i % 2 == 0 ? 40 : 70) << family << " code " << code;
    };
    check(Znchk, kCodes10, "family 10");
    check(Znchk5Prn, kCodes5, "family 5");
}

// The calls with every point moved by (dx, dy): all the primitives the
// signs use take only points (boxes, ray points, vertices).
Strings Shifted(const std::vector<TRecordedCall>& calls, int dx, int dy)
{
    Strings out;
    for (TRecordedCall call : calls) {
        for (size_t i = 0; i < call.Args.size(); ++i)
            call.Args[i] += (i % 2 == 0) ? dx : dy;
        out.push_back(call.Short());
    }
    return out;
}

TEST(ZnakDispatch, ASignAtAPointIsTheSignAtTheOriginMovedThere)
{
    const TSizes sizes[] = {{12, 3, 9, 12.3}, {5, 1, 17, 7.7}, {1, 0, 1, 0.8}};
    const auto check = [&](TDispatcher d, const std::vector<int>& codes, const char* family) {
        for (int code : codes)
            for (const TSizes& s : sizes)
                for (uint8_t variant : {uint8_t(2), uint8_t(3)}) {
                    const std::vector<TRecordedCall> origin = Record(d, code, 0, 0, s, variant);
                    for (const TRecordedCall& call : origin)
                        ASSERT_TRUE(call.Op == "MoveTo" || call.Op == "LineTo" || call.Op == "Polygon"
                                    || call.Op == "Ellipse" || call.Op == "Rectangle" || call.Op == "Arc"
                                    || call.Op == "Pie")
                            << call.Op;
                    EXPECT_EQ(Shorts(Record(d, code, 137, -59, s, variant)), Shifted(origin, 137, -59))
                        << family << " code " << code << " size " << s.Size;
                }
    };
    check(Znchk, kCodes10, "family 10");
    check(Znchk5Prn, kCodes5, "family 5");
}

} // namespace
