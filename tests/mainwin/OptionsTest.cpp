// The options file: its name, its keys with their defaults, and what another
// INI reader (Python's configparser) finds in the file written at close.
#include "MainWinTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <fstream>

namespace {

using Options = MainWinTest;

struct TNameCase {
    const char* ProgramFile;
    const char* Options;
};

TEST(OptionsFileName, IsTheProgramNameUpToItsFirstPointWithIni)
{
    const TNameCase cases[] = {
        {"/usr/bin/Norix", "Norix.INI"},
        {"C:\\Program Files\\Norix\\map.tool.exe", "map.INI"},
        {"/opt/norix.d/bin/norix", "norix.INI"},
        {"Norix.exe", "Norix.INI"},
    };
    for (const TNameCase& c : cases) EXPECT_EQ(TForm1::OptionsFileNameOf(c.ProgramFile), c.Options) << c.ProgramFile;
}

TEST_F(Options, TheFileLiesInTheUsersConfigurationFolderUnderTheProgramsName)
{
    TForm1& form = StartWithClassifier();
    EXPECT_EQ(form.OptionsFile,
              TForm1::OptionsFileNameOf(QCoreApplication::applicationFilePath().toStdString()));
    EXPECT_EQ(OptionsPath().rfind(Config.path().toStdString(), 0), 0u) << OptionsPath();
}

TEST_F(Options, AMissingFileGivesTheDefaults)
{
    StartWithClassifier();
    EXPECT_EQ(RegionName, "Кашкадарё");
    EXPECT_EQ(DistrictName, "Гузор");
    EXPECT_EQ(FarmName, "");
    EXPECT_EQ(RegionIndex, 4);
    EXPECT_EQ(DistrictIndex, 1);
    EXPECT_EQ(FarmIndex, 1);
}

TEST_F(Options, KeysAreReadAndAMissingKeyOrANonNumberGivesTheDefault)
{
    PutClassifier(WorkPath());
    const std::string file = PathJoin(PathJoin(Config.path().toStdString(), "Norix"),
                                      TForm1::OptionsFileNameOf(QCoreApplication::applicationFilePath().toStdString()));
    QDir().mkpath(QString::fromStdString(ExtractFileDir(file)));
    std::ofstream(file) << "[Semant]\nSmn=sem5n.smn\nSmnris=sem5n.ris\n\n"
                           "[Viloyat]\nViloyat=Самарканд\nJamoa=Мирзо\nViloyatIndex=abc\nTumanIndex=7\n";
    TForm1& form = Start();
    EXPECT_EQ(RegionName, "Самарканд");
    EXPECT_EQ(DistrictName, "Гузор"); // missing
    EXPECT_EQ(FarmName, "Мирзо");
    EXPECT_EQ(RegionIndex, 4);        // not a number
    EXPECT_EQ(DistrictIndex, 7);
    EXPECT_EQ(FarmIndex, 1);          // missing
    // the pair recorded there is not what starts: "sem100n" of the program folder
    EXPECT_EQ(SemanticsFileName, InWork("sem100n.smn"));
    EXPECT_EQ(SignTableFileName, InWork("sem100n.ris"));
    EXPECT_EQ(form.ComboBox1->ItemCount(), 3);
}

// The options file as Python's configparser reads it: {section: {key: value}}.
QJsonObject ReadWithConfigparser(const std::string& file)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return {};
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QStringLiteral(R"(
import configparser, json, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
with open(sys.argv[1], encoding='utf-8') as f:
    c.read_file(f)
print(json.dumps({s: dict(c[s]) for s in c.sections()}))
)"),
                     QString::fromStdString(file)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

TEST_F(Options, TheFileWrittenAtCloseIsReadByConfigparser)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty()) GTEST_SKIP() << "no python3";
    TForm1& form = StartWithClassifier();
    // a run in the 1:500 – 1:5000 family, with land-area settings changed
    SemanticsFileName = InWork("sem5n.smn");
    SignTableFileName = InWork("sem5n.ris");
    RegionName = "Бухоро";
    DistrictName = "Гиждувон";
    FarmName = "";
    RegionIndex = 2;
    DistrictIndex = 12;
    FarmIndex = -3;
    ASSERT_TRUE(form.close());

    const QJsonObject ini = ReadWithConfigparser(OptionsPath());
    ASSERT_EQ(ini.keys(), (QStringList{"Semant", "Viloyat"}));
    const QJsonObject semant = ini["Semant"].toObject();
    EXPECT_EQ(semant.keys(), (QStringList{"Smn", "Smnris"}));
    EXPECT_EQ(semant["Smn"].toString(), "sem5n.smn"); // without its folder
    EXPECT_EQ(semant["Smnris"].toString(), "sem5n.ris");
    const QJsonObject viloyat = ini["Viloyat"].toObject();
    EXPECT_EQ(viloyat.size(), 6);
    EXPECT_EQ(viloyat["Viloyat"].toString(), "Бухоро");
    EXPECT_EQ(viloyat["Tuman"].toString(), "Гиждувон");
    EXPECT_EQ(viloyat["Jamoa"].toString(), "");
    EXPECT_EQ(viloyat["ViloyatIndex"].toString(), "2");
    EXPECT_EQ(viloyat["TumanIndex"].toString(), "12");
    EXPECT_EQ(viloyat["JamoaIndex"].toString(), "-3");

    // and the next start reads them back, but still loads "sem100n"
    Form.reset();
    ResetDVarGlob();
    Start();
    EXPECT_EQ(RegionName, "Бухоро");
    EXPECT_EQ(FarmName, "");
    EXPECT_EQ(DistrictIndex, 12);
    EXPECT_EQ(FarmIndex, -3);
    EXPECT_EQ(SemanticsFileName, InWork("sem100n.smn"));
}

TEST_F(Options, AnOptionsFileThatCannotBeWrittenIsReportedAndTheCloseGoesOn)
{
    TForm1& form = StartWithClassifier();
    // a folder where the file should be
    QDir().mkpath(QString::fromStdString(OptionsPath()));
    Ui.ExpectMessage(form.OptionsFile);
    EXPECT_TRUE(form.close());
}

} // namespace
