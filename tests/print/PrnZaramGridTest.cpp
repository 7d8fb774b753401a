// The kilometre grid of the sheet frame: full lines across the sheet at
// 1:100 000, ticks outside the frame at smaller scales, every grid step, and
// the kilometre labels with their small leading digits.

#include "print/PrnZaramOformlUnit.h"

#include "PrnZaramTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace frametest;

namespace {

class PrnZaramGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        CoordKind = 2;
    }
    void TearDown() override { ResetDVarGlob(); }

    // The inner ring of a sheet in plane metres, as the frame builds it.
    static TDn Ring(const TDn& c)
    {
        TDn r;
        for (int i = 0; i < 4; ++i) {
            double x = 0, y = 0;
            Mblxy(c[i].X, c[i].Y, AxialMeridian, x, y);
            r.push_back(TXY{x, y + 500000});
        }
        r.push_back(r[0]);
        return r;
    }
    void Draw(const TDn& ring, double df, double scale, int step)
    {
        double maxX = ring[0].X, minX = ring[0].X, maxY = ring[0].Y, minY = ring[0].Y;
        for (int i = 1; i < 4; ++i) {
            maxX = std::max(maxX, ring[i].X);
            minX = std::min(minX, ring[i].X);
            maxY = std::max(maxY, ring[i].Y);
            minY = std::min(minY, ring[i].Y);
        }
        Canvas_.Font.Name = "T132";
        PrnKmGrid(Canvas_, TDn(4), ring, maxX, minX, maxY, minY, df, scale, step, 20, 1);
    }

    TRecordingCanvas Canvas_;
};

// The y of the straight side a-b at x.
double ChordY(const TPoint& a, const TPoint& b, int x)
{
    return a.y + static_cast<double>(x - a.x) * (b.y - a.y) / (b.x - a.x);
}
double ChordX(const TPoint& a, const TPoint& b, int y)
{
    return a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y);
}

TEST_F(PrnZaramGrid, At100000EveryLineCrossesTheSheetAndReachesBeyondTheFrame)
{
    const TDn c = SheetCorners(100000, "K-42-1");
    const TDn ring = Ring(c);
    Draw(ring, 0.1, 100000, 1000);
    const TRule rule(c, 0.1, 100000, 20);
    const TPoint NW = rule.Plane(ring[0].X, ring[0].Y), NE = rule.Plane(ring[1].X, ring[1].Y);
    const TPoint SE = rule.Plane(ring[2].X, ring[2].Y), SW = rule.Plane(ring[3].X, ring[3].Y);
    const auto segs = Segments(Canvas_);
    for (const TSeg& s : segs) EXPECT_EQ(s.Width, 1);

    int eastings = 0;
    for (double Y = std::ceil(std::min(ring[0].Y, ring[3].Y) / 1000) * 1000; Y < std::max(ring[1].Y, ring[2].Y);
         Y += 1000) {
        const int x = rule.Plane(0, Y).x;
        if (x - std::max(NW.x, SW.x) <= 60 || std::min(NE.x, SE.x) - x <= 60) continue;
        SCOPED_TRACE(Y);
        ++eastings;
        const TSeg* line = nullptr;
        for (const TSeg& s : segs)
            if (s.Vertical() && s.X1 == x && s.Length() > 3000) line = &s;
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->Y1, ChordY(NW, NE, x) - 76, 1);
        EXPECT_NEAR(line->Y2, ChordY(SW, SE, x) + 76, 1);
    }
    EXPECT_GE(eastings, 35);

    int northings = 0;
    for (double X = std::ceil(std::min(ring[2].X, ring[3].X) / 1000) * 1000; X < std::max(ring[0].X, ring[1].X);
         X += 1000) {
        const int y = rule.Plane(X, 0).y;
        if (y - std::max(NW.y, NE.y) <= 40 || std::min(SW.y, SE.y) - y <= 40) continue;
        SCOPED_TRACE(X);
        ++northings;
        const TSeg* line = nullptr;
        for (const TSeg& s : segs)
            if (s.Level() && s.Y1 == y && s.Length() > 3000) line = &s;
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->X1, ChordX(NW, SW, y) - 76, 1);
        EXPECT_NEAR(line->X2, ChordX(NE, SE, y) + 76, 1);
    }
    EXPECT_GE(northings, 30);
}

// The distance (device units) of a point from the quadrilateral a-b-c-d
// (clockwise on the page), 0 inside.
double OutsideBy(const TPoint (&q)[4], double x, double y)
{
    bool inside = true;
    double best = 1e300;
    for (int i = 0; i < 4; ++i) {
        const TPoint a = q[i], b = q[(i + 1) % 4];
        const double ex = b.x - a.x, ey = b.y - a.y, px = x - a.x, py = y - a.y;
        if (ex * py - ey * px < 0) inside = false;
        const double t = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        best = std::min(best, std::hypot(px - t * ex, py - t * ey));
    }
    return inside ? 0 : best;
}

// A sheet at its zone's edge (K-42-1 lies 3 degrees west of the axial
// meridian) at 1:100 000 with a 500 m step: its sides drift across the grid
// by more than twice the step. Every grid line that crosses the sheet is
// drawn, and none leaves the frame by more than its tick.
TEST_F(PrnZaramGrid, AtAZoneEdgeEveryLineCrossingTheSheetIsDrawnAndNoneLeavesTheFrame)
{
    const TDn c = SheetCorners(100000, "K-42-1");
    const TDn ring = Ring(c);
    ASSERT_GT(std::abs(ring[0].Y - ring[3].Y), 1000) << "the west side drifts more than twice the step";
    Draw(ring, 0.1, 100000, 500);
    const TRule rule(c, 0.1, 100000, 20);
    const TPoint q[4] = {rule.Plane(ring[0].X, ring[0].Y), rule.Plane(ring[1].X, ring[1].Y),
                         rule.Plane(ring[2].X, ring[2].Y), rule.Plane(ring[3].X, ring[3].Y)};
    const auto segs = Segments(Canvas_);
    ASSERT_FALSE(segs.empty());
    for (const TSeg& sg : segs) {
        EXPECT_LE(OutsideBy(q, sg.X1, sg.Y1), 76 + 1) << sg.X1 << "," << sg.Y1;
        EXPECT_LE(OutsideBy(q, sg.X2, sg.Y2), 76 + 1) << sg.X2 << "," << sg.Y2;
    }
    // every easting line that meets the sheet's inside has its segment
    const TPoint NW = q[0], NE = q[1], SE = q[2], SW = q[3];
    int eastings = 0;
    for (double Y = std::ceil(std::min(ring[0].Y, ring[3].Y) / 500) * 500; Y < std::max(ring[1].Y, ring[2].Y); Y += 500) {
        const int x = rule.Plane(0, Y).x;
        if (x <= std::min(NW.x, SW.x) + 2 || x >= std::max(NE.x, SE.x) - 2) continue;
        ++eastings;
        bool drawn = false;
        for (const TSeg& sg : segs) drawn = drawn || (sg.Vertical() && sg.X1 == x && sg.Length() > 76);
        EXPECT_TRUE(drawn) << "easting " << Y;
    }
    EXPECT_GE(eastings, 75);
    int northings = 0;
    for (double X = std::ceil(std::min(ring[2].X, ring[3].X) / 500) * 500; X < std::max(ring[0].X, ring[1].X); X += 500) {
        const int y = rule.Plane(X, 0).y;
        if (y <= std::min(NW.y, NE.y) + 2 || y >= std::max(SW.y, SE.y) - 2) continue;
        ++northings;
        bool drawn = false;
        for (const TSeg& sg : segs) drawn = drawn || (sg.Level() && sg.Y1 == y && sg.Length() > 76);
        EXPECT_TRUE(drawn) << "northing " << X;
    }
    EXPECT_GE(northings, 70);
}

TEST_F(PrnZaramGrid, At200000OnlyTicksOutsideTheFrameEveryGridStep)
{
    const TDn c = SheetCorners(100000, "K-42-1");
    const TDn ring = Ring(c);
    Draw(ring, 0.05, 200000, 2000);
    const TRule rule(c, 0.05, 200000, 20);
    const TPoint NW = rule.Plane(ring[0].X, ring[0].Y), NE = rule.Plane(ring[1].X, ring[1].Y);
    const auto segs = Segments(Canvas_);
    std::vector<int> top;
    for (const TSeg& s : segs) {
        EXPECT_LE(s.Length(), 76);
        // a tick whose lower end lies on the north side
        if (s.Vertical() && s.Length() == 76 && std::abs(s.Y2 - ChordY(NW, NE, s.X2)) <= 1) top.push_back(s.X1);
    }
    ASSERT_GE(top.size(), 18u);
    for (size_t i = 1; i < top.size(); ++i) EXPECT_EQ(top[i] - top[i - 1], 100) << i;
    // each at an easting of whole grid steps
    for (int x : top) {
        const double Y = std::round((rule.MinY + (x - rule.MarginPx) / 0.05) / 2000) * 2000;
        EXPECT_EQ(rule.Plane(0, Y).x, x);
    }
}

struct TLabelAt {
    const char* Text;
    int X, Y, Size;
};

void ExpectLabels(const TRecordingCanvas& c, const std::vector<TLabelAt>& want)
{
    for (const auto& w : want) {
        SCOPED_TRACE(w.Text);
        bool found = false;
        for (const auto* t : Texts(c, w.Text))
            if (t->Args == std::vector<int>{w.X, w.Y}) {
                found = true;
                EXPECT_EQ(t->Font.Size, w.Size);
                EXPECT_EQ(t->Font.Escapement, 0);
                EXPECT_EQ(t->Font.Name, "T132");
            }
        EXPECT_TRUE(found) << w.X << "," << w.Y;
    }
}

TEST_F(PrnZaramGrid, KilometreLabelsWithTheZoneInFront)
{
    // zone 13: a plane sheet from 510.5 to 520 km east, 4470 to 4480 km north;
    // the device frame is (200, 200)-(1150, 1200)
    AxialMeridian = Deg(75);
    const TDn ring{{4480000, 510500}, {4480000, 520000}, {4470000, 520000}, {4470000, 510500}, {4480000, 510500}};
    Draw(ring, 0.1, 100000, 1000);
    ExpectLabels(Canvas_, {
                              // easting 512 km: 135 small, 12 large, above and below
                              {"135", 350 - 35, 124 + 9, 10},
                              {"12", 350 + 7, 124 + 9, 18},
                              {"135", 350 - 35, 1276 - 35, 10},
                              {"12", 350 + 7, 1276 - 35, 18},
                              // northing 4471 km: 44 small, 71 large, left and right
                              {"44", 124 + 7, 1100 - 35, 10},
                              {"71", 124 + 32, 1100 - 35, 18},
                              {"44", 1226 - 60, 1100 - 35, 10},
                              {"71", 1226 - 40, 1100 - 35, 18},
                              // further lines carry their last two digits only
                              {"74", 124 + 7, 800 - 35, 18},
                              {"17", 850 + 7, 124 + 9, 18},
                          });
    // the line of 511 km is too near the corner for a label
    EXPECT_TRUE(Texts(Canvas_, "11").empty());
    // the last lines stand too near the north-east corner for their leading
    // digits, which go to the line before: 135 and 44 four times each
    EXPECT_EQ(Texts(Canvas_, "135").size(), 4u);
    EXPECT_EQ(Texts(Canvas_, "44").size(), 4u);
}

TEST_F(PrnZaramGrid, LinesOfWholeHundredsOfKilometresGetTheFullLabel)
{
    AxialMeridian = Deg(75);
    const TDn ring{{4505000, 595500}, {4505000, 605000}, {4495000, 605000}, {4495000, 595500}, {4505000, 595500}};
    Draw(ring, 0.1, 100000, 1000);
    ExpectLabels(Canvas_, {
                              {"45", 124 + 7, 700 - 35, 10},
                              {"00", 124 + 32, 700 - 35, 18},
                              {"136", 650 - 35, 124 + 9, 10},
                              {"00", 650 + 7, 124 + 9, 18},
                          });
}

TEST_F(PrnZaramGrid, TooManyLinesAreNoGrid)
{
    // a step of one metre over a 1:1 000 000 sheet
    const TDn c = SheetCorners(1000000, "K-42");
    Draw(Ring(c), 0.01, 1000000, 1);
    EXPECT_TRUE(Canvas_.Calls.empty());
    EXPECT_EQ(Canvas_.Pen.Width, 1);
}

} // namespace
