// The DXF file layer: the HEADER and TABLES sections, the entity writers and
// their layer and colour group, the colour maps, the layer lookup, the shape
// source and the output folder setting.
#include "AcadTestSupport.h"

#include "platform/IniFile.h"

#include <gmock/gmock.h>

#include <cstdlib>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The tests drive the export functions directly and compare the resulting lines with literal
// lists, so padding, group order and rounding are all pinned. The entity writers take their layer
// and colour from the shared variables DxfLayer, DxfColor and ColorByLayer, which a test sets
// before it calls a writer. TakeDxf hands over the lines written since it was last called, so one
// test can check several entities in turn. The tables and the layer lookup work instead from the
// layers registered through Choose, in the order of those calls.
class AcadFileLayerTest : public AcadTest {};

// ---------------------------------------------------------------------------
// Tables

TEST_F(AcadFileLayerTest, TablesAreWrittenLineForLine)
{
    Choose("Дороги", "clRed", {401});
    // clMaroon gets index 15 from ColorNameIndex, and the layer is still written, with colour 0 in
    // group 62.
    Choose("Lakes", "clMaroon", {}); // a colour the palette does not name
    AcadTables("Znak10");
    // Lines alternate between group code and value. Counts must agree with what follows: LTYPE
    // announces 5 entries, and LAYER announces 2 because two layers were chosen. Within a line
    // type, group 73 is the number of 49 entries and group 40 the sum of their absolute lengths:
    // DASH has four, 0.50 + 0.25 + 0.50 + 0.25 = 1.50. A negative length is a gap and zero a dot.
    const std::vector<std::string> want = {
        "  0", "SECTION", "  2", "HEADER", "  9", "$DWGCODEPAGE", "  3", "ANSI_1251", "  0", "ENDSEC",
        "  0", "SECTION", "  2", "TABLES",
        "  0", "TABLE", "  2", "LTYPE", " 70", "      5",
        " 0", "LTYPE", "  2", "DOT", " 70", "    64", "  3", "Dot line", " 72", "    65", " 73", "     1",
        " 40", "0.25", " 49", "-0.25",
        " 0", "LTYPE", "  2", "DASH", " 70", "    64", "  3", "Dash line", " 72", "    65", " 73", "     4",
        " 40", "1.50", " 49", "0.50", " 49", "-0.25", " 49", "0.50", " 49", "-0.25",
        " 0", "LTYPE", "  2", "DASHDOT", " 70", "    64", "  3", "Dash dot line", " 72", "    65", " 73", "     4",
        " 40", "1.50", " 49", "1.00", " 49", "-0.25", " 49", "0.00", " 49", "-0.25",
        " 0", "LTYPE", "  2", "DASHDOTDOT", " 70", "    64", "  3", "Dash dot dot line", " 72", "    65", " 73",
        "     6", " 40", "1.75", " 49", "1.00", " 49", "-0.25", " 49", "0.00", " 49", "-0.25", " 49", "0.00", " 49",
        "-0.25",
        " 0", "LTYPE", "  2", "CONTINUOUS", " 70", "     0", "  3", "Solid line", " 72", "    65", " 73", "     0",
        " 40", "0.0",
        "  0", "ENDTAB",
        "  0", "TABLE", "  2", "LAYER", " 70", "       2",
        "  0", "LAYER", "  2", "Дороги", " 70", "    64", " 62", "1", "  6", "CONTINUOUS",
        "  0", "LAYER", "  2", "Lakes", " 70", "    64", " 62", "0", "  6", "CONTINUOUS",
        "  0", "ENDTAB",
        "  0", "TABLE", "  2", "STYLE", " 70", "     3",
        "  0", "STYLE", "  2", "STANDARD", " 70", "     0", " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "     0",
        " 42", "0.2", "  3", "Simplex.shx", "  4", "",
        "  0", "STYLE", "  2", "NP_SV500", " 70", "     0", " 40", "0.0", " 41", "0.85", " 50", "0.0", " 71",
        "     0", " 42", "0.2", "  3", "Simplex.shx", "  4", "",
        "  0", "STYLE", "  2", "Znak10", " 70", "    65", " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "     0",
        " 42", "0.2", "  3", "Znak10.shx", "  4", "",
        "  0", "ENDTAB",
    };
    EXPECT_THAT(TakeDxf(), ElementsAreArray(want));
}

TEST_F(AcadFileLayerTest, NoChosenLayersGiveAnEmptyLayerTable)
{
    AcadTables("Znak5");
    const auto lines = TakeDxf();
    // The first line equal to "LAYER" is the table's name, since the LTYPE table before it holds
    // no such line. With no layers chosen the count is 0 and ENDTAB follows at once; the sixth
    // line of the slice already opens the STYLE table.
    const auto layer = std::find(lines.begin(), lines.end(), "LAYER");
    ASSERT_NE(layer, lines.end());
    EXPECT_THAT(std::vector<std::string>(layer, layer + 6), ElementsAre("LAYER", " 70", "       0", "  0", "ENDTAB", "  0"));
    // The argument of AcadTables names the third text style and also, with .shx added, its font
    // file.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Znak5.shx"), lines.end());
}

// ---------------------------------------------------------------------------
// Entity writers

TEST_F(AcadFileLayerTest, EntityWritersWriteTheirGroupsInOrder)
{
    DxfLayer = "L1";
    DxfColor = "5";
    AcadText(12, -340, "Текст", "90.0");
    // Coordinates get one decimal in a width of four and the radius a width of five. 1.25 is an
    // exact tie and comes out as 1.2, not 1.3.
    AcadCircle(1.25, -2, 3);
    // A LINE takes two calls. The last argument 1 writes the entity head, line type and start
    // point; the call with 0 adds only the end point under groups 11 and 21.
    AcadLine(" 10", " 20", 3, 10, 20, 1);
    AcadLine(" 11", " 21", 3, 30.5, 40, 0);
    // The flag 1 opens the POLYLINE with its two widths before the first vertex. Later vertices
    // pass 0 and their widths are not written. AcadSeqEnd must close the sequence, and its SEQEND
    // carries the layer but no colour group.
    AcadVertex(" 10", " 20", 1, 1, 2, 1.5, 1.5);
    // The width is only a minimum: 12345.67 becomes 12345.7 with nothing cut off.
    AcadVertex(" 10", " 20", 0, 12345.67, -3, 1.5, 1.5);
    AcadSeqEnd();
    EXPECT_THAT(TakeDxf(),
                ElementsAre("  0", "TEXT", "  8", "L1", " 62", "5", " 10", "  12", " 20", "-340", " 40", "010", "  1",
                            "Текст", " 50", "90.0",
                            "  0", "CIRCLE", "  8", "L1", " 62", "5", "10", " 1.2", "20", "-2.0", "40", "  3.0",
                            "  0", "LINE", "  8", "L1", " 62", "5", "  6", "DASHDOT", " 10", "10.0", " 20", "20.0",
                            " 11", "30.5", " 21", "40.0",
                            "  0", "POLYLINE", "  8", "L1", " 62", "5", " 66", "     1", " 40", "1.5", " 41", "1.5",
                            " 0", "VERTEX", "  8", "L1", " 62", "5", " 10", " 1.0", " 20", " 2.0", "  0",
                            "VERTEX", "  8", "L1", " 62", "5", " 10", "12345.7", " 20", "-3.0", "  0",
                            "SEQEND", "  8", "L1"));
}

TEST_F(AcadFileLayerTest, ATextCannotBreakTheGroupPairing)
{
    DxfLayer = "0";
    ColorByLayer = 1;
    // A line break inside the value would add a line, and a reader would then take values for
    // group codes from there on. CR LF together become one space; a lone CR, LF, tab or other
    // control character becomes one space each, hence the two spaces before the full stop.
    AcadText(0, 0, "Река\r\nЧирчик\nприток\rлевый\tрукав\x01\x7f.", "0.0");
    const auto lines = TakeDxf();
    // Seven groups of two lines make 14. The check also guards the fixed indexes below.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[11], "Река Чирчик приток левый рукав  .");
    EXPECT_EQ(lines[12], " 50");
    EXPECT_EQ(DxfTextValue("без управляющих"), "без управляющих");
}

TEST_F(AcadFileLayerTest, ColourByLayerLeavesOutEveryColourGroup)
{
    DxfLayer = "0";
    DxfColor = "1";
    ColorByLayer = 1;
    AcadText(0, 0, "a", "0.0");
    AcadCircle(0, 0, 5);
    const auto lines = TakeDxf();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " 62"), 0);
    // The layer groups show that both entities were written, so the zero count above is not just
    // the result of empty output.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  8"), 2);
}

TEST_F(AcadFileLayerTest, ShapeNamesComeFromTheShapeSource)
{
    // A header without ";" defines no name; only header lines count.
    const std::string path = PutText("s.shp", "*1,12,K1;kreis\r\n*2,8,KX\r\n3,4,NOT;\r\n*3,5,2504;\r\n*4,K2;\r\n");
    LoadShapeFile(path);
    // The name is what remains after the part up to the commas and the part from ";" on are
    // removed. Without ";" the result is empty.
    EXPECT_EQ(ShapeLineName("*130,12,K3;x"), "K3");
    EXPECT_EQ(ShapeLineName("*130,12,K3"), "");
    EXPECT_EQ(ShapeLineName("*K2;"), "*K2"); // no comma: nothing is cut
    DxfLayer = "0";
    ColorByLayer = 1;
    // A name the loaded file does not define is written as K3. That happens to KX, whose header
    // has no ";", to NOT, whose line lacks the leading "*", and to k1, because case counts.
    for (const char* name : {"K1", "KX", "NOT", "2504", "K2", "k1"}) AcadShape(5, -7, name, 1.25);
    std::vector<std::string> written;
    const auto lines = TakeDxf();
    // The loop bound keeps i + 1 inside the list. Coordinates are padded to four characters, so
    // they cannot be mistaken for the three-character code "  2".
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == "  2") written.push_back(lines[i + 1]);
    EXPECT_THAT(written, ElementsAre("K1", "K3", "K3", "2504", "K2", "K3"));
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 14),
                ElementsAre("  0", "SHAPE", "  8", "0", " 10", "   5", " 20", "  -7", " 30", "1.250", " 40", "1", "  2",
                            "K1"));
}

TEST_F(AcadFileLayerTest, CircleAndArcThroughThreePoints)
{
    DxfLayer = "0";
    ColorByLayer = 1;
    // Right of, above and left of (100, 200): radius 10.
    AcadCircleArc({{110, 200}, {100, 210}, {90, 200}}, 1, 3);
    // The second argument picks the kind, 1 for a circle and 2 for an arc; the third is the number
    // of points. The centre is written here in whole numbers, the radius with one decimal.
    EXPECT_THAT(TakeDxf(), ElementsAre("  0", "CIRCLE", "  8", "0", "10", " 100", "20", " 200", "40", " 10.0"));
    // The arc runs counter-clockwise from point 2 (180 degrees) to point 0 (0).
    AcadCircleArc({{110, 200}, {100, 190}, {90, 200}}, 2, 3);
    // The middle point (100, 190) lies at 270 degrees, so going counter-clockwise from 180 to 360
    // passes through it. With the ends swapped the arc would run over the top and miss it.
    EXPECT_THAT(TakeDxf(), ElementsAre("  0", "ARC", "  8", "0", "10", " 100", "20", " 200", "40", " 10.0", "50",
                                       "180.00", "51", "0.00"));
}

TEST_F(AcadFileLayerTest, DegenerateCirclesAreWrittenSoundly)
{
    DxfLayer = "0";
    ColorByLayer = 1;
    // Three equal points: nothing.
    AcadCircleArc({{5, 5}, {5, 5}, {5, 5}}, 1, 3);
    EXPECT_TRUE(TakeDxf().empty());
    // Points 0 and 1 equal: the circle on the diameter 0-2.
    AcadCircleArc({{0, 0}, {0, 0}, {20, 0}}, 1, 3);
    // The centre is the midpoint (10, 0) and the radius half of 20.
    EXPECT_THAT(TakeDxf(), ElementsAre("  0", "CIRCLE", "  8", "0", "10", "  10", "20", "   0", "40", " 10.0"));
    // Three points on one line, and a circle object of two points: their polyline.
    AcadCircleArc({{0, 0}, {10, 0}, {20, 0}}, 2, 3);
    // Points on one line have no common circle, so the arc kind falls back to a polyline that
    // keeps all three.
    EXPECT_EQ(CountNames(ParseEntities(TakeDxf())).at("VERTEX"), 3);
    AcadCircleArc({{0, 0}, {10, 0}}, 1, 2);
    EXPECT_EQ(CountNames(ParseEntities(TakeDxf())).at("VERTEX"), 2);
}

TEST_F(AcadFileLayerTest, ArcAboutACentreWritesNothingForAZeroRadius)
{
    DxfLayer = "0";
    ColorByLayer = 1;
    // The arguments are centre, start and end. The start coincides with the centre here, which
    // makes the radius zero although the end is 10 away.
    AcadArc(0, 0, 0, 0, 10, 0);
    EXPECT_TRUE(TakeDxf().empty());
    // The start (0, 10) lies at 90 degrees and the end (-10, 0) at 180.
    AcadArc(0, 0, 0, 10, -10, 0);
    EXPECT_THAT(TakeDxf(), ElementsAre("  0", "ARC", "  8", "0", "10", " 0.0", "20", " 0.0", "40", " 10.0", "50",
                                       "90.00", "51", "180.00"));
}

// ---------------------------------------------------------------------------
// Colours, line types, layers

TEST_F(AcadFileLayerTest, ColourNamesAndStoredColoursMapToTheExportsNumbers)
{
    // One colour reached by two routes, its name and its stored RGB value, which must both end in
    // the same DXF number. The mapping cannot be reversed: red and fuchsia share 1, silver and
    // gray share 8.
    struct Row {
        const char* Name;
        TColor Stored;
        const char* Dxf;
    };
    const Row rows[] = {
        {"clWhite", RGB(255, 255, 255), "15"}, {"clBlue", RGB(0, 0, 255), "5"},     {"clGreen", RGB(0, 128, 0), "2"},
        {"clTeal", RGB(0, 128, 128), "6"},     {"clRed", RGB(255, 0, 0), "1"},      {"clFuchsia", RGB(255, 0, 255), "1"},
        {"clSilver", RGB(192, 192, 192), "8"}, {"clGray", RGB(128, 128, 128), "8"}, {"clAqua", RGB(0, 255, 255), "4"},
        {"clLime", RGB(0, 255, 0), "11"},      {"clOlive", RGB(128, 128, 0), "14"}, {"clPurple", RGB(128, 0, 128), "9"},
        {"clNavy", RGB(0, 0, 128), "13"},      {"clYellow", RGB(255, 255, 0), "3"}, {"clBlack", RGB(0, 0, 0), "0"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(AcadColorText(ColorNameIndex(r.Name)), r.Dxf) << r.Name;
        EXPECT_EQ(AcadColorText(RgbToAcadColor(r.Stored)), r.Dxf) << r.Name;
    }
    EXPECT_EQ(ColorNameIndex("clMaroon"), 15);
    EXPECT_EQ(RgbToAcadColor(RGB(124, 102, 71)), 6);
    EXPECT_EQ(AcadColorText(6), "10");
    EXPECT_EQ(AcadColorText(RgbToAcadColor(RGB(97, 173, 225))), "151");
    EXPECT_EQ(AcadColorText(RgbToAcadColor(RGB(100, 50, 0))), "36");
    // An RGB value outside the map gives 15, the same index as an unknown name.
    EXPECT_EQ(RgbToAcadColor(RGB(1, 2, 3)), 15);
}

TEST_F(AcadFileLayerTest, PenStylesGiveLineTypes)
{
    const char* names[] = {"CONTINUOUS", "DASH", "DOT", "DASHDOT", "DASHDOTDOT", "CONTINUOUS", "CONTINUOUS"};
    // Styles 5 and 6 have no line type of their own and become CONTINUOUS. The cast makes a
    // failure print a number, since uint8_t would be streamed as a character.
    for (uint8_t s = 0; s < 7; ++s) EXPECT_EQ(AcadLineTypeName(s), names[s]) << int(s);
    // 0x81 without its top bit is 1, the style named DASH. The result 2 is a separate numbering,
    // not the pen style itself.
    EXPECT_EQ(AcadLineType(0x81), 2); // only the low seven bits count
}

TEST_F(AcadFileLayerTest, TheFirstLayerListingACodeWins)
{
    // With nothing chosen, a code falls back to layer "0", as does an unlisted code once layers
    // exist.
    EXPECT_EQ(TACadForm::ALayer(401), "0");
    Choose("A", "clRed", {1, 401});
    Choose("B", "clBlue", {401, 500});
    // Both layers list 401, so the order of the Choose calls decides.
    EXPECT_EQ(TACadForm::ALayer(401), "A");
    EXPECT_EQ(TACadForm::ALayer(500), "B");
    EXPECT_EQ(TACadForm::ALayer(7), "0");
}

TEST_F(AcadFileLayerTest, CentroidLeavesOutTheClosingPoint)
{
    int32_t x = 0, y = 0;
    // The four corners average 20 / 4 = 5. Counting the repeated first point would give 20 / 5 =
    // 4.
    AcadCentroid({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    // The ends differ, so no point is dropped and both count.
    AcadCentroid({{0, 0}, {3, 0}}, x, y); // 1.5 rounds to even
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 0);
}

TEST_F(AcadFileLayerTest, NumbersAreWrittenWithAPointUnderARussianLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = old ? old : "C";
    // A failed call leaves the locale unchanged, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) GTEST_SKIP() << "no Russian locale";
    DxfLayer = "0";
    ColorByLayer = 1;
    AcadCircle(1.5, 2.25, 0.5);
    // The locale belongs to the whole process. It is restored before the check, so a failure
    // cannot carry it into other tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_THAT(TakeDxf(), ElementsAre("  0", "CIRCLE", "  8", "0", "10", " 1.5", "20", " 2.2", "40", "  0.5"));
}

// ---------------------------------------------------------------------------
// Output folder setting

TEST_F(AcadFileLayerTest, OutputFolderComesFromTheOptionsFileElseItIsTheMapsFolder)
{
    EXPECT_EQ(DxfOutputFolder("/maps/a.bim"), OutFolder + "/");
    PutText("Norix.INI", "[AutoCad]\nDxfOutputFolder=D:\\Cad\\Out\n");
    // The changed file takes effect on the next call. Backslashes become slashes and a closing
    // slash is added.
    EXPECT_EQ(DxfOutputFolder("/maps/a.bim"), "D:/Cad/Out/");
    // Without the setting (a fresh install) the DXF goes beside the map.
    PutText("Norix.INI", "[Semant]\nSmn=a\n");
    EXPECT_EQ(DxfOutputFolder("/maps/a.bim"), "/maps/");
    EXPECT_EQ(DxfOutputFolder("C:\\Karty\\a.bim"), "C:/Karty/");
    SetDxfOutputFolder("/srv/dxf");
    EXPECT_EQ(DxfOutputFolder("/maps/a.bim"), "/srv/dxf/");
    // Storing the folder must keep the other sections of the options file.
    EXPECT_EQ(TIniFile(Path("Norix.INI")).ReadString("Semant", "Smn", ""), "a");
}
