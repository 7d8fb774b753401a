#include "export/ExportStream.h"

#include "platform/Files.h"

#include <QSaveFile>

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
}

void TExportStream::Commit()
{
    if (Failed_ || !File_->commit()) {
        Failed_ = true;
        throw EFileError(Path_, "Не удалось записать файл " + Path_ + ": " + S(File_->errorString()));
    }
}
