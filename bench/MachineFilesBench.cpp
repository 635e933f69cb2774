// Writing a 500,000-stitch design in every machine format.

#include <benchmark/benchmark.h>

#include "BenchDesigns.h"
#include "engine/core/GUI_Log.h"
#include "engine/design/DSTWriter.h"
#include "engine/design/EXPWriter.h"
#include "engine/design/GcodeWriter.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"
#include "engine/design/XXXWriter.h"

namespace {

// The writers are timed on ten colour blocks of 500,000 stitches in all, built once per benchmark
// by largeStitchDesign.
constexpr int kColours = 10;
constexpr int kStitches = 500000;

// The writer is a template parameter, so each BENCHMARK line below instantiates its own function
// for one format; logging drops to errors for the run and goes back to notice afterwards.
template <wkBuffer (*Write)(PESData*)>
void BM_Write(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    const PESData design = largeStitchDesign(kStitches, kColours);
    for (auto _ : state) {
        // Each writer gets a non-const pointer, so every iteration writes a fresh copy of the
        // untouched design; the copy is made with timing paused, leaving only the Write call
        // timed.
        state.PauseTiming();
        PESData copy = design;
        state.ResumeTiming();
        wkBuffer bytes = Write(&copy);
        benchmark::DoNotOptimize(bytes.getData());
    }
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}

// Fixes the PES writer's second argument at 0 to fit the one-argument signature the template
// takes.
wkBuffer writePES5(PESData* d) { return PES_CreatePES5Buffer(d, 0); }

}  // namespace

BENCHMARK(BM_Write<PES_CreateDSTBuffer>)->Name("WriteDST")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<PES_CreateEXPBuffer>)->Name("WriteEXP")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<PES_CreateJEFBuffer>)->Name("WriteJEF")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<PES_CreateXXXBuffer>)->Name("WriteXXX")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<PES_CreateGcodeBuffer>)->Name("WriteGcode")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<writePES5>)->Name("WritePES5")->Unit(benchmark::kMillisecond);
