// The files the DXF writers of both families and the MIF writer make of the
// shipped sample map and of a generated map holding every code of both
// classifiers, compared byte for byte with the files recorded in
// tests/export/golden. A change of the bytes written is a change of what
// users get: it is made on purpose, with the recording rewritten in the same
// commit (NORIX_UPDATE_GOLDEN=1 when running this test rewrites them).
#include "AcadTestSupport.h"

#include "export/AcadUnit10.h"
#include "export/AcadUnit5.h"
#include "export/MIFUnit.h"
#include "model/SaveReadBis.h"
#include "model/UzelsUnit.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

#include <QByteArray>
#include <QFile>

#include <cstdlib>

namespace {

std::string SourceTree()
{
    if (const char* dir = std::getenv("NORIX_SOURCE_DIR")) return dir;
    return NORIX_SOURCE_TREE;
}

std::string GoldenFolder() { return PathJoin(SourceTree(), "tests/export/golden"); }

// The recordings are kept zlib-compressed (qCompress) to keep the tree small.
std::string ReadGolden(const std::string& name)
{
    QFile f(QString::fromStdString(PathJoin(GoldenFolder(), name + ".z")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray raw = qUncompress(f.readAll());
    return std::string(raw.constData(), static_cast<size_t>(raw.size()));
}

void WriteGolden(const std::string& name, const std::string& bytes)
{
    AtomicWriteFile(PathJoin(GoldenFolder(), name + ".z"),
                    qCompress(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), 9).toStdString());
}

// The codes of a semantics list (its second field), in list order, each once.
std::vector<int32_t> ClassifierCodes(const std::string& smn)
{
    std::vector<int32_t> codes;
    for (const std::string& line : ReadTextLines(smn)) {
        const size_t a = line.find(';');
        if (a == std::string::npos) continue;
        const size_t b = line.find(';', a + 1);
        int32_t code = 0;
        if (TryStrToInt(line.substr(a + 1, b - a - 1), code)
            && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    return codes;
}

TChars MakeChars(uint8_t type, uint8_t orientation, const std::string& text, TXY a1, TXY a2)
{
    TChars c;
    c.Type = type;
    c.Orientation = orientation;
    c.Text = text;
    c.Anchor1 = a1;
    c.Anchor2 = a2;
    c.Size = 8;
    c.Color = 0x0000FF;
    return c;
}

// Every code of both classifiers as a point, a line of three segments and a
// small filled area, each in its own cell of a grid (plane metres, cells of
// 500 m); then the slope codes of both families as kind-4 objects with their
// partners, circles, arcs, rectangles, smoothed lines, complex areas and
// lines, labels of every layout in both orientations, and names.
void BuildEveryCodeMap(double k)
{
    std::vector<int32_t> codes = ClassifierCodes(PathJoin(SourceTree(), "data/sem100n.smn"));
    for (int32_t c : ClassifierCodes(PathJoin(SourceTree(), "data/sem5n.smn")))
        if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
    const double x0 = 7000000, y0 = 500000;
    int32_t number = 0;
    int cell = 0;
    auto origin = [&](int i) { return TXY{x0 - k * 500.0 * (i / 40), y0 + k * 500.0 * (i % 40)}; };
    for (int32_t code : codes) {
        const TXY o = origin(cell++);
        TObj& point = Add(number++, 1, code, {{o.X - k * 20, o.Y + k * 20}});
        point.Elevation = 101.25;
        point.PenColor = static_cast<TColor>(0x102030 + code);
        TObj& line = Add(number++, 2, code,
                         {{o.X - k * 60, o.Y + k * 10}, {o.X - k * 60, o.Y + k * 190}, {o.X - k * 150, o.Y + k * 300}, {o.X - k * 150.5, o.Y + k * 470}});
        line.PenColor = static_cast<TColor>(code * 2654435761u & 0xFFFFFF);
        line.PenStyle = static_cast<uint8_t>(code % 4);
        line.PenWidth = 1 + code % 3;
        TObj& area = Add(number++, 3, code,
                         {{o.X - k * 200, o.Y + k * 10}, {o.X - k * 200, o.Y + k * 90}, {o.X - k * 270, o.Y + k * 90}, {o.X - k * 270, o.Y + k * 10},
                          {o.X - k * 200, o.Y + k * 10}});
        area.Shape = 8;
        area.PenStyle = static_cast<uint8_t>(code % 3);
        area.BrushStyle = static_cast<uint8_t>(code % 8);
        area.BrushColor = static_cast<TColor>(code * 40503u & 0xFFFFFF);
        area.PenColor = static_cast<TColor>(code * 977u & 0xFFFFFF);
        TObj& plainArea = Add(number++, 3, code,
                              {{o.X - k * 300, o.Y + k * 200}, {o.X - k * 300, o.Y + k * 260}, {o.X - k * 360, o.Y + k * 230}, {o.X - k * 300, o.Y + k * 200}});
        plainArea.PenStyle = static_cast<uint8_t>((code / 10) % 3);
        plainArea.BrushColor = static_cast<TColor>(code * 7u & 0xFFFFFF);
    }
    // Kind-4 slopes with their partners: the codes both families draw.
    const int32_t slopes[] = {2297, 1651, 2320, 2310, 2222, 2441, 2440, 3330, 3650, 1680, 2420, 3510, 3530};
    const int32_t partners[] = {2380, 2381, 3660};
    for (int32_t code : slopes)
        for (int32_t pc : partners) {
            const TXY o = origin(cell++);
            TObj& slope = Add(number, 4, code, {{o.X - k * 50, o.Y + k * 10}, {o.X - k * 50, o.Y + k * 200}, {o.X - k * 120, o.Y + k * 400}});
            slope.SecondString = std::to_string(number + 1);
            ++number;
            Add(number++, 2, pc, {{o.X - k * 90, o.Y + k * 5}, {o.X - k * 95, o.Y + k * 210}, {o.X - k * 170, o.Y + k * 420}});
        }
    // Circles, arcs, rectangles, smoothing, complex areas and lines.
    for (uint8_t kind : {2, 3, 5}) {
        const TXY o = origin(cell++);
        TObj& circle = Add(number++, kind, 2390, {{o.X - k * 50, o.Y + k * 50}, {o.X - k * 100, o.Y + k * 100}, {o.X - k * 50, o.Y + k * 150}});
        circle.Shape = 1;
        TObj& arc = Add(number++, kind, 1100, {{o.X - k * 200, o.Y + k * 50}, {o.X - k * 250, o.Y + k * 100}, {o.X - k * 200, o.Y + k * 150}});
        arc.Shape = 2;
        TObj& rect = Add(number++, kind, 1293,
                         {{o.X - k * 300, o.Y + k * 10}, {o.X - k * 300, o.Y + k * 200}, {o.X - k * 400, o.Y + k * 200}, {o.X - k * 400, o.Y + k * 10},
                          {o.X - k * 300, o.Y + k * 10}});
        rect.Shape = 3;
        rect.BrushStyle = 0;
        rect.BrushColor = 0x00C08040;
        TObj& smooth = Add(number++, kind, 1310, {{o.X - k * 450, o.Y + k * 10}, {o.X - k * 420, o.Y + k * 200}, {o.X - k * 480, o.Y + k * 400}});
        smooth.Shape = 10;
    }
    {
        const TXY o = origin(cell++);
        Add(number++, 6, 2390, {{o.X - k * 10, o.Y + k * 10}, {o.X - k * 100, o.Y + k * 100}});
        TObj& area5 = Add(number++, 5, 2510, {{o.X - k * 200, o.Y + k * 10}, {o.X - k * 200, o.Y + k * 90}, {o.X - k * 270, o.Y + k * 50}, {o.X - k * 200, o.Y + k * 10}});
        area5.Shape = 9;
    }
    // Labels of every layout in both orientations on one line.
    {
        const TXY o = origin(cell++);
        TObj& labelled = Add(number++, 2, 1100, {{o.X - k * 10, o.Y + k * 10}, {o.X - k * 10, o.Y + k * 490}});
        int n = 0;
        for (uint8_t orientation : {1, 2})
            for (uint8_t type = 1; type <= 6; ++type) {
                const double x = o.X - k * (20 + 40 * n++);
                labelled.AddChars(MakeChars(type, orientation, "12;ab;Вод;4;55;6;", {x, o.Y + k * 20}, {x - k * 10, o.Y + k * 60}));
            }
        labelled.AddChars(MakeChars(6, 1, "1;;;x;;2;", {o.X - k * 400, o.Y + k * 20}, {o.X - k * 400, o.Y + k * 60}));
        labelled.AddChars(MakeChars(5, 2, "7;8;;;9;", {o.X - k * 450, o.Y + k * 20}, {o.X - k * 450, o.Y + k * 20}));
    }
    {
        const TXY o = origin(cell++);
        AddName("Река Чирчик", {{o.X - k * 100, o.Y + k * 10}, {o.X - k * 150, o.Y + k * 200}, {o.X - k * 160, o.Y + k * 300}}, 0x00FF0000);
        TNazv& bold = AddName("Лес", {{o.X - k * 300, o.Y + k * 10}, {o.X - k * 300, o.Y + k * 60}});
        bold.Bold = 1;
        bold.Italic = 1;
        bold.Size = 12;
        TNazv& shown = AddName("old", {{o.X - k * 400, o.Y + k * 10}, {o.X - k * 400, o.Y + k * 10}});
        shown.DisplayText = "Сад \"Бог\\и\"";
    }
    LastObjectNumber = number - 1;
    ViewXTop = x0;
    ViewYLeft = y0;
    ViewXBottom = x0 - k * 500.0 * (cell / 40 + 1);
    ViewYRight = y0 + k * 500.0 * 40;
    ScaleDenominator = 10000;
}

// The sample's sheet as the open command shows it: the view fitted to its
// objects' extents.
void FitViewToObjects()
{
    bool first = true;
    for (const auto& o : ObjectList)
        for (const TXY& p : o->Points) {
            if (first) {
                ViewXTop = ViewXBottom = p.X;
                ViewYLeft = ViewYRight = p.Y;
                first = false;
            }
            ViewXTop = std::max(ViewXTop, p.X);
            ViewXBottom = std::min(ViewXBottom, p.X);
            ViewYRight = std::max(ViewYRight, p.Y);
            ViewYLeft = std::min(ViewYLeft, p.Y);
        }
    ScaleDenominator = 10000;
}

class GoldenExportTest : public AcadTest {
protected:
    void SetUp() override
    {
        AcadTest::SetUp();
        // The shipped shape sources: the family-10 one in the program
        // folder, the family-5 one beside the map.
        PutBytes("Znak10.shp", ReadWholeFile(PathJoin(SourceTree(), "data/Znak10.shp")));
        PutBytes("maps/Znak5.shp", ReadWholeFile(PathJoin(SourceTree(), "data/samples/Znak5.shp")));
        Choose("Дороги", "clRed", {1100, 1201, 2390, 401});
        Choose("Вода", "clBlue", {1293, 1310, 3110});
    }

    // Compares a written file with its recording (or rewrites the recording).
    void Check(const std::string& file, const std::string& golden)
    {
        ASSERT_TRUE(FileExists(file)) << file;
        const std::string bytes = ReadWholeFile(file);
        if (std::getenv("NORIX_UPDATE_GOLDEN")) {
            WriteGolden(golden, bytes);
            return;
        }
        const std::string want = ReadGolden(golden);
        ASSERT_FALSE(want.empty()) << "no recording " << golden;
        if (bytes == want) return;
        size_t at = 0;
        while (at < bytes.size() && at < want.size() && bytes[at] == want[at]) ++at;
        const size_t from = at > 200 ? at - 200 : 0;
        ADD_FAILURE() << golden << ": " << bytes.size() << " bytes, recorded " << want.size()
                      << "; first difference at byte " << at << "\nwritten:  ..."
                      << Cp1251ToUtf8(bytes.substr(from, 300)) << "\nrecorded: ..." << Cp1251ToUtf8(want.substr(from, 300));
    }

    void ExportAll(const std::string& base, const std::vector<int32_t>& scales10, const std::vector<int32_t>& scales5)
    {
        const std::string map = Path("maps/" + base + ".bim");
        for (int32_t s : scales10) {
            AcadExport10(map, Path("maps/" + base + ".nzm"), 2, s);
            Check(OutFile(base), base + "-10-" + std::to_string(s) + ".dxf");
        }
        for (int32_t s : scales5) {
            AcadExport5(map, "", s);
            Check(OutFile(base), base + "-5-" + std::to_string(s) + ".dxf");
        }
        MifExport(map, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
        Check(ChangeFileExt(map, ".MIF"), base + ".mif");
    }
};

} // namespace

TEST_F(GoldenExportTest, TheSampleMapGivesTheRecordedFiles)
{
    const std::string samples = PathJoin(SourceTree(), "data/samples");
    ASSERT_TRUE(ReadMapFile(Form.Image->Canvas(), PathJoin(samples, "sample.bim")));
    ASSERT_TRUE(ReadNames(PathJoin(samples, "sample.nzm")));
    ASSERT_GT(ObjectList.size(), 100u);
    FitViewToObjects();
    ExportAll("sample", {10000, 25000}, {2000});
}

TEST_F(GoldenExportTest, EveryCodeOfBothFamiliesGivesTheRecordedFiles)
{
    // Cells of 500 m for the small scales, 25 m for the large ones.
    BuildEveryCodeMap(1);
    ExportAll("every", {10000, 100000}, {});
    ResetModel();
    BuildEveryCodeMap(0.05);
    ExportAll("every-large", {}, {500, 2000});
}
