// The mouse modes: what the reset clears and keeps, the preparation of
// digitising, and the commands that arm, toggle or cancel a mode, with their
// refusals and prompts.
#include "ModeTestSupport.h"

#include "model/CharsUnit.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"

#include <QDialog>
#include <QLineEdit>

#include <functional>

namespace {

// Each test puts the window and the model's globals (current code, layer, object and name, the
// screen and working point lists) into a known state, runs a handler or presses a button, then
// reads the mode flags, prompts and lists back. Most start from the small plane map, one from a
// window with no map. The globals and the canvas pen carry over between steps of a test, so later
// steps often rely on what earlier ones left. A message, input or dialog is scripted before the
// call that brings it up, since that call waits for its answer.
class Modes : public ModeWinTest {};

using TFlag = uint8_t TForm1::*;

// A flag belongs to one of two groups: those ResetModes ends and those that outlive it. Moving a
// flag between the groups changes what every command that resets first does to a mode already
// running, so the lists here have to move with it.
TEST_F(Modes, TheResetClearsItsListAndKeepsTheOthers)
{
    TForm1& form = OpenSmallMap();
    // Pointers to members let one loop set and another check the flags. A flag put in neither list
    // is not checked here, so a new mode needs an entry in one of them.
    const TFlag cleared[] = {
        &TForm1::NameCorrectMode,  &TForm1::NameSearchMode,     &TForm1::DeletePointMode,
        &TForm1::MovePointMode,    &TForm1::DeleteFragmentMode, &TForm1::InsertFragmentMode,
        &TForm1::CharsCreateMode,  &TForm1::CharsDeleteMode,    &TForm1::CharsCorrectMode,
        &TForm1::FindObjectMode,   &TForm1::MoveObjectMode,     &TForm1::RotateObjectMode,
        &TForm1::ComposeMode,      &TForm1::ParallelMode,       &TForm1::BindToNodeMode,
        &TForm1::NameFontMode,     &TForm1::SheetRotateMode,    &TForm1::CutRectMode,
        &TForm1::LassoMode,        &TForm1::LassoTrail,         &TForm1::LassoDeletes,
        &TForm1::DesignRectMode,   &TForm1::CharsMoveMode,      &TForm1::NameCreateMode,
        &TForm1::NameDeleteMode,   &TForm1::NameMoveMode,       &TForm1::MeasureMode,
        &TForm1::MeasureInDegrees, &TForm1::OrnPointsMode,      &TForm1::CreateMode,
        &TForm1::NodeCreateMode,   &TForm1::NodeMoveMode,       &TForm1::StartAtNode,
        &TForm1::EndAtNode,        &TForm1::DivideObjectMode,
    };
    const TFlag kept[] = {&TForm1::FindNextMode,  &TForm1::FormSelectMode,
                          &TForm1::TextInputMode,    &TForm1::FigureMode,    &TForm1::FigureDrawing,
                          &TForm1::MoveImageMode,    &TForm1::ImageDragging, &TForm1::ZoomState};
    // All flags are raised first because a flag already at 0 would pass the cleared check even if
    // the reset had skipped it.
    for (TFlag f : cleared) form.*f = 1;
    for (TFlag f : kept) form.*f = 1;
    form.BlinkOn = 1;
    form.BlickButton->SetDown(true);
    // Non-zero values show that the reset leaves the stage and the step alone. A command that must
    // begin at step 0 therefore has to zero ModeStep itself, as the object kind commands do in the
    // next test.
    form.EditStage = 13;
    form.ModeStep = 4;

    form.ResetModes();

    // A member pointer has no readable name to print, so a failure gives its index: "cleared #3"
    // is MovePointMode, counting from 0 in the list above.
    for (size_t i = 0; i < std::size(cleared); ++i) EXPECT_EQ(form.*cleared[i], 0) << "cleared #" << i;
    for (size_t i = 0; i < std::size(kept); ++i) EXPECT_EQ(form.*kept[i], 1) << "kept #" << i;
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.BlickButton->Down());
    EXPECT_EQ(form.EditStage, 13);
    EXPECT_EQ(form.ModeStep, 4);
}

// The commands reset the modes, store kind and shape, and only then look for a code and a layer. A
// refusal therefore still changes CurrentKind and CurrentShape, though CreateMode stays 0.
TEST_F(Modes, TheObjectKindCommandsRefuseWithoutCodeOrLayerButSetKindAndShape)
{
    struct TCase {
        void (TForm1::*Command)();
        uint8_t Kind, Shape;
    };
    // Shape tells apart commands that share a kind: a plain line, a circle and an arc are all kind
    // 2, with shapes 0, 1 and 2, while the rectangle is kind 3 with shape 3.
    const TCase cases[] = {{&TForm1::LineMenuClick, 2, 0},   {&TForm1::AreaObjMenuClick, 3, 0},
                           {&TForm1::PointMenuClick, 1, 0},  {&TForm1::RectMenuClick, 3, 3},
                           {&TForm1::CircleMenuClick, 2, 1}, {&TForm1::ArcMenuClick, 2, 2}};
    TForm1& form = OpenSmallMap();
    for (const TCase& c : cases) {
        // Kind and shape make one number for the trace: the rectangle shows as 33 and the arc as
        // 22.
        SCOPED_TRACE(static_cast<int>(c.Kind) * 10 + c.Shape);
        // A code of -1 means none is assigned, while layer 0 is a real layer, so only the code can
        // be the ground for this first refusal.
        CurrentCode = -1;
        CurrentLayer = 0;
        form.MeasureMode = 1;
        Ui.ExpectMessage("Присвойте семантику!");
        (form.*c.Command)();
        EXPECT_EQ(form.CreateMode, 0);
        EXPECT_EQ(form.MeasureMode, 0); // the reset came first
        EXPECT_EQ(CurrentKind, c.Kind);
        EXPECT_EQ(CurrentShape, c.Shape);

        CurrentCode = 1201;
        CurrentLayer = -1;
        // The kind is spoiled again so that the check below sees this call write it, not the value
        // left by the first refusal.
        CurrentKind = 0;
        Ui.ExpectMessage("Укажите слой!");
        (form.*c.Command)();
        EXPECT_EQ(form.CreateMode, 0);
        EXPECT_EQ(CurrentKind, c.Kind);

        // With code 1201 still set and a real layer, the command now goes through. The lines that
        // follow leave remains of earlier work, such as a step, a find, node numbers and points,
        // because digitising must not start with any of them.
        CurrentLayer = 0;
        form.ModeStep = 3;
        form.FindButton->SetDown(true);
        form.FindObjectMode = 1;
        NewStartNode = NewEndNode = 5;
        ScreenPoints2 = {{1, 1}};
        WorkPoints = {{1, 1}};
        ScreenPoints3 = {{1, 1}};
        form.NachUzelButton->SetEnabled(false);
        form.MapCanvas->Pen.Style = psDot;
        (form.*c.Command)();
        EXPECT_EQ(form.CreateMode, 1);
        EXPECT_EQ(form.ModeStep, 0);
        EXPECT_EQ(form.FindObjectMode, 0);
        EXPECT_FALSE(form.FindButton->Down());
        // No node is written as -1 rather than 0, because 0 is a node number that objects can
        // really carry.
        EXPECT_EQ(NewStartNode, -1);
        EXPECT_EQ(NewEndNode, -1);
        EXPECT_TRUE(ScreenPoints2.empty() && WorkPoints.empty() && ScreenPoints3.empty());
        EXPECT_TRUE(form.NachUzelButton->Enabled());
        EXPECT_EQ(form.MapCanvas->Pen.Style, psSolid);
        EXPECT_EQ(CurrentKind, c.Kind);
        EXPECT_EQ(CurrentShape, c.Shape);
        Ui.Verify();
    }
}

TEST_F(Modes, CommandsWithoutAMapRefuseAndArmNothing)
{
    struct TCase {
        void (TForm1::*Command)();
        const char* Message;
    };
    const TCase cases[] = {
        {&TForm1::PiketButtonClick, "Нет карты."}, {&TForm1::TurnListMenuClick, "Нет карты."},
        {&TForm1::PoiskIDClick, "Нет карты."},     {&TForm1::LassoGrnClick, "Нет карты."},
        {&TForm1::CutRectMenuClick, "Нет карты."}, {&TForm1::DelPartMapMenuClick, "Нет карты."},
        {&TForm1::OtborObjClick, "Нет карты."},    {&TForm1::OrnPointsCreaClick, "Нет растра."},
    };
    // The window is started without opening a map, and the handlers are called directly, so each
    // refusal is reached whatever state the menu items are in.
    TForm1& form = StartWithClassifier();
    for (const TCase& c : cases) {
        Ui.ExpectMessage(c.Message);
        (form.*c.Command)();
    }
    EXPECT_EQ(form.SheetRotateMode, 0);
    EXPECT_EQ(form.LassoMode, 0);
    EXPECT_EQ(form.LassoDeletes, 0);
    EXPECT_EQ(form.CutRectMode, 0);
    EXPECT_EQ(form.ZoomState, 0);
    EXPECT_EQ(form.FormSelectMode, 0);
    EXPECT_EQ(form.OrnPointsMode, 0);

    // the text tool's button goes up again
    Ui.ExpectMessage("Нет карты.");
    // The button is triggered here, unlike the direct calls above, because a press first turns it
    // down. The handler has to raise it again when it refuses, or the button would show a tool
    // that is not active.
    form.TextButton->trigger();
    EXPECT_FALSE(form.TextButton->Down());
    EXPECT_EQ(form.TextInputMode, 0);
    EXPECT_FALSE(form.Edit1->isVisible());
}

// The rows share one window, so each command starts with the mode of the row before still armed.
// The order matters at the end: the checks after the loop describe the compound selection, whose
// FormSelectMode also outlives ResetModes and would stay on for any rows placed after it.
TEST_F(Modes, ArmingCommandsSetTheirModeAndPrompt)
{
    struct TCase {
        const char* Name;
        void (TForm1::*Command)();
        TFlag Mode;
        const char* Prompt; // nullptr: the prompt panel is not written
    };
    const TCase cases[] = {
        {"delete fragment", &TForm1::UdlineMenuClick, &TForm1::DeleteFragmentMode, "Укажите первую точку."},
        {"insert fragment", &TForm1::IsertFagmMenuClick, &TForm1::InsertFragmentMode, "Укажите начальную точку."},
        {"bind to node", &TForm1::JointUzelMenuClick, &TForm1::BindToNodeMode, "Укажите узел."},
        {"parallel", &TForm1::ParallelMenuClick, &TForm1::ParallelMode, "Укажите точку объекта."},
        {"delete point", &TForm1::DeletePointMenuClick, &TForm1::DeletePointMode, nullptr},
        {"move point", &TForm1::MovePoinMenuClick, &TForm1::MovePointMode, nullptr},
        {"divide", &TForm1::DivideObjMenuClick, &TForm1::DivideObjectMode, nullptr},
        {"delete characteristic", &TForm1::DeleteCharsMenuClick, &TForm1::CharsDeleteMode, "Укажите характеристику."},
        {"correct characteristic", &TForm1::CharsChangeMenuClick, &TForm1::CharsCorrectMode,
         "Укажите характеристику."},
        {"move characteristic", &TForm1::MoveCharMenuClick, &TForm1::CharsMoveMode, "Укажите характеристику."},
        {"create name", &TForm1::CreaNazvClick, &TForm1::NameCreateMode, "Укажите местоположение названия."},
        {"move name", &TForm1::MoveNazvClick, &TForm1::NameMoveMode, "Укажите название."},
        {"delete name", &TForm1::DelNazvClick, &TForm1::NameDeleteMode, "Укажите название."},
        {"correct name", &TForm1::KorrNazvClick, &TForm1::NameCorrectMode, "Укажите название."},
        {"font of a name", &TForm1::FontChangeOneClick, &TForm1::NameFontMode, "Укажите название."},
        {"create nodes", &TForm1::CreaUzlsClick, &TForm1::NodeCreateMode, nullptr},
        {"move node", &TForm1::ChangeUzlClick, &TForm1::NodeMoveMode, "Укажите узел."},
        {"sheet rotation", &TForm1::TurnListMenuClick, &TForm1::SheetRotateMode, "Укажите постоянную точку."},
        {"lasso", &TForm1::LassoGrnClick, &TForm1::LassoMode, nullptr},
        {"cut rectangle", &TForm1::CutRectMenuClick, &TForm1::CutRectMode, nullptr},
        {"control points", &TForm1::OrnPointsCreaClick, &TForm1::OrnPointsMode, nullptr},
        {"compound selection", &TForm1::OtborObjClick, &TForm1::FormSelectMode, nullptr},
    };
    TForm1& form = OpenSmallMap();
    // An object, a code and a layer are supplied because some commands work on the current object,
    // for instance by marking its vertices.
    CurrentObject = Object(2);
    CurrentCode = 1201;
    CurrentLayer = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The dash separates a panel that was not written from one that was: "delete point" must
        // leave "-", while "move node" must replace it with its prompt.
        form.StatusBar1->SetPanelText(4, "-");
        form.ModeStep = 7;
        (form.*c.Command)();
        EXPECT_EQ(form.*c.Mode, 1);
        EXPECT_EQ(form.StatusBar1->PanelText(4), c.Prompt ? c.Prompt : "-");
    }
    // the last ones' side settings
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_EQ(form.FindObjectMode, 1); // the selection of objects finds
    EXPECT_TRUE(form.Add1->Visible());
    EXPECT_TRUE(form.OtborObj->Checked());
    EXPECT_TRUE(form.Formir->Enabled());
}

TEST_F(Modes, TheVertexCommandsWithoutAModeActAtOnce)
{
    TForm1& form = OpenSmallMap();
    // every object's vertices marked in red
    form.PiketButtonClick();
    // One ellipse is drawn for each stored vertex. The area is a triangle, but its first point is
    // stored again as its last, so it gives four marks.
    EXPECT_EQ(Canvas.Count("Ellipse"), 1 + 3 + 4);
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clRed);
    EXPECT_EQ(Canvas.Calls.back().Pen.Mode, pmCopy);

    // thinning the line's vertices is an edit with its step back
    CurrentObject = Object(1);
    // Both flags are raised to show that the command ends the blinking and the find once the edit
    // is done.
    form.BlinkOn = 1;
    form.FindObjectMode = 1;
    form.DivPiketsMenuClick();
    EXPECT_EQ(Object(1)->Points.size(), 2u); // the first and the last
    // This is an assertion because the next line calls back(), which must not be used on an empty
    // list. The copy holds the three vertices from before the thinning, which leaves two.
    ASSERT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_EQ(ObjectUndoList.back()->Points.size(), 3u);
    EXPECT_TRUE(form.ArierMenu->Enabled());
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_EQ(form.FindObjectMode, 0);
}

TEST_F(Modes, TheNameCommandsStartANewNameOrContourNumber)
{
    TForm1& form = OpenSmallMap();
    const size_t names = NameList.size();
    // The flag picks the command and is also the value expected in the new name: 0 for a name, 1
    // for a contour number.
    for (uint8_t flag : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(flag));
        ScreenPoints = {{1, 1}};
        form.MapCanvas->Font.Color = clRed;
        if (flag) form.CreaNKonturMenuClick();
        else form.CreaNazvClick();
        EXPECT_EQ(form.NameCreateMode, 1);
        ASSERT_NE(CurrentName, nullptr);
        EXPECT_EQ(CurrentName->Flag, flag);
        EXPECT_EQ(CurrentName->Size, 8);
        EXPECT_EQ(CurrentName->Layer, -1);
        EXPECT_TRUE(CurrentName->Text.empty() && CurrentName->DisplayText.empty());
        EXPECT_TRUE(ScreenPoints.empty());
        EXPECT_EQ(form.MapCanvas->Font.Color, clBlack);
        // The new name is reachable only through CurrentName at this point. If it went into
        // NameList at once, giving up before the baseline is finished would leave an empty name
        // among the real ones.
        EXPECT_EQ(NameList.size(), names); // added only by the baseline's end
    }
}

TEST_F(Modes, EachArmingCommandDropsAHalfDoneMode)
{
    TForm1& form = OpenSmallMap();
    // Without a code and a layer LineMenuClick would refuse, and there would be no CreateMode for
    // the next command to drop. Step 2 and the two points then imitate a line half drawn.
    CurrentCode = 1201;
    CurrentLayer = 0;
    form.LineMenuClick();
    form.ModeStep = 2;
    ScreenPoints2 = {{1, 1}, {2, 2}};
    form.MoveNazvClick();
    EXPECT_EQ(form.CreateMode, 0);
    EXPECT_EQ(form.NameMoveMode, 1);
    EXPECT_EQ(form.EditStage, 0);
}

// The figures run beside the other modes: choosing one does not reset, so CreateMode and
// FindObjectMode stay on throughout. As ResetModes does not clear FigureMode or FigureDrawing
// either, RisExitMenuClick is what ends them here.
TEST_F(Modes, TheFiguresAndTheirCancelLeaveEveryOtherModeAsItIs)
{
    TForm1& form = OpenSmallMap();
    form.CreateMode = 1;
    form.FindObjectMode = 1;
    const std::pair<void (TForm1::*)(), uint8_t> figures[] = {
        {&TForm1::RisLineMenuClick, 0},  {&TForm1::RisRectMenuClick, 1},   {&TForm1::RisRoundRectMenuClick, 6},
        {&TForm1::RisTrianglMenuClick, 4}, {&TForm1::RisPentgMenuClick, 5}, {&TForm1::RisEllipsMenuClick, 3},
        {&TForm1::RisArcMenuClick, 7}};
    for (const auto& [command, kind] : figures) {
        (form.*command)();
        EXPECT_EQ(RubberShape, kind);
        EXPECT_EQ(form.FigureMode, 1);
    }
    EXPECT_EQ(form.CreateMode, 1);
    EXPECT_EQ(form.FindObjectMode, 1);
    // Raised as if a figure were being drawn, so that leaving is tested from the middle of a drag
    // as well.
    form.FigureDrawing = 1;
    form.RisExitMenuClick();
    EXPECT_EQ(form.FigureMode, 0);
    EXPECT_EQ(form.FigureDrawing, 0);
    EXPECT_EQ(form.CreateMode, 1);
}

// The copy is taken when the mode is armed, before a click can change the points, so it holds the
// object as it was. Cancelling ends only the mode and leaves both the copy and its place in the
// undo list.
TEST_F(Modes, MovingAnObjectStoresTheStepBackCopyAtOnce)
{
    TForm1& form = OpenSmallMap();
    CurrentObject = Object(1);
    ASSERT_FALSE(form.ArierMenu->Enabled());
    form.MoveObjMenuClick();
    EXPECT_EQ(form.MoveObjectMode, 1);
    ASSERT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_EQ(ObjectUndoList.back()->Number, 1);
    EXPECT_TRUE(form.ArierMenu->Enabled());
    EXPECT_EQ(Canvas.Count("Ellipse"), 3); // its vertices marked
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clRed);
    // "Отмена" keeps the copy
    form.OtmenaRedkClick();
    EXPECT_EQ(form.MoveObjectMode, 0);
    EXPECT_EQ(ObjectUndoList.size(), 1u);
}

// The colour of the marks is chosen from the pen colour left on the canvas: red gives yellow,
// yellow gives red, and blue also gives red. The second call below sets no colour and so depends
// on the yellow left by the first.
TEST_F(Modes, TheVertexMarksToggleTheirColour)
{
    TForm1& form = OpenSmallMap();
    CurrentObject = Object(1);
    form.MapCanvas->Pen.Color = clRed;
    form.DeletePointMenuClick();
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clYellow);
    form.DeletePointMenuClick();
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clRed);
    form.MapCanvas->Pen.Color = clBlue;
    form.UdlineMenuClick();
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clRed);
}

// Turning is refused for an object of kind 1, and the refusal also ends the move mode and the
// blinking that were on.
TEST_F(Modes, ThePointObjectCannotBeTurned)
{
    TForm1& form = OpenSmallMap();
    CurrentObject = Object(0);
    // The menus are enabled first so that finding TurnObjMenu disabled afterwards shows the
    // refusal did it.
    form.EnableObjectMenus();
    form.MoveObjectMode = 1;
    form.BlinkOn = 1;
    Ui.ExpectMessage("Точечные объекты вращать нельзя");
    form.TurnObjMenuClick();
    EXPECT_EQ(form.RotateObjectMode, 0);
    EXPECT_EQ(form.MoveObjectMode, 0);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.TurnObjMenu->Enabled());

    // a line is armed for turning with its points copied
    CurrentObject = Object(1);
    // The command takes its screen copy from ScreenPoints3. The object is set here by assignment,
    // not by a click, so the test has to fill that list itself.
    MapToScreenPoints(CurrentObject->Points, ScreenPoints3);
    form.TurnObjMenuClick();
    EXPECT_EQ(form.RotateObjectMode, 1);
    EXPECT_EQ(form.EditStage, 12);
    EXPECT_EQ(ScreenPoints, ScreenPoints3);
    // Two copies are kept, one in screen and one in map coordinates, so the object's own points
    // are still untouched when the turning begins.
    EXPECT_EQ(WorkPoints, CurrentObject->Points);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Укажите постоянную точку.");
}

// An entry with no leading digits reads as 0, which is a real number here: "abc" and an empty
// entry both find the point object 0. "2abc" finds 2, and 77 belongs to no object.
TEST_F(Modes, TheSearchByNumberTakesTheLeadingDigits)
{
    struct TCase {
        const char* Entry;
        int32_t Found; // -1: not found
    };
    const TCase cases[] = {{"1", 1}, {"2abc", 2}, {"abc", 0}, {"", 0}, {"77", -1}};
    TForm1& form = OpenSmallMap();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Entry);
        // The blinking is on before each search, so the row with 77 shows that a failed search
        // ends it.
        form.BlinkOn = 1;
        Ui.ExpectInput("", std::string(c.Entry));
        if (c.Found < 0) Ui.ExpectMessage("Объект не найден");
        form.PoiskIDClick();
        if (c.Found >= 0) {
            ASSERT_NE(CurrentObject, nullptr);
            EXPECT_EQ(CurrentObject->Number, c.Found);
            EXPECT_EQ(form.BlinkOn, 1);
            EXPECT_TRUE(form.BlickButton->Down());
        } else {
            EXPECT_EQ(form.BlinkOn, 0);
        }
        Ui.Verify();
    }
    // a cancelled entry searches nothing
    CurrentObject = nullptr;
    // A missing value stands for a cancelled prompt and differs from the empty text in the table,
    // which is an answer and finds object 0. CurrentObject is cleared first so that a search made
    // by mistake would show.
    Ui.ExpectInput("", std::nullopt);
    form.PoiskIDClick();
    EXPECT_EQ(CurrentObject, nullptr);
    EXPECT_EQ(Ui.Prompts.back().Caption, "Номер объекта");
}

TEST_F(Modes, TheNameSearchRefusesWithoutNamesOrWithoutText)
{
    TForm1& form = OpenSmallMap();
    // nothing typed
    Ui.ExpectModal([](QDialog&) { return mrOk; });
    Ui.ExpectMessage("Неизвестно что искать.");
    form.ChercheNazMenuClick();
    EXPECT_EQ(form.NameSearchMode, 0);
    // a name found blinks; the search changes no name's layer
    ASSERT_FALSE(NameList.empty());
    // The name current before the search gets a layer of its own, so that the last check would
    // notice if the search wrote to it.
    CurrentName = NameList.front().get();
    CurrentName->Layer = 3;
    Ui.ExpectModal([](QDialog& d) {
        // The text goes into every edit field of the dialog, so the test does not depend on what
        // the search field is called.
        auto edits = d.findChildren<QLineEdit*>();
        for (QLineEdit* e : edits) e->setText(QString::fromUtf8("Лес"));
        return mrOk;
    });
    form.ChercheNazMenuClick();
    EXPECT_EQ(form.NameSearchMode, 1);
    EXPECT_EQ(form.BlinkOn, 1);
    ASSERT_NE(CurrentName, nullptr);
    EXPECT_EQ(CurrentName->Text, "Лес");
    EXPECT_EQ(NameList.front()->Layer, 3);
    // no names at all
    NameList.clear();
    // NameList owns the names, so clearing it would leave CurrentName pointing at a destroyed one.
    // No dialog is scripted for this call because the lack of names has to be reported before one
    // opens.
    CurrentName = nullptr;
    Ui.ExpectMessage("Названий нет.");
    form.ChercheNazMenuClick();
}

TEST_F(Modes, AnUnfinishedDivideEndsWithTheOtherModes)
{
    TForm1& form = OpenSmallMap();
    CurrentObject = Object(1);
    form.DivideObjMenuClick();
    Ui.ExpectMessage("Точка не найдена");
    // The nearest vertex of the line is at (8, 9), a whole step away. The miss is reported but
    // leaves the mode armed, which is the unfinished state the rest of the test needs.
    Press(form, At(9, 9)); // no vertex of the line there
    ASSERT_EQ(form.DivideObjectMode, 1);

    // the find takes the next click
    form.FindButton->trigger();
    EXPECT_EQ(form.DivideObjectMode, 0);
    // Cleared so that the object found below can only come from the click. With the divide still
    // armed, the click would go to it and not to the find.
    CurrentObject = nullptr;
    Press(form, At(5, 5));
    EXPECT_EQ(CurrentObject, Object(0));

    // another command, and opening a map, end it too
    form.DivideObjMenuClick();
    form.CreaNazvClick();
    EXPECT_EQ(form.DivideObjectMode, 0);
    EXPECT_EQ(form.NameCreateMode, 1);
    form.DivideObjMenuClick();
    ASSERT_TRUE(form.OpenMapFile(InWork("map.bim")));
    EXPECT_EQ(form.DivideObjectMode, 0);
}

TEST_F(Modes, TheCharacteristicEditorArmsPlacingOnlyAfterOk)
{
    TForm1& form = OpenSmallMap();
    CurrentObject = Object(1);
    form.FindButton->SetDown(true);
    form.FindObjectMode = 1;
    // The find ends even when the dialog is cancelled, so the reset does not wait for the answer;
    // only the placing mode and its prompt depend on Ok.
    Ui.ExpectModal([](QDialog&) { return mrCancel; });
    form.CreaCharsMenuClick();
    EXPECT_EQ(form.CharsCreateMode, 0);
    EXPECT_EQ(form.FindObjectMode, 0);
    EXPECT_FALSE(form.FindButton->Down());
    EXPECT_EQ(form.StatusBar1->PanelText(4), "");

    Ui.ExpectModal([](QDialog&) { return mrOk; });
    form.CreaCharsMenuClick();
    EXPECT_EQ(form.CharsCreateMode, 1);
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_NE(CurrentChars, nullptr);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Укажите точку привязки.");
}

TEST_F(Modes, TheToggleButtonsFollowTheirDownState)
{
    TForm1& form = OpenSmallMap();
    // find
    form.MeasureMode = form.MovePointMode = form.FindNextMode = 1;
    form.FindButton->trigger();
    EXPECT_TRUE(form.FindButton->Down());
    EXPECT_EQ(form.FindObjectMode, 1);
    EXPECT_EQ(form.MeasureMode, 0);
    EXPECT_EQ(form.MovePointMode, 0);
    EXPECT_EQ(form.FindNextMode, 0);
    // These lines imitate an object already picked. Releasing the button has to drop the pick as
    // well as the mode, or the object menus would stay enabled with nothing blinking.
    ScreenPoints3 = {{1, 1}};
    form.BlinkOn = 1;
    form.EnableObjectMenus();
    form.FindButton->trigger();
    EXPECT_EQ(form.FindObjectMode, 0);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_TRUE(ScreenPoints3.empty());
    EXPECT_FALSE(form.DeleteObjMenu->Enabled());
    // measuring
    form.DegreMenu->SetChecked(true);
    form.GeocordButton->trigger();
    EXPECT_EQ(form.MeasureMode, 1);
    EXPECT_EQ(form.MeasureInDegrees, 1);
    ScreenPoints = {{1, 1}};
    // A leftover sum would be added to the next measurement, so switching off must zero it along
    // with the points.
    form.RunningSum = 5;
    form.GeocordButton->trigger();
    EXPECT_EQ(form.MeasureMode, 0);
    EXPECT_TRUE(ScreenPoints.empty());
    EXPECT_EQ(form.RunningSum, 0);
    // nodes
    form.NachUzelButton->SetEnabled(true);
    form.NachUzelButton->trigger();
    EXPECT_EQ(form.StartAtNode, 1);
    form.EndUzelButton->trigger();
    EXPECT_EQ(form.EndAtNode, 1);
    form.EndUzelButton->trigger();
    EXPECT_EQ(form.EndAtNode, 0);
    // the image drag
    form.MoveRastrButton->trigger();
    EXPECT_EQ(form.MoveImageMode, 1);
    EXPECT_TRUE(form.MoveRastrButton->Down());
    form.MoveRastrButton->trigger();
    EXPECT_EQ(form.MoveImageMode, 0);
    EXPECT_FALSE(form.MoveRastrButton->Down());
    // the vectorizer
    VectorizerMode = 1;
    form.OrntMenu->SetVisible(true);
    form.VectButton->trigger();
    EXPECT_EQ(VectorizerMode, 0);
    EXPECT_FALSE(form.VectButton->Down());
    EXPECT_FALSE(form.OrntMenu->Visible());
    // the text tool
    form.TextButton->trigger();
    EXPECT_EQ(form.TextInputMode, 1);
    // isHidden() tells whether the field itself was hidden, whereas isVisible() is also false
    // while its parent window is not shown.
    EXPECT_FALSE(form.Edit1->isHidden());
    form.TextButton->trigger();
    EXPECT_EQ(form.TextInputMode, 0);
    EXPECT_TRUE(form.Edit1->isHidden());
}

// A code and a layer are not enough for this command: it refuses until DesignScaleFactor is set.
// It then arms its own mode and leaves CreateMode at 0.
TEST_F(Modes, TheDesignRectangleNeedsItsParameters)
{
    TForm1& form = OpenSmallMap();
    CurrentCode = 1201;
    CurrentLayer = 0;
    Ui.ExpectMessage("Установите параметры.");
    form.RectCreaUslClick();
    EXPECT_EQ(form.DesignRectMode, 0);
    form.DesignScaleFactor = 2;
    form.RectCreaUslClick();
    EXPECT_EQ(form.DesignRectMode, 1);
    EXPECT_EQ(form.CreateMode, 0);
    EXPECT_EQ(CurrentKind, 2);
    // refused for want of a layer: the kind is set, the mode not armed
    form.ResetModes();
    CurrentLayer = -1;
    // Set to something other than 2 so that the final check proves the refused call stored the
    // kind.
    CurrentKind = 3;
    Ui.ExpectMessage("Укажите слой!");
    form.RectCreaUslClick();
    EXPECT_EQ(form.DesignRectMode, 0);
    EXPECT_EQ(CurrentKind, 2);
}

TEST_F(Modes, TheCancelCommandsEndTheirModes)
{
    TForm1& form = OpenSmallMap();
    form.CreateMode = 1;
    form.ModeStep = 2;
    ScreenPoints2 = {{1, 1}};
    WorkPoints = {{1, 1}};
    form.OtmenaCreaClick();
    EXPECT_EQ(form.CreateMode, 0);
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_TRUE(ScreenPoints2.empty() && WorkPoints.empty());

    form.NodeCreateMode = 1;
    form.OtmenaUzlMenuClick();
    EXPECT_EQ(form.NodeCreateMode, 0);

    form.CharsCreateMode = 1;
    ScreenPoints = {{1, 1}};
    // The object menus are enabled so that the check on CreaCharsMenu shows that cancelling
    // disables it.
    form.EnableObjectMenus();
    form.OtmenaCharsClick();
    EXPECT_EQ(form.CharsCreateMode, 0);
    EXPECT_TRUE(ScreenPoints.empty());
    EXPECT_FALSE(form.CreaCharsMenu->Enabled());

    form.NameCreateMode = 1;
    form.StatusBar1->SetPanelText(5, "x");
    form.CancelNazClick();
    EXPECT_EQ(form.NameCreateMode, 0);
    EXPECT_EQ(form.StatusBar1->PanelText(5), "");

    // Unlike the commands above, this one ends nothing: it arms the search for the next object.
    form.SuitObjMenuClick();
    EXPECT_EQ(form.FindNextMode, 1);
}

} // namespace
