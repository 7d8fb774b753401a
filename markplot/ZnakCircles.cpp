// Printed signs made only of circles: discs and rings, a ring with a dot,
// rings half filled by a sector, the upper half circle, rows, triangles and
// rosettes of equal discs, trees of discs that shrink upward and scattered
// clusters.

#include "markplot/ZnakSigns.h"

namespace znak {

void PrnZnak10_450(const TZn& z, int32_t a, int32_t b)
{
    z.ring({0, 0}, a);
    z.disc({0, 0}, b);
}

void PrnZnak10_460(const TZn& z, int32_t a)
{
    z.ring({0, 0}, a);
    z.sector({0, 0}, a, {a, 0}, {-a, 0});
}

void PrnZnak10_470(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(b, 3);
    z.ring({0, -a - b}, a);
    z.sector({0, -a - b}, a, {a, -a - b}, {-a, -a - b});
    z.line({{u, 0}, {0, 0}, {0, -b}});
}

void PrnZnak10_1800(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.ring({0, 0}, a);
    z.disc({0, 0}, u);
}

void PrnZnak10_1880(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = Div(a, 3), w = Div(a, 4), p = Div(a, 5), q = Div(a, 6);
    z.disc({0, 0}, a);
    z.disc({0, -2 * a}, u);
    z.disc({0, -3 * a - u}, v);
    z.disc({0, -4 * a - u}, w);
    z.disc({a, -4 * a - u}, p);
    z.disc({a + u, -3 * a - u}, p);
    z.disc({a + 2 * u, -2 * a - u}, q);
}

void PrnZnak10_1950(const TZn& z, int32_t Code, int32_t a, int32_t b)
{
    const int32_t u = rnd(0.71, b);
    z.disc({-b, 0}, a);
    z.disc({b, 0}, a);
    z.disc({0, -b}, a);
    z.disc({0, b}, a);
    z.disc({-u, -u}, a);
    z.disc({u, u}, a);
    z.disc({-u, u}, a);
    z.disc({u, -u}, a);
    if (Code == 1970) {
        const int32_t v = Div(b, 5);
        z.ring({0, 0}, 2 * v);
    }
}

void PrnZnak10_2530(const TZn& z, int32_t a, int32_t b, int32_t c)
{
    z.ring({0, 0}, a);
    z.disc({-c, -c}, b);
    z.disc({c, -c}, b);
    z.ellipse({-a, -b + c}, {b, b + c});
}

void PrnZnak10_2690(const TZn& z, int32_t a, int32_t b)
{
    z.disc({0, 0}, a);
    z.disc({-b, 0}, a);
    z.disc({b, 0}, a);
}

void PrnZnak10_2701(const TZn& z, int32_t a, int32_t b)
{
    z.disc({-b, 0}, a);
    z.disc({0, 0}, a);
}

void PrnZnak10_2770(const TZn& z, int32_t a)
{
    z.arc({0, 0}, a, {a, 0}, {-a, 0});
}

void PrnZnak10_2781(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = rnd(0.8, a);
    z.disc({-a, 0}, b);
    z.disc({a, 0}, b);
    z.disc({0, -u}, b);
}

void PrnZnak10_2840(const TZn& z, int32_t a)
{
    z.disc({-11 * a, 0}, a);
    z.ellipse({-5 * a, -a}, {-2 * a, a});
    z.ellipse({5 * a, -a}, {2 * a, a});
    z.disc({11 * a, 0}, a);
}

void PrnZnak10_2850(const TZn& z, int32_t a)
{
    z.disc({-11 * a, 0}, a);
    z.disc({-5 * a, -7 * a}, a);
    z.disc({5 * a, -11 * a}, a);
    z.disc({11 * a, 0}, a);
    z.disc({-5 * a, 7 * a}, a);
    z.disc({5 * a, 11 * a}, a);
}

void PrnZnak5_50(const TZn& z, int32_t Code, int32_t a, int32_t b)
{
    const int32_t u = Div(b, 5);
    z.ring({0, 0}, a);
    z.disc({0, 0}, u);
    if (Code == 51) {
        z.line({{-a, 0}, {-a - b, 0}});
        z.line({{a, 0}, {a + b, 0}});
        z.line({{0, -a}, {0, -a - b}});
        z.line({{0, a}, {0, a + b}});
    }
}

void PrnZnak5_90(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 5);
    z.ring({0, 0}, a);
    z.disc({0, 0}, u);
}

void PrnZnak5_560(const TZn& z, int32_t a)
{
    z.ring({0, 0}, a);
}

void PrnZnak5_602(const TZn& z, int32_t a)
{
    const int32_t u = rnd(0.15, a);
    z.ring({0, 0}, a);
    z.disc({0, 0}, u);
}

void PrnZnak5_1071(const TZn& z, int32_t a)
{
    z.disc({0, 0}, a);
}

void PrnZnak5_2840(const TZn& z, int32_t a, int32_t b)
{
    z.disc({0, -b}, a);
    z.disc({-b, 0}, a);
    z.disc({b, 0}, a);
}

void PrnZnak5_3380(const TZn& z, double d)
{
    const int32_t u = rnd(0.2, d), v = RoundEven(d), w = rnd(0.15, d), p = rnd(0.75, d), q = rnd(0.1, d);
    const int32_t s = rnd(0.05, d), t = rnd(0.5, d), e = rnd(0.02, d);
    z.disc({0, 0}, u);
    z.disc({0, -v}, w);
    z.disc({-v, -v}, w);
    z.disc({v, -v}, w);
    z.disc({0, -v - p}, q);
    z.disc({2 * p, -v - p}, q);
    z.disc({-2 * p, -v - p}, q);
    z.disc({0, -v - 2 * p}, s);
    z.disc({3 * p, -v - 2 * p}, s);
    z.disc({-3 * p, -v - 2 * p}, s);
    z.disc({0, -v - 2 * p - t}, e);
    z.disc({6 * t, -v - 2 * p - t}, e);
    z.disc({-6 * t, -v - 2 * p - t}, e);
}

void PrnZnak5_4000(const TZn& z, int32_t a, int32_t b, int32_t c)
{
    const int32_t u = Div(b, 2);
    z.disc({0, 0}, a);
    z.disc({-c, -c}, u);
    z.disc({c, -c}, u);
}

} // namespace znak
