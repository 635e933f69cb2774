// Importing a large SVG file (9 MB, 5,000 filled shapes of cubic curves,
// every fifth with a hole) as the editor's SVG import does, against
// `rsvg-convert` drawing the same file into a PNG, in the same run.
//
// Our side is the whole import: the file read and parsed, the shapes
// centred and scaled from points, the object recalculated, and then each
// shape's outline and fill mesh asked for, as the first draw and the fill
// generation ask for them. "ratio" is our CPU time over the tool's (target
// at most 2).
//
// Release build on a shared, heavily loaded 8-core machine: before the
// import tessellated each shape once (it did so three times, twice per
// run for mesh and contours, and rebuilt every polyline's per-vertex
// tables for each bounds query) the import took 11 x the tool on a 13 MB
// file of the same kind; then 4.1 x. With one tessellation context per
// thread on kept memory, fill and outline from one sweep, the layer moved
// (not copied) into the document and the file, paths and commands
// allocated once, 2.4-2.8 x where the earlier build measured 4.7-4.8 x in
// the same runs (load average 10-15). What is left is mostly first touches
// of the memory the results need (fill triangles, outlines, polylines:
// some 50,000 page faults a run), the sweep itself and the XML parse.
//
// Then the reader's document was let go before the outlines are made (peak
// memory 203 -> 184 MB; the first run faults in 47,000 pages instead of
// 52,000, and later runs keep their pages: 700 faults instead of 34,000),
// bounds grew without a library call per vertex and apart from area and
// centroid, the event queue merged the runs of its keys (its quicksort kept
// for keys that tie), path numbers were read with from_chars and the mesh
// copy sized its table from its pools: 1.48-1.52 x where the earlier build
// measured 2.29-2.32 x in the same runs (load average 1-2; ours 1.03-1.05 s
// against 1.59-1.63 s, the tool 0.71 s); a first import in a fresh process
// 1.33 s against 1.67 s. Left: the sweep, the mesh copy for the second
// output, and first touches of the results.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "app/commands/ImportCommand.h"
#include "engine/core/GUI_Log.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/geometry/GUI_Path.h"


namespace {

constexpr int kShapes = 5000;
constexpr int kSegments = 30;  // cubic curves per outline
constexpr int kCanvas = 1000;  // points

std::filesystem::path benchFolder() { return std::filesystem::temp_directory_path() / "maruvel_svg_bench"; }

// A wobbly closed loop of cubic curves about (cx, cy), as path data.
void appendLoop(std::string& data, double cx, double cy, double radius, double phase, bool reverse) {
    char number[96];
    auto point = [&](double angle, double r) {
        return std::make_pair(cx + r * std::cos(angle), cy + r * std::sin(angle));
    };
    const double step = (reverse ? -1.0 : 1.0) * 2.0 * M_PI / kSegments;
    auto radiusAt = [&](int i) { return radius * (1.0 + 0.25 * std::sin(i * 3.0 + phase)); };
    const auto start = point(0, radiusAt(0));
    std::snprintf(number, sizeof(number), "M%.3f,%.3f", start.first, start.second);
    data += number;
    for (int i = 0; i < kSegments; ++i) {
        const double a0 = i * step, a1 = (i + 1) * step;
        const auto c1 = point(a0 + step / 3, radiusAt(i) * 1.05);
        const auto c2 = point(a1 - step / 3, radiusAt(i + 1) * 1.05);
        const auto end = point(a1, radiusAt((i + 1) % kSegments));
        std::snprintf(number, sizeof(number), " C%.3f,%.3f %.3f,%.3f %.3f,%.3f", c1.first, c1.second, c2.first,
                      c2.second, end.first, end.second);
        data += number;
    }
    data += " Z";
}

std::string svgText() {
    std::string text;
    char line[160];
    std::snprintf(line, sizeof(line),
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
                  kCanvas, kCanvas, kCanvas, kCanvas);
    text += line;
    for (int i = 0; i < kShapes; ++i) {
        const double cx = 30 + (i * 37) % (kCanvas - 60);
        const double cy = 30 + (i * 53 + (i / 27) * 11) % (kCanvas - 60);
        const double radius = 8 + (i * 13) % 22;
        std::string data;
        appendLoop(data, cx, cy, radius, i * 0.7, false);
        if (i % 5 == 0) {
            data += ' ';
            appendLoop(data, cx, cy, radius * 0.4, i * 1.3, true);
        }
        std::snprintf(line, sizeof(line), "<path fill=\"#%02x%02x%02x\" d=\"", (i * 47) % 256, (i * 91) % 256,
                      (i * 23) % 256);
        text += line;
        text += data;
        text += "\"/>\n";
    }
    text += "</svg>\n";
    return text;
}

// Writes the file once; on failure marks the benchmark.
bool prepareSvg(benchmark::State& state, const std::string& path) {
    std::filesystem::create_directories(benchFolder());
    static const std::string text = svgText();
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file) std::fclose(file);
    if (!written) state.SkipWithError(("cannot write " + path).c_str());
    state.counters["bytes"] = double(text.size());
    return written;
}

constexpr const char* kToolMissing = "rsvg-convert did not run (scripts/setup.sh installs it)";

// Imports the file as a new layer of an empty document, then asks each
// shape of the layer for its outline and fill mesh; returns their vertices.
size_t importSvg(const std::string& path) {
    pesdataList.clear();
    ImportSVGCommand command(path);
    if (command.execute) command.execute();
    size_t vertices = 0;
    for (const PESData& layer : pesdataList) {
        for (const GUI_Path* shape : layer.paths) {
            for (const GUI_Polyline& polyline : shape->getOutline()) vertices += polyline.size();
            vertices += shape->getTessellation().getNumVertices();
        }
    }
    pesdataList.clear();
    return vertices;
}

void BM_ImportSvg(benchmark::State& state) {
    const std::string input = (benchFolder() / "shapes.svg").string();
    if (!prepareSvg(state, input)) return;
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    size_t vertices = 0;
    for (auto _ : state) vertices = importSvg(input);
    state.counters["vertices"] = double(vertices);
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_ImportSvg)->Unit(benchmark::kMillisecond);

void BM_RsvgConvert(benchmark::State& state) {
    const std::string input = (benchFolder() / "shapes.svg").string();
    const std::string output = (benchFolder() / "shapes.png").string();
    if (!prepareSvg(state, input)) return;
    double cpu = 0;
    for (auto _ : state) {
        if (!runProcess({"rsvg-convert", "-o", output, input}, cpu)) {
            state.SkipWithError(kToolMissing);
            break;
        }
    }
    state.counters["tool_cpu_ms"] = 1000 * cpu / double(state.iterations());
}
BENCHMARK(BM_RsvgConvert)->Unit(benchmark::kMillisecond);

// Both in one loop, in CPU time (ours in this process, the tool's as its
// child's): "ratio" is ours over the tool's (target at most 2).
void BM_ImportSvgOverRsvgConvert(benchmark::State& state) {
    const std::string input = (benchFolder() / "shapes.svg").string();
    const std::string output = (benchFolder() / "shapes.png").string();
    if (!prepareSvg(state, input)) return;
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    double ours = 0, tool = 0;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        benchmark::DoNotOptimize(importSvg(input));
        ours += processCpuSeconds() - start;
        if (!runProcess({"rsvg-convert", "-o", output, input}, tool)) {
            state.SkipWithError(kToolMissing);
            break;
        }
    }
    if (tool > 0) state.counters["ratio"] = ours / tool;
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_ImportSvgOverRsvgConvert)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
