#pragma once

// Zigzag rings around closed point lists: along every straight segment the
// points swing from one side of the line to the other at a fixed step, and
// at every vertex the zigzag follows a curved turn (a Bezier curve through
// the points just before and just after the vertex). Coordinates are the
// caller's units (design units of 0.1 mm, y pointing down); the left normal
// of a segment a->b is (d.y, -d.x) / |d| with d = b - a.

#include <cstdint>
#include <vector>

#include "engine/geometry/GUI_Math.h"

// Control points of the Bezier curve being evaluated; empty between
// evaluations. Shared, so the zigzag generator is not re-entrant.
extern std::vector<guiVec2f> casteljauPoints;

class ZigZagger {
public:
    using Points = std::vector<guiVec2f>;

    ZigZagger();

    // One zigzag ring per input list that keeps more than two points after
    // removeSmallIntercepts; every list is treated as closed.
    std::vector<Points> apply(const std::vector<Points>& lists, float step, float width);
    // Drops inner points nearer than minLength to their input predecessor and
    // always the last point (closed lists repeat their first point there).
    Points removeSmallIntercepts(const Points& points, float minLength);
    // The zigzag points of one segment; first and last receive its lead-in and
    // lead-out points, which the turns at its ends start and finish on.
    Points getZigzagified(const guiVec2f& p1, const guiVec2f& p2, float step, float width, Points& first,
                          Points& last);
    // Appends the zigzag of the turn from one segment's lead-out points into
    // the next segment's lead-in points.
    void addTurn(Points prevLast, Points nextFirst, Points& out, double width, double curveStep);
    // Zigzag along the Bezier curve of 2 to 4 control points.
    Points getZigzagifiedTurn(const Points& controls, float width, float curveStep);
    // Walk from p1 towards p2 in whole steps: [lead-in, middle, lead-out], or
    // the single list {p1, p2} when the walk cannot move.
    std::vector<Points> getPointsOnLine(const guiVec2f& p1, const guiVec2f& p2, float step);
    // A quarter of the way on and width/2 to the right, then three quarters
    // on and width/2 to the left; nothing when a and b (almost) coincide.
    Points getZigzaggedBetweenTwoPoint(guiVec2f a, guiVec2f b, float width);
    // The midpoint of a and b moved by distance along the left normal of a->b
    // (side true) or against it (side false).
    guiVec2f getMediPerpendicularPoint(guiVec2f a, guiVec2f b, float distance, bool side);
    // Points of the Bezier curve of the controls for t = 0, tStep, ... <= 1.
    Points drawCasteljau(const Points& controls, float tStep);
    // De Casteljau point of level r and index i over casteljauPoints.
    guiVec2f getCasteljauDoubleVertice(int r, int i, float t);

    void getDxDY(const guiVec2f& a, const guiVec2f& b, float* dx, float* dy);
    // The vector from (x1, y1) towards (x2, y2) with the given length.
    guiVec2f get_qrtnDeltaVector(float x1, float y1, float x2, float y2, float length);
    guiVec2f getMediPoint(const guiVec2f& a, const guiVec2f& b);
    guiVec2f getDeltaVector(const guiVec2f& a, const guiVec2f& b);
    guiVec2f get_distancedPointByDeltaVector(const guiVec2f& a, const guiVec2f& d);
    // For i < n: m[i] + d1, then m[i] + d2.
    Points addPairedNPoint(const Points& m, int n, guiVec2f d1, guiVec2f d2);

    // Helpers offered alongside the generator.
    int addPairedNPoint(Points* out, const Points& a, const Points& b, int n);
    float getDistance(const guiVec2f& a, const guiVec2f& b);
    guiVec2f getDistancedPerpendicularPoint(const guiVec2f& a, const guiVec2f& b, float length);
    Points removeSmallTriangle(const Points& points, float minArea);
    float getTriangleSquare(const guiVec2f& a, const guiVec2f& b, const guiVec2f& c);
    Points getPointsShifted(const Points& points, const guiVec2f& shift);
    Points getOpposite(const Points& points);
    float get_k_Coefficient(float x1, float y1, float x2, float y2);
    float getPerpendicularCoefficient(float k);
    float get_perpK_Coefficient(float x1, float y1, float x2, float y2);
    guiVec2f getNormalVector(const guiVec2f& v);

    int32_t minSteps = 7;      // a short segment is divided into this many steps
    float curveStep = 0.125f;  // Bezier parameter increment of the turns
};
