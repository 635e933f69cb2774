// Scalable-font lettering: a 60-character Thai text shaped in the shipped
// font, arched with a border, and sewn as satin columns.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/design/PESData.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_Reader.h"

namespace {

// 60 code points of Thai with upper and lower vowels, tone marks and SARA AM.
const char kThaiText[] = "สวัสดีครับยินดีต้อนรับสู่ร้านปักผ้าของเราให้มีความสุขมากน้ำๆ";

void BM_OXSFThaiArchWithBorder(benchmark::State& state) {
    const std::string font = std::string(MARUVEL_FONT_CONTENT) + "/OXSF/MaruvelSans.oxsf";
    for (auto _ : state) {
        OXSF_Reader reader(font.c_str());
        OXSF_EffectArchTop arch;
        arch.border = true;
        PESData object;
        object.parameter.setType(PESData::ObjectVector);
        object.parameter.shapeIndex = kEffectArchTop;
        object.parameter.border = true;
        object.setOXSFPath(reader.getStringAsShapes(kThaiText, 0.33f, &arch, 0, 150));
        object.applyOXSFFill();
        benchmark::DoNotOptimize(object.stitchCount);
    }
}
BENCHMARK(BM_OXSFThaiArchWithBorder)->Unit(benchmark::kMillisecond);

}  // namespace
