// Printed signs with at least one filled polygon: solid triangles, wedges and
// diamonds, crossed strokes with solid heads, solid silhouettes on a fine
// grid, a four-armed star, solid half squares, and rings or frames with solid
// wedges. A polygon takes the canvas's brush, pen and polygon fill mode.

#include "markplot/ZnakSigns.h"

namespace znak {

void PrnZnak10_11(const TZn& z, int32_t Code, int32_t a)
{
    const int32_t u = Div(a, 10);
    z.poly({{0, -a}, {2 * u, -2 * u}, {a, -3 * u}, {2 * u, 2 * u}, {a - 2 * u, a - u}, {0, 4 * u},
            {-a + 2 * u, a - u}, {-2 * u, 2 * u}, {-a, -3 * u}, {-2 * u, -2 * u}});
    if (Code == 11)
        z.disc({0, 0}, 2 * u);
}

void PrnZnak10_360(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 7), v = Div(u, 3);
    z.poly({{0, 0}, {-u, 0}, {-v, -a}, {v, -a}, {u, 0}});
    z.line({{-2 * u, 0}, {2 * u, 0}});
}

void PrnZnak10_371(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 5), v = Div(u, 3);
    PrnZnak10_381(z, a);
    z.poly({{u, -3 * u}, {v, -8 * u}, {-v, -8 * u}, {-u, -3 * u}});
}

void PrnZnak10_381(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.poly({{u, u}, {-u, u}, {-u, -u}});
    z.line({{-u, -u}, {u, -u}, {u, u}});
}

void PrnZnak10_390(const TZn& z, int32_t a, int32_t b)
{
    z.line({{-a, a}, {a, -a}});
    z.poly({{a, -a}, {a - b, -a - b}, {a - 2 * b, -a}, {a + b, -a + 2 * b}, {a + b, -a + b}});
    z.line({{a, a}, {-a, -a}});
    z.poly({{-a, -a}, {-a + b, -a - b}, {-a + 2 * b, -a}, {-a - b, -a + 2 * b}, {-a - b, -a + b}});
}

void PrnZnak10_392(const TZn& z, int32_t a, int32_t b)
{
    z.line({{a, -a}, {-a, a}});
    z.poly({{-a, a}, {-a + b, a + b}, {-a, a + 2 * b}, {-a - 2 * b, a}, {-a - 2 * b, a - b}});
    z.line({{-a, -a}, {a, a}});
    z.poly({{a, a}, {a - b, a + b}, {a, a + 2 * b}, {a + 2 * b, a}, {a + 2 * b, a - b}});
}

void PrnZnak10_410(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.line({{0, u}, {-u, u}, {0, -u}});
    z.poly({{0, u}, {0, -u}, {u, u}});
}

void PrnZnak10_440(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3);
    z.poly({{0, -a}, {-a, -a + u}, {0, -4 * a}, {a, -a + u}});
    z.ring({0, 0}, a);
}

void PrnZnak10_550(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 30);
    z.poly({{-2 * u, 0}, {-12 * u, 2 * u}, {-12 * u, -u}, {-3 * u, -5 * u}, {-u, -14 * u}, {0, -15 * u},
            {u, -14 * u}, {3 * u, -5 * u}, {12 * u, -u}, {12 * u, 2 * u}, {2 * u, 0}, {u, 9 * u},
            {4 * u, 9 * u}, {4 * u, 12 * u}, {u, 12 * u}, {u, 14 * u}, {-u, 14 * u}, {-u, 12 * u},
            {-4 * u, 12 * u}, {-4 * u, 9 * u}, {-u, 9 * u}, {-2 * u, 0}});
}

void PrnZnak10_660(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = Div(a, 2);
    z.poly({{a, 0}, {-a, 0}, {-a, -3 * a}, {0, -3 * a - u}, {a, -3 * a}});
    z.line({{0, -3 * a}, {0, -5 * a}});
    z.line({{-a - v, -5 * a}, {a + v, -5 * a}});
    z.line({{-a - v, 0}, {a + v, 0}});
}

void PrnZnak10_670(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3);
    z.poly({{a, 0}, {-a, 0}, {0, -a}});
    z.line({{0, -a}, {0, -2 * a}});
    z.line({{-a, -2 * a}, {a, -2 * a}});
    z.line({{a + u, -2 * a - u}, {a, -2 * a}, {a + u, -2 * a + u}});
    z.line({{-a + u, -2 * a - u}, {-a, -2 * a}, {-a + u, -2 * a + u}});
}

void PrnZnak10_680(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 6), v = Div(u, 2);
    z.poly({{v, -u}, {-v, -u}, {-u - v, -a}, {u + v, -a}});
    z.poly({{u, -v}, {a, -u - v}, {a, u + v}, {u, v}});
    z.poly({{v, u}, {u + v, a}, {-u - v, a}, {-v, u}});
    z.poly({{-u, v}, {-a, u + v}, {-a, -u - v}, {-u, -v}});
}

void PrnZnak10_700(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = rnd(1.2, a), w = rnd(2, a), p = rnd(1.1, a), q = rnd(2.5, a);
    z.poly({{-u, 0}, {-u, -v}, {0, -w}, {u, -v}, {u, 0}});
    z.line({{-a, 0}, {a, 0}});
    z.line({{-u, -v}, {-p, -w}});
    z.line({{u, -v}, {p, -w}});
    z.line({{0, -w}, {0, -q}});
}

void PrnZnak10_772(const TZn& z, int32_t a)
{
    const int32_t u = rnd(1.4, a);
    z.poly({{-a, a}, {-a, -a}, {a, -a}});
    z.line({{a, u}, {a, -u}});
    z.line({{-a, u}, {-a, -u}});
    z.line({{u, a}, {-u, a}});
    z.line({{u, -a}, {-u, -a}});
}

void PrnZnak10_1042(const TZn& z, int32_t a, int32_t b)
{
    z.poly({{b, 0}, {0, -a}, {-b, 0}});
    z.ring({-2 * b, -a}, b);
    z.line({{-b, -a}, {0, -a}});
    z.line({{-2 * b, 0}, {2 * b, 0}});
}

void PrnZnak10_1731(const TZn& z, int32_t a)
{
    z.poly({{-2 * a, 0}, {-4 * a, -3 * a}, {-4 * a, 0}});
    z.poly({{2 * a, 0}, {3 * a, -2 * a}, {4 * a, a}});
    z.poly({{-a, 2 * a}, {-a, 5 * a}, {a, 2 * a}});
}

void PrnZnak10_1801(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.poly({{-u, 0}, {0, -5 * a}, {u, 0}});
    z.line({{-u, 0}, {a, 0}});
    z.line({{-u, -5 * a + u}, {u, -5 * a + u}});
    z.line({{0, -3 * a}, {a, -3 * a}, {a, -3 * a + u}});
}

void PrnZnak10_2200(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = rdiv(a, 1.2), w = Div(v, 2);
    z.poly({{-a, 0}, {-u, -2 * a}, {a, 0}});
    z.poly({{w, 0}, {v, -2 * v}, {2 * v, 0}});
}

void PrnZnak10_2211(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3);
    z.poly({{-u, 0}, {0, -2 * u}, {u, -a}, {2 * u, -a}, {u, 0}});
    z.line({{2 * u, 0}, {0, 0}});
}

void PrnZnak10_2252(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2);
    z.poly({{-a, -a}, {-3 * a - u, 0}, {-a, a}});
    z.poly({{a, -a}, {3 * a + u, 0}, {a, a}});
}

void PrnZnak10_2443(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 10);
    z.line({{0, -10 * u}, {-2 * u, -8 * u}, {-u, -6 * u}, {-3 * u, -4 * u}, {-3 * u, -2 * u}, {0, -2 * u},
            {0, 0}, {2 * u, 0}});
    z.poly({{0, -10 * u}, {2 * u, -8 * u}, {u, -6 * u}, {3 * u, -4 * u}, {3 * u, -2 * u}, {0, -2 * u}});
}

void PrnZnak10_2750(const TZn& z, double d)
{
    const int32_t u = RoundEven(d);
    z.poly({{0, -2 * u}, {-2 * u, -5 * u}, {-3 * u, -6 * u}, {-2 * u, -4 * u}, {-u, -2 * u}});
    z.poly({{2 * u, -u}, {4 * u, -2 * u}, {6 * u, -3 * u}, {4 * u, -u}, {2 * u, 0}});
    z.poly({{2 * u, u}, {4 * u, 3 * u}, {6 * u, 5 * u}, {3 * u, 3 * u}, {u, 2 * u}});
    z.poly({{-u, 2 * u}, {-2 * u, 4 * u}, {-3 * u, 7 * u}, {-3 * u, 4 * u}, {-2 * u, 2 * u}});
    z.poly({{-u, -u}, {-4 * u, 0}, {-6 * u, u}, {-3 * u, u}, {-u, 0}});
}

void PrnZnak10_2800(const TZn& z, int32_t a)
{
    z.poly({{-a, 0}, {-a, 3 * a}, {a, 0}});
}

void PrnZnak10_2810(const TZn& z, int32_t a)
{
    z.poly({{-2 * a, 0}, {-a, -a}, {a, -a}, {2 * a, 0}, {2 * a, a}, {a, a}, {0, 0}, {-a, a}});
}

void PrnZnak10_3240(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = Div(a, 2);
    z.poly({{a, 0}, {-a, 0}, {-a, -3 * a}, {0, -3 * a - u}, {a, -3 * a}});
    z.line({{0, -3 * a}, {0, -6 * a}});
    z.line({{-a - v, -5 * a}, {a + v, -5 * a}});
    z.line({{-a - v, 0}, {a + v, 0}});
}

void PrnZnak10_3250(const TZn& z, int32_t a)
{
    z.poly({{-3 * a, a}, {-5 * a, -a}, {5 * a, -a}, {3 * a, a}});
    z.line({{0, -a}, {0, -3 * a}});
    z.line({{-3 * a, -a}, {-3 * a, -8 * a}});
    z.line({{-5 * a, -5 * a}, {-a, -5 * a}});
    z.line({{3 * a, -a}, {3 * a, -8 * a}});
    z.line({{5 * a, -5 * a}, {a, -5 * a}});
}

void PrnZnak5_110(const TZn& z, int32_t Code, double d)
{
    const int32_t u = RoundEven(d), v = rnd(0.6, d);
    z.ring({0, 0}, u);
    z.poly({{0, 0}, {-v, -v}, {-u, 0}, {-v, v}});
    z.poly({{0, 0}, {v, -v}, {u, 0}, {v, v}});
    if (Code == 113 || Code == 115) {
        const int32_t w = rnd(0.7, u), p = Div(u, 2), q = rnd(0.8, d), s = Div(q, 2);
        z.poly({{-u, -w}, {-p, -2 * u}, {0, -u}});
        z.poly({{0, -q}, {s, -2 * q}, {q, -q}});
    }
}

void PrnZnak5_591(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 2);
    z.ring({0, 0}, a);
    z.poly({{0, -a}, {-u, -b}, {u, -b}});
}

void PrnZnak5_670(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 10);
    z.poly({{-3 * u, 0}, {-2 * u, -8 * u}, {0, -9 * u}, {2 * u, -8 * u}, {3 * u, 0}});
    z.line({{5 * u, 0}, {-3 * u, 0}});
}

void PrnZnak5_770(const TZn& z, int32_t a, int32_t b)
{
    z.poly({{-a, b}, {-a, -b}, {a, -b}});
    z.line({{a, -b}, {a, b}, {-a, b}});
}

void PrnZnak5_790(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 2);
    z.poly({{-a, b}, {-a, -b}, {a, -b}});
    z.line({{a, -b}, {a, b}, {a + u, b}});
    z.line({{-a, b}, {-a - u, b}});
}

void PrnZnak5_913(const TZn& z, double d)
{
    const int32_t u = rnd(0.25, d);
    z.poly({{-u, 0}, {-u, -8 * u}, {u, -8 * u}, {u, 0}});
    z.poly({{0, -10 * u}, {0, -11 * u}, {u, -13 * u}, {3 * u, -14 * u}, {4 * u, -16 * u}, {4 * u, -14 * u},
            {3 * u, -12 * u}, {u, -11 * u}});
}

void PrnZnak5_980(const TZn& z, int32_t a)
{
    z.line({{-a, -a}, {a, -a}, {a, a}, {-a, a}, {-a, -a}});
    z.poly({{-a, -a}, {0, a}, {a, -a}});
}

void PrnZnak5_1491(const TZn& z, double d)
{
    const int32_t u = rnd(0.75, d), v = rnd(2.5, d), w = RoundEven(d), p = rnd(5, d);
    z.poly({{u, 0}, {-u, 0}, {0, -5 * u}});
    z.line({{w, -v}, {-w, -p}});
    z.line({{-w, -v}, {w, -p}});
}

void PrnZnak5_2890(const TZn& z, double d)
{
    const int32_t u = rnd(0.5, d), v = rnd(0.75, d), w = rnd(1.2, d), p = rnd(5.5, d), q = rnd(6.5, d);
    z.poly({{-v, 0}, {-v, -w}, {-u, -w}, {0, -p}, {u, -w}, {v, -w}, {v, 0}});
    PrnZnak10_2222(z.at({0, -q}), u);
}

void PrnZnak5_2892(const TZn& z, double d)
{
    const int32_t u = rnd(1.5, d), v = rnd(3, d), w = rnd(1.8, d), p = rnd(0.5, d), q = rnd(1.2, d);
    z.poly({{-u, 0}, {-v, -w}, {-p, -q}, {p, -q}, {v, -w}, {u, 0}});
    PrnZnak5_2890(z, d);
}

void PrnZnak5_3040(const TZn& z, int32_t a)
{
    const int32_t u = rdiv(a, 10);
    z.line({{7 * u, 0}, {0, 0}});
    z.poly({{-3 * u, 0}, {-2 * u, -23 * u}, {-u, -25 * u}, {u, -23 * u}, {2 * u, -23 * u}, {2 * u, -18 * u},
            {6 * u, -18 * u}, {7 * u, -14 * u}, {5 * u, -14 * u}, {4 * u, -16 * u}, {2 * u, -16 * u},
            {3 * u, 0}});
    z.line({{4 * u, -21 * u}, {-4 * u, -21 * u}});
}

void PrnZnak5_3041(const TZn& z, int32_t a)
{
    const int32_t u = rdiv(a, 10);
    z.poly({{-3 * u, 0}, {-3 * u, -29 * u}, {3 * u, -29 * u}, {3 * u, -24 * u}, {7 * u, -24 * u},
            {9 * u, -19 * u}, {6 * u, -19 * u}, {4 * u, -21 * u}, {3 * u, -21 * u}, {3 * u, 0}});
    z.line({{7 * u, 0}, {0, 0}});
}

void PrnZnak5_3043(const TZn& z, int32_t a)
{
    const int32_t u = rdiv(a, 10);
    z.poly({{-2 * u, 0}, {-2 * u, -15 * u}, {2 * u, -15 * u}, {2 * u, 0}});
    z.line({{5 * u, -15 * u}, {-5 * u, -15 * u}});
    z.line({{5 * u, 0}, {0, 0}});
    z.line({{0, -15 * u}, {0, -24 * u}, {-2 * u, -25 * u}, {-4 * u, -26 * u}, {-6 * u, -24 * u}});
    z.line({{0, -24 * u}, {2 * u, -25 * u}, {4 * u, -26 * u}, {6 * u, -24 * u}});
}

} // namespace znak
