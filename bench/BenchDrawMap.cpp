// Redrawing a map of 100 000 objects and 2 000 000 vertices onto a 1920 × 1080
// raster canvas, beside drawing the same polylines straight through QPainter
// in the same run.
//
// The map (fixed seed): 20 000 point objects (one vertex, built-in signs),
// 50 000 lines of 30 vertices (one in twenty with marks along it, ComOtkos)
// and 30 000 closed areas of 16 vertices (shape 0 outlines, one in five
// filled with its brush, one in twenty filled with a grid of signs), random
// walks of a few pixels a step over the whole canvas, pen width 1, scale
// family 10.
//
// Benchmarks:
//   BM_RedrawMap              white background, DrawObjectList, Flush
//     counters: redraw_ms     the same, best of three after the timed loop
//               direct_ms     BM_QPainterPolylines' work, best of three, timed
//                             right beside it in the same run
//               x_direct      redraw_ms over direct_ms
//   BM_QPainterPolylines      white background, one QPainter (1 px cosmetic
//                             pen, no antialiasing) drawing every object's
//                             screen points as a polyline (an area's ring
//                             repeats its first point; a point object is one
//                             point); the
//                             screen points computed beforehand
//   BM_QPainterWithTransform  the same, the screen points computed from the
//                             map points in the loop (double arithmetic)
// Where the time goes (each a part of BM_RedrawMap's work):
//   BM_ObjectToScreen         the view rule for every vertex (ObjectToScreen)
//   BM_CanvasLines            the raster canvas's MoveTo/LineTo over the
//                             precomputed screen points of every line and
//                             area (no signs, no fills)
//   BM_RedrawPlainMap         DrawObjectList on the same vertices with every
//                             object a plain line (no signs, fills or marks)
//
// The line maps (fixed seed): random-walk lines of 20 vertices over the whole
// canvas, codes 2390, 2401, 2512 and 3100 in turn (plain lines of scale
// family 10).
//   BM_RedrawSlopeMap         100 000 lines of which 10 000 are slopes
//                             (kind 4, code 2390) whose partners, the
//                             slopes' feet (code 2380, a few pixels off),
//                             stand among the last lines of the list
//     counters: redraw_ms     the slope map's redraw, best of nine
//               plain_ms      the same vertices with every slope a plain
//                             line, best of nine, in the same run (the two
//                             maps in turn, three redraws at a time)
//               x_plain       redraw_ms over plain_ms (aim: 1.2 at most)
//   BM_RedrawZoomedView/N     N lines, the view ten times the fitted scale
//                             about the map's centre (1 % of the map)
//     counters: zoomed_ms     the zoomed redraw, best of three
//               full_ms       the full redraw at the fitted scale, best of
//                             three, in the same run
//               x_full        zoomed_ms over full_ms (aim: about 0.1)

#include "common/DVarGlob.h"
#include "model/DrawObjUnit.h"
#include "model/TObjUn.h"
#include "platform/Graphics.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPoints = 20000, kLines = 50000, kAreas = 30000;
constexpr int kLineVertices = 30, kAreaVertices = 16;

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void SetView()
{
    ScaleFamily = 10;
    VectorizerMode = 0;
    ViewXTop = 4405400;
    ViewYLeft = 500000;
    ViewScale = 0.2L; // 5 m a pixel: 9 600 m × 5 400 m on the canvas
    ViewXBottom = ViewXTop - kHeight / 0.2;
    ViewYRight = ViewYLeft + kWidth / 0.2;
    LayerFilterOn = 0;
    AreaOutlineOnly = 0;
    ShowCharacteristics = 0;
}

TXY MapOf(double x, double y) { return {ViewXTop - y / 0.2, ViewYLeft + x / 0.2}; }

struct TMap {
    // the screen points of every object, for the direct drawing
    std::vector<std::vector<QPoint>> Screen;
    std::vector<std::vector<TXY>> MapPts;
    size_t Vertices = 0;
};

// Builds ObjectList; plain makes every object a plain line.
TMap BuildMap(bool plain)
{
    ResetModel();
    SetView();
    std::mt19937 rnd(20240611);
    std::uniform_real_distribution<double> ux(20, kWidth - 20), uy(20, kHeight - 20), step(-8, 8);
    TMap m;
    ObjectList.reserve(kPoints + kLines + kAreas);
    int number = 0;
    auto add = [&](uint8_t kind, int32_t code, uint8_t shape, std::vector<TXY> pts) {
        auto o = std::make_unique<TObj>();
        o->Number = number++;
        o->Kind = plain ? 2 : kind;
        o->Code = plain ? 1234 : code;
        o->Shape = plain ? 0 : shape;
        o->PenColor = static_cast<TColor>((number * 2654435761u) & 0x7F7F7F);
        o->PenWidth = 1;
        o->BrushColor = 0xC0E0C0;
        o->BrushStyle = bsSolid;
        o->SetPoints(std::move(pts));
        m.Vertices += o->Points.size();
        m.MapPts.push_back(o->Points);
        ObjectList.push_back(std::move(o));
    };
    static constexpr int32_t kPointCodes[] = {121, 2611, 10, 110, 130, 410, 440, 1790};
    for (int i = 0; i < kPoints; ++i) add(1, kPointCodes[i % 8], 0, {MapOf(ux(rnd), uy(rnd))});
    for (int i = 0; i < kLines; ++i) {
        std::vector<TXY> pts;
        double x = ux(rnd), y = uy(rnd);
        for (int k = 0; k < kLineVertices; ++k) {
            pts.push_back(MapOf(x, y));
            x = std::clamp(x + step(rnd), 0.0, kWidth - 1.0);
            y = std::clamp(y + step(rnd), 0.0, kHeight - 1.0);
        }
        add(2, i % 20 == 0 ? 401 : 1234, 0, std::move(pts));
    }
    for (int i = 0; i < kAreas; ++i) {
        std::vector<TXY> pts;
        const double cx = ux(rnd), cy = uy(rnd), r = 6 + 10 * (i % 7);
        for (int k = 0; k < kAreaVertices - 1; ++k) {
            const double a = 2 * 3.14159265358979 * k / (kAreaVertices - 1);
            const double rr = r * (0.8 + 0.4 * ((k * 37 + i) % 10) / 10.0);
            pts.push_back(MapOf(cx + rr * std::cos(a), cy + rr * std::sin(a)));
        }
        pts.push_back(pts.front());
        const bool filled = i % 5 == 0, signs = i % 20 == 1;
        add(3, signs ? 2611 : 1234, filled ? 3 : signs ? 8 : 0, std::move(pts));
    }
    // the same screen points for the direct drawing
    for (const auto& o : ObjectList) {
        TNn pts;
        ObjectToScreen(*o, pts);
        std::vector<QPoint> q(pts.size());
        for (size_t k = 0; k < pts.size(); ++k) q[k] = QPoint(pts[k].x, pts[k].y);
        m.Screen.push_back(std::move(q));
    }
    return m;
}

TMap& Map()
{
    static TMap m = BuildMap(false);
    return m;
}

QImage NewImage()
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

void DirectDraw(QImage& img, const TMap& m, bool transform)
{
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidth(0);
    pen.setCosmetic(true);
    p.setPen(pen);
    std::vector<QPoint> q;
    const double scale = 0.2, top = ViewXTop, left = ViewYLeft;
    for (size_t i = 0; i < m.Screen.size(); ++i) {
        const std::vector<QPoint>* pts = &m.Screen[i];
        if (transform) {
            const auto& src = m.MapPts[i];
            q.resize(src.size());
            for (size_t k = 0; k < src.size(); ++k)
                q[k] = QPoint(qRound((src[k].Y - left) * scale), qRound((top - src[k].X) * scale));
            pts = &q;
        }
        pen.setColor(QColor::fromRgb(static_cast<QRgb>(i * 2654435761u) & 0x7F7F7F));
        p.setPen(pen);
        if (pts->size() == 1) p.drawPoint(pts->front());
        else p.drawPolyline(pts->data(), static_cast<int>(pts->size())); // an area's ring repeats its first point
    }
}

// The best of three redraws of the whole map on the canvas (ms).
double RedrawMs(TRasterCanvas& canvas, QImage& img)
{
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
        const auto t0 = Clock::now();
        canvas.Flush();
        img.fill(Qt::white);
        DrawObjectList(canvas);
        canvas.Flush();
        best = std::min(best, Ms(Clock::now() - t0));
    }
    return best;
}

void BM_RedrawMap(benchmark::State& state)
{
    TMap& m = Map();
    QImage img = NewImage();
    TRasterCanvas canvas(&img);
    for (auto _ : state) {
        canvas.Flush();
        img.fill(Qt::white);
        DrawObjectList(canvas);
        canvas.Flush();
        benchmark::DoNotOptimize(img.constBits());
    }
    // the direct drawing in the same run, and the redraw again, best of three
    QImage direct = NewImage();
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
        const auto t0 = Clock::now();
        DirectDraw(direct, m, false);
        best = std::min(best, Ms(Clock::now() - t0));
    }
    const double redraw = RedrawMs(canvas, img);
    state.counters["objects"] = static_cast<double>(ObjectList.size());
    state.counters["vertices"] = static_cast<double>(m.Vertices);
    state.counters["redraw_ms"] = redraw;
    state.counters["direct_ms"] = best;
    state.counters["x_direct"] = redraw / best;
}

void BM_QPainterPolylines(benchmark::State& state)
{
    TMap& m = Map();
    QImage img = NewImage();
    for (auto _ : state) {
        DirectDraw(img, m, false);
        benchmark::DoNotOptimize(img.constBits());
    }
}

void BM_QPainterWithTransform(benchmark::State& state)
{
    TMap& m = Map();
    QImage img = NewImage();
    for (auto _ : state) {
        DirectDraw(img, m, true);
        benchmark::DoNotOptimize(img.constBits());
    }
}

void BM_ObjectToScreen(benchmark::State& state)
{
    Map();
    TNn pts;
    for (auto _ : state) {
        for (const auto& o : ObjectList) ObjectToScreen(*o, pts);
        benchmark::DoNotOptimize(pts.data());
    }
}

void BM_CanvasLines(benchmark::State& state)
{
    TMap& m = Map();
    QImage img = NewImage();
    TRasterCanvas canvas(&img);
    for (auto _ : state) {
        canvas.Flush();
        img.fill(Qt::white);
        for (const auto& pts : m.Screen) {
            if (pts.size() < 2) continue;
            canvas.MoveTo(pts[0].x(), pts[0].y());
            for (size_t k = 1; k < pts.size(); ++k) canvas.LineTo(pts[k].x(), pts[k].y());
        }
        canvas.Flush();
        benchmark::DoNotOptimize(img.constBits());
    }
}

void BM_RedrawPlainMap(benchmark::State& state)
{
    // the plain map is built once and kept aside; while this runs it is the
    // object list, and the mixed map waits in its place
    Map();
    static TObjList plainList;
    static size_t plainVertices = 0;
    if (plainList.empty()) {
        TObjList mixed;
        std::swap(mixed, ObjectList);
        plainVertices = BuildMap(true).Vertices;
        std::swap(plainList, ObjectList);
        std::swap(mixed, ObjectList);
    }
    std::swap(plainList, ObjectList);
    QImage img = NewImage();
    TRasterCanvas canvas(&img);
    for (auto _ : state) {
        canvas.Flush();
        img.fill(Qt::white);
        DrawObjectList(canvas);
        canvas.Flush();
        benchmark::DoNotOptimize(img.constBits());
    }
    std::swap(plainList, ObjectList);
    state.counters["vertices"] = static_cast<double>(plainVertices);
}

// ---------------------------------------------------------------------------
// The line maps

constexpr int kWalkVertices = 20;

// Builds ObjectList: Lines random-walk lines; the first Slopes of them are
// slopes (kind 4 when slopes is set, else plain lines of the same code)
// whose feet are the last Slopes lines.
void BuildLineMap(int Lines, int Slopes, bool slopes)
{
    ResetModel();
    SetView();
    std::mt19937 rnd(20261227);
    std::uniform_real_distribution<double> ux(20, kWidth - 20), uy(20, kHeight - 20), step(-8, 8);
    ObjectList.reserve(static_cast<size_t>(Lines));
    static constexpr int32_t kCodes[] = {2390, 2401, 2512, 3100};
    std::vector<std::vector<TXY>> tops;
    for (int i = 0; i < Lines; ++i) {
        auto o = std::make_unique<TObj>();
        o->Number = i;
        o->Kind = 2;
        o->Code = kCodes[i % 4];
        o->PenColor = static_cast<TColor>((i * 2654435761u) & 0x7F7F7F);
        o->PenWidth = 1;
        std::vector<TXY> pts;
        pts.reserve(kWalkVertices);
        const int foot = i - (Lines - Slopes); // the foot of slope number foot
        if (foot >= 0) {
            // the slope's line moved a few pixels down and right
            for (const TXY& p : ObjectList[static_cast<size_t>(foot)]->Points) pts.push_back({p.X - 6 / 0.2, p.Y + 3 / 0.2});
            o->Code = 2380;
        } else {
            double x = ux(rnd), y = uy(rnd);
            for (int k = 0; k < kWalkVertices; ++k) {
                pts.push_back(MapOf(x, y));
                x = std::clamp(x + step(rnd), 0.0, kWidth - 1.0);
                y = std::clamp(y + step(rnd), 0.0, kHeight - 1.0);
            }
        }
        if (i < Slopes) {
            o->Code = 2390;
            if (slopes) {
                o->Kind = 4;
                o->SecondString = std::to_string(Lines - Slopes + i);
            }
        }
        o->SetPoints(std::move(pts));
        ObjectList.push_back(std::move(o));
    }
}

void BM_RedrawSlopeMap(benchmark::State& state)
{
    constexpr int lines = 100000, slopes = 10000;
    TObjList others; // the mixed map waits aside
    std::swap(others, ObjectList);
    QImage img = NewImage();
    TRasterCanvas canvas(&img);
    TObjList plainMap;
    BuildLineMap(lines, slopes, false);
    std::swap(plainMap, ObjectList);
    BuildLineMap(lines, slopes, true);
    for (auto _ : state) {
        canvas.Flush();
        img.fill(Qt::white);
        DrawObjectList(canvas);
        canvas.Flush();
        benchmark::DoNotOptimize(img.constBits());
    }
    // the two maps in turn, so that a busy machine slows both alike
    double redraw = 1e300, plain = 1e300;
    for (int round = 0; round < 3; ++round) {
        redraw = std::min(redraw, RedrawMs(canvas, img));
        std::swap(plainMap, ObjectList);
        plain = std::min(plain, RedrawMs(canvas, img));
        std::swap(plainMap, ObjectList);
    }
    state.counters["lines"] = lines;
    state.counters["slopes"] = slopes;
    state.counters["redraw_ms"] = redraw;
    state.counters["plain_ms"] = plain;
    state.counters["x_plain"] = redraw / plain;
    ResetModel();
    std::swap(others, ObjectList);
}

// The view ten times the fitted scale about the centre of the canvas's map.
void ZoomIn()
{
    const double cx = ViewXTop - kHeight / 0.2 / 2, cy = ViewYLeft + kWidth / 0.2 / 2;
    ViewScale = 2.0L;
    ViewXTop = cx + kHeight / 2.0 / 2.0;
    ViewYLeft = cy - kWidth / 2.0 / 2.0;
    ViewXBottom = ViewXTop - kHeight / 2.0;
    ViewYRight = ViewYLeft + kWidth / 2.0;
}

void BM_RedrawZoomedView(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    TObjList others; // the mixed map waits aside
    std::swap(others, ObjectList);
    QImage img = NewImage();
    TRasterCanvas canvas(&img);
    BuildLineMap(lines, 0, false);
    const double full = RedrawMs(canvas, img);
    ZoomIn();
    for (auto _ : state) {
        canvas.Flush();
        img.fill(Qt::white);
        DrawObjectList(canvas);
        canvas.Flush();
        benchmark::DoNotOptimize(img.constBits());
    }
    const double zoomed = RedrawMs(canvas, img);
    state.counters["lines"] = lines;
    state.counters["zoomed_ms"] = zoomed;
    state.counters["full_ms"] = full;
    state.counters["x_full"] = zoomed / full;
    ResetModel();
    SetView();
    std::swap(others, ObjectList);
}

BENCHMARK(BM_RedrawMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterWithTransform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectToScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawPlainMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawSlopeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawZoomedView)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetModel();
    return 0;
}
