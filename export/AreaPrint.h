#pragma once
// Printing of the land-area table: a ruled sheet with the column headings
// written upward in Uzbek, the title with the farm's name, one line of text a
// grid row and the totals row at the end, in two fixed layouts sized for two
// printer models, and a single page of the second layout for reprinting one
// sheet. Everything is drawn in device units on the canvas of a print job.
//
// Every position derives from the unit u = round(page width / 9683 × k) and
// the column width w:
//                    LaserJet     DeskJet
//   k                5            3.8
//   w                53u          66u
//   left margin L    0            20
//   right edge E     36w          36w + 20

#include "platform/UiServices.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TCanvas;
class TStringGrid;

enum class TAreaPrintLayout { LaserJet, DeskJet };

// Where a printout goes: a canvas in device units, the page width that sizes
// the layout, and the start of each further page.
class TAreaPrintJob {
public:
    virtual ~TAreaPrintJob() = default;
    virtual TCanvas& Canvas() = 0;
    virtual int PageWidth() const = 0;
    virtual void NewPage() = 0;
    // The job is finished (the printer ends the document).
    virtual void EndDoc() {}
    // Before anything is drawn: the layout to be printed, so that a job on
    // a printer takes the layout's paper, orientation and resolution.
    virtual void Prepare(TAreaPrintLayout /*Layout*/) {}
};

// The paper of a layout: both are ruled for an A3 sheet across, the
// LaserJet layout at 600 dots an inch, the DeskJet layout at 300.
int AreaPrintResolution(TAreaPrintLayout Layout);

// A job over a canvas the caller keeps (tests, bitmaps, a printer canvas
// handed in later): NewPage calls OnNewPage when one is given.
class TCanvasPrintJob : public TAreaPrintJob {
public:
    TCanvasPrintJob(TCanvas& canvas, int pageWidth, std::function<void()> onNewPage = {})
        : Canvas_(canvas), PageWidth_(pageWidth), OnNewPage_(std::move(onNewPage)) {}
    TCanvas& Canvas() override { return Canvas_; }
    int PageWidth() const override { return PageWidth_; }
    void NewPage() override
    {
        ++Pages;
        if (OnNewPage_) OnNewPage_();
    }
    void EndDoc() override { Ended = true; }
    int Pages = 1;
    bool Ended = false;

private:
    TCanvas& Canvas_;
    int PageWidth_;
    std::function<void()> OnNewPage_;
};

// The job the print buttons start after the print dialog, for the printer
// chosen there; nullptr when no printer can be reached. Until a printer
// backend installs one, the buttons report that no printer is available.
extern std::function<std::unique_ptr<TAreaPrintJob>(const TPrintDialogOptions&)> AreaPrinterJob;

// The layout's measures for a page width.
struct TAreaPrintMeasures {
    int U = 0;     // the unit
    int W = 0;     // column width
    int L = 0;     // left margin
    int E = 0;     // right edge
    int HeadingFont = 6;
    int BodyFont = 8;
};
TAreaPrintMeasures AreaPrintMeasures(TAreaPrintLayout Layout, int PageWidth);

// The printed headings: per column its first line and further lines.
struct TPrintHeading {
    std::string First;
    std::vector<std::string> More;
};
extern std::vector<TPrintHeading> PrintHeadings; // 36 columns
void SetupPrintHeadings();
// Group headings, title and continuation texts.
extern const char* const kPrintGroupAll;   // over columns 4 to 35
extern const char* const kPrintGroupArable; // over columns 4 and 5 (two lines)
extern const char* const kPrintGroupArable2;
extern const char* const kPrintGroupVirgin; // over columns 12 and 13
extern const char* const kPrintGroupHomestead; // over columns 16 and 17

// The heading of a continuation page: rules at y = 48 and at the layout's
// second rule (LaserJet 25u + 48, DeskJet 30u + 48) from L to E; the text
// "Продолжение таблицы - " + FarmName + ".  Лист - " + Page at (1850, 0);
// the column numbers 1 to 36, each in 5 characters, at
// (L + (n − 1)w + 4, 7u + 48); column rules from y = 48 down at x = L and
// at each column's right edge, 90 × Rows + 80 long (LaserJet) or
// 90 × Rows (DeskJet). In the canvas font.
void PrintContinuationHeading(TCanvas& Canvas, TAreaPrintLayout Layout, int Rows, int RightEdge, int Unit,
                              const std::string& Page);

// The whole table of the grid (its rows from 2 on, a totals row included;
// 36 columns) on the job, in the layout; the caller has fitted the grid.
void PrintAreaRows(const TStringGrid& Grid, TAreaPrintJob& Job, TAreaPrintLayout Layout);
// One page of the DeskJet layout from grid row FirstRow: 53 row positions,
// or for the last page every row to the end (continued on further pages
// when there are more than 53).
void PrintAreaPage(const TStringGrid& Grid, TAreaPrintJob& Job, int FirstRow, int Page, bool LastPage);

// "Печать отдельных страниц": Edit1 "Начальный номер контура", Edit2
// "Номер страницы", CheckBox1 "Последняя страница", OK and Cancel.
class TPrnPagesFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPrnPagesFrm(QWidget* owner = nullptr);
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QCheckBox* CheckBox1;
    QPushButton* OkButton;
    QPushButton* CancelButton;
};
