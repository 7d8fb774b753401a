// The sheet commands: the orientation fit, the sheet corners from the
// nomenclature, dividing the map, the coordinate grid, the sheet shift, the
// theoretical size and the design rectangle's parameters.
#include "MapWinTestSupport.h"

#include "dialogkit/DivideMapUnit1.h"
#include "dialogkit/EchelUnit.h"
#include "dialogkit/PrnEshelUnit.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/TransformUnit.h"
#include "model/UzelsUnit.h"
#include "model/ViewUnit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class SheetCmds : public TSmallMapTest {
protected:
    // The small plane map (sheet 4300000..4301000 north, 500000..501000
    // east) open on the recording canvas.
    TForm1& Open()
    {
        TForm1& form = OpenSmallMap(Canvas, true);
        return form;
    }
    std::vector<TXY> AllPoints() const
    {
        std::vector<TXY> pts;
        for (const auto& o : ObjectList) pts.insert(pts.end(), o->Points.begin(), o->Points.end());
        for (const auto& n : NameList) pts.insert(pts.end(), n->Points.begin(), n->Points.end());
        return pts;
    }
    // A dialog answered by typing into its line edits and pressing a button.
    void ExpectTyped(const std::string& form, std::vector<std::pair<const char*, std::string>> typed,
                     const char* button, int result = mrOk)
    {
        Ui.ExpectModal(
            [=](QDialog& d) {
                for (const auto& [name, text] : typed) d.findChild<QLineEdit*>(name)->setText(QString::fromStdString(text));
                if (button) d.findChild<QPushButton*>(button)->click();
                return result;
            },
            form);
    }
    void ExpectCancel(const std::string& form)
    {
        Ui.ExpectModal([](QDialog&) { return int(mrCancel); }, form);
    }
    TRecordingCanvas Canvas;
};

// ---- the orientation fit

TEST_F(SheetCmds, TheFitWantsControlPoints)
{
    TForm1& form = StartWithClassifier();
    form.MapFileName = InWork("scan.bmp");
    form.OrnPointsMode = 1;
    form.ModeStep = 3;
    Ui.ExpectMessage("Не указаны ориентирные точки.");
    form.OrnExecute->trigger();
    EXPECT_EQ(form.OrnPointsMode, 0);
    EXPECT_EQ(form.ModeStep, 0);
    EXPECT_FALSE(FileExists(InWork("scan.dor")));
}

TEST_F(SheetCmds, FiveControlPointsFitWithTheFirstFourAndTheViewBecomesTheSheet)
{
    TForm1& form = StartWithClassifier();
    form.MapFileName = InWork("scan.bmp");
    form.MapExtension.clear();
    CoordKind = 1;
    const int px[5][2] = {{0, 0}, {1000, 0}, {0, 800}, {1000, 800}, {500, 400}};
    for (int i = 0; i < 5; ++i) {
        ImageControlPoints[i] = {double(px[i][0]), double(px[i][1])};
        GroundControlPoints[i] = {4301000.0 - px[i][1], 500000.0 + px[i][0]};
    }
    GroundControlPoints[4].X += 50; // the fifth point is wrong, and not used
    form.OrnPointCount = 5;
    form.OrnPointsMode = 1;
    form.UzelsMenu->SetEnabled(false);
    form.OrnPresizMenu->SetVisible(false);
    Ui.ExpectModal(
        [](QDialog& d) {
            // the residuals of the four points used, all but nothing
            auto* grid = d.findChild<QWidget*>("StringGrid1");
            EXPECT_NE(grid, nullptr);
            return int(mrOk);
        },
        "RezOrnForm");
    form.OrnExecute->trigger();
    Ui.Verify();
    EXPECT_EQ(form.OrnPointCount, 4);
    EXPECT_EQ(form.OrnPointsMode, 0);
    EXPECT_TRUE(WorkPoints.empty());
    ASSERT_TRUE(FileExists(InWork("scan.orm")));
    EXPECT_TRUE(FileExists(InWork("scan.ort")));
    ASSERT_TRUE(FileExists(InWork("scan.dor")));
    EXPECT_EQ(ReadDorFile(InWork("scan.dor")).size(), 4u);
    EXPECT_EQ(ReadOrnFile(InWork("scan.orm")), ActiveOrn);
    EXPECT_EQ(ViewXTop, ActiveOrn.Xmax);
    EXPECT_EQ(ViewXBottom, ActiveOrn.Xmin);
    EXPECT_EQ(ViewYRight, ActiveOrn.Ymax);
    EXPECT_EQ(ViewYLeft, ActiveOrn.Ymin);
    EXPECT_NEAR(ActiveOrn.Xmax, 4301000, 1e-3);
    EXPECT_NEAR(ActiveOrn.Ymax, 501000, 1e-3);
    long double scale = 0;
    FitViewScale(*form.MapCanvas, scale, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
    EXPECT_EQ(ViewScale, scale);
    EXPECT_TRUE(form.UzelsMenu->Enabled());
    EXPECT_TRUE(form.OrnPresizMenu->Visible());
    EXPECT_EQ(form.MapExtension, ".bim");
}

TEST_F(SheetCmds, GeographicPointsTakeTheAxialMeridianOfTheirMeanLongitudesZone)
{
    TForm1& form = StartWithClassifier();
    form.MapFileName = InWork("scan.bmp");
    form.MapExtension = ".bin";
    CoordKind = 2;
    const double lon[3] = {65, 66, 67};
    const int px[3][2] = {{0, 0}, {1000, 0}, {2000, 900}};
    for (int i = 0; i < 3; ++i) {
        ImageControlPoints[i] = {double(px[i][0]), double(px[i][1])};
        GroundControlPoints[i] = {Rad2(40, 0, 0) - Rad2(0, 0, px[i][1]), Rad2(lon[i], 0, 0)};
    }
    form.OrnPointCount = 3;
    form.RunningSum = 65 + 66 + 67;
    // radians chosen: the record goes to ".orn" and the map family is ".bis"
    Ui.ExpectModal(
        [](QDialog& d) {
            d.findChild<QRadioButton*>("RadioButton2")->setChecked(true);
            d.findChild<QPushButton*>("Button1")->click();
            return int(mrOk);
        },
        "MetrRadForm");
    Ui.ExpectModal([](QDialog&) { return int(mrOk); }, "RezOrnForm");
    form.OrnExecute->trigger();
    Ui.Verify();
    EXPECT_DOUBLE_EQ(form.RunningSum, 66);
    EXPECT_DOUBLE_EQ(AxialMeridian, Rad2(69, 0, 0));
    EXPECT_DOUBLE_EQ(ActiveOrn.L0, Rad2(69, 0, 0));
    EXPECT_EQ(form.OrnPointCount, 3);
    EXPECT_TRUE(FileExists(InWork("scan.orn")));
    EXPECT_EQ(ActiveOrn.Units, 1);
    EXPECT_EQ(form.MapExtension, ".bis");
}

TEST_F(SheetCmds, ARefusedFitLeavesTheLongitudeSumForAnotherTry)
{
    TForm1& form = StartWithClassifier();
    form.MapFileName = InWork("scan.bmp");
    CoordKind = 2;
    ImageControlPoints[0] = {10, 10};
    GroundControlPoints[0] = {Rad2(40, 0, 0), Rad2(66, 0, 0)};
    form.OrnPointCount = 1; // one point fits nothing
    form.RunningSum = 66;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Ui.ExpectModal([](QDialog&) { return int(mrOk); }, "MetrRadForm");
        Ui.ExpectMessage("");
        form.OrnExecute->trigger();
        Ui.Verify();
        EXPECT_DOUBLE_EQ(form.RunningSum, 66);
        EXPECT_DOUBLE_EQ(AxialMeridian, Rad2(69, 0, 0));
    }
    EXPECT_FALSE(FileExists(InWork("scan.dor")));
}

TEST_F(SheetCmds, TheAxialMeridianOfAGeographicSheetFollowsTheBandOfAnyLongitude)
{
    struct TCase {
        double Mean, Meridian;
    };
    const TCase cases[] = {{66, 69}, {0.5, 3}, {-1, -3}, {-6, -3}, {-7, -9}, {-179, -177}, {179, 177}};
    TForm1& form = StartWithClassifier();
    form.MapFileName = InWork("scan.bmp");
    CoordKind = 2;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mean);
        ImageControlPoints[0] = {10, 10};
        GroundControlPoints[0] = {Rad2(40, 0, 0), Rad2(c.Mean, 0, 0)};
        form.OrnPointCount = 1; // one point fits nothing: the meridian is all that is set
        form.RunningSum = c.Mean;
        Ui.ExpectModal([](QDialog&) { return int(mrOk); }, "MetrRadForm");
        Ui.ExpectMessage("");
        form.OrnExecute->trigger();
        Ui.Verify();
        EXPECT_NEAR(AxialMeridian, Rad2(c.Meridian, 0, 0), 1e-12);
    }
}

// ---- sheet corners

TEST_F(SheetCmds, SheetCornersWantAScaleAndAskTheNomenclature)
{
    TForm1& form = StartWithClassifier();
    ExpectCancel("EchelForm");
    Ui.ExpectMessage("Не указан масштаб");
    form.N42Button->trigger();
    Ui.Verify();

    // 1963: the prompt tells to leave out the U; a nomenclature that does not
    // decode is reported by the sheet dialog
    Ui.ExpectModal(
        [](QDialog& d) {
            auto& f = static_cast<TEchelForm&>(d);
            f.Scales[6]->setChecked(true); // 1:10 000
            return int(mrOk);
        },
        "EchelForm");
    Ui.ExpectInput("Номенклатуру вводить без буквы U", std::string("???"));
    Ui.ExpectMessage("");
    form.N63Button->trigger();
    Ui.Verify();
    EXPECT_EQ(SheetScale, 10000);
    EXPECT_EQ(SheetNomenclature, "???");

    // the nomenclature question cancelled: no sheet window, nothing reported
    Ui.ExpectModal(
        [](QDialog& d) {
            static_cast<TEchelForm&>(d).Scales[6]->setChecked(true);
            return int(mrOk);
        },
        "EchelForm");
    Ui.ExpectInput("", std::nullopt); // the 1942 question has no prompt
    form.N42Button->trigger();
    Ui.Verify();
    EXPECT_EQ(SheetNomenclature, "???");
    ASSERT_GE(Ui.Prompts.size(), 2u);
    for (const TPrompt& p : Ui.Prompts) {
        if (p.Kind == TPromptKind::Input) {
            EXPECT_EQ(p.Caption, "Номенклатура");
        }
    }
}

// ---- dividing the map

TEST_F(SheetCmds, DividingWithTheDialogCancelledChangesNothing)
{
    TForm1& form = Open();
    const auto before = ObjectFields();
    const double top = ViewXTop, left = ViewYLeft;
    ExpectCancel("DivideMapFrm1");
    form.DivideMapMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(ObjectFields(), before);
    EXPECT_EQ(ViewXTop, top);
    EXPECT_EQ(ViewYLeft, left);
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

TEST_F(SheetCmds, DividingKeepsWhatLiesInsideTheNewSheetAndTakesItsExtents)
{
    TForm1& form = Open();
    // the south-west quarter: the line's first vertex (4300100, 500100) and
    // the area (4300200..4300400, 500200..500400) inside, the point
    // (4300500, 500500) outside
    ExpectTyped("DivideMapFrm1",
                {{"Edit1", "4300450"}, {"Edit2", "500000"}, {"Edit3", "4300450"}, {"Edit4", "500450"},
                 {"Edit5", "4300000"}, {"Edit6", "500450"}, {"Edit7", "4300000"}, {"Edit8", "500000"}},
                "Button1");
    form.DivideMapMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(ViewXTop, 4300450);
    EXPECT_EQ(ViewXBottom, 4300000);
    EXPECT_EQ(ViewYLeft, 500000);
    EXPECT_EQ(ViewYRight, 500450);
    EXPECT_TRUE(ObjectList[0]->IsEmptied()); // the point outside
    EXPECT_FALSE(ObjectList[2]->IsEmptied());
    for (const auto& o : ObjectList) {
        if (o->IsEmptied()) continue;
        for (const TXY& p : o->Points) {
            EXPECT_LE(p.X, 4300450 + 1e-6);
            EXPECT_LE(p.Y, 500450 + 1e-6);
        }
    }
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_EQ(form.ModifiedFlags[0], 1);
}

TEST_F(SheetCmds, DividingAnEmptySheetIsRefused)
{
    TForm1& form = Open();
    const auto before = ObjectFields();
    const double top = ViewXTop;
    ExpectTyped("DivideMapFrm1",
                {{"Edit1", "4300450"}, {"Edit2", "500000"}, {"Edit3", "4300450"}, {"Edit4", "500000"},
                 {"Edit5", "4300450"}, {"Edit6", "500000"}, {"Edit7", "4300450"}, {"Edit8", "500000"}},
                "Button1");
    Ui.ExpectMessage("");
    form.DivideMapMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(ObjectFields(), before);
    EXPECT_EQ(ViewXTop, top);
}

TEST_F(SheetCmds, WithoutAMapTheSheetCommandsSaySo)
{
    TForm1& form = StartWithClassifier();
    form.BlinkOn = 1;
    for (TMenuItem* m : {form.DivideMapMenu, form.MoveTrap, form.TeoretMenu, form.ParamUslMenu}) {
        m->SetEnabled(true);
        Ui.ExpectMessage("Нет карты.");
        m->trigger();
        Ui.Verify();
    }
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_EQ(form.DesignScaleFactor, 0);
}

// ---- the coordinate grid

TEST_F(SheetCmds, TheGridWantsTheSheetCornersInRadians)
{
    TForm1& form = Open();
    Ui.ExpectMessage("Создайте файл - " + InWork("map.ort"));
    form.SetkaMenu->trigger();
    Ui.Verify();

    WriteOrtFile(InWork("map.ort"), {{4301000, 500000}, {4301000, 501000}, {4300000, 501000}, {4300000, 500000}});
    ScaleDenominator = 25000;
    Ui.ExpectInput("Шаг сетки в метрах", std::string("1000"));
    Ui.ExpectMessage("Ошибка " + InWork("map.ort"));
    form.SetkaMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(Ui.Prompts[1].Detail, "1000");
    EXPECT_EQ(form.OrnPointCount, 4);
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(SheetCmds, TheGridStepQuestionCancelledDrawsNothing)
{
    TForm1& form = Open();
    WriteOrtFile(InWork("map.ort"), {{Rad2(38, 50, 0), Rad2(62, 0, 0)}, {Rad2(38, 50, 0), Rad2(62, 15, 0)},
                                     {Rad2(38, 40, 0), Rad2(62, 15, 0)}, {Rad2(38, 40, 0), Rad2(62, 0, 0)}});
    Ui.ExpectInput("Шаг сетки в метрах", std::nullopt);
    form.SetkaMenu->trigger();
    Ui.Verify();
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(SheetCmds, TheGridStepIsReadUpToABlankAndDrawnOverTheSheet)
{
    TForm1& form = Open();
    const double b1 = Rad2(38, 50, 0), b2 = Rad2(38, 40, 0), l1 = Rad2(62, 0, 0), l2 = Rad2(62, 15, 0);
    WriteOrtFile(InWork("map.ort"), {{b1, l1}, {b1, l2}, {b2, l2}, {b2, l1}});
    ScaleDenominator = 50000;
    Ui.ExpectInput("Шаг сетки в метрах", std::string("500 0"));
    form.SetkaMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(Ui.Prompts[0].Detail, "2000");
    // the grid of a 500 m step, as the grid routine draws it
    TRecordingCanvas grid;
    grid.Pen.Style = psSolid;
    ASSERT_TRUE(DrawCoordinateGrid(grid, 500, ReadOrtFile(InWork("map.ort"))));
    ASSERT_FALSE(grid.Calls.empty());
    ASSERT_EQ(Canvas.Calls.size(), grid.Calls.size());
    for (size_t i = 0; i < grid.Calls.size(); ++i) EXPECT_EQ(Canvas.Calls[i].Short(), grid.Calls[i].Short());
}

// ---- the sheet shift

TEST_F(SheetCmds, TheShiftMovesObjectsNamesAndNodesByTheTypedMetres)
{
    TForm1& form = Open();
    AddNode(4300500, 500500);
    const auto before = AllPoints();
    ExpectTyped("MoveList", {{"Edit1", "100"}, {"Edit2", "50 м"}}, "Button1");
    form.MoveTrap->trigger();
    Ui.Verify();
    const auto after = AllPoints();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_DOUBLE_EQ(after[i].X, before[i].X + 100);
        EXPECT_DOUBLE_EQ(after[i].Y, before[i].Y + 50);
    }
    EXPECT_DOUBLE_EQ(NodeList[0]->X, 4300600);
    EXPECT_DOUBLE_EQ(NodeList[0]->Y, 500550);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.ModifiedFlags[1], 1);
    EXPECT_EQ(form.NodesModified, 1);
}

TEST_F(SheetCmds, TheShiftDialogCancelledChangesNothing)
{
    TForm1& form = Open();
    AddNode(4300500, 500500);
    const auto before = AllPoints();
    ExpectTyped("MoveList", {{"Edit1", "100"}, {"Edit2", "50"}}, nullptr, mrCancel);
    form.MoveTrap->trigger();
    Ui.Verify();
    EXPECT_EQ(AllPoints(), before);
    EXPECT_DOUBLE_EQ(NodeList[0]->X, 4300500);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    EXPECT_EQ(form.ModifiedFlags[1], 0);
    EXPECT_EQ(form.NodesModified, 0);
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(SheetCmds, OnASheetInRadiansTheShiftIsThirtyAndTwentyThreeMetresASecond)
{
    TForm1& form = Open();
    CoordKind = 2;
    ActiveOrn.Units = 1;
    const auto before = AllPoints();
    ExpectTyped("MoveList", {{"Edit1", "60"}, {"Edit2", "-23"}}, "Button1");
    form.MoveTrap->trigger();
    const auto after = AllPoints();
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_DOUBLE_EQ(after[i].X, before[i].X + Rad2(0, 0, 2));
        EXPECT_DOUBLE_EQ(after[i].Y, before[i].Y + Rad2(0, 0, -1));
    }
}

// ---- the theoretical size

class SheetCmdsTeoret : public SheetCmds {
protected:
    // What the correction does to a vertex, by the mean residuals A (north)
    // and B (east).
    TXY Sheared(TXY p, double A, double B) const
    {
        const double xc = (ViewXTop + ViewXBottom) / 2, yc = (ViewYRight + ViewYLeft) / 2;
        const double kx = A / ((ViewYRight - ViewYLeft) / 2), ky = B / ((ViewXTop - ViewXBottom) / 2);
        const double y0 = p.Y;
        p.Y += ky * (p.X - xc);
        p.X += kx * (y0 - yc);
        return p;
    }
};

TEST_F(SheetCmdsTeoret, WithoutTheResidualsFileNothingIsCorrected)
{
    TForm1& form = Open();
    const auto before = ObjectFields();
    form.MeasureMode = 1;
    Ui.ExpectMessage("Файл не существует  " + InWork("map.dor"));
    form.TeoretMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(ObjectFields(), before);
    EXPECT_EQ(form.MeasureMode, 0); // the modes were reset first
}

TEST_F(SheetCmdsTeoret, TheMeanResidualsStretchTheMapAboutTheViewCentre)
{
    TForm1& form = Open();
    WriteDorFile(InWork("map.dor"), {{4, 3}, {0, 5}, {9, 9}, {6, 9}});
    const double a = (4 + 6) / 2.0, b = (3 + 5) / 2.0;
    const auto before = ObjectFields();
    form.TeoretMenu->SetEnabled(true);
    form.SaveTeorPazm->SetEnabled(false);
    Ui.ExpectMessage("Узлы не созданы.");
    form.TeoretMenu->trigger();
    Ui.Verify();
    for (size_t i = 0; i < before.size(); ++i)
        for (size_t k = 0; k < before[i].Points.size(); ++k) {
            const TXY want = Sheared(before[i].Points[k], -a, b);
            EXPECT_NEAR(ObjectList[i]->Points[k].X, want.X, 1e-6);
            EXPECT_NEAR(ObjectList[i]->Points[k].Y, want.Y, 1e-6);
        }
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.ModifiedFlags[1], 1);
    EXPECT_FALSE(form.TeoretMenu->Enabled());
    EXPECT_TRUE(form.SaveTeorPazm->Enabled());
}

TEST_F(SheetCmdsTeoret, SmallMeansFallBackToSingleResidualsAndTheNodesFollow)
{
    TForm1& form = Open();
    WriteDorFile(InWork("map.dor"), {{1.5, 0.5}, {0, 1}, {0, 0}, {-1, 0}});
    // a node and a name on the line's far end
    const TXY end = ObjectList[1]->Points.back();
    AddNode(end.X, end.Y);
    NameList.front()->Points.front() = end;
    ASSERT_TRUE(WriteNodeFile(InWork("map.uzl")));
    NodeList.clear();
    const TObjFields line = *ObjectList[1];
    form.TeoretMenu->trigger();
    Ui.Verify();
    // a = 0.25 and b = 0.75 are below 2 m: a = dx of the first, b = dy of the second
    for (size_t k = 0; k < line.Points.size(); ++k) {
        const TXY want = Sheared(line.Points[k], -1.5, 1);
        EXPECT_NEAR(ObjectList[1]->Points[k].X, want.X, 1e-6);
        EXPECT_NEAR(ObjectList[1]->Points[k].Y, want.Y, 1e-6);
    }
    ASSERT_EQ(NodeList.size(), 1u);
    // the node and the name stay on the line's end
    const TXY moved = ObjectList[1]->Points.back();
    EXPECT_NEAR(NodeList[0]->X, moved.X, 1e-6);
    EXPECT_NEAR(NodeList[0]->Y, moved.Y, 1e-6);
    EXPECT_NEAR(NameList.front()->Points.front().X, moved.X, 1e-6);
    EXPECT_NEAR(NameList.front()->Points.front().Y, moved.Y, 1e-6);
    EXPECT_EQ(form.NodesModified, 1);
    for (TMenuItem* m : {form.SaveUzls, form.ShowUzls, form.SaveUzlsAs, form.ChangeUzl}) EXPECT_TRUE(m->Enabled());
}

TEST_F(SheetCmdsTeoret, FewerThanFourResidualsAreRefused)
{
    TForm1& form = Open();
    WriteDorFile(InWork("map.dor"), {{4, 3}, {0, 5}, {9, 9}});
    const auto before = ObjectFields();
    Ui.ExpectMessage("меньше четырех");
    form.TeoretMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(ObjectFields(), before);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
}

// ---- the design parameters

void ChooseScale(TScriptedUi& ui, int index)
{
    ui.ExpectModal(
        [=](QDialog& d) {
            auto& f = static_cast<TPrnEshelFrm&>(d);
            f.Scales[index]->setChecked(true);
            f.Button1->click();
            return int(mrOk);
        },
        "PrnEshelFrm");
}

TEST_F(SheetCmds, DesignParametersTakeTheScaleAndTheRectangleSize)
{
    TForm1& form = Open();
    form.BlinkOn = 1;
    form.FindObjectMode = 1;
    ChooseScale(Ui, 4); // 1:10 000, A3
    ExpectTyped("RectUslFrm", {{"Edit1", "250"}, {"Edit2", "120.5"}}, "Button1");
    form.ParamUslMenu->trigger();
    Ui.Verify();
    EXPECT_NEAR(double(form.DesignScaleFactor), 2.3743717, 1e-12);
    EXPECT_EQ(ScaleDenominator, 10000);
    EXPECT_EQ(form.DesignRectWidth, 250);
    EXPECT_EQ(form.DesignRectHeight, 120.5);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_EQ(form.FindObjectMode, 0);

    // a cancelled scale dialog keeps the parameters and the map scale
    ExpectCancel("PrnEshelFrm");
    form.ParamUslMenu->trigger();
    Ui.Verify();
    EXPECT_NEAR(double(form.DesignScaleFactor), 2.3743717, 1e-12);
    EXPECT_EQ(ScaleDenominator, 10000);
    EXPECT_EQ(form.DesignRectWidth, 250);

    // on a geographic sheet in radians the size becomes seconds of arc
    CoordKind = 2;
    CoordUnits = 1;
    ChooseScale(Ui, 3); // 1:5000
    ExpectTyped("RectUslFrm", {{"Edit1", "46"}, {"Edit2", "90"}}, "Button1");
    form.ParamUslMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(ScaleDenominator, 5000);
    EXPECT_DOUBLE_EQ(form.DesignRectWidth, Rad2(0, 0, 2));
    EXPECT_DOUBLE_EQ(form.DesignRectHeight, Rad2(0, 0, 3));
}

TEST_F(SheetCmds, TheMarginalTextsDialogIsShown)
{
    TForm1& form = Open();
    ExpectCancel("ZaramForm");
    form.ZaramOformMenu->trigger();
    Ui.Verify();
}

} // namespace
