#pragma once
// Screen point signs of scale family 10 (1:10 000 – 1:500 000), and the
// notation both families' sign tables are written in.
//
// A screen point sign is a fixed pixel drawing about the point, the same at
// every view scale. The signs live in one table per family: a row holds the
// codes that share a drawing and the drawing's steps, in order. A point
// (dx, dy) of a step is the pixel (X + dx, Y + dy), dx to the right, dy
// downward. The steps, each one call on the canvas with its pen and brush:
//
//   line({A, B, C})        move the pen to A, lines to B and C (the canvas
//                          leaves out the last pixel of each line)
//   pixel(P, colour)       set that pixel black, blue or in the pen's colour
//   disc(C, R)             the ellipse over C -/+ (R, R), outlined and filled
//   ellipse(A, B)          the ellipse on the box A-B, outlined and filled
//   rect(A, B)             the rectangle on the box A-B, outlined and filled
//   ring(C, R)             the arc over the disc's box from its lower right
//                          corner back to it: the whole circle, pen only
//   arc(C, R, A, B)        the arc over the disc's box from the ray through A
//                          counter-clockwise (on screen) to the ray through
//                          B, pen only; A and B are points of the sign like
//                          any other, so arc({0, 0}, 3, {3, 0}, {-3, 0}) is
//                          the upper half circle
//   sector(C, R, A, B)     the pie over the same box and rays, outlined and
//                          filled
//   poly({A, B, C})        a polygon, closed by the canvas, outlined and
//                          filled
//   brushSolid, brushClear                       the brush style
//   brushBlack, brushBlue, brushGreen, brushPenColour   the brush colour
//   penBlue                the pen colour
//
// A row begins with given({codes}) when its steps are the system's own
// drawing, or chosen({codes}) when they were drawn here after the sign's
// printed form. Codes are single codes or ranges {lo, hi}.

#include "platform/Graphics.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Draws the screen sign of Code at the pixel (X, Y) of the canvas. Found is
// set true when the family 10 table has a sign for Code, false otherwise
// (then nothing is drawn and the caller falls back to the classifier's sign
// picture). The sign is drawn with a solid pen of the caller's width; the pen
// style is given back afterwards, but colour and brush changes a sign makes
// stay on the canvas.
void ScreenPointSign10(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Code, bool& Found);

namespace ZnakDisp {

enum class TOp : uint8_t {
    Row, // a row begins; its values are its code ranges (lo, hi, lo, hi, ...)
    Line,
    Pixel,
    Disc,
    Ellipse,
    Rect,
    Ring,
    Arc,
    Sector,
    Poly,
    BrushSolid,
    BrushClear,
    BrushBlack,
    BrushBlue,
    BrushGreen,
    BrushPenColour,
    PenBlue,
};

enum TPixelColour : int16_t { Black, Blue, PenColour };

struct P {
    int16_t x = 0;
    int16_t y = 0;
};

// One code or a range of codes of a row.
struct TCodes {
    constexpr TCodes(int code) : Lo(static_cast<int16_t>(code)), Hi(static_cast<int16_t>(code)) {}
    constexpr TCodes(int lo, int hi) : Lo(static_cast<int16_t>(lo)), Hi(static_cast<int16_t>(hi)) {}
    int16_t Lo;
    int16_t Hi;
};

// Room for a polygon of 22 points (and for the code ranges of a row); a line
// has at most 17.
constexpr int MaxValues = 44;
constexpr int MaxPoints = MaxValues / 2;
constexpr int MaxLinePoints = 17;

struct TStep {
    TOp Op = TOp::Row;
    bool Chosen = false; // rows only: the steps were chosen here
    uint8_t N = 0;       // values used in V
    int16_t V[MaxValues] = {};
};

namespace detail {
constexpr TStep Values(TOp op, std::initializer_list<int> values)
{
    if (values.size() > std::size_t(MaxValues)) throw "too many values in a sign step";
    TStep s;
    s.Op = op;
    for (int v : values) s.V[s.N++] = static_cast<int16_t>(v);
    return s;
}
constexpr TStep Points(TOp op, std::initializer_list<P> pts)
{
    if (pts.size() < 2 || pts.size() > std::size_t(op == TOp::Line ? MaxLinePoints : MaxPoints))
        throw "a sign's line has 2 to 17 points, its polygon up to 22";
    TStep s;
    s.Op = op;
    for (const P& p : pts) {
        s.V[s.N++] = p.x;
        s.V[s.N++] = p.y;
    }
    return s;
}
constexpr TStep Row(std::initializer_list<TCodes> codes, bool chosen)
{
    if (codes.size() * 2 > std::size_t(MaxValues)) throw "too many code ranges in a row";
    TStep s;
    s.Op = TOp::Row;
    s.Chosen = chosen;
    for (const TCodes& c : codes) {
        if (c.Lo > c.Hi || c.Lo < 0) throw "bad code range";
        s.V[s.N++] = c.Lo;
        s.V[s.N++] = c.Hi;
    }
    return s;
}
} // namespace detail

constexpr TStep given(std::initializer_list<TCodes> codes) { return detail::Row(codes, false); }
constexpr TStep chosen(std::initializer_list<TCodes> codes) { return detail::Row(codes, true); }

constexpr TStep line(std::initializer_list<P> pts) { return detail::Points(TOp::Line, pts); }
constexpr TStep poly(std::initializer_list<P> pts) { return detail::Points(TOp::Poly, pts); }
constexpr TStep pixel(P p, TPixelColour c) { return detail::Values(TOp::Pixel, {p.x, p.y, c}); }
constexpr TStep disc(P c, int r) { return detail::Values(TOp::Disc, {c.x, c.y, r}); }
constexpr TStep ring(P c, int r) { return detail::Values(TOp::Ring, {c.x, c.y, r}); }
constexpr TStep ellipse(P a, P b) { return detail::Values(TOp::Ellipse, {a.x, a.y, b.x, b.y}); }
constexpr TStep rect(P a, P b) { return detail::Values(TOp::Rect, {a.x, a.y, b.x, b.y}); }
constexpr TStep arc(P c, int r, P a, P b) { return detail::Values(TOp::Arc, {c.x, c.y, r, a.x, a.y, b.x, b.y}); }
constexpr TStep sector(P c, int r, P a, P b) { return detail::Values(TOp::Sector, {c.x, c.y, r, a.x, a.y, b.x, b.y}); }

constexpr TStep brushSolid{TOp::BrushSolid};
constexpr TStep brushClear{TOp::BrushClear};
constexpr TStep brushBlack{TOp::BrushBlack};
constexpr TStep brushBlue{TOp::BrushBlue};
constexpr TStep brushGreen{TOp::BrushGreen};
constexpr TStep brushPenColour{TOp::BrushPenColour};
constexpr TStep penBlue{TOp::PenBlue};

// The table's rows in order, as a row number per code (-1: no sign); the
// table is checked while it is built: every row has codes and steps, no code
// stands in two rows, every step keeps within Reach pixels of the point.
template <int32_t MaxCode> struct TIndex {
    std::array<int16_t, MaxCode + 1> StepOf{}; // first step of the code's row, or -1
    int Rows = 0;
    int Codes = 0;
};

constexpr int StepReach(const TStep& s)
{
    auto abs = [](int v) { return v < 0 ? -v : v; };
    int reach = 0;
    auto see = [&](int v) { reach = abs(v) > reach ? abs(v) : reach; };
    switch (s.Op) {
    case TOp::Line:
    case TOp::Poly:
    case TOp::Ellipse:
    case TOp::Rect:
        for (int i = 0; i < s.N; ++i) see(s.V[i]);
        break;
    case TOp::Pixel:
        see(s.V[0]);
        see(s.V[1]);
        break;
    case TOp::Disc:
    case TOp::Ring:
    case TOp::Arc:
    case TOp::Sector:
        see(abs(s.V[0]) + s.V[2]);
        see(abs(s.V[1]) + s.V[2]);
        for (int i = 3; i < s.N; ++i) see(s.V[i]);
        break;
    default:
        break;
    }
    return reach;
}

template <int32_t MaxCode, std::size_t N>
constexpr TIndex<MaxCode> BuildIndex(const TStep (&table)[N], int reach)
{
    TIndex<MaxCode> ix;
    for (auto& s : ix.StepOf) s = -1;
    if (N == 0 || table[0].Op != TOp::Row) throw "a sign table begins with a row";
    for (std::size_t i = 0; i < N; ++i) {
        const TStep& s = table[i];
        if (s.Op != TOp::Row) {
            if (StepReach(s) > reach) throw "a sign reaches too far from its point";
            continue;
        }
        if (s.N == 0) throw "a row without codes";
        if (i + 1 == N || table[i + 1].Op == TOp::Row) throw "a row without steps";
        ++ix.Rows;
        for (int k = 0; k < s.N; k += 2)
            for (int code = s.V[k]; code <= s.V[k + 1]; ++code) {
                if (code > MaxCode) throw "a code above the table's range";
                if (ix.StepOf[code] != -1) throw "a code in two rows";
                ix.StepOf[code] = static_cast<int16_t>(i + 1);
                ++ix.Codes;
            }
    }
    return ix;
}

constexpr bool Uses(const TStep* table, std::size_t n, TOp op)
{
    for (std::size_t i = 0; i < n; ++i)
        if (table[i].Op == op) return true;
    return false;
}

// Performs the steps from First up to the next row (or End) at (X, Y).
void DrawSteps(TCanvas& Canvas, int32_t X, int32_t Y, const TStep* First, const TStep* End);

// The common body of both families' routines: remember the pen style, draw
// solid, give the style back.
template <int32_t MaxCode, std::size_t N>
void DrawSign(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Code, bool& Found, const TStep (&table)[N],
              const TIndex<MaxCode>& index)
{
    Found = false;
    const TPenStyle style = Canvas.Pen.Style;
    Canvas.Pen.Style = psSolid;
    if (Code >= 0 && Code <= MaxCode && index.StepOf[Code] >= 0) {
        DrawSteps(Canvas, X, Y, table + index.StepOf[Code], table + N);
        Found = true;
    }
    Canvas.Pen.Style = style;
}

// A row of a table as people read it: its codes, their text ("440, 581–582,
// 3210") and whether its steps were chosen here.
struct TSignRow {
    std::vector<int32_t> Codes;
    std::string Label;
    bool Chosen = false;
};
std::vector<TSignRow> ListRows(const TStep* table, std::size_t n);

} // namespace ZnakDisp

// The rows of the family 10 table, in table order.
std::vector<ZnakDisp::TSignRow> ScreenPointSign10Rows();
