// The colour library: its file, the editor that writes it and the picker
// that takes a pen and a brush from it.
#include "dialogkit/ColorLibUnit.h"
#include "dialogkit/CreaColLibUnit.h"

#include "DialogTestKit.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "support/RecordingCanvas.h"

#include <QAbstractButton>
#include <QImage>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace dlgtest;

namespace {

class ColorLib : public ::testing::Test {
protected:
    void SetUp() override { SetColorLibFolder(Dir.path().toStdString()); }
    void TearDown() override { SetColorLibFolder(""); }
    std::string Path() const { return Dir.filePath("ColorLib.txt").toStdString(); }
    void WriteLib(const std::vector<std::string>& lines) { WriteTextLines(Path(), lines); }
    QTemporaryDir Dir;
};

std::vector<std::string> Lines(std::initializer_list<const char*> first, const char* rest = "clWhite")
{
    std::vector<std::string> lines(first.begin(), first.end());
    while (lines.size() < 18) lines.push_back(rest);
    return lines;
}

void Press(QDialog& f, const std::string& swatch) { QTest::mouseClick(&Get<QWidget>(f, swatch), Qt::LeftButton); }
TColor SwatchColor(QDialog& f, const std::string& swatch) { return Get<TColorShape>(f, swatch).Color(); }
void Mix(QDialog& f, int r, int g, int b)
{
    Get<QScrollBar>(f, "ScrollBar1").setValue(r);
    Get<QScrollBar>(f, "ScrollBar2").setValue(g);
    Get<QScrollBar>(f, "ScrollBar3").setValue(b);
}

TEST(ColorLibText, NamesTheSixteenStandardColoursAndWritesOthersInHex)
{
    struct Case {
        TColor C;
        const char* Text;
    };
    for (const Case c : {Case{clBlack, "clBlack"}, Case{clMaroon, "clMaroon"}, Case{clTeal, "clTeal"},
                         Case{clSilver, "clSilver"}, Case{clRed, "clRed"}, Case{clFuchsia, "clFuchsia"},
                         Case{clWhite, "clWhite"}, Case{RGB(255, 128, 64), "$004080FF"},
                         Case{clMoneyGreen, "$00C0DCC0"}, Case{RGB(1, 2, 3), "$00030201"}})
        EXPECT_EQ(ColorLibText(c.C), c.Text);
}

// The user's library is kept in the user's data folder (which the test run
// points into a temporary folder), never beside the program in the build.
TEST_F(ColorLib, TheFileLivesInTheUsersDataFolderUnlessTestsMoveIt)
{
    EXPECT_EQ(ColorLibFileName(), Path());
    SetColorLibFolder("");
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(ColorLibFileName(), PathJoin(home.toStdString(), "Norix/ColorLib.txt"));
}

TEST_F(ColorLib, SavingUntouchedSwatchesWritesEighteenWhites)
{
    Showing("CreaColLibForm", [](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Создание библиотеки цветов");
        EXPECT_EQ(Text(f, "Label10"), "R");
        EXPECT_EQ(Text(f, "Label11"), "G");
        EXPECT_EQ(Text(f, "Label12"), "B");
        EXPECT_EQ(Text(f, "Label13"), "Контур");
        EXPECT_EQ(Text(f, "Label14"), "Заливка");
        EXPECT_EQ(Text(f, "Label1"), "Гидрография");
        EXPECT_EQ(Text(f, "Label4"), "Кварталы неогнестойкие(1:25000 и мельче)");
        EXPECT_EQ(Text(f, "Label9"), "Прочие объекты");
        for (const char* e : {"Edit1", "Edit2", "Edit3"}) EXPECT_EQ(Text(f, e), "0");
        EXPECT_EQ(Get<QScrollBar>(f, "ScrollBar1").maximum(), 255);
        EXPECT_EQ(SwatchColor(f, "Shape4"), clBlack);
        EXPECT_EQ(SwatchColor(f, "ContourShape1"), clWhite);
        return Click(f, "Button1");
    }, [] { ShowCreaColLibForm(nullptr); });
    EXPECT_EQ(ReadWholeFile(Path()), JoinLinesCrlf(std::vector<std::string>(18, "clWhite")));
}

TEST_F(ColorLib, TheEditorPaintsSwatchesWithTheMixedColourAndSavesThemInOrder)
{
    WriteLib(Lines({"clBlue", "$00112233", "255"}));
    Showing("CreaColLibForm", [](QDialog& f) {
        // the library's colours, contour and fill of each category in turn
        EXPECT_EQ(SwatchColor(f, "ContourShape1"), clBlue);
        EXPECT_EQ(SwatchColor(f, "FillShape1"), 0x112233u);
        EXPECT_EQ(SwatchColor(f, "ContourShape2"), clRed);
        Mix(f, 255, 128, 64);
        EXPECT_EQ(Text(f, "Edit1"), "255");
        EXPECT_EQ(Text(f, "Edit2"), "128");
        EXPECT_EQ(Text(f, "Edit3"), "64");
        EXPECT_EQ(SwatchColor(f, "Shape4"), RGB(255, 128, 64));
        Press(f, "FillShape2");
        Type(f, "Edit3", "0"); // a typed value moves its bar
        EXPECT_EQ(Get<QScrollBar>(f, "ScrollBar3").value(), 0);
        Press(f, "ContourShape9");
        return Click(f, "Button1");
    }, [] { ShowCreaColLibForm(nullptr); });
    const std::vector<std::string> expected = {"clBlue",  "$00112233", "clRed",   "$004080FF", "clWhite", "clWhite",
                                               "clWhite", "clWhite",   "clWhite", "clWhite",   "clWhite", "clWhite",
                                               "clWhite", "clWhite",   "clWhite", "clWhite",   "$000080FF", "clWhite"};
    EXPECT_EQ(ReadTextLines(Path()), expected);
}

TEST_F(ColorLib, CancelWritesNothing)
{
    WriteLib(Lines({"clRed"}));
    const std::string before = ReadWholeFile(Path());
    Showing("CreaColLibForm", [](QDialog& f) {
        Mix(f, 0, 0, 255);
        Press(f, "ContourShape1");
        return Click(f, "Button2");
    }, [] { ShowCreaColLibForm(nullptr); });
    EXPECT_EQ(ReadWholeFile(Path()), before);
}

TEST_F(ColorLib, ADamagedLibraryIsReportedAndWhatCouldBeReadIsShown)
{
    struct Case {
        std::vector<std::string> Lines;
        const char* Message;
        TColor Contour1, Fill1, Contour2;
    };
    const std::vector<Case> cases = {
        {Lines({"clRed", "Красный", "clLime"}), "строка 2 \"Красный\" не является цветом", clRed, clWhite, clLime},
        {{"clRed", "clBlue"}, "в файле 2 строк вместо 18", clRed, clBlue, clWhite},
    };
    for (const Case& c : cases) {
        WriteLib(c.Lines);
        const std::string before = ReadWholeFile(Path());
        for (bool editor : {true, false}) {
            TScriptedUi ui;
            ui.ExpectMessage(c.Message);
            ui.ExpectModal([&](QDialog& f) {
                EXPECT_EQ(SwatchColor(f, "ContourShape1"), c.Contour1);
                EXPECT_EQ(SwatchColor(f, "FillShape1"), c.Fill1);
                EXPECT_EQ(SwatchColor(f, "ContourShape2"), c.Contour2);
                return int(mrCancel);
            });
            if (editor) {
                ShowCreaColLibForm(nullptr);
            } else {
                TColor pen = 0, brush = 0;
                uint8_t ps = 0, bs = 0, ok = 0, one = 0, all = 0;
                int32_t width = 1;
                ShowColLibFrm(nullptr, pen, brush, ps, bs, width, ok, one, all);
            }
            ui.Verify();
            EXPECT_EQ(ReadWholeFile(Path()), before);
        }
    }
}

TEST_F(ColorLib, AFailedSaveIsReportedAndTheEditorStaysOpen)
{
    SetColorLibFolder(Dir.filePath("no such folder").toStdString());
    TScriptedUi ui;
    ui.ExpectModal([&](QDialog& f) {
        EXPECT_EQ(Click(f, "Button1"), mrNone);
        EXPECT_EQ(ui.Prompts.size(), 2u);
        return Click(f, "Button2");
    });
    ui.ExpectMessage("ColorLib.txt");
    ShowCreaColLibForm(nullptr);
    ui.Verify();
}

// --- the picker ---------------------------------------------------------------

struct TPick {
    TColor Pen = 0, Brush = 0;
    uint8_t PenStyle = 0, BrushStyle = 0;
    int32_t Width = 0;
    uint8_t Ok = 0, ForSelected = 0, ForAll = 0;
    friend bool operator==(const TPick&, const TPick&) = default;
};

std::ostream& operator<<(std::ostream& os, const TPick& p)
{
    return os << "pen " << std::hex << p.Pen << " brush " << p.Brush << std::dec << " styles " << int(p.PenStyle)
              << "/" << int(p.BrushStyle) << " width " << p.Width << " ok " << int(p.Ok) << " scope "
              << int(p.ForSelected) << int(p.ForAll);
}

TPick Pick(TPick start, const std::function<int(QDialog&)>& act, bool noScopeMessage = false)
{
    TScriptedUi ui;
    ui.ExpectModal(act, "ColorLibFrm");
    if (noScopeMessage) ui.ExpectMessage("Не указали что изменять");
    ShowColLibFrm(nullptr, start.Pen, start.Brush, start.PenStyle, start.BrushStyle, start.Width, start.Ok,
                  start.ForSelected, start.ForAll);
    ui.Verify();
    return start;
}

TEST_F(ColorLib, ThePickerShowsTheLibrary)
{
    WriteLib(Lines({"clNavy", "clYellow"}, "$00102030"));
    Pick({}, [](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Библиотека цветов");
        EXPECT_EQ(Text(f, "GroupBox2"), "Карандаш");
        EXPECT_EQ(Text(f, "GroupBox3"), "Заливка");
        EXPECT_EQ(Text(f, "GroupBox1"), "Принять");
        EXPECT_EQ(Text(f, "RadioButton1"), "Для выбранного объекта");
        EXPECT_EQ(Text(f, "RadioButton2"), "Для всех объектов данного типа");
        EXPECT_FALSE(Checked(f, "RadioButton1"));
        EXPECT_FALSE(Checked(f, "RadioButton2"));
        const char* hints[6] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Get<QWidget>(f, "SpeedButton" + std::to_string(i + 1)).toolTip().toStdString(), hints[i]);
        EXPECT_TRUE(Has(f, "SpeedButton14"));
        EXPECT_EQ(Get<QSpinBox>(f, "SpinEdit1").value(), 1);
        EXPECT_EQ(Text(f, "Label6"), "Леса и сады");
        EXPECT_EQ(SwatchColor(f, "ContourShape1"), clNavy);
        EXPECT_EQ(SwatchColor(f, "FillShape1"), clYellow);
        EXPECT_EQ(SwatchColor(f, "FillShape9"), 0x102030u);
        return int(mrCancel);
    });
}

// The hatch buttons show the hatch the map draws: forward diagonal lines run
// down to the right ("\\"), backward ones up to the right ("/").
TEST_F(ColorLib, TheDiagonalHatchButtonsShowTheirOwnHatch)
{
    WriteLib(Lines({"clNavy"}));
    Pick({}, [](QDialog& f) {
        // how many black pixels continue down to the right, and up to the right
        auto runs = [](const QImage& img) {
            int down = 0, up = 0;
            for (int y = 4; y < img.height() - 4; ++y)
                for (int x = 4; x < img.width() - 4; ++x) {
                    if (qGray(img.pixel(x, y)) > 64) continue;
                    if (qGray(img.pixel(x + 1, y + 1)) <= 64) ++down;
                    if (qGray(img.pixel(x + 1, y - 1)) <= 64) ++up;
                }
            return std::pair{down, up};
        };
        for (const char* hint : {"FDiagonal", "BDiagonal"}) {
            QAbstractButton* button = nullptr;
            for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
                if (b->toolTip() == QString::fromLatin1(hint)) button = b;
            EXPECT_NE(button, nullptr) << hint;
            if (!button) continue;
            const auto [down, up] = runs(button->icon().pixmap(32, 16).toImage());
            if (std::string(hint) == "FDiagonal") EXPECT_GT(down, up * 3) << hint;
            else EXPECT_GT(up, down * 3) << hint;
        }
        return int(mrCancel);
    });
}

TEST_F(ColorLib, ThePickerReportsWhatWasPressed)
{
    WriteLib(Lines({"clNavy", "clYellow", "clGreen", "$00102030"}));
    const TPick start{0x111111, 0x222222, 3, 2, 2, 5, 5, 5};
    struct Case {
        const char* What;
        std::function<void(QDialog&)> Act;
        const char* Close; // nullptr: the close box
        bool NoScope;
        TPick Result;
    };
    const std::vector<Case> cases = {
        {"contour, fill, styles and width for the selected object",
         [](QDialog& f) {
             Press(f, "ContourShape2");
             Press(f, "FillShape1");
             Check(f, "SpeedButton2"); // dash
             Check(f, "SpeedButton11"); // backward diagonal
             Get<QSpinBox>(f, "SpinEdit1").setValue(4);
             Check(f, "RadioButton1");
         },
         "Button1", false, {clGreen, clYellow, 1, 5, 4, 1, 1, 0}},
        {"for all objects of the type; a pen style takes the spin's width",
         [](QDialog& f) {
             Press(f, "FillShape2");
             Check(f, "SpeedButton6"); // clear
             Check(f, "RadioButton2");
         },
         "Button1", false, {0x111111, 0x102030, 5, 2, 2, 1, 0, 1}},
        {"the brush style none takes white whatever fill was pressed",
         [](QDialog& f) {
             Press(f, "FillShape1");
             Check(f, "SpeedButton14");
             Check(f, "RadioButton1");
         },
         "Button1", false, {0x111111, clWhite, 3, 1, 2, 1, 1, 0}},
        {"OK without a scope: the choice with Ok 0",
         [](QDialog& f) { Get<QSpinBox>(f, "SpinEdit1").setValue(3); }, "Button1", true,
         {0x111111, 0x222222, 3, 2, 3, 0, 0, 0}},
        {"Cancel keeps the pen and brush",
         [](QDialog& f) {
             Press(f, "ContourShape1");
             Check(f, "SpeedButton7");
             Check(f, "RadioButton1");
         },
         "Button2", false, {0x111111, 0x222222, 3, 2, 2, 0, 0, 0}},
        {"the close box keeps them too",
         [](QDialog& f) {
             Press(f, "FillShape1");
             Check(f, "RadioButton2");
         },
         nullptr, false, {0x111111, 0x222222, 3, 2, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const TPick got = Pick(start, [&](QDialog& f) {
            EXPECT_EQ(Get<QSpinBox>(f, "SpinEdit1").value(), 2); // the width passed in
            c.Act(f);
            return c.Close ? Click(f, c.Close) : int(mrCancel);
        }, c.NoScope);
        EXPECT_EQ(got, c.Result) << c.What;
    }
}

TEST_F(ColorLib, TheSpinOnlyChangedGivesThatWidthAndZerosElsewhere)
{
    // the case of a caller that starts from nothing
    const TPick got = Pick({}, [](QDialog& f) {
        Get<QSpinBox>(f, "SpinEdit1").setValue(3);
        return Click(f, "Button1");
    }, true);
    EXPECT_EQ(got, (TPick{0, 0, 0, 0, 3, 0, 0, 0}));
}

TEST(ColorLibPreviews, DrawTheLineAndTheRectangle)
{
    TRecordingCanvas canvas;
    DrawPenPreview(canvas, 120, clRed, psDash, 3);
    DrawBrushPreview(canvas, 120, 40, clBlue, bsCross);
    ASSERT_EQ(canvas.Shorts(), (std::vector<std::string>{"MoveTo(5,10)", "LineTo(115,10)", "Rectangle(0,0,120,40)"}));
    EXPECT_EQ(canvas.Calls[1].Pen.Color, clRed);
    EXPECT_EQ(canvas.Calls[1].Pen.Style, psDash);
    EXPECT_EQ(canvas.Calls[1].Pen.Width, 3);
    EXPECT_EQ(canvas.Calls[2].Brush.Color, clBlue);
    EXPECT_EQ(canvas.Calls[2].Brush.Style, bsCross);
}

} // namespace
