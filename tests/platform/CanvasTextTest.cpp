// Text on the raster canvas: fonts, sizes per canvas resolution, alignment,
// escapement, background and letter spacing.

#include "CanvasTestSupport.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(CanvasFonts, WindowsFaceNamesComeThroughTheirMetricAliases)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        // the printer faces of the sheet frame and the window font stand in
        // through the canvas's own substitutes
        {"P131", "Liberation Sans Narrow"},
        {"Ch122", "Liberation Sans Narrow"},
        {"T132", "Liberation Sans Narrow"},
        {"MS Sans Serif", "Liberation Sans"},
    };
    for (auto [name, family] : cases) {
        TFont f;
        f.Name = name;
        EXPECT_EQ(QFontInfo(TCanvas::MakeQFont(f, 96)).family().toStdString(), family) << name;
    }
}

TEST(CanvasFonts, PixelSizeIsPointsTimesResolutionOver72RoundedToEven)
{
    struct TCase {
        int Size, Ppi, Pixels;
    };
    const TCase cases[] = {
        {8, 96, 11},   // 10.67
        {10, 96, 13},  // 13.33
        {9, 96, 12},   // exactly 12
        {10, 300, 42}, // 41.67
        {3, 60, 2},    // 2.5: to the even neighbour
        {15, 60, 12},  // 12.5
        {21, 60, 18},  // 17.5
        {0, 96, 1},    // never below one pixel
    };
    for (const auto& c : cases) {
        TFont f;
        f.Size = c.Size;
        EXPECT_EQ(TCanvas::MakeQFont(f, c.Ppi).pixelSize(), c.Pixels) << c.Size << "pt at " << c.Ppi;
    }
    TFont f;
    f.Style = fsBold | fsItalic | fsUnderline;
    const QFont q = TCanvas::MakeQFont(f, 96);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.strikeOut());
}

TEST(CanvasFonts, EachCanvasHasItsOwnPixelsPerInch)
{
    TTestRaster screen(200, 100), print(400, 200);
    screen.C.Font.Size = print.C.Font.Size = 10;
    print.C.FontPixelsPerInch = 300;
    const double ratio = double(print.C.TextHeight("H")) / screen.C.TextHeight("H");
    EXPECT_GT(ratio, 2.9);
    EXPECT_LT(ratio, 3.35);
    screen.C.TextOut(5, 5, "H");
    print.C.TextOut(5, 5, "H");
    const TRect a = screen.InkBox(), b = print.InkBox();
    const double inkRatio = double(b.Bottom - b.Top + 1) / (a.Bottom - a.Top + 1);
    EXPECT_GT(inkRatio, 2.8);
    EXPECT_LT(inkRatio, 3.5);
}

TEST(CanvasText, LetterSpacingAddsPixelsAfterEachCharacter)
{
    TTestRaster r(300, 40);
    r.C.Font.Size = 12;
    const std::string text = "Карта HH"; // eight characters
    const TSize plain = r.C.TextExtent(text);
    r.C.SetTextCharacterExtra(4);
    const TSize spaced = r.C.TextExtent(text);
    EXPECT_EQ(spaced.cx, plain.cx + 8 * 4);
    EXPECT_EQ(spaced.cy, plain.cy);
    EXPECT_EQ(r.C.TextWidth(text), spaced.cx);
    EXPECT_EQ(r.C.TextHeight(text), spaced.cy);

    // Drawn, the ink of four letters spreads by three spacings.
    TTestRaster a(200, 40), b(200, 40);
    a.C.Font.Size = b.C.Font.Size = 12;
    a.C.Brush.Style = b.C.Brush.Style = bsClear;
    b.C.SetTextCharacterExtra(5);
    a.C.TextOut(10, 5, "HHHH");
    b.C.TextOut(10, 5, "HHHH");
    const TRect ia = a.InkBox(), ib = b.InkBox();
    EXPECT_EQ(ib.Left, ia.Left);
    EXPECT_EQ(ib.Right - ib.Left, ia.Right - ia.Left + 15) << a.Picture() << b.Picture();
}

TEST(CanvasText, TextOutPlacesTheTopLeftCornerAndMovesThePen)
{
    TTestRaster r(200, 60);
    r.C.Font.Size = 14;
    r.C.Brush.Style = bsClear;
    const TSize ext = r.C.TextExtent("Hq");
    r.C.TextOut(20, 10, "Hq");
    const TRect ink = r.InkBox();
    EXPECT_GE(ink.Left, 20);
    EXPECT_LE(ink.Left, 22);
    EXPECT_GT(ink.Top, 10);             // the cell has room above the capitals
    EXPECT_LT(ink.Bottom, 10 + ext.cy); // and the descender stays inside
    EXPECT_GT(ink.Bottom, 10 + ext.cy - 6);
    EXPECT_LT(ink.Right, 20 + ext.cx);
    EXPECT_EQ(r.C.PenPos, (TPoint{20 + ext.cx, 10}));
}

TEST(CanvasText, AlignmentMovesTheReferencePoint)
{
    auto draw = [](unsigned align, int x, int y) {
        auto r = std::make_unique<TTestRaster>(200, 80);
        r->C.Font.Size = 12;
        r->C.Brush.Color = clYellow; // the cell shows too
        r->C.SetTextAlign(align);
        r->C.TextOut(x, y, "Align Ё");
        r->C.Image();
        return r;
    };
    auto probe = draw(TA_LEFT | TA_TOP, 0, 0);
    const TSize ext = probe->C.TextExtent("Align Ё");
    const int x = 100, y = 40;
    auto left = [&](int dx, int dy) { return draw(TA_LEFT | TA_TOP, x + dx, y + dy); };
    EXPECT_TRUE(SameImage(draw(TA_RIGHT | TA_TOP, x, y)->Img, left(-ext.cx, 0)->Img));
    EXPECT_TRUE(SameImage(draw(TA_CENTER | TA_TOP, x, y)->Img, left(-ext.cx / 2, 0)->Img));
    EXPECT_TRUE(SameImage(draw(TA_LEFT | TA_BOTTOM, x, y)->Img, left(0, -ext.cy)->Img));
    EXPECT_TRUE(SameImage(draw(TA_CENTER | TA_BOTTOM, x, y)->Img, left(-ext.cx / 2, -ext.cy)->Img));

    // On the baseline, the capitals stand on the reference row.
    TTestRaster b(200, 80);
    b.C.Font.Size = 12;
    b.C.Brush.Style = bsClear;
    b.C.SetTextAlign(TA_BASELINE | TA_LEFT);
    b.C.TextOut(10, 40, "HIH");
    EXPECT_EQ(b.InkBox().Bottom, 39) << b.Picture();
}

TEST(CanvasText, BackgroundIsFilledWithASolidBrushOnly)
{
    TTestRaster solid(200, 50);
    solid.C.Font.Size = 12;
    solid.C.Brush.Color = clYellow;
    const TSize ext = solid.C.TextExtent("Фон");
    solid.C.TextOut(10, 5, "Фон");
    EXPECT_EQ(solid.InkBox(), (TRect{10, 5, 10 + ext.cx - 1, 5 + ext.cy - 1}));
    for (int y = 5; y < 5 + ext.cy; ++y)
        for (int x = 10; x < 10 + ext.cx; ++x)
            ASSERT_TRUE(solid.At(x, y) == clYellow || solid.At(x, y) == clBlack) << x << "," << y;

    for (TBrushStyle style : {bsClear, bsHorizontal}) {
        TTestRaster r(200, 50);
        r.C.Font.Size = 12;
        r.C.Brush.Color = clYellow;
        r.C.Brush.Style = style;
        r.C.TextOut(10, 5, "Фон");
        for (const TPoint& p : r.Ink())
            ASSERT_EQ(r.At(p.x, p.y), clBlack) << int(style);
        EXPECT_FALSE(r.Ink().empty());
    }
}

TEST(CanvasText, TextIgnoresThePenModeAndTakesTheFontColour)
{
    TTestRaster r(100, 40);
    r.C.Font.Size = 12;
    r.C.Font.Color = clRed;
    r.C.Brush.Style = bsClear;
    r.C.Pen.Mode = pmNotXor;
    r.C.Pen.Color = clBlue;
    r.C.TextOut(5, 5, "Red");
    const auto ink = r.Ink();
    ASSERT_FALSE(ink.empty());
    for (const TPoint& p : ink)
        ASSERT_EQ(r.At(p.x, p.y), clRed);
}

TEST(CanvasText, EscapementTurnsTheTextCounterClockwiseAboutTheReferencePoint)
{
    const std::string text = "HHHHHH";
    TTestRaster r(120, 120);
    r.C.Font.Size = 12;
    r.C.Brush.Color = clYellow;
    r.C.Font.Escapement = 900; // reads upwards
    const TSize ext = r.C.TextExtent(text);
    r.C.TextOut(40, 100, text);
    EXPECT_EQ(r.InkBox(), (TRect{40, 100 - ext.cx, 40 + ext.cy - 1, 99})) << r.Picture();

    TTestRaster u(120, 120);
    u.C.Font.Size = 12;
    u.C.Brush.Style = bsClear;
    u.C.Font.Escapement = 1800; // upside down, to the left
    u.C.TextOut(100, 60, text);
    const TRect ink = u.InkBox();
    EXPECT_LE(ink.Right, 100);
    EXPECT_GT(ink.Left, 100 - ext.cx - 1);
    EXPECT_LE(ink.Bottom, 60);
    EXPECT_GT(ink.Top, 60 - ext.cy - 1);
    EXPECT_GT(ink.Right - ink.Left, ink.Bottom - ink.Top) << u.Picture();

    // The measures do not turn.
    EXPECT_EQ(u.C.TextExtent(text), ext);
}

TEST(CanvasText, CyrillicRenders)
{
    TTestRaster cyr(200, 40), unknown(200, 40);
    for (TTestRaster* r : {&cyr, &unknown}) {
        r->C.Font.Size = 12;
        r->C.Brush.Style = bsClear;
    }
    cyr.C.TextOut(5, 5, "Жёлтый дом");
    unknown.C.TextOut(5, 5, "?????? ???");
    EXPECT_GT(cyr.Ink().size(), 40u);
    EXPECT_FALSE(SameImage(cyr.C.Image(), unknown.C.Image()));
    EXPECT_GT(cyr.C.TextWidth("Жёлтый дом"), 40);
}

TEST(CanvasText, BoldAndItalicShow)
{
    auto ink = [](TFontStyles style) {
        TTestRaster r(200, 40);
        r.C.Font.Size = 12;
        r.C.Font.Style = style;
        r.C.Brush.Style = bsClear;
        r.C.TextOut(5, 5, "Mill");
        return r.Ink();
    };
    const auto regular = ink(0);
    EXPECT_GT(ink(fsBold).size(), regular.size() + 5);
    EXPECT_NE(ink(fsItalic), regular);
}

} // namespace
