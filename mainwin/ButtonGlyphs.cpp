// The glyphs of the tool-bar buttons: small pictures drawn at start.
#include "mainwin/MainMenus.h"

#include "platform/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

using namespace GlyphColors;

void Magnifier(QPainter& p)
{
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
}

const TGlyphTable& Painters()
{
    static const TGlyphTable painters = {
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
        {"FontButton", [](QPainter& p) { GlyphText(p, QStringLiteral("A"), Ink, 14); }},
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
        {"MoveRastrButton", [](QPainter& p) { GlyphArrowCross(p, 1.3, 1, 3); }},
        {"PrintButton", [](QPainter& p) { GlyphPrinter(p, QColor(160, 160, 160)); }},
        {"TextButton", [](QPainter& p) { GlyphText(p, QStringLiteral("T"), Blue, 14); }},
        {"AboutButton", [](QPainter& p) {
             p.setPen(QPen(Blue, 1));
             p.setBrush(QColor(220, 235, 255));
             p.drawEllipse(QPointF(8, 8), 7, 7);
             GlyphText(p, QStringLiteral("?"), Blue, 14);
         }},
        {"SummaButton", [](QPainter& p) { GlyphText(p, QStringLiteral("Σ"), Ink, 14); }},
        {"MetaPlusButton", [](QPainter& p) {
             GlyphText(p, QStringLiteral("M"), Blue, 14, false);
             p.setPen(QPen(Red, 1.4));
             p.drawLine(QPointF(11, 3), QPointF(15, 3));
             p.drawLine(QPointF(13, 1), QPointF(13, 5));
         }},
        {"MetaMinusButton", [](QPainter& p) {
             GlyphText(p, QStringLiteral("M"), Blue, 14, false);
             p.setPen(QPen(Red, 1.4));
             p.drawLine(QPointF(11, 3), QPointF(15, 3));
         }},
    };
    return painters;
}

} // namespace

QIcon ButtonGlyph(std::string_view Name) { return PaintGlyph(Painters(), Name); }
