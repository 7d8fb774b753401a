// Characteristics: the six layouts on the screen and at print scale, the fit
// to the anchors, the hit test, removal, fonts and elevation labels.

#include "ModelTestSupport.h"

#include "geocalc/GeoCalcCpp.h"
#include "model/CharsUnit.h"
#include "model/NazDraw.h"
#include "model/ViewRule.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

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

// Everything but the texts, as "MoveTo(1,2)", "LineTo(3,4)", "Rectangle(...)".
std::vector<std::string> Figures(const TRecordingCanvas& c)
{
    std::vector<std::string> out;
    for (const auto& call : c.Calls)
        if (call.Op != "TextOut") out.push_back(call.Short());
    return out;
}

ROrn PlainOrientation() // ground (X, Y) on pixel (Y, −X)
{
    ROrn o;
    o.S = 1;
    o.kx = 1;
    o.ky = 1;
    return o;
}

class CharsDrawTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        CurrentChars = nullptr;
        CharsTextLength = 0;
        // screen x = Y, screen y = 1000 − X
        ViewXTop = 1000;
        ViewYLeft = 0;
        ViewScale = 1;
    }
    void TearDown() override
    {
        CurrentChars = nullptr;
        CharsTextLength = 0;
        ModelTest::TearDown();
    }

    static TXY Map(TPoint p) { return {1000.0 - p.y, 1.0 * p.x}; }
    static TChars Make(uint8_t type, const std::string& text, uint8_t orientation, TPoint a1, TPoint a2,
                       uint8_t size = 10)
    {
        TChars c;
        c.Type = type;
        c.Text = text;
        c.Orientation = orientation;
        c.Anchor1 = Map(a1);
        c.Anchor2 = Map(a2);
        c.FontName = "Arial";
        c.Color = clBlue;
        c.Size = size;
        return c;
    }
};

TEST_F(CharsDrawTest, ValuesAreTheTextsBeforeEachSeparator)
{
    struct Case {
        std::string text;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"", {}},
        {"245.3;", {"245.3"}},
        {"245.3", {}}, // no separator: no value
        {"12;;ab;x", {"12", "", "ab"}},
        {";;", {"", ""}},
        {"Ж;ю;", {"Ж", "ю"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CharsValues(c.text), c.values) << c.text;
}

// ---------------------------------------------------------------------------
// Screen layouts

TEST_F(CharsDrawTest, StandardLayoutsOnTheScreen)
{
    // anchor 1 on (100, 200); anchor 2 (10 × text length) px away, so size 10 stays
    struct Case {
        uint8_t type;
        std::string text;
        TPoint a2;
        std::vector<TText> texts;
        std::vector<std::string> figures;
    };
    const Case cases[] = {
        {1, "123;", {140, 200}, {{110, 190, "123", 0}}, {}},
        {2, "12;345;", {170, 200}, {{80, 190, "12", 0}, {110, 190, "345", 0}}, {}},
        {3, "ab;", {130, 200}, {{105, 190, "ab", 0}}, {"Rectangle(90,190,115,210)"}},
        // level whatever the direction of the anchors
        {4, "1;2;", {132, 224}, {{110, 185, "1", 0}, {110, 200, "2", 0}}, {}},
        {5, "1;22;3;44;5;", {220, 200},
         {{90, 190, "1", -44}, {110, 190, "22", -52}, {130, 185, "3", 0}, {130, 200, "44", 0}, {140, 190, "5", -71}},
         {"MoveTo(130,200)", "LineTo(140,200)"}},
        // no denominator: no fraction line
        {5, "1;22;3;;5;", {200, 200}, {{90, 190, "1", -52}, {110, 190, "22", -63}, {130, 185, "3", 0}, {130, 190, "5", -81}},
         {}},
        {6, "1;2;3;44;55;6;", {240, 200},
         {{110, 185, "1", 0}, {110, 200, "2", 0}, {90, 190, "3", -38}, {70, 185, "44", 0}, {70, 200, "55", 0},
          {60, 190, "6", -32}},
         {"MoveTo(70,200)", "LineTo(80,200)"}},
        // no middle value: the fraction stands directly left of the anchor
        {6, "1;2;;44;55;6;", {230, 200},
         {{110, 185, "1", 0}, {110, 200, "2", 0}, {80, 185, "44", 0}, {80, 200, "55", 0}, {70, 190, "6", -36}},
         {"MoveTo(80,200)", "LineTo(90,200)"}},
        // values missing or without their separator are not drawn
        {2, "12;;", {140, 200}, {{80, 190, "12", 0}}, {}},
        {2, "12;34", {150, 200}, {{80, 190, "12", 0}}, {}},
        {3, ";", {110, 200}, {}, {}},
    };
    for (const Case& c : cases) {
        Canvas.Clear();
        TChars ch = Make(c.type, c.text, 1, {100, 200}, c.a2);
        DrawChars(ch, Canvas, 0);
        EXPECT_EQ(Texts(Canvas), c.texts) << int(c.type) << " " << c.text;
        EXPECT_EQ(Figures(Canvas), c.figures) << int(c.type) << " " << c.text;
        for (const auto& call : Canvas.Calls)
            if (call.Op == "TextOut") {
                EXPECT_EQ(call.Font.Size, 10);
                EXPECT_EQ(call.Font.Name, "Arial");
                EXPECT_EQ(call.Font.Color, clBlue);
                EXPECT_EQ(call.Brush.Style, bsClear);
            } else {
                EXPECT_EQ(call.Pen.Width, 1);
                EXPECT_EQ(call.Pen.Mode, pmCopy);
                EXPECT_EQ(call.Brush.Style, bsClear); // the frame is an outline
            }
    }
}

TEST_F(CharsDrawTest, TypesOneAndTwoFollowTheAnchorsInStandardOrientation)
{
    TChars one = Make(1, "123;", 1, {100, 200}, {124, 232}); // 40 px down to the right
    DrawChars(one, Canvas, 0);
    // from (110, 190) toward (124, 222)
    EXPECT_EQ(Texts(Canvas), (std::vector<TText>{{110, 190, "123", -664}}));
}

TEST_F(CharsDrawTest, FreeOrientationTurnsTheTextAlongTheAnchors)
{
    // straight down; orientation 3 is free without the shift, 2 also shifts
    // 0.75 × size to the left of the direction (here: +x)
    TChars free = Make(1, "123;", 3, {100, 200}, {100, 240});
    DrawChars(free, Canvas, 0);
    TChars shifted = Make(1, "123;", 2, {100, 200}, {100, 240});
    DrawChars(shifted, Canvas, 0);
    EXPECT_EQ(Texts(Canvas), (std::vector<TText>{{100, 210, "123", -900}, {108, 210, "123", -900}}));

    // the turned frame is four lines round the value
    Canvas.Clear();
    TChars frame = Make(3, "ab;", 3, {100, 200}, {130, 200});
    DrawChars(frame, Canvas, 0);
    EXPECT_EQ(Figures(Canvas), (std::vector<std::string>{"MoveTo(100,200)", "LineTo(100,218)", "LineTo(130,218)",
                                                         "LineTo(130,200)", "LineTo(100,200)"}));
    EXPECT_EQ(Texts(Canvas), (std::vector<TText>{{110, 200, "ab", 0}}));
}

// Every point of a recording turned a quarter about (cx, cy), clockwise on
// the screen.
std::vector<int> Turned(const TRecordedCall& c, int cx, int cy)
{
    std::vector<int> out;
    const int n = c.Op == "Rectangle" ? 0 : static_cast<int>(c.Args.size()) / 2 * 2;
    for (int i = 0; i + 1 < n; i += 2) {
        out.push_back(cx - (c.Args[i + 1] - cy));
        out.push_back(cy + (c.Args[i] - cx));
    }
    return out;
}

TEST_F(CharsDrawTest, FreeLayoutsTurnWholeWithTheAnchors)
{
    // (type 6 is not among them: its left values move up by the size on the
    // screen whatever the direction, see below)
    const std::pair<uint8_t, std::string> cases[] = {
        {1, "123;"}, {2, "12;345;"}, {3, "ab;"}, {4, "1;2;"}, {5, "1;22;3;44;5;"}, {5, "1;22;3;;5;"},
    };
    for (uint8_t orientation : {2, 3})
        for (const auto& [type, text] : cases) {
            const int d = 10 * static_cast<int>(text.size());
            TRecordingCanvas east, south;
            TChars e = Make(type, text, orientation, {400, 400}, {400 + d, 400});
            TChars s = Make(type, text, orientation, {400, 400}, {400, 400 + d});
            DrawChars(e, east, 0);
            DrawChars(s, south, 0);
            ASSERT_EQ(east.Calls.size(), south.Calls.size()) << int(type) << text;
            ASSERT_GT(east.Count("TextOut"), 0);
            for (size_t i = 0; i < east.Calls.size(); ++i) {
                const TRecordedCall &a = east.Calls[i], &b = south.Calls[i];
                ASSERT_EQ(a.Op, b.Op);
                EXPECT_EQ(a.Text, b.Text);
                const std::vector<int> t = Turned(a, 400, 400);
                ASSERT_EQ(t.size(), b.Args.size());
                for (size_t k = 0; k < t.size(); ++k)
                    EXPECT_LE(std::abs(t[k] - b.Args[k]), 1) << int(type) << text << " call " << i << " " << a.Short()
                                                             << " / " << b.Short();
                if (a.Op == "TextOut") {
                    EXPECT_NEAR(b.Font.Escapement, a.Font.Escapement - 900, 10) << a.Text;
                }
            }
        }
}

TEST_F(CharsDrawTest, FreeTypeSixMovesItsLeftValuesUpOnTheScreen)
{
    TChars c = Make(6, "1;2;3;44;55;6;", 3, {100, 200}, {240, 200});
    DrawChars(c, Canvas, 0);
    EXPECT_EQ(Texts(Canvas), (std::vector<TText>{{110, 185, "1", 0}, {110, 202, "2", 0}, {100, 190, "3", -8},
                                                 {80, 180, "44", -7}, {80, 198, "55", -7}, {70, 188, "6", -7}}));
    EXPECT_EQ(Figures(Canvas), (std::vector<std::string>{"MoveTo(80,196)", "LineTo(90,196)"}));
}

TEST_F(CharsDrawTest, FontSizeFitsTheAnchorDistanceAtTheViewScale)
{
    // made at size 10 with one value of 4 characters: anchors 50 px apart
    TChars c = Make(1, "1234;", 1, {100, 200}, {150, 200});
    struct Case {
        long double scale;
        int size, x, y;
    };
    for (const Case k : {Case{1, 10, 110, 190}, Case{0.5L, 5, 55, 95}, Case{2, 10, 210, 390}}) {
        Canvas.Clear();
        ViewScale = k.scale;
        ViewXTop = 1000; // the anchors are at X 800: y = (1000 − 800) × scale
        DrawChars(c, Canvas, 0);
        ASSERT_EQ(Canvas.Count("TextOut"), 1) << double(k.scale);
        EXPECT_EQ(Canvas.Calls[0].Font.Size, k.size) << double(k.scale);
        EXPECT_EQ(Canvas.Calls[0].Args, (std::vector<int>{k.x, k.y})) << double(k.scale);
    }
    // zoomed out until the size fits to 0: nothing
    Canvas.Clear();
    ViewScale = 0.02L;
    DrawChars(c, Canvas, 0);
    EXPECT_EQ(Canvas.Calls.size(), 0u);
}

TEST_F(CharsDrawTest, NothingToDrawLeavesTheColours)
{
    Canvas.Pen.Color = clGreen;
    TChars empty = Make(1, "", 1, {100, 200}, {140, 200});
    DrawChars(empty, Canvas, 0); // an empty text once divided by zero
    TChars unknown = Make(7, "123;", 1, {100, 200}, {140, 200});
    DrawChars(unknown, Canvas, 0);
    TChars zero = Make(1, "123;", 1, {100, 200}, {140, 200}, 0);
    DrawChars(zero, Canvas, 0);
    EXPECT_EQ(Canvas.Calls.size(), 0u);
    EXPECT_EQ(Canvas.Font.Color, clBlue);
    EXPECT_EQ(Canvas.Pen.Color, clBlue);
}

TEST_F(CharsDrawTest, ErasingDrawsInWhiteAndLinesUseThePenInForce)
{
    TChars c = Make(5, "1;22;3;44;5;", 1, {100, 200}, {220, 200});
    Canvas.Pen = TPen{clGreen, 3, psDot, pmNotXor};
    DrawChars(c, Canvas, 0);
    ASSERT_EQ(Canvas.Count("LineTo"), 1);
    for (const auto& call : Canvas.Calls)
        if (call.Op == "LineTo") {
            EXPECT_EQ(call.Pen, (TPen{clGreen, 1, psSolid, pmCopy}));
        }
    // afterwards: the characteristic's colour, the pen's own width, style and mode
    EXPECT_EQ(Canvas.Pen, (TPen{clBlue, 3, psDot, pmNotXor}));
    EXPECT_EQ(Canvas.Font.Color, clBlue);

    Canvas.Clear();
    DrawChars(c, Canvas, 1);
    for (const auto& call : Canvas.Calls) {
        if (call.Op == "TextOut") {
            EXPECT_EQ(call.Font.Color, clWhite);
        }
        if (call.Op == "LineTo") {
            EXPECT_EQ(call.Pen.Color, clWhite);
        }
    }
    EXPECT_EQ(Canvas.Font.Color, clBlue);
    EXPECT_EQ(Canvas.Pen.Color, clBlue);
}

TEST_F(CharsDrawTest, OverARasterTextIsYellowSpacedAndOffsetsAreLarger)
{
    VectorizerMode = 1;
    ActiveOrn = PlainOrientation();
    TChars c;
    c.Type = 1;
    c.Text = "1234;";
    c.Orientation = 1;
    c.Anchor1 = {-200, 100}; // pixel (100, 200)
    c.Anchor2 = {-200, 150}; // pixel (150, 200)
    c.Size = 10;
    c.Color = clBlue;
    c.FontName = "Arial";
    Canvas.Font.Name = "Arial";
    for (uint8_t erase : {0, 1}) {
        Canvas.Clear();
        Canvas.Font.Size = 10;
        const int h = Canvas.TextHeight("1234");
        DrawChars(c, Canvas, erase);
        ASSERT_EQ(Canvas.Count("TextOut"), 1);
        const TRecordedCall& t = Canvas.Calls[0];
        EXPECT_EQ(t.Args, (std::vector<int>{113, 187})); // round(1.3 × 10)
        EXPECT_EQ(t.Font.Color, clYellow);
        EXPECT_EQ(t.CharacterExtra, 3);
        EXPECT_EQ(t.Font.Size, h);
        EXPECT_EQ(Canvas.TextCharacterExtra(), 0);
    }
}

// ---------------------------------------------------------------------------
// Print

TEST_F(CharsDrawTest, PrintedAnchorsFontAndWorkingSize)
{
    struct Case {
        double factor;
        int margin;
        double fontFactor;
        uint8_t mode;
        uint8_t size;
        int font;
        std::vector<int> at;
    };
    // anchor 1 at map (800, 100)
    const Case cases[] = {
        {2, 7, 1, 0, 10, 10, {217, 397}},   // (7 + 200, 7 + 400) + (f, −f), f 10
        {1, 0, 1, 1, 9, 4, {104, 196}},     // metafile: size div 2, f = 4
        {1, 0, 1, 2, 10, 10, {105, 195}},   // bitmap: f halved
        {1, 0, 0.55, 0, 10, 6, {111, 189}}, // round(5.5) = 6, f = round(6 / 0.55) = 11
    };
    for (const Case& c : cases) {
        Canvas.Clear();
        // anchors far apart and close together: no fit in print
        TChars ch = Make(1, "123;", 1, {100, 200}, {101, 200}, c.size);
        PrintChars(ch, Canvas, 0, c.factor, c.margin, c.fontFactor, 2, c.mode);
        ASSERT_EQ(Canvas.Count("TextOut"), 1);
        EXPECT_EQ(Canvas.Calls[0].Font.Size, c.font);
        EXPECT_EQ(Canvas.Calls[0].Args, c.at);
    }
}

TEST_F(CharsDrawTest, PrintedStandardLayoutsDifferFromTheScreen)
{
    struct Case {
        uint8_t type;
        std::string text;
        TPoint a2;
        std::vector<TText> texts;
        std::vector<std::string> figures;
    };
    const Case cases[] = {
        {2, "12;345;", {170, 200}, {{70, 190, "12", 0}, {120, 190, "345", 0}}, {}},
        // type 4 follows the anchors at print
        {4, "1;2;", {132, 224}, {{110, 180, "1", -475}, {100, 210, "2", -369}}, {}},
        {5, "1;22;3;44;5;", {220, 200},
         {{110, 190, "1", 0}, {110, 190, "22", 0}, {145, 175, "3", 0}, {145, 205, "44", 0}, {175, 190, "5", -125}},
         {"MoveTo(145,200)", "LineTo(175,200)"}},
        {6, "1;2;3;44;55;6;", {240, 200},
         {{110, 175, "1", 0}, {110, 205, "2", 0}, {90, 190, "3", -38}, {60, 175, "44", 0}, {60, 205, "55", 0},
          {40, 190, "6", -29}},
         {"MoveTo(60,200)", "LineTo(80,200)"}},
    };
    for (const Case& c : cases) {
        Canvas.Clear();
        TChars ch = Make(c.type, c.text, 1, {100, 200}, c.a2);
        PrintChars(ch, Canvas, 0, 1, 0, 1, 2, 0);
        EXPECT_EQ(Texts(Canvas), c.texts) << int(c.type) << " " << c.text;
        EXPECT_EQ(Figures(Canvas), c.figures) << int(c.type) << " " << c.text;
    }
}

TEST_F(CharsDrawTest, PrintRecolouringChangesOnlyWhatIsDrawn)
{
    TObj obj;
    obj.AddChars(Make(1, "245.3;", 1, {100, 200}, {160, 200}));
    PrintChars(obj.Chars[0], Canvas, 0, 1, 0, 0.55, 2, 0, RGB(100, 50, 0));
    ASSERT_EQ(Canvas.Count("TextOut"), 1);
    EXPECT_EQ(Canvas.Calls[0].Font.Color, RGB(100, 50, 0));
    EXPECT_EQ(Canvas.Font.Color, RGB(100, 50, 0));
    EXPECT_EQ(obj.Chars[0].Color, clBlue);
}

TEST_F(CharsDrawTest, PrintWithoutAFontFactorOrTextDrawsNothing)
{
    TChars c = Make(5, "1;22;3;44;5;", 2, {100, 200}, {220, 200});
    PrintChars(c, Canvas, 0, 1, 0, 0, 2, 0);
    PrintChars(c, Canvas, 0, 1, 0, 0, 2, 1);
    PrintChars(c, Canvas, 0, 1, 0, -1, 2, 2);
    TChars empty = Make(1, "", 1, {100, 200}, {220, 200});
    PrintChars(empty, Canvas, 0, 1, 0, 1, 2, 0);
    EXPECT_EQ(Canvas.Calls.size(), 0u);
    EXPECT_EQ(Canvas.Font.Color, clBlue);
}

TEST_F(CharsDrawTest, PrintIgnoresTheRasterAndCoincidingAnchorsGoEast)
{
    VectorizerMode = 1;
    TChars c = Make(1, "123;", 3, {100, 200}, {100, 200});
    PrintChars(c, Canvas, 0, 1, 0, 1, 2, 0);
    ASSERT_EQ(Canvas.Count("TextOut"), 1);
    const TRecordedCall& t = Canvas.Calls[0];
    EXPECT_EQ(t.Args, (std::vector<int>{110, 200}));
    EXPECT_EQ(t.Font.Escapement, 0);
    EXPECT_EQ(t.Font.Color, clBlue);
    EXPECT_EQ(t.CharacterExtra, 0);
    EXPECT_EQ(t.Font.Size, 10);
}

TEST_F(CharsDrawTest, FarAwayAnchorsAndTinyFactorsStayOnTheDevice)
{
    TChars c = Make(6, "1;2;3;44;55;6;", 2, {100, 200}, {240, 200});
    c.Anchor1 = {-1e300, 1e300};
    c.Anchor2 = {1e300, -1e300};
    DrawChars(c, Canvas, 0);
    PrintChars(c, Canvas, 0, 1e10, 5, 1e-300, 2, 0);
    ASSERT_GT(Canvas.Count("TextOut"), 0);
    for (const auto& call : Canvas.Calls)
        for (int v : call.Args) {
            EXPECT_LE(v, 1 << 30);
            EXPECT_GE(v, -(1 << 30));
        }
    EXPECT_EQ(Canvas.Font.Color, clBlue);
}

TEST_F(CharsDrawTest, PrintedGeographicAnchorsGoThroughTheProjection)
{
    CoordKind = 2;
    AxialMeridian = 69 * std::numbers::pi / 180;
    ViewXTop = 41.5 * std::numbers::pi / 180;
    ViewYLeft = 68.9 * std::numbers::pi / 180;
    double x0, y0, b, l;
    Mblxy(ViewXTop, ViewYLeft, AxialMeridian, x0, y0);
    Mxybl(x0 - 100, y0 + 300, b, l); // 100 m south, 300 m east of the corner
    TChars c;
    c.Type = 1;
    c.Text = "1;";
    c.Orientation = 3;
    c.Anchor1 = {b, l + AxialMeridian};
    c.Anchor2 = {b, l + AxialMeridian};
    c.Size = 10;
    PrintChars(c, Canvas, 0, 0.5, 4, 1, 1, 0);
    ASSERT_EQ(Canvas.Count("TextOut"), 1);
    EXPECT_EQ(Canvas.Calls[0].Args, (std::vector<int>{4 + 150 + 10, 4 + 50}));
}

// ---------------------------------------------------------------------------
// Hit test, removal, fonts

class CharsEditTest : public CharsDrawTest {
protected:
    void SetUp() override
    {
        CharsDrawTest::SetUp();
        auto obj = std::make_unique<TObj>();
        obj->AddPoint({800, 100});
        obj->AddChars(Make(1, "a;", 1, {100, 200}, {140, 200}));
        obj->AddChars(Make(1, "b;", 1, {300, 300}, {300, 340}));
        obj->AddChars(Make(1, "c;", 1, {500, 500}, {540, 500}));
        CurrentObject = AppendObject(std::move(obj));
    }
};

TEST_F(CharsEditTest, HitNearTheFirstAnchorOrTheAnchorLine)
{
    struct Case {
        int x, y, index;
    };
    const Case cases[] = {
        {103, 203, 0}, {97, 197, 0}, // within 3 px of anchor 1
        {96, 196, -1},               // 4 px off in both
        {95, 200, 0},  {94, 200, -1}, // 5 px from the anchor line's end
        {120, 205, 0}, {120, 206, -1}, {140, 195, 0},
        {305, 320, 1}, {300, 345, 1}, {500, 500, 2},
    };
    for (const Case& c : cases) {
        int index = 99, ax = 0, ay = 0;
        FindCharsAt(nullptr, c.x, c.y, index, ax, ay);
        EXPECT_EQ(index, c.index) << c.x << "," << c.y;
        const size_t current = c.index < 0 ? 2 : static_cast<size_t>(c.index);
        EXPECT_EQ(CurrentChars, &CurrentObject->Chars[current]) << c.x << "," << c.y;
        const TPoint a = MapToScreen(CurrentObject->Chars[current].Anchor1);
        EXPECT_EQ(ax, a.x);
        EXPECT_EQ(ay, a.y);
    }
}

TEST_F(CharsEditTest, NoCharacteristicsNoHit)
{
    TObj bare;
    CurrentObject = &bare;
    CurrentChars = nullptr;
    int index = 5, ax = -77, ay = -77;
    FindCharsAt(nullptr, 100, 200, index, ax, ay);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(ax, -77);
    EXPECT_EQ(CurrentChars, nullptr);
    CurrentObject = nullptr;
    FindCharsAt(nullptr, 100, 200, index, ax, ay);
    EXPECT_EQ(index, -1);
}

TEST_F(CharsEditTest, RemovalClosesTheGapAndTheCountFollows)
{
    CurrentChars = &CurrentObject->Chars[1];
    RemoveChars(CurrentChars);
    ASSERT_EQ(CurrentObject->Chars.size(), 2u);
    EXPECT_EQ(CurrentObject->CharsCount, 2);
    EXPECT_EQ(CurrentObject->Chars[0].Text, "a;");
    EXPECT_EQ(CurrentObject->Chars[1].Text, "c;");
    EXPECT_EQ(CurrentChars, nullptr);

    // a characteristic of another object is not removed from this one
    TChars other;
    CurrentChars = &other;
    RemoveChars();
    EXPECT_EQ(CurrentObject->CharsCount, 2);

    for (int i = 0; i < 2; ++i) {
        CurrentChars = &CurrentObject->Chars[0];
        RemoveChars();
    }
    EXPECT_TRUE(CurrentObject->Chars.empty());
    EXPECT_EQ(CurrentObject->CharsCount, 0);
}

TEST_F(CharsEditTest, FontGoesToTheCharacteristicAndTheCanvas)
{
    TChars& c = CurrentObject->Chars[0];
    Canvas.Font.Style = fsUnderline;
    SetCharsFont(Canvas, c, "Liberation Serif Condensed Extra Wide Font", 1, 0, clRed, 14);
    EXPECT_EQ(c.FontName, "Liberation Serif Condense"); // 25 characters
    EXPECT_EQ(c.Bold, 1);
    EXPECT_EQ(c.Italic, 0);
    EXPECT_EQ(c.Color, clRed);
    EXPECT_EQ(c.Size, 14);
    EXPECT_EQ(Canvas.Font.Name, "Liberation Serif Condense");
    EXPECT_EQ(Canvas.Font.Style, fsBold);
    EXPECT_EQ(Canvas.Font.Color, clRed);
    EXPECT_EQ(Canvas.Font.Size, 14);
}

// ---------------------------------------------------------------------------
// Elevation labels turned into characteristics

class LabelsToCharsTest : public CharsDrawTest {
protected:
    TObj* Add(int32_t number, int32_t code, const std::string& label, bool withVertex = true)
    {
        auto obj = std::make_unique<TObj>();
        obj->Number = number;
        obj->Kind = 1;
        obj->Code = code;
        obj->Label = label;
        if (withVertex) obj->AddPoint({800, 100});
        return AppendObject(std::move(obj));
    }
    void Name(const std::string& text, const std::string& display, int32_t number)
    {
        auto n = std::make_unique<TNazv>();
        n->Text = text;
        n->DisplayText = display;
        n->Number = number;
        n->SetPoints({{800, 100}, {800, 150}});
        AddCurrentName(std::move(n));
    }
    std::vector<std::string> NameTexts() const
    {
        std::vector<std::string> out;
        for (const auto& n : NameList) out.push_back(n->Text + "/" + n->DisplayText + "/" + std::to_string(n->Number));
        return out;
    }
};

TEST_F(LabelsToCharsTest, MarksGetTheirLabelAsCharacteristicAndLoseTheirName)
{
    ViewScale = 2;
    TObj* mark = Add(7, 12, "245.3");
    mark->AddChars(Make(2, "x;y;", 1, {0, 0}, {10, 0}));
    TObj* spot = Add(8, 3301, "12");
    TObj* other = Add(9, 100, "x");
    TObj* emptied = Add(10, 3302, "9");
    emptied->MakeEmpty();
    TObj* bare = Add(11, 3302, "5", false);
    Name("", "245.3", 7);      // the mark's label: deleted
    Name("245.3", "", 7);      // its text only equals the label: kept
    Name("", "12", 99);        // another number: kept
    Name("", "12", 8);         // deleted
    Name("", "12", 8);         // only the first is deleted

    LabelsToChars(Canvas, "Times New Roman", 0, 1, clMaroon, 10);

    ASSERT_EQ(mark->Chars.size(), 2u);
    EXPECT_EQ(mark->CharsCount, 2);
    const TChars& c = mark->Chars[1];
    EXPECT_EQ(c.Type, 1);
    EXPECT_EQ(c.Orientation, 1);
    EXPECT_EQ(c.Text, "245.3;");
    EXPECT_EQ(c.Anchor1, (TXY{800, 100}));
    // (10 × 6) pixels east at scale 2: Y = (200 + 60) / 2
    EXPECT_EQ(c.Anchor2, (TXY{800, 130}));
    EXPECT_EQ(c.FontName, "Times New Roman");
    EXPECT_EQ(c.Italic, 1);
    EXPECT_EQ(c.Color, clMaroon);
    EXPECT_EQ(c.Size, 10);
    EXPECT_TRUE(mark->Label.empty());

    ASSERT_EQ(spot->Chars.size(), 1u);
    EXPECT_EQ(spot->Chars[0].Text, "12;");
    EXPECT_TRUE(spot->Label.empty());
    EXPECT_EQ(other->Label, "x");
    EXPECT_TRUE(other->Chars.empty());
    EXPECT_TRUE(emptied->Chars.empty());
    EXPECT_EQ(emptied->Label, "9");
    EXPECT_TRUE(bare->Chars.empty());

    EXPECT_EQ(NameTexts(), (std::vector<std::string>{"245.3//7", "/12/99", "/12/8"}));
    EXPECT_EQ(CharsTextLength, 3);
    EXPECT_EQ(CurrentChars, &spot->Chars[0]);
    EXPECT_EQ(CurrentObject, bare);
    EXPECT_EQ(Canvas.Font.Name, "Times New Roman");
    EXPECT_EQ(Canvas.Font.Color, clMaroon);
    EXPECT_EQ(Canvas.Calls.size(), 0u); // nothing drawn

    // both characteristics are drawn with the mark
    CharsTextLength = 0;
    for (TChars& ch : mark->Chars) DrawChars(ch, Canvas, 0);
    EXPECT_EQ(Canvas.Count("TextOut"), 3);

    // a second run adds an empty characteristic and takes no name with it
    LabelsToChars(Canvas, "Arial", 0, 0, clBlack, 8);
    ASSERT_EQ(mark->Chars.size(), 3u);
    EXPECT_EQ(mark->Chars[2].Text, ";");
    EXPECT_EQ(mark->Chars[2].Anchor2, (TXY{800, 104}));
    EXPECT_EQ(NameTexts(), (std::vector<std::string>{"245.3//7", "/12/99", "/12/8"}));
}

TEST_F(LabelsToCharsTest, LongLabelsKeepTheirSeparator)
{
    TObj* mark = Add(1, 12, std::string(300, '7'));
    LabelsToChars(Canvas, "Arial", 0, 0, clBlack, 8);
    ASSERT_EQ(mark->Chars.size(), 1u);
    EXPECT_EQ(mark->Chars[0].Text, std::string(254, '7') + ";");
    EXPECT_EQ(CharsTextLength, 255);
}

} // namespace
