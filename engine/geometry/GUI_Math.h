#pragma once

// Scalar float helpers, the 2-D vector guiVec2f, the Catmull-Rom sampler
// and the strict segment crossing test. All arithmetic is single precision;
// angles are in degrees unless the name ends in Rad or Radians.

#include <SDL_rect.h>

#include <cmath>
#include <vector>

#include "engine/geometry/ofVec3f.h"

// Smallest positive float step at 1.0 (2^-23).
constexpr float kGuiFloatEpsilon = 1.1920929e-07f;
// Tolerance every caller passes to guiVec2f::match.
constexpr float kGuiMatchTolerance = 0.0001f;

// min if value < min, else max if value > max, else value (NaN passes through).
float guiClamp(float value, float min, float max);
float guiMin(float a, float b);
float guiMax(float a, float b);
// (value - min) / (max - min) clamped to [0, 1]; min == max is not guarded.
float guiNormalize(float value, float min, float max);
float guiMap(float value, float inputMin, float inputMax, float outputMin, float outputMax,
             bool clamp = false);
bool guiInRange(int t, int min, int max);
bool guiInRange(float t, float min, float max);
float guiLerp(float start, float stop, float amount);
// Signed shortest turn from current to target, in [-180, 180).
float guiAngleDifferenceDegrees(float currentAngle, float targetAngle);
float guiAngleDifferenceRadians(float currentAngle, float targetAngle);
float guiLerpDegrees(float currentAngle, float targetAngle, float amount);
float guiLerpRadians(float currentAngle, float targetAngle, float amount);
float guiDist(float x1, float y1, float x2, float y2);
float guiDist(float x1, float y1, float z1, float x2, float y2, float z2);
float guiDistSquared(float x1, float y1, float x2, float y2);
float guiDistSquared(float x1, float y1, float z1, float x2, float y2, float z2);
float guiRadToDeg(float radians);
float guiDegToRad(float degrees);
// Wraps value into [from, to); the bounds may be given in either order.
float guiWrap(float value, float from, float to);
float guiWrapDegrees(float angle, float from, float to);
float guiWrapRadians(float angle, float from, float to);
// Smallest power of two >= a (1 for a <= 1). Above 2^30 no int power of two
// qualifies and the result is 0, which callers can tell from any power.
int guiNextPow2(int a);
int guiSign(float n);
// Nearest integer, halves away from zero; beyond the int range the result
// saturates and NaN gives 0.
int guiRoundToInt(float value);

class guiVec2f {
public:
    float x;
    float y;

    constexpr guiVec2f() : x(0), y(0) {}
    constexpr guiVec2f(float x, float y) : x(x), y(y) {}
    guiVec2f(const ofVec3f& v) : x(v.x), y(v.y) {}
    guiVec2f(const SDL_Point& p) : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}

    guiVec2f& set(float newX, float newY) {
        x = newX;
        y = newY;
        return *this;
    }
    guiVec2f& set(const SDL_Point& p);

    guiVec2f operator+(const guiVec2f& v) const { return guiVec2f(x + v.x, y + v.y); }
    guiVec2f operator-(const guiVec2f& v) const { return guiVec2f(x - v.x, y - v.y); }
    guiVec2f operator*(const guiVec2f& v) const { return guiVec2f(x * v.x, y * v.y); }
    guiVec2f operator*(float f) const { return guiVec2f(x * f, y * f); }
    // Not guarded: dividing by 0 gives non-finite components.
    guiVec2f operator/(float f) const { return guiVec2f(x / f, y / f); }
    // Dividing in place by exactly 0 leaves the vector unchanged.
    guiVec2f& operator/=(float f);
    guiVec2f& operator+=(const guiVec2f& v);
    guiVec2f& operator-=(const guiVec2f& v);
    bool operator==(const guiVec2f& v) const { return x == v.x && y == v.y; }

    // True when both coordinates differ by strictly less than the tolerance.
    bool match(const guiVec2f& v, float tolerance) const;
    // Inline: the fill and travel searches call these millions of times.
    float distance(const guiVec2f& v) const { return std::sqrt(squareDistance(v)); }
    float squareDistance(const guiVec2f& v) const {
        const float dx = x - v.x;
        const float dy = y - v.y;
        return dx * dx + dy * dy;
    }
    guiVec2f getMiddle(const guiVec2f& v) const;
    float length() const { return std::sqrt(lengthSquared()); }
    float lengthSquared() const { return x * x + y * y; }
    float dot(const guiVec2f& v) const { return x * v.x + y * v.y; }
    // Signed angle from this vector to v, positive counter-clockwise with y up
    // (clockwise on screen).
    float angle(const guiVec2f& v) const;
    float angleRad(const guiVec2f& v) const;

    guiVec2f& normalize();
    guiVec2f& scale(float newLength);
    guiVec2f getPerpendicular() const;
    guiVec2f perpendiculared() const;
    guiVec2f& perpendicular();

    guiVec2f& rotate(float degrees);
    guiVec2f& rotate(float degrees, const guiVec2f& pivot);
    guiVec2f& rotateRad(float radians);
    guiVec2f& rotateRad(float radians, const guiVec2f& pivot);

    // Rounded halves away from zero; coordinates beyond the int range
    // saturate and NaN becomes 0.
    SDL_Point toSDL() const;

    // Pan animation hooks: they do nothing, so the pan offset never animates.
    void moveToTarget(float, float) {}
    bool update() { return false; }
    bool isReachTarget() const { return false; }
};

// True when the circle's boundary crosses or touches the segment start-end.
bool guiLineCircleIntersec(guiVec2f start, guiVec2f end, guiVec2f centre, float radius);

// Crossing test of the segments p1-p2 and p3-p4 for any point type with
// float x and y. Each segment's line splits the plane into "below" (the
// cross-product side value is smaller than the line's own) and "not below";
// the segments cross when each has one end on either side of the other's
// line. Collinear and parallel segments never cross. An end lying exactly on
// the other line counts as "not below", so segments that only touch (at an
// end or in a T) cross or not depending on their direction. On a crossing
// only out.x and out.y are written; otherwise out is left alone.
template <typename T>
bool guiLineSegmentIntersection(const T& p1, const T& p2, const T& p3, const T& p4, T& out) {
    const float d1x = p2.x - p1.x;
    const float d1y = p2.y - p1.y;
    const float c1 = d1x * p1.y - d1y * p1.x;
    if ((c1 > d1x * p3.y - d1y * p3.x) == (c1 > d1x * p4.y - d1y * p4.x)) {
        return false;
    }
    const float d2x = p4.x - p3.x;
    const float d2y = p4.y - p3.y;
    const float c2 = d2x * p3.y - d2y * p3.x;
    if ((c2 > d2x * p1.y - d2y * p1.x) == (c2 > d2x * p2.y - d2y * p2.x)) {
        return false;
    }
    const float q = 1 / (d1x * d2y - d1y * d2x);
    out.x = -(d1x * c2 - c1 * d2x) * q;
    out.y = -(d1y * c2 - c1 * d2y) * q;
    return true;
}

// Samples one segment (p1 towards p2) of a Catmull-Rom curve through four
// control points; alpha 0.5 gives the centripetal curve, 0 the uniform one.
// A stepCount that is not positive, or a step too small to advance the
// parameter, stops the sampling (the curve may then be empty).
class guiCatmul {
public:
    float stepCount = 0;
    float alpha = 0.5f;
    std::vector<guiVec2f> curve;
    SDL_Point controlPoints[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};

    void catmulRom();
    float getT(float t, const guiVec2f& a, const guiVec2f& b) const;
};
