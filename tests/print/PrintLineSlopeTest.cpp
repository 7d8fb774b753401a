// Marks along lines chosen by code, slope signs between two edges, and the
// circles and arcs through three points.

#include "print/PrintLine.h"

#include "geocalc/GeoCalcCpp.h"
#include "platform/Colors.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

const double Pi = std::acos(-1.0);
// Radians per degree; the primitives take their angles in radians.
const double Deg = Pi / 180;

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------------------
// The mark walker

TEST(PrintMarksAlongLine, MarksEveryStepStrictlyBeforeTheEnd)
{
    TRecordingCanvas c;
    // Marks fall at 10 and 20, and the remaining 5 is too short for a third. Each stroke starts
    // Size = 4 away from the line, at the segment's angle plus 90 degrees, and ends on the line.
    // Device y grows downwards, so that side is y = 4.
    PrintMarksAlongLine(c, 401, {{0, 0}, {25, 0}}, 10, 4);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(10,4)", "LineTo(10,0)", "MoveTo(20,4)", "LineTo(20,0)"));
    c.Clear();
    PrintMarksAlongLine(c, 401, {{0, 0}, {20, 0}}, 10, 4); // none on the very end
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(10,4)", "LineTo(10,0)"));
    c.Clear();
    // The repeated last point adds a segment of zero length, which must neither produce a mark nor
    // upset the walk.
    PrintMarksAlongLine(c, 401, {{0, 0}, {9, 0}, {9, 0}}, 10, 4); // shorter than Step
    EXPECT_THAT(c.Calls, IsEmpty());
}

TEST(PrintMarksAlongLine, SpacingCarriesAcrossVerticesAndTakesTheSegmentsAngle)
{
    TRecordingCanvas c;
    // After the mark at 10, the first segment has 5 left, so the next mark lies 5 into the second
    // one, at (15,5). That segment runs at 90 degrees, so its strokes come from 180 degrees,
    // starting at x = 15 - 4 = 11.
    PrintMarksAlongLine(c, 401, {{0, 0}, {15, 0}, {15, 20}}, 10, 4);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(10,4)", "LineTo(10,0)", "MoveTo(11,5)", "LineTo(15,5)",
                                        "MoveTo(11,15)", "LineTo(15,15)"));
}

TEST(PrintMarksAlongLine, AMarkOnAVertexBelongsToTheNextSegment)
{
    TRecordingCanvas c;
    // The mark at 10 coincides with the vertex. It is drawn once, with the direction of the second
    // segment: from (6,0), where the first segment's direction would have given (10,4).
    PrintMarksAlongLine(c, 401, {{0, 0}, {10, 0}, {10, 10}}, 10, 4);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(6,0)", "LineTo(10,0)"));
}

TEST(PrintMarksAlongLine, BrokenSegmentsAreSkippedWithoutChangingTheWalk)
{
    TRecordingCanvas c;
    // Both segments that touch the kBreakX vertex are skipped, and the 5 left over from the first
    // segment is kept. The walk resumes at x = 30, so the next marks lie at 30 + 5 = 35 and at 45.
    PrintMarksAlongLine(c, 401, {{0, 0}, {15, 0}, {kBreakX, 3}, {30, 0}, {50, 0}}, 10, 4);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(10,4)", "LineTo(10,0)", "MoveTo(35,4)", "LineTo(35,0)",
                                        "MoveTo(45,4)", "LineTo(45,0)"));
}

TEST(PrintMarksAlongLine, AStepThatWouldNeverEndDrawsNothing)
{
    TRecordingCanvas c;
    // Zero and negative steps never reach the end, and 1e-9 would need 50 billion marks for this
    // line. NaN is listed separately because every ordered comparison with it is false, so a plain
    // test for step <= 0 would let it through.
    for (double step : {0.0, -5.0, 1e-9, std::nan("")}) {
        PrintMarksAlongLine(c, 401, {{0, 0}, {50, 0}}, step, 4);
        PrintMarksAlongLine5(c, 2170, {{0, 0}, {50, 0}}, step, 4);
    }
    EXPECT_THAT(c.Calls, IsEmpty());
}

TEST(PrintMarksAlongLine, Code1651ThreeCirclesStepApart)
{
    TRecordingCanvas c;
    // For the mark at 10, the two outer centres lie 10 * cos 135 = -7.07 along the line and 7.07
    // to either side, which rounds to (3,7) and (3,-7). Size 1 is the radius of all three circles.
    PrintMarksAlongLine(c, 1651, {{0, 0}, {25, 0}}, 10, 1);
    // At the point and Step along a + 135 and a + 225 degrees.
    EXPECT_THAT(c.Shorts(), ElementsAre("Ellipse(9,-1,11,1)", "Ellipse(2,6,4,8)", "Ellipse(2,-8,4,-6)",
                                        "Ellipse(19,-1,21,1)", "Ellipse(12,6,14,8)", "Ellipse(12,-8,14,-6)"));
}

TEST(PrintMarksAlongLine, Code2320ATrailOfFiveCirclesAcrossTheLine)
{
    TRecordingCanvas c;
    // Box corners are rounded with halves going to the even number. The first circle spans 2.5 - 2
    // = 0.5 to 4.5, recorded as 0 to 4; the fourth spans 9.5 to 10.5 and collapses to the single
    // value 10.
    PrintMarksAlongLine(c, 2320, {{0, 0}, {15, 0}}, 10, 2);
    // PrintCircleTrail over 1.5 Step = 15 across the line: centres 2.5 apart,
    // radii 2, 1, 0.67, 0.5, 0.4.
    EXPECT_THAT(c.Shorts(), ElementsAre("Ellipse(8,0,12,4)", "Ellipse(9,4,11,6)", "Ellipse(9,7,11,8)",
                                        "Ellipse(10,10,10,10)", "Ellipse(10,12,10,13)"));
}

TEST(PrintMarksAlongLine, Code3150OddMarksToOneSideEvenToTheOther)
{
    TRecordingCanvas c;
    // The side depends on the number of the mark: 1 and 3 go to positive y, 2 to negative y.
    // Unlike the strokes of code 401, these start on the line and run outwards.
    PrintMarksAlongLine(c, 3150, {{0, 0}, {35, 0}}, 10, 4);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(10,0)", "LineTo(10,4)", "MoveTo(20,0)", "LineTo(20,-4)",
                                        "MoveTo(30,0)", "LineTo(30,4)"));
}

TEST(PrintMarksAlongLine, Code2560AlternatesCircleAndRing)
{
    TRecordingCanvas c;
    // The odd mark is a circle with half of Size as its radius, 2 around x = 10. The even one is a
    // ring with the full radius of 4 around x = 20, recorded as an Arc whose start and end points
    // coincide.
    PrintMarksAlongLine(c, 2560, {{0, 0}, {25, 0}}, 10, 4);
    EXPECT_THAT(c.Shorts(), ElementsAre("Ellipse(8,-2,12,2)", "Arc(16,-4,24,4,24,4,24,4)"));
}

TEST(PrintMarksAlongLine, Code2230MakesTheBrushSolidKeepingItsColour)
{
    TRecordingCanvas c;
    // Starting from a clear brush with a colour of its own shows which of the two properties the
    // walker replaces. The recording canvas stores pen and brush with each call, so the check sees
    // the state at the moment of drawing.
    c.Brush.Style = bsClear;
    c.Brush.Color = clYellow;
    PrintMarksAlongLine(c, 2230, {{0, 0}, {15, 0}}, 10, 3);
    ASSERT_EQ(c.Calls.size(), 1u);
    EXPECT_EQ(c.Calls[0].Short(), "Ellipse(7,-3,13,3)");
    EXPECT_EQ(c.Calls[0].Brush.Style, bsSolid);
    EXPECT_EQ(c.Calls[0].Brush.Color, clYellow);
}

TEST(PrintMarksAlongLine, Code411StrokesAtTheEndsAndMiddleOfTheFirstSegment)
{
    TRecordingCanvas c;
    // Code 411 does not walk the line. It marks the start, the end and then the middle of one
    // segment, here x = 0, 20 and 10, and the second segment gets nothing.
    PrintMarksAlongLine(c, 411, {{0, 0}, {20, 0}, {20, 20}}, 10, 4);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(0,4)", "LineTo(0,0)", "MoveTo(20,4)", "LineTo(20,0)",
                                        "MoveTo(10,4)", "LineTo(10,0)"));
    c.Clear();
    // A first segment of zero length has no direction: the first drawn one counts.
    PrintMarksAlongLine(c, 411, {{5, 5}, {5, 5}, {25, 5}}, 10, 4);
    // The segment from (5,5) to (25,5) supplies both the direction and the middle, x = 15.
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(5,9)", "LineTo(5,5)", "MoveTo(25,9)", "LineTo(25,5)",
                                        "MoveTo(15,9)", "LineTo(15,5)"));
}

TEST(PrintMarksAlongLine, TickPairsMoveOnWhereTheSegmentIsTooShort)
{
    TRecordingCanvas c;
    // The two ticks of a pair lie 2 apart, half of Size, and each reaches Size = 4 to both sides
    // of the line, from x = 12 - 4 to 12 + 4.
    PrintMarksAlongLine(c, 902, {{0, 0}, {12, 0}, {12, 30}}, 10, 4);
    // At 10 only 2 of the segment is left (S = 4 needed): the mark point moves
    // 4 on, to 2 along the second segment; after each pair the next point lies
    // Step beyond its second tick. At 26 exactly S is left: drawn.
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(8,2)", "LineTo(16,2)", "MoveTo(8,4)", "LineTo(16,4)",
                                        "MoveTo(8,14)", "LineTo(16,14)", "MoveTo(8,16)", "LineTo(16,16)",
                                        "MoveTo(8,26)", "LineTo(16,26)", "MoveTo(8,28)", "LineTo(16,28)"));
}

TEST(PrintMarksAlongLine, TickTriplesNeedTwoSizes)
{
    TRecordingCanvas c;
    // A triple spans 4, from 10 to 14, but needs 2 * 4 = 8 of remaining segment. The next one
    // starts Step beyond the last tick, at 24, and a third would start at 38, where only 2 are
    // left.
    PrintMarksAlongLine(c, 903, {{0, 0}, {40, 0}}, 10, 4);
    EXPECT_THAT(c.Shorts("MoveTo"), ElementsAre("MoveTo(10,4)", "MoveTo(12,4)", "MoveTo(14,4)", "MoveTo(24,4)",
                                                "MoveTo(26,4)", "MoveTo(28,4)"));
}

// One mark on the line (0,0)-(15,0) with Step 10 and Size 4: mark 1 of
// segment 1, at (10, 0), along 0.
struct TCodeCase {
    int32_t Code;
    // Draws the expected mark straight through its primitive on a second canvas.
    std::function<void(TCanvas&)> Expected;
};

// Runs the walker and the primitive on separate recording canvases and compares the recorded
// calls. This checks which primitive a code selects and with what arguments; the shape of the
// primitive itself is not examined here.
void ExpectSameAsPrimitive(const TCodeCase& k, bool family5)
{
    TRecordingCanvas c, expected;
    if (family5)
        PrintMarksAlongLine5(c, k.Code, {{0, 0}, {15, 0}}, 10, 4);
    else
        PrintMarksAlongLine(c, k.Code, {{0, 0}, {15, 0}}, 10, 4);
    k.Expected(expected);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(expected.Shorts())) << "code " << k.Code;
    // Without this, a code that draws nothing would match a primitive that draws nothing.
    EXPECT_FALSE(c.Calls.empty()) << "code " << k.Code;
}

TEST(PrintMarksAlongLine, MarkOfEachCodeFamily10)
{
    const double a90 = Pi / 2;
    // Only mark 1 on segment 1 is compared, so codes that alternate show their odd form here;
    // their even form needs a longer line, as in the tests of 2560 and 3150.
    const TCodeCase cases[] = {
        {401, [&](TCanvas& e) { PrintStroke(e, 10, 0, 4, a90); }},
        {4750, [&](TCanvas& e) { PrintStroke(e, 10, 0, 4, a90); }},
        {760, [](TCanvas& e) { e.Ellipse(6, -4, 14, 4); }},
        {4015, [](TCanvas& e) { e.Ellipse(6, -4, 14, 4); }},
        {860, [](TCanvas& e) { PrintBracketMark(e, 10, 0, 4, 0); }},
        {905, [&](TCanvas& e) { PrintCentredSegment(e, 10, 0, 4, a90); }},
        {920, [](TCanvas& e) { PrintConvergingEndStrokes(e, 10, 0, 4, 0); }},
        {1010, [](TCanvas& e) { PrintCrossTick(e, 1, 10, 0, 4, 30 * Deg); }},
        {1090, [](TCanvas& e) { PrintCrossTick(e, 1, 10, 0, 4, 0); }},
        {1731, [](TCanvas& e) { PrintFilledTriangle(e, 3, 10, 0, 4, 0); }},
        {1392, [](TCanvas& e) { PrintStroke(e, 10, 0, 4, -30 * Deg); }},
        {1653, [&](TCanvas& e) { PrintStrokeCircle(e, 10, 0, 2, a90, 0.8); }},
        {2162, [](TCanvas& e) { PrintGableMark(e, 10, 0, 4, 0); }},
        {2297, [&](TCanvas& e) { PrintTickedSegment(e, 10, 0, 4, a90, 4); }},
        {2413, [](TCanvas& e) { e.Arc(6, -4, 14, 4, 14, 4, 14, 4); }},
        {2840, [](TCanvas& e) { e.Ellipse(6, -4, 14, 4); }},
    };
    for (const TCodeCase& k : cases)
        ExpectSameAsPrimitive(k, false);

    TRecordingCanvas none;
    // Codes without a mark must be ignored quietly, even one right next to a known code such as
    // 402. The line is long enough for three marks, so an empty recording is not due to its
    // length.
    for (int32_t code : {0, 402, 1651 + 1000, 4760})
        PrintMarksAlongLine(none, code, {{0, 0}, {35, 0}}, 10, 4);
    EXPECT_THAT(none.Calls, IsEmpty());
}

TEST(PrintMarksAlongLine5, MarkOfEachCodeFamily5)
{
    const double a90 = Pi / 2;
    // As mark 1 is odd, 791 appears with half its stroke, 2 instead of 4. The length 15 passed for
    // 3531 is 1.5 Step, as with code 2320 of the other family.
    const TCodeCase cases[] = {
        {791, [&](TCanvas& e) { PrintStroke(e, 10, 0, 2, a90); }},
        {850, [&](TCanvas& e) { PrintStrokeCircle(e, 10, 0, 2, a90, 0.4); }},
        {1350, [](TCanvas& e) { e.Ellipse(6, -4, 14, 4); }},
        {1582, [&](TCanvas& e) { PrintCentredSegment(e, 10, 0, 4, a90); }},
        {1610, [](TCanvas& e) { PrintCrossTick(e, 1, 10, 0, 4, 30 * Deg); }},
        {2801, [](TCanvas& e) { PrintNarrowTriangle(e, 10, 0, 4, 0); }},
        {1920, [](TCanvas& e) { PrintCrossTick(e, 1, 10, 0, 4, 0); }},
        {1961, [](TCanvas& e) { PrintStroke(e, 10, 0, 4, -30 * Deg); }},
        {2040, [](TCanvas& e) { PrintBracketMark(e, 10, 0, 4, 0); }},
        {2774, [&](TCanvas& e) { PrintStroke(e, 10, 0, 4, a90); }},
        {4752, [&](TCanvas& e) { PrintStroke(e, 10, 0, 4, a90); }},
        {2420, [](TCanvas& e) { PrintFilledTriangle(e, 4, 10, 0, 4, 0); }},
        {2421, [&](TCanvas& e) { PrintArcMark(e, 10, 0, 4, 0, a90); }},
        {3531, [&](TCanvas& e) { PrintCircleTrail(e, 10, 0, 15, a90, 4); }},
        {3350, [](TCanvas& e) { PrintCrossTick(e, 1, 10, 0, 4, 0); }},
        {4741, [](TCanvas& e) { e.Ellipse(6, -4, 14, 4); }},
        {4600, [](TCanvas& e) { PrintSlantTriangle(e, 4, 0, 10, 0, 4, 0); }},
        {3510, [](TCanvas& e) { PrintFilledTriangle(e, 6, 10, 0, 4, 0); }},
        {3861, [](TCanvas& e) { e.Arc(6, -4, 14, 4, 14, 4, 14, 4); }},
        {3971, [](TCanvas& e) { e.Ellipse(8, -2, 12, 2); }},
        {4720, [](TCanvas& e) { PrintParallelStrokes(e, 4720, 10, 0, 4, 0); }},
        {4721, [](TCanvas& e) { PrintParallelStrokes(e, 4721, 10, 0, 4, 0); }},
        {4763, [](TCanvas& e) { PrintChevron(e, 1, 10, 0, 4, 0); }},
        {4771, [](TCanvas& e) { PrintSlantStroke(e, 10, 0, 4, 0); }},
        {4870, [](TCanvas& e) { PrintSideTick(e, 1, 10, 0, 4, 0); }},
    };
    for (const TCodeCase& k : cases)
        ExpectSameAsPrimitive(k, true);
}

TEST(PrintMarksAlongLine5, OddAndEvenMarks)
{
    TRecordingCanvas c;
    PrintMarksAlongLine5(c, 791, {{0, 0}, {35, 0}}, 10, 4); // half, full, half
    EXPECT_THAT(c.Shorts("MoveTo"), ElementsAre("MoveTo(10,2)", "MoveTo(20,4)", "MoveTo(30,2)"));
    c.Clear();
    // The second mark lies at x = 20 with a radius of 1.5 * 4 = 6, hence a box from 14 to 26.
    PrintMarksAlongLine5(c, 1370, {{0, 0}, {25, 0}}, 10, 4); // circle S, ring 1.5 S
    EXPECT_THAT(c.Shorts(), ElementsAre("Ellipse(6,-4,14,4)", "Arc(14,-6,26,6,26,6,26,6)"));
    c.Clear();
    // The even mark is the odd one moved on by Step and mirrored across the line: y = 14 becomes
    // -14.
    PrintMarksAlongLine5(c, 3470, {{0, 0}, {25, 0}}, 10, 4); // Flag 0, then 2
    EXPECT_THAT(c.Shorts(), ElementsAre("Polygon(6,0,18,14,14,0)", "Polygon(16,0,28,-14,24,0)"));
}

TEST(PrintMarksAlongLine5, SegmentNumbersCountBrokenSegmentsToo)
{
    TRecordingCanvas c;
    // The segments touching the break vertex are numbers 2 and 3. The 5 left over from segment 1
    // carries past them to 20 + 5 = 25, which lies on segment 4.
    PrintMarksAlongLine5(c, 2541, {{0, 0}, {15, 0}, {kBreakX, 0}, {20, 0}, {35, 0}}, 10, 4);
    // Mark 1 on segment 1 (odd: half-length 2); mark 2 on segment 4 (even: 4).
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(10,2)", "LineTo(10,-2)", "MoveTo(25,4)", "LineTo(25,-4)"));
    c.Clear();
    PrintMarksAlongLine5(c, 4763, {{0, 0}, {15, 0}, {15, 15}}, 10, 4);
    // Segment 1 forward along 0, segment 2 backward (against 90 degrees).
    TRecordingCanvas e;
    PrintChevron(e, 1, 10, 0, 4, 0);
    // The second mark is at (15,5), 5 into the vertical segment. The angle passed is still that of
    // the segment; the flag 2 is what turns the chevron round.
    PrintChevron(e, 2, 15, 5, 4, 90 * Deg);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(e.Shorts()));
}

// ---------------------------------------------------------------------------
// Slope signs

const TNn kTop = {{0, 0}, {30, 0}};

TEST(PrintSlope10, HachureOfAlternatingHalfAndFullStrokes)
{
    TRecordingCanvas c;
    c.Brush.Style = bsClear;
    // The bottom edge is passed as a variable because the function may move its first vertex.
    TNn bottom = {{0, 20}, {36, 20}};
    // The first station joins (10,0) to (18,20), and half of that stroke ends at (14,10). Strokes
    // are recorded from their lower end up to the top edge. A top station at 30 would fall on the
    // very end and is left out, so the bottom edge is divided by 2 and not by 3.
    PrintSlope10(c, 1000, kTop, bottom, 10, 40);
    // Top stations (10,0), (20,0); bottom step 36 / 2 = 18: (18,20), then the
    // last bottom point. Station 1 gets half its stroke, station 2 the whole.
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(0,0)", "LineTo(30,0)", "MoveTo(14,10)", "LineTo(10,0)",
                                        "MoveTo(36,20)", "LineTo(20,0)"));
    // Pen and brush must already be set for the first call, the top edge, and not just for the
    // hachure.
    for (const auto& call : c.Calls) {
        EXPECT_EQ(call.Pen.Width, 2); // round(40 / 20)
        EXPECT_EQ(call.Brush.Style, bsSolid);
    }
}

TEST(PrintSlope10, BottomStartMovesOntoThePerpendicularFromTheTopStart)
{
    TRecordingCanvas c;
    TNn bottom = {{-6, 20}, {36, 20}};
    // The top runs along y = 0, so the perpendicular from its start is the line x = 0, which meets
    // the bottom edge at (0,20).
    PrintSlope10(c, 1000, kTop, bottom, 10, 40);
    EXPECT_EQ(bottom[0], (TPoint{0, 20}));

    // The perpendicular reaches 10 beyond the distance of the two first
    // points: here it meets the bottom edge only thanks to that.
    bottom = {{-5, 10}, {20, 60}};
    // The first points are sqrt(25 + 100) = 11.2 apart, so the perpendicular reaches 21.2. The
    // bottom edge crosses x = 0 at y = 20, which lies within that length but beyond 11.2.
    PrintSlope10(c, 1000, kTop, bottom, 10, 40);
    EXPECT_EQ(bottom[0], (TPoint{0, 20}));

    bottom = {{5, 20}, {36, 20}}; // no crossing: unchanged
    PrintSlope10(c, 1000, kTop, bottom, 10, 40);
    EXPECT_EQ(bottom[0], (TPoint{5, 20}));
}

TEST(PrintSlope10, Code1651CircleTrailsAndNoTopEdge)
{
    TRecordingCanvas c;
    TNn bottom = {{0, 20}, {36, 20}};
    // The line from Top[0] to Bottom[0] is vertical and 20 long, which makes its trail easy to
    // follow by hand. The first centre lies at 20 / 6 = 3.33, so with radius 2.4 the circle spans
    // 0.93 to 5.73, recorded as 1 to 6.
    PrintSlope10(c, 1651, kTop, bottom, 12, 40);
    EXPECT_EQ(c.Count("LineTo"), 0);
    const Strings ellipses = c.Shorts("Ellipse");
    // The size is asserted and not just expected, because the next check takes an iterator five
    // elements in.
    ASSERT_EQ(ellipses.size(), 15u); // Top[0]-Bottom[0] and the stations 12 and 24
    // Mark size Step / 5 = 2.4: radii 2.4, 1.2, 0.8, 0.6, 0.48 every 20 / 6 down.
    EXPECT_THAT(Strings(ellipses.begin(), ellipses.begin() + 5),
                ElementsAre("Ellipse(-2,1,2,6)", "Ellipse(-1,5,1,8)", "Ellipse(-1,9,1,11)", "Ellipse(-1,13,1,14)",
                            "Ellipse(0,16,0,17)"));
}

TEST(PrintSlope10, Codes2297And2310ZigzagsAndTheFirstLine)
{
    for (int32_t code : {2297, 2310}) {
        TRecordingCanvas c, e;
        TNn bottom = {{0, 20}, {36, 20}};
        PrintSlope10(c, code, kTop, bottom, 10, 40);
        e.MoveTo(0, 0);
        // The order of calls matters in the comparison: top edge, then the line from Top[0] to
        // Bottom[0], then one zigzag per top station.
        e.LineTo(30, 0);
        e.MoveTo(0, 0);
        e.LineTo(0, 20);
        double d = 0, a = 0;
        // Dirug takes both x values and then both y values, and returns distance and direction
        // through its last two arguments. From (10,0) to (18,20) the distance is sqrt(64 + 400) =
        // 21.5.
        Dirug(10, 18, 0, 20, d, a);
        PrintTickedZigzag(e, 10, 0, d, a, 40);
        Dirug(20, 36, 0, 20, d, a);
        PrintTickedZigzag(e, 20, 0, d, a, 40);
        EXPECT_THAT(c.Shorts(), ElementsAreArray(e.Shorts())) << code;
    }
}

TEST(PrintSlope10, TopShorterThanTheStepHasNoStation)
{
    TRecordingCanvas c;
    TNn bottom = {{0, 20}, {8, 20}};
    // The top edge is 8 long and Step is 10, so there are no stations, and so no count by which to
    // divide the bottom edge. The top edge itself must still appear.
    PrintSlope10(c, 1000, {{0, 0}, {8, 0}}, bottom, 10, 40);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(0,0)", "LineTo(8,0)"));
    c.Clear();
    // The line from Top[0] to Bottom[0] does not depend on stations, so code 2310 keeps it here.
    PrintSlope10(c, 2310, {{0, 0}, {8, 0}}, bottom, 10, 40);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(0,0)", "LineTo(8,0)", "MoveTo(0,0)", "LineTo(0,20)"));
}

TEST(PrintSlope10, EdgesOfFewerThanTwoPointsDrawNothing)
{
    TRecordingCanvas c;
    TNn bottom = {{0, 20}};
    // The bottom edge has a single point and so no direction. The call further down covers the
    // other side, a top edge of one point with an empty bottom edge.
    PrintSlope10(c, 1000, kTop, bottom, 10, 40);
    TNn empty;
    PrintSlope5(c, 1000, {{0, 0}}, empty, 10, 40);
    EXPECT_THAT(c.Calls, IsEmpty());
}

TEST(PrintSlope5, KeepsTheCallersPenAndBrush)
{
    TRecordingCanvas c;
    // The width 9 and the clear brush are values the function would hardly choose itself, so any
    // change it made would show. PrintSlope10 differs here: it sets both.
    c.Pen.Width = 9;
    c.Brush.Style = bsClear;
    TNn bottom = {{0, 20}, {36, 20}};
    PrintSlope5(c, 791, kTop, bottom, 10, 40);
    // Top edge, the line Top[0]-Bottom[0], then the half and full hachure.
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(0,0)", "LineTo(30,0)", "MoveTo(0,0)", "LineTo(0,20)",
                                        "MoveTo(14,10)", "LineTo(10,0)", "MoveTo(36,20)", "LineTo(20,0)"));
    for (const auto& call : c.Calls) {
        EXPECT_EQ(call.Pen.Width, 9);
        EXPECT_EQ(call.Brush.Style, bsClear);
    }
}

TEST(PrintSlope5, WedgesWithTheirPenAndNoFirstLine)
{
    TRecordingCanvas c, e;
    TNn bottom = {{0, 20}, {36, 20}};
    // A wedge gets the full distance to its bottom station and a width of Step / 8 = 1.25. Odd and
    // even stations are alike, without the halving seen in the hachure.
    PrintSlope5(c, 1680, kTop, bottom, 10, 40);
    e.MoveTo(0, 0);
    e.LineTo(30, 0);
    double d = 0, a = 0;
    Dirug(10, 18, 0, 20, d, a);
    PrintWedge(e, 10, 0, d, 10.0 / 8, a);
    Dirug(20, 36, 0, 20, d, a);
    PrintWedge(e, 20, 0, d, 10.0 / 8, a);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(e.Shorts()));
    EXPECT_EQ(c.Calls.back().Pen.Width, 5); // round(40 / 8)
}

TEST(PrintSlope5, CircleTrailCodesAndTheirMarkSizes)
{
    // 2440: no top edge, trails of size Step / 8; 3530: top edge, Step / 5.
    TRecordingCanvas c, e;
    TNn bottom = {{0, 20}, {36, 20}};
    // Three trails are expected although there are two stations, because the line from Top[0] to
    // Bottom[0] gets one as well.
    PrintSlope5(c, 2440, kTop, bottom, 10, 40);
    double d = 0, a = 0;
    Dirug(0, 0, 0, 20, d, a);
    PrintCircleTrail(e, 0, 0, d, a, 10.0 / 8);
    Dirug(10, 18, 0, 20, d, a);
    PrintCircleTrail(e, 10, 0, d, a, 10.0 / 8);
    Dirug(20, 36, 0, 20, d, a);
    PrintCircleTrail(e, 20, 0, d, a, 10.0 / 8);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(e.Shorts()));

    c.Clear();
    // Set again so that the second call does not depend on what the first did to the first vertex.
    bottom = {{0, 20}, {36, 20}};
    // The mark size is 10 / 5 = 2, so the first circle of the trail, centred at 20 / 6 = 3.33,
    // spans 1.33 to 5.33 and is recorded as 1 to 5.
    PrintSlope5(c, 3530, kTop, bottom, 10, 40);
    const Strings calls = c.Shorts();
    // The check that follows takes the first three calls by iterator, which needs at least that
    // many.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_THAT(Strings(calls.begin(), calls.begin() + 3),
                ElementsAre("MoveTo(0,0)", "LineTo(30,0)", "Ellipse(-2,1,2,5)"));
}

TEST(PrintSlope5, Code850StrokeWithCircleOnOddStations)
{
    TRecordingCanvas c, e;
    TNn bottom = {{0, 20}, {36, 20}};
    // A second station would lie at 32, beyond the top edge of 30. With one station the bottom
    // step is the whole 36.
    PrintSlope5(c, 850, kTop, bottom, 16, 40);
    // One top station at 16; bottom step 36: only the last bottom point.
    e.MoveTo(0, 0);
    e.LineTo(30, 0);
    e.MoveTo(0, 0);
    e.LineTo(0, 20);
    double d = 0, a = 0;
    Dirug(16, 36, 0, 20, d, a);
    // The stroke covers half the distance from (16,0) to (36,20), about 14.1 of 28.3, since
    // station 1 is odd.
    PrintStrokeCircle(e, 16, 0, d / 2, a, 1);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(e.Shorts()));
}

// ---------------------------------------------------------------------------
// Circles and arcs through three points

// A circle of radius 50 about (X 1000, Y 2000); origin north 1100, west
// 1900; DF 2, margin 10: the centre prints at (210, 210).
const TDn kOnCircle = {{1050, 2000}, {1000, 2050}, {950, 2000}};
// The points of kOnCircle in device units: x = (Y - 1900) * 2 + 10 and y = (1100 - X) * 2 + 10.
// For (1050, 2000) this gives (210, 110). Both arrays have to change together.
const TNn kOnCircleDev = {{210, 110}, {310, 210}, {210, 310}};

TEST(CircleCentre3Points, CentreInDevicePoints)
{
    int32_t x = -1, y = -1;
    // The centre (1000, 2000) becomes x = (2000 - 1900) * 2 + 10 = 210 and y = (1100 - 1000) * 2 +
    // 10 = 210. Map X runs north, so it is subtracted from the origin to give a device y that
    // grows downwards.
    EXPECT_TRUE(CircleCentre3Points(kOnCircle, 3, 1, 2, 1100, 1900, 0, x, y, 2, 10));
    EXPECT_EQ(x, 210);
    EXPECT_EQ(y, 210);
    // The other way round the circle.
    const TDn reversed = {kOnCircle[0], kOnCircle[2], kOnCircle[1]};
    EXPECT_TRUE(CircleCentre3Points(reversed, 3, 1, 2, 1100, 1900, 0, x, y, 2, 10));
    EXPECT_EQ(x, 210);
    EXPECT_EQ(y, 210);
}

TEST(CircleCentre3Points, GeographicOriginIsProjectedWithTheFalseEasting)
{
    const double b = 0.7, l = 1.2, l0 = 1.15;
    double ox = 0, oy = 0;
    // The expected origin is computed with the same projection the function should use, plus the
    // 500000 that is added to the easting alone.
    Mblxy(b, l, l0, ox, oy);
    oy += 500000;
    // A circle of radius 30 with its centre 100 south and 200 east of the projected origin. At
    // scale 0.5 and margin 0 that is x = 100, y = 50.
    const TDn pts = {{ox - 100 + 30, oy + 200}, {ox - 100, oy + 230}, {ox - 100 - 30, oy + 200}};
    int32_t x = 0, y = 0;
    EXPECT_TRUE(CircleCentre3Points(pts, 3, 2, 1, b, l, l0, x, y, 0.5, 0));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    // Geographic kind with plane units: the origin is taken as it stands.
    const TDn plane = {{1030, 2200}, {1000, 2230}, {970, 2200}};
    // The same circle in plain plane coordinates, with its centre at (1000, 2200), gives the same
    // result. l0 is still passed but must have no effect.
    EXPECT_TRUE(CircleCentre3Points(plane, 3, 2, 2, 1100, 2000, l0, x, y, 0.5, 0));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
}

TEST(CircleCentre3Points, UndefinedCentres)
{
    // Starting from 7 shows that a failed call writes zeros and does not merely leave the outputs
    // alone.
    int32_t x = 7, y = 7;
    EXPECT_FALSE(CircleCentre3Points({{0, 0}, {0, 0}, {10, 5}}, 3, 1, 2, 0, 0, 0, x, y, 1, 0));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(CircleCentre3Points({{0, 0}, {10, 0}, {20, 0}}, 3, 1, 2, 0, 0, 0, x, y, 1, 0)); // in a line
    // These three points would define a circle; the count of 2 is what rules it out. The call
    // after it has the opposite mismatch, a count of 3 with just two points in the array.
    EXPECT_FALSE(CircleCentre3Points({{0, 0}, {10, 0}, {0, 20}}, 2, 1, 2, 0, 0, 0, x, y, 1, 0));
    EXPECT_FALSE(CircleCentre3Points({{0, 0}, {10, 0}}, 3, 1, 2, 0, 0, 0, x, y, 1, 0));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(PrintCircle3Points, FilledForAreasRingOtherwise)
{
    TScriptedUi ui; // no message
    TRecordingCanvas c;
    // The sixth argument decides: 3 gives a filled Ellipse, 2 an Arc whose start and end coincide,
    // which is the ring. Both use the box of radius 50 * 2 = 100 around (210, 210).
    PrintCircle3Points(c, kOnCircleDev, 3, 1, 2, 3, 1100, 1900, 0, kOnCircle, 2, 10);
    PrintCircle3Points(c, kOnCircleDev, 3, 1, 2, 2, 1100, 1900, 0, kOnCircle, 2, 10);
    EXPECT_THAT(c.Shorts(), ElementsAre("Ellipse(110,110,310,310)", "Arc(110,110,310,310,310,310,310,310)"));
}

TEST(PrintArc3Points, FromTheThirdPointToTheFirst)
{
    TScriptedUi ui;
    TRecordingCanvas c;
    // After the box come the start point (210,310), the third device point, and the end point
    // (210,110), the first. Swapping them would select the other part of the circle.
    PrintArc3Points(c, kOnCircleDev, 3, 1, 2, 1100, 1900, 0, kOnCircle, 2, 10);
    EXPECT_THAT(c.Shorts(), ElementsAre("Arc(110,110,310,310,210,310,210,110)"));
}

TEST(PrintCircle3Points, UndefinedCentreMessageAndRedMarker)
{
    // The first two points coincide, so the three do not determine a circle. The device points
    // passed along stay valid, which leaves a place for the marker.
    const TDn bad = {{1050, 2000}, {1050, 2000}, {950, 2000}};
    for (bool arc : {false, true}) {
        TScriptedUi ui;
        // The message has to be announced before the call that raises it, and each pass of the
        // loop has its own ui so that the two functions are checked separately.
        ui.ExpectMessage("Ошибка при вычислении координат центра круга");
        TRecordingCanvas c;
        // Known starting values make the switch to a red pen of width 2 visible in the recorded
        // call.
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        if (arc)
            PrintArc3Points(c, kOnCircleDev, 3, 1, 2, 1100, 1900, 0, bad, 2, 10);
        else
            PrintCircle3Points(c, kOnCircleDev, 3, 1, 2, 2, 1100, 1900, 0, bad, 2, 10);
        ASSERT_EQ(c.Calls.size(), 1u);
        // The marker is a circle of radius 10 around the first device point, (210, 110).
        EXPECT_EQ(c.Calls[0].Short(), "Ellipse(200,100,220,120)");
        EXPECT_EQ(c.Calls[0].Pen.Color, clRed);
        EXPECT_EQ(c.Calls[0].Pen.Width, 2);
        ui.Verify();
    }
}

TEST(PrintCircle3Points, ACentreOnTheDeviceOriginIsDrawn)
{
    // The centre maps to device (0, 0), which is a centre like any other.
    TScriptedUi ui;
    TRecordingCanvas c;
    const TNn dev = {{0, -100}, {100, 0}, {0, 100}};
    // With the origin at (1000, 2000) and margin 0, the centre comes out as x = 0, y = 0, the same
    // values CircleCentre3Points leaves behind on failure. Success must therefore be judged by its
    // return value and not by the coordinates.
    PrintCircle3Points(c, dev, 3, 1, 2, 2, 1000, 2000, 0, kOnCircle, 2, 0);
    EXPECT_THAT(c.Shorts(), ElementsAre("Arc(-100,-100,100,100,100,100,100,100)"));
}

TEST(PrintCircle3Points, TooFewScreenPointsGiveTheMessageOnly)
{
    TScriptedUi ui;
    ui.ExpectMessage("Ошибка при вычислении координат центра круга");
    TRecordingCanvas c;
    // The map points are good, but a single device point is not enough for the arc. It still
    // serves as the centre of the marker, from 5 - 10 = -5 to 5 + 10 = 15.
    PrintArc3Points(c, {{5, 5}}, 3, 1, 2, 1100, 1900, 0, kOnCircle, 2, 10);
    EXPECT_THAT(c.Shorts(), ElementsAre("Ellipse(-5,-5,15,15)"));
    ui.ExpectMessage("Ошибка при вычислении координат центра круга");
    c.Clear();
    // With no device point at all there is nowhere to put the marker, so the message is the sole
    // result, and the first element of the empty array must not be read.
    PrintCircle3Points(c, {}, 3, 1, 2, 3, 1100, 1900, 0, kOnCircle, 2, 10);
    EXPECT_THAT(c.Calls, IsEmpty());
    ui.Verify();
}

} // namespace
