// Saving and loading a project of 16 plain-stitch layers (the most a
// design holds) of 62,500 stitches each (one million stitches); the load
// against reading the same layers' stitches as 16 PES files in the same run
// (goal: at most 1.3 x).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "BenchDesigns.h"
#include "BenchProcess.h"
#include "engine/core/GUI_Log.h"
#include "engine/design/PES.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"

namespace {

// Pages this thread has touched for the first time (or again after the
// allocator gave them back): at this size a large part of either side.
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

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

void BM_ProjectLoadAgainstPES(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    fillDocument();
    wkBuffer bytes;
    PES_CreateOXPJBuffer(bytes);
    std::vector<wkBuffer> pesFiles;
    for (PESData& layer : pesdataList) pesFiles.push_back(layer.toPES(kPESFlagDesignCoordinates));
    // Each side replaces what it read before, as opening a project does.
    // The project side does more than this PES side: it checks every stitch
    // record before the old document goes and keeps each stitch layer's
    // merged-data copy (what the effects start from; the editor's PES
    // import makes one too).
    std::vector<PESData> layers;
    double ours = 0, theirs = 0;
    long ourFaults = 0, theirFaults = 0;
    for (auto _ : state) {
        const long faultsBefore = minorFaults();
        const double start = threadCpuSeconds();
        loadOXPJFromBuffer(bytes);
        benchmark::DoNotOptimize(pesdataList.data());
        const double loaded = threadCpuSeconds();
        const long faultsLoaded = minorFaults();
        layers.clear();
        layers.resize(pesFiles.size());
        for (size_t k = 0; k < pesFiles.size(); ++k) {
            PES pes(pesFiles[k]);
            layers[k].createFromPES(&pes);
        }
        benchmark::DoNotOptimize(layers.data());
        ours += loaded - start;
        theirs += threadCpuSeconds() - loaded;
        ourFaults += faultsLoaded - faultsBefore;
        theirFaults += minorFaults() - faultsLoaded;
    }
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["pes_ms"] = theirs * 1000 / static_cast<double>(state.iterations());
    // Page faults of each side per load: the allocator's handing memory back
    // and faulting it in again costs either side more than decoding when
    // the machine is busy; these show which side paid for it in a run.
    const double iterations = static_cast<double>(state.iterations());
    state.counters["project_faults"] = static_cast<double>(ourFaults) / iterations;
    state.counters["pes_faults"] = static_cast<double>(theirFaults) / iterations;
    state.SetItemsProcessed(state.iterations() * kLayers * kStitchesPerLayer);
    pesdataList.clear();
}
BENCHMARK(BM_ProjectLoadAgainstPES)->Unit(benchmark::kMillisecond);

}  // namespace
