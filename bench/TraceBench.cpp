// Tracing a large black-and-white picture through our potrace glue, against
// Debian's potrace tool tracing the same bitmap with the same parameters
// (turdsize 25, minority turns, alphamax 1, curve optimisation at 0.2).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "trace/GrayMap.h"
#include "trace/potrace/PotraceTracingEngine.h"

extern char** environ;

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
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "potrace", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

// Both in one loop; "ratio" is our time over the tool's (target at most 1.2).
void BM_TraceGrayMapOverPotraceTool(benchmark::State& state) {
    const std::string input = (benchFolder() / "bitmap.pbm").string();
    const std::string output = (benchFolder() / "bitmap.svg").string();
    if (!preparePbm(state, input)) return;
    GrayMap* map = benchmarkBitmap();
    PotraceTracingEngine engine;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, tool{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(engine.traceGrayMap(map));
        const Clock::time_point middle = Clock::now();
        if (!runPotraceTool(input, output)) {
            state.SkipWithError(kToolMissing);
            break;
        }
        ours += middle - start;
        tool += Clock::now() - middle;
    }
    if (tool.count() > 0) state.counters["ratio"] = double(ours.count()) / double(tool.count());
    map->gDestroy();
}
BENCHMARK(BM_TraceGrayMapOverPotraceTool)->Unit(benchmark::kMillisecond);

}  // namespace
