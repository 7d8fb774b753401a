// Degrees, minutes and seconds: Rad2, Gra2 and the coordinate text GeoKor2.

#include "geocalc/GeoCalcCpp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Rad2, DegreesMinutesSecondsToRadians)
{
    EXPECT_DOUBLE_EQ(Rad2(180, 0, 0), kPi);
    EXPECT_DOUBLE_EQ(Rad2(0, 0, 1), kPi / 648000);
    EXPECT_DOUBLE_EQ(Rad2(0, 30, 0), kPi / 360);
    // Fractions and overflowing parts are plain sums.
    EXPECT_DOUBLE_EQ(Rad2(41.5, 0, 0), Rad2(41, 30, 0));
    EXPECT_DOUBLE_EQ(Rad2(10, 60, 0), Rad2(11, 0, 0));
    EXPECT_DOUBLE_EQ(Rad2(0, 0, 60), Rad2(0, 1, 0));
    EXPECT_DOUBLE_EQ(Rad2(-41, -18, -25.3), -Rad2(41, 18, 25.3));
}

struct Dms {
    double D, M, S;
};

class Gra2Splits : public ::testing::TestWithParam<Dms> {};

TEST_P(Gra2Splits, BackIntoWhatRad2Was)
{
    const Dms in = GetParam();
    double d, m, s;
    Gra2(Rad2(in.D, in.M, in.S), d, m, s);
    EXPECT_EQ(d, in.D);
    EXPECT_EQ(m, in.M);
    EXPECT_NEAR(s, in.S, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, Gra2Splits,
                         ::testing::Values(Dms{41, 18, 25.3}, Dms{41, 0, 0}, Dms{69, 0, 0},
                                           Dms{0, 0, 0}, Dms{56, 1, 0}, Dms{89, 59, 59.5},
                                           Dms{41, 59, 59.99}, Dms{179, 59, 59.9999},
                                           Dms{0, 0, 0.001}, Dms{359, 59, 0},
                                           Dms{-41, -18, -25.3}, Dms{0, -5, -7}));

TEST(Gra2, WholeDegreesAndSecondsStayWhole)
{
    // No 40°59'59.99999" for 41°.
    for (int deg = 0; deg < 360; ++deg)
        for (int sec : {0, 1, 30, 59}) {
            double d, m, s;
            Gra2(Rad2(deg, 17, sec), d, m, s);
            EXPECT_EQ(d, deg);
            EXPECT_EQ(m, 17);
            EXPECT_EQ(s, sec) << deg << "° 17' " << sec;
        }
}

TEST(Gra2, PartsAreWholeAndInRangeAndAddUpToTheAngle)
{
    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<double> angle(-2 * kPi, 2 * kPi);
    for (int i = 0; i < 20000; ++i) {
        const double a = angle(gen);
        double d, m, s;
        Gra2(a, d, m, s);
        ASSERT_EQ(d, std::trunc(d));
        ASSERT_EQ(m, std::trunc(m));
        ASSERT_LT(std::fabs(m), 60);
        ASSERT_LT(std::fabs(s), 60);
        // Every part carries the sign of the angle.
        ASSERT_TRUE(a >= 0 ? (d >= 0 && m >= 0 && s >= 0) : (d <= 0 && m <= 0 && s <= 0));
        ASSERT_NEAR(Rad2(d, m, s), a, 1e-15);
    }
}

TEST(Gra2, SecondsJustBelowSixtyAreNotCarried)
{
    // Callers carry 59.95 and more themselves; the library keeps 59.96.
    double d, m, s;
    Gra2(Rad2(41, 59, 59.96), d, m, s);
    EXPECT_EQ(d, 41);
    EXPECT_EQ(m, 59);
    EXPECT_NEAR(s, 59.96, 1e-9);
    // A hair below a whole minute is that minute.
    Gra2(Rad2(41, 59, 60 - 1e-12), d, m, s);
    EXPECT_EQ(d, 42);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0);
}

TEST(Gra2, ANegativeZeroPartIsPlainZero)
{
    double d, m, s;
    Gra2(-Rad2(0, 0, 12.5), d, m, s);
    EXPECT_FALSE(std::signbit(d));
    EXPECT_FALSE(std::signbit(m));
    EXPECT_NEAR(s, -12.5, 1e-9);
}

TEST(Gra2, NotANumberGivesNotANumber)
{
    double d, m, s;
    Gra2(NAN, d, m, s);
    EXPECT_TRUE(std::isnan(d) && std::isnan(m) && std::isnan(s));
}

struct KorCase {
    Dms B, L;
    const char* Text;
};

class GeoKor2Text : public ::testing::TestWithParam<KorCase> {};

TEST_P(GeoKor2Text, Reads)
{
    const KorCase& c = GetParam();
    const double b = Rad2(c.B.D, c.B.M, c.B.S), l = Rad2(c.L.D, c.L.M, c.L.S);
    EXPECT_EQ(GeoKor2(b, l), c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeoKor2Text,
    ::testing::Values(
        KorCase{{41, 18, 25.3}, {69, 14, 5.8}, "B=41°18'25.3\" L=69°14'05.8\""},
        KorCase{{0, 0, 0}, {0, 0, 0}, "B=0°00'00.0\" L=0°00'00.0\""},
        // Rounded to a tenth of a second and carried into minutes, degrees.
        KorCase{{41, 59, 59.96}, {69, 0, 0.04}, "B=42°00'00.0\" L=69°00'00.0\""},
        KorCase{{56, 1, 0}, {179, 59, 59.95}, "B=56°01'00.0\" L=180°00'00.0\""},
        KorCase{{-33, -5, -7}, {-70, -40, -0.5}, "B=-33°05'07.0\" L=-70°40'00.5\""},
        // A negative angle that rounds to zero carries no sign.
        KorCase{{0, 0, -0.01}, {0, 0, 0.04}, "B=0°00'00.0\" L=0°00'00.0\""}));

TEST(GeoKor2, NotAnAngleGivesAQuestionMark)
{
    EXPECT_EQ(GeoKor2(NAN, Rad2(69, 0, 0)), "B=? L=69°00'00.0\"");
    EXPECT_EQ(GeoKor2(1.0, INFINITY), "B=57°17'44.8\" L=?");
}

TEST(GeoKor2, CShortBufferIsCutOnACharacterBoundary)
{
    const double b = Rad2(41, 18, 25.3), l = Rad2(69, 14, 5.8);
    const std::string full = "B=41°18'25.3\" L=69°14'05.8\"";
    EXPECT_EQ(GeoKor2(nullptr, 0, b, l), static_cast<int32_t>(full.size()));
    char text[8];
    std::memset(text, 'x', sizeof text);
    // Room for five bytes: "B=41" and the first byte of "°" would not do.
    EXPECT_EQ(GeoKor2(text, 6, b, l), static_cast<int32_t>(full.size()));
    EXPECT_STREQ(text, "B=41");
    EXPECT_EQ(text[6], 'x');
    char room[64];
    GeoKor2(room, sizeof room, b, l);
    EXPECT_EQ(std::string(room), full);
}

} // namespace
