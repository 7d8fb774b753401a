#include "platform/Files.h"
#include "platform/FileErrors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

size_t LastSeparator(std::string_view path)
{
    size_t p = path.find_last_of("/\\");
    return p;
}

} // namespace

bool FileExists(const std::string& path)
{
    QFileInfo fi(Q(path));
    return fi.exists() && fi.isFile();
}

bool DirectoryExists(const std::string& path)
{
    QFileInfo fi(Q(path));
    return fi.exists() && fi.isDir();
}

int64_t FileSize(const std::string& path)
{
    QFileInfo fi(Q(path));
    if (!fi.exists() || !fi.isFile()) return -1;
    return fi.size();
}

std::string ReadWholeFile(const std::string& path)
{
    QFile f(Q(path));
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(path, "Не удалось открыть файл " + path);
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EFileError(path, "Ошибка чтения файла " + path + ": " + FileErrorText(f));
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

void AtomicWriteFile(const std::string& path, std::string_view bytes)
{
    QSaveFile f(Q(path));
    // QSaveFile may fall back to writing in place when it cannot create the
    // temporary file; refuse that, it is exactly what the writer is for.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        throw EFileError(path, "Не удалось записать файл " + path + ": " + FileErrorText(f));
    qint64 done = 0;
    const qint64 total = static_cast<qint64>(bytes.size());
    while (done < total) {
        qint64 w = f.write(bytes.data() + done, total - done);
        if (w <= 0) {
            std::string why = FileErrorText(f);
            f.cancelWriting();
            throw EFileError(path, "Не удалось записать файл " + path + ": " + why);
        }
        done += w;
    }
    if (!f.commit())
        throw EFileError(path, "Не удалось записать файл " + path + ": " + FileErrorText(f));
}

std::string NormalizeSeparators(std::string_view path)
{
    std::string s(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string PathJoin(std::string_view folder, std::string_view name)
{
    std::string f = NormalizeSeparators(folder);
    std::string n = NormalizeSeparators(name);
    if (f.empty()) return n;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    if (f.back() != '/') f += '/';
    return f + n;
}

std::string ExtractFileExt(std::string_view path)
{
    size_t sep = LastSeparator(path);
    size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return "";
    return std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext)
{
    size_t sep = LastSeparator(path);
    size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep))
        return std::string(path) + std::string(ext);
    return std::string(path.substr(0, dot)) + std::string(ext);
}

std::string ExtractFileName(std::string_view path)
{
    size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string ExtractFilePath(std::string_view path)
{
    size_t sep = LastSeparator(path);
    return sep == std::string_view::npos ? std::string() : NormalizeSeparators(path.substr(0, sep + 1));
}

std::string ExtractFileDir(std::string_view path)
{
    size_t sep = LastSeparator(path);
    if (sep == std::string_view::npos) return "";
    if (sep == 0) return "/";
    return NormalizeSeparators(path.substr(0, sep));
}

std::string ExtractFileBaseName(std::string_view path)
{
    std::string name = ExtractFileName(path);
    return ChangeFileExt(name, "");
}

namespace {

QString JoinPart(const QString& base, const QString& name)
{
    if (base.isEmpty()) return name;
    return base.endsWith('/') ? base + name : base + '/' + name;
}

// Finds parts[i..] below base (an existing folder; "" is the working folder):
// each component by its exact name first, then by every name that differs
// only in case, so a folder that does not lead on is left for the next match.
bool ResolveParts(const QString& base, const QStringList& parts, qsizetype i, QString& out)
{
    if (i == parts.size()) {
        out = base;
        return true;
    }
    const QString& part = parts[i];
    const bool last = i + 1 == parts.size();
    QStringList candidates;
    if (QFileInfo::exists(JoinPart(base, part))) candidates << part;
    if (part != "." && part != "..") {
        const QDir dir(base.isEmpty() ? QString(".") : base);
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& e : entries)
            if (e != part && e.compare(part, Qt::CaseInsensitive) == 0) candidates << e;
    }
    for (const QString& c : candidates) {
        const QString next = JoinPart(base, c);
        if (!last && !QFileInfo(next).isDir()) continue;
        if (ResolveParts(next, parts, i + 1, out)) return true;
    }
    return false;
}

} // namespace

std::string FindFileCaseInsensitive(const std::string& path)
{
    const std::string p = NormalizeSeparators(path);
    if (p.empty()) return "";
    if (QFileInfo::exists(Q(p))) return p;
    const QString clean = QDir::cleanPath(Q(p));
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    const QString root = clean.startsWith('/') ? QString("/") : QString();
    QString found;
    if (!ResolveParts(root, parts, 0, found)) return "";
    return S(found);
}

std::string CompanionFile(const std::string& path, std::string_view ext)
{
    std::string exact = ChangeFileExt(path, ext);
    std::string found = FindFileCaseInsensitive(exact);
    return found.empty() ? exact : found;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view ext)
{
    std::vector<std::string> out;
    QDir dir(Q(folder));
    const QStringList entries = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString e = QString::fromUtf8(ext.data(), static_cast<qsizetype>(ext.size()));
    for (const QString& n : entries)
        if (n.endsWith(e, Qt::CaseInsensitive)) out.push_back(S(n));
    return out;
}

std::string XdgDataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return S(QDir::cleanPath(xdg));
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) return {};
    return S(QDir::cleanPath(home + QStringLiteral("/.local/share")));
}

bool SeedFolder(const std::string& From, const std::string& To)
{
    const QDir target(Q(To));
    if (To.empty() || !target.mkpath(QStringLiteral("."))) return false;
    if (From.empty() || !DirectoryExists(From)) return true;
    const QDir source(Q(From));
    bool ok = true;
    QDirIterator it(source.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString copy = target.filePath(source.relativeFilePath(file));
        // whatever stands under that name is the user's
        if (QFileInfo(copy).exists() || QFileInfo(copy).isSymLink()) continue;
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(file, copy)) {
            ok = false;
            continue;
        }
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return ok;
}
