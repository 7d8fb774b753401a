// The Gauss–Krüger conversions against PROJ's transverse Mercator on the
// Krassovsky ellipsoid (scale 1, no false easting), and there and back.

#include "geocalc/GeoCalcCpp.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr double kEarth = 6378245.0;

// One PROJ transverse Mercator about the axial meridian lon0 (degrees).
class ProjTm {
public:
    explicit ProjTm(double lon0Deg)
    {
        ctx_ = proj_context_create();
        const std::string def = "+proj=tmerc +ellps=krass +k=1 +x_0=0 +y_0=0 +lon_0="
                                + std::to_string(lon0Deg);
        pj_ = proj_create(ctx_, def.c_str());
    }
    ~ProjTm()
    {
        if (pj_)
            proj_destroy(pj_);
        proj_context_destroy(ctx_);
    }
    ProjTm(const ProjTm&) = delete;
    ProjTm& operator=(const ProjTm&) = delete;

    bool Ok() const { return pj_ != nullptr; }

    // B, L in radians to northing, easting.
    void Forward(double B, double L, double& north, double& east) const
    {
        const PJ_COORD c = proj_trans(pj_, PJ_FWD, proj_coord(L, B, 0, 0));
        east = c.xy.x;
        north = c.xy.y;
    }
    // Northing, easting to B, L (absolute longitude) in radians.
    void Inverse(double north, double east, double& B, double& L) const
    {
        const PJ_COORD c = proj_trans(pj_, PJ_INV, proj_coord(east, north, 0, 0));
        L = c.lp.lam;
        B = c.lp.phi;
    }

private:
    PJ_CONTEXT* ctx_ = nullptr;
    PJ* pj_ = nullptr;
};

struct GridPoint {
    double B, L, L0;  // radians
};

// Latitudes 30°..70°, up to maxOff degrees either side of each axial meridian.
std::vector<GridPoint> Grid(double lon0Deg, double maxOffDeg, double stepOffDeg)
{
    std::vector<GridPoint> g;
    for (double b = 30; b <= 70 + 1e-9; b += 1.25)
        for (double d = -maxOffDeg; d <= maxOffDeg + 1e-9; d += stepOffDeg)
            g.push_back({b * kDeg, (lon0Deg + d) * kDeg, lon0Deg * kDeg});
    return g;
}

// Axial meridians of 6-degree zones: 63°, 69° and 75° (zones 11–13), one
// west of Greenwich and one whose zone crosses the 180th meridian.
const double kMeridians[] = {63, 69, 75, -3, 177};

double WrapPi(double a)
{
    return std::remainder(a, 2 * std::numbers::pi);
}

TEST(GaussKruger, ForwardMatchesProjAcrossTheZone)
{
    for (double lon0 : kMeridians) {
        ProjTm proj(lon0);
        ASSERT_TRUE(proj.Ok());
        double worst = 0;
        for (const GridPoint& p : Grid(lon0, 4, 0.25)) {
            double x, y, n, e;
            Mblxy(p.B, p.L, p.L0, x, y);
            proj.Forward(p.B, p.L, n, e);
            worst = std::max({worst, std::fabs(x - n), std::fabs(y - e)});
        }
        // A millimetre is the requirement; the two series agree to far less.
        EXPECT_LE(worst, 1e-6) << "axial meridian " << lon0;
    }
}

TEST(GaussKruger, ForwardMatchesProjFarOutsideTheZone)
{
    ProjTm proj(69);
    ASSERT_TRUE(proj.Ok());
    double worst = 0;
    for (const GridPoint& p : Grid(69, 12, 1.5)) {
        double x, y, n, e;
        Mblxy(p.B, p.L, p.L0, x, y);
        proj.Forward(p.B, p.L, n, e);
        worst = std::max({worst, std::fabs(x - n), std::fabs(y - e)});
    }
    EXPECT_LE(worst, 1e-6);
}

TEST(GaussKruger, InverseMatchesProj)
{
    for (double lon0 : kMeridians) {
        ProjTm proj(lon0);
        ASSERT_TRUE(proj.Ok());
        double worst = 0;  // metres on the ground
        for (const GridPoint& p : Grid(lon0, 4, 0.25)) {
            double n, e, bp, lp, b, dl;
            proj.Forward(p.B, p.L, n, e);
            proj.Inverse(n, e, bp, lp);
            Mxybl(n, e, b, dl);
            const double dB = std::fabs(b - bp) * kEarth;
            const double dL = std::fabs(WrapPi(dl + p.L0 - lp)) * kEarth * std::cos(bp);
            worst = std::max({worst, dB, dL});
        }
        EXPECT_LE(worst, 1e-6) << "axial meridian " << lon0;
    }
}

TEST(GaussKruger, ThereAndBackGivesTheSamePoint)
{
    // Across the zone and well beyond it, also in the southern hemisphere.
    double worst = 0;
    for (double b = -80; b <= 80; b += 2.5)
        for (double d = -15; d <= 15; d += 0.75) {
            const double B = b * kDeg, L0 = 69 * kDeg, L = L0 + d * kDeg;
            double x, y, B2, dL;
            Mblxy(B, L, L0, x, y);
            Mxybl(x, y, B2, dL);
            worst = std::max({worst, std::fabs(B2 - B), std::fabs(dL + L0 - L)});
        }
    // 1e-9 rad is the requirement; rounding alone remains.
    EXPECT_LE(worst, 1e-13);
}

TEST(GaussKruger, AxialMeridianAndEquator)
{
    double x, y;
    Mblxy(0, 1.2, 1.2, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    // On the axial meridian the easting is exactly 0 and the easting changes
    // sign with the side of the meridian.
    Mblxy(0.7, 1.2, 1.2, x, y);
    EXPECT_EQ(y, 0.0);
    double x1, y1, x2, y2;
    Mblxy(0.7, 1.2 + 0.05, 1.2, x1, y1);
    Mblxy(0.7, 1.2 - 0.05, 1.2, x2, y2);
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(y1, -y2);
    EXPECT_GT(y1, 0);
}

TEST(GaussKruger, LongitudeIsTakenRoundTheCircle)
{
    // 69°30' given as 429°30' (or as -290°30') about the meridian of 69°.
    double x, y, xa, ya, xb, yb;
    Mblxy(41 * kDeg, 69.5 * kDeg, 69 * kDeg, x, y);
    Mblxy(41 * kDeg, 429.5 * kDeg, 69 * kDeg, xa, ya);
    Mblxy(41 * kDeg, -290.5 * kDeg, 69 * kDeg, xb, yb);
    EXPECT_NEAR(xa, x, 1e-6);
    EXPECT_NEAR(ya, y, 1e-6);
    EXPECT_NEAR(xb, x, 1e-6);
    EXPECT_NEAR(yb, y, 1e-6);
}

TEST(GaussKruger, SheetCornerOfZone12)
{
    // A corner of a sheet near Tashkent, 41°20' N 69°15' E in zone 12
    // (meridian 69°): about 4 578 km north and 21 km east of the meridian.
    double x, y;
    Mblxy(Rad2(41, 20, 0), Rad2(69, 15, 0), Rad2(69, 0, 0), x, y);
    ProjTm proj(69);
    double n, e;
    proj.Forward(Rad2(41, 20, 0), Rad2(69, 15, 0), n, e);
    EXPECT_NEAR(x, n, 1e-6);
    EXPECT_NEAR(y, e, 1e-6);
    EXPECT_GT(x, 4577000);
    EXPECT_LT(x, 4578500);
    EXPECT_GT(y, 20500);
    EXPECT_LT(y, 21500);
}

} // namespace

extern "C" int GeoCalcFromC(void);

TEST(GeoCalcInterface, CallableFromC)
{
    EXPECT_EQ(GeoCalcFromC(), 1);
}
