#pragma once
// C++ forms of the geocalc calls: references in place of out-pointers and
// point vectors in place of pointer and count, so that C++ code reads
//     Dirug(X1, X2, Y1, Y2, Dist, Angle);
//     if (Angle == GEOCALC_NO_ANGLE) ...
// Header only; every call goes straight to the C function.
//
// Point vectors: any std::vector of a point type laid out like GcPointD
// (two doubles X, Y) or GcPointI (two int32_t x, y), such as the map's TXY
// and the screen's TPoint, is passed without copying.

#include "geocalc/GeoCalc.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace geocalc {

template <class P>
concept MapPoint = std::is_standard_layout_v<P> && sizeof(P) == sizeof(GcPointD)
                   && requires(const P& p) {
                          { p.X } -> std::convertible_to<double>;
                          { p.Y } -> std::convertible_to<double>;
                      } && std::is_same_v<decltype(P::X), double> && std::is_same_v<decltype(P::Y), double>;

template <class P>
concept ScreenPoint = std::is_standard_layout_v<P> && sizeof(P) == sizeof(GcPointI)
                      && std::is_same_v<decltype(P::x), int32_t>
                      && std::is_same_v<decltype(P::y), int32_t>;

template <MapPoint P>
const GcPointD* AsGc(const std::vector<P>& v)
{
    static_assert(offsetof(P, X) == offsetof(GcPointD, X) && offsetof(P, Y) == offsetof(GcPointD, Y));
    return reinterpret_cast<const GcPointD*>(v.data());
}

template <ScreenPoint P>
const GcPointI* AsGc(const std::vector<P>& v)
{
    static_assert(offsetof(P, x) == offsetof(GcPointI, x) && offsetof(P, y) == offsetof(GcPointI, y));
    return reinterpret_cast<const GcPointI*>(v.data());
}

// A vector's size as the library's count (vectors beyond 2^31 - 1 points are
// cut to that many).
template <class P>
int32_t CountOf(const std::vector<P>& v)
{
    return v.size() > 0x7fffffffu ? 0x7fffffff : static_cast<int32_t>(v.size());
}

} // namespace geocalc

inline double Rad2(double D, double M, double S)
{
    double r;
    Rad2(D, M, S, &r);
    return r;
}

inline void Gra2(double A, double& D, double& M, double& S)
{
    Gra2(A, &D, &M, &S);
}

inline void Mblxy(double B, double L, double L0, double& X, double& Y)
{
    Mblxy(B, L, L0, &X, &Y);
}

inline void Mxybl(double X, double Y, double& B, double& L)
{
    Mxybl(X, Y, &B, &L);
}

// A[i][j] is coefficient j of equation i (0-based here); true when solved.
inline bool MGAUSS(int32_t N, const double (&A)[5][5], const double (&B)[5], double (&X)[5])
{
    return MGAUSS(N, &A[0][0], B, X) == 1;
}

inline bool MGAUSS(int32_t N, const std::array<std::array<double, 5>, 5>& A,
                   const std::array<double, 5>& B, std::array<double, 5>& X)
{
    static_assert(sizeof(A) == 25 * sizeof(double));
    return MGAUSS(N, A[0].data(), B.data(), X.data()) == 1;
}

inline void Dirug(double X1, double X2, double Y1, double Y2, double& Dist, double& Angle)
{
    Dirug(X1, X2, Y1, Y2, &Dist, &Angle);
}

// Area of elements 1..N of Pts (element 0 not used); N beyond the vector is
// cut to its last element.
template <geocalc::MapPoint P>
double Area(const std::vector<P>& Pts, int32_t N)
{
    const int32_t last = geocalc::CountOf(Pts) - 1;
    double r;
    Area(geocalc::AsGc(Pts), N < last ? N : last, &r);
    return r;
}

template <geocalc::ScreenPoint P>
bool Bounded(int32_t X, int32_t Y, const std::vector<P>& Poly)
{
    return Bounded(X, Y, geocalc::AsGc(Poly), geocalc::CountOf(Poly)) == 1;
}

template <geocalc::MapPoint P>
bool BoundedD(double X, double Y, const std::vector<P>& Poly)
{
    return BoundedD(X, Y, geocalc::AsGc(Poly), geocalc::CountOf(Poly)) == 1;
}

inline void Croiser(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t PX, int32_t PY,
                    double R, int32_t& Flag)
{
    Croiser(X1, Y1, X2, Y2, PX, PY, R, &Flag);
}

inline void Line2Croiser(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                         int32_t X4, int32_t Y4, int32_t& X, int32_t& Y, int32_t& Flag)
{
    Line2Croiser(X1, Y1, X2, Y2, X3, Y3, X4, Y4, &X, &Y, &Flag);
}

inline void DoisLine(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                     double X4, double Y4, double& X, double& Y, int32_t& Flag)
{
    DoisLine(X1, Y1, X2, Y2, X3, Y3, X4, Y4, &X, &Y, &Flag);
}

inline double GeoDistanse(double X1, double Y1, double X2, double Y2)
{
    double r;
    GeoDistanse(X1, Y1, X2, Y2, &r);
    return r;
}

inline void GeoKor2(std::string& Text, double B, double L)
{
    char buffer[64];
    const int32_t n = GeoKor2(buffer, sizeof buffer, B, L);
    if (n < static_cast<int32_t>(sizeof buffer)) {
        Text.assign(buffer, static_cast<size_t>(n));
        return;
    }
    Text.assign(static_cast<size_t>(n) + 1, '\0');
    GeoKor2(Text.data(), n + 1, B, L);
    Text.resize(static_cast<size_t>(n));
}

inline std::string GeoKor2(double B, double L)
{
    std::string text;
    GeoKor2(text, B, L);
    return text;
}

inline void Cnv(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2)
{
    Cnv(&X1, &Y1, &X2, &Y2);
}
