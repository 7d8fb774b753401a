#pragma once
// "OtstupFrm": the left margin of the print in millimetres.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;

// Label1 "Отступ слева", Edit1 "30"; no buttons: the window is closed with
// its close box (or Escape, or Enter).
class TOtstupFrm : public QDialog {
    Q_OBJECT
public:
    explicit TOtstupFrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
};

// Margin := the edit's text as an integer when the window closes; a text
// that is not an integer raises EConvertError with a message for the user
// and leaves Margin as it was (the print that asked goes no further).
DIALOGKIT_API void ShowOtstupFrm(QWidget* Owner, int32_t& Margin);
