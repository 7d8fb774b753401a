// The map written in other forms through the print routines: an enhanced
// metafile file, a bitmap beside the map in colour or black and white, and
// PostScript (the map recorded as a metafile and sent to the printer of the
// print dialog). A metafile can also be brought into the map view, and the
// one brought in (kept on the clipboard) enlarged or reduced there.
// None of these draws the sheet frame.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/CreaBmpUnit.h"
#include "geocalc/GeoCalcCpp.h"
#include "mainwin/Hourglass.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "platform/Files.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Printer.h"
#include "print/PrintPage.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace {

// The class library's filter of the metafile graphics.
const char* const kMetafileFilter =
    "All (*.emf;*.wmf)|*.emf;*.wmf|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// Factors of the metafile export.
constexpr double kMetaDeviceFactor = 0.35; // recorded pixels per ground metre
constexpr double kMetaSizeFactor = 3.5;
constexpr double kMetaNamesFont = 0.2;
// The picture the exported metafile is shown on.
constexpr int kMetaShowWidth = 2625, kMetaShowHeight = 2315;
// Pixels per inch of the metafile's reference device.
constexpr long double kReferencePpi = 96;

// Bitmap sizes of the two modes.
constexpr int kColourWidth = 3060, kColourHeight = 2700;
constexpr int kMonoWidth = 7500, kMonoHeight = 6700;

// The widest picture the enlarge button makes.
constexpr int kMetaMaxWidth = 3000;

int HalfOf(int side)
{
    return std::abs(RoundEven(static_cast<long double>(side) * 0.5L));
}

// A side of the exported metafile in hundredths of a millimetre: the extent
// in metres at the recording's pixels per metre, 96 pixels an inch.
int MetafileSide(double extent)
{
    const long double pixels = static_cast<long double>(extent) * kMetaDeviceFactor;
    const long double mm100 = pixels * 2540.0L / kReferencePpi;
    if (!std::isfinite(static_cast<double>(mm100)) || mm100 < 1) return 1;
    return RoundEven(std::min<long double>(mm100, 1e9L));
}

// Device units a ground metre of a bitmap drawn at Dpi dots an inch and
// 1:S (a ground metre is 1000 / S millimetres of the picture).
long double BitmapDeviceFactor(int32_t Dpi, int64_t S)
{
    return static_cast<long double>(Dpi) / 25.4L * 1000.0L / static_cast<long double>(S);
}

// The picture written as a ".bmp": as it is, or one bit a pixel.
void SavePicture(const QImage& picture, bool monochrome, const std::string& path)
{
    const QImage image = monochrome ? picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : picture;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    if (image.isNull() || !writer.write(image)) throw EFileError(path, "Не удалось записать рисунок " + path);
    AtomicWriteFile(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace

// ---------------------------------------------------------------------------
// Rules of the outputs

double TForm1::SnappedScale(double S)
{
    struct TBand {
        int64_t From, To;
        double Scale;
    };
    static const TBand bands[] = {
        {10, 750, 500},           {751, 1500, 1000},        {1501, 3500, 2000},         {3501, 7500, 5000},
        {7501, 17500, 10000},     {17501, 35000, 25000},    {35001, 75000, 50000},      {75001, 150000, 100000},
        {150001, 300000, 200000}, {300001, 800000, 500000}, {800001, 3000000, 1000000},
    };
    if (!std::isfinite(S)) return S;
    const int64_t r = RoundEven64(S);
    for (const TBand& b : bands)
        if (r >= b.From && r <= b.To) return b.Scale;
    return S;
}

bool TForm1::FitBitmapScale(int64_t& S, int32_t Dpi, double ExtentEast, int32_t Width, int32_t& FittedWidth)
{
    FittedWidth = 0;
    if (!(ExtentEast > 0) || !std::isfinite(ExtentEast) || Dpi <= 0 || S <= 0 || Width <= 0) return false;
    constexpr int64_t kStep = 10, kMost = 1000000000;
    auto widthAt = [&](int64_t s) {
        const long double d = 100000.0L / s / 2.54L;
        const long double w = static_cast<long double>(Dpi) * ExtentEast * d / 1000;
        return RoundEven64(std::min<long double>(w, 4e18L));
    };
    bool up = false, down = false;
    for (;;) {
        const int64_t w = widthAt(S);
        FittedWidth = static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX));
        if (w == Width || (up && down)) return w >= 1;
        if (w > Width) {
            if (S + kStep > kMost) return false; // no scale is small enough
            S += kStep;
            up = true;
        } else {
            if (S - kStep <= 0) return w >= 1; // the largest scale there is
            S -= kStep;
            down = true;
        }
    }
}

// ---------------------------------------------------------------------------
// Metafile export

void TForm1::MetaFileExprtClick()
{
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ResetModes();
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    SavePictureDialog1.Filter = kMetafileFilter;
    SavePictureDialog1.DefaultExt = "emf";
    std::string fileName = SavePictureDialog1.FileName;
    if (!Ui().SaveDialog(SavePictureDialog1, fileName)) return;
    fileName = ChangeFileExt(fileName, ".emf");

    ScaleDenominator = SnappedScale(ScaleDenominator);
    TMetafile metafile;
    // The picture's size covers the map as recorded (set before the canvas:
    // the recording's frame is taken from it).
    double east = 0, north = 0;
    DrawnExtents(east, north);
    metafile.SetMMWidth(MetafileSide(east));
    metafile.SetMMHeight(MetafileSide(north));
    std::string failure;
    {
        TProgress progress(static_cast<int>(ObjectList.size()));
        {
            TMetafileCanvas canvas(metafile);
            try {
                PrintObjectPass(canvas, 0, kMetaSizeFactor, kMetaDeviceFactor, ScaleDenominator, 1, &progress);
                if (!NamesFileName.empty()) {
                    PrintNamesBlock(canvas, 0, kMetaNamesFont, kMetaDeviceFactor, true);
                } else {
                    failure = "Нет файла названий.";
                }
            } catch (const std::exception& e) {
                failure = e.what();
            }
            canvas.Close();
        }
    }
    if (!failure.empty()) Ui().ShowMessage(failure);
    try {
        metafile.SaveToFile(fileName);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
    Image->SetPictureSize(kMetaShowWidth, kMetaShowHeight);
    RestoreMapCanvas();
    MapCanvas->Brush.Color = clWhite;
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->FillRect(Rect(0, 0, kMetaShowWidth, kMetaShowHeight));
    MapCanvas->Draw(0, 0, metafile);
    Image->Refresh();
}

// ---------------------------------------------------------------------------
// Metafile import and its view

void TForm1::MetaFile1Click()
{
    OpenPictureDialog1.Filter = kMetafileFilter;
    OpenPictureDialog1.DefaultExt = "emf";
    std::string fileName = OpenPictureDialog1.FileName;
    if (!Ui().OpenDialog(OpenPictureDialog1, fileName)) return;
    {
        THourglass hourglass;
        TMetafile metafile;
        try {
            metafile.LoadFromFile(fileName);
            CheckMetafileSize(metafile, fileName);
            const int w = RoundEven(static_cast<long double>(metafile.Width()) * 1.1L);
            const int h = RoundEven(static_cast<long double>(metafile.Height()) * 1.1L);
            Image->SetPictureSize(w, h);
            RestoreMapCanvas();
            MapCanvas->Brush.Color = clWhite;
            MapCanvas->Brush.Style = bsSolid;
            MapCanvas->FillRect(Rect(0, 0, w, h));
            MapCanvas->Draw(0, 0, metafile);
            Image->Refresh();
            metafile.CopyToClipboard();
        } catch (const std::exception& e) {
            hourglass.Release();
            Ui().ShowMessage(e.what());
        }
    }
    MetaPlusButton->SetEnabled(true);
    MetaMinusButton->SetEnabled(true);
}

// The metafile of the view from the clipboard; false (and a message) when
// it holds none or a damaged one.
static bool ClipboardMetafile(TMetafile& metafile)
{
    try {
        if (metafile.LoadFromClipboard()) return true;
        Ui().ShowMessage("В буфере обмена нет метафайла.");
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
    return false;
}

void TForm1::MetaMinusButtonClick()
{
    THourglass hourglass;
    TMetafile metafile;
    if (!ClipboardMetafile(metafile)) return;
    const int W = Image->PictureWidth(), H = Image->PictureHeight();
    const int w = W - HalfOf(W), h = H - HalfOf(H);
    Image->SetPictureSize(w, h);
    RestoreMapCanvas();
    MapCanvas->Brush.Color = clWhite;
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->FillRect(Rect(0, 0, w, h));
    MapCanvas->StretchDraw(Rect(0, 0, w, h), metafile);
    Image->Refresh();
}

void TForm1::MetaPlusButtonClick()
{
    THourglass hourglass;
    TMetafile metafile;
    if (!ClipboardMetafile(metafile)) return;
    const int W = Image->PictureWidth(), H = Image->PictureHeight();
    const int b = HalfOf(H);
    const int w = W + HalfOf(W), h = H + b + Div(b, 5);
    if (w > kMetaMaxWidth) {
        hourglass.Release();
        Ui().ShowMessage("Дальнейшее увеличение невозможно");
        return;
    }
    Image->SetPictureSize(w, h);
    RestoreMapCanvas();
    MapCanvas->Brush.Color = clWhite;
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->FillRect(Rect(0, 0, w, h));
    MapCanvas->StretchDraw(Rect(0, 0, w, h), metafile);
    Image->Refresh();
}

// ---------------------------------------------------------------------------
// Bitmap export

void TForm1::RastrBmpClick()
{
    // The blink stops first: the timer would otherwise draw the picked
    // object in red and yellow into the new picture while the questions
    // below wait, and it would be saved with the map.
    BlinkOn = 0;
    BlickButton->SetDown(false);
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    const std::string fileName = ChangeFileExt(MapFileName, ".bmp");
    uint8_t mode = 0;
    ShowCreaBmpFile(this, mode);
    if (mode == 0) return;
    const bool monochrome = mode == 2;
    Image->SetPictureSize(monochrome ? kMonoWidth : kColourWidth, monochrome ? kMonoHeight : kColourHeight);
    const int W = Image->PictureWidth(), H = Image->PictureHeight();
    RestoreMapCanvas();
    MapCanvas->Brush.Color = clWhite;
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->FillRect(Rect(0, 0, W, H));
    Image->Refresh();

    int32_t dpi = 0;
    int64_t scale = 0;
    try {
        // Cancel of either question makes no picture
        std::string dpiText = monochrome ? "400" : "300";
        if (!Ui().InputQuery("dpi", dpiText, dpiText)) return;
        dpi = StrToInt(dpiText);
        std::string scaleText = "10000";
        if (!Ui().InputQuery("Знаменатель масштаба", "10000", scaleText)) return;
        scale = StrToInt(scaleText);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    // the extents as the picture shows them (a sheet in radians projected)
    double east = 0, northExtent = 0;
    DrawnExtents(east, northExtent);
    int32_t w = 0;
    if (!FitBitmapScale(scale, dpi, east, W, w)) {
        Ui().ShowMessage("Масштаб для рисунка не подобран: проверьте разрешение, масштаб и размеры карты.");
        return;
    }
    ScaleDenominator = static_cast<double>(scale);
    const long double d = 100000.0L / scale / 2.54L;
    const long double north = northExtent;
    const long double hReal = static_cast<long double>(dpi) * north * d / 1000;
    const int32_t h = RoundEven(std::clamp<long double>(hReal, INT32_MIN, INT32_MAX));
    Image->SetPictureSize(w, h > 0 && h < H ? h : H);
    RestoreMapCanvas();
    Ui().ShowMessage("Принят м-б= " + FormatInt(scale, 4));

    // The factor follows the resolution typed: the map drawn fills the
    // picture the scale was fitted to, and the scale announced is the one
    // drawn. The picture's fonts are at that resolution too.
    DeviceFactor = BitmapDeviceFactor(dpi, scale);
    const double sf = static_cast<double>(DeviceFactor * scale / 1000 / 1.5L);
    struct TFontResolutionBack {
        TCanvas& C;
        int Ppi;
        ~TFontResolutionBack() { C.FontPixelsPerInch = Ppi; }
    } fontBack{*MapCanvas, MapCanvas->FontPixelsPerInch};
    MapCanvas->FontPixelsPerInch = dpi;
    {
        THourglass hourglass;
        try {
            PrintObjectPass(*MapCanvas, 0, sf, static_cast<double>(DeviceFactor), ScaleDenominator, 2);
        } catch (const std::exception& e) {
            hourglass.Release();
            Image->Refresh();
            Ui().ShowMessage(e.what());
            return;
        }
        if (NamesFileName.empty()) {
            hourglass.Release();
            Image->Refresh();
            Ui().ShowMessage("Нет файла названий.");
            return;
        }
        PrintNamesBlock(*MapCanvas, 0, 0.8, DeviceFactor, true);
        Image->Refresh();
        try {
            SavePicture(Image->Picture(), monochrome, fileName);
        } catch (const std::exception& e) {
            hourglass.Release();
            Ui().ShowMessage(e.what());
            return;
        }
    }
    const int pictureHeight = Image->PictureHeight();
    if (pictureHeight > 0) {
        ScaleDenominator = static_cast<double>(static_cast<long double>(northExtent) / (pictureHeight / 3.25L) * 1000);
        StatusBar1->SetPanelText(0, "1:" + FormatInt(RoundEven64(ScaleDenominator), 5));
    }
}

// ---------------------------------------------------------------------------
// PostScript

void TForm1::PrintEpsClick()
{
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ResetModes();
    if (!Ui().PrintDialog(PrintDialog1)) return;
    TMetafile metafile;
    ScaleDenominator = SnappedScale(ScaleDenominator);
    const double S = ScaleDenominator;
    if (!(S > 0) || !std::isfinite(S)) {
        Ui().ShowMessage("Не указан масштаб.");
        return;
    }
    const long double df = 10000.0L / S;
    {
        TProgress progress(static_cast<int>(ObjectList.size()));
        TMetafileCanvas canvas(metafile);
        // the recording's fonts at the resolution of its pixels (ten a
        // millimetre), so texts are as large on paper as on the printer
        canvas.FontPixelsPerInch = PrintResolutionFor(10);
        std::string failure;
        try {
            PrintObjectPass(canvas, 0, 10, static_cast<double>(df), S, 0, &progress);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (failure.empty() && NamesFileName.empty()) failure = "Нет файла названий.";
        if (!failure.empty()) {
            canvas.Close();
            Ui().ShowMessage(failure);
            return;
        }
        PrintNamesBlock(canvas, 0, SpecialMapsFlag ? 0.8 : 0.55, df, true);
        canvas.Close();
    }

    THourglass hourglass;
    TPrinter& printer = Printer();
    const TPrintFileFormat format = printer.FileFormat();
    const QPageSize paper = printer.PaperSize();
    const TPrinterOrientation orientation = printer.Orientation();
    const int resolution = printer.Resolution();
    struct TSetupBack {
        TPrinter& P;
        TPrintFileFormat Format;
        QPageSize Paper;
        TPrinterOrientation Orientation;
        int Resolution;
        ~TSetupBack()
        {
            if (P.Printing()) return;
            try {
                P.SetFileFormat(Format);
                P.SetPaperSizeMM(Paper.size(QPageSize::Millimeter).width(), Paper.size(QPageSize::Millimeter).height());
                P.SetOrientation(Orientation);
                P.SetResolution(Resolution);
            } catch (const std::exception&) {
            }
        }
    } setupBack{printer, format, paper, orientation, resolution};
    try {
        printer.Apply(PrintDialog1);
        if (!PrintDialog1.OutputFileName.empty()) {
            // A file gets PostScript, on a page the size of the map at the
            // scale (ten recorded units a millimetre of paper).
            printer.SetFileFormat(TPrintFileFormat::PostScript);
            double east = 0, north = 0;
            DrawnExtents(east, north);
            const double wMM = east * 1000 / S;
            const double hMM = north * 1000 / S;
            if (wMM >= 1 && hMM >= 1 && std::isfinite(wMM) && std::isfinite(hMM)) {
                printer.SetOrientation(poPortrait);
                printer.SetPaperSizeMM(std::min(wMM, 5000.0), std::min(hMM, 5000.0));
            }
        }
        // every job keeps the recording's resolution, whatever the driver's
        printer.SetResolution(PrintResolutionFor(10));
        // a printer's paper smaller than the map at the scale is announced
        if (PrintDialog1.OutputFileName.empty()) {
            double east = 0, north = 0;
            DrawnExtents(east, north);
            const long double wMM = east * 1000.0L / S, hMM = north * 1000.0L / S;
            const long double pageW = printer.PageWidth() * 25.4L / printer.Resolution();
            const long double pageH = printer.PageHeight() * 25.4L / printer.Resolution();
            if (wMM > pageW + 0.5L || hMM > pageH + 0.5L) {
                const std::string text = "Карта в масштабе 1:" + IntToStr(RoundEven64(S)) + " (" +
                                         IntToStr(RoundEven64(wMM)) + " x " + IntToStr(RoundEven64(hMM)) +
                                         " мм) не помещается на бумаге (" + IntToStr(RoundEven64(pageW)) + " x " +
                                         IntToStr(RoundEven64(pageH)) + " мм). Печатать часть карты?";
                hourglass.Release();
                if (!Ui().YesNo(text, "Печать")) return;
            }
        }
        printer.BeginDoc();
    } catch (const std::exception& e) {
        hourglass.Release();
        Ui().ShowMessage(e.what());
        return;
    }
    try {
        printer.Canvas().Draw(0, 0, metafile);
        printer.EndDoc();
    } catch (const std::exception& e) {
        printer.Abort();
        try {
            printer.EndDoc();
        } catch (const std::exception&) {
        }
        hourglass.Release();
        Ui().ShowMessage(e.what());
    }
}
