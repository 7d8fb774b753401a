// The map object files .bim/.bis and .bin: reading field by field, writing,
// round trips, damaged files, the layer file and the sheet record.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "dialogkit/OrnFiles.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/BinaryIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <csignal>
#include <sys/resource.h>

using namespace fixtures;

namespace {

class MapFilesTest : public ModelTest {};

// Field-by-field comparison, so that a failure names the field.
void ExpectSameObject(const TObjFields& a, const TObjFields& b, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(a.Number, b.Number);
    EXPECT_EQ(a.StartNode, b.StartNode);
    EXPECT_EQ(a.EndNode, b.EndNode);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Code, b.Code);
    EXPECT_EQ(a.Shape, b.Shape);
    EXPECT_EQ(a.Layer, b.Layer);
    EXPECT_EQ(a.Label, b.Label);
    EXPECT_EQ(a.PenColor, b.PenColor);
    EXPECT_EQ(a.PenStyle, b.PenStyle);
    EXPECT_EQ(a.PenWidth, b.PenWidth);
    EXPECT_EQ(a.BrushStyle, b.BrushStyle);
    EXPECT_EQ(a.BrushColor, b.BrushColor);
    EXPECT_EQ(a.Points, b.Points);
    EXPECT_EQ(a.PointCount, b.PointCount);
    EXPECT_EQ(a.Reserved, b.Reserved);
    EXPECT_EQ(a.CharsCount, b.CharsCount);
    ASSERT_EQ(a.Chars.size(), b.Chars.size());
    for (size_t i = 0; i < a.Chars.size(); ++i) EXPECT_TRUE(a.Chars[i] == b.Chars[i]) << "characteristic " << i;
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Elevation, b.Elevation);
    EXPECT_EQ(a.SecondString, b.SecondString);
}

// The sample objects as the readers keep them in memory.
std::vector<TObj> SampleAsRead(bool bin)
{
    std::vector<TObj> v;
    for (const auto& f : SampleObjects()) v.push_back(ToObj(f, bin));
    if (!bin) {
        TObj& rect = v[1];
        rect.Points.resize(5);
        rect.Points[4] = rect.Points[0];
        rect.PointCount = 5;
    }
    return v;
}

// A file of the given objects as the writers store them (emptied ones left out).
std::string StoredBytes(const std::vector<FxObject>& objs, bool bin, int32_t last, int32_t nodes)
{
    TBytes b;
    if (!bin) AppendMapHeader(b, last, nodes);
    for (size_t i = 0; i < objs.size(); ++i)
        if (!objs[i].Points.empty()) AppendObject(b, objs[i], bin, "o" + std::to_string(i));
    return b.Bytes();
}

// Reads the bytes through the codec alone; returns the objects kept and
// whether the read failed.
std::pair<size_t, bool> ParseObjects(const std::string& bytes, bool bin)
{
    TBinaryReader in(std::string_view(bytes), "t.bim");
    TObjList out;
    try {
        if (!bin) ReadMapHeader(in);
        ReadObjectRecords(in, bin ? TObjFormat::Bin : TObjFormat::Map, out);
    } catch (const EReadError&) {
        return {out.size(), true};
    }
    return {out.size(), false};
}

// Number of records that end at or before offset (the header counts as one
// record of a .bim file).
size_t RecordsBefore(const TBytes& b, size_t offset)
{
    size_t n = 0;
    for (size_t e : b.RecordEnds)
        if (e <= offset) ++n;
    return n;
}

TEST_F(MapFilesTest, ReadsTheSampleMapFieldByField)
{
    const std::string path = Put("sample.bim", SampleMapFile().Bytes());
    Canvas.Pen.Mode = pmNotXor;
    ASSERT_TRUE(ReadMapFile(Canvas, path));

    EXPECT_EQ(Canvas.Pen.Mode, pmCopy);
    EXPECT_EQ(LastObjectNumber, 41);
    EXPECT_EQ(NodeCount, 3);
    ASSERT_EQ(ObjectList.size(), 4u);
    EXPECT_EQ(CurrentObject, ObjectList.back().get());

    const TObj& line = *ObjectList[0];
    EXPECT_EQ(line.Number, 7);
    EXPECT_EQ(line.StartNode, 0);
    EXPECT_EQ(line.EndNode, 1);
    EXPECT_EQ(line.Kind, 2);
    EXPECT_EQ(line.Code, 1750);
    EXPECT_EQ(line.Shape, 10);
    EXPECT_EQ(line.Layer, 3);
    EXPECT_EQ(line.Label, "Река Чирчик");
    EXPECT_EQ(line.PenColor, 0x00FF0000u);
    EXPECT_EQ(line.PenStyle, 2);
    EXPECT_EQ(line.PenWidth, 3);
    EXPECT_EQ(line.BrushStyle, 1);
    EXPECT_EQ(line.BrushColor, 0x00C0C0C0u);
    EXPECT_EQ(line.Reserved, -1);
    EXPECT_EQ(line.Width, 2.5);
    EXPECT_EQ(line.Elevation, 312.75);
    EXPECT_EQ(line.SecondString, "");
    EXPECT_EQ(line.PointCount, 3);
    EXPECT_EQ(line.Points, (std::vector<TXY>{{4000000.0, 500000.0}, {4000100.125, 500100.5}, {4000200.0, 500150.0}}));
    ASSERT_EQ(line.CharsCount, 2);
    ASSERT_EQ(line.Chars.size(), 2u);
    const TChars& c1 = line.Chars[0];
    EXPECT_EQ(c1.Type, 2);
    EXPECT_EQ(c1.Text, "125;3,5;");
    EXPECT_EQ(c1.Orientation, 1);
    EXPECT_EQ(c1.Anchor1, (TXY{4000100.5, 500200.25}));
    EXPECT_EQ(c1.Anchor2, (TXY{4000110.0, 500210.0}));
    EXPECT_EQ(c1.FontName, "Arial");
    EXPECT_EQ(c1.Bold, 1);
    EXPECT_EQ(c1.Italic, 0);
    EXPECT_EQ(c1.Color, 0x000000FFu);
    EXPECT_EQ(c1.Size, 10);
    const TChars& c2 = line.Chars[1];
    EXPECT_EQ(c2.Type, 1);
    EXPECT_EQ(c2.Text, "Отм.;");
    EXPECT_EQ(c2.Orientation, 2);
    EXPECT_EQ(c2.FontName, "Times New Roman");
    EXPECT_EQ(c2.Bold, 0);
    EXPECT_EQ(c2.Italic, 1);
    EXPECT_EQ(c2.Size, 8);

    // The rectangle of seven vertices is cut to five, the fifth the first.
    const TObj& rect = *ObjectList[1];
    EXPECT_EQ(rect.Shape, 3);
    EXPECT_EQ(rect.PointCount, 5);
    ASSERT_EQ(rect.Points.size(), 5u);
    EXPECT_EQ(rect.Points[3], (TXY{0, 20}));
    EXPECT_EQ(rect.Points[4], rect.Points[0]);
    // Styles stored as int32: their low byte.
    EXPECT_EQ(rect.PenStyle, 1);
    EXPECT_EQ(rect.BrushStyle, 7);
    EXPECT_EQ(rect.Reserved, 12);
    EXPECT_EQ(rect.Label, "");

    // An object stored without vertices reads as an emptied object.
    const TObj& emptied = *ObjectList[2];
    EXPECT_EQ(emptied.Number, 9);
    EXPECT_TRUE(emptied.IsEmptied());
    EXPECT_TRUE(emptied.Points.empty());
    EXPECT_EQ(emptied.Label, "пусто");

    const TObj& point = *ObjectList[3];
    EXPECT_EQ(point.Label, "№5 Ёё");
    EXPECT_EQ(point.SecondString, "7");
    EXPECT_EQ(point.PenWidth, 0);
    EXPECT_EQ(point.Width, -1.25);
    EXPECT_EQ(point.Points, (std::vector<TXY>{{-0.5, 1e9}}));
    EXPECT_EQ(point.CompObj, nullptr);
}

TEST_F(MapFilesTest, ReadsTheSampleBinFileFieldByField)
{
    LastObjectNumber = 100;
    NodeCount = 9;
    const std::string path = Put("sample.bin", SampleBinFile().Bytes());
    ASSERT_TRUE(ReadBinFile(Canvas, path));
    // no header: the counters keep their values
    EXPECT_EQ(LastObjectNumber, 100);
    EXPECT_EQ(NodeCount, 9);
    const auto expected = SampleAsRead(true);
    ASSERT_EQ(ObjectList.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ExpectSameObject(*ObjectList[i], expected[i], "object " + std::to_string(i));
    // no layer, no characteristics, no rectangle cut
    EXPECT_EQ(ObjectList[0]->Layer, -1);
    EXPECT_TRUE(ObjectList[0]->Chars.empty());
    EXPECT_EQ(ObjectList[1]->Points.size(), 7u);
    EXPECT_EQ(CurrentObject, ObjectList.back().get());
}

TEST_F(MapFilesTest, TheBinReaderRaisesTheLastNumberToTheLargestRead)
{
    LastObjectNumber = 5;
    ASSERT_TRUE(ReadBinFile(Canvas, Put("s.bin", SampleBinFile().Bytes())));
    EXPECT_EQ(LastObjectNumber, 41);
}

TEST_F(MapFilesTest, TheMapReaderRaisesAHeaderNumberBelowTheObjectsNumbers)
{
    TBytes b;
    AppendMapHeader(b, 2, -1);
    AppendObject(b, SampleObjects()[0], false, "o"); // number 7
    ASSERT_TRUE(ReadMapFile(Canvas, Put("low.bim", b.Bytes())));
    EXPECT_EQ(LastObjectNumber, 7);
    EXPECT_EQ(NodeCount, -1);
}

TEST_F(MapFilesTest, WriteThenReadGivesTheSameObjects)
{
    for (bool bin : {false, true}) {
        SCOPED_TRACE(bin ? ".bin" : ".bim");
        ResetModel();
        for (const TObj& o : SampleAsRead(bin)) AppendObject(std::make_unique<TObj>(o));
        ObjectList[0]->CompObj = std::make_shared<TCompObj>();
        const std::string path = Path(bin ? "rt.bin" : "rt.bim");
        ASSERT_TRUE(bin ? WriteBinFile(path) : WriteMapFile(path));
        ASSERT_TRUE(bin ? ReadBinFile(Canvas, path) : ReadMapFile(Canvas, path));
        // the emptied object is not written; everything else comes back
        auto expected = SampleAsRead(bin);
        expected.erase(expected.begin() + 2);
        ASSERT_EQ(ObjectList.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ExpectSameObject(*ObjectList[i], expected[i], "object " + std::to_string(i));
        EXPECT_EQ(ObjectList[0]->CompObj, nullptr); // not stored
    }
}

TEST_F(MapFilesTest, ReadThenWriteGivesTheSameBytes)
{
    // A file as the writer makes it comes back byte for byte.
    const auto all = SampleObjects();
    const std::vector<FxObject> plain = {all[0], all[3]};
    for (bool bin : {false, true}) {
        SCOPED_TRACE(bin ? ".bin" : ".bim");
        LastObjectNumber = 0;
        const std::string bytes = StoredBytes(plain, bin, 41, 3);
        const std::string in = Put(bin ? "in.bin" : "in.bim", bytes);
        const std::string out = Path(bin ? "out.bin" : "out.bim");
        ASSERT_TRUE(bin ? ReadBinFile(Canvas, in) : ReadMapFile(Canvas, in));
        ASSERT_TRUE(bin ? WriteBinFile(out) : WriteMapFile(out));
        EXPECT_EQ(Get(out), bytes);
    }
}

TEST_F(MapFilesTest, TheSampleIsWrittenBackAsTheReaderKeptIt)
{
    // The rectangle is stored with five vertices, its styles as their low
    // bytes, and the emptied object is left out.
    ASSERT_TRUE(ReadMapFile(Canvas, Put("s.bim", SampleMapFile().Bytes())));
    auto objs = SampleObjects();
    objs[1].Points.resize(5);
    objs[1].Points[4] = objs[1].Points[0];
    objs[1].PenStyle = 1;
    objs[1].BrushStyle = 7;
    const std::string out = Path("out.bim");
    ASSERT_TRUE(WriteMapFile(out));
    EXPECT_EQ(Get(out), StoredBytes(objs, false, 41, 3));
}

TEST_F(MapFilesTest, AHeaderAloneGivesAnEmptyListAndTheCounters)
{
    AppendObject(std::make_unique<TObj>());
    TBytes b;
    AppendMapHeader(b, 17, 4);
    ASSERT_TRUE(ReadMapFile(Canvas, Put("h.bim", b.Bytes())));
    EXPECT_TRUE(ObjectList.empty());
    EXPECT_EQ(CurrentObject, nullptr);
    EXPECT_EQ(LastObjectNumber, 17);
    EXPECT_EQ(NodeCount, 4);
}

TEST_F(MapFilesTest, EmptiedObjectsAreNotWrittenButTheirNumbersStayTaken)
{
    LastObjectNumber = 3;
    NodeCount = 2;
    for (int i = 0; i < 3; ++i) {
        auto o = std::make_unique<TObj>();
        o->Number = i + 1;
        o->AddPoint({1.0 * i, 2.0 * i});
        AppendObject(std::move(o));
    }
    ObjectList[2]->MakeEmpty(); // number 3, the last one given
    const std::string path = Path("e.bim");
    ASSERT_TRUE(WriteMapFile(path));
    EXPECT_EQ(CurrentObject, ObjectList[2].get()); // the loop visits every object
    LastObjectNumber = -1;
    ASSERT_TRUE(ReadMapFile(Canvas, path));
    EXPECT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(LastObjectNumber, 3);
    EXPECT_EQ(NodeCount, 2);
}

TEST_F(MapFilesTest, TheHeaderRecordsAtLeastTheLargestNumberWritten)
{
    LastObjectNumber = 1; // behind the objects' numbers
    auto o = std::make_unique<TObj>();
    o->Number = 12;
    o->AddPoint({0, 0});
    AppendObject(std::move(o));
    const std::string path = Path("n.bim");
    ASSERT_TRUE(WriteMapFile(path));
    const std::string bytes = Get(path);
    TBinaryReader hdr(std::string_view(bytes), path);
    EXPECT_EQ(ReadMapHeader(hdr).LastObjectNumber, 12);
    EXPECT_EQ(LastObjectNumber, 1); // the variable itself is left alone
}

TEST_F(MapFilesTest, CountsWrittenAreThoseOfTheRecordsThatFollow)
{
    // A characteristic count of 0 beside a list that was not cleared writes
    // no characteristics; the point count written is the list's.
    TObj o = ToObj(SampleObjects()[0]);
    o.CharsCount = 0;
    AppendObject(std::make_unique<TObj>(o));
    const std::string path = Path("c.bim");
    ASSERT_TRUE(WriteMapFile(path));
    ASSERT_TRUE(ReadMapFile(Canvas, path));
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0]->CharsCount, 0);
    EXPECT_TRUE(ObjectList[0]->Chars.empty());
    EXPECT_EQ(ObjectList[0]->Points, o.Points);
}

TEST_F(MapFilesTest, TextsAreCutToTheirFieldsInWindows1251Characters)
{
    const std::string cyr255 = [] {
        std::string s;
        for (int i = 0; i < 255; ++i) s += "Ж";
        return s;
    }();
    auto o = std::make_unique<TObj>();
    o->Label = cyr255;
    o->SecondString = cyr255 + "Ы";
    TChars c;
    c.Text = cyr255 + "abc";
    c.FontName = "Шрифт с очень длинным именем";
    o->AddChars(c);
    o->AddPoint({1, 1});
    AppendObject(std::move(o));
    const std::string path = Path("long.bim");
    ASSERT_TRUE(WriteMapFile(path));
    ASSERT_TRUE(ReadMapFile(Canvas, path));
    const TObj& r = *ObjectList.at(0);
    EXPECT_EQ(r.Label, cyr255); // exactly 255 kept whole
    EXPECT_EQ(r.SecondString, cyr255);
    EXPECT_EQ(r.Chars.at(0).Text, cyr255);
    EXPECT_EQ(r.Chars.at(0).FontName, "Шрифт с очень длинным име"); // 25 characters
}

TEST_F(MapFilesTest, AMissingFileIsReportedAndChangesNothing)
{
    AppendObject(std::make_unique<TObj>());
    TObj* before = ObjectList[0].get();
    CurrentObject = before;
    const std::string path = Path("none.bim");
    Ui.ExpectMessage("Файл " + path + " не существует");
    EXPECT_FALSE(ReadMapFile(Canvas, path));
    Ui.ExpectMessage("Файл " + Path("none.bin") + " не существует");
    EXPECT_FALSE(ReadBinFile(Canvas, Path("none.bin")));
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(CurrentObject, before);
}

TEST_F(MapFilesTest, ReadingEmptiesTheSelection)
{
    TMainFormBase form;
    AppendObject(std::make_unique<TObj>());
    form.SelectionList.push_back(ObjectList[0].get());
    ASSERT_TRUE(ReadMapFile(Canvas, Put("s.bim", SampleMapFile().Bytes())));
    EXPECT_TRUE(form.SelectionList.empty());
}

TEST_F(MapFilesTest, ProgressEndsAt100)
{
    for (int i = 0; i < 3; ++i) {
        auto o = std::make_unique<TObj>();
        o->AddPoint({0, 0});
        AppendObject(std::move(o));
    }
    ASSERT_TRUE(WriteMapFile(Path("p.bim")));
    EXPECT_EQ(ProgressPercent, 100);
    ProgressPercent = 0;
    ASSERT_TRUE(WriteBinFile(Path("p.bin")));
    EXPECT_EQ(ProgressPercent, 100);
    ProgressPercent = 0;
    ASSERT_TRUE(ReadMapFile(Canvas, Path("p.bim")));
    EXPECT_EQ(ProgressPercent, 100);
}

// ---- damaged files ----

TEST_F(MapFilesTest, AFileCutAtAnyByteKeepsTheCompleteObjects)
{
    for (bool bin : {false, true}) {
        const TBytes b = bin ? SampleBinFile() : SampleMapFile();
        for (size_t cut = 0; cut < b.Size(); ++cut) {
            SCOPED_TRACE((bin ? "bin cut at " : "bim cut at ") + std::to_string(cut));
            const auto [kept, failed] = ParseObjects(b.Bytes().substr(0, cut), bin);
            const size_t records = RecordsBefore(b, cut);
            const bool atEnd = std::find(b.RecordEnds.begin(), b.RecordEnds.end(), cut) != b.RecordEnds.end()
                               || (bin && cut == 0);
            EXPECT_EQ(failed, !atEnd);
            EXPECT_EQ(kept, bin ? records : (records == 0 ? 0 : records - 1));
        }
    }
}

TEST_F(MapFilesTest, AFileCutAtAFieldBoundaryIsAnErrorNamingTheFile)
{
    const TBytes b = SampleMapFile();
    for (size_t cut : b.Boundaries()) {
        if (std::find(b.RecordEnds.begin(), b.RecordEnds.end(), cut) != b.RecordEnds.end()) continue;
        SCOPED_TRACE("cut at " + std::to_string(cut));
        ResetModel();
        const std::string path = Put("cut.bim", b.Bytes().substr(0, cut));
        try {
            ReadMapFile(Canvas, path);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.FileName, path);
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        const size_t complete = RecordsBefore(b, cut) == 0 ? 0 : RecordsBefore(b, cut) - 1;
        EXPECT_EQ(ObjectList.size(), complete);
        EXPECT_EQ(CurrentObject, complete ? ObjectList.back().get() : nullptr);
        EXPECT_TRUE(FileReadWithErrors(path));
    }
}

struct LyingCount {
    const char* Mark; // the count field
    int32_t Value;
    size_t Kept;      // complete objects before the damaged one
};

class LyingMapFile : public ModelTest, public ::testing::WithParamInterface<LyingCount> {};

TEST_P(LyingMapFile, IsAnErrorAndKeepsTheObjectsBefore)
{
    const TBytes b = SampleMapFile();
    const LyingCount& c = GetParam();
    const std::string path = Put("lie.bim", b.PatchedI32(b.At(c.Mark), c.Value));
    try {
        ReadMapFile(Canvas, path);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.FileName, path);
        EXPECT_EQ(static_cast<size_t>(e.Offset), b.At(c.Mark)) << e.what();
    }
    EXPECT_EQ(ObjectList.size(), c.Kept);
    for (size_t i = 0; i < c.Kept; ++i) EXPECT_EQ(ObjectList[i]->Number, SampleObjects()[i].Number);
}

INSTANTIATE_TEST_SUITE_P(Counts, LyingMapFile,
                         ::testing::Values(LyingCount{"obj0.label", 0, 0}, LyingCount{"obj0.label", -1, 0},
                                           LyingCount{"obj0.label", 257, 0}, LyingCount{"obj0.label", INT_MAX, 0},
                                           LyingCount{"obj0.char0.text", 300, 0},
                                           LyingCount{"obj0.char1.font", 27, 0},
                                           LyingCount{"obj0.char1.font", 0, 0},
                                           LyingCount{"obj0.second", 1000, 0},
                                           LyingCount{"obj0.points", -1, 0},
                                           LyingCount{"obj0.points", INT_MAX, 0},
                                           LyingCount{"obj1.points", 1 << 28, 1},
                                           LyingCount{"obj3.points", 2, 3},
                                           LyingCount{"obj3.label", 200, 3}));

TEST_F(MapFilesTest, ACharacteristicCountBeyondTheRecordIsAnError)
{
    TBytes b = SampleMapFile();
    std::string bytes = b.Bytes();
    bytes[b.At("obj0.chars")] = static_cast<char>(255);
    const auto [kept, failed] = ParseObjects(bytes, false);
    EXPECT_TRUE(failed);
    EXPECT_EQ(kept, 0u);
}

TEST_F(MapFilesTest, OverwritingAFileReadWithErrorsAsksFirst)
{
    const std::string good = SampleMapFile().Bytes();
    const std::string path = Put("damaged.bim", good.substr(0, good.size() - 3));
    EXPECT_THROW(ReadMapFile(Canvas, path), EReadError);
    ASSERT_EQ(ObjectList.size(), 3u);
    const std::string before = Get(path);

    Ui.ExpectYesNo("прочитан с ошибками", false);
    EXPECT_FALSE(WriteMapFile(path));
    EXPECT_EQ(Get(path), before);

    // Saving elsewhere asks nothing.
    EXPECT_TRUE(WriteMapFile(Path("other.bim")));

    Ui.ExpectYesNo("прочитан с ошибками", true);
    EXPECT_TRUE(WriteMapFile(path));
    EXPECT_NE(Get(path), before);
    EXPECT_FALSE(FileReadWithErrors(path));
    EXPECT_TRUE(WriteMapFile(path)); // no second question
}

TEST_F(MapFilesTest, AFailedWriteLeavesTheOldFileWhole)
{
    const std::string old = SampleMapFile().Bytes();
    const std::string path = Put("keep.bim", old);
    auto o = std::make_unique<TObj>();
    o->AddPoint({0, 0});
    for (int i = 0; i < 256; ++i) o->Chars.emplace_back();
    o->CharsCount = 255; // a list that the file's byte count cannot hold
    AppendObject(std::move(o));
    EXPECT_THROW(WriteMapFile(path), EFileError);
    EXPECT_EQ(Get(path), old);
}

TEST_F(MapFilesTest, AWriteThatTheDiskRefusesLeavesTheOldFileWhole)
{
    // The process may write files of at most 4 KiB: the new map is larger, so
    // its write fails part way.
    const std::string old = SampleMapFile().Bytes();
    const std::string path = Put("big.bim", old);
    for (int i = 0; i < 100; ++i) {
        auto o = std::make_unique<TObj>();
        o->Number = i;
        o->SetPoints(std::vector<TXY>(10, TXY{1.0 * i, 2.0}));
        AppendObject(std::move(o));
    }
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        WriteMapFile(path);
    } catch (const EFileError& e) {
        failed = true;
        EXPECT_EQ(e.FileName, path);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Get(path), old);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
}

// ---- layer file ----

TEST_F(MapFilesTest, ALayerFileWithTheFilterOffHoldsTheHeaderAlone)
{
    for (const TObj& o : SampleAsRead(false)) AppendObject(std::make_unique<TObj>(o));
    ChosenCodes = {1750};
    LastObjectNumber = 41;
    NodeCount = 3;
    const std::string path = Path("layer.bim");
    ASSERT_TRUE(WriteLayerFile(path, false));
    TBytes expected;
    AppendMapHeader(expected, 41, 3);
    EXPECT_EQ(Get(path), expected.Bytes());
}

TEST_F(MapFilesTest, ALayerFileHoldsEachObjectOfAChosenCodeOnce)
{
    for (const TObj& o : SampleAsRead(false)) AppendObject(std::make_unique<TObj>(o));
    ChosenCodes = {3165, 100, 1750, 3165}; // 100: the emptied object
    LastObjectNumber = -1;
    NodeCount = 3;
    const std::string path = Path("layer.bim");
    ASSERT_TRUE(WriteLayerFile(path, true));
    EXPECT_EQ(LastObjectNumber, 4); // a negative number becomes the list's size
    EXPECT_EQ(CurrentObject, ObjectList.back().get());
    auto objs = SampleObjects();
    TBytes expected;
    AppendMapHeader(expected, 41, 3); // at least the largest number written
    AppendObject(expected, objs[0], false, "a");
    AppendObject(expected, objs[3], false, "b");
    EXPECT_EQ(Get(path), expected.Bytes());
}

// ---- sheet record ----

TEST_F(MapFilesTest, OrtToOrmBuildsThePlaneSheetRecord)
{
    const TDn corners = {{0.7200, 1.2200}, {0.7200, 1.2300}, {0.7150, 1.2300}, {0.7150, 1.2200}};
    WriteOrtFile(Path("map.ort"), corners);
    AxialMeridian = 1.2217304763960306; // 70 degrees
    ActiveOrn.Kind = 2;
    ActiveOrn.Units = 1;
    ActiveOrn.L0 = 5;
    ActiveOrn.SizeMark = 1000;
    uint8_t missing = 7;
    OrtToOrm(Path("map.bis"), missing);
    EXPECT_EQ(missing, 0);

    double xmax = -1e300, xmin = 1e300, ymax = -1e300, ymin = 1e300;
    for (const TXY& p : corners) {
        double x, y;
        Mblxy(p.X, p.Y, AxialMeridian, x, y);
        y += 500000;
        xmax = std::max(xmax, x), xmin = std::min(xmin, x), ymax = std::max(ymax, y), ymin = std::min(ymin, y);
    }
    EXPECT_EQ(ActiveOrn.Xmax, xmax);
    EXPECT_EQ(ActiveOrn.Xmin, xmin);
    EXPECT_EQ(ActiveOrn.Ymax, ymax);
    EXPECT_EQ(ActiveOrn.Ymin, ymin);
    EXPECT_EQ(ActiveOrn.Units, 2);
    EXPECT_EQ(ActiveOrn.Kind, 2);   // the other fields stay
    EXPECT_EQ(ActiveOrn.L0, 5);
    EXPECT_EQ(ActiveOrn.SizeMark, 1000);
    EXPECT_EQ(ReadOrnFile(Path("map.orm")), ActiveOrn);
}

TEST_F(MapFilesTest, OrtToOrmWithoutCornersAsksForTheFile)
{
    const ROrn before = ActiveOrn;
    uint8_t missing = 0;
    Ui.ExpectMessage("Создайте файл - " + Path("map.ort"));
    OrtToOrm(Path("map.bis"), missing);
    EXPECT_EQ(missing, 1);

    WriteOrtFile(Path("empty.ort"), TDn{});
    missing = 0;
    Ui.ExpectMessage("Создайте файл - " + Path("empty.ort"));
    OrtToOrm(Path("empty.bis"), missing);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(ActiveOrn, before);
    EXPECT_FALSE(FileExists(Path("empty.orm")));
}

} // namespace
