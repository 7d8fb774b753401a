// The printer: jobs to PDF and PostScript files, checked by poppler and
// Ghostscript; page geometry; a job's life (flush, abort, errors).

#include "platform/Metafile.h"
#include "platform/Printer.h"
#include "platform/UiServices.h"

#include "OutsideTools.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::string Page1Text = "Карта масштаба 1:10 000";
const std::string Page2Text = "Лист второй — Ёлки";

// Lines, a filled red triangle and a line of text over the page.
void DrawPage(TCanvas& c, int w, int h, const std::string& text)
{
    c.Pen = TPen{clBlack, 3, psSolid, pmCopy};
    for (int i = 0; i < 5; ++i) {
        c.MoveTo(w / 10, h / 10 + i * h / 40);
        c.LineTo(w * 9 / 10, h / 10 + i * h / 40);
    }
    c.Brush = TBrush{clRed, bsSolid, nullptr};
    c.Pen.Width = 1;
    c.Polygon({{w / 4, h / 3}, {w * 3 / 4, h / 3}, {w / 2, h * 2 / 3}});
    c.Brush.Style = bsClear;
    c.Font.Name = "Arial";
    c.Font.Size = 20;
    c.Font.Color = clBlack;
    c.TextOut(w / 10, h * 3 / 4, text);
}

int PdfPages(const std::string& pdf)
{
    const TToolRun run = RunTool("pdfinfo", {Qs(pdf)});
    if (!run.Ok())
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Qs(run.Output));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::string PdfText(const std::string& pdf, int page)
{
    const TToolRun run = RunTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), Qs(pdf), "-"});
    return run.Ok() ? run.Output : std::string("<pdftotext failed: ") + run.Errors + ">";
}

// The page rendered by poppler at 50 dots per inch.
QImage PdfPicture(const std::string& pdf, int page, const QString& folder)
{
    const QString prefix = folder + "/page" + QString::number(page);
    const TToolRun run = RunTool("pdftoppm", {"-r", "50", "-f", QString::number(page), "-l", QString::number(page),
                                              "-singlefile", "-png", Qs(pdf), prefix});
    if (!run.Ok())
        return {};
    return QImage(prefix + ".png");
}

struct TInk {
    int NonWhite = 0;
    int Red = 0;
    QRect RedBox;
};

TInk InkOf(const QImage& img)
{
    TInk ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qRed(c) < 240 || qGreen(c) < 240 || qBlue(c) < 240)
                ++ink.NonWhite;
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) {
                ++ink.Red;
                ink.RedBox = ink.RedBox.united(QRect(x, y, 1, 1));
            }
        }
    return ink;
}

class PrinterTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::string Path(const char* name) const { return (Dir.path() + "/" + name).toStdString(); }

    // Prints the two test pages through the print dialog's choices.
    void PrintTwoPages(TPrinter& printer, const std::string& file)
    {
        TPrintDialogOptions options;
        options.PrintToFile = true;
        options.OutputFileName = file;
        options.Copies = 2;
        printer.Apply(options);
        printer.SetResolution(300);
        printer.BeginDoc();
        DrawPage(printer.Canvas(), printer.PageWidth(), printer.PageHeight(), Page1Text);
        printer.NewPage();
        DrawPage(printer.Canvas(), printer.PageWidth(), printer.PageHeight(), Page2Text);
        printer.EndDoc();
    }
};

TEST_F(PrinterTest, TwoPagesToPdfAreReadByPoppler)
{
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext") || !HaveTool("pdftoppm"))
        GTEST_SKIP() << "poppler-utils not installed";
    const std::string pdf = Path("map.pdf");
    TPrinter printer;
    PrintTwoPages(printer, pdf);
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(printer.Aborted());

    EXPECT_EQ(PdfPages(pdf), 2);
    const TToolRun info = RunTool("pdfinfo", {Qs(pdf)});
    EXPECT_NE(info.Output.find("(A4)"), std::string::npos) << info.Output;
    EXPECT_NE(PdfText(pdf, 1).find(Page1Text), std::string::npos) << PdfText(pdf, 1);
    EXPECT_NE(PdfText(pdf, 2).find(Page2Text), std::string::npos) << PdfText(pdf, 2);
    EXPECT_EQ(PdfText(pdf, 1).find(Page2Text), std::string::npos);

    // The triangle lies between a third and two thirds of the page.
    const QImage page = PdfPicture(pdf, 1, Dir.path());
    ASSERT_FALSE(page.isNull());
    const TInk ink = InkOf(page);
    EXPECT_GT(ink.NonWhite, 2000);
    EXPECT_GT(ink.Red, 1000);
    EXPECT_NEAR(ink.RedBox.left(), page.width() / 4, 3);
    EXPECT_NEAR(ink.RedBox.right(), page.width() * 3 / 4, 3);
    EXPECT_NEAR(ink.RedBox.top(), page.height() / 3, 3);
    EXPECT_NEAR(ink.RedBox.bottom(), page.height() * 2 / 3, 3);

    // Only the finished file is left in the folder.
    EXPECT_EQ(FolderEntries(Dir.path()).filter(".pdf").size(), 1) << FolderEntries(Dir.path()).join(" ").toStdString();
}

TEST_F(PrinterTest, PostScriptGoesThroughGhostscript)
{
    if (!GhostscriptAvailable() || !HaveTool("ps2pdf") || !HaveTool("pdfinfo"))
        GTEST_SKIP() << "ghostscript or poppler-utils not installed";
    const std::string ps = Path("map.ps");
    TPrinter printer;
    printer.SetOutputFileName(ps);
    EXPECT_EQ(printer.EffectiveFileFormat(), TPrintFileFormat::PostScript);
    PrintTwoPages(printer, ps);

    const std::string bytes = ReadBytes(ps);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 4), "%!PS");
    const TToolRun check = RunTool("gs", {"-dNODISPLAY", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-q", Qs(ps)});
    EXPECT_TRUE(check.Ok()) << check.Errors << check.Output;
    const std::string back = Path("back.pdf");
    ASSERT_TRUE(RunTool("ps2pdf", {Qs(ps), Qs(back)}).Ok());
    EXPECT_EQ(PdfPages(back), 2);
    EXPECT_GT(InkOf(PdfPicture(back, 1, Dir.path())).Red, 1000);
    // No temporary PDF or PostScript stays beside the file.
    EXPECT_EQ(FolderEntries(Dir.path()).filter(QRegularExpression("^\\.")).size(), 0)
        << FolderEntries(Dir.path()).join(" ").toStdString();

    // An ".eps" name gets encapsulated PostScript of the first page.
    const std::string eps = Path("map.eps");
    PrintTwoPages(printer, eps);
    EXPECT_NE(ReadBytes(eps).substr(0, 40).find("EPSF"), std::string::npos) << ReadBytes(eps).substr(0, 40);
    EXPECT_TRUE(RunTool("gs", {"-dNODISPLAY", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-q", Qs(eps)}).Ok());
}

TEST_F(PrinterTest, PostScriptWithoutGhostscriptIsRefusedAndWritesNothing)
{
    const std::string ps = Path("map.ps");
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    const QString empty = Dir.path() + "/nothing";
    QDir().mkpath(empty);
    setenv("PATH", empty.toUtf8().constData(), 1);
    TPrinter printer;
    printer.SetOutputFileName(ps);
    printer.BeginDoc();
    DrawPage(printer.Canvas(), printer.PageWidth(), printer.PageHeight(), Page1Text);
    std::string message;
    try {
        printer.EndDoc();
    } catch (const EPrinterError& e) {
        message = e.what();
    }
    setenv("PATH", saved.c_str(), 1);
    EXPECT_NE(message.find("Ghostscript"), std::string::npos) << message;
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(FolderEntries(Dir.path()).isEmpty()) << FolderEntries(Dir.path()).join(" ").toStdString();
}

TEST_F(PrinterTest, PageSizeFollowsPaperOrientationAndResolution)
{
    // The paper in millimetres at the resolution; Qt rounds the paper to
    // whole points first, which may cost a few pixels.
    struct TCase {
        QPageSize::PageSizeId Paper;
        TPrinterOrientation Orientation;
        int Dpi;
        double WidthMM, HeightMM;
    };
    const TCase cases[] = {
        {QPageSize::A4, poPortrait, 300, 210, 297},
        {QPageSize::A4, poLandscape, 300, 297, 210},
        {QPageSize::A3, poPortrait, 600, 297, 420},
        {QPageSize::A0, poLandscape, 100, 1189, 841},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dpi);
        TPrinter printer;
        printer.SetOutputFileName(Path("size.pdf"));
        printer.SetPaperSize(c.Paper);
        printer.SetOrientation(c.Orientation);
        printer.SetResolution(c.Dpi);
        const double w = c.WidthMM / 25.4 * c.Dpi, h = c.HeightMM / 25.4 * c.Dpi;
        EXPECT_NEAR(printer.PageWidth(), w, w / 1000 + 1);
        EXPECT_NEAR(printer.PageHeight(), h, h / 1000 + 1);
        EXPECT_EQ(printer.Canvas().FontPixelsPerInch, c.Dpi);
        EXPECT_EQ(printer.Canvas().ClipRect(), (TRect{0, 0, printer.PageWidth(), printer.PageHeight()}));
    }
}

TEST_F(PrinterTest, FlushDoesNotEndTheJob)
{
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils not installed";
    const std::string pdf = Path("flush.pdf");
    TPrinter printer;
    printer.SetOutputFileName(pdf);
    printer.SetResolution(150);
    // Drawing before the job starts draws nothing and harms nothing.
    printer.Canvas().TextOut(10, 10, "до начала");
    printer.BeginDoc();
    TPrinterCanvas& c = printer.Canvas();
    c.TextOut(100, 100, "Первая строка");
    c.Flush();
    EXPECT_TRUE(printer.Printing());
    c.TextOut(100, 300, "После сброса");
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    c.Flush();
    c.TextOut(100, 100, "Страница два");
    printer.EndDoc();
    EXPECT_EQ(PdfPages(pdf), 2);
    const std::string page1 = PdfText(pdf, 1);
    EXPECT_NE(page1.find("Первая строка"), std::string::npos) << page1;
    EXPECT_NE(page1.find("После сброса"), std::string::npos) << page1;
    EXPECT_EQ(page1.find("до начала"), std::string::npos) << page1;
    EXPECT_NE(PdfText(pdf, 2).find("Страница два"), std::string::npos);
}

TEST_F(PrinterTest, AbortKeepsTheOldFileAndEndDocAfterItIsHarmless)
{
    const std::string pdf = Path("old.pdf");
    WriteBytes(pdf, "the old file");
    TPrinter printer;
    printer.SetOutputFileName(pdf);
    printer.BeginDoc();
    DrawPage(printer.Canvas(), printer.PageWidth(), printer.PageHeight(), Page1Text);
    printer.NewPage();
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());
    EXPECT_NO_THROW(printer.EndDoc()); // the class library's "Abort, then EndDoc"
    EXPECT_EQ(ReadBytes(pdf), "the old file");
    EXPECT_EQ(FolderEntries(Dir.path()), QStringList{"old.pdf"});
    // The next job starts afresh.
    printer.BeginDoc();
    EXPECT_FALSE(printer.Aborted());
    printer.EndDoc();
    EXPECT_EQ(ReadBytes(pdf).substr(0, 5), "%PDF-");
}

TEST_F(PrinterTest, JobStateErrorsAreClear)
{
    TPrinter printer;
    printer.SetOutputFileName(Path("state.pdf"));
    EXPECT_THROW(printer.NewPage(), EPrinterError);
    EXPECT_NO_THROW(printer.EndDoc());
    EXPECT_NO_THROW(printer.Abort());
    printer.BeginDoc();
    EXPECT_THROW(printer.BeginDoc(), EPrinterError);
    EXPECT_THROW(printer.SetOrientation(poLandscape), EPrinterError);
    EXPECT_THROW(printer.SetOutputFileName(Path("other.pdf")), EPrinterError);
    printer.EndDoc();
    EXPECT_TRUE(QFile::exists(Qs(Path("state.pdf"))));

    TPrinter unwritable;
    unwritable.SetOutputFileName(Path("no/such/folder/x.pdf"));
    try {
        unwritable.BeginDoc();
        ADD_FAILURE() << "a job into a missing folder started";
    } catch (const EPrinterError& e) {
        EXPECT_NE(std::string(e.what()).find("x.pdf"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(unwritable.Printing());
    EXPECT_THROW(TPrinter().SetPrinterName("Нет такого принтера"), EPrinterError);
}

TEST_F(PrinterTest, MetafileDrawnOnThePrinter)
{
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm"))
        GTEST_SKIP() << "poppler-utils not installed";
    TMetafile mf;
    mf.SetWidth(400);
    mf.SetHeight(300);
    {
        TMetafileCanvas c(mf);
        DrawPage(c, 400, 300, "Метафайл на бумаге");
    }
    const std::string pdf = Path("metafile.pdf");
    TPrinter printer;
    printer.SetOutputFileName(pdf);
    printer.SetResolution(200);
    printer.BeginDoc();
    // A quarter of the page's width, at the top-left corner.
    const int w = printer.PageWidth() / 4;
    printer.Canvas().StretchDraw(TRect{0, 0, w, w * 3 / 4}, mf);
    printer.EndDoc();
    EXPECT_NE(PdfText(pdf, 1).find("Метафайл на бумаге"), std::string::npos) << PdfText(pdf, 1);
    const QImage page = PdfPicture(pdf, 1, Dir.path());
    const TInk ink = InkOf(page);
    ASSERT_GT(ink.Red, 20);
    EXPECT_NEAR(ink.RedBox.left(), page.width() / 16, 2);
    EXPECT_NEAR(ink.RedBox.right(), page.width() * 3 / 16, 2);
}

TEST_F(PrinterTest, NoPrinterInstalledIsRefusedAtBeginDoc)
{
    if (!TPrinter::Printers().empty())
        GTEST_SKIP() << "this machine has printers";
    TPrinter printer;
    try {
        printer.BeginDoc();
        ADD_FAILURE() << "a job without a printer started";
    } catch (const EPrinterError& e) {
        EXPECT_STREQ(e.what(), "Не установлен ни один принтер");
    }
    EXPECT_FALSE(printer.Printing());
}

} // namespace
