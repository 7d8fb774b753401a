/* Compiled as C: the header must serve C callers as it is. */
#include "geocalc/GeoCalc.h"

int GeoCalcFromC(void)
{
    double dist = 0, angle = 0, x = 0, y = 0, b = 0, l = 0;
    GcPointD square[6] = {{0, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    GcPointI tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    double area = 0;
    char text[64];
    Dirug(0, 3, 0, 4, &dist, &angle);
    Mblxy(0.7, 1.2, 1.2, &x, &y);
    Mxybl(x, y, &b, &l);
    Area(square, 5, &area);
    return dist == 5 && y == 0 && b > 0.69 && b < 0.71 && area == 100 && Bounded(1, 1, tri, 3) == 1
           && GeoKor2(text, (int32_t)sizeof text, 0, 0) > 0;
}
