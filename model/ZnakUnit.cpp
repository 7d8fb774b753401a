#include "model/ZnakUnit.h"

#include "common/MainFormBase.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <limits>
#include <memory>
#include <unordered_map>

// ---------------------------------------------------------------------------
// Styles

TPenStyle PenStyleFromDigit(int digit)
{
    switch (digit) {
    case 2: return psDash;
    case 3: return psDot;
    case 4: return psDashDot;
    case 5: return psDashDotDot;
    case 6: return psClear;
    default: return psSolid;
    }
}

TBrushStyle BrushStyleFromDigit(int digit)
{
    switch (digit) {
    case 2: return bsHorizontal;
    case 3: return bsVertical;
    case 4: return bsFDiagonal;
    case 5: return bsBDiagonal;
    case 6: return bsCross;
    case 7: return bsDiagCross;
    case 8: return bsClear;
    default: return bsSolid;
    }
}

int PenStyleDigit(TPenStyle style)
{
    switch (style) {
    case psDash: return 2;
    case psDot: return 3;
    case psDashDot: return 4;
    case psDashDotDot: return 5;
    case psClear: return 6;
    default: return 1;
    }
}

int BrushStyleDigit(TBrushStyle style)
{
    switch (style) {
    case bsHorizontal: return 2;
    case bsVertical: return 3;
    case bsFDiagonal: return 4;
    case bsBDiagonal: return 5;
    case bsCross: return 6;
    case bsDiagCross: return 7;
    case bsClear: return 8;
    default: return 1;
    }
}

// ---------------------------------------------------------------------------
// Lines of the semantics list

std::string SemanticsName(std::string_view line)
{
    const size_t p = line.find(';');
    return p == std::string_view::npos ? std::string() : std::string(line.substr(0, p));
}

std::vector<std::string> SemanticsFields(std::string_view line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t p = line.find(';', start);
        if (p == std::string_view::npos) break;
        fields.emplace_back(line.substr(start, p - start));
        start = p + 1;
    }
    return fields;
}

namespace {

// The first n characters of a UTF-8 text.
std::string_view FirstChars(std::string_view text, size_t n)
{
    size_t i = 0;
    size_t chars = 0;
    while (i < text.size() && chars < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        i = std::min(text.size(), i + len);
        ++chars;
    }
    return text.substr(0, i);
}

// Characters (not bytes) in a UTF-8 text.
size_t CharCount(std::string_view text)
{
    size_t n = 0;
    for (char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

// The text before the first "." (the whole text when it has none).
std::string_view BeforeFirstDot(std::string_view name)
{
    const size_t p = name.find('.');
    return p == std::string_view::npos ? name : name.substr(0, p);
}

} // namespace

std::string SemanticsCodeText(std::string_view line)
{
    // The second field: from the first ";" to the next one.
    const size_t p1 = line.find(';');
    if (p1 == std::string_view::npos) return {};
    const size_t p2 = line.find(';', p1 + 1);
    if (p2 == std::string_view::npos) return {};
    return std::string(FirstChars(line.substr(p1 + 1, p2 - p1 - 1), 4));
}

std::optional<int32_t> SemanticsCode(std::string_view line)
{
    int32_t v = 0;
    const std::string text = SemanticsCodeText(line);
    if (text.empty() || !TryStrToInt(text, v)) return std::nullopt;
    return v;
}

std::optional<SemanticsEntry> ParseSemanticsEntry(std::string_view line)
{
    const std::vector<std::string> f = SemanticsFields(line);
    if (f.size() < 7) return std::nullopt;
    int32_t v[6];
    for (int i = 0; i < 6; ++i)
        if (!TryStrToInt(f[static_cast<size_t>(i) + 1], v[i])) return std::nullopt;
    SemanticsEntry e;
    e.Name = f[0];
    e.Code = v[0];
    e.PenColor = static_cast<TColor>(v[1]);
    e.PenWidth = v[2];
    e.PenDigit = v[3];
    e.BrushDigit = v[4];
    e.BrushColor = static_cast<TColor>(v[5]);
    return e;
}

std::string FormatSemanticsEntry(const SemanticsEntry& e)
{
    return e.Name + ";" + IntToStr(e.Code) + ";" + IntToStr(static_cast<int32_t>(e.PenColor)) + ";"
           + IntToStr(e.PenWidth) + ";" + IntToStr(e.PenDigit) + ";" + IntToStr(e.BrushDigit) + ";"
           + IntToStr(static_cast<int32_t>(e.BrushColor)) + ";";
}

std::optional<std::string> SemanticsGroupOpened(std::string_view name)
{
    const size_t p = name.find('.');
    if (p == std::string_view::npos) return std::nullopt;
    const std::string_view before = name.substr(0, p);
    if (CharCount(before) < 3) return std::nullopt;
    if (name.substr(p, 3) != "...") return std::nullopt;
    return std::string(before);
}

bool IsSemanticsGroupMember(std::string_view name)
{
    return name.substr(0, 3) == "...";
}

std::string TSemanticsGroupWalk::Next(std::string_view line)
{
    const std::string name = SemanticsName(line);
    if (!IsSemanticsGroupMember(name)) Group_.clear();
    if (auto opened = SemanticsGroupOpened(name)) Group_ = *opened;
    if (!Group_.empty() && Group_ != BeforeFirstDot(name)) return Group_ + name;
    return name;
}

std::vector<std::string> SemanticsShownNames(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    TSemanticsGroupWalk walk;
    for (const std::string& line : lines) out.push_back(walk.Next(line));
    return out;
}

std::optional<TSemanticsMatch> FindSemanticsByCode(const std::vector<std::string>& lines, int32_t Code)
{
    TSemanticsGroupWalk walk;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string shown = walk.Next(lines[i]);
        const std::optional<int32_t> code = SemanticsCode(lines[i]);
        if (code && *code == Code)
            return TSemanticsMatch{static_cast<int>(i), std::move(shown), SemanticsCodeText(lines[i])};
    }
    return std::nullopt;
}

void LoadSemanticsList(TMainFormBase& Form, const std::string& FileName)
{
    const std::string found = FindFileCaseInsensitive(FileName);
    // Read first: a file that cannot be read leaves the old list in place.
    std::vector<std::string> lines = ReadTextLines(found.empty() ? FileName : found);
    Form.ComboBox1->Clear();
    for (const std::string& line : lines) Form.ComboBox1->AddItem(SemanticsName(line));
    Form.RichEdit1->Lines = std::move(lines);
}

void LoadSemanticsList(const std::string& FileName)
{
    if (Form1) LoadSemanticsList(*Form1, FileName);
}

// ---------------------------------------------------------------------------
// Sign pictures

SignPicture ReadSignPicture(TBinaryReader& Reader, bool* Clipped)
{
    Reader.Need(kSignPictureSize, "запись знака обрывается");
    SignPicture p;
    p.Code = Reader.ReadI32();
    const uint8_t n = Reader.ReadU8();
    Reader.Skip(3);
    p.Color = Reader.ReadU32();
    for (auto& v : p.Dx) v = Reader.ReadI32();
    for (auto& v : p.Dy) v = Reader.ReadI32();
    p.Count = std::min<uint8_t>(n, kSignPixelsMax);
    if (Clipped) *Clipped = n > kSignPixelsMax;
    return p;
}

void WriteSignPicture(TBinaryWriter& Writer, const SignPicture& p)
{
    Writer.WriteI32(p.Code);
    Writer.WriteU8(std::min<uint8_t>(p.Count, kSignPixelsMax));
    Writer.WriteZeros(3);
    Writer.WriteU32(p.Color);
    for (int32_t v : p.Dx) Writer.WriteI32(v);
    for (int32_t v : p.Dy) Writer.WriteI32(v);
}

TRisContents ReadRisFile(const std::string& FileName)
{
    const std::string data = TBinaryReader::Load(FileName);
    TBinaryReader r(data, FileName);
    TRisContents out;
    const size_t whole = data.size() / kSignPictureSize;
    out.Records.reserve(whole);
    for (size_t i = 0; i < whole; ++i) {
        bool clipped = false;
        out.Records.push_back(ReadSignPicture(r, &clipped));
        if (clipped) ++out.ClippedRecords;
    }
    out.TrailingBytes = data.size() % kSignPictureSize;
    return out;
}

void WriteRisFile(const std::string& FileName, const std::vector<SignPicture>& Records)
{
    TBinaryWriter w;
    w.Reserve(Records.size() * kSignPictureSize);
    for (const SignPicture& p : Records) WriteSignPicture(w, p);
    w.SaveToFile(FileName);
}

const SignPicture* TSignTable::Find(int32_t Code) const
{
    for (const SignPicture& p : Records)
        if (p.Code == Code) return &p;
    return nullptr;
}

namespace {

// The index of LoadSignTable, and the pictures of another file that
// DrawTableSign was asked to draw from.
std::unique_ptr<TSignTable> Index;
std::unique_ptr<TSignTable> Other;

// A code's first record number in a table, for the many signs of a redraw.
struct TCodeLookup {
    const TSignTable* Table = nullptr;
    std::unordered_map<int32_t, size_t> First;
    void Build(const TSignTable* t)
    {
        Table = t;
        First.clear();
        if (!t) return;
        for (size_t i = 0; i < t->Records.size(); ++i) First.emplace(t->Records[i].Code, i);
    }
    const SignPicture* Find(int32_t code) const
    {
        const auto it = First.find(code);
        return it == First.end() ? nullptr : &Table->Records[it->second];
    }
};
TCodeLookup IndexLookup, OtherLookup;

std::unique_ptr<TSignTable> BuildTable(const std::string& FileName, TRisContents& contents)
{
    const std::string found = FindFileCaseInsensitive(FileName);
    contents = ReadRisFile(found.empty() ? FileName : found);
    auto t = std::make_unique<TSignTable>();
    t->FileName = FileName;
    if (contents.Records.size() > static_cast<size_t>(kSignIndexMax)) contents.Records.resize(kSignIndexMax);
    t->Records = std::move(contents.Records);
    return t;
}

bool SameFile(const std::string& a, const std::string& b)
{
    return NormalizeSeparators(a) == NormalizeSeparators(b);
}

void DrawPicture(TCanvas& Canvas, const SignPicture& p, int X, int Y, double K)
{
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    for (int j = 0; j < p.Count && j < kSignPixelsMax; ++j) {
        const int64_t x = X + RoundEven64(LdMul(K, static_cast<long double>(p.Dx[static_cast<size_t>(j)]) - 3));
        const int64_t y = Y + RoundEven64(LdMul(K, static_cast<long double>(p.Dy[static_cast<size_t>(j)]) - 3));
        if (x < lo || x > hi || y < lo || y > hi) continue; // a damaged offset: no such pixel
        Canvas.SetPixel(static_cast<int>(x), static_cast<int>(y), p.Color);
    }
}

} // namespace

void ReleaseSignTable()
{
    IndexLookup.Build(nullptr);
    Index.reset();
    OtherLookup.Build(nullptr);
    Other.reset();
}

const TSignTable* SignTable()
{
    return Index.get();
}

void LoadSignTable(const std::string& FileName)
{
    ReleaseSignTable();
    TRisContents contents;
    Index = BuildTable(FileName, contents);
    IndexLookup.Build(Index.get());
    if (contents.TrailingBytes != 0 || contents.ClippedRecords != 0) {
        std::string what;
        if (contents.TrailingBytes != 0)
            what = "последняя запись неполная (" + IntToStr(static_cast<int64_t>(contents.TrailingBytes)) + " байт)";
        if (contents.ClippedRecords != 0) {
            if (!what.empty()) what += ", ";
            what += "записей с числом точек больше 225: " + IntToStr(contents.ClippedRecords);
        }
        Ui().ShowMessage("Файл знаков " + FileName + " повреждён: " + what
                         + ". Загружены знаки, которые удалось прочитать.");
    }
}

void DrawTableSign(TCanvas& Canvas, const std::string& FileName, int X, int Y, int32_t Code, double K, int& Found)
{
    Found = 0;
    const TCodeLookup* lookup = nullptr;
    if (Index && SameFile(Index->FileName, FileName)) {
        lookup = &IndexLookup;
    } else {
        if (!Other || !SameFile(Other->FileName, FileName)) {
            OtherLookup.Build(nullptr);
            Other.reset();
            TRisContents contents;
            Other = BuildTable(FileName, contents);
            OtherLookup.Build(Other.get());
        }
        lookup = &OtherLookup;
    }
    const SignPicture* p = lookup->Find(Code);
    if (!p) return;
    Found = 2;
    DrawPicture(Canvas, *p, X, Y, K);
}
