#pragma once
// "Сдвиг всего листа": the shift of the whole sheet in metres.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// GroupBox1 "Сдвинуть на" with Label1 "dx ", Edit1, Label2 "метров",
// Label3 "dy ", Edit2, Label4 "метров" (both edits empty); Button1 OK,
// Button2 Cancel.
class TMoveList : public QDialog {
    Q_OBJECT
public:
    explicit TMoveList(QWidget* owner = nullptr);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit2;
    QLabel* Label4;
    QPushButton* Button1;
    QPushButton* Button2;
};

// Closed with OK: Dx and Dy := the two texts as typed (northing, easting).
// Closed otherwise: both empty, which the caller reads as no shift.
DIALOGKIT_API void ShowMoveTrpFrm(QWidget* Owner, std::string& Dx, std::string& Dy);
