/*
 * Checks the scalar helpers, guiVec2f, the circle and segment intersection tests and the guiCatmul
 * sampler against exact or tolerance-bound results. The edge cases covered are empty and reversed
 * ranges, NaN, signed zero, division by zero, int overflow and steps that do not advance.
 * Table-driven tests pair each computed value with its expected one and a label that gtest prints
 * when they differ. Most checks use EXPECT_EQ, so they fix rounding as well as rules.
 * EXPECT_FLOAT_EQ and EXPECT_NEAR appear where trigonometry or curve sampling leaves float error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry/GUI_Math.h"

namespace {

// Quiet NaN used as input to show how each helper propagates or absorbs it.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// One table row: a label, the value the helper returned while the array was built, and the exact
// value it must equal.
struct ScalarCase {
    const char* what;
    float actual;
    float expected;
};

// Exact results: each value here is fully determined by the helpers' rules.
TEST(GUI_Math, ScalarEdgeCases) {
    // Worked numbers: guiMap(15, 0, 10, 0, 100, false) is 15/10 of the way, giving 150. Clamping
    // gives 100. guiWrap treats the range as half-open, so 370 and -10 land on 10 and 350 and 360
    // lands on 0. guiAngleDifferenceDegrees(170, -170) turns -340 into 20, and a half turn gives
    // -180, not 180. guiDist(1, 2, 3, 3, 5, 9) has differences 2, 3 and 6, so sqrt(49) is 7. The
    // guiRadToDeg row builds its expected value from a double product cast to float, so the float
    // result must round the same way.
    const ScalarCase cases[] = {
        {"guiMap empty input range", guiMap(5, 2, 2, 10, 20, false), 10},
        {"guiMap range narrower than epsilon", guiMap(5, 2, 2 + 1e-7f, 10, 20, true), 10},
        {"guiMap clamped", guiMap(15, 0, 10, 0, 100, true), 100},
        {"guiMap unclamped", guiMap(15, 0, 10, 0, 100, false), 150},
        {"guiMap reversed output below", guiMap(-5, 0, 10, 100, 0, true), 100},
        {"guiMap reversed output above", guiMap(15, 0, 10, 100, 0, true), 0},
        {"guiMap clamp below", guiMap(-5, 0, 10, 0, 100, true), 0},
        {"guiClamp min above max, low", guiClamp(5, 10, 0), 10},
        {"guiClamp min above max, high", guiClamp(15, 10, 0), 0},
        {"guiClamp inside", guiClamp(0.5f, 0, 1), 0.5f},
        {"guiWrap above", guiWrap(370, 0, 360), 10},
        {"guiWrap below", guiWrap(-10, 0, 360), 350},
        {"guiWrap upper bound maps to lower", guiWrap(360, 0, 360), 0},
        {"guiWrap empty range gives to", guiWrap(7, 5, 5), 5},
        {"guiWrap swapped bounds", guiWrap(370, 360, 0), 10},
        {"guiWrap inside unchanged", guiWrap(123.25f, 0, 360), 123.25f},
        {"guiAngleDifferenceDegrees across 180", guiAngleDifferenceDegrees(170, -170), 20},
        {"guiAngleDifferenceDegrees half turn", guiAngleDifferenceDegrees(0, 180), -180},
        {"guiLerpDegrees not wrapped", guiLerpDegrees(170, -170, 1), 190},
        {"guiNormalize equal bounds above", guiNormalize(4, 3, 3), 1},
        {"guiNormalize equal bounds below", guiNormalize(2, 3, 3), 0},
        {"guiNormalize inside", guiNormalize(5, 0, 10), 0.5f},
        {"guiLerp extrapolates", guiLerp(10, 20, 1.5f), 25},
        {"guiMin tie gives b", guiMin(-0.0f, 0.0f), 0.0f},
        {"guiDist", guiDist(0, 0, 3, 4), 5},
        {"guiDist 3-D", guiDist(1, 2, 3, 3, 5, 9), 7},
        {"guiDistSquared", guiDistSquared(0, 0, 3, 4), 25},
        {"guiDegToRad", guiDegToRad(180), 3.1415927f},
        {"guiRadToDeg", guiRadToDeg(3.1415927f), static_cast<float>(3.1415927f * 57.29577951308232)},
    };
    for (const ScalarCase& c : cases) {
        // EXPECT_EQ treats -0.0f and 0.0f as equal, so the guiMin tie row passes either way; only
        // the signbit check below tells which argument a tie returns.
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

TEST(GUI_Math, NotANumberAndSignedZero) {
    // guiClamp passes NaN through instead of mapping it to a bound.
    EXPECT_TRUE(std::isnan(guiClamp(kNaN, 0, 1)));
    // With equal bounds the results fit a division by a zero span: 1/0 and -1/0 give plus or minus
    // infinity, which clamp to 1 and 0 in the table above, but 0/0 gives NaN.
    EXPECT_TRUE(std::isnan(guiNormalize(3, 3, 3)));  // 0 / 0 is not guarded
    // Every comparison with NaN is false, so NaN is never in range.
    EXPECT_FALSE(guiInRange(kNaN, 0.0f, 1.0f));
    EXPECT_TRUE(std::signbit(guiMin(0.0f, -0.0f)));  // tie gives b
    // Negative zero and NaN both count as sign 0, while any nonzero value, however tiny, gets its
    // sign.
    EXPECT_EQ(guiSign(-0.0f), 0);
    EXPECT_EQ(guiSign(kNaN), 0);
    EXPECT_EQ(guiSign(-2.5f), -1);
    EXPECT_EQ(guiSign(1e-30f), 1);
    // Swapping the bounds gives the same wrap as the ordered range.
    EXPECT_EQ(guiWrap(12, 360, 0), guiWrap(12, 0, 360));
}

TEST(GUI_Math, InRangeIncludesBothEnds) {
    // Both ends are included, for int and float overloads alike.
    EXPECT_TRUE(guiInRange(5, 5, 10));
    EXPECT_TRUE(guiInRange(10, 5, 10));
    EXPECT_FALSE(guiInRange(11, 5, 10));
    EXPECT_TRUE(guiInRange(10.0f, 5.0f, 10.0f));
    EXPECT_FALSE(guiInRange(4.999f, 5.0f, 10.0f));
}

TEST(GUI_Math, NextPow2) {
    // Non-positive input gives 1, and an exact power of two is returned unchanged.
    EXPECT_EQ(guiNextPow2(-7), 1);
    EXPECT_EQ(guiNextPow2(0), 1);
    EXPECT_EQ(guiNextPow2(1), 1);
    EXPECT_EQ(guiNextPow2(5), 8);
    EXPECT_EQ(guiNextPow2(8), 8);
    EXPECT_EQ(guiNextPow2(1 << 30), 1 << 30);
}

// Above 2^30 no int power of two qualifies: the call must still return.
TEST(GUI_Math, NextPow2AboveLargestPowerEnds) {
    // 0 here means that no int power of two qualifies, and the call returns rather than looping or
    // overflowing.
    EXPECT_EQ(guiNextPow2((1 << 30) + 1), 0);
    EXPECT_EQ(guiNextPow2(std::numeric_limits<int>::max()), 0);
}

TEST(GUI_Math, Vec2fArithmetic) {
    const guiVec2f a(3, 4);
    const guiVec2f b(1, -2);
    EXPECT_EQ(a + b, guiVec2f(4, 2));
    EXPECT_EQ(a - b, guiVec2f(2, 6));
    // Vector times vector multiplies component-wise: (3*1, 4*-2).
    EXPECT_EQ(a * b, guiVec2f(3, -8));
    EXPECT_EQ(a * 2.0f, guiVec2f(6, 8));
    EXPECT_EQ(a / 2.0f, guiVec2f(1.5f, 2));
    EXPECT_EQ(a.length(), 5);
    EXPECT_EQ(a.lengthSquared(), 25);
    EXPECT_EQ(a.dot(b), -5);
    // The difference is (2, 6), so the distance is sqrt(4 + 36).
    EXPECT_EQ(a.distance(b), std::sqrt(40.0f));
    EXPECT_EQ(a.squareDistance(b), 40);
    EXPECT_EQ(a.getMiddle(b), guiVec2f(2, 1));
    // The ofVec3f constructor drops z, and the SDL_Point constructor takes both ints.
    EXPECT_EQ(guiVec2f(ofVec3f(7, 8, 9)), guiVec2f(7, 8));
    EXPECT_EQ(guiVec2f(SDL_Point{-3, 12}), guiVec2f(-3, 12));

    guiVec2f c(3, 4);
    c += b;
    EXPECT_EQ(c, guiVec2f(4, 2));
    c -= b;
    EXPECT_EQ(c, a);
}

TEST(GUI_Math, Vec2fDivisionByZero) {
    guiVec2f v(3, -4);
    // Compound division by zero leaves the vector as it was.
    v /= 0.0f;
    EXPECT_EQ(v, guiVec2f(3, -4));
    v /= 2.0f;
    EXPECT_EQ(v, guiVec2f(1.5f, -2));

    // Plain operator/ by zero, unlike /=, really divides and gives non-finite components.
    const guiVec2f divided = guiVec2f(3, -4) / 0.0f;
    EXPECT_FALSE(std::isfinite(divided.x));
    EXPECT_FALSE(std::isfinite(divided.y));
}

TEST(GUI_Math, Vec2fZeroVectorStaysUnchanged) {
    guiVec2f zero;
    // A zero vector has no direction, so normalize, scale and both perpendicular forms return it
    // unchanged instead of dividing by its zero length.
    EXPECT_EQ(zero.normalize(), guiVec2f(0, 0));
    EXPECT_EQ(zero.scale(5), guiVec2f(0, 0));
    EXPECT_EQ(zero.perpendicular(), guiVec2f(0, 0));
    EXPECT_EQ(zero.getPerpendicular(), guiVec2f(0, 0));

    // The perpendicular is the unit vector turned a quarter counterclockwise: (2, 0) becomes (0,
    // 2)/2. Likewise (0, 3) becomes (-3, 0)/3 on the next lines.
    EXPECT_EQ(guiVec2f(2, 0).getPerpendicular(), guiVec2f(0, 1));
    EXPECT_EQ(guiVec2f(2, 0).perpendiculared(), guiVec2f(0, 1));
    guiVec2f v(0, 3);
    EXPECT_EQ(v.perpendicular(), guiVec2f(-1, 0));
    EXPECT_EQ(guiVec2f(3, 4).normalize(), guiVec2f(0.6f, 0.8f));
    // scale sets the length, and a negative length reverses the direction: the unit vector (0.6,
    // 0.8) times -10.
    EXPECT_EQ(guiVec2f(3, 4).scale(-10), guiVec2f(-6, -8));
}

TEST(GUI_Math, Vec2fMatchIsStrict) {
    const guiVec2f v(1, 1);
    // A difference of about 5e-5 in each coordinate lies inside the tolerance.
    EXPECT_TRUE(v.match(guiVec2f(1.00005f, 0.99995f), kGuiMatchTolerance));
    // A difference of exactly the tolerance does not match.
    EXPECT_FALSE(guiVec2f(0, 0).match(guiVec2f(kGuiMatchTolerance, 0), kGuiMatchTolerance));
    EXPECT_FALSE(v.match(guiVec2f(1, 1.1f), kGuiMatchTolerance));
}

TEST(GUI_Math, Vec2fAngles) {
    const guiVec2f x(1, 0);
    // The angle is signed and counterclockwise-positive, with the opposite direction giving 180
    // rather than -180.
    EXPECT_FLOAT_EQ(x.angle(guiVec2f(0, 1)), 90);
    EXPECT_FLOAT_EQ(x.angle(guiVec2f(0, -1)), -90);
    EXPECT_FLOAT_EQ(x.angle(guiVec2f(-1, 0)), 180);
    EXPECT_FLOAT_EQ(x.angleRad(guiVec2f(0, 1)), 1.5707964f);
}

TEST(GUI_Math, Vec2fRotation) {
    guiVec2f v(1, 0);
    v.rotate(90);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_FLOAT_EQ(v.y, 1);

    guiVec2f w(2, 1);
    // Rotating about a pivot: (2, 1) is (1, 0) from (1, 1), turns to (0, 1), and lands on (1, 2).
    w.rotate(90, guiVec2f(1, 1));
    EXPECT_NEAR(w.x, 1, 1e-6);
    EXPECT_FLOAT_EQ(w.y, 2);

    guiVec2f r(0, 2);
    // A negative angle turns clockwise, taking (0, 2) to (2, 0).
    r.rotateRad(-1.5707964f);
    EXPECT_FLOAT_EQ(r.x, 2);
    EXPECT_NEAR(r.y, 0, 1e-6);

    // Rotation and angle agree on the sense of a positive turn.
    guiVec2f turned(1, 0);
    turned.rotate(30);
    EXPECT_FLOAT_EQ(guiVec2f(1, 0).angle(turned), 30);
}

TEST(GUI_Math, Vec2fToSDLRoundsHalvesAwayFromZero) {
    // Halves round away from zero in both directions: 2.5 gives 3 and -2.5 gives -3.
    const SDL_Point p = guiVec2f(2.5f, -2.5f).toSDL();
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -3);
    const SDL_Point q = guiVec2f(2.49f, -0.4f).toSDL();
    EXPECT_EQ(q.x, 2);
    EXPECT_EQ(q.y, 0);
    // Beyond the int range the coordinates saturate instead of overflowing.
    const SDL_Point far = guiVec2f(1e20f, -1e20f).toSDL();
    EXPECT_EQ(far.x, std::numeric_limits<int>::max());
    EXPECT_EQ(far.y, std::numeric_limits<int>::min());
    // NaN converts to 0.
    EXPECT_EQ(guiVec2f(kNaN, 0).toSDL().x, 0);
}

TEST(GUI_Math, Vec2fPanAnimationHooksDoNothing) {
    guiVec2f v(4, 5);
    // moveToTarget, update and isReachTarget leave the vector still and report no progress or
    // arrival.
    v.moveToTarget(100, 100);
    EXPECT_FALSE(v.update());
    EXPECT_FALSE(v.isReachTarget());
    EXPECT_EQ(v, guiVec2f(4, 5));
}

TEST(GUI_Math, LineCircleIntersection) {
    const guiVec2f centre(0, 0);
    // Crossing the boundary.
    EXPECT_TRUE(guiLineCircleIntersec(guiVec2f(-5, 0), guiVec2f(0, 0), centre, 2));
    // Tangent at a point between the ends.
    EXPECT_TRUE(guiLineCircleIntersec(guiVec2f(-5, 2), guiVec2f(5, 2), centre, 2));
    // Wholly inside and wholly outside.
    EXPECT_FALSE(guiLineCircleIntersec(guiVec2f(-1, 0), guiVec2f(1, 0), centre, 2));
    EXPECT_FALSE(guiLineCircleIntersec(guiVec2f(-5, 3), guiVec2f(5, 3), centre, 2));
    EXPECT_FALSE(guiLineCircleIntersec(guiVec2f(3, 0), guiVec2f(5, 0), centre, 2));
    // A zero-length segment, even on the boundary.
    EXPECT_FALSE(guiLineCircleIntersec(guiVec2f(2, 0), guiVec2f(2, 0), centre, 2));
}

TEST(GUI_Math, SegmentIntersectionCrossing) {
    // out starts at a sentinel so a missed write would show.
    guiVec2f out(-1, -1);
    ASSERT_TRUE(
        guiLineSegmentIntersection(guiVec2f(0, 0), guiVec2f(4, 4), guiVec2f(0, 4), guiVec2f(4, 0), out));
    EXPECT_FLOAT_EQ(out.x, 2);
    EXPECT_FLOAT_EQ(out.y, 2);

    ASSERT_TRUE(
        guiLineSegmentIntersection(guiVec2f(1, 0), guiVec2f(1, 10), guiVec2f(-2, 3), guiVec2f(6, 3), out));
    EXPECT_FLOAT_EQ(out.x, 1);
    EXPECT_FLOAT_EQ(out.y, 3);
}

TEST(GUI_Math, SegmentIntersectionNoCrossingLeavesOut) {
    struct Case {
        const char* what;
        guiVec2f p1, p2, p3, p4;
    };
    // None of these count as a crossing, including collinear overlap and lines that would meet
    // outside both segments.
    const Case cases[] = {
        {"disjoint", {0, 0}, {1, 1}, {3, 0}, {4, 1}},
        {"parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}},
        {"collinear overlapping", {0, 0}, {4, 0}, {2, 0}, {6, 0}},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {0, 4}, {1, 3}},
        {"zero-length segment", {1, 1}, {1, 1}, {0, 0}, {2, 2}},
    };
    for (const Case& c : cases) {
        guiVec2f out(-7, -7);
        EXPECT_FALSE(guiLineSegmentIntersection(c.p1, c.p2, c.p3, c.p4, out)) << c.what;
        // On false, out keeps its sentinel, so callers can rely on it being untouched.
        EXPECT_EQ(out, guiVec2f(-7, -7)) << c.what;
    }
}

// The side tests are "strictly below the line" against "not below": an end
// lying exactly on the other segment's line counts as not below. So touching
// segments cross or not depending on their direction.
TEST(GUI_Math, SegmentIntersectionFollowsTheSideFormulaForTouches) {
    guiVec2f out(-7, -7);
    // A T: bar along y = 0 from left to right; side values below c mean y < 0.
    EXPECT_TRUE(
        guiLineSegmentIntersection(guiVec2f(0, 0), guiVec2f(4, 0), guiVec2f(2, 0), guiVec2f(2, -3), out));
    EXPECT_EQ(out, guiVec2f(2, 0));
    // Reset the sentinel, since the call above wrote (2, 0).
    out.set(-7, -7);
    EXPECT_FALSE(
        guiLineSegmentIntersection(guiVec2f(0, 0), guiVec2f(4, 0), guiVec2f(2, 0), guiVec2f(2, 3), out));
    EXPECT_EQ(out, guiVec2f(-7, -7));

    // A V meeting end to end counts one way round and not the other.
    EXPECT_TRUE(
        guiLineSegmentIntersection(guiVec2f(0, 0), guiVec2f(2, 2), guiVec2f(2, 2), guiVec2f(4, 0), out));
    EXPECT_EQ(out, guiVec2f(2, 2));
    out.set(-7, -7);
    EXPECT_FALSE(
        guiLineSegmentIntersection(guiVec2f(2, 2), guiVec2f(0, 0), guiVec2f(4, 0), guiVec2f(2, 2), out));
    EXPECT_EQ(out, guiVec2f(-7, -7));
}

TEST(GUI_Math, SegmentIntersectionWritesOnlyXAndYOfVec3f) {
    ofVec3f out(0, 0, 42);
    ASSERT_TRUE(guiLineSegmentIntersection(ofVec3f(0, 0, 5), ofVec3f(4, 4, 5), ofVec3f(0, 4, 5),
                                           ofVec3f(4, 0, 5), out));
    // Only x and y are written: out keeps its own z of 42, not the inputs' z of 5.
    EXPECT_EQ(out, ofVec3f(2, 2, 42));
}

TEST(GUI_Math, CatmulRomCollinearPointsStayOnTheLine) {
    // Four evenly spaced collinear control points; the curve is sampled between the second and
    // third.
    guiCatmul catmul;
    catmul.stepCount = 4;
    catmul.alpha = 0.5f;
    catmul.controlPoints[0] = SDL_Point{0, 0};
    catmul.controlPoints[1] = SDL_Point{10, 0};
    catmul.controlPoints[2] = SDL_Point{20, 0};
    catmul.controlPoints[3] = SDL_Point{30, 0};
    catmul.catmulRom();

    // Four steps; rounding of the summed parameter may leave room for a
    // fifth sample a hair before p2.
    ASSERT_GE(catmul.curve.size(), 4u);
    ASSERT_LE(catmul.curve.size(), 5u);
    // Sampling starts exactly at the second control point.
    EXPECT_EQ(catmul.curve.front(), guiVec2f(10, 0));
    // With even spacing, the middle sample of four steps lies halfway between 10 and 20 in x.
    EXPECT_NEAR(catmul.curve[2].x, 15, 1e-3);
    // Starts below the first sample at 10, so the first increase check always holds.
    float previousX = 0;
    for (const guiVec2f& p : catmul.curve) {
        EXPECT_NEAR(p.y, 0, 1e-4);
        EXPECT_GE(p.x, 10 - 1e-4);
        EXPECT_LE(p.x, 20);
        // Samples advance strictly along x, with no repeats or backtracking.
        EXPECT_GT(p.x, previousX);
        previousX = p.x;
    }

    // Running again starts from an empty curve.
    catmul.catmulRom();
    // A second run yields the same bounded count, so the curve is rebuilt, not appended to.
    EXPECT_LE(catmul.curve.size(), 5u);
}

// A step that does not advance t must not hang the sampler.
TEST(GUI_Math, CatmulRomEndsForStepsThatDoNotAdvance) {
    guiCatmul catmul;
    catmul.alpha = 0.5f;
    catmul.controlPoints[0] = SDL_Point{0, 0};
    catmul.controlPoints[1] = SDL_Point{100, 0};
    catmul.controlPoints[2] = SDL_Point{200, 50};
    catmul.controlPoints[3] = SDL_Point{300, 0};
    // Zero, negative, overflowing, infinite and NaN step counts each make a step that cannot move
    // t forward; the sampler must stop with at most one sample.
    for (float stepCount : {0.0f, -3.0f, 1e30f, std::numeric_limits<float>::infinity(), kNaN}) {
        catmul.stepCount = stepCount;
        catmul.catmulRom();
        EXPECT_LE(catmul.curve.size(), 1u) << stepCount;
    }
}

}  // namespace
