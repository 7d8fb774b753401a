#pragma once
// Screen area fills and two-line signs: an area filled with a staggered grid
// of its point sign (or of small dots), an area filled with a bitmap pattern
// from the folder "MyStyles" of the program folder, and the signs drawn
// between two lines (a slope between its top edge and its foot) by stations
// along both lines joined by strokes, dot trails or ticked strokes. Also the
// command that empties the point objects repeating an area's fill sign, and
// the centre point of an outline that the screen and the printed sign fills
// share.
//
// Polylines are screen points (TNn) in pixels; a point whose x is kBreakX
// marks a break (a negative x is a point left of the view). Directions come from geocalc Dirug with pixel x in the X role: a
// point at distance d and angle a from (x, y) lies at
// (x + d cos a, y + d sin a); 9999 is an undefined direction. Pixel
// positions are rounded to the nearest integer, a half to the even
// neighbour. Circles are drawn with the canvas pen and brush on the box
// (x - r, y - r, x + r, y + r). Nothing here shows a message.

#include "common/Types.h"

#include <cstdint>
#include <string>

class TCanvas;

// Grid fill with the point sign of Code (scale family 10 table): rows and
// columns of the code's step over the bounding box of Poly, every second row
// shifted by half a column (not for the codes that are never staggered); a
// grid point is drawn when it lies inside Poly (geocalc Bounded) and no edge
// of Poly passes within 3 pixels of it (geocalc Croiser). The dot codes draw
// a circle of radius 1, the others the point sign (ScreenPointSign10). When
// no grid point lies inside Poly, the point sign is drawn once at the centre
// point of Poly (PointsCentroid), for the dot codes too. Grid rows and
// columns far outside the canvas are not visited.
void FillAreaWithSigns10(TCanvas& Canvas, int32_t Code, const TNn& Poly);
// The same with the scale family 5 table and ScreenPointSign5.
void FillAreaWithSigns5(TCanvas& Canvas, int32_t Code, const TNn& Poly);

// The grid of a code: steps in pixels, whether it draws dots, whether its
// rows are never staggered.
struct TFillGrid {
    int32_t Sx = 14;
    int32_t Sy = 16;
    bool Dot = false;
    bool NoStagger = false;
    friend bool operator==(const TFillGrid&, const TFillGrid&) = default;
};
TFillGrid FillGrid10(int32_t Code);
TFillGrid FillGrid5(int32_t Code);

// Bitmap fill of the first N points of Poly with the pattern of the code's
// file in ProgramFolder/MyStyles (FillBitmapName). A code without a file, a
// file that does not exist or cannot be read, and an open polygon (the x of
// point N - 1 differs from that of point 0) draw nothing. Otherwise the
// polygon, each break point after the first replaced by the point before it,
// is drawn with the canvas pen and the pattern as brush (whatever the brush
// style). The canvas brush has no pattern afterwards in every case.
void FillAreaWithBitmap(TCanvas& Canvas, int32_t Code, const TNn& Poly, int32_t N);
// The file name of a code's fill bitmap ("Pesok.bmp" ...), empty when none.
std::string FillBitmapName(int32_t Code);

// Two-line signs. Top is the object's own polyline, Foot its partner's; Foot
// is passed by reference and its first point may be moved onto the
// perpendicular from Top's first point.
void DrawTwoLineSign10(TCanvas& Canvas, int32_t Code, const TNn& Top, TNn& Foot);
void DrawTwoLineSign5(TCanvas& Canvas, int32_t Code, const TNn& Top, TNn& Foot);

// The stations of a polyline P at step S: the points where the strokes of a
// two-line sign start (on the top line) or end (on the foot line). Segments
// of undefined direction are passed over; the length left after a segment's
// last station carries to the next. With Foot (the top line), a segment
// whose end lies within 1 pixel of the foot's point of the same index (when
// the foot has at least as many points) gets no stations. A step that is not
// positive gives none; the list stops at 1 048 576 stations (a view zoomed in
// so far that its screen points near the ends of the 32-bit range).
TNn PlaceStations(const TNn& P, double S, const TNn* Foot = nullptr);

// The strokes of the two-line signs.
// The stroke from (X, Y) + Len·(cos, sin)(Angle) back to (X, Y).
void DrawSlopeStroke(TCanvas& Canvas, double X, double Y, double Len, double Angle);
// A circle of radius 2 at (X, Y), then at 0 (radius 2) and 1/6 .. 5/6 of Len
// along Angle (radius 1), each position rounded after its advance.
void DrawDotTrail(TCanvas& Canvas, double X, double Y, double Len, double Angle);
// The same with radius 1 throughout and the positions 0 .. 4/6 of Len.
void DrawSmallDotTrail(TCanvas& Canvas, double X, double Y, double Len, double Angle);
// The stroke from (X, Y) along Angle over Len with six ticks across it
// (along Angle + π/2) at 0 .. 5/6 of Len, of lengths Tick, Tick, 2 Tick/3,
// Tick/2, 2 Tick/5 and Tick/3.
void DrawTickedStroke(TCanvas& Canvas, double X, double Y, double Len, double Angle, double Tick);

// Empties (point count 0) every point object whose code equals that of an
// area (kind 3 or 5) and whose point lies inside it on the screen; the
// hourglass cursor while it runs, the object index in panel 3 of StatusBar1
// after each object. ScreenPoints is emptied at the end.
void RemovePointFills();
// Empties every point object of Code whose first vertex lies, on the screen,
// inside Poly.
void RemovePointFillsInArea(const TNn& Poly, int32_t Code);

// The centre point of an outline (the screen and the printed sign fills put
// their one sign there when the grid leaves none): point 0 for one or two
// points, else the running mean of all points but the last (for a closed
// ring, every vertex once), rounded. Nothing is written for an empty list.
void PointsCentroid(const TNn& Points, int32_t& X, int32_t& Y);
