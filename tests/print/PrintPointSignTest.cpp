// The printed point signs: the sizes of each code by scale band, the brush,
// and the sign drawn only for point objects.

#include "print/PrintMain.h"

#include "markplot/PrintZnak.h"
#include "platform/Colors.h"
#include "platform/Numbers.h"
#include "support/RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr double SF = 20;

struct TSizes {
    double SizeD = 0;
    int32_t Size = 0, Size3 = 0, Size2 = 0, StepX = 0, StepY = 0;
    friend bool operator==(const TSizes&, const TSizes&) = default;
};

std::ostream& operator<<(std::ostream& os, const TSizes& s)
{
    return os << "{SizeD " << s.SizeD << ", Size " << s.Size << ", Size3 " << s.Size3 << ", Size2 " << s.Size2
              << ", StepX " << s.StepX << ", StepY " << s.StepY << "}";
}

TSizes Sizes(int family, int32_t code, double scale, TCanvas* canvas = nullptr, uint8_t kind = 3, double sf = SF)
{
    TRecordingCanvas own;
    TCanvas& c = canvas ? *canvas : own;
    TSizes s;
    if (family == 10)
        PrintPointSign10(c, kind, code, 50, 60, scale, sf, s.SizeD, s.Size, s.Size3, s.Size2, s.StepX, s.StepY);
    else
        PrintPointSign5(c, kind, code, 50, 60, scale, sf, s.SizeD, s.Size, s.Size3, s.Size2, s.StepX, s.StepY);
    return s;
}

int R(double k) { return RoundMul(k, SF); }
double D(double k) { return static_cast<double>(LdMul(k, SF)); }

// The defaults at a scale denominator, with some values replaced.
TSizes Defaults(double scale)
{
    return TSizes{SF, scale <= 1000 ? R(1) : R(0.75), R(0.75), R(0.15), R(7), R(7)};
}

struct TSizeCase {
    int Family;
    int32_t Code;
    double Scale;
    TSizes Want;
};

void PrintTo(const TSizeCase& k, std::ostream* os) { *os << "family " << k.Family << " code " << k.Code << " 1:" << k.Scale; }

class PointSignSizes : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(PointSignSizes, ByCodeAndScaleBand)
{
    const TSizeCase& k = GetParam();
    EXPECT_EQ(Sizes(k.Family, k.Code, k.Scale), k.Want);
}

TSizes With(TSizes s, double sizeD, int size, int size3, int size2, int stepX, int stepY)
{
    if (sizeD >= 0) s.SizeD = sizeD;
    if (size >= 0) s.Size = size;
    if (size3 >= 0) s.Size3 = size3;
    if (size2 >= 0) s.Size2 = size2;
    if (stepX >= 0) s.StepX = stepX;
    if (stepY >= 0) s.StepY = stepY;
    return s;
}
TSizes Sz(double scale, int size) { return With(Defaults(scale), -1, size, -1, -1, -1, -1); }

const TSizeCase kSizeCases[] = {
    // Defaults: codes without a row, and codes whose row keeps them.
    {10, 1, 1000, Defaults(1000)},
    {10, 5, 25000, Defaults(25000)},
    {10, 9999, 1001, Defaults(1001)},
    {5, 6001, 2000, Defaults(2000)},
    {5, 1810, 500, Defaults(500)},
    // Family 10, the bands of code 360.
    {10, 360, 10000, Sz(10000, R(2.4))},
    {10, 360, 15000, Sz(15000, R(0.75))},
    {10, 360, 25000, Sz(25000, R(1.6))},
    {10, 360, 50000, Sz(50000, R(1.6))},
    {10, 360, 100000, Sz(100000, R(1.2))},
    {10, 11, 10000, Sz(10000, R(1.5))},
    {10, 11, 10001, Sz(10001, R(1.25))},
    {10, 11, 25000, Sz(25000, R(1.05))},
    {10, 11, 50001, Sz(50001, R(0.8))},
    {10, 21, 24999, Sz(24999, R(1))},
    {10, 10, 50000, Sz(50000, R(0.9))},
    {10, 10, 50001, Sz(50001, R(0.75))},
    {10, 12, 25000, With(Defaults(25000), D(0.25), R(0.25), -1, -1, R(3), R(3))},
    {10, 12, 50000, With(Defaults(50000), D(0.22), R(0.22), -1, -1, R(2.2), R(2.2))},
    {10, 2330, 25000, With(Defaults(25000), D(0.15), R(0.15), -1, -1, R(1), R(1))},
    {10, 540, 50000, With(Defaults(50000), -1, R(0.6), R(2.6), -1, -1, -1)},
    {10, 530, 50001, With(Defaults(50001), -1, R(0.4), R(2), -1, -1, -1)},
    {10, 550, 1000, With(Defaults(1000), D(3.2), R(1), -1, -1, -1, -1)},
    {10, 550, 100000, With(Defaults(100000), D(2.4), R(0.75), -1, -1, -1, -1)},
    {10, 583, 25000, With(Defaults(25000), -1, R(0.5), -1, -1, R(5), R(4))},
    {10, 1651, 25000, With(Defaults(25000), D(0.2), R(0.2), -1, -1, R(1), R(1))},
    {10, 1810, 25000, Sz(25000, R(1.2))},
    {10, 1810, 50000, Sz(50000, R(0.75))},
    {10, 1810, 50001, Sz(50001, R(0.9))},
    {10, 2530, 25000, With(Defaults(25000), -1, R(0.3), R(1), R(0.2), R(6), R(6))},
    {10, 2530, 25001, With(Defaults(25001), -1, R(0.25), R(0.75), R(0.15), R(6), R(6))},
    {10, 6414, 25000, With(Defaults(25000), -1, R(0.4), R(0.3), -1, R(6.6), R(3.3))},
    {10, 2620, 25000, With(Defaults(25000), -1, R(1), -1, -1, R(6), R(4))},
    {10, 2614, 25001, With(Defaults(25001), -1, R(0.75), -1, -1, R(3.2), R(3.2))},
    {10, 2641, 10000, With(Defaults(10000), D(2), R(2), -1, -1, R(8), R(2))},
    {10, 2640, 24999, With(Defaults(24999), D(1.8), R(1.8), -1, -1, R(7.2), R(1.8))},
    {10, 2640, 25000, With(Defaults(25000), D(1.6), R(1.6), -1, -1, R(6.4), R(1.6))},
    {10, 2640, 50000, With(Defaults(50000), D(1.2), R(1.2), -1, -1, R(4.8), R(1.2))},
    {10, 2651, 10000, With(Defaults(10000), -1, R(0.15), R(2), -1, R(4), R(4))},
    {10, 2650, 25000, With(Defaults(25000), -1, R(0.12), R(1.6), -1, R(3.2), R(3.2))},
    {10, 2650, 25001, With(Defaults(25001), -1, R(0.13), R(1.2), -1, R(2.4), R(2.4))},
    {10, 6417, 1000, With(Defaults(1000), -1, R(1), R(2.3), -1, R(10), R(10))},
    {10, 1031, 10000, With(Defaults(10000), -1, R(1.6), R(1), -1, -1, -1)},
    {10, 1031, 25000, With(Defaults(25000), -1, R(1.35), R(0.8), -1, -1, -1)},
    {10, 1031, 49999, With(Defaults(49999), -1, R(1.2), R(0.6), -1, -1, -1)},
    {10, 1031, 50000, With(Defaults(50000), -1, R(1.1), R(0.5), -1, -1, -1)},
    {10, 3190, 24999, Sz(24999, R(0.7))},
    {10, 1790, 50000, Sz(50000, R(0.5))},
    {10, 451, 50001, Sz(50001, R(0.4))},
    // Family 5.
    {5, 2921, 2000, Sz(2000, R(1.5))},
    {5, 591, 1999, With(Defaults(1999), -1, R(0.75), R(2.5), -1, -1, -1)},
    {5, 591, 2000, With(Defaults(2000), -1, R(0.5), R(2.5), -1, -1, -1)},
    {5, 761, 1000, With(Defaults(1000), -1, R(2.5), R(2), -1, -1, -1)},
    {5, 760, 1001, With(Defaults(1001), -1, R(1.8), R(1.3), -1, -1, -1)},
    {5, 3640, 2000, With(Defaults(2000), -1, R(0.15), -1, -1, R(2), R(1.5))},
    {5, 3901, 1000, With(Defaults(1000), D(3.5), R(1), -1, -1, R(5), R(5))},
    {5, 3902, 2000, With(Defaults(2000), D(2.5), R(0.75), -1, -1, R(5), R(5))},
    {5, 3952, 2000, With(Defaults(2000), -1, R(0.4), R(1.2), R(0.3), -1, -1)},
    {5, 4100, 1999, With(Defaults(1999), -1, R(0.2), -1, -1, R(3), R(3))},
    {5, 4100, 2000, With(Defaults(2000), -1, R(0.2), -1, -1, R(5), R(5))},
    {5, 4150, 2000, With(Defaults(2000), -1, R(0.15), R(2), -1, R(5), R(7))},
    {5, 4232, 1000, With(Defaults(1000), D(1.7), R(1), -1, -1, R(15), R(15))},
    {5, 5150, 2000, With(Defaults(2000), D(3.2), R(0.75), -1, -1, -1, -1)},
};
INSTANTIATE_TEST_SUITE_P(Codes, PointSignSizes, ::testing::ValuesIn(kSizeCases));

TEST(PointSign, Family5Code3044TakesSizeDOfSF)
{
    EXPECT_EQ(Sizes(5, 3044, 2000).SizeD, SF);
    EXPECT_EQ(Sizes(5, 3044, 500).SizeD, SF);
}

TEST(PointSign, Size2OfFamily5)
{
    // Only the codes 3940, 3941, 3951, 3952 and 4000 read Size2 in family 5.
    EXPECT_EQ(Sizes(5, 4000, 2000).Size2, R(0.3));
    EXPECT_EQ(Sizes(5, 3940, 2000).Size2, R(0.3));
    EXPECT_EQ(Sizes(5, 3950, 2000).Size2, R(0.15));
}

// Every code's values stay within the ranges the classifier's signs are
// made for, at every band.
TEST(PointSign, ValuesOfEveryCodeStayInTheirRanges)
{
    for (int family : {10, 5}) {
        const double maxSize = family == 10 ? 3 : 5.4, maxStep = family == 10 ? 10 : 15;
        const double maxSizeD = family == 10 ? 3.2 : 3.5;
        for (int32_t code = 1; code <= 7000; ++code) {
            for (double scale : {500.0, 1000.0, 2000.0, 5000.0, 10000.0, 15000.0, 25000.0, 35000.0, 50000.0,
                                 75000.0, 100000.0, 200000.0}) {
                const TSizes s = Sizes(family, code, scale, nullptr, 3, 100);
                EXPECT_GE(s.Size, 10) << family << " " << code;
                EXPECT_LE(s.Size, std::lround(maxSize * 100)) << family << " " << code;
                EXPECT_GE(s.SizeD, 15 - 1e-9) << family << " " << code;
                EXPECT_LE(s.SizeD, maxSizeD * 100 + 1e-9) << family << " " << code;
                EXPECT_GE(s.Size3, 7) << family << " " << code;
                EXPECT_LE(s.Size3, 260) << family << " " << code;
                EXPECT_GE(std::min(s.StepX, s.StepY), 100) << family << " " << code;
                EXPECT_LE(std::max(s.StepX, s.StepY), std::lround(maxStep * 100)) << family << " " << code;
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

TEST(PointSign, PointObjectDrawsTheDispatchersSignWithVariant2)
{
    for (int family : {10, 5}) {
        for (int32_t code : {10, 2612, 2713, 4120}) {
            TRecordingCanvas c;
            c.Pen.Color = clRed;
            const TSizes s = Sizes(family, code, 25000, &c, 1);
            TRecordingCanvas want;
            want.Pen.Color = clRed;
            want.Brush.Color = clRed;
            if (family == 10)
                Znchk(want, code, 50, 60, s.Size, s.Size2, s.Size3, 2, s.SizeD);
            else
                Znchk5Prn(want, code, 50, 60, s.Size, s.Size2, s.Size3, 2, s.SizeD);
            std::vector<std::string> a, b;
            for (const auto& k : c.Calls) a.push_back(k.Short() + " b" + std::to_string(k.Brush.Style) + " " +
                                                       std::to_string(k.Brush.Color));
            for (const auto& k : want.Calls) b.push_back(k.Short() + " b" + std::to_string(k.Brush.Style) + " " +
                                                          std::to_string(k.Brush.Color));
            EXPECT_THAT(a, ElementsAreArray(b)) << family << " " << code;
        }
    }
}

TEST(PointSign, OtherKindsOnlySetTheBrushAndHandBackTheSizes)
{
    TRecordingCanvas c;
    c.Pen.Color = clRed;
    c.Brush.Style = bsClear;
    const TSizes s = Sizes(10, 360, 10000, &c, 3);
    EXPECT_THAT(c.Calls, IsEmpty());
    EXPECT_EQ(s.Size, R(2.4));
    EXPECT_EQ(c.Brush.Style, bsSolid);
    EXPECT_EQ(c.Brush.Color, clRed);
}

TEST(PointSign, RowsThatChangeTheBrush)
{
    struct TBrushCase {
        int Family;
        int32_t Code;
        TBrushStyle Style;
        TColor Colour;
    } cases[] = {{10, 560, bsClear, clRed}, {5, 292, bsClear, clRed}, {5, 5150, bsClear, clRed},
                 {5, 11, bsSolid, clBlack}, {10, 11, bsSolid, clRed}, {5, 10, bsSolid, clRed}};
    for (const auto& k : cases) {
        TRecordingCanvas c;
        c.Pen.Color = clRed;
        Sizes(k.Family, k.Code, 25000, &c, 1);
        EXPECT_EQ(c.Brush.Style, k.Style) << k.Code;
        EXPECT_EQ(c.Brush.Color, k.Colour) << k.Code;
    }
}

TEST(PointSign, SignlessCodesOfFamily10HaveSizesButNoSign)
{
    for (int32_t code : {1292, 1651, 2651}) {
        TRecordingCanvas c;
        const TSizes s = Sizes(10, code, 25000, &c, 1);
        EXPECT_THAT(c.Calls, IsEmpty()) << code;
        EXPECT_GT(s.StepX, 0);
    }
}

} // namespace
