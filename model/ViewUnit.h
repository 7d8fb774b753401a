#pragma once
// The view of the map: the screen scale fitted to the view extents, zooming
// to a dragged rectangle and zooming in about the view centre, the screen
// size, the uniform cubic B-spline of a screen polyline (screen drawing and
// printing share it), and the map image's cursor.
//
// Extents: XTop is the north edge (screen row 0), XBottom the south edge,
// YRight the east edge, YLeft the west edge (screen column 0); the scale is
// screen pixels per map unit (ViewScale).

#include "common/Types.h"

#include <string>

class TImage;

// The canvas device's size in pixels (its horizontal and vertical
// resolution): the screen for the map picture and the other raster canvases,
// the page for a printer, the canvas's own extent for the rest.
void GetScreenSize(TCanvas& Canvas, int& Width, int& Height);

// Fits the scale to four extents: with north = XTop − XBottom and
// east = YRight − YLeft, Scale = screen height / north when north > east,
// else screen width / east. The scale stays as it was when both extents are
// 0, when the extent divided by is not positive or when the screen has no
// size, so it never becomes 0, negative or infinite.
// The survey edition divides the screen height by the east extent, whichever
// extent is larger, and by the north extent when there is no east extent.
void FitViewScale(TCanvas& Canvas, long double& Scale, double XTop, double XBottom, double YRight, double YLeft);

// New extents from a screen rectangle of the current view (Left ≤ Right,
// Top ≤ Bottom; the caller orders the dragged corners): with the old XTop,
// YLeft and Scale, XBottom = XTop − Bottom / Scale, YRight = YLeft + Right /
// Scale, then XTop −= Top / Scale and YLeft += Left / Scale; then the scale is
// fitted to them. Nothing changes when the scale is not positive or the
// rectangle has no width or no height (a click without a drag).
void ZoomToRect(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, double& XTop, double& XBottom,
                double& YRight, double& YLeft, long double& Scale);

// The zoom-in step about the view centre (c, d): the north and west edges
// move to half their distance from the centre, the south and east edges to
// a quarter of it (the main window shows the picture 1.5 times the new
// extents); then the scale is fitted to them. X 0..1000, Y 0..1000 become
// X 375..750, Y 250..625.
void ZoomInTwice(TCanvas& Canvas, long double& Scale, double& XTop, double& YLeft, double& XBottom,
                 double& YRight);

// Draws the uniform cubic B-spline of the first N points of Pts (the points
// as control points, both ends doubled, 8 samples a span) as a line from the
// first point to the last, and replaces Pts by the 1 + 8 (N − 1) curve points
// (the last one exactly the last input point). Kind is not used. N is cut to
// the size of Pts; with N = 1 nothing is drawn and Pts keeps that point; with
// N of 0 or less nothing happens.
void DrawSplineOpen(TCanvas& Canvas, int Kind, int N, TNn& Pts);

// Draws the same curve, without its leading point, as one polygon with the
// canvas pen and brush, and replaces Pts by its 8 (N − 1) points. With N below
// 2 nothing is drawn and Pts becomes empty.
void DrawSplineFilled(TCanvas& Canvas, int N, TNn& Pts);

// The curve points of DrawSplineOpen, without drawing.
TNn SplineOpenPoints(const TNn& Pts, int N);

// Gives the map image the program's cursor of that name ("CRUZCURS": the
// cross), registered under Number; a name the program has no cursor of gives
// the standard arrow.
void SetImageCursor(int Number, const std::string& ResourceName, TImage& Image);
