// Geometry speed: resampling a long outline and offsetting many contours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/ofxClipper.h"

namespace {

// A wavy closed ring of the given vertex count, radius about `radius` units.
GUI_Polyline wavyRing(int vertexCount, float centreX, float centreY, float radius) {
    GUI_Polyline ring;
    ring.getVertices().reserve(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const double angle = 2 * M_PI * i / vertexCount;
        const double r = radius * (1 + 0.05 * std::sin(angle * 40));
        ring.add(static_cast<float>(centreX + r * std::cos(angle)),
                 static_cast<float>(centreY + r * std::sin(angle)));
    }
    ring.close();
    return ring;
}

// Measuring the outline (the cache rebuild) and then resampling it, as a
// generator does with an outline it has just built.
void BM_MeasureAndResample(benchmark::State& state) {
    GUI_Polyline outline = wavyRing(100000, 0, 0, 5000);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        outline.flagHasChanged();
        benchmark::DoNotOptimize(outline.getResampledByCount2(count));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MeasureAndResample)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Resampling an outline that is already measured.
void BM_ResampleMeasured(benchmark::State& state) {
    const GUI_Polyline outline = wavyRing(100000, 0, 0, 5000);
    outline.updateCache();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(outline.getResampledByCount2(count));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResampleMeasured)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OffsetContours(benchmark::State& state) {
    std::vector<GUI_Polyline> contours;
    for (int i = 0; i < 50; ++i) {
        contours.push_back(
            wavyRing(2000, static_cast<float>((i % 10) * 1200), static_cast<float>((i / 10) * 1200), 500));
    }
    const auto join = static_cast<ClipperLib::JoinType>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ofx::Clipper::getOffsets(contours, -10, join, ClipperLib::etClosedPolygon));
    }
    state.SetItemsProcessed(state.iterations() * 50 * 2000);
}
BENCHMARK(BM_OffsetContours)
    ->Arg(ClipperLib::jtSquare)
    ->Arg(ClipperLib::jtRound)
    ->Arg(ClipperLib::jtMiter)
    ->Unit(benchmark::kMillisecond);

}  // namespace
