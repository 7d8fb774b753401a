#pragma once
// The survey edition's printing: the object pass and the names pass shared
// by its two print routes, and the paper size the large-format route shows.

#include <cstdint>
#include <string>

class TCanvas;

// Every object of ObjectList, first to last, made CurrentObject and printed
// once with the printed sign of the scale family in force, the view's
// north-west corner as the origin (the layer filter is never set in this
// edition, and its maps have no special-maps mode). Margin in millimetres of
// paper, SF device units per millimetre, DF device units per metre, Scale
// the denominator, OutputKind 0 print, 1 metafile, 2 bitmap.
void GpsPrintObjects(TCanvas& Canvas, int32_t Margin, double SF, double DF, double Scale, uint8_t OutputKind);

// Every name of NameList, first to last, made CurrentName and printed with
// the font factor FontFactor; the hidden flag is not looked at.
void GpsPrintNames(TCanvas& Canvas, int32_t Margin, double FontFactor, double DF);

// The paper the large-format route needs for the view (XTop, YLeft) –
// (XBottom, YRight) at DF device units per metre with a margin of Margin
// millimetres: width (east extent) × DF / 10 + Margin × 1.8 and height
// (north extent) × DF / 10 + Margin × 1.8, each rounded to a whole number;
// a geographic map stored in radians measures its extents in the plane of
// L0 (the Gauss–Krüger corners, 500 000 m added to the eastings).
struct TGpsPaperSize {
    int32_t Width = 0;
    int32_t Height = 0;
};
TGpsPaperSize GpsPaperSize(int32_t Margin, double DF, double XTop, double YLeft, double XBottom, double YRight,
                           double L0);
