// One undo and one redo of a layer command on a 20,000-stitch layer in a
// design of eight layers (goal: under 5 ms for the pair). No layer list:
// the document's row hooks do nothing, so this measures the snapshots and
// the document's own work.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchDesigns.h"
#include "app/commands/LayerCommands.h"
#include "engine/core/GUI_Log.h"
#include "engine/design/PESDocument.h"

namespace {

constexpr int kLayers = 8;
constexpr int kStitches = 20000;
constexpr int kColours = 4;
constexpr int kLayer = 3;

void fillDocument() {
    pesdataList.clear();
    undoRedo.clear();
    for (int i = 0; i < kLayers; ++i) pesdataList.push_back(largeStitchDesign(kStitches, kColours));
}

template <typename Make>
void undoRedoPair(benchmark::State& state, Make make) {
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    fillDocument();
    PES_RunCommand(make());
    for (auto _ : state) {
        undoRedo.undo();
        undoRedo.redo();
        benchmark::DoNotOptimize(pesdataList.data());
    }
    undoRedo.clear();
    pesdataList.clear();
}

void BM_UndoRedoDelete(benchmark::State& state) {
    undoRedoPair(state, [] { return std::make_shared<DeleteCommand>(kLayer); });
}
BENCHMARK(BM_UndoRedoDelete)->Unit(benchmark::kMillisecond);

void BM_UndoRedoMergeDown(benchmark::State& state) {
    undoRedoPair(state, [] { return std::make_shared<MergeDownCommand>(kLayer); });
}
BENCHMARK(BM_UndoRedoMergeDown)->Unit(benchmark::kMillisecond);

void BM_UndoRedoFlip(benchmark::State& state) {
    undoRedoPair(state, [] { return std::make_shared<VertitalFlipCommand>(kLayer); });
}
BENCHMARK(BM_UndoRedoFlip)->Unit(benchmark::kMillisecond);

}  // namespace
