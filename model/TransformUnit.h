#pragma once
// Whole-map transforms and the coordinate grid.
//
// The transforms act on every object of the map at once: a shift by a fixed
// offset, a rotation about a point, and the sheet-size correction that
// stretches the map about the view centre so that a scanned sheet matches its
// theoretical size. They change coordinates in place; the caller sets the
// changed-data flags and redraws the whole map.
//
// Every stored vertex of every object (an emptied object's too, so that it
// stays where the rest of the map is), every characteristic anchor, every
// name point and every node moves exactly once in one transform, with the
// main window's calling order:
//  - ShiftAllObjects moves vertices, anchors and nodes; the names follow
//    through ShiftAllNames, which the caller calls after it;
//  - RotateAllObjects moves vertices, anchors, names (RotateAllNames) and
//    nodes;
//  - ShearAllObjects moves vertices, anchors and names (ShearAllNames); the
//    nodes follow through ShearAllNodes, which the caller applies to the
//    nodes it reads from the node file.
// Vertices are kept by value, so a rectangle's fifth vertex and a closed
// area's last vertex, equal to the first, come out equal to it again.
//
// A transform whose input is degenerate (a direction that does not exist, a
// view of no size, a value that is not a finite number) changes nothing,
// shows its message and returns false.
//
// Directions are those of geocalc Dirug: radians from the X axis toward the
// Y axis, 9999 when the two points coincide.

#include "common/Types.h"

#include <cstdint>

class TCanvas;

extern const char* const kShiftRefusedMessage;  // a shift that is not a finite offset
extern const char* const kRotateRefusedMessage; // a direction point on the centre
extern const char* const kShearRefusedMessage;  // the view has no size, or A, B not finite
extern const char* const kGridStepMessage;      // a grid step that is not positive or too fine
extern const char* const kGridCornersMessage;   // sheet corners missing or not finite

// Every vertex and every characteristic anchor moves by (dX, dY), and so does
// every node; each object in turn becomes CurrentObject and is drawn with
// DrawObject on Canvas (a failure to draw one shows "Ошибка в объекте N=" and
// its number and the shift goes on). No cursor change and no erasing.
bool ShiftAllObjects(TCanvas& Canvas, double dX, double dY);

// Turns the map about (CX, CY) by dir(C→P2) − dir(C→P1): every vertex, every
// characteristic anchor, the names (RotateAllNames with the same six values)
// and the nodes; a point on the centre stays. Each object in turn becomes
// CurrentObject and its turned outline is drawn as a preview polyline (red
// pen, white brush) on the main window's map canvas; ScreenPoints is emptied
// at the end. Hourglass cursor while it runs. Either direction undefined
// (P1 or P2 on the centre): kRotateRefusedMessage, nothing turns.
bool RotateAllObjects(double CX, double CY, double X1, double Y1, double X2, double Y2);

// The sheet-size correction about the view centre (Xc, Yc):
//     kX = A / ((ViewYRight − ViewYLeft) / 2),  kY = B / ((ViewXTop − ViewXBottom) / 2),
// so A is the northing shift at the east and west edges of the view and B the
// easting shift at its north and south edges.
//  - every vertex and characteristic anchor: Y += kY (X − Xc);
//    X += kX (Y_before − Yc), both from the point before the step;
//  - the names follow (ShearAllNames) by the same formula, and so do the
//    nodes (ShearAllNodes), so a node or a name on a line end stays on it.
// Each object becomes CurrentObject in turn and its corrected outline is
// drawn as a preview polyline (red pen, white brush, plain view rule) on the
// map canvas; ScreenPoints is emptied at the end. Hourglass cursor. A term
// with a coefficient of 0 is not needed; a non-zero A on a view of no width,
// or a non-zero B on a view of no height: kShearRefusedMessage, nothing moves.
bool ShearAllObjects(double A, double B);

// The same correction, by the same formula, for every node. Nothing is drawn;
// hourglass cursor; the same refusal.
bool ShearAllNodes(double A, double B);

// The closed four-corner frame: Corners[0..3] (map points) by the screen
// rule, drawn with one move-to and four line-tos back to the first corner.
// Fewer than four corners draw nothing.
void DrawSheetFrame(TCanvas& Canvas, const TDn& Corners);

// The coordinate grid at Step map units (metres), clipped to the sheet frame.
// Pen width 1; pen colour and mode are the canvas's.
//  - Frame: on a geographic map (CoordKind 2) the first four Corners (B, L in
//    radians, north-west, north-east, south-east, south-west) taken to the
//    plane (Mblxy about AxialMeridian, 500 000 m added to the easting); on
//    any other map the view rectangle, whatever Corners holds. The frame
//    corners are left in WorkPoints; the frame is drawn through the corners
//    given when the map stores radians (CoordKind 2, CoordUnits 1), else
//    through the plane corners.
//  - Lines of constant northing from the thousands below the frame's top:
//    the first at 1000·trunc(maxX / 1000), half a step lower when that is an
//    odd multiple of Step / 2; the lowest half a step (odd multiple) or a
//    whole step above 1000·trunc(minX / 1000); round((Xa − Xb) / Step) + 1
//    lines Step apart. Lines of constant easting likewise from
//    1000·trunc(minY / 1000) (moved up half a step, or a whole step when it
//    lies west of the frame) to 1000·trunc(maxY / 1000).
//  - Each line runs across the frame's bounding box and each end is cut back
//    to the frame side it crosses (geocalc DoisLine); the first and last
//    lines are also cut by the sides that run across them. An end whose
//    crossing is not found keeps its bounding-box end.
//  - On a map in radians every end point goes back to (B, L) (Mxybl, the
//    axial meridian added). All points go through the screen rule (the
//    raster orientation in vectorizer mode). Lines of constant easting are
//    drawn first, north to south, then those of constant northing, west to
//    east.
// Refused with a message, nothing drawn: a Step below 1 or one that would
// give more than 100 000 lines in one direction (kGridStepMessage); on a
// geographic map fewer than four corners, or a frame that is not finite
// (kGridCornersMessage).
bool DrawCoordinateGrid(TCanvas& Canvas, int32_t Step, const TDn& Corners);
