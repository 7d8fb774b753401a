#pragma once
// PrintZnak: the printed sign library (markplot).
//
// Every export draws on the caller's canvas (printer, metafile or bitmap) in
// its device pixels, x to the right and y downward, with the canvas's
// current pen and brush: lines and arcs take the pen; discs, ellipses,
// rectangles, sectors and polygons are filled with the brush and outlined
// with the pen. Nothing sets a colour, width or style, nothing is kept
// between calls, no file is read and no window shown.
//
// Arithmetic: integer sums and multiples are exact, "div" truncates toward
// zero, and real products are formed in extended precision from the double
// constant and rounded once to the nearest integer, a half to the even
// neighbour (so round(0.71 × 50) = 35).
//
// Point lists (TNn) are read, never changed; a list shorter than an export
// reads draws nothing. Direction angles come from geocalc's Dirug on the
// pixels, x in the first role; a zero-length segment gets no arrow head.

#include "common/Types.h"
#include "markplot/MarkPlotApi.h"

#include <cstdint>

// Ring of radius R about (X, Y) with a diagonal stroke from the upper left
// to the lower right, 0.75 R out from the centre on both axes.
MARKPLOT_API void PrnLuk(TCanvas& Canvas, int32_t X, int32_t Y, int32_t R);

// Seven discs of radius R about (X, Y), scattered by multiples of D.
MARKPLOT_API void PrnPesok(TCanvas& Canvas, int32_t X, int32_t Y, int32_t R, int32_t D);

// Segment Pts[0]-Pts[1] and two arrow heads with barbs of 0.6 Len: one at
// Pts[1], one 0.6 Len behind it on the segment.
MARKPLOT_API void Strelka2(TCanvas& Canvas, const TNn& Pts, double Len);

// Segment Pts[0]-Pts[1] ending in a disc of radius R centred on Pts[1].
MARKPLOT_API void StrelkaSvjazi(TCanvas& Canvas, const TNn& Pts, int32_t R);

// Ring of radius R about (X, Y) with the half above the diagonal from the
// upper left to the lower right corner filled.
MARKPLOT_API void PrnGidrantKol(TCanvas& Canvas, int32_t X, int32_t Y, int32_t R);

// Segment Pts[0]-Pts[1] with an arrow head of two barbs of length Len at
// Pts[1], 30 degrees either side of the segment.
MARKPLOT_API void NaprTechenPrn(TCanvas& Canvas, const TNn& Pts, int32_t Len);

// A leader: the polyline through every point and the arrow head of
// NaprTechenPrn at the last point, turned along the last segment.
MARKPLOT_API void PrnVynoska(TCanvas& Canvas, const TNn& Pts, int32_t Len);

// Exactly what NaprTechenPrn draws.
MARKPLOT_API void PrnDrenaj(TCanvas& Canvas, const TNn& Pts, int32_t Len);

// Six discs of radius round(DX / 6) on a 3 x 2 grid of steps DX and DY.
MARKPLOT_API void PrnRasval(TCanvas& Canvas, int32_t X, int32_t Y, int32_t DX, int32_t DY);

// Eight discs of radius round(DX / 8) on a 3 x 3 grid without its centre.
MARKPLOT_API void PrnRasval10(TCanvas& Canvas, int32_t X, int32_t Y, int32_t DX, int32_t DY);

// The sign of classifier Code of scale family 10 (1:10 000-1:500 000) with
// its anchor at (X, Y). Size is the principal size, Size2 a small second
// one, Size3 a secondary size (spacing, height, the other half-side), SizeD
// the size as a real; the lowest bit of Variant chooses between two forms
// where a sign has them. A code without a sign draws nothing.
MARKPLOT_API void Znchk(TCanvas& Canvas, int32_t Code, int32_t X, int32_t Y, int32_t Size,
                        int32_t Size2, int32_t Size3, uint8_t Variant, double SizeD);

// The same for scale family 5 (1:500-1:5000).
MARKPLOT_API void Znchk5Prn(TCanvas& Canvas, int32_t Code, int32_t X, int32_t Y, int32_t Size,
                            int32_t Size2, int32_t Size3, uint8_t Variant, double SizeD);
