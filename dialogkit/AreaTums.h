#pragma once
// "Туманы": a district from the district list of a region: the file named
// after the region's code with the extension ".ray" in the subfolder of that
// name of a folder the caller names (lines as in the region list, OblVybor).

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

// ListBox1 (the names); Button1 OK, Button2 Cancel.
class TAreaTumsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAreaTumsFrm(QWidget* owner = nullptr);
    // The district list's full name: Dir/RegionCode/RegionCode.ray (found in
    // any case).
    static std::string DistrictListName(const std::string& Dir, const std::string& RegionCode);
    // Reads the district list. Throws EFileError when it is missing or
    // cannot be read.
    void LoadDistricts(const std::string& Dir, const std::string& RegionCode);

    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;

    std::vector<std::string> Codes; // parallel to the list's items
    std::string ChosenName;
    std::string ChosenCode;
};

// Closed with OK after a district was clicked: Name and Code := that
// district's. Otherwise both empty. A district list that is missing or
// cannot be read is reported and the window is not shown (both empty).
DIALOGKIT_API void ShowAreaTumsFrm(QWidget* Owner, const std::string& Dir, const std::string& RegionCode,
                                   std::string& Name, std::string& Code);
