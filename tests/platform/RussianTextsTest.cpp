// What reaches the user is Russian: Qt's own dialogs and buttons speak it
// once its translation is installed, and a failed file operation is told in
// our own words, never in the English of Qt or the C library.

#include "platform/FileErrors.h"
#include "platform/Files.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

bool HasLatinLetter(const std::string& s)
{
    for (unsigned char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

class QtRussian : public ::testing::Test {
protected:
    void SetUp() override { Translator = InstallQtRussian(); }
    void TearDown() override
    {
        if (Translator) QCoreApplication::removeTranslator(Translator);
        delete Translator;
    }
    QTranslator* Translator = nullptr;
};

TEST_F(QtRussian, TheStandardButtonsAndTheFileDialogSpeakRussian)
{
    ASSERT_NE(Translator, nullptr) << "Qt's Russian translation (qt6-translations-l10n) is not installed";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Отмена"));

    QFileDialog dialog(nullptr, QStringLiteral("Открыть"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text().remove('&');
    EXPECT_TRUE(labels.contains(QStringLiteral("Имя файла:"))) << labels.join('|').toStdString();
}

TEST(FileErrorTexts, AFailedWriteIsToldInRussian)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("нет/такой/папки.txt").toStdString();
    try {
        AtomicWriteFile(path, "x");
        FAIL() << "written";
    } catch (const EFileError& e) {
        const std::string what = e.what();
        ASSERT_EQ(what.rfind("Не удалось записать файл " + path + ": ", 0), 0u) << what;
        const std::string reason = what.substr(("Не удалось записать файл " + path + ": ").size());
        EXPECT_FALSE(reason.empty());
        EXPECT_FALSE(HasLatinLetter(reason)) << reason;
    }
}

TEST(FileErrorTexts, TheCommonSystemErrorsHaveOurWords)
{
    EXPECT_EQ(SystemErrorText(ENOENT), "нет такого файла или папки");
    EXPECT_EQ(SystemErrorText(EACCES), "нет доступа");
    EXPECT_EQ(SystemErrorText(ENOSPC), "нет места на диске");
    EXPECT_FALSE(HasLatinLetter(SystemErrorText(12345)));

    QFile missing(QStringLiteral("/nonexistent-folder-of-the-test/x"));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorText(missing), "нет такого файла или папки");
}

} // namespace
