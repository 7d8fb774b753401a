#pragma once
// The few class-library components the shared units reach on the main window,
// as Qt widgets with the same behaviour: the map image, the status bars with
// their panels, the hidden rich-text line store, the semantics box, menu items
// and tool-bar buttons.

#include "platform/Graphics.h"

#include <QAction>
#include <QComboBox>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;

// The map image: a widget showing a picture whose canvas every map drawing
// goes to. Not-xor rubber bands need the picture to be a real image.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    // The picture's canvas (raster, 96 pixels per inch).
    TCanvas& Canvas();
    QImage& Picture(); // finishes open drawing first
    int PictureWidth() const;
    int PictureHeight() const;
    // New size; the picture is filled white.
    void SetPictureSize(int width, int height);
    // Shows what was drawn (the widget repaints from the picture). Whatever
    // is drawn on the canvas asks for this by itself, so a drawing made
    // outside a redraw (vertex marks, rubber bands, the blink) is shown.
    void Refresh();

    // Picture coordinates. A double click comes as a second mouse down with
    // ssDouble in the shift state.
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(TShiftState, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QImage Image_;
    std::unique_ptr<TRasterCanvas> Canvas_;
    bool UpdatePending_ = false; // a repaint is asked for and not yet done
};

enum TStatusPanelStyle { psText, psOwnerDraw };

struct TStatusPanel {
    std::string Text;
    int Width = 100;
    TStatusPanelStyle Style = psText;
};

// A status bar with fixed panels. A panel in owner-draw style is painted by
// OnDrawPanel.
class TStatusBar : public QWidget {
    Q_OBJECT
public:
    TStatusBar(int panelCount, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(Panels_.size()); }
    const TStatusPanel& Panel(int i) const { return Panels_.at(static_cast<size_t>(i)); }
    const std::string& PanelText(int i) const { return Panel(i).Text; }
    void SetPanelText(int i, const std::string& text);
    void SetPanelStyle(int i, TStatusPanelStyle style);
    void SetPanelWidth(int i, int width);
    // The rectangle of a panel inside the bar.
    QRect PanelRect(int i) const;
    // Paints the bar now, without waiting for the event loop (the long
    // loops show their progress this way). A hidden bar paints nothing.
    void RepaintNow();

    // Paints an owner-draw panel; the rectangle is the panel's inside (within
    // its frame) and the painter is clipped to it.
    std::function<void(TStatusBar&, int panel, QPainter&, const QRect&)> OnDrawPanel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<TStatusPanel> Panels_;
};

// A hidden rich-text box used as a store of lines.
class TRichEdit : public QWidget {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget* parent = nullptr);
    std::vector<std::string> Lines;
};

// The tool bar's semantics box: items and the chosen index (-1 none).
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);
    void Clear();
    void AddItem(const std::string& text);
    int ItemCount() const { return count(); }
    std::string Item(int i) const;
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int i) { setCurrentIndex(i); }
    // The user chose an item (not called when the program sets the index).
    std::function<void()> OnClick;
};

// A menu item (over a QAction): caption, hint, enabled, checked, visible.
class TMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* parent = nullptr);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    std::string Hint() const;
    void SetHint(const std::string& hint);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on);
    bool Visible() const { return isVisible(); }
    void SetVisible(bool on) { setVisible(on); }
    // As in the class library, a click does not change the check mark unless
    // AutoCheck is set; the click handler sets it.
    bool AutoCheck = false;
    std::function<void()> OnClick;
};

// A tool-bar button (over a QAction): down state, enabled, hint. A button of
// a group (GroupIndex above 0) is a toggle: a click puts it down or up before
// OnClick runs; any button can be put down by the program.
class TToolButton : public QAction {
    Q_OBJECT
public:
    explicit TToolButton(QObject* parent = nullptr);
    int GroupIndex() const { return GroupIndex_; }
    void SetGroupIndex(int group);
    bool Down() const { return isChecked(); }
    void SetDown(bool on);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    std::string Hint() const;
    void SetHint(const std::string& hint);
    std::function<void()> OnClick;

private:
    int GroupIndex_ = 0;
};
