#include "platform/Glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

namespace {

QImage Drawn(const TGlyphPainter& paint)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p);
    p.end();
    return image;
}

} // namespace

// Each program draws the cross of arrows in its own size; every size stays
// a cross whose four arms are alike.
TEST(Glyphs, ArrowCrossIsTheSameAfterAQuarterTurnInEachSize)
{
    struct Size {
        double Pen, Inset, Depth;
    };
    for (const Size s : {Size{1.2, 1.5, 3.5}, Size{1.3, 1, 3}}) {
        SCOPED_TRACE(s.Depth);
        const QImage image = Drawn([&](QPainter& p) { GlyphArrowCross(p, s.Pen, s.Inset, s.Depth); });
        const QImage turned = image.transformed(QTransform().rotate(90));
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (qAlpha(image.pixel(x, y)) / 64 != qAlpha(turned.pixel(x, y)) / 64) ++differing;
        EXPECT_LE(differing, 8);
        EXPECT_GT(qAlpha(image.pixel(8, 1)), 0);  // a head at the top
        EXPECT_GT(qAlpha(image.pixel(14, 8)), 0); // and at the right
    }
}

TEST(Glyphs, PrinterBodyIsInTheColourGiven)
{
    for (const QColor body : {QColor(170, 170, 170), QColor(160, 160, 160)}) {
        const QImage image = Drawn([&](QPainter& p) { GlyphPrinter(p, body); });
        EXPECT_EQ(QColor(image.pixel(2, 8)), body);
        EXPECT_EQ(QColor(image.pixel(6, 12)), QColor(Qt::white)); // the paper out
    }
}

TEST(Glyphs, NameOutsideTheTableGivesAnEmptyIcon)
{
    const TGlyphTable table = {{"KfUm", [](QPainter& p) { GlyphPrinter(p, Qt::gray); }}};
    EXPECT_TRUE(PaintGlyph(table, "KfUv").isNull());
    EXPECT_FALSE(PaintGlyph(table, "KfUm").isNull());
}
