#include "model/ViewRule.h"

#include "common/DVarGlob.h"
#include "dialogkit/OrnUnit.h"
#include "platform/Numbers.h"

TPoint ViewToScreen(double X, double Y)
{
    const long double x = (static_cast<long double>(Y) - ViewYLeft) * ViewScale;
    const long double y = (static_cast<long double>(ViewXTop) - X) * ViewScale;
    return TPoint{ClipCoordinate(RoundEven64(x)), ClipCoordinate(RoundEven64(y))};
}

TXY ViewToMap(long double x, long double y)
{
    if (ViewScale == 0) return TXY{ViewXTop, ViewYLeft};
    return TXY{static_cast<double>(ViewXTop - y / ViewScale), static_cast<double>(x / ViewScale + ViewYLeft)};
}

TPoint MapToScreen(double X, double Y)
{
    if (VectorizerMode) {
        TPoint p;
        ZemCoordInt(p.x, p.y, X, Y, CoordKind, AxialMeridian, ActiveOrn);
        if (IsBreak(p)) p.x = ClipCoordinate(p.x);
        return p;
    }
    return ViewToScreen(X, Y);
}

TXY ScreenToMap(int x, int y)
{
    if (VectorizerMode) {
        TXY p;
        ZemCoord(x, y, p.X, p.Y, CoordKind, AxialMeridian, ActiveOrn);
        return p;
    }
    return ViewToMap(x, y);
}

void MapToScreenPoints(const TDn& pts, TNn& out)
{
    out.resize(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) out[i] = MapToScreen(pts[i].X, pts[i].Y);
}
