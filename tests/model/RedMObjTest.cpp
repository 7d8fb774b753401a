// Object operations: new objects, hit tests and picks, moving an object or a
// vertex, deleting vertices, runs of vertices and objects, reversing,
// vertex marks, replacing the vertex list and squaring an outline.
//
// The view is ViewXTop 1000, ViewYLeft 0, scale 2 (two pixels a map unit),
// so the map point (X, Y) is the screen point (2Y, 2(1000 − X)).

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/DrawObjUnit.h"
#include "model/RedMObj.h"

#include <cmath>
#include <numbers>

namespace {

using TCalls = std::vector<std::string>;

class RedMObjTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ViewXTop = 1000;
        ViewYLeft = 0;
        ViewScale = 2;
        ScaleFamily = 10;
    }
    // The map point of a screen point.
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
};

// ---------------------------------------------------------------------------
// NewObject

TEST_F(RedMObjTest, NewObjectTakesTheCurrentSettingsAndTheNextNumber)
{
    LastObjectNumber = 41; // left over from a map closed before
    CurrentCode = 2320;
    CurrentKind = 3;
    CurrentShape = 8;
    CurrentLayer = 4;
    CurrentPenColor = clRed;
    CurrentPenStyle = psDot;
    CurrentPenWidth = 0;
    CurrentBrushStyle = bsCross;
    CurrentBrushColor = clGreen;
    NewStartNode = 5;
    NewEndNode = 6;
    const TDn pts{{1, 2}, {3, 4}, {5, 6}};
    TObj* o = NewObject(std::make_unique<TObj>(), 2, pts);
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0].get(), o);
    EXPECT_EQ(CurrentObject, o);
    EXPECT_EQ(o->Number, 0); // the first object of a map is 0, whatever was left
    EXPECT_EQ(LastObjectNumber, 0);
    EXPECT_EQ(o->Code, 2320);
    EXPECT_EQ(o->Kind, 3);
    EXPECT_EQ(o->Shape, 8);
    EXPECT_EQ(o->Layer, 4);
    EXPECT_EQ(o->PenColor, clRed);
    EXPECT_EQ(o->PenStyle, psDot);
    EXPECT_EQ(o->PenWidth, 1);
    EXPECT_EQ(CurrentPenWidth, 1); // the setting itself is mended
    EXPECT_EQ(o->BrushStyle, bsCross);
    EXPECT_EQ(o->BrushColor, clGreen);
    EXPECT_EQ(o->StartNode, 5);
    EXPECT_EQ(o->EndNode, 6);
    EXPECT_EQ(o->Points, (TDn{{1, 2}, {3, 4}}));
    EXPECT_EQ(o->PointCount, 2);

    TObj* next = NewObject(std::make_unique<TObj>(), 9, pts); // more than Pts holds
    EXPECT_EQ(next->Number, 1);
    EXPECT_EQ(next->PointCount, 3);
    EXPECT_EQ(next->Points, pts);
    TObj* none = NewObject(std::make_unique<TObj>(), -1, pts);
    EXPECT_EQ(none->PointCount, 0);
    EXPECT_TRUE(none->Points.empty());
}

// ---------------------------------------------------------------------------
// Hit tests

TEST_F(RedMObjTest, ClickNearAVertexSnapsToItAndGivesItsOwnMapPoint)
{
    TObj* o = Add(2, {{900.3, 50.2}, {900.3, 150.2}, {800, 150}}, 7);
    // vertex 0 lies on the screen at (100, 199) (100.4 and 199.4 rounded)
    TDn points;
    int32_t x = 102, y = 201, number = 0, index = -5;
    double X = 0, Y = 0;
    HitTestObject(*o, x, y, number, index, X, Y, points);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 199);
    EXPECT_EQ(X, 900.3);
    EXPECT_EQ(Y, 50.2);
    EXPECT_EQ(points, o->Points);
    EXPECT_EQ(ScreenPoints3, (TNn{{100, 199}, {300, 199}, {300, 400}}));

    // three pixels off in x: no vertex, but the segment lies within 3 px
    x = 103;
    y = 199;
    HitTestObject(*o, x, y, number, index, X, Y, points);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(x, 103); // not snapped
    EXPECT_EQ(X, 1000 - 199 / 2.0);
    EXPECT_EQ(Y, 103 / 2.0);

    // a point on the second segment away from its vertices
    x = 302;
    y = 300;
    HitTestObject(*o, x, y, number, index, X, Y, points);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(index, 1);

    // 4 px from every segment: a miss
    x = 200;
    y = 195;
    index = 99;
    HitTestObject(*o, x, y, number, index, X, Y, points);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(index, 99);
    EXPECT_EQ(X, -1.0);
    EXPECT_EQ(Y, -1.0);
    EXPECT_EQ(points, o->Points); // the map points in every case
}

TEST_F(RedMObjTest, SegmentHitGivesTheViewRulesMapPointAlsoOverARaster)
{
    VectorizerMode = 1;
    CoordKind = 1;
    ActiveOrn = ROrn{};
    ActiveOrn.S = 1;
    ActiveOrn.kx = 1;
    ActiveOrn.ky = 1; // the raster: screen (x, y) = (Y, −X)
    TObj* o = Add(2, {{-100, 100}, {-100, 200}}, 3);
    TDn points;
    int32_t x = 150, y = 101, number = 0, index = 0;
    double X = 0, Y = 0;
    HitTestObject(*o, x, y, number, index, X, Y, points);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(X, 1000 - 101 / 2.0);
    EXPECT_EQ(Y, 150 / 2.0);
    // a vertex hit gives the vertex itself
    x = 101;
    y = 99;
    HitTestObject(*o, x, y, number, index, X, Y, points);
    EXPECT_EQ(X, -100);
    EXPECT_EQ(Y, 100);
}

TEST_F(RedMObjTest, FindObjectAtWalksTheListAndHonoursTheLayerFilter)
{
    Add(2, {At(0, 0), At(10, 0)}, 1, 100);
    TObj* b = Add(2, {At(0, 50), At(100, 50)}, 2, 200);
    TObj* c = Add(2, {At(0, 50), At(100, 50)}, 3, 300);
    TObj* emptied = Add(2, {At(0, 80), At(100, 80)}, 4, 200);
    emptied->MakeEmpty();
    TObj* last = Add(2, {At(0, 90), At(10, 90)}, 5, 100);
    TDn points;
    int32_t x = 50, y = 50, number = 0, index = 0;
    double X = 0, Y = 0;
    FindObjectAt(nullptr, x, y, number, index, X, Y, points);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(CurrentObject, b);
    EXPECT_EQ(points, b->Points);

    LayerFilterOn = 1;
    ChosenCodes = {300, 100};
    x = 50;
    y = 50;
    FindObjectAt(CurrentObject, x, y, number, index, X, Y, points);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(CurrentObject, c);

    // a miss leaves the last object current; an emptied object is never hit
    ChosenCodes = {200};
    x = 50;
    y = 80;
    FindObjectAt(CurrentObject, x, y, number, index, X, Y, points);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(X, -1.0);
    EXPECT_EQ(CurrentObject, last);
}

// ---------------------------------------------------------------------------
// Moving

TEST_F(RedMObjTest, MovingAnObjectMovesItsMapCoordinatesExactly)
{
    TObj* o = Add(2, {{900.3, 50.2}, {880.123, 77.777}, {850.01, 120.5}}, 1);
    TChars ch;
    ch.Anchor1 = {890.5, 60.25};
    ch.Anchor2 = {890.5, 70.25};
    o->AddChars(ch);
    const TDn before = o->Points;
    // vertex 1 lies at screen (156, 240); drag it by (+10, −6) pixels
    MoveObject(*o, Canvas, 1, 166, 234);
    const double dX = 3.0, dY = 5.0; // −(−6) / 2 north, 10 / 2 east
    ASSERT_EQ(o->Points.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(o->Points[i].X, before[i].X + dX, 1e-9) << i;
        EXPECT_NEAR(o->Points[i].Y, before[i].Y + dY, 1e-9) << i;
    }
    // the shape is kept: the vertices were not put on pixels
    EXPECT_NEAR(o->Points[1].X - o->Points[0].X, before[1].X - before[0].X, 1e-9);
    EXPECT_NEAR(o->Points[2].Y - o->Points[0].Y, before[2].Y - before[0].Y, 1e-9);
    EXPECT_NEAR(o->Chars[0].Anchor1.X, 893.5, 1e-9);
    EXPECT_NEAR(o->Chars[0].Anchor2.Y, 75.25, 1e-9);
    // drawn at its new place, and ScreenPoints3 follows it
    EXPECT_EQ(Canvas.Count("LineTo"), 2);
    EXPECT_EQ(ScreenPoints3[1], (TPoint{166, 234}));
    // holding the vertex where it is changes nothing
    const TDn here = o->Points;
    MoveObject(*o, Canvas, 1, 166, 234);
    EXPECT_EQ(o->Points, here);
    MoveObject(*o, Canvas, 3, 0, 0); // no such vertex
    EXPECT_EQ(o->Points, here);
}

TEST_F(RedMObjTest, MovingTheFirstVertexOfAClosedAreaMovesItsLastOne)
{
    TObj* o = Add(3, {At(0, 0), At(100, 0), At(100, 100), At(0, 0)});
    MoveVertex(*o, Canvas, 10, 20, 0);
    EXPECT_EQ(o->Points.front(), At(10, 20));
    EXPECT_EQ(o->Points.back(), At(10, 20));
    MoveVertex(*o, Canvas, 30, 40, 3);
    EXPECT_EQ(o->Points.front(), At(30, 40));
    EXPECT_EQ(o->PointCount, 4);
    // erased with the pen in not-xor mode, drawn again in copy mode
    ASSERT_FALSE(Canvas.Calls.empty());
    EXPECT_EQ(Canvas.Calls.front().Pen.Mode, pmNotXor);
    EXPECT_EQ(Canvas.Calls.back().Pen.Mode, pmCopy);
    EXPECT_EQ(Canvas.Pen.Mode, pmCopy);

    // a line keeps its other end
    TObj* line = Add(2, {At(0, 0), At(100, 0), At(0, 0)});
    MoveVertex(*line, Canvas, 10, 20, 0);
    EXPECT_EQ(line->Points.back(), At(0, 0));
}

// ---------------------------------------------------------------------------
// Deleting

TEST_F(RedMObjTest, DeletePointDeletesTheVertexUnderTheClick)
{
    TObj* o = Add(2, {At(0, 0), At(100, 0), At(200, 0)});
    ScreenPoints3 = {{5, 5}}; // left over from another object: not used
    int32_t result = 0;
    DeletePoint(*o, Canvas, 101, 2, result);
    EXPECT_EQ(result, 256);
    EXPECT_EQ(o->Points, (TDn{At(0, 0), At(200, 0)}));
    EXPECT_EQ(o->PointCount, 2);
    EXPECT_TRUE(ScreenPoints3.empty());
    EXPECT_EQ(Canvas.Pen.Mode, pmCopy);

    Canvas.Clear();
    DeletePoint(*o, Canvas, 100, 3, result); // 3 px off: none
    EXPECT_EQ(result, -1);
    EXPECT_EQ(o->PointCount, 2);
    EXPECT_EQ(Canvas.Pen.Mode, pmNotXor); // left erased for the caller's redraw
}

TEST_F(RedMObjTest, DeleteFragmentDeletesTheVerticesStrictlyBetween)
{
    std::vector<TXY> pts;
    for (int i = 0; i < 7; ++i) pts.push_back(At(10 * i, 0));
    TObj* o = Add(2, pts);
    int32_t result = -1;
    DeleteFragment(*o, Canvas, 2, 4, result);
    EXPECT_EQ(result, 256);
    EXPECT_EQ(o->PointCount, 7);
    EXPECT_EQ(Canvas.Pen.Mode, pmNotXor);
    for (const auto& [a, b] : {std::pair{2, 5}, std::pair{5, 2}}) {
        o->SetPoints(pts);
        DeleteFragment(*o, Canvas, a, b, result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(o->Points, (TDn{pts[0], pts[1], pts[2], pts[5], pts[6]}));
        EXPECT_EQ(o->PointCount, 5);
        EXPECT_EQ(Canvas.Pen.Mode, pmCopy);
    }
    o->SetPoints(pts);
    DeleteFragment(*o, Canvas, 2, 9, result); // beyond the list
    EXPECT_EQ(result, 256);
    EXPECT_EQ(o->PointCount, 7);
}

TEST_F(RedMObjTest, DeleteObjectTakesItOutOfTheListAndTheSelection)
{
    TMainFormBase form;
    TObj* a = Add(2, {At(0, 0), At(1, 1)});
    TObj* b = Add(2, {At(0, 0), At(1, 1)});
    TObj* c = Add(2, {At(0, 0), At(1, 1)});
    form.SelectionList = {a, b, c};
    CurrentObject = b;
    DeleteObject(*b);
    ASSERT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(ObjectList[0].get(), a);
    EXPECT_EQ(ObjectList[1].get(), c);
    EXPECT_EQ(CurrentObject, nullptr);
    EXPECT_EQ(form.SelectionList, (std::vector<TObj*>{a, c}));
    TObj loose;
    loose.SetPoints({{1, 1}});
    loose.AddChars(TChars{});
    DeleteObject(loose); // not in the list: only emptied
    EXPECT_EQ(loose.PointCount, 0);
    EXPECT_EQ(loose.CharsCount, 0);
    EXPECT_EQ(ObjectList.size(), 2u);
}

// ---------------------------------------------------------------------------

TEST_F(RedMObjTest, ReverseTwiceGivesTheObjectBack)
{
    TObj* o = Add(2, {{1, 2}, {3, 4}, {5, 6}});
    o->StartNode = 4;
    o->EndNode = 9;
    const TObj before = *o;
    ReverseObject(*o);
    EXPECT_EQ(o->Points, (TDn{{5, 6}, {3, 4}, {1, 2}}));
    EXPECT_EQ(o->StartNode, 9);
    EXPECT_EQ(o->EndNode, 4);
    ReverseObject(*o);
    EXPECT_TRUE(static_cast<const TObjFields&>(*o) == static_cast<const TObjFields&>(before));
}

TEST_F(RedMObjTest, VertexMarksAreSmallCirclesInTheCanvasPen)
{
    TObj* o = Add(2, {At(10, 20), At(30, 40)});
    Canvas.Pen.Color = clRed;
    DrawVertices(*o, Canvas);
    EXPECT_EQ(Canvas.Shorts(), (TCalls{"Ellipse(8,18,12,22)", "Ellipse(28,38,32,42)"}));
    EXPECT_EQ(Canvas.Calls[0].Pen.Color, clRed);
    Canvas.Clear();
    o->MakeEmpty();
    DrawVertices(*o, Canvas);
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(RedMObjTest, ReplaceObjectPointsTakesAsManyAsTheScreenPointsAndKeepsTheCount)
{
    TObj* o = Add(2, {At(0, 0), At(10, 0), At(20, 0)});
    ScreenPoints3 = {{0, 0}, {20, 0}};
    const TDn pts{At(1, 1), At(2, 2), At(3, 3)};
    ReplaceObjectPoints(*o, Canvas, pts);
    EXPECT_EQ(o->Points, (TDn{At(1, 1), At(2, 2)}));
    EXPECT_EQ(o->PointCount, 2);
    EXPECT_EQ(Canvas.Shorts(), (TCalls{"MoveTo(1,1)", "LineTo(2,2)"}));
    ScreenPoints3 = {{0, 0}, {1, 1}, {2, 2}, {3, 3}}; // more than Pts holds
    ReplaceObjectPoints(*o, Canvas, pts);
    EXPECT_EQ(o->PointCount, 3);
    ScreenPoints3.clear();
    ReplaceObjectPoints(*o, Canvas, {At(5, 5), At(6, 6), At(7, 7), At(8, 8)});
    EXPECT_EQ(o->PointCount, 4);
}

// ---------------------------------------------------------------------------
// Squaring

double Turn(const TXY& a, const TXY& b, const TXY& c)
{
    // the cosine of the angle at b
    const double ux = a.X - b.X, uy = a.Y - b.Y, vx = c.X - b.X, vy = c.Y - b.Y;
    return (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
}

TEST_F(RedMObjTest, SquaringARectangleDrawnAskewGivesRightAngles)
{
    TDn pts{{0, 0}, {0.3, 100}, {60.2, 99.5}, {59.6, -0.4}, {0, 0}};
    SquarePolygon(pts);
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts.front(), pts.back());
    for (size_t i = 1; i + 1 < pts.size(); ++i) EXPECT_NEAR(Turn(pts[i - 1], pts[i], pts[i + 1]), 0, 1e-3) << i;
    EXPECT_NEAR(Turn(pts[3], pts[0], pts[1]), 0, 1e-2);
}

TEST_F(RedMObjTest, TurnsOfAtMost45DegreesStay)
{
    // turns of 30°: left as they are (only the closing moves the points)
    const double a = 30 * std::numbers::pi / 180;
    TDn pts{{0, 0}, {10, 0}, {10 + 10 * std::cos(a), 10 * std::sin(a)}, {0, 0}};
    TDn copy = pts;
    SquarePolygon(copy);
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_NEAR(copy[2].X - copy[1].X, pts[2].X - pts[1].X, 1e-9);
    EXPECT_NEAR(copy[2].Y - copy[1].Y, pts[2].Y - pts[1].Y, 1e-9);
}

TEST_F(RedMObjTest, SquaringDropsRepeatedPointsAndLeavesTooFewAlone)
{
    TDn pts{{0, 0}, {0, 100}, {0, 100}, {60, 100}, {60, 0}, {0, 0}};
    SquarePolygon(pts);
    EXPECT_EQ(pts.size(), 5u);
    for (TDn few : {TDn{}, TDn{{1, 1}}, TDn{{1, 1}, {2, 2}}, TDn{{1, 1}, {2, 2}, {2, 2}}}) {
        const TDn before = few;
        SquarePolygon(few);
        EXPECT_EQ(few, before);
    }
}

} // namespace
