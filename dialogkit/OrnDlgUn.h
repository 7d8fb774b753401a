#pragma once
// "Геодезические координаты": the ground coordinates of one point, typed as
// rectangular X, Y or as geographic B, L in degrees, minutes and seconds,
// optionally with a height.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// GroupBox1 "Прямоугольные": Label1 "X " Edit1, Label2 "Y " Edit2, Label3 "H"
// Edit3. GroupBox2 "Географические": Label4 "B" Edit4 Edit5 Edit6 (degrees,
// minutes, seconds), Label5 "L" Edit7 Edit8 Edit9, Label6 "H" Edit10.
// OKBtn "Принять" (default), CancelBtn "Cancel" (also Escape). The height
// edits and their labels show only with a height.
// Typing in X or Y empties the geographic edits and height; typing in a
// geographic edit empties X, Y and the rectangular height.
class TOrnDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOrnDlg(QWidget* owner = nullptr);
    void SetWithHeight(bool on);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QLabel* Label3;
    QLineEdit* Edit3;
    QGroupBox* GroupBox2;
    QLabel* Label4;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLabel* Label5;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLabel* Label6;
    QLineEdit* Edit10;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// Closed with "Принять":
//  - X and Y typed: X, Y, H := the rectangular texts read as numbers, Ldeg := 0,
//    Kind := 1;
//  - else the degrees of B and of L typed: X := B and Y := L in radians (an
//    empty minutes or seconds edit is 0), H := the geographic height, Ldeg :=
//    the L degrees as typed, Kind := 2;
//  - else Kind := 0 and nothing else is written.
// Closed otherwise: Kind := 0 and nothing else is written.
DIALOGKIT_API void ShowOrnDlgFrm(QWidget* Owner, uint8_t WithHeight, double& X, double& Y, double& H, double& Ldeg,
                                 uint8_t& Kind);
