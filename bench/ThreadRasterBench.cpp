// The 200,000-stitch design's stitches rasterised on the processor at the
// scales the editor asks for: a layer row (0.06 pixels per unit), the canvas
// at the fit (0.62) and at zoom 1, and a 1024 x 768 window's part of it at
// zoom 20 (the canvas benchmarks compare the frames these make with the
// stitch-by-stitch frame in the same run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "BenchDesigns.h"
#include "engine/design/PESThreadRaster.h"

namespace {

constexpr int kStitches = 200000;
constexpr int kColours = 8;

// A picture of the whole design at `scale` pixels per unit, or the window's
// size at the design's middle when the whole would be larger.
void preparePicture(const PESData& d, float scale, PES_ThreadRasterStyle& style, PES_ThreadPicture& picture) {
    style.scale = scale;
    const float w = static_cast<float>(d.right - d.left), h = static_cast<float>(d.bottom - d.top);
    const int pw = static_cast<int>(std::ceil(w * scale)), ph = static_cast<int>(std::ceil(h * scale));
    if (pw * ph <= 1024 * 768) {
        style.originX = static_cast<float>(-d.left);
        style.originY = static_cast<float>(-d.top);
        picture.reset(pw, ph);
        return;
    }
    style.originX = 512 / scale - (d.left + d.right) / 2.0f;
    style.originY = 384 / scale - (d.top + d.bottom) / 2.0f;
    picture.reset(1024, 768);
}

void BM_RasteriseThreads(benchmark::State& state) {
    const PESData d = largeStitchDesign(kStitches, kColours);
    PES_ThreadRasterStyle style;
    PES_ThreadPicture picture;
    preparePicture(d, static_cast<float>(state.range(0)) / 100, style, picture);
    for (auto _ : state) {
        PES_RasteriseThreads(d, style, picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.counters["pixels"] = static_cast<double>(picture.pixels.size());
    state.SetItemsProcessed(state.iterations() * kStitches);
}
BENCHMARK(BM_RasteriseThreads)->Arg(6)->Arg(62)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
