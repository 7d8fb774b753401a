#pragma once
// "Paper Size": the library's one modeless window. It shows the paper size
// the map takes while the caller's printer dialog runs.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

// Label1 "Ширина", Edit1, Label2 "мм"; Label3 "Высота", Edit2, Label4 "мм".
class TParerSizeFrm : public QDialog {
    Q_OBJECT
public:
    explicit TParerSizeFrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit2;
    QLabel* Label4;
};

// Shows the window with the two texts, owned by Owner, without waiting, and
// returns it; nullptr when it could not be shown. The caller hands every
// window it got to CloseParerSizeFrm exactly once.
DIALOGKIT_API TParerSizeFrm* OpenParerSizeFrm(QWidget* Owner, const std::string& Width, const std::string& Height);
// Closes and frees the window. A null window, one already closed, or one its
// owner already took down with it, is let be.
DIALOGKIT_API void CloseParerSizeFrm(TParerSizeFrm* Window);
