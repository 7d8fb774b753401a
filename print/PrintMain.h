#pragma once
// PrintMain: one map object at print scale on a printer, metafile or bitmap
// canvas, with the printed sign of its semantics code, and the printed point
// signs and sign fills of areas of both scale families.
//
// Print units. DF (DeviceFactor) is device units per ground metre; SF
// (SizeFactor) is device units per millimetre of the printed sheet. Every
// sign length is a number of millimetres of paper times SF: a bare length k
// is passed to the line routines as the real k × SF, a rounded one as the
// integer round(k × SF), and a pen of k is the width round(k × SF); the
// products are formed in extended precision and rounded to the nearest
// integer, a half to the even neighbour.
//
// The print transform of a map point (X north, Y east) with the origin
// (OriginX north edge, OriginY west edge) and the margin M = round(Margin ×
// SF) device units:
//     x = round(DF × (Y − OriginY)) + M,   y = round(DF × (OriginX − X)) + M.
// In scale family 10 a geographic map (CoordKind 2, CoordUnits 1) projects
// the origin and every vertex with Mblxy about L0 first and adds 500 000 m
// to the projected easting; scale family 5 always uses the plane formulas.
//
// The device points of the object are kept in ScreenPoints (DVarGlob) while
// it is drawn and emptied at the end of every call, also when the call ends
// with an exception.
//
// Printing changes nothing in the stored objects:
//  - PrintObject5 prints a pen width of 0 as 1 (where the object's own
//    width counts); the object keeps its 0;
//  - a complex object (kind 4, a slope) without its partner (none of that
//    number and code, or a second string that is empty or no whole number)
//    is printed as a line of its code and stays kind 4;
//  - the characteristics that PrintObject10 prints in brown or black (the
//    contour and relief codes, thematic layer 2) are printed in that colour
//    only: their stored colour stays as it was.
// The partner is looked up through the pass's index while a TPartnerPass
// (model/PartnerUnit.h) is alive round the caller's loop.

#include "common/Types.h"
#include "model/TObjUn.h"

#include <cstdint>

// The characteristic colour of the contour and relief codes at print.
constexpr TColor PrintReliefCharsColor = RGB(100, 50, 0);

// One object of scale family 10 (1:10 000–1:500 000).
//   Margin: millimetres; OriginX, OriginY: the ground north and west edges of
//   the printed area (radians in a geographic map); L0: axial meridian
//   (radians, geographic maps only); SizeFactor: SF; DeviceFactor: DF;
//   Scale: the scale denominator; CoordKind, CoordUnits: the map's
//   (DVarGlob); OutputKind: 0 printer or PostScript, 1 metafile export,
//   2 bitmap export (reaches only the characteristics); OrgMapsMode: the
//   main window's organisation-maps mode (thinner pens, larger
//   characteristics, the object's own width and colours for some codes).
// An object without vertices prints only its characteristics; a line of
// one vertex draws no sign.
//
// The survey edition prints some objects otherwise:
//  - characteristics: a slope's after the slope (never before it), no black
//    for thematic layer 2, the font factor 0.8 only in the mode (not for
//    bitmap output);
//  - points: the general pen width (round(0.1 SF), 0.075 in the mode), and
//    3165 is a point sign like any other;
//  - lines: 830, 1447, 1750 and 3161-3163 have no sign (the base line);
//    1110 takes the pen 0.23 up to 1:25 000; 1494 from 1:25 000 marks of
//    size SF; 1651 marks of step 1.8 and size 0.2; 2163 (also as an area)
//    crosses of round(SF / 2); 2560 marks of step 2 and size 0.3 but at
//    1:25 000 (step 1.8) and from 1:50 000 (step 1.4, size 0.25); 3110
//    outside the mode keeps the brush and takes marks of round(0.08 SF);
//  - areas: 2162 takes its large marks at 1:10 000 only; 3110 has no sign
//    in the mode, else the black pen 0.3 and marks of round(0.1 SF) with the
//    brush as it is; 3140 draws no fill; 3160 is filled and outlined after
//    its border; 3161-3163 have no sign; 3130 gets the plain outline; the
//    background fill of a kind-5 area keeps the pen.
void PrintObject10(TObj& Obj, TCanvas& Canvas, int32_t Margin, double OriginX, double OriginY, double L0,
                   double SizeFactor, double DeviceFactor, double Scale, uint8_t CoordKind, uint8_t CoordUnits,
                   uint8_t OutputKind, uint8_t OrgMapsMode);

// One object of scale family 5 (1:500–1:5000), arguments as above. The
// circles and arcs through three points read CoordKind and AxialMeridian of
// DVarGlob. An object without vertices prints nothing at all.
void PrintObject5(TObj& Obj, TCanvas& Canvas, int32_t Margin, double OriginX, double OriginY, double SizeFactor,
                  double DeviceFactor, double Scale, uint8_t CoordUnits, uint8_t OutputKind);

// The printed point sign of Code: makes the brush solid in the pen's colour,
// chooses the sizes of the code at the scale denominator Scale (device
// units, from SF):
//   Size   principal size, default round(SF) for Scale ≤ 1000, else
//          round(0.75 SF); in a sign fill also the clearance from the outline
//   Size2  second, small size, default round(0.15 SF)
//   Size3  secondary size, default round(0.75 SF)
//   SizeD  the size as a real, default SF
//   StepX, StepY  the sign-fill grid, default round(7 SF)
// and, for a point object (Kind 1), draws markplot's sign (Znchk for family
// 10, Znchk5Prn for family 5) at (X, Y) with Variant 2. For any other kind
// it only sets the brush and hands back the sizes.
// The survey edition chooses the sizes of family 10 by the series scales:
// 3166 keeps the defaults; 492 is 0.6 up to 1:10 000, 0.5 up to 1:50 000 and
// 0.4 beyond, and 1810 2.4, 1.2 and 0.9 at the same bounds; below 1:10 000
// the codes 450, 451, 1790, 3102, 3190, 2110 and 2701 keep the defaults;
// between the series scales 1:10 000 and 1:25 000, and 1:25 000 and
// 1:50 000, the codes whose sizes change there keep the defaults.
void PrintPointSign10(TCanvas& Canvas, uint8_t Kind, int32_t Code, int32_t X, int32_t Y, double Scale, double SF,
                      double& SizeD, int32_t& Size, int32_t& Size3, int32_t& Size2, int32_t& StepX, int32_t& StepY);
void PrintPointSign5(TCanvas& Canvas, uint8_t Kind, int32_t Code, int32_t X, int32_t Y, double Scale, double SF,
                     double& SizeD, int32_t& Size, int32_t& Size3, int32_t& Size2, int32_t& StepX, int32_t& StepY);

// The fill of an area outline (device points) with the point sign of Code
// on a grid of the code's steps: rows StepY apart from the top of the
// outline's box, every odd row shifted by half a column (not for the codes
// 2610–2614 of family 10 and 4090, 4100, 4120, 4130 of family 5), the first
// sign of a row one step right of the box's left edge. A grid point gets a
// sign when it lies inside the outline and no edge of the outline comes
// within Size of it; the sign's Variant is its column number. When fewer
// than two signs were drawn (family 10) or fewer than two grid points lie
// inside (family 5), one sign with Variant 2 stands at the outline's centre
// point (PointsCentroid). The pen is solid while the signs are drawn and its
// style is put back afterwards; the brush is left as the point sign set it.
// Steps of 0 draw nothing; an empty outline draws nothing. A grid of more
// than a few million points (an outline far larger than the page) visits
// only the grid points on the canvas and near it.
void PrintAreaSignFill10(TCanvas& Canvas, uint8_t Kind, int32_t Code, const TNn& Points, double SF, double Scale);
void PrintAreaSignFill5(TCanvas& Canvas, uint8_t Kind, int32_t Code, const TNn& Points, double SF, double Scale);
