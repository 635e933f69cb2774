/*
 * Single-precision helpers for the GUI: scalar clamping, mapping, wrapping and rounding, distance
 * and angle utilities, the guiVec2f operations that are not inline, a segment-against-circle test
 * and a Catmull-Rom sampler. The angle helpers build on guiWrap, and the vector rotations share
 * the same sine and cosine rotation. Degree and radian conversions multiply in double before
 * narrowing to float.
 */
#include "engine/geometry/GUI_Math.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr float kPiFloat = 3.1415927f;
// The largest power of two an int holds; guiNextPow2 refuses anything above it so that doubling
// can never overflow.
constexpr int kLargestIntPow2 = 1 << 30;

}  // namespace

float guiClamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }

float guiMin(float a, float b) { return a < b ? a : b; }

float guiMax(float a, float b) { return a > b ? a : b; }

// Example: 15 in [10, 20] gives 0.5; 25 gives 1 after clamping.
float guiNormalize(float value, float min, float max) { return guiClamp((value - min) / (max - min), 0, 1); }

float guiMap(float value, float inputMin, float inputMax, float outputMin, float outputMax, bool clamp) {
    // A zero-width input range would divide by zero, so it maps every value to outputMin.
    if (std::fabs(inputMin - inputMax) < kGuiFloatEpsilon) {
        return outputMin;
    }
    // Example: 5 mapped from [0, 10] to [100, 200] gives 150.
    float out = (value - inputMin) / (inputMax - inputMin) * (outputMax - outputMin) + outputMin;
    if (clamp) {
        // A reversed output range clamps against the swapped bounds. Example: 12 from [0, 10] to
        // [200, 100] gives 80, which is below 100 and becomes 100.
        if (outputMax < outputMin) {
            if (out < outputMax) {
                out = outputMax;
            } else if (out > outputMin) {
                out = outputMin;
            }
        } else {
            if (out > outputMax) {
                out = outputMax;
            } else if (out < outputMin) {
                out = outputMin;
            }
        }
    }
    return out;
}

bool guiInRange(int t, int min, int max) { return t >= min && t <= max; }

bool guiInRange(float t, float min, float max) { return t >= min && t <= max; }

float guiLerp(float start, float stop, float amount) { return start + (stop - start) * amount; }

// Example: from 350 to 10 the raw difference is -340, which wraps to 20, the short turn.
float guiAngleDifferenceDegrees(float currentAngle, float targetAngle) {
    return guiWrapDegrees(targetAngle - currentAngle, -180, 180);
}

float guiAngleDifferenceRadians(float currentAngle, float targetAngle) {
    return guiWrapRadians(targetAngle - currentAngle, -kPiFloat, kPiFloat);
}

// The result is not wrapped: from 350 towards 10 at 0.5 gives 360.
float guiLerpDegrees(float currentAngle, float targetAngle, float amount) {
    return currentAngle + guiAngleDifferenceDegrees(currentAngle, targetAngle) * amount;
}

float guiLerpRadians(float currentAngle, float targetAngle, float amount) {
    return currentAngle + guiAngleDifferenceRadians(currentAngle, targetAngle) * amount;
}

float guiDist(float x1, float y1, float x2, float y2) { return std::sqrt(guiDistSquared(x1, y1, x2, y2)); }

float guiDist(float x1, float y1, float z1, float x2, float y2, float z2) {
    return std::sqrt(guiDistSquared(x1, y1, z1, x2, y2, z2));
}

float guiDistSquared(float x1, float y1, float x2, float y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

float guiDistSquared(float x1, float y1, float z1, float x2, float y2, float z2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2);
}

float guiRadToDeg(float radians) { return static_cast<float>(radians * kDegreesPerRadian); }

float guiDegToRad(float degrees) { return static_cast<float>(degrees * kRadiansPerDegree); }

float guiWrap(float value, float from, float to) {
    if (from > to) {
        const float swap = from;
        from = to;
        to = swap;
    }
    const float cycle = to - from;
    // A zero-width range has no cycle to subtract, so every value collapses to the bound.
    if (cycle == 0) {
        return to;
    }
    // Shifts value by whole cycles. Example: 190 in [-180, 180) has a cycle of 360, floor(370 /
    // 360) = 1, giving -170.
    return value - cycle * std::floor((value - from) / cycle);
}

float guiWrapDegrees(float angle, float from, float to) { return guiWrap(angle, from, to); }

float guiWrapRadians(float angle, float from, float to) { return guiWrap(angle, from, to); }

int guiNextPow2(int a) {
    if (a > kLargestIntPow2) {
        return 0;  // no power of two in the int range is large enough
    }
    // Doubles from 1 until it reaches a. Example: 5 steps through 1, 2, 4, 8 and gives 8; any a <=
    // 1 gives 1.
    int power = 1;
    while (power < a) {
        power <<= 1;
    }
    return power;
}

int guiRoundToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    const float rounded = std::round(value);
    // 2^31 is exactly representable; everything at or beyond it saturates.
    if (rounded >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (rounded < -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

// NaN fails both comparisons and gives 0.
int guiSign(float n) {
    if (n > 0) {
        return 1;
    }
    if (n < 0) {
        return -1;
    }
    return 0;
}

// ---- guiVec2f

guiVec2f& guiVec2f::set(const SDL_Point& p) { return set(static_cast<float>(p.x), static_cast<float>(p.y)); }

guiVec2f& guiVec2f::operator/=(float f) {
    if (f != 0) {
        x /= f;
        y /= f;
    }
    return *this;
}

guiVec2f& guiVec2f::operator+=(const guiVec2f& v) {
    x += v.x;
    y += v.y;
    return *this;
}

guiVec2f& guiVec2f::operator-=(const guiVec2f& v) {
    x -= v.x;
    y -= v.y;
    return *this;
}

bool guiVec2f::match(const guiVec2f& v, float tolerance) const {
    // Strictly less, so a difference exactly equal to the tolerance does not match.
    return std::fabs(x - v.x) < tolerance && std::fabs(y - v.y) < tolerance;
}

guiVec2f guiVec2f::getMiddle(const guiVec2f& v) const { return guiVec2f((x + v.x) / 2, (y + v.y) / 2); }

float guiVec2f::angle(const guiVec2f& v) const { return static_cast<float>(angleRad(v) * kDegreesPerRadian); }

// atan2 of the cross and dot products gives the signed angle in (-pi, pi]. Example: (1, 0) to (0,
// 1) has cross 1 and dot 0, so pi/2.
float guiVec2f::angleRad(const guiVec2f& v) const { return std::atan2(x * v.y - y * v.x, x * v.x + y * v.y); }

guiVec2f& guiVec2f::normalize() {
    const float len = length();
    if (len > 0) {
        x /= len;
        y /= len;
    }
    return *this;
}

// Keeps the direction and sets the length. A zero vector has no direction and is left unchanged.
guiVec2f& guiVec2f::scale(float newLength) {
    const float len = length();
    if (len > 0) {
        x = x / len * newLength;
        y = y / len * newLength;
    }
    return *this;
}

// Turns the unit vector a quarter turn: (2, 0) gives (0, 1). A zero vector gives (0, 0).
guiVec2f guiVec2f::getPerpendicular() const {
    const float len = length();
    if (len > 0) {
        return guiVec2f(-y / len, x / len);
    }
    return guiVec2f();
}

guiVec2f guiVec2f::perpendiculared() const { return getPerpendicular(); }

guiVec2f& guiVec2f::perpendicular() {
    const float len = length();
    if (len > 0) {
        set(-y / len, x / len);
    }
    return *this;
}

guiVec2f& guiVec2f::rotate(float degrees) {
    return rotateRad(static_cast<float>(degrees * kRadiansPerDegree));
}

guiVec2f& guiVec2f::rotate(float degrees, const guiVec2f& pivot) {
    return rotateRad(static_cast<float>(degrees * kRadiansPerDegree), pivot);
}

guiVec2f& guiVec2f::rotateRad(float radians) {
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    // Standard rotation matrix. Example: (1, 0) by 90 degrees gives about (0, 1).
    return set(x * c - y * s, x * s + y * c);
}

guiVec2f& guiVec2f::rotateRad(float radians, const guiVec2f& pivot) {
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const float dx = x - pivot.x;
    const float dy = y - pivot.y;
    // Rotates the offset from the pivot, then adds the pivot back. Example: (2, 1) by 90 degrees
    // about (1, 1) has offset (1, 0) and gives (1, 2).
    return set(dx * c - dy * s + pivot.x, dx * s + dy * c + pivot.y);
}

SDL_Point guiVec2f::toSDL() const { return SDL_Point{guiRoundToInt(x), guiRoundToInt(y)}; }

// ---- segment against circle

bool guiLineCircleIntersec(guiVec2f start, guiVec2f end, guiVec2f centre, float radius) {
    // Solves |f + u*d|^2 = r^2 for u, where u from 0 to 1 runs along the segment. Example:
    // (0,0)-(2,0) against centre (1,0) with r 0.5 gives a=4, b=-4, c=0.75 and u1=0.25, a crossing.
    const guiVec2f d = end - start;
    const guiVec2f f = start - centre;
    const float a = d.dot(d);
    const float b = 2 * f.dot(d);
    const float c = f.dot(f) - radius * radius;
    const float discriminant = b * b - 4 * a * c;
    // A negative discriminant means the whole line misses the circle.
    if (discriminant < 0) {
        return false;
    }
    const float s = std::sqrt(discriminant);
    const float u1 = (-b - s) / (2 * a);
    const float u2 = (-b + s) / (2 * a);
    // Only roots inside [0, 1] count, so a segment lying wholly inside the circle gives false.
    if (u1 >= 0 && u1 <= 1) {
        return true;
    }
    return u2 >= 0 && u2 <= 1;
}

// ---- Catmull-Rom

float guiCatmul::getT(float t, const guiVec2f& a, const guiVec2f& b) const {
    // Adds |b - a|^alpha to t: the knot spacing of the curve. Example: a=(0,0), b=(3,4) with alpha
    // 0.5 adds sqrt(5).
    const float squared = std::pow(b.x - a.x, 2.0f) + std::pow(b.y - a.y, 2.0f);
    return std::pow(std::pow(squared, 0.5f), alpha) + t;
}

void guiCatmul::catmulRom() {
    // Each call replaces the previous samples.
    curve.clear();
    const guiVec2f p0(controlPoints[0]);
    const guiVec2f p1(controlPoints[1]);
    const guiVec2f p2(controlPoints[2]);
    const guiVec2f p3(controlPoints[3]);

    const float t0 = 0;
    const float t1 = getT(t0, p0, p1);
    const float t2 = getT(t1, p1, p2);
    const float t3 = getT(t2, p2, p3);

    // Samples t in [t1, t2), so the first point is p1 and p2 itself is not emitted. The step is
    // (t2 - t1) / stepCount, which gives about stepCount points.
    for (float t = t1; t < t2;) {
        // Three linear blends, then two, then one: the pyramid evaluation of the curve at t.
        const guiVec2f a1 = p0 * (t1 - t) / (t1 - t0) + p1 * (t - t0) / (t1 - t0);
        const guiVec2f a2 = p1 * (t2 - t) / (t2 - t1) + p2 * (t - t1) / (t2 - t1);
        const guiVec2f a3 = p2 * (t3 - t) / (t3 - t2) + p3 * (t - t2) / (t3 - t2);
        const guiVec2f b1 = a1 * (t2 - t) / (t2 - t0) + a2 * (t - t0) / (t2 - t0);
        const guiVec2f b2 = a2 * (t3 - t) / (t3 - t1) + a3 * (t - t1) / (t3 - t1);
        curve.push_back(b1 * (t2 - t) / (t2 - t1) + b2 * (t - t1) / (t2 - t1));

        // A step that does not move t forward (stepCount not positive, NaN,
        // or too large) would never end the loop: stop after this point.
        const float next = t + (t2 - t1) / stepCount;
        if (!(next > t)) {
            break;
        }
        t = next;
    }
}
