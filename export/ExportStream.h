#pragma once
// The file of an export written as it is produced, through the atomic
// writer: the bytes go to a temporary file beside the target in large blocks,
// and only Commit renames it over the target. A stream destroyed without
// Commit (a failure anywhere on the way) removes its temporary file and
// leaves an older file of that name whole. Memory does not grow with the
// file: the caller hands over its buffer whenever it has filled one block.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QSaveFile;

class TExportStream {
public:
    // Creates the temporary file for Path; EFileError when it cannot.
    explicit TExportStream(const std::string& Path);
    ~TExportStream();
    TExportStream(const TExportStream&) = delete;
    TExportStream& operator=(const TExportStream&) = delete;

    // Appends the bytes to the temporary file; EFileError when they cannot
    // be written (the stream is then cancelled).
    void Write(std::string_view Bytes);
    // Flushes the file to disk and renames it over the target; EFileError
    // when that fails (the target is then left as it was).
    void Commit();

    const std::string& Path() const { return Path_; }
    int64_t Written() const { return Written_; }

private:
    std::string Path_;
    std::unique_ptr<QSaveFile> File_;
    int64_t Written_ = 0;
    int64_t Started_ = 0; // the disk writes of the bytes before it are under way
    bool Failed_ = false;
    static constexpr int64_t kStartWriteback = int64_t{8} << 20;
};

// Bytes an export collects before it hands them to its stream.
constexpr size_t kExportBlock = size_t{1} << 20;

// The exports' fixed-point number: v rounded to d decimals (0 to 30),
// locale-free, with "." as the separator, as std::to_chars writes it, into
// buf (room for kFixedRoom characters); returns the end. RoundedZeroSign
// false drops the "-" of a value that rounds to zero ("-0.0" becomes "0.0");
// true keeps it for every value but zero itself.
constexpr size_t kFixedRoom = 512;
char* ExportFixed(char* buf, double v, int d, bool RoundedZeroSign);
