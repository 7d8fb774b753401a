// Reading and writing a map of 100 000 objects and 2 000 000 vertices, beside
// the time to read the file's bytes into memory (same run, same file).
//
// Counters:
//   bytes_read_ms    reading the file's bytes into memory (ReadWholeFile)
//   read_ms          the yardstick: one read(2) of the whole file into a
//                    buffer of its size allocated and touched beforehand
//   x_bytes_read     the routine's time over bytes_read_ms
//   x_read           the routine's time over read_ms
// The writer's time includes the atomic writer's flush to disk (fdatasync);
// BM_EncodeMapBytes is the same work without the file.
//   file_MB          size of the map file
//   list_MB          heap taken by ObjectList after reading it
//   x_file           list_MB over file_MB

#include "common/DVarGlob.h"
#include "model/MapFileCodec.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "platform/Files.h"
#include "platform/Graphics.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 100000;
constexpr int kVertices = 20; // per object: 2 000 000 in all

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BuildMap()
{
    ResetModel();
    ObjectList.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        auto o = std::make_unique<TObj>();
        o->Number = i;
        o->Kind = static_cast<uint8_t>(1 + i % 3);
        o->Code = 1000 + i % 500;
        o->Label = (i % 2) ? "Объект " + std::to_string(i) : std::string();
        o->PenColor = static_cast<TColor>(i * 7919);
        o->PenWidth = 1 + i % 3;
        std::vector<TXY> pts(kVertices);
        for (int k = 0; k < kVertices; ++k) pts[k] = TXY{4000000.0 + i * 0.5 + k, 500000.0 + k * 1.25};
        o->SetPoints(std::move(pts));
        if (i % 10 == 0) {
            TChars c;
            c.Type = 2;
            c.Text = "125;3,5;";
            c.Orientation = 1;
            c.FontName = "Times New Roman";
            c.Size = 8;
            o->AddChars(c);
        }
        ObjectList.push_back(std::move(o));
    }
    LastObjectNumber = kObjects - 1;
}

struct TMapFile {
    QTemporaryDir Dir;
    std::string Path;
    int64_t Size = 0;
    TMapFile()
    {
        BuildMap();
        Path = Dir.filePath("bench.bim").toStdString();
        WriteMapFile(Path);
        Size = FileSize(Path);
    }
};

TMapFile& File()
{
    static TMapFile f;
    return f;
}

// One read of the whole file into a buffer of its size, allocated and
// touched beforehand: what reading the bytes costs at the least.
double ReadMs(const std::string& path, int64_t size)
{
    static std::vector<char> buf;
    if (buf.size() < static_cast<size_t>(size)) buf.assign(static_cast<size_t>(size), 1);
    const auto t0 = Clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    const ssize_t n = fd >= 0 ? ::read(fd, buf.data(), static_cast<size_t>(size)) : 0;
    if (fd >= 0) ::close(fd);
    const double ms = Ms(Clock::now() - t0);
    if (n != size) std::fprintf(stderr, "short read of %s\n", path.c_str());
    benchmark::DoNotOptimize(buf.data());
    return ms;
}

double BytesReadMs(const std::string& path)
{
    const auto t0 = Clock::now();
    std::string bytes = ReadWholeFile(path);
    benchmark::DoNotOptimize(bytes.data());
    return Ms(Clock::now() - t0);
}

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_ReadFileBytes(benchmark::State& state)
{
    TMapFile& f = File();
    for (auto _ : state) {
        std::string bytes = ReadWholeFile(f.Path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_MB"] = f.Size / 1e6;
}

void BM_ReadMapFile(benchmark::State& state)
{
    TMapFile& f = File();
    TBitmap bitmap(1, 1);
    double total = 0, bytes = 0, raw = 0, list = 0;
    for (auto _ : state) {
        bytes += BytesReadMs(f.Path);
        raw += ReadMs(f.Path, f.Size);
        ClearObjectList();
        const size_t before = HeapInUse();
        const auto t0 = Clock::now();
        ReadMapFile(bitmap.Canvas(), f.Path);
        const auto t = Clock::now() - t0;
        list = static_cast<double>(HeapInUse() - before);
        state.SetIterationTime(std::chrono::duration<double>(t).count());
        total += Ms(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes_read_ms"] = bytes / n;
    state.counters["read_ms"] = raw / n;
    state.counters["x_bytes_read"] = total / bytes;
    state.counters["x_read"] = total / raw;
    state.counters["file_MB"] = f.Size / 1e6;
    state.counters["list_MB"] = list / 1e6;
    state.counters["x_file"] = list / f.Size;
    state.counters["objects"] = static_cast<double>(ObjectList.size());
}

// The records alone, from bytes already in memory.
void BM_ParseMapBytes(benchmark::State& state)
{
    TMapFile& f = File();
    const std::string bytes = ReadWholeFile(f.Path);
    for (auto _ : state) {
        TObjList list;
        TBinaryReader in(std::string_view(bytes), f.Path);
        ReadMapHeader(in);
        ReadObjectRecords(in, TObjFormat::Map, list);
        benchmark::DoNotOptimize(list.data());
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
}

// The records alone, into bytes in memory.
void BM_EncodeMapBytes(benchmark::State& state)
{
    TMapFile& f = File();
    TBitmap bitmap(1, 1);
    ReadMapFile(bitmap.Canvas(), f.Path);
    double total = 0, raw = 0;
    for (auto _ : state) {
        raw += ReadMs(f.Path, f.Size);
        const auto t0 = Clock::now();
        TBinaryWriter out;
        size_t size = kMapHeaderSize;
        for (const auto& o : ObjectList) size += ObjectRecordSizeHint(*o, TObjFormat::Map);
        out.Reserve(size);
        WriteMapHeader(out, TMapHeader{LastObjectNumber, NodeCount});
        for (const auto& o : ObjectList) WriteObjectRecord(out, *o, TObjFormat::Map, f.Path);
        benchmark::DoNotOptimize(out.Bytes().data());
        const auto t = Clock::now() - t0;
        state.SetIterationTime(std::chrono::duration<double>(t).count());
        total += Ms(t);
    }
    state.counters["read_ms"] = raw / static_cast<double>(state.iterations());
    state.counters["x_read"] = total / raw;
}

void BM_WriteMapFile(benchmark::State& state)
{
    TMapFile& f = File();
    TBitmap bitmap(1, 1);
    ReadMapFile(bitmap.Canvas(), f.Path);
    const std::string out = f.Dir.filePath("out.bim").toStdString();
    double total = 0, bytes = 0, raw = 0;
    for (auto _ : state) {
        bytes += BytesReadMs(f.Path);
        raw += ReadMs(f.Path, f.Size);
        const auto t0 = Clock::now();
        WriteMapFile(out);
        const auto t = Clock::now() - t0;
        state.SetIterationTime(std::chrono::duration<double>(t).count());
        total += Ms(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes_read_ms"] = bytes / n;
    state.counters["read_ms"] = raw / n;
    state.counters["x_bytes_read"] = total / bytes;
    state.counters["x_read"] = total / raw;
    state.counters["file_MB"] = f.Size / 1e6;
}

BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMapFile)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ParseMapBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeMapBytes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WriteMapFile)->Unit(benchmark::kMillisecond)->UseManualTime();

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
