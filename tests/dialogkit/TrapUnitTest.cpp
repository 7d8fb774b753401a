// Map sheets: nomenclature, corners, sides, areas, calculators, corner file.
#include "dialogkit/OrnFiles.h"
#include "dialogkit/TrapUnit.h"

#include "geocalc/GeoCalcCpp.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

double Sec(double d, double m = 0, double s = 0) { return d * 3600 + m * 60 + s; }
double RadToSec(double r) { return r * 180 / kPi * 3600; }
double SecToRad(double s) { return s / 3600 * kPi / 180; }

struct Sheet {
    uint8_t System;
    int32_t Scale;
    const char* Nomenclature;
    double South, North, West, East; // seconds of arc
    int Zone;
    int L0; // degrees
};

std::ostream& operator<<(std::ostream& os, const Sheet& s) { return os << s.Nomenclature << " 1:" << s.Scale; }

class TrapDecode : public ::testing::TestWithParam<Sheet> {};

TEST_P(TrapDecode, GivesTheSheetsCorners)
{
    const Sheet& c = GetParam();
    TTrapCorners t;
    ASSERT_EQ(DecodeNomenclature(c.System, c.Scale, c.Nomenclature, t), "");
    // 1 south-west, 2 north-west, 3 north-east, 4 south-east
    const double south[] = {t.B[1], t.B[4]}, north[] = {t.B[2], t.B[3]};
    const double west[] = {t.L[1], t.L[2]}, east[] = {t.L[3], t.L[4]};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(RadToSec(south[i]), c.South, 1e-6);
        EXPECT_NEAR(RadToSec(north[i]), c.North, 1e-6);
        EXPECT_NEAR(RadToSec(west[i]), c.West, 1e-6);
        EXPECT_NEAR(RadToSec(east[i]), c.East, 1e-6);
    }
    EXPECT_EQ(t.Zone, c.Zone);
    EXPECT_NEAR(RadToSec(t.L0), Sec(c.L0), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, TrapDecode,
    ::testing::Values(
        Sheet{42, 1000000, "K-42", Sec(40), Sec(44), Sec(66), Sec(72), 12, 69},
        Sheet{42, 1000000, "k-42", Sec(40), Sec(44), Sec(66), Sec(72), 12, 69},
        Sheet{42, 1000000, "A-31", Sec(0), Sec(4), Sec(0), Sec(6), 1, 3},
        Sheet{42, 1000000, "V-60", Sec(84), Sec(88), Sec(174), Sec(180), 30, 177},
        Sheet{42, 500000, "K-42-А", Sec(42), Sec(44), Sec(66), Sec(69), 12, 69},
        Sheet{42, 500000, "K-42-Б", Sec(42), Sec(44), Sec(69), Sec(72), 12, 69},
        Sheet{42, 500000, "K-42-В", Sec(40), Sec(42), Sec(66), Sec(69), 12, 69},
        Sheet{42, 500000, "K-42-Г", Sec(40), Sec(42), Sec(69), Sec(72), 12, 69},
        Sheet{42, 200000, "K-42-1", Sec(43, 20), Sec(44), Sec(66), Sec(67), 12, 69},
        Sheet{42, 200000, "K-42-36", Sec(40), Sec(40, 40), Sec(71), Sec(72), 12, 69},
        Sheet{42, 200000, "K-42-8", Sec(42, 40), Sec(43, 20), Sec(67), Sec(68), 12, 69},
        Sheet{42, 100000, "K-42-1", Sec(43, 40), Sec(44), Sec(66), Sec(66, 30), 12, 69},
        Sheet{42, 100000, "K-42-144", Sec(40), Sec(40, 20), Sec(71, 30), Sec(72), 12, 69},
        Sheet{42, 100000, "K-42-13", Sec(43, 20), Sec(43, 40), Sec(66), Sec(66, 30), 12, 69},
        Sheet{42, 50000, "K-42-1-Б", Sec(43, 50), Sec(44), Sec(66, 15), Sec(66, 30), 12, 69},
        Sheet{42, 25000, "K-42-1-В-в", Sec(43, 40), Sec(43, 45), Sec(66), Sec(66, 7, 30), 12, 69},
        Sheet{42, 10000, "K-42-1-Г-г-4", Sec(43, 40), Sec(43, 42, 30), Sec(66, 26, 15), Sec(66, 30), 12, 69},
        Sheet{42, 10000, "K-42-144-Г-г-4", Sec(40), Sec(40, 2, 30), Sec(71, 56, 15), Sec(72), 12, 69},
        Sheet{42, 10000, "K-42-1-А-б-1", Sec(43, 57, 30), Sec(44), Sec(66, 7, 30), Sec(66, 11, 15), 12, 69},
        Sheet{63, 100000, "19-38", Sec(34, 30), Sec(34, 50), Sec(56, 1), Sec(56, 31), 10, 57},
        Sheet{63, 1000000, "19-38", Sec(34, 30), Sec(34, 50), Sec(56, 1), Sec(56, 31), 10, 57},
        Sheet{63, 100000, "20-46", Sec(34, 50), Sec(35, 10), Sec(60, 1), Sec(60, 31), 11, 63},
        Sheet{63, 100000, "20-58", Sec(34, 50), Sec(35, 10), Sec(66, 1), Sec(66, 31), 12, 69},
        Sheet{63, 100000, "20-75", Sec(34, 50), Sec(35, 10), Sec(74, 31), Sec(75, 1), 13, 75},
        Sheet{63, 50000, "25-40-А", Sec(36, 40), Sec(36, 50), Sec(57, 1), Sec(57, 16), 10, 57},
        Sheet{63, 10000, "25-40-А-а-1", Sec(36, 47, 30), Sec(36, 50), Sec(57, 1), Sec(57, 4, 45), 10, 57},
        Sheet{63, 10000, "25-40-Г-г-4", Sec(36, 30), Sec(36, 32, 30), Sec(57, 27, 15), Sec(57, 31), 10, 57}));

struct Refused {
    uint8_t System;
    int32_t Scale;
    const char* Nomenclature;
    const char* Message;
};

std::ostream& operator<<(std::ostream& os, const Refused& r) { return os << "'" << r.Nomenclature << "' 1:" << r.Scale; }

class TrapRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(TrapRefused, WithItsMessageAndNoCorners)
{
    const Refused& c = GetParam();
    TTrapCorners t;
    t.Zone = 77;
    const TTrapCorners before = t;
    EXPECT_EQ(DecodeNomenclature(c.System, c.Scale, c.Nomenclature, t), c.Message);
    EXPECT_EQ(t, before);
}

const char* const kLatin = "Первая буква должна быть латинская";
const char* const k1M = "Ошибка в номенклатуре масштаба 1:1 000 000";
const char* const k100k = "Ошибка в номенклатуре масштаба 1:100 000";
const char* const kNotScale = "Номенклатура не соответствует масштабу";
const char* const kCapital = "Буква должна быть русская(А,Б,В,Г-заглавная";
const char* const kSmall = "Буква должна быть русская(а,б,в,г)";
const char* const kDigit = "Номер листа должен быть в пределах 1..4.";

INSTANTIATE_TEST_SUITE_P(
    Texts, TrapRefused,
    ::testing::Values(
        Refused{42, 1000000, "[-42", kLatin}, Refused{42, 1000000, "5-42", kLatin}, Refused{42, 1000000, "", kLatin},
        Refused{42, 1000000, "К-42", kLatin}, // a Cyrillic К
        Refused{42, 1000000, "W-42", "Первая буква должна быть в пределах A..V"},
        Refused{42, 1000000, "K-29", k1M}, Refused{42, 1000000, "K-30", k1M}, Refused{42, 1000000, "K-61", k1M},
        Refused{42, 1000000, "K-4", k1M}, Refused{42, 1000000, "K", k1M}, Refused{42, 100000, "K-4x-1", k1M},
        Refused{42, 500000, "K-42", kNotScale}, Refused{42, 500000, "K-42-Д", kCapital},
        Refused{42, 500000, "K-42-а", kCapital},
        Refused{42, 200000, "K-42", kNotScale}, Refused{42, 200000, "K-42-0", "Номер листа должен быть в пределах 1..36."},
        Refused{42, 200000, "K-42-37", "Номер листа должен быть в пределах 1..36."},
        Refused{42, 100000, "K-42", "Номенклатура не соответствует масштабу 1:100 000"},
        Refused{42, 100000, "K-42-", "Номенклатура не соответствует масштабу 1:100 000"},
        Refused{42, 100000, "K-42-0", "Номер листа должен быть в пределах 1..144."},
        Refused{42, 100000, "K-42-145", "Номер листа должен быть в пределах 1..144."},
        Refused{42, 100000, "K-42-1x", "Номер листа должен быть в пределах 1..144."},
        Refused{42, 100000, "K-42-99999999999999", "Номер листа должен быть в пределах 1..144."},
        Refused{42, 50000, "K-42-1", kNotScale}, Refused{42, 50000, "K-42-1-Д", kCapital},
        Refused{42, 50000, "K-42-1-а", kCapital}, Refused{42, 25000, "K-42-1-А", kNotScale},
        Refused{42, 25000, "K-42-1-А-д", kSmall}, Refused{42, 25000, "K-42-1-А-А", kSmall},
        Refused{42, 10000, "K-42-1-А-а", kNotScale}, Refused{42, 10000, "K-42-1-А-а-0", kDigit},
        Refused{42, 10000, "K-42-1-А-а-5", kDigit},
        Refused{63, 100000, "18-38", k100k}, Refused{63, 100000, "19-37", k100k}, Refused{63, 100000, "19-76", k100k},
        Refused{63, 100000, "1-38", k100k}, Refused{63, 100000, "19", k100k}, Refused{63, 100000, "", k100k},
        Refused{63, 100000, "19-3x", k100k}, Refused{63, 50000, "19-38", kNotScale},
        Refused{63, 50000, "19-38-Е", kCapital}, Refused{63, 10000, "19-38-А-б-7", kDigit},
        Refused{42, 0, "K-42", "Не указан масштаб."}));

TEST(TrapShow, RefusalIsShownToTheUser)
{
    TScriptedUi ui;
    ui.ExpectMessage("Буква должна быть русская(А,Б,В,Г-заглавная");
    TTrapCorners t;
    EXPECT_FALSE(TrapFromNomenclature(42, 50000, "K-42-1-Д", t));
    ui.Verify();
    EXPECT_TRUE(TrapFromNomenclature(42, 50000, "K-42-1-Б", t));
    EXPECT_EQ(ui.Prompts.size(), 1u);
}

TEST(TrapShow, Captions)
{
    EXPECT_EQ(TrapNomenclatureCaption(42, "K-42-144"), "Номенклатура  K-42-144");
    EXPECT_EQ(TrapNomenclatureCaption(63, "25-40-А-а-1"), "Номенклатура U-25-40-А-а-1");
    EXPECT_EQ(TrapScaleCaption(100000), "Масштаб 1:100000");
}

// Area of the zone between two parallels on the Krassovsky ellipsoid,
// integrated numerically from the surface element M N cos B dB dL.
double KrassovskyZoneHectares(double b1Deg, double b2Deg, double dLDeg)
{
    const double a = 6378245.0, f = 1 / 298.3, e2 = f * (2 - f);
    const int n = 2000; // Simpson, even
    const double b1 = b1Deg * kPi / 180, b2 = b2Deg * kPi / 180, h = (b2 - b1) / n;
    auto g = [&](double B) {
        const double w = 1 - e2 * std::sin(B) * std::sin(B);
        return a * a * (1 - e2) * std::cos(B) / (w * w);
    };
    double sum = g(b1) + g(b2);
    for (int i = 1; i < n; ++i) sum += g(b1 + i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3 * (dLDeg * kPi / 180) / 10000;
}

struct AreaCase {
    int32_t Scale;
    const char* Nomenclature;
    double Hectares;
    double South, North, Width; // degrees
};

class TrapArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TrapArea, OnTheEllipsoid)
{
    const AreaCase& c = GetParam();
    TTrapCorners t;
    ASSERT_EQ(DecodeNomenclature(42, c.Scale, c.Nomenclature, t), "");
    const double independent = KrassovskyZoneHectares(c.South, c.North, c.Width);
    EXPECT_NEAR(independent, c.Hectares, 0.1);
    EXPECT_NEAR(TrapEllipsoidArea(t), c.Hectares, 0.1);
    EXPECT_NEAR(TrapEllipsoidArea(t), independent, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, TrapArea,
    ::testing::Values(AreaCase{1000000, "K-42", 22082185.9, 40, 44, 6},
                      AreaCase{100000, "K-42-1", 148947.1, 43 + 40 / 60.0, 44, 0.5},
                      AreaCase{100000, "K-42-144", 157652.7, 40, 40 + 20 / 60.0, 0.5},
                      AreaCase{10000, "K-42-1-Г-г-4", 2332.9, 43 + 40 / 60.0, 43 + 42.5 / 60.0, 3.75 / 60}));

TEST(TrapArea, InThePlane)
{
    // K-42 lies symmetric about its axial meridian: the projected corners make
    // an isosceles trapezium, whose area the shoelace gives as well
    TTrapCorners t;
    ASSERT_EQ(DecodeNomenclature(42, 1000000, "K-42", t), "");
    std::array<TXY, 4> p;
    for (int k = 0; k < 4; ++k) {
        Mblxy(t.B[k + 1], t.L[k + 1], t.L0, p[k].X, p[k].Y);
    }
    double twice = 0;
    for (int k = 0; k < 4; ++k) twice += p[k].X * p[(k + 1) % 4].Y - p[(k + 1) % 4].X * p[k].Y;
    EXPECT_NEAR(TrapPlaneArea(t), std::fabs(twice) / 2 / 10000, 1e-3);

    // a small sheet close to its axial meridian: plane and ellipsoid agree to
    // the projection's scale there (under 2e-4)
    ASSERT_EQ(DecodeNomenclature(63, 100000, "19-38", t), "");
    const double ratio = TrapPlaneArea(t) / TrapEllipsoidArea(t);
    EXPECT_GT(ratio, 1);
    EXPECT_LT(ratio, 1.0002);
}

TEST(TrapShow, CornerTexts)
{
    TTrapCorners t;
    ASSERT_EQ(DecodeNomenclature(63, 100000, "19-38", t), "");
    const TTrapTexts x = TrapTexts(t, 100000);
    EXPECT_EQ(x.B[1], "34  30  0.0");
    EXPECT_EQ(x.B[2], "34  50  0.0");
    EXPECT_EQ(x.L[1], "56   1  0.0");
    EXPECT_EQ(x.L[3], "56  31  0.0");
    const std::array<TXY, 5> p = TrapPlanePoints(t);
    for (size_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(x.X[k], FormatFixed(p[k].X, 7, 1));
        EXPECT_EQ(x.Y[k].substr(0, 3), "10 ");
        EXPECT_EQ(x.Y[k].substr(3), FormatFixed(p[k].Y, 7, 1));
        EXPECT_GT(p[k].Y, 400000); // with the false easting, west of the meridian
        EXPECT_LT(p[k].Y, 500000);
    }
    EXPECT_EQ(x.EllipsoidArea.rfind("Площадь трапеции на сфере      =", 0), 0u);
    EXPECT_EQ(x.PlaneArea.rfind("Площадь трапеции на плоскости=", 0), 0u);
    EXPECT_EQ(x.EllipsoidArea, "Площадь трапеции на сфере      =" + FormatFixed(TrapEllipsoidArea(t), 2, 1) + " га");
}

TEST(TrapShow, SecondsThatWouldShowAsSixtyCarry)
{
    const struct {
        double D, M, S;
        const char* Text;
    } cases[] = {
        {56, 1, 0, "56   1  0.0"},
        {41, 29, 59.96, "41  30  0.0"},
        {41, 59, 59.96, "42   0  0.0"},
        {41, 0, 59.94, "41   0 59.9"},
        {7, 5, 3.2, " 7   5  3.2"},
    };
    for (const auto& c : cases) {
        const double a = (c.D + c.M / 60 + c.S / 3600) * kPi / 180;
        EXPECT_EQ(FormatDms(a, 2, 3, 4), c.Text) << c.D << " " << c.M << " " << c.S;
    }
}

TEST(TrapShow, SidesInCentimetresOnTheMap)
{
    TTrapCorners t;
    ASSERT_EQ(DecodeNomenclature(42, 100000, "K-42-144", t), "");
    const TTrapSides s = TrapSides(t, 100000);
    // arcs on the ellipsoid, stretched by the projection's scale 1 + y²/2R²
    // some 240 km from the axial meridian
    const double a = 6378245.0, e2 = 1 / 298.3 * (2 - 1 / 298.3);
    const double bn = (40 + 20 / 60.0) * kPi / 180, bm = (40 + 10 / 60.0) * kPi / 180;
    const double n = a / std::sqrt(1 - e2 * std::sin(bn) * std::sin(bn));
    const double m = a * (1 - e2) / std::pow(1 - e2 * std::sin(bm) * std::sin(bm), 1.5);
    const double stretch = 1 + std::pow(240.0 / 6371, 2) / 2;
    const double north = n * std::cos(bn) * (0.5 * kPi / 180) * stretch / 1000; // cm at 1:100 000
    const double west = m * (20 / 60.0 * kPi / 180) * stretch / 1000;
    EXPECT_NEAR(s.North, north, north * 2e-4);
    EXPECT_NEAR(s.West, west, west * 2e-4);
    EXPECT_GT(s.South, s.North); // the meridians draw together northward
    EXPECT_NEAR(s.Diagonal, std::hypot(s.West, (s.North + s.South) / 2), 0.05);
    const TTrapTexts x = TrapTexts(t, 100000);
    EXPECT_EQ(x.North, FormatFixed(s.North, 4, 2));
    EXPECT_EQ(x.North.size(), 5u); // "42.xx"
}

TEST(TrapCalculators, BLToXYAndBack)
{
    std::string X = "unchanged", Y = "unchanged";
    ASSERT_TRUE(CalcBLToXY("41", "18", "25.3", "69", "14", "5.8", X, Y));
    ASSERT_EQ(Y.substr(0, 3), "12 ");
    std::string B, L;
    const std::string yTyped = "12" + Y.substr(3);
    ASSERT_TRUE(CalcXYToBL(X, yTyped, B, L));
    EXPECT_EQ(B, "41 18 25.3");
    EXPECT_EQ(L, "69 14 5.8");

    // on the axial meridian the easting is the false easting itself
    ASSERT_TRUE(CalcBLToXY("40", "", "", "69", "", "", X, Y));
    EXPECT_EQ(Y, "12 500000.0");
    double x, y;
    Mblxy(40 * kPi / 180, 69 * kPi / 180, 69 * kPi / 180, x, y);
    EXPECT_EQ(X, FormatFixed(x, 7, 1));
    // the zone follows from the degrees field alone
    ASSERT_TRUE(CalcBLToXY("40", "0", "0", "65", "90", "0", X, Y));
    EXPECT_EQ(Y.substr(0, 3), "11 ");
}

TEST(TrapCalculators, FieldsThatAreNoNumbersGiveNoResult)
{
    std::string X = "x", Y = "y", B = "b", L = "l";
    EXPECT_FALSE(CalcBLToXY("", "18", "25", "69", "0", "0", X, Y));
    EXPECT_FALSE(CalcBLToXY("41", "18", "25", " ", "0", "0", X, Y));
    EXPECT_FALSE(CalcBLToXY("41", "1a", "25", "69", "0", "0", X, Y));
    EXPECT_FALSE(CalcBLToXY("41,5", "0", "0", "69", "0", "0", X, Y));
    EXPECT_FALSE(CalcBLToXY("95", "0", "0", "69", "0", "0", X, Y));
    EXPECT_FALSE(CalcBLToXY("41", "0", "0", "-3", "0", "0", X, Y));
    EXPECT_EQ(X, "x");
    EXPECT_EQ(Y, "y");
    EXPECT_FALSE(CalcXYToBL("", "12500000", B, L));
    EXPECT_FALSE(CalcXYToBL("4500000", "", B, L));
    EXPECT_FALSE(CalcXYToBL("4500000", "500000", B, L)); // no zone in front
    EXPECT_FALSE(CalcXYToBL("45OOOOO", "12500000", B, L));
    EXPECT_FALSE(CalcXYToBL("4500000", "61500000", B, L));
    EXPECT_EQ(B, "b");
    EXPECT_EQ(L, "l");
}

class TrapCornerFile : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TScriptedUi Ui_;
    std::string Map = Dir.filePath("K42.bim").toStdString();
    TTrapCorners T;
    void SetUp() override { ASSERT_EQ(DecodeNomenclature(42, 100000, "K-42-144", T), ""); }
};

TEST_F(TrapCornerFile, HoldsTheCornersFromNorthWestClockwise)
{
    ASSERT_TRUE(SaveTrapCorners(Map, T));
    const TDn pts = ReadOrtFile(ChangeFileExt(Map, ".ort"));
    ASSERT_EQ(pts.size(), 4u);
    const double north = SecToRad(Sec(40, 20)), south = SecToRad(Sec(40)), west = SecToRad(Sec(71, 30)),
                 east = SecToRad(Sec(72));
    const TXY expected[4] = {{north, west}, {north, east}, {south, east}, {south, west}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(pts[k].X, expected[k].X, 1e-15) << k;
        EXPECT_NEAR(pts[k].Y, expected[k].Y, 1e-15) << k;
    }
    EXPECT_EQ(FileSize(ChangeFileExt(Map, ".ort")), 4 + 4 * 16);
    EXPECT_TRUE(Ui_.Prompts.empty());
}

TEST_F(TrapCornerFile, AnExistingFileIsLeftAlone)
{
    ASSERT_TRUE(SaveTrapCorners(Map, T));
    const std::string first = ReadWholeFile(ChangeFileExt(Map, ".ort"));
    TTrapCorners other;
    ASSERT_EQ(DecodeNomenclature(42, 100000, "K-42-1", other), "");
    Ui_.ExpectMessage("уже существует");
    EXPECT_FALSE(SaveTrapCorners(Map, other));
    Ui_.Verify();
    EXPECT_EQ(ReadWholeFile(ChangeFileExt(Map, ".ort")), first);

    // also under another case of its name (a sheet copied from Windows)
    const std::string upperMap = Dir.filePath("OLD.bim").toStdString();
    AtomicWriteFile(Dir.filePath("OLD.ORT").toStdString(), "keep");
    Ui_.ExpectMessage("OLD.ORT");
    EXPECT_FALSE(SaveTrapCorners(upperMap, T));
    Ui_.Verify();
    EXPECT_EQ(ReadWholeFile(Dir.filePath("OLD.ORT").toStdString()), "keep");
    EXPECT_FALSE(QDir(Dir.path()).entryList(QDir::Files).contains("OLD.ort"));
}

TEST_F(TrapCornerFile, NoMapOrNoFolderIsReportedAndWritesNothing)
{
    Ui_.ExpectMessage("Не указан файл карты");
    EXPECT_FALSE(SaveTrapCorners("", T));
    const std::string missing = Dir.filePath("nofolder/K42.bim").toStdString();
    Ui_.ExpectMessage("K42.ort");
    EXPECT_FALSE(SaveTrapCorners(missing, T));
    Ui_.Verify();
    EXPECT_FALSE(FileExists(ChangeFileExt(missing, ".ort")));
}

} // namespace
