#include "common/MainFormBase.h"

#include "common/DVarGlob.h"
#include "platform/Numbers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

TMainFormBase* Form1 = nullptr;

namespace {

constexpr int StatusBar1Widths[] = {100, 50, 60, 250, 350, 250};
constexpr int StatusBar2Widths[] = {300, 270, 50, 100, 50};
constexpr int ProgressPanel = 3;

} // namespace

TMainFormBase::TMainFormBase(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));

    // The tool bar with the two components the shared units reach.
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    BlickButton = new TToolButton(this);
    BlickButton->setObjectName(QStringLiteral("BlickButton"));
    BlickButton->setText(QStringLiteral("Мигание"));
    BlickButton->SetHint("Мигание");
    BlickButton->SetGroupIndex(3);
    BlickButton->SetEnabled(false);
    ToolBar1->addAction(BlickButton);

    ComboBox1 = new TComboBox(ToolBar1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setPlaceholderText(QStringLiteral("Семантика")); // shown until an item is chosen
    ComboBox1->setToolTip(QStringLiteral("Семантика"));
    ComboBox1->setFixedWidth(251);
    ComboBox1->setMaxVisibleItems(45);
    ComboBox1->setFocusPolicy(Qt::ClickFocus);
    ToolBar1->addWidget(ComboBox1);

    // The settings menu with the names switch.
    NastroMenu = menuBar()->addMenu(QStringLiteral("Настройки"));
    NastroMenu->setObjectName(QStringLiteral("NastroMenu"));
    NazShow = new TMenuItem(this);
    NazShow->setObjectName(QStringLiteral("NazShow"));
    NazShow->SetCaption("Названия карты");
    NazShow->SetChecked(true);
    NastroMenu->addAction(NazShow);

    // The client area: the scrolled map image above the two status bars.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ScrollBox1 = new QScrollArea(client);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image = new TImage;
    Image->setObjectName(QStringLiteral("Image"));
    ScrollBox1->setWidget(Image);
    layout->addWidget(ScrollBox1, 1);

    RichEdit1 = new TRichEdit(ScrollBox1);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));

    StatusBar2 = new TStatusBar(static_cast<int>(std::size(StatusBar2Widths)), client);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    for (int i = 0; i < StatusBar2->PanelCount(); ++i)
        StatusBar2->SetPanelWidth(i, StatusBar2Widths[i]);
    layout->addWidget(StatusBar2);

    StatusBar1 = new TStatusBar(static_cast<int>(std::size(StatusBar1Widths)), client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < StatusBar1->PanelCount(); ++i)
        StatusBar1->SetPanelWidth(i, StatusBar1Widths[i]);
    StatusBar1->OnDrawPanel = [this](TStatusBar& bar, int panel, QPainter& painter, const QRect& rect) {
        StatusBar1DrawPanel(bar, panel, painter, rect);
    };
    layout->addWidget(StatusBar1);

    setCentralWidget(client);

    MapCanvas = &Image->Canvas();
    Form1 = this;
}

TMainFormBase::~TMainFormBase()
{
    if (Form1 == this)
        Form1 = nullptr;
    MapCanvas = nullptr;
}

void TMainFormBase::RestoreMapCanvas()
{
    MapCanvas = &Image->Canvas();
}

// The progress bar: blue over ProgressPercent per cent of the panel shrunk by
// one pixel on every side, and the percentage in white in the middle of the
// blue part.
void TMainFormBase::StatusBar1DrawPanel(TStatusBar&, int panel, QPainter& painter, const QRect& rect)
{
    if (panel != ProgressPanel)
        return;
    const int left = rect.left() + 1;
    const int top = rect.top() + 1;
    const int right = rect.left() + rect.width() - 1; // exclusive
    const int bottom = rect.top() + rect.height() - 1;
    if (right <= left || bottom <= top)
        return;
    const int percent = std::clamp<int>(ProgressPercent, 0, 100);
    const int filledRight = left + (right - left) * percent / 100;
    const QColor blue(0, 0, 255);
    painter.fillRect(QRect(left, top, filledRight - left, bottom - top), blue);
    if (percent <= 0)
        return;
    const QString text = QString::number(percent) + QStringLiteral(" %");
    QFont font = painter.font();
    font.setStyleStrategy(QFont::NoAntialias); // crisp white on blue
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    const QRect textBox((left + filledRight) / 2 - textWidth / 2, (top + bottom) / 2 - textHeight / 2, textWidth,
                        textHeight);
    painter.fillRect(textBox, blue);
    painter.setPen(Qt::white);
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// ---------------------------------------------------------------------------
// TProgress

TProgress::TProgress(int count, bool hourglass) : Count_(count), Form_(Form1)
{
    ProgressPercent = 0;
    if (!Form_)
        return;
    Form_->StatusBar1->SetPanelStyle(ProgressPanel, psOwnerDraw);
    if (hourglass && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Hourglass_ = true;
    }
}

TProgress::~TProgress()
{
    if (Form_)
        Form_->StatusBar1->SetPanelStyle(ProgressPanel, psText);
    if (Hourglass_)
        QGuiApplication::restoreOverrideCursor();
}

int TProgress::Percent(int k, int count)
{
    const int d = std::max(count - 1, 1);
    const int p = RoundEven(static_cast<long double>(k) / d * 100);
    return std::clamp(p, 0, 100);
}

void TProgress::Step(int k)
{
    const int p = Percent(k, Count_);
    ProgressPercent = p;
    const bool changed = p != Last_;
    Last_ = p;
    if (changed && p % 10 == 0 && Form_)
        Form_->StatusBar1->RepaintNow();
}
