#pragma once
// The small pictures of tool-bar buttons, drawn at start on a 16 × 16 grid
// from a program's table of painters (a button's name to what draws it).

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class QPainter;

using TGlyphPainter = std::function<void(QPainter&)>;
using TGlyphTable = std::unordered_map<std::string, TGlyphPainter>;

// The colours the pictures share.
namespace GlyphColors {
inline const QColor Ink(30, 30, 30);
inline const QColor Blue(30, 80, 200);
inline const QColor Red(210, 30, 30);
inline const QColor Green(40, 140, 40);
} // namespace GlyphColors

// The picture of Name from the table, antialiased on a transparent ground;
// an empty icon for a name the table does not have.
QIcon PaintGlyph(const TGlyphTable& Painters, std::string_view Name);

// A text centred on the grid in Times New Roman of that pixel size.
void GlyphText(QPainter& p, const QString& text, const QColor& colour, int pixels, bool bold = true);

// Pictures both programs draw, in their own sizes: four arrows on a cross
// (the lines Inset from the edges, the arrow heads ArrowDepth deep), and a
// printer with a paper in and out, its body in Body.
void GlyphArrowCross(QPainter& p, double PenWidth, double Inset, double ArrowDepth);
void GlyphPrinter(QPainter& p, const QColor& Body);
