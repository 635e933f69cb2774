#include "engine/stitch/ZigZagger.h"

#include <cmath>
#include <limits>

#include "engine/core/GUI_Log.h"

std::vector<guiVec2f> casteljauPoints;

namespace {

using Points = ZigZagger::Points;

// Two points closer than this in both coordinates are one point.
constexpr float kSamePointTolerance = kGuiMatchTolerance;
// Turn pairs whose point lies closer than this to the previous pair's point
// on the same side are left out (design units: 0.3 mm).
constexpr float kMinTurnStitch = 3.0f;
// Curve points closer than this give no zigzag between them.
constexpr float kShortestZigzag = 0.001f;

// Truncation towards zero that saturates at the int range (NaN gives 0), so
// absurd lengths or steps cannot overflow the conversion.
int truncateToInt(double value) {
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// The left normal of a->b (to the left of the direction of travel with y
// pointing down); zero for coinciding points.
guiVec2f leftNormal(const guiVec2f& a, const guiVec2f& b) {
    const guiVec2f d = b - a;
    const float length = d.length();
    if (!(length > 0)) return guiVec2f();
    return guiVec2f(d.y / length, -d.x / length);
}

}  // namespace

ZigZagger::ZigZagger() : minSteps(7), curveStep(0.125f) {}

std::vector<Points> ZigZagger::apply(const std::vector<Points>& lists, float step, float width) {
    std::vector<Points> rings;
    for (const Points& list : lists) {
        Points kept = removeSmallIntercepts(list, step);
        // A vertex that returns onto the one kept before it (possible with a tiny
        // step) would make a segment without lead-in and lead-out points for the
        // turns; it is skipped, and so is a last vertex that lands on the first.
        Points pts;
        for (const guiVec2f& p : kept) {
            if (pts.empty() || !p.match(pts.back(), kSamePointTolerance)) pts.push_back(p);
        }
        while (pts.size() > 1 && pts.back().match(pts.front(), kSamePointTolerance)) pts.pop_back();
        if (pts.size() <= 2) continue;

        const size_t n = pts.size();
        Points ring;
        Points first;
        Points last;
        Points segment = getZigzagified(pts[0], pts[1], step, width, first, last);
        const Points firstOfRing = first;
        Points prevLast = last;
        ring.insert(ring.end(), segment.begin(), segment.end());

        for (size_t i = 2; i < n; ++i) {
            segment = getZigzagified(pts[i - 1], pts[i], step, width, first, last);
            addTurn(prevLast, first, ring, width, curveStep);
            prevLast = last;
            ring.insert(ring.end(), segment.begin(), segment.end());
        }

        // The closing segment back to the first point, then the turn at the
        // first point that joins the end of the ring to its start.
        segment = getZigzagified(pts[n - 1], pts[0], step, width, first, last);
        addTurn(prevLast, first, ring, width, curveStep);
        prevLast = last;
        ring.insert(ring.end(), segment.begin(), segment.end());
        addTurn(prevLast, firstOfRing, ring, width, curveStep);

        rings.push_back(std::move(ring));
    }
    return rings;
}

Points ZigZagger::removeSmallIntercepts(const Points& points, float minLength) {
    if (points.size() <= 3) return points;
    Points result;
    result.push_back(points[0]);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        if (points[i].distance(points[i - 1]) >= minLength) result.push_back(points[i]);
    }
    return result;
}

Points ZigZagger::getZigzagified(const guiVec2f& p1, const guiVec2f& p2, float step, float width,
                                 Points& first, Points& last) {
    if (p1.match(p2, kSamePointTolerance)) {
        first.clear();
        last.clear();
        return {p1};
    }
    std::vector<Points> lists = getPointsOnLine(p1, p2, step);
    if (lists.size() == 1) {
        first.clear();
        last.clear();
        return {p1, p2};
    }
    first = lists[0];
    last = lists[2];
    const Points& middle = lists[1];
    if (middle.size() < 2) return {};

    const float halfWidth = width / 2;
    const guiVec2f halfStep = getMediPoint(middle[0], middle[1]);
    const guiVec2f q1 = getMediPerpendicularPoint(middle[0], halfStep, halfWidth, false);
    const guiVec2f q2 = getMediPerpendicularPoint(halfStep, middle[1], halfWidth, true);
    return addPairedNPoint(middle, static_cast<int>(middle.size()), q1 - middle[0], q2 - middle[0]);
}

void ZigZagger::addTurn(Points prevLast, Points nextFirst, Points& out, double width, double turnCurveStep) {
    Points controls;
    if (prevLast.size() > 1 && nextFirst.size() > 1) {
        // From the first lead-out point of one segment to the second lead-in
        // point of the next, pulled towards the vertex by the two points nearest
        // to it.
        controls = {prevLast[0], prevLast[1], nextFirst[0], nextFirst[1]};
    } else if (!prevLast.empty() && !nextFirst.empty()) {
        controls = {prevLast[0], nextFirst[0]};
    } else {
        return;
    }
    Points turn = getZigzagifiedTurn(controls, static_cast<float>(width), static_cast<float>(turnCurveStep));
    out.insert(out.end(), turn.begin(), turn.end());
}

Points ZigZagger::getZigzagifiedTurn(const Points& controls, float width, float tStep) {
    const Points curve = drawCasteljau(controls, tStep);
    Points result;
    // On the inner side of a sharp turn the points crowd onto one spot: a
    // point that close to the last one kept on its side is left out, so the
    // outer side carries on alone there.
    guiVec2f lastOnSide[2];
    bool haveSide[2] = {false, false};
    for (size_t j = 1; j < curve.size(); ++j) {
        const Points pair = getZigzaggedBetweenTwoPoint(curve[j - 1], curve[j], width);
        for (size_t side = 0; side < pair.size() && side < 2; ++side) {
            if (haveSide[side] && pair[side].distance(lastOnSide[side]) < kMinTurnStitch) {
                continue;
            }
            result.push_back(pair[side]);
            lastOnSide[side] = pair[side];
            haveSide[side] = true;
        }
    }
    return result;
}

std::vector<Points> ZigZagger::getPointsOnLine(const guiVec2f& p1, const guiVec2f& p2, float step) {
    float dx = 0;
    float dy = 0;
    getDxDY(p1, p2, &dx, &dy);
    const int length = truncateToInt(std::sqrt(dx * dx + dy * dy));
    const double lengthSquared = static_cast<double>(length) * length;
    int n = truncateToInt(std::sqrt(lengthSquared / (static_cast<double>(step) * step)));

    float sx = 0;
    float sy = 0;
    if (n < minSteps - 1) {
        // Too short for whole steps: divide it into minSteps equal ones.
        n = minSteps;
        sx = dx / n;
        sy = dy / n;
    } else {
        const guiVec2f d = get_qrtnDeltaVector(p1.x, p1.y, p2.x, p2.y, step);
        sx = std::fabs(d.x);
        sy = std::fabs(d.y);
    }
    if (sx == 0 && sy == 0) return {Points{p1, p2}};

    const float ix = p2.x > p1.x ? sx : -sx;
    const float iy = p2.y > p1.y ? sy : -sy;
    // Advance along the dominant axis and derive the other coordinate from the
    // segment's slope, so every walk point lies on the segment.
    const bool alongX = sx >= sy && sx != 0;
    auto walkPoint = [&](int k) {
        if (alongX) {
            const float x = p1.x + static_cast<float>(k) * ix;
            return guiVec2f(x, p1.y + (x - p1.x) * ((p2.y - p1.y) / (p2.x - p1.x)));
        }
        const float y = p1.y + static_cast<float>(k) * iy;
        return guiVec2f(p1.x + (y - p1.y) * ((p2.x - p1.x) / (p2.y - p1.y)), y);
    };

    std::vector<Points> lists(3);
    lists[0] = {walkPoint(1), walkPoint(2)};
    for (int k = 2; k <= n - 3; ++k) lists[1].push_back(walkPoint(k));
    lists[2] = {walkPoint(n - 2), walkPoint(n - 1)};

    if (lists[1].empty()) {
        GUI_LogVerbose("mediPoints.size()=0") << p1.x << "," << p1.y << " -- " << p2.x << "," << p2.y;
    }
    return lists;
}

Points ZigZagger::getZigzaggedBetweenTwoPoint(guiVec2f a, guiVec2f b, float width) {
    if ((a - b).length() < kShortestZigzag) return {};
    const float halfWidth = width / 2;
    const guiVec2f middle = getMediPoint(a, b);
    return {getMediPerpendicularPoint(a, middle, halfWidth, false),
            getMediPerpendicularPoint(middle, b, halfWidth, true)};
}

guiVec2f ZigZagger::getMediPerpendicularPoint(guiVec2f a, guiVec2f b, float distance, bool side) {
    const guiVec2f normal = leftNormal(a, b);
    return getMediPoint(a, b) + normal * (side ? distance : -distance);
}

Points ZigZagger::drawCasteljau(const Points& controls, float tStep) {
    Points curve;
    // A step that does not advance t would never end the walk.
    if (controls.empty() || !(tStep > 0)) return curve;
    casteljauPoints = controls;
    const int level = static_cast<int>(controls.size()) - 1;
    for (double t = 0; t <= 1;) {
        curve.push_back(getCasteljauDoubleVertice(level, 0, static_cast<float>(t)));
        const double next = t + tStep;
        if (next == t) break;
        t = next;
    }
    casteljauPoints.clear();
    return curve;
}

guiVec2f ZigZagger::getCasteljauDoubleVertice(int r, int i, float t) {
    if (i < 0 || r < 0 || static_cast<size_t>(i + r) >= casteljauPoints.size()) return guiVec2f();
    if (r == 0) return casteljauPoints[i];
    return getCasteljauDoubleVertice(r - 1, i, t) * (1 - t) + getCasteljauDoubleVertice(r - 1, i + 1, t) * t;
}

void ZigZagger::getDxDY(const guiVec2f& a, const guiVec2f& b, float* dx, float* dy) {
    if (dx) *dx = std::fabs(b.x - a.x);
    if (dy) *dy = std::fabs(b.y - a.y);
}

guiVec2f ZigZagger::get_qrtnDeltaVector(float x1, float y1, float x2, float y2, float length) {
    const guiVec2f d(x2 - x1, y2 - y1);
    const float lengthSquared = d.lengthSquared();
    if (!(lengthSquared > 0)) return guiVec2f();
    return d * std::sqrt(length * length / lengthSquared);
}

guiVec2f ZigZagger::getMediPoint(const guiVec2f& a, const guiVec2f& b) { return (a + b) * 0.5f; }

guiVec2f ZigZagger::getDeltaVector(const guiVec2f& a, const guiVec2f& b) { return b - a; }

guiVec2f ZigZagger::get_distancedPointByDeltaVector(const guiVec2f& a, const guiVec2f& d) { return a + d; }

Points ZigZagger::addPairedNPoint(const Points& m, int n, guiVec2f d1, guiVec2f d2) {
    Points result;
    for (int i = 0; i < n && static_cast<size_t>(i) < m.size(); ++i) {
        result.push_back(m[i] + d1);
        result.push_back(m[i] + d2);
    }
    return result;
}

int ZigZagger::addPairedNPoint(Points* out, const Points& a, const Points& b, int n) {
    for (int i = 0; i < n && static_cast<size_t>(i) < a.size() && static_cast<size_t>(i) < b.size(); ++i) {
        out->push_back(a[i]);
        out->push_back(b[i]);
    }
    return n;
}

float ZigZagger::getDistance(const guiVec2f& a, const guiVec2f& b) { return (a - b).length(); }

guiVec2f ZigZagger::getDistancedPerpendicularPoint(const guiVec2f& a, const guiVec2f& b, float length) {
    return a + get_qrtnDeltaVector(a.x, a.y, b.x, b.y, length);
}

Points ZigZagger::removeSmallTriangle(const Points& points, float minArea) {
    if (points.size() <= 3) return points;
    Points result;
    result.push_back(points.front());
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        if (getTriangleSquare(points[i - 1], points[i], points[i + 1]) >= minArea) {
            result.push_back(points[i]);
        }
    }
    result.push_back(points.back());
    return result;
}

float ZigZagger::getTriangleSquare(const guiVec2f& a, const guiVec2f& b, const guiVec2f& c) {
    return (c - a).length() * (b - getMediPoint(a, c)).length() / 2;
}

Points ZigZagger::getPointsShifted(const Points& points, const guiVec2f&) { return points; }

Points ZigZagger::getOpposite(const Points& points) {
    if (points.size() < 2) return points;
    return {points[0], points[0] - (points[1] - points[0])};
}

float ZigZagger::get_k_Coefficient(float x1, float y1, float x2, float y2) { return (y1 - y2) / (x1 - x2); }

float ZigZagger::getPerpendicularCoefficient(float k) { return -1 / k; }

float ZigZagger::get_perpK_Coefficient(float x1, float y1, float x2, float y2) {
    return -1 / ((y1 - y2) / (x1 - x2));
}

guiVec2f ZigZagger::getNormalVector(const guiVec2f& v) {
    const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    if (!(length > 0)) return guiVec2f();
    return guiVec2f(static_cast<float>(v.x / length), static_cast<float>(v.y / length));
}
