// The layer lists: the layer list "Sloys.rtf" and one file of codes per
// layer, built, added, deleted and saved by the form.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "model/SloysUnit.h"
#include "platform/RtfList.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

template <class T> T* Child(QWidget& form, const char* name)
{
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void Click(QWidget& form, const char* name)
{
    if (auto* b = Child<QPushButton>(form, name)) b->click();
}

void SetName(QWidget& form, const std::string& name)
{
    if (auto* e = Child<QLineEdit>(form, "NameEdit")) e->setText(QString::fromStdString(name));
}

void Select(QWidget& form, std::initializer_list<int> rows)
{
    auto* list = Child<QListWidget>(form, "NamesList");
    for (int r : rows) list->item(r)->setSelected(true);
}

// Selects characters [from, from + length) of paragraph p of the layer list.
void SelectInLayers(QWidget& form, int p, int from, int length)
{
    auto* edit = Child<QPlainTextEdit>(form, "LayersEdit");
    QTextCursor c(edit->document()->findBlockByNumber(p));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, from);
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, length);
    edit->setTextCursor(c);
}

class SloysTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ProgramFolder = Dir.path().toStdString();
        Form.RichEdit1->Lines = {
            "Дороги;1100;0;1;1;8;0;",        // 0
            "Тропы;1120;0;1;2;8;0;",         // 1
            "Реки;2300;255;2;1;8;0;",        // 2
            "Каналы;2310;255;2;1;8;0;",      // 3
            "Озера;2400;255;1;1;1;16711680;", // 4
            "Болота;2500;0;1;1;2;0;",        // 5
            "Леса;7010;0;1;1;4;32768;",      // 6
            "Сады;7020;0;1;1;5;32768;",      // 7
            "Испорченная;70x;0;1;1;5;0;",    // 8
        };
    }
    std::string Layers() const { return Path("Sloys.rtf"); }
    void Run(const std::function<void(TSloysForm&)>& body)
    {
        Ui.ExpectModal([&](QDialog& f) {
            auto* form = dynamic_cast<TSloysForm*>(&f);
            EXPECT_NE(form, nullptr);
            if (form) body(*form);
            return f.result();
        }, "SloysForm");
        ShowSloysForm(nullptr);
        EXPECT_TRUE(Ui.AllAnswered());
    }

    TMainFormBase Form;
};

TEST_F(SloysTest, OpensWithTheSemanticsNamesAndTheLayerList)
{
    WriteRtfList(Layers(), {"Гидрография", "Дороги"});
    Run([&](TSloysForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Формирование слоев");
        EXPECT_EQ(Child<QLabel>(f, "NameLabel")->text().toStdString(), "Название  слоя");
        EXPECT_EQ(Child<QPushButton>(f, "CancelButton")->text().toStdString(), "&Cancel");
        EXPECT_TRUE(Child<QPushButton>(f, "AddButton")->isDefault());
        auto* names = Child<QListWidget>(f, "NamesList");
        ASSERT_EQ(names->count(), 9);
        EXPECT_EQ(names->item(6)->text().toStdString(), "Леса");
        EXPECT_EQ(f.Layers(), (std::vector<std::string>{"Гидрография", "Дороги"}));
        EXPECT_TRUE(f.NameEdit->text().isEmpty());
        Click(f, "CancelButton");
    });
}

TEST_F(SloysTest, AddWritesTheLayerFileAndAppendsTheName)
{
    WriteRtfList(Layers(), {"Дороги"});
    Run([&](TSloysForm& f) {
        Select(f, {7, 3}); // chosen top to bottom: line 3, then line 7
        SetName(f, "Вода и сады");
        Click(f, "AddButton");
        EXPECT_EQ(f.NameEdit->text().toStdString(), "Вода и сады");
        EXPECT_TRUE(Child<QListWidget>(f, "NamesList")->selectedItems().isEmpty());
        EXPECT_EQ(f.Layers(), (std::vector<std::string>{"Дороги", "Вода и сады"}));
        Click(f, "CancelButton");
    });
    EXPECT_EQ(ReadRtfList(Path("Вода и сады.rtf")), (std::vector<std::string>{"clBlack", "2310", "7020"}));
    EXPECT_EQ(ReadRtfList(Layers()), (std::vector<std::string>{"Дороги", "Вода и сады"}));
}

TEST_F(SloysTest, ACodeLayerKeepsTheSmallScaleDxfLayerOfItsNameApart)
{
    // the 1:500 - 1:5000 DXF layer "Вода" is read from its plain file
    WriteRtfList(Path("AcadSloys5.rtf"), {"Вода"});
    WriteRtfList(Path("Вода.rtf"), {"clBlue", "1140"});
    ASSERT_EQ(FamilyLayerFile("Вода", 5), Path("Вода.rtf"));
    Run([&](TSloysForm& f) {
        Select(f, {2});
        SetName(f, "Вода");
        Click(f, "AddButton");
        Click(f, "CancelButton");
    });
    EXPECT_EQ(ReadRtfList(Path("Вода.rtf")), (std::vector<std::string>{"clBlack", "2300"}));
    EXPECT_EQ(FamilyLayerFile("Вода", 5), Path("Sloys5/Вода.rtf"));
    EXPECT_EQ(ReadRtfList(FamilyLayerFile("Вода", 5)), (std::vector<std::string>{"clBlue", "1140"}));
    EXPECT_EQ(FamilyLayerFile("Вода", 10), Path("Вода.rtf"));
}

TEST_F(SloysTest, AddingAnExistingNameListsItTwiceAndReplacesItsFile)
{
    WriteRtfList(Layers(), {"Лес"});
    WriteRtfList(Path("Лес.rtf"), {"clBlack", "7010"});
    Run([&](TSloysForm& f) {
        Select(f, {7});
        SetName(f, "Лес");
        Click(f, "AddButton");
    });
    EXPECT_EQ(ReadRtfList(Layers()), (std::vector<std::string>{"Лес", "Лес"}));
    EXPECT_EQ(ReadRtfList(Path("Лес.rtf")), (std::vector<std::string>{"clBlack", "7020"}));
}

TEST_F(SloysTest, AddWithoutANameOrWithoutCodesWritesNothing)
{
    Run([&](TSloysForm& f) {
        Ui.ExpectMessage("Не указано название слоя!");
        Ui.ExpectMessage("Не отобраны элементы слоя!");
        Select(f, {1});
        SetName(f, "  ");
        Click(f, "AddButton");
        EXPECT_EQ(Child<QListWidget>(f, "NamesList")->selectedItems().size(), 1);
        Child<QListWidget>(f, "NamesList")->clearSelection();
        SetName(f, "Пустой");
        Click(f, "AddButton");
        EXPECT_TRUE(f.Layers().empty());
    });
    EXPECT_TRUE(ListFiles(Dir.path().toStdString(), ".rtf").empty());
}

TEST_F(SloysTest, AddRefusesALineWithoutACodeAndNamesThatAreNoLayerFile)
{
    WriteRtfList(Layers(), {"Дороги"});
    const std::string before = Get(Layers());
    Run([&](TSloysForm& f) {
        Ui.ExpectMessage("В строке семантики нет кода: Испорченная;70x;0;1;1;5;0;");
        Ui.ExpectMessage("Недопустимое название слоя: Sloys");
        Ui.ExpectMessage("Недопустимое название слоя: ../чужой");
        Select(f, {0, 8});
        SetName(f, "Смесь");
        Click(f, "AddButton");
        Child<QListWidget>(f, "NamesList")->item(8)->setSelected(false);
        SetName(f, "Sloys");
        Click(f, "AddButton");
        SetName(f, "../чужой");
        Click(f, "AddButton");
        EXPECT_EQ(f.Layers(), (std::vector<std::string>{"Дороги"}));
    });
    EXPECT_EQ(Get(Layers()), before);
    EXPECT_EQ(ListFiles(Dir.path().toStdString(), ".rtf"), (std::vector<std::string>{"Sloys.rtf"}));
}

TEST_F(SloysTest, DeleteRemovesTheSelectedLayerAndItsFile)
{
    WriteRtfList(Layers(), {"Дороги", "Вода", "Леса"});
    WriteRtfList(Path("Вода.rtf"), {"clBlack", "2300"});
    WriteRtfList(Path("Леса.rtf"), {"clBlack", "7010"});
    Run([&](TSloysForm& f) {
        SelectInLayers(f, 1, 0, 4);
        EXPECT_EQ(f.NameEdit->text().toStdString(), "Вода");
        Click(f, "DeleteButton");
        EXPECT_EQ(f.Layers(), (std::vector<std::string>{"Дороги", "Леса"}));
    });
    EXPECT_EQ(ReadRtfList(Layers()), (std::vector<std::string>{"Дороги", "Леса"}));
    EXPECT_FALSE(FileExists(Path("Вода.rtf")));
    EXPECT_TRUE(FileExists(Path("Леса.rtf")));
}

TEST_F(SloysTest, DeleteOfTextThatIsNoWholeLayerNameDeletesNoFile)
{
    WriteRtfList(Layers(), {"Водоемы"});
    WriteRtfList(Path("Вод.rtf"), {"clBlack", "2300"}); // a code group of the map checks
    WriteRtfList(Path("Водоемы.rtf"), {"clBlack", "2400"});
    const std::string before = Get(Layers());
    Run([&](TSloysForm& f) {
        Ui.ExpectMessage("Выделите название слоя в списке!");
        Ui.ExpectMessage("Выделите название слоя в списке!");
        SelectInLayers(f, 0, 0, 3);
        Click(f, "DeleteButton");
        f.LayersEdit->moveCursor(QTextCursor::End); // no selection at all
        Click(f, "DeleteButton");
        EXPECT_EQ(f.Layers(), (std::vector<std::string>{"Водоемы"}));
    });
    EXPECT_EQ(Get(Layers()), before);
    EXPECT_TRUE(FileExists(Path("Вод.rtf")));
    EXPECT_TRUE(FileExists(Path("Водоемы.rtf")));
}

TEST_F(SloysTest, SaveWritesTheListAsEditedByHand)
{
    WriteRtfList(Layers(), {"Дороги"});
    Run([&](TSloysForm& f) {
        f.LayersEdit->setPlainText(QStringLiteral("Дороги\n\nРеки  \nЛеса"));
        Click(f, "SaveButton");
    });
    EXPECT_EQ(ReadRtfList(Layers()), (std::vector<std::string>{"Дороги", "Реки", "Леса"}));
}

TEST_F(SloysTest, CancelWritesNothing)
{
    WriteRtfList(Layers(), {"Дороги"});
    const std::string before = Get(Layers());
    Run([&](TSloysForm& f) {
        Select(f, {0});
        SetName(f, "Новый");
        f.LayersEdit->setPlainText(QStringLiteral("Другое"));
        Click(f, "CancelButton");
    });
    EXPECT_EQ(Get(Layers()), before);
    EXPECT_FALSE(FileExists(Path("Новый.rtf")));
}

TEST_F(SloysTest, AListThatCannotBeReadIsNeverWrittenOver)
{
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteRtfList(Layers(), {"Дороги"});
    const std::string before = Get(Layers());
    ASSERT_EQ(chmod(Layers().c_str(), 0), 0);
    Ui.ExpectMessage("Sloys.rtf"); // when the form is created
    Run([&](TSloysForm& f) {
        Ui.ExpectMessage("не прочитан и не перезаписывается");
        f.LayersEdit->setPlainText(QStringLiteral("Другое"));
        Click(f, "SaveButton");
    });
    chmod(Layers().c_str(), 0644);
    EXPECT_EQ(Get(Layers()), before);
}

} // namespace
