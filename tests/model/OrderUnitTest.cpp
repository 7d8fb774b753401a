// Drawing order (areas and the current code to the front or the end),
// deletion by code over the map and inside a polygon, and the rubber-band
// figures: their recorded calls and the not-xor rule on a raster canvas.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "model/CutUnit.h"
#include "model/OrderUnit.h"
#include "model/RedMObjPick.h"
#include "platform/Colors.h"

#include <QImage>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class OrderUnitTest : public ModelTest {
protected:
    TObj& Add(int32_t number, uint8_t kind, int32_t code, std::vector<TXY> pts = {{0, 0}, {1, 1}})
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = code;
        o->SetPoints(std::move(pts));
        return *AppendObject(std::move(o));
    }
    static std::vector<int32_t> Numbers()
    {
        std::vector<int32_t> v;
        for (const auto& o : ObjectList) v.push_back(o->Number);
        return v;
    }
};

// ---------------------------------------------------------------------------
// Reorderings

struct TOrderCase {
    const char* Name;
    std::function<void()> Run;
    std::vector<int32_t> Expected;
};

// Objects 0..6: line, area, point, complex line (6), complex area (5),
// point, area; codes 2320 for 1, 2, 4 and 6, others 100 + number.
TEST_F(OrderUnitTest, ReorderingsKeepEveryObjectAndEachGroupsOrder)
{
    const TOrderCase cases[] = {
        {"AreasToFront", [] { AreasToFront(); }, {1, 4, 6, 0, 2, 3, 5}},
        {"AreasToEnd", [] { AreasToEnd(); }, {0, 2, 3, 5, 1, 4, 6}},
        {"CodeToFront", [] { CodeToFront(); }, {1, 2, 4, 6, 0, 3, 5}},
        {"CodeToEnd", [] { CodeToEnd(); }, {0, 3, 5, 1, 2, 4, 6}},
    };
    const uint8_t kinds[] = {2, 3, 1, 6, 5, 1, 3};
    for (const TOrderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetModel();
        CurrentCode = 2320;
        std::vector<const TObj*> addresses;
        for (int32_t n = 0; n < 7; ++n) {
            const bool group = n == 1 || n == 2 || n == 4 || n == 6;
            addresses.push_back(&Add(n, kinds[n], group ? 2320 : 100 + n));
        }
        TMainFormBase form;
        form.SelectionList = {ObjectList[3].get()};
        c.Run();
        EXPECT_EQ(Numbers(), c.Expected);
        // The objects themselves stay: pointers to them (the selection) too.
        for (const auto& o : ObjectList) EXPECT_EQ(o.get(), addresses[static_cast<size_t>(o->Number)]);
        EXPECT_EQ(form.SelectionList[0]->Number, 3);
        // Both passes visit every object; the last visited is the old last.
        EXPECT_EQ(CurrentObject, addresses[6]);
    }
}

TEST_F(OrderUnitTest, ReorderingsOfSmallListsTable)
{
    struct TCase {
        std::vector<uint8_t> Kinds;
        std::vector<int32_t> Front, End;
    } cases[] = {
        {{}, {}, {}},
        {{3}, {0}, {0}},
        {{2}, {0}, {0}},
        {{3, 3, 5}, {0, 1, 2}, {0, 1, 2}},
        {{1, 2, 4}, {0, 1, 2}, {0, 1, 2}},
        {{2, 3}, {1, 0}, {0, 1}},
        {{5, 1, 3, 2}, {0, 2, 1, 3}, {1, 3, 0, 2}},
    };
    for (const TCase& c : cases) {
        for (const bool front : {true, false}) {
            ResetModel();
            for (size_t k = 0; k < c.Kinds.size(); ++k) Add(static_cast<int32_t>(k), c.Kinds[k], 1);
            if (front) {
                AreasToFront();
            } else {
                AreasToEnd();
            }
            EXPECT_EQ(Numbers(), front ? c.Front : c.End);
        }
    }
}

// ---------------------------------------------------------------------------
// Deletion by code

TEST_F(OrderUnitTest, DeleteByCodeEmptiesOnlyThatCodeAndKind)
{
    TObj& area = Add(0, 3, 2320, {{0, 0}, {0, 5}, {5, 5}, {0, 0}});
    TObj& point = Add(1, 1, 2320, {{1, 1}});
    TObj& other = Add(2, 3, 2321);
    TObj& area2 = Add(3, 3, 2320);
    TObj& complexArea = Add(4, 5, 2320);
    DeleteByCode(2320, 3);
    EXPECT_EQ(area.PointCount, 0);
    EXPECT_EQ(area2.PointCount, 0);
    EXPECT_EQ(area.Points.size(), 4u); // the vertices stay
    EXPECT_EQ(point.PointCount, 1);
    EXPECT_EQ(other.PointCount, 2);
    EXPECT_EQ(complexArea.PointCount, 2);
    EXPECT_EQ(ObjectList.size(), 5u);
    EXPECT_EQ(CurrentObject, &complexArea);
}

// The main window's "Тип 3 на тип 5" followed by the deletion of the picked
// type: the deletion goes by the kind the objects have now.
TEST_F(OrderUnitTest, DeletionByCodeFollowsAKindChange)
{
    TObj& a = Add(0, 3, 2320);
    TObj& b = Add(1, 5, 2320);
    TObj& c = Add(2, 3, 2321);
    ChangeKindByCode(2320, 3, 5);
    DeleteByCode(2320, 3);
    EXPECT_EQ(a.PointCount, 2);
    DeleteByCode(2320, 5);
    EXPECT_EQ(a.PointCount, 0);
    EXPECT_EQ(b.PointCount, 0);
    EXPECT_EQ(c.PointCount, 2);
    EXPECT_EQ(c.Kind, 3);
}

class OrderDeleteInPolygonTest : public OrderUnitTest {
protected:
    const TDn Square{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
};

TEST_F(OrderDeleteInPolygonTest, EmptiesByTheFirstVertexOnly)
{
    TObj& inside = Add(0, 3, 2320, {{5, 5}, {20, 20}, {20, 5}, {5, 5}});
    TObj& outsideFirst = Add(1, 3, 2320, {{20, 20}, {5, 5}, {6, 6}, {20, 20}});
    TObj& otherKind = Add(2, 2, 2320, {{5, 5}, {6, 6}});
    TObj& otherCode = Add(3, 3, 7, {{5, 5}, {6, 6}, {5, 6}, {5, 5}});
    TObj& noVertices = Add(4, 3, 2320, {});
    TObj& emptied = Add(5, 3, 2320, {{5, 5}, {6, 6}, {5, 6}, {5, 5}});
    emptied.MakeEmpty();

    EXPECT_TRUE(DeleteByCodeInPolygon(2320, 3, Square));
    EXPECT_EQ(inside.PointCount, 0);
    EXPECT_EQ(inside.Points.size(), 4u);
    EXPECT_EQ(outsideFirst.PointCount, 4);
    EXPECT_EQ(otherKind.PointCount, 2);
    EXPECT_EQ(otherCode.PointCount, 4);
    EXPECT_EQ(noVertices.PointCount, 0);
    EXPECT_EQ(emptied.PointCount, 0);
    EXPECT_EQ(ObjectList.size(), 6u);
}

TEST_F(OrderDeleteInPolygonTest, RefusesADegeneratePolygon)
{
    TObj& o = Add(0, 3, 2320, {{5, 5}, {6, 6}, {5, 6}, {5, 5}});
    const TDn bad[] = {{}, {{5, 5}}, {{0, 0}, {10, 10}}, {{0, 0}, {5, 5}, {10, 10}}, {{0, 0}, {0, 10}, {0, 0}}};
    for (const TDn& poly : bad) {
        Ui.ExpectMessage(kDegeneratePolygonMessage);
        EXPECT_FALSE(DeleteByCodeInPolygon(2320, 3, poly));
    }
    EXPECT_EQ(o.PointCount, 4);
}

// ---------------------------------------------------------------------------
// Rubber bands

TEST_F(OrderUnitTest, RubberShapeRecordsEachFigureKind)
{
    struct TCase {
        uint8_t Kind;
        std::vector<std::string> Calls;
    } cases[] = {
        {0, {"MoveTo(10,20)", "LineTo(110,80)"}},
        {1, {"Rectangle(10,20,110,80)"}},
        {2, {}},
        {3, {"Ellipse(10,20,110,80)"}},
        {7, {"Arc(10,20,110,80,10,20,110,80)"}},
        {8, {}},
        {255, {}},
    };
    for (const TCase& c : cases) {
        Canvas.Clear();
        RubberShape = c.Kind;
        DrawRubberShape(Canvas, {10, 20}, {110, 80}, pmNotXor);
        EXPECT_EQ(Canvas.Shorts(), c.Calls) << int(c.Kind);
        for (const auto& call : Canvas.Calls) EXPECT_EQ(call.Pen.Mode, pmNotXor);
    }
}

TEST_F(OrderUnitTest, RubberTriangleAndPentagonStandOnTheirFirstSide)
{
    RubberShape = 4;
    DrawRubberShape(Canvas, {0, 0}, {100, 0}, pmCopy);
    EXPECT_EQ(Canvas.Shorts(), (std::vector<std::string>{"Polygon(0,0,100,0,50,-87)"}));
    Canvas.Clear();
    RubberShape = 5;
    DrawRubberShape(Canvas, {0, 0}, {100, 0}, pmCopy);
    EXPECT_EQ(Canvas.Shorts(), (std::vector<std::string>{"Polygon(0,0,100,0,131,-95,50,-154,-31,-95)"}));
    // No direction, no figure.
    for (const uint8_t kind : {uint8_t(4), uint8_t(5)}) {
        Canvas.Clear();
        RubberShape = kind;
        DrawRubberShape(Canvas, {30, 30}, {30, 30}, pmNotXor);
        EXPECT_TRUE(Canvas.Calls.empty());
        EXPECT_EQ(Canvas.Pen.Mode, pmNotXor);
    }
}

TEST_F(OrderUnitTest, RubberRoundedRectangleKeepsToItsBox)
{
    RubberShape = 6;
    DrawRubberShape(Canvas, {110, 80}, {10, 20}, pmNotXor);
    ASSERT_EQ(Canvas.Count("Polygon"), 1);
    const auto& a = Canvas.Calls[0].Args;
    ASSERT_GT(a.size(), 16u);
    int minX = a[0], maxX = a[0], minY = a[1], maxY = a[1];
    for (size_t k = 0; k + 1 < a.size(); k += 2) {
        minX = std::min(minX, a[k]);
        maxX = std::max(maxX, a[k]);
        minY = std::min(minY, a[k + 1]);
        maxY = std::max(maxY, a[k + 1]);
        // Corners cut: no point near the box's corners (radii 25 and 15).
        const bool nearCorner = (a[k] < 15 || a[k] > 104) && (a[k + 1] < 25 || a[k + 1] > 74);
        EXPECT_FALSE(nearCorner) << a[k] << "," << a[k + 1];
    }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 109);
    EXPECT_EQ(minY, 20);
    EXPECT_EQ(maxY, 79);
    // Corner ellipses of no size give the plain rectangle.
    EXPECT_EQ(RoundRectOutline(10, 20, 110, 80, 0, 30), (TNn{{10, 20}, {109, 20}, {109, 79}, {10, 79}}));
    EXPECT_TRUE(RoundRectOutline(10, 20, 10, 80, 50, 30).empty());
}

TEST_F(OrderUnitTest, RubberRectAndLineSetTheirPens)
{
    Canvas.Pen.Color = clRed;
    Canvas.Pen.Style = psDot;
    Canvas.Brush.Style = bsSolid;
    DrawRubberRect(Canvas, {5, 6}, {50, 60}, pmNotXor);
    DrawRubberLine(Canvas, 1, 2, 3, 4, pmCopy);
    ASSERT_EQ(Canvas.Shorts(), (std::vector<std::string>{"Rectangle(5,6,50,60)", "MoveTo(1,2)", "LineTo(3,4)"}));
    const auto& r = Canvas.Calls[0];
    EXPECT_EQ(r.Pen.Color, clBlack);
    EXPECT_EQ(r.Pen.Style, psSolid);
    EXPECT_EQ(r.Pen.Mode, pmNotXor);
    EXPECT_EQ(r.Brush.Style, bsClear);
    EXPECT_EQ(Canvas.Calls[2].Pen.Mode, pmCopy);
}

// On the map picture a rubber band drawn twice in the not-xor mode leaves the
// picture as it was, whatever the figure, pen and brush.
TEST_F(OrderUnitTest, NotXorRubberBandDrawnTwiceLeavesThePicture)
{
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x + y) % 256));
    const QImage before = image.copy();

    struct TFigure {
        std::string Name;
        std::function<void(TCanvas&, TPenMode)> Draw;
    };
    std::vector<TFigure> figures;
    for (const uint8_t kind : {0, 1, 3, 4, 5, 6, 7}) {
        figures.push_back({"shape " + std::to_string(kind), [kind](TCanvas& c, TPenMode m) {
                               RubberShape = kind;
                               DrawRubberShape(c, {20, 90}, {110, 30}, m);
                           }});
    }
    figures.push_back({"rect", [](TCanvas& c, TPenMode m) { DrawRubberRect(c, {15, 10}, {140, 100}, m); }});
    figures.push_back({"line", [](TCanvas& c, TPenMode m) { DrawRubberLine(c, 3, 4, 150, 111, m); }});

    for (const int width : {1, 3}) {
        for (const TBrushStyle brush : {bsSolid, bsClear, bsCross}) {
            for (const TFigure& f : figures) {
                SCOPED_TRACE(f.Name + " width " + std::to_string(width) + " brush " + std::to_string(brush));
                TRasterCanvas c(&image);
                c.Pen.Color = clBlue;
                c.Pen.Width = width;
                c.Brush.Color = clYellow;
                c.Brush.Style = brush;
                f.Draw(c, pmNotXor);
                EXPECT_NE(c.Image(), before);
                const TPen pen = c.Pen;
                const TBrush br = c.Brush;
                c.Pen = pen;
                c.Brush = br;
                f.Draw(c, pmNotXor);
                EXPECT_EQ(c.Image(), before);
            }
        }
    }
}

} // namespace
