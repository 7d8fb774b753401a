// The printed sheet frame on the recording canvas: the inner and outer frame
// along the sheet's parallels and meridians, the corner labels, the minute
// band, the ten-second scale, the centre cross and what the scale switches,
// and inputs the frame cannot be built on.

#include "print/PrnZaramOformlUnit.h"

#include "PrnZaramTestKit.h"
#include "model/NazDraw.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace frametest;

namespace {

constexpr double kScale = 100000;
constexpr double kDF = 0.1; // 10 device units a millimetre at 1:100 000
constexpr int kMargin = 20;

class PrnZaramFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        CoordKind = 2;
        CoordUnits = 1;
    }
    void TearDown() override { ResetDVarGlob(); }

    TScriptedUi Ui_;
    TRecordingCanvas Canvas_{4000, 4000};
};

// The y of a polyline running east at x, and the x of one running north at y.
double YAt(const std::vector<TPoint>& pts, int x)
{
    for (size_t i = 1; i < pts.size(); ++i)
        if ((pts[i - 1].x <= x && x <= pts[i].x) && pts[i].x != pts[i - 1].x)
            return pts[i - 1].y + static_cast<double>(x - pts[i - 1].x) * (pts[i].y - pts[i - 1].y) / (pts[i].x - pts[i - 1].x);
    ADD_FAILURE() << "no segment over " << x;
    return 0;
}
double XAt(const std::vector<TPoint>& pts, int y)
{
    for (size_t i = 1; i < pts.size(); ++i)
        if (std::min(pts[i - 1].y, pts[i].y) <= y && y <= std::max(pts[i - 1].y, pts[i].y) && pts[i].y != pts[i - 1].y)
            return pts[i - 1].x + static_cast<double>(y - pts[i - 1].y) * (pts[i].x - pts[i - 1].x) / (pts[i].y - pts[i - 1].y);
    ADD_FAILURE() << "no segment over " << y;
    return 0;
}

// The inner ring's device points, north-west first.
std::vector<TPoint> InnerRing(const TRule& r, const TDn& c)
{
    return {r.Geo(c[0].X, c[0].Y), r.Geo(c[1].X, c[1].Y), r.Geo(c[2].X, c[2].Y), r.Geo(c[3].X, c[3].Y)};
}

TEST_F(PrnZaramFrame, InnerFrameRunsAlongParallelsAndMeridiansWithAVertexEveryMinute)
{
    const TDn c = SheetCorners(100000, "K-42-1");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_NEAR(c[0].X, Deg(44), 1e-12);
    EXPECT_NEAR(c[1].Y, Deg(66, 30), 1e-12);
    EXPECT_NEAR(c[3].X, Deg(43, 40), 1e-12);
    PrnSheetFrame(Canvas_, 1000, c, kDF, kScale, kMargin, 1);

    const TRule rule(c, kDF, kScale, kMargin);
    const auto D = InnerRing(rule, c);
    const auto lines = Calls(Canvas_, "Polyline");
    ASSERT_EQ(lines.size(), 8u); // inner and outer frame, four sides each
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i]->Pen.Width, 1) << i;
    for (int i = 4; i < 8; ++i) EXPECT_EQ(lines[i]->Pen.Width, 7) << i;

    // North: 66°00' to 66°30', 10 mm beyond each corner.
    const auto north = PolylinePoints(*lines[0]);
    ASSERT_EQ(north.size(), 33u);
    for (int m = 0; m <= 30; ++m) EXPECT_EQ(north[m + 1], rule.Geo(c[0].X, Deg(66, m))) << m;
    EXPECT_NEAR(D[0].x - north.front().x, 100, 2);
    EXPECT_NEAR(north.back().x - D[1].x, 100, 2);

    // West: 43°40' to 44°00', 10 mm beyond each corner.
    const auto west = PolylinePoints(*lines[3]);
    ASSERT_EQ(west.size(), 23u);
    for (int m = 40; m <= 60; ++m) EXPECT_EQ(west[m - 39], rule.Geo(Deg(43, m), c[3].Y)) << m;
    EXPECT_NEAR(west.front().y - D[3].y, 100, 2);
    EXPECT_NEAR(D[0].y - west.back().y, 100, 2);

    // The outer frame 9.65 mm outside the inner one, measured across the
    // sides in the middle of the sheet.
    const auto outerNorth = PolylinePoints(*lines[4]);
    const int midX = (D[0].x + D[1].x) / 2, midY = (D[0].y + D[3].y) / 2;
    EXPECT_NEAR(YAt(north, midX) - YAt(outerNorth, midX), 96.5, 1.5);
    EXPECT_NEAR(YAt(PolylinePoints(*lines[6]), midX) - YAt(PolylinePoints(*lines[2]), midX), 96.5, 1.5);
    EXPECT_NEAR(XAt(PolylinePoints(*lines[5]), midY) - XAt(PolylinePoints(*lines[1]), midY), 96.5, 1.5);
    EXPECT_NEAR(XAt(west, midY) - XAt(PolylinePoints(*lines[7]), midY), 96.5, 1.5);
    // its sides run from corner to corner, its north-west corner up and left
    EXPECT_LT(outerNorth.front().x, D[0].x - 90);
    EXPECT_LT(outerNorth.front().y, D[0].y - 90);

    // WorkPoints keeps the outer ring, ScreenPoints is empty.
    ASSERT_EQ(WorkPoints.size(), 5u);
    EXPECT_EQ(rule.Plane(WorkPoints[0].X, WorkPoints[0].Y), outerNorth.front());
    EXPECT_EQ(WorkPoints[4], WorkPoints[0]);
    EXPECT_TRUE(ScreenPoints.empty());
    EXPECT_EQ(Canvas_.Pen.Width, 7);
}

struct TLabel {
    const char* Text;
    int X, Y;     // first point
    int ToX, ToY; // second point
};

TEST_F(PrnZaramFrame, CornerLabelsStandBesideAndAboveTheCorners)
{
    const TDn c = SheetCorners(100000, "K-42-1");
    PrnSheetFrame(Canvas_, 1000, c, kDF, kScale, kMargin, 1);
    const TRule rule(c, kDF, kScale, kMargin);
    const auto D = InnerRing(rule, c);
    // l = 25, m = 50, o = 32, t = 6, a = 45, b = 62, c = 38 (device units)
    const std::vector<TLabel> want = {
        {"44°", D[0].x - 50, D[0].y - 32, D[1].x, D[1].y - 32},  {"00'", D[0].x - 50, D[0].y + 6, D[1].x, D[1].y + 6},
        {"66°", D[0].x - 45, D[0].y - 62, D[1].x, D[1].y - 62},  {"00'", D[0].x + 6, D[0].y - 62, D[1].x, D[1].y - 62},
        {"44°", D[1].x + 25, D[1].y - 32, D[1].x + 75, D[1].y - 32},
        {"00'", D[1].x + 25, D[1].y + 6, D[1].x + 50, D[1].y + 6},
        {"66°", D[1].x - 45, D[1].y - 62, D[1].x + 50, D[1].y - 62},
        {"30'", D[1].x + 6, D[1].y - 62, D[1].x + 50, D[1].y - 62},
        {"43°", D[2].x + 25, D[2].y - 32, D[2].x + 50, D[2].y - 32},
        {"40'", D[2].x + 25, D[2].y + 6, D[2].x + 50, D[2].y + 6},
        {"66°", D[2].x - 45, D[2].y + 38, D[2].x + 50, D[2].y + 38},
        {"30'", D[2].x + 6, D[2].y + 38, D[2].x + 50, D[2].y + 38},
        {"43°", D[3].x - 50, D[3].y - 32, D[2].x, D[2].y - 32},  {"40'", D[3].x - 50, D[3].y + 6, D[2].x, D[2].y + 6},
        {"66°", D[3].x - 45, D[3].y + 38, D[2].x, D[2].y + 38},  {"00'", D[3].x + 6, D[3].y + 38, D[2].x, D[2].y + 38},
    };
    std::vector<const TRecordedCall*> labels;
    for (const auto& call : Canvas_.Calls)
        if (call.Op == "TextOut" && call.Font.Name == "P131") labels.push_back(&call);
    // the sixteen corner labels, then the centre cross's three texts
    ASSERT_EQ(labels.size(), want.size() + 3);
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const TRecordedCall& got = *labels[i];
        EXPECT_EQ(got.Text, want[i].Text);
        EXPECT_EQ(got.Args, (std::vector<int>{want[i].X, want[i].Y}));
        double angle = 0;
        SegmentAngle(want[i].X, want[i].Y, want[i].ToX, want[i].ToY, angle);
        EXPECT_EQ(got.Font.Escapement, RoundEven(-10.0L * angle));
        EXPECT_EQ(got.Font.Size, 18);
        EXPECT_EQ(got.Font.Style, 0);
        EXPECT_EQ(got.Font.Color, clBlack);
    }
    // The western labels follow the tilted north side, the eastern are level.
    EXPECT_NE(labels[0]->Font.Escapement, 0);
    EXPECT_EQ(labels[4]->Font.Escapement, 0);
}

TEST_F(PrnZaramFrame, CornerLabelsKeepTheirSizeOverAnOrientedRaster)
{
    VectorizerMode = 1;
    const TDn c = SheetCorners(100000, "K-42-1");
    PrnSheetFrame(Canvas_, 1000, c, kDF, kScale, kMargin, 1);
    const auto label = Texts(Canvas_, "44°");
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(label[0]->Font.Size, 18);
    EXPECT_EQ(label[0]->CharacterExtra, 0);
}

struct TAngleCase {
    double D, M, S;
    const char* Degrees;
    const char* Minutes;
    bool Seconds;
};

TEST(PrnZaramAngleTexts, DegreesMinutesAndSecondsOfACorner)
{
    const TAngleCase cases[] = {
        {43, 40, 0, "43°", "40'", false},
        {43, 42, 30, "43°", "42'30\"", true},
        {66, 7, 30, "66°", "07'30\"", true},
        {66, 0, 4.9, "66°", "00'", false},
        {5, 5, 5, " 5°", "05' 5\"", true},
        // seconds that would read 60 are the next minute
        {43, 41, 59.95, "43°", "42'", false},
        {43, 41, 59.7, "43°", "42'", false},
        {43, 59, 59.95, "44°", "00'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Minutes);
        std::string deg, min;
        bool sec = false;
        FrameAngleTexts(Deg(c.D, c.M, c.S), deg, min, sec);
        EXPECT_EQ(deg, c.Degrees);
        EXPECT_EQ(min, c.Minutes);
        EXPECT_EQ(sec, c.Seconds);
    }
}

// The segments of the middle of the minute band along the north side from
// minute a to minute b (the band's middle line shortened by 1 at each end).
bool HasNorthBandMiddle(const std::vector<TSeg>& segs, const TRule& rule, const TDn& c, int a, int b, int width)
{
    const auto D = InnerRing(rule, c);
    const long double eB = (static_cast<long double>(c[0].X) - c[3].X) / (D[3].y - D[0].y) * 8 * rule.SF;
    const double band = static_cast<double>(c[0].X + eB);
    const TPoint p = rule.Geo(band, Deg(66, a)), q = rule.Geo(band, Deg(66, b));
    for (const TSeg& s : segs)
        if (s.X1 == p.x + 1 && s.Y1 == p.y && s.X2 == q.x - 1 && s.Y2 == q.y && s.Width == width) return true;
    return false;
}

TEST_F(PrnZaramFrame, MinuteBandFillsOddMinutesWithAHalfMillimetreLine)
{
    const TDn c = SheetCorners(100000, "K-42-1");
    PrnSheetFrame(Canvas_, 1000, c, kDF, kScale, kMargin, 1);
    const TRule rule(c, kDF, kScale, kMargin);
    const auto segs = Segments(Canvas_);
    int thick = 0;
    for (const TSeg& s : segs) thick += s.Width == 5;
    // 15 odd minutes on the north and on the south side, 10 on the east and west
    EXPECT_EQ(thick, 50);
    for (int m = 1; m <= 29; m += 2) EXPECT_TRUE(HasNorthBandMiddle(segs, rule, c, m - 1, m, 5)) << m;
    for (int m = 2; m <= 30; m += 2) EXPECT_FALSE(HasNorthBandMiddle(segs, rule, c, m - 1, m, 5)) << m;
}

struct TScaleCase {
    double Scale;
    bool Dots;        // ten-second scale
    bool Cross;       // centre cross with its coordinates
    int BandStep;     // minutes a band division
    int MiddleWidth;  // pen of the filled divisions' middle line
};

TEST_F(PrnZaramFrame, WhatTheScaleSwitches)
{
    const TScaleCase cases[] = {
        {25000, true, false, 1, 5},
        {50000, true, true, 1, 5},
        {200000, false, true, 1, 1},
        {500000, false, true, 5, 1},
        {1000000, false, true, 5, 1},
    };
    const TDn c = SheetCorners(100000, "K-42-1");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Scale);
        Canvas_.Clear();
        const double df = 10000 / k.Scale; // 10 device units a millimetre
        PrnSheetFrame(Canvas_, 1000, c, df, k.Scale, kMargin, 1);
        const TRule rule(c, df, k.Scale, kMargin);
        const auto segs = Segments(Canvas_);
        EXPECT_EQ(Canvas_.Count("Ellipse") > 0, k.Dots);
        EXPECT_EQ(!Texts(Canvas_, "43°50'").empty(), k.Cross);
        // the first division of the band is filled, the second is not
        EXPECT_TRUE(HasNorthBandMiddle(segs, rule, c, 0, k.BandStep, k.MiddleWidth));
        EXPECT_FALSE(HasNorthBandMiddle(segs, rule, c, k.BandStep, 2 * k.BandStep, k.MiddleWidth));
        if (k.BandStep == 5) EXPECT_FALSE(HasNorthBandMiddle(segs, rule, c, 0, 1, k.MiddleWidth));
        else EXPECT_TRUE(HasNorthBandMiddle(segs, rule, c, 2, 3, k.MiddleWidth));
    }
}

TEST_F(PrnZaramFrame, CentreCrossWithItsCoordinates)
{
    const TDn c = SheetCorners(100000, "K-42-1");
    PrnSheetFrame(Canvas_, 1000, c, kDF, kScale, kMargin, 1);
    const TRule rule(c, kDF, kScale, kMargin);
    const TPoint p = rule.Geo(Deg(43, 50), Deg(66, 15));
    const auto segs = Segments(Canvas_);
    auto has = [&](int x1, int y1, int x2, int y2) {
        for (const TSeg& s : segs)
            if (s.X1 == x1 && s.Y1 == y1 && s.X2 == x2 && s.Y2 == y2) return true;
        return false;
    };
    EXPECT_TRUE(has(p.x - 80, p.y, p.x + 80, p.y));
    EXPECT_TRUE(has(p.x, p.y - 80, p.x, p.y + 80));

    const auto lat = Texts(Canvas_, "43°50'");
    ASSERT_EQ(lat.size(), 1u);
    EXPECT_EQ(lat[0]->Args, (std::vector<int>{p.x - 80, p.y + 10}));
    EXPECT_EQ(lat[0]->Font.Escapement, 0);
    // the longitude reads upward on the right of the vertical arm
    const auto deg = Texts(Canvas_, "66°");
    ASSERT_FALSE(deg.empty());
    EXPECT_EQ(deg.back()->Args, (std::vector<int>{p.x + 10, p.y + 40}));
    EXPECT_EQ(deg.back()->Font.Escapement, 900);
    const auto min = Texts(Canvas_, "15'");
    ASSERT_EQ(min.size(), 1u);
    EXPECT_EQ(min[0]->Args, (std::vector<int>{p.x + 10, p.y - 10}));
    EXPECT_EQ(min[0]->Font.Escapement, 900);
}

TEST_F(PrnZaramFrame, TenSecondScaleHasADotEveryTenSecondsAndATickEveryMinute)
{
    // a 1:25 000 sheet: 5' of latitude by 7'30" of longitude
    const TDn c = Corners(Deg(44), Deg(43, 55), Deg(66), Deg(66, 7, 30));
    AxialMeridian = Deg(69);
    constexpr double scale = 25000, df = 0.4;
    PrnSheetFrame(Canvas_, 1000, c, df, scale, kMargin, 1);
    const TRule rule(c, df, scale, kMargin);
    const auto D = InnerRing(rule, c);

    // north and south 7 × 5 + 2 dots, east and west 5 × 5
    EXPECT_EQ(Canvas_.Count("Ellipse"), 37 + 37 + 25 + 25);
    const long double eB = (static_cast<long double>(c[0].X) - c[3].X) / (D[3].y - D[0].y) * 8.75L * rule.SF;
    const double line = static_cast<double>(c[0].X + eB);
    const TPoint first = rule.Geo(line, Deg(66, 0, 10));
    const auto dots = Calls(Canvas_, "Ellipse");
    EXPECT_EQ(dots[0]->Args, (std::vector<int>{first.x - 1, first.y - 1, first.x + 1, first.y + 1}));
    EXPECT_EQ(dots[0]->Pen.Width, 1);
    EXPECT_EQ(dots[0]->Brush.Style, bsClear);

    // the tick at 66°01' across the northern line, 0.7 mm each way
    const TPoint tick = rule.Geo(line, Deg(66, 1));
    bool found = false;
    for (const TSeg& s : Segments(Canvas_))
        found = found || (s.X1 == tick.x && s.Y1 == tick.y - 7 && s.X2 == tick.x && s.Y2 == tick.y + 7);
    EXPECT_TRUE(found);

    // a longitude with seconds: "07'30"" a quarter of l inside the corner
    const auto sec = Texts(Canvas_, "07'30\"");
    ASSERT_EQ(sec.size(), 2u);
    EXPECT_EQ(sec[0]->Args, (std::vector<int>{D[1].x + 6, D[1].y - 62}));
    EXPECT_EQ(sec[1]->Args, (std::vector<int>{D[2].x + 6, D[2].y + 38}));
    EXPECT_TRUE(Texts(Canvas_, "43°50'").empty()); // no centre cross at 1:25 000
}

TEST_F(PrnZaramFrame, LatitudeLabelsWithSecondsMoveOutward)
{
    // a 1:10 000 sheet: 2'30" of latitude by 3'45" of longitude
    const TDn c = Corners(Deg(44), Deg(43, 57, 30), Deg(66), Deg(66, 3, 45));
    AxialMeridian = Deg(69);
    PrnSheetFrame(Canvas_, 1000, c, 1.0, 10000, kMargin, 1);
    const TRule rule(c, 1.0, 10000, kMargin);
    const auto D = InnerRing(rule, c);
    const auto south = Texts(Canvas_, "57'30\"");
    ASSERT_EQ(south.size(), 2u);
    // south-east: l div 3 right of the corner; south-west: 3l left of it
    EXPECT_EQ(south[0]->Args, (std::vector<int>{D[2].x + 8, D[2].y + 6}));
    EXPECT_EQ(south[1]->Args, (std::vector<int>{D[3].x - 75, D[3].y + 6}));
    // without seconds: l right of the north-east corner, 2l left of the north-west
    const auto north = Texts(Canvas_, "00'");
    ASSERT_GE(north.size(), 2u);
    EXPECT_EQ(north[0]->Args, (std::vector<int>{D[0].x - 50, D[0].y + 6}));
    EXPECT_EQ(north[2]->Args, (std::vector<int>{D[1].x + 25, D[1].y + 6}));
}

// Printed on a 300 dpi page at the large-format factors, a latitude with
// seconds is wider than the Part's estimate of its room: measured, it
// stands between the inner frame and the minute band on both sides.
TEST_F(PrnZaramFrame, LatitudeLabelsWithSecondsStayBetweenTheFrameAndTheMinuteBand)
{
    const TDn c = Corners(Deg(44, 0, 30), Deg(43, 57, 30), Deg(66), Deg(66, 3, 45));
    AxialMeridian = Deg(69);
    constexpr double df = 1.18172278, scale = 10000, ff = 0.5;
    Canvas_.FontPixelsPerInch = 300;
    PrnSheetFrame(Canvas_, 1000, c, df, scale, kMargin, ff);
    const TRule rule(c, df, scale, kMargin);
    const auto D = InnerRing(rule, c);
    const int room = RoundEven(7.5L * rule.SF);
    int seen = 0;
    for (const char* text : {"00'30\"", "57'30\""}) {
        for (const TRecordedCall* call : Texts(Canvas_, text)) {
            TRecordingCanvas m;
            m.FontPixelsPerInch = 300;
            m.Font = call->Font;
            m.Font.Escapement = 0;
            const int w = m.TextWidth(text), x = call->Args[0];
            const bool east = x > (D[0].x + D[1].x) / 2;
            const bool north = std::abs(call->Args[1] - D[0].y) < std::abs(call->Args[1] - D[3].y);
            const int corner = east ? (north ? D[1].x : D[2].x) : (north ? D[0].x : D[3].x);
            SCOPED_TRACE(std::string(text) + (east ? " east" : " west"));
            EXPECT_GT(w, 0);
            if (east) {
                EXPECT_GE(x, corner);
                EXPECT_LE(x + w, corner + room) << "into the minute band";
            } else {
                EXPECT_GE(x, corner - room) << "into the minute band";
                EXPECT_LE(x + w, corner) << "into the map";
            }
            ++seen;
        }
    }
    EXPECT_EQ(seen, 4);
}

TEST_F(PrnZaramFrame, NoGridForAStepOfZeroOrLess)
{
    const TDn c = SheetCorners(100000, "K-42-1");
    for (int step : {0, -500}) {
        SCOPED_TRACE(step);
        Canvas_.Clear();
        PrnSheetFrame(Canvas_, step, c, kDF, kScale, kMargin, 1);
        EXPECT_EQ(Canvas_.Count("Polyline"), 8);
        for (const auto& call : Canvas_.Calls) EXPECT_NE(call.Font.Name, "T132") << call.Short();

        Canvas_.Clear();
        Canvas_.Pen.Width = 3;
        TDn ring = WorkPoints;
        PrnKmGrid(Canvas_, c, ring, 4.9e6, 4.8e6, 3e5, 2e5, kDF, kScale, step, kMargin, 1);
        EXPECT_TRUE(Canvas_.Calls.empty());
        EXPECT_EQ(Canvas_.Pen.Width, 1);
    }
}

struct TBadCase {
    const char* What;
    TDn Corners;
    double DF, Scale;
    const char* Message;
};

TEST_F(PrnZaramFrame, InputsNoFrameCanBeBuiltOnAreReportedAndDrawNothing)
{
    const TDn good = SheetCorners(100000, "K-42-1");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TDn withNan = good;
    withNan[2].Y = nan;
    TDn upsideDown = {good[3], good[2], good[1], good[0]};
    TDn metres = {{4.87e6, 2.6e5}, {4.87e6, 3.0e5}, {4.83e6, 3.0e5}, {4.83e6, 2.6e5}};
    const std::vector<TBadCase> cases = {
        {"scale 0", good, kDF, 0, SheetFrameScaleMessage},
        {"device factor 0", good, 0, kScale, SheetFrameScaleMessage},
        {"scale not a number", good, kDF, nan, SheetFrameScaleMessage},
        // two device units for the whole sheet, yet 10 device units a millimetre
        {"scale and device factor that do not fit", good, 5e-5, 2e8, SheetFrameScaleMessage},
        {"three corners", TDn(good.begin(), good.begin() + 3), kDF, kScale, SheetFrameCornersMessage},
        {"no corners", TDn{}, kDF, kScale, SheetFrameCornersMessage},
        {"four zero points", TDn(4), kDF, kScale, SheetFrameCornersMessage},
        {"a corner not a number", withNan, kDF, kScale, SheetFrameCornersMessage},
        {"south above north", upsideDown, kDF, kScale, SheetFrameCornersMessage},
        {"metres for radians", metres, kDF, kScale, SheetFrameCornersMessage},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        Canvas_.Clear();
        WorkPoints = TDn{{1, 1}};
        Ui_.ExpectMessage(k.Message);
        PrnSheetFrame(Canvas_, 1000, k.Corners, k.DF, k.Scale, kMargin, 1);
        Ui_.Verify();
        EXPECT_TRUE(Canvas_.Calls.empty());
        EXPECT_TRUE(WorkPoints.empty());
        EXPECT_TRUE(ScreenPoints.empty());
    }
}

TEST_F(PrnZaramFrame, APlaneSheetGetsTheViewRectangleTheGridAndAnOuterFrame)
{
    CoordKind = 1;
    AxialMeridian = Deg(75);
    ViewXTop = 4480000;
    ViewXBottom = 4470000;
    ViewYLeft = 510500;
    ViewYRight = 520000;
    PrnSheetFrame(Canvas_, 1000, TDn(4), kDF, kScale, kMargin, 1);

    const auto lines = Calls(Canvas_, "Polyline");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(PolylinePoints(*lines[0]),
              (std::vector<TPoint>{{200, 200}, {1150, 200}, {1150, 1200}, {200, 1200}, {200, 200}}));
    EXPECT_EQ(lines[0]->Pen.Width, 1);
    // 9.65 mm is rnd(9.65 × 10) = 97 device units: the double 9.65 lies just
    // above 9.65
    EXPECT_EQ(PolylinePoints(*lines[1]),
              (std::vector<TPoint>{{103, 103}, {1247, 103}, {1247, 1297}, {103, 1297}, {103, 103}}));
    EXPECT_EQ(lines[1]->Pen.Width, 7);
    EXPECT_FALSE(Texts(Canvas_, "71").empty()); // the grid is there
    for (const auto& call : Canvas_.Calls) EXPECT_NE(call.Font.Name, "P131");
    ASSERT_EQ(WorkPoints.size(), 5u);
    EXPECT_EQ(WorkPoints[1], (TXY{4480000, 520000}));
}

} // namespace
