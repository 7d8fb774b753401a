// The frame texts dialog "ZaramForm" and its file: the defaults, the scale
// in words, saving and reading back through the scripted UI, and files or
// fields it must not take.

#include "print/ZarmOformUnit.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "support/ScriptedUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::string S(const QString& s) { return s.toStdString(); }

template <class W> W* Find(QWidget& form, const char* name)
{
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
std::string EditText(QWidget& form, const char* name) { return S(Find<QLineEdit>(form, name)->text()); }
std::string LabelText(QWidget& form, const char* name) { return S(Find<QLabel>(form, name)->text()); }
std::string MemoText(QWidget& form, const char* name) { return S(Find<QPlainTextEdit>(form, name)->toPlainText()); }

const std::vector<std::string> kDeclination = {
    "Склонение на 2000 г.восточное 10%15' (1-71). Среднее сближение",
    "меридианов западное 2%10' (0-36). При прикладывании буссоли",
    "(компаса) к вертикальным линиям координатной сетки среднее",
    "отклонение магнитной стрелки восточное 12%25' (2-07). Годовое",
    "изменение склонения восточное 0%04' (0-01). Поправка в дирек-",
    "ционный угол при переходе к магнитному азимуту минус (2-07).",
    "Примечание. В скобках показаны деления угломера (одно деле-",
    "ние угломера равно 3,6').",
};

class ZarmOformDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        ScaleDenominator = 25000;
        ASSERT_TRUE(Dir_.isValid());
        Map_ = S(Dir_.path()) + "/Лист.bim";
        Main_.MapFileName = Map_;
    }
    void TearDown() override { ResetDVarGlob(); }
    std::string Zof() const { return ChangeFileExt(Map_, ".zof"); }

    QTemporaryDir Dir_;
    std::string Map_;
    TMainFormBase Main_;
    TScriptedUi Ui_;
};

TEST_F(ZarmOformDialog, DefaultsAndCaptions)
{
    TZaramForm form;
    EXPECT_EQ(S(form.objectName()), "ZaramForm");
    EXPECT_EQ(S(form.windowTitle()), "ZaramForm");
    EXPECT_EQ(form.width(), 817);
    EXPECT_EQ(form.height(), 481);
    EXPECT_EQ(EditText(form, "Edit1"), "Система координат 1942 г.");
    EXPECT_EQ(EditText(form, "Edit7"), "");
    EXPECT_EQ(EditText(form, "Edit3"), "СЕКРЕТНО");
    EXPECT_EQ(EditText(form, "Edit2"), "Edit2");
    EXPECT_EQ(EditText(form, "Edit4"), "Edit4");
    EXPECT_EQ(EditText(form, "Edit8"), "Edit8");
    EXPECT_EQ(LabelText(form, "Label5"), "1:");
    EXPECT_EQ(EditText(form, "Edit6"), "25000");
    EXPECT_EQ(LabelText(form, "Label6"), "В 1 сантиметре 250 метров");
    EXPECT_EQ(EditText(form, "Edit5"), "Сплошные горизонтали проведены через  20  метров");
    EXPECT_EQ(LabelText(form, "Label3"), "Балтийская система высот");
    EXPECT_EQ(SplitLines(MemoText(form, "Memo1")), kDeclination);
    EXPECT_EQ(SplitLines(MemoText(form, "Memo2")),
              (std::vector<std::string>{"Отпечатано с цифровой карты,", "созданной ЛМКБ."}));
    EXPECT_EQ(S(Find<QPushButton>(form, "ReadButton")->text()), "Прочитать");
    EXPECT_EQ(S(Find<QPushButton>(form, "SaveBtn")->text()), "Сохранить");
    EXPECT_NE(Find<QPushButton>(form, "CancelBtn"), nullptr);
    EXPECT_NE(form.findChild<QWidget*>("Shape1"), nullptr);
    EXPECT_EQ(form.FileName(), Zof());
}

TEST_F(ZarmOformDialog, ScaleInWords)
{
    const std::pair<int32_t, const char*> cases[] = {
        {10000, "В 1 сантиметре 100 метров"},     {25000, "В 1 сантиметре 250 метров"},
        {50000, "В 1 сантиметре 500 метров"},     {100000, "В 1 сантиметре 1 километр"},
        {200000, "В 1 сантиметре 2 километра"},   {400000, "В 1 сантиметре 4 километра"},
        {500000, "В 1 сантиметре 5 километров"},  {1000000, "В 1 сантиметре 10 километров"},
        {2000000, "В 1 сантиметре 20 километров"}, {99999, "В 1 сантиметре 999 метров"},
    };
    TZaramForm form;
    for (const auto& [n, words] : cases) {
        EXPECT_EQ(ScaleInWords(n), words);
        form.Edit6->setText(QString::number(n));
        EXPECT_EQ(S(form.Label6->text()), words);
    }
    // the dialog's creation forms the words for ScaleDenominator, rounded
    ScaleDenominator = 199999.6;
    TZaramForm other;
    EXPECT_EQ(S(other.Edit6->text()), "200000");
    EXPECT_EQ(S(other.Label6->text()), "В 1 сантиметре 2 километра");
}

TEST_F(ZarmOformDialog, AScaleThatIsNoNumberIsReportedAndTheWordsStay)
{
    TZaramForm form;
    Ui_.ExpectMessage("'12a' не является целым числом");
    form.Edit6->setText("12a");
    Ui_.Verify();
    EXPECT_EQ(S(form.Label6->text()), "В 1 сантиметре 250 метров");
    // an emptied field is told in Russian too
    Ui_.ExpectMessage("Укажите знаменатель масштаба");
    form.Edit6->setText("");
    Ui_.Verify();
    EXPECT_EQ(S(form.Label6->text()), "В 1 сантиметре 250 метров");
}

TEST_F(ZarmOformDialog, SavedFileIsWindows1251LinesInTheirOrder)
{
    Ui_.ExpectModal(
        [](QDialog& d) {
            auto& form = dynamic_cast<TZaramForm&>(d);
            form.Edit7->setText("Госкомземгеодезкадастр");
            form.Edit6->setText("100000");
            form.Memo2->clear();
            form.SaveBtn->click();
            return form.result();
        },
        "ZaramForm");
    ShowZaramForm(nullptr);
    Ui_.Verify();

    ASSERT_TRUE(FileExists(Zof()));
    const std::vector<std::string> want = {
        "Система координат 1942 г.", "Госкомземгеодезкадастр", "СЕКРЕТНО", "Edit2", "Edit4", "Edit8", "1:100000",
        "В 1 сантиметре 1 километр", "Сплошные горизонтали проведены через  20  метров", "Балтийская система высот",
        "8"};
    std::vector<std::string> lines = want;
    lines.insert(lines.end(), kDeclination.begin(), kDeclination.end());
    lines.push_back("0"); // the empty imprint note
    std::string bytes;
    for (const auto& l : lines) bytes += Utf8ToCp1251(l) + "\r\n";
    EXPECT_EQ(ReadWholeFile(Zof()), bytes);
}

TEST_F(ZarmOformDialog, ReadingBackRestoresEveryFieldAndTheStoredWords)
{
    TZaramTexts t;
    {
        TZaramForm form;
        form.Edit1->setText("Система координат 1963 г.");
        form.Edit7->setText("ГУП «Картография»");
        form.Edit3->setText("ДСП");
        form.Edit2->setText("Слева");
        form.Edit4->setText("K-42-1");
        form.Edit8->setText("Ташкент");
        form.Edit6->setText("50000");
        form.Label6->setText("В одном сантиметре полкилометра");
        form.Edit5->setText("через 10 метров");
        form.Memo1->setPlainText("одна строка\n\nи после пустой");
        form.Memo2->setPlainText("последняя\n\n");
        t = form.Texts();
        form.SaveBtnClick();
        EXPECT_EQ(form.result(), mrOk);
    }
    EXPECT_EQ(t.Declination, (std::vector<std::string>{"одна строка", "", "и после пустой"}));
    EXPECT_EQ(t.Imprint, (std::vector<std::string>{"последняя", ""}));

    ScaleDenominator = 10000;
    TZaramForm form;
    form.ReadButtonClick();
    EXPECT_EQ(form.Texts(), t);
    EXPECT_EQ(S(form.Edit6->text()), "50000");
    EXPECT_EQ(S(form.Label6->text()), "В одном сантиметре полкилометра");
    EXPECT_EQ(S(form.Label3->text()), "Балтийская система высот");
}

TEST_F(ZarmOformDialog, ReadingWithoutAFileChangesNothing)
{
    TZaramForm form;
    form.Edit7->setText("набрано");
    Ui_.ExpectMessage("Файл с зарамочным оформлением не создан");
    form.ReadButtonClick();
    Ui_.Verify();
    EXPECT_EQ(S(form.Edit7->text()), "набрано");
}

TEST_F(ZarmOformDialog, AMalformedFileIsReportedAndChangesNothing)
{
    std::vector<std::string> good = {"a", "b", "c", "d", "e", "f", "1:25000", "w", "h", "s", "2", "x", "y", "1", "z"};
    TZaramTexts parsed;
    std::string error;
    ASSERT_TRUE(ParseZofLines(good, parsed, error)) << error;
    EXPECT_EQ(parsed.Declination, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(parsed.Imprint, (std::vector<std::string>{"z"}));

    struct TBad {
        const char* What;
        std::vector<std::string> Lines;
        const char* Reason;
    };
    auto with = [&](size_t at, const std::string& v) {
        auto l = good;
        l[at] = v;
        return l;
    };
    const std::vector<TBad> cases = {
        {"empty", {}, "перед строкой 1"},
        {"ten lines", std::vector<std::string>(good.begin(), good.begin() + 10), "перед строкой 11"},
        {"count is text", with(10, "два"), "в строке 11 вместо числа строк записано \"два\""},
        {"negative count", with(10, "-1"), "в строке 11"},
        {"count lies", with(10, "20"), "перед строкой 16"},
        {"second count is text", with(13, "1.5"), "в строке 14"},
        {"no second count", std::vector<std::string>(good.begin(), good.begin() + 13), "перед строкой 14"},
        {"short imprint", with(13, "3"), "перед строкой 16"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        TZaramTexts t;
        t.Stamp = "kept";
        EXPECT_FALSE(ParseZofLines(k.Lines, t, error));
        EXPECT_NE(error.find(k.Reason), std::string::npos) << error;
        EXPECT_EQ(t.Stamp, "kept");

        WriteTextLines(Zof(), k.Lines);
        TZaramForm form;
        Ui_.ExpectMessage("Файл с зарамочным оформлением повреждён: " + Zof());
        form.ReadButtonClick();
        Ui_.Verify();
        EXPECT_EQ(S(form.Edit1->text()), "Система координат 1942 г.");
        EXPECT_EQ(S(form.Edit3->text()), "СЕКРЕТНО");
        EXPECT_EQ(SplitLines(S(form.Memo1->toPlainText())), kDeclination);
    }
}

TEST_F(ZarmOformDialog, AFailedSaveKeepsTheDialogOpenAndTheOldFileWhole)
{
    Main_.MapFileName = S(Dir_.path()) + "/нет такой папки/Лист.bim";
    TZaramForm form;
    Ui_.ExpectMessage("Не удалось записать файл");
    form.SaveBtnClick();
    Ui_.Verify();
    EXPECT_NE(form.result(), mrOk);
    EXPECT_EQ(S(form.Edit3->text()), "СЕКРЕТНО");
}

TEST_F(ZarmOformDialog, LettersWithoutAWindows1251CodeAreReportedOnSaving)
{
    TZaramForm form;
    form.Edit7->setText("Ғалла");
    Ui_.ExpectMessage("Windows-1251");
    form.SaveBtnClick();
    Ui_.Verify();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(ReadTextLines(Zof())[1], "?алла");
}

TEST_F(ZarmOformDialog, AFileOfAMapCopiedFromWindowsIsFoundWhateverItsCase)
{
    WriteTextLines(S(Dir_.path()) + "/Лист.ZOF", ZofLines(TZaramTexts{"upper", "", "", "", "", "", "1:5", "", "", "",
                                                                      {}, {}}));
    TZaramForm form;
    form.ReadButtonClick();
    EXPECT_EQ(S(form.Edit1->text()), "upper");
    EXPECT_EQ(S(form.Edit6->text()), "5");
}

TEST_F(ZarmOformDialog, CancelLeavesNoFile)
{
    Ui_.ExpectModal([](QDialog& d) {
        auto& form = dynamic_cast<TZaramForm&>(d);
        form.CancelBtn->click();
        return form.result();
    });
    ShowZaramForm(nullptr);
    EXPECT_FALSE(FileExists(Zof()));
}

} // namespace
