#pragma once
// The land-area table window "Таблица площадей по контурам": a farm's table
// (PrepAreaUnit) as a grid with one row a contour, over the directory of
// regions, districts and farms that decides where the farm's table lies:
//
//   <program file folder>/Viloyat.txt          name;folder  (one region a line)
//   <..>/<region>/<region>.ray                 name;folder; (one district a line)
//   <..>/<region>/<district>/JamoaFile.jmo     one farm a line
//   <..>/<region>/<district>/<farm>.are        the farm's table (.txt: to import)
//
// Folder and farm names read from these files, or typed as a farm, must stay
// inside their folder: entries with "/", "\" or ".." (or an empty folder) are
// left out and reported. While the window is open the grid is the working
// copy; AreaRows is rebuilt from it when the table is saved.

#include "export/AreaPrint.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QToolButton;
class TStringGrid;

// One entry of a region or district list.
struct TDirEntry {
    std::string Name;
    std::string Folder;
};

// The entries of region list lines (name before the first ";", folder all
// after it) or district list lines (folder between the first and the second
// ";"). Empty lines are skipped; lines whose folder is not a safe name go to
// Refused.
std::vector<TDirEntry> ParseRegionLines(const std::vector<std::string>& Lines, std::vector<std::string>& Refused);
std::vector<TDirEntry> ParseDistrictLines(const std::vector<std::string>& Lines, std::vector<std::string>& Refused);
// The farms of farm list lines (each line a name, trailing blanks trimmed).
std::vector<std::string> ParseFarmLines(const std::vector<std::string>& Lines, std::vector<std::string>& Refused);

// Flags of the window, false at start and at each creation.
extern bool GridModified; // the grid changed since it was loaded or saved
extern bool TotalsShown;  // the totals row is the grid's last row
extern bool CheckShown;   // the check column "Разность" is column 36

class TAreaGrig : public QDialog {
    Q_OBJECT
public:
    explicit TAreaGrig(QWidget* owner = nullptr);

    void FormCreate();

    // the directory
    void ReadRegionList(const std::string& Folder);
    void ReadDistrictList(const std::string& RegionFolder);
    void ReadFarmList(const std::string& RegionFolder, const std::string& DistrictFolder);
    void ViloyatComboBoxChange();
    void TumanComboBoxChange();
    void JamoaComboBoxChange();
    void AddJamoaButtonClick();
    void DelJamoaButtonClick();
    void SaveJamoaButtonClick();

    // the grid
    void SetupGridHeadings();
    void AddTotalsRow();
    void RemoveTotalsRow(); // a shown totals row is removed, TotalsShown cleared
    void RowsToGrid();
    // False (nothing changed) when a cell that is not empty is not a number.
    bool GridToRows();
    // False when the file is missing or its row count is not usable.
    bool ImportAreaText(const std::string& FileName);

    // the tool bar
    void LoadButtonClick();
    void NoveButtonClick();
    bool SaveButtonClick();
    void ExitButtonClick();
    void ColSumButtonClick();
    void KontrolButtonClick();
    void SelectStrButtonClick();
    void StringGrid1Click();
    void DelStrButtonClick();
    void ShowKartaButtonClick();
    void SortButtonClick();
    void ControlButtonClick();
    void ListBox1DblClick();
    void StringGrid1SetEditText(int Col, int Row, const std::string& Value);
    void PrntButtonClick();
    void Prnt1ButtonClick();
    void PrnPagesButtonClick();

    // Printing on a job: the whole table in a layout, one page.
    void PrintTable(TAreaPrintJob& Job, TAreaPrintLayout Layout);
    // False when no row holds the contour or the page is not an integer
    // (reported; nothing printed).
    bool PrintSinglePage(TAreaPrintJob& Job, const std::string& Contour, const std::string& Page, bool LastPage);

    // The close question; false keeps the window open.
    bool FormCloseQuery();

    int32_t ChosenRow = 0;
    std::vector<std::string> RegionFolders;   // parallel to the region choices
    std::vector<std::string> DistrictFolders; // parallel to the district choices

    QToolButton *ExitButton, *LoadButton, *NoveButton, *SaveButton, *ColSumButton, *KontrolButton,
        *SelectStrButton, *DelStrButton, *ShowKartaButton, *SortButton, *PrntButton, *Prnt1Button,
        *PrnPagesButton, *ControlButton, *AddJamoaButton, *DelJamoaButton, *SaveJamoaButton;
    QComboBox *ViloyatComboBox, *TumanComboBox, *JamoaComboBox;
    TStringGrid* StringGrid1;
    QListWidget* ListBox1;

    // The position of the entry a combo box's text stands for (-1 when the
    // text was typed, or nothing is chosen).
    static int ChosenIndex(const QComboBox* Box);

public:
    void reject() override;

private:
    void SetGridHeight();
    void SetCaption(const std::string& Text);
    void PrintWith(TAreaPrintLayout Layout);
    // Data rows: 2 .. last (the totals row excluded while shown).
    int LastDataRow() const;
    bool Closing_ = false;
};

// The main window's "Таблица площадей" → "Открыть": offers to write a
// changed table, then shows the window modally and frees it.
void OpenAreaTableWindow(QWidget* Owner);
