#pragma once
// "Прямоугольник": the width and height of a design rectangle in metres.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Label1 "Ширина", Edit1; Label2 "Высота", Edit2 (both empty); Label3
// "в метрах"; Button1 OK.
class TRectUslFrm : public QDialog {
    Q_OBJECT
public:
    explicit TRectUslFrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QLabel* Label3;
    QPushButton* Button1;
};

// Closed with OK: Width and Height := the two texts read as numbers (a text
// that is not a number gives 0). Closed otherwise: both stay as they were.
DIALOGKIT_API void ShowRectUslovFrm(QWidget* Owner, double& Width, double& Height);
