// The object clipboard (copy and shifted paste) and the step back for
// objects (edit copies in ObjectUndoList).
//
// The view is ViewXTop 1000, ViewYLeft 0, scale 2; a plain line of code 1234
// in scale family 10 is drawn as MoveTo and LineTo.

#include "ModelTestSupport.h"

#include "model/CharsUnit.h"
#include "model/ObjBufUnit.h"
#include "model/RedMObj.h"
#include "model/RedMObjPick.h"

#include <cmath>

namespace {

class ObjBufUnitTest : public ModelTest {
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
    static TChars Chars(const std::string& text, TXY anchor)
    {
        TChars c;
        c.Type = 2;
        c.Text = text;
        c.Orientation = 1;
        c.Anchor1 = anchor;
        c.Anchor2 = {anchor.X, anchor.Y + 10};
        c.FontName = "Arial";
        c.Color = clBlue;
        c.Size = 8;
        return c;
    }
    // An object with every field set.
    TObj* AddFull(int32_t number)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->StartNode = 2;
        o->EndNode = 3;
        o->Kind = 2;
        o->Code = 1234;
        o->Shape = 10;
        o->Layer = 4;
        o->Label = "мост";
        o->PenColor = clGreen;
        o->PenStyle = psDash;
        o->PenWidth = 3;
        o->BrushStyle = bsCross;
        o->BrushColor = clYellow;
        o->SetPoints({{900, 100}, {880, 140}, {860, 150}});
        o->Reserved = 77;
        o->AddChars(Chars("12.5;", {890, 110}));
        o->AddChars(Chars("3;4;", {870, 145}));
        o->Width = 6.5;
        o->Elevation = 215.25;
        o->SecondString = "41";
        o->CompObj = std::make_shared<TCompObj>();
        return AppendObject(std::move(o));
    }
    TObj* Add(int32_t number, TDn pts)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = 2;
        o->Code = 1234;
        o->SetPoints(std::move(pts));
        return AppendObject(std::move(o));
    }
    static TNn Screen(const TDn& pts)
    {
        TNn s;
        for (const TXY& p : pts)
            s.push_back({static_cast<int32_t>(std::lround(2 * p.Y)), static_cast<int32_t>(std::lround(2 * (1000 - p.X)))});
        return s;
    }
};

// ---------------------------------------------------------------------------
// Copy and paste

TEST_F(ObjBufUnitTest, PasteShiftsACopyAndMakesTheSourceCurrentAgain)
{
    Add(0, {{10, 10}, {20, 20}});
    TObj* src = AddFull(5);
    Add(6, {{30, 30}, {40, 40}});
    LastObjectNumber = 6;
    DistrictName = "Гузор";
    const TObj before = *src;
    CurrentObject = src;
    CopyObject();
    EXPECT_EQ(CurrentCode, 1234);
    EXPECT_EQ(CurrentKind, 2);
    EXPECT_EQ(CurrentShape, 10);
    EXPECT_EQ(CurrentLayer, 4);
    EXPECT_EQ(CurrentPenColor, clGreen);
    EXPECT_EQ(CurrentPenStyle, psDash);
    EXPECT_EQ(CurrentPenWidth, 3);
    EXPECT_EQ(CurrentBrushStyle, bsCross);
    EXPECT_EQ(CurrentBrushColor, clYellow);

    TObj* p = PasteObject(Canvas, 0, 10); // 10 north
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ObjectList.back().get(), p);
    EXPECT_EQ(ObjectList.size(), 4u);
    EXPECT_EQ(p->Number, 7);
    EXPECT_EQ(LastObjectNumber, 7);
    EXPECT_EQ(CurrentObject, src);
    EXPECT_EQ(p->Points, (TDn{{910, 100}, {890, 140}, {870, 150}}));
    EXPECT_EQ(p->PointCount, 3);
    EXPECT_EQ(static_cast<const TObjFields&>(*src), static_cast<const TObjFields&>(before));
    // the copy's fields: the settings, the clipboard, nodes -1, no holder
    EXPECT_EQ(p->StartNode, -1);
    EXPECT_EQ(p->EndNode, -1);
    EXPECT_EQ(p->Code, 1234);
    EXPECT_EQ(p->Kind, 2);
    EXPECT_EQ(p->Shape, 10);
    EXPECT_EQ(p->Layer, 4);
    EXPECT_EQ(p->PenColor, clGreen);
    EXPECT_EQ(p->PenStyle, psDash);
    EXPECT_EQ(p->PenWidth, 3);
    EXPECT_EQ(p->BrushStyle, bsCross);
    EXPECT_EQ(p->BrushColor, clYellow);
    EXPECT_EQ(p->Label, "мост");
    EXPECT_EQ(p->Reserved, 77);
    ASSERT_EQ(p->Chars.size(), src->Chars.size());
    for (size_t i = 0; i < p->Chars.size(); ++i) { // the labels go with the copy
        TChars shifted = src->Chars[i];
        shifted.Anchor1.X += 10;
        shifted.Anchor2.X += 10;
        EXPECT_EQ(static_cast<const TCharsFields&>(p->Chars[i]), static_cast<const TCharsFields&>(shifted)) << i;
    }
    EXPECT_EQ(p->CharsCount, 2);
    EXPECT_EQ(p->Width, 6.5);
    EXPECT_EQ(p->Elevation, 215.25);
    EXPECT_EQ(p->SecondString, "41");
    EXPECT_EQ(p->CompObj, nullptr);
    EXPECT_FALSE(Canvas.Calls.empty()); // drawn
    // the clipboard: label cleared, characteristics released, vertices kept
    EXPECT_TRUE(ObjectClipboard.Label.empty());
    EXPECT_TRUE(ObjectClipboard.Chars.empty());
    EXPECT_EQ(ObjectClipboard.CharsCount, 0);
    EXPECT_EQ(ObjectClipboard.Points, before.Points);
    // the district of the land-area table is not the clipboard's
    EXPECT_EQ(DistrictName, "Гузор");

    // the easting shift comes first
    TObj* q = PasteObject(Canvas, 5, 0);
    EXPECT_EQ(q->Points, (TDn{{900, 105}, {880, 145}, {860, 155}}));
    EXPECT_TRUE(q->Label.empty()); // a second paste needs a new copy
    EXPECT_EQ(q->CharsCount, 0);
    EXPECT_EQ(q->Number, 8);
    EXPECT_EQ(CurrentObject, src);
}

TEST_F(ObjBufUnitTest, TheClipboardKeepsItsOwnCopies)
{
    TObj* src = AddFull(1);
    LastObjectNumber = 1;
    CurrentObject = src;
    CopyObject();
    const TDn pts = src->Points;
    const std::vector<TChars> chars = src->Chars;
    src->Points[0] = {0, 0};
    src->Chars[0].Text = "99;";
    src->Chars[1].Anchor1.X += 100;
    src->Label = "другое";
    TObj* p = PasteObject(Canvas, 0, 0);
    EXPECT_EQ(p->Points, pts);
    EXPECT_EQ(p->Chars, chars);
    EXPECT_EQ(p->Label, "мост");
    // and the paste's own vertices do not move the clipboard's
    p->Points[1].Y += 3;
    EXPECT_EQ(ObjectClipboard.Points, pts);
}

TEST_F(ObjBufUnitTest, PasteWithoutACopyOrWithoutTheSource)
{
    TObj* a = Add(0, {{1, 1}, {2, 2}});
    LastObjectNumber = 0;
    CurrentObject = a;
    EXPECT_EQ(PasteObject(Canvas, 1, 1), nullptr); // never copied
    EXPECT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(LastObjectNumber, 0);
    EXPECT_TRUE(Canvas.Calls.empty());

    CopyObject();
    ReleaseClipboardPoints(); // the caller released the vertices
    EXPECT_EQ(PasteObject(Canvas, 1, 1), nullptr);

    CurrentObject = nullptr;
    CopyObject(); // nothing to copy: nothing left to paste either
    EXPECT_EQ(ObjectClipboard.Number, -1);
    EXPECT_EQ(PasteObject(Canvas, 1, 1), nullptr);

    // the source deleted between copy and paste: the new object stays current
    CurrentObject = a;
    CopyObject();
    DeleteObject(*a);
    TObj* p = PasteObject(Canvas, 0, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(CurrentObject, p);
    EXPECT_EQ(p->Points, (TDn{{2, 1}, {3, 2}}));
}

TEST_F(ObjBufUnitTest, AnEmptiedObjectCopiesNoVertices)
{
    TObj* a = Add(0, {{1, 1}, {2, 2}});
    a->MakeEmpty();
    CurrentObject = a;
    CopyObject();
    EXPECT_TRUE(ObjectClipboard.Points.empty());
    SetClipboardPoints(*a);
    EXPECT_TRUE(ObjectClipboard.Points.empty());
    EXPECT_EQ(PasteObject(Canvas, 0, 0), nullptr);
}

// ---------------------------------------------------------------------------
// Edit copies

TEST_F(ObjBufUnitTest, AnEditCopyHoldsEveryFieldAndItsOwnVertices)
{
    TObj* o = AddFull(4);
    SaveObjectCopy(*o);
    ASSERT_EQ(ObjectUndoList.size(), 1u);
    const TRedObj& c = *ObjectUndoList.back();
    EXPECT_EQ(static_cast<const TObjFields&>(c), static_cast<const TObjFields&>(*o));
    EXPECT_EQ(c.CompObj, o->CompObj); // the holder is shared, not copied
    o->Points[1] = {1, 1};
    o->Chars[0].Text = "0;";
    EXPECT_EQ(c.Points[1], (TXY{880, 140}));
    EXPECT_EQ(c.Chars[0].Text, "12.5;");

    // only the first characteristic-count characteristics; counts follow
    o->CharsCount = 1;
    SaveObjectCopy(o);
    EXPECT_EQ(ObjectUndoList.back()->Chars.size(), 1u);
    EXPECT_EQ(ObjectUndoList.back()->CharsCount, 1);
    o->CharsCount = 9; // more than the list holds
    SaveObjectCopy(*o);
    EXPECT_EQ(ObjectUndoList.back()->Chars.size(), 2u);
    EXPECT_EQ(ObjectUndoList.back()->CharsCount, 2);

    SaveObjectCopy(nullptr); // no current object
    EXPECT_EQ(ObjectUndoList.size(), 3u);
}

TEST_F(ObjBufUnitTest, RestoringACopyMakesAWholeNewObjectCurrent)
{
    TObj* o = AddFull(4);
    SaveObjectCopy(*o);
    const TObj before = *o;
    DeleteObject(*o);
    Add(9, {{1, 1}, {2, 2}});
    ScreenPoints3.clear();
    TObj* r = RestoreObjectCopy(*ObjectUndoList.back());
    EXPECT_EQ(ObjectList.back().get(), r);
    EXPECT_EQ(CurrentObject, r);
    EXPECT_EQ(static_cast<const TObjFields&>(*r), static_cast<const TObjFields&>(before));
    EXPECT_EQ(ScreenPoints3, Screen(before.Points));
    EXPECT_EQ(ObjectUndoList.size(), 1u); // the copy itself stays
    r->Points[0].X = 0;
    EXPECT_EQ(ObjectUndoList.back()->Points[0].X, 900);
}

// ---------------------------------------------------------------------------
// The step back

TEST_F(ObjBufUnitTest, StepBackOfAnExistingObjectRestoresVerticesCodeAndCharacteristicsOnly)
{
    Add(0, {{10, 10}, {20, 20}});
    TObj* o = AddFull(4);
    TObj* other = Add(5, {{30, 30}, {40, 40}});
    const TObj before = *o;
    SaveObjectCopy(o);
    // the edits
    MoveVertex(*o, Canvas, 100, 100, 1);
    o->Chars[0].Text = "13;";
    o->AddChars(Chars("новая;", {1, 1}));
    o->Code = 4321;
    o->PenColor = clRed;
    o->BrushStyle = bsClear;
    o->Kind = 3;
    o->Shape = 0;
    o->Label = "тоннель";
    o->Layer = 1;
    o->StartNode = 9;
    o->Width = 1;
    o->Elevation = 2;
    o->SecondString.clear();
    CurrentObject = other;
    ScreenPoints3.clear();
    Canvas.Clear();

    EXPECT_EQ(StepBackObject(), o);
    EXPECT_TRUE(Canvas.Calls.empty()); // the step back draws nothing
    EXPECT_EQ(CurrentObject, o);
    EXPECT_EQ(o->Points, before.Points);
    EXPECT_EQ(o->PointCount, 3);
    EXPECT_EQ(ScreenPoints3, Screen(before.Points));
    EXPECT_EQ(o->Code, 1234);
    EXPECT_EQ(o->Chars, before.Chars);
    EXPECT_EQ(o->CharsCount, 2);
    // the rest keeps its present values
    EXPECT_EQ(o->PenColor, clRed);
    EXPECT_EQ(o->BrushStyle, bsClear);
    EXPECT_EQ(o->Kind, 3);
    EXPECT_EQ(o->Shape, 0);
    EXPECT_EQ(o->Label, "тоннель");
    EXPECT_EQ(o->Layer, 1);
    EXPECT_EQ(o->StartNode, 9);
    EXPECT_EQ(o->Width, 1);
    EXPECT_EQ(o->Elevation, 2);
    EXPECT_TRUE(o->SecondString.empty());
    EXPECT_EQ(ObjectList.size(), 3u);
    EXPECT_TRUE(ObjectUndoList.empty());

    // an empty list changes nothing
    CurrentObject = other;
    EXPECT_EQ(StepBackObject(), nullptr);
    EXPECT_EQ(CurrentObject, other);
}

TEST_F(ObjBufUnitTest, StepBackOfADeletedObjectRecreatesItWholeAtTheEnd)
{
    TObj* o = AddFull(4);
    Add(5, {{30, 30}, {40, 40}});
    const TObj before = *o;
    SaveObjectCopy(o);
    CurrentObject = o;
    DeleteObject(*o);
    EXPECT_EQ(CurrentObject, nullptr);

    TObj* r = StepBackObject();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(ObjectList.back().get(), r);
    EXPECT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(CurrentObject, r);
    EXPECT_EQ(static_cast<const TObjFields&>(*r), static_cast<const TObjFields&>(before));
    EXPECT_EQ(ScreenPoints3, Screen(before.Points));
    EXPECT_TRUE(ObjectUndoList.empty());
}

TEST_F(ObjBufUnitTest, SeveralStepsBackGoNewestFirstAcrossObjectsAndADeletion)
{
    TObj* a = Add(1, {{100, 100}, {100, 200}, {200, 200}});
    TObj* b = Add(2, {{300, 300}, {300, 400}});
    const TDn a0 = a->Points, b0 = b->Points;

    SaveObjectCopy(a); // 1: a as it was
    MoveVertex(*a, Canvas, 10, 10, 0);
    const TDn a1 = a->Points;
    SaveObjectCopy(b); // 2: b as it was
    MoveVertex(*b, Canvas, 20, 20, 1);
    SaveObjectCopy(a); // 3: a after the first move
    MoveVertex(*a, Canvas, 30, 30, 2);
    SaveObjectCopy(a); // 4: a after the second move, then deleted
    const TDn a2 = a->Points;
    DeleteObject(*a);
    ASSERT_EQ(ObjectUndoList.size(), 4u);

    TObj* r = StepBackObject(); // 4: a comes back at the end
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Number, 1);
    EXPECT_EQ(r->Points, a2);
    EXPECT_EQ(ObjectList.back().get(), r);
    EXPECT_EQ(CurrentObject, r);

    EXPECT_EQ(StepBackObject(), r); // 3: onto the object made again, not the freed one
    EXPECT_EQ(r->Points, a1);
    EXPECT_EQ(CurrentObject, r);

    EXPECT_EQ(StepBackObject(), b); // 2
    EXPECT_EQ(b->Points, b0);
    EXPECT_EQ(CurrentObject, b);
    EXPECT_EQ(ScreenPoints3, Screen(b0));

    EXPECT_EQ(StepBackObject(), r); // 1
    EXPECT_EQ(r->Points, a0);
    EXPECT_EQ(CurrentObject, r);
    EXPECT_EQ(ScreenPoints3, Screen(a0));

    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_EQ(StepBackObject(), nullptr);
    EXPECT_EQ(ObjectList.size(), 2u);
}

TEST_F(ObjBufUnitTest, StepBackAfterADivideGivesTheFirstPartItsVerticesBack)
{
    TObj* o = Add(3, {{100, 100}, {100, 200}, {150, 250}, {200, 200}, {200, 100}}); // number 3
    o->EndNode = 6;
    LastObjectNumber = 3;
    const TDn whole = o->Points;
    CurrentObject = o;
    SaveObjectCopy(CurrentObject);
    SetClipboardPoints(*o);
    SplitObjectHead(2, Canvas);
    auto tail = std::make_unique<TObj>();
    tail->EndNode = 6;
    TObj* t = SplitObjectTail(2, Canvas, std::move(tail));
    ReleaseClipboardPoints();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(o->PointCount, 3);

    EXPECT_EQ(StepBackObject(), o);
    EXPECT_EQ(o->Points, whole);
    EXPECT_EQ(o->PointCount, 5);
    EXPECT_EQ(CurrentObject, o);
    EXPECT_EQ(ObjectList.size(), 2u); // the second part stays
}

TEST_F(ObjBufUnitTest, AnEmptiedObjectStepsBackToItsSavedState)
{
    TObj* o = Add(1, {{1, 1}, {2, 2}, {3, 3}});
    SaveObjectCopy(o); // as it was
    o->MakeEmpty();    // deleted by code: emptied, kept in the list
    SaveObjectCopy(o);
    o->SetPoints({{5, 5}});
    EXPECT_EQ(StepBackObject(), o);
    EXPECT_EQ(o->PointCount, 0); // emptied again
    EXPECT_EQ(StepBackObject(), o);
    EXPECT_EQ(o->PointCount, 3);
    EXPECT_EQ(o->Points, (TDn{{1, 1}, {2, 2}, {3, 3}}));
}

} // namespace

TEST(ObjBufResetTest, ResettingTheModelForgetsTheClipboardAndTheCurrentCharacteristic)
{
    ResetModel();
    auto obj = std::make_unique<TObj>();
    obj->Kind = 2;
    obj->SetPoints({{0, 0}, {10, 10}});
    obj->AddChars(TChars{});
    CurrentObject = AppendObject(std::move(obj));
    CurrentChars = &CurrentObject->Chars.front();
    CopyObject();
    ASSERT_FALSE(ObjectClipboard.Points.empty());
    ResetModel();
    EXPECT_EQ(CurrentChars, nullptr);
    EXPECT_TRUE(ObjectClipboard.Points.empty());
    TRecordingCanvas canvas;
    EXPECT_EQ(PasteObject(canvas, 0, 0), nullptr);
    EXPECT_TRUE(canvas.Calls.empty());
}
