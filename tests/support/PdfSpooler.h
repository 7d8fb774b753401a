#pragma once
// The system's spooler for the tests that print through it: CUPS with its
// virtual PDF queue (cups-pdf), which scripts/setup installs. The scheduler
// is started for the test when none runs (and stopped again), the queue made
// when missing. One test program at a time uses it (a lock file in the
// temporary folder), so one never stops the scheduler another waits on.

#include "platform/OutsideTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <memory>
#include <set>
#include <string>

class TPdfSpooler {
public:
    static constexpr const char* Queue = "NorixPDF";
    std::string Why; // empty when the queue takes jobs
    std::string OutFolder;

    TPdfSpooler()
    {
        Lock_ = std::make_unique<QLockFile>(QDir::temp().filePath("norix-test-spooler.lock"));
        Lock_->setStaleLockTime(0);
        if (!Lock_->tryLock(180000)) {
            Why = "another test program keeps the spooler";
            return;
        }
        if (!HaveTool("lpstat") || !HaveTool("lpadmin") || !HaveTool("cupsd") ||
            !QFile::exists("/usr/lib/cups/backend/cups-pdf")) {
            Why = "CUPS with cups-pdf is not installed (scripts/setup installs it)";
            return;
        }
        if (RunTool("lpstat", {"-r"}).Output.find("is running") == std::string::npos) {
            Daemon_.start(QStandardPaths::findExecutable("cupsd"), {"-f"});
            if (!Daemon_.waitForStarted(10000)) {
                Why = "the CUPS scheduler cannot start here";
                return;
            }
            for (int i = 0; i < 100 && RunTool("lpstat", {"-r"}).Output.find("is running") == std::string::npos; ++i)
                QThread::msleep(100);
            if (RunTool("lpstat", {"-r"}).Output.find("is running") == std::string::npos) {
                Why = "the CUPS scheduler does not answer: " + Daemon_.readAll().toStdString();
                return;
            }
        }
        if (!RunTool("lpstat", {"-p", Queue}).Ok()) {
            const TToolRun add = RunTool("lpadmin", {"-p", Queue, "-E", "-v", "cups-pdf:/", "-P",
                                                     "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"});
            if (!add.Ok()) {
                Why = "no PDF queue can be made: " + add.Errors;
                return;
            }
        }
        // where cups-pdf writes: its "Out" setting, ~/PDF by default
        OutFolder = QDir::homePath().toStdString() + "/PDF";
        QFile conf("/etc/cups/cups-pdf.conf");
        if (conf.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : conf.readAll().split('\n')) {
                const QString l = QString::fromUtf8(line).trimmed();
                if (l.startsWith("Out ")) OutFolder = l.mid(4).trimmed().replace("${HOME}", QDir::homePath()).toStdString();
            }
        }
    }
    ~TPdfSpooler()
    {
        if (Daemon_.state() != QProcess::NotRunning) {
            Daemon_.terminate();
            if (!Daemon_.waitForFinished(10000)) Daemon_.kill(), Daemon_.waitForFinished(5000);
        }
    }
    // The PDF files the queue has written.
    std::set<std::string> Written() const
    {
        std::set<std::string> files;
        for (const QFileInfo& f : QDir(Qs(OutFolder)).entryInfoList({"*.pdf"}, QDir::Files))
            files.insert(f.absoluteFilePath().toStdString());
        return files;
    }
    // The file the queue writes after Before, once it is whole ("" when none
    // comes within a minute).
    std::string Await(const std::set<std::string>& before) const
    {
        for (int i = 0; i < 600; ++i) {
            for (const std::string& f : Written()) {
                if (before.count(f)) continue;
                if (RunTool("pdfinfo", {Qs(f)}).Ok() && RunTool("lpstat", {"-o", Queue}).Output.empty()) return f;
            }
            QThread::msleep(100);
        }
        return "";
    }

private:
    std::unique_ptr<QLockFile> Lock_;
    QProcess Daemon_;
};
