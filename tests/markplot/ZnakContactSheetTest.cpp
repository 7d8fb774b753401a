// A contact sheet of every printed point sign of both scale families: each
// sign drawn on a bitmap with a black pen and a solid black brush, as the
// point-sign printing draws it, in a labelled grid written to
// printed_point_signs.png in the test's own temporary folder, or, for
// looking at, in the folder NORIX_CONTACT_SHEETS names.

#include "markplot/PrintZnak.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "support/RecordingCanvas.h"
#include "ZnakTableCodes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using TDispatcher = void (*)(TCanvas&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t, double);

// Sizes in multiples of the sign size F where the printing departs from
// its defaults (about 1:25 000 in family 10 and 1:2000 in family 5); a
// negative value keeps the default.
struct TSheetRow {
    bool Family10;
    std::vector<int> Codes;
    double Size = -1, Size2 = -1, Size3 = -1, SizeD = -1;
    bool ClearBrush = false;
};

const TSheetRow kSheetRows[] = {
    {true, {10, 21}, 0.9},
    {true, {11}, 1.05},
    {true, {12}, 0.25, -1, -1, 0.25},
    {true, {121, 122, 2320, 2330, 2820}, 0.15, -1, -1, 0.15},
    {true, {360}, 1.6},
    {true, {520, 530, 540}, 0.6, -1, 2.6},
    {true, {550}, 0.75, -1, -1, 3.2},
    {true, {560}, 0.75, -1, -1, 3.2, true},
    {true, {583}, 0.5},
    {true, {1810}, 1.2},
    {true, {2530}, 0.3, 0.2, 1},
    {true, {2590, 2660, 6414}, 0.4, -1, 0.3},
    {true, {2614, 2620}, 1},
    {true, {2640, 2641}, 1.6, -1, -1, 1.6},
    {true, {2650}, 0.12, -1, 1.6},
    {true, {6417}, 0.75, -1, 2.3},
    {false, {10, 20, 21, 891, 1470, 2244, 2900, 2910, 2921, 5130, 11}, 1.5},
    {false, {292}, 0.6, -1, -1, -1, true},
    {false, {591}, 0.5, -1, 2.5},
    {false, {760, 761}, 1.8, -1, 1.3},
    {false, {2440, 2441, 3530, 3531, 3542, 3582, 3630, 3640}, 0.15},
    {false, {3900, 3901, 3902}, 0.75, -1, -1, 2.5},
    {false, {3940, 3941, 3951, 3952}, 0.4, 0.3, 1.2},
    {false, {4000}, -1, 0.3},
    {false, {4100}, 0.2},
    {false, {4150}, 0.15, -1, 2},
    {false, {4170, 4200, 4210, 4220, 4232, 4250}, 0.75, -1, -1, 1.7},
    {false, {5150}, 0.75, -1, -1, 3.2, true},
};

struct TSheetSign {
    bool Family10;
    int Code;
    uint8_t Variant;
};

struct TSheetArgs {
    int Size, Size2, Size3;
    double SizeD;
    bool ClearBrush;
};

TSheetArgs SheetArgs(const TSheetSign& s, int F)
{
    TSheetArgs a{RoundMul(0.75, F), RoundMul(0.15, F), RoundMul(0.75, F), double(F), false};
    for (const TSheetRow& row : kSheetRows) {
        if (row.Family10 != s.Family10
            || std::find(row.Codes.begin(), row.Codes.end(), s.Code) == row.Codes.end())
            continue;
        if (row.Size >= 0)
            a.Size = RoundMul(row.Size, F);
        if (row.Size2 >= 0)
            a.Size2 = RoundMul(row.Size2, F);
        if (row.Size3 >= 0)
            a.Size3 = RoundMul(row.Size3, F);
        if (row.SizeD >= 0)
            a.SizeD = row.SizeD * F;
        a.ClearBrush = row.ClearBrush;
    }
    return a;
}

void DrawSign(TCanvas& c, const TSheetSign& s, int x, int y, const TSheetArgs& a)
{
    const TDispatcher d = s.Family10 ? Znchk : Znchk5Prn;
    d(c, s.Code, x, y, a.Size, a.Size2, a.Size3, s.Variant, a.SizeD);
}

// The box of everything a sign draws about the anchor (0, 0).
TRect SignBox(const TSheetSign& s, const TSheetArgs& a)
{
    TRecordingCanvas c;
    DrawSign(c, s, 0, 0, a);
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const TRecordedCall& call : c.Calls) {
        const bool boxed =
            call.Op == "Arc" || call.Op == "Pie" || call.Op == "Ellipse" || call.Op == "Rectangle";
        const size_t n = boxed ? 4 : call.Args.size();
        for (size_t i = 0; i + 1 < n; i += 2) {
            box.Left = std::min(box.Left, call.Args[i]);
            box.Right = std::max(box.Right, call.Args[i]);
            box.Top = std::min(box.Top, call.Args[i + 1]);
            box.Bottom = std::max(box.Bottom, call.Args[i + 1]);
        }
    }
    return box;
}

TEST(ZnakContactSheet, EverySignOfBothFamiliesOnOnePicture)
{
    std::vector<TSheetSign> signs;
    for (int code : kCodes10) {
        signs.push_back({true, code, 2});
        if (code == 2612 || code == 2614 || code == 2713)
            signs.push_back({true, code, 1});
    }
    const size_t first5 = signs.size();
    for (int code : kCodes5) {
        signs.push_back({false, code, 2});
        if (code == 4120 || code == 4130)
            signs.push_back({false, code, 1});
    }

    constexpr int kF = 40, kCell = 150, kLabel = 16, kColumns = 20, kHeader = 24;
    const int rows10 = int((first5 + kColumns - 1) / kColumns);
    const int rows5 = int((signs.size() - first5 + kColumns - 1) / kColumns);
    TBitmap sheet(kColumns * kCell, 2 * kHeader + (rows10 + rows5) * kCell);
    TCanvas& c = sheet.Canvas();
    c.Font.Name = "DejaVu Sans";
    c.Font.Size = 8;

    const auto header = [&](int y, const std::string& text) {
        c.Brush.Style = bsClear;
        c.Font.Color = clBlack;
        c.TextOut(6, y + 4, text);
    };
    header(0, "Family 10 (Znchk), F = 40 px; /1 is the odd Variant");
    header(kHeader + rows10 * kCell, "Family 5 (Znchk5Prn), F = 40 px; /1 is the odd Variant");

    struct TPlaced {
        int Left, Top;
    };
    std::vector<TPlaced> placed;
    for (size_t i = 0; i < signs.size(); ++i) {
        const TSheetSign& s = signs[i];
        const bool second = i >= first5;
        const size_t k = second ? i - first5 : i;
        const int left = int(k % kColumns) * kCell;
        const int top = (second ? 2 * kHeader + rows10 * kCell : kHeader) + int(k / kColumns) * kCell;
        placed.push_back({left, top});

        // The largest F up to 40 at which the sign fits its cell.
        int F = kF;
        TSheetArgs a = SheetArgs(s, F);
        TRect box = SignBox(s, a);
        while (F > 1 && (box.Right - box.Left > kCell - 10 || box.Bottom - box.Top > kCell - kLabel - 10)) {
            --F;
            a = SheetArgs(s, F);
            box = SignBox(s, a);
        }
        const int x = left + kCell / 2 - (box.Left + box.Right) / 2;
        const int y = top + kLabel + (kCell - kLabel) / 2 - (box.Top + box.Bottom) / 2;

        c.Pen.Color = TColor(0x00D8D8D8);
        c.Pen.Width = 1;
        c.MoveTo(left, top + kCell - 1);
        c.LineTo(left + kCell - 1, top + kCell - 1);
        c.LineTo(left + kCell - 1, top - 1);
        // The anchor, under the sign.
        c.Pen.Color = TColor(0x008080FF);
        c.MoveTo(x - 4, y);
        c.LineTo(x + 5, y);
        c.MoveTo(x, y - 4);
        c.LineTo(x, y + 5);

        std::string label = std::to_string(s.Code);
        if (s.Variant & 1)
            label += "/1";
        if (F != kF)
            label += "  F=" + std::to_string(F);
        c.Brush.Style = bsClear;
        c.Font.Color = TColor(0x00A04000);
        c.TextOut(left + 4, top + 2, label);

        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        c.Brush.Color = clBlack;
        c.Brush.Style = a.ClearBrush ? bsClear : bsSolid;
        DrawSign(c, s, x, y, a);
    }

    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString keep = qEnvironmentVariable("NORIX_CONTACT_SHEETS");
    const QString path = QDir(keep.isEmpty() ? temp.path() : keep).absoluteFilePath("printed_point_signs.png");
    sheet.SaveToFile(path.toStdString());
    EXPECT_GT(QFileInfo(path).size(), 0);

    // Every sign left black pixels in its own cell.
    const QImage& image = sheet.Image();
    for (size_t i = 0; i < signs.size(); ++i) {
        bool black = false;
        for (int y = placed[i].Top + kLabel; y < placed[i].Top + kCell - 1 && !black; ++y)
            for (int x = placed[i].Left; x < placed[i].Left + kCell - 1 && !black; ++x)
                black = (image.pixel(x, y) & 0xFFFFFF) == 0;
        EXPECT_TRUE(black) << (signs[i].Family10 ? "family 10 code " : "family 5 code ") << signs[i].Code;
    }
}

} // namespace
