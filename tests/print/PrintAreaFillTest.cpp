// The fill of areas with point signs on a staggered grid, its centre sign,
// and the centre point of an outline.

#include "print/PrintMain.h"

#include "markplot/PrintZnak.h"
#include "model/FillUnit.h"
#include "platform/Colors.h"
#include "platform/Numbers.h"
#include "support/RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Strings = std::vector<std::string>;

// Family 10 code 12 below 1:50 000 is a disc of radius SizeD with the grid
// steps round(3 SF): at SF = 20/3 the steps are 20, Size round(1.67) = 2 and
// a sign at (x, y) is the ellipse (x - 2, y - 2, x + 2, y + 2).
const double SF12 = 20.0 / 3.0;

// Family 5 code 2440 is a disc of radius Size with StepX round(2 SF) and
// StepY round(1.5 SF): at SF 10 the steps are 20 and 15, Size 2.
const double SF2440 = 10;

TNn Rect(int x1, int y1, int x2, int y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}; }

// The centres of the discs drawn, "(x,y)".
Strings Discs(const TRecordingCanvas& c)
{
    Strings out;
    for (const auto& call : c.Calls) {
        EXPECT_EQ(call.Op, "Ellipse");
        const auto& a = call.Args;
        out.push_back("(" + std::to_string((a[0] + a[2]) / 2) + "," + std::to_string((a[1] + a[3]) / 2) + ")");
    }
    return out;
}

TEST(PrintAreaSignFill, StaggeredGridInsideAndClearOfTheOutline)
{
    TRecordingCanvas c;
    PrintAreaSignFill10(c, 3, 12, Rect(100, 100, 200, 200), SF12, 25000);
    // Columns and rows 5: rows 100 ... 200; even rows from x 120, odd rows
    // from 130; the grid points on the outline (y 100 and 200, x 200) are too
    // near it.
    EXPECT_THAT(Discs(c), ElementsAre("(130,120)", "(150,120)", "(170,120)", "(190,120)",  //
                                      "(120,140)", "(140,140)", "(160,140)", "(180,140)",  //
                                      "(130,160)", "(150,160)", "(170,160)", "(190,160)",  //
                                      "(120,180)", "(140,180)", "(160,180)", "(180,180)"));
}

TEST(PrintAreaSignFill, SignsKeepTheirSizeClearOfTheEdges)
{
    // The last row (y 160) lies 2 from the bottom edge at 162, as near as
    // Size 2: no sign there; with the edge at 163 the row is drawn.
    auto lastRow = [](int bottom) {
        TRecordingCanvas c;
        PrintAreaSignFill10(c, 3, 12, Rect(100, 100, 200, bottom), SF12, 25000);
        Strings row;
        for (const std::string& d : Discs(c))
            if (d.find(",160)") != std::string::npos) row.push_back(d);
        return row;
    };
    EXPECT_THAT(lastRow(162), IsEmpty());
    EXPECT_THAT(lastRow(163), ElementsAre("(130,160)", "(150,160)", "(170,160)", "(190,160)"));

    // A ring whose only inside grid points are within Size of an edge: no
    // grid sign, one at the centre point.
    TRecordingCanvas c;
    PrintAreaSignFill10(c, 3, 12, {{100, 100}, {141, 100}, {141, 101}, {100, 101}, {100, 100}}, SF12, 25000);
    EXPECT_THAT(Discs(c), ElementsAre("(120,100)"));
}

TEST(PrintAreaSignFill, RowsOfSomeCodesAreNotShiftedAndVariantIsTheColumn)
{
    // Family 10 code 2612: an even Variant draws a ring of radius 2 Size, an
    // odd one a disc of radius Size.
    TRecordingCanvas c;
    PrintAreaSignFill10(c, 3, 2612, Rect(0, 0, 300, 300), 10, 25000);
    std::vector<int> xs;
    std::vector<std::string> ops;
    for (const auto& call : c.Calls) {
        ops.push_back(call.Op);
        xs.push_back((call.Args[0] + call.Args[2]) / 2);
    }
    ASSERT_GE(c.Calls.size(), 4u);
    // Every row starts at the same x, and the forms alternate by column.
    double sd;
    int32_t size, s3, s2, sx, sy;
    TRecordingCanvas probe;
    PrintPointSign10(probe, 3, 2612, 0, 0, 25000, 10, sd, size, s3, s2, sx, sy);
    for (size_t i = 0; i < c.Calls.size(); ++i) {
        const int column = (xs[i] / sx) - 1;
        EXPECT_EQ(xs[i] % sx, 0) << "not shifted: " << xs[i];
        EXPECT_EQ(ops[i], column % 2 == 0 ? "Arc" : "Ellipse") << "column " << column;
    }
}

TEST(PrintAreaSignFill, AnAreaSmallerThanOneStepGetsOneSignAtItsCentre)
{
    TRecordingCanvas c;
    PrintAreaSignFill10(c, 3, 12, {{100, 100}, {106, 100}, {100, 106}, {100, 100}}, SF12, 25000);
    EXPECT_THAT(Discs(c), ElementsAre("(102,102)"));
    c.Clear();
    PrintAreaSignFill5(c, 3, 2440, {{100, 100}, {106, 100}, {100, 106}, {100, 100}}, SF2440, 2000);
    EXPECT_THAT(Discs(c), ElementsAre("(102,102)"));
}

TEST(PrintAreaSignFill, Family5CountsGridPointsInsideWhetherDrawnOrNot)
{
    // Two grid points on the top edge (120 and 140): both inside, both too
    // near it. Family 10 then draws its one sign at the centre, family 5 none.
    const TNn two = {{100, 100}, {141, 100}, {141, 101}, {100, 101}, {100, 100}};
    TRecordingCanvas c;
    PrintAreaSignFill5(c, 3, 2440, two, SF2440, 2000);
    EXPECT_THAT(c.Calls, IsEmpty());
    PrintAreaSignFill10(c, 3, 12, two, SF12, 25000);
    EXPECT_EQ(c.Calls.size(), 1u);
    c.Clear();
    // A single such grid point: the centre sign in family 5 too.
    PrintAreaSignFill5(c, 3, 2440, {{100, 100}, {125, 100}, {125, 101}, {100, 101}, {100, 100}}, SF2440, 2000);
    EXPECT_EQ(c.Calls.size(), 1u);
}

TEST(PrintAreaSignFill, Family5ExemptCodesAndTheirVariants)
{
    // 4120 and 4130 draw two forms by Variant and are not shifted.
    for (int32_t code : {4090, 4100, 4120, 4130}) {
        TRecordingCanvas c;
        PrintAreaSignFill5(c, 3, code, Rect(0, 0, 400, 400), 5, 2000);
        double sd;
        int32_t size, s3, s2, sx, sy;
        TRecordingCanvas probe;
        PrintPointSign5(probe, 3, code, 0, 0, 2000, 5, sd, size, s3, s2, sx, sy);
        // The expected grid, drawn sign by sign.
        TRecordingCanvas want;
        want.Pen.Style = psSolid;
        const int columns = RoundEven(400.0L / sx), rows = RoundEven(400.0L / sy);
        const TNn ring = Rect(0, 0, 400, 400);
        int count = 0;
        for (int r = 0; r <= rows; ++r) {
            for (int col = 0, x = sx; col <= columns; ++col, x += sx) {
                const int y = r * sy;
                if (x <= size || x >= 400 - size || y <= size || y >= 400 - size) {
                    if (x >= 0 && x <= 400 && y >= 0 && y <= 400) ++count;
                    continue;
                }
                ++count;
                Znchk5Prn(want, code, x, y, size, s2, s3, uint8_t(col), sd);
            }
        }
        ASSERT_GE(count, 2);
        EXPECT_THAT(c.Shorts(), ElementsAreArray(want.Shorts())) << code;
    }
}

TEST(PrintAreaSignFill, PenIsSolidWhileDrawingAndPutBack)
{
    TRecordingCanvas c;
    c.Pen.Style = psDash;
    c.Pen.Color = clBlue;
    PrintAreaSignFill10(c, 3, 12, Rect(100, 100, 200, 200), SF12, 25000);
    ASSERT_FALSE(c.Calls.empty());
    for (const auto& call : c.Calls) {
        EXPECT_EQ(call.Pen.Style, psSolid);
        EXPECT_EQ(call.Brush.Style, bsSolid);
        EXPECT_EQ(call.Brush.Color, clBlue);
    }
    EXPECT_EQ(c.Pen.Style, psDash);
}

TEST(PrintAreaSignFill, StepsOfZeroOrAnEmptyOutlineDrawNothing)
{
    TRecordingCanvas c;
    c.Pen.Style = psDot;
    // SF 0.05: the steps round(0.35) are 0.
    PrintAreaSignFill10(c, 3, 9999, Rect(100, 100, 200, 200), 0.05, 25000);
    PrintAreaSignFill5(c, 3, 9999, Rect(100, 100, 200, 200), 0.05, 2000);
    PrintAreaSignFill10(c, 3, 12, {}, SF12, 25000);
    EXPECT_THAT(c.Calls, IsEmpty());
    EXPECT_EQ(c.Pen.Style, psDot);
}

TEST(PrintAreaSignFill, SignlessCodeComputesItsGridButDrawsNothing)
{
    TRecordingCanvas c;
    PrintAreaSignFill10(c, 3, 1292, Rect(100, 100, 300, 300), 10, 25000);
    EXPECT_THAT(c.Calls, IsEmpty());
}

// An outline far larger than the page: only the grid near the canvas is
// visited (otherwise 10^14 grid points).
TEST(PrintAreaSignFill, HugeOutlineVisitsOnlyTheGridNearTheCanvas)
{
    TRecordingCanvas c(1000, 1000);
    PrintAreaSignFill10(c, 3, 12, Rect(-100000000, -100000000, 100000000, 100000000), SF12, 25000);
    ASSERT_GT(c.Calls.size(), 2000u);
    EXPECT_LT(c.Calls.size(), 4000u);
    for (const auto& call : c.Calls) {
        EXPECT_GT(call.Args[0], -200);
        EXPECT_LT(call.Args[2], 1200);
    }
}

TEST(PointsCentroid, MeanOfAllPointsButTheLast)
{
    int32_t x = -1, y = -1;
    PointsCentroid({{0, 0}, {30, 0}, {0, 30}, {0, 0}}, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    PointsCentroid({{7, 8}, {100, 100}}, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    // 1.5 rounds to the even neighbour.
    PointsCentroid({{1, 1}, {2, 2}, {9, 9}}, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
}

} // namespace
