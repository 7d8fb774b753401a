#include "print/PrnZaramOformlUnit.h"

#include "common/DVarGlob.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/NazDraw.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"
#include "print/ZarmOformUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

const char* const SheetFrameCornersMessage = "Рамка листа не выведена: углы листа не заданы или заданы неверно";
const char* const SheetFrameScaleMessage = "Рамка листа не выведена: масштаб печати не задан";

namespace {

constexpr double kFalseEasting = 500000.0;
// Device units a millimetre of paper on the large-format route.
constexpr long double kLargeFormatSF = 11.8172278L;
// Device coordinates are held within ±2^29, so that a few lengths added to
// one never leave the 32-bit range; a sheet must lie well inside it.
constexpr int64_t kDeviceLimit = int64_t{1} << 29;
constexpr int64_t kSheetLimit = int64_t{1} << 27;
// More grid lines than this in one direction is no kilometre grid.
constexpr double kMaxGridLines = 100000;

int32_t Clamp(int64_t v)
{
    return static_cast<int32_t>(v > kDeviceLimit ? kDeviceLimit : v < -kDeviceLimit ? -kDeviceLimit : v);
}

TPoint Pt(int64_t x, int64_t y) { return TPoint{Clamp(x), Clamp(y)}; }

void Seg(TCanvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    c.MoveTo(Clamp(x1), Clamp(y1));
    c.LineTo(Clamp(x2), Clamp(y2));
}
void Seg(TCanvas& c, const TPoint& a, const TPoint& b) { Seg(c, a.x, a.y, b.x, b.y); }

// A level or turned text: its top-left corner at (x1, y1), toward (x2, y2).
void Text(TCanvas& c, const std::string& text, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    PrintRotatedText(c, text, Clamp(x1), Clamp(y1), Clamp(x2), Clamp(y2));
}

void SetFont(TCanvas& c, const char* face, int32_t size)
{
    c.Font.Name = face;
    c.Font.Style = 0;
    c.Font.Size = size;
}

// Pascal's Frac: the part after the point, with the value's sign.
double Frac(double v) { return v - std::trunc(v); }

// The print geometry: device units per metre and per millimetre, the margin,
// and the origin of the device rule (the inner ring's maxX and minY).
struct TGeom {
    long double SF = 0;
    double DF = 0;
    int32_t MarginPx = 0;
    double MaxX = 0;
    double MinY = 0;

    TGeom(double df, double scale, int32_t margin)
        : SF(static_cast<long double>(scale) * df / 1000), DF(df), MarginPx(RoundEven(margin * SF))
    {
    }
    bool Sound() const { return std::isfinite(SF) && SF > 0 && std::isfinite(DF) && DF > 0; }

    // n millimetres of paper in device units.
    int32_t Mm(double n) const { return RoundMul(n, SF); }

    TPoint Plane(double X, double Y) const
    {
        return Pt(MarginPx + int64_t{Clamp(RoundEven64(LdMul(DF, static_cast<long double>(Y) - MinY)))},
                  MarginPx + int64_t{Clamp(RoundEven64(LdMul(DF, static_cast<long double>(MaxX) - X)))});
    }
    TPoint Plane(const TXY& p) const { return Plane(p.X, p.Y); }
    TPoint Geo(double B, double L) const
    {
        double X = 0, Y = 0;
        Mblxy(B, L, AxialMeridian, X, Y);
        return Plane(X, Y + kFalseEasting);
    }
};

// The plane ring of four corners (north-west first), closed.
TDn GeoRing(const TDn& C)
{
    TDn ring;
    for (int i = 0; i < 4; ++i) {
        double X = 0, Y = 0;
        Mblxy(C[i].X, C[i].Y, AxialMeridian, X, Y);
        ring.push_back(TXY{X, Y + kFalseEasting});
    }
    ring.push_back(ring[0]);
    return ring;
}

TDn ViewRing()
{
    return TDn{{ViewXTop, ViewYLeft},
               {ViewXTop, ViewYRight},
               {ViewXBottom, ViewYRight},
               {ViewXBottom, ViewYLeft},
               {ViewXTop, ViewYLeft}};
}

struct TExtremes {
    double MaxX, MinX, MaxY, MinY;
};
TExtremes Extremes(const TDn& ring)
{
    TExtremes e{ring[0].X, ring[0].X, ring[0].Y, ring[0].Y};
    for (int i = 1; i < 4; ++i) {
        e.MaxX = std::max(e.MaxX, ring[i].X);
        e.MinX = std::min(e.MinX, ring[i].X);
        e.MaxY = std::max(e.MaxY, ring[i].Y);
        e.MinY = std::min(e.MinY, ring[i].Y);
    }
    return e;
}

TNn DeviceRing(const TGeom& g, const TDn& ring)
{
    TNn out;
    for (const TXY& p : ring) out.push_back(g.Plane(p));
    return out;
}

// Corners a frame can be built on: four finite angles within ±90° and ±360°,
// the north above the south and the east beyond the west.
bool SoundCorners(const TDn& C)
{
    if (C.size() < 4) return false;
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(C[i].X) || !std::isfinite(C[i].Y)) return false;
        if (std::abs(C[i].X) > std::numbers::pi / 2 || std::abs(C[i].Y) > 2 * std::numbers::pi) return false;
    }
    return C[0].X > C[3].X && C[1].Y > C[0].Y;
}

// A device ring of positive height and width, well inside the device range.
bool SoundRing(const TNn& D)
{
    if (D.size() < 4) return false;
    for (const TPoint& p : D)
        if (std::llabs(p.x) > kSheetLimit || std::llabs(p.y) > kSheetLimit) return false;
    return D[1].x > D[0].x && D[3].y > D[0].y;
}

// Latitude and longitude of n mm of paper, from a corner set and its device
// ring: (B_NW − B_SW) / (R3.y − R0.y) × n × SF and (L_NE − L_NW) / (R1.x −
// R0.x) × n × SF.
struct TPaperAngles {
    long double PerB = 0, PerL = 0, SF = 0;
    TPaperAngles(const TDn& C, const TNn& R, long double sf)
        : PerB((static_cast<long double>(C[0].X) - C[3].X) / (R[3].y - R[0].y)),
          PerL((static_cast<long double>(C[1].Y) - C[0].Y) / (R[1].x - R[0].x)), SF(sf)
    {
    }
    double B(double n) const { return static_cast<double>(PerB * n * SF); }
    double L(double n) const { return static_cast<double>(PerL * n * SF); }
};

// Ten millimetres of paper must be a small angle on the sheet (at 1:1 000 000
// they are some 0.002 radians); a device ring of a unit or two for a whole
// sheet would make the walks along the sides endless.
bool SoundPaper(const TDn& C, const TNn& R, long double sf)
{
    const TPaperAngles e(C, R, sf);
    return std::abs(e.B(10)) < 0.1 && std::abs(e.L(10)) < 0.1;
}

// Degrees, minutes and seconds of an angle; seconds above 59.9 become 0 with
// a minute carried, 60 minutes 0 with a degree carried.
void SplitAngle(double A, double& d, double& m, double& s)
{
    Gra2(A, d, m, s);
    if (s > 59.9) {
        s = 0;
        m += 1;
    }
    if (m == 60) {
        m = 0;
        d += 1;
    }
}

bool OddMinute(double m) { return std::fmod(m, 2.0) != 0; }

std::string TwoDigitMinutes(int64_t m)
{
    if (m == 0) return "00";
    if (m >= 1 && m <= 9) return "0" + IntToStr(m);
    return FormatInt(m, 2);
}

// An angle as the labels show it: whole degrees, minutes and seconds.
// Seconds are shown whole, so a value that would read 60 (59.5 and above) is
// the next minute; 60 minutes are the next degree. Seconds count from 5.
struct TLabelDms {
    int64_t D = 0, M = 0, S = 0;
    bool HasSeconds = false;
};
TLabelDms LabelDms(double A)
{
    double d = 0, m = 0, s = 0;
    Gra2(A, d, m, s);
    int64_t whole = RoundEven64(s);
    if (s > 59.9 || whole >= 60) {
        s = 0;
        whole = 0;
        m += 1;
    }
    if (m == 60) {
        m = 0;
        d += 1;
    }
    return TLabelDms{static_cast<int64_t>(d), static_cast<int64_t>(m), whole, s >= 5};
}

// ---------------------------------------------------------------------------
// The sides of the frame, the ten-second scale and the minute band

// One side along a parallel (AlongL: B fixed, L runs) or a meridian (B runs),
// with a vertex at every whole minute between the ends.
void FrameSide(TCanvas& c, const TGeom& g, bool alongL, double fixed, double start, double end)
{
    auto dev = [&](double v) { return alongL ? g.Geo(fixed, v) : g.Geo(v, fixed); };
    TNn pts{dev(start)};
    double d = 0, m = 0, s = 0;
    SplitAngle(start, d, m, s);
    for (;;) {
        m += 1;
        if (m == 60) {
            m = 0;
            d += 1;
        }
        const double v = Rad2(d, m, 0);
        if (!(v < end)) break;
        pts.push_back(dev(v));
    }
    pts.push_back(dev(end));
    c.Polyline(pts);
}

// The four sides of a corner set, f mm beyond each corner.
void FrameSides(TCanvas& c, const TGeom& g, const TDn& C, const TNn& R, double f)
{
    const TPaperAngles e(C, R, g.SF);
    FrameSide(c, g, true, C[0].X, C[0].Y - e.L(f), C[1].Y + e.L(f)); // north
    FrameSide(c, g, false, C[2].Y, C[2].X - e.B(f), C[1].X + e.B(f)); // east
    FrameSide(c, g, true, C[3].X, C[3].Y - e.L(f), C[2].Y + e.L(f)); // south
    FrameSide(c, g, false, C[3].Y, C[3].X - e.B(f), C[0].X + e.B(f)); // west
}

// One side of the ten-second scale: circles every ten seconds, a tick of
// half-length n across the line at every whole minute.
void TenSecondSide(TCanvas& c, const TGeom& g, bool alongL, double fixed, double start, double end, int32_t n,
                   int32_t r)
{
    auto dev = [&](double v) { return alongL ? g.Geo(fixed, v) : g.Geo(v, fixed); };
    double d = 0, m = 0, s = 0;
    SplitAngle(start, d, m, s);
    int t = 10;
    while (t < s) t += 10;
    for (;;) {
        const double v = Rad2(d, m, t);
        if (!(v < end)) break;
        const TPoint p = dev(v);
        if (t < 60) {
            c.Ellipse(Clamp(int64_t{p.x} - r), Clamp(int64_t{p.y} - r), Clamp(int64_t{p.x} + r),
                      Clamp(int64_t{p.y} + r));
            t += 10;
        } else {
            if (alongL) Seg(c, p.x, int64_t{p.y} - n, p.x, int64_t{p.y} + n);
            else Seg(c, int64_t{p.x} - n, p.y, int64_t{p.x} + n, p.y);
            m += 1; // Rad2 takes minutes of 60 and more
            t = 10;
        }
    }
}

void TenSecondScale(TCanvas& c, const TGeom& g, const TDn& C, const TNn& D)
{
    const TPaperAngles e(C, D, g.SF);
    c.Pen.Width = g.Mm(0.1);
    const int32_t n = g.Mm(0.7);
    const int32_t r = g.Mm(0.125);
    TenSecondSide(c, g, true, C[0].X + e.B(8.75), C[0].Y, C[1].Y, n, r);  // north
    TenSecondSide(c, g, false, C[2].Y + e.L(8.75), C[2].X, C[1].X, n, r); // east
    TenSecondSide(c, g, true, C[3].X - e.B(8.75), C[3].Y, C[2].Y, n, r);  // south
    TenSecondSide(c, g, false, C[3].Y - e.L(8.75), C[3].X, C[0].X, n, r); // west
}

// One side of the minute band. Out is the device direction away from the
// sheet, Fwd the direction the side runs in (west to east, south to north).
struct TBandSide {
    bool AlongL;
    double Fixed, Start, End, Back;
    TPoint Out, Fwd;
};

void BandSide(TCanvas& c, const TGeom& g, const TBandSide& b, int k, int32_t thick)
{
    const int32_t thin = g.Mm(0.1);
    const int64_t o = g.Mm(0.25);
    auto dev = [&](double v) { return b.AlongL ? g.Geo(b.Fixed, v) : g.Geo(v, b.Fixed); };
    // p + a·Out + f·Fwd
    auto at = [&](const TPoint& p, int64_t a, int64_t f) {
        return Pt(p.x + a * b.Out.x + f * b.Fwd.x, p.y + a * b.Out.y + f * b.Fwd.y);
    };
    auto division = [&](const TPoint& p, const TPoint& q, bool filled) {
        c.Pen.Width = thin;
        Seg(c, at(p, o, 0), at(q, o, 0));
        Seg(c, at(p, -o, 0), at(q, -o, 0));
        if (filled) {
            c.Pen.Width = thick;
            Seg(c, at(p, 0, o / 2), at(q, 0, -(o / 2)));
        }
    };

    const TPoint before = dev(b.Start - b.Back);
    TPoint prev = dev(b.Start);
    c.Pen.Width = thin;
    Seg(c, at(before, o, -o), at(prev, o, 0));
    Seg(c, at(before, -o, o), at(prev, -o, 0));

    double d = 0, m = 0, s = 0;
    SplitAngle(b.Start, d, m, s);
    for (;;) {
        m += k;
        if (m == 60) {
            m = 0;
            d += 1;
        }
        const double v = Rad2(d, m, 0);
        if (!(v < b.End)) break;
        const TPoint next = dev(v);
        division(prev, next, OddMinute(m));
        prev = next;
    }
    const TPoint last = dev(b.End);
    division(prev, last, OddMinute(m));

    const TPoint beyond = dev(b.End + b.Back);
    c.Pen.Width = thin;
    Seg(c, at(last, o, 0), at(beyond, o, o));
    Seg(c, at(last, -o, 0), at(beyond, -o, -o));
}

void MinuteBand(TCanvas& c, const TGeom& g, const TDn& C, const TNn& D, int k, double scale)
{
    const TPaperAngles e(C, D, g.SF);
    const int32_t thick = scale < 200000 ? g.Mm(0.5) : g.Mm(0.1);
    const TPoint up{0, -1}, down{0, 1}, left{-1, 0}, right{1, 0};
    const double bB = e.B(8), bL = e.L(8);
    BandSide(c, g, {true, C[0].X + bB, C[0].Y, C[1].Y, bL, up, right}, k, thick);    // north
    BandSide(c, g, {false, C[2].Y + bL, C[2].X, C[1].X, bB, right, up}, k, thick);  // east
    BandSide(c, g, {true, C[3].X - bB, C[3].Y, C[2].Y, bL, down, right}, k, thick); // south
    BandSide(c, g, {false, C[3].Y - bL, C[3].X, C[0].X, bB, left, up}, k, thick);   // west
}

// ---------------------------------------------------------------------------
// Corner labels and the centre cross

void CornerLabels(TCanvas& c, const TGeom& g, const TDn& C, const TNn& D)
{
    const int64_t l = g.Mm(2.5), m = 2 * l, o = g.Mm(3.2), t = l / 4;
    const int64_t a = RoundEven64(1.8L * l), b = g.Mm(6.2), cc = RoundEven64(1.5L * l);
    std::string deg, min;
    bool sec = false;
    // A latitude's minutes text stands between the inner frame and the
    // minute band (whose inner line is 7.75 mm out): it keeps its place when
    // it fits there as measured, else it stands a third of l off the frame,
    // in a smaller size when even that is too narrow. The font is put back
    // after the text.
    const int64_t room = g.Mm(7.5), gap = l / 3;
    const int32_t fontSize = c.Font.Size;
    auto minutesAt = [&](const std::string& text, int64_t corner, int64_t x, bool east) {
        int64_t w = c.TextWidth(text);
        const bool fits = east ? (x - corner) + w <= room : corner - x <= room && x + w <= corner;
        if (fits) return x;
        for (int i = 0; i < 8 && w + gap > room && c.Font.Size > 1; ++i) {
            const long double k = static_cast<long double>(room - gap) / static_cast<long double>(w);
            c.Font.Size = std::max(1, std::min(c.Font.Size - 1, static_cast<int32_t>(std::floor(c.Font.Size * k))));
            w = c.TextWidth(text);
        }
        return east ? corner + gap : corner - gap - w;
    };
    auto minutesText = [&](const std::string& text, int64_t corner, int64_t x, bool east, int64_t y, int64_t x2,
                           int64_t y2) {
        const int64_t at = minutesAt(text, corner, x, east);
        Text(c, text, at, y, x2 + (at - x), y2);
        c.Font.Size = fontSize;
    };

    // B north-west
    FrameAngleTexts(C[0].X, deg, min, sec);
    Text(c, deg, D[0].x - m, D[0].y - o, D[1].x, D[1].y - o);
    minutesText(min, D[0].x, D[0].x - (sec ? 3 * l : 2 * l), false, D[0].y + t, D[1].x, D[1].y + t);
    // L north-west
    FrameAngleTexts(C[0].Y, deg, min, sec);
    Text(c, deg, D[0].x - a, D[0].y - b, D[1].x, D[1].y - b);
    Text(c, min, D[0].x + t, D[0].y - b, D[1].x, D[1].y - b);
    // B north-east
    FrameAngleTexts(C[1].X, deg, min, sec);
    Text(c, deg, D[1].x + l, D[1].y - o, D[1].x + 3 * l, D[1].y - o);
    minutesText(min, D[1].x, D[1].x + (sec ? l / 3 : l), true, D[1].y + t, D[1].x + m, D[1].y + t);
    // L north-east
    FrameAngleTexts(C[1].Y, deg, min, sec);
    Text(c, deg, D[1].x - a, D[1].y - b, D[1].x + m, D[1].y - b);
    Text(c, min, D[1].x + t, D[1].y - b, D[1].x + m, D[1].y - b);
    // B south-east
    FrameAngleTexts(C[2].X, deg, min, sec);
    Text(c, deg, D[2].x + l, D[2].y - o, D[2].x + m, D[2].y - o);
    minutesText(min, D[2].x, D[2].x + (sec ? l / 3 : l), true, D[2].y + t, D[2].x + m, D[2].y + t);
    // L south-east
    FrameAngleTexts(C[2].Y, deg, min, sec);
    Text(c, deg, D[2].x - a, D[2].y + cc, D[2].x + m, D[2].y + cc);
    Text(c, min, D[2].x + t, D[2].y + cc, D[2].x + m, D[2].y + cc);
    // B south-west
    FrameAngleTexts(C[3].X, deg, min, sec);
    Text(c, deg, D[3].x - m, D[3].y - o, D[2].x, D[2].y - o);
    minutesText(min, D[3].x, D[3].x - (sec ? 3 * l : 2 * l), false, D[3].y + t, D[2].x, D[2].y + t);
    // L south-west
    FrameAngleTexts(C[3].Y, deg, min, sec);
    Text(c, deg, D[3].x - a, D[3].y + cc, D[2].x, D[2].y + cc);
    Text(c, min, D[3].x + t, D[3].y + cc, D[2].x, D[2].y + cc);
}

void CentreCross(TCanvas& c, const TGeom& g, const TDn& C)
{
    const double B = (C[0].X + C[3].X) / 2, L = (C[0].Y + C[1].Y) / 2;
    const TPoint p = g.Geo(B, L);
    const int64_t t = g.Mm(8), one = g.Mm(1);
    Seg(c, p.x - t, p.y, p.x + t, p.y);
    Seg(c, p.x, p.y - t, p.x, p.y + t);

    const TLabelDms b = LabelDms(B), l = LabelDms(L);
    Text(c, FormatInt(b.D, 2) + "°" + TwoDigitMinutes(b.M) + "'", p.x - t, p.y + one, p.x + t, p.y + one);
    Text(c, FormatInt(l.D, 2) + "°", p.x + one, p.y + t / 2, p.x + one, p.y - t);
    Text(c, TwoDigitMinutes(l.M) + "'", p.x + one, p.y - one, p.x + one, p.y - t);
}

// The frame of a plane sheet: the view's rectangle and an outer frame
// 9.65 mm outside it.
void PlaneFrame(TCanvas& c, const TGeom& g, const TNn& D)
{
    c.Pen.Width = g.Mm(0.1);
    c.Polyline(D);
    const int64_t e = g.Mm(9.65);
    const TNn outer{Pt(D[0].x - e, D[0].y - e), Pt(D[1].x + e, D[1].y - e), Pt(D[2].x + e, D[2].y + e),
                    Pt(D[3].x - e, D[3].y + e), Pt(D[0].x - e, D[0].y - e)};
    c.Pen.Width = g.Mm(0.7);
    c.Polyline(outer);
}

// ---------------------------------------------------------------------------
// Kilometre grid helpers

std::string Chars(const std::string& s, size_t from, size_t n) { return from < s.size() ? s.substr(from, n) : ""; }

} // namespace

// ---------------------------------------------------------------------------

void FrameAngleTexts(double Angle, std::string& Degrees, std::string& Minutes, bool& HasSeconds)
{
    const TLabelDms a = LabelDms(Angle);
    Degrees = FormatInt(a.D, 2) + "°";
    Minutes = TwoDigitMinutes(a.M) + "'";
    HasSeconds = a.HasSeconds;
    if (HasSeconds) Minutes += FormatInt(a.S, 2) + "\"";
}

void PrnKmGrid(TCanvas& Canvas, const TDn& /*Corners*/, const TDn& Ring, double maxX, double minX, double maxY,
               double minY, double DF, double Scale, int32_t G, int32_t Margin, double FF)
{
    TGeom g(DF, Scale, Margin);
    g.MaxX = maxX;
    g.MinY = minY;
    Canvas.Pen.Width = g.Mm(0.1);
    if (G <= 0 || Ring.size() < 4 || !g.Sound()) return;

    const int64_t T = g.Mm(7.6);
    const int64_t mm2 = g.Mm(2), mm3 = g.Mm(3), mm4 = g.Mm(4), mm5 = g.Mm(5), mm6 = g.Mm(6), mm7 = g.Mm(7),
                  mm8 = g.Mm(8), mm07 = g.Mm(0.7), mm15 = g.Mm(1.5), mm32 = g.Mm(3.2), mm35 = g.Mm(3.5),
                  mm55 = g.Mm(5.5), mm56 = g.Mm(5.6), mm76 = g.Mm(7.6);
    const int32_t smallSize = RoundMul(10, FF), largeSize = RoundMul(18, FF);
    auto label = [&](const std::string& s, int64_t x, int64_t y) { Text(Canvas, s, x, y, x + 2 * T, y); };

    double d0 = 0, m0 = 0, s0 = 0;
    Gra2(AxialMeridian, d0, m0, s0);
    const std::string zone = IntToStr(static_cast<int64_t>(std::trunc(d0 / 6)) + 1);

    const TXY nw = Ring[0], ne = Ring[1], se = Ring[2], sw = Ring[3];
    const TPoint NW = g.Plane(nw), NE = g.Plane(ne), SE = g.Plane(se), SW = g.Plane(sw);

    // Lines of constant X, lowered to multiples of the step.
    auto lowered = [&](double v) {
        const double f = Frac(v / G);
        return f != 0 ? v - G * f : v;
    };
    const double X0 = lowered(std::trunc(minX / 1000) * 1000);
    const double X1 = lowered(std::trunc(maxX / 1000) * 1000);
    const double nLines = std::trunc((X1 - X0) / G);
    // Lines of constant Y, the first raised to a multiple of the step.
    double Y0 = std::trunc(minY / 1000) * 1000;
    if (Frac(Y0 / G) != 0) Y0 += G - G * Frac(Y0 / G);
    const double Y1 = std::trunc(maxY / 1000) * 1000;
    const double vLines = static_cast<double>(RoundEven64((static_cast<long double>(Y1) - Y0) / G));
    if (!(std::abs(nLines) <= kMaxGridLines) || !(std::abs(vLines) <= kMaxGridLines)) return;
    const int N = static_cast<int>(nLines), V = static_cast<int>(vLines);

    // Every grid line is clipped to the sheet by its true crossings with the
    // four sides, so that a line crossing the sheet is drawn however far a
    // side drifts across the grid (a sheet at a zone's edge), and none
    // leaves the frame. An end on the side the line meets squarely (west and
    // east for northings, north and south for eastings) carries the tick
    // outside the frame; an end on another side stops at the frame.
    struct TClip {
        bool Crosses = false;
        TXY Low, High;            // the ends: smallest and largest of the running coordinate
        bool LowOnSide = false, HighOnSide = false;
    };
    // alongY: a line of constant X (running in Y), else of constant Y.
    auto clip = [&](double v, bool alongY, const TXY (&sides)[4][2], const bool (&square)[4]) {
        TClip r;
        double lo = 0, hi = 0;
        for (int i = 0; i < 4; ++i) {
            const TXY& a = sides[i][0];
            const TXY& b = sides[i][1];
            const double av = alongY ? a.X : a.Y, bv = alongY ? b.X : b.Y;
            if (av == bv || (av - v) * (bv - v) > 0) continue;
            const double t = (v - av) / (bv - av);
            const TXY p = alongY ? TXY{v, a.Y + t * (b.Y - a.Y)} : TXY{a.X + t * (b.X - a.X), v};
            const double run = alongY ? p.Y : p.X;
            if (!r.Crosses || run < lo || (run == lo && square[i])) {
                if (!r.Crosses || run < lo) r.LowOnSide = false;
                r.Low = p, lo = run, r.LowOnSide = r.LowOnSide || square[i];
            }
            if (!r.Crosses || run > hi || (run == hi && square[i])) {
                if (!r.Crosses || run > hi) r.HighOnSide = false;
                r.High = p, hi = run, r.HighOnSide = r.HighOnSide || square[i];
            }
            r.Crosses = true;
        }
        r.Crosses = r.Crosses && hi > lo;
        return r;
    };
    const TXY sides[4][2] = {{nw, sw}, {ne, se}, {nw, ne}, {sw, se}}; // west, east, north, south
    const bool westEast[4] = {true, true, false, false}, northSouth[4] = {false, false, true, true};

    // Northing lines: west and east ends on the sheet's outline.
    std::vector<TXY> west, east;
    std::vector<TPoint> lefts, rights, leftFrame, rightFrame;
    std::vector<char> crossesN, onWest, onEast;
    for (int k = 0; k <= N; ++k) {
        const double X = X0 + static_cast<double>(k) * G;
        const TClip r = clip(X, true, sides, westEast);
        const TXY w = r.Crosses ? r.Low : TXY{X, 0}, e = r.Crosses ? r.High : TXY{0, 0};
        west.push_back(w);
        east.push_back(e);
        const TPoint pw = g.Plane(w), pe = g.Plane(e);
        crossesN.push_back(r.Crosses);
        onWest.push_back(r.Crosses && r.LowOnSide);
        onEast.push_back(r.Crosses && r.HighOnSide);
        leftFrame.push_back(pw);
        rightFrame.push_back(pe);
        lefts.push_back(onWest.back() ? Pt(pw.x - T, pw.y) : pw);
        rights.push_back(onEast.back() ? Pt(pe.x + T, pe.y) : pe);
    }

    // Easting lines: south and north ends on the sheet's outline.
    std::vector<TXY> south, north;
    std::vector<TPoint> tops, bottoms, topFrame, bottomFrame;
    std::vector<char> crossesE, onNorth, onSouth;
    for (int j = 0; j <= V; ++j) {
        const double Y = Y0 + static_cast<double>(j) * G;
        const TClip r = clip(Y, false, sides, northSouth);
        const TXY s = r.Crosses ? r.Low : TXY{0, Y}, n = r.Crosses ? r.High : TXY{0, 0};
        south.push_back(s);
        north.push_back(n);
        const TPoint pn = g.Plane(n), ps = g.Plane(s);
        crossesE.push_back(r.Crosses);
        onNorth.push_back(r.Crosses && r.HighOnSide);
        onSouth.push_back(r.Crosses && r.LowOnSide);
        topFrame.push_back(pn);
        bottomFrame.push_back(ps);
        tops.push_back(onNorth.back() ? Pt(pn.x, pn.y - T) : pn);
        bottoms.push_back(onSouth.back() ? Pt(ps.x, ps.y + T) : ps);
    }

    // Easting lines, drawn.
    for (int j = 0; j <= V; ++j) {
        if (!crossesE[j]) continue;
        const TPoint tp = tops[j], bt = bottoms[j];
        const bool tickTop = onNorth[j], tickBottom = onSouth[j];
        if (tickTop && ((NE.x - tp.x <= mm5 && tp.x < NE.x) || (tp.x - NW.x <= mm5 && tp.x > NW.x))) {
            Seg(Canvas, tp.x, tp.y + T, tp.x, tp.y + mm5);
            Seg(Canvas, tp.x, tp.y, tp.x, tp.y + mm2);
        }
        if (tickBottom && ((SE.x - bt.x <= mm5 && bt.x < SE.x) || (bt.x - SW.x <= mm5 && bt.x > SW.x))) {
            Seg(Canvas, bt.x, bt.y - T, bt.x, bt.y - mm5);
            Seg(Canvas, bt.x, bt.y, bt.x, bt.y - mm15);
        }
        const bool topFree = tickTop && tp.x - NW.x > mm4 && NE.x - tp.x > mm5;
        const bool bottomFree = tickBottom && bt.x - SW.x > mm5 && SE.x - bt.x > mm5;
        if (Scale > 100000) {
            if (topFree) Seg(Canvas, tp.x, tp.y, tp.x, tp.y + T);
            if (bottomFree) Seg(Canvas, bt.x, bt.y, bt.x, bt.y - T);
        } else {
            const TPoint a = topFree ? tp : topFrame[j], b = bottomFree ? bt : bottomFrame[j];
            Seg(Canvas, a, b);
        }
    }

    // Northing lines, drawn.
    for (int k = 0; k <= N; ++k) {
        if (!crossesN[k]) continue;
        const TPoint lf = lefts[k], rt = rights[k];
        const bool tickLeft = onWest[k], tickRight = onEast[k];
        if (tickLeft && ((SW.y - lf.y <= mm3 && lf.y < SW.y) || (lf.y - NW.y <= mm3 && lf.y > NW.y))) {
            Seg(Canvas, lf.x + T, lf.y, lf.x + mm55, lf.y);
            Seg(Canvas, lf.x, lf.y, lf.x + mm2, lf.y);
        }
        if (tickRight && ((SE.y - rt.y <= mm3 && rt.y < SE.y) || (rt.y - NE.y <= mm3 && rt.y > NE.y))) {
            Seg(Canvas, rt.x - T, rt.y, rt.x - mm55, rt.y);
            Seg(Canvas, rt.x, rt.y, rt.x - mm2, rt.y);
        }
        const bool leftFree = tickLeft && SW.y - lf.y > mm3 && lf.y - NW.y > mm3;
        const bool rightFree = tickRight && SE.y - rt.y > mm3 && rt.y - NE.y > mm3;
        if (Scale > 100000) {
            if (leftFree) Seg(Canvas, lf.x, lf.y, lf.x + T, lf.y);
            if (rightFree) Seg(Canvas, rt.x, rt.y, rt.x - T, rt.y);
        } else {
            const TPoint a = leftFree ? lf : leftFrame[k], b = rightFree ? rt : rightFrame[k];
            Seg(Canvas, a, b);
        }
    }

    // Easting labels: the zone and the first digit small, the next two large.
    bool topFlag = false, bottomFlag = false;
    for (int j = 0; j <= V; ++j) {
        const TPoint tp = tops[j], bt = bottoms[j];
        const std::string numTop = IntToStr(RoundEven64(static_cast<long double>(north[j].Y) / 1000));
        const std::string numBottom = IntToStr(RoundEven64(static_cast<long double>(south[j].Y) / 1000));
        if (onNorth[j] && tp.x > NW.x) {
            const std::string small = zone + Chars(numTop, 0, 1), large = Chars(numTop, 1, 2);
            if (j == 0 || ((j == 1 || j == 2) && !topFlag) || large == "00") {
                Canvas.Font.Size = smallSize;
                if (tp.x - NW.x > mm76 && NE.x - tp.x > mm7) {
                    label(small, tp.x - mm35, tp.y + T / 8);
                    topFlag = true;
                } else {
                    topFlag = false;
                }
            }
            if (j == V) {
                Canvas.Font.Size = smallSize;
                if (NE.x - tp.x < mm8 || tp.x > NE.x) {
                    if (j > 0) label(small, tops[j - 1].x - mm35, tops[j - 1].y + T / 8);
                } else if (NE.x - tp.x > mm7) {
                    label(small, tp.x - mm35, tp.y + T / 8);
                }
            }
            Canvas.Font.Size = largeSize;
            if (tp.x - NW.x > mm8 && NE.x - tp.x > mm8) label(large, tp.x + T / 10, tp.y + T / 8);
        }
        if (onSouth[j] && bt.x > SW.x) {
            const std::string small = zone + Chars(numBottom, 0, 1), large = Chars(numBottom, 1, 2);
            if (j == 0 || ((j == 1 || j == 2) && !bottomFlag) || large == "00") {
                Canvas.Font.Size = smallSize;
                if (bt.x - SW.x > mm8) {
                    bottomFlag = true;
                    if (SE.x - bt.x > mm7) label(small, bt.x - mm35, bt.y - mm35);
                } else {
                    bottomFlag = false;
                }
            }
            if (j == V) {
                Canvas.Font.Size = smallSize;
                if (SE.x - bt.x < mm76 || bt.x > SE.x) {
                    if (j > 0) label(small, bottoms[j - 1].x - mm35, bottoms[j - 1].y - mm35);
                } else if (SE.x - bt.x > mm7) {
                    label(small, bt.x - mm35, bt.y - mm35);
                }
            }
            Canvas.Font.Size = largeSize;
            if (SE.x - bt.x > mm76 && bt.x - SW.x > mm8) label(large, bt.x + T / 10, bt.y - mm35);
        }
    }

    // Northing labels: the first two digits small, the next two large.
    bool leftFlag = false, rightFlag = false;
    for (int k = 0; k <= N; ++k) {
        const TPoint lf = lefts[k], rt = rights[k];
        if (onWest[k] && SW.y - lf.y > mm3) {
            const std::string num = IntToStr(RoundEven64(static_cast<long double>(west[k].X) / 1000));
            const std::string small = Chars(num, 0, 2), large = Chars(num, 2, 2);
            auto both = [&] {
                Canvas.Font.Size = smallSize;
                label(small, lf.x + T / 10, lf.y - mm35);
                Canvas.Font.Size = largeSize;
                label(large, lf.x + mm32, lf.y - mm35);
            };
            const TPoint lastLeft = lefts[N];
            if (k == 1 || (k == 2 && !leftFlag) || large == "00") {
                both();
                leftFlag = true;
            } else if (k == N - 1 && (lastLeft.y - NW.y < mm5 || lastLeft.y < NW.y)) {
                both();
            } else if (k == N) {
                if (lf.y - NW.y >= mm5 && lf.y >= NW.y) both();
            } else if (1 < k && k < N && lf.y - NW.y > mm76) {
                Canvas.Font.Size = largeSize;
                label(large, lf.x + mm07, lf.y - mm35);
            }
        }
        if (onEast[k] && SE.y - rt.y > mm3) {
            const std::string num = IntToStr(RoundEven64(static_cast<long double>(east[k].X) / 1000));
            const std::string small = Chars(num, 0, 2), large = Chars(num, 2, 2);
            if (k == 1 || (k == 2 && !rightFlag) || large == "00") {
                Canvas.Font.Size = smallSize;
                label(small, rt.x - mm6, rt.y - mm35);
                rightFlag = true;
            }
            if (k == N) {
                Canvas.Font.Size = smallSize;
                if (rt.y - NE.y < mm76 || rt.y < NE.y) {
                    if (k > 0) label(small, rights[k - 1].x - mm6, rights[k - 1].y - mm35);
                } else {
                    label(small, rt.x - mm6, rt.y - mm35);
                }
            }
            Canvas.Font.Size = largeSize;
            if (rt.y - NE.y > mm56) label(large, rt.x - mm4, rt.y - mm35);
        }
        if (2 < k && k < N - 1) leftFlag = rightFlag = false;
    }
}

void PrnSheetFrame(TCanvas& Canvas, int32_t GridStep, const TDn& Corners, double DeviceFactor, double Scale,
                   int32_t Margin, double FontFactor)
{
    Canvas.Pen.Color = clBlack;
    Canvas.Font.Color = clBlack;
    ScreenPoints.clear();

    TGeom g(DeviceFactor, Scale, Margin);
    if (!g.Sound() || !std::isfinite(Scale)) {
        WorkPoints.clear();
        Ui().ShowMessage(SheetFrameScaleMessage);
        return;
    }
    const bool geographic = CoordKind == 2;
    if (geographic && !SoundCorners(Corners)) {
        WorkPoints.clear();
        Ui().ShowMessage(SheetFrameCornersMessage);
        return;
    }

    // The inner ring and its extremes.
    WorkPoints = geographic ? GeoRing(Corners) : ViewRing();
    const TDn inner = WorkPoints;
    const TExtremes x = Extremes(inner);
    g.MaxX = x.MaxX;
    g.MinY = x.MinY;
    const TNn D = DeviceRing(g, inner);
    if (!SoundRing(D)) {
        WorkPoints.clear();
        Ui().ShowMessage(SheetFrameCornersMessage);
        return;
    }
    if (geographic && !SoundPaper(Corners, D, g.SF)) {
        // a sheet a few device units across printed at a huge scale
        WorkPoints.clear();
        Ui().ShowMessage(SheetFrameScaleMessage);
        return;
    }

    Canvas.Pen.Style = psSolid;
    SetFont(Canvas, "T132", RoundMul(18, FontFactor));
    PrnKmGrid(Canvas, Corners, inner, x.MaxX, x.MinX, x.MaxY, x.MinY, DeviceFactor, Scale, GridStep, Margin,
              FontFactor);

    if (!geographic) {
        PlaneFrame(Canvas, g, D);
        ScreenPoints.clear();
        return;
    }

    SetFont(Canvas, "P131", RoundMul(18, FontFactor));
    CornerLabels(Canvas, g, Corners, D);
    if (Scale >= 50000) CentreCross(Canvas, g, Corners);
    Canvas.Pen.Width = g.Mm(0.1);
    if (Scale < 200000) TenSecondScale(Canvas, g, Corners, D);
    FrameSides(Canvas, g, Corners, D, 10);
    MinuteBand(Canvas, g, Corners, D, Scale >= 500000 ? 5 : 1, Scale);

    // The outer frame, 9.65 mm outside the inner one.
    Canvas.Pen.Width = g.Mm(0.7);
    const TPaperAngles e(Corners, D, g.SF);
    const double eB = e.B(9.65), eL = e.L(9.65);
    const TDn outer{{Corners[0].X + eB, Corners[0].Y - eL},
                    {Corners[1].X + eB, Corners[1].Y + eL},
                    {Corners[2].X - eB, Corners[2].Y + eL},
                    {Corners[3].X - eB, Corners[3].Y - eL}};
    WorkPoints = GeoRing(outer);
    const TNn R = DeviceRing(g, WorkPoints);
    FrameSides(Canvas, g, outer, R, 0);
    ScreenPoints.clear();
}

bool PrnFrameTexts(const std::string& MapFile, TCanvas& Canvas, const TDn& Corners, double DeviceFactor,
                   double Scale, int32_t Margin, double FontFactor)
{
    struct TEmptied {
        ~TEmptied()
        {
            WorkPoints.clear();
            ScreenPoints.clear();
        }
    } emptied;

    TZaramTexts texts;
    std::string message;
    if (!ReadZofFile(ZofFileName(MapFile), texts, message)) {
        Ui().MessageDlg(message, mtError, mbOK);
        return false;
    }

    TGeom g(DeviceFactor, Scale, Margin);
    const bool geographic = CoordKind == 2;
    if (!g.Sound() || !std::isfinite(Scale) || (geographic && !SoundCorners(Corners))) return true;
    Canvas.Pen.Width = g.Mm(0.1);

    // The inner ring. A plane sheet takes the corners of the view's
    // rectangle, and its texts stand at the same paper distances from it.
    WorkPoints = geographic ? GeoRing(Corners) : ViewRing();
    const TDn C = geographic ? TDn(Corners.begin(), Corners.begin() + 4) : TDn(WorkPoints.begin(), WorkPoints.begin() + 4);
    const TExtremes x = Extremes(WorkPoints);
    g.MaxX = x.MaxX;
    g.MinY = x.MinY;
    ScreenPoints = DeviceRing(g, WorkPoints);
    if (!SoundRing(ScreenPoints) || (geographic && !SoundPaper(C, ScreenPoints, g.SF))) return true;
    const std::function<TPoint(double, double)> dev = [&](double B, double L) {
        return geographic ? g.Geo(B, L) : g.Plane(B, L);
    };

    // The outer corners, 10 mm outside the sheet.
    const TPaperAngles ten(C, ScreenPoints, g.SF);
    const double p = ten.B(10), q = ten.L(10);
    const TDn O{{C[0].X + p, C[0].Y - q}, {C[1].X + p, C[1].Y + q}, {C[2].X - p, C[2].Y + q}, {C[3].X - p, C[3].Y - q}};
    if (geographic) {
        WorkPoints = GeoRing(O);
    } else {
        WorkPoints = O;
        WorkPoints.push_back(O[0]);
    }
    ScreenPoints = DeviceRing(g, WorkPoints);
    const TNn& S = ScreenPoints;
    if (!SoundRing(S)) return true;

    // Angles per device unit, and per millimetre of paper.
    const long double uB = (static_cast<long double>(O[0].X) - O[3].X) / (S[3].y - S[0].y);
    const long double uL = (static_cast<long double>(O[1].Y) - O[0].Y) / (S[1].x - S[0].x);
    auto mmB = [&](double n) { return static_cast<double>(n * g.SF * uB); };
    auto mmL = [&](double n) { return static_cast<double>(n * g.SF * uL); };
    auto unitsL = [&](long double w) { return static_cast<double>(w * uL); };
    const double Lc = (O[0].Y + O[1].Y) / 2, Ls = (O[3].Y + O[2].Y) / 2;

    Canvas.Font.Color = clBlack;
    auto put = [&](const std::string& text, double B1, double L1, double B2, double L2, int64_t down = 0) {
        const TPoint a = dev(B1, L1), b = dev(B2, L2);
        Text(Canvas, text, a.x, int64_t{a.y} + down, b.x, int64_t{b.y} + down);
    };
    auto len = [](const std::string& s) { return static_cast<long double>(Cp1251Length(s)); };
    // Text widths are estimated at so many device units a character of the
    // large-format route (300 dots an inch); another page holds them at its
    // own resolution, so that every route places the texts alike on paper.
    long double perUnit = g.SF / kLargeFormatSF;
    if (std::abs(perUnit - 1) < 1e-9L) perUnit = 1;
    auto est = [&](long double units) { return units * perUnit; };
    // A line centred on L at latitude B, estimated at w units a character.
    auto centred = [&](const std::string& text, double B, double L, double w) {
        const double half = unitsL(RoundEven64(est(w * len(text) / 2)));
        put(text, B, L - half, B, L + half);
    };
    const double ff = FontFactor;

    SetFont(Canvas, "P131", RoundMul(21, ff));
    put(texts.CoordSystem, O[0].X + mmB(12.4), O[0].Y + mmL(30), O[0].X + mmB(12.4), Lc);

    SetFont(Canvas, "Ch122", RoundMul(26, ff));
    {
        const double half = unitsL(est(16 * len(texts.Organisation)));
        put(texts.Organisation, O[0].X + mmB(14.4), Lc - half, O[0].X + mmB(14.4), Lc + half);
    }

    SetFont(Canvas, "D432", RoundMul(21, ff));
    put(texts.Stamp, O[1].X + mmB(15), O[1].Y - (unitsL(est(21 * len(texts.Stamp))) + mmL(10)), O[1].X + mmB(15),
        O[1].Y);

    SetFont(Canvas, "Ch122", RoundMul(21, ff));
    put(texts.TopLeft, O[0].X + mmB(5.4), O[0].Y + mmL(10), O[0].X + mmB(5.4), Lc);

    SetFont(Canvas, "Arial Narrow", RoundMul(43, ff));
    put(texts.TopRight, O[1].X + mmB(10), O[1].Y - (unitsL(est(43 * len(texts.TopRight))) + mmL(7)), O[1].X + mmB(10),
        O[1].Y);

    SetFont(Canvas, "P152", RoundMul(26, ff));
    centred(texts.TopCentre, O[0].X + mmB(7.5), Lc, 26);

    SetFont(Canvas, "Ch122", RoundMul(28, ff));
    centred(texts.ScaleText, O[3].X - mmB(4), Ls, 28);

    SetFont(Canvas, "P131", RoundMul(17, ff));
    centred(texts.ScaleWords, O[3].X - mmB(10), Ls, 17);
    centred(texts.Contours, O[3].X - mmB(21), Ls, 17);
    centred(texts.HeightSystem, O[3].X - mmB(24), Ls, 17);

    const int64_t lineStep = g.Mm(2.5);
    for (size_t i = 0; i < texts.Declination.size(); ++i) {
        std::string line;
        for (char ch : texts.Declination[i]) {
            if (ch == '%') line += "°";
            else line += ch;
        }
        put(line, O[3].X - mmB(4), O[3].Y + mmL(10), O[3].X - mmB(4), O[3].Y + mmL(50),
            static_cast<int64_t>(i) * lineStep);
    }
    for (size_t i = 0; i < texts.Imprint.size(); ++i)
        put(texts.Imprint[i], O[2].X - mmB(4), O[2].Y - mmL(50), O[2].X - mmB(4), O[2].Y,
            static_cast<int64_t>(i) * lineStep);

    // The scale bar below the middle of the south side.
    const TPoint a = dev(O[3].X - mmB(19.2), Ls - mmL(40));
    const TPoint b = dev(O[3].X - mmB(19.2), Ls + mmL(40));
    PrnScaleBar(Canvas, a.x, a.y, b.x, b.y, g.SF, Scale, g.MarginPx);
    return true;
}

void PrnScaleBar(TCanvas& Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, long double SF, double Scale,
                 int32_t /*MarginPx*/)
{
    (void)X2;
    // (more than a million device units a millimetre is no device)
    if (!std::isfinite(SF) || !(SF > 0) || SF > 1e6 || !std::isfinite(Scale)) return;
    const long double tenMm = LdMul(10, SF);
    const int64_t start = int64_t{X1} - RoundEven64(tenMm);

    // The division points; E is the bar's end.
    int64_t E = start;
    for (int i = 0; i < 9; ++i) E = RoundEven64(E + tenMm);
    const long double s = E == X1 ? 0.0L : static_cast<long double>(int64_t{Y2} - Y1) / (E - X1);
    auto yAt = [&](int64_t x, int64_t base) { return RoundEven64((x - X1) * s) + base; };

    const int64_t one = RoundEven64(SF);
    Seg(Canvas, X1, Y1, E, Y2);
    Seg(Canvas, X1, int64_t{Y1} - one, E, int64_t{Y2} - one);

    const int64_t h = static_cast<int64_t>(std::trunc(std::clamp(Scale / 100, -1e15, 1e15)));
    int64_t v = 2 * h;
    const bool kilometres = Scale >= 50000;
    const std::string unit = kilometres ? " км" : " метров";
    // |v| metres in kilometres, a decimal comma where they are not whole
    const auto Kilometres = [](int64_t v) {
        const int64_t m = std::llabs(v);
        std::string t = IntToStr(m / 1000);
        if (m % 1000 != 0) {
            std::string f = std::to_string(1000 + m % 1000).substr(1);
            while (!f.empty() && f.back() == '0') f.pop_back();
            t += "," + f;
        }
        return t;
    };
    const int64_t tick = RoundMul(2, SF), above = RoundMul(4.5, SF);

    int64_t x = start;
    for (int i = 0; i <= 8; ++i) {
        x = RoundEven64(tenMm + x);
        const int64_t y = yAt(x, Y1);
        Seg(Canvas, x, y, x, y - tick);
        std::string text;
        int64_t w = 0;
        // Kilometre labels only where the unit written is the kilometre, and
        // never cut to whole kilometres (1:60 000 reads 1,2 and 2,4).
        if (i > 2 && kilometres) {
            text = Kilometres(v);
            w = RoundMul(0.5, SF);
        } else {
            if (i == 0) text = Scale <= 100000 ? "м " + IntToStr(std::llabs(v)) : "км " + Kilometres(v);
            else text = IntToStr(std::llabs(v));
            w = RoundEven64(17.0L * Cp1251Length(text) / 2);
            if (i == 0) w += RoundMul(2, SF);
        }
        v -= h;
        if (i % 2 == 0) Text(Canvas, text, x - w, y - above, x + w, y - above);
        if (i == 8) Text(Canvas, unit, x + 2 * w, y - above, x + 3 * w, y - above);
    }

    // Millimetre ticks over the two left divisions.
    for (int i = 1; i <= 19; ++i) {
        const int64_t mx = RoundEven64(i * SF + X1);
        const int64_t my = yAt(mx, Y1);
        Seg(Canvas, mx, my, mx, my - (i % 2 != 0 ? RoundMul(1.0, SF) : RoundMul(1.5, SF)));
    }

    // Every other pair of millimetres filled.
    Canvas.Pen.Width = RoundMul(0.5, SF);
    const int64_t d = RoundMul(2, SF);
    const int64_t base = int64_t{Y1} - RoundMul(0.25, SF);
    for (int i = 0; i <= 9; ++i) {
        const int64_t u = int64_t{X1} - d + i * d;
        if (i % 2 == 0) continue;
        const int64_t y = yAt(u, base);
        Seg(Canvas, u + RoundMul(0.2, SF), y, u + d - RoundMul(0.1, SF), y);
    }
}
