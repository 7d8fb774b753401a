#pragma once
// What the survey edition's tests share: the edition switch and the program
// folder set for every case, a fresh window with the scripted UI, a folder
// for the files a case writes, and small builders of survey files.

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "common/ProgramFolder.h"
#include "gps/GpsUnit.h"
#include "model/TObjUn.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "support/ScriptedUi.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace gpstest {

// The shipped data (the classifier pairs), which the window loads at start.
inline std::string SourceDataFolder()
{
#ifdef NORIX_SOURCE_DATA
    return NORIX_SOURCE_DATA;
#else
    const char* source = std::getenv("NORIX_SOURCE_DIR");
    return source ? std::string(source) + "/data" : std::string("data");
#endif
}

// Writes bytes as they are (the survey files are Windows-1251 text).
inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lines of UTF-8 text as a Windows-1251 file with CRLF line ends.
inline void WriteCp1251Lines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& l : lines) bytes += Utf8ToCp1251(l) + "\r\n";
    WriteBytes(path, bytes);
}

// Every case: the survey edition, the shipped classifier, the shared state
// as at start, the scripted UI (created before the window, so the window's
// start is answered by it) and a scratch folder.
class TGpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Edition = TEdition::Gps;
        SetInstalledDataFolder(SourceDataFolder());
        ASSERT_TRUE(Dir_.isValid());
        SetUserDataFolder(UserFolder()); // seeded by the window's start
        ResetDVarGlob();
        ResetModel();
        GpsPoints.clear();
        Ui_ = std::make_unique<TScriptedUi>();
        ASSERT_TRUE(Dir_.isValid());
    }
    void TearDown() override
    {
        Form_.reset();
        if (Ui_) Ui_->Verify();
        Ui_.reset();
        ResetModel();
        ResetDVarGlob();
        GpsPoints.clear();
        SetInstalledDataFolder("");
        SetUserDataFolder("");
        Edition = TEdition::Main;
    }

    TForm1& Form()
    {
        if (!Form_) Form_ = std::make_unique<TForm1>();
        return *Form_;
    }
    // The window on a plane map 1000 m square at one pixel a metre (screen
    // (x, y) is the map point X = 1000 − y, Y = x) named map.bim in the
    // scratch folder; Canvas, when given, is its map canvas.
    TForm1& PlaneMapForm(TCanvas* Canvas = nullptr)
    {
        TForm1& f = Form();
        f.MapFileName = Path("map.bim");
        ViewXTop = 1000;
        ViewXBottom = 0;
        ViewYLeft = 0;
        ViewYRight = 1000;
        ViewScale = 1;
        CoordKind = 1;
        CoordUnits = 2;
        if (Canvas) f.MapCanvas = Canvas;
        return f;
    }
    TScriptedUi& Script() { return *Ui_; }
    std::string Folder() const { return Dir_.path().toStdString(); }
    // The user's data folder of the case.
    std::string UserFolder() const { return Folder() + "/user-data/Norix"; }
    std::string Path(const std::string& name) const { return QDir(Dir_.path()).filePath(QString::fromStdString(name)).toStdString(); }

    std::unique_ptr<TScriptedUi> Ui_;
    std::unique_ptr<TForm1> Form_;
    QTemporaryDir Dir_;
};

} // namespace gpstest
