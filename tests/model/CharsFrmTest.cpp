// The characteristic editor: Pokaz fills the boxes of a layout from the text,
// OK stores type, text and orientation into CurrentChars with the text's
// length in CharsTextLength, every other way out stores nothing and leaves 0;
// values that the map file could not keep are refused with a message.

#include "ModelTestSupport.h"

#include "model/CharsFrm.h"
#include "model/CharsUnit.h"
#include "platform/Widgets.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

template <class T> T* Child(QWidget& form, const std::string& name)
{
    T* w = form.findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QLineEdit& Edit(QWidget& form, int k) { return *Child<QLineEdit>(form, "Edit" + std::to_string(k)); }
QRadioButton& Radio(QWidget& form, int k) { return *Child<QRadioButton>(form, "RadioButton" + std::to_string(k)); }
void Click(QWidget& form, const char* name) { Child<QPushButton>(form, name)->click(); }

// The layout whose radio button is checked (0: none or more than one).
int CheckedLayout(QWidget& form)
{
    int checked = 0;
    for (int k = 1; k <= 6; ++k)
        if (Radio(form, k).isChecked()) checked = checked == 0 ? k : -1;
    return checked < 0 ? 0 : checked;
}

void Press(QWidget& w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
}

void Type(QWidget& w, const QString& letter)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, letter);
    QCoreApplication::sendEvent(&w, &key);
}

// The edit boxes of each layout in the stored order of the values.
const std::map<int, std::vector<int>> kStoredOrder{
    {1, {1}}, {2, {2, 3}}, {3, {4}}, {4, {5, 6}}, {5, {7, 8, 9, 10, 11}}, {6, {16, 17, 15, 13, 14, 12}},
};

class CharsFrmTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Chars = TChars{};
        Chars.Anchor1 = {100, 200};
        Chars.Anchor2 = {100, 260};
        Chars.FontName = "Times New Roman";
        Chars.Size = 12;
        Chars.Color = clBlue;
        CurrentChars = &Chars;
        CharsTextLength = -7; // whatever an earlier showing left
    }
    void TearDown() override
    {
        CurrentChars = nullptr;
        CharsTextLength = 0;
        ModelTest::TearDown();
    }
    // Shows the editor as the main window does (Pokaz of `shown` when
    // given); the body works on the shown form and returns its result.
    int Run(const TChars* shown, const std::function<int(QDialog&)>& body)
    {
        Ui.ExpectModal(body, "CharsForm");
        return ShowCharsForm(nullptr, shown);
    }

    TChars Chars;
};

TEST_F(CharsFrmTest, OpensWithItsCaptionsAndFirstLayoutStandard)
{
    TCharsForm form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Характеристика объекта");
    EXPECT_EQ(Child<QLabel>(form, "StaticText1")->text().toStdString(), "Ориентировка");
    EXPECT_EQ(Radio(form, 7).text().toStdString(), "Стандартная");
    EXPECT_EQ(Radio(form, 8).text().toStdString(), "Произвольная");
    EXPECT_EQ(Child<QPushButton>(form, "OkBtn")->text().toStdString(), "OK");
    EXPECT_EQ(Child<QPushButton>(form, "CloseBtn")->text().toStdString(), "Cancel");
    EXPECT_EQ(CheckedLayout(form), 1);
    EXPECT_TRUE(Radio(form, 7).isChecked());
    EXPECT_FALSE(Radio(form, 8).isChecked());
    for (int k = 1; k <= 17; ++k) EXPECT_TRUE(Edit(form, k).text().isEmpty()) << k;
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(Child<QLabel>(form, "Shape" + std::to_string(k))->toolTip().toStdString(), "Точка привязки");
}

TEST_F(CharsFrmTest, PokazPutsEachValueInItsBoxForEveryLayout)
{
    const std::vector<std::string> values{"A1", "Б2", "3", "4.5", "ж", "66"};
    for (const auto& [layout, edits] : kStoredOrder) {
        for (uint8_t orientation : {uint8_t(1), uint8_t(2)}) {
            SCOPED_TRACE("layout " + std::to_string(layout) + " orientation " + std::to_string(orientation));
            TChars c;
            c.Type = static_cast<uint8_t>(layout);
            c.Orientation = orientation;
            for (size_t i = 0; i < edits.size(); ++i) c.Text += values[i] + ";";
            TCharsForm form;
            form.Pokaz(c);
            EXPECT_EQ(CheckedLayout(form), layout);
            EXPECT_EQ(Radio(form, 8).isChecked(), orientation == 2);
            EXPECT_EQ(Radio(form, 7).isChecked(), orientation != 2);
            std::map<int, std::string> expected;
            for (size_t i = 0; i < edits.size(); ++i) expected[edits[i]] = values[i];
            for (int k = 1; k <= 17; ++k)
                EXPECT_EQ(Edit(form, k).text().toStdString(), expected.count(k) ? expected[k] : "") << "Edit" << k;
            // and OK gives the same text back
            EXPECT_EQ(form.ComposedText(), c.Text);
        }
    }
}

TEST_F(CharsFrmTest, PokazOfLayoutSixDigitsFollowsTheStoredOrder)
{
    TChars c;
    c.Type = 6;
    c.Text = "1;2;3;4;5;6;";
    TCharsForm form;
    form.Pokaz(c);
    const std::map<int, std::string> expected{{16, "1"}, {17, "2"}, {15, "3"}, {13, "4"}, {14, "5"}, {12, "6"}};
    for (const auto& [k, v] : expected) EXPECT_EQ(Edit(form, k).text().toStdString(), v) << "Edit" << k;
}

TEST_F(CharsFrmTest, PokazOfFewerFieldsEmptiesTheRestOfTheLayout)
{
    TCharsForm form;
    for (int k : kStoredOrder.at(5)) Edit(form, k).setText("old");
    TChars c;
    c.Type = 5;
    c.Text = "7;;9;";
    form.Pokaz(c);
    EXPECT_EQ(Edit(form, 7).text().toStdString(), "7");
    EXPECT_EQ(Edit(form, 8).text().toStdString(), "");
    EXPECT_EQ(Edit(form, 9).text().toStdString(), "9");
    EXPECT_EQ(Edit(form, 10).text().toStdString(), "");
    EXPECT_EQ(Edit(form, 11).text().toStdString(), "");
    EXPECT_TRUE(Ui.Prompts.empty());
}

// Text that no box shows would be dropped by OK: the user is told what.
TEST_F(CharsFrmTest, PokazTellsWhatNoBoxShows)
{
    struct TCase {
        uint8_t Type;
        std::string Text;
        std::string Hidden;
    };
    const TCase cases[] = {
        {2, "12;ab", "ab"},           // a last piece without its ";"
        {1, "1;2;3;", "2;3;"},        // values past the layout's
        {4, "x;y;z", "z"},
        {9, "5;", "5;"},              // no layout, no box
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TChars chars;
        chars.Type = c.Type;
        chars.Text = c.Text;
        TCharsForm form;
        Ui.ExpectMessage("«" + c.Hidden + "»");
        form.Pokaz(chars);
        Ui.Verify();
    }
}

TEST_F(CharsFrmTest, PokazOfAnUnknownTypeFillsNothingAndKeepsTheLayout)
{
    TCharsForm form;
    Radio(form, 3).setChecked(true);
    TChars c;
    c.Type = 0;
    c.Orientation = 2;
    form.Pokaz(c);
    EXPECT_EQ(CheckedLayout(form), 3);
    EXPECT_TRUE(Radio(form, 8).isChecked());
    for (int k = 1; k <= 17; ++k) EXPECT_TRUE(Edit(form, k).text().isEmpty()) << k;
    EXPECT_TRUE(Ui.Prompts.empty());
}

TEST_F(CharsFrmTest, OkStoresTypeTextAndOrientationOfTheCheckedLayout)
{
    struct TCase {
        int Layout;
        bool Free;
        std::vector<std::string> Values; // in the stored order
        std::string Text;
        int32_t Length;
    };
    const TCase cases[] = {
        {1, false, {"125.4"}, "125.4;", 6},
        {2, true, {"Д", "12"}, "Д;12;", 5},
        {3, false, {"Ель"}, "Ель;", 4},
        {4, true, {"", "x"}, ";x;", 3},
        {5, false, {"", "", "", "", ""}, ";;;;;", 5},
        {6, true, {"1", "2", "3", "4", "5", "6"}, "1;2;3;4;5;6;", 12},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Chars.Type = 0;
        Chars.Text.clear();
        Chars.Orientation = 0;
        const TChars before = Chars;
        const int result = Run(nullptr, [&](QDialog& f) {
            // values typed into another layout are not stored
            Edit(f, c.Layout == 1 ? 2 : 1).setText("other");
            const std::vector<int>& edits = kStoredOrder.at(c.Layout);
            for (size_t i = 0; i < edits.size(); ++i) Edit(f, edits[i]).setText(QString::fromStdString(c.Values[i]));
            Radio(f, c.Layout).setChecked(true);
            Radio(f, c.Free ? 8 : 7).setChecked(true);
            Click(f, "OkBtn");
            return f.result();
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(Chars.Type, c.Layout);
        EXPECT_EQ(Chars.Text, c.Text);
        EXPECT_EQ(Chars.Orientation, c.Free ? 2 : 1);
        EXPECT_EQ(CharsTextLength, c.Length);
        // anchors and font stay the caller's
        EXPECT_EQ(Chars.Anchor1, before.Anchor1);
        EXPECT_EQ(Chars.Anchor2, before.Anchor2);
        EXPECT_EQ(Chars.FontName, before.FontName);
        EXPECT_EQ(Chars.Size, before.Size);
        EXPECT_EQ(Chars.Color, before.Color);
    }
}

TEST_F(CharsFrmTest, EditingAnExistingCharacteristicRoundTrips)
{
    Chars.Type = 5;
    Chars.Text = "А;Б;3;4;В;";
    Chars.Orientation = 2;
    const int result = Run(&Chars, [&](QDialog& f) {
        Edit(f, 10).setText("40");
        Click(f, "OkBtn");
        return f.result();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Chars.Type, 5);
    EXPECT_EQ(Chars.Text, "А;Б;3;40;В;");
    EXPECT_EQ(Chars.Orientation, 2);
    EXPECT_EQ(CharsTextLength, 11);
}

// Close, Esc, the close box and a form closed without a button: nothing is
// stored and CharsTextLength is 0, also after an earlier OK set it.
TEST_F(CharsFrmTest, EveryWayButOkStoresNothing)
{
    const std::vector<std::function<int(QDialog&)>> closes{
        [](QDialog& f) { Click(f, "CloseBtn"); return f.result(); },
        [](QDialog& f) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&f, &esc);
            return f.result();
        },
        [](QDialog& f) { f.close(); return f.result(); },
        [](QDialog&) { return int(mrCancel); },
    };
    for (size_t i = 0; i < closes.size(); ++i) {
        SCOPED_TRACE(i);
        Chars.Type = 2;
        Chars.Text = "a;b;";
        Chars.Orientation = 1;
        CharsTextLength = 4;
        const TChars before = Chars;
        const int result = Run(&Chars, [&](QDialog& f) {
            Edit(f, 2).setText("changed");
            Radio(f, 6).setChecked(true);
            Radio(f, 8).setChecked(true);
            return closes[i](f);
        });
        EXPECT_EQ(result, mrCancel);
        EXPECT_EQ(Chars, before);
        EXPECT_EQ(CharsTextLength, 0);
    }
}

TEST_F(CharsFrmTest, OkWithoutACurrentCharacteristicStoresNothing)
{
    CurrentChars = nullptr;
    const int result = Run(nullptr, [](QDialog& f) {
        Edit(f, 1).setText("5");
        Click(f, "OkBtn");
        return f.result();
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(CharsTextLength, 0);
}

// A value the map file cannot keep is refused: the message, the form stays
// open, nothing is stored; once mended, OK stores it.
TEST_F(CharsFrmTest, OkRefusesValuesTheMapFileCannotKeep)
{
    struct TCase {
        std::string Name;
        std::vector<std::string> Values; // layout 2
        std::string Message;
    };
    const TCase cases[] = {
        {"separator", {"1;2", "3"}, "«;»"},
        {"no Windows-1251 code", {"5", "日本"}, "Windows-1251"},
        {"256 characters", {std::string(253, 'a'), "b"}, "256"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Chars = TChars{};
        CurrentChars = &Chars;
        const TChars before = Chars;
        Ui.ExpectModal([&](QDialog& f) {
            Radio(f, 2).setChecked(true);
            Edit(f, 2).setText(QString::fromStdString(c.Values[0]));
            Edit(f, 3).setText(QString::fromStdString(c.Values[1]));
            Click(f, "OkBtn");
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(Chars, before);
            EXPECT_EQ(CharsTextLength, 0);
            // mended: one value shortened to a plain one
            Edit(f, 2).setText("1");
            Edit(f, 3).setText("2");
            Click(f, "OkBtn");
            return f.result();
        });
        Ui.ExpectMessage(c.Message);
        EXPECT_EQ(ShowCharsForm(nullptr, nullptr), mrOk);
        EXPECT_EQ(Chars.Text, "1;2;");
        EXPECT_EQ(CharsTextLength, 4);
        Ui.Verify();
    }
}

// The limit counts Windows-1251 characters (a Cyrillic letter is one), the
// separators included.
TEST_F(CharsFrmTest, TextOfExactly255CharactersIsStored)
{
    std::string cyrillic;
    for (int i = 0; i < 253; ++i) cyrillic += "ж";
    const int result = Run(nullptr, [&](QDialog& f) {
        Radio(f, 2).setChecked(true);
        Edit(f, 2).setText(QString::fromStdString(cyrillic));
        Edit(f, 3).setText(QString());
        Click(f, "OkBtn");
        return f.result();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Chars.Text, cyrillic + ";;");
    EXPECT_EQ(CharsTextLength, 255);
}

TEST_F(CharsFrmTest, PressingOrTypingIntoABoxPicksItsLayout)
{
    for (const auto& [layout, edits] : kStoredOrder) {
        for (int k : edits) {
            SCOPED_TRACE("Edit" + std::to_string(k));
            TCharsForm form;
            Radio(form, layout == 1 ? 2 : 1).setChecked(true);
            Press(Edit(form, k));
            EXPECT_EQ(CheckedLayout(form), layout);

            Radio(form, layout == 1 ? 2 : 1).setChecked(true);
            Type(Edit(form, k), QStringLiteral("q"));
            EXPECT_EQ(Edit(form, k).text().toStdString(), "q");
            EXPECT_EQ(CheckedLayout(form), layout);
        }
    }
}

TEST_F(CharsFrmTest, PressingASamplePicksItsLayout)
{
    TCharsForm form;
    for (int k : {4, 6, 1}) {
        Press(*Child<QWidget>(form, "Image" + std::to_string(k)));
        EXPECT_EQ(CheckedLayout(form), k);
    }
}

// Each sample is the layout drawn by the characteristics drawing, with the
// red anchor point; drawing it leaves the map view as it was.
TEST_F(CharsFrmTest, SamplesShowTheLayoutsAboutARedAnchor)
{
    ViewXTop = 4500000.5;
    ViewYLeft = 7300000.25;
    ViewScale = 0.125L;
    VectorizerMode = 1;
    TCharsForm form;
    EXPECT_EQ(ViewXTop, 4500000.5);
    EXPECT_EQ(ViewYLeft, 7300000.25);
    EXPECT_EQ(ViewScale, 0.125L);
    EXPECT_EQ(VectorizerMode, 1);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        auto* image = Child<TImage>(form, "Image" + std::to_string(k));
        const QImage& picture = image->Picture();
        const TPoint a = TCharsForm::SampleAnchor(k);
        EXPECT_EQ(picture.pixel(a.x, a.y), qRgb(255, 0, 0));
        int dark = 0, darkLeft = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 100 && qRed(picture.pixel(x, y)) < 200) {
                    ++dark;
                    if (x < a.x - 9) ++darkLeft;
                }
        EXPECT_GT(dark, 20);
        // layouts 2, 5 and 6 have values left of the anchor (the frame of
        // layout 3 reaches one working size to its left)
        EXPECT_EQ(darkLeft > 0, k == 2 || k == 5 || k == 6);
    }
}

} // namespace
