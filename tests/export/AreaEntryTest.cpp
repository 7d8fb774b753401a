// The area entry dialog and the main window's area commands: "P", the area
// of a linear object and the summing of several objects into one contour,
// through the scripted UI.

#include "AreaTestSupport.h"

#include "export/AreaControls.h"
#include "platform/Widgets.h"

#include "model/ObjInfoUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

class AreaEntryTest : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        Form.MapFileName = Path("map.bim");
        AreaTableLoaded = true;
        AreaTableFileName = Path("Farm");
        FillColumnHeadings();
    }
    TAreaCommandContext Ctx()
    {
        return TAreaCommandContext{Form, SummaButton, FindButton, FindObjectMode, [this] { ++Disabled; }};
    }
    void InTab()
    {
        TAreaCommandContext c = Ctx();
        InTabCommand(c);
    }
    // The dialog's column list: position p stands for column number p + 2.
    static void Choose(TPrepAreaForm& f, int columnNumber)
    {
        f.ComboBox1->setCurrentIndex(columnNumber - 2);
        emit f.ComboBox1->activated(columnNumber - 2);
    }
    static TPrepAreaForm& Dlg(QDialog& d) { return dynamic_cast<TPrepAreaForm&>(d); }
    // A dialog of its own (as "P" creates it).
    std::unique_ptr<TPrepAreaForm> Dialog(const std::string& contour, const std::string& area)
    {
        auto f = std::make_unique<TPrepAreaForm>();
        f->Edit1->setText(QString::fromStdString(contour));
        f->Edit2->setText(QString::fromStdString(area));
        return f;
    }

    TToolButton SummaButton, FindButton;
    uint8_t FindObjectMode = 0;
    int Disabled = 0;
};

TEST_F(AreaEntryTest, PRefusesWithoutMapTableOrFarm)
{
    struct Case {
        bool Map, Loaded, File;
        const char* Message;
    };
    const Case cases[] = {
        {false, true, true, "Нет карты."},
        {true, false, true, "Загрузите таблицу."},
        {true, true, false, "Укажите: Вилоят - Туман - Хоз-во."},
    };
    for (const Case& c : cases) {
        Form.MapFileName = c.Map ? Path("map.bim") : "";
        AreaTableLoaded = c.Loaded;
        AreaTableFileName = c.File ? Path("Farm") : "";
        Ui.ExpectMessage(c.Message);
        InTab();
        Ui.Verify();
    }
}

TEST_F(AreaEntryTest, PEntersThePickedAreaAndLabelsTheObject)
{
    TObj& o = AddObject(4, 3, Square(0, 0, 100), "  7 ");
    Form.MeasuredValue = 1.5;
    Ui.ExpectModal(
        [&](QDialog& d) {
            TPrepAreaForm& f = Dlg(d);
            EXPECT_EQ(f.Edit1->text().toStdString(), "7");
            EXPECT_EQ(f.Edit2->text().toStdString(), "1.50");
            EXPECT_EQ(f.Label9->text().toStdString(), "Farm");
            Choose(f, 5);
            f.OkButton->click();
            return f.result();
        },
        "PrepAreaForm");
    InTab();
    ASSERT_EQ(AreaRows.size(), 1u);
    EXPECT_EQ(AreaRows[0]->Contour, "7");
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{4, 1.5}}));
    EXPECT_EQ(o.Label, "7");
    EXPECT_EQ(Form.ModifiedFlags[0], 1);
    EXPECT_TRUE(AreaTableModified);
}

TEST_F(AreaEntryTest, ExitBeforeChoosingAColumnLeavesTheLabel)
{
    TObj& o = AddObject(4, 3, Square(0, 0, 100), "old");
    Ui.ExpectModal([&](QDialog& d) {
        Dlg(d).Edit1->setText("9");
        Dlg(d).BitBtn2->click();
        return d.result();
    });
    InTab();
    EXPECT_EQ(o.Label, "old");
    EXPECT_EQ(Form.ModifiedFlags[0], 0);
    EXPECT_TRUE(AreaRows.empty());
}

TEST_F(AreaEntryTest, PMeasuresALineAsAStripOnceAndAsksItsWidth)
{
    TObj& o = AddObject(5, 2, {{0, 0}, {100, 0}}, "3");
    FindButton.SetDown(true);
    Ui.ExpectInput("", "10");
    Ui.ExpectModal(
        [](QDialog& d) {
            d.findChild<QRadioButton*>("RadioButton2")->setChecked(true);
            return int(mrOk);
        },
        "LargerFrm");
    Ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(Dlg(d).Edit2->text().toStdString(), "0.05"); // 100 m × 10 m / 2
        return int(mrCancel);
    });
    InTab();
    EXPECT_EQ(Ui.Prompts[0].Caption, "Ширина");
    EXPECT_EQ(o.Width, 10);
    EXPECT_EQ(LastAreaObjectNumber, 5);
    EXPECT_EQ(Form.ModifiedFlags[0], 1);

    // the same object again: not measured again, the value as it stands
    Form.MeasuredValue = 0;
    Ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(Dlg(d).Edit2->text().toStdString(), "0.00");
        return int(mrCancel);
    });
    InTab();
}

TEST_F(AreaEntryTest, AWidthThatIsNotANumberStopsP)
{
    TObj& o = AddObject(5, 2, {{0, 0}, {100, 0}});
    FindButton.SetDown(true);
    Ui.ExpectInput("", "1,5");
    Ui.ExpectMessage("Ошибка в ширине-не допустимый символ.");
    InTab();
    EXPECT_EQ(o.Width, 0);
    EXPECT_EQ(LastAreaObjectNumber, 0);
}

TEST_F(AreaEntryTest, AValueForAnExistingCellAsksBeforeReplacing)
{
    AddRow("7", {{4, 1.5}});
    for (bool yes : {false, true}) {
        auto f = Dialog("7", "2");
        Ui.ExpectYesNo("Контур=7 Колонка=5 есть S=1.50\nЗаменить на=2 ?", yes);
        f->AddAreaValue("7", 4, 2.0);
        EXPECT_EQ(AreaRows[0]->Cells[0].Value, yes ? 2.0 : 1.5);
        EXPECT_EQ(f->Label1->text().toStdString(), "Пашня орош.");
        EXPECT_EQ(AreaRows[0]->Count, 1);
    }
}

TEST_F(AreaEntryTest, AValueGoesToANewRowOrANewCell)
{
    auto f = Dialog("", "");
    f->AddAreaValue("12345678901", 1, 3);
    f->AddAreaValue("1234567890", 5, 1);
    ASSERT_EQ(AreaRows.size(), 1u);
    EXPECT_EQ(AreaRows[0]->Contour, "1234567890");
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{1, 3}, {5, 1}}));
    EXPECT_EQ(AreaRows[0]->Count, 2);
}

TEST_F(AreaEntryTest, ChoosingAFilledColumnOffersSumReplaceOrSkip)
{
    AddRow("7", {{4, 1.5}});
    auto f = Dialog("7", "2");
    Choose(*f, 5);
    EXPECT_FALSE(f->Panel1->isHidden());
    EXPECT_EQ(f->Label1->text().toStdString(), "5. Пашня орош.");
    EXPECT_EQ(f->Edit3->text().toStdString(), "1.50");
    EXPECT_FALSE(f->OkButton->isEnabled());
    EXPECT_EQ(f->Edit6->text().toStdString(), "5");
    f->SumButton->click();
    EXPECT_DOUBLE_EQ(AreaRows[0]->Cells[0].Value, 3.5);
    EXPECT_TRUE(AreaTableModified);

    auto g = Dialog("7", "0.25");
    Choose(*g, 5);
    g->ChangButton->click();
    EXPECT_DOUBLE_EQ(AreaRows[0]->Cells[0].Value, 0.25);
    EXPECT_TRUE(g->Panel1->isHidden());

    auto h = Dialog("7", "1");
    Choose(*h, 6); // no cell there
    Ui.ExpectMessage("Колонка не найдена");
    h->SumButtonClick();
}

TEST_F(AreaEntryTest, TheDialogRefusesWhatIsMissing)
{
    auto f = Dialog("", "1");
    Ui.ExpectMessage("Не указали номер контура.");
    Choose(*f, 5);
    EXPECT_EQ(f->ComboBox1->currentIndex(), -1);

    Ui.ExpectMessage("Не выбрано название колонки.");
    f->OkButton->click();
    EXPECT_EQ(ChosenColumn, 0);

    f->ComboBox1->setCurrentIndex(0);
    Ui.ExpectMessage("Не указали номер контура.");
    f->OkButton->click();

    f->Edit1->setText("3");
    f->Edit2->setText("abc");
    Ui.ExpectMessage("Площадь не число");
    f->OkButton->click();
    EXPECT_TRUE(AreaRows.empty());
}

TEST_F(AreaEntryTest, OkTrimsTheContourButAColumnChangeDoesNot)
{
    auto f = Dialog(" 8 ", "4,5");
    Choose(*f, 3);
    EXPECT_EQ(ContourNumber, " 8 ");
    f->OkButton->click();
    EXPECT_EQ(ContourNumber, "8");
    ASSERT_EQ(AreaRows.size(), 1u);
    EXPECT_EQ(AreaRows[0]->Contour, "8");
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{2, 4.5}}));
}

TEST_F(AreaEntryTest, TheRowGridShowsAndStoresTheContoursRow)
{
    AddRow("7", {{1, 10}, {4, 2.5}});
    AddRow("8", {{1, 1}});
    auto f = Dialog("7", "");
    f->GridButton->click();
    EXPECT_FALSE(f->StringGrid1->isHidden());
    EXPECT_EQ(f->StringGrid1->Cell(0, 2), "7");
    EXPECT_EQ(f->StringGrid1->Cell(1, 2), "10.00");
    EXPECT_EQ(f->StringGrid1->Cell(4, 2), "2.50");
    EXPECT_EQ(f->StringGrid1->Cell(0, 0), "№ контура");
    EXPECT_EQ(f->StringGrid1->Cell(35, 1), "36");

    f->StringGrid1->EditCell(4, 2, "");
    f->StringGrid1->EditCell(6, 2, "1,25");
    EXPECT_TRUE(AreaRowEdited);
    EXPECT_TRUE(f->SaveStrButton->isEnabled());
    f->SaveStrButton->click();
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{1, 10}, {6, 1.25}}));
    EXPECT_EQ(AreaRows[1]->Contour, "8");
    EXPECT_FALSE(AreaRowEdited);
    EXPECT_TRUE(f->StringGrid1->isHidden());
    EXPECT_FALSE(f->GridButton->isChecked());

    // a cell that is not a number: reported, nothing stored
    f->GridButton->click();
    f->StringGrid1->EditCell(2, 2, "x");
    Ui.ExpectMessage("не число");
    f->SaveStrButton->click();
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{1, 10}, {6, 1.25}}));

    auto g = Dialog("99", "");
    Ui.ExpectMessage("На данный контур записи нет.");
    g->GridButton->click();
    EXPECT_TRUE(g->StringGrid1->isHidden());
    EXPECT_FALSE(g->GridButton->isChecked());
}

TEST_F(AreaEntryTest, TheColumnRemainderIsTheFirstCellLessTheRange)
{
    AddRow("5", {{1, 10}, {4, 3}, {5, 2}});
    auto f = Dialog("5", "");
    f->CalcColumnRemainder("5", 4, 35, 2);
    EXPECT_EQ(AreaRows[0]->Cells.back(), (TClnk{2, 5}));
    EXPECT_EQ(AreaRows[0]->Count, 4);
    // a target inside the range: its old value counts in the sum
    Ui.ExpectMessage("6 - есть");
    f->CalcColumnRemainder("5", 4, 35, 5);
    EXPECT_DOUBLE_EQ(AreaRows[0]->Cell(5)->Value, 10 - 3 - 2);
    f->CalcColumnRemainder("none", 4, 35, 2); // no row: nothing
    EXPECT_EQ(AreaRows.size(), 1u);
}

TEST_F(AreaEntryTest, CalcSumChecksItsFieldsInOrder)
{
    AddRow("5", {{1, 10}, {4, 3}});
    auto f = Dialog("", "");
    f->Edit5->clear();
    Ui.ExpectMessage("Не выбрано название колонки.");
    f->CalcSumButton->click();
    f->ComboBox1->setCurrentIndex(0);
    const std::pair<QLineEdit*, const char*> steps[] = {
        {f->Edit1, "Не указали номер контура."},
        {f->Edit4, "Не указали начальный номер колонки."},
        {f->Edit5, "Не указали конечный номер колонки."},
        {f->Edit6, "Не указали номер колонки, в которую занести."},
    };
    const char* fill[] = {"5", "5", "36", "3"};
    for (size_t i = 0; i < 4; ++i) {
        Ui.ExpectMessage(steps[i].second);
        f->CalcSumButton->click();
        steps[i].first->setText(fill[i]);
    }
    f->Edit6->setText("40");
    Ui.ExpectMessage("от 2 до 36");
    f->CalcSumButton->click();
    f->Edit6->setText("3x");
    Ui.ExpectMessage("is not a valid integer value");
    f->CalcSumButton->click();
    EXPECT_EQ(AreaRows[0]->Count, 2);

    f->Edit6->setText("3");
    f->CalcSumButton->click();
    EXPECT_EQ(AreaRows[0]->Cells.back(), (TClnk{2, 7}));
    EXPECT_EQ(ChosenColumn, 3);
    EXPECT_TRUE(f->GridButton->isChecked());
    EXPECT_EQ(f->StringGrid1->Cell(2, 2), "7.00");
}

TEST_F(AreaEntryTest, SaveAllWritesTheTableFile)
{
    AddRow("1", {{1, 2}});
    auto f = Dialog("", "");
    f->SaveButton->click();
    EXPECT_EQ(AreaTableFileName, Path("Farm.are"));
    ASSERT_TRUE(FileExists(Path("Farm.are")));
    AreaRows.clear();
    ASSERT_TRUE(ReadAreaTable(Path("Farm.are")));
    EXPECT_EQ(AreaRows[0]->Contour, "1");

    AreaTableLoaded = false;
    Ui.ExpectMessage("Загрузите таблицу.");
    f->SaveButton->click();
    AreaTableFileName.clear();
    Ui.ExpectMessage("Укажите Вилоят - Туман - Хоз-во.");
    f->SaveButton->click();
}

TEST_F(AreaEntryTest, SummingAddsTheAreasOfSeveralObjectsIntoOneContour)
{
    TAreaCommandContext c = Ctx();
    SummaButton.SetDown(true);
    Ui.ExpectInput("", "12");
    SummaButtonCommand(c);
    EXPECT_EQ(Ui.Prompts.back().Caption, "Номер контура");
    EXPECT_TRUE(FindButton.Down());
    EXPECT_EQ(FindObjectMode, 1);

    TObj& a = AddObject(3, 3, Square(0, 0, 100)); // 1 ha
    SummaMenuCommand(c);
    Ui.ExpectMessage("Площадь данного объекта только что была прибавлена.");
    SummaMenuCommand(c);
    TObj& line = AddObject(4, 2, {{0, 0}, {0, 50}}); // 50 m, 10 m wide, whole width
    Ui.ExpectInput("", "10");
    Ui.ExpectModal([](QDialog&) { return int(mrOk); }, "LargerFrm");
    SummaMenuCommand(c);
    TObj& point = AddObject(6, 1, {{5, 5}});
    SummaMenuCommand(c);
    EXPECT_DOUBLE_EQ(SummedArea, 1.05);
    EXPECT_DOUBLE_EQ(Form.MeasuredValue, 1.05);
    EXPECT_EQ(Form.StatusBar1->PanelText(3), "Сумма площадей=      1.05 га.");
    for (TObj* o : {&a, &line, &point}) EXPECT_EQ(o->Label, "12");

    // "P" opens with the sum and the last label, and ends the summing
    Ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(Dlg(d).Edit2->text().toStdString(), "1.05");
        EXPECT_EQ(Dlg(d).Edit1->text().toStdString(), "12");
        return int(mrCancel);
    });
    InTab();
    EXPECT_FALSE(SummaButton.Down());
    EXPECT_FALSE(FindButton.Down());
    EXPECT_EQ(FindObjectMode, 0);
    EXPECT_EQ(SummedArea, 0);
}

TEST_F(AreaEntryTest, SummingWithoutAContourNumberReleasesTheButton)
{
    TAreaCommandContext c = Ctx();
    SummaButton.SetDown(true);
    Ui.ExpectInput("", "");
    Ui.ExpectMessage("Не указали номер контура.");
    SummaButtonCommand(c);
    EXPECT_FALSE(SummaButton.Down());
    // the summing menu adds nothing while the button is up
    AddObject(3, 3, Square(0, 0, 100));
    SummaMenuCommand(c);
    EXPECT_EQ(SummedArea, 0);
}

TEST_F(AreaEntryTest, TheAreaOfALinearObject)
{
    TAreaCommandContext c = Ctx();
    Ui.ExpectMessage("Укажите объект!");
    AreaLineCommand(c);

    TObj& o = AddObject(2, 2, {{0, 0}, {30, 40}}); // 50 m
    Ui.ExpectInput("", "4");
    AreaLineCommand(c);
    EXPECT_EQ(Ui.Prompts.back().Caption, "Ширина объекта");
    EXPECT_EQ(Ui.Prompts.back().Detail, "1");
    EXPECT_DOUBLE_EQ(Form.MeasuredValue, 0.02);
    EXPECT_EQ(Form.StatusBar1->PanelText(4), "Площадь=0.020 га.");
    EXPECT_EQ(Form.StatusBar1->PanelText(5), "Длина= 50.0 м.");
    EXPECT_EQ(o.Width, 4);
    EXPECT_EQ(Disabled, 1);
    EXPECT_EQ(Form.ModifiedFlags[0], 1); // the width is stored in the map

    Ui.ExpectInput("", "x");
    Ui.ExpectMessage("Ошибка в ширине-не допустимый символ.");
    AreaLineCommand(c);
    EXPECT_EQ(Ui.Prompts[Ui.Prompts.size() - 2].Detail, "4.0");
    EXPECT_EQ(o.Width, 4);
    EXPECT_EQ(Disabled, 1);
}

TEST_F(AreaEntryTest, SummingTakesComplexAreasAndMeasuresGeographicSheetsOnThePlane)
{
    TAreaCommandContext c = Ctx();
    SummaButton.SetDown(true);
    Ui.ExpectInput("", "3");
    SummaButtonCommand(c);
    AddObject(8, 5, Square(0, 0, 100)); // a complex area
    SummaMenuCommand(c);
    EXPECT_DOUBLE_EQ(SummedArea, 1);

    // a sheet in radians: the area is taken on the plane, in square metres
    CoordKind = 2;
    CoordUnits = 1;
    AxialMeridian = 63 * M_PI / 180;
    const double b = 40 * M_PI / 180, l = 63 * M_PI / 180, d = 0.001 * M_PI / 180;
    AddObject(9, 3, {{b, l}, {b + d, l}, {b + d, l + d}, {b, l + d}, {b, l}});
    double length = 0, area = 0;
    MeasureObjectGeographic(length, area, 2);
    ASSERT_GT(area, 1000); // about 111 m × 85 m
    SummaMenuCommand(c);
    EXPECT_NEAR(SummedArea, 1 + area / 10000, 1e-12);
}

TEST_F(AreaEntryTest, PWithoutACurrentObjectOpensTheDialogAndLabelsNothing)
{
    CurrentObject = nullptr;
    Form.MeasuredValue = 2;
    Ui.ExpectModal([](QDialog& d) {
        TPrepAreaForm& f = Dlg(d);
        EXPECT_EQ(f.Edit1->text().toStdString(), "");
        f.Edit1->setText("5");
        Choose(f, 2);
        f.OkButton->click();
        return f.result();
    });
    InTab();
    ASSERT_EQ(AreaRows.size(), 1u);
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{1, 2}}));
    EXPECT_EQ(Form.ModifiedFlags[0], 0);
}

} // namespace
