// How fast the optimised build does each kind of work the design budget
// counts, from which each limit in GenerationBudget.cpp is set: a step of
// the editor's own generators whose cost is mostly that kind, timed whole.
// kind_per_s is that kind's work over the step's processor seconds (a
// floor: the other kinds share the seconds; processor time, since the
// clock's runs on with whatever else the machine does) and limit_s how long
// the limit of that kind lets one step run at that rate. Stroke steps are
// timed by BM_LongSatinStrokeBudget, the point tests of the search between
// satin columns by BM_LongestNameBudget's long names (DesignBudgetBench.cpp),
// and outline steps of traced photos by BM_TracedPhotoWork.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "BudgetShares.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/design/DesignUnits.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFillCache.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// A region nearly as large as the largest hoop, 340 mm a side.
constexpr float kRegionUnits = 340 * kUnitsPerMm;

enum RateCase { kPlainFill, kManyHoles, kRoundOutline, kCrossingStar };

void addSquare(GUI_Path& path, float x, float y, float side, bool clockwise) {
    path.moveTo(x, y);
    if (clockwise) {
        path.lineTo(x + side, y);
        path.lineTo(x + side, y + side);
        path.lineTo(x, y + side);
    } else {
        path.lineTo(x, y + side);
        path.lineTo(x + side, y + side);
        path.lineTo(x + side, y);
    }
    path.close(false);
}

// A closed polygon through `corners` points of a circle filling the region,
// each `stride` points on from the one before: a round outline at 1, a
// star whose every edge crosses most others at about half the corners.
void addPolygon(GUI_Path& path, int corners, int stride) {
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * kPi * k * stride / corners;
        const float x = static_cast<float>(kRegionUnits / 2 * (1 + std::cos(a)));
        const float y = static_cast<float>(kRegionUnits / 2 * (1 + std::sin(a)));
        if (k == 0) {
            path.moveTo(x, y);
        } else {
            path.lineTo(x, y);
        }
    }
    path.close(false);
}

// The outline of each case: a plain square (needle points), a square with
// a grid of square holes (the sewing order of its thousands of sections),
// a round outline of 20,000 corners (a fill's needle points beside many edges),
// a star whose every edge crosses most others (the outline sweep).
GUI_Path rateOutline(RateCase which) {
    GUI_Path path;
    switch (which) {
        case kPlainFill:
            addSquare(path, 0, 0, kRegionUnits, true);
            break;
        case kManyHoles: {
            addSquare(path, 0, 0, kRegionUnits, true);
            constexpr int kHolesPerSide = 60;
            const float pitch = kRegionUnits / kHolesPerSide;
            for (int row = 0; row < kHolesPerSide; ++row) {
                for (int column = 0; column < kHolesPerSide; ++column) {
                    addSquare(path, column * pitch + pitch / 4, row * pitch + pitch / 4, pitch / 2, false);
                }
            }
            break;
        }
        case kRoundOutline:
            addPolygon(path, 20000, 1);
            break;
        case kCrossingStar: {
            constexpr int kCorners = 1000;
            addPolygon(path, kCorners, kCorners / 2 - 1);
            break;
        }
    }
    return path;
}

void BM_GenerationRate(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    const auto which = static_cast<RateCase>(state.range(0));
    const GenerationWork kinds[] = {GenerationWork::Stitches, GenerationWork::FillSteps, GenerationWork::PointTests,
                                    GenerationWork::OutlineSteps};
    const GenerationWork kind = kinds[which];
    const GUI_Path outline = rateOutline(which);
    for (auto _ : state) {
        EMBGetFillCache().clear();
        const GenerationBudgetScope budget;
        const double start = bench_budget::processorSeconds();
        if (which == kCrossingStar) {
            GUI_Path(outline).getTessellation();
        } else {
            PESData object;
            object.parameter.setType(PESData::ObjectVector);
            object.paths.push_back(new GUI_Path(outline));
            object.parameter.fillType = PESData::FillStep;
            object.applyFill(true);
            state.counters["stitches"] = object.stitchCount;
        }
        const double seconds = bench_budget::processorSeconds() - start;
        if (PES_GenerationBudgetSpent()) state.SkipWithError("the budget refused the work");
        bench_budget::reportShares(state);
        bench_budget::reportRates(state, seconds);
        const double rate = bench_budget::workDone(kind) / seconds;
        state.counters["work"] = bench_budget::workDone(kind);
        state.counters["limit_s"] = rate > 0 ? static_cast<double>(PES_GenerationLimit(kind)) / rate : 0;
    }
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_GenerationRate)
    ->Arg(kPlainFill)
    ->Arg(kManyHoles)
    ->Arg(kRoundOutline)
    ->Arg(kCrossingStar)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
