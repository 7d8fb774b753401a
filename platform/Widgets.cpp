#include "platform/Widgets.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

bool ButtonOf(Qt::MouseButton button, TMouseButton& out)
{
    switch (button) {
    case Qt::LeftButton: out = mbLeft; return true;
    case Qt::RightButton: out = mbRight; return true;
    case Qt::MiddleButton: out = mbMiddle; return true;
    default: return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TImage

TImage::TImage(QWidget* parent)
    : QWidget(parent),
      Image_(0, 0, QImage::Format_RGB32),
      Canvas_(std::make_unique<TRasterCanvas>(&Image_))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // the pointer's position is shown while no button is held
    setFixedSize(0, 0);
    Canvas_->OnDraw = [this] {
        if (UpdatePending_)
            return;
        UpdatePending_ = true;
        update();
    };
}

TImage::~TImage() = default;

TCanvas& TImage::Canvas()
{
    return *Canvas_;
}

QImage& TImage::Picture()
{
    return Canvas_->Image();
}

int TImage::PictureWidth() const
{
    return Image_.width();
}

int TImage::PictureHeight() const
{
    return Image_.height();
}

void TImage::SetPictureSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    Canvas_->Flush();
    Image_ = QImage(width, height, QImage::Format_RGB32);
    Image_.fill(Qt::white);
    Canvas_->Rebind(&Image_);
    setFixedSize(width, height); // the image sizes itself to its picture
    update();
}

void TImage::Refresh()
{
    UpdatePending_ = true;
    update();
}

void TImage::paintEvent(QPaintEvent* event)
{
    UpdatePending_ = false;
    QPainter painter(this);
    const QRect area = event->rect();
    const QImage& picture = Picture();
    painter.fillRect(area, Qt::white);
    painter.drawImage(area.topLeft(), picture, area);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (OnMouseDown && ButtonOf(event->button(), button)) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(button, ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (OnMouseDown && ButtonOf(event->button(), button)) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(button, ShiftOf(event->modifiers(), event->buttons()) | ssDouble, p.x(), p.y());
    }
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint p = event->position().toPoint();
        OnMouseMove(ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (OnMouseUp && ButtonOf(event->button(), button)) {
        const QPoint p = event->position().toPoint();
        OnMouseUp(button, ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

// ---------------------------------------------------------------------------
// TStatusBar
//
// Panels sit side by side from the left, each Width pixels wide including a
// 2-pixel gap on its right; each has a sunken one-pixel frame, and its inside
// is what PanelRect gives and an owner-draw panel paints.

namespace {
constexpr int StatusBarHeight = 20;
constexpr int PanelGap = 2;
constexpr int PanelTop = 2;
constexpr int PanelBottomMargin = 1;
// What a panel's width holds besides its text: the gap, the frame and the
// text's margins (see paintEvent).
constexpr int PanelTextMargin = PanelGap + 2 + 3 + 2;
} // namespace

TStatusBar::TStatusBar(int panelCount, QWidget* parent)
    : QWidget(parent), Panels_(static_cast<size_t>(std::max(panelCount, 0)))
{
    setFixedHeight(StatusBarHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAutoFillBackground(true);
}

void TStatusBar::SetPanelText(int i, const std::string& text)
{
    TStatusPanel& p = Panels_.at(static_cast<size_t>(i));
    if (p.Text == text)
        return;
    p.Text = text;
    // A panel grows to its text in the font the bar is shown in (the
    // panels after it move along); it never shrinks below its width.
    const int needed = fontMetrics().horizontalAdvance(QString::fromStdString(text)) + PanelTextMargin;
    if (needed > p.Width) {
        p.Width = needed;
        updateGeometry();
    }
    update();
}

void TStatusBar::SetPanelStyle(int i, TStatusPanelStyle style)
{
    TStatusPanel& p = Panels_.at(static_cast<size_t>(i));
    if (p.Style == style)
        return;
    p.Style = style;
    update();
}

void TStatusBar::SetPanelWidth(int i, int width)
{
    Panels_.at(static_cast<size_t>(i)).Width = std::max(width, 0);
    updateGeometry();
    update();
}

static QRect OuterRect(int left, int width, int barHeight)
{
    return QRect(left, PanelTop, std::max(width - PanelGap, 0),
                 std::max(barHeight - PanelTop - PanelBottomMargin, 0));
}

QRect TStatusBar::PanelRect(int i) const
{
    const size_t index = static_cast<size_t>(i);
    (void)Panels_.at(index);
    int left = 0;
    for (size_t k = 0; k < index; ++k)
        left += Panels_[k].Width;
    const QRect outer = OuterRect(left, Panels_[index].Width, height());
    return outer.adjusted(1, 1, -1, -1);
}

void TStatusBar::RepaintNow()
{
    repaint();
}

QSize TStatusBar::sizeHint() const
{
    int width = 0;
    for (const TStatusPanel& p : Panels_)
        width += p.Width;
    return QSize(width, StatusBarHeight);
}

QSize TStatusBar::minimumSizeHint() const
{
    return QSize(0, StatusBarHeight);
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int left = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        const TStatusPanel& panel = Panels_[static_cast<size_t>(i)];
        const QRect outer = OuterRect(left, panel.Width, height());
        left += panel.Width;
        if (outer.width() < 2 || outer.height() < 2)
            continue;
        qDrawShadePanel(&painter, outer, palette(), /*sunken=*/true, 1);
        const QRect inside = outer.adjusted(1, 1, -1, -1);
        painter.save();
        painter.setClipRect(inside);
        if (panel.Style == psOwnerDraw) {
            if (OnDrawPanel)
                OnDrawPanel(*this, i, painter, inside);
        } else if (!panel.Text.empty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(inside.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             QString::fromStdString(panel.Text));
        }
        painter.restore();
    }
}

// ---------------------------------------------------------------------------
// TRichEdit

TRichEdit::TRichEdit(QWidget* parent) : QWidget(parent)
{
    setVisible(false);
}

// ---------------------------------------------------------------------------
// TComboBox

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int) {
        if (OnClick)
            OnClick();
    });
}

void TComboBox::Clear()
{
    clear();
}

void TComboBox::AddItem(const std::string& text)
{
    // Adding to an empty box leaves nothing chosen, as the class library does.
    const int before = currentIndex();
    QSignalBlocker block(this);
    addItem(QString::fromStdString(text));
    if (before == -1 && currentIndex() != -1)
        setCurrentIndex(-1);
}

std::string TComboBox::Item(int i) const
{
    return itemText(i).toStdString();
}

// ---------------------------------------------------------------------------
// TMenuItem

TMenuItem::TMenuItem(QObject* parent) : QAction(parent)
{
    connect(this, &QAction::triggered, this, [this](bool) {
        if (isCheckable() && !AutoCheck) {
            // Qt toggled the mark before telling us; the handler decides.
            QSignalBlocker block(this);
            setChecked(!isChecked());
        }
        if (OnClick)
            OnClick();
    });
}

std::string TMenuItem::Caption() const
{
    return text().toStdString();
}

void TMenuItem::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
}

std::string TMenuItem::Hint() const
{
    return statusTip().toStdString();
}

void TMenuItem::SetHint(const std::string& hint)
{
    setStatusTip(QString::fromStdString(hint));
    setToolTip(QString::fromStdString(hint));
}

void TMenuItem::SetChecked(bool on)
{
    // An unchecked item shows no mark box, as in the class library's menus.
    if (on) {
        setCheckable(true);
        setChecked(true);
    } else if (isCheckable()) {
        setChecked(false);
        if (!AutoCheck)
            setCheckable(false);
    }
}

// ---------------------------------------------------------------------------
// TToolButton

TToolButton::TToolButton(QObject* parent) : QAction(parent)
{
    connect(this, &QAction::triggered, this, [this](bool) {
        if (OnClick)
            OnClick();
    });
}

void TToolButton::SetGroupIndex(int group)
{
    GroupIndex_ = std::max(group, 0);
    if (GroupIndex_ > 0)
        setCheckable(true);
}

void TToolButton::SetDown(bool on)
{
    if (on && !isCheckable())
        setCheckable(true);
    setChecked(on);
}

std::string TToolButton::Hint() const
{
    return toolTip().toStdString();
}

void TToolButton::SetHint(const std::string& hint)
{
    setToolTip(QString::fromStdString(hint));
    setStatusTip(QString::fromStdString(hint));
}
