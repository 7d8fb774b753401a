#pragma once
// The map view: the one place where a map point becomes a screen point and
// back. Every model routine that draws or picks goes through these.
//
//   screen x = round((Y − ViewYLeft) × ViewScale)
//   screen y = round((ViewXTop − X) × ViewScale)
//   X = ViewXTop − y / ViewScale,  Y = ViewYLeft + x / ViewScale
//
// (rounding to the nearest, a half to even; products in extended precision).
// While the map lies over an oriented raster (VectorizerMode) the raster
// orientation's transforms ZemCoordInt / ZemCoord take their place, with
// CoordKind, AxialMeridian and ActiveOrn.

#include "common/Types.h"

// Map point to screen point, by the raster orientation in vectorizer mode.
TPoint MapToScreen(double X, double Y);
inline TPoint MapToScreen(const TXY& p) { return MapToScreen(p.X, p.Y); }

// Screen point to map point, by the raster orientation in vectorizer mode.
TXY ScreenToMap(int x, int y);

// The plain view rule, whatever the mode (the few routines that must not go
// through the raster orientation). With ViewScale 0 every map point is at
// (0, 0), and the way back gives the view's north-west corner.
TPoint ViewToScreen(double X, double Y);
TXY ViewToMap(long double x, long double y);

// The screen points of a list of map points (MapToScreen of each), into out.
void MapToScreenPoints(const TDn& pts, TNn& out);
