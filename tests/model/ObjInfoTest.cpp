// Semantics choice, object information in the status bars, and measuring.

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/ObjInfoUnit.h"
#include "model/TObjUn.h"
#include "platform/Widgets.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class ObjInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        InitDVarGlobDefaults();
        ResetModel();
        Previous = Form1;
        Form1 = &Form;
        CoordKind = 1;
        Form.RichEdit1->Lines = {
            "Дороги;1100;0;1;1;8;0;",
            "Здания...;1000;0;1;1;1;0;",
            "...жилые;1234;0;1;1;1;0;",
            "Горизонтали дополнительные;2132;16512;1;2;8;0;",
            "Канал;2310;255;2;3;8;16777215;",
            "Испорченная;23x;255;2;3;8;0;",
        };
        for (const auto& line : Form.RichEdit1->Lines) Form.ComboBox1->AddItem(line.substr(0, line.find(';')));
    }
    void TearDown() override
    {
        Ui.Verify();
        Form1 = Previous;
        ResetModel();
        ResetDVarGlob();
    }
    TObj& Make(int32_t code, uint8_t kind, std::vector<TXY> pts)
    {
        auto o = std::make_unique<TObj>();
        o->Code = code;
        o->Kind = kind;
        o->Number = 7;
        o->SetPoints(std::move(pts));
        CurrentObject = AppendObject(std::move(o));
        return *CurrentObject;
    }
    std::string P1(int i) const { return Form.StatusBar1->PanelText(i); }
    std::string P2(int i) const { return Form.StatusBar2->PanelText(i); }

    TMainFormBase Form;
    TMainFormBase* Previous = nullptr;
    TScriptedUi Ui;
};

std::vector<TXY> Square(double x0, double y0, double side)
{
    return {{x0, y0}, {x0, y0 + side}, {x0 - side, y0 + side}, {x0 - side, y0}, {x0, y0}};
}

} // namespace

TEST_F(ObjInfoTest, AHectareSquareShowsItsAreaAndPerimeter)
{
    TObj& o = Make(1234, 3, Square(5000, 2000, 100));
    TChars c1, c2;
    c1.Text = "12;3;";
    c2.Text = "5;";
    o.AddChars(c1);
    o.AddChars(c2);
    o.Label = "уч. 5";
    ShowObjectInfo();
    EXPECT_EQ(P1(4), "Здания...жилые  1234");
    EXPECT_EQ(P1(5), "Площадь=      1.00 га. Периметр=400.0 м.");
    EXPECT_EQ(P1(3), "уч. 5");
    EXPECT_DOUBLE_EQ(Form.MeasuredValue, 1.0);
    EXPECT_EQ(P2(1), "12;3; | 5; | ");
    EXPECT_EQ(P2(2), "Слой=-1");
    EXPECT_EQ(P2(3), "ID=7");
    EXPECT_EQ(P2(4), "tip=3 |shape=0 k=5");
}

TEST_F(ObjInfoTest, ALineShowsItsLength)
{
    Make(1100, 2, {{0, 0}, {0, 12.34}});
    Form.MeasuredValue = 55;
    ShowObjectInfo();
    EXPECT_EQ(P1(4), "Дороги  1100");
    EXPECT_EQ(P1(5), "Длина= 12.3 м.");
    EXPECT_EQ(P1(3), "");
    EXPECT_EQ(Form.MeasuredValue, 0); // a line has no area
}

TEST_F(ObjInfoTest, ContourElevationsShowTheElevationInPlaceOfTheLabel)
{
    TObj& o = Make(2132, 2, {{0, 0}, {3, 4}});
    o.Elevation = 153.27;
    o.Label = "подпись";
    ShowObjectInfo();
    EXPECT_EQ(P1(3), "Отметка 153.3");
    EXPECT_EQ(P1(5), "Длина=  5.0 м.");
}

TEST_F(ObjInfoTest, AFiveDigitCodeFieldMatchesItsFirstFour)
{
    Form.RichEdit1->Lines = {"Пятизначный;12345;0;1;1;1;0;"};
    Make(1234, 1, {{1, 1}});
    ShowObjectInfo();
    EXPECT_EQ(P1(4), "Пятизначный  1234");
    EXPECT_EQ(P1(5), "Длина=  0.0 м."); // one vertex: no length
}

TEST_F(ObjInfoTest, ACodeOutsideTheListLeavesOnlyTheClearedPanels)
{
    Form.StatusBar1->SetPanelText(4, "old");
    Form.StatusBar1->SetPanelText(5, "old");
    Form.StatusBar1->SetPanelText(3, "kept");
    Form.StatusBar2->SetPanelText(3, "kept");
    Form.MeasuredValue = 2.5;
    Make(9999, 3, Square(0, 0, 10));
    ShowObjectInfo();
    EXPECT_EQ(P1(4), "");
    EXPECT_EQ(P1(5), "");
    EXPECT_EQ(P1(3), "kept");
    EXPECT_EQ(P2(3), "kept");
    EXPECT_EQ(Form.MeasuredValue, 2.5);
    CurrentObject = nullptr;
    ShowObjectInfo(); // no current object: no failure
    EXPECT_EQ(P1(4), "");
}

TEST_F(ObjInfoTest, GeographicSheetsAreMeasuredInThePlane)
{
    // A sheet in radians: the vertices go through Mblxy with the false easting.
    CoordKind = 2;
    CoordUnits = 1;
    ActiveOrn.Units = 1;
    AxialMeridian = 69 * M_PI / 180;
    const double b = 41 * M_PI / 180, l = 69 * M_PI / 180, d = 0.0005;
    std::vector<TXY> ring = {{b, l}, {b, l + d}, {b - d, l + d}, {b - d, l}, {b, l}};
    Make(1234, 3, ring);

    TDn plane(ring.size() + 1);
    double perimeter = 0;
    for (size_t k = 0; k < ring.size(); ++k) {
        double x = 0, y = 0;
        Mblxy(ring[k].X, ring[k].Y, AxialMeridian, x, y);
        plane[k + 1] = TXY{x, y + 500000};
        if (k) perimeter += std::hypot(plane[k + 1].X - plane[k].X, plane[k + 1].Y - plane[k].Y);
    }
    const double area = Area(plane, static_cast<int32_t>(ring.size()));

    double length = -1, a = -1;
    MeasureObjectGeographic(length, a, 2);
    EXPECT_NEAR(length, perimeter, 1e-6);
    EXPECT_NEAR(a, area, 1e-3);
    EXPECT_GT(a, 1000); // square metres, not square radians

    ShowObjectInfo();
    EXPECT_NEAR(Form.MeasuredValue, area / 10000, 1e-9);

    // A geographic sheet kept in metres is measured as it is.
    ActiveOrn.Units = 2;
    CurrentObject->SetPoints(Square(5000, 2000, 100));
    ShowObjectInfo();
    EXPECT_DOUBLE_EQ(Form.MeasuredValue, 1.0);
}

TEST_F(ObjInfoTest, WithoutACurrentObjectTheGeographicMeasureWritesNothing)
{
    CurrentObject = nullptr;
    double length = -1, area = -2;
    MeasureObjectGeographic(length, area, 2);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(area, -2);
    MeasureObject(length, area);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(area, 0);
}

TEST_F(ObjInfoTest, SelectSemanticsTakesTheChosenLine)
{
    Form.ComboBox1->SetItemIndex(4);
    SelectSemantics();
    EXPECT_EQ(CurrentCode, 2310);
    EXPECT_EQ(CurrentPenColor, 255u);
    EXPECT_EQ(CurrentPenWidth, 2);
    EXPECT_EQ(CurrentPenStyle, psDot);
    EXPECT_EQ(CurrentBrushStyle, bsClear);
    EXPECT_EQ(CurrentBrushColor, 16777215u);
}

TEST_F(ObjInfoTest, SelectSemanticsWithoutAChoiceOrWithADamagedLineChangesNothing)
{
    Form.ComboBox1->SetItemIndex(-1);
    Ui.ExpectMessage("Семантика не выбрана");
    SelectSemantics();
    EXPECT_EQ(CurrentCode, -1);

    Form.ComboBox1->SetItemIndex(5);
    Ui.ExpectMessage("Испорченная");
    SelectSemantics();
    EXPECT_EQ(CurrentCode, -1);
    EXPECT_EQ(CurrentPenWidth, 0);
}
