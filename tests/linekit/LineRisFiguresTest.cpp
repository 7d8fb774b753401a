// The figures of linekit: rectangles on map points, fills, and circles and
// arcs through three points.

#include "linekit/LineRis.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Feeds points worked out by hand to the figure routines and compares either the corners written
// back into the caller's list or the calls left on a recording canvas. The rectangle cases work in
// map coordinates, and the fills and the first group of circles take screen points. The last group
// takes map points together with screen points and converts the centre with a scale, an origin and
// a shift. Circle routines return whether a centre exists, but some of them draw or write a
// substitute when it does not, so the cases check result and drawing separately.
const double kSqrt13 = std::sqrt(13.0);

void ExpectNear(const TXY& got, double x, double y)
{
    // A tolerance is needed because these corners come out of square roots and angles; corners
    // that are merely copied are compared exactly.
    EXPECT_NEAR(got.X, x, 1e-9);
    EXPECT_NEAR(got.Y, y, 1e-9);
}

// ---------------------------------------------------------------------------
// Rectangles

TEST(RectUslCr, WritesTheClosedRingFromTwoCorners)
{
    // The first two points are opposite corners and the list must have room for five. Point 1 is
    // input and output at once: (30, 50) moves to index 2 and its old place takes (30, 20). The
    // fifth point repeats the first to close the ring.
    TDn pts{{10, 20}, {30, 50}, {0, 0}, {0, 0}, {0, 0}};
    RectUslCr(pts);
    EXPECT_EQ(pts, (TDn{{10, 20}, {30, 20}, {30, 50}, {10, 50}, {10, 20}}));
}

TEST(RectM, LongFirstSideGivesTheRectangleOnItTowardP2)
{
    // P1 to P2 is (2, 3), √13 ≈ 3.61 long and shorter than the first side of 10. The new side
    // keeps that length but is turned square to the first, so P2 itself is replaced by (10, √13).
    TDn pts{{0, 0}, {10, 0}, {12, 3}, {0, 0}};
    RectM(pts);
    ExpectNear(pts[2], 10, kSqrt13);
    ExpectNear(pts[3], 0, kSqrt13);

    TDn other{{0, 0}, {10, 0}, {12, -3}, {0, 0}};
    RectM(other);
    ExpectNear(other[2], 10, -kSqrt13);
    ExpectNear(other[3], 0, -kSqrt13);
}

TEST(RectM, ShortFirstSideKeepsP2AndCompletesTheParallelogram)
{
    // Here P1 to P2 is (2, 10), about 10.2 long against a first side of 3. P2 stays and the last
    // corner is P0 + P2 − P1 = (0 + 5 − 3, 10) = (2, 10), with no right angle forced.
    TDn pts{{0, 0}, {3, 0}, {5, 10}, {0, 0}};
    RectM(pts);
    ExpectNear(pts[2], 5, 10);
    ExpectNear(pts[3], 2, 10);
}

TEST(RectM, RectangleStandsOnTheSideOfP2InEveryDirection)
{
    // The first side turned all the way round, P2 just off the second corner
    // on either side, slanted forward and back: the new side always lies
    // toward P2 and is square to the first side (also where the quarter
    // turn crosses the 0 direction).
    const double pi = std::acos(-1.0);
    for (int deg = 0; deg < 360; deg += 3) {
        const double a = deg * pi / 180;
        for (double slant : {-1.2, -0.3, 0.0, 0.3, 1.2})
            for (int side : {-1, 1}) {
                const TXY p0{1000, 2000};
                const TXY p1{p0.X + 10 * std::cos(a), p0.Y + 10 * std::sin(a)};
                // The second side points 90 degrees to the left or right of the first, tilted by
                // at most 1.2 * 0.5 = 0.6 radians, so P2 never crosses the line of the first side.
                const double b = a + side * (pi / 2 - slant * 0.5);
                // A length of 3 against 10 keeps every pass in the case where the first side is
                // the longer one.
                const TXY p2{p1.X + 3 * std::cos(b), p1.Y + 3 * std::sin(b)};
                TDn pts{p0, p1, p2, {}};
                RectM(pts);
                const auto cross = [&](const TXY& q) {
                    return (p1.X - p0.X) * (q.Y - p0.Y) - (p1.Y - p0.Y) * (q.X - p0.X);
                };
                SCOPED_TRACE("direction " + std::to_string(deg) + " side " + std::to_string(side)
                             + " slant " + std::to_string(slant));
                // The sign of the cross product tells on which side of the first side a point
                // lies; a positive product means P2 and the new corner share that side.
                EXPECT_GT(cross(p2) * cross(pts[2]), 0);
                // A zero dot product makes the new side square to the first, and the next check
                // makes the opposite side as long as P1 to P2 was.
                EXPECT_NEAR((pts[2].X - p1.X) * (p1.X - p0.X) + (pts[2].Y - p1.Y) * (p1.Y - p0.Y), 0, 1e-9);
                EXPECT_NEAR(std::hypot(pts[3].X - p0.X, pts[3].Y - p0.Y), 3, 1e-9);
            }
    }
}

TEST(RectMDop, WritesOnlyTheFourthCorner)
{
    // The same input as for RectM, with (7, 7) as a value to be overwritten. P2 stays at (12, 3),
    // so the four points do not form a rectangle afterwards.
    TDn pts{{0, 0}, {10, 0}, {12, 3}, {7, 7}};
    RectMDop(pts);
    EXPECT_EQ(pts[2], (TXY{12, 3}));
    ExpectNear(pts[3], 0, kSqrt13);
}

TEST(Rectangles, ListsTooShortAreLeftAlone)
{
    // RectUslCr needs five points and the other two need four. One point fewer must leave the list
    // untouched, neither extended nor partly written.
    TDn four{{10, 20}, {30, 50}, {1, 1}, {2, 2}};
    const TDn keep4 = four;
    RectUslCr(four);
    EXPECT_EQ(four, keep4);
    TDn three{{0, 0}, {10, 0}, {12, 3}};
    const TDn keep3 = three;
    RectM(three);
    RectMDop(three);
    EXPECT_EQ(three, keep3);
}

// ---------------------------------------------------------------------------
// Fills

TEST(Plosh, ClosureIsDecidedByXOnly)
{
    TRecordingCanvas c;
    bool closed = false;
    // The last point has the first point's x but another y: filled.
    Plosh(c, TNn{{10, 10}, {50, 10}, {50, 40}, {10, 60}}, 4, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(c.Shorts(), (Strings{"Polygon(10,10,50,10,50,40,10,60)"}));

    c.Clear();
    // The last point is at the first point's height but one pixel off in x, 11 against 10, so the
    // outline counts as open and nothing is drawn.
    Plosh(c, TNn{{10, 10}, {50, 10}, {50, 40}, {11, 10}}, 4, closed);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(c.Calls.empty());
}

TEST(Plosh, BreakPointRepeatsThePointBeforeIt)
{
    TRecordingCanvas c;
    bool closed = false;
    // Both breaks become (50, 10), the last real point, whatever their y holds. The polygon keeps
    // all 6 points, and the repeated ones add no area.
    Plosh(c, TNn{{10, 10}, {50, 10}, {kBreakX, 0}, {kBreakX, 3}, {50, 40}, {10, 10}}, 6, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(c.Shorts(), (Strings{"Polygon(10,10,50,10,50,10,50,10,50,40,10,10)"}));
}

// An area reaching past the left or the top edge of the view keeps its
// points there: a negative coordinate is a point, not a break.
TEST(Plosh, PointsLeftOfAndAboveTheViewAreFilledWhole)
{
    TRecordingCanvas c;
    bool closed = false;
    Plosh(c, TNn{{-30, 10}, {50, -20}, {50, 40}, {-30, 40}, {-30, 10}}, 5, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(c.Shorts(), (Strings{"Polygon(-30,10,50,-20,50,40,-30,40,-30,10)"}));
}

TEST(Plosh, UsesTheFirstNPointsAndRefusesACountBeyondTheList)
{
    TRecordingCanvas c;
    bool closed = false;
    // Closure is judged on the third point, whose x is 10 like the first; (99, 99) lies beyond the
    // count and plays no part.
    Plosh(c, TNn{{10, 10}, {50, 10}, {10, 40}, {99, 99}}, 3, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(c.Shorts(), (Strings{"Polygon(10,10,50,10,10,40)"}));

    c.Clear();
    // Preset to true so that the refusal has to write false rather than leave the variable alone.
    closed = true;
    Plosh(c, TNn{{10, 10}, {50, 10}, {10, 40}}, 4, closed);
    EXPECT_FALSE(closed);
    Plosh(c, TNn{}, 0, closed);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(c.Calls.empty());
}

TEST(Figures, QuadrangleTriangleOrNothing)
{
    // Kind 3 takes the first four points and kind 4 the first three. Kind 5 draws nothing, and
    // neither does kind 3 with only three points, so two polygons remain from four calls.
    const TNn p{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    TRecordingCanvas c;
    Figures(c, 3, p);
    Figures(c, 4, p);
    Figures(c, 5, p);
    Figures(c, 3, TNn{{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(c.Shorts(), (Strings{"Polygon(1,2,3,4,5,6,7,8)", "Polygon(1,2,3,4,5,6)"}));
}

// ---------------------------------------------------------------------------
// Circles through three screen points

TEST(Centr, CentreOfThreeScreenPointsWhateverTheView)
{
    const TNn pts{{0, 0}, {10, 0}, {0, 10}};
    struct View {
        double Scale, X0, Y0;
    };
    // The right angle at (0, 0) puts the centre in the middle of the opposite side, at (5, 5).
    // Scale and origin must cancel out completely, even with large offsets and an uneven scale.
    for (const View v : {View{1, 0, 0}, View{0.5, 5000, 300}, View{37.25, -12.5, 7e5}}) {
        int32_t cx = -1, cy = -1;
        EXPECT_TRUE(Centr(pts, 3, v.Scale, v.X0, v.Y0, cx, cy));
        EXPECT_EQ(cx, 5);
        EXPECT_EQ(cy, 5);
    }
}

TEST(Centr, UndefinedCentreGivesTheMidpointOfPoints0And2)
{
    int32_t cx = 0, cy = 0;
    // Points 0 and 1 coincide, so no circle is determined. The midpoint is still written, (3 + 6)
    // / 2 = 4.5 to 4 and (5 + 8) / 2 = 6.5 to 6, and the result tells it from a true centre.
    EXPECT_FALSE(Centr(TNn{{3, 5}, {3, 5}, {6, 8}}, 3, 1, 0, 0, cx, cy));
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(cy, 6);
    // Halves are truncated toward zero.
    EXPECT_FALSE(Centr(TNn{{-3, -5}, {0, 0}, {0, 0}}, 3, 1, 0, 0, cx, cy));
    EXPECT_EQ(cx, -1);
    EXPECT_EQ(cy, -2);
    // Three points on one straight line have no centre either.
    EXPECT_FALSE(Centr(TNn{{0, 0}, {10, 0}, {20, 0}}, 3, 1, 0, 0, cx, cy));
    EXPECT_EQ(cx, 10);
    EXPECT_EQ(cy, 0);
}

TEST(Centr, FewerThanThreePointsLeaveTheCentreAlone)
{
    int32_t cx = 77, cy = 88;
    EXPECT_FALSE(Centr(TNn{{0, 0}, {10, 0}}, 2, 1, 0, 0, cx, cy));
    // The count decides, not the list: three points are there, but only two may be used.
    EXPECT_FALSE(Centr(TNn{{0, 0}, {10, 0}, {0, 10}}, 2, 1, 0, 0, cx, cy));
    EXPECT_EQ(cx, 77);
    EXPECT_EQ(cy, 88);
}

TEST(Krug, RadiusOf1000IsKeptAndAbove1000DrawnAs2)
{
    TRecordingCanvas c;
    int32_t cx = 0, cy = 0;
    // All three points lie 1000 from (1500, 1500), giving the box 500 to 2500. At 1001 the box
    // shrinks to 1498 to 1502. Start and end are the same point, which makes the arc a whole
    // circle.
    EXPECT_TRUE(Krug(c, TNn{{2500, 1500}, {1500, 2500}, {500, 1500}}, 3, 1, 0, 0, cx, cy));
    EXPECT_EQ(cx, 1500);
    EXPECT_EQ(cy, 1500);
    EXPECT_TRUE(Krug(c, TNn{{2501, 1500}, {1500, 2501}, {499, 1500}}, 3, 1, 0, 0, cx, cy));
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(500,500,2500,2500,2500,2500,2500,2500)",
                                   "Arc(1498,1498,1502,1502,1502,1502,1502,1502)"}));
}

TEST(Krug, NearlyStraightPointsGiveASmallCircleAroundTheFarCentre)
{
    TRecordingCanvas c;
    int32_t cx = 0, cy = 0;
    // 2 pixels off the chord over 2000 pixels: the centre lies 249 999 pixels
    // above it, the radius is drawn as 2.
    EXPECT_TRUE(Krug(c, TNn{{0, 0}, {1000, 2}, {2000, 0}}, 3, 1, 0, 0, cx, cy));
    EXPECT_EQ(cx, 1000);
    EXPECT_EQ(cy, -249999);
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(998,-250001,1002,-249997,1002,-249997,1002,-249997)"}));
}

TEST(Krug, UndefinedCentreDrawsAroundTheMidpoint)
{
    TRecordingCanvas c;
    int32_t cx = 0, cy = 0;
    EXPECT_FALSE(Krug(c, TNn{{3, 5}, {3, 5}, {6, 8}}, 3, 1, 0, 0, cx, cy));
    // Midpoint (4, 6), radius round(√2) = 1 through point 0.
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(3,5,5,7,5,7,5,7)"}));
}

TEST(Duga, ArcRunsFromPoint2ToPoint0WithoutRadiusLimit)
{
    TRecordingCanvas c;
    // The points that Krug reduces to a radius of 2 keep their radius of 1001 here: 1500 − 1001 =
    // 499 and 1500 + 1001 = 2501.
    EXPECT_TRUE(Duga(c, TNn{{2501, 1500}, {1500, 2501}, {499, 1500}}, 3, 1, 0, 0));
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(499,499,2501,2501,499,1500,2501,1500)"}));
    c.Clear();
    EXPECT_FALSE(Duga(c, TNn{{0, 0}, {10, 0}}, 2, 1, 0, 0));
    EXPECT_TRUE(c.Calls.empty());
}

// ---------------------------------------------------------------------------
// Circles through three map points

// The circle of map centre (90, 10) and radius 5 in the view Scale 2,
// X0 = 100, Y0 = 0, Shift 3: pixel centre (23, 20), radius 10.
const TDn kMapCircle{{95, 10}, {90, 15}, {85, 10}};
// Screen x is (Y − Y0) * Scale + Shift and screen y is (X0 − X) * Scale, without the shift. For
// (95, 10) that gives 10 * 2 + 3 = 23 and 5 * 2 = 10.
const TNn kMapCircleScreen{{23, 10}, {33, 20}, {23, 30}};

TEST(CentrD, PixelCentreWithShift)
{
    int32_t cx = 0, cy = 0;
    EXPECT_TRUE(CentrD(kMapCircle, 3, cx, cy, 2, 100, 0, 3));
    EXPECT_EQ(cx, 23);
    EXPECT_EQ(cy, 20);
}

TEST(CentrD, ACentreOnPixelZeroIsACentre)
{
    // Centre (100, 0) of the map lies on the view's top left pixel.
    int32_t cx = -1, cy = -1;
    // Zero coordinates are a valid centre, and a failure leaves zeros too, as the next case shows.
    // Only the returned value tells the two apart.
    EXPECT_TRUE(CentrD(TDn{{105, 0}, {100, 5}, {95, 0}}, 3, cx, cy, 2, 100, 0, 0));
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
}

TEST(CentrD, UndefinedCentreIsSaidSoAndLeavesZero)
{
    int32_t cx = -1, cy = -1;
    EXPECT_FALSE(CentrD(TDn{{95, 10}, {95, 10}, {85, 10}}, 3, cx, cy, 2, 100, 0, 3));
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_FALSE(CentrD(TDn{{95, 10}, {90, 15}}, 2, cx, cy, 2, 100, 0, 3));
}

TEST(KrugD, FilledForAnAreaOutlineOtherwise)
{
    TScriptedUi ui; // no message expected
    TRecordingCanvas c;
    // Kind 3 is filled as an ellipse and kind 2 only outlined, both in the box of radius 10 around
    // (23, 20).
    EXPECT_TRUE(KrugD(c, kMapCircleScreen, 3, 3, kMapCircle, 2, 100, 0, 3));
    EXPECT_TRUE(KrugD(c, kMapCircleScreen, 2, 3, kMapCircle, 2, 100, 0, 3));
    EXPECT_EQ(c.Shorts(), (Strings{"Ellipse(13,10,33,30)", "Arc(13,10,33,30,33,30,33,30)"}));
    EXPECT_EQ(c.Calls[0].Pen, TPen{});
}

TEST(KrugD, CircleAboutPixelZeroIsDrawn)
{
    TScriptedUi ui;
    TRecordingCanvas c;
    EXPECT_TRUE(KrugD(c, TNn{{0, -10}, {10, 0}, {0, 10}}, 2, 3, TDn{{105, 0}, {100, 5}, {95, 0}}, 2,
                      100, 0, 0));
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(-10,-10,10,10,10,10,10,10)"}));
}

TEST(KrugD, FailureDrawsTheRedMarkAndShowsNothing)
{
    TScriptedUi ui; // an unexpected message would fail the test
    TRecordingCanvas c;
    // A colour other than red, so that the change of pen made by the failure can be seen.
    c.Pen.Color = clBlue;
    const TDn twice{{95, 10}, {95, 10}, {85, 10}};
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(KrugD(c, kMapCircleScreen, 3, 3, twice, 2, 100, 0, 3));
    EXPECT_TRUE(ui.Prompts.empty());
    ASSERT_EQ(c.Count("Ellipse"), 3);
    // The mark is drawn around screen point 0, (23, 10), reaching 10 pixels each way, since there
    // is no centre to use.
    EXPECT_EQ(c.Shorts()[0], "Ellipse(13,0,33,20)");
    EXPECT_EQ(c.Calls[0].Pen.Color, clRed);
    EXPECT_EQ(c.Calls[0].Pen.Width, 2);
    // The pen stays red for the caller.
    EXPECT_EQ(c.Pen.Color, clRed);
    EXPECT_EQ(c.Pen.Width, 2);
}

TEST(KrugD, MessageIsShownOnceByTheCaller)
{
    TScriptedUi ui;
    ui.ExpectMessage("Ошибка при вычислении координат центра круга");
    // KrugD only reports failure through its result. Keeping the message apart lets a caller
    // drawing many circles show it a single time.
    ShowKrugDMessage();
    ui.Verify();
    EXPECT_EQ(ui.Texts(), (Strings{"Ошибка при вычислении координат центра круга"}));
    EXPECT_EQ(std::string(KrugDMessage), "Ошибка при вычислении координат центра круга");
}

// Records how much was drawn when a message came.
class TDrawnWhenAsked : public TScriptedUi {
public:
    explicit TDrawnWhenAsked(const TRecordingCanvas& canvas) : Canvas_(canvas) {}
    void ShowMessage(const std::string& text) override
    {
        // Counted before the base class handles the message, so the number is what was on the
        // canvas at that moment.
        CallsBefore.push_back(Canvas_.Calls.size());
        TScriptedUi::ShowMessage(text);
    }
    std::vector<size_t> CallsBefore;

private:
    // Only a reference is kept, so the canvas must outlive this object; the case below declares
    // the canvas first for that reason.
    const TRecordingCanvas& Canvas_;
};

TEST(KrugDWithMessage, DrawsFirstThenShowsTheMessage)
{
    TRecordingCanvas c;
    TDrawnWhenAsked ui(c);
    ui.ExpectMessage("Ошибка при вычислении координат центра круга");
    EXPECT_FALSE(KrugDWithMessage(c, kMapCircleScreen, 3, 3, TDn{{95, 10}, {95, 10}, {85, 10}}, 2,
                                  100, 0, 3));
    ui.Verify();
    // One call, the red mark, was already recorded when the message came.
    EXPECT_EQ(ui.CallsBefore, (std::vector<size_t>{1}));
    // A good circle shows nothing.
    EXPECT_TRUE(KrugDWithMessage(c, kMapCircleScreen, 3, 3, kMapCircle, 2, 100, 0, 3));
    EXPECT_EQ(ui.Prompts.size(), 1u);
}

TEST(DugaD, ArcFromSeg2ToSeg0AndNothingWithoutACentre)
{
    TRecordingCanvas c;
    // The box comes from the centre and radius, while the ends are taken from the screen points:
    // start (23, 30) is point 2 and end (23, 10) is point 0.
    EXPECT_TRUE(DugaD(c, kMapCircleScreen, 3, kMapCircle, 2, 100, 0, 3));
    EXPECT_EQ(c.Shorts(), (Strings{"Arc(13,10,33,30,23,30,23,10)"}));
    c.Clear();
    EXPECT_FALSE(DugaD(c, kMapCircleScreen, 3, TDn{{95, 10}, {95, 10}, {85, 10}}, 2, 100, 0, 3));
    // The map points are complete here, but the screen list has only two entries, so there is no
    // point 2 to start from.
    EXPECT_FALSE(DugaD(c, TNn{{23, 10}, {33, 20}}, 3, kMapCircle, 2, 100, 0, 3));
    EXPECT_TRUE(c.Calls.empty());
}

} // namespace
