// Cutting the map to a polygon and erasing inside it: new ends at the
// crossings, characteristics and names, the selection, emptied objects, maps
// in geographic coordinates, and the refusal of degenerate polygons.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/CharsUnit.h"
#include "model/CutUnit.h"
#include "platform/Colors.h"
#include "platform/Widgets.h"

#include <cmath>
#include <numbers>

namespace {

class CutUnitTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Screen x = Y, screen y = 100 − X.
        ViewXTop = 100;
        ViewYLeft = 0;
        ViewScale = 1;
        CoordKind = 1;
        Form.NazShow->SetChecked(true);
    }

    TObj& Add(int32_t number, uint8_t kind, std::vector<TXY> pts)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = 1000 + number;
        o->SetPoints(std::move(pts));
        return *AppendObject(std::move(o));
    }
    static TChars CharsAt(TXY at, const std::string& text)
    {
        TChars c;
        c.Type = 1;
        c.Text = text;
        c.Anchor1 = at;
        c.Anchor2 = {at.X, at.Y + 1};
        return c;
    }
    TNazv& AddName(const std::string& text, std::vector<TXY> pts)
    {
        auto n = std::make_unique<TNazv>();
        n->Text = text;
        n->SetPoints(std::move(pts));
        NameList.push_back(std::move(n));
        return *NameList.back();
    }
    std::vector<std::string> NameTexts() const
    {
        std::vector<std::string> v;
        for (const auto& n : NameList) v.push_back(n->Text);
        return v;
    }
    std::vector<int32_t> Selected() const
    {
        std::vector<int32_t> v;
        for (const TObj* o : Form.SelectionList) v.push_back(o->Number);
        return v;
    }
    std::vector<int32_t> Numbers() const
    {
        std::vector<int32_t> v;
        for (const auto& o : ObjectList) v.push_back(o->Number);
        return v;
    }

    // The lasso as the main window passes it: X 0..10, Y 0..10, the first
    // point not repeated at the end.
    const TDn Square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    TMainFormBase Form;
};

void ExpectNear(const std::vector<TXY>& got, const std::vector<TXY>& want, double tol = 1e-9)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].X, want[i].X, tol) << "vertex " << i;
        EXPECT_NEAR(got[i].Y, want[i].Y, tol) << "vertex " << i;
    }
}

TEST_F(CutUnitTest, ALineEnteringAndLeavingGetsNewEndsAtTheCrossings)
{
    // Enters across the closing edge Y = 0 (last lasso point back to the
    // first), leaves across Y = 10.
    TObj& line = Add(1, 2, {{5, -5}, {5, 2}, {6, 8}, {6, 15}});
    ASSERT_TRUE(CutMapToPolygon(Canvas, 0, Square, 2));
    ExpectNear(line.Points, {{5, 0}, {5, 2}, {6, 8}, {6, 10}});
    EXPECT_EQ(line.PointCount, 4);
    // The inside vertices keep their stored values exactly.
    EXPECT_EQ(line.Points[1], (TXY{5, 2}));
    EXPECT_EQ(line.Points[2], (TXY{6, 8}));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1}));
    EXPECT_EQ(CurrentObject, &line);

    // The new outline is drawn in yellow, solid, one pixel wide, by the view rule.
    ASSERT_EQ(Canvas.Count("Polyline"), 1);
    const TRecordedCall& call = Canvas.Calls.back();
    EXPECT_EQ(call.Short(), "Polyline(0,95,2,95,8,94,10,94)");
    EXPECT_EQ(call.Pen.Color, clYellow);
    EXPECT_EQ(call.Pen.Style, psSolid);
    EXPECT_EQ(call.Pen.Width, 1);
}

TEST_F(CutUnitTest, ALinePassingThroughWithAllVerticesOutsideDisappearsUnderTheCutAndStaysUnderTheErase)
{
    TObj& cut = Add(1, 2, {{5, -5}, {5, 15}});
    ASSERT_TRUE(CutMapToPolygon(Canvas, Square, 2));
    EXPECT_EQ(cut.PointCount, 0);
    EXPECT_TRUE(Form.SelectionList.empty());

    ResetModel();
    TObj& erased = Add(2, 2, {{5, -5}, {5, 15}});
    ASSERT_TRUE(EraseMapInPolygon(Canvas, Square, 2));
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(erased.Points, (std::vector<TXY>{{5, -5}, {5, 15}}));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{2}));
}

TEST_F(CutUnitTest, APointInsideIsKeptAndSelectedAndOneOutsideIsEmptiedAndNotSelected)
{
    TObj& in = Add(1, 1, {{5, 5}});
    TObj& out = Add(2, 1, {{50, 50}});
    ASSERT_TRUE(CutMapToPolygon(Canvas, Square, 2));
    EXPECT_EQ(in.PointCount, 1);
    EXPECT_EQ(out.PointCount, 0);
    EXPECT_EQ(out.Points, (std::vector<TXY>{{50, 50}})); // kept in memory, as emptied objects' vertices are
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1}));
    EXPECT_EQ(ObjectList.size(), 2u); // the cut removes nothing from the list
}

TEST_F(CutUnitTest, LinesAndAreasLeftWithOnePointAreEmptied)
{
    struct Case {
        uint8_t Kind;
        int32_t Count;
        bool Selected;
    };
    for (const Case c : {Case{2, 0, false}, Case{3, 0, false}, Case{4, 0, false}, Case{5, 0, false},
                         Case{6, 1, true}, Case{1, 1, true}}) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        ResetModel();
        TObj& o = Add(1, c.Kind, {{5, 5}});
        ASSERT_TRUE(CutMapToPolygon(Canvas, Square, 2));
        EXPECT_EQ(o.PointCount, c.Count);
        EXPECT_EQ(Form.SelectionList.size(), c.Selected ? 1u : 0u);
    }
}

TEST_F(CutUnitTest, ACharacteristicAnchoredOutsideTakesAllOfTheObjectsCharacteristics)
{
    TObj& o = Add(1, 2, {{2, 2}, {8, 8}});
    o.AddChars(CharsAt({3, 3}, "1;"));
    o.AddChars(CharsAt({30, 3}, "2;"));
    o.AddChars(CharsAt({4, 4}, "3;"));
    CurrentChars = &o.Chars[0];
    TObj& kept = Add(2, 2, {{2, 2}, {8, 8}});
    kept.AddChars(CharsAt({3, 3}, "4;"));
    ASSERT_TRUE(CutMapToPolygon(Canvas, Square, 2));
    EXPECT_EQ(o.CharsCount, 0);
    EXPECT_TRUE(o.Chars.empty());
    EXPECT_EQ(kept.CharsCount, 1);
    EXPECT_EQ(CurrentChars, nullptr);
}

TEST_F(CutUnitTest, NamesAreTreatedByTheirFirstPointOnlyWhileNamesAreShown)
{
    AddName("внутри", {{5, 5}, {5, 50}});
    AddName("снаружи", {{50, 5}, {5, 5}});
    CurrentName = NameList.back().get();
    Form.NazShow->SetChecked(false);
    ASSERT_TRUE(CutMapToPolygon(Canvas, Square, 2));
    ASSERT_TRUE(EraseMapInPolygon(Canvas, Square, 2));
    EXPECT_EQ(NameTexts(), (std::vector<std::string>{"внутри", "снаружи"}));

    Form.NazShow->SetChecked(true);
    ASSERT_TRUE(CutMapToPolygon(Canvas, Square, 2));
    EXPECT_EQ(NameTexts(), (std::vector<std::string>{"внутри"}));
    EXPECT_EQ(CurrentName, nullptr); // it was taken out

    AddName("снаружи", {{50, 5}, {5, 5}});
    ASSERT_TRUE(EraseMapInPolygon(Canvas, Square, 2));
    EXPECT_EQ(NameTexts(), (std::vector<std::string>{"снаружи"}));
}

TEST_F(CutUnitTest, AClosedAreaStaysClosedAndACutRectangleBecomesAPlainOutline)
{
    TObj& rect = Add(1, 3, {{-5, 5}, {5, 5}, {5, 15}, {-5, 15}, {-5, 5}});
    rect.Shape = 3;
    TObj& inner = Add(2, 3, {{2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}});
    inner.Shape = 3;
    ASSERT_TRUE(CutMapToPolygon(Canvas, Square, 2));
    // Entering across X = 0, leaving across Y = 10; the first vertex is
    // copied to the end.
    ExpectNear(rect.Points, {{0, 5}, {5, 5}, {5, 10}, {0, 5}});
    EXPECT_EQ(rect.Shape, 0);
    EXPECT_EQ(inner.Shape, 3); // wholly inside: untouched
    EXPECT_EQ(inner.PointCount, 5);
}

TEST_F(CutUnitTest, ASegmentCrossingALassoSeveralTimesEndsAtTheCrossingNearestItsKeptEnd)
{
    // X 0..10, Y 0..30 without the notch X 0..7, Y 10..20.
    const TDn u{{0, 0}, {10, 0}, {10, 30}, {0, 30}, {0, 20}, {7, 20}, {7, 10}, {0, 10}};
    // Leaves at Y = 10, comes back at Y = 20 and leaves again at Y = 30.
    TObj& cut = Add(1, 2, {{3, 5}, {3, 35}});
    ASSERT_TRUE(CutMapToPolygon(Canvas, u, 2));
    ExpectNear(cut.Points, {{3, 5}, {3, 10}});

    ResetModel();
    TObj& erased = Add(2, 2, {{3, -5}, {3, 5}, {3, 35}});
    ASSERT_TRUE(EraseMapInPolygon(Canvas, u, 2));
    ExpectNear(erased.Points, {{3, -5}, {3, 0}, {3, 30}, {3, 35}});
}

TEST_F(CutUnitTest, EmptiedObjectsArePassedOverByTheCut)
{
    TObj& gone = Add(1, 2, {{2, 2}, {8, 8}});
    gone.MakeEmpty();
    ASSERT_TRUE(CutMapToPolygon(Canvas, Square, 2));
    EXPECT_EQ(gone.PointCount, 0);
    EXPECT_TRUE(Form.SelectionList.empty());
    EXPECT_EQ(Canvas.Count("Polyline"), 0);
}

TEST_F(CutUnitTest, OnAMapInRadiansPointsAreTestedInThePlaneAndCrossingsStoredInRadians)
{
    CoordKind = 2;
    AxialMeridian = 69.0 * std::numbers::pi / 180.0;
    auto plane = [](double B, double L) {
        double x = 0, y = 0;
        Mblxy(B, L, AxialMeridian, x, y);
        return TXY{x, y + 500000.0};
    };
    const double B0 = 41.0 * std::numbers::pi / 180.0, L0 = AxialMeridian;
    const TXY c = plane(B0, L0);
    // A plane square 2 km about the point.
    const TDn poly{{c.X - 1000, c.Y - 1000}, {c.X - 1000, c.Y + 1000}, {c.X + 1000, c.Y + 1000}, {c.X + 1000, c.Y - 1000}};
    const double dB = 1500.0 / 6378245.0; // about 1.5 km of latitude
    TObj& line = Add(1, 2, {{B0, L0}, {B0 + dB, L0}});
    ASSERT_TRUE(CutMapToPolygon(Canvas, poly, 1));
    ASSERT_EQ(line.PointCount, 2);
    EXPECT_EQ(line.Points[0], (TXY{B0, L0})); // the inside vertex as stored
    const TXY crossing = plane(line.Points[1].X, line.Points[1].Y);
    EXPECT_NEAR(crossing.X, c.X + 1000, 1e-3);
    EXPECT_LT(line.Points[1].X, B0 + dB);

    // With the units byte of a plane map the same points are not converted:
    // radians lie far outside a polygon in metres.
    ResetModel();
    TObj& raw = Add(2, 2, {{B0, L0}, {B0 + dB, L0}});
    ASSERT_TRUE(CutMapToPolygon(Canvas, poly, 2));
    EXPECT_EQ(raw.PointCount, 0);
}

TEST_F(CutUnitTest, AMapOfOneObjectShowsAHundredPerCent)
{
    Add(1, 1, {{5, 5}});
    ASSERT_TRUE(CutMapToPolygon(Canvas, Square, 2));
    EXPECT_EQ(ProgressPercent, 100);
    EXPECT_EQ(Form.StatusBar1->Panel(3).Style, psText);
}

TEST_F(CutUnitTest, DegeneratePolygonsAreRefusedAndTheMapStaysAsItWas)
{
    const TDn click(5, TXY{5, 5}); // a cut rectangle of a click without a drag
    const TDn thin{{0, 5}, {10, 5}, {10, 5}, {0, 5}, {0, 5}}; // no width
    const TDn two{{0, 0}, {10, 10}};
    const TDn collinear{{0, 0}, {5, 5}, {10, 10}};
    const TDn none;
    int i = 0;
    for (const TDn* poly : {&click, &thin, &two, &collinear, &none}) {
        SCOPED_TRACE(i++);
        ResetModel();
        TObj& line = Add(1, 2, {{5, -5}, {5, 2}, {6, 8}, {6, 15}});
        AddName("имя", {{50, 50}, {60, 60}});
        Ui.ExpectMessage(kDegeneratePolygonMessage);
        EXPECT_FALSE(CutMapToPolygon(Canvas, 0, *poly, 2));
        Ui.ExpectMessage(kDegeneratePolygonMessage);
        EXPECT_FALSE(EraseMapInPolygon(Canvas, *poly, 2));
        Ui.Verify();
        EXPECT_EQ(line.PointCount, 4);
        EXPECT_EQ(ObjectList.size(), 1u);
        EXPECT_EQ(NameList.size(), 1u);
        EXPECT_EQ(Canvas.Count("Polyline"), 0);
    }
    EXPECT_TRUE(PolygonUsable(Square));
}

TEST_F(CutUnitTest, EraseJoinsTheCrossingsAroundAnErasedRun)
{
    // Vertices 3 and 4 inside.
    TObj& line = Add(1, 2, {{5, -20}, {5, -15}, {5, -5}, {5, 3}, {5, 7}, {5, 15}, {5, 20}});
    ASSERT_TRUE(EraseMapInPolygon(Canvas, Square, 2));
    ExpectNear(line.Points, {{5, -20}, {5, -15}, {5, -5}, {5, 0}, {5, 10}, {5, 15}, {5, 20}});
    EXPECT_EQ(line.PointCount, 7);
}

TEST_F(CutUnitTest, EraseKeepsBothCrossingsAroundASingleVertexInside)
{
    TObj& line = Add(1, 2, {{5, -5}, {5, 5}, {5, 15}});
    ASSERT_TRUE(EraseMapInPolygon(Canvas, Square, 2));
    ExpectNear(line.Points, {{5, -5}, {5, 0}, {5, 10}, {5, 15}});
}

TEST_F(CutUnitTest, EraseTakesEmptiedObjectsOutOfTheMapAndSelectsTheRest)
{
    Add(1, 2, {{2, 2}, {8, 8}});                // wholly inside
    TObj& before = Add(2, 2, {{50, 50}, {60, 60}}); // emptied before the erase
    before.MakeEmpty();
    TObj& stays = Add(3, 1, {{50, 50}});
    Add(4, 1, {{5, 5}});
    TObj& partner = Add(5, 2, {{50, 50}, {60, 60}});
    partner.CompObj = std::make_shared<TCompObj>();
    partner.CompObj->List = {ObjectList[0].get(), &stays};
    CurrentObject = ObjectList[0].get();
    ASSERT_TRUE(EraseMapInPolygon(Canvas, Square, 2));
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(CurrentObject, ObjectList.back().get());
    EXPECT_EQ(partner.CompObj->List, (std::vector<TObj*>{&stays})); // no pointer to a freed object
}

TEST_F(CutUnitTest, EraseRemovesTheCharacteristicsAnchoredInside)
{
    TObj& o = Add(1, 2, {{20, 20}, {30, 30}});
    o.AddChars(CharsAt({3, 3}, "1;"));
    o.AddChars(CharsAt({30, 3}, "2;"));
    o.AddChars(CharsAt({4, 4}, "3;"));
    ASSERT_TRUE(EraseMapInPolygon(Canvas, Square, 2));
    ASSERT_EQ(o.Chars.size(), 1u);
    EXPECT_EQ(o.Chars[0].Text, "2;");
    EXPECT_EQ(o.CharsCount, 1);
}

TEST_F(CutUnitTest, EraseKeepsVerticesAtZeroCoordinates)
{
    // A vertex whose X or Y is 0 is a vertex like any other.
    TObj& line = Add(1, 2, {{0, 50}, {50, 0}, {60, 60}});
    const TDn far{{100, 100}, {100, 110}, {110, 110}, {110, 100}};
    ASSERT_TRUE(EraseMapInPolygon(Canvas, far, 2));
    EXPECT_EQ(line.Points, (std::vector<TXY>{{0, 50}, {50, 0}, {60, 60}}));
}

TEST_F(CutUnitTest, AnEraseClosesAnAreaWhoseClosingVertexWasErased)
{
    TObj& area = Add(1, 3, {{5, 5}, {5, 20}, {20, 20}, {20, 5}, {5, 5}});
    ASSERT_TRUE(EraseMapInPolygon(Canvas, Square, 2));
    ExpectNear(area.Points, {{5, 10}, {5, 20}, {20, 20}, {20, 5}, {10, 5}, {5, 10}});
}

} // namespace
