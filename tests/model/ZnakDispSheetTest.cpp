// The contact sheet of the screen point signs: every sign of both scale
// families in a labelled grid, drawn by the raster canvas as the map view
// draws it, at its own size and enlarged, written to screen_point_signs.png
// in the test's own temporary folder, or, for a person to look at, in the
// folder NORIX_CONTACT_SHEETS names.

#include "model/ZnakDispUnit.h"
#include "model/ZnakDispUnit5.h"
#include "platform/Colors.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using SignFn = void (*)(TCanvas&, int32_t, int32_t, int32_t, bool&);

constexpr int Columns = 8;
constexpr int CellW = 176;
constexpr int CellH = 150;
constexpr int LabelH = 30;
constexpr int Box = 37;  // the sign's own pixels: 18 each side of the point
constexpr int Zoom = 3;  // the enlarged copy
constexpr int HeaderH = 40;

struct TSection {
    std::string Title;
    SignFn Sign;
    std::vector<ZnakDisp::TSignRow> Rows;
};

// One sign drawn on its own white tile, the way the map drawing calls it: a
// maroon pen one pixel wide and the object's brush (here solid silver, so
// shapes that keep the caller's brush show it).
QImage DrawTile(SignFn sign, int code)
{
    QImage tile(Box, Box, QImage::Format_RGB32);
    tile.fill(Qt::white);
    TRasterCanvas c(&tile);
    c.Pen.Color = clMaroon;
    c.Pen.Width = 1;
    c.Brush.Color = clSilver;
    c.Brush.Style = bsSolid;
    bool found = false;
    sign(c, Box / 2, Box / 2, code, found);
    c.Flush();
    return tile;
}

void DrawCell(QPainter& p, int left, int top, SignFn sign, const ZnakDisp::TSignRow& row)
{
    p.setPen(QColor(200, 200, 200));
    p.setBrush(Qt::NoBrush);
    p.drawRect(left, top, CellW - 1, CellH - 1);

    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(10);
    p.setFont(font);
    const QFontMetrics fm(font);
    const QString label = QString::fromStdString(row.Label);
    p.setPen(row.Chosen ? QColor(0, 0, 160) : Qt::black);
    const QRect text(left + 4, top + 2, CellW - 8, LabelH - 4);
    const QString fitted = fm.elidedText(label, Qt::ElideRight, 2 * text.width() - 12);
    p.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, (row.Chosen ? "* " : "") + fitted);

    const QImage tile = DrawTile(sign, row.Codes.front());
    const int signTop = top + LabelH + (CellH - LabelH - Box * Zoom) / 2;
    const int oneLeft = left + 6;
    const int oneTop = signTop + (Box * Zoom - Box) / 2;
    p.drawImage(oneLeft, oneTop, tile);
    const int zoomLeft = left + CellW - Box * Zoom - 8;
    p.drawImage(QRect(zoomLeft, signTop, Box * Zoom, Box * Zoom), tile);
    // The point itself: small ticks outside the enlarged tile.
    p.setPen(QColor(255, 0, 0));
    const int mid = (Box / 2) * Zoom + Zoom / 2;
    p.drawLine(zoomLeft + mid, signTop - 4, zoomLeft + mid, signTop - 1);
    p.drawLine(zoomLeft - 4, signTop + mid, zoomLeft - 1, signTop + mid);
    p.setPen(QColor(220, 220, 220));
    p.drawRect(zoomLeft - 1, signTop - 1, Box * Zoom + 1, Box * Zoom + 1);
}

TEST(ZnakDispContactSheet, WritesEverySignInALabelledGrid)
{
    const std::vector<TSection> sections = {
        {"Screen point signs, scale family 10 (1:10 000 \u2013 1:500 000)", ScreenPointSign10, ScreenPointSign10Rows()},
        {"Screen point signs, scale family 5 (1:500 \u2013 1:5000)", ScreenPointSign5, ScreenPointSign5Rows()},
    };
    int height = 0;
    for (const auto& s : sections) height += HeaderH + ((int(s.Rows.size()) + Columns - 1) / Columns) * CellH;

    QImage sheet(Columns * CellW, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        int top = 0;
        for (const auto& s : sections) {
            QFont font("DejaVu Sans");
            font.setPixelSize(14);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRect(6, top, sheet.width() - 12, HeaderH / 2 + 4), Qt::AlignLeft | Qt::AlignBottom,
                       QString::fromStdString(s.Title));
            font.setBold(false);
            font.setPixelSize(11);
            p.setFont(font);
            p.drawText(QRect(6, top + HeaderH / 2 + 4, sheet.width() - 12, HeaderH / 2 - 4),
                       Qt::AlignLeft | Qt::AlignTop,
                       "Each cell: the row's codes (blue with * where the drawing was chosen after the printed "
                       "sign), the sign at its own size and three times enlarged; red ticks mark the point. "
                       "Pen maroon, caller's brush solid silver.");
            top += HeaderH;
            for (size_t i = 0; i < s.Rows.size(); ++i)
                DrawCell(p, int(i % Columns) * CellW, top + int(i / Columns) * CellH, s.Sign, s.Rows[i]);
            top += ((int(s.Rows.size()) + Columns - 1) / Columns) * CellH;
        }
    }
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString keep = qEnvironmentVariable("NORIX_CONTACT_SHEETS");
    const QString path = QDir(keep.isEmpty() ? temp.path() : keep).absoluteFilePath("screen_point_signs.png");
    ASSERT_TRUE(sheet.save(path, "PNG"));
    std::cout << "Contact sheet of the screen point signs: " << path.toStdString() << std::endl;

    const QImage back(path);
    EXPECT_EQ(back.size(), sheet.size());
    EXPECT_EQ(sections[0].Rows.size(), 127u);
    EXPECT_EQ(sections[1].Rows.size(), 121u);
}

} // namespace
