// The survey map printed through the print command and measured by outside
// readers: the scale of both page routes, the margin before the drawing,
// texts of one size in millimetres on both routes, a sheet larger than the
// paper announced before printing, and a named printer (the system's PDF
// queue) keeping the resolution the print scale stands for.
#include "GpsTestKit.h"

#include "model/NazGaz.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "support/PdfSpooler.h"
#include "support/PrintedPage.h"
#include "support/TwoLinesMap.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <map>

namespace {

class GpsPrintScale : public gpstest::TGpsTest {
protected:
    void SetUp() override
    {
        TGpsTest::SetUp();
        Previous_ = SetPrinter(&Printer_);
    }
    void TearDown() override
    {
        SetPrinter(Previous_);
        TGpsTest::TearDown();
    }

    // The plane map 1000 m square: two north-south lines 800 m apart from
    // 100 m to 900 m north (the first with a characteristic 300 m north),
    // and a name 500 m north; its names file is loaded.
    TForm1& TwoLinesForm()
    {
        TForm1& f = PlaneMapForm();
        f.SizeImageToView();
        AppendTwoLinesAndAName(0, 0);
        f.NamesFileName = Path("map.nzm");
        return f;
    }

    // The print-scale dialog: 1:Denominator typed, A0 or A3.
    void ExpectScale(const std::string& denominator, bool a0)
    {
        Script().ExpectModal(
            [=](QDialog& d) {
                d.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
                d.findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(denominator));
                d.findChild<QRadioButton*>(a0 ? "RadioButton11" : "RadioButton12")->setChecked(true);
                d.findChild<QPushButton*>("Button1")->click();
                return d.result();
            },
            "PrnEshelFrm");
    }
    void ExpectMargin(const std::string& text)
    {
        Script().ExpectModal(
            [=](QDialog& d) {
                d.findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(text));
                return static_cast<int>(mrOk);
            },
            "OtstupFrm");
    }
    // The dialogs of one print answered: 1:Denominator on A0 (with the
    // margin text) or A3, then the print dialog's choice.
    void ExpectRoute(const std::string& denominator, bool a0, const TPrintDialogOptions& to,
                     const std::string& margin = "30")
    {
        ExpectScale(denominator, a0);
        if (a0) ExpectMargin(margin);
        Script().ExpectPrint(to);
    }
    static TPrintDialogOptions ToFile(const std::string& file)
    {
        TPrintDialogOptions o;
        o.PrintToFile = true;
        o.OutputFileName = file;
        return o;
    }
    QImage PageAt(const std::string& file, int dpi) const { return DrawnPage(file, dpi, Path("page.png")); }

    TPrinter Printer_;

private:
    TPrinter* Previous_ = nullptr;
};

constexpr int kDpi = 600;
int Px(double mm) { return static_cast<int>(mm / 25.4 * kDpi); }

// The box of the ink (darker than mid grey) in millimetres, in the rows and
// columns of the given box (millimetres).
struct TInk {
    double Left = 0, Top = 0, Bottom = 0;
    bool Any = false;
};
TInk InkIn(const QImage& page, double left, double top, double right, double bottom)
{
    TInk ink;
    int l = page.width(), t = page.height(), b = -1;
    for (int y = std::max(0, Px(top)); y < std::min(page.height(), Px(bottom)); ++y)
        for (int x = std::max(0, Px(left)); x < std::min(page.width(), Px(right)); ++x)
            if (qGray(page.pixel(x, y)) < 128) l = std::min(l, x), t = std::min(t, y), b = std::max(b, y);
    ink.Any = b >= t;
    if (ink.Any) {
        ink.Left = l * 25.4 / kDpi;
        ink.Top = t * 25.4 / kDpi;
        ink.Bottom = (b + 1) * 25.4 / kDpi;
    }
    return ink;
}

// 800 m at 1:5000 are 160 mm of paper on both routes, to 0.1 %; the drawing
// starts the margin in from the page's top and left edges; a name and a
// characteristic have one height in millimetres on both routes.
TEST_F(GpsPrintScale, BothRoutesDrawTheScaleTheyAnnounceAndTextsOfOneSize)
{
    if (!HaveTool("pdftoppm") || !HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
    TForm1& f = TwoLinesForm();
    std::map<std::string, double> nameInk, charsInk, nameBox;
    for (const bool a0 : {true, false}) {
        const std::string route = a0 ? "A0" : "A3";
        SCOPED_TRACE(route);
        const std::string pdf = Path(route + ".pdf");
        ExpectRoute("5000", a0, ToFile(pdf));
        f.PrintButton->trigger();
        Script().Verify();
        ASSERT_TRUE(FileExists(pdf));
        const QImage page = PageAt(pdf, kDpi);
        ASSERT_FALSE(page.isNull());
        // the margin of 30 mm on both routes; the lines run from 20 mm to
        // 180 mm below the view's north edge, 20 mm and 180 mm east of its
        // west edge
        constexpr double o = 30;
        const double d = LineDistance(page, Px(o + 20), Px(o + 60));
        EXPECT_NEAR(d / Px(160), 1.0, 0.001) << "measured " << d / kDpi * 25.4 << " mm";
        const TInk lines = InkIn(page, 0, 0, o + 40, o + 60);
        ASSERT_TRUE(lines.Any);
        EXPECT_NEAR(lines.Left, o + 20, 0.3);
        EXPECT_NEAR(lines.Top, o + 20, 0.3);
        // the name 100 mm down, the characteristic 140 mm down
        const TInk name = InkIn(page, o + 50, o + 70, o + 150, o + 130);
        const TInk chars = InkIn(page, o + 50, o + 131, o + 150, o + 175);
        ASSERT_TRUE(name.Any) << "the name is drawn";
        ASSERT_TRUE(chars.Any) << "the characteristic is drawn";
        nameInk[route] = name.Bottom - name.Top;
        charsInk[route] = chars.Bottom - chars.Top;
        const auto words = WordHeights(pdf);
        ASSERT_TRUE(words.count("Озеро")) << "the name is on the page as text";
        nameBox[route] = words.at("Озеро");
    }
    EXPECT_GT(nameInk["A0"], 1.0) << "a readable name";
    EXPECT_GT(charsInk["A0"], 1.0) << "a readable characteristic";
    EXPECT_NEAR(nameInk["A3"] / nameInk["A0"], 1.0, 0.1);
    EXPECT_NEAR(charsInk["A3"] / charsInk["A0"], 1.0, 0.1);
    EXPECT_NEAR(nameBox["A3"] / nameBox["A0"], 1.0, 0.05);
}

// The sheet at 1:2000 (the margin and 500 mm of map) does not fit the A3
// paper: it is said before anything is printed, and No prints nothing; Yes
// prints the part from the page's corner on, the margin kept. The same holds
// for the large-format route's largest page.
TEST_F(GpsPrintScale, ASheetLargerThanThePaperIsAnnouncedBeforePrinting)
{
    TForm1& f = TwoLinesForm();
    const std::string pdf = Path("a3.pdf");
    ExpectRoute("2000", false, ToFile(pdf));
    Script().ExpectYesNo("Лист в масштабе 1:2000 (530 x 530 мм) не помещается на бумаге (297 x 420 мм)", false);
    f.PrintButton->trigger();
    Script().Verify();
    EXPECT_FALSE(FileExists(pdf));
    EXPECT_FALSE(Printer_.Printing());

    ExpectRoute("2000", false, ToFile(pdf));
    Script().ExpectYesNo("не помещается на бумаге", true);
    f.PrintButton->trigger();
    Script().Verify();
    ASSERT_TRUE(FileExists(pdf));
    if (!HaveTool("pdftoppm")) return;
    const QImage page = PageAt(pdf, kDpi);
    const TInk lines = InkIn(page, 0, 0, 100, 100);
    ASSERT_TRUE(lines.Any);
    EXPECT_NEAR(lines.Left, 30 + 50, 0.3); // the first line 100 m east: 50 mm at 1:2000
    EXPECT_NEAR(lines.Top, 30 + 50, 0.3);
    QFile::remove(Qs(pdf));

    // on the large-format route, a sheet longer than the largest page a file
    // holds (1 km at 1:100: ten metres) is said too
    ExpectRoute("100", true, ToFile(pdf));
    Script().ExpectYesNo("мм) не помещается на бумаге (5000 x 5000 мм)", false);
    f.PrintButton->trigger();
    Script().Verify();
    EXPECT_FALSE(FileExists(pdf));
    EXPECT_FALSE(Printer_.Printing());
}

// A named printer (the system's PDF queue chosen in the print dialog) keeps
// the resolution the print scale stands for on both routes, whatever its
// driver's own: the PDF the queue writes measures true to scale. A sheet
// larger than the queue's paper is said first on the large-format route too.
TEST_F(GpsPrintScale, ANamedPrinterKeepsTheScaleOnBothRoutes)
{
    if (!HaveTool("pdftoppm") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
    TPdfSpooler spooler;
    if (!spooler.Why.empty()) GTEST_SKIP() << "no system spooler: " << spooler.Why;
    TForm1& f = TwoLinesForm();
    TPrintDialogOptions queue;
    queue.PrinterName = TPdfSpooler::Queue;
    for (const bool a0 : {true, false}) {
        SCOPED_TRACE(a0 ? "A0" : "A3");
        const std::set<std::string> before = spooler.Written();
        // 1:8000: the margin and 125 mm of map fit any office paper
        ExpectRoute("8000", a0, queue);
        f.PrintButton->trigger();
        Script().Verify();
        const std::string out = spooler.Await(before);
        ASSERT_FALSE(out.empty()) << "the queue wrote no PDF into " << spooler.OutFolder;
        const QImage page = PageAt(out, kDpi);
        ASSERT_FALSE(page.isNull());
        // 800 m at 1:8000 are 100 mm, on rows 55..75 mm down (the lines run
        // from 42.5 mm to 142.5 mm down, the printer's edge before them)
        const double d = LineDistance(page, Px(55), Px(75));
        EXPECT_NEAR(d / (100.0 / 25.4 * kDpi), 1.0, 0.001) << "measured " << d / kDpi * 25.4 << " mm";
        QFile::remove(Qs(out));
    }
    ExpectRoute("2000", true, queue);
    Script().ExpectYesNo("не помещается на бумаге", false);
    f.PrintButton->trigger();
    Script().Verify();
    EXPECT_FALSE(Printer_.Printing());
}

} // namespace
