// Opening a map through the open dialog: each family with its sheet record,
// the view fitted to the sheet, every object and name drawn, the caption and
// the map menus; the refused, cancelled and damaged opens; the sample map.
#include "MapWinTestSupport.h"

#include "geocalc/GeoCalcCpp.h"
#include "model/ObjBufUnit.h"
#include "model/ViewUnit.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// 63 degrees in radians, about 1.09956. WriteFamily adds it to the longitudes that Mxybl gives
// relative to the meridian, and each family is expected to end with it in AxialMeridian.
constexpr double kL0 = 63.0 * 3.14159265358979323846 / 180.0;

// A test first builds a map in the global model, writes it out and clears the model, so that
// whatever is there after the opening came from the files.
class OpenMap : public MainWinTest {
protected:
    // The sheet, the objects and the names of a family beside Map.
    struct TFamily {
        const char* Map;      // file name in the working directory
        const char* Record;   // ".orm", ".orn" or ".or"
        uint8_t Kind, Units;  // of the record
        // X runs up the sheet and Y across it, so XTop is above XBottom and YRight above YLeft.
        // The values are those of the record, in metres or radians.
        double XTop, XBottom, YRight, YLeft;
        bool KonvBim;         // "Конвертировать в *.bim" enabled afterwards
    };

    // Writes the family's files; the objects lie inside the sheet as the
    // window will see it (for a geographic sheet in metres: the corners
    // turned into radians).
    void WriteFamily(const TFamily& f, double& xTop, double& xBottom, double& yRight, double& yLeft)
    {
        const std::string map = InWork(f.Map);
        const std::string ext = ExtractFileExt(map);
        // The results start as the record's own values; only the geographic .bis sheet in metres
        // changes them below.
        xTop = f.XTop, xBottom = f.XBottom, yRight = f.YRight, yLeft = f.YLeft;
        // Of the cases only metres.bis comes here. Its record keeps metres while its objects have
        // to be in radians, because the opening turns the sheet and not the objects.
        if (ext == ".bis" && f.Kind == 2 && f.Units == 2) {
            double B = 0, L = 0;
            // Two opposite corners are enough: this one gives the top and the left, the other the
            // bottom and the right. The false easting of 500000 comes off first, so YLeft 500000
            // goes in as 0 and YRight 501200 as 1200.
            Mxybl(f.XTop, f.YLeft - 500000, B, L);
            xTop = B, yLeft = L + kL0;
            Mxybl(f.XBottom, f.YRight - 500000, B, L);
            xBottom = B, yRight = L + kL0;
        }
        // The step is a tenth of the sheet's height in the sheet's own units: 100 for a sheet 1000
        // metres high, 0.0001 for one 0.001 radian high.
        PutSmallObjects(xBottom, yLeft, (xTop - xBottom) / 10);
        if (ext == ".bin") {
            ASSERT_TRUE(WriteBinFile(map));
            ASSERT_TRUE(WriteNamesOld(ChangeFileExt(map, ".nam")));
            // The extension is fixed here, so the Record of a .bin row has to be ".or" for the
            // test to find the file again.
            WriteOrFile(ChangeFileExt(map, ".or"),
                        WithOrFields(TOrRecord{}, {f.XTop, f.XBottom, f.YRight, f.YLeft, kL0, f.Kind}));
        } else {
            ASSERT_TRUE(WriteMapFile(map));
            ASSERT_TRUE(WriteNames(ChangeFileExt(map, ext == ".bis" ? ".naz" : ".nzm")));
            // The record gets the values of the row, not the turned ones, so for metres.bis the
            // file still says metres.
            WriteOrnFile(ChangeFileExt(map, f.Record), SheetRecord(f.XTop, f.XBottom, f.YRight, f.YLeft, f.Kind, f.Units));
        }
        // Without this the objects and names just written would still be in memory, and the checks
        // after the opening could pass on them.
        ResetModel();
    }
};

TEST_F(OpenMap, EachFamilyOpensWithItsSheetRecordAndEverythingIsDrawn)
{
    // Kind 2 marks a geographic sheet. Units 1 stands for radians and 2 for metres, except that
    // only_orn.bim says 1 over metre values, which the opening has to put right.
    const TFamily cases[] = {
        {"plane.bim", ".orm", 1, 2, 4301000, 4300000, 501200, 500000, false},
        {"only_orn.bim", ".orn", 2, 1, 4302000, 4300500, 601000, 600000, false},
        {"radians.bis", ".orn", 2, 1, 0.6810, 0.6800, 1.1012, 1.1000, true},
        {"metres.bis", ".orn", 2, 2, 4301000, 4300000, 501200, 500000, true},
        {"older.bin", ".or", 1, 0, 4301500, 4300000, 501000, 500000, true},
    };
    for (const TFamily& f : cases) {
        SCOPED_TRACE(f.Map);
        double xTop = 0, xBottom = 0, yRight = 0, yLeft = 0;
        WriteFamily(f, xTop, xBottom, yRight, yLeft);
        const std::string map = InWork(f.Map);
        const std::string ext = ExtractFileExt(map);
        // Taken before the opening, to show later that a .bis record is not rewritten.
        const std::string recordBytes = ReadWholeFile(ChangeFileExt(map, f.Record));

        TForm1& form = StartWithClassifier();
        TObjectTrackingCanvas canvas;
        form.MapCanvas = &canvas;
        // The answer is queued before the command, because trigger() runs the whole opening before
        // it returns.
        Ui.ExpectOpen(map);
        form.OpenFile->trigger();
        Ui.Verify();

        EXPECT_EQ(form.MapFileName, map);
        EXPECT_EQ(form.MapExtension, ext);
        EXPECT_EQ(form.windowTitle().toStdString(), "Norix " + map);
        // Compared with the turned corners from WriteFamily: for metres.bis the record holds
        // metres but the view has to be in radians.
        EXPECT_DOUBLE_EQ(ViewXTop, xTop);
        EXPECT_DOUBLE_EQ(ViewXBottom, xBottom);
        EXPECT_DOUBLE_EQ(ViewYRight, yRight);
        EXPECT_DOUBLE_EQ(ViewYLeft, yLeft);
        EXPECT_DOUBLE_EQ(SheetXTop, xTop);
        EXPECT_DOUBLE_EQ(SheetYLeft, yLeft);
        EXPECT_DOUBLE_EQ(AxialMeridian, kL0);
        EXPECT_EQ(CoordKind, f.Kind);
        // the sheet fitted to the canvas, then 1.447 times larger
        const long double fitted = 1000.0L / std::max(xTop - xBottom, yRight - yLeft);
        // The tolerance grows with the scale, since a sheet in radians has a scale near a million
        // and a sheet in metres one near 1.
        EXPECT_NEAR(static_cast<double>(ViewScale), static_cast<double>(fitted * 1.447L), 1e-9 * fitted);
        EXPECT_EQ(form.Image->PictureWidth(), RoundEven((static_cast<long double>(yRight) - yLeft) * ViewScale));
        EXPECT_EQ(form.Image->PictureHeight(), RoundEven((static_cast<long double>(xTop) - xBottom) * ViewScale));
        EXPECT_EQ(form.StatusBar1->PanelText(0).substr(0, 2), "1:");

        // every object drawn, in list order, and the names
        ASSERT_EQ(ObjectList.size(), 3u);
        EXPECT_EQ(canvas.Drawn, StoredNumbers());
        ASSERT_EQ(NameList.size(), 2u);
        int names = 0;
        // Other text may be drawn as well, so only calls with one of the two stored names are
        // counted.
        for (const TRecordedCall& c : canvas.Calls)
            if (c.Op == "TextOut" && (c.Text == "Река" || c.Text == "Лес")) ++names;
        EXPECT_EQ(names, 2);

        // The names file follows the family of the map: .nam for .bin, .naz for .bis, .nzm for
        // .bim.
        EXPECT_EQ(form.NamesFileName, ChangeFileExt(map, ext == ".bin" ? ".nam" : ext == ".bis" ? ".naz" : ".nzm"));
        EXPECT_EQ(form.ModifiedFlags, (std::array<uint8_t, 3>{}));
        EXPECT_TRUE(NodeList.empty());
        EXPECT_EQ(ShowCharacteristics, 1);
        EXPECT_EQ(CurrentCode, -1);
        // KonvBimMenu is left out of this list because its state depends on the family; it is
        // checked against the row below.
        for (const char* name : {"UzelsMenu", "TeoretMenu", "TurnListMenu", "MoveTrap", "SetkaMenu", "OformMenu", "MagkMap"})
            EXPECT_TRUE(form.Component(name)->isEnabled()) << name;
        EXPECT_EQ(form.KonvBimMenu->Enabled(), f.KonvBim);
        EXPECT_FALSE(form.MetaPlusButton->Enabled());

        // what each family does to its units and its record file
        if (ext == ".bin") {
            // WriteFamily passes no units to the .or record, so this value is set by the opening
            // itself.
            EXPECT_EQ(CoordUnits, 1);
            EXPECT_EQ(OrFields(OrRecord).Xmax, f.XTop);
        } else if (ext == ".bis") {
            // Radians for both .bis rows, whether the record said 1 or 2.
            EXPECT_EQ(CoordUnits, 1);
            EXPECT_EQ(ReadWholeFile(ChangeFileExt(map, f.Record)), recordBytes); // turned in memory only
        } else if (f.Kind == 2 && f.Units == 1) {
            EXPECT_EQ(CoordUnits, 2);
            EXPECT_EQ(ReadOrnFile(ChangeFileExt(map, f.Record)).Units, 2); // written back at once
        } else {
            EXPECT_EQ(CoordUnits, 2);
        }
        // The window holds the address of canvas, so it has to go before canvas leaves scope at
        // the end of the pass. The next family then starts with a new window and an empty model.
        Form.reset();
        ResetModel();
    }
}

TEST_F(OpenMap, TheSheetsScaleTextUsesTwoPointEightTwoPixelsAMillimetre)
{
    PutSmallObjects(4300000, 500000, 100);
    ASSERT_TRUE(WriteMapFile(InWork("m.bim")));
    WriteOrnFile(InWork("m.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
    ResetModel();
    TForm1& form = StartWithClassifier();
    ASSERT_TRUE(form.OpenMapFile(InWork("m.bim")));
    const int pixels = form.Image->PictureHeight();
    // Stops the test before the division below if no picture was made.
    ASSERT_GT(pixels, 0);
    // Pixels over 2.82 give the picture's height in millimetres, and the sheet is 1000 metres
    // high. A picture of 1410 pixels would be 500 mm, and 1000 / 500 * 1000 gives 1:2000.
    const double expected = 1000.0 / (pixels / 2.82) * 1000;
    EXPECT_DOUBLE_EQ(ScaleDenominator, expected);
    EXPECT_EQ(form.StatusBar1->PanelText(0), "1:" + FormatInt(RoundEven(expected), 5));
}

TEST_F(OpenMap, ARefusedMapLeavesTheWindowWithTheMapItHadUnderItsName)
{
    PutSmallObjects(4300000, 500000, 100);
    ASSERT_TRUE(WriteMapFile(InWork("good.bim")));
    WriteOrnFile(InWork("good.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
    // A good map with no record beside it, so the missing record is the only ground for refusing
    // it.
    ASSERT_TRUE(WriteMapFile(InWork("norecord.bim")));
    ASSERT_TRUE(WriteMapFile(InWork("badrecord.bis")));
    AtomicWriteFile(InWork("badrecord.orn"), std::string(100, '\1')); // not 132 bytes
    ROrn nan = SheetRecord(4301000, 4300000, 501000, 500000, 1, 2);
    // This record has its full length, so it can be refused only for the value in it.
    nan.Xmax = std::nan("");
    ASSERT_TRUE(WriteMapFile(InWork("nan.bim")));
    WriteOrnFile(InWork("nan.orm"), nan);
    AtomicWriteFile(InWork("notes.txt"), "a text");
    ResetModel();

    struct TCase {
        const char* File;
        const char* Message;
    };
    // A missing record has its own message, also for a file that is no map at all; an unusable
    // record is recognised by its file name in the message.
    const TCase cases[] = {
        {"norecord.bim", "Нет ориентирного файла."},
        {"badrecord.bis", "badrecord.orn"},
        {"nan.bim", "nan.orm"},
        {"notes.txt", "Нет ориентирного файла."},
    };
    TForm1& form = StartWithClassifier();
    Ui.ExpectOpen(InWork("good.bim"));
    form.OpenFile->trigger();
    Ui.Verify();
    // Taken once, after the good map is open. Each refusal is compared with it, and so is the
    // point saved at the end.
    const auto objects = ObjectFields();
    const double top = ViewXTop;
    const QString title = form.windowTitle();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        form.OformMenu->SetEnabled(false); // the end of the command is not reached
        Ui.ExpectOpen(InWork(c.File));
        Ui.ExpectMessage(c.Message);
        form.OpenFile->trigger();
        Ui.Verify();
        EXPECT_EQ(form.MapFileName, InWork("good.bim"));
        EXPECT_EQ(form.MapExtension, ".bim");
        EXPECT_EQ(form.windowTitle(), title);
        EXPECT_EQ(ObjectFields(), objects);
        EXPECT_EQ(ViewXTop, top);
        EXPECT_FALSE(form.OformMenu->Enabled());
    }
    // a save after the refusal writes the map it has into its own file
    const std::string before = ReadWholeFile(InWork("norecord.bim"));
    ObjectList[1]->Points[0].X += 1;
    // The point was changed directly in the model, so the flag that marks the map as changed has
    // to be set by hand.
    form.ModifiedFlags[0] = 1;
    form.SaveFile->trigger();
    EXPECT_EQ(ReadWholeFile(InWork("norecord.bim")), before);
    // Reading the file again replaces the objects in memory, so the next check sees what was saved
    // and not what was edited.
    ASSERT_TRUE(ReadMapFile(form.Image->Canvas(), InWork("good.bim")));
    EXPECT_EQ(ObjectList[1]->Points[0].X, objects[1].Points[0].X + 1);
}

TEST_F(OpenMap, ACancelledDialogKeepsTheMapInItsFamilyAndStillEnablesTheMapMenus)
{
    PutSmallObjects(4300000, 500000, 100);
    ASSERT_TRUE(WriteBinFile(InWork("old.bin")));
    WriteOrFile(InWork("old.or"), WithOrFields(TOrRecord{}, {4301000, 4300000, 501000, 500000, kL0, 1}));
    ResetModel();
    TForm1& form = StartWithClassifier();
    ASSERT_TRUE(form.OpenMapFile(InWork("old.bin")));
    // The menu is put off and the button down beforehand, so the checks show that the command
    // changed both even though the dialog was cancelled.
    form.UzelsMenu->SetEnabled(false);
    form.FindButton->SetDown(true);
    Ui.ExpectOpen(std::nullopt);
    form.OpenFile->trigger();
    Ui.Verify();
    EXPECT_EQ(form.MapExtension, ".bin");
    EXPECT_TRUE(form.UzelsMenu->Enabled());
    EXPECT_TRUE(form.KonvBimMenu->Enabled());
    EXPECT_FALSE(form.FindButton->Down());
    // saving writes the older map, not a ".bim" beside it
    form.ModifiedFlags[0] = 1;
    form.SaveFile->trigger();
    EXPECT_FALSE(FileExists(InWork("old.bim")));
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

TEST_F(OpenMap, ADamagedMapSaysSoAndCannotSilentlyReplaceTheFile)
{
    const std::string src = SourceTree();
    WriteSampleMap(WorkPath(), PathJoin(src, "data/sem100n.smn"));
    // WriteSampleMap leaves its objects in the model; they are counted before the reset, as the
    // measure for the damaged file.
    const size_t whole = ObjectList.size();
    ResetModel();
    const std::string bytes = ReadWholeFile(InWork("sample.bim"));
    // Half the bytes keep the start of the file readable and break off later, so some objects are
    // read but not all.
    const std::string cut = bytes.substr(0, bytes.size() / 2);
    AtomicWriteFile(InWork("sample.bim"), cut);

    TForm1& form = StartWithClassifier();
    TObjectTrackingCanvas canvas;
    form.MapCanvas = &canvas;
    Ui.ExpectOpen(InWork("sample.bim"));
    Ui.ExpectMessage("Прочитано объектов до повреждения");
    form.OpenFile->trigger();
    Ui.Verify();
    EXPECT_GT(ObjectList.size(), 0u);
    EXPECT_LT(ObjectList.size(), whole);
    EXPECT_EQ(canvas.Drawn, StoredNumbers()); // what was read is shown
    EXPECT_EQ(form.windowTitle().toStdString(), "Norix " + InWork("sample.bim"));

    // saving asks before the part replaces the whole; No keeps the file
    Ui.ExpectYesNo("прочитан с ошибками", false);
    // No change has been marked here: the question comes from the damaged reading, not from an
    // edit.
    form.SaveFile->trigger();
    Ui.Verify();
    EXPECT_EQ(ReadWholeFile(InWork("sample.bim")), cut);
    // also at the close
    form.ModifiedFlags[0] = 1;
    Ui.ExpectYesNo("Сохранить измениения в карте?", true);
    Ui.ExpectYesNo("прочитан с ошибками", false);
    EXPECT_FALSE(form.close());
    Ui.Verify();
    EXPECT_EQ(ReadWholeFile(InWork("sample.bim")), cut);
    // Yes writes what is in memory, which then opens without a message
    Ui.ExpectYesNo("прочитан с ошибками", true);
    form.SaveFile->trigger();
    Ui.Verify();
    const size_t kept = ObjectList.size();
    // No message is queued this time, because the file now holds a complete, if shorter, map.
    ASSERT_TRUE(form.OpenMapFile(InWork("sample.bim")));
    EXPECT_EQ(ObjectList.size(), kept);
    form.ModifiedFlags = {};
}

TEST_F(OpenMap, AMapFileNotYetWrittenOpensEmptyOnItsSheet)
{
    // Only the record is written. A missing map file is accepted where a missing record would be
    // refused.
    WriteOrnFile(InWork("new.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
    TForm1& form = StartWithClassifier();
    Ui.ExpectOpen(InWork("new.bim"));
    form.OpenFile->trigger();
    Ui.Verify();
    EXPECT_TRUE(ObjectList.empty());
    EXPECT_EQ(ViewXTop, 4301000);
    EXPECT_EQ(form.NamesFileName, InWork("new.nzm")); // remembered for a later names save
    EXPECT_EQ(form.windowTitle().toStdString(), "Norix " + InWork("new.bim"));
}

TEST_F(OpenMap, AnotherMapForgetsTheStepBackCopiesAndTheFormedObjectOfTheOldOneARefusedOneKeepsThem)
{
    PutSmallObjects(4300000, 500000, 100);
    ASSERT_TRUE(WriteMapFile(InWork("first.bim")));
    ASSERT_TRUE(WriteMapFile(InWork("second.bim")));
    WriteOrnFile(InWork("first.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
    WriteOrnFile(InWork("second.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
    ASSERT_TRUE(WriteMapFile(InWork("norecord.bim")));
    ResetModel();
    TForm1& form = StartWithClassifier();
    ASSERT_TRUE(form.OpenMapFile(InWork("first.bim")));
    ASSERT_FALSE(ObjectList.empty());
    // Step-back copies and a formed object are put in by hand, so there is something for the next
    // openings to keep or drop.
    SaveObjectCopy(*ObjectList.front());
    TNazvFields name;
    name.Text = "Ивановка";
    name.Points = {{4300500, 500500}, {4300500, 500600}};
    name.PointCount = 2;
    SaveNameCopy(name);
    form.PendingObject = std::make_shared<TObj>();

    Ui.ExpectMessage("Нет ориентирного файла.");
    // OpenMapFile is called without the dialog; it returns false on a refusal, after showing the
    // message.
    EXPECT_FALSE(form.OpenMapFile(InWork("norecord.bim")));
    Ui.Verify();
    EXPECT_EQ(ObjectUndoList.size(), 1u); // still the map the copies belong to
    EXPECT_EQ(NameUndoList.size(), 1u);

    ASSERT_TRUE(form.OpenMapFile(InWork("second.bim")));
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_TRUE(NameUndoList.empty());
    EXPECT_EQ(form.PendingObject, nullptr);
}

TEST_F(OpenMap, AnOlderMapWithoutItsRecordKeepsTheViewItFinds)
{
    PutSmallObjects(4300000, 500000, 100);
    ASSERT_TRUE(WriteBinFile(InWork("bare.bin")));
    ResetModel();
    TForm1& form = StartWithClassifier();
    // Set after the window has started, to values that differ from anything in the files. If they
    // are still there afterwards, the opening left the view alone.
    ViewXTop = 4302000, ViewXBottom = 4299000, ViewYRight = 502000, ViewYLeft = 499000;
    // A .bin map opened with its record ends with 1, so a 2 that stays shows that the units were
    // not touched either.
    CoordUnits = 2;
    ASSERT_TRUE(form.OpenMapFile(InWork("bare.bin")));
    EXPECT_EQ(ViewXTop, 4302000);
    EXPECT_EQ(ViewYLeft, 499000);
    EXPECT_EQ(CoordUnits, 2);
    EXPECT_EQ(ObjectList.size(), 3u);
}

TEST_F(OpenMap, ChangesAreOfferedForSavingFirst)
{
    PutSmallObjects(4300000, 500000, 100);
    ASSERT_TRUE(WriteMapFile(InWork("a.bim")));
    ASSERT_TRUE(WriteMapFile(InWork("b.bim")));
    WriteOrnFile(InWork("a.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
    WriteOrnFile(InWork("b.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
    ResetModel();
    TForm1& form = StartWithClassifier();
    ASSERT_TRUE(form.OpenMapFile(InWork("a.bim")));
    ObjectList[0]->Points[0].X += 5;
    form.ModifiedFlags[0] = 1;
    AddNode(4300500, 500500);
    form.NodesModified = 1;
    // Puts the node menus on, so that finding SaveUzls off later means the opening did it.
    form.EnableNodeMenus();
    // The order matters: first the map, then the nodes, and only then the dialog for the new file.
    // Both saves go under the old name, a.bim and a.uzl.
    Ui.ExpectYesNo("Сохранить измениения в карте?", true);
    Ui.ExpectYesNo("Сохранить измениения в узлах?", true);
    Ui.ExpectOpen(InWork("b.bim"));
    form.OpenFile->trigger();
    Ui.Verify();
    EXPECT_TRUE(FileExists(InWork("a.uzl")));
    EXPECT_FALSE(form.SaveUzls->Enabled()); // the node menus off after the nodes were saved
    EXPECT_EQ(form.MapFileName, InWork("b.bim"));
    ASSERT_TRUE(ReadMapFile(form.Image->Canvas(), InWork("a.bim")));
    // The point was written at 4300500, five steps of 100 above the bottom, and 5 was added before
    // the save.
    EXPECT_EQ(ObjectList[0]->Points[0].X, 4300505);
}

TEST_F(OpenMap, AGeographicMapIsConvertedToAPlaneMap)
{
    const double top = 0.6810, bottom = 0.6800, right = 1.1012, left = 1.1000;
    PutSmallObjects(bottom, left, (top - bottom) / 10);
    ASSERT_TRUE(WriteMapFile(InWork("geo.bis")));
    ASSERT_TRUE(WriteNames(InWork("geo.naz")));
    WriteOrnFile(InWork("geo.orn"), SheetRecord(top, bottom, right, left, 2, 1));
    ResetModel();
    TForm1& form = StartWithClassifier();
    ASSERT_TRUE(form.OpenMapFile(InWork("geo.bis")));
    ASSERT_TRUE(form.KonvBimMenu->Enabled());

    // without the corner file nothing is converted
    Ui.ExpectMessage("Создайте файл - ");
    form.KonvBimMenu->trigger();
    Ui.Verify();
    EXPECT_FALSE(FileExists(InWork("geo.bim")));
    EXPECT_EQ(form.MapExtension, ".bis");

    // The corners go clockwise from the top left, each as latitude and longitude in radians, and
    // match the sheet of geo.orn.
    WriteOrtFile(InWork("geo.ort"), {{top, left}, {top, right}, {bottom, right}, {bottom, left}});
    // Two flags are set so that the check below shows the conversion clearing them.
    form.ModifiedFlags = {1, 1, 0};
    form.KonvBimMenu->trigger();
    EXPECT_TRUE(FileExists(InWork("geo.bim")));
    EXPECT_TRUE(FileExists(InWork("geo.orm")));
    EXPECT_TRUE(FileExists(InWork("geo.nzm")));
    EXPECT_EQ(form.MapExtension, ".bim");
    EXPECT_EQ(form.MapFileName, InWork("geo.bis")); // saving applies ".bim"
    EXPECT_EQ(form.windowTitle().toStdString(), "Norix " + InWork("geo.bim"));
    EXPECT_FALSE(form.KonvBimMenu->Enabled());
    EXPECT_EQ(form.ModifiedFlags, (std::array<uint8_t, 3>{}));
    EXPECT_EQ(CoordUnits, 2);
    EXPECT_GT(ViewYLeft, 400000); // plane metres with the false easting
    // Latitude 0.68 radian is about 39 degrees, some 4.3 million metres from the equator, so this
    // bound tells plane metres from radians.
    EXPECT_GT(ObjectList[0]->Points[0].X, 4000000);

    Ui.ExpectMessage("Файл в формате *.bim");
    // The conversion switched the command off, and Qt ignores trigger() on a disabled action. It
    // is put on by hand to reach the message for a map that is already .bim.
    form.KonvBimMenu->setEnabled(true);
    form.KonvBimMenu->trigger();
}

TEST_F(OpenMap, TheJoinDialogAndTheFileInformation)
{
    TForm1& form = StartWithClassifier();
    PutSmallObjects(4300000, 500000, 100);
    // The function plays the user: it looks at the labels while the dialog is up and returns the
    // result that closes it.
    Ui.ExpectModal(
        [](QDialog& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "Объединить файлы");
            EXPECT_EQ(d.findChild<QLabel*>("Label1")->text().toStdString(), "Имя общего файла");
            EXPECT_EQ(d.findChild<QLabel*>("Label2")->text().toStdString(), "Объединить в зоне");
            return int(mrCancel);
        },
        "JoinForm");
    form.JoinMap->trigger();
    Ui.Verify();
    EXPECT_EQ(ObjectList.size(), 3u); // cancelled: the map stays

    Ui.ExpectModal(
        [](QDialog& d) {
            // The counts are those of the small set from PutSmallObjects, still in memory after
            // the cancelled join.
            EXPECT_EQ(d.findChild<QLabel*>("Label1")->text().toStdString(), "Количество объектов: 3");
            EXPECT_EQ(d.findChild<QLabel*>("Label2")->text().toStdString(), "Количество названий: 2");
            return int(mrOk);
        },
        "InfoFileFrm");
    form.InfoFileMenu->trigger();
    Ui.Verify();
}

TEST_F(OpenMap, AChangedMapIsOfferedForSavingBeforeAJoinReplacesIt)
{
    TForm1& form = StartWithClassifier();
    // No map was opened here, so the name and extension that the save needs are given by hand.
    form.MapFileName = InWork("a.bim");
    form.MapExtension = ".bim";
    PutSmallObjects(4300000, 500000, 100);
    form.ModifiedFlags[0] = 1;
    Ui.ExpectYesNo("Сохранить измениения в карте?", true);
    // The join is cancelled, yet a.bim must exist afterwards: the save happens before the dialog,
    // not as part of the join.
    Ui.ExpectModal([](QDialog&) { return int(mrCancel); }, "JoinForm");
    form.JoinMap->trigger();
    Ui.Verify();
    EXPECT_TRUE(FileExists(InWork("a.bim")));
}

// ---------------------------------------------------------------------------
// The sample map

class SampleMap : public MainWinTest {
protected:
    std::string Source(const std::string& name) const
    {
        return PathJoin(PathJoin(SourceTree(), "data"), name);
    }
    // The shipped classifier pair of 1:10 000 – 1:500 000 and the sample's
    // files in the working directory.
    void PutShipped()
    {
        // QFile::copy does not overwrite and returns false if the target exists, so this works
        // only once in a working directory.
        for (const char* f : {"sem100n.smn", "sem100n.ris"})
            ASSERT_TRUE(QFile::copy(QString::fromStdString(Source(f)), QString::fromStdString(InWork(f))));
        // the fill pictures of the areas
        ASSERT_TRUE(QDir(QString::fromStdString(WorkPath())).mkdir(QStringLiteral("MyStyles")));
        // entryList gives bare file names, so the folder is put in front on both sides.
        for (const QString& f : QDir(QString::fromStdString(Source("MyStyles"))).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QString::fromStdString(Source("MyStyles/")) + f,
                                    QString::fromStdString(InWork("MyStyles/")) + f));
        for (const char* f : {"sample.bim", "sample.orm", "sample.nzm", "sample.uzl"})
            ASSERT_TRUE(QFile::copy(QString::fromStdString(Source(std::string("samples/") + f)),
                                    QString::fromStdString(InWork(f))));
    }
};

TEST_F(SampleMap, TheShippedFilesAreWhatTheBuilderWrites)
{
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    // The files go to a temporary folder of their own, which is deleted at the end of the test, so
    // the shipped ones are only read.
    const TSampleMapFiles f = WriteSampleMap(fresh.path().toStdString(), Source("sem100n.smn"));
    for (const std::string& file : {f.Map, f.Record, f.Names, f.Nodes}) {
        SCOPED_TRACE(file);
        // Compared byte for byte: a change in the builder, the classifier or the file format means
        // the shipped samples must be written anew.
        EXPECT_EQ(ReadWholeFile(file), ReadWholeFile(Source("samples/" + ExtractFileName(file))));
    }
}

TEST_F(SampleMap, OpensWithoutAMessageAndEveryObjectOfEveryKindIsDrawn)
{
    PutShipped();
    TForm1& form = Start();
    // The window has to find the classifier in the copied files; without it the drawing checks
    // below would mean nothing, so the test stops here.
    ASSERT_NE(SignTable(), nullptr);
    TObjectTrackingCanvas canvas(1600, 1200);
    form.MapCanvas = &canvas;
    Ui.ExpectOpen(InWork("sample.bim"));
    form.OpenFile->trigger();
    Ui.Verify();
    EXPECT_EQ(Ui.Prompts.size(), 1u); // the dialog only

    EXPECT_GE(ObjectList.size(), 200u);
    EXPECT_EQ(canvas.Drawn, StoredNumbers());
    // The comparison above already fails if an object is missing; this loop adds the number and
    // code of each one.
    for (const auto& o : ObjectList)
        if (!canvas.Drawn.count(o->Number)) ADD_FAILURE() << "object " << o->Number << " (code " << o->Code << ") not drawn";
    std::set<int> kinds, shapes, codes;
    size_t withChars = 0, withNodes = 0;
    for (const auto& o : ObjectList) {
        kinds.insert(o->Kind);
        shapes.insert(o->Shape);
        codes.insert(o->Code);
        withChars += o->CharsCount > 0;
        // Node numbers start at 0, so 0 counts as having a node and a negative value as having
        // none.
        withNodes += o->StartNode >= 0;
    }
    // Kinds and shapes must match exactly, while the counts below are lower bounds, so the sample
    // may grow but may not lose a kind or bring in a new shape unnoticed.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(shapes, (std::set<int>{0, 1, 2, 3, 7, 8, 9, 10, 17, 18, 19}));
    EXPECT_GE(codes.size(), 40u);
    EXPECT_GE(withChars, 5u);
    EXPECT_GE(withNodes, 10u);
    EXPECT_GE(NameList.size(), 15u);
    // the sheet
    EXPECT_EQ(ViewXTop, 4304000);
    EXPECT_EQ(ViewYLeft, 500000);
    EXPECT_EQ(CoordKind, 1);
    EXPECT_EQ(CoordUnits, 2);

    // its nodes load beside it
    Ui.ExpectOpen(InWork("sample.bim"));
    form.LoadUzls1->trigger();
    Ui.Verify();
    EXPECT_EQ(NodeList.size(), 12u);
    EXPECT_TRUE(form.SaveUzls->Enabled());
}

} // namespace
