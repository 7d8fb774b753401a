#pragma once
// The land-area table of a farm: one row a land contour (parcel numbered on
// the map), one value a land category, in hectares; its binary file ".are";
// the area entry dialog that takes a value measured on the map into a row;
// and the main window's area commands ("P", the area of a linear object,
// the summing of several objects into one contour).
//
// Columns are numbered 1 to 36 on screen; a column's index is its number less
// one, and the files store indexes. Index 0 is the contour number, indexes 1,
// 2 and 3 the measured area, its correction and the contour's total area,
// indexes 4 to 35 the 32 land categories.
//
// The ".are" file: rows one after another to the end of the file, no header,
// little-endian, Windows-1251 texts:
//   int32 n (contour length + 1, 1..11), n bytes (length byte, characters),
//   int32 count, count × (int32 column index 1..35, double value),
//   int32 m (note length + 1, 1..256), m bytes (length byte, characters).
//
// The table's files lie under the folder of the running program file (not
// the program folder of the classifier): Region/District/Farm.are.

#include "common/MainFormBase.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TStringGrid;
class TToolButton;

constexpr int kAreaColumns = 36;

// One cell: the column index (1 to 35) and the area in hectares.
class TClnk {
public:
    int32_t Column = 0;
    double Value = 0;
    friend bool operator==(const TClnk&, const TClnk&) = default;
};

// One row: the contour number (at most 10 characters, compared exactly), its
// cells in the order they were added, and a note the system keeps empty but
// stores. Count always equals the number of cells.
class TArs {
public:
    std::string Contour;
    int32_t Count = 0;
    std::vector<TClnk> Cells;
    std::string Note;

    // The first cell of a column index (nullptr when none).
    TClnk* Cell(int32_t Column);
    // Appends a cell; the count follows.
    void AddCell(int32_t Column, double Value);
    friend bool operator==(const TArs&, const TArs&) = default;
};

using TArsList = std::vector<std::unique_ptr<TArs>>;

// The rows of the open table, in table order.
extern TArsList AreaRows;
// A table has been opened or started (the entry commands need one).
extern bool AreaTableLoaded;
// The rows changed since the table was last written.
extern bool AreaTableModified;

// The column headings of the entry dialog and the table window.
extern std::array<std::string, kAreaColumns> ColumnHeadings;
void FillColumnHeadings();

// The first row of that contour number (exact comparison), nullptr when none.
TArs* FindAreaRow(const std::string& Contour);
// A contour number as rows hold it: its first 10 characters.
std::string AreaContour(const std::string& Text);

// The table file of a name with the extension Ext (".are" or ".txt"): a name
// ending in ".are" or ".txt" has that extension replaced, any other name gets
// Ext appended, so a farm named "им.Навои" keeps its whole name.
std::string AreaTableFile(const std::string& FileName, const std::string& Ext);

// Writes AreaRows to the ".are" file of FileName (AreaTableFile), whole,
// through the atomic writer, and clears AreaTableModified. Over a file that
// was read with errors it asks first; on No nothing is written and it returns
// false. EFileError when the file cannot be written (the old file stays
// whole and AreaTableModified stays set).
bool WriteAreaTable(const std::string& FileName);
// Replaces AreaRows by the rows of the ".are" file FileName. A missing file:
// "Файл <name> не существует", nothing changes, false. A damaged file (a
// length or count the file cannot hold, a column index outside 1..35, a cut
// record) raises EReadError naming the file; the rows read completely before
// the damage are in AreaRows and the file counts as read with errors.
bool ReadAreaTable(const std::string& FileName);

// A value typed into a table cell or the dialog: blanks around it skipped,
// "," or "." as the decimal separator. False when the text is not a number.
bool ParseAreaValue(const std::string& Text, double& Value);
// The same, with 0 for a text that is not a number (sums shown on screen).
double AreaValueOrZero(const std::string& Text);
// "12.50": two decimals, as the system writes values into the grids.
std::string AreaValueText(double Value);

// The folder of the land-area directory and tables: the user's data folder
// (the folder of the running program file when there is none) unless tests
// set another.
std::string AreaProgramFileFolder();
void SetAreaProgramFileFolder(const std::string& Folder); // "" puts the real one back

// A name read from a directory file (a region or district folder, a farm)
// that stays inside its folder: not empty, no "/" or "\", no "..".
bool SafeDirectoryName(const std::string& Name);

// ---- the area entry dialog's state
extern std::string ContourNumber; // emptied when the dialog is created
extern int32_t ChosenColumn;      // number 2..36 as shown, 0 none
extern bool AreaRowEdited;        // a cell of the row grid was edited and not stored

// ---- the main window's summing state
extern double SummedArea;              // hectares; 0 when not summing
extern int32_t LastAreaObjectNumber;   // the object whose area was taken last; 0 none

// Rows, flags, dialog and summing state back to their start (for tests).
void ResetAreaTable();

// The area entry dialog "PrepAreaForm".
class TPrepAreaForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrepAreaForm(QWidget* owner = nullptr);

    void FormCreate();
    void AddAreaValue(const std::string& Contour, int32_t Column, double Value);
    void CalcColumnRemainder(const std::string& Contour, int32_t From, int32_t To, int32_t Target);

    void OkButtonClick();
    void ComboBox1Click();
    void ComboBox1Change();
    void SumButtonClick();
    void ChangButtonClick();
    void CancelButtonClick();
    void GridButtonClick();
    void StringGrid1SetEditText(int Col, int Row, const std::string& Value);
    void SaveStrButtonClick();
    void CalcSumButtonClick();
    void SaveButtonClick();

    QLineEdit* Edit1;      // "Номер контура"
    QComboBox* ComboBox1;  // "Номер колонки": the headings of columns 2..36
    QLineEdit* Edit2;      // "Площадь с карты"
    QPushButton* OkButton; // "Принять"
    QWidget* Panel1;       // "Имеется запись" (hidden at first)
    QLabel* Label1;
    QLineEdit* Edit3;      // "Площадь в таблице"
    QPushButton* SumButton;
    QPushButton* ChangButton;
    QPushButton* CancelButton;
    QWidget* Panel2;       // "Суммировать колонки:"
    QLineEdit* Edit4;      // "от"
    QLineEdit* Edit5;      // "до" (36)
    QLineEdit* Edit6;      // "Занести в колонку"
    QPushButton* CalcSumButton;
    QPushButton* GridButton; // toggle "Строка таблицы"
    TStringGrid* StringGrid1;
    QPushButton* SaveStrButton;
    QPushButton* SaveButton;
    QLabel* Label8;
    QLabel* Label9;
    QPushButton* BitBtn2;  // "Выход"

private:
    // The contour's row into row 2 of the row grid ("Строка таблицы").
    void ShowContourRow();
    // The value typed into Edit2; a text that is not a number is reported.
    bool TypedValue(double& Value);
    void HideRow();
};

// What the main window's area commands reach on the window.
struct TAreaCommandContext {
    TMainFormBase& Form;     // MapFileName, MeasuredValue, ModifiedFlags, StatusBar1
    TToolButton& SummaButton; // "Начать суммирование площадей"
    TToolButton& FindButton;  // the find-object tool
    uint8_t& FindObjectMode;
    std::function<void()> DisableObjectMenus;
};

// "P": the picked object's area (a line measured as a strip) into the entry
// dialog; its contour number afterwards onto the object's label.
void InTabCommand(TAreaCommandContext& Ctx);
// The area of the current linear object taken as a strip of a typed width.
void AreaLineCommand(TAreaCommandContext& Ctx);
// The summing button pressed or released.
void SummaButtonCommand(TAreaCommandContext& Ctx);
// "Сумма площадей": the current object's area added to the running sum.
void SummaMenuCommand(TAreaCommandContext& Ctx);

// The length and area (square metres) of the current object by the map's
// coordinate kind: geographic sheets in radians through
// MeasureObjectGeographic, every other map through MeasureObject.
void MeasureByCoordKind(double& Length, double& Area);
