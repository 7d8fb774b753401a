#pragma once
// LineRis: the screen figure and line-sign library (linekit).
//
// Everything here draws on the caller's canvas, in its device pixels, with
// the canvas's current pen and brush; nothing sets a colour, width or style
// (the one exception is the failure mark of KrugD). The library keeps no
// state, reads no files and shows no window of its own.
//
// Point lists:
//  - TNn: screen points. A point whose x is kBreakX (common/Types.h) breaks
//    a line: the line signs draw nothing on a segment that starts or ends at
//    it, Plosh takes the point before it instead. A negative x is a point
//    left of the view like any other.
//  - TDn: map points (X north, Y east). The view mapping is Scale (pixels per
//    map unit), X0 (map X of the view's top edge), Y0 (map Y of its left
//    edge) and, where taken, Shift (pixels added to every screen x):
//    x = round((Y - Y0) * Scale) + Shift, y = round((X0 - X) * Scale).
// Lists shorter than a function reads draw nothing and write nothing into
// the caller's lists. Rounding is to the nearest integer, a half to the even
// neighbour.
//
// Circles and arcs are drawn on the box (cx - r, cy - r, cx + r, cy + r): an
// outline circle is the arc of that box from its corner (cx + r, cy + r) back
// to the same corner, a filled circle the ellipse of that box. Arcs run
// counter-clockwise as seen on the screen.
//
// The centre of a circle through three points may not exist (two of the
// points equal, three points on one straight line, a centre beyond the
// pixel range). Centr and CentrD then say so in their result instead of
// handing back a made-up pixel.
//
// KrugD and its message. The screen drawing calls KrugD once per circle
// object while it draws a whole map; a modal box in the middle of that
// drawing would stop it once per bad object. So KrugD itself shows nothing:
// when the centre cannot be computed it draws the failure mark (pen red,
// width 2, left so for the caller; a filled circle of radius 10 at P[0]) and
// returns false. The caller collects the results and, after the whole
// drawing, calls ShowKrugDMessage() once if any call failed:
//
//     bool circleFailed = false;
//     for (each circle object) circleFailed |= !KrugD(...);
//     ... rest of the drawing ...
//     if (circleFailed) ShowKrugDMessage();
//
// A caller that draws one circle on its own uses KrugDWithMessage, which
// draws first and then shows the message when the centre failed.

#include "common/Types.h"
#include "linekit/LineKitApi.h"

#include <cstdint>

// ---------------------------------------------------------------------------
// Figures

// Kind 3: the filled polygon of P[0..3]; Kind 4: the filled triangle of
// P[0..2]; any other Kind draws nothing.
LINEKIT_API void Figures(TCanvas& Canvas, uint8_t Kind, const TNn& P);

// Pts[0] and Pts[1] are opposite corners (Xa, Ya), (Xb, Yb) of an
// axis-parallel rectangle; writes the closed ring (Xa, Ya), (Xb, Ya),
// (Xb, Yb), (Xa, Yb), (Xa, Ya) into Pts[0..4]. Needs 5 elements.
LINEKIT_API void RectUslCr(TDn& Pts);

// Pts[0]-Pts[1] is one side, Pts[2] a point given for the opposite side;
// writes Pts[2] and Pts[3]. When the first side is at least as long as
// Pts[1]-Pts[2], the result is the rectangle on the first side, as wide as
// Pts[1]-Pts[2], on the side of Pts[2]; otherwise Pts[2] stays and Pts[3]
// completes the parallelogram. Needs 4 elements.
LINEKIT_API void RectM(TDn& Pts);

// The fourth corner Pts[3] of the rectangle on side Pts[0]-Pts[1] as wide as
// Pts[1]-Pts[2], on the side of Pts[2]. Needs 4 elements.
LINEKIT_API void RectMDop(TDn& Pts);

// Fill of an area outline of N points. Closed := the x of point N - 1 equals
// the x of point 0 (only x is compared); when it is, the polygon of the N
// points is drawn with the pen and brush, each break point replaced by the
// point before it. An open ring draws nothing. N beyond the list, or below
// 1, draws nothing and gives Closed = false.
LINEKIT_API void Plosh(TCanvas& Canvas, const TNn& Pts, int32_t N, bool& Closed);

// ---------------------------------------------------------------------------
// Circles and arcs through three points

// The pixel centre of the circle through screen points 0, 1 and 2 (N: the
// number of points the caller holds; only the first three are used). The
// screen points go back to the map as X = X0 - y / Scale, Y = x / Scale + Y0.
// Returns true when the centre was computed. When it cannot be (see above),
// Cx, Cy become the midpoint of points 0 and 2 ((x0 + x2) div 2,
// (y0 + y2) div 2) and the result is false. Fewer than three points: false,
// Cx and Cy untouched.
LINEKIT_API bool Centr(const TNn& Pts, int32_t N, double Scale, double X0, double Y0,
                       int32_t& Cx, int32_t& Cy);

// The outline circle through screen points 0, 1 and 2 about the centre of
// Centr (handed back in Cx, Cy); its radius is the distance from the centre
// to point 0, and a radius above 1000 pixels is drawn as 2. Returns what
// Centr returned.
LINEKIT_API bool Krug(TCanvas& Canvas, const TNn& Pts, int32_t N, double Scale, double X0,
                      double Y0, int32_t& Cx, int32_t& Cy);

// The arc about the centre of Centr through point 0's radius, from screen
// point 2 counter-clockwise to screen point 0. Returns what Centr returned.
LINEKIT_API bool Duga(TCanvas& Canvas, const TNn& Pts, int32_t N, double Scale, double X0,
                      double Y0);

// The pixel centre (Shift added to x) of the circle through map points 0, 1
// and 2. Returns true when it was computed; otherwise Cx = Cy = 0 and the
// result is false (a computed centre may well be the pixel (0, 0)).
LINEKIT_API bool CentrD(const TDn& Pts, int32_t N, int32_t& Cx, int32_t& Cy, double Scale,
                        double X0, double Y0, int32_t Shift);

// The circle through map points 0, 1 and 2, its radius the distance from the
// centre to screen point P[0]: filled when Kind is 3 (an area), else the
// outline. Returns true when it was drawn. When the centre cannot be
// computed it sets the pen red and width 2 (and leaves it so), draws a
// filled circle of radius 10 at P[0] and returns false; it shows no message
// (ShowKrugDMessage). Needs three map points and P[0].
LINEKIT_API bool KrugD(TCanvas& Canvas, const TNn& P, uint8_t Kind, int32_t N, const TDn& Pts,
                       double Scale, double X0, double Y0, int32_t Shift);

// The message of a circle whose centre could not be computed.
LINEKIT_API extern const char* const KrugDMessage; // "Ошибка при вычислении координат центра круга"
// Shows KrugDMessage through the UI service.
LINEKIT_API void ShowKrugDMessage();
// KrugD, then the message when it failed (for callers that draw one circle).
LINEKIT_API bool KrugDWithMessage(TCanvas& Canvas, const TNn& P, uint8_t Kind, int32_t N,
                                  const TDn& Pts, double Scale, double X0, double Y0,
                                  int32_t Shift);

// The arc through map points 0, 1, 2 about their centre, its radius the
// distance to Seg[0], from screen point Seg[2] counter-clockwise to Seg[0].
// Returns true when drawn; a centre that cannot be computed draws nothing.
LINEKIT_API bool DugaD(TCanvas& Canvas, const TNn& Seg, int32_t N, const TDn& Pts,
                       double Scale, double X0, double Y0, int32_t Shift);

// ---------------------------------------------------------------------------
// Line signs

// The segment Pts[0]-Pts[1].
LINEKIT_API void D_Kontset(TCanvas& Canvas, const TNn& Pts);

// The polyline with cross ticks 5 pixels long every 10 pixels of each
// segment, from its start.
LINEKIT_API void TramLine(TCanvas& Canvas, const TNn& Pts);

// Strip signs of codes 3860-3862, 3970, 3971 and 4740-4743 (rings, dots and
// black pixels along the line; 4740-4743 with the line itself); other codes
// draw nothing.
LINEKIT_API void D_Polosa(TCanvas& Canvas, const TNn& Pts, int32_t Code);

// Power line: codes 1152 and 1154 draw NaprTechen; the others a ring of
// radius 2 at every point and two 10-pixel strokes from both ends of each
// segment toward each other.
LINEKIT_API void D_Lep(TCanvas& Canvas, const TNn& Pts, int32_t Code);

// The polyline and a small cross at the mean of all points but the last.
LINEKIT_API void Cimetier(TCanvas& Canvas, const TNn& Pts);

// The segment Pts[0]-Pts[1] with an arrow head of two 6-pixel barbs at
// Pts[1].
LINEKIT_API void NaprTechen(TCanvas& Canvas, const TNn& Pts);

// NaprTechen and an 8-pixel bar across Pts[0].
LINEKIT_API void Drenaj(TCanvas& Canvas, const TNn& Pts);

// The segment Pts[0]-Pts[1] with an 8-pixel bar across Pts[1].
LINEKIT_API void D_PerehodPK(TCanvas& Canvas, const TNn& Pts);

// A leader: the polyline through every point (breaks not skipped) and the
// head of NaprTechen at the last point, turned along the last segment.
LINEKIT_API void Vynoska(TCanvas& Canvas, const TNn& Pts);

// Marks along a polyline every Step pixels, by code, scale family 10 (codes
// without marks draw nothing). The marks only: the caller draws the line.
// The walk carries what is left of a step from one segment to the next.
// A Step below 1 puts no marks along the line (the end marks of a two-point
// line still stand).
LINEKIT_API void ComOtkos(TCanvas& Canvas, int32_t Code, const TNn& Pts, int32_t Step);

// The same for scale family 5 (codes without a mark of their own get ticks).
LINEKIT_API void ComOtkos5(TCanvas& Canvas, int32_t Code, const TNn& Pts, int32_t Step);

// A scale bar of six 40-pixel intervals starting at (X, Y).
LINEKIT_API void EshlLineDisp(TCanvas& Canvas, int32_t X, int32_t Y);
