#include "engine/stitch/EMBFillRegions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/GUI_Log.h"

namespace {

// Needle points are whole units: a stitch may stray this far beyond the
// outline and still count as inside.
constexpr float kInsideTolerance = 1.0f;  // units
// The straight stitch is checked at points this far apart.
constexpr float kSegmentCheckStep = 1.0f;  // units
// A contour encloses nothing with fewer vertices than this.
constexpr size_t kMinContourVertices = 3;

// A point of the contour's boundary that decides containment: the middle of
// its first edge, so contours that share a corner are still told apart.
guiVec2f samplePoint(const GUI_Polyline& contour) { return contour[0].getMiddle(contour[1]); }

GUI_Path pathOf(const GUI_Polyline& contour) {
    GUI_Path path;
    const std::vector<guiVec2f>& v = contour.getVertices();
    path.moveTo(v[0].x, v[0].y);
    for (size_t i = 1; i < v.size(); ++i) {
        path.lineTo(v[i].x, v[i].y);
    }
    path.close(true);
    return path;
}

}  // namespace

std::vector<EMBContourNesting> EMBNestContours(const std::vector<GUI_Polyline>& contours) {
    std::vector<EMBContourNesting> nesting(contours.size());
    for (size_t i = 0; i < contours.size(); ++i) {
        if (contours[i].size() < kMinContourVertices) {
            continue;
        }
        nesting[i].usable = true;
        nesting[i].area = std::fabs(contours[i].getArea());
    }
    for (size_t i = 0; i < contours.size(); ++i) {
        if (!nesting[i].usable) {
            continue;
        }
        const guiVec2f p = samplePoint(contours[i]);
        float parentArea = std::numeric_limits<float>::infinity();
        for (size_t j = 0; j < contours.size(); ++j) {
            if (j == i || !nesting[j].usable || !contours[j].inside(p.x, p.y)) {
                continue;
            }
            ++nesting[i].depth;
            if (nesting[j].area < parentArea) {
                parentArea = nesting[j].area;
                nesting[i].parent = static_cast<int>(j);
            }
        }
    }
    return nesting;
}

std::vector<GUI_Path> EMBFillRegions(const GUI_Path& path) {
    std::vector<GUI_Path> regions;
    const size_t subPathCount = path.getSubPath().size();
    if (subPathCount == 0) {
        return regions;
    }
    GUI_Log("Subpath: %i\n", static_cast<int>(subPathCount));

    // The outline as the canvas fills it (for winding rules other than odd
    // the boundaries the tessellator computed); a contour is an outer
    // boundary at even nesting depth and a hole at odd depth, whichever way
    // round it was drawn.
    const std::vector<GUI_Polyline>& contours = path.getOutline();
    const std::vector<EMBContourNesting> nesting = EMBNestContours(contours);
    std::vector<size_t> order;
    for (size_t i = 0; i < contours.size(); ++i) {
        if (nesting[i].usable) {
            order.push_back(i);
        }
    }
    // Stable, so equal areas keep their drawing order and the output is
    // deterministic.
    std::stable_sort(order.begin(), order.end(),
                     [&nesting](size_t l, size_t r) { return nesting[l].area > nesting[r].area; });

    for (size_t outer : order) {
        if (nesting[outer].depth % 2 != 0) {
            continue;
        }
        GUI_Path region = pathOf(contours[outer]);
        for (size_t hole : order) {
            if (nesting[hole].depth % 2 != 0 && nesting[hole].parent == static_cast<int>(outer)) {
                region.append(pathOf(contours[hole]));
            }
        }
        region.simplify(kFillRegionSimplifyTolerance);
        regions.push_back(std::move(region));
    }
    return regions;
}

bool EMBSegmentInsideRegion(const GUI_Path& region, const guiVec2f& a, const guiVec2f& b) {
    const std::vector<GUI_Polyline>& contours = region.getOutline();
    const float length = a.distance(b);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kSegmentCheckStep)));
    for (int i = 1; i < steps; ++i) {
        const guiVec2f p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
        bool inside = false;
        float nearest = std::numeric_limits<float>::infinity();
        for (const GUI_Polyline& contour : contours) {
            if (contour.size() < kMinContourVertices) {
                continue;
            }
            if (contour.inside(p.x, p.y)) {
                inside = !inside;
            }
            const ofVec3f closest = contour.getClosestPoint(ofVec3f(p.x, p.y, 0));
            nearest = std::min(nearest, guiVec2f(closest.x, closest.y).distance(p));
        }
        if (!inside && nearest > kInsideTolerance) {
            return false;
        }
    }
    return true;
}

guiVec2f EMBClampToRegion(const GUI_Path& region, const guiVec2f& p) {
    bool inside = false;
    float nearestDistance = std::numeric_limits<float>::infinity();
    guiVec2f nearest = p;
    for (const GUI_Polyline& contour : region.getOutline()) {
        if (contour.size() < kMinContourVertices) {
            continue;
        }
        if (contour.inside(p.x, p.y)) {
            inside = !inside;
        }
        const ofVec3f closest = contour.getClosestPoint(ofVec3f(p.x, p.y, 0));
        const float distance = guiVec2f(closest.x, closest.y).distance(p);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = guiVec2f(closest.x, closest.y);
        }
    }
    return inside ? p : nearest;
}
