// The orientation fit from control points, its files and the two transforms.
#include "dialogkit/OrnFiles.h"
#include "dialogkit/OrnUnit.h"
#include "dialogkit/RezOrn.h"

#include "geocalc/GeoCalcCpp.h"
#include "platform/Files.h"
#include "support/ScriptedUi.h"

#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TOrnPts Pts(std::initializer_list<TXY> list)
{
    TOrnPts p{};
    size_t i = 0;
    for (const TXY& v : list) p[i++] = v;
    return p;
}

double Rad(double deg) { return deg * std::numbers::pi / 180; }

class OrnFit : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TScriptedUi UiScript;
    std::string Map = Dir.filePath("sheet.bim").toStdString();
    std::string File(const char* ext) const { return ChangeFileExt(Map, ext); }
};

// The three-point example: a similarity with parallel axes, 2 m a pixel.
TEST_F(OrnFit, ThreePointsOfASimilarity)
{
    const TOrnPts image = Pts({{0, 0}, {100, 0}, {0, 100}});
    const TOrnPts ground = Pts({{1000, 5000}, {1000, 5200}, {800, 5000}});
    ROrn orn;
    orn.SizeMark = 1000;
    orn.Reserved2 = {9, 9, 9, 9, 9, 9, 9, 9};
    TDn resid(4, TXY{7, 7});
    ASSERT_TRUE(NormalUrvM(Map, 3, image, ground, 1, 2, Rad(69), orn, resid));

    EXPECT_DOUBLE_EQ(orn.S, 2);
    EXPECT_NEAR(orn.a, 0, 1e-15);
    EXPECT_NEAR(orn.b, 0, 1e-15);
    EXPECT_NEAR(orn.kx, 1, 1e-12);
    EXPECT_NEAR(orn.ky, 1, 1e-12);
    EXPECT_DOUBLE_EQ(orn.c1, -100.0 / 3);
    EXPECT_DOUBLE_EQ(orn.c2, 100.0 / 3);
    EXPECT_DOUBLE_EQ(orn.Xc, 2800.0 / 3);
    EXPECT_DOUBLE_EQ(orn.Yc, 15200.0 / 3);
    EXPECT_EQ(orn.Xmax, 1000);
    EXPECT_EQ(orn.Xmin, 800);
    EXPECT_EQ(orn.Ymax, 5200);
    EXPECT_EQ(orn.Ymin, 5000);
    EXPECT_EQ(orn.Kind, 1);
    EXPECT_EQ(orn.Units, 2);
    EXPECT_EQ(orn.L0, Rad(69));
    // the fit leaves the size mark and the reserved bytes alone
    EXPECT_EQ(orn.SizeMark, 1000);
    EXPECT_EQ(orn.Reserved2[3], 9);

    ASSERT_EQ(resid.size(), 4u);
    EXPECT_EQ(resid[0], (TXY{7, 7}));
    for (size_t k = 1; k <= 3; ++k) {
        EXPECT_NEAR(resid[k].X, 0, 1e-9);
        EXPECT_NEAR(resid[k].Y, 0, 1e-9);
    }

    double X, Y;
    ZemCoord(50, 50, X, Y, 1, 0, orn);
    EXPECT_NEAR(X, 900, 1e-9);
    EXPECT_NEAR(Y, 5100, 1e-9);
    int32_t px = -1, py = -1;
    ZemCoordInt(px, py, 900, 5100, 1, 0, orn);
    EXPECT_EQ(px, 50);
    EXPECT_EQ(py, 50);

    // the three files: points as given, the record, the residuals
    EXPECT_EQ(ReadOrtFile(File(".ort")), (TDn{{1000, 5000}, {1000, 5200}, {800, 5000}}));
    EXPECT_EQ(ReadWholeFile(File(".orm")), OrnBytes(orn));
    EXPECT_FALSE(FileExists(File(".orn")));
    const TDn dor = ReadDorFile(File(".dor"));
    ASSERT_EQ(dor.size(), 3u);
    EXPECT_EQ(dor[2], resid[3]);
    EXPECT_TRUE(UiScript.Prompts.empty());
}

// A geographic sheet: B, L typed, fitted in the plane about L0.
struct GeoCase {
    uint8_t Units;
    const char* RecordExt;
    const char* OtherExt;
};

class OrnFitGeographic : public OrnFit, public ::testing::WithParamInterface<GeoCase> {};

TEST_P(OrnFitGeographic, UnitsChooseTheRecordFileAndWhatTheTransformsSpeak)
{
    const GeoCase c = GetParam();
    const double L0 = Rad(69);
    // a raster of 1.5 m a pixel, rows growing southward, turned by 2°
    const TOrnPts image = Pts({{120, 80}, {3880, 140}, {3790, 2950}, {60, 2890}});
    TOrnPts ground{}, plane{};
    const double t = Rad(2), s = 1.5;
    for (size_t i = 0; i < 4; ++i) {
        const double u = -image[i].Y, v = image[i].X;
        plane[i] = TXY{4570000 + s * (u * std::cos(t) - v * std::sin(t)), 512000 + s * (u * std::sin(t) + v * std::cos(t))};
        double B, dL;
        Mxybl(plane[i].X, plane[i].Y - 500000, B, dL);
        ground[i] = TXY{B, dL + L0};
    }
    ROrn orn;
    TDn resid(5);
    ASSERT_TRUE(NormalUrvM(Map, 4, image, ground, 2, c.Units, L0, orn, resid));
    EXPECT_TRUE(FileExists(File(c.RecordExt)));
    EXPECT_FALSE(FileExists(File(c.OtherExt)));
    EXPECT_EQ(ReadOrnFile(File(c.RecordExt)), orn);
    EXPECT_EQ(ReadOrtFile(File(".ort")), TDn(ground.begin(), ground.begin() + 4));
    for (size_t k = 1; k <= 4; ++k) EXPECT_LT(std::hypot(resid[k].X, resid[k].Y), 1e-6);

    for (size_t i = 0; i < 4; ++i) {
        const int32_t px = static_cast<int32_t>(image[i].X), py = static_cast<int32_t>(image[i].Y);
        double X, Y;
        ZemCoord(px, py, X, Y, 2, L0, orn);
        if (c.Units == 1) {
            EXPECT_NEAR(X, ground[i].X, 1e-10);
            EXPECT_NEAR(Y, ground[i].Y, 1e-10);
        } else {
            EXPECT_NEAR(X, plane[i].X, 1e-6);
            EXPECT_NEAR(Y, plane[i].Y, 1e-6);
        }
        int32_t bx = 0, by = 0;
        ZemCoordInt(bx, by, X, Y, 2, L0, orn);
        EXPECT_EQ(bx, px);
        EXPECT_EQ(by, py);
    }
    if (c.Units == 1) {
        // extents back in B, L
        EXPECT_NEAR(orn.Xmin, Rad(41.2), Rad(0.2));
        EXPECT_NEAR(orn.Ymin, Rad(69.1), Rad(0.2));
        EXPECT_GT(orn.Xmax, orn.Xmin);
        EXPECT_GT(orn.Ymax, orn.Ymin);
    } else {
        EXPECT_GT(orn.Xmin, 4560000);
        EXPECT_GT(orn.Ymin, 500000);
    }
}

INSTANTIATE_TEST_SUITE_P(Units, OrnFitGeographic,
                         ::testing::Values(GeoCase{1, ".orn", ".orm"}, GeoCase{2, ".orm", ".orn"}));

// Points that are no similarity of each other: the fitted rotation terms then
// do not make a unit determinant, and the way back must still land on the
// pixel the way out started from.
TEST_F(OrnFit, PixelToGroundAndBackIsThePixelForAnyFit)
{
    const TOrnPts image = Pts({{100, 200}, {3900, 350}, {3700, 2900}, {250, 2700}, {2000, 1500}});
    TOrnPts ground{};
    const double noise[5][2] = {{0.8, -1.1}, {-1.4, 0.6}, {2.1, 0.9}, {-0.3, -1.7}, {0.5, 1.2}};
    for (size_t i = 0; i < 5; ++i) {
        const double u = -image[i].Y, v = image[i].X;
        ground[i] = TXY{4450000 + 1.9 * u + 0.55 * v + noise[i][0], 6600000 - 0.35 * u + 2.3 * v + noise[i][1]};
    }
    ROrn orn;
    TDn resid(6);
    ASSERT_TRUE(NormalUrvM(Map, 5, image, ground, 1, 2, 0, orn, resid));
    const double det = (1 - orn.a) * (1 - orn.a) + orn.b * orn.b;
    ASSERT_GT(std::fabs(det - 1), 1e-3) << "the fixture should not be a similarity";
    EXPECT_GT(std::hypot(resid[1].X, resid[1].Y), 1.0);

    for (int32_t px = -600; px <= 4600; px += 131)
        for (int32_t py = -500; py <= 3500; py += 127) {
            double X, Y;
            ZemCoord(px, py, X, Y, 1, 0, orn);
            int32_t bx = 0, by = 0;
            ZemCoordInt(bx, by, X, Y, 1, 0, orn);
            ASSERT_EQ(bx, px) << px << "," << py;
            ASSERT_EQ(by, py) << px << "," << py;
        }
}

// Points along one parallel: no true or fitted deviation in X at all. The
// factor for X is left at 1 instead of becoming 0/0.
TEST_F(OrnFit, NoDeviationInOneAxisLeavesItsFactorAtOne)
{
    const TOrnPts image = Pts({{0, 0}, {1000, 0}, {400, 0}});
    const TOrnPts ground = Pts({{5000, 1000}, {5000, 3000}, {5000, 1800}});
    ROrn orn;
    TDn resid(4);
    ASSERT_TRUE(NormalUrvM(Map, 3, image, ground, 1, 2, 0, orn, resid));
    EXPECT_EQ(orn.kx, 1);
    EXPECT_NEAR(orn.ky, 1, 1e-12);
    EXPECT_DOUBLE_EQ(orn.S, 2);
    double X, Y;
    ZemCoord(500, 0, X, Y, 1, 0, orn);
    EXPECT_NEAR(X, 5000, 1e-9);
    EXPECT_NEAR(Y, 2000, 1e-9);
    int32_t px = 0, py = 0;
    ZemCoordInt(px, py, 5000 - 40, 2600, 1, 0, orn);
    EXPECT_EQ(px, 800);
    EXPECT_EQ(py, 20);
    for (size_t k = 1; k <= 3; ++k) EXPECT_TRUE(std::isfinite(resid[k].X) && std::isfinite(resid[k].Y));
}

struct Refusal {
    const char* Name;
    int32_t N;
    TOrnPts Image;
    TOrnPts Ground;
    const char* Message;
};

class OrnFitRefused : public OrnFit, public ::testing::WithParamInterface<Refusal> {};

TEST_P(OrnFitRefused, WithAMessageAndNoFile)
{
    const Refusal& c = GetParam();
    ROrn orn;
    orn.Xc = 123;
    orn.kx = 0.5;
    const ROrn before = orn;
    TDn resid(3, TXY{1, 2});
    UiScript.ExpectMessage(c.Message);
    EXPECT_FALSE(NormalUrvM(Map, c.N, c.Image, c.Ground, 1, 2, 0, orn, resid));
    UiScript.Verify();
    EXPECT_EQ(orn, before);
    EXPECT_EQ(resid, TDn(3, (TXY{1, 2})));
    for (const char* ext : {".ort", ".orm", ".orn", ".dor"}) EXPECT_FALSE(FileExists(File(ext))) << ext;
}

const TOrnPts kImage3 = Pts({{0, 0}, {100, 0}, {0, 100}});
const TOrnPts kGround3 = Pts({{1000, 5000}, {1000, 5200}, {800, 5000}});

INSTANTIATE_TEST_SUITE_P(
    Cases, OrnFitRefused,
    ::testing::Values(
        Refusal{"none", 0, kImage3, kGround3, "от 2 до 5"}, Refusal{"one", 1, kImage3, kGround3, "от 2 до 5"},
        Refusal{"negative", -3, kImage3, kGround3, "от 2 до 5"}, Refusal{"six", 6, kImage3, kGround3, "от 2 до 5"},
        Refusal{"same pixels", 3, Pts({{10, 20}, {10, 20}, {10, 20}}), kGround3, "на растре совпадают"},
        Refusal{"same ground", 3, kImage3, Pts({{1000, 5000}, {1000, 5000}, {1000, 5000}}), "Координаты ориентирных точек совпадают"},
        Refusal{"not a number", 3, kImage3, Pts({{1000, 5000}, {NAN, 5200}, {800, 5000}}), "невозможно"}),
    [](const auto& info) {
        std::string n = info.param.Name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(OrnFit, AFileThatCannotBeWrittenLeavesTheOthersAsTheyWere)
{
    AtomicWriteFile(File(".ort"), "old control points");
    // the residual file cannot be created: a folder holds its name
    ASSERT_TRUE(QDir(Dir.path()).mkdir("sheet.dor"));
    ROrn orn;
    const ROrn before = orn;
    TDn resid(4);
    UiScript.ExpectMessage("sheet.dor");
    EXPECT_FALSE(NormalUrvM(Map, 3, kImage3, kGround3, 1, 2, 0, orn, resid));
    UiScript.Verify();
    EXPECT_EQ(ReadWholeFile(File(".ort")), "old control points");
    EXPECT_FALSE(FileExists(File(".orm")));
    EXPECT_EQ(orn, before);
    EXPECT_EQ(resid, TDn(4));
}

TEST_F(OrnFit, ExistingFilesOfAnotherCaseAreReplacedNotTwinned)
{
    const std::string upper = Dir.filePath("SHEET.ORM").toStdString();
    AtomicWriteFile(upper, std::string(132, '\0'));
    ROrn orn;
    TDn resid(4);
    ASSERT_TRUE(NormalUrvM(Map, 3, kImage3, kGround3, 1, 2, 0, orn, resid));
    EXPECT_EQ(ReadOrnFile(upper), orn);
    const QStringList files = QDir(Dir.path()).entryList(QDir::Files);
    EXPECT_TRUE(files.contains("SHEET.ORM"));
    EXPECT_FALSE(files.contains("sheet.orm"));
}

TEST(OrnTransforms, ARecordWithoutAFitGivesPixelZero)
{
    const ROrn empty;
    int32_t px = 5, py = 5;
    ZemCoordInt(px, py, 4400000, 500000, 1, 0, empty);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
    double X = 1, Y = 1;
    ZemCoord(10, 10, X, Y, 1, 0, empty);
    EXPECT_EQ(X, 0);
    EXPECT_EQ(Y, 0);
}

TEST(RezOrnForm, ShowsOneRowAPointUnderTheHeadings)
{
    TScriptedUi ui;
    const TDn resid = {{99, 99}, {0.123, -1.5}, {2, 3}, {-0.5, 12.346}};
    bool shown = false;
    ui.ExpectModal(
        [&](QDialog& form) {
            shown = true;
            EXPECT_EQ(form.windowTitle().toStdString(), "Результаты ориентирования");
            auto* label = form.findChild<QLabel*>("Label1");
            EXPECT_TRUE(label && label->text().toStdString() == "Расхождения на ориентирных точках");
            auto* grid = form.findChild<QTableWidget*>("StringGrid1");
            if (!grid) {
                ADD_FAILURE() << "no StringGrid1";
                return int(mrOk);
            }
            EXPECT_EQ(grid->rowCount(), 4);
            EXPECT_EQ(grid->columnCount(), 3);
            const char* expected[4][3] = {{"Номер точки", "   dx(м)", "   dy(м)"},
                                          {"   1", "0.12", "-1.50"},
                                          {"   2", "2.00", "3.00"},
                                          {"   3", "-0.50", "12.35"}};
            for (int r = 0; r < 4; ++r)
                for (int col = 0; col < 3; ++col) {
                    QTableWidgetItem* item = grid->item(r, col);
                    EXPECT_EQ(item ? item->text().toStdString() : "<none>", expected[r][col]) << r << "," << col;
                }
            EXPECT_TRUE(form.findChild<QWidget*>("BitBtn1"));
            return int(mrOk);
        },
        "RezOrnForm");
    ShowRezOrnFrm(nullptr, resid);
    EXPECT_TRUE(shown);
    ui.Verify();
}

} // namespace
