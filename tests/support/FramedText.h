#pragma once
// A stitch-glyph text layer with bounds (-100, -40)-(100, 40) and its ten
// frame control points 20 units outside, as the text commands leave it.
#include <utility>

#include "engine/design/PESData.h"

namespace testing_support {

inline PESData framedTextLayer(float rotateValue = 0.5f) {
    PESData text;
    text.parameter.setType(PESData::ObjectStitchText);
    text.parameter.rotateValue = rotateValue;
    StitchBlock block;
    for (const auto& [x, y] : {std::pair{-100, -40}, {100, -40}, {100, 40}, {-100, 40}})
        block.addStitch(Stitch(x, y, false));
    text.addStitchBlock(block);
    text.recalculate();
    const int l = -120, t = -60, r = 120, b = 60, w = r - l;
    const int points[10][2] = {{l, t}, {l + w / 4, t}, {l + w / 2, t}, {l + 3 * w / 4, t}, {r, t},
                               {r, b}, {r - w / 4, b}, {r - w / 2, b}, {r - 3 * w / 4, b}, {l, b}};
    for (const auto& p : points) text.addTempPoint(p[0], p[1]);
    return text;
}

}  // namespace testing_support
