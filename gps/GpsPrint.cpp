// Printing the survey map: the two page routes of the print command. The A3
// route records the sheet into a metafile and prints that in one piece; the
// large-format route shows the paper size it needs and draws straight onto
// the printer's page. Neither draws a sheet frame; both place the map a
// margin in from the page's left and top edges.
#include "gps/GpsPrint.h"

#include "common/DVarGlob.h"
#include "dialogkit/OtstupUnit.h"
#include "dialogkit/PaperSizeUnit.h"
#include "dialogkit/PrnEshelUnit.h"
#include "geocalc/GeoCalcCpp.h"
#include "gps/GpsMapCmds.h"
#include "gps/GpsUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/PartnerUnit.h"
#include "model/TObjUn.h"
#include "model/ViewUnit.h"
#include "platform/Files.h"
#include "platform/Hourglass.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Printer.h"
#include "print/PrintMain.h"
#include "print/PrintPage.h"

#include <algorithm>
#include <exception>

namespace {

// The A3 route's margin in millimetres.
constexpr int32_t kA3Margin = 30;
// The names' font factor of both routes: each canvas carries the page's
// resolution, so one factor gives names of one size on paper.
constexpr double kNameFontFactor = 0.55;

// The largest side of a page printed to a file, in millimetres (what a PDF
// page holds).
constexpr double kLargestPaperMm = 5000;

} // namespace

void GpsPrintObjects(TCanvas& Canvas, int32_t Margin, double SF, double DF, double Scale, uint8_t OutputKind)
{
    TPartnerPass partners; // one index of the slopes' partners for the pass
    for (const auto& item : ObjectList) {
        TObj& obj = *item;
        CurrentObject = &obj;
        if (ScaleFamily == 5)
            PrintObject5(obj, Canvas, Margin, ViewXTop, ViewYLeft, SF, DF, Scale, CoordUnits, OutputKind);
        else
            PrintObject10(obj, Canvas, Margin, ViewXTop, ViewYLeft, AxialMeridian, SF, DF, Scale, CoordKind, CoordUnits,
                          OutputKind, 0);
    }
}

void GpsPrintNames(TCanvas& Canvas, int32_t Margin, double FontFactor, double DF)
{
    for (const auto& item : NameList) {
        TNazv& name = *item;
        CurrentName = &name;
        PrintName(name, Canvas, Margin, CoordUnits, FontFactor, DF);
    }
}

TGpsPaperSize GpsPaperSize(int32_t Margin, double DF, double XTop, double YLeft, double XBottom, double YRight,
                           double L0)
{
    long double north = static_cast<long double>(XTop) - XBottom;
    long double east = static_cast<long double>(YRight) - YLeft;
    if (CoordKind == 2 && ActiveOrn.Units == 1) {
        double xnw = 0, ynw = 0, xse = 0, yse = 0;
        Mblxy(XTop, YLeft, L0, xnw, ynw);
        Mblxy(XBottom, YRight, L0, xse, yse);
        north = static_cast<long double>(xnw) - xse;
        east = (static_cast<long double>(yse) + 500000) - (static_cast<long double>(ynw) + 500000);
    }
    const long double margin = static_cast<long double>(Margin) * 1.8L;
    TGpsPaperSize size;
    size.Width = RoundEven(east * DF / 10 + margin);
    size.Height = RoundEven(north * DF / 10 + margin);
    return size;
}

// ---------------------------------------------------------------------------
// The routes of the print command

void TForm1::PrnMetaA3(bool, long double DF, double Scale)
{
    if (!Ui().PrintDialog(PrintDialog1)) return;
    TPrinter& printer = Printer();
    TPrinterSetupRollback setup(printer);
    try {
        printer.Apply(PrintDialog1);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    const double df = static_cast<double>(DF);
    const double sf = static_cast<double>(DF * Scale / 1000);

    // The recording stands for the page: its pixels are those of the
    // resolution SF stands for, and so are its font sizes, so texts come out
    // as large on paper as on the large-format route.
    TMetafile sheet;
    {
        THourglass wait;
        TMetafileCanvas canvas(sheet);
        canvas.FontPixelsPerInch = PrintResolutionFor(sf);
        GpsPrintObjects(canvas, kA3Margin, sf, df, Scale, 0);
        if (NamesFileName.empty()) {
            canvas.Close();
            wait.Release();
            Ui().ShowMessage("Нет файла названий.");
            return;
        }
        GpsPrintNames(canvas, kA3Margin, kNameFontFactor, df);
        canvas.Close();
    }
    // The sheet is the view with the margin before it; it is printed whole
    // at that resolution, on an A3 sheet when to a file, and a sheet larger
    // than the paper is announced first.
    const TRect drawn = ViewSheetRect(DF, RoundEven64(static_cast<long double>(kA3Margin) * sf));
    PrintSheetInOnePiece(printer, !PrintDialog1.OutputFileName.empty(), sheet, drawn, sf, Scale);
}

void TForm1::PrnCanvA0(bool, long double DF, double Scale, double XTop, double YLeft, double XBottom, double YRight,
                       double L0)
{
    int32_t margin = 30;
    ShowOtstupFrm(this, margin);
    const double df = static_cast<double>(DF);
    const TGpsPaperSize paper = GpsPaperSize(margin, df, XTop, YLeft, XBottom, YRight, L0);
    TParerSizeFrm* paperWindow = OpenParerSizeFrm(this, IntToStr(paper.Width), IntToStr(paper.Height));

    // The paper-size window is closed, the map canvas given back to the map
    // image and the screen scale kept on every way out.
    const long double screenScale = ViewScale;
    struct TRestore {
        TForm1& Form;
        TParerSizeFrm*& Window;
        long double Scale;
        ~TRestore()
        {
            if (Window) CloseParerSizeFrm(Window);
            Window = nullptr;
            Form.RestoreMapCanvas();
            ViewScale = Scale;
        }
    } restore{*this, paperWindow, screenScale};

    if (!Ui().PrintDialog(PrintDialog1)) return;

    const double sf = static_cast<double>(DF * Scale / 1000);
    TPrinter& printer = Printer();
    TPrinterSetupRollback setup(printer);
    const bool toFile = !PrintDialog1.OutputFileName.empty();
    try {
        printer.Apply(PrintDialog1);
        // A job to a file gets the paper the window shows; every job keeps
        // the resolution the factor stands for, whatever the driver's own.
        if (toFile && paper.Width > 0 && paper.Height > 0) {
            printer.SetOrientation(poPortrait);
            printer.SetPaperSizeMM(std::min<double>(paper.Width, kLargestPaperMm),
                                   std::min<double>(paper.Height, kLargestPaperMm));
        }
        printer.SetResolution(PrintResolutionFor(sf));
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    // Paper smaller than the sheet (the view with the margin before it) is
    // announced before anything is printed: a printer's own, or the largest
    // a file holds.
    if (sf > 0) {
        const TRect sheet = ViewSheetRect(DF, RoundEven64(static_cast<long double>(margin) * sf));
        const auto mm = [&](int64_t units) { return static_cast<long double>(units) * 25.4L / printer.Resolution(); };
        if (!SheetFitsOrPartWanted(Scale, mm(int64_t{sheet.Right} + 1), mm(int64_t{sheet.Bottom} + 1),
                                   mm(printer.PageWidth()), mm(printer.PageHeight())))
            return;
    }
    try {
        printer.BeginDoc();
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    try {
        MapCanvas = &printer.Canvas();
        MapCanvas->Pen.Mode = pmCopy;
        if (CoordKind == 1) FitViewScale(*MapCanvas, ViewScale, XTop, XBottom, YRight, YLeft);
        GpsPrintObjects(*MapCanvas, margin, sf, df, Scale, 0);
        if (NazShow->Checked() && !NamesFileName.empty()) GpsPrintNames(*MapCanvas, margin, kNameFontFactor, df);
    } catch (...) {
        AbortPrintJob(printer);
        throw;
    }
    if (paperWindow) CloseParerSizeFrm(paperWindow);
    paperWindow = nullptr;
    EndPrintJob(printer);
}
