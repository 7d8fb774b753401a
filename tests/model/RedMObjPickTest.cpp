// Object editing steps: finding by number, vertex picks, the find-next pick,
// kind change by code, thinning, dividing, replacing a run of vertices and
// the two previews.
//
// The view is ViewXTop 1000, ViewYLeft 0, scale 2 (two pixels a map unit),
// so the map point (X, Y) is the screen point (2Y, 2(1000 − X)); At(x, y) is
// the map point of a screen point. A plain line of code 1234 in scale family
// 10 is drawn as MoveTo to its first vertex and LineTo to each further one.

#include "ModelTestSupport.h"

#include "model/ObjBufUnit.h"
#include "model/RedMObjPick.h"
#include "model/ViewRule.h"

#include <cmath>
#include <numbers>

namespace {

using TCalls = std::vector<std::string>;

class RedMObjPickTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ClearObjectClipboard();
        ViewXTop = 1000;
        ViewYLeft = 0;
        ViewScale = 2;
        ScaleFamily = 10;
    }
    void TearDown() override
    {
        ClearObjectClipboard();
        ModelTest::TearDown();
    }
    static TXY At(double x, double y) { return {1000 - y / 2, x / 2}; }
    TObj* Add(uint8_t kind, std::vector<TXY> pts, int32_t number = -1, int32_t code = 1234)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number >= 0 ? number : static_cast<int32_t>(ObjectList.size());
        o->Kind = kind;
        o->Code = code;
        o->SetPoints(std::move(pts));
        return AppendObject(std::move(o));
    }
    // A line of n vertices at screen (10 i, 10 i²) — no three in a row on a
    // line, all far apart.
    static TDn Vertices(int n)
    {
        TDn v;
        for (int i = 0; i < n; ++i) v.push_back(At(20 * i, 5 * i * i));
        return v;
    }
    // The screen points of map points by the view rule.
    static TNn Screen(const TDn& pts)
    {
        TNn s;
        for (const TXY& p : pts)
            s.push_back({static_cast<int32_t>(std::lround(2 * p.Y)), static_cast<int32_t>(std::lround(2 * (1000 - p.X)))});
        return s;
    }
    // Raster orientation with screen (x, y) = (Y, −X) (see the view tests).
    static void UseRaster()
    {
        VectorizerMode = 1;
        CoordKind = 1;
        ActiveOrn = ROrn{};
        ActiveOrn.S = 1;
        ActiveOrn.kx = 1;
        ActiveOrn.ky = 1;
    }
};

// ---------------------------------------------------------------------------
// Vertex picks

struct TPickCase {
    int dx, dy;
    bool hit;
};

TEST_F(RedMObjPickTest, AVertexIsHitWithinTwoPixelsInBothDirections)
{
    Add(2, {At(500, 500), At(900, 900)}, 10);
    TObj* o = Add(2, {At(100, 100), At(300, 100)}, 20); // vertex 1 at (300, 100)
    TObj* last = Add(2, {At(700, 700), At(800, 800)}, 30);
    const TPickCase cases[] = {{0, 0, true},  {2, 0, true},   {-2, 2, true},  {2, -2, true},
                               {3, 0, false}, {0, -3, false}, {-3, 1, false}, {1, 3, false}};
    for (const TPickCase& c : cases) {
        int32_t x = 300 + c.dx, y = 100 + c.dy, number = 0, index = -7;
        double X = 0, Y = 0;
        ScreenPoints3 = {{1, 2}};
        PickVertex(x, y, number, index, X, Y);
        EXPECT_EQ(ScreenPoints3, (TNn{{1, 2}})) << "not touched";
        if (c.hit) {
            EXPECT_EQ(number, 20) << c.dx << "," << c.dy;
            EXPECT_EQ(index, 1);
            EXPECT_EQ(x, 300); // snapped
            EXPECT_EQ(y, 100);
            EXPECT_EQ(X, o->Points[1].X);
            EXPECT_EQ(Y, o->Points[1].Y);
            EXPECT_EQ(CurrentObject, o);
        } else {
            EXPECT_EQ(number, -1) << c.dx << "," << c.dy;
            EXPECT_EQ(index, -7);
            EXPECT_EQ(x, 300 + c.dx);
            EXPECT_EQ(X, -1.0);
            EXPECT_EQ(Y, -1.0);
            EXPECT_EQ(CurrentObject, last); // the last object scanned
        }
    }
}

TEST_F(RedMObjPickTest, SharedVertexPicksTheEarlierObjectAndFindNextTheLaterOne)
{
    // numbers differ from list positions: the find-next pick counts positions
    TObj* first = Add(2, {At(50, 50), At(200, 200)}, 40);
    TObj* emptied = Add(2, {At(200, 200), At(300, 300)}, 41);
    emptied->MakeEmpty();
    // (a click near an inner vertex would meet the segment before it first)
    TObj* second = Add(2, {At(200, 200), At(0, 400)}, 7);
    TObj* third = Add(2, {At(200, 200), At(600, 600)}, 3);

    int32_t x = 201, y = 199, number = 0, index = 0;
    double X = 0, Y = 0;
    PickVertex(x, y, number, index, X, Y);
    EXPECT_EQ(number, 40);
    EXPECT_EQ(CurrentObject, first);

    x = 201;
    y = 199;
    PickNextObject(x, y, number, index, X, Y, ObjectListPosition(first));
    EXPECT_EQ(number, 7); // the emptied object at position 1 is passed over
    EXPECT_EQ(index, 0);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(X, second->Points[0].X);
    EXPECT_EQ(Y, second->Points[0].Y);
    EXPECT_EQ(CurrentObject, second);
    EXPECT_EQ(ScreenPoints3, Screen(second->Points));

    // stepping on from the object found last
    x = 201;
    y = 199;
    PickNextObject(x, y, number, index, X, Y, ObjectListPosition(CurrentObject));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(CurrentObject, third);

    // After at the last position searches nothing
    ScreenPoints3 = {{9, 9}};
    x = 201;
    y = 199;
    index = 55;
    X = Y = 0;
    PickNextObject(x, y, number, index, X, Y, 3);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(index, 55);
    EXPECT_EQ(X, -1.0);
    EXPECT_EQ(Y, -1.0);
    EXPECT_EQ(CurrentObject, third);
    EXPECT_EQ(ScreenPoints3, (TNn{{9, 9}}));
    PickNextObject(x, y, number, index, X, Y, 99);
    EXPECT_EQ(number, -1);

    // -1 (and anything before the list) searches the whole list
    x = 201;
    y = 199;
    PickNextObject(x, y, number, index, X, Y, -1);
    EXPECT_EQ(number, 40);
    x = 201;
    y = 199;
    PickNextObject(x, y, number, index, X, Y, -20);
    EXPECT_EQ(number, 40);
    EXPECT_EQ(ObjectListPosition(nullptr), -1);
}

TEST_F(RedMObjPickTest, FindNextHitsASegmentWithinFivePixelsWithoutSnapping)
{
    Add(2, {At(0, 0), At(10, 0)}, 1);
    TObj* o = Add(2, {At(100, 100), At(300, 100), At(300, 300)}, 2);
    Add(2, {At(900, 900), At(950, 900)}, 3);
    struct TCase {
        int x, y;
        int number, index;
    } cases[] = {
        {200, 105, 2, 0},  // 5 px below the first segment
        {200, 94, -1, 0},  // 6 px above
        {295, 200, 2, 1},  // 5 px left of the second segment
        {306, 200, -1, 0}, // 6 px right
    };
    for (const TCase& c : cases) {
        int32_t x = c.x, y = c.y, number = 0, index = 0;
        double X = 0, Y = 0;
        PickNextObject(x, y, number, index, X, Y, -1);
        EXPECT_EQ(number, c.number) << c.x << "," << c.y;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(X, -1.0);
        EXPECT_EQ(Y, -1.0);
        if (c.number >= 0) {
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(CurrentObject, o);
            EXPECT_EQ(ScreenPoints3, Screen(o->Points));
        }
    }
}

// ---------------------------------------------------------------------------
// Find by number, kind by code

TEST_F(RedMObjPickTest, FindByNumberMakesTheObjectCurrentWithItsScreenPoints)
{
    Add(2, {At(0, 0), At(10, 10)}, 5);
    TObj* b = Add(2, {{-100, 100}, {-150, 200}}, 9);
    TObj* last = Add(2, {At(20, 20), At(30, 30)}, 6);
    UseRaster();
    uint8_t found = 7;
    FindObjectByNumber(9, found);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(CurrentObject, b);
    EXPECT_EQ(ScreenPoints3, (TNn{{100, 100}, {200, 150}})); // through the raster

    FindObjectByNumber(77, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(CurrentObject, last);

    ClearObjectList();
    FindObjectByNumber(9, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(CurrentObject, nullptr);
}

TEST_F(RedMObjPickTest, KindChangesOnlyForTheCodeAndTheOldKind)
{
    TObj* a = Add(3, {At(0, 0)}, 0, 2320);
    TObj* b = Add(5, {At(0, 0)}, 1, 2320);
    TObj* c = Add(3, {At(0, 0)}, 2, 2321);
    TObj* d = Add(3, {At(0, 0)}, 3, 2320);
    TObj* e = Add(2, {At(0, 0)}, 4, 2320);
    ChangeKindByCode(2320, 3, 5);
    EXPECT_EQ(a->Kind, 5);
    EXPECT_EQ(b->Kind, 5);
    EXPECT_EQ(c->Kind, 3);
    EXPECT_EQ(d->Kind, 5);
    EXPECT_EQ(e->Kind, 2);
    EXPECT_EQ(CurrentObject, e);
    ChangeKindByCode(2320, 5, 3);
    EXPECT_EQ(a->Kind, 3);
    EXPECT_EQ(b->Kind, 3);
    EXPECT_EQ(c->Kind, 3);
}

// ---------------------------------------------------------------------------
// Thinning

struct TThinCase {
    uint8_t kind;
    int count;
    bool closed;
    std::vector<int> kept; // indices of the old vertices
};

TEST_F(RedMObjPickTest, ThinningKeepsEverySecondVertexAndTheLast)
{
    const TThinCase cases[] = {
        {2, 5, false, {0, 2, 4}},
        {2, 6, false, {0, 2, 4, 5}},
        {2, 2, false, {0, 1}},
        {2, 1, false, {0}},
        {3, 6, false, {0, 2, 4, 5, 0}},   // an open area is closed with its first vertex
        {3, 5, true, {0, 2, 4, 0}},       // a closed one gets it once more
        {5, 6, false, {0, 2, 4, 5}},      // kind 5 is not closed again
    };
    for (const TThinCase& c : cases) {
        ResetModel();
        Canvas.Clear();
        TDn v = Vertices(c.count);
        if (c.closed) v.back() = v.front();
        TObj* o = Add(c.kind, v);
        CurrentObject = o;
        ScreenPoints3.assign(40, TPoint{}); // left from something else: not used
        ThinVertices(Canvas);
        TDn want;
        for (int i : c.kept) want.push_back(v[static_cast<size_t>(i)]);
        EXPECT_EQ(o->Points, want) << int(c.kind) << "/" << c.count;
        EXPECT_EQ(o->PointCount, static_cast<int32_t>(want.size()));
        EXPECT_EQ(ScreenPoints3, Screen(want));
        // a red circle of radius 2 at every kept vertex, then the object
        const TNn s = Screen(want);
        ASSERT_GE(Canvas.Calls.size(), s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            const TRecordedCall& call = Canvas.Calls[i];
            EXPECT_EQ(call.Op, "Ellipse");
            EXPECT_EQ(call.Args, (std::vector<int>{s[i].x - 2, s[i].y - 2, s[i].x + 2, s[i].y + 2}));
            EXPECT_EQ(call.Pen.Color, clRed);
            EXPECT_EQ(call.Pen.Width, 1);
        }
        if (s.size() >= 2) {
            EXPECT_GT(Canvas.Calls.size(), s.size()) << "the object is drawn after its marks";
        }
    }
}

TEST_F(RedMObjPickTest, ThinningGoesByTheObjectsOwnVerticesNotAStaleScreenList)
{
    const TDn v = Vertices(7);
    TObj* o = Add(2, v);
    CurrentObject = o;
    ScreenPoints3.clear(); // emptied by the last command
    ThinVertices(Canvas);
    EXPECT_EQ(o->Points, (TDn{v[0], v[2], v[4], v[6]}));

    TObj* emptied = Add(2, v);
    emptied->MakeEmpty();
    CurrentObject = emptied;
    Canvas.Clear();
    Canvas.Pen.Color = clBlack;
    ThinVertices(Canvas);
    EXPECT_EQ(emptied->Points, v);
    EXPECT_EQ(emptied->PointCount, 0);
    EXPECT_TRUE(Canvas.Calls.empty());
    EXPECT_EQ(Canvas.Pen.Color, clRed);

    CurrentObject = nullptr;
    ThinVertices(Canvas); // nothing to thin
}

// ---------------------------------------------------------------------------
// Dividing

TEST_F(RedMObjPickTest, DividingATenVertexLineAtVertexFour)
{
    const TDn v = Vertices(10);
    TObj* o = Add(2, v, 12);
    o->EndNode = 8;
    o->StartNode = 3;
    o->PenColor = clGreen;
    o->Label = "дорога";
    LastObjectNumber = 30;
    CurrentObject = o;

    // the divide command's order
    SetClipboardPoints(*o);
    const int32_t endNode = o->EndNode;
    SplitObjectHead(4, Canvas);
    EXPECT_EQ(o->Points, TDn(v.begin(), v.begin() + 5));
    EXPECT_EQ(o->PointCount, 5);
    EXPECT_EQ(o->EndNode, -1); // the cut end is no node; the tail takes node 8
    EXPECT_EQ(CurrentObject, o);
    EXPECT_EQ(ScreenPoints3, Screen(o->Points));
    EXPECT_EQ(Canvas.Count("LineTo"), 4);

    auto tail = std::make_unique<TObj>();
    tail->StartNode = -1;
    tail->EndNode = endNode;
    tail->Code = o->Code;
    tail->Kind = o->Kind;
    tail->PenColor = o->PenColor;
    TObj* t = SplitObjectTail(4, Canvas, std::move(tail));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Points, TDn(v.begin() + 4, v.end()));
    EXPECT_EQ(t->PointCount, 6);
    EXPECT_EQ(t->Number, 31);
    EXPECT_EQ(LastObjectNumber, 31);
    EXPECT_EQ(t->EndNode, 8);
    EXPECT_EQ(t->StartNode, -1);
    EXPECT_EQ(t->PenColor, clGreen);
    EXPECT_TRUE(t->Label.empty());
    EXPECT_EQ(ObjectList.back().get(), t);
    EXPECT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(CurrentObject, t);
    EXPECT_EQ(ScreenPoints3, Screen(t->Points));
    EXPECT_EQ(Canvas.Count("LineTo"), 4 + 5);
    ReleaseClipboardPoints();

    // vertex 4 ends both parts, each with its own copy of it
    o->Points.back().X += 1;
    EXPECT_EQ(t->Points.front(), v[4]);
}

TEST_F(RedMObjPickTest, DividingAtAVertexTheSavedListDoesNotHaveChangesNothing)
{
    const TDn v = Vertices(4);
    TObj* o = Add(2, v, 0);
    LastObjectNumber = 0;
    CurrentObject = o;
    SetClipboardPoints(*o);
    SplitObjectHead(4, Canvas);
    SplitObjectHead(-1, Canvas);
    EXPECT_EQ(o->Points, v);
    auto tail = std::make_unique<TObj>();
    CurrentObject = tail.get();
    EXPECT_EQ(SplitObjectTail(4, Canvas, std::move(tail)), nullptr);
    EXPECT_EQ(CurrentObject, nullptr); // not left on the freed object
    EXPECT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(LastObjectNumber, 0);
    EXPECT_TRUE(Canvas.Calls.empty());

    ReleaseClipboardPoints(); // nothing saved: no part can be made
    CurrentObject = o;
    SplitObjectHead(0, Canvas);
    EXPECT_EQ(o->Points, v);
}

// ---------------------------------------------------------------------------
// Replacing a run of vertices

TEST_F(RedMObjPickTest, ReplacingARunKeepsTheDirectionOfTheVertexList)
{
    const TDn v = Vertices(10);
    const TNn clicked{{11, 21}, {31, 41}, {51, 61}};
    const TDn p{At(11, 21), At(31, 41), At(51, 61)};
    struct TCase {
        int first, second;
        TDn run;
    } cases[] = {
        {3, 7, {p[0], p[1], p[2]}},
        {7, 3, {p[2], p[1], p[0]}},
        {5, 5, {p[0], p[1], p[2]}},
    };
    for (const TCase& c : cases) {
        ResetModel();
        TObj* o = Add(2, v);
        CurrentObject = o;
        ReplaceVertexRun(Canvas, c.first, c.second, clicked);
        const int lo = std::min(c.first, c.second), hi = std::max(c.first, c.second);
        TDn want(v.begin(), v.begin() + lo);
        want.insert(want.end(), c.run.begin(), c.run.end());
        want.insert(want.end(), v.begin() + hi + 1, v.end());
        EXPECT_EQ(o->Points, want) << c.first << "→" << c.second;
        EXPECT_EQ(o->PointCount, static_cast<int32_t>(want.size()));
        EXPECT_EQ(ScreenPoints3, Screen(want));
    }
}

TEST_F(RedMObjPickTest, ReplacingARunConvertsThroughTheRasterAndRefusesIndicesPastTheList)
{
    const TDn v = Vertices(5);
    TObj* o = Add(2, v);
    CurrentObject = o;
    ReplaceVertexRun(Canvas, 2, 5, {{1, 1}});
    ReplaceVertexRun(Canvas, -1, 2, {{1, 1}});
    EXPECT_EQ(o->Points, v);
    EXPECT_TRUE(Canvas.Calls.empty());

    UseRaster();
    ReplaceVertexRun(Canvas, 1, 3, {{100, 250}, {120, 260}});
    const TDn want{v[0], {-250, 100}, {-260, 120}, v[4]};
    ASSERT_EQ(o->Points.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(o->Points[i].X, want[i].X, 1e-9) << i;
        EXPECT_NEAR(o->Points[i].Y, want[i].Y, 1e-9) << i;
    }
    EXPECT_EQ(o->PointCount, 4);
}

// ---------------------------------------------------------------------------
// Previews

TEST_F(RedMObjPickTest, DragPreviewShiftsTheScreenPointsOntoThePointer)
{
    ScreenPoints3 = {{10, 10}, {20, 10}, {20, 30}};
    Canvas.Pen.Mode = pmNotXor;
    DrawDragPreview(Canvas, 1, 25, 15);
    EXPECT_EQ(Canvas.Shorts(), (TCalls{"MoveTo(15,15)", "LineTo(15,15)", "LineTo(25,15)", "LineTo(25,35)"}));
    EXPECT_EQ(Canvas.Calls.back().Pen.Mode, pmNotXor); // the caller's
    Canvas.Clear();
    DrawDragPreview(Canvas, 3, 0, 0);
    DrawDragPreview(Canvas, -1, 0, 0);
    ScreenPoints3.clear();
    DrawDragPreview(Canvas, 0, 0, 0);
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(RedMObjPickTest, RotatePreviewTurnsAboutThePivotInPlace)
{
    TDn map{{100, 100}, {110, 100}, {100, 100}, {100, 95}};
    TNn scr;
    MapToScreenPoints(map, scr);
    DrawRotatePreview(Canvas, 0, map, scr, std::numbers::pi / 2);
    EXPECT_NEAR(map[1].X, 100, 1e-9);
    EXPECT_NEAR(map[1].Y, 110, 1e-9); // north turned to east
    EXPECT_EQ(map[2], (TXY{100, 100}));  // on the pivot: stays
    EXPECT_NEAR(map[3].X, 105, 1e-9);
    EXPECT_NEAR(map[3].Y, 100, 1e-9);
    EXPECT_EQ(map[0], (TXY{100, 100}));
    EXPECT_EQ(scr, Screen(map));
    ASSERT_EQ(Canvas.Calls.size(), 1u);
    EXPECT_EQ(Canvas.Calls[0].Op, "Polyline");
    EXPECT_EQ(Canvas.Calls[0].Args, (std::vector<int>{200, 1800, 220, 1800, 200, 1800, 200, 1790}));
    EXPECT_EQ(Canvas.Calls[0].Pen.Color, clBlue);
    EXPECT_EQ(Canvas.Calls[0].Brush.Color, clWhite);

    // the angle is an increment: a second quarter turn goes on from there
    DrawRotatePreview(Canvas, 0, map, scr, std::numbers::pi / 2);
    EXPECT_NEAR(map[1].X, 90, 1e-9);
    EXPECT_NEAR(map[1].Y, 100, 1e-9);

    Canvas.Clear();
    const TDn before = map;
    DrawRotatePreview(Canvas, 4, map, scr, 1.0);
    TNn shorter(scr.begin(), scr.begin() + 2);
    DrawRotatePreview(Canvas, 3, map, shorter, 1.0); // pivot beyond the screen list
    EXPECT_EQ(map, before);
    EXPECT_TRUE(Canvas.Calls.empty());
}

} // namespace
