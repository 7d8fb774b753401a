// The classifier pair: semantics lines, their groups, loading into the main
// window, and the sign pictures.

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "model/ZnakUnit.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ZnakTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        ReleaseSignTable();
        ASSERT_TRUE(Dir.isValid());
    }
    void TearDown() override
    {
        Ui.Verify();
        ReleaseSignTable();
    }
    std::string Path(const std::string& name) const
    {
        return Dir.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string PutBytes(const std::string& name, const std::string& bytes) const
    {
        const std::string p = Path(name);
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    QTemporaryDir Dir;
    TScriptedUi Ui;
};

SignPicture Picture(int32_t code, TColor color, std::vector<std::pair<int, int>> pixels)
{
    SignPicture p;
    p.Code = code;
    p.Color = color;
    p.Count = static_cast<uint8_t>(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        p.Dx[i] = pixels[i].first;
        p.Dy[i] = pixels[i].second;
    }
    return p;
}

std::string RisBytes(const std::vector<SignPicture>& pictures)
{
    TBinaryWriter w;
    for (const auto& p : pictures) WriteSignPicture(w, p);
    return w.Bytes();
}

} // namespace

TEST(ZnakStyles, DigitsGiveTheListedStyles)
{
    const struct {
        int Digit;
        TPenStyle Pen;
        TBrushStyle Brush;
    } rows[] = {
        {0, psSolid, bsSolid},      {1, psSolid, bsSolid},     {2, psDash, bsHorizontal},
        {3, psDot, bsVertical},     {4, psDashDot, bsFDiagonal}, {5, psDashDotDot, bsBDiagonal},
        {6, psClear, bsCross},      {7, psSolid, bsDiagCross}, {8, psSolid, bsClear},
        {9, psSolid, bsSolid},      {-1, psSolid, bsSolid},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(PenStyleFromDigit(r.Digit), r.Pen) << r.Digit;
        EXPECT_EQ(BrushStyleFromDigit(r.Digit), r.Brush) << r.Digit;
    }
    // The editor's digits read back as the same styles.
    for (TBrushStyle b : {bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross})
        EXPECT_EQ(BrushStyleFromDigit(BrushStyleDigit(b)), b);
    for (TPenStyle p : {psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear})
        EXPECT_EQ(PenStyleFromDigit(PenStyleDigit(p)), p);
}

TEST(ZnakLines, FieldsNamesAndCodes)
{
    EXPECT_EQ(SemanticsName("Дорога;1234;0;1;1;8;0;"), "Дорога");
    EXPECT_EQ(SemanticsName("без точки с запятой"), "");
    EXPECT_EQ(SemanticsCodeText("a;12345;0;1;1;1;0;"), "1234");
    EXPECT_EQ(SemanticsCode("a;12345;0;1;1;1;0;"), 1234);
    EXPECT_EQ(SemanticsCode("a;x12;0;"), std::nullopt);
    EXPECT_EQ(SemanticsCode("a"), std::nullopt);

    const auto e = ParseSemanticsEntry("Канал;2310;255;2;3;8;16777215;");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Code, 2310);
    EXPECT_EQ(e->PenColor, 255u);
    EXPECT_EQ(e->PenWidth, 2);
    EXPECT_EQ(PenStyleFromDigit(e->PenDigit), psDot);
    EXPECT_EQ(BrushStyleFromDigit(e->BrushDigit), bsClear);
    EXPECT_EQ(e->BrushColor, 16777215u);
    EXPECT_EQ(FormatSemanticsEntry(*e), "Канал;2310;255;2;3;8;16777215;");
    EXPECT_FALSE(ParseSemanticsEntry("Канал;2310;255;две;3;8;0;"));
    EXPECT_FALSE(ParseSemanticsEntry("Канал;2310;255;2;3;8;"));
}

TEST(ZnakGroups, MembersTakeTheGroupNameOfTheLineThatOpenedIt)
{
    const std::vector<std::string> lines = {
        "Дороги;1100;0;1;1;8;0;",
        "Здания...;1000;0;1;1;1;0;",
        "...жилые;1234;0;1;1;1;0;",
        "...нежилые;1235;0;1;1;1;0;",
        "Мосты;1300;0;1;1;1;0;",      // ends the group
        "...висячие;1301;0;1;1;1;0;", // no group is open
        "Ab...c;1400;0;1;1;1;0;",     // two characters before the dots: no group
        "...d;1401;0;1;1;1;0;",
        "Колодцы...с ветряком;1810;0;1;1;1;0;",
        "...артезианские;1830;0;1;1;1;0;",
    };
    EXPECT_EQ(SemanticsShownNames(lines),
              (std::vector<std::string>{"Дороги", "Здания...", "Здания...жилые", "Здания...нежилые", "Мосты",
                                        "...висячие", "Ab...c", "...d", "Колодцы...с ветряком",
                                        "Колодцы...артезианские"}));
    EXPECT_EQ(SemanticsGroupOpened("Здания..."), "Здания");
    EXPECT_EQ(SemanticsGroupOpened("Abc...x"), "Abc");
    EXPECT_EQ(SemanticsGroupOpened("Ab...x"), std::nullopt);
    EXPECT_EQ(SemanticsGroupOpened("Пункт. ...x"), std::nullopt); // the first "." is not followed by "..."

    const auto m = FindSemanticsByCode(lines, 1234);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Index, 2);
    EXPECT_EQ(m->ShownName, "Здания...жилые");
    EXPECT_EQ(m->CodeText, "1234");
    EXPECT_FALSE(FindSemanticsByCode(lines, 9999));
}

TEST(ZnakGroups, AFiveDigitCodeFieldMatchesItsFirstFourDigits)
{
    const std::vector<std::string> lines = {"Отметка;12345;0;1;1;1;0;"};
    const auto m = FindSemanticsByCode(lines, 1234);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->CodeText, "1234");
}

TEST_F(ZnakTest, LoadSemanticsListFillsTheLinesAndTheNames)
{
    TMainFormBase form;
    const std::string file =
        PutBytes("sem.smn", Utf8ToCp1251("Пункт ГГС;10;0;1;1;1;0;\r\nбез полей\r\nРека;1300;16711680;2;1;8;0;\r\n"));
    LoadSemanticsList(form, file);
    EXPECT_EQ(form.RichEdit1->Lines, (std::vector<std::string>{"Пункт ГГС;10;0;1;1;1;0;", "без полей",
                                                                "Река;1300;16711680;2;1;8;0;"}));
    ASSERT_EQ(form.ComboBox1->ItemCount(), 3);
    EXPECT_EQ(form.ComboBox1->Item(0), "Пункт ГГС");
    EXPECT_EQ(form.ComboBox1->Item(1), ""); // a line without ";" has an empty name
    EXPECT_EQ(form.ComboBox1->Item(2), "Река");
    EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);

    // A second list replaces the first.
    LoadSemanticsList(form, PutBytes("two.smn", "A;1;0;1;1;1;0;\r\n"));
    EXPECT_EQ(form.RichEdit1->Lines.size(), 1u);
    EXPECT_EQ(form.ComboBox1->ItemCount(), 1);
}

TEST_F(ZnakTest, AMissingSemanticsListRaisesAndKeepsTheOldOne)
{
    TMainFormBase form;
    LoadSemanticsList(form, PutBytes("sem.smn", "A;1;0;1;1;1;0;\r\nB;2;0;1;1;1;0;\r\n"));
    EXPECT_THROW(LoadSemanticsList(form, Path("none.smn")), EFileError);
    EXPECT_EQ(form.RichEdit1->Lines.size(), 2u);
    EXPECT_EQ(form.ComboBox1->ItemCount(), 2);
}

TEST_F(ZnakTest, TheSemanticsListIsFoundWhateverTheCaseOfItsName)
{
    TMainFormBase form;
    PutBytes("SEM100N.SMN", "A;1;0;1;1;1;0;\r\n");
    LoadSemanticsList(form, Path("sem100n.smn"));
    EXPECT_EQ(form.ComboBox1->ItemCount(), 1);
}

TEST_F(ZnakTest, SignPicturesAreDrawnAtTheirOffsetsTimesTheFactor)
{
    const std::string ris = PutBytes("s.ris", RisBytes({Picture(500, 0x0000FF, {{3, 3}, {0, 10}, {10, -4}})}));
    LoadSignTable(ris);
    TRecordingCanvas c;
    int found = -1;
    DrawTableSign(c, ris, 100, 200, 500, 1.0, found);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(c.Shorts(), (std::vector<std::string>{"SetPixel(100,200,255)", "SetPixel(97,207,255)",
                                                    "SetPixel(107,193,255)"}));
    // A larger factor spreads the pixels apart, filling nothing between them.
    c.Clear();
    DrawTableSign(c, ris, 100, 200, 500, 2.0, found);
    EXPECT_EQ(c.Shorts(), (std::vector<std::string>{"SetPixel(100,200,255)", "SetPixel(94,214,255)",
                                                    "SetPixel(114,186,255)"}));
    // Halves round to the even neighbour: 1.5 × (−3) = −4.5 gives −4, 1.5 × 7 = 10.5 gives 10.
    c.Clear();
    DrawTableSign(c, ris, 100, 200, 500, 1.5, found);
    EXPECT_EQ(c.Shorts()[1], "SetPixel(96,210,255)");
}

TEST_F(ZnakTest, UnknownCodesEmptyPicturesAndDuplicates)
{
    const std::string ris = PutBytes("s.ris", RisBytes({Picture(7, 1, {}), Picture(8, 2, {{3, 4}}),
                                                        Picture(8, 3, {{4, 4}})}));
    LoadSignTable(ris);
    TRecordingCanvas c;
    int found = -1;
    DrawTableSign(c, ris, 0, 0, 7, 1.0, found);
    EXPECT_EQ(found, 2); // a picture of no pixels is still found
    EXPECT_TRUE(c.Calls.empty());
    DrawTableSign(c, ris, 0, 0, 8, 1.0, found);
    EXPECT_EQ(c.Shorts(), (std::vector<std::string>{"SetPixel(0,1,2)"})); // the first record of the code
    c.Clear();
    DrawTableSign(c, ris, 0, 0, 9, 1.0, found);
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(c.Calls.empty());
}

TEST_F(ZnakTest, OnlyTheFirst900RecordsCanBeDrawn)
{
    std::vector<SignPicture> pics;
    for (int i = 0; i < 905; ++i) pics.push_back(Picture(1000 + i, 0, {{3, 3}}));
    const std::string ris = PutBytes("big.ris", RisBytes(pics));
    LoadSignTable(ris);
    ASSERT_NE(SignTable(), nullptr);
    EXPECT_EQ(SignTable()->Records.size(), 900u);
    TRecordingCanvas c;
    int found = -1;
    DrawTableSign(c, ris, 0, 0, 1899, 1.0, found);
    EXPECT_EQ(found, 2);
    DrawTableSign(c, ris, 0, 0, 1900, 1.0, found);
    EXPECT_EQ(found, 0);
}

TEST_F(ZnakTest, PicturesAreKeptInMemoryOnceTheIndexIsBuilt)
{
    const std::string ris = PutBytes("s.ris", RisBytes({Picture(5, 9, {{3, 3}})}));
    LoadSignTable(ris);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(ris)));
    TRecordingCanvas c;
    int found = -1;
    DrawTableSign(c, ris, 1, 1, 5, 1.0, found);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(c.Shorts(), (std::vector<std::string>{"SetPixel(1,1,9)"}));
}

TEST_F(ZnakTest, AnotherFileIsDrawnFromItsOwnRecords)
{
    const std::string a = PutBytes("a.ris", RisBytes({Picture(5, 1, {{3, 3}})}));
    const std::string b = PutBytes("b.ris", RisBytes({Picture(6, 2, {{3, 3}}), Picture(5, 3, {{4, 3}})}));
    LoadSignTable(a);
    TRecordingCanvas c;
    int found = -1;
    DrawTableSign(c, b, 0, 0, 5, 1.0, found);
    EXPECT_EQ(c.Shorts(), (std::vector<std::string>{"SetPixel(1,0,3)"}));
    EXPECT_EQ(SignTable()->FileName, a); // the index stays the one built
    EXPECT_THROW(DrawTableSign(c, Path("none.ris"), 0, 0, 5, 1.0, found), EFileError);
    EXPECT_EQ(found, 0);
}

TEST_F(ZnakTest, AMissingSignFileRaisesAndLeavesNoIndex)
{
    LoadSignTable(PutBytes("s.ris", RisBytes({Picture(5, 1, {{3, 3}})})));
    EXPECT_THROW(LoadSignTable(Path("none.ris")), EFileError);
    EXPECT_EQ(SignTable(), nullptr);
    ReleaseSignTable(); // releasing twice is harmless
    EXPECT_EQ(SignTable(), nullptr);
}

TEST_F(ZnakTest, ADamagedSignFileKeepsWhatCanBeReadAndSaysSo)
{
    // A pixel count beyond what a record holds, and a cut-off last record.
    std::string bytes = RisBytes({Picture(5, 1, {{3, 3}}), Picture(6, 2, {})});
    bytes[kSignPictureSize + 4] = static_cast<char>(255);
    bytes += std::string(100, '\x01');
    const std::string ris = PutBytes("bad.ris", bytes);
    Ui.ExpectMessage("повреждён");
    LoadSignTable(ris);
    ASSERT_NE(SignTable(), nullptr);
    ASSERT_EQ(SignTable()->Records.size(), 2u);
    EXPECT_EQ(SignTable()->Records[1].Count, 225);
    TRecordingCanvas c;
    int found = -1;
    DrawTableSign(c, ris, 0, 0, 6, 1.0, found);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(c.Count("SetPixel"), 225); // the record's own 225 pixels, no more
}

TEST_F(ZnakTest, AShortFileHoldsNoRecords)
{
    Ui.ExpectMessage("неполная");
    LoadSignTable(PutBytes("short.ris", std::string(1000, '\0')));
    ASSERT_NE(SignTable(), nullptr);
    EXPECT_TRUE(SignTable()->Records.empty());
}

TEST_F(ZnakTest, RisFilesReadBackAsWritten)
{
    const std::vector<SignPicture> pics = {Picture(10, 0x123456, {{-4, 10}, {7, 2}}), Picture(2020, 0, {})};
    const std::string p = Path("w.ris");
    WriteRisFile(p, pics);
    EXPECT_EQ(FileSize(p), 2 * kSignPictureSize);
    const TRisContents back = ReadRisFile(p);
    EXPECT_EQ(back.Records, pics);
    EXPECT_EQ(back.TrailingBytes, 0u);
}
