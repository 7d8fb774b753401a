// The code replacement dialog: codes replaced over the object list, the
// objects of a code moved to the end or the front in their old order, and
// the map marked changed by the dialog itself.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "model/SemChangeUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <ostream>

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

// The user picks item i of a box.
void Choose(QWidget& form, const char* box, int i)
{
    auto* c = Child<QComboBox>(form, box);
    if (!c) return;
    c->setCurrentIndex(i);
    emit c->activated(i);
}

std::string Text(QWidget& form, const char* name)
{
    auto* l = Child<QLabel>(form, name);
    return l ? l->text().toStdString() : std::string();
}

class SemChangeTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Form.RichEdit1->Lines = {
            "Дороги;1100;0;1;1;8;0;",              // 0
            "Горизонтали основные;2130;0;1;1;8;0;", // 1
            "Горизонтали утолщенные;2131;0;2;1;8;0;", // 2
            "Канал;2310;255;2;3;8;16777215;",      // 3
            "Испорченная;23x;255;2;3;8;0;",        // 4
            "Без полей",                           // 5
        };
    }
    TObj& Add(const std::string& label, int32_t code)
    {
        auto o = std::make_unique<TObj>();
        o->Label = label;
        o->Code = code;
        o->Kind = 2;
        o->PenColor = clRed;
        o->PenWidth = 2;
        o->BrushStyle = bsClear;
        o->SetPoints({{1, 1}, {2, 2}});
        return *AppendObject(std::move(o));
    }
    std::vector<std::string> Order() const
    {
        std::vector<std::string> out;
        for (const auto& o : ObjectList) out.push_back(o->Label);
        return out;
    }
    // The dialog through the command's helper; the body works on the form.
    void Run(const std::function<void(TSemChangeFrm&)>& body)
    {
        Ui.ExpectModal([&](QDialog& f) {
            auto* form = dynamic_cast<TSemChangeFrm*>(&f);
            EXPECT_NE(form, nullptr);
            if (form) body(*form);
            return mrCancel;
        }, "SemChangeFrm");
        ShowSemChangeFrm(nullptr);
        EXPECT_TRUE(Ui.AllAnswered());
    }

    TMainFormBase Form;
};

TEST_F(SemChangeTest, BoxesHoldTheSemanticsNamesWithNothingChosen)
{
    Run([&](TSemChangeFrm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Замена семантики");
        for (const char* box : {"ComboBox1", "ComboBox2"}) {
            auto* c = Child<QComboBox>(f, box);
            ASSERT_EQ(c->count(), 6);
            EXPECT_EQ(c->itemText(1).toStdString(), "Горизонтали основные");
            EXPECT_EQ(c->itemText(5).toStdString(), "");
            EXPECT_EQ(c->currentIndex(), -1);
        }
        EXPECT_EQ(Text(f, "StaticText1"), "Старая семантика:");
        EXPECT_EQ(Text(f, "StaticText2"), "Новая семантика:");
        EXPECT_EQ(Text(f, "Label1"), "Укажите семантику");
        EXPECT_EQ(Child<QPushButton>(f, "Button1")->text().toStdString(), "Заменить семантику");
        EXPECT_EQ(Child<QPushButton>(f, "Button3")->text().toStdString(), "Объекты в конец");
        EXPECT_EQ(Child<QPushButton>(f, "Button2")->text().toStdString(), "Объекты вперед");
        EXPECT_EQ(f.OldCode, -1);
        EXPECT_EQ(f.NewCode, -1);
    });
}

TEST_F(SemChangeTest, ReplacesEveryObjectOfTheOldCodeAndNothingElse)
{
    Add("a", 2130);
    Add("b", 2131);
    Add("c", 1100);
    Add("d", 2130).PenColor = clBlue;
    const TObj before = *ObjectList[3];
    Run([&](TSemChangeFrm& f) {
        Choose(f, "ComboBox1", 1);
        Choose(f, "ComboBox2", 2);
        EXPECT_EQ(f.OldCode, 2130);
        EXPECT_EQ(f.NewCode, 2131);
        Click(f, "Button1");
    });
    std::vector<int32_t> codes;
    for (const auto& o : ObjectList) codes.push_back(o->Code);
    EXPECT_EQ(codes, (std::vector<int32_t>{2131, 2131, 1100, 2131}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // nothing but the code changes
    TObj expected = before;
    expected.Code = 2131;
    EXPECT_EQ(*ObjectList[3], expected);
    EXPECT_EQ(Form.ModifiedFlags[0], 1);
    EXPECT_EQ(CurrentObject, ObjectList.back().get());
}

TEST_F(SemChangeTest, TheSameCodeInBothBoxesStillMarksTheMapChanged)
{
    Add("a", 2130);
    Run([&](TSemChangeFrm& f) {
        Choose(f, "ComboBox1", 1);
        Choose(f, "ComboBox2", 1);
        Click(f, "Button1");
    });
    EXPECT_EQ(ObjectList[0]->Code, 2130);
    EXPECT_EQ(Form.ModifiedFlags[0], 1);
}

struct TOrderCase {
    const char* Button;
    std::vector<std::string> Expected;
    friend void PrintTo(const TOrderCase& c, std::ostream* os) { *os << c.Button; }
};

class SemChangeOrderTest : public SemChangeTest, public ::testing::WithParamInterface<TOrderCase> {};

TEST_P(SemChangeOrderTest, MovesTheObjectsOfTheCodeKeepingTheirOrder)
{
    Form.RichEdit1->Lines = {"Семь;7;0;1;1;8;0;", "Пять;5;0;1;1;8;0;"};
    Add("A", 7);
    Add("B", 5);
    Add("C", 7);
    Add("D", 2);
    std::vector<TObj*> objects;
    for (const auto& o : ObjectList) objects.push_back(o.get());
    Form.SelectionList = {objects[2]};
    Run([&](TSemChangeFrm& f) {
        Choose(f, "ComboBox1", 0);
        Click(f, GetParam().Button);
    });
    EXPECT_EQ(Order(), GetParam().Expected);
    // the same objects, none copied or lost
    ASSERT_EQ(ObjectList.size(), 4u);
    for (TObj* o : objects)
        EXPECT_EQ(std::count_if(ObjectList.begin(), ObjectList.end(), [o](const auto& p) { return p.get() == o; }), 1);
    EXPECT_EQ(Form.SelectionList[0]->Label, "C");
    EXPECT_EQ(CurrentObject, ObjectList.back().get());
    EXPECT_EQ(Form.ModifiedFlags[0], 1);
}

INSTANTIATE_TEST_SUITE_P(SemChangeButtons, SemChangeOrderTest,
                         ::testing::Values(TOrderCase{"Button3", {"B", "D", "A", "C"}},
                                           TOrderCase{"Button2", {"A", "C", "B", "D"}}));

TEST_F(SemChangeTest, WhatIsMissingIsReportedAndNothingChanges)
{
    Add("a", 2130);
    Add("b", 1100);
    Run([&](TSemChangeFrm& f) {
        Ui.ExpectMessage("Не указана старая семантика");
        Ui.ExpectMessage("Не указана семантика объектов");
        Ui.ExpectMessage("Не указана семантика объектов");
        Ui.ExpectMessage("Не указана новая семантика");
        Click(f, "Button1");
        Click(f, "Button3");
        Click(f, "Button2");
        Choose(f, "ComboBox1", 1);
        Click(f, "Button1");
    });
    EXPECT_EQ(ObjectList[0]->Code, 2130);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Form.ModifiedFlags[0], 0);
}

TEST_F(SemChangeTest, AnEmptyMapIsLeftAloneWithoutAMessage)
{
    Run([&](TSemChangeFrm& f) {
        Click(f, "Button1");
        Click(f, "Button3");
        Click(f, "Button2");
    });
    EXPECT_EQ(Form.ModifiedFlags[0], 0);
}

TEST_F(SemChangeTest, EachChoiceAppendsItsNameToTheCaption)
{
    Run([&](TSemChangeFrm& f) {
        Choose(f, "ComboBox1", 0);
        EXPECT_FALSE(Child<QLabel>(f, "Label1")->isVisible());
        EXPECT_TRUE(Child<QLabel>(f, "Label2")->isVisible());
        Choose(f, "ComboBox1", 3);
        EXPECT_EQ(Text(f, "StaticText1"), "Старая семантика: Дороги Канал");
        EXPECT_EQ(f.OldCode, 2310);
        Choose(f, "ComboBox2", 2);
        EXPECT_EQ(Text(f, "StaticText2"), "Новая семантика: Горизонтали утолщенные");
        EXPECT_EQ(f.NewCode, 2131);
    });
}

TEST_F(SemChangeTest, NoChoiceOrALineWithoutACodeLeavesNoCode)
{
    Run([&](TSemChangeFrm& f) {
        Ui.ExpectMessage("Семантика не выбрана");
        Ui.ExpectMessage("В строке семантики нет кода: Испорченная;23x;255;2;3;8;0;");
        Ui.ExpectMessage("В строке семантики нет кода: Без полей");
        Choose(f, "ComboBox1", 1);
        Choose(f, "ComboBox1", -1);
        EXPECT_EQ(f.OldCode, -1);
        Choose(f, "ComboBox1", 4);
        Choose(f, "ComboBox2", 5);
        EXPECT_EQ(f.OldCode, -1);
        EXPECT_EQ(f.NewCode, -1);
        EXPECT_EQ(Text(f, "StaticText1"), "Старая семантика: Горизонтали основные");
    });
}

TEST_F(SemChangeTest, WithoutAMainWindowTheBoxesAreEmpty)
{
    TMainFormBase* saved = Form1;
    Form1 = nullptr;
    Run([&](TSemChangeFrm& f) {
        EXPECT_EQ(Child<QComboBox>(f, "ComboBox1")->count(), 0);
        Ui.ExpectMessage("Семантика не выбрана");
        Choose(f, "ComboBox1", 0);
    });
    Form1 = saved;
}

} // namespace
