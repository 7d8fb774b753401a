#pragma once
// "Результаты ориентирования": the residuals of an orientation fit as the
// residual file (.dor) keeps them, one line a control point.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <string>

class QPlainTextEdit;

// A tool window with Memo1 (read only, vertical scroll bar).
class TOrnPresizFrm : public QDialog {
    Q_OBJECT
public:
    explicit TOrnPresizFrm(QWidget* owner = nullptr);
    // Reads the residual file into the memo, one line "i  dx= d.dd  dy= d.dd"
    // a point. Throws EFileError when the file cannot be read or its length
    // does not match its count; the memo is then empty.
    void LoadResiduals(const std::string& FileName);

    std::string FileName;
    QPlainTextEdit* Memo1;
};

// Lists the residuals of the residual file FileName. A file that is missing
// or damaged is reported and the window is not shown.
DIALOGKIT_API void ShowOrnPresizFrm(QWidget* Owner, const std::string& FileName);
