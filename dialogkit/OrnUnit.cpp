#include "dialogkit/OrnUnit.h"

#include "dialogkit/OrnFiles.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr double kFalseEasting = 500000.0;

const char* const kWrongCount = "Для ориентирования нужно от 2 до 5 ориентирных точек.";
const char* const kSameImagePoints = "Ориентирные точки на растре совпадают: ориентирование невозможно.";
const char* const kSameGroundPoints = "Координаты ориентирных точек совпадают: ориентирование невозможно.";
const char* const kNoModel = "По этим ориентирным точкам ориентирование невозможно.";
const char* const kNoFileName = "Не указано имя файла для ориентирования.";

bool Finite(double v) { return std::isfinite(v); }

// Mean ratio of true to fitted deviation. A point whose fitted deviation is
// zero up to rounding says nothing about the ratio and is left out; with no
// point left the factor is 1.
double MeanRatio(const double* trueDev, const double* fitDev, int n, double tol)
{
    long double sum = 0;
    int used = 0;
    for (int i = 0; i < n; ++i) {
        if (std::fabs(fitDev[i]) <= tol) continue;
        sum += static_cast<long double>(trueDev[i]) / fitDev[i];
        ++used;
    }
    return used == 0 ? 1.0 : static_cast<double>(sum / used);
}

} // namespace

std::string FitOrientation(int32_t N, const TOrnPts& ImagePts, const TOrnPts& GroundPts, uint8_t Kind,
                           uint8_t Units, double L0, ROrn& Orn, TDn& Resid)
{
    if (N < 2 || N > static_cast<int32_t>(ImagePts.size())) return kWrongCount;
    const int n = N;

    double gx[5], gy[5], px[5], py[5];
    for (int i = 0; i < n; ++i) {
        px[i] = ImagePts[i].X;
        py[i] = ImagePts[i].Y;
        gx[i] = GroundPts[i].X;
        gy[i] = GroundPts[i].Y;
        if (!Finite(px[i]) || !Finite(py[i]) || !Finite(gx[i]) || !Finite(gy[i])) return kNoModel;
        if (Kind == 2) {
            double x, y;
            Mblxy(gx[i], gy[i], L0, x, y);
            gx[i] = x;
            gy[i] = y + kFalseEasting;
            if (!Finite(gx[i]) || !Finite(gy[i])) return kNoModel;
        }
    }

    ROrn o = Orn; // reserved bytes and the size mark stay as they were
    o.Xmax = *std::max_element(gx, gx + n);
    o.Xmin = *std::min_element(gx, gx + n);
    o.Ymax = *std::max_element(gy, gy + n);
    o.Ymin = *std::min_element(gy, gy + n);

    long double sx = 0, sy = 0, su = 0, sv = 0;
    for (int i = 0; i < n; ++i) {
        sx += gx[i];
        sy += gy[i];
        su += -py[i];
        sv += px[i];
    }
    o.Xc = static_cast<double>(sx / n);
    o.Yc = static_cast<double>(sy / n);
    o.c1 = static_cast<double>(su / n);
    o.c2 = static_cast<double>(sv / n);
    o.L0 = L0;
    o.Kind = Kind;

    double dX[5], dY[5], u[5], v[5];
    long double sumGround = 0, sumImage = 0;
    double groundRadius = 0, groundMagnitude = 0, imageMagnitude = 0;
    for (int i = 0; i < n; ++i) {
        dX[i] = gx[i] - o.Xc;
        dY[i] = gy[i] - o.Yc;
        u[i] = -py[i] - o.c1;
        v[i] = px[i] - o.c2;
        const double rg = std::hypot(dX[i], dY[i]);
        sumGround += rg;
        sumImage += std::hypot(u[i], v[i]);
        groundRadius = std::max(groundRadius, rg);
        groundMagnitude = std::max({groundMagnitude, std::fabs(gx[i]), std::fabs(gy[i])});
        imageMagnitude = std::max({imageMagnitude, std::fabs(px[i]), std::fabs(py[i])});
    }
    // points in one place up to rounding
    if (sumImage <= 1e-9L * (1 + imageMagnitude) * n) return kSameImagePoints;
    if (sumGround <= 1e-9L * (1 + groundMagnitude) * n) return kSameGroundPoints;

    o.S = static_cast<double>(sumGround / sumImage);
    double e[5], f[5];
    for (int i = 0; i < n; ++i) {
        e[i] = u[i] * o.S;
        f[i] = v[i] * o.S;
    }

    // Least squares over two rows a point: [e, -f]·[a, b] = e - dX and
    // [f, e]·[a, b] = f - dY; normal equations summed in extended precision.
    long double n11 = 0, n12 = 0, n22 = 0, r1 = 0, r2 = 0;
    for (int i = 0; i < n; ++i) {
        const long double rowA[2] = {e[i], -static_cast<long double>(f[i])};
        const long double rowB[2] = {f[i], e[i]};
        const long double rhsA = static_cast<long double>(e[i]) - dX[i];
        const long double rhsB = static_cast<long double>(f[i]) - dY[i];
        n11 += rowA[0] * rowA[0] + rowB[0] * rowB[0];
        n12 += rowA[0] * rowA[1] + rowB[0] * rowB[1];
        n22 += rowA[1] * rowA[1] + rowB[1] * rowB[1];
        r1 += rowA[0] * rhsA + rowB[0] * rhsB;
        r2 += rowA[1] * rhsA + rowB[1] * rhsB;
    }
    double A[5][5] = {};
    double B[5] = {};
    double X[5] = {};
    A[0][0] = static_cast<double>(n11);
    A[0][1] = static_cast<double>(n12);
    A[1][0] = static_cast<double>(n12);
    A[1][1] = static_cast<double>(n22);
    B[0] = static_cast<double>(r1);
    B[1] = static_cast<double>(r2);
    if (!MGAUSS(2, A, B, X)) return kNoModel;
    o.a = X[0];
    o.b = X[1];

    // fitted deviations from the centre
    double fx[5], fy[5];
    for (int i = 0; i < n; ++i) {
        fx[i] = e[i] - (e[i] * o.a - f[i] * o.b);
        fy[i] = f[i] - (e[i] * o.b + f[i] * o.a);
    }
    const double tol = 1e-9 * groundRadius;
    o.kx = MeanRatio(dX, fx, n, tol);
    o.ky = MeanRatio(dY, fy, n, tol);
    const double det = (1 - o.a) * (1 - o.a) + o.b * o.b;
    if (!Finite(o.kx) || !Finite(o.ky) || std::fabs(o.kx) < 1e-9 || std::fabs(o.ky) < 1e-9
        || !Finite(o.a) || !Finite(o.b) || !(det > 1e-18) || !Finite(o.S) || !(o.S > 0))
        return kNoModel;

    TDn resid(static_cast<size_t>(std::max<size_t>(Resid.size(), static_cast<size_t>(n) + 1)));
    std::copy(Resid.begin(), Resid.end(), resid.begin());
    for (int i = 0; i < n; ++i) {
        const double xf = o.Xc + o.kx * fx[i];
        const double yf = o.Yc + o.ky * fy[i];
        resid[static_cast<size_t>(i) + 1] = TXY{gx[i] - xf, gy[i] - yf};
        if (!Finite(resid[static_cast<size_t>(i) + 1].X) || !Finite(resid[static_cast<size_t>(i) + 1].Y))
            return kNoModel;
    }

    o.Units = Units;
    if (Kind == 2 && Units == 1) {
        double b, dl;
        Mxybl(o.Xmin, o.Ymin - kFalseEasting, b, dl);
        o.Xmin = b;
        o.Ymin = dl + L0;
        Mxybl(o.Xmax, o.Ymax - kFalseEasting, b, dl);
        o.Xmax = b;
        o.Ymax = dl + L0;
    }

    Orn = o;
    Resid = std::move(resid);
    return "";
}

bool NormalUrvM(const std::string& FileName, int32_t N, const TOrnPts& ImagePts, const TOrnPts& GroundPts,
                uint8_t Kind, uint8_t Units, double L0, ROrn& Orn, TDn& Resid)
{
    if (FileName.empty()) {
        Ui().ShowMessage(kNoFileName);
        return false;
    }
    ROrn orn = Orn;
    TDn resid = Resid;
    const std::string error = FitOrientation(N, ImagePts, GroundPts, Kind, Units, L0, orn, resid);
    if (!error.empty()) {
        Ui().ShowMessage(error);
        return false;
    }

    // Everything the three files hold, before the first is touched.
    struct TTarget {
        std::string Path;
        std::string Bytes;
        bool Existed = false;
        bool OldKnown = false;
        std::string Old;
    };
    TDn ground(GroundPts.begin(), GroundPts.begin() + N);
    TDn residOnly(resid.begin() + 1, resid.begin() + 1 + N);
    std::vector<TTarget> targets(3);
    targets[0].Path = CompanionFile(FileName, ".ort");
    targets[0].Bytes = PointFileBytes(ground);
    targets[1].Path = CompanionFile(FileName, Kind == 2 && Units == 1 ? ".orn" : ".orm");
    targets[1].Bytes = OrnBytes(orn);
    targets[2].Path = CompanionFile(FileName, ".dor");
    targets[2].Bytes = PointFileBytes(residOnly);
    for (TTarget& t : targets) {
        t.Existed = FileExists(t.Path);
        if (!t.Existed) continue;
        try {
            t.Old = ReadWholeFile(t.Path);
            t.OldKnown = true;
        } catch (const EFileError&) {
            // cannot be put back; the atomic writer still never leaves it half written
        }
    }

    for (size_t k = 0; k < targets.size(); ++k) {
        try {
            AtomicWriteFile(targets[k].Path, targets[k].Bytes);
        } catch (const EFileError& failure) {
            // put back what this fit already replaced, so the files still agree
            for (size_t j = k; j-- > 0;) {
                const TTarget& t = targets[j];
                try {
                    if (t.OldKnown) {
                        AtomicWriteFile(t.Path, t.Old);
                    } else if (!t.Existed) {
                        std::error_code ec;
                        std::filesystem::remove(std::filesystem::path(t.Path), ec);
                    }
                } catch (const EFileError&) {
                }
            }
            Ui().ShowMessage(failure.what());
            return false;
        }
    }

    Orn = orn;
    Resid = std::move(resid);
    return true;
}

void ZemCoord(int32_t Px, int32_t Py, double& X, double& Y, uint8_t Kind, double L0, const ROrn& Orn)
{
    const double e = (-static_cast<double>(Py) - Orn.c1) * Orn.S;
    const double f = (static_cast<double>(Px) - Orn.c2) * Orn.S;
    X = Orn.Xc + Orn.kx * (e - (e * Orn.a - f * Orn.b));
    Y = Orn.Yc + Orn.ky * (f - (e * Orn.b + f * Orn.a));
    if (Kind == 2 && Orn.Units == 1) {
        double b, dl;
        Mxybl(X, Y - kFalseEasting, b, dl);
        X = b;
        Y = dl + L0;
    }
}

void ZemCoordInt(int32_t& Px, int32_t& Py, double X, double Y, uint8_t Kind, double L0, const ROrn& Orn)
{
    if (Kind == 2 && Orn.Units == 1) {
        double x, y;
        Mblxy(X, Y, L0, x, y);
        X = x;
        Y = y + kFalseEasting;
    }
    const double c = 1 - Orn.a;
    const double det = c * c + Orn.b * Orn.b;
    const double q = Orn.S * det;
    if (Orn.kx == 0 || Orn.ky == 0 || q == 0 || !std::isfinite(q)) {
        Px = 0;
        Py = 0;
        return;
    }
    const double dA = (X - Orn.Xc) / Orn.kx;
    const double dB = (Y - Orn.Yc) / Orn.ky;
    // the rotation of the model undone: its matrix [c, b; -b, c] over its determinant
    Px = RoundEven(Orn.c2 + (c * dB + Orn.b * dA) / q);
    Py = RoundEven((Orn.b * dB - c * dA) / q - Orn.c1);
}
