// The map click: the order in which the mode flags are tested, the
// conversion of a click to the map, and the view tools of the click (free
// figure, sheet rotation, lasso start, cut rectangle, zoom rectangle, find,
// image drag).
#include "ModeTestSupport.h"

#include "dialogkit/OrnUnit.h"
#include "model/ObjBufUnit.h"

#include <QCursor>
#include <QGuiApplication>

#include <cmath>
#include <functional>

namespace {

// Neither fixture adds anything to ModeWinTest. The names only group the tests: ClickOrder arms
// several modes at once to see which one consumes a click, ClickTool follows a single tool through
// its clicks.
class ClickOrder : public ModeWinTest {};
class ClickTool : public ModeWinTest {};

// A place of the small map far from every object and name.
TPoint Empty()
{
    // At counts in hundreds of map units from the sheet's corner, north first: At(5, 5) is the
    // point object at (X0 + 500, Y0 + 500). This place is therefore close to the north-west
    // corner.
    return ModeWinTest::At(9.9, 0.1);
}

// One row of the dispatch table. Arm sets the competing flags on a freshly opened window, one
// press of Button at the empty place follows, and Check reads from the flags which mode consumed
// it.
struct TDispatchCase {
    const char* Name;
    std::function<void(TForm1&)> Arm;
    TMouseButton Button;
    std::function<void(TForm1&)> Check;
};

TEST_F(ClickOrder, TheFirstModeInTheOrderTakesTheClick)
{
    // Many rows also arm MoveImageMode, which is tested last, as a detector. ImageDragging 1 means
    // that every earlier mode let the click pass, and 0 means that one of them ended it.
    const std::vector<TDispatchCase> cases = {
        {"a figure before everything else",
         [](TForm1& f) {
             f.FigureMode = 1;
             f.DesignRectMode = 1;
             f.LassoMode = 1;
             f.CreateMode = 1;
             f.FindObjectMode = 1;
         },
         mbLeft,
         [](TForm1& f) {
             // Starting a lasso would clear LassoMode, as the next row shows, so its remaining 1
             // proves that the click never got that far.
             EXPECT_EQ(f.FigureDrawing, 1);
             EXPECT_EQ(f.FigureMode, 1);
             EXPECT_EQ(f.LassoMode, 1);
             EXPECT_EQ(f.DesignRectMode, 1);
             EXPECT_EQ(f.ModeStep, 0); // no point digitised
         }},
        {"the lasso before the cut rectangle and the find",
         [](TForm1& f) {
             f.LassoMode = 1;
             f.CutRectMode = 1;
             // ZoomState 1 has the cut rectangle waiting for its first corner. Had it taken the
             // click, the state would have moved on, so the 1 found afterwards shows that the
             // lasso came first.
             f.ZoomState = 1;
             f.FindObjectMode = 1;
         },
         mbLeft,
         [](TForm1& f) {
             EXPECT_EQ(f.LassoTrail, 1);
             EXPECT_EQ(f.LassoMode, 0);
             EXPECT_EQ(f.ZoomState, 1);
         }},
        {"a cut rectangle between its corners takes a click without a zoom state",
         [](TForm1& f) {
             f.CutRectMode = 1;
             f.ZoomState = 0;
             f.FindObjectMode = 1;
             f.MoveImageMode = 1;
         },
         mbLeft,
         [](TForm1& f) {
             EXPECT_EQ(f.CutRectMode, 1);
             EXPECT_EQ(f.ImageDragging, 0);
         }},
        {"the zoom button down with no zoom state ends every click",
         [](TForm1& f) {
             // SetDown moves the button without running its action. Triggering it would set
             // ZoomState to 1 and the click would become a first corner, which is not the state
             // wanted here.
             f.KfUv->SetDown(true);
             f.ZoomState = 0;
             f.MeasureMode = 1;
             f.FindObjectMode = 1;
             f.MoveImageMode = 1;
         },
         mbLeft,
         [](TForm1& f) {
             EXPECT_EQ(f.ModeStep, 0);
             EXPECT_EQ(f.ImageDragging, 0);
             EXPECT_TRUE(f.KfUv->Down());
         }},
        {"measuring without a scale does nothing and ends the click",
         [](TForm1& f) {
             // The scale is zeroed after the map is opened, so the window is complete and just the
             // measuring branch meets the missing scale.
             ViewScale = 0;
             f.MeasureMode = 1;
             f.FindObjectMode = 1;
             f.MoveImageMode = 1;
         },
         mbLeft,
         [](TForm1& f) {
             EXPECT_EQ(f.ModeStep, 0);
             EXPECT_EQ(f.ImageDragging, 0);
         }},
        {"a sheet rotation past its third click falls through",
         [](TForm1& f) {
             f.SheetRotateMode = 1;
             // The rotation uses steps 0, 1 and 2 for its three clicks and returns to 0 after the
             // last. Step 3 belongs to no click, so the press must travel on to the image drag.
             f.ModeStep = 3;
             f.MoveImageMode = 1;
         },
         mbLeft, [](TForm1& f) { EXPECT_EQ(f.ImageDragging, 1); }},
        {"a characteristic move at step 2 falls through",
         [](TForm1& f) {
             f.CharsMoveMode = 1;
             // The flag alone does not claim a click; the step must be one the mode handles. This
             // row and the three after it pin the first step at which each mode lets go, so a
             // changed step count shows up here.
             f.ModeStep = 2;
             f.MoveImageMode = 1;
         },
         mbLeft, [](TForm1& f) { EXPECT_EQ(f.ImageDragging, 1); }},
        {"a node move at step 2 falls through",
         [](TForm1& f) {
             f.NodeMoveMode = 1;
             f.ModeStep = 2;
             f.MoveImageMode = 1;
         },
         mbLeft, [](TForm1& f) { EXPECT_EQ(f.ImageDragging, 1); }},
        {"a fragment deletion at step 1 falls through",
         [](TForm1& f) {
             f.DeleteFragmentMode = 1;
             f.ModeStep = 1;
             f.MoveImageMode = 1;
         },
         mbLeft, [](TForm1& f) { EXPECT_EQ(f.ImageDragging, 1); }},
        {"an object move at step 3 falls through",
         [](TForm1& f) {
             f.MoveObjectMode = 1;
             f.ModeStep = 3;
             f.MoveImageMode = 1;
         },
         mbLeft, [](TForm1& f) { EXPECT_EQ(f.ImageDragging, 1); }},
        {"a rotation outside its stages falls through",
         [](TForm1& f) {
             f.RotateObjectMode = 1;
             // The rotation of an object is staged by EditStage and not by ModeStep, so this row
             // sets the stage to 0 to put it outside its range.
             f.EditStage = 0;
             f.MoveImageMode = 1;
         },
         mbLeft, [](TForm1& f) { EXPECT_EQ(f.ImageDragging, 1); }},
        {"the find takes only a left click",
         [](TForm1& f) {
             f.FindObjectMode = 1;
             f.MoveImageMode = 1;
         },
         mbRight,
         [](TForm1& f) {
             EXPECT_EQ(f.ImageDragging, 1);
             // BlinkOn stays 0 because the find did not run. With the left button it would have
             // ended the click even at this empty place, as the next test shows.
             EXPECT_EQ(f.BlinkOn, 0);
         }},
        {"the image drag last of all",
         [](TForm1& f) { f.MoveImageMode = 1; }, mbMiddle,
         [](TForm1& f) {
             // The middle button starts the drag too, and the right one did in the row above: this
             // mode does not look at the button. DownPoint keeps the pressed place as the start of
             // the drag.
             EXPECT_EQ(f.ImageDragging, 1);
             EXPECT_EQ(f.DownPoint, Empty());
         }},
    };
    for (const TDispatchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm1& form = OpenSmallMap();
        c.Arm(form);
        // Empty() is worked out after Arm, and again for the comparison below, so both use the
        // view that the row has set up, even with a scale of 0.
        Press(form, Empty(), c.Button);
        c.Check(form);
        // The click point is recorded whichever mode takes the click, hence the check outside the
        // rows.
        EXPECT_EQ(form.ClickPoint, Empty());
        Ui.Verify();
        // The window goes before the next row opens its own, so no armed flag leaks from one row
        // into another. The reference form must not be used after this.
        Form.reset();
    }
}

TEST_F(ClickOrder, ALeftClickOfTheFindFallsOnlyWhenNothingIsThere)
{
    TForm1& form = OpenSmallMap();
    form.FindObjectMode = 1;
    form.MoveImageMode = 1;
    // A miss is reported to the user and still counts as handled, so the image drag armed behind
    // it must not start.
    Ui.ExpectMessage("Объект не найден");
    Press(form, Empty());
    EXPECT_EQ(form.ImageDragging, 0); // the find ended the click
    EXPECT_EQ(form.FindObjectMode, 1); // armed for another try
    EXPECT_TRUE(ScreenPoints3.empty());
}

TEST_F(ClickTool, TheFindSelectsTheObjectUnderThePointer)
{
    TForm1& form = OpenSmallMap();
    form.FindObjectMode = 1;
    Press(form, At(8, 9)); // the line's middle vertex
    EXPECT_EQ(form.HitNumber, 1);
    ASSERT_NE(CurrentObject, nullptr);
    EXPECT_EQ(CurrentObject->Number, 1);
    EXPECT_EQ(form.BlinkOn, 1);
    EXPECT_TRUE(form.BlickButton->Down());
    EXPECT_TRUE(form.BlickButton->Enabled());
    EXPECT_TRUE(form.DeleteObjMenu->Enabled());
    EXPECT_TRUE(form.OrtoMenu->Enabled());
    // ScreenPoints3 holds the vertices of the found object for the screen, three for this line.
    // After a miss it is empty.
    EXPECT_EQ(ScreenPoints3.size(), 3u);
    EXPECT_FALSE(form.StatusBar1->PanelText(4).empty()); // the object's semantics
}

TEST_F(ClickTool, FindNextGoesOnAfterTheObjectUnderThePointer)
{
    TForm1& form = OpenSmallMap();
    // a second line over the first
    auto copy = std::make_unique<TObj>(*Object(1));
    // The small map uses the numbers 0 to 2, so 3 tells the copy from its original. Both lie on
    // the same points, and a plain find stops at number 1.
    copy->Number = 3;
    AppendObject(std::move(copy));

    form.FindObjectMode = 1;
    form.FindNextMode = 1;
    Press(form, At(8, 9));
    EXPECT_EQ(form.HitNumber, 3);
    EXPECT_EQ(CurrentObject->Number, 3);
    // Find next lasts for one click, which is why the flag has to be set again before the second
    // search.
    EXPECT_EQ(form.FindNextMode, 0);

    // nothing further under the area's corner, although the area lies there
    form.FindNextMode = 1;
    // The area is what a plain find meets at its corner. The search goes on behind it, finds no
    // further object there and ends as a miss.
    Ui.ExpectMessage("Объект не найден");
    Press(form, At(2, 4));
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_TRUE(ScreenPoints3.empty());
}

TEST_F(ClickTool, FindNextSearchesFromThePointerNotFromTheVertexTheFindSnappedTo)
{
    TForm1& form = OpenSmallMap();
    // the click 2 px off the point object's vertex (the find snaps to it),
    // and a second point object 2 px beyond the click (4 px from the vertex)
    const TPoint vertex = At(5, 5);
    const TPoint click{vertex.x + 2, vertex.y + 2};
    auto next = std::make_unique<TObj>(*Object(0));
    next->Number = 3;
    // The distance is laid out in pixels and then converted, so it holds at any view scale. A
    // search begun at the snapped vertex would have to reach 4 px along each axis instead of 2.
    next->SetPoints({ScreenToMap(click.x + 2, click.y + 2)});
    AppendObject(std::move(next));

    form.FindObjectMode = 1;
    form.FindNextMode = 1;
    Press(form, click);
    EXPECT_EQ(form.HitNumber, 3);
    ASSERT_NE(CurrentObject, nullptr);
    EXPECT_EQ(CurrentObject->Number, 3);
    EXPECT_EQ(form.BlinkOn, 1);
}

TEST_F(ClickTool, ScreenToMapTakesTheViewOrTheRasterOrientation)
{
    TForm1& form = OpenSmallMap();
    (void)form;
    // the plain view rule
    const TXY p = ScreenToMap(30, 40);
    // X runs north and Y east, so the axes cross over: screen y 40 is subtracted from the top edge
    // to give X, and screen x 30 is added to the left edge to give Y.
    EXPECT_DOUBLE_EQ(p.X, static_cast<double>(ViewXTop - 40 / ViewScale));
    EXPECT_DOUBLE_EQ(p.Y, static_cast<double>(30 / ViewScale + ViewYLeft));

    // over an oriented raster: 2 m a pixel, rows southward
    TOrnPts image{}, ground{};
    image[0] = {0, 0}, image[1] = {100, 0}, image[2] = {0, 100};
    // 100 pixels to the right add 200 to Y and 100 pixels down take 200 from X, which gives the 2
    // m a pixel and the southward rows.
    ground[0] = {1000, 5000}, ground[1] = {1000, 5200}, ground[2] = {800, 5000};
    ROrn orn;
    TDn resid(4);
    ASSERT_TRUE(NormalUrvM(InWork("raster.bim"), 3, image, ground, 1, 2, 1.2, orn, resid));
    ActiveOrn = orn;
    CoordKind = 1;
    VectorizerMode = 1;
    const TXY r = ScreenToMap(30, 40);
    // Pixel (30, 40) gives X = 1000 - 2 * 40 = 920 and Y = 5000 + 2 * 30 = 5060. The tolerance is
    // for the adjusted orientation, which is computed and not exact.
    EXPECT_NEAR(r.X, 920, 1e-6);
    EXPECT_NEAR(r.Y, 5060, 1e-6);
    // The mode is not a member of the window, so it is put back by hand to keep later tests on the
    // plain view rule.
    VectorizerMode = 0;
}

TEST_F(ClickTool, TheZoomRectangleShowsTheRectangleDrawn)
{
    TForm1& form = OpenSmallMap();
    form.KfUv->trigger();
    ASSERT_TRUE(form.KfUv->Down());
    ASSERT_EQ(form.ZoomState, 1);
    // The old view must be saved before the clicks, because the zoom overwrites it and the
    // expected edges are pixels of the old view.
    const double top = ViewXTop, left = ViewYLeft;
    const long double scale = ViewScale;
    // the second corner above and left of the first
    Press(form, TPoint{300, 400});
    // After the first corner the state goes from 1 to 200, and SavedPoint keeps that corner until
    // the second one arrives.
    EXPECT_EQ(form.ZoomState, 200);
    EXPECT_EQ(form.SavedPoint, (TPoint{300, 400}));
    Press(form, TPoint{100, 150});

    // The corners are sorted: the smaller screen y, 150, becomes the top edge and the larger, 400,
    // the bottom, although they were clicked in the opposite order. The same goes for x 100 and
    // 300.
    EXPECT_NEAR(ViewXTop, static_cast<double>(top - 150 / scale), 1e-6);
    EXPECT_NEAR(ViewXBottom, static_cast<double>(top - 400 / scale), 1e-6);
    EXPECT_NEAR(ViewYLeft, static_cast<double>(left + 100 / scale), 1e-6);
    EXPECT_NEAR(ViewYRight, static_cast<double>(left + 300 / scale), 1e-6);
    EXPECT_EQ(form.ZoomState, 0);
    EXPECT_FALSE(form.KfUv->Down());
    // the picture is the new extents at 1.447 times the fitted scale
    EXPECT_EQ(form.Image->PictureHeight(), RoundEven((ViewXTop - ViewXBottom) * ViewScale));
    EXPECT_EQ(form.Image->PictureWidth(), RoundEven((ViewYRight - ViewYLeft) * ViewScale));
    // The picture height in pixels is divided by 2.82 and the map extent is set against it. An
    // extent of 1000 m on 2820 pixels would give 1000 / 1000 * 1000, a scale of 1:1000.
    const double denominator = (ViewXTop - ViewXBottom) / (form.Image->PictureHeight() / 2.82) * 1000;
    EXPECT_NEAR(ScaleDenominator, denominator, 1e-6);
    EXPECT_EQ(form.StatusBar1->PanelText(0), "1:" + FormatFixed(denominator, 6, 0));
    EXPECT_EQ(form.StatusBar1->PanelText(4), "");
}

TEST_F(ClickTool, ARightClickOrARectangleOfNoAreaZoomsNothing)
{
    struct TCase {
        const char* Name;
        TPoint Second;
        TMouseButton Button;
    };
    // The first corner is (300, 400) in every row, so a second x of 300 leaves no width and a
    // second y of 400 no height.
    const TCase cases[] = {{"right click", {100, 150}, mbRight},
                           {"no width", {300, 150}, mbLeft},
                           {"no height", {100, 400}, mbLeft},
                           {"the same point", {300, 400}, mbLeft}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm1& form = OpenSmallMap();
        form.KfUv->trigger();
        const double top = ViewXTop, bottom = ViewXBottom, left = ViewYLeft;
        const long double scale = ViewScale;
        const int height = form.Image->PictureHeight(), width = form.Image->PictureWidth();
        Press(form, TPoint{300, 400});
        Press(form, c.Second, c.Button);
        // The comparison is exact on purpose: the view must be left alone, not recomputed to
        // nearly the same values.
        EXPECT_EQ(ViewXTop, top);
        EXPECT_EQ(ViewXBottom, bottom);
        EXPECT_EQ(ViewYLeft, left);
        EXPECT_EQ(ViewScale, scale);
        EXPECT_EQ(form.Image->PictureHeight(), height);
        EXPECT_EQ(form.Image->PictureWidth(), width);
        // The tool is finished even though nothing was zoomed, so the user has to press the button
        // again for another try.
        EXPECT_EQ(form.ZoomState, 0);
        EXPECT_FALSE(form.KfUv->Down());
        Form.reset();
    }
}

TEST_F(ClickTool, TheCutRectangleKeepsWhatLiesInside)
{
    TForm1& form = OpenSmallMap();
    form.CutRectMenuClick();
    // The cut shares the two-corner state with the zoom rectangle; CutRectMode is what tells the
    // two apart.
    ASSERT_EQ(form.ZoomState, 1);
    // round the point object only
    const TPoint a = At(5.2, 4.8), b = At(4.8, 5.2);
    // X grows northward, so b is the lower right corner and a the upper left. Starting from b
    // checks that the order of the corners does not matter.
    Press(form, b);
    Press(form, a);
    EXPECT_EQ(form.CutRectMode, 0);
    EXPECT_EQ(form.ZoomState, 0);
    EXPECT_FALSE(Object(0)->IsEmptied());
    // Objects outside are emptied but keep their place in the list, which is why they can still be
    // reached by index. The selection then holds just the survivor.
    EXPECT_TRUE(Object(2)->IsEmptied());
    EXPECT_TRUE(WorkPoints.empty());
    ASSERT_EQ(form.SelectionList.size(), 1u);
    EXPECT_EQ(form.SelectionList[0]->Number, 0);
    // the cut map is a changed map
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.ModifiedFlags[1], 1);
}

TEST_F(ClickTool, AnEmptyCutRectangleIsRefusedAndTheCutStaysArmed)
{
    TForm1& form = OpenSmallMap();
    form.CutRectMenuClick();
    Press(form, TPoint{200, 100});
    Ui.ExpectMessage("Прямоугольник вырезки пуст");
    Press(form, TPoint{200, 600}); // no width
    for (const auto& o : ObjectList) EXPECT_FALSE(o->IsEmptied());
    EXPECT_EQ(form.CutRectMode, 1);
    // The state is back at 1, so the next click is a first corner again. The zoom rectangle
    // differs here: it ends on an empty rectangle.
    EXPECT_EQ(form.ZoomState, 1);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

TEST_F(ClickTool, TheCutRectangleInVectorizerModeTakesTheRasterPoints)
{
    TForm1& form = OpenSmallMap();
    // a raster of 1 m a pixel whose pixel (0, 0) lies on the sheet's north-west corner
    TOrnPts image{}, ground{};
    image[0] = {0, 0}, image[1] = {1000, 0}, image[2] = {0, 1000};
    ground[0] = {X0 + 1000, Y0}, ground[1] = {X0 + 1000, Y0 + 1000}, ground[2] = {X0, Y0};
    ROrn orn;
    TDn resid(4);
    ASSERT_TRUE(NormalUrvM(InWork("raster.bim"), 3, image, ground, 1, 2, 1.2, orn, resid));
    ActiveOrn = orn;
    CoordKind = 1;
    VectorizerMode = 1;
    // round the point object (X0 + 500, Y0 + 500) in raster pixels
    form.CutRectMenuClick();
    // Pixel (480, 480) is (X0 + 520, Y0 + 480) on the ground and (520, 520) is (X0 + 480, Y0 +
    // 520), a box of 40 m round the point object. Read as plain view pixels, the corners would
    // mean another place.
    Press(form, TPoint{480, 480});
    Press(form, TPoint{520, 520});
    EXPECT_FALSE(Object(0)->IsEmptied());
    EXPECT_TRUE(Object(1)->IsEmptied());
    EXPECT_TRUE(Object(2)->IsEmptied());
    VectorizerMode = 0;
}

TEST_F(ClickTool, TheSheetRotationTurnsAboutTheFirstPointTowardsTheThird)
{
    TForm1& form = OpenSmallMap();
    form.TurnListMenuClick();
    Press(form, At(5, 5)); // the point object: the fixed point
    EXPECT_EQ(form.ModeStep, 1);
    EXPECT_EQ(form.BlinkOn, 1);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Укажите вторую точку.");
    // While the rotation runs, MeasuredValue and RunningSum carry X and Y of the fixed point. They
    // are exact because the click snapped to the point object.
    EXPECT_DOUBLE_EQ(form.MeasuredValue, X0 + 500);
    EXPECT_DOUBLE_EQ(form.RunningSum, Y0 + 500);
    Press(form, At(8, 9)); // the line's middle vertex: the second point
    EXPECT_EQ(form.ModeStep, 2);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Укажите направление");
    const TXY second{form.SavedX, form.SavedY};
    // The line's vertex is 300 north and 400 east of the fixed point, a distance of 500. The
    // tolerance of 2 is needed because the stored point is the clicked pixel and not the vertex.
    EXPECT_NEAR(std::hypot(second.X - (X0 + 500), second.Y - (Y0 + 500)), 500, 2);
    // the direction: the second point's direction turned by 90° clockwise on the screen
    // (north-east (3, 4) from the centre becomes south-east (-4, 3))
    const TXY third{X0 + 500 - 400, Y0 + 500 + 300};
    const TPoint t = MapToScreen(third.X, third.Y);
    // MapToScreen lands on a whole pixel, so the point is converted back. The expected angle must
    // use the direction that the window really gets from the click.
    const TXY dir = ScreenToMap(t.x, t.y);
    Press(form, t);

    EXPECT_EQ(form.SheetRotateMode, 0);
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.ModifiedFlags[1], 1);
    EXPECT_EQ(form.NodesModified, 1);
    // the fixed point stays; every vertex turns about it by the angle from
    // the second point's direction to the third point's (the second point is
    // the click's own map point: the line's segment is hit before its vertex)
    EXPECT_NEAR(Object(0)->Points[0].X, X0 + 500, 1e-6);
    EXPECT_NEAR(Object(0)->Points[0].Y, Y0 + 500, 1e-6);
    // With X to the north, atan2(Y, X) is a bearing that grows clockwise. The second point lies at
    // about 53.13° and the third at about 143.13°, a turn of roughly 90°.
    const double turn = std::atan2(dir.Y - (Y0 + 500), dir.X - (X0 + 500))
                      - std::atan2(second.Y - (Y0 + 500), second.X - (X0 + 500));
    const double a = std::atan2(400.0, 300.0) + turn; // the vertex (X0 + 800, Y0 + 900)
    const TXY moved = Object(1)->Points[1];
    // The vertex keeps its radius of 500 and ends at a bearing of about 143.13°, close to (X0 +
    // 100, Y0 + 800).
    EXPECT_NEAR(moved.X, X0 + 500 + 500 * std::cos(a), 1e-6);
    EXPECT_NEAR(moved.Y, Y0 + 500 + 500 * std::sin(a), 1e-6);
}

TEST_F(ClickTool, TheSheetRotationAsksAgainAfterAMissAndCannotTurnAMapOfNoKind)
{
    TForm1& form = OpenSmallMap();
    form.TurnListMenuClick();
    Ui.ExpectMessage("Объект не найден");
    Press(form, Empty());
    // The miss does not use up the first step, so the following click is again taken as the fixed
    // point.
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_EQ(form.SheetRotateMode, 1);
    Press(form, At(5, 5));
    Press(form, At(8, 9));
    const std::vector<TXY> before = Object(1)->Points;
    // The kind is cleared after two good clicks, so it is the turning itself that meets it. The
    // mode still ends, with the vertices and the modified flag untouched.
    CoordKind = 0;
    Press(form, At(1, 8));
    EXPECT_EQ(form.SheetRotateMode, 0);
    EXPECT_EQ(Object(1)->Points, before);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

TEST_F(ClickTool, TheImageDragStartsAtThePressAndShowsTheHand)
{
    TForm1& form = OpenSmallMap();
    form.MoveRastrButton->trigger();
    ASSERT_EQ(form.MoveImageMode, 1);
    // The cursor in force before the press is remembered rather than assumed to be none. After the
    // release the same pointer must be back, which shows that the hand was taken off again.
    const QCursor* before = QGuiApplication::overrideCursor();
    Press(form, TPoint{100, 100});
    EXPECT_EQ(form.ImageDragging, 1);
    EXPECT_EQ(form.DownPoint, (TPoint{100, 100}));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    form.ImageMouseUp(mbLeft, 0, 100, 100);
    EXPECT_EQ(form.ImageDragging, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), before);
}

} // namespace
