// Gauss–Krüger projection on the Krassovsky ellipsoid.
//
// The transverse Mercator projection of the ellipsoid through the conformal
// sphere (Krüger's series in the third flattening n, to order n^6):
//   geodetic latitude phi  -> conformal latitude chi   (series in sin 2k phi)
//   (chi, lambda)          -> spherical TM (xi', eta')
//   xi' + i eta'           -> xi + i eta               (series in sin 2k zeta')
//   X = A xi, Y = A eta, A the rectifying radius (scale 1 on the meridian).
// The inverse runs the other way with the inverse series. Each series is
// summed by Clenshaw's recurrence; the cut-off error is of order n^7, far below
// a nanometre. All coefficients are constants evaluated by the compiler.

#include "geocalc/GeoCalc.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846264338327950288;

// Krassovsky ellipsoid.
constexpr long double kSemiMajor = 6378245.0L;
constexpr long double kFlattening = 1.0L / 298.3L;
constexpr long double kThirdFlattening = kFlattening / (2.0L - kFlattening);

// One coefficient as a polynomial in n: sum of Num[k] / Den[k] * n^(k + 1).
struct Poly6 {
    long double Num[6];
    long double Den[6];
};

constexpr double Evaluate(const Poly6& p)
{
    long double sum = 0;
    long double power = 1;
    for (int k = 0; k < 6; ++k) {
        power *= kThirdFlattening;
        sum += p.Num[k] / p.Den[k] * power;
    }
    return static_cast<double>(sum);
}

struct Series6 {
    double c[6];
};

constexpr Series6 Evaluate(const Poly6 (&table)[6])
{
    Series6 s{};
    for (int j = 0; j < 6; ++j)
        s.c[j] = Evaluate(table[j]);
    return s;
}

// Conformal latitude from geodetic: chi = phi + sum c_j sin 2j phi.
constexpr Poly6 kChiFromPhi[6] = {
    {{-2, 2, 4, -82, 32, 4642}, {1, 3, 3, 45, 45, 4725}},
    {{0, 5, -16, -13, 904, -1522}, {1, 3, 15, 9, 315, 945}},
    {{0, 0, -26, 34, 8, -12686}, {1, 1, 15, 21, 5, 2835}},
    {{0, 0, 0, 1237, -12, -24832}, {1, 1, 1, 630, 5, 14175}},
    {{0, 0, 0, 0, -734, 109598}, {1, 1, 1, 1, 315, 31185}},
    {{0, 0, 0, 0, 0, 444337}, {1, 1, 1, 1, 1, 155925}},
};

// Geodetic latitude from conformal: phi = chi + sum c_j sin 2j chi.
constexpr Poly6 kPhiFromChi[6] = {
    {{2, -2, -2, 116, 26, -2854}, {1, 3, 1, 45, 45, 675}},
    {{0, 7, -8, -227, 2704, 2323}, {1, 3, 5, 45, 315, 945}},
    {{0, 0, 56, -136, -1262, 73814}, {1, 1, 15, 35, 105, 2835}},
    {{0, 0, 0, 4279, -332, -399572}, {1, 1, 1, 630, 35, 14175}},
    {{0, 0, 0, 0, 4174, -144838}, {1, 1, 1, 1, 315, 6237}},
    {{0, 0, 0, 0, 0, 601676}, {1, 1, 1, 1, 1, 22275}},
};

// Krüger's forward series: zeta = zeta' + sum alpha_j sin 2j zeta'.
constexpr Poly6 kAlpha[6] = {
    {{1, -2, 5, 41, -127, 7891}, {2, 3, 16, 180, 288, 37800}},
    {{0, 13, -3, 557, 281, -1983433}, {1, 48, 5, 1440, 630, 1935360}},
    {{0, 0, 61, -103, 15061, 167603}, {1, 1, 240, 140, 26880, 181440}},
    {{0, 0, 0, 49561, -179, 6601661}, {1, 1, 1, 161280, 168, 7257600}},
    {{0, 0, 0, 0, 34729, -3418889}, {1, 1, 1, 1, 80640, 1995840}},
    {{0, 0, 0, 0, 0, 212378941}, {1, 1, 1, 1, 1, 319334400}},
};

// Krüger's inverse series: zeta' = zeta - sum beta_j sin 2j zeta.
constexpr Poly6 kBeta[6] = {
    {{1, -2, 37, -1, -81, 96199}, {2, 3, 96, 360, 512, 604800}},
    {{0, 1, 1, -437, 46, -1118711}, {1, 48, 15, 1440, 105, 3870720}},
    {{0, 0, 17, -37, -209, 5569}, {1, 1, 480, 840, 4480, 90720}},
    {{0, 0, 0, 4397, -11, -830251}, {1, 1, 1, 161280, 504, 7257600}},
    {{0, 0, 0, 0, 4583, -108847}, {1, 1, 1, 1, 161280, 3991680}},
    {{0, 0, 0, 0, 0, 20648693}, {1, 1, 1, 1, 1, 638668800}},
};

constexpr Series6 kChi = Evaluate(kChiFromPhi);
constexpr Series6 kPhi = Evaluate(kPhiFromChi);
constexpr Series6 kKrugerForward = Evaluate(kAlpha);
constexpr Series6 kKrugerInverse = Evaluate(kBeta);

// Rectifying radius: A = a / (1 + n) (1 + n^2/4 + n^4/64 + n^6/256).
constexpr double RectifyingRadius()
{
    constexpr long double n2 = kThirdFlattening * kThirdFlattening;
    return static_cast<double>(kSemiMajor / (1 + kThirdFlattening)
                               * (1 + n2 / 4 + n2 * n2 / 64 + n2 * n2 * n2 / 256));
}
constexpr double kRadius = RectifyingRadius();
constexpr double kInvRadius = 1 / kRadius;

// sum c_j sin 2j x, given sin 2x and cos 2x.
inline double SineSeries(const Series6& s, double sin2, double cos2)
{
    const double twoCos = 2 * cos2;
    double b1 = 0, b2 = 0;
    for (int j = 5; j >= 0; --j) {
        const double b0 = s.c[j] + twoCos * b1 - b2;
        b2 = b1;
        b1 = b0;
    }
    return b1 * sin2;
}

// sum c_j sin 2j zeta for zeta = xi + i eta, given sin 2xi, cos 2xi,
// sinh 2eta, cosh 2eta; the real part goes to dXi, the imaginary to dEta.
inline void ComplexSineSeries(const Series6& s, double sin2, double cos2, double sinh2,
                              double cosh2, double& dXi, double& dEta)
{
    // 2 cos 2zeta and sin 2zeta as complex numbers.
    const double cr = 2 * cos2 * cosh2, ci = -2 * sin2 * sinh2;
    const double sr = sin2 * cosh2, si = cos2 * sinh2;
    double b1r = 0, b1i = 0, b2r = 0, b2i = 0;
    for (int j = 5; j >= 0; --j) {
        const double b0r = s.c[j] + (cr * b1r - ci * b1i) - b2r;
        const double b0i = (cr * b1i + ci * b1r) - b2i;
        b2r = b1r;
        b2i = b1i;
        b1r = b0r;
        b1i = b0i;
    }
    dXi = sr * b1r - si * b1i;
    dEta = sr * b1i + si * b1r;
}

// sin and cos of a small angle d (|d| < 0.02) by their Taylor series; the
// first term left out is below 1e-17 of the result.
inline void SmallSinCos(double d, double& sinD, double& cosD)
{
    const double d2 = d * d;
    sinD = d * (1 - d2 / 6 * (1 - d2 / 20 * (1 - d2 / 42)));
    cosD = 1 - d2 / 2 * (1 - d2 / 12 * (1 - d2 / 30 * (1 - d2 / 56)));
}

// sin and cos of a + d from those of a, d being a small correction.
inline void ShiftedSinCos(double sinA, double cosA, double d, double& sinAD, double& cosAD)
{
    if (std::fabs(d) < 0.02) {
        double sd, cd;
        SmallSinCos(d, sd, cd);
        sinAD = sinA * cd + cosA * sd;
        cosAD = cosA * cd - sinA * sd;
    } else {
        // Far outside any zone the correction is no longer small.
        const double a = std::atan2(sinA, cosA) + d;
        sinAD = std::sin(a);
        cosAD = std::cos(a);
    }
}

} // namespace

void Mblxy(double B, double L, double L0, double* X, double* Y)
{
    double lambda = L - L0;
    if (!(std::fabs(lambda) <= kPi))
        lambda = std::remainder(lambda, 2 * kPi);

    // Conformal latitude chi = B + d, with sin 2B and cos 2B from sin B and
    // cos B, and sin chi, cos chi from those and the small correction d.
    const double sinB = std::sin(B), cosB = std::cos(B);
    const double d = SineSeries(kChi, 2 * sinB * cosB, (cosB - sinB) * (cosB + sinB));
    double sinChi, cosChi;
    ShiftedSinCos(sinB, cosB, d, sinChi, cosChi);
    const double sinLam = std::sin(lambda), cosLam = std::cos(lambda);

    // Transverse Mercator of the conformal sphere:
    // tan xi' = tan chi / cos lambda, tanh eta' = cos chi sin lambda.
    const double p = cosChi * cosLam;
    const double u = cosChi * sinLam;
    const double xiP = p > 0 ? std::atan(sinChi / p) : std::atan2(sinChi, p);
    const double etaP = std::atanh(u);

    // Double angles without further transcendental calls:
    // 1 - u^2 = sin^2 chi + p^2 = r^2, sin xi' = sin chi / r, cos xi' = p / r,
    // cosh 2eta' = (1 + u^2) / r^2, sinh 2eta' = 2u / r^2.
    const double inv = 1 / (sinChi * sinChi + p * p);
    const double sin2 = 2 * sinChi * p * inv;
    const double cos2 = (p - sinChi) * (p + sinChi) * inv;
    const double cosh2 = (1 + u * u) * inv;
    const double sinh2 = 2 * u * inv;

    double dXi, dEta;
    ComplexSineSeries(kKrugerForward, sin2, cos2, sinh2, cosh2, dXi, dEta);
    *X = kRadius * (xiP + dXi);
    *Y = kRadius * (etaP + dEta);
}

void Mxybl(double X, double Y, double* B, double* L)
{
    const double xi = X * kInvRadius;
    const double eta = Y * kInvRadius;

    // The double angles of xi and eta from sin, cos xi and e^eta - 1.
    const double sinXi0 = std::sin(xi), cosXi0 = std::cos(xi);
    const double t = std::expm1(eta);
    const double t2 = t * (t + 2);  // e^(2 eta) - 1
    const double r = 1 / (t2 + 1);  // e^(-2 eta)
    const double sinh2 = 0.5 * t2 * (t2 + 2) * r;
    const double cosh2 = sinh2 + r;
    double dXi, dEta;
    ComplexSineSeries(kKrugerInverse, 2 * sinXi0 * cosXi0, (cosXi0 - sinXi0) * (cosXi0 + sinXi0),
                      sinh2, cosh2, dXi, dEta);

    // xi' = xi - dXi and eta' = eta - dEta, their functions shifted likewise.
    double sinXi, cosXi;
    ShiftedSinCos(sinXi0, cosXi0, -dXi, sinXi, cosXi);
    double te;  // e^eta' - 1
    if (std::fabs(dEta) < 0.02) {
        // e^-dEta - 1 by its series, then e^eta' - 1 = t e^-dEta + (e^-dEta - 1).
        const double m = -dEta;
        const double em1 = m * (1 + m / 2 * (1 + m / 3 * (1 + m / 4 * (1 + m / 5 * (1 + m / 6)))));
        te = t * (1 + em1) + em1;
    } else {
        te = std::expm1(eta - dEta);
    }
    const double sinhE = te * (te + 2) / (2 * (te + 1));

    // Back from the conformal sphere:
    // sin chi = sin xi' / cosh eta', tan lambda = sinh eta' / cos xi'.
    const double q = std::sqrt(sinhE * sinhE + cosXi * cosXi);
    // q > 0 but at a pole, where sinXi / q is infinite and atan gives the pole.
    const double chi = std::atan(sinXi / q);
    *L = cosXi > 0 ? std::atan(sinhE / cosXi) : std::atan2(sinhE, cosXi);

    // sin chi and cos chi are sinXi and q over cosh eta'.
    const double inv = 1 / (sinXi * sinXi + q * q);
    const double sin2Chi = 2 * sinXi * q * inv;
    const double cos2Chi = (q - sinXi) * (q + sinXi) * inv;
    *B = chi + SineSeries(kPhi, sin2Chi, cos2Chi);
}
