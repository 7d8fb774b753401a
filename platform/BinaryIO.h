#pragma once
// Checked little-endian binary reading and writing, field by field. A short
// read is an error that names the file and the offset, never a garbage value.

#include "platform/Files.h"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The file ends (or a count lies) before a field: the message names the file.
class EReadError : public EFileError {
public:
    EReadError(const std::string& fileName, const std::string& message, int64_t offset)
        : EFileError(fileName, message), Offset(offset) {}
    int64_t Offset;
};

class TBinaryReader {
public:
    // Reads from bytes held elsewhere (they must outlive the reader).
    TBinaryReader(std::string_view bytes, std::string fileName);
    // A temporary string would be gone before the first read: keep the bytes
    // in a variable (std::string data = TBinaryReader::Load(path);).
    template <class T>
        requires std::same_as<T, std::string>
    TBinaryReader(T&& bytes, std::string fileName) = delete;
    // Reads the whole file first (EFileError when it cannot be opened).
    static std::string Load(const std::string& path) { return ReadWholeFile(path); }

    const std::string& FileName() const { return FileName_; }
    size_t Pos() const { return Pos_; }
    size_t Size() const { return Data_.size(); }
    size_t Remaining() const { return Data_.size() - Pos_; }
    bool AtEnd() const { return Pos_ >= Data_.size(); }
    // Moves to pos (the end itself is allowed); past the end is an EReadError.
    void Seek(size_t pos);

    uint8_t ReadU8();
    int8_t ReadI8() { return static_cast<int8_t>(ReadU8()); }
    uint16_t ReadU16();
    int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
    uint32_t ReadU32();
    int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
    int64_t ReadI64();
    double ReadF64();
    float ReadF32();
    std::string_view ReadBytes(size_t n);
    void Skip(size_t n) { ReadBytes(n); }

    // Raises EReadError "Ошибка в файле <name>: <what> (смещение N)", N being
    // the current offset.
    [[noreturn]] void Fail(const std::string& what) const;
    // Fails unless n more bytes are there.
    void Need(size_t n, const char* what = nullptr) const;

private:
    std::string_view Data_;
    std::string FileName_;
    size_t Pos_ = 0;
};

class TBinaryWriter {
public:
    void WriteU8(uint8_t v) { Buf_.push_back(static_cast<char>(v)); }
    void WriteI8(int8_t v) { WriteU8(static_cast<uint8_t>(v)); }
    void WriteU16(uint16_t v);
    void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
    void WriteU32(uint32_t v);
    void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
    void WriteI64(int64_t v);
    void WriteF64(double v);
    void WriteF32(float v);
    void WriteBytes(std::string_view b) { Buf_.append(b.data(), b.size()); }
    void WriteZeros(size_t n) { Buf_.append(n, '\0'); }

    const std::string& Bytes() const { return Buf_; }
    std::string& Bytes() { return Buf_; }
    size_t Size() const { return Buf_.size(); }
    void Reserve(size_t n) { Buf_.reserve(n); }
    // Writes everything through the atomic writer.
    void SaveToFile(const std::string& path) const { AtomicWriteFile(path, Buf_); }

private:
    std::string Buf_;
};
