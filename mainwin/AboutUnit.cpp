// The about box (shared by both programs).
#include "mainwin/AboutUnit.h"

#include "platform/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

QPixmap ProgramIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // the sheet with its double frame
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(250, 248, 236));
    p.drawRect(QRectF(2, 2, 28, 28));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 5, 22, 22));
    // a wood, a river, a road and a survey point
    p.setPen(QPen(QColor(40, 120, 40), 0.8));
    p.setBrush(QColor(170, 220, 150));
    p.drawPolygon(QPolygonF({{7, 20}, {11, 15}, {16, 17}, {15, 24}, {9, 25}}));
    QPainterPath river(QPointF(5, 10));
    river.cubicTo(12, 8, 14, 16, 27, 12);
    p.setPen(QPen(QColor(30, 90, 220), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(river);
    p.setPen(QPen(QColor(120, 70, 20), 1.0, Qt::DashLine));
    p.drawLine(QPointF(17, 27), QPointF(27, 17));
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(220, 30, 30));
    p.drawPolygon(QPolygonF({{22, 19}, {25, 24}, {19, 24}}));
    return pixmap;
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(601, 226);
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(8, 8, 585, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(16, 16, 64, 64);
    ProgramIcon->setPixmap(ProgramIconPixmap(64));

    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(14);

    ProductName = new QLabel(Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setText(QStringLiteral("Геоинформационная система\nNorix"));
    ProductName->setWordWrap(true);
    ProductName->setFont(bold);
    ProductName->setGeometry(104, 16, 460, 70);

    Version = new QLabel(Panel1);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setText(QStringLiteral("Версия 4.3"));
    Version->setFont(bold);
    QPalette red = Version->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Version->setPalette(red);
    Version->setGeometry(104, 104, 460, 30);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(263, 184, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
}

void TAboutBox::OKButtonClick()
{
    hide();
    done(mrOk);
}
