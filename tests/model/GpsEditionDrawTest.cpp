// The survey edition's build of the shared drawing and picking routines: each
// case makes the same call in the main program and in the survey edition and
// shows what differs, and that nothing else does.
//
// The view is ViewXTop 1000, ViewYLeft 0, scale 1: a map point (X, Y) is the
// screen point (Y, 1000 − X).

#include "ModelTestSupport.h"

#include "common/Edition.h"
#include "linekit/LineRis.h"
#include "model/CharsUnit.h"
#include "model/DrawObjUnit.h"
#include "model/NazDraw.h"
#include "model/RedMObj.h"
#include "model/ViewUnit.h"
#include "model/ZnakDispUnit.h"

#include <cstdio>
#include <functional>

namespace {

using TCalls = std::vector<std::string>;

// The edition for one scope; the main program's again afterwards.
class TEditionScope {
public:
    explicit TEditionScope(TEdition e) { Edition = e; }
    ~TEditionScope() { Edition = TEdition::Main; }
    TEditionScope(const TEditionScope&) = delete;
    TEditionScope& operator=(const TEditionScope&) = delete;
};

TXY At(int x, int y) { return {1000.0 - y, double(x)}; }

// A call with the font size, letter spacing and brush it was made with:
// "TextOut(10,10,"Ош") f10 e0 x0 b1 cc0c0c0".
std::string Described(const TRecordedCall& c)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, " f%d e%d x%d b%d c%06x", c.Font.Size, c.Font.Escapement, c.CharacterExtra,
                  static_cast<int>(c.Brush.Style), static_cast<unsigned>(c.Brush.Color));
    return c.Short() + buf;
}

TCalls Described(const TRecordingCanvas& c)
{
    TCalls out;
    for (const auto& call : c.Calls) out.push_back(Described(call));
    return out;
}

// What a drawing records in either edition, on canvases set up alike.
struct TBoth {
    TCalls Main, Gps;
    int32_t MainSize = 0, GpsSize = 0; // the canvas font size afterwards
};

TBoth Both(const std::function<void(TCanvas&)>& draw, int32_t fontSize = 10)
{
    TBoth r;
    for (const TEdition e : {TEdition::Main, TEdition::Gps}) {
        TEditionScope scope(e);
        TRecordingCanvas c(1024, 768);
        c.Font.Size = fontSize;
        draw(c);
        (e == TEdition::Main ? r.Main : r.Gps) = Described(c);
        (e == TEdition::Main ? r.MainSize : r.GpsSize) = c.Font.Size;
    }
    return r;
}

// Every call as the main program made it, with the text of call i replaced.
TCalls With(TCalls calls, size_t i, const std::string& from, const std::string& to)
{
    const size_t at = calls.at(i).find(from);
    EXPECT_NE(at, std::string::npos) << calls[i] << " has no " << from;
    if (at != std::string::npos) calls[i].replace(at, from.size(), to);
    return calls;
}

ROrn PlainOrientation()
{
    ROrn o;
    o.S = 1;
    o.kx = 1;
    o.ky = 1;
    return o;
}

class GpsEditionDrawTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ViewXTop = 1000;
        ViewYLeft = 0;
        ViewScale = 1;
        ScaleFamily = 10;
    }
    void TearDown() override
    {
        Edition = TEdition::Main;
        ModelTest::TearDown();
    }

    static std::unique_ptr<TNazv> ScreenName(const std::string& text, const std::vector<TPoint>& pts, uint8_t size)
    {
        auto n = std::make_unique<TNazv>();
        n->Text = text;
        n->FontName = "Arial";
        n->Size = size;
        n->Color = clNavy;
        std::vector<TXY> v;
        for (const TPoint& p : pts) v.push_back(At(p.x, p.y));
        n->SetPoints(v);
        return n;
    }

    TObj& Add(uint8_t kind, int32_t code, const TNn& pts, uint8_t shape = 0)
    {
        auto o = std::make_unique<TObj>();
        o->Number = static_cast<int32_t>(ObjectList.size()) + 10;
        o->Kind = kind;
        o->Code = code;
        o->Shape = shape;
        o->PenColor = clBlue;
        o->PenWidth = 3;
        o->BrushColor = clGreen;
        o->BrushStyle = bsSolid;
        std::vector<TXY> v;
        for (const TPoint& p : pts) v.push_back(At(p.x, p.y));
        o->SetPoints(v);
        return *AppendObject(std::move(o));
    }

    static TCalls DrawIn(TEdition e, TObj& o)
    {
        TEditionScope scope(e);
        TRecordingCanvas c;
        CurrentObject = &o;
        DrawObject(o, c, 0);
        return c.Shorts();
    }
};

// ---------------------------------------------------------------------------
// Names

TEST_F(GpsEditionDrawTest, TurnedTextsOverARasterTakeNoLetterSpacing)
{
    VectorizerMode = 1;
    int h = 0;
    const TBoth r = Both(
        [&](TCanvas& c) {
            h = c.TextHeight("Гора");
            DrawRotatedText(c, "Гора", 5, 5, 50, 5);
        },
        16);
    ASSERT_EQ(r.Main.size(), 1u);
    EXPECT_EQ(r.Main[0], "TextOut(5,5,\"Гора\") f" + std::to_string(h) + " e0 x8 b1 cffffff");
    EXPECT_EQ(r.Gps, (TCalls{"TextOut(5,5,\"Гора\") f16 e0 x0 b1 cffffff"}));
}

TEST_F(GpsEditionDrawTest, TwoPointNameHasNoLeastSizeAndAWhiteBrush)
{
    struct Case {
        TPoint end;        // the baseline from (100, 100)
        uint8_t keepSize;
        int mainSize, gpsSize; // 0: nothing written
    };
    const Case cases[] = {
        {{400, 100}, 0, 20, 20}, // 300 px, 9 letters: 30, larger than the font
        {{120, 100}, 0, 4, 2},   // round(20 / 10) = 2: the main program raises it to 4
        {{104, 100}, 0, 4, 0},   // round(0.4) = 0: nothing shows
        {{104, 100}, 1, 20, 20}, // print: never cut
    };
    for (const Case& c : cases) {
        const TNn pts{{100, 100}, c.end};
        const TBoth r = Both([&](TCanvas& cv) { DrawNameAlongBaseline(cv, "Самарканд", 2, pts, c.keepSize, 0); }, 20);
        const std::string text = "TextOut(100,100,\"Самарканд\") f";
        EXPECT_EQ(r.Main, (TCalls{text + std::to_string(c.mainSize) + " e0 x0 b1 cc0c0c0"})) << c.end.x;
        EXPECT_EQ(r.Gps, c.gpsSize ? TCalls{text + std::to_string(c.gpsSize) + " e0 x0 b1 cffffff"} : TCalls{})
            << c.end.x;
        // the main program restores the size; the survey edition leaves it as drawn
        EXPECT_EQ(r.MainSize, 20);
        EXPECT_EQ(r.GpsSize, c.gpsSize) << c.end.x;
    }
}

TEST_F(GpsEditionDrawTest, TwoPointNameOverARasterTakesNoLetterSpacing)
{
    const TNn pts{{100, 100}, {400, 100}};
    const TBoth r = Both([&](TCanvas& c) { DrawNameAlongBaseline(c, "Ош", 2, pts, 0, 1); }, 10);
    ASSERT_EQ(r.Main.size(), 1u);
    EXPECT_NE(r.Main[0].find(" x3 "), std::string::npos) << r.Main[0];
    EXPECT_EQ(r.Gps, (TCalls{"TextOut(100,100,\"Ош\") f10 e0 x0 b1 cffffff"}));
}

TEST_F(GpsEditionDrawTest, DrawNameSetsTheNamesSizeBackAfterACurvedName)
{
    // 200 px, 4 letters: step 50, the 72-point font cut to 50
    auto n = ScreenName("ШДМД", {{0, 100}, {100, 100}, {200, 100}}, 72);
    const TBoth r = Both([&](TCanvas& c) {
        c.Brush = TBrush{clRed, bsSolid, nullptr};
        DrawName(*n, c);
    });
    ASSERT_EQ(r.Main.size(), 4u);
    TCalls want = r.Main;
    for (std::string& call : want) call.replace(call.size() - 6, 6, "ffffff"); // white, not silver
    EXPECT_EQ(r.Gps, want);
    EXPECT_EQ(r.MainSize, 50); // the fitted size stays
    EXPECT_EQ(r.GpsSize, 72);  // the name's size again
}

TEST_F(GpsEditionDrawTest, TheCoordinateErrorsFallBackLeavesTheCutSize)
{
    // step 16 / 20 = 0.8 px: the third resampled point rounds onto the second
    const TNn pts{{40, 60}, {48, 60}, {56, 60}};
    std::string letters;
    for (int i = 0; i < 20; ++i) letters += "а";
    Ui.ExpectMessage("Ошибка в координатах названия: " + letters);
    Ui.ExpectMessage("Ошибка в координатах названия: " + letters);
    const TBoth r = Both([&](TCanvas& c) { DrawNameAlongBaseline(c, letters, 3, pts, 0, 0); });
    ASSERT_FALSE(r.Main.empty());
    TCalls want = r.Main;
    for (std::string& call : want) call.replace(call.size() - 6, 6, "ffffff");
    EXPECT_EQ(r.Gps, want);
    EXPECT_EQ(r.MainSize, 10); // restored
    EXPECT_EQ(r.GpsSize, 1);   // round(0.8)
}

TEST_F(GpsEditionDrawTest, AllNamesIncludeTheHiddenOnes)
{
    AddCurrentName(ScreenName("Ташкент", {{10, 10}, {300, 10}}, 10));
    AddCurrentName(ScreenName("17", {{10, 50}, {100, 50}}, 10));
    NameList.back()->Flag = 1;
    AddCurrentName(ScreenName("Ангрен", {{10, 90}, {300, 90}}, 10));
    for (const uint8_t shown : {0, 1}) {
        TCalls texts[2];
        for (const TEdition e : {TEdition::Main, TEdition::Gps}) {
            TEditionScope scope(e);
            TRecordingCanvas c;
            DrawAllNames(c, shown, 0);
            texts[e == TEdition::Gps] = c.Shorts("TextOut");
        }
        if (!shown) {
            EXPECT_TRUE(texts[0].empty());
            EXPECT_TRUE(texts[1].empty());
            continue;
        }
        EXPECT_EQ(texts[0], (TCalls{"TextOut(10,10,\"Ташкент\")", "TextOut(10,90,\"Ангрен\")"}));
        EXPECT_EQ(texts[1],
                  (TCalls{"TextOut(10,10,\"Ташкент\")", "TextOut(10,50,\"17\")", "TextOut(10,90,\"Ангрен\")"}));
    }
}

TEST_F(GpsEditionDrawTest, ANameIsPickedWithinFivePixelsOfItsBaseline)
{
    AddCurrentName(ScreenName("Ош", {{100, 100}, {120, 100}}, 10));  // a short baseline
    AddCurrentName(ScreenName("Ангрен", {{100, 300}, {300, 300}}, 10)); // a long one
    struct Case {
        int x, y;
        int mainHit, gpsHit;
    };
    const Case cases[] = {
        {110, 104, -1, 2}, // 4 px beside the short one: too far for the distance sum
        {110, 106, -1, -1},
        {200, 306, 2, -1}, // 6 px beside the long one: within the sum's pixel
        {200, 304, 2, 2},
        {101, 102, 2, 2},  // at a vertex: snapped in both
    };
    for (const Case& c : cases) {
        for (const TEdition e : {TEdition::Main, TEdition::Gps}) {
            TEditionScope scope(e);
            int x = -1, y = -1, hit = 0, index = -1;
            HitTestName(c.x, c.y, x, y, hit, index);
            EXPECT_EQ(hit, e == TEdition::Gps ? c.gpsHit : c.mainHit)
                << c.x << "," << c.y << (e == TEdition::Gps ? " survey" : " main");
            if (hit != 2) continue;
            EXPECT_EQ(index, 0);
            const bool vertex = c.x == 101;
            EXPECT_EQ(x, vertex ? 100 : c.x);
            EXPECT_EQ(y, vertex ? 100 : c.y);
        }
    }
}

// ---------------------------------------------------------------------------
// Characteristics

TEST_F(GpsEditionDrawTest, StandardTwoValueCharacteristicStartsOneSizeNearer)
{
    TChars ch;
    ch.Type = 2;
    ch.Orientation = 1;
    ch.Text = "123;45;";
    ch.Anchor1 = At(200, 300);
    ch.Anchor2 = At(300, 300); // 100 px: the size 10 is not cut (7 characters)
    ch.Size = 10;
    ch.Color = clMaroon;
    const TBoth r = Both([&](TCanvas& c) { DrawChars(ch, c, 0); });
    ASSERT_EQ(r.Main.size(), 2u);
    EXPECT_EQ(r.Main[0].substr(0, 22), "TextOut(170,290,\"123\")"); // 30 px left of the anchor
    EXPECT_EQ(r.Gps, With(r.Main, 0, "TextOut(170,", "TextOut(180,")); // 20 px
}

TEST_F(GpsEditionDrawTest, CharacteristicsOverARasterAreNeitherYellowNorEnlarged)
{
    VectorizerMode = 1;
    ActiveOrn = PlainOrientation(); // ground (X, Y) on pixel (Y, −X)
    TChars ch;
    ch.Type = 1;
    ch.Orientation = 1;
    ch.Text = "12;";
    ch.Anchor1 = {-300, 200};
    ch.Anchor2 = {-300, 300};
    ch.Size = 10;
    ch.Color = clMaroon;
    TColor colour[2]{};
    TCalls calls[2];
    for (const TEdition e : {TEdition::Main, TEdition::Gps}) {
        TEditionScope scope(e);
        TRecordingCanvas c;
        DrawChars(ch, c, 0);
        ASSERT_EQ(c.Count("TextOut"), 1);
        colour[e == TEdition::Gps] = c.Calls[0].Font.Color;
        calls[e == TEdition::Gps] = c.Shorts();
    }
    EXPECT_EQ(colour[0], clYellow);
    EXPECT_EQ(calls[0], (TCalls{"TextOut(213,287,\"12\")"})); // 1.3 × 10
    EXPECT_EQ(colour[1], clMaroon);
    EXPECT_EQ(calls[1], (TCalls{"TextOut(210,290,\"12\")"}));
}

// ---------------------------------------------------------------------------
// Objects

TEST_F(GpsEditionDrawTest, Rectangle1101IsDrawnAsTheLineOfItsFirstSideAndStaysARectangle)
{
    const TNn rect{{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}};
    TObj& o = Add(3, 1101, rect, 3);
    const TObjFields stored = o;
    const TCalls main = DrawIn(TEdition::Main, o);
    EXPECT_EQ(main, (TCalls{"Polygon(100,100,200,100,200,200,100,200,100,100)"}));

    EXPECT_EQ(DrawIn(TEdition::Gps, o), (TCalls{"MoveTo(100,100)", "LineTo(200,100)"}));
    EXPECT_EQ(CurrentVertex, At(200, 100));
    // the drawing leaves the rectangle as it was: drawn so again, the main
    // edition still draws the rectangle, and the map file keeps it
    EXPECT_EQ(static_cast<const TObjFields&>(o), stored);
    EXPECT_EQ(DrawIn(TEdition::Gps, o), (TCalls{"MoveTo(100,100)", "LineTo(200,100)"}));
    EXPECT_EQ(DrawIn(TEdition::Main, o), main);
    ASSERT_TRUE(WriteMapFile(Path("съёмка.bim")));
    ResetModel();
    ASSERT_TRUE(ReadMapFile(Canvas, Path("съёмка.bim")));
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0]->Kind, 3);
    EXPECT_EQ(ObjectList[0]->Shape, 3);
    EXPECT_EQ(ObjectList[0]->Points.size(), 5u);
}

TEST_F(GpsEditionDrawTest, OtherObjectsOf1101StayAsTheyAre)
{
    struct Case {
        uint8_t shape;
        TNn pts;
    };
    const Case cases[] = {
        {3, {{100, 100}, {200, 100}}},                        // a rectangle of two vertices
        {0, {{100, 100}, {200, 100}, {200, 200}, {100, 100}}}, // not a rectangle
    };
    for (const Case& c : cases) {
        TObj& o = Add(3, 1101, c.pts, c.shape);
        const TCalls main = DrawIn(TEdition::Main, o);
        EXPECT_EQ(DrawIn(TEdition::Gps, o), main) << int(c.shape);
        EXPECT_EQ(o.Kind, 3);
        EXPECT_EQ(o.Shape, c.shape);
        EXPECT_EQ(o.Points.size(), c.pts.size());
    }
}

TEST_F(GpsEditionDrawTest, Point3165HasNoLabel)
{
    TObj& o = Add(1, 3165, {{50, 60}});
    o.Label = "Ёлка";
    const TCalls main = DrawIn(TEdition::Main, o);
    TCalls withoutText;
    for (const std::string& c : main)
        if (c != "TextOut(44,54,\"Ёл\")") withoutText.push_back(c);
    ASSERT_EQ(withoutText.size() + 1, main.size());
    EXPECT_EQ(DrawIn(TEdition::Gps, o), withoutText);
}

TEST_F(GpsEditionDrawTest, Line1750HasNoSlopeMarks)
{
    const TNn line{{100, 100}, {300, 100}, {300, 300}};
    TObj& o = Add(2, 1750, line);
    TRecordingCanvas marks;
    ComOtkos(marks, 1750, line, 30);
    ASSERT_FALSE(marks.Calls.empty());
    const TCalls plain{"MoveTo(100,100)", "LineTo(300,100)", "LineTo(300,300)"};
    TCalls main = marks.Shorts();
    main.insert(main.end(), plain.begin(), plain.end());
    EXPECT_EQ(DrawIn(TEdition::Main, o), main);
    EXPECT_EQ(DrawIn(TEdition::Gps, o), plain);
    // its neighbours keep their marks
    o.Code = 1751;
    EXPECT_EQ(DrawIn(TEdition::Gps, o), DrawIn(TEdition::Main, o));
}

TEST_F(GpsEditionDrawTest, PointWithoutASignIsMarkedBySmallerCirclesInBothFamilies)
{
    const int32_t code = 8; // neither a built-in sign nor a picture
    bool found = true;
    TRecordingCanvas scratch;
    ScreenPointSign10(scratch, 0, 0, code, found);
    ASSERT_FALSE(found);
    TObj& o = Add(1, code, {{50, 60}, {70, 80}});
    for (const int family : {10, 5}) {
        ScaleFamily = family;
        EXPECT_EQ(DrawIn(TEdition::Main, o), (TCalls{"Ellipse(48,58,52,62)", "Ellipse(68,78,72,82)"})) << family;
        EXPECT_EQ(DrawIn(TEdition::Gps, o), (TCalls{"Ellipse(49,59,51,61)", "Ellipse(69,79,71,81)"})) << family;
    }
}

// ---------------------------------------------------------------------------
// New objects and picking

TEST_F(GpsEditionDrawTest, NewObjectHasAnEmptyLabel)
{
    for (const TEdition e : {TEdition::Main, TEdition::Gps}) {
        TEditionScope scope(e);
        ResetModel();
        auto fresh = std::make_unique<TObj>();
        fresh->Label = "ПК12";
        CurrentCode = 4010;
        CurrentKind = 2;
        TObj* o = NewObject(std::move(fresh), 2, TDn{At(0, 0), At(10, 0)});
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Label, e == TEdition::Gps ? "" : "ПК12");
        EXPECT_EQ(o->Number, 0);
        EXPECT_EQ(o->Code, 4010);
        EXPECT_EQ(o->Points.size(), 2u);
    }
}

TEST_F(GpsEditionDrawTest, AClickInsideAnAreaPicksItWithVertexIndexOne)
{
    const TNn square{{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}};
    struct TPick {
        int32_t sx, sy, number, index;
        double mapX, mapY;
    };
    auto pick = [](TEdition e, TObj& o, int x, int y) {
        TEditionScope scope(e);
        TPick p{x, y, 0, -7, 0, 0};
        TDn pts;
        CurrentObject = &o;
        HitTestObject(o, p.sx, p.sy, p.number, p.index, p.mapX, p.mapY, pts);
        EXPECT_EQ(pts, o.Points);
        return p;
    };
    for (const uint8_t kind : {3, 5}) {
        ResetModel();
        TObj& area = Add(kind, 7101, square);
        // far from the outline
        const TPick m = pick(TEdition::Main, area, 150, 160);
        EXPECT_EQ(m.number, -1);
        const TPick g = pick(TEdition::Gps, area, 150, 160);
        EXPECT_EQ(g.number, area.Number);
        EXPECT_EQ(g.index, 1);
        EXPECT_EQ(g.sx, 150);
        EXPECT_EQ(g.sy, 160);
        EXPECT_DOUBLE_EQ(g.mapX, 840);
        EXPECT_DOUBLE_EQ(g.mapY, 150);
        // within 2 pixels of vertex 0, inside: the inside test comes first
        const TPick mv = pick(TEdition::Main, area, 101, 102);
        EXPECT_EQ(mv.index, 0);
        EXPECT_EQ(mv.sx, 100);
        EXPECT_EQ(mv.sy, 100);
        const TPick gv = pick(TEdition::Gps, area, 101, 102);
        EXPECT_EQ(gv.number, area.Number);
        EXPECT_EQ(gv.index, 1);
        EXPECT_EQ(gv.sx, 101);
        EXPECT_EQ(gv.sy, 102);
        EXPECT_DOUBLE_EQ(gv.mapX, 898);
        EXPECT_DOUBLE_EQ(gv.mapY, 101);
        // outside the area the vertex and segment tests of both editions
        const TPick ms = pick(TEdition::Main, area, 150, 98);
        const TPick gs = pick(TEdition::Gps, area, 150, 98);
        EXPECT_EQ(ms.number, area.Number);
        EXPECT_EQ(gs.number, ms.number);
        EXPECT_EQ(gs.index, ms.index);
        EXPECT_EQ(gs.sy, ms.sy);
    }
    // a line is never picked by its inside
    ResetModel();
    TObj& line = Add(2, 4010, square);
    EXPECT_EQ(pick(TEdition::Gps, line, 150, 160).number, -1);
}

TEST_F(GpsEditionDrawTest, FindObjectAtReachesTheInsideTest)
{
    Add(2, 4010, {{0, 0}, {10, 0}});
    TObj& area = Add(3, 7101, {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}});
    for (const TEdition e : {TEdition::Main, TEdition::Gps}) {
        TEditionScope scope(e);
        int32_t sx = 150, sy = 150, number = 0, index = 0;
        double mx = 0, my = 0;
        TDn pts;
        FindObjectAt(nullptr, sx, sy, number, index, mx, my, pts);
        EXPECT_EQ(number, e == TEdition::Gps ? area.Number : -1);
        EXPECT_EQ(CurrentObject, &area);
    }
}

// ---------------------------------------------------------------------------
// The view scale

TEST_F(GpsEditionDrawTest, ViewScaleIsTheScreenHeightOverTheEastExtent)
{
    struct Case {
        double north, east;
        long double main, gps;
    };
    const Case cases[] = {
        {2000, 1000, 768.0L / 2000, 768.0L / 1000}, // the main program: the larger, north
        {1000, 2000, 1024.0L / 2000, 768.0L / 2000},
        {2000, 0, 768.0L / 2000, 768.0L / 2000},   // no east extent: the north one
        {0, 0, 5, 5},                              // no extent: unchanged
    };
    for (const Case& c : cases) {
        for (const TEdition e : {TEdition::Main, TEdition::Gps}) {
            TEditionScope scope(e);
            TRecordingCanvas screen(1024, 768);
            long double scale = 5;
            FitViewScale(screen, scale, 3000, 3000 - c.north, 500 + c.east, 500);
            EXPECT_DOUBLE_EQ(static_cast<double>(scale), static_cast<double>(e == TEdition::Gps ? c.gps : c.main))
                << c.north << " " << c.east << (e == TEdition::Gps ? " survey" : " main");
        }
    }
}

} // namespace
