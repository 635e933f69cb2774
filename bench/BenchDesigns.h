#pragma once
// Large stitch designs for the file-format benchmarks.
#include "engine/design/PESData.h"

// Satin-like rows in `colours` blocks, short and long sewn moves with a jump
// every few hundred stitches; recalculated.
inline PESData largeStitchDesign(int stitches, int colours) {
    PESData d;
    d.parameter.setType(PESData::ObjectStitch);
    const int perBlock = stitches / colours;
    for (int b = 0; b < colours; b++) {
        StitchBlock block;
        block.setColorFromIndex(1 + (b * 3) % 61);
        for (int i = 0; i < perBlock; i++) {
            const int x = -400 + (i % 2 ? 40 + (i * 7) % 90 : 0) + b * 10;
            const int y = -450 + (i / 2) % 900;
            block.stitches.push_back(Stitch(x, y, i % 500 == 0));
        }
        d.addStitchBlock(block);
    }
    d.recalculate();
    return d;
}
