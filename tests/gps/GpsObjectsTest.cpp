// Lines built from ranges of survey point numbers, the removal of the
// imported points, and the commands that start and cancel digitising.
#include "GpsTestKit.h"

#include "gps/GpsProcUnit.h"
#include "support/RecordingCanvas.h"

namespace {

using gpstest::TGpsTest;

class GpsPointRange : public TGpsTest {
protected:
    // Survey points numbered as given, point i at (1000 + 10 i, 2000 + i),
    // height 100 + i, imported; a map, a code and a layer chosen.
    TForm1& FormWithPoints(const std::vector<int32_t>& numbers)
    {
        TForm1& f = Form();
        GpsPoints.clear();
        for (size_t i = 0; i < numbers.size(); ++i)
            GpsPoints.push_back(RGps{numbers[i], 1000.0 + 10 * static_cast<double>(i), 2000.0 + static_cast<double>(i),
                                     100.0 + static_cast<double>(i), "p"});
        GpsPoints.push_back(RGps{});
        PointsToObjects();
        f.MapFileName = Path("survey.OUT");
        CurrentCode = 2110;
        CurrentLayer = 2;
        ViewXTop = 1100;
        ViewYLeft = 1990;
        ViewScale = 1;
        f.MapCanvas = &Canvas;
        return f;
    }
    void AskRange(const std::string& a, const std::string& b)
    {
        Script().ExpectInput("", a);
        Script().ExpectInput("", b);
    }
    const TObj& LastObject() const { return *ObjectList.back(); }
    // The vertices' survey point indices (by X).
    static std::vector<int> Indices(const TObj& o)
    {
        std::vector<int> out;
        for (const TXY& p : o.Points) out.push_back(static_cast<int>((p.X - 1000) / 10));
        return out;
    }

    TRecordingCanvas Canvas;
};

TEST_F(GpsPointRange, ARangeGivesALineThroughItsPointsFromThePredecessorOfTheFirst)
{
    TForm1& f = FormWithPoints({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const size_t before = ObjectList.size();
    AskRange("3", "7");
    f.CreaObjNomrButton->trigger();
    ASSERT_EQ(ObjectList.size(), before + 1);
    const TObj& line = LastObject();
    EXPECT_EQ(Indices(line), (std::vector<int>{2, 3, 4, 5, 6})); // points 3 .. 7
    EXPECT_EQ(line.PointCount, 5);
    EXPECT_EQ(line.Kind, 2);
    EXPECT_EQ(line.Shape, 0);
    EXPECT_EQ(line.Code, 2110);
    EXPECT_EQ(line.Layer, 2);
    EXPECT_EQ(line.StartNode, -1);
    EXPECT_EQ(line.EndNode, -1);
    EXPECT_EQ(line.Label, "");
    // the next number after the survey points
    EXPECT_EQ(line.Number, 11);
    // the height of its first vertex's survey point
    EXPECT_DOUBLE_EQ(line.Elevation, 102);
    EXPECT_EQ(CurrentObject, &line);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_TRUE(WorkPoints.empty());
    // each matched point is joined to its predecessor on the screen
    EXPECT_EQ(Canvas.Count("LineTo"), 4);
    const auto moves = Canvas.Shorts("MoveTo");
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[0], "MoveTo(12,80)"); // point 3: Y 2002, X 1020
    const std::vector<std::string> texts = {Script().Prompts[0].Caption, Script().Prompts[1].Caption};
    EXPECT_EQ(texts, (std::vector<std::string>{"Начальный пикет", "Конечный пикет"}));
}

TEST_F(GpsPointRange, ALaterMatchThatDoesNotFollowPutsItsPredecessorInPlace)
{
    // numbers 1 5 2 6: the range 4 .. 6 matches 5 (index 1) and 6 (index 3)
    TForm1& f = FormWithPoints({1, 5, 2, 6});
    AskRange("4", "6");
    f.CreaObjNomrButtonClick();
    EXPECT_EQ(Indices(LastObject()), (std::vector<int>{0, 2, 3}));
}

TEST_F(GpsPointRange, TwoPointsOfOneNumberAreBothTaken)
{
    TForm1& f = FormWithPoints({1, 2, 2, 3});
    AskRange("1", "2");
    f.CreaObjNomrButtonClick();
    EXPECT_EQ(Indices(LastObject()), (std::vector<int>{0, 1, 2}));
}

TEST_F(GpsPointRange, ARangeThatMatchesNothingMakesNoObject)
{
    struct TCase {
        const char* A;
        const char* B;
    };
    // the first point has no predecessor; the last point's number as the first
    for (const TCase& c : {TCase{"0", "1"}, TCase{"10", "20"}, TCase{"7", "3"}}) {
        TForm1& f = FormWithPoints({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        const size_t before = ObjectList.size();
        AskRange(c.A, c.B);
        Script().ExpectMessage("не найдены");
        f.CreaObjNomrButtonClick();
        Script().Verify();
        EXPECT_EQ(ObjectList.size(), before) << c.A << ".." << c.B;
        EXPECT_EQ(f.ModifiedFlags[0], 0);
        EXPECT_TRUE(WorkPoints.empty());
    }
}

TEST_F(GpsPointRange, BadNumbersAreAskedAgainAndCancelEndsTheCommand)
{
    TForm1& f = FormWithPoints({1, 2, 3});
    Script().ExpectInput("", "abc");
    Script().ExpectMessage("Ошибка - не допустимый символ.");
    Script().ExpectInput("", "");
    Script().ExpectMessage("Ошибка - не допустимый символ.");
    Script().ExpectInput("", "1");
    Script().ExpectInput("", "2.5");
    Script().ExpectMessage("Ошибка - не допустимый символ.");
    Script().ExpectInput("", "3");
    f.CreaObjNomrButtonClick();
    EXPECT_EQ(Indices(LastObject()), (std::vector<int>{0, 1, 2}));

    const size_t before = ObjectList.size();
    Script().ExpectInput("", "1");
    Script().ExpectInput("", std::nullopt);
    f.CreaObjNomrButtonClick();
    EXPECT_EQ(ObjectList.size(), before);
}

TEST_F(GpsPointRange, RefusesWithoutAMapCodeLayerOrImport)
{
    struct TCase {
        const char* Message;
        std::function<void(TForm1&)> Break;
    };
    const TCase cases[] = {
        {"Нет карты.", [](TForm1& f) { f.MapFileName.clear(); }},
        {"Присвойте семантику!", [](TForm1&) { CurrentCode = -1; }},
        {"Укажите слой!", [](TForm1&) { CurrentLayer = -1; }},
        {"Импортируйте исходный файл.", [](TForm1&) { GpsPoints.clear(); }},
    };
    for (const TCase& c : cases) {
        TForm1& f = FormWithPoints({1, 2, 3});
        c.Break(f);
        const size_t before = ObjectList.size();
        Script().ExpectMessage(c.Message);
        f.CreaObjNomrButtonClick();
        Script().Verify();
        EXPECT_EQ(ObjectList.size(), before) << c.Message;
    }
}

TEST_F(GpsPointRange, DeletingTheSurveyPointsKeepsCodedPointsAndOtherObjects)
{
    TForm1& f = FormWithPoints({1, 2, 3, 3});
    ObjectList[1]->Code = 3300; // point 2 was given a code
    auto line = std::make_unique<TObj>();
    line->Number = 1;
    line->Kind = 2;
    line->Code = 0;
    line->SetPoints({{0, 0}, {1, 1}});
    AppendObject(std::move(line));
    // a coded point of a survey point's number, before it in the list
    auto coded = std::make_unique<TObj>();
    coded->Number = 3;
    coded->Kind = 1;
    coded->Code = 12;
    coded->SetPoints({{5, 5}});
    ObjectList.insert(ObjectList.begin(), std::move(coded));

    f.DeletGpsButton->trigger();
    ASSERT_EQ(ObjectList.size(), 3u);
    EXPECT_EQ(ObjectList[0]->Code, 12);
    EXPECT_EQ(ObjectList[1]->Code, 3300);
    EXPECT_EQ(ObjectList[2]->Kind, 2);
    EXPECT_EQ(f.ModifiedFlags[0], 1);
    EXPECT_EQ(Canvas.Calls.size(), 0u); // nothing redrawn

    f.ModifiedFlags[0] = 0;
    f.DeletGpsButtonClick();
    EXPECT_EQ(ObjectList.size(), 3u);
    EXPECT_EQ(f.ModifiedFlags[0], 0);
}

class GpsCreation : public TGpsTest {};

TEST_F(GpsCreation, PointCommandArmsDigitisingOfPointObjects)
{
    TForm1& f = Form();
    CurrentCode = 3300;
    CurrentLayer = 0;
    f.FindObjectMode = 1;
    f.FindButton->SetDown(true);
    f.BlinkOn = 1;
    WorkPoints = {{1, 1}};
    ScreenPoints2 = {{1, 1}};
    ScreenPoints3 = {{1, 1}};
    f.PointMenu->trigger();
    EXPECT_EQ(f.CreateMode, 1);
    EXPECT_EQ(CurrentKind, 1);
    EXPECT_EQ(CurrentShape, 0);
    EXPECT_EQ(NewStartNode, -1);
    EXPECT_EQ(NewEndNode, -1);
    EXPECT_EQ(f.ModeStep, 0);
    EXPECT_EQ(f.FindObjectMode, 0);
    EXPECT_FALSE(f.FindButton->Down());
    EXPECT_EQ(f.BlinkOn, 0);
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_TRUE(ScreenPoints2.empty());
    EXPECT_TRUE(ScreenPoints3.empty());

    f.LineMenu->trigger();
    EXPECT_EQ(CurrentKind, 2);
    f.AreaObjMenu->trigger();
    EXPECT_EQ(CurrentKind, 3);
    EXPECT_EQ(f.CreateMode, 1);

    f.ModeStep = 4;
    WorkPoints = {{1, 1}};
    f.OtmenaCrea->trigger();
    EXPECT_EQ(f.CreateMode, 0);
    EXPECT_EQ(f.ModeStep, 0);
    EXPECT_TRUE(WorkPoints.empty());
}

TEST_F(GpsCreation, DigitisingNeedsACodeAndALayer)
{
    TForm1& f = Form();
    Script().ExpectMessage("Присвойте семантику!");
    f.PointMenuClick();
    EXPECT_EQ(f.CreateMode, 0);
    EXPECT_EQ(CurrentKind, 1); // the kind is set all the same
    CurrentCode = 10;
    Script().ExpectMessage("Укажите слой!");
    f.LineMenuClick();
    EXPECT_EQ(f.CreateMode, 0);
    EXPECT_EQ(CurrentKind, 2);
}

} // namespace
