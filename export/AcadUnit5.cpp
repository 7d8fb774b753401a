/*
 * Turns the objects of a map into DXF shapes, polylines, lines, circles and arcs, choosing each
 * sign by the object's code, kind and shape. AcadExport5 gives AcadWriteMap a callback, which
 * reads the current object's vertices from the global ScreenPoints, so these must be filled before
 * it is called. The callback sends slope lines to SlopeSign5, arcs to AcadCircleArc, point signs
 * to PlaceShape5 and the rest to TObjectSigns5::Write. Write picks lines, dashes and marks,
 * leaving the figure of a mark to LineMarks5 and area fills to AreaFillShapes5. Sign sizes are
 * mostly kept in millimetres and multiplied by the sign unit just before drawing.
 */
#include "export/AcadUnit5.h"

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

// Each row names the shape first and then the codes drawn with it, while the finished map is
// searched by the object's code: 112 finds 111. A code must therefore appear in the text of one
// row at most.
const std::map<int32_t, int32_t>& ShapeCodes5()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::map<int32_t, int32_t> table = [] {
        const std::pair<int32_t, const char*> rows[] = {
            {10, "21"},
            {11, "2900"},
            {111, "110, 112-119"},
            {263, "920"},
            {264, "260-262"},
            {271, "270, 272-274"},
            {291, "290"},
            {301, "300, 302, 305"},
            {311, "310, 312"},
            {580, "490"},
            {621, "620"},
            {641, "642"},
            {671, "670"},
            {680, "660, 661"},
            {691, "690"},
            {701, "700"},
            {761, "760"},
            {770, "771, 772"},
            {780, "781"},
            {793, "792"},
            {820, "821, 822"},
            {911, "912"},
            {930, "931, 3110, 3111"},
            {950, "951, 952, 955"},
            {971, "970"},
            {1063, "1064"},
            {1067, "1061, 1062, 1065, 1066"},
            {1071, "1077, 1227"},
            {1072, "1073, 1075"},
            {1080, "50, 52, 70, 1060, 1081, 1583, 4781, 4792"},
            {1082, "1074, 1083"},
            {1101, "1104"},
            {1112, "1110"},
            {1130, "1121, 1392, 1393, 5121"},
            {1172, "1170, 1171"},
            {1281, "1280"},
            {1394, "1390, 1391"},
            {1401, "5180"},
            {1501, "860, 870, 1490, 3370, 3430, 3440"},
            {1542, "1541"},
            {1730, "1721"},
            {1781, "1780, 1790, 1800"},
            {1810, "1811, 2071"},
            {2062, "2061, 2063"},
            {2065, "1840"},
            {2250, "3340, 3341"},
            {2290, "2280"},
            {2650, "2651"},
            {2921, "2910"},
            {2951, "2950"},
            {2971, "2970"},
            {2991, "2990"},
            {3000, "2960"},
            {3021, "602, 890, 892, 893, 3032"},
            {3042, "3040"},
            {3044, "3045-3047"},
            {3080, "940, 941, 3081-3088, 3090"},
            {3112, "3113"},
            {3262, "3270"},
            {3301, "3300, 3302, 4120, 4580"},
            {3391, "630, 3392"},
            {3400, "581, 791, 810, 811, 1531-1533, 3420, 3421"},
            {3480, "2241, 3460, 3481, 3482"},
            {3681, "3680"},
            {3710, "3711, 3732"},
            {3790, "3791"},
            {3901, "3900"},
            {3941, "3940, 3951"},
            {3991, "3990"},
            {4011, "4010, 4350, 4351, 4360, 4430, 4440"},
            {4041, "4040"},
            {4160, "4162"},
            {4170, "4200, 4250"},
            {4210, "4232"},
            {4261, "4260, 4270, 4280, 4290, 4322, 4340"},
            {4551, "4550, 4552, 4556"},
            {4555, "4630"},
            {4561, "4562"},
            {4591, "4590"},
            {4621, "4622"},
            {4660, "3412, 4661, 4670, 4680"},
            {4691, "4690, 4692, 4700, 4710"},
            {4791, "80"},
            {5122, "1131, 1540, 1549, 3060, 3261, 5140, 5160, 5170"},
            {5200, "2880"},
        };
        return ShapeCodeTable(rows);
    }();
    return table;
}

// All three values are in millimetres; AreaFillShapes5 multiplies them by Unit before they reach
// AcadFillGrid.
struct TFillSteps {
    double Sx, Sy, E;
};

// Looks up the grid for a fill code. Code 4120 gives {5, 5, 0.4}, which becomes 50, 50 and 4 DXF
// units when Unit is 10.
TFillSteps FillSteps5(int32_t code)
{
    static const std::pair<TCodeSet, TFillSteps> rows[] = {
        {TCodeSet("230"), {0.8, 0.8, 0.4}},
        {TCodeSet("710"), {2, 2, 0.4}},
        {TCodeSet("2270"), {10, 10, 1.0}},
        {TCodeSet("2280, 2290"), {12, 12, 1.0}},
        {TCodeSet("2440, 2441, 4550, 4551, 4556"), {2.5, 2, 0.4}},
        {TCodeSet("3300-3302, 4580"), {3, 3, 0.2}},
        {TCodeSet("3412, 4660, 4661, 4670, 4680"), {6, 3, 0.8}},
        {TCodeSet("3460, 3480-3482"), {5, 5, 0.45}},
        {TCodeSet("3530, 3531, 3542, 3582, 3630, 3640"), {2, 1.5, 0.15}},
        {TCodeSet("3680, 3681, 3690, 3700, 3710, 3711, 3732, 3733, 3790, 3791, 3800, 3810, 3820, 3900-3903, 3905, "
                  "3908"),
         {5, 5, 0.75}},
        {TCodeSet("4090, 4120, 4150, 4160, 4162, 4640"), {5, 5, 0.4}},
        {TCodeSet("4100"), {3, 3, 0.4}},
        {TCodeSet("4110, 4130, 4260, 4261, 4270, 4280, 4290, 4300, 4322, 4340, 4370, 4380, 4390, 4402, 4420, 4553"),
         {7, 7, 1.0}},
        {TCodeSet("4170, 4190, 4200, 4210, 4220, 4232, 4250"), {15, 15, 2.5}},
        {TCodeSet("4180"), {4, 8, 0.4}},
        {TCodeSet("4590, 4591, 4621, 4622"), {10, 8, 0.45}},
        {TCodeSet("4690, 4691, 4700, 4710"), {6, 8, 1.0}},
    };
    // The first row holding the code wins, so a code repeated in a later row would have no effect
    // there. A code in no row gets the general grid below.
    for (const auto& [set, steps] : rows)
        if (set.Has(code)) return steps;
    return {7, 7, 0.4};
}

// Codes filled with the shared shape "K1" instead of a shape of their own. AreaFillShapes5 asks
// this both for the grid and for the single shape it falls back to.
const TCodeSet& FillK1Codes()
{
    static const TCodeSet k1("230, 2440, 2441, 3530, 3531, 3542, 3582, 3630, 3640, 4100, 4550, 4551, 4556");
    return k1;
}

// The object being written and what its signs need.
struct TObjectSigns5 {
    // The object and its points are held by reference, so both must outlive this struct. The
    // callers build it as a temporary and call Write in the same expression.
    const TObj& O;
    const TNn& P;
    int32_t S;   // the chosen scale
    double Unit; // one millimetre in DXF units
    double W;    // the current width (millimetres)

    double mm(double v) const { return v * Unit; }
    void Line(double w) const { AcadPolyline(P, mm(w)); }
    // The order changes here: callers give the dash before the gap, as in Dash(2.0, 1.0, 0.1), but
    // AcadDashLine takes the gap first.
    void Dash(double dash, double gap, double w) const { AcadDashLine(P, mm(gap), mm(dash), mm(w)); }
    // Lays the marks without the line that carries them, so a sign that needs both calls Line as
    // well. The object's code decides which figure LineMarks5 draws.
    void Marks(double step, double size, double w) const { LineMarks5(O.Code, P, mm(step), mm(size), mm(w)); }

    // The general path for codes without a sign of their own, and the one place where Write's
    // objects get an area fill. A code that Write handles without coming here stays unfilled, even
    // when the object is an area.
    void DefaultPath(double w) const
    {
        const bool area = O.Kind == 3 || O.Kind == 5;
        // The fill is written before the outline. An area of another shape skips this step.
        if (area && (O.Shape == 8 || O.Shape == 9 || O.Shape == 18 || O.Shape == 19)) AreaFillShapes5(O.Code, P, Unit);
        // Kind 5 has no outline: it is the fill alone, or nothing when its shape is not one of the
        // four above.
        if (O.Kind == 5) return;
        static const TCodeSet dotted("1962, 2381, 2400, 3660");
        if (O.Kind == 3 && dotted.Has(O.Code)) {
            Dash(0.1, 0.8, 0.1);
            return;
        }
        // The mask drops the top bit of the pen style, so 0x82 counts as 2 just like 0x02. The
        // dots keep their own width of 0.1 mm and ignore w.
        if ((O.PenStyle & 0x7F) == 2) Dash(0.1, 0.8, 0.1);
        else Line(w);
    }

    void Write() const;
};

// Chooses the sign by code: first the sets, in the order tested below, then the switch, then
// DefaultPath. Each branch returns, so a code takes one branch only.
void TObjectSigns5::Write() const
{
    static const TCodeSet dashes("210, 220, 331, 440, 450, 460, 461, 465, 470, 480, 490-493, 500, 645, 1892, 1893, "
                                 "2020, 2140, 2390, 2680-2682, 3293, 3294, 3500, 3740");
    static const TCodeSet ticks("791, 810, 834, 840, 841, 850, 860, 861, 870, 875, 1530-1532, 1534, 1535, 1660, "
                                "1670-1672, 2000, 2540, 2541, 2711, 2712, 2862, 3350, 3400, 3420, 3421, 3430, 3440, "
                                "3550, 3551");
    static const TCodeSet signDashes("820, 821, 823-829, 4017");
    static const TCodeSet wide1("1190, 1191, 1193, 1196, 1197, 1225");
    static const TCodeSet thick("1210-1212, 1226, 1228, 1300");
    static const TCodeSet wide2("1221, 1224, 1229, 1311");
    static const TCodeSet pipes("1550-1553, 1561-1563, 1570");
    static const TCodeSet banks("1630-1634, 1640, 1641");
    static const TCodeSet walls("1860, 1862, 1870, 1880, 1910");
    static const TCodeSet dotOnLines("1962, 2381, 2400, 3660");
    static const TCodeSet ticks15("2170, 2720, 2774, 3320, 3321, 3330, 3650");
    static const TCodeSet rowsOfCircles("2440, 2441, 3530, 3531, 3542");
    const int32_t c = O.Code;
    const bool big = S >= 2000; // 1:2000 and 1:5000

    // The sets are tested before the switch, so a code added to one of them no longer reaches its
    // case further down. The first matching set also hides the later ones.
    if (dashes.Has(c)) return Dash(2.0, 1.0, 0.1);
    if (ticks.Has(c)) {
        // The size given is that of the long mark; for codes such as 791 LineMarks5 halves it at
        // odd marks, which gives strokes of 1.2 and 0.6 mm in turn.
        Marks(1.0, 1.2, 0.1);
        return Line(0.1);
    }
    if (signDashes.Has(c)) {
        if (S == 500) AcadDashSignLine(P, 0, mm(0.4), mm(12), mm(0.25), mm(0.4));
        else AcadDashSignLine(P, 0, mm(0.3), mm(15), mm(0.25), mm(0.3));
        return;
    }
    if (wide1.Has(c)) return Dash(8.0, 2.0, 0.2);
    if (thick.Has(c)) return Line(0.35);
    if (wide2.Has(c)) return Dash(8.0, 2.0, 0.35);
    // Code 1570 has one width at every scale; the other pipes are 0.6 mm from 1:2000 on and 0.1 mm
    // at the larger scales.
    if (pipes.Has(c)) return Line(c == 1570 ? 0.45 : big ? 0.6 : 0.1);
    if (banks.Has(c)) {
        // The dashes are 1.0 mm wide and the pair is offset by 0.5 mm, half that width, so its
        // thin lines follow the edges of the dashes. Changing one number means changing the other.
        Dash(3.0, 3.0, 1.0);
        AcadParallelPair(P, mm(0.5), mm(0.1));
        return;
    }
    if (walls.Has(c)) return Line(0.3);
    // This set repeats the dotted list in DefaultPath, which handles the same codes for areas of
    // kind 3. Keep the two lists equal, or a line and an area of one code will look different.
    if (dotOnLines.Has(c)) {
        if (O.Kind == 2) Dash(0.1, 0.8, 0.1);
        else DefaultPath(W);
        return;
    }
    if (ticks15.Has(c)) {
        Marks(1.0, 1.0, 0.15);
        return Line(0.15);
    }
    if (rowsOfCircles.Has(c)) {
        // A line of kind 2 is made of its circles alone, with no stroke under them; other kinds
        // take the fill and outline of DefaultPath.
        if (O.Kind == 2) Marks(1.0, 0.3, 0.1);
        else DefaultPath(W);
        return;
    }
    switch (c) {
    case 230:
        Dash(2.0, 1.0, 0.1);
        DefaultPath(0.1);
        return;
    case 240:
    case 420: return Dash(1.5, 1.0, 0.1);
    case 430:
    case 2121: return Dash(4.0, 1.0, 0.1);
    case 710: AcadLineCross(P, mm(1.0), mm(0.1)); return;
    case 822: AcadDashCircleLine(P, 3, mm(1.2), mm(3.2), mm(0.25), mm(big ? 0.3 : 0.4)); return;
    case 1140:
    case 1142:
    case 1155: AcadArrowMarksLine(P, 1, mm(1.0), mm(0.15)); return;
    case 1151:
    case 1153: AcadArrowMarksLine(P, 0, mm(1.0), mm(0.15)); return;
    case 1152:
        // The arrow functions read two vertices, so the count is tested first and a shorter line
        // writes nothing. Vertices after the second are not drawn for this code.
        if (P.size() >= 2) LineDoubleArrow5(P[0], P[1], O.PenStyle);
        return;
    case 1154:
        if (P.size() >= 2) LineArrow5(P[0], P[1], O.PenStyle);
        return;
    // Needs no count test here, because FirstSegmentBar5 handles empty and one-point lines itself.
    case 1161: FirstSegmentBar5(P, mm(0.15), mm(1.0)); return;
    case 1240:
    case 1241:
    case 1250:
    case 1260: return Dash(4.0, 2.0, 0.1);
    case 1320:
    case 1321:
    case 1330:
    case 1331: AcadDashRingLine(P, 1, mm(2.0), mm(7.0), mm(0.1), mm(0.25)); return;
    case 1350:
    case 1370:
        // LineMarks5 enlarges every odd mark by half for these codes, so the circle sizes
        // alternate between 0.25 and 0.375 mm.
        Marks(4.0, 0.25, 0.1);
        return Line(0.2);
    case 1371:
        if (P.size() >= 2) LineEndCircle5(P[0], P[1], O.PenStyle);
        return;
    case 1581:
    case 1582:
        Marks(6.0, 0.8, 0.1);
        return Line(big ? 0.3 : 0.1);
    case 1590: return Dash(15, 2.5, big ? 0.6 : 0.1);
    case 1610: {
        // The offset of each parallel line from the axis. The marks get 2 * b, the whole distance
        // between the two lines: 0.7 mm from 1:2000 on, otherwise 1.3 mm.
        const double b = big ? 0.35 : 0.65;
        AcadParallelPair(P, mm(b), mm(0.1));
        return Marks(3.0, 2 * b, 0.1);
    }
    case 1680:
    case 2800:
    case 2801:
    case 2802:
        Marks(1.2, 1.2, 0.3);
        return Line(0.3);
    case 1681: AcadArrowLine(P, mm(0.7), mm(0.1)); return;
    case 1700: return Line(0.1);
    case 1751:
    case 1753:
        Marks(11, 0.4, 0.25);
        return Line(0.25);
    case 1752: AcadDashCircleLine(P, 3, mm(1.0), mm(4.0), mm(0.25), mm(0.4)); return;
    case 1861:
    case 2520:
    case 2640: return Dash(5.0, 1.0, 0.1);
    case 1920: {
        // The mark sizes below are again twice this offset, 1.3 for 0.65 and 2.5 for 1.25, and
        // must change together with it.
        const double b = big ? 0.65 : 1.25;
        AcadParallelPair(P, mm(b), mm(0.1));
        return Marks(big ? 5 : 7, big ? 1.3 : 2.5, 0.1);
    }
    case 1931:
    case 1932:
    case 1933:
    case 1940: return Dash(8.0, 2.0, 0.15);
    case 1950:
    case 1951:
    case 1952:
    case 1953:
        if (big) return Dash(2.0, 1.0, 0.15);
        return Dash(5.0, 2.0, 0.3);
    case 1960:
    case 1961:
        Marks(5.0, 2.0, 0.15);
        return Line(0.15);
    case 2040:
        Marks(10, S == 5000 ? 4.0 : 1.75, 0.1);
        return Line(0.25);
    case 2410:
        Marks(1.5, 1.0, 0.15);
        return Line(0.15);
    case 2420:
    case 3510: return Marks(1.2, 1.2, 0.3);
    case 2421: return Marks(3.5, 1.0, 0.1);
    case 2690:
    case 2691: AcadDashRingLine(P, 2, mm(1.0), mm(3.0), mm(0.1), mm(big ? 0.3 : 0.4)); return;
    case 2692: AcadDashRingLine(P, 1, mm(7.0), mm(3.0), mm(0.1), mm(big ? 0.3 : 0.4)); return;
    case 3450: return Marks(2.0, 0.45, 0.1);
    case 3470:
    case 4600: return Marks(1.5, 1.0, 0.4);
    case 3860:
    case 3861:
        if (big) return Marks(6, 0.75, 0.1);
        return Marks(10, 1.0, 0.1);
    case 3862:
    case 3970:
    case 3971: return Marks(3.5, 0.4, 0.1);
    case 4720:
    case 4721:
    case 4730:
        // At scales larger than 1:2000 the marks are dropped and the line is thinned from 0.4 to
        // 0.15 mm.
        if (big) {
            Marks(3.0, 0.8, c == 4721 ? 0.4 : 0.15);
            return Line(0.4);
        }
        return Line(0.15);
    case 4740:
    case 4741:
    case 4742:
    case 4743:
        Marks(4.0, 0.5, 0.1);
        return Line(0.2);
    case 4750:
    case 4751:
    case 4752:
    case 4753:
    case 4754:
        if (big) Marks(3, 0.5, 0.1);
        else Marks(5, 0.8, 0.1);
        return Line(0.1);
    case 4761: AcadDashSignLine(P, 3, mm(0.5), mm(3.0), mm(0.1), mm(0.3)); return;
    case 4763:
    case 4770:
    case 4771:
        if (big) Marks(3, 0.5, 0.1);
        else Marks(5, 0.6, 0.1);
        return Line(0.1);
    case 4780:
    case 4781:
    case 4782:
    case 4790:
        if (big) AcadDashSignLine(P, 1, mm(1.6), mm(3.6), mm(0.45), mm(0.225));
        else AcadDashSignLine(P, 1, mm(2.0), mm(6.0), mm(0.45), mm(0.225));
        return;
    case 4800: AcadDashDotsLine(P, 0, mm(1.4), mm(4.0), mm(0.5), mm(0.15)); return;
    case 4810: AcadDashCircleLine(P, 2, mm(1.2), mm(3.0), mm(0.3), mm(0.12)); return;
    case 4820: AcadDashSignLine(P, 0, mm(1.0), mm(3.0), mm(0.4), mm(0.2)); return;
    case 4830: AcadDashDotsLine(P, 3, mm(1.0), mm(4.0), mm(0.3), mm(0.1)); return;
    case 4840: AcadDashSignLine(P, 0, mm(1.0), mm(15), mm(0.2), mm(0.1)); return;
    case 4860:
    case 4870: {
        // One width serves both the marks and the line, so the two always match.
        const double w = c == 4860 ? 0.3 : 0.2;
        Marks(6.0, 0.7, w);
        return Line(w);
    }
    default: return DefaultPath(W);
    }
}

// Writes one straight line. The call with 1 comes first and gives the start in groups 10 and 20;
// the call with 0 gives the end in groups 11 and 21. Both belong to one record, so nothing may be
// written between them.
void LineFromTo(TDxfPoint a, TDxfPoint b, uint8_t style)
{
    AcadLine(" 10", " 20", style, a.x, a.y, 1);
    AcadLine(" 11", " 21", style, b.x, b.y, 0);
}

// Passes both coordinates through RoundEven, so computed ends lie on whole DXF units like the
// map's integer vertices.
TDxfPoint Rd(double x, double y) { return {static_cast<double>(RoundEven(x)), static_cast<double>(RoundEven(y))}; }

// A run of polyline points, each ended on layer "0".
void PieceOnLayer0(TDxfPoint a, TDxfPoint b, double w)
{
    // The first vertex carries the flag 1 and the second 0. The closing AcadSeqEnd must follow
    // before any other record is written.
    AcadVertex(" 10", " 20", 1, a.x, a.y, w, w);
    AcadVertex(" 10", " 20", 0, b.x, b.y, w, w);
    AcadSeqEnd("0");
}

} // namespace

// ---------------------------------------------------------------------------
// Point shapes and fills

void SignShapeCode5(int32_t& Code)
{
    const auto& table = ShapeCodes5();
    const auto it = table.find(Code);
    // A code outside the table keeps its value and is drawn with the shape of its own number. The
    // result is not looked up again.
    if (it != table.end()) Code = it->second;
}

// Finds the shape name for a code and places it. The codes with a shared shape are tested before
// the table, so 970 becomes "K7" although the table would turn it into 971.
void PlaceShape5(int32_t X, int32_t Y, int32_t Code, double Z)
{
    static const TCodeSet k7("41, 510, 513, 970, 971, 1140, 1142, 1151, 1153, 1155, 1320, 1350, 1370, 2230, 2600, "
                             "3100, 3101");
    std::string name;
    if (k7.Has(Code)) name = "K7";
    else if (Code == 4090 || Code == 4130) name = "K3";
    else {
        int32_t m = Code;
        SignShapeCode5(m);
        name = FormatInt(m, 2);
    }
    AcadShape(X, Y, name, Z);
}

// Fills an area by handing AcadFillGrid a callback that places one shape per grid point, then adds
// a single shape if the grid gave too few. Fill shapes are placed at elevation 0.
void AreaFillShapes5(int32_t Code, const TNn& Points, double Unit)
{
    static const TCodeSet notFilled("290-292, 490, 580, 581, 641, 642, 700, 701, 730, 791, 810, 860, 880, 940, 941, "
                                    "970, 971, 1121, 1122, 1130, 1531-1533, 2600, 2651, 3080-3087, 3090, 3100, 3101, "
                                    "3370, 3400, 3420, 3421, 3430, 3440, 5010, 5121, 5130, 5150");
    // These codes leave at once, so they do not get the single centroid shape either.
    if (notFilled.Has(Code)) return;
    const TFillSteps st = FillSteps5(Code);
    // Codes 4090 and 4130 stand in straight rows; the others are staggered.
    const bool stagger = Code != 4090 && Code != 4130;
    const bool k1 = FillK1Codes().Has(Code);
    // The callback picks the shape for each point. Two codes alternate by column: 4120 puts "K1"
    // in even and "K3" in odd columns, 4130 puts "4110" in even and "K3" in odd ones.
    const int64_t inside = AcadFillGrid(Points, st.Sx * Unit, st.Sy * Unit, st.E * Unit, stagger,
                                        [&](int32_t x, int32_t y, int32_t column) {
                                            if (k1) AcadShape(x, y, "K1", 0);
                                            else if (Code == 4120) AcadShape(x, y, column % 2 == 0 ? "K1" : "K3", 0);
                                            else if (Code == 4130) AcadShape(x, y, column % 2 == 0 ? "4110" : "K3", 0);
                                            else PlaceShape5(x, y, Code, 0);
                                        });
    // A negative result means the area was too large for the grid. The note names the object by
    // number, or by -1 when there is no current object.
    if (inside < 0)
        DxfNotes.push_back("Объект " + IntToStr(CurrentObject ? CurrentObject->Number : -1)
                           + ": площадь слишком велика для заливки знаками, поставлен один знак");
    // Also true for the negative result, which is how an oversized area still gets the one shape
    // its note promises. The alternation by column does not apply here: 4120 goes through
    // PlaceShape5 and the table and comes out as 3301.
    if (inside < 2) {
        int32_t x = 0, y = 0;
        AcadCentroid(Points, x, y);
        if (k1) AcadShape(x, y, "K1", 0);
        else PlaceShape5(x, y, Code, 0);
    }
}

// ---------------------------------------------------------------------------
// Marks along a line

void LineMarks5(int32_t Code, const TNn& Points, double Step, double Size, double Width)
{
    // The sets choose the figure for each mark in the loop below, first match first. Step, Size
    // and Width arrive already in DXF units.
    static const TCodeSet shortLong("791, 810, 834, 840, 841, 860, 861, 870, 875, 1530-1532, 1534, 1535, 1660, 1670, "
                                    "1671, 2000, 2711, 2712, 2862, 3420, 3421, 3430, 3440, 3550, 3551");
    static const TCodeSet strokeCircle("850, 1672");
    static const TCodeSet strokes("2170, 2410, 2720, 2774, 3320, 3321, 3330, 3650, 4750-4754");
    static const TCodeSet crossBars("1920, 2541, 3350");
    static const TCodeSet circleRows("2440, 2441, 3530, 3531, 3542");
    static const TCodeSet circles("1751, 1753, 3450, 3860-3862, 4740-4743");
    static const TCodeSet wedges("1680, 2420, 2800-2802, 3510");
    const double M = Size, w = Width;
    for (const TLineMark& m : AcadMarkWalk(Points, Step)) {
        // The angle a runs along the line, and r is a quarter turn clockwise from it, so strokes
        // drawn along r stand square to the line on its right side.
        const double a = m.Angle, r = a - 90 * kDeg;
        // The parity of the mark's number drives the signs that alternate, such as long and short
        // strokes or large and small circles.
        const bool odd = m.Number % 2 == 1;
        const double x = m.X, y = m.Y;
        if (shortLong.Has(Code)) AcadStroke(x, y, odd ? M / 2 : M, r, w);
        else if (strokeCircle.Has(Code)) {
            // Odd marks are a half-length stroke with a circle beyond it; even marks are a
            // full-length stroke.
            if (odd) {
                AcadStroke(x, y, M / 2, r, w);
                AcadOffsetCircle(x, y, M, r, w);
            } else {
                AcadStroke(x, y, M, r, w);
            }
        } else if (strokes.Has(Code)) AcadStroke(x, y, M, r, w);
        else if (Code == 1960 || Code == 1961) AcadStroke(x, y, M, a + 150 * kDeg, w);
        else if (Code == 1581 || Code == 1582) AcadBar(x, y, M, r, w);
        else if (Code == 1610) AcadCrossBar(1, x, y, M, a - 30 * kDeg, w);
        else if (crossBars.Has(Code)) AcadCrossBar(1, x, y, M, a, w);
        else if (Code == 2040) AcadBracket(x, y, M, a, w);
        else if (Code == 4770 || Code == 4771) AcadSlantTick(x, y, M, a, w);
        else if (Code == 4860 || Code == 4870) AcadSideTick(static_cast<uint8_t>(m.Number & 0xFF), x, y, M, a, w);
        else if (circleRows.Has(Code)) AcadCircleRow(x, y, Step, r, M);
        else if (circles.Has(Code)) AcadCircle(x, y, M);
        else if (Code == 1350 || Code == 1370) AcadCircle(x, y, odd ? 1.5 * M : M);
        else if (Code == 3970 || Code == 3971) AcadCircle(x, y, odd ? M / 2 : M);
        else if (wedges.Has(Code)) WedgeStroke5(w / 7, w, r, M, x, y);
        else if (Code == 3470 || Code == 4600) WedgeStroke5(w / 10, w, odd ? a - 60 * kDeg : a + 60 * kDeg, M, x, y);
        else if (Code == 4721) WedgeStroke5(w, w, r, M, x, y);
        else if (Code == 4720 || Code == 4730) {
            WedgeStroke5(w, w, r, M, x, y);
            // The second stroke of the pair stands a sixth of the mark's advance further along the
            // line: with an advance of 30 units it is 5 units on.
            const double d = m.Advance / 6;
            WedgeStroke5(w, w, r, M, x + d * std::cos(a), y + d * std::sin(a));
        } else if (Code == 2421) ArcMark5(w, a, M, x, y);
        else if (Code == 4763) CornerStrokes5(m.Segment, w, a, M, x, y);
        else return; // a code without a mark writes nothing
    }
}

// Translates a code into rules for AcadSlopeSignWith, which does the drawing. Rules not set here
// keep the defaults of TSlopeRules. The two sets equal circleRows and wedges in LineMarks5, so a
// change there belongs here too.
void SlopeSign5(int32_t Code, const TNn& Upper, TNn& Lower, double Step, double ToothSize, double W)
{
    static const TCodeSet rows("2440, 2441, 3530, 3531, 3542");
    static const TCodeSet wedges("1680, 2420, 2800-2802, 3510");
    TSlopeRules r;
    // Code 2441 differs twice: it has its own radius divisor and no upper line. It is also in the
    // rows set, so it gets the circle rows as well.
    r.RadiusDivisor = Code == 2441 ? 5 : 8;
    r.UpperLine = Code != 2441;
    if (rows.Has(Code)) {
        r.Start = TSlopeStart::CircleRow;
        r.Pair = TSlopePair::CircleRow;
    } else if (Code == 3330 || Code == 3650) {
        r.Start = TSlopeStart::Segment;
        r.Pair = TSlopePair::Comb;
    } else if (wedges.Has(Code)) {
        r.Pair = TSlopePair::Wedge;
    }
    AcadSlopeSignWith(r, Upper, Lower, Step, ToothSize, W);
}

// ---------------------------------------------------------------------------
// Small figures

void WedgeStroke5(double StartWidth, double EndWidth, double Angle, double Length, double X, double Y)
{
    // The stroke begins at its far end and finishes at (X, Y), so StartWidth belongs to the tip
    // and EndWidth to the foot on the line. LineMarks5 passes w / 7 and w for the slope wedges:
    // with w at 3 units, the tip is about 0.43 wide.
    AcadVertex(" 10", " 20", 1, X + Length * std::cos(Angle), Y + Length * std::sin(Angle), StartWidth, EndWidth);
    AcadVertex(" 10", " 20", 0, X, Y, StartWidth, EndWidth);
    AcadSeqEnd();
}

void CornerStrokes5(int32_t Flag, double W, double Angle, double Length, double X, double Y)
{
    // An odd flag turns the corner to the left of the line, with strokes at 45 and 135 degrees
    // from it; an even flag turns it to the right, at 225 and 315. LineMarks5 passes the segment
    // number, so the side changes from one segment to the next.
    const double g = (Flag % 2 != 0) ? Angle + 45 * kDeg : Angle + 225 * kDeg;
    const TDxfPoint p{X, Y};
    PieceOnLayer0(p, Rd(X + Length * std::cos(g), Y + Length * std::sin(g)), W);
    const double g2 = g + 90 * kDeg;
    PieceOnLayer0(p, Rd(X + Length * std::cos(g2), Y + Length * std::sin(g2)), W);
}

// The width is not used, because the figure is written as an arc. With Angle 0 and Size 10 the two
// further points are (X - 10, Y - 10) and (X, Y + 20).
void ArcMark5(double, double Angle, double Size, double X, double Y)
{
    const double x1 = X + Size * (std::cos(Angle - 90 * kDeg) - std::cos(Angle));
    const double y1 = Y + Size * (std::sin(Angle - 90 * kDeg) - std::sin(Angle));
    const double x2 = X + 2 * Size * std::cos(Angle + 90 * kDeg);
    const double y2 = Y + 2 * Size * std::sin(Angle + 90 * kDeg);
    AcadArc(X, Y, x1, y1, x2, y2);
}

namespace {

// Gets the direction from P0 to P1 and returns false when Dirug finds none. In that case a holds
// the marker value and must not go into sines and cosines; the length is not needed.
bool FirstSegment(const TPoint& P0, const TPoint& P1, double& a)
{
    double len = 0;
    Dirug(P0.x, P1.x, P0.y, P1.y, len, a);
    return a != GEOCALC_NO_ANGLE;
}

// Draws two barbs, each 6 DXF units long and 30 degrees off the shaft. For a tip at (100, 0) and
// angle 0 they start at (95, -3) and (95, 3). The length is fixed and does not follow the sign
// unit.
void ArrowHead(TDxfPoint tip, double a, uint8_t style)
{
    LineFromTo(Rd(tip.x - 6 * std::cos(a + 30 * kDeg), tip.y - 6 * std::sin(a + 30 * kDeg)), tip, style);
    LineFromTo(Rd(tip.x - 6 * std::cos(a - 30 * kDeg), tip.y - 6 * std::sin(a - 30 * kDeg)), tip, style);
}

} // namespace

void LineArrow5(const TPoint& P0, const TPoint& P1, uint8_t PenStyle)
{
    double a = 0;
    // Without a direction nothing is written, not even the shaft.
    if (!FirstSegment(P0, P1, a)) return;
    const TDxfPoint p1{static_cast<double>(P1.x), static_cast<double>(P1.y)};
    LineFromTo({static_cast<double>(P0.x), static_cast<double>(P0.y)}, p1, PenStyle);
    ArrowHead(p1, a, PenStyle);
}

void LineDoubleArrow5(const TPoint& P0, const TPoint& P1, uint8_t PenStyle)
{
    double a = 0;
    if (!FirstSegment(P0, P1, a)) return;
    LineArrow5(P0, P1, PenStyle);
    // The second head sits 6 units behind the first, and the shift is rounded so that it stays on
    // whole units. For an end at (100, 0) and angle 0 its tip is (94, 0).
    const TDxfPoint back = Rd(6 * std::cos(a), 6 * std::sin(a));
    const TDxfPoint q{P1.x - back.x, P1.y - back.y};
    LineFromTo(Rd(q.x - 6 * std::cos(a - 30 * kDeg), q.y - 6 * std::sin(a - 30 * kDeg)), q, PenStyle);
    LineFromTo(Rd(q.x - 6 * std::cos(a + 30 * kDeg), q.y - 6 * std::sin(a + 30 * kDeg)), q, PenStyle);
}

void LineEndCircle5(const TPoint& P0, const TPoint& P1, uint8_t PenStyle)
{
    double a = 0;
    if (!FirstSegment(P0, P1, a)) return;
    LineFromTo({static_cast<double>(P0.x), static_cast<double>(P0.y)},
               {static_cast<double>(P1.x), static_cast<double>(P1.y)}, PenStyle);
    // A DXF record is pairs of lines, a group code and then its value, so the order of these calls
    // matters: the entity type, the layer and colour, the centre in 10 and 20, the radius in 40.
    DxfLine("  0");
    DxfLine("CIRCLE");
    AcadLayerColor();
    DxfLine("10");
    DxfLine(DxfI(P1.x, 4));
    DxfLine("20");
    DxfLine(DxfI(P1.y, 4));
    DxfLine("40");
    DxfLine(DxfF(1, 4, 1));
}

void CircleStemMark5(int32_t X, int32_t Y, uint8_t PenStyle)
{
    // The radii are ready-made text written as group values, so both circles keep their size at
    // every scale.
    for (const char* radius : {"  5.0", "       2.0"}) {
        DxfLine("  0");
        DxfLine("CIRCLE");
        AcadLayerColor();
        DxfLine("10");
        DxfLine(DxfI(X, 4));
        DxfLine("20");
        DxfLine(DxfI(Y, 4));
        DxfLine("40");
        DxfLine(radius);
    }
    const double x = X, y = Y;
    // The stem rises 14 units from the centre of the circles and ends in a bar 8 units wide.
    LineFromTo({x, y}, {x, y + 14}, PenStyle);
    LineFromTo({x - 4, y + 14}, {x + 4, y + 14}, PenStyle);
}

void FirstSegmentBar5(const TNn& Points, double W, double Bar)
{
    // A single point still gives a polyline of one vertex, properly closed; an empty list writes
    // nothing.
    if (Points.size() < 2) {
        if (!Points.empty()) {
            AcadVertex(" 10", " 20", 1, Points[0].x, Points[0].y, W, W);
            AcadSeqEnd("0");
        }
        return;
    }
    const TDxfPoint p0{static_cast<double>(Points[0].x), static_cast<double>(Points[0].y)};
    const TDxfPoint p1{static_cast<double>(Points[1].x), static_cast<double>(Points[1].y)};
    // Written before the direction is known, so a segment without one loses only its bar, unlike
    // in the arrow functions.
    PieceOnLayer0(p0, p1, W);
    double a = 0;
    if (!FirstSegment(Points[0], Points[1], a)) return;
    // Half the bar to each side of the segment's end. With Bar 10 and a segment running east, it
    // goes from 5 units above the end to 5 below it.
    const double c = std::cos(a + 90 * kDeg) * Bar / 2, s = std::sin(a + 90 * kDeg) * Bar / 2;
    PieceOnLayer0({p1.x + c, p1.y + s}, {p1.x - c, p1.y - s}, W);
}

// ---------------------------------------------------------------------------
// The export

void AcadExport5(const std::string& MapFile, const std::string&, int32_t Scale, uint8_t Units)
{
    TDxfWalk walk;
    walk.ShapeName = "Znak5";
    walk.OriginNorth = false;
    walk.NamesLayer = "Zemlya";
    // Scale is captured by value, so the callback does not depend on this function's parameter. It
    // runs once per object and ends at the first branch that fits.
    walk.Object = [Scale](TObj& obj, double unit, const TDxfConvert& convert) {
        // In millimetres, because TObjectSigns5 scales it itself; the slope sizes below are
        // multiplied by unit here instead.
        const double w = 0.15;
        if (obj.Kind == 4) {
            // The partner line reaches the inner callback as lower, while ScreenPoints serves as
            // the upper line. Marks are laid every 2 mm with teeth of 3 mm.
            const bool named = AcadPartnerLine(obj, 3660, 2381, convert, [&](TNn& lower) {
                SlopeSign5(obj.Code, ScreenPoints, lower, 2.0 * unit, 3.0 * unit, 0.15 * unit);
            });
            if (named) return;
            // no partner named: the line of its code, as on screen and on paper
            TObj line = obj;
            line.Kind = 2;
            if (obj.Shape == 1 || obj.Shape == 2)
                AcadCircleArc(ScreenPoints, obj.Shape, static_cast<int32_t>(ScreenPoints.size()));
            else
                TObjectSigns5{line, ScreenPoints, Scale, unit, w}.Write();
            return;
        }
        // Tested before the kind, so an object with one of these shapes is an arc even if its kind
        // is that of a point.
        if (obj.Shape == 1 || obj.Shape == 2) {
            AcadCircleArc(ScreenPoints, obj.Shape, static_cast<int32_t>(ScreenPoints.size()));
            return;
        }
        if (obj.Kind == 1) {
            // A point sign needs at least one vertex in ScreenPoints; the others are ignored.
            const double x = ScreenPoints[0].x, y = ScreenPoints[0].y;
            // Codes 6001 and 1198 are drawn from lines and circles instead of a named shape, and
            // 151 writes nothing. The object's elevation is passed on for the named shapes alone.
            if (obj.Code == 6001) {
                LineFromTo({x, y - 20}, {x, y + 20}, obj.PenStyle);
                LineFromTo({x - 20, y}, {x + 20, y}, obj.PenStyle);
            } else if (obj.Code == 1198) {
                CircleStemMark5(ScreenPoints[0].x, ScreenPoints[0].y, obj.PenStyle);
            } else if (obj.Code != 151) {
                PlaceShape5(ScreenPoints[0].x, ScreenPoints[0].y, obj.Code, obj.Elevation);
            }
            return;
        }
        TObjectSigns5{obj, ScreenPoints, Scale, unit, w}.Write();
    };
    // The shape source is looked for beside the map file. Separators are normalised first so that
    // the folder can be split off whichever kind the path uses.
    AcadWriteMap(MapFile, ExtractFilePath(NormalizeSeparators(MapFile)) + "Znak5.shp", Scale, Units, walk);
}
