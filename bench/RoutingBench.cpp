// Contour routing speed: ordering contours and choosing their entries and
// exits, for a few long contours (the exhaustive tour search) and for many
// shorter ones (the greedy order).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/stitch/EMBRouting.h"

namespace {

// `count` closed wavy rings of `vertexCount` vertices, radius 40 to 80
// units, scattered over a 300 x 300 mm area in a shuffled order.
std::vector<GUI_Polyline> scatteredRings(int count, int vertexCount) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(0, 3000);
    std::uniform_real_distribution<float> radius(40, 80);
    std::vector<GUI_Polyline> rings;
    for (int c = 0; c < count; ++c) {
        const float cx = position(random);
        const float cy = position(random);
        const float r = radius(random);
        GUI_Polyline ring;
        ring.getVertices().reserve(static_cast<size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i) {
            const double angle = 2 * M_PI * i / vertexCount;
            const double wave = r * (1 + 0.1 * std::sin(angle * 12));
            ring.add(static_cast<float>(cx + wave * std::cos(angle)),
                     static_cast<float>(cy + wave * std::sin(angle)));
        }
        ring.close();
        rings.push_back(ring);
    }
    return rings;
}

void routeRings(benchmark::State& state, PESDataTypes::StrokeType kind) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);  // the routing logs a line per call
    const std::vector<GUI_Polyline> rings =
        scatteredRings(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::vector<GUI_Polyline> contours = rings;
        std::vector<NearestBranchingResult> results;
        FindNearestEnterAndExit(contours, results, kind, false);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// Running strokes measure between vertices.
void BM_RoutingRunning(benchmark::State& state) { routeRings(state, PESDataTypes::StrokeRunning); }
BENCHMARK(BM_RoutingRunning)->Args({10, 2000})->Args({200, 500})->Unit(benchmark::kMillisecond);

// Satin strokes measure to the nearest edge point.
void BM_RoutingSatin(benchmark::State& state) { routeRings(state, PESDataTypes::StrokeSatin); }
BENCHMARK(BM_RoutingSatin)->Args({10, 2000})->Args({200, 500})->Unit(benchmark::kMillisecond);

}  // namespace
