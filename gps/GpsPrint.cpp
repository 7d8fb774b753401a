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

#include <algorithm>
#include <exception>

namespace {

// The A3 route's margin in millimetres.
constexpr int32_t kA3Margin = 30;
// The names' font factors of the two routes.
constexpr double kA3NameFontFactor = 4.0;
constexpr double kCanvasNameFontFactor = 0.55;
// An A3 sheet in millimetres.
constexpr double kA3WidthMm = 297;
constexpr double kA3HeightMm = 420;

// The printer's resolution at which SF device units make a millimetre.
int ResolutionFor(double SF)
{
    const long double dpi = static_cast<long double>(SF) * 25.4L;
    if (!(dpi >= 1)) return 1;
    return std::min(RoundEven(dpi), 9600);
}

// The largest side of a page printed to a file, in millimetres (what a PDF
// page holds).
constexpr double kLargestPaperMm = 5000;

// A job printed to a file gets the paper and the resolution the drawing
// stands for; while this lives the printer's own are kept, and they are put
// back at the end (a printer keeps what its driver gives).
class TFileJobSetup {
public:
    explicit TFileJobSetup(TPrinter& printer)
        : Printer_(printer), Paper_(printer.PaperSize()), Orientation_(printer.Orientation()),
          Resolution_(printer.Resolution())
    {
    }
    ~TFileJobSetup()
    {
        if (Printer_.Printing()) return;
        try {
            const QSizeF mm = Paper_.size(QPageSize::Millimeter);
            Printer_.SetPaperSizeMM(mm.width(), mm.height());
            Printer_.SetOrientation(Orientation_);
            Printer_.SetResolution(Resolution_);
        } catch (const std::exception&) {
        }
    }
    TFileJobSetup(const TFileJobSetup&) = delete;
    TFileJobSetup& operator=(const TFileJobSetup&) = delete;

private:
    TPrinter& Printer_;
    QPageSize Paper_;
    TPrinterOrientation Orientation_;
    int Resolution_;
};

// Ends the job; a failure aborts it first and goes on to the caller.
void EndJob(TPrinter& printer)
{
    try {
        printer.EndDoc();
    } catch (...) {
        printer.Abort();
        printer.EndDoc();
        throw;
    }
}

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
    THourglass wait;
    const double df = static_cast<double>(DF);
    const double sf = static_cast<double>(DF * Scale / 1000);

    // The sheet at SF units a millimetre (the recording's pixels are those
    // of a 96 pixels-per-inch device, its size in hundredths of a
    // millimetre), turned across when the map with its margin is wider than
    // high.
    const long double wideMm = (static_cast<long double>(ViewYRight) - ViewYLeft) * df / sf;
    const long double highMm = (static_cast<long double>(ViewXTop) - ViewXBottom) * df / sf;
    const bool across = sf > 0 && wideMm > highMm;
    const double sheetW = across ? kA3HeightMm : kA3WidthMm;
    const double sheetH = across ? kA3WidthMm : kA3HeightMm;
    TMetafile sheet;
    sheet.SetMMWidth(RoundEven(static_cast<long double>(sheetW) * sf * 2540 / 96));
    sheet.SetMMHeight(RoundEven(static_cast<long double>(sheetH) * sf * 2540 / 96));
    {
        TMetafileCanvas canvas(sheet);
        GpsPrintObjects(canvas, kA3Margin, sf, df, Scale, 0);
        if (NamesFileName.empty()) {
            canvas.Close();
            wait.Release();
            Ui().ShowMessage("Нет файла названий.");
            return;
        }
        GpsPrintNames(canvas, kA3Margin, kA3NameFontFactor, df);
        canvas.Close();
    }
    wait.Release();

    TPrinter& printer = Printer();
    TFileJobSetup setup(printer);
    printer.Apply(PrintDialog1);
    if (!PrintDialog1.OutputFileName.empty()) {
        printer.SetPaperSize(QPageSize::A3);
        printer.SetOrientation(across ? poLandscape : poPortrait);
        printer.SetResolution(ResolutionFor(sf));
    }
    printer.BeginDoc();
    try {
        printer.Canvas().Draw(0, 0, sheet);
    } catch (...) {
        printer.Abort();
        printer.EndDoc();
        throw;
    }
    EndJob(printer);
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
    TFileJobSetup setup(printer);
    printer.Apply(PrintDialog1);
    if (!PrintDialog1.OutputFileName.empty() && paper.Width > 0 && paper.Height > 0) {
        printer.SetOrientation(poPortrait);
        printer.SetPaperSizeMM(std::min<double>(paper.Width, kLargestPaperMm),
                               std::min<double>(paper.Height, kLargestPaperMm));
        printer.SetResolution(ResolutionFor(sf));
    }
    printer.BeginDoc();
    try {
        MapCanvas = &printer.Canvas();
        MapCanvas->Pen.Mode = pmCopy;
        if (CoordKind == 1) FitViewScale(*MapCanvas, ViewScale, XTop, XBottom, YRight, YLeft);
        GpsPrintObjects(*MapCanvas, margin, sf, df, Scale, 0);
        if (NazShow->Checked() && !NamesFileName.empty())
            GpsPrintNames(*MapCanvas, margin, kCanvasNameFontFactor, df);
    } catch (...) {
        printer.Abort();
        printer.EndDoc();
        throw;
    }
    if (paperWindow) CloseParerSizeFrm(paperWindow);
    paperWindow = nullptr;
    EndJob(printer);
}
