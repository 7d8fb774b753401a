// Printing the land-area table through the recording canvas and on a
// bitmap: title, Uzbek headings written upward, rules, column numbers, rows,
// the totals row, continuation pages, the single page, and the grid as it
// stands afterwards.

#include "AreaTestSupport.h"

#include "export/AreaControls.h"
#include "export/AreaPrint.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class AreaPrintTest : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        PutLines("Viloyat.txt", {});
        RegionIndex = DistrictIndex = FarmIndex = -1;
        FarmName = "Farm";
    }
    void TearDown() override
    {
        AreaPrinterJob = nullptr;
        AreaTest::TearDown();
    }
    // A window over n data rows "1".."n", each with 1.00 in column 2.
    std::unique_ptr<TAreaGrig> Window(int n)
    {
        for (int i = 1; i <= n; ++i) AddRow(std::to_string(i), {{1, 1}});
        auto w = std::make_unique<TAreaGrig>();
        w->RowsToGrid();
        return w;
    }
    // The job over the recording canvas; each new page is noted by the
    // number of calls recorded before it.
    TCanvasPrintJob Job(int pageWidth = 9683)
    {
        return TCanvasPrintJob(Canvas, pageWidth, [this] { PageStarts.push_back(Canvas.Calls.size()); });
    }
    const TRecordedCall* Text(const std::string& text) const
    {
        for (const TRecordedCall& c : Canvas.Calls)
            if (c.Op == "TextOut" && c.Text == text) return &c;
        return nullptr;
    }
    size_t IndexOf(const std::string& text) const
    {
        for (size_t i = 0; i < Canvas.Calls.size(); ++i)
            if (Canvas.Calls[i].Op == "TextOut" && Canvas.Calls[i].Text == text) return i;
        return std::string::npos;
    }
    // The segment drawn by a MoveTo and the LineTo after it.
    bool HasRule(int x1, int y1, int x2, int y2) const
    {
        for (size_t i = 0; i + 1 < Canvas.Calls.size(); ++i)
            if (Canvas.Calls[i].Short() == "MoveTo(" + std::to_string(x1) + "," + std::to_string(y1) + ")"
                && Canvas.Calls[i + 1].Short() == "LineTo(" + std::to_string(x2) + "," + std::to_string(y2) + ")")
                return true;
        return false;
    }

    TRecordingCanvas Canvas{10000, 14000};
    std::vector<size_t> PageStarts;
};

TEST_F(AreaPrintTest, DeskJetLayoutOfTheFirstPage)
{
    auto w = Window(2);
    TCanvasPrintJob job = Job(); // u = 4, w = 264, L = 20, E = 9524
    w->PrintTable(job, TAreaPrintLayout::DeskJet);
    EXPECT_TRUE(job.Ended);
    EXPECT_EQ(job.Pages, 1);

    const TRecordedCall* title = Text("ТАБЛИЦА ВЫЧИСЛЕНИЯ ПЛОЩАДЕЙ - Farm");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Args, (std::vector<int>{850, 25}));
    EXPECT_EQ(title->Font.Name, "Arial"); // whatever the canvas had

    EXPECT_TRUE(HasRule(20, 192, 9524, 192));
    EXPECT_TRUE(HasRule(20 + 4 * 264, 272, 9524, 272));
    EXPECT_TRUE(HasRule(20 + 4 * 264, 392, 20 + 6 * 264, 392));
    EXPECT_TRUE(HasRule(20 + 12 * 264, 352, 20 + 14 * 264, 352));
    EXPECT_TRUE(HasRule(20, 832, 9524, 832));
    EXPECT_FALSE(HasRule(20, 912, 9524, 912)); // no rule under the numbers
    const TRecordedCall* group = Text("Ш  у      ж  у  м  л  а  д  а  н");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Args, (std::vector<int>{20 + 14 * 264, 204}));
    EXPECT_EQ(group->Font.Name, "Courier New Cyr");
    EXPECT_EQ(group->Font.Size, 5);

    // column numbers in 5 characters
    const TRecordedCall* n1 = Text("    1");
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->Args, (std::vector<int>{24, 860}));
    ASSERT_NE(Text("   36"), nullptr);
    EXPECT_EQ(Text("   36")->Args, (std::vector<int>{20 + 35 * 264 + 4, 860}));

    // column rules: R = 5 rows (headings, two rows, totals), h = 5 × 90 + 173u
    EXPECT_TRUE(HasRule(20, 192, 20, 192 + 1142));
    EXPECT_TRUE(HasRule(20 + 264, 192, 20 + 264, 1334));      // column 0
    EXPECT_TRUE(HasRule(20 + 5 * 264, 392, 20 + 5 * 264, 1334)); // column 4
    EXPECT_TRUE(HasRule(20 + 13 * 264, 352, 20 + 13 * 264, 1334));
    EXPECT_TRUE(HasRule(20 + 6 * 264, 272, 20 + 6 * 264, 1334));
    EXPECT_TRUE(HasRule(9524, 192, 9524, 1334)); // column 35

    // headings written upward in the heading font
    const TRecordedCall* h0 = Text(" Контурлар номери");
    ASSERT_NE(h0, nullptr);
    EXPECT_EQ(h0->Args, (std::vector<int>{21 + 80, 832}));
    EXPECT_EQ(h0->Font.Escapement, 900);
    EXPECT_EQ(h0->Font.Size, 5);
    const int x18 = 21 + 18 * 264;
    EXPECT_EQ(Text("  мелиоратив")->Args, (std::vector<int>{x18 + 12, 832}));
    EXPECT_EQ(Text(" холатини таерлаш")->Args, (std::vector<int>{x18 + 80, 830}));
    EXPECT_EQ(Text(" боскичидаги ерлар")->Args, (std::vector<int>{x18 + 148, 830}));
    const int x21 = 21 + 21 * 264;
    EXPECT_EQ(Text(" сув иншоатлари буйи")->Args, (std::vector<int>{x21 + 80, 824}));
    EXPECT_EQ(Text("  дарахтзорлари")->Args, (std::vector<int>{x21 + 148, 800}));
    EXPECT_EQ(Text(" майдон(га)")->Args, (std::vector<int>{21 + 264 + 108, 792}));
    EXPECT_EQ(Text("фойзаланувчилар")->Args, (std::vector<int>{21 + 35 * 264 + 108, 800}));

    // rows from 210u + 56, 60 apart, each with its rule above it
    const TRecordedCall* contour2 = Text("2");
    ASSERT_NE(contour2, nullptr);
    EXPECT_EQ(contour2->Args, (std::vector<int>{29, 956 + 12}));
    EXPECT_EQ(contour2->Font.Size, 7);
    EXPECT_EQ(contour2->Font.Escapement, 0);
    EXPECT_TRUE(HasRule(20, 896, 9524, 896));
    EXPECT_TRUE(HasRule(20, 956, 9524, 956));
    const TRecordedCall* totals = Text("Итого");
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->Args, (std::vector<int>{29, 1016 + 12}));
    EXPECT_EQ(Text("2.0")->Args, (std::vector<int>{29 + 264, 1028})); // the total of column 2

    // the grid as it was: no totals row
    EXPECT_EQ(w->StringGrid1->RowCount(), 4);
    EXPECT_FALSE(TotalsShown);
}

TEST_F(AreaPrintTest, HeadingsKeepTheirPrintedSizeOverAnOrientedRaster)
{
    VectorizerMode = 1; // the screen's letter spacing and cell size stay on the screen
    auto w = Window(1);
    TCanvasPrintJob job = Job();
    w->PrintTable(job, TAreaPrintLayout::DeskJet);
    const TRecordedCall* h = Text(" Лалми");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Font.Size, 5);
    EXPECT_EQ(h->CharacterExtra, 0);
}

TEST_F(AreaPrintTest, TheTotalsRowAfter47RowsOpensPageTwoInTheDeskJetLayout)
{
    auto w = Window(47);
    TCanvasPrintJob job = Job();
    w->PrintTable(job, TAreaPrintLayout::DeskJet);
    ASSERT_EQ(PageStarts.size(), 1u);
    EXPECT_EQ(job.Pages, 2);
    EXPECT_LT(IndexOf("47"), PageStarts[0]);
    EXPECT_GT(IndexOf("Итого"), PageStarts[0]);
    // the page is closed by a rule where the next row would stand
    EXPECT_TRUE(HasRule(20, 896 + 47 * 60, 9524, 896 + 47 * 60));
    const TRecordedCall* cont = Text("Продолжение таблицы - Farm.  Лист - 2");
    ASSERT_NE(cont, nullptr);
    EXPECT_EQ(cont->Args, (std::vector<int>{1850, 0}));
    EXPECT_EQ(cont->Font.Size, 6);
    EXPECT_TRUE(HasRule(20, 48, 9524, 48));
    EXPECT_TRUE(HasRule(20, 30 * 4 + 48, 9524, 168));
    EXPECT_TRUE(HasRule(20, 48, 20, 48 + 90 * 47)); // 47 rows a later page
    EXPECT_EQ(Text("Итого")->Args, (std::vector<int>{29, 172}));
    EXPECT_EQ(Text("Итого")->Font.Size, 7);
}

TEST_F(AreaPrintTest, LaserJetLayoutAndItsLaterPages)
{
    auto w = Window(62); // page 1 holds 61 rows
    TCanvasPrintJob job = Job(); // u = 5, w = 265, L = 0, E = 9540
    w->PrintTable(job, TAreaPrintLayout::LaserJet);
    ASSERT_EQ(PageStarts.size(), 1u);
    EXPECT_TRUE(HasRule(0, 1140, 9540, 1140)); // the extra rule at 228u
    EXPECT_EQ(Text("   1")->Args, (std::vector<int>{2, 1065}));
    EXPECT_EQ(Text(" Контурлар номери")->Font.Size, 6);
    const TRecordedCall* first = Text("1");
    EXPECT_EQ(first->Args, (std::vector<int>{9, 1176 + 10}));
    EXPECT_EQ(first->Font.Size, 8);
    EXPECT_FALSE(HasRule(0, 1176, 9540, 1176)); // not above the first row of a page
    EXPECT_TRUE(HasRule(0, 1266, 9540, 1266));
    EXPECT_TRUE(HasRule(0, 1176 + 61 * 90, 9540, 1176 + 61 * 90));
    // page 2: the first row at 190, the next at 170 + 90; rules 90 × 62 + 80 long
    EXPECT_EQ(Text("62")->Args, (std::vector<int>{9, 200}));
    EXPECT_EQ(Text("Итого")->Args, (std::vector<int>{9, 270}));
    EXPECT_TRUE(HasRule(0, 48, 0, 48 + 90 * 62 + 80));
    EXPECT_TRUE(HasRule(0, 25 * 5 + 48, 9540, 173));
    // the column rules of page 1 stop at 99 rows: R = 65 is above the limit 60
    EXPECT_TRUE(HasRule(0, 240, 0, 240 + 99 * 90 + 173 * 5));
}

TEST_F(AreaPrintTest, PrintingDropsTheCheckColumnAndKeepsTheGridsRows)
{
    auto w = Window(3);
    w->KontrolButton->click();
    w->ColSumButton->click();
    TCanvasPrintJob job = Job();
    w->PrintTable(job, TAreaPrintLayout::DeskJet);
    EXPECT_EQ(w->StringGrid1->ColCount(), 36);
    EXPECT_FALSE(CheckShown);
    EXPECT_EQ(w->StringGrid1->RowCount(), 5); // the shown totals row went for the fresh one
    EXPECT_FALSE(TotalsShown);
    EXPECT_EQ(Text("Разность"), nullptr);
}

TEST_F(AreaPrintTest, OnePageFromAContour)
{
    auto w = Window(5);
    TCanvasPrintJob job = Job();
    ASSERT_TRUE(w->PrintSinglePage(job, "4", "3", false));
    EXPECT_EQ(Text("Продолжение таблицы - Farm.  Лист - 3")->Font.Size, 6);
    EXPECT_TRUE(HasRule(20, 48, 20, 48 + 90 * 54));
    EXPECT_EQ(Text("4")->Args, (std::vector<int>{29, 170}));
    EXPECT_EQ(Text("4")->Font.Size, 7);
    EXPECT_EQ(Text("5")->Args, (std::vector<int>{29, 230}));
    EXPECT_EQ(Text("3"), nullptr);
    EXPECT_EQ(Text("Итого"), nullptr);
    // 53 row positions: rules above all but the first, past the grid too
    EXPECT_FALSE(HasRule(0, 160, 9524, 160));
    for (int i = 1; i < 53; ++i) EXPECT_TRUE(HasRule(0, 160 + i * 60, 9524, 160 + i * 60)) << i;
    EXPECT_FALSE(HasRule(0, 160 + 53 * 60, 9524, 160 + 53 * 60));
    EXPECT_EQ(job.Pages, 1);
}

TEST_F(AreaPrintTest, TheLastPageEndsWithTheTotals)
{
    auto w = Window(5);
    TCanvasPrintJob job = Job();
    ASSERT_TRUE(w->PrintSinglePage(job, "4", "2", true));
    EXPECT_EQ(Text("Итого")->Args, (std::vector<int>{29, 290}));
    EXPECT_EQ(Text("5.0")->Args, (std::vector<int>{29 + 264, 290}));
    EXPECT_FALSE(HasRule(0, 340, 9524, 340));
    EXPECT_EQ(w->StringGrid1->RowCount(), 7);
}

TEST_F(AreaPrintTest, ALongLastPageGoesOnToTheNextSheet)
{
    auto w = Window(60);
    TCanvasPrintJob job = Job();
    ASSERT_TRUE(w->PrintSinglePage(job, "1", "4", true));
    ASSERT_EQ(PageStarts.size(), 1u);
    EXPECT_LT(IndexOf("53"), PageStarts[0]);
    EXPECT_GT(IndexOf("54"), PageStarts[0]);
    EXPECT_EQ(Text("54")->Args, (std::vector<int>{29, 170}));
    EXPECT_NE(Text("Продолжение таблицы - Farm.  Лист - 5"), nullptr);
}

TEST_F(AreaPrintTest, AMissingContourOrABadPageNumberPrintsNothing)
{
    auto w = Window(2);
    TCanvasPrintJob job = Job();
    Ui.ExpectMessage("Номер 99 отсутствует");
    EXPECT_FALSE(w->PrintSinglePage(job, "99", "1", true));
    Ui.ExpectMessage("'x' is not a valid integer value");
    EXPECT_FALSE(w->PrintSinglePage(job, "1", "x", false));
    EXPECT_TRUE(Canvas.Calls.empty());
    EXPECT_EQ(w->StringGrid1->RowCount(), 4);
}

TEST_F(AreaPrintTest, TheButtonsGoThroughThePrintDialog)
{
    auto w = Window(2);
    Ui.ExpectPrint(std::nullopt);
    w->PrntButton->click();
    Ui.ExpectPrint(TPrintDialogOptions{});
    Ui.ExpectMessage("Принтер недоступен.");
    w->Prnt1Button->click();
    EXPECT_TRUE(Canvas.Calls.empty());

    int jobs = 0;
    AreaPrinterJob = [&](const TPrintDialogOptions&) {
        ++jobs;
        return std::make_unique<TCanvasPrintJob>(Canvas, 9683);
    };
    Ui.ExpectPrint(TPrintDialogOptions{});
    w->Prnt1Button->click();
    EXPECT_EQ(jobs, 1);
    EXPECT_NE(Text("Итого"), nullptr);

    Canvas.Clear();
    Ui.ExpectModal([](QDialog&) { return int(mrCancel); }, "PrnPagesFrm");
    w->PrnPagesButton->click();
    Ui.ExpectModal(
        [](QDialog& d) {
            auto& f = dynamic_cast<TPrnPagesFrm&>(d);
            EXPECT_EQ(f.windowTitle().toStdString(), "Печать отдельных страниц");
            f.Edit1->setText("2");
            f.Edit2->setText("7");
            f.CheckBox1->setChecked(true);
            f.OkButton->click();
            return f.result();
        },
        "PrnPagesFrm");
    Ui.ExpectPrint(TPrintDialogOptions{});
    w->PrnPagesButton->click();
    EXPECT_EQ(jobs, 2);
    EXPECT_NE(Text("Продолжение таблицы - Farm.  Лист - 7"), nullptr);
    EXPECT_EQ(Text("2")->Args, (std::vector<int>{29, 170}));
}

TEST_F(AreaPrintTest, ATablePrintsOnABitmap)
{
    auto w = Window(3);
    TBitmap page(2400, 3400);
    TCanvasPrintJob job(page.Canvas(), 2000); // u = 1, w = 66, L = 20, E = 2396
    w->PrintTable(job, TAreaPrintLayout::DeskJet);
    const QImage& img = page.Image();
    EXPECT_EQ(QColor(img.pixel(100, 48)), QColor(Qt::black));   // the top rule
    EXPECT_EQ(QColor(img.pixel(20, 300)), QColor(Qt::black));   // the left rule
    EXPECT_EQ(QColor(img.pixel(1000, 47)), QColor(Qt::white));
    int dark = 0;
    for (int y = 260; y < 500; ++y)
        for (int x = 21; x < 2396; ++x) dark += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100); // the rows' texts and rules
}

} // namespace
