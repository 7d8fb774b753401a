#include "platform/UiServices.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The messages of the test failures a statement causes (intercepted, so they
// do not fail this test).
std::vector<std::string> FailuresOf(const std::function<void()>& statement)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        out.push_back(results.GetTestPartResult(i).message());
    return out;
}

// ---------------------------------------------------------------------------
// The scripted service

TEST(ScriptedUi, AnswersFromTheQueueAndRecordsEveryPromptInOrder)
{
    TScriptedUi ui;
    ui.ExpectMessage("Нет карты");
    ui.ExpectYesNo("Сохранить", true);
    ui.ExpectInput("Номер", std::string("12"));
    ui.ExpectOpen(std::string("/maps/a.bim"), 2);
    ui.ExpectSave(std::nullopt);
    ui.ExpectColor(clRed);
    ui.ExpectDirectory(std::string("/maps"));

    Ui().ShowMessage("Нет карты.");
    EXPECT_TRUE(Ui().YesNo("Сохранить изменения?", "Norix"));
    std::string number = "1";
    EXPECT_TRUE(Ui().InputQuery("Поиск", "Номер объекта", number));
    EXPECT_EQ(number, "12");
    TFileDialogOptions open;
    open.Title = "Открыть карту";
    open.Filter = "Карты (*.bim)|*.bim|Все файлы|*.*";
    std::string fileName;
    EXPECT_TRUE(Ui().OpenDialog(open, fileName));
    EXPECT_EQ(fileName, "/maps/a.bim");
    EXPECT_EQ(open.FilterIndex, 2);
    TFileDialogOptions save;
    std::string saveName = "old.bim";
    EXPECT_FALSE(Ui().SaveDialog(save, saveName));
    EXPECT_EQ(saveName, "old.bim");
    TColor color = clBlack;
    EXPECT_TRUE(Ui().ColorDialog(color));
    EXPECT_EQ(color, clRed);
    std::string folder;
    EXPECT_TRUE(Ui().SelectDirectory("Папка", folder));
    EXPECT_EQ(folder, "/maps");

    EXPECT_TRUE(ui.AllAnswered());
    ASSERT_EQ(ui.Prompts.size(), 7u);
    const TPromptKind kinds[] = {TPromptKind::Message, TPromptKind::Question, TPromptKind::Input, TPromptKind::Open,
                                 TPromptKind::Save, TPromptKind::Color, TPromptKind::Directory};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(ui.Prompts[i].Kind, kinds[i]) << i;
    EXPECT_EQ(ui.Prompts[1].Caption, "Norix");
    EXPECT_EQ(ui.Prompts[2].Text, "Номер объекта");
    EXPECT_EQ(ui.Prompts[2].Caption, "Поиск");
    EXPECT_EQ(ui.Prompts[3].Text, "Открыть карту");
    EXPECT_EQ(ui.Prompts[3].Detail, "Карты (*.bim)|*.bim|Все файлы|*.*");
}

TEST(ScriptedUi, HelpersYesNoAndInputBox)
{
    TScriptedUi ui;
    ui.ExpectYesNo("", false);
    ui.ExpectAnswer("", mrCancel);
    ui.ExpectInput("", std::nullopt);
    ui.ExpectInput("", std::string("5"));
    EXPECT_FALSE(Ui().YesNo("Удалить?", ""));
    EXPECT_FALSE(Ui().YesNo("Удалить?", ""));
    EXPECT_EQ(Ui().InputBox("Шаг", "Шаг сетки", "100"), "100");
    EXPECT_EQ(Ui().InputBox("Шаг", "Шаг сетки", "100"), "5");
}

TEST(ScriptedUi, MessageBoxesAnswerTheScriptedResult)
{
    TScriptedUi ui;
    ui.ExpectAnswer("Сохранить", mrCancel);
    ui.ExpectMessage("Готово");
    EXPECT_EQ(Ui().MessageDlg("Сохранить карту?", mtConfirmation, mbYesNoCancel), mrCancel);
    EXPECT_EQ(Ui().MessageBox("Готово", "Norix", mbOK), mrOk);
    EXPECT_EQ(ui.Prompts[0].Buttons, mbYesNoCancel);
}

// An unexpected prompt fails the test and is refused: No, or Cancel when the
// box has one.
struct TRefusalCase {
    unsigned Buttons;
    int Answer;
};

class ScriptedUiRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(ScriptedUiRefusal, UnexpectedBoxFailsAndIsRefused)
{
    TScriptedUi ui;
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = Ui().MessageDlg("Удалить объект?", mtConfirmation, GetParam().Buttons),
                            "Удалить объект?");
    EXPECT_EQ(answer, GetParam().Answer);
    ASSERT_EQ(ui.Prompts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ScriptedUiRefusal,
                         ::testing::Values(TRefusalCase{mbYesNo, mrNo}, TRefusalCase{mbYesNoCancel, mrCancel},
                                           TRefusalCase{mbOKCancel, mrCancel}, TRefusalCase{mbOK, mrOk}));

TEST(ScriptedUi, UnexpectedDialogsFailAndAreCancelled)
{
    TScriptedUi ui;
    std::string value = "keep";
    bool ok = true;
    EXPECT_NONFATAL_FAILURE(ok = Ui().InputQuery("Поиск", "Номер объекта", value), "Номер объекта");
    EXPECT_FALSE(ok);
    EXPECT_EQ(value, "keep");
    TFileDialogOptions options;
    options.Title = "Открыть карту";
    EXPECT_NONFATAL_FAILURE(ok = Ui().OpenDialog(options, value), "Открыть карту");
    EXPECT_FALSE(ok);
    QDialog form;
    form.setObjectName("FormParam");
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = Ui().ShowModal(form), "FormParam");
    EXPECT_EQ(result, mrCancel);
}

TEST(ScriptedUi, WrongKindOrTextFailsAndKeepsTheExpectation)
{
    TScriptedUi ui;
    ui.ExpectYesNo("Сохранить", true);
    EXPECT_NONFATAL_FAILURE(Ui().ShowMessage("Нет карты."), "Нет карты.");
    bool yes = true;
    EXPECT_NONFATAL_FAILURE(yes = Ui().YesNo("Удалить?", ""), "expected question containing \"Сохранить\"");
    EXPECT_FALSE(yes);
    // The expectation is still there for the prompt it was meant for.
    EXPECT_TRUE(Ui().YesNo("Сохранить карту?", ""));
    EXPECT_TRUE(ui.AllAnswered());
}

TEST(ScriptedUi, VerifyFailsForPromptsThatNeverCame)
{
    TScriptedUi ui;
    ui.ExpectMessage("Готово");
    ui.ExpectOpen(std::string("a.bim"));
    const auto failures = FailuresOf([&] { ui.Verify(); });
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("message containing \"Готово\""), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("open dialog"), std::string::npos) << failures[1];
    EXPECT_TRUE(ui.AllAnswered());
}

TEST(ScriptedUi, DestructorFailsForPromptsThatNeverCame)
{
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedUi ui;
            ui.ExpectYesNo("Сохранить", true);
        },
        "expected prompt never came: question containing \"Сохранить\"");
}

TEST(ScriptedUi, InstallsItselfAndRestoresThePreviousService)
{
    TUiService* const before = &Ui();
    {
        TScriptedUi outer;
        EXPECT_EQ(&Ui(), &outer);
        {
            TScriptedUi inner;
            EXPECT_EQ(&Ui(), &inner);
        }
        EXPECT_EQ(&Ui(), &outer);
    }
    EXPECT_EQ(&Ui(), before);

    TScriptedUi loose(false);
    EXPECT_EQ(&Ui(), before);
    {
        TUiServiceGuard guard(loose);
        EXPECT_EQ(&Ui(), &loose);
    }
    EXPECT_EQ(&Ui(), before);
}

TEST(ScriptedUi, ModalHandlerFillsTheFormAndGivesTheResult)
{
    TScriptedUi ui;
    QDialog form;
    form.setObjectName("NastrForm");
    form.setWindowTitle("Параметры");
    auto* edit = new QLineEdit(&form);
    edit->setObjectName("Edit1");
    bool wasVisible = false;
    ui.ExpectModal(
        [&](QDialog& f) -> int {
            wasVisible = f.isVisible();
            auto* e = f.findChild<QLineEdit*>("Edit1");
            if (!e)
                return mrCancel;
            e->setText("250");
            return mrOk;
        },
        "NastrForm");
    EXPECT_EQ(Ui().ShowModal(form), mrOk);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(edit->text(), "250");
    ASSERT_EQ(ui.Prompts.size(), 1u);
    EXPECT_EQ(ui.Prompts[0].Kind, TPromptKind::Modal);
    EXPECT_EQ(ui.Prompts[0].Caption, "Параметры");

    ui.ExpectModal([](QDialog&) { return static_cast<int>(mrOk); }, "OtherForm");
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = Ui().ShowModal(form), "NastrForm");
    EXPECT_EQ(result, mrCancel);
    EXPECT_NONFATAL_FAILURE(ui.Verify(), "OtherForm"); // still waiting
}

TEST(ScriptedUi, FontAndPrintAnswers)
{
    TScriptedUi ui;
    TFont chosen;
    chosen.Name = "Times New Roman";
    chosen.Size = 12;
    chosen.Style = fsBold;
    ui.ExpectFont(chosen);
    TPrintDialogOptions print;
    print.Copies = 3;
    ui.ExpectPrint(print);
    ui.ExpectPrint(std::nullopt);
    TFont font;
    EXPECT_TRUE(Ui().FontDialog(font));
    EXPECT_EQ(font, chosen);
    TPrintDialogOptions options;
    EXPECT_TRUE(Ui().PrintDialog(options));
    EXPECT_EQ(options.Copies, 3);
    EXPECT_FALSE(Ui().PrintDialog(options));
}

// ---------------------------------------------------------------------------
// The Qt service, with its dialogs answered by a timer that acts on the
// modal window once it is up.

void WhenModalAppears(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        timer->stop();
        timer->deleteLater();
        act(w);
        // A dialog the action left open is closed, so the test cannot hang.
        QTimer::singleShot(200, [guard = QPointer<QWidget>(w)] {
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                if (auto* d = qobject_cast<QDialog*>(guard.data()))
                    d->reject();
                else
                    guard->close();
            }
        });
    });
    timer->start(10);
}

TEST(QtUiService, NameFiltersFromTheClassLibrarysFilterText)
{
    struct {
        const char* Filter;
        std::vector<std::string> Expected;
    } cases[] = {
        {"Карты (*.bim)|*.bim|Все файлы|*.*", {"Карты (*.bim)", "Все файлы (*.*)"}},
        {"MapFiles(*bim,*bis)|*bim;*bis|Alles File(*.*)|*.*|MapFiles(*bin)|*bin",
         {"MapFiles(*bim,*bis) (*bim *bis)", "Alles File(*.*)", "MapFiles(*bin)"}},
        {"Rastr files|*.bmp;*.jpg;*.pcx|Alles files|*.*", {"Rastr files (*.bmp *.jpg *.pcx)", "Alles files (*.*)"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQtUiService::NameFilters(c.Filter), c.Expected) << c.Filter;
}

TEST(QtUiService, MessageBoxHasRussianButtonsAndAnswersTheOnePressed)
{
    TQtUiService qt;
    QStringList texts;
    WhenModalAppears([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        QAbstractButton* no = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            texts << b->text();
            if (b->text() == "Нет")
                no = b;
        }
        EXPECT_EQ(box->text(), "Первая строка\nвторая");
        ASSERT_NE(no, nullptr);
        no->click();
    });
    EXPECT_EQ(qt.MessageDlg("Первая строка\rвторая", mtConfirmation, mbYesNoCancel), mrNo);
    texts.sort();
    EXPECT_EQ(texts, QStringList({"Да", "Нет", "Отмена"}));
}

// A box with a short text is still as wide as its title needs.
TEST(QtUiService, ASmallMessageBoxIsWideEnoughForItsTitle)
{
    TQtUiService qt;
    const QString title = QStringLiteral("Подтверждение удаления всех объектов слоя");
    int width = 0, needed = 0;
    WhenModalAppears([&](QWidget* w) {
        width = w->width();
        needed = w->fontMetrics().horizontalAdvance(title) + 100;
        w->close();
    });
    qt.MessageBox("Да?", title.toStdString(), mbOK, mtConfirmation);
    EXPECT_GE(width, needed);
}

TEST(QtUiService, MessageBoxClosedWithoutAButtonIsCancelled)
{
    TQtUiService qt;
    WhenModalAppears([](QWidget* w) { w->close(); });
    EXPECT_EQ(qt.MessageBox("Сохранить?", "Norix", mbYesNoCancel, mtConfirmation), mrCancel);
    WhenModalAppears([](QWidget* w) { w->close(); });
    EXPECT_FALSE(qt.YesNo("Удалить?", "Norix"));
}

TEST(QtUiService, InputQueryReturnsTheEditedText)
{
    TQtUiService qt;
    WhenModalAppears([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), "Номер");
        EXPECT_EQ(dialog->textValue(), "1");
        dialog->setTextValue("42");
        dialog->accept();
    });
    std::string value = "1";
    EXPECT_TRUE(qt.InputQuery("Поиск", "Номер", value));
    EXPECT_EQ(value, "42");
    WhenModalAppears([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(qt.InputBox("Поиск", "Номер", "7"), "7");
}

TEST(QtUiService, FileDialogHonoursTheFilterIndex)
{
    TQtUiService qt;
    TFileDialogOptions options;
    options.Title = "Открыть";
    options.Filter = "Карты (*.bim)|*.bim|Все файлы|*.*|Растр|*.bmp";
    options.FilterIndex = 2;
    QString shown;
    WhenModalAppears([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->selectedNameFilter();
        EXPECT_EQ(dialog->windowTitle(), "Открыть");
        dialog->reject();
    });
    std::string fileName;
    EXPECT_FALSE(qt.OpenDialog(options, fileName));
    EXPECT_EQ(shown, "Все файлы (*.*)");
}

TEST(QtUiService, FileDialogGivesTheChosenFileAndFilter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Лист.bim");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TQtUiService qt;
    TFileDialogOptions options;
    options.Filter = "Карты (*.bim)|*.bim|Все файлы|*.*";
    options.InitialDir = dir.path().toStdString();
    WhenModalAppears([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->selectedNameFilter(), "Карты (*.bim)");
        dialog->selectNameFilter("Все файлы (*.*)");
        // The dialog lists its folder in a thread of its own and selects the
        // file once the listing is in; the name typed into its file name box
        // counts at once, as when the user types it.
        dialog->selectFile(path);
        if (!dialog->selectedFiles().contains(path)) {
            auto* typed = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(typed, nullptr);
            typed->setText(path);
        }
        EXPECT_TRUE(dialog->selectedFiles().contains(path)) << dialog->selectedFiles().join("|").toStdString();
        // Closed as accepted without the dialog's own check of the typed name,
        // which waits for its folder listing (a thread).
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    std::string fileName;
    EXPECT_TRUE(qt.OpenDialog(options, fileName));
    EXPECT_EQ(fileName, path.toStdString());
    EXPECT_EQ(options.FilterIndex, 2);
}

TEST(QtUiService, ColorDialogGivesTheChosenColour)
{
    TQtUiService qt;
    WhenModalAppears([](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(0x30, 0x20, 0x10));
        dialog->setCurrentColor(QColor(255, 0, 0));
        dialog->accept();
    });
    TColor color = RGB(0x30, 0x20, 0x10);
    EXPECT_TRUE(qt.ColorDialog(color));
    EXPECT_EQ(color, clRed);
}

TEST(QtUiService, FontDialogConvertsToAndFromTheCanvasFont)
{
    TQtUiService qt;
    TFont font;
    font.Name = "DejaVu Sans";
    font.Size = 12;
    font.Style = fsBold;
    font.Color = clNavy;
    font.Escapement = 900;
    WhenModalAppears([](QWidget* w) {
        auto* chooser = w->findChild<QFontDialog*>();
        ASSERT_NE(chooser, nullptr);
        const QFont shown = chooser->currentFont();
        EXPECT_EQ(shown.family(), "DejaVu Sans");
        EXPECT_EQ(shown.pointSize(), 12);
        EXPECT_TRUE(shown.bold());
        QFont chosen("DejaVu Serif");
        chosen.setPointSize(14);
        chosen.setItalic(true);
        chooser->setCurrentFont(chosen);
        qobject_cast<QDialog*>(w)->accept();
    });
    EXPECT_TRUE(qt.FontDialog(font));
    EXPECT_EQ(font.Name, "DejaVu Serif");
    EXPECT_EQ(font.Size, 14);
    EXPECT_EQ(font.Style, fsItalic);
    EXPECT_EQ(font.Color, clNavy); // no colour chosen: the old one stays
    EXPECT_EQ(font.Escapement, 900);

    WhenModalAppears([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    const TFont before = font;
    EXPECT_FALSE(qt.FontDialog(font));
    EXPECT_EQ(font, before);
}

TEST(QtUiService, ShowModalGivesTheFormsResult)
{
    TQtUiService qt;
    QDialog form;
    QTimer::singleShot(0, &form, [&form] { form.done(mrYes); });
    EXPECT_EQ(qt.ShowModal(form), mrYes);
    QTimer::singleShot(0, &form, [&form] { form.reject(); });
    EXPECT_EQ(qt.ShowModal(form), mrCancel);
}

} // namespace
