// Tracing a large black-and-white picture through our potrace glue, against
// libpotrace called directly on the same pixels with the same parameters
// (turdsize 25, libpotrace's defaults otherwise): the bitmap packed from
// the gray map, potrace_trace, and every curve segment read once. The
// potrace tool's whole process (bitmap file in, SVG out) is timed beside
// them for reference.
//
// Release build, CPU time: ratio 1.05 before the path commands stopped
// carrying a string and the results stopped copying their paths, 0.99
// after (1.10 against potrace_trace alone on a packed bitmap).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "engine/trace/GrayMap.h"
#include "engine/trace/potrace/PotraceBitmap.h"
#include "engine/trace/potrace/PotraceTracingEngine.h"


namespace {

constexpr int kWidth = 2000;  // pixels
constexpr int kHeight = 1500;

// Rings, discs and a checker band: many outlines, holes and corners.
bool isBlack(int x, int y) {
    const int cellX = x / 100, cellY = y / 100;
    const double dx = x % 100 - 50 + 0.5, dy = y % 100 - 50 + 0.5;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double outer = 20 + (cellX * 7 + cellY * 13) % 25;
    if ((cellX + cellY) % 3 == 0) return r < outer && r > outer / 2;  // ring
    if ((cellX + cellY) % 3 == 1) return r < outer;                   // disc
    return ((x / 9) + (y / 9)) % 2 == 0 && r < outer + 5;             // checkered patch
}

GrayMap* benchmarkBitmap() {
    GrayMap* map = GrayMapCreate(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) map->gSetPixel(x, y, isBlack(x, y) ? 0 : kGrayMapWhite);
    return map;
}

// The same bitmap as a raw PBM (1 = black, leftmost pixel in the top bit).
std::string writePbm(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write " + path;
    std::fprintf(file, "P4\n%d %d\n", kWidth, kHeight);
    std::vector<unsigned char> row((kWidth + 7) / 8);
    for (int y = 0; y < kHeight; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < kWidth; ++x)
            if (isBlack(x, y)) row[size_t(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
    return "";
}

std::filesystem::path benchFolder() { return std::filesystem::temp_directory_path() / "maruvel_trace_bench"; }

// Writes the PBM into the bench folder; on failure marks the benchmark.
bool preparePbm(benchmark::State& state, const std::string& input) {
    std::filesystem::create_directories(benchFolder());
    const std::string error = writePbm(input);
    if (!error.empty()) state.SkipWithError(error.c_str());
    return error.empty();
}

constexpr const char* kToolMissing = "the potrace tool did not run (scripts/setup.sh installs it)";

// Runs the potrace tool on the PBM; false when it cannot run or fails.
bool runPotraceTool(const std::string& input, const std::string& output) {
    std::vector<std::string> args = {"potrace", "-b", "svg", "-t",  "25", "-z",   "minority",
                                     "-a",      "1",  "-O",  "0.2", "-o", output, input};
    double cpuSeconds = 0;
    return runProcess(args, cpuSeconds);
}

void BM_TraceGrayMap(benchmark::State& state) {
    GrayMap* map = benchmarkBitmap();
    PotraceTracingEngine engine;
    long nodes = 0;
    for (auto _ : state) {
        const std::vector<TracingEngineResult> results = engine.traceGrayMap(map);
        nodes = results.at(0).getNodeCount();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = double(nodes);
    map->gDestroy();
}
BENCHMARK(BM_TraceGrayMap)->Unit(benchmark::kMillisecond);

void BM_PotraceToolSvg(benchmark::State& state) {
    const std::string input = (benchFolder() / "bitmap.pbm").string();
    const std::string output = (benchFolder() / "bitmap.svg").string();
    if (!preparePbm(state, input)) return;
    for (auto _ : state) {
        if (!runPotraceTool(input, output)) {
            state.SkipWithError(kToolMissing);
            break;
        }
    }
}
BENCHMARK(BM_PotraceToolSvg)->Unit(benchmark::kMillisecond);

// libpotrace on the map's black pixels, as a program calling it directly
// would: returns the node count (a move per outline, one per segment).
long traceWithLibrary(const GrayMap& map) {
    potrace_param_t* params = potrace_param_default();
    params->turdsize = 25;
    PotraceBitmap bitmap;
    if (!bitmap.create(map.width, map.height)) return -1;
    for (int y = 0; y < map.height; ++y) {
        const uint64_t* row = map.grid.rows[size_t(y)];
        for (int x = 0; x < map.width; ++x)
            if (row[x] == 0) bitmap.set(x, y);
    }
    potrace_state_t* state = potrace_trace(params, bitmap.bitmap());
    long nodes = 0;
    double sum = 0;
    if (state && state->status == POTRACE_STATUS_OK) {
        for (const potrace_path_t* path = state->plist; path; path = path->next) {
            if (path->area <= params->turdsize) continue;
            ++nodes;
            for (int i = 0; i < path->curve.n; ++i) {
                sum += path->curve.c[i][2].x;
                ++nodes;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    if (state) potrace_state_free(state);
    potrace_param_free(params);
    return nodes;
}

void BM_PotraceLibrary(benchmark::State& state) {
    GrayMap* map = benchmarkBitmap();
    long nodes = 0;
    for (auto _ : state) {
        nodes = traceWithLibrary(*map);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = double(nodes);
    map->gDestroy();
}
BENCHMARK(BM_PotraceLibrary)->Unit(benchmark::kMillisecond);

// Both in one loop, in CPU time (steadier than the clock on a shared
// machine): "ratio" is our time over the library's (target at most 1.2);
// "ratio_to_trace_alone" sets ours against potrace_trace alone on a bitmap
// packed once before the loop, the library's own floor.
void BM_TraceGrayMapOverPotraceLibrary(benchmark::State& state) {
    GrayMap* map = benchmarkBitmap();
    PotraceTracingEngine engine;
    PotraceBitmap packed;
    packed.create(map->width, map->height);
    for (int y = 0; y < map->height; ++y)
        for (int x = 0; x < map->width; ++x)
            if (map->gGetPixel(x, y) == 0) packed.set(x, y);
    potrace_param_t* params = potrace_param_default();
    params->turdsize = 25;
    double ours = 0, library = 0, traceAlone = 0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        benchmark::DoNotOptimize(engine.traceGrayMap(map));
        const double middle = threadCpuSeconds();
        benchmark::DoNotOptimize(traceWithLibrary(*map));
        const double end = threadCpuSeconds();
        potrace_state_free(potrace_trace(params, packed.bitmap()));
        traceAlone += threadCpuSeconds() - end;
        ours += middle - start;
        library += end - middle;
    }
    if (library > 0) state.counters["ratio"] = ours / library;
    if (traceAlone > 0) state.counters["ratio_to_trace_alone"] = ours / traceAlone;
    potrace_param_free(params);
    map->gDestroy();
}
BENCHMARK(BM_TraceGrayMapOverPotraceLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
