// Whole-map transforms: rotation, shift and the sheet-size correction move
// every vertex, anchor, name point and node exactly once, keep rectangles and
// closed areas consistent and refuse degenerate input; the coordinate grid
// and the sheet frame as drawn.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/TransformUnit.h"
#include "model/ViewRule.h"
#include "platform/Colors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

class TransformUnitTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ViewXTop = 200;
        ViewXBottom = 0;
        ViewYLeft = 100;
        ViewYRight = 300;
        ViewScale = 1;
        CoordKind = 1;
    }

    TObj& Add(int32_t number, uint8_t kind, std::vector<TXY> pts, uint8_t shape = 0)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Shape = shape;
        o->Code = 1000 + number;
        o->SetPoints(std::move(pts));
        return *AppendObject(std::move(o));
    }
    static TChars CharsAt(TXY a1, TXY a2)
    {
        TChars c;
        c.Type = 1;
        c.Text = "12;";
        c.Anchor1 = a1;
        c.Anchor2 = a2;
        return c;
    }
    TNazv& AddName(std::vector<TXY> pts)
    {
        auto n = std::make_unique<TNazv>();
        n->Text = "Река";
        n->SetPoints(std::move(pts));
        NameList.push_back(std::move(n));
        return *NameList.back();
    }
    TUzel& AddNodeAt(double x, double y)
    {
        auto n = std::make_unique<TUzel>();
        n->Number = static_cast<int32_t>(NodeList.size());
        n->X = x;
        n->Y = y;
        NodeList.push_back(std::move(n));
        return *NodeList.back();
    }
};

void ExpectNear(const TXY& got, const TXY& want, double tol = 1e-9)
{
    EXPECT_NEAR(got.X, want.X, tol);
    EXPECT_NEAR(got.Y, want.Y, tol);
}

// ---------------------------------------------------------------------------
// Rotation

// A quarter turn about C = (100, 200): the direction to P1 is north (0), to P2
// east (π/2), so (X, Y) goes to (CX − (Y − CY), CY + (X − CX)).
TXY Quarter(TXY p) { return TXY{100 - (p.Y - 200), 200 + (p.X - 100)}; }

TEST_F(TransformUnitTest, RotateTurnsEveryVertexAnchorNamePointAndNodeOnce)
{
    TObj& line = Add(0, 2, {{100, 200}, {110, 200}, {110, 230}});
    line.AddChars(CharsAt({100, 200}, {105, 210}));
    line.AddChars(CharsAt({120, 190}, {130, 180}));
    // A rectangle: a closed ring of five, the fifth equal to the first.
    TObj& rect = Add(1, 3, {{150, 250}, {150, 270}, {140, 270}, {140, 250}, {150, 250}}, 3);
    // A closed area whose ends are the same point.
    TObj& area = Add(2, 3, {{90, 180}, {95, 170}, {80, 175}, {90, 180}});
    TNazv& name = AddName({{130, 220}, {130, 260}});
    TUzel& node = AddNodeAt(110, 230);
    const TObj lineBefore = line, rectBefore = rect, areaBefore = area;
    const TNazv nameBefore = name;

    TMainFormBase form;
    form.MapCanvas = &Canvas;
    EXPECT_TRUE(RotateAllObjects(100, 200, 150, 200, 100, 260));

    for (size_t k = 0; k < line.Points.size(); ++k) ExpectNear(line.Points[k], Quarter(lineBefore.Points[k]));
    EXPECT_EQ(line.Points[0], (TXY{100, 200})); // on the centre: stays exactly
    EXPECT_EQ(line.Chars[0].Anchor1, (TXY{100, 200}));
    ExpectNear(line.Chars[0].Anchor2, Quarter(lineBefore.Chars[0].Anchor2));
    ExpectNear(line.Chars[1].Anchor1, Quarter(lineBefore.Chars[1].Anchor1));
    ExpectNear(line.Chars[1].Anchor2, Quarter(lineBefore.Chars[1].Anchor2));
    for (size_t k = 0; k < rect.Points.size(); ++k) ExpectNear(rect.Points[k], Quarter(rectBefore.Points[k]));
    EXPECT_EQ(rect.Points[4], rect.Points[0]);
    EXPECT_EQ(rect.PointCount, 5);
    for (size_t k = 0; k < area.Points.size(); ++k) ExpectNear(area.Points[k], Quarter(areaBefore.Points[k]));
    EXPECT_EQ(area.Points.back(), area.Points.front());
    for (size_t k = 0; k < name.Points.size(); ++k) ExpectNear(name.Points[k], Quarter(nameBefore.Points[k]));
    ExpectNear(TXY{node.X, node.Y}, Quarter({110, 230}));
    // The line end and the node on it are still one point.
    ExpectNear(TXY{node.X, node.Y}, line.Points[2]);

    // One red preview polyline per object, on the map canvas.
    ASSERT_EQ(Canvas.Count("Polyline"), 3);
    for (const auto& c : Canvas.Calls) EXPECT_EQ(c.Pen.Color, clRed);
    EXPECT_EQ(Canvas.Calls.back().Brush.Color, clWhite);
    EXPECT_TRUE(ScreenPoints.empty());
    EXPECT_EQ(CurrentObject, &area);
}

TEST_F(TransformUnitTest, RotateWithBothPointsInOneDirectionLeavesTheMap)
{
    TObj& o = Add(0, 2, {{120, 210}, {90, 250}, {10, 10}});
    o.AddChars(CharsAt({130, 230}, {140, 240}));
    AddNodeAt(90, 250);
    const TObj before = o;
    EXPECT_TRUE(RotateAllObjects(100, 200, 110, 210, 130, 230));
    for (size_t k = 0; k < o.Points.size(); ++k) ExpectNear(o.Points[k], before.Points[k]);
    ExpectNear(o.Chars[0].Anchor1, before.Chars[0].Anchor1);
    ExpectNear(TXY{NodeList[0]->X, NodeList[0]->Y}, TXY{90, 250});
}

TEST_F(TransformUnitTest, RotateRefusesADirectionPointOnTheCentre)
{
    struct TCase {
        TXY P1, P2;
    } cases[] = {{{100, 200}, {100, 260}}, {{150, 200}, {100, 200}}};
    for (const TCase& c : cases) {
        ResetModel();
        TObj& o = Add(0, 2, {{120, 210}, {90, 250}});
        AddName({{130, 220}, {130, 260}});
        AddNodeAt(90, 250);
        const TObj before = o;
        Ui.ExpectMessage(kRotateRefusedMessage);
        EXPECT_FALSE(RotateAllObjects(100, 200, c.P1.X, c.P1.Y, c.P2.X, c.P2.Y));
        EXPECT_EQ(static_cast<const TObjFields&>(o), static_cast<const TObjFields&>(before));
        EXPECT_EQ(NameList[0]->Points[0], (TXY{130, 220}));
        EXPECT_EQ(NodeList[0]->X, 90);
    }
}

// An emptied object keeps its vertices where the rest of the map goes, and
// gives no preview.
TEST_F(TransformUnitTest, RotateMovesAnEmptiedObjectsVerticesWithoutAPreview)
{
    TObj& o = Add(0, 2, {{150, 200}, {150, 210}});
    o.MakeEmpty();
    TMainFormBase form;
    form.MapCanvas = &Canvas;
    EXPECT_TRUE(RotateAllObjects(100, 200, 150, 200, 100, 260));
    ExpectNear(o.Points[0], Quarter({150, 200}));
    EXPECT_EQ(o.PointCount, 0);
    EXPECT_EQ(Canvas.Count("Polyline"), 0);
}

// ---------------------------------------------------------------------------
// Shift

TEST_F(TransformUnitTest, ShiftMovesVerticesAnchorsAndNodesOnceAndDrawsEachObject)
{
    ScaleFamily = 10;
    TObj& o = Add(0, 2, {{110, 110}, {120, 130}, {130, 120}, {140, 150}, {150, 140}, {160, 170}, {170, 160}});
    o.AddChars(CharsAt({115, 115}, {125, 135}));
    TObj& rect = Add(1, 3, {{150, 250}, {150, 270}, {140, 270}, {140, 250}, {150, 250}}, 3);
    AddNodeAt(110, 110);
    TNazv& name = AddName({{130, 220}, {130, 260}});
    const TObj before = o;

    EXPECT_TRUE(ShiftAllObjects(Canvas, 10, -5));

    for (size_t k = 0; k < o.Points.size(); ++k)
        EXPECT_EQ(o.Points[k], (TXY{before.Points[k].X + 10, before.Points[k].Y - 5}));
    EXPECT_EQ(o.Chars[0].Anchor1, (TXY{125, 110}));
    EXPECT_EQ(o.Chars[0].Anchor2, (TXY{135, 130}));
    EXPECT_EQ(rect.Points[0], (TXY{160, 245}));
    EXPECT_EQ(rect.Points[4], rect.Points[0]);
    EXPECT_EQ(NodeList[0]->X, 120);
    EXPECT_EQ(NodeList[0]->Y, 105);
    // The names follow through ShiftAllNames, which the caller calls next.
    EXPECT_EQ(name.Points[0], (TXY{130, 220}));
    EXPECT_EQ(CurrentObject, &rect);
    // Each object was drawn where it lies now: the line's first vertex at
    // screen (105 − 100, 200 − 120).
    bool drawnAtNewPlace = false;
    for (const auto& c : Canvas.Calls)
        if (c.Args.size() >= 2 && c.Args[0] == 5 && c.Args[1] == 80) drawnAtNewPlace = true;
    EXPECT_TRUE(drawnAtNewPlace);
}

TEST_F(TransformUnitTest, ShiftRefusesAnOffsetThatIsNotANumber)
{
    TObj& o = Add(0, 2, {{110, 110}, {120, 130}});
    for (const double bad : {std::nan(""), static_cast<double>(INFINITY)}) {
        Ui.ExpectMessage(kShiftRefusedMessage);
        EXPECT_FALSE(ShiftAllObjects(Canvas, bad, 1));
    }
    EXPECT_EQ(o.Points[0], (TXY{110, 110}));
    EXPECT_TRUE(Canvas.Calls.empty());
}

// ---------------------------------------------------------------------------
// Sheet-size correction: the view is X 0..200, Y 100..300, centre (100, 200),
// half sizes 100 and 100.

TEST_F(TransformUnitTest, ShearWithNoCorrectionChangesNothing)
{
    TObj& o = Add(0, 3, {{150, 250}, {20, 120}, {180, 290}, {150, 250}});
    o.AddChars(CharsAt({150, 250}, {10, 10}));
    AddName({{130, 220}, {130, 260}});
    const TObj before = o;
    EXPECT_TRUE(ShearAllObjects(0, 0));
    EXPECT_EQ(static_cast<const TObjFields&>(o), static_cast<const TObjFields&>(before));
    EXPECT_EQ(NameList[0]->Points[1], (TXY{130, 260}));
    EXPECT_TRUE(ScreenPoints.empty());
}

TEST_F(TransformUnitTest, ShearMovesTheEastEdgeByAInNorthingAndNotTheCentre)
{
    TObj& o = Add(0, 2, {{100, 300}, {100, 200}, {100, 100}, {0, 200}});
    EXPECT_TRUE(ShearAllObjects(7, 0));
    ExpectNear(o.Points[0], {107, 300});
    EXPECT_EQ(o.Points[1], (TXY{100, 200}));
    ExpectNear(o.Points[2], {93, 100});
    EXPECT_EQ(o.Points[3], (TXY{0, 200}));
}

// Vertices, anchors, names and nodes are corrected by one formula, from the
// point before the step: with kX = 0.1 and kY = 0.2 the point (150, 250)
// becomes (155, 260) whatever lies there.
TEST_F(TransformUnitTest, ShearCorrectsVerticesAnchorsNamesAndNodesEachOnce)
{
    TObj& rect = Add(0, 3, {{150, 250}, {150, 270}, {140, 270}, {140, 250}, {150, 250}}, 3);
    rect.AddChars(CharsAt({150, 250}, {100, 200}));
    TNazv& name = AddName({{150, 250}, {100, 200}});
    AddNodeAt(150, 250);
    TMainFormBase form;
    form.MapCanvas = &Canvas;

    EXPECT_TRUE(ShearAllObjects(10, 20));
    ExpectNear(rect.Points[0], {155, 260});
    EXPECT_EQ(rect.Points[4], rect.Points[0]);
    ExpectNear(rect.Chars[0].Anchor1, {155, 260});
    ExpectNear(rect.Chars[0].Anchor2, {100, 200});
    ExpectNear(name.Points[0], {155, 260});
    // The nodes are left to ShearAllNodes.
    EXPECT_EQ(NodeList[0]->X, 150);
    EXPECT_EQ(Canvas.Count("Polyline"), 1);
    EXPECT_EQ(Canvas.Calls[0].Pen.Color, clRed);

    EXPECT_TRUE(ShearAllNodes(10, 20));
    ExpectNear(TXY{NodeList[0]->X, NodeList[0]->Y}, {155, 260});
    EXPECT_EQ(CurrentNode, NodeList[0].get());
}

TEST_F(TransformUnitTest, ShearRefusesAViewWithoutSize)
{
    TObj& o = Add(0, 2, {{150, 250}, {20, 120}});
    AddNodeAt(150, 250);
    ViewYRight = ViewYLeft; // no width: a northing correction cannot be spread
    Ui.ExpectMessage(kShearRefusedMessage);
    EXPECT_FALSE(ShearAllObjects(5, 0));
    Ui.ExpectMessage(kShearRefusedMessage);
    EXPECT_FALSE(ShearAllNodes(5, 0));
    EXPECT_EQ(o.Points[0], (TXY{150, 250}));
    EXPECT_EQ(NodeList[0]->X, 150);
    // An easting correction needs only the view's height.
    EXPECT_TRUE(ShearAllObjects(0, 10));
    ExpectNear(o.Points[0], {150, 255});
}

// ---------------------------------------------------------------------------
// Sheet frame and coordinate grid

TEST_F(TransformUnitTest, SheetFrameIsClosedThroughFourCorners)
{
    DrawSheetFrame(Canvas, {{190, 110}, {195, 290}, {10, 280}, {5, 120}});
    EXPECT_EQ(Canvas.Shorts(), (std::vector<std::string>{"MoveTo(10,10)", "LineTo(190,5)", "LineTo(180,190)",
                                                          "LineTo(20,195)", "LineTo(10,10)"}));
    Canvas.Clear();
    DrawSheetFrame(Canvas, {{190, 110}, {195, 290}, {10, 280}});
    EXPECT_TRUE(Canvas.Calls.empty());
}

struct TLine {
    int x1, y1, x2, y2;
};

// The grid lines as drawn after the four sides of the frame.
std::vector<TLine> GridLines(const TRecordingCanvas& c)
{
    std::vector<TLine> lines;
    for (size_t k = 5; k + 1 < c.Calls.size(); k += 2) {
        EXPECT_EQ(c.Calls[k].Op, "MoveTo");
        EXPECT_EQ(c.Calls[k + 1].Op, "LineTo");
        lines.push_back({c.Calls[k].Args[0], c.Calls[k].Args[1], c.Calls[k + 1].Args[0], c.Calls[k + 1].Args[1]});
    }
    return lines;
}

class TransformGridTest : public TransformUnitTest {
protected:
    void SetUp() override
    {
        TransformUnitTest::SetUp();
        // One pixel per 100 m: x = (Y − 300 000) / 100, y = (5 437 600 − X) / 100.
        ViewXTop = 5437600;
        ViewXBottom = 5420000;
        ViewYLeft = 300000;
        ViewYRight = 310500;
        ViewScale = 0.01L;
    }
};

TEST_F(TransformGridTest, PlaneGridCoversTheViewFromTheRoundedThousands)
{
    Canvas.Pen.Width = 3;
    // The corners given do not matter on a plane map.
    EXPECT_TRUE(DrawCoordinateGrid(Canvas, 2000, {{1, 2}, {3, 4}}));
    EXPECT_EQ(Canvas.Calls[0].Short(), "MoveTo(0,0)");
    EXPECT_EQ(Canvas.Calls[2].Short(), "LineTo(105,176)");
    EXPECT_EQ(Canvas.Calls[0].Pen.Width, 1);
    const auto lines = GridLines(Canvas);
    // Eastings 300 000 .. 310 000 (six), then northings: 5 437 000 is an odd
    // multiple of 1000, so the first is 5 436 000, down to 5 422 000 (eight).
    ASSERT_EQ(lines.size(), 14u);
    for (int j = 0; j < 6; ++j) {
        const TLine& l = lines[static_cast<size_t>(j)];
        EXPECT_EQ(l.x1, 20 * j);
        EXPECT_EQ(l.y1, 0);
        EXPECT_EQ(l.x2, 20 * j);
        EXPECT_EQ(l.y2, 176);
    }
    for (int i = 0; i < 8; ++i) {
        const TLine& l = lines[static_cast<size_t>(6 + i)];
        EXPECT_EQ(l.y1, 16 + 20 * i);
        EXPECT_EQ(l.x1, 0);
        EXPECT_EQ(l.x2, 105);
        EXPECT_EQ(l.y2, l.y1);
    }
    ASSERT_EQ(WorkPoints.size(), 4u);
    EXPECT_EQ(WorkPoints[2], (TXY{5420000, 310500}));
}

TEST_F(TransformGridTest, BottomBoundOnAThousandMovesUpAStep)
{
    EXPECT_TRUE(DrawCoordinateGrid(Canvas, 1000, {}));
    const auto lines = GridLines(Canvas);
    // Eastings 300 000 .. 310 000 (eleven); northings 5 437 000 .. 5 421 000.
    ASSERT_EQ(lines.size(), 11u + 17u);
    EXPECT_EQ(lines[11].y1, 6);
    EXPECT_EQ(lines.back().y1, 166); // 5 421 000, not 5 420 000
}

// Distance from (x, y) to the segment a–b, in pixels.
double ToSegment(double x, double y, TPoint a, TPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

double ToFrame(double x, double y, const std::vector<TPoint>& f)
{
    double d = 1e300;
    for (size_t k = 0; k < 4; ++k) d = std::min(d, ToSegment(x, y, f[k], f[(k + 1) % 4]));
    return d;
}

// A geographic sheet: its frame is the trapezium of its corners, not the
// view, and every grid line ends on it. In a map kept in metres the frame is
// drawn through the corners taken to the plane; in a map kept in radians
// through the corners themselves, and the ends go back to radians.
TEST_F(TransformGridTest, GeographicGridEndsOnTheSheetFrame)
{
    const double deg = std::numbers::pi / 180;
    // A 1:100 000 sheet, 20' by 30', zone 12 (axial meridian 69°).
    const TDn corners{{41.5 * deg, 68.5 * deg}, {41.5 * deg, 69.0 * deg}, {41 * deg + 10.0 / 60 * deg, 69.0 * deg},
                      {41 * deg + 10.0 / 60 * deg, 68.5 * deg}};
    for (const uint8_t units : {uint8_t(2), uint8_t(1)}) {
        Canvas.Clear();
        CoordKind = 2;
        CoordUnits = units;
        AxialMeridian = 69 * deg;
        TXY plane[4];
        for (int k = 0; k < 4; ++k) {
            Mblxy(corners[k].X, corners[k].Y, AxialMeridian, plane[k].X, plane[k].Y);
            plane[k].Y += 500000;
        }
        if (units == 2) {
            ViewXTop = plane[0].X + 1000;
            ViewYLeft = plane[3].Y - 1000;
            ViewScale = 0.05L; // 1 pixel per 20 m
        } else {
            ViewXTop = 41.51 * deg;
            ViewYLeft = 68.49 * deg;
            ViewScale = 318912.25L; // about 1 pixel per 20 m
        }
        EXPECT_TRUE(DrawCoordinateGrid(Canvas, 2000, corners));
        std::vector<TPoint> frame;
        for (int k = 0; k < 4; ++k) frame.push_back({Canvas.Calls[static_cast<size_t>(k)].Args[0],
                                                      Canvas.Calls[static_cast<size_t>(k)].Args[1]});
        EXPECT_EQ(frame[0], MapToScreen(units == 1 ? corners[0] : plane[0]));
        const auto lines = GridLines(Canvas);
        EXPECT_GT(lines.size(), 20u);
        // In radians the sides are straight between the corners given,
        // while the ends were cut on the plane sides: up to some 30 m apart
        // on a sheet of this size.
        const double tol = units == 2 ? 1.0 : 3.0;
        for (const TLine& l : lines) {
            EXPECT_LE(ToFrame(l.x1, l.y1, frame), tol) << l.x1 << "," << l.y1;
            EXPECT_LE(ToFrame(l.x2, l.y2, frame), tol) << l.x2 << "," << l.y2;
        }
    }
}

TEST_F(TransformGridTest, GridRefusesABadStepOrMissingCorners)
{
    Ui.ExpectMessage(kGridStepMessage);
    EXPECT_FALSE(DrawCoordinateGrid(Canvas, 0, {}));
    Ui.ExpectMessage(kGridStepMessage);
    EXPECT_FALSE(DrawCoordinateGrid(Canvas, -1000, {}));
    ViewYRight = 1e12; // a step of 1 m would draw some 10^12 lines
    Ui.ExpectMessage(kGridStepMessage);
    EXPECT_FALSE(DrawCoordinateGrid(Canvas, 1, {}));
    CoordKind = 2;
    Ui.ExpectMessage(kGridCornersMessage);
    EXPECT_FALSE(DrawCoordinateGrid(Canvas, 1000, {{0.7, 1.2}, {0.7, 1.21}, {0.69, 1.21}}));
    EXPECT_TRUE(Canvas.Calls.empty());
}

} // namespace
