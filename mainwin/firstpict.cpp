#include "mainwin/firstpict.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <algorithm>

TFirstLoad* FirstLoad = nullptr;

QPixmap StartupPicture()
{
    constexpr int W = 390, H = 220;
    QPixmap pixmap(W, H);
    pixmap.fill(QColor(250, 248, 236));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // the sheet: outer and inner frame, the coordinate grid between them
    const QRectF inner(22, 18, W - 44, H - 36);
    p.setPen(QPen(Qt::black, 2.5));
    p.drawRect(QRectF(8, 6, W - 16, H - 12));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(inner);
    p.setPen(QPen(QColor(150, 150, 150), 0.6));
    for (int i = 1; i < 6; ++i) {
        const double x = inner.left() + inner.width() * i / 6;
        p.drawLine(QPointF(x, inner.top()), QPointF(x, inner.bottom()));
    }
    for (int i = 1; i < 4; ++i) {
        const double y = inner.top() + inner.height() * i / 4;
        p.drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y));
    }
    // the minute frame: alternate black and white pieces
    for (int i = 0; i < 12; ++i) {
        if (i % 2) continue;
        const double x = inner.left() + inner.width() * i / 12;
        p.fillRect(QRectF(x, inner.top() - 5, inner.width() / 12, 3), Qt::black);
        p.fillRect(QRectF(x, inner.bottom() + 2, inner.width() / 12, 3), Qt::black);
    }

    // a little landscape: a wood, contour lines, a river and a road
    p.setPen(QPen(QColor(40, 120, 40), 1));
    p.setBrush(QColor(190, 228, 170));
    p.drawPolygon(QPolygonF({{40, 150}, {80, 120}, {130, 132}, {120, 180}, {60, 188}}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(160, 90, 30), 1));
    for (int k = 0; k < 4; ++k)
        p.drawEllipse(QPointF(310, 150), 18.0 + 12 * k, 10.0 + 7 * k);
    QPainterPath river(QPointF(inner.left(), 60));
    river.cubicTo(120, 40, 170, 110, inner.right(), 85);
    p.setPen(QPen(QColor(30, 90, 220), 3));
    p.drawPath(river);
    p.setPen(QPen(QColor(90, 60, 30), 1.5, Qt::DashLine));
    p.drawLine(QPointF(150, inner.bottom()), QPointF(250, inner.top()));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawPolygon(QPolygonF({{230, 160}, {238, 174}, {222, 174}}));

    // the name in a white box in the middle
    QFont title(QStringLiteral("Times New Roman"));
    title.setPixelSize(46);
    title.setBold(true);
    QFont sub(QStringLiteral("Times New Roman"));
    sub.setPixelSize(15);
    const QRectF box(W / 2.0 - 120, H / 2.0 - 42, 240, 80);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(box);
    p.setFont(title);
    p.setPen(QColor(20, 40, 140));
    p.drawText(QRectF(box.left(), box.top() + 2, box.width(), 52), Qt::AlignCenter, QStringLiteral("Norix"));
    p.setFont(sub);
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), box.top() + 52, box.width(), 24), Qt::AlignCenter,
               QStringLiteral("Геоинформационная система"));
    return pixmap;
}

TFirstLoad::TFirstLoad(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FirstLoad"));
    setFixedSize(413, 242);
    setAutoFillBackground(true);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    setPalette(blue);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 398, 228);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(StartupPicture());
    Image1->installEventFilter(this);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    FirstLoad = this;
}

TFirstLoad::~TFirstLoad()
{
    if (FirstLoad == this) FirstLoad = nullptr;
}

bool TFirstLoad::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::Paint) Painted_ = true;
    return QWidget::eventFilter(watched, event);
}

void ShowFirstLoad(TFirstLoad& Picture, int Milliseconds)
{
    Picture.show();
    Picture.raise();
    QElapsedTimer clock;
    clock.start();
    const int limit = std::max(Milliseconds, 5000);
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 t = clock.elapsed();
        if ((t >= Milliseconds && Picture.Painted()) || t >= limit) loop.quit();
    });
    tick.start(10);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
