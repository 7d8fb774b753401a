// Printed signs drawn with the pen alone out of straight strokes: crosses and
// their T-shaped halves, single and parallel bars, ticks and chevrons, square
// and oblong frames with inner strokes, diagonals or corner spurs, a hatched
// grid and slanted strokes. A frame is one closed stroke of five points from
// a corner back to it; its spurs and inner strokes follow as strokes of their
// own.

#include "markplot/ZnakSigns.h"

namespace znak {

void PrnZnak10_1(const TZn& z, double d)
{
    const int32_t u = rnd(2.5, d);
    z.line({{0, -u}, {0, u}});
    z.line({{-u, 0}, {u, 0}});
}

void PrnZnak10_3(const TZn& z, double d)
{
    const int32_t u = rnd(2.5, d);
    z.line({{0, -u}, {0, u}});
    z.line({{0, 0}, {u, 0}});
}

void PrnZnak10_4(const TZn& z, double d)
{
    const int32_t u = rnd(2.5, d);
    z.line({{0, 0}, {0, u}});
    z.line({{-u, 0}, {u, 0}});
}

void PrnZnak10_5(const TZn& z, double d)
{
    const int32_t u = rnd(2.5, d);
    z.line({{0, -u}, {0, u}});
    z.line({{0, 0}, {-u, 0}});
}

void PrnZnak10_6(const TZn& z, double d)
{
    const int32_t u = rnd(2.5, d);
    z.line({{0, -u}, {0, 0}});
    z.line({{u, 0}, {-u, 0}});
}

void PrnZnak10_32(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3);
    z.line({{-2 * a, 0}, {-a, 0}, {-a, -2 * a + u}, {0, -2 * a}, {a, -2 * a + u}, {a, 0}, {2 * a, 0}});
}

void PrnZnak10_421(const TZn& z, int32_t a)
{
    z.line({{a, 0}, {-a, 0}, {-a, -a}, {a, -a}, {a, a}, {-a, a}, {-a, 0}});
    z.line({{0, -a}, {0, a}});
}

void PrnZnak10_431(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.line({{-a, 0}, {a, 0}, {a, u}, {-a, u}, {-a, 0}});
    z.line({{0, 0}, {0, u}});
    z.line({{-u, 0}, {-u, -u}, {u, -u}, {u, 0}});
}

void PrnZnak10_621(const TZn& z, int32_t a, int32_t b)
{
    z.line({{-a, -b}, {a, -b}, {a, b}, {-a, b}, {-a, -b}});
    z.line({{0, -b}, {0, b}});
}

void PrnZnak10_622(const TZn& z, int32_t a)
{
    z.line({{-a, -a}, {a, -a}, {a, a}, {-a, a}, {-a, -a}});
    z.line({{-a, -a}, {a, a}});
    z.line({{a, -a}, {-a, a}});
}

void PrnZnak10_630(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = Div(a, 2);
    z.line({{-a, -a}, {a, -a}, {a, a}, {-a, a}, {-a, -a}});
    z.line({{-u, -a}, {-u, -u}});
    z.line({{v, -a}, {v, -u}});
    z.line({{-u, a}, {-u, u}});
    z.line({{v, a}, {v, u}});
}

void PrnZnak10_641(const TZn& z, int32_t a)
{
    const int32_t u = rdiv(2 * a, 3);
    z.line({{-a, -u}, {a, -u}, {a, u}, {-a, u}, {-a, -u}});
}

void PrnZnak10_751(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 2);
    z.line({{b, a}, {-b, a}, {-b, -a}, {b, -a}, {b, a}});
    z.line({{b, -a}, {b + u, -a - u}});
    z.line({{-b, -a}, {-b - u, -a - u}});
}

void PrnZnak10_1192(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = Div(a, 3);
    z.line({{-a, a}, {-a, -a}, {a, -a}, {a, a}, {-a, a}});
    z.line({{-a - u, a + u}, {-v, u}});
    z.line({{a + u, a + u}, {v, u}});
    z.line({{-a - u, -a - u}, {-v, -u}});
    z.line({{a + u, -a - u}, {v, -u}});
}

void PrnZnak10_1193(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = Div(a, 2);
    z.line({{-a, a}, {-a, -a}, {a, -a}, {a, a}, {-a, a}});
    z.line({{-a, a}, {-u, v}});
    z.line({{a, a}, {u, v}});
    z.line({{-a, -a}, {-u, -v}});
    z.line({{a, -a}, {u, -v}});
}

void PrnZnak10_1961(const TZn& z, int32_t a, int32_t b)
{
    z.line({{-b, 0}, {b, 0}});
    z.line({{0, 0}, {0, a}});
}

void PrnZnak10_1962(const TZn& z, int32_t a, int32_t b)
{
    z.line({{-b, 0}, {b, 0}});
    z.line({{0, 0}, {0, -a}});
}

void PrnZnak10_1963(const TZn& z, int32_t a)
{
    z.line({{-a, 0}, {a, 0}});
    z.line({{0, -a}, {0, a}});
}

void PrnZnak10_2052(const TZn& z, int32_t a)
{
    z.line({{0, -a}, {0, a}});
}

void PrnZnak10_2100(const TZn& z, int32_t a)
{
    z.line({{-a, 0}, {a, a}});
    z.line({{-a, -a}, {a, -2 * a}});
    z.line({{2 * a, -a}, {3 * a, a}});
}

void PrnZnak10_2251(const TZn& z, double d)
{
    const int32_t u = rnd(0.5, d);
    z.line({{-2 * u, u}, {0, -u}, {2 * u, u}});
}

void PrnZnak10_2253(const TZn& z, int32_t a)
{
    z.line({{-a, 0}, {-3 * a, 0}});
    z.line({{a, 0}, {3 * a, 0}});
    z.line({{0, -a}, {0, -3 * a}});
    z.line({{0, a}, {0, 3 * a}});
}

void PrnZnak10_2255(const TZn& z, int32_t a)
{
    z.line({{-a, 0}, {a, 0}});
}

void PrnZnak10_2256(const TZn& z, int32_t a)
{
    z.line({{-a, -a}, {a, a}});
    z.line({{a, -a}, {-a, a}});
}

void PrnZnak10_2490(const TZn& z, double d)
{
    const int32_t u = RoundEven(d);
    z.line({{u, 0}, {0, 0}, {u, -u}});
}

void PrnZnak10_2517(const TZn& z, double d)
{
    const int32_t u = RoundEven(d), v = Div(u, 2);
    z.line({{0, -u}, {0, 0}, {v, 0}});
}

void PrnZnak10_2590(const TZn& z, int32_t a, int32_t b)
{
    z.line({{-b, -a}, {-b, a}});
    z.line({{b, -a}, {b, a}});
}

void PrnZnak10_2601(const TZn& z, int32_t a, int32_t b)
{
    z.line({{-a, -b}, {-a, b}});
    z.line({{0, -b}, {0, b}});
    z.line({{a, -b}, {a, b}});
}

void PrnZnak10_2683(const TZn& z, int32_t a)
{
    z.line({{-2 * a, -a}, {2 * a, -a}});
    z.line({{0, 0}, {3 * a, 0}});
    z.line({{-2 * a, a}, {a, a}});
}

void PrnZnak10_2730(const TZn& z, int32_t a)
{
    z.line({{-a, -a}, {-a, a}});
    z.line({{0, 0}, {0, 2 * a}});
    z.line({{a, -a}, {a, a}});
}

void PrnZnak10_2761(const TZn& z, int32_t a)
{
    z.line({{-4 * a, 0}, {-2 * a, -4 * a}, {3 * a, -3 * a}, {4 * a, 2 * a}, {-2 * a, 4 * a}, {-4 * a, 0}});
}

void PrnZnak10_3230(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 2);
    z.line({{-a, b}, {-a, -b}, {a, -b}, {a, b}, {-a, b}});
    z.line({{-a, b}, {-a - u, 2 * b}});
    z.line({{-a, -b}, {-a - u, -2 * b}});
    z.line({{a, b}, {a + u, 2 * b}});
    z.line({{a, -b}, {a + u, -2 * b}});
}

void PrnZnak10_6411(const TZn& z, int32_t a)
{
    z.line({{-a, -a}, {0, 0}, {a, -a}});
}

void PrnZnak5_530(const TZn& z, int32_t a, int32_t b)
{
    z.line({{-a, -3 * b}, {a, -3 * b}});
    z.line({{-a, -b}, {a, -b}});
    z.line({{-a, b}, {a, b}});
    z.line({{-a, 3 * b}, {a, 3 * b}});
    z.line({{-3 * b, -a}, {-3 * b, a}});
    z.line({{-b, -a}, {-b, a}});
    z.line({{b, -a}, {b, a}});
    z.line({{3 * b, -a}, {3 * b, a}});
}

void PrnZnak5_590(const TZn& z, int32_t a, int32_t b)
{
    z.line({{-a, -b}, {a, -b}, {a, b}, {-a, b}, {-a, -b}});
    z.line({{-a, b}, {a, -b}});
}

void PrnZnak5_650(const TZn& z, double d)
{
    const int32_t u = rnd(0.75, d), v = rnd(0.6, d);
    z.line({{-u, -v}, {u, -v}, {u, v}, {-u, v}, {-u, -v}, {u, v}});
    z.line({{0, 0}, {-u, v}});
}

void PrnZnak5_780(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(b, 2);
    z.line({{a, b}, {-a, b}, {-a, -b}, {a, -b}, {a, b}});
    z.line({{a, -b}, {a + u, -b - u}});
    z.line({{-a, -b}, {-a - u, -b - u}});
    z.line({{-a, b}, {-a - u, b + u}});
    z.line({{a, b}, {a + u, b + u}});
}

void PrnZnak5_800(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 2);
    z.line({{-a - u, b}, {-a, b}, {-a, -b}, {a, -b}, {a, b}, {a + u, b}});
}

void PrnZnak5_1063(const TZn& z, int32_t a)
{
    z.line({{-a, -a}, {a, -a}, {a, a}, {-a, a}, {-a, -a}});
}

void PrnZnak5_1280(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(b, 2);
    z.line({{-a, -b}, {a, -b}, {a, b}, {-a, b}, {-a, -b}});
    z.line({{-u, b}, {-u, -b}});
    z.line({{u, b}, {u, -b}});
}

void PrnZnak5_2830(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 4), v = Div(b, 4);
    z.line({{-a, 0}, {a, 0}});
    z.line({{-a, -b}, {a, -b}});
    z.line({{-a, b}, {a, b}});
    z.line({{0, -b - v}, {0, b + v}});
    z.line({{-a + u, -b - v}, {-a + u, b + v}});
    z.line({{a - u, -b - v}, {a - u, b + v}});
}

void PrnZnak5_3610(const TZn& z, int32_t a)
{
    z.line({{-a, a}, {-3 * a, -4 * a}});
    z.line({{-a, -3 * a}, {5 * a, 4 * a}});
}

} // namespace znak
