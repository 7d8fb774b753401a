// The object editing commands of the "Редактор" menu: delete, reverse, the
// current semantics and layer, close and open, the area type, the contour
// elevation and the squaring, each on a picked object of a small map.
#include "MapWinTestSupport.h"

#include "model/ObjBufUnit.h"
#include "model/RedMObj.h"

#include <cmath>
#include <optional>

namespace {

// Runs the object editing commands on a small three-object map and checks what each leaves in the
// model, the step-back list, the modified flag and the find and blink controls. A test opens the
// map, makes an object current with Pick and triggers the menu command, which works on the global
// CurrentObject. Results are read back from the global ObjectList by number, and copies saved for
// the step back from ObjectUndoList. Most commands end the selection, so a test that runs several
// picks again before the next one.
class EditCmds : public TSmallMapTest {
protected:
    // The small plane map (a point 0, a line 1 and an area 2) open on a
    // recording canvas.
    TForm1& Open()
    {
        TForm1& form = OpenSmallMap(Canvas, false);
        return form;
    }
    // As a click of the find tool leaves an object: current, blinking, the
    // object menus enabled.
    void Pick(TForm1& form, int32_t number)
    {
        // Cleared first, so a number missing from the map ends at the assertion below instead of
        // keeping the object of an earlier pick.
        CurrentObject = nullptr;
        for (const auto& o : ObjectList)
            if (o->Number == number) CurrentObject = o.get();
        // A failed assertion returns from Pick only; the calling test goes on with no current
        // object.
        ASSERT_NE(CurrentObject, nullptr);
        form.FindObjectMode = 1;
        form.FindButton->SetDown(true);
        form.BlinkOn = 1;
        form.BlickButton->SetDown(true);
        form.EnableObjectMenus();
        form.BlickButton->SetEnabled(true);
    }
    // Searches by Number, not by list position, because deleting shifts positions. The list owns
    // the result, so the pointer holds only while the object stays in it; null means the object is
    // gone.
    static TObj* Object(int32_t number)
    {
        for (const auto& o : ObjectList)
            if (o->Number == number) return o.get();
        return nullptr;
    }
    // Kept in the fixture so tests can read the recorded pen and drawing calls. Tests that judge
    // the drawing of one command clear the record first.
    TObjectTrackingCanvas Canvas;
};

TEST_F(EditCmds, DeleteTakesTheObjectOutOfTheMapAndKeepsAStepBackCopy)
{
    TForm1& form = Open();
    Pick(form, 1);
    // Copied by value, since the object itself leaves the list with the command.
    const TObjFields before = *Object(1);

    form.DeleteObjMenu->trigger();

    EXPECT_EQ(Object(1), nullptr);
    EXPECT_EQ(ObjectList.size(), 2u);
    ASSERT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_EQ(ObjectUndoList.back()->Number, 1);
    EXPECT_EQ(ObjectUndoList.back()->Points, before.Points);
    EXPECT_TRUE(form.ArierMenu->Enabled());
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    // Not-xor drawing undoes itself when repeated, so erasing shows up as one more drawing of
    // object 1.
    EXPECT_EQ(Canvas.Pen.Mode, pmNotXor); // drawn off the screen, and stays so
    EXPECT_TRUE(Canvas.Drawn.count(1));
    EXPECT_FALSE(form.FindButton->Down());
    EXPECT_FALSE(form.DeleteObjMenu->Enabled());
    EXPECT_FALSE(form.BlickButton->Enabled());
    EXPECT_EQ(form.BlinkOn, 0);
}

TEST_F(EditCmds, DeletingAComplexObjectLeavesItAsALine)
{
    TForm1& form = Open();
    Object(1)->Kind = 4;
    Pick(form, 1);

    form.DeleteObjMenu->trigger();

    ASSERT_NE(Object(1), nullptr);
    EXPECT_EQ(Object(1)->Kind, 2);
    EXPECT_EQ(Object(1)->PointCount, 3);
    ASSERT_EQ(ObjectUndoList.size(), 1u);
    // The copy is taken before the kind changes, so the step back can restore 4.
    EXPECT_EQ(ObjectUndoList.back()->Kind, 4);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

// The step back after deleting the map's last object gives that object back
// and leaves an object digitised since then alone.
TEST_F(EditCmds, AStepBackAfterDeletingTheLastObjectDoesNotLandOnANewOne)
{
    TForm1& form = Open();
    const TObjFields point = *Object(0);
    // Object 0 goes last, which makes it the one the step back must return first.
    for (int32_t n : {2, 1, 0}) {
        Pick(form, n);
        form.DeleteObjMenu->trigger();
    }
    ASSERT_TRUE(ObjectList.empty());
    CurrentCode = 4120;
    CurrentKind = 3;
    CurrentLayer = 0;
    // Three corners with the first repeated at the end: four vertices, matching the count passed
    // to NewObject.
    const TDn drawn{{4300700, 500700}, {4300800, 500700}, {4300800, 500800}, {4300700, 500700}};
    TObj* fresh = NewObject(std::make_unique<TObj>(), 4, drawn);
    // The list is empty here, but the saved copies still hold 0 to 2. A new object numbered 0
    // would be confused with the returning point.
    EXPECT_GT(fresh->Number, 2); // above every number the step back still holds

    ASSERT_TRUE(form.ArierMenu->Enabled());
    form.ArierMenu->trigger(); // the point, deleted last, comes back

    ASSERT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(fresh->Points, drawn);
    EXPECT_EQ(fresh->Code, 4120);
    ASSERT_NE(Object(0), nullptr);
    EXPECT_NE(Object(0), fresh);
    EXPECT_EQ(Object(0)->Points, point.Points);
    EXPECT_EQ(Object(0)->Kind, 1);
}

TEST_F(EditCmds, ReverseSwapsTheNodesAndTheVertexOrder)
{
    TForm1& form = Open();
    Object(1)->StartNode = 4;
    Object(1)->EndNode = 7;
    // A copy, because the object's own vertices are reversed by the command.
    std::vector<TXY> pts = Object(1)->Points;
    Pick(form, 1);
    Canvas.Clear();

    form.ChangDirection->trigger();

    EXPECT_EQ(Object(1)->StartNode, 7);
    EXPECT_EQ(Object(1)->EndNode, 4);
    EXPECT_EQ(Object(1)->Points, std::vector<TXY>(pts.rbegin(), pts.rend()));
    EXPECT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_FALSE(form.ChangDirection->Enabled());
    EXPECT_TRUE(Canvas.Calls.empty()); // not redrawn
}

TEST_F(EditCmds, ChangeSemanticsTakesTheCurrentCodePenAndBrush)
{
    TForm1& form = Open();
    CurrentCode = 4120;
    CurrentPenColor = 0x123456;
    CurrentPenWidth = 3;
    CurrentPenStyle = 2;
    CurrentBrushStyle = 4;
    CurrentBrushColor = 0x654321;
    Pick(form, 1);

    form.ChangeSemMenu->trigger();

    const TObj& o = *Object(1);
    EXPECT_EQ(o.Code, 4120);
    EXPECT_EQ(o.PenColor, 0x123456u);
    EXPECT_EQ(o.PenWidth, 3);
    EXPECT_EQ(o.PenStyle, 2);
    EXPECT_EQ(o.BrushStyle, 4);
    EXPECT_EQ(o.BrushColor, 0x654321u);
    ASSERT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_EQ(ObjectUndoList.back()->Code, 3110);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.BlickButton->Down());
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

TEST_F(EditCmds, ChangeSemanticsWithoutAChosenSemanticsIsRefused)
{
    TForm1& form = Open();
    CurrentCode = -1;
    Pick(form, 1);
    // Expected before the trigger, as the message comes up while the command runs.
    Ui.ExpectMessage("Присвойте семантику!");

    form.ChangeSemMenu->trigger();

    EXPECT_EQ(Object(1)->Code, 3110);
    // The refusal comes before a copy is saved, so no empty step back is left behind.
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

TEST_F(EditCmds, ChangeLayerSavesNoCopy)
{
    TForm1& form = Open();
    CurrentLayer = 5;
    Pick(form, 2);

    form.SloiChangeMenu->trigger();

    EXPECT_EQ(Object(2)->Layer, 5);
    // The layer change marks the map as modified yet leaves nothing to step back to.
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_FALSE(form.SloiChangeMenu->Enabled());
}

TEST_F(EditCmds, CloseAppendsTheFirstVertexEveryTimeAndOpenRemovesOne)
{
    TForm1& form = Open();
    const std::vector<TXY> line = Object(1)->Points;
    Pick(form, 1);
    form.zmknutMenu->trigger();
    EXPECT_EQ(Object(1)->Kind, 3);
    ASSERT_EQ(Object(1)->PointCount, 4);
    EXPECT_EQ(Object(1)->Points.back(), line.front());
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);

    Pick(form, 1);
    form.zmknutMenu->trigger(); // already closed: the ring ends twice
    // Closing does not check for a closed ring: 3 vertices became 4, and now 5, with indices 3 and
    // 4 both equal to the first vertex.
    EXPECT_EQ(Object(1)->PointCount, 5);
    EXPECT_EQ(Object(1)->Points[3], Object(1)->Points[4]);

    Pick(form, 1);
    form.RazmkMenu->trigger();
    EXPECT_EQ(Object(1)->Kind, 2);
    // Opening drops a single vertex, 5 to 4, so after a double close the line still ends on its
    // first vertex.
    EXPECT_EQ(Object(1)->PointCount, 4);
    // PointCount is stored apart from the vector and has to change with it.
    EXPECT_EQ(static_cast<int>(Object(1)->Points.size()), 4);
    EXPECT_EQ(ObjectUndoList.size(), 3u);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.BlickButton->Down());
}

TEST_F(EditCmds, CloseAndOpenLeaveAnObjectWithoutVerticesAlone)
{
    TForm1& form = Open();
    Pick(form, 1);
    Object(1)->Points.clear();
    Object(1)->PointCount = 0;
    // Closing needs a first vertex and opening a last one, so both must stop on an empty object,
    // and do so before saving a copy.
    form.zmknutMenu->trigger();
    form.RazmkMenu->trigger();
    EXPECT_TRUE(Object(1)->Points.empty());
    EXPECT_EQ(Object(1)->PointCount, 0);
    EXPECT_TRUE(ObjectUndoList.empty());
}

TEST_F(EditCmds, TheAreaTypeSwitchesBetween3And5AndMakesOtherKinds3)
{
    TForm1& form = Open();
    struct Case {
        uint8_t Before, After;
    };
    for (const Case c : {Case{3, 5}, Case{5, 3}, Case{2, 3}, Case{4, 3}}) {
        Object(1)->Kind = c.Before;
        Pick(form, 1);
        form.ChangeTipObj->trigger();
        // Cast to int because a uint8_t would be printed as a character.
        EXPECT_EQ(Object(1)->Kind, c.After) << int(c.Before);
    }
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

TEST_F(EditCmds, TheContourElevationTakesADecimalPointOnly)
{
    struct Case {
        // No value means the dialog was cancelled, which differs from an empty string, an answer
        // that is refused with a message.
        std::optional<std::string> Answer;
        bool Taken;
        bool Message;
    };
    const Case cases[] = {
        {"120.5", true, false},
        {"120,5", false, true},
        {"", false, true},
        {"12a", false, true},
        {std::nullopt, false, false}, // cancelled
    };
    TForm1& form = Open();
    for (const Case& c : cases) {
        Object(1)->Code = 2131;
        Object(1)->Elevation = 7;
        // Emptied on each pass so that the count of 1 below belongs to this case alone.
        ObjectUndoList.clear();
        Pick(form, 1);
        Ui.ExpectInput("", c.Answer);
        if (c.Message) Ui.ExpectMessage("Ошибка в отметке-не допустимый символ.");

        form.ChangeOtmGor->trigger();
        Ui.Verify();

        ASSERT_FALSE(Ui.Prompts.empty());
        // Prompts pile up over the cases. An error message is recorded after the input, so the
        // input is then second from the end, otherwise last.
        EXPECT_EQ(Ui.Prompts[Ui.Prompts.size() - (c.Message ? 2 : 1)].Caption, "Отметка горизонтали");
        EXPECT_EQ(Object(1)->Elevation, c.Taken ? 120.5 : 7.0) << c.Answer.value_or("(cancel)");
        // The copy is saved before the answer is judged, so refused and cancelled inputs leave one
        // too.
        EXPECT_EQ(ObjectUndoList.size(), 1u);
        // Only an accepted value ends the selection; otherwise the object stays picked and the
        // command can be tried again.
        EXPECT_EQ(form.ChangeOtmGor->Enabled(), !c.Taken);
        EXPECT_EQ(form.FindObjectMode, c.Taken ? 0 : 1);
    }
    EXPECT_EQ(form.ModifiedFlags[0], 0); // the command does not mark the map
}

TEST_F(EditCmds, TheContourElevationIsOnlyForContourCodes)
{
    TForm1& form = Open();
    for (int32_t code : {2129, 2135, 3110}) {
        Object(1)->Code = code;
        Pick(form, 1);
        form.ChangeOtmGor->trigger(); // no prompt at all
        EXPECT_TRUE(ObjectUndoList.empty());
    }
    EXPECT_TRUE(Ui.Prompts.empty());
}

TEST_F(EditCmds, SquaringMakesRightAnglesAndDrawsTheObject)
{
    TForm1& form = Open();
    // a slightly skewed quadrilateral, closed
    Object(2)->SetPoints({{4300200, 500200},
                          {4300200, 500400},
                          {4300405, 500398},
                          {4300400, 500201},
                          {4300200, 500200}});
    Pick(form, 2);
    const std::vector<TXY> before = Object(2)->Points;
    Canvas.Drawn.clear();

    form.OrtoMenu->trigger();

    const std::vector<TXY>& p = Object(2)->Points;
    EXPECT_EQ(Object(2)->PointCount, static_cast<int32_t>(p.size()));
    ASSERT_GE(p.size(), 4u);
    // Visits vertices with a neighbour on both sides, 1 to 3 for a five-point ring.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const double ax = p[i].X - p[i - 1].X, ay = p[i].Y - p[i - 1].Y;
        const double bx = p[i + 1].X - p[i].X, by = p[i + 1].Y - p[i].Y;
        // The normalised dot product of adjoining edges is zero at a right angle. Before squaring,
        // the edges (205, -2) and (-5, -197) at vertex 2 give -631 / 40400, about -0.016, far
        // outside the tolerance.
        const double cosine = (ax * bx + ay * by) / std::hypot(ax, ay) / std::hypot(bx, by);
        EXPECT_NEAR(cosine, 0.0, 1e-6) << i;
    }
    ASSERT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_EQ(ObjectUndoList.back()->Points, before);
    EXPECT_TRUE(Canvas.Drawn.count(2));
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.FindObjectMode, 0);
    EXPECT_FALSE(form.FindButton->Down());
    EXPECT_FALSE(form.OrtoMenu->Enabled());
}

// Without an object of the map current the commands change nothing.
TEST_F(EditCmds, WithoutACurrentObjectNothingHappens)
{
    TForm1& form = Open();
    const auto before = ObjectFields();
    using Handler = void (TForm1::*)();
    // The handlers are called directly, so each one's own check for a current object is reached
    // whether or not its menu item is enabled.
    for (Handler h : std::initializer_list<Handler>{&TForm1::DeleteObjMenuClick, &TForm1::ChangDirectionClick, &TForm1::ChangeSemMenuClick,
                      &TForm1::SloiChangeMenuClick, &TForm1::zmknutMenuClick, &TForm1::RazmkMenuClick,
                      &TForm1::ChangeTipObjClick, &TForm1::ChangeOtmGorClick, &TForm1::OrtoMenuClick}) {
        // Reset for each handler, so none depends on what the previous one left.
        CurrentObject = nullptr;
        (form.*h)();
    }
    EXPECT_EQ(ObjectFields(), before);
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

} // namespace
