#pragma once
// The control window "Контроль": checks the map for typical digitising
// faults and lists the objects at fault. Two checks: one thematic group of
// classifier codes (which also moves every object of the group into the
// group's thematic layer and pulls vertices lying outside the sheet onto its
// edge), and the object kinds over the whole map (whose faulty objects can
// then be emptied with "Исправить"). A listed object can be shown blinking.
//
// One window per run: created at the first use of the "Контроль" command,
// kept on top of the other windows, shown without waiting; closing only hides
// it (the results stay), and it is freed at shut-down.

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class TRichEdit;

// A group of the check: its caption (also the name of its code file, with
// ".rtf", in the program folder) and its thematic layer.
struct TControlGroup {
    const char* Caption;
    int32_t Layer;
};
extern const TControlGroup kControlGroups[8];
// The name of a group's code file in the program folder: the caption and
// ".rtf" for the 1:10 000 - 1:500 000 family (sem100n's codes), the caption
// and ".sem5n.rtf" for 1:500 - 1:5000 (sem5n's codes). A file written by the
// layer form (its colour, then the codes) is read as well.
std::string ControlGroupFileName(const std::string& Caption, uint8_t Family);

// The 165 codes whose objects must carry a characteristic.
bool MustCarryChars(int32_t Code);
// The 148 codes of line and area signs (a point object of one is a fault).
bool IsLineOrAreaCode(int32_t Code);

// A sunken static text used as a button.
class TStaticText : public QLabel {
    Q_OBJECT
public:
    TStaticText(const QString& text, QWidget* parent);
    std::function<void()> OnClick;
    // As a mouse click does.
    void Click();

protected:
    void mousePressEvent(QMouseEvent*) override;
};

class TControlForm : public QWidget {
    Q_OBJECT
public:
    explicit TControlForm(QWidget* owner = nullptr);

    QGroupBox* RadioGroup2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* ShowButton = nullptr;    // "Показать"
    TStaticText* StaticText1 = nullptr;   // "Контроль типов"
    TStaticText* StaticText2 = nullptr;   // "Исправить" (hidden until the check of kinds finds faults)
    TRichEdit* RichEdit1 = nullptr;       // the lines of the group file

    int32_t CheckLayer = 0;  // the layer of the chosen group
    std::string GroupFile;   // the code file of the chosen group

    // The radio group's chosen item (-1 none); choosing another runs
    // RadioGroup2Click, as a click on it does.
    int ItemIndex() const;
    void SetItemIndex(int Index);
    QRadioButton* RadioItem(int Index) const;

    void RadioGroup2Click();
    void ShowButtonClick();
    void StaticText1Click();
    void StaticText2Click();
    void FormClose();

    // Reads the group file into ChosenCodes and runs the group check.
    void LoadGroupCodes();
    // The check of the group's objects (codes of ChosenCodes).
    void CheckGroupObjects();

protected:
    void closeEvent(QCloseEvent*) override;

private:
    QButtonGroup* Buttons_ = nullptr;
    std::vector<QRadioButton*> Items_;
};

// The program's one control window (null until the first use).
extern QPointer<TControlForm> ControlForm;
// Creates the window at the first call (owned by Owner, stays on top) and
// shows it without waiting; later calls show the same window again.
TControlForm& ShowControlForm(QWidget* Owner);
// Frees the window (at shut-down).
void FreeControlForm();
