// Saving and loading a project of 50 plain-stitch layers of 20,000
// stitches each (one million stitches); the load against reading the same
// layers' stitches as 50 PES files in the same run (goal: at most 1.3 x).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchDesigns.h"
#include "GUI_Log.h"
#include "PES/PES.h"
#include "PES/PESDocument.h"
#include "PES/PESWriter.h"
#include "PES/ProjectFile.h"

namespace {

constexpr int kLayers = 50;
constexpr int kStitchesPerLayer = 20000;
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

void BM_ProjectLoadAgainstPES(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    fillDocument();
    wkBuffer bytes;
    PES_CreateOXPJBuffer(bytes);
    std::vector<wkBuffer> pesFiles;
    for (PESData& layer : pesdataList) pesFiles.push_back(layer.toPES(kPESFlagDesignCoordinates));
    using Clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        loadOXPJFromBuffer(bytes);
        benchmark::DoNotOptimize(pesdataList.data());
        const Clock::time_point loaded = Clock::now();
        std::vector<PESData> layers(pesFiles.size());
        for (size_t k = 0; k < pesFiles.size(); ++k) {
            PES pes(pesFiles[k], "", 0);
            layers[k].createFromPES(&pes);
        }
        benchmark::DoNotOptimize(layers.data());
        ours += std::chrono::duration<double>(loaded - start).count();
        theirs += std::chrono::duration<double>(Clock::now() - loaded).count();
    }
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["pes_ms"] = theirs * 1000 / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kLayers * kStitchesPerLayer);
    pesdataList.clear();
}
BENCHMARK(BM_ProjectLoadAgainstPES)->Unit(benchmark::kMillisecond);

}  // namespace
