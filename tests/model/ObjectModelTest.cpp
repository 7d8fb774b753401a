// The records' values after construction and the count invariants.

#include "ModelTestSupport.h"

namespace {

class ObjectModelTest : public ModelTest {};

TEST_F(ObjectModelTest, ANewObjectAndANewEditCopy)
{
    const TObj o;
    EXPECT_EQ(o.Number, 0);
    EXPECT_EQ(o.StartNode, -1);
    EXPECT_EQ(o.EndNode, -1);
    EXPECT_EQ(o.Layer, -1);
    EXPECT_EQ(o.PenWidth, 1);
    EXPECT_EQ(o.Reserved, -1);
    EXPECT_EQ(o.Kind, 0);
    EXPECT_EQ(o.Code, 0);
    EXPECT_EQ(o.Shape, 0);
    EXPECT_EQ(o.PenStyle, 0);
    EXPECT_EQ(o.BrushStyle, 0);
    EXPECT_EQ(o.PenColor, 0u);
    EXPECT_EQ(o.BrushColor, 0u);
    EXPECT_EQ(o.PointCount, 0);
    EXPECT_EQ(o.CharsCount, 0);
    EXPECT_TRUE(o.Points.empty());
    EXPECT_TRUE(o.Chars.empty());
    EXPECT_TRUE(o.Label.empty());
    EXPECT_TRUE(o.SecondString.empty());
    EXPECT_EQ(o.Width, 0);
    EXPECT_EQ(o.Elevation, 0);
    EXPECT_EQ(o.CompObj, nullptr);

    const TRedObj r;
    EXPECT_EQ(r.StartNode, 0);
    EXPECT_EQ(r.EndNode, 0);
    EXPECT_EQ(r.Reserved, 0);
    EXPECT_EQ(r.Layer, -1);
    EXPECT_EQ(r.PenWidth, 1);
}

TEST_F(ObjectModelTest, NewCharacteristicsNamesNodesAndHolders)
{
    const TChars c;
    const TRedChars rc;
    EXPECT_TRUE(static_cast<const TCharsFields&>(c) == rc);
    EXPECT_EQ(c.Type, 0);
    EXPECT_EQ(c.Orientation, 0);
    EXPECT_EQ(c.Anchor1, (TXY{0, 0}));
    EXPECT_EQ(c.Anchor2, (TXY{0, 0}));
    EXPECT_TRUE(c.Text.empty() && c.FontName.empty());
    EXPECT_EQ(c.Size, 0);

    const TNazv n;
    const TRedNazv rn;
    EXPECT_TRUE(static_cast<const TNazvFields&>(n) == rn);
    EXPECT_EQ(n.Number, -1);
    EXPECT_EQ(n.Layer, -1);
    EXPECT_EQ(n.Flag, 0);
    EXPECT_EQ(n.PointCount, 0);
    EXPECT_TRUE(n.Points.empty() && n.FontName.empty() && n.Text.empty() && n.DisplayText.empty());

    const TUzel u;
    EXPECT_EQ(u.AttachedCount, -1);
    EXPECT_TRUE(u.Attached.empty());

    const TCompObj h;
    EXPECT_EQ(h.Value, 0);
    EXPECT_TRUE(h.List.empty());
}

TEST_F(ObjectModelTest, CountsFollowTheirLists)
{
    TObj o;
    o.AddPoint({1, 2});
    o.AddPoint({3, 4});
    EXPECT_EQ(o.PointCount, 2);
    o.SetPoints({{5, 6}});
    EXPECT_EQ(o.PointCount, 1);
    o.AddChars(TChars{});
    EXPECT_EQ(o.CharsCount, 1);
    // Emptying sets the count alone; the object is then not stored.
    o.MakeEmpty();
    EXPECT_TRUE(o.IsEmptied());
    EXPECT_EQ(o.Points.size(), 1u);
    EXPECT_FALSE(IsStored(o));
}

TEST_F(ObjectModelTest, AnEditCopyTakesEveryFieldWithItsOwnVertices)
{
    TObj o;
    o.Number = 4;
    o.StartNode = 2;
    o.Label = "метка";
    o.AddPoint({1, 1});
    TRedObj copy;
    static_cast<TObjFields&>(copy) = o;
    o.Points[0].X = 99;
    EXPECT_EQ(copy.Points[0].X, 1);
    EXPECT_EQ(copy.StartNode, 2);
    EXPECT_EQ(copy.Label, "метка");
}

TEST_F(ObjectModelTest, ClearingTheListForgetsTheCurrentObject)
{
    TObj* o = AppendObject(std::make_unique<TObj>());
    CurrentObject = o;
    ClearObjectList();
    EXPECT_EQ(CurrentObject, nullptr);
    EXPECT_TRUE(ObjectList.empty());
    EXPECT_EQ(&LayerFilter, &LayerFilterOn);
}

TEST_F(ObjectModelTest, RedrawGoesThroughTheHook)
{
    TObj* o = AppendObject(std::make_unique<TObj>());
    RedrawObject(*o, Canvas); // no hook: nothing
    std::vector<std::pair<TObj*, uint8_t>> drawn;
    DrawObjectHook = [&](TObj& obj, TCanvas&, uint8_t h) { drawn.emplace_back(&obj, h); };
    RedrawObject(*o, Canvas, 1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].first, o);
    EXPECT_EQ(drawn[0].second, 1);
}

} // namespace
