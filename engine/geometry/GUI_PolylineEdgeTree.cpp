#include "engine/geometry/GUI_PolylineEdgeTree.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/GUI_Polyline.h"

namespace {

// Edges in a leaf: about as quick to test as one more level of boxes.
constexpr int kLeafEdges = 8;
// The float distances GUI_Polyline measures are within ten units in the
// last place of the largest coordinate involved (6e-7 of it) of the true
// ones; the slack is more than ten times that. (A wider one only opens more
// boxes: on a line of text metres long, many more.)
constexpr double kRoundingSlack = 1e-5;
// The work of one edge's nearest point against one box test.
constexpr long long kEdgeTestWork = 3;

// The true distance from p to the segment a-b, in double.
double segmentDistance(const guiVec2f& a, const guiVec2f& b, const ofVec3f& p) {
    const double abx = static_cast<double>(b.x) - a.x, aby = static_cast<double>(b.y) - a.y;
    const double apx = static_cast<double>(p.x) - a.x, apy = static_cast<double>(p.y) - a.y;
    const double length2 = abx * abx + aby * aby;
    const double u = length2 > 0 ? std::clamp((apx * abx + apy * aby) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(apx - u * abx, apy - u * aby);
}

}  // namespace

GUI_PolylineEdgeTree::GUI_PolylineEdgeTree(const GUI_Polyline& polyline) : polyline(polyline) {
    const int n = static_cast<int>(polyline.size());
    if (n < 2) return;
    for (const guiVec2f& v : polyline.getVertices()) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) searchEveryEdge = true;
        largestCoordinate = std::max({largestCoordinate, std::fabs(static_cast<double>(v.x)),
                                      std::fabs(static_cast<double>(v.y))});
    }
    edgeCount = polyline.isClosed() ? n : n - 1;
    if (searchEveryEdge) return;
    nodes.reserve(static_cast<size_t>(4 * (edgeCount / kLeafEdges + 1)));
    build(0, edgeCount);
}

long long GUI_PolylineEdgeTree::buildWork(const GUI_Polyline& polyline) {
    return static_cast<long long>(polyline.size());
}

int GUI_PolylineEdgeTree::build(int firstEdge, int endEdge) {
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(Node{0, 0, 0, 0, firstEdge, endEdge, -1, -1});
    Node box = nodes[index];
    if (endEdge - firstEdge <= kLeafEdges) {
        const int n = static_cast<int>(polyline.size());
        const guiVec2f& first = polyline[firstEdge];
        box.minX = box.maxX = first.x;
        box.minY = box.maxY = first.y;
        for (int e = firstEdge; e < endEdge; ++e) {
            const guiVec2f& end = polyline[e + 1 < n ? e + 1 : 0];
            box.minX = std::min(box.minX, end.x);
            box.maxX = std::max(box.maxX, end.x);
            box.minY = std::min(box.minY, end.y);
            box.maxY = std::max(box.maxY, end.y);
        }
    } else {
        const int middle = firstEdge + (endEdge - firstEdge) / 2;
        box.left = build(firstEdge, middle);
        box.right = build(middle, endEdge);
        const Node &a = nodes[box.left], &b = nodes[box.right];
        box.minX = std::min(a.minX, b.minX);
        box.maxX = std::max(a.maxX, b.maxX);
        box.minY = std::min(a.minY, b.minY);
        box.maxY = std::max(a.maxY, b.maxY);
    }
    nodes[index] = box;
    return index;
}

double GUI_PolylineEdgeTree::slack(const ofVec3f& target) const {
    const double reach = std::max(std::fabs(static_cast<double>(target.x)), std::fabs(static_cast<double>(target.y)));
    return kRoundingSlack * (largestCoordinate + reach + 1);
}

double GUI_PolylineEdgeTree::boxDistance(const Node& node, const ofVec3f& target) {
    const double dx = std::max({static_cast<double>(node.minX) - target.x, 0.0,
                                static_cast<double>(target.x) - node.maxX});
    const double dy = std::max({static_cast<double>(node.minY) - target.y, 0.0,
                                static_cast<double>(target.y) - node.maxY});
    return std::hypot(dx, dy);
}

ofVec3f GUI_PolylineEdgeTree::getAccurateClosestPoint(const ofVec3f& target) const {
    const int n = static_cast<int>(polyline.size());
    if (n < 2 || searchEveryEdge) {
        work += kEdgeTestWork * edgeCount;
        return polyline.getAccurateClosestPoint(target);
    }
    // The first of the nearest edges by GUI_Polyline's float distance. A box
    // is passed over only when every edge in it lies farther than the best
    // so far by more than rounding: none of them could equal it.
    const double margin = slack(target);
    int bestEdge = -1;
    float bestPosition = 0, bestDistance = 0;
    pending.assign(1, 0);
    while (!pending.empty()) {
        const Node& node = nodes[pending.back()];
        pending.pop_back();
        ++work;
        if (bestEdge >= 0 && boxDistance(node, target) > bestDistance + margin) continue;
        if (node.left < 0) {
            for (int e = node.firstEdge; e < node.endEdge; ++e) {
                float position = 0;
                const float distance = polyline.getClosestPointOnEdge(e, target, &position).distance(target);
                if (bestEdge < 0 || distance < bestDistance || (distance == bestDistance && e < bestEdge)) {
                    bestEdge = e;
                    bestPosition = position;
                    bestDistance = distance;
                }
            }
            work += kEdgeTestWork * (node.endEdge - node.firstEdge);
            continue;
        }
        // The nearer child is looked at first (taken last on).
        const bool leftNearer = boxDistance(nodes[node.left], target) <= boxDistance(nodes[node.right], target);
        pending.push_back(leftNearer ? node.right : node.left);
        pending.push_back(leftNearer ? node.left : node.right);
    }
    // The nearer end of that edge, as GUI_Polyline::getClosestPoint gives it.
    int nearest = bestEdge + (bestPosition > 0.5f ? 1 : 0);
    if (nearest == n) nearest = 0;
    const guiVec2f& vertex = polyline[polyline.getNearestVertexAround(target, nearest)];
    return ofVec3f(vertex.x, vertex.y, 0);
}

bool GUI_PolylineEdgeTree::reachesWithin(const ofVec3f& target, float distance) const {
    if (polyline.size() < 2 || searchEveryEdge) return true;
    const double reach = static_cast<double>(distance) + slack(target);
    const int n = static_cast<int>(polyline.size());
    pending.assign(1, 0);
    while (!pending.empty()) {
        const Node& node = nodes[pending.back()];
        pending.pop_back();
        ++work;
        if (boxDistance(node, target) > reach) continue;
        if (node.left < 0) {
            for (int e = node.firstEdge; e < node.endEdge; ++e) {
                work += kEdgeTestWork;
                if (segmentDistance(polyline[e], polyline[e + 1 < n ? e + 1 : 0], target) <= reach) return true;
            }
            continue;
        }
        pending.push_back(node.right);
        pending.push_back(node.left);
    }
    return false;
}
