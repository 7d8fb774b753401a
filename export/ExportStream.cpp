#include "export/ExportStream.h"

#include "platform/Files.h"

#include <QSaveFile>

#include <fcntl.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

std::string S(const QString& s) { return s.toStdString(); }

} // namespace

TExportStream::TExportStream(const std::string& Path) : Path_(Path), File_(std::make_unique<QSaveFile>(QString::fromStdString(Path)))
{
    // No writing in place when the temporary file cannot be made: that is
    // exactly what the atomic writer is for.
    File_->setDirectWriteFallback(false);
    if (!File_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFileError(Path_, "Не удалось записать файл " + Path_ + ": " + S(File_->errorString()));
}

TExportStream::~TExportStream()
{
    if (File_ && File_->isOpen()) File_->cancelWriting();
}

void TExportStream::Write(std::string_view Bytes)
{
    if (Failed_) throw EFileError(Path_, "Не удалось записать файл " + Path_);
    size_t done = 0;
    while (done < Bytes.size()) {
        const qint64 w = File_->write(Bytes.data() + done, static_cast<qint64>(Bytes.size() - done));
        if (w <= 0) {
            Failed_ = true;
            const std::string why = S(File_->errorString());
            File_->cancelWriting();
            throw EFileError(Path_, "Не удалось записать файл " + Path_ + ": " + why);
        }
        done += static_cast<size_t>(w);
    }
    Written_ += static_cast<int64_t>(Bytes.size());
    // Start the disk writes of what is written so far, so that the flush at
    // the end does not wait for the whole file.
    if (Written_ - Started_ >= kStartWriteback) {
        const int fd = File_->handle();
        if (fd >= 0) sync_file_range(fd, Started_, Written_ - Started_, SYNC_FILE_RANGE_WRITE);
        Started_ = Written_;
    }
}

void TExportStream::Commit()
{
    if (Failed_ || !File_->commit()) {
        Failed_ = true;
        throw EFileError(Path_, "Не удалось записать файл " + Path_ + ": " + S(File_->errorString()));
    }
}

char* ExportFixed(char* buf, double v, int d, bool RoundedZeroSign)
{
    if (d < 0) d = 0;
    if (d > 30) d = 30;
    // With few decimals and a moderate value, v × 10^d rounded to a whole
    // number gives the digits, unless the product lies too near a half for
    // its own rounding error to be ruled out (then to_chars decides).
    static constexpr double kScale[] = {1, 10, 100, 1000};
    if (d <= 3) {
        const double p = v * kScale[d];
        const double a = std::fabs(p);
        if (a < 1e15) {
            const uint64_t below = static_cast<uint64_t>(a); // a >= 0: the floor
            const double frac = a - static_cast<double>(below);
            if (std::fabs(frac - 0.5) > a * 1e-15 + 1e-300) {
                uint64_t n = below + (frac > 0.5 ? 1 : 0);
                char* out = buf;
                if (std::signbit(v) && (n != 0 || (RoundedZeroSign && v != 0))) *out++ = '-';
                // the whole part, then the d decimals (leading zeros kept)
                uint64_t whole = n, decimals = 0;
                switch (d) { // constant divisors: no division instruction
                case 1: whole = n / 10; break;
                case 2: whole = n / 100; break;
                case 3: whole = n / 1000; break;
                default: break;
                }
                decimals = n - whole * static_cast<uint64_t>(kScale[d]);
                const auto [e, ec] = std::to_chars(out, out + 24, whole);
                (void)ec;
                out = e;
                if (d > 0) {
                    *out++ = '.';
                    for (int k = d - 1; k >= 0; --k) {
                        out[k] = static_cast<char>('0' + decimals % 10);
                        decimals /= 10;
                    }
                    out += d;
                }
                return out;
            }
        }
    }
    auto [p, ec] = std::to_chars(buf, buf + kFixedRoom, v, std::chars_format::fixed, d);
    if (ec != std::errc()) {
        buf[0] = '0';
        return buf + 1;
    }
    if (buf[0] == '-') {
        bool zero = true;
        if (RoundedZeroSign) zero = v == 0;
        else
            for (const char* q = buf + 1; q < p && zero; ++q) zero = *q == '0' || *q == '.';
        if (zero) {
            std::memmove(buf, buf + 1, static_cast<size_t>(p - buf - 1));
            --p;
        }
    }
    return p;
}
