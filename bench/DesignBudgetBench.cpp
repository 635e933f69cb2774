// The share of the design budget that the editor's own largest work takes,
// step by step as the window sews it: the longest name that fits the
// largest hoop in the largest size with every effect that draws a border,
// at every density of the text tab's stepper, and a satin stroke along an
// outline that crosses that hoop again and again. The limits must admit
// each with room (shares well under 1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BudgetShares.h"
#include "engine/core/GUI_Log.h"
#include "engine/design/DesignUnits.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/lettering/OXSF_Reader.h"
#include "engine/lettering/ScalableFontTables.h"

namespace {

// The first bundled scalable font and the id the build gives it.
const char kFontFile[] = "/OXSF/MaruvelSans.oxsf";
constexpr int kFontId = 1001;
// The largest hoop, 360 mm a side, in design units.
constexpr float kLargestHoopUnits = 360 * kUnitsPerMm;

// A name of `letters` capitals, broad ones among them.
std::string longName(int letters) {
    const std::string name = "MAXIMILIANWOLFGANGBARTHOLOMEW";
    std::string text;
    for (int i = 0; i < letters; ++i) text += name[i % name.size()];
    return text;
}

// The text tab's density stepper: 1 to 5 lines per mm in quarters.
constexpr int kDensityQuartersPerLine = 4;
// Names are tried up to this long for the longest that fits.
constexpr int kMostLettersTried = 60;

// The text laid out as the text tab lays out a new layer: its effect with
// the border on, the largest size row, the stepper's density.
PESData laidOutName(const std::string& text, int effect, float density) {
    const std::string font = std::string(MARUVEL_FONT_CONTENT) + kFontFile;
    PESData::Parameter values;
    values.angleValue = -1;
    values.radiusValue = -1;
    values.shapeIndex = effect;
    values.border = true;
    const float scale = OXSF_GlyphScale(std::atoi(oxsfSize[kScalableFontSizeCount - 1]), kFontId);
    OXSF_Reader reader(font.c_str());
    std::unique_ptr<OXSF_Effect> shape = OXSF_MakeEffect(values);
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.parameter.shapeIndex = effect;
    object.parameter.border = true;
    object.parameter.text = text;
    object.parameter.fill.density = density;
    object.setOXSFPath(reader.getStringAsShapes(text, scale, shape.get(), 0, 0));
    return object;
}

// The most letters whose outline fits the largest hoop with the effect.
int longestFittingName(int effect) {
    int letters = 1;
    while (letters < kMostLettersTried) {
        const guiRectangle box = laidOutName(longName(letters + 1), effect, 1).getSVGBoundingBox();
        if (box.width > kLargestHoopUnits || box.height > kLargestHoopUnits) break;
        ++letters;
    }
    return letters;
}

// The name of range(2) letters (0: the longest that fits the largest hoop)
// with effect range(0) and its border, at range(1) quarter lines per mm,
// sewn as Add Text sews it: each kind's share of what one step may take,
// the stitches and the stitched size.
void BM_LongestNameBudget(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    const int effect = static_cast<int>(state.range(0));
    const float density = static_cast<float>(state.range(1)) / kDensityQuartersPerLine;
    const int letters = state.range(2) > 0 ? static_cast<int>(state.range(2)) : longestFittingName(effect);
    const std::string text = longName(letters);
    PESData object;
    for (auto _ : state) {
        object = laidOutName(text, effect, density);
        const GenerationBudgetScope budget;
        const double start = bench_budget::processorSeconds();
        object.applyOXSFFill();
        bench_budget::reportShares(state);
        bench_budget::reportRates(state, bench_budget::processorSeconds() - start);
        state.counters["point_tests"] = bench_budget::workDone(GenerationWork::PointTests);
    }
    state.counters["letters"] = letters;
    state.counters["lines_per_mm"] = density;
    state.counters["width_mm"] = (object.right - object.left) / kUnitsPerMm;
    state.counters["height_mm"] = (object.bottom - object.top) / kUnitsPerMm;
    state.counters["stitches"] = object.stitchCount;
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
// Each effect that draws a border, with the longest name that keeps the
// layer within the largest hoop at the stepper's least and most density
// (the default 2.25 too), and with 44 letters, far past the hoop.
void longestNameArguments(benchmark::internal::Benchmark* bench) {
    for (int effect : {kEffectNormal, kEffectArchTop, kEffectArchBottom, kEffectCircle, kEffectSineWave,
                       kEffectChevronUp, kEffectChevronDown}) {
        for (int quarters : {4, 9, 20}) bench->Args({effect, quarters, 0});
        bench->Args({effect, 9, 44});
    }
    // A line of 1,200 letters (43 m), and 200 letters about a circle at 10
    // lines per mm (as a hostile project may hold them): far past any hoop,
    // each within one layer's account, sewn in about a second.
    bench->Args({kEffectNormal, 9, 1200});
    bench->Args({kEffectCircle, 40, 200});
}
BENCHMARK(BM_LongestNameBudget)->Apply(longestNameArguments)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A closed meander across the largest hoop, `rows` runs 2 mm inside its
// edges, sewn as a 3 mm satin centred on the outline.
void BM_LongSatinStrokeBudget(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    const int rows = static_cast<int>(state.range(0));
    const float edge = kLargestHoopUnits / 2 - 2 * kUnitsPerMm;
    const float pitch = 2 * edge / rows;
    PESData object;
    double outlineMm = 0;
    for (auto _ : state) {
        object = PESData();
        object.parameter.setType(PESData::ObjectVector);
        auto* path = new GUI_Path();
        path->moveTo(-edge, -edge);
        outlineMm = 0;
        for (int row = 0; row < rows; ++row) {
            const float y = -edge + row * pitch;
            const float from = row % 2 ? edge : -edge + pitch, to = row % 2 ? -edge + pitch : edge;
            path->lineTo(from, y);
            path->lineTo(to, y);
            path->lineTo(to, y + pitch / 2);
            outlineMm += (std::abs(to - from) + pitch) / kUnitsPerMm;
        }
        path->lineTo(-edge, edge);
        path->close(true);
        outlineMm += 4 * edge / kUnitsPerMm;
        path->setFilled(false);
        path->setStrokeWidth(1);  // a stroked outline, as a drawing's line is read
        path->setStrokeColor(ofColor_<unsigned char>(0, 0, 0, 255));
        object.paths.push_back(path);
        object.parameter.strokeType = PESData::StrokeSatin;
        object.parameter.strokeWidth = 3;
        const GenerationBudgetScope budget;
        const double start = bench_budget::processorSeconds();
        object.applyStroke(false);
        bench_budget::reportShares(state);
        bench_budget::reportRates(state, bench_budget::processorSeconds() - start);
    }
    state.counters["outline_m"] = outlineMm / 1000;
    state.counters["stitches"] = object.stitchCount;
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_LongSatinStrokeBudget)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
