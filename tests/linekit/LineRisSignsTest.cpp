// The line signs of linekit: marks along lines, strips, power and tram
// lines, arrows, leaders and the scale bar.

#include "linekit/LineRis.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Points = std::vector<TPoint>;

// Where the tick marks stand: a tick is drawn from its outer end to the mark.
Points LineEnds(const TRecordingCanvas& c)
{
    Points out;
    for (const TRecordedCall& call : c.Calls)
        if (call.Op == "LineTo")
            out.push_back(TPoint{call.Args[0], call.Args[1]});
    return out;
}

// Centres of the ellipses (dots) and arcs (rings) drawn.
Points Centres(const TRecordingCanvas& c, const std::string& op)
{
    Points out;
    for (const TRecordedCall& call : c.Calls)
        if (call.Op == op)
            out.push_back(TPoint{(call.Args[0] + call.Args[2]) / 2, (call.Args[1] + call.Args[3]) / 2});
    return out;
}

Points Row(int y, std::initializer_list<int> xs)
{
    Points out;
    for (int x : xs)
        out.push_back(TPoint{x, y});
    return out;
}

Points Column(int x, std::initializer_list<int> ys)
{
    Points out;
    for (int y : ys)
        out.push_back(TPoint{x, y});
    return out;
}

Points Join(Points a, const Points& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---------------------------------------------------------------------------
// Marks along a line

TEST(ComOtkos, MarksAtTheMiddlesOfStepsAndTheRestCarried)
{
    // 100 px then 50 px, Step 10: ten ticks at 5..95, 5 px carried, so the
    // second segment starts its marks 5 px from its start.
    TRecordingCanvas c;
    ComOtkos(c, 401, TNn{{0, 100}, {100, 100}, {100, 150}}, 10);
    EXPECT_EQ(LineEnds(c), Join(Row(100, {5, 15, 25, 35, 45, 55, 65, 75, 85, 95}),
                                Column(100, {105, 115, 125, 135, 145})));
    // A tick stands 4 px to the right of the travel.
    EXPECT_EQ(c.Shorts()[0], "MoveTo(5,104)");
    EXPECT_EQ(c.Shorts()[20], "MoveTo(96,105)");
}

TEST(ComOtkos, CarrySmallerThanHalfAStep)
{
    // 98 px leave 3 px: S = 7, doubled to 14, cut to 10: the next mark 5 px
    // into the second segment (8 px after the last one), then 15 px.
    TRecordingCanvas c;
    ComOtkos(c, 401, TNn{{0, 100}, {98, 100}, {98, 150}}, 10);
    const Points ends = LineEnds(c);
    ASSERT_GE(ends.size(), 12u);
    EXPECT_EQ(ends[9], (TPoint{95, 100}));
    EXPECT_EQ(ends[10], (TPoint{98, 105}));
    EXPECT_EQ(ends[11], (TPoint{98, 115}));
}

TEST(ComOtkos, SegmentShorterThanTheStepIsCarriedWhole)
{
    // 4 px get no mark; the next segment starts with S = 6 -> 12 -> 10.
    TRecordingCanvas c;
    ComOtkos(c, 401, TNn{{0, 100}, {4, 100}, {54, 100}}, 10);
    EXPECT_EQ(LineEnds(c), Row(100, {9, 19, 29, 39, 49}));
}

TEST(ComOtkos, Code2560AlternatesRingAndSmallDotEvery12Pixels)
{
    TRecordingCanvas c;
    ComOtkos(c, 2560, TNn{{0, 100}, {40, 100}}, 30);
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(4,98,8,102,8,102,8,102)", "Ellipse(17,99,19,101)",
                                   "Arc(28,98,32,102,32,102,32,102)"}));
}

TEST(ComOtkos, CountRunsOverTheWholeCall)
{
    // Code 1494: bar at odd counts, ring at even, counted across segments.
    TRecordingCanvas c;
    ComOtkos(c, 1494, TNn{{0, 100}, {30, 100}, {30, 130}}, 10);
    Strings ops;
    for (const TRecordedCall& call : c.Calls)
        if (call.Op != "MoveTo")
            ops.push_back(call.Op);
    EXPECT_EQ(ops, (Strings{"LineTo", "Arc", "LineTo", "Arc", "LineTo", "Arc"}));
    // A bar of 2.5 either side: the halves go to the even neighbour.
    EXPECT_EQ(c.Shorts()[0], "MoveTo(5,102)");
    EXPECT_EQ(c.Shorts()[1], "LineTo(5,98)");
}

TEST(ComOtkos, EndMarksOfTwoPointLines)
{
    const TNn line{{0, 100}, {40, 100}};
    TRecordingCanvas c;
    // End-only dots.
    ComOtkos(c, 1751, line, 10);
    EXPECT_EQ(c.Shorts(), (Strings{"Ellipse(-2,98,2,102)", "Ellipse(38,98,42,102)"}));
    // Code 411: ticks at both ends and the middle, nothing else.
    c.Clear();
    ComOtkos(c, 411, TNn{{0, 100}, {41, 100}}, 10);
    EXPECT_EQ(LineEnds(c), Row(100, {0, 41, 20}));
    // Code 1494: rings at both ends, then the marks between.
    c.Clear();
    ComOtkos(c, 1494, line, 10);
    EXPECT_EQ(Centres(c, "Arc"), Join(Row(100, {0, 40}), Row(100, {15, 35})));
    EXPECT_EQ(c.Count("LineTo"), 2);
    // More than two points: no end marks.
    c.Clear();
    ComOtkos(c, 1751, TNn{{0, 100}, {20, 100}, {40, 100}}, 10);
    EXPECT_EQ(Centres(c, "Ellipse"), Row(100, {5, 15, 25, 35}));
}

TEST(ComOtkos, MarkKindsByCode)
{
    struct Case {
        int Code;
        Strings Calls;
    };
    const TNn line{{0, 100}, {10, 100}, {10, 110}};
    const Case cases[] = {
        {770, {"Ellipse(3,98,7,102)"}},
        {901, {"MoveTo(5,103)", "LineTo(5,97)"}},
        {1446, {"Arc(3,98,7,102,7,102,7,102)"}},
        {1392, {"MoveTo(8,98)", "LineTo(5,100)"}},
        {1754, {"Arc(2,97,8,103,8,103,8,103)", "Pie(2,97,8,103,8,103,2,97)"}},
        {1651, {"Ellipse(3,98,7,102)", "Ellipse(7,104,9,106)", "Ellipse(4,111,6,113)"}},
        {1372, {"Polygon(3,100,5,104,7,100)"}},
        {411, {}},
        {9999, {}},
    };
    for (const Case& k : cases) {
        TRecordingCanvas c;
        ComOtkos(c, k.Code, line, 10);
        const Strings got = c.Shorts();
        SCOPED_TRACE("code " + std::to_string(k.Code));
        // The first mark only (the second segment adds its own).
        EXPECT_EQ(Strings(got.begin(), got.begin() + std::min(got.size(), k.Calls.size())), k.Calls);
        if (k.Calls.empty()) {
            EXPECT_TRUE(got.empty());
        }
    }
}

TEST(ComOtkos5, UnlistedCodesGetTicksAndTheEndMarksDiffer)
{
    const TNn line{{0, 100}, {40, 100}};
    TRecordingCanvas c;
    ComOtkos5(c, 9999, line, 10);
    EXPECT_EQ(LineEnds(c), Row(100, {5, 15, 25, 35}));
    c.Clear();
    ComOtkos(c, 9999, line, 10);
    EXPECT_TRUE(c.Calls.empty());
    // 1751: rings at the ends only; 2690: dots at the ends, rings between.
    c.Clear();
    ComOtkos5(c, 1751, line, 10);
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(-2,98,2,102,2,102,2,102)", "Arc(38,98,42,102,42,102,42,102)"}));
    c.Clear();
    ComOtkos5(c, 2690, line, 10);
    EXPECT_EQ(Centres(c, "Ellipse"), Row(100, {0, 40}));
    EXPECT_EQ(Centres(c, "Arc"), Row(100, {5, 15, 25, 35}));
    // 1493 is end-only with no end marks: a two-point line draws nothing,
    // a longer one gets ticks.
    c.Clear();
    ComOtkos5(c, 1493, line, 10);
    EXPECT_TRUE(c.Calls.empty());
    ComOtkos5(c, 1493, TNn{{0, 100}, {20, 100}, {40, 100}}, 10);
    EXPECT_EQ(c.Count("LineTo"), 4);
}

TEST(ComOtkos, StepBelowOnePixelPutsNoMarksAlongTheLine)
{
    TRecordingCanvas c;
    for (int step : {0, -5}) {
        ComOtkos(c, 401, TNn{{0, 100}, {40, 100}, {40, 140}}, step);
        ComOtkos5(c, 9999, TNn{{0, 100}, {40, 100}, {40, 140}}, step);
    }
    EXPECT_TRUE(c.Calls.empty());
    // End marks do not depend on the step.
    ComOtkos(c, 1751, TNn{{0, 100}, {40, 100}}, 0);
    EXPECT_EQ(c.Count("Ellipse"), 2);
    // Code 2560 takes its own step.
    c.Clear();
    ComOtkos(c, 2560, TNn{{0, 100}, {40, 100}}, 0);
    EXPECT_EQ(c.Calls.size(), 3u);
}

TEST(ComOtkos, BreakPointRemovesBothSegmentsTouchingIt)
{
    // Segments 2 and 3 touch the break point and get nothing; the walk goes
    // on from segment 1 to segment 4 with its carry.
    TRecordingCanvas c;
    ComOtkos(c, 770, TNn{{0, 100}, {50, 100}, {kBreakX, 0}, {100, 100}, {150, 100}}, 10);
    EXPECT_EQ(Centres(c, "Ellipse"),
              Join(Row(100, {5, 15, 25, 35, 45}), Row(100, {105, 115, 125, 135, 145})));
}

TEST(ComOtkos, ZeroLengthSegmentsGetNothing)
{
    TRecordingCanvas c;
    ComOtkos(c, 770, TNn{{20, 20}, {20, 20}}, 10);
    ComOtkos(c, 1751, TNn{{20, 20}, {20, 20}}, 10);
    EXPECT_TRUE(c.Calls.empty());
}

// The distance from p to the segment a-b.
double SegmentDistance(const TPoint& p, const TPoint& a, const TPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TEST(ComOtkos, NoMarkFallsOnASegmentTouchingABreakPoint)
{
    // Random polylines in a band 400..600 px high, with break points far
    // above or below it, so a segment that touches a break leaves the band at
    // once. Every mark must lie on a drawable segment (within rounding).
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> bandX(0, 999), bandY(400, 600), farY(0, 1), breakX(1, 60);
    std::uniform_int_distribution<int> count(2, 12), stepOf(1, 30), kind(0, 3);
    int marks = 0;
    for (int trial = 0; trial < 400; ++trial) {
        TNn pts;
        const int n = count(rng);
        for (int i = 0; i < n; ++i) {
            if (kind(rng) == 0)
                pts.push_back(TPoint{kBreakX, farY(rng) ? -3000 : 4000});
            else
                pts.push_back(TPoint{bandX(rng), bandY(rng)});
        }
        std::vector<std::pair<TPoint, TPoint>> drawable;
        for (size_t i = 1; i < pts.size(); ++i)
            if (pts[i - 1].x >= 0 && pts[i].x >= 0 && !(pts[i - 1] == pts[i]))
                drawable.emplace_back(pts[i - 1], pts[i]);
        const int step = stepOf(rng);
        for (int code : {770, 401}) {
            TRecordingCanvas c;
            ComOtkos(c, code, pts, step);
            const Points at = code == 770 ? Centres(c, "Ellipse") : LineEnds(c);
            for (const TPoint& m : at) {
                double best = 1e9;
                for (const auto& [a, b] : drawable)
                    best = std::min(best, SegmentDistance(m, a, b));
                ASSERT_LE(best, 0.75) << "trial " << trial << " code " << code << " mark (" << m.x
                                      << ", " << m.y << ")";
            }
            marks += static_cast<int>(at.size());
        }
    }
    EXPECT_GT(marks, 1000);
}

// ---------------------------------------------------------------------------
// Tram lines and strips

TEST(TramLine, SegmentAndCrossTicksEvery10Pixels)
{
    TRecordingCanvas c;
    TramLine(c, TNn{{0, 100}, {25, 100}});
    // 2.5 px either side: 97.5 and 102.5 go to the even neighbours.
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,100)", "LineTo(25,100)", "MoveTo(0,98)", "LineTo(0,102)",
                                   "MoveTo(10,98)", "LineTo(10,102)", "MoveTo(20,98)",
                                   "LineTo(20,102)"}));
    c.Clear();
    TramLine(c, TNn{{0, 100}, {20, 100}});
    EXPECT_EQ(c.Count("LineTo"), 3);
}

TEST(TramLine, NothingIsCarriedAndBreaksAreSkipped)
{
    TRecordingCanvas c;
    TramLine(c, TNn{{0, 100}, {15, 100}, {kBreakX, 0}, {100, 100}, {100, 115}, {100, 135}});
    EXPECT_EQ(LineEnds(c), (Points{{15, 100}, {0, 102}, {10, 102}, {100, 115}, {98, 100},
                                   {98, 110}, {100, 135}, {98, 115}, {98, 125}}));
}

TEST(D_Polosa, MarksByCode)
{
    const TNn line{{0, 100}, {13, 100}};
    TRecordingCanvas c;
    D_Polosa(c, line, 3970);
    // Odd positions a black pixel, even a ring, every 6 px.
    ASSERT_EQ(c.Calls.size(), 3u);
    EXPECT_EQ(c.Calls[0].Op, "SetPixel");
    EXPECT_EQ(c.Calls[0].Args[0], 0);
    EXPECT_EQ(c.Calls[0].Args[1], 100);
    EXPECT_EQ(c.Shorts()[1], "Arc(4,98,8,102,8,102,8,102)");
    EXPECT_EQ(c.Calls[2].Op, "SetPixel");
    EXPECT_EQ(c.Calls[2].Args[0], 12);

    c.Clear();
    D_Polosa(c, line, 3861);
    EXPECT_EQ(Centres(c, "Arc"), Row(100, {0, 10}));

    c.Clear();
    D_Polosa(c, line, 4741);
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,100)", "LineTo(13,100)", "Ellipse(-2,98,2,102)",
                                   "Ellipse(10,98,14,102)"}));
    c.Clear();
    D_Polosa(c, line, 4740);
    EXPECT_EQ(Centres(c, "Arc"), Row(100, {0, 12}));

    c.Clear();
    D_Polosa(c, line, 3863);
    EXPECT_TRUE(c.Calls.empty());
}

TEST(D_Polosa, CounterStartsAgainOnEachSegment)
{
    TRecordingCanvas c;
    D_Polosa(c, TNn{{0, 100}, {7, 100}, {7, 110}}, 3970);
    Strings ops;
    for (const TRecordedCall& call : c.Calls)
        ops.push_back(call.Op);
    EXPECT_EQ(ops, (Strings{"SetPixel", "Arc", "SetPixel", "Arc"}));
}

// ---------------------------------------------------------------------------
// Power lines, arrows, leaders

TEST(D_Lep, RingsAtEveryPointAndStrokesTowardEachOther)
{
    TRecordingCanvas c;
    D_Lep(c, TNn{{0, 100}, {15, 100}, {kBreakX, 50}}, 1150);
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(-2,98,2,102,2,102,2,102)", "Arc(13,98,17,102,17,102,17,102)",
                                   "MoveTo(0,100)", "LineTo(10,100)",
                                   "MoveTo(15,100)", "LineTo(5,100)"}));
}

TEST(D_Lep, Codes1152And1154DrawTheFlowArrow)
{
    const TNn line{{0, 0}, {100, 0}, {100, 50}};
    for (int code : {1152, 1154}) {
        TRecordingCanvas lep, arrow;
        D_Lep(lep, line, code);
        NaprTechen(arrow, line);
        EXPECT_EQ(lep.Shorts(), arrow.Shorts());
    }
}

TEST(NaprTechen, SegmentAndHeadAtPoint1)
{
    TRecordingCanvas c;
    NaprTechen(c, TNn{{0, 0}, {100, 0}, {500, 500}});
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,0)", "LineTo(100,0)", "MoveTo(100,0)", "LineTo(95,-3)",
                                   "MoveTo(100,0)", "LineTo(95,3)"}));
    c.Clear();
    NaprTechen(c, TNn{{7, 7}, {7, 7}});
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(7,7)", "LineTo(7,7)"}));
}

TEST(Drenaj, FlowArrowAndABarAcrossPoint0)
{
    TRecordingCanvas c;
    Drenaj(c, TNn{{0, 0}, {100, 0}});
    const Strings got = c.Shorts();
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(Strings(got.begin() + 6, got.end()), (Strings{"MoveTo(0,4)", "LineTo(0,-4)"}));
}

TEST(D_PerehodPK, SegmentAndABarAcrossPoint1)
{
    TRecordingCanvas c;
    D_PerehodPK(c, TNn{{0, 0}, {0, 50}});
    // Downward travel: its right is toward negative x.
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,0)", "LineTo(0,50)", "MoveTo(-4,50)", "LineTo(4,50)"}));
}

TEST(D_Kontset, TheSegmentOnly)
{
    TRecordingCanvas c;
    D_Kontset(c, TNn{{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(1,2)", "LineTo(3,4)"}));
}

TEST(Vynoska, PolylineThroughBreaksAndHeadOnTheLastSegment)
{
    TRecordingCanvas c;
    Vynoska(c, TNn{{0, 50}, {-5, 0}, {0, 0}, {100, 0}});
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,50)", "LineTo(-5,0)", "LineTo(0,0)", "LineTo(100,0)",
                                   "MoveTo(100,0)", "LineTo(95,-3)", "MoveTo(100,0)", "LineTo(95,3)"}));
    c.Clear();
    Vynoska(c, TNn{{0, 50}, {100, 0}, {100, 0}});
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,50)", "LineTo(100,0)", "LineTo(100,0)"}));
}

TEST(LineSigns, ListsTooShortDrawNothing)
{
    TRecordingCanvas c;
    const TNn one{{5, 5}};
    NaprTechen(c, one);
    Drenaj(c, one);
    D_PerehodPK(c, one);
    D_Kontset(c, one);
    Vynoska(c, one);
    TramLine(c, one);
    ComOtkos(c, 401, one, 10);
    NaprTechen(c, TNn{});
    Cimetier(c, TNn{});
    EXPECT_TRUE(c.Calls.empty());
}

TEST(Cimetier, CrossAtTheMeanOfTheRingsVertices)
{
    TRecordingCanvas c;
    Cimetier(c, TNn{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(0,0)", "LineTo(10,0)", "LineTo(10,10)", "LineTo(0,10)",
                                   "LineTo(0,0)", "MoveTo(7,5)", "LineTo(3,5)", "MoveTo(5,3)",
                                   "LineTo(5,7)"}));
    c.Clear();
    Cimetier(c, TNn{{20, 30}});
    EXPECT_EQ(c.Shorts(), (Strings{"MoveTo(22,30)", "LineTo(18,30)", "MoveTo(20,28)", "LineTo(20,32)"}));
}

TEST(EshlLineDisp, SixIntervalsOf40Pixels)
{
    TRecordingCanvas c;
    EshlLineDisp(c, 0, 0);
    Strings want{"MoveTo(0,0)", "LineTo(240,0)", "MoveTo(0,3)", "LineTo(240,3)"};
    for (int k = 0; k <= 6; ++k) {
        want.push_back("MoveTo(" + std::to_string(40 * k) + ",3)");
        want.push_back("LineTo(" + std::to_string(40 * k) + ",-3)");
    }
    EXPECT_EQ(c.Shorts(), want);
}

TEST(LineSigns, PenAndBrushAreTheCallers)
{
    TRecordingCanvas c;
    c.Pen.Color = clGreen;
    c.Pen.Width = 3;
    c.Brush.Color = clYellow;
    const TPen pen = c.Pen;
    const TBrush brush = c.Brush;
    ComOtkos(c, 1754, TNn{{0, 0}, {50, 0}, {50, 50}}, 10);
    D_Lep(c, TNn{{0, 0}, {50, 0}}, 1);
    Vynoska(c, TNn{{0, 0}, {50, 0}});
    EXPECT_EQ(c.Pen, pen);
    EXPECT_EQ(c.Brush, brush);
    for (const TRecordedCall& call : c.Calls)
        EXPECT_EQ(call.Pen, pen);
}

} // namespace
