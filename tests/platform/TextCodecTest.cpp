// Windows-1251 at the file boundary, line splitting and the text-file helpers.
#include "platform/Files.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(TextCodecTest, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Cp1251ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    bool lossless = false;
    EXPECT_EQ(Utf8ToCp1251(utf8, &lossless), all);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(Cp1251Length(utf8), 256u);
}

TEST(TextCodecTest, BytesMapToTheirCharacters)
{
    struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x41, "A"},      {0xC0, "А"},      {0xFF, "я"},      {0xA8, "Ё"},      {0xB8, "ё"},
        {0xB9, "№"},      {0x88, "€"},      {0xAA, "Є"},      {0xB2, "І"},      {0xA5, "Ґ"},
        {0x96, "–"},      {0x97, "—"},      {0xAB, "«"},      {0xBB, "»"},      {0xA0, "\xC2\xA0"},
        {0x98, "\xC2\x98"}, // no character: the control character of the same number
    };
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp1251ToUtf8(byte), c.utf8) << std::hex << int(c.byte);
        EXPECT_EQ(Utf8ToCp1251(c.utf8), byte) << std::hex << int(c.byte);
    }
}

TEST(TextCodecTest, CyrillicWordAsBytes)
{
    EXPECT_EQ(Utf8ToCp1251("Карта"), "\xCA\xE0\xF0\xF2\xE0");
    EXPECT_EQ(Cp1251ToUtf8("\xCA\xE0\xF0\xF2\xE0"), "Карта");
}

TEST(TextCodecTest, CharacterOutsideTheCodePageBecomesQuestionMark)
{
    bool lossless = true;
    EXPECT_EQ(Utf8ToCp1251("a中b", &lossless), "a?b");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToCp1251("😀", &lossless), "?"); // one character, one byte
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToCp1251("€5", &lossless), "\x88"
                                                "5");
    EXPECT_TRUE(lossless);
}

TEST(TextCodecTest, BytesThatAreNotUtf8AreTakenAsWindows1251)
{
    // a text typed on Windows and never converted
    bool lossless = false;
    EXPECT_EQ(Utf8ToCp1251("\xCA\xE0x", &lossless), "\xCA\xE0x");
    EXPECT_FALSE(IsValidUtf8("\xCA\xE0"));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));     // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80")); // past U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xD0"));         // cut short
    EXPECT_TRUE(IsValidUtf8("Карта 中 😀"));
}

TEST(TextCodecTest, LengthAndTruncationCountCharacters)
{
    EXPECT_EQ(Cp1251Length("Карта"), 5u);
    EXPECT_EQ(Cp1251Length(""), 0u);
    EXPECT_EQ(Cp1251Length("Лес 12"), 6u);
    EXPECT_EQ(TruncateCp1251("Карта", 3), "Кар");
    EXPECT_EQ(TruncateCp1251("Карта", 5), "Карта");
    EXPECT_EQ(TruncateCp1251("Карта", 99), "Карта");
    EXPECT_EQ(TruncateCp1251("Карта", 0), "");
    EXPECT_EQ(TruncateCp1251("Ж中x", 2), "Ж中");
    const std::string cut = TruncateCp1251(std::string(300, 'a') + "Ж", 255);
    EXPECT_EQ(cut, std::string(255, 'a'));
    EXPECT_EQ(Utf8ToCp1251(TruncateCp1251("Ёлка-палка", 4)).size(), 4u);
}

TEST(TextCodecTest, SplitLinesTakesEveryLineBreak)
{
    struct {
        const char* text;
        Lines expected;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\nb\r\rc", {"a", "", "b", "", "c"}},
        {"", {}},
        {"\r\n", {""}},
        {"only", {"only"}},
        {"x\r\ny\nz\rw", {"x", "y", "z", "w"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.expected) << testing::PrintToString(c.text);
    EXPECT_EQ(JoinLinesCrlf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(TextCodecTest, TextFilesAreWindows1251WithCrlf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Слои.txt").toStdString();
    const Lines lines = {"Карта", "", "12;34;"};
    WriteTextLines(path, lines);
    EXPECT_EQ(ReadWholeFile(path), "\xCA\xE0\xF0\xF2\xE0\r\n\r\n12;34;\r\n");
    EXPECT_EQ(ReadTextLines(path), lines);
}

TEST(TextCodecTest, FileWithByteOrderMarkIsReadAsUtf8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("utf8.txt").toStdString();
    AtomicWriteFile(path, "\xEF\xBB\xBF"
                          "Карта\r\nлес\n");
    EXPECT_EQ(ReadTextLines(path), (Lines{"Карта", "лес"}));
}

TEST(TextCodecTest, MissingTextFileIsAFileError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("нет.txt").toStdString();
    try {
        ReadTextLines(path);
        FAIL() << "no exception";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.FileName, path);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

} // namespace
