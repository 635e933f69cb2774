/*
 * Builds a static two-dimensional tree in place over the finite input points and answers
 * nearest-distance queries against it. The constructor keeps only finite points, sizes `splitAxis`
 * and `boxes` to match, then `build` recursively splits each index range at its median along the
 * longer side of its bounding box. Each range stores its box and split axis at its middle index.
 * `search` walks the same ranges, skipping any whose box or splitting line lies farther than the
 * best distance so far, and visits the target's side first so `best` shrinks early.
 */
#include "engine/stitch/EMBPointTree.h"

#include <algorithm>
#include <cmath>

namespace {

// Ranges this small are scanned instead of split further.
constexpr int kLeafSize = 8;

// The plane test compares single-precision values computed two ways; a
// little slack keeps a branch whose true minimum equals `best` searched.
float withSlack(float best) { return best + best * 1e-5f + 1e-5f; }

// Axis 0 gives x; any other value gives y.
float coordinate(const guiVec2f& p, int axis) { return axis == 0 ? p.x : p.y; }

}  // namespace

EMBPointTree::EMBPointTree(const std::vector<guiVec2f>& source) {
    points.reserve(source.size());
    for (const guiVec2f& p : source) {
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            points.push_back(p);
        }
    }
    // These must be sized before `build`, which writes at each range's middle index.
    splitAxis.assign(points.size(), 0);
    boxes.resize(points.size());
    build(0, static_cast<int>(points.size()));
}

float EMBPointTree::Box::distance(const guiVec2f& p) const {
    const float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
    const float dy = std::max({minY - p.y, 0.0f, p.y - maxY});
    return std::sqrt(dx * dx + dy * dy);
}

void EMBPointTree::build(int lo, int hi) {
    if (hi <= lo) {
        return;
    }
    float minX = points[lo].x;
    float maxX = minX;
    float minY = points[lo].y;
    float maxY = minY;
    for (int i = lo + 1; i < hi; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    const int mid = lo + (hi - lo) / 2;
    // Leaf ranges store a box too, so `search` can skip a whole leaf.
    boxes[mid] = Box{minX, minY, maxX, maxY};
    if (hi - lo <= kLeafSize) {
        return;
    }
    // Splits the longer side; ties go to x. Example: a box 10 wide and 4 tall splits on x.
    const int axis = (maxY - minY > maxX - minX) ? 1 : 0;
    // Points equal to the median's coordinate may land on either side, so `search` compares the
    // plane offset with `<=`.
    std::nth_element(
        points.begin() + lo, points.begin() + mid, points.begin() + hi,
        [axis](const guiVec2f& a, const guiVec2f& b) { return coordinate(a, axis) < coordinate(b, axis); });
    splitAxis[mid] = static_cast<unsigned char>(axis);
    build(lo, mid);
    build(mid + 1, hi);
}

float EMBPointTree::nearestDistance(const guiVec2f& target, float bound) const {
    float best = bound;
    if (!points.empty()) {
        search(0, static_cast<int>(points.size()), target, best);
    }
    return best;
}

void EMBPointTree::search(int lo, int hi, const guiVec2f& target, float& best) const {
    if (hi <= lo) {
        return;
    }
    const int mid = lo + (hi - lo) / 2;
    // With `best` = 100, a box counts as too far only beyond about 100.001.
    if (boxes[mid].distance(target) > withSlack(best)) {
        return;  // no point of this subtree comes nearer
    }
    if (hi - lo <= kLeafSize) {
        for (int i = lo; i < hi; ++i) {
            const float d = points[i].distance(target);
            if (d < best) {
                best = d;
            }
        }
        return;
    }
    const int axis = splitAxis[mid];
    const float d = points[mid].distance(target);
    if (d < best) {
        best = d;
    }
    // This is the signed distance to the splitting line. The far side is searched only if that
    // line is no farther than `best`.
    const float offset = coordinate(target, axis) - coordinate(points[mid], axis);
    if (offset < 0) {
        search(lo, mid, target, best);
        if (-offset <= withSlack(best)) {
            search(mid + 1, hi, target, best);
        }
    } else {
        search(mid + 1, hi, target, best);
        if (offset <= withSlack(best)) {
            search(lo, mid, target, best);
        }
    }
}
