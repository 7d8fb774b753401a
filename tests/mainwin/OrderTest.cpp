// The drawing order commands and the code layers: the picked object, the
// areas and the current code to the front or the back of the object list;
// the layer lists, the layer filter and the current layer.
#include "MapWinTestSupport.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class Order : public TSmallMapTest {
protected:
    // The small plane map (a point 0 of 1201, a line 1 of 3110, an area 2 of
    // 4120) with an object of kind 0 (3), one of kind 6 (4), an area of kind
    // 5 (5) and a second line of 3110 (6) after it.
    TForm1& Open()
    {
        TForm1& form = OpenSmallMap(Canvas, false, [] {
            Add(3, 0, 1201);
            Add(4, 6, 1201);
            Add(5, 5, 4120);
            Add(6, 2, 3110);
        });
        Canvas.Drawn.clear();
        return form;
    }
    static void Add(int32_t number, uint8_t kind, int32_t code)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = code;
        o->SetPoints({{4300100.0 + number, 500600}, {4300200, 500700}, {4300100, 500700}, {4300100.0 + number, 500600}});
        AppendObject(std::move(o));
        LastObjectNumber = number;
    }
    static std::vector<int32_t> Numbers()
    {
        std::vector<int32_t> out;
        for (const auto& o : ObjectList) out.push_back(o->Number);
        return out;
    }
    static TObj* Object(int32_t number)
    {
        for (const auto& o : ObjectList)
            if (o->Number == number) return o.get();
        return nullptr;
    }
    void Pick(TForm1& form, int32_t number)
    {
        CurrentObject = Object(number);
        ASSERT_NE(CurrentObject, nullptr);
        form.FindObjectMode = 1;
        form.FindButton->SetDown(true);
        form.BlinkOn = 1;
        form.BlickButton->SetDown(true);
        form.EnableObjectMenus();
        form.BlickButton->SetEnabled(true);
    }

    TObjectTrackingCanvas Canvas;
};

TEST_F(Order, EveryCommandOfTheOrderAndTheLayerFilterWantsAMap)
{
    TForm1& form = StartWithClassifier();
    using Handler = void (TForm1::*)();
    for (Handler h : std::initializer_list<Handler>{&TForm1::BringToFirstClick, &TForm1::SendToLastClick, &TForm1::BringtofrontClick,
                      &TForm1::SendToBackClick, &TForm1::GrupToFrontMenuClick, &TForm1::GrupToBackMenuClick,
                      &TForm1::ShowCushesClick, &TForm1::SloyOtklClick}) {
        Ui.ExpectMessage("Нет карты.");
        (form.*h)();
        Ui.Verify();
    }
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

TEST_F(Order, TheCommandsGiveTheNewOrder)
{
    using Handler = void (TForm1::*)();
    struct Case {
        const char* Name;
        Handler Command;
        int32_t Picked;
        int32_t Code;
        std::vector<int32_t> After;
        bool Group;
    };
    const Case cases[] = {
        {"picked to the front", &TForm1::BringToFirstClick, 5, 0, {5, 0, 1, 2, 3, 4, 6}, false},
        {"picked to the back", &TForm1::SendToLastClick, 1, 0, {0, 2, 3, 4, 5, 6, 1}, false},
        {"first to the front", &TForm1::BringToFirstClick, 0, 0, {0, 1, 2, 3, 4, 5, 6}, false},
        {"last to the back", &TForm1::SendToLastClick, 6, 0, {0, 1, 2, 3, 4, 5, 6}, false},
        {"areas to the front", &TForm1::BringtofrontClick, 1, 0, {2, 5, 0, 1, 3, 4, 6}, true},
        {"areas to the back", &TForm1::SendToBackClick, 1, 0, {0, 1, 3, 4, 6, 2, 5}, true},
        {"code to the front", &TForm1::GrupToFrontMenuClick, 1, 3110, {1, 6, 0, 2, 3, 4, 5}, true},
        {"code to the back", &TForm1::GrupToBackMenuClick, 1, 1201, {1, 2, 5, 6, 0, 3, 4}, true},
    };
    for (const Case& c : cases) {
        TForm1& form = Open();
        ASSERT_EQ(Numbers(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
        CurrentCode = c.Code;
        Pick(form, c.Picked);

        (form.*c.Command)();

        EXPECT_EQ(Numbers(), c.After) << c.Name;
        EXPECT_EQ(form.ModifiedFlags[0], 1) << c.Name; // also when nothing moved
        EXPECT_FALSE(form.BringToFirst->Enabled()) << c.Name;
        EXPECT_EQ(form.BlinkOn, 0) << c.Name;
        EXPECT_FALSE(form.BlickButton->Down()) << c.Name;
        EXPECT_EQ(form.FindObjectMode, c.Group ? 0 : 1) << c.Name;
        EXPECT_EQ(form.FindButton->Down(), !c.Group) << c.Name;
        EXPECT_TRUE(Canvas.Calls.empty()) << c.Name; // shown at the next redraw
        Form.reset();
    }
}

TEST_F(Order, MovingAnObjectThatIsNotInTheMapChangesNothing)
{
    TForm1& form = Open();
    TObj stray;
    CurrentObject = &stray;
    form.BringToFirstClick();
    form.SendToLastClick();
    CurrentObject = nullptr;
    form.BringToFirstClick();
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

TEST_F(Order, ShowingLayersSwitchesTheFilterOnAndRedraws)
{
    WriteTextLines(InWork("Sloys.rtf"), {"Relief", "Rivers"});
    WriteTextLines(InWork("Rivers.rtf"), {"clBlue", "3110"});
    TForm1& form = Open();
    form.NazShow->SetChecked(false);
    Ui.ExpectModal([](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("CheckListBox1");
        EXPECT_EQ(list->count(), 2);
        list->item(1)->setCheckState(Qt::Checked);
        d.findChild<QPushButton*>("SpeedButton1")->setChecked(true);
        d.findChild<QPushButton*>("Button1")->click();
        return int(mrOk);
    }, "ViewSloysFrm");

    form.ShowCushes->trigger();

    EXPECT_EQ(ChosenCodes, (TSk{3110, 0}));
    EXPECT_EQ(LayerFilter, 1);
    EXPECT_EQ(AreaOutlineOnly, 1);
    EXPECT_TRUE(form.SloyOtkl->Checked());
    EXPECT_EQ(Canvas.Drawn, (std::set<int32_t>{1, 6}));
}

TEST_F(Order, ClosingTheLayerDialogLeavesEverythingAsItWas)
{
    TForm1& form = Open();
    Ui.ExpectModal([](QDialog&) { return int(mrCancel); }, "ViewSloysFrm");
    form.ShowCushes->trigger();
    EXPECT_TRUE(ChosenCodes.empty());
    EXPECT_EQ(LayerFilter, 0);
    EXPECT_FALSE(form.SloyOtkl->Checked());
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(Order, TheFilterSwitchTurnsOffForgetsTheLayersAndThenSaysSo)
{
    TForm1& form = Open();
    ChosenCodes = {3110, 0};
    LayerFilter = 1;
    AreaOutlineOnly = 1;
    form.SloyOtkl->SetChecked(true);

    form.SloyOtkl->trigger(); // off
    EXPECT_FALSE(form.SloyOtkl->Checked());
    EXPECT_EQ(LayerFilter, 0);
    EXPECT_EQ(AreaOutlineOnly, 0);
    EXPECT_TRUE(ChosenCodes.empty());

    Ui.ExpectMessage("Слои не указаны.");
    form.SloyOtkl->trigger(); // nothing chosen any more
    EXPECT_FALSE(form.SloyOtkl->Checked());
    EXPECT_EQ(LayerFilter, 0);

    // chosen again: the switch turns the filter on without a redraw
    ChosenCodes = {1201, 0};
    form.SloyOtkl->trigger();
    EXPECT_TRUE(form.SloyOtkl->Checked());
    EXPECT_EQ(LayerFilter, 1);
    EXPECT_EQ(AreaOutlineOnly, 1);
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(Order, TheLayerButtonSetsTheCurrentLayerAndShowsIt)
{
    TForm1& form = StartWithClassifier();
    Ui.ExpectModal([](QDialog& d) {
        d.findChild<QListWidget*>("ListBox1")->setCurrentRow(2);
        return int(mrOk);
    }, "SloiObjFrm");
    form.SloyShowButton->trigger();
    Ui.Verify();
    EXPECT_EQ(CurrentLayer, 2);
    ASSERT_NE(ChosenLayerName, "");
    EXPECT_EQ(form.StatusBar2->PanelText(0), "Слой: " + ChosenLayerName);

    Ui.ExpectModal([](QDialog&) { return int(mrCancel); }, "SloiObjFrm");
    form.SloyShowButton->trigger();
    EXPECT_EQ(CurrentLayer, -1);
    EXPECT_EQ(ChosenLayerName, "");
    EXPECT_EQ(form.StatusBar2->PanelText(0), "Слой: ");
}

TEST_F(Order, TheLayerEditorIsShownWithoutAMap)
{
    TForm1& form = StartWithClassifier();
    Ui.ExpectModal([](QDialog&) { return int(mrCancel); }, "SloysForm");
    form.FormCushes->trigger();
}

} // namespace
