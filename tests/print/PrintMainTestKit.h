#pragma once
// Helpers of the object printing tests: objects built from device points,
// the recorded calls with the pen and brush in force, and the fixed print
// frame (SF 10, DF 1, origin north 1000 / west 0, no margin), in which a map
// point (X, Y) prints at device (Y, 1000 - X).

#include "common/DVarGlob.h"
#include "model/TObjUn.h"
#include "platform/Colors.h"
#include "platform/Numbers.h"
#include "support/RecordingCanvas.h"

#include <cstdio>
#include <string>
#include <vector>

namespace prntest {

constexpr double kSF = 10;
constexpr double kDF = 1;
constexpr double kNorth = 1000;
constexpr double kWest = 0;

using Strings = std::vector<std::string>;

// Map vertices that print at the given device points in the fixed frame.
inline std::vector<TXY> MapOf(const TNn& dev)
{
    std::vector<TXY> out;
    for (const TPoint& p : dev) out.push_back(TXY{kNorth - p.y, kWest + p.x});
    return out;
}

inline TObj MakeObj(uint8_t kind, int32_t code, const TNn& dev, uint8_t shape = 0)
{
    TObj o;
    o.Number = 1;
    o.Kind = kind;
    o.Code = code;
    o.Shape = shape;
    o.PenColor = clRed;
    o.PenStyle = psSolid;
    o.PenWidth = 3;
    o.BrushColor = clGreen;
    o.BrushStyle = bsClear;
    o.SetPoints(MapOf(dev));
    return o;
}

// A call with the pen and brush it was made with:
// "LineTo(10,0) w2 p0000ff s0 b0 c00ff00".
inline std::string Described(const TRecordedCall& c)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, " w%d p%06x s%d b%d c%06x", c.Pen.Width, static_cast<unsigned>(c.Pen.Color),
                  static_cast<int>(c.Pen.Style), static_cast<int>(c.Brush.Style),
                  static_cast<unsigned>(c.Brush.Color));
    return c.Short() + buf;
}

inline Strings Described(const TRecordingCanvas& c)
{
    Strings out;
    for (const auto& call : c.Calls) out.push_back(Described(call));
    return out;
}

// k millimetres of paper as the real the line routines take.
inline double Mm(double k) { return static_cast<double>(LdMul(k, kSF)); }
// round(k SF).
inline int32_t RMm(double k) { return RoundMul(k, kSF); }

} // namespace prntest
