#pragma once
// Fill regions of one outline path, as the canvas fills it: every outer
// boundary (a contour at even nesting depth) with the holes directly inside
// it (odd depth), whichever way round each was drawn. Regions come largest
// first, each simplified with tolerance 0.3. Shared by the step, pattern and
// motif fills. Logs "Subpath: %i\n" with the number of sub-paths.
#include <vector>

#include "engine/geometry/GUI_Path.h"

constexpr float kFillRegionSimplifyTolerance = 0.3f;  // design units

// Where one contour sits among the others.
struct EMBContourNesting {
    bool usable = false;  // encloses an area (three vertices or more)
    int depth = 0;        // number of other contours around it
    int parent = -1;      // the smallest contour around it, -1 at depth 0
    float area = 0;       // absolute area
};

// Nesting of every contour among the usable ones (even-odd containment of
// a point on its first edge).
std::vector<EMBContourNesting> EMBNestContours(const std::vector<GUI_Polyline>& contours);

std::vector<GUI_Path> EMBFillRegions(const GUI_Path& path);

// True when the straight stitch a-b stays inside the region (its outline
// contours, even-odd), allowing for the rounding of needle points.
bool EMBSegmentInsideRegion(const GUI_Path& region, const guiVec2f& a, const guiVec2f& b);

// p, or the nearest point of the region's outline when p lies outside it.
guiVec2f EMBClampToRegion(const GUI_Path& region, const guiVec2f& p);
