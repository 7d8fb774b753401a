#include "print/PrintMain.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "geocalc/GeoCalcCpp.h"
#include "linekit/LineRis.h"
#include "markplot/PrintZnak.h"
#include "model/CharsUnit.h"
#include "model/PartnerUnit.h"
#include "model/ViewUnit.h"
#include "platform/Numbers.h"
#include "print/PrintBands.h"
#include "print/PrintLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

using namespace prn;

constexpr double kFalseEasting = 500000.0;

// ---------------------------------------------------------------------------
// Numbers and points

int32_t Sat(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

// The print transform of one map point whose origin is already projected.
TPoint Transform(double X, double Y, double ox, double oy, double DF, int32_t M)
{
    const int64_t x = RoundEven64(static_cast<long double>(DF) * (static_cast<long double>(Y) - oy));
    const int64_t y = RoundEven64(static_cast<long double>(DF) * (static_cast<long double>(ox) - X));
    return TPoint{Sat(x + M), Sat(y + M)};
}

struct TFrame {
    double OX = 0, OY = 0; // the origin, projected in a geographic map
    double DF = 0;
    int32_t M = 0;
    bool Geographic = false;
    double L0 = 0;

    // The map point as the plane formulas take it.
    TXY Plane(const TXY& p) const
    {
        if (!Geographic) return p;
        TXY q;
        Mblxy(p.X, p.Y, L0, q.X, q.Y);
        q.Y += kFalseEasting;
        return q;
    }
    TPoint Device(const TXY& p) const
    {
        const TXY q = Plane(p);
        return Transform(q.X, q.Y, OX, OY, DF, M);
    }
};

TFrame MakeFrame(double OriginX, double OriginY, double L0, double SF, double DF, int32_t Margin, bool geographic)
{
    TFrame f;
    f.DF = DF;
    f.M = RoundEven(static_cast<long double>(Margin) * SF);
    f.Geographic = geographic;
    f.L0 = L0;
    f.OX = OriginX;
    f.OY = OriginY;
    if (geographic) {
        Mblxy(OriginX, OriginY, L0, f.OX, f.OY);
        f.OY += kFalseEasting;
    }
    return f;
}

// The object's vertices as device points (PointCount of them).
void ToDevice(const TObj& o, const TFrame& f, TNn& out)
{
    const size_t n = o.IsEmptied() ? 0 : std::min(o.Points.size(), static_cast<size_t>(o.PointCount));
    out.resize(n);
    for (size_t i = 0; i < n; ++i) out[i] = f.Device(o.Points[i]);
}

TPenStyle PenStyleOf(uint8_t s) { return s <= psInsideFrame ? static_cast<TPenStyle>(s) : psSolid; }
TBrushStyle BrushStyleOf(uint8_t s) { return s <= bsDiagCross ? static_cast<TBrushStyle>(s) : bsSolid; }

bool HasFill(uint8_t shape) { return shape == 7 || shape == 9 || shape == 17 || shape == 18 || shape == 19; }

// Empties ScreenPoints and WorkPoints when a call ends, however it ends.
struct TScratchGuard {
    ~TScratchGuard()
    {
        ScreenPoints.clear();
        WorkPoints.clear();
    }
};

// ---------------------------------------------------------------------------
// Drawing context of one object

struct TCtx {
    TObj& Obj;
    TCanvas& C;
    TNn& P;        // the device points (ScreenPoints)
    double SF;
    double d;      // scale denominator
    bool Mode;     // organisation-maps mode (family 10)
    bool Family10;

    long double Len(double k) const { return LdMul(k, SF); }
    int32_t Rnd(double k) const { return RoundMul(k, SF); }
    void Pen(double k) { C.Pen.Width = Rnd(k); }
    int32_t N() const { return static_cast<int32_t>(P.size()); }
    // The object's pen width as printed: family 5 prints a stored 0 as 1
    // (the object keeps its 0).
    int32_t ObjectPenWidth() const { return !Family10 && Obj.PenWidth == 0 ? 1 : Obj.PenWidth; }
};

// The polyline through all points, point i - 1 to point i.
void Polyline(TCanvas& c, const TNn& p)
{
    if (p.empty()) return;
    c.MoveTo(p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) c.LineTo(p[i].x, p[i].y);
}

// The same, leaving out every segment that touches a point with negative x.
void BrokenPolyline(TCanvas& c, const TNn& p)
{
    bool joined = false;
    for (size_t i = 1; i < p.size(); ++i) {
        if (p[i - 1].x < 0 || p[i].x < 0) {
            joined = false;
            continue;
        }
        if (!joined) c.MoveTo(p[i - 1].x, p[i - 1].y);
        c.LineTo(p[i].x, p[i].y);
        joined = true;
    }
}

// ---------------------------------------------------------------------------
// The rows of the line and area tables

enum class TSign : uint8_t {
    None, Dashed, Marks, Marks5, DashDot, DashDoubleDot, DashDotTick, DashSign, DashBead, Double, DoubleDashed,
    InwardArrow, CentreCross, Vynoska, NaprTechen, Drenaj, EndBar, Strelka2, StrelkaSvjazi,
};

// One argument of a sign routine: a length (k SF, real), a rounded length
// (round(k SF), an integer, also where the routine takes a real) or a plain
// number (a style, a count, a flag).
enum class TArgKind : uint8_t { Len, Round, Number };
struct TArg {
    TArgKind Kind = TArgKind::Number;
    TBanded V{};
};
constexpr TArg L(TBanded b) { return TArg{TArgKind::Len, b}; }
constexpr TArg L(double k) { return TArg{TArgKind::Len, V(k)}; }
constexpr TArg Rn(TBanded b) { return TArg{TArgKind::Round, b}; }
constexpr TArg Rn(double k) { return TArg{TArgKind::Round, V(k)}; }
constexpr TArg Num(int v) { return TArg{TArgKind::Number, V(v)}; }

// A pen or brush setting. Pen widths are lengths; a banded pen whose value
// in the band is kKeep leaves the width alone there.
constexpr double kKeep = -1;
enum class TOpKind : uint8_t {
    None,
    Pen,            // width round(k SF)
    PenTwice,       // width 2 round(k SF)
    PenBlack,       // pen colour black
    PenSolid,       // pen style solid
    PenBlackOut,    // outside the organisation-maps mode: pen colour black
    PenBrushBlackOut, // outside the mode: pen and brush colour black
    BrushClear,
    BrushSolid,
    BrushSolidPen,  // brush solid in the pen's colour
    BrushBlack,     // brush colour black
};
struct TOp {
    TOpKind Kind = TOpKind::None;
    TBanded V{};
};
constexpr TOp Pen(TBanded b) { return TOp{TOpKind::Pen, b}; }
constexpr TOp Pen(double k) { return TOp{TOpKind::Pen, V(k)}; }
constexpr TOp PenTwice(double k) { return TOp{TOpKind::PenTwice, V(k)}; }
constexpr TOp Do(TOpKind k) { return TOp{k, {}}; }
constexpr TOp PenBlack = Do(TOpKind::PenBlack);
constexpr TOp PenSolid = Do(TOpKind::PenSolid);
constexpr TOp PenBlackOut = Do(TOpKind::PenBlackOut);
constexpr TOp PenBrushBlackOut = Do(TOpKind::PenBrushBlackOut);
constexpr TOp BrushClear = Do(TOpKind::BrushClear);
constexpr TOp BrushSolid = Do(TOpKind::BrushSolid);
constexpr TOp BrushSolidPen = Do(TOpKind::BrushSolidPen);
constexpr TOp BrushBlack = Do(TOpKind::BrushBlack);

// What follows the sign: nothing (the object is finished), the base line
// (lines), the fill step (areas) or the broken polyline without fill (areas).
enum class TThen : uint8_t { End, Base, Fill, Polyline };

// Family 5 areas: whether the row asks for the plain outline.
enum class TOutline : uint8_t { No, Yes, AboveThousand };

struct TSignRow {
    std::string_view Codes;
    TSign Sign = TSign::None;
    std::array<TArg, 5> Args{};
    std::array<TOp, 4> Before{};
    std::array<TOp, 2> After{};
    TThen Then = TThen::End;
    // A second sign drawn right after the first (before the After settings).
    TSign Sign2 = TSign::None;
    std::array<TArg, 3> Args2{};
    TOutline Outline = TOutline::No;
    // The rows unlike the others draw themselves and say what follows.
    TThen (*Custom)(TCtx&) = nullptr;
};

long double LenArg(const TCtx& x, const TArg& a)
{
    const double k = a.V.At(x.d);
    switch (a.Kind) {
    case TArgKind::Len:
        return x.Len(k);
    case TArgKind::Round:
        return x.Rnd(k);
    case TArgKind::Number:
        break;
    }
    return k;
}

int32_t IntArg(const TCtx& x, const TArg& a)
{
    const double k = a.V.At(x.d);
    return a.Kind == TArgKind::Number ? static_cast<int32_t>(k) : x.Rnd(k);
}

void DrawSign(TCtx& x, TSign s, const TArg* a)
{
    TCanvas& c = x.C;
    const TNn& p = x.P;
    auto Ln = [&](int i) { return static_cast<double>(LenArg(x, a[i])); };
    auto In = [&](int i) { return IntArg(x, a[i]); };
    auto Bt = [&](int i) { return static_cast<uint8_t>(IntArg(x, a[i])); };
    switch (s) {
    case TSign::None:
        break;
    case TSign::Dashed:
        PrintDashedLine(c, p, Ln(0), Ln(1));
        break;
    case TSign::Marks:
        PrintMarksAlongLine(c, x.Obj.Code, p, Ln(0), Ln(1));
        break;
    case TSign::Marks5:
        PrintMarksAlongLine5(c, x.Obj.Code, p, Ln(0), Ln(1));
        break;
    case TSign::DashDot:
        PrintDashDotLine(c, p, Ln(0), Ln(1), In(2), In(3));
        break;
    case TSign::DashDoubleDot:
        PrintDashDoubleDotLine(c, p, Ln(0), Ln(1), In(2), In(3));
        break;
    case TSign::DashDotTick:
        PrintDashDotTickLine(c, p, In(0), Ln(1), Ln(2), In(3));
        break;
    case TSign::DashSign:
        PrintDashSignLine(c, p, In(0), Ln(1), Ln(2), Bt(3), Bt(4));
        break;
    case TSign::DashBead:
        PrintDashBeadLine(c, p, In(0), Ln(1), Ln(2), Bt(3));
        break;
    case TSign::Double:
        PrintDoubleLine(c, p, In(0));
        break;
    case TSign::DoubleDashed:
        PrintDoubleDashedLine(c, p, In(0), Ln(1), Ln(2));
        break;
    case TSign::InwardArrow:
        PrintInwardArrowLine(c, p, Ln(0), Bt(1), Bt(2));
        break;
    case TSign::CentreCross:
        PrintLineCentreCross(c, p, In(0));
        break;
    case TSign::Vynoska:
        PrnVynoska(c, p, In(0));
        break;
    case TSign::NaprTechen:
        NaprTechenPrn(c, p, In(0));
        break;
    case TSign::Drenaj:
        PrnDrenaj(c, p, In(0));
        break;
    case TSign::EndBar:
        PrintEndBarSegment(c, p, Ln(0));
        break;
    case TSign::Strelka2:
        Strelka2(c, p, Ln(0));
        break;
    case TSign::StrelkaSvjazi:
        StrelkaSvjazi(c, p, In(0));
        break;
    }
}

void Apply(TCtx& x, const TOp& op)
{
    TCanvas& c = x.C;
    switch (op.Kind) {
    case TOpKind::None:
        break;
    case TOpKind::Pen: {
        const double k = op.V.At(x.d);
        if (k != kKeep) x.Pen(k);
        break;
    }
    case TOpKind::PenTwice:
        c.Pen.Width = Sat(2 * int64_t{x.Rnd(op.V.At(x.d))});
        break;
    case TOpKind::PenBlack:
        c.Pen.Color = clBlack;
        break;
    case TOpKind::PenSolid:
        c.Pen.Style = psSolid;
        break;
    case TOpKind::PenBlackOut:
        if (!x.Mode) c.Pen.Color = clBlack;
        break;
    case TOpKind::PenBrushBlackOut:
        if (!x.Mode) {
            c.Pen.Color = clBlack;
            c.Brush.Color = clBlack;
        }
        break;
    case TOpKind::BrushClear:
        c.Brush.Style = bsClear;
        break;
    case TOpKind::BrushSolid:
        c.Brush.Style = bsSolid;
        break;
    case TOpKind::BrushSolidPen:
        c.Brush.Style = bsSolid;
        c.Brush.Color = c.Pen.Color;
        break;
    case TOpKind::BrushBlack:
        c.Brush.Color = clBlack;
        break;
    }
}

TThen RunRow(TCtx& x, const TSignRow& row)
{
    if (row.Custom) return row.Custom(x);
    for (const TOp& op : row.Before) Apply(x, op);
    DrawSign(x, row.Sign, row.Args.data());
    DrawSign(x, row.Sign2, row.Args2.data());
    for (const TOp& op : row.After) Apply(x, op);
    return row.Then;
}

// The device points closed into a filled polygon through linekit's Plosh.
void PloshFill(TCtx& x)
{
    bool closed = false;
    Plosh(x.C, x.P, x.N(), closed);
}

// ---------------------------------------------------------------------------
// Scale family 10: the rows unlike the others

// Dashes of gap 1.5 and dash 1 with the pen 2w, then the double line D = w
// with the pen 0.075.
TThen Line952(TCtx& x)
{
    const int32_t w = x.Rnd(x.d >= 25000 ? 0.2 : 0.3);
    x.C.Pen.Width = Sat(2 * int64_t{w});
    PrintDashedLine(x.C, x.P, static_cast<double>(x.Len(1.5)), static_cast<double>(x.Len(1)));
    x.Pen(0.075);
    PrintDoubleLine(x.C, x.P, w);
    return TThen::End;
}

// The double line D = w and marks of size 2w.
TThen Line1010(TCtx& x)
{
    const int32_t w = x.Rnd(x.d >= 25000 ? 0.25 : 0.35);
    x.Pen(0.075);
    PrintDoubleLine(x.C, x.P, w);
    PrintMarksAlongLine(x.C, x.Obj.Code, x.P, static_cast<double>(x.Len(2.5)), static_cast<double>(2 * int64_t{w}));
    return TThen::End;
}

TThen Line1494(TCtx& x)
{
    x.C.Brush.Style = bsClear;
    if (x.d < 25000)
        PrintDashDotLine(x.C, x.P, static_cast<double>(x.Len(0.4)), static_cast<double>(x.Len(12)), x.Rnd(0.4), 0);
    else
        PrintMarksAlongLine(x.C, x.Obj.Code, x.P, static_cast<double>(x.Len(5)),
                            static_cast<double>(x.Len(IsGpsEdition() ? 1 : 0.7)));
    return TThen::Base;
}

// Crosses in the gaps: round(SF) in the mode, else round(SF / 3); in the
// survey edition round(SF / 2) always.
TThen Line2163(TCtx& x)
{
    const int32_t r = IsGpsEdition() ? RoundEven(static_cast<long double>(x.SF) / 2.0L)
                      : x.Mode       ? x.Rnd(1)
                                     : RoundEven(static_cast<long double>(x.SF) / 3.0L);
    PrintDashDotLine(x.C, x.P, static_cast<double>(x.Len(1)), static_cast<double>(x.Len(3)), r, 3);
    return TThen::End;
}

// In the mode the object's own base line; outside it the black
// dash-dot-tick line (in the survey edition with the brush as it is and
// marks of round(0.08 SF)).
TThen Line3110(TCtx& x)
{
    if (x.Mode) return TThen::Base;
    const bool gps = IsGpsEdition();
    const int32_t w = x.Rnd(0.25);
    x.C.Pen.Color = clBlack;
    x.C.Pen.Style = psSolid;
    x.C.Pen.Width = w;
    if (!gps) x.C.Brush.Style = bsSolid;
    PrintDashDotTickLine(x.C, x.P, gps ? x.Rnd(0.08) : w, static_cast<double>(x.Len(1.2)),
                         static_cast<double>(x.Len(5)), 0);
    return TThen::End;
}

// At shape 0 the centre cross; at other shapes as a code without a row.
TThen Area741(TCtx& x)
{
    if (x.Obj.Shape != 0) return TThen::Fill;
    PrintLineCentreCross(x.C, x.P, x.Rnd(0.5));
    return TThen::End;
}

// The large marks up to 1:10 000 (in the survey edition at 1:10 000 only),
// else the pen 0.15 and the small ones; then up to 1:10 000 the pen 0.2.
TThen Area2162(TCtx& x)
{
    const bool large = IsGpsEdition() ? x.d == 10000 : x.d <= 10000;
    if (large) {
        PrintMarksAlongLine(x.C, x.Obj.Code, x.P, static_cast<double>(x.Len(3)), static_cast<double>(x.Len(0.45)));
    } else {
        x.Pen(0.15);
        PrintMarksAlongLine(x.C, x.Obj.Code, x.P, static_cast<double>(x.Len(1.5)), static_cast<double>(x.Len(0.25)));
    }
    if (x.d <= 10000) x.Pen(0.2);
    return TThen::Polyline;
}

TThen Area3140(TCtx& x)
{
    x.C.Brush.Style = bsSolid;
    if (!x.Mode) x.C.Pen.Color = clBlack;
    // the survey edition draws the border without the fill
    if ((x.Obj.Shape == 7 || x.Obj.Shape == 17) && !IsGpsEdition()) PloshFill(x);
    x.Pen(0.3);
    PrintDashSignLine(x.C, x.P, x.Rnd(0.15), static_cast<double>(x.Len(1)), static_cast<double>(x.Len(1.5)), 2, 0);
    return TThen::End;
}

TThen Area3163(TCtx& x)
{
    if (!x.Mode) {
        x.C.Pen.Color = clBlack;
        x.C.Brush.Color = clBlack;
    }
    if (x.Obj.Shape == 7 || x.Obj.Shape == 17) PloshFill(x);
    x.Pen(0.25);
    PrintDashDotLine(x.C, x.P, static_cast<double>(x.Len(1)), static_cast<double>(x.Len(3)), x.Rnd(0.75), 4);
    return TThen::End;
}

// The marks of these codes (step 5 below 1:10 000, where no size of their
// own is set: the marks keep the size of the band from 1:10 000).
constexpr TBanded kMarks2410Step = B(5, Lt(10000), 3.5, Lt(25000), 2.4, Lt(50000), 1.8);
constexpr TBanded kMarks2410Size = B(0.55, Lt(25000), 0.3, Lt(50000), 0.25);
constexpr TBanded kMarks2405Step = B(5, Lt(10000), 2, Lt(25000), 2.4, Lt(50000), 1.8);
constexpr TBanded kMarks2405Size = B(0.3, Lt(50000), 0.25);

// Scale family 10, lines (kind 2, at least two vertices).
const TSignRow kLines10[] = {
    {.Codes = "220, 1140, 1141, 2140", .Sign = TSign::Dashed,
     .Args = {L(B(0.8, Le(25000), 0.5)), L(B(1.2, Le(25000), 1))}},
    {.Codes = "251, 2252, 2253, 2380, 2381, 2530, 2610-2613, 2620, 2650, 2683, 2710, 2713, 2790, 6411-6413, "
              "6415-6417",
     .Sign = TSign::Dashed, .Args = {L(0.8), L(0.125)}, .Before = {Pen(B(0.17, Lt(50000), 0.125))}},
    {.Codes = "401, 411, 840, 880, 1160, 1161, 1650, 1652, 1653, 1660, 1690, 1700, 2221, 2222, 2240, 2290, 2310, "
              "2361, 2370, 2371, 3320, 3330, 3420, 3430, 4010, 4720, 4730, 4750",
     .Sign = TSign::Marks, .Args = {L(B(1.2, Lt(50000), 1)), L(B(1, Lt(50000), 0.5))}, .Before = {Pen(0.1)},
     .Then = TThen::Base},
    {.Codes = "741", .Sign = TSign::CentreCross, .Args = {Rn(1)}},
    {.Codes = "760", .Sign = TSign::Marks, .Args = {L(5), L(0.2)}, .Then = TThen::Base},
    {.Codes = "770", .Sign = TSign::DashBead, .Args = {Rn(B(0.4, Le(10000), 0.3)), L(1.5), L(5), Num(1)}},
    {.Codes = "780, 792", .Sign = TSign::InwardArrow, .Args = {L(1), Num(1), Num(0)}, .Before = {Pen(0.075)}},
    {.Codes = "790", .Sign = TSign::InwardArrow, .Args = {L(1), Num(0), Num(0)}, .Before = {Pen(0.075)}},
    {.Codes = "811, 815, 4014, 4015, 4017", .Sign = TSign::Marks,
     .Args = {L(B(12, Le(10000), 15)), L(B(0.4, Le(10000), 0.3))}, .Then = TThen::Base},
    {.Codes = "812", .Sign = TSign::DashSign,
     .Args = {Rn(B(0.4, Le(10000), 0.3)), L(B(1, Le(10000), 1.2)), L(B(4.5, Le(10000), 3.2)), Num(3), Num(0)}},
    {.Codes = "820, 821, 823-829, 4013", .Sign = TSign::DashDot,
     .Args = {L(B(0.4, Lt(100000), 0.3)), L(B(12, Lt(100000), 15)), Rn(B(0.4, Lt(100000), 0.3)), Num(0)},
     .Before = {BrushClear}},
    {.Codes = "822", .Sign = TSign::DashSign,
     .Args = {Rn(B(0.4, Lt(100000), 0.3)), L(1.2), L(3.2), Num(3), Num(0)}, .Before = {BrushClear}},
    {.Codes = "830", .Before = {Pen(0.25)}, .Then = TThen::Base},
    {.Codes = "860", .Sign = TSign::Marks, .Args = {L(B(10, Le(10000), 5)), L(B(1, Le(10000), 0.5))},
     .Then = TThen::Base},
    {.Codes = "870, 890, 1000, 2161", .Sign = TSign::Marks,
     .Args = {L(B(2, Le(10000), 1.5)), L(B(0.5, Le(10000), 0.25))}, .Before = {Pen(B(0.2, Le(10000), 0.15))},
     .Then = TThen::Base},
    {.Codes = "901-903, 905, 1030", .Sign = TSign::Marks, .Args = {L(15), L(B(0.9, Lt(25000), 1))},
     .Before = {Pen(0.15)}, .After = {Pen(B(0.7, Lt(25000), 0.5))}, .Then = TThen::Base},
    {.Codes = "920", .Sign = TSign::Marks, .Args = {L(15), L(B(0.9, Lt(25000), 1))}, .Before = {Pen(0.15)},
     .After = {Pen(B(0.7, Lt(25000), 0.5)), Pen(0.3)}, .Then = TThen::Base},
    {.Codes = "904", .Sign = TSign::Dashed, .Args = {L(B(5, Le(10000), 3)), L(B(2.4, Le(10000), 1.8))},
     .Before = {Pen(B(0.6, Le(10000), 0.4))}, .After = {Pen(0.075)}, .Then = TThen::Base},
    {.Codes = "930", .Sign = TSign::Marks, .Args = {L(3), L(B(0.6, Le(10000), 0.5))}, .After = {Pen(0.3)},
     .Then = TThen::Base},
    {.Codes = "940", .Sign = TSign::Marks, .Args = {L(B(3, Le(10000), 3.4)), L(B(0.6, Le(10000), 0.4))},
     .After = {Pen(B(kKeep, Le(10000), 0.15))}, .Then = TThen::Base},
    {.Codes = "952", .Custom = Line952},
    {.Codes = "990", .Sign = TSign::Dashed, .Args = {L(0.8), L(1.2)}, .Before = {Pen(0.5)}},
    {.Codes = "1010", .Custom = Line1010},
    {.Codes = "1021", .Sign = TSign::Dashed, .Args = {L(1.2), L(5)}, .Before = {Pen(B(0.7, Lt(25000), 0.5))}},
    {.Codes = "1090", .Sign = TSign::Double, .Args = {Rn(0.4)}, .Sign2 = TSign::Marks, .Args2 = {L(1), L(0.8)}},
    {.Codes = "1110", .Sign = TSign::Dashed, .Args = {L(B(1, Le(25000), 0.5)), L(B(4, Le(25000), 3))},
     .Before = {Pen(B(0.2, Le(25000), 0.14))}},
    {.Codes = "1120", .Sign = TSign::DoubleDashed, .Args = {Rn(0.4), L(0.8), L(0.1)}},
    {.Codes = "1130, 1131", .Sign = TSign::Dashed, .Args = {L(B(0.8, Le(25000), 0.5)), L(B(2.4, Le(25000), 2))}},
    {.Codes = "1300, 1301, 1350, 1351, 1360", .Sign = TSign::Dashed, .Args = {L(0.5), L(2)},
     .Before = {Pen(0.075)}},
    {.Codes = "1371", .Sign = TSign::Marks, .Args = {L(1), L(0.5)}, .Then = TThen::Base},
    {.Codes = "1372, 1731", .Sign = TSign::Marks, .Args = {L(1.5), L(0.3)}},
    {.Codes = "1392", .Sign = TSign::Marks, .Args = {L(8), L(2)}, .Then = TThen::Base},
    {.Codes = "1446", .Sign = TSign::DashSign, .Args = {Rn(B(0.75, Lt(25000), 0.5)), L(1), L(4), Num(2), Num(1)}},
    {.Codes = "1447", .Sign = TSign::Dashed, .Args = {L(1.5), L(3)}, .Before = {Pen(0.15)}},
    {.Codes = "1493", .Sign = TSign::DashDot, .Args = {L(0.4), L(12), Rn(0.4), Num(0)}, .Before = {BrushClear},
     .Then = TThen::Base},
    {.Codes = "1494", .Custom = Line1494},
    {.Codes = "1520, 1521, 2520", .Sign = TSign::Dashed, .Args = {L(0.6), L(1.2)}},
    {.Codes = "1530", .Sign = TSign::Dashed, .Args = {L(0.5), L(1)}},
    {.Codes = "1651", .Sign = TSign::Marks, .Args = {L(1), L(0.1)}},
    {.Codes = "1670-1672, 1680", .Sign = TSign::Marks, .Args = {L(B(1.2, Lt(50000), 1)), L(B(1, Lt(50000), 0.5))},
     .Before = {Pen(0.15)}, .Then = TThen::Base},
    {.Codes = "1681", .Sign = TSign::Vynoska, .Args = {Rn(0.6)}},
    {.Codes = "1750", .Sign = TSign::DashDot, .Args = {L(0.75), L(15), Rn(0.75), Num(0)}, .Before = {BrushClear},
     .Then = TThen::Base},
    {.Codes = "1751, 1753", .Sign = TSign::Marks, .Args = {L(B(11, Lt(100000), 10)), L(B(0.4, Lt(100000), 0.3))},
     .Before = {BrushSolidPen}, .Then = TThen::Base},
    {.Codes = "1752", .Sign = TSign::DashSign,
     .Args = {Rn(B(0.4, Lt(100000), 0.3)), L(1), L(B(4, Lt(100000), 2)), Num(3), Num(0)}},
    {.Codes = "1754", .Sign = TSign::DashSign, .Args = {Rn(B(0.75, Lt(25000), 0.5)), L(1), L(4), Num(3), Num(1)}},
    {.Codes = "1770, 1771", .Sign = TSign::DashBead, .Args = {Rn(B(0.4, Le(10000), 0.3)), L(1), L(3), Num(2)},
     .Before = {BrushClear}},
    {.Codes = "1780", .Sign = TSign::DashBead, .Args = {Rn(B(0.4, Le(10000), 0.3)), L(7), L(3), Num(1)},
     .Before = {BrushClear}},
    {.Codes = "1891, 2120", .Sign = TSign::NaprTechen, .Args = {Rn(0.7)}},
    {.Codes = "1892, 1893", .Sign = TSign::Drenaj, .Args = {Rn(1.2)}},
    {.Codes = "2133", .Sign = TSign::Dashed, .Args = {L(1), L(5)}, .Before = {Pen(0.126)}},
    {.Codes = "2134", .Sign = TSign::Dashed, .Args = {L(1), L(2)}, .Before = {Pen(0.126)}},
    {.Codes = "2162", .Sign = TSign::Marks, .Args = {L(B(3, Le(10000), 1.5)), L(B(0.45, Le(10000), 0.25))},
     .Before = {Pen(B(0.2, Le(10000), 0.15))}, .Then = TThen::Base},
    {.Codes = "2163", .Custom = Line2163},
    {.Codes = "2230, 2840", .Sign = TSign::Marks, .Args = {L(B(1.5, Lt(50000), 1)), Rn(B(0.3, Lt(50000), 0.2))}},
    {.Codes = "2270, 2541", .Sign = TSign::Marks, .Args = {L(1), L(0.55)}, .Before = {Pen(0.125)},
     .Then = TThen::Base},
    {.Codes = "2297", .Sign = TSign::Marks, .Args = {L(B(1.2, Lt(50000), 1.5)), L(B(2, Lt(50000), 1.5))},
     .After = {Pen(0.15)}, .Then = TThen::Base},
    {.Codes = "2300", .Sign = TSign::Marks, .Args = {L(1), L(1.2)}, .Before = {Pen(0.125)}},
    {.Codes = "2320", .Sign = TSign::Marks, .Args = {L(1.8), L(0.2)}, .Then = TThen::Base},
    {.Codes = "2410, 2412", .Sign = TSign::Marks, .Args = {L(kMarks2410Step), Rn(kMarks2410Size)}},
    {.Codes = "2405, 2413, 2518", .Sign = TSign::Marks, .Args = {L(kMarks2405Step), Rn(kMarks2405Size)}},
    {.Codes = "2560", .Sign = TSign::Marks,
     .Args = {L(B(1.8, Le(25000), 1.6, Lt(50000), 1.4)), Rn(B(0.3, Le(25000), 0.25))}},
    {.Codes = "3100, 3101, 3120", .Sign = TSign::DashDot,
     .Args = {L(B(1, Lt(100000), 0.75)), L(B(2.4, Lt(100000), 1.8)), Rn(B(0.3, Lt(100000), 0.225)), Num(1)},
     .Before = {PenBrushBlackOut, Pen(B(0.6, Lt(100000), 0.45))}},
    {.Codes = "3110", .Custom = Line3110},
    {.Codes = "3130", .Sign = TSign::DashDoubleDot, .Args = {L(0.8), L(2), Rn(0.1), Num(0)},
     .Before = {Pen(0.3), PenBlackOut}},
    {.Codes = "3140, 3162", .Sign = TSign::DashSign, .Args = {Rn(0.15), L(1), L(1.5), Num(2), Num(0)},
     .Before = {PenBlackOut, Pen(0.2)}},
    {.Codes = "3150", .Sign = TSign::Marks, .Args = {L(3), L(0.6)}, .Before = {PenBlackOut, Pen(0.075)},
     .Then = TThen::Base},
    {.Codes = "3160, 3161", .Sign = TSign::DashDot, .Args = {L(1), L(2), Rn(0.2), Num(0)},
     .Before = {PenBrushBlackOut, Pen(0.3)}},
    {.Codes = "3163", .Sign = TSign::DashDot, .Args = {L(1), L(3), Rn(0.75), Num(4)},
     .Before = {PenBrushBlackOut, Pen(0.25)}},
    {.Codes = "4016", .Sign = TSign::DashSign,
     .Args = {Rn(B(0.4, Le(10000), 0.3)), L(B(1, Le(10000), 1.2)), L(B(4.5, Le(10000), 3.2)), Num(2), Num(0)}},
};

// Scale family 10, areas (kinds 3 and 5).
const TSignRow kAreas10[] = {
    {.Codes = "741", .Custom = Area741},
    {.Codes = "890, 2161", .Sign = TSign::Marks, .Args = {L(B(2, Le(10000), 1.5)), L(B(0.5, Le(10000), 0.25))},
     .Before = {Pen(B(0.2, Le(10000), 0.15))}, .Then = TThen::Polyline},
    {.Codes = "1650, 1652, 2221, 2222, 2240, 2361, 2370, 2371", .Sign = TSign::Marks,
     .Args = {L(B(1.2, Lt(50000), 1)), L(B(1, Lt(50000), 0.5))}, .Before = {Pen(0.08)}, .Then = TThen::Polyline},
    {.Codes = "2133", .Sign = TSign::Dashed, .Args = {L(1), L(5)}, .Before = {Pen(0.125)}},
    {.Codes = "2134", .Sign = TSign::Dashed, .Args = {L(1), L(2)}, .Before = {Pen(0.125)}},
    {.Codes = "2162", .Custom = Area2162},
    {.Codes = "2163", .Custom = Line2163},
    {.Codes = "2297", .Sign = TSign::Marks, .Args = {L(B(2, Lt(50000), 1.5)), L(B(2, Lt(50000), 1.5))},
     .After = {Pen(0.1)}, .Then = TThen::Fill},
    {.Codes = "2300", .Sign = TSign::Marks, .Args = {L(1), L(1.2)}},
    {.Codes = "2380, 2381", .Sign = TSign::Dashed, .Args = {L(0.8), L(0.15)},
     .Before = {PenBlack, Pen(B(0.17, Lt(50000), 0.15))}},
    {.Codes = "2398, 2399", .Then = TThen::Fill},
    {.Codes = "3100, 3101, 3120", .Sign = TSign::DashDot,
     .Args = {L(B(1, Lt(100000), 0.75)), L(B(2.4, Lt(100000), 1.8)), Rn(B(0.3, Lt(100000), 0.225)), Num(1)},
     .Before = {PenBrushBlackOut, Pen(B(0.6, Lt(100000), 0.45))}, .Then = TThen::Fill},
    {.Codes = "3110", .Sign = TSign::DashDotTick, .Args = {Rn(0.25), L(1.2), L(5), Num(0)},
     .Before = {PenBlack, PenSolid, Pen(0.25), BrushSolid}},
    {.Codes = "3130", .Sign = TSign::DashDoubleDot, .Args = {L(0.6), L(2), Rn(0.1), Num(0)},
     .Before = {Pen(0.3), PenBlackOut}, .Then = TThen::Fill},
    {.Codes = "3140, 3162", .Custom = Area3140},
    {.Codes = "3160, 3161", .Sign = TSign::DashDot, .Args = {L(1), L(2), Rn(0.2), Num(0)},
     .Before = {PenBrushBlackOut, Pen(0.3)}},
    {.Codes = "3163", .Custom = Area3163},
};

// The survey edition's own rows, looked at before the tables above; the
// codes 3161-3163 (and 3110 in the mode) have no area sign there at all (see
// AreaRow10).
const TSignRow kLines10Gps[] = {
    // no sign of their own: the base line with the pen of the code
    {.Codes = "830, 1447, 1750, 3161, 3162, 3163", .Then = TThen::Base},
    {.Codes = "1110", .Sign = TSign::Dashed, .Args = {L(B(1, Le(25000), 0.5)), L(B(4, Le(25000), 3))},
     .Before = {Pen(B(0.23, Le(25000), 0.14))}},
    {.Codes = "1651", .Sign = TSign::Marks, .Args = {L(1.8), L(0.2)}},
    // step 2 and size 0.3 but at 1:25 000 (step 1.8) and from 1:50 000
    {.Codes = "2560", .Sign = TSign::Marks,
     .Args = {L(B(2, Lt(25000), 1.8, Le(25000), 2, Lt(50000), 1.4)), Rn(B(0.3, Lt(50000), 0.25))}},
};
const TSignRow kAreas10Gps[] = {
    {.Codes = "3110", .Sign = TSign::DashDotTick, .Args = {Rn(0.1), L(1.2), L(5), Num(0)},
     .Before = {PenBlack, PenSolid, Pen(0.3)}},
};

// The pen of the base line (lines) by code.
enum class TPenRule : uint8_t { Width, ModeElse, ObjectInModeElse, Object, Dotted };
struct TPenRow {
    std::string_view Codes;
    TPenRule Rule;
    double A = 0; // the width (in the mode), or the factor of the object's width
    double B = 0; // the width outside the mode
};

const TPenRow kBasePens10[] = {
    {"1050, 1070, 1071", TPenRule::ModeElse, 0.4, 0.15},
    {"1060", TPenRule::ModeElse, 0.6, 0.15},
    {"1080, 1430-1434, 1440, 1442, 1443, 1480", TPenRule::ObjectInModeElse, 0.2, 0.1},
    {"1100", TPenRule::Width, 0.23},
    {"1340, 1341, 1490", TPenRule::Width, 0.075},
    {"1441", TPenRule::ObjectInModeElse, 0.2, 0.13},
    {"2130, 2132, 2137, 2138", TPenRule::ModeElse, 0.03, 0.126},
    {"2131, 2135, 2139", TPenRule::ModeElse, 0.075, 0.15},
    {"2190", TPenRule::Width, 0.2},
    {"2320, 2340", TPenRule::Dotted},
    {"2398", TPenRule::Object, 0.5},
    {"2399", TPenRule::Object, 0.1},
};

// The pen of the area outline by code (121 and 122 have an outline of their
// own).
const TPenRow kOutlinePens10[] = {
    {"1050, 1070, 1071", TPenRule::ModeElse, 0.4, 0.15},
    {"1060", TPenRule::ModeElse, 0.6, 0.15},
    {"1100", TPenRule::Width, 0.23},
    {"2130, 2132, 2137, 2138", TPenRule::ModeElse, 0.03, 0.126},
    {"2131, 2135, 2139", TPenRule::ModeElse, 0.075, 0.15},
    {"2320, 2340", TPenRule::Dotted},
};

const TPenRow kBasePens5[] = {
    {"320", TPenRule::Width, 0.5},
    {"2398", TPenRule::Object, 0.5},
    {"2399", TPenRule::Object, 0.1},
    {"3291", TPenRule::Width, 0.25},
};

const TPenRow kOutlinePens5[] = {
    {"2398", TPenRule::Object, 0.5},
    {"2399", TPenRule::Object, 0.1},
    {"3291", TPenRule::Width, 0.2},
};

void ApplyPenRow(TCtx& x, const TPenRow* row)
{
    if (!row) return;
    switch (row->Rule) {
    case TPenRule::Width:
        x.Pen(row->A);
        break;
    case TPenRule::ModeElse:
        x.Pen(x.Mode ? row->A : row->B);
        break;
    case TPenRule::ObjectInModeElse:
        if (x.Mode)
            x.C.Pen.Width = RoundEven(LdMul(row->A, x.SF) * x.ObjectPenWidth());
        else
            x.Pen(row->B);
        break;
    case TPenRule::Object:
        x.C.Pen.Width = RoundEven(LdMul(row->A, x.SF) * x.ObjectPenWidth());
        break;
    case TPenRule::Dotted:
        x.C.Pen.Style = psDot;
        break;
    }
}

// ---------------------------------------------------------------------------
// Scale family 5: the rows unlike the others

// The double line D = w and marks of size 2w.
TThen Line1610(TCtx& x)
{
    const int32_t w = x.Rnd(x.d <= 1000 ? 0.65 : 0.35);
    x.Pen(0.1);
    PrintDoubleLine(x.C, x.P, w);
    PrintMarksAlongLine5(x.C, x.Obj.Code, x.P, static_cast<double>(x.Len(3)), static_cast<double>(2 * int64_t{w}));
    return TThen::End;
}

// Dashes of 3 with the pen 2w, then the double line D = w with the pen 0.1.
TThen Line1630(TCtx& x)
{
    const int32_t w = x.Rnd(x.d >= 2000 ? 0.3 : 0.5);
    x.C.Pen.Width = Sat(2 * int64_t{w});
    PrintDashedLine(x.C, x.P, static_cast<double>(x.Len(3)), static_cast<double>(x.Len(3)));
    x.Pen(0.1);
    PrintDoubleLine(x.C, x.P, w);
    return TThen::End;
}

// Marks only above 1:1000, and the pen 0.4 after them.
void Marks4720(TCtx& x)
{
    if (x.d <= 1000) return;
    PrintMarksAlongLine5(x.C, x.Obj.Code, x.P, static_cast<double>(x.Len(3)), static_cast<double>(x.Len(0.4)));
    x.Pen(0.4);
}

TThen Line4720(TCtx& x)
{
    x.Pen(x.Obj.Code == 4721 ? 0.4 : 0.15);
    Marks4720(x);
    return TThen::Base;
}

TThen Area4720(TCtx& x)
{
    x.Pen(x.Obj.Code == 4721 ? 0.4 : 0.1);
    Marks4720(x);
    return TThen::Fill;
}

// At shape 0 the centre cross, and the object is finished.
TThen Area710(TCtx& x)
{
    if (x.Obj.Shape != 0) return TThen::Fill;
    PrintLineCentreCross(x.C, x.P, x.Rnd(1));
    return TThen::End;
}

#define F5_DASHED_1_2                                                                                        \
    "210, 220, 230, 331, 440, 450, 460, 461, 465, 470, 480, 490-493, 500, 645, 1892, 1893, 2020, 2140, 2390, " \
    "3294"
#define F5_MARKS_1                                                                                            \
    "791, 810, 834, 840, 841, 850, 860, 861, 870, 875, 1530, 1533-1535, 1660, 1670-1672, 2000, 2540, 2711, "   \
    "2712, 3400, 3420, 3421, 3430, 3440, 3550, 3551"

// Scale family 5, lines (kind 2, any vertex count).
const TSignRow kLines5[] = {
    {.Codes = F5_DASHED_1_2 ", 3500, 3740", .Sign = TSign::Dashed, .Args = {L(1), L(2)}},
    {.Codes = "240, 420", .Sign = TSign::Dashed, .Args = {L(1), L(1.5)}},
    {.Codes = "430, 2121", .Sign = TSign::Dashed, .Args = {L(1), L(4)}},
    {.Codes = "710", .Sign = TSign::CentreCross, .Args = {Rn(1)}},
    {.Codes = F5_MARKS_1 ", 2862", .Sign = TSign::Marks5, .Args = {L(1), L(1)}, .Then = TThen::Base},
    {.Codes = "820, 821, 823-829, 4017", .Sign = TSign::DashDot, .Args = {L(0.4), L(12), Rn(0.4), Num(0)},
     .Before = {BrushClear, Pen(0.25)}},
    {.Codes = "822", .Sign = TSign::DashSign, .Args = {Rn(0.4), L(1.2), L(3.2), Num(3), Num(0)},
     .Before = {BrushClear, Pen(0.25)}},
    {.Codes = "1140, 1142, 1155", .Sign = TSign::InwardArrow, .Args = {L(1), Num(1), Num(0)}, .Before = {Pen(0.15)}},
    {.Codes = "1151, 1153", .Sign = TSign::InwardArrow, .Args = {L(1), Num(0), Num(1)}, .Before = {Pen(0.15)}},
    {.Codes = "1152", .Sign = TSign::Strelka2, .Args = {L(1)}},
    {.Codes = "1154", .Sign = TSign::NaprTechen, .Args = {Rn(0.6)}},
    {.Codes = "1161", .Sign = TSign::EndBar, .Args = {L(1)}},
    {.Codes = "1190, 1191, 1193, 1196, 1197, 1225", .Sign = TSign::Dashed, .Args = {L(2), L(8)},
     .Before = {Pen(0.2)}},
    {.Codes = "1210-1212, 1226, 1228, 1300", .Before = {Pen(0.35)}, .Then = TThen::Base},
    {.Codes = "1221, 1224, 1229, 1311", .Sign = TSign::Dashed, .Args = {L(2), L(8)}, .Before = {Pen(0.35)}},
    {.Codes = "1240, 1241, 1250, 1260", .Sign = TSign::Dashed, .Args = {L(2), L(4)}},
    {.Codes = "1320, 1321, 1330, 1331", .Sign = TSign::DashBead, .Args = {Rn(0.25), L(2), L(7), Num(1)},
     .Before = {Pen(0.2)}},
    {.Codes = "1350, 1370", .Sign = TSign::Marks5, .Args = {L(4), L(0.25)}, .After = {Pen(0.2)},
     .Then = TThen::Base},
    {.Codes = "1371", .Sign = TSign::StrelkaSvjazi, .Args = {Rn(0.2)}, .Before = {BrushSolidPen}},
    {.Codes = "1550-1553, 1561-1563", .Before = {Pen(B(0.1, Le(1000), 0.6))}, .Then = TThen::Base},
    {.Codes = "1570", .Before = {Pen(B(0.1, Le(1000), 0.6)), Pen(0.45)}, .Then = TThen::Base},
    {.Codes = "1581, 1582", .Sign = TSign::Marks5, .Args = {L(6), L(0.8)}, .Before = {Pen(0.15)},
     .After = {Pen(B(0.1, Le(1000), 0.3))}, .Then = TThen::Base},
    {.Codes = "1590", .Sign = TSign::Dashed, .Args = {L(2.5), L(15)}, .Before = {Pen(B(0.1, Le(1000), 0.6))}},
    {.Codes = "1610", .Custom = Line1610},
    {.Codes = "1630-1634, 1640, 1641", .Custom = Line1630},
    {.Codes = "1680, 2800-2802", .Sign = TSign::Marks5, .Args = {L(4), L(B(1.2, Lt(2000), 0.9))},
     .Before = {BrushSolid}, .After = {Pen(0.4)}, .Then = TThen::Base},
    {.Codes = "1681", .Sign = TSign::Vynoska, .Args = {Rn(0.7)}},
    {.Codes = "1700", .Before = {Pen(B(0.5, Le(1000), 0.3))}, .Then = TThen::Base},
    {.Codes = "1751, 1753", .Sign = TSign::Marks, .Args = {L(11), L(0.4)}, .Before = {BrushSolidPen, Pen(0.25)},
     .Then = TThen::Base},
    {.Codes = "1752", .Sign = TSign::DashSign, .Args = {Rn(0.4), L(1), L(4), Num(3), Num(0)},
     .Before = {BrushSolidPen, Pen(0.25)}},
    {.Codes = "1860, 1862, 1870, 1880, 1910", .Before = {Pen(0.3)}, .Then = TThen::Base},
    {.Codes = "1861, 2520, 2640", .Sign = TSign::Dashed, .Args = {L(1), L(5)}},
    {.Codes = "1920", .Sign = TSign::Double, .Args = {Rn(B(1.25, Le(1000), 0.65))}, .Sign2 = TSign::Marks5,
     .Args2 = {L(B(7, Le(1000), 5)), L(B(2.5, Le(1000), 1.3))}},
    {.Codes = "1931-1933, 1940", .Sign = TSign::Dashed, .Args = {L(2), L(8)}},
    {.Codes = "1950-1953", .Sign = TSign::Dashed, .Args = {L(B(2, Le(1000), 1)), L(B(5, Le(1000), 2))},
     .Before = {Pen(B(0.3, Le(1000), 0.15))}},
    {.Codes = "1960, 1961", .Sign = TSign::Marks5, .Args = {L(5), L(2)}, .Then = TThen::Base},
    {.Codes = "1962, 2381, 2400, 3660", .Sign = TSign::Dashed, .Args = {L(1), L(0.2)}},
    {.Codes = "2040", .Sign = TSign::Marks5, .Args = {L(10), L(B(1.75, Le(2000), 4))}, .After = {Pen(0.25)},
     .Then = TThen::Base},
    {.Codes = "2170, 2720, 2774, 3320, 3321, 3330, 3650", .Sign = TSign::Marks5, .Args = {L(1), L(1)},
     .Then = TThen::Base},
    {.Codes = "2410", .Sign = TSign::Marks5, .Args = {L(1.5), L(1)}, .Then = TThen::Base},
    {.Codes = "2420", .Sign = TSign::Marks5, .Args = {L(1.5), L(0.3)}},
    {.Codes = "2421", .Sign = TSign::Marks5, .Args = {L(3.5), L(1.3)}},
    {.Codes = "2440, 2441, 3530, 3531", .Sign = TSign::Marks5, .Args = {L(1), L(0.3)}},
    {.Codes = "2510", .Sign = TSign::Dashed, .Args = {L(1), L(B(7, Le(1000), 5))}},
    {.Codes = "2541, 3350", .Sign = TSign::Marks5, .Args = {L(1), L(0.5)}, .Then = TThen::Base},
    {.Codes = "2680-2682", .Sign = TSign::Dashed, .Args = {L(1), L(2)}},
    {.Codes = "2690, 2691", .Sign = TSign::DashBead, .Args = {Rn(B(0.4, Le(1000), 0.3)), L(1), L(3), Num(2)},
     .Before = {BrushClear}},
    {.Codes = "2692", .Sign = TSign::DashBead, .Args = {Rn(B(0.4, Le(1000), 0.3)), L(7), L(3), Num(1)},
     .Before = {BrushClear}},
    {.Codes = "3293", .Sign = TSign::Dashed, .Args = {L(1), L(5)}},
    {.Codes = "3450", .Sign = TSign::Marks5, .Args = {L(2), Rn(0.5)}},
    {.Codes = "3470, 4600", .Sign = TSign::Marks5, .Args = {L(1.5), L(0.3)}},
    {.Codes = "3510", .Sign = TSign::Marks5, .Args = {L(1.2), L(0.15)}},
    {.Codes = "3860, 3862, 3970, 3971", .Sign = TSign::Marks5, .Args = {L(3), Rn(0.4)}},
    {.Codes = "3861", .Sign = TSign::Marks5, .Args = {L(3), Rn(0.75)}},
    {.Codes = "4720, 4721, 4730", .Custom = Line4720},
    {.Codes = "4740-4743", .Sign = TSign::Marks5, .Args = {L(4), Rn(B(0.6, Lt(2000), 0.4))}, .After = {Pen(0.2)},
     .Then = TThen::Base},
    {.Codes = "4750-4754", .Sign = TSign::Marks5, .Args = {L(B(5, Le(1000), 3)), L(B(0.8, Le(1000), 0.5))},
     .Then = TThen::Base},
    {.Codes = "4761", .Sign = TSign::DashDot, .Args = {L(0.6), L(3), Rn(0.3), Num(3)}},
    {.Codes = "4763, 4770, 4771", .Sign = TSign::Marks5, .Args = {L(B(5, Lt(2000), 3)), L(B(0.6, Lt(2000), 0.5))},
     .Then = TThen::Base},
    {.Codes = "4780-4782, 4790", .Sign = TSign::DashDot,
     .Args = {L(B(2, Le(1000), 1.6)), L(B(6, Le(1000), 3.6)), Rn(0.45), Num(1)},
     .Before = {BrushBlack, PenTwice(0.45)}},
    {.Codes = "4800", .Sign = TSign::DashDoubleDot, .Args = {L(1.4), L(4), Rn(0.15), Num(0)}, .Before = {Pen(0.5)}},
    {.Codes = "4810", .Sign = TSign::DashSign, .Args = {Rn(0.12), L(1.2), L(3), Num(2), Num(0)},
     .Before = {Pen(0.3)}},
    {.Codes = "4820", .Sign = TSign::DashDot, .Args = {L(1), L(3), Rn(0.2), Num(0)}, .Before = {PenTwice(0.2)}},
    {.Codes = "4830", .Sign = TSign::DashDoubleDot, .Args = {L(1), L(4), Rn(0.1), Num(3)}, .Before = {Pen(0.4)}},
    {.Codes = "4840", .Sign = TSign::DashDot, .Args = {L(1), L(15), Rn(0.1), Num(0)}, .Before = {PenTwice(0.1)}},
    {.Codes = "4860", .Sign = TSign::Marks5, .Args = {L(6), L(0.7)}, .Before = {Pen(0.3)}, .Then = TThen::Base},
    {.Codes = "4870", .Sign = TSign::Marks5, .Args = {L(6), L(0.7)}, .Before = {Pen(0.2)}, .Then = TThen::Base},
};

// Scale family 5, areas (kinds 3 and 5); every row goes on to the fill step
// unless it ends the object.
const TSignRow kAreas5[] = {
    {.Codes = F5_DASHED_1_2 ", 1952, 2680, 2681", .Sign = TSign::Dashed, .Args = {L(1), L(2)},
     .Then = TThen::Fill},
    {.Codes = "240, 420", .Sign = TSign::Dashed, .Args = {L(1), L(1.5)}, .Then = TThen::Fill},
    {.Codes = "430, 2121", .Sign = TSign::Dashed, .Args = {L(1), L(4)}, .Then = TThen::Fill},
    {.Codes = "710", .Custom = Area710},
    {.Codes = F5_MARKS_1, .Sign = TSign::Marks5, .Args = {L(1), L(2)}, .Then = TThen::Fill,
     .Outline = TOutline::Yes},
    {.Codes = "1680, 2800-2802", .Sign = TSign::Marks5, .Args = {L(4), L(B(1.2, Lt(2000), 0.9))},
     .Before = {BrushSolid}, .After = {Pen(0.4)}, .Then = TThen::Fill, .Outline = TOutline::Yes},
    {.Codes = "1861, 2520, 2640", .Sign = TSign::Dashed, .Args = {L(1), L(5)}, .Then = TThen::Fill},
    {.Codes = "1962, 2381, 2400, 3660", .Sign = TSign::Dashed, .Args = {L(1), L(0.2)}, .Then = TThen::Fill},
    {.Codes = "2170, 2720, 2774, 3320, 3321, 3330, 3650", .Sign = TSign::Marks5, .Args = {L(1), L(1)},
     .Then = TThen::Fill, .Outline = TOutline::Yes},
    {.Codes = "2398, 2399", .Then = TThen::Fill, .Outline = TOutline::Yes},
    {.Codes = "2510", .Sign = TSign::Dashed, .Args = {L(1), L(B(7, Le(1000), 5))}, .Then = TThen::Fill},
    {.Codes = "3293", .Sign = TSign::Dashed, .Args = {L(1), L(5)}},
    {.Codes = "4720, 4721, 4730", .Outline = TOutline::AboveThousand, .Custom = Area4720},
    {.Codes = "4740-4743", .Sign = TSign::Marks5, .Args = {L(4), Rn(0.5)}, .After = {Pen(0.2)}, .Then = TThen::Fill,
     .Outline = TOutline::Yes},
    {.Codes = "4750-4754", .Sign = TSign::Marks5, .Args = {L(B(5, Le(1000), 3)), L(B(0.8, Le(1000), 0.5))},
     .Then = TThen::Fill, .Outline = TOutline::Yes},
    {.Codes = "4761", .Sign = TSign::DashDot, .Args = {L(0.6), L(3), Rn(0.3), Num(3)}, .Then = TThen::Fill},
    {.Codes = "4763, 4770, 4771", .Sign = TSign::Marks5, .Args = {L(B(5, Lt(2000), 3)), L(B(0.6, Lt(2000), 0.5))},
     .Then = TThen::Fill, .Outline = TOutline::Yes},
    {.Codes = "4780-4782, 4790", .Sign = TSign::DashDot,
     .Args = {L(B(2, Le(1000), 1.6)), L(B(6, Le(1000), 3.6)), Rn(0.45), Num(1)},
     .Before = {BrushBlack, PenTwice(0.45)}, .Then = TThen::Fill},
    {.Codes = "4800", .Sign = TSign::DashDoubleDot, .Args = {L(1.4), L(4), Rn(0.15), Num(0)}, .Before = {Pen(0.5)},
     .Then = TThen::Fill},
    {.Codes = "4810", .Sign = TSign::DashSign, .Args = {Rn(0.12), L(1.2), L(3), Num(2), Num(0)},
     .Before = {Pen(0.3)}, .Then = TThen::Fill},
    {.Codes = "4820", .Sign = TSign::DashDot, .Args = {L(1), L(3), Rn(0.2), Num(0)}, .Before = {PenTwice(0.2)},
     .Then = TThen::Fill},
    {.Codes = "4830", .Sign = TSign::DashDoubleDot, .Args = {L(1), L(4), Rn(0.1), Num(3)}, .Before = {Pen(0.4)},
     .Then = TThen::Fill},
    {.Codes = "4840", .Sign = TSign::DashDot, .Args = {L(1), L(15), Rn(0.1), Num(0)}, .Before = {PenTwice(0.1)},
     .Then = TThen::Fill},
    {.Codes = "4860", .Sign = TSign::Marks5, .Args = {L(6), L(0.7)}, .Before = {Pen(0.3)}, .Then = TThen::Fill,
     .Outline = TOutline::Yes},
    {.Codes = "4870", .Sign = TSign::Marks5, .Args = {L(6), L(0.7)}, .Before = {Pen(0.2)}, .Then = TThen::Fill,
     .Outline = TOutline::Yes},
};

#undef F5_DASHED_1_2
#undef F5_MARKS_1

// The row of Code in one of the tables above (each table has its own index).
template <const auto& Rows>
auto Lookup(int32_t Code)
{
    static const auto index = IndexRows(Rows);
    return FindRow(Rows, index, Code);
}

// ---------------------------------------------------------------------------
// Lines and outlines

// A dashed or dotted pen draws its dashes; any other pen the smoothed curve
// (smoothed) or the polyline, leaving out the segments at breaks (broken).
void StyledLine(TCtx& x, double dashGap, double dashLen, double dotGap, double dotLen, bool smoothed,
                bool broken)
{
    if (x.C.Pen.Style == psDash) {
        PrintDashedLine(x.C, x.P, static_cast<double>(x.Len(dashGap)), static_cast<double>(x.Len(dashLen)));
    } else if (x.C.Pen.Style == psDot) {
        PrintDashedLine(x.C, x.P, static_cast<double>(x.Len(dotGap)), static_cast<double>(x.Len(dotLen)));
    } else if (smoothed) {
        DrawSplineOpen(x.C, x.Obj.Kind, x.N(), x.P);
    } else if (broken) {
        BrokenPolyline(x.C, x.P);
    } else {
        Polyline(x.C, x.P);
    }
}

void BaseLine10(TCtx& x)
{
    x.C.Pen.Style = PenStyleOf(x.Obj.PenStyle);
    ApplyPenRow(x, Lookup<kBasePens10>(x.Obj.Code));
    const bool coarse = x.d > 10000;
    StyledLine(x, coarse ? 1.2 : 1, coarse ? 3.2 : 5, 1, 0.15, x.Obj.Shape == 10, false);
}

void BaseLine5(TCtx& x)
{
    ApplyPenRow(x, Lookup<kBasePens5>(x.Obj.Code));
    StyledLine(x, 2, 8, 1, 0.15, x.Obj.Shape == 10, false);
}

void Outline10(TCtx& x)
{
    x.C.Pen.Color = x.Obj.PenColor;
    x.C.Pen.Style = PenStyleOf(x.Obj.PenStyle);
    const int32_t code = x.Obj.Code;
    if (code == 121 || code == 122) {
        x.Pen(0.13);
        const bool fine = x.d < 50000;
        PrintDashedLine(x.C, x.P, static_cast<double>(x.Len(fine ? 0.8 : 0.5)),
                        static_cast<double>(x.Len(fine ? 0.15 : 0.13)));
        return;
    }
    ApplyPenRow(x, Lookup<kOutlinePens10>(code));
    // (the survey edition outlines 3130 as any other code)
    if (code == 3130 && !IsGpsEdition() && x.C.Pen.Style != psDash && x.C.Pen.Style != psDot && x.Obj.Shape < 10)
        return;
    const bool coarse = x.d > 10000;
    StyledLine(x, coarse ? 1.2 : 1, coarse ? 3.2 : 5, 0.8, 0.15, x.Obj.Shape >= 10, true);
}

void Outline5(TCtx& x)
{
    x.C.Pen.Color = x.Obj.PenColor;
    x.C.Pen.Style = PenStyleOf(x.Obj.PenStyle);
    if (x.C.Pen.Style != psDash && x.C.Pen.Style != psDot) ApplyPenRow(x, Lookup<kOutlinePens5>(x.Obj.Code));
    StyledLine(x, 2, 8, 1, 0.2, x.Obj.Shape >= 10, true);
}

// The background fill of an area; in family 10 a complex area (kind 5) is
// filled without its pen (in the survey edition with it).
void BackgroundFill(TCtx& x)
{
    if (x.Family10 && x.Obj.Kind == 5 && !IsGpsEdition()) {
        x.C.Pen.Style = psClear;
        PloshFill(x);
        x.C.Pen.Style = PenStyleOf(x.Obj.PenStyle);
    } else {
        PloshFill(x);
    }
}

// The fill of an area by its shape.
void FillByShape(TCtx& x)
{
    const uint8_t shape = x.Obj.Shape;
    auto plosh = [&] { BackgroundFill(x); };
    auto signs = [&] {
        if (x.Family10)
            PrintAreaSignFill10(x.C, x.Obj.Kind, x.Obj.Code, x.P, x.SF, x.d);
        else
            PrintAreaSignFill5(x.C, x.Obj.Kind, x.Obj.Code, x.P, x.SF, x.d);
    };
    switch (shape) {
    case 7:
        plosh();
        break;
    case 17:
        DrawSplineFilled(x.C, x.N(), x.P);
        break;
    case 8:
        signs();
        break;
    case 18:
        DrawSplineOpen(x.C, x.Obj.Kind, x.N(), x.P);
        signs();
        break;
    case 9:
        plosh();
        signs();
        break;
    case 19:
        DrawSplineFilled(x.C, x.N(), x.P);
        signs();
        break;
    default:
        break;
    }
}

// Areas that the tables leave without anything on paper (see the notes at
// the calls): filled like shape 7 when fill is set, else outlined.
void BareArea(TCtx& x, bool fill, bool family10)
{
    if (fill) {
        BackgroundFill(x);
    } else if (family10) {
        Outline10(x);
    } else {
        Outline5(x);
    }
}

// The sign row of a family-10 line or area.
const TSignRow* LineRow10(int32_t code)
{
    if (IsGpsEdition())
        if (const TSignRow* row = Lookup<kLines10Gps>(code)) return row;
    return Lookup<kLines10>(code);
}
const TSignRow* AreaRow10(const TCtx& x)
{
    const int32_t code = x.Obj.Code;
    if (IsGpsEdition()) {
        if ((code >= 3161 && code <= 3163) || (code == 3110 && x.Mode)) return nullptr;
        if (const TSignRow* row = Lookup<kAreas10Gps>(code)) return row;
    }
    return Lookup<kAreas10>(code);
}

void Area10(TCtx& x)
{
    const int32_t code = x.Obj.Code;
    const uint8_t shape = x.Obj.Shape;
    const TSignRow* row = AreaRow10(x);
    TThen then = row ? RunRow(x, *row) : TThen::Fill;
    // The survey edition fills and outlines 3160 after its border, as an area
    // without a sign of its own.
    const bool filled3160 = code == 3160 && IsGpsEdition();
    if (filled3160) then = TThen::Fill;
    if (then == TThen::Polyline) {
        BrokenPolyline(x.C, x.P);
        return;
    }
    if (then != TThen::Fill) return;
    // An area of shape 3 or 10 with no sign of its own (also 741 there) would
    // print nothing: it is filled at shape 3 and outlined at shape 10, as the
    // screen shows it.
    if ((!row || code == 741 || filled3160) && (shape == 3 || shape == 10)) {
        BareArea(x, shape == 3, true);
        return;
    }
    FillByShape(x);
    if (x.Obj.Kind != 3) return;
    const bool outline = (code != 1292 && (shape == 0 || shape == 8))
                         || ((code == 2398 || code == 2399) && !HasFill(shape));
    if (outline) Outline10(x);
}

void Area5(TCtx& x)
{
    const int32_t code = x.Obj.Code;
    const uint8_t shape = x.Obj.Shape;
    const TSignRow* row = Lookup<kAreas5>(code);
    const TThen then = row ? RunRow(x, *row) : TThen::Fill;
    if (then != TThen::Fill) return;
    bool asks = false;
    if (row) {
        asks = row->Outline == TOutline::Yes || (row->Outline == TOutline::AboveThousand && x.d > 1000);
    }
    // An area of shape 0, 3 or 10 that neither a sign, a fill nor the outline
    // would show (no row, 710 away from shape 0, 4720/4721/4730 at 1:1000 and
    // larger) is filled at shape 0 and outlined at shapes 3 and 10, as the
    // screen shows it.
    const bool bare = !row || code == 710 || (row->Outline == TOutline::AboveThousand && x.d <= 1000);
    if (bare && (shape == 0 || shape == 3 || shape == 10)) {
        BareArea(x, shape == 0, false);
        return;
    }
    FillByShape(x);
    if (x.Obj.Kind != 3) return;
    if (shape == 8 || (asks && !HasFill(shape))) Outline5(x);
}

// ---------------------------------------------------------------------------
// Points, slopes, circles, characteristics

// The number of a numbered circle's label: the label without its first
// three characters, read as far as it makes a number (blanks first skipped).
double LeadingNumber(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    std::string text; // the number in the form from_chars reads
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') text += '-';
        ++i;
    }
    size_t digits = 0;
    std::string whole, fraction;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') whole += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') fraction += s[i++];
    }
    digits = whole.size() + fraction.size();
    if (digits == 0) return 0;
    text += whole.empty() ? "0" : whole;
    if (!fraction.empty()) text += "." + fraction;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            if (s[j] == '-') exponent += '-';
            ++j;
        }
        const size_t expStart = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent += s[j++];
        if (j > expStart) text += exponent;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    (void)end;
    return ec == std::errc() ? v : 0; // out of range: no number
}

// The byte length of the first n characters of a UTF-8 text.
size_t Utf8Prefix(std::string_view s, size_t n)
{
    size_t i = 0;
    for (size_t k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// The largest radius of a numbered circle, in millimetres of paper.
constexpr double kMaxCircleNumber = 1000;

// The font size (points) of a circle's number: measured on the canvas, so
// that the text's cell, standing from 0.7 of the radius above the centre,
// keeps within 1.4 radii both ways and so within the circle, whatever the
// canvas's font resolution.
int32_t NumberFontSize(TCanvas& c, const std::string& number, int64_t r)
{
    const int ppi = c.FontPixelsPerInch > 0 ? c.FontPixelsPerInch : 96;
    const long double room = 1.4L * static_cast<long double>(r);
    // an em of 1.2 radii to begin with
    long double size = std::min<long double>(1.2L * r * 72 / ppi, 1 << 20);
    c.Font.Size = std::max(1, RoundEven(size));
    if (number.empty()) return c.Font.Size;
    for (int i = 0; i < 8 && c.Font.Size > 1; ++i) {
        const TSize e = c.TextExtent(number);
        const long double over = std::max(e.cx / room, e.cy / room);
        if (!(over > 1)) break;
        c.Font.Size = std::max(1, std::min(c.Font.Size - 1, static_cast<int32_t>(std::floor(c.Font.Size / over))));
    }
    return c.Font.Size;
}

// Code 3165: a circle numbered with the label's first two characters.
void NumberedCircle(TCtx& x, const TPoint& p)
{
    TCanvas& c = x.C;
    c.Pen.Width = x.Rnd(0.35);
    c.Brush.Color = clWhite;
    c.Brush.Style = bsClear;
    c.Font.Style = 0;
    const std::string& label = x.Obj.Label;
    const size_t skip = Utf8Prefix(label, 3);
    double n = skip < label.size() ? LeadingNumber(std::string_view(label).substr(skip)) : 0;
    // No number, and a number that cannot be a radius on paper (not positive,
    // or beyond a metre, which would ask the canvas for a font of millions of
    // points), give the usual circle.
    if (!(n > 0) || !(n <= kMaxCircleNumber)) n = 7.5;
    const int64_t r = RoundEven64(static_cast<long double>(n) * x.SF);
    const std::string number = label.substr(0, Utf8Prefix(label, 2));
    c.Font.Size = NumberFontSize(c, number, r);
    c.Ellipse(Sat(int64_t{p.x} - r), Sat(int64_t{p.y} - r), Sat(int64_t{p.x} + r), Sat(int64_t{p.y} + r));
    const unsigned align = c.TextAlign();
    c.SetTextAlign(TA_CENTER | TA_TOP);
    const int64_t up = RoundEven64(LdMul(0.7, n) * x.SF);
    c.TextOut(p.x, Sat(int64_t{p.y} - up), number);
    c.SetTextAlign(align);
}

// (The survey edition keeps the general pen width and has no numbered
// circle: 3165 is a point sign as any other.)
void Point10(TCtx& x, double Scale)
{
    TCanvas& c = x.C;
    const TPoint p = x.P[0];
    const bool gps = IsGpsEdition();
    if (!gps) c.Pen.Width = x.Rnd(x.Mode ? 0.075 : 0.135);
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
    c.Brush.Color = c.Pen.Color;
    const int32_t code = x.Obj.Code;
    if (code == 3165 && !gps) {
        NumberedCircle(x, p);
    } else if (code == 121 || code == 122) {
        c.Pen.Width = x.Rnd(0.15);
        if (Scale <= 10000) {
            const int32_t dd = x.Rnd(0.8);
            PrnRasval10(c, p.x, p.y, dd, dd);
        } else if (Scale > 50000) {
            PrnRasval(c, p.x, p.y, x.Rnd(0.6), x.Rnd(0.4));
        } else if (Scale >= 25000) {
            PrnRasval(c, p.x, p.y, x.Rnd(0.8), x.Rnd(0.5));
        } else {
            // Between 1:10 000 and 1:25 000: the width of the smaller signs
            // with their proportions.
            PrnRasval(c, p.x, p.y, x.Rnd(0.55), x.Rnd(0.35));
        }
    } else if (code == 2820) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = c.Pen.Color;
        PrnPesok(c, p.x, p.y, x.Rnd(0.15), x.Rnd(0.6));
    } else {
        double sd;
        int32_t s, s3, s2, sx, sy;
        PrintPointSign10(c, 1, code, p.x, p.y, Scale, x.SF, sd, s, s3, s2, sx, sy);
    }
}

void Point5(TCtx& x, double Scale)
{
    TCanvas& c = x.C;
    const TPoint p = x.P[0];
    c.Brush.Style = bsSolid;
    c.Brush.Color = c.Pen.Color;
    const int32_t code = x.Obj.Code;
    if (code == 4550 || code == 4551 || code == 4552 || code == 4556) {
        PrnPesok(c, p.x, p.y, x.Rnd(0.15), x.Rnd(0.6));
    } else {
        double sd;
        int32_t s, s3, s2, sx, sy;
        PrintPointSign5(c, 1, code, p.x, p.y, Scale, x.SF, sd, s, s3, s2, sx, sy);
    }
}

// The partner (bottom edge) of a slope: the first object of ObjectList with
// the number written in the second string (and, in family 10, the code 2380
// or 2381). Emptied objects are no partners; a second string that is empty
// or no whole number names none.
const TObj* FindPartner(const TObj& o, bool family10)
{
    int32_t number = 0;
    if (!PartnerNumber(o, number)) return nullptr;
    return FirstNumbered(number, [&](const TObj& p) {
        return !p.IsEmptied() && (!family10 || p.Code == 2380 || p.Code == 2381);
    });
}

// Shapes 1 and 2: the circle or arc through the first three vertices.
void Circle3(TCtx& x, const TFrame& f, uint8_t coordKind, uint8_t coordUnits, double OriginX, double OriginY,
             double L0, bool project)
{
    const TObj& o = x.Obj;
    if (x.P.size() <= 2) return;
    WorkPoints.resize(3);
    for (size_t i = 0; i < 3; ++i) WorkPoints[i] = project ? f.Plane(o.Points[i]) : o.Points[i];
    if (o.Shape == 1)
        PrintCircle3Points(x.C, x.P, 3, coordKind, coordUnits, o.Kind, OriginX, OriginY, L0, WorkPoints, f.DF, f.M);
    else
        PrintArc3Points(x.C, x.P, 3, coordKind, coordUnits, OriginX, OriginY, L0, WorkPoints, f.DF, f.M);
    WorkPoints.clear();
}

// The characteristics of an object; Colour, when given, is printed in place
// of their own.
void PrintAllChars(const TObj& o, TCanvas& Canvas, double DF, int32_t M, double fontFactor, uint8_t units,
                   uint8_t outputKind, std::optional<TColor> colour)
{
    for (const TChars& ch : o.Chars) PrintChars(ch, Canvas, 0, DF, M, fontFactor, units, outputKind, colour);
}

bool IsReliefCode(int32_t c)
{
    switch (c) {
    case 1520: case 1690: case 2130: case 2131: case 2132: case 2133: case 2134: case 2140: case 2221: case 2222:
    case 2230: case 2270: case 2297: case 2361: case 2362: case 2370: case 2371:
        return true;
    default:
        return false;
    }
}

// Characteristics drawn before the object leave the canvas pen in their own
// colour; the object is drawn with its own pen and brush all the same.
struct TPenBrushKeeper {
    TCanvas& C;
    TPen Pen;
    TBrush Brush;
    explicit TPenBrushKeeper(TCanvas& c) : C(c), Pen(c.Pen), Brush(c.Brush) {}
    ~TPenBrushKeeper()
    {
        C.Pen = Pen;
        C.Brush = Brush;
    }
};

void SetObjectPenBrush(TCanvas& c, const TObj& o)
{
    c.Pen.Color = o.PenColor;
    c.Pen.Style = PenStyleOf(o.PenStyle);
    c.Pen.Width = o.PenWidth;
    c.Brush.Color = o.BrushColor;
    c.Brush.Style = BrushStyleOf(o.BrushStyle);
}

} // namespace

// ---------------------------------------------------------------------------

void PrintObject10(TObj& Obj, TCanvas& Canvas, int32_t Margin, double OriginX, double OriginY, double L0,
                   double SizeFactor, double DeviceFactor, double Scale, uint8_t CoordKind, uint8_t CoordUnits,
                   uint8_t OutputKind, uint8_t OrgMapsMode)
{
    TScratchGuard guard;
    const bool mode = OrgMapsMode != 0;
    const TFrame f = MakeFrame(OriginX, OriginY, L0, SizeFactor, DeviceFactor, Margin,
                               CoordKind == 2 && CoordUnits == 1);
    ToDevice(Obj, f, ScreenPoints);

    // The survey edition: no larger characteristics for bitmap output, no
    // black ones for thematic layer 2, and a slope's come after it.
    const bool gps = IsGpsEdition();
    const double fontFactor = (mode || (OutputKind == 2 && !gps)) ? 0.8 : 0.55;
    std::optional<TColor> charsColour;
    if (IsReliefCode(Obj.Code)) charsColour = PrintReliefCharsColor;
    if (Obj.Layer == 2 && !gps) charsColour = clBlack;
    auto chars = [&] { PrintAllChars(Obj, Canvas, DeviceFactor, f.M, fontFactor, CoordUnits, OutputKind, charsColour); };

    if (ScreenPoints.empty()) {
        chars();
        return;
    }

    SetObjectPenBrush(Canvas, Obj);
    Canvas.Pen.Width = RoundMul(mode ? 0.075 : 0.1, SizeFactor);

    TCtx x{Obj, Canvas, ScreenPoints, SizeFactor, Scale, mode, true};
    uint8_t kind = Obj.Kind;
    const bool slope = kind == 4;
    const bool charsFirst = slope && !gps;
    if (slope) {
        if (charsFirst) {
            TPenBrushKeeper keep(Canvas);
            chars();
        }
        if (const TObj* partner = FindPartner(Obj, true)) {
            TNn bottom;
            ToDevice(*partner, f, bottom);
            const double step = Obj.Code == 2297 ? static_cast<double>(LdMul(1.2, SizeFactor)) : SizeFactor;
            PrintSlope10(Canvas, Obj.Code, ScreenPoints, bottom, step, static_cast<double>(LdMul(2.0, SizeFactor)));
            if (!charsFirst) chars();
            return;
        }
        kind = 2; // no partner: printed as a line, stored as it is
    }

    if (Obj.Shape == 1 || Obj.Shape == 2) {
        Circle3(x, f, CoordKind, CoordUnits, OriginX, OriginY, L0, f.Geographic);
    } else {
        switch (kind) {
        case 1:
            Point10(x, Scale);
            break;
        case 2:
            Canvas.Brush.Style = bsSolid;
            Canvas.Brush.Color = Canvas.Pen.Color;
            if (ScreenPoints.size() >= 2) {
                const TSignRow* row = LineRow10(Obj.Code);
                if (!row || RunRow(x, *row) == TThen::Base) BaseLine10(x);
            }
            break;
        case 3:
        case 5:
            Area10(x);
            break;
        default:
            break;
        }
    }
    if (!charsFirst) chars();
}

void PrintObject5(TObj& Obj, TCanvas& Canvas, int32_t Margin, double OriginX, double OriginY, double SizeFactor,
                  double DeviceFactor, double Scale, uint8_t CoordUnits, uint8_t OutputKind)
{
    TScratchGuard guard;
    const TFrame f = MakeFrame(OriginX, OriginY, 0, SizeFactor, DeviceFactor, Margin, false);
    ToDevice(Obj, f, ScreenPoints);
    if (ScreenPoints.empty()) return;

    SetObjectPenBrush(Canvas, Obj);
    Canvas.Pen.Width = RoundMul(0.15, SizeFactor);
    {
        TPenBrushKeeper keep(Canvas);
        PrintAllChars(Obj, Canvas, DeviceFactor, f.M, 1.0, CoordUnits, OutputKind, std::nullopt);
    }

    TCtx x{Obj, Canvas, ScreenPoints, SizeFactor, Scale, false, false};
    uint8_t kind = Obj.Kind;
    if (kind == 4) {
        if (const TObj* partner = FindPartner(Obj, false)) {
            TNn bottom;
            ToDevice(*partner, f, bottom);
            Canvas.Brush.Style = bsSolid;
            Canvas.Brush.Color = Canvas.Pen.Color;
            const int32_t code = Obj.Code;
            if (code == 1680 || code == 2800 || code == 2802) {
                Canvas.Pen.Width = RoundMul(0.4, SizeFactor);
                PrintSlope5(Canvas, code, ScreenPoints, bottom, static_cast<double>(LdMul(4.0, SizeFactor)),
                            static_cast<double>(LdMul(0.8, SizeFactor)));
            } else {
                PrintSlope5(Canvas, code, ScreenPoints, bottom, SizeFactor,
                            static_cast<double>(LdMul(2.0, SizeFactor)));
            }
            return;
        }
        kind = 2; // no partner: printed as a line, stored as it is
    }

    if (Obj.Shape == 1 || Obj.Shape == 2) {
        Circle3(x, f, CoordKind, CoordUnits, OriginX, OriginY, AxialMeridian, false);
        return;
    }
    switch (kind) {
    case 1:
        Point5(x, Scale);
        break;
    case 2: {
        const TSignRow* row = Lookup<kLines5>(Obj.Code);
        if (!row || RunRow(x, *row) == TThen::Base) BaseLine5(x);
        break;
    }
    case 3:
    case 5:
        Area5(x);
        break;
    default:
        break;
    }
}
