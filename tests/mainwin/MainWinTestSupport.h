#pragma once
// What the main window's tests share: a fixture that gives the window a
// configuration folder, a working directory and an installed data folder of
// its own (temporary folders), a scripted UI, and the shared state reset
// around each test; and a builder of a small classifier pair.

#include "common/DVarGlob.h"
#include "common/ProgramFolder.h"
#include "mainwin/MainUnit.h"
#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "model/ZnakUnit.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The semantics lines of the test classifier, in the list's order.
// The source tree (the shipped data lies in its data/): ctest names it in
// the environment, and the build gave it for a test program run by hand.
inline std::string SourceTree()
{
    if (const char* dir = std::getenv("NORIX_SOURCE_DIR")) return dir;
    return NORIX_SOURCE_TREE;
}

inline std::vector<std::string> FixtureSemantics()
{
    return {
        "Дорога;1201;0;2;1;8;0;",
        "Река;3110;16711680;1;1;8;0;",
        "Лес;4120;32768;1;1;1;65280;",
    };
}

// Writes the classifier pair "sem100n" (or another base name) into a folder:
// the three semantics lines in Windows-1251 and two sign pictures.
inline void PutClassifier(const std::string& folder, const std::string& smn = "sem100n.smn",
                          const std::string& ris = "sem100n.ris")
{
    WriteTextLines(PathJoin(folder, smn), FixtureSemantics());
    SignPicture a;
    a.Code = 1201;
    a.Count = 1;
    a.Color = 255;
    SignPicture b = a;
    b.Code = 3110;
    WriteRisFile(PathJoin(folder, ris), {a, b});
}

class MainWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Config.isValid());
        ASSERT_TRUE(Work.isValid());
        ASSERT_TRUE(Data.isValid());
        ASSERT_TRUE(UserData.isValid());
        QApplication::setQuitOnLastWindowClosed(false);
        OldConfig_ = qgetenv("XDG_CONFIG_HOME");
        HadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
        OldCwd_ = QDir::currentPath();
        QDir::setCurrent(Work.path());
        SetInstalledDataFolder(Data.path().toStdString());
        SetUserDataFolder(UserPath());
        ResetDVarGlob();
        ResetModel();
        ReleaseSignTable();
    }
    void TearDown() override
    {
        Form.reset();
        Ui.Verify();
        QDir::setCurrent(OldCwd_);
        if (HadConfig_) qputenv("XDG_CONFIG_HOME", OldConfig_);
        else qunsetenv("XDG_CONFIG_HOME");
        SetInstalledDataFolder("");
        SetUserDataFolder("");
        ReleaseSignTable();
        ResetModel();
        ResetDVarGlob();
    }

    // Starts the window (its create handler runs).
    TForm1& Start()
    {
        Form = std::make_unique<TForm1>();
        return *Form;
    }
    // Starts it over the test classifier in the working directory.
    TForm1& StartWithClassifier()
    {
        PutClassifier(WorkPath());
        return Start();
    }

    std::string WorkPath() const { return Work.path().toStdString(); }
    std::string DataPath() const { return Data.path().toStdString(); }
    // The user's data folder (not made yet: the start seeds it).
    std::string UserPath() const { return UserData.path().toStdString() + "/Norix"; }
    std::string InWork(const std::string& name) const { return PathJoin(WorkPath(), name); }
    // Where the window keeps its options file.
    std::string OptionsPath() const { return TIniFile(Form->OptionsFile).FileName(); }

    QTemporaryDir Config, Work, Data, UserData;
    TScriptedUi Ui;
    std::unique_ptr<TForm1> Form;

private:
    QByteArray OldConfig_;
    bool HadConfig_ = false;
    QString OldCwd_;
};
