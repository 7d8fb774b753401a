#include "model/DrawObjUnit.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "linekit/LineRis.h"
#include "model/CharsUnit.h"
#include "model/FillUnit.h"
#include "model/PartnerUnit.h"
#include "model/ViewRule.h"
#include "model/ViewUnit.h"
#include "model/ZnakDispUnit.h"
#include "model/ZnakDispUnit5.h"
#include "model/ZnakUnit.h"
#include "common/MainFormBase.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>

namespace {

// ---------------------------------------------------------------------------
// Code tables: every code of a table has one row (or a set of flags); a
// code stands in one row at most, checked when the table is built (at
// compile time).

struct TCodes {
    constexpr TCodes(int32_t code) : Lo(code), Hi(code) {}
    constexpr TCodes(int32_t lo, int32_t hi) : Lo(lo), Hi(hi) {}
    int32_t Lo, Hi;
};

template <int32_t Max>
struct TCodeRows {
    std::array<int8_t, Max + 1> Row{};
    constexpr int Of(int32_t code) const { return code >= 0 && code <= Max ? Row[static_cast<size_t>(code)] : -1; }
};

template <int32_t Max>
constexpr TCodeRows<Max> MakeRows(std::initializer_list<std::initializer_list<TCodes>> rows)
{
    TCodeRows<Max> t;
    for (auto& r : t.Row) r = -1;
    int8_t i = 0;
    for (const auto& row : rows) {
        for (const TCodes& c : row)
            for (int32_t k = c.Lo; k <= c.Hi; ++k) {
                if (k < 0 || k > Max) throw "a code beyond the table";
                if (t.Row[static_cast<size_t>(k)] != -1) throw "a code in two rows";
                t.Row[static_cast<size_t>(k)] = i;
            }
        ++i;
    }
    return t;
}

template <int32_t Max>
struct TCodeSet {
    std::array<bool, Max + 1> In{};
    constexpr bool Has(int32_t code) const { return code >= 0 && code <= Max && In[static_cast<size_t>(code)]; }
};

template <int32_t Max>
constexpr TCodeSet<Max> MakeSet(std::initializer_list<TCodes> codes)
{
    TCodeSet<Max> s;
    for (const TCodes& c : codes)
        for (int32_t k = c.Lo; k <= c.Hi; ++k) {
            if (k < 0 || k > Max) throw "a code beyond the set";
            s.In[static_cast<size_t>(k)] = true;
        }
    return s;
}

constexpr int32_t kMaxCode = 4999;

// Line signs of scale family 10, by row.
enum TLine10 : int8_t {
    L10Otkos6,       // ComOtkos step 6, then the line
    L10Otkos30,      // ComOtkos step 30, then the line
    L10Thin50,       // pen width 1, ComOtkos step 50, then the line
    L10Thin30,       // pen width 1, ComOtkos step 30, then the line
    L10Thin12,       // pen width 1, ComOtkos step 12, then the line
    L10Thin8,        // pen width 1, ComOtkos step 8, then the line
    L10Black30,      // solid black brush, ComOtkos step 30, then the line
    L10Cimetier,     // Cimetier
    L10Lep,          // D_Lep
    L10PenBrush8,    // solid brush in the pen colour, ComOtkos step 8
    L10Solid10,      // solid brush, ComOtkos step 10
    L10Vynoska,      // Vynoska
    L10Napr,         // NaprTechen
    L10Solid6,       // solid brush, ComOtkos step 6
    L10Only6,        // ComOtkos step 6
    L10Solid12,      // solid brush, ComOtkos step 12
    L10Only14,       // ComOtkos step 14
};

constexpr auto kLine10 = MakeRows<kMaxCode>({
    {401, 411, 840, 860, 870, 880, 890, 1000, 1160, 1161, 1371, 1650, 1652, 1653, 1660, {1670, 1672}, 1680, 1690,
     1700, 2161, 2162, 2221, 2222, 2240, 2270, 2290, 2297, 2310, 2320, 2361, 2370, 2371, 2541, 2800, 3150, 3320,
     3330, 3420, 3430, 4010, 4720, 4730, 4750},
    {770, 811, 812, 815, {820, 829}, 1392, 1446, 1493, 1494, {1750, 1753}, 1770, 1771, 1780, {4013, 4017}},
    {{901, 903}, 905, 1030},
    {904, 920, 1010, 1021},
    {930, 940},
    {952},
    {1754},
    {741},
    {780, 790, 792},
    {1372, 1731},
    {1651},
    {1681},
    {{1891, 1893}},
    {2230, 2840},
    {2300},
    {2405},
    {2410, 2412, 2413, 2518, 2560},
});

// Areas of scale family 10.
constexpr auto kAreaOtkos10 = MakeSet<kMaxCode>({1650, 2221, 2222, 2240, 2297, 2361, 2370, 2371});
constexpr auto kVectorFill10 = MakeSet<kMaxCode>({583, {2610, 2613}, 2620, 2650, 2651, 2740});
constexpr auto kBitmap0 = MakeSet<kMaxCode>({121, 122, 1292, 2291, 2294, 2320, 2330, 2820, 2830, 2840, 2850});
constexpr auto kSigns0 = MakeSet<kMaxCode>({583, 741, 2512, 2516, 2530, {2610, 2613}, 2620, 2640, 2641, 2650, 2651,
                                             2670, 2701, 2710, 2711, 2713, 2720, 2730, 2731, 2740, 2750, 2860});
constexpr auto kBitmap8 = MakeSet<kMaxCode>({121, 122, 1292, 1651, 2291, 2294, 2320, 2330, 2820, 2830, 2840});

// Line signs of scale family 5, by trunc(code / 10).
enum TLine5 : int8_t {
    L5Otkos30, // ComOtkos5 step 30, then the line
    L5Otkos6,  // ComOtkos5 step 6, then the line
    L5Lep,     // D_Lep
    L5Otkos10, // ComOtkos5 step 10
    L5Polosa,  // D_Polosa
};

constexpr int32_t kMaxTen = 499;
constexpr auto kLine5 = MakeRows<kMaxTen>({
    {82, 175, 269, 401},
    {{83, 87}, 153, {166, 168}, 200, 217, 241, 254, 271, 272, 277, 280, 332, 333, 335, 342, 343, 355, 365, 472, 473,
     {475, 477}},
    {114, 115, 120},
    {242, 244, 345, 347, 351, 353, 354, 460},
    {368, 371, 386, 397, 474},
});
constexpr auto kAreaOtkos10Tens5 = MakeSet<kMaxTen>({242, 345, 351});
constexpr auto kVectorFill5 = MakeSet<kMaxCode>({3820, 4110, 4160, 4162});

// ---------------------------------------------------------------------------

TPenStyle PenStyleOf(uint8_t s) { return s <= psInsideFrame ? static_cast<TPenStyle>(s) : psSolid; }
TBrushStyle BrushStyleOf(uint8_t s) { return s <= bsDiagCross ? static_cast<TBrushStyle>(s) : bsSolid; }

void SetPenAndBrush(TCanvas& Canvas, const TObj& Obj)
{
    Canvas.Pen.Color = Obj.PenColor;
    Canvas.Pen.Style = PenStyleOf(Obj.PenStyle);
    Canvas.Pen.Width = Obj.PenWidth;
    Canvas.Brush.Color = Obj.BrushColor;
    Canvas.Brush.Style = BrushStyleOf(Obj.BrushStyle);
}

void ShowObjectError(const char* text, const TObj& Obj)
{
    Ui().ShowMessage(std::string(text) + IntToStr(Obj.Number));
}

int Count(const TNn& Pts) { return static_cast<int>(Pts.size()); }

// Family 10 draws a stored pen width of 0 with the width 1; the object keeps
// its 0.
int32_t PenWidth10(const TObj& Obj) { return Obj.PenWidth == 0 ? 1 : Obj.PenWidth; }

// Segments from each screen point to the next (breaks not looked at).
void Segments(TCanvas& Canvas, const TNn& Pts)
{
    if (Pts.empty()) return;
    Canvas.MoveTo(Pts[0].x, Pts[0].y);
    for (size_t i = 1; i < Pts.size(); ++i) Canvas.LineTo(Pts[i].x, Pts[i].y);
}

// The plain line: smoothed for shape 10; otherwise (family 10) the pen width
// and style from the object again, then the segments.
void PlainLine10(TObj& Obj, TCanvas& Canvas)
{
    if (Obj.Shape == 10) {
        DrawSplineOpen(Canvas, Obj.Kind, Count(ScreenPoints), ScreenPoints);
        return;
    }
    Canvas.Pen.Width = PenWidth10(Obj);
    Canvas.Pen.Style = PenStyleOf(Obj.PenStyle);
    Segments(Canvas, ScreenPoints);
}

// The outline of an area: smoothed for shape 10; otherwise the pen style
// from the object (yellow in vectorizer mode) and every segment whose ends
// both have x ≥ 0.
void AreaOutline(TObj& Obj, TCanvas& Canvas)
{
    if (Obj.Shape == 10) {
        DrawSplineOpen(Canvas, Obj.Kind, Count(ScreenPoints), ScreenPoints);
        return;
    }
    Canvas.Pen.Style = PenStyleOf(Obj.PenStyle);
    if (VectorizerMode) Canvas.Pen.Color = clYellow;
    const TNn& p = ScreenPoints;
    bool penThere = false; // the pen stands at p[i - 1]
    for (size_t i = 1; i < p.size(); ++i) {
        if (p[i - 1].x < 0 || p[i].x < 0) {
            penThere = false;
            continue;
        }
        if (!penThere) Canvas.MoveTo(p[i - 1].x, p[i - 1].y);
        Canvas.LineTo(p[i].x, p[i].y);
        penThere = true;
    }
}

// The point sign, or the sign picture at each vertex, or a small circle
// (radius 2, in the survey edition 1).
void PointSigns(TObj& Obj, TCanvas& Canvas, bool found, bool tableToo)
{
    if (found || !tableToo) return;
    std::string file = SignTableFileName;
    if (file.empty() && SignTable()) file = SignTable()->FileName;
    const int r = IsGpsEdition() ? 1 : 2;
    for (const TPoint& p : ScreenPoints) {
        int f = 0;
        if (!file.empty()) DrawTableSign(Canvas, file, p.x, p.y, Obj.Code, 1.0, f);
        if (f != 2) Canvas.Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
    }
}

void Point10(TObj& Obj, TCanvas& Canvas)
{
    const TPoint p0 = ScreenPoints[0];
    bool found = false;
    ScreenPointSign10(Canvas, p0.x, p0.y, Obj.Code, found);
    Canvas.Pen.Style = PenStyleOf(Obj.PenStyle);
    if (Obj.Code == 3165 && !IsGpsEdition()) {
        const TFontStyles style = Canvas.Font.Style;
        Canvas.Font.SetBold(true);
        Canvas.TextOut(p0.x - 6, p0.y - 6, QString::fromStdString(Obj.Label).left(2).toStdString());
        Canvas.Font.Style = style;
    }
    PointSigns(Obj, Canvas, found, Obj.Code != 2020);
}

void Line10(TObj& Obj, TCanvas& Canvas)
{
    if (VectorizerMode && Obj.Code == 2131) {
        Canvas.Pen.Color = clRed;
        Canvas.Pen.Width = 2;
    }
    const int32_t code = Obj.Code;
    bool line = true;
    auto thin = [&](int32_t step) {
        Canvas.Pen.Width = 1;
        ComOtkos(Canvas, code, ScreenPoints, step);
    };
    switch (kLine10.Of(code)) {
    case L10Otkos6: ComOtkos(Canvas, code, ScreenPoints, 6); break;
    case L10Otkos30:
        // the survey edition draws 1750 as a plain line
        if (!(code == 1750 && IsGpsEdition())) ComOtkos(Canvas, code, ScreenPoints, 30);
        break;
    case L10Thin50: thin(50); break;
    case L10Thin30: thin(30); break;
    case L10Thin12: thin(12); break;
    case L10Thin8: thin(8); break;
    case L10Black30:
        Canvas.Brush.Style = bsSolid;
        Canvas.Brush.Color = clBlack;
        ComOtkos(Canvas, code, ScreenPoints, 30);
        break;
    case L10Cimetier: Cimetier(Canvas, ScreenPoints); line = false; break;
    case L10Lep: D_Lep(Canvas, ScreenPoints, code); line = false; break;
    case L10PenBrush8:
        Canvas.Brush.Style = bsSolid;
        Canvas.Brush.Color = Canvas.Pen.Color;
        ComOtkos(Canvas, code, ScreenPoints, 8);
        line = false;
        break;
    case L10Solid10:
        Canvas.Brush.Style = bsSolid;
        ComOtkos(Canvas, code, ScreenPoints, 10);
        line = false;
        break;
    case L10Vynoska: Vynoska(Canvas, ScreenPoints); line = false; break;
    case L10Napr: NaprTechen(Canvas, ScreenPoints); line = false; break;
    case L10Solid6:
        Canvas.Brush.Style = bsSolid;
        ComOtkos(Canvas, code, ScreenPoints, 6);
        line = false;
        break;
    case L10Only6: ComOtkos(Canvas, code, ScreenPoints, 6); line = false; break;
    case L10Solid12:
        Canvas.Brush.Style = bsSolid;
        ComOtkos(Canvas, code, ScreenPoints, 12);
        line = false;
        break;
    case L10Only14: ComOtkos(Canvas, code, ScreenPoints, 14); line = false; break;
    default: break;
    }
    if (line) PlainLine10(Obj, Canvas);
}

void Area10(TObj& Obj, TCanvas& Canvas)
{
    const int32_t code = Obj.Code;
    if (kAreaOtkos10.Has(code)) {
        ComOtkos(Canvas, code, ScreenPoints, 6);
        AreaOutline(Obj, Canvas);
        return;
    }
    if (code == 2300) {
        ComOtkos(Canvas, code, ScreenPoints, 6);
        return;
    }
    if (AreaOutlineOnly) {
        AreaOutline(Obj, Canvas);
        return;
    }
    if (VectorizerMode) {
        if (kVectorFill10.Has(code)) {
            Canvas.Pen.Color = Obj.PenColor;
            FillAreaWithSigns10(Canvas, code, ScreenPoints);
        } else {
            AreaOutline(Obj, Canvas);
        }
        return;
    }
    const bool kind3 = Obj.Kind == 3;
    const bool outlined = code == 2650 || code == 2651;
    // the fill of shapes 8 and 18: a bitmap, or the grid of signs
    auto fill8 = [&] {
        if (kBitmap8.Has(code)) {
            FillAreaWithBitmap(Canvas, code, ScreenPoints, Count(ScreenPoints));
            return true;
        }
        FillAreaWithSigns10(Canvas, code, ScreenPoints);
        return false;
    };
    auto fillSignOr1651 = [&] {
        if (code == 1651) FillAreaWithBitmap(Canvas, code, ScreenPoints, Count(ScreenPoints));
        else FillAreaWithSigns10(Canvas, code, ScreenPoints);
    };
    bool closed = false;
    switch (Obj.Shape) {
    case 0: {
        const bool bitmap = kBitmap0.Has(code), signs = kSigns0.Has(code);
        if (bitmap) FillAreaWithBitmap(Canvas, code, ScreenPoints, Count(ScreenPoints));
        else if (signs) FillAreaWithSigns10(Canvas, code, ScreenPoints);
        if (outlined || (!bitmap && !signs)) AreaOutline(Obj, Canvas);
        break;
    }
    case 3:
    case 7:
        Plosh(Canvas, ScreenPoints, Count(ScreenPoints), closed);
        if (!closed && kind3) AreaOutline(Obj, Canvas);
        break;
    case 8:
        if (!fill8() && (outlined || kind3)) AreaOutline(Obj, Canvas);
        break;
    case 18:
        DrawSplineOpen(Canvas, Obj.Kind, Count(ScreenPoints), ScreenPoints);
        fill8();
        if (outlined) AreaOutline(Obj, Canvas);
        break;
    case 9:
        Plosh(Canvas, ScreenPoints, Count(ScreenPoints), closed);
        fillSignOr1651();
        if (!closed && kind3) AreaOutline(Obj, Canvas);
        break;
    case 17:
        DrawSplineFilled(Canvas, Count(ScreenPoints), ScreenPoints);
        break;
    case 19:
        DrawSplineFilled(Canvas, Count(ScreenPoints), ScreenPoints);
        fillSignOr1651();
        break;
    default:
        if (kind3) AreaOutline(Obj, Canvas);
        break;
    }
}

// The partner of a complex object: the first object of ObjectList with the
// number in Obj's second string and one of the two codes; an emptied object
// is no partner (it is gone from the map, and from the file when saved).
TObj* FindPartner(const TObj& Obj, int32_t codeA, int32_t codeB)
{
    int32_t number = 0;
    if (!PartnerNumber(Obj, number)) return nullptr;
    return FirstNumbered(number, [&](const TObj& o) { return (o.Code == codeA || o.Code == codeB) && !o.IsEmptied(); });
}

// Kind 4: the two-line sign with its partner. Returns false when there is
// no partner: the object is then drawn as a line, and stays kind 4 (the
// partner may be a code of the other scale family).
bool TwoLine(TObj& Obj, TCanvas& Canvas, int32_t codeA, int32_t codeB,
             void (*Sign)(TCanvas&, int32_t, const TNn&, TNn&))
{
    TObj* partner = FindPartner(Obj, codeA, codeB);
    if (!partner) return false;
    TNn foot;
    ObjectToScreen(*partner, foot);
    Sign(Canvas, Obj.Code, ScreenPoints, foot);
    return true;
}

void DrawCharacteristics(TObj& Obj, TCanvas& Canvas, bool catchEach)
{
    const size_t n = std::min<size_t>(Obj.CharsCount, Obj.Chars.size());
    for (size_t i = 0; i < n; ++i) {
        CurrentChars = &Obj.Chars[i];
        if (!catchEach) {
            DrawChars(Obj.Chars[i], Canvas, 0);
            continue;
        }
        try {
            DrawChars(Obj.Chars[i], Canvas, 0);
        } catch (const std::exception&) {
            ShowObjectError("Ошибка в хар-ке объекта N=", Obj);
        }
    }
}

// Family 5 lines.
void Line5(TObj& Obj, TCanvas& Canvas)
{
    const int32_t code = Obj.Code;
    bool line = true;
    switch (code) {
    case 1581:
    case 1582:
    case 2541: TramLine(Canvas, ScreenPoints); line = false; break;
    case 1583: D_Kontset(Canvas, ScreenPoints); line = false; break;
    case 1161: D_PerehodPK(Canvas, ScreenPoints); line = false; break;
    case 1371: NaprTechen(Canvas, ScreenPoints); line = false; break;
    case 1681: Vynoska(Canvas, ScreenPoints); line = false; break;
    default:
        switch (kLine5.Of(code / 10)) {
        case L5Otkos30: ComOtkos5(Canvas, code, ScreenPoints, 30); break;
        case L5Otkos6: ComOtkos5(Canvas, code, ScreenPoints, 6); break;
        case L5Lep: D_Lep(Canvas, ScreenPoints, code); line = false; break;
        case L5Otkos10: ComOtkos5(Canvas, code, ScreenPoints, 10); line = false; break;
        case L5Polosa: D_Polosa(Canvas, ScreenPoints, code); line = false; break;
        default: break;
        }
    }
    if (!line) return;
    if (Obj.Shape == 10) DrawSplineOpen(Canvas, Obj.Kind, Count(ScreenPoints), ScreenPoints);
    else Segments(Canvas, ScreenPoints);
}

void Area5(TObj& Obj, TCanvas& Canvas)
{
    const int32_t code = Obj.Code;
    const int32_t t = code / 10;
    if (kLine5.Of(t) == L5Otkos6) ComOtkos5(Canvas, code, ScreenPoints, 6);
    if (kAreaOtkos10Tens5.Has(t)) {
        ComOtkos5(Canvas, code, ScreenPoints, 10);
        return;
    }
    bool outline = Obj.Kind == 3;
    if (AreaOutlineOnly) {
        outline = true;
    } else if (VectorizerMode) {
        if (kVectorFill5.Has(code)) {
            Canvas.Pen.Color = Obj.PenColor;
            FillAreaWithSigns5(Canvas, code, ScreenPoints);
            return;
        }
        outline = true;
    } else {
        bool closed = false;
        switch (Obj.Shape) {
        case 0:
        case 7:
            Plosh(Canvas, ScreenPoints, Count(ScreenPoints), closed);
            if (closed) return;
            break;
        case 8:
            FillAreaWithSigns5(Canvas, code, ScreenPoints);
            break;
        case 18:
            DrawSplineOpen(Canvas, Obj.Kind, Count(ScreenPoints), ScreenPoints);
            FillAreaWithSigns5(Canvas, code, ScreenPoints);
            return;
        case 9:
            Plosh(Canvas, ScreenPoints, Count(ScreenPoints), closed);
            FillAreaWithSigns5(Canvas, code, ScreenPoints);
            if (closed) return;
            break;
        case 17:
            DrawSplineFilled(Canvas, Count(ScreenPoints), ScreenPoints);
            return;
        case 19:
            DrawSplineFilled(Canvas, Count(ScreenPoints), ScreenPoints);
            FillAreaWithSigns5(Canvas, code, ScreenPoints);
            return;
        default:
            break;
        }
    }
    if (outline) AreaOutline(Obj, Canvas);
}

// Skipping the objects of the full redraw that cannot reach the canvas: an
// object whose vertices all lie beyond one edge of the canvas by more than
// any sign of the screen reaches from its vertices (point signs and sign
// pictures keep within 17 pixels, line marks and fills closer still; the
// margin adds the pen's width) draws nothing that shows, so its vertices are
// not transformed at all. Not skipped, because they may reach further: the
// circles and arcs through three points, objects whose characteristics are
// shown, the numbered circle 3165 with its label, the survey edition's
// rectangle of 1101 (which the drawing turns into a line), the ticked slopes
// 2297 and 2310; a slope with its partner is skipped only when both lie
// beyond the same edge. Nothing is skipped in vectorizer mode (the raster
// orientation, not the view rule) nor on a canvas that keeps what is drawn
// beyond its extent (a metafile).
class TViewCull {
public:
    explicit TViewCull(const TCanvas& Canvas)
    {
        const TRect r = Canvas.ClipRect();
        const long double scale = ViewScale;
        On_ = !VectorizerMode && Canvas.KeepsOnlyItsExtent() && r.Right > r.Left && r.Bottom > r.Top && scale > 0 && std::isfinite(static_cast<double>(scale));
        if (!On_) return;
        Scale_ = static_cast<double>(scale);
        Left_ = r.Left, Top_ = r.Top, Right_ = r.Right, Bottom_ = r.Bottom;
    }

    // True when Obj is skipped; CurrentVertex is then left where drawing
    // would have left it.
    bool Skips(const TObj& Obj) const
    {
        if (!On_ || Obj.PointCount <= 0 || Obj.PointCount != static_cast<int32_t>(Obj.Points.size())) return false;
        if (Obj.Shape == 1 || Obj.Shape == 2) return false;
        if (ShowCharacteristics && Obj.CharsCount > 0) return false;
        if (Obj.Code == 3165 || (IsGpsEdition() && Obj.Code == 1101)) return false;
        const double reach = kSignReach + std::min<double>(std::abs(static_cast<double>(Obj.PenWidth)), 1e6) + 2;
        const TSides own = Beyond(Obj, reach);
        if (!own.Any()) return false;
        const TObj* partner = nullptr;
        if (Obj.Kind == 4) {
            if (Obj.Code == 2297 || Obj.Code == 2310) return false;
            partner = ScaleFamily == 5 ? FindPartner(Obj, 3660, 2381) : FindPartner(Obj, 2380, 2381);
            if (partner) {
                if (partner->Points.empty()) return false;
                if (!(own & Beyond(*partner, reach)).Any()) return false;
            }
        }
        CurrentVertex = (partner ? *partner : Obj).Points.back();
        return true;
    }

private:
    static constexpr double kSignReach = 24;

    struct TSides {
        bool Left = true, Right = true, Above = true, Below = true;
        bool Any() const { return Left || Right || Above || Below; }
        TSides operator&(const TSides& o) const
        {
            return {Left && o.Left, Right && o.Right, Above && o.Above, Below && o.Below};
        }
    };

    // The edges that every vertex of Obj lies beyond by more than Reach
    // pixels (a vertex that is not a number lies beyond none).
    TSides Beyond(const TObj& Obj, double Reach) const
    {
        const double d = Reach / Scale_;
        const double yLo = ViewYLeft + (Left_ - 1) / Scale_ - d, yHi = ViewYLeft + (Right_ + 1) / Scale_ + d;
        const double xHi = ViewXTop - (Top_ - 1) / Scale_ + d, xLo = ViewXTop - (Bottom_ + 1) / Scale_ - d;
        TSides s;
        for (const TXY& p : Obj.Points) {
            s.Left = s.Left && p.Y < yLo;
            s.Right = s.Right && p.Y > yHi;
            s.Above = s.Above && p.X > xHi;
            s.Below = s.Below && p.X < xLo;
            if (!s.Any()) break;
        }
        return s;
    }

    bool On_ = false;
    double Scale_ = 1;
    double Left_ = 0, Top_ = 0, Right_ = 0, Bottom_ = 0;
};

// The nesting of TKrugDMessageScope and whether a circle failed inside it.
int ScopeDepth = 0;
bool CircleFailed = false;

} // namespace

// ---------------------------------------------------------------------------

TKrugDMessageScope::TKrugDMessageScope()
{
    if (ScopeDepth++ == 0) CircleFailed = false;
}

TKrugDMessageScope::~TKrugDMessageScope()
{
    if (--ScopeDepth != 0 || !CircleFailed) return;
    CircleFailed = false;
    try {
        ShowKrugDMessage();
    } catch (...) {
        // the message is all this adds; nothing else to undo
    }
}

void TKrugDMessageScope::Failed() { CircleFailed = true; }

void ObjectToScreen(const TObj& Obj, TNn& Pts)
{
    const size_t n = Obj.Points.size();
    Pts.resize(n);
    const TXY* src = Obj.Points.data();
    TPoint* dst = Pts.data();
    for (size_t i = 0; i < n; ++i) dst[i] = MapToScreen(src[i].X, src[i].Y);
    if (n) CurrentVertex = Obj.Points[n - 1];
}

void DrawObject(TObj& Obj, TCanvas& Canvas, uint8_t Highlight)
{
    TKrugDMessageScope circles;
    if (ScaleFamily == 10) DrawObject10(Obj, Canvas, Highlight);
    else if (ScaleFamily == 5) DrawObject5(Obj, Canvas);
}

void DrawObject10(TObj& Obj, TCanvas& Canvas, uint8_t Highlight)
{
    if (Obj.PointCount != static_cast<int32_t>(Obj.Points.size())) return;
    ScreenPoints.resize(static_cast<size_t>(Obj.PointCount));
    if (Obj.PointCount == 0) return;
    if (IsGpsEdition() && Obj.Code == 1101 && Obj.Shape == 3 && Obj.Points.size() > 2) {
        // The survey edition keeps a rectangle of 1101 as the line of its
        // first side, in the object itself (saved so, drawn so from now on).
        Obj.SetPoints(TDn(Obj.Points.begin(), Obj.Points.begin() + 2));
        Obj.Shape = 0;
        Obj.Kind = 2;
        ScreenPoints.resize(2);
    }
    try {
        ObjectToScreen(Obj, ScreenPoints);
        SetPenAndBrush(Canvas, Obj);
        Canvas.Pen.Width = PenWidth10(Obj);
        if (Highlight || VectorizerMode) Canvas.Pen.Color = clYellow;
    } catch (const std::exception&) {
        ShowObjectError("Ошибка в объекте N=", Obj);
    }

    if (Obj.Kind != 4 && (Obj.Shape == 1 || Obj.Shape == 2)) {
        if (ScreenPoints.size() >= 3) {
            if (Obj.Shape == 1) {
                int32_t cx = 0, cy = 0;
                Krug(Canvas, ScreenPoints, 3, static_cast<double>(ViewScale), ViewXTop, ViewYLeft, cx, cy);
            } else {
                Duga(Canvas, ScreenPoints, 3, static_cast<double>(ViewScale), ViewXTop, ViewYLeft);
            }
        }
    } else {
        switch (Obj.Kind) {
        case 1: Point10(Obj, Canvas); break;
        case 2: Line10(Obj, Canvas); break;
        case 3:
        case 5: Area10(Obj, Canvas); break;
        case 4:
            if (!TwoLine(Obj, Canvas, 2380, 2381, &DrawTwoLineSign10)) Line10(Obj, Canvas);
            break;
        default: break;
        }
    }

    ScreenPoints.clear();
    if (ShowCharacteristics) DrawCharacteristics(Obj, Canvas, true);
}

void DrawObject5(TObj& Obj, TCanvas& Canvas)
{
    TKrugDMessageScope circles;
    ScreenPoints.resize(static_cast<size_t>(std::max(Obj.PointCount, 0)));
    if (Obj.PointCount <= 0) return;
    if (VectorizerMode) Canvas.Pen.Color = clYellow;
    ObjectToScreen(Obj, ScreenPoints);
    SetPenAndBrush(Canvas, Obj);
    if (VectorizerMode) Canvas.Pen.Color = clYellow;

    if (Obj.Shape == 1 || Obj.Shape == 2) {
        if (ScreenPoints.size() >= 3) {
            WorkPoints = Obj.Points;
            const double scale = static_cast<double>(ViewScale);
            if (Obj.Shape == 1) {
                if (!KrugD(Canvas, ScreenPoints, Obj.Kind, 3, WorkPoints, scale, ViewXTop, ViewYLeft, 0))
                    TKrugDMessageScope::Failed();
            } else {
                DugaD(Canvas, ScreenPoints, 3, WorkPoints, scale, ViewXTop, ViewYLeft, 0);
            }
            WorkPoints.clear();
        }
    } else {
        switch (Obj.Kind) {
        case 1: {
            bool found = false;
            ScreenPointSign5(Canvas, ScreenPoints[0].x, ScreenPoints[0].y, Obj.Code, found);
            Canvas.Pen.Style = PenStyleOf(Obj.PenStyle);
            PointSigns(Obj, Canvas, found, true);
            break;
        }
        case 4:
            if (!TwoLine(Obj, Canvas, 3660, 2381, &DrawTwoLineSign5)) Line5(Obj, Canvas);
            break;
        case 2: Line5(Obj, Canvas); break;
        case 3:
        case 5: Area5(Obj, Canvas); break;
        default: break;
        }
    }

    if (ShowCharacteristics) DrawCharacteristics(Obj, Canvas, false);
    ScreenPoints.clear();
}

void DrawObjectList(TCanvas& Canvas)
{
    TKrugDMessageScope circles;
    TProgress progress(static_cast<int>(std::min<size_t>(ObjectList.size(), 0x7fffffff)), false);
    Canvas.Pen.Mode = pmCopy;
    // The object picked before the redraw stays the current one: the editing
    // commands enabled by the pick act on CurrentObject.
    struct TKeepCurrent {
        TObj* const Picked = CurrentObject;
        ~TKeepCurrent() { CurrentObject = Picked; }
    } keep;
    // one index of partners for the whole pass
    TPartnerPass partners;
    const TViewCull cull(Canvas);
    int k = 0;
    for (const auto& obj : ObjectList) {
        progress.Step(++k);
        TObj& o = *obj;
        CurrentObject = &o;
        if (cull.Skips(o)) continue;
        try {
            if (LayerFilterOn) {
                for (const int32_t code : ChosenCodes)
                    if (code == o.Code) DrawObject(o, Canvas, 0);
            } else {
                DrawObject(o, Canvas, 0);
            }
        } catch (const std::exception&) {
            ShowObjectError("Ошибка в объекте N=", o);
        }
    }
}

void InstallDrawObjectHook()
{
    DrawObjectHook = [](TObj& Obj, TCanvas& Canvas, uint8_t Highlight) { DrawObject(Obj, Canvas, Highlight); };
}
