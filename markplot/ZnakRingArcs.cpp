// Printed signs of circle outlines with line figures: rings with a cross, a
// bar or a stroke, rings with a spike or a cap, rings with eight rays, rings
// with hooked rays, a ring over a tripod, half circles on a bar or a post, a
// fan of strokes under a wide arc and a double half ellipse. Rings and arcs
// take the pen only, so the strokes inside them stay visible.

#include "markplot/ZnakSigns.h"

namespace znak {

void PrnZnak10_70(const TZn& z, int32_t a)
{
    const int32_t u = rnd(0.75, a);
    z.ring({0, 0}, a);
    z.line({{u, -u}, {-u, u}});
    z.line({{-u, -u}, {u, u}});
}

void PrnZnak10_130(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3);
    z.arc({0, 0}, a, {a, 0}, {-a, 0});
    z.line({{-a - u, 0}, {a + u, 0}});
}

void PrnZnak10_401(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.arc({0, 0}, 3 * a, {3 * a, 0}, {-3 * a, 0});
    z.line({{-3 * a, -u}, {-a, 0}});
    z.line({{0, -3 * a}, {0, -a}});
    z.line({{3 * a, -u}, {a, 0}});
}

void PrnZnak10_541(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 2), v = Div(a, 4);
    z.ring({0, 0}, a);
    z.line({{0, -a}, {a, -b}, {-a, -b}, {a, -2 * b}});
    z.line({{-v, -2 * b + u}, {a, -2 * b}, {a + u, -2 * b + u}});
}

void PrnZnak10_580(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3);
    z.ring({0, 0}, a);
    z.line({{-a, -a + 2 * u}, {0, -4 * a}, {a, -a + 2 * u}});
}

void PrnZnak10_590(const TZn& z, int32_t a)
{
    const int32_t u = rnd(0.75, a), v = rnd(1.5, a);
    z.ring({0, 0}, a);
    z.line({{0, -a}, {0, -2 * a}});
    z.line({{0, a}, {0, 2 * a}});
    z.line({{-a, -u}, {-2 * a, -v}});
    z.line({{a, -u}, {2 * a, -v}});
    z.line({{-a, u}, {-2 * a, v}});
    z.line({{a, u}, {2 * a, v}});
}

void PrnZnak10_610(const TZn& z, int32_t a)
{
    z.arc({0, 0}, a, {a, 0}, {-a, 0});
    z.line({{0, -a}, {0, -2 * a}});
}

void PrnZnak10_712(const TZn& z, int32_t a)
{
    const int32_t u = rnd(2.5, a);
    z.ring({0, 0}, a);
    z.line({{0, -a}, {0, -3 * a}, {a, -2 * a}, {0, -2 * a}, {0, -u}, {a, -2 * a}});
}

void PrnZnak10_1031(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 3), v = Div(a, 2);
    z.ring({0, 0}, a);
    z.line({{-a + u, b}, {-a + v, -b}, {0, b}, {a - v, -b}, {a - u, b}});
}

void PrnZnak10_1043(const TZn& z, int32_t a)
{
    z.ring({0, 0}, a);
    z.line({{0, -a}, {0, a}});
}

void PrnZnak10_1840(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = Div(2 * a, 3), w = Div(a, 3);
    z.ring({0, 0}, a);
    z.line({{0, -a}, {0, -2 * a}, {u, -2 * a}});
    z.line({{0, a}, {0, 2 * a}, {-u, 2 * a}});
    z.line({{-a, -v}, {-2 * a, -a}, {-2 * a + u, -2 * a + u}});
    z.line({{a, -v}, {2 * a, -a}, {2 * a + w, -a + u}});
    z.line({{-a, v}, {-2 * a, a}, {-2 * a - w, u}});
    z.line({{a, v}, {2 * a, a}, {2 * a - u, 2 * a - u}});
}

void PrnZnak10_1910(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 2);
    z.line({{0, -b}, {0, a + b}});
    z.line({{0, b - u}, {-a, b - u}, {-2 * a, -2 * a + b + u}, {-3 * a, -2 * a + b - u}});
    z.line({{0, b - u}, {a, b - u}, {3 * a, -2 * a + b - u}});
    z.line({{0, -a + b}, {2 * a, -a + b}, {-2 * a, -a + b}});
    z.line({{-a, 2 * a - b}, {a, 2 * a - b}});
    z.ring({0, -a - b}, a);
}

void PrnZnak10_2221(const TZn& z, double d)
{
    const int32_t u = RoundEven(d), v = rnd(1.41, u), w = rnd(0.7, u), p = rnd(2.2, u);
    z.line({{-u, 0}, {-2 * u, 0}});
    z.line({{u, 0}, {2 * u, 0}});
    z.line({{0, -u}, {0, -2 * u}});
    z.line({{0, u}, {0, 2 * u}});
    z.line({{-u, u}, {-v, 2 * w}});
    z.line({{u, u}, {v, 2 * w}});
    z.line({{-u, -u}, {-v, -2 * w}});
    z.line({{u, -u}, {v, -2 * w}});
    z.ring({0, 0}, p);
}

void PrnZnak10_2222(const TZn& z, int32_t a)
{
    const int32_t u = rnd(0.75, a), v = rnd(1.5, a);
    z.ring({0, 0}, a);
    z.line({{0, -a}, {0, -2 * a}});
    z.line({{0, a}, {0, 2 * a}});
    z.line({{-a, 0}, {-2 * a, 0}});
    z.line({{a, 0}, {2 * a, 0}});
    z.line({{-a, -u}, {-2 * a, -v}});
    z.line({{a, -u}, {2 * a, -v}});
    z.line({{-a, u}, {-2 * a, v}});
    z.line({{a, u}, {2 * a, v}});
}

void PrnZnak10_2240(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 4);
    z.arcEllipse({0, 0}, 2 * a, a + u, {2 * a, 0}, {-2 * a, 0});
    z.arcEllipse({0, 0}, 2 * a, a, {2 * a, 0}, {-2 * a, 0});
    z.line({{-2 * a + 2 * u, 2 * u}, {-2 * a + 3 * u, 2 * u}});
    z.line({{-a - u, 3 * u}, {a, 3 * u}});
    z.line({{0, 4 * u}, {u, 4 * u}});
    z.line({{a, 3 * u}, {a + u, 3 * u}});
    z.line({{a + 2 * u, 2 * u}, {a + 3 * u, 2 * u}});
}

void PrnZnak10_2261(const TZn& z, int32_t Code, int32_t a)
{
    const int32_t u = rnd(2.5, a), v = rnd(0.75, a), w = rnd(1.5, a);
    z.ring({0, 0}, a);
    z.line({{0, -a}, {0, -u}});
    z.line({{0, a}, {0, u}});
    z.line({{-a, 0}, {-u, 0}});
    z.line({{a, 0}, {u, 0}});
    z.line({{-a, -v}, {-2 * a, -w}});
    z.line({{a, -v}, {2 * a, -w}});
    z.line({{-a, v}, {-2 * a, w}});
    z.line({{a, v}, {2 * a, w}});
    if (Code == 2261)
        z.ring({0, 0}, 3 * a);
}

void PrnZnak10_2402(const TZn& z, int32_t a)
{
    z.ring({0, 0}, a);
    z.line({{0, a}, {2 * a, a}});
}

void PrnZnak10_2513(const TZn& z, int32_t a)
{
    const int32_t u = rnd(1.25, a);
    z.ring({0, 0}, a);
    z.line({{u, -u}, {-u, u}});
}

void PrnZnak10_2580(const TZn& z, int32_t a)
{
    z.arc({0, 0}, a, {a, 0}, {-a, 0});
    z.line({{a, 0}, {3 * a, 0}});
}

void PrnZnak5_1102(const TZn& z, double d)
{
    const int32_t u = rnd(0.5, d), v = rnd(0.9, d), w = rnd(0.3, d);
    z.ring({0, 0}, u);
    z.line({{0, -u}, {0, -7 * u}});
    z.line({{0, -6 * u}, {-u, -6 * u}});
    z.ring({-3 * u, -6 * u}, v);
    z.line({{-3 * u - w, -6 * u - w}, {-3 * u, -6 * u}, {-3 * u - w, -6 * u + w}});
}

void PrnZnak5_3044(const TZn& z, double d)
{
    const int32_t u = RoundEven(d), v = rnd(0.75, d);
    z.ring({0, 0}, u);
    z.line({{0, -u}, {0, -2 * u}});
    z.line({{-v, -2 * u}, {v, -2 * u}});
}

} // namespace znak
