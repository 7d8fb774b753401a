// What the user sees is what is there: a drawing a command makes on the map
// outside a redraw (the vertex marks of the vertex commands) reaches the
// screen without "Обновить экран", and the status bars' panels show their
// whole texts.

#include "ModeTestSupport.h"

#include <QEvent>
#include <QImage>

#include <functional>

namespace {

// Counts the paints of a widget.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

class PictureRefresh : public ModeWinTest {};

TEST_F(PictureRefresh, TheVertexMarksOfTheVertexCommandsAreShownAtOnce)
{
    const std::vector<std::pair<const char*, std::function<void(TForm1&)>>> commands = {
        {"Переместить точку", [](TForm1& f) { f.MovePoinMenuClick(); }},
        {"Удалить точку", [](TForm1& f) { f.DeletePointMenuClick(); }},
        {"Переместить объект", [](TForm1& f) { f.MoveObjMenuClick(); }},
        {"Удалить фрагмент", [](TForm1& f) { f.UdlineMenuClick(); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        TForm1& form = OpenSmallMap();
        form.MapCanvas = &form.Image->Canvas(); // the real map picture
        form.ShowButtonClick();
        form.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        CurrentObject = Object(1);
        ASSERT_NE(CurrentObject, nullptr);
        const QImage before = form.Image->Picture().copy();
        TPaintCounter counter;
        form.Image->installEventFilter(&counter);
        command(form);
        EXPECT_NE(form.Image->Picture(), before) << "no marks drawn";
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_GT(counter.Paints, 0) << "the marks stay off the screen";
        form.Image->removeEventFilter(&counter);
        Form.reset();
    }
}

// The blink paints the found object red and yellow; when it stops without a
// redraw (another command turns it off) the picture is given back as it was,
// and what was drawn over it meanwhile stays.
TEST_F(PictureRefresh, TheBlinkGivesBackWhatItPaintedWhenItStops)
{
    TForm1& form = OpenSmallMap();
    form.MapCanvas = &form.Image->Canvas();
    form.ShowButtonClick();
    form.FindObjectMode = 1;
    Press(form, At(8, 9));
    ASSERT_EQ(form.BlinkOn, 1);
    const QImage found = form.Image->Picture().copy(); // the find's own marks, if any
    form.Timer1Timer();
    form.Timer1Timer();
    form.Timer1Timer();
    EXPECT_NE(form.Image->Picture(), found) << "nothing blinked";
    form.BlinkOn = 0;
    form.Timer1Timer();
    EXPECT_EQ(form.Image->Picture(), found);

    // a vertex mark drawn over the blinking object stays
    form.BlinkOn = 1;
    form.Timer1Timer();
    form.MapCanvas->Pen = TPen{clBlue, 1, psSolid, pmCopy};
    const TPoint v = ScreenPoints3[1];
    form.MapCanvas->SetPixel(v.x, v.y, clBlue);
    form.BlinkOn = 0;
    form.Timer1Timer();
    EXPECT_EQ(form.Image->Picture().pixel(v.x, v.y) & 0xFFFFFF, 0x0000FFu);
}

// After the find shows an object's information and the clock has ticked,
// every text panel of both bars is at least as wide as its text.
TEST_F(PictureRefresh, TheStatusPanelsHoldTheirWholeTexts)
{
    TForm1& form = OpenSmallMap();
    form.FindObjectMode = 1;
    Press(form, At(8, 9));
    ASSERT_NE(CurrentObject, nullptr);
    form.Timer1Timer();
    int texts = 0;
    for (TStatusBar* bar : {form.StatusBar1, form.StatusBar2})
        for (int i = 0; i < bar->PanelCount(); ++i) {
            const std::string& text = bar->PanelText(i);
            if (text.empty() || bar->Panel(i).Style != psText) continue;
            ++texts;
            EXPECT_GE(bar->PanelRect(i).width() - 3, bar->fontMetrics().horizontalAdvance(QString::fromStdString(text)))
                << bar->objectName().toStdString() << " panel " << i << ": " << text;
        }
    EXPECT_GE(texts, 3);
}

} // namespace
