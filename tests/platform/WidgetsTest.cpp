#include "platform/Widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The status bar

TEST(StatusBar, PanelsKeepTheirTextsWidthsAndStyles)
{
    TStatusBar bar(3);
    ASSERT_EQ(bar.PanelCount(), 3);
    bar.SetPanelText(0, "1:25000");
    bar.SetPanelText(2, "Слой: 5");
    bar.SetPanelWidth(1, 70);
    bar.SetPanelStyle(1, psOwnerDraw);
    EXPECT_EQ(bar.PanelText(0), "1:25000");
    EXPECT_EQ(bar.PanelText(1), "");
    EXPECT_EQ(bar.PanelText(2), "Слой: 5");
    EXPECT_EQ(bar.Panel(1).Width, 70);
    EXPECT_EQ(bar.Panel(1).Style, psOwnerDraw);
    EXPECT_EQ(bar.Panel(0).Style, psText);
    EXPECT_THROW(bar.SetPanelText(3, "x"), std::out_of_range);
}

// A text wider than its panel widens the panel (the later panels move
// along); a shorter one leaves it as wide as it was.
TEST(StatusBar, APanelGrowsToItsTextAndNeverShrinks)
{
    TStatusBar bar(3);
    for (int i = 0; i < 3; ++i) bar.SetPanelWidth(i, 50);
    const std::string text = "tip=3 |sem=3110 Река постоянная шириной до 3 м";
    bar.SetPanelText(1, text);
    const int advance = bar.fontMetrics().horizontalAdvance(QString::fromStdString(text));
    EXPECT_GE(bar.PanelRect(1).width() - 3, advance);
    EXPECT_EQ(bar.PanelRect(2).left(), bar.PanelRect(1).right() + 1 + 2 + 2);
    const int grown = bar.Panel(1).Width;
    bar.SetPanelText(1, "x");
    EXPECT_EQ(bar.Panel(1).Width, grown);
    bar.SetPanelText(0, "ok");
    EXPECT_EQ(bar.Panel(0).Width, 50);
}

TEST(StatusBar, PanelRectanglesLieSideBySideWithinTheirWidths)
{
    TStatusBar bar(3);
    bar.SetPanelWidth(0, 100);
    bar.SetPanelWidth(1, 50);
    bar.SetPanelWidth(2, 60);
    bar.resize(300, bar.sizeHint().height());
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        const QRect r = bar.PanelRect(i);
        EXPECT_GT(r.left(), left) << i;
        EXPECT_LT(r.right(), left + bar.Panel(i).Width) << i;
        EXPECT_GT(r.height(), 10) << i;
        EXPECT_LE(r.bottom(), bar.height() - 1) << i;
        left += bar.Panel(i).Width;
    }
    EXPECT_EQ(bar.sizeHint().width(), 210);
}

int DarkPixels(const QImage& image, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

TEST(StatusBar, TextPanelsShowTheirText)
{
    TStatusBar bar(2);
    bar.resize(250, bar.sizeHint().height());
    bar.SetPanelText(0, "1:25000");
    const QImage image = bar.grab().toImage();
    // Inside the frames: the text of panel 0, nothing in the empty panel 1.
    EXPECT_GT(DarkPixels(image, bar.PanelRect(0).adjusted(1, 1, -1, -1)), 10);
    EXPECT_EQ(DarkPixels(image, bar.PanelRect(1).adjusted(1, 1, -1, -1)), 0);
}

TEST(StatusBar, OwnerDrawPanelIsPaintedByTheCallbackWithItsRectangle)
{
    TStatusBar bar(3);
    bar.resize(320, bar.sizeHint().height());
    bar.SetPanelText(1, "not shown");
    bar.SetPanelStyle(1, psOwnerDraw);
    std::vector<std::tuple<TStatusBar*, int, QRect>> calls;
    bar.OnDrawPanel = [&](TStatusBar& b, int panel, QPainter& painter, const QRect& rect) {
        calls.emplace_back(&b, panel, rect);
        painter.fillRect(rect.adjusted(0, 0, 100, 0), Qt::red); // beyond the panel: clipped
    };
    const QImage image = bar.grab().toImage();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<0>(calls[0]), &bar);
    EXPECT_EQ(std::get<1>(calls[0]), 1);
    const QRect r = bar.PanelRect(1);
    EXPECT_EQ(std::get<2>(calls[0]), r);
    EXPECT_EQ(image.pixelColor(r.center()), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(r.topLeft()), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(bar.PanelRect(2).center()), QColor(Qt::red));
}

TEST(StatusBar, RepaintNowPaintsAtOnce)
{
    TStatusBar bar(4);
    bar.resize(400, bar.sizeHint().height());
    bar.SetPanelStyle(3, psOwnerDraw);
    int paints = 0;
    bar.OnDrawPanel = [&](TStatusBar&, int, QPainter&, const QRect&) { ++paints; };
    bar.show();
    QApplication::processEvents(); // the first showing
    const int before = paints;
    bar.RepaintNow();
    EXPECT_EQ(paints, before + 1);
    bar.RepaintNow();
    EXPECT_EQ(paints, before + 2);
}

// ---------------------------------------------------------------------------
// The map image

TEST(Image, PictureTakesItsSizeWhiteAndTheWidgetFollows)
{
    TImage image;
    image.SetPictureSize(30, 20);
    EXPECT_EQ(image.PictureWidth(), 30);
    EXPECT_EQ(image.PictureHeight(), 20);
    EXPECT_EQ(image.size(), QSize(30, 20));
    const QImage& picture = image.Picture();
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    int white = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            white += picture.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_EQ(white, 600);
}

TEST(Image, WhatTheCanvasDrawsIsShown)
{
    TImage image;
    image.SetPictureSize(20, 10);
    image.Canvas().SetPixel(3, 4, clRed);
    image.Canvas().Brush.Color = clBlue;
    image.Canvas().FillRect(Rect(10, 0, 20, 10));
    image.Refresh();
    const QImage shown = image.grab().toImage();
    EXPECT_EQ(shown.pixelColor(3, 4), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(15, 5), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 255, 255));
    // A new size starts white again.
    image.SetPictureSize(20, 10);
    EXPECT_EQ(image.Picture().pixel(3, 4), qRgb(255, 255, 255));
}

struct TMouseCall {
    std::string What;
    int Button;
    TShiftState Shift;
    int X, Y;
    friend bool operator==(const TMouseCall&, const TMouseCall&) = default;
};

void PrintTo(const TMouseCall& c, std::ostream* os)
{
    *os << c.What << "(" << c.Button << ", " << c.Shift << ", " << c.X << ", " << c.Y << ")";
}

void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(&w, &event);
}

TEST(Image, MouseEventsReachTheCallbacksWithButtonAndShiftState)
{
    TImage image;
    image.SetPictureSize(100, 100);
    std::vector<TMouseCall> calls;
    image.OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) { calls.push_back({"down", b, s, x, y}); };
    image.OnMouseMove = [&](TShiftState s, int x, int y) { calls.push_back({"move", -1, s, x, y}); };
    image.OnMouseUp = [&](TMouseButton b, TShiftState s, int x, int y) { calls.push_back({"up", b, s, x, y}); };

    Send(image, QEvent::MouseMove, {5, 6}, Qt::NoButton, Qt::NoButton);
    Send(image, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Send(image, QEvent::MouseMove, {11, 22}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    Send(image, QEvent::MouseButtonRelease, {12, 23}, Qt::LeftButton, Qt::NoButton);
    Send(image, QEvent::MouseButtonPress, {40, 41}, Qt::RightButton, Qt::RightButton, Qt::AltModifier);
    Send(image, QEvent::MouseButtonRelease, {40, 41}, Qt::RightButton, Qt::NoButton);
    Send(image, QEvent::MouseButtonDblClick, {7, 8}, Qt::LeftButton, Qt::LeftButton);
    Send(image, QEvent::MouseButtonPress, {1, 1}, Qt::MiddleButton, Qt::MiddleButton | Qt::LeftButton);

    const std::vector<TMouseCall> expected = {
        {"move", -1, 0, 5, 6},
        {"down", mbLeft, ssShift | ssLeft, 10, 20},
        {"move", -1, ssCtrl | ssLeft, 11, 22},
        {"up", mbLeft, 0, 12, 23},
        {"down", mbRight, ssAlt | ssRight, 40, 41},
        {"up", mbRight, 0, 40, 41},
        {"down", mbLeft, ssLeft | ssDouble, 7, 8},
        {"down", mbMiddle, ssMiddle | ssLeft, 1, 1},
    };
    EXPECT_EQ(calls, expected);
}

TEST(Image, MouseEventsWithoutCallbacksAreHarmless)
{
    TImage image;
    image.SetPictureSize(10, 10);
    Send(image, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    Send(image, QEvent::MouseMove, {2, 2}, Qt::NoButton, Qt::LeftButton);
    Send(image, QEvent::MouseButtonRelease, {2, 2}, Qt::LeftButton, Qt::NoButton);
    SUCCEED();
}

// ---------------------------------------------------------------------------
// The other components

TEST(ComboBox, ItemsAreAddedWithNothingChosenAndAUserChoiceCallsOnClick)
{
    TComboBox box;
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    box.AddItem("Дорога");
    box.AddItem("Река");
    EXPECT_EQ(box.ItemCount(), 2);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Item(1), "Река");
    box.SetItemIndex(1);
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(clicks, 0); // the program's choice is no click
    emit box.activated(0);
    EXPECT_EQ(clicks, 1);
    box.AddItem("Лес");
    EXPECT_EQ(box.ItemIndex(), 1);
    box.Clear();
    EXPECT_EQ(box.ItemCount(), 0);
    EXPECT_EQ(box.ItemIndex(), -1);
}

TEST(RichEdit, IsHiddenAndStoresLines)
{
    QWidget parent;
    auto* edit = new TRichEdit(&parent);
    parent.show();
    EXPECT_FALSE(edit->isVisible());
    edit->Lines = {"a;1", "b;2"};
    EXPECT_EQ(edit->Lines.size(), 2u);
}

TEST(MenuItem, AClickLeavesTheCheckToTheHandler)
{
    TMenuItem item;
    item.SetCaption("Названия карты");
    item.SetChecked(true);
    int clicks = 0;
    item.OnClick = [&] { ++clicks; };
    item.trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(item.Checked());
    item.OnClick = [&] { item.SetChecked(!item.Checked()); };
    item.trigger();
    EXPECT_FALSE(item.Checked());
    item.trigger();
    EXPECT_TRUE(item.Checked());
    EXPECT_EQ(item.Caption(), "Названия карты");
    item.SetHint("Показывать названия");
    EXPECT_EQ(item.Hint(), "Показывать названия");
}

TEST(MenuItem, AutoCheckTogglesBeforeTheHandler)
{
    TMenuItem item;
    item.AutoCheck = true;
    item.SetChecked(true);
    bool seen = true;
    item.OnClick = [&] { seen = item.Checked(); };
    item.trigger();
    EXPECT_FALSE(seen);
    EXPECT_FALSE(item.Checked());
}

TEST(ToolButton, AGroupButtonTogglesDownBeforeOnClick)
{
    TToolButton button;
    button.SetGroupIndex(3);
    std::vector<bool> seen;
    button.OnClick = [&] { seen.push_back(button.Down()); };
    button.trigger();
    button.trigger();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    button.SetDown(true);
    EXPECT_TRUE(button.Down());
    button.SetHint("Мигание");
    EXPECT_EQ(button.Hint(), "Мигание");
}

TEST(ToolButton, APlainButtonDoesNotStayDown)
{
    TToolButton button;
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.Down());
}

} // namespace
