/*
 * Paints lines, figures, text and pictures on Qt devices with the drawing rules of Windows
 * canvases, and loads and saves bitmaps. A TPainterCanvas opens its painter on first use and
 * records its settings in TPainterState. Thin lines go straight into 32-bit pixels where Pixels32
 * offers them, otherwise through Qt; filled figures in a mixing pen mode go through a mask.
 * TBitmap owns the image and TRasterCanvas draws into it, so the canvas is flushed before the
 * image is handed out or replaced.
 */
#include "platform/Graphics.h"

#include "platform/Files.h"
#include "platform/Numbers.h"

#include <QBrush>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

// What a painter has been given, so that nothing is set twice: the map
// picture gets a hundred thousand polylines in a row with one pen.
struct TPainterState {
    // Line, text and no pen share the painter's single pen, so setting one kind makes the record
    // of the others stale.
    enum class TPenKind : uint8_t { Unknown, None, Line, Text };
    TPenKind PenKind = TPenKind::Unknown;
    TPen LinePen;
    TColor TextColor = 0;
    bool BrushKnown = false;
    bool BrushNone = false;
    TBrush Brush;
    int Composition = -1;
    int Background = -1; // 0 transparent, 1 opaque
    TColor BackgroundColor = 0;
    bool FontKnown = false;
    TFont Font;
    int Ppi = 0;
    int Extra = 0;
    // The Qt brush made from QtBrushOf.
    bool QtBrushValid = false;
    // Key of the cached QBrush; it is compared with the wanted brush in QtBrush.
    TBrush QtBrushOf;
    QBrush QtBrush;
    // Scratch point lists, kept between calls.
    std::vector<QPoint> Points;
    std::vector<QPointF> PointsF;

    // To be called whenever the painter is begun, ended or may have been changed by its owner.
    // Clearing the flags is enough, because the remembered values are compared only when their
    // flag is set. The Qt brush and the point lists stay, since they do not depend on a painter.
    void Forget()
    {
        PenKind = TPenKind::Unknown;
        BrushKnown = false;
        Composition = -1;
        Background = -1;
        FontKnown = false;
    }
};

namespace {

constexpr uint32_t Opaque = 0xFF000000u;

QColor Q(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

uint32_t Argb(TColor c)
{
    // Packs as 0xAARRGGBB with full alpha: red 1, green 2, blue 3 give 0xFF010203.
    return Opaque | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | uint32_t(GetBValue(c));
}

bool Thin(const TPen& pen) { return pen.Width <= 1; }

bool Styled(const TPen& pen)
{
    // Dashes exist for one-pixel pens only; a wider pen with a dash style is drawn solid by
    // MakeQPen.
    return Thin(pen) && (pen.Style == psDash || pen.Style == psDot || pen.Style == psDashDot || pen.Style == psDashDotDot);
}

bool BrushVisible(const TBrush& brush) { return brush.Style != bsClear; }

// The dash patterns of one-pixel pens: on, off, on, off... in pixels.
const std::vector<qreal>& DashPattern(TPenStyle style)
{
    static const std::vector<qreal> dash{18, 6};
    static const std::vector<qreal> dot{3, 3};
    static const std::vector<qreal> dashDot{9, 6, 3, 6};
    static const std::vector<qreal> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    default: return dash;
    }
}

// The same patterns pixel by pixel (true: the pen's colour).
struct TDashMask {
    // 24 is the longest period: 18+6 for dashes, 9+6+3+6 for dash-dot and 9+3+3+3+3+3 for
    // dash-dot-dot. A longer pattern in DashPattern needs a larger array, as the filling loop does
    // not check.
    bool On[24] = {};
    int Period = 0;
};
const TDashMask& DashMask(TPenStyle style)
{
    // Built once from DashPattern, so that lines put by pixel and lines drawn by Qt share one set
    // of lengths. The order of styles here must match the indexes in the switch below.
    static const std::array<TDashMask, 4> masks = [] {
        std::array<TDashMask, 4> m{};
        const TPenStyle styles[4] = {psDash, psDot, psDashDot, psDashDotDot};
        for (int i = 0; i < 4; ++i) {
            bool on = true;
            for (qreal len : DashPattern(styles[i])) {
                for (int k = 0; k < int(len); ++k)
                    m[i].On[m[i].Period++] = on;
                on = !on;
            }
        }
        return m;
    }();
    switch (style) {
    case psDot: return masks[1];
    case psDashDot: return masks[2];
    case psDashDotDot: return masks[3];
    default: return masks[0];
    }
}

// Modes without a case of their own paint as plain copy.
QPainter::CompositionMode CompositionFor(TPenMode mode)
{
    switch (mode) {
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QPen MakeQPen(const TPen& pen)
{
    if (pen.Style == psClear)
        return QPen(Qt::NoPen);
    if (Thin(pen)) {
        QPen q(Q(pen.Color));
        q.setWidth(1);
        // A cosmetic pen stays one pixel wide whatever transform the painter carries, and the dash
        // lengths then count in pixels.
        q.setCosmetic(true);
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        if (Styled(pen))
            q.setDashPattern(QList<qreal>(DashPattern(pen.Style).begin(), DashPattern(pen.Style).end()));
        return q;
    }
    // The style is not looked at here beyond psClear: wide pens are solid with round ends and
    // joins.
    return QPen(Q(pen.Color), pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QBrush MakeQBrush(const TBrush& brush)
{
    if (brush.Style == bsClear)
        return QBrush(Qt::NoBrush);
    // A bitmap takes precedence over the hatch styles and the colour, but not over bsClear, which
    // was handled first.
    if (brush.Bitmap && !brush.Bitmap->isNull())
        return QBrush(*brush.Bitmap);
    switch (brush.Style) {
    case bsHorizontal: return QBrush(Q(brush.Color), Qt::HorPattern);
    case bsVertical: return QBrush(Q(brush.Color), Qt::VerPattern);
    case bsFDiagonal: return QBrush(Q(brush.Color), Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(Q(brush.Color), Qt::BDiagPattern);
    case bsCross: return QBrush(Q(brush.Color), Qt::CrossPattern);
    case bsDiagCross: return QBrush(Q(brush.Color), Qt::DiagCrossPattern);
    default: return QBrush(Q(brush.Color));
    }
}

// Where a primitive paints: the canvas's own painter, or the painter of a
// mask that is combined with the device afterwards.
struct TSurface {
    QPainter* P;
    TPainterState* St;
    TPixels32 Px; // direct pixels for one-pixel lines (may be null)
    bool Rop;     // apply the pen mode (else copy)
};

// Remakes the QBrush only when the wanted brush differs from the last one. The reference points
// into the state, so it holds the given brush only until a call with another one.
const QBrush& QtBrush(TPainterState& st, const TBrush& brush)
{
    if (!st.QtBrushValid || !(st.QtBrushOf == brush)) {
        st.QtBrush = MakeQBrush(brush);
        st.QtBrushOf = brush;
        st.QtBrushValid = true;
    }
    return st.QtBrush;
}

void UseBackground(TSurface& s, bool opaque, TColor color)
{
    // The colour counts only in opaque mode, so a change of colour while transparent sets nothing.
    TPainterState& st = *s.St;
    if (opaque) {
        if (st.Background != 1 || st.BackgroundColor != color) {
            s.P->setBackgroundMode(Qt::OpaqueMode);
            s.P->setBackground(QBrush(Q(color)));
            st.Background = 1;
            st.BackgroundColor = color;
        }
    } else if (st.Background != 0) {
        s.P->setBackgroundMode(Qt::TransparentMode);
        st.Background = 0;
    }
}

// The line pen; the gaps of a dashed one-pixel pen take the brush colour
// while the brush is solid (the device's opaque background mode).
void UsePen(TSurface& s, const TPen& pen, const TBrush& brush)
{
    TPainterState& st = *s.St;
    if (st.PenKind != TPainterState::TPenKind::Line || !(st.LinePen == pen)) {
        s.P->setPen(MakeQPen(pen));
        st.PenKind = TPainterState::TPenKind::Line;
        st.LinePen = pen;
    }
    // A solid pen, or a dashed one over a brush that is not solid, gets a transparent background,
    // so its gaps leave the device as it is.
    UseBackground(s, Styled(pen) && brush.Style == bsSolid, brush.Color);
}

void UseNoPen(TSurface& s)
{
    if (s.St->PenKind != TPainterState::TPenKind::None) {
        s.P->setPen(Qt::NoPen);
        s.St->PenKind = TPainterState::TPenKind::None;
    }
}

void UseTextPen(TSurface& s, TColor color)
{
    TPainterState& st = *s.St;
    if (st.PenKind != TPainterState::TPenKind::Text || st.TextColor != color) {
        s.P->setPen(Q(color));
        st.PenKind = TPainterState::TPenKind::Text;
        st.TextColor = color;
    }
}

void UseBrush(TSurface& s, const TBrush& brush)
{
    TPainterState& st = *s.St;
    // BrushNone has to be tested apart, because UseNoBrush leaves the old value in Brush;
    // comparing the values alone would take a removed brush for one still set.
    if (!st.BrushKnown || st.BrushNone || !(st.Brush == brush)) {
        s.P->setBrush(QtBrush(st, brush));
        st.BrushKnown = true;
        st.BrushNone = false;
        st.Brush = brush;
    }
}

void UseNoBrush(TSurface& s)
{
    TPainterState& st = *s.St;
    if (!st.BrushKnown || !st.BrushNone) {
        s.P->setBrush(Qt::NoBrush);
        st.BrushKnown = true;
        st.BrushNone = true;
    }
}

void UseComposition(TSurface& s, QPainter::CompositionMode mode)
{
    if (s.St->Composition != int(mode)) {
        s.P->setCompositionMode(mode);
        s.St->Composition = int(mode);
    }
}

void UseMode(TSurface& s, TPenMode mode)
{
    // A surface with Rop off gets plain painting: this serves the mask, whose mixing comes later,
    // and devices that offer no direct pixels.
    UseComposition(s, s.Rop ? CompositionFor(mode) : QPainter::CompositionMode_SourceOver);
}

// ---------------------------------------------------------------------------
// One-pixel lines, pixel by pixel, as the device driver draws cosmetic lines:
// one pixel per step of the major axis, the minor coordinate rounded to the
// nearest pixel with a tie going to the smaller coordinate (the diamond
// rule), the first pixel in and the last one out.

struct TInk {
    uint32_t Color;
    uint32_t Gap; // colour of dash gaps when OpaqueGaps
    TPenMode Mode;
    const TDashMask* Dashes; // null: solid
    bool OpaqueGaps;
};

// Resolves pen and brush once per figure, so the pixel loops deal only with ready colours. The gap
// colour is filled in even for a solid pen, where it goes unused.
TInk MakeInk(const TPen& pen, const TBrush& brush, bool rop)
{
    TInk ink;
    ink.Color = Argb(pen.Color);
    ink.Gap = Argb(brush.Color);
    ink.Mode = rop ? pen.Mode : pmCopy;
    ink.Dashes = Styled(pen) ? &DashMask(pen.Style) : nullptr;
    ink.OpaqueGaps = brush.Style == bsSolid;
    return ink;
}

// Mixes ink c with device pixel d. XOR of two opaque pixels clears the alpha, so it is put back:
// 0xFF0000FF on 0xFFFFFFFF gives 0x00FFFF00, then 0xFFFFFF00. The same XOR done again restores the
// old pixel, which is why no pixel may be painted twice.
inline uint32_t Mix(TPenMode mode, uint32_t c, uint32_t d)
{
    switch (mode) {
    case pmNotXor: return ~(c ^ d) | Opaque;
    case pmXor: return (c ^ d) | Opaque;
    case pmNot: return ~d | Opaque;
    default: return c;
    }
}

// The steps lo..hi of a segment whose pixels lie inside the device, and the
// minor offset k and remainder at lo. Pixel i has the major coordinate
// u0 + su*i and the minor one v0 + sv*floor((2*i*m + n - b) / (2*n)).
template <class T>
bool ClipSteps(T u0, int su, T n, T umax, T v0, int sv, T m, T vmax, T b, int64_t& lo, int64_t& hi,
               int64_t& k0, int64_t& rem0)
{
    // The last step is n - 1, which leaves out the end pixel. The major axis is cut first: going
    // up, u0 + i must lie in 0..umax-1; going down, u0 - i must.
    T l = 0, h = n - 1;
    if (su > 0) {
        l = std::max(l, -u0);
        h = std::min(h, umax - 1 - u0);
    } else {
        l = std::max(l, u0 - (umax - 1));
        h = std::min(h, u0);
    }
    if (l > h)
        return false;
    // A line along the major axis has one minor coordinate, so it is either wholly in or out.
    // Handling it here also keeps m = 0 out of the divisions below.
    if (m == 0) {
        if (v0 < 0 || v0 >= vmax)
            return false;
    } else {
        T kLo, kHi;
        // kLo..kHi are the minor offsets that stay on the device, counted in the direction of
        // travel from v0.
        if (sv > 0) {
            kLo = -v0;
            kHi = vmax - 1 - v0;
        } else {
            kLo = v0 - (vmax - 1);
            kHi = v0;
        }
        // Offsets start at 0 and only grow, so a negative upper bound means the line starts beyond
        // the far edge and moves away. The test also keeps the numerators below from being
        // negative, so truncating division equals rounding down.
        if (kHi < 0 || kLo > kHi)
            return false;
        if (kLo > 0) {
            // First step whose offset reaches kLo, rounded up. With n = 10, m = 3, b = 1 and kLo =
            // 1, num is 11 and the step is (11 + 5) / 6 = 2; step 1 still has offset 15 / 20 = 0,
            // step 2 has 21 / 20 = 1.
            const T num = 2 * n * kLo - n + b;
            l = std::max(l, (num + 2 * m - 1) / (2 * m));
        }
        // Last step before the offset would reach kHi + 1; the - 1 makes that bound exclusive.
        h = std::min(h, (2 * n * (kHi + 1) - n + b - 1) / (2 * m));
        if (l > h)
            return false;
    }
    // Offset and remainder are computed at step l as if the line had been walked from its start,
    // so a clipped line hits the same pixels as the whole one. Starting afresh at the edge would
    // shift its steps.
    const T num = 2 * l * m + n - b;
    lo = int64_t(l);
    hi = int64_t(h);
    k0 = int64_t(num / (2 * n));
    rem0 = int64_t(num % (2 * n));
    return true;
}

// Walks one clipped run of solid line. It checks no bounds, so the caller must pass a run that
// lies inside the buffer. The remainder stays below twoN, and as m is at most n, one step adds at
// most twoN; a single subtraction is therefore enough. The mode is a template argument so that Mix
// receives a constant.
template <TPenMode Mode>
void RunSolid(uint32_t* bits, std::ptrdiff_t idx, std::ptrdiff_t stepU, std::ptrdiff_t stepV, int64_t count,
              int64_t rem, int64_t twoM, int64_t twoN, uint32_t c)
{
    for (; count > 0; --count) {
        bits[idx] = Mix(Mode, c, bits[idx]);
        idx += stepU;
        rem += twoM;
        if (rem >= twoN) {
            rem -= twoN;
            idx += stepV;
        }
    }
}

// Puts the segment from a to b, without b, into px; pixel i of the segment
// has dash position pos + i. Returns the segment's length in pixels.
int64_t Segment(const TPixels32& px, TPoint a, TPoint b, const TInk& ink, int64_t pos)
{
    // Widened to 64 bits before subtracting, so that far-off points cannot overflow, and made
    // relative to the buffer's corner.
    const int64_t x0 = int64_t(a.x) - px.Left, y0 = int64_t(a.y) - px.Top;
    const int64_t x1 = int64_t(b.x) - px.Left, y1 = int64_t(b.y) - px.Top;
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = std::abs(dx), ady = std::abs(dy);
    // Number of steps along the longer axis, which is also the number of pixels without the end
    // one. Equal end points give 0: nothing is drawn and the dash position stays.
    const int64_t n = std::max(adx, ady);
    if (n == 0)
        return 0;
    const bool xMajor = adx >= ady;
    const int64_t u0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
    const int su = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int64_t dv = xMajor ? dy : dx;
    const int sv = dv > 0 ? 1 : (dv < 0 ? -1 : 0);
    const int64_t m = xMajor ? ady : adx;
    const int64_t umax = xMajor ? px.Width : px.Height, vmax = xMajor ? px.Height : px.Width;
    // From (0,0) to (2,1), pixel 1 has offset (2 + 2 - 1) / 4 = 0, so y is 0. From (0,1) to (2,0)
    // it has (2 + 2 - 0) / 4 = 1, so y is 1 - 1 = 0 too. Both directions choose the smaller y.
    const int64_t b0 = sv > 0 ? 1 : 0; // a tie goes to the smaller coordinate

    // The values for a whole, unclipped segment; ClipSteps gives the same ones for step 0.
    int64_t lo = 0, hi = n - 1, k0 = 0, rem = n - b0;
    // With both ends inside the rectangle, the pixels between them are inside as well, so clipping
    // can be skipped.
    const bool inside = x0 >= 0 && x0 < px.Width && y0 >= 0 && y0 < px.Height && x1 >= 0 && x1 < px.Width
        && y1 >= 0 && y1 < px.Height;
    if (!inside) {
        // Below 2^28 the lengths and offsets stay under about 2^29 and the doubled products near
        // 2^59, which fits 64 bits. Larger coordinates are clipped in 128-bit arithmetic.
        constexpr int64_t Small = int64_t(1) << 28;
        const bool small = std::max({std::abs(x0), std::abs(y0), std::abs(x1), std::abs(y1), umax, vmax}) < Small;
        const bool any = small
            ? ClipSteps<int64_t>(u0, su, n, umax, v0, sv, m, vmax, b0, lo, hi, k0, rem)
            : ClipSteps<__int128>(u0, su, n, umax, v0, sv, m, vmax, b0, lo, hi, k0, rem);
        // An invisible segment still reports its length, so the dashes of the next one start where
        // they would have.
        if (!any)
            return n;
    }
    const int64_t u = u0 + su * lo, v = v0 + sv * k0;
    const int64_t x = xMajor ? u : v, y = xMajor ? v : u;
    // Index steps are in pixels, not bytes: a move in x is 1 and a move in y is a whole Stride.
    const std::ptrdiff_t stepU = xMajor ? su : su * px.Stride;
    const std::ptrdiff_t stepV = xMajor ? sv * px.Stride : sv;
    std::ptrdiff_t idx = std::ptrdiff_t(y) * px.Stride + std::ptrdiff_t(x);
    int64_t count = hi - lo + 1;
    const int64_t twoM = 2 * m, twoN = 2 * n;

    if (!ink.Dashes) {
        switch (ink.Mode) {
        case pmNotXor: RunSolid<pmNotXor>(px.Bits, idx, stepU, stepV, count, rem, twoM, twoN, ink.Color); break;
        case pmXor: RunSolid<pmXor>(px.Bits, idx, stepU, stepV, count, rem, twoM, twoN, ink.Color); break;
        case pmNot: RunSolid<pmNot>(px.Bits, idx, stepU, stepV, count, rem, twoM, twoN, ink.Color); break;
        default: RunSolid<pmCopy>(px.Bits, idx, stepU, stepV, count, rem, twoM, twoN, ink.Color); break;
        }
        return n;
    }
    const TDashMask& dashes = *ink.Dashes;
    // Counting the clipped steps keeps the dashes in place. With pos = 20, lo = 10 and the
    // 24-pixel dash pattern the phase is 30 % 24 = 6, still within the 18 lit pixels.
    int phase = int((pos + lo) % dashes.Period);
    for (; count > 0; --count) {
        if (dashes.On[phase])
            px.Bits[idx] = Mix(ink.Mode, ink.Color, px.Bits[idx]);
        else if (ink.OpaqueGaps)
            px.Bits[idx] = Mix(ink.Mode, ink.Gap, px.Bits[idx]);
        // The phase advances over gap pixels that are left alone as well, since it follows the
        // line and not the painting.
        if (++phase == dashes.Period)
            phase = 0;
        idx += stepU;
        rem += twoM;
        if (rem >= twoN) {
            rem -= twoN;
            idx += stepV;
        }
    }
    return n;
}

// One-pixel outline through the points, each segment without its end pixel
// (a closed outline returns to the first point, so each vertex is drawn once).
void ThinLines(TSurface& s, const TPoint* pts, int count, bool closed, const TPen& pen, const TBrush& brush,
               int64_t& stylePos)
{
    // An open line needs at least two points; a clear pen leaves both the picture and the dash
    // position untouched.
    if (count < 2 || pen.Style == psClear)
        return;
    if (s.Px.Bits) {
        const TInk ink = MakeInk(pen, brush, s.Rop);
        // The length of each segment is added to stylePos, so dashes run on around the corners.
        // The final point of an open line is not drawn.
        for (int i = 0; i + 1 < count; ++i)
            stylePos += Segment(s.Px, pts[i], pts[i + 1], ink, stylePos);
        if (closed)
            stylePos += Segment(s.Px, pts[count - 1], pts[0], ink, stylePos);
        return;
    }
    // Without direct pixels Qt draws the line; stylePos is then neither used nor advanced.
    UsePen(s, pen, brush);
    UseNoBrush(s);
    UseMode(s, pen.Mode);
    auto& q = s.St->Points;
    q.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        q[size_t(i)] = QPoint(pts[i].x, pts[i].y);
    if (closed)
        s.P->drawPolygon(q.data(), count);
    else
        s.P->drawPolyline(q.data(), count);
}

// A wide pen's line through the pixel centres of the points.
void WideLines(TSurface& s, const TPoint* pts, int count, bool closed, const TPen& pen, const TBrush& brush)
{
    UsePen(s, pen, brush);
    // The brush is taken away because Qt's drawPolygon would fill a closed outline.
    UseNoBrush(s);
    UseMode(s, pen.Mode);
    auto& f = s.St->PointsF;
    f.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        f[size_t(i)] = QPointF(pts[i].x + 0.5, pts[i].y + 0.5);
    if (closed)
        s.P->drawPolygon(f.data(), count);
    else
        s.P->drawPolyline(f.data(), count);
}

void Outline(TSurface& s, const TPoint* pts, int count, bool closed, const TPen& pen, const TBrush& brush)
{
    if (count < 2 || pen.Style == psClear)
        return;
    if (Thin(pen)) {
        // A figure's outline begins its dashes at 0, while StrokeThin can carry them on from the
        // line before.
        int64_t stylePos = 0;
        ThinLines(s, pts, count, closed, pen, brush, stylePos);
    } else {
        WideLines(s, pts, count, closed, pen, brush);
    }
}

// Combines the mask's pixels (those it painted) with the device in the pen
// mode.
void CombineMask(const TPixels32& px, const QImage& mask, QPoint at, TPenMode mode)
{
    // The mask must lie wholly within px, as nothing is clipped here; Figure ensures it by
    // intersecting the box first.
    for (int y = 0; y < mask.height(); ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(mask.constScanLine(y));
        uint32_t* dst = px.Bits + std::ptrdiff_t(at.y() - px.Top + y) * px.Stride + (at.x() - px.Left);
        // Alpha 0 marks a mask pixel that was not painted, such as a hatch gap, and leaves the
        // device pixel as it is.
        for (int x = 0; x < mask.width(); ++x)
            if (src[x] >> 24)
                dst[x] = Mix(mode, src[x] | Opaque, dst[x]);
    }
}

void Normalize(int& a, int& b)
{
    if (a > b)
        std::swap(a, b);
}

// Box of a figure with its pen, for the mask.
QRect PenBox(int x1, int y1, int x2, int y2, const TPen& pen)
{
    // Grows the box by the full pen width on each side, though a centred line needs only about
    // half, so that edges and round joins fit in. A box that is too small would cut the figure off
    // at the mask's border.
    const int64_t w = std::max(pen.Width, 1);
    // Clamped in 64 bits so that extreme coordinates still fit QRect's int.
    auto c = [](int64_t v) { return int(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30)); };
    return QRect(QPoint(c(x1 - w), c(y1 - w)), QPoint(c(x2 + w), c(y2 + w)));
}

// The path of an ellipse's outline: through the pixel centres of the box's
// edge pixels (x1 .. x2-1). A wide pen of the inside-frame style keeps within.
QRectF OutlineRect(int x1, int y1, int x2, int y2, const TPen& pen)
{
    if (Thin(pen))
        return QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    // Integer half: for a box 0..10 and a width of 5 it is 2, the path runs from 2.5 to 7.5, and
    // the pen covers exactly 0..10.
    const double in = pen.Style == psInsideFrame ? pen.Width / 2 : 0;
    return QRectF(x1 + 0.5 + in, y1 + 0.5 + in, x2 - x1 - 1 - 2 * in, y2 - y1 - 1 - 2 * in);
}

// The angle on the ellipse (as Qt's arcs take it, parametric, counter-
// clockwise from three o'clock) of the ray from the box's centre through p.
double RayAngle(int x1, int y1, int x2, int y2, int px, int py)
{
    // Centre of the pixels x1..x2-1, the same box that OutlineRect uses: for 0..21 it is 10.
    const double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
    // A box one pixel wide or high has a radius of 0; the tiny minimum avoids dividing by zero.
    const double rx = std::max((x2 - x1 - 1) / 2.0, 1e-9), ry = std::max((y2 - y1 - 1) / 2.0, 1e-9);
    // Dividing by the radii turns the ellipse into a circle, and the minus sign turns the downward
    // y axis up. With centre (10,5) and radii 10 and 5, the point (20,0) gives atan2(1, 1) = 45°,
    // not the 26.6° of the plain ray.
    return std::atan2(-(py - cy) / ry, (px - cx) / rx) * 180.0 / std::numbers::pi;
}

enum class TArcKind { Arc, Pie, Chord };

// A pie starts at the centre, so arcTo adds the first radius and closing adds the second. A chord
// starts on the arc, so closing draws the straight line from end to start. A plain arc stays open.
QPainterPath ArcPath(TArcKind kind, const QRectF& r, double start, double span)
{
    QPainterPath path;
    if (kind == TArcKind::Pie)
        path.moveTo(r.center());
    else
        path.arcMoveTo(r, start);
    path.arcTo(r, start, span);
    if (kind != TArcKind::Arc)
        path.closeSubpath();
    return path;
}

int CodePoints(const QString& s)
{
    // A character outside the basic plane takes two QChars; skipping the low surrogate counts it
    // once, so it gets the extra spacing once.
    int n = 0;
    for (QChar c : s)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// TCanvas

void TCanvas::MoveTo(int x, int y) { PenPos = TPoint{x, y}; }

QFont TCanvas::MakeQFont() const { return MakeQFont(Font, FontPixelsPerInch); }

namespace {

// Faces the programs ask for by name that no Linux system has, and the
// installed face that stands in for each: the printer faces of the sheet
// frame are narrow sans-serif faces, the window font is a sans-serif one,
// the land-area table's face a monospaced one.
// (Arial, Times New Roman, Courier New and Arial Narrow come through
// fontconfig's own metric aliases.)
constexpr std::pair<const char*, const char*> kFaceSubstitutes[] = {
    {"T132", "Liberation Sans Narrow"}, {"P131", "Liberation Sans Narrow"},
    {"P152", "Liberation Sans Narrow"}, {"D432", "Liberation Sans Narrow"},
    {"Ch122", "Liberation Sans Narrow"}, {"MS Sans Serif", "Liberation Sans"},
    {"Courier New Cyr", "Liberation Mono"}, // the land-area table's number columns
};

void RegisterFaceSubstitutes()
{
    // The static's initialiser runs once per process, so the substitutions, which Qt keeps
    // globally, are not added again for each font.
    static const bool registered = [] {
        for (const auto& [face, substitute] : kFaceSubstitutes)
            QFont::insertSubstitution(QString::fromLatin1(face), QString::fromLatin1(substitute));
        return true;
    }();
    (void)registered;
}

} // namespace

QFont TCanvas::MakeQFont(const TFont& font, int pixelsPerInch)
{
    RegisterFaceSubstitutes();
    QFont f;
    if (!font.Name.empty())
        f.setFamily(QString::fromUtf8(font.Name.data(), qsizetype(font.Name.size())));
    // A resolution that is zero or negative counts as 96.
    const int ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
    // The sign of the size is dropped, so -12 and 12 give the same font.
    const long double points = std::abs(static_cast<long double>(font.Size));
    // Points to pixels: 12 points at 96 per inch are 12 * 96 / 72 = 16. At least 1, because Qt
    // refuses a pixel size of 0.
    f.setPixelSize(std::max(1, RoundEven(points * ppi / 72.0L)));
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    f.setKerning(false);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

const QFontMetrics& TCanvas::Metrics()
{
    // Rebuilt only when the font or its resolution has changed since the last call. Letter spacing
    // is not part of the key, as these metrics leave it out and TextExtent adds it.
    if (!Metrics_ || !(MetricsFont_ == Font) || MetricsPpi_ != FontPixelsPerInch) {
        Metrics_.emplace(MakeQFont());
        MetricsFont_ = Font;
        MetricsPpi_ = FontPixelsPerInch;
    }
    return *Metrics_;
}

TSize TCanvas::TextExtent(const std::string& text)
{
    const QFontMetrics& fm = Metrics();
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // The extra spacing follows the last character too: four characters with an extra of 2 are 8
    // pixels wider. Empty text has no width but keeps the line height.
    return TSize{fm.horizontalAdvance(s) + CharacterExtra_ * CodePoints(s), fm.ascent() + fm.descent()};
}

// ---------------------------------------------------------------------------
// TPainterCanvas

TPainterCanvas::TPainterCanvas(QPaintDevice* device)
    : Device_(device), State_(std::make_unique<TPainterState>())
{
}

// A borrowed painter stays its owner's: this canvas neither begins nor ends it and leaves its
// render hints alone.
TPainterCanvas::TPainterCanvas(QPainter& borrowed)
    : Device_(borrowed.device()), Borrowed_(&borrowed), State_(std::make_unique<TPainterState>())
{
}

TPainterCanvas::~TPainterCanvas() { Flush(); }

QPainter& TPainterCanvas::Painter()
{
    if (Borrowed_)
        return *Borrowed_;
    if (!Painter_)
        Painter_ = std::make_unique<QPainter>();
    // Without a device, or with one that has no paint engine (a null image), the painter stays
    // inactive; Ready turns that into a null pointer for the drawing methods.
    if (!Painter_->isActive() && Device_ && Device_->paintEngine()) {
        if (Painter_->begin(Device_)) {
            Painter_->setRenderHint(QPainter::Antialiasing, false);
            Painter_->setRenderHint(QPainter::TextAntialiasing, false);
            Painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
            // A newly begun painter has Qt's default settings, so what was remembered from the
            // last session no longer holds.
            State_->Forget();
        }
    }
    return *Painter_;
}

bool TPainterCanvas::PainterActive() const
{
    return Borrowed_ ? Borrowed_->isActive() : Painter_ && Painter_->isActive();
}

QPainter* TPainterCanvas::Ready()
{
    QPainter& p = Painter();
    return p.isActive() ? &p : nullptr;
}

// Ends the canvas's own painter so that the device can be read or replaced; the next drawing call
// opens it again. A borrowed painter stays open, but its settings are forgotten, since its owner
// may change them in between.
void TPainterCanvas::Flush()
{
    if (!Borrowed_ && Painter_ && Painter_->isActive())
        Painter_->end();
    State_->Forget();
}

// Runs paint either straight on the device or, for a visible brush in a mixing pen mode, on a
// mask. The box is computed only in the second case. Paint must use the surface it is given and
// not the canvas's painter, because the two differ when a mask is at work.
template <class Box, class Paint>
void TPainterCanvas::Figure(Box&& box, Paint&& paint)
{
    QPainter* p = Ready();
    if (!p)
        return;
    // Asked for after Ready, because TRasterCanvas chooses the pixel buffer by whether the painter
    // is open.
    const TPixels32 px = Pixels32();
    // Without direct pixels there is nothing to combine with, so the pen mode is dropped and the
    // figure is painted as a copy.
    const bool rop = px.Bits && Pen.Mode != pmCopy;
    if (!rop || !BrushVisible(Brush)) {
        TSurface s{p, State_.get(), px, rop};
        paint(s);
        return;
    }
    // The figure is painted in copy mode on a transparent mask (the outline
    // over the fill, hatch gaps left out), then each painted pixel is
    // combined with the device once.
    const QRect r = QRect(box()).intersected(QRect(px.Left, px.Top, px.Width, px.Height));
    // A figure wholly off the device needs no mask.
    if (r.isEmpty())
        return;
    QImage mask(r.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(0);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing, false);
        // Paint keeps using device coordinates; the shift moves them to the mask's corner. For
        // direct pixels Left and Top of mpx do the same.
        mp.translate(-r.left(), -r.top());
        // The mask's painter is a new one, so it needs its own record; sharing State_ would skip
        // settings this painter has not been given.
        TPainterState st;
        TPixels32 mpx{reinterpret_cast<uint32_t*>(mask.bits()), mask.bytesPerLine() / 4, r.width(), r.height(),
                      r.left(), r.top()};
        // Rop is off, so fill and outline simply overwrite each other here; the pen mode is
        // applied once in CombineMask.
        TSurface s{&mp, &st, mpx, false};
        paint(s);
    }
    CombineMask(px, mask, r.topLeft(), Pen.Mode);
}

void TPainterCanvas::StrokeThin(const TPoint* pts, int count, bool closed)
{
    // Dashes run on only if this line starts where the last thin one ended. Two joined 10-pixel
    // lines with a dashed pen: the second starts at position 10 and has 8 lit pixels, then 2 of
    // the gap. Callers must pass at least two points.
    if (!(StyleGoesOn_ && pts[0] == StyleEnd_))
        StylePos_ = 0;
    const TPixels32 px = Pixels32();
    if (px.Bits) {
        // No painter is needed here: ThinLines returns from its direct-pixel branch before it
        // touches one.
        TSurface s{nullptr, State_.get(), px, Pen.Mode != pmCopy};
        ThinLines(s, pts, count, closed, Pen, Brush, StylePos_);
    } else {
        QPainter* p = Ready();
        if (!p)
            return;
        TSurface s{p, State_.get(), px, false};
        ThinLines(s, pts, count, closed, Pen, Brush, StylePos_);
    }
    // A closed outline ends where it began, so a line going on from its first point continues the
    // dashes.
    StyleEnd_ = closed ? pts[0] : pts[count - 1];
    StyleGoesOn_ = true;
}

void TPainterCanvas::LineTo(int x, int y)
{
    const TPoint pts[2] = {PenPos, TPoint{x, y}};
    // The position moves even when the pen is clear or the line has no length, so that the next
    // LineTo starts from the right point.
    PenPos = pts[1];
    if (pts[0] == pts[1] || Pen.Style == psClear)
        return;
    Polyline(pts, 2);
}

void TPainterCanvas::Polyline(const TPoint* pts, int count)
{
    if (count < 2 || Pen.Style == psClear)
        return;
    if (Thin(Pen)) {
        StrokeThin(pts, count, false);
        return;
    }
    QPainter* p = Ready();
    if (!p)
        return;
    // Wide lines are drawn by Qt, so the surface carries no pixels; their presence only decides
    // whether the pen mode applies.
    TSurface s{p, State_.get(), {}, Pixels32().Bits != nullptr};
    WideLines(s, pts, count, false, Pen, Brush);
}

void TPainterCanvas::Polygon(const TPoint* pts, int count)
{
    if (count < 2)
        return;
    // The extremes of the points; PenBox then adds room for the pen.
    auto box = [&] {
        int l = pts[0].x, t = pts[0].y, r = l, b = t;
        for (int i = 1; i < count; ++i) {
            l = std::min(l, pts[i].x);
            r = std::max(r, pts[i].x);
            t = std::min(t, pts[i].y);
            b = std::max(b, pts[i].y);
        }
        return PenBox(l, t, r, b, Pen);
    };
    const Qt::FillRule rule = PolyFillMode_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    Figure(box, [&](TSurface& s) {
        // The fill goes first and without a pen, then the outline covers its edge. Two points
        // enclose no area and get only the outline.
        if (BrushVisible(Brush) && count >= 3) {
            UseNoPen(s);
            UseBrush(s, Brush);
            UseMode(s, Pen.Mode);
            auto& q = s.St->Points;
            q.resize(size_t(count));
            for (int i = 0; i < count; ++i)
                q[size_t(i)] = QPoint(pts[i].x, pts[i].y);
            s.P->drawPolygon(q.data(), count, rule);
        }
        Outline(s, pts, count, true, Pen, Brush);
    });
}

void TPainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Normalize(x1, x2);
    Normalize(y1, y2);
    // The right and bottom coordinates are exclusive, so after ordering the corners x2 - x1 is the
    // width in pixels; an empty box draws nothing.
    const int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0)
        return;
    Figure([&] { return PenBox(x1, y1, x2, y2, Pen); }, [&](TSurface& s) {
        const bool pen = Pen.Style != psClear;
        const bool thin = Thin(Pen);
        if (BrushVisible(Brush)) {
            // A thin outline takes the outer ring of pixels, so the fill shrinks by one on each
            // side: a 10 × 6 box is filled 8 × 4. A box up to two pixels wide or high has no
            // inside left.
            const QRect fill = pen && thin ? QRect(x1 + 1, y1 + 1, w - 2, h - 2) : QRect(x1, y1, w, h);
            if (!fill.isEmpty()) {
                UseMode(s, Pen.Mode);
                s.P->fillRect(fill, QtBrush(*s.St, Brush));
            }
        }
        if (!pen)
            return;
        if (thin) {
            // A box one pixel wide or high is drawn as one open line, since going round it would
            // paint pixels twice and undo an XOR. The line ends at x2 or y2 because its last pixel
            // is left out.
            if (w == 1 || h == 1) {
                const TPoint line[2] = {{x1, y1}, {w == 1 ? x1 : x2, w == 1 ? y2 : y1}};
                Outline(s, line, 2, false, Pen, Brush);
            } else {
                // The outline passes through the last pixels inside the box, hence x2 - 1 and y2 -
                // 1.
                const TPoint box[4] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}};
                Outline(s, box, 4, true, Pen, Brush);
            }
            return;
        }
        UsePen(s, Pen, Brush);
        UseNoBrush(s);
        UseMode(s, Pen.Mode);
        s.P->drawRect(OutlineRect(x1, y1, x2, y2, Pen));
    });
}

void TPainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Normalize(x1, x2);
    Normalize(y1, y2);
    if (x2 - x1 <= 0 || y2 - y1 <= 0)
        return;
    Figure([&] { return PenBox(x1, y1, x2, y2, Pen); }, [&](TSurface& s) {
        UseMode(s, Pen.Mode);
        // Without an outline the fill takes the whole box, not the path through the centres of the
        // edge pixels that a pen would follow.
        if (Pen.Style == psClear) {
            if (!BrushVisible(Brush))
                return;
            QPainterPath path;
            path.addEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
            s.P->fillPath(path, QtBrush(*s.St, Brush));
            return;
        }
        UsePen(s, Pen, Brush);
        if (BrushVisible(Brush))
            UseBrush(s, Brush);
        else
            UseNoBrush(s);
        // One call both fills and outlines, so the two share the same curve.
        s.P->drawEllipse(OutlineRect(x1, y1, x2, y2, Pen));
    });
}

namespace {
// An ordered box with the start angle and the counter-clockwise span in degrees, as Qt's path arcs
// take them; a span of 360 stands for the full ellipse.
struct TArcArgs {
    int x1, y1, x2, y2;
    double Start, Span;
    bool Whole() const { return Span >= 360; }
};
// Turns the two ray points into angles: the figure runs counter-clockwise from (x3,y3) to (x4,y4).
// Returns false for an empty box, leaving a unset.
bool MakeArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, TArcArgs& a)
{
    Normalize(x1, x2);
    Normalize(y1, y2);
    if (x2 - x1 <= 0 || y2 - y1 <= 0)
        return false;
    a = TArcArgs{x1, y1, x2, y2, 0, 360};
    a.Start = RayAngle(x1, y1, x2, y2, x3, y3);
    // Equal points keep the span of 360 set above.
    if (x3 == x4 && y3 == y4)
        return true;
    const double end = RayAngle(x1, y1, x2, y2, x4, y4);
    // Both angles lie within ±180, so their difference is at least -360, and 720 makes it positive
    // before fmod. From 90 to -90: -180 + 720 = 540, which leaves 180.
    double span = std::fmod(end - a.Start + 720.0, 360.0);
    // Different points on the same ray leave a span near 0, which also stands for the full
    // ellipse.
    if (span < 1e-9)
        span = 360;
    a.Span = span;
    return true;
}
} // namespace

void TPainterCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    TArcArgs a;
    if (Pen.Style == psClear || !MakeArc(x1, y1, x2, y2, x3, y3, x4, y4, a))
        return;
    QPainter* p = Ready();
    if (!p)
        return;
    // An arc has no fill, so its pixels are painted in one pass and it needs no mask from Figure.
    TSurface s{p, State_.get(), {}, Pixels32().Bits != nullptr};
    UsePen(s, Pen, Brush);
    UseNoBrush(s);
    UseMode(s, Pen.Mode);
    const QRectF r = OutlineRect(a.x1, a.y1, a.x2, a.y2, Pen);
    if (a.Whole())
        s.P->drawEllipse(r); // the very pixels of Ellipse
    else
        s.P->drawPath(ArcPath(TArcKind::Arc, r, a.Start, a.Span));
}

namespace {
void PaintArcFigure(TSurface& s, TArcKind kind, const TArcArgs& a, const TPen& pen, const TBrush& brush)
{
    UseMode(s, pen.Mode);
    // As in Ellipse, a clear pen lets the fill use the whole box; otherwise the path follows the
    // outline.
    if (pen.Style == psClear) {
        if (BrushVisible(brush))
            s.P->fillPath(ArcPath(kind, QRectF(a.x1, a.y1, a.x2 - a.x1, a.y2 - a.y1), a.Start, a.Span),
                          QtBrush(*s.St, brush));
        return;
    }
    UsePen(s, pen, brush);
    if (BrushVisible(brush))
        UseBrush(s, brush);
    else
        UseNoBrush(s);
    s.P->drawPath(ArcPath(kind, OutlineRect(a.x1, a.y1, a.x2, a.y2, pen), a.Start, a.Span));
}
} // namespace

void TPainterCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    TArcArgs a;
    if (!MakeArc(x1, y1, x2, y2, x3, y3, x4, y4, a))
        return;
    // A full pie is drawn as an ellipse, since the pie path would add a radius line from the
    // centre. The corners handed on are already in order.
    if (a.Whole()) {
        Ellipse(a.x1, a.y1, a.x2, a.y2);
        return;
    }
    Figure([&] { return PenBox(a.x1, a.y1, a.x2, a.y2, Pen); },
           [&](TSurface& s) { PaintArcFigure(s, TArcKind::Pie, a, Pen, Brush); });
}

void TPainterCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    TArcArgs a;
    if (!MakeArc(x1, y1, x2, y2, x3, y3, x4, y4, a))
        return;
    // A full turn has no chord to draw, so it becomes an ellipse as in Pie.
    if (a.Whole()) {
        Ellipse(a.x1, a.y1, a.x2, a.y2);
        return;
    }
    Figure([&] { return PenBox(a.x1, a.y1, a.x2, a.y2, Pen); },
           [&](TSurface& s) { PaintArcFigure(s, TArcKind::Chord, a, Pen, Brush); });
}

void TPainterCanvas::FillRect(const TRect& r)
{
    // Unlike Rectangle, reversed corners are not swapped but count as empty. The pen plays no
    // part, neither its outline nor its mode.
    if (!BrushVisible(Brush) || r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    QPainter* p = Ready();
    if (!p)
        return;
    TSurface s{p, State_.get(), {}, false};
    UseMode(s, pmCopy);
    p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), QtBrush(*State_, Brush));
}

void TPainterCanvas::TextOut(int x, int y, const std::string& text)
{
    const TSize ext = TextExtent(text);
    // The class library's TextOut leaves the pen after the text.
    PenPos = TPoint{x + ext.cx, y};
    // Tested after the pen has moved, so empty text still sets the position to (x, y).
    if (text.empty())
        return;
    QPainter* p = Ready();
    if (!p)
        return;
    const QFontMetrics& fm = Metrics();
    const int ascent = fm.ascent();
    int dx = 0, top = 0;
    // Centre is tested before right, and baseline before bottom, because in the Windows values
    // TA_CENTER (6) contains the bit of TA_RIGHT (2) and TA_BASELINE (24) that of TA_BOTTOM (8).
    if ((TextAlign_ & TA_CENTER) == TA_CENTER)
        dx = -ext.cx / 2;
    else if (TextAlign_ & TA_RIGHT)
        dx = -ext.cx;
    if ((TextAlign_ & TA_BASELINE) == TA_BASELINE)
        top = -ascent;
    else if (TextAlign_ & TA_BOTTOM)
        top = -ext.cy;

    TSurface s{p, State_.get(), {}, false};
    TPainterState& st = *State_;
    // The letter spacing is set on the QFont itself, so a change of it alone also needs a new
    // font.
    if (!st.FontKnown || !(st.Font == Font) || st.Ppi != FontPixelsPerInch || st.Extra != CharacterExtra_) {
        QFont f = MakeQFont();
        if (CharacterExtra_ != 0)
            f.setLetterSpacing(QFont::AbsoluteSpacing, CharacterExtra_);
        p->setFont(f);
        st.FontKnown = true;
        st.Font = Font;
        st.Ppi = FontPixelsPerInch;
        st.Extra = CharacterExtra_;
    }
    UseMode(s, pmCopy); // text ignores the pen mode
    // The ground behind the text is filled by hand below, so the painter's own background stays
    // transparent.
    UseBackground(s, false, 0);
    UseTextPen(s, Font.Color);

    // Escapement counts tenths of a degree counter-clockwise, while Qt turns clockwise, hence the
    // minus: 900 becomes a turn of -90.
    const int turn = Font.Escapement % 3600;
    int ox = x, oy = y;
    // The painter may carry its owner's transform (a borrowed painter).
    const QTransform base = p->transform();
    if (turn != 0) {
        p->translate(x, y);
        p->rotate(-turn / 10.0);
        // The origin now lies at (x, y), so alignment offsets are applied along the turned text.
        ox = oy = 0;
    }
    // Only a solid brush paints a ground, the size of the text's extent; with other styles the
    // picture shows through.
    if (Brush.Style == bsSolid)
        p->fillRect(QRect(ox + dx, oy + top, ext.cx, ext.cy), Q(Brush.Color));
    // Qt places text by its baseline. For top alignment that is oy + ascent; with TA_BASELINE top
    // is -ascent, the two cancel and the baseline is oy itself.
    p->drawText(QPoint(ox + dx, oy + top + ascent), QString::fromUtf8(text.data(), qsizetype(text.size())));
    if (turn != 0)
        p->setTransform(base);
}

void TPainterCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    if (graphic.Empty())
        return;
    StretchDraw(TRect{x, y, x + graphic.Width(), y + graphic.Height()}, graphic);
}

void TPainterCanvas::StretchDraw(const TRect& r, const TGraphic& graphic)
{
    if (graphic.Empty() || r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    QPainter* p = Ready();
    if (!p)
        return;
    TSurface s{p, State_.get(), {}, false};
    UseMode(s, pmCopy);
    UseBackground(s, false, 0);
    // The graphic may change the painter as it likes; restoring it keeps what State_ remembers
    // true.
    p->save();
    graphic.PaintTo(*p, QRect(r.Left, r.Top, r.Width(), r.Height()));
    p->restore();
}

// ---------------------------------------------------------------------------
// TRasterCanvas

TRasterCanvas::TRasterCanvas(QImage* image) : TPainterCanvas(image), Image_(image) {}

TPixels32 TRasterCanvas::Pixels32()
{
    if (!Image_ || Image_->isNull())
        return {};
    // Only these formats hold a pixel in one 32-bit word with the channels where Argb puts them.
    // For others the empty result sends lines through Qt and switches the mixing pen modes off.
    const QImage::Format f = Image_->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return {};
    // While the painter is open it paints into the image's present buffer,
    // so the pixels go there too; otherwise the image detaches as usual.
    uchar* bits = PainterActive() ? const_cast<uchar*>(Image_->constBits()) : Image_->bits();
    // Qt gives the line length in bytes, while Stride counts pixels.
    return TPixels32{reinterpret_cast<uint32_t*>(bits), Image_->bytesPerLine() / 4, Image_->width(),
                     Image_->height(), 0, 0};
}

TColor TRasterCanvas::GetPixel(int x, int y)
{
    if (!Image_ || x < 0 || y < 0 || x >= Image_->width() || y >= Image_->height())
        return CLR_INVALID;
    const QRgb c = Image_->pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

void TRasterCanvas::SetPixel(int x, int y, TColor c)
{
    if (!Image_ || x < 0 || y < 0 || x >= Image_->width() || y >= Image_->height())
        return;
    // Written as a plain copy; the pen and its mode are not used.
    const TPixels32 px = Pixels32();
    if (px.Bits)
        px.Bits[std::ptrdiff_t(y) * px.Stride + x] = Argb(c);
    else
        Image_->setPixelColor(x, y, Q(c));
}

TRect TRasterCanvas::ClipRect() const
{
    return Image_ ? TRect{0, 0, Image_->width(), Image_->height()} : TRect{};
}

void TRasterCanvas::Rebind(QImage* image)
{
    // The painter must be ended while the old image is still the device; the next drawing call
    // then opens it on the new one.
    Flush();
    Image_ = image;
    Device_ = image;
}

// ---------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

// Reading through Image() finishes any drawing open on the other bitmap. Its canvas is not taken
// over, since that one points at the other's image; a new one is made on demand.
TBitmap::TBitmap(const TBitmap& other) : TGraphic(), Monochrome(other.Monochrome), Image_(other.Image()) {}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this != &other) {
        Assign(other.Image());
        Monochrome = other.Monochrome;
    }
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height)
{
    // Negative sizes count as 0, and a zero in either direction leaves a null image. Otherwise the
    // old picture stays at the top left, cut off when shrinking and with white added when growing.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    // An open painter still refers to the old buffer, so it is ended before the image is copied
    // and replaced.
    if (Canvas_)
        Canvas_->Flush();
    QImage image;
    if (width > 0 && height > 0) {
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        if (!Image_.isNull()) {
            QPainter p(&image);
            p.drawImage(0, 0, Image_);
        }
    }
    Image_ = image;
    if (Canvas_)
        Canvas_->Rebind(&Image_);
}

TCanvas& TBitmap::Canvas()
{
    if (!Canvas_)
        Canvas_ = std::make_unique<TRasterCanvas>(&Image_);
    return *Canvas_;
}

// Ends the canvas's painter first, so the caller sees finished pixels and may change or replace
// them. Drawing on the canvas afterwards opens it again.
QImage& TBitmap::Image()
{
    if (Canvas_)
        Canvas_->Flush();
    return Image_;
}

const QImage& TBitmap::Image() const
{
    if (Canvas_)
        Canvas_->Flush();
    return Image_;
}

void TBitmap::Assign(const QImage& image)
{
    if (Canvas_)
        Canvas_->Flush();
    // Held as RGB32 so that the canvas gets direct pixels; thin lines and the mixing pen modes
    // depend on them.
    Image_ = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

namespace {

// Reads a little-endian number of up to four bytes: 0x34 0x12 gives 0x1234. The caller must have
// checked that the bytes exist.
uint32_t Le(const QByteArray& b, qsizetype at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// Qt's readers paint what they got of a cut-off file and say nothing, so the
// two formats the maps use are checked for their whole length first.
bool LooksTruncated(const QByteArray& b)
{
    // 26 bytes are the 14-byte file header and the shortest, 12-byte, picture header; the fields
    // read below lie within them or are covered by the check for 34.
    if (b.size() >= 26 && b.startsWith("BM")) {
        const uint32_t offBits = Le(b, 10, 4), headerSize = Le(b, 14, 4);
        int64_t width = 0, height = 0;
        uint32_t bitCount = 0, compression = 0;
        if (headerSize == 12) {
            width = Le(b, 18, 2);
            height = Le(b, 20, 2);
            bitCount = Le(b, 24, 2);
        } else if (headerSize >= 40 && b.size() >= 34) {
            // Signed, because a negative height marks rows stored from the top down; only its
            // absolute value counts for the length.
            width = int32_t(Le(b, 18, 4));
            height = int32_t(Le(b, 22, 4));
            bitCount = Le(b, 28, 2);
            compression = Le(b, 30, 4);
        } else {
            return false; // the reader judges
        }
        if (compression != 0 && compression != 3)
            return false; // run-length data has no fixed length
        // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
        // words, or 32 bytes.
        const int64_t rowBytes = (std::abs(width) * bitCount + 31) / 32 * 4;
        return int64_t(b.size()) < int64_t(offBits) + rowBytes * std::abs(height);
    }
    if (b.size() >= 2 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
        // The entropy-coded data never holds a marker, so the end-of-image
        // marker must follow the last start-of-scan.
        const qsizetype sos = b.lastIndexOf(QByteArray("\xFF\xDA", 2));
        // A file that ends before its first scan counts as cut off too.
        return sos < 0 || b.indexOf(QByteArray("\xFF\xD9", 2), sos) < 0;
    }
    return false;
}

} // namespace

void TBitmap::LoadFromFile(const std::string& path)
{
    const std::string message = "Не удалось открыть рисунок " + path;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(path, message);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileError(path, message);
    // Checked before decoding; the present picture is replaced only by Assign, so a load that
    // throws leaves it as it was.
    if (LooksTruncated(bytes))
        throw EFileError(path, message + ": файл обрезан");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Pixels are kept as stored; an orientation noted in the file is not applied.
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw EFileError(path, message + ": формат не распознан или файл повреждён");
    Assign(image);
    // Taken from the decoded image, because Assign has made the held one 32 bits deep.
    Monochrome = image.depth() == 1;
}

void TBitmap::SaveToFile(const std::string& path) const
{
    std::string ext = ExtractFileExt(path);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // Any extension not named below, or none at all, is written as BMP.
    const char* format = "BMP";
    if (ext == ".jpg" || ext == ".jpeg")
        format = "JPEG";
    else if (ext == ".png")
        format = "PNG";
    // Encoded in memory first, so a failed encoding leaves the target file untouched;
    // AtomicWriteFile then replaces it in one go.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (std::string(format) == "JPEG")
        writer.setQuality(90);
    const QImage& image = Image();
    if (image.isNull() || !writer.write(image))
        throw EFileError(path, "Не удалось записать рисунок " + path);
    AtomicWriteFile(path, std::string_view(bytes.constData(), size_t(bytes.size())));
}

void TBitmap::PaintTo(QPainter& painter, const QRect& target) const
{
    // Tested before Image() is called, since that would flush the canvas and end the painter that
    // is drawing.
    if (painter.device() == &Image_) {
        // Drawn onto itself: its own painter is the one at work, so it is not
        // finished; the picture so far is copied instead.
        const QImage copy = Image_.copy();
        painter.drawImage(target, copy);
        return;
    }
    const QImage& image = Image();
    if (image.isNull())
        return;
    // At equal size the picture is placed by its corner alone, without scaling.
    if (target.size() == image.size())
        painter.drawImage(target.topLeft(), image);
    else
        painter.drawImage(target, image);
}
