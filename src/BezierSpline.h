#pragma once
// Control points of a smooth cubic Bezier curve through a run of knots: the
// first-derivative-continuous spline found by solving one tridiagonal system
// per coordinate.
#include <vector>

#include "ofVec3f.h"

class BezierSpline {
public:
    // For knots P0..Pn gives the n first and n second control points of the
    // segments. Fewer than two knots: logged, first and second untouched.
    static void GetCurveControlPoints(const std::vector<ofVec3f>& knots, std::vector<ofVec3f>& first,
                                      std::vector<ofVec3f>& second);
    // Solves the spline's tridiagonal system for one coordinate.
    static std::vector<float> GetFirstControlPoints(const std::vector<float>& rhs);
};
