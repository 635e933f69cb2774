#pragma once
// EMBPointTree: a static two-dimensional tree over a set of points that
// answers "how far is the nearest point" in logarithmic time. The routing
// compares every vertex of one contour with every vertex of another; with
// thousands of vertices per contour a plain double loop is far too slow.
//
// Distances are guiVec2f::distance, the same single-precision measure the
// callers use, so a minimum found here equals the minimum of a full scan.
// Points that are not finite are left out (a scan would never pick them).
#include <limits>
#include <vector>

#include "engine/geometry/GUI_Math.h"

class EMBPointTree {
public:
    EMBPointTree() = default;
    explicit EMBPointTree(const std::vector<guiVec2f>& points);

    bool empty() const { return points.empty(); }

    // Smallest distance from target to a point of the tree. Branches that
    // cannot come below `bound` are not searched: the result is exact when it
    // is below `bound`, otherwise `bound` comes back. +infinity for an empty
    // tree.
    float nearestDistance(const guiVec2f& target, float bound = std::numeric_limits<float>::infinity()) const;

private:
    // Bounds of the points of one subtree.
    struct Box {
        float minX, minY, maxX, maxY;
        float distance(const guiVec2f& p) const;
    };

    void build(int lo, int hi);
    void search(int lo, int hi, const guiVec2f& target, float& best) const;

    // Every subtree is a range of `points`; its node data sits at the range's
    // middle index, which no other subtree's range shares.
    std::vector<guiVec2f> points;
    std::vector<unsigned char> splitAxis;  // 0 splits x, 1 splits y
    std::vector<Box> boxes;
};
