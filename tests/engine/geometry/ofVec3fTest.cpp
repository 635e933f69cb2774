/*
 * Unit tests for ofVec3f, a three-float vector, and GUI_Math's point constant. They check that the
 * type has no padding, construction from guiVec2f with z set to 0, arithmetic, length, distance
 * and dot product, inequality of NaN with itself, normalizing a zero vector, cross products,
 * angles in degrees that stay finite for parallel directions, interpolation beyond the endpoints,
 * and rotation about an axis or a pivot, mostly with exact single-precision results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/ofVec3f.h"

namespace {

TEST(ofVec3f, ConstructionAndLayout) {
    static_assert(sizeof(ofVec3f) == 3 * sizeof(float), "three floats, nothing between");
    EXPECT_EQ(ofVec3f(), ofVec3f(0, 0, 0));
    EXPECT_EQ(ofVec3f::zero(), ofVec3f(0, 0, 0));
    EXPECT_EQ(of::Point::None, ofVec3f(0, 0, 0));
    EXPECT_EQ(ofVec3f(guiVec2f(1.5f, -2)), ofVec3f(1.5f, -2, 0));

    ofVec3f v;
    // set returns the vector itself, so calls can be chained.
    EXPECT_EQ(&v.set(1, 2, 3), &v);
    EXPECT_EQ(v, ofVec3f(1, 2, 3));
    v.set(ofVec3f(4, 5, 6));
    EXPECT_EQ(v, ofVec3f(4, 5, 6));
}

TEST(ofVec3f, ArithmeticAndMeasures) {
    const ofVec3f a(1, 2, 3);
    const ofVec3f b(4, -6, 8);
    EXPECT_EQ(a + b, ofVec3f(5, -4, 11));
    EXPECT_EQ(a - b, ofVec3f(-3, 8, -5));
    EXPECT_EQ(a * 2.0f, ofVec3f(2, 4, 6));
    EXPECT_EQ(2.0f * a, ofVec3f(2, 4, 6));
    ofVec3f c = a;
    c += b;
    EXPECT_EQ(c, ofVec3f(5, -4, 11));
    c -= b;
    EXPECT_EQ(c, a);

    // The components 2, 3 and 6 make the length exactly 7 (4 + 9 + 36 = 49); the distance case
    // uses the same difference, and the dot is 4 - 12 + 24 = 16.
    EXPECT_EQ(ofVec3f(2, 3, 6).length(), 7);
    EXPECT_EQ(ofVec3f(2, 3, 6).lengthSquared(), 49);
    EXPECT_EQ(ofVec3f(1, 1, 1).distance(ofVec3f(3, 4, 7)), 7);
    EXPECT_EQ(a.dot(b), 16);
    EXPECT_EQ(a.getMiddle(b), ofVec3f(2.5f, -2, 5.5f));
}

TEST(ofVec3f, NaNIsUnequalToItself) {
    const ofVec3f v(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    EXPECT_FALSE(v == v);
    EXPECT_TRUE(v != v);
    EXPECT_TRUE(ofVec3f(1, 2, 3) != ofVec3f(1, 2, 4));
}

TEST(ofVec3f, NormalizeAndCross) {
    ofVec3f zero;
    // A zero vector normalizes to zero instead of dividing by its zero length.
    EXPECT_EQ(zero.normalize(), ofVec3f());
    EXPECT_EQ(ofVec3f().getNormalized(), ofVec3f());
    EXPECT_EQ(ofVec3f(3, 4, 0).getNormalized(), ofVec3f(0.6f, 0.8f, 0));
    ofVec3f v(3, 4, 0);
    v.normalize();
    EXPECT_EQ(v, ofVec3f(0.6f, 0.8f, 0));

    EXPECT_EQ(ofVec3f(1, 0, 0).getCrossed(ofVec3f(0, 1, 0)), ofVec3f(0, 0, 1));
    EXPECT_EQ(ofVec3f(0, 1, 0).getCrossed(ofVec3f(1, 0, 0)), ofVec3f(0, 0, -1));
    // angle is in degrees.
    EXPECT_EQ(ofVec3f(1, 0, 0).angle(ofVec3f(0, 1, 0)), 90);
}

// Rounding can push the cosine of (anti)parallel directions past +-1;
// the angle must still be 0 or 180, not NaN.
TEST(ofVec3f, AngleOfParallelDirectionsIsFinite) {
    const ofVec3f v(0.1f, 0.7f, 0.3f);
    EXPECT_EQ(v.angle(v), 0);
    EXPECT_EQ(v.angle(v * -3.0f), 180);
}

TEST(ofVec3f, Interpolation) {
    const ofVec3f a(1, 2, 3);
    const ofVec3f b(5, 6, 7);
    EXPECT_EQ(a.getInterpolated(b, 0), a);
    EXPECT_EQ(a.getInterpolated(b, 1), b);
    EXPECT_EQ(a.getInterpolated(b, 0.5f), ofVec3f(3, 4, 5));
    // t outside 0..1 extrapolates: a + 2 * (b - a) = (9, 10, 11).
    EXPECT_EQ(a.getInterpolated(b, 2), ofVec3f(9, 10, 11));  // extrapolates
}

TEST(ofVec3f, RotationAboutAnAxis) {
    ofVec3f v(1, 0, 0);
    // rotate returns the vector itself.
    EXPECT_EQ(&v.rotate(90, ofVec3f(0, 0, 1)), &v);
    // The cosine of the single-precision quarter turn is not exactly 0.
    EXPECT_EQ(v.x, -4.371139e-8f);
    EXPECT_EQ(v.y, 1);
    EXPECT_EQ(v.z, 0);

    // An unnormalised axis is normalised first.
    ofVec3f w(0, 1, 0);
    // Axis (5, 0, 0) acts as the unit x axis, turning y onto z.
    w.rotate(90, ofVec3f(5, 0, 0));
    EXPECT_NEAR(w.y, 0, 1e-7);
    EXPECT_FLOAT_EQ(w.z, 1);
}

TEST(ofVec3f, RotationAboutAPivot) {
    ofVec3f v(2, 0, 0);
    // Relative to the pivot (1, 0, 0), the point is (1, 0, 0); a quarter turn about z makes it (0,
    // 1, 0), and adding the pivot back gives (1, 1, 0).
    v.rotate(90, ofVec3f(1, 0, 0), ofVec3f(0, 0, 1));
    EXPECT_NEAR(v.x, 1, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
    EXPECT_EQ(v.z, 0);
}

// A zero axis normalises to zero, which leaves only the cosine terms.
TEST(ofVec3f, RotationAboutAZeroAxisScalesByTheCosine) {
    ofVec3f v(2, -4, 6);
    v.rotate(60, ofVec3f());
    // The expected cosine is computed in float from the same angle, so the comparison can be
    // exact.
    const float c = std::cos(static_cast<float>(60 * 0.017453292519943295));
    EXPECT_EQ(v, ofVec3f(2 * c, -4 * c, 6 * c));
}

}  // namespace
