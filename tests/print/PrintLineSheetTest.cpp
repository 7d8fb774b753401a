// The contact sheet of the print line signs: every patterned line, a choice
// of marks along lines of both scale families, the slope signs and the
// three-point circles, each drawn along a sample line on a bitmap's raster
// canvas, written to print_line_signs.png in the test's own temporary folder (or the folder NORIX_CONTACT_SHEETS names) for a
// person to look at.

#include "print/PrintLine.h"

#include "platform/Colors.h"
#include "platform/Numbers.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The sheet is Columns * CellW = 1200 pixels wide, and its height follows from the number of
// cells. The coordinates in SampleLine and in the circle cells are chosen for a box of CellW by
// CellH whose top LabelH pixels hold the caption, so changing these sizes means checking those
// coordinates too.
constexpr int Columns = 4;
constexpr int CellW = 300;
constexpr int CellH = 132;
constexpr int LabelH = 18;
constexpr double SF = 6; // device units per millimetre of paper

// Draw is stored here and runs only after Cells has returned, so whatever a lambda needs from the
// loop that made it has to be captured by value.
struct TCell {
    std::string Label;
    std::function<void(TCanvas&, const TNn&)> Draw;
};

// The sample line of a cell: a polyline with a sharp and a gentle vertex
// and a short last segment, inside the cell's drawing box.
TNn SampleLine(int left, int top)
{
    // Relative to the cell, x runs from 14 to 284 and y, below the label, from 18 + 24 = 42 to 18
    // + 86 = 104. That leaves 28 pixels under the lowest vertex for signs that reach downwards.
    const TNn shape = {{14, 70}, {100, 24}, {170, 70}, {250, 54}, {284, 86}};
    TNn out;
    for (const TPoint& p : shape)
        out.push_back(TPoint{left + p.x, top + LabelH + p.y});
    return out;
}

// Works on a copy, so the caller's line stays as it was and can still serve as the top edge of a
// slope.
TNn Shifted(const TNn& pts, int dx, int dy)
{
    TNn out = pts;
    for (TPoint& p : out) {
        p.x += dx;
        p.y += dy;
    }
    return out;
}

// All cells share one canvas, and many of the drawing lambdas change the pen width or the brush.
// Without this reset before each cell, a sign would inherit the settings of its neighbour.
void Base(TCanvas& c)
{
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsClear;
}

std::vector<TCell> Cells()
{
    std::vector<TCell> cells;
    // The lambda add refers to the local vector and is used only inside this function; the drawing
    // lambdas passed to it outlive the call and must not capture locals by reference.
    auto add = [&](std::string label, std::function<void(TCanvas&, const TNn&)> draw) {
        cells.push_back(TCell{std::move(label), std::move(draw)});
    };
    add("PrintDashedLine gap 1 dash 3", [](TCanvas& c, const TNn& p) { PrintDashedLine(c, p, 1 * SF, 3 * SF); });
    // Capturing style by value gives each stored lambda its own number; a reference would dangle
    // once the loop has moved on.
    for (int style : {0, 1, 3, 4})
        add("PrintDashDotLine style " + std::to_string(style), [style](TCanvas& c, const TNn& p) {
            c.Pen.Width = 2;
            PrintDashDotLine(c, p, 1.2 * SF, 4 * SF, RoundEven(0.4 * SF), style);
        });
    for (int style : {0, 3})
        add("PrintDashDoubleDotLine style " + std::to_string(style), [style](TCanvas& c, const TNn& p) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = clBlack;
            PrintDashDoubleDotLine(c, p, 0.8 * SF, 3 * SF, 2, style);
        });
    for (int style : {0, 3})
        add("PrintDashDotTickLine style " + std::to_string(style), [style](TCanvas& c, const TNn& p) {
            c.Pen.Width = 2;
            c.Brush.Style = bsSolid;
            c.Brush.Color = clBlack;
            PrintDashDotTickLine(c, p, 2, 1.2 * SF, 5 * SF, style);
        });
    add("PrintDashSignLine every 3, circles", [](TCanvas& c, const TNn& p) {
        PrintDashSignLine(c, p, 3, 1.2 * SF, 3.2 * SF, 3, 0);
    });
    add("PrintDashSignLine every 3, hydrants", [](TCanvas& c, const TNn& p) {
        PrintDashSignLine(c, p, 4, 1 * SF, 4 * SF, 3, 1);
    });
    add("PrintDashSignLine every 2, PrnLuk", [](TCanvas& c, const TNn& p) {
        PrintDashSignLine(c, p, 4, 1 * SF, 4 * SF, 2, 1);
    });
    add("PrintDashBeadLine every 1", [](TCanvas& c, const TNn& p) { PrintDashBeadLine(c, p, 2, 1.5 * SF, 5 * SF, 1); });
    add("PrintDashBeadLine every 2", [](TCanvas& c, const TNn& p) { PrintDashBeadLine(c, p, 2, 1 * SF, 3 * SF, 2); });
    add("PrintDoubleLine D 3", [](TCanvas& c, const TNn& p) { PrintDoubleLine(c, p, 3); });
    add("PrintDoubleDashedLine D 3", [](TCanvas& c, const TNn& p) { PrintDoubleDashedLine(c, p, 3, 0.8 * SF, 1.5 * SF); });
    add("PrintInwardArrowLine circles", [](TCanvas& c, const TNn& p) { PrintInwardArrowLine(c, p, 1.2 * SF, 1, 0); });
    add("PrintInwardArrowLine ticks, double", [](TCanvas& c, const TNn& p) { PrintInwardArrowLine(c, p, 1.2 * SF, 0, 1); });
    add("PrintLineCentreCross half 6", [](TCanvas& c, const TNn& p) { PrintLineCentreCross(c, p, 6); });
    add("PrintEndBarSegment len 2", [](TCanvas& c, const TNn& p) { PrintEndBarSegment(c, p, 2 * SF); });

    for (int code : {401, 411, 760, 860, 901, 902, 903, 920, 1010, 1090, 1372, 1392, 1651, 1653, 2162, 2230, 2297,
                     2320, 2410, 2560, 3150})
        add("PrintMarksAlongLine " + std::to_string(code), [code](TCanvas& c, const TNn& p) {
            c.Polyline(p);
            // These two codes draw well away from the line, 1651 at a distance of Step and 2320
            // over 1.5 Step. The smaller step of 1.8 * 6 = 10.8 keeps 2320 within about 16 pixels
            // of the line, and the mark size drops from 6 to 1.8 to suit.
            const bool wide = code == 1651 || code == 2320;
            PrintMarksAlongLine(c, code, p, (wide ? 1.8 : 3) * SF, (wide ? 0.3 : 1) * SF);
        });
    for (int code : {791, 850, 1350, 1581, 1610, 1680, 1920, 1960, 2040, 2170, 2420, 2421, 2440, 2541, 3450, 3470,
                     3510, 3860, 3970, 4720, 4721, 4730, 4763, 4770, 4860})
        add("PrintMarksAlongLine5 " + std::to_string(code), [code](TCanvas& c, const TNn& p) {
            c.Polyline(p);
            const bool trail = code == 2440;
            PrintMarksAlongLine5(c, code, p, (trail ? 2 : 3) * SF, (trail ? 0.3 : 1) * SF);
        });
    for (int code : {1000, 1651, 2297})
        add("PrintSlope10 " + std::to_string(code), [code](TCanvas& c, const TNn& p) {
            // The bottom edge has to be a variable of its own, because the slope functions may
            // move its first vertex. Shifted down by 24, its lowest vertex lies at 104 + 24 = 128,
            // still inside the 132 pixels of the cell.
            TNn bottom = Shifted(p, 0, 24);
            bottom.front().x -= 6;
            PrintSlope10(c, code, p, bottom, (code == 2297 ? 1.2 : 1) * SF * 1.5, 2 * SF);
            // PrintSlope10 sets a pen width of its own, so the width goes back to 1 before the
            // bottom edge is drawn. Drawing that edge last shows its first vertex where the
            // function left it.
            c.Pen.Width = 1;
            c.Polyline(bottom);
        });
    for (int code : {791, 850, 1680, 2440})
        add("PrintSlope5 " + std::to_string(code), [code](TCanvas& c, const TNn& p) {
            TNn bottom = Shifted(p, 0, 24);
            // PrintSlope5 leaves the caller's brush alone for codes such as 791, so the fill is
            // chosen here, in the pen's colour.
            c.Brush.Style = bsSolid;
            c.Brush.Color = c.Pen.Color;
            const bool wedge = code == 1680;
            if (wedge)
                c.Pen.Width = 2;
            PrintSlope5(c, code, p, bottom, (wedge ? 4 : 1.5) * SF, (wedge ? 0.8 : 2) * SF);
            c.Pen.Width = 1;
            c.Polyline(bottom);
        });
    // Circles and arcs: the device points of three map points at DF 1, the
    // origin on the cell's corner.
    for (int kind : {0, 1, 2})
        add(kind == 2 ? "PrintArc3Points" : kind == 1 ? "PrintCircle3Points kind 3" : "PrintCircle3Points kind 2",
            [kind](TCanvas& c, const TNn& p) {
                // SampleLine puts p[0] at (left + 14, top + 88), which makes oy = left and ox =
                // top + 128.
                const int ox = p[0].y + 40, oy = p[0].x - 14; // map X north, Y east of the cell corner
                const TNn dev = {{p[0].x + 110, p[0].y - 56}, {p[0].x + 160, p[0].y - 16}, {p[0].x + 100, p[0].y + 6}};
                // This inverts the mapping the circle functions apply: device x is Y - oy and
                // device y is ox - X at scale 1 and margin 0. In a cell at (0, 0), the device
                // point (124, 32) becomes X = 128 - 32 = 96, Y = 124, and maps back to (124, 32).
                // The map points and dev must describe the same circle.
                TDn map;
                for (const TPoint& d : dev)
                    map.push_back(TXY{double(ox - d.y), double(oy + d.x)});
                c.Brush.Style = bsSolid;
                c.Brush.Color = clSilver;
                if (kind == 2)
                    PrintArc3Points(c, dev, 3, 1, 2, ox, oy, 0, map, 1, 0);
                else
                    PrintCircle3Points(c, dev, 3, 1, 2, kind == 1 ? 3 : 2, ox, oy, 0, map, 1, 0);
                // Drawn last, so that the silver fill cannot cover the three defining points.
                for (const TPoint& d : dev)
                    c.Ellipse(d.x - 2, d.y - 2, d.x + 2, d.y + 2);
            });
    return cells;
}

TEST(PrintLineSheet, ContactSheet)
{
    TScriptedUi ui; // no circle may fail
    const std::vector<TCell> cells = Cells();
    // Rounds up so that a partly filled last row still gets its space: 76 cells give (76 + 3) / 4
    // = 19 rows.
    const int rows = (int(cells.size()) + Columns - 1) / Columns;
    TBitmap bmp(Columns * CellW, rows * CellH);
    TCanvas& c = bmp.Canvas();
    for (size_t i = 0; i < cells.size(); ++i) {
        const int left = int(i % Columns) * CellW, top = int(i / Columns) * CellH;
        Base(c);
        cells[i].Draw(c, SampleLine(left, top));
    }
    // A separate copy takes the captions and frames, so they are not painted into the bitmap
    // behind the canvas.
    QImage sheet = bmp.Image().copy();
    {
        // The painter has to be finished before the image is saved, which the end of this block
        // ensures by destroying it.
        QPainter p(&sheet);
        QFont font("DejaVu Sans");
        font.setPixelSize(11);
        p.setFont(font);
        for (size_t i = 0; i < cells.size(); ++i) {
            const int left = int(i % Columns) * CellW, top = int(i / Columns) * CellH;
            p.setPen(QColor(200, 200, 200));
            // A one-pixel outline covers one pixel more than the given width and height, hence the
            // - 1 that keeps the frame inside its own cell.
            p.drawRect(left, top, CellW - 1, CellH - 1);
            p.setPen(Qt::darkBlue);
            p.drawText(QRect(left + 4, top + 2, CellW - 8, LabelH), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(cells[i].Label));
            // The sample line's vertices in red.
            p.setPen(Qt::red);
            for (const TPoint& v : SampleLine(left, top))
                p.drawPoint(v.x, v.y);
        }
    }
    QTemporaryDir temp; // the picture is kept only where NORIX_CONTACT_SHEETS says
    ASSERT_TRUE(temp.isValid());
    const QString keep = qEnvironmentVariable("NORIX_CONTACT_SHEETS");
    const QString path = QDir(keep.isEmpty() ? temp.path() : keep).absoluteFilePath("print_line_signs.png");
    // QImage does not create missing folders, so a NORIX_CONTACT_SHEETS that names a folder which
    // does not exist fails here.
    ASSERT_TRUE(sheet.save(path, "PNG"));
    std::cout << "Contact sheet of the print line signs: " << path.toStdString() << std::endl;
    // Reads the file back; an unreadable picture loads as a null image of size 0 by 0 and fails
    // the comparison as well.
    EXPECT_EQ(QImage(path).size(), sheet.size());
}

} // namespace
