// Gauss–Krüger conversions of geocalc against PROJ's proj_trans on the same
// points: latitudes 30°..70°, up to 4° either side of the meridian of 69°.

#include "geocalc/GeoCalcCpp.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <numbers>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr double kL0 = 69 * kDeg;

struct Points {
    std::vector<double> B, L;  // geographic, radians
    std::vector<double> X, Y;  // plane, metres
    Points()
    {
        for (double b = 30; b <= 70; b += 0.5)
            for (double d = -4; d <= 4; d += 0.125) {
                B.push_back(b * kDeg);
                L.push_back(kL0 + d * kDeg);
                double x, y;
                Mblxy(B.back(), L.back(), kL0, x, y);
                X.push_back(x);
                Y.push_back(y);
            }
    }
};

const Points& Data()
{
    static const Points p;
    return p;
}

class Proj {
public:
    Proj()
        : ctx_(proj_context_create()),
          pj_(proj_create(ctx_, "+proj=tmerc +ellps=krass +k=1 +x_0=0 +y_0=0 +lon_0=69"))
    {
    }
    ~Proj()
    {
        if (pj_)
            proj_destroy(pj_);
        proj_context_destroy(ctx_);
    }
    Proj(const Proj&) = delete;
    Proj& operator=(const Proj&) = delete;
    PJ* Get() const { return pj_; }

private:
    PJ_CONTEXT* ctx_;
    PJ* pj_;
};

void BM_Mblxy(benchmark::State& state)
{
    const Points& p = Data();
    for (auto _ : state)
        for (size_t i = 0; i < p.B.size(); ++i) {
            double x, y;
            Mblxy(p.B[i], p.L[i], kL0, x, y);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(p.B.size()));
}
BENCHMARK(BM_Mblxy);

void BM_ProjForward(benchmark::State& state)
{
    const Points& p = Data();
    Proj proj;
    if (!proj.Get()) {
        state.SkipWithError("PROJ could not set up the projection");
        return;
    }
    for (auto _ : state)
        for (size_t i = 0; i < p.B.size(); ++i) {
            PJ_COORD c = proj_trans(proj.Get(), PJ_FWD, proj_coord(p.L[i], p.B[i], 0, 0));
            benchmark::DoNotOptimize(c);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(p.B.size()));
}
BENCHMARK(BM_ProjForward);

void BM_Mxybl(benchmark::State& state)
{
    const Points& p = Data();
    for (auto _ : state)
        for (size_t i = 0; i < p.X.size(); ++i) {
            double b, l;
            Mxybl(p.X[i], p.Y[i], b, l);
            benchmark::DoNotOptimize(b);
            benchmark::DoNotOptimize(l);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(p.X.size()));
}
BENCHMARK(BM_Mxybl);

void BM_ProjInverse(benchmark::State& state)
{
    const Points& p = Data();
    Proj proj;
    if (!proj.Get()) {
        state.SkipWithError("PROJ could not set up the projection");
        return;
    }
    for (auto _ : state)
        for (size_t i = 0; i < p.X.size(); ++i) {
            PJ_COORD c = proj_trans(proj.Get(), PJ_INV, proj_coord(p.Y[i], p.X[i], 0, 0));
            benchmark::DoNotOptimize(c);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(p.X.size()));
}
BENCHMARK(BM_ProjInverse);

} // namespace
