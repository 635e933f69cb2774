#pragma once
// Running strokes: a group of outline contours sewn into one colour block as
// running stitches in one, two or three passes, or as bean stitch (every
// stitch sewn forward, back and forward again). Closed contours can first be
// moved outward or inward by a polygon offset (the object's inset); the
// contours are resampled to the stitch length, routed, and each is sewn from
// its entry vertex so that the needle ends at its exit vertex.
//
// Pipeline: inset (offset closed contours) -> patches (resample) -> routing
// -> sewing (travel to the start, passes, tail back to the exit).
// PESData::doStrokeRunning fills the options from the object and calls
// EMBRunningStroke.
#include <vector>

#include "engine/design/Stitch.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/stitch/EMBRouting.h"

struct EMBRunningStrokeOptions {
    float insetMm = 0;  // offset of closed contours; |inset| < 0.05 means none
    int joinType = 0;   // corners of the offset: 0 square, 1 round, 2 miter
    EMBStrokeRouting routing;
    // TrueType text: offset contours are sewn in order of their bounding
    // boxes' distance from this corner (the object's stitch bounds).
    bool sortFromCorner = false;
    guiVec2f corner;
};

// Empties patches, then appends every contour of non-zero length resampled
// into ceil(length / pitch) equal steps (at least two; closed flag kept).
void ApplyStrokeToPatches(std::vector<GUI_Polyline> contours, std::vector<GUI_Polyline>& patches,
                          float pitch);

// Sews the contours into block. pitch is the stitch length in design units
// (clamped to the panel's range), passes 1 to 3 (clamped), bean only with
// one pass in practice.
void EMBRunningStroke(const std::vector<GUI_Polyline>& contours, float pitch, int passes, bool bean,
                      const EMBRunningStrokeOptions& options, StitchBlock& block);
