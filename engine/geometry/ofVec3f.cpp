/*
 * Implements the vector operations; mutators return *this so calls chain, and the const get forms
 * work on a copy. Angles cross the interface in degrees and are converted with the two double
 * constants around the trigonometric calls.
 */
#include "engine/geometry/ofVec3f.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/GUI_Math.h"

namespace {
// π/180 and its inverse, kept in double so each conversion is rounded to float only once.
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
}  // namespace

ofVec3f::ofVec3f(const guiVec2f& v) : x(v.x), y(v.y), z(0) {}

ofVec3f& ofVec3f::set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
    return *this;
}

ofVec3f& ofVec3f::set(const ofVec3f& v) { return set(v.x, v.y, v.z); }

ofVec3f& ofVec3f::operator+=(const ofVec3f& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

ofVec3f& ofVec3f::operator-=(const ofVec3f& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

ofVec3f operator*(float s, const ofVec3f& v) { return v * s; }

float ofVec3f::length() const { return std::sqrt(lengthSquared()); }

float ofVec3f::lengthSquared() const { return x * x + y * y + z * z; }

float ofVec3f::distance(const ofVec3f& v) const { return (*this - v).length(); }

float ofVec3f::dot(const ofVec3f& v) const { return x * v.x + y * v.y + z * v.z; }

float ofVec3f::angle(const ofVec3f& v) const {
    // Rounding can push the dot product of two unit vectors just past +-1,
    // where acos would give NaN for (anti)parallel directions.
    const float cosine = std::clamp(getNormalized().dot(v.getNormalized()), -1.0f, 1.0f);
    // A zero vector stays zero when normalized, so its dot product is 0 and the angle comes out as
    // 90 degrees.
    return static_cast<float>(std::acos(cosine) * kDegreesPerRadian);
}

ofVec3f ofVec3f::getCrossed(const ofVec3f& v) const {
    return ofVec3f(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

ofVec3f& ofVec3f::normalize() {
    const float len = length();
    // A zero-length vector is left as it is rather than divided by zero.
    if (len > 0) {
        x /= len;
        y /= len;
        z /= len;
    }
    return *this;
}

ofVec3f ofVec3f::getNormalized() const {
    ofVec3f copy(*this);
    return copy.normalize();
}

ofVec3f ofVec3f::getInterpolated(const ofVec3f& v, float p) const {
    // p = 0 gives this vector and p = 1 gives v; values outside 0..1 extrapolate. Example: (0, 0,
    // 0) to (4, 0, 0) at p = 0.25 is (1, 0, 0).
    return ofVec3f(x * (1 - p) + v.x * p, y * (1 - p) + v.y * p, z * (1 - p) + v.z * p);
}

ofVec3f ofVec3f::getMiddle(const ofVec3f& v) const {
    return ofVec3f((x + v.x) / 2, (y + v.y) / 2, (z + v.z) / 2);
}

ofVec3f& ofVec3f::rotate(float angle, const ofVec3f& axis) {
    const ofVec3f u = axis.getNormalized();
    const float a = static_cast<float>(angle * kRadiansPerDegree);
    const float s = std::sin(a);
    const float c = std::cos(a);
    const float k = 1 - c;

    // Axis-angle rotation matrix applied row by row; all three results read the old x, y and z
    // before set writes them. Example: (1, 0, 0) turned 90 degrees about (0, 0, 1) has c = 0, s =
    // 1 and gives (0, 1, 0).
    const float nx = x * (u.x * u.x * k + c) + y * (u.x * u.y * k - u.z * s) + z * (u.x * u.z * k + u.y * s);
    const float ny = x * (u.y * u.x * k + u.z * s) + y * (u.y * u.y * k + c) + z * (u.y * u.z * k - u.x * s);
    const float nz = x * (u.z * u.x * k - u.y * s) + y * (u.z * u.y * k + u.x * s) + z * (u.z * u.z * k + c);
    return set(nx, ny, nz);
}

ofVec3f& ofVec3f::rotate(float angle, const ofVec3f& pivot, const ofVec3f& axis) {
    *this -= pivot;
    rotate(angle, axis);
    *this += pivot;
    return *this;
}
