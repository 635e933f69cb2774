// Step fill of a large region: a 300 x 300 mm outline of 5,000 vertices
// with 100 round holes of 200 vertices each, at 2.5 lines per mm; its rows
// judged by their crossings against the contour walk they replaced; and
// the design budget a traced photo filling the largest hoop takes.
#include <benchmark/benchmark.h>

#include <SDL_surface.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "BudgetShares.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/core/wkBuffer.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/ProjectFile.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillCache.h"
#include "engine/stitch/EMBFillPreset.h"
#include "engine/stitch/EMBFillRegions.h"
#include "engine/trace/potrace/PotraceTracingEngine.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRegionSide = 3000;  // design units (300 mm)
constexpr int kOutlineVertices = 5000;
constexpr int kHolesPerSide = 10;
constexpr int kHoleVertices = 200;
constexpr float kHoleRadius = 80;  // units

// A square outline, clockwise, its edges wobbling by up to 2 mm so that no
// two rows see the same boundary.
void addOutline(GUI_Path& path) {
    const int perSide = kOutlineVertices / 4;
    for (int i = 0; i < kOutlineVertices; ++i) {
        const int side = i / perSide;
        const float t = static_cast<float>(i % perSide) / perSide * kRegionSide;
        const float wobble = 20 * static_cast<float>(std::sin(i * 0.05));
        float x = 0;
        float y = 0;
        switch (side) {
            case 0:
                x = t;
                y = wobble;
                break;
            case 1:
                x = kRegionSide + wobble;
                y = t;
                break;
            case 2:
                x = kRegionSide - t;
                y = kRegionSide + wobble;
                break;
            default:
                x = wobble;
                y = kRegionSide - t;
                break;
        }
        if (i == 0) {
            path.moveTo(x, y);
        } else {
            path.lineTo(x, y);
        }
    }
    path.close(false);
}

// Round holes on a grid, counter-clockwise; a hole's radius shrinks with
// its spacing.
void addHoles(GUI_Path& path, int holesPerSide = kHolesPerSide) {
    const float step = kRegionSide / holesPerSide;
    const float radius = kHoleRadius * kHolesPerSide / holesPerSide;
    for (int row = 0; row < holesPerSide; ++row) {
        for (int column = 0; column < holesPerSide; ++column) {
            const float cx = step * (static_cast<float>(column) + 0.5f);
            const float cy = step * (static_cast<float>(row) + 0.5f);
            for (int i = 0; i < kHoleVertices; ++i) {
                const double a = -2 * kPi * i / kHoleVertices;
                const float x = cx + radius * static_cast<float>(std::cos(a));
                const float y = cy + radius * static_cast<float>(std::sin(a));
                if (i == 0) {
                    path.moveTo(x, y);
                } else {
                    path.lineTo(x, y);
                }
            }
            path.close(false);
        }
    }
}

GUI_Path largeRegion(int holesPerSide = kHolesPerSide) {
    GUI_Path region;
    addOutline(region);
    addHoles(region, holesPerSide);
    return region;
}

void BM_StepFillLargeRegion(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);  // one notice line per contour otherwise
    const GUI_Path region = largeRegion();
    const EMBFill::Preset_ preset = EMBFillPreset::Traditional();
    size_t points = 0;
    for (auto _ : state) {
        EMBFill fill(region);
        fill.createSections(2.5f, 0);
        const std::vector<EMBFill::Patch> patches = fill.toPatches(preset);
        points = 0;
        for (const EMBFill::Patch& patch : patches) {
            points += patch.size();
        }
        benchmark::DoNotOptimize(points);
    }
    state.counters["needle_points"] = static_cast<double>(points);
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_StepFillLargeRegion)->Unit(benchmark::kMillisecond);

// The sewing order of the large region's sections, its holes on a grid of
// 10 x 10 against 40 x 40 (sixteen times the sections): the time per section
// of the larger over the smaller (per_section_ratio) stays near 1 while
// choosing each next section costs about the corners near the needle; it
// was near 16 while every step weighed every corner.
double orderingSeconds(int holesPerSide, size_t& sectionCount) {
    EMBFill fill(largeRegion(holesPerSide));
    fill.createSections(2.5f, 0);
    sectionCount = fill.getSections().size();
    const EMBFill::Preset_ preset = EMBFillPreset::Traditional();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(fill.toPatches(preset));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SectionOrderingGrowth(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    double few = 0, many = 0;
    size_t fewSections = 0, manySections = 0;
    for (auto _ : state) {
        few += orderingSeconds(kHolesPerSide, fewSections);
        many += orderingSeconds(4 * kHolesPerSide, manySections);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["sections_few"] = static_cast<double>(fewSections);
    state.counters["sections_many"] = static_cast<double>(manySections);
    state.counters["few_ms"] = 1000 * few / runs;
    state.counters["many_ms"] = 1000 * many / runs;
    state.counters["per_section_ratio"] =
        few > 0 && manySections > 0 ? (many / static_cast<double>(manySections)) / (few / static_cast<double>(fewSections)) : 0;
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_SectionOrderingGrowth)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A cache hit: the sections exist, only the needle points are placed.
void BM_StepFillCachedSections(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    EMBFill fill(largeRegion());
    fill.createSections(2.5f, 0);
    const EMBFill::Preset_ preset = EMBFillPreset::Traditional();
    for (auto _ : state) {
        EMBFill copy = fill;
        benchmark::DoNotOptimize(copy.toPatches(preset));
    }
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_StepFillCachedSections)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Tile pattern fill of the same region with 1 mm tiles (90,000 squares) and
// a diamond lattice pattern.
void BM_TileFillLargeRegion(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    EMBFill fill(largeRegion());
    fill.createSections(2.5f, 0);
    GUI_Path pattern;
    pattern.moveTo(0, 0);
    pattern.lineTo(1024, 1024);
    pattern.moveTo(0, 1024);
    pattern.lineTo(1024, 0);
    const float tileMm = static_cast<float>(state.range(0));
    pattern.scale(tileMm * 10 / 1024, tileMm * 10 / 1024);
    for (auto _ : state) {
        EMBFill copy = fill;
        copy.createTileGrid(tileMm);
        benchmark::DoNotOptimize(copy.toPatches(pattern));
    }
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_TileFillLargeRegion)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

using RowJudging = EMBFill::RowJudging;

// Seconds the grating of the large region takes at 4 lines per mm, its rows
// judged as asked; rows hold its runs.
double timeGrating(const GUI_Path& region, RowJudging judging, std::vector<std::vector<EMBFill::Line>>& rows) {
    EMBFill fill(region);
    const auto start = std::chrono::steady_clock::now();
    rows = fill.intersect_region_with_grating(2.5f, 30, judging);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool sameRuns(const std::vector<std::vector<EMBFill::Line>>& a, const std::vector<std::vector<EMBFill::Line>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size()) return false;
        for (size_t i = 0; i < a[r].size(); ++i) {
            const EMBFill::Line& x = a[r][i];
            const EMBFill::Line& y = b[r][i];
            if (!(x.start == y.start) || !(x.end == y.end) || x.row != y.row) return false;
        }
    }
    return true;
}

// The inside/outside walk of the fill rows of the large region with its
// holes on a grid of the given side: counted crossing by crossing against
// the contour walk, in the same run. ratio is crossings over walk time; the
// runs must be the same.
void BM_FillRowsByCrossingsAgainstContourWalk(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    const GUI_Path region = largeRegion(static_cast<int>(state.range(0)));
    double crossings = 0, walk = 0;
    for (auto _ : state) {
        std::vector<std::vector<EMBFill::Line>> counted, walked;
        crossings += timeGrating(region, RowJudging::Crossings, counted);
        walk += timeGrating(region, RowJudging::ContourWalk, walked);
        if (!sameRuns(counted, walked)) {
            state.SkipWithError("the two walks give different runs");
            break;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["crossings_ms"] = 1000 * crossings / runs;
    state.counters["contour_walk_ms"] = 1000 * walk / runs;
    state.counters["ratio"] = walk > 0 ? crossings / walk : 0;
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_FillRowsByCrossingsAgainstContourWalk)
    ->Arg(kHolesPerSide)
    ->Arg(3 * kHolesPerSide)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

// Pictures traced at the tracer's 0.1 mm a pixel: 1300 x 1800 fills a
// 130 x 180 mm hoop, 3600 x 3600 the largest, 360 x 360 mm.
constexpr int kPhotoWidth = 1300;
constexpr int kPhotoHeight = 1800;
constexpr int kLargestHoopPixels = 3600;
constexpr int kTracerMostColours = 20;

// A photo-like picture: soft gradients under blurred blobs of colour, with
// pixel noise, so that every colour of the trace has ragged regions.
// Blobs as dense as on the 130 x 180 mm photo whatever its size.
SDL_Surface* photoLikePicture(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(5);
    struct Blob {
        float x, y, radius, r, g, b;
    };
    std::vector<Blob> blobs;
    std::uniform_real_distribution<float> across(0, static_cast<float>(width)), down(0, static_cast<float>(height)),
        size(40, 250), level(0, 255);
    const int blobCount = static_cast<int>(60.0 * width * height / (kPhotoWidth * kPhotoHeight));
    for (int i = 0; i < blobCount; ++i) blobs.push_back({across(random), down(random), size(random), level(random),
                                                  level(random), level(random)});
    std::uniform_int_distribution<int> noise(-20, 20);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            float r = 128 + 100 * std::sin(x * 0.01f), g = 128 + 100 * std::cos(y * 0.008f),
                  b = 128 + 80 * std::sin((x + y) * 0.005f);
            for (const Blob& blob : blobs) {
                const float dx = x - blob.x, dy = y - blob.y;
                const float d2 = dx * dx + dy * dy;
                if (d2 > 9 * blob.radius * blob.radius) continue;
                const float w = std::exp(-d2 / (2 * blob.radius * blob.radius));
                r += (blob.r - r) * w;
                g += (blob.g - g) * w;
                b += (blob.b - b) * w;
            }
            const auto channel = [&](float v) { return static_cast<Uint8>(std::clamp(v + noise(random), 0.0f, 255.0f)); };
            row[x] = SDL_MapRGBA(surface->format, channel(r), channel(g), channel(b), 255);
        }
    }
    return surface;
}

// The share of the design budget that the tracer's fill of a photo filling
// a hoop in its most colours takes (budget_share, 1 = all of it; the share
// of each kind of work beside it), and the share the fill rows' contour walk
// alone would take (contour_walk_share, past 1 where it was refused).
void BM_TracedHoopPhotoBudget(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    SDL_Surface* picture = photoLikePicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PotraceTracingEngine tracer;
    tracer.setTraceType(TraceQuantColor);
    tracer.setMultiScanNrColors(kTracerMostColours);
    tracer.setParamsOptiCurve(true);
    std::vector<GUI_Path> traced;
    for (const TracingEngineResult& result : tracer.trace(picture, nullptr)) {
        traced.push_back(result.getPathData());
        traced.back().simplify(static_cast<float>(tracer.getParamsOptTolerance()));
    }
    SDL_FreeSurface(picture);
    uint32_t stitchHash = 0;  // the same stitches, whatever the speed
    for (auto _ : state) {
        EMBGetFillCache().clear();
        PESData object;
        object.parameter.setType(PESData::ObjectVector);
        for (const GUI_Path& path : traced) object.paths.push_back(new GUI_Path(path));
        object.parameter.fillType = PESData::FillStep;
        const GenerationBudgetScope budget;
        object.applyFill(true);
        bench_budget::reportShares(state);
        stitchHash = 0;
        for (const StitchBlock& block : object.blocks) {
            for (const Stitch& stitch : block.stitches) {
                stitchHash = (stitchHash * 1000003u) ^ (static_cast<uint32_t>(stitch.x) * 65536u) ^
                             static_cast<uint32_t>(stitch.y) ^ (stitch.jump ? 0x80000000u : 0u);
            }
        }
    }
    // What the contour walk charged: every piece of a row at every point
    // of its region's outline, counted here without the budget's cut.
    double walkTests = 0;
    for (const GUI_Path& path : traced) {
        for (const GUI_Path& region : EMBFillRegions(path)) {
            EMBFill fill(region);
            size_t points = 0;
            for (const GUI_Polyline& contour : region.getOutline()) points += contour.size();
            for (const std::vector<EMBFill::Line>& row : fill.intersect_region_with_grating(2.5f, 0)) {
                walkTests += static_cast<double>(2 * row.size()) * static_cast<double>(points);
            }
        }
    }
    state.counters["regions"] = static_cast<double>(traced.size());
    state.counters["stitch_hash"] = stitchHash;
    state.counters["contour_walk_share"] = walkTests / PES_GenerationLimit(GenerationWork::PointTests);
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_TracedHoopPhotoBudget)
    ->Args({kPhotoWidth, kPhotoHeight})
    ->Args({kLargestHoopPixels, kLargestHoopPixels})
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A project of several layers, each the tracer's fill of a photo filling
// a 130 x 180 mm hoop in its most colours, opened as Open opens it: each
// layer is sewn again in accounts of its own, so the shares are those of the
// costliest layer's steps, whatever the number of layers.
void BM_TracedLayersProjectBudget(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    const int layers = static_cast<int>(state.range(0));
    pesdataList.clear();
    for (int layer = 0; layer < layers; ++layer) {
        PotraceTracingEngine tracer;
        tracer.setTraceType(TraceQuantColor);
        tracer.setMultiScanNrColors(kTracerMostColours);
        tracer.setParamsOptiCurve(true);
        // Each layer a photo of its own: the fill cache cannot answer for the next.
        SDL_Surface* picture = photoLikePicture(kPhotoWidth + 10 * layer, kPhotoHeight);
        PESData object;
        object.parameter.setType(PESData::ObjectVector);
        for (const TracingEngineResult& result : tracer.trace(picture, nullptr)) {
            object.paths.push_back(new GUI_Path(result.getPathData()));
            object.paths.back()->simplify(static_cast<float>(tracer.getParamsOptTolerance()));
        }
        SDL_FreeSurface(picture);
        object.parameter.fillType = PESData::FillStep;
        object.applyFill(true);
        pesdataList.push_back(std::move(object));
    }
    wkBuffer project;
    if (!PES_CreateOXPJBuffer(project)) state.SkipWithError("the project was not written");
    size_t stitches = 0;
    for (auto _ : state) {
        EMBGetFillCache().clear();
        const GenerationBudgetScope budget;
        if (!loadOXPJFromBuffer(project)) state.SkipWithError("the project did not open");
        bench_budget::reportShares(state);
        stitches = 0;
        for (const PESData& layer : pesdataList) stitches += layer.stitchCount;
    }
    state.counters["layers"] = static_cast<double>(pesdataList.size());
    state.counters["stitches"] = static_cast<double>(stitches);
    state.counters["project_mb"] = project.size() / 1e6;
    pesdataList.clear();
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_TracedLayersProjectBudget)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
