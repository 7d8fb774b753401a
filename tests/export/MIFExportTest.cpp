// MapInfo export: the header, every object kind and the names written
// byte for byte, the code tables, the text escapes, the state the export
// leaves, and the file read back by GDAL's ogrinfo.

#include "AreaTestSupport.h"

#include "export/MIFUnit.h"
#include "platform/Numbers.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

#include <regex>

#include <csignal>
#include <sys/resource.h>

namespace {

using Lines = std::vector<std::string>;

// Tests fill the global ObjectList and NameList through the helpers, run the export under the path
// in MapFile and look at the sheet.MIF it writes. The map itself comes from the lists in memory;
// MapFile only gives the output its folder and name. The four extents are passed in the order X
// top, X bottom, Y right, Y left. Map X points north and Y east, so the file has each pair as Y,
// then X.
class MIFTest : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        MapFile = Path("sheet.bim");
    }

    // The number is the length of the list before the object joins it, so objects are numbered 0,
    // 1, 2 in order of creation. Code and Shape are set after AddObject, and callers change the
    // other fields through the returned reference before they export.
    TObj& Obj(uint8_t kind, int32_t code, std::vector<TXY> pts, uint8_t shape = 0)
    {
        TObj& o = AddObject(static_cast<int32_t>(ObjectList.size()), kind, std::move(pts));
        o.Code = code;
        o.Shape = shape;
        return o;
    }
    // NameList owns the name through a unique_ptr, so the returned reference stays good when later
    // names make the list grow. Only Text and the points are set here; DisplayText and the font
    // fields keep their defaults unless the caller changes them.
    TNazv& Name(const std::string& text, std::vector<TXY> pts)
    {
        auto n = std::make_unique<TNazv>();
        n->Text = text;
        n->SetPoints(std::move(pts));
        NameList.push_back(std::move(n));
        return *NameList.back();
    }
    // The two anchors give both the place and the direction of the written text: in SampleMap
    // anchors differing only in Y give angle 0, and anchors differing only in X give 90.
    static TChars Chars(const std::string& text, TXY a1, TXY a2, uint8_t size = 10, TColor colour = 0)
    {
        TChars c;
        c.Type = 1;
        c.Text = text;
        c.Anchor1 = a1;
        c.Anchor2 = a2;
        c.Size = size;
        c.Color = colour;
        return c;
    }
    // One object of each kind and a name (the map of the byte-exact test).
    void SampleMap()
    {
        // Three different components show the byte order: a TColor has red in the low byte, the
        // MIF colour has it in the high one, so RGB(1, 2, 3) is written as 1*65536 + 2*256 + 3 =
        // 66051.
        Obj(1, 2051, {{4500, 6500}}).PenColor = RGB(1, 2, 3);
        Obj(1, 470, {{4510, 6510}}).PenColor = clRed;
        // Shape 10 on a line is what adds the Smooth record after its Pen.
        TObj& line = Obj(2, 990, {{4100, 6100}, {4200, 6200}}, 10);
        // The expected record is Pen(3,6,0): the width 3 belongs to code 990 and wins over the
        // PenWidth of 1 set here.
        line.PenWidth = 1;
        // Code 1852 brings its own brush pattern 41, written without a back colour, while pen
        // pattern 6 comes from PenStyle 1. The ring is closed, so four corners are counted as 5
        // points.
        TObj& area = Obj(3, 1852, Square(4000, 6000, 50));
        area.PenStyle = 1;
        area.BrushColor = RGB(0, 0, 255);
        // Shape 3 turns the ring into one Rect record that holds just two opposite corners, the
        // first and the third point.
        TObj& rect = Obj(5, 0, {{4000, 6000}, {4100, 6000}, {4100, 6100}, {4000, 6100}, {4000, 6000}}, 3);
        rect.BrushStyle = 1;
        rect.BrushColor = RGB(255, 255, 0);
        // An object of kind 6 writes no geometry of its own, so its two points do not appear in
        // the file; only its labels do. From "12;5;" the text written is the first field, 12,
        // while ";x;", whose first field is empty, is written whole.
        TObj& complex = Obj(6, 0, {{4300, 6300}, {4301, 6301}});
        complex.AddChars(Chars("12;5;", {4300, 6300}, {4300, 6400}));
        complex.AddChars(Chars(";x;", {4300, 6300}, {4400, 6300}, 8, RGB(255, 0, 0)));
        // The three points separate two rules. The text is placed by the first two points, but its
        // angle runs from the first to the last: 100 to the east and 200 to the north give
        // atan(200/100) = 63.43495 degrees. The font style 3 is bold 1 plus italic 2.
        TNazv& river = Name("Река", {{4500, 6500}, {4600, 6500}, {4700, 6600}});
        river.Bold = 1;
        river.Italic = 1;
        river.Size = 12;
        river.Color = RGB(0, 0, 128);
    }
    std::string MifFile() const { return Path("sheet.MIF"); }
    // The file is in code page 1251, while the literals in this source are UTF-8, so the bytes are
    // converted before they are split and compared.
    Lines Written() const { return SplitLines(Cp1251ToUtf8(Get(MifFile()))); }

    std::string MapFile;
};

// The bounds match a view of 5000, 4000, 7000, 6000, so a test comparing with this header must
// export with those extents. There are eight lines, which is why the tests find the first record
// of the first object at index 8.
const Lines kHeader = {
    "VERSION 400",
    "Charset \"WindowsCyrillic\"",
    "Delimiter \",\"",
    "Index 1",
    "CoordSys NonEarth Units \"m\" Bounds (6000.0, 4000.0) (7000.0, 5000.0)",
    "Columns 1",
    " set Char(50)",
    "Data",
};

TEST_F(MIFTest, EmptyMapIsTheEightHeaderLinesExactly)
{
    MifExport(MapFile, 5000, 4000, 7000, 6000);
    // The raw bytes are compared, so the CRLF line ends are checked as well; the header is plain
    // ASCII and needs no conversion.
    EXPECT_EQ(Get(MifFile()), JoinLinesCrlf(kHeader));
    EXPECT_FALSE(FileExists(Path("sheet.MID")));
}

TEST_F(MIFTest, BoundsAreTheViewExtentsInTheirMinimumWidths)
{
    // a zoomed view: the box is the view's, objects outside it still written
    Obj(1, 0, {{10, 20}});
    // Numbers are rounded to one decimal and padded to six characters: 1.04 becomes "   1.0",
    // 99.96 rounds up to " 100.0" and 12.26 becomes "  12.3". The width is a minimum, so longer
    // numbers are not cut.
    const Lines l = MifLines(12.26, -3.5, 99.96, 1.04);
    EXPECT_EQ(l[4], "CoordSys NonEarth Units \"m\" Bounds (   1.0,   -3.5) ( 100.0,   12.3)");
    EXPECT_EQ(l[8], "Point   20.0    10.0");
}

TEST_F(MIFTest, EveryObjectKindAndANameByteForByte)
{
    SampleMap();
    MifExport(MapFile, 5000, 4000, 7000, 6000);
    Lines expected = kHeader;
    // The records follow the order of ObjectList, and the names come after all objects. A label
    // has no Justify line, a name has one between Font and Angle.
    const Lines body = {
        "Point 6500.0  4500.0",
        " Symbol(43,66051,8)",
        "Point 6510.0  4510.0",
        " Symbol(\"Benzin.bmp\",16711680,9,0)",
        "PLine Multiple 1",
        "  2",
        "6100.0  4100.0",
        "6200.0  4200.0",
        "Pen(3,6,0)",
        "Smooth",
        "Region 1",
        "  5",
        "6000.0  4000.0",
        "6000.0  4050.0",
        "6050.0  4050.0",
        "6050.0  4000.0",
        "6000.0  4000.0",
        "Pen(1,6,0)",
        "Brush(41,255)",
        "Rect 6000.0  4000.0 6100.0  4100.0",
        "Pen(1,2,0)",
        "Brush(1,16776960,16776960)",
        "Text",
        "\"12\"",
        "6300.0  4300.0 6400.0  4300.0",
        "Font (\"Arial\",0,10,0)",
        "Angle 0.00000",
        "Text",
        "\";x;\"",
        "6300.0  4300.0 6300.0  4400.0",
        "Font (\"Arial\",0,8,16711680)",
        "Angle 90.00000",
        "Text",
        "\"Река\"",
        "6500.0  4500.0 6500.0  4600.0",
        "Font (\"Arial\",3,12,128)",
        "Justify Left",
        "Angle 63.43495",
    };
    expected.insert(expected.end(), body.begin(), body.end());
    // The expected text is converted to code page 1251 rather than the file to UTF-8, so the
    // comparison covers the exact bytes, the Cyrillic name included.
    EXPECT_EQ(Get(MifFile()), Utf8ToCp1251(JoinLinesCrlf(expected)));
}

TEST_F(MIFTest, LeavesTheLastItemsCurrentAndWorkPointsEmpty)
{
    SampleMap();
    // A leftover point is put in first; with an empty list the last check would pass even if the
    // export did not clear it.
    WorkPoints = {{1, 1}};
    MifLines(5000, 4000, 7000, 6000);
    EXPECT_EQ(CurrentObject, ObjectList.back().get());
    EXPECT_EQ(CurrentName, NameList.back().get());
    // This is the last point of the last name, since names are written after the objects.
    EXPECT_EQ(CurrentVertex, (TXY{4700, 6600}));
    EXPECT_TRUE(WorkPoints.empty());
}

TEST_F(MIFTest, CirclesAreTheirStoredPointsAndAreasOfSmoothingShapesArePlainRegions)
{
    // The three stored points of the circle are written as a polyline with a count of 3, not as an
    // arc or ellipse: the points fill body[2] to body[4] and the pen follows at body[5].
    Obj(2, 0, {{0, 0}, {1, 1}, {2, 0}}, 1);
    Obj(3, 0, Square(0, 0, 1), 17);
    const Lines l = MifLines(1, 0, 1, 0);
    const Lines body(l.begin() + 8, l.end());
    EXPECT_EQ(body[0], "PLine Multiple 1");
    EXPECT_EQ(body[1], "  3");
    EXPECT_EQ(body[5], "Pen(1,2,0)");
    EXPECT_EQ(body[6], "Region 1");
    EXPECT_EQ(body.back(), "Brush(2,0,0)");
    EXPECT_EQ(std::count(body.begin(), body.end(), "Smooth"), 0);
}

TEST_F(MIFTest, EmptiedObjectsAreLeftOut)
{
    Obj(2, 0, {{0, 0}, {1, 1}}).MakeEmpty();
    // Only the header is left, so the emptied line gives no record at all, not even one with a
    // count of 0.
    EXPECT_EQ(MifLines(1, 0, 1, 0).size(), kHeader.size());
}

TEST_F(MIFTest, ANameWithoutDisplayTextUsesItsTextAndAOnePointNameItsPointTwice)
{
    TNazv& a = Name("Старое", {{10, 20}});
    // An empty DisplayText counts as none and the export falls back to Text; the second placed
    // name shows that a filled one replaces Text.
    a.DisplayText = "";
    Name("x", {}); // nowhere to place it
    TNazv& b = Name("Старое", {{10, 20}, {10, 30}});
    b.DisplayText = "Новое";
    const Lines l = MifLines(1, 0, 1, 0);
    // Two names of six lines each: Text, the string, the position, Font, Justify, Angle. The name
    // without points adds nothing, so the second placed name starts at index 14.
    ASSERT_EQ(l.size(), 8u + 12u);
    EXPECT_EQ(l[9], "\"Старое\"");
    EXPECT_EQ(l[10], "  20.0    10.0   20.0    10.0");
    // The single point is used for both ends, and two equal points give the angle 0.
    EXPECT_EQ(l[13], "Angle 0.00000");
    EXPECT_EQ(l[15], "\"Новое\"");
}

TEST_F(MIFTest, QuotesBackslashesAndLineBreaksAreEscaped)
{
    EXPECT_EQ(MifQuoted("а\"б"), "\"а\\\"б\"");
    EXPECT_EQ(MifQuoted("C:\\x"), "\"C:\\\\x\"");
    // A CR LF pair becomes one escape, the same as a lone LF. The escape is two characters, a
    // backslash and an n, so the record stays on one line of the file.
    EXPECT_EQ(MifQuoted("a\r\nb\nc"), "\"a\\nb\\nc\"");
}

TEST_F(MIFTest, SwappedColoursAndTheColourTables)
{
    EXPECT_EQ(MifSwapColor(0x00332211), 0x112233u);
    EXPECT_EQ(MifSwapColor(0xFF332211), 0x112233u); // the high byte dropped
    int blue = 0, brown = 0, cyan = 0, brushBrown = 0;
    // Counting the hits over 10000 codes notices a code added to or dropped from a table without
    // listing the codes here. The colour passed in, 0x123456, swaps to 0x563412, which is none of
    // the fixed colours, so only codes with a colour of their own are counted.
    for (int32_t code = 0; code < 10000; ++code) {
        blue += MifPenColor(code, 0x123456) == 255;
        brown += MifPenColor(code, 0x123456) == 8404992;
        cyan += MifBrushColor(code, 0x123456) == 65535;
        brushBrown += MifBrushColor(code, 0x123456) == 8404992;
    }
    EXPECT_EQ(blue, 70);
    EXPECT_EQ(brown, 24);
    EXPECT_EQ(cyan, 69);
    EXPECT_EQ(brushBrown, 24);
    // 1293: blue pen, its own brush colour swapped like any other (a blue
    // lake stays blue)
    EXPECT_EQ(MifPenColor(1293, 0x80123456), 255u);
    EXPECT_EQ(MifBrushColor(1293, 0x80123456), 0x563412u);
    // Blue is 0x00FF0000 as a TColor and 0x0000FF in the file, so the plain swap already gives
    // 255.
    EXPECT_EQ(MifBrushColor(1293, 0x00FF0000), 255u);
    EXPECT_EQ(MifPenColor(1852, RGB(0, 0, 255)), 255u);
    EXPECT_EQ(MifBrushColor(2320, 0), 8404992u);
}

// A code with its own pattern wins over the style: 3100 gives 37 even with style 4. Code 5 has
// none, so its rows show the patterns of the styles, where 2, 4 and 6 all give 3.
TEST_F(MIFTest, PenPatternsOfCodesAndStyles)
{
    struct Case {
        int32_t Code;
        uint8_t Style;
        const char* Pattern;
        const char* Width;
    };
    const Case cases[] = {
        {411, 0, "51", "4"},  {990, 0, "6", "3"},   {1021, 0, "7", "3"},  {3100, 4, "37", "3"},
        {3130, 0, "20", "2"}, {3160, 0, "14", "2"}, {2162, 0, "114", "4"}, {4017, 0, "81", "4"},
        {5, 0, "2", "4"},     {5, 1, "6", "4"},     {5, 2, "3", "4"},     {5, 3, "14", "4"},
        {5, 4, "3", "4"},     {5, 6, "3", "4"},
    };
    for (const Case& c : cases) {
        // Width is read and written by the call: it goes in as "4" and changes only for codes with
        // a width of their own, as 990 makes it "3". Fresh strings in each round keep one case
        // from leaking into the next.
        std::string width = "4", pattern;
        MifPenPattern(c.Code, c.Style, width, pattern);
        // The style is a uint8_t, which a stream would print as a character; the cast makes the
        // message show its number.
        EXPECT_EQ(pattern, c.Pattern) << c.Code << "/" << int(c.Style);
        EXPECT_EQ(width, c.Width) << c.Code;
    }
}

// Kind 3 goes with a numbered symbol and kind 4 with a bitmap file name. SampleMap shows the two
// forms in the file: Symbol(43,66051,8) and Symbol("Benzin.bmp",16711680,9,0).
TEST_F(MIFTest, PointSymbolsOfCodes)
{
    struct Case {
        int32_t Code;
        const char* Shape;
        const char* Size;
        uint8_t Kind;
    };
    const Case cases[] = {
        {10, "42", "8", 3},          {11, "41", "12", 3},           {1853, "32", "6", 3},
        {2256, "50", "8", 3},        {12, "Glina.bmp", "8", 4},     {4000, "Benzin.bmp", "9", 4},
        {2683, "Boloto.bmp", "16", 4}, {2740, "Solonchak.bmp", "16", 4}, {93, "Budka.bmp", "8", 4},
        {2502, "RedcLes.bmp", "8", 4}, {6417, "Bogara.bmp", "8", 4},  {95, "40", "6", 3},
    };
    for (const Case& c : cases) {
        // Size and kind go in with defaults, 6 and 3, and a code without its own size, such as 95,
        // leaves the 6 standing.
        std::string size = "6", shape;
        uint8_t kind = 3;
        MifSymbol(c.Code, size, shape, kind);
        EXPECT_EQ(shape, c.Shape) << c.Code;
        EXPECT_EQ(size, c.Size) << c.Code;
        EXPECT_EQ(kind, c.Kind) << c.Code;
    }
}

TEST_F(MIFTest, AnglesCountCounterClockwiseFromEast)
{
    // The arguments are in file order, east before north, so (0,0) to (1,0) points east. Results
    // lie in 0 to 360: a direction of -45 degrees comes out as 315.
    EXPECT_DOUBLE_EQ(MifAngle(0, 0, 1, 0), 0);
    EXPECT_NEAR(MifAngle(0, 0, 0, 1), 90, 1e-9);
    EXPECT_NEAR(MifAngle(0, 0, -1, 0), 180, 1e-9);
    EXPECT_NEAR(MifAngle(0, 0, 1, -1), 315, 1e-9);
    EXPECT_EQ(MifAngle(5, 5, 5, 5), 0); // two equal points
}

TEST_F(MIFTest, RectanglesAndAreasTakeTheBrushTheyAreDrawnWith)
{
    struct TCase {
        uint8_t Style;
        int32_t Code;
        const char* Brush;
    };
    const TCase cases[] = {
        {bsSolid, 0, "Brush(2,16711680,16711680)"}, // solid stays solid
        {bsClear, 0, "Brush(1,16711680,16711680)"}, // clear: no fill
        {bsHorizontal, 0, "Brush(4,16711680,16711680)"},
        {bsDiagCross, 0, "Brush(1,16711680,16711680)"},
        {bsSolid, 1852, "Brush(41,16711680)"},     // the code's own pattern, no back colour
        {bsSolid, 1293, "Brush(2,16711680,255)"},  // a lake's own colour, the blue pen as back
    };
    for (const TCase& c : cases) {
        // Each case needs an empty model, since the checks below rely on the rectangle being the
        // first record and the area the last.
        ResetModel();
        TObj& rect = Obj(3, c.Code, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, 3);
        rect.BrushStyle = c.Style;
        rect.BrushColor = RGB(255, 0, 0);
        TObj& area = Obj(3, c.Code, Square(0, 0, 10));
        area.BrushStyle = c.Style;
        area.BrushColor = RGB(255, 0, 0);
        const Lines l = MifLines(1, 0, 1, 0);
        ASSERT_GE(l.size(), 13u);
        EXPECT_EQ(l[10], c.Brush) << int(c.Style) << " " << c.Code;
        EXPECT_EQ(l.back(), c.Brush) << int(c.Style) << " " << c.Code;
    }
}

TEST_F(MIFTest, ARectangleOfAnyKindIsARectAndKindSixOnlyItsTexts)
{
    Obj(2, 0, Square(0, 0, 10), 3);
    Obj(6, 0, {{0, 0}, {1, 1}});
    Obj(3, 0, {{5, 5}, {7, 7}}, 3); // a ring cut short: its last point for the corner
    const Lines l = MifLines(1, 0, 1, 0);
    // Eight header lines plus Rect, Pen and Brush for each of the two rectangles. The object of
    // kind 6 has no labels and adds nothing, so the second Rect is at index 11.
    ASSERT_EQ(l.size(), 14u);
    EXPECT_EQ(l[8], "Rect    0.0     0.0   10.0    10.0");
    EXPECT_EQ(l[11], "Rect    5.0     5.0    7.0     7.0");
}

TEST_F(MIFTest, AFailedWriteIsReportedAndTheCursorComesBack)
{
    // a folder in the file's place: the file cannot be written
    QDir().mkpath(QString::fromStdString(Path("sheet.MIF")));
    // The file inside keeps the folder from being empty, so it cannot simply be removed or renamed
    // over, and it shows afterwards that nothing was touched.
    Put("sheet.MIF/keep", "old");
    Obj(1, 0, {{1, 1}});
    // The expected message has to be registered before the command runs.
    Ui.ExpectMessage("sheet.MIF");
    EXPECT_FALSE(MifExportCommand(MapFile));
    EXPECT_EQ(Get(Path("sheet.MIF/keep")), "old");
    EXPECT_TRUE(Form.StatusBar1->PanelText(4).empty());
    // The command sets a wait cursor, which must be taken off on the failing path too; a null
    // override cursor means none is left.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MIFTest, AWriteFailingOnTheWayLeavesTheOldFileWhole)
{
    // 2000 lines of 100 points make 200000 coordinate rows of 16 bytes with their line ends, about
    // 3.2 million bytes, which passes the 2 MB limit in the middle of writing.
    for (int i = 0; i < 2000; ++i) {
        std::vector<TXY> pts;
        for (int k = 0; k < 100; ++k) pts.push_back({4000.0 + i, 6000.0 + k});
        Obj(2, 0, std::move(pts));
    }
    Put("sheet.MIF", "old");
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error the export can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 2u << 20; // the file would be over 3 MB
    setrlimit(RLIMIT_FSIZE, &small);
    Ui.ExpectMessage("Не удалось записать файл " + MifFile());
    const bool written = MifExportCommand(MapFile);
    // The limit and the handler belong to the whole process, so they are restored before any
    // check; that is why the result is first kept in a variable.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of map.
    EXPECT_TRUE(Get(MifFile()) == "old");
    // The trailing star in the mask also catches a partly written file under a longer name; only
    // sheet.MIF itself may remain.
    EXPECT_EQ(QDir(QString::fromStdString(Path(""))).entryList({"*.MIF*"}, QDir::Files).size(), 1);
    // Without the limit the same map streams whole.
    EXPECT_TRUE(MifExportCommand(MapFile));
    EXPECT_GT(Get(MifFile()).size(), 3u << 20);
}

TEST_F(MIFTest, TheCommandWritesBesideTheMapWithTheViewExtents)
{
    // The command takes no extents and reads these globals; the values are those behind the bounds
    // in kHeader.
    ViewXTop = 5000;
    ViewXBottom = 4000;
    ViewYRight = 7000;
    ViewYLeft = 6000;
    Put("sheet.MIF", "old");
    EXPECT_TRUE(MifExportCommand(MapFile));
    EXPECT_EQ(Written(), kHeader);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Form.StatusBar1->PanelText(4), "Записан файл " + MifFile());
}

// ---- read back by GDAL

struct TOgr {
    // False means only that ogrinfo was not found. A run that fails or takes over a minute still
    // sets it, with the error text in Out, so the checks on the content fail and show the reason.
    bool Ran = false;
    std::string Out;
};

TOgr Ogrinfo(const QStringList& args)
{
    TOgr r;
    const QString exe = QStandardPaths::findExecutable("ogrinfo");
    if (exe.isEmpty()) return r;
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        r.Ran = true;
        r.Out = "failed: " + p.readAllStandardError().toStdString();
        return r;
    }
    r.Ran = true;
    r.Out = p.readAllStandardOutput().toStdString();
    return r;
}

// This counts lines with a match, not matches. Each line is searched alone, so ^ in a pattern
// means the start of a line of the output.
int CountLines(const std::string& text, const std::regex& re)
{
    int n = 0;
    for (const std::string& line : SplitLines(text)) n += std::regex_search(line, re);
    return n;
}

TEST_F(MIFTest, OgrinfoReadsEveryFeatureWithItsGeometryType)
{
    if (QStandardPaths::findExecutable("ogrinfo").isEmpty()) GTEST_SKIP() << "ogrinfo is not installed";
    SampleMap();
    // a quote in a name must not break its record
    Name("Дом \"Б\"", {{4800, 6800}, {4800, 6900}});
    MifExport(MapFile, 5000, 4000, 7000, 6000);

    const TOgr summary = Ogrinfo({"-al", "-so", QString::fromStdString(MifFile())});
    ASSERT_TRUE(summary.Ran);
    // 2 points, a line, a region, a rectangle, 2 characteristics, 2 names
    EXPECT_NE(summary.Out.find("Feature Count: 9"), std::string::npos) << summary.Out;

    const TOgr full = Ogrinfo({"-al", "-ro", QString::fromStdString(MifFile())});
    ASSERT_TRUE(full.Ran);
    // GDAL returns texts as points with a label style, so the two point objects are joined by two
    // labels and two names. With one line and two polygons this makes the 9 features of the
    // summary.
    EXPECT_EQ(CountLines(full.Out, std::regex("^  POINT ")), 6) << full.Out;
    EXPECT_EQ(CountLines(full.Out, std::regex("^  (MULTI)?LINESTRING ")), 1) << full.Out;
    EXPECT_EQ(CountLines(full.Out, std::regex("^  POLYGON ")), 2) << full.Out;
    EXPECT_EQ(CountLines(full.Out, std::regex("LABEL\\(t:\"Река\"")), 1) << full.Out;
    EXPECT_EQ(CountLines(full.Out, std::regex("LABEL\\(t:\"Дом \\\\\"Б\\\\\"\"")), 1) << full.Out;
    // The rectangle comes back as a closed ring built from its two corners, with Y before X.
    EXPECT_EQ(CountLines(full.Out, std::regex("POLYGON \\(\\(6000 4000,6100 4000,6100 4100,6000 4100,6000 4000\\)\\)")),
              1)
        << full.Out;
}

TEST_F(MIFTest, AGeographicMapIsWrittenInDegreesThatGdalReadsWhereTheyLie)
{
    CoordKind = 2;
    CoordUnits = 1;
    // The map holds radians here, X as latitude and Y as longitude; d turns the degrees written in
    // the test into them. The extents passed to the export are in radians as well.
    const double d = 3.14159265358979323846 / 180;
    Obj(2, 0, {{41.3 * d, 69.2 * d}, {41.31 * d, 69.25 * d}, {41.305 * d, 69.2125 * d}});
    Obj(1, 0, {{41.35 * d, 69.15 * d}});
    MifExport(MapFile, 41.4 * d, 41.2 * d, 69.3 * d, 69.1 * d);
    const Lines l = Written();
    ASSERT_GE(l.size(), 14u);
    EXPECT_EQ(l[4], "CoordSys Earth Projection 1, 1001 Bounds (69.10000000,41.20000000) (69.30000000,41.40000000)");
    // Degrees are written with eight decimals, longitude first. Index 8 is the PLine, 9 its count,
    // and the three points follow at 10 to 12.
    EXPECT_EQ(l[10], "69.20000000 41.30000000");
    EXPECT_EQ(l[12], "69.21250000 41.30500000");

    // The skip comes after the checks of the text, so those run on a machine without GDAL too.
    if (QStandardPaths::findExecutable("ogrinfo").isEmpty()) GTEST_SKIP() << "ogrinfo is not installed";
    const TOgr summary = Ogrinfo({"-al", "-so", QString::fromStdString(MifFile())});
    ASSERT_TRUE(summary.Ran);
    EXPECT_NE(summary.Out.find("Feature Count: 2"), std::string::npos) << summary.Out;
    // The box needs both objects: the point gives the least longitude 69.15 and the greatest
    // latitude 41.35, the line the other two sides.
    EXPECT_NE(summary.Out.find("Extent: (69.150000, 41.300000) - (69.250000, 41.350000)"), std::string::npos)
        << summary.Out;
    EXPECT_NE(summary.Out.find("Pulkovo 1942"), std::string::npos) << summary.Out;
}

} // namespace
