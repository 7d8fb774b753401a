// The DXF and MIF export commands on a fresh install (no options file yet):
// the shipped sample map and a geographic map at the large scales, exported
// through the menu commands and the export dialog, then read back by ezdxf
// (strict reading, audit, extents) and GDAL's ogrinfo (feature counts,
// extents).
#include "MapWinTestSupport.h"

#include "export/ACadComunUnit.h"
#include "export/AcadUnt.h"
#include "geocalc/GeoCalcCpp.h"
#include "mainwin/SampleMap.h"
#include "model/SaveReadBis.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct TBox {
    double X0 = 1e300, Y0 = 1e300, X1 = -1e300, Y1 = -1e300;
    void Add(double x, double y)
    {
        X0 = std::min(X0, x);
        Y0 = std::min(Y0, y);
        X1 = std::max(X1, x);
        Y1 = std::max(Y1, y);
    }
};

std::string Run(const QString& exe, const QStringList& args, int& rc)
{
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(120000)) {
        rc = -1;
        return "timed out";
    }
    rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
}

bool HaveEzdxf()
{
    int rc = 0;
    Run("/usr/bin/python3", {"-c", "import ezdxf"}, rc);
    return rc == 0;
}
bool HaveOgrinfo() { return !QStandardPaths::findExecutable("ogrinfo").isEmpty(); }

// ezdxf's strict reader and its audit: the count of each entity type and the
// box of every vertex, text and shape insertion point.
struct TEzdxf {
    std::string Raw;
    int Errors = -1;
    std::map<std::string, int> Counts;
    TBox Box;
};
TEzdxf Ezdxf(const std::string& file)
{
    const char* script = R"(import sys, collections, ezdxf
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
print('errors', len(audit.errors))
msp = doc.modelspace()
for t, n in collections.Counter(e.dxftype() for e in msp).items(): print('count', t, n)
pts = []
for e in msp:
    if e.dxftype() == 'POLYLINE': pts += [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
    elif e.dxftype() in ('TEXT', 'SHAPE'): pts.append((e.dxf.insert.x, e.dxf.insert.y))
    elif e.dxftype() == 'LINE': pts += [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]
print('box', min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts))
)";
    TEzdxf r;
    int rc = 0;
    r.Raw = Run("/usr/bin/python3", {"-c", script, QString::fromStdString(file)}, rc);
    if (rc != 0) return r;
    std::istringstream in(r.Raw);
    for (std::string word; in >> word;) {
        if (word == "errors") in >> r.Errors;
        else if (word == "count") {
            std::string type;
            int n = 0;
            in >> type >> n;
            r.Counts[type] = n;
        } else if (word == "box") in >> r.Box.X0 >> r.Box.Y0 >> r.Box.X1 >> r.Box.Y1;
    }
    return r;
}

// ogrinfo's summary: the feature count and the extent.
struct TOgr {
    std::string Raw;
    int Features = -1;
    TBox Extent;
};
TOgr Ogr(const std::string& file)
{
    TOgr r;
    int rc = 0;
    r.Raw = Run(QStandardPaths::findExecutable("ogrinfo"), {"-al", "-so", "-ro", QString::fromStdString(file)}, rc);
    if (rc != 0) return r;
    const size_t f = r.Raw.find("Feature Count: ");
    if (f != std::string::npos) r.Features = std::stoi(r.Raw.substr(f + 15));
    const size_t e = r.Raw.find("Extent: (");
    if (e != std::string::npos)
        std::sscanf(r.Raw.c_str() + e, "Extent: (%lf, %lf) - (%lf, %lf)", &r.Extent.X0, &r.Extent.Y0, &r.Extent.X1,
                    &r.Extent.Y1);
    return r;
}

// The entities of our own file by type (VERTEX and SEQEND belong to their
// POLYLINE).
std::map<std::string, int> OurCounts(const std::string& file)
{
    std::map<std::string, int> n;
    const std::vector<std::string> lines = SplitLines(Cp1251ToUtf8(ReadWholeFile(file)));
    bool entities = false;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == "ENTITIES") entities = true;
        if (!entities) continue;
        const std::string& name = lines[i + 1];
        const bool code0 = lines[i] == "  0" || lines[i] == " 0";
        if (code0 && name != "VERTEX" && name != "SEQEND" && name != "ENDSEC" && name != "EOF") ++n[name];
    }
    return n;
}

class ExportCmds : public MainWinTest {
protected:
    std::string Source(const std::string& name) const { return PathJoin(SourceTree(), name); }
    void PutShapeSources()
    {
        // the family-10 source in the program folder, the family-5 one beside the maps
        AtomicWriteFile(InWork("Znak10.shp"), ReadWholeFile(Source("data/Znak10.shp")));
        AtomicWriteFile(InWork("Znak5.shp"), ReadWholeFile(Source("data/samples/Znak5.shp")));
    }

    // Exports through "AutoCad → Экспорт" at the scale of the radio button
    // given (0 = 1:500 ... 4 = 1:10 000); the dialog opens without layer sets.
    void ExportDxf(TForm1& form, int scaleButton)
    {
        Ui.ExpectMessage("Слои не созданы");
        Ui.ExpectModal(
            [&](QDialog& d) {
                d.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(scaleButton + 1))->setChecked(true);
                d.findChild<QPushButton*>("OkBitBtn")->click();
                d.findChild<QPushButton*>("CancelBitBtn")->click();
                return d.result();
            },
            "ACadForm");
        form.AutoCadMenu->trigger();
        Ui.Verify();
    }

    // The box of the objects' vertices in DXF units, as the writers convert
    // them (k units a metre, from the view's corner).
    TBox VertexBox(const std::function<void(const TXY&, double&, double&)>& convert) const
    {
        TBox b;
        for (const auto& o : ObjectList)
            for (const TXY& p : o->Points) {
                double x = 0, y = 0;
                convert(p, x, y);
                b.Add(x, y);
            }
        return b;
    }

    // What a reader finds in a DXF file: ezdxf reads it strictly with a
    // clean audit, the same entities as written, every vertex where the map
    // has it (signs reach at most Reach units beyond); ogrinfo one feature
    // for every entity but the shapes, within the same bounds.
    void CheckDxf(const std::string& file, const TBox& map, double reach)
    {
        const std::map<std::string, int> ours = OurCounts(file);
        ASSERT_FALSE(ours.empty());
        if (HaveEzdxf()) {
            const TEzdxf r = Ezdxf(file);
            ASSERT_EQ(r.Errors, 0) << r.Raw;
            EXPECT_EQ(r.Counts, ours) << file;
            EXPECT_LE(r.Box.X0, map.X0 + 1) << r.Raw;
            EXPECT_LE(r.Box.Y0, map.Y0 + 1) << r.Raw;
            EXPECT_GE(r.Box.X1, map.X1 - 1) << r.Raw;
            EXPECT_GE(r.Box.Y1, map.Y1 - 1) << r.Raw;
            EXPECT_GE(r.Box.X0, map.X0 - reach) << r.Raw;
            EXPECT_GE(r.Box.Y0, map.Y0 - reach) << r.Raw;
            EXPECT_LE(r.Box.X1, map.X1 + reach) << r.Raw;
            EXPECT_LE(r.Box.Y1, map.Y1 + reach) << r.Raw;
        }
        if (HaveOgrinfo()) {
            int drawn = 0;
            for (const auto& [name, n] : ours)
                if (name != "SHAPE") drawn += n;
            const TOgr r = Ogr(file);
            EXPECT_EQ(r.Features, drawn) << r.Raw;
            EXPECT_GE(r.Extent.X0, map.X0 - reach) << r.Raw;
            EXPECT_GE(r.Extent.Y0, map.Y0 - reach) << r.Raw;
            EXPECT_LE(r.Extent.X1, map.X1 + reach) << r.Raw;
            EXPECT_LE(r.Extent.Y1, map.Y1 + reach) << r.Raw;
            EXPECT_LE(r.Extent.X0, map.X0 + 1) << r.Raw;
            EXPECT_GE(r.Extent.Y1, map.Y1 - 1) << r.Raw;
        }
    }

    // ogrinfo reads the MIF with one feature a geometry, a characteristic
    // and a name, within the sheet, spanning the objects (in the units given).
    void CheckMif(const std::string& file, const TBox& objects, const TBox& sheet)
    {
        if (!HaveOgrinfo()) return;
        int features = static_cast<int>(NameList.size());
        for (const auto& o : ObjectList)
            features += static_cast<int>(o->Chars.size()) + ((o->Kind >= 1 && o->Kind <= 5) || o->Shape == 3 ? 1 : 0);
        const TOgr r = Ogr(file);
        EXPECT_EQ(r.Features, features) << r.Raw;
        const double eps = 1e-6 * std::max(1.0, std::fabs(sheet.X1));
        EXPECT_GE(r.Extent.X0, sheet.X0 - eps) << r.Raw;
        EXPECT_GE(r.Extent.Y0, sheet.Y0 - eps) << r.Raw;
        EXPECT_LE(r.Extent.X1, sheet.X1 + eps) << r.Raw;
        EXPECT_LE(r.Extent.Y1, sheet.Y1 + eps) << r.Raw;
        EXPECT_LE(r.Extent.X0, objects.X0 + eps) << r.Raw;
        EXPECT_LE(r.Extent.Y0, objects.Y0 + eps) << r.Raw;
        EXPECT_GE(r.Extent.X1, objects.X1 - eps) << r.Raw;
        EXPECT_GE(r.Extent.Y1, objects.Y1 - eps) << r.Raw;
    }
};

} // namespace

TEST_F(ExportCmds, TheSampleExportsBesideTheMapOnAFreshInstallAndReadersReadItWhole)
{
    WriteSampleMap(WorkPath(), Source("data/sem100n.smn"));
    ResetModel();
    PutShapeSources();
    TForm1& form = StartWithClassifier();
    ASSERT_TRUE(form.OpenMapFile(InWork("sample.bim")));
    ASSERT_FALSE(FileExists(OptionsPath()));
    ASSERT_GT(ObjectList.size(), 100u);
    // A name with a line break must not break the file.
    NameList.front()->DisplayText = "Две\r\nстроки";

    ExportDxf(form, 4); // 1:10 000: one unit a metre from the north-west corner
    const std::string dxf = InWork("sample.dxf");
    ASSERT_TRUE(FileExists(dxf));
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Записан файл " + dxf);
    CheckDxf(dxf, VertexBox([](const TXY& p, double& x, double& y) {
                 x = RoundEven(p.Y - ViewYLeft);
                 y = RoundEven(p.X - ViewXTop);
             }),
             60);

    ExportDxf(form, 2); // 1:2000: five units a metre from the south-west corner
    CheckDxf(dxf, VertexBox([](const TXY& p, double& x, double& y) {
                 x = RoundEven((p.Y - ViewYLeft) * 5);
                 y = RoundEven((p.X - ViewXBottom) * 5);
             }),
             60);

    form.MapInfoExprtMenu->trigger();
    const std::string mif = InWork("sample.MIF");
    ASSERT_TRUE(FileExists(mif));
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Записан файл " + mif);
    TBox objects, sheet;
    for (const auto& o : ObjectList) {
        for (const TXY& p : o->Points) objects.Add(p.Y, p.X);
        for (const TChars& c : o->Chars) objects.Add(c.Anchor1.Y, c.Anchor1.X);
    }
    sheet.Add(ViewYLeft, ViewXBottom);
    sheet.Add(ViewYRight, ViewXTop);
    for (const auto& n : NameList) sheet.Add(n->Points[0].Y, n->Points[0].X);
    for (const auto& o : ObjectList)
        for (const TChars& c : o->Chars) sheet.Add(c.Anchor2.Y, c.Anchor2.X);
    CheckMif(mif, objects, sheet);
}

TEST_F(ExportCmds, AGeographicMapAtTheLargeScalesKeepsItsShape)
{
    // A sheet of 0.001 rad (about 6.4 km north, 4.9 km east) near 39°N, 63°E.
    const double top = 0.6810, bottom = 0.6800, right = 1.1012, left = 1.1000;
    const double l0 = 63.0 * 3.14159265358979323846 / 180.0;
    PutSmallObjects(bottom, left, (top - bottom) / 10);
    ASSERT_TRUE(WriteMapFile(InWork("geo.bis")));
    ASSERT_TRUE(WriteNames(InWork("geo.naz")));
    WriteOrnFile(InWork("geo.orn"), SheetRecord(top, bottom, right, left, 2, 1, l0));
    ResetModel();
    PutShapeSources();
    TForm1& form = StartWithClassifier();
    ASSERT_TRUE(form.OpenMapFile(InWork("geo.bis")));
    ASSERT_EQ(CoordKind, 2);

    ExportDxf(form, 3); // 1:5000: two units a metre, Gauss–Krüger metres
    const std::string dxf = InWork("geo.dxf");
    ASSERT_TRUE(FileExists(dxf));
    double n0 = 0, e0 = 0;
    Mblxy(ViewXBottom, ViewYLeft, AxialMeridian, n0, e0);
    const TBox box = VertexBox([&](const TXY& p, double& x, double& y) {
        double n = 0, e = 0;
        Mblxy(p.X, p.Y, AxialMeridian, n, e);
        x = RoundEven((e - e0) * 2);
        y = RoundEven((n - n0) * 2);
    });
    EXPECT_GT(box.X1 - box.X0, 1000); // kilometres on the ground, not radians
    EXPECT_GT(box.Y1 - box.Y0, 1000);
    CheckDxf(dxf, box, 60);

    form.MapInfoExprtMenu->trigger();
    const std::string mif = InWork("geo.MIF");
    ASSERT_TRUE(FileExists(mif));
    const double deg = 180 / 3.14159265358979323846;
    TBox objects, sheet;
    for (const auto& o : ObjectList)
        for (const TXY& p : o->Points) objects.Add(p.Y * deg, p.X * deg);
    sheet.Add(ViewYLeft * deg, ViewXBottom * deg);
    sheet.Add(ViewYRight * deg, ViewXTop * deg);
    for (const auto& n : NameList)
        for (const TXY& p : n->Points) sheet.Add(p.Y * deg, p.X * deg);
    CheckMif(mif, objects, sheet);
}
