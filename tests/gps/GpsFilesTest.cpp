// The survey edition's map files: the survey frame dialog, saving as with the
// sheet record, opening again, saving after an import, and the names file.
#include "GpsTestKit.h"

#include "dialogkit/OrnFiles.h"
#include "geocalc/GeoCalcCpp.h"
#include "gps/GpsOrnUnit.h"
#include "gps/GpsProcUnit.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "platform/Files.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace {

using gpstest::TGpsTest;

// The frame dialog's fields, then OK (or Cancel).
std::function<int(QDialog&)> FillFrame(std::vector<std::string> fields, bool ok = true)
{
    return [fields = std::move(fields), ok](QDialog& form) {
        const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
        auto* zone = form.findChild<QLineEdit*>("Edit5");
        EXPECT_NE(zone, nullptr);
        if (zone) {
            EXPECT_EQ(zone->text(), "12"); // its default
        }
        for (size_t i = 0; i < fields.size() && i < 5; ++i)
            if (auto* e = form.findChild<QLineEdit*>(names[i])) e->setText(QString::fromStdString(fields[i]));
        auto* button = form.findChild<QPushButton*>(ok ? "BitBtn1" : "BitBtn2");
        EXPECT_NE(button, nullptr);
        if (button) button->click();
        return form.result();
    };
}

class GpsFrame : public TGpsTest {};

TEST_F(GpsFrame, OkPutsTheCornersIntoTheViewAndTheSheetRecord)
{
    TForm1& f = Form();
    ProgramFolder = Path("program");
    ActiveOrn.c1 = 7; // a field the frame does not touch
    Script().ExpectModal(FillFrame({"4500100.5", "300200", "4499100", "301700.25", "12"}), "GpsOrnForm");
    f.OrnMenu->trigger();

    EXPECT_DOUBLE_EQ(ViewXTop, 4500100.5);
    EXPECT_DOUBLE_EQ(ViewYLeft, 300200);
    EXPECT_DOUBLE_EQ(ViewXBottom, 4499100);
    EXPECT_DOUBLE_EQ(ViewYRight, 301700.25);
    EXPECT_DOUBLE_EQ(ActiveOrn.Xmax, 4500100.5);
    EXPECT_DOUBLE_EQ(ActiveOrn.Xmin, 4499100);
    EXPECT_DOUBLE_EQ(ActiveOrn.Ymax, 301700.25);
    EXPECT_DOUBLE_EQ(ActiveOrn.Ymin, 300200);
    EXPECT_EQ(ActiveOrn.Kind, 1);
    EXPECT_EQ(ActiveOrn.Units, 2);
    EXPECT_DOUBLE_EQ(ActiveOrn.L0, 69 * std::numbers::pi / 180); // zone 12: 12 × 6 − 3 degrees
    EXPECT_DOUBLE_EQ(ActiveOrn.S, 0.5);
    EXPECT_DOUBLE_EQ(ActiveOrn.c1, 7);
    // the view fitted and the picture sized to it, without the factor 1.5
    ASSERT_GT(ViewScale, 0);
    EXPECT_EQ(f.Image->PictureHeight(), RoundEven(1000.5L * ViewScale));
    EXPECT_EQ(f.Image->PictureWidth(), RoundEven(1500.25L * ViewScale));
    // before any map: the frame's map is NoName in the program folder
    EXPECT_EQ(f.MapFileName, Path("program") + "/NoName.orm");
}

TEST_F(GpsFrame, ABadEntryIsReportedAndChangesNothing)
{
    struct TCase {
        std::vector<std::string> Fields;
        const char* Message;
    };
    const TCase cases[] = {
        {{"4500100", "x300200", "4499100", "301700", "12"}, "Ошибка при вводе координат"},
        {{"4500100", "300200", "4499100", "", "12"}, "Ошибка при вводе координат"},
        {{"4500100,5", "300200", "4499100", "301700", "12"}, "Ошибка при вводе координат"},
        // the corners the wrong way round
        {{"4499100", "300200", "4500100", "301700", "12"}, "Ошибка при вводе координат"},
        {{"4500100", "301700", "4499100", "300200", "12"}, "Ошибка при вводе координат"},
        {{"4500100", "300200", "4499100", "301700", "1a"}, "Ошибка при вводе номера зоны"},
        {{"4500100", "300200", "4499100", "301700", "61"}, "Ошибка при вводе номера зоны"},
    };
    TForm1& f = Form();
    f.MapFileName = Path("map.bim");
    for (const TCase& c : cases) {
        ViewXTop = 10;
        ViewXBottom = 0;
        ViewYRight = 20;
        ViewYLeft = 5;
        ActiveOrn = ROrn{};
        Script().ExpectModal(FillFrame(c.Fields), "GpsOrnForm");
        Script().ExpectMessage(c.Message);
        f.OrnMenuClick();
        Script().Verify();
        EXPECT_DOUBLE_EQ(ViewXTop, 10);
        EXPECT_DOUBLE_EQ(ViewXBottom, 0);
        EXPECT_DOUBLE_EQ(ViewYRight, 20);
        EXPECT_DOUBLE_EQ(ViewYLeft, 5);
        EXPECT_EQ(ActiveOrn, ROrn{});
        EXPECT_EQ(f.MapFileName, Path("map.bim"));
    }
}

TEST_F(GpsFrame, OkClosesTheDialogAlsoAfterTheMessage)
{
    TGpsOrnForm form;
    Script().ExpectMessage("Ошибка при вводе координат");
    form.Edit1->setText("x");
    form.BitBtn1Click();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_FALSE(form.Accepted());
    form.BitBtn2Click();
    EXPECT_EQ(form.result(), mrCancel);
}

TEST_F(GpsFrame, CancelKeepsTheViewButStillNamesTheMap)
{
    TForm1& f = Form();
    ProgramFolder = Path("program");
    ViewXTop = 10;
    Script().ExpectModal(FillFrame({"4500100", "300200", "4499100", "301700", "12"}, false), "GpsOrnForm");
    f.OrnMenuClick();
    EXPECT_DOUBLE_EQ(ViewXTop, 10);
    EXPECT_EQ(ActiveOrn, ROrn{});
    EXPECT_EQ(f.MapFileName, Path("program") + "/NoName.orm");
}

class GpsMapFiles : public TGpsTest {
protected:
    // Imports three points from an .OUT file and frames them.
    TForm1& ImportAndFrame()
    {
        TForm1& f = Form();
        const std::string out = Path("survey.OUT");
        gpstest::WriteCp1251Lines(out, {
            "  1 300500.5 4499500.25 101.5 a b c опора ЛЭП",
            "  2 300600 4499600 102 a b c",
            "  3 300700 4499700 103 a b c угол",
        });
        Script().ExpectOpen(out);
        f.OpenGpsMenuClick();
        Script().ExpectModal(FillFrame({"4500000", "300000", "4499000", "301000", "12"}), "GpsOrnForm");
        f.OrnMenuClick();
        Script().Verify();
        return f;
    }
};

TEST_F(GpsMapFiles, SaveAsWritesTheSheetRecordTheMapAndTheNames)
{
    TForm1& f = ImportAndFrame();
    auto name = std::make_unique<TNazv>();
    name->Text = "Дача";
    name->FontName = "Arial";
    name->Size = 10;
    name->SetPoints({{4499500, 300500}, {4499500, 300600}});
    AddCurrentName(std::move(name));
    f.ModifiedFlags[0] = 1;
    f.ModifiedFlags[1] = 1;

    const std::string map = Path("plan.bim");
    Script().ExpectSave(map);
    f.SaveAs1->trigger();
    EXPECT_EQ(f.MapFileName, map);
    EXPECT_EQ(f.MapExtension, ".bim");
    EXPECT_EQ(f.windowTitle().toStdString(), Path("plan.orm"));
    EXPECT_EQ(FileSize(Path("plan.orm")), 132);
    EXPECT_EQ(ReadOrnFile(Path("plan.orm")), ActiveOrn);
    EXPECT_TRUE(FileExists(map));
    EXPECT_TRUE(FileExists(Path("plan.nzm")));
    EXPECT_EQ(f.NamesFileName, Path("plan.nzm"));
    EXPECT_EQ(f.ModifiedFlags[0], 0);
    EXPECT_EQ(f.ModifiedFlags[1], 0);

    // opened again: the same points, their descriptions and the names
    ClearObjectList();
    GpsPoints.clear();
    NameList.clear();
    ViewScale = 0;
    Script().ExpectOpen(map);
    f.OpenFile->trigger();
    EXPECT_EQ(f.OpenDialog1.FilterIndex, 1);
    EXPECT_EQ(f.OpenDialog1.InitialDir, ProgramFolder);
    ASSERT_EQ(ObjectList.size(), 3u);
    EXPECT_EQ(ObjectList[0]->Number, 1);
    EXPECT_EQ(ObjectList[0]->Points[0], (TXY{4499500.25, 300500.5}));
    EXPECT_DOUBLE_EQ(ObjectList[0]->Elevation, 101.5);
    EXPECT_EQ(ObjectList[0]->Label, "опора ЛЭП");
    ASSERT_EQ(GpsPoints.size(), 4u);
    EXPECT_EQ(GpsPoints[2].Number, 3);
    EXPECT_EQ(GpsPoints[2].Description, "угол");
    EXPECT_DOUBLE_EQ(GpsPoints[2].H, 103);
    ASSERT_EQ(NameList.size(), 1u);
    EXPECT_EQ(NameList[0]->Text, "Дача");
    EXPECT_EQ(f.windowTitle().toStdString(), "Norix_Gps " + map);
    EXPECT_DOUBLE_EQ(ViewXTop, 4500000);
    EXPECT_DOUBLE_EQ(ViewYLeft, 300000);
    EXPECT_EQ(CoordKind, 1);
    EXPECT_EQ(CoordUnits, 2);
    EXPECT_DOUBLE_EQ(AxialMeridian, ActiveOrn.L0);
    EXPECT_EQ(CurrentCode, -1);
    EXPECT_EQ(ShowCharacteristics, 1);
    // fitted, times 1.5; the scale text from the picture's height
    ASSERT_GT(ViewScale, 0);
    const int height = RoundEven(1000 * ViewScale);
    EXPECT_EQ(f.Image->PictureHeight(), height);
    EXPECT_EQ(f.StatusBar1->PanelText(0), "1:" + FormatFixed(1000.0 / (height / 3.25) * 1000, 5, 0));
}

// Every map the program writes it can open again: the first save of an
// import writes the frame beside the map; a sheet record already there stays.
TEST_F(GpsMapFiles, SavingAnImportWritesTheFrameBesideTheMapSoItOpens)
{
    TForm1& f = ImportAndFrame();
    ASSERT_EQ(f.MapFileName, Path("survey.OUT"));
    const ROrn frame = ActiveOrn;
    f.SaveFile->trigger();
    EXPECT_TRUE(FileExists(Path("survey.bim")));
    ASSERT_TRUE(FileExists(Path("survey.orm")));
    EXPECT_EQ(ReadOrnFile(Path("survey.orm")), frame);
    EXPECT_EQ(f.MapFileName, Path("survey.bim"));
    EXPECT_EQ(f.MapExtension, ".bim");
    EXPECT_EQ(f.NamesFileName, Path("survey.nzm"));

    ClearObjectList();
    GpsPoints.clear();
    ActiveOrn = ROrn{};
    Script().ExpectOpen(Path("survey.bim"));
    f.OpenFileClick();
    ASSERT_EQ(ObjectList.size(), 3u);
    EXPECT_EQ(ObjectList[2]->Label, "угол");
    EXPECT_EQ(ActiveOrn, frame);

    // a later save keeps the sheet record that is there
    const ROrn other{50, 0, 50, 0};
    WriteOrnFile(Path("survey.orm"), other);
    ActiveOrn = frame;
    f.ModifiedFlags[0] = 1;
    f.SaveFileClick();
    EXPECT_EQ(ReadOrnFile(Path("survey.orm")), other);
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

TEST_F(GpsMapFiles, TheFrameBeforeAnyMapSavesNoNameInTheProgramFolder)
{
    TForm1& f = Form();
    ProgramFolder = Folder();
    Script().ExpectModal(FillFrame({"100", "0", "0", "100", "12"}), "GpsOrnForm");
    f.OrnMenuClick();
    ASSERT_EQ(f.MapFileName, Path("NoName.orm"));
    auto o = std::make_unique<TObj>();
    o->Kind = 1;
    o->SetPoints({{50, 50}});
    AppendObject(std::move(o));
    f.SaveFileClick();
    EXPECT_TRUE(FileExists(Path("NoName.bim")));
    EXPECT_EQ(ReadOrnFile(Path("NoName.orm")), ActiveOrn); // so it opens again
}

TEST_F(GpsMapFiles, OnlyABimMapWithItsSheetRecordOpens)
{
    TForm1& f = Form();
    WriteOrnFile(Path("A.orm"), ROrn{10, 0, 10, 0});
    gpstest::WriteBytes(Path("A.BIM"), "x");
    gpstest::WriteBytes(Path("B.bim"), "x");
    for (const std::string& file : {Path("A.BIM"), Path("B.bim"), Path("A.txt")}) {
        Script().ExpectOpen(file);
        Script().ExpectMessage("Нет ориентирного файла.");
        f.OpenFileClick();
        Script().Verify();
        EXPECT_TRUE(f.MapFileName.empty()) << file;
        EXPECT_TRUE(f.MapExtension.empty());
    }
}

TEST_F(GpsMapFiles, ADamagedSheetRecordIsReportedAndTheOpenMapStays)
{
    TForm1& f = ImportAndFrame();
    const ROrn frame = ActiveOrn;
    gpstest::WriteBytes(Path("short.orm"), std::string(100, '\0'));
    gpstest::WriteBytes(Path("short.bim"), "");
    WriteOrnFile(Path("flat.orm"), ROrn{10, 10, 20, 0});
    gpstest::WriteBytes(Path("flat.bim"), "");
    for (const char* map : {"short.bim", "flat.bim"}) {
        Script().ExpectOpen(Path(map));
        Script().ExpectMessage(".orm");
        f.OpenFileClick();
        Script().Verify();
        EXPECT_EQ(f.MapFileName, Path("survey.OUT")) << map;
        EXPECT_EQ(ObjectList.size(), 3u);
        EXPECT_EQ(ActiveOrn, frame);
    }
}

TEST_F(GpsMapFiles, ASheetRecordWithoutItsMapOpensAnEmptyFramedMap)
{
    TForm1& f = Form();
    WriteOrnFile(Path("new.orm"), ROrn{1000, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2});
    Script().ExpectOpen(Path("new.bim"));
    f.OpenFileClick();
    EXPECT_EQ(f.MapFileName, Path("new.bim"));
    EXPECT_TRUE(ObjectList.empty());
    EXPECT_EQ(GpsPoints.size(), 1u); // rebuilt: the spare alone
    EXPECT_TRUE(NameList.empty());
    EXPECT_EQ(f.NamesFileName, Path("new.nzm")); // the next names save creates it
    EXPECT_DOUBLE_EQ(ViewXTop, 1000);
    EXPECT_DOUBLE_EQ(ViewYRight, 500);
}

TEST_F(GpsMapFiles, OpeningAsksAboutUnsavedChangesFirst)
{
    TForm1& f = ImportAndFrame();
    f.ModifiedFlags[0] = 1;
    Script().ExpectYesNo("Сохранить измениения в карте?", true);
    Script().ExpectOpen(std::nullopt);
    f.OpenFileClick();
    EXPECT_TRUE(FileExists(Path("survey.bim")));
    EXPECT_EQ(f.ModifiedFlags[0], 0);

    // a save that fails keeps the map and does not go on to the dialog
    f.MapFileName = Path("no-such-folder/x.bim");
    f.ModifiedFlags[0] = 1;
    Script().ExpectYesNo("Сохранить измениения в карте?", true);
    Script().ExpectMessage("x.bim");
    f.OpenFileClick();
    EXPECT_EQ(ObjectList.size(), 3u);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

// Without a frame the save asks for it; without one given nothing is written.
TEST_F(GpsMapFiles, SavingWithoutAFrameAsksForItFirst)
{
    TForm1& f = Form();
    const std::string out = Path("p.OUT");
    gpstest::WriteCp1251Lines(out, {"  1 10 20 30"});
    Script().ExpectOpen(out);
    f.OpenGpsMenuClick();
    for (bool saveAs : {false, true}) {
        if (saveAs) Script().ExpectSave(Path("p2.bim"));
        Script().ExpectMessage("Рамка съемки не задана");
        Script().ExpectModal(FillFrame({"100", "0", "0", "100", "12"}, false), "GpsOrnForm");
        Script().ExpectMessage("Карта не сохранена");
        f.ModifiedFlags[0] = 1;
        if (saveAs) f.SaveAs1Click();
        else f.SaveFileClick();
        Script().Verify();
        EXPECT_FALSE(FileExists(Path("p.bim")));
        EXPECT_FALSE(FileExists(Path("p2.bim")));
        EXPECT_FALSE(FileExists(Path("p2.orm")));
        EXPECT_EQ(f.MapFileName, out);
        EXPECT_EQ(f.ModifiedFlags[0], 1);
    }

    // the frame given at the question: the map and its sheet record, which open
    Script().ExpectMessage("Рамка съемки не задана");
    Script().ExpectModal(FillFrame({"100", "0", "0", "100", "12"}), "GpsOrnForm");
    f.SaveFileClick();
    Script().Verify();
    EXPECT_EQ(f.ModifiedFlags[0], 0);
    ASSERT_TRUE(FileExists(Path("p.orm")));
    EXPECT_DOUBLE_EQ(ReadOrnFile(Path("p.orm")).Xmax, 100);
    ClearObjectList();
    Script().ExpectOpen(Path("p.bim"));
    f.OpenFileClick();
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_DOUBLE_EQ(ObjectList[0]->Points[0].X, 20);

    Script().ExpectSave(std::string());
    Script().ExpectMessage("Не указано имя файла.");
    f.SaveAs1Click();
}

// The names of an imported survey go to the .nzm of the map it becomes (never
// a file without an extension that opening does not read).
TEST_F(GpsMapFiles, NamesOfAMapNotYetSavedGoToItsNamesFile)
{
    TForm1& f = Form();
    f.MapFileName = Path("survey.OUT");
    auto name = std::make_unique<TNazv>();
    name->Text = "a";
    name->SetPoints({{0, 0}, {1, 1}});
    AddCurrentName(std::move(name));
    f.StatusBar1->SetPanelText(4, "x");
    f.StatusBar1->SetPanelText(5, "y");
    f.SaveNaz->trigger();
    EXPECT_EQ(f.NamesFileName, Path("survey.nzm"));
    EXPECT_TRUE(FileExists(Path("survey.nzm")));
    EXPECT_FALSE(FileExists(Path("survey")));
    EXPECT_EQ(f.StatusBar1->PanelText(4), "");
    EXPECT_EQ(f.StatusBar1->PanelText(5), "");
}

} // namespace
