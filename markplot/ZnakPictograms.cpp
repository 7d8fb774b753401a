// Printed line pictograms: flags and pennants on staffs, tree and bush
// outlines, towers, a staff with chevrons, arrows and forks, a wave-like band,
// hooks and loops, drawn with the pen alone. Most stand on the anchor and rise
// toward negative y; many are laid out on a grid whose step u is derived from
// the size once (round(d / 10), a div 10, ...), so every vertex is a whole
// multiple of it.

#include "markplot/ZnakSigns.h"

namespace znak {

void PrnZnak10_511(const TZn& z, int32_t a)
{
    z.line({{0, 10 * a}, {0, 0}, {5 * a, 5 * a}, {5 * a, -8 * a}});
    z.line({{3 * a, -5 * a}, {5 * a, -8 * a}, {7 * a, -5 * a}});
}

void PrnZnak10_560(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 30);
    z.line({{-2 * u, 0}, {-12 * u, 2 * u}, {-12 * u, -u}, {-3 * u, -5 * u}, {-u, -14 * u}, {0, -15 * u},
            {u, -14 * u}, {3 * u, -5 * u}, {12 * u, -u}, {12 * u, 2 * u}, {2 * u, 0}, {u, 9 * u},
            {4 * u, 9 * u}, {4 * u, 12 * u}, {u, 12 * u}, {u, 14 * u}, {-u, 14 * u}, {-u, 12 * u},
            {-4 * u, 12 * u}, {-4 * u, 9 * u}, {-u, 9 * u}, {-2 * u, 0}});
}

void PrnZnak10_600(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = Div(a, 2);
    z.line({{v, 0}, {0, 0}, {0, -a - u}});
    z.line({{-u, -a - u}, {u, -2 * u}});
    z.line({{u, -a - u}, {-u, -2 * u}});
}

void PrnZnak10_601(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = Div(a, 3);
    z.line({{u, 0}, {0, 0}, {0, -a}});
    z.line({{-v, -a - v}, {v, -2 * v}});
    z.line({{v, -a - v}, {-v, -2 * v}});
}

void PrnZnak10_691(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 4), v = Div(u, 2);
    z.line({{-u, 0}, {0, -2 * u}, {u, 0}, {-u, 0}});
    z.line({{0, -2 * u}, {0, -4 * u}});
    z.line({{-v, -3 * u}, {v, -3 * u}});
}

void PrnZnak10_692(const TZn& z, int32_t a)
{
    const int32_t u = rdiv(a, 10);
    z.line({{-3 * u, 0}, {-3 * u, -9 * u}, {-u, -11 * u}, {u, -11 * u}, {3 * u, -9 * u}, {3 * u, 0}});
    z.line({{-5 * u, 0}, {6 * u, 0}});
    z.line({{2 * u, -10 * u}, {4 * u, -9 * u}, {4 * u, 0}});
}

void PrnZnak10_694(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 6), v = Div(a, 5), w = Div(a, 7);
    z.line({{u, 0}, {0, 0}, {0, -a}});
    z.line({{w, -a + v}, {-w, -a + v}});
}

void PrnZnak10_891(const TZn& z, int32_t a, int32_t b)
{
    z.line({{b, 0}, {0, 0}, {0, -a}, {3 * b, -a}, {3 * b, -a + 2 * b}, {0, -a + 2 * b}});
}

void PrnZnak10_1391(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3);
    z.line({{u, 0}, {0, 0}, {0, -a}});
    z.line({{u, -4 * u}, {0, -a}, {u, -2 * u}});
}

void PrnZnak10_2031(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 3), v = Div(a, 4);
    z.line({{0, -a}, {0, 0}, {-a, -u}});
    z.line({{a, -u}, {0, 0}, {a - v, a}});
    z.line({{-a + v, a}, {0, 0}});
}

void PrnZnak10_2050(const TZn& z, int32_t a, int32_t b)
{
    z.line({{a, 0}, {0, 0}, {0, -b}, {-a, -a - b}, {a, -a - b}, {0, -b}});
}

void PrnZnak10_2110(const TZn& z, int32_t a, int32_t b)
{
    const int32_t u = Div(a, 2);
    z.line({{-3 * a, b}, {-2 * a, 0}, {-a, b}, {0, b}, {a, 0}, {2 * a, -b}, {3 * a, -b}, {4 * a, 0}});
    z.line({{-2 * a, 0}, {-a, -b}, {0, -b}});
    z.line({{-a, -b}, {0, -3 * b}});
    z.line({{0, b}, {a, 2 * b}, {2 * a, 2 * b}});
    z.line({{a, 2 * b}, {a, 4 * b}});
    z.line({{2 * a, -b}, {2 * a + u, -2 * b}, {3 * a + u, -3 * b}});
    z.line({{2 * a, -b}, {2 * a + u, b}});
    z.line({{a, 0}, {a + u, -2 * b}});
}

void PrnZnak10_2401(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 10), v = rnd(2.5, u);
    z.line({{0, -10 * u}, {0, 0}, {2 * u, 0}});
    z.line({{-u, -9 * u}, {0, -10 * u}, {u, -9 * u}});
    z.line({{-2 * u, -6 * u}, {0, -7 * u}, {2 * u, -6 * u}});
    z.line({{-v, -3 * u}, {0, -4 * u}, {v, -3 * u}});
}

void PrnZnak10_2440(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 10);
    z.line({{0, -10 * u}, {-2 * u, -8 * u}, {-u, -6 * u}, {-3 * u, -4 * u}, {-3 * u, -2 * u}, {0, -2 * u},
            {0, 0}, {2 * u, 0}});
    z.line({{0, -10 * u}, {2 * u, -8 * u}, {u, -6 * u}, {3 * u, -4 * u}, {3 * u, -2 * u}, {0, -2 * u}});
}

void PrnZnak10_2511(const TZn& z, double d)
{
    const int32_t u = RoundEven(d), v = rdiv(d, 5), w = Div(u, 2);
    z.line({{0, -u}, {0, 0}, {w, 0}});
    z.line({{0, -2 * v}, {-2 * v, -3 * v}});
    z.line({{0, -3 * v}, {2 * v, -4 * v}});
}

void PrnZnak10_2570(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 10);
    z.line({{-5 * u, 0}, {-3 * u, -2 * u}, {0, -2 * u}, {5 * u, u}});
    z.line({{-3 * u, -u}, {-4 * u, -3 * u}});
    z.line({{-u, -2 * u}, {-u, -4 * u}});
}

void PrnZnak10_2600(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 2), v = Div(a, 4);
    z.line({{-u, a}, {-u, 0}, {-a, -a}, {-a - v, -a}, {-u, 0}});
    z.line({{u, a}, {u, 0}, {a, -a}, {a + v, -a}, {u, 0}});
}

void PrnZnak10_2614(const TZn& z, int32_t a)
{
    const int32_t u = rnd(0.1, a);
    z.line({{0, -a}, {0, a}});
    z.line({{6 * u, -9 * u}, {-6 * u, -5 * u}, {-6 * u, -3 * u}, {6 * u, 3 * u}, {6 * u, 5 * u},
            {-6 * u, 9 * u}});
}

void PrnZnak10_2640(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 10);
    z.line({{0, -10 * u}, {0, 0}, {2 * u, -3 * u}});
    z.line({{0, 0}, {-2 * u, -3 * u}});
}

void PrnZnak10_2641(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 10);
    z.line({{0, -10 * u}, {0, 0}, {2 * u, -3 * u}});
    z.line({{0, 0}, {-2 * u, -3 * u}});
    z.line({{-5 * u, 5 * u}, {5 * u, 5 * u}});
}

void PrnZnak10_6415(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 2);
    z.line({{u, 0}, {u, -3 * u}, {-u, -3 * u}, {-u, 0}});
}

void PrnZnak10_6416(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 2);
    z.line({{u, 0}, {u, -3 * u}, {-u, -3 * u}, {-u, 0}});
    z.line({{-2 * u, u}, {-u, u}});
    z.line({{u, u}, {2 * u, u}});
    z.line({{-2 * u, 2 * u}, {2 * u, 2 * u}});
}

void PrnZnak10_6417(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 10), v = rdiv(d, 18);
    z.line({{-3 * u, 3 * v}, {-5 * u, v}, {-5 * u, -v}, {-3 * u, -3 * v}, {-2 * u, -3 * v}, {2 * u, 3 * v},
            {3 * u, 3 * v}, {5 * u, v}, {5 * u, -v}, {3 * u, -3 * v}});
}

void PrnZnak5_310(const TZn& z, double d)
{
    const int32_t u = rnd(0.75, d), v = rnd(0.5, d);
    z.line({{-u, 0}, {-u, -3 * v}, {-v, -4 * v}, {v, -4 * v}, {u, -3 * v}, {u, 0}, {-u, 0}});
    z.line({{0, -4 * v}, {0, -7 * v}});
    z.line({{-v, -6 * v}, {v, -6 * v}});
}

void PrnZnak5_660(const TZn& z, int32_t a)
{
    const int32_t u = Div(a, 10);
    z.line({{-3 * u, 0}, {-2 * u, -9 * u}, {-u, -11 * u}, {u, -11 * u}, {2 * u, -9 * u}, {3 * u, 0}});
    z.line({{-3 * u, 0}, {6 * u, 0}});
    z.line({{2 * u, -9 * u}, {3 * u, -9 * u}, {4 * u, 0}});
}

void PrnZnak5_1090(const TZn& z, double d)
{
    const int32_t u = RoundEven(d), v = rnd(0.5, d), w = rnd(3.5, d), p = Div(u, 3);
    z.line({{0, -v}, {0, -3 * u}, {-u, -2 * u}, {-u, -w}});
    z.line({{-p, -u}, {0, -v}, {p, -u}});
}

void PrnZnak5_1101(const TZn& z, double d)
{
    const int32_t u = rnd(0.5, d), v = rnd(3.25, d), w = rnd(1.25, d), p = rnd(1.75, d), q = rnd(0.85, d);
    z.line({{0, -u}, {0, -7 * u}});
    z.line({{0, -v}, {3 * u, -v}});
    z.line({{w, -v}, {w, -4 * u}, {q, -p}, {u, -4 * u}, {u, -v}});
}

void PrnZnak5_1110(const TZn& z, double d)
{
    const int32_t u = rnd(0.2, d);
    z.line({{0, -2 * u}, {0, -10 * u}});
    z.line({{0, -7 * u}, {2 * u, -7 * u}, {3 * u, -9 * u}, {4 * u, -10 * u}, {5 * u, -10 * u},
            {5 * u, -4 * u}, {4 * u, -4 * u}, {3 * u, -5 * u}, {2 * u, -7 * u}});
}

void PrnZnak5_1492(const TZn& z, double d)
{
    const int32_t u = rnd(0.75, d), v = rnd(2.5, d), w = RoundEven(d), p = rnd(5, d);
    z.line({{u, 0}, {-u, 0}, {0, -5 * u}, {u, 0}});
    z.line({{w, -v}, {-w, -p}});
    z.line({{-w, -v}, {w, -p}});
}

void PrnZnak5_1840(const TZn& z, double d)
{
    const int32_t u = rnd(0.5, d), v = rnd(1.75, d);
    z.line({{u, 0}, {0, 0}, {0, -v}, {-u, -v}, {-u, -7 * u}, {u, -7 * u}, {u, -v}, {0, -v}});
}

void PrnZnak5_2061(const TZn& z, double d)
{
    const int32_t u = rnd(0.5, d), v = rnd(1.25, d);
    z.line({{u, 0}, {0, 0}, {0, -5 * u}, {-v, -5 * u}, {-v, -7 * u}, {v, -7 * u}, {v, -5 * u}, {0, -5 * u}});
}

void PrnZnak5_2940(const TZn& z, double d)
{
    const int32_t u1 = rnd(4, d), u2 = rnd(2.2, d), u3 = rnd(3, d), u4 = rnd(2, d), u5 = rnd(3.6, d);
    const int32_t u6 = RoundEven(d), u7 = rnd(4.4, d), u8 = rnd(0.7, d), u9 = rnd(5, d), u10 = rnd(4.9, d);
    const int32_t u11 = rnd(4.6, d), u12 = rnd(4.2, d), u13 = rnd(3.8, d), u14 = rnd(4.3, d);
    const int32_t u15 = rnd(4.8, d), u16 = rnd(0.6, d), u17 = rnd(1.8, d), u18 = rnd(3.2, d);
    const int32_t u19 = rnd(3.9, d), u20 = rnd(2.5, d), u21 = rnd(1.6, d);
    z.line({{0, 0}, {u1, -u1}});
    z.line({{u2, -u2}, {u4, -u3}, {u6, -u5}, {u8, -u7}, {0, -u9}, {u6, -u10}, {u4, -u11}, {u3, -u12},
            {u13, -u13}, {u14, -u3}, {u15, -u4}, {u9, -u6}, {u9, 0}, {u11, -u16}, {u13, -u6}, {u18, -u17},
            {u2, -u2}});
    z.line({{u13, -u13}, {u20, -u19}, {u21, -u13}, {u6, -u5}});
    z.line({{u13, -u13}, {u1, -u20}, {u1, -u17}, {u13, -u6}});
}

void PrnZnak5_3902(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 7);
    z.line({{2 * u, 0}, {0, 0}, {0, -2 * u}, {-u, -3 * u}, {-2 * u, -4 * u}, {-2 * u, -7 * u},
            {2 * u, -7 * u}, {2 * u, -4 * u}, {u, -3 * u}, {0, -2 * u}});
}

void PrnZnak5_3903(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 8);
    z.line({{2 * u, 0}, {0, 0}, {0, -2 * u}, {-2 * u, -2 * u}, {-2 * u, -5 * u}, {-u, -7 * u}, {0, -8 * u},
            {u, -7 * u}, {2 * u, -5 * u}, {2 * u, -2 * u}, {0, -2 * u}});
}

void PrnZnak5_3908(const TZn& z, double d)
{
    const int32_t u = rdiv(d, 8);
    z.line({{2 * u, 0}, {0, 0}, {0, -2 * u}, {-2 * u, -2 * u}, {0, -8 * u}, {2 * u, -2 * u}, {0, -2 * u}});
}

void PrnZnak5_4110(const TZn& z, int32_t a)
{
    const int32_t u = rnd(0.1, a);
    z.line({{0, -a}, {0, a}});
    z.line({{7 * u, -8 * u}, {-5 * u, -6 * u}, {-7 * u, -4 * u}, {-7 * u, -3 * u}, {-5 * u, -u}, {5 * u, u},
            {7 * u, 3 * u}, {7 * u, 4 * u}, {5 * u, 6 * u}, {-7 * u, 8 * u}});
}

} // namespace znak
