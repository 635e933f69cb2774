/*
 * Unit tests for guiRectangle, a float rectangle stored as x, y, width and height, where width and
 * height may be negative. They check construction and setters, that a rectangle with negative
 * sizes answers edge, area, containment, intersection and union queries as its standardized form
 * does, that containment is strict, and how scaling, growing, conversion to SDL_Rect and stream
 * output behave. Two helpers compare floats by bit pattern, so guiFloatMin, guiFloatMax and
 * growToInclude are matched exactly against std::fmin and std::fmax, signed zeros and NaN
 * included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

#include "engine/geometry/guiRectangle.h"

namespace {

// Compares the four stored fields exactly; EXPECT rather than ASSERT, so every mismatching field
// is reported.
void expectRect(const guiRectangle& r, float x, float y, float width, float height) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

TEST(guiRectangle, Construction) {
    expectRect(guiRectangle(), 0, 0, 0, 0);
    // An SDL_Rect's integer fields are taken over as they are, negative y included.
    expectRect(guiRectangle(SDL_Rect{1, -2, 3, 4}), 1, -2, 3, 4);
    guiRectangle r;
    // Only x and y of the vector are used; z is dropped.
    r.set(ofVec3f(5, 6, 7), 8, 9);
    expectRect(r, 5, 6, 8, 9);
    // setFromCenter(10, 10, 4, -6) keeps the size and its sign as given and moves the origin back
    // by half of it: x = 10 - 4/2 = 8, y = 10 - (-6)/2 = 13.
    r.setFromCenter(10, 10, 4, -6);
    expectRect(r, 8, 13, 4, -6);
    r.setFromCenter(ofVec3f(0, 0, 0), 2, 2);
    expectRect(r, -1, -1, 2, 2);
    const SDL_Rect sdl{7, 8, 9, 10};
    r.set(&sdl);
    expectRect(r, 7, 8, 9, 10);
}

// position is a cached member that set(other) does not copy; getPosition recomputes it from x and
// y and also stores it, so the field reads (9+1, 9-1, 0) afterwards.
TEST(guiRectangle, PositionIsRefreshedOnRead) {
    guiRectangle r(1, 2, 3, 4);
    guiRectangle other(9, 9, 9, 9);
    r.set(other);  // copies the four fields, not position
    r.translate(1, -1);
    EXPECT_EQ(r.getPosition(), ofVec3f(10, 8, 0));
    EXPECT_EQ(r.position, ofVec3f(10, 8, 0));
}

TEST(guiRectangle, NegativeSizes) {
    // (10, 10, -4, -6) spans x 6..10 and y 4..10; its center is (8, 7), and area 24 and perimeter
    // 2 * (4 + 6) = 20 come from the absolute sizes.
    guiRectangle r(10, 10, -4, -6);
    EXPECT_EQ(r.getMinX(), 6);
    EXPECT_EQ(r.getMaxX(), 10);
    EXPECT_EQ(r.getMinY(), 4);
    EXPECT_EQ(r.getMaxY(), 10);
    EXPECT_EQ(r.getCenter(), ofVec3f(8, 7, 0));
    EXPECT_EQ(r.getArea(), 24);
    EXPECT_EQ(r.getPerimeter(), 20);
    EXPECT_EQ(r.getAspectRatio(), 4.0f / 6.0f);
    EXPECT_FALSE(r.isStandardized());
    expectRect(r.getStandardized(), 6, 4, 4, 6);
    EXPECT_TRUE(r.inside(8, 7));
    r.standardize();
    expectRect(r, 6, 4, 4, 6);
    EXPECT_TRUE(r.isStandardized());
}

// Against the standardized box (6, 4, 4, 6), the probe overlaps in x 9..10 and y 9..10, giving (9,
// 9, 1, 1); the union spans x 6..14 and y 4..14, giving (6, 4, 8, 10); the line y = 7 crosses the
// box.
TEST(guiRectangle, NegativeAndStandardizedFormsAnswerAlike) {
    const guiRectangle negative(10, 10, -4, -6);
    const guiRectangle standard = negative.getStandardized();
    const guiRectangle probe(9, 9, 5, 5);
    EXPECT_EQ(negative.intersects(probe), standard.intersects(probe));
    expectRect(negative.getIntersection(probe), 9, 9, 1, 1);
    expectRect(negative.getUnion(probe), 6, 4, 8, 10);
    EXPECT_TRUE(negative.intersects(guiVec2f(0, 7), guiVec2f(20, 7)));
}

// A point on any edge is outside; only interior points count.
TEST(guiRectangle, InsideIsStrict) {
    const guiRectangle r(0, 0, 10, 10);
    EXPECT_TRUE(r.inside(5, 5));
    EXPECT_FALSE(r.inside(0, 5));
    EXPECT_FALSE(r.inside(10, 5));
    EXPECT_FALSE(r.inside(5, 10));
    EXPECT_FALSE(r.inside(-1, 5));
}

// Boxes that only touch along x = 10 do not intersect, yet getIntersection still returns the
// zero-width strip (10, 2, 0, 5) over the shared y range 2..7; with no overlap on one axis it
// returns the all-zero rectangle.
TEST(guiRectangle, SharedEdgeAndDisjointRectangles) {
    const guiRectangle a(0, 0, 10, 10);
    const guiRectangle sharing(10, 2, 5, 5);
    EXPECT_FALSE(a.intersects(sharing));
    expectRect(a.getIntersection(sharing), 10, 2, 0, 5);
    EXPECT_FALSE(a.intersects(guiRectangle(10, 10, 3, 3)));  // corner only

    const guiRectangle disjoint(20, 20, 5, 5);
    EXPECT_FALSE(a.intersects(disjoint));
    expectRect(a.getIntersection(disjoint), 0, 0, 0, 0);
    expectRect(a.getIntersection(guiRectangle(2, 20, 2, 2)), 0, 0, 0, 0);  // overlaps in x only

    EXPECT_TRUE(a.intersects(guiRectangle(9, 9, 5, 5)));
}

TEST(guiRectangle, IsEmpty) {
    // A box is empty only when both sizes are tiny in magnitude: a zero width with height 5 is not
    // empty, while sizes of 1e-8 or exactly kGuiFloatEpsilon are.
    EXPECT_FALSE(guiRectangle(3, 3, 0, 5).isEmpty());
    EXPECT_TRUE(guiRectangle(3, 3, 0, 0).isEmpty());
    EXPECT_TRUE(guiRectangle(3, 3, 1e-8f, -1e-8f).isEmpty());
    EXPECT_TRUE(guiRectangle(0, 0, kGuiFloatEpsilon, kGuiFloatEpsilon).isEmpty());
}

TEST(guiRectangle, ScaleFromCenter) {
    guiRectangle unchanged(0.1f, 0.2f, 0.3f, 0.7f);
    // A factor of 1 must leave even fractional fields exactly unchanged, since expectRect compares
    // exactly.
    unchanged.scaleFromCenter(1, 1);
    expectRect(unchanged, 0.1f, 0.2f, 0.3f, 0.7f);

    guiRectangle r(0, 0, 10, 4);
    // Scaling (0, 0, 10, 4) by 2 about its center (5, 2) gives size 20 by 8 and origin (5 - 10, 2
    // - 4) = (-5, -2), whereas scale() changes only the size.
    r.scaleFromCenter(2, 2);
    expectRect(r, -5, -2, 20, 8);

    guiRectangle s(0, 0, 10, 4);
    s.scale(2, 0.5f);
    expectRect(s, 0, 0, 20, 2);
}

TEST(guiRectangle, ScaleInTo) {
    guiRectangle r(0, 0, 10, 5);
    // The rectangle keeps its aspect ratio and its own center: 10 by 5 into 4 by 4 gives factor
    // 0.4, size 4 by 2, centered on (5, 2.5), so the origin is (3, 1.5), not the target's
    // position.
    r.scaleInTo(guiRectangle(100, 100, 4, 4));
    expectRect(r, 3, 1.5f, 4, 2);

    guiRectangle tiny(1, 1, 0, 0);
    tiny.scaleInTo(guiRectangle(0, 0, 4, 4));
    // A zero-size rectangle is left as it is.
    expectRect(tiny, 1, 1, 0, 0);
}

TEST(guiRectangle, GrowToInclude) {
    // The default rectangle counts its origin as a point, so including (5, 5) yields (0, 0, 5, 5).
    guiRectangle r;
    r.growToInclude(5, 5);
    expectRect(r, 0, 0, 5, 5);

    guiRectangle negative(10, 10, -4, -6);
    negative.growToInclude(ofVec3f(0, 0, 0));
    expectRect(negative, 0, 0, 10, 10);

    guiRectangle a(0, 0, 2, 2);
    // (5, -3, -1, 1) spans x 4..5 and y -3..-2; merged with 0..2 on both axes that gives x 0..5, y
    // -3..2.
    a.growToInclude(guiRectangle(5, -3, -1, 1));
    expectRect(a, 0, -3, 5, 5);
}

// Bit patterns, so that a zero's sign and a NaN count.
uint32_t bitsOf(float value) {
    // memcpy reads the float's bytes without breaking strict aliasing.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// NaN payloads and signs may differ, so only NaN-ness is compared; any other value must match bit
// for bit, which tells 0.0 from -0.0.
void expectSameFloat(float actual, float expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual));
    } else {
        EXPECT_EQ(bitsOf(actual), bitsOf(expected)) << actual << " vs " << expected;
    }
}

// Inputs that stress min and max: both zeros, a subnormal, the largest finite value, both
// infinities and a NaN.
const float kAwkwardFloats[] = {0.0f,
                                -0.0f,
                                1.0f,
                                -1.0f,
                                1e-40f,  // subnormal
                                -3.5e7f,
                                std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()};

TEST(guiRectangle, FloatMinAndMaxAnswerAsTheLibraryDoes) {
    // All 100 ordered pairs are tried, so argument order matters too.
    for (float a : kAwkwardFloats) {
        for (float b : kAwkwardFloats) {
            // Through volatile, so that the library is called at run time.
            volatile float va = a, vb = b;
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            expectSameFloat(guiFloatMin(a, b), std::fmin(va, vb));
            expectSameFloat(guiFloatMax(a, b), std::fmax(va, vb));
        }
    }
}

TEST(guiRectangle, GrowingPointByPointKeepsTheRoundingOfTheStoredSize) {
    // The box is kept as position and size: every step reads its edges back
    // as x + width, whose rounding the next step inherits. Measured against
    // that rule written with the library calls, on points of mixed
    // magnitudes and signs, a NaN and zeros of both signs.
    const float points[][2] = {{0.1f, -7.3f},         {1e6f, 3.3f},          {-0.0f, 0.0f},
                               {-123.456f, 1e-3f},    {std::nanf(""), 2.0f}, {77.7f, -1e5f},
                               {0.3f, std::nanf("")}, {-5e6f, 4.4f},         {3.1f, 9e6f}};
    // The reference starts as the same zero-size box at the first point and repeats the update
    // rule step by step.
    guiRectangle box(points[0][0], points[0][1], 0, 0);
    float x = points[0][0], y = points[0][1], width = 0, height = 0;
    for (const auto& p : points) {
        box.growToInclude(p[0], p[1]);
        volatile float vx = x, vy = y, vw = width, vh = height;
        const float minX = std::fmin(vx, vx + vw), maxX = std::fmax(vx, vx + vw);
        const float minY = std::fmin(vy, vy + vh), maxY = std::fmax(vy, vy + vh);
        // Comparisons with <= and >= fail for a NaN coordinate, so the old edge is kept, as the
        // rectangle must do too.
        const float newMinX = p[0] <= minX ? p[0] : minX, newMaxX = p[0] >= maxX ? p[0] : maxX;
        const float newMinY = p[1] <= minY ? p[1] : minY, newMaxY = p[1] >= maxY ? p[1] : maxY;
        x = newMinX;
        y = newMinY;
        width = newMaxX - newMinX;
        height = newMaxY - newMinY;
        expectSameFloat(box.x, x);
        expectSameFloat(box.y, y);
        expectSameFloat(box.width, width);
        expectSameFloat(box.height, height);
    }
}

TEST(guiRectangle, ToSDLRoundsHalvesAwayFromZero) {
    // Halves round away from zero: 0.5 to 1, -0.5 to -1, 2.5 to 3, while 3.49 goes down to 3.
    const SDL_Rect r = guiRectangle(0.5f, -0.5f, 2.5f, 3.49f).toSDL();
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, -1);
    EXPECT_EQ(r.w, 3);
    EXPECT_EQ(r.h, 3);
    // -2.5 becomes -3, and 1e12, beyond int, saturates to the largest int.
    const SDL_Rect n = guiRectangle(0, 0, -2.5f, 1e12f).toSDL();
    EXPECT_EQ(n.w, -3);
    EXPECT_EQ(n.h, std::numeric_limits<int>::max());
}

TEST(guiRectangle, StreamOutput) {
    std::ostringstream out;
    // Fields are printed comma-separated with the stream's default float format, so 1e7 appears as
    // 1e+07.
    out << guiRectangle(1, 2, 3, 4);
    EXPECT_EQ(out.str(), "1, 2, 3, 4");
    std::ostringstream fraction;
    fraction << guiRectangle(0.5f, -2, 1e7f, 3);
    EXPECT_EQ(fraction.str(), "0.5, -2, 1e+07, 3");
}

// A segment counts only if it reaches the interior: running on or along an edge does not, matching
// strict inside, and a degenerate segment outside is false.
TEST(guiRectangle, SegmentIntersection) {
    const guiRectangle r(0, 0, 10, 10);
    EXPECT_TRUE(r.intersects(guiVec2f(-5, 5), guiVec2f(15, 5)));     // through the middle
    EXPECT_TRUE(r.intersects(guiVec2f(5, 5), guiVec2f(50, 50)));     // one end inside
    EXPECT_TRUE(r.intersects(guiVec2f(-1, 5), guiVec2f(5, -1)));     // cuts a corner
    EXPECT_FALSE(r.intersects(guiVec2f(0, 0), guiVec2f(10, 0)));     // on the top edge
    EXPECT_FALSE(r.intersects(guiVec2f(-5, 0), guiVec2f(15, 0)));    // along the top edge, longer
    EXPECT_FALSE(r.intersects(guiVec2f(-5, -5), guiVec2f(15, -5)));  // wholly outside
    EXPECT_FALSE(r.intersects(guiVec2f(-5, 5), guiVec2f(-5, 5)));    // a point outside
}

TEST(guiRectangle, CopiesArePolymorphicValues) {
    // getPosition refreshes the cached position first, so the copy and the assigned value both
    // carry (1, 2, 0).
    guiRectangle original(1, 2, 3, 4);
    original.getPosition();
    guiRectangle copy(original);
    EXPECT_EQ(copy.position, ofVec3f(1, 2, 0));
    guiRectangle assigned;
    assigned = original;
    expectRect(assigned, 1, 2, 3, 4);
    EXPECT_EQ(assigned.position, ofVec3f(1, 2, 0));
}

}  // namespace
