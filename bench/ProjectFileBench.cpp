// Saving and loading a project of 16 plain-stitch layers (the most a
// design holds) of 62,500 stitches each (one million stitches).

#include <benchmark/benchmark.h>

#include "BenchDesigns.h"
#include "GUI_Log.h"
#include "PES/PESDocument.h"
#include "PES/ProjectFile.h"

namespace {

constexpr int kLayers = 16;
constexpr int kStitchesPerLayer = 62500;
constexpr int kColoursPerLayer = 4;

void fillDocument() {
    pesdataList.clear();
    for (int i = 0; i < kLayers; ++i)
        pesdataList.push_back(largeStitchDesign(kStitchesPerLayer, kColoursPerLayer));
}

void BM_ProjectSave(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    fillDocument();
    for (auto _ : state) {
        wkBuffer bytes;
        PES_CreateOXPJBuffer(bytes);
        benchmark::DoNotOptimize(bytes.getData());
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kStitchesPerLayer);
    pesdataList.clear();
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond);

void BM_ProjectLoad(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    fillDocument();
    wkBuffer bytes;
    PES_CreateOXPJBuffer(bytes);
    for (auto _ : state) {
        loadOXPJFromBuffer(bytes);
        benchmark::DoNotOptimize(pesdataList.data());
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kStitchesPerLayer);
    pesdataList.clear();
}
BENCHMARK(BM_ProjectLoad)->Unit(benchmark::kMillisecond);

}  // namespace
