// Printed sheets and pictures measured by outside readers: the scale on every
// route (large format, A3, PostScript, bitmap at several resolutions), the
// whole frame with every marginal text on the A3 page, a sheet too large for
// its paper announced before printing, and texts of one size in millimetres
// on every paper route.
#include "PrintOutputSupport.h"

#include "model/NazGaz.h"
#include "platform/Files.h"
#include "print/PrintMain.h"
#include "support/PdfSpooler.h"
#include "support/PrintedPage.h"
#include "support/TwoLinesMap.h"

#include <cmath>
#include <set>

#include <QImageReader>
#include <QThread>
#include <QRegularExpression>

namespace {

// Two plain north-south lines 800 m apart on the sheet 4300000..4301000
// north, 500000..501000 east, and one name.
void PutTwoLines()
{
    ResetModel();
    AppendTwoLinesAndAName(4300000, 500000);
    LastObjectNumber = 1;
    NodeCount = 0;
}

class PrintScale : public PrintWinTest {
protected:
    std::string Pdf() const { return InWork("out.pdf"); }

    TForm1& OpenTwoLines()
    {
        PutTwoLines();
        EXPECT_TRUE(WriteMapFile(InWork("map.bim")));
        EXPECT_TRUE(WriteNames(InWork("map.nzm")));
        WriteOrnFile(InWork("map.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
        ResetModel();
        TForm1& form = StartWithClassifier();
        EXPECT_TRUE(form.OpenMapFile(InWork("map.bim")));
        return form;
    }

    // The first page drawn at Dpi (see PrintedPage.h).
    QImage PageAt(const std::string& file, int dpi) const { return DrawnPage(file, dpi, InWork("page-measured.png")); }
};

// 800 m at 1:5000 are 160 mm of paper on every paper route, to 0.1 %, and
// a name and a characteristic have one height in millimetres on every route.
TEST_F(PrintScale, EveryPaperRouteDrawsTheScaleItAnnouncesAndTextsOfOneSize)
{
    if (!HaveTool("pdftoppm") || !HaveTool("gs") || !HaveTool("pdftotext")) GTEST_SKIP() << "poppler or gs missing";
    TForm1& form = OpenTwoLines();
    constexpr int dpi = 600;
    const auto px = [](double mm) { return static_cast<int>(mm / 25.4 * dpi); };
    struct TCase {
        const char* Route;
        std::string File;
    } cases[] = {{"A0", InWork("a0.pdf")}, {"A3", InWork("a3.pdf")}, {"PostScript", InWork("map.ps")}};
    std::map<std::string, double> inkHeight, charsHeight, boxHeight;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Route);
        const std::string route = c.Route;
        if (route == "PostScript") {
            ScaleDenominator = 5000;
            ExpectPrintTo(c.File);
            form.PrintEps->trigger();
        } else {
            ExpectPrintScaleFree("5000", route == "A0", false);
            if (route == "A0") Ui.ExpectModal([](QDialog&) { return int(mrOk); }, "OtstupFrm");
            ExpectPrintTo(c.File);
            form.PrintButton->trigger();
        }
        Ui.Verify();
        ASSERT_TRUE(FileExists(c.File));
        const QImage page = PageAt(c.File, dpi);
        ASSERT_FALSE(page.isNull());
        // the lines run from 20 mm to 180 mm below the sheet's north edge,
        // 20 mm and 180 mm east of its west edge (plus the margin of the
        // large-format route)
        const double o = route == "A0" ? 30 : 0;
        const double d = LineDistance(page, px(o + 20), px(o + 60));
        EXPECT_NEAR(d / px(160), 1.0, 0.001) << "measured " << d / dpi * 25.4 << " mm";
        // the ink between the lines, in the rows of Top..Bottom mm: its
        // height in millimetres
        const auto inkIn = [&](double fromMm, double toMm) {
            int top = page.height(), bottom = -1;
            for (int y = px(o + fromMm); y < std::min(page.height(), px(o + toMm)); ++y)
                for (int x = px(o + 50); x < px(o + 150); ++x)
                    if (qGray(page.pixel(x, y)) < 128) top = std::min(top, y), bottom = std::max(bottom, y);
            return bottom >= top ? (bottom - top + 1) * 25.4 / dpi : 0.0;
        };
        inkHeight[route] = inkIn(70, 130);       // the name, 100 mm down
        charsHeight[route] = inkIn(131, 175);    // the characteristic, 140 mm down
        ASSERT_GT(inkHeight[route], 0) << "the name is drawn";
        ASSERT_GT(charsHeight[route], 0) << "the characteristic is drawn";
        if (route != "PostScript") {
            const auto h = WordHeights(c.File);
            ASSERT_TRUE(h.count("Озеро")) << "the name is on the page";
            boxHeight[route] = h.at("Озеро");
        }
    }
    EXPECT_GT(inkHeight["A0"], 1.0) << "a readable name";
    EXPECT_NEAR(inkHeight["A3"] / inkHeight["A0"], 1.0, 0.1);
    EXPECT_NEAR(inkHeight["PostScript"] / inkHeight["A0"], 1.0, 0.1);
    EXPECT_NEAR(boxHeight["A3"] / boxHeight["A0"], 1.0, 0.1);
    EXPECT_GT(charsHeight["A0"], 1.0) << "a readable characteristic";
    EXPECT_NEAR(charsHeight["A3"] / charsHeight["A0"], 1.0, 0.1);
    EXPECT_NEAR(charsHeight["PostScript"] / charsHeight["A0"], 1.0, 0.1);
}

// The bitmap's factor follows the resolution typed: the map fills the
// picture, and the lines stand at the fitted scale's distance.
TEST_F(PrintScale, TheBitmapIsDrawnAtTheResolutionTypedAndTheMapFillsIt)
{
    TForm1& form = OpenTwoLines();
    struct TCase {
        int Dpi;
        int Mode; // 1 colour, 2 black and white
    } cases[] = {{150, 1}, {300, 1}, {400, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dpi);
        Ui.ExpectModal(
            [&](QDialog& f) {
                dlgtest::Get<QRadioButton>(f, c.Mode == 1 ? "RadioButton1" : "RadioButton2").setChecked(true);
                return dlgtest::Click(f, "Button1");
            },
            "CreaBmpFile");
        Ui.ExpectInput(c.Mode == 1 ? "300" : "400", std::to_string(c.Dpi));
        Ui.ExpectInput("10000", std::string("10000"));
        Ui.ExpectMessage("Принят м-б=");
        form.RastrBmp->trigger();
        Ui.Verify();
        QImageReader::setAllocationLimit(0);
        const QImage img = QImage(Qs(InWork("map.bmp"))).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(img.isNull());
        // the view (1000 m east) fills the picture's width, so the lines
        // 800 m apart are 0.8 of it
        const double d = LineDistance(img, img.height() / 5, img.height() * 4 / 5);
        EXPECT_NEAR(d / img.width(), 0.8, 0.001);
        const double S = 1000.0 * c.Dpi / 25.4 * 1000 / img.width(); // the fitted scale
        EXPECT_NEAR(static_cast<double>(DeviceFactor), c.Dpi / 25.4 * 1000 / S, DeviceFactor * 0.002);
        ScaleDenominator = 10000;
    }
}

// The A3 sheet with its frame: the whole frame and every marginal text lie
// on the page, as on the large-format route, and the kilometre grid measures
// true to scale on both.
TEST_F(PrintScale, TheWholeFrameAndEveryMarginalTextAreOnTheA3Page)
{
    if (!HaveTool("pdftoppm") || !HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
    TForm1& form = OpenTwoLines();
    WriteOrtFile(InWork("map.ort"), TDn(4, TXY{0, 0}));
    TZaramTexts t;
    t.CoordSystem = "Система координат 1942 г.";
    t.Organisation = "Организация";
    t.Stamp = "СЕКРЕТНО";
    t.TopLeft = "Слева";
    t.TopRight = "К-42-1";
    t.TopCentre = "Посередине";
    t.ScaleText = "1:10000";
    t.ScaleWords = "В 1 сантиметре 100 метров";
    t.Contours = "Горизонтали через 2 метра";
    t.HeightSystem = "Балтийская система высот";
    t.Declination = {"Склонение 10%15'"};
    t.Imprint = {"Отпечатано"};
    WriteZofFile(InWork("map.zof"), t);
    const std::vector<std::string> words = {"координат", "Организация", "СЕКРЕТНО", "Слева", "К-42-1", "Посередине",
                                            "1:10000", "сантиметре", "Горизонтали", "Балтийская", "Склонение",
                                            "10°15'", "Отпечатано"};
    for (const bool a0 : {true, false}) {
        SCOPED_TRACE(a0 ? "A0" : "A3");
        ExpectPrintScaleFree("10000", a0, true);
        if (a0) Ui.ExpectModal([](QDialog&) { return int(mrOk); }, "OtstupFrm");
        ExpectPrintTo(Pdf());
        Ui.ExpectInput("Шаг сетки в метрах", std::string("200"));
        form.PrintButton->trigger();
        Ui.Verify();
        ASSERT_TRUE(FileExists(Pdf()));
        const std::string text = PdfText(Pdf());
        for (const std::string& w : words) EXPECT_NE(text.find(w), std::string::npos) << w << " in " << text;
        if (!a0) {
            // nothing is cut at the page's edges: the drawing stands inside
            const TPageInk ink = InkOfPage(Pdf());
            ASSERT_TRUE(ink.Why.empty()) << ink.Why;
            EXPECT_GT(ink.Left, 2);
            EXPECT_GT(ink.Top, 2);
            EXPECT_LT(ink.Right, ink.Width - 2);
            EXPECT_LT(ink.Bottom, ink.Height - 2);
        }
        {
            // the grid lines 200 m apart: four steps (800 m) measure 80 mm
            // to 0.1 %
            const QImage page = PageAt(Pdf(), 600);
            const int row = page.height() / 2;
            std::vector<double> c = RunCentres(page, row);
            ASSERT_GE(c.size(), 5u);
            // the runs of the frame and the grid: find five 200 m apart
            const double step = 20.0 / 25.4 * 600; // 200 m at 1:10 000
            bool found = false;
            for (size_t i = 0; i + 4 < c.size() && !found; ++i) {
                for (size_t j = i + 1; j < c.size(); ++j) {
                    if (std::abs((c[j] - c[i]) / (4 * step) - 1) < 0.001) found = true;
                }
            }
            EXPECT_TRUE(found) << "no grid lines 800 m = 80 mm apart to 0.1 %";
        }
        QFile::remove(Qs(Pdf()));
    }
}

// A sheet that does not fit the A3 paper at its scale is announced before
// anything is printed; No prints nothing.
TEST_F(PrintScale, ASheetLargerThanThePaperIsAnnouncedBeforePrinting)
{
    TForm1& form = OpenTwoLines();
    ExpectPrintScaleFree("2000", false, false); // 1 km at 1:2000: half a metre of paper
    ExpectPrintTo(Pdf());
    Ui.ExpectYesNo("не помещается на бумаге", false);
    form.PrintButton->trigger();
    Ui.Verify();
    EXPECT_FALSE(FileExists(Pdf()));
    EXPECT_FALSE(Printer_.Printing());
}

// A file holds at most 5 m of paper a side: a larger sheet on the
// large-format route is announced before anything is written, not cut.
TEST_F(PrintScale, ALargeFormatSheetLargerThanAFileHoldsIsAnnouncedBeforePrinting)
{
    TForm1& form = OpenTwoLines();
    ExpectPrintScaleFree("100", true, false); // 1 km at 1:100: ten metres of paper
    Ui.ExpectModal([](QDialog&) { return int(mrOk); }, "OtstupFrm");
    ExpectPrintTo(Pdf());
    Ui.ExpectYesNo("не помещается на бумаге", false);
    form.PrintButton->trigger();
    Ui.Verify();
    EXPECT_FALSE(FileExists(Pdf()));
    EXPECT_FALSE(Printer_.Printing());
}

// The shipped sample's earth walls (code 880, arcs through three points)
// print as the arc through their middle point, not its complement: drawn
// counter-clockwise from the third point to the first, the arc passes the
// second.
TEST_F(PrintScale, TheSampleMapsArcsPrintThroughTheirMiddlePoint)
{
    for (const char* f : {"sample.bim", "sample.orm", "sample.nzm", "sample.uzl"})
        ASSERT_TRUE(QFile::copy(Qs(PathJoin(SourceTree(), std::string("data/samples/") + f)), Qs(InWork(f))));
    for (const char* f : {"sem100n.smn", "sem100n.ris"})
        ASSERT_TRUE(QFile::copy(Qs(PathJoin(SourceTree(), std::string("data/") + f)), Qs(InWork(f))));
    ResetModel();
    TForm1& form = StartWithClassifier();
    ASSERT_TRUE(form.OpenMapFile(InWork("sample.bim")));
    int arcs = 0;
    for (const auto& o : ObjectList) {
        if (o->Code != 880 || o->Shape != 2) continue;
        ++arcs;
        TRecordingCanvas c(20000, 20000);
        const double df = 1.18172278, sf = df * 10;
        PrintObject10(*o, c, 0, ViewXTop, ViewYLeft, AxialMeridian, sf, df, 10000, CoordKind, CoordUnits, 0, 0);
        const TRecordedCall* arc = nullptr;
        for (const TRecordedCall& call : c.Calls)
            if (call.Op == "Arc") arc = &call;
        ASSERT_NE(arc, nullptr);
        // the box's centre, and the angles (counter-clockwise on the page,
        // y down) of the start, the end and the middle point
        const double cx = (arc->Args[0] + arc->Args[2]) / 2.0, cy = (arc->Args[1] + arc->Args[3]) / 2.0;
        const auto angle = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
        const double start = angle(arc->Args[4], arc->Args[5]), end = angle(arc->Args[6], arc->Args[7]);
        const TXY& m = o->Points[1];
        const double mid = angle(df * (m.Y - ViewYLeft), df * (ViewXTop - m.X));
        const auto ccw = [](double from, double to) { return std::fmod(to - from + 4 * M_PI, 2 * M_PI); };
        EXPECT_LT(ccw(start, mid), ccw(start, end)) << "object " << o->Number << ": the middle point is on the arc";
    }
    EXPECT_EQ(arcs, 3);
}

// One print goes through the real spooler: the printer chosen in the print
// dialog is the PDF queue, the job keeps the design resolution, and the PDF
// the queue writes measures true to scale; the sample map prints there too.
TEST_F(PrintScale, ThroughTheSystemSpoolerThePdfQueueWritesTheSheetTrueToScale)
{
    if (!HaveTool("pdftoppm") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
    TPdfSpooler spooler;
    if (!spooler.Why.empty()) GTEST_SKIP() << "no system spooler: " << spooler.Why;
    TForm1& form = OpenTwoLines();
    TPrintDialogOptions o;
    o.PrinterName = TPdfSpooler::Queue;
    std::set<std::string> before = spooler.Written();
    ExpectPrintScaleFree("6000", true, false);
    Ui.ExpectModal(
        [](QDialog& f) {
            dlgtest::Type(f, "Edit1", "0");
            return int(mrOk);
        },
        "OtstupFrm");
    Ui.ExpectPrint(o);
    form.PrintButton->trigger();
    Ui.Verify();
    const std::string out = spooler.Await(before);
    ASSERT_FALSE(out.empty()) << "the queue wrote no PDF into " << spooler.OutFolder;
    constexpr int dpi = 600;
    const QImage page = PageAt(out, dpi);
    ASSERT_FALSE(page.isNull());
    // 800 m at 1:6000: 133.3 mm between the lines, to 0.1 %
    const double d = LineDistance(page, int(30 / 25.4 * dpi), int(50 / 25.4 * dpi));
    EXPECT_NEAR(d / (800.0 / 6 / 25.4 * dpi), 1.0, 0.001) << "measured " << d / dpi * 25.4 << " mm";
    QFile::remove(Qs(out));

    // the map at 1:2000 is larger than the queue's paper: both the large
    // format route and PostScript say so first, and No prints nothing
    ExpectPrintScaleFree("2000", true, false);
    Ui.ExpectModal([](QDialog&) { return int(mrOk); }, "OtstupFrm");
    Ui.ExpectPrint(o);
    Ui.ExpectYesNo("не помещается на бумаге", false);
    form.PrintButton->trigger();
    Ui.Verify();
    ScaleDenominator = 2000;
    Ui.ExpectPrint(o);
    Ui.ExpectYesNo("не помещается на бумаге", false);
    form.PrintEps->trigger();
    Ui.Verify();
    EXPECT_FALSE(Printer_.Printing());

    // the sample map, at 1:50 000, through the same queue
    for (const char* f : {"sample.bim", "sample.orm", "sample.nzm", "sample.uzl"}) {
        QFile::remove(Qs(InWork(f)));
        ASSERT_TRUE(QFile::copy(Qs(PathJoin(SourceTree(), std::string("data/samples/") + f)), Qs(InWork(f))));
    }
    ASSERT_TRUE(form.OpenMapFile(InWork("sample.bim")));
    before = spooler.Written();
    ExpectPrintScaleFree("50000", true, false);
    Ui.ExpectModal([](QDialog&) { return int(mrOk); }, "OtstupFrm");
    Ui.ExpectPrint(o);
    form.PrintButton->trigger();
    Ui.Verify();
    const std::string sample = spooler.Await(before);
    ASSERT_FALSE(sample.empty()) << "the queue wrote no PDF of the sample";
    const TPageInk ink = InkOfPage(sample);
    ASSERT_TRUE(ink.Why.empty()) << ink.Why;
    ASSERT_TRUE(ink.Inked);
    // the sheet's east extent at 1:50 000 is the ink's width, to a millimetre
    EXPECT_NEAR(ink.Right - ink.Left, (ViewYRight - ViewYLeft) / 50, 1.5);
    QFile::remove(Qs(sample));
}

} // namespace
