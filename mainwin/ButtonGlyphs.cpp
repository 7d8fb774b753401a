// The glyphs of the tool-bar buttons: small pictures drawn at start.
#include "mainwin/MainMenus.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

namespace {

using TPaint = std::function<void(QPainter&)>;

const QColor Ink(30, 30, 30);
const QColor Blue(30, 80, 200);
const QColor Red(210, 30, 30);
const QColor Green(40, 140, 40);

void Magnifier(QPainter& p)
{
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
}

void Letter(QPainter& p, const QString& text, const QColor& colour, bool bold = true)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(14);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

const std::unordered_map<std::string, TPaint>& Painters()
{
    static const std::unordered_map<std::string, TPaint> painters = {
        {"ExitButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1.2));
             p.setBrush(QColor(200, 160, 110));
             p.drawRect(QRectF(2, 1.5, 7, 13));
             p.setPen(QPen(Red, 1.8, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(7, 8), QPointF(14.5, 8));
             p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
             p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
         }},
        {"SaveButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(Blue);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4, 1.5, 8, 5));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(4, 9.5, 8, 5));
         }},
        {"KfUv", [](QPainter& p) {
             Magnifier(p);
             p.setPen(QPen(Ink, 1.2));
             p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
             p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
         }},
        {"KfUm", [](QPainter& p) {
             Magnifier(p);
             p.setPen(QPen(Ink, 1.2));
             p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
         }},
        {"ShowButton", [](QPainter& p) {
             p.setPen(QPen(Green, 2));
             p.setBrush(Qt::NoBrush);
             p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 290 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(Green);
             p.drawPolygon(QPolygonF({{9, 0.5}, {14, 3.5}, {9, 6.5}}));
         }},
        {"FindButton", [](QPainter& p) { Magnifier(p); }},
        {"BlickButton", [](QPainter& p) {
             p.setPen(QPen(Red, 1.3));
             for (int i = 0; i < 8; ++i) {
                 const double a = i * 3.14159265 / 4;
                 p.drawLine(QPointF(8 + 4 * std::cos(a), 8 + 4 * std::sin(a)),
                            QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a)));
             }
             p.setBrush(QColor(250, 220, 0));
             p.drawEllipse(QPointF(8, 8), 3.2, 3.2);
         }},
        {"ColorButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 0.8));
             p.setBrush(Red);
             p.drawRect(QRectF(1.5, 1.5, 7, 7));
             p.setBrush(Green);
             p.drawRect(QRectF(7.5, 4.5, 7, 7));
             p.setBrush(Blue);
             p.drawRect(QRectF(3.5, 8.5, 7, 6));
         }},
        {"VectButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(240, 200, 60));
             p.drawPolygon(QPolygonF({{3, 13}, {4, 9}, {12, 1}, {15, 4}, {7, 12}}));
             p.setPen(QPen(Blue, 1.5));
             p.drawLine(QPointF(1, 15), QPointF(3, 13));
         }},
        {"NachUzelButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1.5));
             p.drawLine(QPointF(5, 8), QPointF(15, 8));
             p.setBrush(Red);
             p.drawEllipse(QPointF(4, 8), 3, 3);
         }},
        {"EndUzelButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1.5));
             p.drawLine(QPointF(1, 8), QPointF(11, 8));
             p.setBrush(Red);
             p.drawEllipse(QPointF(12, 8), 3, 3);
         }},
        {"PiketButton1", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.drawPolyline(QPolygonF({{2, 13}, {6, 5}, {10, 10}, {14, 3}}));
             p.setBrush(Red);
             for (QPointF c : {QPointF(2, 13), QPointF(6, 5), QPointF(10, 10), QPointF(14, 3)})
                 p.drawEllipse(c, 1.6, 1.6);
         }},
        {"DelLastPiket", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.drawPolyline(QPolygonF({{1, 13}, {5, 6}, {9, 10}}));
             p.setPen(QPen(Red, 1.8));
             p.drawLine(QPointF(10, 3), QPointF(15, 8));
             p.drawLine(QPointF(15, 3), QPointF(10, 8));
         }},
        {"SloyShowButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 0.8));
             const QColor colours[] = {QColor(250, 220, 120), QColor(150, 210, 150), QColor(140, 180, 240)};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(colours[i]);
                 const double y = 2 + 4 * i;
                 p.drawPolygon(QPolygonF({{4, y}, {15, y}, {12, y + 5}, {1, y + 5}}));
             }
         }},
        {"LargeButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1.3));
             p.drawLine(QPointF(2, 8), QPointF(14, 8));
             p.drawPolyline(QPolygonF({{5, 5}, {2, 8}, {5, 11}}));
             p.drawPolyline(QPolygonF({{11, 5}, {14, 8}, {11, 11}}));
         }},
        {"AreaLineButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(QBrush(Green, Qt::BDiagPattern));
             p.drawPolygon(QPolygonF({{2, 12}, {5, 3}, {14, 5}, {12, 14}}));
         }},
        {"FontButton", [](QPainter& p) { Letter(p, QStringLiteral("A"), Ink); }},
        {"GeocordButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(250, 230, 150));
             p.drawRect(QRectF(1.5, 5.5, 13, 5));
             for (int x = 3; x < 14; x += 2) p.drawLine(QPointF(x, 5.5), QPointF(x, x % 4 == 3 ? 8.5 : 7.5));
         }},
        {"JoinMap", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(200, 225, 255));
             p.drawRect(QRectF(1.5, 3.5, 7, 9));
             p.setBrush(QColor(255, 225, 200));
             p.drawRect(QRectF(7.5, 3.5, 7, 9));
         }},
        {"MoveRastrButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1.3));
             p.drawLine(QPointF(8, 1), QPointF(8, 15));
             p.drawLine(QPointF(1, 8), QPointF(15, 8));
             p.setBrush(Ink);
             p.drawPolygon(QPolygonF({{8, 0.5}, {6, 3}, {10, 3}}));
             p.drawPolygon(QPolygonF({{8, 15.5}, {6, 13}, {10, 13}}));
             p.drawPolygon(QPolygonF({{0.5, 8}, {3, 6}, {3, 10}}));
             p.drawPolygon(QPolygonF({{15.5, 8}, {13, 6}, {13, 10}}));
         }},
        {"PrintButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(QRectF(1.5, 6.5, 13, 6));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 10.5, 7, 4));
         }},
        {"TextButton", [](QPainter& p) { Letter(p, QStringLiteral("T"), Blue); }},
        {"AboutButton", [](QPainter& p) {
             p.setPen(QPen(Blue, 1));
             p.setBrush(QColor(220, 235, 255));
             p.drawEllipse(QPointF(8, 8), 7, 7);
             Letter(p, QStringLiteral("?"), Blue);
         }},
        {"SummaButton", [](QPainter& p) { Letter(p, QStringLiteral("Σ"), Ink); }},
        {"MetaPlusButton", [](QPainter& p) {
             Letter(p, QStringLiteral("M"), Blue, false);
             p.setPen(QPen(Red, 1.4));
             p.drawLine(QPointF(11, 3), QPointF(15, 3));
             p.drawLine(QPointF(13, 1), QPointF(13, 5));
         }},
        {"MetaMinusButton", [](QPainter& p) {
             Letter(p, QStringLiteral("M"), Blue, false);
             p.setPen(QPen(Red, 1.4));
             p.drawLine(QPointF(11, 3), QPointF(15, 3));
         }},
    };
    return painters;
}

} // namespace

QIcon ButtonGlyph(std::string_view Name)
{
    const auto& painters = Painters();
    const auto it = painters.find(std::string(Name));
    if (it == painters.end()) return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        it->second(p);
    }
    return QIcon(pixmap);
}
