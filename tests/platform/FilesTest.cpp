// File helpers: the atomic writer, file name functions, the case-insensitive
// lookup of companion files and folder listings.
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Names = std::vector<std::string>;

std::string In(const QTemporaryDir& dir, const std::string& name) { return dir.path().toStdString() + "/" + name; }

void Put(const std::string& path, const std::string& bytes)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path;
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Everything in a folder, hidden entries too.
Names Entries(const std::string& folder)
{
    Names out;
    const QStringList list = QDir(QString::fromStdString(folder))
                                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    for (const QString& n : list) out.push_back(n.toStdString());
    return out;
}

void ExpectWriteFails(const std::string& target)
{
    try {
        AtomicWriteFile(target, "new contents");
        FAIL() << "no exception for " << target;
    } catch (const EFileError& e) {
        EXPECT_EQ(e.FileName, target);
        EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
    }
}

TEST(FilesTest, AtomicWriterReplacesTheWholeFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = In(dir, "Карта.bim");
    AtomicWriteFile(path, std::string(10000, 'x'));
    AtomicWriteFile(path, "short");
    EXPECT_EQ(ReadWholeFile(path), "short");
    AtomicWriteFile(path, "");
    EXPECT_EQ(ReadWholeFile(path), "");
    EXPECT_EQ(FileSize(path), 0);
    EXPECT_EQ(Entries(dir.path().toStdString()), Names{"Карта.bim"}) << "no temporary file is left";
}

TEST(FilesTest, AtomicWriterKeepsBinaryBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = In(dir, "b.bin");
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    bytes += std::string("\0\r\n\x1A", 4);
    AtomicWriteFile(path, bytes);
    EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST(FilesTest, NewFileGetsUsualPermissionsAndAnOldFileKeepsItsOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t oldMask = umask(022);
    const std::string path = In(dir, "new.txt");
    AtomicWriteFile(path, "a");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    AtomicWriteFile(path, "b");
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    umask(oldMask);
}

TEST(FilesTest, WriteIntoAMissingFolderFailsAndCreatesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ExpectWriteFails(In(dir, "нет/map.bim"));
    EXPECT_TRUE(Entries(dir.path().toStdString()).empty());
}

TEST(FilesTest, WriteBelowAFileFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Put(In(dir, "plain"), "keep");
    ExpectWriteFails(In(dir, "plain/map.bim"));
    EXPECT_EQ(ReadWholeFile(In(dir, "plain")), "keep");
    EXPECT_EQ(Entries(dir.path().toStdString()), Names{"plain"});
}

TEST(FilesTest, FailedWriteLeavesTheOldFileUntouched)
{
    // A name of 250 bytes is allowed, the temporary name beside it is not, so
    // the write fails after the old file was found (also when run as root).
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string target = In(dir, std::string(250, 'm'));
    Put(target, "old contents");
    ExpectWriteFails(target);
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    EXPECT_EQ(Entries(dir.path().toStdString()).size(), 1u) << "no temporary file is left";
}

TEST(FilesTest, FailedWriteIntoAReadOnlyFolderLeavesTheOldFileUntouched)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = In(dir, "ro");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    const std::string target = folder + "/map.bim";
    Put(target, "old contents");
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ExpectWriteFails(target);
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    EXPECT_EQ(Entries(folder), Names{"map.bim"});
}

TEST(FilesTest, ReadingAMissingFileOrAFolderIsAFileError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_THROW(ReadWholeFile(In(dir, "нет.bim")), EFileError);
    EXPECT_THROW(ReadWholeFile(dir.path().toStdString()), EFileError);
    EXPECT_FALSE(FileExists(In(dir, "нет.bim")));
    EXPECT_FALSE(FileExists(dir.path().toStdString()));
    EXPECT_TRUE(DirectoryExists(dir.path().toStdString()));
    EXPECT_EQ(FileSize(In(dir, "нет.bim")), -1);
    EXPECT_EQ(FileSize(dir.path().toStdString()), -1);
}

TEST(FilesTest, ChangeFileExtHasTheClassLibraryMeaning)
{
    struct {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"/a.b/c", ".bim", "/a.b/c.bim"},
        {"/maps/map", ".nzm", "/maps/map.nzm"},
        {"x.tar.gz", ".bim", "x.tar.bim"},
        {"/maps/map.bim", "", "/maps/map"},
        {"/maps/Карта.BIM", ".nzm", "/maps/Карта.nzm"},
        {"C:\\maps.v1\\map", ".orm", "C:\\maps.v1\\map.orm"},
        {"C:\\maps.v1\\map.bis", ".naz", "C:\\maps.v1\\map.naz"},
        {"map.", ".bim", "map.bim"},
        {"", ".bim", ".bim"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChangeFileExt(c.path, c.ext), c.expected) << c.path << " " << c.ext;
}

TEST(FilesTest, PartsOfAPath)
{
    EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("x.tar.gz"), ".gz");
    EXPECT_EQ(ExtractFileExt("/maps/map.BIM"), ".BIM");
    EXPECT_EQ(ExtractFileExt("C:\\a.b\\c"), "");
    EXPECT_EQ(ExtractFileExt(""), "");

    EXPECT_EQ(ExtractFileName("/a/b/c.bim"), "c.bim");
    EXPECT_EQ(ExtractFileName("C:\\x\\y.bim"), "y.bim");
    EXPECT_EQ(ExtractFileName("name"), "name");
    EXPECT_EQ(ExtractFileName("/a/"), "");

    EXPECT_EQ(ExtractFilePath("/a/b/c.bim"), "/a/b/");
    EXPECT_EQ(ExtractFilePath("C:\\x\\y.bim"), "C:/x/");
    EXPECT_EQ(ExtractFilePath("name"), "");

    EXPECT_EQ(ExtractFileDir("/a/b/c.bim"), "/a/b");
    EXPECT_EQ(ExtractFileDir("/c.bim"), "/");
    EXPECT_EQ(ExtractFileDir("C:\\x\\y.bim"), "C:/x");
    EXPECT_EQ(ExtractFileDir("name"), "");

    EXPECT_EQ(ExtractFileBaseName("/a.b/x.tar.gz"), "x.tar");
    EXPECT_EQ(ExtractFileBaseName("/maps/Карта.bim"), "Карта");
    EXPECT_EQ(ExtractFileBaseName("noext"), "noext");
}

TEST(FilesTest, PathJoinUsesOneSlash)
{
    struct {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"/a", "b", "/a/b"},
        {"/a/", "b", "/a/b"},
        {"/a/", "/b", "/a/b"},
        {"C:\\maps", "sub\\m.bim", "C:/maps/sub/m.bim"},
        {"", "x", "x"},
        {"/", "x", "/x"},
    };
    for (const auto& c : cases) EXPECT_EQ(PathJoin(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
    EXPECT_EQ(NormalizeSeparators("a\\b\\c"), "a/b/c");
}

class FindFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir_.isValid());
        Root_ = Dir_.path().toStdString();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Root_ + "/Карты/Sheet")));
        Put(Root_ + "/Карты/Sheet/Лес.BIM", "map");
        Put(Root_ + "/Карты/Sheet/ЛЕС.NZM", "names");
        Put(Root_ + "/exact.txt", "lower");
        Put(Root_ + "/EXACT.TXT", "upper");
        // a file and a folder whose names differ only in case
        Put(Root_ + "/data", "a file");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Root_ + "/DATA")));
        Put(Root_ + "/DATA/x.txt", "x");
    }
    QTemporaryDir Dir_;
    std::string Root_;
};

TEST_F(FindFileTest, ExactNameComesFirst)
{
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/Карты/Sheet/Лес.BIM"), Root_ + "/Карты/Sheet/Лес.BIM");
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/EXACT.TXT"), Root_ + "/EXACT.TXT");
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/exact.txt"), Root_ + "/exact.txt");
}

TEST_F(FindFileTest, NameAndFoldersMatchRegardlessOfCase)
{
    const std::string real = Root_ + "/Карты/Sheet/Лес.BIM";
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/Карты/Sheet/лес.bim"), real);
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/КАРТЫ/SHEET/ЛЕС.bim"), real);
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "\\карты\\sheet\\Лес.Bim"), real);
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/карты//./sheet/лес.bim"), real);
}

TEST_F(FindFileTest, FolderIsFoundPastAFileOfTheSameName)
{
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/Data/X.TXT"), Root_ + "/DATA/x.txt");
}

TEST_F(FindFileTest, MissingFileGivesNothing)
{
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/Карты/Sheet/Поле.bim"), "");
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/Нет/Sheet/Лес.bim"), "");
    EXPECT_EQ(FindFileCaseInsensitive(Root_ + "/exact.txt/more"), "");
    EXPECT_EQ(FindFileCaseInsensitive(""), "");
}

TEST_F(FindFileTest, RelativePathsResolveFromTheWorkingFolder)
{
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Root_)));
    EXPECT_EQ(FindFileCaseInsensitive("карты/sheet/лес.bim"), "Карты/Sheet/Лес.BIM");
    QDir::setCurrent(saved);
}

TEST_F(FindFileTest, CompanionFileSharesTheBaseName)
{
    const std::string map = Root_ + "/Карты/Sheet/Лес.BIM";
    EXPECT_EQ(CompanionFile(map, ".nzm"), Root_ + "/Карты/Sheet/ЛЕС.NZM");
    // a missing companion: the exact name, for the caller's message
    EXPECT_EQ(CompanionFile(map, ".orm"), Root_ + "/Карты/Sheet/Лес.orm");
}

TEST(FilesTest, ListFilesByExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    Put(root + "/b.rtf", "");
    Put(root + "/A.RTF", "");
    Put(root + "/Слои.rtf", "");
    Put(root + "/c.txt", "");
    Put(root + "/rtf", "");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(root + "/folder.rtf")));
    EXPECT_EQ(ListFiles(root, ".rtf"), (Names{"A.RTF", "b.rtf", "Слои.rtf"}));
    EXPECT_EQ(ListFiles(root, ".TXT"), Names{"c.txt"});
    EXPECT_EQ(ListFiles(root + "/нет", ".rtf"), Names{});
}

} // namespace

namespace {

// Seeding the user's folder from the shipped data: what is missing is copied
// (sub-folders too, writable by the user even from a read-only install);
// whatever the user has under a name is never replaced.
TEST(FilesTest, SeedingCopiesWhatIsMissingAndNeverReplacesAFile)
{
    QTemporaryDir shipped, home;
    ASSERT_TRUE(shipped.isValid() && home.isValid());
    const std::string user = In(home, "Norix");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(In(shipped, "MyStyles"))));
    Put(In(shipped, "sem100n.smn"), "shipped");
    Put(In(shipped, "MyStyles/fill.bmp"), "fill");
    chmod(In(shipped, "sem100n.smn").c_str(), 0444);
    EXPECT_TRUE(SeedFolder(shipped.path().toStdString(), user));
    EXPECT_EQ(ReadWholeFile(user + "/sem100n.smn"), "shipped");
    EXPECT_EQ(ReadWholeFile(user + "/MyStyles/fill.bmp"), "fill");
    struct stat st {};
    ASSERT_EQ(stat((user + "/sem100n.smn").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);

    Put(user + "/sem100n.smn", "mine");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(user + "/MyStyles/fill.bmp")));
    Put(In(shipped, "Sloys.rtf"), "new");
    EXPECT_TRUE(SeedFolder(shipped.path().toStdString(), user));
    EXPECT_EQ(ReadWholeFile(user + "/sem100n.smn"), "mine");
    EXPECT_EQ(ReadWholeFile(user + "/MyStyles/fill.bmp"), "fill");
    EXPECT_EQ(ReadWholeFile(user + "/Sloys.rtf"), "new");
    EXPECT_EQ(Entries(user), (Names{"MyStyles", "Sloys.rtf", "sem100n.smn"}));

    // no shipped data: the folder is made all the same; one that cannot be is refused
    EXPECT_TRUE(SeedFolder(In(shipped, "none"), In(home, "empty")));
    EXPECT_TRUE(DirectoryExists(In(home, "empty")));
    Put(In(home, "a-file"), "x");
    EXPECT_FALSE(SeedFolder(shipped.path().toStdString(), In(home, "a-file/Norix")));
}

TEST(FilesTest, TheXdgDataHomeIsAbsoluteOrTheHomesLocalShare)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/somewhere/");
    EXPECT_EQ(XdgDataHome(), "/tmp/somewhere");
    qputenv("XDG_DATA_HOME", "relative");
    EXPECT_EQ(XdgDataHome(), qEnvironmentVariable("HOME").toStdString() + "/.local/share");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(XdgDataHome(), qEnvironmentVariable("HOME").toStdString() + "/.local/share");
    qputenv("XDG_DATA_HOME", saved);
}

} // namespace
