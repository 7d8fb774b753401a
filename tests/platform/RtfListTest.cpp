// Lists kept as rich-text documents, one item a paragraph (layer lists, layer
// files, code groups).
#include "platform/Files.h"
#include "platform/RtfList.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

const Items kItems = {
    "Рельеф", "Гидрография", "12", "Ёлка № 5 — «лес»", "A {b} \\c", "€ и 中 и 😀", "tab\there", "  leading kept",
};

TEST(RtfListTest, RoundTripKeepsCyrillicAndOtherItems)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Sloys.rtf").toStdString();
    WriteRtfList(path, kItems);
    EXPECT_EQ(ReadRtfList(path), kItems);
}

// A zero-width no-break space (U+FEFF) at the start of an item is a
// character of the item, not a byte-order mark: written and read back, the
// item keeps it, and an item of nothing else stays an item.
TEST(RtfListTest, AnItemStartingWithAZeroWidthSpaceKeepsIt)
{
    const Items items = {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF", "\xEF\xBB\xBFРельеф"};
    EXPECT_EQ(ParseRtfList(BuildRtfList(items)), items);
}

TEST(RtfListTest, WrittenDocumentIsSmallWindows1251Rtf)
{
    const std::string doc = BuildRtfList({"Р", "中", "a{b}"});
    EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(doc.find("\\ansicpg1251"), std::string::npos);
    EXPECT_NE(doc.find("{\\fonttbl{\\f0"), std::string::npos);
    EXPECT_NE(doc.find("\\'d0\\par"), std::string::npos) << doc;        // "Р" is 0xD0 in Windows-1251
    EXPECT_NE(doc.find("\\u20013\\'3f\\par"), std::string::npos) << doc; // U+4E2D with its fallback
    EXPECT_NE(doc.find("a\\{b\\}\\par"), std::string::npos) << doc;
    for (char c : doc) EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "only ASCII in the document";
    int depth = 0;
    for (size_t i = 0; i < doc.size(); ++i) {
        if (doc[i] == '\\') { ++i; continue; }
        if (doc[i] == '{') ++depth;
        if (doc[i] == '}') --depth;
        EXPECT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST(RtfListTest, LineBreaksInsideAnItemDoNotMakeNewItems)
{
    EXPECT_EQ(ParseRtfList(BuildRtfList({"one\r\ntwo", "three"})), (Items{"one  two", "three"}));
}

TEST(RtfListTest, HandWrittenDocumentWithTablesAndUnicode)
{
    const std::string doc =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
        "{\\fonttbl{\\f0\\fswiss\\fcharset204{\\*\\panose 020b0604020202020204}Arial;}"
        "{\\f1\\fnil\\fcharset0 Courier New;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
        "{\\stylesheet{ Normal;}{\\s1 heading 1;}}\r\n"
        "{\\info{\\title \\'d1\\'eb\\'ee\\'e8}{\\author Someone}}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\cf1\\lang1049\\f0\\fs20 "
        "\\'d0\\'e5\\'eb\\'fc\\'e5\\'f4\\par\r\n"
        "\\cf2\\b Hydro\\b0 gra\r\nphy\\par\r\n"
        "\\u1043?\\u1080?\\u1076?\\u1088?\\u1086\\'3f\\par\r\n"
        "{\\uc2\\u8364\\'80\\'88 euro}\\par\r\n"
        "\\u-10179?\\u-8704?\\par\r\n"
        "{\\pntext\\f1 \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}literal \\\\ \\{ \\}\\par\r\n"
        "\\par\r\n"
        "   \\tab  \\par\r\n"
        "Tab\\tab sep\\line more   \\par\r\n"
        "{\\pict\\wmetafile8 \\bin5 }}{\\\\}after picture\\par\r\n"
        "{\\*\\unknown hidden text\\par}\r\n"
        "Last without par}";
    EXPECT_EQ(ParseRtfList(doc), (Items{"Рельеф", "Hydrography", "Гидро", "€ euro", "😀", "literal \\ { }",
                                        "Tab\tsep more", "after picture", "Last without par"}));
}

TEST(RtfListTest, LayerFileKeepsColourNameThenCodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Гидрография.rtf").toStdString();
    WriteRtfList(path, {"clBlack", "31410000", "31420000"});
    EXPECT_EQ(ReadRtfList(path), (Items{"clBlack", "31410000", "31420000"}));
}

TEST(RtfListTest, PlainTextFileIsReadAsWindows1251Lines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Рельеф.rtf").toStdString();
    AtomicWriteFile(path, "\xD0\xE5\xEB\xFC\xE5\xF4\r\n\r\n12  \r\n  34\n\t\n56");
    EXPECT_EQ(ReadRtfList(path), (Items{"Рельеф", "12", "  34", "56"}));
    AtomicWriteFile(path, "\xEF\xBB\xBF"
                          "Рельеф\nлес\n");
    EXPECT_EQ(ReadRtfList(path), (Items{"Рельеф", "лес"}));
    AtomicWriteFile(path, "");
    EXPECT_EQ(ReadRtfList(path), Items{});
}

TEST(RtfListTest, BlankParagraphsAreNoItems)
{
    EXPECT_EQ(ParseRtfList("{\\rtf1 \\par\\par a  \\par \\par\\tab\\par b}"), (Items{"a", "b"}));
    EXPECT_EQ(ParseRtfList("{\\rtf1\\ansi}"), Items{});
    EXPECT_EQ(ParseRtfList(BuildRtfList({})), Items{});
    EXPECT_EQ(ParseRtfList(BuildRtfList({"", "  ", "x"})), Items{"x"});
}

TEST(RtfListTest, DamagedDocumentsGiveWhatCouldBeRead)
{
    // missing closing braces, a stray closing brace, broken escapes
    EXPECT_EQ(ParseRtfList("{\\rtf1 a\\par {\\b b\\par c\\par"), (Items{"a", "b", "c"}));
    EXPECT_EQ(ParseRtfList("{\\rtf1 a\\par}} b\\par}"), Items{"a"});
    EXPECT_EQ(ParseRtfList("{\\rtf1 x\\'"), Items{"x"});
    EXPECT_EQ(ParseRtfList("{\\rtf1 x\\'4"), Items{"x4"}); // a broken escape is dropped, what follows is text
    EXPECT_EQ(ParseRtfList("{\\rtf1 x\\'zz y"), Items{"xzz y"});
    EXPECT_EQ(ParseRtfList("{\\rtf1 x\\"), Items{"x"});
    EXPECT_EQ(ParseRtfList("{\\rtf1 x\\u"), Items{"x"});
    EXPECT_EQ(ParseRtfList("{\\rtf1 x\\bin99999999999999999999 y"), Items{"x"});
    EXPECT_EQ(ParseRtfList("{\\rtf1 x\\u99999999999999999999?"), Items{"x\xEF\xBF\xBF"}); // clamped to U+FFFF
    EXPECT_EQ(ParseRtfList("{\\rtf"), Items{});
    EXPECT_EQ(ParseRtfList(std::string("{\\rtf1 a\0b\\par}", 15)), Items{"ab"});
    // very deep nesting neither overflows the stack nor loses the text
    EXPECT_EQ(ParseRtfList("{\\rtf1 " + std::string(200000, '{') + "deep"), Items{"deep"});
}

TEST(RtfListTest, EveryCutOfADocumentKeepsTheItemsBeforeTheCut)
{
    const std::string doc = BuildRtfList(kItems);
    for (size_t n = 0; n <= doc.size(); ++n) {
        const Items got = ParseRtfList(doc.substr(0, n));
        ASSERT_LE(got.size(), kItems.size()) << n;
        for (size_t i = 0; i + 1 < got.size(); ++i) ASSERT_EQ(got[i], kItems[i]) << "cut at " << n;
    }
}

TEST(RtfListTest, MissingFileIsAFileError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_THROW(ReadRtfList(dir.filePath("нет.rtf").toStdString()), EFileError);
}

// unrtf's HTML output, one paragraph a "<br>", back to UTF-8 text.
Items ItemsFromUnrtfHtml(const QString& html)
{
    QString body = html;
    const qsizetype b = body.indexOf("<body>");
    if (b >= 0) body = body.mid(b + 6);
    const qsizetype e = body.indexOf("</body>");
    if (e >= 0) body = body.left(e);
    Items out;
    for (QString part : body.split("<br>")) {
        part.remove(QRegularExpression("<[^>]*>"));
        part.remove('\n');
        QString text;
        static const QRegularExpression entity("&(#[0-9]+|[a-z]+);");
        qsizetype pos = 0;
        for (auto it = entity.globalMatch(part); it.hasNext();) {
            const auto m = it.next();
            text += part.mid(pos, m.capturedStart() - pos);
            const QString name = m.captured(1);
            if (name.startsWith('#')) text += QString::fromUcs4(std::u32string(1, char32_t(name.mid(1).toUInt())).c_str(), 1);
            else if (name == "amp") text += '&';
            else if (name == "lt") text += '<';
            else if (name == "gt") text += '>';
            else if (name == "quot") text += '"';
            else if (name == "nbsp") text += ' ';
            pos = m.capturedEnd();
        }
        text += part.mid(pos);
        text = text.trimmed();
        if (!text.isEmpty()) out.push_back(text.toStdString());
    }
    return out;
}

TEST(RtfListTest, OutsideReaderSeesTheSameParagraphs)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty()) GTEST_SKIP() << "unrtf is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("list.rtf").toStdString();
    const Items items = {"Рельеф", "Гидрография", "Ёлка № 5", "A {b} \\c", "中 and 😀 x", "31410000"};
    WriteRtfList(path, items);
    QProcess p;
    p.start(unrtf, {"--html", QString::fromStdString(path)});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(ItemsFromUnrtfHtml(QString::fromUtf8(p.readAllStandardOutput())), items);
}

} // namespace
