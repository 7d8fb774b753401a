// Screen drawing of objects: the family routines by kind, shape and code,
// pens and brushes from the object, the not-xor erase, the layer filter and
// the failure reports of the whole-map loop.
//
// The view is ViewXTop 1000, ViewYLeft 0, scale 1, so a map point (X, Y)
// is the screen point (Y, 1000 − X); At(x, y) gives the map point of a
// screen point. Where an object's sign comes from linekit or the fills, the
// expected calls are those routines' own calls on a second recording
// canvas, so the tests check which routine draws what, in which order.

#include "ModelTestSupport.h"

#include "linekit/LineRis.h"
#include "model/CharsUnit.h"
#include "model/DrawObjUnit.h"
#include "model/FillUnit.h"
#include "model/ViewUnit.h"
#include "model/ZnakDispUnit.h"
#include "model/ZnakDispUnit5.h"
#include "model/ZnakUnit.h"

#include <QDir>

#include <functional>

namespace {

using TCalls = std::vector<std::string>;

TXY At(int x, int y) { return {1000.0 - y, double(x)}; }

// What a drawing routine records on a canvas of its own.
TCalls Rec(const std::function<void(TCanvas&)>& draw)
{
    TRecordingCanvas c;
    draw(c);
    return c.Shorts();
}

TCalls operator+(TCalls a, const TCalls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// MoveTo the first point, LineTo each next one.
TCalls Segments(const TNn& pts)
{
    TCalls out;
    for (size_t i = 0; i < pts.size(); ++i)
        out.push_back((i ? "LineTo(" : "MoveTo(") + std::to_string(pts[i].x) + "," + std::to_string(pts[i].y) + ")");
    return out;
}

const TNn kLine{{100, 100}, {200, 100}, {200, 200}};
const TNn kSquare{{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}};
const TNn kOpen{{100, 100}, {200, 100}, {200, 200}, {110, 200}};

class DrawObjTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ViewXTop = 1000;
        ViewYLeft = 0;
        ViewScale = 1;
        ScaleFamily = 10;
    }
    void TearDown() override
    {
        ReleaseSignTable();
        ModelTest::TearDown();
    }

    TObj& Add(uint8_t kind, int32_t code, const TNn& pts, uint8_t shape = 0)
    {
        auto o = std::make_unique<TObj>();
        o->Number = static_cast<int32_t>(ObjectList.size()) + 10;
        o->Kind = kind;
        o->Code = code;
        o->Shape = shape;
        o->PenColor = clBlue;
        o->PenWidth = 3;
        o->BrushColor = clGreen;
        o->BrushStyle = bsSolid;
        std::vector<TXY> v;
        for (const TPoint& p : pts) v.push_back(At(p.x, p.y));
        o->SetPoints(v);
        return *AppendObject(std::move(o));
    }

    TCalls Draw(TObj& o, uint8_t highlight = 0)
    {
        Canvas.Clear();
        CurrentObject = &o;
        DrawObject(o, Canvas, highlight);
        return Canvas.Shorts();
    }
};

// ---------------------------------------------------------------------------
// Both families: what is not drawn

TEST_F(DrawObjTest, ObjectWhosePointCountDiffersFromItsListIsNotDrawnInFamily10)
{
    TObj& o = Add(2, 1234, kLine);
    o.PointCount = 2; // a count that lies
    EXPECT_TRUE(Draw(o).empty());
    o.MakeEmpty(); // an emptied object: count 0 beside its vertices
    EXPECT_TRUE(Draw(o).empty());
    ScaleFamily = 5;
    EXPECT_TRUE(Draw(o).empty());
    ScaleFamily = 7; // no such family
    o.PointCount = 3;
    EXPECT_TRUE(Draw(o).empty());
}

TEST_F(DrawObjTest, PenAndBrushComeFromTheObject)
{
    TObj& o = Add(2, 1234, kLine);
    o.PenStyle = psDash;
    o.BrushStyle = bsCross;
    o.PenWidth = 0;
    Draw(o);
    ASSERT_FALSE(Canvas.Calls.empty());
    const TRecordedCall& c = Canvas.Calls.back();
    EXPECT_EQ(c.Pen.Color, clBlue);
    EXPECT_EQ(c.Pen.Style, psDash);
    EXPECT_EQ(c.Pen.Width, 1);
    EXPECT_EQ(c.Brush.Color, clGreen);
    EXPECT_EQ(c.Brush.Style, bsCross);
    EXPECT_EQ(o.PenWidth, 0); // drawn as 1, stored as it was

    o.PenWidth = 0;
    ScaleFamily = 5;
    Draw(o);
    EXPECT_EQ(Canvas.Calls.back().Pen.Width, 0); // family 5 passes it on
    EXPECT_EQ(o.PenWidth, 0);
}

TEST_F(DrawObjTest, HighlightAndVectorizerModeDrawYellow)
{
    TObj& o = Add(2, 1234, kLine);
    Draw(o, 1);
    for (const auto& c : Canvas.Calls) EXPECT_EQ(c.Pen.Color, clYellow);
    Draw(o, 0);
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clBlue);
}

TEST_F(DrawObjTest, TheCanvasPenModeIsTheCallers)
{
    TObj& o = Add(3, 1234, kSquare, 3);
    Canvas.Pen.Mode = pmNotXor;
    Draw(o);
    ASSERT_FALSE(Canvas.Calls.empty());
    for (const auto& c : Canvas.Calls) EXPECT_EQ(c.Pen.Mode, pmNotXor);
}

// ---------------------------------------------------------------------------
// Family 10: circles, points, complex objects

TEST_F(DrawObjTest, CircleIsDrawnThroughItsFirstThreeVerticesAndKeepsTheRest)
{
    TObj& o = Add(2, 1234, {{600, 500}, {500, 400}, {400, 500}, {10, 10}, {20, 20}}, 1);
    const TCalls first = Draw(o);
    EXPECT_EQ(first, TCalls{"Arc(400,400,600,600,600,600,600,600)"});
    EXPECT_EQ(o.PointCount, 5);
    EXPECT_EQ(o.Points.size(), 5u);
    EXPECT_EQ(Draw(o), first); // and again on the next redraw
    EXPECT_TRUE(ScreenPoints.empty());

    o.Shape = 2;
    EXPECT_EQ(Draw(o), Rec([&](TCanvas& c) { Duga(c, {{600, 500}, {500, 400}, {400, 500}}, 3, 1, 1000, 0); }));
    o.SetPoints({At(1, 1), At(2, 2)}); // fewer than three: no figure
    EXPECT_TRUE(Draw(o).empty());
}

TEST_F(DrawObjTest, PointSignPictureOrSmallCircle)
{
    // a sign table with a picture for code 9 only
    SignPicture pic;
    pic.Code = 9;
    pic.Count = 1;
    pic.Color = clRed;
    pic.Dx[0] = 3;
    pic.Dy[0] = 4;
    SignTableFileName = Path("signs.ris");
    WriteRisFile(SignTableFileName, {pic});
    for (const int32_t code : {8, 9}) {
        bool found = true;
        TRecordingCanvas scratch;
        ScreenPointSign10(scratch, 0, 0, code, found);
        ASSERT_FALSE(found) << code;
    }
    TObj& known = Add(1, 9, {{50, 60}, {70, 80}});
    EXPECT_EQ(Draw(known), (TCalls{"SetPixel(50,61,255)", "SetPixel(70,81,255)"}));
    TObj& unknown = Add(1, 8, {{50, 60}, {70, 80}});
    EXPECT_EQ(Draw(unknown), (TCalls{"Ellipse(48,58,52,62)", "Ellipse(68,78,72,82)"}));
    ScaleFamily = 5;
    EXPECT_EQ(Draw(unknown), (TCalls{"Ellipse(48,58,52,62)", "Ellipse(68,78,72,82)"}));

    // code 2020 of family 10 has neither
    ScaleFamily = 10;
    bool found = true;
    TRecordingCanvas scratch;
    ScreenPointSign10(scratch, 0, 0, 2020, found);
    if (!found) {
        unknown.Code = 2020;
        EXPECT_TRUE(Draw(unknown).empty());
    }
}

TEST_F(DrawObjTest, BuiltInPointSignAndTheLabelOfCode3165)
{
    TObj& o = Add(1, 121, {{50, 60}});
    o.PenStyle = psDot;
    EXPECT_EQ(Draw(o), Rec([](TCanvas& c) {
                  bool f;
                  ScreenPointSign10(c, 50, 60, 121, f);
              }));
    EXPECT_EQ(Canvas.Pen.Style, psDot); // set again after the sign

    TObj& label = Add(1, 3165, {{50, 60}});
    label.Label = "Ёлка";
    Draw(label);
    const auto texts = Canvas.Shorts("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "TextOut(44,54,\"Ёл\")");
    for (const auto& c : Canvas.Calls)
        if (c.Op == "TextOut") {
            EXPECT_TRUE(c.Font.Bold());
        }
}

TEST_F(DrawObjTest, ComplexObjectWithItsPartnerDrawsTheTwoLineSign)
{
    TObj& foot = Add(2, 2380, {{100, 120}, {200, 120}});
    TObj& top = Add(4, 2300, {{100, 100}, {200, 100}});
    top.SecondString = std::to_string(foot.Number);
    TNn f{{100, 120}, {200, 120}};
    EXPECT_EQ(Draw(top), Rec([&](TCanvas& c) { DrawTwoLineSign10(c, 2300, {{100, 100}, {200, 100}}, f); }));
    EXPECT_EQ(top.Kind, 4);

    ScaleFamily = 5;
    foot.Code = 3660;
    TNn f5{{100, 120}, {200, 120}};
    EXPECT_EQ(Draw(top), Rec([&](TCanvas& c) { DrawTwoLineSign5(c, 2300, {{100, 100}, {200, 100}}, f5); }));
}

TEST_F(DrawObjTest, ComplexObjectWithoutPartnerIsDrawnAsALineAndStaysComplex)
{
    TObj& other = Add(2, 1234, {{1, 1}, {2, 2}}); // right number, wrong code
    for (const std::string& second : {std::string(), std::to_string(other.Number), std::string("12x"), std::string("777")}) {
        SCOPED_TRACE(second);
        TObj& o = Add(4, 1234, kLine);
        o.SecondString = second;
        EXPECT_EQ(Draw(o), Segments(kLine));
        EXPECT_EQ(o.Kind, 4);
        EXPECT_EQ(Draw(o), Segments(kLine)) << "and so again";
    }
    // an emptied partner is gone
    TObj& foot = Add(2, 2381, {{100, 120}, {200, 120}});
    foot.MakeEmpty();
    TObj& o = Add(4, 1234, kLine);
    o.SecondString = std::to_string(foot.Number);
    EXPECT_EQ(Draw(o), Segments(kLine));
    EXPECT_EQ(o.Kind, 4);
}

TEST_F(DrawObjTest, ASlopeOfTheOtherFamilyKeepsItsPartnerAfterBeingDrawnAsALine)
{
    // 2380 is a foot only in family 10: family 5 draws the slope as a line,
    // and family 10 finds its partner again afterwards
    TObj& foot = Add(2, 2380, {{100, 120}, {200, 120}});
    TObj& top = Add(4, 2300, {{100, 100}, {200, 100}});
    top.SecondString = std::to_string(foot.Number);
    ScaleFamily = 5;
    EXPECT_EQ(Draw(top), Segments({{100, 100}, {200, 100}}));
    ScaleFamily = 10;
    TNn f{{100, 120}, {200, 120}};
    EXPECT_EQ(Draw(top), Rec([&](TCanvas& c) { DrawTwoLineSign10(c, 2300, {{100, 100}, {200, 100}}, f); }));
    EXPECT_EQ(top.Kind, 4);
}

// ---------------------------------------------------------------------------
// Family 10: lines

struct TLineCase {
    int32_t Code;
    std::function<void(TCanvas&, const TNn&)> Sign;
    bool ThenLine;
    bool Thin = false; // the sign drawn with pen width 1
};

TEST_F(DrawObjTest, LineTableOfFamily10)
{
    auto otkos = [](int32_t code, int32_t step) {
        return [=](TCanvas& c, const TNn& p) { ComOtkos(c, code, p, step); };
    };
    const std::vector<TLineCase> cases = {
        {401, otkos(401, 6), true},
        {4750, otkos(4750, 6), true},
        {1750, otkos(1750, 30), true},
        {825, otkos(825, 30), true},
        {902, otkos(902, 50), true, true},
        {1010, otkos(1010, 30), true, true},
        {940, otkos(940, 12), true, true},
        {952, otkos(952, 8), true, true},
        {1754, otkos(1754, 30), true},
        {741, [](TCanvas& c, const TNn& p) { Cimetier(c, p); }, false},
        {790, [](TCanvas& c, const TNn& p) { D_Lep(c, p, 790); }, false},
        {1731, otkos(1731, 8), false},
        {1651, otkos(1651, 10), false},
        {1681, [](TCanvas& c, const TNn& p) { Vynoska(c, p); }, false},
        {1892, [](TCanvas& c, const TNn& p) { NaprTechen(c, p); }, false},
        {2840, otkos(2840, 6), false},
        {2300, otkos(2300, 6), false},
        {2405, otkos(2405, 12), false},
        {2560, otkos(2560, 14), false},
        {1234, [](TCanvas&, const TNn&) {}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Code);
        TObj& o = Add(2, k.Code, kLine);
        const TCalls sign = Rec([&](TCanvas& c) { k.Sign(c, kLine); });
        EXPECT_EQ(Draw(o), k.ThenLine ? sign + Segments(kLine) : sign);
        const size_t n = sign.size();
        for (size_t i = 0; i < Canvas.Calls.size(); ++i)
            EXPECT_EQ(Canvas.Calls[i].Pen.Width, i < n && k.Thin ? 1 : 3) << i;
    }
}

TEST_F(DrawObjTest, LineSignBrushes)
{
    TObj& black = Add(2, 1754, kLine);
    Draw(black);
    EXPECT_EQ(Canvas.Brush.Style, bsSolid);
    EXPECT_EQ(Canvas.Brush.Color, clBlack);
    TObj& pen = Add(2, 1372, kLine);
    Draw(pen, 1);
    EXPECT_EQ(Canvas.Brush.Style, bsSolid);
    EXPECT_EQ(Canvas.Brush.Color, clYellow); // the pen colour in force
}

TEST_F(DrawObjTest, SmoothedLineAndTheRedLineOfCode2131OverARaster)
{
    TObj& o = Add(2, 2131, kLine, 10);
    TNn pts = kLine;
    EXPECT_EQ(Draw(o), Rec([&](TCanvas& c) { DrawSplineOpen(c, 2, 3, pts); }));

    // over an oriented raster: screen (x, y) = (Y, −X)
    VectorizerMode = 1;
    CoordKind = 1;
    ActiveOrn = ROrn{};
    ActiveOrn.S = 1;
    ActiveOrn.kx = 1;
    ActiveOrn.ky = 1;
    o.SetPoints({{-100, 100}, {-100, 200}, {-200, 200}});
    Draw(o);
    ASSERT_FALSE(Canvas.Calls.empty());
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clRed);
    EXPECT_EQ(Canvas.Calls.back().Pen.Width, 2); // the smoothed line keeps width 2
    o.Shape = 0;
    EXPECT_EQ(Draw(o), Segments(kLine));
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clRed);
    EXPECT_EQ(Canvas.Calls.back().Pen.Width, 3); // the plain line takes the object's width again
}

// ---------------------------------------------------------------------------
// Family 10: areas

TEST_F(DrawObjTest, AreaRulesOfFamily10)
{
    auto outline = Segments(kSquare);
    auto signs = [](int32_t code, const TNn& p) { return Rec([&](TCanvas& c) { FillAreaWithSigns10(c, code, p); }); };
    auto plosh = Rec([](TCanvas& c) {
        bool closed;
        Plosh(c, kSquare, 5, closed);
    });
    struct TCase {
        uint8_t Kind, Shape;
        int32_t Code;
        TNn Pts;
        TCalls Expected;
    };
    TNn spline = kSquare;
    const TCalls splineOutline = Rec([&](TCanvas& c) { DrawSplineOpen(c, 3, 5, spline); });
    TNn filled = kSquare;
    const TCalls splineFilled = Rec([&](TCanvas& c) { DrawSplineFilled(c, 5, filled); });
    const std::vector<TCase> cases = {
        {3, 0, 1234, kSquare, outline},            // no fill list: the outline
        {5, 0, 1234, kSquare, outline},
        {3, 0, 2860, kSquare, signs(2860, kSquare)}, // signs, nothing more
        {3, 0, 2651, kSquare, signs(2651, kSquare) + outline},
        {3, 0, 2850, kSquare, {}},                 // bitmap without its file: nothing
        {3, 3, 1234, kSquare, plosh},
        {5, 7, 1234, kSquare, plosh},
        {3, 3, 1234, kOpen, Segments(kOpen)},      // open: outline for kind 3
        {5, 3, 1234, kOpen, {}},                   // and nothing for kind 5
        {3, 8, 2611, kSquare, signs(2611, kSquare) + outline},
        {5, 8, 2611, kSquare, signs(2611, kSquare)},
        {5, 8, 2650, kSquare, signs(2650, kSquare) + outline},
        {3, 8, 1651, kSquare, {}},                 // bitmap code: no outline
        {3, 9, 2611, kSquare, plosh + signs(2611, kSquare)},
        {3, 9, 2611, kOpen, signs(2611, kOpen) + Segments(kOpen)},
        {3, 17, 2611, kSquare, splineFilled},
        {3, 19, 2611, kSquare, splineFilled + signs(2611, filled)},
        {5, 10, 1234, kSquare, {}},                // smoothed complex area: nothing
        {3, 10, 1234, kSquare, splineOutline},
        {3, 4, 1234, kSquare, outline},
        {5, 4, 1234, kSquare, {}},
        {3, 3, 1650, kSquare, Rec([](TCanvas& c) { ComOtkos(c, 1650, kSquare, 6); }) + outline},
        {3, 3, 2300, kSquare, Rec([](TCanvas& c) { ComOtkos(c, 2300, kSquare, 6); })},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(k.Kind) << " shape " << int(k.Shape) << " code " << k.Code);
        TObj& o = Add(k.Kind, k.Code, k.Pts, k.Shape);
        EXPECT_EQ(Draw(o), k.Expected);
    }
}

TEST_F(DrawObjTest, SmoothedSignFillDrawsOnTheCurveSamples)
{
    TNn samples = kSquare;
    const TCalls spline = Rec([&](TCanvas& c) { DrawSplineOpen(c, 3, 5, samples); });
    TObj& o = Add(3, 2650, kSquare, 18);
    const TCalls fill = Rec([&](TCanvas& c) { FillAreaWithSigns10(c, 2650, samples); });
    TCalls outline;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (i == 1) outline.push_back("MoveTo(" + std::to_string(samples[0].x) + "," + std::to_string(samples[0].y) + ")");
        outline.push_back("LineTo(" + std::to_string(samples[i].x) + "," + std::to_string(samples[i].y) + ")");
    }
    EXPECT_EQ(Draw(o), spline + fill + outline);
}

TEST_F(DrawObjTest, OutlinesOnlyWhenAskedAndBreaksInTheOutline)
{
    AreaOutlineOnly = 1;
    TObj& o = Add(5, 2611, kSquare, 3);
    EXPECT_EQ(Draw(o), Segments(kSquare));
    // a vertex left of the view (negative x) leaves out both its segments
    o.SetPoints({At(100, 100), At(200, 100), At(-5, 150), At(200, 200), At(100, 200), At(100, 100)});
    EXPECT_EQ(Draw(o), (TCalls{"MoveTo(100,100)", "LineTo(200,100)", "MoveTo(200,200)", "LineTo(100,200)",
                               "LineTo(100,100)"}));
}

TEST_F(DrawObjTest, AreasOverARasterAreOutlinedInYellowOrFilledWithSigns)
{
    VectorizerMode = 1;
    CoordKind = 1;
    ActiveOrn = ROrn{};
    ActiveOrn.S = 1;
    ActiveOrn.kx = 1;
    ActiveOrn.ky = 1;
    auto square = std::vector<TXY>{{-100, 100}, {-100, 200}, {-200, 200}, {-200, 100}, {-100, 100}};
    TObj& plain = Add(3, 1234, {}, 3);
    plain.SetPoints(square);
    EXPECT_EQ(Draw(plain), Segments(kSquare));
    for (const auto& c : Canvas.Calls) EXPECT_EQ(c.Pen.Color, clYellow);
    TObj& fill = Add(3, 2611, {}, 3);
    fill.SetPoints(square);
    EXPECT_EQ(Draw(fill), Rec([](TCanvas& c) { FillAreaWithSigns10(c, 2611, kSquare); }));
    for (const auto& c : Canvas.Calls) EXPECT_EQ(c.Pen.Color, clBlue);
}

// ---------------------------------------------------------------------------
// Family 5

TEST_F(DrawObjTest, LineTableOfFamily5)
{
    ScaleFamily = 5;
    auto otkos = [](int32_t code, int32_t step) {
        return [=](TCanvas& c, const TNn& p) { ComOtkos5(c, code, p, step); };
    };
    const std::vector<TLineCase> cases = {
        {1582, [](TCanvas& c, const TNn& p) { TramLine(c, p); }, false},
        {2541, [](TCanvas& c, const TNn& p) { TramLine(c, p); }, false},
        {1583, [](TCanvas& c, const TNn& p) { D_Kontset(c, p); }, false},
        {1161, [](TCanvas& c, const TNn& p) { D_PerehodPK(c, p); }, false},
        {1371, [](TCanvas& c, const TNn& p) { NaprTechen(c, p); }, false},
        {1681, [](TCanvas& c, const TNn& p) { Vynoska(c, p); }, false},
        {2695, otkos(2695, 30), true},
        {864, otkos(864, 6), true},
        {4771, otkos(4771, 6), true},
        {1152, [](TCanvas& c, const TNn& p) { D_Lep(c, p, 1152); }, false},
        {4601, otkos(4601, 10), false},
        {3860, [](TCanvas& c, const TNn& p) { D_Polosa(c, p, 3860); }, false},
        {4740, [](TCanvas& c, const TNn& p) { D_Polosa(c, p, 4740); }, false},
        {1234, [](TCanvas&, const TNn&) {}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Code);
        TObj& o = Add(2, k.Code, kLine);
        const TCalls sign = Rec([&](TCanvas& c) { k.Sign(c, kLine); });
        EXPECT_EQ(Draw(o), k.ThenLine ? sign + Segments(kLine) : sign);
    }
}

TEST_F(DrawObjTest, AreaRulesOfFamily5)
{
    ScaleFamily = 5;
    const auto outline = Segments(kSquare);
    auto signs = [](int32_t code, const TNn& p) { return Rec([&](TCanvas& c) { FillAreaWithSigns5(c, code, p); }); };
    const auto plosh = Rec([](TCanvas& c) {
        bool closed;
        Plosh(c, kSquare, 5, closed);
    });
    struct TCase {
        uint8_t Kind, Shape;
        int32_t Code;
        TNn Pts;
        TCalls Expected;
    };
    const std::vector<TCase> cases = {
        {3, 0, 1234, kSquare, plosh},
        {3, 0, 1234, kOpen, Segments(kOpen)},
        {5, 0, 1234, kOpen, {}},
        {3, 8, 4100, kSquare, signs(4100, kSquare) + outline},
        {5, 8, 4100, kSquare, signs(4100, kSquare)},
        {3, 9, 4100, kSquare, plosh + signs(4100, kSquare)},
        {3, 3, 1234, kSquare, outline}, // no rule for a rectangle here
        {5, 3, 1234, kSquare, {}},
        {5, 10, 1234, kSquare, {}},
        {3, 0, 2421, kSquare, Rec([](TCanvas& c) { ComOtkos5(c, 2421, kSquare, 10); })},
        {3, 0, 835, kSquare, Rec([](TCanvas& c) { ComOtkos5(c, 835, kSquare, 6); }) + plosh},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(k.Kind) << " shape " << int(k.Shape) << " code " << k.Code);
        TObj& o = Add(k.Kind, k.Code, k.Pts, k.Shape);
        EXPECT_EQ(Draw(o), k.Expected);
    }
    AreaOutlineOnly = 1;
    TObj& o = Add(5, 4100, kSquare, 8);
    EXPECT_EQ(Draw(o), outline);
}

TEST_F(DrawObjTest, Family5CircleThroughTheMapPointsAndItsFailureReportedOnce)
{
    ScaleFamily = 5;
    TObj& o = Add(3, 1234, {{600, 500}, {500, 400}, {400, 500}, {7, 7}}, 1);
    WorkPoints = {{1, 2}};
    const TCalls calls = Draw(o);
    EXPECT_EQ(calls, Rec([&](TCanvas& c) {
                  KrugD(c, {{600, 500}}, 3, 3, {At(600, 500), At(500, 400), At(400, 500)}, 1, 1000, 0, 0);
              }));
    EXPECT_TRUE(WorkPoints.empty());
    EXPECT_EQ(o.PointCount, 4);

    // three points on a line: no centre; one message for the whole map
    TObj& bad1 = Add(2, 1234, {{100, 100}, {200, 100}, {300, 100}}, 1);
    Add(2, 1234, {{100, 300}, {200, 300}, {300, 300}}, 1);
    Ui.ExpectMessage(KrugDMessage);
    DrawObjectList(Canvas);
    Ui.Verify();
    // and one after a single object drawn on its own
    Ui.ExpectMessage(KrugDMessage);
    Draw(bad1);
    Ui.Verify();
    EXPECT_EQ(Canvas.Calls.back().Op, "Ellipse"); // the failure mark
}

TEST_F(DrawObjTest, CharacteristicsAreDrawnWhenShownEachMadeCurrent)
{
    TObj& o = Add(2, 1234, kLine);
    TChars a, b;
    for (TChars* c : {&a, &b}) {
        c->Type = 1;
        c->Text = "1;";
        c->Orientation = 1;
        c->Anchor1 = At(300, 300);
        c->Anchor2 = At(340, 300);
        c->FontName = "Arial";
        c->Size = 8;
    }
    o.AddChars(a);
    o.AddChars(b);
    CurrentChars = nullptr;
    Draw(o);
    EXPECT_EQ(CurrentChars, nullptr);
    ShowCharacteristics = 1;
    for (const uint8_t family : {10, 5}) {
        ScaleFamily = family;
        CurrentChars = nullptr;
        Draw(o);
        EXPECT_EQ(CurrentChars, &o.Chars[1]);
    }
    ShowCharacteristics = 0;
}

// ---------------------------------------------------------------------------
// The whole-map loop

TEST_F(DrawObjTest, LayerFilterDrawsChosenCodesOnceForEachEntry)
{
    TObj& picked = Add(2, 100, {{1, 1}, {5, 1}});
    Add(2, 200, {{1, 2}, {5, 2}});
    Add(2, 300, {{1, 3}, {5, 3}});
    LayerFilterOn = 1;
    ChosenCodes = {200, 300, 200};
    CurrentObject = &picked;
    DrawObjectList(Canvas);
    EXPECT_EQ(Canvas.Shorts(), (TCalls{"MoveTo(1,2)", "LineTo(5,2)", "MoveTo(1,2)", "LineTo(5,2)", "MoveTo(1,3)",
                                       "LineTo(5,3)"}));
    // the picked object is still the one the editing commands act on
    EXPECT_EQ(CurrentObject, &picked);
    LayerFilterOn = 0;
    Canvas.Clear();
    DrawObjectList(Canvas);
    EXPECT_EQ(Canvas.Count("LineTo"), 3);
}

TEST_F(DrawObjTest, FailureInOneObjectIsReportedWithItsNumberAndDrawingGoesOn)
{
    ScaleFamily = 5;
    SignTableFileName = Path("missing.ris"); // cannot be read: the sign picture raises
    bool found = true;
    TRecordingCanvas scratch;
    ScreenPointSign5(scratch, 0, 0, 8, found);
    ASSERT_FALSE(found);
    TObj& bad = Add(1, 8, {{10, 10}});
    Add(2, 1234, {{1, 3}, {5, 3}});
    Ui.ExpectMessage("Ошибка в объекте N=" + std::to_string(bad.Number));
    DrawObjectList(Canvas);
    Ui.Verify();
    EXPECT_EQ(Canvas.Shorts("LineTo"), TCalls{"LineTo(5,3)"});
    EXPECT_EQ(Canvas.Pen.Mode, pmCopy);
}

TEST_F(DrawObjTest, TheModelRedrawsThroughTheInstalledHook)
{
    TObj& o = Add(2, 1234, kLine);
    RedrawObject(o, Canvas, 0);
    EXPECT_TRUE(Canvas.Calls.empty());
    InstallDrawObjectHook();
    RedrawObject(o, Canvas, 1);
    EXPECT_EQ(Canvas.Shorts(), Segments(kLine));
    EXPECT_EQ(Canvas.Calls.back().Pen.Color, clYellow);
}

TEST_F(DrawObjTest, ObjectToScreenFollowsTheViewAndLeavesTheLastVertexCurrent)
{
    ViewXTop = 5000;
    ViewYLeft = 300;
    ViewScale = 0.5;
    TObj o;
    o.SetPoints({{4999, 301}, {4000, 1300}, {4997, 305}});
    TNn pts;
    ObjectToScreen(o, pts);
    // (301 − 300) · 0.5 = 0.5 → 0 (a half to even); (5000 − 4997) · 0.5 = 1.5 → 2
    EXPECT_EQ(pts, (TNn{{0, 0}, {500, 500}, {2, 2}}));
    EXPECT_EQ(CurrentVertex, (TXY{4997, 305}));
}

// ---------------------------------------------------------------------------
// Pixels on the raster canvas

class DrawObjRasterTest : public DrawObjTest {
protected:
    void SetUp() override
    {
        DrawObjTest::SetUp();
        Image = QImage(220, 220, QImage::Format_RGB32);
        Image.fill(Qt::white);
        Raster = std::make_unique<TRasterCanvas>(&Image);
    }
    bool AllWhite()
    {
        Raster->Flush();
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if ((Image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        return true;
    }
    int Coloured()
    {
        Raster->Flush();
        int n = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x) n += (Image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    }
    QImage Image;
    std::unique_ptr<TRasterCanvas> Raster;
};

TEST_F(DrawObjRasterTest, NotXorRedrawErasesWhatCopyModeDrew)
{
    TObj& line = Add(2, 1234, {{10, 10}, {150, 40}, {60, 200}, {200, 210}});
    line.PenWidth = 1;
    TObj& dashed = Add(2, 1234, {{20, 150}, {190, 20}});
    dashed.PenWidth = 1;
    dashed.PenStyle = psDash;
    TObj& area = Add(3, 1234, {{30, 30}, {120, 30}, {120, 120}, {30, 120}, {30, 30}}, 3);
    area.PenWidth = 1;
    TObj& wide = Add(2, 1234, {{5, 100}, {100, 180}});
    for (TObj* o : {&line, &dashed, &area, &wide}) {
        SCOPED_TRACE(o->Number);
        CurrentObject = o;
        Raster->Pen.Mode = pmCopy;
        DrawObject(*o, *Raster, 0);
        EXPECT_GT(Coloured(), 0);
        Raster->Pen.Mode = pmNotXor;
        DrawObject(*o, *Raster, 0);
        EXPECT_TRUE(AllWhite());
    }
}

TEST_F(DrawObjRasterTest, BitmapFillTilesThePatternFromTheDeviceOrigin)
{
    ProgramFolder = Dir.path().toStdString();
    ASSERT_TRUE(QDir(Dir.path()).mkpath("MyStyles"));
    TBitmap pattern(4, 4); // white, with one black pixel at (1, 2)
    pattern.Canvas().SetPixel(1, 2, clBlack);
    pattern.SaveToFile(PathJoin(ProgramFolder, "MyStyles/Pesok.bmp"));
    TObj& o = Add(3, 121, {{20, 20}, {100, 20}, {100, 100}, {20, 100}, {20, 20}});
    o.PenStyle = psClear;
    CurrentObject = &o;
    DrawObject(o, *Raster, 0);
    Raster->Flush();
    for (int y = 30; y < 90; ++y)
        for (int x = 30; x < 90; ++x)
            ASSERT_EQ(Image.pixel(x, y) & 0xFFFFFF, (x % 4 == 1 && y % 4 == 2) ? 0u : 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(Image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu); // outside the area
    EXPECT_EQ(Raster->Brush.Bitmap, nullptr);
}

} // namespace
