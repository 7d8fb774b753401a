// Plane geometry of geocalc: directions, areas, point in polygon, segments
// near points, crossings, corner ordering and the small linear solver.

#include "geocalc/GeoCalcCpp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------- Dirug

struct DirCase {
    double X1, Y1, X2, Y2;
    double Dist, Angle;
};

class DirugTable : public ::testing::TestWithParam<DirCase> {};

TEST_P(DirugTable, LengthAndAngleLeadToTheSecondPoint)
{
    const DirCase c = GetParam();
    double d = -1, a = -1;
    Dirug(c.X1, c.X2, c.Y1, c.Y2, d, a);  // X1, X2, Y1, Y2
    EXPECT_NEAR(d, c.Dist, 1e-12);
    EXPECT_NEAR(a, c.Angle, 1e-15);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 2 * kPi);
    EXPECT_NEAR(c.X1 + d * std::cos(a), c.X2, 1e-12 * std::max(1.0, std::fabs(c.X2)));
    EXPECT_NEAR(c.Y1 + d * std::sin(a), c.Y2, 1e-12 * std::max(1.0, std::fabs(c.Y2)));
}

INSTANTIATE_TEST_SUITE_P(
    Quadrants, DirugTable,
    ::testing::Values(DirCase{0, 0, 1, 0, 1, 0},               // along X
                      DirCase{0, 0, 0, 1, 1, kPi / 2},         // along Y
                      DirCase{0, 0, -1, 0, 1, kPi},            //
                      DirCase{0, 0, 0, -1, 1, 3 * kPi / 2},    //
                      DirCase{1, 2, 4, 6, 5, std::atan2(4.0, 3.0)},
                      DirCase{1, 2, -2, 6, 5, kPi - std::atan2(4.0, 3.0)},
                      DirCase{1, 2, -2, -2, 5, kPi + std::atan2(4.0, 3.0)},
                      DirCase{1, 2, 4, -2, 5, 2 * kPi - std::atan2(4.0, 3.0)},
                      DirCase{4.5e6, 5.1e5, 4.5e6 + 100, 5.1e5 + 100, 100 * std::numbers::sqrt2,
                              kPi / 4}));

TEST(Dirug, ArgumentOrderIsX1X2Y1Y2)
{
    double d, a;
    Dirug(10, 10, 0, 5, d, a);  // from (10, 0) to (10, 5): along Y
    EXPECT_DOUBLE_EQ(d, 5);
    EXPECT_DOUBLE_EQ(a, kPi / 2);
}

TEST(Dirug, EqualPointsGive9999)
{
    double d = -1, a = 0;
    Dirug(3.5, 3.5, -7, -7, d, a);
    EXPECT_EQ(a, 9999.0);
    EXPECT_EQ(d, 0.0);
    Dirug(0.0, -0.0, -0.0, 0.0, d, a);
    EXPECT_EQ(a, 9999.0);
    // Points a hair apart have a direction.
    Dirug(1.0, std::nextafter(1.0, 2.0), 0, 0, d, a);
    EXPECT_EQ(a, 0.0);
    EXPECT_GT(d, 0);
}

TEST(Dirug, NonFiniteCoordinatesGiveNoDirection)
{
    double d, a;
    Dirug(0, NAN, 0, 1, d, a);
    EXPECT_EQ(a, 9999.0);
    Dirug(0, 1, 0, INFINITY, d, a);
    EXPECT_EQ(a, 9999.0);
}

TEST(Dirug, JustBelowTheXAxisWrapsToZeroNotTwoPi)
{
    double d, a;
    for (double dy : {-1e-17, -1e-300, -0.0}) {
        Dirug(0, 1, 0, dy, d, a);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 2 * kPi);
        EXPECT_FALSE(std::signbit(a));
    }
    Dirug(0, 1, 0, -1e-10, d, a);
    EXPECT_NEAR(a, 2 * kPi - 1e-10, 1e-15);
    EXPECT_LT(a, 2 * kPi);
}

// ---------------------------------------------------------------- Area

TEST(Area, SquareInElementsOneToN)
{
    // Element 0 is not part of the polygon.
    const std::vector<GcPointD> pts = {
        {9e9, -9e9}, {0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
    EXPECT_DOUBLE_EQ(Area(pts, 5), 10000);
}

TEST(Area, OrientationDoesNotChangeTheSign)
{
    const std::vector<GcPointD> cw = {{0, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
    const std::vector<GcPointD> ccw = {{0, 0}, {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    EXPECT_DOUBLE_EQ(Area(cw, 5), 10000);
    EXPECT_DOUBLE_EQ(Area(ccw, 5), 10000);
}

TEST(Area, RingNotRepeatingItsFirstPointIsClosed)
{
    const std::vector<GcPointD> pts = {{0, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 0}};
    EXPECT_DOUBLE_EQ(Area(pts, 4), 10000);
}

TEST(Area, ConcaveRing)
{
    // An L of three 10 x 10 squares.
    const std::vector<GcPointD> pts = {{0, 0},   {0, 0},   {0, 20}, {10, 20}, {10, 10},
                                       {20, 10}, {20, 0},  {0, 0}};
    EXPECT_DOUBLE_EQ(Area(pts, 7), 300);
}

TEST(Area, LargePlaneCoordinatesKeepTheirPrecision)
{
    // A 1.5 m by 2 m rectangle at plane coordinates of zone 12.
    const double x = 4576123.25, y = 12521345.5;
    const std::vector<GcPointD> pts = {
        {0, 0}, {x, y}, {x, y + 2}, {x + 1.5, y + 2}, {x + 1.5, y}, {x, y}};
    EXPECT_DOUBLE_EQ(Area(pts, 5), 3);
}

TEST(Area, FewPointsOrACountBeyondTheArray)
{
    const std::vector<GcPointD> pts = {{0, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
    EXPECT_EQ(Area(pts, 2), 0);
    EXPECT_EQ(Area(pts, 0), 0);
    EXPECT_EQ(Area(pts, -5), 0);
    EXPECT_EQ(Area(std::vector<GcPointD>{}, 3), 0);
    // The C++ form never reads beyond the vector: N is cut to its last element.
    EXPECT_DOUBLE_EQ(Area(pts, 1000), 10000);
}

// ---------------------------------------------------------------- Bounded

struct InCase {
    int32_t X, Y;
    bool Inside;
};

// A square 0..10 and a U open to the top (notch 4..6 from y 4 up).
const std::vector<GcPointI> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<GcPointI> kU = {{0, 0}, {10, 0}, {10, 10}, {6, 10},
                                  {6, 4}, {4, 4},  {4, 10},  {0, 10}};
const std::vector<GcPointI> kDiamond = {{10, 5}, {5, 10}, {0, 5}, {5, 0}};

class BoundedSquare : public ::testing::TestWithParam<InCase> {};
TEST_P(BoundedSquare, Point)
{
    const InCase c = GetParam();
    EXPECT_EQ(Bounded(c.X, c.Y, kSquare), c.Inside) << c.X << "," << c.Y;
    // The same ring closed explicitly.
    std::vector<GcPointI> closed = kSquare;
    closed.push_back(closed.front());
    EXPECT_EQ(Bounded(c.X, c.Y, closed), c.Inside) << c.X << "," << c.Y;
}
INSTANTIATE_TEST_SUITE_P(
    Table, BoundedSquare,
    ::testing::Values(InCase{5, 5, true}, InCase{1, 9, true}, InCase{15, 5, false},
                      InCase{-1, 5, false}, InCase{5, 11, false}, InCase{11, 11, false},
                      // The boundary counts as inside: edges and corners.
                      InCase{0, 5, true}, InCase{5, 0, true}, InCase{10, 7, true},
                      InCase{5, 10, true}, InCase{10, 10, true}, InCase{0, 0, true},
                      // On an edge's line but beyond it.
                      InCase{0, 12, false}, InCase{12, 0, false}));

class BoundedU : public ::testing::TestWithParam<InCase> {};
TEST_P(BoundedU, Point)
{
    const InCase c = GetParam();
    EXPECT_EQ(Bounded(c.X, c.Y, kU), c.Inside) << c.X << "," << c.Y;
}
INSTANTIATE_TEST_SUITE_P(Table, BoundedU,
                         ::testing::Values(InCase{5, 8, false}, InCase{5, 2, true},
                                           InCase{2, 8, true}, InCase{8, 8, true},
                                           InCase{5, 4, true}, InCase{6, 7, true},
                                           // A ray along the notch's bottom edge.
                                           InCase{2, 4, true}, InCase{-1, 4, false}));

TEST(Bounded, RayThroughAVertex)
{
    EXPECT_TRUE(Bounded(2, 5, kDiamond));
    EXPECT_TRUE(Bounded(5, 5, kDiamond));
    EXPECT_FALSE(Bounded(-2, 5, kDiamond));
    EXPECT_FALSE(Bounded(12, 5, kDiamond));
    EXPECT_FALSE(Bounded(1, 1, kDiamond));
    EXPECT_TRUE(Bounded(2, 7, kDiamond));  // on the edge (5,10)-(0,5)
}

TEST(Bounded, ExtremeCoordinatesDoNotOverflow)
{
    const std::vector<GcPointI> big = {
        {-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000},
        {-2000000000, 2000000000}};
    EXPECT_TRUE(Bounded(0, 0, big));
    EXPECT_TRUE(Bounded(-2000000000, 1999999999, big));
    EXPECT_FALSE(Bounded(2147483647, 0, big));
    EXPECT_FALSE(Bounded(-2147483647 - 1, -2147483647 - 1, big));
}

TEST(Bounded, TooFewPoints)
{
    EXPECT_FALSE(Bounded(0, 0, std::vector<GcPointI>{}));
    EXPECT_FALSE(Bounded(0, 0, std::vector<GcPointI>{{0, 0}, {10, 0}}));
    EXPECT_EQ(Bounded(0, 0, nullptr, 5), 0);
}

// ---------------------------------------------------------------- BoundedD

TEST(BoundedD, SameRulesAsBounded)
{
    for (const auto* poly : {&kSquare, &kU, &kDiamond}) {
        std::vector<GcPointD> d;
        for (const GcPointI& p : *poly)
            d.push_back({double(p.x), double(p.y)});
        for (int x = -2; x <= 12; ++x)
            for (int y = -2; y <= 12; ++y)
                EXPECT_EQ(BoundedD(x, y, d), Bounded(x, y, *poly)) << x << "," << y;
    }
}

TEST(BoundedD, BetweenGridPoints)
{
    const std::vector<GcPointD> tri = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_TRUE(BoundedD(4.9, 5.0, tri));
    EXPECT_FALSE(BoundedD(5.1, 5.0, tri));
    EXPECT_TRUE(BoundedD(5.0, 5.0, tri));  // on the slanted edge
}

TEST(BoundedD, CrossingOnAnEdgeOfASheetCountsAsInside)
{
    // A slanted sheet edge in zone 12 plane coordinates and the point where a
    // line crosses it: the crossing lies on the edge and so inside.
    const std::vector<GcPointD> sheet = {{4576000.1, 12500000.3},
                                         {4576000.7, 12507777.9},
                                         {4568888.2, 12507779.1},
                                         {4568887.3, 12500001.7}};
    double x, y;
    int32_t flag;
    DoisLine(4570000.0, 12499000.0, 4574000.0, 12501000.0, sheet[3].X, sheet[3].Y, sheet[0].X,
             sheet[0].Y, x, y, flag);
    ASSERT_EQ(flag, 1);
    EXPECT_TRUE(BoundedD(x, y, sheet));
    // A millimetre outside the west edge is outside.
    EXPECT_FALSE(BoundedD(x, y - 0.001, sheet));
    EXPECT_TRUE(BoundedD(x, y + 0.001, sheet));
}

// ---------------------------------------------------------------- Croiser

struct NearCase {
    int32_t X1, Y1, X2, Y2, PX, PY;
    double R;
    int32_t Flag;
};
class CroiserTable : public ::testing::TestWithParam<NearCase> {};
TEST_P(CroiserTable, Flag)
{
    const NearCase c = GetParam();
    int32_t flag = -7;
    Croiser(c.X1, c.Y1, c.X2, c.Y2, c.PX, c.PY, c.R, flag);
    EXPECT_EQ(flag, c.Flag);
}
INSTANTIATE_TEST_SUITE_P(
    Table, CroiserTable,
    ::testing::Values(NearCase{0, 0, 10, 0, 5, 3, 3.0, 1},     // exactly R across
                      NearCase{0, 0, 10, 0, 5, -4, 3.0, 0},    //
                      NearCase{0, 0, 10, 0, 13, 0, 3.0, 1},    // beyond the end, R along
                      NearCase{0, 0, 10, 0, 13, 1, 3.0, 0},    // sqrt 10 from the end
                      NearCase{10, 0, 0, 0, -2, 2, 3.0, 1},    // sqrt 8 from the start
                      NearCase{0, 0, 10, 10, 0, 4, 3.0, 1},    // 2.83 from the diagonal
                      NearCase{0, 0, 10, 10, 0, 5, 3.0, 0},    // 3.54
                      NearCase{4, 4, 4, 4, 6, 6, 3.0, 1},      // a segment of one point
                      NearCase{4, 4, 4, 4, 7, 7, 3.0, 0},      //
                      NearCase{0, 0, 10, 0, 5, 0, 0.0, 1},     // on it, radius 0
                      NearCase{0, 0, 10, 0, 5, 0, -1.0, 0}));  // negative radius

// ---------------------------------------------------------------- crossings

struct CrossCase {
    double X1, Y1, X2, Y2, X3, Y3, X4, Y4;
    int32_t Flag;
    double X, Y;  // the point when Flag is 1
};

const CrossCase kCrossings[] = {
    {0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},      // an X
    {0, 0, 10, 0, 5, 0, 5, 5, 1, 5, 0},         // one ends on the other
    {0, 0, 10, 0, 10, 0, 10, 7, 1, 10, 0},      // end on end
    {0, 0, 4, 0, 5, -1, 5, 1, 0, 0, 0},         // the lines cross beyond an end
    {0, 0, 10, 0, 0, 1, 10, 1, 0, 0, 0},        // parallel
    {0, 0, 10, 0, 5, 0, 15, 0, 2, 0, 0},        // on one line, overlapping
    {0, 0, 10, 0, 10, 0, 20, 0, 1, 10, 0},      // on one line, end to end
    {0, 0, 10, 0, 20, 0, 10, 0, 1, 10, 0},      // the same, second one reversed
    {0, 0, 10, 0, 12, 0, 20, 0, 0, 0, 0},       // on one line, apart
    {3, 3, 3, 3, 0, 0, 6, 6, 1, 3, 3},          // a point on the other
    {3, 4, 3, 4, 0, 0, 6, 6, 0, 0, 0},          // a point off it
    {0, 0, 0, 10, 2, 0, 2, 10, 0, 0, 0},        // parallel along X
    {0, 0, 10, 0, 3, -5, 7, 5, 1, 5, 0},        //
};

TEST(Line2Croiser, Table)
{
    for (const CrossCase& c : kCrossings) {
        int32_t x = -77, y = -77, flag = -1;
        Line2Croiser(int32_t(c.X1), int32_t(c.Y1), int32_t(c.X2), int32_t(c.Y2), int32_t(c.X3),
                     int32_t(c.Y3), int32_t(c.X4), int32_t(c.Y4), x, y, flag);
        SCOPED_TRACE(testing::Message() << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2
                                        << " x " << c.X3 << "," << c.Y3 << " " << c.X4 << ","
                                        << c.Y4);
        EXPECT_EQ(flag, c.Flag);
        if (c.Flag == 1) {
            EXPECT_EQ(x, c.X);
            EXPECT_EQ(y, c.Y);
        } else {  // the point is left alone
            EXPECT_EQ(x, -77);
            EXPECT_EQ(y, -77);
        }
        // The order of the two segments does not matter.
        int32_t x2 = -77, y2 = -77, flag2 = -1;
        Line2Croiser(int32_t(c.X3), int32_t(c.Y3), int32_t(c.X4), int32_t(c.Y4), int32_t(c.X1),
                     int32_t(c.Y1), int32_t(c.X2), int32_t(c.Y2), x2, y2, flag2);
        EXPECT_EQ(flag2, c.Flag);
        EXPECT_EQ(x2, x);
        EXPECT_EQ(y2, y);
    }
}

TEST(DoisLine, Table)
{
    for (const CrossCase& c : kCrossings) {
        double x = -77, y = -77;
        int32_t flag = -1;
        DoisLine(c.X1, c.Y1, c.X2, c.Y2, c.X3, c.Y3, c.X4, c.Y4, x, y, flag);
        SCOPED_TRACE(testing::Message() << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2
                                        << " x " << c.X3 << "," << c.Y3 << " " << c.X4 << ","
                                        << c.Y4);
        EXPECT_EQ(flag, c.Flag);
        if (c.Flag == 1) {
            EXPECT_NEAR(x, c.X, 1e-12);
            EXPECT_NEAR(y, c.Y, 1e-12);
        } else {
            EXPECT_EQ(x, -77);
            EXPECT_EQ(y, -77);
        }
    }
}

TEST(Line2Croiser, CrossingIsRoundedHalfToEven)
{
    int32_t x, y, flag;
    // Crossing at (1.5, 0.5): 2 and 0.
    Line2Croiser(0, 0, 3, 1, 0, 1, 3, 0, x, y, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 0);
    // Crossing at (2.5, 1.5): 2 and 2.
    Line2Croiser(0, 0, 5, 3, 0, 3, 5, 0, x, y, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
    // Crossing at (10/3, 10/3): 3 and 3.
    Line2Croiser(0, 0, 10, 10, 0, 5, 10, 0, x, y, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
}

TEST(Line2Croiser, ExtremeCoordinatesAreExact)
{
    int32_t x, y, flag;
    Line2Croiser(-2000000000, -2000000000, 2000000000, 2000000000, -2000000000, 2000000000,
                 2000000000, -2000000000, x, y, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Nearly parallel long segments that just miss at the end.
    Line2Croiser(-2147483647 - 1, 0, 2147483647, 1, 2147483647, 2, 2147483646, 2, x, y, flag);
    EXPECT_EQ(flag, 0);
}

TEST(DoisLine, CrossingOfPlaneSheetLines)
{
    // A kilometre line of a zone 12 sheet against a slanted sheet edge.
    double x, y;
    int32_t flag;
    DoisLine(4570000, 12499000, 4570000, 12509000, 4568887.3, 12500001.7, 4576000.1, 12500000.3,
             x, y, flag);
    ASSERT_EQ(flag, 1);
    EXPECT_DOUBLE_EQ(x, 4570000);
    // On the edge: Y follows it linearly in X.
    const double t = (4570000 - 4568887.3) / (4576000.1 - 4568887.3);
    EXPECT_NEAR(y, 12500001.7 + t * (12500000.3 - 12500001.7), 1e-8);
}

TEST(DoisLine, SegmentEndingAMicrometreShortOfTheOtherTouchesIt)
{
    double x, y;
    int32_t flag;
    // Ends 1e-7 m before the edge at X = 4570000: counts as touching.
    DoisLine(4569000, 500000, 4570000 - 1e-7, 500000, 4570000, 499000, 4570000, 501000, x, y,
             flag);
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(x, 4570000, 1e-6);
    // A millimetre short does not.
    DoisLine(4569000, 500000, 4570000 - 1e-3, 500000, 4570000, 499000, 4570000, 501000, x, y,
             flag);
    EXPECT_EQ(flag, 0);
}

TEST(DoisLine, NotANumberCrossesNothing)
{
    double x = 1, y = 2;
    int32_t flag = -1;
    DoisLine(0, 0, NAN, 10, 0, 10, 10, 0, x, y, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
}

// ---------------------------------------------------------------- GeoDistanse, Cnv

TEST(GeoDistanse, PlaneDistance)
{
    EXPECT_DOUBLE_EQ(GeoDistanse(1, 2, 4, 6), 5);
    EXPECT_DOUBLE_EQ(GeoDistanse(4, 6, 1, 2), 5);
    EXPECT_EQ(GeoDistanse(3, 3, 3, 3), 0);
    EXPECT_DOUBLE_EQ(GeoDistanse(4576000, 12500000, 4576003, 12500004), 5);
}

TEST(Cnv, OrdersTheCorners)
{
    struct Case {
        int32_t x1, y1, x2, y2;
    };
    for (Case c : {Case{1, 2, 8, 9}, Case{8, 2, 1, 9}, Case{1, 9, 8, 2}, Case{8, 9, 1, 2},
                   Case{5, 5, 5, 5}}) {
        Cnv(c.x1, c.y1, c.x2, c.y2);
        if (c.x1 == 5) {
            EXPECT_EQ(c.x2, 5);
            continue;
        }
        EXPECT_EQ(c.x1, 1);
        EXPECT_EQ(c.y1, 2);
        EXPECT_EQ(c.x2, 8);
        EXPECT_EQ(c.y2, 9);
    }
}

// ---------------------------------------------------------------- MGAUSS

TEST(MGAUSS, ThreeEquations)
{
    const double a[5][5] = {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};
    const double b[5] = {8, -11, -3};
    double x[5] = {0, 0, 0, 111, 222};
    ASSERT_TRUE(MGAUSS(3, a, b, x));
    EXPECT_NEAR(x[0], 2, 1e-14);
    EXPECT_NEAR(x[1], 3, 1e-14);
    EXPECT_NEAR(x[2], -1, 1e-14);
    EXPECT_EQ(x[3], 111);  // beyond N: untouched
    EXPECT_EQ(x[4], 222);
}

TEST(MGAUSS, ZeroOnTheDiagonalNeedsAPivot)
{
    const double a[5][5] = {{0, 1}, {1, 0}};
    const double b[5] = {2, 3};
    double x[5] = {};
    ASSERT_TRUE(MGAUSS(2, a, b, x));
    EXPECT_DOUBLE_EQ(x[0], 3);
    EXPECT_DOUBLE_EQ(x[1], 2);
}

TEST(MGAUSS, RowsOfVeryDifferentSize)
{
    // A tiny first coefficient: without row pivoting the answer is lost.
    const double a[5][5] = {{1e-20, 1}, {1, 1}};
    const double b[5] = {1, 2};
    double x[5] = {};
    ASSERT_TRUE(MGAUSS(2, a, b, x));
    EXPECT_NEAR(x[0], 1, 1e-15);
    EXPECT_NEAR(x[1], 1, 1e-15);
}

TEST(MGAUSS, FiveEquations)
{
    const double a[5][5] = {{4, -1, 0, 2, 1},
                            {-1, 5, 1, 0, -2},
                            {0, 1, 6, -1, 3},
                            {2, 0, -1, 7, 1},
                            {1, -2, 3, 1, 8}};
    const double want[5] = {1.5, -2, 0.25, 3, -1};
    double b[5] = {};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            b[i] += a[i][j] * want[j];
    double x[5] = {};
    ASSERT_TRUE(MGAUSS(5, a, b, x));
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(x[i], want[i], 1e-13) << i;
}

TEST(MGAUSS, OnlyTheFirstNRowsAndColumnsAreRead)
{
    // The rest of the matrix holds what a bigger system left there.
    const double a[5][5] = {{3, 0, 99, 99, 99}, {0, 2, 99, 99, 99}, {99, 99, 99, 99, 99}};
    const double b[5] = {6, 8, 99, 99, 99};
    double x[5] = {};
    ASSERT_TRUE(MGAUSS(2, a, b, x));
    EXPECT_DOUBLE_EQ(x[0], 2);
    EXPECT_DOUBLE_EQ(x[1], 4);
    EXPECT_EQ(x[2], 0);
}

TEST(MGAUSS, SingularSystemIsReported)
{
    struct Case {
        int32_t n;
        double a[5][5];
    };
    const Case cases[] = {
        {2, {{1, 2}, {2, 4}}},
        {3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {2, {{0.1, 0.2}, {0.3, 0.6}}},        // dependent once rounded to doubles
        {2, {{0, 0}, {1, 1}}},                 // a row of zeros
        {1, {{0}}},
        {2, {{1, NAN}, {1, 1}}},               // not a number
    };
    for (const Case& c : cases) {
        const double b[5] = {1, 2, 3, 4, 5};
        double x[5] = {7, 7, 7, 7, 7};
        EXPECT_FALSE(MGAUSS(c.n, c.a, b, x)) << c.n << " " << c.a[0][0];
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(x[i], 0) << i;  // no leftovers of the elimination
        for (int i = c.n; i < 5; ++i)
            EXPECT_EQ(x[i], 7);
    }
}

TEST(MGAUSS, CountOutsideOneToFive)
{
    const double a[5][5] = {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0},
                            {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
    const double b[5] = {1, 2, 3, 4, 5};
    for (int32_t n : {0, -1, 6, 100}) {
        double x[5] = {7, 7, 7, 7, 7};
        EXPECT_FALSE(MGAUSS(n, a, b, x)) << n;
        for (double v : x)
            EXPECT_EQ(v, 7);
    }
}

TEST(MGAUSS, LeavesItsInputsAlone)
{
    std::array<std::array<double, 5>, 5> a{};
    a[0] = {2, 1};
    a[1] = {1, 3};
    std::array<double, 5> b = {3, 5};
    const auto a0 = a;
    const auto b0 = b;
    std::array<double, 5> x{};
    ASSERT_TRUE(MGAUSS(2, a, b, x));
    EXPECT_NEAR(x[0], 0.8, 1e-15);
    EXPECT_NEAR(x[1], 1.4, 1e-15);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
}

} // namespace
