#pragma once
// "Классификатор": the editor of a classifier file pair. It edits the
// semantics list as text lines, builds a line from a name, a code and a chosen
// pen and brush, and draws sign pictures on a 15 × 15 cell grid, adding them
// to the sign picture file.
//
// The editor works on a pair of its own (SemanticsFile, SignFile). It starts
// on the sign file the main window draws from (SignTableFileName) and hands
// a saved pair to the main window only when the user asks for it ("Учесть
// измениения немедленно?"); loading, clearing or adding pictures never
// change the files the map is drawn with behind the user's back.
//
// Grid: red lines at y = 10, 20, .. 160 and x = 20, 30, .. 170; cell (c, r)
// spans x 20 + 10c .. 30 + 10c, y 10 + 10r .. 20 + 10r; a marked cell is black,
// the middle cell (7, 7) is blue while unmarked. A marked cell (c, r) becomes
// the picture offset (c − 4, r − 4).

#include "model/ZnakUnit.h"
#include "platform/Graphics.h"
#include "platform/Widgets.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TKlsfktrFrm : public QDialog {
    Q_OBJECT
public:
    explicit TKlsfktrFrm(QWidget* owner = nullptr);
    ~TKlsfktrFrm() override;

    // Components (objectName = the member's name).
    QLabel* TitleLabel;  // "СОЗДАНИЕ И КОРРЕКТИРОВКА КЛАССИФИКАТОРА"
    QLabel* NameLabel;   // "Название"
    QLineEdit* NameEdit;
    QLabel* CodeLabel;   // "Код"
    QLineEdit* CodeEdit;
    QGroupBox* PenGroup; // "Цвет, тип и толщина линии"
    QSpinBox* PenWidthEdit; // 1 to 10
    std::array<QPushButton*, 6> PenStyleButtons; // PenSolidButton .. PenClearButton
    QPushButton* PenColorButton;
    TImage* PenImage;    // the sample line
    QGroupBox* BrushGroup; // "Цвет и тип заливки"
    std::array<QPushButton*, 8> BrushStyleButtons; // BrushSolidButton .. BrushClearButton
    QPushButton* BrushColorButton;
    TImage* BrushImage;  // the sample rectangle
    QPushButton* AddButton;  // "Добавить"
    QPushButton* LoadButton; // "Загрузить"
    QPushButton* SaveButton; // "Сохранить"
    QPushButton* NewButton;  // "Новый"
    QPlainTextEdit* RichEdit1; // the semantics lines
    TImage* GridImage;    // 192 × 171
    TImage* PreviewImage; // 86 × 86
    QSpinBox* ScaleEdit;  // picture scale 1 to 10, hint "Масштаб изображения"
    QPushButton* AddPictureButton;  // "Добавить "
    QPushButton* ShowPictureButton; // "Показать рисунок"
    QPushButton* FirstButton;       // "С первого"
    QPushButton* PrevButton;        // "Предыдущий рисунок"
    QPushButton* NextButton;        // "Следующий рисунок"
    QLabel* SearchLabel;            // "Код"
    QLineEdit* SearchEdit;
    QPushButton* SearchButton;      // "Поиск"
    QListWidget* SearchList;
    QPushButton* ExitButton;        // "Выход"
    QLabel* NoteLabel;
    QLabel* SignNameLabel;
    QLabel* PictureIndexLabel;
    QLabel* SmnFileLabel;
    QLabel* RisFileLabel;

    // Editor state.
    TColor PenColor = clBlack;
    int32_t PenWidth = 1;
    TPenStyle PenStyle = psSolid;
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = bsClear;
    // The pictures loaded or added since the editor was opened.
    std::vector<SignPicture> ZnakList;
    // Position in ZnakList of the picture shown; -1 .. ZnakList.size().
    int PictureIndex = 0;
    // Cells[c][r]: the grid cell of column c and row r is marked.
    std::array<std::array<bool, 15>, 15> Cells{};
    // The picture the right click built (AddPictureButton adds it).
    SignPicture Picture;
    uint8_t ChangedFlag = 0; // a line was added since the last save
    std::string SemanticsFile; // the .smn the editor works on ("" new)
    std::string SignFile;      // the .ris the editor works on ("" new)

    // Handlers.
    void AddClick();        // "Добавить": a semantics line from the boxes
    void SemanticsSelect(); // selection in the text box → name and code boxes
    void PenWidthChange(int value);
    void PenStyleClick(TPenStyle style);
    void PenColorClick();
    void BrushStyleClick(TBrushStyle style);
    void BrushColorClick();
    void SearchClick();     // "Поиск"
    void LoadClick();       // "Загрузить"
    void SaveClick();       // "Сохранить"
    void NewClick();        // "Новый"
    void GridMouseDown(TMouseButton button, int x, int y);
    void AddPictureClick(); // "Добавить "
    void ShowPictureClick(); // "Показать рисунок"
    void FirstClick();
    void PrevClick();
    void NextClick();
    void ExitClick();

    // The lines of the text box in order.
    std::vector<std::string> SemanticsLines() const;
    void SetSemanticsLines(const std::vector<std::string>& lines);
    // The sign's name for a code in SignNameLabel (with its group name);
    // a message when no line has the code.
    void ShowCodeName(int32_t code);

private:
    void DrawGrid();            // empty grid, all cells cleared
    void PaintCell(int c, int r);
    void ClearPreview();
    void DrawSamples();
    void ShowPictureAtIndex();  // the picture at PictureIndex in the preview
    void DrawPreviewPixels(const SignPicture& p);
    void ShowFileLabels();
};

// The main program's export: shows the classifier editor modally over the
// window hWnd and frees it. Exported by its plain name from the program, so
// another program can open the editor too.
extern "C" __attribute__((visibility("default"))) void KlassifktrFrm(QWidget* hWnd);
