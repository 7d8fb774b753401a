#include "platform/RtfList.h"

#include "platform/Files.h"
#include "platform/TextCodec.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

bool IsTrailingBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Adds a paragraph or line as an item: trailing blanks go, blank ones are none.
void AddItem(std::vector<std::string>& items, std::string text)
{
    while (!text.empty() && IsTrailingBlank(text.back())) text.pop_back();
    bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
    if (!blank) items.push_back(std::move(text));
}

// Groups whose text is not part of the document's body.
bool IsSkippedDestination(std::string_view w)
{
    static constexpr std::string_view kSkipped[] = {
        "fonttbl",   "colortbl",  "stylesheet", "info",      "pict",        "object",
        "header",    "headerl",   "headerr",    "headerf",   "footer",      "footerl",
        "footerr",   "footerf",   "footnote",   "listtable", "listoverridetable",
        "revtbl",    "rsidtbl",   "generator",  "xmlnstbl",  "themedata",   "colorschememapping",
        "latentstyles", "datastore", "fldinst", "pntext",    "pntxta",      "pntxtb",
        "listtext",  "filetbl",   "userprops",  "nonshppict", "shppict",    "private",
        "author",    "operator",  "title",      "subject",   "comment",     "keywords",
        "doccomm",   "company",   "buptim",     "creatim",   "revtim",      "printim",
        "xe",        "tc",        "bkmkstart",  "bkmkend",   "template",    "mmathPr",
    };
    return std::find(std::begin(kSkipped), std::end(kSkipped), w) != std::end(kSkipped);
}

class TRtfListParser {
public:
    explicit TRtfListParser(std::string_view doc) : Doc_(doc) {}

    std::vector<std::string> Run()
    {
        // The document is the group opened by its first "{".
        size_t start = Doc_.find('{');
        if (start == std::string_view::npos) return Items_;
        Pos_ = start + 1;
        Stack_.push_back(TState{});
        while (Pos_ < Doc_.size() && !Stack_.empty()) Step();
        // A last paragraph without "\par" is an item too; so is the text read
        // before a document breaks off.
        EndParagraph();
        return Items_;
    }

private:
    struct TState {
        bool Skip = false; // inside a destination whose text is not shown
        int Uc = 1;        // fallback characters after "\uN"
    };

    void Step()
    {
        const char c = Doc_[Pos_++];
        switch (c) {
        case '{':
            FallbackLeft_ = 0;
            Stack_.push_back(Stack_.back());
            break;
        case '}':
            FallbackLeft_ = 0;
            Stack_.pop_back();
            break;
        case '\\':
            Control();
            break;
        case '\r':
        case '\n':
            break;
        default:
            Text(c);
            break;
        }
    }

    bool Skipping() const { return Stack_.back().Skip; }

    // One character of the body; inside the fallback of "\uN" it is dropped.
    bool TakeFallback()
    {
        if (FallbackLeft_ > 0) {
            --FallbackLeft_;
            return true;
        }
        return false;
    }

    void Text(char c)
    {
        if (TakeFallback() || Skipping()) return;
        FlushSurrogate();
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t') return; // stray control bytes are no text
        if (u < 0x80) Par_ += c;
        else Par_ += Cp1251ToUtf8(std::string_view(&c, 1));
    }

    void Emit(char32_t cp)
    {
        if (Skipping()) return;
        FlushSurrogate();
        AppendUtf8(Par_, cp);
    }

    void Unicode(int32_t n)
    {
        if (Skipping()) return;
        char32_t unit = static_cast<char32_t>(n < 0 ? n + 65536 : n) & 0xFFFF;
        if (unit < 0x20 && unit != '\t') return;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            FlushSurrogate();
            HighSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (HighSurrogate_ != 0) {
                char32_t cp = 0x10000 + ((HighSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
                HighSurrogate_ = 0;
                AppendUtf8(Par_, cp);
            } else {
                AppendUtf8(Par_, 0xFFFD);
            }
            return;
        }
        FlushSurrogate();
        AppendUtf8(Par_, unit);
    }

    // A high surrogate that no low one follows stands for a missing character.
    void FlushSurrogate()
    {
        if (HighSurrogate_ != 0) {
            HighSurrogate_ = 0;
            AppendUtf8(Par_, 0xFFFD);
        }
    }

    void EndParagraph()
    {
        FlushSurrogate();
        AddItem(Items_, std::move(Par_));
        Par_.clear();
    }

    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void Control()
    {
        if (Pos_ >= Doc_.size()) return;
        const char c = Doc_[Pos_];
        if (!IsLetter(c)) {
            ++Pos_;
            ControlSymbol(c);
            return;
        }
        size_t b = Pos_;
        while (Pos_ < Doc_.size() && IsLetter(Doc_[Pos_])) ++Pos_;
        const std::string_view word = Doc_.substr(b, Pos_ - b);
        bool hasParam = false;
        bool negative = false;
        int64_t param = 0;
        if (Pos_ < Doc_.size() && Doc_[Pos_] == '-' && Pos_ + 1 < Doc_.size() && IsDigit(Doc_[Pos_ + 1])) {
            negative = true;
            ++Pos_;
        }
        while (Pos_ < Doc_.size() && IsDigit(Doc_[Pos_])) {
            hasParam = true;
            if (param < 100000000000LL) param = param * 10 + (Doc_[Pos_] - '0');
            ++Pos_;
        }
        if (negative) param = -param;
        // one blank ends a control word and belongs to it
        if (Pos_ < Doc_.size() && Doc_[Pos_] == ' ') ++Pos_;
        ControlWord(word, hasParam, param);
    }

    void ControlSymbol(char c)
    {
        switch (c) {
        case '\'': {
            // a Windows-1251 byte in hexadecimal
            int hi = Pos_ < Doc_.size() ? HexDigit(Doc_[Pos_]) : -1;
            int lo = Pos_ + 1 < Doc_.size() ? HexDigit(Doc_[Pos_ + 1]) : -1;
            if (hi < 0 || lo < 0) return; // a broken escape is dropped
            Pos_ += 2;
            Text(static_cast<char>(hi * 16 + lo));
            return;
        }
        case '\\':
        case '{':
        case '}':
            Text(c);
            return;
        case '*':
            // "{\*\word ...}": a destination this reader does not know
            Stack_.back().Skip = true;
            return;
        case '~':
            if (!TakeFallback()) Emit(0x00A0);
            return;
        case '_':
            if (!TakeFallback()) Emit(0x2011);
            return;
        case '\r':
        case '\n':
            // a backslash before a line break is a paragraph end
            if (TakeFallback() || Skipping()) return;
            EndParagraph();
            return;
        case '\t':
            if (!TakeFallback()) Emit('\t');
            return;
        default:
            // "\-" (optional hyphen), "\:" and the like show nothing
            TakeFallback();
            return;
        }
    }

    void ControlWord(std::string_view w, bool hasParam, int64_t param)
    {
        if (w == "bin") {
            // binary data of the given length, never text
            size_t n = hasParam && param > 0 ? static_cast<size_t>(param) : 0;
            Pos_ = std::min(Doc_.size(), Pos_ + n);
            return;
        }
        if (IsSkippedDestination(w)) {
            Stack_.back().Skip = true;
            return;
        }
        if (w == "uc") {
            Stack_.back().Uc = hasParam ? static_cast<int>(std::clamp<int64_t>(param, 0, 16)) : 1;
            return;
        }
        if (w == "u") {
            if (TakeFallback()) return;
            if (hasParam) Unicode(static_cast<int32_t>(std::clamp<int64_t>(param, -32768, 65535)));
            if (!Skipping()) FallbackLeft_ = Stack_.back().Uc;
            return;
        }
        if (TakeFallback()) return;
        if (w == "par" || w == "sect" || w == "page" || w == "row") {
            if (!Skipping()) EndParagraph();
            return;
        }
        if (w == "tab" || w == "cell") Emit('\t');
        else if (w == "emdash") Emit(0x2014);
        else if (w == "endash") Emit(0x2013);
        else if (w == "lquote") Emit(0x2018);
        else if (w == "rquote") Emit(0x2019);
        else if (w == "ldblquote") Emit(0x201C);
        else if (w == "rdblquote") Emit(0x201D);
        else if (w == "bullet") Emit(0x2022);
        else if (w == "line" || w == "emspace" || w == "enspace" || w == "qmspace") Emit(' ');
        // a line break inside a paragraph ("\line") is a blank, not an item's
        // end; every formatting word leaves the text as it is
    }

    std::string_view Doc_;
    size_t Pos_ = 0;
    std::vector<TState> Stack_;
    std::vector<std::string> Items_;
    std::string Par_;
    int FallbackLeft_ = 0;
    char32_t HighSurrogate_ = 0;
};

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

} // namespace

std::vector<std::string> ParseRtfList(const std::string& bytes)
{
    std::string_view doc(bytes);
    if (StartsWith(doc, "{\\rtf")) return TRtfListParser(doc).Run();

    // plain text, one item a line
    std::vector<std::string> lines;
    if (StartsWith(doc, "\xEF\xBB\xBF")) lines = SplitLines(doc.substr(3));
    else lines = SplitLines(Cp1251ToUtf8(doc));
    std::vector<std::string> items;
    for (auto& l : lines) AddItem(items, std::move(l));
    return items;
}

std::vector<std::string> ReadRtfList(const std::string& path)
{
    return ParseRtfList(ReadWholeFile(path));
}

std::string BuildRtfList(const std::vector<std::string>& items)
{
    std::string out =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
        "{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20\r\n";
    for (const std::string& item : items) {
        // an item's own leading U+FEFF is a character of the item, no mark
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString text = utf8(QByteArrayView(item.data(), static_cast<qsizetype>(item.size())));
        for (QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += static_cast<char>(u);
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u < 0x20 || u == 0x7F) {
                out += ' ';
            } else if (u < 0x80) {
                out += static_cast<char>(u);
            } else {
                bool lossless = false;
                std::string b;
                if (!ch.isSurrogate()) b = Utf8ToCp1251(QString(ch).toStdString(), &lossless);
                char buf[16];
                if (lossless && b.size() == 1) {
                    std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned>(static_cast<unsigned char>(b[0])));
                } else {
                    // signed 16-bit, as the format wants; each half of a
                    // surrogate pair is one \u. The fallback "?" is written
                    // as \'3f: some readers take a bare "?" and the text
                    // after it as one word and drop both.
                    std::snprintf(buf, sizeof buf, "\\u%d\\'3f", static_cast<int>(static_cast<int16_t>(u)));
                }
                out += buf;
            }
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

void WriteRtfList(const std::string& path, const std::vector<std::string>& items)
{
    AtomicWriteFile(path, BuildRtfList(items));
}
