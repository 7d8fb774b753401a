// Between clicks: rubber bands in not-xor mode, the free figure, the image
// drag, the lasso trail and its end, and the pointer position.
#include "ModeTestSupport.h"

#include "model/CutUnit.h"

#include <cmath>
#include <functional>

namespace {

class Rubber : public ModeWinTest {
protected:
    // The calls recorded since the last Clear, as "Op(args)" texts.
    std::vector<std::string> Drawn() const { return Canvas.Shorts(); }
};

TEST_F(Rubber, AMoveWithNoModeShowsOnlyThePointerPosition)
{
    TForm1& form = OpenSmallMap();
    form.ImageMouseMove(0, 123, 45);
    EXPECT_EQ(form.StatusBar1->PanelText(2), "123,45");
    EXPECT_TRUE(Canvas.Calls.empty());
    EXPECT_EQ(form.RubberPoint, (TPoint{0, 0}));
}

TEST_F(Rubber, TheFreeFigureFollowsThePointerAndIsDrawnForGoodAtTheRelease)
{
    TForm1& form = OpenSmallMap();
    form.RisRectMenuClick();
    Press(form, TPoint{10, 10});
    EXPECT_EQ(form.FigureDrawing, 1);
    Canvas.Clear();
    form.ImageMouseMove(0, 50, 60);
    form.ImageMouseMove(0, 70, 80);
    form.ImageMouseUp(mbLeft, 0, 70, 80);

    // the first move draws the band, each later one erases what was drawn,
    // and the release erases the last band before the figure goes down
    const std::vector<std::string> rects = Canvas.Shorts("Rectangle");
    EXPECT_EQ(rects, (std::vector<std::string>{"Rectangle(10,10,50,60)", "Rectangle(10,10,50,60)",
                                               "Rectangle(10,10,70,80)", "Rectangle(10,10,70,80)",
                                               "Rectangle(10,10,70,80)"}));
    std::vector<TPenMode> modes;
    for (const auto& c : Canvas.Calls)
        if (c.Op == "Rectangle") modes.push_back(c.Pen.Mode);
    EXPECT_EQ(modes, (std::vector<TPenMode>{pmNotXor, pmNotXor, pmNotXor, pmNotXor, pmCopy}));
    EXPECT_EQ(form.FigureDrawing, 0);
    EXPECT_EQ(form.FigureMode, 1); // the next press starts another figure
    EXPECT_TRUE(ObjectList.size() == 3u); // nothing stored
}

TEST_F(Rubber, TheDigitisingLineRunsFromTheLastPointInBlue)
{
    TForm1& form = OpenSmallMap();
    form.CreateMode = 1;
    CurrentKind = 2;
    form.ModeStep = 2;
    ScreenPoints2 = {{5, 5}, {20, 30}};
    form.RubberPoint = TPoint{25, 35}; // no band was drawn there: nothing to erase
    form.ImageMouseMove(0, 30, 40);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"MoveTo(20,30)", "LineTo(30,40)"}));
    Canvas.Clear();
    form.ImageMouseMove(0, 40, 50);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"MoveTo(20,30)", "LineTo(30,40)", "MoveTo(20,30)", "LineTo(40,50)"}));
    for (const auto& c : Canvas.Calls) {
        EXPECT_EQ(c.Pen.Mode, pmNotXor);
        EXPECT_EQ(c.Pen.Color, clBlue);
        EXPECT_EQ(c.Pen.Width, 1);
    }
    EXPECT_EQ(form.RubberPoint, (TPoint{40, 50}));

    // a point object has no rubber line
    Canvas.Clear();
    CurrentKind = 1;
    form.ImageMouseMove(0, 41, 51);
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(Rubber, RubberLinesOfTheOtherModesStartWhereTheirPartSays)
{
    struct TCase {
        const char* Name;
        std::function<void(TForm1&)> Arm;
        TPoint From;
    };
    const std::vector<TCase> cases = {
        {"name baseline: the last point",
         [](TForm1& f) {
             f.NameCreateMode = 1;
             f.ModeStep = 2;
         },
         {2, 2}},
        {"measuring: the points start at index 1",
         [](TForm1& f) {
             f.MeasureMode = 1;
             f.ModeStep = 2;
         },
         {3, 3}},
        {"characteristic end: the anchor",
         [](TForm1& f) {
             f.CharsCreateMode = 1;
             f.ModeStep = 1;
         },
         {1, 1}},
    };
    TForm1& form = OpenSmallMap();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        form.ResetModes();
        ScreenPoints = {{1, 1}, {2, 2}, {3, 3}};
        form.RubberPoint = TPoint{9, 9};
        Canvas.Clear();
        c.Arm(form);
        form.ImageMouseMove(0, 9, 9);
        form.ImageMouseMove(0, 50, 60);
        const std::string m = "MoveTo(" + std::to_string(c.From.x) + "," + std::to_string(c.From.y) + ")";
        EXPECT_EQ(Drawn(), (std::vector<std::string>{m, "LineTo(9,9)", m, "LineTo(9,9)", m, "LineTo(50,60)"}));
    }
    // the inserted fragment from the last new point
    form.ResetModes();
    form.InsertFragmentMode = 1;
    form.EditStage = 8;
    form.ModeStep = 1;
    ScreenPoints2 = {{7, 7}, {8, 8}};
    form.RubberPoint = TPoint{9, 9};
    Canvas.Clear();
    form.ImageMouseMove(0, 9, 9);
    form.ImageMouseMove(0, 50, 60);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"MoveTo(8,8)", "LineTo(9,9)", "MoveTo(8,8)", "LineTo(9,9)",
                                                 "MoveTo(8,8)", "LineTo(50,60)"}));
    // an index beyond the points draws nothing
    form.ModeStep = 5;
    Canvas.Clear();
    form.ImageMouseMove(0, 51, 61);
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(Rubber, AHeldVertexPullsLinesFromBothNeighbours)
{
    TForm1& form = OpenSmallMap();
    form.EditStage = 6;
    ScreenPoints3 = {{0, 0}, {10, 10}, {20, 0}};
    form.PickIndex = 1;
    form.RubberPoint = TPoint{10, 10};
    form.ImageMouseMove(0, 10, 10);
    form.ImageMouseMove(0, 12, 15);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"MoveTo(0,0)", "LineTo(10,10)", "MoveTo(20,0)", "LineTo(10,10)",
                                                 "MoveTo(0,0)", "LineTo(10,10)", "MoveTo(0,0)", "LineTo(12,15)",
                                                 "MoveTo(20,0)", "LineTo(10,10)", "MoveTo(20,0)", "LineTo(12,15)"}));
    // the first vertex: the click point stands in for the missing neighbour
    form.PickIndex = 0;
    form.ClickPoint = TPoint{1, 2};
    Canvas.Clear();
    form.ImageMouseMove(0, 3, 4);
    // the lines drawn before are erased as they were, then the new ones
    EXPECT_EQ(Drawn()[0], "MoveTo(0,0)");
    EXPECT_EQ(Drawn()[1], "LineTo(12,15)");
    EXPECT_EQ(Drawn()[2], "MoveTo(1,2)");
    EXPECT_EQ(Drawn()[6], "MoveTo(10,10)");
}

TEST_F(Rubber, TheZoomAndCutRectanglesFollowThePointer)
{
    TForm1& form = OpenSmallMap();
    form.KfUv->trigger();
    Press(form, TPoint{100, 100});
    Canvas.Clear();
    form.ImageMouseMove(0, 150, 170);
    form.ImageMouseMove(0, 160, 180);
    EXPECT_EQ(Canvas.Shorts("Rectangle"), (std::vector<std::string>{"Rectangle(100,100,150,170)",
                                                                     "Rectangle(100,100,150,170)",
                                                                     "Rectangle(100,100,160,180)"}));
    for (const auto& c : Canvas.Calls) {
        EXPECT_EQ(c.Pen.Mode, pmNotXor);
        EXPECT_EQ(c.Brush.Style, bsClear);
    }
    // a right click ends the zoom: its rectangle goes with it
    Canvas.Clear();
    Press(form, TPoint{160, 180}, mbRight);
    EXPECT_EQ(Canvas.Shorts("Rectangle"), (std::vector<std::string>{"Rectangle(100,100,160,180)"}));
    EXPECT_EQ(form.ZoomState, 0);
}

// On the real map picture every band is erased to the pixel: after moves of
// the digitising line, a held vertex and the zoom rectangle, a click and a
// reset of the modes, the picture is what it was, whatever the pen did in
// between.
TEST_F(Rubber, TheBandsEraseExactlyWhatTheyDrewOnThePicture)
{
    TForm1& form = OpenSmallMap();
    form.MapCanvas = &form.Image->Canvas();
    form.ShowButtonClick();
    const QImage before = form.Image->Picture().copy();

    form.CreateMode = 1;
    CurrentKind = 2;
    form.ModeStep = 1;
    ScreenPoints2 = {{30, 30}};
    form.RubberPoint = TPoint{500, 500}; // stale: nothing was drawn there
    for (int i = 0; i < 5; ++i) {
        form.ImageMouseMove(0, 40 + 13 * i, 80 + 7 * i);
        form.MapCanvas->Pen.Color = clGreen; // someone else's pen between the moves
        form.MapCanvas->Pen.Width = 3;
    }
    form.ResetModes();
    EXPECT_EQ(form.Image->Picture(), before) << "the digitising line left pixels";

    form.KfUv->trigger();
    Press(form, TPoint{100, 100});
    for (int i = 0; i < 4; ++i) form.ImageMouseMove(0, 150 + 11 * i, 170 - 9 * i);
    Press(form, TPoint{170, 150}, mbRight);
    EXPECT_EQ(form.Image->Picture(), before) << "the zoom rectangle left pixels";
}

TEST_F(Rubber, TheImageFollowsThePointerWhileDragged)
{
    TForm1& form = OpenSmallMap();
    form.MoveImageMode = 1;
    const QPoint start = form.Image->pos();
    Press(form, TPoint{100, 100});
    form.ImageMouseMove(0, 110, 95);
    EXPECT_EQ(form.Image->pos(), start + QPoint(10, -5));
    EXPECT_EQ(form.RubberPoint, (TPoint{10, -5}));
    form.ImageMouseUp(mbLeft, 0, 110, 95);
    EXPECT_EQ(form.ImageDragging, 0);
    form.ImageMouseMove(0, 130, 130);
    EXPECT_EQ(form.Image->pos(), start + QPoint(10, -5));
}

// The trail of a lasso pressed at P and moved through Path.
void Trail(TForm1& form, TPoint p, const std::vector<TPoint>& path)
{
    ModeWinTest::Press(form, p);
    for (const TPoint& q : path) form.ImageMouseMove(0, q.x, q.y);
}

TEST_F(Rubber, TheLassoKeepsWhatItEncloses)
{
    TForm1& form = OpenSmallMap();
    form.LassoGrnClick();
    // a ring round the point object (5, 5) only, eight trail points
    const TPoint c = At(5, 5);
    std::vector<TPoint> ring;
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4;
        ring.push_back(TPoint{c.x + static_cast<int>(std::lround(20 * std::cos(a))),
                              c.y + static_cast<int>(std::lround(20 * std::sin(a)))});
    }
    Trail(form, ring[0], ring);
    EXPECT_EQ(ScreenPoints2.size(), 8u);
    EXPECT_EQ(Canvas.Calls.back().Pen.Style, psDashDot);
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clRed);
    form.ImageMouseUp(mbLeft, 0, ring.back().x, ring.back().y);

    EXPECT_EQ(form.LassoTrail, 0);
    EXPECT_FALSE(Object(0)->IsEmptied());
    EXPECT_TRUE(Object(1)->IsEmptied());
    EXPECT_TRUE(Object(2)->IsEmptied());
    ASSERT_EQ(form.SelectionList.size(), 1u);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.ModifiedFlags[1], 1);
    EXPECT_TRUE(ScreenPoints2.empty());
    EXPECT_TRUE(WorkPoints.empty());
}

TEST_F(Rubber, TheDeletingLassoErasesWhatItEncloses)
{
    TForm1& form = OpenSmallMap();
    form.DelPartMapMenuClick();
    EXPECT_EQ(form.LassoDeletes, 1);
    const TPoint c = At(5, 5);
    // every second point is a corner: the thinned trail is the square
    const std::vector<TPoint> square = {{c.x, c.y - 20},      {c.x + 20, c.y - 20}, {c.x + 20, c.y},
                                        {c.x + 20, c.y + 20}, {c.x, c.y + 20},      {c.x - 20, c.y + 20},
                                        {c.x - 20, c.y},      {c.x - 20, c.y - 20}};
    Trail(form, square[0], square);
    form.ImageMouseUp(mbLeft, 0, c.x, c.y);
    EXPECT_EQ(Object(0), nullptr); // erased and freed
    EXPECT_NE(Object(1), nullptr);
    EXPECT_NE(Object(2), nullptr);
}

TEST_F(Rubber, AShortTrailGoesOnAndOneOfTooFewPointsIsRefused)
{
    TForm1& form = OpenSmallMap();
    form.LassoGrnClick();
    Trail(form, TPoint{100, 100}, {{100, 100}, {140, 100}, {140, 140}});
    form.ImageMouseUp(mbLeft, 0, 140, 140);
    EXPECT_EQ(form.LassoTrail, 1); // three points: the trail goes on
    EXPECT_EQ(ScreenPoints2.size(), 3u);

    form.ImageMouseMove(0, 100, 140);
    Ui.ExpectMessage("Контур лассо слишком мал");
    form.ImageMouseUp(mbLeft, 0, 100, 140); // four points thin to two: no polygon
    for (const auto& o : ObjectList) EXPECT_FALSE(o->IsEmptied());
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_EQ(form.LassoTrail, 0);
    EXPECT_EQ(form.LassoMode, 1); // armed again for a new trail
    EXPECT_TRUE(ScreenPoints2.empty());
}

TEST_F(Rubber, ALassoAlongALineEnclosesNothingAndChangesNothing)
{
    TForm1& form = OpenSmallMap();
    form.LassoGrnClick();
    // eight points in a row: four kept, all on one line
    std::vector<TPoint> row;
    for (int i = 0; i < 8; ++i) row.push_back(TPoint{100 + 20 * i, 300});
    Trail(form, row[0], row);
    Ui.ExpectMessage(kDegeneratePolygonMessage);
    form.ImageMouseUp(mbLeft, 0, row.back().x, row.back().y);
    for (const auto& o : ObjectList) EXPECT_FALSE(o->IsEmptied());
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_EQ(form.ModifiedFlags[1], 0);
    EXPECT_EQ(form.LassoTrail, 0);
    EXPECT_EQ(form.LassoMode, 1); // armed again for a new trail
    EXPECT_TRUE(ScreenPoints2.empty());
}

TEST_F(Rubber, TheRotationPreviewTurnsTheOutlineSoTheHandleFollows)
{
    TForm1& form = OpenSmallMap();
    // the line, pivot at its first vertex, handle at its last
    CurrentObject = Object(1);
    MapToScreenPoints(CurrentObject->Points, ScreenPoints3);
    ScreenPoints = ScreenPoints3;
    WorkPoints = CurrentObject->Points;
    form.RotateObjectMode = 1;
    form.EditStage = 14;
    form.PickIndex = 0;
    form.PickIndex2 = 2;
    const TXY pivot = WorkPoints[0];
    const double r = std::hypot(WorkPoints[2].X - pivot.X, WorkPoints[2].Y - pivot.Y);
    // the pointer straight north of the pivot
    const TPoint p = MapToScreen(pivot.X + 300, pivot.Y);
    form.ImageMouseMove(0, p.x, p.y);
    const TXY pointer = ScreenToMap(p.x, p.y);
    const double a = std::atan2(pointer.Y - pivot.Y, pointer.X - pivot.X);
    EXPECT_NEAR(WorkPoints[2].X, pivot.X + r * std::cos(a), 1e-6);
    EXPECT_NEAR(WorkPoints[2].Y, pivot.Y + r * std::sin(a), 1e-6);
    EXPECT_EQ(ScreenPoints[0], ScreenPoints3[0]); // the pivot stays
    EXPECT_EQ(CurrentObject->Points[2].X, X0 + 900); // the object itself waits for the click

    // the pointer on the pivot: the preview is erased and none drawn
    const TPoint q = ScreenPoints3[0];
    WorkPoints[0] = ScreenToMap(q.x, q.y);
    const std::vector<TXY> kept = WorkPoints;
    Canvas.Clear();
    form.ImageMouseMove(0, q.x, q.y);
    EXPECT_EQ(WorkPoints, kept);
    EXPECT_EQ(Canvas.Count("Polyline"), 1);
}

} // namespace
