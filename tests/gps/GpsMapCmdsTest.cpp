// The survey edition's map commands: the code of the picked object and its
// step back, closing and opening, the drawing order, fills, the fonts of the
// names and characteristics, the highlight of a code and dividing the map.
#include "GpsTestKit.h"

#include "gps/GpsMapCmds.h"
#include "model/CharsUnit.h"
#include "model/NazGaz.h"
#include "support/RecordingCanvas.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

using gpstest::TGpsTest;

// The tests put objects and names into the global lists, set the Current globals a command reads,
// call the form's handler directly and check the object, ModifiedFlags and the recorded canvas
// calls. Expected messages and dialogs are queued in Script() first, because the handler opens
// them itself.
class GpsMapCmds : public TGpsTest {
protected:
    TForm1& MapForm()
    {
        TForm1& f = PlaneMapForm(&Canvas);
        ActiveOrn.Units = 2;
        return f;
    }
    // The caller passes the ring of an area already closed, with the first point repeated at the
    // end. The returned reference stays usable after the list is reordered, since ObjectList holds
    // pointers and the object itself does not move.
    TObj& AddObject(uint8_t kind, std::vector<TXY> pts, int32_t code = 2110, uint8_t shape = 0)
    {
        auto o = std::make_unique<TObj>();
        o->Number = ++LastObjectNumber;
        o->Kind = kind;
        o->Code = code;
        o->Shape = shape;
        o->SetPoints(std::move(pts));
        return *AppendObject(std::move(o));
    }
    // A characteristic with just the font left to the caller. The second anchor lies 20 further
    // along Y, and the text carries its closing semicolon.
    static TChars Chars(const std::string& font)
    {
        TChars c;
        c.Type = 1;
        c.Text = "5;";
        c.Orientation = 1;
        c.Anchor1 = {500, 500};
        c.Anchor2 = {500, 520};
        c.FontName = font;
        c.Size = 8;
        return c;
    }
    std::vector<const TObj*> Order() const
    {
        std::vector<const TObj*> out;
        for (const auto& o : ObjectList) out.push_back(o.get());
        return out;
    }

    TRecordingCanvas Canvas;
};

// The command copies CurrentCode and the current pen into the object and empties its label. The
// step back restores the code alone: 3300 goes back to 0, while the red pen stays and the label
// stays empty.
TEST_F(GpsMapCmds, ANewCodeDropsTheSurveyDescriptionAndTheStepBackBringsOnlyTheCode)
{
    TForm1& f = MapForm();
    TObj& point = AddObject(1, {{100, 100}}, 0);
    point.Label = "угол забора";
    CurrentObject = &point;
    CurrentCode = 3300;
    CurrentPenColor = clRed;
    CurrentPenWidth = 3;
    f.BlinkOn = 1;
    f.ChangeSemMenuClick();
    EXPECT_EQ(point.Code, 3300);
    EXPECT_EQ(point.PenColor, clRed);
    EXPECT_EQ(point.PenWidth, 3);
    EXPECT_EQ(point.Label, "");
    EXPECT_EQ(f.BlinkOn, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_TRUE(f.ArierMenu->isEnabled());

    // saved since: the step back makes the map differ from its file again
    f.ModifiedFlags[0] = 0;
    f.ArierMenuClick();
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_EQ(point.Code, 0);
    EXPECT_EQ(point.Label, "");
    EXPECT_EQ(point.PenColor, clRed);
    EXPECT_EQ(f.BlinkOn, 1);
    EXPECT_TRUE(f.BlickButton->Down());
    EXPECT_FALSE(f.ArierMenu->isEnabled());
}

TEST_F(GpsMapCmds, ANewCodeNeedsACodeChosen)
{
    TForm1& f = MapForm();
    TObj& point = AddObject(1, {{100, 100}}, 0);
    point.Label = "угол забора";
    CurrentObject = &point;
    // A code of -1 means that none is chosen. The command has to refuse before it stores a copy or
    // touches the object, so the undo list is checked as well.
    CurrentCode = -1;
    Script().ExpectMessage("Присвойте семантику!");
    f.ChangeSemMenuClick();
    Script().Verify();
    EXPECT_EQ(point.Code, 0);
    EXPECT_EQ(point.Label, "угол забора");
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

TEST_F(GpsMapCmds, AnEmptiedObjectIsNeitherClosedNorOpened)
{
    TForm1& f = MapForm();
    TObj& cut = AddObject(2, {{0, 0}, {0, 100}, {100, 100}});
    // The vector still holds three points; PointCount alone marks the object as emptied. A command
    // that went by the size of Points would close or open it as a live line.
    cut.PointCount = 0; // what a lasso leaves of an object outside it
    CurrentObject = &cut;
    for (auto command : {&TForm1::zmknutMenuClick, &TForm1::RazmkMenuClick}) {
        (f.*command)();
        EXPECT_TRUE(cut.IsEmptied());
        EXPECT_EQ(cut.Kind, 2);
    }
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

TEST_F(GpsMapCmds, AStepBackWithNothingToUndoSwitchesItselfOff)
{
    TForm1& f = MapForm();
    // Enabled by hand, since no command has run that would leave a copy to go back to. The handler
    // finds the list empty and leaves the map unmodified.
    f.ArierMenu->SetEnabled(true);
    f.BlinkOn = 1;
    f.ArierMenuClick();
    EXPECT_FALSE(f.ArierMenu->isEnabled());
    EXPECT_FALSE(f.BlickButton->isEnabled());
    EXPECT_EQ(f.BlinkOn, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

// Closing turns kind 2 into 3 and repeats {0, 0} at the end, so 3 points become 4. The step back
// takes that point away but not the kind. Opening then drops the last point, now {100, 100}, and
// two points of kind 2 remain.
TEST_F(GpsMapCmds, ClosingAppendsTheFirstPointAndTheStepBackKeepsTheArea)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{0, 0}, {0, 100}, {100, 100}});
    CurrentObject = &line;
    f.zmknutMenuClick();
    EXPECT_EQ(line.Kind, 3);
    EXPECT_EQ(line.Points, (std::vector<TXY>{{0, 0}, {0, 100}, {100, 100}, {0, 0}}));
    EXPECT_EQ(line.PointCount, 4);
    f.ArierMenuClick();
    EXPECT_EQ(line.PointCount, 3);
    EXPECT_EQ(line.Kind, 3);

    f.RazmkMenuClick();
    EXPECT_EQ(line.Kind, 2);
    EXPECT_EQ(line.Points, (std::vector<TXY>{{0, 0}, {0, 100}}));
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

// Two commands move the picked object to the start or the end of the list. The other two move the
// areas, kinds 3 and 5, as a group and keep the order inside both groups: a, b, d, c becomes b, d,
// a, c and then a, c, b, d.
TEST_F(GpsMapCmds, TheDrawingOrderCommandsMoveThePickedObjectOrTheAreas)
{
    TForm1& f = MapForm();
    TObj& a = AddObject(2, {{0, 0}, {1, 1}});
    TObj& b = AddObject(3, {{0, 0}, {1, 1}, {0, 1}, {0, 0}});
    TObj& c = AddObject(1, {{5, 5}});
    TObj& d = AddObject(5, {{0, 0}, {2, 2}, {0, 2}, {0, 0}});
    CurrentObject = &c;
    f.BringToFirstClick();
    EXPECT_EQ(Order(), (std::vector<const TObj*>{&c, &a, &b, &d}));
    CurrentObject = &c;
    f.SendToLastClick();
    EXPECT_EQ(Order(), (std::vector<const TObj*>{&a, &b, &d, &c}));
    f.BringtofrontClick();
    EXPECT_EQ(Order(), (std::vector<const TObj*>{&b, &d, &a, &c}));
    f.FindObjectMode = 1;
    f.SendToBackClick();
    EXPECT_EQ(Order(), (std::vector<const TObj*>{&a, &c, &b, &d}));
    EXPECT_EQ(f.FindObjectMode, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

// A fill is stored in Shape. The area of shape 10 becomes 17, 18 or 19 according to the command,
// and deleting the fill gives 10 back, so the area's own shape is not lost.
TEST_F(GpsMapCmds, FillsGoToAreasOnly)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{0, 0}, {1, 1}});
    TObj& smooth = AddObject(3, {{0, 0}, {1, 1}, {0, 1}, {0, 0}}, 2110, 10);
    TObj& other = AddObject(3, {{0, 0}, {1, 1}, {0, 1}, {0, 0}}, 2120, 0);
    CurrentObject = &line;
    Script().ExpectMessage("Объект не площадной.");
    f.FonFillOneMenuClick();
    Script().Verify();
    EXPECT_EQ(line.Shape, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 0);

    CurrentObject = &smooth;
    f.FonFillOneMenuClick();
    EXPECT_EQ(smooth.Shape, 17);
    f.DeleteFonOneMenuClick();
    EXPECT_EQ(smooth.Shape, 10);

    // every area of the picked object's code, lines of that code untouched
    CurrentObject = &line;
    // A picked line is accepted here, unlike in the command for one object, since it just supplies
    // the code 2110; the area of code 2120 stays at 0.
    f.FonZnakAllMenuClick();
    EXPECT_EQ(line.Shape, 0);
    EXPECT_EQ(smooth.Shape, 19);
    EXPECT_EQ(other.Shape, 0);
    CurrentObject = &smooth;
    f.DeleteFonAllMenuClick();
    EXPECT_EQ(smooth.Shape, 10);
    f.ZnachkiAllMenuClick();
    EXPECT_EQ(smooth.Shape, 18);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

TEST_F(GpsMapCmds, TheFontOfAllNamesDoesNothingOnAMapWithoutNames)
{
    TForm1& f = MapForm();
    AddObject(2, {{0, 0}, {500, 500}});
    f.FontChangeMenuClick();
    EXPECT_EQ(f.ModifiedFlags[1], 0);
    EXPECT_TRUE(Canvas.Calls.empty());

    auto n = std::make_unique<TNazv>();
    n->DisplayText = "Поле";
    n->FontName = "Arial";
    n->Size = 8;
    n->SetPoints({{900, 100}, {900, 300}});
    TNazv& name = *n;
    AddCurrentName(std::move(n));
    // Longer than the font name a map name takes: of the 30 characters 25 are kept.
    CurrentFontName = std::string(30, 'F');
    CurrentFontSize = 14;
    CurrentBold = 1;
    CurrentFontColor = clBlue;
    f.FontChangeMenuClick();
    EXPECT_EQ(name.FontName, std::string(25, 'F'));
    EXPECT_EQ(name.Size, 14);
    EXPECT_EQ(name.Bold, 1);
    EXPECT_EQ(name.Color, clBlue);
    EXPECT_EQ(f.ModifiedFlags[1], 1);
    EXPECT_FALSE(Canvas.Calls.empty());
}

// An object of code 12 counts as an elevation mark, one of code 3300 does not. The two functions
// split the characteristics between them by that, so changing one group leaves the other's font as
// it was.
TEST_F(GpsMapCmds, TheCharacteristicsAndTheElevationMarksTakeTheFontApart)
{
    TForm1& f = MapForm();
    TObj& mark = AddObject(1, {{500, 500}}, 12);
    mark.AddChars(Chars("Arial"));
    TObj& other = AddObject(1, {{400, 400}}, 3300);
    other.AddChars(Chars("Arial"));
    CurrentFontName = "Courier New";
    CurrentFontSize = 11;
    ReplaceMarksFont(Canvas);
    EXPECT_EQ(mark.Chars[0].FontName, "Courier New");
    EXPECT_EQ(mark.Chars[0].Size, 11);
    EXPECT_EQ(other.Chars[0].FontName, "Arial");
    CurrentFontName = "Times New Roman";
    ReplaceCharsFont(Canvas);
    EXPECT_EQ(other.Chars[0].FontName, "Times New Roman");
    EXPECT_EQ(mark.Chars[0].FontName, "Courier New");
    // These two functions leave the modified flag alone, while the menu handlers set it. They also
    // leave CurrentObject at the last object of the list instead of a picked one.
    EXPECT_EQ(f.ModifiedFlags[0], 0);
    EXPECT_EQ(CurrentObject, &other);
}

TEST_F(GpsMapCmds, OnAMapWithoutObjectsOnlyTheNamesAreDrawn)
{
    TForm1& f = MapForm();
    auto n = std::make_unique<TNazv>();
    n->DisplayText = "Поле";
    n->FontName = "Arial";
    n->Size = 8;
    n->SetPoints({{900, 100}, {900, 300}});
    AddCurrentName(std::move(n));
    f.NazShow->SetChecked(true);
    ReplaceCharsFont(Canvas);
    ReplaceMarksFont(Canvas);
    // Both functions redraw even with no object to change, so the one name comes out twice, once
    // per call.
    EXPECT_EQ(Canvas.Count("TextOut"), 2);
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

TEST_F(GpsMapCmds, TheCharacteristicsCommandAsksFirstAndClearsTheMap)
{
    TForm1& f = MapForm();
    TObj& other = AddObject(1, {{400, 400}}, 3300);
    other.AddChars(Chars("Arial"));
    CurrentFontName = "Courier New";
    f.FindObjectMode = 1;
    f.BlinkOn = 1;
    // With the answer no, the find mode and the blinking end all the same, while the fonts and the
    // picture stay untouched.
    Script().ExpectYesNo("Вы действительно хотите заменить шрифт у всех характеристик?", false);
    f.ChangeFontCharsClick();
    Script().Verify();
    EXPECT_EQ(other.Chars[0].FontName, "Arial");
    EXPECT_EQ(f.FindObjectMode, 0);
    EXPECT_EQ(f.BlinkOn, 0);
    EXPECT_TRUE(Canvas.Calls.empty());

    Script().ExpectYesNo("шрифт у всех характеристик", true);
    f.ChangeFontCharsClick();
    EXPECT_EQ(other.Chars[0].FontName, "Courier New");
    // Asserted, because the next lines index the first call. It has to be the white fill: the
    // picture is wiped before anything is drawn anew.
    ASSERT_FALSE(Canvas.Calls.empty());
    EXPECT_EQ(Canvas.Calls[0].Op, "FillRect");
    EXPECT_EQ(Canvas.Calls[0].Brush.Color, clWhite);
    // the fonts are saved with the map
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

TEST_F(GpsMapCmds, TheFontCommandsMarkTheMapOnlyWhenTheyHaveCharacteristicsToChange)
{
    TForm1& f = MapForm();
    AddObject(1, {{400, 400}}, 3300).AddChars(Chars("Arial"));
    // no elevation mark: nothing changes
    f.ChangeFontOtmClick();
    EXPECT_EQ(f.ModifiedFlags[0], 0);
    AddObject(1, {{500, 500}}, 12).AddChars(Chars("Arial"));
    f.ChangeFontOtmClick();
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_EQ(ObjectList.back()->Chars[0].FontName, CurrentFontName);
}

TEST_F(GpsMapCmds, TheHighlightDrawsOnlyTheObjectsOfTheCurrentCode)
{
    TForm1& f = MapForm();
    AddObject(2, {{0, 0}, {500, 500}}, 2110);
    AddObject(2, {{0, 500}, {500, 0}}, 2120);
    CurrentCode = 2120;
    f.ShowObjSemClick();
    int lines = 0;
    for (const TRecordedCall& c : Canvas.Calls)
        if (c.Op == "Polyline" || c.Op == "LineTo") ++lines;
    EXPECT_GE(lines, 1);
    EXPECT_EQ(CurrentObject, ObjectList[1].get());

    // The command judges by the file name whether there is a map: with it empty the message comes
    // although both objects are still in the list.
    Form().MapFileName.clear();
    Script().ExpectMessage("Нет карты.");
    f.ShowObjSemClick();
}

// The picked line is the first of the list and has code 2120. A command that left CurrentObject at
// the last object it went through, or at one of code 12, would therefore fail here.
TEST_F(GpsMapCmds, ThePickedObjectStaysCurrentAfterTheCommandsOnAllObjects)
{
    using THandler = void (TForm1::*)();
    struct TCase {
        const char* Name;
        THandler Command;
        bool Asks;
    };
    const TCase cases[] = {
        {"highlight", &TForm1::ShowObjSemClick, false},
        {"marks font", &TForm1::ChangeFontOtmClick, false},
        {"characteristics font", &TForm1::ChangeFontCharsClick, true},
        {"names font", &TForm1::FontChangeMenuClick, false},
    };
    TForm1& f = MapForm();
    TObj& picked = AddObject(2, {{100, 100}, {200, 200}}, 2120);
    for (int i = 0; i < 3; ++i) AddObject(1, {{300.0 + i, 300}}, 12).AddChars(Chars("Arial"));
    auto n = std::make_unique<TNazv>();
    n->DisplayText = "Поле";
    n->SetPoints({{900, 100}, {900, 300}});
    AddCurrentName(std::move(n));
    CurrentCode = 12;
    for (const TCase& c : cases) {
        CurrentObject = &picked;
        f.EnableObjectMenus();
        if (c.Asks) Script().ExpectYesNo("шрифт у всех характеристик", true);
        (f.*c.Command)();
        Script().Verify();
        // the object items, still enabled, act on the picked object
        EXPECT_TRUE(f.DeleteObjMenu->isEnabled()) << c.Name;
        EXPECT_EQ(CurrentObject, &picked) << c.Name;
    }
    CurrentObject = nullptr;
}

TEST_F(GpsMapCmds, DividingAPlaneMapKeepsTheNewSheetAndTakesItsExtents)
{
    TForm1& f = MapForm();
    TObj& inside = AddObject(1, {{300, 300}});
    TObj& outside = AddObject(1, {{900, 900}});
    Script().ExpectModal([](QDialog& d) {
        // Four corners as pairs in the order of the fields: 500 and 0, 500 and 500, 0 and 500, 0
        // and 0. They enclose the square from 0 to 500, so the point at 300 stays and the one at
        // 900 is emptied.
        const char* values[] = {"500", "0", "500", "500", "0", "500", "0", "0"};
        for (int i = 0; i < 8; ++i) {
            auto* e = d.findChild<QLineEdit*>(QString("Edit%1").arg(i + 1));
            if (e) e->setText(values[i]);
        }
        d.findChild<QPushButton*>("Button1")->click();
        return d.result();
    }, "DivideMapFrm1");
    f.DivideMapMenuClick();
    EXPECT_FALSE(inside.IsEmptied());
    EXPECT_TRUE(outside.IsEmptied());
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_DOUBLE_EQ(ViewXTop - ViewXBottom, 500);
    EXPECT_DOUBLE_EQ(ViewYRight - ViewYLeft, 500);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

TEST_F(GpsMapCmds, TheCommandsOnTheWholeMapNeedOne)
{
    // The form is taken without MapForm(), so no map is open. The script is checked inside the
    // loop so that a message from one handler cannot stand in for another's.
    TForm1& f = Form();
    using THandler = void (TForm1::*)();
    for (THandler h : std::initializer_list<THandler>{&TForm1::BringToFirstClick, &TForm1::SendToLastClick, &TForm1::BringtofrontClick,
                       &TForm1::SendToBackClick, &TForm1::SemChangeGrupClick, &TForm1::ColorButtonClick,
                       &TForm1::DivideMapMenuClick}) {
        Script().ExpectMessage("Нет карты.");
        (f.*h)();
        Script().Verify();
    }
}

// The survey edition's redraw and both font commands draw as the full redraw
// does: a line far beyond the picture's edge is not drawn on a picture (a
// canvas that keeps only its extent), and is drawn on a canvas that keeps
// everything; the font commands still give it the new font.
TEST_F(GpsMapCmds, TheRedrawAndTheFontCommandsLeaveOutOnlyObjectsBeyondThePicture)
{
    TForm1& f = MapForm();
    AddObject(2, {{900, 100}, {500, 500}});
    AddObject(2, {{900, 5000}, {500, 5100}});
    // far objects whose characteristics change
    TObj& far = AddObject(2, {{900, 7000}, {500, 7100}});
    far.AddChars(Chars("Arial"));
    TObj& mark = AddObject(2, {{900, 8000}, {500, 8100}}, 12);
    mark.AddChars(Chars("Arial"));
    // Counts lines by the x of the point drawn to: a line of two points gives one LineTo. The
    // ranges used below leave out the lines at 7000 and 8000, which are there for their fonts.
    auto lines = [&](int from, int to) {
        int n = 0;
        for (const TRecordedCall& c : Canvas.Calls)
            if (c.Op == "LineTo" && c.Args[0] >= from && c.Args[0] < to) ++n;
        return n;
    };
    struct TRoute {
        const char* Name;
        std::function<void()> Run;
    };
    const TRoute routes[] = {
        {"redraw", [&] { f.ShowButtonClick(); }},
        {"characteristics' font", [&] { ReplaceCharsFont(Canvas); }},
        {"elevation marks' font", [&] { ReplaceMarksFont(Canvas); }},
    };
    for (const TRoute& r : routes) {
        SCOPED_TRACE(r.Name);
        // The canvas that keeps everything comes second and goes with Times New Roman, so that is
        // the font both far objects must hold at the end. Clearing before each run makes the
        // counts those of that run alone.
        for (const bool picture : {true, false}) {
            Canvas.KeepsExtentOnly = picture;
            Canvas.Clear();
            CurrentFontName = picture ? "Courier New" : "Times New Roman";
            r.Run();
            EXPECT_EQ(lines(0, 1000), 1);
            EXPECT_EQ(lines(5000, 6000), picture ? 0 : 1);
        }
    }
    EXPECT_EQ(far.Chars[0].FontName, "Times New Roman");
    EXPECT_EQ(mark.Chars[0].FontName, "Times New Roman");
}

} // namespace
