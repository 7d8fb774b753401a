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

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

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
    // The layer list could not be read when the form opened: it is never
    // written over (its layers would be lost).
    bool ListUnreadable_ = false;
    bool WriteLayerList(const std::vector<std::string>& layers);
};

// The command "Формировать": creates the form, shows it modally and frees it.
void ShowSloysForm(QWidget* Owner);
