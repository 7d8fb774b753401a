#include "platform/FileErrors.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace {

struct TErrnoText {
    int Number;
    const char* Text;
};

constexpr TErrnoText kErrnoTexts[] = {
    {ENOENT, "нет такого файла или папки"},
    {EACCES, "нет доступа"},
    {EPERM, "операция не разрешена"},
    {ENOSPC, "нет места на диске"},
    {EDQUOT, "превышена квота диска"},
    {EROFS, "диск только для чтения"},
    {EISDIR, "это папка, а не файл"},
    {ENOTDIR, "в пути есть файл на месте папки"},
    {EEXIST, "файл уже существует"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "открыто слишком много файлов"},
    {EIO, "ошибка ввода-вывода"},
    {EFBIG, "файл слишком велик"},
    {EBUSY, "файл занят"},
    {ETXTBSY, "файл занят"},
    {EXDEV, "файлы на разных дисках"},
    {ENOMEM, "недостаточно памяти"},
    {ELOOP, "слишком много символических ссылок"},
    {EINVAL, "недопустимый аргумент"},
};

} // namespace

std::string SystemErrorText(int errorNumber)
{
    for (const TErrnoText& e : kErrnoTexts)
        if (e.Number == errorNumber) return e.Text;
    return "системная ошибка " + std::to_string(errorNumber);
}

std::string FileErrorText(const QFileDevice& file)
{
    // Qt words a system error as the C library does (strerror), so the text
    // names the error behind it.
    const QString said = file.errorString();
    for (const TErrnoText& e : kErrnoTexts)
        if (said == QString::fromLocal8Bit(std::strerror(e.Number))) return e.Text;
    switch (file.error()) {
    case QFileDevice::NoError: return "ошибок нет";
    case QFileDevice::ReadError: return "ошибка чтения";
    case QFileDevice::WriteError: return "ошибка записи";
    case QFileDevice::FatalError: return "неустранимая ошибка";
    case QFileDevice::ResourceError: return "недостаточно места или других ресурсов";
    case QFileDevice::OpenError: return "файл не открывается";
    case QFileDevice::AbortError: return "операция прервана";
    case QFileDevice::TimeOutError: return "время ожидания истекло";
    case QFileDevice::RemoveError: return "файл не удаляется";
    case QFileDevice::RenameError: return "файл не переименовывается";
    case QFileDevice::PositionError: return "ошибка позиционирования в файле";
    case QFileDevice::ResizeError: return "размер файла не меняется";
    case QFileDevice::PermissionsError: return "нет доступа";
    case QFileDevice::CopyError: return "файл не копируется";
    case QFileDevice::UnspecifiedError: break;
    }
    return "неизвестная ошибка";
}
