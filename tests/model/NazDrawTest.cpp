// Drawing names: turned texts, names fitted to their baselines on the screen,
// names at print scale, and the text of the shipped fonts on a raster canvas.

#include "ModelTestSupport.h"

#include "geocalc/GeoCalcCpp.h"
#include "model/NazDraw.h"
#include "model/ViewRule.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include <cmath>
#include <stdexcept>

namespace {

struct TText {
    int x, y;
    std::string text;
    int escapement;
    friend bool operator==(const TText&, const TText&) = default;
};

std::ostream& operator<<(std::ostream& os, const TText& t)
{
    return os << "(" << t.x << "," << t.y << ",\"" << t.text << "\"," << t.escapement << ")";
}

std::vector<TText> Texts(const TRecordingCanvas& c)
{
    std::vector<TText> out;
    for (const auto& call : c.Calls)
        if (call.Op == "TextOut") out.push_back({call.Args[0], call.Args[1], call.Text, call.Font.Escapement});
    return out;
}

std::vector<const TRecordedCall*> TextCalls(const TRecordingCanvas& c)
{
    std::vector<const TRecordedCall*> out;
    for (const auto& call : c.Calls)
        if (call.Op == "TextOut") out.push_back(&call);
    return out;
}

// The sheet record of a raster orientation that maps ground (X, Y) to the
// pixel (Y, −X).
ROrn PlainOrientation()
{
    ROrn o;
    o.S = 1;
    o.kx = 1;
    o.ky = 1;
    return o;
}

class NazDrawTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // screen x = Y, screen y = 1000 − X
        ViewXTop = 1000;
        ViewYLeft = 0;
        ViewScale = 1;
        Canvas.Font.Size = 10;
    }

    // A name whose screen baseline is given in the view above.
    static std::unique_ptr<TNazv> ScreenName(const std::string& text, const std::vector<TPoint>& pts, uint8_t size)
    {
        auto n = std::make_unique<TNazv>();
        n->Text = text;
        n->FontName = "Times New Roman";
        n->Size = size;
        n->Color = clNavy;
        std::vector<TXY> v;
        for (const TPoint& p : pts) v.push_back({1000.0 - p.y, 1.0 * p.x});
        n->SetPoints(v);
        return n;
    }
};

// ---------------------------------------------------------------------------
// Turned texts

TEST_F(NazDrawTest, SegmentAngleByDirection)
{
    struct Case {
        int dx, dy;
        double angle;
    };
    const Case cases[] = {
        {10, 0, 0},   {-10, 0, 0},    // level, either way
        {0, 10, 90},  {0, -10, -90},  // down, up
        {10, 10, 45}, {-10, 10, 135}, {-10, -10, 225}, {10, -10, -45},
        {-10, -1, 270 - std::atan(10.0) * 180 / std::numbers::pi},
    };
    for (const Case& c : cases) {
        double a = 1234;
        SegmentAngle(50, 50, 50 + c.dx, 50 + c.dy, a);
        EXPECT_NEAR(a, c.angle, 1e-12) << c.dx << "," << c.dy;
    }
}

TEST_F(NazDrawTest, RotatedTextHasItsTopLeftAtTheFirstPointAndTheEscapementOfItsDirection)
{
    Canvas.Brush = TBrush{clRed, bsSolid, nullptr};
    Canvas.Font.Escapement = 120;
    DrawRotatedText(Canvas, "Ташкент", 30, 40, 30, 0);  // straight up: reads upward
    DrawRotatedText(Canvas, "Ташкент", 30, 40, 60, 70);  // 45° down
    DrawRotatedText(Canvas, "Ташкент", 30, 40, 0, 40);   // level to the left: still 0
    EXPECT_EQ(Texts(Canvas), (std::vector<TText>{{30, 40, "Ташкент", 900},
                                                 {30, 40, "Ташкент", -450},
                                                 {30, 40, "Ташкент", 0}}));
    for (const TRecordedCall* c : TextCalls(Canvas)) {
        EXPECT_EQ(c->Brush.Style, bsClear);
        EXPECT_EQ(c->CharacterExtra, 0);
        EXPECT_EQ(c->Font.Size, 10);
    }
    // the canvas font keeps its own escapement; the brush is left clear
    EXPECT_EQ(Canvas.Font.Escapement, 120);
    EXPECT_EQ(Canvas.Brush.Style, bsClear);
    EXPECT_EQ(Canvas.Brush.Color, clWhite);
}

TEST_F(NazDrawTest, OverARasterTextsTakeTheLetterSpacingAndTheCellHeightAsSize)
{
    VectorizerMode = 1;
    struct Case {
        int size, spacing;
    };
    for (const Case c : {Case{10, 3}, Case{15, 3}, Case{16, 8}}) {
        Canvas.Clear();
        Canvas.Font.Size = c.size;
        const int h = Canvas.TextHeight("Гора");
        DrawRotatedText(Canvas, "Гора", 5, 5, 50, 5);
        ASSERT_EQ(Canvas.Count("TextOut"), 1);
        const TRecordedCall& t = Canvas.Calls[0];
        EXPECT_EQ(t.CharacterExtra, c.spacing) << c.size;
        EXPECT_EQ(t.Font.Size, h) << c.size;
        // both undone afterwards
        EXPECT_EQ(Canvas.Font.Size, c.size);
        EXPECT_EQ(Canvas.TextCharacterExtra(), 0);
    }
    // print canvases never take them
    Canvas.Clear();
    Canvas.Font.Size = 16;
    PrintRotatedText(Canvas, "Гора", 5, 5, 50, 5);
    ASSERT_EQ(Canvas.Count("TextOut"), 1);
    EXPECT_EQ(Canvas.Calls[0].CharacterExtra, 0);
    EXPECT_EQ(Canvas.Calls[0].Font.Size, 16);
}

TEST_F(NazDrawTest, AFontOfSizeZeroPutsNothingOut)
{
    Canvas.Font.Size = 0;
    DrawRotatedText(Canvas, "Гора", 5, 5, 50, 5);
    VectorizerMode = 1;
    DrawRotatedText(Canvas, "Гора", 5, 5, 50, 5);
    EXPECT_EQ(Canvas.Count("TextOut"), 0);
    EXPECT_EQ(Canvas.Font.Size, 0);
}

// ---------------------------------------------------------------------------
// Names on the screen

TEST_F(NazDrawTest, TwoPointNameIsCutToItsBaselineButNeverBelowFour)
{
    struct Case {
        std::vector<TPoint> baseline;
        uint8_t size;
        int drawn;
    };
    const Case cases[] = {
        {{{100, 100}, {400, 100}}, 40, 30}, // 300 px, 9 letters: round(300 / 10)
        {{{100, 100}, {400, 100}}, 20, 20}, // smaller than the fit: kept
        {{{100, 100}, {120, 100}}, 20, 4},  // round(20 / 10) = 2, raised to 4
    };
    for (const Case& c : cases) {
        Canvas.Clear();
        auto n = ScreenName("Самарканд", c.baseline, c.size);
        DrawName(*n, Canvas);
        ASSERT_EQ(Canvas.Count("TextOut"), 1);
        const TRecordedCall& t = *TextCalls(Canvas)[0];
        EXPECT_EQ(t.Font.Size, c.drawn);
        EXPECT_EQ(t.Font.Name, "Times New Roman");
        EXPECT_EQ(t.Font.Color, clNavy);
        EXPECT_EQ(t.Brush.Style, bsClear);
        EXPECT_EQ(Canvas.Font.Size, c.size); // restored
    }
    EXPECT_TRUE(ScreenPoints.empty());
    EXPECT_TRUE(ScreenPoints2.empty());
}

TEST_F(NazDrawTest, TwoPointNameTurnsAlongItsBaseline)
{
    struct Case {
        TPoint a, b;
        int escapement;
    };
    const Case cases[] = {
        {{100, 100}, {400, 400}, -450}, // down to the right
        {{100, 400}, {400, 100}, 450},  // up to the right
        {{100, 400}, {100, 100}, 900},  // straight up: reads upward
        {{400, 100}, {100, 100}, 0},    // level to the left: left to right from the first point
    };
    for (const Case& c : cases) {
        Canvas.Clear();
        auto n = ScreenName("Ош", {c.a, c.b}, 10);
        DrawName(*n, Canvas);
        EXPECT_EQ(Texts(Canvas), (std::vector<TText>{{c.a.x, c.a.y, "Ош", c.escapement}}));
    }
}

TEST_F(NazDrawTest, DisplayTextEraseFlagAndEmptyTexts)
{
    auto n = ScreenName("Старое", {{10, 10}, {300, 10}}, 10);
    n->DisplayText = "Новое";
    NameEraseFlag = 1;
    DrawName(*n, Canvas);
    ASSERT_EQ(Canvas.Count("TextOut"), 1);
    EXPECT_EQ(Canvas.Calls[0].Text, "Новое");
    EXPECT_EQ(Canvas.Calls[0].Font.Color, clWhite);

    Canvas.Clear();
    n->Text.clear();
    n->DisplayText.clear();
    DrawName(*n, Canvas);
    EXPECT_EQ(Canvas.Count("TextOut"), 0);
}

TEST_F(NazDrawTest, OverARasterATwoPointNameKeepsItsFittedSizeWithLetterSpacing)
{
    VectorizerMode = 1;
    ActiveOrn = PlainOrientation(); // ground (X, Y) on pixel (Y, −X)
    for (uint8_t size : {10, 20}) {
        Canvas.Clear();
        auto n = std::make_unique<TNazv>();
        n->Text = "Ош";
        n->Size = size;
        n->Color = clRed;
        n->SetPoints({{-100, 100}, {-100, 400}});
        DrawName(*n, Canvas);
        ASSERT_EQ(Canvas.Count("TextOut"), 1);
        const TRecordedCall& t = Canvas.Calls[0];
        EXPECT_EQ(t.Args, (std::vector<int>{100, 100}));
        EXPECT_EQ(t.Font.Size, size);
        EXPECT_EQ(t.CharacterExtra, size > 15 ? 8 : 3);
        EXPECT_EQ(Canvas.TextCharacterExtra(), 0);
        EXPECT_EQ(Canvas.Font.Size, size);
    }
}

TEST_F(NazDrawTest, CurvedNameGoesLetterByLetterOneStepApart)
{
    // a straight baseline of three points, 200 px, 4 letters: step 50
    auto n = ScreenName("ШДМД", {{0, 100}, {100, 100}, {200, 100}}, 72);
    DrawName(*n, Canvas);
    // Ш and М take 1.25 steps (round(62.5) = 62), Д one
    EXPECT_EQ(Texts(Canvas), (std::vector<TText>{{0, 100, "Ш", 0}, {62, 100, "Д", 0}, {112, 100, "М", 0},
                                                 {174, 100, "Д", 0}}));
    for (const TRecordedCall* t : TextCalls(Canvas)) EXPECT_EQ(t->Font.Size, 50);
    // the fitted size stays on the canvas
    EXPECT_EQ(Canvas.Font.Size, 50);
}

TEST_F(NazDrawTest, WideLettersAreTheFourteenOfTheList)
{
    const std::string wide = "ЫМШымшФфЩщЖжЮю";
    const std::string narrow = "ДПдпAWЪЬЭЯ";
    auto n = ScreenName(wide + narrow, {{0, 100}, {2400, 100}, {4800, 100}}, 10);
    DrawName(*n, Canvas);
    const auto t = Texts(Canvas);
    ASSERT_EQ(t.size(), 24u);
    // step 4800 / 24 = 200: 250 after a wide letter, 200 after any other
    for (size_t i = 1; i < t.size(); ++i) EXPECT_EQ(t[i].x - t[i - 1].x, i <= 14 ? 250 : 200) << t[i - 1].text;
}

TEST_F(NazDrawTest, NameAlongABentBaselineTurnsWithIt)
{
    // east, then south
    auto n = ScreenName("Чирчикдарья", {{100, 100}, {300, 100}, {300, 300}}, 100);
    DrawName(*n, Canvas);
    const auto t = Texts(Canvas);
    ASSERT_EQ(t.size(), 11u);
    const double step = 400.0 / 11;
    EXPECT_EQ(t.front().escapement, 0);
    EXPECT_EQ(t.front().x, 100);
    EXPECT_EQ(t.front().y, 100);
    EXPECT_LT(t.back().escapement, -700); // nearly straight down at the end
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_LE(t[i].escapement, t[i - 1].escapement) << i; // turns one way only
        // each letter starts where the one before ended, one step on
        const double d = std::hypot(t[i].x - t[i - 1].x, t[i].y - t[i - 1].y);
        EXPECT_NEAR(d, step, 1.0) << i;
    }
    // the letters follow the smoothed bend: inside it, the last one at most a
    // step past the baseline's end (the curve cuts the corner)
    for (const TText& l : t) {
        EXPECT_GE(l.x, 100);
        EXPECT_LE(l.x, 300);
        EXPECT_GE(l.y, 100);
        EXPECT_LE(l.y, 300 + step);
    }
}

TEST_F(NazDrawTest, CoincidingResampledPointsShowTheErrorOnceAndEndTheName)
{
    // steps of 0.2 px: the first resampled point rounds onto the first vertex
    TNn pts{{40, 60}, {41, 60}, {42, 60}};
    Ui.ExpectMessage("Ошибка в координатах названия: Ташкентская\nЭкранные координаты X=40 Y=60");
    DrawNameAlongBaseline(Canvas, "Ташкентская", 3, pts, 1, 0);
    // the whole text once more, from the first point toward the last
    EXPECT_EQ(Texts(Canvas), (std::vector<TText>{{40, 60, "Ташкентская", 0}}));
    EXPECT_EQ(Canvas.TextCharacterExtra(), 0);
}

TEST_F(NazDrawTest, NamesOfOneOrNoPoint)
{
    auto one = ScreenName("Точка", {{70, 80}}, 12);
    DrawName(*one, Canvas);
    EXPECT_EQ(Texts(Canvas), (std::vector<TText>{{70, 80, "Точка", 0}}));
    Canvas.Clear();
    auto none = ScreenName("Пусто", {}, 12);
    DrawName(*none, Canvas);
    EXPECT_EQ(Canvas.Count("TextOut"), 0);
}

TEST_F(NazDrawTest, FarAwayNamesStayOnTheDevice)
{
    ViewScale = 1e12L;
    // the curved name's points all end on the same far point, on the screen and in print
    Ui.ExpectMessage("Ошибка в координатах названия: Даль");
    Ui.ExpectMessage("Ошибка в координатах названия: Даль");
    for (auto pts : {std::vector<TPoint>{{1, 1}}, std::vector<TPoint>{{1, 1}, {2, 1}},
                     std::vector<TPoint>{{1, 1}, {2, 1}, {3, 2}}}) {
        auto n = ScreenName("Даль", pts, 10);
        DrawName(*n, Canvas);
        PrintName(*n, Canvas, 10, 2, 1e300, 1e300);
    }
    for (const auto& call : Canvas.Calls)
        for (int v : call.Args) {
            EXPECT_LE(v, 1 << 30);
            EXPECT_GE(v, -(1 << 30));
        }
}

TEST_F(NazDrawTest, AllNamesWithContourNumbersOnlyWhenAsked)
{
    AddCurrentName(ScreenName("Ташкент", {{10, 10}, {300, 10}}, 10));
    AddCurrentName(ScreenName("17", {{10, 50}, {100, 50}}, 10));
    NameList.back()->Flag = 1;
    AddCurrentName(ScreenName("Ангрен", {{10, 90}, {300, 90}}, 10));
    CurrentName = nullptr;

    DrawAllNames(Canvas, 0, 1);
    EXPECT_EQ(Canvas.Count("TextOut"), 0);
    EXPECT_EQ(CurrentName, nullptr);

    DrawAllNames(Canvas, 1, 0);
    EXPECT_EQ(Canvas.Shorts("TextOut"), (std::vector<std::string>{"TextOut(10,10,\"Ташкент\")", "TextOut(10,90,\"Ангрен\")"}));
    EXPECT_EQ(CurrentName, NameList.back().get());

    Canvas.Clear();
    DrawAllNames(Canvas, 1, 1);
    EXPECT_EQ(Canvas.Count("TextOut"), 3);
}

// A canvas that fails on one text.
class TFailingCanvas : public TRecordingCanvas {
public:
    std::string FailOn;
    void TextOut(int x, int y, const std::string& text) override
    {
        if (text == FailOn) throw std::runtime_error("device lost");
        TRecordingCanvas::TextOut(x, y, text);
    }
};

TEST_F(NazDrawTest, AFailingNameIsReportedAndDrawingGoesOn)
{
    AddCurrentName(ScreenName("Ташкент", {{10, 10}, {300, 10}}, 10));
    AddCurrentName(ScreenName("Сбой", {{10, 50}, {300, 50}}, 10));
    AddCurrentName(ScreenName("Ангрен", {{10, 90}, {300, 90}}, 10));
    TFailingCanvas canvas;
    canvas.FailOn = "Сбой";
    Ui.ExpectMessage("Ошибка при выводе названия");
    DrawAllNames(canvas, 1, 0);
    EXPECT_EQ(canvas.Shorts("TextOut"), (std::vector<std::string>{"TextOut(10,10,\"Ташкент\")", "TextOut(10,90,\"Ангрен\")"}));
    EXPECT_EQ(Ui.Prompts.size(), 1u);
    EXPECT_EQ(canvas.Font.Escapement, 0);
    EXPECT_TRUE(ScreenPoints.empty());

    Ui.ExpectMessage("Ошибка при выводе названия");
    PrintName(*NameList[1], canvas, 0, 2, 1.0, 1.0);
}

TEST_F(NazDrawTest, InstalledDrawingDrawsTheNamesTheModelRedraws)
{
    AddCurrentName(ScreenName("Ташкент", {{10, 10}, {300, 10}}, 10));
    InstallNameDrawing();
    EXPECT_TRUE(FindName(Canvas, "Таш"));
    EXPECT_EQ(Canvas.Shorts("TextOut"), (std::vector<std::string>{"TextOut(10,10,\"Ташкент\")"}));
}

// ---------------------------------------------------------------------------
// Names at print scale

TEST_F(NazDrawTest, PrintedNameKeepsItsPrintedSizeOnTheDevicePoints)
{
    ScaleDenominator = 10000;
    // factor 0.5 device pixels a metre; margin 2 mm = round(2 × 10000 × 0.5 / 1000) = 10 pixels
    auto n = ScreenName("Самарканд", {{100, 100}, {120, 100}}, 12);
    n->Bold = 1;
    PrintName(*n, Canvas, 2, 2, 1.5, 0.5);
    ASSERT_EQ(Canvas.Count("TextOut"), 1);
    const TRecordedCall& t = Canvas.Calls[0];
    EXPECT_EQ(t.Args, (std::vector<int>{60, 60}));
    EXPECT_EQ(t.Font.Size, 18); // 12 × 1.5, however short the baseline
    EXPECT_TRUE(t.Font.Bold());
    EXPECT_EQ(t.CharacterExtra, 0);
    EXPECT_TRUE(ScreenPoints.empty());

    // a curved name keeps its size too, and over a raster nothing changes
    Canvas.Clear();
    VectorizerMode = 1;
    auto c = ScreenName("Ош", {{100, 100}, {104, 100}, {108, 100}}, 12);
    PrintName(*c, Canvas, 0, 2, 1.0, 1.0);
    for (const TRecordedCall* l : TextCalls(Canvas)) {
        EXPECT_EQ(l->Font.Size, 12);
        EXPECT_EQ(l->CharacterExtra, 0);
    }
    EXPECT_EQ(Canvas.Count("TextOut"), 2);
}

TEST_F(NazDrawTest, PrintedGeographicNameGoesThroughTheProjection)
{
    CoordKind = 2;
    AxialMeridian = 69 * std::numbers::pi / 180;
    ViewXTop = 41.5 * std::numbers::pi / 180;
    ViewYLeft = 68.9 * std::numbers::pi / 180;
    ScaleDenominator = 10000;
    auto n = std::make_unique<TNazv>();
    n->Text = "Ош";
    n->Size = 10;
    // the view's corner and a point 1 km south, 1 km east of it in the plane
    double x0, y0;
    Mblxy(ViewXTop, ViewYLeft, AxialMeridian, x0, y0);
    double b, l;
    Mxybl(x0 - 1000, y0 + 1000, b, l);
    l += AxialMeridian;
    n->SetPoints({{ViewXTop, ViewYLeft}, {b, l}});
    PrintName(*n, Canvas, 0, 1, 1.0, 0.1);
    ASSERT_EQ(Canvas.Count("TextOut"), 1);
    EXPECT_EQ(Canvas.Calls[0].Args, (std::vector<int>{0, 0}));
    EXPECT_EQ(Canvas.Calls[0].Font.Escapement, -450);

    // stored in metres: the plane rule
    Canvas.Clear();
    PrintName(*n, Canvas, 0, 2, 1.0, 0.1);
    EXPECT_EQ(Canvas.Calls[0].Args, (std::vector<int>{0, 0}));
}

TEST_F(NazDrawTest, CurrentFontGoesToNameCanvasAndControl)
{
    CurrentFontName = "Liberation Serif Condensed Extra Wide Font";
    CurrentFontSize = 14;
    CurrentFontColor = clMaroon;
    CurrentBold = 1;
    CurrentItalic = 1;
    TNazv n;
    Canvas.Font.Style = fsUnderline;
    ApplyCurrentFont(Canvas, n);
    EXPECT_EQ(n.FontName, "Liberation Serif Condense"); // 25 characters
    EXPECT_EQ(n.Size, 14);
    EXPECT_EQ(n.Color, clMaroon);
    EXPECT_EQ(n.Bold, 1);
    EXPECT_EQ(n.Italic, 1);
    EXPECT_EQ(Canvas.Font.Name, n.FontName);
    EXPECT_EQ(Canvas.Font.Style, fsBold | fsItalic);
    EXPECT_EQ(Canvas.Font.Size, 14);
    EXPECT_EQ(Canvas.Font.Color, clMaroon);

    QLabel label;
    ApplyCurrentFontToControl(label);
    EXPECT_EQ(label.height(), 28);
    EXPECT_EQ(label.font().pointSize(), 14);
    EXPECT_TRUE(label.font().bold());
    EXPECT_TRUE(label.font().italic());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
}

// ---------------------------------------------------------------------------
// Cyrillic text with the shipped fonts, on a raster canvas

// The box of the pixels that are not white; empty when there are none.
QRect Ink(const QImage& img)
{
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

TEST_F(NazDrawTest, CyrillicTextRendersWithTheShippedFonts)
{
    const std::string text = "Ташкент Жызза Щучье";
    struct Case {
        const char* face;
        const char* family;
    };
    for (const Case c : {Case{"Times New Roman", "Liberation Serif"}, Case{"Arial", "Liberation Sans"},
                         Case{"DejaVu Sans", "DejaVu Sans"}}) {
        QImage img(600, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        TRasterCanvas canvas(&img);
        canvas.Font.Name = c.face;
        canvas.Font.Size = 16;
        canvas.Font.Color = clBlack;
        const QFont f = canvas.MakeQFont();
        EXPECT_EQ(QFontInfo(f).family().toStdString(), c.family) << c.face;
        const QFontMetrics fm(f);
        for (QChar ch : QString::fromStdString(text)) EXPECT_TRUE(fm.inFont(ch)) << c.face;
        const TSize ext = canvas.TextExtent(text);

        // level, top-left at (20, 30)
        DrawRotatedText(canvas, text, 20, 30, 200, 30);
        QRect ink = Ink(canvas.Image());
        ASSERT_FALSE(ink.isNull()) << c.face;
        EXPECT_GE(ink.left(), 19) << c.face;
        EXPECT_LE(ink.right(), 20 + ext.cx) << c.face;
        EXPECT_GT(ink.width(), ext.cx * 8 / 10) << c.face;
        EXPECT_GE(ink.top(), 30) << c.face;
        EXPECT_LE(ink.bottom(), 30 + ext.cy) << c.face;
        EXPECT_GT(ink.height(), ext.cy / 2) << c.face;

        // reading upward from (300, 280): the text runs up, its cell to the right
        img.fill(Qt::white);
        DrawRotatedText(canvas, text, 300, 280, 300, 0);
        ink = Ink(canvas.Image());
        ASSERT_FALSE(ink.isNull()) << c.face;
        EXPECT_GE(ink.left(), 299) << c.face;
        EXPECT_LE(ink.right(), 300 + ext.cy) << c.face;
        EXPECT_LE(ink.bottom(), 281) << c.face;
        EXPECT_GE(ink.top(), 280 - ext.cx - 1) << c.face;
        EXPECT_GT(ink.height(), ext.cx * 8 / 10) << c.face;
    }
}

} // namespace
