#pragma once
// Shared pieces of the sheet frame tests: sheet corners, the device rule
// worked out independently, and the segments and texts a recording canvas
// logged.

#include "common/DVarGlob.h"
#include "common/Types.h"
#include "dialogkit/TrapUnit.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/Numbers.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace frametest {

inline double Deg(double d, double m = 0, double s = 0) { return Rad2(d, m, s); }

// The corners of a 1942 sheet in the frame's order (north-west, north-east,
// south-east, south-west); AxialMeridian becomes the sheet's.
inline TDn SheetCorners(int32_t scale, const std::string& nomenclature)
{
    TTrapCorners t;
    EXPECT_EQ(DecodeNomenclature(42, scale, nomenclature, t), "");
    AxialMeridian = t.L0;
    return TrapCornerPoints(t);
}

// Corners given in degrees, minutes and seconds (north, south, west, east).
inline TDn Corners(double north, double south, double west, double east)
{
    return TDn{{north, west}, {north, east}, {south, east}, {south, west}};
}

// The device rule of the printed sheet: the inner ring's north and west
// extremes as origin, margin in front.
struct TRule {
    double DF = 0;
    long double SF = 0;
    int MarginPx = 0;
    double MaxX = 0, MinY = 0;

    TRule(const TDn& corners, double df, double scale, int margin)
        : DF(df), SF(static_cast<long double>(scale) * df / 1000), MarginPx(RoundEven(margin * SF))
    {
        MaxX = -1e300;
        MinY = 1e300;
        for (int i = 0; i < 4; ++i) {
            double x = 0, y = 0;
            Mblxy(corners[i].X, corners[i].Y, AxialMeridian, x, y);
            MaxX = std::max(MaxX, x);
            MinY = std::min(MinY, y + 500000);
        }
    }
    TPoint Plane(double X, double Y) const
    {
        return TPoint{MarginPx + RoundEven(static_cast<long double>(DF) * (static_cast<long double>(Y) - MinY)),
                      MarginPx + RoundEven(static_cast<long double>(DF) * (static_cast<long double>(MaxX) - X))};
    }
    TPoint Geo(double B, double L) const
    {
        double x = 0, y = 0;
        Mblxy(B, L, AxialMeridian, x, y);
        return Plane(x, y + 500000);
    }
    int Mm(double n) const { return RoundEven(static_cast<long double>(n) * SF); }
};

struct TSeg {
    int X1, Y1, X2, Y2, Width;
    bool Vertical() const { return X1 == X2 && Y1 != Y2; }
    bool Level() const { return Y1 == Y2 && X1 != X2; }
    int Length() const { return std::abs(X2 - X1) + std::abs(Y2 - Y1); }
};

// Every LineTo as a segment from the pen position before it.
inline std::vector<TSeg> Segments(const TRecordingCanvas& c)
{
    std::vector<TSeg> out;
    for (const auto& call : c.Calls)
        if (call.Op == "LineTo")
            out.push_back(TSeg{call.PenPos.x, call.PenPos.y, call.Args[0], call.Args[1], call.Pen.Width});
    return out;
}

inline std::vector<const TRecordedCall*> Calls(const TRecordingCanvas& c, const std::string& op)
{
    std::vector<const TRecordedCall*> out;
    for (const auto& call : c.Calls)
        if (call.Op == op) out.push_back(&call);
    return out;
}

// The TextOut calls of a text.
inline std::vector<const TRecordedCall*> Texts(const TRecordingCanvas& c, const std::string& text)
{
    std::vector<const TRecordedCall*> out;
    for (const auto& call : c.Calls)
        if (call.Op == "TextOut" && call.Text == text) out.push_back(&call);
    return out;
}

inline std::vector<TPoint> PolylinePoints(const TRecordedCall& call)
{
    std::vector<TPoint> pts;
    for (size_t i = 0; i + 1 < call.Args.size(); i += 2) pts.push_back(TPoint{call.Args[i], call.Args[i + 1]});
    return pts;
}

} // namespace frametest
