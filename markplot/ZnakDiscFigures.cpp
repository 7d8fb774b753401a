// Printed signs of filled discs with line figures: a triangle or a square
// with a dot, discs on posts, a disc with a flag, pairs and rows of discs on
// short stems, an outline with three discs inside and small pictograms on a
// disc. A disc drawn after a line covers it.

#include "markplot/ZnakSigns.h"

namespace znak {

void PrnZnak10_10(const TZn& z, int32_t a)
{
    const int32_t u = rnd(0.75, a), v = rdiv(a, 3), w = Div(a, 4);
    z.line({{-a, a}, {a, a}, {0, -u}, {-a, a}});
    z.disc({0, v}, w);
}

void PrnZnak10_50(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 4);
    z.line({{-a, a}, {a, a}, {a, -a}, {-a, -a}, {-a, a}});
    z.disc({0, 0}, u);
}

void PrnZnak10_492(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 4);
    z.disc({0, 0}, a);
    z.line({{0, -a}, {0, -3 * a}, {a, -2 * a}, {a, -4 * a}});
    z.line({{a - 2 * u, -4 * a + u}, {a, -4 * a - u}, {a + 2 * u, -4 * a + u}});
}

void PrnZnak10_570(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3);
    z.disc({0, 0}, a);
    z.line({{-a, -a + 2 * u}, {0, -4 * a}, {a, -a + 2 * u}});
}

void PrnZnak10_583(const TZn& z, double d)
{
    const int32_t u = rnd(0.3, d);
    z.line({{-3 * u, -2 * u}, {0, 2 * u}, {3 * u, -2 * u}});
    z.ellipse({-4 * u, u}, {-3 * u, 2 * u});
    z.ellipse({4 * u, u}, {3 * u, 2 * u});
}

void PrnZnak10_690(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.disc({0, 0}, a);
    z.line({{0, -a}, {0, -5 * u}});
    z.line({{-u, -5 * u}, {u, -5 * u}, {u, -6 * u}, {0, -7 * u}});
}

void PrnZnak10_711(const TZn& z, int32_t a)
{
    z.disc({0, 0}, a);
    z.line({{0, -a}, {0, -3 * a}});
    z.line({{-a, -2 * a}, {a, -2 * a}});
}

void PrnZnak10_931(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = Div(u, 2);
    z.disc({0, 0}, a);
    z.line({{0, a}, {0, 3 * u}, {u, 5 * u}, {-v, 7 * u}});
    z.line({{u, a}, {0, 4 * u}});
    z.line({{v, a}, {0, 4 * u}});
}

void PrnZnak10_1820(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = Div(u, 8);
    z.ring({0, 0}, u);
    z.disc({0, 0}, v);
    z.line({{-a, -a}, {a, -a}, {a, a}, {-a, a}, {-a, -a}});
}

void PrnZnak10_1890(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 5);
    z.ring({0, 0}, 2 * a);
    z.line({{0, -2 * a}, {0, -8 * a}, {2 * a, -9 * a}, {3 * a, -8 * a}});
    z.line({{0, -8 * a}, {-2 * a, -9 * a}, {-3 * a, -8 * a}});
    z.line({{-2 * a, -6 * a}, {2 * a, -6 * a}});
    z.disc({0, 0}, 2 * u);
}

void PrnZnak10_2051(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = Div(a, 10);
    z.line({{-a, -a}, {a, -a}, {0, u}, {-a, -a}});
    z.disc({0, -5 * v}, v);
}

void PrnZnak10_2060(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = Div(u, 2);
    z.line({{-a, -u}, {a, -u}});
    z.line({{-a, 0}, {-v, 0}});
    z.line({{v, 0}, {a, 0}});
    z.disc({0, 0}, v);
    z.line({{-a, -2 * v}, {-a + v, 0}});
    z.line({{a, -2 * v}, {a - v, 0}});
    z.line({{0, -2 * v}, {0, -2 * a + v}});
    z.line({{-v, -2 * a + v}, {v, -2 * a + 2 * v}});
    z.line({{v, -2 * a + v}, {-v, -2 * a + 2 * v}});
}

void PrnZnak10_2070(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = Div(u, 2);
    z.disc({0, 0}, u);
    z.line({{-3 * u, 0}, {-u, 0}});
    z.line({{3 * u, 0}, {u, 0}});
    z.line({{-2 * u - v, 0}, {-u, -2 * u - v}, {0, -3 * u - v}, {u, -2 * u - v}, {2 * u + v, 0}});
    z.line({{0, -3 * u - v}, {0, -6 * u - v}});
    z.line({{-u, -6 * u - v}, {u, -6 * u + v}});
    z.line({{u, -6 * u - v}, {-u, -6 * u + v}});
}

void PrnZnak10_2602(const TZn& z, int32_t a, int32_t b)
{
    z.line({{0, -2 * b}, {0, 0}});
    z.line({{2 * b, -b}, {b, 0}});
    z.line({{-2 * b, -b}, {-b, 0}});
    z.disc({-3 * b, 0}, a);
    z.disc({3 * b, 0}, a);
}

void PrnZnak10_2650(const TZn& z, int32_t a, int32_t b)
{
    z.disc({0, 0}, a);
    z.line({{0, 0}, {0, b}});
}

void PrnZnak10_2670(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = Div(a, 2), w = Div(a, 4);
    z.disc({0, -a}, u);
    z.line({{0, -a}, {0, a}});
    z.line({{-v, a}, {-v, 0}, {-a - v, -a}, {-a - w, -a}, {-v, 0}});
    z.line({{v, a}, {v, 0}, {a, -a}, {a + w, -a}, {v, 0}});
}

void PrnZnak10_2700(const TZn& z, int32_t a, int32_t b)
{
    z.line({{0, -2 * b}, {0, 0}});
    z.disc({-b, 0}, a);
    z.disc({b, 0}, a);
}

void PrnZnak5_1402(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(b, 5), v = Div(b, 2);
    z.line({{-a, -b}, {a, -b}, {a, b}, {-a, b}, {-a, -b}});
    z.disc({-v, 0}, u);
    z.disc({v, 0}, u);
}

void PrnZnak5_1810(const TZn& z, double d)
{
    const int32_t u = rnd(0.25, d), v = rnd(0.125, d);
    z.line({{-u, 0}, {u, 0}});
    z.line({{0, 0}, {0, -5 * u}, {u, -6 * u}, {2 * u, -7 * u}, {2 * u, -12 * u}, {u, -13 * u}, {0, -14 * u},
            {-u, -13 * u}, {-2 * u, -12 * u}, {-2 * u, -7 * u}, {-u, -6 * u}, {0, -5 * u}});
    z.disc({0, -7 * u}, v);
    z.disc({0, -9 * u}, v);
    z.disc({0, -11 * u}, v);
}

void PrnZnak5_1820(const TZn& z, double d)
{
    const int32_t u = rnd(0.5, d), v = rnd(1.5, d), w = rnd(1.8, d), p = rnd(0.3, d), q = rnd(2, d);
    const int32_t s = rnd(1.2, d), t = rnd(0.1, d), e = rnd(0.8, d);
    z.line({{-u, 0}, {-u, -v}, {-p, -w}, {0, -q}, {p, -w}, {u, -v}, {u, 0}});
    z.disc({0, -s}, t);
    z.disc({0, -s + e}, t);
}

void PrnZnak5_2920(const TZn& z, double d)
{
    const int32_t u = rnd(0.5, d);
    z.line({{0, -5 * u}, {-2 * u, -9 * u}, {2 * u, -9 * u}, {0, -5 * u}, {0, -u}});
    z.disc({0, 0}, u);
}

} // namespace znak
