// The appearance commands: smoothing and area fills in the shape byte, pen
// and brush colours from the colour dialog and the colour library, and the
// fonts of all names and of all characteristics.
#include "MapWinTestSupport.h"

#include "dialogkit/ColorLibUnit.h"
#include "model/ColorUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// Runs the appearance commands on a small map and checks the objects' fields, the flags that mark
// the map or its names changed, and what reached a canvas that records its calls. A test opens the
// map, adds objects of a chosen kind, code and shape, sets CurrentObject as the picked one and
// triggers a menu or button, with dialog answers queued beforehand. The shape commands must leave
// the canvas untouched, while colour and font changes to objects or names must start a full
// redraw.
class Look : public TSmallMapTest {
protected:
    // The small plane map open on the recording canvas.
    TForm1& Open()
    {
        TForm1& form = OpenSmallMap(Canvas, true);
        Canvas.Drawn.clear();
        return form;
    }
    // Appends an object and returns a pointer into the list, which owns it; the pointer dies with
    // the list entry. Whatever the kind, the points form a closed ring, the fourth repeating the
    // first.
    TObj* Put(int32_t number, uint8_t kind, int32_t code, uint8_t shape)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = code;
        o->Shape = shape;
        o->SetPoints({{4300100, 500100}, {4300200, 500300}, {4300300, 500100}, {4300100, 500100}});
        return AppendObject(std::move(o));
    }
    // The whole picture filled white, as the full redraw begins.
    bool Redrawn() const
    {
        // Only a white fill from 0, 0 to the full picture width and height counts, so a partial
        // repaint is not taken for a full redraw. The result stays true until the canvas is
        // cleared.
        for (const auto& c : Canvas.Calls)
            if (c.Op == "FillRect" && c.Brush.Color == clWhite && c.Args.size() == 4 && c.Args[0] == 0
                && c.Args[1] == 0 && c.Args[2] == Form->Image->PictureWidth()
                && c.Args[3] == Form->Image->PictureHeight())
                return true;
        return false;
    }
    TObjectTrackingCanvas Canvas;
};

struct TShapeCase {
    const char* Command;
    uint8_t Kind;
    uint8_t Before;
    uint8_t After;
    bool Flagged;    // the map marked changed
    bool MenusOff;   // the object menus disabled
    const char* Message;
};

// Smoothing adds 10 to shapes 0, 7, 8 and 9, and unsmoothing takes it off: 7 becomes 17 and 17
// becomes 7. The other shapes tried stay, yet the map is still marked changed, except that
// smoothing a 10 does nothing. A fill command sets 7, 8 or 9, plus 10 when the shape was exactly
// 10. It takes kinds 3 and 5; for kinds 1 and 2 it gives a message, marks nothing and still
// disables the menus.
TEST_F(Look, ThePickedObjectsShapeFollowsTheRuleOfEachCommand)
{
    TForm1& form = Open();
    const std::map<std::string, std::function<void()>> commands{
        {"smooth", [&] { form.SplinerOne->trigger(); }},
        {"unsmooth", [&] { form.DeleteSplinerOne->trigger(); }},
        {"fill", [&] { form.FonFillOneMenu->trigger(); }},
        {"signs", [&] { form.ZnachkiOneMenu->trigger(); }},
        {"both", [&] { form.FonZnakOneMenu->trigger(); }},
        {"nofill", [&] { form.DeleteFonOneMenu->trigger(); }},
    };
    // Removing a fill turns 7 and 9 into 0, and 17, 18 and 19 into 10, so the smoothing survives.
    // It leaves the object menus enabled, unlike the other commands when they act.
    const TShapeCase cases[] = {
        {"smooth", 2, 0, 10, true, true, nullptr},
        {"smooth", 3, 7, 17, true, true, nullptr},
        {"smooth", 3, 8, 18, true, true, nullptr},
        {"smooth", 3, 9, 19, true, true, nullptr},
        {"smooth", 2, 1, 1, true, true, nullptr}, // a circle stays a circle
        {"smooth", 3, 17, 17, true, true, nullptr},
        {"smooth", 2, 10, 10, false, false, nullptr}, // nothing at all
        {"unsmooth", 2, 10, 0, true, true, nullptr},
        {"unsmooth", 3, 17, 7, true, true, nullptr},
        {"unsmooth", 3, 18, 8, true, true, nullptr},
        {"unsmooth", 3, 19, 9, true, true, nullptr},
        {"unsmooth", 3, 3, 3, true, true, nullptr},
        {"fill", 3, 0, 7, true, true, nullptr},
        {"fill", 5, 10, 17, true, true, nullptr},
        {"fill", 3, 18, 7, true, true, nullptr}, // only shape 10 keeps its smoothing
        {"fill", 3, 3, 7, true, true, nullptr},
        {"signs", 3, 0, 8, true, true, nullptr},
        {"signs", 5, 10, 18, true, true, nullptr},
        {"signs", 3, 17, 8, true, true, nullptr},
        {"both", 3, 0, 9, true, true, nullptr},
        {"both", 3, 10, 19, true, true, nullptr},
        {"fill", 2, 0, 0, false, true, "Объект не площадной."},
        {"both", 1, 10, 10, false, true, "Объект не площадной."},
        {"nofill", 3, 7, 0, true, false, nullptr},
        {"nofill", 3, 9, 0, true, false, nullptr},
        {"nofill", 5, 17, 10, true, false, nullptr},
        {"nofill", 3, 19, 10, true, false, nullptr},
        {"nofill", 2, 18, 10, true, false, nullptr}, // on any kind
        {"nofill", 3, 3, 3, true, false, nullptr},
    };
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(std::string(c.Command) + " kind " + std::to_string(c.Kind) + " shape "
                     + std::to_string(c.Before));
        // The new object is last in the list, so the pop_back at the end of the pass removes
        // exactly this one and the next row starts from the same map.
        TObj* o = Put(50, c.Kind, 4120, c.Before);
        CurrentObject = o;
        // Flags at zero and menus enabled first, so any difference seen afterwards is the
        // command's own doing.
        form.ModifiedFlags = {0, 0, 0};
        form.EnableObjectMenus();
        if (c.Message) Ui.ExpectMessage(c.Message);
        commands.at(c.Command)();
        Ui.Verify();
        EXPECT_EQ(o->Shape, c.After);
        EXPECT_EQ(form.ModifiedFlags[0], c.Flagged ? 1 : 0);
        EXPECT_EQ(form.SplinerMenu->Enabled(), !c.MenusOff);
        EXPECT_TRUE(Canvas.Calls.empty()); // nothing redrawn
        ObjectList.pop_back();
    }
}

// The fill commands go by code and reach kinds 3 and 5 together, while the smoothing commands go
// by the code and kind of the picked object. The four added objects tell these apart: two area
// kinds and a line of code 4120, and one area of another code.
TEST_F(Look, TypeCommandsChangeTheObjectsOfThePickedCodeOnly)
{
    TForm1& form = Open();
    TObj* area3 = Put(50, 3, 4120, 0);
    TObj* area5 = Put(51, 5, 4120, 10);
    TObj* line = Put(52, 2, 4120, 0);
    TObj* other = Put(53, 3, 3110, 0);
    const uint8_t small = ObjectList[2]->Shape; // the small map's own area of 4120
    // Blinking and object search are switched on with each pick, so that settled can show that the
    // command switched both off and released their buttons.
    auto pick = [&](TObj* o) {
        CurrentObject = o;
        form.EnableObjectMenus();
        form.BlinkOn = 1;
        form.BlickButton->SetDown(true);
        form.FindObjectMode = 1;
        form.FindButton->SetDown(true);
        form.ModifiedFlags = {0, 0, 0};
    };
    auto settled = [&] {
        EXPECT_EQ(form.ModifiedFlags[0], 1);
        EXPECT_FALSE(form.SplinerMenu->Enabled());
        EXPECT_EQ(form.BlinkOn, 0);
        EXPECT_FALSE(form.BlickButton->Down());
        EXPECT_EQ(form.FindObjectMode, 0);
        EXPECT_FALSE(form.FindButton->Down());
    };

    pick(area3);
    form.FonFillAllMenu->trigger(); // every area of 4120, both kinds; not the line
    settled();
    EXPECT_EQ(area3->Shape, 7);
    EXPECT_EQ(area5->Shape, 17);
    EXPECT_EQ(line->Shape, 0);
    EXPECT_EQ(other->Shape, 0);
    EXPECT_EQ(ObjectList[2]->Shape, 7);

    // Undoing the fill keeps each object's smoothing: 7 goes back to 0, but 17 goes to 10.
    pick(area3);
    form.DeleteFonAllMenu->trigger();
    settled();
    EXPECT_EQ(area3->Shape, 0);
    EXPECT_EQ(area5->Shape, 10);
    EXPECT_EQ(ObjectList[2]->Shape, small == 0 ? 0 : small);

    pick(area5);
    form.FonZnakAllMenu->trigger();
    EXPECT_EQ(area3->Shape, 9);
    EXPECT_EQ(area5->Shape, 19);
    pick(area3);
    form.ZnachkiAllMenu->trigger();
    EXPECT_EQ(area3->Shape, 8);
    EXPECT_EQ(area5->Shape, 8); // 19 is no longer the smoothed outline 10

    // smoothing goes by code and kind: the kind 3 areas of 4120 alone
    area3->Shape = 0;
    area5->Shape = 0;
    pick(area3);
    form.SplinerAll->trigger();
    settled();
    EXPECT_EQ(area3->Shape, 10);
    EXPECT_EQ(area5->Shape, 0);
    EXPECT_EQ(line->Shape, 0);
    EXPECT_EQ(other->Shape, 0);
    pick(line);
    form.SplinerAll->trigger();
    EXPECT_EQ(line->Shape, 10);
    EXPECT_EQ(area3->Shape, 10);
    // Unsmoothing is limited by kind in the same way, so the line keeps its 10 after the area of
    // kind 3 loses its own.
    pick(area3);
    form.DeleteSplinerAll->trigger();
    settled();
    EXPECT_EQ(area3->Shape, 0);
    EXPECT_EQ(line->Shape, 10);
    EXPECT_TRUE(Canvas.Calls.empty());
}

// With no objects and no pick, the commands must neither mark the map nor disable the menus, both
// of which they do in a normal run.
TEST_F(Look, TypeCommandsOnAnEmptyMapDoNothing)
{
    TForm1& form = Open();
    ObjectList.clear();
    CurrentObject = nullptr;
    form.EnableObjectMenus();
    for (TMenuItem* m : {form.SplinerAll, form.DeleteSplinerAll, form.FonFillAllMenu, form.DeleteFonAllMenu}) {
        m->trigger();
        EXPECT_EQ(form.ModifiedFlags[0], 0);
        EXPECT_TRUE(form.SplinerMenu->Enabled());
    }
}

// The colour library dialog answered with a pen and brush and a scope
// (nullptr: cancelled).
void ExpectColorLib(TScriptedUi& ui, const char* scope)
{
    // The answer runs only when the command opens the dialog, after this function has returned, so
    // scope is captured by value; a reference to it would dangle.
    ui.ExpectModal(
        [=](QDialog& d) {
            auto& f = static_cast<TColorLibFrm&>(d);
            if (!scope) return int(mrCancel);
            f.PenColor = 0x0000AA;
            f.BrushColor = 0x00BB00;
            f.PenStyle = 2;
            f.BrushStyle = 4;
            f.PenWidth = 5;
            // The scope is the object name of a radio button: RadioButton1 means the picked
            // object, RadioButton2 all objects of its code.
            f.findChild<QRadioButton*>(scope)->setChecked(true);
            f.Button1->click();
            return int(mrOk);
        },
        "ColorLibFrm");
}

// Even with the scope for all objects of a code, no pick means no code to go by, so the object
// list must equal its earlier copy and the canvas stays untouched.
TEST_F(Look, TheColourLibraryWithoutAPickedObjectOnlySetsTheDrawingSettings)
{
    TForm1& form = Open();
    CurrentObject = nullptr;
    const std::vector<TObjFields> before = ObjectFields();
    ExpectColorLib(Ui, "RadioButton2");
    form.ColorLibButton->trigger();
    Ui.Verify();
    EXPECT_EQ(CurrentPenColor, TColor(0x0000AA));
    EXPECT_EQ(CurrentBrushColor, TColor(0x00BB00));
    EXPECT_EQ(CurrentPenStyle, 2);
    EXPECT_EQ(CurrentBrushStyle, 4);
    EXPECT_EQ(CurrentPenWidth, 5);
    EXPECT_EQ(ObjectFields(), before);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(Look, TheColourLibraryGivesThePenAndBrushToOneObjectOrToAllOfItsCode)
{
    TForm1& form = Open();
    // The twin shares code 3110 with the line, so it must keep colour 0 in the first run and
    // change in the second.
    TObj* twin = Put(50, 2, 3110, 0);
    TObj* line = ObjectList[1].get();
    CurrentObject = line;
    ExpectColorLib(Ui, "RadioButton1");
    form.ColorLibButton->trigger();
    Ui.Verify();
    EXPECT_EQ(line->PenColor, TColor(0x0000AA));
    EXPECT_EQ(line->PenWidth, 5);
    EXPECT_EQ(line->BrushStyle, 4);
    EXPECT_EQ(twin->PenColor, TColor(0));
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_TRUE(Redrawn());

    // Without this, Redrawn would still find the white fill of the first run.
    Canvas.Clear();
    CurrentObject = line;
    ExpectColorLib(Ui, "RadioButton2");
    form.ColorLibButton->trigger();
    Ui.Verify();
    EXPECT_EQ(twin->PenColor, TColor(0x0000AA));
    EXPECT_EQ(twin->BrushColor, TColor(0x00BB00));
    EXPECT_EQ(ObjectList[2]->PenColor, TColor(0)); // another code
    EXPECT_TRUE(Redrawn());

    // cancelled: the settings stay as they were
    CurrentPenColor = 0x123456;
    Canvas.Clear();
    ExpectColorLib(Ui, nullptr);
    form.ColorLibButton->trigger();
    EXPECT_EQ(CurrentPenColor, TColor(0x123456));
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(Look, TheColourDialogAppliesItsChoiceAndRedrawsOrOnCancelChangesNothing)
{
    TForm1& form = Open();
    TObj* line = ObjectList[1].get();
    CurrentObject = line;
    form.StatusBar1->SetPanelText(4, "Река 3110");
    form.EnableObjectMenus();
    const std::vector<TObjFields> before = ObjectFields();
    Ui.ExpectModal(
        [](QDialog& d) {
            auto& f = dynamic_cast<TColorForm&>(d);
            EXPECT_EQ(f.SemanticText->text().toStdString(), "Река 3110");
            return int(mrCancel);
        },
        "ColorForm");
    form.ColorButton->trigger();
    Ui.Verify();
    EXPECT_EQ(ObjectFields(), before);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_TRUE(Canvas.Calls.empty());
    // Cancelling leaves the map alone but still disables the object menus.
    EXPECT_FALSE(form.SplinerMenu->Enabled());

    CurrentObject = line;
    Ui.ExpectModal(
        [](QDialog& d) {
            auto& f = dynamic_cast<TColorForm&>(d);
            f.PenColor = 0x00CC00;
            f.PenWidth = 3;
            f.SelectedRadio->setChecked(true);
            f.SaveButton->click();
            return int(mrOk);
        },
        "ColorForm");
    form.ColorButton->trigger();
    Ui.Verify();
    EXPECT_EQ(line->PenColor, TColor(0x00CC00));
    EXPECT_EQ(line->PenWidth, 3);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_TRUE(Redrawn());
}

// The two missing things are treated differently: no map gives a message, a map without a picked
// object gives nothing at all.
TEST_F(Look, TheColourDialogNeedsAMapAndAPickedObject)
{
    TForm1& form = StartWithClassifier();
    Ui.ExpectMessage("Нет карты.");
    form.ColorButton->trigger();
    Ui.Verify();

    TForm1& open = Open();
    CurrentObject = nullptr;
    open.ColorButton->trigger(); // nothing shown
    EXPECT_EQ(open.ModifiedFlags[0], 0);
}

// The limit counts characters, not bytes: the 25 kept are 21 Cyrillic letters and 4 spaces, which
// take 46 bytes in UTF-8, and the trailing space stays.
TEST_F(Look, EveryNameTakesTheCurrentFontCutToTwentyFiveCharacters)
{
    TForm1& form = Open();
    CurrentFontName = "Очень длинное имя шрифта для названий";
    CurrentFontSize = 14;
    CurrentFontColor = 0x0000FF;
    CurrentBold = 1;
    CurrentItalic = 1;
    ASSERT_EQ(NameList.size(), 2u);
    form.FontChangeMenu->trigger();
    for (const auto& n : NameList) {
        EXPECT_EQ(n->FontName, "Очень длинное имя шрифта ");
        EXPECT_EQ(n->Size, 14);
        EXPECT_EQ(n->Color, TColor(0x0000FF));
        EXPECT_EQ(n->Bold, 1);
        EXPECT_EQ(n->Italic, 1);
    }
    // Names have a changed flag of their own, the second one; changes to objects set the first.
    EXPECT_EQ(form.ModifiedFlags[1], 1);
    EXPECT_TRUE(Redrawn());
}

// Gives every object of the small map a characteristics text in Arial 8, adds an elevation mark
// with one too, and sets a different current font, so that a replaced font can be told from one
// left alone.
class LookChars : public Look {
protected:
    TForm1& OpenWithChars()
    {
        TForm1& form = Open();
        for (const auto& o : ObjectList) {
            TChars c;
            c.Type = 1;
            c.Text = "1;";
            c.Anchor1 = o->Points.front();
            c.Anchor2 = o->Points.front();
            c.FontName = "Arial";
            c.Size = 8;
            o->AddChars(c);
        }
        Mark = Put(60, 1, 12, 0); // an elevation mark
        TChars c;
        c.Type = 1;
        c.Text = "105.2;";
        c.FontName = "Arial";
        c.Size = 8;
        Mark->AddChars(c);
        CurrentFontName = "Times New Roman";
        CurrentFontSize = 11;
        CurrentFontColor = 0x00FF00;
        CurrentBold = 1;
        CurrentItalic = 0;
        return form;
    }
    TObj* Mark = nullptr;
};

TEST_F(LookChars, TheCharacteristicsFontIsAskedForAndSkipsTheElevationMarks)
{
    TForm1& form = OpenWithChars();
    form.BlinkOn = 1;
    form.FindObjectMode = 1;
    form.KfUv->SetDown(true);
    const std::vector<TObjFields> before = ObjectFields();
    // Blinking, the object search and the KfUv button are dropped even when the answer is no; the
    // fonts, the flag and the canvas stay as they were.
    Ui.ExpectYesNo("Вы действительно хотите заменить шрифт у всех характеристик?", false);
    form.ChangeFontChars->trigger();
    Ui.Verify();
    EXPECT_EQ(ObjectFields(), before);
    EXPECT_TRUE(Canvas.Calls.empty());
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_EQ(form.FindObjectMode, 0);
    EXPECT_FALSE(form.KfUv->Down());
    EXPECT_EQ(form.ModifiedFlags[0], 0);

    Ui.ExpectYesNo("Вы действительно хотите заменить шрифт у всех характеристик?", true);
    form.ChangeFontChars->trigger();
    Ui.Verify();
    EXPECT_EQ(form.ModifiedFlags[0], 1); // the fonts are saved with the map
    for (const auto& o : ObjectList) {
        const TChars& c = o->Chars.front();
        if (o.get() == Mark) {
            EXPECT_EQ(c.FontName, "Arial");
            EXPECT_EQ(c.Size, 8);
        } else {
            EXPECT_EQ(c.FontName, "Times New Roman");
            EXPECT_EQ(c.Size, 11);
            EXPECT_EQ(c.Color, TColor(0x00FF00));
            EXPECT_EQ(c.Bold, 1);
            EXPECT_EQ(c.Italic, 0);
        }
    }
    EXPECT_TRUE(Redrawn());
    EXPECT_EQ(Canvas.Drawn, StoredNumbers()); // every object drawn again
    EXPECT_EQ(form.StatusBar1->Panel(3).Style, psText);
}

// No answer to a question is queued here. The current font goes to the mark alone, yet the whole
// map is redrawn.
TEST_F(LookChars, TheElevationMarksFontChangesOnlyTheMarksWithoutAQuestion)
{
    TForm1& form = OpenWithChars();
    form.ChangeFontOtm->trigger();
    for (const auto& o : ObjectList) {
        const TChars& c = o->Chars.front();
        EXPECT_EQ(c.FontName, o.get() == Mark ? "Times New Roman" : "Arial");
    }
    EXPECT_TRUE(Redrawn());
    EXPECT_EQ(Canvas.Drawn, StoredNumbers());
}

// The font command draws as the full redraw does: an object far beyond the
// picture's edge is not drawn on a picture (a canvas that keeps only its
// extent) and is drawn on a canvas that keeps everything.
TEST_F(LookChars, TheFontCommandLeavesOutOnlyObjectsBeyondThePicture)
{
    OpenWithChars();
    TForm1& form = *Form;
    // Its y starts at 900100, 400000 units from the other added objects at 500100; the new points
    // replace the ring that Put gave.
    TObj* far = Put(61, 2, 3110, 0);
    far->SetPoints({{4300100, 900100}, {4300200, 900300}});
    Put(62, 2, 3110, 0); // a near one last: the names drawn after the loop note the last object
    for (const bool picture : {true, false}) {
        SCOPED_TRACE(picture ? "picture" : "keeps everything");
        Canvas.KeepsExtentOnly = picture;
        Canvas.Clear();
        Canvas.Drawn.clear();
        Ui.ExpectYesNo("Вы действительно хотите заменить шрифт у всех характеристик?", true);
        form.ChangeFontChars->trigger();
        Ui.Verify();
        std::set<int32_t> shown = StoredNumbers();
        if (picture) shown.erase(61);
        EXPECT_EQ(Canvas.Drawn, shown);
    }
}

} // namespace
