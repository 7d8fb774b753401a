/*
 * Writes a map to DXF with the signs of the Znak10 shape file. AcadExport10 hands AcadWriteMap a
 * callback that sorts an object by Shape and Kind: circles and arcs, slopes between two lines,
 * point signs, and the rest, which goes through TObjectSigns10::Write. Write picks line, dash and
 * mark patterns by code, and LineMarks10 picks the figure of a mark by the same code, so the two
 * have to agree. Sizes are given in millimetres and scaled by unit. The points come from the
 * shared ScreenPoints, which has to hold the current object when the callback runs.
 */
#include "export/AcadUnit10.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "export/ACadComunUnit.h"
#include "export/AcadUnt.h"
#include "export/AcadWalk.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/CharsUnit.h"
#include "model/NazGaz.h"
#include "model/PartnerUnit.h"
#include "model/TObjUn.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <cmath>
#include <map>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// ---------------------------------------------------------------------------
// Point-sign shapes

const std::map<int32_t, int32_t>& ShapeCodes10()
{
    // Built once, on first use. A row names a shape and the codes drawn with it, and
    // ShapeCodeTable turns the rows round into a lookup from code to shape: 93 falls in the range
    // 91-94 and gives 650.
    static const std::map<int32_t, int32_t> table = [] {
        const std::pair<int32_t, const char*> rows[] = {
            {10, "21"},
            {12, "2291, 2294, 2611, 2780"},
            {80, "11"},
            {121, "122"},
            {371, "372"},
            {391, "390, 393, 394, 3220"},
            {440, "581, 582, 584, 3210"},
            {470, "4000"},
            {520, "540"},
            {540, "541"},
            {590, "593, 1652, 2222, 2262"},
            {621, "3890"},
            {650, "91-94, 96, 960, 961, 971, 972, 1041, 1045, 1531"},
            {691, "693"},
            {730, "692, 721, 731, 735"},
            {1851, "1850, 1852-1854"},
            {1860, "931"},
            {1963, "741"},
            {2030, "2031"},
            {2212, "1731, 2213, 2254"},
            {2250, "32"},
            {2403, "2430"},
            {2441, "2401"},
            {2442, "2440, 2514"},
            {2501, "2402, 2502, 2503"},
            {2504, "2404, 2505"},
            {2510, "850, 1970"},
            {2590, "2660, 6414"},
            {2610, "2512, 2515, 2516, 2518, 2612, 2613"},
            {2683, "2710, 2711, 2713, 2720"},
            {2740, "2730, 2731"},
            {2770, "2860"},
            {6411, "6413"},
        };
        return ShapeCodeTable(rows);
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Area fills

struct TFillSteps {
    double Sx, Sy, E;
};

TFillSteps FillSteps10(int32_t code)
{
    static const std::pair<TCodeSet, TFillSteps> rows[] = {
        {TCodeSet("12, 850, 2404, 2512, 2515, 2516, 2518, 2610-2613, 2780, 3172"), {3, 3, 0.4}},
        {TCodeSet("121, 122, 2320, 2330"), {1, 1, 0.2}},
        {TCodeSet("583, 741"), {5, 4, 0.5}},
        {TCodeSet("1731, 2212, 2213, 2254"), {5, 4, 0.25}},
        {TCodeSet("2100"), {5, 4, 0.6}},
        {TCodeSet("2110"), {10, 10, 0.7}},
        {TCodeSet("2251-2253, 2600, 6415, 6416"), {8, 6, 0.4}},
        {TCodeSet("2255"), {8, 6, 1.5}},
        {TCodeSet("2291, 2294, 2650, 2701"), {4, 4, 0.4}},
        {TCodeSet("2401-2403, 2441, 2490, 2501-2505, 2510, 2511, 2513, 2514, 2517"), {5, 4, 0.4}},
        {TCodeSet("2530, 2570, 2580"), {6, 6, 0.4}},
        {TCodeSet("2590, 2660, 6414"), {6, 3.3, 0.4}},
        {TCodeSet("2601"), {8, 4, 0.6}},
        {TCodeSet("2602, 2761, 2781, 2800, 2810, 6411-6413"), {8, 4, 0.4}},
        {TCodeSet("2614, 2620, 2830, 2840, 2850"), {6, 4, 0.4}},
        {TCodeSet("2640"), {4, 2, 0.4}},
        {TCodeSet("2670, 2690, 2700, 2750, 6417"), {10, 10, 0.4}},
        {TCodeSet("2683, 2711, 2720"), {6, 3, 1.0}},
        {TCodeSet("2730, 2731, 2740, 2770, 2860"), {6, 5, 0.4}},
        {TCodeSet("2820"), {2, 2, 0.4}},
    };
    for (const auto& [set, steps] : rows)
        if (set.Has(code)) return steps;
    return {5, 5, 0.4};
}

// ---------------------------------------------------------------------------
// The writer

// The object being written and what its signs need.
struct TObjectSigns10 {
    const TObj& O;
    const TNn& P;
    int32_t S;    // the chosen scale
    double D;     // the display scale denominator
    double Unit;  // one millimetre in DXF units

    double mm(double v) const { return v * Unit; }
    // The product is rounded to a whole DXF unit, for the sizes of small figures: at 10 units per
    // millimetre 0.33 gives 3, where mm gives 3.3.
    double whole(double v) const { return static_cast<double>(RoundMul(v, Unit)); }
    void Line(double w) const { AcadPolyline(P, mm(w)); }
    // Callers give the dash before the gap, but AcadDashLine takes the gap first, hence the swap:
    // Dash(5.0, 1.2, 0.5) passes 1.2, 5.0 and 0.5, scaled.
    void Dash(double dash, double gap, double w) const { AcadDashLine(P, mm(gap), mm(dash), mm(w)); }
    void Marks(double step, double size, double w) const { LineMarks10(O.Code, P, mm(step), mm(size), mm(w)); }
    void MarksWhole(double step, double size, double w) const
    {
        LineMarks10(O.Code, P, mm(step), whole(size), mm(w));
    }

    // Codes without a row of the table.
    void DefaultPath(double defaultWidth = 0.15) const
    {
        // Kinds 3 and 5 are areas. Their fill signs are written before the outline is considered,
        // and only for the four Shape values below; an area with another Shape gets no fill.
        const bool area = O.Kind == 3 || O.Kind == 5;
        if (area && (O.Shape == 8 || O.Shape == 9 || O.Shape == 18 || O.Shape == 19))
            AreaFillShapes10(O.Code, P, O.Elevation, Unit);
        if (O.Kind == 5) return; // the outline of a complex area is not written
        if (O.Kind == 3) {
            // The low seven bits choose the outline style, so 0x81 is drawn like 1. Styles 1 and 2
            // keep a fixed width of 0.1 mm, and the others use defaultWidth.
            switch (O.PenStyle & 0x7F) {
            case 0: Line(defaultWidth); break;
            case 1: Dash(3.2, 1.2, 0.1); break;
            case 2: Dash(0.1, 0.8, 0.1); break;
            default: Dash(3.2, 1.2, defaultWidth); break; // dash-dot, dash-dot-dot, clear, inside frame
            }
            return;
        }
        static const TCodeSet tenth("2130, 2132, 2137");
        static const TCodeSet fifth("2131, 2135");
        // A line that is not an area is drawn solid whatever its PenStyle. The code sets the
        // width, except that 1080, 1430 and 1440 scale with PenWidth, where 3 gives 0.6 mm.
        double w = defaultWidth;
        if (O.Code == 1080 || O.Code == 1430 || O.Code == 1440) w = 0.2 * O.PenWidth;
        else if (O.Code == 1100) w = 0.2;
        else if (O.Code == 1340 || O.Code == 1341 || O.Code == 1490) w = 0.15;
        else if (tenth.Has(O.Code)) w = 0.1;
        else if (fifth.Has(O.Code)) w = 0.2;
        Line(w);
    }

    void Write() const;
};

// The code sets are tested first and return, so a case added below for a code in one of them is
// not reached. Marks carries no figure of its own: LineMarks10 finds it from the code, so a code
// that gets Marks here needs a branch there or no mark is written. Where Marks or Dash is followed
// by Line, the two are laid over each other as separate figures.
void TObjectSigns10::Write() const
{
    static const TCodeSet dotsOnLines("121, 122, 583, 1470, 2251-2253, 2380, 2381, 2530, 2610-2613, 2620, 2650, 2683, "
                                      "2710, 2711, 2713, 2720, 2790, 6411-6413, 6415-6417");
    static const TCodeSet ticks("401, 411, 840, 880, 1160, 1161, 1650, 1652, 1653, 1660, 1670-1672, 1680, 1690, 1700, "
                                "2221, 2222, 2240, 2290, 2310, 2361, 2370, 2371, 3320, 3330, 3420, 3430, 4010, 4720, "
                                "4730, 4750");
    static const TCodeSet signDashes("820, 821, 823-829, 1493, 4013");
    const int32_t c = O.Code;
    const bool s10 = S == 10000;

    if (dotsOnLines.Has(c)) {
        // Kind 2 is a line and becomes a row of dots, since the dash is as long as it is wide;
        // other kinds go on to the fill and outline rules of DefaultPath.
        if (O.Kind == 2) Dash(0.1, 0.8, 0.1);
        else DefaultPath();
        return;
    }
    if (c == 220 || c == 1140 || c == 1141 || c == 2140) {
        // Here and in 2162 and 2560 the test is on D, not on S; the two are separate inputs and
        // must not be swapped. A value of exactly 25000 takes the second pattern.
        if (D > 25000) Dash(1.0, 0.5, 0.1);
        else Dash(1.2, 0.8, 0.1);
        return;
    }
    if (ticks.Has(c)) {
        // Code 411 is in this set too, but LineMarks10 ignores the step for it and puts three
        // ticks on one segment.
        Marks(1.0, 1.2, 0.1);
        Line(0.1);
        return;
    }
    if (signDashes.Has(c)) {
        if (S <= 50000) AcadDashSignLine(P, 0, mm(0.4), mm(12), mm(0.1), mm(0.4));
        else AcadDashSignLine(P, 0, mm(0.3), mm(15), mm(0.1), mm(0.3));
        return;
    }
    switch (c) {
    case 741: AcadLineCross(P, mm(1.0), mm(0.1)); return;
    case 760:
        Marks(5.0, 0.2, 0.15);
        Line(0.15);
        return;
    case 770: AcadDashRingLine(P, 1, mm(1.5), mm(5.0), mm(0.15), whole(s10 ? 0.4 : 0.3)); return;
    case 780:
    case 792: AcadArrowMarksLine(P, 1, mm(1.0), mm(0.15)); return;
    case 790: AcadArrowMarksLine(P, 0, mm(1.0), mm(0.15)); return;
    case 811:
    case 815:
    case 4014:
    case 4015:
    case 4017:
        if (s10) Marks(12, 0.4, 0.15);
        else Marks(15, 0.3, 0.15);
        Line(0.15);
        return;
    case 812:
    case 4016: {
        const uint8_t count = c == 812 ? 3 : 2;
        if (s10) AcadDashCircleLine(P, count, mm(1.0), mm(4.5), mm(0.15), mm(0.4));
        else AcadDashCircleLine(P, count, mm(1.2), mm(3.2), mm(0.15), mm(0.3));
        return;
    }
    case 822: AcadDashCircleLine(P, 3, mm(1.2), mm(3.2), mm(0.15), whole(S <= 50000 ? 0.4 : 0.3)); return;
    case 860:
        if (s10) Marks(10, 1.0, 0.1);
        else Marks(5, 0.5, 0.1);
        Line(0.1);
        return;
    case 870:
    case 890:
    case 1000:
    case 2161: {
        const double w = s10 ? 0.3 : 0.2;
        Marks(s10 ? 2.0 : 1.5, 1.5, w);
        Line(w);
        return;
    }
    case 901:
    case 902:
    case 903:
    case 905:
    case 920:
    case 930:
    case 940:
    case 1030: {
        // Step and width are chosen apart: 920 has a step of 15 mm and a width of 0.3, 930 has 3.0
        // and 0.3, 940 has 3.4 and 0.15, and the rest have 15 and 0.5. For 902, 903 and 1030
        // LineMarks10 reserves room on top of the step for their groups of bars.
        const double step = c == 930 ? 3.0 : c == 940 ? 3.4 : 15;
        const double w = (c == 920 || c == 930) ? 0.3 : c == 940 ? 0.15 : 0.5;
        Marks(step, 1.0, 0.1);
        Line(w);
        return;
    }
    case 904:
        // A broad dash is laid over a thin continuous line, so at 1:10000 the line thickens for
        // 2.4 mm out of 7.4.
        if (s10) Dash(2.4, 5.0, 0.6);
        else Dash(1.8, 3.0, 0.4);
        Line(0.1);
        return;
    case 952: {
        const double b = s10 ? 0.3 : 0.2;
        // The dash is twice as wide as the distance given to AcadParallelPair, 0.6 mm for b = 0.3.
        // Codes 1010 and 1090 keep the same ratio in the size of their marks, so change both
        // numbers together.
        Dash(1.0, 1.5, 2 * b);
        AcadParallelPair(P, mm(b), mm(0.1));
        return;
    }
    case 990: Dash(1.2, 0.8, 0.5); return;
    case 1010: {
        const double b = s10 ? 0.35 : 0.25;
        AcadParallelPair(P, mm(b), mm(0.1));
        Marks(2.5, 2 * b, 0.1);
        return;
    }
    case 1021: Dash(5.0, 1.2, s10 ? 0.7 : 0.5); return;
    case 1090:
        AcadParallelPair(P, mm(0.4), mm(0.1));
        Marks(1.0, 0.8, 0.1);
        return;
    case 1110:
        if (S <= 25000) Dash(4.0, 1.0, 0.23);
        else Dash(3.0, 0.5, 0.15);
        return;
    case 1120: AcadDottedPair(P, mm(0.4), mm(0.1)); return;
    case 1130:
    case 1131:
        if (S <= 25000) Dash(2.4, 0.8, 0.1);
        else Dash(2.0, 0.5, 0.1);
        return;
    case 1300:
    case 1301:
    case 1350:
    case 1351:
    case 1360: Dash(2.0, 0.5, 0.1); return;
    case 1371:
        Marks(1.0, 1.5, 0.2);
        Line(0.2);
        return;
    case 1372:
    case 1731: Marks(1.5, 1.3, 0.8); return;
    case 1392:
        Marks(8.0, 2.0, 0.15);
        Line(0.15);
        return;
    case 1446:
    case 1752:
    case 1754:
        if (S <= 50000) AcadDashCircleLine(P, 3, mm(1.0), mm(4.0), mm(0.15), whole(0.4));
        else AcadDashCircleLine(P, 3, mm(1.0), mm(2.0), mm(0.15), whole(0.3));
        return;
    case 1480:
    case 2133:
    case 3142: Dash(5.0, 1.0, 0.1); return;
    case 1494: DefaultPath(0.1); return;
    case 1520:
    case 1521:
    case 2520: Dash(1.2, 0.6, 0.1); return;
    case 1530: Dash(1.0, 0.5, 0.1); return;
    case 1651:
    case 2320: return; // only the companion sign of a kind-4 object
    case 1681: AcadArrowLine(P, mm(0.6), mm(0.1)); return;
    case 1751:
    case 1753:
        Marks(s10 ? 11 : 10, 0.4, 0.15);
        Line(0.15);
        return;
    case 1770:
    case 1771: AcadDashRingLine(P, 2, mm(1.0), mm(3.0), mm(0.15), whole(s10 ? 0.4 : 0.3)); return;
    case 1780: AcadDashRingLine(P, 1, mm(7.0), mm(3.0), mm(0.15), whole(s10 ? 0.4 : 0.3)); return;
    case 1891:
    case 1892:
    case 2120: FirstSegmentArrow10(P, mm(0.1), mm(0.6)); return;
    case 2000:
    case 2134: Dash(2.0, 1.0, 0.1); return;
    case 2162:
        if (D > 10000) Marks(1.5, 0.6, 0.3);
        else Marks(3.0, 0.85, 0.4);
        Line(0.2);
        return;
    case 2163: AcadDashSignLine(P, 3, mm(1.0), mm(3.0), mm(0.1), mm(0.5)); return;
    case 2230:
    case 2840:
        if (S <= 25000) MarksWhole(1.5, 0.3, 0.15);
        else MarksWhole(1.0, 0.2, 0.15);
        return;
    case 2270:
    case 2541:
        Marks(1.0, 1.55, 0.1);
        Line(0.2);
        return;
    case 2297:
        if (S <= 25000) Marks(1.2, 2.0, 0.1);
        else Marks(1.5, 1.5, 0.1);
        Line(0.15);
        return;
    case 2300: Marks(1.0, 2.2, 0.1); return;
    case 2410:
    case 2412:
    case 2413:
    case 2518:
        if (s10) {
            if (c == 2410 || c == 2412) MarksWhole(3.5, 0.6, 0.15);
            else MarksWhole(2.0, 0.3, 0.15);
        } else if (S == 25000) {
            MarksWhole(2.4, 0.3, 0.15);
        } else {
            MarksWhole(1.8, 0.2, 0.15);
        }
        return;
    case 2560:
        // The size given here is that of the even-numbered circles; LineMarks10 draws the odd ones
        // at half of it.
        if (D >= 50000) MarksWhole(1.4, 0.2, 0.15);
        else if (D == 25000) MarksWhole(1.8, 0.3, 0.15);
        else MarksWhole(2.0, 0.3, 0.15);
        return;
    case 3100:
    case 3101:
    case 3120:
        // The second set is the first at three quarters: 2.4 becomes 1.8 and 0.3 becomes 0.225.
        if (S <= 50000) AcadDashSignLine(P, 1, mm(1.0), mm(2.4), mm(0.6), mm(0.3));
        else AcadDashSignLine(P, 1, mm(0.75), mm(1.8), mm(0.45), mm(0.225));
        return;
    case 3130: AcadDashDotsLine(P, 0, mm(0.6), mm(2.0), mm(0.3), mm(0.15)); return;
    case 3140: AcadDashCircleLine(P, 2, mm(1.0), mm(1.5), mm(0.2), mm(0.1)); return;
    case 3150:
        Marks(3.0, 0.6, 0.1);
        Line(0.1);
        return;
    case 3160: AcadDashSignLine(P, 0, mm(1.0), mm(2.0), mm(0.4), mm(0.15)); return;
    default: DefaultPath(); return;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Point shapes, fills, marks, arrow

void SignShapeCode10(int32_t& Code)
{
    // One lookup, not repeated until nothing changes: 541 becomes 540 and stays there, though 540
    // itself maps to 520. Applying the method twice would therefore give another shape. A code not
    // in the table is its own shape.
    const auto& table = ShapeCodes10();
    const auto it = table.find(Code);
    if (it != table.end()) Code = it->second;
}

void PlaceFillShape10(int32_t X, int32_t Y, int32_t Code, double Z)
{
    static const TCodeSet none("1, 3-6, 140, 321, 2020");
    static const TCodeSet k1("12, 121, 122, 2291, 2294, 2320, 2330, 2611, 2780, 2820");
    static const TCodeSet f8("450, 451, 3170, 3190");
    static const TCodeSet k3("850, 1970, 2510");
    static const TCodeSet k2("1390, 2512, 2515, 2516, 2518, 2610, 2612, 2613, 3172");
    if (none.Has(Code)) return;
    std::string name;
    // The named shapes are tested before the numeric table, so 2291 fills an area with K1,
    // although the same code as a point sign gives shape 12.
    if (k1.Has(Code)) name = "K1";
    else if (f8.Has(Code)) name = "F8";
    else if (k3.Has(Code)) name = "K3";
    else if (k2.Has(Code)) name = "K2";
    else {
        int32_t m = Code;
        SignShapeCode10(m);
        name = IntToStr(m);
    }
    AcadShape(X, Y, name, Z);
}

void AreaFillShapes10(int32_t Code, const TNn& Points, double Z, double Unit)
{
    const TFillSteps st = FillSteps10(Code);
    const bool stagger = !(Code >= 2610 && Code <= 2614);
    const int64_t inside = AcadFillGrid(Points, st.Sx * Unit, st.Sy * Unit, st.E * Unit, stagger,
                                        [&](int32_t x, int32_t y, int32_t) { PlaceFillShape10(x, y, Code, Z); });
    if (inside < 0)
        DxfNotes.push_back("Объект " + IntToStr(CurrentObject ? CurrentObject->Number : -1)
                           + ": площадь слишком велика для заливки знаками, поставлен один знак");
    // A negative result passes this test too, so an area too large or too small for the grid still
    // gets a sign at its centroid, as the note promises.
    if (inside < 2) {
        int32_t x = 0, y = 0;
        AcadCentroid(Points, x, y);
        PlaceFillShape10(x, y, Code, Z);
    }
}

// Places marks at Step along the whole line and charges Room extra for each, since a group of bars
// takes up line itself. The remainder q runs on over the corners: with Step 15, Room 1 and two
// segments of 40, the first gets marks at 15 and 30 and leaves 40 - 2 * 16 = 8; the second starts
// with 15 - 8 = 7 and gets marks at 7, 22 and 37.
std::vector<TLineMark> PairMarkWalk10(const TNn& Points, double Step, double Room)
{
    std::vector<TLineMark> marks;
    // Written as !(Step > 0) so that NaN is rejected along with zero and negative steps.
    if (!(Step > 0) || !std::isfinite(Step) || !std::isfinite(Room)) return marks;
    double q = 0;       // length of the walk not yet used up
    bool carry = false; // the next advance completes a step begun before
    int32_t number = 0;
    for (size_t i = 1; i < Points.size(); ++i) {
        const TPoint& p0 = Points[i - 1];
        const TPoint& p1 = Points[i];
        double len = 0, a = 0;
        Dirug(p0.x, p1.x, p0.y, p1.y, len, a);
        if (a == GEOCALC_NO_ANGLE || !(len > 0)) continue; // no direction: adds nothing to the walk
        double x = p0.x, y = p0.y;
        q += len;
        bool nextSegment = false;
        while (q > 0 && q > Step && marks.size() < 10000000) {
            // q - len is what the earlier segments left over. It counts as already walked, so the
            // first step on this segment is shorter by it.
            const double advance = carry ? Step - (q - len) : Step;
            x += advance * std::cos(a);
            y += advance * std::sin(a);
            carry = false;
            ++number;
            q -= Room;
            // With Step 15 and Room 1, q = 15.5 drops to 14.5 here, so no mark is placed and the
            // first step on the next segment is 0.5. By then number has gone up, so the numbering
            // has a gap.
            if (Step > q) { // no room for the figure on this segment
                carry = true;
                nextSegment = true;
                break;
            }
            TLineMark m;
            m.X = x;
            m.Y = y;
            m.Angle = a;
            m.Number = number;
            m.Segment = static_cast<int32_t>(i);
            m.Advance = advance;
            marks.push_back(m);
            q -= Step;
            if (q <= Step) break;
        }
        // Short segments add up: with less than a step left, the rest is carried over the corner.
        if (!nextSegment && q < Step) carry = true;
    }
    return marks;
}

void LineMarks10(int32_t Code, const TNn& Points, double Step, double Size, double Width)
{
    static const TCodeSet strokes("401, 840, 870, 880, 890, 1000, 1160, 1161, 1371, 1372, 1650, 1652, 1660, "
                                  "1670-1672, 1680, 1690, 1700, 1731, 2161, 2221, 2222, 2240, 2290, 2300, 2310, "
                                  "2361, 2370, 2371, 3320, 3330, 3420, 3430, 4010, 4720, 4730, 4750");
    static const TCodeSet circles("760, 811, 815, 1751, 1753, 2230, 2410, 2412, 2413, 2518, 2840, 4014, 4015");
    static const TCodeSet bars("901, 905, 930, 940, 2270, 2541");
    const double M = Size, w = Width;

    if (Code == 411) {
        // Three ticks on the first segment only.
        for (size_t i = 1; i < Points.size(); ++i) {
            double len = 0, a = 0;
            const TPoint& p0 = Points[i - 1];
            const TPoint& p1 = Points[i];
            Dirug(p0.x, p1.x, p0.y, p1.y, len, a);
            if (a == GEOCALC_NO_ANGLE) continue;
            const double r = a - 90 * kDeg;
            AcadStroke(p0.x, p0.y, M, r, w);
            AcadStroke(p1.x, p1.y, M, r, w);
            // The cast keeps the half of an odd sum, 3 and 4 giving 3.5, and keeps the addition
            // from overflowing an integer.
            AcadStroke((p0.x + static_cast<double>(p1.x)) / 2, (p0.y + static_cast<double>(p1.y)) / 2, M, r, w);
            return;
        }
        return;
    }

    if (Code == 902 || Code == 903 || Code == 1030) {
        // Pairs and triples of bars take room of their own: the walk keeps
        // its remaining length short by it.
        const int bars = Code == 903 ? 3 : 2;
        // The bars of a group stand M / 2 apart: with M = 1 mm the three of 903 lie at 0, 0.5 and
        // 1 mm past the mark, and 2 mm are reserved for them.
        for (const TLineMark& m : PairMarkWalk10(Points, Step, (bars - 1) * M))
            for (int k = 0; k < bars; ++k)
                AcadBar(m.X + k * M / 2 * std::cos(m.Angle), m.Y + k * M / 2 * std::sin(m.Angle), M, m.Angle - 90 * kDeg, w);
        return;
    }

    for (const TLineMark& m : AcadMarkWalk(Points, Step)) {
        // The angle r lies across the line and follows the point order: reversing the points turns
        // it by 180 degrees, so one-sided marks change sides.
        const double a = m.Angle, r = a - 90 * kDeg;
        const bool odd = m.Number % 2 == 1;
        const double x = m.X, y = m.Y;
        if (strokes.Has(Code)) AcadStroke(x, y, M, r, w);
        else if (Code == 1392) AcadStroke(x, y, M, a + 150 * kDeg, w);
        else if (circles.Has(Code)) AcadCircle(x, y, M);
        else if (Code == 2162) AcadCircle(x, y, M / 2);
        else if (Code == 2560) AcadCircle(x, y, odd ? M / 2 : M);
        else if (bars.Has(Code)) AcadBar(x, y, M, r, w);
        else if (Code == 860) AcadBracket(x, y, M, a, w);
        else if (Code == 920) AcadRhombus(x, y, M, a, w);
        else if (Code == 1010) AcadCrossBar(1, x, y, M, a - 30 * kDeg, w);
        else if (Code == 1090) AcadCrossBar(1, x, y, M, a, w);
        else if (Code == 1653) {
            if (odd) {
                AcadStroke(x, y, M / 2, r, w);
                AcadOffsetCircle(x, y, M, r, w);
            } else {
                AcadStroke(x, y, M, r, w);
            }
        } else if (Code == 2297) AcadComb(x, y, M, r, M, w);
        else if (Code == 3150) AcadSideTick(static_cast<uint8_t>(m.Number & 0xFF), x, y, M, a, w);
        else return; // a code without a mark writes nothing
    }
}

// Writes two polylines: the first runs along the segment and back along one barb, the second adds
// the other barb from the tip. Points after the second are not written.
void FirstSegmentArrow10(const TNn& Points, double Width, double Head)
{
    if (Points.size() < 2) {
        AcadPolyline(Points, Width);
        return;
    }
    const TPoint& p0 = Points[0];
    const TPoint& p1 = Points[1];
    AcadVertex(" 10", " 20", 1, p0.x, p0.y, Width, Width);
    AcadVertex(" 10", " 20", 0, p1.x, p1.y, Width, Width);
    double len = 0, a = 0;
    Dirug(p0.x, p1.x, p0.y, p1.y, len, a);
    if (a == GEOCALC_NO_ANGLE) {
        // The polyline is already open here, so it has to be closed before returning; a DXF
        // polyline ends with its SEQEND.
        AcadSeqEnd();
        return;
    }
    // The barb runs back from the tip at 30 degrees to the line: with the tip at (100, 0), a = 0
    // and Head = 6 it ends near (94.8, -3), and the second one near (94.8, 3).
    AcadVertex(" 10", " 20", 0, p1.x - Head * std::cos(a + 30 * kDeg), p1.y - Head * std::sin(a + 30 * kDeg), Width,
               Width);
    AcadSeqEnd();
    AcadVertex(" 10", " 20", 1, p1.x, p1.y, Width, Width);
    AcadVertex(" 10", " 20", 0, p1.x - Head * std::cos(a - 30 * kDeg), p1.y - Head * std::sin(a - 30 * kDeg), Width,
               Width);
    AcadSeqEnd();
}

// ---------------------------------------------------------------------------
// The export

void AcadExport10(const std::string& MapFile, const std::string& NamesFile, uint8_t Units, int32_t Scale)
{
    TDxfWalk walk;
    walk.ShapeName = "Znak10";
    walk.OriginNorth = true;
    walk.NamesLayer = NamesFile.empty() ? nullptr : "0";
    walk.Object = [Scale](TObj& obj, double unit, const TDxfConvert& convert) {
        if (obj.Shape == 1 || obj.Shape == 2) {
            AcadCircleArc(ScreenPoints, obj.Shape, static_cast<int32_t>(ScreenPoints.size()));
            return;
        }
        if (obj.Kind == 4) {
            const bool named = AcadPartnerLine(obj, 2380, 2381, convert, [&](TNn& lower) {
                const double step = obj.Code == 2297 ? 1.2 : 1.0;
                AcadSlopeSign(obj.Code, ScreenPoints, lower, step * unit, 2.0 * unit, 0.15 * unit);
            });
            if (!named) {
                // no partner named: the line of its code, as on screen and on paper
                TObj line = obj;
                // The change is made on a copy, so the object passed in keeps its kind. Kind 2
                // matters in Write: a code of dotsOnLines such as 583 then takes the dotted
                // pattern instead of DefaultPath.
                line.Kind = 2;
                TObjectSigns10{line, ScreenPoints, Scale, ScaleDenominator, unit}.Write();
            }
            return;
        }
        if (obj.Kind == 1) {
            static const TCodeSet noSign("1, 3-6, 2020");
            if (noSign.Has(obj.Code)) return;
            int32_t shape = obj.Code;
            SignShapeCode10(shape);
            // The first point places the sign, so ScreenPoints must not be empty. The shape goes
            // by its number here; K1, K2, K3 and F8 are used for fills.
            AcadShape(ScreenPoints[0].x, ScreenPoints[0].y, IntToStr(shape), obj.Elevation);
            return;
        }
        TObjectSigns10{obj, ScreenPoints, Scale, ScaleDenominator, unit}.Write();
    };
    const bool written = AcadWriteMap(MapFile, PathJoin(ProgramFolder, "Znak10.shp"), Scale, Units, walk);
    // An empty NamesFile does not stop the export; the user is told once the map has been written,
    // and a failed export skips this message.
    if (written && NamesFile.empty()) Ui().ShowMessage("Нет файла названий.");
}
