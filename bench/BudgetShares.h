#pragma once
// How close the costliest step of sewing came to each limit of the design
// budget: one counter per kind of work (1 = all of that kind one step may
// take), and budget_share, the largest of them (1 as well when the budget
// was spent). Read while the budget is still open.
#include <benchmark/benchmark.h>

#include <utility>

#include "engine/core/GenerationBudget.h"

namespace bench_budget {

inline void reportShares(benchmark::State& state) {
    const std::pair<GenerationWork, const char*> kinds[] = {
        {GenerationWork::Stitches, "stitches_share"},
        {GenerationWork::StrokeSteps, "stroke_share"},
        {GenerationWork::OutlineSteps, "outline_share"},
        {GenerationWork::FillSteps, "ordering_share"},
        {GenerationWork::PointTests, "point_test_share"},
    };
    for (const auto& [kind, name] : kinds) state.counters[name] = PES_GenerationShareUsed(kind);
    state.counters["budget_share"] = PES_GenerationBudgetSpent() ? 1 : PES_GenerationShareUsed();
}

}  // namespace bench_budget
