// Tessellation of many overlapping contours under the non-zero rule, as a
// large filled vector object produces them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/geometry/GUI_Mesh.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/tess/GUI_Tessellator.h"

namespace {

constexpr int kContourCount = 200;
constexpr int kVerticesPerContour = 500;  // 100,000 vertices in all

// Wavy rings scattered over a square so that each overlaps many others.
std::vector<GUI_Polyline> overlappingContours() {
    std::vector<GUI_Polyline> contours;
    for (int c = 0; c < kContourCount; ++c) {
        const float centreX = float((c * 37) % 100) * 10.0f;
        const float centreY = float((c * 61) % 100) * 10.0f;
        const float radius = 120.0f + float((c * 13) % 50);
        GUI_Polyline polyline;
        for (int i = 0; i < kVerticesPerContour; ++i) {
            const float a = 2.0f * float(M_PI) * float(i) / kVerticesPerContour;
            const float r = radius * (1.0f + 0.1f * std::sin(7.0f * a + float(c)));
            polyline.add(centreX + r * std::cos(a), centreY + r * std::sin(a));
        }
        polyline.close();
        contours.push_back(polyline);
    }
    return contours;
}

void BM_TessellateNonZeroToMesh(benchmark::State& state) {
    const std::vector<GUI_Polyline> contours = overlappingContours();
    Tessellator tessellator;
    guiMesh mesh;
    for (auto _ : state) {
        tessellator.tessellateToMesh(contours, WindingNonZero, mesh, true);
        benchmark::DoNotOptimize(mesh.getNumIndices());
    }
    state.counters["triangles"] = mesh.getNumIndices() / 3;
    state.SetItemsProcessed(state.iterations() * kContourCount * kVerticesPerContour);
}
BENCHMARK(BM_TessellateNonZeroToMesh)->Unit(benchmark::kMillisecond);

void BM_TessellateNonZeroToContours(benchmark::State& state) {
    const std::vector<GUI_Polyline> contours = overlappingContours();
    Tessellator tessellator;
    std::vector<GUI_Polyline> outline;
    for (auto _ : state) {
        tessellator.tessellateToPolylines(contours, WindingNonZero, outline, true);
        benchmark::DoNotOptimize(outline.size());
    }
    state.counters["contours"] = double(outline.size());
    state.SetItemsProcessed(state.iterations() * kContourCount * kVerticesPerContour);
}
BENCHMARK(BM_TessellateNonZeroToContours)->Unit(benchmark::kMillisecond);

// A jagged outline: a star whose vertices sit at random radii at evenly
// spaced angles, as a traced or scanned shape gives. Its many reflex
// vertices split the one big face again and again during the sweep.
GUI_Polyline jaggedStar(int vertexCount) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> radius(100.0f, 1000.0f);
    GUI_Polyline star;
    for (int i = 0; i < vertexCount; ++i) {
        const double a = 2 * M_PI * i / vertexCount;
        const float r = radius(rng);
        star.add(float(r * std::cos(a)), float(r * std::sin(a)));
    }
    star.close();
    return star;
}

// Goal: 100k vertices in under 2 s; the 20k case shows how the time grows.
void BM_TessellateJaggedStar(benchmark::State& state) {
    const std::vector<GUI_Polyline> contours = {jaggedStar(int(state.range(0)))};
    Tessellator tessellator;
    guiMesh mesh;
    for (auto _ : state) {
        tessellator.tessellateToMesh(contours, WindingOdd, mesh, true);
        benchmark::DoNotOptimize(mesh.getNumIndices());
    }
    state.counters["triangles"] = mesh.getNumIndices() / 3;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TessellateJaggedStar)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
