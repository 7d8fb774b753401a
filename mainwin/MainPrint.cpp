// Printing the map: the two page routes of the print command (straight
// onto the printer's canvas after the margin and the paper size, or a whole
// sheet recorded into a metafile and printed in one piece), and the passes
// that both routes share with the metafile, bitmap and PostScript outputs:
// the objects, the sheet frame with its marginal texts, the names.
//
// The land-area table's print buttons print through the printer too; their
// job is installed here when the application starts.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/OrnFiles.h"
#include "dialogkit/OtstupUnit.h"
#include "dialogkit/PaperSizeUnit.h"
#include "dialogkit/PrnEshelUnit.h"
#include "export/AreaPrint.h"
#include "geocalc/GeoCalcCpp.h"
#include "mainwin/Hourglass.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/PartnerUnit.h"
#include "model/TObjUn.h"
#include "model/ViewUnit.h"
#include "platform/Files.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Printer.h"
#include "print/PrintMain.h"
#include "print/PrintPage.h"
#include "print/PrnZaramOformlUnit.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace {

// The largest side of a page printed to a file, in millimetres (what a PDF
// page can hold).
constexpr int32_t kLargestPaperMM = 5000;

// The font factor of the sheet frame's texts on paper: the canvases of both
// page routes carry the page's resolution, so one factor gives one size.
constexpr double kFramePrintFontFactor = 0.5;

// The page routes' shared steps under the names this unit uses.
void AbortJob(TPrinter& printer) { AbortPrintJob(printer); }
void EndJob(TPrinter& printer) { EndPrintJob(printer); }

// The land-area table's printout on the printer chosen in its print dialog.
// The job begins at once (so that a printer that cannot be reached is told
// before anything is laid out) and begins again on the layout's paper when
// the layout is known; the printer's own paper is put back afterwards.
class TPrinterAreaJob : public TAreaPrintJob {
public:
    explicit TPrinterAreaJob(TPrinter& printer) : Printer_(printer), Setup_(printer) {}
    ~TPrinterAreaJob() override
    {
        if (Printer_.Printing()) AbortJob(Printer_);
    }
    void Begin() { Printer_.BeginDoc(); }
    void Prepare(TAreaPrintLayout Layout) override
    {
        if (!Printer_.Printing() || Printer_.PageNumber() != 1) return;
        Printer_.Abort(); // nothing drawn yet
        Printer_.SetPaperSize(QPageSize::A3);
        Printer_.SetOrientation(poLandscape);
        Printer_.SetResolution(AreaPrintResolution(Layout));
        Printer_.BeginDoc();
    }
    TCanvas& Canvas() override { return Printer_.Canvas(); }
    int PageWidth() const override { return Printer_.PageWidth(); }
    void NewPage() override { Printer_.NewPage(); }
    void EndDoc() override { Printer_.EndDoc(); }

private:
    TPrinter& Printer_;
    TPrinterSetupRollback Setup_;
};

std::unique_ptr<TAreaPrintJob> StartAreaPrinterJob(const TPrintDialogOptions& options)
{
    TPrinter& printer = Printer();
    try {
        printer.Apply(options);
        auto job = std::make_unique<TPrinterAreaJob>(printer);
        job->Begin();
        return job;
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return nullptr;
    }
}

// Installed when the application object exists (every global is made by
// then); a program that installed a job of its own keeps it.
void InstallAreaPrinterJob()
{
    if (!AreaPrinterJob) AreaPrinterJob = StartAreaPrinterJob;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallAreaPrinterJob)

// ---------------------------------------------------------------------------
// Small rules of the print runs

// The grid step: a whole number from the leading digits of the answer (no
// digits: 0, which draws no grid).
static int32_t GridStepOf(const std::string& Text)
{
    int64_t value = 0;
    for (const char c : Text) {
        if (c < '0' || c > '9') break;
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

void TForm1::PrintPaperSize(long double DeviceFactor, int32_t Margin, double XTop, double YLeft, double XBottom,
                            double YRight, double L0, int32_t& Width, int32_t& Height)
{
    long double east = static_cast<long double>(YRight) - YLeft;
    long double north = static_cast<long double>(XTop) - XBottom;
    if (CoordKind == 2 && ActiveOrn.Units == 1) {
        double xNW = 0, yNW = 0, xSE = 0, ySE = 0;
        Mblxy(XTop, YLeft, L0, xNW, yNW);
        Mblxy(XBottom, YRight, L0, xSE, ySE);
        yNW += 500000;
        ySE += 500000;
        east = static_cast<long double>(ySE) - yNW;
        north = static_cast<long double>(xNW) - xSE;
    }
    const long double w = east * DeviceFactor / 10 + Margin * 1.8L;
    const long double h = north * DeviceFactor / 10 + Margin * 2.0L;
    auto side = [](long double v) {
        if (!std::isfinite(static_cast<double>(v))) return 0;
        return RoundEven(std::clamp<long double>(v, INT32_MIN, INT32_MAX));
    };
    Width = side(w);
    Height = side(h);
}

// ---------------------------------------------------------------------------
// The passes

void TForm1::PrintObjectPass(TCanvas& Canvas, int32_t Margin, double SF, double DevFactor, double Scale,
                             uint8_t OutputKind, TProgress* Progress)
{
    TPartnerPass partners; // one index of the slopes' partners for the pass
    int k = 0;
    for (const auto& object : ObjectList) {
        ++k;
        if (Progress) Progress->Step(k);
        CurrentObject = object.get();
        int times = 1;
        if (LayerFilter) {
            times = static_cast<int>(std::count(ChosenCodes.begin(), ChosenCodes.end(), object->Code));
        }
        for (int i = 0; i < times; ++i) {
            if (ScaleFamily == 5) {
                PrintObject5(*object, Canvas, Margin, ViewXTop, ViewYLeft, SF, DevFactor, Scale, CoordUnits,
                             OutputKind);
            } else {
                PrintObject10(*object, Canvas, Margin, ViewXTop, ViewYLeft, AxialMeridian, SF, DevFactor, Scale,
                              CoordKind, CoordUnits, OutputKind, SpecialMapsFlag);
            }
        }
    }
}

bool TForm1::PrintFrameBlock(TCanvas& Canvas, long double DevFactor, double Scale, int32_t Margin,
                             double FontFactor, const std::string& GridDefault)
{
    // Cancel of the grid step prints nothing more
    std::string gridText = GridDefault;
    if (!Ui().InputQuery("Шаг сетки в метрах", "Шаг сетки в метрах", gridText)) return false;
    const int32_t grid = GridStepOf(gridText);
    TDn corners(4, TXY{0, 0});
    const std::string ort = CompanionFile(MapFileName, ".ort");
    if (CoordKind == 2 && FileExists(ort)) {
        try {
            corners = ReadOrtFile(ort);
        } catch (const std::exception& e) {
            Ui().ShowMessage(e.what());
            return false;
        }
    }
    PrnSheetFrame(Canvas, grid, corners, static_cast<double>(DevFactor), Scale, Margin, FontFactor);
    return PrnFrameTexts(MapFileName, Canvas, corners, static_cast<double>(DevFactor), Scale, Margin, FontFactor);
}

void TForm1::PrintNamesBlock(TCanvas& Canvas, int32_t Margin, double FontFactor, long double DevFactor,
                             bool HiddenToo)
{
    for (const auto& name : NameList) {
        CurrentName = name.get();
        if (name->Flag == 1 && !HiddenToo && !ShowContourNumbers) continue;
        PrintName(*name, Canvas, Margin, CoordUnits, FontFactor, static_cast<double>(DevFactor));
    }
}

// ---------------------------------------------------------------------------
// The print command

// ---------------------------------------------------------------------------
// The A3 route: the sheet recorded into a metafile, then printed in one piece

void TForm1::PrnMetaA3(bool Frame, long double DevFactor, double Scale)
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
    const double sf = static_cast<double>(DevFactor * Scale / 1000);
    // The recording stands for the page: its pixels are those of the
    // resolution the factor stands for, and so are its font sizes, so texts
    // come out as large on paper as on the large-format route.
    const int dpi = PrintResolutionFor(sf);
    TMetafile metafile;
    metafile.Inch = 1440;
    {
        THourglass hourglass;
        TMetafileCanvas canvas(metafile);
        canvas.FontPixelsPerInch = dpi;
        try {
            PrintObjectPass(canvas, 0, sf, static_cast<double>(DevFactor), Scale, 0);
            if (Frame && !PrintFrameBlock(canvas, DevFactor, Scale, 0, kFramePrintFontFactor, "1000")) return;
        } catch (const std::exception& e) {
            hourglass.Release();
            Ui().ShowMessage(e.what());
            return;
        }
        if (NamesFileName.empty()) {
            hourglass.Release();
            Ui().ShowMessage("Нет файла названий.");
            return;
        }
        PrintNamesBlock(canvas, 0, SpecialMapsFlag ? 0.8 : 0.55, DevFactor, false);
        canvas.Close();
    }
    // The sheet: with its frame, everything drawn (the frame's lines and
    // texts reach beyond the view); without, the view's rectangle (objects
    // beyond the view are no part of the sheet). It is printed whole, at the
    // resolution its factor stands for, on an A3 sheet when to a file.
    const TRect drawn = Frame ? metafile.Header().Bounds : ViewSheetRect(DevFactor, 0);
    PrintSheetInOnePiece(printer, !PrintDialog1.OutputFileName.empty(), metafile, drawn, sf, Scale);
}

// ---------------------------------------------------------------------------
// The printer-canvas route: the margin, the paper size, then straight onto
// the page

void TForm1::PrnCanvA0(bool Frame, long double DevFactor, double Scale, double XTop, double YLeft, double XBottom,
                       double YRight, double L0)
{
    int32_t margin = 30;
    ShowOtstupFrm(this, margin);
    int32_t width = 0, height = 0;
    PrintPaperSize(DevFactor, margin, XTop, YLeft, XBottom, YRight, L0, width, height);
    TParerSizeFrm* paper = OpenParerSizeFrm(this, IntToStr(width), IntToStr(height));
    struct TPaperWindow {
        TParerSizeFrm* Window;
        ~TPaperWindow() { CloseParerSizeFrm(Window); }
    } paperWindow{paper};

    if (!Ui().PrintDialog(PrintDialog1)) return;
    TPrinter& printer = Printer();
    TPrinterSetupRollback setup(printer);
    // the map canvas is the page while the route runs, on every path back
    struct TMapCanvasBack {
        TForm1& Form;
        ~TMapCanvasBack() { Form.RestoreMapCanvas(); }
    } canvasBack{*this};
    const long double savedScale = ViewScale;
    struct TViewScaleBack {
        long double Scale;
        ~TViewScaleBack() { ViewScale = Scale; }
    } scaleBack{savedScale};
    try {
        printer.Apply(PrintDialog1);
        // A job to a file gets the paper the window shows (millimetres);
        // every job keeps the resolution the large-format factor stands for,
        // whatever the printer's driver gives.
        if (!PrintDialog1.OutputFileName.empty() && width > 0 && height > 0) {
            printer.SetOrientation(poPortrait);
            printer.SetPaperSizeMM(std::min(width, kLargestPaperMM), std::min(height, kLargestPaperMM));
        }
        printer.SetResolution(PrintResolutionFor(static_cast<double>(DevFactor * Scale / 1000)));
        // Paper smaller than the sheet is announced before anything is
        // printed: a printer's own, or the largest a file holds.
        if (width > 0 && height > 0) {
            const auto mm = [&](int px) { return RoundEven(static_cast<long double>(px) * 25.4L / printer.Resolution()); };
            const bool toFile = !PrintDialog1.OutputFileName.empty();
            if (!SheetFitsOrPartWanted(Scale, width, height, toFile ? kLargestPaperMM : mm(printer.PageWidth()),
                                       toFile ? kLargestPaperMM : mm(printer.PageHeight())))
                return;
        }
        MapCanvas = &printer.Canvas();
        MapCanvas->Pen.Mode = pmCopy;
        printer.BeginDoc();
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    try {
        if (CoordKind == 1) FitViewScale(*MapCanvas, ViewScale, XTop, XBottom, YRight, YLeft);
        const double sf = static_cast<double>(DevFactor * Scale / 1000);
        PrintObjectPass(*MapCanvas, margin, sf, static_cast<double>(DevFactor), Scale, 0);
        const std::string gridDefault = Scale > 25000 ? "2000" : "1000";
        if (Frame && !PrintFrameBlock(*MapCanvas, DevFactor, Scale, margin, kFramePrintFontFactor, gridDefault)) {
            AbortJob(printer);
            return;
        }
        if (NazShow->Checked() && !NamesFileName.empty())
            PrintNamesBlock(*MapCanvas, margin, SpecialMapsFlag ? 0.8 : 0.55, DevFactor, false);
    } catch (const std::exception& e) {
        AbortJob(printer);
        Ui().ShowMessage(e.what());
        return;
    }
    CloseParerSizeFrm(paperWindow.Window);
    paperWindow.Window = nullptr;
    EndJob(printer);
}
