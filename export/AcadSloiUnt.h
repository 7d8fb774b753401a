#pragma once
// "Создание слоев": the editor of the DXF layer sets. A DXF layer is a named
// list of sign codes with a colour; the family's layer-set list and one layer
// file per layer are kept in the program folder (see AcadUnt.h).

#include "platform/Colors.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TLayerListEditor;
class TRichEdit;

// The sixteen-colour grid: a left click picks the foreground colour.
class TColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TColorGrid(QWidget* parent = nullptr);
    // The grid's colours in order (black, maroon, green, olive, navy,
    // purple, teal, gray, silver, red, lime, yellow, blue, fuchsia, aqua,
    // white).
    static const TColor Colors[16];
    int ForegroundIndex() const { return Foreground_; }
    TColor ForegroundColor() const { return Colors[Foreground_]; }
    void SetForegroundIndex(int index);
    std::function<void()> OnClick;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    int Foreground_ = 0;
};

class TAcadSloiFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAcadSloiFrm(QWidget* owner = nullptr);
    ~TAcadSloiFrm() override;

    // Components (objectName = the member's name).
    QListWidget* ListBox2;     // the sign names of the loaded sign list, multi-selection
    QPlainTextEdit* RichEdit1; // the layer-set list, editable
    QLabel* StaticText1;       // "Существующие слои"
    QFrame* Panel1;
    QLabel* StaticText2;       // "Название слоя"
    QLineEdit* Edit1;          // the layer name
    TRichEdit* RichEdit2;      // hidden: the layer file being built
    QPushButton* DeleteButton; // "Удалить"
    QPushButton* CancelBitBtn; // "Close"
    TColorGrid* ColorGrid1;
    QLineEdit* Edit2;          // the colour name
    QLabel* StaticText3;       // "Цвет"
    QPushButton* SaveButton;   // "Сохранить"
    QPushButton* ChangeColButton; // "Изменить цвет"
    QPushButton* SpeedButton1; // "Save"

    void FormCreate();
    void ColorGrid1Click();
    void RichEdit1SelectionChange();
    void SaveButtonClick();
    void DeleteButtonClick();
    void ChangeColButtonClick();
    void SpeedButton1Click();

    // The lines of the layer-set list box (blank ones left out).
    std::vector<std::string> Layers() const;
    void SetLayers(const std::vector<std::string>& layers);

private:
    std::unique_ptr<TLayerListEditor> Editor_;
};

// The layer-set editor command: created, shown modally and freed.
void ShowAcadSloiFrm(QWidget* Owner);
