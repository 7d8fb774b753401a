#pragma once
// The controls of the land-area forms: the string grid of the class library
// (texts addressed column first, fixed heading rows, an edit event), and the
// small makers that give each control its component name as objectName, so
// that the forms and the tests find it the same way.

#include "platform/NamedControls.h"

#include <QTableWidget>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

inline QString QStrA(const std::string& utf8) { return QString::fromStdString(utf8); }

// A speed button: caption, hint; a toggle when checkable.
QToolButton* NewSpeedButton(QWidget* parent, const char* name, const std::string& caption,
                            const std::string& hint, bool toggle = false);
std::string TextOf(const QLineEdit* edit);
std::string TextOf(const QComboBox* box);

// Whether a contour number of the table and an object's label name the same
// contour: blanks before and after do not count (the sorting right-aligns
// the numbers, "   7" is contour 7).
bool SameContour(const std::string& a, const std::string& b);

// The string grid. Rows [0, FixedRows) are headings: not editable, shaded.
// Every cell holds a text (empty at first). Changing the counts keeps the
// texts of the cells that stay.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    TStringGrid(QWidget* parent, const char* name, int colCount, int rowCount, int fixedRows);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    void SetColCount(int n);
    void SetRowCount(int n);
    int FixedRows() const { return FixedRows_; }

    // The text of a cell; "" outside the grid.
    std::string Cell(int col, int row) const;
    // Sets a cell's text (no edit event); outside the grid nothing happens.
    void SetCell(int col, int row, const std::string& text);
    // Empties every cell of a row.
    void ClearRow(int row);
    // Exchanges every cell of two rows.
    void SwapRows(int a, int b);
    void SetColWidth(int col, int width) { setColumnWidth(col, width); }
    int DefaultRowHeight() const { return 24; }
    // Whole rows are selected by a click (else single cells).
    void SetRowSelect(bool on);
    // The row of the current cell (-1 when none).
    int Row() const { return currentRow(); }

    // As the user types into a cell: the cell takes the text and
    // OnSetEditText runs (a data cell only).
    void EditCell(int col, int row, const std::string& text);
    // As the user clicks a cell: it becomes current and OnClick runs.
    void ClickCell(int col, int row);

    std::function<void(int col, int row, const std::string& value)> OnSetEditText;
    std::function<void()> OnClick;

private:
    void MakeItems(int fromRow, int fromCol);
    void StyleItem(QTableWidgetItem* item, int row) const;
    int FixedRows_ = 0;
    bool Updating_ = false;
};
