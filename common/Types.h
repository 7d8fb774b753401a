#pragma once
// The point types and records that cross the whole system.

#include "platform/Graphics.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// One map point: X north (or latitude in radians), Y east (or longitude).
struct TXY {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TXY&, const TXY&) = default;
};

// Map points passed to and from drawing, editing and the libraries.
using TDn = std::vector<TXY>;
// Screen or device points. A point whose x is kBreakX breaks a polyline:
// the segments on either side of it are not drawn, and a fill takes the
// point before it instead. Every other value is a coordinate, negative ones
// too (a point left of or above the view).
using TNn = std::vector<TPoint>;
constexpr int32_t kBreakX = std::numeric_limits<int32_t>::min();
inline bool IsBreak(const TPoint& p) { return p.x == kBreakX; }
// A coordinate of a screen or device point from a wider number: saturated to
// 32 bits, and never the break mark.
constexpr int32_t ClipCoordinate(int64_t v)
{
    return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
           : v <= kBreakX                          ? kBreakX + 1
                                                   : static_cast<int32_t>(v);
}
// Semantics codes or layer numbers.
using TSk = std::vector<int32_t>;

// Five control points (pixel side or ground side of an orientation fit).
using TOrnPts = std::array<TXY, 5>;

// The 132-byte orientation record: the orientation of a raster, or the sheet
// record of a map (.orm, .orn). Its file layout is written field by field by
// the orientation unit; here it is just the values.
struct ROrn {
    double Xmax = 0;  // 0
    double Xmin = 0;  // 8
    double Ymax = 0;  // 16
    double Ymin = 0;  // 24
    double c1 = 0;    // 32: mean of -py over the control points
    double c2 = 0;    // 40: mean of px
    double L0 = 0;    // 48: axial meridian, radians
    double Xc = 0;    // 56
    double Yc = 0;    // 64
    double a = 0;     // 72: rotation terms
    double b = 0;     // 80
    double S = 0;     // 88: ground distance per pixel
    uint8_t Kind = 0;  // 96: 1 rectangular, 2 geographic
    uint8_t Units = 0; // 97: 1 radians, 2 metres
    std::array<uint8_t, 2> Reserved1{}; // 98
    double kx = 0;    // 100
    double ky = 0;    // 108
    std::array<uint8_t, 8> Reserved2{}; // 116
    double SizeMark = 0; // 124: 1000 after saving in theoretical size
    friend bool operator==(const ROrn&, const ROrn&) = default;
};
constexpr int kROrnSize = 132;

// One surveyed point of the GPS edition.
struct RGps {
    int32_t Number = 0;
    double X = 0;
    double Y = 0;
    double H = 0;
    std::string Description;
};
using TGps = std::vector<RGps>;
