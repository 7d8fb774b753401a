#pragma once
// "Паспорт трапеции": the sheet passport, eleven lines of production data
// kept beside the map in a text file with the extension ".psp" (Windows-1251,
// CR LF), in this order: nomenclature, coordinate system, source material,
// start date, end date, executor, accepted by, correspondence to the
// terrain, height system, producer, scale.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

constexpr int kPassportLines = 11;

// Label1 "ПАСПОРТ ТРАПЕЦИИ"; the fields in the order of the window, each
// under its label (Label2..Label12): Edit1 "Номенклатура", ComboBox1
// "Система координат", Edit2 "Система высот", Edit3 "Масштаб", Edit4
// "Исходный материал", Edit5 "Соответс. местности", Edit6
// "Предпр.-изготовитель", Edit7 "Дата начала работ", Edit8 "Дата окончания
// работ", Edit9 "Ф.И.О. исполнителя", Edit10 "Работу принял".
// Button1 "Сохранить", Button2 "Выход".
class TPasport : public QDialog {
    Q_OBJECT
public:
    explicit TPasport(QWidget* owner = nullptr);

    // The passport file of the map file: its extension replaced by ".psp".
    std::string PassportFileName() const;
    // Fills the fields from the passport file when it exists; a file of fewer
    // lines leaves the remaining fields empty. Throws EFileError when it
    // exists but cannot be read.
    void LoadPassport();
    // The eleven texts in the file's order, one line each.
    std::vector<std::string> PassportLines() const;

    std::string FileName;
    QLabel* Label1;
    std::array<QLabel*, kPassportLines> Labels{};
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    std::array<QLineEdit*, 10> Edits{}; // Edit1..Edit10
    QPushButton* Button1;
    QPushButton* Button2;

private:
    // The control of each file line.
    QWidget* LineControl(int line) const;
    void SetLineText(int line, const std::string& text);
    void SaveClick();
};

// Shows the passport of the map file FileName for editing (from its ".psp"
// file when there is one); "Сохранить" writes the file and closes the
// window, "Выход" closes it without writing. A passport file that cannot be
// read is reported and the window is not shown; a failed write is reported
// and the window stays open with what was typed.
DIALOGKIT_API void ShowPasportFrm(QWidget* Owner, const std::string& FileName);
