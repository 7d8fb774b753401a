// Shut-down: the options file, the questions and their writers, a save that
// fails, the releases.
#include "MainWinTestSupport.h"

#include "model/SaveReadBis.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLibrary>

#include <optional>
#include <set>

namespace {

// The scripted UI that also notes, at every question, which files the
// working directory holds and whether the options file is there.
class TSnapshotUi : public TScriptedUi {
public:
    TSnapshotUi(std::string folder, std::string options) : Folder_(std::move(folder)), Options_(std::move(options)) {}

    std::vector<std::set<std::string>> FilesAtQuestion;
    std::vector<bool> OptionsAtQuestion;

    int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) override
    {
        if (buttons & mbYes) Note();
        return TScriptedUi::MessageDlg(text, type, buttons);
    }

private:
    void Note()
    {
        std::set<std::string> files;
        for (const QString& f : QDir(QString::fromStdString(Folder_)).entryList(QDir::Files))
            files.insert(f.toStdString());
        FilesAtQuestion.push_back(files);
        OptionsAtQuestion.push_back(FileExists(Options_));
    }
    std::string Folder_, Options_;
};

const char* const MapQuestion = "Сохранить измениения в карте?";
const char* const NodesQuestion = "Сохранить измениения в узлах?";
const char* const NamesQuestion = "Сохранить изменения в названиях?";

class Shutdown : public MainWinTest {
protected:
    // A map of one object, one name and one node, all three changed.
    void ChangeEverything(TForm1& form, const std::string& mapName, const std::string& ext)
    {
        form.MapFileName = InWork(mapName);
        form.MapExtension = ext;
        auto obj = std::make_unique<TObj>();
        obj->Number = 0;
        obj->Kind = 2;
        obj->Code = 1201;
        obj->SetPoints({{100, 200}, {110, 210}});
        AppendObject(std::move(obj));
        auto name = std::make_unique<TNazv>();
        name->Text = "Река";
        name->FontName = "Arial";
        name->Size = 8;
        name->SetPoints({{100, 200}, {100, 260}});
        AddCurrentName(std::move(name));
        AddNode(100, 200);
        form.NamesFileName = InWork(ChangeFileExt(mapName, ext == ".bis" ? ".naz" : ".nzm"));
        form.ModifiedFlags[0] = 1;
        form.ModifiedFlags[1] = 1;
        form.NodesModified = 1;
    }
};

struct TAnswers {
    bool Map, Nodes, Names;
};

TEST_F(Shutdown, TheQuestionsInOrderAndOnlyYesSaves)
{
    const TAnswers cases[] = {
        {true, true, true}, {false, false, false}, {true, false, true}, {false, true, false}, {false, false, true},
    };
    for (const TAnswers& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Map << c.Nodes << c.Names);
        for (const char* f : {"map.bim", "map.uzl", "map.nzm"}) QFile::remove(QString::fromStdString(InWork(f)));
        TForm1& form = StartWithClassifier();
        QFile::remove(QString::fromStdString(OptionsPath()));
        ChangeEverything(form, "map.bim", ".bim");

        TSnapshotUi ui(WorkPath(), OptionsPath());
        ui.ExpectYesNo(MapQuestion, c.Map);
        ui.ExpectYesNo(NodesQuestion, c.Nodes);
        ui.ExpectYesNo(NamesQuestion, c.Names);
        EXPECT_TRUE(form.close());
        ui.Verify();
        EXPECT_EQ(ui.Texts(), (std::vector<std::string>{MapQuestion, NodesQuestion, NamesQuestion}));

        // the options file first, then each writer right after its Yes
        ASSERT_EQ(ui.FilesAtQuestion.size(), 3u);
        EXPECT_TRUE(ui.OptionsAtQuestion[0]);
        EXPECT_FALSE(ui.FilesAtQuestion[0].count("map.bim"));
        EXPECT_EQ(ui.FilesAtQuestion[1].count("map.bim"), c.Map ? 1u : 0u);
        EXPECT_FALSE(ui.FilesAtQuestion[1].count("map.uzl"));
        EXPECT_EQ(ui.FilesAtQuestion[2].count("map.uzl"), c.Nodes ? 1u : 0u);
        EXPECT_FALSE(ui.FilesAtQuestion[2].count("map.nzm"));
        EXPECT_EQ(FileExists(InWork("map.bim")), c.Map);
        EXPECT_EQ(FileExists(InWork("map.uzl")), c.Nodes);
        EXPECT_EQ(FileExists(InWork("map.nzm")), c.Names);
        Form.reset();
    }
}

TEST_F(Shutdown, WhatIsSavedCanBeReadBack)
{
    TForm1& form = StartWithClassifier();
    ChangeEverything(form, "map.bim", ".bim");
    Ui.ExpectYesNo(MapQuestion, true);
    Ui.ExpectYesNo(NodesQuestion, true);
    Ui.ExpectYesNo(NamesQuestion, true);
    ASSERT_TRUE(form.close());
    EXPECT_TRUE(ObjectList.empty()); // released

    ASSERT_TRUE(ReadNames(InWork("map.nzm")));
    ASSERT_EQ(NameList.size(), 1u);
    EXPECT_EQ(NameList[0]->Text, "Река");
    ReadNodeFile(form.Image->Canvas(), InWork("map.uzl"));
    ASSERT_EQ(NodeList.size(), 1u);
    EXPECT_EQ(NodeList[0]->X, 100);
    ASSERT_TRUE(ReadMapFile(form.Image->Canvas(), InWork("map.bim")));
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0]->Code, 1201);
}

TEST_F(Shutdown, OnlyWhatChangedIsAskedAndNamesWithoutAFileNameAreNotAsked)
{
    TForm1& form = StartWithClassifier();
    ChangeEverything(form, "map.bim", ".bim");
    form.ModifiedFlags[0] = 0;
    form.NodesModified = 0;
    form.NamesFileName.clear(); // names never saved nor loaded
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(Ui.Prompts.empty());
    EXPECT_TRUE(FileExists(OptionsPath()));
}

struct TNodeFileCase {
    const char* Map;
    const char* Extension;
    const char* NodeFile;
};

TEST_F(Shutdown, TheNodeFileLiesBesideTheMapNeverOverIt)
{
    const TNodeFileCase cases[] = {
        {"map.bis", ".bis", "map.uzs"},
        {"map.bim", ".bim", "map.uzl"},
        {"map.bin", ".bin", "map.uzl"},
        {"scan.jpg", "", "scan.uzl"},
    };
    for (const TNodeFileCase& c : cases) {
        SCOPED_TRACE(c.Map);
        TForm1& form = StartWithClassifier();
        form.MapFileName = InWork(c.Map);
        form.MapExtension = c.Extension;
        AddNode(1, 2);
        form.NodesModified = 1;
        Ui.ExpectYesNo(NodesQuestion, true);
        EXPECT_TRUE(form.close());
        Ui.Verify();
        EXPECT_TRUE(FileExists(InWork(c.NodeFile)));
        EXPECT_FALSE(FileExists(InWork(c.Map)));
        Form.reset();
    }
}

TEST_F(Shutdown, AFailedSaveShowsTheErrorAndKeepsTheWindowOpen)
{
    TForm1& form = StartWithClassifier();
    ChangeEverything(form, "missing/map.bim", ".bim"); // its folder is not there
    Ui.ExpectYesNo(MapQuestion, true);
    Ui.ExpectMessage("map.bim");
    EXPECT_FALSE(form.close());
    Ui.Verify();
    EXPECT_EQ(Ui.Prompts.size(), 2u); // no further questions
    EXPECT_TRUE(FileExists(OptionsPath()));
    // nothing was released: the user can save elsewhere
    EXPECT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(NameList.size(), 1u);
    EXPECT_EQ(NodeList.size(), 1u);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_NE(form.GeocalcHandle, nullptr);

    // the next close may decline everything
    Ui.ExpectYesNo(MapQuestion, false);
    Ui.ExpectYesNo(NodesQuestion, false);
    Ui.ExpectYesNo(NamesQuestion, false);
    EXPECT_TRUE(form.close());
}

TEST_F(Shutdown, ASaveThatDidNotHappenKeepsTheWindowOpen)
{
    struct TCase {
        const char* What;
        std::function<void(TForm1&, TScriptedUi&)> Arrange;
    };
    const TCase cases[] = {
        {"the save dialog cancelled",
         [&](TForm1& form, TScriptedUi& ui) {
             form.MapFileName.clear();
             form.MapExtension.clear();
             ui.ExpectYesNo(MapQuestion, true);
             ui.ExpectSave(std::nullopt);
         }},
        {"overwriting a file read with errors declined",
         [&](TForm1& form, TScriptedUi& ui) {
             AtomicWriteFile(form.MapFileName, "damaged");
             MarkFileReadWithErrors(form.MapFileName);
             ui.ExpectYesNo(MapQuestion, true);
             ui.ExpectYesNo("ошибками", false);
         }},
        {"nodes without a map file name",
         [&](TForm1& form, TScriptedUi& ui) {
             form.ModifiedFlags[0] = 0;
             form.MapFileName.clear();
             ui.ExpectYesNo(NodesQuestion, true);
             ui.ExpectMessage("Нет имени файла.");
         }},
        {"names of a map without a format",
         [&](TForm1& form, TScriptedUi& ui) {
             form.ModifiedFlags[0] = 0;
             form.NodesModified = 0;
             form.MapExtension.clear();
             ui.ExpectYesNo(NamesQuestion, true);
             ui.ExpectMessage("Названия не сохранены");
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TForm1& form = StartWithClassifier();
        ChangeEverything(form, "map.bim", ".bim");
        c.Arrange(form, Ui);
        EXPECT_FALSE(form.close());
        Ui.Verify();
        EXPECT_FALSE(ObjectList.empty());
        Form.reset();
        ResetModel();
        ForgetReadErrors();
    }
}

TEST_F(Shutdown, SavingAnUnnamedMapAsksForItsName)
{
    TForm1& form = StartWithClassifier();
    auto obj = std::make_unique<TObj>();
    obj->Kind = 1;
    obj->SetPoints({{5, 5}});
    AppendObject(std::move(obj));
    form.ModifiedFlags[0] = 1;
    Ui.ExpectYesNo(MapQuestion, true);
    Ui.ExpectSave(InWork("new"));
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(FileExists(InWork("new.bim")));
}

TEST_F(Shutdown, ReleasesTheListsTheSignIndexAndTheLibraries)
{
    TForm1& form = StartWithClassifier();
    ChangeEverything(form, "map.bim", ".bim");
    form.ModifiedFlags = {};
    form.NodesModified = 0;
    form.SelectionList.push_back(ObjectList[0].get());
    ScreenPoints3.push_back({1, 2});
    ChosenCodes.push_back(1201);
    ASSERT_NE(SignTable(), nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("из карты"));
    const bool owned = QGuiApplication::clipboard()->ownsClipboard();

    EXPECT_TRUE(form.close());

    EXPECT_TRUE(ObjectList.empty());
    EXPECT_TRUE(NameList.empty());
    EXPECT_TRUE(NodeList.empty());
    EXPECT_TRUE(form.SelectionList.empty());
    EXPECT_TRUE(ScreenPoints3.empty());
    EXPECT_TRUE(ChosenCodes.empty());
    EXPECT_EQ(CurrentObject, nullptr);
    EXPECT_EQ(SignTable(), nullptr);
    EXPECT_EQ(form.DialogkitHandle, nullptr);
    EXPECT_EQ(form.GeocalcHandle, nullptr);
    EXPECT_EQ(form.LinekitHandle, nullptr);
    // the clipboard is emptied only when the program owns it
    EXPECT_EQ(QGuiApplication::clipboard()->text().isEmpty(), owned);
    QGuiApplication::clipboard()->clear();
}

TEST_F(Shutdown, TheExitCommandClosesTheWindow)
{
    TForm1& form = StartWithClassifier();
    form.show();
    form.ModifiedFlags[0] = 1;
    Ui.ExpectYesNo(MapQuestion, false);
    form.FileExitMenu->trigger();
    EXPECT_FALSE(form.isVisible());
    Ui.Verify();
}

} // namespace
