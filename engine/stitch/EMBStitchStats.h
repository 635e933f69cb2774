#pragma once
// Measurements of generated stitches against the shape they were made for,
// as an embroiderer would judge them: the longest sewn stitch, piles of
// tiny stitches, jumps, needle points outside the outline and fabric left
// bare. Used by the stitch tests and the render_design tool.
#include <vector>

#include "engine/design/Stitch.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBBlockStitching.h"

// Sewn stitches shorter than this are counted as too short.
constexpr float kShortStitchLength = kMinStitchLength;  // units

struct EMBStitchStats {
    size_t sewn = 0;              // sewn moves (both ends normal stitches)
    float maxStitch = 0;          // longest sewn move, units
    size_t longStitches = 0;      // sewn moves over 12.1 mm
    size_t shortStitches = 0;     // sewn moves under kShortStitchLength
    size_t shortNotTurns = 0;     // of those, the ones that are not a turn back
    size_t jumps = 0;             // jump stitches after a first stitch
    double jumpLength = 0;        // total length of those moves, units
    size_t longJumps = 0;         // jumps of 8 mm or more
    size_t needlePoints = 0;      // normal stitches
    size_t outsidePoints = 0;     // needle points farther than 1 unit outside the shape
    float maxOutside = 0;         // farthest needle point outside the shape, units
    float maxFromOutline = 0;     // farthest needle point from any outline contour, units
    double shapeArea = 0;         // area inside the shape, mm^2
    double uncoveredArea = 0;     // of it, not under thread, mm^2

    double shortShare() const { return sewn ? static_cast<double>(shortNotTurns) / sewn : 0; }
    double uncoveredShare() const { return shapeArea > 0 ? uncoveredArea / shapeArea : 0; }
};

// Measures every stitch of `blocks` against the union of `shapes` (each
// path's inside as the canvas fills it). Coverage counts a spot as covered
// when it lies within `threadRadius` units of a sewn move; with no radius
// the coverage is not measured.
EMBStitchStats EMBMeasureStitches(const std::vector<StitchBlock>& blocks, const std::vector<const GUI_Path*>& shapes,
                                  float threadRadius);
