#pragma once
// How close the costliest step of sewing came to each limit of the design
// budget: one counter per kind of work (1 = all of that kind one step may
// take), and budget_share, the largest of them (1 as well when the budget
// was spent). Read while the budget is still open: the shares are those of
// the accounts the steps kept (PES_GenerationShareUsed), so work done
// outside every account counts nothing here either.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>
#include <utility>

#include "engine/core/GenerationBudget.h"

namespace bench_budget {

// Each kind of counted work and the word its counters are named by.
inline const std::pair<GenerationWork, const char*> kWorkNames[] = {
    {GenerationWork::Stitches, "stitches"},
    {GenerationWork::StrokeSteps, "stroke"},
    {GenerationWork::OutlineSteps, "outline"},
    {GenerationWork::FillSteps, "ordering"},
    {GenerationWork::PointTests, "point_test"},
};

// The shares as counters kind_share, or phase_kind_share for one phase of
// a benchmark's work (its own budget), with phase_budget_share.
inline void reportShares(benchmark::State& state, const std::string& phase = "") {
    const std::string prefix = phase.empty() ? "" : phase + "_";
    for (const auto& [kind, name] : kWorkNames) state.counters[prefix + name + "_share"] = PES_GenerationShareUsed(kind);
    state.counters[prefix + "budget_share"] = PES_GenerationBudgetSpent() ? 1 : PES_GenerationShareUsed();
}

// The work of the costliest step of one kind, in that kind's units.
inline double workDone(GenerationWork kind) {
    return PES_GenerationShareUsed(kind) * static_cast<double>(PES_GenerationLimit(kind));
}

// The processor time this thread has taken, in seconds: rates are measured
// in it, since a shared machine's clock runs on while others work.
inline double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// How fast each kind of work went, as counters kind_per_s: the work of the
// costliest step over the processor seconds the whole took (a floor for
// each kind, since the others shared those seconds).
inline void reportRates(benchmark::State& state, double seconds, const std::string& phase = "") {
    const std::string prefix = phase.empty() ? "" : phase + "_";
    for (const auto& [kind, name] : kWorkNames) {
        if (seconds > 0 && workDone(kind) > 0) state.counters[prefix + name + "_per_s"] = workDone(kind) / seconds;
    }
}

}  // namespace bench_budget
