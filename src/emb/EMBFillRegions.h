#pragma once
// Fill regions of one outline path: its sub-paths sorted by the absolute
// area of their first contour (largest first); the sign of the largest is
// the outer sign; every outer sub-path becomes a region with every hole that
// comes after it in that order appended, simplified with tolerance 0.3.
// Shared by the step, pattern and motif fills. Logs "Subpath: %i\n".
#include <vector>

#include "GUI_Path.h"

constexpr float kFillRegionSimplifyTolerance = 0.3f;  // design units

std::vector<GUI_Path> EMBFillRegions(const GUI_Path& path);
