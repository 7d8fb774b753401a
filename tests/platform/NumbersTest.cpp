// Number helpers: rounding, the extended-precision products, and the number
// texts, each checked under the C locale, a Russian process locale set by
// hand, a Russian locale taken from the environment the way QApplication
// takes it (a bare printf writes "," there), and as the process started: a
// child run of this program under LC_ALL=ru_RU.UTF-8 checks that last one.
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <clocale>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class TLocaleMode { Classic, RussianSetByHand, RussianFromEnvironment, AsStarted };

// Set in the child run: the locale QApplication took must be the Russian one.
constexpr const char* kExpectRussian = "NORIX_EXPECT_RUSSIAN_LOCALE";

std::string ModeName(const testing::TestParamInfo<TLocaleMode>& info)
{
    switch (info.param) {
    case TLocaleMode::Classic: return "Classic";
    case TLocaleMode::RussianSetByHand: return "RussianSetByHand";
    case TLocaleMode::RussianFromEnvironment: return "RussianFromEnvironment";
    case TLocaleMode::AsStarted: return "AsStarted";
    }
    return "Unknown";
}

class NumbersTest : public testing::TestWithParam<TLocaleMode> {
protected:
    void SetUp() override
    {
        SavedLocale_ = std::setlocale(LC_ALL, nullptr);
        if (const char* lcAll = std::getenv("LC_ALL")) SavedLcAll_ = lcAll;
        switch (GetParam()) {
        case TLocaleMode::Classic:
            std::setlocale(LC_ALL, "C");
            break;
        case TLocaleMode::RussianSetByHand:
            if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) GTEST_SKIP() << "locale ru_RU.UTF-8 is not installed";
            break;
        case TLocaleMode::RussianFromEnvironment:
            // what QCoreApplication does at start on Unix: setlocale(LC_ALL, "")
            setenv("LC_ALL", "ru_RU.UTF-8", 1);
            if (!std::setlocale(LC_ALL, "")) GTEST_SKIP() << "locale ru_RU.UTF-8 is not installed";
            break;
        case TLocaleMode::AsStarted:
            break;
        }
        const bool russian = GetParam() == TLocaleMode::RussianSetByHand ||
                             GetParam() == TLocaleMode::RussianFromEnvironment ||
                             (GetParam() == TLocaleMode::AsStarted && std::getenv(kExpectRussian));
        if (russian) {
            // the locale really bites: the C library's own formatting uses ","
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.1f", 1.5);
            ASSERT_STREQ(buf, "1,5");
        }
    }

    void TearDown() override
    {
        if (SavedLcAll_) setenv("LC_ALL", SavedLcAll_->c_str(), 1);
        else unsetenv("LC_ALL");
        std::setlocale(LC_ALL, SavedLocale_.c_str());
    }

private:
    std::string SavedLocale_;
    std::optional<std::string> SavedLcAll_;
};

INSTANTIATE_TEST_SUITE_P(Locales, NumbersTest,
                         testing::Values(TLocaleMode::Classic, TLocaleMode::RussianSetByHand,
                                         TLocaleMode::RussianFromEnvironment, TLocaleMode::AsStarted),
                         ModeName);

TEST(NumbersLocaleTest, AllNumberTestsPassWhenStartedUnderARussianLocale)
{
    if (std::getenv(kExpectRussian)) GTEST_SKIP() << "this is the child run";
    const char* saved = std::setlocale(LC_ALL, nullptr);
    const std::string savedLocale = saved ? saved : "C";
    const bool installed = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    std::setlocale(LC_ALL, savedLocale.c_str());
    if (!installed) GTEST_SKIP() << "locale ru_RU.UTF-8 is not installed";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "ru_RU.UTF-8");
    env.insert("LANG", "ru_RU.UTF-8");
    env.insert(kExpectRussian, "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Locales/NumbersTest.*/AsStarted"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string out = child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out;
    EXPECT_EQ(child.exitCode(), 0) << out;
    EXPECT_NE(out.find("[  PASSED  ]"), std::string::npos) << out;
    EXPECT_EQ(out.find("SKIPPED"), std::string::npos) << out;
    EXPECT_EQ(out.find(" 0 tests"), std::string::npos) << out;
}

TEST_P(NumbersTest, RoundEvenTakesTiesToTheEvenNeighbour)
{
    struct {
        long double x;
        int32_t expected;
    } cases[] = {
        {1312.5L, 1312}, {1157.5L, 1158}, {-2.5L, -2},  {0.5L, 0},   {-0.5L, 0},     {1.5L, 2},
        {2.5L, 2},       {-1.5L, -2},     {-3.5L, -4},  {2.4999L, 2}, {2.5001L, 3},  {-2.5001L, -3},
        {7.0L, 7},       {-7.0L, -7},     {0.0L, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundEven(c.x), c.expected) << static_cast<double>(c.x);
}

TEST_P(NumbersTest, RoundEvenClampsValuesOutsideTheRange)
{
    EXPECT_EQ(RoundEven(1e30L), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundEven(-1e30L), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundEven(std::numeric_limits<long double>::infinity()), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundEven(-std::numeric_limits<long double>::infinity()), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundEven(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(RoundEven64(1e30L), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(RoundEven64(-9223372036854775808.0L), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(RoundEven64(4294967296.5L), 4294967296LL);
}

TEST_P(NumbersTest, RoundMulFormsTheProductInExtendedPrecision)
{
    struct {
        double constant;
        long double operand;
        int32_t expected;
    } cases[] = {
        {0.71, 50, 35},  // 0.71 × 50 lies just below 35.5
        {0.75, 10, 8},   // 7.5 exactly: to the even 8
        {0.25, 10, 2},   // 2.5 exactly: to the even 2
        {1.5, 3, 4},     // 4.5 → 4
        {-0.71, 50, -35},
        {0.1, 35, 4},    // 3.5000000000000002 → 4
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundMul(c.constant, c.operand), c.expected) << c.constant << " x " << static_cast<double>(c.operand);
    // the double product would round the other way
    EXPECT_EQ(RoundEven(0.71 * 50.0), 36);
}

TEST_P(NumbersTest, StrToIntAcceptsBlanksSignsAndHexadecimal)
{
    struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {" 12 ", 12},         {"-5", -5},           {"+7", 7},           {"$1F", 31},
        {"$1f", 31},          {"0x1F", 31},         {"-$10", -16},       {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},           {"$FFFFFFFF", -1},
        {"-$80000000", std::numeric_limits<int32_t>::min()},            {"007", 7},
        {"\t42\r\n", 42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
        int32_t v = 0;
        EXPECT_TRUE(TryStrToInt(c.text, v)) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

TEST_P(NumbersTest, StrToIntRefusesEverythingElseWithTheClassLibraryMessage)
{
    const char* refused[] = {"",    " ",    "12a", "1.5",        "2147483648", "-2147483649", "$100000000",
                             "$",   "-",    "+",   "1 2",        "--5",        "- 5",         "1e3",
                             "$G1", "0x",   "١٢",  "99999999999999999999999"};
    for (const char* t : refused) {
        int32_t v = 77;
        EXPECT_FALSE(TryStrToInt(t, v)) << t;
        EXPECT_EQ(v, 77) << "a refused text leaves the value alone: " << t;
        EXPECT_THROW(StrToInt(t), EConvertError) << t;
    }
    try {
        StrToInt("12a");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
}

TEST_P(NumbersTest, StrToFloatReadsPointNotComma)
{
    EXPECT_DOUBLE_EQ(StrToFloat("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloat(" -1e3 "), -1000.0);
    EXPECT_DOUBLE_EQ(StrToFloat("+.5"), 0.5);
    EXPECT_DOUBLE_EQ(StrToFloat("3."), 3.0);
    for (const char* t : {"1,5", "abc", "", ".", "1e", "1e999", "nan", "inf", "1.5x"}) {
        double v = 7;
        EXPECT_FALSE(TryStrToFloat(t, v)) << t;
        EXPECT_EQ(v, 7) << t;
    }
    try {
        StrToFloat("1,5");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
    }
}

TEST_P(NumbersTest, RealValGivesThePositionOfTheFirstBadCharacter)
{
    struct {
        const char* text;
        double value;
        int code;
    } cases[] = {
        {"12.5", 12.5, 0}, {"12.5x", 0, 5}, {"", 0, 1},     {"abc", 0, 1},     {"  7", 7, 0},
        {"1e3", 1000, 0},  {"-0.25", -0.25, 0}, {"1.5.2", 0, 4}, {"12 ", 0, 3},  {"12,5", 0, 3},
        {"   ", 0, 4},     {"+3", 3, 0},     {"1E-2", 0.01, 0}, {"1e", 0, 2},  {".5", 0.5, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        int code = -99;
        Val(c.text, v, code);
        EXPECT_EQ(code, c.code) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST_P(NumbersTest, IntegerValRefusesFractionsAndOverflow)
{
    struct {
        const char* text;
        int32_t value;
        int code;
    } cases[] = {
        {"42", 42, 0},     {"$1F", 31, 0},     {"-17", -17, 0},     {" 8", 8, 0},
        {"1.5", 0, 2},     {"12a", 0, 3},      {"1e3", 0, 2},       {"", 0, 1},
        {"-", 0, 2},       {"2147483648", 0, 10}, {"-2147483648", std::numeric_limits<int32_t>::min(), 0},
        {"$100000000", 0, 10}, {"7 ", 0, 2},
    };
    for (const auto& c : cases) {
        int32_t v = -99;
        int code = -99;
        Val(c.text, v, code);
        EXPECT_EQ(code, c.code) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST_P(NumbersTest, FormatFixedIsStrWithWidthAndDecimals)
{
    struct {
        double x;
        int width;
        int decimals;
        const char* expected;
    } cases[] = {
        {3.14159, 8, 2, "    3.14"},
        {-3.14159, 8, 2, "   -3.14"},
        {2.7, 0, 0, "3"},
        {2.7, 4, 0, "   3"},
        {12345.678, 3, 1, "12345.7"}, // wider than the width: not cut
        {-0.0, 5, 2, " 0.00"},
        {1e6, 0, 3, "1000000.000"},
        {0.125, 0, 2, "0.12"},        // an exact tie goes to the even digit
        {0.375, 0, 2, "0.38"},
        {5, 6, 1, "   5.0"},
        {-0.001, 0, 2, "-0.00"},      // a negative value keeps its sign
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.x, c.width, c.decimals), c.expected) << c.x << ":" << c.width << ":" << c.decimals;
    EXPECT_EQ(FormatInt(42, 5), "   42");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(123456, 2), "123456");
    EXPECT_EQ(IntToStr(-9000000000LL), "-9000000000");
}

TEST_P(NumbersTest, FloatToStrHasFifteenSignificantDigits)
{
    struct {
        double x;
        const char* expected;
    } cases[] = {
        {0.1, "0.1"},
        {1e20, "1E20"},
        {123.456, "123.456"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1234567890.123456789, "1234567890.12346"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000123, "0.000123"},
        {-1.5e-7, "-1.5E-7"},
        {1e100, "1E100"},
        {6378245.0, "6378245"},
        {55.75, "55.75"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.x), c.expected) << c.expected;
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST_P(NumbersTest, FloatToStrReadsBackThroughStrToFloat)
{
    for (double x : {0.1, 1e20, 123.456, -2.5e-9, 6378245.0, 1.0 / 7.0, 12345678.9}) {
        const std::string s = FloatToStr(x);
        EXPECT_EQ(s.find(','), std::string::npos) << s;
        const double back = StrToFloat(s);
        EXPECT_NEAR(back, x, std::fabs(x) * 1e-14) << s;
    }
}

TEST(NumbersRoundingModeTest, RoundEvenIsTheSameWhateverTheProcessRoundingMode)
{
    const long double xs[] = {2.5L, -2.5L, 3.5L, 2.4999L, -7.75L, 1312.5L, 4294967296.5L, 0x1p52L + 0.5L, 1e20L};
    std::vector<int64_t> nearest;
    for (const long double x : xs) nearest.push_back(RoundEven64(x));
    EXPECT_EQ(nearest[0], 2);
    EXPECT_EQ(nearest[1], -2);
    EXPECT_EQ(nearest[2], 4);
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (size_t i = 0; i < std::size(xs); ++i) EXPECT_EQ(RoundEven64(xs[i]), nearest[i]) << mode << " " << i;
        std::fesetround(FE_TONEAREST);
    }
}

} // namespace
