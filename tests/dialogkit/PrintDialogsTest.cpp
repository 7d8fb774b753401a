// The print scale, margin and paper size dialogs.
#include "dialogkit/OtstupUnit.h"
#include "dialogkit/PaperSizeUnit.h"
#include "dialogkit/PrnEshelUnit.h"

#include "DialogTestKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace dlgtest;

namespace {

// --- ShowPrnEshelFrm ----------------------------------------------------------

struct PrnEshelCase {
    const char* What;
    std::vector<const char*> Press; // buttons and check boxes, in order
    const char* Free;               // typed as the free denominator, or nullptr
    const char* Close;              // "Button1" OK, "Button2" Cancel, nullptr the close box
    bool NoScaleMessage;
    long double Factor;
    double ScaleDenom;
    uint8_t Format, Frame;
};

std::ostream& operator<<(std::ostream& os, const PrnEshelCase& c) { return os << c.What; }

class PrnEshelFrm : public ::testing::TestWithParam<PrnEshelCase> {};

TEST_P(PrnEshelFrm, ReportsScaleFormatAndFrame)
{
    const PrnEshelCase& c = GetParam();
    long double factor = 99;
    double denom = 99;
    uint8_t format = 99, frame = 99;
    TScriptedUi ui;
    ui.ExpectModal([&](QDialog& f) {
        for (const char* b : c.Press) Check(f, b);
        if (c.Free) Type(f, "Edit1", c.Free);
        return c.Close ? Click(f, c.Close) : int(mrCancel);
    }, "PrnEshelFrm");
    if (c.NoScaleMessage) ui.ExpectMessage("Не указан масштаб.");
    ShowPrnEshelFrm(nullptr, factor, denom, format, frame);
    ui.Verify();
    EXPECT_NEAR(static_cast<double>(factor), static_cast<double>(c.Factor), 1e-12);
    EXPECT_EQ(denom, c.ScaleDenom);
    EXPECT_EQ(format, c.Format);
    EXPECT_EQ(frame, c.Frame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrnEshelFrm,
    ::testing::Values(
        PrnEshelCase{"1:10 000 on A3", {"RadioButton5"}, nullptr, "Button1", false, 2.3743717L, 10000, 3, 0},
        PrnEshelCase{"1:500 on A0 with the frame", {"RadioButton1", "RadioButton11", "CheckBox2"}, nullptr, "Button1",
                     false, 23.6344556L, 500, 0, 1},
        PrnEshelCase{"1:500 000", {"RadioButton10"}, nullptr, "Button1", false, 2.3743717L * 10000 / 500000, 500000,
                     3, 0},
        PrnEshelCase{"a free scale wins over a checked one", {"RadioButton1", "CheckBox1"}, "25000", "Button1", false,
                     2.3743717L * 10000 / 25000, 25000, 3, 0},
        PrnEshelCase{"a free scale unchecked again", {"RadioButton2", "CheckBox1", "CheckBox1"}, nullptr, "Button1",
                     false, 2.3743717L * 10000 / 1000, 1000, 3, 0},
        PrnEshelCase{"no scale", {"CheckBox2"}, nullptr, "Button1", true, 0, 0, 3, 1},
        PrnEshelCase{"a free scale of 0", {"CheckBox1"}, "0", "Button1", true, 0, 0, 3, 0},
        PrnEshelCase{"a free scale that is no number", {"RadioButton5", "CheckBox1"}, "1:25000", "Button1", true, 0, 0,
                     3, 0},
        PrnEshelCase{"a negative free scale", {"CheckBox1"}, "-5000", "Button1", true, 0, 0, 3, 0},
        PrnEshelCase{"cancelled", {"RadioButton5", "RadioButton11", "CheckBox2"}, nullptr, "Button2", false, 0, 0, 0, 0},
        PrnEshelCase{"closed", {"RadioButton5"}, nullptr, nullptr, false, 0, 0, 0, 0}));

TEST(PrnEshelFrm, EveryShowingStartsAfresh)
{
    const char* captions[10] = {"1:500",    "1:1000",   "1:2000",    "1:5000",    "1:10 000",
                                "1:25 000", "1:50 000", "1:100 000", "1:200 000", "1:500 000"};
    long double factor = 0;
    double denom = 0;
    uint8_t format = 0, frame = 0;
    Showing("PrnEshelFrm", [](QDialog& f) {
        Check(f, "RadioButton3");
        Check(f, "CheckBox2");
        return Click(f, "Button1");
    }, [&] { ShowPrnEshelFrm(nullptr, factor, denom, format, frame); });
    EXPECT_EQ(denom, 2000);
    Showing("PrnEshelFrm", [&](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "PrnEshelFrm");
        EXPECT_EQ(Text(f, "GroupBox1"), "Масштабы");
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(Text(f, "RadioButton" + std::to_string(i + 1)), captions[i]);
            EXPECT_FALSE(Checked(f, "RadioButton" + std::to_string(i + 1)));
        }
        EXPECT_EQ(Text(f, "GroupBox2"), "Printer Format");
        EXPECT_EQ(Text(f, "RadioButton11"), "A0");
        EXPECT_EQ(Text(f, "RadioButton12"), "A3");
        EXPECT_TRUE(Checked(f, "RadioButton12"));
        EXPECT_EQ(Text(f, "CheckBox1"), "Произвольный масштаб");
        EXPECT_FALSE(Checked(f, "CheckBox1"));
        EXPECT_EQ(Text(f, "CheckBox2"), "Рамку по условным знакам");
        EXPECT_FALSE(Checked(f, "CheckBox2"));
        EXPECT_FALSE(Shown(f, "Label1"));
        EXPECT_FALSE(Shown(f, "Edit1"));
        Check(f, "CheckBox1");
        EXPECT_EQ(Text(f, "Label1"), "Знаменатель масштаба");
        EXPECT_TRUE(Shown(f, "Label1"));
        EXPECT_TRUE(Shown(f, "Edit1"));
        EXPECT_EQ(f.focusWidget(), &Get<QWidget>(f, "Edit1"));
        Check(f, "CheckBox1");
        EXPECT_FALSE(Shown(f, "Edit1"));
        return Click(f, "Button2");
    }, [&] { ShowPrnEshelFrm(nullptr, factor, denom, format, frame); });
    // a cancel after an accepted showing reports nothing chosen
    EXPECT_EQ(factor, 0);
    EXPECT_EQ(denom, 0);
    EXPECT_EQ(format, 0);
    EXPECT_EQ(frame, 0);
}

// --- ShowOtstupFrm ------------------------------------------------------------

TEST(OtstupFrm, GivesTheMarginTypedHoweverTheWindowCloses)
{
    struct Case {
        const char* Typed; // nullptr: not edited
        int32_t Margin;    // -1: refused, the margin left as it was
    };
    for (const Case c : {Case{nullptr, 30}, Case{"45", 45}, Case{" 12 ", 12}, Case{"-5", -5}, Case{"2.5", -1},
                         Case{"", -1}, Case{"abc", -1}}) {
        int32_t margin = 7;
        bool refused = false;
        Showing("OtstupFrm", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "OtstupFrm");
            EXPECT_EQ(Text(f, "Label1"), "Отступ слева");
            EXPECT_EQ(Text(f, "Edit1"), "30");
            EXPECT_EQ(f.findChildren<QAbstractButton*>().size(), 0);
            if (c.Typed) Type(f, "Edit1", c.Typed);
            return int(mrCancel);
        }, [&] {
            try {
                ShowOtstupFrm(nullptr, margin);
            } catch (const std::exception& e) {
                refused = true;
                EXPECT_EQ(std::string(e.what()), std::string("Отступ слева: '") + c.Typed + "' - не целое число.");
            }
        });
        SCOPED_TRACE(c.Typed ? c.Typed : "(not edited)");
        EXPECT_EQ(refused, c.Margin == -1);
        EXPECT_EQ(margin, c.Margin == -1 ? 7 : c.Margin);
    }
}

// --- OpenParerSizeFrm / CloseParerSizeFrm -------------------------------------

TEST(ParerSizeFrm, StaysOpenWithoutWaitingUntilClosed)
{
    TScriptedUi ui; // no prompt at all: the window is not modal
    auto owner = std::make_unique<QWidget>();
    TParerSizeFrm* window = OpenParerSizeFrm(owner.get(), "420", "297.5");
    ASSERT_NE(window, nullptr);
    QPointer<QWidget> alive(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->parentWidget(), owner.get());
    EXPECT_EQ(window->windowTitle().toStdString(), "Paper Size");
    EXPECT_EQ(Text(*window, "Label1"), "Ширина");
    EXPECT_EQ(Text(*window, "Edit1"), "420");
    EXPECT_EQ(Text(*window, "Label2"), "мм");
    EXPECT_EQ(Text(*window, "Label3"), "Высота");
    EXPECT_EQ(Text(*window, "Edit2"), "297.5");
    EXPECT_EQ(Text(*window, "Label4"), "мм");
    CloseParerSizeFrm(window);
    EXPECT_TRUE(alive.isNull());
    // handing it back twice, or a null window, does nothing
    CloseParerSizeFrm(window);
    CloseParerSizeFrm(nullptr);
    EXPECT_TRUE(ui.Prompts.empty());
}

TEST(ParerSizeFrm, AWindowItsOwnerTookDownIsLetBe)
{
    auto owner = std::make_unique<QWidget>();
    TParerSizeFrm* window = OpenParerSizeFrm(owner.get(), "1", "2");
    ASSERT_NE(window, nullptr);
    owner.reset();
    CloseParerSizeFrm(window); // must not free it a second time
}

} // namespace
