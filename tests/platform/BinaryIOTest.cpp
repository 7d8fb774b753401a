// Checked little-endian reading and writing.
#include "platform/BinaryIO.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <limits>
#include <string>
#include <type_traits>

namespace {

// A reader must not be made from a temporary string (it would point at freed
// bytes); from a named string or a view it may.
static_assert(!std::is_constructible_v<TBinaryReader, std::string, std::string>);
static_assert(std::is_constructible_v<TBinaryReader, std::string&, std::string>);
static_assert(std::is_constructible_v<TBinaryReader, const std::string&, std::string>);
static_assert(std::is_constructible_v<TBinaryReader, std::string_view, std::string>);

std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

std::string SampleRecord()
{
    TBinaryWriter w;
    w.WriteU8(0x01);
    w.WriteI8(-2);
    w.WriteI16(-2);
    w.WriteU16(0xABCD);
    w.WriteU32(0x11223344);
    w.WriteI32(-1);
    w.WriteI64(0x0102030405060708LL);
    w.WriteF64(1.5);
    w.WriteF32(-2.0f);
    w.WriteBytes("ab");
    w.WriteZeros(2);
    return w.Bytes();
}

TEST(BinaryIOTest, WriterBytesAreLittleEndianFieldByField)
{
    EXPECT_EQ(Hex(SampleRecord()), "01 FE FE FF CD AB 44 33 22 11 FF FF FF FF "
                                   "08 07 06 05 04 03 02 01 "
                                   "00 00 00 00 00 00 F8 3F "
                                   "00 00 00 C0 "
                                   "61 62 00 00");
}

TEST(BinaryIOTest, ReaderReadsBackWhatTheWriterWrote)
{
    const std::string bytes = SampleRecord();
    TBinaryReader r(bytes, "rec.bin");
    EXPECT_EQ(r.ReadU8(), 0x01);
    EXPECT_EQ(r.ReadI8(), -2);
    EXPECT_EQ(r.ReadI16(), -2);
    EXPECT_EQ(r.ReadU16(), 0xABCD);
    EXPECT_EQ(r.ReadU32(), 0x11223344u);
    EXPECT_EQ(r.ReadI32(), -1);
    EXPECT_EQ(r.ReadI64(), 0x0102030405060708LL);
    EXPECT_EQ(r.ReadF64(), 1.5);
    EXPECT_EQ(r.ReadF32(), -2.0f);
    EXPECT_EQ(r.ReadBytes(2), "ab");
    EXPECT_EQ(r.Pos(), bytes.size() - 2);
    r.Skip(2);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(BinaryIOTest, ShortReadNamesTheFileAndTheOffset)
{
    const std::string bytes("\x01\x02\x03\x04\x05", 5);
    TBinaryReader r(bytes, "/maps/Лес.bim");
    EXPECT_EQ(r.ReadU32(), 0x04030201u);
    try {
        r.ReadU16();
        FAIL() << "no exception";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.FileName, "/maps/Лес.bim");
        EXPECT_EQ(e.Offset, 4);
        const std::string what = e.what();
        EXPECT_NE(what.find("/maps/Лес.bim"), std::string::npos) << what;
        EXPECT_NE(what.find("смещение 4"), std::string::npos) << what;
    }
    // a failed read consumes nothing
    EXPECT_EQ(r.Pos(), 4u);
    EXPECT_EQ(r.ReadU8(), 0x05);
}

TEST(BinaryIOTest, EveryFieldKindFailsOnAShortFile)
{
    const std::string bytes("\x01\x02\x03", 3);
    auto fails = [&](auto read) {
        TBinaryReader r(bytes, "f");
        r.Seek(1);
        EXPECT_THROW(read(r), EReadError);
    };
    fails([](TBinaryReader& r) { return r.ReadU32(); });
    fails([](TBinaryReader& r) { return r.ReadI32(); });
    fails([](TBinaryReader& r) { return r.ReadI64(); });
    fails([](TBinaryReader& r) { return r.ReadF64(); });
    fails([](TBinaryReader& r) { return r.ReadF32(); });
    fails([](TBinaryReader& r) { return r.ReadBytes(3); });
    // a count that lies: no overflow in the check
    fails([](TBinaryReader& r) { return r.ReadBytes(std::numeric_limits<size_t>::max()); });
    fails([](TBinaryReader& r) {
        r.Skip(std::numeric_limits<size_t>::max() - 1);
        return 0;
    });

    TBinaryReader empty(std::string_view(), "empty");
    EXPECT_THROW(empty.ReadU8(), EReadError);
}

TEST(BinaryIOTest, SeekToTheEndIsAllowedPastItFails)
{
    const std::string bytes(8, '\0');
    TBinaryReader r(bytes, "eight.bin");
    r.Seek(8);
    EXPECT_TRUE(r.AtEnd());
    r.Seek(0);
    EXPECT_EQ(r.Pos(), 0u);
    try {
        r.Seek(9);
        FAIL() << "no exception";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Offset, 9);
        EXPECT_NE(std::string(e.what()).find("eight.bin"), std::string::npos);
    }
    EXPECT_EQ(r.Pos(), 0u);
}

TEST(BinaryIOTest, FileRoundTripThroughTheAtomicWriter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("rec.bin").toStdString();
    TBinaryWriter w;
    w.WriteI32(42);
    w.WriteF64(-0.25);
    w.SaveToFile(path);
    const std::string bytes = TBinaryReader::Load(path);
    TBinaryReader r(bytes, path);
    EXPECT_EQ(r.ReadI32(), 42);
    EXPECT_EQ(r.ReadF64(), -0.25);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_THROW(TBinaryReader::Load(path + ".none"), EFileError);
}

} // namespace
