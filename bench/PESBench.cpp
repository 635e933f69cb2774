// Encoding a 200,000-stitch design in 20 colours as PES version 5, and
// reading it back into a design object.

#include "PES/PES.h"
#include "PES/PESData.h"
#include "PES/PESWriter.h"
#include "GUI_Log.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kColours = 20;
constexpr int kStitches = 200000;

PESData largeDesign() {
    PESData d;
    d.parameter.setType(PESData::ObjectStitch);
    const int perBlock = kStitches / kColours;
    for (int b = 0; b < kColours; b++) {
        StitchBlock block;
        block.setColorFromIndex(1 + b * 3);
        for (int i = 0; i < perBlock; i++) {
            // Satin-like rows: short and long sewn moves, a jump now and then.
            const int x = -400 + (i % 2 ? 40 + (i * 7) % 90 : 0) + b * 10;
            const int y = -450 + (i / 2) % 900;
            block.stitches.push_back(Stitch(x, y, i % 500 == 0));
        }
        d.addStitchBlock(block);
    }
    d.recalculate();
    return d;
}

void BM_EncodePES5(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    PESData d = largeDesign();
    for (auto _ : state) {
        wkBuffer bytes = PES_CreatePES5Buffer(&d, 0);
        benchmark::DoNotOptimize(bytes.getData());
    }
    state.SetItemsProcessed(state.iterations() * kStitches);
}
BENCHMARK(BM_EncodePES5)->Unit(benchmark::kMillisecond);

void BM_DecodePES5(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    PESData d = largeDesign();
    const wkBuffer bytes = PES_CreatePES5Buffer(&d, 0);
    for (auto _ : state) {
        PES pes(bytes, "", 0);
        PESData back;
        back.createFromPES(&pes);
        benchmark::DoNotOptimize(back.stitchCount);
    }
    state.SetItemsProcessed(state.iterations() * kStitches);
}
BENCHMARK(BM_DecodePES5)->Unit(benchmark::kMillisecond);

}  // namespace
