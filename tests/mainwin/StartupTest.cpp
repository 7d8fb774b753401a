// Start-up: the create handler's state, the program folder and the
// classifier, the start-up picture.
#include "MainWinTestSupport.h"

#include "mainwin/firstpict.h"

#include <QLabel>
#include <QLibrary>

namespace {

using Startup = MainWinTest;

std::vector<std::string> ComboItems(const TForm1& form)
{
    std::vector<std::string> items;
    for (int i = 0; i < form.ComboBox1->ItemCount(); ++i) items.push_back(form.ComboBox1->Item(i));
    return items;
}

TEST_F(Startup, LoadsTheClassifierOfTheWorkingDirectoryAndStartsEmpty)
{
    // what a previous map left behind
    auto obj = std::make_unique<TObj>();
    obj->SetPoints({{1, 1}});
    AppendObject(std::move(obj));
    AddNode(1, 2);
    CurrentCode = 4120;
    CurrentLayer = 3;
    ScaleFamily = 5;

    TForm1& form = StartWithClassifier();

    EXPECT_EQ(ProgramFolder, WorkPath());
    EXPECT_EQ(SignTableFileName, InWork("sem100n.ris"));
    EXPECT_EQ(SemanticsFileName, InWork("sem100n.smn"));
    EXPECT_EQ(ScaleFamily, 10);
    EXPECT_TRUE(form.Escale10->Checked());
    EXPECT_FALSE(form.Escale5->Checked());
    ASSERT_NE(SignTable(), nullptr);
    EXPECT_EQ(SignTable()->Records.size(), 2u);
    EXPECT_EQ(form.RichEdit1->Lines, FixtureSemantics());
    EXPECT_EQ(ComboItems(form), (std::vector<std::string>{"Дорога", "Река", "Лес"}));
    EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);

    EXPECT_TRUE(ObjectList.empty());
    EXPECT_TRUE(NameList.empty());
    EXPECT_TRUE(NodeList.empty());
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_TRUE(NameUndoList.empty());
    EXPECT_TRUE(form.SelectionList.empty());
    EXPECT_EQ(CurrentObject, nullptr);
    EXPECT_EQ(CurrentCode, -1);
    EXPECT_EQ(CurrentLayer, -1);
    EXPECT_EQ(LastObjectNumber, -1);
    EXPECT_EQ(NodeCount, -1);
    EXPECT_EQ(VectorizerMode, 0);
    EXPECT_EQ(ShowContourNumbers, 0);
    EXPECT_EQ(ShowCharacteristics, 1); // as "Показывать характеристики" is checked
    EXPECT_EQ(form.ZoomState, 0);
    EXPECT_EQ(form.SpecialMapsFlag, 0);
    EXPECT_TRUE(form.MapFileName.empty());
    EXPECT_TRUE(form.NamesFileName.empty());
    EXPECT_TRUE(AreaTableFileName.empty());
    EXPECT_EQ(form.ModifiedFlags, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(form.NodesModified, 0);

    EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
    EXPECT_EQ(form.MapCanvas->Font.Name, "Times New Roman");
    EXPECT_EQ(form.MapCanvas->Font.Size, 8);
    EXPECT_EQ(form.MapCanvas->Font.Style, 0u);
    EXPECT_EQ(CurrentFontName, "Times New Roman");
    EXPECT_EQ(CurrentFontSize, 8);
    EXPECT_EQ(CurrentFontColor, clBlack);
    EXPECT_EQ(CurrentBold, 0);
    EXPECT_EQ(CurrentItalic, 0);

    for (const auto* lib : {&form.DialogkitHandle, &form.GeocalcHandle, &form.LinekitHandle}) {
        ASSERT_NE(*lib, nullptr);
        EXPECT_TRUE((*lib)->isLoaded());
    }
    EXPECT_TRUE(Ui.Prompts.empty());
}

TEST_F(Startup, ChoosingInTheSemanticsBoxSetsTheDrawingSettings)
{
    TForm1& form = StartWithClassifier();
    form.ComboBox1->SetItemIndex(2);
    emit form.ComboBox1->activated(2); // the user's choice
    EXPECT_EQ(CurrentCode, 4120);
    EXPECT_EQ(CurrentPenColor, 32768u);
    EXPECT_EQ(CurrentBrushColor, 65280u);
    EXPECT_EQ(CurrentBrushStyle, BrushStyleFromDigit(1));
}

TEST_F(Startup, FindsTheClassifierWhateverTheCaseOfItsNames)
{
    PutClassifier(WorkPath(), "SEM100N.SMN", "Sem100n.Ris");
    TForm1& form = Start();
    EXPECT_EQ(ProgramFolder, WorkPath());
    EXPECT_EQ(form.ComboBox1->ItemCount(), 3);
    ASSERT_NE(SignTable(), nullptr);
    EXPECT_EQ(SignTable()->Records.size(), 2u);
}

// Without a classifier in the working directory the program works in the
// user's data folder, seeded from the installed data.
TEST_F(Startup, WithoutAClassifierInTheWorkingDirectoryTheUsersSeededDataFolderServes)
{
    PutClassifier(DataPath());
    PutClassifier(WorkPath(), "sem100n.smn", "other.ris"); // half a pair is not a classifier
    TForm1& form = Start();
    EXPECT_EQ(ProgramFolder, UserPath());
    EXPECT_EQ(SemanticsFileName, PathJoin(UserPath(), "sem100n.smn"));
    EXPECT_EQ(ReadWholeFile(PathJoin(UserPath(), "sem100n.smn")), ReadWholeFile(PathJoin(DataPath(), "sem100n.smn")));
    EXPECT_EQ(form.ComboBox1->ItemCount(), 3);
    EXPECT_TRUE(Ui.Prompts.empty());
    // the file dialogs start there
    for (const TFileDialogOptions* d :
         {&form.OpenDialog1, &form.SaveDialog1, &form.OpenDialog2, &form.OpenPictureDialog1, &form.SavePictureDialog1})
        EXPECT_EQ(d->InitialDir, UserPath());
    Ui.ExpectSave(std::nullopt);
    form.SaveAs1Click();
    EXPECT_EQ(form.SaveDialog1.InitialDir, UserPath());
}

// What the user changed in the data folder outlives every start (and every
// rebuild, which renews the installed data); shipped files it lacks are added.
TEST_F(Startup, SeedingTheUsersDataFolderNeverReplacesAFile)
{
    PutClassifier(DataPath());
    QDir(QString::fromStdString(DataPath())).mkpath("MyStyles");
    WriteTextLines(PathJoin(DataPath(), "MyStyles/fill.txt"), {"shipped"});
    Start();
    ASSERT_EQ(ProgramFolder, UserPath());
    EXPECT_EQ(ReadTextLines(PathJoin(UserPath(), "MyStyles/fill.txt")), std::vector<std::string>{"shipped"});
    Form.reset();

    // the user edits the classifier and a fill; a later build ships new ones
    WriteTextLines(PathJoin(UserPath(), "sem100n.smn"), {"Мой знак;1201;0;2;1;8;0;"});
    WriteTextLines(PathJoin(UserPath(), "MyStyles/fill.txt"), {"mine"});
    PutClassifier(DataPath());
    WriteTextLines(PathJoin(DataPath(), "MyStyles/fill.txt"), {"shipped again"});
    WriteTextLines(PathJoin(DataPath(), "Sloys.rtf"), {"new"});
    TForm1& again = Start();
    EXPECT_EQ(ReadTextLines(PathJoin(UserPath(), "sem100n.smn")),
              std::vector<std::string>{"Мой знак;1201;0;2;1;8;0;"});
    EXPECT_EQ(ReadTextLines(PathJoin(UserPath(), "MyStyles/fill.txt")), std::vector<std::string>{"mine"});
    EXPECT_EQ(ReadTextLines(PathJoin(UserPath(), "Sloys.rtf")), std::vector<std::string>{"new"});
    EXPECT_EQ(again.ComboBox1->ItemCount(), 1); // the user's classifier is the one loaded
}

TEST_F(Startup, AMissingClassifierGivesOneMessageAndTheProgramRunsOnWithAnEmptyOne)
{
    Ui.ExpectMessage("sem100n");
    TForm1& form = Start();
    ASSERT_EQ(Ui.Prompts.size(), 1u);
    const std::string& text = Ui.Prompts[0].Text;
    EXPECT_NE(text.find("sem100n.ris"), std::string::npos) << text;
    EXPECT_NE(text.find("sem100n.smn"), std::string::npos) << text;
    EXPECT_NE(text.find(DataPath()), std::string::npos) << text;

    EXPECT_EQ(ProgramFolder, WorkPath());
    EXPECT_EQ(SignTable(), nullptr);
    EXPECT_EQ(form.ComboBox1->ItemCount(), 0);
    EXPECT_TRUE(form.RichEdit1->Lines.empty());
    // the rest of the start still happened
    EXPECT_EQ(ScaleFamily, 10);
    EXPECT_NE(form.DialogkitHandle, nullptr);
    EXPECT_EQ(form.MapCanvas->Font.Name, "Times New Roman");
    EXPECT_FALSE(form.DeleteObjMenu->Enabled());
    EXPECT_EQ(LastObjectNumber, -1);
    EXPECT_EQ(CurrentCode, -1);
}

TEST_F(Startup, ResolvingTheProgramFolder)
{
    PutClassifier(DataPath());
    // no user's folder to be had: the installed data
    EXPECT_EQ(ResolveProgramFolder(WorkPath(), DataPath(), ""), DataPath());
    EXPECT_EQ(ResolveProgramFolder(WorkPath() + "/", "", ""), WorkPath());
    EXPECT_EQ(ResolveProgramFolder(WorkPath(), DataPath(), UserPath() + "/"), UserPath());
    EXPECT_TRUE(HoldsClassifierPair(UserPath()));
    PutClassifier(WorkPath());
    EXPECT_EQ(ResolveProgramFolder(WorkPath() + "/", DataPath(), UserPath()), WorkPath());
    EXPECT_TRUE(HoldsClassifierPair(WorkPath()));
    EXPECT_FALSE(HoldsClassifierPair(""));
    // the survey edition does not look in the working directory
    EXPECT_EQ(ResolveUserProgramFolder(DataPath(), UserPath()), UserPath());
    EXPECT_EQ(ResolveUserProgramFolder(DataPath(), ""), DataPath());
}

// The user's data folder is the XDG data home's "Norix" (tests point it into
// a temporary folder).
TEST_F(Startup, TheUsersDataFolderIsInTheXdgDataHome)
{
    SetUserDataFolder("");
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", UserData.path().toUtf8());
    EXPECT_EQ(UserDataFolder(), UserData.path().toStdString() + "/Norix");
    qputenv("XDG_DATA_HOME", "relative/path"); // not absolute: ignored
    EXPECT_EQ(UserDataFolder(), QDir::homePath().toStdString() + "/.local/share/Norix");
    qputenv("XDG_DATA_HOME", old);
}

TEST_F(Startup, TheStartupPicture)
{
    {
        TFirstLoad picture;
        EXPECT_EQ(FirstLoad, &picture);
        EXPECT_EQ(picture.size(), QSize(413, 242));
        EXPECT_TRUE(picture.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(picture.windowFlags() & Qt::WindowStaysOnTopHint);
        ASSERT_NE(picture.Image1, nullptr);
        EXPECT_EQ(picture.Image1->geometry(), QRect(8, 8, 398, 228));
        EXPECT_FALSE(picture.Image1->pixmap().isNull());
        EXPECT_EQ(picture.palette().color(QPalette::Window), QColor(0, 0, 255));

        // it is on the screen painted before the window is made
        ShowFirstLoad(picture, 0);
        EXPECT_TRUE(picture.isVisible());
        EXPECT_TRUE(picture.Painted());

        // a missing classifier's message is not hidden behind it
        Ui.ExpectMessage("sem100n");
        Start();
        EXPECT_FALSE(picture.isVisible());
    }
    EXPECT_EQ(FirstLoad, nullptr);
}

} // namespace
