// The map-wide object commands: emptying the objects of a type, of a code
// inside an area and the point-sign fills, switching the area kinds of a
// code, highlighting a semantics, replacing codes, rebuilding the nodes and
// the control window.
#include "MapWinTestSupport.h"

#include "model/ControlUnit.h"
#include "model/CutUnit.h"
#include "model/SemChangeUnit.h"
#include "support/AnsweringUi.h"

#include <QAction>
#include <set>

#include <optional>

namespace {

class MapCmds : public TSmallMapTest {
protected:
    // The small plane map (a point 0 of code 1201, a line 1 of 3110 and an
    // area 2 of 4120, the triangle (4300200, 500200), (4300200, 500400),
    // (4300400, 500400)) and, before it is written, Extra() adds its own
    // objects.
    TForm1& Open(const std::function<void()>& Extra = {})
    {
        TForm1& form = OpenSmallMap(Canvas, false, Extra);
        Canvas.Drawn.clear();
        return form;
    }
    static void Add(int32_t number, uint8_t kind, int32_t code, std::vector<TXY> pts)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = code;
        o->SetPoints(std::move(pts));
        AppendObject(std::move(o));
        LastObjectNumber = std::max(LastObjectNumber, number);
    }
    void Pick(TForm1& form, int32_t number)
    {
        CurrentObject = Object(number);
        ASSERT_NE(CurrentObject, nullptr);
        form.BlinkOn = 1;
        form.BlickButton->SetDown(true);
        form.EnableObjectMenus();
        form.BlickButton->SetEnabled(true);
    }
    static TObj* Object(int32_t number)
    {
        for (const auto& o : ObjectList)
            if (o->Number == number) return o.get();
        return nullptr;
    }
    // The numbers of the emptied objects.
    static std::set<int32_t> Emptied()
    {
        std::set<int32_t> out;
        for (const auto& o : ObjectList)
            if (o->IsEmptied()) out.insert(o->Number);
        return out;
    }
    // Whether the last command redrew the map (the white background first).
    bool Redrawn() const { return !Canvas.Calls.empty() && Canvas.Calls.front().Op == "FillRect"; }

    TObjectTrackingCanvas Canvas;
};

TEST_F(MapCmds, TheTypeCommandsWantABlinkingObject)
{
    TForm1& form = Open();
    const auto before = ObjectFields();
    using Handler = void (TForm1::*)();
    for (Handler h : std::initializer_list<Handler>{&TForm1::DelGrupSemMenuClick, &TForm1::DelConteinerMenuClick, &TForm1::Change35MenuClick,
                      &TForm1::Change53MenuClick}) {
        CurrentObject = Object(2);
        form.BlinkOn = 0;
        Ui.ExpectMessage("Укажите объект!");
        (form.*h)();
        // a name found by the name search blinks, not an object
        form.BlinkOn = 1;
        form.NameSearchMode = 1;
        Ui.ExpectMessage("Укажите объект!");
        (form.*h)();
        form.NameSearchMode = 0;
        Ui.Verify();
    }
    EXPECT_EQ(ObjectFields(), before);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

TEST_F(MapCmds, EmptyingThePickedTypeEmptiesEveryObjectOfItsCodeAndKind)
{
    TForm1& form = Open([] {
        Add(3, 2, 3110, {{4300100, 500500}, {4300200, 500600}});
        Add(4, 3, 3110, {{4300100, 500500}, {4300200, 500600}, {4300100, 500600}, {4300100, 500500}});
        Add(5, 2, 4120, {{4300100, 500500}, {4300200, 500600}});
    });
    Pick(form, 1);

    form.DelGrupSemMenu->trigger();

    EXPECT_EQ(Emptied(), (std::set<int32_t>{1, 3}));
    EXPECT_EQ(ObjectList.size(), 6u); // emptied objects stay in the list
    EXPECT_EQ(CurrentCode, 3110);
    EXPECT_EQ(CurrentKind, 2);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.BlickButton->Down());
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_TRUE(Redrawn());
    EXPECT_FALSE(Canvas.Drawn.count(1));
    EXPECT_TRUE(Canvas.Drawn.count(4));
    EXPECT_TRUE(ObjectUndoList.empty());
}

TEST_F(MapCmds, EmptyingInsideAnAreaTakesTheCurrentCodeAndTheTypedKind)
{
    // points of code 1201 inside the area (6, 7), outside it (8), and a
    // line of that code starting inside (9)
    const auto extra = [] {
        Add(6, 1, 1201, {{4300250, 500350}});
        Add(7, 1, 1201, {{4300220, 500300}});
        Add(8, 1, 1201, {{4300300, 500250}});
        Add(9, 2, 1201, {{4300250, 500350}, {4300800, 500800}});
    };
    struct Case {
        std::optional<std::string> Answer;
        std::set<int32_t> Emptied;
        uint8_t Kind;
        bool Changed;
    };
    const Case cases[] = {
        {"1", {6, 7}, 1, true},
        {"2 линии", {9}, 2, true},
        {"линии", {}, 0, true}, // no digits: kind 0, of which there is none
        {std::nullopt, {}, 9, false}, // cancelled: nothing at all
    };
    for (const Case& c : cases) {
        TForm1& form = Open(extra);
        CurrentCode = 1201;
        CurrentKind = 9;
        Pick(form, 2);
        Ui.ExpectInput("3", c.Answer);

        form.DelConteinerMenu->trigger();
        Ui.Verify();

        EXPECT_EQ(Ui.Prompts.back().Caption, "Тип объекта");
        EXPECT_EQ(Ui.Prompts.back().Detail, "3");
        EXPECT_EQ(Emptied(), c.Emptied) << c.Answer.value_or("(cancel)");
        EXPECT_EQ(CurrentKind, c.Kind);
        EXPECT_EQ(form.ModifiedFlags[0], c.Changed ? 1 : 0);
        EXPECT_EQ(Redrawn(), c.Changed);
        EXPECT_EQ(form.BlinkOn, c.Changed ? 0 : 1);
        EXPECT_TRUE(WorkPoints.empty());
        Ui.Prompts.clear();
        Form.reset();
    }
}

TEST_F(MapCmds, EmptyingInsideAnAreaKeepsThePickedAreaOfThatCodeAndKind)
{
    // area 2 is of code 4120 and kind 3, as asked: its neighbour inside goes, it stays
    TForm1& form = Open([] { Add(6, 3, 4120, {{4300250, 500350}, {4300260, 500350}, {4300250, 500360}, {4300250, 500350}}); });
    CurrentCode = 4120;
    Pick(form, 2);
    Ui.ExpectInput("3", "3");

    form.DelConteinerMenu->trigger();

    EXPECT_EQ(Emptied(), (std::set<int32_t>{6}));
    EXPECT_EQ(Object(2)->PointCount, 4);
    EXPECT_EQ(CurrentObject, Object(2));
}

TEST_F(MapCmds, EmptyingInsideAnOutlineOfNoAreaIsRefused)
{
    TForm1& form = Open([] { Add(6, 1, 1201, {{4300500, 500500}}); });
    CurrentCode = 1201;
    Pick(form, 0); // a point: no outline at all
    Ui.ExpectInput("3", "1");
    Ui.ExpectMessage(kDegeneratePolygonMessage);

    form.DelConteinerMenu->trigger();

    EXPECT_TRUE(Emptied().empty());
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_FALSE(Redrawn());
    EXPECT_TRUE(WorkPoints.empty());
}

TEST_F(MapCmds, RemovingThePointFillsEmptiesThePointsOfAnAreasCodeInsideIt)
{
    TForm1& form = Open([] {
        Add(6, 1, 4120, {{4300250, 500350}});
        Add(7, 1, 4120, {{4300300, 500250}});
        Add(8, 1, 1201, {{4300250, 500350}});
    });

    form.DeleteZnkMenu->trigger();

    EXPECT_EQ(Emptied(), (std::set<int32_t>{6}));
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_FALSE(Redrawn());
}

TEST_F(MapCmds, TheMapCommandsWantAMap)
{
    TForm1& form = StartWithClassifier();
    using Handler = void (TForm1::*)();
    for (Handler h : std::initializer_list<Handler>{&TForm1::DeleteZnkMenuClick, &TForm1::ShowObjSemClick, &TForm1::SemChangeGrupClick,
                      &TForm1::VosstanUzelsClick}) {
        Ui.ExpectMessage("Нет карты.");
        (form.*h)();
        Ui.Verify();
    }
}

TEST_F(MapCmds, TheKindSwitchesChangeEveryObjectOfThePickedCode)
{
    TForm1& form = Open([] {
        Add(3, 3, 4120, {{4300100, 500500}, {4300200, 500600}, {4300100, 500600}, {4300100, 500500}});
        Add(4, 5, 4120, {{4300100, 500500}, {4300200, 500600}, {4300100, 500600}, {4300100, 500500}});
        Add(5, 3, 3110, {{4300100, 500500}, {4300200, 500600}, {4300100, 500600}, {4300100, 500500}});
    });
    Pick(form, 2);
    form.Change35Menu->trigger();
    EXPECT_EQ(Object(2)->Kind, 5);
    EXPECT_EQ(Object(3)->Kind, 5);
    EXPECT_EQ(Object(4)->Kind, 5);
    EXPECT_EQ(Object(5)->Kind, 3);
    EXPECT_EQ(CurrentCode, 4120);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_TRUE(Redrawn());

    Canvas.Clear();
    Pick(form, 4);
    form.Change53Menu->trigger();
    EXPECT_EQ(Object(2)->Kind, 3);
    EXPECT_EQ(Object(3)->Kind, 3);
    EXPECT_EQ(Object(4)->Kind, 3);
    EXPECT_TRUE(Redrawn());
}

TEST_F(MapCmds, HighlightingDrawsOnlyTheObjectsOfTheCurrentCodeInYellow)
{
    TForm1& form = Open([] { Add(3, 2, 3110, {{4300100, 500500}, {4300200, 500600}}); });
    form.FindObjectMode = 1;
    form.FindButton->SetDown(true);
    form.BlinkOn = 1;
    ScreenPoints3 = {{1, 1}};
    CurrentCode = 3110;

    form.ShowObjSem->trigger();

    EXPECT_EQ(Canvas.Drawn, (std::set<int32_t>{1, 3}));
    ASSERT_FALSE(Canvas.Calls.empty());
    for (const auto& call : Canvas.Calls) EXPECT_EQ(call.Pen.Color, clYellow) << call.Op;
    EXPECT_NE(Canvas.Calls.front().Op, "FillRect"); // over the picture as it is
    EXPECT_EQ(form.FindObjectMode, 0);
    EXPECT_FALSE(form.FindButton->Down());
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_TRUE(ScreenPoints3.empty());
    EXPECT_EQ(form.StatusBar1->Panel(3).Style, psText);

    // through the layer filter: not at all when the code is not chosen
    Canvas.Clear();
    Canvas.Drawn.clear();
    LayerFilter = 1;
    ChosenCodes = {4120, 0};
    form.ShowObjSem->trigger();
    EXPECT_TRUE(Canvas.Calls.empty());

    // no object of the code: the picture stays as it was
    LayerFilter = 0;
    CurrentCode = 9999;
    form.ShowObjSem->trigger();
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(MapCmds, TheCodeReplacementShowsItsDialog)
{
    TForm1& form = Open();
    Ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Замена семантики");
        return int(mrCancel);
    }, "SemChangeFrm");
    form.SemChangeGrup->trigger();
}

TEST_F(MapCmds, RebuildingTheNodesTakesThemFromTheObjectsEnds)
{
    TForm1& form = Open([] {
        ObjectList[1]->StartNode = 0;
        ObjectList[1]->EndNode = 1;
    });
    NodeList.clear();
    form.ShowUzls->SetEnabled(false);
    ASSERT_EQ(form.NodesModified, 0);

    form.VosstanUzels->trigger();

    ASSERT_EQ(NodeList.size(), 2u);
    for (const auto& n : NodeList) {
        const TXY& end = n->Number == 0 ? Object(1)->Points.front() : Object(1)->Points.back();
        EXPECT_EQ(n->X, end.X) << n->Number;
        EXPECT_EQ(n->Y, end.Y) << n->Number;
    }
    EXPECT_TRUE(form.ShowUzls->Enabled());
    EXPECT_TRUE(form.ChangeUzl->Enabled());
    EXPECT_EQ(form.NodesModified, 1); // so the shut-down offers to save them
}

// The commands walk the whole list, but the object-editing items stay bound
// to the object the user picked, not to the last object walked.
TEST_F(MapCmds, ThePickedObjectStaysCurrentAfterAWholeMapCommand)
{
    using Handler = void (TForm1::*)();
    struct Case {
        const char* Name;
        Handler Command;
        int32_t Picked;
        std::function<void(TScriptedUi&)> Script;
    };
    const Case cases[] = {
        {"nodes", &TForm1::VosstanUzelsClick, 1, {}},
        {"kind switch", &TForm1::Change35MenuClick, 1, {}},
        {"picked type", &TForm1::DelGrupSemMenuClick, 1, {}},
        {"highlight", &TForm1::ShowObjSemClick, 1, {}},
        {"inside an area", &TForm1::DelConteinerMenuClick, 2, [](TScriptedUi& ui) { ui.ExpectInput("3", "1"); }},
        {"code replacement", &TForm1::SemChangeGrupClick, 1,
         [](TScriptedUi& ui) {
             ui.ExpectModal([](QDialog& d) {
                 auto& f = dynamic_cast<TSemChangeFrm&>(d);
                 f.OldCode = 1201;
                 f.Button3Click(); // the point to the end of the list
                 return int(mrCancel);
             }, "SemChangeFrm");
         }},
    };
    for (const Case& c : cases) {
        TForm1& form = Open([] { Add(3, 2, 3110, {{4300100, 500500}, {4300200, 500600}}); });
        CurrentCode = 3110;
        Pick(form, c.Picked);
        if (c.Script) c.Script(Ui);

        (form.*c.Command)();
        Ui.Verify();

        EXPECT_EQ(CurrentObject, Object(c.Picked)) << c.Name;
        Form.reset();
    }
}

// Saving, the theoretical-size save, all pickets and the two font commands
// walk the whole list; then every command the window offers after a pick is
// run in turn (questions answered Yes, everything else cancelled): while the
// object items stay enabled, the picked object is the current one.
TEST_F(MapCmds, EveryCommandAfterAPickLeavesThePickedObjectCurrent)
{
    const auto pick = [&](TForm1& form) {
        CurrentCode = 3110;
        Pick(form, 1);
        return Object(1);
    };
    const auto open = [&] { return &Open([] { Add(3, 2, 3110, {{4300100, 500500}, {4300200, 500600}}); }); };
    struct TNamed {
        const char* Name;
        TMenuItem* TForm1::*Item;
    };
    const TNamed named[] = {{"Сохранить", &TForm1::SaveFile},
                            {"Сохранить в теоретических размерах", &TForm1::SaveTeorPazm},
                            {"Показать пикеты (все)", &TForm1::PiketButton},
                            {"шрифт характеристик", &TForm1::ChangeFontChars},
                            {"шрифт отметок", &TForm1::ChangeFontOtm}};
    for (const TNamed& c : named) {
        TForm1& form = *open();
        TObj* picked = pick(form);
        TAnsweringUi answers;
        TMenuItem* item = form.*c.Item;
        item->SetEnabled(true);
        item->trigger();
        EXPECT_EQ(CurrentObject, picked) << c.Name;
        Form.reset();
    }

    // every command: those that end the program are left out
    const std::set<QString> leftOut = {"FileExitMenu", "ExitButton"};
    QStringList names;
    {
        TForm1& form = *open();
        for (const QAction* a : form.findChildren<QAction*>())
            if (!a->objectName().isEmpty() && !leftOut.count(a->objectName())) names << a->objectName();
        Form.reset();
    }
    ASSERT_GT(names.size(), 100);
    for (const QString& name : names) {
        TForm1& form = *open();
        TObj* picked = pick(form);
        QAction* a = form.findChild<QAction*>(name);
        if (!a || !a->isEnabled()) {
            Form.reset();
            continue;
        }
        {
            TAnsweringUi answers;
            a->trigger();
        }
        if (form.DeleteObjMenu->Enabled()) {
            EXPECT_EQ(CurrentObject, picked) << name.toStdString();
        }
        Form.reset();
    }
}

TEST_F(MapCmds, TheControlWindowIsMadeOnceAndShownAgain)
{
    TForm1& form = StartWithClassifier();
    form.ControlMenu->trigger();
    ASSERT_FALSE(ControlForm.isNull());
    TControlForm* first = ControlForm.data();
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    first->hide();
    form.ControlMenu->trigger();
    EXPECT_EQ(ControlForm.data(), first);
    EXPECT_TRUE(first->isVisible());
    FreeControlForm();
}

} // namespace
