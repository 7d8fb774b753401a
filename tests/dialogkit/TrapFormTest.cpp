// The sheet window "Трапеция": what it shows for a nomenclature, its two
// calculators, its sketch and the corner file its Save writes.
#include "dialogkit/OrnFiles.h"
#include "dialogkit/TrapUnit.h"

#include "DialogTestKit.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "support/RecordingCanvas.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numbers>

using namespace dlgtest;

namespace {

constexpr double kPi = std::numbers::pi;

TEST(TrapForm, ShowsTheCornersSidesAndAreasOfTheSheet)
{
    TTrapCorners t;
    ASSERT_EQ(DecodeNomenclature(42, 100000, "K-42-144", t), "");
    const TTrapTexts texts = TrapTexts(t, 100000);
    Showing("TrapForm", [&](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Трапеция");
        EXPECT_EQ(f.width(), 698);
        EXPECT_EQ(f.height(), 442);
        EXPECT_EQ(Text(f, "StaticText1"), "Номенклатура  K-42-144");
        EXPECT_EQ(Text(f, "StaticText6"), "Масштаб 1:100000");
        EXPECT_EQ(Text(f, "StaticText2"), "B");
        EXPECT_EQ(Text(f, "StaticText3"), "L");
        EXPECT_EQ(Text(f, "StaticText4"), "X");
        EXPECT_EQ(Text(f, "StaticText5"), "Y");
        // corner 1 south-west, 2 north-west, 3 north-east, 4 south-east
        const char* B[4] = {"40   0  0.0", "40  20  0.0", "40  20  0.0", "40   0  0.0"};
        const char* L[4] = {"71  30  0.0", "71  30  0.0", "72   0  0.0", "72   0  0.0"};
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(Text(f, "Label" + std::to_string(k)), std::to_string(k));
            EXPECT_EQ(Text(f, "Edit" + std::to_string(k)), B[k - 1]) << k;
            EXPECT_EQ(Text(f, "Edit" + std::to_string(k + 4)), L[k - 1]) << k;
            EXPECT_EQ(Text(f, "Edit" + std::to_string(k + 8)), texts.X[size_t(k)]) << k;
            EXPECT_EQ(Text(f, "Edit" + std::to_string(k + 12)), texts.Y[size_t(k)]) << k;
            EXPECT_EQ(Text(f, "Edit" + std::to_string(k + 12)).substr(0, 3), "12 ") << k;
        }
        EXPECT_EQ(Text(f, "Label14"), texts.PlaneArea);
        EXPECT_EQ(Text(f, "Label14").rfind("Площадь трапеции на плоскости=", 0), 0u);
        EXPECT_EQ(Text(f, "Label9"), texts.EllipsoidArea);
        EXPECT_EQ(Text(f, "Label9").rfind("Площадь трапеции на сфере      =", 0), 0u);
        EXPECT_EQ(Get<QWidget>(f, "Image1").size(), QSize(246, 231));
        EXPECT_EQ(Text(f, "StaticText7"), "XY -----> BL");
        EXPECT_EQ(Text(f, "StaticText8"), "BL ---- > XY");
        EXPECT_EQ(Get<QWidget>(f, "Edit18").toolTip().toStdString(), "Вводить с номером зоны");
        EXPECT_EQ(Get<QWidget>(f, "SpeedButton1").toolTip().toStdString(), "Вычислить");
        EXPECT_EQ(Get<QWidget>(f, "SpeedButton2").toolTip().toStdString(), "Вычислить");
        EXPECT_EQ(Text(f, "SaveButton"), "Сохранить");
        EXPECT_TRUE(Has(f, "Panel1"));
        return Click(f, "BitBtn1");
    }, [] { ShowTrapFrm(nullptr, 42, 100000, "K-42-144", ""); });
}

TEST(TrapForm, The1963SystemShowsTheLetterU)
{
    Showing("TrapForm", [](QDialog& f) {
        EXPECT_EQ(Text(f, "StaticText1"), "Номенклатура U-19-38");
        EXPECT_EQ(Text(f, "Edit2"), "34  50  0.0");
        EXPECT_EQ(Text(f, "Edit6"), "56   1  0.0");
        EXPECT_EQ(Text(f, "Edit14").substr(0, 3), "10 ");
        return int(mrCancel);
    }, [] { ShowTrapFrm(nullptr, 63, 100000, "19-38", ""); });
}

TEST(TrapForm, TheCalculatorsGoBothWays)
{
    Showing("TrapForm", [](QDialog& f) {
        // the south-west corner's B, L give its X and zone-Y as the table shows them
        Type(f, "Edit24", "40");
        Type(f, "Edit25", "71");
        Type(f, "Edit28", "30");
        EXPECT_EQ(Click(f, "SpeedButton2"), mrNone);
        EXPECT_EQ(Text(f, "Edit22"), Text(f, "Edit9"));
        EXPECT_EQ(Text(f, "Edit23"), Text(f, "Edit13"));
        // and back: the zone in front of the easting as millions
        const std::string zoneY = Text(f, "Edit13"); // "12 6xxxxx.x"
        Type(f, "Edit17", Text(f, "Edit9"));
        Type(f, "Edit18", "12" + zoneY.substr(3));
        EXPECT_EQ(Click(f, "SpeedButton1"), mrNone);
        EXPECT_EQ(Text(f, "Edit19"), "40  0 0.0");
        EXPECT_EQ(Text(f, "Edit20"), "71 30 0.0");
        // a field that is no number leaves the results as they were
        Type(f, "Edit17", "abc");
        Click(f, "SpeedButton1");
        EXPECT_EQ(Text(f, "Edit19"), "40  0 0.0");
        Type(f, "Edit24", "");
        Click(f, "SpeedButton2");
        EXPECT_EQ(Text(f, "Edit22"), Text(f, "Edit9"));
        return int(mrCancel);
    }, [] { ShowTrapFrm(nullptr, 42, 100000, "K-42-144", ""); });
}

TEST(TrapForm, ASouthernLatitudeKeepsItsSignBothWays)
{
    Showing("TrapForm", [](QDialog& f) {
        // B −33°54′ on the axial meridian of zone 12
        Type(f, "Edit24", "-33");
        Type(f, "Edit26", "54");
        Type(f, "Edit25", "69");
        Click(f, "SpeedButton2");
        double x, y;
        Mblxy(-(33 + 54 / 60.0) * kPi / 180, 69 * kPi / 180, 69 * kPi / 180, x, y);
        EXPECT_EQ(Text(f, "Edit22"), FormatFixed(x, 7, 1));
        // and back to the same text
        Type(f, "Edit17", Text(f, "Edit22"));
        Type(f, "Edit18", "12500000");
        Click(f, "SpeedButton1");
        EXPECT_EQ(Text(f, "Edit19"), "-33 54 0.0");
        EXPECT_EQ(Text(f, "Edit20"), "69  0 0.0");
        // what is shown reads back as it was: the same X
        Type(f, "Edit24", "-33");
        Type(f, "Edit26", "54");
        Type(f, "Edit27", "0.0");
        const std::string first = Text(f, "Edit22");
        Type(f, "Edit22", "");
        Click(f, "SpeedButton2");
        EXPECT_EQ(Text(f, "Edit22"), first);
        // under one degree the minus stands on the zero
        Type(f, "Edit24", "-0");
        Type(f, "Edit26", "30");
        Type(f, "Edit27", "");
        Click(f, "SpeedButton2");
        Mblxy(-0.5 * kPi / 180, 69 * kPi / 180, 69 * kPi / 180, x, y);
        EXPECT_EQ(Text(f, "Edit22"), FormatFixed(x, 7, 1));
        return int(mrCancel);
    }, [] { ShowTrapFrm(nullptr, 42, 100000, "K-42-144", ""); });
}

TEST(TrapForm, SaveWritesTheCornerFileOnce)
{
    QTemporaryDir dir;
    const std::string map = dir.filePath("K42.bim").toStdString();
    TTrapCorners t;
    ASSERT_EQ(DecodeNomenclature(42, 50000, "K-42-1-Б", t), "");
    TScriptedUi ui;
    ui.ExpectModal([&](QDialog& f) {
        EXPECT_EQ(Click(f, "SaveButton"), mrNone);
        EXPECT_EQ(ReadOrtFile(dir.filePath("K42.ort").toStdString()), TrapCornerPoints(t));
        AtomicWriteFile(dir.filePath("K42.ort").toStdString(), "keep");
        Click(f, "SaveButton");
        return Click(f, "BitBtn1");
    }, "TrapForm");
    ui.ExpectMessage("уже существует");
    ShowTrapFrm(nullptr, 42, 50000, "K-42-1-Б", map);
    ui.Verify();
    EXPECT_EQ(ReadWholeFile(dir.filePath("K42.ort").toStdString()), "keep");
}

TEST(TrapForm, ANomenclatureThatDoesNotDecodeIsReportedAndNothingShown)
{
    struct Case {
        uint8_t System;
        int32_t Scale;
        const char* Nomenclature;
        const char* Message;
    };
    for (const Case c : {Case{42, 100000, "5-42", "Первая буква должна быть латинская"},
                         Case{42, 200000, "K-42-37", "Номер листа должен быть в пределах 1..36."},
                         Case{42, 50000, "K-42-1-Д", "Буква должна быть русская(А,Б,В,Г-заглавная"}}) {
        TScriptedUi ui;
        ui.ExpectMessage(c.Message);
        ShowTrapFrm(nullptr, c.System, c.Scale, c.Nomenclature, "");
        ui.Verify();
        EXPECT_EQ(ui.Prompts.size(), 1u) << c.Nomenclature;
    }
}

TEST(TrapSketch, DrawsTheOutlineTheCornersAndTheirNumbers)
{
    TRecordingCanvas canvas;
    DrawTrapSketch(canvas);
    EXPECT_EQ(canvas.Shorts(), (std::vector<std::string>{
                                   "MoveTo(40,20)", "LineTo(200,20)", "LineTo(220,200)", "LineTo(20,200)",
                                   "LineTo(40,20)", "MoveTo(40,20)", "LineTo(220,200)", "Rectangle(37,17,43,23)",
                                   "Rectangle(197,17,203,23)", "Rectangle(217,197,223,203)",
                                   "Rectangle(17,197,23,203)", "TextOut(25,17,\"2\")", "TextOut(210,17,\"3\")",
                                   "TextOut(230,197,\"4\")", "TextOut(5,197,\"1\")"}));
    for (const TRecordedCall& call : canvas.Calls) EXPECT_EQ(call.Pen.Color, clBlack);
    EXPECT_EQ(canvas.Calls[7].Brush.Color, clBlack);
    EXPECT_EQ(canvas.Calls[14].Font.Color, clBlack);

    TTrapTexts texts;
    texts.North = "1.10";
    texts.South = "2.20";
    texts.West = "3.30";
    texts.Diagonal = "4.40";
    canvas.Clear();
    DrawTrapSides(canvas, texts);
    EXPECT_EQ(canvas.Shorts(), (std::vector<std::string>{"TextOut(100,10,\"1.10\")", "TextOut(100,200,\"2.20\")",
                                                         "TextOut(20,100,\"3.30\")", "TextOut(110,100,\"4.40\")"}));
}

} // namespace
