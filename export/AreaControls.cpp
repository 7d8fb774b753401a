/*
 * Small helpers for Qt forms and a text grid addressed by column first, then row. The grid keeps
 * an item in every cell and reports changes through the callbacks OnSetEditText and OnClick. The
 * flag Updating_ separates the program's own writes from edits: SetCell and MakeItems raise it so
 * no callback runs, while EditCell leaves it down so that the callback does.
 */
#include "export/AreaControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

QToolButton* NewSpeedButton(QWidget* parent, const char* name, const std::string& caption, const std::string& hint,
                            bool toggle)
{
    auto* w = new QToolButton(parent);
    w->setObjectName(name);
    // Without a caption the hint doubles as the button's text.
    w->setText(QStrA(caption.empty() ? hint : caption));
    w->setToolTip(QStrA(hint));
    w->setCheckable(toggle);
    w->setAutoRaise(true);
    return w;
}

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }
std::string TextOf(const QComboBox* box) { return box->currentText().toStdString(); }

bool SameContour(const std::string& a, const std::string& b)
{
    // The views point into a and b, so nothing is copied. Only spaces and tabs at the ends are
    // ignored: " 12\t" equals "12", and a blank string equals an empty one.
    auto trimmed = [](const std::string& s) {
        const auto first = s.find_first_not_of(" \t");
        if (first == std::string::npos) return std::string_view{};
        const auto last = s.find_last_not_of(" \t");
        return std::string_view(s).substr(first, last - first + 1);
    };
    return trimmed(a) == trimmed(b);
}

TStringGrid::TStringGrid(QWidget* parent, const char* name, int colCount, int rowCount, int fixedRows)
    : QTableWidget(rowCount, colCount, parent), FixedRows_(fixedRows)
{
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(DefaultRowHeight());
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Creates all cells before the signals are connected, so filling the grid reports nothing.
    MakeItems(0, 0);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Changes in the fixed heading rows are never reported, nor are those made while Updating_
        // is up.
        if (Updating_ || !item || item->row() < FixedRows_) return;
        if (OnSetEditText) OnSetEditText(item->column(), item->row(), item->text().toStdString());
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) {
        if (OnClick) OnClick();
    });
}

void TStringGrid::StyleItem(QTableWidgetItem* item, int row) const
{
    if (row < FixedRows_) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
}

// Fills whole rows from fromRow on, and in the rows above it only the columns from fromCol. Cells
// that already have an item keep it and its text.
void TStringGrid::MakeItems(int fromRow, int fromCol)
{
    Updating_ = true;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = (r >= fromRow ? 0 : fromCol); c < columnCount(); ++c) {
            if (item(r, c)) continue;
            auto* it = new QTableWidgetItem;
            StyleItem(it, r);
            setItem(r, c, it);
        }
    // The flag is cleared, not restored, so a caller that has raised it itself loses the guard
    // after this call.
    Updating_ = false;
}

void TStringGrid::SetColCount(int n)
{
    const int old = columnCount();
    setColumnCount(std::max(n, 1));
    // Growing from 3 to 5 columns with 4 rows calls MakeItems(4, 3): no row is new, and each gets
    // columns 3 and 4.
    if (columnCount() > old) MakeItems(rowCount(), old);
}

void TStringGrid::SetRowCount(int n)
{
    const int old = rowCount();
    setRowCount(std::max(n, 1));
    // Growing from 2 to 4 rows with 3 columns calls MakeItems(2, 3): rows 0 and 1 are skipped,
    // rows 2 and 3 filled.
    if (rowCount() > old) MakeItems(old, columnCount());
}

std::string TStringGrid::Cell(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text().toStdString() : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    QTableWidgetItem* it = item(row, col);
    // A cell outside the grid is ignored silently.
    if (!it) return;
    Updating_ = true;
    it->setText(QStrA(text));
    Updating_ = false;
}

void TStringGrid::ClearRow(int row)
{
    for (int c = 0; c < columnCount(); ++c) SetCell(c, row, {});
}

// Swaps texts only, without callbacks. Both rows have to exist: a missing one reads as empty and
// would blank the other.
void TStringGrid::SwapRows(int a, int b)
{
    if (a == b) return;
    for (int c = 0; c < columnCount(); ++c) {
        const std::string t = Cell(c, a);
        SetCell(c, a, Cell(c, b));
        SetCell(c, b, t);
    }
}

void TStringGrid::SetRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Selecting whole rows also turns editing off; switching back restores editing by double
    // click, edit key or typing.
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
}

void TStringGrid::EditCell(int col, int row, const std::string& text)
{
    QTableWidgetItem* it = item(row, col);
    if (!it || row < FixedRows_) return;
    it->setText(QStrA(text)); // itemChanged runs OnSetEditText
}

void TStringGrid::ClickCell(int col, int row)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
    setCurrentCell(row, col);
    // Called directly because setCurrentCell moves the selection without raising cellClicked.
    if (OnClick) OnClick();
}
