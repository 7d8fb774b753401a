// The marginal texts of a printed sheet from a frame texts file written by
// the dialog: each line at its place around the frame in its own font, the
// notes line under line, the scale bar under the south side, and files the
// print must not take.

#include "print/PrnZaramOformlUnit.h"
#include "print/ZarmOformUnit.h"

#include "PrnZaramTestKit.h"
#include "common/MainFormBase.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "support/ScriptedUi.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace frametest;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

constexpr double kDF = 0.1, kScale = 100000;
constexpr int kMargin = 20;

class PrnZaramTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        CoordKind = 2;
        CoordUnits = 1;
        ScaleDenominator = kScale;
        ASSERT_TRUE(Dir_.isValid());
        Map_ = S(Dir_.path()) + "/K-42-1.bim";
        Main_.MapFileName = Map_;
        Corners_ = SheetCorners(100000, "K-42-1");
    }
    void TearDown() override { ResetDVarGlob(); }

    // The user fills the dialog and saves.
    void SaveThroughTheDialog()
    {
        Ui_.ExpectModal(
            [](QDialog& d) {
                auto& f = dynamic_cast<TZaramForm&>(d);
                f.Edit7->setText("ОРГАНИЗАЦИЯ");
                f.Edit3->setText("ДСП");
                f.Edit2->setText("Ташкентская область");
                f.Edit4->setText("K-42-1");
                f.Edit8->setText("ЧИМКЕНТ");
                f.Memo1->setPlainText("Склонение 10%15' и 2%10'\nвторая строка\nтретья");
                f.Memo2->setPlainText("Отпечатано\nв 2024 г.");
                f.SaveBtn->click();
                return f.result();
            },
            "ZaramForm");
        ShowZaramForm(nullptr);
        Ui_.Verify();
    }

    const TRecordedCall& Only(const std::string& text)
    {
        const auto found = Texts(Canvas_, text);
        EXPECT_EQ(found.size(), 1u) << text;
        static TRecordedCall none;
        return found.empty() ? none : *found[0];
    }

    QTemporaryDir Dir_;
    std::string Map_;
    TMainFormBase Main_;
    TScriptedUi Ui_;
    TDn Corners_;
    TRecordingCanvas Canvas_{4000, 5000};
};

TEST_F(PrnZaramTexts, EachLineAtItsPlaceInItsFont)
{
    SaveThroughTheDialog();
    ASSERT_TRUE(PrnFrameTexts(Map_, Canvas_, Corners_, kDF, kScale, kMargin, 1));
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_TRUE(ScreenPoints.empty());

    const TRule rule(Corners_, kDF, kScale, kMargin);
    const TPoint NW = rule.Geo(Corners_[0].X, Corners_[0].Y), NE = rule.Geo(Corners_[1].X, Corners_[1].Y);
    const TPoint SE = rule.Geo(Corners_[2].X, Corners_[2].Y), SW = rule.Geo(Corners_[3].X, Corners_[3].Y);
    // Where a text should start: from a point of the inner frame, so many
    // millimetres up (or down) along the sheet's meridian there and east (or
    // west) along its parallel (10 device units a millimetre); the sheet lies
    // 3° west of its axial meridian, so both are tilted.
    struct TDir {
        double X, Y;
    };
    auto unit = [](const TPoint& a, const TPoint& b) {
        const double dx = b.x - a.x, dy = b.y - a.y, n = std::hypot(dx, dy);
        return TDir{dx / n, dy / n};
    };
    auto mid = [](const TPoint& a, const TPoint& b) { return TPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    const TDir upWest = unit(SW, NW), upEast = unit(SE, NE);
    const TDir upMid{(upWest.X + upEast.X) / 2, (upWest.Y + upEast.Y) / 2};
    const TDir eastN = unit(NW, NE), eastS = unit(SW, SE);

    struct TWant {
        std::string Text;
        const char* Face;
        int Size;
        TPoint From;
        TDir Up;
        double UpMm;
        TDir East;
        double EastUnits; // device units along the parallel
    };
    const auto len = [](const std::string& s) { return static_cast<int>(Cp1251Length(s)); };
    // the estimates are units of the large-format route (11.8172278 a
    // millimetre), held here at 10 a millimetre
    const double k = 10 / 11.8172278;
    const std::string contours = "Сплошные горизонтали проведены через  20  метров";
    const std::vector<TWant> want = {
        // 10 mm outside the sheet, then 12.4 mm up and 30 mm in
        {"Система координат 1942 г.", "P131", 21, NW, upWest, 22.4, eastN, 200},
        // centred, 16 device units a character on each side
        {"ОРГАНИЗАЦИЯ", "Ch122", 26, mid(NW, NE), upMid, 24.4, eastN, -16.0 * len("ОРГАНИЗАЦИЯ") * k},
        // ending 10 mm short of the outer north-east corner, 21 units a character
        {"ДСП", "D432", 21, NE, upEast, 25, eastN, -21.0 * 3 * k},
        {"Ташкентская область", "Ch122", 21, NW, upWest, 15.4, eastN, 0},
        {"K-42-1", "Arial Narrow", 43, NE, upEast, 20, eastN, 30 - 43.0 * 6 * k},
        {"ЧИМКЕНТ", "P152", 26, mid(NW, NE), upMid, 17.5, eastN, -static_cast<double>(RoundEven(26.0 * 7 / 2 * k))},
        {"1:100000", "Ch122", 28, mid(SW, SE), upMid, -14, eastS, -static_cast<double>(RoundEven(28.0 * 8 / 2 * k))},
        {"В 1 сантиметре 1 километр", "P131", 17, mid(SW, SE), upMid, -20, eastS,
         -static_cast<double>(RoundEven(17 * 25 / 2.0 * k))},
        {contours, "P131", 17, mid(SW, SE), upMid, -31, eastS,
         -static_cast<double>(RoundEven(17.0 * len(contours) / 2 * k))},
        {"Балтийская система высот", "P131", 17, mid(SW, SE), upMid, -34, eastS, -static_cast<double>(RoundEven(17.0 * 12 * k))},
        // the notes: the declination note at the left, the imprint at the right
        {"Склонение 10°15' и 2°10'", "P131", 17, SW, upWest, -14, eastS, 0},
        {"Отпечатано", "P131", 17, SE, upEast, -14, eastS, -400},
    };
    auto where = [](const TWant& w) {
        return std::pair<double, double>{w.From.x + 10 * w.UpMm * w.Up.X + w.EastUnits * w.East.X,
                                         w.From.y + 10 * w.UpMm * w.Up.Y + w.EastUnits * w.East.Y};
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.Text);
        const TRecordedCall& t = Only(w.Text);
        EXPECT_EQ(t.Font.Name, w.Face);
        EXPECT_EQ(t.Font.Size, w.Size);
        EXPECT_EQ(t.Font.Style, 0);
        EXPECT_EQ(t.Font.Color, clBlack);
        ASSERT_EQ(t.Args.size(), 2u);
        // within 0.6 mm: the sides are not quite straight
        const auto [x, y] = where(w);
        EXPECT_NEAR(t.Args[0], x, 6);
        EXPECT_NEAR(t.Args[1], y, 6);
    }

    // the note lines stand 2.5 mm under each other, on the same slope
    const TRecordedCall& d0 = Only("Склонение 10°15' и 2°10'");
    const TRecordedCall& d1 = Only("вторая строка");
    const TRecordedCall& d2 = Only("третья");
    EXPECT_EQ(d1.Args, (std::vector<int>{d0.Args[0], d0.Args[1] + 25}));
    EXPECT_EQ(d2.Args, (std::vector<int>{d0.Args[0], d0.Args[1] + 50}));
    EXPECT_EQ(d1.Font.Escapement, d0.Font.Escapement);
    const TRecordedCall& i1 = Only("в 2024 г.");
    EXPECT_EQ(i1.Args[1], Only("Отпечатано").Args[1] + 25);
    EXPECT_TRUE(Texts(Canvas_, "Склонение 10%15' и 2%10'").empty());

    // the scale bar, 19.2 mm under the outer south side, centred
    const TRecordedCall& first = Only("м 2000");
    EXPECT_EQ(first.Font.Name, "P131");
    EXPECT_EQ(first.Font.Size, 17);
    EXPECT_FALSE(Texts(Canvas_, " км").empty());
    const auto segs = Segments(Canvas_);
    ASSERT_FALSE(segs.empty());
    const auto [x, y] = where(TWant{"", "", 0, mid(SW, SE), upMid, -29.2, eastS, -400});
    EXPECT_NEAR(segs[0].X1, x, 6);
    EXPECT_NEAR(segs[0].Y1, y, 6);
    EXPECT_NEAR(segs[0].X2 - segs[0].X1, 800, 2);
    EXPECT_EQ(segs[0].Width, 1);
}

// The large-format print of a 1:25 000 sheet: about 300 device units an inch
// of paper and half-size fonts, whose sizes round a half to the even
// neighbour. Every line stands at its offsets from the outer corners, worked
// out here from the corners alone. (The organisation's top stays 2 mm above
// the coordinate system's although its font is the taller: on a sheet too
// narrow for both the two lines share a band.)
TEST_F(PrnZaramTexts, AtLargeFormatEveryLineKeepsItsOffsetsAndHalfSizeFont)
{
    constexpr double scale = 25000, df = 1.18172278 * 10000 / scale, ff = 0.5;
    constexpr int margin = 30;
    ScaleDenominator = scale;
    SaveThroughTheDialog();
    const TDn c = Corners(Deg(44), Deg(43, 55), Deg(66), Deg(66, 7, 30));
    AxialMeridian = Deg(69);
    ASSERT_TRUE(PrnFrameTexts(Map_, Canvas_, c, df, scale, margin, ff));

    // the outer corners 10 mm outside the inner ones, and a millimetre of
    // paper in latitude and longitude along the outer frame
    const TRule rule(c, df, scale, margin);
    const TPoint S0 = rule.Geo(c[0].X, c[0].Y), S1 = rule.Geo(c[1].X, c[1].Y), S3 = rule.Geo(c[3].X, c[3].Y);
    const long double p = (static_cast<long double>(c[0].X) - c[3].X) / (S3.y - S0.y) * 10 * rule.SF;
    const long double q = (static_cast<long double>(c[1].Y) - c[0].Y) / (S1.x - S0.x) * 10 * rule.SF;
    const double nB = static_cast<double>(c[0].X + p), sB = static_cast<double>(c[3].X - p);
    const double wL = static_cast<double>(c[0].Y - q), eL = static_cast<double>(c[1].Y + q);
    const TPoint O0 = rule.Geo(nB, wL), O1 = rule.Geo(nB, eL), O3 = rule.Geo(sB, wL);
    const long double uB = (static_cast<long double>(nB) - sB) / (O3.y - O0.y);
    const long double uL = (static_cast<long double>(eL) - wL) / (O1.x - O0.x);
    auto mmB = [&](double n) { return static_cast<double>(n * rule.SF * uB); };
    auto mmL = [&](double n) { return static_cast<double>(n * rule.SF * uL); };
    auto units = [&](double n) { return static_cast<double>(n * uL); };
    // the middle of the north and of the south side (the sheet's meridians
    // bound both)
    const double Lc = (wL + eL) / 2;
    const auto len = [](const std::string& s) { return static_cast<double>(Cp1251Length(s)); };

    struct TWant {
        std::string Text;
        const char* Face;
        int Size;
        double B, L;
    };
    const std::string org = "ОРГАНИЗАЦИЯ", stamp = "ДСП", right = "K-42-1", centre = "ЧИМКЕНТ";
    const std::vector<TWant> want = {
        {"Система координат 1942 г.", "P131", 10, nB + mmB(12.4), wL + mmL(30)},
        {org, "Ch122", 13, nB + mmB(14.4), Lc - units(16 * len(org))},
        {stamp, "D432", 10, nB + mmB(15), eL - (units(21 * len(stamp)) + mmL(10))},
        {"Ташкентская область", "Ch122", 10, nB + mmB(5.4), wL + mmL(10)},
        {right, "Arial Narrow", 22, nB + mmB(10), eL - (units(43 * len(right)) + mmL(7))},
        {centre, "P152", 13, nB + mmB(7.5), Lc - units(RoundEven(26 * len(centre) / 2))},
        {"1:25000", "Ch122", 14, sB - mmB(4), Lc - units(RoundEven(28 * 7 / 2.0))},
        {"В 1 сантиметре 250 метров", "P131", 8, sB - mmB(10), Lc - units(RoundEven(17 * 25 / 2.0))},
        {"Балтийская система высот", "P131", 8, sB - mmB(24), Lc - units(17 * 12)},
        {"Склонение 10°15' и 2°10'", "P131", 8, sB - mmB(4), wL + mmL(10)},
        {"Отпечатано", "P131", 8, sB - mmB(4), eL - mmL(50)},
    };
    for (const TWant& w : want) {
        SCOPED_TRACE(w.Text);
        const TRecordedCall& t = Only(w.Text);
        EXPECT_EQ(t.Font.Name, w.Face);
        EXPECT_EQ(t.Font.Size, w.Size);
        const TPoint at = rule.Geo(w.B, w.L);
        ASSERT_EQ(t.Args.size(), 2u);
        EXPECT_NEAR(t.Args[0], at.x, 1);
        EXPECT_NEAR(t.Args[1], at.y, 1);
    }
}

TEST_F(PrnZaramTexts, EmptyNotesPrintNothingForThem)
{
    TZaramForm form;
    form.Memo1->clear();
    form.Memo2->clear();
    form.SaveBtnClick();
    const auto lines = ReadTextLines(ChangeFileExt(Map_, ".zof"));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[10], "0");
    EXPECT_EQ(lines[11], "0");
    ASSERT_TRUE(PrnFrameTexts(Map_, Canvas_, Corners_, kDF, kScale, kMargin, 1));
    // nine of the ten lines (the organisation is empty) and the bar's six labels
    EXPECT_EQ(Canvas_.Count("TextOut"), 9 + 6);
}

TEST_F(PrnZaramTexts, AMissingOrMalformedFileIsReportedAndNothingIsDrawn)
{
    Ui_.ExpectMessage("Не удалось открыть файл");
    EXPECT_FALSE(PrnFrameTexts(Map_, Canvas_, Corners_, kDF, kScale, kMargin, 1));
    Ui_.Verify();
    EXPECT_TRUE(Canvas_.Calls.empty());

    WriteTextLines(ChangeFileExt(Map_, ".zof"), {"a", "b", "c", "d", "e", "f", "1:1", "w", "h", "s", "5", "x"});
    Ui_.ExpectMessage("Файл с зарамочным оформлением повреждён");
    EXPECT_FALSE(PrnFrameTexts(Map_, Canvas_, Corners_, kDF, kScale, kMargin, 1));
    Ui_.Verify();
    EXPECT_TRUE(Canvas_.Calls.empty());
    EXPECT_TRUE(WorkPoints.empty());
}

TEST_F(PrnZaramTexts, NoTextsWithoutCornersOrScale)
{
    SaveThroughTheDialog();
    EXPECT_TRUE(PrnFrameTexts(Map_, Canvas_, TDn(Corners_.begin(), Corners_.begin() + 2), kDF, kScale, kMargin, 1));
    EXPECT_TRUE(PrnFrameTexts(Map_, Canvas_, TDn(4), kDF, kScale, kMargin, 1));
    EXPECT_TRUE(PrnFrameTexts(Map_, Canvas_, Corners_, kDF, 0, kMargin, 1));
    EXPECT_TRUE(Canvas_.Calls.empty());
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_TRUE(ScreenPoints.empty());
}

TEST_F(PrnZaramTexts, APlaneSheetGetsItsTextsAroundTheViewRectangle)
{
    SaveThroughTheDialog();
    CoordKind = 1;
    ViewXTop = 4480000;
    ViewXBottom = 4470000;
    ViewYLeft = 510500;
    ViewYRight = 520000;
    // the rectangle is (200, 200)-(1150, 1200); the outer one 10 mm outside
    ASSERT_TRUE(PrnFrameTexts(Map_, Canvas_, TDn(4), kDF, kScale, kMargin, 1));
    EXPECT_EQ(Only("Система координат 1942 г.").Args, (std::vector<int>{100 + 300, 100 - 124}));
    // (the estimated widths, in units of the large-format route, at 10 a
    // millimetre: 63 → 53, 112 → 95)
    EXPECT_EQ(Only("ДСП").Args, (std::vector<int>{1250 - 53 - 100, 100 - 150}));
    EXPECT_EQ(Only("1:100000").Args, (std::vector<int>{675 - 95, 1300 + 40}));
    EXPECT_EQ(Only("Отпечатано").Args, (std::vector<int>{1250 - 500, 1300 + 40}));
    EXPECT_EQ(Only("Отпечатано").Font.Escapement, 0);
}

} // namespace
