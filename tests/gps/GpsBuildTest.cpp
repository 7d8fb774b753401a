// The constructions on pickets: the perpendicular point (its geometry and
// its clicks), the rectangle by three points, composing an object, and the
// alignment line.
#include "GpsTestKit.h"

#include "gps/GpsBuild.h"
#include "support/RecordingCanvas.h"

#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <numbers>

namespace {

using gpstest::TGpsTest;

// ---------------------------------------------------------------------------
// The geometry

TEST(GpsPerpendicular, ThePointLiesOnTheSideOfTheThirdClick)
{
    struct TCase {
        TXY P0, P1, P2;
        double D;
        TXY Expected;
    };
    const TCase cases[] = {
        {{0, 0}, {0, 100}, {5, 100}, 10, {10, 100}},
        {{0, 0}, {0, 100}, {-5, 100}, 10, {-10, 100}},
        // the two directions on either side of the zero direction
        {{0, 100}, {-10, 0}, {0, 0.5}, 10, {-0.0496, -0.995}},
        // along X: the perpendicular runs along Y
        {{0, 0}, {100, 0}, {100, -7}, 3, {100, -3}},
        {{0, 0}, {100, 0}, {100, 7}, 3, {100, 3}},
    };
    for (const TCase& c : cases) {
        TDn pts{c.P0, c.P1, c.P2};
        PerpendicularPoint(pts, c.D);
        ASSERT_EQ(pts.size(), 3u);
        EXPECT_NEAR(pts[2].X, c.Expected.X, 1e-3) << c.P2.X << "," << c.P2.Y;
        EXPECT_NEAR(pts[2].Y, c.Expected.Y, 1e-3) << c.P2.X << "," << c.P2.Y;
        // at the distance from P1, square to P0–P1
        EXPECT_NEAR(std::hypot(pts[2].X - c.P1.X, pts[2].Y - c.P1.Y), c.D, 1e-9);
        const double dot = (pts[2].X - c.P1.X) * (c.P1.X - c.P0.X) + (pts[2].Y - c.P1.Y) * (c.P1.Y - c.P0.Y);
        EXPECT_NEAR(dot, 0, 1e-6);
    }
}

TEST(GpsPerpendicular, AThirdClickOnTheLineDecidesByTheBounds)
{
    // P0 → P1 to the north (angle 0): a = π/2; a click straight ahead gives
    // δ = π/2 (turned), one straight behind δ = −π/2 (kept)
    TDn ahead{{0, 0}, {100, 0}, {200, 0}};
    PerpendicularPoint(ahead, 10);
    EXPECT_NEAR(ahead[2].X, 100, 1e-9);
    EXPECT_NEAR(ahead[2].Y, -10, 1e-9);
    TDn behind{{0, 0}, {100, 0}, {50, 0}};
    PerpendicularPoint(behind, 10);
    EXPECT_NEAR(behind[2].X, 100, 1e-9);
    EXPECT_NEAR(behind[2].Y, 10, 1e-9);
}

TEST(GpsPerpendicular, FewerThanThreePointsChangeNothing)
{
    TDn two{{1, 2}, {3, 4}};
    PerpendicularPoint(two, 5);
    EXPECT_EQ(two, (TDn{{1, 2}, {3, 4}}));
}

// ---------------------------------------------------------------------------
// The clicks

// A plane map 1000 m square at one pixel a metre (X = 1000 − y, Y = x) with
// pickets.
class GpsBuild : public TGpsTest {
protected:
    TForm1& MapForm()
    {
        TForm1& f = PlaneMapForm(&Canvas);
        CurrentCode = 2110;
        CurrentLayer = 1;
        return f;
    }
    TObj& Picket(int x, int y)
    {
        auto o = std::make_unique<TObj>();
        o->Number = ++LastObjectNumber;
        o->Kind = 1;
        o->SetPoints({TXY{1000.0 - y, static_cast<double>(x)}});
        return *AppendObject(std::move(o));
    }
    static void Press(TForm1& f, int x, int y, TMouseButton b = mbLeft)
    {
        f.ImageMouseDown(b, 0, x, y);
        f.ImageMouseUp(b, 0, x, y);
    }
    // The object-type dialog answers with the kind of radio button i.
    void ChooseKind(const char* radio)
    {
        Script().ExpectModal([radio](QDialog& d) {
            d.findChild<QRadioButton*>(QString::fromLatin1(radio))->setChecked(true);
            d.findChild<QPushButton*>("Button1")->click();
            return d.result();
        }, "ObjTipeFrm");
    }

    TRecordingCanvas Canvas;
};

TEST_F(GpsBuild, ThePerpendicularPointAsksItsDistanceUntilItIsANumber)
{
    TForm1& f = MapForm();
    Picket(100, 900); // X 100, Y 100
    Picket(100, 800); // X 200, Y 100
    CurrentCode = 2110;
    f.PromerButtonClick();
    EXPECT_EQ(CurrentCode, -1);
    EXPECT_EQ(f.StatusBar1->PanelText(4), "Укажите пикет.");
    Script().ExpectMessage("Точка не найдена");
    Press(f, 500, 500);
    Script().Verify();
    EXPECT_EQ(f.ModeStep, 0);
    Press(f, 101, 901);
    Press(f, 99, 799);
    EXPECT_EQ(f.ModeStep, 2);
    // the rubber line runs from the second picket
    Canvas.Clear();
    f.ImageMouseMove(0, 130, 800);
    EXPECT_EQ(Canvas.Shorts("LineTo").back(), "LineTo(130,800)");

    Script().ExpectInput("", "");
    Script().ExpectMessage("Не указали расстояние");
    Script().ExpectInput("", "ten");
    Script().ExpectMessage("Ошибка в расстоянии");
    Script().ExpectInput("", "25");
    const size_t before = ObjectList.size();
    Press(f, 130, 800); // east of the line
    Script().Verify();
    ASSERT_EQ(ObjectList.size(), before + 1);
    const TObj& p = *ObjectList.back();
    EXPECT_EQ(p.Kind, 1);
    EXPECT_EQ(p.Code, -1);
    EXPECT_EQ(p.Shape, 0);
    EXPECT_EQ(p.Layer, 1);
    EXPECT_DOUBLE_EQ(p.Elevation, 0);
    ASSERT_EQ(p.PointCount, 1);
    EXPECT_NEAR(p.Points[0].X, 200, 1e-9);
    EXPECT_NEAR(p.Points[0].Y, 125, 1e-9);
    EXPECT_EQ(f.PerpendicularMode, 0);
    EXPECT_EQ(f.ModeStep, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_EQ(Script().Prompts[1].Caption, "Расстояние");

    // the next object command needs a code again
    Script().ExpectMessage("Присвойте семантику!");
    f.LineMenuClick();
}

TEST_F(GpsBuild, ThePerpendicularRefusesTheSamePicketTwice)
{
    TForm1& f = MapForm();
    Picket(100, 900);
    f.PromerButtonClick();
    Press(f, 100, 900);
    Script().ExpectMessage("Укажите другой пикет.");
    Press(f, 100, 900);
    EXPECT_EQ(f.ModeStep, 1);
}

TEST_F(GpsBuild, ADistanceBoxClosedWithoutAnAnswerEndsThePerpendicular)
{
    TForm1& f = MapForm();
    Picket(100, 900);
    Picket(100, 800);
    f.PromerButtonClick();
    Press(f, 100, 900);
    Press(f, 100, 800);
    const size_t before = ObjectList.size();
    Script().ExpectInput("", std::nullopt);
    Press(f, 130, 800);
    EXPECT_EQ(ObjectList.size(), before);
    EXPECT_EQ(f.PerpendicularMode, 0);
    EXPECT_TRUE(WorkPoints.empty());
}

TEST_F(GpsBuild, ARectangleByThreePicketsIsAClosedPlainAreaOfFivePoints)
{
    TForm1& f = MapForm();
    Picket(100, 900);
    Picket(300, 900);
    Picket(300, 800);
    Picket(600, 600); // a fourth picket does not count
    f.RectDopButtonClick();
    EXPECT_EQ(f.ComposeMode, 1);
    EXPECT_EQ(CurrentShape, 3);
    EXPECT_EQ(CurrentKind, 3);
    Press(f, 100, 900);
    Press(f, 300, 900);
    Press(f, 300, 800);
    Press(f, 600, 600);
    ChooseKind("RadioButton1"); // simple area
    Press(f, 0, 0, mbRight);
    const TObj& r = *ObjectList.back();
    EXPECT_EQ(r.Kind, 3);
    EXPECT_EQ(r.Shape, 0);
    EXPECT_EQ(r.Code, 2110);
    EXPECT_EQ(r.Points, (std::vector<TXY>{{100, 100}, {100, 300}, {200, 300}, {200, 100}, {100, 100}}));
    EXPECT_EQ(f.ComposeMode, 0);
    EXPECT_EQ(CurrentShape, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_TRUE(WorkPoints.empty());
}

TEST_F(GpsBuild, ARectangleTakenAsALineIsStillClosed)
{
    TForm1& f = MapForm();
    Picket(100, 900);
    Picket(300, 900);
    Picket(300, 800);
    f.RectDopButtonClick();
    Press(f, 100, 900);
    Press(f, 300, 900);
    Press(f, 300, 800);
    ChooseKind("RadioButton2"); // simple line
    Press(f, 0, 0, mbRight);
    const TObj& r = *ObjectList.back();
    EXPECT_EQ(r.Kind, 2);
    ASSERT_EQ(r.PointCount, 5);
    EXPECT_EQ(r.Points[3], (TXY{200, 100}));
    EXPECT_EQ(r.Points[4], r.Points[0]);
}

TEST_F(GpsBuild, ARectangleOfTwoPicketsGoesOnAsAPlainComposedObject)
{
    TForm1& f = MapForm();
    Picket(100, 900);
    Picket(300, 900);
    Picket(300, 800);
    f.RectDopButtonClick();
    Press(f, 100, 900);
    Press(f, 300, 900);
    ChooseKind("RadioButton1");
    Script().ExpectMessage("Не указана третья точка");
    Press(f, 0, 0, mbRight);
    Script().Verify();
    EXPECT_EQ(f.ComposeMode, 1);
    EXPECT_EQ(f.ModeStep, 0);
    EXPECT_EQ(CurrentShape, 0);
    EXPECT_TRUE(ObjectList.size() == 3u);
    // the pickets after it make a plain line
    Press(f, 300, 900);
    Press(f, 300, 800);
    ChooseKind("RadioButton2");
    Press(f, 0, 0, mbRight);
    const TObj& line = *ObjectList.back();
    EXPECT_EQ(line.Kind, 2);
    EXPECT_EQ(line.Points, (std::vector<TXY>{{100, 300}, {200, 300}}));
}

TEST_F(GpsBuild, TheRectangleNeedsACodeAndALayer)
{
    TForm1& f = MapForm();
    CurrentCode = -1;
    Script().ExpectMessage("Присвойте семантику!");
    f.RectDopButtonClick();
    EXPECT_EQ(f.ComposeMode, 0);
    CurrentCode = 2110;
    CurrentLayer = -1;
    Script().ExpectMessage("Укажите слой!");
    f.RectDopButtonClick();
    EXPECT_EQ(f.ComposeMode, 0);
}

TEST_F(GpsBuild, ComposingPicksPicketsWhateverThePicketButtonShowsAndDrawsThemBlue)
{
    TForm1& f = MapForm();
    Picket(100, 900);
    Picket(300, 900);
    Picket(300, 700);
    f.SostObjMenuClick();
    EXPECT_FALSE(f.PiketButton1->Down());
    Script().ExpectMessage("Точка не найдена");
    Press(f, 500, 500);
    Script().Verify();
    Press(f, 101, 899);
    Press(f, 300, 900);
    Press(f, 300, 700);
    Press(f, 100, 900);
    EXPECT_EQ(f.ModeStep, 4);
    const auto lines = Canvas.Shorts("LineTo");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Canvas.Count("Ellipse"), 1);
    for (const TRecordedCall& c : Canvas.Calls)
        if (c.Op == "LineTo") {
            EXPECT_EQ(c.Pen.Color, clBlue);
        }
    ChooseKind("RadioButton1");
    Press(f, 0, 0, mbRight);
    const TObj& area = *ObjectList.back();
    EXPECT_EQ(area.Kind, 3);
    EXPECT_EQ(area.Points, (std::vector<TXY>{{100, 100}, {100, 300}, {300, 300}, {100, 100}}));
    EXPECT_EQ(f.ComposeMode, 0);
    EXPECT_EQ(f.StatusBar1->PanelText(4), "");
}

TEST_F(GpsBuild, AContourAsksItsElevation)
{
    TForm1& f = MapForm();
    Picket(100, 900);
    Picket(300, 900);
    CurrentCode = 3291;
    f.SostObjMenuClick();
    Press(f, 100, 900);
    Press(f, 300, 900);
    ChooseKind("RadioButton2");
    Script().ExpectInput("", "x");
    Script().ExpectMessage("Ошибка в отметке-не допустимый символ.");
    Script().ExpectInput("", "215.5");
    Press(f, 0, 0, mbRight);
    Script().Verify();
    EXPECT_DOUBLE_EQ(ObjectList.back()->Elevation, 215.5);
    EXPECT_EQ(Script().Prompts[1].Caption, "Отметка горизонтали");
}

TEST_F(GpsBuild, TheAlignmentLineStoresNothingAndEndsAtTheRightClick)
{
    TForm1& f = MapForm();
    Picket(100, 900);
    f.StvorButtonClick();
    EXPECT_EQ(f.AlignmentLineMode, 1);
    EXPECT_EQ(CurrentKind, 2);
    Press(f, 100, 100);
    Press(f, 200, 200);
    EXPECT_EQ(f.ModeStep, 2);
    EXPECT_EQ(ScreenPoints2, (TNn{{100, 100}, {200, 200}}));
    Canvas.Clear();
    f.ImageMouseMove(0, 250, 210);
    ASSERT_EQ(Canvas.Count("LineTo"), 2);
    EXPECT_EQ(Canvas.Calls.back().Pen.Mode, pmNotXor);
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clBlue);
    // with the pickets button down a click snaps, a miss takes no point
    f.PiketButton1->SetDown(true);
    Script().ExpectMessage("Точка не найдена");
    Press(f, 400, 400);
    Script().Verify();
    Press(f, 102, 898);
    EXPECT_EQ(ScreenPoints2.back(), (TPoint{100, 900}));
    const size_t before = ObjectList.size();
    Press(f, 0, 0, mbRight);
    EXPECT_EQ(f.AlignmentLineMode, 0);
    EXPECT_EQ(f.ModeStep, 0);
    EXPECT_TRUE(ScreenPoints2.empty());
    EXPECT_EQ(ObjectList.size(), before);
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

TEST_F(GpsBuild, TheAlignmentLineStartsAtItsFirstClickWhateverAnotherModeCounted)
{
    TForm1& f = MapForm();
    // a measurement of three points leaves its count behind
    f.GeocordButton->SetDown(true);
    f.GeocordButtonClick();
    Press(f, 10, 10);
    Press(f, 20, 20);
    Press(f, 30, 30);
    ASSERT_EQ(f.ModeStep, 3);
    f.StvorButtonClick();
    Press(f, 100, 100);
    EXPECT_EQ(f.ModeStep, 1);
    EXPECT_EQ(ScreenPoints2, (TNn{{100, 100}}));
    // the rubber line runs from that click, not from a point never taken
    Canvas.Clear();
    f.ImageMouseMove(0, 150, 120);
    EXPECT_EQ(Canvas.Shorts("LineTo").back(), "LineTo(150,120)");
    EXPECT_EQ(Canvas.Shorts("MoveTo").back(), "MoveTo(100,100)");
}

TEST_F(GpsBuild, ComposingTakesTheClickBeforeTheZoomRectangle)
{
    TForm1& f = MapForm();
    Picket(100, 900);
    f.KfUvClick();
    ASSERT_TRUE(f.KfUv->Down());
    f.SostObjMenuClick();
    ASSERT_TRUE(f.KfUv->Down());
    Press(f, 100, 900);
    EXPECT_EQ(f.ModeStep, 1);
    EXPECT_EQ(f.ZoomState, 1);
    EXPECT_EQ(ViewScale, 1);
}

} // namespace
