// Printing: the object pass with and without the layer filter, the names
// pass and its contour numbers, the paper size, the print command's checks,
// and both page routes printing to files (names, cancelled dialogs, a
// marginal-texts file that cannot be read, the map canvas given back).
#include "PrintOutputSupport.h"

#include "dialogkit/OrnFiles.h"
#include "geocalc/GeoCalcCpp.h"
#include "export/AreaControls.h"
#include "export/AreaPrint.h"
#include "print/PrnZaramOformlUnit.h"
#include "model/NazDraw.h"

#include <QRegularExpression>

#include <set>

namespace {

class PrintCmd : public PrintWinTest {
protected:
    std::string Pdf() const { return InWork("out.pdf"); }

    // A fourth object, of code 0 (what the layer choice always lets through).
    static void AddCodeZeroLine()
    {
        auto o = std::make_unique<TObj>();
        o->Number = 3;
        o->Kind = 2;
        o->Code = 0;
        o->SetPoints({{4300900, 500100}, {4300900, 500900}});
        AppendObject(std::move(o));
    }
    // The default text the grid step question proposed ("" when not asked).
    std::string GridDefaultAsked() const
    {
        for (const TPrompt& p : Ui.Prompts)
            if (p.Kind == TPromptKind::Input && p.Text == "Шаг сетки в метрах") return p.Detail;
        return "";
    }
};

constexpr double kDf10000 = 1.18172278; // A0 at 1:10 000

TEST_F(PrintCmd, TheObjectPassDrawsEveryObjectOnceOrAsOftenAsTheLayerChoiceListsItsCode)
{
    TForm1& form = OpenPlane();
    AddCodeZeroLine();
    ObjectList[0]->Code = 1810; // a point with a printed sign
    const double sf = kDf10000 * 10000 / 1000;
    TCurrentCountingCanvas all;
    form.PrintObjectPass(all, 0, sf, kDf10000, 10000, 0);
    ASSERT_EQ(all.Counts.size(), 4u);
    for (const auto& [number, calls] : all.Counts) EXPECT_GT(calls, 0) << number;
    EXPECT_EQ(CurrentObject, ObjectList.back().get());

    struct TCase {
        const char* What;
        TSk Codes;
        std::map<std::string, int> Times; // object number: how often drawn
    } cases[] = {
        {"one code and the closing 0", {3110, 0}, {{"1", 1}, {"3", 1}}},
        {"a code listed twice", {3110, 3110, 0}, {{"1", 2}, {"3", 1}}},
        {"two codes", {4120, 1810, 0}, {{"0", 1}, {"2", 1}, {"3", 1}}},
        {"nothing chosen", {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        ChosenCodes = c.Codes;
        LayerFilter = 1;
        TCurrentCountingCanvas canvas;
        form.PrintObjectPass(canvas, 0, sf, kDf10000, 10000, 0);
        std::map<std::string, int> expected;
        for (const auto& [number, times] : c.Times) expected[number] = times * all.Counts[number];
        EXPECT_EQ(canvas.Counts, expected);
    }
    LayerFilter = 0;
    ChosenCodes.clear();

    // the other scale family draws every object too; an empty list nothing
    ScaleFamily = 5;
    TCurrentCountingCanvas family5;
    form.PrintObjectPass(family5, 30, sf, kDf10000, 2000, 0);
    EXPECT_EQ(family5.Counts.size(), 4u);
    ScaleFamily = 10;
    ClearObjectList();
    TCurrentCountingCanvas none;
    form.PrintObjectPass(none, 0, sf, kDf10000, 10000, 0);
    EXPECT_TRUE(none.Calls.empty());
}

TEST_F(PrintCmd, TheNamesPassPrintsEachNameOnceAndContourNumbersOnlyWhenAskedOrShown)
{
    TForm1& form = OpenPlane();
    std::map<std::string, int> once;
    for (const auto& n : NameList) {
        TCurrentCountingCanvas c;
        c.CountNames = true;
        CurrentName = n.get();
        PrintName(*n, c, 0, CoordUnits, 0.55, kDf10000);
        once[n->Text] = c.Counts[n->Text];
        ASSERT_GT(once[n->Text], 0) << n->Text;
    }
    struct TCase {
        bool HiddenToo;
        uint8_t Shown;
        bool Contour;
    } cases[] = {{false, 0, false}, {false, 1, true}, {true, 0, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.HiddenToo << int(c.Shown));
        ShowContourNumbers = c.Shown;
        TCurrentCountingCanvas canvas;
        canvas.CountNames = true;
        form.PrintNamesBlock(canvas, 0, 0.55, kDf10000, c.HiddenToo);
        std::map<std::string, int> expected{{"Река", once["Река"]}, {"Лес", once["Лес"]}};
        if (c.Contour) expected["17"] = once["17"];
        EXPECT_EQ(canvas.Counts, expected);
    }
    ShowContourNumbers = 0;
}

TEST_F(PrintCmd, ThePaperSizeIsTheExtentsAtTheFactorPlusTheMargins)
{
    CoordKind = 1;
    int32_t w = 0, h = 0;
    TForm1::PrintPaperSize(2, 30, 4005000, 500000, 4001000, 505000, 0, w, h);
    EXPECT_EQ(w, 1054);
    EXPECT_EQ(h, 860);
    TForm1::PrintPaperSize(2, 0, 4005000, 500000, 4001000, 505000, 0, w, h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 800);
}

TEST_F(PrintCmd, WithoutAMapOrAScaleNothingIsPrinted)
{
    TForm1& form = StartWithClassifier();
    form.BlinkOn = 1;
    form.BlickButton->SetDown(true);
    form.FindObjectMode = 1;
    form.FindButton->SetDown(true);
    Ui.ExpectMessage("Нет карты.");
    form.PrintButton->trigger();
    Ui.Verify();
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.BlickButton->Down());
    EXPECT_EQ(form.FindObjectMode, 0);
    EXPECT_FALSE(form.FindButton->Down());

    Form.reset();
    TForm1& opened = OpenPlane();
    DeviceFactor = 2;
    ScaleDenominator = 12345;
    Ui.ExpectModal([](QDialog&) { return int(mrCancel); }, "PrnEshelFrm");
    opened.PrintButton->trigger();
    Ui.Verify(); // nothing further asked
    EXPECT_EQ(Ui.Prompts.back().Kind, TPromptKind::Modal);
    EXPECT_EQ(DeviceFactor, 2) << "the last print's choice stays";
    EXPECT_EQ(ScaleDenominator, 12345);
}

TEST_F(PrintCmd, AFrameNeedsTheCornerFileAndTheMarginalTexts)
{
    TForm1& form = OpenPlane();
    ExpectPrintScale("RadioButton5", true, true);
    Ui.ExpectMessage("Создайте файл - " + InWork("map.ort"));
    form.PrintButton->trigger();
    Ui.Verify();

    WriteOrtFile(InWork("map.ort"), TDn(4, TXY{0, 0}));
    ExpectPrintScale("RadioButton5", false, true);
    Ui.ExpectMessage("Создайте файл с зарамочным оформлением");
    form.PrintButton->trigger();
    Ui.Verify();
    EXPECT_FALSE(FileExists(Pdf()));
}

TEST_F(PrintCmd, TheLargeFormatRoutePrintsObjectsAndNamesAndGivesTheMapCanvasBack)
{
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
    TForm1& form = OpenPlane();
    const long double scale = ViewScale;
    ExpectPrintScale("RadioButton5", true, false);
    ExpectMargin("30");
    ExpectPrintTo(Pdf());
    form.PrintButton->trigger();
    Ui.Verify();
    ASSERT_TRUE(FileExists(Pdf()));
    const std::string text = PdfText(Pdf());
    EXPECT_NE(text.find("Река"), std::string::npos) << text;
    EXPECT_NE(text.find("Лес"), std::string::npos) << text;
    EXPECT_EQ(text.find("17"), std::string::npos) << "contour numbers are not shown";
    EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
    EXPECT_EQ(OpenPaperWindows(), 0);
    EXPECT_EQ(ViewScale, scale);
    // the page is the paper the window showed: 172 x 178 "mm"
    const TToolRun info = RunTool("pdfinfo", {Qs(Pdf())});
    const auto m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(Qs(info.Output));
    ASSERT_TRUE(m.hasMatch()) << info.Output;
    EXPECT_NEAR(m.captured(1).toDouble(), 172 * 72 / 25.4, 1.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 178 * 72 / 25.4, 1.5);
    EXPECT_EQ(Printer_.PaperSize().id(), QPageSize::A4) << "the printer's own paper is back";
    // the map's ink (100 m to 900 m from the sheet's north-west corner) lies
    // where the factor (300 dpi at 1:10 000) and the 30 mm margin put it
    if (HaveTool("pdftoppm")) ExpectInkBox(InkOfPage(Pdf()), 40, 40, 120, 120);
}

TEST_F(PrintCmd, TheLargeFormatPageOfASheetInRadiansIsItsProjectedSize)
{
    if (!HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils not installed";
    TForm1& form = OpenGeographic();
    double xNW = 0, yNW = 0, xSE = 0, ySE = 0;
    Mblxy(ViewXTop, ViewYLeft, AxialMeridian, xNW, yNW);
    Mblxy(ViewXBottom, ViewYRight, AxialMeridian, xSE, ySE);
    const double east = ySE - yNW, north = xNW - xSE; // metres
    const double df = kDf10000 * 10000 / 50000;
    ExpectPrintScale("RadioButton7", true, false); // 1:50 000
    ExpectMargin("30");
    ExpectPrintTo(Pdf());
    form.PrintButton->trigger();
    Ui.Verify();
    // the paper the window showed, in millimetres
    const TPageInk ink = InkOfPage(Pdf());
    EXPECT_NEAR(ink.Width, RoundEven(east * df / 10 + 54), 0.5);
    EXPECT_NEAR(ink.Height, RoundEven(north * df / 10 + 60), 0.5);
    // the line 10 % to 90 % of the sheet both ways, 30 mm in (300 dpi)
    const double e = east * df * 25.4 / 300, n = north * df * 25.4 / 300;
    ExpectInkBox(ink, 30 + 0.1 * e, 30 + 0.1 * n, 30 + 0.9 * e, 30 + 0.9 * n);
}

TEST_F(PrintCmd, ACancelledPrintDialogPrintsNothingAndClosesThePaperWindow)
{
    struct TCase {
        bool A0;
    } cases[] = {{true}, {false}};
    TForm1& form = OpenPlane();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.A0 ? "A0" : "A3");
        ExpectPrintScale("RadioButton6", c.A0, false);
        if (c.A0) ExpectMargin("25");
        ExpectPrintTo(std::nullopt);
        form.PrintButton->trigger();
        Ui.Verify();
        EXPECT_FALSE(FileExists(Pdf()));
        EXPECT_EQ(OpenPaperWindows(), 0);
        EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
        EXPECT_FALSE(Printer_.Printing());
    }
}

TEST_F(PrintCmd, TheA3RoutePrintsTheRecordedSheetWithNamesAndContourNumbersWhenShown)
{
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
    TForm1& form = OpenPlane();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        form.ShowNKonturMenu->setChecked(shown);
        ShowContourNumbers = shown ? 1 : 0;
        ExpectPrintScale("RadioButton5", false, false);
        ExpectPrintTo(Pdf());
        form.PrintButton->trigger();
        Ui.Verify();
        ASSERT_TRUE(FileExists(Pdf()));
        const std::string text = PdfText(Pdf());
        EXPECT_NE(text.find("Река"), std::string::npos) << text;
        EXPECT_NE(text.find("Лес"), std::string::npos) << text;
        EXPECT_EQ(text.find("17") != std::string::npos, shown) << text;
        if (HaveTool("pdfinfo")) {
            const std::string info = RunTool("pdfinfo", {Qs(Pdf())}).Output;
            EXPECT_NE(info.find("(A3)"), std::string::npos) << info;
        }
        // the recorded sheet at its own size, no margin: 100 mm a
        // kilometre (the A3 factor stands for 603 dpi, and the job keeps it)
        if (HaveTool("pdftoppm")) ExpectInkBox(InkOfPage(Pdf()), 10, 10, 90, 90);
        QFile::remove(Qs(Pdf()));
    }
    ShowContourNumbers = 0;
}

TEST_F(PrintCmd, TheA3RouteWithoutANamesFilePrintsNothing)
{
    TForm1& form = OpenPlane(false);
    ExpectPrintScale("RadioButton5", false, false);
    ExpectPrintTo(Pdf());
    Ui.ExpectMessage("Нет файла названий.");
    form.PrintButton->trigger();
    Ui.Verify();
    EXPECT_FALSE(FileExists(Pdf()));
    EXPECT_FALSE(Printer_.Printing());
}

TEST_F(PrintCmd, MarginalTextsThatCannotBeReadStopThePrintOnBothRoutes)
{
    TForm1& form = OpenPlane();
    WriteOrtFile(InWork("map.ort"), TDn(4, TXY{0, 0}));
    PutZof(false);
    for (const bool a0 : {true, false}) {
        SCOPED_TRACE(a0 ? "A0" : "A3");
        ExpectPrintScale("RadioButton5", a0, true);
        if (a0) ExpectMargin("30");
        ExpectPrintTo(Pdf());
        Ui.ExpectInput("Шаг сетки в метрах", "1000");
        Ui.ExpectMessage("обрывается");
        form.PrintButton->trigger();
        Ui.Verify();
        EXPECT_FALSE(FileExists(Pdf()));
        EXPECT_EQ(FolderEntries(Qs(WorkPath())).filter("out").size(), 0) << "no temporary file left";
        EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
        EXPECT_EQ(OpenPaperWindows(), 0);
        EXPECT_FALSE(Printer_.Printing());
    }
}

TEST_F(PrintCmd, CancelOfTheGridStepPrintsNothingOnBothRoutes)
{
    TForm1& form = OpenPlane();
    WriteOrtFile(InWork("map.ort"), TDn(4, TXY{0, 0}));
    PutZof(true);
    for (const bool a0 : {true, false}) {
        SCOPED_TRACE(a0 ? "A0" : "A3");
        ExpectPrintScale("RadioButton5", a0, true);
        if (a0) ExpectMargin("30");
        ExpectPrintTo(Pdf());
        Ui.ExpectInput("Шаг сетки в метрах", std::nullopt);
        form.PrintButton->trigger();
        Ui.Verify();
        EXPECT_FALSE(FileExists(Pdf()));
        EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
        EXPECT_EQ(OpenPaperWindows(), 0);
        EXPECT_FALSE(Printer_.Printing());
    }
}

TEST_F(PrintCmd, WithTheFrameTheGridStepProposedFollowsTheScale)
{
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
    TForm1& form = OpenPlane();
    WriteOrtFile(InWork("map.ort"), TDn(4, TXY{0, 0}));
    PutZof(true);
    struct TCase {
        const char* Denominator;
        bool A0;
        const char* Proposed;
        double Margin, Side; // where the frame round the view is on the page (mm)
    } cases[] = {{"25000", true, "1000", 30, 40.02},
                 {"25001", true, "2000", 30, 40.02},
                 {"50000", false, "1000", 0, 20.00}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Denominator);
        Ui.Prompts.clear();
        ExpectPrintScaleFree(c.Denominator, c.A0, true);
        if (c.A0) ExpectMargin("30");
        ExpectPrintTo(Pdf());
        Ui.ExpectInput("Шаг сетки в метрах", "abc"); // no digits: no grid, no error
        form.PrintButton->trigger();
        Ui.Verify();
        EXPECT_EQ(GridDefaultAsked(), c.Proposed);
        ASSERT_TRUE(FileExists(Pdf()));
        const std::string text = PdfText(Pdf());
        EXPECT_NE(text.find("В 1 сантиметре 100 метров"), std::string::npos) << "the marginal texts: " << text;
        EXPECT_NE(text.find("Река"), std::string::npos) << text;
        if (HaveTool("pdftoppm")) {
            // the frame's inner line runs round the view's rectangle, the
            // margin off the page's edges
            const TPageInk ink = InkOfPage(Pdf());
            ASSERT_TRUE(ink.Why.empty()) << ink.Why;
            double ax = c.Margin, ay = c.Margin;
            if (!c.A0) {
                // the A3 sheet stands whole on the page, its frame and
                // texts centred: the inner frame is the square whose outer
                // frame stands 9.65 mm round it
                ax = ay = -1;
                for (double x = ink.Left; x < ink.Right && ax < 0; x += 0.05)
                    if (ink.InkedShare(x, ink.Top, x, ink.Bottom, 0.15) > 0.5) ax = x + 0.35 + 9.65; // the thick line's middle
                ASSERT_GT(ax, 0) << "the outer frame's west side";
                for (double y = ink.Top; y < ink.Bottom && ay < 0; y += 0.05)
                    if (ink.InkedShare(ax - 8.65, y, ax + c.Side + 8.65, y, 0.15) > 0.95) ay = y + 0.35 + 9.65;
                ASSERT_GT(ay, 0) << "the outer frame's north side";
                EXPECT_GT(ink.Left, 1) << "nothing cut at the page's edge";
                EXPECT_GT(ink.Top, 1) << "nothing cut at the page's edge";
            }
            const double zx = ax + c.Side, zy = ay + c.Side, in = c.Side / 20;
            EXPECT_GT(ink.InkedShare(ax, ay + in, ax, zy - in), 0.95) << "west side";
            EXPECT_GT(ink.InkedShare(zx, ay + in, zx, zy - in), 0.95) << "east side";
            EXPECT_GT(ink.InkedShare(ax + in, ay, zx - in, ay), 0.95) << "north side";
            EXPECT_GT(ink.InkedShare(ax + in, zy, zx - in, zy), 0.95) << "south side";
            // and nothing of it lies a little inside (the objects start 100 m in)
            EXPECT_LT(ink.InkedShare(ax + in, ay + in, ax + in, zy - 3 * in, 0.1), 0.1);
        }
        QFile::remove(Qs(Pdf()));
    }
}

} // namespace

namespace {

class PrintAreaJob : public PrintWinTest {};

TEST_F(PrintAreaJob, TheLandAreaTablePrintsThroughThePrinterOrSaysWhyNot)
{
    ASSERT_TRUE(AreaPrinterJob) << "installed when the application starts";
    TPrintDialogOptions options;
    options.PrintToFile = true;
    options.OutputFileName = InWork("table.pdf");
    {
        std::unique_ptr<TAreaPrintJob> job = AreaPrinterJob(options);
        ASSERT_TRUE(job);
        EXPECT_TRUE(Printer_.Printing());
        EXPECT_GT(job->PageWidth(), 0);
        job->Canvas().TextOut(100, 100, "Жами");
        job->NewPage();
        job->Canvas().TextOut(100, 100, "Давоми");
        job->EndDoc();
    }
    EXPECT_FALSE(Printer_.Printing());
    ASSERT_TRUE(FileExists(InWork("table.pdf")));
    if (HaveTool("pdftotext")) {
        EXPECT_NE(PdfText(InWork("table.pdf")).find("Давоми"), std::string::npos);
    }

    // a job dropped before its end leaves nothing behind
    options.OutputFileName = InWork("dropped.pdf");
    AreaPrinterJob(options).reset();
    EXPECT_FALSE(Printer_.Printing());
    EXPECT_FALSE(FileExists(InWork("dropped.pdf")));

    // the printer's own paper is back after the job
    EXPECT_EQ(Printer_.PaperSize().id(), QPageSize::A4);

    // a folder that cannot be written: the reason, and no job
    options.OutputFileName = InWork("no/such/folder/table.pdf");
    Ui.ExpectMessage("");
    EXPECT_FALSE(AreaPrinterJob(options));
    Ui.Verify();
}

// Printed to a file, each layout takes its own paper (an A3 sheet across),
// every one of the 36 columns lies on the page, and the table's face is a
// monospaced one.
TEST_F(PrintAreaJob, EachLayoutPrintsEveryColumnOnItsOwnPaperInAMonospacedFace)
{
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo") || !HaveTool("pdffonts")) GTEST_SKIP() << "poppler-utils";
    for (const TAreaPrintLayout layout : {TAreaPrintLayout::LaserJet, TAreaPrintLayout::DeskJet}) {
        SCOPED_TRACE(layout == TAreaPrintLayout::LaserJet ? "LaserJet" : "DeskJet");
        TStringGrid grid(nullptr, "StringGrid1", 36, 4, 2);
        for (int col = 0; col < 36; ++col) grid.SetCell(col, 2, "c" + std::to_string(col + 1));
        grid.SetCell(0, 3, "Итого");
        TPrintDialogOptions options;
        options.PrintToFile = true;
        options.OutputFileName = InWork("table.pdf");
        {
            std::unique_ptr<TAreaPrintJob> job = AreaPrinterJob(options);
            ASSERT_TRUE(job);
            PrintAreaRows(grid, *job, layout);
            job->EndDoc();
        }
        ASSERT_TRUE(FileExists(InWork("table.pdf")));
        const std::string info = RunTool("pdfinfo", {Qs(InWork("table.pdf"))}).Output;
        const auto m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(Qs(info));
        ASSERT_TRUE(m.hasMatch()) << info;
        const double pageW = m.captured(1).toDouble();
        EXPECT_NEAR(pageW, 420 * 72 / 25.4, 1.5) << "A3 across";
        EXPECT_NEAR(m.captured(2).toDouble(), 297 * 72 / 25.4, 1.5) << "A3 across";
        const TToolRun box = RunTool("pdftotext", {"-bbox", Qs(InWork("table.pdf")), "-"});
        const QRegularExpression word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
        std::set<std::string> cells;
        for (auto it = word.globalMatch(Qs(box.Output)); it.hasNext();) {
            const auto w = it.next();
            if (w.captured(2).toDouble() <= pageW) cells.insert(w.captured(3).toStdString());
        }
        for (int col = 1; col <= 36; ++col)
            EXPECT_TRUE(cells.count("c" + std::to_string(col))) << "column " << col << " on the page";
        EXPECT_NE(RunTool("pdffonts", {Qs(InWork("table.pdf"))}).Output.find("LiberationMono"), std::string::npos);
        EXPECT_EQ(Printer_.PaperSize().id(), QPageSize::A4) << "the printer's own paper is back";
        QFile::remove(Qs(InWork("table.pdf")));
    }
}

} // namespace

namespace {

class PrintFrame : public PrintWinTest {};

TEST_F(PrintFrame, AGeographicSheetTakesItsCornersFromTheCornerFileAPlaneOneFromTheView)
{
    TForm1& form = OpenPlane();
    PutZof(true);
    constexpr double deg = 3.14159265358979323846 / 180;
    const TDn corners{{41.5 * deg, 69.0 * deg}, {41.5 * deg, 69.25 * deg}, {41.25 * deg, 69.25 * deg},
                      {41.25 * deg, 69.0 * deg}};
    WriteOrtFile(InWork("map.ort"), corners);
    struct TCase {
        const char* What;
        uint8_t Kind;
        bool CornerFile;
        bool Drawn; // else the frame's corners are refused
    } cases[] = {
        {"geographic, with its corners", 2, true, true},
        {"geographic, no corner file: four zero points", 2, false, false},
        {"plane: the view's rectangle", 1, true, true},
    };
    const double xTop = ViewXTop, xBottom = ViewXBottom, yRight = ViewYRight, yLeft = ViewYLeft;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        CoordKind = c.Kind;
        CoordUnits = c.Kind == 2 ? 1 : 2;
        AxialMeridian = 69 * deg;
        if (c.Kind == 2) {
            ViewXTop = 41.5 * deg, ViewXBottom = 41.25 * deg, ViewYRight = 69.25 * deg, ViewYLeft = 69.0 * deg;
        } else {
            ViewXTop = xTop, ViewXBottom = xBottom, ViewYRight = yRight, ViewYLeft = yLeft;
        }
        if (!c.CornerFile) QFile::remove(Qs(InWork("map.ort")));
        TRecordingCanvas canvas(20000, 20000);
        Ui.ExpectInput("Шаг сетки в метрах", "1000");
        if (!c.Drawn) Ui.ExpectMessage(SheetFrameCornersMessage);
        EXPECT_TRUE(form.PrintFrameBlock(canvas, 1.18172278 * 10000 / 50000, 50000, 0, 0.5, "1000"));
        Ui.Verify();
        EXPECT_EQ(canvas.Calls.size() > 10, c.Drawn) << canvas.Calls.size();
    }
}

} // namespace

namespace {

class PrintFailure : public PrintCmd {};

// A slope whose partner number cannot be read makes the object routine fail.
void AddBrokenSlope()
{
    auto o = std::make_unique<TObj>();
    o->Number = 3;
    o->Kind = 4;
    o->Code = 2297;
    o->SecondString = "не число";
    o->SetPoints({{4300900, 500100}, {4300900, 500900}});
    AppendObject(std::move(o));
}

TEST_F(PrintFailure, ASlopeNamingNoPartnerIsPrintedAsALineAndTheJobEnds)
{
    TForm1& form = OpenPlane();
    AddBrokenSlope();
    for (const bool a0 : {true, false}) {
        SCOPED_TRACE(a0 ? "A0" : "A3");
        ExpectPrintScale("RadioButton5", a0, false);
        if (a0) ExpectMargin("30");
        ExpectPrintTo(Pdf());
        form.PrintButton->trigger();
        Ui.Verify();
        EXPECT_TRUE(FileExists(Pdf()));
        EXPECT_FALSE(Printer_.Printing());
        EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
        EXPECT_EQ(OpenPaperWindows(), 0);
        EXPECT_EQ(ObjectList.back()->Kind, 4);
        QFile::remove(Qs(Pdf()));
    }
}

} // namespace
