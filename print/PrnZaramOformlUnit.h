#pragma once
// The printed sheet frame of a map sheet (a trapezium of the 1942 or 1963
// system) and what stands around it: the inner frame along the sheet's
// parallels and meridians, the kilometre grid with its labels, the corner
// latitudes and longitudes, the centre cross, the ten-second scale, the minute
// band, the thick outer frame, the marginal texts of the map's frame texts
// file (.zof) and the linear scale bar.
//
// Units and rules shared by every routine here:
//  - DF (DeviceFactor) is device units per ground metre; SF = Scale × DF /
//    1000 is device units per millimetre of the printed sheet. A length of
//    n mm is rnd(n × SF) device units, rnd rounding to the nearest integer,
//    a half to the even neighbour.
//  - The inner ring: the sheet corners projected with Mblxy about
//    AxialMeridian, 500 000 m added to the easting (CoordKind 2), or the view
//    extents (any other CoordKind); maxX and minY are its extremes. A plane
//    point (X, Y) goes to the device as
//        x = MarginPx + rnd(DF × (Y − minY)),  y = MarginPx + rnd(DF × (maxX − X))
//    with MarginPx = rnd(Margin × SF); geographic points go through Mblxy
//    first.
//  - Corners: latitude B (X) and longitude L (Y) in radians, in the order
//    north-west, north-east, south-east, south-west (the corner file's order).
//  - Every text is black, regular and written by the print form of the turned
//    text routine (PrintRotatedText): its top-left corner at the first point,
//    turned toward the second. The printer fonts are asked for by face name:
//    "T132" (grid labels), "P131" (corner labels, centre cross, scale bar,
//    marginal notes), "Ch122", "D432", "P152" and "Arial Narrow".
//
// Sheets that are not geographic (CoordKind other than 2) have no corners to
// show: the frame is then the view's rectangle with the kilometre grid and an
// outer frame 9.65 mm outside, and the marginal texts stand at the same paper
// distances from that rectangle.

#include "common/Types.h"

#include <cstdint>
#include <string>

// Shown when a geographic sheet's corners cannot carry a frame (fewer than
// four, not finite, beyond ±90° or ±360°, or a sheet of no size), or the view
// of a plane sheet is empty; nothing of the frame is drawn then.
extern const char* const SheetFrameCornersMessage;
// Shown when the print scale or the device factor is not a positive number;
// nothing of the frame is drawn then.
extern const char* const SheetFrameScaleMessage;

// Draws the whole sheet frame on a print canvas, after the map's objects and
// before PrnFrameTexts. GridStep is the kilometre grid step in metres (0 or
// less: no grid); Margin is millimetres of paper left free at the top and
// left; FontFactor multiplies every font size. The corners are used when
// CoordKind is 2. On return WorkPoints holds the last ring built (the outer
// ring of a geographic sheet, else the inner ring; empty when the frame could
// not be drawn) and ScreenPoints is empty.
// The pen ends black, solid and rnd(0.7 SF) wide.
void PrnSheetFrame(TCanvas& Canvas, int32_t GridStep, const TDn& Corners, double DeviceFactor, double Scale,
                   int32_t Margin, double FontFactor);

// The kilometre grid inside the frame: at 1:100 000 and larger full lines
// across the sheet reaching 7.6 mm beyond the frame, at smaller scales ticks
// of 7.6 mm outside it; each line labelled with its coordinate in kilometres
// (the last two digits large, rnd(FF × 18), the leading ones small,
// rnd(FF × 10), on some lines only). Ring is the inner ring in plane metres
// (north-west, north-east, south-east, south-west, north-west; easting with
// 500 000 m); maxX, minX, maxY, minY its extremes. The caller chooses the
// font face. The pen width becomes rnd(0.1 SF) and stays so. Corners is not
// used. A grid step of 0 or less, a ring of fewer than four points, or more
// than 100 000 lines in either direction draws no grid.
void PrnKmGrid(TCanvas& Canvas, const TDn& Corners, const TDn& Ring, double maxX, double minX, double maxY,
               double minY, double DF, double Scale, int32_t G, int32_t Margin, double FF);

// The marginal texts of the map's frame texts file (MapFile with the
// extension ".zof", looked up case-insensitively when the exact name is
// missing) at their places around the frame, then the scale bar below the
// south side. The other arguments are those of the PrnSheetFrame call that
// comes first. The file is read and checked whole before anything is drawn:
// when it is missing, unreadable or malformed the reason is shown, nothing is
// drawn and the result is false (the print command ends there). True
// otherwise; a sheet whose frame could not be drawn (PrnSheetFrame said why)
// gets no texts either. On return WorkPoints and ScreenPoints are empty.
bool PrnFrameTexts(const std::string& MapFile, TCanvas& Canvas, const TDn& Corners, double DeviceFactor,
                   double Scale, int32_t Margin, double FontFactor);

// The linear scale bar: a double line 80 mm long from (X1, Y1) toward the
// level of Y2, divided every 10 mm; the two left divisions with millimetre
// ticks and half their millimetres filled; labels at every second division,
// "м " or "км " in front of the first and " метров" or " км" after the last.
// SF is device units per millimetre of paper, Scale the scale denominator; X2
// and MarginPx are not used. The bar takes the canvas's pen and font (set by
// the caller) and leaves the pen rnd(0.5 SF) wide. An SF that is not a
// positive number, or a scale that is not finite, draws nothing.
void PrnScaleBar(TCanvas& Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, long double SF, double Scale,
                 int32_t MarginPx);

// The corner-label texts of an angle in radians: degrees right-aligned in two
// characters with "°"; minutes in two digits with "'", then, for 5 seconds
// or more, the seconds right-aligned in two characters with a straight
// double quote. Seconds that would read 60 carry into the minutes, 60 minutes
// into the degrees. HasSeconds tells whether the seconds part is there.
void FrameAngleTexts(double Angle, std::string& Degrees, std::string& Minutes, bool& HasSeconds);
