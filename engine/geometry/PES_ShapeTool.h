#pragma once
// PES_ShapeTool: a list of knots, each a corner or a curve point, and the
// outline path through them. Runs of knots that end at a corner become one
// smooth open Bezier spline each, so a curve point bends the outline and a
// corner keeps its angle.

#include <vector>

#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/ofVec3f.h"

class PES_ShapeTool {
public:
    enum class KnotKind { Corner, Curve };
    struct Knot {
        ofVec3f point;
        KnotKind kind;
    };

    void reset();
    void addCornerPoint(const ofVec3f& point);
    void addCurvePoint(const ofVec3f& point);
    // Rebuilds path from the knots: a moveTo to the first knot, then the
    // bezierTo segments of each run's spline.
    void cubicBezier();

    std::vector<Knot> knots;
    GUI_Path path;  // stroke only
};

namespace BezierSpline {
// The control points of the smooth open Bezier spline through knots
// (at least two): segment i runs from knots[i] with first[i] and second[i]
// to knots[i + 1]. Two knots give the points at one and two thirds.
void GetCurveControlPoints(const std::vector<guiVec2f>& knots, std::vector<guiVec2f>& first,
                           std::vector<guiVec2f>& second);
}  // namespace BezierSpline
