#pragma once
// The residual window of an orientation fit: "Результаты ориентирования".

#include "common/Types.h"
#include "dialogkit/DialogKitApi.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

// Label1 "Расхождения на ориентирных точках", StringGrid1 (three columns,
// row 0 the headings, row i the residual of point i), BitBtn1 OK.
class TRezOrnForm : public QDialog {
    Q_OBJECT
public:
    explicit TRezOrnForm(QWidget* owner = nullptr);
    // Fills the grid from elements 1..High(Resid).
    void ShowResiduals(const TDn& Resid);

    QLabel* Label1;
    QTableWidget* StringGrid1;
    QPushButton* BitBtn1;
};

// Shows the residuals dx, dy (metres) of Resid[1..High] modally, owned by the
// caller's window; element 0 is not used.
DIALOGKIT_API void ShowRezOrnFrm(QWidget* Owner, const TDn& Resid);
