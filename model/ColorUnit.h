#pragma once
// "Color": the pen and brush of the current object, or of every object of
// its semantics code. The form works on its own copy of the pen and brush;
// "Сохранить" with a choice of what to change gives them to the objects and
// to the current drawing settings (CurrentPenColor ... CurrentBrushStyle), so
// new objects take them too. Closing it any other way changes nothing.

#include "model/TObjUn.h"
#include "platform/Graphics.h"
#include "platform/Widgets.h"

#include <QDialog>
#include <QIcon>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The code whose objects "Для всех объектов данного типа" changes; the
// command that opens the form sets it to the current object's code.
extern int32_t ColorFormCode;

// Pen styles 0 solid .. 5 clear and brush styles 0 solid, 1 clear,
// 2 .. 7 hatches, in the order of the style buttons.
inline constexpr std::array<TPenStyle, 6> kPenStyleOrder{psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear};
inline constexpr std::array<TBrushStyle, 8> kBrushStyleOrder{bsSolid, bsHorizontal, bsVertical, bsFDiagonal,
                                                             bsBDiagonal, bsCross, bsDiagCross, bsClear};
// objectName stems of the style buttons ("Solid", "Dash", ...).
const char* PenStyleName(TPenStyle style);
const char* BrushStyleName(TBrushStyle style);
// Small pictures of a style for the style buttons.
QIcon PenStyleIcon(TPenStyle style);
QIcon BrushStyleIcon(TBrushStyle style);
// The pen sample: a line from (5, 10) to (width − 5, 10) on a white image;
// the brush sample: a rectangle over the whole image.
void DrawPenSample(TImage& image, TColor color, int32_t width, TPenStyle style);
void DrawBrushSample(TImage& image, TColor color, TBrushStyle style);

class TColorForm : public QDialog {
    Q_OBJECT
public:
    explicit TColorForm(QWidget* owner = nullptr);
    ~TColorForm() override;

    // Components (objectName = the member's name).
    QLabel* SemanticText;      // the current semantics name (set by the caller)
    QGroupBox* PenGroup;       // "Карандаш"
    QPushButton* PenColorButton; // hint "Выбор цвета"
    QSpinBox* PenWidthEdit;    // hint "Толщина линии", 1 to 16
    std::array<QPushButton*, 6> PenStyleButtons; // PenSolidButton .. PenClearButton
    TImage* PenImage;          // pen preview
    QGroupBox* BrushGroup;     // "Заливка"
    QPushButton* BrushColorButton; // hint "Цвет заливки"
    QWidget* BrushPanel;       // the brush style buttons, hint "Стиль заливки"
    std::array<QPushButton*, 8> BrushStyleButtons; // BrushSolidButton .. BrushClearButton
    TImage* BrushImage;        // brush preview
    QGroupBox* ApplyGroup;     // "Принять "
    QRadioButton* SelectedRadio;  // "Для выбранного объекта"
    QRadioButton* AllOfCodeRadio; // "Для всех объектов данного типа"
    QPushButton* SaveButton;   // "Сохранить": OK
    QPushButton* CancelButton; // "Отмена": Cancel

    // The working pen and brush.
    TColor PenColor = clBlack;
    int32_t PenWidth = 1;
    uint8_t PenStyle = psSolid;
    TColor BrushColor = clWhite;
    uint8_t BrushStyle = bsSolid;
    // The objects "Сохранить" changed.
    std::vector<TObj*> Changed;

    // Handlers.
    void FormShow(); // the working values from CurrentObject
    void PenColorClick();
    void BrushColorClick();
    void PenWidthChange(int value);
    void PenStyleClick(TPenStyle style);
    void BrushStyleClick(TBrushStyle style);
    void SaveClick();
    void CancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DrawPen();
    void DrawBrush();
};

// The command's part around the form: ColorFormCode := the current object's
// code, SemanticText := SemanticName, the form shown; on OK the map is marked
// changed and the changed objects are drawn again on the map canvas (the
// main window then redraws the whole map). Without a current object nothing
// is shown and mrCancel is returned. Returns the form's modal result.
int ShowColorForm(QWidget* Owner, const std::string& SemanticName);
