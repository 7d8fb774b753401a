// The pictures of the survey edition's tool-bar buttons, drawn at start on a
// 16 × 16 grid.
#include "gps/GpsMenus.h"

#include "platform/Glyphs.h"

#include <QPainter>

namespace {

using namespace GlyphColors;

// The magnifier shared by KfUv, KfUm and FindButton. It leaves its own wide round-capped pen on
// the painter, so KfUv and KfUm set a thinner pen before they draw their sign on the glass.
void Lens(QPainter& p)
{
    p.setPen(QPen(Ink, 1.4));
    p.setBrush(QColor(225, 238, 255));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(QPen(Ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at (10, 10), about 4.95 from the lens centre and so just past the radius
    // of 4.5: it joins the rim without crossing the glass.
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
}

// A filled dot of radius 2.2 round the given centre. It changes both pen and brush, so strokes
// that belong under the dots are drawn before it, and strokes that follow need a pen of their own,
// as in DeletGpsButton.
void Picket(QPainter& p, QPointF at, const QColor& colour)
{
    p.setPen(QPen(Ink, 0.8));
    p.setBrush(colour);
    p.drawEllipse(at, 2.2, 2.2);
}

const TGlyphTable& Painters()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The painters capture nothing and draw through the painter they are given.
    static const TGlyphTable painters = {
        {"CloseButton", [](QPainter& p) {
             p.setPen(QPen(Red, 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(4, 4), QPointF(12, 12));
             p.drawLine(QPointF(12, 4), QPointF(4, 12));
         }},
        {"OpenButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(240, 200, 90));
             p.drawPolygon(QPolygonF({{1.5, 4}, {6, 4}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}}));
         }},
        {"SaveButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(Blue);
             p.drawRect(QRectF(2, 2, 12, 12));
             // The white label shares the top edge of the body and is filled over it, so it has to
             // come second.
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 2, 7, 4.5));
         }},
        {"KfUv", [](QPainter& p) {
             Lens(p);
             p.setPen(QPen(Ink, 1.2));
             // Both strokes cross at the lens centre (6.5, 6.5) and reach 2 units each way, well
             // inside the radius.
             p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
             p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
         }},
        {"KfUm", [](QPainter& p) {
             Lens(p);
             p.setPen(QPen(Ink, 1.2));
             p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
         }},
        {"ShowButton", [](QPainter& p) {
             p.setPen(QPen(Green, 1.8));
             p.setBrush(Qt::NoBrush);
             // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
             // o'clock. The arc runs from 30 to 330 degrees and leaves a gap of 60 at the right;
             // the arrow head sits at its upper end, near (12.3, 5.5).
             p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 300 * 16);
             p.setBrush(Green);
             p.drawPolygon(QPolygonF({{12.5, 1.5}, {14.5, 6}, {10, 5.5}}));
         }},
        {"FindButton", [](QPainter& p) { Lens(p); }},
        {"BlickButton", [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(250, 210, 40));
             p.drawEllipse(QPointF(8, 8), 6, 6);
             p.setBrush(Red);
             p.drawEllipse(QPointF(8, 8), 3, 3);
         }},
        {"SloyShowButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 0.8));
             const QColor colours[] = {QColor(120, 180, 240), QColor(140, 210, 140), QColor(240, 200, 120)};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(colours[i]);
                 // The sheets lie at y = 10.5, 7 and 3.5. Each reaches 3 units up and down, so
                 // neighbours overlap by 2.5 and the later, higher sheet covers the one below.
                 const double y = 10.5 - 3.5 * i;
                 p.drawPolygon(QPolygonF({{1.5, y}, {8, y - 3}, {14.5, y}, {8, y + 3}}));
             }
         }},
        {"ColorButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 0.8));
             p.setBrush(Red);
             p.drawEllipse(QPointF(5.5, 6), 3.5, 3.5);
             p.setBrush(Green);
             p.drawEllipse(QPointF(10.5, 6), 3.5, 3.5);
             p.setBrush(Blue);
             p.drawEllipse(QPointF(8, 10.5), 3.5, 3.5);
         }},
        {"PiketButton1", [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             // The lines go first, so that the dots cover their ends and the bend.
             p.drawLine(QPointF(3, 12), QPointF(8, 5));
             p.drawLine(QPointF(8, 5), QPointF(13, 11));
             Picket(p, {3, 12}, Red);
             Picket(p, {8, 5}, Red);
             Picket(p, {13, 11}, Red);
         }},
        {"FontButton", [](QPainter& p) { GlyphText(p, QStringLiteral("A"), Ink, 14); }},
        {"TextButton", [](QPainter& p) { GlyphText(p, QStringLiteral("T"), Blue, 14); }},
        {"GeocordButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1, Qt::DashLine));
             p.drawLine(QPointF(2, 13), QPointF(14, 3));
             Picket(p, {2.5, 12.5}, Blue);
             Picket(p, {13.5, 3.5}, Blue);
         }},
        {"PromerButton", [](QPainter& p) {
             p.setPen(QPen(Ink, 1.4));
             p.drawLine(QPointF(1.5, 12), QPointF(14.5, 12));
             p.setPen(QPen(Blue, 1.4));
             p.drawLine(QPointF(8, 12), QPointF(8, 2.5));
             p.setPen(QPen(Ink, 0.8));
             // The 3 by 3 square fills the corner between the base line y = 12 and the upright x =
             // 8, which marks the right angle.
             p.drawRect(QRectF(8, 9, 3, 3));
         }},
        {"DeletGpsButton", [](QPainter& p) {
             Picket(p, {5, 6}, Green);
             Picket(p, {10, 10}, Green);
             p.setPen(QPen(Red, 1.8, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(2.5, 2.5), QPointF(13.5, 13.5));
         }},
        {"MoveRastrButton", [](QPainter& p) { GlyphArrowCross(p, 1.2, 1.5, 3.5); }},
        {"PrintButton", [](QPainter& p) { GlyphPrinter(p, QColor(170, 170, 170)); }},
        {"AboutButton", [](QPainter& p) {
             p.setPen(QPen(Blue, 1));
             p.setBrush(QColor(225, 238, 255));
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             // The sign comes after the filled disc, which would otherwise hide it.
             GlyphText(p, QStringLiteral("?"), Blue, 12);
         }},
    };
    return painters;
}

} // namespace

// A new picture needs only an entry in Painters, keyed by the name passed here.
QIcon GpsButtonGlyph(std::string_view Name) { return PaintGlyph(Painters(), Name); }
