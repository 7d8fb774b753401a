#pragma once
// "PrnEshelFrm": the print scale, the paper format and whether the sheet
// frame is drawn.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// GroupBox1 "Масштабы" with RadioButton1..RadioButton10 (1:500 .. 1:500 000,
// none checked); CheckBox1 "Произвольный масштаб" showing Label1
// "Знаменатель масштаба" and Edit1 while checked; GroupBox2 "Printer Format"
// with RadioButton11 "A0" and RadioButton12 "A3" (checked); CheckBox2 "Рамку
// по условным знакам"; Button1 OK, Button2 Cancel.
class DIALOGKIT_API TPrnEshelFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPrnEshelFrm(QWidget* owner = nullptr);

    QGroupBox* GroupBox1;
    std::array<QRadioButton*, 10> Scales{};
    QCheckBox* CheckBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QGroupBox* GroupBox2;
    QRadioButton* RadioButton11;
    QRadioButton* RadioButton12;
    QCheckBox* CheckBox2;
    QPushButton* Button1;
    QPushButton* Button2;

    // The results of the OK button; all 0 until it is pressed.
    long double Factor = 0;
    double ScaleDenom = 0;
    uint8_t Format = 0;
    uint8_t FrameBySigns = 0;

private:
    void OkClick();
};

// Factor (device units per ground metre: 2.3743717 for A3, 1.18172278 for A0,
// times 10 000 / ScaleDenom), ScaleDenom, Format (3 A3, 0 A0) and
// FrameBySigns (1: draw the frame). Closed with OK and a scale: all four as
// chosen. OK without a scale (none checked, or a free denominator that does
// not read as a number above 0) shows "Не указан масштаб." and gives Factor 0
// and ScaleDenom 0. Closed otherwise: all four 0. Factor 0 means: print
// nothing.
DIALOGKIT_API void ShowPrnEshelFrm(QWidget* Owner, long double& Factor, double& ScaleDenom, uint8_t& Format,
                                   uint8_t& FrameBySigns);
