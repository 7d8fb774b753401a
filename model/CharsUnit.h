#pragma once
// Characteristics of objects: drawing on the screen and at print scale, the
// hit test, removal, fonts, and elevation labels turned into characteristics.
//
// A characteristic's text holds its values, each followed by ";": value k is
// the text before the k-th ";" (a last piece without its ";" is no value, and
// an empty value is not drawn). Its layout type places them about anchor 1:
//   1  V1 right of the anchor
//   2  V1 left of the anchor, V2 right of it
//   3  V1 in a frame whose left side is at the anchor
//   4  V1 above V2, both right of the anchor
//   5  V1 left, V2 right, then the fraction V3 over V4, then V5
//   6  V1 above V2 right of the anchor; V3 left of it; the fraction V4 over V5
//      left of V3; V6 left of the fraction
// Orientation 1 (standard) writes the level layouts and follows anchor 2 only
// where a layout says; any other orientation turns the whole layout along the
// direction anchor 1 → anchor 2, and orientation 2 also moves it 0.75 of the
// working size to the left of that direction. Anchor 2 lies (font size × text
// length) screen pixels from anchor 1 when a characteristic is made, so that
// the anchor distance on the screen bounds the font size.
//
// Texts go through DrawRotatedText (screen) and PrintRotatedText (print);
// lines and the frame are drawn one pixel wide in the pen's colour in force
// (white while erasing), in copy mode, and the pen's width, style and mode are
// put back afterwards. Every drawing routine leaves the canvas font colour and
// pen colour at the characteristic's colour.
//
// A characteristic with an empty text, or whose font size comes to 0, draws
// nothing (the colours are still left as above).

#include "model/TObjUn.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The characteristic being worked on (one of CurrentObject's). It points into
// the object's list, so it is valid until that list changes.
extern TChars* CurrentChars;
// Length of the text the characteristic editor stored; 0 after Cancel.
extern int32_t CharsTextLength;

// The values of a characteristic's text, in order ("12;;ab;x" gives "12", ""
// and "ab").
std::vector<std::string> CharsValues(const std::string& Text);

// Screen drawing of one characteristic; Erase 1 draws it in white. Anchors go
// through the view rule (the raster orientation in vectorizer mode, where the
// text is yellow, erasing included, and the offsets use 1.3 × the font size).
// The font size is cut to round(anchor distance / text length) when larger.
// The survey edition has no vectorizer handling, and writes the first value
// of a standard type-2 characteristic one working size nearer the anchor
// (from x1 − round(s × L1) + s).
void DrawChars(TChars& Chars, TCanvas& Canvas, uint8_t Erase);

// Print drawing of one characteristic. Factor: device pixels per map unit;
// Margin: device pixels added to both coordinates; the font size is
// round(size × FontFactor), or size div 2 for Mode 1 (metafile); the working
// size is round(font size / FontFactor), halved for Mode 2 (bitmap); Units is
// the map's CoordUnits (a geographic map in radians goes through Mblxy about
// AxialMeridian, 500 000 m added to the easting). No fit to the anchors and no
// vectorizer handling. Color, when given, is the colour drawn in place of the
// stored one (the print routines' recolouring); the characteristic itself is
// never changed. A FontFactor that is not positive draws nothing.
// The survey edition prints every Mode in the printer's sizes (Mode is not
// looked at), and in the standard orientation writes the first value of a
// type-2 characteristic from x1 − f × (L1 + 2) and that of a type-5 one from
// x1 − f × L1 (f the working size, L1 the first value's length).
void PrintChars(const TChars& Chars, TCanvas& Canvas, uint8_t Erase, double Factor, int Margin, double FontFactor,
                uint8_t Units, uint8_t Mode, std::optional<TColor> Color = std::nullopt);

// Screen hit test over the characteristics of CurrentObject (Chars is not
// used): each in turn becomes CurrentChars and its anchor 1's screen point
// goes to (AnchorX, AnchorY); it is hit when (X, Y) lies within 3 pixels of
// anchor 1 in x and y, or within 5 pixels of the segment anchor 1–anchor 2.
// Index is the first hit's index, −1 when none (CurrentChars then at the last
// one). Without a current object or characteristics: −1 at once, nothing else
// changes.
void FindCharsAt(const TChars* Chars, int X, int Y, int& Index, int& AnchorX, int& AnchorY);

// Removes CurrentChars from CurrentObject's characteristic list and closes the
// gap; the object's characteristic count follows the list (callers do not
// lower it themselves). CurrentChars becomes nullptr. Chars is not used.
// Nothing happens when CurrentChars is not one of CurrentObject's.
void RemoveChars(const TChars* Chars = nullptr);

// Chars takes the font (its name cut to 25 characters), and the canvas font
// the same values, its style cleared first.
void SetCharsFont(TCanvas& Canvas, TChars& Chars, const std::string& FontName, uint8_t Bold, uint8_t Italic,
                  TColor Colour, uint8_t Size);
// The font arguments in the other order (size, colour, italic, bold) do not
// compile.
void SetCharsFont(TCanvas& Canvas, TChars& Chars, const std::string& FontName, uint8_t Size, TColor Colour,
                  uint8_t Italic, uint8_t Bold) = delete;

// Turns the labels of the elevation marks (codes 12, 3301, 3302) into
// characteristics: each such object of ObjectList, in order, becomes
// CurrentObject and gets a type-1, standard characteristic (it becomes
// CurrentChars) with the label and ";" as text, anchor 1 at its first vertex,
// anchor 2 (Size × text length) pixels east of it at the view scale, and the
// font given; CharsTextLength is the text's length. The first name whose
// display text is the (non-empty) label and whose number is the object's is
// deleted from NameList (not erased from the screen); the label becomes empty.
// Emptied objects, objects without vertices and objects that already hold 255
// characteristics are left alone; a label is cut to 254 characters so that its
// text fits the file's 255. Nothing is drawn.
void LabelsToChars(TCanvas& Canvas, const std::string& FontName, uint8_t Bold, uint8_t Italic, TColor Colour,
                   uint8_t Size);
