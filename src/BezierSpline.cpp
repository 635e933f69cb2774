/*
 * Computes the two inner control points of each cubic Bezier segment through a list of knots, so
 * that the joined curve has a continuous first derivative. GetCurveControlPoints builds the
 * right-hand side of a tridiagonal system once for x and once for y, and hands each to
 * GetFirstControlPoints to solve. The second control points are then derived from the first ones.
 * Only x and y take part: every point produced has z set to 0.
 */
#include "BezierSpline.h"

#include "GUI_Log.h"

void BezierSpline::GetCurveControlPoints(const std::vector<ofVec3f>& knots, std::vector<ofVec3f>& first,
                                         std::vector<ofVec3f>& second) {
    const int n = static_cast<int>(knots.size()) - 1;  // segments
    if (n < 1) {
        GUI_LogError("GetCurveControlPoints()") << "knots size<1";
        return;
    }
    if (n == 1) {
        // A straight segment: the control points at one and two thirds.
        const ofVec3f c1((2 * knots[0].x + knots[1].x) / 3, (2 * knots[0].y + knots[1].y) / 3, 0);
        first.assign(1, c1);
        // The second point mirrors the first about the start knot. For example, knots (0,0) and
        // (3,6) give a first point of (1,2) and a second of (2,4), the thirds of the segment.
        second.assign(1, ofVec3f(2 * c1.x - knots[0].x, 2 * c1.y - knots[0].y, 0));
        return;
    }

    std::vector<float> rhs(n);
    // Inner rows weight knot i by 4 and knot i+1 by 2. Rows 0 and n-1 use the end conditions that
    // match the diagonals 2 and 3.5 in GetFirstControlPoints.
    for (int i = 1; i < n - 1; ++i) rhs[i] = 4 * knots[i].x + 2 * knots[i + 1].x;
    rhs[0] = knots[0].x + 2 * knots[1].x;
    rhs[n - 1] = (8 * knots[n - 1].x + knots[n].x) / 2.0f;
    const std::vector<float> xs = GetFirstControlPoints(rhs);

    for (int i = 1; i < n - 1; ++i) rhs[i] = 4 * knots[i].y + 2 * knots[i + 1].y;
    rhs[0] = knots[0].y + 2 * knots[1].y;
    rhs[n - 1] = (8 * knots[n - 1].y + knots[n].y) / 2.0f;
    const std::vector<float> ys = GetFirstControlPoints(rhs);

    first.assign(n, ofVec3f());
    second.assign(n, ofVec3f());
    for (int i = 0; i < n; ++i) {
        first[i] = ofVec3f(xs[i], ys[i], 0);
        if (i < n - 1) {
            // Mirroring the next segment's first point about knot i+1 makes the tangents on both
            // sides of that knot equal.
            second[i] = ofVec3f(2 * knots[i + 1].x - xs[i + 1], 2 * knots[i + 1].y - ys[i + 1], 0);
        } else {
            // The last segment has no following one, so its second point is the midpoint between
            // the end knot and its own first point.
            second[i] = ofVec3f((knots[n].x + xs[n - 1]) / 2, (knots[n].y + ys[n - 1]) / 2, 0);
        }
    }
}

// Thomas algorithm for a matrix with 1 off the diagonal and 2, 4, ..., 4, 3.5 on it. tmp holds the
// forward elimination factors, which the back substitution uses again.
std::vector<float> BezierSpline::GetFirstControlPoints(const std::vector<float>& rhs) {
    const int m = static_cast<int>(rhs.size());
    std::vector<float> x(m);
    std::vector<float> tmp(m);
    // An empty right-hand side yields an empty result.
    if (m == 0) return x;
    float b = 2.0f;
    x[0] = rhs[0] / b;
    // Forward sweep of the tridiagonal system; the last row has 3.5 on its diagonal.
    for (int i = 1; i < m; ++i) {
        tmp[i] = 1 / b;
        b = (i < m - 1 ? 4.0f : 3.5f) - tmp[i];
        x[i] = (rhs[i] - x[i - 1]) / b;
    }
    // Back substitution, from the second-to-last row upward.
    for (int i = 1; i < m; ++i) x[m - i - 1] -= tmp[m - i] * x[m - i];
    return x;
}
