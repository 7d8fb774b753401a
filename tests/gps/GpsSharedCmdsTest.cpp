// The commands the survey edition shares with the editor: deleting and
// reversing the picked object, its layer, the display switches and the font
// of new names.
#include "GpsTestKit.h"

#include "model/ObjBufUnit.h"
#include "model/SaveReadBis.h"
#include "support/AnsweringUi.h"
#include "support/RecordingCanvas.h"

#include <QAction>

#include <set>

namespace {

using gpstest::TGpsTest;

// Each test opens a plane map window over a recording canvas, fills the global object list through
// AddLine, points CurrentObject at the object it treats as picked and then runs a command, as a
// handler call or through its action. The results are read back from the same global state the
// commands work on: the object list, the undo list, the current font and layer, and the window's
// own flags and menu items.
class GpsSharedCmds : public TGpsTest {
protected:
    TForm1& MapForm() { return PlaneMapForm(&Canvas); }
    // The number comes from the raised LastObjectNumber, so lines added in a row get different
    // numbers. The list takes ownership, and the returned reference is good only while the object
    // stays in the list.
    TObj& AddLine(std::vector<TXY> pts)
    {
        auto o = std::make_unique<TObj>();
        o->Number = ++LastObjectNumber;
        o->Kind = 2;
        o->Code = 2110;
        o->SetPoints(std::move(pts));
        return *AppendObject(std::move(o));
    }
    TRecordingCanvas Canvas{1000, 1000};
};

TEST_F(GpsSharedCmds, DeletingThePickedObjectKeepsAStepBackCopyAndMarksTheMap)
{
    TForm1& f = MapForm();
    const TObj& kept = AddLine({{100, 100}, {200, 200}});
    TObj& victim = AddLine({{300, 300}, {400, 400}, {500, 300}});
    // Copied before the delete, because victim must not be read once its object has left the list.
    const int32_t number = victim.Number;
    CurrentObject = &victim;
    // Cleared after the map is built, so the 1 checked at the end can only come from the delete.
    f.ModifiedFlags[0] = 0;
    f.DeleteObjMenuClick();
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList.front().get(), &kept);
    ASSERT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_EQ(ObjectUndoList.back()->Number, number);
    EXPECT_EQ(ObjectUndoList.back()->Points.size(), 3u);
    EXPECT_TRUE(f.ArierMenu->Enabled());
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

TEST_F(GpsSharedCmds, ACurrentObjectNoLongerInTheMapIsLeftAlone)
{
    TForm1& f = MapForm();
    AddLine({{100, 100}, {200, 200}});
    // Lives on the stack and is never appended, so the list does not own it. All three commands
    // have to notice this before they take an undo copy or set the modified flag.
    TObj stray;
    stray.SetPoints({{1, 1}, {2, 2}});
    CurrentObject = &stray;
    f.ModifiedFlags[0] = 0;
    f.DeleteObjMenuClick();
    f.ChangDirectionClick();
    f.SloiChangeMenuClick();
    EXPECT_EQ(ObjectList.size(), 1u);
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_EQ(f.ModifiedFlags[0], 0);
    // The global pointer must not outlast stray, which is destroyed when the test body ends.
    CurrentObject = nullptr;
}

TEST_F(GpsSharedCmds, ReversingAndReLayeringThePickedObject)
{
    TForm1& f = MapForm();
    TObj& line = AddLine({{100, 100}, {200, 200}, {300, 100}});
    CurrentObject = &line;
    f.ChangDirectionClick();
    ASSERT_EQ(line.Points.size(), 3u);
    // The X values 100, 200, 300 become 300, 200, 100, with the point count unchanged.
    EXPECT_EQ(line.Points.front().X, 300);
    EXPECT_EQ(line.Points.back().X, 100);
    EXPECT_EQ(ObjectUndoList.size(), 1u);
    CurrentLayer = 5;
    // Picked again so that the layer step does not depend on what the reversal left as current.
    CurrentObject = &line;
    f.SloiChangeMenuClick();
    EXPECT_EQ(line.Layer, 5);
}

TEST_F(GpsSharedCmds, TheDisplaySwitchesToggleTheirChecks)
{
    TForm1& f = MapForm();
    struct TCase {
        TMenuItem* Item;
        void (TForm1::*Click)();
    };
    const TCase cases[] = {{f.NazShow, &TForm1::NazShowClick},
                           {f.SemnShow, &TForm1::SemnShowClick},
                           {f.ShowCharMenu, &TForm1::ShowCharMenuClick},
                           {f.Precision, &TForm1::PrecisionClick}};
    // Two clicks have to restore the first state, whichever state the window starts in.
    for (const TCase& c : cases) {
        const bool before = c.Item->Checked();
        (f.*c.Click)();
        EXPECT_EQ(c.Item->Checked(), !before);
        (f.*c.Click)();
        EXPECT_EQ(c.Item->Checked(), before);
    }
    // A known start is needed here: from checked, the first click gives 0 and the second gives 1.
    f.ShowCharMenu->SetChecked(true);
    f.ShowCharMenuClick();
    EXPECT_EQ(ShowCharacteristics, 0);
    f.ShowCharMenuClick();
    EXPECT_EQ(ShowCharacteristics, 1);
    f.SemnShow->SetChecked(true);
    f.SemnShowClick();
    EXPECT_FALSE(f.Component("ComboBox1")->isVisible());
}

TEST_F(GpsSharedCmds, TheFontOfNewNamesComesFromTheDialogAndCancelKeepsIt)
{
    TForm1& f = MapForm();
    CurrentFontName = "Arial";
    // An empty answer stands for the cancelled dialog.
    Script().ExpectFont(std::nullopt);
    f.FontButtonClick();
    EXPECT_EQ(CurrentFontName, "Arial");

    TFont chosen;
    chosen.Name = "Times New Roman";
    chosen.Size = 14;
    chosen.Style = fsBold | fsItalic;
    chosen.Color = 0xFF000005u; // a system colour
    Script().ExpectFont(chosen);
    f.FontButtonClick();
    EXPECT_EQ(CurrentFontName, "Times New Roman");
    EXPECT_EQ(CurrentFontSize, 14);
    EXPECT_EQ(CurrentBold, 1);
    EXPECT_EQ(CurrentItalic, 1);
    // The system colour is not kept as it came: the stored colour is expected to be plain black.
    EXPECT_EQ(CurrentFontColor, clBlack);
}

// Saving and the two font commands walk the whole list; then every command
// the window offers after a pick is run in turn (questions answered Yes,
// everything else cancelled): while the object items stay enabled, the picked
// object is the current one.
TEST_F(GpsSharedCmds, EveryCommandAfterAPickLeavesThePickedObjectCurrent)
{
    // Every command gets a new window and a new model, since the one before may have changed both.
    // The old window is destroyed before the model is reset.
    const auto open = [&]() -> TForm1& {
        Form_.reset();
        ResetModel();
        TForm1& f = MapForm();
        AddLine({{100, 100}, {200, 200}});
        // The picked line is the middle one of three, so a list walk that leaves the first or last
        // object current shows up as a failure.
        TObj& picked = AddLine({{300, 300}, {400, 400}});
        AddLine({{500, 500}, {600, 600}});
        CurrentObject = &picked;
        f.EnableObjectMenus();
        f.BlinkOn = 1;
        f.BlickButton->SetDown(true);
        return f;
    };
    const char* named[] = {"SaveFile", "ChangeFontChars", "ChangeFontOtm"};
    for (const char* name : named) {
        TForm1& f = open();
        TObj* picked = CurrentObject;
        TAnsweringUi answers;
        QAction* a = f.findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        // Forced on, so these three run even if the window has them disabled, while the sweep
        // below skips disabled actions.
        a->setEnabled(true);
        a->trigger();
        EXPECT_EQ(CurrentObject, picked) << name;
    }

    const std::set<QString> leftOut = {"ExitMenu", "CloseButton"};
    QStringList names;
    // Names are gathered rather than action pointers, because each later open() destroys the
    // window that owns the actions.
    for (const QAction* a : open().findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !leftOut.count(a->objectName())) names << a->objectName();
    // Guards against an empty sweep, which would pass without testing anything.
    ASSERT_GT(names.size(), 50);
    for (const QString& name : names) {
        TForm1& f = open();
        TObj* picked = CurrentObject;
        QAction* a = f.findChild<QAction*>(name);
        if (!a || !a->isEnabled()) continue;
        {
            TAnsweringUi answers;
            a->trigger();
        }
        // A command may drop the pick, but then it has to disable the object items too. The old
        // pointer is only compared as an address, as its object may be gone.
        if (f.DeleteObjMenu->Enabled()) {
            EXPECT_EQ(CurrentObject, picked) << name.toStdString();
        }
    }
    Form_.reset();
}

} // namespace
