#pragma once
// Running the outside readers that check what the printer and metafile
// backends write (poppler, Ghostscript, emf2svg), and small file helpers.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <string>

struct TToolRun {
    bool Started = false;
    int ExitCode = -1;
    std::string Output; // standard output
    std::string Errors; // standard error
    bool Ok() const { return Started && ExitCode == 0; }
};

inline bool HaveTool(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

inline TToolRun RunTool(const QString& program, const QStringList& args)
{
    TToolRun run;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return run;
    run.Started = true;
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished(5000);
        return run;
    }
    run.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.Output = p.readAllStandardOutput().toStdString();
    run.Errors = p.readAllStandardError().toStdString();
    return run;
}

inline QString Qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

inline std::string ReadBytes(const std::string& path)
{
    QFile f(Qs(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    QFile f(Qs(path));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes.data(), qint64(bytes.size()));
}

// The names in a folder, hidden ones too (temporary files start with a dot).
inline QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
