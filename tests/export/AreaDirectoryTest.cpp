// The directory of regions, districts and farms under the user's data
// folder: reading the lists, restoring the last choice, refusing names that
// leave their folder, and editing and saving the farm list.

#include "AreaTestSupport.h"

#include "export/AreaControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

class AreaDirectoryTest : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        RegionIndex = DistrictIndex = FarmIndex = -1; // nothing chosen yet
    }
    void MakeDirectory()
    {
        PutLines("Viloyat.txt", {"Тошкент;Tosh", "Бухоро;Bux", ""});
        PutLines("Bux/Bux.ray", {"Гиждувон;Gij;", "Вобкент;Vob;"});
        PutLines("Bux/Vob/JamoaFile.jmo", {"Нурафшон", "Бахор  "});
    }
    // The last choice: Бухоро, Вобкент, Бахор (the farm list is sorted).
    void RememberChoice()
    {
        RegionName = "Бухоро";
        RegionIndex = 1;
        DistrictName = "Вобкент";
        DistrictIndex = 1;
        FarmName = "Бахор";
        FarmIndex = 0;
    }
    static void Choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void Type(QComboBox* box, const std::string& text)
    {
        box->setEditText(QString::fromStdString(text));
        emit box->lineEdit()->textEdited(box->currentText());
    }
    static std::vector<std::string> Items(const QComboBox* box)
    {
        std::vector<std::string> v;
        for (int i = 0; i < box->count(); ++i) v.push_back(box->itemText(i).toStdString());
        return v;
    }
};

TEST_F(AreaDirectoryTest, RegionAndDistrictLinesSplitAtTheirSemicolons)
{
    std::vector<std::string> refused;
    const auto regions = ParseRegionLines({"Тошкент;Tosh", "Самарканд;Sam;extra", "", "Evil;../x", "NoFolder;"}, refused);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].Name, "Тошкент");
    EXPECT_EQ(regions[0].Folder, "Tosh");
    EXPECT_EQ(regions[1].Folder, "Sam;extra"); // all the text after the first ";"
    EXPECT_EQ(refused, (std::vector<std::string>{"Evil;../x", "NoFolder;"}));

    refused.clear();
    // a district without a folder is left out with its name, so the
    // choices and their folders stay in step
    const auto districts = ParseDistrictLines({"A;;", "B;Bf;", "C;C\\f;", "D;Df"}, refused);
    ASSERT_EQ(districts.size(), 2u);
    EXPECT_EQ(districts[0].Name, "B");
    EXPECT_EQ(districts[0].Folder, "Bf");
    EXPECT_EQ(districts[1].Folder, "Df");
    EXPECT_EQ(refused, (std::vector<std::string>{"A;;", "C;C\\f;"}));

    refused.clear();
    EXPECT_EQ(ParseFarmLines({"Бахор  ", "", "..", "a/b", "Нур"}, refused),
              (std::vector<std::string>{"Бахор", "Нур"}));
    EXPECT_EQ(refused.size(), 2u);
}

TEST_F(AreaDirectoryTest, TheWindowRestoresTheLastChoiceAndOpensTheFarmsTable)
{
    MakeDirectory();
    RememberChoice();
    AreaRows.clear();
    AddRow(" 4 ", {{1, 2.5}});
    ASSERT_TRUE(WriteAreaTable(Path("Bux/Vob/Бахор")));
    AreaRows.clear();
    TAreaGrig w;
    EXPECT_EQ(RegionFolder, "Bux");
    EXPECT_EQ(DistrictFolder, "Vob");
    EXPECT_EQ(Items(w.JamoaComboBox), (std::vector<std::string>{"Бахор", "Нурафшон"}));
    EXPECT_EQ(AreaTableFileName, Path("Bux/Vob/Бахор.are"));
    EXPECT_TRUE(AreaTableLoaded);
    EXPECT_EQ(w.windowTitle().toStdString(), "Бахор");
    EXPECT_EQ(w.StringGrid1->RowCount(), 3);
    EXPECT_EQ(w.StringGrid1->Cell(0, 2), "4");
    EXPECT_EQ(w.StringGrid1->Cell(1, 2), "2.50");
    EXPECT_TRUE(w.TumanComboBox->isEnabled());
    EXPECT_TRUE(w.JamoaComboBox->isEnabled());
}

TEST_F(AreaDirectoryTest, AMissingRegionListIsReported)
{
    Ui.ExpectMessage("Нет файла " + Path("Viloyat.txt"));
    TAreaGrig w;
    EXPECT_EQ(w.ViloyatComboBox->count(), 0);
    EXPECT_EQ(w.StringGrid1->RowCount(), 3); // the heading rows and one data row
    EXPECT_EQ(w.StringGrid1->Cell(0, 0), "№ контура");
    EXPECT_EQ(w.StringGrid1->Cell(35, 1), "36");
    EXPECT_EQ(w.StringGrid1->columnWidth(0), 64);
    EXPECT_EQ(w.StringGrid1->columnWidth(32), 6 * 30 + 6);
}

TEST_F(AreaDirectoryTest, ChoosingRegionDistrictAndFarmNamesTheTableFile)
{
    MakeDirectory();
    TAreaGrig w;
    EXPECT_EQ(Items(w.ViloyatComboBox), (std::vector<std::string>{"Тошкент", "Бухоро"}));
    Ui.ExpectMessage("Нет файла " + Path("Tosh/Tosh.ray"));
    Choose(w.ViloyatComboBox, 0);
    EXPECT_EQ(RegionIndex, 0);
    Choose(w.ViloyatComboBox, 1);
    EXPECT_EQ(RegionName, "Бухоро");
    EXPECT_EQ(Items(w.TumanComboBox), (std::vector<std::string>{"Гиждувон", "Вобкент"}));
    Choose(w.TumanComboBox, 1);
    EXPECT_EQ(DistrictIndex, 1);
    Choose(w.JamoaComboBox, 1);
    EXPECT_EQ(FarmName, "Нурафшон");
    EXPECT_EQ(FarmIndex, 1);
    EXPECT_EQ(AreaTableFileName, Path("Bux/Vob/Нурафшон"));

    // a typed farm name leaves the choice as it was
    Type(w.JamoaComboBox, "Новое");
    EXPECT_EQ(FarmName, "Нурафшон");
    EXPECT_EQ(FarmIndex, -1);
}

TEST_F(AreaDirectoryTest, ListEntriesThatLeaveTheirFolderAreReportedAndLeftOut)
{
    PutLines("Viloyat.txt", {"Good;Ok", "Bad;..", "Worse;a/../../etc"});
    Ui.ExpectMessage("пропущены строки");
    TAreaGrig w;
    EXPECT_EQ(Items(w.ViloyatComboBox), (std::vector<std::string>{"Good"}));
    EXPECT_EQ(w.RegionFolders, (std::vector<std::string>{"Ok"}));
}

TEST_F(AreaDirectoryTest, TheFarmListIsEditedAndSavedIntoANewFolder)
{
    MakeDirectory();
    TAreaGrig w;
    Choose(w.ViloyatComboBox, 1);
    Choose(w.TumanComboBox, 0); // Гиждувон: its folder does not exist yet
    EXPECT_EQ(w.JamoaComboBox->count(), 0);

    Type(w.JamoaComboBox, "Янгиобод");
    w.AddJamoaButton->click();
    Type(w.JamoaComboBox, "Бахт");
    w.AddJamoaButton->click();
    EXPECT_EQ(Items(w.JamoaComboBox), (std::vector<std::string>{"Бахт", "Янгиобод"}));
    EXPECT_EQ(FarmName, "Бахт");
    EXPECT_EQ(AreaTableFileName, Path("Bux/Gij/Бахт"));
    EXPECT_EQ(w.windowTitle().toStdString(), "Бахт");

    Type(w.JamoaComboBox, "../up");
    Ui.ExpectMessage("Недопустимое имя хозяйства");
    w.AddJamoaButton->click();

    w.SaveJamoaButton->click();
    EXPECT_EQ(Get(Path("Bux/Gij/JamoaFile.jmo")), Utf8ToCp1251("Бахт\r\nЯнгиобод\r\n"));

    Choose(w.JamoaComboBox, 1);
    w.DelJamoaButton->click();
    EXPECT_EQ(Items(w.JamoaComboBox), (std::vector<std::string>{"Бахт"}));
    // the list file is written only by "Сохранить список хозяйств"
    EXPECT_EQ(Get(Path("Bux/Gij/JamoaFile.jmo")), Utf8ToCp1251("Бахт\r\nЯнгиобод\r\n"));
}

TEST_F(AreaDirectoryTest, SavingTheFarmListNeedsRegionAndDistrict)
{
    MakeDirectory();
    TAreaGrig w;
    Ui.ExpectMessage("Укажите вилоят.");
    w.SaveJamoaButton->click(); // the box still shows "Viloyat"
    Choose(w.ViloyatComboBox, 1);
    Ui.ExpectMessage("Вы не указали туман.");
    w.SaveJamoaButton->click();
    Type(w.TumanComboBox, "Янги туман"); // typed, no folder
    Ui.ExpectMessage("Вы не указали туман.");
    w.SaveJamoaButton->click();
    EXPECT_FALSE(FileExists(Path("Bux/JamoaFile.jmo")));
}

TEST_F(AreaDirectoryTest, AnotherRegionForgetsTheDistrictOfTheOneBefore)
{
    MakeDirectory();
    PutLines("Tosh/Tosh.ray", {"Чилонзор;Chil;"});
    TAreaGrig w;
    Choose(w.ViloyatComboBox, 1);
    Choose(w.TumanComboBox, 1);
    EXPECT_EQ(w.JamoaComboBox->count(), 2);
    Choose(w.ViloyatComboBox, 0);
    EXPECT_EQ(DistrictFolder, "");
    EXPECT_EQ(w.JamoaComboBox->count(), 0);
}

} // namespace

namespace {

// The directory and the tables are the user's: kept in the user's data
// folder (which the test run points into a temporary folder), never beside
// the program in the build.
TEST(AreaDirectoryFolder, IsTheUsersDataFolder)
{
    SetAreaProgramFileFolder("");
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(AreaProgramFileFolder(), home.toStdString() + "/Norix");
}

} // namespace
