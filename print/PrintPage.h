#pragma once
// What the page routes of the print commands of both programs share: the
// printer's own setup kept while a job changes it, the end of a job, the
// view's sheet in device units, a sheet larger than the paper announced
// before printing, and a recorded sheet printed whole in one piece at the
// resolution its factor stands for.

#include "platform/Graphics.h"
#include "platform/Printer.h"

#include <QPageSize>

#include <cstdint>

class TMetafile;

// While alive, the printer's paper, orientation and resolution may change
// for a job; they are put back at the end (never while a job runs).
class TPrinterSetupRollback {
public:
    explicit TPrinterSetupRollback(TPrinter& printer);
    ~TPrinterSetupRollback();
    TPrinterSetupRollback(const TPrinterSetupRollback&) = delete;
    TPrinterSetupRollback& operator=(const TPrinterSetupRollback&) = delete;

private:
    TPrinter& Printer_;
    QPageSize Paper_;
    TPrinterOrientation Orientation_;
    int Resolution_;
};

// Ends a job that could not be finished: the job is dropped and ended.
void AbortPrintJob(TPrinter& printer);
// Ends the job; a delivery that fails aborts it and is reported.
void EndPrintJob(TPrinter& printer);

// The view's east and north extents in metres as the print routines draw
// them: a sheet kept in radians is drawn projected about the axial meridian.
void DrawnExtents(double& east, double& north);

// The view (ViewXTop, ViewYLeft) – (ViewXBottom, ViewYRight) as the print
// transform places it at DevFactor device units a ground metre, with the
// margin of MarginUnits device units before it: (0, 0) to the view's
// south-east corner, inclusive. A geographic view kept in radians measures
// its extents in the plane of the axial meridian.
TRect ViewSheetRect(long double DevFactor, int64_t MarginUnits);

// A sheet of SheetW × SheetH millimetres that does not fit the paper of
// PaperW × PaperH millimetres is announced, with the scale 1:Scale; true
// when it fits or the user chose to print a part of it.
bool SheetFitsOrPartWanted(double Scale, long double SheetW, long double SheetH, long double PaperW,
                           long double PaperH);

// Prints a sheet recorded at SF device units a millimetre (its fonts at
// PrintResolutionFor(SF)) in one piece. Drawn is the sheet in the
// recording's units. The job keeps that resolution whatever the printer's
// driver gives, a job to a file gets an A3 sheet, both turned to the sheet's
// shape; a sheet larger than the page is announced before anything is
// printed, and the sheet is placed so that all of it that fits is on the
// page (moved in when it reaches beyond the page's top or left edge).
// Failures are shown; nothing is left half printed.
void PrintSheetInOnePiece(TPrinter& printer, bool ToFile, const TMetafile& Sheet, const TRect& Drawn, double SF,
                          double Scale);
