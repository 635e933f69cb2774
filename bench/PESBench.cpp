// Encoding a 200,000-stitch design in 20 colours as PES version 5, and
// reading it back into a design object.

#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"
#include "engine/core/GUI_Log.h"
#include "BenchDesigns.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kColours = 20;
constexpr int kStitches = 200000;

// Both benchmarks start from the same design of 200,000 stitches in 20 colour blocks.
PESData largeDesign() { return largeStitchDesign(kStitches, kColours); }

void BM_EncodePES5(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    PESData d = largeDesign();
    for (auto _ : state) {
        // The design is built once outside the loop, so only encoding to PES version 5 is timed.
        wkBuffer bytes = PES_CreatePES5Buffer(&d, 0);
        benchmark::DoNotOptimize(bytes.getData());
    }
    state.SetItemsProcessed(state.iterations() * kStitches);
}
BENCHMARK(BM_EncodePES5)->Unit(benchmark::kMillisecond);

void BM_DecodePES5(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    PESData d = largeDesign();
    // Encoded once before the loop, so each iteration times only parsing the bytes and converting
    // them into a fresh design object.
    const wkBuffer bytes = PES_CreatePES5Buffer(&d, 0);
    for (auto _ : state) {
        PES pes(bytes);
        PESData back;
        back.createFromPES(&pes);
        benchmark::DoNotOptimize(back.stitchCount);
    }
    state.SetItemsProcessed(state.iterations() * kStitches);
}
BENCHMARK(BM_DecodePES5)->Unit(benchmark::kMillisecond);

}  // namespace
