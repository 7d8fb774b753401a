#pragma once
// The sheet scale dialog "Выбор масштаба".

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QGroupBox;
class QPushButton;
class QRadioButton;

// GroupBox1 "Масштабы" with RadioButton1..RadioButton7 (1:1000 000 ..
// 1:10 000, none checked); Button1 OK, Button2 Cancel.
class DIALOGKIT_API TEchelForm : public QDialog {
    Q_OBJECT
public:
    explicit TEchelForm(QWidget* owner = nullptr);
    // The 1963 system has no sheets above 1:100 000: the first three hidden.
    void HideSmallScales();
    // The denominator of the checked (visible) button, 0 when none is.
    int32_t CheckedScale() const;

    QGroupBox* GroupBox1;
    std::array<QRadioButton*, 7> Scales{};
    QPushButton* Button1;
    QPushButton* Button2;
};

// Scale := the denominator chosen (1 000 000 .. 10 000) when the dialog was
// closed with OK, else 0. System 63 offers 1:100 000 and larger scales only.
DIALOGKIT_API void ShowEchelFrm(QWidget* Owner, uint8_t System, int32_t& Scale);
