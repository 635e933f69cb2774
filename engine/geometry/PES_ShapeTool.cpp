/*
 * Builds an outline path from knots by cutting them into runs that end at corners and fitting a
 * smooth Bezier spline through each run. GetCurveControlPoints solves one tridiagonal system per
 * coordinate for the segments' first control points and derives the second ones from them;
 * cubicBezier feeds it each run and appends the resulting segments to path.
 */
#include "engine/geometry/PES_ShapeTool.h"

namespace BezierSpline {

namespace {

// Solves the tridiagonal system of the spline's first control points for one
// coordinate (diagonal 2, 4, ..., 4, 3.5; off-diagonals 1).
std::vector<double> firstControlCoordinates(const std::vector<double>& rhs) {
    // Forward sweep of the tridiagonal solve, tmp holding the eliminated off-diagonal and b the
    // current pivot, then back substitution; rhs must have at least one entry.
    const size_t n = rhs.size();
    std::vector<double> x(n);
    std::vector<double> tmp(n);
    double b = 2.0;
    x[0] = rhs[0] / b;
    for (size_t i = 1; i < n; i++) {
        tmp[i] = 1 / b;
        b = (i < n - 1 ? 4.0 : 3.5) - tmp[i];
        x[i] = (rhs[i] - x[i - 1]) / b;
    }
    for (size_t i = 1; i < n; i++) x[n - i - 1] -= tmp[n - i] * x[n - i];
    return x;
}

}  // namespace

void GetCurveControlPoints(const std::vector<guiVec2f>& knots, std::vector<guiVec2f>& first,
                           std::vector<guiVec2f>& second) {
    first.clear();
    second.clear();
    if (knots.size() < 2) return;
    const size_t n = knots.size() - 1;
    // Two knots give a straight cubic: from (0,0) to (3,0) the controls are (1,0) and (2,0).
    if (n == 1) {
        const guiVec2f a((2 * knots[0].x + knots[1].x) / 3, (2 * knots[0].y + knots[1].y) / 3);
        first.push_back(a);
        second.emplace_back(2 * a.x - knots[0].x, 2 * a.y - knots[0].y);
        return;
    }
    std::vector<double> rhsX(n), rhsY(n);
    for (size_t i = 1; i + 1 < n; i++) {
        rhsX[i] = 4.0 * knots[i].x + 2.0 * knots[i + 1].x;
        rhsY[i] = 4.0 * knots[i].y + 2.0 * knots[i + 1].y;
    }
    rhsX[0] = knots[0].x + 2.0 * knots[1].x;
    rhsY[0] = knots[0].y + 2.0 * knots[1].y;
    rhsX[n - 1] = (8.0 * knots[n - 1].x + knots[n].x) / 2.0;
    rhsY[n - 1] = (8.0 * knots[n - 1].y + knots[n].y) / 2.0;
    const std::vector<double> x = firstControlCoordinates(rhsX);
    const std::vector<double> y = firstControlCoordinates(rhsY);
    for (size_t i = 0; i < n; i++) {
        first.emplace_back(static_cast<float>(x[i]), static_cast<float>(y[i]));
        if (i < n - 1) {
            // The second control of a segment mirrors the next segment's first control through
            // their shared knot, so the tangent carries on smoothly across it.
            second.emplace_back(static_cast<float>(2 * knots[i + 1].x - x[i + 1]),
                                static_cast<float>(2 * knots[i + 1].y - y[i + 1]));
        } else {
            second.emplace_back(static_cast<float>((knots[n].x + x[n - 1]) / 2),
                                static_cast<float>((knots[n].y + y[n - 1]) / 2));
        }
    }
}

}  // namespace BezierSpline

void PES_ShapeTool::reset() {
    knots.clear();
    path.clear();
}

void PES_ShapeTool::addCornerPoint(const ofVec3f& point) { knots.push_back({point, KnotKind::Corner}); }

void PES_ShapeTool::addCurvePoint(const ofVec3f& point) { knots.push_back({point, KnotKind::Curve}); }

void PES_ShapeTool::cubicBezier() {
    path.clear();
    path.setFilled(false);
    if (knots.empty()) return;
    path.moveTo(knots[0].point.x, knots[0].point.y);
    std::vector<guiVec2f> run{guiVec2f(knots[0].point)};
    // Each run is flushed at a corner and restarted from that corner, so neighbouring runs share
    // it: knots curve, curve, corner, curve give runs of knots 0 to 2 and 2 to 3. A lone knot
    // leaves only the moveTo.
    auto sewRun = [this, &run]() {
        std::vector<guiVec2f> first, second;
        BezierSpline::GetCurveControlPoints(run, first, second);
        for (size_t i = 0; i < first.size(); i++) path.bezierTo(first[i], second[i], run[i + 1]);
        run = {run.back()};
    };
    for (size_t i = 1; i < knots.size(); i++) {
        run.emplace_back(knots[i].point);
        if (knots[i].kind == KnotKind::Corner) sewRun();
    }
    if (run.size() > 1) sewRun();
}
