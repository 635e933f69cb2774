// Writing a 500,000-stitch design in every machine format.

#include <benchmark/benchmark.h>

#include "BenchDesigns.h"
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

template <wkBuffer (*Write)(PESData*)>
void BM_Write(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    const PESData design = largeStitchDesign(kStitches, kColours);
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
