// A survey from the instrument to the disk and back, through the commands:
// a file of each format made here (CRLF and LF lines, Windows-1251 and UTF-8
// without a byte-order mark, Cyrillic and a long description), imported,
// edited, saved, closed and opened again; an emptied map saved and opened;
// the questions of the import about a file that is no survey file.
#include "GpsTestKit.h"

#include "dialogkit/OrnFiles.h"
#include "gps/GpsProcUnit.h"
#include "model/MapFileCodec.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "platform/Files.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using gpstest::TGpsTest;

enum class TCoding { Cp1251, Utf8 };

struct TFormat {
    const char* Name;
    const char* Ext;
    TGpsFileKind Kind;
};

const TFormat kFormats[] = {
    {"Gps", ".OUT", TGpsFileKind::Out},
    {"Sokkia", ".SDR", TGpsFileKind::Sdr},
    {"Excel", ".prn", TGpsFileKind::Prn},
};

struct TSurveyPoint {
    int Number;
    double X, Y, H;
    std::string Description;
};

// A description longer than a label holds (255 characters).
const std::string kLongDescription = [] {
    std::string s;
    for (int i = 0; i < 300; ++i) s += "ж";
    return s;
}();

std::vector<TSurveyPoint> SurveyPoints()
{
    return {
        {1, 4499500.25, 300500.5, 101.5, "опора ЛЭП"},
        {2, 4499600, 300600, 102, kLongDescription},
        {3, 4499700, 300700, 103.25, "угол"},
    };
}

std::string Number(double v) { return FormatFixed(v, 0, 2); }

// One line of the format, its last field followed by a blank where the
// format needs it.
std::string SurveyLine(TGpsFileKind kind, const TSurveyPoint& p)
{
    const std::string n = std::to_string(p.Number);
    switch (kind) {
    case TGpsFileKind::Out:
        return "  " + n + " " + Number(p.Y) + " " + Number(p.X) + " " + Number(p.H) + " a b c " + p.Description + " ";
    case TGpsFileKind::Sdr:
        return "08TP " + n + " " + Number(p.X) + " " + Number(p.Y) + " " + Number(p.H) + " " + p.Description + " ";
    case TGpsFileKind::Prn:
        return "   " + n + "    " + Number(p.X) + "    " + Number(p.Y) + "    " + Number(p.H) + "    " + p.Description;
    }
    return {};
}

std::string SurveyFile(TGpsFileKind kind, TCoding coding, const char* lineEnd)
{
    std::string bytes;
    for (const TSurveyPoint& p : SurveyPoints()) {
        const std::string line = SurveyLine(kind, p);
        bytes += (coding == TCoding::Cp1251 ? Utf8ToCp1251(line) : line) + lineEnd;
    }
    return bytes;
}

template <class W>
W* Child(QDialog& d, const char* name)
{
    W* w = d.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The frame dialog filled in and confirmed.
std::function<int(QDialog&)> Frame(std::vector<std::string> fields)
{
    return [fields = std::move(fields)](QDialog& d) {
        const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
        for (size_t i = 0; i < fields.size(); ++i)
            Child<QLineEdit>(d, names[i])->setText(QString::fromStdString(fields[i]));
        Child<QPushButton>(d, "BitBtn1")->click();
        return d.result();
    };
}

// What the map holds, as compared after the round trip.
struct TObjectState {
    int32_t Number;
    uint8_t Kind;
    int32_t Code, Layer;
    std::vector<TXY> Points;
    std::string Label;
    double Elevation;
    bool operator==(const TObjectState&) const = default;
};
struct TNameState {
    std::string Text, DisplayText;
    std::vector<TXY> Points;
    bool operator==(const TNameState&) const = default;
};

std::vector<TObjectState> Objects()
{
    std::vector<TObjectState> out;
    for (const auto& o : ObjectList)
        out.push_back({o->Number, o->Kind, o->Code, o->Layer, o->Points, o->Label, o->Elevation});
    return out;
}
std::vector<TNameState> Names()
{
    std::vector<TNameState> out;
    for (const auto& n : NameList) out.push_back({n->Text, n->DisplayText, n->Points});
    return out;
}

class GpsRoundTrip : public TGpsTest {
protected:
    TForm1& Window()
    {
        TForm1& f = Form();
        ProgramFolder = Folder();
        return f;
    }
    static void Press(TForm1& f, int x, int y, TMouseButton b = mbLeft)
    {
        f.ImageMouseDown(b, 0, x, y);
        f.ImageMouseUp(b, 0, x, y);
    }
    // The frame of the survey, then the file imported with its menu item.
    void FrameAndImport(TForm1& f, const TFormat& format, const std::string& file)
    {
        Script().ExpectModal(Frame({"4500000", "300000", "4499000", "301000", "12"}), "GpsOrnForm");
        f.OrnMenu->trigger();
        Script().ExpectOpen(file);
        switch (format.Kind) {
        case TGpsFileKind::Out: f.OpenGpsMenu->trigger(); break;
        case TGpsFileKind::Sdr: f.OpenSokkia1Menu->trigger(); break;
        case TGpsFileKind::Prn: f.ExcelMenu->trigger(); break;
        }
        Script().Verify();
    }
    // Closes the window (the questions answered as given) and starts a new one.
    TForm1& CloseAndStartAgain(TForm1& f)
    {
        f.show();
        f.close();
        Script().Verify();
        EXPECT_FALSE(f.isVisible());
        Form_.reset();
        return Window();
    }
    void Open(TForm1& f, const std::string& map)
    {
        Script().ExpectOpen(map);
        f.OpenFile->trigger();
        Script().Verify();
    }
};

TEST_F(GpsRoundTrip, ImportEditSaveCloseAndReopenKeepPointsObjectsAndNames)
{
    struct TCoded {
        const char* Name;
        TCoding Coding;
        const char* LineEnd;
    };
    const TCoded codings[] = {
        {"Cp1251Crlf", TCoding::Cp1251, "\r\n"},
        {"Cp1251Lf", TCoding::Cp1251, "\n"},
        {"Utf8Crlf", TCoding::Utf8, "\r\n"},
        {"Utf8Lf", TCoding::Utf8, "\n"},
    };
    for (const TFormat& format : kFormats)
        for (const TCoded& coded : codings) {
            SCOPED_TRACE(std::string(format.Name) + " " + coded.Name);
            const std::string base = Path(std::string(format.Name) + coded.Name);
            const std::string file = base + format.Ext;
            gpstest::WriteBytes(file, SurveyFile(format.Kind, coded.Coding, coded.LineEnd));

            TForm1& f = Window();
            FrameAndImport(f, format, file);
            ASSERT_EQ(ObjectList.size(), 3u);
            EXPECT_EQ(ObjectList[0]->Label, "опора ЛЭП");
            EXPECT_EQ(ObjectList[1]->Label, TruncateCp1251(kLongDescription, 255));
            EXPECT_EQ(ObjectList[2]->Label, "угол");
            EXPECT_EQ(ObjectList[0]->Points[0], (TXY{4499500.25, 300500.5}));
            EXPECT_DOUBLE_EQ(ObjectList[2]->Elevation, 103.25);

            // a line through the points 1 to 3, and a name placed with the mouse
            CurrentCode = 2110;
            CurrentLayer = 2;
            Script().ExpectInput("", std::string("1"));
            Script().ExpectInput("", std::string("3"));
            f.CreaObjNomrButton->trigger();
            ASSERT_EQ(ObjectList.size(), 4u);
            f.CreaNazvClick();
            Press(f, 100, 100);
            Press(f, 300, 100);
            Script().ExpectModal([](QDialog& d) {
                Child<QLineEdit>(d, "Edit1")->setText("Река Чирчик");
                Child<QPushButton>(d, "Button1")->click();
                return d.result();
            }, "InputNazFrm");
            Press(f, 300, 100, mbRight);
            Script().Verify();
            ASSERT_EQ(NameList.size(), 1u);
            const std::vector<TObjectState> objects = Objects();
            const std::vector<TNameState> names = Names();

            f.SaveFile->trigger();
            EXPECT_TRUE(FileExists(base + ".bim"));
            EXPECT_TRUE(FileExists(base + ".orm"));
            EXPECT_EQ(f.ModifiedFlags[0], 0);
            // the names are asked about at close, and go beside the map
            Script().ExpectYesNo("Сохранить изменения в названиях?", true);
            TForm1& again = CloseAndStartAgain(f);
            EXPECT_TRUE(FileExists(base + ".nzm"));

            Open(again, base + ".bim");
            EXPECT_EQ(Objects(), objects);
            EXPECT_EQ(Names(), names);
            ASSERT_EQ(GpsPointCount(), 3);
            EXPECT_EQ(GpsPoints[1].Description, TruncateCp1251(kLongDescription, 255));
            EXPECT_EQ(again.ModifiedFlags[0], 0);
            EXPECT_EQ(again.ModifiedFlags[1], 0);
            Form_.reset();
            ResetModel();
            GpsPoints.clear();
        }
}

TEST_F(GpsRoundTrip, AnEmptiedMapIsSavedAndOpensEmpty)
{
    const std::string file = Path("job.OUT");
    gpstest::WriteBytes(file, SurveyFile(TGpsFileKind::Out, TCoding::Cp1251, "\r\n"));
    TForm1& f = Window();
    FrameAndImport(f, kFormats[0], file);
    f.SaveFile->trigger();
    ASSERT_GT(FileSize(Path("job.bim")), static_cast<int64_t>(kMapHeaderSize));

    // the map opened, every point deleted, saved: the file is emptied
    Open(f, Path("job.bim"));
    ASSERT_EQ(ObjectList.size(), 3u);
    f.DeletGpsButton->trigger();
    ASSERT_TRUE(ObjectList.empty());
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    Script().ExpectYesNo("Сохранить измениения в карте?", true);
    TForm1& again = CloseAndStartAgain(f);
    EXPECT_EQ(FileSize(Path("job.bim")), static_cast<int64_t>(kMapHeaderSize));
    Open(again, Path("job.bim"));
    EXPECT_TRUE(ObjectList.empty());
    EXPECT_EQ(GpsPoints.size(), 1u);
}

// The road of the editor's save: an empty map over a file of objects the
// window did not read is written only after the same question.
TEST_F(GpsRoundTrip, AnEmptyMapOverAnotherFileOfObjectsAsksAsTheEditorDoes)
{
    const std::string file = Path("job.OUT");
    gpstest::WriteBytes(file, SurveyFile(TGpsFileKind::Out, TCoding::Cp1251, "\r\n"));
    TForm1& f = Window();
    FrameAndImport(f, kFormats[0], file);
    f.SaveFile->trigger();
    const std::string before = ReadWholeFile(Path("job.bim"));

    // the survey imported again (the window has not read job.bim), emptied
    Script().ExpectOpen(file);
    f.OpenGpsMenu->trigger();
    f.DeletGpsButton->trigger();
    Script().ExpectYesNo("В карте нет объектов. Заменить файл " + Path("job.bim") + " пустой картой?", false);
    f.SaveFileClick();
    Script().Verify();
    EXPECT_EQ(ReadWholeFile(Path("job.bim")), before);
    EXPECT_EQ(f.ModifiedFlags[0], 1);

    Script().ExpectYesNo("В карте нет объектов", true);
    f.SaveFileClick();
    EXPECT_EQ(FileSize(Path("job.bim")), static_cast<int64_t>(kMapHeaderSize));
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

// A file that is no survey file: a field of a megabyte is quoted as its first
// characters, so the question stays readable.
TEST_F(GpsRoundTrip, ALongFieldIsQuotedAsAShortExcerpt)
{
    const std::string file = Path("big.SDR");
    const std::string huge(1 << 20, 'Z');
    std::string bytes = Utf8ToCp1251("T 1 10 20 30 начало\r\n");
    bytes += "T 2 " + huge + " 20 30\r\n";
    bytes += "T " + huge + " 1 2 3\r\n";
    gpstest::WriteBytes(file, bytes);
    TForm1& f = Window();
    Script().ExpectOpen(file);
    Script().ExpectYesNo("строка 2: координата X «ZZZZ", false);
    f.OpenSokkia1Menu->trigger();
    Script().Verify();
    const std::string& text = Script().Prompts.back().Text;
    EXPECT_LT(text.size(), 1000u);
    EXPECT_NE(text.find("…» — не число"), std::string::npos);
    EXPECT_NE(text.find("строка 3: номер точки «ZZZ"), std::string::npos);
}

TEST_F(GpsRoundTrip, SurveyFilesAreReadAsUtf8WhenTheirBytesAreUtf8)
{
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Lines;
    };
    const TCase cases[] = {
        {"Cp1251", Utf8ToCp1251("опора\r\nугол"), {"опора", "угол"}},
        {"Utf8WithoutMark", "опора\nугол\n", {"опора", "угол"}},
        {"Utf8WithMark", "\xEF\xBB\xBF" "опора\r\n", {"опора"}},
        // a Windows-1251 byte that cannot be UTF-8 makes the whole file 1251
        {"MixedIsCp1251", "\xC0\xC1 " + std::string("я"), {Cp1251ToUtf8("\xC0\xC1 " + std::string("я"))}},
        {"Ascii", "1 2 3\r\n", {"1 2 3"}},
    };
    for (const TCase& c : cases) {
        const std::string file = Path(std::string(c.Name) + ".OUT");
        gpstest::WriteBytes(file, c.Bytes);
        EXPECT_EQ(ReadSurveyLines(file), c.Lines) << c.Name;
    }
}

} // namespace
