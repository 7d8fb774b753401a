#pragma once
// Drawing order, deletion by code and the rubber-band figures.
//
// The map is drawn in the order of ObjectList, so the order decides which
// signs cover which. The reorderings move the list's objects (the objects
// themselves stay where they are in memory, so pointers to them, such as the
// main window's selection, stay valid): every object occurs exactly once in
// the result and each group keeps its old order. Areas are kinds 3 and 5;
// the current code is CurrentCode.
//
// Deletion by code empties objects: their point count becomes 0, their
// vertices stay in the list; an emptied object stays in ObjectList, is not
// drawn and is not written to the map file.
//
// The rubber bands are drawn on the map canvas between two screen points; the
// main window draws and erases them in the not-xor mode (pmNotXor: drawing
// the same figure twice leaves the picture as it was) and draws the final
// figure in the copy mode (pmCopy).

#include "common/Types.h"

#include <cstdint>

class TCanvas;
class TObj;

// Each reordering builds the new order in two passes over ObjectList, each
// pass making every object CurrentObject in turn (so CurrentObject ends at
// the list's last object), with the hourglass cursor while it runs.
// Areas (kinds 3 and 5) first, then all other objects.
void AreasToFront();
// All non-areas first, then the areas.
void AreasToEnd();
// The objects of CurrentCode first, then the rest.
void CodeToFront();
// The objects of other codes first, then those of CurrentCode.
void CodeToEnd();

// Empties every object whose code is Code and whose kind is Kind; every
// object becomes CurrentObject in turn. Hourglass cursor.
void DeleteByCode(int32_t Code, uint8_t Kind);

// Empties every object of Code and Kind whose first vertex (as stored) lies
// inside Poly (geocalc BoundedD; the ring is taken as closed). Objects
// without vertices, and those already emptied, are passed over; every object
// becomes CurrentObject in turn. A polygon of fewer than three distinct
// points or of no area is refused: kDegeneratePolygonMessage, nothing
// changes, false. Outline, when given, is the object the polygon was taken
// from: it is never emptied (its first vertex lies on its own outline).
bool DeleteByCodeInPolygon(int32_t Code, uint8_t Kind, const TDn& Poly, const TObj* Outline = nullptr);

// The figure of RubberShape between P1 and P2, with the canvas pen in Mode
// and the canvas brush:
//   0 a line P1–P2; 1 the rectangle of corners P1, P2; 3 the ellipse in that
//   box; 6 the rounded rectangle of that box with corner ellipses of width
//   (P1.x − P2.x) div 2 and height (P1.y − P2.y) div 2 (drawn as one
//   polygon); 7 the elliptic arc in that box from the ray through P1
//   counter-clockwise to the ray through P2; 4 the equilateral triangle on
//   P1–P2, its third point on the left of P1→P2 as seen on the screen; 5 the
//   regular pentagon on P1–P2 on the same side. 2 and values above 7 draw
//   nothing, and so do 4 and 5 when P1 equals P2.
void DrawRubberShape(TCanvas& Canvas, TPoint P1, TPoint P2, TPenMode Mode);

// A line from (X1, Y1) to (X2, Y2) with the canvas pen in Mode.
void DrawRubberLine(TCanvas& Canvas, int X1, int Y1, int X2, int Y2, TPenMode Mode);

// The frame of corners P1 and P2: clear brush, black solid pen in Mode.
void DrawRubberRect(TCanvas& Canvas, TPoint P1, TPoint P2, TPenMode Mode);

// The outline of the rounded rectangle of box (x1, y1)–(x2, y2) (right and
// bottom edges outside, as for Rectangle) with corner ellipses W wide and H
// high (their signs ignored, cut to the box), as polygon points. A corner of
// no width or height gives the plain rectangle's four corners.
TNn RoundRectOutline(int x1, int y1, int x2, int y2, int W, int H);
