// The PCX reader: pictures written by Pillow (python3-pil) in several bit
// depths, 16-colour pictures built here and read back by Pillow, the BMP
// image the decoders produce, and damaged or hostile files.

#include "fuzz/PcxSeeds.h"
#include "model/PcxUnit.h"
#include "platform/BinaryIO.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <vector>

namespace {

// Debian's interpreter first: it is the one python3-pil belongs to.
QString Python()
{
    return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

bool RunPython(const std::string& script, std::string* output = nullptr)
{
    QProcess p;
    p.start(Python(), {"-c", QString::fromStdString(script)});
    if (!p.waitForFinished(60000)) return false;
    if (output) *output = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PillowThere()
{
    static const bool there = RunPython("import PIL.Image");
    return there;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The pixels of a ".rgb" file: width, height (uint32) and R, G, B a pixel.
struct TRgb {
    int W = 0, H = 0;
    std::string Pixels;
};
TRgb ReadRgb(const std::string& path)
{
    TRgb r;
    const std::string b = ReadBytes(path);
    if (b.size() < 8) return r;
    uint32_t w, h;
    std::memcpy(&w, b.data(), 4);
    std::memcpy(&h, b.data() + 4, 4);
    r.W = static_cast<int>(w);
    r.H = static_cast<int>(h);
    r.Pixels = b.substr(8);
    return r;
}

// Every pixel of the bitmap equals the reference.
void ExpectSamePixels(TBitmap& bmp, const TRgb& ref)
{
    ASSERT_EQ(bmp.Width(), ref.W);
    ASSERT_EQ(bmp.Height(), ref.H);
    ASSERT_EQ(ref.Pixels.size(), static_cast<size_t>(ref.W) * static_cast<size_t>(ref.H) * 3);
    const QImage& img = bmp.Image();
    int bad = 0;
    for (int y = 0; y < ref.H; ++y)
        for (int x = 0; x < ref.W; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(ref.W) + static_cast<size_t>(x)) * 3;
            const QRgb want = qRgb(static_cast<uint8_t>(ref.Pixels[i]), static_cast<uint8_t>(ref.Pixels[i + 1]),
                                   static_cast<uint8_t>(ref.Pixels[i + 2]));
            if ((img.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF) && ++bad <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(bad, 0);
}

// A PCX file of our own, with the runs coded as written.
struct TPcxBuilder {
    uint8_t Bits = 8, Planes = 1;
    uint16_t Width = 1, Height = 1, Bpl = 2;
    std::array<uint8_t, 48> Palette16{};
    std::string Data;    // the coded rows
    std::string Palette; // 769 bytes (12 and the triplets) or empty
    std::string Bytes() const
    {
        std::string h(128, '\0');
        h[0] = 10;
        h[1] = 5;
        h[2] = 1;
        h[3] = static_cast<char>(Bits);
        const uint16_t xmax = static_cast<uint16_t>(Width - 1), ymax = static_cast<uint16_t>(Height - 1);
        std::memcpy(&h[8], &xmax, 2);
        std::memcpy(&h[10], &ymax, 2);
        std::memcpy(&h[16], Palette16.data(), 48);
        h[65] = static_cast<char>(Planes);
        std::memcpy(&h[66], &Bpl, 2);
        return h + Data + Palette;
    }
    // Codes bytes plainly: values of 192 and above as runs of one.
    void Literal(const std::vector<uint8_t>& bytes)
    {
        for (uint8_t b : bytes) {
            if (b >= 192) Data += static_cast<char>(193);
            Data += static_cast<char>(b);
        }
    }
    void Run(int count, uint8_t value)
    {
        Data += static_cast<char>(192 + count);
        Data += static_cast<char>(value);
    }
};

std::string GreyPalette()
{
    std::string p(1, '\x0c');
    for (int i = 0; i < 256; ++i) p += std::string(3, static_cast<char>(255 - i));
    return p;
}

class PcxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    std::string Path(const std::string& name) const { return Dir.filePath(QString::fromStdString(name)).toStdString(); }
    // Pillow writes the picture of `make` (a Python expression building image
    // `im`) as <name>.pcx, and its own RGB reading of that file as <name>.rgb.
    void PillowWrite(const std::string& name, const std::string& make)
    {
        const std::string script = "from PIL import Image\nimport struct, random\nrandom.seed(7)\n" + make +
                                   "\nim.save(r'" + Path(name + ".pcx") + "')\n" + RgbOf(Path(name + ".pcx"), name);
        std::string out;
        ASSERT_TRUE(RunPython(script, &out)) << out;
    }
    std::string RgbOf(const std::string& pcx, const std::string& name) const
    {
        return "rd = Image.open(r'" + pcx + "').convert('RGB')\n"
               "open(r'" + Path(name + ".rgb") + "', 'wb').write(struct.pack('<II', rd.width, rd.height) + rd.tobytes())\n";
    }
    QTemporaryDir Dir;
};

} // namespace

TEST_F(PcxTest, PillowPicturesDecodeToTheirPixels)
{
    if (!PillowThere()) GTEST_SKIP() << "python3-pil is not installed (scripts/setup installs it)";
    const struct {
        const char* Name;
        const char* Make;
    } cases[] = {
        // 256 colours with a palette, odd width (rows padded to 4 bytes).
        {"p3", "im = Image.new('P', (3, 2))\n"
               "im.putpalette([v for i in range(256) for v in ((i*7)%256, (i*13)%256, (255-i))])\n"
               "im.putdata([0, 1, 255, 200, 17, 3])"},
        // Long runs and noise across rows of a larger picture.
        {"pbig", "im = Image.new('P', (301, 37))\n"
                 "im.putpalette([v for i in range(256) for v in (i, (i*5)%256, (i*11)%256)])\n"
                 "im.putdata([(x//40)*30 if y % 3 else random.randrange(256) for y in range(37) for x in range(301)])"},
        // Grey levels (8 bits, Pillow writes a grey palette).
        {"grey", "im = Image.new('L', (64, 5))\nim.putdata([(x*4+y*50)%256 for y in range(5) for x in range(64)])"},
        // A single pixel.
        {"one", "im = Image.new('P', (1, 1))\nim.putpalette([10, 20, 30] * 256)\nim.putdata([0])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PillowWrite(c.Name, c.Make);
        TPCXBitmap bmp;
        bmp.LoadFromFile(Path(std::string(c.Name) + ".pcx"));
        EXPECT_EQ(bmp.Kind(), TPcxKind::Colors256);
        ExpectSamePixels(bmp, ReadRgb(Path(std::string(c.Name) + ".rgb")));
    }
}

TEST_F(PcxTest, OtherPcxKindsAreRefused)
{
    if (!PillowThere()) GTEST_SKIP() << "python3-pil is not installed (scripts/setup installs it)";
    PillowWrite("mono", "im = Image.new('1', (20, 4))\nim.putdata([(x+y)%2 for y in range(4) for x in range(20)])");
    PillowWrite("rgb", "im = Image.new('RGB', (5, 4), (10, 200, 30))");
    for (const char* name : {"mono.pcx", "rgb.pcx"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(Path(name));
        EXPECT_EQ(DecodePcx(bytes), std::nullopt);
        TPCXBitmap bmp;
        bmp.SetSize(2, 2);
        EXPECT_THROW(bmp.LoadFromStream(bytes, name), EInvalidGraphic);
        EXPECT_EQ(bmp.Width(), 2); // unchanged
    }
}

TEST_F(PcxTest, SixteenColourPicturesMatchPillowsReading)
{
    if (!PillowThere()) GTEST_SKIP() << "python3-pil is not installed (scripts/setup installs it)";
    // 13 × 3 pixels, 2 bytes a plane line: pixel index = (x + 3y) mod 16.
    TPcxBuilder b;
    b.Bits = 1;
    b.Planes = 4;
    b.Width = 13;
    b.Height = 3;
    b.Bpl = 2;
    for (int i = 0; i < 16; ++i) {
        b.Palette16[static_cast<size_t>(3 * i)] = static_cast<uint8_t>(i * 16);
        b.Palette16[static_cast<size_t>(3 * i + 1)] = static_cast<uint8_t>(255 - i * 16);
        b.Palette16[static_cast<size_t>(3 * i + 2)] = static_cast<uint8_t>(i * 5);
    }
    for (int y = 0; y < 3; ++y)
        for (int plane = 0; plane < 4; ++plane) {
            std::vector<uint8_t> line(2, 0);
            for (int x = 0; x < 16; ++x) {
                const int index = (x + 3 * y) % 16;
                if (index >> plane & 1) line[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
            b.Literal(line);
        }
    const std::string pcx = Path("c16.pcx");
    WriteBytes(pcx, b.Bytes());
    std::string out;
    ASSERT_TRUE(RunPython("from PIL import Image\nimport struct\n" + RgbOf(pcx, "c16"), &out)) << out;

    TPCXBitmap bmp;
    bmp.LoadFromFile(pcx);
    EXPECT_EQ(bmp.Kind(), TPcxKind::Colors16);
    ExpectSamePixels(bmp, ReadRgb(Path("c16.rgb")));
}

TEST(Pcx, EightBitRowsArePaddedToFourBytes)
{
    TPcxBuilder b;
    b.Width = 3;
    b.Height = 2;
    b.Bpl = 3;
    b.Literal({1, 2, 3, 4, 5, 6});
    b.Palette = GreyPalette();
    const auto bmp = DecodePcx(b.Bytes());
    ASSERT_TRUE(bmp);
    uint32_t size, offset, width, height, image;
    uint16_t bits;
    std::memcpy(&size, bmp->data() + 2, 4);
    std::memcpy(&offset, bmp->data() + 10, 4);
    std::memcpy(&width, bmp->data() + 18, 4);
    std::memcpy(&height, bmp->data() + 22, 4);
    std::memcpy(&bits, bmp->data() + 28, 2);
    std::memcpy(&image, bmp->data() + 34, 4);
    EXPECT_EQ(offset, 14u + 40u + 1024u);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(image, 8u); // two rows of 4 bytes
    EXPECT_EQ(size, image + offset);
    ASSERT_EQ(bmp->size(), size);
    // Bottom-up: the first PCX row is the last BMP row.
    EXPECT_EQ(bmp->substr(offset), std::string("\x04\x05\x06\x00\x01\x02\x03\x00", 8));
    // The palette: blue, green, red, 0 (the file's entry i is 255 − i grey).
    EXPECT_EQ(static_cast<uint8_t>((*bmp)[54]), 255);
    EXPECT_EQ(static_cast<uint8_t>((*bmp)[54 + 4 * 255]), 0);
}

TEST(Pcx, SixteenColourRowsOfTwoBytesHoldSixteenPixels)
{
    TPcxBuilder b;
    b.Bits = 1;
    b.Planes = 4;
    b.Width = 16;
    b.Height = 1;
    b.Bpl = 2;
    // Plane 0 all set, plane 3 set for the first pixel only: pixel 0 is 9, the rest 1.
    b.Literal({0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0});
    const auto bmp = DecodePcx(b.Bytes());
    ASSERT_TRUE(bmp);
    uint32_t offset, image;
    uint16_t bits;
    std::memcpy(&offset, bmp->data() + 10, 4);
    std::memcpy(&bits, bmp->data() + 28, 2);
    std::memcpy(&image, bmp->data() + 34, 4);
    EXPECT_EQ(bits, 4);
    EXPECT_EQ(offset, 14u + 40u + 64u);
    EXPECT_EQ(image, 8u);
    EXPECT_EQ(bmp->substr(offset), std::string("\x91\x11\x11\x11\x11\x11\x11\x11", 8));
}

TEST(Pcx, RunBytes)
{
    const struct {
        std::string Data;
        std::string Want;
    } rows[] = {
        {std::string("\xC1\x07\x05", 3), std::string("\x07\x05", 2)},     // 193: the value once
        {std::string("\xC0\x07\x05\x06", 4), std::string("\x05\x06", 2)}, // 192: nothing
        {std::string("\xC3\xFF", 2), std::string("\xFF\xFF", 2)},         // a run past the count fills what fits
    };
    for (const auto& r : rows) {
        uint8_t out[2] = {0, 0};
        size_t pos = 0;
        ReadRleBytes(r.Data, pos, 2, out, 2, "t");
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 2), r.Want);
    }
    uint8_t out[4];
    size_t pos = 0;
    EXPECT_THROW(ReadRleBytes(std::string("\x01\xC5", 2), pos, 4, out, 4, "t"), EReadError);
}

TEST(Pcx, ARunPastItsRowEndsThereAndTheNextRowGoesOn)
{
    TPcxBuilder b;
    b.Width = 4;
    b.Height = 2;
    b.Bpl = 4;
    b.Run(63, 9); // 63 bytes for a row of 4: the rest is dropped
    b.Literal({1, 2, 3, 4});
    b.Palette = GreyPalette();
    const auto bmp = DecodePcx(b.Bytes());
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->substr(14 + 40 + 1024), std::string("\x01\x02\x03\x04\x09\x09\x09\x09", 8));
}

TEST(Pcx, DamagedFilesAreErrors)
{
    TPcxBuilder good;
    good.Width = 8;
    good.Height = 4;
    good.Bpl = 8;
    for (int i = 0; i < 4; ++i) good.Literal({1, 2, 3, 4, 5, 6, 7, 8});
    good.Palette = GreyPalette();
    ASSERT_TRUE(DecodePcx(good.Bytes()));

    // The rows end early.
    TPcxBuilder cut = good;
    cut.Data.resize(cut.Data.size() - 5);
    EXPECT_THROW(DecodePcx(cut.Bytes(), "cut.pcx"), EReadError);
    // A run whose value byte is missing at the very end of the file.
    TPcxBuilder open = good;
    open.Palette.clear();
    open.Data.resize(24);
    open.Data += '\xC5';
    EXPECT_THROW(DecodePcx(open.Bytes()), EReadError);
    // Wider than a line holds.
    TPcxBuilder wide = good;
    wide.Width = 9;
    EXPECT_THROW(DecodePcx(wide.Bytes()), EFileError);
    // Lines of no bytes.
    TPcxBuilder empty = good;
    empty.Bpl = 0;
    EXPECT_THROW(DecodePcx(empty.Bytes()), EFileError);
    // Xmax before Xmin.
    std::string reversed = good.Bytes();
    reversed[4] = 5;
    reversed[8] = 2;
    reversed[9] = 0;
    EXPECT_THROW(DecodePcx(reversed), EFileError);
    // Only the header.
    EXPECT_THROW(DecodePcx(good.Bytes().substr(0, 100)), EReadError);
    // Not even a header: not a PCX.
    EXPECT_EQ(DecodePcx(std::string(10, '\x0a')), std::nullopt);
}

TEST(Pcx, AHugePictureWithLittleDataIsRefusedAtOnce)
{
    // 65535 × 65535 claimed, a few bytes of data: no picture that size is made.
    TPcxBuilder b;
    b.Width = 65535;
    b.Height = 65535;
    b.Bpl = 65535;
    b.Run(63, 1);
    EXPECT_THROW(DecodePcx(b.Bytes()), EFileError);
    TPcxBuilder tall;
    tall.Width = 4;
    tall.Height = 60000;
    tall.Bpl = 4;
    tall.Run(4, 1);
    tall.Palette = GreyPalette();
    EXPECT_THROW(DecodePcx(tall.Bytes()), EReadError);
}

TEST(Pcx, WithoutAPaletteTheLevelsAreGrey)
{
    TPcxBuilder b;
    b.Width = 2;
    b.Height = 1;
    b.Bpl = 2;
    b.Literal({0, 200});
    TPCXBitmap bmp;
    bmp.LoadFromStream(b.Bytes());
    ASSERT_EQ(bmp.Width(), 2);
    EXPECT_EQ(bmp.Image().pixel(0, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(bmp.Image().pixel(1, 0) & 0xFFFFFF, 0xC8C8C8u);
}

TEST(Pcx, ABmpStreamLoadsAsAnOrdinaryBitmap)
{
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(qRgb(1, 2, 3));
    img.setPixel(2, 1, qRgb(200, 100, 50));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(img.save(&buffer, "BMP"));
    }
    TPCXBitmap bmp;
    bmp.LoadFromStream(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    EXPECT_EQ(bmp.Kind(), TPcxKind::None);
    ASSERT_EQ(bmp.Width(), 3);
    EXPECT_EQ(bmp.Image().pixel(2, 1) & 0xFFFFFF, 0xC86432u);
    EXPECT_THROW(bmp.LoadFromStream("no picture at all"), EInvalidGraphic);
    EXPECT_EQ(bmp.Width(), 3);
}

TEST(Pcx, MutatedFilesDecodeOrAreRefused)
{
    // A short fuzz run with a fixed seed: flipped bytes, cut and grown files.
    // Each either decodes to a BMP whose size agrees with its header or is a
    // file error; anything else (or, in the sanitizer build, any overrun)
    // fails.
    std::mt19937 rng(20240501);
    int decoded = 0, refused = 0;
    for (const std::string& seed : PcxSeeds()) {
        ASSERT_TRUE(DecodePcx(seed));
        for (int i = 0; i < 3000; ++i) {
            std::string s = seed;
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                const size_t at = rng() % s.size();
                switch (rng() % 4) {
                case 0: s[at] = static_cast<char>(rng()); break;
                case 1: s[at] = static_cast<char>(s[at] ^ (1 << (rng() % 8))); break;
                case 2: s.resize(at + 1); break;
                default: s.insert(at, 1 + rng() % 8, static_cast<char>(192 + rng() % 64)); break;
                }
            }
            try {
                const auto bmp = DecodePcx(s, "m.pcx");
                if (!bmp) continue;
                ++decoded;
                uint32_t total = 0;
                ASSERT_GE(bmp->size(), 54u);
                std::memcpy(&total, bmp->data() + 2, 4);
                ASSERT_EQ(total, bmp->size());
            } catch (const EFileError&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}
