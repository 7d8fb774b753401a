// The land-area table file ".are": its bytes, the round trip, trimming on
// reading, damaged and lying files, and the file name of a farm.

#include "AreaTestSupport.h"

#include "model/SaveReadBis.h"
#include "platform/BinaryIO.h"

#include <limits>

namespace {

using AreaFileTest = AreaTest;

TEST_F(AreaFileTest, ARowIsWrittenFieldByField)
{
    AddRow("12", {{1, 2.5}, {5, 0.25}});
    AddRow("Б", {});
    ASSERT_TRUE(WriteAreaTable(Path("farm")));
    AreFile f;
    f.Row("12", {{1, 2.5}, {5, 0.25}});
    f.Row(Utf8ToCp1251("Б"), {});
    EXPECT_EQ(Get(Path("farm.are")), f.Bytes);
}

TEST_F(AreaFileTest, RoundTripKeepsRowsCellOrderAndNotes)
{
    AddRow("7", {{10, 1.125}, {1, 3}, {35, -0.5}}).Note = "примечание";
    AddRow("8а", {{4, 1e-9}});
    AddRow("9", {});
    AreaTableModified = true;
    ASSERT_TRUE(WriteAreaTable(Path("farm.are")));
    EXPECT_FALSE(AreaTableModified);
    std::vector<TArs> before;
    for (const auto& r : AreaRows) before.push_back(*r);
    AreaRows.clear();
    ASSERT_TRUE(ReadAreaTable(Path("farm.are")));
    ASSERT_EQ(AreaRows.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(*AreaRows[i], before[i]) << i;
}

TEST_F(AreaFileTest, AnEmptyTableIsAFileOfZeroBytes)
{
    ASSERT_TRUE(WriteAreaTable(Path("farm")));
    EXPECT_EQ(Get(Path("farm.are")), "");
    AddRow("1", {});
    ASSERT_TRUE(ReadAreaTable(Path("farm.are")));
    EXPECT_TRUE(AreaRows.empty());
}

TEST_F(AreaFileTest, ContourNumbersAreTrimmedAndCutToTenCharacters)
{
    AreFile f;
    f.Row("  15  ", {});
    f.Row(" 1234567 9", {{2, 1}}); // ten characters, the most the field holds
    Put("t.are", f.Bytes);
    ASSERT_TRUE(ReadAreaTable(Path("t.are")));
    ASSERT_EQ(AreaRows.size(), 2u);
    EXPECT_EQ(AreaRows[0]->Contour, "15");
    EXPECT_EQ(AreaRows[1]->Contour, "1234567 9");
    EXPECT_EQ(AreaRows[1]->Count, 1);

    // a longer number is stored with its first ten characters
    AreaRows.clear();
    AddRow("12345678901", {});
    ASSERT_TRUE(WriteAreaTable(Path("t.are")));
    EXPECT_EQ(Get(Path("t.are")).substr(0, 5), std::string("\x0B\0\0\0\x0A", 5));
    ASSERT_TRUE(ReadAreaTable(Path("t.are")));
    EXPECT_EQ(AreaRows[0]->Contour, "1234567890");
}

TEST_F(AreaFileTest, AMissingFileIsReportedAndChangesNothing)
{
    AddRow("1", {});
    Ui.ExpectMessage("Файл " + Path("none.are") + " не существует");
    EXPECT_FALSE(ReadAreaTable(Path("none.are")));
    EXPECT_EQ(AreaRows.size(), 1u);
}

TEST_F(AreaFileTest, AFileCutAnywhereKeepsTheCompleteRowsAndNamesTheFile)
{
    AreFile f;
    f.Row("1", {{1, 1}});
    const size_t firstEnd = f.Bytes.size();
    f.Row("2", {{1, 2}, {2, 3}}, "n");
    for (size_t cut = firstEnd + 1; cut < f.Bytes.size(); ++cut) {
        const std::string p = Put("cut.are", f.Bytes.substr(0, cut));
        AreaRows.clear();
        try {
            ReadAreaTable(p);
            ADD_FAILURE() << "no error at " << cut;
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find("cut.are"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Прочитано строк до повреждения: 1"), std::string::npos);
        }
        ASSERT_EQ(AreaRows.size(), 1u) << cut;
        EXPECT_EQ(AreaRows[0]->Contour, "1");
    }
}

TEST_F(AreaFileTest, LyingLengthsCountsAndColumnsAreRejected)
{
    struct Case {
        const char* What;
        std::string Bytes;
    };
    auto row = [](auto&& build) {
        AreFile f;
        build(f);
        return f.Bytes;
    };
    const Case cases[] = {
        {"contour count 12", row([](AreFile& f) {
             f.I32(12);
             f.Bytes += std::string(12, 'a');
             f.I32(0);
             f.Text("");
         })},
        {"contour count 0", row([](AreFile& f) {
             f.I32(0);
             f.I32(0);
             f.Text("");
         })},
        {"cell count -1", row([](AreFile& f) {
             f.Text("1");
             f.I32(-1);
             f.Text("");
         })},
        {"cell count beyond the file", row([](AreFile& f) {
             f.Text("1");
             f.I32(1000000000);
             f.Text("");
         })},
        {"column 0", row([](AreFile& f) { f.Row("1", {{0, 1}}); })},
        {"column 36", row([](AreFile& f) { f.Row("1", {{36, 1}}); })},
        // an area that is no number (the bytes of a NaN or an infinity)
        {"area NaN", row([](AreFile& f) { f.Row("1", {{2, std::numeric_limits<double>::quiet_NaN()}}); })},
        {"area infinite", row([](AreFile& f) { f.Row("1", {{2, -std::numeric_limits<double>::infinity()}}); })},
        {"note count 257", row([](AreFile& f) {
             f.Text("1");
             f.I32(0);
             f.I32(257);
             f.Bytes += std::string(257, 'x');
         })},
    };
    for (const Case& c : cases) {
        AreaRows.clear();
        AddRow("old", {});
        const std::string p = Put("bad.are", c.Bytes);
        EXPECT_THROW(ReadAreaTable(p), EReadError) << c.What;
        EXPECT_TRUE(AreaRows.empty()) << c.What;
    }
}

TEST_F(AreaFileTest, WritingOverAFileReadWithErrorsAsksFirst)
{
    AreFile f;
    f.Row("1", {{1, 1}});
    f.Row("2", {{1, 1}});
    const std::string whole = f.Bytes;
    const std::string p = Put("farm.are", whole.substr(0, whole.size() - 3));
    EXPECT_THROW(ReadAreaTable(p), EReadError);
    AreaTableModified = true;
    Ui.ExpectYesNo("прочитан с ошибками", false);
    EXPECT_FALSE(WriteAreaTable(p));
    EXPECT_TRUE(AreaTableModified);
    EXPECT_EQ(Get(p), whole.substr(0, whole.size() - 3));
    Ui.ExpectYesNo("прочитан с ошибками", true);
    EXPECT_TRUE(WriteAreaTable(p));
    EXPECT_FALSE(AreaTableModified);
}

TEST_F(AreaFileTest, AFailedWriteKeepsTheModifiedFlag)
{
    // a folder in the file's place: the table cannot be written
    QDir().mkpath(QString::fromStdString(Path("farm.are")));
    AddRow("1", {});
    AreaTableModified = true;
    EXPECT_THROW(WriteAreaTable(Path("farm")), EFileError);
    EXPECT_TRUE(AreaTableModified);
}

TEST_F(AreaFileTest, TheTableFileOfAFarmKeepsADottedName)
{
    EXPECT_EQ(AreaTableFile("/d/им.Навои", ".are"), "/d/им.Навои.are");
    EXPECT_EQ(AreaTableFile("/d/Farm.are", ".txt"), "/d/Farm.txt");
    EXPECT_EQ(AreaTableFile("/d/Farm.TXT", ".are"), "/d/Farm.are");
    EXPECT_EQ(AreaTableFile("/d/Farm", ".are"), "/d/Farm.are");
}

TEST_F(AreaFileTest, CellTextsTakeACommaOrAPoint)
{
    double v = 0;
    EXPECT_TRUE(ParseAreaValue(" 12,5 ", v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_TRUE(ParseAreaValue("3.25", v));
    EXPECT_DOUBLE_EQ(v, 3.25);
    EXPECT_FALSE(ParseAreaValue("12a", v));
    EXPECT_FALSE(ParseAreaValue("", v));
    EXPECT_EQ(AreaValueOrZero("x"), 0);
}

TEST_F(AreaFileTest, NamesFromTheDirectoryStayInTheirFolder)
{
    for (const char* bad : {"", "  ", "..", "a/b", "a\\b", "x..y", "C:"}) EXPECT_FALSE(SafeDirectoryName(bad)) << bad;
    for (const char* good : {"Toshkent", "Бухоро", "им.Навои", "1"}) EXPECT_TRUE(SafeDirectoryName(good)) << good;
}

TEST_F(AreaFileTest, TheHeadingsAreTheFixedTable)
{
    FillColumnHeadings();
    EXPECT_EQ(ColumnHeadings[0], "№ контура");
    EXPECT_EQ(ColumnHeadings[6], "Сады ");
    EXPECT_EQ(ColumnHeadings[32], "Общест.постр.,улицы,площ,дворы");
    EXPECT_EQ(ColumnHeadings[35], "Постор.пользов.");
}

} // namespace
