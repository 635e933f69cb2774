// The share of the design budget that the editor's own largest work takes,
// step by step as the window sews it: the longest name that fits the
// largest hoop in the largest size with every effect that draws a border,
// and a satin stroke along an outline that crosses that hoop again and
// again. The limits must admit each with room (shares well under 1).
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

// The text laid out as the text tab lays out a new layer (its effect with
// the border on, the largest size row) and sewn as adding it sews it.
void BM_LongestNameBudget(benchmark::State& state) {
    GUI_SetLogLevel(GUI_LOGLEVEL_WARNING);
    const std::string font = std::string(MARUVEL_FONT_CONTENT) + kFontFile;
    PESData::Parameter values;
    values.angleValue = -1;
    values.radiusValue = -1;
    values.shapeIndex = static_cast<int>(state.range(0));
    values.border = true;
    const std::string text = longName(static_cast<int>(state.range(1)));
    const float scale = OXSF_GlyphScale(std::atoi(oxsfSize[kScalableFontSizeCount - 1]), kFontId);
    PESData object;
    for (auto _ : state) {
        OXSF_Reader reader(font.c_str());
        std::unique_ptr<OXSF_Effect> effect = OXSF_MakeEffect(values);
        object = PESData();
        object.parameter.setType(PESData::ObjectVector);
        object.parameter.shapeIndex = values.shapeIndex;
        object.parameter.border = true;
        object.parameter.text = text;
        object.setOXSFPath(reader.getStringAsShapes(text, scale, effect.get(), 0, 0));
        const GenerationBudgetScope budget;
        object.applyOXSFFill();
        bench_budget::reportShares(state);
    }
    state.counters["width_mm"] = (object.right - object.left) / kUnitsPerMm;
    state.counters["height_mm"] = (object.bottom - object.top) / kUnitsPerMm;
    state.counters["stitches"] = object.stitchCount;
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
// Each effect that draws a border, with about the most letters that keep
// the layer within the largest hoop (ten in a line, 26 about the circle:
// see width_mm and height_mm) and with 44, far past it.
void longestNameArguments(benchmark::internal::Benchmark* bench) {
    for (int effect : {kEffectNormal, kEffectArchTop, kEffectArchBottom, kEffectCircle, kEffectSineWave,
                       kEffectChevronUp, kEffectChevronDown}) {
        if (effect == kEffectCircle) {
            for (int letters : {4, 12, 20}) bench->Args({effect, letters});
        }
        bench->Args({effect, effect == kEffectCircle ? 26 : 10});
        bench->Args({effect, 44});
    }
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
        object.applyStroke(false);
        bench_budget::reportShares(state);
    }
    state.counters["outline_m"] = outlineMm / 1000;
    state.counters["stitches"] = object.stitchCount;
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
}
BENCHMARK(BM_LongSatinStrokeBudget)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
