// The control window: the group check (fault lines, layers, vertices pulled
// onto the sheet), the check of kinds with "Исправить", "Показать" and the
// blinking flags, and the window's life.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "model/ControlUnit.h"
#include "model/ViewRule.h"
#include "platform/RtfList.h"
#include "platform/Widgets.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

class ControlUnitTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ProgramFolder = Dir.path().toStdString();
        CoordKind = 1;
        SheetXTop = 1000;
        SheetXBottom = 0;
        SheetYRight = 1000;
        SheetYLeft = 0;
        ViewXTop = 2000; // the view shows something else
        ViewYLeft = 5000;
        ViewScale = 1;
        Form.RichEdit1->Lines = {"Дороги;1100;0;1;1;8;0;", "Канал;2310;255;2;3;8;16777215;",
                                 "Горизонтали основные;2131;0;1;1;8;0;"};
        Form.BlickButton->SetEnabled(true);
        Form.BlinkFlag = 1;
        Form.BlickButton->SetDown(true);
    }
    void TearDown() override
    {
        Control.reset();
        ModelTest::TearDown();
    }

    TObj& Add(int32_t number, uint8_t kind, int32_t code, std::vector<TXY> pts, int32_t layer = -1)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = code;
        o->Layer = layer;
        o->Shape = 7;
        o->SetPoints(std::move(pts));
        return *AppendObject(std::move(o));
    }
    static void AddChars(TObj& o, TXY at)
    {
        TChars c;
        c.Type = 1;
        c.Text = "5;";
        c.Anchor1 = at;
        c.Anchor2 = at;
        o.AddChars(c);
    }
    void Group(const std::string& caption, const std::vector<std::string>& codes)
    {
        WriteRtfList(Path(caption + ".rtf"), codes);
    }
    int Index(const std::string& caption) const
    {
        for (int i = 0; i < 8; ++i)
            if (caption == kControlGroups[i].Caption) return i;
        return -1;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < Control->ListBox1->count(); ++i) v.push_back(Control->ListBox1->item(i)->text().toStdString());
        return v;
    }
    void Choose(const std::string& caption) { Control->SetItemIndex(Index(caption)); }

    TMainFormBase Form;
    std::unique_ptr<TControlForm> Control = std::make_unique<TControlForm>(&Form);
};

TEST_F(ControlUnitTest, TheWindowHasItsGroupsAndButtons)
{
    EXPECT_EQ(Control->windowTitle().toStdString(), "Контроль");
    EXPECT_TRUE(Control->windowFlags() & Qt::WindowStaysOnTopHint);
    const std::vector<std::pair<std::string, int>> groups{
        {"Рельеф", 5}, {"Матем. основа,геопункты", 0}, {"Населенные пункты", 1}, {"Пром.сельхоз.соцкульт.", 2},
        {"Дороги и сооружения", 3}, {"Гидрография", 4}, {"Растительность и грунты", 6}, {"Границы и ограждения", 7}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Control->RadioItem(i)->text().toStdString(), groups[static_cast<size_t>(i)].first);
        EXPECT_EQ(kControlGroups[i].Layer, groups[static_cast<size_t>(i)].second);
    }
    EXPECT_EQ(Control->ShowButton->text().toStdString(), "Показать");
    EXPECT_EQ(Control->StaticText1->text().toStdString(), "Контроль типов");
    EXPECT_EQ(Control->StaticText2->text().toStdString(), "Исправить");
    for (const char* name : {"RadioGroup2", "ListBox1", "ShowButton", "StaticText1", "StaticText2", "RichEdit1"})
        EXPECT_NE(Control->findChild<QWidget*>(name), nullptr) << name;
    Control->show();
    EXPECT_FALSE(Control->StaticText2->isVisible());
    EXPECT_EQ(Control->ItemIndex(), -1);
    EXPECT_EQ(Control->CheckLayer, 0);
}

TEST_F(ControlUnitTest, TheCodeListsHoldTheirCodes)
{
    int chars = 0, lineArea = 0;
    for (int32_t code = -10; code < 10000; ++code) {
        chars += MustCarryChars(code);
        lineArea += IsLineOrAreaCode(code);
    }
    EXPECT_EQ(chars, 165);
    EXPECT_EQ(lineArea, 148);
    for (int32_t code : {2, 12, 2518, 3250}) EXPECT_TRUE(MustCarryChars(code)) << code;
    for (int32_t code : {13, 2519, 2130}) EXPECT_FALSE(MustCarryChars(code)) << code;
    for (int32_t code : {140, 829, 2137, 6415}) EXPECT_TRUE(IsLineOrAreaCode(code)) << code;
    for (int32_t code : {141, 2136, 4012}) EXPECT_FALSE(IsLineOrAreaCode(code)) << code;
}

TEST_F(ControlUnitTest, ChoosingAGroupLoadsItsFileMovesItsObjectsToItsLayerAndStopsTheBlinking)
{
    Group("Гидрография", {"2310", "2320"});
    TObj& canal = Add(1, 2, 2310, {{10, 10}, {20, 20}}, 3);
    TObj& other = Add(2, 2, 1100, {{10, 10}, {20, 20}}, 3);
    TObj& ditch = Add(3, 2, 2320, {{10, 10}, {20, 20}}, 4);
    AddChars(canal, {15, 15});
    Choose("Гидрография");
    EXPECT_EQ(Control->GroupFile, PathJoin(ProgramFolder, "Гидрография.rtf"));
    EXPECT_EQ(Control->CheckLayer, 4);
    EXPECT_EQ(ChosenCodes, (TSk{2310, 2320}));
    EXPECT_EQ(Control->RichEdit1->Lines, (std::vector<std::string>{"2310", "2320"}));
    EXPECT_EQ(canal.Layer, 4);
    EXPECT_EQ(ditch.Layer, 4);
    EXPECT_EQ(other.Layer, 3);
    EXPECT_EQ(Form.ModifiedFlags[0], 1);
    EXPECT_EQ(Form.BlinkFlag, 0);
    EXPECT_FALSE(Form.BlickButton->Down());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(CurrentObject, &ditch);
}

TEST_F(ControlUnitTest, AGroupWhoseObjectsAreInItsLayerAndOnTheSheetLeavesTheMapUnchanged)
{
    Group("Гидрография", {"2320"});
    Add(1, 2, 2320, {{10, 10}, {20, 20}}, 4);
    Choose("Гидрография");
    EXPECT_EQ(Form.ModifiedFlags[0], 0);
}

TEST_F(ControlUnitTest, TheFaultLinesOfTheGroupCheck)
{
    Group("Дороги и сооружения", {"2310", "1100", "2131"});
    Add(1, 2, 2310, {{10, 10}, {20, 20}});                          // must carry a characteristic
    TObj& area = Add(2, 3, 1100, {{10, 10}, {20, 20}, {10, 30}, {10, 10}});
    area.Shape = 0;                                                  // no background fill
    Add(3, 1, 1100, {{10, 10}, {11, 11}});                           // a point of two vertices
    TObj& mark = Add(4, 3, 2131, {{10, 10}, {20, 20}, {10, 30}, {10, 10}}); // elevation mark, elevation 0
    mark.Shape = 0;
    AddChars(mark, {5000, 5000});
    TObj& marked = Add(5, 1, 2131, {{10, 10}});
    marked.Elevation = 212.5;
    Choose("Дороги и сооружения");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1; - нет характер-ки", "2; - нет заливки фона", "3; - лишнии точки",
                                                 "4; - нет отметки"}));
}

TEST_F(ControlUnitTest, ACodeListedTwiceChecksItsObjectsTwice)
{
    Group("Гидрография", {"2310", "2310"});
    Add(7, 2, 2310, {{10, 10}, {20, 20}});
    Choose("Гидрография");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"7; - нет характер-ки", "7; - нет характер-ки"}));
}

TEST_F(ControlUnitTest, VerticesOutsideTheSheetArePulledOntoItWhateverTheViewShows)
{
    Group("Гидрография", {"2320"});
    TObj& o = Add(1, 3, 2320, {{1050, 500}, {500, -20}, {-1, 1200}, {1050, 500}}, 4);
    Choose("Гидрография");
    EXPECT_EQ(o.Points, (std::vector<TXY>{{1000, 500}, {500, 0}, {0, 1000}, {1000, 500}}));
    EXPECT_EQ(Form.ModifiedFlags[0], 1);
}

TEST_F(ControlUnitTest, WithoutSheetExtentsNothingIsPulled)
{
    SheetXTop = SheetXBottom = SheetYRight = SheetYLeft = 0;
    Group("Гидрография", {"2320"});
    TObj& o = Add(1, 2, 2320, {{1050, 500}, {500, -20}}, 4);
    AddChars(o, {5000, 5000});
    Choose("Гидрография");
    EXPECT_EQ(o.Points, (std::vector<TXY>{{1050, 500}, {500, -20}}));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Form.ModifiedFlags[0], 0);
}

TEST_F(ControlUnitTest, TheLastCharacteristicOutsideDecidesBetweenTheXAndTheYLine)
{
    Group("Гидрография", {"2320"});
    TObj& westThenNorth = Add(1, 2, 2320, {{10, 10}, {20, 20}}, 4);
    AddChars(westThenNorth, {500, -5});
    AddChars(westThenNorth, {1005, 500});
    TObj& northThenWest = Add(2, 2, 2320, {{10, 10}, {20, 20}}, 4);
    AddChars(northThenWest, {1005, 500});
    AddChars(northThenWest, {500, -5});
    TObj& both = Add(3, 2, 2320, {{10, 10}, {20, 20}}, 4);
    AddChars(both, {1005, -5});
    Choose("Гидрография");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1; - хар-ка за рамкой по X", "2; - хар-ка за рамкой по Y",
                                                 "3; - хар-ка за рамкой по Y"}));
}

TEST_F(ControlUnitTest, VegetationSparesSingleVerticesAndCode2380ButStillMovesAndPullsThem)
{
    Group("Растительность и грунты", {"2400", "2380"});
    TObj& single = Add(1, 1, 2400, {{1100, 10}, {20, 20}});
    single.PointCount = 1;
    single.Points.pop_back();
    TObj& sands = Add(2, 3, 2380, {{10, 10}, {20, 20}, {10, 30}, {10, 10}});
    sands.Shape = 0;
    TObj& area = Add(3, 3, 2400, {{10, 10}, {20, 20}, {10, 30}, {10, 10}});
    area.Shape = 0;
    Choose("Растительность и грунты");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"3; - нет заливки фона"}));
    EXPECT_EQ(single.Layer, 6);
    EXPECT_EQ(sands.Layer, 6);
    EXPECT_EQ(single.Points[0], (TXY{1000, 10}));
}

TEST_F(ControlUnitTest, EmptiedObjectsAreNotChecked)
{
    Group("Гидрография", {"2310"});
    TObj& gone = Add(1, 2, 2310, {{1050, 10}, {20, 20}});
    gone.MakeEmpty();
    Choose("Гидрография");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(gone.Layer, -1);
}

TEST_F(ControlUnitTest, AMissingGroupFileIsReportedAndKeepsTheCodesAndResults)
{
    Group("Гидрография", {"2310"});
    Add(1, 2, 2310, {{10, 10}, {20, 20}});
    Choose("Гидрография");
    ASSERT_EQ(Lines().size(), 1u);
    Ui.ExpectMessage("Файл " + PathJoin(ProgramFolder, "Рельеф.rtf") + " не существует.");
    Choose("Рельеф");
    Ui.Verify();
    EXPECT_EQ(ChosenCodes, (TSk{2310}));
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Control->CheckLayer, 5);
}

TEST_F(ControlUnitTest, AGroupFileLineThatIsNotANumberStopsWithAMessageNamingIt)
{
    Group("Гидрография", {"2310"});
    Add(1, 2, 2310, {{10, 10}, {20, 20}});
    Choose("Гидрография");
    Group("Рельеф", {"2131", "21З2"});
    Ui.ExpectMessage("Ошибка в файле " + PathJoin(ProgramFolder, "Рельеф.rtf") + ": \"21З2\" не является кодом.");
    Choose("Рельеф");
    Ui.Verify();
    EXPECT_EQ(ChosenCodes, (TSk{2310}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1; - нет характер-ки"}));
}

TEST_F(ControlUnitTest, TheCheckOfKindsListsSingleVertexLinesAndPointsOfLineCodes)
{
    TObj& line = Add(4, 2, 1100, {{10, 10}});
    Add(5, 3, 1100, {{10, 10}, {20, 20}, {10, 30}});
    Add(6, 1, 2310, {{10, 10}});
    Add(7, 4, 1100, {{10, 10}}); // a complex object of one vertex is not a kind fault
    TObj& gone = Add(8, 2, 1100, {{10, 10}});
    gone.MakeEmpty();
    Control->StaticText1->Click();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Ошибки в следующих объектах:", "4; тип=2 k=1 Дороги  1100",
                                                 "6; - Канал  2310 точечный"}));
    EXPECT_FALSE(Control->ShowButton->isEnabled());
    EXPECT_FALSE(Control->StaticText2->isHidden());
    EXPECT_EQ(Form.BlinkFlag, 0);
    EXPECT_FALSE(Form.BlickButton->Down());

    // "Исправить" empties them; they are absent from the saved map.
    Control->StaticText2->Click();
    EXPECT_EQ(line.PointCount, 0);
    EXPECT_EQ(ObjectList[2]->PointCount, 0);
    EXPECT_EQ(ObjectList[1]->PointCount, 3);
    EXPECT_EQ(Form.ModifiedFlags[0], 1);
    EXPECT_TRUE(Lines().empty());
    ASSERT_TRUE(WriteMapFile(Path("fixed.bim")));
    ResetModel();
    ASSERT_TRUE(ReadMapFile(Canvas, Path("fixed.bim")));
    std::vector<int32_t> numbers;
    for (const auto& o : ObjectList) numbers.push_back(o->Number);
    EXPECT_EQ(numbers, (std::vector<int32_t>{5, 7}));
}

TEST_F(ControlUnitTest, TheCheckOfKindsOnAMapWithoutFaultsLeavesOnlyTheHeading)
{
    Add(1, 2, 1100, {{10, 10}, {20, 20}});
    Control->show();
    Control->StaticText1->Click();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Ошибки в следующих объектах:"}));
    EXPECT_TRUE(Control->ShowButton->isEnabled());
    EXPECT_FALSE(Control->StaticText2->isVisible());
}

TEST_F(ControlUnitTest, FixStopsAtALineWithoutANumber)
{
    TObj& a = Add(1, 2, 1100, {{10, 10}});
    TObj& b = Add(2, 2, 1100, {{10, 10}});
    Control->ListBox1->addItem("Ошибки в следующих объектах:");
    Control->ListBox1->addItem("1; тип=2 k=1 Дороги  1100");
    Control->ListBox1->addItem("; пусто");
    Control->ListBox1->addItem("2; тип=2 k=1 Дороги  1100");
    Control->StaticText2Click();
    EXPECT_EQ(a.PointCount, 0);
    EXPECT_EQ(b.PointCount, 1);
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(ControlUnitTest, ShowMakesTheListedObjectOfTheLayerCurrentAndBlinksIt)
{
    ViewXTop = 100;
    ViewYLeft = 0;
    Group("Гидрография", {"2310"});
    Add(3, 2, 2310, {{10, 10}, {20, 30}}, 2); // the same number outside the layer
    TObj& canal = Add(3, 2, 2310, {{50, 10}, {60, 30}}, 4);
    Choose("Гидрография");
    Form.BlinkFlag = 0;
    // The first object of that number is now in the layer as well: make it
    // leave the group again.
    ObjectList[0]->Layer = 2;
    Control->ListBox1->setCurrentRow(0);
    Control->ShowButton->click();
    EXPECT_EQ(CurrentObject, &canal);
    EXPECT_EQ(ScreenPoints3, (TNn{{10, 50}, {30, 40}}));
    EXPECT_EQ(Form.BlinkFlag, 1);
    EXPECT_TRUE(Form.BlickButton->Down());
    EXPECT_EQ(Form.StatusBar1->PanelText(4), "Канал  2310");
}

TEST_F(ControlUnitTest, ShowOfAnObjectOutsideTheLayerDoesNothing)
{
    Add(3, 2, 2310, {{10, 10}, {20, 30}}, 2);
    Control->CheckLayer = 4;
    Control->ListBox1->addItem("3; - нет характер-ки");
    Control->ListBox1->setCurrentRow(0);
    Form.BlinkFlag = 0;
    CurrentObject = nullptr;
    Control->ShowButtonClick();
    EXPECT_EQ(CurrentObject, nullptr);
    EXPECT_EQ(Form.BlinkFlag, 0);
}

TEST_F(ControlUnitTest, ShowOfTheHeadingOrOfNoLineGivesTheClassLibraryMessages)
{
    Control->ListBox1->addItem("Ошибки в следующих объектах:");
    Ui.ExpectMessage("List index out of bounds (-1)");
    Control->ShowButtonClick();
    Control->ListBox1->setCurrentRow(0);
    Ui.ExpectMessage("'Ошибки в следующих объектах:' is not a valid integer value.");
    Control->ShowButtonClick();
    Ui.Verify();
}

TEST_F(ControlUnitTest, ClosingHidesTheWindowEmptiesTheChosenCodesAndKeepsTheResults)
{
    Group("Гидрография", {"2310"});
    Add(1, 2, 2310, {{10, 10}, {20, 20}});
    Control->show();
    Choose("Гидрография");
    Control->close();
    EXPECT_FALSE(Control->isVisible());
    EXPECT_TRUE(ChosenCodes.empty());
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Control->ItemIndex(), Index("Гидрография"));
    Control->show();
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ControlUnitTest, TheWindowIsCreatedOnceAndStaysOnTop)
{
    TControlForm& first = ShowControlForm(&Form);
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(first.windowFlags() & Qt::WindowStaysOnTopHint);
    first.close();
    TControlForm& again = ShowControlForm(&Form);
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.isVisible());
    FreeControlForm();
    EXPECT_EQ(ControlForm.data(), nullptr);
}

} // namespace

namespace {

// A layer file as the layer form writes it: its colour, then its codes.
TEST_F(ControlUnitTest, AGroupFileWrittenByTheLayerFormIsReadWithoutItsColour)
{
    Group("Гидрография", {"clBlack", "2310", "1100"});
    Add(1, 2, 2310, {{10, 10}, {20, 20}}, 4);
    Choose("Гидрография");
    EXPECT_EQ(ChosenCodes, (TSk{2310, 1100}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1; - нет характер-ки"}));
}

// The colour is only the first paragraph's; later a name is a fault.
TEST_F(ControlUnitTest, AColourNameAfterTheFirstLineIsAFault)
{
    Group("Гидрография", {"2310", "clBlack"});
    Ui.ExpectMessage("Ошибка в файле " + PathJoin(ProgramFolder, "Гидрография.rtf") + ": \"clBlack\" не является кодом.");
    Choose("Гидрография");
    Ui.Verify();
    EXPECT_TRUE(ChosenCodes.empty());
}

TEST_F(ControlUnitTest, TheSmallScalesFamilyReadsItsOwnGroupFile)
{
    ScaleFamily = 5;
    Group("Гидрография", {"1100"});
    WriteRtfList(Path("Гидрография.sem5n.rtf"), {"2310"});
    Choose("Гидрография");
    EXPECT_EQ(Control->GroupFile, PathJoin(ProgramFolder, "Гидрография.sem5n.rtf"));
    EXPECT_EQ(ChosenCodes, (TSk{2310}));
}

std::string ShippedDataDir()
{
    if (const char* dir = std::getenv("NORIX_SOURCE_DIR")) return PathJoin(dir, "data");
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().append("data").string();
}

// The group files shipped beside the program: each of the eight groups of
// both families loads, holds only codes of its family's classifier, no code
// stands in two groups, and an object of the group is moved to its layer.
class ShippedControlGroups : public ControlUnitTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedControlGroups, EveryGroupLoadsCodesOfItsFamilysClassifier)
{
    const int family = GetParam();
    ScaleFamily = static_cast<uint8_t>(family);
    ProgramFolder = ShippedDataDir();
    std::set<int32_t> classifier;
    for (const std::string& line : ReadTextLines(PathJoin(ProgramFolder, family == 5 ? "sem5n.smn" : "sem100n.smn")))
        classifier.insert(static_cast<int32_t>(std::atoi(line.substr(line.find(';') + 1).c_str())));
    std::set<int32_t> seen;
    for (const TControlGroup& g : kControlGroups) {
        SCOPED_TRACE(g.Caption);
        ResetModel();
        ChosenCodes.clear();
        Choose(g.Caption);
        ASSERT_FALSE(ChosenCodes.empty());
        for (int32_t code : ChosenCodes) {
            EXPECT_TRUE(classifier.count(code)) << code;
            EXPECT_TRUE(seen.insert(code).second) << code << " in two groups";
        }
        TObj& o = Add(1, 2, ChosenCodes.front(), {{10, 10}, {20, 20}}, -1);
        Control->CheckGroupObjects();
        EXPECT_EQ(o.Layer, g.Layer);
    }
    EXPECT_GT(seen.size(), classifier.size() * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, ShippedControlGroups, ::testing::Values(10, 5));

} // namespace
