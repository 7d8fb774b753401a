// One object at print scale: the print transform (origin, margin, device
// factor, the geographic map through the projection), the pen rules, the
// characteristics and their print colours, slopes and their partners,
// circles through three points, the point branches, and what printing
// changes in the stored object.

#include "print/PrintMain.h"

#include "PrintMainTestKit.h"
#include "geocalc/GeoCalcCpp.h"
#include "markplot/PrintZnak.h"
#include "model/CharsUnit.h"
#include "print/PrintLine.h"
#include "support/ScriptedUi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace prntest;

namespace {

const double Deg = std::acos(-1.0) / 180;

class PrintObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        ResetModel();
        ViewXTop = kNorth;
        ViewYLeft = kWest;
    }
    void TearDown() override { ResetModel(); }

    static void Print10(TObj& o, TCanvas& c, double scale = 25000, uint8_t mode = 0, uint8_t outputKind = 0,
                        double sf = kSF)
    {
        PrintObject10(o, c, 0, kNorth, kWest, 0, sf, kDF, scale, 1, 2, outputKind, mode);
    }
    static void Print5(TObj& o, TCanvas& c, double scale = 2000, uint8_t outputKind = 0, double sf = kSF)
    {
        PrintObject5(o, c, 0, kNorth, kWest, sf, kDF, scale, 2, outputKind);
    }
};

// The device points of the polyline calls (MoveTo and LineTo).
Strings PathOf(const TRecordingCanvas& c)
{
    Strings out;
    for (const auto& call : c.Calls)
        if (call.Op == "MoveTo" || call.Op == "LineTo") out.push_back(call.Short());
    return out;
}

TChars MakeChars(TColor colour, uint8_t size = 20)
{
    TChars ch;
    ch.Type = 1;
    ch.Text = "12;";
    ch.Orientation = 1;
    ch.Anchor1 = TXY{900, 100};
    ch.Anchor2 = TXY{900, 200};
    ch.FontName = "Arial";
    ch.Color = colour;
    ch.Size = size;
    return ch;
}

std::vector<const TRecordedCall*> Texts(const TRecordingCanvas& c)
{
    std::vector<const TRecordedCall*> out;
    for (const auto& call : c.Calls)
        if (call.Op == "TextOut") out.push_back(&call);
    return out;
}

// ---------------------------------------------------------------------------
// The transform

TEST_F(PrintObject, PlaneTransformWithOriginMarginAndDeviceFactor)
{
    TObj o = MakeObj(2, 9999, {});
    // DF × (Y − west) = 12.5 and 13.5: halves go to the even neighbour.
    o.SetPoints({TXY{4900, 2025}, TXY{4873, 2027}});
    for (int family : {10, 5}) {
        TRecordingCanvas c;
        if (family == 10)
            PrintObject10(o, c, 30, 5000, 2000, 0, 10, 0.5, 25000, 1, 2, 0, 0);
        else
            PrintObject5(o, c, 30, 5000, 2000, 10, 0.5, 2000, 2, 0);
        // Margin 30 mm with SF 10: 300 device units right and down.
        EXPECT_THAT(PathOf(c), ElementsAre("MoveTo(312,350)", "LineTo(314,364)")) << family;
    }
}

TEST_F(PrintObject, GeographicMapGoesThroughTheProjectionInFamily10Only)
{
    const double l0 = 63 * Deg, b0 = 41.5 * Deg, lw = 62.5 * Deg;
    const TXY v{41.4 * Deg, 62.7 * Deg};
    TObj o = MakeObj(2, 9999, {});
    o.SetPoints({v, TXY{41.45 * Deg, 62.6 * Deg}});
    const double df = 0.01;

    double ox, oy, px, py;
    Mblxy(b0, lw, l0, ox, oy);
    Mblxy(v.X, v.Y, l0, px, py);
    const int wantX = RoundEven(static_cast<long double>(df) * ((py + 500000.0L) - (oy + 500000.0L)));
    const int wantY = RoundEven(static_cast<long double>(df) * (static_cast<long double>(ox) - px));
    ASSERT_GT(wantX, 100);
    ASSERT_GT(wantY, 100);

    TRecordingCanvas geo;
    PrintObject10(o, geo, 0, b0, lw, l0, 10, df, 100000, 2, 1, 0, 0);
    ASSERT_FALSE(PathOf(geo).empty());
    EXPECT_EQ(PathOf(geo)[0], "MoveTo(" + std::to_string(wantX) + "," + std::to_string(wantY) + ")");

    // CoordUnits 2 (metres): the plane formulas on the stored numbers.
    TRecordingCanvas plane;
    PrintObject10(o, plane, 0, b0, lw, l0, 10, 1000, 100000, 2, 2, 0, 0);
    const int planeX = RoundEven(1000.0L * (static_cast<long double>(v.Y) - lw));
    const int planeY = RoundEven(1000.0L * (static_cast<long double>(b0) - v.X));
    EXPECT_EQ(PathOf(plane)[0], "MoveTo(" + std::to_string(planeX) + "," + std::to_string(planeY) + ")");

    // Family 5 always takes the plane formulas.
    CoordKind = 2;
    AxialMeridian = l0;
    TRecordingCanvas five;
    PrintObject5(o, five, 0, b0, lw, 10, 1000, 2000, 1, 0);
    EXPECT_EQ(PathOf(five)[0], PathOf(plane)[0]);
}

TEST_F(PrintObject, ScreenPointsAreEmptiedAfterEveryCall)
{
    TObj line = MakeObj(2, 9999, {{100, 100}, {200, 100}});
    TRecordingCanvas c;
    Print10(line, c);
    EXPECT_THAT(ScreenPoints, IsEmpty());
    Print5(line, c);
    EXPECT_THAT(ScreenPoints, IsEmpty());
}

// ---------------------------------------------------------------------------
// Pens

TEST_F(PrintObject, GeneralPenWidthsReplaceTheObjectsOwn)
{
    struct TPenCase {
        const char* Name;
        uint8_t Family, Kind;
        int32_t Code;
        uint8_t Mode;
        int Width;
    } cases[] = {
        {"family 10 line", 10, 2, 9999, 0, 4},       // round(0.1 × 40)
        {"family 10 line in the mode", 10, 2, 9999, 1, 3}, // round(0.075 × 40)
        {"family 10 point", 10, 1, 741, 0, 5},       // round(0.135 × 40) = round(5.4)
        {"family 10 point in the mode", 10, 1, 741, 1, 3},
        {"family 5 line", 5, 2, 9999, 0, 6},         // round(0.15 × 40)
        {"family 5 point", 5, 1, 741, 0, 6},
    };
    for (const auto& k : cases) {
        TObj o = MakeObj(k.Kind, k.Code, {{100, 100}, {300, 100}});
        o.PenWidth = 9;
        TRecordingCanvas c;
        if (k.Family == 10)
            Print10(o, c, 25000, k.Mode, 0, 40);
        else
            Print5(o, c, 2000, 0, 40);
        ASSERT_FALSE(c.Calls.empty()) << k.Name;
        for (const auto& call : c.Calls) {
            EXPECT_EQ(call.Pen.Width, k.Width) << k.Name << " " << call.Short();
            EXPECT_EQ(call.Pen.Color, clRed) << k.Name;
        }
        EXPECT_EQ(o.PenWidth, 9) << k.Name;
    }
}

TEST_F(PrintObject, PointSignsAreFilledInThePenColourAreasKeepTheirBrush)
{
    TObj point = MakeObj(1, 741, {{100, 100}});
    TObj area = MakeObj(3, 9999, {{100, 100}, {300, 100}, {300, 300}, {100, 100}}, 7);
    TRecordingCanvas c;
    Print10(area, c);
    ASSERT_EQ(c.Count("Polygon"), 1);
    EXPECT_EQ(c.Calls[0].Brush.Style, bsClear);
    EXPECT_EQ(c.Calls[0].Brush.Color, clGreen);
    c.Clear();
    Print10(point, c);
    ASSERT_FALSE(c.Calls.empty());
    EXPECT_EQ(c.Calls[0].Brush.Style, bsSolid);
    EXPECT_EQ(c.Calls[0].Brush.Color, clRed);
}

// ---------------------------------------------------------------------------
// Printing leaves the stored object as it was

TEST_F(PrintObject, Family5PrintsWidthZeroAsOneAndKeepsIt)
{
    TObj o = MakeObj(2, 9999, {{100, 100}, {300, 100}});
    o.PenWidth = 0;
    TRecordingCanvas c;
    Print5(o, c);
    EXPECT_EQ(o.PenWidth, 0) << "the stored width stays";
    ASSERT_FALSE(c.Calls.empty());
    EXPECT_EQ(c.Calls[0].Pen.Width, RMm(0.15));

    TObj ten = MakeObj(2, 9999, {{100, 100}, {300, 100}});
    ten.PenWidth = 0;
    Print10(ten, c);
    EXPECT_EQ(ten.PenWidth, 0) << "family 10 leaves the width alone";
}

TEST_F(PrintObject, Family10CharacteristicsArePrintedInTheirPrintColourOnly)
{
    struct TColourCase {
        int32_t Code;
        int32_t Layer;
        TColor Printed;
    } cases[] = {
        {2130, -1, PrintReliefCharsColor}, {2362, -1, PrintReliefCharsColor}, {1690, 2, clBlack},
        {9999, 2, clBlack},                {9999, -1, clBlue},
    };
    for (const auto& k : cases) {
        TObj o = MakeObj(2, k.Code, {{100, 100}, {300, 100}});
        o.Layer = k.Layer;
        o.AddChars(MakeChars(clBlue));
        const TObj before = o;
        TRecordingCanvas c;
        Print10(o, c);
        const auto texts = Texts(c);
        ASSERT_FALSE(texts.empty()) << k.Code;
        for (const auto* t : texts) EXPECT_EQ(t->Font.Color, k.Printed) << k.Code;
        EXPECT_EQ(o.Chars[0].Color, clBlue) << "the stored colour stays, code " << k.Code;
        EXPECT_TRUE(static_cast<const TObjFields&>(o) == static_cast<const TObjFields&>(before)) << k.Code;
    }
}

TEST_F(PrintObject, CharacteristicFontFactors)
{
    struct TFactorCase {
        uint8_t Family, Mode, OutputKind;
        int Size;
    } cases[] = {
        {10, 0, 0, 11}, // round(20 × 0.55)
        {10, 1, 0, 16}, // × 0.8 in the mode
        {10, 0, 2, 16}, // × 0.8 for a bitmap
        {5, 0, 0, 20},  // × 1.0
        {10, 0, 1, 10}, // a metafile takes half the stored size
        {5, 0, 1, 10},
    };
    for (const auto& k : cases) {
        TObj o = MakeObj(2, 9999, {{100, 100}, {300, 100}});
        o.AddChars(MakeChars(clBlue));
        TRecordingCanvas c;
        if (k.Family == 10)
            Print10(o, c, 25000, k.Mode, k.OutputKind);
        else
            Print5(o, c, 2000, k.OutputKind);
        const auto texts = Texts(c);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0]->Font.Size, k.Size) << int(k.Family) << int(k.Mode) << int(k.OutputKind);
    }
}

TEST_F(PrintObject, CharacteristicsComeAfterTheObjectInFamily10AndBeforeItInFamily5)
{
    TObj o = MakeObj(2, 9999, {{100, 100}, {300, 100}});
    o.AddChars(MakeChars(clBlue));
    TRecordingCanvas c;
    Print10(o, c);
    ASSERT_FALSE(c.Calls.empty());
    EXPECT_EQ(c.Calls.back().Op, "TextOut");
    EXPECT_EQ(c.Calls.front().Op, "MoveTo");
    c.Clear();
    Print5(o, c);
    EXPECT_EQ(c.Calls.front().Op, "TextOut");
}

// A characteristic leaves the pen in its own colour; the object drawn after
// it keeps its pen.
TEST_F(PrintObject, CharacteristicsDrawnFirstDoNotColourTheObject)
{
    TObj o = MakeObj(2, 9999, {{100, 100}, {300, 100}});
    o.AddChars(MakeChars(clBlue));
    TRecordingCanvas c;
    Print5(o, c);
    bool line = false;
    for (const auto& call : c.Calls) {
        if (call.Op != "LineTo") continue;
        line = true;
        EXPECT_EQ(call.Pen.Color, clRed);
        EXPECT_EQ(call.Pen.Width, RMm(0.15));
    }
    EXPECT_TRUE(line);
}

TEST_F(PrintObject, ObjectsWithoutVertices)
{
    TObj o = MakeObj(2, 9999, {});
    o.AddChars(MakeChars(clBlue));
    TRecordingCanvas c;
    Print10(o, c);
    EXPECT_EQ(c.Count("TextOut"), 1) << "family 10 prints the characteristics";
    EXPECT_EQ(c.Count("LineTo"), 0);
    c.Clear();
    Print5(o, c);
    EXPECT_THAT(c.Calls, IsEmpty()) << "family 5 prints nothing";

    // An emptied object counts as one without vertices.
    TObj emptied = MakeObj(2, 9999, {{100, 100}, {300, 100}});
    emptied.MakeEmpty();
    Print5(emptied, c);
    EXPECT_THAT(c.Calls, IsEmpty());
}

TEST_F(PrintObject, Family10LineOfOneVertexDrawsOnlyItsCharacteristics)
{
    TObj o = MakeObj(2, 220, {{100, 100}});
    o.AddChars(MakeChars(clBlue));
    TRecordingCanvas c;
    Print10(o, c);
    EXPECT_EQ(c.Count("TextOut"), 1);
    EXPECT_EQ(c.Count("MoveTo") + c.Count("LineTo"), 0);

    // Family 5 draws lines of any vertex count (the base line's first move).
    TObj five = MakeObj(2, 9999, {{100, 100}});
    c.Clear();
    Print5(five, c);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(100,100)"));
}

// ---------------------------------------------------------------------------
// Slopes

struct TSlopeFixture {
    TObj* Top = nullptr;
    TObj* Bottom = nullptr;
};

// A slope of three vertices at y 100 and its partner (number 7) at y 200;
// with Decoy, an object numbered 7 of the code 9999 stands before the partner.
TSlopeFixture AddSlope(int32_t topCode, int32_t bottomCode, bool Decoy = false)
{
    auto top = std::make_unique<TObj>(MakeObj(4, topCode, {{100, 100}, {200, 100}, {300, 100}}));
    top->Number = 1;
    top->SecondString = "7";
    auto other = std::make_unique<TObj>(MakeObj(2, 2380, {{100, 300}, {300, 300}}));
    other->Number = 7;
    other->Code = 9999;
    auto bottom = std::make_unique<TObj>(MakeObj(2, bottomCode, {{100, 200}, {200, 200}, {300, 200}}));
    bottom->Number = 7;
    TSlopeFixture f;
    f.Top = AppendObject(std::move(top));
    if (Decoy) AppendObject(std::move(other));
    f.Bottom = AppendObject(std::move(bottom));
    return f;
}

TEST_F(PrintObject, Family10SlopeBetweenItsEdges)
{
    const TSlopeFixture f = AddSlope(2297, 2381, true);
    f.Top->AddChars(MakeChars(clBlue));
    TRecordingCanvas c;
    Print10(*f.Top, c);
    EXPECT_EQ(f.Top->Kind, 4);
    ASSERT_FALSE(c.Calls.empty());
    EXPECT_EQ(c.Calls.front().Op, "TextOut") << "a slope's characteristics come first";
    EXPECT_EQ(c.Count("TextOut"), 1) << "and only once";

    TRecordingCanvas want;
    TNn top = {{100, 100}, {200, 100}, {300, 100}}, bottom = {{100, 200}, {200, 200}, {300, 200}};
    PrintSlope10(want, 2297, top, bottom, Mm(1.2), Mm(2));
    Strings got = c.Shorts();
    got.erase(got.begin());
    EXPECT_THAT(got, ElementsAreArray(want.Shorts()));
}

TEST_F(PrintObject, Family10SlopeWithoutAPartnerOfItsCodesIsPrintedAsALine)
{
    // The partner exists, with another code: the search goes on and finds none.
    const TSlopeFixture f = AddSlope(2221, 1000, true);
    TRecordingCanvas c;
    Print10(*f.Top, c);
    EXPECT_EQ(f.Top->Kind, 4) << "stored as it was";
    TObj line = MakeObj(2, 2221, {{100, 100}, {200, 100}, {300, 100}});
    TRecordingCanvas want;
    Print10(line, want);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(want.Shorts()));
}

TEST_F(PrintObject, EmptiedPartnerIsNoPartner)
{
    const TSlopeFixture f = AddSlope(2221, 2380);
    f.Bottom->MakeEmpty();
    TRecordingCanvas c;
    Print10(*f.Top, c);
    EXPECT_EQ(f.Top->Kind, 4);
    TObj line = MakeObj(2, 2221, {{100, 100}, {200, 100}, {300, 100}});
    TRecordingCanvas want;
    Print10(line, want);
    EXPECT_THAT(c.Shorts(), ElementsAreArray(want.Shorts())) << "printed as a line";
}

TEST_F(PrintObject, Family5SlopeTakesAnyPartnerCode)
{
    struct TCase5 {
        int32_t Code;
        int Width;
        double Step, Size;
    } cases[] = {{1680, RMm(0.4), 4, 0.8}, {2802, RMm(0.4), 4, 0.8}, {2221, RMm(0.15), 1, 2}};
    for (const auto& k : cases) {
        ResetModel();
        const TSlopeFixture f = AddSlope(k.Code, 1000);
        TRecordingCanvas c;
        Print5(*f.Top, c);
        EXPECT_EQ(f.Top->Kind, 4) << k.Code;

        TRecordingCanvas want;
        want.Pen.Color = clRed;
        want.Pen.Width = k.Width;
        want.Brush.Style = bsSolid;
        want.Brush.Color = clRed;
        TNn top = {{100, 100}, {200, 100}, {300, 100}}, bottom = {{100, 200}, {200, 200}, {300, 200}};
        PrintSlope5(want, k.Code, top, bottom, Mm(k.Step), Mm(k.Size));
        EXPECT_THAT(Described(c), ElementsAreArray(Described(want))) << k.Code;
    }
}

TEST_F(PrintObject, Family5OrphanSlopeIsPrintedAsALine)
{
    TObj* o = AppendObject(std::make_unique<TObj>(MakeObj(4, 9999, {{100, 100}, {300, 100}})));
    o->SecondString = "42";
    TRecordingCanvas c;
    Print5(*o, c);
    EXPECT_EQ(o->Kind, 4);
    EXPECT_THAT(c.Shorts(), ElementsAre("MoveTo(100,100)", "LineTo(300,100)"));
}

TEST_F(PrintObject, SlopeWhoseSecondStringIsEmptyOrNoNumberIsPrintedAsALine)
{
    for (const std::string second : {"7a", "", " ", "1e3"}) {
        SCOPED_TRACE("'" + second + "'");
        ResetModel();
        TObj* o = AppendObject(std::make_unique<TObj>(MakeObj(4, 2221, {{100, 100}, {300, 100}})));
        o->SecondString = second;
        TObj line = MakeObj(2, 2221, {{100, 100}, {300, 100}});
        for (const bool family10 : {true, false}) {
            TRecordingCanvas c, want;
            if (family10) {
                Print10(*o, c);
                Print10(line, want);
            } else {
                Print5(*o, c);
                Print5(line, want);
            }
            EXPECT_THAT(c.Shorts(), ElementsAreArray(want.Shorts())) << family10;
            EXPECT_FALSE(c.Calls.empty());
            EXPECT_THAT(ScreenPoints, IsEmpty());
            EXPECT_EQ(o->Kind, 4);
            EXPECT_EQ(o->SecondString, second);
        }
    }
}

// ---------------------------------------------------------------------------
// Circles and arcs through three points

TEST_F(PrintObject, CircleOfTwoVerticesPrintsOnlyItsCharacteristics)
{
    TObj o = MakeObj(2, 9999, {{100, 100}, {300, 100}}, 1);
    o.AddChars(MakeChars(clBlue));
    TRecordingCanvas c;
    Print10(o, c);
    EXPECT_THAT(c.Shorts("Arc"), IsEmpty());
    EXPECT_THAT(c.Shorts("Ellipse"), IsEmpty());
    EXPECT_EQ(c.Count("TextOut"), 1);
}

TEST_F(PrintObject, CircleAndArcThroughThreeVertices)
{
    TScriptedUi ui;
    const TNn dev = {{100, 200}, {200, 100}, {300, 200}, {250, 250}};
    for (uint8_t shape : {1, 2}) {
        for (int family : {10, 5}) {
            TObj o = MakeObj(3, 9999, dev, shape);
            TRecordingCanvas c;
            if (family == 10)
                Print10(o, c);
            else
                Print5(o, c);
            TRecordingCanvas want;
            const TDn map = MapOf({dev[0], dev[1], dev[2]});
            if (shape == 1)
                PrintCircle3Points(want, dev, 3, 1, 2, 3, kNorth, kWest, 0, map, kDF, 0);
            else
                PrintArc3Points(want, dev, 3, 1, 2, kNorth, kWest, 0, map, kDF, 0);
            EXPECT_THAT(c.Shorts(), ElementsAreArray(want.Shorts())) << int(shape) << " " << family;
            EXPECT_FALSE(c.Calls.empty());
            EXPECT_THAT(WorkPoints, IsEmpty());
        }
    }
    // The centre lies at (200, 200), radius 100.
    TObj o = MakeObj(3, 9999, dev, 1);
    TRecordingCanvas c;
    Print10(o, c);
    EXPECT_THAT(c.Shorts(), ElementsAre("Ellipse(100,100,300,300)"));
}

// ---------------------------------------------------------------------------
// Point objects

TEST_F(PrintObject, NumberedCircle3165)
{
    struct TLabelCase {
        const char* Label;
        double N;
        const char* Text;
    } cases[] = {{"12 5", 5, "12"}, {"12", 7.5, "12"}, {"ab 2.5x", 2.5, "ab"}, {"12 ", 7.5, "12"},
                 {"Ыж 4", 4, "Ыж"}, {"12 -3", 7.5, "12"}, {"12 1e300", 7.5, "12"},
                 {"12 2e3", 7.5, "12"}, {"12 1e3", 1000, "12"}};
    // a canvas at the screen's font resolution and one at a printer's
    for (const int ppi : {96, 300})
    for (const auto& k : cases) {
        SCOPED_TRACE(ppi);
        TObj o = MakeObj(1, 3165, {{500, 500}});
        o.Label = k.Label;
        TRecordingCanvas c;
        c.FontPixelsPerInch = ppi;
        c.SetTextAlign(TA_RIGHT | TA_BOTTOM);
        Print10(o, c);
        const int r = RoundEven(static_cast<long double>(k.N) * kSF);
        ASSERT_EQ(c.Calls.size(), 2u) << k.Label;
        const TRecordedCall& circle = c.Calls[0];
        EXPECT_EQ(circle.Short(), "Ellipse(" + std::to_string(500 - r) + "," + std::to_string(500 - r) + "," +
                                      std::to_string(500 + r) + "," + std::to_string(500 + r) + ")")
            << k.Label;
        EXPECT_EQ(circle.Pen.Width, RMm(0.35));
        EXPECT_EQ(circle.Brush.Style, bsClear);
        const TRecordedCall& text = c.Calls[1];
        EXPECT_EQ(text.Text, k.Text);
        EXPECT_EQ(text.Args[0], 500);
        EXPECT_EQ(text.Args[1], 500 - RoundEven(LdMul(0.7, k.N) * kSF)) << k.Label;
        EXPECT_EQ(text.TextAlign, unsigned(TA_CENTER | TA_TOP));
        // the number fits its circle: its cell, from 0.7 radii above the
        // centre, within 1.4 radii both ways, and not much smaller
        {
            TRecordingCanvas m;
            m.FontPixelsPerInch = ppi;
            m.Font = text.Font;
            const TSize e = m.TextExtent(k.Text);
            EXPECT_LE(e.cy, 1.4 * r) << k.Label;
            EXPECT_LE(e.cx, 1.4 * r) << k.Label;
            EXPECT_GE(std::max(e.cx, e.cy), 1.0 * r) << k.Label;
        }
        EXPECT_EQ(text.Font.Style, 0);
        EXPECT_EQ(c.TextAlign(), unsigned(TA_RIGHT | TA_BOTTOM)) << "alignment put back";
    }
}

TEST_F(PrintObject, Rasval121And122ByScale)
{
    struct TRasvalCase {
        double Scale;
        bool Ten;
        double DX, DY;
    } cases[] = {{10000, true, 0.8, 0.8}, {25000, false, 0.8, 0.5}, {50000, false, 0.8, 0.5},
                 {50001, false, 0.6, 0.4}, {15000, false, 0.55, 0.35}};
    for (const auto& k : cases) {
        TObj o = MakeObj(1, 122, {{500, 500}});
        TRecordingCanvas c;
        Print10(o, c, k.Scale);
        TRecordingCanvas want;
        if (k.Ten)
            PrnRasval10(want, 500, 500, RMm(k.DX), RMm(k.DY));
        else
            PrnRasval(want, 500, 500, RMm(k.DX), RMm(k.DY));
        EXPECT_THAT(c.Shorts(), ElementsAreArray(want.Shorts())) << k.Scale;
        ASSERT_FALSE(c.Calls.empty());
        EXPECT_EQ(c.Calls[0].Pen.Width, RMm(0.15));
    }
}

TEST_F(PrintObject, SandPointsAndOtherPointSigns)
{
    TRecordingCanvas want;
    PrnPesok(want, 500, 500, RMm(0.15), RMm(0.6));
    for (auto [family, code] : {std::pair{10, 2820}, {5, 4550}, {5, 4556}}) {
        TObj o = MakeObj(1, code, {{500, 500}});
        TRecordingCanvas c;
        if (family == 10)
            Print10(o, c);
        else
            Print5(o, c);
        EXPECT_THAT(c.Shorts(), ElementsAreArray(want.Shorts())) << code;
    }
    // Any other code goes to the point sign of its family.
    for (int family : {10, 5}) {
        TObj o = MakeObj(1, 10, {{500, 500}});
        TRecordingCanvas c, sign;
        double sd;
        int32_t s, s3, s2, sx, sy;
        if (family == 10) {
            Print10(o, c, 25000);
            PrintPointSign10(sign, 1, 10, 500, 500, 25000, kSF, sd, s, s3, s2, sx, sy);
        } else {
            Print5(o, c, 2000);
            PrintPointSign5(sign, 1, 10, 500, 500, 2000, kSF, sd, s, s3, s2, sx, sy);
        }
        EXPECT_THAT(c.Shorts(), ElementsAreArray(sign.Shorts())) << family;
        EXPECT_FALSE(c.Calls.empty());
    }
}

} // namespace
