// The exports' number formatting and their streamed file.
#include "export/ExportStream.h"

#include "platform/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace {

// What std::to_chars writes, with the two sign rules.
std::string Reference(double v, int d, bool roundedZeroSign)
{
    char buf[kFixedRoom];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    std::string s(buf, p);
    if (s[0] == '-') {
        const bool zero = roundedZeroSign ? v == 0 : s.find_first_not_of("0.", 1) == std::string::npos;
        if (zero) s.erase(0, 1);
    }
    return s;
}

std::string Ours(double v, int d, bool roundedZeroSign)
{
    char buf[kFixedRoom];
    return std::string(buf, ExportFixed(buf, v, d, roundedZeroSign));
}

} // namespace

TEST(ExportFixed, WritesTheDigitsToCharsWrites)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(-6, 16);
    std::vector<double> values = {0.0, -0.0, 0.25, -0.25, 0.75, 1.25, 2.5, -2.5, 0.05, 0.15, 0.35, 0.045, 0.0005,
                                  -0.04, -0.0004, 1e-300, -1e-300, 9.95, 99.95, 1e15, 1e16, -1e20, 1e300, 6003456.75,
                                  500000.05, 123456789.125, std::nextafter(0.25, 1.0), std::nextafter(0.25, 0.0)};
    for (int i = 0; i < 200000; ++i) values.push_back(unit(rng) * std::pow(10.0, exponent(rng)));
    for (int i = 0; i < 20000; ++i) values.push_back(std::round(unit(rng) * 1e6) / 8); // exact ties
    for (int i = 0; i < 20000; ++i) values.push_back(std::round(unit(rng) * 1e7) / 10);
    for (double v : values)
        for (int d = 0; d <= 4; ++d)
            for (bool rule : {false, true}) ASSERT_EQ(Ours(v, d, rule), Reference(v, d, rule)) << v << " " << d << " " << rule;
}

TEST(ExportStream, OnlyCommitReplacesTheFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.dxf").toStdString();
    AtomicWriteFile(path, "old");
    {
        TExportStream s(path);
        s.Write(std::string(20u << 20, 'x')); // past the point where the disk writes start
        EXPECT_EQ(ReadWholeFile(path), "old");
    } // dropped: the temporary file goes, the old file stays
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    {
        TExportStream s(path);
        s.Write("new");
        s.Write(" file");
        s.Commit();
        EXPECT_EQ(s.Written(), 8);
    }
    EXPECT_EQ(ReadWholeFile(path), "new file");
    EXPECT_THROW(TExportStream(dir.filePath("no/such/folder/a.dxf").toStdString()), EFileError);
}
