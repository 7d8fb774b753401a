#pragma once
// "Характеристика объекта": the editor of one characteristic. The user picks
// one of the six layouts, types its values and picks the orientation; OK
// gives CurrentChars the layout type, the values joined with ";" (each value
// followed by one) and the orientation, and CharsTextLength the length of
// that text. Anchors and font are the caller's business (SetCharsFont).
// Closing the form any other way leaves the characteristic as it was and
// CharsTextLength 0.
//
// Each layout has a panel: its radio button, a sample picture drawn by the
// characteristics drawing itself (the values are shown by their stored
// position, "11" for the first, "22" for the second ...) with the anchor as a
// red point, and under it the edit boxes placed as the values are drawn,
// beside a red point "Точка привязки" where the anchor lies, with a frame
// round the value of layout 3 and a short line between numerator and
// denominator in layouts 5 and 6. Pressing a box, typing into it or pressing
// the sample picks that layout.
//
// Values in the stored order (table of the boxes):
//   1  Edit1
//   2  Edit2 (left of the anchor), Edit3 (right)
//   3  Edit4 (in the frame)
//   4  Edit5 (upper), Edit6 (lower)
//   5  Edit7 (left), Edit8 (right of the anchor), Edit9 (numerator),
//      Edit10 (denominator), Edit11 (right of the fraction)
//   6  Edit16 (upper right), Edit17 (lower right), Edit15 (left of the
//      anchor), Edit13 (numerator), Edit14 (denominator), Edit12 (far left)
//
// The map file keeps the text in 255 Windows-1251 characters and ";" splits
// it into values, so OK refuses, with a message naming the box and leaving
// the form open, a value holding ";", a character that Windows-1251 has no
// code for, and a text longer than 255 characters.

#include "model/TObjUn.h"
#include "platform/Graphics.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TImage;

// The most characters the stored text may hold.
inline constexpr size_t kCharsTextMax = 255;

class TCharsForm : public QDialog {
    Q_OBJECT
public:
    explicit TCharsForm(QWidget* owner = nullptr);
    ~TCharsForm() override;

    // Components (objectName = the member's name).
    std::array<QFrame*, 6> Panels{};        // Panel1 .. Panel6, one a layout
    std::array<TImage*, 6> Images{};        // Image1 .. Image6, the samples
    std::array<QLabel*, 6> Shapes{};        // Shape1 .. Shape6, red points "Точка привязки"
    QFrame* Shape7 = nullptr;               // the frame round Edit4
    QFrame* Shape8 = nullptr;               // fraction line of layout 5
    QFrame* Shape9 = nullptr;               // fraction line of layout 6
    QRadioButton* RadioButton1 = nullptr;   // layout 1 (checked at first)
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    std::array<QLineEdit*, 18> Edits{};     // Edits[k] is Editk (k = 1 .. 17; [0] unused)
    QFrame* GroupBox1 = nullptr;            // the orientation group
    QLabel* StaticText1 = nullptr;          // "Ориентировка"
    QRadioButton* RadioButton7 = nullptr;   // "Стандартная" (checked at first)
    QRadioButton* RadioButton8 = nullptr;   // "Произвольная"
    QPushButton* OkBtn = nullptr;           // "OK"
    QPushButton* CloseBtn = nullptr;        // "Cancel"

    // Fills the form from a characteristic: its text's values go to the
    // boxes of its layout in the stored order (boxes without a value are
    // emptied), that layout's radio button is checked, and "Произвольная"
    // when the orientation is 2, else "Стандартная". A type outside 1 .. 6
    // fills no box and leaves the layout as it was. Part of the text that no
    // box can show (values beyond the layout's, a last piece without its
    // ";") would be dropped by OK: a message says so.
    void Pokaz(const TChars& Chars);

    // The layout checked (1 .. 6).
    int CheckedLayout() const;
    // The text OK stores for the checked layout: its boxes' values in the
    // stored order, each followed by ";" (not checked against the limits).
    std::string ComposedText() const;

    // Button handlers. OK: CharsTextLength := 0; when the values keep the
    // limits, CurrentChars gets type, text and orientation (1 standard,
    // 2 free), CharsTextLength := the text's length and the form closes with
    // mrOk; otherwise a message and the form stays open, CurrentChars as it
    // was. Without a CurrentChars nothing is stored and the form closes with
    // mrCancel. Close: CharsTextLength := 0 and the form closes with mrCancel.
    void OkBtnClick();
    void CloseBtnClick();

    // A press in a box checks the radio button of the box's layout.
    void Edit1MouseDown() { EditMouseDown(1); }
    void Edit2MouseDown() { EditMouseDown(2); }
    void Edit3MouseDown() { EditMouseDown(3); }
    void Edit4MouseDown() { EditMouseDown(4); }
    void Edit5MouseDown() { EditMouseDown(5); }
    void Edit6MouseDown() { EditMouseDown(6); }
    void Edit7MouseDown() { EditMouseDown(7); }
    void Edit8MouseDown() { EditMouseDown(8); }
    void Edit9MouseDown() { EditMouseDown(9); }
    void Edit10MouseDown() { EditMouseDown(10); }
    void Edit11MouseDown() { EditMouseDown(11); }
    void Edit12MouseDown() { EditMouseDown(12); }
    void Edit13MouseDown() { EditMouseDown(13); }
    void Edit14MouseDown() { EditMouseDown(14); }
    void Edit15MouseDown() { EditMouseDown(15); }
    void Edit16MouseDown() { EditMouseDown(16); }
    void Edit17MouseDown() { EditMouseDown(17); }
    void EditMouseDown(int EditNumber);

    // The edit box numbers of a layout (1 .. 6) in the stored order of its
    // values; empty for another number.
    static const std::vector<int>& LayoutEdits(int Layout);
    // The layout an edit box (1 .. 17) belongs to; 0 for another number.
    static int EditLayout(int EditNumber);
    // The anchor's point in the sample picture of a layout.
    static TPoint SampleAnchor(int Layout);

    // Close box and Esc count as Close.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* LayoutButton(int Layout) const;
    void DrawSample(int Layout);
    QButtonGroup* LayoutGroup_ = nullptr;
    QButtonGroup* OrientationGroup_ = nullptr;
};

// The command's part: creates the form, fills it from Chars when given
// (Pokaz), shows it modally through the UI service and frees it; returns the
// modal result (mrOk only when OK stored the characteristic).
int ShowCharsForm(QWidget* Owner, const TChars* Chars);
