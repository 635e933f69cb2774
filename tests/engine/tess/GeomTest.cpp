// Predicate values of the sweep.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tess/geom.h"

using namespace tess2;

namespace {

// A vertex with only s and t set; every other field is zeroed.
MeshVertex at(float s, float t) {
    MeshVertex v{};
    v.s = s;
    v.t = t;
    return v;
}

// VertLeq orders by s, then by t, so (0,2) comes before (1,0) because its s is smaller.
TEST(GeomTest, VertexOrders) {
    MeshVertex a = at(0, 1), b = at(0, 2), c = at(1, 0);
    EXPECT_TRUE(VertLeq(&a, &a));
    EXPECT_TRUE(VertLeq(&a, &b));
    EXPECT_FALSE(VertLeq(&b, &a));
    EXPECT_TRUE(VertLeq(&b, &c));
    EXPECT_TRUE(VertEq(&a, &a));
    EXPECT_FALSE(VertEq(&a, &b));
    // Transposed: t first.
    EXPECT_TRUE(TransLeq(&c, &a));
    EXPECT_FALSE(TransLeq(&a, &c));
    MeshVertex d = at(-1, 1);
    EXPECT_TRUE(TransLeq(&d, &a));
    // The L1 distance from (0,1) to (1,0) is |0-1| + |1-0| = 2.
    EXPECT_FLOAT_EQ(VertL1dist(&a, &c), 2.0f);
    // NaN compares false everywhere.
    MeshVertex n = at(std::nanf(""), 0);
    EXPECT_FALSE(VertLeq(&n, &a));
    EXPECT_FALSE(VertLeq(&a, &n));
}

TEST(GeomTest, EdgeEvalAndSign) {
    MeshVertex u = at(0, 0), v = at(1, 1), w = at(2, 0);
    // The line from (0,0) to (2,0) is at height 0 where s = 1, and v sits at t = 1, so the value
    // is 1. Below the line, the same gives -1.
    EXPECT_FLOAT_EQ(tesedgeEval(&u, &v, &w), 1.0f);
    EXPECT_GT(tesedgeSign(&u, &v, &w), 0.0f);
    MeshVertex below = at(1, -1);
    EXPECT_FLOAT_EQ(tesedgeEval(&u, &below, &w), -1.0f);
    EXPECT_LT(tesedgeSign(&u, &below, &w), 0.0f);

    // Vertical edge: 0, never a division by zero.
    MeshVertex p = at(0, 0), q = at(0, 5), r = at(0, 9);
    EXPECT_EQ(tesedgeEval(&p, &q, &r), 0.0f);
    EXPECT_EQ(tesedgeSign(&p, &q, &r), 0.0f);

    // Uneven gaps interpolate from the nearer end: (0,0)-(4,4) at s = 1.
    MeshVertex e0 = at(0, 0), mid = at(1, 3), e1 = at(4, 4);
    // The line from (0,0) to (4,4) is at height 1 where s = 1; mid sits at 3, so the gap is 2. The
    // sign form is not scaled and gives 8.
    EXPECT_FLOAT_EQ(tesedgeEval(&e0, &mid, &e1), 2.0f);
    EXPECT_FLOAT_EQ(tesedgeSign(&e0, &mid, &e1), 8.0f);  // (3-4)*1 + (3-0)*3

    // Transposed forms swap the roles of s and t.
    MeshVertex tu = at(0, 0), tv = at(1, 1), tw = at(0, 2);
    // With s and t swapped, the line from (0,0) to (0,2) is at s = 0 where t = 1, and tv sits at s
    // = 1, so the value is 1.
    EXPECT_FLOAT_EQ(testransEval(&tu, &tv, &tw), 1.0f);
    EXPECT_GT(testransSign(&tu, &tv, &tw), 0.0f);
}

TEST(GeomTest, CounterClockwise) {
    MeshVertex a = at(0, 0), b = at(1, 0), c = at(0, 1), d = at(2, 0);
    EXPECT_TRUE(tesvertCCW(&a, &b, &c));
    EXPECT_FALSE(tesvertCCW(&a, &c, &b));
    // (0,0), (1,0), (2,0) lie on one line and still count as counter-clockwise.
    EXPECT_TRUE(tesvertCCW(&a, &b, &d));  // collinear counts
}

TEST(GeomTest, Interpolate) {
    // The four cases by their numbers: two zero weights give the midpoint, 4. A weight of -1 acts
    // as 0, giving x = 3. Equal weights give the midpoint, 5. Weights 3 and 1 give 8 - 8·(1/4) =
    // 6, nearer y.
    EXPECT_FLOAT_EQ(Interpolate(0, 3, 0, 5), 4.0f);
    EXPECT_FLOAT_EQ(Interpolate(-1, 3, 2, 5), 3.0f);
    EXPECT_FLOAT_EQ(Interpolate(1, 0, 1, 10), 5.0f);
    EXPECT_FLOAT_EQ(Interpolate(3, 0, 1, 8), 6.0f);  // weight b/(a+b) from y
}

TEST(GeomTest, IntersectCrossingEdges) {
    MeshVertex o1 = at(0, 0), d1 = at(2, 2), o2 = at(0, 2), d2 = at(2, 0);
    MeshVertex out{};
    tesedgeIntersect(&o1, &d1, &o2, &d2, &out);
    EXPECT_FLOAT_EQ(out.s, 1.0f);
    EXPECT_FLOAT_EQ(out.t, 1.0f);
    // Argument order and direction do not matter.
    tesedgeIntersect(&d2, &o2, &d1, &o1, &out);
    EXPECT_FLOAT_EQ(out.s, 1.0f);
    EXPECT_FLOAT_EQ(out.t, 1.0f);

    // Near-parallel edges: the point stays inside both bounding boxes.
    MeshVertex a0 = at(0, 0), a1 = at(10, 1e-3f), b0 = at(0, 1e-3f), b1 = at(10, 0);
    tesedgeIntersect(&a0, &a1, &b0, &b1, &out);
    EXPECT_GE(out.s, 0.0f);
    EXPECT_LE(out.s, 10.0f);
    EXPECT_GE(out.t, 0.0f);
    EXPECT_LE(out.t, 1e-3f);
    EXPECT_NEAR(out.s, 5.0f, 1e-3f);
}

// The first edge spans s from 0 to 1 and the second from 3 to 4. They do not overlap, so the
// result is the midpoint of the gap, s = 2.
TEST(GeomTest, IntersectWithoutOverlapTakesTheMidpointOfTheGap) {
    MeshVertex o1 = at(0, 0), d1 = at(1, 1), o2 = at(3, 5), d2 = at(4, 0);
    MeshVertex out{};
    tesedgeIntersect(&o1, &d1, &o2, &d2, &out);
    EXPECT_FLOAT_EQ(out.s, 2.0f);  // between s = 1 and s = 3
}

// The circle through (0,0), (2,0) and (0,2) has centre (1,1) and radius √2. (1,1) is inside it,
// (3,3) is outside, and (2,2) lies exactly on it, which gives 0.
TEST(GeomTest, InCircleAndLocalDelaunay) {
    MeshVertex a = at(0, 0), b = at(2, 0), c = at(0, 2);
    MeshVertex inside = at(1, 1), outside = at(3, 3);
    EXPECT_GT(inCircle(&inside, &a, &b, &c), 0.0f);
    EXPECT_LT(inCircle(&outside, &a, &b, &c), 0.0f);
    MeshVertex onCircle = at(2, 2);
    EXPECT_EQ(inCircle(&onCircle, &a, &b, &c), 0.0f);
}

}  // namespace
