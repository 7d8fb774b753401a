// The survey edition's build of the printing routines: each case prints the
// same object (or characteristic, or point sign) in the main program and in
// the survey edition and shows what differs, and that nothing else does.
//
// The print frame is that of PrintMainTestKit.h: SF 10 (unless a case says
// otherwise), DF 1, origin north 1000 / west 0, no margin, so a map point
// (X, Y) prints at device (Y, 1000 - X).

#include "print/PrintMain.h"

#include "PrintMainTestKit.h"
#include "common/Edition.h"
#include "linekit/LineRis.h"
#include "markplot/PrintZnak.h"
#include "model/CharsUnit.h"
#include "print/PrintLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;
using namespace prntest;

namespace {

// The edition for one scope; the main program's again afterwards.
class TEditionScope {
public:
    explicit TEditionScope(TEdition e) { Edition = e; }
    ~TEditionScope() { Edition = TEdition::Main; }
    TEditionScope(const TEditionScope&) = delete;
    TEditionScope& operator=(const TEditionScope&) = delete;
};

// How an object is printed: the scale denominator, the organisation-maps
// mode, the output kind and SF.
struct TPrint {
    double Scale = 25000;
    uint8_t Mode = 0, OutputKind = 0;
    double SF = kSF;
};

class GpsEditionPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        ResetModel();
        ViewXTop = kNorth;
        ViewYLeft = kWest;
    }
    void TearDown() override
    {
        Edition = TEdition::Main;
        ResetModel();
    }

    // The calls of one object printed in family 10 in an edition, each with
    // its pen and brush; the object is printed from a copy, so that both
    // editions print the same object.
    static Strings Print10In(TEdition e, const TObj& obj, const TPrint& p = TPrint())
    {
        TEditionScope scope(e);
        TObj o = obj;
        TRecordingCanvas c;
        PrintObject10(o, c, 0, kNorth, kWest, 0, p.SF, kDF, p.Scale, 1, 2, p.OutputKind, p.Mode);
        return Described(c);
    }
    static Strings Main(const TObj& o, const TPrint& p = TPrint()) { return Print10In(TEdition::Main, o, p); }
    static Strings Gps(const TObj& o, const TPrint& p = TPrint()) { return Print10In(TEdition::Gps, o, p); }

    // The calls of a drawing on a canvas whose pen and brush are those that
    // PrintObject10 gives a line: the object's colour, solid, width
    // round(0.1 SF); the brush solid in the pen's colour.
    static Strings OnLinePen(const std::function<void(TCanvas&)>& draw, double sf = kSF)
    {
        TRecordingCanvas c;
        c.Pen = TPen{clRed, RoundMul(0.1, sf), psSolid, pmCopy};
        c.Brush = TBrush{clRed, bsSolid, nullptr};
        draw(c);
        return Described(c);
    }
};

const TNn kLine{{100, 100}, {300, 100}, {300, 300}};
const TNn kSquare{{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}};

// The calls without their pen and brush ("LineTo(10,0)").
Strings Bare(const Strings& described)
{
    Strings out;
    for (const std::string& s : described) out.push_back(s.substr(0, s.find(" w")));
    return out;
}

Strings operator+(Strings a, const Strings& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The plain polyline through the points with the pen and brush given.
Strings PolylineOf(const TNn& pts, const std::string& penBrush)
{
    Strings out;
    for (size_t i = 0; i < pts.size(); ++i)
        out.push_back((i ? "LineTo(" : "MoveTo(") + std::to_string(pts[i].x) + "," + std::to_string(pts[i].y) + ")"
                      + penBrush);
    return out;
}

TChars Chars(uint8_t type, const std::string& text, TColor colour = clBlue, uint8_t size = 20)
{
    TChars ch;
    ch.Type = type;
    ch.Text = text;
    ch.Orientation = 1;
    ch.Anchor1 = TXY{900, 100}; // device (100, 100)
    ch.Anchor2 = TXY{900, 200};
    ch.FontName = "Arial";
    ch.Color = colour;
    ch.Size = size;
    return ch;
}

Strings PrintCharsIn(TEdition e, const TChars& ch, double fontFactor, uint8_t mode)
{
    TEditionScope scope(e);
    TRecordingCanvas c;
    PrintChars(ch, c, 0, kDF, 0, fontFactor, 2, mode);
    Strings out;
    for (const auto& call : c.Calls) out.push_back(call.Short() + " f" + std::to_string(call.Font.Size));
    return out;
}

// ---------------------------------------------------------------------------
// Characteristics

TEST_F(GpsEditionPrint, CharacteristicsPrintEveryOutputInThePrintersSizes)
{
    const TChars ch = Chars(4, "12;34;");
    const Strings printer = PrintCharsIn(TEdition::Main, ch, 0.55, 0);
    ASSERT_EQ(printer.size(), 2u);
    EXPECT_EQ(printer[0], "TextOut(120,60,\"12\") f11"); // size round(20 × 0.55), step round(11 / 0.55)
    for (const uint8_t mode : {0, 1, 2}) EXPECT_EQ(PrintCharsIn(TEdition::Gps, ch, 0.55, mode), printer) << int(mode);
    // the main program's metafile halves the size, its bitmap the step
    EXPECT_EQ(PrintCharsIn(TEdition::Main, ch, 0.55, 1)[0], "TextOut(118,64,\"12\") f10");
    EXPECT_EQ(PrintCharsIn(TEdition::Main, ch, 0.55, 2)[0], "TextOut(110,80,\"12\") f11");
}

TEST_F(GpsEditionPrint, StandardFirstValuesOfTypes2And5StandFurtherLeft)
{
    struct Case {
        uint8_t type;
        std::string text;
        int mainX, gpsX; // where the first value starts; the anchor is at x 100, the step 10
    };
    const Case cases[] = {
        {2, "123;45;", 60, 50},         // 100 − 10 × (3 + 1), 100 − 10 × (3 + 2)
        {5, "123;4;5;6;7;", 90, 70},    // 100 − 10 × (3 − 1) + 10, 100 − 10 × 3
        {1, "123;", 110, 110},          // the other layouts alike
        {4, "123;45;", 110, 110},
    };
    for (const Case& c : cases) {
        const TChars ch = Chars(c.type, c.text, clBlue, 10);
        const Strings main = PrintCharsIn(TEdition::Main, ch, 1.0, 0);
        const Strings gps = PrintCharsIn(TEdition::Gps, ch, 1.0, 0);
        ASSERT_FALSE(main.empty()) << int(c.type);
        ASSERT_EQ(gps.size(), main.size()) << int(c.type);
        const std::string first = "TextOut(" + std::to_string(c.mainX) + ",";
        EXPECT_EQ(main[0].substr(0, first.size()), first) << int(c.type);
        Strings want = main;
        want[0].replace(0, first.size(), "TextOut(" + std::to_string(c.gpsX) + ",");
        EXPECT_EQ(gps, want) << int(c.type);
    }
}

TEST_F(GpsEditionPrint, ThematicLayerTwoKeepsItsCharacteristicsColour)
{
    TObj o = MakeObj(2, 9999, {{100, 100}, {300, 100}});
    o.Layer = 2;
    o.AddChars(Chars(1, "12;", clBlue));
    const Strings main = Main(o), gps = Gps(o);
    EXPECT_EQ(Bare(gps), Bare(main));
    TObj relief = o;
    relief.Code = 2130; // brown in both
    EXPECT_EQ(Gps(relief), Main(relief));

    auto colourOfText = [](TEdition e, const TObj& obj) {
        TEditionScope scope(e);
        TObj copy = obj;
        TRecordingCanvas c;
        PrintObject10(copy, c, 0, kNorth, kWest, 0, kSF, kDF, 25000, 1, 2, 0, 0);
        for (const auto& call : c.Calls)
            if (call.Op == "TextOut") return call.Font.Color;
        return TColor(0xFFFFFFFF);
    };
    EXPECT_EQ(colourOfText(TEdition::Main, o), clBlack);
    EXPECT_EQ(colourOfText(TEdition::Gps, o), clBlue);
    EXPECT_EQ(colourOfText(TEdition::Gps, relief), PrintReliefCharsColor);
}

TEST_F(GpsEditionPrint, BitmapOutputTakesNoLargerCharacteristics)
{
    TObj o = MakeObj(2, 9999, {{100, 100}, {300, 100}});
    o.AddChars(Chars(1, "12;", clBlue, 20));
    auto sizeOfText = [](TEdition e, const TObj& obj, uint8_t mode, uint8_t kind) {
        TEditionScope scope(e);
        TObj copy = obj;
        TRecordingCanvas c;
        PrintObject10(copy, c, 0, kNorth, kWest, 0, kSF, kDF, 25000, 1, 2, kind, mode);
        for (const auto& call : c.Calls)
            if (call.Op == "TextOut") return call.Font.Size;
        return -1;
    };
    EXPECT_EQ(sizeOfText(TEdition::Main, o, 0, 2), 16); // × 0.8
    EXPECT_EQ(sizeOfText(TEdition::Gps, o, 0, 2), 11);  // × 0.55
    EXPECT_EQ(sizeOfText(TEdition::Gps, o, 1, 2), 16);  // the mode still takes 0.8
    EXPECT_EQ(sizeOfText(TEdition::Gps, o, 0, 1), 11);  // a metafile no half size
}

TEST_F(GpsEditionPrint, ASlopesCharacteristicsComeOnceAfterIt)
{
    auto top = std::make_unique<TObj>(MakeObj(4, 2297, {{100, 100}, {200, 100}, {300, 100}}));
    top->Number = 1;
    top->SecondString = "7";
    top->AddChars(Chars(1, "12;", clBlue));
    auto bottom = std::make_unique<TObj>(MakeObj(2, 2381, {{100, 200}, {200, 200}, {300, 200}}));
    bottom->Number = 7;
    TObj* slope = AppendObject(std::move(top));
    AppendObject(std::move(bottom));

    Strings main = Bare(Main(*slope));
    Strings gps = Bare(Gps(*slope));
    EXPECT_EQ(slope->Kind, 4);
    ASSERT_FALSE(main.empty());
    ASSERT_EQ(main.front().rfind("TextOut(", 0), 0u) << main.front();
    // the same calls, the text moved from the front to the end
    std::rotate(main.begin(), main.begin() + 1, main.end());
    EXPECT_EQ(gps, main);
}

// ---------------------------------------------------------------------------
// Points

TEST_F(GpsEditionPrint, PointsKeepTheGeneralPenWidth)
{
    const TObj o = MakeObj(1, 10, {{100, 100}});
    const TPrint sf20{.SF = 20};
    const Strings main = Main(o, sf20), gps = Gps(o, sf20);
    ASSERT_FALSE(main.empty());
    Strings want;
    for (std::string s : main) {
        const size_t at = s.find(" w3 "); // round(0.135 × 20)
        ASSERT_NE(at, std::string::npos) << s;
        want.push_back(s.replace(at, 4, " w2 ")); // round(0.1 × 20)
    }
    EXPECT_EQ(gps, want);
    // in the mode both take round(0.075 SF)
    EXPECT_EQ(Gps(o, {.Mode = 1, .SF = 20}), Main(o, {.Mode = 1, .SF = 20}));
}

TEST_F(GpsEditionPrint, Point3165IsAPointSignLikeAnyOther)
{
    TObj o = MakeObj(1, 3165, {{100, 100}});
    o.Label = "12 5";
    const Strings main = Main(o);
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.front().rfind("Ellipse(50,50,150,150)", 0), 0u) << main.front(); // radius round(5 SF)
    TRecordingCanvas want;
    want.Pen = TPen{clRed, RMm(0.1), psSolid, pmCopy};
    want.Brush = TBrush{clRed, bsSolid, nullptr};
    double sd;
    int32_t s, s3, s2, sx, sy;
    {
        TEditionScope scope(TEdition::Gps);
        PrintPointSign10(want, 1, 3165, 100, 100, 25000, kSF, sd, s, s3, s2, sx, sy);
    }
    EXPECT_EQ(Gps(o), Described(want));
}

// ---------------------------------------------------------------------------
// Lines

TEST_F(GpsEditionPrint, LinesWithoutASignOfTheirOwn)
{
    for (const int32_t code : {830, 1447, 1750, 3161, 3162, 3163}) {
        const TObj o = MakeObj(2, code, kLine);
        TObj plain = o;
        plain.Code = 9999;
        EXPECT_NE(Main(o), Main(plain)) << code;
        EXPECT_EQ(Gps(o), Main(plain)) << code;
        EXPECT_EQ(Gps(o), PolylineOf(kLine, " w1 p0000ff s0 b0 c0000ff")) << code;
    }
}

TEST_F(GpsEditionPrint, Line1110TakesThePen023UpTo25000)
{
    const TObj o = MakeObj(2, 1110, kLine);
    for (const double scale : {10000.0, 25000.0}) {
        const TPrint p{.Scale = scale, .SF = 20};
        const Strings main = Main(o, p), gps = Gps(o, p);
        EXPECT_EQ(Bare(gps), Bare(main));
        ASSERT_FALSE(gps.empty());
        for (const std::string& s : main) EXPECT_NE(s.find(" w4 "), std::string::npos) << s; // round(0.2 × 20)
        for (const std::string& s : gps) EXPECT_NE(s.find(" w5 "), std::string::npos) << s;  // round(0.23 × 20)
    }
    EXPECT_EQ(Gps(o, {.Scale = 50000, .SF = 20}), Main(o, {.Scale = 50000, .SF = 20}));
}

TEST_F(GpsEditionPrint, Line1494From25000HasMarksOfSizeSF)
{
    const TObj o = MakeObj(2, 1494, kLine);
    auto marks = [](double size) {
        return Bare(OnLinePen([&](TCanvas& c) {
                   c.Brush.Style = bsClear;
                   PrintMarksAlongLine(c, 1494, kLine, Mm(5), Mm(size));
               }))
               + Bare(PolylineOf(kLine, ""));
    };
    EXPECT_EQ(Bare(Main(o)), marks(0.7));
    EXPECT_EQ(Bare(Gps(o)), marks(1));
    // below 1:25 000 both draw the dash-dot line (each edition's own)
    for (const TEdition e : {TEdition::Main, TEdition::Gps}) {
        TEditionScope scope(e);
        const Strings dashDot = OnLinePen([](TCanvas& c) {
            c.Brush.Style = bsClear;
            PrintDashDotLine(c, kLine, Mm(0.4), Mm(12), RMm(0.4), 0);
        });
        EXPECT_EQ(Bare(Print10In(e, o, {.Scale = 10000})), Bare(dashDot) + Bare(PolylineOf(kLine, "")));
    }
}

TEST_F(GpsEditionPrint, Line1651MarksOfStep18AndSize02)
{
    const TObj o = MakeObj(2, 1651, kLine);
    auto marks = [](double step, double size) {
        return Bare(OnLinePen([&](TCanvas& c) { PrintMarksAlongLine(c, 1651, kLine, Mm(step), Mm(size)); }));
    };
    EXPECT_EQ(Bare(Main(o)), marks(1, 0.1));
    TEditionScope scope(TEdition::Gps); // the marks themselves are the survey edition's
    EXPECT_EQ(Bare(Gps(o)), marks(1.8, 0.2));
}

TEST_F(GpsEditionPrint, Code2163HasCrossesOfHalfSF)
{
    for (const uint8_t kind : {2, 3}) {
        const TObj o = MakeObj(kind, 2163, kind == 2 ? kLine : kSquare);
        const TNn& pts = kind == 2 ? kLine : kSquare;
        auto line = [&](int32_t r) {
            return Bare(OnLinePen([&](TCanvas& c) { PrintDashDotLine(c, pts, Mm(1), Mm(3), r, 3); }));
        };
        EXPECT_EQ(Bare(Main(o)), line(3)) << int(kind);                // round(10 / 3)
        EXPECT_EQ(Bare(Main(o, {.Mode = 1})), line(10)) << int(kind);  // round(10) in the mode
        {
            TEditionScope scope(TEdition::Gps);
            const Strings five = line(5); // round(10 / 2), also in the mode
            EXPECT_EQ(Bare(Gps(o)), five) << int(kind);
            EXPECT_EQ(Bare(Gps(o, {.Mode = 1})), five) << int(kind);
        }
    }
}

TEST_F(GpsEditionPrint, Line2560TakesItsPresetMarksButAtTheSeriesScales)
{
    struct Case {
        double scale;
        double mainStep, mainSize, gpsStep, gpsSize;
    };
    const Case cases[] = {
        {10000, 1.8, 0.3, 2, 0.3},   {25000, 1.8, 0.3, 1.8, 0.3}, {30000, 1.6, 0.25, 2, 0.3},
        {50000, 1.4, 0.25, 1.4, 0.25}, {100000, 1.4, 0.25, 1.4, 0.25},
    };
    const TObj o = MakeObj(2, 2560, kLine);
    for (const Case& c : cases) {
        auto marks = [&](double step, double size) {
            return Bare(OnLinePen([&](TCanvas& cv) { PrintMarksAlongLine(cv, 2560, kLine, Mm(step), RMm(size)); }));
        };
        EXPECT_EQ(Bare(Main(o, {.Scale = c.scale})), marks(c.mainStep, c.mainSize)) << c.scale;
        EXPECT_EQ(Bare(Gps(o, {.Scale = c.scale})), marks(c.gpsStep, c.gpsSize)) << c.scale;
    }
}

TEST_F(GpsEditionPrint, Line3110KeepsTheBrushAndTakesSmallMarks)
{
    const TObj o = MakeObj(2, 3110, kLine);
    auto ticks = [](int32_t r, bool solidBrush) {
        return OnLinePen([&](TCanvas& c) {
            c.Pen = TPen{clBlack, RMm(0.25), psSolid, pmCopy};
            if (solidBrush) c.Brush.Style = bsSolid;
            PrintDashDotTickLine(c, kLine, r, Mm(1.2), Mm(5), 0);
        });
    };
    EXPECT_EQ(Main(o), ticks(RMm(0.25), true));
    // the line's brush is solid already: the calls differ in the marks alone
    EXPECT_EQ(Gps(o), ticks(RMm(0.08), false));
    // in the mode both draw the object's base line
    EXPECT_EQ(Gps(o, {.Mode = 1}), Main(o, {.Mode = 1}));
}

// The calls of a line routine in an edition.
Strings LineIn(TEdition e, const std::function<void(TCanvas&)>& draw, TBrushStyle brush = bsSolid)
{
    TEditionScope scope(e);
    TRecordingCanvas c;
    c.Pen = TPen{clRed, 4, psSolid, pmCopy};
    c.Brush = TBrush{clRed, brush, nullptr};
    draw(c);
    return Described(c);
}

// The calls with every run equal to From replaced by To.
Strings Replaced(const Strings& calls, const Strings& from, const Strings& to)
{
    Strings out;
    for (size_t i = 0; i < calls.size();) {
        if (!from.empty() && i + from.size() <= calls.size()
            && std::equal(from.begin(), from.end(), calls.begin() + static_cast<std::ptrdiff_t>(i))) {
            out.insert(out.end(), to.begin(), to.end());
            i += from.size();
        } else {
            out.push_back(calls[i++]);
        }
    }
    return out;
}

// One dash of 40, a gap of 30, the mark at (70, 100), a gap and the last dash.
const TNn kDashDot{{0, 100}, {130, 100}};

TEST_F(GpsEditionPrint, DashDotCrossesOfHalfTheGapInAPenOfAThird)
{
    auto draw = [](TCanvas& c) { PrintDashDotLine(c, kDashDot, 30, 40, 7, 3); };
    const Strings main = LineIn(TEdition::Main, draw), gps = LineIn(TEdition::Gps, draw);
    auto cross = [](int32_t pen, double half) {
        TRecordingCanvas c;
        c.Pen = TPen{clRed, pen, psSolid, pmCopy};
        c.Brush = TBrush{clRed, bsSolid, nullptr};
        PrintCross(c, 70, 100, half, 0);
        return Described(c);
    };
    // round(7 / 4) and 30 / 3 in the main program; round(30 / 3) and 30 / 2
    const Strings mainCross = cross(2, 10), gpsCross = cross(10, 15);
    ASSERT_EQ(Replaced(main, mainCross, {}).size() + mainCross.size(), main.size()) << "one cross";
    EXPECT_EQ(gps, Replaced(main, mainCross, gpsCross));
}

TEST_F(GpsEditionPrint, DashDotMarksAreEllipsesInTheBrushInForce)
{
    for (const int32_t style : {0, 1, 4}) {
        for (const TBrushStyle brush : {bsSolid, bsClear}) {
            auto draw = [&](TCanvas& c) { PrintDashDotLine(c, kDashDot, 30, 40, 7, style); };
            const Strings main = LineIn(TEdition::Main, draw, brush), gps = LineIn(TEdition::Gps, draw, brush);
            // the main program's mark: a ring of radius 7 in the gaps' pen
            // round(30 / 5), or for style 4 a tick across in the pen round(7 / 3)
            TRecordingCanvas m;
            m.Brush = TBrush{clRed, brush, nullptr};
            if (style == 4) {
                m.Pen = TPen{clRed, 2, psSolid, pmCopy};
                PrintCentredSegment(m, 70, 100, 10, std::acos(-1.0) / 2);
            } else {
                m.Pen = TPen{clRed, 6, psSolid, pmCopy};
                m.Arc(63, 93, 77, 107, 77, 107, 77, 107);
            }
            const Strings mainMark = Described(m);
            ASSERT_EQ(Replaced(main, mainMark, {}).size() + mainMark.size(), main.size()) << style;
            // the survey edition's: the ellipse in the gaps' pen and the brush in force
            TRecordingCanvas g;
            g.Pen = TPen{clRed, 6, psSolid, pmCopy};
            g.Brush = TBrush{clRed, brush, nullptr};
            g.Ellipse(63, 93, 77, 107);
            EXPECT_EQ(gps, Replaced(main, mainMark, Described(g))) << style << " brush " << int(brush);
        }
    }
}

TEST_F(GpsEditionPrint, Marks1651AreThoseOf2320)
{
    auto marks = [](int32_t code) {
        return [code](TCanvas& c) { PrintMarksAlongLine(c, code, kLine, Mm(1.8), Mm(0.2)); };
    };
    const Strings gps2320 = LineIn(TEdition::Gps, marks(2320));
    EXPECT_EQ(gps2320, LineIn(TEdition::Main, marks(2320)));
    EXPECT_EQ(LineIn(TEdition::Gps, marks(1651)), gps2320);
    EXPECT_NE(LineIn(TEdition::Main, marks(1651)), gps2320);
}

// ---------------------------------------------------------------------------
// Areas

TEST_F(GpsEditionPrint, Area2162TakesItsLargeMarksAt10000Only)
{
    const TObj o = MakeObj(3, 2162, kSquare);
    // at 1:5000 the survey edition's marks are the main program's of 1:20 000,
    // and the pen 0.2 follows them as at 1:5000
    const Strings gps5000 = Gps(o, {.Scale = 5000, .SF = 20});
    const Strings main20000 = Main(o, {.Scale = 20000, .SF = 20});
    EXPECT_EQ(Bare(gps5000), Bare(main20000));
    ASSERT_FALSE(gps5000.empty());
    EXPECT_NE(main20000.back().find(" w3 "), std::string::npos) << main20000.back(); // round(0.15 × 20)
    EXPECT_NE(gps5000.back().find(" w4 "), std::string::npos) << gps5000.back();     // round(0.2 × 20)
    EXPECT_NE(Bare(Main(o, {.Scale = 5000, .SF = 20})), Bare(gps5000));
    for (const double scale : {10000.0, 20000.0})
        EXPECT_EQ(Gps(o, {.Scale = scale, .SF = 20}), Main(o, {.Scale = scale, .SF = 20})) << scale;
}

TEST_F(GpsEditionPrint, AreasWithoutASignOfTheirOwn)
{
    for (const uint8_t shape : {0, 3, 7}) {
        for (const int32_t code : {3161, 3162, 3163}) {
            TObj o = MakeObj(3, code, kSquare, shape);
            o.BrushStyle = bsSolid;
            TObj plain = o;
            plain.Code = 9999;
            EXPECT_NE(Main(o), Main(plain)) << code << " shape " << int(shape);
            EXPECT_EQ(Gps(o), Main(plain)) << code << " shape " << int(shape);
        }
        // 3110 in the mode likewise
        TObj o = MakeObj(3, 3110, kSquare, shape);
        TObj plain = o;
        plain.Code = 9999;
        EXPECT_EQ(Gps(o, {.Mode = 1}), Main(plain, {.Mode = 1})) << "3110 shape " << int(shape);
    }
}

TEST_F(GpsEditionPrint, Area3110OutsideTheModeKeepsTheBrush)
{
    const TObj o = MakeObj(3, 3110, kSquare);
    auto ticks = [](TBrushStyle brush, double pen, double r) {
        TRecordingCanvas c;
        c.Pen = TPen{clBlack, RMm(pen), psSolid, pmCopy};
        c.Brush = TBrush{clGreen, brush, nullptr};
        PrintDashDotTickLine(c, kSquare, RMm(r), Mm(1.2), Mm(5), 0);
        return Described(c);
    };
    EXPECT_EQ(Main(o), ticks(bsSolid, 0.25, 0.25));
    EXPECT_EQ(Gps(o), ticks(bsClear, 0.3, 0.1)); // the object's own clear brush
}

TEST_F(GpsEditionPrint, Area3140HasNoFill)
{
    for (const uint8_t shape : {7, 17}) {
        const TObj o = MakeObj(3, 3140, kSquare, shape);
        Strings main = Main(o);
        ASSERT_FALSE(main.empty());
        ASSERT_EQ(main.front().rfind("Polygon(", 0), 0u) << main.front();
        main.erase(main.begin());
        EXPECT_EQ(Gps(o), main) << int(shape);
    }
    const TObj o = MakeObj(3, 3140, kSquare, 0);
    EXPECT_EQ(Gps(o), Main(o));
}

TEST_F(GpsEditionPrint, Area3160IsFilledAndOutlinedAfterItsBorder)
{
    // the border: black pen and brush outside the mode, the pen 0.3, the
    // dash-dot line (each edition's own)
    auto border = [](TEdition e) {
        TEditionScope scope(e);
        TRecordingCanvas c;
        c.Pen = TPen{clBlack, RMm(0.3), psSolid, pmCopy};
        c.Brush = TBrush{clBlack, bsClear, nullptr};
        PrintDashDotLine(c, kSquare, Mm(1), Mm(2), RMm(0.2), 0);
        return Described(c);
    };
    // shape 0: the plain outline after the border, in the object's pen colour
    // and style, with the width and brush the border left (the dash-dot
    // line's pen round(gap / 5), the black brush)
    TObj o = MakeObj(3, 3160, kSquare, 0);
    EXPECT_EQ(Main(o), border(TEdition::Main));
    EXPECT_EQ(Gps(o), border(TEdition::Gps) + PolylineOf(kSquare, " w2 p0000ff s0 b1 c000000"));
    // shape 7: the background fill after the border, with the border's pen
    // and brush
    o.Shape = 7;
    EXPECT_EQ(Main(o), border(TEdition::Main));
    TRecordingCanvas fill;
    fill.Pen = TPen{clBlack, RoundEven(static_cast<long double>(Mm(1)) / 5), psSolid, pmCopy};
    fill.Brush = TBrush{clBlack, bsClear, nullptr};
    bool closed = false;
    Plosh(fill, kSquare, static_cast<int>(kSquare.size()), closed);
    EXPECT_EQ(Gps(o), border(TEdition::Gps) + Described(fill));
}

TEST_F(GpsEditionPrint, Area3130GetsThePlainOutline)
{
    const TObj o = MakeObj(3, 3130, kSquare, 0);
    const Strings main = Main(o);
    ASSERT_FALSE(main.empty());
    // in the object's pen colour and style, the pen 0.3 of the border and the
    // object's own brush
    EXPECT_EQ(Gps(o), main + PolylineOf(kSquare, " w3 p0000ff s0 b1 c008000"));
}

TEST_F(GpsEditionPrint, BackgroundFillOfAComplexAreaKeepsThePen)
{
    for (const uint8_t shape : {7, 9}) {
        TObj o = MakeObj(5, 9999, kSquare, shape);
        o.BrushStyle = bsSolid;
        const Strings main = Main(o), gps = Gps(o);
        EXPECT_EQ(Bare(gps), Bare(main)) << int(shape);
        ASSERT_FALSE(main.empty());
        ASSERT_EQ(main.front().rfind("Polygon(", 0), 0u);
        EXPECT_NE(main.front().find(" s5 "), std::string::npos) << main.front(); // the pen cleared
        EXPECT_NE(gps.front().find(" s0 "), std::string::npos) << gps.front();   // the object's pen
        EXPECT_EQ(Strings(gps.begin() + 1, gps.end()), Strings(main.begin() + 1, main.end())) << int(shape);
    }
    // a simple area (kind 3) keeps its pen in both
    TObj o = MakeObj(3, 9999, kSquare, 7);
    EXPECT_EQ(Gps(o), Main(o));
}

// ---------------------------------------------------------------------------
// Point sign sizes

struct TSizes {
    double SizeD = 0;
    int32_t Size = 0, Size3 = 0, Size2 = 0, StepX = 0, StepY = 0;
    friend bool operator==(const TSizes&, const TSizes&) = default;
};

std::ostream& operator<<(std::ostream& os, const TSizes& s)
{
    return os << "{" << s.SizeD << " " << s.Size << " " << s.Size3 << " " << s.Size2 << " " << s.StepX << " "
              << s.StepY << "}";
}

TSizes SizesIn(TEdition e, int32_t code, double scale)
{
    TEditionScope scope(e);
    TRecordingCanvas c;
    TSizes s;
    PrintPointSign10(c, 3, code, 0, 0, scale, kSF, s.SizeD, s.Size, s.Size3, s.Size2, s.StepX, s.StepY);
    return s;
}

TSizes Defaults(double scale)
{
    return {kSF, scale <= 1000 ? RMm(1) : RMm(0.75), RMm(0.75), RMm(0.15), RMm(7), RMm(7)};
}

TSizes WithSize(TSizes s, double size, double size3 = -1)
{
    s.Size = RMm(size);
    if (size3 >= 0) s.Size3 = RMm(size3);
    return s;
}

TEST_F(GpsEditionPrint, PointSignSizesByTheSeriesScales)
{
    struct Case {
        int32_t code;
        double scale;
        bool same;     // the survey edition's sizes are the main program's
        double size;   // else its principal size in millimetres (0: the defaults)
        double size3 = -1;
    };
    const Case cases[] = {
        // code 11: 1.5 up to 1:10 000, 1.05 at 1:25 000 and 1:50 000, 0.8 beyond, else the defaults
        {11, 5000, true, 0}, {11, 10000, true, 0}, {11, 15000, false, 0}, {11, 25000, true, 0},
        {11, 30000, false, 0}, {11, 50000, true, 0}, {11, 100000, true, 0},
        // code 450 takes its first step at 1:10 000 only
        {450, 5000, false, 0}, {450, 10000, true, 0}, {450, 20000, false, 0}, {450, 50000, true, 0},
        // code 1031, two sizes
        {1031, 10000, true, 0}, {1031, 20000, false, 0}, {1031, 25000, true, 0}, {1031, 40000, false, 0},
        {1031, 50000, true, 0},
        // code 360 keeps its sizes below 1:25 000, not above
        {360, 15000, true, 0}, {360, 30000, false, 0},
        // codes 2650 and 2651 the other way round
        {2650, 15000, false, 0}, {2650, 30000, true, 0},
        // codes of their own: 492, 1810; 3166 takes the defaults
        {492, 5000, false, 0.6}, {492, 10000, false, 0.6}, {492, 15000, false, 0}, {492, 25000, true, 0},
        {492, 30000, false, 0}, {492, 50000, true, 0}, {492, 100000, false, 0.4},
        {1810, 10000, false, 2.4}, {1810, 15000, false, 0}, {1810, 25000, true, 0}, {1810, 30000, false, 1.2},
        {1810, 50000, false, 1.2}, {1810, 100000, true, 0},
        {3166, 10000, false, 0}, {3166, 25000, false, 0}, {3166, 100000, false, 0},
        // codes not in the lists keep the main program's bands
        {12, 15000, true, 0}, {12, 30000, true, 0}, {583, 15000, true, 0}, {2530, 30000, true, 0},
    };
    for (const Case& c : cases) {
        const TSizes main = SizesIn(TEdition::Main, c.code, c.scale);
        const TSizes gps = SizesIn(TEdition::Gps, c.code, c.scale);
        if (c.same) {
            EXPECT_EQ(gps, main) << c.code << " at " << c.scale;
            continue;
        }
        const TSizes want = c.size == 0 ? Defaults(c.scale) : WithSize(Defaults(c.scale), c.size, c.size3);
        EXPECT_EQ(gps, want) << c.code << " at " << c.scale;
        EXPECT_NE(gps, main) << c.code << " at " << c.scale << " differs from the main program";
    }
}

TEST_F(GpsEditionPrint, PrintedPointOf11At15000KeepsThePresetSize)
{
    const TObj o = MakeObj(1, 11, {{100, 100}});
    auto sign = [](double size) {
        TRecordingCanvas c;
        c.Pen = TPen{clRed, RMm(0.1), psSolid, pmCopy};
        c.Brush = TBrush{clRed, bsSolid, nullptr};
        Znchk(c, 11, 100, 100, RMm(size), RMm(0.15), RMm(0.75), 2, kSF);
        return Bare(Described(c));
    };
    EXPECT_EQ(Bare(Gps(o, {.Scale = 15000})), sign(0.75));
    EXPECT_EQ(Bare(Main(o, {.Scale = 15000})), sign(1.25));
    EXPECT_EQ(Bare(Gps(o, {.Scale = 25000})), sign(1.05));
}

} // namespace
