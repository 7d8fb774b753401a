#pragma once
// Building blocks the library's forms share: controls created under their
// form names (the objectName is the component's name, so tests and the form
// code find each control the same way), the colour swatch of the colour
// library, and the reading of number texts typed into the dialogs.

#include "common/Types.h"
#include "dialogkit/DialogKitApi.h"
#include "platform/Colors.h"
#include "platform/NamedControls.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

inline QString QStr(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string StdStr(const QString& text) { return text.toStdString(); }


// A form asking for one of two choices: RadioButton1 (checked at start)
// and RadioButton2, under a label (Label1) when a label text is given or
// inside a group box (GroupBox1) when a group title is given, and Button1
// "OK" centred below, which closes the form with mrOk. The form gets Name as
// its objectName and Title as its caption.
struct TTwoChoiceText {
    const char* Name;
    const char* Title;
    const char* Label; // Label1 above the choices, or nullptr
    const char* Group; // GroupBox1 around the choices, or nullptr
    const char* First;
    const char* Second;
};
class TTwoChoiceForm : public QDialog {
public:
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button1;

    // Shows the form starting at the second choice when SecondAtStart, else
    // at the first: true when the second is chosen with OK, and for a form
    // closed otherwise the choice it started with.
    bool SecondChosen(bool SecondAtStart);

protected:
    TTwoChoiceForm(QWidget* owner, const TTwoChoiceText& text);
    QLabel* MadeLabel = nullptr;    // the form's Label1
    QGroupBox* MadeGroup = nullptr; // the form's GroupBox1
};

// A form of the four corners of a sheet, placed as the corners lie:
// GroupBox1 north-west (top left), GroupBox2 north-east, GroupBox3
// south-east, GroupBox4 south-west; Button1 OK and Button2 Cancel below.
class TCornersForm : public QDialog {
public:
    std::array<QGroupBox*, 4> Groups{};
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    TCornersForm(QWidget* owner, const char* Name); // Name also the caption
    // Makes the groups, each filled by Fill (corner k, its group, the group's
    // grid), then the buttons and the layout.
    void BuildCorners(const std::function<void(size_t, QGroupBox*, QGridLayout*)>& Fill);
};
// Pts := the closed ring of the four corners (five points, the last the first).
void SetCornerRing(TDn& Pts, const std::array<TXY, 4>& corners);

// The text of an edit as UTF-8.
std::string EditText(const QLineEdit* edit);
// True when the edit holds nothing but blanks.
bool EditEmpty(const QLineEdit* edit);

// A number typed into a dialog: blanks around it skipped, an optional sign,
// "." as the decimal separator, an optional exponent. A text that is not a
// number (also an empty one) reads as 0, without a message.
double DialogNumber(const std::string& text);
double DialogNumber(const QLineEdit* edit);

// The style word of a font: "обычный", "курсив", "полужирный" or
// "полужирный курсив".
std::string FontStyleWord(bool Italic, bool Bold);

// The 8 map layers (index 0 to 7) as the layer dialogs list them.
extern const char* const kMapLayers[8];

// A tool window (a small title bar, no taskbar entry).
void MakeToolWindow(QWidget* form);

// A swatch of one colour (the class library's shape): a rectangle or a
// circle filled with Color; a mouse press calls OnMouseDown.
class DIALOGKIT_API TColorShape : public QWidget {
    Q_OBJECT
public:
    TColorShape(QWidget* parent, const char* name, bool round = false);
    TColor Color() const { return Color_; }
    void SetColor(TColor color);
    std::function<void()> OnMouseDown;

    QSize sizeHint() const override { return {40, 20}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    TColor Color_ = clWhite;
    bool Round_ = false;
};
