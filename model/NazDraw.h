#pragma once
// Drawing map names: on the screen canvas of the map view, where a name's
// font shrinks to fit its baseline, and at print scale on a printer, metafile
// or bitmap canvas, where it keeps its printed size. A name of two points is
// one turned text; a name of more points is drawn letter by letter along a
// smoothed, resampled copy of its baseline, each letter turned to the local
// direction.
//
// The same unit puts every turned text of the system on a canvas
// (DrawRotatedText): names, characteristics, the sheet frame texts and the
// land-area table's headings.
//
// Angles for text are degrees on the device from the x axis toward the
// downward y axis (SegmentAngle); a font's escapement is round(−10 × angle)
// in tenths of a degree counter-clockwise. A text's reference point is its
// top-left corner.
//
// Over an oriented raster (VectorizerMode) the screen texts are written with
// extra letter spacing: 8 pixels for fonts larger than 15 points, else 3.
//
// A text whose font size is 0 (or less) puts nothing on the canvas: a name or
// characteristic zoomed out so far that its size fits to 0 simply disappears.
//
// The survey edition (IsGpsEdition) has no raster under its map, so none of
// the vectorizer handling applies there, and its name drawing differs in a
// few points, given with each routine below.

#include "common/Types.h"
#include "model/NazGaz.h"

#include <cstdint>
#include <string>

class QWidget;

// The direction of the screen segment (X1, Y1)-(X2, Y2) in degrees, from −90
// (straight up) to 270. A level segment gives 0, also one that points left.
void SegmentAngle(int X1, int Y1, int X2, int Y2, double& Angle);

// Writes Text with its top-left corner at (X1, Y1), turned to the direction
// from (X1, Y1) to (X2, Y2), in the canvas font with a clear brush. In
// vectorizer mode the font size becomes the text's cell height in pixels and
// the letter spacing 8 pixels (font size above 15) or 3, both undone at the
// end (never in the survey edition). The brush is left white and clear.
// Reserved is not used.
void DrawRotatedText(TCanvas& Canvas, const std::string& Text, int X1, int Y1, int X2, int Y2, int Reserved = 0);
// The same for print canvases (printer, metafile, bitmap output): never the
// vectorizer mode's spacing and size, whatever the view shows.
void PrintRotatedText(TCanvas& Canvas, const std::string& Text, int X1, int Y1, int X2, int Y2);

// Resamples the screen polyline of the first Count points through its
// uniform cubic B-spline (both end points doubled, 10 samples a span) into
// points Step apart: Out[0] is the first point, and each further point lies
// Step from the one before, aimed at the spline sample that closed the running
// sum. Out is replaced. A step that is not positive gives the first point only.
void ResampleBaseline(int Count, const TNn& Points, TNn& Out, double Step);

// The text layout engine: writes Text along the first Count screen points of
// Points with a clear brush.
//  - Two points: the whole text from the first point toward the second.
//    Unless KeepSize, the font size is cut to round(length / (letters + 1))
//    when larger and kept at least 4; then, with Vectorizer, written with the
//    raster letter spacing. The font size is restored afterwards.
//  - More points: the step is s = (baseline length) / letters; unless
//    KeepSize the font size is cut to round(s) when larger (no lower limit)
//    and stays so. The letters go one by one from the first point, s apart
//    (1.25 s after Ы М Ш Ф Щ Ж Ю and their small letters), each turned along
//    the resampled baseline (ScreenPoints2); letters past the resampled
//    points carry on in the last direction. Two coinciding resampled points
//    show "Ошибка в координатах названия: " with the text and the screen
//    point, write the last text once more from the first point toward the
//    last, and end the name.
//  - One point: the text level at the point, at its size. No point: nothing.
// The screen passes KeepSize 0 and Vectorizer = VectorizerMode; print passes
// KeepSize 1 and Vectorizer 0. The letter spacing is 0 afterwards.
// The survey edition: Vectorizer is never looked at; the brush is white (not
// silver) and clear; a two-point name's size has no least value (a baseline
// shorter than half a pixel a letter gives size 0, and nothing shows); and
// the font stays at the size the text was drawn in, also after a two-point
// name and the coordinate error's fall-back (DrawName sets it back).
void DrawNameAlongBaseline(TCanvas& Canvas, const std::string& Text, int Count, const TNn& Points, uint8_t KeepSize,
                           uint8_t Vectorizer);

// Draws one name on the screen canvas: its baseline's screen points (the view
// rule, or the raster orientation in vectorizer mode) into ScreenPoints, the
// shown text in the name's font (white while NameEraseFlag is set), fitted to
// the baseline. Everything is taken from Name (callers make it CurrentName
// first; DrawName leaves CurrentName as it is). ScreenPoints and ScreenPoints2
// are emptied afterwards. A failure shows "Ошибка при выводе названия".
// The survey edition first makes the brush white and clear, and sets the
// font size back to the name's right after drawing; the font colour stays as
// drawn (white while erasing).
void DrawName(TNazv& Name, TCanvas& Canvas);

// With NamesShown set, every name of NameList in list order becomes
// CurrentName and is drawn; contour numbers (flag 1) only with ShowHidden
// (the survey edition draws them always and never looks at ShowHidden).
// A failing name is reported and drawing goes on with the next.
void DrawAllNames(TCanvas& Canvas, uint8_t NamesShown, uint8_t ShowHidden);

// Draws one name at print scale. Margin is in millimetres of paper; Factor
// (the device factor) device pixels per map unit; the font size is
// round(size × FontFactor), never fitted to the baseline, with no letter
// spacing; white while NameEraseFlag is set. A vertex goes to
//   x = m + round((Y − ViewYLeft) × Factor), y = m + round((ViewXTop − X) × Factor)
// with m = round(Margin × ScaleDenominator × Factor / 1000); a geographic map
// (CoordKind 2) stored in radians (Units 1) goes through Mblxy about
// AxialMeridian with 500 000 m added to the easting, the view's north-west
// corner the same way. The points pass through ScreenPoints, which is left
// empty. A failure shows "Ошибка при выводе названия" and returns. Callers
// make Name CurrentName first and decide whether contour numbers print.
void PrintName(TNazv& Name, TCanvas& Canvas, int Margin, uint8_t Units, double FontFactor, double Factor);
// The arguments in the other order (Factor before FontFactor, Units last) do
// not compile.
void PrintName(TNazv& Name, TCanvas& Canvas, int Margin, double Factor, double FontFactor, uint8_t Units) = delete;

// Name and canvas font take the current font settings (CurrentFontName cut to
// 25 characters, CurrentBold, CurrentItalic, CurrentFontSize,
// CurrentFontColor); the canvas style is cleared first.
void ApplyCurrentFont(TCanvas& Canvas, TNazvFields& Name);
// A control's font takes the current font settings (its text colour too), and
// the control becomes twice as high as the font size.
void ApplyCurrentFontToControl(QWidget& Control);

// Installs DrawName as the model's DrawNameHook, so that the name operations
// (FindName, ShiftAllNames) draw. Each program's main window calls it once at
// start, before any map is opened.
void InstallNameDrawing();
