// Saving: the round trip of a changed map, failures that keep the old file,
// empty maps, save as, the sheet record, the theoretical size, a layer, and
// the node files.
#include "MapWinTestSupport.h"

#include <QDir>

namespace {

constexpr double kL0 = 63.0 * 3.14159265358979323846 / 180.0;

class SaveMap : public MainWinTest {
protected:
    // A plane map of three objects and two names with its ".orm", opened.
    TForm1& OpenPlane(const std::string& name = "map.bim")
    {
        PutSmallObjects(4300000, 500000, 100);
        EXPECT_TRUE(WriteMapFile(InWork(name)));
        EXPECT_TRUE(WriteNames(InWork(ChangeFileExt(name, ".nzm"))));
        WriteOrnFile(InWork(ChangeFileExt(name, ".orm")), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
        ResetModel();
        TForm1& form = StartWithClassifier();
        EXPECT_TRUE(form.OpenMapFile(InWork(name)));
        return form;
    }
    std::string Source(const std::string& name) const
    {
        return PathJoin(PathJoin(SourceTree(), "data"), name);
    }
};

TEST_F(SaveMap, AChangedObjectIsSavedAndReadBackAsItWas)
{
    WriteSampleMap(WorkPath(), Source("sem100n.smn"));
    ResetModel();
    TForm1& form = StartWithClassifier();
    Ui.ExpectOpen(InWork("sample.bim"));
    form.OpenFile->trigger();
    Ui.Verify();
    TObj& changed = *ObjectList[17];
    changed.Points[1].X += 12.5;
    changed.Code = 1201;
    changed.Label = "изменён";
    form.ModifiedFlags[0] = 1;
    const auto expected = ObjectFields();

    form.SaveButton->trigger();
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_EQ(form.MapFileName, InWork("sample.bim"));

    ResetModel();
    Ui.ExpectOpen(InWork("sample.bim"));
    form.OpenFile->trigger(); // nothing changed: no question
    Ui.Verify();
    EXPECT_EQ(ObjectFields(), expected);
}

TEST_F(SaveMap, AFailedSaveKeepsTheOldFileAndTheWindowOnItAndSaysSo)
{
    AtomicWriteFile(InWork("blocker"), "a file where a folder should be");
    const std::string tooLong = InWork(std::string(300, 'x') + ".bim");
    const std::string cases[] = {InWork("blocker/new.bim"), tooLong};
    TForm1& form = OpenPlane();
    const std::string before = ReadWholeFile(InWork("map.bim"));
    const QString title = form.windowTitle();
    for (const std::string& target : cases) {
        SCOPED_TRACE(target.size());
        ObjectList[1]->Points[0].X += 1;
        form.ModifiedFlags[0] = 1;
        Ui.ExpectSave(target);
        Ui.ExpectMessage("Не удалось записать файл");
        form.SaveAs1->trigger();
        Ui.Verify();
        EXPECT_EQ(form.MapFileName, InWork("map.bim"));
        EXPECT_EQ(form.NamesFileName, InWork("map.nzm"));
        EXPECT_EQ(form.windowTitle(), title);
        EXPECT_EQ(form.ModifiedFlags[0], 1);
        EXPECT_EQ(ReadWholeFile(InWork("map.bim")), before);
    }
    // the next save goes to the map's own file
    form.SaveFile->trigger();
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_NE(ReadWholeFile(InWork("map.bim")), before);
}

TEST_F(SaveMap, AMapWithoutObjectsIsWrittenAsAValidEmptyMap)
{
    struct TCase {
        const char* Map;
        int64_t Size;
    };
    for (const TCase& c : {TCase{"plane.bim", 8}, TCase{"older.bin", 0}}) {
        SCOPED_TRACE(c.Map);
        const std::string map = InWork(c.Map);
        PutSmallObjects(4300000, 500000, 100);
        if (ExtractFileExt(map) == ".bin") {
            ASSERT_TRUE(WriteBinFile(map));
            WriteOrFile(ChangeFileExt(map, ".or"), WithOrFields(TOrRecord{}, {4301000, 4300000, 501000, 500000, kL0, 1}));
        } else {
            ASSERT_TRUE(WriteMapFile(map));
            WriteOrnFile(ChangeFileExt(map, ".orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
        }
        ResetModel();
        TForm1& form = StartWithClassifier();
        ASSERT_TRUE(form.OpenMapFile(map));
        ClearObjectList(); // every object deleted
        form.ModifiedFlags[0] = 1;
        form.SaveFile->trigger();
        EXPECT_EQ(form.ModifiedFlags[0], 0);
        EXPECT_EQ(form.MapFileName, map); // in its own family
        EXPECT_EQ(FileSize(map), c.Size);
        ASSERT_TRUE(form.OpenMapFile(map));
        EXPECT_TRUE(ObjectList.empty());
        Form.reset();
    }
}

TEST_F(SaveMap, AnEmptyMapOverAFileItDidNotReadAsksFirst)
{
    PutSmallObjects(4300000, 500000, 100);
    ASSERT_TRUE(WriteMapFile(InWork("scan.bim"))); // digitised in an earlier session
    const std::string before = ReadWholeFile(InWork("scan.bim"));
    ResetModel();
    TForm1& form = StartWithClassifier();
    form.MapFileName = InWork("scan.jpg"); // as after a raster import
    form.MapExtension.clear();
    form.ModifiedFlags[0] = 1;
    Ui.ExpectYesNo("В карте нет объектов", false);
    form.SaveFile->trigger();
    Ui.Verify();
    EXPECT_EQ(ReadWholeFile(InWork("scan.bim")), before);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

TEST_F(SaveMap, SaveAsWritesTheRecordTheNamesAndTheMapAndShowsTheRecord)
{
    TForm1& form = OpenPlane();
    Ui.ExpectSave(InWork("copy.bim"));
    form.SaveAs1->trigger();
    Ui.Verify();
    EXPECT_EQ(form.MapFileName, InWork("copy.bim"));
    EXPECT_EQ(form.windowTitle().toStdString(), InWork("copy.orm"));
    EXPECT_EQ(ReadOrnFile(InWork("copy.orm")), ActiveOrn);
    EXPECT_EQ(ReadWholeFile(InWork("copy.nzm")), ReadWholeFile(InWork("map.nzm")));
    EXPECT_EQ(ReadWholeFile(InWork("copy.bim")), ReadWholeFile(InWork("map.bim")));
    EXPECT_EQ(form.NamesFileName, InWork("copy.nzm"));

    Ui.ExpectSave(std::string());
    Ui.ExpectMessage("Не указано имя файла.");
    form.SaveAs1->trigger();
}

TEST_F(SaveMap, TheSheetRecordTakesTheViewAsItIsNow)
{
    TForm1& form = OpenPlane();
    form.KfUm->trigger(); // the view twice as large
    form.OrnSave->trigger();
    const ROrn written = ReadOrnFile(InWork("map.orm"));
    EXPECT_EQ(written.Xmax, 4301500);
    EXPECT_EQ(written.Xmin, 4299500);
    EXPECT_EQ(written.Ymax, 501500);
    EXPECT_EQ(written.Ymin, 499500);
    EXPECT_EQ(written.L0, AxialMeridian);

    // the older family writes its 48 bytes
    form.MapFileName = InWork("older.bin");
    form.MapExtension = ".bin";
    form.OrnSave->trigger();
    const TOrFields f = OrFields(ReadOrFile(InWork("older.or")));
    EXPECT_EQ(f.Xmax, 4301500);
    EXPECT_EQ(f.Kind, CoordKind);
    EXPECT_EQ(form.windowTitle().toStdString(), InWork("older.or"));

    form.MapFileName.clear();
    Ui.ExpectMessage("Нет карты.");
    form.OrnSave->trigger();
}

TEST_F(SaveMap, TheTheoreticalSizeIsMarkedAndKeepsItsMenusOffAtTheNextOpen)
{
    TForm1& form = OpenPlane();
    form.SaveTeorPazm->trigger();
    EXPECT_EQ(ReadOrnFile(InWork("map.orm")).SizeMark, 1000);
    EXPECT_FALSE(form.SaveTeorPazm->Enabled());
    EXPECT_FALSE(form.TeoretMenu->Enabled());
    EXPECT_EQ(form.windowTitle().toStdString(), InWork("map.orm"));
    ASSERT_TRUE(form.OpenMapFile(InWork("map.bim")));
    EXPECT_FALSE(form.SaveTeorPazm->Enabled());
    EXPECT_FALSE(form.TeoretMenu->Enabled());
}

TEST_F(SaveMap, ALayerIsWrittenAsANewMapTheWindowThenWorksOn)
{
    TForm1& form = OpenPlane();
    Ui.ExpectMessage("Слои не указаны.");
    form.SaveSloysMenu->trigger();
    Ui.Verify();

    LayerFilter = 1;
    ChosenCodes = {3110};
    NameList[0]->Layer = 3110; // names of the chosen layers go with them
    Ui.ExpectSave(InWork("layer.bim"));
    form.SaveSloysMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(form.MapFileName, InWork("layer.bim"));
    EXPECT_EQ(form.windowTitle().toStdString(), InWork("layer.orm"));
    EXPECT_TRUE(FileExists(InWork("layer.orm")));
    const size_t all = ObjectList.size();
    ASSERT_TRUE(ReadMapFile(form.Image->Canvas(), InWork("layer.bim")));
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0]->Code, 3110);
    ASSERT_TRUE(ReadNames(InWork("layer.nzm")));
    EXPECT_EQ(NameList.size(), 1u);
    EXPECT_GT(all, 1u);

    // an older map has no format for a layer file
    form.MapExtension = ".bin";
    Ui.ExpectMessage("*.bim или *.bis");
    form.SaveSloysMenu->trigger();
    Ui.Verify();
    EXPECT_FALSE(FileExists(InWork("layer.nam")));
    LayerFilter = 0;
    ChosenCodes.clear();
}

// ---------------------------------------------------------------------------
// Nodes

TEST_F(SaveMap, TheNodeFileIsTheSameOnSaveAndOnLoad)
{
    struct TCase {
        const char* Map;
        const char* Extension;
        uint8_t Units;
        const char* NodeFile;
    };
    const TCase cases[] = {
        {"geo.bis", ".bis", 1, "geo.uzs"},
        {"plane.bim", ".bim", 2, "plane.uzl"},
        {"older.bin", ".bin", 1, "older.uzl"}, // an older sheet holds radians
        {"plane1.bim", ".bim", 1, "plane1.uzl"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Map);
        TForm1& form = StartWithClassifier();
        form.MapFileName = InWork(c.Map);
        form.MapExtension = c.Extension;
        CoordUnits = c.Units;
        ActiveOrn.kx = 1; // an orientation is fitted
        AddNode(1, 2);
        AddNode(3, 4);
        form.NodesModified = 1;
        form.NodeCreateMode = 1;
        form.EnableNodeMenus();
        form.SaveUzls->trigger();
        EXPECT_TRUE(FileExists(InWork(c.NodeFile)));
        EXPECT_EQ(form.NodesModified, 0);
        EXPECT_EQ(form.NodeCreateMode, 0);
        NodeList.clear();
        Ui.ExpectOpen(InWork(c.Map));
        form.LoadUzls1->trigger();
        Ui.Verify();
        EXPECT_EQ(NodeList.size(), 2u);
        EXPECT_EQ(form.MapFileName, InWork(c.Map)); // the map's name stays
        // save as: the chosen name with the family's extension
        Ui.ExpectSave(InWork("other"));
        form.SaveUzlsAs->trigger();
        Ui.Verify();
        EXPECT_TRUE(FileExists(InWork(std::string("other") + (std::string(c.Extension) == ".bis" ? ".uzs" : ".uzl"))));
        Form.reset();
        ResetModel();
    }
}

TEST_F(SaveMap, NodesAreLoadedOnlyWhereTheyAreAndForAnOrientedSheet)
{
    TForm1& form = StartWithClassifier();
    form.MapExtension = ".bim";
    Ui.ExpectOpen(InWork("none.bim"));
    Ui.ExpectMessage("Узлы не созданы.");
    form.LoadUzls1->trigger();
    Ui.Verify();

    AddNode(1, 2);
    ASSERT_TRUE(WriteNodeFile(InWork("some.uzl")));
    NodeList.clear();
    ActiveOrn.kx = 0;
    form.NodesModified = 1;
    Ui.ExpectOpen(InWork("some.bim"));
    Ui.ExpectMessage("Ориентирование не выполнено.");
    form.LoadUzls1->trigger();
    Ui.Verify();
    EXPECT_TRUE(NodeList.empty());
    EXPECT_EQ(form.NodesModified, 0);

    Ui.ExpectMessage("Узлы не загружены");
    form.ShowUzls->setEnabled(true);
    form.ShowUzls->trigger();
}

TEST_F(SaveMap, ShownNodesTakeThePenWidthAsRadiusOrTwo)
{
    TForm1& form = StartWithClassifier();
    TRecordingCanvas canvas;
    form.MapCanvas = &canvas;
    ViewXTop = 100, ViewYLeft = 0, ViewScale = 1;
    AddNode(50, 50); // screen (50, 50)
    for (const auto& [spin, radius] : {std::pair{1, 2}, std::pair{5, 5}}) {
        canvas.Clear();
        form.SpinEdit->setValue(spin);
        form.ShowUzls->setEnabled(true);
        form.ShowUzls->trigger();
        ASSERT_EQ(canvas.Count("Ellipse"), 1);
        EXPECT_EQ(canvas.Calls[0].Args, (std::vector<int>{50 - radius, 50 - radius, 50 + radius, 50 + radius}));
    }
}

} // namespace
