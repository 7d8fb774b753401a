#pragma once
// "Создание библиотеки цветов": the colour library editor. Colours are mixed
// from red, green and blue and put on the contour and fill swatches of the
// nine categories; "Сохранить" writes the library file (ColorLibUnit).

#include "dialogkit/ColorLibUnit.h"
#include "dialogkit/DialogKitApi.h"
#include "dialogkit/FormKit.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// Shape1, Shape2, Shape3 the round red, green and blue marks with Label10
// "R", Label11 "G", Label12 "B", Edit1..Edit3 and ScrollBar1..ScrollBar3
// (0..255); Shape4 the preview of the current colour; Label13 "Контур" and
// Label14 "Заливка" over the nine categories (Label1..Label9) with
// ContourShape1..9 and FillShape1..9; Button1 "Сохранить", Button2 Cancel.
class TCreaColLibForm : public QDialog {
    Q_OBJECT
public:
    explicit TCreaColLibForm(QWidget* owner = nullptr);
    // The swatches take the library's colours.
    void LoadLibrary();
    // The 18 swatch colours in the file's order.
    std::array<TColor, kColorLibLines> SwatchColors() const;
    TColor CurrentColor() const { return CurrentColor_; }

    std::array<TColorShape*, 3> Marks{};
    std::array<QLabel*, 3> MarkLabels{};
    std::array<QLineEdit*, 3> Edits{};
    std::array<QScrollBar*, 3> ScrollBars{};
    TColorShape* Shape4;
    QLabel* Label13;
    QLabel* Label14;
    std::array<QLabel*, kColorCategories> Labels{};
    std::array<TColorShape*, kColorCategories> ContourShapes{};
    std::array<TColorShape*, kColorCategories> FillShapes{};
    QPushButton* Button1;
    QPushButton* Button2;

private:
    void ScrollChanged();
    void SaveClick();
    TColor CurrentColor_ = 0;
};

// Shows the editor over the library file; "Сохранить" writes the file anew
// and closes the window, Cancel closes it without writing. A failed write is
// reported and the window stays open with its colours.
DIALOGKIT_API void ShowCreaColLibForm(QWidget* Owner);
