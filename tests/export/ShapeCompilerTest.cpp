// The shape compiler: the shipped shape files are the compiled shipped
// sources, ezdxf's shape-file reader reads every shape back with the bytes
// of its source, bad sources are refused naming their line, and a DXF export
// leaves its family's shape file beside the DXF.
#include "AcadTestSupport.h"

#include "export/ShapeCompiler.h"

#include <QFile>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

// Without the variable the root is found from the path of this source as the compiler was given
// it: three steps up from tests/export/ShapeCompilerTest.cpp. If that path is relative, it holds
// only from the folder it is relative to.
std::string SourceDir()
{
    if (const char* dir = std::getenv("NORIX_SOURCE_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::string DataFile(const std::string& name) { return PathJoin(PathJoin(SourceDir(), "data"), name); }

// The exit code of a bare import is the answer. It uses the same interpreter as Ezdxf below, so a
// module installed for another Python does not count.
bool HaveEzdxf()
{
    int rc = 0;
    RunCommand("/usr/bin/python3 -c 'import ezdxf.shapefile' 2>/dev/null", rc);
    return rc == 0;
}

// ezdxf reads each (source, compiled) pair and says "ok" or what differs:
// the same shape numbers, and for each the same name, byte count and codes;
// every compiled shape also draws.
const char* kCompare = R"(import sys
from ezdxf import shapefile
args = sys.argv[1:]
for src, shx in zip(args[::2], args[1::2]):
    a = shapefile.readfile(src)
    b = shapefile.readfile(shx)
    if sorted(a.shapes) != sorted(b.shapes):
        print('numbers', src, sorted(a.shapes), sorted(b.shapes)); continue
    bad = [n for n, s in a.shapes.items()
           if (s.name, s.byte_count, tuple(s.data)) !=
              (b.shapes[n].name, b.shapes[n].byte_count, tuple(b.shapes[n].data))]
    for n in b.shapes: b.render_shape(n)
    print('ok' if not bad else 'differ %s %s' % (src, bad), len(a.shapes))
)";

// The script is written to check.py in the folder and run with args, which go into the shell
// command as they are: callers must put the quotes around each path or name. Error output is
// merged into the result, so a Python traceback shows up in the failure message.
std::string Ezdxf(const std::string& folder, const std::string& script, const std::string& args, int& rc)
{
    const std::string path = PathJoin(folder, "check.py");
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before Python starts.
    std::ofstream(path) << script;
    return RunCommand("/usr/bin/python3 '" + path + "' " + args + " 2>&1", rc);
}

// The tests that run the export form need the folders and helpers of AcadTest; the tests of the
// compiler alone use plain TEST. GoogleTest does not allow both sorts in one suite, hence the two
// names.
class ShapeCompilerTest : public AcadTest {};

} // namespace

TEST(ShapeCompiler, TheShippedShapeFilesAreTheCompiledSources)
{
    for (const char* family : {"Znak10", "Znak5"}) {
        SCOPED_TRACE(family);
        const std::string shp = DataFile(std::string(family) + ".shp");
        const std::string shx = DataFile(std::string(family) + ".shx");
        ASSERT_TRUE(FileExists(shx)) << "compile it: build/bin/norix_shapec " << shp;
        // Compared inside EXPECT_TRUE, so a stale file gives the short hint below and not a dump
        // of binary data.
        EXPECT_TRUE(CompileShapes(ParseShapeSource(ReadWholeFile(shp), shp)) == ReadWholeFile(shx))
            << "out of date: build/bin/norix_shapec " << shp;
    }
}

TEST(ShapeCompiler, TheFileLayout)
{
    // Two shapes given out of order: the index is sorted, the lengths count
    // the name and its NUL; negative displacements are signed bytes, a
    // clockwise octant keeps its sign in bit 7; "*0A" is hexadecimal.
    const auto shapes = ParseShapeSource("*0A,8,TEN ; comment\r\n2,8,(-3,+4),10,(2,-043),0\r\n"
                                         "\r\n*3,2,AB\r\n014,0\r\n",
                                         "t.shp");
    // The lengths are given because the literals hold NUL bytes. After the 24-byte signature come
    // the lowest number 3, the highest 10 and the count 2, as 16-bit values with the low byte
    // first. The index follows: shape 3 with 5 bytes ("AB", NUL and 2 codes), shape 10 with 12
    // ("TEN", NUL and 8 codes). In the codes -3 becomes fd, and -043 becomes 43 with bit 7 set,
    // c3.
    const std::string want = std::string("AutoCAD-86 shapes 1.0\r\n\x1a", 24) + std::string("\x03\0\x0a\0\x02\0", 6)
                             + std::string("\x03\0\x05\0", 4) + std::string("\x0a\0\x0c\0", 4)
                             + std::string("AB\0\x14\0", 5)
                             + std::string("TEN\0\x02\x08\xfd\x04\x0a\x02\xc3\0", 12) + "EOF";
    EXPECT_EQ(CompileShapes(shapes), want);
}

TEST(ShapeCompiler, EzdxfReadsEveryShapeBackWithItsSourceBytes)
{
    if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf (python3-ezdxf) with its shape-file reader is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    // Beside the shipped files, one source with every kind of code, written
    // as the syntax allows (hexadecimal and decimal, signs, parentheses,
    // a header wrapped over lines).
    const std::string every = PathJoin(folder, "every.shp");
    // Shape 1 is there for shape 2 to call through code 7. The number 258 does not fit in one
    // byte, so it checks that both bytes of a shape number are written and read in the right
    // order.
    std::ofstream(every, std::ios::binary)
        << "; every code\r\n"
           "*1,4,SUB\r\n1,014,2,0\r\n"
           "*2,55,ALL;all codes\r\n"
           "3,2,4,2,1,5,6,7,1,8,(-128,127),9,(1,2),(-3,-4),(0,0),\r\n"
           "10,(5,-043),10,(3,012),11,(0,255,0,5,-070),12,(4,-4,-127),\r\n"
           "13,(1,1,127),(-2,0,-50),(0,0),14,0FF,0A9,2,064,1,01C,\r\n"
           "8,(0,0),0\r\n"
           "*258,3,LAST\r\n2,01C,0\r\n";
    const std::string everyShx = PathJoin(folder, "every.shx");
    CompileShapeFile(every, everyShx);
    // The script takes its arguments in pairs, source then compiled file, and prints one line for
    // each pair in this order.
    std::string args = "'" + every + "' '" + everyShx + "'";
    for (const char* family : {"Znak10", "Znak5"})
        args += " '" + DataFile(std::string(family) + ".shp") + "' '" + DataFile(std::string(family) + ".shx") + "'";
    int rc = 0;
    const std::string out = Ezdxf(folder, kCompare, args, rc);
    ASSERT_EQ(rc, 0) << out;
    std::istringstream in(out);
    std::string word;
    // The shape counts of every.shp, Znak10 and Znak5, in the order of the arguments. When a pair
    // differs, the word after "differ" is a path, so reading the count fails and the whole output
    // is shown.
    for (int expected : {3, 172, 202}) {
        int count = 0;
        ASSERT_TRUE(in >> word >> count) << out;
        EXPECT_EQ(word, "ok") << out;
        EXPECT_EQ(count, expected) << out;
    }
}

TEST(ShapeCompiler, BadSourcesAreRefusedNamingTheLine)
{
    struct TCase {
        const char* Source;
        const char* Message;
    };
    const TCase cases[] = {
        {"*1,4,A\r\n2,014,0\r\n", "строка 1: форма A: в заголовке 4 байтов, а в форме 3"},
        {"*1,3,A\r\n2,014,01C\r\n", "строка 2: форма A: нет завершающего 0"},
        {"*1,3,A\r\n2,0,014\r\n", "строка 2: форма A: байты после завершающего 0"},
        {"*1,5,A\r\n\r\n8,(200,0),0\r\n", "строка 3: форма A: смещение 200 вне пределов -128..127"},
        {"*1,6,A\r\n9,(1,1),(2,2)\r\n", "строка 2: форма A: не хватает байтов (смещение)"},
        {"*1,4,A\r\n10,(1,-097),0\r\n", "форма A: октанты -151 вне пределов -120..120"},
        {"*1,3,A\r\n3,0,0\r\n", "множитель 0 вне пределов 1..255"},
        {"*1,2,A\r\n00F,0\r\n", "код 15 не определён"},
        {"*1,2,A\r\n2,x1\r\n", "строка 2: не число: x1"},
        {"2,0\r\n", "строка 1: байты формы до её заголовка"},
        {"*1,2,A\r\n2,0\r\n*1,2,B\r\n2,0\r\n", "строка 3: форма 1 определена дважды"},
        {"*0,2,A\r\n2,0\r\n", "номер формы должен быть от 1 до 65535"},
        {"*1,2001,A\r\n2,0\r\n", "число байтов формы должно быть от 1 до 2000"},
        {"*1,2\r\n2,0\r\n", "заголовок формы без числа байтов и имени"},
        {"*1,2,\r\n2,0\r\n", "форма без имени"},
        {"*1,2,A\r\n2,0 ; a comment that makes this line far longer than any shape source line may be, which is "
         "one hundred and twenty-eight characters long\r\n",
         "строка 2: строка длиннее 128 знаков"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Source);
        try {
            // The source is passed as text; bad.shp is only the name for the messages and no such
            // file is read.
            ParseShapeSource(c.Source, "bad.shp");
            // Reached only when nothing was thrown, that is, when a bad source was taken. An
            // exception of another type is not caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const EFileError& e) {
            EXPECT_NE(std::string(e.what()).find("Ошибка в файле форм bad.shp"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

TEST_F(ShapeCompilerTest, BothFamiliesExportsLeaveTheShapeFileTheDxfNamesBesideIt)
{
    // The shipped sources where each family's export takes them: family 10
    // in the program folder, family 5 beside the map.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("maps"))));
    // QFile::copy creates no folders, so maps must exist before the second copy.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(DataFile("Znak10.shp")), QString::fromStdString(Path("Znak10.shp"))));
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(DataFile("Znak5.shp")), QString::fromStdString(Path("maps/Znak5.shp"))));
    // This list names one layer, and the list of that name gives the layer its colour first and
    // then the codes it takes.
    WriteRtfList(Path("AcadSloys10.rtf"), {"Знаки"});
    WriteRtfList(Path("Знаки.rtf"), {"clBlack", "10", "541", "2401"});
    // The view spans 0 to 1000 on both axes, so the three point objects below lie inside it.
    ViewXTop = 1000;
    ViewYLeft = 0;
    ViewXBottom = 0;
    ViewYRight = 1000;
    Add(1, 1, 10, {{990, 10}});
    Add(2, 1, 541, {{970, 10}});
    Add(3, 1, 2401, {{950, 10}});

    struct TRun {
        int Radio;
        const char* Style;
        const char* Source;
    };
    // Button 6 selects the family-10 export and button 2 the family-5 one; each run is checked
    // against the source its own family takes.
    for (const TRun& run : {TRun{6, "Znak10", "Znak10.shp"}, TRun{2, "Znak5", "maps/Znak5.shp"}}) {
        SCOPED_TRACE(run.Style);
        // Both runs write the same DXF name. Without the removal the file of the first run would
        // satisfy the check for the second.
        QFile::remove(QString::fromStdString(OutFile("sheet")));
        {
            // The form lives only in this block, so it is destroyed before its files are examined.
            TACadForm form(nullptr, Path("maps/sheet.bim"), Path("maps/sheet.nzm"));
            form.RadioButton[run.Radio]->setChecked(true);
            form.OkBitBtnClick();
        }
        ASSERT_TRUE(FileExists(OutFile("sheet")));
        const std::string shx = OutFolder + "/" + run.Style + ".shx";
        ASSERT_TRUE(FileExists(shx));
        // The file beside the DXF must equal a fresh compilation of the source. The empty name
        // would matter only in an error message.
        EXPECT_TRUE(ReadWholeFile(shx) == CompileShapes(ParseShapeSource(ReadWholeFile(Path(run.Source)), "")));

        // The style the SHAPE entities use names this file; every shape
        // name they give is in it, as ezdxf reads it.
        const auto lines = DxfLines(Cp1251ToUtf8(ReadWholeFile(OutFile("sheet"))));
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(run.Style) + ".shx"), lines.end());
        // Group 2 of a SHAPE entity is the name of its shape; the set keeps each name once,
        // however many entities use it.
        std::set<std::string> names;
        for (const TDxfEntity& e : FileEntities(OutFile("sheet")))
            if (e.Name == "SHAPE") names.insert(e.Get("2"));
        ASSERT_FALSE(names.empty());
        // Only the lookup needs Python. The checks above have already run, and the loop goes on to
        // the other family.
        if (!HaveEzdxf()) continue;
        std::string args = "'" + shx + "'";
        for (const std::string& n : names) args += " '" + n + "'";
        int rc = 0;
        // The script prints the names the reader cannot find, or "ok" when there are none, so a
        // failure lists the missing shapes. The lookup takes bytes, hence the encode.
        const std::string out = Ezdxf(Dir.path().toStdString(),
                                      "import sys\nfrom ezdxf import shapefile\n"
                                      "f = shapefile.readfile(sys.argv[1])\n"
                                      "print(' '.join(n for n in sys.argv[2:] if f.find(n.encode()) is None) or 'ok')\n",
                                      args, rc);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_EQ(out, "ok\n");
    }
}

TEST_F(ShapeCompilerTest, ABadSourceIsReportedAndTheDxfStays)
{
    // The first shape is sound. The header of the second promises 3 bytes, but only 2 follow and
    // the closing 0 is absent, so the whole source is refused.
    PutBytes("Znak10.shp", "*1,3,K3\r\n2,014,0\r\n*2,3,10\r\n2,014\r\n");
    WriteRtfList(Path("AcadSloys10.rtf"), {"Знаки"});
    WriteRtfList(Path("Знаки.rtf"), {"clBlack", "10"});
    Add(1, 1, 10, {{0, 0}});
    // Two lines are expected: which shape file was not written, named by its DXF, and the start of
    // the parser's own message.
    Ui.ExpectMessage("Файл форм для " + OutFile("sheet") + " не записан.\nОшибка в файле форм");
    TACadForm form(nullptr, Path("sheet.bim"), Path("sheet.nzm"));
    form.RadioButton[6]->setChecked(true);
    form.OkBitBtnClick();
    // The shape file fails on its own: the DXF remains though no Znak10.shx could be made for it.
    EXPECT_TRUE(FileExists(OutFile("sheet")));
    EXPECT_FALSE(FileExists(OutFolder + "/Znak10.shx"));
}

TEST_F(ShapeCompilerTest, AnExportThatWritesNothingLeavesNoShapeFile)
{
    // A good source is put here, so the absence of a shape file at the end cannot come from a
    // failed compilation.
    PutShapes("Znak10.shp", {"K3"});
    WriteRtfList(Path("AcadSloys10.rtf"), {"Знаки"});
    WriteRtfList(Path("Знаки.rtf"), {"clBlack", "10"});
    Add(1, 1, 10, {{0, 0}});
    // The output folder goes before the button is pressed, so the export has nowhere to write and
    // stops with the message expected below.
    QDir(QString::fromStdString(OutFolder)).removeRecursively();
    Ui.ExpectMessage("Папка для файлов DXF не найдена");
    TACadForm form(nullptr, Path("sheet.bim"), Path("sheet.nzm"));
    form.RadioButton[6]->setChecked(true);
    form.OkBitBtnClick();
    EXPECT_FALSE(FileExists(OutFolder + "/Znak10.shx"));
}
