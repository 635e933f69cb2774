#pragma once

// Three-component float vector: points, directions, tangents and normals.
// 2-D work keeps z at 0; z only matters in cross products and axis rotations.

class guiVec2f;

class ofVec3f {
public:
    float x;
    float y;
    float z;

    constexpr ofVec3f() : x(0), y(0), z(0) {}
    constexpr ofVec3f(float x, float y, float z) : x(x), y(y), z(z) {}
    ofVec3f(const guiVec2f& v);  // (v.x, v.y, 0); implicit like the other point conversions

    static ofVec3f zero() { return ofVec3f(); }

    ofVec3f& set(float x, float y, float z);
    ofVec3f& set(const ofVec3f& v);

    ofVec3f operator+(const ofVec3f& v) const { return ofVec3f(x + v.x, y + v.y, z + v.z); }
    ofVec3f operator-(const ofVec3f& v) const { return ofVec3f(x - v.x, y - v.y, z - v.z); }
    ofVec3f operator*(float s) const { return ofVec3f(x * s, y * s, z * s); }
    ofVec3f& operator+=(const ofVec3f& v);
    ofVec3f& operator-=(const ofVec3f& v);
    // Exact comparison: a NaN component makes two vectors unequal, even the same one.
    bool operator==(const ofVec3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const ofVec3f& v) const { return !(*this == v); }

    float length() const;
    float lengthSquared() const;
    float distance(const ofVec3f& v) const;
    float dot(const ofVec3f& v) const;
    // Angle between the two directions in degrees (0..180).
    float angle(const ofVec3f& v) const;

    ofVec3f getCrossed(const ofVec3f& v) const;
    ofVec3f& normalize();
    ofVec3f getNormalized() const;
    ofVec3f getInterpolated(const ofVec3f& v, float p) const;
    ofVec3f getMiddle(const ofVec3f& v) const;

    // Rotation by `angle` degrees about an axis through the origin (or through
    // `pivot`); with the axis (0, 0, 1) a positive angle turns +x towards +y.
    ofVec3f& rotate(float angle, const ofVec3f& axis);
    ofVec3f& rotate(float angle, const ofVec3f& pivot, const ofVec3f& axis);
};

ofVec3f operator*(float s, const ofVec3f& v);

namespace of {
namespace Point {
// Zero vector kept for code written against the point type's constant.
constexpr ofVec3f None{};
}  // namespace Point
}  // namespace of
