#include "model/MapFileCodec.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

static_assert(sizeof(TXY) == 16 && std::is_trivially_copyable_v<TXY> && std::is_standard_layout_v<TXY>,
              "vertices are stored in the files as they lie in memory: X then Y");

namespace {

constexpr size_t kVertexSize = 16;

[[noreturn]] void FailAt(TBinaryReader& in, size_t at, const std::string& what)
{
    in.Seek(at);
    in.Fail(what);
}

// Fixed-size runs of fields are taken from the reader in one checked step and
// decoded here.
class TFields {
public:
    TFields(TBinaryReader& in, size_t n)
    {
        if (in.Remaining() < n) in.Fail("запись обрывается");
        P_ = in.ReadBytes(n).data();
    }
    uint8_t U8() { return static_cast<uint8_t>(*P_++); }
    uint32_t U32()
    {
        uint32_t v;
        std::memcpy(&v, P_, 4);
        P_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    double F64()
    {
        double v;
        std::memcpy(&v, P_, 8);
        P_ += 8;
        return v;
    }
    TXY XY()
    {
        TXY p;
        p.X = F64();
        p.Y = F64();
        return p;
    }

private:
    const char* P_ = nullptr;
};

// A count of items of itemSize bytes each that must still fit in the file.
int32_t ReadItemCount(TBinaryReader& in, size_t itemSize, const char* what)
{
    const size_t at = in.Pos();
    const int32_t n = in.ReadI32();
    if (n < 0) FailAt(in, at, std::string(what) + ": отрицательное число " + std::to_string(n));
    if (static_cast<uint64_t>(n) * itemSize > in.Remaining())
        FailAt(in, at, std::string(what) + ": число " + std::to_string(n) + " больше, чем помещается в файле");
    return n;
}

void ReadVertices(TBinaryReader& in, std::vector<TXY>& pts, int32_t n)
{
    std::string_view b = in.ReadBytes(static_cast<size_t>(n) * kVertexSize);
    pts.resize(static_cast<size_t>(n));
    if (n > 0) std::memcpy(pts.data(), b.data(), b.size());
}

void WriteVertices(TBinaryWriter& out, const TXY* pts, size_t n)
{
    out.WriteBytes(std::string_view(reinterpret_cast<const char*>(pts), n * kVertexSize));
}

TXY ReadXY(TBinaryReader& in)
{
    TXY p;
    p.X = in.ReadF64();
    p.Y = in.ReadF64();
    return p;
}

void WriteXY(TBinaryWriter& out, const TXY& p)
{
    out.WriteF64(p.X);
    out.WriteF64(p.Y);
}

// Windows-1251 bytes of a text cut to maxLength characters, into out (room
// for maxLength bytes); returns their number. ASCII and the Russian letters А..я
// are done here, anything else by the codec.
size_t EncodeText(std::string_view utf8, char* out, size_t maxLength)
{
    size_t n = 0, i = 0;
    while (i < utf8.size() && n < maxLength) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out[n++] = static_cast<char>(c);
            ++i;
            continue;
        }
        if ((c == 0xD0 || c == 0xD1) && i + 1 < utf8.size()) {
            const auto c2 = static_cast<unsigned char>(utf8[i + 1]);
            const unsigned cp = ((c & 0x1Fu) << 6) | (c2 & 0x3Fu);
            if ((c2 & 0xC0) == 0x80 && cp >= 0x410 && cp <= 0x44F) {
                out[n++] = static_cast<char>(0xC0 + (cp - 0x410));
                i += 2;
                continue;
            }
        }
        // anything else: the whole text through the codec
        const std::string cp = Utf8ToCp1251(utf8);
        n = std::min(cp.size(), maxLength);
        std::memcpy(out, cp.data(), n);
        return n;
    }
    return n;
}

// Little-endian stores into a record being built.
inline void Put8(char*& w, uint8_t v) { *w++ = static_cast<char>(v); }
inline void Put32(char*& w, uint32_t v)
{
    std::memcpy(w, &v, 4);
    w += 4;
}
inline void Put64(char*& w, double v)
{
    std::memcpy(w, &v, 8);
    w += 8;
}
inline void PutText(char*& w, const char* cp, size_t n)
{
    Put32(w, static_cast<uint32_t>(n + 1));
    Put8(w, static_cast<uint8_t>(n));
    std::memcpy(w, cp, n);
    w += n;
}
// Room for n more bytes at the end of the writer's buffer.
inline char* Grow(TBinaryWriter& out, size_t n)
{
    std::string& b = out.Bytes();
    const size_t at = b.size();
    b.resize(at + n);
    return b.data() + at;
}

std::string FileBytes(std::string_view utf8, size_t maxLength)
{
    std::string cp = Utf8ToCp1251(utf8);
    if (cp.size() > maxLength) cp.resize(maxLength);
    return cp;
}

int32_t StoredCount(size_t n, const std::string& fileName, const char* what)
{
    if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw EFileError(fileName, "Не удалось записать файл " + fileName + ": " + what);
    return static_cast<int32_t>(n);
}

TChars ReadCharsRecord(TBinaryReader& in)
{
    TChars c;
    c.Type = in.ReadU8();
    c.Text = ReadFileText(in, kTextField, "текст характеристики");
    {
        TFields f(in, 1 + 32);
        c.Orientation = f.U8();
        c.Anchor1 = f.XY();
        c.Anchor2 = f.XY();
    }
    c.FontName = ReadFileText(in, kFontField, "шрифт характеристики");
    TFields f(in, 1 + 1 + 4 + 1);
    c.Bold = f.U8();
    c.Italic = f.U8();
    c.Color = f.U32();
    c.Size = f.U8();
    return c;
}

void WriteCharsRecord(TBinaryWriter& out, const TCharsFields& c)
{
    out.WriteU8(c.Type);
    WriteFileText(out, c.Text, kTextField - 1);
    out.WriteU8(c.Orientation);
    WriteXY(out, c.Anchor1);
    WriteXY(out, c.Anchor2);
    WriteFileText(out, c.FontName, kFontField - 1);
    out.WriteU8(c.Bold);
    out.WriteU8(c.Italic);
    out.WriteU32(c.Color);
    out.WriteU8(c.Size);
}

// The font name of the names files: count at most 20, length byte unchanged.
void WriteNamesFont(TBinaryWriter& out, std::string_view utf8)
{
    const std::string cp = FileBytes(utf8, kFontField - 1);
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(cp.size()) + 1, kNamesFontCount);
    out.WriteI32(count);
    out.WriteU8(static_cast<uint8_t>(cp.size()));
    out.WriteBytes(std::string_view(cp).substr(0, static_cast<size_t>(count - 1)));
}

} // namespace

std::string ReadFileText(TBinaryReader& in, int32_t maxCount, const char* field)
{
    const size_t at = in.Pos();
    const int32_t n = in.ReadI32();
    if (n < 1 || n > maxCount)
        FailAt(in, at, std::string(field) + ": недопустимая длина текста " + std::to_string(n));
    if (in.Remaining() < static_cast<size_t>(n)) FailAt(in, at, std::string(field) + ": файл обрывается");
    std::string_view b = in.ReadBytes(static_cast<size_t>(n));
    const size_t len = std::min<size_t>(static_cast<uint8_t>(b[0]), static_cast<size_t>(n - 1));
    return Cp1251ToUtf8(b.substr(1, len));
}

void WriteFileText(TBinaryWriter& out, std::string_view utf8, int32_t maxLength)
{
    char cp[kTextField];
    const size_t n = EncodeText(utf8, cp, std::min<size_t>(static_cast<size_t>(maxLength), kTextField - 1));
    char* w = Grow(out, 5 + n);
    PutText(w, cp, n);
}

// ---- object files ----

TMapHeader ReadMapHeader(TBinaryReader& in)
{
    if (in.Remaining() < kMapHeaderSize) in.Fail("заголовок карты обрывается");
    TMapHeader h;
    h.LastObjectNumber = in.ReadI32();
    h.NodeCount = in.ReadI32();
    return h;
}

void WriteMapHeader(TBinaryWriter& out, const TMapHeader& h)
{
    out.WriteI32(h.LastObjectNumber);
    out.WriteI32(h.NodeCount);
}

std::unique_ptr<TObj> ReadObjectRecord(TBinaryReader& in, TObjFormat fmt)
{
    const bool full = fmt == TObjFormat::Map;
    auto o = std::make_unique<TObj>();
    {
        TFields f(in, full ? 22 : 18);
        o->Number = f.I32();
        o->StartNode = f.I32();
        o->EndNode = f.I32();
        o->Kind = f.U8();
        o->Code = f.I32();
        o->Shape = f.U8();
        if (full) o->Layer = f.I32();
    }
    o->Label = ReadFileText(in, kTextField, "метка объекта");
    uint8_t chars = 0;
    {
        TFields f(in, full ? 25 : 24);
        o->PenColor = f.U32();
        o->PenStyle = static_cast<uint8_t>(f.U32() & 0xFF);
        o->PenWidth = f.I32();
        o->BrushStyle = static_cast<uint8_t>(f.U32() & 0xFF);
        o->BrushColor = f.U32();
        o->Reserved = f.I32();
        if (full) chars = f.U8();
    }
    if (chars) {
        o->Chars.reserve(chars);
        for (int i = 0; i < chars; ++i) o->Chars.push_back(ReadCharsRecord(in));
        o->CharsCount = chars;
    }
    {
        TFields f(in, 16);
        o->Width = f.F64();
        o->Elevation = f.F64();
    }
    if (full) o->SecondString = ReadFileText(in, kTextField, "вторая строка объекта");
    const int32_t p = ReadItemCount(in, kVertexSize, "число точек объекта");
    if (full && o->Shape == 3 && p > 5) {
        // a rectangle: its first five vertices, the fifth a copy of the first
        std::string_view b = in.ReadBytes(static_cast<size_t>(p) * kVertexSize);
        o->Points.resize(5);
        std::memcpy(o->Points.data(), b.data(), 4 * kVertexSize);
        o->Points[4] = o->Points[0];
        o->PointCount = 5;
        return o;
    }
    ReadVertices(in, o->Points, p);
    o->PointCount = p;
    return o;
}

void ReadObjectRecords(TBinaryReader& in, TObjFormat fmt, TObjList& out, const std::function<void(size_t)>& progress)
{
    while (!in.AtEnd()) {
        out.push_back(ReadObjectRecord(in, fmt));
        if (progress) progress(in.Pos());
    }
}

void WriteObjectRecord(TBinaryWriter& out, const TObjFields& o, TObjFormat fmt, const std::string& fileName)
{
    const bool full = fmt == TObjFormat::Map;
    const size_t chars = o.CharsCount == 0 ? 0 : o.Chars.size();
    if (full && chars > 255)
        throw EFileError(fileName, "Не удалось записать файл " + fileName + ": у объекта " + std::to_string(o.Number)
                                       + " больше 255 характеристик");
    const int32_t p = StoredCount(o.Points.size(), fileName, "слишком много точек");

    char label[kTextField];
    const size_t nl = EncodeText(o.Label, label, kTextField - 1);
    char* w = Grow(out, (full ? 22 : 18) + 5 + nl + 24 + (full ? 1 : 0));
    Put32(w, static_cast<uint32_t>(o.Number));
    Put32(w, static_cast<uint32_t>(o.StartNode));
    Put32(w, static_cast<uint32_t>(o.EndNode));
    Put8(w, o.Kind);
    Put32(w, static_cast<uint32_t>(o.Code));
    Put8(w, o.Shape);
    if (full) Put32(w, static_cast<uint32_t>(o.Layer));
    PutText(w, label, nl);
    Put32(w, o.PenColor);
    Put32(w, o.PenStyle);
    Put32(w, static_cast<uint32_t>(o.PenWidth));
    Put32(w, o.BrushStyle);
    Put32(w, o.BrushColor);
    Put32(w, static_cast<uint32_t>(o.Reserved));
    if (full) {
        Put8(w, static_cast<uint8_t>(chars));
        for (size_t i = 0; i < chars; ++i) WriteCharsRecord(out, o.Chars[i]);
    }
    char second[kTextField];
    const size_t ns = full ? EncodeText(o.SecondString, second, kTextField - 1) : 0;
    const size_t vertices = o.Points.size() * kVertexSize;
    w = Grow(out, 16 + (full ? 5 + ns : 0) + 4 + vertices);
    Put64(w, o.Width);
    Put64(w, o.Elevation);
    if (full) PutText(w, second, ns);
    Put32(w, static_cast<uint32_t>(p));
    if (vertices) std::memcpy(w, o.Points.data(), vertices);
}

size_t ObjectRecordSizeHint(const TObjFields& o, TObjFormat fmt)
{
    size_t n = 4 * 3 + 1 + 4 + 1 + 4 + (5 + o.Label.size()) + 4 * 6 + 16 + 4 + o.Points.size() * kVertexSize;
    if (fmt == TObjFormat::Map) {
        n += 1 + (5 + o.SecondString.size());
        if (o.CharsCount != 0)
            for (const TChars& c : o.Chars) n += 1 + (5 + c.Text.size()) + 1 + 32 + (5 + c.FontName.size()) + 8;
    }
    return n;
}

// ---- names files ----

std::unique_ptr<TNazv> ReadNameRecord(TBinaryReader& in)
{
    auto n = std::make_unique<TNazv>();
    n->Text = ReadFileText(in, kTextField, "текст названия");
    n->DisplayText = ReadFileText(in, kTextField, "новый текст названия");
    const int32_t p = ReadItemCount(in, kVertexSize, "число точек названия");
    ReadVertices(in, n->Points, p);
    n->PointCount = p;
    n->FontName = ReadFileText(in, kFontField, "шрифт названия");
    n->Bold = in.ReadU8();
    n->Italic = in.ReadU8();
    n->Color = in.ReadU32();
    n->Size = in.ReadU8();
    n->Layer = in.ReadI32();
    n->Number = in.ReadI32();
    n->Flag = in.ReadU8();
    return n;
}

void WriteNameRecord(TBinaryWriter& out, const TNazvFields& n)
{
    WriteFileText(out, n.Text, kTextField - 1);
    WriteFileText(out, n.DisplayText, kTextField - 1);
    out.WriteI32(static_cast<int32_t>(n.Points.size()));
    WriteVertices(out, n.Points.data(), n.Points.size());
    WriteNamesFont(out, n.FontName);
    out.WriteU8(n.Bold);
    out.WriteU8(n.Italic);
    out.WriteU32(n.Color);
    out.WriteU8(n.Size);
    out.WriteI32(n.Layer);
    out.WriteI32(n.Number);
    out.WriteU8(n.Flag);
}

TOldNameRecord ReadOldNameRecord(TBinaryReader& in)
{
    TOldNameRecord r;
    r.Name = std::make_unique<TNazv>();
    TNazv& n = *r.Name;
    n.Text = ReadFileText(in, kTextField, "текст названия");
    n.DisplayText = ReadFileText(in, kTextField, "новый текст названия");
    r.P1 = ReadXY(in);
    r.P2 = ReadXY(in);
    n.FontName = ReadFileText(in, kFontField, "шрифт названия");
    n.Bold = in.ReadU8();
    n.Italic = in.ReadU8();
    n.Color = in.ReadU32();
    n.Size = in.ReadU8();
    n.Number = in.ReadI32();
    n.Flag = in.ReadU8();
    return r;
}

void WriteOldNameRecord(TBinaryWriter& out, const TNazvFields& n)
{
    WriteFileText(out, n.Text, kTextField - 1);
    WriteFileText(out, n.DisplayText, kTextField - 1);
    WriteXY(out, n.Points.at(0));
    WriteXY(out, n.Points.at(1));
    WriteNamesFont(out, n.FontName);
    out.WriteU8(n.Bold);
    out.WriteU8(n.Italic);
    out.WriteU32(n.Color);
    out.WriteU8(n.Size);
    out.WriteI32(n.Number);
    out.WriteU8(n.Flag);
}

// ---- node files ----

std::unique_ptr<TUzel> ReadNodeRecord(TBinaryReader& in)
{
    auto u = std::make_unique<TUzel>();
    u->Number = in.ReadI32();
    u->X = in.ReadF64();
    u->Y = in.ReadF64();
    const size_t at = in.Pos();
    const int32_t n = in.ReadI32();
    if (n > 0) {
        in.Seek(at);
        const int32_t m = ReadItemCount(in, 4, "число объектов узла");
        u->Attached.resize(static_cast<size_t>(m));
        for (int32_t i = 0; i < m; ++i) u->Attached[static_cast<size_t>(i)] = in.ReadI32();
        u->AttachedCount = m;
    } else {
        u->AttachedCount = n < 0 ? -1 : 0;
    }
    return u;
}

void WriteNodeRecord(TBinaryWriter& out, const TUzel& u)
{
    out.WriteI32(u.Number);
    out.WriteF64(u.X);
    out.WriteF64(u.Y);
    if (u.AttachedCount > 0) {
        out.WriteI32(static_cast<int32_t>(u.Attached.size()));
        for (int32_t v : u.Attached) out.WriteI32(v);
    } else {
        out.WriteI32(u.AttachedCount < 0 ? -1 : 0);
    }
}
