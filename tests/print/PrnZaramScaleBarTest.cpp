// The linear scale bar under the sheet: divisions, millimetre ticks, filled
// millimetres, labels in metres or kilometres by scale, and a tilted bar.

#include "print/PrnZaramOformlUnit.h"

#include "PrnZaramTestKit.h"

#include <gtest/gtest.h>

using namespace frametest;

namespace {

struct TBarCase {
    double Scale;
    std::vector<std::string> Labels; // left to right, then the unit
};

class PrnZaramScaleBar : public ::testing::TestWithParam<TBarCase> {};

TEST_P(PrnZaramScaleBar, LabelsInMetresOrKilometres)
{
    TRecordingCanvas c;
    PrnScaleBar(c, 100, 500, 900, 500, 10.0L, GetParam().Scale, 0);
    std::vector<std::string> texts;
    for (const auto* t : Calls(c, "TextOut")) texts.push_back(t->Text);
    EXPECT_EQ(texts, GetParam().Labels);
}

INSTANTIATE_TEST_SUITE_P(
    PrnZaramScales, PrnZaramScaleBar,
    ::testing::Values(TBarCase{10000, {"м 200", "0", "200", "400", "600", " метров"}},
                      TBarCase{25000, {"м 500", "0", "500", "1000", "1500", " метров"}},
                      // free scales: metres up to 1:50 000, kilometres
                      // with their fraction beyond
                      TBarCase{30000, {"м 600", "0", "600", "1200", "1800", " метров"}},
                      TBarCase{42000, {"м 840", "0", "840", "1680", "2520", " метров"}},
                      TBarCase{50000, {"м 1000", "0", "1", "2", "3", " км"}},
                      TBarCase{60000, {"м 1200", "0", "1,2", "2,4", "3,6", " км"}},
                      TBarCase{150000, {"км 3", "0", "3", "6", "9", " км"}},
                      TBarCase{250000, {"км 5", "0", "5", "10", "15", " км"}},
                      TBarCase{125000, {"км 2,5", "0", "2,5", "5", "7,5", " км"}},
                      TBarCase{100000, {"м 2000", "0", "2", "4", "6", " км"}},
                      TBarCase{200000, {"км 4", "0", "4", "8", "12", " км"}}));

TEST(PrnZaramScaleBarDrawing, DivisionsTicksAndFilledMillimetres)
{
    TRecordingCanvas c;
    c.Pen.Width = 1;
    PrnScaleBar(c, 100, 500, 900, 500, 10.0L, 10000, 0);
    const auto segs = Segments(c);
    // the double line, 80 mm long
    ASSERT_GE(segs.size(), 2u);
    EXPECT_EQ((std::vector<int>{segs[0].X1, segs[0].Y1, segs[0].X2, segs[0].Y2}), (std::vector<int>{100, 500, 900, 500}));
    EXPECT_EQ((std::vector<int>{segs[1].X1, segs[1].Y1, segs[1].X2, segs[1].Y2}), (std::vector<int>{100, 490, 900, 490}));
    // nine 2 mm ticks every 10 mm, nineteen millimetre ticks, five filled pairs
    ASSERT_EQ(segs.size(), 2u + 9 + 19 + 5);
    for (int i = 0; i < 9; ++i) {
        const TSeg& s = segs[2 + i];
        EXPECT_EQ((std::vector<int>{s.X1, s.Y1, s.X2, s.Y2}), (std::vector<int>{100 + 100 * i, 500, 100 + 100 * i, 480}));
    }
    for (int i = 1; i <= 19; ++i) {
        const TSeg& s = segs[10 + i];
        EXPECT_EQ(s.X1, 100 + 10 * i);
        EXPECT_EQ(s.Y1 - s.Y2, i % 2 ? 10 : 15) << i;
    }
    for (int k = 0; k < 5; ++k) {
        const TSeg& s = segs[30 + k];
        EXPECT_EQ((std::vector<int>{s.X1, s.Y1, s.X2, s.Y2}), (std::vector<int>{102 + 40 * k, 498, 119 + 40 * k, 498}));
        EXPECT_EQ(s.Width, 5);
    }
    EXPECT_EQ(segs[2].Width, 1);

    // labels 4.5 mm above the bar, centred on their ticks by estimated width
    const auto texts = Calls(c, "TextOut");
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0]->Args, (std::vector<int>{100 - 62, 455})); // 17 × 5 / 2 + 2 mm
    EXPECT_EQ(texts[1]->Args, (std::vector<int>{300 - 8, 455}));
    EXPECT_EQ(texts[4]->Args, (std::vector<int>{900 - 26, 455}));
    EXPECT_EQ(texts[5]->Args, (std::vector<int>{900 + 52, 455}));
}

TEST(PrnZaramScaleBarDrawing, KilometreLabelsAreNarrow)
{
    TRecordingCanvas c;
    PrnScaleBar(c, 100, 500, 900, 500, 10.0L, 50000, 0);
    const auto texts = Calls(c, "TextOut");
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[2]->Args, (std::vector<int>{500 - 5, 455}));
    EXPECT_EQ(texts[5]->Args, (std::vector<int>{900 + 10, 455}));
}

TEST(PrnZaramScaleBarDrawing, ATiltedBarFollowsItsSlope)
{
    TRecordingCanvas c;
    PrnScaleBar(c, 100, 500, 900, 580, 10.0L, 25000, 0);
    const auto segs = Segments(c);
    ASSERT_EQ(segs.size(), 35u);
    EXPECT_EQ(segs[0].Y2, 580);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(segs[2 + i].Y1, 500 + 10 * i) << i;
    EXPECT_EQ(segs[10 + 10].Y1, 500 + 10); // the millimetre tick at 10 mm
    EXPECT_EQ(segs[34].Y1, 498 + 16);      // the last filled pair at 16 mm
    const auto texts = Calls(c, "TextOut");
    EXPECT_EQ(texts[4]->Args[1], 580 - 45);
    for (const auto* t : texts) EXPECT_EQ(t->Font.Escapement, 0);
}

TEST(PrnZaramScaleBarDrawing, NothingForANonPositiveSize)
{
    for (long double sf : {0.0L, -3.0L}) {
        TRecordingCanvas c;
        PrnScaleBar(c, 100, 500, 900, 500, sf, 25000, 0);
        EXPECT_TRUE(c.Calls.empty());
    }
    // a bar shorter than one device unit stays level instead of dividing by 0
    TRecordingCanvas tiny;
    PrnScaleBar(tiny, 100, 500, 900, 700, 0.01L, 25000, 0);
    const auto segs = Segments(tiny);
    ASSERT_EQ(segs.size(), 35u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(segs[2 + i].Y1, 500) << i;
}

} // namespace
