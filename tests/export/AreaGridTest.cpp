// The land-area table window: opening, importing and starting a table, the
// grid and the rows, totals and the check column, sorting, deleting rows,
// the control against the areas measured on the map, showing a contour on
// the map, saving and closing.

#include "AreaTestSupport.h"

#include "export/AreaControls.h"

#include <QListWidget>
#include <QToolButton>

namespace {

class AreaGridTest : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        PutLines("Viloyat.txt", {});
        RegionIndex = DistrictIndex = FarmIndex = -1;
        FarmName = "Farm";
    }
    // A window over the rows given (as opening the farm's table gives them).
    std::unique_ptr<TAreaGrig> Window()
    {
        auto w = std::make_unique<TAreaGrig>();
        AreaTableFileName = Path("Farm");
        w->RowsToGrid();
        return w;
    }
    static std::vector<std::string> Column(const TAreaGrig& w, int col)
    {
        std::vector<std::string> v;
        for (int r = 2; r < w.StringGrid1->RowCount(); ++r) v.push_back(w.StringGrid1->Cell(col, r));
        return v;
    }
    // A text table: N, then the 36 columns of N lines each.
    void PutText(const std::string& name, const std::vector<std::vector<std::string>>& rows)
    {
        std::vector<std::string> lines{std::to_string(rows.size())};
        for (int col = 0; col < kAreaColumns; ++col)
            for (const auto& r : rows) lines.push_back(col < static_cast<int>(r.size()) ? r[col] : "");
        PutLines(name, lines);
    }
};

TEST_F(AreaGridTest, RowsGoToTheGridAndBack)
{
    AddRow(" 3 ", {{1, 10}, {35, 0.5}});
    AddRow("4", {});
    auto w = Window();
    EXPECT_EQ(w->StringGrid1->RowCount(), 4);
    EXPECT_EQ(Column(*w, 0), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(w->StringGrid1->Cell(1, 2), "10.00");
    EXPECT_EQ(w->StringGrid1->Cell(35, 2), "0.50");
    EXPECT_EQ(AreaRows[0]->Contour, "3"); // kept trimmed in the row
    w->StringGrid1->EditCell(2, 3, "1,5");
    w->StringGrid1->EditCell(0, 2, "");    // a row without contour is dropped
    EXPECT_TRUE(GridModified);
    EXPECT_TRUE(AreaTableModified);
    ASSERT_TRUE(w->GridToRows());
    ASSERT_EQ(AreaRows.size(), 1u);
    EXPECT_EQ(AreaRows[0]->Contour, "4");
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{2, 1.5}}));
}

TEST_F(AreaGridTest, ACellThatIsNotANumberStopsTheSaveAndChangesNothing)
{
    AddRow("1", {{1, 2}});
    auto w = Window();
    w->StringGrid1->EditCell(3, 2, "2.5ha");
    Ui.ExpectMessage("Контур 1, колонка 4: не число '2.5ha'");
    EXPECT_FALSE(w->SaveButtonClick());
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{1, 2}}));
    EXPECT_FALSE(FileExists(Path("Farm.are")));
}

TEST_F(AreaGridTest, ATextTableIsImportedAndBecomesAnAreOnTheFirstSave)
{
    PutText("Farm.txt", {{"1", "10,5", "", "", "4.25"}, {"2", "3"}});
    auto w = std::make_unique<TAreaGrig>();
    AreaTableFileName = Path("Farm");
    w->LoadButtonClick();
    EXPECT_TRUE(AreaTableLoaded);
    EXPECT_EQ(AreaTableFileName, Path("Farm.txt"));
    EXPECT_EQ(w->StringGrid1->RowCount(), 4);
    EXPECT_EQ(w->StringGrid1->Cell(1, 2), "10,5");
    EXPECT_EQ(w->StringGrid1->Cell(4, 2), "4.25");
    ASSERT_EQ(AreaRows.size(), 2u);
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{1, 10.5}, {4, 4.25}}));
    EXPECT_FALSE(GridModified);
    ASSERT_TRUE(w->SaveButtonClick());
    EXPECT_EQ(AreaTableFileName, Path("Farm.are"));
    EXPECT_TRUE(FileExists(Path("Farm.are")));
}

TEST_F(AreaGridTest, ATextTableWithABadRowCountIsRefused)
{
    struct Case {
        std::vector<std::string> Lines;
        const char* Message;
    };
    const Case cases[] = {
        {{"две", "1"}, "'две' is not a valid integer value"},
        {{"5", "1", "2"}, "число строк таблицы 5"},
        {{"-1"}, "число строк таблицы -1"},
    };
    for (const Case& c : cases) {
        AddRow("keep", {});
        auto w = Window();
        PutLines("Farm.txt", c.Lines);
        Ui.ExpectMessage(c.Message);
        EXPECT_FALSE(w->ImportAreaText(Path("Farm.txt")));
        EXPECT_EQ(w->StringGrid1->Cell(0, 2), "keep");
        Ui.Verify();
        AreaRows.clear();
        AreaTableFileName.clear();
    }
}

TEST_F(AreaGridTest, AMissingTableOffersANewOne)
{
    auto w = std::make_unique<TAreaGrig>();
    AddRow("old", {});
    w->RowsToGrid();
    AreaTableFileName = Path("Farm");
    Ui.ExpectMessage("Таблица " + Path("Farm") + " не существует");
    Ui.ExpectYesNo("Новая таблица?", true);
    w->LoadButtonClick();
    EXPECT_TRUE(AreaTableLoaded);
    EXPECT_TRUE(AreaRows.empty());
    EXPECT_EQ(w->StringGrid1->RowCount(), 3);
    EXPECT_EQ(w->StringGrid1->Cell(0, 2), "");

    AreaTableLoaded = false;
    Ui.ExpectMessage("не существует");
    Ui.ExpectYesNo("Новая таблица?", false);
    w->LoadButtonClick();
    EXPECT_EQ(AreaTableFileName, "");
    EXPECT_FALSE(AreaTableLoaded);
    Ui.ExpectMessage("Укажите Вилоят - Туман - Хоз-во.");
    w->LoadButtonClick();
}

TEST_F(AreaGridTest, ADamagedTableShowsTheRowsReadBeforeTheDamage)
{
    AreFile f;
    f.Row("1", {{1, 1}});
    f.Row("2", {{1, 2}});
    Put("Farm.are", f.Bytes.substr(0, f.Bytes.size() - 2));
    auto w = std::make_unique<TAreaGrig>();
    AreaTableFileName = Path("Farm");
    Ui.ExpectMessage("Прочитано строк до повреждения: 1");
    w->LoadButtonClick();
    EXPECT_EQ(Column(*w, 0), (std::vector<std::string>{"1"}));
    // writing over it asks first
    Ui.ExpectYesNo("прочитан с ошибками", false);
    EXPECT_FALSE(w->SaveButtonClick());
}

TEST_F(AreaGridTest, TheTotalsRowSumsEveryColumnAndIsNeverStored)
{
    AddRow("1", {{1, 1.26}, {4, 1}});
    AddRow("2", {{1, 2}, {5, 0.5}});
    auto w = Window();
    w->StringGrid1->EditCell(4, 3, "0,3");
    w->ColSumButton->click();
    EXPECT_TRUE(TotalsShown);
    ASSERT_EQ(w->StringGrid1->RowCount(), 5);
    EXPECT_EQ(w->StringGrid1->Cell(0, 4), "Итого");
    EXPECT_EQ(w->StringGrid1->Cell(1, 4), "3.3"); // 3.26, one decimal
    EXPECT_EQ(w->StringGrid1->Cell(4, 4), "1.3");
    EXPECT_EQ(w->StringGrid1->Cell(9, 4), "0.0");
    w->ColSumButton->click();
    EXPECT_EQ(w->StringGrid1->RowCount(), 4);

    w->ColSumButton->click();
    ASSERT_TRUE(w->SaveButtonClick());
    EXPECT_FALSE(TotalsShown);
    EXPECT_FALSE(w->ColSumButton->isChecked());
    EXPECT_EQ(AreaRows.size(), 2u);
    AreaRows.clear();
    ASSERT_TRUE(ReadAreaTable(Path("Farm.are")));
    EXPECT_EQ(AreaRows.size(), 2u);
}

TEST_F(AreaGridTest, TheCheckColumnIsMeasuredLessTheCategories)
{
    AddRow("1", {{1, 10}, {4, 3}, {20, 4}});
    AddRow("2", {{1, 5}}); // no categories: left as it is
    auto w = Window();
    w->KontrolButton->click();
    EXPECT_TRUE(CheckShown);
    ASSERT_EQ(w->StringGrid1->ColCount(), 37);
    EXPECT_EQ(w->StringGrid1->Cell(36, 0), "Разность");
    EXPECT_EQ(w->StringGrid1->columnWidth(36), 54);
    EXPECT_EQ(Column(*w, 36), (std::vector<std::string>{"3.00", ""}));
    ASSERT_TRUE(w->SaveButtonClick());
    AreaRows.clear();
    ASSERT_TRUE(ReadAreaTable(Path("Farm.are")));
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{1, 10}, {4, 3}, {20, 4}}));
    w->KontrolButton->click();
    EXPECT_EQ(w->StringGrid1->ColCount(), 36);
}

TEST_F(AreaGridTest, SortingOrdersIntegerContoursAndRightAlignsThem)
{
    AddRow("10", {{1, 10}});
    AddRow("2", {{1, 2}});
    AddRow("3", {{1, 3}});
    auto w = Window();
    w->ColSumButton->click();
    w->SortButton->click();
    EXPECT_FALSE(TotalsShown);
    EXPECT_TRUE(w->ColSumButton->isChecked()); // still down: pressing it releases it
    EXPECT_EQ(Column(*w, 0), (std::vector<std::string>{"   2", "   3", "  10"}));
    EXPECT_EQ(Column(*w, 1), (std::vector<std::string>{"2.00", "3.00", "10.00"}));
    EXPECT_TRUE(GridModified);
    w->ColSumButton->click();
    EXPECT_EQ(w->StringGrid1->RowCount(), 5);
    ASSERT_TRUE(w->GridToRows());
    EXPECT_EQ(AreaRows[2]->Contour, "10");
}

TEST_F(AreaGridTest, ADeletedRowIsEmptiedAndDroppedWhenStored)
{
    AddRow("1", {{1, 1}});
    AddRow("2", {{1, 2}});
    auto w = Window();
    Ui.ExpectMessage("Укажите строку");
    w->DelStrButton->click();
    w->SelectStrButton->click();
    w->StringGrid1->ClickCell(3, 2);
    EXPECT_EQ(w->ChosenRow, 2);
    EXPECT_TRUE(w->ShowKartaButton->isEnabled());
    w->DelStrButton->click();
    EXPECT_EQ(w->ChosenRow, 0);
    EXPECT_FALSE(w->SelectStrButton->isChecked());
    EXPECT_EQ(w->StringGrid1->RowCount(), 4);
    EXPECT_EQ(w->StringGrid1->Cell(0, 2), "");
    ASSERT_TRUE(w->GridToRows());
    ASSERT_EQ(AreaRows.size(), 1u);
    EXPECT_EQ(AreaRows[0]->Contour, "2");
}

TEST_F(AreaGridTest, TheControlComparesTheTableWithTheAreasOnTheMap)
{
    AddObject(1, 3, Square(0, 0, 100), "1");       // 1 ha
    AddObject(2, 3, Square(0, 0, 50), "1");        // smaller: the largest counts
    AddObject(3, 2, {{0, 0}, {100, 0}}, "2").Width = 5; // a line: length × width
    AddObject(4, 3, Square(0, 0, 200), "1").MakeEmpty(); // deleted
    AddObject(5, 1, {{0, 0}}, "9");
    AddRow("1", {{1, 9}, {4, 1}, {5, 0.5}});
    AddRow("2", {});
    AddRow("3", {{4, 2}});
    auto w = Window();
    w->ColSumButton->click();
    w->ControlButton->click();
    EXPECT_FALSE(TotalsShown);
    EXPECT_FALSE(w->ListBox1->isHidden());
    ASSERT_EQ(w->ListBox1->count(), 3);
    EXPECT_EQ(w->ListBox1->item(0)->text().toStdString(), "1; Разность пл.= 0.50; На карте=1.00; В табл=1.50");
    EXPECT_EQ(w->ListBox1->item(1)->text().toStdString(), "2; Разность пл.= -0.05; На карте=0.05; В табл=0.00");
    EXPECT_EQ(w->ListBox1->item(2)->text().toStdString(), "3; Разность пл.= 2.00; На карте=0.00; В табл=2.00");
    EXPECT_EQ(CurrentObject, ObjectList.back().get());
    emit w->ListBox1->itemDoubleClicked(w->ListBox1->item(0));
    EXPECT_EQ(w->ListBox1->count(), 0);
    EXPECT_TRUE(w->ListBox1->isHidden());
}

TEST_F(AreaGridTest, AfterSortingTheControlStillFindsEachContour)
{
    AddObject(1, 3, Square(0, 0, 100), "10"); // 1 ha
    AddObject(2, 3, Square(0, 0, 200), " 2 "); // 4 ha, a label typed with blanks
    AddRow("10", {{4, 1}});
    AddRow("2", {{4, 4}});
    auto w = Window();
    w->SortButton->click();
    ASSERT_EQ(Column(*w, 0), (std::vector<std::string>{"   2", "  10"}));
    w->ControlButton->click();
    ASSERT_EQ(w->ListBox1->count(), 2);
    EXPECT_EQ(w->ListBox1->item(0)->text().toStdString(), "   2; Разность пл.= 0.00; На карте=4.00; В табл=4.00");
    EXPECT_EQ(w->ListBox1->item(1)->text().toStdString(), "  10; Разность пл.= 0.00; На карте=1.00; В табл=1.00");
}

TEST_F(AreaGridTest, AContourIsShownOnTheMapInRed)
{
    TRecordingCanvas canvas;
    Form.MapCanvas = &canvas;
    std::vector<std::pair<TColor, int32_t>> drawn;
    DrawObjectHook = [&](TObj& o, TCanvas&, uint8_t) { drawn.push_back({o.PenColor, o.PenWidth}); };
    TObj& a = AddObject(1, 3, Square(0, 0, 10), "7");
    a.PenColor = clGreen;
    AddObject(2, 3, Square(0, 0, 10), "8");
    AddRow("7", {});
    auto w = Window();
    Ui.ExpectMessage("Укажите строку");
    w->ShowKartaButtonClick();
    w->SelectStrButton->click();
    w->StringGrid1->ClickCell(0, 2);
    w->ShowKartaButtonClick();
    EXPECT_EQ(drawn, (std::vector<std::pair<TColor, int32_t>>{{255, 2}}));
    EXPECT_EQ(a.PenColor, clGreen);
    EXPECT_EQ(a.PenWidth, 1);
    EXPECT_FALSE(w->ShowKartaButton->isEnabled());

    ClearObjectList();
    Ui.ExpectMessage("Нет карты");
    w->ShowKartaButtonClick();
    Form.MapCanvas = nullptr;
}

TEST_F(AreaGridTest, ClosingAChangedGridAsksAndASaveThatFailsKeepsItOpen)
{
    AddRow("1", {});
    auto w = Window();
    w->StringGrid1->EditCell(1, 2, "5");
    w->show();
    AreaTableFileName.clear();
    Ui.ExpectYesNo("Сохранить измениения в таблице?", true);
    Ui.ExpectMessage("Укажите Вилоят - Туман - Хоз-во.");
    w->ExitButton->click();
    EXPECT_TRUE(w->isVisible());

    AreaTableFileName = Path("Farm");
    Ui.ExpectYesNo("Сохранить измениения в таблице?", true);
    w->ExitButton->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(GridModified);
    AreaRows.clear();
    ASSERT_TRUE(ReadAreaTable(Path("Farm.are")));
    EXPECT_EQ(AreaRows[0]->Cells, (std::vector<TClnk>{{1, 5}}));
}

TEST_F(AreaGridTest, OpeningTheWindowOffersToWriteAChangedTable)
{
    AddRow("1", {{1, 1}});
    AreaTableModified = true;
    AreaTableFileName = Path("Farm");
    Ui.ExpectYesNo("Сохранить изменения в таблице?", true);
    // the window opens the farm's table it was just given
    Ui.ExpectModal(
        [](QDialog& d) {
            auto& w = dynamic_cast<TAreaGrig&>(d);
            EXPECT_EQ(w.StringGrid1->Cell(0, 2), "1");
            return int(mrCancel);
        },
        "AreaGrig");
    OpenAreaTableWindow(nullptr);
    EXPECT_TRUE(FileExists(Path("Farm.are")));
    EXPECT_FALSE(AreaTableModified);
}

} // namespace
