// Colour texts as the class library writes and reads them (layer files keep
// a colour name in their first paragraph).
#include "platform/Colors.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorsTest, ComponentsSitRedLowBlueHigh)
{
    EXPECT_EQ(RGB(0x10, 0x20, 0x30), 0x00302010u);
    EXPECT_EQ(GetRValue(0x00302010u), 0x10);
    EXPECT_EQ(GetGValue(0x00302010u), 0x20);
    EXPECT_EQ(GetBValue(0x00302010u), 0x30);
    EXPECT_EQ(RGB(255, 0, 0), clRed);
}

TEST(ColorsTest, ColorToStringNamesStandardColoursElseHex)
{
    struct {
        TColor c;
        const char* text;
    } cases[] = {
        {clRed, "clRed"},
        {clBlack, "clBlack"},
        {clNavy, "clNavy"},
        {clWhite, "clWhite"},
        {clSilver, "clSilver"}, // clLtGray has the same value and is never written
        {clGray, "clGray"},
        {clMoneyGreen, "clMoneyGreen"},
        {clNone, "clNone"},
        {0x00102030, "$00102030"},
        {0x00ABCDEF, "$00ABCDEF"},
        {0x80000005, "$80000005"},
        {1, "$00000001"},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorToString(c.c), c.text);
}

TEST(ColorsTest, StringToColorReadsNamesHexAndDecimal)
{
    struct {
        const char* text;
        TColor c;
    } cases[] = {
        {"clRed", clRed},       {"CLRED", clRed},         {"clnavy", clNavy},      {"clLtGray", clLtGray},
        {"clDkGray", clDkGray}, {" clBlue ", clBlue},     {"$00FF0000", 0xFF0000}, {"$00ff0000", 0xFF0000},
        {"255", 255},           {"0", clBlack},           {"$FFFFFFFF", 0xFFFFFFFF}, {"16777215", clWhite},
        {"-1", 0xFFFFFFFF},     {"clNone", clNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringToColor(c.text), c.c) << c.text;
        TColor got = 0x12345678;
        EXPECT_TRUE(TryStringToColor(c.text, got)) << c.text;
        EXPECT_EQ(got, c.c) << c.text;
    }
}

TEST(ColorsTest, StringToColorRefusesOtherTexts)
{
    for (const char* t : {"", "clPink", "cl", "Red", "12a", "$1000000000", "1.5", "$", "clRed2"}) {
        TColor got = 0x12345678;
        EXPECT_FALSE(TryStringToColor(t, got)) << t;
        EXPECT_EQ(got, 0x12345678u) << t;
        EXPECT_THROW(StringToColor(t), EConvertError) << t;
    }
    try {
        StringToColor("clPink");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'clPink' is not a valid integer value");
    }
}

TEST(ColorsTest, EveryTextReadsBackAsItsColour)
{
    for (TColor c : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime,
                     clYellow, clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray,
                     clNone, clDefault, TColor{0x00102030}, TColor{0x02FFFFFF}, TColor{0xFFFFFFFF}})
        EXPECT_EQ(StringToColor(ColorToString(c)), c) << ColorToString(c);
}

} // namespace
