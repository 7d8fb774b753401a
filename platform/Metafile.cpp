#include "platform/Metafile.h"

#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Numbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPaintDevice>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <unordered_map>

// The records are written by our own writer rather than through libuemf: the
// canvas needs a dozen record kinds whose layout is fixed and small, the
// reader has to check every field anyway (a truncated or lying file must be
// refused, never read past its end), and both sides then share one table of
// offsets with no C allocation conventions in between.

namespace {

// The reference device: the screen at 96 pixels per inch.
constexpr int RefWidthPx = 1920, RefHeightPx = 1440;
constexpr int RefWidthMM = 508, RefHeightMM = 381;
constexpr int ScreenPpi = 96;
constexpr double HundredthsPerInch = 2540.0;

constexpr uint32_t EmfSignature = 0x464D4520; // " EMF"
constexpr size_t HeaderFieldsSize = 108;      // with both header extensions
constexpr size_t MinHeaderSize = 88;

constexpr uint32_t StockWhiteBrush = EMF_STOCK_OBJECT | 0;
constexpr uint32_t StockBlackPen = EMF_STOCK_OBJECT | 7;
constexpr uint32_t StockSystemFont = EMF_STOCK_OBJECT | 13;

constexpr uint32_t TA_UPDATECP_FLAG = 1;
constexpr uint32_t ETO_PDY = 0x2000;
constexpr uint32_t BLACKNESS_ROP = 0x00000042, WHITENESS_ROP = 0x00FF0062;

// Pictures larger than this are passed over (their bits must be in the file,
// but a one-bit picture can claim many pixels from few bytes).
constexpr int64_t MaxImagePixels = int64_t(1) << 26;

int PixelsFromHundredths(int64_t hundredths)
{
    return RoundEven(static_cast<long double>(hundredths) * ScreenPpi / HundredthsPerInch);
}

int HundredthsFromPixels(int64_t pixels)
{
    return RoundEven(static_cast<long double>(pixels) * HundredthsPerInch / ScreenPpi);
}

QString QStr(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

int CodePoints(const QString& s)
{
    int n = 0;
    for (QChar c : s)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

// ---------------------------------------------------------------------------
// DIBs

void WriteDib(TBinaryWriter& w, const QImage& source, uint32_t& bmiSize, uint32_t& bitsSize)
{
    const QImage img = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int width = img.width(), height = img.height();
    const uint32_t stride = uint32_t((width * 24 + 31) / 32 * 4);
    bmiSize = 40;
    bitsSize = stride * uint32_t(height);
    w.WriteU32(40);
    w.WriteI32(width);
    w.WriteI32(height); // bottom-up
    w.WriteU16(1);
    w.WriteU16(24);
    w.WriteU32(0); // BI_RGB
    w.WriteU32(bitsSize);
    w.WriteI32(3780); // 96 pixels per inch
    w.WriteI32(3780);
    w.WriteU32(0);
    w.WriteU32(0);
    std::string row(stride, '\0');
    for (int y = height - 1; y >= 0; --y) {
        const auto* src = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[size_t(3 * x)] = char(src[x] & 0xFF);
            row[size_t(3 * x + 1)] = char((src[x] >> 8) & 0xFF);
            row[size_t(3 * x + 2)] = char((src[x] >> 16) & 0xFF);
        }
        w.WriteBytes(row);
    }
}

// A field of a record lies outside it, or holds what it cannot.
struct TBad {
    std::string What;
};

// Bounded little-endian access to one record.
struct TRec {
    std::string_view B;
    void Need(uint64_t at, uint64_t n) const
    {
        if (at > B.size() || n > B.size() - at)
            throw TBad{"запись короче своих полей"};
    }
    uint32_t U32(uint64_t at) const
    {
        Need(at, 4);
        uint32_t v;
        std::memcpy(&v, B.data() + at, 4);
        return v;
    }
    int32_t I32(uint64_t at) const { return int32_t(U32(at)); }
    uint16_t U16(uint64_t at) const
    {
        Need(at, 2);
        uint16_t v;
        std::memcpy(&v, B.data() + at, 2);
        return v;
    }
    int16_t I16(uint64_t at) const { return int16_t(U16(at)); }
    uint8_t U8(uint64_t at) const
    {
        Need(at, 1);
        return uint8_t(B[at]);
    }
    TPoint Point(uint64_t at) const { return TPoint{I32(at), I32(at + 4)}; }
    TRect Rect(uint64_t at) const { return TRect{I32(at), I32(at + 4), I32(at + 8), I32(at + 12)}; }
    std::u16string U16String(uint64_t at, uint64_t count) const
    {
        Need(at, count * 2);
        std::u16string s(size_t(count), u'\0');
        std::memcpy(s.data(), B.data() + at, size_t(count * 2));
        return s;
    }
};

std::string Utf8(const std::u16string& s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size())).toUtf8().toStdString();
}

// The picture of a DIB inside a record; null for a kind of DIB the player
// does not draw (compressed ones, other bit depths, huge ones).
std::shared_ptr<const QImage> ReadDib(const TRec& r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits)
{
    if (cbBmi == 0)
        return nullptr;
    r.Need(offBmi, cbBmi);
    r.Need(offBits, cbBits);
    const uint32_t headerSize = r.U32(offBmi);
    if (headerSize < 40 || headerSize > cbBmi)
        throw TBad{"заголовок рисунка повреждён"};
    const int32_t width = r.I32(offBmi + 4), rawHeight = r.I32(offBmi + 8);
    const uint16_t bitCount = r.U16(offBmi + 14);
    const uint32_t compression = r.U32(offBmi + 16);
    uint32_t colorsUsed = r.U32(offBmi + 32);
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        throw TBad{"неверный размер рисунка"};
    const int64_t height = std::abs(int64_t(rawHeight));
    if (compression != 0 || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32))
        return nullptr;
    if (int64_t(width) * height > MaxImagePixels)
        return nullptr;
    const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
    if (stride * uint64_t(height) > cbBits)
        throw TBad{"данных рисунка меньше, чем требует его размер"};
    std::vector<QRgb> palette;
    if (bitCount <= 8) {
        const uint32_t maxColors = 1u << bitCount;
        if (colorsUsed == 0 || colorsUsed > maxColors)
            colorsUsed = maxColors;
        const uint64_t paletteBytes = uint64_t(colorsUsed) * 4;
        if (headerSize + paletteBytes > cbBmi)
            throw TBad{"палитра рисунка не умещается в записи"};
        palette.resize(colorsUsed);
        for (uint32_t i = 0; i < colorsUsed; ++i) {
            const uint32_t q = r.U32(offBmi + headerSize + 4 * uint64_t(i));
            palette[i] = qRgb(int((q >> 16) & 0xFF), int((q >> 8) & 0xFF), int(q & 0xFF));
        }
    }
    auto img = std::make_shared<QImage>(width, int(height), QImage::Format_RGB32);
    if (img->isNull())
        return nullptr;
    const bool bottomUp = rawHeight > 0;
    const unsigned char* bits = reinterpret_cast<const unsigned char*>(r.B.data()) + offBits;
    for (int64_t y = 0; y < height; ++y) {
        const unsigned char* row = bits + stride * uint64_t(bottomUp ? height - 1 - y : y);
        auto* dst = reinterpret_cast<uint32_t*>(img->scanLine(int(y)));
        for (int x = 0; x < width; ++x) {
            switch (bitCount) {
            case 32:
                dst[x] = 0xFF000000u | (uint32_t(row[4 * x + 2]) << 16) | (uint32_t(row[4 * x + 1]) << 8) | row[4 * x];
                break;
            case 24:
                dst[x] = 0xFF000000u | (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
                break;
            default: {
                const int bit = x * bitCount;
                const unsigned byte = row[bit / 8];
                const unsigned index = (byte >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                dst[x] = index < palette.size() ? palette[index] : 0xFF000000u;
            }
            }
        }
    }
    return img;
}

// ---------------------------------------------------------------------------
// Reading

// count points from at: 16-bit pairs (small) or 32-bit ones.
void ReadPoints(const TRec& r, uint64_t at, uint32_t count, bool small, std::vector<TPoint>& points)
{
    const uint64_t each = small ? 4 : 8;
    if (at > r.B.size() || uint64_t(count) * each > r.B.size() - at)
        throw TBad{"число точек (" + std::to_string(count) + ") больше, чем умещается в записи"};
    points.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        points[i] = small ? TPoint{r.I16(at + each * i), r.I16(at + 2 + each * i)} : r.Point(at + each * i);
}

void DecodeRecord(const TRec& r, TEmfRecord& e)
{
    switch (e.Type) {
    case EMR_SETBKMODE:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETROP2:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
        e.Value = r.U32(8);
        break;
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
        e.Handle = r.U32(8);
        break;
    case EMR_MOVETOEX:
    case EMR_LINETO:
        e.Points = {r.Point(8)};
        break;
    case EMR_SETPIXELV:
        e.Points = {r.Point(8)};
        e.Color = r.U32(16);
        break;
    case EMR_CREATEPEN:
        e.Handle = r.U32(8);
        e.Style = r.U32(12);
        e.Width = r.I32(16);
        e.Color = r.U32(24);
        break;
    case EMR_EXTCREATEPEN: {
        e.Handle = r.U32(8);
        const uint32_t style = r.U32(28);
        e.Style = style & 0xF;
        e.Width = (style & 0x00010000) ? r.I32(32) : 1; // geometric pens keep their width
        if (r.U32(36) == EMF_BS_NULL)
            e.Style = EMF_PS_NULL;
        e.Color = r.U32(40);
        break;
    }
    case EMR_CREATEBRUSHINDIRECT:
        e.Handle = r.U32(8);
        e.Style = r.U32(12);
        e.Color = r.U32(16);
        e.Hatch = r.U32(20);
        break;
    case EMR_CREATEDIBPATTERNBRUSHPT:
        e.Handle = r.U32(8);
        e.Style = EMF_BS_DIBPATTERNPT;
        e.Image = ReadDib(r, r.U32(16), r.U32(20), r.U32(24), r.U32(28));
        break;
    case EMR_EXTCREATEFONTINDIRECTW: {
        e.Handle = r.U32(8);
        r.Need(12, 92);
        e.FontHeight = r.I32(12);
        e.FontEscapement = r.I32(20);
        e.FontOrientation = r.I32(24);
        e.FontWeight = r.I32(28);
        e.FontItalic = r.U8(32) != 0;
        e.FontUnderline = r.U8(33) != 0;
        e.FontStrikeOut = r.U8(34) != 0;
        e.FontCharSet = r.U8(35);
        std::u16string face = r.U16String(40, 32);
        face.resize(std::min(face.find(u'\0'), face.size()));
        e.FontFace = Utf8(face);
        break;
    }
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
        e.Box = r.Rect(8);
        break;
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
        e.Box = r.Rect(8);
        e.Points = {r.Point(24), r.Point(32)};
        break;
    case EMR_POLYLINE16:
    case EMR_POLYGON16:
    case EMR_POLYBEZIER16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
    case EMR_POLYLINE:
    case EMR_POLYGON:
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO: {
        e.Bounds = r.Rect(8);
        const uint32_t count = r.U32(24);
        const bool small = e.Type >= EMR_POLYBEZIER16;
        ReadPoints(r, 28, count, small, e.Points);
        break;
    }
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON: {
        e.Bounds = r.Rect(8);
        const uint32_t polys = r.U32(24), count = r.U32(28);
        if (uint64_t(polys) * 4 > r.B.size())
            throw TBad{"число фигур (" + std::to_string(polys) + ") больше, чем умещается в записи"};
        e.Counts.resize(polys);
        uint64_t sum = 0;
        for (uint32_t i = 0; i < polys; ++i)
            sum += e.Counts[i] = r.U32(32 + uint64_t(4) * i);
        if (sum != count)
            throw TBad{"сумма точек фигур (" + std::to_string(sum) + ") не равна числу точек (" + std::to_string(count)
                       + ")"};
        ReadPoints(r, 32 + uint64_t(4) * polys, count, e.Type == EMR_POLYPOLYLINE16 || e.Type == EMR_POLYPOLYGON16,
                   e.Points);
        break;
    }
    case EMR_SETMAPMODE:
    case EMR_RESTOREDC:
        e.Value = r.U32(8);
        break;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
        e.Points = {r.Point(8)};
        break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
        e.Box = r.Rect(8);
        break;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
        for (int i = 0; i < 6; ++i) {
            float f;
            const uint32_t bits = r.U32(8 + 4 * uint64_t(i));
            std::memcpy(&f, &bits, 4);
            if (!std::isfinite(f))
                return; // no transform: passed over
            e.Xform[size_t(i)] = f;
        }
        if (e.Type == EMR_MODIFYWORLDTRANSFORM)
            e.Value = r.U32(32);
        break;
    case EMR_SAVEDC:
    case EMR_BEGINPATH:
    case EMR_ENDPATH:
    case EMR_CLOSEFIGURE:
    case EMR_ABORTPATH:
    case EMR_FILLPATH:
    case EMR_STROKEPATH:
    case EMR_STROKEANDFILLPATH:
        break;
    case EMR_EXTTEXTOUTW: {
        e.Bounds = r.Rect(8);
        e.Points = {r.Point(36)};
        const uint32_t count = r.U32(44), offString = r.U32(48);
        e.Value = r.U32(52);
        const uint32_t offDx = r.U32(72);
        if (count > r.B.size())
            throw TBad{"число знаков (" + std::to_string(count) + ") больше, чем умещается в записи"};
        e.Text = Utf8(r.U16String(offString, count));
        if (offDx != 0 && count > 0) {
            const uint64_t per = (e.Value & ETO_PDY) ? 2 : 1;
            r.Need(offDx, uint64_t(count) * per * 4);
            e.Dx.resize(count);
            for (uint32_t i = 0; i < count; ++i)
                e.Dx[i] = r.I32(offDx + 4 * per * i);
        }
        break;
    }
    case EMR_BITBLT: {
        e.Bounds = r.Rect(8);
        const int32_t x = r.I32(24), y = r.I32(28), cx = r.I32(32), cy = r.I32(36);
        e.Dest = TRect{x, y, int32_t(int64_t(x) + cx), int32_t(int64_t(y) + cy)};
        e.Value = r.U32(40);
        const int32_t xs = r.I32(44), ys = r.I32(48);
        e.Source = TRect{xs, ys, int32_t(int64_t(xs) + cx), int32_t(int64_t(ys) + cy)};
        e.Image = ReadDib(r, r.U32(84), r.U32(88), r.U32(92), r.U32(96));
        if (r.U32(88) != 0 && !e.Image)
            return; // a picture of a kind we do not draw
        break;
    }
    case EMR_STRETCHDIBITS: {
        e.Bounds = r.Rect(8);
        const int32_t x = r.I32(24), y = r.I32(28);
        const int32_t xs = r.I32(32), ys = r.I32(36), cxs = r.I32(40), cys = r.I32(44);
        e.Value = r.U32(68);
        const int32_t cx = r.I32(72), cy = r.I32(76);
        e.Dest = TRect{x, y, int32_t(int64_t(x) + cx), int32_t(int64_t(y) + cy)};
        e.Source = TRect{xs, ys, int32_t(int64_t(xs) + cxs), int32_t(int64_t(ys) + cys)};
        e.Image = ReadDib(r, r.U32(48), r.U32(52), r.U32(56), r.U32(60));
        if (!e.Image)
            return;
        // The source box of a bottom-up DIB counts its rows from the bottom.
        if (r.I32(r.U32(48) + 8) > 0) {
            const int h = e.Image->height();
            e.Source = TRect{xs, int32_t(int64_t(h) - ys - cys), int32_t(int64_t(xs) + cxs), int32_t(int64_t(h) - ys)};
        }
        break;
    }
    case EMR_EOF:
        break;
    default:
        return;
    }
    e.Decoded = true;
}

std::string RecordName(uint32_t type)
{
    switch (type) {
    case EMR_POLYGON: return "EMR_POLYGON";
    case EMR_POLYLINE: return "EMR_POLYLINE";
    case EMR_POLYGON16: return "EMR_POLYGON16";
    case EMR_POLYLINE16: return "EMR_POLYLINE16";
    case EMR_POLYBEZIER: return "EMR_POLYBEZIER";
    case EMR_POLYBEZIER16: return "EMR_POLYBEZIER16";
    case EMR_POLYBEZIERTO: return "EMR_POLYBEZIERTO";
    case EMR_POLYBEZIERTO16: return "EMR_POLYBEZIERTO16";
    case EMR_POLYLINETO: return "EMR_POLYLINETO";
    case EMR_POLYLINETO16: return "EMR_POLYLINETO16";
    case EMR_POLYPOLYLINE: return "EMR_POLYPOLYLINE";
    case EMR_POLYPOLYLINE16: return "EMR_POLYPOLYLINE16";
    case EMR_POLYPOLYGON: return "EMR_POLYPOLYGON";
    case EMR_POLYPOLYGON16: return "EMR_POLYPOLYGON16";
    case EMR_SETWORLDTRANSFORM: return "EMR_SETWORLDTRANSFORM";
    case EMR_MODIFYWORLDTRANSFORM: return "EMR_MODIFYWORLDTRANSFORM";
    case EMR_EXTTEXTOUTW: return "EMR_EXTTEXTOUTW";
    case EMR_STRETCHDIBITS: return "EMR_STRETCHDIBITS";
    case EMR_BITBLT: return "EMR_BITBLT";
    case EMR_EXTCREATEFONTINDIRECTW: return "EMR_EXTCREATEFONTINDIRECTW";
    case EMR_CREATEDIBPATTERNBRUSHPT: return "EMR_CREATEDIBPATTERNBRUSHPT";
    default: return "тип " + std::to_string(type);
    }
}

struct TRecordIndex {
    uint32_t Type, Offset, Size;
};

// Checks a whole file, decoding every record once; throws TBad.
void Parse(std::string_view bytes, TEmfHeader& header, std::vector<TRecordIndex>& records)
{
    const TRec h{bytes};
    if (bytes.size() < 8 || h.U32(0) != EMR_HEADER)
        throw TBad{"это не метафайл EMF"};
    if (bytes.size() < MinHeaderSize)
        throw TBad{"файл обрезан"};
    if (h.U32(40) != EmfSignature)
        throw TBad{"это не метафайл EMF"};
    const uint32_t headerSize = h.U32(4);
    if (headerSize < MinHeaderSize || headerSize % 4 != 0)
        throw TBad{"заголовок повреждён"};
    if (headerSize > bytes.size())
        throw TBad{"файл обрезан"};
    TEmfHeader hd;
    hd.Bounds = h.Rect(8);
    hd.Frame = h.Rect(24);
    hd.Bytes = h.U32(48);
    hd.Records = h.U32(52);
    hd.Handles = h.U16(56);
    hd.Device = TSize{h.I32(72), h.I32(76)};
    hd.Millimeters = TSize{h.I32(80), h.I32(84)};
    if (hd.Bytes < headerSize)
        throw TBad{"заголовок повреждён: длина файла меньше заголовка"};
    if (hd.Bytes > bytes.size())
        throw TBad{"файл обрезан: в заголовке " + std::to_string(hd.Bytes) + " байт, в файле "
                   + std::to_string(bytes.size())};

    // The header's optional fields end where its description begins.
    const TRec hr{bytes.substr(0, headerSize)};
    uint64_t fields = headerSize;
    const uint32_t descChars = hr.U32(60), descOffset = hr.U32(64);
    if (descChars != 0) {
        if (descOffset < MinHeaderSize)
            throw TBad{"заголовок повреждён: описание"};
        if (uint64_t(descOffset) + uint64_t(descChars) * 2 > headerSize)
            throw TBad{"заголовок повреждён: описание длиннее заголовка"};
        fields = std::min<uint64_t>(fields, descOffset);
        std::u16string d = hr.U16String(descOffset, descChars);
        while (!d.empty() && d.back() == u'\0')
            d.pop_back();
        std::replace(d.begin(), d.end(), u'\0', u'\n');
        hd.Description = Utf8(d);
    }
    if (fields >= 100) {
        const uint32_t pfSize = hr.U32(88), pfOffset = hr.U32(92);
        if (pfSize != 0 && pfOffset >= MinHeaderSize && pfOffset < fields)
            fields = pfOffset;
    }
    if (fields >= 108)
        hd.Micrometers = TSize{hr.I32(100), hr.I32(104)};

    std::vector<TRecordIndex> out;
    out.push_back(TRecordIndex{EMR_HEADER, 0, headerSize});
    uint64_t pos = headerSize;
    bool ended = false;
    while (pos < hd.Bytes) {
        const size_t number = out.size() + 1;
        const std::string where = "запись №" + std::to_string(number) + " (смещение " + std::to_string(pos) + ")";
        if (hd.Bytes - pos < 8)
            throw TBad{"файл обрезан: " + where + " обрывается"};
        const TRec head{bytes.substr(size_t(pos), 8)};
        TEmfRecord e;
        e.Type = head.U32(0);
        e.Size = head.U32(4);
        e.Offset = uint32_t(pos);
        if (e.Size < 8 || e.Size % 4 != 0)
            throw TBad{where + ": неверная длина записи " + std::to_string(e.Size)};
        if (e.Size > hd.Bytes - pos)
            throw TBad{"файл обрезан: " + where + " не умещается в файле"};
        if (e.Type == EMR_HEADER)
            throw TBad{where + ": второй заголовок"};
        try {
            DecodeRecord(TRec{bytes.substr(size_t(pos), e.Size)}, e);
        } catch (const TBad& bad) {
            throw TBad{where + ", " + RecordName(e.Type) + ": " + bad.What};
        }
        out.push_back(TRecordIndex{e.Type, e.Offset, e.Size});
        pos += e.Size;
        if (e.Type == EMR_EOF) {
            ended = true;
            break;
        }
    }
    if (!ended)
        throw TBad{"файл обрезан: нет записи конца метафайла"};
    header = std::move(hd);
    records = std::move(out);
}

// ---------------------------------------------------------------------------
// Writing

uint32_t GdiPenStyle(const TPen& pen)
{
    uint32_t s = EMF_PS_SOLID;
    switch (pen.Style) {
    case psDash: s = EMF_PS_DASH; break;
    case psDot: s = EMF_PS_DOT; break;
    case psDashDot: s = EMF_PS_DASHDOT; break;
    case psDashDotDot: s = EMF_PS_DASHDOTDOT; break;
    case psClear: s = EMF_PS_NULL; break;
    case psInsideFrame: s = EMF_PS_INSIDEFRAME; break;
    default: break;
    }
    // A styled pen wider than one pixel draws solid.
    if (pen.Width > 1 && s >= EMF_PS_DASH && s <= EMF_PS_DASHDOTDOT)
        s = EMF_PS_SOLID;
    return s;
}

uint32_t GdiRop2(TPenMode mode)
{
    switch (mode) {
    case pmNotXor: return EMF_R2_NOTXORPEN;
    case pmXor: return EMF_R2_XORPEN;
    case pmNot: return EMF_R2_NOT;
    default: return EMF_R2_COPYPEN;
    }
}

bool Fits16(const TPoint* pts, int count)
{
    for (int i = 0; i < count; ++i)
        if (pts[i].x < INT16_MIN || pts[i].x > INT16_MAX || pts[i].y < INT16_MIN || pts[i].y > INT16_MAX)
            return false;
    return true;
}

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

} // namespace

// ---------------------------------------------------------------------------
// The writer behind the canvas

struct TMetafileCanvas::TWriter {
    TBinaryWriter Body;
    uint32_t Count = 0;
    TRect Frame;
    bool Any = false;
    int64_t L = 0, T = 0, R = 0, B = 0;

    std::vector<bool> Used{true}; // index 0 is never an object
    uint32_t PenHandle = 0, BrushHandle = 0, FontHandle = 0;
    std::optional<TPen> PenOf;
    std::optional<TBrush> BrushOf;
    std::optional<std::pair<TFont, int>> FontOf; // font and its pixel height
    int64_t BkMode = -1, BkColor = -1, Rop = -1, Fill = -1, TextColor = -1, TextAlign = -1;
    std::optional<TPoint> Cur;

    size_t Begin(uint32_t type)
    {
        const size_t at = Body.Size();
        Body.WriteU32(type);
        Body.WriteU32(0);
        return at;
    }
    void End(size_t at)
    {
        while (Body.Size() % 4 != 0)
            Body.WriteU8(0);
        const uint32_t size = uint32_t(Body.Size() - at);
        std::memcpy(Body.Bytes().data() + at + 4, &size, 4);
        ++Count;
    }
    void Simple(uint32_t type, uint32_t value)
    {
        const size_t at = Begin(type);
        Body.WriteU32(value);
        End(at);
    }
    void Point(uint32_t type, TPoint p)
    {
        const size_t at = Begin(type);
        Body.WriteI32(p.x);
        Body.WriteI32(p.y);
        End(at);
    }
    void Rect(const TRect& r)
    {
        Body.WriteI32(r.Left);
        Body.WriteI32(r.Top);
        Body.WriteI32(r.Right);
        Body.WriteI32(r.Bottom);
    }

    // Bounds, inclusive device pixels.
    void Include(int64_t l, int64_t t, int64_t r, int64_t b)
    {
        if (r < l || b < t)
            return;
        if (!Any) {
            L = l, T = t, R = r, B = b;
            Any = true;
            return;
        }
        L = std::min(L, l);
        T = std::min(T, t);
        R = std::max(R, r);
        B = std::max(B, b);
    }
    TRect BoundsOf(const TPoint* pts, int count, int64_t pad) const
    {
        int64_t l = pts[0].x, t = pts[0].y, r = l, b = t;
        for (int i = 1; i < count; ++i) {
            l = std::min<int64_t>(l, pts[i].x);
            r = std::max<int64_t>(r, pts[i].x);
            t = std::min<int64_t>(t, pts[i].y);
            b = std::max<int64_t>(b, pts[i].y);
        }
        return TRect{Clamp32(l - pad), Clamp32(t - pad), Clamp32(r + pad), Clamp32(b + pad)};
    }
    void Include(const TRect& r) { Include(r.Left, r.Top, r.Right, r.Bottom); }

    uint32_t Alloc()
    {
        for (uint32_t i = 1; i < Used.size(); ++i)
            if (!Used[i]) {
                Used[i] = true;
                return i;
            }
        Used.push_back(true);
        return uint32_t(Used.size() - 1);
    }
    // Selects a new object in place of the old one, which is deleted.
    void Replace(uint32_t& current, uint32_t created)
    {
        Simple(EMR_SELECTOBJECT, created);
        if (current != 0) {
            Simple(EMR_DELETEOBJECT, current);
            Used[current] = false;
        }
        current = created;
    }

    void SyncPen(const TPen& pen)
    {
        if (PenOf && *PenOf == pen)
            return;
        const uint32_t h = Alloc();
        const uint32_t style = GdiPenStyle(pen);
        if (pen.Width > 1 && style != EMF_PS_NULL) {
            // A wide pen is geometric, with round ends and joins.
            const size_t at = Begin(EMR_EXTCREATEPEN);
            Body.WriteU32(h);
            Body.WriteZeros(16); // no pattern bitmap
            Body.WriteU32(0x00010000 | style); // PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND
            Body.WriteU32(uint32_t(pen.Width));
            Body.WriteU32(EMF_BS_SOLID);
            Body.WriteU32(pen.Color & 0xFFFFFF);
            Body.WriteU32(0); // hatch
            Body.WriteU32(0); // no style entries
            End(at);
        } else {
            const size_t at = Begin(EMR_CREATEPEN);
            Body.WriteU32(h);
            Body.WriteU32(style);
            Body.WriteI32(std::max(pen.Width, 0));
            Body.WriteI32(0);
            Body.WriteU32(pen.Color & 0xFFFFFF);
            End(at);
        }
        Replace(PenHandle, h);
        PenOf = pen;
    }
    void SyncBrush(const TBrush& brush)
    {
        if (BrushOf && *BrushOf == brush)
            return;
        const uint32_t h = Alloc();
        if (brush.Style != bsClear && brush.Bitmap && !brush.Bitmap->isNull()) {
            const size_t at = Begin(EMR_CREATEDIBPATTERNBRUSHPT);
            Body.WriteU32(h);
            Body.WriteU32(0); // DIB_RGB_COLORS
            const size_t fields = Body.Size();
            Body.WriteZeros(16);
            const uint32_t offBmi = uint32_t(Body.Size() - at);
            uint32_t bmi = 0, bits = 0;
            WriteDib(Body, *brush.Bitmap, bmi, bits);
            const uint32_t values[4] = {offBmi, bmi, offBmi + bmi, bits};
            std::memcpy(Body.Bytes().data() + fields, values, 16);
            End(at);
        } else {
            uint32_t style = EMF_BS_SOLID, hatch = 0;
            if (brush.Style == bsClear)
                style = EMF_BS_NULL;
            else if (brush.Style >= bsHorizontal && brush.Style <= bsDiagCross) {
                style = EMF_BS_HATCHED;
                hatch = uint32_t(brush.Style - bsHorizontal); // HS_HORIZONTAL .. HS_DIAGCROSS
            }
            const size_t at = Begin(EMR_CREATEBRUSHINDIRECT);
            Body.WriteU32(h);
            Body.WriteU32(style);
            Body.WriteU32(brush.Color & 0xFFFFFF);
            Body.WriteU32(hatch);
            End(at);
        }
        Replace(BrushHandle, h);
        BrushOf = brush;
    }
    // Opaque background while the brush is solid, in the brush's colour.
    void SyncBackground(const TBrush& brush)
    {
        const int64_t mode = brush.Style == bsSolid ? EMF_OPAQUE : EMF_TRANSPARENT;
        if (BkMode != mode) {
            Simple(EMR_SETBKMODE, uint32_t(mode));
            BkMode = mode;
        }
        const int64_t color = brush.Color & 0xFFFFFF;
        if (mode == EMF_OPAQUE && BkColor != color) {
            Simple(EMR_SETBKCOLOR, uint32_t(color));
            BkColor = color;
        }
    }
    void SyncRop(TPenMode mode)
    {
        const int64_t rop = GdiRop2(mode);
        if (Rop != rop) {
            Simple(EMR_SETROP2, uint32_t(rop));
            Rop = rop;
        }
    }
    void SyncFill(int mode)
    {
        const int64_t m = mode == WINDING ? WINDING : ALTERNATE;
        if (Fill != m) {
            Simple(EMR_SETPOLYFILLMODE, uint32_t(m));
            Fill = m;
        }
    }
    void SyncFont(const TFont& font, int pixels)
    {
        TFont key = font;
        key.Color = 0; // the text colour is a record of its own
        if (!(FontOf && FontOf->first == key && FontOf->second == pixels)) {
            const uint32_t h = Alloc();
            const size_t at = Begin(EMR_EXTCREATEFONTINDIRECTW);
            Body.WriteU32(h);
            // LOGFONTW
            Body.WriteI32(-pixels);
            Body.WriteI32(0);
            Body.WriteI32(font.Escapement);
            Body.WriteI32(font.Escapement);
            Body.WriteI32(font.Bold() ? 700 : 400);
            Body.WriteU8(font.Italic() ? 1 : 0);
            Body.WriteU8((font.Style & fsUnderline) ? 1 : 0);
            Body.WriteU8((font.Style & fsStrikeOut) ? 1 : 0);
            Body.WriteU8(1); // DEFAULT_CHARSET
            Body.WriteU8(0); // OUT_DEFAULT_PRECIS
            Body.WriteU8(0); // CLIP_DEFAULT_PRECIS
            Body.WriteU8(3); // NONANTIALIASED_QUALITY, as the canvases draw
            Body.WriteU8(0); // DEFAULT_PITCH
            const QString face = QStr(font.Name).left(31);
            std::u16string name(32, u'\0');
            std::memcpy(name.data(), face.utf16(), size_t(face.size()) * 2);
            Body.WriteBytes(std::string_view(reinterpret_cast<const char*>(name.data()), 64));
            // The rest of a LOGFONTPANOSE: full name, style, version and
            // PANOSE fields, all empty.
            Body.WriteZeros(320 - 92);
            End(at);
            Replace(FontHandle, h);
            FontOf = std::make_pair(key, pixels);
        }
        const int64_t color = font.Color & 0xFFFFFF;
        if (TextColor != color) {
            Simple(EMR_SETTEXTCOLOR, uint32_t(color));
            TextColor = color;
        }
    }
    void SyncAlign(unsigned align)
    {
        if (TextAlign != int64_t(align)) {
            Simple(EMR_SETTEXTALIGN, align);
            TextAlign = align;
        }
    }

    void Poly(uint32_t type16, uint32_t type32, const TPoint* pts, int count, const TRect& bounds)
    {
        const bool small = Fits16(pts, count);
        const size_t at = Begin(small ? type16 : type32);
        Rect(bounds);
        Body.WriteU32(uint32_t(count));
        for (int i = 0; i < count; ++i) {
            if (small) {
                Body.WriteI16(int16_t(pts[i].x));
                Body.WriteI16(int16_t(pts[i].y));
            } else {
                Body.WriteI32(pts[i].x);
                Body.WriteI32(pts[i].y);
            }
        }
        End(at);
    }
    void Box(uint32_t type, int x1, int y1, int x2, int y2)
    {
        const size_t at = Begin(type);
        Rect(TRect{x1, y1, x2 - 1, y2 - 1}); // the format's boxes are inclusive
        End(at);
    }
    void StretchDib(const TRect& dest, const QImage& image)
    {
        const size_t at = Begin(EMR_STRETCHDIBITS);
        Rect(TRect{dest.Left, dest.Top, dest.Right - 1, dest.Bottom - 1});
        Body.WriteI32(dest.Left);
        Body.WriteI32(dest.Top);
        Body.WriteI32(0);
        Body.WriteI32(0);
        Body.WriteI32(image.width());
        Body.WriteI32(image.height());
        const size_t fields = Body.Size();
        Body.WriteZeros(16);
        Body.WriteU32(0); // DIB_RGB_COLORS
        Body.WriteU32(EMF_SRCCOPY);
        Body.WriteI32(dest.Width());
        Body.WriteI32(dest.Height());
        const uint32_t offBmi = uint32_t(Body.Size() - at);
        uint32_t bmi = 0, bits = 0;
        WriteDib(Body, image, bmi, bits);
        const uint32_t values[4] = {offBmi, bmi, offBmi + bmi, bits};
        std::memcpy(Body.Bytes().data() + fields, values, 16);
        End(at);
        Include(dest.Left, dest.Top, int64_t(dest.Right) - 1, int64_t(dest.Bottom) - 1);
    }

    std::string Finish()
    {
        // The objects go back to the stock ones and are deleted, so a reader
        // that counts objects finds none left over.
        const std::pair<uint32_t*, uint32_t> owned[3] = {
            {&PenHandle, StockBlackPen}, {&BrushHandle, StockWhiteBrush}, {&FontHandle, StockSystemFont}};
        for (auto [handle, stock] : owned)
            if (*handle != 0) {
                Simple(EMR_SELECTOBJECT, stock);
                Simple(EMR_DELETEOBJECT, *handle);
                *handle = 0;
            }
        {
            const size_t at = Begin(EMR_EOF);
            Body.WriteU32(0);
            Body.WriteU32(16);
            Body.WriteU32(20);
            End(at);
        }
        static const char16_t description[] = u"Norix\0Map\0";
        const uint32_t descChars = sizeof(description) / sizeof(char16_t); // with the final pair of nulls
        const uint32_t headerSize = uint32_t(HeaderFieldsSize + (descChars * 2 + 3) / 4 * 4);
        TBinaryWriter h;
        h.WriteU32(EMR_HEADER);
        h.WriteU32(headerSize);
        if (Any)
            Rect(h, TRect{Clamp32(L), Clamp32(T), Clamp32(R), Clamp32(B)});
        else
            Rect(h, TRect{0, 0, -1, -1});
        Rect(h, Frame);
        h.WriteU32(EmfSignature);
        h.WriteU32(0x10000);
        h.WriteU32(uint32_t(headerSize + Body.Size()));
        h.WriteU32(Count + 1);
        h.WriteU16(uint16_t(std::min<size_t>(Used.size(), 0xFFFF)));
        h.WriteU16(0);
        h.WriteU32(descChars);
        h.WriteU32(uint32_t(HeaderFieldsSize));
        h.WriteU32(0); // palette entries
        h.WriteI32(RefWidthPx);
        h.WriteI32(RefHeightPx);
        h.WriteI32(RefWidthMM);
        h.WriteI32(RefHeightMM);
        h.WriteU32(0); // pixel format
        h.WriteU32(0);
        h.WriteU32(0); // OpenGL
        h.WriteI32(RefWidthMM * 1000);
        h.WriteI32(RefHeightMM * 1000);
        h.WriteBytes(std::string_view(reinterpret_cast<const char*>(description), descChars * 2));
        while (h.Size() < headerSize)
            h.WriteU8(0);
        return h.Bytes() + Body.Bytes();
    }
    static void Rect(TBinaryWriter& w, const TRect& r)
    {
        w.WriteI32(r.Left);
        w.WriteI32(r.Top);
        w.WriteI32(r.Right);
        w.WriteI32(r.Bottom);
    }
};

// ---------------------------------------------------------------------------
// TMetafileCanvas

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile) : W_(std::make_unique<TWriter>()), Metafile_(metafile)
{
    FontPixelsPerInch = ScreenPpi;
    if (Metafile_.MMWidth_ <= 0)
        Metafile_.MMWidth_ = RefWidthMM * 100;
    if (Metafile_.MMHeight_ <= 0)
        Metafile_.MMHeight_ = RefHeightMM * 100;
    W_->Frame = TRect{0, 0, Metafile_.MMWidth_, Metafile_.MMHeight_};
}

TMetafileCanvas::~TMetafileCanvas()
{
    try {
        Close();
    } catch (...) {
        // Our own recording always reads back; nothing to report here.
    }
}

void TMetafileCanvas::Close()
{
    if (Closed_)
        return;
    Closed_ = true;
    const std::string bytes = W_->Finish();
    W_.reset();
    Metafile_.Take(bytes, "");
}

namespace {
int64_t PenPad(const TPen& pen)
{
    if (pen.Style == psClear || pen.Width <= 1 || pen.Style == psInsideFrame)
        return 0;
    return (int64_t(pen.Width) + 1) / 2;
}
} // namespace

void TMetafileCanvas::MoveTo(int x, int y)
{
    TCanvas::MoveTo(x, y);
    if (Closed_)
        return;
    W_->Point(EMR_MOVETOEX, PenPos);
    W_->Cur = PenPos;
}

void TMetafileCanvas::LineTo(int x, int y)
{
    const TPoint from = PenPos, to{x, y};
    PenPos = to;
    if (Closed_ || Pen.Style == psClear || from == to)
        return;
    W_->SyncPen(Pen);
    W_->SyncBackground(Brush);
    W_->SyncRop(Pen.Mode);
    if (!W_->Cur || !(*W_->Cur == from))
        W_->Point(EMR_MOVETOEX, from);
    W_->Point(EMR_LINETO, to);
    W_->Cur = to;
    const TPoint pts[2] = {from, to};
    W_->Include(W_->BoundsOf(pts, 2, PenPad(Pen)));
}

void TMetafileCanvas::Polyline(const TPoint* pts, int count)
{
    if (Closed_ || count < 2 || Pen.Style == psClear)
        return;
    W_->SyncPen(Pen);
    W_->SyncBackground(Brush);
    W_->SyncRop(Pen.Mode);
    const TRect bounds = W_->BoundsOf(pts, count, PenPad(Pen));
    W_->Poly(EMR_POLYLINE16, EMR_POLYLINE, pts, count, bounds);
    W_->Include(bounds);
}

void TMetafileCanvas::Polygon(const TPoint* pts, int count)
{
    if (Closed_ || count < 2)
        return;
    W_->SyncPen(Pen);
    W_->SyncBrush(Brush);
    W_->SyncBackground(Brush);
    W_->SyncRop(Pen.Mode);
    W_->SyncFill(PolyFillMode_);
    const TRect bounds = W_->BoundsOf(pts, count, PenPad(Pen));
    W_->Poly(EMR_POLYGON16, EMR_POLYGON, pts, count, bounds);
    W_->Include(bounds);
}

namespace {
bool NormalBox(int& x1, int& y1, int& x2, int& y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return x2 > x1 && y2 > y1;
}
} // namespace

void TMetafileCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (Closed_ || !NormalBox(x1, y1, x2, y2))
        return;
    W_->SyncPen(Pen);
    W_->SyncBrush(Brush);
    W_->SyncBackground(Brush);
    W_->SyncRop(Pen.Mode);
    W_->Box(EMR_ELLIPSE, x1, y1, x2, y2);
    const int64_t pad = PenPad(Pen);
    W_->Include(x1 - pad, y1 - pad, int64_t(x2) - 1 + pad, int64_t(y2) - 1 + pad);
}

void TMetafileCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (Closed_ || !NormalBox(x1, y1, x2, y2))
        return;
    W_->SyncPen(Pen);
    W_->SyncBrush(Brush);
    W_->SyncBackground(Brush);
    W_->SyncRop(Pen.Mode);
    W_->Box(EMR_RECTANGLE, x1, y1, x2, y2);
    const int64_t pad = PenPad(Pen);
    W_->Include(x1 - pad, y1 - pad, int64_t(x2) - 1 + pad, int64_t(y2) - 1 + pad);
}

void TMetafileCanvas::FillRect(const TRect& r)
{
    if (Closed_ || Brush.Style == bsClear || r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    W_->SyncBrush(Brush);
    TWriter& w = *W_;
    const size_t at = w.Begin(EMR_BITBLT);
    w.Rect(TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1});
    w.Body.WriteI32(r.Left);
    w.Body.WriteI32(r.Top);
    w.Body.WriteI32(r.Width());
    w.Body.WriteI32(r.Height());
    w.Body.WriteU32(EMF_PATCOPY);
    w.Body.WriteI32(0);
    w.Body.WriteI32(0);
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    for (float f : identity)
        w.Body.WriteF32(f);
    w.Body.WriteU32(0);      // background colour of the source
    w.Body.WriteU32(0);      // DIB_RGB_COLORS
    w.Body.WriteZeros(16);   // no source bitmap
    w.End(at);
    w.Include(r.Left, r.Top, int64_t(r.Right) - 1, int64_t(r.Bottom) - 1);
}

namespace {
void ArcBox(TBinaryWriter& w, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    w.WriteI32(x1);
    w.WriteI32(y1);
    w.WriteI32(x2 - 1);
    w.WriteI32(y2 - 1);
    w.WriteI32(x3);
    w.WriteI32(y3);
    w.WriteI32(x4);
    w.WriteI32(y4);
}
} // namespace

void TMetafileCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (Closed_ || Pen.Style == psClear || !NormalBox(x1, y1, x2, y2))
        return;
    W_->SyncPen(Pen);
    W_->SyncBackground(Brush);
    W_->SyncRop(Pen.Mode);
    const size_t at = W_->Begin(EMR_ARC);
    ArcBox(W_->Body, x1, y1, x2, y2, x3, y3, x4, y4);
    W_->End(at);
    const int64_t pad = PenPad(Pen);
    W_->Include(x1 - pad, y1 - pad, int64_t(x2) - 1 + pad, int64_t(y2) - 1 + pad);
}

void TMetafileCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (Closed_ || !NormalBox(x1, y1, x2, y2))
        return;
    W_->SyncPen(Pen);
    W_->SyncBrush(Brush);
    W_->SyncBackground(Brush);
    W_->SyncRop(Pen.Mode);
    const size_t at = W_->Begin(EMR_PIE);
    ArcBox(W_->Body, x1, y1, x2, y2, x3, y3, x4, y4);
    W_->End(at);
    const int64_t pad = PenPad(Pen);
    W_->Include(x1 - pad, y1 - pad, int64_t(x2) - 1 + pad, int64_t(y2) - 1 + pad);
}

void TMetafileCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (Closed_ || !NormalBox(x1, y1, x2, y2))
        return;
    W_->SyncPen(Pen);
    W_->SyncBrush(Brush);
    W_->SyncBackground(Brush);
    W_->SyncRop(Pen.Mode);
    const size_t at = W_->Begin(EMR_CHORD);
    ArcBox(W_->Body, x1, y1, x2, y2, x3, y3, x4, y4);
    W_->End(at);
    const int64_t pad = PenPad(Pen);
    W_->Include(x1 - pad, y1 - pad, int64_t(x2) - 1 + pad, int64_t(y2) - 1 + pad);
}

void TMetafileCanvas::TextOut(int x, int y, const std::string& text)
{
    const TSize ext = TextExtent(text);
    const TPoint end{x + ext.cx, y};
    if (Closed_) {
        PenPos = end;
        return;
    }
    if (!text.empty()) {
        const QFontMetrics& fm = Metrics();
        const int ppi = FontPixelsPerInch > 0 ? FontPixelsPerInch : ScreenPpi;
        const int pixels = std::max(1, RoundEven(std::abs(static_cast<long double>(Font.Size)) * ppi / 72.0L));
        TWriter& w = *W_;
        w.SyncFont(Font, pixels);
        w.SyncAlign(TextAlign_ & (TA_CENTER | TA_BASELINE)); // the flags the canvases draw by
        w.SyncBackground(Brush);

        const QString s = QStr(text);
        std::vector<int32_t> dx(size_t(s.size()), 0);
        int previous = 0, points = 0;
        for (qsizetype i = 0; i < s.size();) {
            const qsizetype n = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
            if (!s[i].isLowSurrogate())
                ++points;
            const int pos = fm.horizontalAdvance(s.left(i + n)) + CharacterExtra_ * points;
            dx[size_t(i)] = pos - previous;
            previous = pos;
            i += n;
        }

        // The text cell, placed by the alignment and turned about (x, y).
        int left = 0, top = 0;
        if ((TextAlign_ & TA_CENTER) == TA_CENTER)
            left = -ext.cx / 2;
        else if (TextAlign_ & TA_RIGHT)
            left = -ext.cx;
        if ((TextAlign_ & TA_BASELINE) == TA_BASELINE)
            top = -fm.ascent();
        else if (TextAlign_ & TA_BOTTOM)
            top = -ext.cy;
        const double a = -(Font.Escapement % 3600) / 10.0 * std::numbers::pi / 180.0;
        const double c = std::cos(a), sn = std::sin(a);
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (int k = 0; k < 4; ++k) {
            const double px = left + ((k & 1) ? ext.cx : 0), py = top + ((k & 2) ? ext.cy : 0);
            // Rounded to a millionth, so a right angle does not stray a pixel.
            const double rx = std::round((x + px * c - py * sn) * 1e6) / 1e6;
            const double ry = std::round((y + px * sn + py * c) * 1e6) / 1e6;
            minX = std::min(minX, rx);
            maxX = std::max(maxX, rx);
            minY = std::min(minY, ry);
            maxY = std::max(maxY, ry);
        }
        const TRect bounds{Clamp32(int64_t(std::floor(minX))), Clamp32(int64_t(std::floor(minY))),
                           Clamp32(int64_t(std::ceil(maxX)) - 1), Clamp32(int64_t(std::ceil(maxY)) - 1)};

        const uint32_t chars = uint32_t(s.size());
        const uint32_t offString = 76;
        const uint32_t offDx = offString + (chars * 2 + 3) / 4 * 4;
        const size_t at = w.Begin(EMR_EXTTEXTOUTW);
        w.Rect(bounds);
        w.Body.WriteU32(1); // GM_COMPATIBLE
        w.Body.WriteF32(float(HundredthsPerInch / ScreenPpi));
        w.Body.WriteF32(float(HundredthsPerInch / ScreenPpi));
        w.Body.WriteI32(x);
        w.Body.WriteI32(y);
        w.Body.WriteU32(chars);
        w.Body.WriteU32(offString);
        w.Body.WriteU32(0); // options
        w.Rect(TRect{0, 0, -1, -1});
        w.Body.WriteU32(offDx);
        w.Body.WriteBytes(std::string_view(reinterpret_cast<const char*>(s.utf16()), size_t(chars) * 2));
        while ((w.Body.Size() - at) % 4 != 0)
            w.Body.WriteU8(0);
        for (int32_t d : dx)
            w.Body.WriteI32(d);
        w.End(at);
        w.Include(bounds);
    }
    // The class library's TextOut moves the pen after the text.
    PenPos = end;
    W_->Point(EMR_MOVETOEX, end);
    W_->Cur = end;
}

void TMetafileCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    if (graphic.Empty())
        return;
    StretchDraw(TRect{x, y, x + graphic.Width(), y + graphic.Height()}, graphic);
}

void TMetafileCanvas::StretchDraw(const TRect& r, const TGraphic& graphic)
{
    if (Closed_ || graphic.Empty() || r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    if (const auto* metafile = dynamic_cast<const TMetafile*>(&graphic)) {
        metafile->Play(*this, r);
        return;
    }
    QImage image;
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
        image = bitmap->Image();
    } else {
        image = QImage(graphic.Width(), graphic.Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        graphic.PaintTo(p, image.rect());
    }
    if (image.isNull())
        return;
    W_->StretchDib(r, image);
}

TColor TMetafileCanvas::GetPixel(int, int) { return CLR_INVALID; }

void TMetafileCanvas::SetPixel(int x, int y, TColor c)
{
    if (Closed_)
        return;
    const size_t at = W_->Begin(EMR_SETPIXELV);
    W_->Body.WriteI32(x);
    W_->Body.WriteI32(y);
    W_->Body.WriteU32(c & 0xFFFFFF);
    W_->End(at);
    W_->Include(x, y, x, y);
}

TRect TMetafileCanvas::ClipRect() const
{
    return TRect{0, 0, PixelsFromHundredths(Metafile_.MMWidth_), PixelsFromHundredths(Metafile_.MMHeight_)};
}

// ---------------------------------------------------------------------------
// TMetafile

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;
TMetafile::TMetafile(const TMetafile&) = default;
TMetafile& TMetafile::operator=(const TMetafile&) = default;

int TMetafile::Width() const { return PixelsFromHundredths(MMWidth_); }
int TMetafile::Height() const { return PixelsFromHundredths(MMHeight_); }
void TMetafile::SetWidth(int pixels) { MMWidth_ = HundredthsFromPixels(std::max(pixels, 0)); }
void TMetafile::SetHeight(int pixels) { MMHeight_ = HundredthsFromPixels(std::max(pixels, 0)); }
void TMetafile::SetMMWidth(int hundredthsOfMM) { MMWidth_ = std::max(hundredthsOfMM, 0); }
void TMetafile::SetMMHeight(int hundredthsOfMM) { MMHeight_ = std::max(hundredthsOfMM, 0); }

void TMetafile::Clear()
{
    Bytes_.clear();
    Header_ = TEmfHeader{};
    Index_.clear();
    MMWidth_ = MMHeight_ = 0;
}

void TMetafile::Take(std::string bytes, const std::string& name)
{
    TEmfHeader header;
    std::vector<TRecordIndex> records;
    try {
        Parse(bytes, header, records);
    } catch (const TBad& bad) {
        throw EFileError(name, (name.empty() ? std::string("Метафайл повреждён") : "Не удалось прочитать метафайл " + name)
                                   + ": " + bad.What);
    }
    Bytes_ = std::move(bytes);
    Header_ = std::move(header);
    Index_.clear();
    Index_.reserve(records.size());
    for (const TRecordIndex& r : records)
        Index_.push_back(TIndex{r.Type, r.Offset, r.Size});
    MMWidth_ = Clamp32(std::max<int64_t>(int64_t(Header_.Frame.Right) - Header_.Frame.Left, 0));
    MMHeight_ = Clamp32(std::max<int64_t>(int64_t(Header_.Frame.Bottom) - Header_.Frame.Top, 0));
}

bool IsMetafileName(const std::string& path)
{
    std::string ext = ExtractFileExt(path);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".emf" || ext == ".wmf";
}

void CheckMetafileSize(const TMetafile& metafile, const std::string& name)
{
    if (int64_t(metafile.Width()) * metafile.Height() > kMaxMetafilePicturePixels)
        throw EFileError(name, "Метафайл " + name + " слишком велик: " + std::to_string(metafile.Width()) + " × "
                                   + std::to_string(metafile.Height()) + " точек");
}

TEmfRecord TMetafile::Record(size_t i) const
{
    TEmfRecord e;
    if (i >= Index_.size())
        return e;
    e.Type = Index_[i].Type;
    e.Offset = Index_[i].Offset;
    e.Size = Index_[i].Size;
    if (e.Type == EMR_HEADER) {
        e.Decoded = true;
        e.Bounds = Header_.Bounds;
        return e;
    }
    try {
        DecodeRecord(TRec{std::string_view(Bytes_).substr(e.Offset, e.Size)}, e);
    } catch (const TBad&) {
        e.Decoded = false; // cannot happen: the whole file was checked when it was taken
    }
    return e;
}

std::vector<TEmfRecord> TMetafile::Records() const
{
    std::vector<TEmfRecord> all;
    all.reserve(Index_.size());
    for (size_t i = 0; i < Index_.size(); ++i)
        all.push_back(Record(i));
    return all;
}

void TMetafile::LoadFromFile(const std::string& path) { Take(ReadWholeFile(path), path); }

void TMetafile::LoadFromBytes(std::string_view bytes, const std::string& name) { Take(std::string(bytes), name); }

std::string TMetafile::SaveToBytes() const
{
    if (Bytes_.empty()) {
        TMetafileCanvas::TWriter w;
        w.Frame = TRect{0, 0, MMWidth_, MMHeight_};
        return w.Finish();
    }
    std::string bytes = Bytes_;
    const TRect& f = Header_.Frame;
    if (f.Right - int64_t(f.Left) != MMWidth_ || f.Bottom - int64_t(f.Top) != MMHeight_) {
        const int32_t right = Clamp32(int64_t(f.Left) + MMWidth_), bottom = Clamp32(int64_t(f.Top) + MMHeight_);
        std::memcpy(bytes.data() + 32, &right, 4);
        std::memcpy(bytes.data() + 36, &bottom, 4);
    }
    return bytes;
}

void TMetafile::SaveToFile(const std::string& path) const { AtomicWriteFile(path, SaveToBytes()); }

// ---------------------------------------------------------------------------
// The player

namespace {

// A picture from a record, drawn as a bitmap is.
class TImageGraphic : public TGraphic {
public:
    explicit TImageGraphic(QImage image) : Image_(std::move(image)) {}
    int Width() const override { return Image_.width(); }
    int Height() const override { return Image_.height(); }
    void PaintTo(QPainter& painter, const QRect& target) const override
    {
        if (target.size() == Image_.size())
            painter.drawImage(target.topLeft(), Image_);
        else
            painter.drawImage(target, Image_);
    }

private:
    QImage Image_;
};

TPenStyle PenStyleOf(uint32_t style)
{
    switch (style) {
    case EMF_PS_DASH: return psDash;
    case EMF_PS_DOT: return psDot;
    case EMF_PS_DASHDOT: return psDashDot;
    case EMF_PS_DASHDOTDOT: return psDashDotDot;
    case EMF_PS_NULL: return psClear;
    case EMF_PS_INSIDEFRAME: return psInsideFrame;
    case 8: return psDot; // PS_ALTERNATE
    default: return psSolid;
    }
}

TPenMode PenModeOf(uint32_t rop)
{
    switch (rop) {
    case EMF_R2_NOTXORPEN: return pmNotXor;
    case EMF_R2_XORPEN: return pmXor;
    case EMF_R2_NOT: return pmNot;
    default: return pmCopy;
    }
}

class TPlayer {
public:
    TPlayer(const TMetafile& metafile, TCanvas& canvas, const TRect& target)
        : Metafile_(metafile), C_(canvas), Ppi_(canvas.FontPixelsPerInch > 0 ? canvas.FontPixelsPerInch : ScreenPpi)
    {
        // Reference pixels per hundredth of a millimetre, as num / den.
        auto scale = [](int32_t pixels, int32_t micrometres, int32_t millimetres, long double& num, long double& den) {
            if (pixels > 0 && micrometres > 0) {
                num = 10.0L * pixels;
                den = micrometres;
            } else if (pixels > 0 && millimetres > 0) {
                num = pixels;
                den = 100.0L * millimetres;
            } else {
                num = ScreenPpi;
                den = HundredthsPerInch;
            }
        };
        const TEmfHeader& header = metafile.Header();
        long double nx, dx, ny, dy;
        scale(header.Device.cx, header.Micrometers.cx, header.Millimeters.cx, nx, dx);
        scale(header.Device.cy, header.Micrometers.cy, header.Millimeters.cy, ny, dy);
        const TRect& f = header.Frame;
        long double fw = (static_cast<long double>(f.Right) - f.Left) * nx / dx;
        long double fh = (static_cast<long double>(f.Bottom) - f.Top) * ny / dy;
        Ox_ = f.Left * nx / dx;
        Oy_ = f.Top * ny / dy;
        if (!(fw > 0)) {
            fw = std::max<long double>(static_cast<long double>(header.Bounds.Right) - header.Bounds.Left + 1, 1);
            Ox_ = header.Bounds.Left;
        }
        if (!(fh > 0)) {
            fh = std::max<long double>(static_cast<long double>(header.Bounds.Bottom) - header.Bounds.Top + 1, 1);
            Oy_ = header.Bounds.Top;
        }
        Sx_ = (static_cast<long double>(target.Right) - target.Left) / fw;
        Sy_ = (static_cast<long double>(target.Bottom) - target.Top) / fh;
        Tx_ = target.Left;
        Ty_ = target.Top;
    }

    void Run()
    {
        // The canvas gets its own state back afterwards.
        const TPen pen = C_.Pen;
        const TBrush brush = C_.Brush;
        const TFont font = C_.Font;
        const TPoint penPos = C_.PenPos;
        const int ppi = C_.FontPixelsPerInch, extra = C_.TextCharacterExtra(), fill = C_.PolyFillMode();
        const unsigned align = C_.TextAlign();
        for (size_t i = 1; i < Metafile_.RecordCount(); ++i) {
            const TEmfRecord r = Metafile_.Record(i);
            if (!r.Decoded)
                continue;
            if (r.Type == EMR_EOF)
                break;
            Play(r);
        }
        C_.Pen = pen;
        C_.Brush = brush;
        C_.Font = font;
        C_.PenPos = penPos;
        C_.FontPixelsPerInch = ppi;
        C_.SetTextCharacterExtra(extra);
        C_.SetPolyFillMode(fill);
        C_.SetTextAlign(align);
    }

private:
    // An affine map: x' = A x + C y + E, y' = B x + D y + F (the format's
    // M11, M12, M21, M22, Dx, Dy).
    struct TAffine {
        long double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;
        // This map after First.
        TAffine After(const TAffine& first) const
        {
            return TAffine{A * first.A + C * first.B, B * first.A + D * first.B, A * first.C + C * first.D,
                           B * first.C + D * first.D, A * first.E + C * first.F + E, B * first.E + D * first.F + F};
        }
    };
    struct TPointF {
        long double x = 0, y = 0;
    };

    // The target point of a logical one: the world transform, the page
    // (window to viewport) and the frame onto the target box.
    TPointF MapF(long double x, long double y) const
    {
        const long double dx = Full_.A * x + Full_.C * y + Full_.E;
        const long double dy = Full_.B * x + Full_.D * y + Full_.F;
        return TPointF{Tx_ + (dx - Ox_) * Sx_, Ty_ + (dy - Oy_) * Sy_};
    }
    TPointF MapF(TPoint p) const { return MapF(p.x, p.y); }
    static TPoint Round(TPointF p) { return TPoint{RoundEven(p.x), RoundEven(p.y)}; }
    TPoint Map(TPoint p) const { return Round(MapF(p)); }
    // No rotation or shear: boxes stay boxes.
    bool Upright() const { return Full_.B == 0 && Full_.C == 0; }
    // Logical lengths to device pixels (a pen's width; a font's height).
    long double LengthScale() const { return std::sqrt(std::abs(Full_.A * Full_.D - Full_.B * Full_.C)); }
    long double HeightScale() const { return std::hypot(Full_.C, Full_.D); }
    long double WidthScale() const { return std::hypot(Full_.A, Full_.B); }

    TAffine Page() const
    {
        long double sx = 1, sy = 1;
        const auto perMM = [&](int32_t px, int32_t mm) {
            return px > 0 && mm > 0 ? static_cast<long double>(px) / mm : ScreenPpi / 25.4L;
        };
        const long double mx = perMM(Metafile_.Header().Device.cx, Metafile_.Header().Millimeters.cx);
        const long double my = perMM(Metafile_.Header().Device.cy, Metafile_.Header().Millimeters.cy);
        switch (St_.MapMode) {
        case 2: sx = mx * 0.1L, sy = -my * 0.1L; break;                 // MM_LOMETRIC
        case 3: sx = mx * 0.01L, sy = -my * 0.01L; break;               // MM_HIMETRIC
        case 4: sx = mx * 0.254L, sy = -my * 0.254L; break;             // MM_LOENGLISH
        case 5: sx = mx * 0.0254L, sy = -my * 0.0254L; break;           // MM_HIENGLISH
        case 6: sx = mx * 25.4L / 1440, sy = -my * 25.4L / 1440; break; // MM_TWIPS
        case 7:                                                          // MM_ISOTROPIC
        case 8:                                                          // MM_ANISOTROPIC
            if (St_.WinExt.x != 0 && St_.VpExt.x != 0)
                sx = static_cast<long double>(St_.VpExt.x) / St_.WinExt.x;
            if (St_.WinExt.y != 0 && St_.VpExt.y != 0)
                sy = static_cast<long double>(St_.VpExt.y) / St_.WinExt.y;
            if (St_.MapMode == 7) { // the smaller scale both ways
                const long double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
            break;
        default: break; // MM_TEXT
        }
        return TAffine{sx, 0, 0, sy, St_.VpOrg.x - St_.WinOrg.x * sx, St_.VpOrg.y - St_.WinOrg.y * sy};
    }
    void Update() { Full_ = Page().After(St_.World); }

    TPen PenNow() const
    {
        TPen p = Pen_;
        if (p.Width >= 1) // a zero width stays one pixel at any scale
            p.Width = std::max(1, RoundEven(p.Width * LengthScale() * (std::abs(Sx_) + std::abs(Sy_)) / 2));
        p.Mode = PenModeOf(Rop_);
        return p;
    }
    TBrush Background() const { return TBrush{BkColor_, Bk_ == EMF_OPAQUE ? bsSolid : bsClear, nullptr}; }
    void LineState()
    {
        C_.Pen = PenNow();
        C_.Brush = Background();
    }
    void FigureState()
    {
        C_.Pen = PenNow();
        C_.Brush = Brush_;
        C_.SetPolyFillMode(Fill_);
    }

    void Select(uint32_t handle)
    {
        if (handle & EMF_STOCK_OBJECT) {
            switch (handle & ~EMF_STOCK_OBJECT) {
            case 0: Brush_ = TBrush{clWhite, bsSolid, nullptr}; break;
            case 1: Brush_ = TBrush{RGB(192, 192, 192), bsSolid, nullptr}; break;
            case 2: Brush_ = TBrush{RGB(128, 128, 128), bsSolid, nullptr}; break;
            case 3: Brush_ = TBrush{RGB(64, 64, 64), bsSolid, nullptr}; break;
            case 4: Brush_ = TBrush{clBlack, bsSolid, nullptr}; break;
            case 5: Brush_ = TBrush{clWhite, bsClear, nullptr}; break;
            case 6: Pen_ = TPen{clWhite, 0, psSolid, pmCopy}; break;
            case 7: Pen_ = TPen{clBlack, 0, psSolid, pmCopy}; break;
            case 8: Pen_ = TPen{clBlack, 0, psClear, pmCopy}; break;
            case 18: Brush_ = TBrush{clWhite, bsSolid, nullptr}; break;
            case 19: Pen_ = TPen{clBlack, 0, psSolid, pmCopy}; break;
            default:
                if ((handle & ~EMF_STOCK_OBJECT) >= 10 && (handle & ~EMF_STOCK_OBJECT) <= 17) {
                    Font_ = TFont{};
                    FontPixels_ = 16;
                }
                break;
            }
            return;
        }
        const auto it = Objects_.find(handle);
        if (it == Objects_.end())
            return;
        const TEmfRecord& o = it->second;
        switch (o.Type) {
        case EMR_CREATEPEN:
        case EMR_EXTCREATEPEN:
            Pen_ = TPen{o.Color & 0xFFFFFF, std::max(o.Width, 0), PenStyleOf(o.Style), pmCopy};
            break;
        case EMR_CREATEBRUSHINDIRECT:
            if (o.Style == EMF_BS_NULL)
                Brush_ = TBrush{o.Color & 0xFFFFFF, bsClear, nullptr};
            else if (o.Style == EMF_BS_HATCHED && o.Hatch <= 5)
                Brush_ = TBrush{o.Color & 0xFFFFFF, TBrushStyle(bsHorizontal + o.Hatch), nullptr};
            else
                Brush_ = TBrush{o.Color & 0xFFFFFF, bsSolid, nullptr};
            break;
        case EMR_CREATEDIBPATTERNBRUSHPT:
            Brush_ = TBrush{clBlack, bsSolid, o.Image};
            break;
        case EMR_EXTCREATEFONTINDIRECTW: {
            TFont f;
            if (!o.FontFace.empty())
                f.Name = o.FontFace;
            f.Style = TFontStyles((o.FontWeight >= 600 ? fsBold : 0) | (o.FontItalic ? fsItalic : 0)
                                  | (o.FontUnderline ? fsUnderline : 0) | (o.FontStrikeOut ? fsStrikeOut : 0));
            f.Escapement = o.FontEscapement;
            Font_ = f;
            const int64_t h = o.FontHeight;
            FontPixels_ = int(std::clamp<int64_t>(h < 0 ? -h : (h > 0 ? h : 16), 1, 100000));
            break;
        }
        default: break;
        }
    }

    // The canvas's font at a pixel height: the canvas's own resolution when a
    // whole point size gives that height, else 72 pixels per inch.
    void UseFont(TFont f, int pixels)
    {
        const int guess = RoundEven(static_cast<long double>(pixels) * 72 / Ppi_);
        for (int size : {guess, guess - 1, guess + 1})
            if (size > 0 && std::max(1, RoundEven(static_cast<long double>(size) * Ppi_ / 72.0L)) == pixels) {
                f.Size = size;
                C_.Font = f;
                C_.FontPixelsPerInch = Ppi_;
                return;
            }
        f.Size = pixels;
        C_.Font = f;
        C_.FontPixelsPerInch = 72;
    }

    void Text(const TEmfRecord& r)
    {
        TFont f = Font_;
        f.Color = TextColor_;
        UseFont(f, std::max(1, RoundEven(FontPixels_ * HeightScale() * std::abs(Sy_))));
        C_.Brush = Background();
        C_.SetTextAlign(Align_ & (TA_CENTER | TA_BASELINE));
        int extra = 0;
        if (!r.Dx.empty() && !r.Text.empty()) {
            TFont reference = Font_;
            reference.Size = FontPixels_;
            const QFontMetrics fm(TCanvas::MakeQFont(reference, 72));
            const QString s = QStr(r.Text);
            int64_t sum = 0;
            for (int32_t d : r.Dx)
                sum += d;
            const int points = CodePoints(s);
            if (points > 0) {
                const long double perChar = static_cast<long double>(sum - fm.horizontalAdvance(s)) / points;
                extra = RoundEven(RoundEven(perChar) * WidthScale() * Sx_);
            }
        }
        C_.SetTextCharacterExtra(extra);
        if (Align_ & TA_UPDATECP_FLAG) {
            C_.TextOut(C_.PenPos.x, C_.PenPos.y, r.Text);
            return;
        }
        const TPoint before = C_.PenPos;
        const TPoint at = Map(r.Points[0]);
        C_.TextOut(at.x, at.y, r.Text);
        // The device's text output leaves the current position alone; the
        // move to the text's end that our writer records after it follows.
        AfterText_ = C_.PenPos;
        C_.PenPos = before;
    }

    // A box of the format (inclusive) on the target, for upright maps.
    TRect MapBox(const TRect& inclusive) const
    {
        const TPoint a = Map(TPoint{inclusive.Left, inclusive.Top});
        const TPoint b = Round(MapF(inclusive.Right + 1.0L, inclusive.Bottom + 1.0L));
        TRect r{a.x, a.y, b.x, b.y};
        if (r.Left > r.Right)
            std::swap(r.Left, r.Right);
        if (r.Top > r.Bottom)
            std::swap(r.Top, r.Bottom);
        return r;
    }

    void Blit(const TEmfRecord& r)
    {
        const TPoint d0 = Map(TPoint{r.Dest.Left, r.Dest.Top}), d1 = Map(TPoint{r.Dest.Right, r.Dest.Bottom});
        TRect d{d0.x, d0.y, d1.x, d1.y};
        if (d.Left > d.Right)
            std::swap(d.Left, d.Right);
        if (d.Top > d.Bottom)
            std::swap(d.Top, d.Bottom);
        if (d.Right <= d.Left || d.Bottom <= d.Top)
            return;
        if (!r.Image) {
            if (r.Value == EMF_PATCOPY)
                C_.Brush = Brush_;
            else if (r.Value == BLACKNESS_ROP)
                C_.Brush = TBrush{clBlack, bsSolid, nullptr};
            else if (r.Value == WHITENESS_ROP)
                C_.Brush = TBrush{clWhite, bsSolid, nullptr};
            else
                return;
            C_.FillRect(d);
            return;
        }
        QRect source(r.Source.Left, r.Source.Top, r.Source.Width(), r.Source.Height());
        source = source.normalized().intersected(r.Image->rect());
        if (source.isEmpty())
            return;
        const TImageGraphic g(source == r.Image->rect() ? *r.Image : r.Image->copy(source));
        if (d.Width() == g.Width() && d.Height() == g.Height())
            C_.Draw(d.Left, d.Top, g);
        else
            C_.StretchDraw(d, g);
    }


    // ---- figures: paths, Béziers, several polygons

    struct TFigure {
        std::vector<TPoint> Pts;
        bool Closed = false;
    };
    // The most points a path may gather (more are passed over).
    static constexpr size_t MaxPathPoints = size_t(1) << 22;
    // The most segments one Bézier is drawn with.
    static constexpr int MaxBezierSegments = 64;

    static void Append(std::vector<TPoint>& pts, TPoint p)
    {
        if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y)
            pts.push_back(p);
    }
    // The cubic Béziers from start through the points (three a curve), as
    // target points after start.
    void Flatten(TPointF start, const std::vector<TPoint>& pts, size_t from, std::vector<TPoint>& out) const
    {
        TPointF p0 = start;
        for (size_t i = from; i + 2 < pts.size(); i += 3) {
            const TPointF p1 = MapF(pts[i]), p2 = MapF(pts[i + 1]), p3 = MapF(pts[i + 2]);
            const long double len = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y)
                                    + std::hypot(p3.x - p2.x, p3.y - p2.y);
            const int n = std::isfinite(len) ? int(std::clamp<long double>(std::ceil(len / 3), 1, MaxBezierSegments))
                                             : 1;
            for (int k = 1; k <= n && out.size() < MaxPathPoints; ++k) {
                const long double t = static_cast<long double>(k) / n, u = 1 - t;
                const long double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                Append(out, Round(TPointF{a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                          a * p0.y + b * p1.y + c * p2.y + d * p3.y}));
            }
            p0 = p3;
        }
    }

    size_t PathPoints() const { return PathCount_; }
    // A new figure of the path at a point.
    void PathMove(TPointF p)
    {
        Path_.push_back(TFigure{{Round(p)}, false});
        PathPos_ = p;
        PathStart_ = p;
    }
    // Points of the open figure (one begun at the current position when
    // there is none).
    std::vector<TPoint>& PathFigure()
    {
        if (Path_.empty() || Path_.back().Closed)
            PathMove(PathPos_);
        return Path_.back().Pts;
    }
    void PathAdd(const std::vector<TPoint>& pts, bool closed)
    {
        if (pts.empty() || PathPoints() + pts.size() > MaxPathPoints)
            return;
        Path_.push_back(TFigure{pts, closed});
    }
    std::vector<TPoint> Mapped(const std::vector<TPoint>& pts, size_t from = 0, size_t count = SIZE_MAX) const
    {
        std::vector<TPoint> out;
        for (size_t i = from; i < pts.size() && i - from < count; ++i)
            out.push_back(Map(pts[i]));
        return out;
    }
    // The figures of a polygon set (Counts) or of a path.
    std::vector<TFigure> Split(const TEmfRecord& r, bool closed) const
    {
        std::vector<TFigure> figs;
        size_t at = 0;
        for (uint32_t n : r.Counts) {
            figs.push_back(TFigure{Mapped(r.Points, at, n), closed});
            at += n;
        }
        return figs;
    }
    // A box (inclusive) as a closed outline through the transforms.
    std::vector<TPoint> BoxOutline(const TRect& b, bool ellipse) const
    {
        std::vector<TPoint> pts;
        const long double l = b.Left, t = b.Top, r = b.Right + 1.0L, btm = b.Bottom + 1.0L;
        if (!ellipse) {
            for (auto [x, y] : {std::pair{l, t}, std::pair{r, t}, std::pair{r, btm}, std::pair{l, btm}})
                Append(pts, Round(MapF(x, y)));
            return pts;
        }
        const long double cx = (l + r) / 2, cy = (t + btm) / 2, rx = (r - l) / 2, ry = (btm - t) / 2;
        for (int k = 0; k < 64; ++k) {
            const long double a = k * std::numbers::pi_v<long double> / 32;
            Append(pts, Round(MapF(cx + rx * std::cos(a), cy + ry * std::sin(a))));
        }
        return pts;
    }

    // Fills the figures as one shape (each closed; holes by the fill mode)
    // with the brush, then outlines each with the pen.
    void DrawFigures(const std::vector<TFigure>& figs, bool fill, bool stroke)
    {
        if (fill && stroke && figs.size() == 1 && figs[0].Pts.size() >= 3) {
            if (figs[0].Closed) {
                FigureState();
                C_.Polygon(figs[0].Pts);
                return;
            }
        }
        if (fill) {
            // One polygon: every figure back to its start, the starts joined
            // there and back again, so the joins enclose nothing.
            std::vector<TPoint> all, starts;
            for (const TFigure& f : figs) {
                if (f.Pts.size() < 3)
                    continue;
                all.insert(all.end(), f.Pts.begin(), f.Pts.end());
                all.push_back(f.Pts.front());
                starts.push_back(f.Pts.front());
            }
            for (size_t k = starts.size(); k-- > 1;)
                all.push_back(starts[k - 1]);
            if (all.size() >= 3) {
                FigureState();
                C_.Pen.Style = psClear;
                C_.Polygon(all);
            }
        }
        if (stroke) {
            LineState();
            for (const TFigure& f : figs) {
                std::vector<TPoint> pts = f.Pts;
                if (f.Closed && pts.size() >= 2)
                    pts.push_back(pts.front());
                if (pts.size() >= 2)
                    C_.Polyline(pts);
            }
        }
    }

    // Path records and the drawing records inside a path; false for a
    // record that is not one of them.
    bool PlayPath(const TEmfRecord& r)
    {
        switch (r.Type) {
        case EMR_BEGINPATH:
            Path_.clear();
            PathCount_ = 0;
            InPath_ = true;
            PathPos_ = TPointF{static_cast<long double>(C_.PenPos.x), static_cast<long double>(C_.PenPos.y)};
            PathStart_ = PathPos_;
            return true;
        case EMR_ENDPATH:
            if (InPath_)
                C_.PenPos = Round(PathPos_);
            InPath_ = false;
            return true;
        case EMR_ABORTPATH:
            InPath_ = false;
            Path_.clear();
            PathCount_ = 0;
            return true;
        case EMR_CLOSEFIGURE:
            if (InPath_ && !Path_.empty() && !Path_.back().Closed) {
                Path_.back().Closed = true;
                PathPos_ = PathStart_;
            }
            return true;
        case EMR_FILLPATH:
        case EMR_STROKEPATH:
        case EMR_STROKEANDFILLPATH:
            if (!InPath_)
                DrawFigures(Path_, r.Type != EMR_STROKEPATH, r.Type != EMR_FILLPATH);
            Path_.clear();
            PathCount_ = 0;
            InPath_ = false;
            return true;
        default: break;
        }
        if (!InPath_)
            return false;
        if (PathPoints() > MaxPathPoints)
            return IsPathDrawing(r.Type);
        const size_t figures = Path_.size(), lastPoints = Path_.empty() ? 0 : Path_.back().Pts.size();
        const bool taken = GatherPath(r);
        // count what the record added
        if (figures > 0)
            PathCount_ += Path_[figures - 1].Pts.size() - lastPoints;
        for (size_t i = figures; i < Path_.size(); ++i)
            PathCount_ += Path_[i].Pts.size();
        return taken;
    }

    static bool IsPathDrawing(uint32_t type)
    {
        switch (type) {
        case EMR_MOVETOEX: case EMR_LINETO: case EMR_POLYLINETO: case EMR_POLYLINETO16: case EMR_POLYBEZIERTO:
        case EMR_POLYBEZIERTO16: case EMR_POLYBEZIER: case EMR_POLYBEZIER16: case EMR_POLYLINE: case EMR_POLYLINE16:
        case EMR_POLYGON: case EMR_POLYGON16: case EMR_POLYPOLYLINE: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON:
        case EMR_POLYPOLYGON16: case EMR_RECTANGLE: case EMR_ELLIPSE: case EMR_EXTTEXTOUTW: case EMR_ARC:
        case EMR_CHORD: case EMR_PIE: return true;
        default: return false;
        }
    }

    // A drawing record inside a path adds to it; false for the others.
    bool GatherPath(const TEmfRecord& r)
    {
        switch (r.Type) {
        case EMR_MOVETOEX: PathMove(MapF(r.Points[0])); break;
        case EMR_LINETO:
            Append(PathFigure(), Map(r.Points[0]));
            PathPos_ = MapF(r.Points[0]);
            break;
        case EMR_POLYLINETO:
        case EMR_POLYLINETO16:
            for (const TPoint& p : r.Points)
                Append(PathFigure(), Map(p));
            if (!r.Points.empty())
                PathPos_ = MapF(r.Points.back());
            break;
        case EMR_POLYBEZIERTO:
        case EMR_POLYBEZIERTO16: {
            const TPointF from = PathPos_;
            Flatten(from, r.Points, 0, PathFigure());
            if (r.Points.size() >= 3)
                PathPos_ = MapF(r.Points[(r.Points.size() / 3) * 3 - 1]);
            break;
        }
        case EMR_POLYBEZIER:
        case EMR_POLYBEZIER16:
            if (r.Points.empty())
                break;
            PathMove(MapF(r.Points[0]));
            Flatten(PathPos_, r.Points, 1, Path_.back().Pts);
            if (r.Points.size() >= 4)
                PathPos_ = MapF(r.Points[((r.Points.size() - 1) / 3) * 3]);
            break;
        case EMR_POLYLINE:
        case EMR_POLYLINE16:
        case EMR_POLYGON:
        case EMR_POLYGON16:
            PathAdd(Mapped(r.Points), r.Type == EMR_POLYGON || r.Type == EMR_POLYGON16);
            break;
        case EMR_POLYPOLYLINE:
        case EMR_POLYPOLYLINE16:
        case EMR_POLYPOLYGON:
        case EMR_POLYPOLYGON16: {
            const bool closed = r.Type == EMR_POLYPOLYGON || r.Type == EMR_POLYPOLYGON16;
            for (TFigure& f : Split(r, closed))
                PathAdd(f.Pts, closed);
            break;
        }
        case EMR_RECTANGLE:
        case EMR_ELLIPSE: PathAdd(BoxOutline(r.Box, r.Type == EMR_ELLIPSE), true); break;
        case EMR_EXTTEXTOUTW:
        case EMR_ARC:
        case EMR_CHORD:
        case EMR_PIE: break; // outlines of texts and arcs are not gathered: nothing is drawn
        default: return false; // objects and settings take effect as ever
        }
        return true;
    }

    // The transforms and the saved states.
    bool PlayTransform(const TEmfRecord& r)
    {
        switch (r.Type) {
        case EMR_SETMAPMODE:
            if (r.Value >= 1 && r.Value <= 8)
                St_.MapMode = r.Value;
            break;
        case EMR_SETWINDOWEXTEX: St_.WinExt = r.Points[0]; break;
        case EMR_SETWINDOWORGEX: St_.WinOrg = r.Points[0]; break;
        case EMR_SETVIEWPORTEXTEX: St_.VpExt = r.Points[0]; break;
        case EMR_SETVIEWPORTORGEX: St_.VpOrg = r.Points[0]; break;
        case EMR_SCALEVIEWPORTEXTEX:
        case EMR_SCALEWINDOWEXTEX: {
            TPoint& ext = r.Type == EMR_SCALEVIEWPORTEXTEX ? St_.VpExt : St_.WinExt;
            if (r.Box.Top != 0 && r.Box.Bottom != 0) {
                ext.x = int32_t(std::clamp<int64_t>(int64_t(ext.x) * r.Box.Left / r.Box.Top, INT32_MIN, INT32_MAX));
                ext.y = int32_t(std::clamp<int64_t>(int64_t(ext.y) * r.Box.Right / r.Box.Bottom, INT32_MIN, INT32_MAX));
            }
            break;
        }
        case EMR_SETWORLDTRANSFORM:
        case EMR_MODIFYWORLDTRANSFORM: {
            const auto& m = r.Xform;
            const TAffine x{m[0], m[1], m[2], m[3], m[4], m[5]};
            if (r.Type == EMR_SETWORLDTRANSFORM || r.Value == 4)
                St_.World = x;
            else if (r.Value == 1)
                St_.World = TAffine{};
            else if (r.Value == 2) // left multiply: the new map first
                St_.World = St_.World.After(x);
            else if (r.Value == 3) // right multiply: the new map after
                St_.World = x.After(St_.World);
            break;
        }
        case EMR_SAVEDC:
            if (Saved_.size() < MaxSavedStates)
                Saved_.push_back(TSaved{St_, Pen_, Brush_, Font_, FontPixels_, Bk_, BkColor_, TextColor_, Align_,
                                        Rop_, Fill_});
            break;
        case EMR_RESTOREDC: {
            const int32_t level = int32_t(r.Value);
            // negative: that many back; positive: the state saved as that one
            const int64_t keep = level < 0 ? int64_t(Saved_.size()) + level : int64_t(level) - 1;
            if (keep < 0 || keep >= int64_t(Saved_.size()))
                break;
            const TSaved& t = Saved_[size_t(keep)];
            St_ = t.St;
            Pen_ = t.Pen;
            Brush_ = t.Brush;
            Font_ = t.Font;
            FontPixels_ = t.FontPixels;
            Bk_ = t.Bk;
            BkColor_ = t.BkColor;
            TextColor_ = t.TextColor;
            Align_ = t.Align;
            Rop_ = t.Rop;
            Fill_ = t.Fill;
            Saved_.resize(size_t(keep));
            break;
        }
        default: return false;
        }
        Update();
        return true;
    }

    void Play(const TEmfRecord& r)
    {
        if (PlayTransform(r) || PlayPath(r))
            return;
        const std::optional<TPoint> afterText = AfterText_;
        AfterText_.reset();
        switch (r.Type) {
        case EMR_SETBKMODE: Bk_ = r.Value; break;
        case EMR_SETBKCOLOR: BkColor_ = r.Value & 0xFFFFFF; break;
        case EMR_SETTEXTCOLOR: TextColor_ = r.Value & 0xFFFFFF; break;
        case EMR_SETTEXTALIGN: Align_ = r.Value; break;
        case EMR_SETROP2: Rop_ = r.Value; break;
        case EMR_SETPOLYFILLMODE: Fill_ = r.Value == uint32_t(WINDING) ? WINDING : ALTERNATE; break;
        case EMR_CREATEPEN:
        case EMR_EXTCREATEPEN:
        case EMR_CREATEBRUSHINDIRECT:
        case EMR_CREATEDIBPATTERNBRUSHPT:
        case EMR_EXTCREATEFONTINDIRECTW: Objects_[r.Handle] = r; break;
        case EMR_SELECTOBJECT: Select(r.Handle); break;
        case EMR_DELETEOBJECT: Objects_.erase(r.Handle); break;
        case EMR_MOVETOEX: {
            const TPoint p = Map(r.Points[0]);
            if (afterText && *afterText == p)
                C_.PenPos = p;
            else
                C_.MoveTo(p.x, p.y);
            break;
        }
        case EMR_LINETO: {
            LineState();
            const TPoint p = Map(r.Points[0]);
            C_.LineTo(p.x, p.y);
            break;
        }
        case EMR_POLYLINE16:
        case EMR_POLYLINE:
        case EMR_POLYGON16:
        case EMR_POLYGON: {
            const bool polygon = r.Type == EMR_POLYGON16 || r.Type == EMR_POLYGON;
            Points_.resize(r.Points.size());
            for (size_t i = 0; i < r.Points.size(); ++i)
                Points_[i] = Map(r.Points[i]);
            if (polygon) {
                FigureState();
                C_.Polygon(Points_);
            } else {
                LineState();
                C_.Polyline(Points_);
            }
            break;
        }
        case EMR_POLYLINETO:
        case EMR_POLYLINETO16:
            LineState();
            for (const TPoint& p : r.Points) {
                const TPoint q = Map(p);
                C_.LineTo(q.x, q.y);
            }
            break;
        case EMR_POLYBEZIERTO:
        case EMR_POLYBEZIERTO16:
        case EMR_POLYBEZIER:
        case EMR_POLYBEZIER16: {
            const bool to = r.Type == EMR_POLYBEZIERTO || r.Type == EMR_POLYBEZIERTO16;
            if (!to && r.Points.empty())
                break;
            const TPointF start = to ? TPointF{static_cast<long double>(C_.PenPos.x),
                                               static_cast<long double>(C_.PenPos.y)}
                                     : MapF(r.Points[0]);
            Points_.assign(1, Round(start));
            Flatten(start, r.Points, to ? 0 : 1, Points_);
            LineState();
            if (Points_.size() >= 2)
                C_.Polyline(Points_);
            if (to)
                C_.PenPos = Points_.back();
            break;
        }
        case EMR_POLYPOLYLINE:
        case EMR_POLYPOLYLINE16: DrawFigures(Split(r, false), false, true); break;
        case EMR_POLYPOLYGON:
        case EMR_POLYPOLYGON16: DrawFigures(Split(r, true), true, true); break;
        case EMR_RECTANGLE:
        case EMR_ELLIPSE: {
            if (!Upright()) {
                DrawFigures({TFigure{BoxOutline(r.Box, r.Type == EMR_ELLIPSE), true}}, true, true);
                break;
            }
            FigureState();
            const TRect b = MapBox(r.Box);
            if (r.Type == EMR_RECTANGLE)
                C_.Rectangle(b.Left, b.Top, b.Right, b.Bottom);
            else
                C_.Ellipse(b.Left, b.Top, b.Right, b.Bottom);
            break;
        }
        case EMR_ARC:
        case EMR_CHORD:
        case EMR_PIE: {
            const TRect b = MapBox(r.Box);
            const TPoint s = Map(r.Points[0]), e = Map(r.Points[1]);
            if (r.Type == EMR_ARC) {
                LineState();
                C_.Arc(b.Left, b.Top, b.Right, b.Bottom, s.x, s.y, e.x, e.y);
            } else {
                FigureState();
                if (r.Type == EMR_PIE)
                    C_.Pie(b.Left, b.Top, b.Right, b.Bottom, s.x, s.y, e.x, e.y);
                else
                    C_.Chord(b.Left, b.Top, b.Right, b.Bottom, s.x, s.y, e.x, e.y);
            }
            break;
        }
        case EMR_EXTTEXTOUTW: Text(r); break;
        case EMR_SETPIXELV: {
            const TPoint p = Map(r.Points[0]);
            C_.SetPixel(p.x, p.y, r.Color & 0xFFFFFF);
            break;
        }
        case EMR_BITBLT:
        case EMR_STRETCHDIBITS: Blit(r); break;
        default: break;
        }
    }

    const TMetafile& Metafile_;
    TCanvas& C_;
    const int Ppi_;
    long double Ox_ = 0, Oy_ = 0, Sx_ = 1, Sy_ = 1;
    int Tx_ = 0, Ty_ = 0;

    // The device context as the format starts it.
    TPen Pen_{clBlack, 0, psSolid, pmCopy};
    TBrush Brush_{clWhite, bsSolid, nullptr};
    TFont Font_{};
    int FontPixels_ = 16;
    uint32_t Bk_ = EMF_OPAQUE;
    TColor BkColor_ = clWhite;
    TColor TextColor_ = clBlack;
    uint32_t Align_ = 0;
    uint32_t Rop_ = EMF_R2_COPYPEN;
    int Fill_ = ALTERNATE;
    std::unordered_map<uint32_t, TEmfRecord> Objects_;
    std::optional<TPoint> AfterText_;
    std::vector<TPoint> Points_;

    // The transforms in force.
    struct TState {
        TAffine World;
        uint32_t MapMode = 1; // MM_TEXT
        TPoint WinOrg{0, 0}, WinExt{1, 1}, VpOrg{0, 0}, VpExt{1, 1};
    };
    TState St_;
    TAffine Full_; // the page after the world transform
    // What EMR_SAVEDC keeps.
    struct TSaved {
        TState St;
        TPen Pen;
        TBrush Brush;
        TFont Font;
        int FontPixels;
        uint32_t Bk;
        TColor BkColor, TextColor;
        uint32_t Align, Rop;
        int Fill;
    };
    static constexpr size_t MaxSavedStates = 4096;
    std::vector<TSaved> Saved_;
    // The path being gathered or waiting to be filled or outlined.
    std::vector<TFigure> Path_;
    size_t PathCount_ = 0; // the points of Path_
    bool InPath_ = false;
    TPointF PathPos_, PathStart_;
};

// A canvas on the painter of whatever a metafile is drawn on. On a raster
// image it reaches the pixels as the raster canvas does, so one-pixel lines
// and the pen modes come out the same.
class TPlaybackCanvas final : public TPainterCanvas {
public:
    explicit TPlaybackCanvas(QPainter& painter) : TPainterCanvas(painter), P_(painter) {}

    TColor GetPixel(int x, int y) override
    {
        const TPixels32 px = Pixels32();
        if (!px.Bits || x < 0 || y < 0 || x >= px.Width || y >= px.Height)
            return CLR_INVALID;
        const uint32_t c = px.Bits[std::ptrdiff_t(y) * px.Stride + x];
        return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
    void SetPixel(int x, int y, TColor c) override
    {
        const TPixels32 px = Pixels32();
        if (px.Bits) {
            if (x >= 0 && y >= 0 && x < px.Width && y < px.Height)
                px.Bits[std::ptrdiff_t(y) * px.Stride + x] =
                    0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
            return;
        }
        if (P_.isActive())
            P_.fillRect(QRect(x, y, 1, 1), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    TRect ClipRect() const override
    {
        const QPaintDevice* d = P_.device();
        return d ? TRect{0, 0, d->width(), d->height()} : TRect{};
    }

protected:
    TPixels32 Pixels32() override
    {
        QPaintDevice* d = P_.device();
        if (!d || d->devType() != QInternal::Image || !P_.deviceTransform().isIdentity() || P_.hasClipping())
            return {};
        auto* image = static_cast<QImage*>(d);
        const QImage::Format f = image->format();
        if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
            return {};
        // The painter is open on the image, so its present buffer is the one
        // painted into.
        return TPixels32{reinterpret_cast<uint32_t*>(const_cast<uchar*>(image->constBits())),
                         image->bytesPerLine() / 4, image->width(), image->height(), 0, 0};
    }

private:
    QPainter& P_;
};

} // namespace

void TMetafile::Play(TCanvas& canvas, const TRect& target) const
{
    if (Index_.empty() || target.Right <= target.Left || target.Bottom <= target.Top)
        return;
    TPlayer(*this, canvas, target).Run();
}

void TMetafile::PaintTo(QPainter& painter, const QRect& target) const
{
    if (!painter.isActive() || Index_.empty() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    {
        TPlaybackCanvas canvas(painter);
        Play(canvas, TRect{target.left(), target.top(), target.left() + target.width(), target.top() + target.height()});
    }
    painter.restore();
}

// ---------------------------------------------------------------------------
// Clipboard

namespace {
const char* const MimeTypes[] = {"image/emf", "image/x-emf"};
constexpr int ClipboardPictureSide = 4096;
} // namespace

void TMetafile::CopyToClipboard() const
{
    if (!qGuiApp)
        return;
    const std::string bytes = SaveToBytes();
    auto* mime = new QMimeData;
    const QByteArray data(bytes.data(), qsizetype(bytes.size()));
    for (const char* type : MimeTypes)
        mime->setData(QString::fromLatin1(type), data);
    const int w = Width(), h = Height();
    if (w > 0 && h > 0) {
        const double k = std::min(1.0, double(ClipboardPictureSide) / std::max(w, h));
        QImage picture(std::max(1, int(w * k)), std::max(1, int(h * k)), QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            PaintTo(p, picture.rect());
        }
        mime->setImageData(picture);
    }
    QGuiApplication::clipboard()->setMimeData(mime);
}

bool TMetafile::ClipboardHasMetafile()
{
    if (!qGuiApp)
        return false;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return false;
    for (const char* type : MimeTypes)
        if (mime->hasFormat(QString::fromLatin1(type)))
            return true;
    return false;
}

bool TMetafile::LoadFromClipboard()
{
    if (!qGuiApp)
        return false;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return false;
    for (const char* type : MimeTypes) {
        if (!mime->hasFormat(QString::fromLatin1(type)))
            continue;
        const QByteArray data = mime->data(QString::fromLatin1(type));
        LoadFromBytes(std::string_view(data.constData(), size_t(data.size())), "из буфера обмена");
        return true;
    }
    return false;
}
