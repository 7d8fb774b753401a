// Printed signs with filled rectangles (solid squares and bars, a frame with
// a solid inner rectangle or quarter, blocks on a post, a small flag) and the
// composite signs that draw another sign first and add strokes, rings or
// discs around it.

#include "markplot/ZnakSigns.h"

namespace znak {

void PrnZnak10_20(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = rnd(1.5, u), w = Div(a, 2), p = Div(u, 2);
    PrnZnak10_10(z, a);
    z.line({{-u, a}, {-u, a + v}});
    z.line({{u, a}, {u, a + v}});
    z.line({{-a + u, u}, {-a - u, 0}});
    z.line({{-a + 2 * u, -u}, {-a, -2 * u}});
    z.line({{a - u, u}, {a + u, 0}});
    z.line({{a - 2 * u, -u}, {a, -2 * u}});
    z.line({{-a, a}, {-a - u, a + u}});
    z.line({{a, a}, {a + u, a + u}});
    z.line({{0, -w}, {0, -a - p}});
}

void PrnZnak10_60(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    PrnZnak10_50(z, a);
    z.line({{-u, a}, {-u, a + u}});
    z.line({{u, a}, {u, a + u}});
    z.line({{a, u}, {a + u, u}});
    z.line({{a, -u}, {a + u, -u}});
    z.line({{-a, u}, {-a - u, u}});
    z.line({{-a, -u}, {-a - u, -u}});
    z.line({{-u, -a}, {-u, -a - u}});
    z.line({{u, -a}, {u, -a - u}});
}

void PrnZnak10_91(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.rect({-a, -u}, {a, u});
}

void PrnZnak10_101(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 2), v = Div(b, 2);
    z.line({{-b, -a}, {b, -a}, {b, a}, {-b, a}, {-b, -a}});
    z.rect({-v, -u}, {v, u});
}

void PrnZnak10_110(const TZn& z, int32_t a)
{
    z.line({{-a, -a}, {a, -a}, {a, a}, {-a, a}, {-a, -a}});
    z.rect({-a, 0}, {0, a});
}

void PrnZnak10_491(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(b, 2), v = Div(b, 4);
    z.rect({-b, -b}, {b, b});
    z.line({{0, 0}, {-a, -a}});
    z.line({{0, 0}, {a, -a}});
    z.line({{0, 0}, {a, a}});
    z.line({{0, 0}, {-a, a}});
    z.line({{-a, -a + 3 * v}, {-a, -a}, {-a + 2 * u, -a + v}});
    z.line({{a - 2 * u, -a + v}, {a, -a}, {a, -a + 3 * v}});
    z.line({{a, a - 3 * v}, {a, a}, {a - 2 * u, a - v}});
    z.line({{-a, a - 3 * v}, {-a, a}, {-a + 2 * u, a - v}});
}

void PrnZnak10_520(const TZn& z, int32_t a, int32_t b, int32_t Code)
{
    if (Code == 520)
        z.rect({-a, -a}, {a, a});
    else
        z.disc({0, 0}, a);
    z.line({{0, -a}, {0, -b}});
    z.line({{-a, -b}, {a, -b}});
    z.line({{-a, a - b}, {a, a - b}});
}

void PrnZnak10_530(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(b, 2);
    PrnZnak10_520(z, a, b, 540);
    z.arc({0, 0}, u, {-u, a - b}, {u, a - b});
}

void PrnZnak10_591(const TZn& z, int32_t a)
{
    const int32_t u = rnd(0.85, a), v = Div(a, 2), w = rnd(0.5, a), p = rnd(1.5, a), q = rnd(0.2, a);
    const int32_t s = rnd(0.65, a), t = rnd(0.25, a), e = rnd(1.65, a), f = rnd(0.45, a);
    PrnZnak10_590(z, a);
    z.line({{a + v, -u}, {a + u, -w}});
    z.line({{2 * a + q, -p}, {2 * a + s, -a}});
    z.line({{2 * a, -p}, {3 * a - t, -2 * a - t}, {3 * a + f, -e}});
}

void PrnZnak10_1420(const TZn& z, int32_t a)
{
    z.line({{-a, -3 * a}, {-a, 3 * a}});
    z.line({{a, -5 * a}, {a, 5 * a}});
    z.rect({-a, -5 * a}, {a, -3 * a});
    z.rect({-a, -a}, {a, a});
    z.rect({-a, 3 * a}, {a, 5 * a});
}

void PrnZnak10_1810(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = Div(u, 10);
    PrnZnak10_450(z, u, v);
    z.line({{0, -u}, {0, -a - u}});
    z.line({{-u, -a - u}, {u, -2 * u}});
    z.line({{u, -a - u}, {-u, -2 * u}});
}

void PrnZnak10_1850(const TZn& z, int32_t a)
{
    z.rect({-a, -a}, {a, a});
}

void PrnZnak10_2403(const TZn& z, double d)
{
    const int32_t u = rnd(0.35, d), v = rnd(0.7, d);
    PrnZnak10_2440(z.at({-u, 0}), d);
    PrnZnak10_2401(z.at({-u + v, 0}), d);
}

void PrnZnak5_760(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = rnd(1.4, a), v = rnd(1.4, b);
    PrnZnak5_770(z, a, b);
    z.line({{u, -v}, {u, v}, {-u, v}, {-u, -v}, {u, -v}});
}

void PrnZnak5_1074(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 5);
    PrnZnak5_1063(z, a);
    z.disc({0, 0}, u);
}

void PrnZnak5_1103(const TZn& z, double d)
{
    const int32_t u = rnd(0.5, d), v = rnd(3.25, d), w = rnd(1.25, d), p = rnd(1.75, d), q = rnd(0.85, d);
    PrnZnak5_1101(z, d);
    z.line({{0, -v}, {-3 * u, -v}});
    z.line({{-w, -v}, {-w, -4 * u}, {-q, -p}, {-u, -4 * u}, {-u, -v}});
}

void PrnZnak5_1401(const TZn& z, int32_t a, int32_t b)
{
    z.rect({-3 * a, -b}, {3 * a, b});
    z.line({{0, -b}, {0, -3 * b}});
    z.line({{-3 * a, -3 * a}, {0, -3 * b}, {3 * a, -3 * a}});
}

void PrnZnak5_1780(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.line({{-u, 0}, {u, 0}});
    z.line({{0, 0}, {0, -4 * a}});
    z.rect({0, -4 * a}, {a, -3 * a});
}

void PrnZnak5_2970(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = rnd(0.8, a);
    PrnZnak10_450(z, u, b);
    z.ring({0, 0}, 10 * b);
    z.line({{0, -10 * b}, {0, -35 * b}, {10 * b, -31 * b}, {10 * b, -19 * b}, {13 * b, -15 * b}});
}

void PrnZnak5_3952(const TZn& z, int32_t a, int32_t b, int32_t c)
{
    const int32_t u = Div(b, 2);
    PrnZnak10_2530(z, a, b, c);
    z.disc({-2 * c, -2 * c}, u);
    z.disc({2 * c, -2 * c}, u);
    z.ellipse({-a, c - u}, {u, c + u});
}

} // namespace znak
