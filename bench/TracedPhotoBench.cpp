// What a traced photo costs the design budget, each kind of work as a share
// of its limit: the layer as the tracer's OK makes it (the Simple tab as it
// opens, or the most colours with the fill), and a project of it opened
// again, which must sew the very same machine file. And the outline no
// hoop could sew, a star crossing itself at every edge, imported and opened
// from a project: its seconds, which the outline steps' limit bounds.
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "BudgetShares.h"
#include "app/commands/ImportCommand.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/core/wkBuffer.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/ProjectFile.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFillCache.h"
#include "engine/trace/GrayMap.h"
#include "engine/trace/TraceSurfaces.h"
#include "engine/trace/potrace/PotraceTracingEngine.h"
#include "tests/support/CameraPhoto.h"
#include "tests/support/ProjectBytes.h"
#include "toolkit/drawing/GUI_ImageLoading.h"

namespace {

enum TracerTab { kSimpleTab = 0, kMostColoursTab = 1 };

constexpr int kTracerMostColours = 20;
constexpr int kPhotoQuality = 90;         // JPEG, as a phone stores it
constexpr double kThresholdScale = 768.0;  // the Simple tab's threshold, as the dialog measures it
// The tracer's "Auto EMBROIDERY" fill menu rows.
constexpr int kAutoFillTypeIndex = 2;
constexpr int kAutoFillColorIndex = 61;

std::string scratchFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("maruvel-bench-" + name)).string();
}

// The photo as the tracer gets it: stored as JPEG, read by the program's loader.
SDL_Surface* decodedPhoto(int width, int height, int noise) {
    SDL_Surface* photo = testing_support::cameraPhoto(width, height, noise);
    const std::string path = scratchFile("photo.jpg");
    IMG_SaveJPG(photo, path.c_str(), kPhotoQuality);
    SDL_FreeSurface(photo);
    SDL_Surface* decoded = GUI_LoadImageAsSurface(path);
    std::filesystem::remove(path);
    return decoded;
}

// The paths as the tracer's OK takes them: the Simple tab's one black
// path at the threshold the tab opens with, or a path a colour of the
// most colours; each simplified as the dialog does.
OwnedPathList tracedPaths(SDL_Surface* picture, TracerTab tab) {
    PotraceTracingEngine tracer;
    std::vector<TracingEngineResult> results;
    if (tab == kSimpleTab) {
        GrayMap* map = sdlSurfaceToGrayMap(picture);
        const double cutoff = tracer.getBrightnessThreshold() * kThresholdScale;
        for (int y = 0; y < map->height; ++y) {
            for (int x = 0; x < map->width; ++x) {
                map->gSetPixel(x, y, static_cast<double>(map->gGetPixel(x, y)) < cutoff ? 0 : kGrayMapWhite);
            }
        }
        results = tracer.traceGrayMap(map);
        map->gDestroy();
    } else {
        tracer.setTraceType(TraceQuantColor);
        tracer.setMultiScanNrColors(kTracerMostColours);
        tracer.setParamsOptiCurve(true);
        results = tracer.trace(picture, nullptr);
    }
    OwnedPathList paths;
    for (const TracingEngineResult& result : results) {
        paths.push_back(new GUI_Path(result.getPathData()));
        if (tracer.getParamsOptiCurve()) {
            paths.back()->simplifyCommands(static_cast<float>(tracer.getParamsOptTolerance()));
        }
    }
    return paths;
}

// The layer the OK inserts, at the hoop's centre; its fill sewn for the
// most colours.
PESData tracedLayer(const OwnedPathList& paths, TracerTab tab) {
    PESData layer;
    layer.parameter.setType(PESData::ObjectVector);
    for (const GUI_Path* path : paths) layer.paths.push_back(new GUI_Path(*path));
    layer.recalculate();
    layer.translate(-layer.centerX, -layer.centerY);
    layer.recalculate();
    if (tab == kMostColoursTab) {
        layer.parameter.fillType = PESData::FillStep;
        layer.parameter.fillTypeIndex = kAutoFillTypeIndex;
        layer.parameter.fillColorIndex = kAutoFillColorIndex;
        layer.applyFill(true);
    }
    return layer;
}

std::string dstOfDocument() {
    const wkBuffer bytes = PES_exportMachineBuffer(PES_mergeDesign(pesdataList), MachineFormat::DST);
    return std::string(bytes.getData(), bytes.size());
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A photo of width x height pixels with noise levels of grain traced on a
// tab: make_*_share the shares of the layer's making (its fill), draw_*
// those of its outline drawn filled, open_* those of opening a project of
// it. The project must sew the made layer's DST again, byte for byte: the
// benchmark fails otherwise.
void BM_TracedPhotoWork(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto tab = static_cast<TracerTab>(state.range(2));
    SDL_Surface* picture = decodedPhoto(width, height, static_cast<int>(state.range(3)));
    auto start = std::chrono::steady_clock::now();
    const OwnedPathList paths = tracedPaths(picture, tab);
    state.counters["trace_s"] = secondsSince(start);
    SDL_FreeSurface(picture);
    const std::string project = scratchFile("photo.oxpj");
    for (auto _ : state) {
        EMBGetFillCache().clear();
        pesdataList.clear();
        {
            const GenerationBudgetScope budget;
            start = std::chrono::steady_clock::now();
            const double processorStart = bench_budget::processorSeconds();
            pesdataList.push_back(tracedLayer(paths, tab));
            state.counters["make_s"] = secondsSince(start);
            bench_budget::reportShares(state, "make");
            bench_budget::reportRates(state, bench_budget::processorSeconds() - processorStart, "make");
        }
        {
            // The outline filled as the canvas and the layer's thumbnail
            // draw a layer without stitches.
            const GenerationBudgetScope budget;
            start = std::chrono::steady_clock::now();
            const double processorStart = bench_budget::processorSeconds();
            for (const GUI_Path* path : pesdataList[0].paths) GUI_Path(*path).getTessellation();
            state.counters["draw_s"] = secondsSince(start);
            bench_budget::reportShares(state, "draw");
            bench_budget::reportRates(state, bench_budget::processorSeconds() - processorStart, "draw");
        }
        const std::string made = dstOfDocument();
        state.counters["stitches"] = pesdataList[0].stitchCount;
        saveOXPJ(project);
        pesdataList.clear();
        // Opened as a new process opens it: no fill remembered from the making.
        EMBGetFillCache().clear();
        {
            const GenerationBudgetScope budget;  // the reader's scope shares it
            start = std::chrono::steady_clock::now();
            const double processorStart = bench_budget::processorSeconds();
            const bool opened = loadOXPJ(project);
            state.counters["open_s"] = secondsSince(start);
            bench_budget::reportShares(state, "open");
            bench_budget::reportRates(state, bench_budget::processorSeconds() - processorStart, "open");
            if (!opened) {
                state.SkipWithError("the project did not open");
                break;
            }
        }
        if (pesdataList.empty() || dstOfDocument() != made) {
            state.SkipWithError("the reopened project sews another DST");
            break;
        }
    }
    state.counters["paths"] = static_cast<double>(paths.size());
    pesdataList.clear();
    std::filesystem::remove(project);
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
// The tracer's 0.1 mm a pixel: 3600 x 2700 fills the largest hoop's
// width, 4000 x 3000 a 12-megapixel camera's frame (past the hoop), and
// 3000 x 4000 a phone's photo held upright, with a phone's stronger noise.
BENCHMARK(BM_TracedPhotoWork)
    ->Args({3600, 2700, kSimpleTab, 20})
    ->Args({3600, 2700, kMostColoursTab, 20})
    ->Args({4000, 3000, kSimpleTab, 20})
    ->Args({4000, 3000, kMostColoursTab, 20})
    ->Args({3000, 4000, kSimpleTab, 40})
    ->Args({3000, 4000, kMostColoursTab, 40})
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A closed polygon through n points of a circle, each joined to one almost
// opposite: every edge crosses most of the others.
std::string selfCrossingStar(int corners, bool evenOdd) {
    std::string d = "M";
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * M_PI * k * (corners / 2 - 1) / corners;
        d += (k ? " L" : "") + std::to_string(5000 + 4000 * std::cos(a)) + " " +
             std::to_string(5000 + 4000 * std::sin(a));
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><path d=\"" + d +
           " Z\" fill=\"#c03020\"" + (evenOdd ? " fill-rule=\"evenodd\"" : "") + "/></svg>";
}

// The star of range(0) corners (filled by even-odd when range(1) is 1, as
// its own fill rule says otherwise) imported as the window imports a drawing
// (import_s, refused 1 when the budget refused it), and a project holding
// it with a step fill opened (open_s, open_refused), as a file from
// elsewhere may hold it.
void BM_SelfCrossingStarBudget(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    const std::string drawing = selfCrossingStar(static_cast<int>(state.range(0)), state.range(1) != 0);
    const std::string svgPath = scratchFile("star.svg");
    std::ofstream(svgPath, std::ios::binary) << drawing;
    const std::string projectPath = scratchFile("star.oxpj");
    std::ofstream(projectPath, std::ios::binary) << project_bytes::project(
        {{"type=4\nbound.x=0\nbound.y=0\nbound.width=0\nbound.height=0\nfillType=1\nstrokeType=0\n", drawing}});
    for (auto _ : state) {
        {
            const GenerationBudgetScope budget;
            const auto start = std::chrono::steady_clock::now();
            PESData read;
            PES_ReadSVGDrawing(svgPath, read);
            for (const GUI_Path* path : read.paths) path->getTessellation();  // as its thumbnail draws it
            state.counters["import_s"] = secondsSince(start);
            state.counters["import_refused"] = PES_GenerationBudgetSpent() ? 1 : 0;
        }
        pesdataList.clear();
        EMBGetFillCache().clear();
        const auto start = std::chrono::steady_clock::now();
        state.counters["open_refused"] = loadOXPJ(projectPath) ? 0 : 1;
        state.counters["open_s"] = secondsSince(start);
    }
    pesdataList.clear();
    std::filesystem::remove(svgPath);
    std::filesystem::remove(projectPath);
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
// Filled by even-odd ({2000, 1}) the star needs no sweep, and the fill's
// travel between its million cells, which no budget counts, runs for
// minutes: left out of the default run.
BENCHMARK(BM_SelfCrossingStarBudget)->Args({2000, 0})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
