#pragma once
// PrintLine: the drawing primitives of the printed line and area signs, the
// patterned print lines, the slope signs, the marks along lines and the
// circles and arcs through three points, on a printer, metafile or bitmap
// canvas.
//
// Conventions of every routine here:
//  - Device points: integer x to the right, y downward. A line is a TNn; a
//    point whose x is kBreakX breaks it (the routines that honour breaks say
//    so); a negative x is a point left of the page like any other.
//  - Directions are angles in radians; the point Len along A from P is
//    P + Len (cos A, sin A). Because y grows downward, A + 90 degrees turns
//    clockwise on the page.
//  - Segment lengths and angles come from geocalc's Dirug on the device
//    points (x in the X role); a zero-length segment (angle 9999) is skipped.
//  - Expressions are evaluated in extended precision; a coordinate is rounded
//    (a half to the even neighbour) where it goes to the canvas or is kept as
//    an integer; positions walked along a line stay doubles between steps.
//  - A circle of radius r about (cx, cy) is the canvas ellipse on the box
//    (cx - r, cy - r, cx + r, cy + r), filled with the current brush; a ring
//    is the canvas arc on that box from its corner (cx + r, cy + r) to the
//    same corner (the whole outline, no fill); a polygon is filled with the
//    current brush and outlined with the pen.
//  - A routine draws with the canvas's pen and brush unless it says
//    otherwise, and leaves what it changes in place.
//  - Lengths of a repeating pattern or step must be finite and not negative,
//    and one repetition must be at least kMinPrintStep long; otherwise the
//    routine draws nothing (such a walk would never end).

#include "common/Types.h"

#include <cstdint>
#include <string>

// The shortest step or pattern repetition a walker along a line accepts
// (device units).
constexpr double kMinPrintStep = 1e-3;

// The message of a circle or arc whose centre cannot be found.
extern const char* const PrintCircleMessage; // "Ошибка при вычислении координат центра круга"

// ---------------------------------------------------------------------------
// Single marks at one point of a line

// A stroke from the point Len along Angle back to (X, Y).
void PrintStroke(TCanvas& Canvas, double X, double Y, double Len, double Angle);
// A stroke from (X, Y) to the point Len along Angle + 135 degrees.
void PrintSlantStroke(TCanvas& Canvas, double X, double Y, double Len, double Angle);
// A stroke from (X, Y) to the point Len along Angle + 90 degrees when Left is
// odd, else along Angle - 90 degrees.
void PrintSideTick(TCanvas& Canvas, uint8_t Left, double X, double Y, double Len, double Angle);
// A segment from the point Half along Angle to the point Half along
// Angle + 180 degrees (pass Angle + 90 degrees for a tick across a line).
void PrintCentredSegment(TCanvas& Canvas, double X, double Y, double Half, double Angle);
// A segment centred on (X, Y) across Angle, from Angle + 90 to Angle + 270
// degrees, of half-length Len / 2 when HalfFlag is odd, else Len.
void PrintCrossTick(TCanvas& Canvas, uint8_t HalfFlag, double X, double Y, double Len, double Angle);
// Two segments of half-length Half through (X, Y): along Angle, then along
// Angle + 90 degrees.
void PrintCross(TCanvas& Canvas, double X, double Y, double Half, double Angle);
// A bar across Angle from E1 = P + Len dir(Angle + 90) to E2 = P + Len
// dir(Angle + 270) (both rounded) and strokes of length Len along Angle from
// E1 and from E2.
void PrintBracketMark(TCanvas& Canvas, double X, double Y, double Len, double Angle);
// The outline of two equilateral triangles on a common base of length Len
// centred on (X, Y) along Angle; the base itself is not drawn.
void PrintConvergingEndStrokes(TCanvas& Canvas, double X, double Y, double Len, double Angle);
// Strokes of length Len from (X, Y) along B + 45 and B + 135 degrees, with
// B = Angle when Forward is odd, else Angle + 180 degrees.
void PrintChevron(TCanvas& Canvas, uint8_t Forward, double X, double Y, double Len, double Angle);
// Code 4721: a stroke from the point Len along Angle + 90 degrees back to
// (X, Y); codes 4720 and 4730: two such strokes at the points Len / 2 before
// and after (X, Y) along Angle (rounded); other codes draw nothing.
void PrintParallelStrokes(TCanvas& Canvas, int32_t Code, double X, double Y, double Len,
                          double Angle);
// A stroke of length Len along Angle (pen round(Size / 15)) with a fading row
// of ticks a quarter Size apart along it (pen round(Size / 20)).
void PrintTickedSegment(TCanvas& Canvas, double X, double Y, double Len, double Angle, double Size);
// Three legs of Len / 3 each, zigzagging across Angle, each with its row of
// ticks; the pen is left at round(Size / 20).
void PrintTickedZigzag(TCanvas& Canvas, double X, double Y, double Len, double Angle, double Size);
// A circle of radius R about (X, Y).
void PrintCircleAt(TCanvas& Canvas, double X, double Y, double R);
// Circles of radius R about (X, Y) and about the points Len along
// Angle + 45 and Angle + 135 degrees (centres rounded).
void PrintThreeCircles(TCanvas& Canvas, double X, double Y, double Len, double Angle, double R);
// Five circles stepping Len / 6 from (X, Y) along Angle, the i-th of radius
// Size / i (centres unrounded, boxes rounded).
void PrintCircleTrail(TCanvas& Canvas, double X, double Y, double Len, double Angle, double Size);
// A stroke from the point Len along Angle back to (X, Y) and a circle of
// radius R centred Len + 5 R along Angle from (X, Y).
void PrintStrokeCircle(TCanvas& Canvas, double X, double Y, double Len, double Angle, double R);
// A five-point polygon: a gable of base 2 Len along Angle, walls Len / 2 and
// the ridge Len across the line.
void PrintGableMark(TCanvas& Canvas, double X, double Y, double Len, double Angle);
// Brush solid in the pen's colour; a polygon of P - Len dir(Angle),
// P + Factor Len dir(Angle + 90), P + Len dir(Angle).
void PrintFilledTriangle(TCanvas& Canvas, uint8_t Factor, double X, double Y, double Len,
                         double Angle);
// As PrintFilledTriangle with the apex along Angle + 60 degrees (Flag 0) or
// Angle - 60 degrees (any other Flag).
void PrintSlantTriangle(TCanvas& Canvas, uint8_t Factor, uint8_t Flag, double X, double Y,
                        double Len, double Angle);
// A polygon of P + (Len / 3) dir(Angle), P - (Len / 3) dir(Angle),
// P + Len dir(Angle + 90).
void PrintNarrowTriangle(TCanvas& Canvas, double X, double Y, double Len, double Angle);
// A polygon of P + Half dir(Angle + 90), P - Half dir(Angle + 90),
// P + Len dir(Angle).
void PrintWedge(TCanvas& Canvas, double X, double Y, double Len, double Half, double Angle);
// An arc mark of radius R at (X, Y); its caller passes the line's angle as
// Along and Along + 90 degrees as Across.
void PrintArcMark(TCanvas& Canvas, double X, double Y, double R, double Along, double Across);
// A bead of length Len + R along Angle: a stroke of (Len - R) / 2, a circle
// of radius R, a stroke of (Len - R) / 2; (X, Y) is moved to its end.
void PrintBead(TCanvas& Canvas, double& X, double& Y, int32_t R, double Angle, double Len);
// Draws from (X, Y) to the point Len along Angle and moves (X, Y) there.
void PrintAdvance(TCanvas& Canvas, double& X, double& Y, double Len, double Angle);
// Moves (X, Y) Len along Angle.
void AdvancePoint(double& X, double& Y, double Len, double Angle);

// ---------------------------------------------------------------------------
// Patterned lines. The points are read, never changed. The dashed routines
// skip every segment with a break at either end or of zero length, and carry
// their pattern across the vertices of the segments they draw.

// Dash, Gap, repeated; the pen style is set to solid first.
void PrintDashedLine(TCanvas& Canvas, const TNn& Points, double Gap, double Dash);
// Dash, Gap, mark, Gap, repeated. Dashes take the pen width of the entry,
// then the pen becomes round(Gap / 5). Style 1 adds ticks across both ends of
// each dash; the mark is a tick (Style 4, pen round(R / 3)), a cross of
// PrintCross (Style 3, pen round(R / 4)) or a ring of radius R. On every
// segment at least one Dash long a dash in progress starts again whole.
void PrintDashDotLine(TCanvas& Canvas, const TNn& Points, double Gap, double Dash, int32_t R,
                      int32_t Style);
// Dash, then Gap, dot, Gap, dot, Gap (Style 3: three dots, each followed by
// Gap); dots are circles of radius R.
void PrintDashDoubleDotLine(TCanvas& Canvas, const TNn& Points, double Gap, double Dash, int32_t R,
                            int32_t Style);
// Dash with a tick of half-length Gap / 2 at each end, then Gap and three
// dots each followed by Gap (Style 3: four); ticks and dots with the pen at
// round(Gap / 10), the dashes with the pen width of the entry.
void PrintDashDotTickLine(TCanvas& Canvas, const TNn& Points, int32_t R, double Gap, double Dash,
                          int32_t Style);
// Dash, Gap, repeated; every Every-th gap becomes Gap, mark, Gap. The mark is
// markplot's PrnGidrantKol (SignFlag set, Every 3), PrnLuk (SignFlag set,
// Every 2) or a circle of radius R. Every 0 puts no mark.
void PrintDashSignLine(TCanvas& Canvas, const TNn& Points, int32_t R, double Gap, double Dash,
                       uint8_t Every, uint8_t SignFlag);
// Dash, Gap, repeated; every Every-th gap becomes Gap, bead (PrintBead with
// Len = Dash and radius R, taking Dash + R of the line), Gap. With Every 1
// there are no dashes: Gap, bead, Gap, repeated.
void PrintDashBeadLine(TCanvas& Canvas, const TNn& Points, int32_t R, double Gap, double Dash,
                       uint8_t Every);
// Two lines D either side of every segment (no break test; zero-length
// segments are skipped); the pieces are not joined.
void PrintDoubleLine(TCanvas& Canvas, const TNn& Points, int32_t D);
// Two lines offset D either side, each drawn by PrintDashedLine; every vertex
// but the last takes the offset of the segment that starts at it (a
// zero-length segment takes the offset of the segment before it).
void PrintDoubleDashedLine(TCanvas& Canvas, const TNn& Points, int32_t D, double Gap, double Dash);
// The line with a mark at each vertex (circles of radius round(0.2 Size) when
// Circles is set, else ticks across) and inward arrowheads 3 Size from both
// ends of every segment at least 6 Size long (doubled when Double is set).
void PrintInwardArrowLine(TCanvas& Canvas, const TNn& Points, double Size, uint8_t Circles,
                          uint8_t Double);
// The line (segments touching a break left out) and an upright cross of
// half-length Half at the mean of all points but the last.
void PrintLineCentreCross(TCanvas& Canvas, const TNn& Points, int32_t Half);
// The first segment and a bar of length Len across its end; fewer than two
// points draw nothing.
void PrintEndBarSegment(TCanvas& Canvas, const TNn& Points, double Len);

// ---------------------------------------------------------------------------
// Slope signs, marks along lines, circles and arcs through three points

// The slope sign of scale family 10 between the top edge and the bottom edge.
// May move Bottom[0] onto the perpendicular from Top[0]. Edges of fewer than
// two points draw nothing.
void PrintSlope10(TCanvas& Canvas, int32_t Code, const TNn& Top, TNn& Bottom, double Step,
                  double Size);
// The slope sign of scale family 5; the caller sets the pen and brush.
void PrintSlope5(TCanvas& Canvas, int32_t Code, const TNn& Top, TNn& Bottom, double Step,
                 double Size);
// Marks every Step along the line, chosen by Code (scale family 10); breaks
// and zero-length segments are skipped, the spacing carries across vertices.
void PrintMarksAlongLine(TCanvas& Canvas, int32_t Code, const TNn& Points, double Step, double Size);
// The same for scale family 5.
void PrintMarksAlongLine5(TCanvas& Canvas, int32_t Code, const TNn& Points, double Step,
                          double Size);
// Device position of the centre of the circle through the first three map
// points (plane coordinates; a geographic origin is projected about L0 with
// 500 000 m added to the easting). DevX and DevY are 0 and the result false
// when the centre is undefined: fewer than three points, two of them equal,
// or the three in a line (the centre then lies beyond the device's range).
bool CircleCentre3Points(const TDn& MapPts, int32_t Count, uint8_t CoordKind, uint8_t CoordUnits,
                         double OriginX, double OriginY, double L0, int32_t& DevX, int32_t& DevY,
                         double DF, int32_t Margin);
// The circle through the first three points: filled with the brush for
// Kind 3, a ring otherwise. An undefined centre shows PrintCircleMessage and
// draws a red circle of radius 10 (pen width 2) at ScreenPts[0].
void PrintCircle3Points(TCanvas& Canvas, const TNn& ScreenPts, uint8_t Count, uint8_t CoordKind,
                        uint8_t CoordUnits, uint8_t Kind, double OriginX, double OriginY,
                        double L0, const TDn& MapPts, double DF, int32_t Margin);
// The arc of that circle from the direction of ScreenPts[2] counter-clockwise
// to the direction of ScreenPts[0]; an undefined centre as above, no arc.
void PrintArc3Points(TCanvas& Canvas, const TNn& ScreenPts, uint8_t Count, uint8_t CoordKind,
                     uint8_t CoordUnits, double OriginX, double OriginY, double L0,
                     const TDn& MapPts, double DF, int32_t Margin);
