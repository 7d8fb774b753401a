#pragma once
// Cutting the whole map with a polygon: keeping only what lies inside it (the
// lasso, the cut rectangle and the map division) or erasing what lies inside
// it (the lasso delete). Both walk every object, put new vertices where its
// polyline crosses the polygon's edges, treat the characteristics by their
// first anchor and, while the main window shows the names, the names by their
// first baseline point, and leave the surviving objects in the main window's
// SelectionList.
//
// The polygon is given in plane coordinates in the order the user gave its
// points; it is taken as a closed ring (its last point joined to its first
// when it does not repeat it), both for the inside test and for the
// crossings. On a map kept in geographic coordinates in radians (CoordKind 2
// and Units 1) every vertex, anchor and name point is taken to the plane
// (Mblxy about AxialMeridian, 500 000 m added to y) before it is tested, and
// crossing points are taken back before they are stored; vertices that stay
// keep their stored values exactly.
//
// A polygon of fewer than three distinct points, or one enclosing no area (a
// cut rectangle of a click without a drag), is refused: the message
// kDegeneratePolygonMessage, nothing changes, and the result is false.

#include "common/Types.h"

#include <cstdint>

class TCanvas;

extern const char* const kDegeneratePolygonMessage;

// True when the polygon has at least three distinct points and encloses an
// area.
bool PolygonUsable(const TDn& Poly);

// Keeps only the parts of the objects inside Poly:
//  - each object with vertices keeps the vertices inside; where a segment
//    leaves or enters the polygon, the crossing nearest its inside end becomes
//    a new vertex; a segment with both ends outside adds nothing (also when it
//    passes through the polygon);
//  - the new polyline is drawn on Canvas in yellow, solid, one pixel wide
//    (plain view rule);
//  - the first characteristic anchored outside takes all the object's
//    characteristics with it;
//  - an object with nothing inside is emptied (point count 0; its vertices
//    stay in memory, as an emptied object's do), and so is a line (kinds 2,
//    4) or area (kinds 3, 5) left with one point; the others go to
//    SelectionList (a point object outside is thus emptied and not selected);
//  - a closed area stays closed, and a rectangle whose outline was cut
//    becomes a plain outline (shape 0);
//  - with names shown, the names whose first point lies outside leave
//    NameList.
// Emptied objects are passed over. CurrentObject is left at the last object
// visited. Progress in the main window's progress panel.
bool CutMapToPolygon(TCanvas& Canvas, const TDn& Poly, uint8_t Units);
// The form the main window's commands call; Mode is not used.
bool CutMapToPolygon(TCanvas& Canvas, int Mode, const TDn& Poly, uint8_t Units);

// Removes the parts of the objects inside Poly:
//  - each vertex inside is dropped; a vertex inside next to one outside is
//    replaced by the crossing of that segment nearest its outside end (a
//    vertex inside between two outside neighbours by both crossings), so the
//    two crossings around an erased run are joined directly; segments with
//    both ends outside stay as they are;
//  - a closed area stays closed, and a rectangle whose outline changed
//    becomes a plain outline (shape 0);
//  - the objects left without points (and those emptied before) leave
//    ObjectList and are freed; every object left goes to SelectionList;
//  - the characteristics anchored inside are removed;
//  - with names shown, the names whose first point lies inside leave NameList.
// CurrentObject is left at the last object of the list (nullptr when none).
bool EraseMapInPolygon(TCanvas& Canvas, const TDn& Poly, uint8_t Units);
