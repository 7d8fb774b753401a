#pragma once
// The class library's printer object over QPrinter.
//
// A job runs BeginDoc .. NewPage .. EndDoc (or Abort). The canvas is a
// painter canvas on the job's painter, which the printer opens in BeginDoc
// and closes in EndDoc; the canvas's Flush never ends a job. Drawing on the
// canvas while no job runs draws nothing (the class library's canvas then
// stood on an information context).
//
// Every job is first written as PDF into a temporary file; EndDoc then
//  - renames it over the chosen output file (print to a PDF file),
//  - converts it with Ghostscript into PostScript beside the chosen file and
//    renames that over it (print to a PostScript file), or
//  - hands it to the system's spooler (`lp`) for the chosen printer.
// Abort removes the temporary files, so an aborted or failed job leaves
// neither a half-written file nor a partial job on a printer.
//
// Page size and resolution: the page is the printable area of the paper in
// device pixels at Resolution() dots per inch; the canvas's origin is its
// top-left corner and the canvas's font sizes are at that resolution. A
// file has no unprintable edge (no margins); a printer keeps the margins
// its driver reports.

#include "platform/Graphics.h"

#include <QPageSize>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QPainter;
class QPrinter;
struct TPrintDialogOptions;

// The printer could not do what was asked; the message is meant for the user.
class EPrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TPrinterOrientation { poPortrait, poLandscape };

// What a print-to-file job writes. Auto takes PostScript for the extensions
// ".ps" and ".eps" and PDF for every other name.
enum class TPrintFileFormat { Auto, Pdf, PostScript };

class TPrinter;

// The printer's canvas: pixels of the page, fonts at the printer's
// resolution. GetPixel answers CLR_INVALID (a printer cannot be read).
class TPrinterCanvas : public TPainterCanvas {
public:
    TColor GetPixel(int x, int y) override;
    void SetPixel(int x, int y, TColor c) override;
    TRect ClipRect() const override;

private:
    friend class TPrinter;
    TPrinterCanvas(TPrinter& printer, QPainter& painter);
    TPrinter& Printer_;
};

class TPrinter {
public:
    TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;
    // A job still running is aborted.
    ~TPrinter();

    // The printers the system knows, and its default one ("" when none).
    static std::vector<std::string> Printers();
    static std::string DefaultPrinterName();

    // The printer a job goes to ("" the system's default). Choosing a known
    // printer takes its paper size, margins and resolution; an unknown name
    // raises EPrinterError. Not while a job runs.
    void SetPrinterName(const std::string& name);
    const std::string& PrinterName() const { return PrinterName_; }

    // Printing to a file instead ("" prints to the printer); its format
    // follows SetFileFormat. Not while a job runs.
    void SetOutputFileName(const std::string& fileName);
    const std::string& OutputFileName() const { return OutputFileName_; }
    void SetFileFormat(TPrintFileFormat format);
    TPrintFileFormat FileFormat() const { return FileFormat_; }
    // The format the next job writes when it prints to a file.
    TPrintFileFormat EffectiveFileFormat() const;

    // Takes the choices of the print dialog (printer, copies, file).
    void Apply(const TPrintDialogOptions& options);

    // Job name shown by the spooler and stored in the PDF.
    std::string Title = "Norix";
    // Copies the spooler prints (a file holds one).
    int Copies = 1;
    // The spooler program that gets a finished job (its arguments: "-d"
    // printer when one is named, "-n" copies, "-t" title, the PDF file).
    std::string SpoolCommand = "lp";

    // Paper and orientation; the page size follows them. Not while a job runs.
    void SetPaperSize(QPageSize::PageSizeId id);
    void SetPaperSizeMM(double widthMM, double heightMM);
    QPageSize PaperSize() const { return PageSize_; }
    void SetOrientation(TPrinterOrientation orientation);
    TPrinterOrientation Orientation() const { return Orientation_; }
    // Dots per inch (1..9600); also the canvas's FontPixelsPerInch.
    void SetResolution(int dpi);
    int Resolution() const { return Resolution_; }
    // Margins of the printable area in millimetres (left, top, right, bottom).
    void SetMarginsMM(double left, double top, double right, double bottom);

    // The printable area in device pixels.
    int PageWidth() const;
    int PageHeight() const;

    // Starts a job on page 1. Raises EPrinterError when no job can start
    // (no printer, the output folder cannot be written, a job already runs).
    void BeginDoc();
    // Ends the page and starts the next one (EPrinterError without a job).
    void NewPage();
    // Ends the job and delivers it (see above). Without a running job it
    // does nothing, so the class library's "Abort, then EndDoc" is safe.
    // A delivery that fails raises EPrinterError after removing the
    // temporary files; the job is over either way.
    void EndDoc();
    // Drops the running job: nothing is delivered; Aborted() stays true
    // until the next BeginDoc. Without a running job it does nothing.
    void Abort();

    bool Printing() const { return Printing_; }
    bool Aborted() const { return Aborted_; }
    int PageNumber() const { return PageNumber_; }

    TPrinterCanvas& Canvas();

private:
    void CheckIdle(const char* what) const;
    void Cleanup();
    void Deliver();

    std::string PrinterName_;
    std::string OutputFileName_;
    TPrintFileFormat FileFormat_ = TPrintFileFormat::Auto;
    QPageSize PageSize_;
    TPrinterOrientation Orientation_ = poPortrait;
    int Resolution_ = 600;
    double Margins_[4] = {0, 0, 0, 0};

    bool Printing_ = false;
    bool Aborted_ = false;
    int PageNumber_ = 0;
    std::string TempPdf_;
    std::unique_ptr<QPrinter> QPrinter_;
    std::unique_ptr<QPainter> Painter_;
    std::unique_ptr<TPrinterCanvas> Canvas_;
};

// The printer in force (the class library's global Printer), created on first
// use; SetPrinter installs another one (nullptr: back to the default) and
// returns the previous one. The caller keeps an installed printer alive.
TPrinter& Printer();
TPrinter* SetPrinter(TPrinter* printer);

// The dots per inch that SF device units a millimetre of paper stand for
// (1..9600): the resolution a job keeps so that the drawing's scale holds.
int PrintResolutionFor(double SF);

// Ghostscript turns PDF into PostScript; true when its program `gs` runs.
bool GhostscriptAvailable();
// Converts a PDF file into PostScript (level 2, Ghostscript's ps2write; an
// ".eps" name gets encapsulated PostScript of the first page), written to a
// temporary file beside the target and renamed over it. Raises EPrinterError
// with the reason (Ghostscript missing, conversion failed).
void ConvertPdfToPostScript(const std::string& pdfFile, const std::string& psFile);
