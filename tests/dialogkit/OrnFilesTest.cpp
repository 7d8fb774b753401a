// The orientation record as it lies in a file, and the point files beside it.
#include "dialogkit/OrnFiles.h"

#include "platform/Files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

ROrn SampleOrn()
{
    ROrn o;
    o.Xmax = 4470000.25;
    o.Xmin = 4430000.5;
    o.Ymax = 12600000.75;
    o.Ymin = 12550000.125;
    o.c1 = -1234.5;
    o.c2 = 987.25;
    o.L0 = 1.2042771838760873;
    o.Xc = 4450000.0625;
    o.Yc = 12575000.03125;
    o.a = 1.5e-3;
    o.b = -2.5e-4;
    o.S = 1.75;
    o.Kind = 2;
    o.Units = 1;
    o.Reserved1 = {0xAB, 0xCD};
    o.kx = 1.0001;
    o.ky = 0.9998;
    o.Reserved2 = {1, 2, 3, 4, 5, 6, 7, 8};
    o.SizeMark = 1000;
    return o;
}

double DoubleAt(const std::string& bytes, size_t offset)
{
    double v;
    std::memcpy(&v, bytes.data() + offset, 8);
    return v;
}

std::string Path(const QTemporaryDir& dir, const char* name) { return dir.filePath(name).toStdString(); }

TEST(OrnRecord, FieldsLieAtTheirOffsets)
{
    const ROrn o = SampleOrn();
    const std::string bytes = OrnBytes(o);
    ASSERT_EQ(bytes.size(), 132u);
    const struct {
        size_t Offset;
        double Value;
    } doubles[] = {{0, o.Xmax}, {8, o.Xmin}, {16, o.Ymax}, {24, o.Ymin}, {32, o.c1},  {40, o.c2},
                   {48, o.L0},  {56, o.Xc},  {64, o.Yc},   {72, o.a},    {80, o.b},   {88, o.S},
                   {100, o.kx}, {108, o.ky}, {124, o.SizeMark}};
    for (const auto& d : doubles) EXPECT_EQ(DoubleAt(bytes, d.Offset), d.Value) << "offset " << d.Offset;
    EXPECT_EQ(static_cast<uint8_t>(bytes[96]), 2);
    EXPECT_EQ(static_cast<uint8_t>(bytes[97]), 1);
    EXPECT_EQ(static_cast<uint8_t>(bytes[98]), 0xAB);
    EXPECT_EQ(static_cast<uint8_t>(bytes[99]), 0xCD);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<uint8_t>(bytes[116 + i]), i + 1);
}

TEST(OrnRecord, FileWrittenElsewhereComesBackByteForByte)
{
    // every byte different, NaN payloads and reserved bytes included
    std::string raw(132, '\0');
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    const uint64_t nanBits = 0x7FF8DEADBEEF0001ull;
    std::memcpy(raw.data() + 100, &nanBits, 8);

    QTemporaryDir dir;
    for (const char* name : {"sheet.orm", "sheet.orn"}) {
        AtomicWriteFile(Path(dir, name), raw);
        const ROrn o = ReadOrnFile(Path(dir, name));
        EXPECT_TRUE(std::isnan(o.kx));
        EXPECT_EQ(OrnBytes(o), raw) << name;
        WriteOrnFile(Path(dir, name), o);
        EXPECT_EQ(ReadWholeFile(Path(dir, name)), raw) << name;
    }
}

TEST(OrnRecord, ShortOrLongFileIsRefused)
{
    QTemporaryDir dir;
    const std::string good = OrnBytes(SampleOrn());
    for (const std::string& bytes : {std::string(), good.substr(0, 131), good + '\0', good + good}) {
        const std::string path = Path(dir, "bad.orm");
        AtomicWriteFile(path, bytes);
        try {
            ReadOrnFile(path);
            ADD_FAILURE() << "a file of " << bytes.size() << " bytes was read";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.orm"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::to_string(bytes.size())), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ReadOrnFile(Path(dir, "missing.orm")), EFileError);
}

TEST(PointFiles, CountAndPointsRoundTrip)
{
    QTemporaryDir dir;
    const TDn pts = {{0.7621, 1.1519}, {0.7679, 1.1606}, {-1.5, 2.25}};
    WriteOrtFile(Path(dir, "a.ort"), pts);
    const std::string bytes = ReadWholeFile(Path(dir, "a.ort"));
    ASSERT_EQ(bytes.size(), 4u + 3 * 16);
    int32_t n;
    std::memcpy(&n, bytes.data(), 4);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(DoubleAt(bytes, 4 + 16 * 2 + 8), 2.25);
    EXPECT_EQ(ReadOrtFile(Path(dir, "a.ort")), pts);

    WriteDorFile(Path(dir, "a.dor"), {});
    EXPECT_EQ(ReadWholeFile(Path(dir, "a.dor")), std::string(4, '\0'));
    EXPECT_TRUE(ReadDorFile(Path(dir, "a.dor")).empty());
}

TEST(PointFiles, CountThatDisagreesWithTheLengthIsRefused)
{
    auto withCount = [](int32_t n, size_t points, size_t extra) {
        std::string b(4, '\0');
        std::memcpy(b.data(), &n, 4);
        b += std::string(points * 16 + extra, '\x01');
        return b;
    };
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"empty file", std::string()},
        {"count cut short", std::string(3, '\0')},
        {"count larger than the points", withCount(3, 2, 0)},
        {"a point cut short", withCount(2, 1, 8)},
        {"bytes after the points", withCount(1, 1, 16)},
        {"negative count", withCount(-1, 0, 0)},
        {"huge count", withCount(std::numeric_limits<int32_t>::max(), 1, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(PointsFromBytes(c.Bytes, "x.ort"), EReadError) << c.Name;
    }
}

} // namespace
