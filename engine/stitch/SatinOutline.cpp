#include "engine/stitch/SatinOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Tolerance of the simplification before the rails are built (caller units).
constexpr float kSimplifyTolerance = 0.2f;
// A closed polyline whose ends lie farther apart than this gets its first
// vertex repeated at the end.
constexpr float kClosingGap = 0.01f;
// Neighbour segments within this many degrees of straight on or reversed
// meet at the midpoint of their offset ends instead of a far-away miter.
constexpr float kNearlyParallelDegrees = 2.5f;
// Line determinants this close to zero mean parallel lines.
constexpr double kParallelDeterminant = 1e-10;
// Share of the stitch by which every second stitch of a satin fan stops
// short of the fan's pivot.
constexpr float kFanShortening = 0.35f;
// Where ofx_line_intersectionPoint reports parallel lines.
constexpr float kNoCrossing = -10000.f;

// How a rail point joins the offset segment before a vertex to the one after.
enum class CornerRule {
    Miter,            // crossing of the two lines (line_intersectionPoint)
    SegmentCrossing,  // crossing of the two segments, else the miter
    Extended,         // crossing of the segments extended by width * sqrt(2)
    LinesCrossing,    // crossing of the two lines without the angle test
};

guiVec2f unit(guiVec2f v) { return v.normalize(); }

// The left normal of a->b; zero for a zero-length segment.
guiVec2f leftNormal(const guiVec2f& a, const guiVec2f& b) {
    const guiVec2f d = b - a;
    const float length = d.length();
    if (!(length > 0)) return guiVec2f();
    return guiVec2f(d.y, -d.x) / length;
}

// Crossing of the lines p1p2 and p3p4 from their line equations; false for
// (nearly) parallel lines.
bool crossingOfLines(const guiVec2f& p1, const guiVec2f& p2, const guiVec2f& p3, const guiVec2f& p4,
                     guiVec2f& out) {
    const float a1 = p2.y - p1.y;
    const float b1 = p1.x - p2.x;
    const float c1 = a1 * p1.x + b1 * p1.y;
    const float a2 = p4.y - p3.y;
    const float b2 = p3.x - p4.x;
    const float c2 = a2 * p3.x + b2 * p3.y;
    const float det = a2 * b1 - a1 * b2;
    if (static_cast<double>(det) > -kParallelDeterminant && static_cast<double>(det) < kParallelDeterminant) {
        return false;
    }
    out.set((b1 * c2 - b2 * c1) / det, (a2 * c1 - a1 * c2) / det);
    return true;
}

// The rail point where offset segment a0->a1 meets offset segment
// bNear->bFar (the vertex lies between a1 and bNear). `closing` selects the
// fallback of the extended rule at the closing corner of a closed outline.
guiVec2f cornerPoint(CornerRule rule, const guiVec2f& a0, const guiVec2f& a1, const guiVec2f& bNear,
                     const guiVec2f& bFar, float width, bool closing) {
    guiVec2f point;
    switch (rule) {
        case CornerRule::Miter:
            line_intersectionPoint(a0, a1, bNear, bFar, &point);
            return point;
        case CornerRule::SegmentCrossing:
            // Where the segments do not cross (the outer side of a corner) the
            // miter keeps the rail on the band instead of leaving a stale point.
            if (!guiLineSegmentIntersection(a0, a1, bNear, bFar, point)) {
                line_intersectionPoint(a0, a1, bNear, bFar, &point);
            }
            return point;
        case CornerRule::Extended: {
            const float extension = std::sqrt(width * width + width * width);
            const guiVec2f aEnd = a1 + unit(a1 - a0) * extension;
            const guiVec2f bStart = bNear + unit(bNear - bFar) * extension;
            if (guiLineSegmentIntersection(a0, aEnd, bFar, bStart, point)) return point;
            return closing ? aEnd.getMiddle(bStart) : a1.getMiddle(bNear);
        }
        case CornerRule::LinesCrossing:
            // Parallel neighbours (a straight run) keep the common offset point
            // rather than a spike to the "no crossing" marker.
            if (!crossingOfLines(a0, a1, bNear, bFar, point)) point = a1.getMiddle(bNear);
            return point;
    }
    return point;
}

// Builds both rails of points p into side1 and side2 (resized to the point
// count). With closingCorner the last and the first offset segments are
// joined too, and the result is both the first and the last rail point.
void buildRails(const std::vector<guiVec2f>& p, float width, float shift, CornerRule rule, bool closingCorner,
                std::vector<guiVec2f>& side1, std::vector<guiVec2f>& side2) {
    const size_t n = p.size();
    const float half = width * 0.5f;
    // Offset segments: segment i (1 .. n-1) is (X[2i-2], X[2i-1]).
    std::vector<guiVec2f> left(2 * n - 2);
    std::vector<guiVec2f> right(2 * n - 2);
    for (size_t i = 1; i < n; ++i) {
        const guiVec2f normal = leftNormal(p[i - 1], p[i]);
        left[2 * i - 2] = p[i - 1] + normal * (half + shift);
        left[2 * i - 1] = p[i] + normal * (half + shift);
        right[2 * i - 2] = p[i - 1] + normal * (shift - half);
        right[2 * i - 1] = p[i] + normal * (shift - half);
    }

    side1.resize(n);
    side2.resize(n);
    const auto fill = [&](const std::vector<guiVec2f>& x, std::vector<guiVec2f>& side) {
        side[0] = x[0];
        for (size_t k = 3; k < 2 * n - 2; k += 2) {
            side[(k - 1) / 2] = cornerPoint(rule, x[k - 3], x[k - 2], x[k - 1], x[k], width, false);
        }
        if (closingCorner) {
            const guiVec2f corner = cornerPoint(rule, x[2 * n - 4], x[2 * n - 3], x[0], x[1], width, true);
            side[n - 1] = corner;
            side[0] = corner;
        } else {
            side[n - 1] = x[2 * n - 3];
        }
    };
    fill(left, side1);
    fill(right, side2);
}

// The vertices of a polyline as the polyline generators use them: a closed
// polyline that does not end where it starts gets its first vertex again.
std::vector<guiVec2f> railPoints(const GUI_Polyline& polyline) {
    std::vector<guiVec2f> points = polyline.getVertices();
    if (polyline.isClosed() && !points.empty()) {
        const guiVec2f& first = points.front();
        const guiVec2f& last = points.back();
        if (guiDist(first.x, first.y, last.x, last.y) > kClosingGap) points.push_back(first);
    }
    return points;
}

// The closing corner needs a real figure: more than two vertices before the
// first one is repeated. Otherwise the outline ends like an open one.
bool hasClosingCorner(const GUI_Polyline& polyline) { return polyline.isClosed() && polyline.size() > 2; }

void generateFromPolyline(const GUI_Polyline& polyline, float width, float shift, CornerRule rule,
                          SatinOutline_& out) {
    const std::vector<guiVec2f> points = railPoints(polyline);
    if (points.size() < 2) {
        out = SatinOutline_();
        return;
    }
    buildRails(points, width, shift, rule, hasClosingCorner(polyline), out.side1, out.side2);
    out.length = static_cast<int32_t>(points.size());
}

// Steps of one segment (count pairs from a to b on both rails), then the
// closing pair at the end of the last segment.
template <class StepCount>
std::vector<guiVec2f> renderRails(const SatinOutline_& outline, StepCount stepCount) {
    std::vector<guiVec2f> result;
    // A record whose length exceeds its rails, or an outline of one point,
    // has no band to sew.
    const size_t length = std::min(
        {static_cast<size_t>(std::max(outline.length, 0)), outline.side1.size(), outline.side2.size()});
    if (length < 2) return result;
    guiVec2f c1;
    guiVec2f c2;
    for (size_t i = 0; i + 1 < length; ++i) {
        const guiVec2f& a1 = outline.side1[i];
        const guiVec2f& b1 = outline.side1[i + 1];
        const guiVec2f& a2 = outline.side2[i];
        const guiVec2f& b2 = outline.side2[i + 1];
        const int count = stepCount(a1, b1, a2, b2);
        c1 = a1;
        c2 = a2;
        for (int step = 0; step < count; ++step) {
            result.push_back(c1);
            result.push_back(c2);
            c1 += (b1 - a1) / static_cast<float>(count);
            c2 += (b2 - a2) / static_cast<float>(count);
        }
    }
    result.push_back(c1);
    result.push_back(c2);
    return result;
}

float midlineLength(const guiVec2f& a1, const guiVec2f& b1, const guiVec2f& a2, const guiVec2f& b2) {
    return a1.getMiddle(a2).distance(b1.getMiddle(b2));
}

// Steps as an int; non-finite or out-of-range counts give no steps.
int toStepCount(float steps) {
    if (!(steps >= 0) || steps >= static_cast<float>(std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(steps);
}

}  // namespace

void satinOutlineGenerate(const std::vector<guiVec2f>& points, float width, SatinOutline_& out,
                          bool segmentCorners) {
    if (points.size() < 2) {
        out = SatinOutline_();
        return;
    }
    buildRails(points, width, 0, segmentCorners ? CornerRule::SegmentCrossing : CornerRule::Miter, false,
               out.side1, out.side2);
    out.length = static_cast<int32_t>(points.size());
}

void satinOutlineGenerate2(GUI_Polyline& polyline, float width, float shift, SatinOutline_& out) {
    polyline.simplify(kSimplifyTolerance);
    generateFromPolyline(polyline, width, shift, CornerRule::Miter, out);
}

void satinOutlineGenerate3(GUI_Polyline& polyline, float width, SatinOutline_& out) {
    polyline.simplify(kSimplifyTolerance);
    generateFromPolyline(polyline, width, 0, CornerRule::Extended, out);
}

void ofxSatinOutlineGenerate(const GUI_Polyline& polyline, float width, float shift, ofxSatinOutline_& out) {
    SatinOutline_ flat;
    generateFromPolyline(polyline, width, shift, CornerRule::LinesCrossing, flat);
    out.length = flat.length;
    out.side1.assign(flat.side1.begin(), flat.side1.end());
    out.side2.assign(flat.side2.begin(), flat.side2.end());
}

std::vector<guiVec2f> satinOutlineRenderStitches(const SatinOutline_& outline, float density) {
    return renderRails(
        outline, [density](const guiVec2f& a1, const guiVec2f& b1, const guiVec2f& a2, const guiVec2f& b2) {
            return toStepCount(midlineLength(a1, b1, a2, b2) * density / 200);
        });
}

std::vector<guiVec2f> satinOutlineRenderStitches2(const SatinOutline_& outline, float spacing) {
    // Without a positive spacing there is no step to take.
    if (!(spacing > 0) || !std::isfinite(spacing)) return {};
    return renderRails(
        outline, [spacing](const guiVec2f& a1, const guiVec2f& b1, const guiVec2f& a2, const guiVec2f& b2) {
            const float longest = std::max({a1.distance(b1), midlineLength(a1, b1, a2, b2), a2.distance(b2)});
            return std::max(toStepCount(std::round(longest / spacing)), 1);
        });
}

void line_intersectionPoint(guiVec2f p1, guiVec2f p2, guiVec2f p3, guiVec2f p4, guiVec2f* out) {
    if (!out) return;
    const float angle = ofVec3f(p2 - p1).angle(ofVec3f(p4 - p3));
    if (angle <= kNearlyParallelDegrees || angle >= 180.f - kNearlyParallelDegrees ||
        !crossingOfLines(p1, p2, p3, p4, *out)) {
        *out = p2.getMiddle(p3);
    }
}

void ofx_line_intersectionPoint(const ofVec3f& p1, const ofVec3f& p2, const ofVec3f& p3, const ofVec3f& p4,
                                ofVec3f* out) {
    if (!out) return;
    guiVec2f crossing;
    if (!crossingOfLines(guiVec2f(p1), guiVec2f(p2), guiVec2f(p3), guiVec2f(p4), crossing)) {
        crossing.set(kNoCrossing, kNoCrossing);
    }
    out->x = crossing.x;
    out->y = crossing.y;
}

namespace {

// The ends of one station across the band: a point on each rail.
struct Station {
    guiVec2f side[2];
};

bool sameStation(const Station& a, const Station& b) {
    return a.side[0].x == b.side[0].x && a.side[0].y == b.side[0].y && a.side[1].x == b.side[1].x &&
           a.side[1].y == b.side[1].y;
}

void pushStation(std::vector<Station>& stations, const Station& station) {
    if (stations.empty() || !sameStation(stations.back(), station)) {
        stations.push_back(station);
    }
}

// Where the rail at `offset` ends segment `a` and begins segment `b` around
// vertex v: one point where the offset lines cross on the inner side or
// within the miter limit, two (a bevel) beyond it.
void cornerOfRail(const guiVec2f& v, const guiVec2f& da, const guiVec2f& na, const guiVec2f& db,
                  const guiVec2f& nb, float offset, guiVec2f& endOfA, guiVec2f& startOfB) {
    endOfA = v + na * offset;
    startOfB = v + nb * offset;
    guiVec2f crossing;
    if (!crossingOfLines(endOfA, endOfA + da, startOfB, startOfB + db, crossing)) {
        return;  // straight on: both ends coincide
    }
    const bool inner = (crossing - endOfA).dot(da) <= 0;
    if (inner || crossing.distance(v) <= kSatinMiterLimit * std::fabs(offset)) {
        endOfA = crossing;
        startOfB = crossing;
    }
}

}  // namespace

std::vector<guiVec2f> satinStrokeStitches(GUI_Polyline& polyline, float width, float shift, float spacing) {
    polyline.simplify(kSimplifyTolerance);
    std::vector<guiVec2f> p;
    for (const guiVec2f& point : railPoints(polyline)) {
        if (p.empty() || p.back().x != point.x || p.back().y != point.y) {
            p.push_back(point);
        }
    }
    if (p.size() < 2 || !(width > 0) || !std::isfinite(width) || !std::isfinite(shift)) {
        return {};
    }
    const size_t segments = p.size() - 1;
    const bool closed = hasClosingCorner(polyline) && segments > 2 && p.front().x == p.back().x &&
                        p.front().y == p.back().y;
    const float offsets[2] = {shift + width * 0.5f, shift - width * 0.5f};
    std::vector<guiVec2f> direction(segments);
    std::vector<guiVec2f> normal(segments);
    for (size_t j = 0; j < segments; ++j) {
        direction[j] = unit(p[j + 1] - p[j]);
        normal[j] = leftNormal(p[j], p[j + 1]);
    }
    // Rail points that start and end every segment.
    std::vector<Station> starts(segments);
    std::vector<Station> ends(segments);
    for (size_t j = 0; j < segments; ++j) {
        for (int k = 0; k < 2; ++k) {
            starts[j].side[k] = p[j] + normal[j] * offsets[k];
            ends[j].side[k] = p[j + 1] + normal[j] * offsets[k];
        }
    }
    for (size_t v = closed ? 0 : 1; v < segments; ++v) {
        const size_t a = v == 0 ? segments - 1 : v - 1;
        for (int k = 0; k < 2; ++k) {
            cornerOfRail(p[v], direction[a], normal[a], direction[v], normal[v], offsets[k], ends[a].side[k],
                         starts[v].side[k]);
        }
    }

    // Along each segment: from its corner stations to stations square to the
    // edge, then square across the straight part.
    std::vector<Station> stations;
    for (size_t j = 0; j < segments; ++j) {
        const float length = p[j].distance(p[j + 1]);
        float from = 0;
        float to = length;
        for (int k = 0; k < 2; ++k) {
            from = std::max(from, (starts[j].side[k] - p[j]).dot(direction[j]));
            to = std::min(to, (ends[j].side[k] - p[j]).dot(direction[j]));
        }
        pushStation(stations, starts[j]);
        if (from < to) {
            for (float along : {from, to}) {
                Station square;
                for (int k = 0; k < 2; ++k) {
                    square.side[k] = p[j] + direction[j] * along + normal[j] * offsets[k];
                }
                pushStation(stations, square);
            }
        }
        pushStation(stations, ends[j]);
    }
    if (closed) {
        pushStation(stations, starts[0]);  // the bevel of the closing corner
    }

    SatinOutline_ rails;
    rails.length = static_cast<int32_t>(stations.size());
    for (const Station& station : stations) {
        rails.side1.push_back(station.side[0]);
        rails.side2.push_back(station.side[1]);
    }
    std::vector<guiVec2f> points = satinOutlineRenderStitches2(rails, spacing);
    // Around an inner corner the stitches fan about one point of a rail;
    // every second one stops short of it, so the needle does not pierce one
    // hole over and over.
    for (int k = 0; k < 2; ++k) {
        int repeats = 0;
        guiVec2f pivot;
        for (size_t i = static_cast<size_t>(k); i + 1 < points.size() + static_cast<size_t>(k); i += 2) {
            const guiVec2f original = points[i];
            const bool repeated = i >= 2 && original.x == pivot.x && original.y == pivot.y;
            repeats = repeated ? repeats + 1 : 0;
            pivot = original;
            const size_t partner = k == 0 ? i + 1 : i - 1;
            if (repeats % 2 == 1 && partner < points.size()) {
                points[i] = original + (points[partner] - original) * kFanShortening;
            }
        }
    }
    return points;
}
