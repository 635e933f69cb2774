#include "emb/EMBFillRegions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "GUI_Log.h"

namespace {

// Signed area of the sub-path's first contour; 0 when it has none.
float firstContourArea(const GUI_Path& subPath) {
    const std::vector<GUI_Polyline>& outline = subPath.getOutline();
    return outline.empty() ? 0.0f : outline[0].getArea();
}

// +1 for an area of 0 or more, -1 otherwise (NaN included).
int areaSign(float area) { return area >= 0 ? 1 : -1; }

}  // namespace

std::vector<GUI_Path> EMBFillRegions(const GUI_Path& path) {
    std::vector<GUI_Path> regions;
    const std::vector<GUI_Path> subPaths = path.getSubPath();
    if (subPaths.empty()) {
        return regions;
    }
    GUI_Log("Subpath: %i\n", static_cast<int>(subPaths.size()));

    std::vector<float> areas(subPaths.size());
    for (size_t i = 0; i < subPaths.size(); ++i) {
        areas[i] = firstContourArea(subPaths[i]);
    }
    std::vector<size_t> order(subPaths.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal areas keep their drawing order and the output is
    // deterministic.
    std::stable_sort(order.begin(), order.end(),
                     [&areas](size_t l, size_t r) { return std::fabs(areas[l]) > std::fabs(areas[r]); });

    const int outerSign = areaSign(areas[order[0]]);
    for (size_t j = 0; j < order.size(); ++j) {
        if (areaSign(areas[order[j]]) != outerSign) {
            continue;
        }
        GUI_Path region = subPaths[order[j]];
        for (size_t k = j + 1; k < order.size(); ++k) {
            if (areaSign(areas[order[k]]) != outerSign) {
                region.append(subPaths[order[k]]);
            }
        }
        region.simplify(kFillRegionSimplifyTolerance);
        regions.push_back(std::move(region));
    }
    return regions;
}
