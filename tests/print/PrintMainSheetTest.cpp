// The contact sheet of the printed line and area signs: one sample line or
// area of each row of the code tables of both scale families (and a few
// fills), printed through PrintObject10 at 1:25 000 and PrintObject5 at
// 1:2000 onto a bitmap, written to print_object_signs.png in the test's own
// temporary folder (or the folder NORIX_CONTACT_SHEETS names) for a person
// to look at.

#include "print/PrintMain.h"

#include "common/DVarGlob.h"
#include "model/TObjUn.h"
#include "platform/Colors.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 8;
constexpr int CellW = 230;
constexpr int CellH = 120;
constexpr int LabelH = 16;
constexpr double SF = 8; // device units per millimetre of paper (about 200 dpi)
constexpr double North = 100000;

struct TCell {
    int Family;
    uint8_t Kind;
    int32_t Code;
    uint8_t Shape = 0;
    TPenStyle Style = psSolid;
};

// The first code of every row of the line and area tables, and some more.
std::vector<TCell> Cells()
{
    std::vector<TCell> cells;
    for (int32_t code : {220,  251,  2380, 401,  741,  760,  770,  780,  790,  811,  812,  820,  822,  830,  860,
                         870,  901,  920,  904,  930,  940,  952,  990,  1010, 1021, 1090, 1110, 1120, 1130, 1300,
                         1371, 1372, 1392, 1446, 1447, 1493, 1494, 1520, 1530, 1651, 1670, 1681, 1750, 1751, 1752,
                         1754, 1770, 1780, 1891, 1892, 2133, 2134, 2162, 2163, 2230, 2270, 2297, 2300, 2320, 2405,
                         2410, 2560, 3100, 3110, 3130, 3140, 3150, 3160, 3163, 4016, 1050, 2398})
        cells.push_back({10, 2, code});
    cells.push_back({10, 2, 9999, 0, psDash});
    cells.push_back({10, 2, 9999, 0, psDot});
    cells.push_back({10, 2, 9999, 10});
    for (int32_t code : {741, 890, 1650, 2133, 2134, 2162, 2163, 2297, 2300, 2380, 2398, 3100, 3110, 3130, 3140,
                         3160, 3163, 121})
        cells.push_back({10, 3, code});
    cells.push_back({10, 3, 2297, 7});
    cells.push_back({10, 3, 3140, 7});
    cells.push_back({10, 3, 9999, 7});
    cells.push_back({10, 3, 2440, 8});
    cells.push_back({10, 3, 2612, 9});
    cells.push_back({10, 3, 12, 18});
    for (int32_t code : {210,  240,  430,  710,  791,  820,  822,  1140, 1151, 1152, 1154, 1161, 1190, 1210, 1221,
                         1240, 1320, 1350, 1371, 1550, 1570, 1581, 1590, 1610, 1630, 1680, 1681, 1700, 1751, 1752,
                         1860, 1861, 1920, 1931, 1950, 1960, 1962, 2040, 2170, 2410, 2420, 2421, 2440, 2510, 2541,
                         2680, 2690, 2692, 3293, 3450, 3470, 3510, 3860, 3861, 4720, 4721, 4740, 4750, 4761, 4763,
                         4780, 4800, 4810, 4820, 4830, 4840, 4860, 4870, 320,  3291})
        cells.push_back({5, 2, code});
    cells.push_back({5, 2, 9999, 0, psDash});
    cells.push_back({5, 2, 9999, 0, psDot});
    for (int32_t code : {210,  240,  430,  710,  791,  1680, 1861, 1962, 2170, 2398, 2510, 3293, 4720, 4721, 4740,
                         4750, 4761, 4763, 4780, 4800, 4810, 4820, 4830, 4840, 4860})
        cells.push_back({5, 3, code});
    cells.push_back({5, 3, 2170, 7});
    cells.push_back({5, 3, 2170, 8});
    cells.push_back({5, 3, 4100, 8});
    cells.push_back({5, 3, 4120, 8});
    cells.push_back({5, 3, 4550, 8});
    cells.push_back({5, 3, 9999, 0});
    return cells;
}

// The sample line (a sharp and a gentle vertex) or area (an irregular ring)
// of a cell, in device units.
TNn Sample(const TCell& k, int left, int top)
{
    const TNn line = {{14, 70}, {80, 26}, {150, 70}, {196, 54}, {216, 86}};
    const TNn ring = {{20, 20}, {200, 12}, {210, 92}, {110, 98}, {16, 84}, {20, 20}};
    TNn out;
    for (const TPoint& p : k.Kind == 2 ? line : ring) out.push_back(TPoint{left + p.x, top + LabelH + p.y});
    return out;
}

std::string Label(const TCell& k)
{
    std::string s = std::to_string(k.Family) + (k.Kind == 2 ? " line " : " area ") + std::to_string(k.Code);
    if (k.Shape) s += " shape " + std::to_string(k.Shape);
    if (k.Style == psDash) s += " dashed";
    if (k.Style == psDot) s += " dotted";
    return s;
}

TEST(PrintObjectSheet, ContactSheet)
{
    TScriptedUi ui; // nothing here may show a message
    ResetDVarGlob();
    ResetModel();
    const std::vector<TCell> cells = Cells();
    const int rows = (int(cells.size()) + Columns - 1) / Columns;
    TBitmap bmp(Columns * CellW, rows * CellH);
    TCanvas& c = bmp.Canvas();
    for (size_t i = 0; i < cells.size(); ++i) {
        const TCell& k = cells[i];
        const int left = int(i % Columns) * CellW, top = int(i / Columns) * CellH;
        TObj o;
        o.Number = int32_t(i + 1);
        o.Kind = k.Kind;
        o.Code = k.Code;
        o.Shape = k.Shape;
        o.PenColor = k.Family == 10 && (k.Code == 2380 || k.Code == 2297) ? TColor(0x1E5AA0) : clBlack;
        o.PenStyle = k.Style;
        o.PenWidth = 2;
        o.BrushColor = TColor(0xB4E6C8);
        o.BrushStyle = bsSolid;
        std::vector<TXY> map;
        for (const TPoint& p : Sample(k, left, top)) map.push_back(TXY{North - p.y, double(p.x)});
        o.SetPoints(map);
        c.Pen = TPen{};
        c.Brush = TBrush{};
        if (k.Family == 10)
            PrintObject10(o, c, 0, North, 0, 0, SF, 1, 25000, 1, 2, 2, 0);
        else
            PrintObject5(o, c, 0, North, 0, SF, 1, 2000, 2, 2);
    }
    QImage sheet = bmp.Image().copy();
    {
        QPainter p(&sheet);
        QFont font("DejaVu Sans");
        font.setPixelSize(11);
        p.setFont(font);
        for (size_t i = 0; i < cells.size(); ++i) {
            const int left = int(i % Columns) * CellW, top = int(i / Columns) * CellH;
            p.setPen(QColor(200, 200, 200));
            p.drawRect(left, top, CellW - 1, CellH - 1);
            p.setPen(Qt::darkBlue);
            p.drawText(QRect(left + 4, top + 1, CellW - 8, LabelH), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(Label(cells[i])));
            p.setPen(Qt::red);
            for (const TPoint& v : Sample(cells[i], left, top)) p.drawPoint(v.x, v.y);
        }
    }
    QTemporaryDir temp; // the picture is kept only where NORIX_CONTACT_SHEETS says
    ASSERT_TRUE(temp.isValid());
    const QString keep = qEnvironmentVariable("NORIX_CONTACT_SHEETS");
    const QString path = QDir(keep.isEmpty() ? temp.path() : keep).absoluteFilePath("print_object_signs.png");
    ASSERT_TRUE(sheet.save(path, "PNG"));
    std::cout << "Contact sheet of the printed line and area signs: " << path.toStdString() << std::endl;
    EXPECT_EQ(QImage(path).size(), sheet.size());
    EXPECT_TRUE(ScreenPoints.empty());
}

} // namespace
