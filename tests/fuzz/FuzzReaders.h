#pragma once
// Shared by the fuzz targets of the readers that take a file by name and
// talk to the user: a folder of the run's own for the inputs, and a UI
// service that answers every prompt without a window and keeps the last
// message.

#include "FuzzCommon.h"

#include "tests/support/CancellingUi.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <string>

// The folder of this run (removed when the run ends); in memory where the
// system offers it, as the readers' atomic writes sync to disk.
inline const std::string& FuzzFolder()
{
    static QTemporaryDir dir(QDir("/dev/shm").exists() && QFileInfo("/dev/shm").isWritable()
                                 ? QStringLiteral("/dev/shm/norix-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/norix-fuzz-XXXXXX"));
    static const std::string path = [] {
        FuzzCheck(dir.isValid(), "the run's folder was made");
        return dir.path().toStdString();
    }();
    return path;
}

// Writes the input as the file Name of the run's folder; returns its path.
inline std::string FuzzFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = FuzzFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    FuzzCheck(out.good(), "the input was written");
    return path;
}

// Answers Yes (or No) to questions and OK to messages, cancels dialogs.
class TFuzzUi : public TCancellingUi {
public:
    TFuzzUi() { SetUiService(this); }
    ~TFuzzUi() override { SetUiService(nullptr); }

    bool AnswerYes = true;
    int Messages = 0;
    int Questions = 0;
    std::string Last;

    void Reset()
    {
        Messages = Questions = 0;
        Last.clear();
    }

    void ShowMessage(const std::string& text) override { Note(text, false); }
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned buttons) override { return Answer(text, buttons); }
    int MessageBox(const std::string& text, const std::string&, unsigned buttons, TMsgDlgType) override
    {
        return Answer(text, buttons);
    }

private:
    void Note(const std::string& text, bool question)
    {
        FuzzCheck(!text.empty(), "a prompt says something");
        (question ? Questions : Messages)++;
        Last = text;
    }
    int Answer(const std::string& text, unsigned buttons)
    {
        const bool question = (buttons & (mbYes | mbNo)) != 0;
        Note(text, question);
        if (!question) return mrOk;
        return AnswerYes && (buttons & mbYes) ? mrYes : ((buttons & mbNo) ? mrNo : mrCancel);
    }
};

// An offscreen application for the targets that build windows or draw text.
void FuzzApplication();
