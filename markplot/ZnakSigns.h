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

// The sign routines of the dispatch tables, named after the lowest code
// whose row calls them (family 10 first). Parameters a, b, c are the
// integer sizes in the order the rows pass them, d the real size, Code the
// classifier code of the routines that add parts for some codes.

// Circles: discs, rings, half-filled rings, rows and rosettes of discs. (ZnakCircles.cpp)
void PrnZnak10_450(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_460(const TZn& z, int32_t a);
void PrnZnak10_470(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_1800(const TZn& z, int32_t a);
void PrnZnak10_1880(const TZn& z, int32_t a);
void PrnZnak10_1950(const TZn& z, int32_t Code, int32_t a, int32_t b);
void PrnZnak10_2530(const TZn& z, int32_t a, int32_t b, int32_t c);
void PrnZnak10_2690(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2701(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2770(const TZn& z, int32_t a);
void PrnZnak10_2781(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2840(const TZn& z, int32_t a);
void PrnZnak10_2850(const TZn& z, int32_t a);
void PrnZnak5_50(const TZn& z, int32_t Code, int32_t a, int32_t b);
void PrnZnak5_90(const TZn& z, int32_t a);
void PrnZnak5_560(const TZn& z, int32_t a);
void PrnZnak5_602(const TZn& z, int32_t a);
void PrnZnak5_1071(const TZn& z, int32_t a);
void PrnZnak5_2840(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_3380(const TZn& z, double d);
void PrnZnak5_4000(const TZn& z, int32_t a, int32_t b, int32_t c);

// Discs with line figures. (ZnakDiscFigures.cpp)
void PrnZnak10_10(const TZn& z, int32_t a);
void PrnZnak10_50(const TZn& z, int32_t a);
void PrnZnak10_492(const TZn& z, int32_t a);
void PrnZnak10_570(const TZn& z, int32_t a);
void PrnZnak10_583(const TZn& z, double d);
void PrnZnak10_690(const TZn& z, int32_t a);
void PrnZnak10_711(const TZn& z, int32_t a);
void PrnZnak10_931(const TZn& z, int32_t a);
void PrnZnak10_1820(const TZn& z, int32_t a);
void PrnZnak10_1890(const TZn& z, int32_t a);
void PrnZnak10_2051(const TZn& z, int32_t a);
void PrnZnak10_2060(const TZn& z, int32_t a);
void PrnZnak10_2070(const TZn& z, int32_t a);
void PrnZnak10_2602(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2650(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2670(const TZn& z, int32_t a);
void PrnZnak10_2700(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_1402(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_1810(const TZn& z, double d);
void PrnZnak5_1820(const TZn& z, double d);
void PrnZnak5_2920(const TZn& z, double d);

// Rings and arcs with line figures. (ZnakRingArcs.cpp)
void PrnZnak10_70(const TZn& z, int32_t a);
void PrnZnak10_130(const TZn& z, int32_t a);
void PrnZnak10_401(const TZn& z, int32_t a);
void PrnZnak10_541(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_580(const TZn& z, int32_t a);
void PrnZnak10_590(const TZn& z, int32_t a);
void PrnZnak10_610(const TZn& z, int32_t a);
void PrnZnak10_712(const TZn& z, int32_t a);
void PrnZnak10_1031(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_1043(const TZn& z, int32_t a);
void PrnZnak10_1840(const TZn& z, int32_t a);
void PrnZnak10_1910(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2221(const TZn& z, double d);
void PrnZnak10_2222(const TZn& z, int32_t a);
void PrnZnak10_2240(const TZn& z, int32_t a);
void PrnZnak10_2261(const TZn& z, int32_t Code, int32_t a);
void PrnZnak10_2402(const TZn& z, int32_t a);
void PrnZnak10_2513(const TZn& z, int32_t a);
void PrnZnak10_2580(const TZn& z, int32_t a);
void PrnZnak5_1102(const TZn& z, double d);
void PrnZnak5_3044(const TZn& z, double d);

// Crosses, ticks, bars and frames (pen only). (ZnakCrosses.cpp)
void PrnZnak10_1(const TZn& z, double d);
void PrnZnak10_3(const TZn& z, double d);
void PrnZnak10_4(const TZn& z, double d);
void PrnZnak10_5(const TZn& z, double d);
void PrnZnak10_6(const TZn& z, double d);
void PrnZnak10_32(const TZn& z, int32_t a);
void PrnZnak10_421(const TZn& z, int32_t a);
void PrnZnak10_431(const TZn& z, int32_t a);
void PrnZnak10_621(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_622(const TZn& z, int32_t a);
void PrnZnak10_630(const TZn& z, int32_t a);
void PrnZnak10_641(const TZn& z, int32_t a);
void PrnZnak10_751(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_1192(const TZn& z, int32_t a);
void PrnZnak10_1193(const TZn& z, int32_t a);
void PrnZnak10_1961(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_1962(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_1963(const TZn& z, int32_t a);
void PrnZnak10_2052(const TZn& z, int32_t a);
void PrnZnak10_2100(const TZn& z, int32_t a);
void PrnZnak10_2251(const TZn& z, double d);
void PrnZnak10_2253(const TZn& z, int32_t a);
void PrnZnak10_2255(const TZn& z, int32_t a);
void PrnZnak10_2256(const TZn& z, int32_t a);
void PrnZnak10_2490(const TZn& z, double d);
void PrnZnak10_2517(const TZn& z, double d);
void PrnZnak10_2590(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2601(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2683(const TZn& z, int32_t a);
void PrnZnak10_2730(const TZn& z, int32_t a);
void PrnZnak10_2761(const TZn& z, int32_t a);
void PrnZnak10_3230(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_6411(const TZn& z, int32_t a);
void PrnZnak5_530(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_590(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_650(const TZn& z, double d);
void PrnZnak5_780(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_800(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_1063(const TZn& z, int32_t a);
void PrnZnak5_1280(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_2830(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_3610(const TZn& z, int32_t a);

// Line pictograms (pen only). (ZnakPictograms.cpp)
void PrnZnak10_511(const TZn& z, int32_t a);
void PrnZnak10_560(const TZn& z, double d);
void PrnZnak10_600(const TZn& z, int32_t a);
void PrnZnak10_601(const TZn& z, int32_t a);
void PrnZnak10_691(const TZn& z, int32_t a);
void PrnZnak10_692(const TZn& z, int32_t a);
void PrnZnak10_694(const TZn& z, int32_t a);
void PrnZnak10_891(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_1391(const TZn& z, int32_t a);
void PrnZnak10_2031(const TZn& z, int32_t a);
void PrnZnak10_2050(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2110(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_2401(const TZn& z, double d);
void PrnZnak10_2440(const TZn& z, double d);
void PrnZnak10_2511(const TZn& z, double d);
void PrnZnak10_2570(const TZn& z, double d);
void PrnZnak10_2600(const TZn& z, int32_t a);
void PrnZnak10_2614(const TZn& z, int32_t a);
void PrnZnak10_2640(const TZn& z, double d);
void PrnZnak10_2641(const TZn& z, double d);
void PrnZnak10_6415(const TZn& z, double d);
void PrnZnak10_6416(const TZn& z, double d);
void PrnZnak10_6417(const TZn& z, double d);
void PrnZnak5_310(const TZn& z, double d);
void PrnZnak5_660(const TZn& z, int32_t a);
void PrnZnak5_1090(const TZn& z, double d);
void PrnZnak5_1101(const TZn& z, double d);
void PrnZnak5_1110(const TZn& z, double d);
void PrnZnak5_1492(const TZn& z, double d);
void PrnZnak5_1840(const TZn& z, double d);
void PrnZnak5_2061(const TZn& z, double d);
void PrnZnak5_2940(const TZn& z, double d);
void PrnZnak5_3902(const TZn& z, double d);
void PrnZnak5_3903(const TZn& z, double d);
void PrnZnak5_3908(const TZn& z, double d);
void PrnZnak5_4110(const TZn& z, int32_t a);

// Signs with filled polygons. (ZnakPolygons.cpp)
void PrnZnak10_11(const TZn& z, int32_t Code, int32_t a);
void PrnZnak10_360(const TZn& z, int32_t a);
void PrnZnak10_371(const TZn& z, int32_t a);
void PrnZnak10_381(const TZn& z, int32_t a);
void PrnZnak10_390(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_392(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_410(const TZn& z, int32_t a);
void PrnZnak10_440(const TZn& z, int32_t a);
void PrnZnak10_550(const TZn& z, double d);
void PrnZnak10_660(const TZn& z, int32_t a);
void PrnZnak10_670(const TZn& z, int32_t a);
void PrnZnak10_680(const TZn& z, int32_t a);
void PrnZnak10_700(const TZn& z, int32_t a);
void PrnZnak10_772(const TZn& z, int32_t a);
void PrnZnak10_1042(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_1731(const TZn& z, int32_t a);
void PrnZnak10_1801(const TZn& z, int32_t a);
void PrnZnak10_2200(const TZn& z, int32_t a);
void PrnZnak10_2211(const TZn& z, int32_t a);
void PrnZnak10_2252(const TZn& z, int32_t a);
void PrnZnak10_2443(const TZn& z, double d);
void PrnZnak10_2750(const TZn& z, double d);
void PrnZnak10_2800(const TZn& z, int32_t a);
void PrnZnak10_2810(const TZn& z, int32_t a);
void PrnZnak10_3240(const TZn& z, int32_t a);
void PrnZnak10_3250(const TZn& z, int32_t a);
void PrnZnak5_110(const TZn& z, int32_t Code, double d);
void PrnZnak5_591(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_670(const TZn& z, double d);
void PrnZnak5_770(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_790(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_913(const TZn& z, double d);
void PrnZnak5_980(const TZn& z, int32_t a);
void PrnZnak5_1491(const TZn& z, double d);
void PrnZnak5_2890(const TZn& z, double d);
void PrnZnak5_2892(const TZn& z, double d);
void PrnZnak5_3040(const TZn& z, int32_t a);
void PrnZnak5_3041(const TZn& z, int32_t a);
void PrnZnak5_3043(const TZn& z, int32_t a);

// Filled rectangles and composite signs. (ZnakRects.cpp)
void PrnZnak10_20(const TZn& z, int32_t a);
void PrnZnak10_60(const TZn& z, int32_t a);
void PrnZnak10_91(const TZn& z, int32_t a);
void PrnZnak10_101(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_110(const TZn& z, int32_t a);
void PrnZnak10_491(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_520(const TZn& z, int32_t a, int32_t b, int32_t Code);
void PrnZnak10_530(const TZn& z, int32_t a, int32_t b);
void PrnZnak10_591(const TZn& z, int32_t a);
void PrnZnak10_1420(const TZn& z, int32_t a);
void PrnZnak10_1810(const TZn& z, int32_t a);
void PrnZnak10_1850(const TZn& z, int32_t a);
void PrnZnak10_2403(const TZn& z, double d);
void PrnZnak5_760(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_1074(const TZn& z, int32_t a);
void PrnZnak5_1103(const TZn& z, double d);
void PrnZnak5_1401(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_1780(const TZn& z, int32_t a);
void PrnZnak5_2970(const TZn& z, int32_t a, int32_t b);
void PrnZnak5_3952(const TZn& z, int32_t a, int32_t b, int32_t c);

} // namespace znak
