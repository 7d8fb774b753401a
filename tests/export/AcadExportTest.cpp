// The two writers over small maps: what each kind of object becomes, the
// frame of the file, the output folder setting, the failures, and outside
// readers (ezdxf, GDAL) over the files written.
#include "AcadTestSupport.h"

#include "export/AcadUnit10.h"
#include "export/AcadUnit5.h"
#include "export/ExportStream.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"

#include <QFile>

#include <csignal>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// A map of every kind for the 1:10 000 family: the view's north-west corner
// at X 10 000, Y 5 000 (metres); at 1:10 000 one metre is one DXF unit.
void SampleMap10()
{
    ViewXTop = 10000;
    ViewYLeft = 5000;
    ViewXBottom = 9000;
    ViewYRight = 6000;
    ScaleDenominator = 10000;
    // DXF x is Y minus the left edge and DXF y is X minus the top edge, so the map below the
    // corner has negative y. Here 5010 - 5000 gives 10 and 9990 - 10000 gives -10.
    TObj& point = Add(1, 1, 100, {{9990, 5010}});
    point.Elevation = 12.5;
    point.PenColor = clRed;
    Add(2, 1, 2020, {{9980, 5010}});                           // no sign
    Add(3, 2, 401, {{9900, 5000}, {9900, 5100}});              // ticks every 10 units
    // The first vertex is repeated to close the outline. The side is 40 m, which at this scale is
    // 40 units or 4 mm on paper.
    TObj& area = Add(4, 3, 121, {{9800, 5000}, {9800, 5040}, {9760, 5040}, {9760, 5000}, {9800, 5000}});
    area.Shape = 8;                                            // K1 fill on a 10-unit grid
    Add(5, 2, 220, {{9700, 5000}, {9700, 5050}});              // dashes
    TObj& circle = Add(6, 2, 100, {{9600, 5000}, {9610, 5010}, {9600, 5020}});
    // Shape 1 makes a circle of the three vertices. They lie at (0, -400), (10, -390) and (20,
    // -400), so the centre is (10, -400).
    circle.Shape = 1;
    TObj& slope = Add(7, 4, 2297, {{9500, 5000}, {9500, 5036}});
    // The second string of a slope holds the number of its partner as text, here object 8.
    slope.SecondString = "8";
    Add(8, 2, 2380, {{9480, 5000}, {9480, 5036}});             // the slope's companion (dotted)
    TObj& labelled = Add(9, 2, 1100, {{9400, 5000}, {9400, 5100}});
    TChars c;
    c.Type = 2;
    c.Orientation = 1;
    // The semicolons separate the parts of the label, and the two parts are placed by the two
    // anchors. "ab" starts at the second anchor, x 60, while "12" is written at x 30, 20 units to
    // the left of the first anchor at 50.
    c.Text = "12;ab;";
    c.Anchor1 = {9400, 5050};
    c.Anchor2 = {9400, 5060};
    labelled.AddChars(c);
    AddName("Река", {{9300, 5000}, {9300, 5100}}, clBlue);
    // The two points of a name give its direction. This one runs north, so it is written at 90
    // degrees, while "Река" runs east and is written at 0.
    AddName("Лес", {{9200, 5000}, {9210, 5000}});
}

// The same kinds for the 1:500 family at 1:500: the view's south-west corner
// at X 100, Y 200; one metre is 20 DXF units.
void SampleMap5()
{
    ViewXTop = 200;
    ViewXBottom = 100;
    ViewYLeft = 200;
    ViewYRight = 300;
    // Here the origin is the bottom left corner, so y grows from the bottom edge: (110 - 100) * 20
    // and (210 - 200) * 20 both give 200.
    TObj& point = Add(1, 1, 270, {{110, 210}});
    point.Elevation = 3;
    Add(2, 1, 6001, {{120, 210}});
    Add(3, 1, 1198, {{130, 210}});
    Add(4, 2, 791, {{140, 200}, {140, 205}});                  // 100 units, alternating ticks
    TObj& area = Add(5, 3, 230, {{150, 200}, {150, 202}, {152, 202}, {152, 200}, {150, 200}});
    area.Shape = 8;
    TObj& slope = Add(6, 4, 3330, {{160, 200}, {160, 205}});
    slope.SecondString = "7";
    Add(7, 2, 3660, {{158, 200}, {158, 205}});
    Add(8, 2, 1154, {{170, 200}, {170, 205}});                 // arrow on the first segment
    AddName("Сад", {{180, 200}, {180, 210}});
}

} // namespace

class AcadExportTest : public AcadTest {
protected:
    // The files are in Windows-1251 and the literals of the tests in UTF-8, so the text is
    // converted before it is split into lines.
    static std::vector<std::string> FileLines(const std::string& path) { return DxfLines(Cp1251ToUtf8(ReadWholeFile(path))); }
    // Returns the first entity of that name whose group has exactly this value, or null. The value
    // is compared as text, padding included. The pointer leads into the vector passed in, so the
    // vector must outlive it.
    static const TDxfEntity* Find(const std::vector<TDxfEntity>& es, const std::string& name, const std::string& code,
                                  const std::string& value)
    {
        for (const auto& e : es)
            if (e.Name == name && e.Get(code) == value) return &e;
        return nullptr;
    }
};

TEST_F(AcadExportTest, Family10WritesEveryKindOfObjectAndTheNames)
{
    SampleMap10();
    Choose("Roads", "clRed", {401, 220});
    PutShapes("Znak10.shp", {"100", "K1"});
    AcadExport10(Path("maps/sheet.bim"), Path("maps/sheet.nzm"), 2, 10000);
    ASSERT_TRUE(FileExists(OutFile("sheet")));

    const auto lines = FileLines(OutFile("sheet"));
    ASSERT_GE(lines.size(), 10u);
    // The code page has to stand in the header for a reader to decode the Cyrillic names. Group
    // codes are padded with spaces to three characters, and the comparison keeps that padding.
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 10),
                ElementsAre("  0", "SECTION", "  2", "HEADER", "  9", "$DWGCODEPAGE", "  3", "ANSI_1251", "  0",
                            "ENDSEC"));
    EXPECT_THAT(std::vector<std::string>(lines.end() - 4, lines.end()), ElementsAre("  0", "ENDSEC", "  0", "EOF"));
    const auto tables = std::find(lines.begin(), lines.end(), "ENTITIES");
    ASSERT_NE(tables, lines.end());
    EXPECT_THAT(std::vector<std::string>(tables - 6, tables + 1),
                ElementsAre("ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"));
    // Windows-1251 texts, CR LF lines.
    const std::string bytes = ReadWholeFile(OutFile("sheet"));
    EXPECT_NE(bytes.find(Utf8ToCp1251("\r\nРека\r\n")), std::string::npos);
    // A bare line feed before the first CR LF would make the left position the smaller one.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);

    const auto es = FileEntities(OutFile("sheet"));
    // The point sign: its shape at the first vertex, its elevation, its colour.
    const TDxfEntity* shape = Find(es, "SHAPE", "2", "100");
    ASSERT_NE(shape, nullptr);
    // Shape coordinates are whole numbers padded to four characters, hence the leading spaces; the
    // elevation has three decimals.
    EXPECT_EQ(shape->Get("10"), "  10");
    EXPECT_EQ(shape->Get("20"), " -10");
    EXPECT_EQ(shape->Get("30"), "12.500");
    EXPECT_EQ(shape->Get("8"), "0");
    EXPECT_EQ(shape->Get("62"), "1");
    // Code 2020 has no sign: only one point shape.
    EXPECT_EQ(std::count_if(es.begin(), es.end(), [](const TDxfEntity& e) { return e.Name == "SHAPE" && e.Get("2") != "K1"; }), 1);
    // Ticks and their line on the chosen layer.
    const auto pieces = Pieces(es);
    // Nine ticks on the 100-unit line of code 401, the line itself, and three dashes for the 50
    // units of code 220. Both codes were given to this layer by Choose.
    EXPECT_EQ(std::count_if(es.begin(), es.end(), [](const TDxfEntity& e) { return e.Name == "POLYLINE" && e.Get("8") == "Roads"; }),
              9 + 1 + 3);
    // The fill: K1 shapes on a 1 mm grid inside the 4 mm square.
    EXPECT_EQ(std::count_if(es.begin(), es.end(), [](const TDxfEntity& e) { return e.Get("2") == "K1"; }), 9);
    // The circle through three points, the slope sign's comb, the label and the names.
    const auto circles = Circles(es);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].X, 10);
    EXPECT_EQ(circles[0].Y, -400);
    EXPECT_THAT(Texts(es), ElementsAre(TTextAt{"12", 30, -600, "0.0"}, TTextAt{"ab", 60, -600, "0.0"},
                                       TTextAt{"Река", 0, -700, "0.0"}, TTextAt{"Лес", 0, -800, "90.0"}));
    const TDxfEntity* name = Find(es, "TEXT", "1", "Река");
    EXPECT_EQ(name->Get("8"), "0");
    // The name was added in clBlue, which is colour 5 in DXF; the red point sign above got 1.
    EXPECT_EQ(name->Get("62"), "5");
    // The export leaves its shared state at the end of the run: progress at 100, the current name
    // on the last one written, and the layer back on "0".
    EXPECT_EQ(ProgressPercent, 100);
    EXPECT_EQ(CurrentName, NameList.back().get());
    EXPECT_EQ(DxfLayer, "0");
}

TEST_F(AcadExportTest, Family10OriginIsTheViewsNorthWestCorner)
{
    ViewXTop = 5000;
    ViewYLeft = 3000;
    PutShapes("Znak10.shp", {"700"});
    Add(1, 1, 700, {{5000, 3000}});
    // At 1:25 000 one metre is 0.4 units, so 10 m south and west of the corner gives -4 on both
    // axes. The first sign sits on the corner itself and must give 0.
    Add(2, 1, 700, {{4990, 2990}}); // south and west: both negative
    AcadExport10(Path("a.bim"), Path("a.nzm"), 2, 25000);
    const auto es = FileEntities(OutFile("a"));
    ASSERT_EQ(es.size(), 2u);
    EXPECT_EQ(es[0].Get("10"), "   0");
    EXPECT_EQ(es[0].Get("20"), "   0");
    EXPECT_EQ(es[1].Get("10"), "  -4"); // 10 m at 0.4 units a metre
    EXPECT_EQ(es[1].Get("20"), "  -4");
}

TEST_F(AcadExportTest, Family10ProjectsAGeographicMap)
{
    CoordKind = 2;
    AxialMeridian = 1.2;
    ViewXTop = 0.7;
    ViewYLeft = 1.19;
    PutShapes("Znak10.shp", {"700"});
    Add(1, 1, 700, {{0.6999, 1.1901}});
    // The expected place is worked out independently of the writer: the corner and the point are
    // both projected with Mblxy, and their difference is rounded as the writer rounds it.
    double n0 = 0, e0 = 0, n = 0, e = 0;
    Mblxy(0.7, 1.19, 1.2, n0, e0);
    Mblxy(0.6999, 1.1901, 1.2, n, e);
    AcadExport10(Path("g.bis"), Path("g.naz"), 1, 10000);
    auto es = FileEntities(OutFile("g"));
    ASSERT_EQ(es.size(), 1u);
    EXPECT_EQ(std::stoi(es[0].Get("10")), RoundEven(e - e0));
    EXPECT_EQ(std::stoi(es[0].Get("20")), RoundEven(n - n0));
    // 0.0001 rad of latitude is about 640 m, and one metre is one unit here. This bound fails if
    // the projection was skipped and both sides came out near zero.
    EXPECT_LT(std::stoi(es[0].Get("20")), -600);
    // With units other than radians the coordinates are taken as metres.
    AcadExport10(Path("g.bis"), Path("g.naz"), 2, 10000);
    es = FileEntities(OutFile("g"));
    EXPECT_EQ(es[0].Get("10"), "   0");
    EXPECT_EQ(es[0].Get("20"), "   0");
}

TEST_F(AcadExportTest, Family5ProjectsAGeographicMapFromTheViewsSouthWestCorner)
{
    CoordKind = 2;
    AxialMeridian = 1.2;
    ViewXBottom = 0.7;
    ViewYLeft = 1.19;
    PutShapes("maps/Znak5.shp", {});
    // A line 0.0001 rad (about 640 m) north and a little east of the corner.
    Add(1, 2, 9999, {{0.7, 1.19}, {0.7001, 1.1901}});
    AddName("Сад", {{0.7001, 1.1901}, {0.7001, 1.1902}});
    double n0 = 0, e0 = 0, n = 0, e = 0;
    Mblxy(0.7, 1.19, 1.2, n0, e0);
    Mblxy(0.7001, 1.1901, 1.2, n, e);
    AcadExport5(Path("maps/g.bis"), "", 2000, 1);
    const auto pieces = Pieces(FileEntities(OutFile("g")));
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].Pts.size(), 2u);
    // The first vertex is the view's corner, so it must land exactly on the origin once both have
    // been projected.
    EXPECT_EQ(pieces[0].Pts[0], (std::pair<double, double>{0, 0}));
    EXPECT_EQ(pieces[0].Pts[1].first, RoundEven((e - e0) * 5));  // 5 units a metre at 1:2000
    EXPECT_EQ(pieces[0].Pts[1].second, RoundEven((n - n0) * 5));
    // About 640 m at 5 units a metre is roughly 3200, so a line that was left unprojected cannot
    // pass.
    EXPECT_GT(pieces[0].Pts[1].second, 3000);
    const auto texts = Texts(FileEntities(OutFile("g")));
    ASSERT_EQ(texts.size(), 1u);
    // The name starts at the second vertex of the line, so names and objects must go through the
    // same projection and the same origin.
    EXPECT_EQ(texts[0].X, pieces[0].Pts[1].first);
    // Units other than radians: the coordinates as metres.
    AcadExport5(Path("maps/g.bis"), "", 2000, 2);
    EXPECT_EQ(Pieces(FileEntities(OutFile("g")))[0].Pts[1], (std::pair<double, double>{0, 0}));
}

TEST_F(AcadExportTest, Family10WithoutANamesFileWritesNoNamesAndSaysSo)
{
    PutShapes("Znak10.shp", {});
    Add(1, 2, 1100, {{0, 0}, {0, 10}});
    AddName("Река", {{0, 0}, {0, 10}});
    // The empty second argument means that there is no names file. The user is told, the names are
    // left out, and the objects are still written up to the closing EOF.
    Ui.ExpectMessage("Нет файла названий.");
    AcadExport10(Path("n.bim"), "", 2, 10000);
    const auto es = FileEntities(OutFile("n"));
    EXPECT_EQ(CountNames(es)["TEXT"], 0);
    EXPECT_EQ(CountNames(es)["POLYLINE"], 1);
    const auto lines = FileLines(OutFile("n"));
    EXPECT_EQ(lines.back(), "EOF");
}

TEST_F(AcadExportTest, TheDisplayScaleChoosesSomeDashesAtOneToTwentyFiveThousand)
{
    PutShapes("Znak10.shp", {});
    Add(1, 2, 220, {{0, 0}, {0, 100}});
    // This is the scale of the map window and not the scale passed to the export. For code 220 at
    // 1:25 000 it changes the dash from 12 units to 10, so both scales have to be set before the
    // export is compared.
    ScaleDenominator = 50000; // the map window zoomed out
    AcadExport10(Path("d.bim"), Path("d.nzm"), 2, 25000);
    auto pieces = Pieces(FileEntities(OutFile("d")));
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(pieces[0].Pts[1].first - pieces[0].Pts[0].first, 10); // dash 1.0 mm
    EXPECT_DOUBLE_EQ(pieces[1].Pts[0].first - pieces[0].Pts[1].first, 5);  // gap 0.5 mm
    ScaleDenominator = 25000;
    AcadExport10(Path("d.bim"), Path("d.nzm"), 2, 25000);
    pieces = Pieces(FileEntities(OutFile("d")));
    EXPECT_DOUBLE_EQ(pieces[0].Pts[1].first - pieces[0].Pts[0].first, 12);
}

TEST_F(AcadExportTest, DefaultWidthsFollowTheCodeAndThePen)
{
    PutShapes("Znak10.shp", {});
    TObj& road = Add(1, 2, 1080, {{0, 0}, {0, 10}});
    // The width follows the pen for this code: 3 gives 6.0 units. The next object, of a code
    // without a sign, gets 1.5.
    road.PenWidth = 3;
    Add(2, 2, 9999, {{0, 0}, {0, 10}});
    TObj& dotted = Add(3, 3, 9999, {{0, 0}, {0, 10}, {10, 10}, {0, 0}});
    // This pen style turns the outline into dots one unit long and one unit wide, whatever the
    // code is.
    dotted.PenStyle = 2;
    TObj& kind5 = Add(4, 5, 9999, {{0, 0}, {0, 10}, {10, 10}, {0, 0}}); // a complex area without fill: nothing
    (void)kind5;
    Add(5, 2, 1651, {{0, 0}, {0, 10}}); // drawn only as a companion
    Add(6, 2, 1000, {}); // no vertices: nothing
    AcadExport10(Path("w.bim"), Path("w.nzm"), 2, 10000);
    const auto pieces = Pieces(FileEntities(OutFile("w")));
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_DOUBLE_EQ(pieces[0].Width, 6.0);
    EXPECT_DOUBLE_EQ(pieces[1].Width, 1.5);
    EXPECT_DOUBLE_EQ(pieces[2].Width, 1.0); // dots of 0.1 mm
    EXPECT_DOUBLE_EQ(pieces[2].Pts[1].first - pieces[2].Pts[0].first, 1);
    // From the third piece on there must be nothing but the dots of object 3. A line written for
    // one of the last three objects with a default width would show up here.
    for (size_t i = 2; i < pieces.size(); ++i) EXPECT_DOUBLE_EQ(pieces[i].Width, 1.0);
}

TEST_F(AcadExportTest, ColourByLayerLeavesTheColoursToTheLayers)
{
    PutShapes("Znak10.shp", {});
    // The red pen must leave no trace in the entities: with ColorByLayer set, the colour stands in
    // the layer table alone.
    Add(1, 2, 1100, {{0, 0}, {0, 10}}).PenColor = clRed;
    AddName("a", {{0, 0}, {0, 10}});
    Choose("Дороги", "clGreen", {1100});
    ColorByLayer = 1;
    AcadExport10(Path("c.bim"), Path("c.nzm"), 2, 10000);
    const auto lines = FileLines(OutFile("c"));
    const auto layer = std::find(lines.begin(), lines.end(), "Дороги");
    ASSERT_NE(layer, lines.end());
    // Two lines for the group after the layer name, then the group code of the colour, then the
    // colour itself, so it is four lines on.
    EXPECT_EQ(*(layer + 4), "2"); // the layer's colour in the table
    const auto entities = std::find(lines.begin(), lines.end(), "ENTITIES");
    // Group 62 is the colour of an entity. The code is searched with its padding, which keeps it
    // apart from a value of 62.
    EXPECT_EQ(std::count(entities, lines.end(), " 62"), 0);
    EXPECT_EQ(FileEntities(OutFile("c"))[0].Get("8"), "Дороги");
}

TEST_F(AcadExportTest, KindFourObjectsNeedTheirPartner)
{
    PutShapes("Znak10.shp", {});
    TObj& slope = Add(1, 4, 2310, {{0, 0}, {0, 40}});
    // The partner is found by number, but its code 500 is not one that goes with a slope. The
    // slope is then left out, while object 2 is still drawn as an ordinary line.
    slope.SecondString = "2";
    Add(2, 2, 500, {{-20, 0}, {-20, 40}}); // not a companion code: no sign
    AcadExport10(Path("k.bim"), Path("k.nzm"), 2, 10000);
    const auto pieces = Pieces(FileEntities(OutFile("k")));
    ASSERT_EQ(pieces.size(), 1u); // the plain line of object 2
    EXPECT_EQ(pieces[0].Pts[0].first, 0);
}

TEST_F(AcadExportTest, EachSlopeTakesTheFirstObjectOfItsPartnersNumberAndCode)
{
    // The file is the one written for the same map in which only the first
    // object of each slope's number and partner code keeps that number.
    for (const bool family10 : {true, false}) {
        SCOPED_TRACE(family10 ? "1:10 000" : "1:2000");
        ResetModel();
        PutShapes(family10 ? "Znak10.shp" : "maps/Znak5.shp", {});
        // The code that goes with a slope differs between the two families, so the table takes it
        // from here.
        const int32_t foot = family10 ? 2380 : 3660;
        struct TPiece {
            int32_t Number;
            uint8_t Kind;
            int32_t Code;
            int Y;
            const char* Partner;
            // An emptied object keeps its number and code. The first foot with number 5 is emptied
            // and still marked as the chosen one, so the search must not skip it in favour of the
            // next foot.
            bool Emptied;
            bool Chosen; // the first of its number and code
        } pieces[] = {
            {5, 2, 1100, 0, "", false, false},   {5, 2, foot, 10, "", true, true}, {30, 4, 2300, 20, "5", false, false},
            {5, 2, 2381, 30, "", false, false},   {5, 2, foot, 40, "", false, false}, {2, 4, 2310, 50, "9", false, false},
            {9, 2, 2381, 60, "", false, true},    {9, 2, foot, 70, "", false, false}, {1, 4, 2297, 80, "9", false, false},
            {40, 2, foot, 90, "", false, true},   {7, 4, 2300, 100, "40", false, false},
        };
        // Builds the same map twice. On the second run the lines that are not the chosen partner
        // get spare numbers, so the search has one candidate left for each number. Places, codes
        // and order stay the same, and the two files must therefore match byte for byte.
        auto put = [&](bool renumbered) {
            ResetModel();
            // Spare numbers start well above the numbers in the table, so no slope can name one of
            // them by chance.
            int32_t spare = 1000;
            for (const TPiece& p : pieces) {
                const bool decoy = p.Kind == 2 && !p.Chosen;
                TObj& o = Add(renumbered && decoy ? spare++ : p.Number, p.Kind, p.Code,
                              {{9000.0 - p.Y, 5000}, {9000.0 - p.Y - 4, 5040}, {9000.0 - p.Y, 5080}});
                o.SecondString = p.Partner;
                if (p.Emptied) o.MakeEmpty();
            }
        };
        auto exported = [&] {
            const std::string map = family10 ? Path("k.bim") : Path("maps/k.bim");
            if (family10) AcadExport10(map, Path("k.nzm"), 2, 10000);
            else AcadExport5(map, Path("k.nzm"), 2000);
            // Both runs write to the same path, so the content is read at once, before the next
            // export replaces it.
            return ReadWholeFile(OutFile("k"));
        };
        put(false);
        const std::string tricky = exported();
        put(true);
        EXPECT_EQ(tricky, exported());
        // Guards against two equal files that are equal because hardly anything was drawn.
        EXPECT_GT(Pieces(FileEntities(OutFile("k"))).size(), 8u);
    }
}

TEST_F(AcadExportTest, ASlopeNamingNoPartnerIsWrittenAsTheLineOfItsCode)
{
    // as on screen and on paper: an empty second string, or one that is no
    // whole number, names no partner; the export goes on without a word
    for (const bool family10 : {true, false}) {
        for (const std::string second : {"x7", ""}) {
            SCOPED_TRACE((family10 ? "1:10 000, '" : "1:2000, '") + second + "'");
            ResetModel();
            PutShapes(family10 ? "Znak10.shp" : "maps/Znak5.shp", {});
            // The code is that of an ordinary line, so the kind and the partner string are what
            // make this object a slope.
            TObj& bad = Add(3, 4, 1100, {{0, 0}, {0, 40}});
            bad.SecondString = second;
            const std::string map = family10 ? Path("k.bim") : Path("maps/k.bim");
            if (family10) AcadExport10(map, Path("k.nzm"), 2, 10000);
            else AcadExport5(map, Path("k.nzm"), 2000);
            const std::string slopeFile = ReadWholeFile(OutFile("k"));
            Ui.Verify();
            // the same object as a line of its code
            bad.Kind = 2;
            if (family10) AcadExport10(map, Path("k.nzm"), 2, 10000);
            else AcadExport5(map, Path("k.nzm"), 2000);
            EXPECT_EQ(slopeFile, ReadWholeFile(OutFile("k")));
            // Shows that the line was drawn; two files without it would be equal as well.
            EXPECT_FALSE(Pieces(FileEntities(OutFile("k"))).empty());
        }
    }
}

TEST_F(AcadExportTest, ObjectsBeyondTheDxfRangeAreLeftOutAndReported)
{
    PutShapes("Znak10.shp", {"700"});
    Add(1, 1, 700, {{0, 0}});
    // A coordinate that is finite but far too large, and one that is no number at all. The second
    // needs care, because comparisons with NaN are false and a plain test against the limits may
    // let it through.
    Add(7, 2, 1100, {{0, 0}, {1e12, 0}});
    Add(8, 2, 1100, {{0, 0}, {std::nan(""), 0}});
    Add(9, 1, 700, {{10, 10}});
    // The objects left out are gathered into one message with a line for each, so a map with many
    // of them does not stop the user again and again.
    Ui.ExpectMessage("Объект 7: координаты вне пределов файла DXF, не записан\nОбъект 8:");
    AcadExport10(Path("r.bim"), Path("r.nzm"), 2, 10000);
    // The signs before and after the two bad objects are both there: leaving an object out does
    // not end the export.
    EXPECT_EQ(CountNames(FileEntities(OutFile("r")))["SHAPE"], 2);
}

TEST_F(AcadExportTest, MissingShapeSourceStopsBeforeAnythingIsWritten)
{
    Add(1, 2, 1100, {{0, 0}, {0, 10}});
    Ui.ExpectMessage("Нет файла " + PathJoin(ProgramFolder, "Znak10.shp"));
    AcadExport10(Path("m.bim"), Path("m.nzm"), 2, 10000);
    EXPECT_FALSE(FileExists(OutFile("m")));
    // The 1:500 family looks beside the map, not in the program folder.
    PutShapes("Znak5.shp", {});
    Ui.ExpectMessage("Нет файла " + Path("maps/") + "Znak5.shp");
    AcadExport5(Path("maps/m.bim"), "", 500);
    EXPECT_FALSE(FileExists(OutFile("m")));
}

TEST_F(AcadExportTest, AMissingOutputFolderSendsTheUserToTheDialog)
{
    PutShapes("Znak10.shp", {});
    Add(1, 2, 1100, {{0, 0}, {0, 10}});
    // The setting is written with backslashes, as in a Windows path, and the message shows it with
    // forward slashes. The folder does not exist, and the export stops instead of creating it or
    // falling back to another one.
    PutText("Norix.INI", "[AutoCad]\nDxfOutputFolder=C:\\Program Files\\AutoCAD R14\\\n");
    Ui.ExpectMessage("Папка для файлов DXF не найдена: C:/Program Files/AutoCAD R14/\nУкажите существующую папку в окне "
                     "\"Экспорт в AutoCad\".");
    AcadExport10(Path("f.bim"), Path("f.nzm"), 2, 10000);
    EXPECT_FALSE(FileExists(OutFolder + "/f.dxf"));
}

TEST_F(AcadExportTest, WithoutTheSettingTheFileGoesBesideTheMapAndTheStatusBarSaysWhere)
{
    PutShapes("Znak10.shp", {});
    PutShapes("maps/Znak5.shp", {});
    Add(1, 2, 1100, {{0, 0}, {0, 10}});
    // An empty options file has no folder setting, so the folder of the map is used. The file
    // takes the base name of the map with the extension "dxf".
    PutText("Norix.INI", "");
    AcadExport10(Path("maps/f.bim"), Path("maps/f.nzm"), 2, 10000);
    EXPECT_TRUE(FileExists(Path("maps/f.dxf")));
    EXPECT_EQ(Form.StatusBar1->PanelText(4), "Записан файл " + Path("maps/f.dxf"));
    AcadExport5(Path("maps/g.bim"), "", 2000);
    EXPECT_TRUE(FileExists(Path("maps/g.dxf")));
    EXPECT_EQ(Form.StatusBar1->PanelText(4), "Записан файл " + Path("maps/g.dxf"));
}

TEST_F(AcadExportTest, AFileIsReplacedWholeOrNotAtAll)
{
    PutShapes("Znak10.shp", {});
    Add(1, 2, 1100, {{0, 0}, {0, 10}});
    // The old content is no DXF at all, so finding exactly one polyline afterwards shows that it
    // was replaced and not added to.
    PutText("out/x.dxf", "old");
    AcadExport10(Path("x.bim"), Path("x.nzm"), 2, 10000);
    EXPECT_EQ(CountNames(FileEntities(OutFile("x")))["POLYLINE"], 1);
    // A file that cannot be written is reported; no partial file is left.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(OutFolder + "/y.dxf")));
    Ui.ExpectMessage("y.dxf");
    AcadExport10(Path("y.bim"), Path("y.nzm"), 2, 10000);
    EXPECT_TRUE(DirectoryExists(OutFolder + "/y.dxf"));
    // The one file is "x.dxf" from the first export. A temporary file left by the second one would
    // be counted here.
    EXPECT_EQ(QDir(QString::fromStdString(OutFolder)).entryList(QDir::Files).size(), 1);
}

TEST_F(AcadExportTest, Family5WritesEveryKindOfObjectAndTheNames)
{
    SampleMap5();
    PutShapes("maps/Znak5.shp", {"271", "K1"});
    AcadExport5(Path("maps/plan.bim"), "", 500);
    const auto es = FileEntities(OutFile("plan"));
    // The point shape at the south-west origin's offsets, 20 units a metre.
    const TDxfEntity* shape = Find(es, "SHAPE", "2", "271");
    ASSERT_NE(shape, nullptr);
    // (210 - 200) * 20 and (110 - 100) * 20, both 200.
    EXPECT_EQ(shape->Get("10"), " 200");
    EXPECT_EQ(shape->Get("20"), " 200");
    EXPECT_EQ(shape->Get("30"), "3.000");
    // 6001: a cross of two LINEs 2 mm each way; 1198: two circles and a stem.
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& e : es)
        if (e.Name == "LINE") lines.emplace_back(e.Get("10") + "," + e.Get("20"), e.Get("11") + "," + e.Get("21"));
    ASSERT_GE(lines.size(), 4u);
    // The sign stands at (120, 210), which is (200, 400) in the drawing. The strokes reach 20
    // units, or 2 mm, to either side of it. Unlike shapes, LINE coordinates are written with one
    // decimal.
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"200.0,380.0", "200.0,420.0"}));
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"180.0,400.0", "220.0,400.0"}));
    EXPECT_EQ(CountNames(es)["CIRCLE"], 2);
    // The fill of code 230: K1 on a 0.8 mm grid, elevation 0.
    EXPECT_EQ(std::count_if(es.begin(), es.end(), [](const TDxfEntity& e) { return e.Get("2") == "K1"; }), 14);
    // Names on "Zemlya", written although no names file was named.
    const auto texts = Texts(es);
    ASSERT_EQ(texts.size(), 1u);
    // The name starts at X 180 on the left edge, so x is 0 and y is (180 - 100) * 20 = 1600.
    EXPECT_EQ(texts[0], (TTextAt{"Сад", 0, 1600, "0.0"}));
    EXPECT_EQ(Find(es, "TEXT", "1", "Сад")->Get("8"), "Zemlya");
    // This writer ends on the layer of the names, where the 1:10 000 one goes back to "0".
    EXPECT_EQ(DxfLayer, "Zemlya");
}

TEST_F(AcadExportTest, Family5PairsOnlyWithItsOwnCompanionCodes)
{
    PutShapes("maps/Znak5.shp", {});
    TObj& slope = Add(1, 4, 3330, {{0, 0}, {0, 5}});
    slope.SecondString = "2";
    // The number matches, so it is the code that keeps the slope from being drawn. The line itself
    // is still written as an ordinary object.
    Add(2, 2, 2380, {{-1, 0}, {-1, 5}}); // a companion of the other family only
    Add(3, 1, 151, {{0, 0}});            // no sign
    AcadExport5(Path("maps/p.bim"), "", 1000);
    const auto es = FileEntities(OutFile("p"));
    EXPECT_EQ(CountNames(es)["POLYLINE"], 1); // object 2's own line
    EXPECT_EQ(CountNames(es)["SHAPE"], 0);
}

// ---------------------------------------------------------------------------
// Outside readers

namespace {

bool HaveEzdxf()
{
    int rc = 0;
    // Tries the import in the same interpreter that later runs the script, so a module installed
    // for another Python does not count.
    RunCommand("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null", rc);
    return rc == 0;
}

bool HaveOgrinfo()
{
    int rc = 0;
    // Asks the shell whether the program is on the path, without running it.
    RunCommand("command -v ogrinfo >/dev/null 2>&1", rc);
    return rc == 0;
}

// ezdxf's recovering reader and its audit: "errors=N fixes=N" and the count
// of each entity type of the model space.
std::map<std::string, int> EzdxfReport(const std::string& path, std::string& raw)
{
    // The script prints one "word number" pair to a line, which the loop below reads back. The
    // texts go into a file of their own beside the drawing, since names with spaces or digits
    // would break that format.
    const std::string script =
        "import sys, collections\n"
        "from ezdxf import recover\n"
        "doc, auditor = recover.readfile(sys.argv[1])\n"
        "audit = doc.audit()\n"
        "print('errors', len(auditor.errors) + len(audit.errors))\n"
        "for t, n in collections.Counter(e.dxftype() for e in doc.modelspace()).items(): print(t, n)\n"
        "import ezdxf\n"
        "with open(sys.argv[1] + '.texts', 'w', encoding='utf-8') as f:\n"
        "    for e in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'): f.write(e.dxf.text + '\\n')\n";
    const std::string scriptPath = path + ".py";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before Python opens it.
    std::ofstream(scriptPath) << script;
    int rc = 0;
    // Error output is caught too, so a failed run can be shown in the message of the test.
    raw = RunCommand("/usr/bin/python3 '" + scriptPath + "' '" + path + "' 2>&1", rc);
    std::map<std::string, int> out;
    // An empty map means that the script failed. A run that succeeds has at least the "errors"
    // entry, even for a drawing without entities.
    if (rc != 0) return out;
    std::istringstream in(raw);
    std::string key;
    int n = 0;
    while (in >> key >> n) out[key] = n;
    return out;
}

int OgrFeatureCount(const std::string& path, std::string& raw)
{
    int rc = 0;
    raw = RunCommand("ogrinfo -al -so '" + path + "' 2>&1", rc);
    const size_t at = raw.find("Feature Count: ");
    // -1 cannot equal a real count, so a failed run fails the comparison in the caller.
    if (rc != 0 || at == std::string::npos) return -1;
    // 15 is the length of "Feature Count: ". The conversion stops at the end of the number, so the
    // rest of the output does no harm.
    return std::stoi(raw.substr(at + 15));
}

} // namespace

TEST_F(AcadExportTest, OutsideReadersReadBothFamiliesFiles)
{
    // Skipped when both readers are missing. With one of them installed, the test runs the part
    // that belongs to it.
    if (!HaveEzdxf() && !HaveOgrinfo()) GTEST_SKIP() << "neither ezdxf nor ogrinfo is installed";
    SampleMap10();
    Choose("Дороги", "clRed", {401, 220});
    PutShapes("Znak10.shp", {"100", "K1"});
    AcadExport10(Path("sheet.bim"), Path("sheet.nzm"), 2, 10000);
    ResetModel();
    SampleMap5();
    // The map of this export lies directly in the base folder, so its shape source goes there and
    // not into "maps/".
    PutShapes("Znak5.shp", {"271", "K1"});
    AcadExport5(Path("plan.bim"), "", 500);

    for (const std::string base : {"sheet", "plan"}) {
        const std::string file = OutFile(base);
        const auto ours = CountNames(FileEntities(file));
        // Vertices and SEQEND records are parts of a polyline, and a reader counts the polyline as
        // one feature.
        int drawn = 0; // what a reader of geometry sees: everything but the shapes
        for (const auto& [name, n] : ours)
            if (name != "VERTEX" && name != "SEQEND" && name != "SHAPE") drawn += n;
        if (HaveEzdxf()) {
            std::string raw;
            const auto report = EzdxfReport(file, raw);
            ASSERT_FALSE(report.empty()) << raw;
            EXPECT_EQ(report.at("errors"), 0) << raw;
            if (base == std::string("sheet")) {
                // the Cyrillic names come back as written
                std::ifstream texts(file + ".texts");
                std::vector<std::string> read;
                for (std::string l; std::getline(texts, l);) read.push_back(l);
                EXPECT_THAT(read, testing::IsSupersetOf({std::string("Река"), std::string("Лес")}));
            }
            for (const char* type : {"POLYLINE", "SHAPE", "TEXT", "CIRCLE", "LINE", "ARC"}) {
                // A type missing from either count is taken as 0, so an entity that one side has
                // and the other lacks is reported.
                const auto it = ours.find(type);
                const auto got = report.find(type);
                EXPECT_EQ(got == report.end() ? 0 : got->second, it == ours.end() ? 0 : it->second) << base << " " << type;
            }
        }
        if (HaveOgrinfo()) {
            std::string raw;
            EXPECT_EQ(OgrFeatureCount(file, raw), drawn) << raw;
        }
    }
}

TEST_F(AcadExportTest, ComplexAreasWriteOnlyTheirFillAndSlopesSpaceTheirMarksByCode)
{
    PutShapes("Znak10.shp", {"K1"});
    TObj& area = Add(1, 5, 121, {{0, 0}, {0, 40}, {-40, 40}, {-40, 0}, {0, 0}});
    // With a fill, an area of kind 5 gives the nine K1 shapes of a 40-unit square and no outline.
    // The next one has no fill and leaves nothing in the file.
    area.Shape = 8;
    TObj& plain = Add(2, 5, 9999, {{0, 0}, {0, 40}, {-40, 40}, {0, 0}});
    (void)plain; // no fill, no outline: nothing
    TObj& slope = Add(3, 4, 2297, {{0, 0}, {0, 60}});
    slope.SecondString = "4";
    Add(4, 2, 2381, {{-20, 0}, {-20, 60}});
    TObj& other = Add(5, 4, 2222, {{0, 0}, {0, 60}});
    // Both slopes name object 4 as their partner and run along the same line, so what differs
    // between their marks comes from the code.
    other.SecondString = "4";
    AcadExport10(Path("s.bim"), Path("s.nzm"), 2, 10000);
    const auto es = FileEntities(OutFile("s"));
    EXPECT_EQ(CountNames(es)["SHAPE"], 9);
    // Combs every 1.2 mm (12 units) for 2297, hachures every 1.0 mm for 2222.
    std::vector<double> combs, hachures;
    // The two kinds of mark are told apart by direction. A comb runs from the slope at y 0 down to
    // the foot at -20; a hachure starts below and ends at y 0. Other pieces, such as the dots of
    // the foot, are passed over.
    for (const TPiece& p : Pieces(es))
        if (p.Pts.size() == 2 && p.Pts[0].first == p.Pts[1].first && p.Pts[0].second == 0 && p.Pts[1].second == -20)
            combs.push_back(p.Pts[0].first);
        else if (p.Pts.size() == 2 && p.Pts[1].second == 0 && p.Pts[0].second < 0 && p.Pts[0].first == p.Pts[1].first)
            hachures.push_back(p.Pts[0].first);
    // Combs start at the very beginning of the line, at 0, while hachures start one step in, at
    // 10. Both reach the end at 60.
    EXPECT_THAT(combs, ElementsAre(0, 12, 24, 36, 48, 60));
    EXPECT_THAT(hachures, ElementsAre(10, 20, 30, 40, 50, 60));
}

TEST_F(AcadExportTest, Family5ChoosesSignsByTheExportScale)
{
    PutShapes("maps/Znak5.shp", {});
    Add(1, 2, 4720, {{0, 0}, {0, 10}});
    AcadExport5(Path("maps/v.bim"), "", 1000);
    auto pieces = Pieces(FileEntities(OutFile("v")));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(pieces[0].Width, 1.5);
    // The map is the same and the scale alone changes. The one line of width 1.5 at 1:1000 becomes
    // a sign of several pieces, the last of them 4.0 wide.
    AcadExport5(Path("maps/v.bim"), "", 2000);
    pieces = Pieces(FileEntities(OutFile("v")));
    ASSERT_GT(pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(pieces.back().Width, 4.0);
}

TEST_F(AcadExportTest, TheFileStreamsInBlocksWithTheSameBytes)
{
    PutShapes("Znak10.shp", {});
    Add(1, 2, 2380, {{0, 0}, {0, 200000}}); // 200 km of 0.1 mm dots at 1:10 000: about 4 MB
    AddName("Река", {{0, 0}, {0, 10}});
    AcadExport10(Path("big.bim"), Path("big.nzm"), 2, 10000);
    const std::string whole = ReadWholeFile(OutFile("big"));
    // The file must be longer than three blocks, otherwise it could be written in one go and the
    // comparison below would prove little.
    EXPECT_GT(whole.size(), 3u * kExportBlock);
    // A smaller flush size moves the points at which the buffer is written out. If something was
    // lost or repeated at such a point, the two files would differ.
    DxfFlushSize = 4096; // many small blocks
    AcadExport10(Path("big.bim"), Path("big.nzm"), 2, 10000);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print megabytes of text on a failure.
    EXPECT_TRUE(ReadWholeFile(OutFile("big")) == whole);
    // The capacity of a string does not drop when it is emptied for reuse, so it still shows the
    // largest size the buffer needed.
    EXPECT_LT(DxfFile.capacity(), 2 * kExportBlock + 8192); // the buffer never held the file
}

namespace {

// Files of more than Bytes cannot be written while it lives (writes fail
// with EFBIG instead of stopping the process).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Old_);
        // The default action of SIGXFSZ ends the process, so the signal is ignored before the
        // limit is lowered.
        OldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = Old_;
        // Only the soft limit is lowered. The hard one stays, which allows the destructor to raise
        // the soft limit again without special rights. The limit holds for the whole process, so
        // other files written meanwhile are under it too.
        r.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~TFileSizeLimit()
    {
        // The limit goes back up before the old handler returns, so there is no moment in which a
        // long write could end the process.
        setrlimit(RLIMIT_FSIZE, &Old_);
        std::signal(SIGXFSZ, OldHandler_);
    }

private:
    rlimit Old_{};
    void (*OldHandler_)(int) = nullptr;
};

} // namespace

TEST_F(AcadExportTest, AFailedWriteOnTheWayLeavesTheOldFileWholeAndNoTemporaryFile)
{
    PutShapes("Znak10.shp", {});
    Add(1, 2, 2380, {{0, 0}, {0, 200000}});
    PutText("out/big.dxf", "old");
    Ui.ExpectMessage("Ошибка при экспорте в DXF: Не удалось записать файл " + OutFile("big"));
    {
        // One and a half blocks let the writing begin and then stop it partway through a file of
        // more than three blocks. The inner scope lifts the limit before the results are read.
        TFileSizeLimit limit(3 * kExportBlock / 2);
        AcadExport10(Path("big.bim"), Path("big.nzm"), 2, 10000);
    }
    // The new content must not touch the old file until it has been written completely, so "old"
    // is still there.
    EXPECT_TRUE(ReadWholeFile(OutFile("big")) == "old");
    // The one file is "big.dxf"; the part written before the failure has been removed.
    EXPECT_EQ(QDir(QString::fromStdString(OutFolder)).entryList(QDir::Files).size(), 1);
    // The panel that names the written file stays empty, so a failed export does not look like a
    // finished one.
    EXPECT_TRUE(Form.StatusBar1->PanelText(4).empty());
}
