#pragma once
// "Формирование слоев": builds, adds and deletes layers. A layer is a named
// group of semantics codes chosen from the classifier.
//
// Files, in ProgramFolder:
//  - the layer list "Sloys.rtf": a rich-text document, one layer name a
//    paragraph, in the order the layers were added;
//  - one layer file per layer, named after it with the extension ".rtf": a
//    rich-text document whose first paragraph is a colour name ("clBlack"
//    when written here; readers skip it) and every further paragraph one
//    semantics code in decimal digits, in the order chosen.
// Readers take the paragraphs of any simple rich-text document, or the lines
// of a plain text file (platform/RtfList.h).
//
// The DXF layer sets of the two scale families (export/AcadSloiUnt) keep
// their layer files in the same form. Those of family 10 (and the code layers
// above) are the plain "<layer>.rtf" in ProgramFolder; those of family 5 live
// in the folder "Sloys5" of ProgramFolder, so that a layer of one family
// never replaces the other family's file of the same name. A family-5 layer
// made before that folder existed is still read from its plain file, and it
// is copied into "Sloys5" before anything writes over or deletes that plain
// file.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TLayerListEditor;

class TSloysForm : public QDialog {
    Q_OBJECT
public:
    explicit TSloysForm(QWidget* owner = nullptr);
    ~TSloysForm() override;

    // Components (objectName = the member's name).
    QListWidget* NamesList;     // every semantics name, multi-selection
    QLabel* LayersLabel;        // "Существующие слои"
    QPlainTextEdit* LayersEdit; // the layer list, one name a paragraph, editable
    QLabel* NameLabel;          // "Название  слоя"
    QLineEdit* NameEdit;        // the layer name
    QPushButton* AddButton;     // "Добавить" (default)
    QPushButton* DeleteButton;  // "Удалить"
    QPushButton* SaveButton;    // "Save"
    QPushButton* CancelButton;  // "&Cancel"

    // The layer file being built: "clBlack", then the chosen codes.
    std::vector<std::string> LayerLines;

    // Handlers.
    void FormCreate();
    void LayersSelect(); // the selected text of the layer list → NameEdit
    void AddClick();
    void DeleteClick();
    void SaveClick();
    void CancelClick();

    // The paragraphs of the layer list box (blank ones left out).
    std::vector<std::string> Layers() const;
    void SetLayers(const std::vector<std::string>& layers);
    // Where the layer list and the layer files are kept.
    static std::string LayerListFile();
    static std::string LayerFile(const std::string& layer);

private:
    std::unique_ptr<TLayerListEditor> Editor_;
};

// The layer file a DXF layer of the scale family is read from: for family 5
// its file in "Sloys5" when there is one, else the plain file; for any other
// family the plain file. Found regardless of case (the exact name when there
// is none).
std::string FamilyLayerFile(const std::string& Layer, uint8_t Family);
// The file a DXF layer of the family is written to (family 5: in "Sloys5",
// which is made when missing). Before the plain file is written or deleted,
// KeepFamily5Layer must have run for the layer.
std::string FamilyLayerFileToWrite(const std::string& Layer, uint8_t Family);
// Before the plain file of Layer is written over or deleted: when family 5's
// layer set names the layer and reads it from that plain file (it has no file
// of its own yet), the plain file is first copied into "Sloys5". False (with
// a message) when that copy cannot be made: then the plain file must stay.
bool KeepFamily5Layer(const std::string& Layer);

// The command "Формировать": creates the form, shows it modally and frees it.
void ShowSloysForm(QWidget* Owner);
