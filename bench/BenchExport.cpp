// The DXF and MIF exports of a map of 100 000 random-walk lines of 20
// vertices (2 000 000 vertices), beside the time to write the same number of
// bytes with one fwrite (same run, same folder).
//
// Maps:
//   mixed  the line codes 2390, 2401, 2512 and 3100 of the 1:10 000 family in
//          turn (3100 is a dashed line with bars and circles, the others
//          plain polylines), exported at 1:10 000
//   plain  every line of code 2390: plain polylines only
// Counters:
//   file_MB      size of the file written
//   fwrite_ms    one fwrite of file_MB bytes into a new file, fclose
//   x_fwrite     the export's time over fwrite_ms
//   peak_MB      the largest resident size during the export over the size
//                before it (the map is already in memory)
// The export's time includes the atomic writer's flush to disk (fdatasync)
// and rename.
//
// `bench_export --wkt FILE` writes the mixed map's lines as a CSV of WKT
// (columns "id" and "WKT"), for converting the same geometry with the
// general tools:
//     ogr2ogr -f GPKG lines.gpkg FILE
//     ogr2ogr -f DXF out.dxf lines.gpkg;  ogr2ogr -f "MapInfo File" out.mif lines.gpkg
// and `bench_export --dxf FILE` / `--mif FILE` builds the same map and
// exports it once (whole-process timing beside those commands; the time of
// the export alone is printed).

#include "common/DVarGlob.h"
#include "export/ACadComunUnit.h"
#include "export/AcadUnit10.h"
#include "export/AcadUnt.h"
#include "export/MIFUnit.h"
#include "model/TObjUn.h"
#include "platform/Files.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 100000;
constexpr int kVertices = 20; // per line: 2 000 000 in all
constexpr int32_t kMixedCodes[] = {2390, 2401, 2512, 3100};

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Lines starting anywhere on a 20 km square, each step up to 25 m either
// way in both directions (at 1:10 000, up to 2.5 mm on the sheet).
void BuildMap(bool plain)
{
    ResetModel();
    ObjectList.reserve(kLines);
    std::mt19937_64 rng(20240521);
    std::uniform_real_distribution<double> start(0, 20000), step(-25, 25);
    for (int i = 0; i < kLines; ++i) {
        auto o = std::make_unique<TObj>();
        o->Number = i;
        o->Kind = 2;
        o->Code = plain ? 2390 : kMixedCodes[i % 4];
        o->PenColor = static_cast<TColor>(0x0000FF);
        std::vector<TXY> pts(kVertices);
        double x = 6000000 + start(rng), y = 500000 + start(rng);
        for (int k = 0; k < kVertices; ++k) {
            pts[static_cast<size_t>(k)] = TXY{x, y};
            x += step(rng);
            y += step(rng);
        }
        o->SetPoints(std::move(pts));
        ObjectList.push_back(std::move(o));
    }
    LastObjectNumber = kLines - 1;
    ViewXTop = 6020025;
    ViewXBottom = 5999975;
    ViewYLeft = 499975;
    ViewYRight = 520025;
    ScaleDenominator = 10000;
}

int64_t ResidentPeakKb()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
    return -1;
}
int64_t ResidentKb()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    return -1;
}
// The peak resident size starts again from the present size.
void ResetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double FwriteMs(const std::string& path, size_t size)
{
    std::vector<char> bytes(size, 'x');
    const auto t0 = Clock::now();
    FILE* f = std::fopen(path.c_str(), "wb");
    const size_t n = f ? std::fwrite(bytes.data(), 1, size, f) : 0;
    if (f) std::fclose(f);
    benchmark::DoNotOptimize(n);
    const double ms = Ms(Clock::now() - t0);
    std::remove(path.c_str());
    return ms;
}

struct TFolder {
    QTemporaryDir Dir;
    std::string Map;
    TFolder()
    {
        ProgramFolder = Dir.path().toStdString();
        std::ofstream(PathJoin(ProgramFolder, "Znak10.shp"), std::ios::binary) << "*1,4,K1;\r\n2,014,000\r\n";
        DxfOptionsFileName = PathJoin(ProgramFolder, "Norix.INI");
        std::ofstream(DxfOptionsFileName) << "";
        Map = PathJoin(ProgramFolder, "bench.bim");
    }
};

TFolder& Folder()
{
    static TFolder f;
    return f;
}

template <class Export>
void Run(benchmark::State& state, bool plain, const std::string& out, Export&& run)
{
    TFolder& f = Folder();
    BuildMap(plain);
    double total = 0, raw = 0, peak = 0;
    int64_t size = 0;
    for (auto _ : state) {
        ResetResidentPeak();
        const int64_t before = ResidentKb();
        const auto t0 = Clock::now();
        run(f);
        const auto t = Clock::now() - t0;
        peak = std::max(peak, static_cast<double>(ResidentPeakKb() - before) / 1024.0);
        state.SetIterationTime(std::chrono::duration<double>(t).count());
        total += Ms(t);
        size = FileSize(out);
        raw += FwriteMs(PathJoin(ProgramFolder, "raw.bin"), static_cast<size_t>(size));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
    state.counters["fwrite_ms"] = raw / n;
    state.counters["x_fwrite"] = total / raw;
    state.counters["peak_MB"] = peak;
    std::remove(out.c_str());
}

void BM_DxfExport(benchmark::State& state)
{
    const bool plain = state.range(0) == 1;
    state.SetLabel(plain ? "plain" : "mixed");
    TFolder& f = Folder();
    Run(state, plain, ChangeFileExt(f.Map, ".dxf"),
        [](TFolder& folder) { AcadExport10(folder.Map, ChangeFileExt(folder.Map, ".nzm"), 2, 10000); });
}

void BM_MifExport(benchmark::State& state)
{
    const bool plain = state.range(0) == 1;
    state.SetLabel(plain ? "plain" : "mixed");
    TFolder& f = Folder();
    Run(state, plain, ChangeFileExt(f.Map, ".MIF"), [](TFolder& folder) {
        MifExport(folder.Map, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
    });
}

BENCHMARK(BM_DxfExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_MifExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

void WriteWkt(const std::string& path)
{
    BuildMap(false);
    std::ofstream out(path, std::ios::binary);
    out << "id,WKT\n";
    char buf[64];
    for (const auto& o : ObjectList) {
        out << o->Number << ",\"LINESTRING (";
        for (size_t k = 0; k < o->Points.size(); ++k) {
            // x east, y north, as the exports write them
            std::snprintf(buf, sizeof buf, "%s%.3f %.3f", k ? "," : "", o->Points[k].Y, o->Points[k].X);
            out << buf;
        }
        out << ")\"\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--wkt") == 0) {
        WriteWkt(argv[2]);
        return 0;
    }
    if (argc == 3 && (std::strcmp(argv[1], "--dxf") == 0 || std::strcmp(argv[1], "--mif") == 0)) {
        const bool dxf = std::strcmp(argv[1], "--dxf") == 0;
        TFolder& f = Folder();
        f.Map = ChangeFileExt(argv[2], ".bim");
        DxfOptionsFileName = PathJoin(ProgramFolder, "Norix.INI");
        BuildMap(false);
        const auto t0 = Clock::now();
        if (dxf) AcadExport10(f.Map, ChangeFileExt(f.Map, ".nzm"), 2, 10000);
        else MifExport(f.Map, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
        std::fprintf(stderr, "export %.0f ms\n", Ms(Clock::now() - t0));
        ResetModel();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetModel();
    return 0;
}
