// Writing a 500,000-stitch design in every machine format.

#include <benchmark/benchmark.h>

#include "GUI_Log.h"
#include "PES/DSTWriter.h"
#include "PES/EXPWriter.h"
#include "PES/GcodeWriter.h"
#include "PES/JEFWriter.h"
#include "PES/PESData.h"
#include "PES/PESWriter.h"
#include "PES/XXXWriter.h"

namespace {

constexpr int kColours = 10;
constexpr int kStitches = 500000;

PESData largeDesign() {
    PESData d;
    d.parameter.setType(PESData::ObjectStitch);
    const int perBlock = kStitches / kColours;
    for (int b = 0; b < kColours; b++) {
        StitchBlock block;
        block.setColorFromIndex(1 + b * 5);
        for (int i = 0; i < perBlock; i++) {
            // Fill-like rows with a long travel every few hundred stitches.
            const int x = -500 + (i % 2 ? 30 + (i * 13) % 200 : 0) + b * 7;
            const int y = -500 + (i / 2) % 1000;
            block.stitches.push_back(Stitch(x, y, i % 300 == 0));
        }
        d.addStitchBlock(block);
    }
    d.recalculate();
    return d;
}

template <wkBuffer (*Write)(PESData*)>
void BM_Write(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    const PESData design = largeDesign();
    for (auto _ : state) {
        state.PauseTiming();
        PESData copy = design;
        state.ResumeTiming();
        wkBuffer bytes = Write(&copy);
        benchmark::DoNotOptimize(bytes.getData());
    }
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}

wkBuffer writePES5(PESData* d) { return PES_CreatePES5Buffer(d, 0); }

}  // namespace

BENCHMARK(BM_Write<PES_CreateDSTBuffer>)->Name("WriteDST")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<PES_CreateEXPBuffer>)->Name("WriteEXP")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<PES_CreateJEFBuffer>)->Name("WriteJEF")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<PES_CreateXXXBuffer>)->Name("WriteXXX")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<PES_CreateGcodeBuffer>)->Name("WriteGcode")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<writePES5>)->Name("WritePES5")->Unit(benchmark::kMillisecond);
