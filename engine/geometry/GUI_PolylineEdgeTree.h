#pragma once
// GUI_PolylineEdgeTree: the boxes of a polyline's edges, grouped along the
// polyline into a tree of boxes, so that a nearest-point search looks at the
// few edges near the point instead of every edge. Its answers are exactly
// GUI_Polyline's own: the same float distances, the first of the nearest
// edges, the same vertex. An edge is left out only when its box lies
// farther from the point than the nearest edge found by more than the
// rounding of those float distances, so no rounding can change the choice.
//
// Consecutive edges of a stitched polyline (a satin column's zigzag, an
// outline) lie side by side, so boxes of runs of them are small and a search
// near the polyline opens few of them: the cost grows with the logarithm of
// the edges, not with their number. The polyline must outlive the tree and
// not change while it is searched; one thread searches a tree.
#include <vector>

#include "engine/geometry/ofVec3f.h"

class GUI_Polyline;

class GUI_PolylineEdgeTree {
public:
    explicit GUI_PolylineEdgeTree(const GUI_Polyline& polyline);

    // As polyline.getAccurateClosestPoint(target).
    ofVec3f getAccurateClosestPoint(const ofVec3f& target) const;
    // False only when every point of the polyline lies farther from target
    // than distance by more than float rounding: then no float distance
    // GUI_Polyline measures from target to the polyline is below distance.
    bool reachesWithin(const ofVec3f& target, float distance) const;

    // The work of the searches so far, in outline point tests: a box
    // looked at counts one, an edge's nearest point three.
    long long getWork() const { return work; }
    // What building the tree cost, in the same unit: one for each edge.
    static long long buildWork(const GUI_Polyline& polyline);

private:
    struct Node {
        float minX, minY, maxX, maxY;
        int firstEdge, endEdge;  // the edges [firstEdge, endEdge)
        int left, right;         // the children's indices, -1 for a leaf
    };
    int build(int firstEdge, int endEdge);
    // The slack for float rounding in distances from target.
    double slack(const ofVec3f& target) const;
    static double boxDistance(const Node& node, const ofVec3f& target);

    const GUI_Polyline& polyline;
    std::vector<Node> nodes;
    int edgeCount = 0;
    // A vertex that is no finite number: searched as GUI_Polyline does,
    // every edge, since no box bounds it.
    bool searchEveryEdge = false;
    double largestCoordinate = 0;
    mutable long long work = 0;
    mutable std::vector<int> pending;  // nodes still to look at in a search
};
