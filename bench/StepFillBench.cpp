// Step fill of a large region: a 300 x 300 mm outline of 5,000 vertices
// with 100 round holes of 200 vertices each, at 2.5 lines per mm.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillPreset.h"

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

// Round holes on a grid, counter-clockwise.
void addHoles(GUI_Path& path) {
    const float step = kRegionSide / kHolesPerSide;
    for (int row = 0; row < kHolesPerSide; ++row) {
        for (int column = 0; column < kHolesPerSide; ++column) {
            const float cx = step * (static_cast<float>(column) + 0.5f);
            const float cy = step * (static_cast<float>(row) + 0.5f);
            for (int i = 0; i < kHoleVertices; ++i) {
                const double a = -2 * kPi * i / kHoleVertices;
                const float x = cx + kHoleRadius * static_cast<float>(std::cos(a));
                const float y = cy + kHoleRadius * static_cast<float>(std::sin(a));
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

GUI_Path largeRegion() {
    GUI_Path region;
    addOutline(region);
    addHoles(region);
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
