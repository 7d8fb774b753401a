#pragma once
// "Вывод по слоям": the layers of the layer list "Sloys.rtf" to check; the
// semantics codes of the checked layers become the caller's layer filter.
// Each layer's codes are in the file named after it with the extension
// ".rtf": its first paragraph is the layer's colour, every further one a code.

#include "common/Types.h"
#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

// The folder the layer lists are read from: the program folder (the working
// directory when it holds the classifier pair "sem100n", else the data
// installed beside the executable), where the main program keeps and edits
// them, unless SetLayerListFolder named another ("" puts it back).
DIALOGKIT_API std::string LayerListFolder();
DIALOGKIT_API void SetLayerListFolder(const std::string& Folder);

// Label1 "Существующие слои" over CheckListBox1 (the layers, unchecked);
// SpeedButton1 "Без заливки фона" (a toggle); Button1 "Показать",
// Button2 "&Close".
class TViewSloysFrm : public QDialog {
    Q_OBJECT
public:
    explicit TViewSloysFrm(QWidget* owner = nullptr);
    // Fills the check list from the layer list (nothing when it is missing).
    void LoadLayers();

    QLabel* Label1;
    QListWidget* CheckListBox1;
    QPushButton* SpeedButton1;
    QPushButton* Button1;
    QPushButton* Button2;

    // The codes of the checked layers followed by one 0 once "Показать"
    // found some.
    TSk Codes;
    uint8_t NoFill = 0;

private:
    void ShowClick();
};

// Closed with "Показать" after codes were found: Codes := the codes of the
// checked layers in order (duplicates kept) followed by one element 0, NoFill
// := the state of "Без заливки фона". Closed otherwise ("&Close", the close
// box): both stay as they were. The toggle starts at the NoFill passed in.
DIALOGKIT_API void ShowViewSloysFrm(QWidget* Owner, TSk& Codes, uint8_t& NoFill);
