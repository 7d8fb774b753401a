#pragma once
// Raster orientation: the fit of a similarity-like model from raster pixels to
// ground coordinates by up to five control points, and the two transforms
// between a pixel and a ground point that the screen routines use while the
// map lies over the oriented raster.
//
// The model, with e = (-py - c1) S and f = (px - c2) S:
//     X = Xc + kx (e - (e a - f b)),   Y = Yc + ky (f - (e b + f a)).
// For a geographic orientation (kind 2) the ground points are B, L in radians,
// fitted in the Gauss-Krüger plane about L0 (easting with 500 000 m); with
// units 1 the transforms give and take B, L again, with units 2 plane metres.

#include "common/Types.h"
#include "dialogkit/DialogKitApi.h"

#include <cstdint>
#include <string>

// Fits the model to the first N points without touching any file. On success
// fills the fitted fields of Orn (its reserved bytes and size mark stay as
// they were), sizes Resid to at least N + 1 and puts the residual (metres) of
// point k in Resid[k], k = 1..N, and returns "". Otherwise returns the message
// for the user and leaves Orn and Resid as they were: fewer than 2 or more
// than 5 points, all raster or all ground points in one place, or numbers that
// give no finite model.
DIALOGKIT_API std::string FitOrientation(int32_t N, const TOrnPts& ImagePts, const TOrnPts& GroundPts,
                                         uint8_t Kind, uint8_t Units, double L0, ROrn& Orn, TDn& Resid);

// Fits the orientation and writes beside FileName (extension replaced) the
// control points (.ort), the record (.orn when kind 2 with units 1, else .orm)
// and the residuals (.dor). Everything is computed first; each file is written
// whole or not at all, and when one of them cannot be written the ones already
// written get their old content back (or are removed when there was none).
// A refusal or a failed write is reported to the user; Orn and Resid then stay
// as they were and the result is false.
DIALOGKIT_API bool NormalUrvM(const std::string& FileName, int32_t N, const TOrnPts& ImagePts,
                              const TOrnPts& GroundPts, uint8_t Kind, uint8_t Units, double L0, ROrn& Orn,
                              TDn& Resid);

// Raster pixel to ground: X, Y (B, L in radians when Kind is 2 and the
// record's units are 1).
DIALOGKIT_API void ZemCoord(int32_t Px, int32_t Py, double& X, double& Y, uint8_t Kind, double L0,
                            const ROrn& Orn);

// Ground to raster pixel, rounded to the nearest (a half to even): the exact
// inverse of ZemCoord, so a pixel taken to the ground and back is the same
// pixel. A record that holds no fit (S, kx, ky or the rotation zero) gives
// pixel (0, 0).
DIALOGKIT_API void ZemCoordInt(int32_t& Px, int32_t& Py, double X, double Y, uint8_t Kind, double L0,
                               const ROrn& Orn);
