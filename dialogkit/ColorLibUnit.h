#pragma once
// The colour library: contour and fill colours of nine categories of map
// objects, kept in "ColorLib.txt" in the folder of the running program file:
// 18 lines (CR LF), line 2k-1 the contour and line 2k the fill colour of
// category k, each a standard colour name ("clRed") or "$" and eight
// hexadecimal digits of 00BBGGRR; a decimal number is also read.
// "Библиотека цветов" takes a pen and a brush from it.

#include "dialogkit/DialogKitApi.h"
#include "dialogkit/FormKit.h"
#include "platform/Graphics.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TImage;

constexpr int kColorCategories = 9;
constexpr int kColorLibLines = 2 * kColorCategories;
// The categories' labels, 1..9 in the file's order.
extern const char* const kColorCategoryNames[kColorCategories];

// The library file's full name, where it is written: in the user's data
// folder (beside the running program file when there is none) unless
// SetColorLibFolder named another folder ("" puts it back).
DIALOGKIT_API std::string ColorLibFileName();
// The library read: that file when it exists, else (without a folder named
// by SetColorLibFolder) one beside the running program file; "" when none.
std::string ColorLibFileToRead();
DIALOGKIT_API void SetColorLibFolder(const std::string& Folder);

// A colour as the library writes it: the name of one of the 16 standard
// colours, else "$" and eight upper-case hexadecimal digits.
DIALOGKIT_API std::string ColorLibText(TColor c);

// Reads the library into the 18 colours (contour and fill of category 1,
// then of category 2 ...). A missing file leaves them as they are and says
// nothing. A damaged one (a line that is not a colour, fewer than 18 lines)
// is reported naming the file and the line; what could be read is taken and
// the rest stays as it was.
void LoadColorLib(std::array<TColor, kColorLibLines>& Colors);

// Pen and brush previews of the picker.
DIALOGKIT_API void DrawPenPreview(TCanvas& Canvas, int Width, TColor Color, uint8_t Style, int32_t PenWidth);
DIALOGKIT_API void DrawBrushPreview(TCanvas& Canvas, int Width, int Height, TColor Color, uint8_t Style);

// "Карандаш" (GroupBox2): SpeedButton1..SpeedButton6 pen styles solid, dash,
// dot, dash-dot, dash-dot-dot, clear; SpinEdit1 the width (1 at start);
// Image1 the pen preview. "Заливка" (GroupBox3): SpeedButton7..SpeedButton14
// brush styles solid, horizontal, vertical, forward diagonal, backward
// diagonal, cross, diagonal cross, none; Image2 the brush preview. The nine
// categories (Label1..Label9) with ContourShape1..9 on the left and
// FillShape1..9 on the right. GroupBox1 "Принять" with RadioButton1 "Для
// выбранного объекта" and RadioButton2 "Для всех объектов данного типа"
// (neither checked). Button1 OK, Button2 Cancel.
class DIALOGKIT_API TColorLibFrm : public QDialog {
    Q_OBJECT
public:
    explicit TColorLibFrm(QWidget* owner = nullptr);
    // The swatches take the library's colours.
    void LoadLibrary();

    QGroupBox* GroupBox2;
    std::array<QPushButton*, 6> PenStyleButtons{};
    QSpinBox* SpinEdit1;
    TImage* Image1;
    QGroupBox* GroupBox3;
    std::array<QPushButton*, 8> BrushStyleButtons{};
    TImage* Image2;
    std::array<QLabel*, kColorCategories> Labels{};
    std::array<TColorShape*, kColorCategories> ContourShapes{};
    std::array<TColorShape*, kColorCategories> FillShapes{};
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button1;
    QPushButton* Button2;

    // The results, from the caller's values on.
    TColor PenColor = 0;
    TColor BrushColor = 0;
    uint8_t PenStyle = 0;
    uint8_t BrushStyle = 0;
    int32_t PenWidth = 0;
    uint8_t Ok = 0;
    uint8_t ForSelected = 0;
    uint8_t ForAllOfType = 0;

    void RedrawPen();
    void RedrawBrush();

private:
    void OkClick();
};

// Pen and brush from the colour library. The dialog starts from the pen and
// brush passed in; what the user presses changes them. Closed with OK: the
// eight results as chosen, Ok := 1 with the scope chosen (ForSelected,
// ForAllOfType), or the message "Не указали что изменять" and Ok := 0 when
// no scope was chosen. Closed otherwise: the pen and brush stay as they were,
// Ok, ForSelected and ForAllOfType := 0.
DIALOGKIT_API void ShowColLibFrm(QWidget* Owner, TColor& PenColor, TColor& BrushColor, uint8_t& PenStyle,
                                 uint8_t& BrushStyle, int32_t& PenWidth, uint8_t& Ok, uint8_t& ForSelected,
                                 uint8_t& ForAllOfType);
