#pragma once
// The survey edition's commands on the fonts of all characteristics.

#include "mainwin/MapForm.h" // TKeepCurrentObject
#include "model/TObjUn.h"

class TCanvas;

// The current font (CurrentFontName, CurrentFontSize, CurrentFontColor,
// CurrentItalic, CurrentBold) goes to every characteristic of the objects
// whose code is not 12 (ReplaceCharsFont), respectively is 12, the elevation
// marks (ReplaceMarksFont), through SetCharsFont; every object of ObjectList
// is drawn again on Canvas in list order, changed or not, with the progress
// panel, and then the names (as "Названия показывать" says, contour numbers
// included). The map-changed flag is not set. A failure while drawing one
// object is reported with its number and the loop goes on.
void ReplaceCharsFont(TCanvas& Canvas);
void ReplaceMarksFont(TCanvas& Canvas);
