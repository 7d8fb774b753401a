#pragma once
// Characteristics of objects: drawing on the screen and at print scale, the
// hit test, removal, fonts, and elevation labels turned into characteristics.

#include "model/TObjUn.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <string>

// The characteristic being worked on (one of CurrentObject's).
extern TChars* CurrentChars;
// Length of the text the characteristic editor stored; 0 after Cancel.
extern int32_t CharsTextLength;

// Screen drawing of one characteristic; Erase 1 draws it in white.
void DrawChars(TChars& Chars, TCanvas& Canvas, uint8_t Erase);
