// The survey edition's map clicks: the order of the dispatch, digitising with
// and without snapping to pickets, the zoom rectangle, measuring, the lasso,
// the object and vertex edits, characteristics, names and typed text, and
// the commands that arm the modes.
#include "GpsTestKit.h"

#include "model/CharsUnit.h"
#include "model/CutUnit.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"
#include "support/RecordingCanvas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using gpstest::TGpsTest;

// A plane map 1000 m square at one pixel a metre: screen (x, y) is the map
// point X = 1000 − y, Y = x.
class GpsModes : public TGpsTest {
protected:
    // CurrentCode and CurrentLayer are set because new objects take both from these globals, and a
    // value of -1 in either can make a command refuse.
    TForm1& MapForm()
    {
        TForm1& f = PlaneMapForm(&Canvas);
        CurrentCode = 2110;
        CurrentLayer = 1;
        return f;
    }
    // An object of these screen points.
    TObj& AddObject(uint8_t kind, const std::vector<TPoint>& screen, int32_t code = 2110)
    {
        auto o = std::make_unique<TObj>();
        o->Number = ++LastObjectNumber;
        o->Kind = kind;
        o->Code = code;
        std::vector<TXY> pts;
        // Points are given in pixels and stored in metres, so a test can click on the same numbers
        // it built the object from: screen (300, 100) becomes {900, 300}.
        for (const TPoint& p : screen) pts.push_back(Map(p));
        o->SetPoints(pts);
        return *AppendObject(std::move(o));
    }
    static TXY Map(TPoint p) { return TXY{1000.0 - p.y, static_cast<double>(p.x)}; }
    // A click is the press and the release at one point. Tests of dragging, the lasso and the
    // rubber line call the mouse handlers one by one instead.
    static void Press(TForm1& f, int x, int y, TMouseButton b = mbLeft)
    {
        f.ImageMouseDown(b, 0, x, y);
        f.ImageMouseUp(b, 0, x, y);
    }
    // Finds the object under (x, y) with the find tool.
    void Find(TForm1& f, int x, int y)
    {
        f.FindButton->SetDown(true);
        f.FindButtonClick();
        Press(f, x, y);
        ASSERT_EQ(f.BlinkOn, 1);
    }
    std::vector<TXY> Pts(const TObj& o) const { return o.Points; }

    TRecordingCanvas Canvas;
};

// A missing field is reported by name and null is returned. EXPECT is used because ASSERT returns
// without a value, which does not compile in a function that has a result.
template <class W>
W* Child(QDialog& d, const char* name)
{
    W* w = d.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// ---------------------------------------------------------------------------
// Digitising

TEST_F(GpsModes, ALineFromFreeClicksIsMadeAtTheRightClickAndMeasured)
{
    // The clicks become {100, 100} and {500, 400}: 400 m and 300 m apart along the axes, hence the
    // length of 500. The right click at (700, 700) ends the line and adds no point of its own.
    TForm1& f = MapForm();
    f.LineMenuClick();
    ASSERT_EQ(f.CreateMode, 1);
    Press(f, 100, 900);
    Press(f, 400, 500);
    EXPECT_EQ(f.ModeStep, 2);
    const size_t before = ObjectList.size();
    Press(f, 700, 700, mbRight);
    ASSERT_EQ(ObjectList.size(), before + 1);
    const TObj& line = *ObjectList.back();
    EXPECT_EQ(line.Kind, 2);
    EXPECT_EQ(line.Code, 2110);
    EXPECT_EQ(line.Layer, 1);
    EXPECT_EQ(Pts(line), (std::vector<TXY>{{100, 100}, {500, 400}}));
    EXPECT_EQ(f.CreateMode, 0);
    EXPECT_EQ(f.ModeStep, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_EQ(f.StatusBar1->PanelText(5), "Длина= 500.0 м.");
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_TRUE(ScreenPoints2.empty());
}

TEST_F(GpsModes, AnAreaIsClosedOnItsFirstPointAndShowsItsAreaInHectares)
{
    TForm1& f = MapForm();
    f.AreaObjMenuClick();
    // The first four clicks are the corners of a square of 200 m, which is 40000 square metres or
    // 4 ha with a perimeter of 800 m. The fifth misses the first corner by one pixel, {0, 1}
    // against {0, 0}, and is replaced by it instead of being followed by a sixth point.
    for (const TPoint p : {TPoint{0, 1000}, TPoint{200, 1000}, TPoint{200, 800}, TPoint{0, 800}, TPoint{1, 1000}})
        Press(f, p.x, p.y);
    Press(f, 500, 500, mbRight);
    const TObj& area = *ObjectList.back();
    EXPECT_EQ(area.Kind, 3);
    ASSERT_EQ(area.PointCount, 5);
    // the last point clicked gives way to the first
    EXPECT_EQ(area.Points.back(), area.Points.front());
    EXPECT_EQ(f.StatusBar1->PanelText(5), "Площадь=      4.00 га. Периметр=800.0 м.");
}

TEST_F(GpsModes, PicketsSnapTheClickAndAMissAddsNothing)
{
    TForm1& f = MapForm();
    TObj& picket = AddObject(1, {{300, 300}});
    AddObject(1, {{500, 500}});
    f.LineMenuClick();
    f.PiketButton1->SetDown(true);
    Script().ExpectMessage("Точка не найдена");
    // Four pixels off is a miss, two pixels off in both directions a hit. A miss shows the message
    // and leaves ModeStep at 0, so the next click can try again.
    Press(f, 304, 300);
    Script().Verify();
    EXPECT_EQ(f.ModeStep, 0);
    Press(f, 302, 298);
    ASSERT_EQ(f.ModeStep, 1);
    // What is stored is the picket itself and not the click: (300, 300) on the screen although
    // (302, 298) was clicked, with the picket's own map point beside it.
    EXPECT_EQ(ScreenPoints2[0], (TPoint{300, 300}));
    EXPECT_EQ(WorkPoints[0], picket.Points[0]);
    Press(f, 500, 500);
    Press(f, 0, 0, mbRight);
    const TObj& line = *ObjectList.back();
    EXPECT_EQ(line.Points[0], picket.Points[0]);
    // the picket's object is no node of the new line
    EXPECT_EQ(line.StartNode, -1);
    EXPECT_EQ(line.EndNode, -1);
    // the pickets button stays down
    EXPECT_TRUE(f.PiketButton1->Down());
}

TEST_F(GpsModes, EachLeftClickMakesAPointAndTheRightClickEndsPointCreation)
{
    TForm1& f = MapForm();
    f.PointMenuClick();
    const size_t before = ObjectList.size();
    // A point object is complete after one click, so the mode stays armed and the second click
    // makes a second object. The right click at (30, 970) creates nothing and ends the mode.
    Press(f, 10, 990);
    Press(f, 20, 980);
    ASSERT_EQ(ObjectList.size(), before + 2);
    EXPECT_EQ(ObjectList.back()->Kind, 1);
    EXPECT_EQ(Pts(*ObjectList.back()), (std::vector<TXY>{{20, 20}}));
    EXPECT_EQ(f.CreateMode, 1);
    Press(f, 30, 970, mbRight);
    EXPECT_EQ(f.CreateMode, 0);
    EXPECT_EQ(ObjectList.size(), before + 2);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

TEST_F(GpsModes, ASpotHeightAsksItsElevationUntilItIsANumberAndShowsIt)
{
    TForm1& f = MapForm();
    // With this code a point asks for its elevation when it is placed, and the answer goes both
    // into Elevation and into a first characteristic.
    CurrentCode = 3301;
    CurrentFontSize = 8;
    f.PointMenuClick();
    // The script is answered in this order: an empty answer and one with a decimal comma bring
    // their message and the question again, and 12.5 ends the asking.
    Script().ExpectInput("", "");
    Script().ExpectMessage("Введите отметку");
    Script().ExpectInput("", "12,5");
    Script().ExpectMessage("Ошибка в отметке-не допустимый символ.");
    Script().ExpectInput("", "12.5");
    Press(f, 100, 900);
    Script().Verify();
    const TObj& point = *ObjectList.back();
    EXPECT_DOUBLE_EQ(point.Elevation, 12.5);
    ASSERT_EQ(point.CharsCount, 1);
    // The text has five characters with its semicolon, so at font size 8 the second anchor lies 40
    // further along Y, at 140.
    const TChars& c = point.Chars[0];
    EXPECT_EQ(c.Text, "12.5;");
    EXPECT_EQ(c.Type, 1);
    EXPECT_EQ(c.Orientation, 1);
    EXPECT_EQ(c.Anchor1, (TXY{100, 100}));
    // the text's length times the font size east of the anchor
    EXPECT_EQ(c.Anchor2, (TXY{100, 140}));
    EXPECT_EQ(Script().Prompts[0].Caption, "Отметка ");
}

TEST_F(GpsModes, ASpotHeightClosedWithoutAnAnswerMakesNoPoint)
{
    TForm1& f = MapForm();
    CurrentCode = 3301;
    f.PointMenuClick();
    const size_t before = ObjectList.size();
    // An input without a value stands for a closed dialog. That drops the point but not the mode:
    // CreateMode stays 1 with ModeStep back at 0, ready for the next click.
    Script().ExpectInput("", std::nullopt);
    Press(f, 100, 900);
    EXPECT_EQ(ObjectList.size(), before);
    EXPECT_EQ(f.ModeStep, 0);
    EXPECT_EQ(f.CreateMode, 1);
}

TEST_F(GpsModes, ARightClickBeforeAnyPointEndsTheModeWithoutAnObject)
{
    TForm1& f = MapForm();
    f.AreaObjMenuClick();
    Press(f, 10, 10, mbRight);
    EXPECT_TRUE(ObjectList.empty());
    EXPECT_EQ(f.CreateMode, 0);
}

TEST_F(GpsModes, ADigitisingClickGoesOnToTheLaterModesAPointClickDoesNot)
{
    TForm1& f = MapForm();
    // Arming the line does not switch the image mode off, so both are on. One press then adds a
    // line point and starts dragging the image; the release ends the drag.
    f.MoveRastrButtonClick();
    ASSERT_EQ(f.MoveImageMode, 1);
    f.LineMenuClick();
    f.ImageMouseDown(mbLeft, 0, 50, 50);
    EXPECT_EQ(f.ModeStep, 1);
    EXPECT_EQ(f.ImageDragging, 1);
    f.ImageMouseUp(mbLeft, 0, 50, 50);
    EXPECT_EQ(f.ImageDragging, 0);

    // Point creation uses the press up: the image mode gets nothing of it and no drag starts.
    f.PointMenuClick();
    f.ImageMouseDown(mbLeft, 0, 60, 60);
    EXPECT_EQ(f.ImageDragging, 0);
    f.ImageMouseUp(mbLeft, 0, 60, 60);
}

TEST_F(GpsModes, TheRubberLineFollowsThePointerFromTheLastPoint)
{
    TForm1& f = MapForm();
    f.LineMenuClick();
    Press(f, 100, 100);
    Canvas.Clear();
    f.ImageMouseMove(0, 150, 120);
    f.ImageMouseMove(0, 160, 130);
    // the first move only draws (no band was on the screen), the next one
    // erases what was drawn and draws anew
    const auto lines = Canvas.Shorts("LineTo");
    EXPECT_EQ(lines, (std::vector<std::string>{"LineTo(150,120)", "LineTo(150,120)", "LineTo(160,130)"}));
    // In pmNotXor drawing the same line twice restores the pixels below it. That is how the band
    // is erased, and a stroke in a plain copying mode would leave a trace on the map.
    for (const TRecordedCall& c : Canvas.Calls) EXPECT_EQ(c.Pen.Mode, pmNotXor);
    EXPECT_EQ(f.StatusBar1->PanelText(2), "160,130");
}

// ---------------------------------------------------------------------------
// The order of the dispatch

TEST_F(GpsModes, ALeftClickOfTheFindToolFindsBeforeTheNameModes)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {300, 100}});
    // Armed first: the find tool does not drop the name mode, so both are on and the order of the
    // dispatch decides. The left click goes to the find, one pixel off the line, and the right
    // click to the name mode, which finds no name.
    f.DelNazvClick();
    f.FindButton->SetDown(true);
    f.FindButtonClick();
    Press(f, 200, 101);
    EXPECT_EQ(CurrentObject, &line);
    EXPECT_EQ(f.BlinkOn, 1);
    EXPECT_TRUE(f.BlickButton->Down());
    EXPECT_TRUE(f.DeleteObjMenu->isEnabled());
    EXPECT_EQ(f.NameDeleteMode, 1);
    // a right click goes to the name mode
    Script().ExpectMessage("Название не найдено");
    Press(f, 200, 101, mbRight);
}

TEST_F(GpsModes, AFindThatMissesSaysSoAndStopsTheBlink)
{
    TForm1& f = MapForm();
    AddObject(2, {{100, 100}, {300, 100}});
    f.FindButton->SetDown(true);
    f.FindButtonClick();
    Script().ExpectMessage("Объект не найден");
    // The miss stops the blinking and empties ScreenPoints3 but keeps the find mode, so another
    // click can try again.
    Press(f, 500, 500);
    EXPECT_EQ(f.BlinkOn, 0);
    EXPECT_TRUE(ScreenPoints3.empty());
    EXPECT_EQ(f.FindObjectMode, 1);
}

TEST_F(GpsModes, TheZoomRectangleFitsTheViewAndShowsTheScale)
{
    TForm1& f = MapForm();
    f.KfUvClick();
    ASSERT_TRUE(f.KfUv->Down());
    // The corners (600, 600) and (100, 100) are {400, 600} and {900, 100} on the map. The lower
    // right one comes first, so the command has to sort them: X runs from 400 to 900 and Y from
    // 100 to 600.
    Press(f, 600, 600);
    EXPECT_EQ(f.ZoomState, 200);
    // the corners in either order
    Press(f, 100, 100);
    EXPECT_EQ(f.ZoomState, 0);
    EXPECT_FALSE(f.KfUv->Down());
    EXPECT_DOUBLE_EQ(ViewXTop, 900);
    EXPECT_DOUBLE_EQ(ViewXBottom, 400);
    EXPECT_DOUBLE_EQ(ViewYLeft, 100);
    EXPECT_DOUBLE_EQ(ViewYRight, 600);
    // The expected scale repeats the rounding to whole pixels and the long double arithmetic,
    // because EXPECT_DOUBLE_EQ tolerates no more than four units in the last place. At a ViewScale
    // of 1 it would be 3250.
    const long double h = std::round(500 * ViewScale);
    const double d = static_cast<double>(500 / (h / 3.25L) * 1000);
    EXPECT_DOUBLE_EQ(ScaleDenominator, d);
    EXPECT_EQ(f.StatusBar1->PanelText(0), "1:" + FormatFixed(d, 6, 0));
}

TEST_F(GpsModes, ARightClickForTheSecondCornerZoomsNothing)
{
    TForm1& f = MapForm();
    f.KfUvClick();
    Press(f, 600, 600);
    Press(f, 100, 100, mbRight);
    EXPECT_EQ(f.ZoomState, 0);
    EXPECT_FALSE(f.KfUv->Down());
    EXPECT_DOUBLE_EQ(ViewXTop, 1000);
    EXPECT_EQ(ViewScale, 1);
}

// ---------------------------------------------------------------------------
// Measuring

TEST_F(GpsModes, MeasuringShowsPlaneCoordinatesDistancesAndTheArea)
{
    TForm1& f = MapForm();
    f.GeocordButton->SetDown(true);
    f.GeocordButtonClick();
    ASSERT_EQ(f.MeasureMode, 1);
    Press(f, 0, 1000);
    EXPECT_EQ(f.StatusBar1->PanelText(4), "X=    0.00 Y=     0.00");
    // From {0, 0} to {400, 300} is 500 m. With one leg measured so far, the length and the sum are
    // equal.
    Press(f, 300, 600);
    EXPECT_EQ(f.StatusBar1->PanelText(4),
              "X=  400.00 Y=   300.00  L=     500.0 м. Сумма=     500.0 м.");
    Press(f, 300, 1000);
    Press(f, 0, 1000); // the first point again, as the fourth
    Press(f, 0, 0, mbRight);
    // the triangle 0,0 – 400,300 – 0,300: 6 ha
    EXPECT_EQ(f.StatusBar1->PanelText(4), "Площадь=      0.06 кв.км  =      6.00 га");
    EXPECT_EQ(f.MeasureMode, 0);
    EXPECT_FALSE(f.GeocordButton->Down());
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_DOUBLE_EQ(f.MeasuredValue, 6);
}

TEST_F(GpsModes, AMeasurementWhosePointsWereDroppedStartsAgain)
{
    TForm1& f = MapForm();
    f.GeocordButton->SetDown(true);
    f.GeocordButtonClick();
    Press(f, 0, 1000);
    Press(f, 300, 600);
    // a command that does not end the measurement empties the work points
    WorkPoints.clear();
    // ModeStep still says two points although none is left. The click must not measure from a
    // point that is gone, so it counts as the first again, with the sum at 0; the next one then
    // gives 300 m from {0, 300} to {0, 0}.
    Press(f, 300, 1000);
    EXPECT_EQ(f.ModeStep, 1);
    EXPECT_EQ(f.RunningSum, 0);
    EXPECT_EQ(f.StatusBar1->PanelText(4), "X=    0.00 Y=   300.00");
    Press(f, 0, 1000);
    EXPECT_EQ(f.StatusBar1->PanelText(4),
              "X=    0.00 Y=     0.00  L=     300.0 м. Сумма=     300.0 м.");
}

TEST_F(GpsModes, SnappingToAPicketLeavesTheFoundObjectCurrent)
{
    TForm1& f = MapForm();
    TObj& found = AddObject(2, {{100, 100}, {300, 100}});
    AddObject(1, {{500, 500}});
    AddObject(1, {{700, 700}});
    Find(f, 200, 100);
    ASSERT_EQ(CurrentObject, &found);
    // Snapping looks for a picket among the objects, and that search must not replace the object
    // found before. It is tried with a hit at (500, 500), a miss at (600, 600) and, for the next
    // tool, a hit at (700, 700).
    f.Precision->SetChecked(true);
    f.GeocordButton->SetDown(true);
    f.GeocordButtonClick();
    Press(f, 500, 500);
    EXPECT_EQ(f.ModeStep, 1);
    Script().ExpectMessage("Точка не найдена");
    Press(f, 600, 600);
    Script().Verify();
    EXPECT_EQ(CurrentObject, &found);
    f.StvorButtonClick();
    f.PiketButton1->SetDown(true);
    Press(f, 700, 700);
    EXPECT_EQ(f.ModeStep, 1);
    EXPECT_EQ(CurrentObject, &found);
}

TEST_F(GpsModes, TheToolsThatNeedAMapRefuseWithoutOne)
{
    // Taken without MapForm(), so no map is open. The modes are checked at the end because a
    // refused tool must not stay armed and catch later clicks.
    TForm1& f = Form();
    using THandler = void (TForm1::*)();
    for (THandler h : {&TForm1::FindButtonClick, &TForm1::GeocordButtonClick, &TForm1::VvodKlvtButtonClick,
                       &TForm1::LassoGrnClick, &TForm1::CutRectMenuClick, &TForm1::DelPartMapMenuClick,
                       &TForm1::TextButtonClick}) {
        Script().ExpectMessage("Нет карты.");
        (f.*h)();
        Script().Verify();
    }
    EXPECT_EQ(f.FindObjectMode, 0);
    EXPECT_EQ(f.MeasureMode, 0);
    EXPECT_EQ(f.LassoMode, 0);
    EXPECT_EQ(f.CutRectMode, 0);
    EXPECT_EQ(f.TextInputMode, 0);
}

// ---------------------------------------------------------------------------
// Lasso and cut rectangle

TEST_F(GpsModes, ALassoOfThreePointsOrFewerDoesNothingAtTheRelease)
{
    TForm1& f = MapForm();
    TObj& outside = AddObject(1, {{900, 900}});
    f.LassoGrnClick();
    // The press itself adds no point to the trail: the three moves are its three points. That is
    // too few, so the release neither cuts nor ends the trail.
    f.ImageMouseDown(mbLeft, 0, 100, 100);
    for (const TPoint p : {TPoint{200, 100}, TPoint{200, 200}, TPoint{100, 200}}) f.ImageMouseMove(0, p.x, p.y);
    f.ImageMouseUp(mbLeft, 0, 100, 200);
    EXPECT_EQ(f.LassoTrail, 1);
    EXPECT_FALSE(outside.IsEmptied());
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

TEST_F(GpsModes, TheLassoKeepsWhatLiesInsideTheEverySecondPointPolygon)
{
    TForm1& f = MapForm();
    TObj& inside = AddObject(1, {{150, 150}});
    TObj& outside = AddObject(1, {{900, 900}});
    f.LassoGrnClick();
    // The point numbers count from 0 and leave out the press. Taking 1, 3, 5 and 7 gives (100,
    // 100), (200, 100), (200, 200) and (100, 200), around the object at (150, 150).
    f.ImageMouseDown(mbLeft, 0, 100, 100);
    // the points 1, 3, 5, 7 make the square 100..200
    for (const TPoint p : {TPoint{150, 100}, TPoint{100, 100}, TPoint{150, 100}, TPoint{200, 100}, TPoint{200, 150},
                           TPoint{200, 200}, TPoint{150, 200}, TPoint{100, 200}})
        f.ImageMouseMove(0, p.x, p.y);
    f.ImageMouseUp(mbLeft, 0, 100, 200);
    EXPECT_EQ(f.LassoTrail, 0);
    EXPECT_FALSE(inside.IsEmptied());
    EXPECT_TRUE(outside.IsEmptied());
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_EQ(f.ModifiedFlags[1], 1);
    EXPECT_TRUE(ScreenPoints2.empty());
}

TEST_F(GpsModes, ALassoAlongALineEnclosesNothingAndIsArmedAgain)
{
    TForm1& f = MapForm();
    TObj& outside = AddObject(1, {{900, 900}});
    // Both lassos, the keeping and the deleting one, have to refuse. The points kept are x = 140,
    // 180, 220 and 260 at y = 300, which enclose no area. The objects and flags are unchanged, and
    // the lasso stays armed with an empty trail for another try.
    for (auto arm : {&TForm1::LassoGrnClick, &TForm1::DelPartMapMenuClick}) {
        (f.*arm)();
        f.ImageMouseDown(mbLeft, 0, 100, 300);
        // eight points in a row: the four kept lie on one line
        for (int i = 1; i <= 8; ++i) f.ImageMouseMove(0, 100 + 20 * i, 300);
        Script().ExpectMessage(kDegeneratePolygonMessage);
        f.ImageMouseUp(mbLeft, 0, 260, 300);
        Script().Verify();
        EXPECT_FALSE(outside.IsEmptied());
        EXPECT_EQ(ObjectList.size(), 1u);
        EXPECT_EQ(f.ModifiedFlags[0], 0);
        EXPECT_EQ(f.ModifiedFlags[1], 0);
        EXPECT_EQ(f.LassoTrail, 0);
        EXPECT_EQ(f.LassoMode, 1);
        EXPECT_TRUE(ScreenPoints2.empty());
    }
}

TEST_F(GpsModes, ThePickedObjectStaysCurrentAfterTheLassoAndTheCutRectangle)
{
    TForm1& f = MapForm();
    TObj& inside = AddObject(1, {{150, 150}});
    AddObject(1, {{900, 900}});
    Find(f, 150, 150);
    ASSERT_EQ(CurrentObject, &inside);
    f.LassoGrnClick();
    f.ImageMouseDown(mbLeft, 0, 100, 100);
    for (const TPoint p : {TPoint{150, 100}, TPoint{100, 100}, TPoint{150, 100}, TPoint{200, 100}, TPoint{200, 150},
                           TPoint{200, 200}, TPoint{150, 200}, TPoint{100, 200}})
        f.ImageMouseMove(0, p.x, p.y);
    f.ImageMouseUp(mbLeft, 0, 100, 200);
    ASSERT_EQ(f.LassoTrail, 0);
    // the object items, still enabled, act on the picked object
    EXPECT_TRUE(f.DeleteObjMenu->isEnabled());
    EXPECT_EQ(CurrentObject, &inside);

    // The point at (900, 900) was emptied by the lasso, so a fresh one outside the rectangle gives
    // the cut something to work on.
    AddObject(1, {{800, 800}});
    f.CutRectMenuClick();
    Press(f, 100, 100);
    Press(f, 200, 200);
    EXPECT_EQ(f.CutRectMode, 0);
    EXPECT_EQ(CurrentObject, &inside);
}

TEST_F(GpsModes, TheDeletingLassoTakesAwayWhatLiesInside)
{
    TForm1& f = MapForm();
    AddObject(1, {{150, 150}});
    TObj& outside = AddObject(1, {{900, 900}});
    // The trail is the one used for the keeping lasso, now with LassoDeletes set. Here the object
    // inside leaves the list altogether and is not merely emptied, which is why the size is
    // checked.
    f.DelPartMapMenuClick();
    ASSERT_EQ(f.LassoDeletes, 1);
    f.ImageMouseDown(mbLeft, 0, 100, 100);
    for (const TPoint p : {TPoint{150, 100}, TPoint{100, 100}, TPoint{150, 100}, TPoint{200, 100}, TPoint{200, 150},
                           TPoint{200, 200}, TPoint{150, 200}, TPoint{100, 200}})
        f.ImageMouseMove(0, p.x, p.y);
    f.ImageMouseUp(mbLeft, 0, 100, 200);
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0].get(), &outside);
}

TEST_F(GpsModes, TheCutRectangleKeepsTheMapInsideItsTwoCorners)
{
    TForm1& f = MapForm();
    TObj& inside = AddObject(1, {{150, 150}});
    TObj& outside = AddObject(1, {{900, 900}});
    f.CutRectMenuClick();
    // The lower right corner comes first and must serve as well as the upper left. The cut uses
    // ZoomState for its corners like the zoom, so both flags have to be 0 at the end.
    Press(f, 200, 200);
    Press(f, 100, 100);
    EXPECT_EQ(f.CutRectMode, 0);
    EXPECT_EQ(f.ZoomState, 0);
    EXPECT_FALSE(inside.IsEmptied());
    EXPECT_TRUE(outside.IsEmptied());
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_TRUE(WorkPoints.empty());
}

// ---------------------------------------------------------------------------
// Editing the found object

TEST_F(GpsModes, MovingAnObjectStoresTheCopyWhenArmedAndShiftsItByTheHeldVertex)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {300, 100}});
    Find(f, 200, 100);
    // The copy is stored on arming, before a vertex is chosen, so the step back is ready at once.
    f.MoveObjMenuClick();
    EXPECT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_TRUE(f.ArierMenu->isEnabled());
    Script().ExpectMessage("Точка не найдена");
    Press(f, 200, 100);
    Script().Verify();
    // The click (301, 99) picks the vertex at (300, 100), and the shift is measured from the
    // vertex: 50 right and 50 down. Measured from the click it would be 49 and 51, and the vertex
    // would not land on (350, 150).
    Press(f, 301, 99);
    EXPECT_EQ(f.ModeStep, 1);
    Press(f, 350, 150);
    EXPECT_EQ(f.MoveObjectMode, 0);
    EXPECT_EQ(Pts(line), (std::vector<TXY>{{850, 150}, {850, 350}}));
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_FALSE(f.DeleteObjMenu->isEnabled());
}

TEST_F(GpsModes, AParallelCopyLeavesTheObjectInPlace)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {300, 100}});
    const int32_t next = LastObjectNumber + 1;
    Find(f, 200, 100);
    f.ParallelMenuClick();
    EXPECT_EQ(f.StatusBar1->PanelText(4), "Укажите точку объекта.");
    Press(f, 100, 100);
    EXPECT_EQ(f.StatusBar1->PanelText(4), "Перемещайте.");
    // The held vertex moves 50 pixels down, so X falls from 900 to 850 in the copy and Y stays.
    // The original keeps its points, and its reference survives the append because the list holds
    // pointers.
    Press(f, 100, 150);
    ASSERT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(Pts(line), (std::vector<TXY>{{900, 100}, {900, 300}}));
    const TObj& copy = *ObjectList.back();
    EXPECT_EQ(copy.Number, next);
    EXPECT_EQ(Pts(copy), (std::vector<TXY>{{850, 100}, {850, 300}}));
    EXPECT_EQ(f.ParallelMode, 0);
    EXPECT_EQ(f.MoveObjectMode, 0);
}

TEST_F(GpsModes, MovingAVertexTakesTheLastOneUnderTheClickAndKeepsAnAreaClosed)
{
    TForm1& f = MapForm();
    TObj& area = AddObject(3, {{100, 100}, {300, 100}, {300, 300}, {100, 100}});
    Find(f, 200, 100);
    f.MovePoinMenuClick();
    // Points 0 and 3 both lie under the click, as the ring is closed. The last one is taken, index
    // 3, and the first has to follow it to {950, 50}, or the area would open.
    Press(f, 100, 100);
    EXPECT_EQ(f.EditStage, 6);
    EXPECT_EQ(f.PickIndex, 3);
    EXPECT_EQ(ObjectUndoList.size(), 1u);
    Press(f, 50, 50);
    EXPECT_EQ(area.Points.front(), (TXY{950, 50}));
    EXPECT_EQ(area.Points.back(), (TXY{950, 50}));
    EXPECT_EQ(f.MovePointMode, 0);
    EXPECT_EQ(f.EditStage, 0);
}

TEST_F(GpsModes, DeletingAVertexMissesWithAMessageAndThenDeletes)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {200, 100}, {300, 100}});
    Find(f, 150, 100);
    f.DeletePointMenuClick();
    Script().ExpectMessage("Точка не найдена");
    // The click is on the line but halfway between two vertices, so no vertex is near enough. The
    // miss keeps the mode armed.
    Press(f, 150, 100);
    Script().Verify();
    EXPECT_EQ(f.DeletePointMode, 1);
    EXPECT_EQ(line.PointCount, 3);
    Press(f, 200, 100);
    EXPECT_EQ(line.PointCount, 2);
    EXPECT_EQ(f.DeletePointMode, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

TEST_F(GpsModes, AClosedAreaStaysClosedWhenItsFirstVertexIsMovedOrDeleted)
{
    // Kinds 3 and 5 are both closed and go through the same steps. The list is emptied before each
    // half, so that the click finds the new area; the reference to the old one must not be used
    // after that.
    for (uint8_t kind : {uint8_t{3}, uint8_t{5}}) {
        SCOPED_TRACE(kind);
        ClearObjectList();
        TForm1& f = MapForm();
        TObj& moved = AddObject(kind, {{100, 100}, {300, 100}, {300, 300}, {100, 100}});
        Find(f, 200, 100);
        f.MovePoinMenuClick();
        Press(f, 100, 100);
        Press(f, 50, 50);
        EXPECT_EQ(moved.Points.front(), (TXY{950, 50}));
        EXPECT_EQ(moved.Points.back(), (TXY{950, 50}));

        ClearObjectList();
        TObj& cut = AddObject(kind, {{100, 100}, {300, 100}, {300, 300}, {100, 100}});
        Find(f, 200, 100);
        f.DeletePointMenuClick();
        // Removing (100, 100) takes away both its copies. The ring of four points shrinks to (300,
        // 100), (300, 300) and, repeated at the end, (300, 100).
        Press(f, 100, 100);
        // the ring closes again at its new first vertex
        EXPECT_EQ(Pts(cut), (std::vector<TXY>{{900, 300}, {700, 300}, {900, 300}}));
        EXPECT_EQ(cut.PointCount, 3);
    }
}

// ---------------------------------------------------------------------------
// Characteristics

TEST_F(GpsModes, AStandardCharacteristicIsPlacedAtOneClick)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {300, 100}});
    Find(f, 200, 100);
    CurrentFontSize = 10;
    // The dialog opens inside the command, so its answers are queued first. The lambda fills it in
    // and presses OK as a user would; the semicolon after the 7 is added by the code.
    Script().ExpectModal([](QDialog& d) {
        Child<QLineEdit>(d, "Edit1")->setText("7");
        Child<QPushButton>(d, "OkBtn")->click();
        return d.result();
    }, "CharsForm");
    f.CreaCharsMenuClick();
    ASSERT_EQ(f.CharsCreateMode, 1);
    EXPECT_EQ(f.StatusBar1->PanelText(4), "Укажите точку привязки.");
    // One click is enough here. The second anchor is worked out: two characters at font size 10
    // give 20, so Y goes from 200 to 220.
    Press(f, 200, 50);
    ASSERT_EQ(line.CharsCount, 1);
    EXPECT_EQ(line.Chars[0].Text, "7;");
    EXPECT_EQ(line.Chars[0].Anchor1, (TXY{950, 200}));
    EXPECT_EQ(line.Chars[0].Anchor2, (TXY{950, 220}));
    EXPECT_EQ(line.Chars[0].Size, 10);
    EXPECT_EQ(f.CharsCreateMode, 0);
    EXPECT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
}

TEST_F(GpsModes, AnObjectTakesNoMoreThan255Characteristics)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {300, 100}});
    TChars c;
    c.Type = 1;
    c.Text = "1;";
    // Fills the object to the limit. The refusal comes at the click and not on arming; it ends the
    // mode, and as nothing was added the map stays unmodified.
    for (int i = 0; i < 255; ++i) line.AddChars(c);
    Find(f, 200, 100);
    Script().ExpectModal([](QDialog& d) {
        Child<QLineEdit>(d, "Edit1")->setText("7");
        Child<QPushButton>(d, "OkBtn")->click();
        return d.result();
    }, "CharsForm");
    f.CreaCharsMenuClick();
    ASSERT_EQ(f.CharsCreateMode, 1);
    Script().ExpectMessage("У объекта уже 255 характеристик.");
    Press(f, 200, 50);
    Script().Verify();
    EXPECT_EQ(line.Chars.size(), 255u);
    EXPECT_EQ(line.CharsCount, 255);
    EXPECT_EQ(f.CharsCreateMode, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

TEST_F(GpsModes, AFreeCharacteristicRunsTowardsTheSecondClick)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {300, 100}});
    Find(f, 200, 100);
    CurrentFontSize = 10;
    Script().ExpectModal([](QDialog& d) {
        Child<QLineEdit>(d, "Edit1")->setText("7");
        Child<QRadioButton>(d, "RadioButton8")->setChecked(true);
        Child<QPushButton>(d, "OkBtn")->click();
        return d.result();
    }, "CharsForm");
    f.CreaCharsMenuClick();
    Press(f, 200, 50);
    EXPECT_EQ(f.ModeStep, 1);
    EXPECT_EQ(line.CharsCount, 0);
    // The second click gives the direction, not the end. It lies 200 pixels below the first, but
    // the anchor is put 20 away, two characters at size 10, so X falls from 950 to 930.
    Press(f, 200, 250);
    ASSERT_EQ(line.CharsCount, 1);
    EXPECT_EQ(line.Chars[0].Anchor1, (TXY{950, 200}));
    // 20 pixels (the text's length) straight down
    EXPECT_EQ(line.Chars[0].Anchor2, (TXY{930, 200}));
    EXPECT_EQ(line.Chars[0].Orientation, 2);
}

TEST_F(GpsModes, ACharacteristicIsDeletedAtItsAnchor)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {300, 100}});
    TChars c;
    c.Type = 1;
    c.Text = "5;";
    c.Orientation = 1;
    // This anchor is the point to click. A click at (201, 51), one pixel off in both directions,
    // is near enough; (400, 400) brings the message and leaves the mode armed.
    c.Anchor1 = Map(TPoint{200, 50});
    c.Anchor2 = Map(TPoint{220, 50});
    c.Size = 8;
    line.AddChars(c);
    Find(f, 200, 100);
    f.DeleteCharsMenuClick();
    Script().ExpectMessage("Характеристика не найдена.");
    Press(f, 400, 400);
    Script().Verify();
    Press(f, 201, 51);
    EXPECT_EQ(line.CharsCount, 0);
    EXPECT_TRUE(line.Chars.empty());
    EXPECT_EQ(f.StatusBar1->PanelText(4), "Характеристика удалена.");
    EXPECT_EQ(f.CharsDeleteMode, 0);
}

TEST_F(GpsModes, AMovedCharacteristicKeepsTheOffsetOfItsAnchors)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {300, 100}});
    TChars c;
    c.Type = 1;
    c.Text = "5;";
    c.Orientation = 1;
    c.Anchor1 = Map(TPoint{200, 50});
    c.Anchor2 = Map(TPoint{220, 50});
    c.Size = 8;
    line.AddChars(c);
    Find(f, 200, 100);
    f.MoveCharMenuClick();
    Script().ExpectMessage("Укажите новое местоположение.");
    // The first click picks the characteristic and brings the message, the second sets its place.
    // The first anchor goes to {550, 400} and the second keeps its distance of 20 along Y, ending
    // at {550, 420}.
    Press(f, 200, 50);
    EXPECT_EQ(f.ModeStep, 1);
    Press(f, 400, 450);
    EXPECT_EQ(line.Chars[0].Anchor1, (TXY{550, 400}));
    EXPECT_EQ(line.Chars[0].Anchor2, (TXY{550, 420}));
    EXPECT_EQ(f.CharsMoveMode, 0);
}

// ---------------------------------------------------------------------------
// Names and typed text

TEST_F(GpsModes, ANameGetsItsBaselineFromTheClicksAndItsTextsFromTheDialog)
{
    TForm1& f = MapForm();
    f.NamesFileName = Path("map.nzm");
    f.CreaNazvClick();
    Press(f, 100, 100);
    Press(f, 300, 100);
    // Queued before the right click, which ends the baseline and opens the dialog itself. It adds
    // no third point, so the baseline has the two left clicks, {900, 100} and {900, 300}.
    Script().ExpectModal([](QDialog& d) {
        Child<QLineEdit>(d, "Edit1")->setText("Река");
        Child<QPushButton>(d, "Button1")->click();
        return d.result();
    }, "InputNazFrm");
    Press(f, 300, 100, mbRight);
    ASSERT_EQ(NameList.size(), 1u);
    const TNazv& n = *NameList[0];
    EXPECT_EQ(n.DisplayText, "Река");
    EXPECT_EQ(n.Points, (std::vector<TXY>{{900, 100}, {900, 300}}));
    EXPECT_EQ(n.PointCount, 2);
    EXPECT_EQ(f.NameCreateMode, 0);
    EXPECT_EQ(f.ModifiedFlags[1], 1);
    EXPECT_EQ(f.EditNameDisplay, "Река");
}

TEST_F(GpsModes, ACancelledOrEmptyNameIsNotStored)
{
    TForm1& f = MapForm();
    // Button2 cancels silently, while Button1 with both fields empty brings the message. In both
    // cases the clicks collected so far must go, or the next name would start with them.
    for (bool ok : {false, true}) {
        f.CreaNazvClick();
        Press(f, 100, 100);
        Press(f, 300, 100);
        Script().ExpectModal([ok](QDialog& d) {
            Child<QLineEdit>(d, "Edit1")->clear();
            Child<QLineEdit>(d, "Edit2")->clear();
            Child<QPushButton>(d, ok ? "Button1" : "Button2")->click();
            return d.result();
        }, "InputNazFrm");
        if (ok) Script().ExpectMessage("Название не введено");
        Press(f, 300, 100, mbRight);
        Script().Verify();
        EXPECT_TRUE(NameList.empty());
        EXPECT_EQ(f.ModeStep, 0);
        EXPECT_TRUE(ScreenPoints.empty());
    }
}

TEST_F(GpsModes, ANameIsDeletedMovedAndGivenTheCurrentFont)
{
    TForm1& f = MapForm();
    auto name = std::make_unique<TNazv>();
    name->DisplayText = "Поле";
    name->FontName = "Arial";
    name->Size = 8;
    name->SetPoints({Map(TPoint{100, 100}), Map(TPoint{300, 100})});
    TNazv& n = *name;
    AddCurrentName(std::move(name));

    f.MoveNazvClick();
    // The click lies halfway along the baseline, away from its ends, and still finds the name. The
    // copy is stored now, before the second click shifts the name by 50 pixels.
    Press(f, 200, 100);
    EXPECT_EQ(f.EditStage, 1);
    EXPECT_EQ(NameUndoList.size(), 1u);
    Press(f, 200, 150);
    EXPECT_EQ(n.Points, (std::vector<TXY>{{850, 100}, {850, 300}}));
    EXPECT_EQ(f.NameMoveMode, 0);

    CurrentFontName = "Times New Roman";
    CurrentFontSize = 12;
    f.FontChangeOneClick();
    Press(f, 200, 150);
    EXPECT_EQ(n.FontName, "Times New Roman");
    EXPECT_EQ(n.Size, 12);

    f.DelNazvClick();
    Press(f, 200, 150);
    EXPECT_TRUE(NameList.empty());
    // The move stored one copy; the font change and the deletion together add one more.
    EXPECT_EQ(NameUndoList.size(), 2u);
    EXPECT_EQ(f.StatusBar1->PanelText(4), "Название удалено.");
}

TEST_F(GpsModes, ACorrectedNameTakesTheNewTextsAndTheCurrentFont)
{
    TForm1& f = MapForm();
    auto name = std::make_unique<TNazv>();
    name->Text = "Старое";
    name->DisplayText = "Поле";
    name->FontName = "Arial";
    name->Size = 8;
    name->SetPoints({Map(TPoint{100, 100}), Map(TPoint{300, 100})});
    TNazv& n = *name;
    AddCurrentName(std::move(name));
    CurrentFontName = "Courier New";
    CurrentFontSize = 9;
    f.KorrNazvClick();
    // the sample in the name's own font, then the editor with its texts
    Script().ExpectModal([](QDialog& d) { return d.result(); }, "FontViewFrm");
    // Edit1 holds the display text and Edit2 the other one. Changing the first alone shows that
    // the second comes back as it was, while the font comes from the current globals.
    Script().ExpectModal([](QDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "Edit1")->text().toStdString(), "Поле");
        EXPECT_EQ(Child<QLineEdit>(d, "Edit2")->text().toStdString(), "Старое");
        Child<QLineEdit>(d, "Edit1")->setText("Луг");
        Child<QPushButton>(d, "Button1")->click();
        return d.result();
    }, "InputNazFrm");
    Press(f, 200, 100);
    Script().Verify();
    EXPECT_EQ(n.DisplayText, "Луг");
    EXPECT_EQ(n.Text, "Старое");
    EXPECT_EQ(n.FontName, "Courier New");
    EXPECT_EQ(n.Size, 9);
    EXPECT_EQ(f.NameCorrectMode, 0);
    EXPECT_EQ(f.ModifiedFlags[1], 1);
}

TEST_F(GpsModes, ACorrectedCharacteristicTakesTheEditorsTextAndTheCurrentFont)
{
    TForm1& f = MapForm();
    TObj& line = AddObject(2, {{100, 100}, {300, 100}});
    TChars c;
    c.Type = 1;
    c.Text = "5;";
    c.Orientation = 1;
    c.Anchor1 = Map(TPoint{200, 50});
    c.Anchor2 = Map(TPoint{220, 50});
    c.FontName = "Arial";
    c.Size = 8;
    line.AddChars(c);
    Find(f, 200, 100);
    CurrentFontName = "Courier New";
    f.CharsChangeMenuClick();
    // The editor gets the value without its closing semicolon, and the semicolon is put back when
    // the 6 is stored.
    Script().ExpectModal([](QDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "Edit1")->text().toStdString(), "5");
        Child<QLineEdit>(d, "Edit1")->setText("6");
        Child<QPushButton>(d, "OkBtn")->click();
        return d.result();
    }, "CharsForm");
    Press(f, 200, 50);
    Script().Verify();
    EXPECT_EQ(line.Chars[0].Text, "6;");
    EXPECT_EQ(line.Chars[0].FontName, "Courier New");
    EXPECT_EQ(ObjectUndoList.size(), 1u);
    EXPECT_EQ(f.CharsCorrectMode, 0);
    EXPECT_EQ(f.ModifiedFlags[0], 1);

    // closed without OK: unchanged, and the mode ends
    f.CharsChangeMenuClick();
    Script().ExpectModal([](QDialog& d) {
        Child<QPushButton>(d, "CloseBtn")->click();
        return d.result();
    }, "CharsForm");
    Press(f, 200, 50);
    EXPECT_EQ(line.Chars[0].Text, "6;");
    EXPECT_EQ(f.CharsCorrectMode, 0);
}

TEST_F(GpsModes, ATypedTextBecomesANameOfTwoPoints)
{
    TForm1& f = MapForm();
    CurrentFontSize = 8;
    f.TextButton->SetDown(true);
    f.TextButtonClick();
    ASSERT_EQ(f.TextInputMode, 1);
    // Three steps make the text: the button goes down and arms the mode, a click sets the start,
    // and releasing the button stores what stands in the edit field. The click at (100, 200) gives
    // {800, 100}.
    Press(f, 100, 200);
    // The width counts letters, not bytes: these three letters take six bytes in UTF-8, which
    // would give 56 instead of the 32 checked below.
    f.Edit1->setText("Сад");
    f.TextButton->SetDown(false);
    f.TextButtonClick();
    ASSERT_EQ(NameList.size(), 1u);
    const TNazv& n = *NameList[0];
    EXPECT_EQ(n.DisplayText, "Сад");
    // (3 letters + 1) × 8 pixels
    EXPECT_EQ(n.Points, (std::vector<TXY>{{800, 100}, {800, 132}}));
    EXPECT_EQ(f.ModifiedFlags[1], 1);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
}

// ---------------------------------------------------------------------------
// Commands

TEST_F(GpsModes, ATypedPointIsAPlainPointWhateverTheCurrentShape)
{
    TForm1& f = MapForm();
    // Shape and kind are set to values the point must not take over: it has to come out with kind
    // 1 and shape 0, while it still takes the current code.
    CurrentShape = 3;
    CurrentKind = 2;
    Script().ExpectModal([](QDialog& d) {
        // The coordinates are stored as typed, without a check against the view: 4000.5 lies
        // outside the 1000 m square and is still accepted.
        Child<QLineEdit>(d, "Edit1")->setText("4000.5");
        Child<QLineEdit>(d, "Edit2")->setText("500");
        Child<QPushButton>(d, "OKBtn")->click();
        return d.result();
    }, "OrnDlg");
    f.VvodKlvtButtonClick();
    ASSERT_EQ(ObjectList.size(), 1u);
    const TObj& p = *ObjectList[0];
    EXPECT_EQ(p.Kind, 1);
    EXPECT_EQ(p.Shape, 0);
    EXPECT_EQ(p.Code, 2110);
    EXPECT_EQ(Pts(p), (std::vector<TXY>{{4000.5, 500}}));
    EXPECT_EQ(f.ModifiedFlags[0], 1);

    // cancelled: nothing
    Script().ExpectModal([](QDialog& d) { return static_cast<int>(mrCancel) + 0 * d.result(); }, "OrnDlg");
    f.VvodKlvtButtonClick();
    EXPECT_EQ(ObjectList.size(), 1u);

    CurrentCode = -1;
    Script().ExpectMessage("Присвойте семантику!");
    f.VvodKlvtButtonClick();
}

TEST_F(GpsModes, EveryArmingCommandDropsTheModeHalfDone)
{
    TForm1& f = MapForm();
    using THandler = void (TForm1::*)();
    // Arm is the command, Mode the flag it must set and Prompt the text for panel 4. Pointers to
    // members let one loop run the commands against the same form.
    struct TCase {
        THandler Arm;
        uint8_t TForm1::*Mode;
        const char* Prompt;
    };
    const TCase cases[] = {
        {&TForm1::DelNazvClick, &TForm1::NameDeleteMode, "Укажите название."},
        {&TForm1::MoveNazvClick, &TForm1::NameMoveMode, "Укажите название."},
        {&TForm1::KorrNazvClick, &TForm1::NameCorrectMode, "Укажите название."},
        {&TForm1::FontChangeOneClick, &TForm1::NameFontMode, "Укажите название."},
        {&TForm1::DeleteCharsMenuClick, &TForm1::CharsDeleteMode, "Укажите характеристику."},
        {&TForm1::CharsChangeMenuClick, &TForm1::CharsCorrectMode, "Укажите характеристику."},
        {&TForm1::MoveCharMenuClick, &TForm1::CharsMoveMode, "Укажите характеристику."},
        {&TForm1::SostObjMenuClick, &TForm1::ComposeMode, "Укажите пикет."},
        {&TForm1::CreaNazvClick, &TForm1::NameCreateMode, "Укажите местоположение названия."},
    };
    for (const TCase& c : cases) {
        // A line with one point is left half done before the command. Arming has to drop that
        // point too, or the object list might not be empty at the end. ResetModes clears the way
        // for the next case.
        f.LineMenuClick();
        Press(f, 10, 10);
        ASSERT_EQ(f.CreateMode, 1);
        (f.*c.Arm)();
        EXPECT_EQ(f.CreateMode, 0);
        EXPECT_EQ(f.*c.Mode, 1);
        EXPECT_EQ(f.StatusBar1->PanelText(4), c.Prompt);
        f.ResetModes();
    }
    EXPECT_TRUE(ObjectList.empty());
}

TEST_F(GpsModes, ComposingNeedsACodeAndALayer)
{
    TForm1& f = MapForm();
    // A value of -1 means not chosen. The code is missing first and the layer second, each time
    // with the other one set, so the message tells which of the two was asked for.
    CurrentCode = -1;
    Script().ExpectMessage("Присвойте семантику!");
    f.SostObjMenuClick();
    EXPECT_EQ(f.ComposeMode, 0);
    CurrentCode = 2110;
    CurrentLayer = -1;
    Script().ExpectMessage("Укажите слой!");
    f.SostObjMenuClick();
    EXPECT_EQ(f.ComposeMode, 0);
}

TEST_F(GpsModes, ShowingThePicketsMarksTheVerticesAndDropsTheFind)
{
    TForm1& f = MapForm();
    AddObject(2, {{100, 100}, {300, 100}});
    Find(f, 200, 100);
    // Cleared after the find, so that just the marks are counted: the line has two vertices and
    // gives two ellipses.
    Canvas.Clear();
    f.PiketShowMenuClick();
    EXPECT_EQ(Canvas.Count("Ellipse"), 2);
    EXPECT_EQ(f.BlinkOn, 0);
    EXPECT_EQ(f.FindObjectMode, 0);
    EXPECT_FALSE(f.FindButton->Down());
    EXPECT_FALSE(f.DeleteObjMenu->isEnabled());
}

// ---------------------------------------------------------------------------
// Degenerate rectangles and lassos, refused as in the editor

TEST_F(GpsModes, ARectangleOfNoWidthNeitherCutsNorZooms)
{
    TForm1& f = MapForm();
    TObj& obj = AddObject(1, {{150, 150}});
    f.CutRectMenuClick();
    Press(f, 200, 100);
    Script().ExpectMessage("Прямоугольник вырезки пуст");
    Press(f, 200, 600);
    Script().Verify();
    EXPECT_FALSE(obj.IsEmptied());
    EXPECT_EQ(f.CutRectMode, 1); // armed for another rectangle
    EXPECT_EQ(f.ZoomState, 1);
    EXPECT_EQ(f.ModifiedFlags[0], 0);

    // The refused cut is still armed, so its flags are reset by hand before the zoom is tried. The
    // zoom treats the same two corners differently: no message, the mode ends and the view stays
    // at 1000 m and scale 1.
    f.CutRectMode = 0;
    f.ZoomState = 0;
    f.KfUvClick();
    Press(f, 200, 100);
    Press(f, 200, 600);
    EXPECT_EQ(f.ZoomState, 0);
    EXPECT_FALSE(f.KfUv->Down());
    EXPECT_DOUBLE_EQ(ViewXTop, 1000);
    EXPECT_DOUBLE_EQ(ViewYRight, 1000);
    EXPECT_EQ(ViewScale, 1);
}

TEST_F(GpsModes, ALassoThinnedToTwoPointsIsRefusedAndArmedAgain)
{
    TForm1& f = MapForm();
    TObj& obj = AddObject(1, {{120, 120}});
    f.LassoGrnClick();
    f.ImageMouseDown(mbLeft, 0, 100, 100);
    for (const TPoint p : {TPoint{140, 100}, TPoint{140, 140}, TPoint{100, 140}}) f.ImageMouseMove(0, p.x, p.y);
    f.ImageMouseUp(mbLeft, 0, 100, 140);
    EXPECT_EQ(f.LassoTrail, 1); // three points: the trail goes on
    // The fourth point makes the trail long enough to be thinned. Numbered from 0, points 1 and 3
    // are kept, (140, 140) and (100, 120), and two points enclose nothing, so the object at (120,
    // 120) stays.
    f.ImageMouseMove(0, 100, 120);
    Script().ExpectMessage("Контур лассо слишком мал");
    f.ImageMouseUp(mbLeft, 0, 100, 120); // four points keep two: no polygon
    Script().Verify();
    EXPECT_FALSE(obj.IsEmptied());
    EXPECT_EQ(f.ModifiedFlags[0], 0);
    EXPECT_EQ(f.LassoTrail, 0);
    EXPECT_EQ(f.LassoMode, 1);
    EXPECT_TRUE(ScreenPoints2.empty());
}

} // namespace
