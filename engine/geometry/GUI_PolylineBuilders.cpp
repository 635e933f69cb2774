// GUI_Polyline curve and arc builders: Catmull-Rom, Hermite and cosine
// segments through a four-point window, cubic and quadratic Bezier curves and
// elliptical arcs read from a cached unit-circle table.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geometry/GUI_Polyline.h"

namespace {

// The float nearest 2π, a little above the exact value; wrapAngle works in it and the range checks
// of wrapAngleSafely compare against it.
constexpr float kTwoPiFloat = 6.2831855f;  // 2π as the builders' float constant
constexpr double kTwoPi = 6.283185307179586;
constexpr float kPiFloat = 3.1415927f;
// Below this an angle step counts as zero: a start on a table point does not
// repeat it, and an arc whose remainder is this small is complete.
constexpr float kAngleTolerance = 0.0001f;

// Uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1), with p0 and p3 shaping the tangents;
// t is clamped to [0, 1], so no call extrapolates past the segment ends.
struct CatmullRomPoint {
    guiVec2f operator()(const guiVec2f& p0, const guiVec2f& p1, const guiVec2f& p2, const guiVec2f& p3,
                        float t) const {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const float t2 = t * t;
        const float t3 = t2 * t;
        auto component = [&](float a0, float a1, float a2, float a3) {
            return 0.5f * ((2 * a1) + (-a0 + a2) * t + (2 * a0 - 5 * a1 + 4 * a2 - a3) * t2 +
                           (-a0 + 3 * a1 - 3 * a2 + a3) * t3);
        };
        return guiVec2f(component(p0.x, p1.x, p2.x, p3.x), component(p0.y, p1.y, p2.y, p3.y));
    }
};

// The same Catmull-Rom curve in power form a·t³ + b·t² + c·t + p1; unlike CatmullRomPoint it does
// not clamp t. At t = 1 the coefficients sum to p2.
struct CatmullPolynomialPoint {
    guiVec2f operator()(const guiVec2f& p0, const guiVec2f& p1, const guiVec2f& p2, const guiVec2f& p3,
                        float t) const {
        const float t2 = t * t;
        const float t3 = t2 * t;
        auto component = [&](float a0, float a1, float a2, float a3) {
            const float a = -0.5f * a0 + 1.5f * a1 - 1.5f * a2 + 0.5f * a3;
            const float b = a0 - 2.5f * a1 + 2 * a2 - 0.5f * a3;
            const float c = -0.5f * a0 + 0.5f * a2;
            return a * t3 + b * t2 + c * t + a1;
        };
        return guiVec2f(component(p0.x, p1.x, p2.x, p3.x), component(p0.y, p1.y, p2.y, p3.y));
    }
};

// Cubic Hermite segment from p1 to p2 with tangents m0 = (p2 − p0)/2 at p1 and m1 = (p3 − p1)/2 at
// p2, evaluated in Horner form as a·t³ − b·t² + m0·t + p1.
struct HermitePoint {
    guiVec2f operator()(const guiVec2f& p0, const guiVec2f& p1, const guiVec2f& p2, const guiVec2f& p3,
                        float t) const {
        auto component = [&](float a0, float a1, float a2, float a3) {
            const float m0 = 0.5f * (a2 - a0);
            const float m1 = 0.5f * (a3 - a1);
            const float a = m0 + m1 + 2 * (a1 - a2);
            const float b = 3 * (a1 - a2) + 2 * m0 + m1;
            return ((a * t - b) * t + m0) * t + a1;
        };
        return guiVec2f(component(p0.x, p1.x, p2.x, p3.x), component(p0.y, p1.y, p2.y, p3.y));
    }
};

struct CosinePoint {
    guiVec2f operator()(const guiVec2f& p0, const guiVec2f& p1, const guiVec2f& p2, const guiVec2f& p3,
                        float t) const {
        // m rises from 0 at t = 0 to 1 at t = 1 along a cosine; the terms are weighted so the ends
        // stay at p1 and p2 (at t = 1: c0 + c1 + c2 + p1 = p2).
        const float m = (1 - std::cos(t * kPiFloat)) / 2;
        auto component = [&](float a0, float a1, float a2, float a3) {
            const float c0 = a3 - a2 - a0 + a1;
            const float c1 = a0 - a1 - c0;
            const float c2 = a2 - a0;
            return c0 * t * m + c1 * m + c2 * t + a1;
        };
        return guiVec2f(component(p0.x, p1.x, p2.x, p3.x), component(p0.y, p1.y, p2.y, p3.y));
    }
};

// Makes room for extra more vertices. Reserving the exact size on every
// curve would reallocate (and copy every vertex) each time: a long chain of
// curves would cost quadratic time. Growing geometrically keeps it linear.
void reserveForAppend(std::vector<guiVec2f>& vertices, size_t extra) {
    const size_t needed = vertices.size() + extra;
    // Example: 100 vertices, capacity 100, 10 more wanted: capacity becomes 200, so the next nine
    // such calls reserve nothing.
    if (needed > vertices.capacity()) {
        vertices.reserve(std::max(needed, vertices.capacity() * 2));
    }
}

// Brings an angle (radians) into [0, 2π) when the float formula of wrapAngle
// could not (huge or non-finite input); NaN stays NaN.
float wrapAngleSafely(float angle) {
    float wrapped = GUI_Polyline::wrapAngle(angle);
    // For a huge angle the float product can fall outside the range, and a tiny negative angle can
    // round to exactly kTwoPiFloat; both are redone by fmod in double. Non-finite input keeps
    // wrapAngle's result.
    if (std::isfinite(angle) && !(wrapped >= 0 && wrapped < kTwoPiFloat)) {
        double exact = std::fmod(static_cast<double>(angle), kTwoPi);
        if (exact < 0) {
            exact += kTwoPi;
        }
        wrapped = static_cast<float>(exact);
        // The double result can still round up to kTwoPiFloat when cast (angle −1e−8 gives 2π −
        // 1e−8, which rounds to it); that is a full turn and maps to 0.
        if (!(wrapped < kTwoPiFloat)) {
            wrapped = 0;
        }
    }
    return wrapped;
}

}  // namespace

template <class Curve>
void GUI_Polyline::addCurveSegment(float x, float y, int curveResolution, Curve curve) {
    // Seeds an empty window. With vertices, the last vertex is pushed twice, serving as both p0
    // and p1, so the segment starts at the current end of the line; with none, the given point is
    // pushed here and again below.
    if (curveVertices.empty()) {
        if (!vertices.empty()) {
            curveVertices.push_back(vertices.back());
            curveVertices.push_back(vertices.back());
        } else {
            curveVertices.push_back(guiVec2f(x, y));
        }
    }
    curveVertices.push_back(guiVec2f(x, y));

    // Four points make one segment from p1 to p2. Samples run at t = 1/curveResolution … 1, so p1
    // is not added again and the last sample is p2; a resolution of 0 or less adds nothing but
    // still advances the window.
    if (curveVertices.size() == 4) {
        const guiVec2f p0 = curveVertices[0];
        const guiVec2f p1 = curveVertices[1];
        const guiVec2f p2 = curveVertices[2];
        const guiVec2f p3 = curveVertices[3];
        for (int i = 1; i <= curveResolution; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(curveResolution);
            vertices.push_back(curve(p0, p1, p2, p3, t));
        }
        // Dropping p0 leaves three points, so each later call emits the segment ending at the
        // point given by the call before it.
        curveVertices.pop_front();
    }
    markChanged();
}

void GUI_Polyline::curveTo(float x, float y, int curveResolution) {
    addCurveSegment(x, y, curveResolution, CatmullRomPoint());
}

void GUI_Polyline::catmullTo(float x, float y, int curveResolution) {
    addCurveSegment(x, y, curveResolution, CatmullPolynomialPoint());
}

void GUI_Polyline::hermiteTo(float x, float y, int curveResolution) {
    addCurveSegment(x, y, curveResolution, HermitePoint());
}

// cubicTo is backed by the cosine-weighted blend, not by a cubic polynomial.
void GUI_Polyline::cubicTo(float x, float y, int curveResolution) {
    addCurveSegment(x, y, curveResolution, CosinePoint());
}

void GUI_Polyline::bezierTo(const guiVec2f& cp1, const guiVec2f& cp2, const guiVec2f& to,
                            int curveResolution) {
    // Clearing the window makes a following curveTo start a new window from this curve's last
    // vertex.
    curveVertices.clear();
    if (!vertices.empty()) {
        const guiVec2f p0 = vertices.back();
        // Power-basis coefficients of the Bezier from the last vertex p0: p0 (0,0), cp1 (1,0), cp2
        // (2,0), to (3,0) gives cx = 3, bx = 0, ax = 0, the line x = 3t. On an empty polyline
        // nothing is added.
        const float cx = 3 * (cp1.x - p0.x);
        const float bx = 3 * (cp2.x - cp1.x) - cx;
        const float ax = to.x - p0.x - cx - bx;
        const float cy = 3 * (cp1.y - p0.y);
        const float by = 3 * (cp2.y - cp1.y) - cy;
        const float ay = to.y - p0.y - cy - by;
        if (curveResolution > 0) {
            reserveForAppend(vertices, static_cast<size_t>(curveResolution));
        }
        for (int i = 1; i <= curveResolution; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(curveResolution);
            const float t2 = t * t;
            const float t3 = t2 * t;
            vertices.push_back(
                guiVec2f(ax * t3 + bx * t2 + cx * t + p0.x, ay * t3 + by * t2 + cy * t + p0.y));
        }
    }
    markChanged();
}

void GUI_Polyline::quadBezierTo(const guiVec2f& p1, const guiVec2f& p2, const guiVec2f& p3,
                                int curveResolution) {
    curveVertices.clear();
    // Unlike the other builders this starts at t = 0, so p1 is appended even when it equals the
    // last vertex: resolution r adds r + 1 vertices, a negative one none.
    for (int i = 0; i <= curveResolution; ++i) {
        // A resolution of 0 has no steps: its one vertex is p1.
        const double t =
            curveResolution > 0 ? static_cast<double>(i) / static_cast<double>(curveResolution) : 0.0;
        const double a = (1 - t) * (1 - t);
        const double b = 2 * t * (1 - t);
        const double c = t * t;
        vertices.push_back(guiVec2f(static_cast<float>(a * p1.x + b * p2.x + c * p3.x),
                                    static_cast<float>(a * p1.y + b * p2.y + c * p3.y)));
    }
    markChanged();
}

// Floor-based wrap: −π/2 gives −π/2 + 2π ≈ 4.712. Extreme input can land outside [0, 2π); arc uses
// wrapAngleSafely instead.
float GUI_Polyline::wrapAngle(float angle) { return angle - kTwoPiFloat * std::floor(angle / kTwoPiFloat); }

void GUI_Polyline::setCircleResolution(int resolution) {
    // An unchanged size keeps the existing table.
    if (resolution <= 1 || resolution == static_cast<int>(circlePoints.size())) {
        return;
    }
    circlePoints.resize(static_cast<size_t>(resolution));
    const float step = static_cast<float>(kTwoPi / resolution);
    float angle = 0;
    // Entry i holds the unit point at angle i·2π/resolution, the angle summed in float step by
    // step.
    for (int i = 0; i < resolution; ++i) {
        circlePoints[i] = guiVec2f(std::cos(angle), std::sin(angle));
        angle += step;
    }
}

void GUI_Polyline::arc(const guiVec2f& center, float radiusX, float radiusY, float angleBegin, float angleEnd,
                       int circleResolution, bool clockwise) {
    // With at least two entries, n below equals circleResolution.
    if (circleResolution <= 1) {
        circleResolution = 2;
    }
    setCircleResolution(circleResolution);
    reserveForAppend(vertices, static_cast<size_t>(circleResolution));
    const int n = static_cast<int>(circlePoints.size());
    const float segment = static_cast<float>(kTwoPi / n);

    const float begin = wrapAngleSafely(guiDegToRad(angleBegin));
    float end = wrapAngleSafely(guiDegToRad(angleEnd));
    // Both lie in [0, 2π) (or are NaN, which ends both loops at once).
    while (begin >= end) {
        end += kTwoPiFloat;
    }

    // atan2 folds the sweep into (−π, π]; a negative or near-zero result gets a turn added,
    // leaving the angle to travel in (0, 2π]. Clockwise 0° to 90°: π/2. Counter-clockwise 0° to
    // 90°: −π/2 becomes 3π/2. Equal angles: about 0 becomes 2π.
    const float sweep = clockwise ? end - begin : begin - end;
    float remaining = std::atan2(std::sin(sweep), std::cos(sweep));
    if (remaining < 0 || std::fabs(remaining) < kAngleTolerance) {
        remaining += kTwoPiFloat;
    }

    const int direction = clockwise ? 1 : -1;
    bool firstStep = true;
    int k = 0;
    // After each step, remaining is the angle from the next table point k to end, so table points
    // at or past end are never emitted.
    while (remaining > 0) {
        guiVec2f point;
        // The first vertex is begin itself; k becomes the first table point beyond it in the
        // travel direction, and one within tolerance of begin is skipped so that point is not
        // emitted twice. Example: n = 4, begin 45°, clockwise: position 0.5, k = 1 (90°), gap 45°.
        if (firstStep) {
            firstStep = false;
            point = guiVec2f(std::cos(begin), std::sin(begin));
            const double tablePosition = static_cast<double>(begin) / kTwoPi * n;
            k = static_cast<int>(clockwise ? std::ceil(tablePosition) : std::floor(tablePosition));
            const float tableAngle = static_cast<float>(k) * segment;
            const float gapAngle = clockwise ? tableAngle - begin : begin - tableAngle;
            float gap = std::atan2(std::sin(gapAngle), std::cos(gapAngle));
            if (std::fabs(gap) < kAngleTolerance) {
                k += direction;
                gap = segment;
            }
            remaining -= gap;
        } else {
            point = circlePoints[k];
            k += direction;
            remaining -= segment;
        }
        // ceil can reach n and a counter-clockwise step can reach −1; this folds k back into [0,
        // n).
        k = ((k % n) + n) % n;
        vertices.push_back(guiVec2f(center.x + point.x * radiusX, center.y + point.y * radiusY));
        // The closing vertex comes from end itself, not the table, so the arc ends on angleEnd.
        // Example: n = 4, clockwise 45° to 135° gives vertices at 45°, 90° and 135°.
        if (remaining < kAngleTolerance) {
            vertices.push_back(
                guiVec2f(center.x + std::cos(end) * radiusX, center.y + std::sin(end) * radiusY));
            remaining = 0;
        }
    }
    markChanged();
}

void GUI_Polyline::arcNegative(const guiVec2f& center, float radiusX, float radiusY, float angleBegin,
                               float angleEnd, int circleResolution) {
    // Counter-clockwise arc: angles decrease from angleBegin to angleEnd.
    arc(center, radiusX, radiusY, angleBegin, angleEnd, circleResolution, false);
}
