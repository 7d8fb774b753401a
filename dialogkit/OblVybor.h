#pragma once
// "Список вилоятов": a region from the region list "Viloyats.txt" of a folder
// the caller names. A region list, and each district list (AreaTums), is a
// text file (Windows-1251), one entry a line: the name, ";", the code, ";"
// (anything after the second ";" is ignored).

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

// One entry of a region or district list line: the text before the first
// ";" and the text between the first and the second ";" (empty when they
// are missing).
struct TListEntry {
    std::string Name;
    std::string Code;
};
DIALOGKIT_API TListEntry SplitListEntry(const std::string& line);

// ListBox1 (the names), Edit1 below it (the name clicked); Button1 OK
// (default).
class TVyborObl : public QDialog {
    Q_OBJECT
public:
    explicit TVyborObl(QWidget* owner = nullptr);
    // Reads the list of the folder's "Viloyats.txt" when it exists. Throws
    // EFileError when it exists but cannot be read.
    void LoadRegions(const std::string& Dir);

    QListWidget* ListBox1;
    QLineEdit* Edit1;
    QPushButton* Button1;

    std::vector<std::string> Codes; // parallel to the list's items
    std::string ChosenName;
    std::string ChosenCode;
};

// Closed with OK after a region was clicked: Name and Code := that region's.
// Otherwise both empty. A region list that cannot be read is reported and
// the window is not shown (both empty).
DIALOGKIT_API void ShowVyborOblFrm(QWidget* Owner, const std::string& Dir, std::string& Name, std::string& Code);
