// View fit and zoom, the B-splines and the map image's cursor.

#include "model/ViewUnit.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"
#include "support/RecordingCanvas.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

TEST(ViewFit, TheLargerExtentFillsItsScreenDimension)
{
    const struct {
        double XTop, XBottom, YRight, YLeft;
        long double Want;
    } rows[] = {
        {2000, 0, 1000, 0, 768.0L / 2000},  // north larger: height / north
        {1000, 0, 2000, 0, 1024.0L / 2000}, // east larger: width / east
        {1500, 500, 1000, 0, 1024.0L / 1000}, // equal extents: the width
    };
    TRecordingCanvas c(1024, 768);
    for (const auto& r : rows) {
        long double scale = 7;
        FitViewScale(c, scale, r.XTop, r.XBottom, r.YRight, r.YLeft);
        EXPECT_EQ(scale, r.Want);
    }
}

TEST(ViewFit, TheScaleStaysWhenNothingCanBeDividedBy)
{
    TRecordingCanvas c(1024, 768);
    const struct {
        double XTop, XBottom, YRight, YLeft;
    } rows[] = {
        {5, 5, 9, 9},      // both extents 0
        {0, 0, -5, 0},     // north 0 is larger than a negative east
        {-10, 0, -20, 0},  // reversed extents
    };
    for (const auto& r : rows) {
        long double scale = 3;
        FitViewScale(c, scale, r.XTop, r.XBottom, r.YRight, r.YLeft);
        EXPECT_EQ(scale, 3);
    }
    TRecordingCanvas none(0, 0); // a device without size
    long double scale = 3;
    FitViewScale(none, scale, 100, 0, 50, 0);
    EXPECT_EQ(scale, 3);
}

TEST(ViewFit, TheMapPictureStandsForTheScreen)
{
    QImage image(10, 10, QImage::Format_RGB32);
    TRasterCanvas c(&image);
    int w = 0, h = 0;
    GetScreenSize(c, w, h);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(w, qRound(screen->geometry().width() * screen->devicePixelRatio()));
    EXPECT_EQ(h, qRound(screen->geometry().height() * screen->devicePixelRatio()));
}

TEST(ViewZoom, ZoomInMovesTheNorthWestEdgesHalfwayAndTheOthersAQuarter)
{
    TRecordingCanvas c(1000, 800);
    long double scale = 1;
    double xt = 1000, yl = 0, xb = 0, yr = 1000;
    ZoomInTwice(c, scale, xt, yl, xb, yr);
    EXPECT_EQ(xt, 750);
    EXPECT_EQ(xb, 375);
    EXPECT_EQ(yl, 250);
    EXPECT_EQ(yr, 625);
    EXPECT_EQ(scale, 1000.0L / 375); // equal extents: the width
}

TEST(ViewZoom, ZoomToRectTakesTheRectangleThroughTheOldScale)
{
    TRecordingCanvas c(1000, 800);
    long double scale = 2; // pixels per metre
    double xt = 5000, xb = 4000, yr = 3000, yl = 2000;
    ZoomToRect(c, 100, 50, 300, 450, xt, xb, yr, yl, scale);
    EXPECT_EQ(xt, 5000 - 25);
    EXPECT_EQ(xb, 5000 - 225);
    EXPECT_EQ(yl, 2000 + 50);
    EXPECT_EQ(yr, 2000 + 150);
    EXPECT_EQ(scale, 800.0L / 200); // north 200 m > east 100 m
}

TEST(ViewZoom, NoZoomWithoutAScaleOrWithoutARectangle)
{
    TRecordingCanvas c(1000, 800);
    const struct {
        long double Scale;
        int L, T, R, B;
    } rows[] = {
        {0, 10, 10, 200, 200},   // a view scale of 0 is never divided by
        {-1, 10, 10, 200, 200},
        {2, 10, 10, 10, 200},    // no width
        {2, 10, 10, 200, 10},    // no height
    };
    for (const auto& r : rows) {
        long double scale = r.Scale;
        double xt = 5000, xb = 4000, yr = 3000, yl = 2000;
        ZoomToRect(c, r.L, r.T, r.R, r.B, xt, xb, yr, yl, scale);
        EXPECT_EQ(scale, r.Scale);
        EXPECT_EQ(xt, 5000);
        EXPECT_EQ(xb, 4000);
        EXPECT_EQ(yr, 3000);
        EXPECT_EQ(yl, 2000);
    }
}

TEST(ViewSpline, TwoPointsGiveEightSamplesAlongTheSegmentEndingOnTheSecond)
{
    TRecordingCanvas c;
    TNn pts = {{0, 0}, {70, 0}};
    DrawSplineOpen(c, 2, 2, pts);
    // (5A + B) / 6 at t = 0 up to (A + 5B) / 6 at t = 1, then the end itself.
    EXPECT_EQ(pts, (TNn{{0, 0}, {12, 0}, {17, 0}, {24, 0}, {31, 0}, {39, 0}, {46, 0}, {53, 0}, {70, 0}}));
    EXPECT_EQ(c.Shorts(), (std::vector<std::string>{"MoveTo(0,0)", "LineTo(12,0)", "LineTo(17,0)", "LineTo(24,0)",
                                                    "LineTo(31,0)", "LineTo(39,0)", "LineTo(46,0)", "LineTo(53,0)",
                                                    "LineTo(58,0)", "LineTo(70,0)"}));
}

TEST(ViewSpline, OnePointDrawsNothingAndStays)
{
    TRecordingCanvas c;
    TNn pts = {{5, 6}, {9, 9}};
    DrawSplineOpen(c, 2, 1, pts);
    EXPECT_EQ(pts, (TNn{{5, 6}}));
    EXPECT_TRUE(c.Calls.empty());
    TNn none;
    DrawSplineOpen(c, 2, 0, none);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(c.Calls.empty());
}

TEST(ViewSpline, FourPointsGiveTwentyFiveEndingOnTheInputsEnds)
{
    TRecordingCanvas c;
    TNn pts = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    DrawSplineOpen(c, 3, 4, pts);
    ASSERT_EQ(pts.size(), 25u);
    EXPECT_EQ(pts.front(), (TPoint{0, 0}));
    EXPECT_EQ(pts.back(), (TPoint{0, 100}));
    // The last sample of a span and the first of the next coincide.
    EXPECT_EQ(pts[8], pts[9]);
    EXPECT_EQ(pts[16], pts[17]);
    // The second span starts at (P0 + 4 P1 + P2) / 6 of its controls (0,0), (100,0), (100,100).
    EXPECT_EQ(pts[9], (TPoint{83, 17}));
    EXPECT_EQ(c.Count("LineTo"), 25);
    EXPECT_EQ(SplineOpenPoints(TNn{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 4), pts);
}

TEST(ViewSpline, TheFilledCurveIsOnePolygonOfItsSamples)
{
    TRecordingCanvas c;
    TNn pts = {{0, 0}, {70, 0}, {70, 70}};
    DrawSplineFilled(c, 3, pts);
    ASSERT_EQ(pts.size(), 16u);
    ASSERT_EQ(c.Count("Polygon"), 1);
    EXPECT_EQ(c.Calls[0].Args.size(), 32u);
    EXPECT_EQ(pts[0], (TPoint{12, 0})); // no leading point
    TNn one = {{1, 1}};
    c.Clear();
    DrawSplineFilled(c, 1, one);
    EXPECT_TRUE(one.empty());
    EXPECT_TRUE(c.Calls.empty());
}

TEST(ViewCursor, TheCrossAndTheArrow)
{
    TImage image;
    SetImageCursor(1, "CRUZCURS", image);
    EXPECT_EQ(image.cursor().shape(), Qt::CrossCursor);
    SetImageCursor(0, "crDefault", image);
    EXPECT_EQ(image.cursor().shape(), Qt::ArrowCursor);
}
