// The sheet passport and its file beside the map.
#include "dialogkit/PaspForm.h"

#include "DialogTestKit.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace dlgtest;

namespace {

// The control of each line of the file, 1..11.
const char* const kLineControls[11] = {"Edit1", "ComboBox1", "Edit4", "Edit7", "Edit8", "Edit9",
                                       "Edit10", "Edit5", "Edit2", "Edit6", "Edit3"};

const std::vector<std::string> kDefaults = {"", "Географическая 1942 г.", "", "", "", "", "", "", "Балтийская",
                                            "ЛМКБ - ГРН", "1:"};

class Pasport : public ::testing::Test {
protected:
    std::string File(const char* name) const { return Dir.filePath(name).toStdString(); }
    QStringList Files() const { return QDir(Dir.path()).entryList(QDir::Files); }
    QTemporaryDir Dir;
};

TEST_F(Pasport, SavingAtOnceWritesTheDefaults)
{
    for (const char* map : {"K-42-1.bim", "K-42-2"}) {
        Showing("Pasport", [](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Паспорт трапеции");
            EXPECT_EQ(Text(f, "Label1"), "ПАСПОРТ ТРАПЕЦИИ");
            EXPECT_EQ(Text(f, "Button1"), "Сохранить");
            EXPECT_EQ(Text(f, "Button2"), "Выход");
            const QComboBox& combo = Get<QComboBox>(f, "ComboBox1");
            EXPECT_TRUE(combo.isEditable());
            EXPECT_EQ(combo.count(), 3);
            EXPECT_EQ(combo.itemText(1).toStdString(), "Прямоугольная 1942 г.");
            EXPECT_EQ(combo.itemText(2).toStdString(), "Местная");
            for (int line = 0; line < 11; ++line) EXPECT_EQ(Text(f, kLineControls[line]), kDefaults[size_t(line)]);
            return Click(f, "Button1");
        }, [&] { ShowPasportFrm(nullptr, File(map)); });
    }
    // beside the map, its extension replaced or appended; Windows-1251, CR LF
    EXPECT_EQ(Files(), (QStringList{"K-42-1.psp", "K-42-2.psp"}));
    EXPECT_EQ(ReadWholeFile(File("K-42-1.psp")), Utf8ToCp1251(JoinLinesCrlf(kDefaults)));
}

TEST_F(Pasport, TheLabelsStandInTheOrderOfTheWindow)
{
    const char* labels[11] = {"Номенклатура",        "Система координат",  "Система высот",
                              "Масштаб",             "Исходный материал",  "Соответс. местности",
                              "Предпр.-изготовитель", "Дата начала работ", "Дата окончания работ",
                              "Ф.И.О. исполнителя",  "Работу принял"};
    Showing("Pasport", [&](QDialog& f) {
        for (int i = 0; i < 11; ++i) EXPECT_EQ(Text(f, "Label" + std::to_string(i + 2)), labels[i]);
        return int(mrCancel);
    }, [&] { ShowPasportFrm(nullptr, File("m.bim")); });
}

TEST_F(Pasport, AnExistingPassportIsShownEditedAndWrittenBack)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 11; ++i) lines.push_back("поле " + std::to_string(i));
    // a map copied from Windows: the passport's name in another case
    WriteTextLines(File("SHEET.PSP"), lines);
    Showing("Pasport", [&](QDialog& f) {
        for (int line = 0; line < 11; ++line) EXPECT_EQ(Text(f, kLineControls[line]), lines[size_t(line)]);
        Type(f, "Edit1", "K-42-144-Г");
        Get<QComboBox>(f, "ComboBox1").setEditText("Местная условная");
        Type(f, "Edit9", "Иванов И.И.");
        return Click(f, "Button1");
    }, [&] { ShowPasportFrm(nullptr, File("sheet.bim")); });
    lines[0] = "K-42-144-Г";
    lines[1] = "Местная условная";
    lines[5] = "Иванов И.И.";
    EXPECT_EQ(Files(), QStringList{"SHEET.PSP"});
    EXPECT_EQ(ReadTextLines(File("SHEET.PSP")), lines);
}

TEST_F(Pasport, AShortPassportLeavesTheOtherFieldsEmpty)
{
    WriteTextLines(File("a.psp"), {"N-1", "Местная", "снимки"});
    Showing("Pasport", [](QDialog& f) {
        const std::vector<std::string> expected = {"N-1", "Местная", "снимки", "", "", "", "", "", "", "", ""};
        for (int line = 0; line < 11; ++line) EXPECT_EQ(Text(f, kLineControls[line]), expected[size_t(line)]);
        return int(mrCancel);
    }, [&] { ShowPasportFrm(nullptr, File("a.bim")); });
}

TEST_F(Pasport, ExitWritesNothingAndAFieldStaysOneLine)
{
    Showing("Pasport", [](QDialog& f) {
        Type(f, "Edit1", "X");
        return Click(f, "Button2");
    }, [&] { ShowPasportFrm(nullptr, File("b.bim")); });
    EXPECT_TRUE(Files().isEmpty());

    Showing("Pasport", [](QDialog& f) {
        Get<QLineEdit>(f, "Edit4").setText("строка 1\r\nстрока 2");
        return Click(f, "Button1");
    }, [&] { ShowPasportFrm(nullptr, File("b.bim")); });
    const std::vector<std::string> lines = ReadTextLines(File("b.psp"));
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[2], "строка 1  строка 2");
}

TEST_F(Pasport, FailuresAreReportedAndLoseNothing)
{
    // a passport that cannot be read: not shown
    QDir(Dir.path()).mkdir("c.psp");
    {
        TScriptedUi ui;
        ui.ExpectMessage("c.psp");
        ShowPasportFrm(nullptr, File("c.bim"));
        ui.Verify();
    }
    // a passport that cannot be written: reported, the window stays open
    {
        TScriptedUi ui;
        ui.ExpectModal([&](QDialog& f) {
            Type(f, "Edit1", "K-42");
            EXPECT_EQ(Click(f, "Button1"), mrNone);
            EXPECT_EQ(Text(f, "Edit1"), "K-42");
            return Click(f, "Button2");
        });
        ui.ExpectMessage("d.psp");
        ShowPasportFrm(nullptr, File("no folder/d.bim"));
        ui.Verify();
    }
    // no map file
    TScriptedUi ui;
    ui.ExpectMessage("Не указан файл карты.");
    ShowPasportFrm(nullptr, "");
    ui.Verify();
}

} // namespace
