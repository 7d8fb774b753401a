// The coordinate entry dialogs and the residual list.
#include "dialogkit/DivideMapUnit.h"
#include "dialogkit/DivideMapUnit1.h"
#include "dialogkit/OrnDlgUn.h"
#include "dialogkit/OrnFiles.h"
#include "dialogkit/OrnPresizUnit.h"

#include "DialogTestKit.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/Files.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace dlgtest;

namespace {

// --- ShowOrnDlgFrm -----------------------------------------------------------

struct Typing {
    const char* Edit;
    const char* Text;
};

struct OrnDlgCase {
    const char* What;
    uint8_t WithHeight;
    std::vector<Typing> Keys; // typed in this order
    bool Ok;
    uint8_t Kind;
    double X, Y, H, Ldeg; // expected when Kind is not 0
};

std::ostream& operator<<(std::ostream& os, const OrnDlgCase& c) { return os << c.What; }

class OrnDlg : public ::testing::TestWithParam<OrnDlgCase> {};

TEST_P(OrnDlg, GivesTheKindOfWhatWasTyped)
{
    const OrnDlgCase& c = GetParam();
    double X = -1, Y = -2, H = -3, Ldeg = -4;
    uint8_t kind = 9;
    Showing("OrnDlg", [&](QDialog& f) {
        for (const Typing& t : c.Keys) Type(f, t.Edit, t.Text);
        return c.Ok ? Click(f, "OKBtn") : Click(f, "CancelBtn");
    }, [&] { ShowOrnDlgFrm(nullptr, c.WithHeight, X, Y, H, Ldeg, kind); });
    EXPECT_EQ(kind, c.Kind);
    if (c.Kind == 0) {
        // nothing written
        EXPECT_EQ(X, -1);
        EXPECT_EQ(Y, -2);
        EXPECT_EQ(H, -3);
        EXPECT_EQ(Ldeg, -4);
    } else {
        EXPECT_DOUBLE_EQ(X, c.X);
        EXPECT_DOUBLE_EQ(Y, c.Y);
        EXPECT_DOUBLE_EQ(H, c.H);
        EXPECT_DOUBLE_EQ(Ldeg, c.Ldeg);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrnDlg,
    ::testing::Values(
        OrnDlgCase{"rectangular", 1, {{"Edit1", "4450000.5"}, {"Edit2", "12500000"}, {"Edit3", "312.4"}}, true, 1,
                   4450000.5, 12500000, 312.4, 0},
        OrnDlgCase{"rectangular without height", 0, {{"Edit1", " 4450000.5"}, {"Edit2", "-12.25e1"}}, true, 1,
                   4450000.5, -122.5, 0, 0},
        OrnDlgCase{"degrees only", 0, {{"Edit4", "41"}, {"Edit7", "69"}}, true, 2, Rad2(41, 0, 0), Rad2(69, 0, 0), 0,
                   69},
        OrnDlgCase{"degrees, minutes, seconds and height", 1,
                   {{"Edit4", "41"}, {"Edit5", "30"}, {"Edit6", "15.5"}, {"Edit7", "69"}, {"Edit8", "12"},
                    {"Edit9", "0"}, {"Edit10", "450"}},
                   true, 2, Rad2(41, 30, 15.5), Rad2(69, 12, 0), 450, 69},
        OrnDlgCase{"rectangular typed after geographic clears it", 1,
                   {{"Edit4", "41"}, {"Edit7", "69"}, {"Edit10", "5"}, {"Edit1", "100"}, {"Edit2", "200"}}, true, 1,
                   100, 200, 0, 0},
        OrnDlgCase{"geographic typed after rectangular clears it", 1,
                   {{"Edit1", "100"}, {"Edit2", "200"}, {"Edit3", "7"}, {"Edit4", "41"}, {"Edit7", "69"}}, true, 2,
                   Rad2(41, 0, 0), Rad2(69, 0, 0), 0, 69},
        OrnDlgCase{"a height clears nothing", 1, {{"Edit4", "41"}, {"Edit7", "69"}, {"Edit3", "7"}}, true, 2,
                   Rad2(41, 0, 0), Rad2(69, 0, 0), 0, 69},
        OrnDlgCase{"X without Y", 0, {{"Edit1", "100"}}, true, 0, 0, 0, 0, 0},
        OrnDlgCase{"B without L degrees", 0, {{"Edit4", "41"}, {"Edit8", "30"}}, true, 0, 0, 0, 0, 0},
        OrnDlgCase{"unreadable numbers read as 0", 0, {{"Edit1", "abc"}, {"Edit2", "1,5"}}, true, 1, 0, 0, 0, 0},
        OrnDlgCase{"cancelled", 1, {{"Edit1", "100"}, {"Edit2", "200"}}, false, 0, 0, 0, 0, 0}));

TEST(OrnDlg, ShowsTheHeightsOnlyWhenAsked)
{
    for (uint8_t withHeight : {uint8_t(0), uint8_t(1)}) {
        double X = 0, Y = 0, H = 0, L = 0;
        uint8_t kind = 0;
        Showing("OrnDlg", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Геодезические координаты");
            EXPECT_EQ(Text(f, "GroupBox1"), "Прямоугольные");
            EXPECT_EQ(Text(f, "GroupBox2"), "Географические");
            EXPECT_EQ(Text(f, "Label1"), "X ");
            EXPECT_EQ(Text(f, "Label2"), "Y ");
            EXPECT_EQ(Text(f, "Label4"), "B");
            EXPECT_EQ(Text(f, "Label5"), "L");
            EXPECT_EQ(Text(f, "OKBtn"), "Принять");
            EXPECT_EQ(Text(f, "CancelBtn"), "Cancel");
            EXPECT_TRUE(Get<QPushButton>(f, "OKBtn").isDefault());
            for (const char* name : {"Label3", "Edit3", "Label6", "Edit10"})
                EXPECT_EQ(Shown(f, name), withHeight != 0) << name;
            EXPECT_EQ(Text(f, "Label3"), "H");
            EXPECT_EQ(f.focusWidget(), &Get<QWidget>(f, withHeight ? "Edit1" : "Edit4"));
            return int(mrCancel);
        }, [&] { ShowOrnDlgFrm(nullptr, withHeight, X, Y, H, L, kind); });
        EXPECT_EQ(kind, 0);
    }
}

// --- ShowDivideMapFrm ---------------------------------------------------------

TXY Plane(double B, double L, double L0)
{
    double x, y;
    Mblxy(B, L, L0, x, y);
    return {x, y + 500000};
}

const double kL0 = Rad2(69, 0, 0);
const double kNorth = Rad2(41, 40, 0), kSouth = Rad2(41, 20, 0), kWest = Rad2(69, 0, 0), kEast = Rad2(69, 30, 0);

TEST(DivideMapFrm, ShowsTheCornersInDegreesMinutesAndSeconds)
{
    TDn pts;
    uint8_t ok = 9;
    Showing("DivideMapFrm", [&](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "DivideMapFrm");
        // north-west, north-east, south-east, south-west: B then L
        const char* expected[4][6] = {{"41", "40", "0.0", "69", " 0", "0.0"},
                                      {"41", "40", "0.0", "69", "30", "0.0"},
                                      {"41", "20", "0.0", "69", "30", "0.0"},
                                      {"41", "20", "0.0", "69", " 0", "0.0"}};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(Text(f, "Edit" + std::to_string(k * 6 + i + 1)), expected[k][i]) << k << "," << i;
        return Click(f, "Button1");
    }, [&] { ShowDivideMapFrm(nullptr, pts, kL0, kNorth, kSouth, kEast, kWest, ok); });
    EXPECT_EQ(ok, 1);
    ASSERT_EQ(pts.size(), 5u);
    const TXY expected[4] = {Plane(kNorth, kWest, kL0), Plane(kNorth, kEast, kL0), Plane(kSouth, kEast, kL0),
                             Plane(kSouth, kWest, kL0)};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(pts[size_t(k)].X, expected[k].X, 1e-6) << k;
        EXPECT_NEAR(pts[size_t(k)].Y, expected[k].Y, 1e-6) << k;
    }
    EXPECT_EQ(pts[4], pts[0]);
}

TEST(DivideMapFrm, ReturnsTheTypedCornersAfterOkAndThoseGivenAfterCancel)
{
    for (bool accept : {true, false}) {
        TDn pts = {{1, 1}};
        uint8_t ok = 9;
        Showing("DivideMapFrm", [&](QDialog& f) {
            // the south-east corner moves to 41°25′30″, 69°20′
            Type(f, "Edit14", "25");
            Type(f, "Edit15", "30");
            Type(f, "Edit17", "20");
            return Click(f, accept ? "Button1" : "Button2");
        }, [&] { ShowDivideMapFrm(nullptr, pts, kL0, kNorth, kSouth, kEast, kWest, ok); });
        EXPECT_EQ(ok, accept ? 1 : 0);
        ASSERT_EQ(pts.size(), 5u);
        const TXY se = accept ? Plane(Rad2(41, 25, 30), Rad2(69, 20, 0), kL0) : Plane(kSouth, kEast, kL0);
        EXPECT_NEAR(pts[2].X, se.X, 1e-6);
        EXPECT_NEAR(pts[2].Y, se.Y, 1e-6);
        EXPECT_NEAR(pts[0].X, Plane(kNorth, kWest, kL0).X, 1e-6);
        EXPECT_EQ(pts[4], pts[0]);
    }
}

TEST(DivideMapFrm, OkWithoutAnEditReturnsTheCornersAsGiven)
{
    // seconds that show rounded (59.96 as "60.0", 12.34 as "12.3")
    const double north = Rad2(41, 39, 59.96), east = Rad2(69, 30, 12.34);
    TDn pts;
    uint8_t ok = 0;
    Showing("DivideMapFrm", [&](QDialog& f) {
        EXPECT_EQ(Text(f, "Edit2"), "39");
        EXPECT_EQ(Text(f, "Edit3"), "60.0");
        EXPECT_EQ(Text(f, "Edit12"), "12.3");
        // the south-west latitude's seconds typed: that angle is read as typed
        Type(f, "Edit21", "0");
        return Click(f, "Button1");
    }, [&] { ShowDivideMapFrm(nullptr, pts, kL0, north, kSouth, east, kWest, ok); });
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(pts[0], Plane(north, kWest, kL0));
    EXPECT_EQ(pts[1], Plane(north, east, kL0));
    EXPECT_EQ(pts[2], Plane(kSouth, east, kL0));
    EXPECT_NEAR(pts[3].X, Plane(kSouth, kWest, kL0).X, 1e-6);
    EXPECT_EQ(pts[4], pts[0]);
}

// --- ShowDivideMapFrm1 --------------------------------------------------------

TEST(DivideMapFrm1, ReturnsTheRingAsTypedAfterOkAndAsGivenAfterCancel)
{
    for (bool accept : {true, false}) {
        TDn pts;
        uint8_t ok = 9;
        Showing("DivideMapFrm1", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "DivideMapFrm1");
            const char* expected[8] = {"4620000.00", "12500000.50", "4620000.00", "12520000.00",
                                       "4600000.25", "12520000.00", "4600000.25", "12500000.50"};
            for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(f, "Edit" + std::to_string(i + 1)), expected[i]) << i;
            Type(f, "Edit5", "4605000");
            Type(f, "Edit6", "12515000.5");
            return Click(f, accept ? "Button1" : "Button2");
        }, [&] { ShowDivideMapFrm1(nullptr, pts, 4620000, 4600000.25, 12520000, 12500000.5, ok); });
        EXPECT_EQ(ok, accept ? 1 : 0);
        const TDn expected = {{4620000, 12500000.5},
                              {4620000, 12520000},
                              accept ? TXY{4605000, 12515000.5} : TXY{4600000.25, 12520000},
                              {4600000.25, 12500000.5},
                              {4620000, 12500000.5}};
        EXPECT_EQ(pts, expected);
    }
}

TEST(DivideMapFrm1, OkWithoutAnEditReturnsTheCornersAsGiven)
{
    TDn pts;
    uint8_t ok = 0;
    Showing("DivideMapFrm1", [&](QDialog& f) {
        EXPECT_EQ(Text(f, "Edit1"), "4620000.13");
        return Click(f, "Button1");
    }, [&] { ShowDivideMapFrm1(nullptr, pts, 4620000.127, 4600000.254, 12520000.005, 12500000.5, ok); });
    ASSERT_EQ(ok, 1);
    const TDn expected = {{4620000.127, 12500000.5},
                          {4620000.127, 12520000.005},
                          {4600000.254, 12520000.005},
                          {4600000.254, 12500000.5},
                          {4620000.127, 12500000.5}};
    EXPECT_EQ(pts, expected);
}

// --- ShowOrnPresizFrm ---------------------------------------------------------

TEST(OrnPresizFrm, ListsOneLineAResidual)
{
    QTemporaryDir dir;
    struct Case {
        TDn Resid;
        std::vector<std::string> Lines;
    };
    for (const Case& c : {Case{{{0.123, -1.5}, {12.346, 0}, {-0.004, 2}},
                               {"1  dx= 0.12  dy= -1.50", "2  dx= 12.35  dy= 0.00", "3  dx= -0.00  dy= 2.00"}},
                          Case{{}, {}}}) {
        const std::string name = dir.filePath("map.dor").toStdString();
        WriteDorFile(name, c.Resid);
        Showing("OrnPresizFrm", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Результаты ориентирования");
            EXPECT_TRUE(f.windowFlags() & Qt::Tool);
            const QPlainTextEdit& memo = Get<QPlainTextEdit>(f, "Memo1");
            EXPECT_TRUE(memo.isReadOnly());
            const QString text = memo.toPlainText();
            const std::vector<std::string> lines = [&] {
                std::vector<std::string> l;
                if (!text.isEmpty())
                    for (const QString& s : text.split('\n')) l.push_back(s.toStdString());
                return l;
            }();
            EXPECT_EQ(lines, c.Lines);
            return int(mrCancel);
        }, [&] { ShowOrnPresizFrm(nullptr, name); });
    }
}

TEST(OrnPresizFrm, AMissingOrDamagedFileIsReportedAndNothingShown)
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("none.dor").toStdString();
    const std::string damaged = dir.filePath("bad.dor").toStdString();
    // a count of 3 with one pair behind it
    std::string bytes(4, '\0');
    bytes[0] = 3;
    bytes += std::string(16, '\0');
    AtomicWriteFile(damaged, bytes);
    for (const std::string& name : {missing, damaged}) {
        TScriptedUi ui;
        ui.ExpectMessage(name);
        ShowOrnPresizFrm(nullptr, name);
        ui.Verify();
        EXPECT_EQ(ui.Prompts.size(), 1u);
    }
}

} // namespace
