// The patterned print lines: dash and gap carried across vertices, broken and
// zero-length segments skipped, the marks in the gaps and their pens.

#include "print/PrintLine.h"

#include "markplot/PrintZnak.h"
#include "support/RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Strings = std::vector<std::string>;

// The calls with the pen width in force, "LineTo(10,0)@3".
Strings WithPen(const TRecordingCanvas& c)
{
    Strings out;
    for (const auto& call : c.Calls)
        out.push_back(call.Short() + "@" + std::to_string(call.Pen.Width));
    return out;
}

// ---------------------------------------------------------------------------
// The pattern walker, through PrintDashedLine

struct TDashCase {
    const char* Name;
    TNn Points;
    double Gap, Dash;
    Strings Expected;
};

class DashedLineCases : public ::testing::TestWithParam<TDashCase> {};

TEST_P(DashedLineCases, LaysThePatternAlongTheLine)
{
    const TDashCase& k = GetParam();
    TRecordingCanvas c;
    PrintDashedLine(c, k.Points, k.Gap, k.Dash);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(k.Expected)) << k.Name;
}

const TDashCase kDashCases[] = {
    // Dashes cover 0-10 and 15-24 along the line; the gap runs over the vertex at 12.
    {"gap carried over a vertex", {{0, 0}, {12, 0}, {12, 12}}, 5, 10,
     {"MoveTo(0,0)", "LineTo(10,0)", "MoveTo(12,3)", "LineTo(12,12)"}},
    {"dash carried over a vertex: two pieces meeting there", {{0, 0}, {12, 0}, {12, 30}}, 2, 20,
     {"MoveTo(0,0)", "LineTo(12,0)", "MoveTo(12,0)", "LineTo(12,8)", "MoveTo(12,10)", "LineTo(12,30)"}},
    // Segments of 25 along (0.6, 0.8) and (0.6, -0.8): the second dash ends
    // exactly at the vertex, so the gap starts the next segment.
    {"slanted segments, a dash ending on the vertex", {{0, 0}, {15, 20}, {30, 0}}, 5, 10,
     {"MoveTo(0,0)", "LineTo(6,8)", "MoveTo(9,12)", "LineTo(15,20)", "MoveTo(18,16)", "LineTo(24,8)",
      "MoveTo(27,4)", "LineTo(30,0)"}},
    {"a gap ending on the vertex: the dash starts the next segment", {{0, 0}, {12, 0}, {12, 12}}, 5, 7,
     {"MoveTo(0,0)", "LineTo(7,0)", "MoveTo(12,0)", "LineTo(12,7)"}},
    {"a segment wholly inside a dash is drawn whole", {{0, 0}, {5, 0}, {5, 5}, {20, 5}}, 5, 20,
     {"MoveTo(0,0)", "LineTo(5,0)", "MoveTo(5,0)", "LineTo(5,5)", "MoveTo(5,5)", "LineTo(15,5)"}},
    {"a segment wholly inside a gap draws nothing", {{0, 0}, {10, 0}, {10, 3}, {30, 3}}, 10, 10,
     {"MoveTo(0,0)", "LineTo(10,0)", "MoveTo(17,3)", "LineTo(27,3)"}},
    // Segments 2 and 3 touch the break; the walker goes on at segment 4 as if
    // they were not there.
    {"broken segments skipped without changing the pattern",
     {{0, 0}, {20, 0}, {kBreakX, 5}, {40, 0}, {60, 0}}, 10, 15,
     {"MoveTo(0,0)", "LineTo(15,0)", "MoveTo(45,0)", "LineTo(60,0)"}},
    {"zero-length segments skipped", {{0, 0}, {20, 0}, {20, 0}, {40, 0}}, 10, 15,
     {"MoveTo(0,0)", "LineTo(15,0)", "MoveTo(25,0)", "LineTo(40,0)"}},
    {"every point broken: nothing", {{kBreakX, 0}, {kBreakX, 10}, {kBreakX, 0}}, 5, 10, {}},
    {"a single point: nothing", {{5, 5}}, 5, 10, {}},
    {"no points: nothing", {}, 5, 10, {}},
    {"dash and gap of 0 would never end: nothing", {{0, 0}, {50, 0}}, 0, 0, {}},
    {"a negative gap: nothing", {{0, 0}, {50, 0}}, -10, 15, {}},
    {"a gap that is not a number: nothing", {{0, 0}, {50, 0}}, std::nan(""), 15, {}},
    {"a repetition shorter than the least step: nothing", {{0, 0}, {50, 0}}, 1e-4, 1e-4, {}},
};

INSTANTIATE_TEST_SUITE_P(PrintLine, DashedLineCases, ::testing::ValuesIn(kDashCases));

TEST(PrintDashedLine, StateStaysAtTheStartAfterABrokenStretch)
{
    // The broken stretch at the start leaves the walker at the start of its
    // first dash: the line from (40, 0) is dashed as if it began there.
    TRecordingCanvas a, b;
    PrintDashedLine(a, {{kBreakX, 0}, {kBreakX, 0}, {40, 0}, {70, 0}}, 5, 10);
    PrintDashedLine(b, {{40, 0}, {70, 0}}, 5, 10);
    EXPECT_THAT(a.Shorts(), ElementsAreArray(b.Shorts()));
    EXPECT_THAT(b.Shorts(), ElementsAre("MoveTo(40,0)", "LineTo(50,0)", "MoveTo(55,0)", "LineTo(65,0)"));
}

TEST(PrintDashedLine, SetsThePenSolidFirst)
{
    TRecordingCanvas c;
    c.Pen.Style = psDash;
    PrintDashedLine(c, {{0, 0}, {30, 0}}, 5, 10);
    ASSERT_FALSE(c.Calls.empty());
    for (const auto& call : c.Calls)
        EXPECT_EQ(call.Pen.Style, psSolid);
    EXPECT_EQ(c.Pen.Style, psSolid);
}

TEST(PrintDashedLine, LeavesTheCallersPointsAlone)
{
    const TNn pts = {{0, 0}, {12, 0}, {12, 12}};
    TNn copy = pts;
    TRecordingCanvas c;
    PrintDashedLine(c, copy, 5, 10);
    EXPECT_EQ(copy, pts);
}

// ---------------------------------------------------------------------------
// PrintDashDotLine

// The line 0..100 along x: dashes 0-20, 40-60, 80-100 and marks at 30 and 70
// (Gap 10, Dash 20); entry pen 7, so the gap pen is round(10 / 5) = 2.
TEST(PrintDashDotLine, Style0RingsInTheGaps)
{
    TRecordingCanvas c;
    c.Pen.Width = 7;
    PrintDashDotLine(c, {{0, 0}, {100, 0}}, 10, 20, 14, 0);
    EXPECT_THAT(WithPen(c),
                ElementsAre("MoveTo(0,0)@7", "LineTo(20,0)@7", "Arc(16,-14,44,14,44,14,44,14)@2",
                            "MoveTo(40,0)@7", "LineTo(60,0)@7", "Arc(56,-14,84,14,84,14,84,14)@2",
                            "MoveTo(80,0)@7", "LineTo(100,0)@7"));
    EXPECT_EQ(c.Pen.Width, 2);
}

TEST(PrintDashDotLine, Style1TicksAtBothEndsOfEveryDash)
{
    TRecordingCanvas c;
    c.Pen.Width = 7;
    PrintDashDotLine(c, {{0, 0}, {70, 0}}, 10, 20, 14, 1);
    // The last dash (40-60) ends before the line's end; 60-70 is gap.
    EXPECT_THAT(WithPen(c),
                ElementsAre("MoveTo(0,5)@2", "LineTo(0,-5)@2", "MoveTo(0,0)@7", "LineTo(20,0)@7",
                            "MoveTo(20,5)@2", "LineTo(20,-5)@2", "Arc(16,-14,44,14,44,14,44,14)@2",
                            "MoveTo(40,5)@2", "LineTo(40,-5)@2", "MoveTo(40,0)@7", "LineTo(60,0)@7",
                            "MoveTo(60,5)@2", "LineTo(60,-5)@2"));
}

TEST(PrintDashDotLine, Style4TickMark)
{
    TRecordingCanvas c;
    c.Pen.Width = 7;
    PrintDashDotLine(c, {{0, 0}, {50, 0}}, 10, 20, 14, 4);
    // Tick of half-length Dash / 4 = 5, pen round(14 / 3) = 5.
    EXPECT_THAT(WithPen(c), ElementsAre("MoveTo(0,0)@7", "LineTo(20,0)@7", "MoveTo(30,5)@5",
                                        "LineTo(30,-5)@5", "MoveTo(40,0)@7", "LineTo(50,0)@7"));
}

TEST(PrintDashDotLine, Style3CrossMark)
{
    TRecordingCanvas c;
    c.Pen.Width = 7;
    PrintDashDotLine(c, {{0, 0}, {50, 0}}, 12, 20, 14, 3);
    // Mark at 32; cross of half-length 12 / 3 = 4 along the line first, pen
    // round(14 / 4) = round(3.5) = 4.
    EXPECT_THAT(WithPen(c),
                ElementsAre("MoveTo(0,0)@7", "LineTo(20,0)@7", "MoveTo(36,0)@4", "LineTo(28,0)@4",
                            "MoveTo(32,-4)@4", "LineTo(32,4)@4", "MoveTo(44,0)@7", "LineTo(50,0)@7"));
}

TEST(PrintDashDotLine, ADashInProgressStartsAgainOnASegmentOneDashLong)
{
    // Dash 20, Gap 4: the first segment ends 2 into the second dash. The
    // second segment is 30 long, so that dash starts again there at full
    // length, with no new start tick; then gap, mark, gap, and the next dash.
    TRecordingCanvas c;
    c.Pen.Width = 3;
    PrintDashDotLine(c, {{0, 0}, {30, 0}, {30, 30}}, 4, 20, 1, 1);
    EXPECT_THAT(c.Shorts(),
                ElementsAre("MoveTo(0,5)", "LineTo(0,-5)", "MoveTo(0,0)", "LineTo(20,0)", "MoveTo(20,5)",
                            "LineTo(20,-5)", "Arc(23,-1,25,1,25,1,25,1)", "MoveTo(28,5)", "LineTo(28,-5)",
                            "MoveTo(28,0)", "LineTo(30,0)",
                            // second segment: the dash again whole, no start tick
                            "MoveTo(30,0)", "LineTo(30,20)", "MoveTo(25,20)", "LineTo(35,20)",
                            "Arc(29,23,31,25,31,25,31,25)", "MoveTo(25,28)", "LineTo(35,28)", "MoveTo(30,28)",
                            "LineTo(30,30)"));
}

TEST(PrintDashDotLine, ShorterSegmentsCarryTheDash)
{
    // The middle segment (10) is shorter than a dash: the dash in progress
    // (18 left) covers it whole and goes on; the last segment (30) restarts it.
    TRecordingCanvas c;
    PrintDashDotLine(c, {{0, 0}, {30, 0}, {30, 10}, {30, 40}}, 4, 20, 1, 0);
    EXPECT_THAT(c.Shorts("LineTo"), ElementsAre("LineTo(20,0)", "LineTo(30,0)", "LineTo(30,10)",
                                                "LineTo(30,30)", "LineTo(30,40)"));
}

TEST(PrintDashDotLine, PlainDashedLineCarriesWhereTheDashDotLineRestarts)
{
    TRecordingCanvas c;
    PrintDashedLine(c, {{0, 0}, {30, 0}, {30, 30}}, 4, 20);
    // 0-20, gap 20-24, dash 24-44: on the second segment the dash has 14 left.
    EXPECT_THAT(c.Shorts("LineTo"), ElementsAre("LineTo(20,0)", "LineTo(30,0)", "LineTo(30,14)", "LineTo(30,30)"));
}

// ---------------------------------------------------------------------------
// Dots, ticks and signs in the gaps

TEST(PrintDashDoubleDotLine, TwoDotsOrThreeAndNoPenChanges)
{
    TRecordingCanvas c;
    c.Pen.Width = 3;
    PrintDashDoubleDotLine(c, {{0, 0}, {100, 0}}, 5, 20, 2, 0);
    // Dash 0-20, dots 25 and 30, dash 35-55, dots 60 and 65, dash 70-90, dot
    // 95; a dot on the very end of the line is not drawn.
    EXPECT_THAT(c.Shorts(),
                ElementsAre("MoveTo(0,0)", "LineTo(20,0)", "Ellipse(23,-2,27,2)", "Ellipse(28,-2,32,2)",
                            "MoveTo(35,0)", "LineTo(55,0)", "Ellipse(58,-2,62,2)", "Ellipse(63,-2,67,2)",
                            "MoveTo(70,0)", "LineTo(90,0)", "Ellipse(93,-2,97,2)"));
    for (const auto& call : c.Calls)
        EXPECT_EQ(call.Pen.Width, 3);

    c.Clear();
    PrintDashDoubleDotLine(c, {{0, 0}, {100, 0}}, 5, 20, 2, 3);
    EXPECT_THAT(c.Shorts(),
                ElementsAre("MoveTo(0,0)", "LineTo(20,0)", "Ellipse(23,-2,27,2)", "Ellipse(28,-2,32,2)",
                            "Ellipse(33,-2,37,2)", "MoveTo(40,0)", "LineTo(60,0)", "Ellipse(63,-2,67,2)",
                            "Ellipse(68,-2,72,2)", "Ellipse(73,-2,77,2)", "MoveTo(80,0)", "LineTo(100,0)"));
}

TEST(PrintDashDotTickLine, TicksAtTheDashEndsAndThreeDots)
{
    TRecordingCanvas c;
    c.Pen.Width = 5;
    PrintDashDotTickLine(c, {{0, 0}, {75, 0}}, 2, 10, 20, 0);
    // Ticks of half-length Gap / 2 = 5 and dots with pen round(10 / 10) = 1.
    EXPECT_THAT(WithPen(c),
                ElementsAre("MoveTo(0,5)@1", "LineTo(0,-5)@1", "MoveTo(0,0)@5", "LineTo(20,0)@5",
                            "MoveTo(20,5)@1", "LineTo(20,-5)@1", "Ellipse(28,-2,32,2)@1",
                            "Ellipse(38,-2,42,2)@1", "Ellipse(48,-2,52,2)@1", "MoveTo(60,5)@1",
                            "LineTo(60,-5)@1", "MoveTo(60,0)@5", "LineTo(75,0)@5"));

    c.Clear();
    PrintDashDotTickLine(c, {{0, 0}, {75, 0}}, 2, 10, 20, 3);
    EXPECT_EQ(c.Count("Ellipse"), 4);
    EXPECT_EQ(c.Shorts("MoveTo").back(), "MoveTo(70,0)"); // the second dash after four dots
}

TEST(PrintDashSignLine, EveryThirdGapCarriesACircle)
{
    TRecordingCanvas c;
    PrintDashSignLine(c, {{0, 0}, {150, 0}}, 2, 5, 10, 3, 0);
    // Gaps 10-15 and 25-30 plain; 40-50 holds the mark at 45; likewise 95 and 145.
    EXPECT_THAT(c.Shorts("Ellipse"),
                ElementsAre("Ellipse(43,-2,47,2)", "Ellipse(93,-2,97,2)", "Ellipse(143,-2,147,2)"));
    EXPECT_THAT(c.Shorts("LineTo"),
                ElementsAre("LineTo(10,0)", "LineTo(25,0)", "LineTo(40,0)", "LineTo(60,0)", "LineTo(75,0)",
                            "LineTo(90,0)", "LineTo(110,0)", "LineTo(125,0)", "LineTo(140,0)"));
}

TEST(PrintDashSignLine, WithTheSignFlagTheGapsCarryMarkplotSigns)
{
    TRecordingCanvas c, hydrant, luk;
    PrintDashSignLine(c, {{0, 0}, {60, 0}}, 3, 5, 10, 3, 1);
    PrnGidrantKol(hydrant, 45, 0, 3);
    // dash 0-10, gap, dash 15-25, gap, dash 30-40, gap, sign at 45, gap, dash 50-60
    Strings expected = {"MoveTo(0,0)", "LineTo(10,0)", "MoveTo(15,0)", "LineTo(25,0)", "MoveTo(30,0)",
                        "LineTo(40,0)"};
    for (const auto& s : hydrant.Shorts())
        expected.push_back(s);
    expected.push_back("MoveTo(50,0)");
    expected.push_back("LineTo(60,0)");
    EXPECT_THAT(c.Shorts(), ElementsAreArray(expected));

    c.Clear();
    PrintDashSignLine(c, {{0, 0}, {40, 0}}, 3, 5, 10, 2, 1);
    PrnLuk(luk, 30, 0, 3); // Every 2: the second gap, 25-35
    expected = {"MoveTo(0,0)", "LineTo(10,0)", "MoveTo(15,0)", "LineTo(25,0)"};
    for (const auto& s : luk.Shorts())
        expected.push_back(s);
    expected.push_back("MoveTo(35,0)");
    expected.push_back("LineTo(40,0)");
    EXPECT_THAT(c.Shorts(), ElementsAreArray(expected));
}

TEST(PrintDashSignLine, SignFlagWithEveryOneDrawsCircles)
{
    TRecordingCanvas c;
    PrintDashSignLine(c, {{0, 0}, {40, 0}}, 2, 5, 10, 1, 1);
    EXPECT_THAT(c.Shorts("Ellipse"), ElementsAre("Ellipse(13,-2,17,2)", "Ellipse(33,-2,37,2)"));
}

TEST(PrintDashSignLine, EveryZeroPutsNoMark)
{
    TRecordingCanvas c;
    PrintDashSignLine(c, {{0, 0}, {100, 0}}, 2, 5, 10, 0, 0);
    EXPECT_EQ(c.Count("Ellipse"), 0);
    EXPECT_EQ(c.Count("LineTo"), 7);
}

TEST(PrintDashBeadLine, EveryOneIsGapBeadGapWithoutDashes)
{
    TRecordingCanvas c;
    PrintDashBeadLine(c, {{0, 0}, {60, 0}}, 2, 5, 10, 1);
    // Gap 0-5, bead 5-17 (stroke 4, circle of radius 2 at 11, stroke 4), gap
    // 17-22, gap 22-27, bead 27-39, gap, gap, bead at 49: a bead is drawn
    // whole where it starts, so this one runs to 61, past the line's end.
    EXPECT_THAT(c.Shorts(),
                ElementsAre("MoveTo(5,0)", "LineTo(9,0)", "Ellipse(9,-2,13,2)", "MoveTo(13,0)", "LineTo(17,0)",
                            "MoveTo(27,0)", "LineTo(31,0)", "Ellipse(31,-2,35,2)", "MoveTo(35,0)",
                            "LineTo(39,0)", "MoveTo(49,0)", "LineTo(53,0)", "Ellipse(53,-2,57,2)",
                            "MoveTo(57,0)", "LineTo(61,0)"));
}

TEST(PrintDashBeadLine, EveryTwoDrawsTheDashes)
{
    TRecordingCanvas c;
    PrintDashBeadLine(c, {{0, 0}, {60, 0}}, 2, 5, 10, 2);
    // dash 0-10, gap, dash 15-25, gap 25-30, bead 30-42, gap 42-47, dash 47-57
    EXPECT_THAT(c.Shorts(),
                ElementsAre("MoveTo(0,0)", "LineTo(10,0)", "MoveTo(15,0)", "LineTo(25,0)", "MoveTo(30,0)",
                            "LineTo(34,0)", "Ellipse(34,-2,38,2)", "MoveTo(38,0)", "LineTo(42,0)",
                            "MoveTo(47,0)", "LineTo(57,0)"));
}

TEST(PrintDashBeadLine, ABeadOverAVertexIsDrawnWholeAndItsLengthCarried)
{
    TRecordingCanvas c;
    PrintDashBeadLine(c, {{0, 0}, {10, 0}, {10, 38}}, 2, 5, 10, 1);
    // The bead starts at 5 on the first segment and is drawn along it; the 7
    // of it beyond the vertex are walked on the second segment, then gap,
    // gap, and the next bead at 17 on it; the one after would start at 39.
    EXPECT_THAT(c.Shorts(),
                ElementsAre("MoveTo(5,0)", "LineTo(9,0)", "Ellipse(9,-2,13,2)", "MoveTo(13,0)", "LineTo(17,0)",
                            "MoveTo(10,17)", "LineTo(10,21)", "Ellipse(8,21,12,25)", "MoveTo(10,25)",
                            "LineTo(10,29)"));
}

TEST(PrintDashBeadLine, ABeadThatWouldTakeNoLengthDrawsNothing)
{
    TRecordingCanvas c;
    PrintDashBeadLine(c, {{0, 0}, {60, 0}}, 0, 0, 0, 1); // Gap, bead of 0, Gap: no progress
    EXPECT_THAT(c.Calls, IsEmpty());
    PrintDashBeadLine(c, {{0, 0}, {60, 0}}, -12, 5, 10, 1); // bead of -2
    EXPECT_THAT(c.Calls, IsEmpty());
}

// ---------------------------------------------------------------------------
// Double lines, arrows, the centre cross and the end bar

TEST(PrintDoubleLine, OffsetsEitherSideOfEachSegment)
{
    TRecordingCanvas c;
    PrintDoubleLine(c, {{0, 0}, {10, 0}, {20, 10}}, 3);
    // Second segment at 45 degrees: (3 cos 135, 3 sin 135) rounds to (-2, 2).
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(0,3)", "LineTo(10,3)", "MoveTo(0,-3)", "LineTo(10,-3)",
                                        "MoveTo(8,2)", "LineTo(18,12)", "MoveTo(12,-2)", "LineTo(22,8)"));
}

TEST(PrintDoubleLine, SkipsZeroLengthSegments)
{
    TRecordingCanvas c;
    PrintDoubleLine(c, {{0, 0}, {0, 0}, {10, 0}}, 3);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(0,3)", "LineTo(10,3)", "MoveTo(0,-3)", "LineTo(10,-3)"));
}

TEST(PrintDoubleDashedLine, VerticesTakeTheOffsetOfTheSegmentStartingThere)
{
    TRecordingCanvas c, expected;
    PrintDoubleDashedLine(c, {{0, 0}, {20, 0}, {20, 20}}, 2, 5, 10);
    // Side +90: (0, 2) on the first segment, (-2, 0) on the second.
    PrintDashedLine(expected, {{0, 2}, {18, 0}, {18, 20}}, 5, 10);
    PrintDashedLine(expected, {{0, -2}, {22, 0}, {22, 20}}, 5, 10);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(expected.Shorts()));
}

TEST(PrintDoubleDashedLine, AZeroLengthSegmentKeepsThePreviousOffset)
{
    TRecordingCanvas c, expected;
    PrintDoubleDashedLine(c, {{0, 0}, {20, 0}, {20, 0}, {40, 0}}, 2, 5, 10);
    PrintDashedLine(expected, {{0, 2}, {20, 2}, {20, 2}, {40, 2}}, 5, 10);
    PrintDashedLine(expected, {{0, -2}, {20, -2}, {20, -2}, {40, -2}}, 5, 10);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(expected.Shorts()));
    c.Clear();
    PrintDoubleDashedLine(c, {{5, 5}, {5, 5}}, 2, 5, 10);
    EXPECT_THAT(c.Calls, IsEmpty());
}

TEST(PrintInwardArrowLine, CirclesAndInwardHeads)
{
    TRecordingCanvas c;
    PrintInwardArrowLine(c, {{0, 0}, {100, 0}}, 10, 1, 0);
    // r = round(0.2 * 10) = 2; heads 30 from each end, barbs 6 long at 30 degrees.
    EXPECT_THAT(c.Shorts(),
                ElementsAre("Ellipse(-2,-2,2,2)", "MoveTo(0,0)", "LineTo(100,0)", "MoveTo(30,0)", "LineTo(25,-3)",
                            "MoveTo(30,0)", "LineTo(25,3)", "MoveTo(70,0)", "LineTo(75,3)", "MoveTo(70,0)",
                            "LineTo(75,-3)", "Ellipse(98,-2,102,2)"));
}

TEST(PrintInwardArrowLine, TicksWithTheirOwnPenAndDoubleHeads)
{
    TRecordingCanvas c;
    c.Pen.Width = 1;
    PrintInwardArrowLine(c, {{0, 0}, {100, 0}}, 10, 0, 1);
    // Tick half-length and pen T = round(1.5 * 2) = 3; the pen is restored.
    EXPECT_THAT(WithPen(c),
                ElementsAre("MoveTo(0,3)@3", "LineTo(0,-3)@3", "MoveTo(0,0)@1", "LineTo(100,0)@1",
                            "MoveTo(30,0)@1", "LineTo(25,-3)@1", "MoveTo(30,0)@1", "LineTo(25,3)@1",
                            "MoveTo(70,0)@1", "LineTo(75,3)@1", "MoveTo(70,0)@1", "LineTo(75,-3)@1",
                            // the second heads 0.6 Size further toward the start
                            "MoveTo(24,0)@1", "LineTo(19,-3)@1", "MoveTo(24,0)@1", "LineTo(19,3)@1",
                            "MoveTo(64,0)@1", "LineTo(69,3)@1", "MoveTo(64,0)@1", "LineTo(69,-3)@1",
                            "MoveTo(100,3)@3", "LineTo(100,-3)@3"));
    EXPECT_EQ(c.Pen.Width, 1);
}

TEST(PrintInwardArrowLine, ShortSegmentsGetNoHeads)
{
    TRecordingCanvas c;
    PrintInwardArrowLine(c, {{0, 0}, {59, 0}, {59, 30}}, 10, 1, 1);
    EXPECT_THAT(c.Shorts(), ElementsAre("Ellipse(-2,-2,2,2)", "MoveTo(0,0)", "LineTo(59,0)", "Ellipse(57,-2,61,2)",
                                        "MoveTo(59,0)", "LineTo(59,30)", "Ellipse(57,28,61,32)"));
}

TEST(PrintInwardArrowLine, TheEndTickFollowsTheLastSegmentWithADirection)
{
    TRecordingCanvas c;
    PrintInwardArrowLine(c, {{0, 0}, {0, 20}, {0, 20}}, 10, 0, 0);
    // The zero-length last segment is skipped; the end tick lies across the
    // vertical segment before it.
    EXPECT_EQ(c.Shorts().back(), "LineTo(3,20)");
    c.Clear();
    PrintInwardArrowLine(c, {{4, 4}, {4, 4}}, 10, 0, 0);
    EXPECT_THAT(c.Calls, IsEmpty());
}

TEST(PrintLineCentreCross, ClosedRingCrossAtTheMeanOfItsVertices)
{
    TRecordingCanvas c;
    PrintLineCentreCross(c, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 2);
    const Strings calls = c.Shorts();
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_THAT(Strings(calls.begin() + 8, calls.end()),
                ElementsAre("MoveTo(7,5)", "LineTo(3,5)", "MoveTo(5,3)", "LineTo(5,7)"));
}

TEST(PrintLineCentreCross, LeavesBrokenSegmentsOutAndTheLastPointOutOfTheMean)
{
    TRecordingCanvas c;
    PrintLineCentreCross(c, {{0, 0}, {10, 0}, {kBreakX, 0}, {20, 0}, {30, 0}}, 1);
    // Mean of (0,0), (10,0), (20,0) = (10, 0): the break is no point.
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(0,0)", "LineTo(10,0)", "MoveTo(20,0)", "LineTo(30,0)",
                                        "MoveTo(11,0)", "LineTo(9,0)", "MoveTo(10,-1)", "LineTo(10,1)"));
    // a point left of the page is a point: its segments are drawn
    c.Clear();
    PrintLineCentreCross(c, {{-20, 0}, {10, 0}, {30, 0}}, 1);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(-20,0)", "LineTo(10,0)", "MoveTo(10,0)", "LineTo(30,0)", "MoveTo(-4,0)",
                                        "LineTo(-6,0)", "MoveTo(-5,-1)", "LineTo(-5,1)"));
}

TEST(PrintLineCentreCross, OneOrTwoPointsPutTheCrossOnTheFirst)
{
    TRecordingCanvas c;
    PrintLineCentreCross(c, {{40, 40}}, 2);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(42,40)", "LineTo(38,40)", "MoveTo(40,38)", "LineTo(40,42)"));
    c.Clear();
    PrintLineCentreCross(c, {{40, 40}, {80, 40}}, 2);
    EXPECT_EQ(c.Shorts()[2], "MoveTo(42,40)");
    c.Clear();
    PrintLineCentreCross(c, {}, 2);
    EXPECT_THAT(c.Calls, IsEmpty());
}

TEST(PrintEndBarSegment, FirstSegmentAndABarAcrossItsEnd)
{
    TRecordingCanvas c;
    PrintEndBarSegment(c, {{0, 0}, {10, 0}, {50, 50}}, 6);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(0,0)", "LineTo(10,0)", "MoveTo(10,3)", "LineTo(10,-3)"));
}

TEST(PrintEndBarSegment, DegenerateInput)
{
    TRecordingCanvas c;
    PrintEndBarSegment(c, {{5, 5}}, 6);
    PrintEndBarSegment(c, {}, 6);
    EXPECT_THAT(c.Calls, IsEmpty());
    PrintEndBarSegment(c, {{5, 5}, {5, 5}}, 6); // no direction: no bar
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(5,5)", "LineTo(5,5)"));
}

} // namespace
