// Surveyed points read from the instruments' text files, the point objects
// made from them, and the way back from a map's point objects.
#include "GpsTestKit.h"

#include "gps/GpsProcUnit.h"
#include "model/NazGaz.h"
#include "platform/Files.h"

namespace {

using gpstest::TGpsTest;

struct TLineCase {
    const char* Name;
    TGpsFileKind Kind;
    std::string Line;
    bool Skipped;
    bool Ok;
    int32_t Number;
    double X, Y, H;
    std::string Description;
    std::string Reason; // a part of the reason for a bad line
};

class GpsLine : public ::testing::TestWithParam<TLineCase> {};

TEST_P(GpsLine, ReadsThePointOrSaysWhatIsWrong)
{
    const TLineCase& c = GetParam();
    const TGpsLine line = ParseGpsLine(c.Line, c.Kind);
    EXPECT_EQ(line.Skipped, c.Skipped);
    EXPECT_EQ(line.Ok, c.Ok);
    if (c.Ok) {
        EXPECT_EQ(line.Point.Number, c.Number);
        EXPECT_DOUBLE_EQ(line.Point.X, c.X);
        EXPECT_DOUBLE_EQ(line.Point.Y, c.Y);
        EXPECT_DOUBLE_EQ(line.Point.H, c.H);
        EXPECT_EQ(line.Point.Description, c.Description);
    }
    if (!c.Reason.empty()) {
        EXPECT_NE(line.Reason.find(c.Reason), std::string::npos) << line.Reason;
    }
}

const auto Out = TGpsFileKind::Out;
const auto Sdr = TGpsFileKind::Sdr;
const auto Prn = TGpsFileKind::Prn;

INSTANTIATE_TEST_SUITE_P(
    Lines, GpsLine,
    ::testing::Values(
        // .OUT: number, Y, X, height, three skipped fields, the description
        TLineCase{"OutLine", Out, "  12 5000.50 2000.25 101.7 a b c word1 word2 ", false, true, 12, 2000.25, 5000.50,
                  101.7, "word1 word2", ""},
        // the end of the line closes its last field
        TLineCase{"OutLineWithoutClosingBlank", Out, "  12 5000.50 2000.25 101.7 a b c word1 word2", false, true, 12,
                  2000.25, 5000.50, 101.7, "word1 word2", ""},
        TLineCase{"OutWithoutDescription", Out, "  3 10 20 30", false, true, 3, 20, 10, 30, "", ""},
        TLineCase{"OutDescriptionOfAtMostFiveFields", Out, " 4 1 2 3 a b c d1 d2 d3 d4 d5 d6", false, true, 4, 2, 1, 3,
                  "d1 d2 d3 d4 d5", ""},
        // .SDR: a record tag, then number, X, Y, height
        TLineCase{"SdrRecordTagDropped", Sdr, "08TP 7 100.5 200.25 3.5 ", false, true, 7, 100.5, 200.25, 3.5, "", ""},
        TLineCase{"SdrWithDescription", Sdr, "08KI 8 1.5 2.5 3.5 угол забора", false, true, 8, 1.5, 2.5, 3.5,
                  "угол забора", ""},
        // .prn: runs of blanks are one separator, the last column counts
        TLineCase{"PrnColumns", Prn, "     5      10.5       20.5     1.25    Колодец", false, true, 5, 10.5, 20.5,
                  1.25, "Колодец", ""},
        TLineCase{"PrnSemicolons", Prn, "x;6;1;2;3;опора", false, true, 6, 1, 2, 3, "опора", ""},
        TLineCase{"NegativeAndExponent", Sdr, "T -2 -1.5e3 2E2 -0.5", false, true, -2, -1500, 200, -0.5, "", ""},
        // lines without a point
        TLineCase{"Empty", Out, "", true, false, 0, 0, 0, 0, "", ""},
        TLineCase{"Blanks", Prn, "     ", true, false, 0, 0, 0, 0, "", ""},
        TLineCase{"BlanksAndTabs", Sdr, " \t \t", true, false, 0, 0, 0, 0, "", ""},
        // bad lines: no garbage point, a reason
        TLineCase{"OnlyANumber", Out, "  12", false, false, 0, 0, 0, 0, "", "нет координаты"},
        TLineCase{"NoHeight", Sdr, "08TP 7 100.5 200.25", false, false, 0, 0, 0, 0, "", "нет высоты"},
        TLineCase{"CommaDecimal", Out, "  12 5000,50 2000.25 101.7", false, false, 0, 0, 0, 0, "",
                  "координата Y «5000,50» — не число"},
        TLineCase{"TextForTheHeight", Prn, " 1 2 3 высота", false, false, 0, 0, 0, 0, "", "высота «высота» — не число"},
        TLineCase{"NumberNotWhole", Out, "  1.5 2 3 4", false, false, 0, 0, 0, 0, "", "номер точки «1.5»"},
        TLineCase{"NumberTooLarge", Out, "  99999999999 2 3 4", false, false, 0, 0, 0, 0, "", "не целое число"},
        TLineCase{"NoNumber", Prn, "первая;", false, false, 0, 0, 0, 0, "", "нет номера точки"},
        TLineCase{"EmptyFieldBetweenSemicolons", Prn, "x;6;;2;3;", false, false, 0, 0, 0, 0, "", "нет координаты X"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GpsFieldText, BlanksBecomeOneSeparatorAndTheLineEndClosesTheLastField)
{
    EXPECT_EQ(GpsFieldText("  12  5\t\t6"), ";12;5\t\t6;");
    EXPECT_EQ(GpsFieldText("a \t b;c"), "a;b;c;");
    EXPECT_EQ(GpsFieldText("a "), "a;;");
    EXPECT_EQ(GpsFieldText(""), ";");
}

class GpsImport : public TGpsTest {
protected:
    // The window with a map of one object of its own (so a replacement shows).
    TForm1& FormWithAMap()
    {
        TForm1& f = Form();
        auto o = std::make_unique<TObj>();
        o->Number = 500;
        o->Kind = 2;
        o->SetPoints({{1, 1}, {2, 2}});
        AppendObject(std::move(o));
        f.MapFileName = Path("old.bim");
        ActiveOrn = ROrn{10, 0, 10, 0}; // its sheet record
        f.setWindowTitle("Norix_Gps " + QString::fromStdString(f.MapFileName));
        return f;
    }
};

TEST_F(GpsImport, OutFileBecomesOnePointObjectPerSurveyPoint)
{
    TForm1& f = FormWithAMap();
    const std::string file = Path("survey.OUT");
    gpstest::WriteCp1251Lines(file, {
        "  1 5000.50 2000.25 101.7 a b c опора ЛЭП ",
        "",
        "  2 5010 2010 102 a b c",
        "   ",
        "  3 5020 2020 103 a b c колодец",
    });
    Script().ExpectOpen(file);
    f.OpenGpsMenu->trigger();

    EXPECT_EQ(f.OpenDialog1.FilterIndex, 2);
    ASSERT_EQ(GpsPoints.size(), 4u); // three and the spare
    EXPECT_EQ(GpsPoints.back().Number, 0);
    EXPECT_EQ(GpsPoints.back().Description, "");
    ASSERT_EQ(ObjectList.size(), 3u);
    const TObj& first = *ObjectList[0];
    EXPECT_EQ(first.Number, 1);
    EXPECT_EQ(first.Kind, 1);
    EXPECT_EQ(first.Code, 0);
    EXPECT_EQ(first.Shape, 0);
    EXPECT_EQ(first.Layer, -1);
    EXPECT_EQ(first.StartNode, -1);
    EXPECT_EQ(first.EndNode, -1);
    EXPECT_EQ(first.PenWidth, 1);
    EXPECT_EQ(first.Label, "опора ЛЭП");
    EXPECT_DOUBLE_EQ(first.Elevation, 101.7);
    ASSERT_EQ(first.PointCount, 1);
    EXPECT_EQ(first.Points[0], (TXY{2000.25, 5000.50}));
    EXPECT_EQ(ObjectList[2]->Label, "колодец");
    EXPECT_EQ(f.MapFileName, file);
    EXPECT_EQ(f.windowTitle().toStdString(), "Norix_Gps " + file);
    // what the import leaves alone
    EXPECT_EQ(f.ModifiedFlags[0], 0);
    EXPECT_TRUE(f.MapExtension.empty());
}

TEST_F(GpsImport, SokkiaAndPrnFilesTakeTheirFilters)
{
    TForm1& f = FormWithAMap();
    const std::string sdr = Path("job.SDR");
    gpstest::WriteCp1251Lines(sdr, {"08TP 7 100.5 200.25 3.5 ", "08TP 8 101.5 201.25 4.5 край"});
    Script().ExpectOpen(sdr);
    f.OpenSokkia1Menu->trigger();
    EXPECT_EQ(f.OpenDialog1.FilterIndex, 3);
    ASSERT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(ObjectList[1]->Points[0], (TXY{101.5, 201.25}));
    EXPECT_EQ(ObjectList[1]->Label, "край");

    const std::string prn = Path("table.prn");
    gpstest::WriteCp1251Lines(prn, {"     5      10.5       20.5     1.25"});
    Script().ExpectOpen(prn);
    f.ExcelMenu->trigger();
    EXPECT_EQ(f.OpenDialog1.FilterIndex, 4);
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0]->Points[0], (TXY{10.5, 20.5}));
    EXPECT_EQ(GpsPointCount(), 1);
}

TEST_F(GpsImport, BadLinesAreListedAndTheRestImportedOnYes)
{
    TForm1& f = FormWithAMap();
    const std::string file = Path("mixed.OUT");
    gpstest::WriteCp1251Lines(file, {"  1 10 20 30", "  2 10,5 20 30", "  3 11 21 31", "  4"});
    Script().ExpectOpen(file);
    Script().ExpectYesNo("Импортировать остальные точки (2)?", true);
    f.OpenGpsMenu->trigger();
    ASSERT_FALSE(Script().Prompts.empty());
    const std::string question = Script().Prompts.back().Text;
    EXPECT_NE(question.find("строка 2: координата Y «10,5» — не число"), std::string::npos) << question;
    EXPECT_NE(question.find("строка 4: нет координаты"), std::string::npos) << question;
    ASSERT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(ObjectList[0]->Number, 1);
    EXPECT_EQ(ObjectList[1]->Number, 3);
    EXPECT_EQ(GpsPoints.size(), 3u);
}

TEST_F(GpsImport, NoToTheBadLinesChangesNothing)
{
    TForm1& f = FormWithAMap();
    const std::string before = f.MapFileName;
    const std::string file = Path("mixed.SDR");
    gpstest::WriteCp1251Lines(file, {"T 1 10 20 30", "T 2 x 20 30"});
    Script().ExpectOpen(file);
    Script().ExpectYesNo("строка 2: координата X «x» — не число", false);
    f.OpenSokkia1Menu->trigger();
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0]->Number, 500);
    EXPECT_TRUE(GpsPoints.empty());
    EXPECT_EQ(f.MapFileName, before);
    EXPECT_EQ(f.windowTitle().toStdString(), "Norix_Gps " + before);
}

TEST_F(GpsImport, AFileWithoutAnyGoodLineImportsNothing)
{
    TForm1& f = FormWithAMap();
    const std::string file = Path("bad.prn");
    gpstest::WriteCp1251Lines(file, {"a b c d", " 1 2"});
    Script().ExpectOpen(file);
    Script().ExpectMessage("Точки не импортированы.");
    f.ExcelMenu->trigger();
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0]->Number, 500);
    EXPECT_EQ(f.MapFileName, Path("old.bim"));
}

TEST_F(GpsImport, ManyBadLinesAreCountedNotAllListed)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i) lines.push_back(" " + std::to_string(i) + " x 1 1");
    lines.push_back(" 99 1 1 1");
    const std::string file = Path("many.prn");
    gpstest::WriteCp1251Lines(file, lines);
    Script().ExpectYesNo("(всего строк с ошибками: 25)", false);
    EXPECT_FALSE(ReadExcelPrn(file));
    const std::string& text = Script().Prompts.back().Text;
    EXPECT_NE(text.find("строка 10:"), std::string::npos);
    EXPECT_EQ(text.find("строка 11:"), std::string::npos);
}

TEST_F(GpsImport, AFileThatCannotBeReadChangesNothing)
{
    TForm1& f = FormWithAMap();
    const std::string file = Path("missing.OUT");
    Script().ExpectOpen(file);
    Script().ExpectMessage("missing.OUT");
    f.OpenGpsMenu->trigger();
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_TRUE(GpsPoints.empty());
    EXPECT_EQ(f.MapFileName, Path("old.bim"));
}

TEST_F(GpsImport, AnEmptyFileLeavesTheSpareAndAnEmptyMap)
{
    TForm1& f = FormWithAMap();
    const std::string file = Path("empty.OUT");
    gpstest::WriteBytes(file, "");
    Script().ExpectOpen(file);
    f.OpenGpsMenu->trigger();
    EXPECT_EQ(GpsPoints.size(), 1u);
    EXPECT_TRUE(ObjectList.empty());
    EXPECT_EQ(f.MapFileName, file);
}

TEST_F(GpsImport, UnsavedChangesAreOfferedBeforeTheImport)
{
    TForm1& f = FormWithAMap();
    f.ModifiedFlags[0] = 1;
    const std::string file = Path("p.OUT");
    gpstest::WriteCp1251Lines(file, {"  1 10 20 30"});
    Script().ExpectOpen(file);
    Script().ExpectYesNo("Сохранить измениения в карте?", true);
    f.OpenGpsMenu->trigger();
    EXPECT_TRUE(FileExists(Path("old.bim")));
    EXPECT_EQ(f.ModifiedFlags[0], 0);
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0]->Number, 1);

    // changed names go to the names file of the map they were placed on
    auto name = std::make_unique<TNazv>();
    name->Text = "Дача";
    name->SetPoints({{1, 1}, {2, 2}});
    AddCurrentName(std::move(name));
    f.ModifiedFlags[1] = 1;
    f.MapFileName = Path("old.bim");
    f.NamesFileName = Path("old.nzm");
    Script().ExpectOpen(file);
    Script().ExpectYesNo("Сохранить изменения в названиях?", true);
    f.OpenGpsMenu->trigger();
    EXPECT_TRUE(FileExists(Path("old.nzm")));
    EXPECT_EQ(f.NamesFileName, Path("p.nzm"));
}

TEST_F(GpsImport, DescriptionsAreCutTo255CharactersInTheLabel)
{
    const std::string word(200, 'w');
    GpsPoints = {RGps{1, 0, 0, 0, word + " " + word}, RGps{}};
    PointsToObjects();
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0]->Label.size(), 255u);
    EXPECT_EQ(GpsPoints[0].Description.size(), 401u);
}

TEST_F(GpsImport, ObjectsMadeAfterAnImportDoNotTakeASurveyPointsNumber)
{
    GpsPoints = {RGps{4, 0, 0, 0, ""}, RGps{17, 1, 1, 1, ""}, RGps{9, 2, 2, 2, ""}, RGps{}};
    LastObjectNumber = -1;
    PointsToObjects();
    EXPECT_EQ(LastObjectNumber, 17);
}

TEST_F(GpsImport, ObjectsToPointsTakesThePointObjectsOfAnyCode)
{
    auto add = [](int number, uint8_t kind, int code, std::vector<TXY> pts) {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = code;
        o->Label = "p" + std::to_string(number);
        o->Elevation = number * 1.5;
        o->SetPoints(std::move(pts));
        AppendObject(std::move(o));
    };
    add(1, 1, 0, {{10, 20}});
    add(2, 2, 0, {{1, 1}, {2, 2}});
    add(3, 1, 3300, {{30, 40}});
    add(4, 1, 0, {{1, 1}, {2, 2}}); // a point object of two vertices
    add(5, 1, 0, {{5, 5}});
    ObjectList.back()->MakeEmpty(); // emptied
    ObjectsToPoints();
    ASSERT_EQ(GpsPoints.size(), 3u);
    EXPECT_EQ(GpsPoints[0].Number, 1);
    EXPECT_DOUBLE_EQ(GpsPoints[0].X, 10);
    EXPECT_DOUBLE_EQ(GpsPoints[0].Y, 20);
    EXPECT_DOUBLE_EQ(GpsPoints[0].H, 1.5);
    EXPECT_EQ(GpsPoints[0].Description, "p1");
    EXPECT_EQ(GpsPoints[1].Number, 3);
    EXPECT_EQ(GpsPoints[2].Number, 0); // the spare

    ClearObjectList();
    ObjectsToPoints();
    EXPECT_EQ(GpsPoints.size(), 1u);
}

} // namespace
