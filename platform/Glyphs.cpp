/*
 * Draws tool-bar pictures from vector calls on a 16 × 16 grid. PaintGlyph looks up a painter by
 * name, runs it on a transparent pixmap and wraps the result as an icon; the other functions are
 * drawing steps such painters can call.
 */
#include "platform/Glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QIcon PaintGlyph(const TGlyphTable& Painters, std::string_view Name)
{
    const auto it = Painters.find(std::string(Name));
    if (it == Painters.end()) return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    {
        // The scope ends the painter before the pixmap is handed to the icon.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        it->second(painter);
    }
    return QIcon(pixmap);
}

void GlyphText(QPainter& p, const QString& text, const QColor& colour, int pixels, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

void GlyphArrowCross(QPainter& p, double PenWidth, double Inset, double ArrowDepth)
{
    using namespace GlyphColors;
    // Mirrors the arrow depth for the lower and right heads: a depth of 5 puts their bases at 11,
    // with the tips staying half a pixel from the edge.
    const double far = 16 - ArrowDepth;
    p.setPen(QPen(Ink, PenWidth));
    p.drawLine(QPointF(8, Inset), QPointF(8, 16 - Inset));
    p.drawLine(QPointF(Inset, 8), QPointF(16 - Inset, 8));
    p.setBrush(Ink);
    p.drawPolygon(QPolygonF({{8, 0.5}, {6, ArrowDepth}, {10, ArrowDepth}}));
    p.drawPolygon(QPolygonF({{8, 15.5}, {6, far}, {10, far}}));
    p.drawPolygon(QPolygonF({{0.5, 8}, {ArrowDepth, 6}, {ArrowDepth, 10}}));
    p.drawPolygon(QPolygonF({{15.5, 8}, {far, 6}, {far, 10}}));
}

void GlyphPrinter(QPainter& p, const QColor& Body)
{
    using namespace GlyphColors;
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(Body);
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}
