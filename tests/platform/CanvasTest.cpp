// Pixel rules of the raster canvas: the drawing rules the map picture relies
// on, checked pixel by pixel.

#include "CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

std::vector<TPoint> Pts(std::initializer_list<std::pair<int, int>> l)
{
    std::vector<TPoint> v;
    for (auto [x, y] : l)
        v.push_back(TPoint{x, y});
    return v;
}

std::string Str(const std::vector<TPoint>& v)
{
    std::string s;
    for (const TPoint& p : v)
    {
        s += '(';
        s += std::to_string(p.x);
        s += ',';
        s += std::to_string(p.y);
        s += ')';
    }
    return s;
}

std::vector<TPoint> Sorted(std::vector<TPoint> v)
{
    std::sort(v.begin(), v.end(), [](TPoint a, TPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return v;
}

// ---------------------------------------------------------------------------
// One-pixel lines

struct TLineCase {
    const char* Name;
    TPoint From, To;
    std::vector<TPoint> Pixels;
};

TEST(CanvasLines, OnePixelLineLightsTheDevicePixelsWithoutTheEndPixel)
{
    const TLineCase cases[] = {
        {"horizontal", {1, 1}, {6, 1}, Pts({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}})},
        {"horizontal backwards", {6, 1}, {1, 1}, Pts({{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}})},
        {"vertical", {2, 1}, {2, 5}, Pts({{2, 1}, {2, 2}, {2, 3}, {2, 4}})},
        {"vertical backwards", {2, 5}, {2, 1}, Pts({{2, 2}, {2, 3}, {2, 4}, {2, 5}})},
        {"45 degrees", {0, 0}, {4, 4}, Pts({{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
        {"45 degrees up", {0, 4}, {4, 0}, Pts({{0, 4}, {1, 3}, {2, 2}, {3, 1}})},
        {"shallow", {0, 0}, {9, 2},
         Pts({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}})},
        {"steep", {0, 0}, {2, 9},
         Pts({{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 7}, {2, 8}})},
        // Halfway between two pixels: the upper one (x-major), the left one (y-major).
        {"tie", {0, 0}, {4, 1}, Pts({{0, 0}, {1, 0}, {2, 0}, {3, 1}})},
        {"tie backwards", {4, 1}, {0, 0}, Pts({{4, 1}, {3, 1}, {2, 0}, {1, 0}})},
        {"steep tie", {0, 0}, {1, 4}, Pts({{0, 0}, {0, 1}, {0, 2}, {1, 3}})},
        {"zero length", {3, 3}, {3, 3}, {}},
    };
    for (const auto& c : cases) {
        TTestRaster r(12, 12);
        r.C.MoveTo(c.From.x, c.From.y);
        r.C.LineTo(c.To.x, c.To.y);
        EXPECT_EQ(Str(r.Ink()), Str(Sorted(c.Pixels))) << c.Name << r.Picture();
        EXPECT_EQ(r.C.PenPos, c.To) << c.Name;
    }
}

TEST(CanvasLines, WidthZeroIsOnePixel)
{
    TTestRaster a(20, 20), b(20, 20);
    a.C.Pen.Width = 0;
    b.C.Pen.Width = 1;
    for (TTestRaster* r : {&a, &b}) {
        r->C.MoveTo(1, 2);
        r->C.LineTo(17, 9);
        r->C.Ellipse(2, 2, 15, 12);
    }
    EXPECT_TRUE(SameImage(a.C.Image(), b.C.Image())) << a.Picture();
    EXPECT_FALSE(a.Ink().empty());
}

TEST(CanvasLines, PolylineDrawsEveryVertexOnceAndLeavesOutTheLastPoint)
{
    TTestRaster r(12, 12);
    r.C.Pen.Mode = pmNotXor; // a pixel drawn twice would come back white
    const auto square = Pts({{1, 1}, {8, 1}, {8, 8}, {1, 8}, {1, 1}});
    r.C.Polyline(square);
    const auto ink = r.Ink();
    EXPECT_EQ(ink.size(), 28u) << r.Picture();
    for (const TPoint& p : ink)
        EXPECT_EQ(r.At(p.x, p.y), clBlack);

    TTestRaster open(12, 12);
    open.C.Polyline(Pts({{1, 1}, {5, 1}, {5, 5}}));
    EXPECT_EQ(open.At(5, 1), clBlack);
    EXPECT_EQ(open.At(5, 4), clBlack);
    EXPECT_EQ(open.At(5, 5), clWhite) << open.Picture();
}

TEST(CanvasLines, MoveToLineToChainDrawsEachCornerOnce)
{
    TTestRaster r(14, 14);
    r.C.Pen.Mode = pmNotXor;
    r.C.MoveTo(2, 2);
    for (auto [x, y] : {std::pair{11, 2}, {11, 11}, {2, 11}, {2, 2}})
        r.C.LineTo(x, y);
    EXPECT_EQ(r.Ink().size(), 36u) << r.Picture();
    for (auto [x, y] : {std::pair{2, 2}, {11, 2}, {11, 11}, {2, 11}})
        EXPECT_EQ(r.At(x, y), clBlack) << x << "," << y;
}

// A line cut by the device's edge lights the same pixels as on a larger
// device; far-away end points neither hang nor overflow.
TEST(CanvasLines, ClippedLinesKeepTheirPixels)
{
    std::vector<std::pair<TPoint, TPoint>> lines = {
        {{-50, -13}, {70, 41}}, {{65, -7}, {-33, 29}}, {{5, -40}, {14, 60}},
        {{-20, 10}, {50, 10}},  {{39, 39}, {-1, -1}},  {{-100, 57}, {100, -3}},
    };
    uint32_t seed = 7;
    auto next = [&] { seed = seed * 1103515245u + 12345u; return int((seed >> 8) % 261) - 120; };
    for (int i = 0; i < 300; ++i) {
        const TPoint a{next(), next()};
        const TPoint b{next(), next()};
        lines.push_back({a, b});
    }
    for (auto [a, b] : lines) {
        TTestRaster small(20, 20), big(300, 300);
        small.C.Pen.Style = big.C.Pen.Style = psDashDot;
        small.C.Brush.Style = big.C.Brush.Style = bsClear;
        small.C.MoveTo(a.x, a.y);
        small.C.LineTo(b.x, b.y);
        big.C.MoveTo(a.x + 140, a.y + 140);
        big.C.LineTo(b.x + 140, b.y + 140);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(small.At(x, y), big.At(x + 140, y + 140))
                    << Str({a, b}) << " at " << x << "," << y << small.Picture();
    }
    // End points near the limits of the coordinates: the pixels lie on the
    // line, one in each column.
    const std::pair<TPoint, TPoint> far[] = {
        {{-2000000000, -1000000000}, {2000000000, 1000000001}},
        {{2147483647, -5}, {-2147483647, 30}},
        {{10, -2147483647}, {10, 2147483647}},
    };
    for (auto [a, b] : far) {
        TTestRaster r(40, 40);
        r.C.MoveTo(a.x, a.y);
        r.C.LineTo(b.x, b.y);
        const auto ink = r.Ink();
        ASSERT_FALSE(ink.empty()) << Str({a, b});
        const long double dx = (long double)b.x - a.x, dy = (long double)b.y - a.y;
        for (const TPoint& p : ink) {
            if (std::fabs(dx) >= std::fabs(dy)) {
                const long double y = a.y + dy * (p.x - (long double)a.x) / dx;
                EXPECT_LE(std::fabs(y - p.y), 0.5L) << Str({a, b}) << " " << p.x << "," << p.y;
            } else {
                const long double x = a.x + dx * (p.y - (long double)a.y) / dy;
                EXPECT_LE(std::fabs(x - p.x), 0.5L) << Str({a, b}) << " " << p.x << "," << p.y;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Pen styles

int RunLength(TTestRaster& r, int y, int from, TColor c)
{
    int n = 0;
    while (from + n < r.W() && r.At(from + n, y) == c)
        ++n;
    return n;
}

TEST(CanvasPens, OnePixelStyledPensDrawTheirDashes)
{
    const std::pair<TPenStyle, std::vector<int>> cases[] = {
        {psDash, {18, 6, 18, 6}},
        {psDot, {3, 3, 3, 3}},
        {psDashDot, {9, 6, 3, 6, 9, 6}},
        {psDashDotDot, {9, 3, 3, 3, 3, 3, 9, 3}},
    };
    for (const auto& [style, runs] : cases) {
        TTestRaster r(60, 3);
        r.C.Pen.Style = style;
        r.C.Brush.Style = bsClear;
        r.C.MoveTo(0, 1);
        r.C.LineTo(60, 1);
        int x = 0;
        bool on = true;
        for (int len : runs) {
            EXPECT_EQ(RunLength(r, 1, x, on ? clBlack : clWhite), len) << int(style) << " at " << x << r.Picture();
            x += len;
            on = !on;
        }
    }
}

TEST(CanvasPens, DashGapsTakeTheSolidBrushColour)
{
    TTestRaster r(30, 3);
    r.C.Pen.Style = psDash;
    r.C.Brush.Color = clRed; // solid brush: the background is opaque
    r.C.MoveTo(0, 1);
    r.C.LineTo(30, 1);
    EXPECT_EQ(RunLength(r, 1, 0, clBlack), 18);
    EXPECT_EQ(RunLength(r, 1, 18, clRed), 6) << r.Picture();
}

TEST(CanvasPens, DashesRunOnAcrossTheSegmentsOfAPolyline)
{
    TTestRaster r(40, 3);
    r.C.Pen.Style = psDash;
    r.C.Brush.Style = bsClear;
    r.C.Polyline(Pts({{0, 1}, {10, 1}, {40, 1}}));
    EXPECT_EQ(RunLength(r, 1, 0, clBlack), 18) << r.Picture();
    TTestRaster chain(40, 3);
    chain.C.Pen.Style = psDash;
    chain.C.Brush.Style = bsClear;
    chain.C.MoveTo(0, 1);
    chain.C.LineTo(10, 1);
    chain.C.LineTo(40, 1);
    EXPECT_TRUE(SameImage(r.C.Image(), chain.C.Image())) << chain.Picture();
}

TEST(CanvasPens, StyledPenWiderThanOnePixelDrawsSolid)
{
    for (TPenStyle style : {psDash, psDot, psDashDot, psDashDotDot}) {
        TTestRaster r(50, 9);
        r.C.Pen.Style = style;
        r.C.Pen.Width = 3;
        r.C.MoveTo(5, 4);
        r.C.LineTo(45, 4);
        for (int x = 5; x <= 45; ++x)
            EXPECT_EQ(r.At(x, 4), clBlack) << int(style) << " at " << x << r.Picture();
    }
}

TEST(CanvasPens, ClearPenDrawsNothing)
{
    TTestRaster r(20, 20);
    r.C.Pen.Style = psClear;
    r.C.Brush.Style = bsClear;
    r.C.MoveTo(0, 0);
    r.C.LineTo(19, 19);
    r.C.Polyline(Pts({{0, 5}, {19, 5}}));
    r.C.Ellipse(1, 1, 18, 18);
    r.C.Rectangle(2, 2, 17, 17);
    r.C.Arc(1, 1, 18, 18, 0, 0, 0, 0);
    r.C.Polygon(Pts({{1, 1}, {18, 1}, {9, 18}}));
    EXPECT_TRUE(r.Ink().empty()) << r.Picture();
}

TEST(CanvasPens, WidePensHaveRoundCapsAndJoins)
{
    TTestRaster r(60, 60);
    r.C.Pen.Width = 9;
    r.C.MoveTo(15, 15);
    r.C.LineTo(45, 15);
    // The cap reaches four pixels beyond the end point along the line...
    EXPECT_EQ(r.At(11, 15), clBlack) << r.Picture();
    EXPECT_EQ(r.At(49, 15), clBlack);
    EXPECT_EQ(r.At(10, 15), clWhite);
    // ...but is round: the square's corners stay white.
    EXPECT_EQ(r.At(11, 11), clWhite);
    EXPECT_EQ(r.At(49, 19), clWhite);

    TTestRaster j(60, 60);
    j.C.Pen.Width = 9;
    j.C.Polyline(Pts({{10, 40}, {40, 40}, {40, 10}}));
    EXPECT_EQ(j.At(44, 40), clBlack) << j.Picture();
    EXPECT_EQ(j.At(40, 44), clBlack);
    EXPECT_EQ(j.At(44, 44), clWhite); // a mitre would fill the corner
}

// ---------------------------------------------------------------------------
// Not-xor

using TDrawing = std::function<void(TCanvas&)>;

struct TRopCase {
    const char* Name;
    TDrawing Draw;
    // No pixel is drawn twice by the figure (no crossing, no sharp corner of
    // one-pixel lines), so drawing it once in not-xor over white looks as in
    // copy mode.
    bool Simple = true;
};

const std::vector<TRopCase>& RopCases()
{
    static const std::vector<TRopCase> cases = {
        {"LineTo", [](TCanvas& c) { c.MoveTo(3, 4); c.LineTo(37, 29); }},
        {"crossing Polyline", [](TCanvas& c) { c.Polyline(Pts({{2, 2}, {30, 5}, {12, 33}, {38, 38}, {2, 2}})); }, false},
        {"Polyline", [](TCanvas& c) { c.Polyline(Pts({{2, 2}, {30, 5}, {36, 33}, {3, 37}})); }},
        {"sharp Polygon outline", [](TCanvas& c) { c.Brush.Style = bsClear; c.Polygon(Pts({{5, 2}, {36, 20}, {4, 37}, {20, 18}})); }, false},
        {"Polygon outline", [](TCanvas& c) { c.Brush.Style = bsClear; c.Polygon(Pts({{5, 2}, {36, 5}, {30, 37}, {3, 30}})); }},
        {"Rectangle outline", [](TCanvas& c) { c.Brush.Style = bsClear; c.Rectangle(4, 6, 33, 30); }},
        {"Ellipse outline", [](TCanvas& c) { c.Brush.Style = bsClear; c.Ellipse(3, 5, 37, 33); }},
        {"Arc", [](TCanvas& c) { c.Arc(3, 3, 37, 37, 37, 20, 3, 25); }},
        {"dashed Polyline", [](TCanvas& c) { c.Pen.Style = psDashDot; c.Brush.Style = bsClear; c.Polyline(Pts({{1, 1}, {38, 9}, {3, 36}})); }},
        {"dashed Ellipse", [](TCanvas& c) { c.Pen.Style = psDot; c.Brush.Style = bsClear; c.Ellipse(3, 5, 37, 33); }},
        {"wide Polyline", [](TCanvas& c) { c.Pen.Width = 5; c.Polyline(Pts({{4, 4}, {35, 10}, {10, 35}})); }},
        {"wide LineTo", [](TCanvas& c) { c.Pen.Width = 4; c.MoveTo(30, 5); c.LineTo(5, 30); }},
        {"filled Polygon", [](TCanvas& c) { c.Brush.Color = clRed; c.Polygon(Pts({{5, 2}, {36, 20}, {4, 37}})); }},
        {"hatched Polygon", [](TCanvas& c) { c.Brush.Style = bsDiagCross; c.Polygon(Pts({{5, 2}, {36, 20}, {4, 37}})); }},
        {"filled Ellipse", [](TCanvas& c) { c.Brush.Color = clBlue; c.Ellipse(3, 5, 37, 33); }},
        {"Pie", [](TCanvas& c) { c.Brush.Style = bsCross; c.Pie(3, 3, 37, 37, 37, 20, 20, 3); }},
        {"Chord", [](TCanvas& c) { c.Brush.Color = clLime; c.Chord(3, 3, 37, 37, 37, 20, 3, 25); }},
        {"filled Rectangle", [](TCanvas& c) { c.Brush.Style = bsFDiagonal; c.Pen.Width = 3; c.Rectangle(4, 6, 33, 30); }},
        {"pattern Ellipse", [](TCanvas& c) {
             static const auto pattern = [] {
                 auto img = std::make_shared<QImage>(3, 2, QImage::Format_RGB32);
                 FillNoise(*img);
                 return img;
             }();
             c.Brush.Bitmap = pattern;
             c.Ellipse(3, 5, 37, 33);
         }},
    };
    return cases;
}

TEST(CanvasNotXor, DrawingTwiceLeavesTheBackground)
{
    for (const auto& c : RopCases()) {
        TTestRaster r(40, 40);
        FillNoise(r.Img);
        const QImage before = r.Img.copy();
        r.C.Pen.Mode = pmNotXor;
        r.C.Pen.Color = clTeal;
        TCanvas& canvas = r.C;
        c.Draw(canvas);
        EXPECT_FALSE(SameImage(r.C.Image(), before)) << c.Name << ": nothing drawn";
        r.C.Pen.Mode = pmNotXor;
        r.C.Pen.Color = clTeal;
        r.C.Pen.Width = 1;
        r.C.Pen.Style = psSolid;
        r.C.Brush = TBrush{};
        c.Draw(canvas);
        EXPECT_TRUE(SameImage(r.C.Image(), before)) << c.Name;
    }
}

TEST(CanvasNotXor, DrawingOnceOverWhiteGivesThePenColour)
{
    for (const auto& c : RopCases()) {
        if (!c.Simple)
            continue;
        TTestRaster copy(40, 40), rop(40, 40);
        copy.C.Pen.Color = rop.C.Pen.Color = clPurple;
        rop.C.Pen.Mode = pmNotXor;
        c.Draw(copy.C);
        c.Draw(rop.C);
        // Over white the figure looks as in copy mode: pen and brush colours,
        // hatch gaps left alone.
        EXPECT_TRUE(SameImage(copy.C.Image(), rop.C.Image())) << c.Name << copy.Picture() << rop.Picture();
    }
}

TEST(CanvasNotXor, XorAndNotModes)
{
    TTestRaster r(10, 3);
    r.C.Pen.Color = RGB(0x12, 0x34, 0x56);
    r.C.Pen.Mode = pmXor;
    r.C.MoveTo(0, 1);
    r.C.LineTo(5, 1);
    EXPECT_EQ(r.At(2, 1), RGB(0xED, 0xCB, 0xA9));
    r.C.Pen.Mode = pmNot;
    r.C.MoveTo(0, 1);
    r.C.LineTo(5, 1);
    EXPECT_EQ(r.At(2, 1), RGB(0x12, 0x34, 0x56));
}

// ---------------------------------------------------------------------------
// Brushes

TEST(CanvasBrushes, HatchesDrawEveryEighthLineAndLeaveTheRestAlone)
{
    struct TCase {
        TBrushStyle Style;
        bool Rows, Cols, Down, Up; // kinds of lines present
    };
    const TCase cases[] = {
        {bsHorizontal, true, false, false, false}, {bsVertical, false, true, false, false},
        {bsFDiagonal, false, false, true, false},  {bsBDiagonal, false, false, false, true},
        {bsCross, true, true, false, false},       {bsDiagCross, false, false, true, true},
    };
    for (const auto& c : cases) {
        TTestRaster r(32, 32, clGreen);
        r.C.Brush.Style = c.Style;
        r.C.Brush.Color = clRed;
        r.C.FillRect(Rect(0, 0, 32, 32));
        int red = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const TColor p = r.At(x, y);
                ASSERT_TRUE(p == clRed || p == clGreen) << int(c.Style);
                ASSERT_EQ(p, r.At((x + 8) % 32, y)) << int(c.Style) << " period";
                ASSERT_EQ(p, r.At(x, (y + 8) % 32)) << int(c.Style) << " period";
                red += p == clRed;
            }
        auto fullRow = [&](int y) { for (int x = 0; x < 32; ++x) if (r.At(x, y) != clRed) return false; return true; };
        auto fullCol = [&](int x) { for (int y = 0; y < 32; ++y) if (r.At(x, y) != clRed) return false; return true; };
        auto diag = [&](int x0, int dir) {
            for (int i = 0; i < 32; ++i)
                if (r.At((x0 + dir * i + 64) % 32, i) != clRed)
                    return false;
            return true;
        };
        bool rows = false, cols = false, down = false, up = false;
        for (int i = 0; i < 8; ++i) {
            rows |= fullRow(i);
            cols |= fullCol(i);
            down |= diag(i, 1); // "\": x grows with y
            up |= diag(i, -1);  // "/"
        }
        EXPECT_EQ(rows, c.Rows) << int(c.Style) << r.Picture(clGreen);
        EXPECT_EQ(cols, c.Cols) << int(c.Style);
        EXPECT_EQ(down, c.Down) << int(c.Style);
        EXPECT_EQ(up, c.Up) << int(c.Style);
        // 8 pixels a line in each 8 x 8 cell; the cross shares one, the
        // diagonal cross none.
        const int perCell = c.Style == bsCross ? 15 : c.Style == bsDiagCross ? 16 : 8;
        EXPECT_EQ(red, perCell * 16) << int(c.Style);
    }
}

TEST(CanvasBrushes, ClearBrushFillsNothing)
{
    TTestRaster r(20, 20);
    r.C.Brush.Style = bsClear;
    r.C.Pen.Style = psClear;
    r.C.FillRect(Rect(0, 0, 20, 20));
    r.C.Rectangle(0, 0, 20, 20);
    r.C.Ellipse(0, 0, 20, 20);
    r.C.Polygon(Pts({{0, 0}, {19, 0}, {10, 19}}));
    r.C.Pie(0, 0, 20, 20, 20, 10, 10, 0);
    EXPECT_TRUE(r.Ink().empty()) << r.Picture();
}

TEST(CanvasBrushes, PatternBitmapTilesFromTheDeviceOrigin)
{
    auto pattern = std::make_shared<QImage>(3, 2, QImage::Format_RGB32);
    const QRgb colours[2][3] = {{0xFF0000FF, 0xFF00FF00, 0xFFFF0000}, {0xFF000000, 0xFFFFFF00, 0xFF00FFFF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pattern->setPixel(x, y, colours[y][x]);
    TTestRaster r(20, 20);
    r.C.Brush.Bitmap = pattern;
    r.C.FillRect(Rect(4, 5, 17, 16));
    for (int y = 5; y < 16; ++y)
        for (int x = 4; x < 17; ++x) {
            const QRgb q = colours[y % 2][x % 3];
            ASSERT_EQ(r.At(x, y), RGB(qRed(q), qGreen(q), qBlue(q))) << x << "," << y;
        }
    EXPECT_EQ(r.At(3, 5), clWhite);
    EXPECT_EQ(r.At(17, 15), clWhite);
}

TEST(CanvasBrushes, PolygonsFillAlternateUnlessWinding)
{
    // A five-pointed star drawn in one stroke: its centre is inside twice.
    const auto star = Pts({{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}});
    TTestRaster alt(40, 40), wind(40, 40);
    for (TTestRaster* r : {&alt, &wind}) {
        r->C.Pen.Style = psClear;
        r->C.Brush.Color = clRed;
    }
    wind.C.SetPolyFillMode(WINDING);
    alt.C.Polygon(star);
    wind.C.Polygon(star);
    EXPECT_EQ(alt.At(20, 21), clWhite) << alt.Picture();
    EXPECT_EQ(wind.At(20, 21), clRed) << wind.Picture();
    EXPECT_EQ(alt.At(20, 6), clRed);
    EXPECT_EQ(wind.At(20, 6), clRed);
}

// ---------------------------------------------------------------------------
// Rectangles, ellipses, arcs

TEST(CanvasFigures, RectangleCoversItsBoxWithoutTheRightAndBottomEdges)
{
    TTestRaster r(16, 16);
    r.C.Brush.Color = clRed;
    r.C.Rectangle(2, 3, 12, 10);
    EXPECT_EQ(r.InkBox(), (TRect{2, 3, 11, 9})) << r.Picture();
    for (int x = 2; x <= 11; ++x) {
        EXPECT_EQ(r.At(x, 3), clBlack);
        EXPECT_EQ(r.At(x, 9), clBlack);
    }
    for (int y = 4; y <= 8; ++y)
        for (int x = 3; x <= 10; ++x)
            EXPECT_EQ(r.At(x, y), clRed) << x << "," << y;

    // Corners given the other way round mean the same box.
    TTestRaster s(16, 16);
    s.C.Brush.Color = clRed;
    s.C.Rectangle(12, 10, 2, 3);
    EXPECT_TRUE(SameImage(r.C.Image(), s.C.Image()));

    TTestRaster f(16, 16);
    f.C.Brush.Color = clRed;
    f.C.FillRect(Rect(2, 3, 12, 10));
    EXPECT_EQ(f.InkBox(), (TRect{2, 3, 11, 9}));
    EXPECT_EQ(f.Ink().size(), 70u);
    f.C.Pen.Style = psClear;
    f.C.Brush.Color = clBlue;
    f.C.Rectangle(2, 3, 12, 10); // no outline: the brush covers the box
    EXPECT_EQ(f.Ink().size(), 70u);
    EXPECT_EQ(f.At(11, 9), clBlue);
}

TEST(CanvasFigures, EllipseStaysInItsBoxAndIsSymmetric)
{
    for (bool pen : {true, false}) {
        TTestRaster r(24, 24);
        r.C.Brush.Color = clRed;
        if (!pen)
            r.C.Pen.Style = psClear;
        r.C.Ellipse(3, 4, 21, 18);
        EXPECT_EQ(r.InkBox(), (TRect{3, 4, 20, 17})) << pen << r.Picture();
        for (const TPoint& p : r.Ink()) {
            EXPECT_EQ(r.At(23 - p.x, p.y), r.At(p.x, p.y)) << pen << " mirror of " << p.x << "," << p.y;
            EXPECT_EQ(r.At(p.x, 21 - p.y), r.At(p.x, p.y)) << pen << " mirror of " << p.x << "," << p.y;
        }
        EXPECT_EQ(r.At(12, 11), clRed);
        if (pen) {
            EXPECT_EQ(r.At(3, 11), clBlack);
            EXPECT_EQ(r.At(12, 4), clBlack);
        }
    }
}

TEST(CanvasFigures, ArcWithStartEqualToEndIsTheWholeEllipse)
{
    TTestRaster arc(30, 30), ellipse(30, 30);
    arc.C.Arc(2, 2, 28, 24, 28, 5, 28, 5);
    ellipse.C.Brush.Style = bsClear;
    ellipse.C.Ellipse(2, 2, 28, 24);
    EXPECT_TRUE(SameImage(arc.C.Image(), ellipse.C.Image())) << arc.Picture() << ellipse.Picture();

    TTestRaster pie(30, 30), full(30, 30);
    pie.C.Pen.Style = full.C.Pen.Style = psClear;
    pie.C.Brush.Color = full.C.Brush.Color = clRed;
    pie.C.Pie(2, 2, 28, 24, 0, 0, 0, 0);
    full.C.Ellipse(2, 2, 28, 24);
    EXPECT_TRUE(SameImage(pie.C.Image(), full.C.Image())) << pie.Picture() << full.Picture();
}

// In which quarters about the centre (20, 20) the ink lies.
struct TQuarters {
    bool UpperRight = false, UpperLeft = false, LowerLeft = false, LowerRight = false;
};
TQuarters Quarters(TTestRaster& r, TColor c)
{
    TQuarters q;
    for (int y = 0; y < r.H(); ++y)
        for (int x = 0; x < r.W(); ++x) {
            if (r.At(x, y) != c || std::abs(x - 20) < 3 || std::abs(y - 20) < 3)
                continue;
            (x > 20 ? (y < 20 ? q.UpperRight : q.LowerRight) : (y < 20 ? q.UpperLeft : q.LowerLeft)) = true;
        }
    return q;
}

TEST(CanvasFigures, ArcsRunCounterClockwiseFromStartRayToEndRay)
{
    {
        TTestRaster r(41, 41);
        r.C.Arc(0, 0, 41, 41, 40, 20, 20, 0); // from three o'clock to twelve
        const TQuarters q = Quarters(r, clBlack);
        EXPECT_TRUE(q.UpperRight) << r.Picture();
        EXPECT_FALSE(q.UpperLeft || q.LowerLeft || q.LowerRight) << r.Picture();
    }
    {
        TTestRaster r(41, 41);
        r.C.Arc(0, 0, 41, 41, 20, 0, 40, 20); // twelve round to three
        const TQuarters q = Quarters(r, clBlack);
        EXPECT_TRUE(q.UpperLeft && q.LowerLeft && q.LowerRight) << r.Picture();
        EXPECT_FALSE(q.UpperRight) << r.Picture();
    }
    {
        // The rays need not touch the ellipse: only their direction counts.
        TTestRaster r(41, 41);
        r.C.Arc(0, 0, 41, 41, 20 - 100, 21, 21, 20 + 100); // nine o'clock to six
        const TQuarters q = Quarters(r, clBlack);
        EXPECT_TRUE(q.LowerLeft) << r.Picture();
        EXPECT_FALSE(q.UpperRight || q.UpperLeft || q.LowerRight) << r.Picture();
    }
}

TEST(CanvasFigures, PieAndChordFillTheirPart)
{
    TTestRaster pie(41, 41);
    pie.C.Brush.Color = clRed;
    pie.C.Pie(0, 0, 41, 41, 40, 20, 20, 0);
    EXPECT_EQ(pie.At(28, 12), clRed) << pie.Picture();
    EXPECT_EQ(pie.At(12, 28), clWhite);
    EXPECT_EQ(pie.At(12, 12), clWhite);
    EXPECT_EQ(pie.At(30, 20), clBlack); // the radius to the start

    TTestRaster chord(41, 41);
    chord.C.Brush.Color = clRed;
    chord.C.Chord(0, 0, 41, 41, 40, 20, 20, 0);
    EXPECT_EQ(chord.At(33, 7), clRed) << chord.Picture();
    EXPECT_EQ(chord.At(24, 16), clWhite); // beyond the chord, by the centre
    EXPECT_EQ(chord.At(12, 28), clWhite);
}

// ---------------------------------------------------------------------------
// Pixels and state

TEST(CanvasPixels, GetAndSetPixel)
{
    TTestRaster r(5, 4);
    r.C.SetPixel(2, 3, RGB(1, 2, 3));
    EXPECT_EQ(r.At(2, 3), RGB(1, 2, 3));
    EXPECT_EQ(r.Img.pixel(2, 3) & 0xFFFFFF, 0x010203u);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {100000, 100000}}) {
        EXPECT_EQ(r.At(x, y), CLR_INVALID);
        r.C.SetPixel(x, y, clRed);
    }
    EXPECT_EQ(r.Ink().size(), 1u);
    r.C.Pen.Mode = pmNotXor; // the pen mode is not for pixels
    r.C.SetPixel(0, 0, clRed);
    EXPECT_EQ(r.At(0, 0), clRed);
}

TEST(CanvasPixels, PixelsAndPainterDrawingMixWhileThePainterIsOpen)
{
    TTestRaster r(20, 20);
    r.C.Brush.Color = clRed;
    r.C.Ellipse(0, 0, 20, 20);            // through the painter
    EXPECT_EQ(r.At(10, 10), clRed);       // visible at once
    r.C.SetPixel(10, 10, clBlue);         // straight into the image
    r.C.MoveTo(0, 10);
    r.C.LineTo(5, 10);                    // one-pixel line: also straight in
    r.C.Rectangle(12, 12, 16, 16);        // painter again
    const QImage& img = r.C.Image();
    EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.pixel(3, 10) & 0xFFFFFF, 0u);
    EXPECT_EQ(img.pixel(14, 14) & 0xFFFFFF, 0xFF0000u);
}

TEST(CanvasPixels, ChangedPenAndBrushApplyToTheNextCall)
{
    TTestRaster r(30, 10);
    r.C.Brush.Color = clRed;
    r.C.Ellipse(0, 0, 10, 10);
    r.C.Pen.Color = clBlue;
    r.C.Brush.Color = clLime;
    r.C.Ellipse(10, 0, 20, 10);
    r.C.Pen.Width = 3;
    r.C.Ellipse(20, 0, 30, 10);
    EXPECT_EQ(r.At(0, 5), clBlack);
    EXPECT_EQ(r.At(5, 5), clRed);
    EXPECT_EQ(r.At(10, 5), clBlue);
    EXPECT_EQ(r.At(15, 5), clLime);
    EXPECT_EQ(r.At(21, 5), clBlue);
}

TEST(CanvasPixels, EmptyImageIsSafe)
{
    QImage none;
    TRasterCanvas c(&none);
    c.MoveTo(0, 0);
    c.LineTo(10, 10);
    c.Rectangle(0, 0, 5, 5);
    c.Ellipse(0, 0, 5, 5);
    c.TextOut(0, 0, "abc");
    c.FillRect(Rect(0, 0, 3, 3));
    EXPECT_EQ(c.GetPixel(0, 0), CLR_INVALID);
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 0, 0}));
    TBitmap empty;
    empty.Canvas().Rectangle(0, 0, 4, 4);
    EXPECT_TRUE(empty.Empty());
}

// Devices without direct pixels (printers) get everything through the
// painter; an image of another format takes that road too.
TEST(CanvasPixels, PainterRoadDrawsTheSameFigures)
{
    QImage img(20, 20, QImage::Format_RGB16);
    img.fill(Qt::white);
    TRasterCanvas c(&img);
    c.Brush.Color = clRed;
    c.MoveTo(1, 1);
    c.LineTo(9, 1);
    c.Rectangle(2, 4, 12, 10);
    c.Pen.Style = psDot;
    c.Brush.Style = bsClear;
    c.Polyline(std::vector<TPoint>{{0, 15}, {20, 15}});
    c.Font.Size = 8;
    c.TextOut(12, 0, "Ab");
    const QImage& out = c.Image();
    auto at = [&](int x, int y) { return out.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(1, 1), 0u);
    EXPECT_EQ(at(8, 1), 0u);
    EXPECT_EQ(at(9, 1), 0xFFFFFFu); // the end pixel stays out
    EXPECT_EQ(at(2, 4), 0u);
    EXPECT_EQ(at(11, 9), 0u);
    EXPECT_EQ(at(12, 10), 0xFFFFFFu);
    EXPECT_EQ(at(6, 6), 0xFF0000u);
    EXPECT_EQ(at(1, 15), 0u);
    EXPECT_EQ(at(4, 15), 0xFFFFFFu); // three on, three off
    int text = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 12; x < 20; ++x)
            text += at(x, y) == 0;
    EXPECT_GT(text, 0);
}

TEST(CanvasPixels, RebindStartsOnTheNewImage)
{
    QImage a(10, 10, QImage::Format_RGB32), b(20, 20, QImage::Format_RGB32);
    a.fill(Qt::white);
    b.fill(Qt::white);
    TRasterCanvas c(&a);
    c.Brush.Color = clRed;
    c.Rectangle(0, 0, 10, 10);
    c.Rebind(&b);
    c.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 20, 20}));
    EXPECT_EQ(a.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(b.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(c.Image().pixel(15, 15) & 0xFFFFFF, 0xFF0000u);
}

} // namespace
