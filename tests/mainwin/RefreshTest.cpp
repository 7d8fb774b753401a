// What the user sees is what is there: a drawing a command makes on the map
// outside a redraw (the vertex marks of the vertex commands) reaches the
// screen without "Обновить экран".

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

} // namespace
