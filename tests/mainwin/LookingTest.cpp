// Looking at a map never changes it: every command that walks the whole map
// to draw, print or export it (the redraw in both scale families, both print
// routes in both families, DXF of both families, MIF, bitmap, metafile and
// PostScript) leaves the object list as it was, field for field and byte for
// byte as the map writer writes it. The map holds what those walks once
// changed: slopes of 1:10 000 whose partner code the 1:500 family does not
// know, slopes whose second string is empty or not a number, a pen width
// of 0.
#include "PrintOutputSupport.h"

#include "export/ACadComunUnit.h"
#include "platform/RtfList.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

namespace {

class Looking : public PrintWinTest {
protected:
    static TObj& Put(int32_t number, uint8_t kind, int32_t code, std::vector<TXY> pts)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = code;
        o->SetPoints(std::move(pts));
        return *AppendObject(std::move(o));
    }

    // The small plane map with the slopes and the thin line, opened in
    // the 1:10 000 family; the 1:500 family's classifier, both families'
    // shape sources and layer sets and the DXF output folder beside it.
    TForm1& OpenSlopeMap()
    {
        PutSmallObjects(4300000, 500000, 100);
        const double x = 4300000, y = 500000;
        Put(10, 2, 2380, {{x + 600, y + 100}, {x + 600, y + 400}});
        Put(11, 4, 2300, {{x + 650, y + 100}, {x + 650, y + 400}}).SecondString = "10";
        Put(12, 2, 3660, {{x + 700, y + 100}, {x + 700, y + 400}});
        Put(13, 4, 2310, {{x + 750, y + 100}, {x + 750, y + 400}}).SecondString = "12";
        Put(14, 4, 2300, {{x + 800, y + 100}, {x + 800, y + 400}}).SecondString = "";
        TObj& relief = Put(15, 4, 2297, {{x + 850, y + 100}, {x + 850, y + 400}});
        relief.SecondString = "склон";
        Put(16, 4, 2300, {{x + 880, y + 100}, {x + 880, y + 400}}).SecondString = "99";
        TObj& thin = Put(17, 2, 3110, {{x + 900, y + 100}, {x + 900, y + 900}});
        thin.PenWidth = 0;
        thin.Layer = 2; // its characteristics print black
        // characteristics that print in colours of their own (relief code,
        // thematic layer 2)
        TChars mark;
        mark.Type = 1;
        mark.Text = "125;";
        mark.Orientation = 1;
        mark.Anchor1 = {x + 840, y + 200};
        mark.Anchor2 = {x + 840, y + 300};
        mark.FontName = "Arial";
        mark.Color = clBlue;
        mark.Size = 8;
        relief.AddChars(mark);
        thin.AddChars(mark);
        TObj& thinArea = Put(18, 3, 4120, {{x + 500, y + 600}, {x + 500, y + 800}, {x + 300, y + 800}, {x + 500, y + 600}});
        thinArea.PenWidth = 0;
        LastObjectNumber = 18;
        EXPECT_TRUE(WriteMapFile(InWork("map.bim")));
        EXPECT_TRUE(WriteNames(InWork("map.nzm")));
        WriteOrnFile(InWork("map.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
        ResetModel();

        PutClassifier(WorkPath(), "sem5n.smn", "sem5n.ris");
        for (const char* shp : {"Znak10.shp", "Znak5.shp"}) WriteBytes(InWork(shp), "*1,3,K1;\r\n2,014,000\r\n");
        for (const char* set : {"AcadSloys10.rtf", "AcadSloys5.rtf"}) WriteRtfList(InWork(set), {"Всё"});
        WriteRtfList(InWork("Всё.rtf"), {"clRed", "1201", "2297", "2300", "2310", "2380", "3110", "3660", "4120"});
        QDir().mkpath(Qs(InWork("dxf")));
        DxfOptionsFileName = InWork("dxf.ini");
        WriteBytes(DxfOptionsFileName, "[AutoCad]\nDxfOutputFolder=" + InWork("dxf") + "\n");

        TForm1& form = StartWithClassifier();
        EXPECT_TRUE(form.OpenMapFile(InWork("map.bim")));
        return form;
    }
    void TearDown() override
    {
        DxfOptionsFileName.clear();
        PrintWinTest::TearDown();
    }

    // The map as the writer writes it.
    std::string MapBytes() const
    {
        const std::string path = InWork("written.bim");
        EXPECT_TRUE(WriteMapFile(path));
        return ReadWholeFile(path);
    }

    // The export dialog answered: the scale's radio button, then Выполнить
    // and the dialog closed.
    void ExpectDxf(const char* scaleButton)
    {
        Ui.ExpectModal(
            [=](QDialog& d) {
                dlgtest::Get<QRadioButton>(d, scaleButton).setChecked(true);
                dlgtest::Get<QPushButton>(d, "OkBitBtn").click();
                dlgtest::Get<QPushButton>(d, "CancelBitBtn").click();
                return d.result();
            },
            "ACadForm");
    }
};

struct TRoute {
    const char* Name;
    uint8_t Family;
    std::function<void()> Run;
    std::string Output; // the file the route writes, in the work folder
};

TEST_F(Looking, EveryRouteThatWalksTheWholeMapLeavesTheObjectListAsItWas)
{
    TForm1& form = OpenSlopeMap();
    const std::vector<TObjFields> before = ObjectFields();
    const std::string bytes = MapBytes();
    ASSERT_EQ(before.size(), 12u);

    TForm1& f = form;
    auto printRoute = [&](bool a0) {
        return [&, a0] {
            ExpectPrintScale("RadioButton5", a0, false);
            if (a0) ExpectMargin("30");
            ExpectPrintTo(InWork("out.pdf"));
            f.PrintButton->trigger();
        };
    };
    const std::vector<TRoute> routes = {
        {"redraw 1:10 000", 10, [&] { f.ShowButton->trigger(); }, ""},
        {"redraw 1:500", 5, [&] { f.ShowButton->trigger(); }, ""},
        {"print A0 1:10 000", 10, printRoute(true), "out.pdf"},
        {"print A3 1:10 000", 10, printRoute(false), "out.pdf"},
        {"print A0 1:500", 5, printRoute(true), "out.pdf"},
        {"print A3 1:500", 5, printRoute(false), "out.pdf"},
        {"DXF 1:10 000", 10, [&] { ExpectDxf("RadioButton5"); f.AutoCadMenu->trigger(); },
         "dxf/map.dxf"},
        {"DXF 1:2000", 5, [&] { ExpectDxf("RadioButton3"); f.AutoCadMenu->trigger(); },
         "dxf/map.dxf"},
        {"MIF", 10, [&] { f.MapInfoExprtMenu->trigger(); }, "map.MIF"},
        {"metafile 1:10 000", 10,
         [&] {
             Ui.ExpectSave(InWork("out.emf"));
             f.MetaFileExprt->trigger();
         },
         "out.emf"},
        {"metafile 1:500", 5,
         [&] {
             Ui.ExpectSave(InWork("out.emf"));
             f.MetaFileExprt->trigger();
         },
         "out.emf"},
        {"bitmap", 5,
         [&] {
             Ui.ExpectModal(
                 [](QDialog& d) {
                     dlgtest::Get<QRadioButton>(d, "RadioButton1").setChecked(true);
                     return dlgtest::Click(d, "Button1");
                 },
                 "CreaBmpFile");
             Ui.ExpectInput("300", std::string("300"));
             Ui.ExpectInput("10000", std::string("10000"));
             Ui.ExpectMessage("Принят м-б=");
             f.RastrBmp->trigger();
         },
         "map.bmp"},
        {"PostScript", 5,
         [&] {
             ExpectPrintTo(InWork("map.ps"));
             f.PrintEps->trigger();
         },
         "map.ps"},
    };
    for (const TRoute& r : routes) {
        SCOPED_TRACE(r.Name);
        if (r.Family == 5) form.Escale5->trigger();
        else form.Escale10->trigger();
        ASSERT_EQ(ScaleFamily, r.Family);
        ScaleDenominator = r.Family == 5 ? 2000 : 10000;
        if (!r.Output.empty()) QFile::remove(Qs(InWork(r.Output)));
        r.Run();
        Ui.Verify();
        if (!r.Output.empty()) {
            EXPECT_TRUE(FileExists(InWork(r.Output))) << r.Output;
        }
        EXPECT_EQ(ObjectFields(), before);
        EXPECT_EQ(MapBytes(), bytes);
        EXPECT_EQ(form.ModifiedFlags[0], 0);
    }
    // and the slopes of 1:10 000 are slopes again in their family
    form.Escale10->trigger();
    EXPECT_EQ(ObjectList[4]->Kind, 4);
}

} // namespace
