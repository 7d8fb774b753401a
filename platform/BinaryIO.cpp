#include "platform/BinaryIO.h"

#include <bit>
#include <utility>

static_assert(std::endian::native == std::endian::little, "the file formats are little-endian");

TBinaryReader::TBinaryReader(std::string_view bytes, std::string fileName)
    : Data_(bytes), FileName_(std::move(fileName))
{
}

void TBinaryReader::Fail(const std::string& what) const
{
    throw EReadError(FileName_,
                     "Ошибка в файле " + FileName_ + ": " + what + " (смещение " + std::to_string(Pos_) + ")",
                     static_cast<int64_t>(Pos_));
}

void TBinaryReader::Need(size_t n, const char* what) const
{
    if (n > Remaining()) Fail(what ? what : "файл обрывается");
}

void TBinaryReader::Seek(size_t pos)
{
    if (pos > Data_.size())
        throw EReadError(FileName_,
                         "Ошибка в файле " + FileName_ + ": файл обрывается (смещение " + std::to_string(pos) + ")",
                         static_cast<int64_t>(pos));
    Pos_ = pos;
}

uint8_t TBinaryReader::ReadU8()
{
    Need(1);
    return static_cast<uint8_t>(Data_[Pos_++]);
}

uint16_t TBinaryReader::ReadU16()
{
    Need(2);
    uint16_t v;
    std::memcpy(&v, Data_.data() + Pos_, 2);
    Pos_ += 2;
    return v;
}

uint32_t TBinaryReader::ReadU32()
{
    Need(4);
    uint32_t v;
    std::memcpy(&v, Data_.data() + Pos_, 4);
    Pos_ += 4;
    return v;
}

int64_t TBinaryReader::ReadI64()
{
    Need(8);
    int64_t v;
    std::memcpy(&v, Data_.data() + Pos_, 8);
    Pos_ += 8;
    return v;
}

double TBinaryReader::ReadF64()
{
    Need(8);
    double v;
    std::memcpy(&v, Data_.data() + Pos_, 8);
    Pos_ += 8;
    return v;
}

float TBinaryReader::ReadF32()
{
    Need(4);
    float v;
    std::memcpy(&v, Data_.data() + Pos_, 4);
    Pos_ += 4;
    return v;
}

std::string_view TBinaryReader::ReadBytes(size_t n)
{
    Need(n);
    std::string_view v = Data_.substr(Pos_, n);
    Pos_ += n;
    return v;
}

void TBinaryWriter::WriteU16(uint16_t v)
{
    char b[2];
    std::memcpy(b, &v, 2);
    Buf_.append(b, 2);
}

void TBinaryWriter::WriteU32(uint32_t v)
{
    char b[4];
    std::memcpy(b, &v, 4);
    Buf_.append(b, 4);
}

void TBinaryWriter::WriteI64(int64_t v)
{
    char b[8];
    std::memcpy(b, &v, 8);
    Buf_.append(b, 8);
}

void TBinaryWriter::WriteF64(double v)
{
    char b[8];
    std::memcpy(b, &v, 8);
    Buf_.append(b, 8);
}

void TBinaryWriter::WriteF32(float v)
{
    char b[4];
    std::memcpy(b, &v, 4);
    Buf_.append(b, 4);
}
