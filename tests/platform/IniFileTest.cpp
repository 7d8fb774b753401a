// The INI settings file: values, defaults, hand-written files, the per-user
// folder, and a check that Python's configparser reads what we write.
#include "platform/Files.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class IniFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir_.isValid()); }
    std::string Path(const std::string& name) const { return Dir_.filePath(QString::fromStdString(name)).toStdString(); }
    QTemporaryDir Dir_;
};

TEST_F(IniFileTest, ValuesReadBackFromANewFile)
{
    const std::string path = Path("Norix.INI");
    {
        TIniFile ini(path);
        ini.WriteString("Semant", "Smn", "sem5n.smn");
        ini.WriteString("Semant", "Smnris", "sem5n.ris");
        ini.WriteString("Viloyat", "Viloyat", "Ташкентская область");
        ini.WriteString("Viloyat", "Jamoa", "");
        ini.WriteInteger("Viloyat", "ViloyatIndex", 3);
        ini.WriteInteger("Viloyat", "TumanIndex", -1);
        ini.WriteBool("Viloyat", "Flag", true);
        ini.WriteFloat("Viloyat", "Ratio", 0.1);
    }
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Semant", "Smn", "x"), "sem5n.smn");
    EXPECT_EQ(ini.ReadString("Semant", "Smnris", "x"), "sem5n.ris");
    EXPECT_EQ(ini.ReadString("Viloyat", "Viloyat", "x"), "Ташкентская область");
    EXPECT_EQ(ini.ReadString("Viloyat", "Jamoa", "x"), "") << "an empty value is a value";
    EXPECT_EQ(ini.ReadInteger("Viloyat", "ViloyatIndex", 0), 3);
    EXPECT_EQ(ini.ReadInteger("Viloyat", "TumanIndex", 0), -1);
    EXPECT_TRUE(ini.ReadBool("Viloyat", "Flag", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Viloyat", "Ratio", 0), 0.1);
    EXPECT_EQ(ReadWholeFile(path), "[Semant]\n"
                                   "Smn=sem5n.smn\n"
                                   "Smnris=sem5n.ris\n"
                                   "\n"
                                   "[Viloyat]\n"
                                   "Viloyat=Ташкентская область\n"
                                   "Jamoa=\n"
                                   "ViloyatIndex=3\n"
                                   "TumanIndex=-1\n"
                                   "Flag=1\n"
                                   "Ratio=0.1\n");
}

TEST_F(IniFileTest, MissingFileKeyOrNumberGivesTheDefault)
{
    TIniFile none(Path("none.INI"));
    EXPECT_EQ(none.ReadString("Viloyat", "Tuman", "def"), "def");
    EXPECT_EQ(none.ReadInteger("Viloyat", "TumanIndex", 1), 1);
    EXPECT_FALSE(none.SectionExists("Viloyat"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("none.INI")))) << "reading creates nothing";

    AtomicWriteFile(Path("odd.INI"), "[Viloyat]\nTumanIndex=abc\nJamoaIndex=\nViloyatIndex=12a\nFlag=yes\nRatio=x\n");
    TIniFile ini(Path("odd.INI"));
    EXPECT_EQ(ini.ReadInteger("Viloyat", "TumanIndex", 1), 1);
    EXPECT_EQ(ini.ReadInteger("Viloyat", "JamoaIndex", 2), 2);
    EXPECT_EQ(ini.ReadInteger("Viloyat", "ViloyatIndex", 3), 3);
    EXPECT_EQ(ini.ReadInteger("Viloyat", "Missing", 4), 4);
    EXPECT_EQ(ini.ReadInteger("Other", "TumanIndex", 5), 5);
    EXPECT_TRUE(ini.ReadBool("Viloyat", "Flag", true));
    EXPECT_FALSE(ini.ReadBool("Viloyat", "Flag", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Viloyat", "Ratio", 2.5), 2.5);
    EXPECT_EQ(ini.ReadString("Viloyat", "Missing", "d"), "d");
}

TEST_F(IniFileTest, HandWrittenFileWithOddSpacingAndComments)
{
    const std::string path = Path("hand.ini");
    AtomicWriteFile(path, "; options of the map editor\r\n"
                          "\r\n"
                          "[ Semant ]\r\n"
                          "  Smn   =  sem100n.smn  \r\n"
                          "smnris=sem100n.ris\r\n"
                          "# another comment\r\n"
                          "[Viloyat]\r\n"
                          "ViloyatIndex = $1F\r\n"
                          "TumanIndex=0x10\r\n"
                          "JamoaIndex\t=\t-7\r\n"
                          "a line that is neither\r\n"
                          "Flag=1\r\n"
                          "Off=0\r\n"
                          "Ratio=2,5\r\n"
                          "Exact=1.25\r\n"
                          "tumanindex=99\r\n"
                          "[semant]\r\n"
                          "Smn=duplicate section\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("SEMANT", "SMN", ""), "sem100n.smn");
    EXPECT_EQ(ini.ReadString("Semant", "Smnris", ""), "sem100n.ris");
    EXPECT_EQ(ini.ReadInteger("Viloyat", "ViloyatIndex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Viloyat", "TumanIndex", 0), 16) << "the first of two keys counts";
    EXPECT_EQ(ini.ReadInteger("viloyat", "jamoaindex", 0), -7);
    EXPECT_TRUE(ini.ReadBool("Viloyat", "Flag", false));
    EXPECT_FALSE(ini.ReadBool("Viloyat", "Off", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Viloyat", "Ratio", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Viloyat", "Exact", 0), 1.25);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Semant", "Viloyat"}));
    EXPECT_EQ(ini.ReadSection("Semant"), (std::vector<std::string>{"Smn", "smnris"}));

    // a write keeps the key as first given and the comments
    ini.WriteString("SEMANT", "SMN", "sem5n.smn");
    EXPECT_EQ(ReadWholeFile(path), "; options of the map editor\n"
                                   "\n"
                                   "[Semant]\n"
                                   "Smn=sem5n.smn\n"
                                   "smnris=sem100n.ris\n"
                                   "# another comment\n"
                                   "\n"
                                   "[Viloyat]\n"
                                   "ViloyatIndex=$1F\n"
                                   "TumanIndex=0x10\n"
                                   "JamoaIndex=-7\n"
                                   "Flag=1\n"
                                   "Off=0\n"
                                   "Ratio=2,5\n"
                                   "Exact=1.25\n");
}

TEST_F(IniFileTest, NamesMatchRegardlessOfCaseCyrillicToo)
{
    TIniFile ini(Path("cyr.ini"));
    ini.WriteString("Область", "Название", "Ташкент");
    EXPECT_EQ(ini.ReadString("ОБЛАСТЬ", "название", ""), "Ташкент");
    EXPECT_TRUE(ini.ValueExists("область", "НАЗВАНИЕ"));
    ini.WriteString("ОБЛАСТЬ", "НАЗВАНИЕ", "Самарканд");
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"Область"});
    EXPECT_EQ(ini.ReadSection("Область"), std::vector<std::string>{"Название"});
    EXPECT_EQ(TIniFile(Path("cyr.ini")).ReadString("Область", "Название", ""), "Самарканд");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    const std::string path = Path("e.ini");
    TIniFile ini(path);
    ini.WriteString("A", "k1", "1");
    ini.WriteString("A", "k2", "2");
    ini.WriteString("B", "k", "3");
    EXPECT_TRUE(ini.SectionExists("a"));
    EXPECT_TRUE(ini.ValueExists("A", "K2"));
    ini.DeleteKey("a", "K1");
    EXPECT_FALSE(ini.ValueExists("A", "k1"));
    EXPECT_TRUE(ini.ValueExists("A", "k2"));
    ini.EraseSection("b");
    EXPECT_FALSE(ini.SectionExists("B"));
    ini.DeleteKey("none", "k");
    ini.EraseSection("none");
    EXPECT_EQ(ReadWholeFile(path), "[A]\nk2=2\n");
    TIniFile again(path);
    EXPECT_FALSE(again.SectionExists("B"));
    EXPECT_EQ(again.ReadString("A", "k2", ""), "2");
}

TEST_F(IniFileTest, WindowsFileInWindows1251IsRead)
{
    const std::string path = Path("win.ini");
    AtomicWriteFile(path, "[Viloyat]\r\nViloyat=\xD2\xE0\xF8\xEA\xE5\xED\xF2\r\n");
    EXPECT_EQ(TIniFile(path).ReadString("Viloyat", "Viloyat", ""), "Ташкент");
    AtomicWriteFile(path, "\xEF\xBB\xBF[Viloyat]\nViloyat=Ташкент\n");
    EXPECT_EQ(TIniFile(path).ReadString("Viloyat", "Viloyat", ""), "Ташкент");
}

TEST_F(IniFileTest, BadNamesAndLineBreaksAreNotWritten)
{
    const std::string path = Path("bad.ini");
    TIniFile ini(path);
    for (const char* key : {"", "a=b", "a:b", ";x", "#x", "[x", " k", "k\n"})
        EXPECT_THROW(ini.WriteString("S", key, "v"), std::invalid_argument) << key;
    for (const char* section : {"", "a]b", " S", "S\r"})
        EXPECT_THROW(ini.WriteString(section, "k", "v"), std::invalid_argument) << section;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    ini.WriteString("S", "k", "two\r\nlines");
    EXPECT_EQ(ReadWholeFile(path), "[S]\nk=two  lines\n");
}

TEST_F(IniFileTest, BareFileNameLivesInTheConfigurationFolder)
{
    std::optional<std::string> saved;
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) saved = v;
    const std::string home = Path("config");
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);

    EXPECT_EQ(TIniFile::ConfigFolder(), home + "/Norix");
    TIniFile ini("Norix.INI");
    EXPECT_EQ(ini.FileName(), home + "/Norix/Norix.INI");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home))) << "nothing is made before a write";
    ini.WriteString("Semant", "Smn", "sem100n.smn");
    EXPECT_EQ(ReadWholeFile(home + "/Norix/Norix.INI"), "[Semant]\nSmn=sem100n.smn\n");
    // a name with a folder is used as given
    EXPECT_EQ(TIniFile(Path("sub.ini")).FileName(), Path("sub.ini"));
    EXPECT_EQ(TIniFile("C:\\Windows\\map.INI").FileName(), "C:/Windows/map.INI");

    if (saved) setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(IniFileTest, FileThatCannotBeReadIsNeverOverwritten)
{
    // a folder where the file should be
    const std::string folder = Path("folder.ini");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    TIniFile ini(folder);
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "d");
    EXPECT_THROW(ini.WriteString("S", "k", "v"), EFileError);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());

    if (geteuid() == 0) return; // root reads every file
    const std::string locked = Path("locked.ini");
    AtomicWriteFile(locked, "[S]\nk=precious\n");
    ASSERT_EQ(chmod(locked.c_str(), 0200), 0);
    TIniFile l(locked);
    EXPECT_THROW(l.WriteString("S", "other", "v"), EFileError);
    chmod(locked.c_str(), 0600);
    EXPECT_EQ(ReadWholeFile(locked), "[S]\nk=precious\n");
}

TEST_F(IniFileTest, FailedWriteIsAFileError)
{
    AtomicWriteFile(Path("plain"), "x");
    TIniFile ini(Path("plain") + "/below.ini");
    EXPECT_THROW(ini.WriteString("S", "k", "v"), EFileError);
}

// configparser, run by python3, prints section|key|value lines.
std::string ReadWithConfigparser(const std::string& path)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) return "no python3";
    const char* script = R"(
import configparser, sys
c = configparser.ConfigParser()
c.optionxform = str
with open(sys.argv[1], encoding='utf-8') as f:
    c.read_file(f)
out = []
for s in c.sections():
    for k, v in c.items(s):
        out.append(s + '|' + k + '|' + v)
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
)";
    QProcess p;
    p.start(python, {"-c", script, QString::fromStdString(path)});
    if (!p.waitForFinished(60000)) return "python3 did not finish";
    if (p.exitCode() != 0) return "configparser failed: " + p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

TEST_F(IniFileTest, ConfigparserReadsWhatWeWrite)
{
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 is not installed";
    const std::string path = Path("Norix.INI");
    TIniFile ini(path);
    ini.WriteString("Semant", "Smn", "C:\\Norix\\sem5n.smn");
    ini.WriteString("Semant", "Smnris", "sem5n.ris");
    ini.WriteString("Viloyat", "Viloyat", "Ташкентская область");
    ini.WriteString("Viloyat", "Tuman", "Юнусабад; центр = север");
    ini.WriteString("Viloyat", "Jamoa", "");
    ini.WriteInteger("Viloyat", "ViloyatIndex", 12);
    ini.WriteFloat("Viloyat", "Ratio", 1e-7);
    ini.WriteString("viloyat", "VILOYATINDEX", "13");
    EXPECT_EQ(ReadWithConfigparser(path), "Semant|Smn|C:\\Norix\\sem5n.smn\n"
                                          "Semant|Smnris|sem5n.ris\n"
                                          "Viloyat|Viloyat|Ташкентская область\n"
                                          "Viloyat|Tuman|Юнусабад; центр = север\n"
                                          "Viloyat|Jamoa|\n"
                                          "Viloyat|ViloyatIndex|13\n"
                                          "Viloyat|Ratio|1E-7\n");
}

TEST_F(IniFileTest, HandWrittenDuplicatesAreCleanedForConfigparser)
{
    if (QStandardPaths::findExecutable("python3").isEmpty()) GTEST_SKIP() << "python3 is not installed";
    const std::string path = Path("dup.ini");
    AtomicWriteFile(path, "stray=before any section\n[S]\nk=1\nK=2\nnoise\n[s]\nk=3\n[T]\n=empty key\n");
    TIniFile ini(path);
    ini.WriteString("T", "x", "y");
    EXPECT_EQ(ReadWithConfigparser(path), "S|k|1\nT|x|y\n");
}

} // namespace
