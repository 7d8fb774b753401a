// The steps of the map click: digitising new objects, editing the current
// object, characteristics, names and typed text, nodes, orientation control
// points and measuring. Each step is called as the click dispatch calls it,
// with DownPoint, RubberPoint and ClickPoint set to the click.
#include "MapWinTestSupport.h"

#include "model/CharsFrm.h"
#include "model/CharsUnit.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/ObjBufUnit.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cmath>

namespace {

using TStep = bool (TForm1::*)(TMouseButton, int, int);

// The view of the fixture: one pixel a metre, the north-west corner at
// (4 301 000, 500 000); screen x = Y − 500 000, y = 4 301 000 − X.
constexpr double kTop = 4301000, kLeft = 500000;

// Runs the same ScreenToMap the test expectations rely on, so stored vertices can be compared with
// == and need no tolerance. With the fixture's view, At(40, 50) is X = 4 300 950, Y = 500 040.
TXY At(int x, int y) { return ScreenToMap(x, y); }
// Gives whole pixels, so it undoes At only for points on the pixel grid. Use it to aim a click at
// a vertex or to compare screen positions; where the exact map value matters, compare the TXY
// itself.
TPoint Px(const TXY& p) { return MapToScreen(p.X, p.Y); }

// Returns void because ASSERT_NE leaves the function by a plain return, which googletest allows
// only in void functions. A missing field ends this helper alone; the dialog handler that called
// it carries on.
void SetEdit(QDialog& d, const char* name, const std::string& text)
{
    QLineEdit* e = d.findChild<QLineEdit*>(name);
    ASSERT_NE(e, nullptr) << name;
    e->setText(QString::fromStdString(text));
}

// Clicks a dialog button by object name and hands back d.result() as the click left it, which the
// modal handlers return as the dialog's outcome. It returns a value, so a missing button is
// reported with EXPECT_NE and then guarded against instead of ending the function.
int ClickButton(QDialog& d, const char* name)
{
    QAbstractButton* b = d.findChild<QAbstractButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    if (b) b->click();
    return d.result();
}

// Calls the steps of the form directly, without the dispatch. The model is global (ObjectList,
// NameList, WorkPoints, the ScreenPoints arrays, the Current values), so a test that opens the
// window repeatedly must drop the form and call ResetModel between rounds wherever it counts on
// the starting three objects.
class StepsTest : public MainWinTest {
protected:
    // The window over the small plane map of three objects and two names
    // (objects 0 a point, 1 a line of three vertices, 2 a closed area of four).
    TForm1& Open()
    {
        TForm1& form = StartWithClassifier();
        PutSmallObjects(4300000, 500000, 100);
        // The view spans 1000 m each way at scale 1, so pixel lengths in the tests can be read as
        // metres and a shift of 10 pixels down lowers X by 10.
        ViewXTop = kTop;
        ViewXBottom = 4300000;
        ViewYLeft = kLeft;
        ViewYRight = 501000;
        ViewScale = 1;
        CoordKind = 1;
        CoordUnits = 2;
        ActiveOrn.Kind = 1;
        ActiveOrn.Units = 2;
        // Code 3110 asks no question when an object is finished. Tests of the codes that do ask
        // (12, 3165, 2131) overwrite it after Open.
        CurrentCode = 3110;
        CurrentLayer = 2;
        CurrentFontSize = 10;
        // Drawing goes to the recording canvas, which lets the tests check the pen mode and the
        // order of the strokes as well as the model.
        form.MapCanvas = &Canvas;
        form.MapFileName = InWork("map.bim");
        form.MapExtension = ".bim";
        // Cleared so that a 1 found later was set by the step under test. The object edits are
        // checked through flag 0 and the name edits through flag 1; dividing an object sets flag 2
        // as well.
        form.ModifiedFlags = {0, 0, 0};
        return form;
    }
    // A click as the dispatch hands it to a step.
    bool Click(TStep step, TPoint p, TMouseButton button = mbLeft)
    {
        // All three points get the same value, because a step may read the click from these fields
        // as well as from its arguments. A step can also change them: a snap to a node leaves the
        // node's pixel in ClickPoint.
        Form->DownPoint = Form->RubberPoint = Form->ClickPoint = p;
        return (Form.get()->*step)(button, p.x, p.y);
    }
    // Makes an object current as a find does.
    TObj& Find(size_t position)
    {
        // The index is a position in ObjectList, not an object number, and at() throws when it is
        // out of range.
        CurrentObject = ObjectList.at(position).get();
        // The editing steps look for the clicked vertex among screen points, so these must match
        // the current object. Several steps empty ScreenPoints3 when they finish, so call Find
        // again before the next edit.
        MapToScreenPoints(CurrentObject->Points, ScreenPoints3);
        return *CurrentObject;
    }
    // Appends a line of the given map points.
    TObj& AddLine(const TDn& pts, uint8_t kind = 2)
    {
        auto o = std::make_unique<TObj>();
        // The next free number is taken here. With the fixture's three objects the first added
        // line is number 3 and stands at position 3, which is why the tests follow up with
        // Find(3). For kind 3 the caller must repeat the first point at the end.
        o->Number = ++LastObjectNumber;
        o->Kind = kind;
        o->Code = 3110;
        o->SetPoints(pts);
        return *AppendObject(std::move(o));
    }
    // Starts digitising as the object-kind commands do.
    void Arm(uint8_t kind, uint8_t shape = 0)
    {
        Form->CreateMode = 1;
        // ModeStep counts the points digitised so far, so it has to go back to zero together with
        // the point arrays below; otherwise a new object would start in the middle of an old one.
        Form->ModeStep = 0;
        CurrentKind = kind;
        CurrentShape = shape;
        // A node number of -1 means the object is tied to no node. Without this reset an object
        // could inherit the ends of the one digitised before it.
        NewStartNode = NewEndNode = -1;
        ScreenPoints2.clear();
        WorkPoints.clear();
    }
    TRecordingCanvas Canvas;
};

// ---------------------------------------------------------------------------
// Digitising

TEST_F(StepsTest, StepsDigitiseALineAndAnAreaByClicksAndARightClick)
{
    struct Case {
        uint8_t Kind;
        std::vector<TPoint> Clicks;
        std::vector<TPoint> Stored; // the vertices' screen points
    };
    const Case cases[] = {
        {2, {{10, 10}, {200, 10}, {200, 300}}, {{10, 10}, {200, 10}, {200, 300}}},
        // the first point clicked again closes the area
        {3, {{10, 10}, {200, 10}, {200, 300}, {10, 10}}, {{10, 10}, {200, 10}, {200, 300}, {10, 10}}},
        // without it the last point gives way to the closing copy
        {3, {{10, 10}, {200, 10}, {200, 300}}, {{10, 10}, {200, 10}, {10, 10}}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh window and model, since the object is expected to get number 3.
        // The reset at the end of the loop body makes that possible.
        TForm1& form = Open();
        const size_t before = ObjectList.size();
        Arm(c.Kind);
        for (size_t i = 0; i < c.Clicks.size(); ++i) {
            // middle clicks add points as left ones do, and the click goes on
            EXPECT_FALSE(Click(&TForm1::StepCreate, c.Clicks[i], i == 1 ? mbMiddle : mbLeft));
            if (i == 1) {
                // between the clicks a redraw or a find uses the work arrays
                WorkPoints = ObjectList[1]->Points;
                // WorkPoints now holds the vertices of another object and ScreenPoints2 holds
                // nothing, yet the checks below still want every clicked vertex in place. The step
                // therefore may not depend on these arrays surviving from one click to the next.
                ScreenPoints2.clear();
            }
        }
        EXPECT_EQ(form.ModeStep, static_cast<int>(c.Clicks.size()));
        // The finishing right click adds no vertex: (500, 500) appears in none of the expected
        // lists.
        EXPECT_TRUE(Click(&TForm1::StepCreate, {500, 500}, mbRight));

        ASSERT_EQ(ObjectList.size(), before + 1);
        const TObj& o = *ObjectList.back();
        EXPECT_EQ(&o, CurrentObject);
        EXPECT_EQ(o.Kind, c.Kind);
        EXPECT_EQ(o.Code, 3110);
        EXPECT_EQ(o.Layer, 2);
        EXPECT_EQ(o.Number, 3);
        ASSERT_EQ(o.Points.size(), c.Stored.size());
        // Compared as pixels, because the table lists screen points. In the third case the vertex
        // (200, 300) is gone: three clicks give three stored vertices, the last of them a copy of
        // the first.
        for (size_t i = 0; i < c.Stored.size(); ++i) EXPECT_EQ(Px(o.Points[i]), c.Stored[i]) << i;
        if (c.Kind == 3) {
            EXPECT_EQ(o.Points.front(), o.Points.back()); // the very same value
        }
        EXPECT_EQ(form.ModifiedFlags[0], 1);
        EXPECT_EQ(form.CreateMode, 0);
        EXPECT_EQ(form.ModeStep, 0);
        EXPECT_TRUE(WorkPoints.empty());
        EXPECT_TRUE(ScreenPoints2.empty());
        if (c.Kind == 2) {
            // The clicked line runs 190 pixels across and 290 down, so at one metre a pixel its
            // length is 480 m.
            EXPECT_EQ(form.StatusBar1->PanelText(5), "Длина= " + FormatFixed(190 + 290, 4, 1) + " м.");
        }
        Form.reset();
        ResetModel();
    }
}

TEST_F(StepsTest, StepsAnAreaShowsItsAreaInHectaresAndItsPerimeter)
{
    TForm1& form = Open();
    Arm(3);
    for (TPoint p : {TPoint{0, 0}, TPoint{200, 0}, TPoint{200, 100}, TPoint{0, 0}}) Click(&TForm1::StepCreate, p);
    Click(&TForm1::StepCreate, {0, 0}, mbRight);
    // The clicks make a right triangle with legs of 200 and 100 m. Its area is 200 × 100 / 2 = 10
    // 000 m², one hectare, and the hypotenuse brings the perimeter to about 523.6 m.
    const double perimeter = 200 + 100 + std::sqrt(200.0 * 200 + 100 * 100);
    EXPECT_DOUBLE_EQ(form.MeasuredValue, 1.0); // 10 000 m²
    EXPECT_EQ(form.StatusBar1->PanelText(5), "Площадь=" + FormatFixed(1.0, 10, 2) + " га. Периметр=" +
                                                  FormatFixed(perimeter, 4, 1) + " м.");
}

TEST_F(StepsTest, StepsARectangleIsCompletedFromThreeClicksAndStoredAsAPlainClosedArea)
{
    TForm1& form = Open();
    // Shape 3 makes the step build the rectangle itself. The first two clicks give one side and
    // the third gives the width, here 80 pixels; the missing corner is 100 + 300 − 300 = 100
    // across and 100 + 180 − 100 = 180 down.
    Arm(3, 3);
    // the width is the distance of the third click from the second
    for (TPoint p : {TPoint{100, 100}, TPoint{300, 100}, TPoint{300, 180}, TPoint{900, 900}})
        Click(&TForm1::StepCreate, p);
    Click(&TForm1::StepCreate, {0, 0}, mbRight);
    const TObj& o = *ObjectList.back();
    ASSERT_EQ(o.Points.size(), 5u);
    // The object keeps no trace of how it was drawn. CurrentShape goes back to 0 as well, so the
    // next area is digitised point by point.
    EXPECT_EQ(o.Shape, 0);
    EXPECT_EQ(o.Kind, 3);
    EXPECT_EQ(CurrentShape, 0);
    const std::vector<TPoint> expected{{100, 100}, {300, 100}, {300, 180}, {100, 180}, {100, 100}};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Px(o.Points[i]), expected[i]) << i; // the fourth click is unused
    EXPECT_EQ(o.Points[4], o.Points[0]);
    EXPECT_EQ(form.CreateMode, 0);
}

TEST_F(StepsTest, StepsARectangleOfTwoPointsIsRefusedAndDigitisingGoesOnPlain)
{
    TForm1& form = Open();
    const size_t before = ObjectList.size();
    Arm(3, 3);
    Click(&TForm1::StepCreate, {100, 100});
    Click(&TForm1::StepCreate, {300, 100});
    Ui.ExpectMessage("Не указана третья точка");
    EXPECT_TRUE(Click(&TForm1::StepCreate, {0, 0}, mbRight));
    EXPECT_EQ(ObjectList.size(), before);
    // The two points are dropped and the shape falls back to 0, but CreateMode stays 1. The next
    // left click therefore begins a plain area without the command being given again.
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_EQ(CurrentShape, 0);
    EXPECT_EQ(form.CreateMode, 1);
}

TEST_F(StepsTest, StepsARightClickBeforeAnyPointMakesNoObject)
{
    TForm1& form = Open();
    for (uint8_t kind : {2, 3}) {
        const size_t before = ObjectList.size();
        Arm(kind);
        EXPECT_TRUE(Click(&TForm1::StepCreate, {10, 10}, mbRight));
        EXPECT_EQ(ObjectList.size(), before);
        // The right click ends the mode even though nothing was made, so no empty object can reach
        // ObjectList.
        EXPECT_EQ(form.CreateMode, 0);
    }
}

TEST_F(StepsTest, StepsALeftClickMakesAPointObjectAtOnceAndAMiddleClickOnlyAddsAPoint)
{
    TForm1& form = Open();
    Arm(1);
    EXPECT_TRUE(Click(&TForm1::StepCreate, {40, 50}));
    ASSERT_EQ(ObjectList.size(), 4u);
    EXPECT_EQ(ObjectList.back()->Kind, 1);
    EXPECT_EQ(ObjectList.back()->Points, (TDn{At(40, 50)}));
    // Storing the object puts the count back to zero, so the next click starts a new point object
    // and does not extend this one.
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);

    // A middle click returns false and stores nothing; its point waits in the unfinished object.
    // The next left click adds its own point and then stores both, so an object of kind 1 can hold
    // more than one vertex.
    EXPECT_FALSE(Click(&TForm1::StepCreate, {60, 70}, mbMiddle));
    EXPECT_EQ(ObjectList.size(), 4u);
    EXPECT_TRUE(Click(&TForm1::StepCreate, {80, 90}));
    ASSERT_EQ(ObjectList.size(), 5u);
    EXPECT_EQ(ObjectList.back()->Points, (TDn{At(60, 70), At(80, 90)}));

    // a right click ends point creation
    form.CreateMode = 1;
    EXPECT_TRUE(Click(&TForm1::StepCreate, {1, 1}, mbRight));
    EXPECT_EQ(form.CreateMode, 0);
    EXPECT_EQ(ObjectList.size(), 5u);
}

TEST_F(StepsTest, StepsAnElevationMarkAsksUntilItGetsANumberAndShowsItAsACharacteristic)
{
    Open();
    CurrentCode = 12;
    CurrentFontName = "Arial";
    Arm(1);
    // The question is put three times. An empty entry and "12a" each get a message of their own
    // and the question again; 123.5 ends the loop.
    Ui.ExpectInput("", "");
    Ui.ExpectMessage("Введите отметку");
    Ui.ExpectInput("", "12a");
    Ui.ExpectMessage("Ошибка в отметке-не допустимый символ.");
    Ui.ExpectInput("", "123.5");
    Click(&TForm1::StepCreate, {40, 50});
    Ui.Verify();
    EXPECT_EQ(Ui.Prompts.front().Caption, "Отметка ");
    const TObj& o = *ObjectList.back();
    EXPECT_DOUBLE_EQ(o.Elevation, 123.5);
    ASSERT_EQ(o.CharsCount, 1);
    const TChars& c = o.Chars[0];
    // The semicolon closes the value and is counted in the text length: five characters of the
    // number and one separator make the 6 checked below.
    EXPECT_EQ(c.Text, "123.5;");
    EXPECT_EQ(c.Type, 1);
    EXPECT_EQ(c.Orientation, 1);
    EXPECT_EQ(CharsTextLength, 6);
    EXPECT_EQ(c.Anchor1, At(40, 50));
    // The width is the font size times the text length, 10 × 6 = 60 pixels, laid out eastward from
    // the clicked point. The second anchor is thus at x = 100 on the same row.
    EXPECT_EQ(c.Anchor2, At(40 + 10 * 6, 50));
    EXPECT_EQ(c.FontName, "Arial");
    EXPECT_EQ(c.Size, 10);
}

TEST_F(StepsTest, StepsACadastralPointAsksForItsNumberAndItsRadius)
{
    Open();
    CurrentCode = 3165;
    Arm(1);
    // The two questions repeat independently. An empty number asks for the number again, and an
    // empty radius asks only for the radius, so the number already given is not typed twice.
    Ui.ExpectInput("", "");
    Ui.ExpectMessage("Введите кадастровый номер");
    Ui.ExpectInput("", "10:05:123");
    Ui.ExpectInput("", "");
    Ui.ExpectMessage("Введите радиус круга");
    Ui.ExpectInput("", "2.5");
    Click(&TForm1::StepCreate, {40, 50});
    Ui.Verify();
    // Both answers go into the one label, number first, joined by a semicolon.
    EXPECT_EQ(ObjectList.back()->Label, "10:05:123;2.5");
    EXPECT_EQ(Ui.Prompts[0].Caption, "Кадастровый номер");
    EXPECT_EQ(Ui.Prompts[3].Caption, "Радиус круга в мм");
}

TEST_F(StepsTest, StepsAContourAsksForItsElevation)
{
    Open();
    CurrentCode = 2131;
    Arm(2);
    Click(&TForm1::StepCreate, {10, 10});
    Click(&TForm1::StepCreate, {100, 10});
    // Scripted only after both vertices are clicked, because a contour asks for its elevation when
    // the right click finishes it. A sign is accepted: -7.25 goes through, while "x" brings the
    // question back.
    Ui.ExpectInput("", "x");
    Ui.ExpectMessage("Ошибка в отметке-не допустимый символ.");
    Ui.ExpectInput("", "-7.25");
    Click(&TForm1::StepCreate, {0, 0}, mbRight);
    Ui.Verify();
    EXPECT_EQ(Ui.Prompts[0].Caption, "Отметка горизонтали");
    EXPECT_DOUBLE_EQ(ObjectList.back()->Elevation, -7.25);
}

TEST_F(StepsTest, StepsCancelOfAQuestionMakesNoPointAndKeepsPointCreationArmed)
{
    // The questions repeat until they get a usable entry; Cancel is the way
    // out and makes no object.
    struct TCase {
        int32_t Code;
        int Answers; // the answers given before the cancel
    };
    // Code 12 and code 3165 are each cancelled at the first question; the last case answers the
    // cadastral number and cancels at the radius, so a half answered object must be dropped too.
    const TCase cases[] = {{12, 0}, {3165, 0}, {3165, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        TForm1& form = Open();
        CurrentCode = c.Code;
        Arm(1);
        const size_t before = ObjectList.size();
        if (c.Answers > 0) Ui.ExpectInput("", "10:05:123");
        // No value stands for Cancel, which differs from an empty string: an empty string is an
        // answer, and it leads to a message and another question.
        Ui.ExpectInput("", std::nullopt);
        Click(&TForm1::StepCreate, {40, 50});
        Ui.Verify();
        EXPECT_EQ(ObjectList.size(), before);
        EXPECT_EQ(form.CreateMode, 1);
        // The clicked point is taken back, so the next click starts from an empty object while
        // point creation is still on.
        EXPECT_EQ(form.ModeStep, 0);
    }
}

TEST_F(StepsTest, StepsCancelOfTheContourElevationKeepsTheContourAtElevationZero)
{
    Open();
    CurrentCode = 2131;
    Arm(2);
    Click(&TForm1::StepCreate, {10, 10});
    Click(&TForm1::StepCreate, {100, 10});
    // For a line, Cancel discards only the answer. The vertices clicked earlier are kept and the
    // object is stored with elevation 0, whereas a cancelled point object is not stored.
    Ui.ExpectInput("", std::nullopt);
    Click(&TForm1::StepCreate, {0, 0}, mbRight);
    Ui.Verify();
    ASSERT_FALSE(ObjectList.empty());
    EXPECT_EQ(ObjectList.back()->Code, 2131);
    EXPECT_EQ(ObjectList.back()->Elevation, 0);
}

TEST_F(StepsTest, StepsPicketsSnapToVerticesAndStoreTheObjectNumbers)
{
    TForm1& form = Open();
    Arm(2);
    form.PiketButton1->SetDown(true);
    // Pickets are taken from vertices of two different objects, so that the start and the end of
    // the new line get different numbers.
    const TPoint v0 = Px(ObjectList[1]->Points[0]), v2 = Px(ObjectList[2]->Points[1]);
    Click(&TForm1::StepCreate, {v0.x + 2, v0.y - 1});
    Ui.ExpectMessage("Пикет не найден");
    Click(&TForm1::StepCreate, {700, 20});
    Ui.Verify();
    // The click that hits no vertex adds no point and does not end the object, so the count stays
    // at the one picket already taken.
    EXPECT_EQ(form.ModeStep, 1);
    Click(&TForm1::StepCreate, {v2.x - 1, v2.y + 2});
    Click(&TForm1::StepCreate, {0, 0}, mbRight);
    const TObj& o = *ObjectList.back();
    // The stored points are the exact vertices of the other objects, although the clicks were one
    // or two pixels off.
    EXPECT_EQ(o.Points, (TDn{ObjectList[1]->Points[0], ObjectList[2]->Points[1]}));
    // In picket mode the node fields hold the numbers of the objects whose vertices were hit, here
    // 1 and 2, and not numbers from NodeList.
    EXPECT_EQ(o.StartNode, 1);
    EXPECT_EQ(o.EndNode, 2);
    EXPECT_FALSE(form.PiketButton1->Down());
}

TEST_F(StepsTest, StepsAnObjectStartsAndEndsAtNodes)
{
    TForm1& form = Open();
    // On the screen this node is at (100, 100), and the next one is at (600, 500): x is Y − 500
    // 000 and y is 4 301 000 − X.
    TUzel& a = *AddNode(4300900, 500100);
    TUzel& b = *AddNode(4300500, 500600);
    Arm(2);
    form.StartAtNode = 1;
    form.EndAtNode = 1;
    form.NachUzelButton->SetEnabled(true);
    form.NachUzelButton->SetDown(true);
    Ui.ExpectMessage("Узел не найден");
    EXPECT_TRUE(Click(&TForm1::StepStartAtNode, {5, 5}));
    Ui.Verify();
    EXPECT_EQ(form.ModeStep, 0);
    // StepStartAtNode takes the place of StepCreate for the first point. The click is one pixel
    // off each way, and the point counts as the first vertex once the node is found.
    EXPECT_TRUE(Click(&TForm1::StepStartAtNode, {101, 99}));
    EXPECT_EQ(form.ModeStep, 1);
    EXPECT_EQ(form.ClickPoint, (TPoint{100, 100})); // snapped
    EXPECT_EQ(form.StartAtNode, 0);
    EXPECT_FALSE(form.NachUzelButton->Enabled());
    EXPECT_EQ(form.EndAtNode, 0); // the start clears it
    Click(&TForm1::StepCreate, {300, 300});
    // the end node is not under the finishing click: the object stays unfinished
    form.EndAtNode = 1;
    form.EndUzelButton->SetDown(true);
    Ui.ExpectMessage("Узел не найден");
    // With EndAtNode set, the finishing right click must hit a node. Nothing is lost when it
    // misses: the object keeps its points, both modes stay on, and the user can click again.
    EXPECT_TRUE(Click(&TForm1::StepCreate, {700, 700}, mbRight));
    Ui.Verify();
    EXPECT_EQ(ObjectList.size(), 3u);
    EXPECT_EQ(form.CreateMode, 1);
    EXPECT_EQ(form.EndAtNode, 1);
    // This right click does add a vertex, unlike one that merely finishes an object: the line ends
    // in the exact coordinates of the second node, not in the clicked pixel.
    Click(&TForm1::StepCreate, {600, 501}, mbRight);
    ASSERT_EQ(ObjectList.size(), 4u);
    EXPECT_EQ(form.EndAtNode, 0);
    EXPECT_FALSE(form.EndUzelButton->Down());
    const TObj& o = *ObjectList.back();
    EXPECT_EQ(o.Points, (TDn{{a.X, a.Y}, At(300, 300), {b.X, b.Y}}));
    EXPECT_EQ(o.StartNode, a.Number);
    EXPECT_EQ(o.EndNode, b.Number);
}

TEST_F(StepsTest, StepsAPointObjectStartedAtANodeStandsOnIt)
{
    TForm1& form = Open();
    TUzel& a = *AddNode(4300900, 500100);
    Arm(1);
    form.StartAtNode = 1;
    // A point object needs no further click, so the starting step stores it at once and also ends
    // the creation mode.
    Click(&TForm1::StepStartAtNode, {100, 100});
    const TObj& o = *ObjectList.back();
    EXPECT_EQ(o.Kind, 1);
    EXPECT_EQ(o.Points, (TDn{{a.X, a.Y}}));
    EXPECT_EQ(o.StartNode, a.Number);
    EXPECT_EQ(form.CreateMode, 0);
    EXPECT_EQ(form.ModeStep, 0);
}

TEST_F(StepsTest, StepsTheDesignRectangleIsAClosedLineFromTheClickSouthEast)
{
    TForm1& form = Open();
    // The width runs east along Y and the height south along X. From the click at X = 4 300 940, Y
    // = 500 050 the far corner is X = 4 300 840, Y = 500 250.
    form.DesignRectWidth = 200;
    form.DesignRectHeight = 100;
    CurrentKind = 2;
    form.DesignRectMode = 1;
    EXPECT_TRUE(Click(&TForm1::StepDesignRect, {50, 60}));
    const TObj& o = *ObjectList.back();
    const TXY c = At(50, 60);
    EXPECT_EQ(o.Kind, 2);
    // Five vertices, the last equal to the first: the outline is closed by its points, while its
    // kind stays that of a line.
    EXPECT_EQ(o.Points, (TDn{c, {c.X - 100, c.Y}, {c.X - 100, c.Y + 200}, {c.X, c.Y + 200}, c}));
    EXPECT_EQ(form.DesignRectMode, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

TEST_F(StepsTest, StepsComposingPicksVerticesAndTheDialogGivesTheKind)
{
    TForm1& form = Open();
    form.ComposeMode = 1;
    form.ModeStep = 0;
    const TDn& line = ObjectList[1]->Points;
    // A composed object takes its vertices from existing ones, so a click on empty ground adds
    // nothing, and the count starts with the first hit.
    Ui.ExpectMessage("Точка не найдена");
    Click(&TForm1::StepCompose, {700, 20});
    Ui.Verify();
    for (const TXY& p : line) EXPECT_TRUE(Click(&TForm1::StepCompose, Px(p)));
    EXPECT_EQ(form.ModeStep, 3);
    // a redraw before the last click uses the work arrays
    WorkPoints.clear();
    ScreenPoints2.clear();
    // The current kind says line, and the dialog answers area. The stored kind has to follow the
    // dialog.
    CurrentKind = 2;
    Ui.ExpectModal(
        [](QDialog& d) {
            ClickButton(d, "RadioButton1"); // a simple area
            return ClickButton(d, "Button1");
        },
        "ObjTipeFrm");
    Click(&TForm1::StepCompose, {0, 0}, mbRight);
    Ui.Verify();
    const TObj& o = *ObjectList.back();
    EXPECT_EQ(o.Kind, 3);
    // Three vertices were picked, but the area stores the first two and a copy of the first: as in
    // digitising, the last point gives way to the closing one when the start was not clicked
    // again.
    EXPECT_EQ(o.Points, (TDn{line[0], line[1], line[0]}));
    EXPECT_EQ(form.ComposeMode, 0);
}

TEST_F(StepsTest, StepsTheLastPointIsRemovedUntilNoneIsLeft)
{
    TForm1& form = Open();
    Arm(2);
    for (TPoint p : {TPoint{10, 10}, TPoint{100, 10}, TPoint{100, 100}}) Click(&TForm1::StepCreate, p);
    Canvas.Clear();
    form.DelLastPiket->trigger();
    EXPECT_EQ(form.ModeStep, 2);
    // the rubber line and the last segment are drawn over in not-xor mode
    ASSERT_EQ(Canvas.Shorts("LineTo"), (std::vector<std::string>{"LineTo(100,100)", "LineTo(100,100)"}));
    // Drawing a stroke a second time in not-xor mode restores what was under it. The strokes must
    // therefore repeat the earlier ones in the same mode, or traces would stay on the map.
    for (const TRecordedCall& c : Canvas.Calls) EXPECT_EQ(c.Pen.Mode, pmNotXor) << c.Short();
    // The first two calls go over the rubber line, and this third one starts the segment from
    // (100, 10) to the removed vertex (100, 100).
    EXPECT_EQ(Canvas.Calls[2].Short(), "MoveTo(100,10)");
    EXPECT_EQ(WorkPoints, (TDn{At(10, 10), At(100, 10)}));
    // ClickPoint falls back to the vertex that is now the last one, in step with the shortened
    // WorkPoints.
    EXPECT_EQ(form.ClickPoint, (TPoint{100, 10}));
    form.DelLastPiket->trigger();
    // Two points were left before the previous removal and one before this. Removing the last one
    // also ends the creation mode, and the message says so.
    Ui.ExpectMessage("Удалены все точки.");
    form.DelLastPiket->trigger();
    Ui.Verify();
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_EQ(form.CreateMode, 0);
    // without an object being digitised the button does nothing
    form.ModeStep = 7;
    form.DelLastPiket->trigger();
    EXPECT_EQ(form.ModeStep, 7);
}

TEST_F(StepsTest, StepsATypedPointIsAPlainPointObject)
{
    TForm1& form = Open();
    // Code -1 means that no code has been chosen. The command stops at the message, and no dialog
    // is scripted here because none may open.
    CurrentCode = -1;
    Ui.ExpectMessage("Присвойте семантику!");
    form.VvodKlvtButton->trigger();
    Ui.Verify();
    CurrentCode = 1201;
    // The shape and the two nodes are given values left over from earlier work. The stored object
    // must show 0 and -1 instead, because a typed point takes neither.
    CurrentShape = 1;
    NewStartNode = 4;
    NewEndNode = 5;
    Ui.ExpectModal([](QDialog&) { return static_cast<int>(mrCancel); }, "OrnDlg");
    form.VvodKlvtButton->trigger();
    Ui.Verify();
    EXPECT_EQ(ObjectList.size(), 3u);
    Ui.ExpectModal(
        [](QDialog& d) {
            SetEdit(d, "Edit1", "4300500.5");
            SetEdit(d, "Edit2", "500250");
            return static_cast<int>(mrOk);
        },
        "OrnDlg");
    form.VvodKlvtButton->trigger();
    Ui.Verify();
    ASSERT_EQ(ObjectList.size(), 4u);
    const TObj& o = *ObjectList.back();
    EXPECT_EQ(o.Points, (TDn{{4300500.5, 500250}}));
    EXPECT_EQ(o.Kind, 1);
    EXPECT_EQ(o.Shape, 0);
    EXPECT_EQ(o.StartNode, -1);
    EXPECT_EQ(o.EndNode, -1);
    EXPECT_EQ(o.Code, 1201);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_TRUE(WorkPoints.empty());
}

TEST_F(StepsTest, StepsATypedGeographicPointIsConvertedOnlyOnAPlaneMap)
{
    for (const char* ext : {".bim", ".bis"}) {
        TForm1& form = Open();
        form.MapExtension = ext;
        // The meridian is 69° and the typed longitude is 69° 30', so the projected point lies half
        // a degree east of it.
        AxialMeridian = 69.0 * M_PI / 180;
        Ui.ExpectModal(
            [](QDialog& d) {
                SetEdit(d, "Edit4", "41");
                SetEdit(d, "Edit7", "69");
                SetEdit(d, "Edit8", "30");
                return static_cast<int>(mrOk);
            },
            "OrnDlg");
        form.VvodKlvtButton->trigger();
        Ui.Verify();
        // The map kept in radians stores these two values as they are; the plane map stores their
        // projection.
        const double B = 41 * M_PI / 180, L = 69.5 * M_PI / 180;
        ASSERT_EQ(ObjectList.size(), 4u);
        const TXY p = ObjectList.back()->Points.at(0);
        if (std::string(ext) == ".bim") {
            double x = 0, y = 0;
            Mblxy(B, L, AxialMeridian, x, y);
            EXPECT_NEAR(p.X, x, 1e-6);
            // Mblxy gives y measured from the axial meridian, and the plane coordinates of the map
            // carry an offset of 500 000 m.
            EXPECT_NEAR(p.Y, y + 500000, 1e-6);
        } else {
            EXPECT_NEAR(p.X, B, 1e-12);
            EXPECT_NEAR(p.Y, L, 1e-12);
        }
        Form.reset();
        ResetModel();
    }
}

// ---------------------------------------------------------------------------
// Editing the current object

TEST_F(StepsTest, StepsMovingAVertexOfAClosedAreaKeepsItClosed)
{
    // Both kinds close their ring by a repeated vertex, so both have to keep the two copies equal.
    for (uint8_t kind : {3, 5}) {
        TForm1& form = Open();
        TObj& area = Find(2);
        area.Kind = kind;
        const TDn old = area.Points;
        form.MovePointMode = 1;
        form.EditStage = 0;
        const size_t copies = ObjectUndoList.size();
        // the first and last vertex lie on one another: the last one is held
        EXPECT_TRUE(Click(&TForm1::StepPickPoint, Px(old[0])));
        EXPECT_EQ(form.PickIndex, 3);
        EXPECT_EQ(form.EditStage, 6);
        // The undo copy is taken when the vertex is picked up, before anything changes, not when
        // it is put down.
        EXPECT_EQ(ObjectUndoList.size(), copies + 1);
        Canvas.Clear();
        EXPECT_TRUE(Click(&TForm1::StepPlaceHeldPoint, {50, 40}));
        EXPECT_EQ(area.Points[3], At(50, 40));
        // Vertex 3 is the one held, and vertex 0 has to be given the same value. Moving only the
        // held copy would open the ring.
        EXPECT_EQ(area.Points[0], area.Points[3]);
        // the area last drawn is the closed one: from the moved point round
        // to it again
        const TRecordedCall* from = nullptr;
        for (const TRecordedCall& call : Canvas.Calls)
            if (call.Op == "MoveTo") from = &call;
        // The loop keeps the last MoveTo, because the rubber strokes drawn earlier begin with a
        // MoveTo as well. The pointer is checked before it is followed.
        ASSERT_NE(from, nullptr);
        EXPECT_EQ(from->Short(), "MoveTo(50,40)");
        EXPECT_EQ(from->Pen.Mode, pmCopy);
        EXPECT_EQ(Canvas.Calls.back().Short(), "LineTo(50,40)");
        EXPECT_EQ(area.Points[1], old[1]);
        EXPECT_EQ(form.MovePointMode, 0);
        EXPECT_EQ(form.EditStage, 0);
        EXPECT_EQ(form.ModifiedFlags[0], 1);
        EXPECT_TRUE(ScreenPoints3.empty());
        Form.reset();
        ResetModel();
    }
}

TEST_F(StepsTest, StepsAMissedVertexIsRefusedAndTheModeStays)
{
    TForm1& form = Open();
    Find(1);
    const TDn old = CurrentObject->Points;
    // Each row pairs a step with the mode field that switches it on, both as member pointers, so
    // one loop can check that a miss changes neither the mode nor the object.
    struct Case {
        TStep Step;
        uint8_t TForm1::*Mode;
    };
    const Case cases[] = {
        {&TForm1::StepPickPoint, &TForm1::MovePointMode},     {&TForm1::StepDivideObject, &TForm1::DivideObjectMode},
        {&TForm1::StepDeletePoint, &TForm1::DeletePointMode}, {&TForm1::StepDeleteFragment, &TForm1::DeleteFragmentMode},
        {&TForm1::StepPickHeldVertex, &TForm1::MoveObjectMode},
    };
    for (const Case& c : cases) {
        form.*c.Mode = 1;
        // Both counters are set for each row, because some of these steps read ModeStep and others
        // EditStage to tell a first click from a later one.
        form.ModeStep = 0;
        form.EditStage = 0;
        Ui.ExpectMessage("Точка не найдена");
        EXPECT_TRUE(Click(c.Step, {900, 20}));
        Ui.Verify();
        EXPECT_EQ(form.*c.Mode, 1);
        EXPECT_EQ(form.ModeStep, 0);
        EXPECT_EQ(CurrentObject->Points, old);
        EXPECT_EQ(ObjectList.size(), 3u);
    }
    EXPECT_EQ(form.PickIndex, -1);
}

TEST_F(StepsTest, StepsDeletingAVertex)
{
    TForm1& form = Open();
    TObj& line = Find(1);
    const TDn old = line.Points;
    form.DeletePointMode = 1;
    EXPECT_TRUE(Click(&TForm1::StepDeletePoint, Px(old[1])));
    EXPECT_EQ(line.Points, (TDn{old[0], old[2]}));
    // PointCount is kept beside the vector and must be updated with it on each change of the
    // vertices.
    EXPECT_EQ(line.PointCount, 2);
    EXPECT_EQ(form.DeletePointMode, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    ASSERT_FALSE(ObjectUndoList.empty());
    EXPECT_EQ(ObjectUndoList.back()->Points, old);

    // the first vertex of a closed area: the ring closes at its new first one
    TObj& area = Find(2);
    const TDn ring = area.Points;
    form.DeletePointMode = 1;
    Click(&TForm1::StepDeletePoint, Px(ring[0]));
    // The ring was r0, r1, r2, r0. Without r0 the vertices r1 and r2 remain, and the closing copy
    // is now taken from r1.
    EXPECT_EQ(area.Points, (TDn{ring[1], ring[2], ring[1]}));
}

TEST_F(StepsTest, StepsDeletingAFragment)
{
    TForm1& form = Open();
    TObj& line = AddLine({At(10, 10), At(20, 10), At(30, 10), At(40, 10), At(50, 10), At(60, 10)});
    const TDn old = line.Points;
    Find(3);
    form.DeleteFragmentMode = 1;
    form.ModeStep = 0;
    EXPECT_TRUE(Click(&TForm1::StepDeleteFragment, {50, 11}));
    EXPECT_EQ(form.ModeStep, 2);
    EXPECT_EQ(form.PickIndex, 4);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Укажите вторую точку.");
    // The second vertex lies before the first: the clicks hit indices 4 and 1. The step has to
    // order them itself; it then removes indices 2 and 3 and keeps both clicked vertices.
    EXPECT_TRUE(Click(&TForm1::StepDeleteFragment, {20, 10}));
    EXPECT_EQ(line.Points, (TDn{old[0], old[1], old[4], old[5]}));
    EXPECT_EQ(form.DeleteFragmentMode, 0);
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);

    // neighbours two apart leave nothing between to delete
    form.ModifiedFlags[0] = 0;
    Find(3);
    form.DeleteFragmentMode = 1;
    Click(&TForm1::StepDeleteFragment, {10, 10});
    Ui.ExpectMessage("Этот фрагмент удалить нельзя");
    Click(&TForm1::StepDeleteFragment, {50, 10});
    Ui.Verify();
    EXPECT_EQ(line.Points.size(), 4u);
    EXPECT_EQ(form.DeleteFragmentMode, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_EQ(Canvas.Calls.back().Pen.Mode, pmCopy); // the object drawn again
}

TEST_F(StepsTest, StepsInsertingAFragmentInEitherDirection)
{
    // Vertices off the pixel grid: the start and end vertices keep their
    // exact map points; the end vertex named by the right click stays.
    const auto off = [](int x, int y) { return TXY{At(x, y).X + 0.25, At(x, y).Y - 0.375}; };
    // Covers the four combinations of direction and redraw. They have to give the same object,
    // apart from the order of the clicked points.
    for (bool reversed : {false, true}) {
        for (bool redrawn : {false, true}) {
            TForm1& form = Open();
            TObj& line = AddLine({off(10, 10), off(20, 10), off(30, 10), off(40, 10), off(50, 10)});
            const TDn old = line.Points;
            Find(3);
            form.InsertFragmentMode = 1;
            form.EditStage = 7;
            EXPECT_TRUE(Click(&TForm1::StepInsertFragment, reversed ? TPoint{40, 10} : TPoint{20, 10}));
            EXPECT_EQ(form.EditStage, 8);
            EXPECT_EQ(form.StatusBar1->PanelText(4), "Укажите новые точки");
            Click(&TForm1::StepInsertFragment, {25, 50});
            // a redraw between the clicks empties ScreenPoints2
            if (redrawn) ScreenPoints2.clear();
            Click(&TForm1::StepInsertFragment, {35, 60}, mbMiddle);
            EXPECT_EQ(form.ModeStep, 2);
            // The right click names the end vertex. Of the two vertices clicked, one is index 1
            // and the other index 3, so the old vertex 2 between them is replaced.
            EXPECT_TRUE(Click(&TForm1::StepInsertFragment, reversed ? TPoint{20, 10} : TPoint{40, 10}, mbRight));
            // The object keeps its own direction. When the run was clicked from index 3 back to
            // index 1, the new points are stored in reverse: (35, 60) comes first and (25, 50)
            // second.
            const TDn run = reversed ? TDn{At(35, 60), At(25, 50)} : TDn{At(25, 50), At(35, 60)};
            EXPECT_EQ(line.Points, (TDn{old[0], old[1], run[0], run[1], old[3], old[4]})) << reversed << redrawn;
            // Five vertices, less the replaced one, plus the two new ones.
            EXPECT_EQ(line.PointCount, 6);
            EXPECT_EQ(form.InsertFragmentMode, 0);
            EXPECT_EQ(form.EditStage, 0);
            EXPECT_EQ(form.ModifiedFlags[0], 1);
            EXPECT_EQ(ObjectUndoList.back()->Points, old);
            EXPECT_TRUE(ScreenPoints2.empty());
            Form.reset();
            ResetModel();
        }
    }
    // a run from the first vertex of a closed area leaves the ring closed
    TForm1& form = Open();
    TObj& ring = AddLine({off(10, 10), off(60, 10), off(60, 60), off(10, 60), off(10, 10)}, 3);
    const TDn old = ring.Points;
    Find(3);
    form.InsertFragmentMode = 1;
    form.EditStage = 7;
    Click(&TForm1::StepInsertFragment, {10, 10});
    // The click lies on vertices 0 and 4 at once, and here the first is taken, while picking up a
    // vertex to move it takes the last. With index 4 the run to index 2 would replace vertex 3 and
    // not vertex 1.
    EXPECT_EQ(form.PickIndex, 0);
    Click(&TForm1::StepInsertFragment, {40, 0});
    Click(&TForm1::StepInsertFragment, {60, 60}, mbRight);
    EXPECT_EQ(ring.Points, (TDn{old[0], At(40, 0), old[2], old[3], old[4]}));
    EXPECT_EQ(ring.Points.front(), ring.Points.back());
}

TEST_F(StepsTest, StepsDividingAnObjectAtAVertex)
{
    TForm1& form = Open();
    TObj& line = Find(1);
    // Every field gets a value that differs from its default, so the checks can tell what the new
    // part takes over (layer, colour, elevation, far node) from what stays with the first part
    // (near node, label).
    line.StartNode = 6;
    line.EndNode = 7;
    line.Layer = 3;
    line.PenColor = 0x123456;
    line.Elevation = 215;
    line.Label = "подпись";
    const TDn old = line.Points;
    form.DivideObjectMode = 1;
    EXPECT_TRUE(Click(&TForm1::StepDivideObject, Px(old[1])));
    ASSERT_EQ(ObjectList.size(), 4u);
    // The clicked vertex goes into both parts, so the line of three vertices becomes two lines of
    // two that meet at it.
    EXPECT_EQ(line.Points, (TDn{old[0], old[1]}));
    EXPECT_EQ(line.StartNode, 6);
    EXPECT_EQ(line.EndNode, -1); // node 7 stays at the far end, with the tail
    const TObj& tail = *ObjectList.back();
    EXPECT_EQ(tail.Points, (TDn{old[1], old[2]}));
    EXPECT_EQ(tail.Number, 3);
    EXPECT_EQ(tail.StartNode, -1);
    EXPECT_EQ(tail.EndNode, 7);
    EXPECT_EQ(tail.Code, 3110);
    EXPECT_EQ(tail.PenColor, 0x123456u);
    EXPECT_EQ(tail.Shape, 0);
    EXPECT_EQ(tail.Layer, 3);
    EXPECT_EQ(tail.Elevation, 215);
    EXPECT_EQ(tail.Label, "");
    EXPECT_EQ(line.Label, "подпись");
    EXPECT_EQ(CurrentCode, -1);
    EXPECT_EQ(form.DivideObjectMode, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.ModifiedFlags[2], 1);
    // The clipboard must come out empty, so a later paste does not find the divided part in it.
    EXPECT_TRUE(ObjectClipboard.Points.empty());
}

TEST_F(StepsTest, StepsRotatingStoresThePreviewedPoints)
{
    TForm1& form = Open();
    TObj& area = Find(2);
    const TDn old = area.Points;
    // The turning works on copies: the object itself is untouched until the third click, and
    // WorkPoints is what that click stores.
    ScreenPoints = ScreenPoints3;
    WorkPoints = area.Points;
    form.RotateObjectMode = 1;
    form.EditStage = 12;
    // The first click picks the pivot and the second the handle that sets the direction, both at
    // vertices. The third accepts the result.
    EXPECT_TRUE(Click(&TForm1::StepRotateObject, Px(old[1])));
    EXPECT_EQ(form.PickIndex, 1);
    EXPECT_EQ(form.EditStage, 13);
    EXPECT_EQ(ObjectUndoList.back()->Points, old);
    // a handle on the pivot gives no direction
    Ui.ExpectMessage("");
    Click(&TForm1::StepRotateObject, Px(old[1]));
    Ui.Verify();
    EXPECT_EQ(form.EditStage, 13);
    EXPECT_TRUE(Click(&TForm1::StepRotateObject, Px(old[2])));
    EXPECT_EQ(form.PickIndex2, 2);
    EXPECT_EQ(form.EditStage, 14);
    // A shift is enough here instead of a real rotation. The step stores WorkPoints as it finds
    // them, and any change that can be recognised proves it.
    for (TXY& p : WorkPoints) p = TXY{p.X + 1, p.Y - 1}; // what the preview turned
    const TDn turned = WorkPoints;
    EXPECT_TRUE(Click(&TForm1::StepRotateObject, {0, 0}));
    EXPECT_EQ(area.Points, turned);
    EXPECT_EQ(form.RotateObjectMode, 0);
    EXPECT_EQ(form.EditStage, 0);
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_TRUE(ScreenPoints3.empty());

    // the turned points lost by a redraw before the third click: the object
    // keeps its vertices
    Find(2);
    ScreenPoints = ScreenPoints3;
    WorkPoints = area.Points;
    form.RotateObjectMode = 1;
    form.EditStage = 12;
    form.ModifiedFlags[0] = 0;
    Click(&TForm1::StepRotateObject, Px(turned[1]));
    Click(&TForm1::StepRotateObject, Px(turned[2]));
    ASSERT_EQ(form.EditStage, 14);
    // The array now has no points while the object has four. Storing it would wipe the object out,
    // so the step must refuse, keep the vertices and leave the modified flag alone.
    WorkPoints.clear();
    Ui.ExpectMessage("Объект не повёрнут");
    Click(&TForm1::StepRotateObject, {0, 0});
    Ui.Verify();
    EXPECT_EQ(area.Points, turned);
    EXPECT_EQ(area.PointCount, 4);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_EQ(form.RotateObjectMode, 0);
}

TEST_F(StepsTest, StepsMovingAnObjectAndItsParallelCopy)
{
    TForm1& form = Open();
    TObj& line = Find(1);
    const TDn old = line.Points;
    const TPoint held = Px(old[1]);
    form.MoveObjectMode = 1;
    form.ModeStep = 0;
    EXPECT_TRUE(Click(&TForm1::StepPickHeldVertex, {held.x + 1, held.y}));
    EXPECT_EQ(form.ModeStep, 1);
    EXPECT_EQ(form.PickIndex, 1);
    // The exact pixel of the vertex is kept, not the click one pixel beside it, and the shift is
    // measured from it.
    EXPECT_EQ(form.SavedPoint, held);
    EXPECT_TRUE(Click(&TForm1::StepMoveObject, {held.x + 30, held.y - 20}));
    // Screen x is Y and screen y runs against X: 30 pixels to the right add 30 to Y, and 20 pixels
    // up add 20 to X.
    for (size_t i = 0; i < old.size(); ++i) EXPECT_EQ(line.Points[i], (TXY{old[i].X + 20, old[i].Y + 30})) << i;
    EXPECT_EQ(form.MoveObjectMode, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);

    // the parallel copy: the object stays, a shifted copy is made, with its labels
    const TDn moved = line.Points;
    TChars label;
    label.Type = 1;
    label.Text = "5;";
    label.Anchor1 = moved[0];
    label.Anchor2 = moved[1];
    line.AddChars(label);
    Find(1);
    form.MoveObjectMode = 1;
    // ParallelMode turns the same two clicks into a copy. It is switched off again at the end, so
    // the next move shifts the object itself.
    form.ParallelMode = 1;
    form.ModeStep = 0;
    Click(&TForm1::StepPickHeldVertex, Px(moved[0]));
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Перемещайте.");
    const TPoint to{Px(moved[0]).x - 50, Px(moved[0]).y + 10};
    Click(&TForm1::StepMoveObject, to);
    ASSERT_EQ(ObjectList.size(), 4u);
    EXPECT_EQ(line.Points, moved);
    // The original stays current, so a further command acts on it and not on the new copy.
    EXPECT_EQ(CurrentObject, &line);
    const TObj& copy = *ObjectList.back();
    EXPECT_EQ(copy.Number, 3);
    const TXY d{At(to.x, to.y).X - moved[0].X, At(to.x, to.y).Y - moved[0].Y};
    for (size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ(copy.Points[i], (TXY{moved[i].X + d.X, moved[i].Y + d.Y})) << i;
    ASSERT_EQ(copy.Chars.size(), 1u);
    // The labels of the copy shift with its vertices, both anchors by the same amount. The label
    // of the original has to stay where it was, so the copy needs labels of its own.
    EXPECT_EQ(copy.Chars[0].Anchor1, (TXY{moved[0].X + d.X, moved[0].Y + d.Y}));
    EXPECT_EQ(copy.Chars[0].Anchor2, (TXY{moved[1].X + d.X, moved[1].Y + d.Y}));
    ASSERT_EQ(line.Chars.size(), 1u);
    EXPECT_EQ(line.Chars[0].Anchor1, moved[0]);
    EXPECT_EQ(form.ParallelMode, 0);
    EXPECT_EQ(form.MoveObjectMode, 0);
}

TEST_F(StepsTest, StepsBindingTheLastPointToANode)
{
    TForm1& form = Open();
    // The node lies off the pixel grid, at about (700.5, 799.75) on the screen. This shows whether
    // the line takes the node's own coordinates or those of the clicked pixel.
    TUzel& n = *AddNode(4300200.25, 500700.5);
    TObj& line = Find(1);
    line.StartNode = 4;
    const TDn old = line.Points;
    form.BindToNodeMode = 1;
    Ui.ExpectMessage("Узел не найден");
    Click(&TForm1::StepBindToNode, {10, 10});
    Ui.Verify();
    EXPECT_EQ(form.BindToNodeMode, 1);
    Click(&TForm1::StepBindToNode, {701, 800});
    // The last vertex is replaced by the node, not followed by it, so the number of vertices does
    // not change. The start of the line and its node are left alone.
    EXPECT_EQ(line.Points, (TDn{old[0], old[1], {n.X, n.Y}}));
    EXPECT_EQ(line.EndNode, n.Number);
    EXPECT_EQ(line.StartNode, 4);
    EXPECT_EQ(form.BindToNodeMode, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

// ---------------------------------------------------------------------------
// Characteristics

TEST_F(StepsTest, StepsAStandardCharacteristicIsPlacedAtOneClick)
{
    TForm1& form = Open();
    TObj& line = Find(1);
    form.StartNewChars();
    CurrentChars->Type = 1;
    CurrentChars->Text = "5;";
    CurrentChars->Orientation = 1;
    // The length has to be set together with the text, because the second anchor is worked out
    // from it: 10 × 2 = 20 pixels east of the click.
    CharsTextLength = 2;
    form.CharsCreateMode = 1;
    form.ModeStep = 0;
    EXPECT_TRUE(Click(&TForm1::StepCharsCreate, {300, 400}));
    ASSERT_EQ(line.CharsCount, 1);
    EXPECT_EQ(line.Chars[0].Anchor1, At(300, 400));
    EXPECT_EQ(line.Chars[0].Anchor2, At(320, 400));
    EXPECT_EQ(line.Chars[0].Text, "5;");
    EXPECT_EQ(line.Chars[0].Size, 10);
    // The characteristic being made is copied into the object, so the pointer must move on to the
    // stored one.
    EXPECT_EQ(CurrentChars, &line.Chars[0]);
    EXPECT_EQ(form.CharsCreateMode, 0);
    // The undo copy dates from before the characteristic was added.
    EXPECT_EQ(ObjectUndoList.back()->CharsCount, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

TEST_F(StepsTest, StepsAFreeCharacteristicRunsFromTheFirstClickTowardsTheSecond)
{
    struct Case {
        // The second click gives only a direction. For (340, 370) the offset from the first click
        // is (40, -30), 50 pixels long; scaled by 30/50 it is (24, -18), and the text ends at
        // (324, 382).
        TPoint Second;
        TPoint End;
        bool Redrawn = false; // a redraw between the clicks empties ScreenPoints
    };
    // s = 10 × 3 = 30 pixels; two clicks on one point run east
    for (const Case& c : {Case{{300, 500}, {300, 430}}, Case{{340, 370}, {324, 382}}, Case{{300, 400}, {330, 400}},
                          Case{{340, 370}, {324, 382}, true}}) {
        TForm1& form = Open();
        TObj& line = Find(1);
        form.StartNewChars();
        CurrentChars->Type = 1;
        CurrentChars->Text = "ab;";
        CurrentChars->Orientation = 2;
        CharsTextLength = 3;
        form.CharsCreateMode = 1;
        form.ModeStep = 0;
        Click(&TForm1::StepCharsCreate, {300, 400});
        EXPECT_EQ(form.ModeStep, 1);
        EXPECT_EQ(form.StatusBar1->PanelText(4), "Укажите конец.");
        // The first click stores nothing in the object. If the user stops here, the object has no
        // half placed text.
        EXPECT_EQ(line.CharsCount, 0);
        if (c.Redrawn) ScreenPoints.clear();
        Click(&TForm1::StepCharsCreate, c.Second);
        ASSERT_EQ(line.CharsCount, 1);
        EXPECT_EQ(line.Chars[0].Anchor1, At(300, 400));
        EXPECT_EQ(Px(line.Chars[0].Anchor2), c.End);
        EXPECT_EQ(form.CharsCreateMode, 0);
        EXPECT_TRUE(ScreenPoints.empty());
        Form.reset();
        ResetModel();
    }
}

// Gives the current object two characteristics near (100, 100) and (300, 300).
void TwoChars(TObj& obj)
{
    for (TPoint p : {TPoint{100, 100}, TPoint{300, 300}}) {
        TChars c;
        c.Type = 1;
        c.Text = "1;";
        c.Orientation = 1;
        c.Anchor1 = ScreenToMap(p.x, p.y);
        // The anchors are 20 pixels apart, as the step would place two characters of size 10, so a
        // pick near either position finds a label of realistic length.
        c.Anchor2 = ScreenToMap(p.x + 20, p.y);
        c.Size = 10;
        obj.AddChars(c);
    }
}

TEST_F(StepsTest, StepsMovingACharacteristicKeepsTheOffsetOfItsAnchors)
{
    TForm1& form = Open();
    TObj& line = Find(1);
    TwoChars(line);
    form.CharsMoveMode = 1;
    form.ModeStep = 0;
    Ui.ExpectMessage("Характеристика не найдена.");
    // The miss leaves the mode on at its first stage, so the click after it is still a search for
    // a characteristic and not a target position.
    Click(&TForm1::StepCharsMove, {600, 900});
    Ui.ExpectMessage("Укажите новое местоположение.");
    Click(&TForm1::StepCharsMove, {301, 299});
    Ui.Verify();
    EXPECT_EQ(form.ModeStep, 1);
    Click(&TForm1::StepCharsMove, {500, 650});
    // The first anchor goes exactly to the second click. That the label was picked one pixel off
    // does not enter the result, and the second anchor keeps its 20 pixels to the right.
    EXPECT_EQ(line.Chars[1].Anchor1, At(500, 650));
    EXPECT_EQ(line.Chars[1].Anchor2, At(520, 650));
    EXPECT_EQ(line.Chars[0].Anchor1, At(100, 100));
    EXPECT_EQ(form.CharsMoveMode, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

TEST_F(StepsTest, StepsDeletingACharacteristic)
{
    TForm1& form = Open();
    TObj& line = Find(1);
    form.CharsDeleteMode = 1;
    Ui.ExpectMessage("Характеристики нет.");
    // With no characteristics there is nothing to search, and the message says so. The click that
    // follows is made without setting the mode again.
    Click(&TForm1::StepCharsDelete, {100, 100});
    Ui.Verify();
    TwoChars(line);
    Click(&TForm1::StepCharsDelete, {100, 101});
    ASSERT_EQ(line.CharsCount, 1);
    EXPECT_EQ(line.Chars.size(), 1u);
    // The second characteristic moves up to position 0, so pointers and indices into Chars taken
    // before a deletion must not be used after it.
    EXPECT_EQ(line.Chars[0].Anchor1, At(300, 300));
    EXPECT_EQ(ObjectUndoList.back()->CharsCount, 2);
    EXPECT_EQ(form.CharsDeleteMode, 0);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Характеристика удалена.");
}

TEST_F(StepsTest, StepsCorrectingACharacteristicInTheEditor)
{
    TForm1& form = Open();
    TObj& line = Find(1);
    TwoChars(line);
    CurrentFontName = "Times";
    // The closed editor comes first, because the second round needs the text still to be "1;" and
    // the modified flag still 0.
    for (bool ok : {false, true}) {
        form.CharsCorrectMode = 1;
        Ui.ExpectModal(
            [ok](QDialog& d) {
                // The cast to a reference throws when the dialog is of another type, so the wrong
                // window cannot pass unnoticed.
                auto& f = dynamic_cast<TCharsForm&>(d);
                f.Edits[1]->setText("42");
                if (ok) f.OkBtnClick();
                else f.CloseBtnClick();
                return d.result();
            },
            "CharsForm");
        Click(&TForm1::StepCharsCorrect, {300, 300});
        Ui.Verify();
        EXPECT_EQ(line.Chars[1].Text, ok ? "42;" : "1;");
        // The current font is written along with the text, but only on acceptance; closing the
        // editor leaves both as they were.
        EXPECT_EQ(line.Chars[1].FontName, ok ? "Times" : "");
        EXPECT_EQ(form.CharsCorrectMode, 0);
        EXPECT_EQ(form.ModifiedFlags[0], ok ? 1 : 0);
    }
}

TEST_F(StepsTest, StepsAnObjectOf255CharacteristicsTakesNoMore)
{
    TForm1& form = Open();
    TObj& line = Find(1);
    for (int i = 0; i < 255; ++i) line.AddChars(TChars{});
    form.StartNewChars();
    CurrentChars->Orientation = 1;
    form.CharsCreateMode = 1;
    form.ModeStep = 0;
    Ui.ExpectMessage("255");
    Click(&TForm1::StepCharsCreate, {10, 10});
    Ui.Verify();
    EXPECT_EQ(line.CharsCount, 255);
    // The counter and the vector are both checked: an element added without counting, or a counter
    // that went past its limit, would make the two differ.
    EXPECT_EQ(line.Chars.size(), 255u);
}

// ---------------------------------------------------------------------------
// Names and typed text

TEST_F(StepsTest, StepsANameIsMadeFromItsBaselineAndTheNameDialog)
{
    // Only the first row stores a name. The others fail one condition each: the dialog is
    // cancelled, the baseline has a single point, or the text is empty.
    struct Case {
        int Points;
        int Result;          // mrOk or mrCancel
        const char* Display; // typed into "Новое название"
        bool Stored;
    };
    const Case cases[] = {
        {3, mrOk, "Чирчик", true},
        {3, mrCancel, "Чирчик", false},
        {1, mrOk, "Чирчик", false}, // a single point is drawn, not stored
        {2, mrOk, "", false},
    };
    for (const Case& c : cases) {
        TForm1& form = Open();
        form.EditNameDisplay.clear();
        form.EditNameText.clear();
        const size_t before = NameList.size();
        form.StartNewName(0);
        form.NameCreateMode = 1;
        form.ModeStep = 0;
        TDn baseline;
        std::vector<int> clicked;
        for (int i = 0; i < c.Points; ++i) {
            const TPoint p{100 + 50 * i, 200 + 10 * i};
            // The first point is clicked with the right button. With no points yet the step takes
            // it as a vertex and not as the end of the name, so the count below still equals the
            // number of clicks.
            EXPECT_TRUE(Click(&TForm1::StepNameCreate, p, i == 0 ? mbRight : mbLeft));
            baseline.push_back(At(p.x, p.y));
            clicked.insert(clicked.end(), {p.x, p.y});
            // a redraw between the clicks empties ScreenPoints
            if (i == 1) ScreenPoints.clear();
        }
        // Cleared so that the strokes counted below come from the finishing click alone.
        Canvas.Clear();
        EXPECT_EQ(form.ModeStep, c.Points);
        Ui.ExpectModal(
            [&c](QDialog& d) {
                SetEdit(d, "Edit1", c.Display);
                return c.Result == mrOk ? ClickButton(d, "Button1") : ClickButton(d, "Button2");
            },
            "InputNazFrm");
        // The message belongs to an accepted dialog with an empty field. After Cancel the text is
        // not looked at, so none is expected.
        if (c.Result == mrOk && !*c.Display) Ui.ExpectMessage("Название не введено");
        Click(&TForm1::StepNameCreate, {0, 0}, mbRight);
        Ui.Verify();
        // the rubber polyline is drawn over through the points clicked
        int erased = 0;
        for (const TRecordedCall& call : Canvas.Calls)
            if (call.Op == "Polyline" && call.Pen.Mode == pmNotXor) {
                // The arguments of the polyline are a flat list of x and y, in the same order as
                // collected above. A stroke through other points would not cancel the one on the
                // screen.
                EXPECT_EQ(call.Args, clicked);
                ++erased;
            }
        EXPECT_EQ(erased, 1);
        ASSERT_EQ(NameList.size(), before + (c.Stored ? 1 : 0));
        if (c.Stored) {
            const TNazv& n = *NameList.back();
            EXPECT_EQ(n.Points, baseline);
            EXPECT_EQ(n.PointCount, 3);
            EXPECT_EQ(n.DisplayText, "Чирчик");
            EXPECT_EQ(n.Size, 10); // the current font
            EXPECT_EQ(n.Layer, -1);
            EXPECT_EQ(form.ModifiedFlags[1], 1);
        }
        EXPECT_EQ(form.NameCreateMode, 0);
        EXPECT_EQ(form.ModeStep, 0);
        EXPECT_TRUE(ScreenPoints.empty());
        Form.reset();
        ResetModel();
    }
}

TEST_F(StepsTest, StepsDeletingAndMovingAName)
{
    TForm1& form = Open();
    ASSERT_EQ(NameList.size(), 2u);
    const TDn second = NameList[1]->Points;
    form.NameMoveMode = 1;
    form.EditStage = 0;
    Ui.ExpectMessage("Название не найдено");
    Click(&TForm1::StepNameMove, {999, 999});
    Ui.Verify();
    EXPECT_TRUE(Click(&TForm1::StepNameMove, Px(second[0])));
    EXPECT_EQ(form.EditStage, 1);
    EXPECT_EQ(NameUndoList.size(), 1u);
    // The shift is measured from the first point of the name and applied to both: 15 pixels right
    // add 15 to Y, and 5 pixels up add 5 to X.
    EXPECT_TRUE(Click(&TForm1::StepNameMove, {Px(second[0]).x + 15, Px(second[0]).y - 5}));
    EXPECT_EQ(NameList[1]->Points, (TDn{{second[0].X + 5, second[0].Y + 15}, {second[1].X + 5, second[1].Y + 15}}));
    EXPECT_EQ(form.NameMoveMode, 0);
    EXPECT_EQ(form.EditStage, 10);
    EXPECT_EQ(form.ModifiedFlags[1], 1);

    const std::string first = NameList[0]->Text;
    form.NameDeleteMode = 1;
    // A name can be picked by its second baseline point as well as by its first.
    Click(&TForm1::StepNameDelete, Px(NameList[0]->Points[1]));
    ASSERT_EQ(NameList.size(), 1u);
    EXPECT_EQ(NameUndoList.back()->Text, first);
    EXPECT_EQ(form.NameDeleteMode, 0);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Название удалено.");
}

TEST_F(StepsTest, StepsCorrectingANameAlsoGivesItTheCurrentFont)
{
    TForm1& form = Open();
    CurrentFontName = "Courier";
    CurrentFontSize = 14;
    form.NameCorrectMode = 1;
    TNazv& name = *NameList[0];
    // The two dialogs are scripted in the order in which one click opens them, the font first and
    // the text second.
    Ui.ExpectModal([](QDialog& d) { return ClickButton(d, "Button1"); }, "FontViewFrm");
    Ui.ExpectModal(
        [](QDialog& d) {
            SetEdit(d, "Edit1", "Река Чирчик");
            return ClickButton(d, "Button1");
        },
        "InputNazFrm");
    Click(&TForm1::StepNameCorrect, Px(name.Points[0]));
    Ui.Verify();
    EXPECT_EQ(name.DisplayText, "Река Чирчик");
    EXPECT_EQ(name.Text, "Река");
    EXPECT_EQ(name.FontName, "Courier");
    EXPECT_EQ(name.Size, 14);
    EXPECT_EQ(form.NameCorrectMode, 0);
    EXPECT_EQ(form.ModifiedFlags[1], 1);
}

TEST_F(StepsTest, StepsATypedTextBecomesATwoPointName)
{
    TForm1& form = Open();
    form.TextInputMode = 1;
    EXPECT_TRUE(Click(&TForm1::StepTextInput, {120, 130}));
    EXPECT_EQ(form.Edit1->pos(), QPoint(120, 130));
    form.Edit1->setText("Ташкент");
    form.TypedTextToName();
    ASSERT_EQ(NameList.size(), 3u);
    const TNazv& n = *NameList.back();
    EXPECT_EQ(n.DisplayText, "Ташкент");
    EXPECT_EQ(n.Text, "");
    // Width is the character count plus one, times the font size: seven letters give (7 + 1) × 10
    // = 80 pixels. Letters are counted, not bytes; the word takes 14 bytes in UTF-8.
    EXPECT_EQ(n.Points, (TDn{At(120, 130), At(120 + 8 * 10, 130)}));
    EXPECT_EQ(form.ModifiedFlags[1], 1);
    // The field is emptied once its text has become a name, so calling the method again cannot
    // make a second copy.
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    form.TypedTextToName(); // nothing typed: no name
    EXPECT_EQ(NameList.size(), 3u);
}

// ---------------------------------------------------------------------------
// Nodes, orientation control points, measuring

TEST_F(StepsTest, StepsCreatingAndMovingNodes)
{
    TForm1& form = Open();
    form.NodeCreateMode = 1;
    Click(&TForm1::StepNodeCreate, {100, 100});
    Click(&TForm1::StepNodeCreate, {500, 500}, mbMiddle);
    // Two clicks but one node: the middle click adds nothing.
    ASSERT_EQ(NodeList.size(), 1u);
    EXPECT_EQ(NodeList[0]->X, At(100, 100).X);
    EXPECT_EQ(NodeList[0]->Y, At(100, 100).Y);
    EXPECT_EQ(form.NodesModified, 1);
    Click(&TForm1::StepNodeCreate, {5, 5}, mbRight);
    EXPECT_EQ(form.NodeCreateMode, 0);

    // a line starting at the node follows it
    TObj& line = *ObjectList[1];
    // The tie between a line and a node is the number in StartNode. The matching coordinates set
    // in the next line only make the starting state consistent.
    line.StartNode = NodeList[0]->Number;
    line.Points[0] = At(100, 100);
    const TXY last = line.Points.back();
    form.NodeMoveMode = 1;
    form.ModeStep = 0;
    Ui.ExpectMessage("Узел не найден");
    Click(&TForm1::StepNodeMove, {400, 400});
    Ui.Verify();
    EXPECT_TRUE(Click(&TForm1::StepNodeMove, {101, 102}));
    EXPECT_EQ(form.ModeStep, 1);
    // ClickPoint takes the node's own pixel, not the one clicked, so the move starts from where
    // the node is.
    EXPECT_EQ(form.ClickPoint, (TPoint{100, 100}));
    EXPECT_TRUE(Click(&TForm1::StepNodeMove, {250, 260}));
    EXPECT_EQ(NodeList[0]->X, At(250, 260).X);
    EXPECT_EQ(line.Points[0], At(250, 260));
    // The far end is tied to no node and must not follow.
    EXPECT_EQ(line.Points.back(), last);
    EXPECT_EQ(form.NodeMoveMode, 0);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

TEST_F(StepsTest, StepsAtMostFiveOrientationControlPoints)
{
    TForm1& form = Open();
    form.OrnPointsMode = 1;
    form.ModeStep = 0;
    // L0 and the coordinate kind are both set away from what an accepted point leaves behind, so
    // the test can tell a cancelled dialog, which keeps them, from an accepted one, which writes
    // L0 = 0 and kind 1.
    ActiveOrn.L0 = 1;
    // a cancelled point is not counted, and the map keeps its coordinate kind
    CoordKind = 2;
    Ui.ExpectModal([](QDialog&) { return static_cast<int>(mrCancel); }, "OrnDlg");
    Click(&TForm1::StepOrnPoints, {3, 4});
    Ui.Verify();
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_EQ(CoordKind, 2);
    for (int i = 0; i < 5; ++i) {
        Ui.ExpectModal(
            [i](QDialog& d) {
                SetEdit(d, "Edit1", std::to_string(1000 + i));
                SetEdit(d, "Edit2", std::to_string(2000 + i));
                return static_cast<int>(mrOk);
            },
            "OrnDlg");
        Click(&TForm1::StepOrnPoints, {10 * i, 20 * i});
        Ui.Verify();
        // The image point is the clicked pixel as it is, not converted to map coordinates. The
        // ground point under the same index is what was typed, and the two arrays must stay
        // paired.
        EXPECT_EQ(ImageControlPoints[size_t(i)], (TXY{10.0 * i, 20.0 * i}));
        EXPECT_EQ(GroundControlPoints[size_t(i)], (TXY{1000.0 + i, 2000.0 + i}));
    }
    EXPECT_EQ(form.OrnPointCount, 5);
    EXPECT_EQ(CoordKind, 1);
    EXPECT_EQ(ActiveOrn.L0, 0);
    const TOrnPts image = ImageControlPoints, ground = GroundControlPoints;
    Ui.ExpectMessage("пять");
    // The sixth click stops at the message, with no dialog scripted, and the five stored pairs
    // remain as they were. A right click is still needed to leave the mode.
    Click(&TForm1::StepOrnPoints, {77, 88});
    Ui.Verify();
    EXPECT_EQ(form.OrnPointCount, 5);
    EXPECT_EQ(ImageControlPoints, image);
    EXPECT_EQ(GroundControlPoints, ground);
    Click(&TForm1::StepOrnPoints, {77, 88}, mbRight);
    EXPECT_EQ(form.OrnPointsMode, 0);
    EXPECT_EQ(form.ModeStep, 0);
}

TEST_F(StepsTest, StepsMeasuringShowsCoordinatesDistancesAndTheArea)
{
    TForm1& form = Open();
    form.MeasureMode = 1;
    form.ModeStep = 0;
    form.RunningSum = 0;
    // A right triangle with sides of 300, 400 and 500 m, closed by a click on its start. The
    // running sum must come to 1200 m.
    const TPoint pts[] = {{0, 0}, {300, 0}, {300, 400}, {0, 0}};
    Click(&TForm1::StepMeasure, pts[0]);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "X=" + FormatFixed(kTop, 8, 2) + " Y=" + FormatFixed(kLeft, 9, 2));
    Click(&TForm1::StepMeasure, pts[1]);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "X=" + FormatFixed(kTop, 8, 2) + " Y=" + FormatFixed(kLeft + 300, 9, 2) +
                                                 "  L=" + FormatFixed(300, 10, 1) + " м. Сумма=" +
                                                 FormatFixed(300, 10, 1) + " м.");
    // a redraw that empties the work arrays: the measurement starts again
    // at the next click instead of measuring from a point that is gone
    const TDn kept = WorkPoints;
    const TNn keptScreen = ScreenPoints;
    WorkPoints.clear();
    Click(&TForm1::StepMeasure, {50, 60});
    // ModeStep said two points and WorkPoints held none. The step takes this click as the first of
    // a new measurement, so no distance is shown.
    EXPECT_EQ(form.ModeStep, 1);
    EXPECT_EQ(form.RunningSum, 0);
    EXPECT_EQ(form.StatusBar1->PanelText(4).find("L="), std::string::npos);
    // Puts the measurement back by hand to its state after the second click. The counter, the sum
    // and both arrays have to agree, or the next click would start afresh.
    form.ModeStep = 2;
    form.RunningSum = 300;
    WorkPoints = kept;
    ScreenPoints = keptScreen;
    Click(&TForm1::StepMeasure, pts[2]);
    Click(&TForm1::StepMeasure, pts[3]);
    EXPECT_DOUBLE_EQ(form.RunningSum, 300 + 400 + 500);
    EXPECT_EQ(form.ModeStep, 4);
    form.GeocordButton->SetDown(true);
    Click(&TForm1::StepMeasure, {9, 9}, mbRight);
    // 300 × 400 / 2 = 60 000 m² is 6 hectares, shown also as 0.06 square kilometres.
    const double ha = 300.0 * 400 / 2 / 10000;
    EXPECT_DOUBLE_EQ(form.MeasuredValue, ha);
    EXPECT_EQ(form.StatusBar1->PanelText(4),
              "Площадь=" + FormatFixed(ha / 100, 10, 2) + " кв.км  =" + FormatFixed(ha, 10, 2) + " га");
    EXPECT_EQ(form.MeasureMode, 0);
    EXPECT_FALSE(form.GeocordButton->Down());
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_TRUE(ScreenPoints.empty());
}

TEST_F(StepsTest, StepsOnAGeographicMapDistancesAreThoseOfThePlane)
{
    TForm1& form = Open();
    // a sheet kept in radians: 100 000 pixels a radian
    CoordKind = 2;
    ActiveOrn.Kind = 2;
    ActiveOrn.Units = 1;
    AxialMeridian = 69.0 * M_PI / 180;
    // At 100 000 pixels a radian the click at (100, 200) is 0.002 radians south and 0.001 east of
    // this corner.
    ViewXTop = 41.2 * M_PI / 180;
    ViewYLeft = 68.9 * M_PI / 180;
    ViewScale = 100000;
    for (uint8_t degrees : {0, 1}) {
        form.MeasureMode = 1;
        form.MeasureInDegrees = degrees;
        form.ModeStep = 0;
        form.RunningSum = 0;
        Click(&TForm1::StepMeasure, {100, 200});
        const TXY a = At(100, 200), b = At(400, 250);
        if (degrees) {
            EXPECT_EQ(form.StatusBar1->PanelText(4), GeoKor2(a.X, a.Y));
        }
        Click(&TForm1::StepMeasure, {400, 250});
        double ax = 0, ay = 0, bx = 0, by = 0;
        Mblxy(a.X, a.Y, AxialMeridian, ax, ay);
        Mblxy(b.X, b.Y, AxialMeridian, bx, by);
        // Both points are projected first and the distance is taken between the results. The
        // offset of 500 000 is left out, since it would cancel in the difference.
        const double d = std::hypot(bx - ax, by - ay);
        EXPECT_NEAR(form.RunningSum, d, 1e-6);
        const std::string shown = form.StatusBar1->PanelText(4);
        const std::string plane = "X=" + FormatFixed(bx, 8, 2) + " Y=" + FormatFixed(by + 500000, 9, 2);
        // rfind with position 0 can match only at the start, so this checks what the text begins
        // with and leaves the distance after it unread.
        EXPECT_EQ(shown.rfind(degrees ? GeoKor2(b.X, b.Y) : plane, 0), 0u) << shown;
        Click(&TForm1::StepMeasure, {0, 0}, mbRight);
    }
}

TEST_F(StepsTest, StepsATwoPointMeasurementShowsNoAreaAndPreciseMeasuringSnaps)
{
    TForm1& form = Open();
    // With Precision checked, each measuring click must hit a vertex. The sum is then the exact
    // distance between two vertices, although both clicks are a pixel or two off.
    form.Precision->SetChecked(true);
    form.MeasureMode = 1;
    form.ModeStep = 0;
    form.RunningSum = 0;
    // A value that no measurement here would give. Two points enclose no area, so ending the
    // measurement must leave both this value and the status text as they were.
    form.MeasuredValue = 5;
    Ui.ExpectMessage("Точка не найдена");
    Click(&TForm1::StepMeasure, {900, 20});
    Ui.Verify();
    EXPECT_EQ(form.ModeStep, 0);
    const TDn& line = ObjectList[1]->Points;
    Click(&TForm1::StepMeasure, {Px(line[0]).x + 1, Px(line[0]).y + 1});
    Click(&TForm1::StepMeasure, {Px(line[1]).x - 2, Px(line[1]).y});
    const double d = std::hypot(line[1].X - line[0].X, line[1].Y - line[0].Y);
    EXPECT_DOUBLE_EQ(form.RunningSum, d);
    const std::string shown = form.StatusBar1->PanelText(4);
    EXPECT_NE(shown.find("Сумма=" + FormatFixed(d, 10, 1)), std::string::npos) << shown;
    Click(&TForm1::StepMeasure, {0, 0}, mbRight);
    EXPECT_EQ(form.StatusBar1->PanelText(4), shown);
    EXPECT_EQ(form.MeasuredValue, 5);
    EXPECT_EQ(form.MeasureMode, 0);
}

} // namespace
