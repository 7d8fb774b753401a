#pragma once
// "Экспорт в AutoCad": the DXF export dialog, the chosen DXF layers and the
// HEADER and TABLES sections written from them.
//
// Layer sets, in the program folder, read and written as rich-text lists
// (platform/RtfList.h; a plain text file is read too):
//  - the layer-set list "AcadSloys5.rtf" (scale family 5) or
//    "AcadSloys10.rtf" (any other family): one DXF layer name a line;
//  - one layer file per layer, its name + ".rtf": line 1 a colour name
//    ("clRed", ...), each further line one sign code in decimal digits. The
//    map's code layers use the same folder and form, so a DXF layer of family
//    10 and a code layer of one name share one file; family 5 keeps its
//    layer files apart, in the folder "Sloys5".

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TRichEdit;

// One DXF layer: its name (also its layer file's name), the colour name of
// its layer file and the sign codes placed on it, in file order.
class TSloy {
public:
    TSloy() = default;
    virtual ~TSloy() = default;
    std::string Name;
    std::string ColorName;
    int32_t CodeCount = 0; // Codes.size()
    std::vector<int32_t> Codes;
};

// The layers of the running export, in the order of the layer-set list; built
// by the dialog when an export starts, freed by its cancel button.
extern std::vector<std::unique_ptr<TSloy>> ChosenLayers;

// The layer-set list of the current scale family in the program folder
// (found regardless of case; the exact name when it does not exist yet).
std::string AcadLayerSetFile();
// The layer file a layer of the current scale family is read from
// (FamilyLayerFile, model/SloysUnit.h: family 5 keeps its own in "Sloys5").
std::string AcadLayerFile(const std::string& Layer);
// Reads a layer file into a layer: colour name, then the codes. Throws
// EFileError when the file cannot be read, EConvertError (its message naming
// the file and the line) when a code line is not a whole number.
std::unique_ptr<TSloy> ReadAcadLayer(const std::string& Name, const std::string& FileName);
// The same from the lines of a layer file already read.
std::unique_ptr<TSloy> MakeAcadLayer(const std::string& Name, const std::vector<std::string>& Lines,
                                     const std::string& FileName);

// Writes the HEADER section and the TABLES section up to its last ENDTAB
// into DxfFile, from ChosenLayers. ShapeStyle is the base name of the
// family's shape file ("Znak10" or "Znak5"). The caller closes TABLES.
void AcadTables(const std::string& ShapeStyle);

// The scales of the dialog's radio buttons, in order.
constexpr int32_t kAcadScales[10] = {500, 1000, 2000, 5000, 10000, 25000, 50000, 100000, 200000, 500000};

class TACadForm : public QDialog {
    Q_OBJECT
public:
    // The export of the map file with its names file (empty: none).
    TACadForm(QWidget* owner, std::string MapFile, std::string NamesFile);
    ~TACadForm() override;

    // Components (objectName = the member's name).
    QGroupBox* RadioGroup1;      // "Масштаб"
    QListWidget* CheckListBox1;  // the layers, each with a check box
    TRichEdit* RichEdit1;        // hidden: the layer-set list as loaded
    TRichEdit* RichEdit2;        // hidden: one layer file as loaded
    QPushButton* OkBitBtn;       // "Выполнить" (default; the dialog stays open)
    QPushButton* CancelBitBtn;   // "Cancel": frees the chosen layers and closes
    QRadioButton* RadioButton[10]; // RadioButton1 .. RadioButton10: "1:500" .. "1:500 000"
    QLabel* StaticText1;         // "Слои"
    QCheckBox* CheckBox1;        // "Цвет по слою"
    QLabel* StaticText2;         // "Папка для файлов DXF"
    QLineEdit* FolderEdit;       // read-only: where the files go
    QPushButton* FolderButton;   // "Папка...": the folder dialog; the choice is kept in the options file

    void FormCreate();
    void OkBitBtnClick();
    void CancelBitBtnClick();
    void FolderButtonClick();

    // The name of the first layer of ChosenLayers that lists Code; "0" when
    // none does.
    static std::string ALayer(int32_t Code);

    // The denominator of the checked scale; 0 when none is checked.
    int32_t ChosenScale() const;

private:
    std::string MapFile_;
    std::string NamesFile_;
};

// The export command's dialog: created, shown modally and freed.
void ShowACadForm(QWidget* Owner, const std::string& MapFile, const std::string& NamesFile);
