// The classifier pairs the program ships (data/sem100n.*, data/sem5n.*):
// they load through the main-window seam, every line is a whole entry, the
// sign pictures fit their grid and belong to codes of the list, and the files
// are what scripts/make_classifier.py writes.

#include "common/MainFormBase.h"
#include "model/ZnakUnit.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUi.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

std::string SourceDir()
{
    // CTest names the source folder; run by hand, the folder this file is in
    // tells it.
    if (const char* dir = std::getenv("NORIX_SOURCE_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::string DataFile(const std::string& name)
{
    return PathJoin(PathJoin(SourceDir(), "data"), name);
}

class ClassifierData : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { ReleaseSignTable(); }
    TScriptedUi Ui; // a damaged file would show a message: none is expected
};

} // namespace

TEST_P(ClassifierData, TheListLoadsIntoTheSemanticsBox)
{
    TMainFormBase form;
    LoadSemanticsList(form, DataFile(std::string(GetParam()) + ".smn"));
    const auto& lines = form.RichEdit1->Lines;
    ASSERT_GT(lines.size(), 400u);
    ASSERT_EQ(form.ComboBox1->ItemCount(), static_cast<int>(lines.size()));
    EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);

    std::set<int32_t> codes;
    TSemanticsGroupWalk walk;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto e = ParseSemanticsEntry(lines[i]);
        ASSERT_TRUE(e);
        EXPECT_EQ(form.ComboBox1->Item(static_cast<int>(i)), e->Name);
        EXPECT_FALSE(e->Name.empty());
        EXPECT_TRUE(codes.insert(e->Code).second) << "code twice";
        EXPECT_EQ(SemanticsCode(lines[i]), e->Code) << "codes of more than four digits";
        EXPECT_GE(e->PenWidth, 1);
        EXPECT_LE(e->PenWidth, 10);
        EXPECT_GE(e->PenDigit, 1);
        EXPECT_LE(e->PenDigit, 6);
        EXPECT_GE(e->BrushDigit, 1);
        EXPECT_LE(e->BrushDigit, 8);
        EXPECT_LE(e->PenColor, 0xFFFFFFu);
        EXPECT_LE(e->BrushColor, 0xFFFFFFu);
        const std::string shown = walk.Next(lines[i]);
        // A member line stands in a group: it is shown with the group's name.
        if (IsSemanticsGroupMember(e->Name)) {
            EXPECT_NE(shown, e->Name);
        }
    }
}

TEST_P(ClassifierData, ThePicturesBelongToCodesOfTheListAndFitTheGrid)
{
    const std::string ris = DataFile(std::string(GetParam()) + ".ris");
    const TRisContents contents = ReadRisFile(ris);
    EXPECT_EQ(contents.TrailingBytes, 0u);
    EXPECT_EQ(contents.ClippedRecords, 0);
    ASSERT_GT(contents.Records.size(), 40u);
    ASSERT_LE(contents.Records.size(), static_cast<size_t>(kSignIndexMax));

    std::set<int32_t> listed;
    for (const std::string& line : ReadTextLines(DataFile(std::string(GetParam()) + ".smn")))
        if (auto e = ParseSemanticsEntry(line)) listed.insert(e->Code);
    std::set<int32_t> drawn;
    for (const SignPicture& p : contents.Records) {
        SCOPED_TRACE(p.Code);
        EXPECT_TRUE(listed.count(p.Code));
        EXPECT_TRUE(drawn.insert(p.Code).second) << "picture twice";
        EXPECT_GT(p.Count, 0);
        for (int j = 0; j < p.Count; ++j) {
            EXPECT_GE(p.Dx[static_cast<size_t>(j)], -4);
            EXPECT_LE(p.Dx[static_cast<size_t>(j)], 10);
            EXPECT_GE(p.Dy[static_cast<size_t>(j)], -4);
            EXPECT_LE(p.Dy[static_cast<size_t>(j)], 10);
        }
    }
    LoadSignTable(ris);
    ASSERT_NE(SignTable(), nullptr);
    EXPECT_EQ(SignTable()->Records.size(), contents.Records.size());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ClassifierData, ::testing::Values("sem100n", "sem5n"));

TEST(ClassifierShipped, NamesAndPicturesOfSomeCodes)
{
    const std::vector<std::string> f10 = ReadTextLines(DataFile("sem100n.smn"));
    const auto wells = FindSemanticsByCode(f10, 1830);
    ASSERT_TRUE(wells);
    EXPECT_EQ(wells->ShownName, "Колодцы...артезианские");
    // The contour-elevation signs of the object information are there.
    for (int code : {2131, 2132, 2133, 2134, 2135, 2137, 2138, 2139}) EXPECT_TRUE(FindSemanticsByCode(f10, code)) << code;

    TScriptedUi ui;
    LoadSignTable(DataFile("sem100n.ris"));
    TRecordingCanvas c;
    int found = -1;
    // The grid cross has no sign of the program's own: it has a picture.
    DrawTableSign(c, DataFile("sem100n.ris"), 50, 50, 1, 1.0, found);
    EXPECT_EQ(found, 2);
    EXPECT_GT(c.Count("SetPixel"), 10);
    // A point of geodetic control is drawn by the program itself: no picture.
    DrawTableSign(c, DataFile("sem100n.ris"), 50, 50, 10, 1.0, found);
    EXPECT_EQ(found, 0);
    ReleaseSignTable();
}

TEST(ClassifierShipped, TheFilesAreWhatTheScriptWrites)
{
    const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess p;
    p.start(python, {QString::fromStdString(PathJoin(SourceDir(), "scripts/make_classifier.py")), "--check"});
    if (!p.waitForStarted()) GTEST_SKIP() << "no python3";
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}
