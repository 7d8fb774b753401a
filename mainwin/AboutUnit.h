#pragma once
// The about box "О программе" (both programs show it).

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

    QFrame* Panel1 = nullptr;        // the bevelled panel
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;   // "Геоинформационная система" / "Norix"
    QLabel* Version = nullptr;       // "Версия 4.3"
    QPushButton* OKButton = nullptr; // "OK": closes the box with the result OK

    void OKButtonClick();
};

// The program's icon: a map sheet in its frame, drawn at the size asked for.
QPixmap ProgramIconPixmap(int size);
