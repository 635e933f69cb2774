/*
 * Converts a block's last stitch to a float point and appends a new stitch only when it lies at
 * least a given distance from that point.
 */
#include "engine/stitch/EMBBlockStitching.h"

guiVec2f EMBLastStitchPoint(const StitchBlock& block) {
    if (block.stitches.empty()) {
        return guiVec2f(0, 0);
    }
    const Stitch& last = block.stitches.back();
    return guiVec2f(static_cast<float>(last.x), static_cast<float>(last.y));
}

void EMBAddStitchIfFar(StitchBlock& block, const guiVec2f& p, float minDistance) {
    // The empty test comes first, so a first point near (0, 0) is never dropped by measuring
    // against the origin that EMBLastStitchPoint returns for an empty block.
    if (block.stitches.empty() || p.distance(EMBLastStitchPoint(block)) >= minDistance) {
        block.addStitch(p);
    }
}
