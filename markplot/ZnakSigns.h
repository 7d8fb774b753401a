#pragma once
// The sign routines of markplot, each drawn about the anchor of a TZn
// (internal). The exports of PrintZnak.h that draw at a point call these,
// and the dispatchers' rows call them by the same names.

#include "markplot/ZnakNotation.h"

#include <cstdint>

namespace znak {

// ring (0, 0) r R; line (-u, -u)-(u, u), u = round(0.75R)
void PrnLuk(const TZn& z, int32_t R);
// seven discs of radius R scattered by multiples of D
void PrnPesok(const TZn& z, int32_t R, int32_t D);
// ring (0, 0) r R; sector (0, 0) r R from (R, R) to (-R, -R)
void PrnGidrantKol(const TZn& z, int32_t R);
// six discs of radius round(DX / 6) on a 3 x 2 grid
void PrnRasval(const TZn& z, int32_t DX, int32_t DY);
// eight discs of radius round(DX / 8) on a 3 x 3 grid without its centre
void PrnRasval10(const TZn& z, int32_t DX, int32_t DY);

} // namespace znak
