// Screen area fills and two-line signs: the grid fills of both families,
// the bitmap fill and its shipped pictures, the stations and strokes of the
// two-line signs, the removal of point objects that repeat a fill, and the
// centre point of an outline.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "model/FillUnit.h"
#include "model/ZnakDispUnit.h"
#include "model/ZnakDispUnit5.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <set>

namespace {

using TCalls = std::vector<std::string>;

TCalls Rec(const std::function<void(TCanvas&)>& draw)
{
    TRecordingCanvas c;
    draw(c);
    return c.Shorts();
}

// The centres of the recorded circles of one radius.
std::vector<TPoint> Centres(const TRecordingCanvas& c, int r)
{
    std::vector<TPoint> out;
    for (const auto& call : c.Calls)
        if (call.Op == "Ellipse" && call.Args[2] - call.Args[0] == 2 * r)
            out.push_back({(call.Args[0] + call.Args[2]) / 2, (call.Args[1] + call.Args[3]) / 2});
    return out;
}

TNn Square(int x0, int y0, int side)
{
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}, {x0, y0}};
}

class FillTest : public ModelTest {};

// ---------------------------------------------------------------------------
// Grid fills

TEST_F(FillTest, GridStepsByCode)
{
    struct TCase {
        int Family;
        int32_t Code;
        TFillGrid Grid;
    };
    const std::vector<TCase> cases = {
        {10, 121, {5, 5, true, false}},   {10, 2820, {5, 5, true, false}},  {10, 2683, {20, 16, false, false}},
        {10, 2740, {16, 24, false, false}}, {10, 2781, {22, 16, false, false}}, {10, 2614, {14, 16, false, true}},
        {10, 2615, {14, 16, false, false}}, {5, 230, {5, 5, true, false}},  {5, 4100, {5, 5, true, true}},
        {5, 4640, {22, 16, false, false}}, {5, 4680, {20, 16, false, false}}, {5, 4710, {16, 24, false, false}},
        {5, 4130, {14, 16, false, true}},  {5, 121, {14, 16, false, false}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Family << " " << k.Code);
        EXPECT_EQ(k.Family == 10 ? FillGrid10(k.Code) : FillGrid5(k.Code), k.Grid);
    }
}

TEST_F(FillTest, DotGridLeavesPointsNearTheEdgeOut)
{
    // a 40 × 40 square, dots every 5 pixels: rows at y 0, 5 .. 40, columns
    // from x0 + 5, odd rows shifted by 2
    const TNn poly = Square(0, 0, 40);
    FillAreaWithSigns10(Canvas, 121, poly);
    const auto dots = Centres(Canvas, 1);
    ASSERT_FALSE(dots.empty());
    std::set<std::pair<int, int>> seen;
    for (const TPoint& p : dots) {
        seen.insert({p.x, p.y});
        // never within 3 pixels of an edge
        EXPECT_GT(std::min({p.x, p.y, 40 - p.x, 40 - p.y}), 3) << p.x << "," << p.y;
        EXPECT_EQ(p.y % 5, 0);
        EXPECT_EQ(p.x % 5, (p.y / 5) % 2 == 1 ? 2 : 0);
    }
    // every grid point 4 pixels or more inside is drawn
    for (int k = 1; k <= 7; ++k)
        for (int c = 1; c <= 9; ++c) {
            const int y = 5 * k, x = 5 * c + (k % 2 ? 2 : 0);
            if (std::min({x, y, 40 - x, 40 - y}) > 3) {
                EXPECT_TRUE(seen.count({x, y})) << x << "," << y;
            }
        }
    EXPECT_EQ(dots.size(), seen.size());
}

TEST_F(FillTest, RowsOfCodes2610To2614AreNotStaggered)
{
    const TNn poly = Square(0, 0, 100);
    auto rowStarts = [&](int32_t code) {
        Canvas.Clear();
        FillAreaWithSigns10(Canvas, code, poly);
        // the sign of 2611 and 2780 is a disc of radius 1 about its point
        std::map<int, int> first; // y → smallest x
        for (const TPoint& p : Centres(Canvas, 1))
            if (!first.count(p.y) || p.x < first[p.y]) first[p.y] = p.x;
        return first;
    };
    const auto plain = rowStarts(2611);
    ASSERT_GE(plain.size(), 3u);
    for (const auto& [y, x] : plain) EXPECT_EQ(x, 14) << y;
    const auto staggered = rowStarts(2780);
    ASSERT_GE(staggered.size(), 3u);
    for (const auto& [y, x] : staggered) EXPECT_EQ(x, (y / 16) % 2 ? 21 : 14) << y;
}

TEST_F(FillTest, TooSmallAnAreaGetsOneSignAtItsCentre)
{
    // no grid point lies inside this triangle (its top is a vertex, so the
    // first row meets it only there)
    const TNn tri{{100, 100}, {104, 104}, {96, 104}, {100, 100}};
    for (const int32_t code : {2611, 121}) { // a sign code and a dot code alike
        SCOPED_TRACE(code);
        int32_t cx = 0, cy = 0;
        PointsCentroid(tri, cx, cy);
        EXPECT_EQ(cx, 100);
        EXPECT_EQ(cy, 103);
        EXPECT_EQ(Rec([&](TCanvas& c) { FillAreaWithSigns10(c, code, tri); }), Rec([&](TCanvas& c) {
                      bool f;
                      ScreenPointSign10(c, cx, cy, code, f);
                  }));
    }
    EXPECT_EQ(Rec([&](TCanvas& c) { FillAreaWithSigns5(c, 10, tri); }), Rec([&](TCanvas& c) {
                  bool f;
                  ScreenPointSign5(c, 100, 103, 10, f);
              }));
    EXPECT_FALSE(Rec([&](TCanvas& c) { FillAreaWithSigns5(c, 10, tri); }).empty());
}

TEST_F(FillTest, AreaManyScreensLargeIsFilledOnlyWhereTheCanvasIs)
{
    // 200 000 pixels square: only the rows and columns near the canvas
    const TNn poly = Square(-100000, -100000, 200000);
    TRecordingCanvas c(300, 200);
    FillAreaWithSigns10(c, 2611, poly);
    const auto signs = Centres(c, 1);
    ASSERT_FALSE(signs.empty());
    for (const TPoint& p : signs) {
        EXPECT_GE(p.x, -64);
        EXPECT_LE(p.x, 364);
        EXPECT_GE(p.y, -64);
        EXPECT_LE(p.y, 264);
    }
}

// ---------------------------------------------------------------------------
// Bitmap fills

class BitmapFillTest : public FillTest {
protected:
    void SetUp() override
    {
        FillTest::SetUp();
        ProgramFolder = Dir.path().toStdString();
        ASSERT_TRUE(QDir(Dir.path()).mkpath("MyStyles"));
        TBitmap b(2, 2);
        b.SaveToFile(PathJoin(ProgramFolder, "MyStyles/Firn.bmp"));
    }
};

TEST_F(BitmapFillTest, ClosedPolygonIsFilledWithThePatternAndTheBrushLetGo)
{
    const TNn poly{{10, 10}, {50, 10}, {kBreakX, 0}, {50, 50}, {10, 10}}; // a break in the middle
    Canvas.Brush.Style = bsClear;
    FillAreaWithBitmap(Canvas, 2330, poly, 5);
    ASSERT_EQ(Canvas.Calls.size(), 1u);
    const TRecordedCall& c = Canvas.Calls[0];
    EXPECT_EQ(c.Short(), "Polygon(10,10,50,10,50,10,50,50,10,10)"); // the break takes the point before it
    ASSERT_NE(c.Brush.Bitmap, nullptr);
    EXPECT_EQ(c.Brush.Bitmap->width(), 2);
    EXPECT_EQ(c.Brush.Style, bsSolid); // the pattern fills whatever the style
    EXPECT_EQ(Canvas.Brush.Bitmap, nullptr);
    EXPECT_EQ(Canvas.Brush.Style, bsClear);
}

TEST_F(BitmapFillTest, OpenPolygonMissingFileOrCodeWithoutFileDrawNothing)
{
    const TNn open{{10, 10}, {50, 10}, {50, 50}, {11, 50}};
    FillAreaWithBitmap(Canvas, 2291, open, 4);
    EXPECT_TRUE(Canvas.Calls.empty());
    EXPECT_EQ(Canvas.Brush.Bitmap, nullptr);
    const TNn closed = Square(10, 10, 40);
    FillAreaWithBitmap(Canvas, 121, closed, 5); // Pesok.bmp is not in this folder
    FillAreaWithBitmap(Canvas, 2611, closed, 5); // no file for this code
    FillAreaWithBitmap(Canvas, 2330, closed, 9); // more points than the polygon has
    FillAreaWithBitmap(Canvas, 2330, closed, 0);
    EXPECT_TRUE(Canvas.Calls.empty());
    // a damaged picture fills nothing either, and says nothing
    Put("MyStyles/Morena.bmp", "BM\x10");
    FillAreaWithBitmap(Canvas, 2294, closed, 5);
    EXPECT_TRUE(Canvas.Calls.empty());
    EXPECT_EQ(Canvas.Brush.Bitmap, nullptr);
}

TEST_F(BitmapFillTest, FileNameIsFoundWhateverItsCase)
{
    ASSERT_TRUE(QFile::rename(QString::fromStdString(PathJoin(ProgramFolder, "MyStyles/Firn.bmp")),
                              QString::fromStdString(PathJoin(ProgramFolder, "MyStyles/FIRN.BMP"))));
    FillAreaWithBitmap(Canvas, 2291, Square(10, 10, 40), 5);
    EXPECT_EQ(Canvas.Count("Polygon"), 1);
}

std::string SourceDir()
{
    if (const char* dir = std::getenv("NORIX_SOURCE_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

TEST(ShippedFillBitmaps, EveryFillCodeHasAReadablePicture)
{
    const std::string folder = PathJoin(PathJoin(SourceDir(), "data"), "MyStyles");
    std::set<std::string> names;
    for (int32_t code = 0; code < 10000; ++code)
        if (const std::string n = FillBitmapName(code); !n.empty()) names.insert(n);
    EXPECT_EQ(names, (std::set<std::string>{"Pesok.bmp", "BeregOsyh.bmp", "Otmel.bmp", "Firn.bmp", "Morena.bmp",
                                            "PesokBgr.bmp", "PesokGrd.bmp", "PesokYach.bmp"}));
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        TBitmap b;
        ASSERT_NO_THROW(b.LoadFromFile(PathJoin(folder, n)));
        EXPECT_GE(b.Width(), 4);
        EXPECT_GE(b.Height(), 4);
        // a pattern: some pixels white, some not
        const QImage img = b.Image().convertToFormat(QImage::Format_RGB32);
        int coloured = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) coloured += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_GT(coloured, 0);
        EXPECT_LT(coloured, img.width() * img.height() / 2);
    }
}

// ---------------------------------------------------------------------------
// Two-line signs

TEST_F(FillTest, StationsCarryTheLengthOfShortSegments)
{
    // the first segment (3 px) is shorter than the step: no station on it,
    // its length carries to the next
    const TNn p{{0, 0}, {3, 0}, {23, 0}};
    const TNn st = PlaceStations(p, 4);
    ASSERT_FALSE(st.empty());
    for (const TPoint& s : st) EXPECT_GT(s.x, 3);
    // 3 px carried: the first advance is 4 − 3 = 1, doubled, and the station
    // half an advance beyond the segment's start; then a step apart
    EXPECT_EQ(st, (TNn{{4, 0}, {9, 0}, {13, 0}, {17, 0}, {21, 0}}));
    // a straight line from its start: stations at half a step, then a step apart
    EXPECT_EQ(PlaceStations({{0, 0}, {20, 0}}, 4), (TNn{{2, 0}, {6, 0}, {10, 0}, {14, 0}, {18, 0}}));
    // repeated points are passed over, a step of 0 gives nothing
    EXPECT_EQ(PlaceStations({{0, 0}, {0, 0}, {20, 0}}, 4), (TNn{{2, 0}, {6, 0}, {10, 0}, {14, 0}, {18, 0}}));
    EXPECT_TRUE(PlaceStations({{0, 0}, {20, 0}}, 0).empty());
    // a line across the whole 32-bit range: the list stops, it does not run on
    EXPECT_EQ(PlaceStations({{-2000000000, 0}, {2000000000, 0}}, 4).size(), size_t(1) << 20);
    // a top segment ending on the foot's point of the same index gets none
    const TNn foot{{0, 10}, {21, 1}};
    EXPECT_TRUE(PlaceStations({{0, 0}, {20, 0}}, 4, &foot).empty());
}

TEST_F(FillTest, SlopeStrokesAlternateHalfAndWholeLength)
{
    // five stations on the top, straight below them on the foot
    TNn foot{{0, 120}, {20, 120}};
    DrawTwoLineSign10(Canvas, 2300, {{0, 100}, {20, 100}}, foot);
    EXPECT_EQ(Canvas.Shorts(),
              (TCalls{"Polyline(0,100,20,100)", "MoveTo(2,110)", "LineTo(2,100)", "MoveTo(6,120)", "LineTo(6,100)",
                      "MoveTo(10,110)", "LineTo(10,100)", "MoveTo(14,120)", "LineTo(14,100)", "MoveTo(18,110)",
                      "LineTo(18,100)"}));
    EXPECT_EQ(Canvas.Brush.Style, bsSolid);
}

TEST_F(FillTest, FootStartsOnThePerpendicularFromTheTopsStart)
{
    TNn foot{{-10, 130}, {30, 130}};
    DrawTwoLineSign10(Canvas, 2300, {{0, 100}, {20, 100}}, foot);
    EXPECT_EQ(foot.front(), (TPoint{0, 130}));
}

TEST_F(FillTest, TwoLineSignsByCode)
{
    const TNn top{{0, 100}, {40, 100}};
    auto draw = [&](int family, int32_t code) {
        TNn foot{{0, 124}, {40, 124}};
        return Rec([&](TCanvas& c) {
            if (family == 10) DrawTwoLineSign10(c, code, top, foot);
            else DrawTwoLineSign5(c, code, top, foot);
        });
    };
    // 1651: no top line, dot trails of radius 2 and 1, step 8
    const TCalls otmel = draw(10, 1651);
    EXPECT_EQ(std::count_if(otmel.begin(), otmel.end(), [](auto& s) { return s.rfind("Polyline", 0) == 0; }), 0);
    EXPECT_EQ(otmel.front(), "Ellipse(-2,98,2,102)");
    // the start trail (7 circles) and one per station: 40 / 8 = 5 stations
    EXPECT_EQ(otmel.size(), 7u * 6);
    // 2297: the top, a line at the start, ticked strokes
    const TCalls ticked = draw(10, 2297);
    EXPECT_EQ(ticked[0], "Polyline(0,100,40,100)");
    EXPECT_EQ(ticked[1], "MoveTo(0,100)");
    EXPECT_EQ(ticked[2], "LineTo(0,124)");
    EXPECT_EQ(ticked.size(), 3u + 5 * 14); // each stroke: the line and six ticks
    // family 5: 2440 trails without the top, 3530 small trails with it, others a line at the start
    const TCalls dots5 = draw(5, 2440);
    EXPECT_NE(dots5.front().rfind("Polyline", 0), 0u);
    const TCalls small5 = draw(5, 3530);
    EXPECT_EQ(small5[0], "Polyline(0,100,40,100)");
    EXPECT_EQ(small5[1], "Ellipse(-1,99,1,101)");
    const TCalls plain5 = draw(5, 2300);
    EXPECT_EQ(plain5[1], "MoveTo(0,100)");
    EXPECT_EQ(plain5[2], "LineTo(0,124)");
}

TEST_F(FillTest, StrokePrimitives)
{
    DrawSlopeStroke(Canvas, 10, 20, 8, 0);
    EXPECT_EQ(Canvas.Shorts(), (TCalls{"MoveTo(18,20)", "LineTo(10,20)"}));
    Canvas.Clear();
    // along +y: Len 12, steps of 2
    DrawDotTrail(Canvas, 10, 20, 12, std::numbers::pi / 2);
    EXPECT_EQ(Canvas.Shorts(), (TCalls{"Ellipse(8,18,12,22)", "Ellipse(8,18,12,22)", "Ellipse(9,21,11,23)",
                                       "Ellipse(9,23,11,25)", "Ellipse(9,25,11,27)", "Ellipse(9,27,11,29)",
                                       "Ellipse(9,29,11,31)"}));
    Canvas.Clear();
    DrawSmallDotTrail(Canvas, 10, 20, 12, std::numbers::pi / 2);
    EXPECT_EQ(Canvas.Shorts(), (TCalls{"Ellipse(9,19,11,21)", "Ellipse(9,19,11,21)", "Ellipse(9,21,11,23)",
                                       "Ellipse(9,23,11,25)", "Ellipse(9,25,11,27)", "Ellipse(9,27,11,29)"}));
    Canvas.Clear();
    // along +x: Len 12, ticks along +y of 6, 6, 4, 3, 2.4 and 2
    DrawTickedStroke(Canvas, 0, 0, 12, 0, 6);
    EXPECT_EQ(Canvas.Shorts(), (TCalls{"MoveTo(0,0)", "LineTo(12,0)", "MoveTo(0,0)", "LineTo(0,6)", "MoveTo(2,0)",
                                       "LineTo(2,6)", "MoveTo(4,0)", "LineTo(4,4)", "MoveTo(6,0)", "LineTo(6,3)",
                                       "MoveTo(8,0)", "LineTo(8,2)", "MoveTo(10,0)", "LineTo(10,2)"}));
}

TEST_F(FillTest, DegenerateTwoLineSignsDrawWhatTheyCan)
{
    TNn none;
    DrawTwoLineSign10(Canvas, 2300, {}, none);
    EXPECT_TRUE(Canvas.Calls.empty());
    DrawTwoLineSign10(Canvas, 2300, {{0, 0}, {10, 0}}, none);
    EXPECT_EQ(Canvas.Shorts(), TCalls{"Polyline(0,0,10,0)"});
    Canvas.Clear();
    TNn samePoint{{5, 5}, {5, 5}};
    DrawTwoLineSign10(Canvas, 2300, {{0, 0}, {10, 0}}, samePoint); // a foot of no length
    EXPECT_EQ(Canvas.Shorts().front(), "Polyline(0,0,10,0)");
}

// ---------------------------------------------------------------------------
// Point objects repeating a fill

TEST_F(FillTest, RemovePointFillsEmptiesPointsOfTheAreasCodeInsideIt)
{
    ViewXTop = 1000;
    ViewYLeft = 0;
    ViewScale = 1;
    auto add = [](uint8_t kind, int32_t code, std::vector<TXY> pts) {
        auto o = std::make_unique<TObj>();
        o->Kind = kind;
        o->Code = code;
        o->SetPoints(std::move(pts));
        return AppendObject(std::move(o));
    };
    TObj* same = add(1, 2320, {{950, 50}});
    TObj* other = add(1, 2330, {{950, 50}});
    add(3, 2320, {{900, 0}, {900, 100}, {1000, 100}, {1000, 0}, {900, 0}});
    TObj* outside = add(1, 2320, {{500, 500}});
    TObj* line = add(1, 2321, {{950, 50}});
    RemovePointFills();
    EXPECT_TRUE(same->IsEmptied());
    EXPECT_EQ(same->Points.size(), 1u); // emptied, its vertex kept
    EXPECT_FALSE(other->IsEmptied());
    EXPECT_FALSE(outside->IsEmptied());
    EXPECT_FALSE(line->IsEmptied());
    EXPECT_TRUE(ScreenPoints.empty());
}

TEST_F(FillTest, RemovePointFillsShowsTheObjectIndexInTheStatusBar)
{
    TMainFormBase form; // becomes Form1 while it lives
    for (int i = 0; i < 3; ++i) {
        auto o = std::make_unique<TObj>();
        o->Kind = 2;
        o->SetPoints({{0, 0}, {1, 1}});
        AppendObject(std::move(o));
    }
    RemovePointFills();
    EXPECT_EQ(form.StatusBar1->PanelText(3), "2");
}

// ---------------------------------------------------------------------------

TEST_F(FillTest, CentreOfAnOutline)
{
    struct TCase {
        TNn Pts;
        TPoint Centre;
    };
    const std::vector<TCase> cases = {
        {{{0, 0}, {30, 0}, {0, 30}, {0, 0}}, {10, 10}},
        {{{7, 8}}, {7, 8}},
        {{{7, 8}, {100, 100}}, {7, 8}},
        {{{0, 0}, {1, 0}, {5, 5}}, {0, 0}},   // the mean 0.5 of the first two rounds to even
        {{{0, 0}, {3, 0}, {9, 9}}, {2, 0}},   // 1.5 → 2
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, {50, 50}},
    };
    for (const auto& k : cases) {
        int32_t x = -1, y = -1;
        PointsCentroid(k.Pts, x, y);
        EXPECT_EQ((TPoint{x, y}), k.Centre);
    }
    int32_t x = -7, y = -7;
    PointsCentroid({}, x, y);
    EXPECT_EQ(x, -7);
}

} // namespace

namespace {

// A small generator of its own, so the cases do not hang on a library's
// distributions.
struct TSlopeRandom {
    uint64_t State = 0x9E3779B97F4A7C15u;
    uint64_t Next()
    {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return State;
    }
    int32_t In(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Next() % uint64_t(hi - lo + 1)); }
};

// FNV-1a over the recorded calls, one after the other.
uint64_t Digest(const TCalls& calls)
{
    uint64_t h = 1469598103934665603u;
    for (const std::string& s : calls) {
        for (const unsigned char c : s) h = (h ^ c) * 1099511628211u;
        h = (h ^ '|') * 1099511628211u;
    }
    return h;
}

} // namespace

// The two-line signs of both families on 2 000 random slopes: tops of 1 to
// 30 vertices walking a few pixels to a few hundred a step (repeated
// points, turns back, coordinates near the middle of the screen and a
// million pixels off), feet beside them or crossing them, of the same or
// another vertex count. The calls, and the picture all of them make on a
// raster canvas, are compared with those the signs drew before their
// arithmetic and the canvas's one-pixel lines were made faster (digests
// recorded then): the speed-up changes no call, no coordinate, no pixel.
TEST_F(FillTest, TwoLineSignsOfRandomSlopesDrawAsBefore)
{
    struct TCode {
        int Family;
        int32_t Code;
    };
    static constexpr TCode kCodes[] = {{10, 2300}, {10, 1651}, {10, 2297}, {10, 2310}, {5, 2300},
                                       {5, 2440}, {5, 2441}, {5, 3530}, {5, 3542}, {5, 2297}};
    TSlopeRandom rnd;
    TCalls all;
    size_t calls = 0;
    // and the picture they make together on a raster canvas
    QImage picture(1200, 1200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TRasterCanvas raster(&picture);
    for (int i = 0; i < 2000; ++i) {
        const int32_t reach = i % 3 == 0 ? 4 : i % 3 == 1 ? 12 : 200;
        const int32_t base = i % 10 == 9 ? 1000000 : 500;
        const int n = rnd.In(1, 30);
        TNn top;
        int32_t x = base + rnd.In(-300, 300), y = base + rnd.In(-300, 300);
        for (int k = 0; k < n; ++k) {
            top.push_back({x, y});
            x += rnd.In(-reach, reach);
            y += rnd.In(-reach, reach);
        }
        const int32_t ox = rnd.In(-40, 40), oy = rnd.In(-40, 40);
        TNn foot;
        const int m = i % 4 == 3 ? rnd.In(1, 30) : n;
        for (int k = 0; k < m; ++k) {
            const TPoint& p = top[static_cast<size_t>(std::min(k, n - 1))];
            foot.push_back({p.x + ox + rnd.In(-2, 2), p.y + oy + rnd.In(-2, 2)});
        }
        const TCode& c = kCodes[static_cast<size_t>(i) % std::size(kCodes)];
        const TCalls drawn = Rec([&](TCanvas& canvas) {
            if (c.Family == 10) DrawTwoLineSign10(canvas, c.Code, top, foot);
            else DrawTwoLineSign5(canvas, c.Code, top, foot);
        });
        calls += drawn.size();
        all.push_back(std::to_string(Digest(drawn)));
        raster.Pen.Color = static_cast<TColor>((uint32_t(i) * 2654435761u) & 0xFFFFFF);
        if (c.Family == 10) DrawTwoLineSign10(raster, c.Code, top, foot);
        else DrawTwoLineSign5(raster, c.Code, top, foot);
    }
    raster.Flush();
    uint64_t pixels = 1469598103934665603u;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) pixels = (pixels ^ (row[x] & 0xFFFFFF)) * 1099511628211u;
    }
    EXPECT_EQ(pixels, 13954710036796479052u);
    EXPECT_EQ(calls, 2127067u);
    EXPECT_EQ(Digest(all), 16362045144656988966u);
}
