#include "common/DVarGlob.h"
#include "common/MainFormBase.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QToolBar>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

class MainFormBaseTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDVarGlob(); }
    void TearDown() override { ResetDVarGlob(); }
};

// ---------------------------------------------------------------------------
// The seam

TEST_F(MainFormBaseTest, ComponentsCarryTheirNamesAsObjectNames)
{
    TMainFormBase form;
    const std::pair<const char*, QObject*> components[] = {
        {"Image", form.Image},           {"StatusBar1", form.StatusBar1}, {"StatusBar2", form.StatusBar2},
        {"RichEdit1", form.RichEdit1},   {"ComboBox1", form.ComboBox1},   {"NazShow", form.NazShow},
        {"BlickButton", form.BlickButton}, {"ToolBar1", form.ToolBar1},   {"ScrollBox1", form.ScrollBox1},
        {"NastroMenu", form.NastroMenu},
    };
    for (const auto& [name, object] : components) {
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->objectName(), name);
        EXPECT_EQ(form.findChild<QObject*>(name), object) << name;
    }
    EXPECT_EQ(form.objectName(), "Form1");
}

TEST_F(MainFormBaseTest, ComponentsAtStart)
{
    TMainFormBase form;
    const int widths1[] = {100, 50, 60, 250, 350, 250};
    ASSERT_EQ(form.StatusBar1->PanelCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(form.StatusBar1->Panel(i).Width, widths1[i]) << i;
        EXPECT_EQ(form.StatusBar1->Panel(i).Style, psText) << i;
    }
    const int widths2[] = {300, 270, 50, 100, 50};
    ASSERT_EQ(form.StatusBar2->PanelCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.StatusBar2->Panel(i).Width, widths2[i]) << i;

    EXPECT_EQ(form.ScrollBox1->widget(), form.Image);
    EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
    EXPECT_EQ(form.NazShow->Caption(), "Названия карты");
    EXPECT_TRUE(form.NazShow->Checked());
    EXPECT_TRUE(form.NastroMenu->actions().contains(form.NazShow));
    EXPECT_EQ(form.NastroMenu->title(), "Настройки");
    EXPECT_EQ(form.BlickButton->text(), "Мигание");
    EXPECT_EQ(form.BlickButton->Hint(), "Мигание");
    EXPECT_TRUE(form.BlickButton->isCheckable());
    EXPECT_FALSE(form.BlickButton->Down());
    EXPECT_FALSE(form.BlickButton->Enabled());
    EXPECT_TRUE(form.ToolBar1->actions().contains(form.BlickButton));
    EXPECT_EQ(form.ComboBox1->placeholderText(), "Семантика");
    EXPECT_EQ(form.ComboBox1->toolTip(), "Семантика");
    EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(form.BlinkFlag, 0);
    EXPECT_TRUE(form.MapFileName.empty());
    EXPECT_EQ(form.ModifiedFlags, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_TRUE(form.SelectionList.empty());
    EXPECT_FALSE(form.OrgMapsMode);

    form.resize(1100, 700);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.Image->isVisible());
    EXPECT_TRUE(form.StatusBar1->isVisible());
    EXPECT_TRUE(form.StatusBar2->isVisible());
    EXPECT_TRUE(form.ComboBox1->isVisible());
    EXPECT_FALSE(form.RichEdit1->isVisible());
    // StatusBar2 lies just above StatusBar1.
    EXPECT_LT(form.StatusBar2->mapTo(&form, QPoint()).y(), form.StatusBar1->mapTo(&form, QPoint()).y());
}

TEST_F(MainFormBaseTest, Form1IsTheWindowWhileItLives)
{
    EXPECT_EQ(Form1, nullptr);
    {
        TMainFormBase form;
        EXPECT_EQ(Form1, &form);
    }
    EXPECT_EQ(Form1, nullptr);
}

TEST_F(MainFormBaseTest, RestoreMapCanvasPutsTheImagesCanvasBack)
{
    TMainFormBase form;
    TBitmap other(10, 10);
    form.MapCanvas = &other.Canvas();
    form.RestoreMapCanvas();
    EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
}

// ---------------------------------------------------------------------------
// Progress

struct TPercentCase {
    int Count;
    std::vector<int> Percents; // for k = 1 .. Count
};

TEST(ProgressPercent, RoundsKOverNMinusOneAndNeverExceeds100)
{
    std::vector<int> hundredAndOne;
    for (int k = 1; k <= 101; ++k)
        hundredAndOne.push_back(std::min(k, 100));
    const TPercentCase cases[] = {
        {1, {100}},
        {2, {100, 100}},
        {3, {50, 100, 100}},
        {9, {12, 25, 38, 50, 62, 75, 88, 100, 100}}, // 12.5 and 62.5 to even, 37.5 and 87.5 up
        {11, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}},
        {101, hundredAndOne},
    };
    for (const TPercentCase& c : cases) {
        std::vector<int> got;
        for (int k = 1; k <= c.Count; ++k)
            got.push_back(TProgress::Percent(k, c.Count));
        EXPECT_EQ(got, c.Percents) << "n = " << c.Count;
    }
}

TEST_F(MainFormBaseTest, ProgressWithoutAWindowOnlySetsThePercentage)
{
    ASSERT_EQ(Form1, nullptr);
    TProgress progress(3);
    EXPECT_EQ(ProgressPercent, 0);
    progress.Step(1);
    EXPECT_EQ(ProgressPercent, 50);
    progress.Step(3);
    EXPECT_EQ(ProgressPercent, 100);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Counts the paintings of the progress panel while keeping the seam's own.
struct TPanelPaints {
    explicit TPanelPaints(TMainFormBase& form)
    {
        auto own = form.StatusBar1->OnDrawPanel;
        form.StatusBar1->OnDrawPanel = [this, own](TStatusBar& bar, int panel, QPainter& painter, const QRect& r) {
            if (panel == 3)
                Percents.push_back(ProgressPercent);
            if (own)
                own(bar, panel, painter, r);
        };
    }
    std::vector<int> Percents;
};

struct TRepaintCase {
    int Count;
    std::vector<int> Painted; // the percentages the panel was painted with
};

class ProgressRepaint : public ::testing::TestWithParam<TRepaintCase> {
protected:
    void SetUp() override { ResetDVarGlob(); }
};

TEST_P(ProgressRepaint, PanelRepaintsAtOnceAtEachNewMultipleOfTen)
{
    TMainFormBase form;
    form.resize(1200, 600);
    form.show();
    QApplication::processEvents(); // the first showing is done
    TPanelPaints paints(form);
    {
        TProgress progress(GetParam().Count);
        EXPECT_EQ(form.StatusBar1->Panel(3).Style, psOwnerDraw);
        for (int k = 1; k <= GetParam().Count; ++k)
            progress.Step(k);
    }
    EXPECT_EQ(paints.Percents, GetParam().Painted);
    EXPECT_EQ(form.StatusBar1->Panel(3).Style, psText);
}

INSTANTIATE_TEST_SUITE_P(Counts, ProgressRepaint,
                         ::testing::Values(TRepaintCase{1, {100}}, TRepaintCase{2, {100}}, TRepaintCase{3, {50, 100}},
                                           TRepaintCase{21, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                                           TRepaintCase{101, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                                           TRepaintCase{1000, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}));

TEST_F(MainFormBaseTest, ProgressRestoresPanelAndCursorWhenTheLoopThrows)
{
    TMainFormBase form;
    form.StatusBar1->SetPanelText(3, "Длина: 12");
    try {
        TProgress progress(10);
        EXPECT_EQ(form.StatusBar1->Panel(3).Style, psOwnerDraw);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        progress.Step(1);
        throw std::runtime_error("Ошибка в объекте N=1");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(form.StatusBar1->Panel(3).Style, psText);
    EXPECT_EQ(form.StatusBar1->PanelText(3), "Длина: 12");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainFormBaseTest, ProgressWithoutHourglassLeavesTheCursor)
{
    TMainFormBase form;
    TProgress progress(10, false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form.StatusBar1->Panel(3).Style, psOwnerDraw);
}

// The progress bar at 50 %: blue from one pixel inside the panel over half
// of its width, white text inside the blue part, the rest untouched.
TEST_F(MainFormBaseTest, ProgressBarPaintsHalfThePanelBlueWithTheWhitePercentage)
{
    TMainFormBase form;
    form.resize(1200, 600);
    form.show();
    QApplication::processEvents();
    form.StatusBar1->SetPanelStyle(3, psOwnerDraw);
    ProgressPercent = 50;
    const QImage bar = form.StatusBar1->grab().toImage();
    const QRect panel = form.StatusBar1->PanelRect(3);
    const int left = panel.left() + 1;
    const int right = panel.left() + panel.width() - 1; // exclusive
    const int top = panel.top() + 1;
    const int bottom = panel.top() + panel.height() - 1;
    const int filledRight = left + (right - left) * 50 / 100;
    const QColor blue(0, 0, 255);
    const int midY = (top + bottom) / 2;

    // The one-pixel margin is not blue; the bar starts right after it.
    EXPECT_NE(bar.pixelColor(panel.left(), midY), blue);
    EXPECT_NE(bar.pixelColor(left + 2, panel.top()), blue);
    EXPECT_EQ(bar.pixelColor(left, top), blue);
    EXPECT_EQ(bar.pixelColor(left, bottom - 1), blue);
    EXPECT_EQ(bar.pixelColor(filledRight - 1, top), blue);
    EXPECT_NE(bar.pixelColor(filledRight, top), blue);
    EXPECT_NE(bar.pixelColor(right - 2, midY), blue);

    int white = 0, other = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < filledRight; ++x) {
            const QColor c = bar.pixelColor(x, y);
            if (c == QColor(Qt::white))
                ++white;
            else if (c != blue)
                ++other;
        }
    EXPECT_GT(white, 20); // "50 %" in white
    EXPECT_EQ(other, 0);  // nothing but blue and the white text
    // The text sits in the middle of the bar: no white near its ends.
    for (int y = top; y < bottom; ++y) {
        EXPECT_EQ(bar.pixelColor(left + 3, y), blue);
        EXPECT_EQ(bar.pixelColor(filledRight - 4, y), blue);
    }
}

TEST_F(MainFormBaseTest, ProgressBarAtZeroShowsNoText)
{
    TMainFormBase form;
    form.resize(1200, 600);
    form.show();
    QApplication::processEvents();
    form.StatusBar1->SetPanelStyle(3, psOwnerDraw);
    ProgressPercent = 0;
    const QImage bar = form.StatusBar1->grab().toImage();
    const QRect panel = form.StatusBar1->PanelRect(3);
    int blueOrWhite = 0;
    for (int y = panel.top(); y <= panel.bottom(); ++y)
        for (int x = panel.left(); x <= panel.right(); ++x) {
            const QColor c = bar.pixelColor(x, y);
            blueOrWhite += c == QColor(0, 0, 255) || c == QColor(Qt::white);
        }
    EXPECT_EQ(blueOrWhite, 0);
}

} // namespace
