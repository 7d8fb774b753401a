#pragma once
// "Замена семантики": works on all objects of one classifier code at once.
// It replaces that code by another in every object of the map, or moves all
// objects of the code to the end (or to the front) of the object list, which
// is the drawing order. Each operation marks the map changed itself and
// leaves CurrentObject at the last object of the list; the main window
// redraws the map afterwards.

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

class TSemChangeFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSemChangeFrm(QWidget* owner = nullptr);
    ~TSemChangeFrm() override;

    // Components (objectName = the member's name).
    QLabel* StaticText1;   // "Старая семантика:" (+ the names chosen)
    QComboBox* ComboBox1;  // the old code's name
    QLabel* Label1;        // "Укажите семантику", hidden once chosen
    QLabel* StaticText2;   // "Новая семантика:"
    QComboBox* ComboBox2;  // the new code's name
    QLabel* Label2;        // "Укажите семантику"
    QPushButton* Button1;  // "Заменить семантику"
    QPushButton* Button3;  // "Объекты в конец"
    QPushButton* Button2;  // "Объекты вперед"
    QPushButton* BitBtn1;  // closes the dialog

    // The codes chosen in the two boxes; -1 when none.
    int32_t OldCode = -1;
    int32_t NewCode = -1;

    // Handlers.
    void FormCreate();   // both boxes from the main window's semantics list
    void ComboBox1Click();
    void ComboBox2Click();
    void Button1Click(); // replace OldCode by NewCode
    void Button2Click(); // the objects of OldCode to the front
    void Button3Click(); // the objects of OldCode to the end

private:
    // The code of the semantics line chosen in a box; a message and -1 when
    // nothing is chosen or the line holds no code.
    int32_t ChosenCode(QComboBox* box, QLabel* hint, QLabel* caption);
    void Reorder(bool chosenFirst);
};

// The command's part: creates the dialog, shows it modally and frees it.
void ShowSemChangeFrm(QWidget* Owner);
