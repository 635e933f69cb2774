#pragma once
// Small steps shared by the stroke and fill generators when they append
// needle points to a colour block: the block's last stitch as a point, and
// travel stitches that are only made when the needle has moved far enough.
#include "engine/design/Stitch.h"
#include "engine/geometry/GUI_Math.h"

// A sewn stitch shorter than this piles the thread into a nest and breaks
// it: generators leave such needle points out.
constexpr float kMinStitchLength = 3.0f;  // units (0.3 mm)

// The block's last stitch, its integer coordinates as floats; (0, 0) for an
// empty block.
guiVec2f EMBLastStitchPoint(const StitchBlock& block);

// Appends a normal stitch at p when p lies at least minDistance from the
// block's last stitch (always, for an empty block).
void EMBAddStitchIfFar(StitchBlock& block, const guiVec2f& p, float minDistance);
