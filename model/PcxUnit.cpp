#include "model/PcxUnit.h"

#include "platform/BinaryIO.h"
#include "platform/Numbers.h"

#include <QByteArray>
#include <QImage>

#include <cstring>
#include <vector>

namespace {

constexpr size_t kBmpFileHeader = 14;
constexpr size_t kBmpInfoHeader = 40;
// A decoded picture larger than this is refused (the image would not fit).
constexpr uint64_t kMaxBmpBytes = 256ull * 1024 * 1024;

std::string NameOf(const std::string& fileName)
{
    return fileName.empty() ? std::string("PCX") : fileName;
}

[[noreturn]] void FailAt(const std::string& fileName, const std::string& what, size_t offset)
{
    const std::string name = NameOf(fileName);
    throw EReadError(name, "Ошибка в файле " + name + ": " + what + " (смещение " + std::to_string(offset) + ")",
                     static_cast<int64_t>(offset));
}

[[noreturn]] void FailSize(const std::string& fileName, const std::string& what)
{
    const std::string name = NameOf(fileName);
    throw EFileError(name, "Ошибка в файле " + name + ": " + what);
}

void Put16(std::string& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }
void Put32(std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// The most bytes n bytes of run-length data can produce.
uint64_t MaxDecoded(uint64_t n)
{
    return (n / 2) * 63 + (n % 2);
}

// The decoders: the BMP info block (header and palette) and the rows.
class TDecoder {
public:
    TDecoder(std::string_view file, const TPcxHeader& h, const std::string& name) : File_(file), H_(h), Name_(name)
    {
        Width_ = static_cast<int64_t>(h.Xmax) - h.Xmin + 1;
        Height_ = static_cast<int64_t>(h.Ymax) - h.Ymin + 1;
    }
    virtual ~TDecoder() = default;

    std::string Decode()
    {
        if (Width_ <= 0 || Height_ <= 0)
            FailSize(Name_, "неверные размеры рисунка (" + std::to_string(Width_) + " × " + std::to_string(Height_) + ")");
        if (H_.BytesPerLine == 0) FailSize(Name_, "в строке рисунка 0 байт");
        CheckWidth();
        Stride_ = RowStride();
        const uint64_t pixelBytes = static_cast<uint64_t>(Stride_) * static_cast<uint64_t>(Height_);
        const uint64_t infoSize = kBmpInfoHeader + PaletteSize();
        const uint64_t total = pixelBytes + infoSize + kBmpFileHeader;
        if (total > kMaxBmpBytes) FailSize(Name_, "рисунок слишком велик");
        const size_t dataEnd = DataEnd();
        if (dataEnd < kPcxPixelsStart) FailAt(Name_, "нет строк рисунка", File_.size());
        // Runs code at most 63 bytes in two: a picture larger than its data can
        // code is cut short, whatever its runs say.
        const uint64_t needed = static_cast<uint64_t>(DecodedPerRow()) * static_cast<uint64_t>(Height_);
        if (MaxDecoded(dataEnd - kPcxPixelsStart) < needed) FailAt(Name_, "строки рисунка обрываются", dataEnd);

        std::string out(static_cast<size_t>(total), '\0');
        out[0] = 'B';
        out[1] = 'M';
        Put32(out, 2, static_cast<uint32_t>(total));
        Put32(out, 10, static_cast<uint32_t>(infoSize + kBmpFileHeader));
        size_t at = kBmpFileHeader;
        Put32(out, at + 0, kBmpInfoHeader);
        Put32(out, at + 4, static_cast<uint32_t>(Width_));
        Put32(out, at + 8, static_cast<uint32_t>(Height_));
        Put16(out, at + 12, 1);
        Put16(out, at + 14, static_cast<uint16_t>(BmpBits()));
        Put32(out, at + 16, 0); // no compression
        Put32(out, at + 20, static_cast<uint32_t>(pixelBytes));
        Put32(out, at + 32, ColorsUsed());
        FillPalette(out.data() + kBmpFileHeader + kBmpInfoHeader);

        const size_t pixelOffset = static_cast<size_t>(infoSize + kBmpFileHeader);
        std::vector<uint8_t> row(Stride_);
        std::vector<uint8_t> merged(Stride_);
        const std::string_view data = File_.substr(0, dataEnd);
        size_t pos = kPcxPixelsStart;
        for (int64_t r = 0; r < Height_; ++r) {
            std::fill(row.begin(), row.end(), 0);
            ReadRleBytes(data, pos, DecodedPerRow(), row.data(), row.size(), Name_);
            const uint8_t* bytes = Arrange(row, merged);
            const size_t dest = pixelOffset + static_cast<size_t>(Stride_) * static_cast<size_t>(Height_ - 1 - r);
            std::memcpy(out.data() + dest, bytes, Stride_);
        }
        return out;
    }

protected:
    virtual void CheckWidth() const = 0;
    virtual size_t RowStride() const = 0;
    virtual size_t DecodedPerRow() const = 0;
    virtual size_t PaletteSize() const = 0;
    virtual int BmpBits() const = 0;
    virtual uint32_t ColorsUsed() const = 0;
    virtual size_t DataEnd() const { return File_.size(); }
    virtual void FillPalette(char* palette) const = 0;
    // The decoded row as BMP bytes (stride bytes).
    virtual const uint8_t* Arrange(const std::vector<uint8_t>& row, std::vector<uint8_t>& merged) const = 0;

    std::string_view File_;
    TPcxHeader H_;
    std::string Name_;
    int64_t Width_ = 0;
    int64_t Height_ = 0;
    size_t Stride_ = 0;
};

// 8 bits per pixel in one plane; the palette at the end of the file.
class TDecoder256 : public TDecoder {
public:
    using TDecoder::TDecoder;

protected:
    bool HasPalette() const
    {
        return File_.size() >= kPcxPixelsStart + 769 && static_cast<uint8_t>(File_[File_.size() - 769]) == 12;
    }
    void CheckWidth() const override
    {
        if (Width_ > H_.BytesPerLine)
            FailSize(Name_, "ширина рисунка " + std::to_string(Width_) + " больше строки в " +
                                std::to_string(H_.BytesPerLine) + " байт");
    }
    size_t RowStride() const override { return (static_cast<size_t>(H_.BytesPerLine) + 3) / 4 * 4; }
    size_t DecodedPerRow() const override { return H_.BytesPerLine; }
    size_t PaletteSize() const override { return 1024; }
    int BmpBits() const override { return 8; }
    uint32_t ColorsUsed() const override { return 256; }
    // The rows end where the palette begins.
    size_t DataEnd() const override { return HasPalette() ? File_.size() - 769 : File_.size(); }
    void FillPalette(char* pal) const override
    {
        if (HasPalette()) {
            const char* src = File_.data() + File_.size() - 768;
            for (int i = 0; i < 256; ++i) {
                pal[4 * i + 0] = src[3 * i + 2];
                pal[4 * i + 1] = src[3 * i + 1];
                pal[4 * i + 2] = src[3 * i + 0];
                pal[4 * i + 3] = 0;
            }
        } else {
            // No palette in the file: a grey ramp, as scanned rasters have.
            for (int i = 0; i < 256; ++i) {
                pal[4 * i + 0] = pal[4 * i + 1] = pal[4 * i + 2] = static_cast<char>(i);
                pal[4 * i + 3] = 0;
            }
        }
    }
    const uint8_t* Arrange(const std::vector<uint8_t>& row, std::vector<uint8_t>&) const override
    {
        return row.data();
    }
};

// 1 bit per pixel in four planes; the palette in the header.
class TDecoder16 : public TDecoder {
public:
    using TDecoder::TDecoder;

protected:
    void CheckWidth() const override
    {
        if (Width_ > 8 * static_cast<int64_t>(H_.BytesPerLine))
            FailSize(Name_, "ширина рисунка " + std::to_string(Width_) + " больше строки в " +
                                std::to_string(H_.BytesPerLine) + " байт");
    }
    size_t RowStride() const override { return 4 * static_cast<size_t>(H_.BytesPerLine); }
    size_t DecodedPerRow() const override { return 4 * static_cast<size_t>(H_.BytesPerLine); }
    size_t PaletteSize() const override { return 64; }
    int BmpBits() const override { return 4; }
    uint32_t ColorsUsed() const override { return 0; }
    void FillPalette(char* pal) const override
    {
        for (int i = 0; i < 16; ++i) {
            pal[4 * i + 0] = static_cast<char>(H_.Palette16[static_cast<size_t>(3 * i + 2)]);
            pal[4 * i + 1] = static_cast<char>(H_.Palette16[static_cast<size_t>(3 * i + 1)]);
            pal[4 * i + 2] = static_cast<char>(H_.Palette16[static_cast<size_t>(3 * i + 0)]);
            pal[4 * i + 3] = 0;
        }
    }
    // The four planes of a row one after the other become 4-bit pixels: of
    // output byte i at position k, the high nibble holds bit 7 − 2i and the
    // low nibble bit 6 − 2i of the planes' bytes, plane j giving bit j.
    const uint8_t* Arrange(const std::vector<uint8_t>& row, std::vector<uint8_t>& merged) const override
    {
        const size_t bpl = H_.BytesPerLine;
        for (size_t k = 0; k < bpl; ++k) {
            const uint8_t p[4] = {row[k], row[bpl + k], row[2 * bpl + k], row[3 * bpl + k]};
            for (int i = 0; i < 4; ++i) {
                uint8_t hi = 0, lo = 0;
                for (int j = 0; j < 4; ++j) {
                    hi |= static_cast<uint8_t>(((p[j] >> (7 - 2 * i)) & 1) << j);
                    lo |= static_cast<uint8_t>(((p[j] >> (6 - 2 * i)) & 1) << j);
                }
                merged[4 * k + static_cast<size_t>(i)] = static_cast<uint8_t>((hi << 4) | lo);
            }
        }
        return merged.data();
    }
};

} // namespace

TPcxHeader ReadPcxHeader(std::string_view bytes, const std::string& fileName)
{
    TBinaryReader r(bytes, NameOf(fileName));
    r.Need(70, "заголовок PCX обрывается");
    TPcxHeader h;
    h.Maker = r.ReadU8();
    r.Skip(2);
    h.BitsPerPixel = r.ReadU8();
    h.Xmin = r.ReadU16();
    h.Ymin = r.ReadU16();
    h.Xmax = r.ReadU16();
    h.Ymax = r.ReadU16();
    r.Seek(16);
    const std::string_view pal = r.ReadBytes(48);
    std::memcpy(h.Palette16.data(), pal.data(), 48);
    r.Seek(65);
    h.Planes = r.ReadU8();
    h.BytesPerLine = r.ReadU16();
    return h;
}

TPcxKind PcxKind(const TPcxHeader& h)
{
    if (h.Maker != 10) return TPcxKind::None;
    if (h.BitsPerPixel == 8 && h.Planes == 1) return TPcxKind::Colors256;
    if (h.BitsPerPixel == 1 && h.Planes == 4) return TPcxKind::Colors16;
    return TPcxKind::None;
}

void ReadRleBytes(std::string_view data, size_t& pos, size_t count, uint8_t* out, size_t capacity,
                  const std::string& fileName)
{
    size_t written = 0;
    while (written < count) {
        if (pos >= data.size()) FailAt(fileName, "строки рисунка обрываются", pos);
        const uint8_t b = static_cast<uint8_t>(data[pos++]);
        if (b < 192) {
            if (written < capacity) out[written] = b;
            ++written;
            continue;
        }
        if (pos >= data.size()) FailAt(fileName, "строки рисунка обрываются", pos);
        const uint8_t v = static_cast<uint8_t>(data[pos++]);
        const size_t n = b - 192u;
        const size_t fits = written < capacity ? std::min(n, capacity - written) : 0;
        if (fits) std::memset(out + written, v, fits);
        written += n;
    }
}

std::optional<std::string> DecodePcx(std::string_view bytes, const std::string& fileName)
{
    if (bytes.size() < 70) return std::nullopt;
    const TPcxHeader h = ReadPcxHeader(bytes, fileName);
    switch (PcxKind(h)) {
    case TPcxKind::Colors256: return TDecoder256(bytes, h, fileName).Decode();
    case TPcxKind::Colors16: return TDecoder16(bytes, h, fileName).Decode();
    default: return std::nullopt;
    }
}

void TPCXBitmap::LoadFromStream(std::string_view bytes, const std::string& fileName)
{
    const std::optional<std::string> bmp = DecodePcx(bytes, fileName);
    const std::string_view source = bmp ? std::string_view(*bmp) : bytes;
    QImage image;
    if (source.size() > static_cast<size_t>(kMaxBmpBytes)) FailSize(fileName, "рисунок слишком велик");
    if (!image.loadFromData(reinterpret_cast<const uchar*>(source.data()), static_cast<int>(source.size()), "BMP")) {
        const std::string name = NameOf(fileName);
        if (bmp) FailSize(name, "рисунок не удалось загрузить");
        throw EInvalidGraphic(name, "Файл " + name + " не является рисунком PCX (16 или 256 цветов) или BMP");
    }
    Assign(image.convertToFormat(QImage::Format_RGB32));
    if (bmp) {
        Header_ = ReadPcxHeader(bytes, fileName);
        Kind_ = PcxKind(Header_);
    } else {
        Header_ = TPcxHeader{};
        Kind_ = TPcxKind::None;
    }
}

void TPCXBitmap::LoadFromFile(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    LoadFromStream(bytes, path);
}
