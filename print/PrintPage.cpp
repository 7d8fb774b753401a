// The page routes' shared steps: see PrintPage.h.
#include "print/PrintPage.h"

#include "common/DVarGlob.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

// Takes a snapshot of paper, orientation and resolution that the destructor puts back, so it must
// be built before a job changes them and be destroyed after the job has ended.
TPrinterSetupRollback::TPrinterSetupRollback(TPrinter& printer)
    : Printer_(printer), Paper_(printer.PaperSize()), Orientation_(printer.Orientation()),
      Resolution_(printer.Resolution())
{
}

TPrinterSetupRollback::~TPrinterSetupRollback()
{
    if (Printer_.Printing()) return; // never while a job runs
    // Each setter may throw, and an exception leaving a destructor would end the program, so a
    // failed restore is dropped and the remaining settings stay as the job left them.
    try {
        const QSizeF mm = Paper_.size(QPageSize::Millimeter);
        Printer_.SetPaperSizeMM(mm.width(), mm.height());
        Printer_.SetOrientation(Orientation_);
        Printer_.SetResolution(Resolution_);
    } catch (const std::exception&) {
    }
}

// Abort comes before EndDoc, and an error from EndDoc is swallowed so that callers can still
// report the one that led here.
void AbortPrintJob(TPrinter& printer)
{
    printer.Abort();
    try {
        printer.EndDoc();
    } catch (const std::exception&) {
    }
}

void EndPrintJob(TPrinter& printer)
{
    try {
        printer.EndDoc();
    } catch (const std::exception& e) {
        AbortPrintJob(printer);
        Ui().ShowMessage(e.what());
    }
}

// In a geographic map only the north-west and south-east corners are projected, and the extents
// are the differences of their projected coordinates; otherwise the view edges are subtracted
// directly.
void DrawnExtents(double& east, double& north)
{
    east = ViewYRight - ViewYLeft;
    north = ViewXTop - ViewXBottom;
    if (CoordKind == 2 && CoordUnits == 1) {
        double xNW = 0, yNW = 0, xSE = 0, ySE = 0;
        Mblxy(ViewXTop, ViewYLeft, AxialMeridian, xNW, yNW);
        Mblxy(ViewXBottom, ViewYRight, AxialMeridian, xSE, ySE);
        east = ySE - yNW;
        north = xNW - xSE;
    }
}

// Right and Bottom are inclusive: 1000 m at 2 units per metre with a margin of 50 gives 2050 units
// and Right = 2049. A side that is zero or not finite gives -1, which PrintSheetInOnePiece counts
// as width 0. The clamps keep the rounded value within 32 bits.
TRect ViewSheetRect(long double DevFactor, int64_t MarginUnits)
{
    double east = 0, north = 0;
    DrawnExtents(east, north);
    const long double margin = std::clamp<long double>(MarginUnits, 0, INT32_MAX / 4);
    const auto side = [&](double metres) {
        const long double v = static_cast<long double>(metres) * DevFactor + margin;
        return std::isfinite(static_cast<double>(v)) ? RoundEven(std::clamp<long double>(v, 0, INT32_MAX / 2)) : 0;
    };
    return TRect{0, 0, side(east) - 1, side(north) - 1};
}

bool SheetFitsOrPartWanted(double Scale, long double SheetW, long double SheetH, long double PaperW,
                           long double PaperH)
{
    // An exact fit passes without a question.
    if (!(SheetW > PaperW) && !(SheetH > PaperH)) return true;
    const auto mm = [](long double v) { return IntToStr(RoundEven64(v)); };
    const std::string text = "Лист в масштабе 1:" + IntToStr(RoundEven64(Scale)) + " (" + mm(SheetW) + " x " +
                             mm(SheetH) + " мм) не помещается на бумаге (" + mm(PaperW) + " x " + mm(PaperH) +
                             " мм). Печатать часть листа?";
    return Ui().YesNo(text, "Печать");
}

void PrintSheetInOnePiece(TPrinter& printer, bool ToFile, const TMetafile& Sheet, const TRect& Drawn, double SF,
                          double Scale)
{
    const int64_t drawnW = static_cast<int64_t>(Drawn.Right) - Drawn.Left + 1;
    const int64_t drawnH = static_cast<int64_t>(Drawn.Bottom) - Drawn.Top + 1;
    // The setup must precede the page measurements below, which depend on paper, orientation and
    // resolution. A square drawing goes portrait.
    try {
        if (ToFile) printer.SetPaperSize(QPageSize::A3);
        printer.SetOrientation(drawnW > drawnH ? poLandscape : poPortrait);
        printer.SetResolution(PrintResolutionFor(SF));
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    int x = 0, y = 0;
    // An empty drawing or a non-positive SF skips the fit question and is played at offset 0.
    if (drawnW > 0 && drawnH > 0 && SF > 0) {
        const int64_t pageW = printer.PageWidth(), pageH = printer.PageHeight();
        // millimetres of the page at the job's resolution
        const auto mm = [&](int64_t units) { return static_cast<long double>(units) * 25.4L / printer.Resolution(); };
        if (!SheetFitsOrPartWanted(Scale, mm(drawnW), mm(drawnH), mm(pageW), mm(pageH))) return;
        // Returns the shift to add to the drawing's own low edge. With low = -20, size 100 and
        // page 300 it is 100 + 20 = 120, so the drawing starts at 100.
        const auto place = [](int64_t low, int64_t size, int64_t page) {
            if (size > page) return -low;                           // from the page's corner on
            if (low >= 0 && low + size <= page) return int64_t{0}; // already on the page
            return (page - size) / 2 - low;                         // centred
        };
        x = static_cast<int>(place(Drawn.Left, drawnW, pageW));
        y = static_cast<int>(place(Drawn.Top, drawnH, pageH));
    }
    try {
        printer.BeginDoc();
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    // From here a job is open, so a drawing error must abort it before the message is shown.
    try {
        printer.Canvas().Draw(x, y, Sheet);
    } catch (const std::exception& e) {
        AbortPrintJob(printer);
        Ui().ShowMessage(e.what());
        return;
    }
    EndPrintJob(printer);
}
