// The single marks of the print line signs: the exact device points of every
// mark, the rounding of halves to even, and the pens and brushes they set.

#include "print/PrintLine.h"

#include "platform/Colors.h"
#include "support/RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

const double Pi = std::acos(-1.0);
const double Deg = Pi / 180;

using Strings = std::vector<std::string>;

struct TMarkCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    Strings Expected;
};

class MarkCases : public ::testing::TestWithParam<TMarkCase> {};

TEST_P(MarkCases, DrawsTheseDevicePoints)
{
    TRecordingCanvas c;
    GetParam().Draw(c);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(GetParam().Expected)) << GetParam().Name;
}

// Every mark at (100, 100); y grows downward, so 90 degrees points down the page.
const TMarkCase kMarkCases[] = {
    {"stroke runs from its far end back to the point",
     [](TCanvas& c) { PrintStroke(c, 100, 100, 10, 0); }, {"MoveTo(110,100)", "LineTo(100,100)"}},
    {"stroke at 90 degrees goes down the page",
     [](TCanvas& c) { PrintStroke(c, 100, 100, 10, 90 * Deg); }, {"MoveTo(100,110)", "LineTo(100,100)"}},
    {"slant stroke at +135 degrees",
     [](TCanvas& c) { PrintSlantStroke(c, 100, 100, 10, 0); }, {"MoveTo(100,100)", "LineTo(93,107)"}},
    {"side tick, Left odd: +90", [](TCanvas& c) { PrintSideTick(c, 1, 100, 100, 10, 0); },
     {"MoveTo(100,100)", "LineTo(100,110)"}},
    {"side tick, Left even: -90", [](TCanvas& c) { PrintSideTick(c, 0, 100, 100, 10, 0); },
     {"MoveTo(100,100)", "LineTo(100,90)"}},
    {"side tick, only the lowest bit of Left counts",
     [](TCanvas& c) { PrintSideTick(c, 2, 100, 100, 10, 0); }, {"MoveTo(100,100)", "LineTo(100,90)"}},
    {"centred segment along the angle", [](TCanvas& c) { PrintCentredSegment(c, 100, 100, 5, 0); },
     {"MoveTo(105,100)", "LineTo(95,100)"}},
    {"cross tick, HalfFlag odd: half-length Len / 2",
     [](TCanvas& c) { PrintCrossTick(c, 1, 100, 100, 10, 0); }, {"MoveTo(100,105)", "LineTo(100,95)"}},
    {"cross tick, HalfFlag 2 behaves as 0",
     [](TCanvas& c) { PrintCrossTick(c, 2, 100, 100, 10, 0); }, {"MoveTo(100,110)", "LineTo(100,90)"}},
    {"cross: along the angle, then from +270 to +450",
     [](TCanvas& c) { PrintCross(c, 100, 100, 5, 0); },
     {"MoveTo(105,100)", "LineTo(95,100)", "MoveTo(100,95)", "LineTo(100,105)"}},
    {"bracket: the bar, then the strokes from E1 and E2",
     [](TCanvas& c) { PrintBracketMark(c, 100, 100, 10, 0); },
     {"MoveTo(100,110)", "LineTo(100,90)", "MoveTo(100,110)", "LineTo(110,110)", "MoveTo(100,90)",
      "LineTo(110,90)"}},
    {"converging end strokes leave the base out",
     [](TCanvas& c) { PrintConvergingEndStrokes(c, 100, 100, 10, 0); },
     {"MoveTo(95,100)", "LineTo(100,109)", "MoveTo(95,100)", "LineTo(100,91)", "MoveTo(105,100)",
      "LineTo(100,109)", "MoveTo(105,100)", "LineTo(100,91)"}},
    {"chevron forward", [](TCanvas& c) { PrintChevron(c, 1, 100, 100, 10, 0); },
     {"MoveTo(100,100)", "LineTo(107,107)", "MoveTo(100,100)", "LineTo(93,107)"}},
    {"chevron backward", [](TCanvas& c) { PrintChevron(c, 4, 100, 100, 10, 0); },
     {"MoveTo(100,100)", "LineTo(93,93)", "MoveTo(100,100)", "LineTo(107,93)"}},
    {"parallel strokes 4721: one stroke",
     [](TCanvas& c) { PrintParallelStrokes(c, 4721, 100, 100, 10, 0); },
     {"MoveTo(100,110)", "LineTo(100,100)"}},
    {"parallel strokes 4720: two strokes Len apart",
     [](TCanvas& c) { PrintParallelStrokes(c, 4720, 100, 100, 10, 0); },
     {"MoveTo(95,110)", "LineTo(95,100)", "MoveTo(105,110)", "LineTo(105,100)"}},
    {"parallel strokes 4730: the feet 97.5 and 102.5 round to even",
     [](TCanvas& c) { PrintParallelStrokes(c, 4730, 100, 100, 5, 0); },
     {"MoveTo(98,105)", "LineTo(98,100)", "MoveTo(102,105)", "LineTo(102,100)"}},
    {"parallel strokes of another code draw nothing",
     [](TCanvas& c) { PrintParallelStrokes(c, 4722, 100, 100, 10, 0); }, {}},
    {"circle: the box of radius R", [](TCanvas& c) { PrintCircleAt(c, 100, 100, 5); },
     {"Ellipse(95,95,105,105)"}},
    {"circle: each box edge rounded to even", [](TCanvas& c) { PrintCircleAt(c, 100, 100, 2.5); },
     {"Ellipse(98,98,102,102)"}},
    {"three circles: at the point and Len along +45 and +135",
     [](TCanvas& c) { PrintThreeCircles(c, 100, 100, 10, 0, 2); },
     {"Ellipse(98,98,102,102)", "Ellipse(105,105,109,109)", "Ellipse(91,105,95,109)"}},
    {"circle trail: radii 10, 5, 3.33, 2.5, 2 a sixth of Len apart",
     [](TCanvas& c) { PrintCircleTrail(c, 100, 100, 60, 0, 10); },
     {"Ellipse(100,90,120,110)", "Ellipse(115,95,125,105)", "Ellipse(127,97,133,103)",
      "Ellipse(138,98,142,102)", "Ellipse(148,98,152,102)"}},
    {"stroke and circle Len + 5 R out", [](TCanvas& c) { PrintStrokeCircle(c, 100, 100, 10, 0, 2); },
     {"MoveTo(110,100)", "LineTo(100,100)", "Ellipse(118,98,122,102)"}},
    {"gable: base, walls Len / 2, ridge Len", [](TCanvas& c) { PrintGableMark(c, 100, 100, 10, 0); },
     {"Polygon(110,100,90,100,90,105,100,110,110,105)"}},
    {"filled triangle with Factor 3: apex 3 Len from the base centre",
     [](TCanvas& c) { PrintFilledTriangle(c, 3, 100, 100, 10, 0); },
     {"Polygon(90,100,100,130,110,100)"}},
    {"slant triangle Flag 0 leans toward the angle",
     [](TCanvas& c) { PrintSlantTriangle(c, 4, 0, 100, 100, 10, 0); },
     {"Polygon(90,100,120,135,110,100)"}},
    {"slant triangle Flag 2 leans against it",
     [](TCanvas& c) { PrintSlantTriangle(c, 4, 2, 100, 100, 10, 0); },
     {"Polygon(90,100,120,65,110,100)"}},
    {"narrow triangle", [](TCanvas& c) { PrintNarrowTriangle(c, 100, 100, 9, 0); },
     {"Polygon(103,100,97,100,100,109)"}},
    {"wedge", [](TCanvas& c) { PrintWedge(c, 100, 100, 10, 3, 0); },
     {"Polygon(100,103,100,97,110,100)"}},
    {"arc mark along 0", [](TCanvas& c) { PrintArcMark(c, 100, 100, 10, 0, 90 * Deg); },
     {"Arc(90,110,100,80,95,110,100,85)"}},
    {"arc mark: the halves of odd vectors truncate toward zero",
     [](TCanvas& c) { PrintArcMark(c, 100, 100, 5, 180 * Deg, 270 * Deg); },
     {"Arc(105,95,100,110,102,95,100,107)"}},
    {"ticked segment: the stroke and three fading ticks",
     [](TCanvas& c) { PrintTickedSegment(c, 100, 100, 30, 0, 40); },
     {"MoveTo(100,100)", "LineTo(130,100)", "MoveTo(103,100)", "LineTo(113,117)", "MoveTo(113,100)",
      "LineTo(123,117)", "MoveTo(123,100)", "LineTo(130,112)"}},
    {"ticked segment shorter than Size / 8 has no tick",
     [](TCanvas& c) { PrintTickedSegment(c, 100, 100, 4, 0, 40); },
     {"MoveTo(100,100)", "LineTo(104,100)"}},
    {"ticked zigzag: three legs, each with its ticks",
     [](TCanvas& c) { PrintTickedZigzag(c, 100, 100, 30, 0, 40); },
     {"MoveTo(100,100)", "LineTo(110,110)", "MoveTo(102,102)", "LineTo(98,117)", "MoveTo(110,110)",
      "LineTo(120,98)", "MoveTo(112,107)", "LineTo(124,109)", "MoveTo(118,99)", "LineTo(130,101)",
      "MoveTo(120,98)", "LineTo(130,98)", "MoveTo(123,98)", "LineTo(127,105)"}},
};

INSTANTIATE_TEST_SUITE_P(PrintLine, MarkCases, ::testing::ValuesIn(kMarkCases));

TEST(PrintLineMarks, TickedSegmentPens)
{
    TRecordingCanvas c;
    PrintTickedSegment(c, 100, 100, 30, 0, 40);
    ASSERT_EQ(c.Calls.size(), 8u);
    EXPECT_EQ(c.Calls[1].Pen.Width, 3); // round(40 / 15)
    for (size_t i = 3; i < c.Calls.size(); i += 2)
        EXPECT_EQ(c.Calls[i].Pen.Width, 2); // round(40 / 20)
}

TEST(PrintLineMarks, TickedZigzagPensAndThePenItLeaves)
{
    TRecordingCanvas c;
    PrintTickedZigzag(c, 100, 100, 30, 0, 40);
    const std::vector<int> legs = {1, 5, 11};
    for (size_t i = 1; i < c.Calls.size(); i += 2) {
        const bool leg = std::find(legs.begin(), legs.end(), int(i)) != legs.end();
        EXPECT_EQ(c.Calls[i].Pen.Width, leg ? 3 : 2) << c.Calls[i].Short();
    }
    EXPECT_EQ(c.Pen.Width, 2);
}

TEST(PrintLineMarks, ZeroSizeTickRowsEndAtOnce)
{
    TRecordingCanvas c;
    PrintTickedSegment(c, 100, 100, 30, 0, 0);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(100,100)", "LineTo(130,100)"));
    c.Clear();
    PrintTickedSegment(c, 100, 100, 30, 0, -40);
    EXPECT_EQ(c.Count("LineTo"), 1);
    c.Clear();
    PrintTickedZigzag(c, 100, 100, 30, 0, 0);
    EXPECT_EQ(c.Count("LineTo"), 3); // the legs only
}

TEST(PrintLineMarks, TrianglesFillInThePensColour)
{
    TRecordingCanvas c;
    c.Pen.Color = clNavy;
    c.Brush.Style = bsClear;
    c.Brush.Color = clWhite;
    PrintFilledTriangle(c, 3, 100, 100, 10, 0);
    ASSERT_EQ(c.Calls.size(), 1u);
    EXPECT_EQ(c.Calls[0].Brush.Style, bsSolid);
    EXPECT_EQ(c.Calls[0].Brush.Color, clNavy);

    c.Clear();
    c.Pen.Color = clMaroon;
    c.Brush.Style = bsCross;
    PrintSlantTriangle(c, 4, 0, 100, 100, 10, 0);
    EXPECT_EQ(c.Calls[0].Brush.Style, bsSolid);
    EXPECT_EQ(c.Calls[0].Brush.Color, clMaroon);

    c.Clear();
    c.Brush.Style = bsClear;
    PrintWedge(c, 100, 100, 10, 3, 0); // the others keep the brush
    EXPECT_EQ(c.Calls[0].Brush.Style, bsClear);
}

TEST(PrintLineMarks, BeadIsLenPlusRLongAndMovesThePoint)
{
    TRecordingCanvas c;
    double x = 100, y = 100;
    PrintBead(c, x, y, 2, 0, 10);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(100,100)", "LineTo(104,100)", "Ellipse(104,98,108,102)",
                                        "MoveTo(108,100)", "LineTo(112,100)"));
    EXPECT_DOUBLE_EQ(x, 112);
    EXPECT_NEAR(y, 100, 1e-12);
}

TEST(PrintLineMarks, AdvanceKeepsThePointUnrounded)
{
    TRecordingCanvas c;
    double x = 100, y = 100;
    PrintAdvance(c, x, y, 7.5, 0);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(100,100)", "LineTo(108,100)")); // 107.5 to even
    EXPECT_DOUBLE_EQ(x, 107.5);
    PrintAdvance(c, x, y, 1, 0); // from 107.5 the next piece starts at 108
    EXPECT_EQ(c.Shorts()[2], "MoveTo(108,100)");
    EXPECT_EQ(c.Shorts()[3], "LineTo(108,100)"); // 108.5 to even

    double ax = 0, ay = 0;
    AdvancePoint(ax, ay, 5, 90 * Deg);
    EXPECT_NEAR(ax, 0, 1e-12);
    EXPECT_DOUBLE_EQ(ay, 5);
}

} // namespace
