#pragma once
// Screen point signs of scale family 5 (1:500 – 1:5000): the same kind of
// routine as ScreenPointSign10, with its own table in the same notation.

#include "model/ZnakDispUnit.h"

#include <cstdint>
#include <vector>

// Draws the screen sign of Code at the pixel (X, Y) of the canvas. Found is
// set true when the family 5 table has a sign for Code, false otherwise (then
// nothing is drawn). The sign is drawn with a solid pen of the caller's width
// and colour; the pen style is given back afterwards, brush changes stay.
void ScreenPointSign5(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Code, bool& Found);

// The rows of the family 5 table, in table order.
std::vector<ZnakDisp::TSignRow> ScreenPointSign5Rows();
