// GUI_Polyline: vertex changes, measurement cache, index wrapping, nearest
// points and containment.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/GUI_Primitives.h"
#include "support/TestPolylines.h"

namespace {

// The checks below rely on this square having vertices (0,0), (10,0), (10,10), (0,10), which the
// lengths and bounds confirm.
GUI_Polyline square(bool closed) { return testing_support::squarePolyline(0, 0, 10, closed); }

void expectVec(const ofVec3f& v, float x, float y, float tolerance = 1e-5f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    // z must be exactly 0, not merely near it.
    EXPECT_EQ(v.z, 0.0f);
}

}  // namespace

TEST(GUI_PolylineTest, NewPolylineIsEmptyOpenAndChangedOnce) {
    GUI_Polyline p;
    EXPECT_EQ(p.size(), 0u);
    EXPECT_FALSE(p.isClosed());
    // Reading the flag clears it: true on the first call, false on the next.
    EXPECT_TRUE(p.hasChanged());
    EXPECT_FALSE(p.hasChanged());
    EXPECT_EQ(p.getPerimeter(), 0.0f);
    EXPECT_EQ(p.getArea(), 0.0f);
    const guiRectangle bounds = p.getBoundingBox();
    EXPECT_EQ(bounds.x, 0.0f);
    EXPECT_EQ(bounds.width, 0.0f);
    EXPECT_EQ(p.getRightVector(), ofVec3f(0, 0, -1));
}

TEST(GUI_PolylineTest, SingleVertexAnswersZeros) {
    GUI_Polyline p;
    p.add(5, 5);
    // One vertex yields zeros everywhere: the bounds sit at the origin rather than at (5, 5), and
    // getClosestPoint returns the target itself with index 0.
    EXPECT_EQ(p.getPerimeter(), 0.0f);
    const guiRectangle bounds = p.getBoundingBox();
    EXPECT_EQ(bounds.x, 0.0f);
    EXPECT_EQ(bounds.y, 0.0f);
    EXPECT_EQ(bounds.width, 0.0f);
    EXPECT_EQ(bounds.height, 0.0f);
    expectVec(p.getCentroid2D(), 0, 0);
    expectVec(p.getPointAtLength(3), 0, 0);
    expectVec(p.getNormalAtIndex(0), 0, 0);
    unsigned int index = 99;
    expectVec(p.getClosestPoint(ofVec3f(7, 8, 0), &index), 7, 8);
    EXPECT_EQ(index, 0u);
}

TEST(GUI_PolylineTest, ClosedSquareMeasurements) {
    const GUI_Polyline p = square(true);
    // A positive area marks this vertex order as clockwise.
    EXPECT_EQ(p.getArea(), 100.0f);
    EXPECT_TRUE(p.isClockWise());
    EXPECT_FALSE(p.isCounterClockWise());
    expectVec(p.getCentroid2D(), 5, 5);
    EXPECT_EQ(p.getPerimeter(), 40.0f);
    const float lengths[] = {0, 10, 20, 30};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.getLengthAtIndex(i), lengths[i]) << i;
    }
    // The total is never returned by index: 4 wraps to vertex 0.
    EXPECT_EQ(p.getLengthAtIndex(4), 0.0f);
    // Length 15 is halfway along edge 1, which covers lengths 10 to 20, so the index is 1.5.
    EXPECT_FLOAT_EQ(p.getIndexAtLength(15), 1.5f);
    expectVec(p.getPointAtLength(15), 10, 5);
    expectVec(p.getPointAtLength(35), 0, 5);
    expectVec(p.getPointAtLength(50), 0, 0);  // clamped to 40
    expectVec(p.getPointAtLength(-5), 0, 0);  // clamped to 0
    const guiRectangle bounds = p.getBoundingBox();
    EXPECT_EQ(bounds.x, 0.0f);
    EXPECT_EQ(bounds.y, 0.0f);
    EXPECT_EQ(bounds.width, 10.0f);
    EXPECT_EQ(bounds.height, 10.0f);
    // Corners turn by 90 degrees; normals point outward (left of travel).
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(p.getAngleAtIndex(i), 90.0f) << i;
    }
    const float h = std::sqrt(0.5f);
    // At vertex 0 the incoming direction (0, -1) and the outgoing (1, 0) average to (h, -h); the
    // outward normal is (-h, -h).
    expectVec(p.getTangentAtIndex(0), h, -h);
    expectVec(p.getNormalAtIndex(0), -h, -h);
    expectVec(p.getNormalAtIndex(2), h, h);
    EXPECT_FLOAT_EQ(p.getRotationAtIndex(1).z, -1.0f);
}

TEST(GUI_PolylineTest, OpenSquareMeasurements) {
    const GUI_Polyline p = square(false);
    // Open means no closing edge: 10 + 10 + 10.
    EXPECT_EQ(p.getPerimeter(), 30.0f);
    EXPECT_EQ(p.getLengthAtIndex(3), 30.0f);
    EXPECT_EQ(p.getArea(), 100.0f);  // the closing edge always counts
    EXPECT_FLOAT_EQ(p.getAngleAtIndex(0), 90.0f);
    EXPECT_FLOAT_EQ(p.getAngleAtIndex(3), 90.0f);
    // The open ends take their tangent from their single edge.
    expectVec(p.getTangentAtIndex(0), 1, 0);
    expectVec(p.getNormalAtIndex(0), 0, -1);
    expectVec(p.getTangentAtIndex(3), -1, 0);  // along the end edge
    // The end vertices have no rotation.
    expectVec(p.getRotationAtIndex(0), 0, 0);
    expectVec(p.getPointAtLength(30), 0, 10);
    // Lengths past 30 clamp to the last vertex (0, 10).
    expectVec(p.getPointAtLength(100), 0, 10);
}

TEST(GUI_PolylineTest, ReversedSquareIsCounterClockwiseWithInwardNormals) {
    GUI_Polyline p;
    p.add(0, 10);
    p.add(10, 10);
    p.add(10, 0);
    p.add(0, 0);
    p.close();
    // The reversed order gives a negative area, which reads as counter-clockwise.
    EXPECT_EQ(p.getArea(), -100.0f);
    EXPECT_TRUE(p.isCounterClockWise());
    EXPECT_FALSE(p.isClockWise());
    const float h = std::sqrt(0.5f);
    expectVec(p.getNormalAtIndex(3), h, h);  // at (0, 0), pointing into the square
}

TEST(GUI_PolylineTest, CollinearVerticesHaveZeroAreaAndBoundsCentroid) {
    GUI_Polyline p({guiVec2f(0, 0), guiVec2f(5, 0), guiVec2f(10, 0)});
    // A zero area gives neither winding, a straight vertex turns by 0, and the centroid is the
    // middle of the bounds, (5, 0).
    EXPECT_EQ(p.getArea(), 0.0f);
    EXPECT_FALSE(p.isClockWise());
    EXPECT_FALSE(p.isCounterClockWise());
    EXPECT_FLOAT_EQ(p.getAngleAtIndex(1), 0.0f);
    expectVec(p.getCentroid2D(), 5, 0);
}

TEST(GUI_PolylineTest, WrappedIndices) {
    GUI_Polyline closed = square(true);
    GUI_Polyline open = square(false);
    struct Case {
        const GUI_Polyline* polyline;
        int index;
        int expected;
    };
    // A closed polyline wraps modulo 4 (-1 to 3, 5 to 1, -5 to 3), while an open one clamps to [0,
    // 3].
    const Case cases[] = {
        {&closed, -1, 3}, {&closed, 5, 1}, {&closed, -5, 3}, {&closed, 4, 0},  {&closed, 2, 2},
        {&open, -1, 0},   {&open, 7, 3},   {&open, 3, 3},    {&open, -100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.polyline->getWrappedIndex(c.index), c.expected)
            << (c.polyline->isClosed() ? "closed " : "open ") << c.index;
    }
    EXPECT_EQ(GUI_Polyline().getWrappedIndex(7), 0);
    // An empty polyline gives 0, and INT_MIN, a multiple of 4, gives 0 as well.
    EXPECT_EQ(closed.getWrappedIndex(std::numeric_limits<int>::min()), 0);
}

TEST(GUI_PolylineTest, FractionalIndexQueries) {
    const GUI_Polyline p = square(true);
    // Index 3.5 is halfway along the closing edge from (0, 10) to (0, 0).
    expectVec(p.getPointAtIndexInterpolated(3.5f), 0, 5);  // on the closing edge
    // This is 10 plus a quarter of edge 1's 10.
    EXPECT_FLOAT_EQ(p.getLengthAtIndexInterpolated(1.25f), 12.5f);
    EXPECT_FLOAT_EQ(p.getAngleAtIndexInterpolated(0.5f), 90.0f);
    // Half of the perimeter of 40 is 20, which is vertex 2 at (10, 10); a quarter is vertex 1.
    expectVec(p.getPointAtPercent(0.5f), 10, 10);
    EXPECT_FLOAT_EQ(p.getIndexAtPercent(0.25f), 1.0f);
    // Out-of-range and non-finite indices stay inside the vertex list.
    expectVec(p.getPointAtIndexInterpolated(std::numeric_limits<float>::quiet_NaN()), 0, 0);
    // NaN and huge indices both fall back to vertex 0.
    expectVec(p.getPointAtIndexInterpolated(1e30f), 0, 0);
    expectVec(p.getPointAtLength(std::numeric_limits<float>::quiet_NaN()), 0, 0);
}

TEST(GUI_PolylineTest, ClosestPointOnEdges) {
    const GUI_Polyline p = square(true);
    unsigned int index = 99;
    expectVec(p.getClosestPoint(ofVec3f(5, -3, 0), &index), 5, 0);
    EXPECT_EQ(index, 0u);  // u = 0.5 is not above 0.5
    expectVec(p.getClosestPoint(ofVec3f(6, -3, 0), &index), 6, 0);
    // Here u = 0.6 exceeds 0.5, so the index names the edge's far vertex.
    EXPECT_EQ(index, 1u);
    expectVec(p.getClosestPoint(ofVec3f(-2, 8, 0), &index), 0, 8);  // the closing edge
    EXPECT_EQ(index, 3u);
    expectVec(p.getClosestPoint(ofVec3f(-2, 2, 0), &index), 0, 2);
    EXPECT_EQ(index, 0u);  // the closing edge's far end wraps to vertex 0
    // The centre is 5 from every edge; the tie keeps the first edge and its point (5, 0).
    expectVec(p.getClosestPoint(ofVec3f(5, 5, 0), nullptr), 5, 0);  // tie: first edge stays

    float position = -1;
    // The point projects past (10, 0), so u clamps to 1. A zero-length segment returns its point
    // with position 0.
    expectVec(getClosestPointUtil(ofVec3f(0, 0, 0), ofVec3f(10, 0, 0), ofVec3f(15, 4, 0), &position), 10, 0);
    EXPECT_EQ(position, 1.0f);
    expectVec(getClosestPointUtil(ofVec3f(3, 3, 0), ofVec3f(3, 3, 0), ofVec3f(15, 4, 0), &position), 3, 3);
    EXPECT_EQ(position, 0.0f);
}

TEST(GUI_PolylineTest, AccurateClosestPointReturnsAVertex) {
    const GUI_Polyline p = square(true);
    unsigned int index = 99;
    // (5, -3) is √34 from both (0, 0) and (10, 0); the tie keeps vertex 0. At (8, -3), (10, 0) is
    // nearer.
    expectVec(p.getAccurateClosestPoint(ofVec3f(5, -3, 0), &index), 0, 0);
    EXPECT_EQ(index, 0u);
    expectVec(p.getAccurateClosestPoint(ofVec3f(8, -3, 0), &index), 10, 0);
    EXPECT_EQ(index, 1u);

    // Near the far end of a long open run the window is clamped to the ends.
    GUI_Polyline line;
    for (int i = 0; i < 20; ++i) {
        line.add(static_cast<float>(i), 0);
    }
    // The nearest vertex is the last one, 19, and the search window must not run past it.
    expectVec(line.getAccurateClosestPoint(ofVec3f(18.7f, 1, 0), &index), 19, 0);
    EXPECT_EQ(index, 19u);
}

TEST(GUI_PolylineTest, InsideUsesEvenOddAndStrictBounds) {
    GUI_Polyline closed = square(true);
    EXPECT_TRUE(closed.inside(5, 5));
    // Points exactly on an edge count as outside.
    EXPECT_FALSE(closed.inside(0, 5));
    EXPECT_FALSE(closed.inside(10, 5));
    EXPECT_FALSE(closed.inside(15, 5));
    EXPECT_TRUE(GUI_Polyline::inside(ofVec3f(2, 8, 0), closed));
    GUI_Polyline open = square(false);
    EXPECT_TRUE(open.inside(5, 5));  // the closing edge is always tested
    EXPECT_FALSE(GUI_Polyline().inside(0, 0));

    // A U shape: the notch is outside, the arms inside; at the height of a
    // vertex where the outline turns back the point stays outside.
    GUI_Polyline u({guiVec2f(0, 0), guiVec2f(3, 0), guiVec2f(3, 7), guiVec2f(7, 7), guiVec2f(7, 0),
                    guiVec2f(10, 0), guiVec2f(10, 10), guiVec2f(0, 10)});
    u.close();
    EXPECT_TRUE(u.inside(1, 5));
    // The notch spans x from 3 to 7 below y = 7, so (5, 5) is out. (1, 7) sits at the height of
    // the notch's top vertices and must still count as inside.
    EXPECT_FALSE(u.inside(5, 5));
    EXPECT_TRUE(u.inside(9, 5));
    EXPECT_TRUE(u.inside(5, 8));
    EXPECT_TRUE(u.inside(1, 7));
}

TEST(GUI_PolylineTest, ChangesMarkTheCacheStale) {
    GUI_Polyline p = square(true);
    EXPECT_EQ(p.getPerimeter(), 40.0f);
    p[2] = guiVec2f(10, 20);  // modifiable access marks at the call
    EXPECT_EQ(p.getBoundingBox().height, 20.0f);

    // A reference kept past a query needs flagHasChanged.
    guiVec2f& kept = p.getVertices()[1];
    EXPECT_EQ(p.getBoundingBox().width, 10.0f);
    kept.x = 30;
    p.flagHasChanged();
    EXPECT_EQ(p.getBoundingBox().width, 30.0f);

    p.setClosed(false);
    // Once open, the perimeter drops the closing edge and equals the length at the last vertex.
    EXPECT_EQ(p.getPerimeter(), p.getLengthAtIndex(3));

    // Inserting at 0 shifts every vertex up and widens the bounds to x = -10.
    p.insert(guiVec2f(-10, 0), 0);
    EXPECT_EQ(p.size(), 5u);
    EXPECT_EQ(p.getBoundingBox().x, -10.0f);
    p.resize(2);
    // The first two vertices remain, (-10, 0) and (0, 0), which are 10 apart.
    EXPECT_EQ(p.getPerimeter(), 10.0f);
    p.clear();
    EXPECT_EQ(p.size(), 0u);
    EXPECT_EQ(p.getPerimeter(), 0.0f);
}

TEST(GUI_PolylineTest, BoundsAskedAloneLeaveAreaAndCentroidToFollowTheChange) {
    // Bounds are refreshed on their own: area and centroid asked after a
    // change that only the bounds saw must still be those of the new shape.
    GUI_Polyline p = square(true);
    EXPECT_EQ(p.getArea(), 100.0f);
    // Modifying through operator[] and then asking only for the bounds is what would leave a stale
    // area or centroid.
    p[2] = guiVec2f(20, 20);
    EXPECT_EQ(p.getBoundingBox().width, 20.0f);
    // A polyline built fresh from the same vertices has no cache, so it supplies the true area and
    // centroid.
    const GUI_Polyline fresh(p.getVertices());
    EXPECT_EQ(p.getArea(), fresh.getArea());
    expectVec(p.getCentroid2D(), fresh.getCentroid2D().x, fresh.getCentroid2D().y);
    EXPECT_EQ(p.getBoundingBox().height, 20.0f);
}

TEST(GUI_PolylineTest, CopiesCarryTheMeasuredCache) {
    GUI_Polyline source = square(true);
    EXPECT_EQ(source.getPerimeter(), 40.0f);
    // This reads and clears the flag before the copy and the move.
    EXPECT_TRUE(source.hasChanged());
    const GUI_Polyline copy = source;
    EXPECT_EQ(copy.getPerimeter(), 40.0f);
    expectVec(copy.getCentroid2D(), 5, 5);
    GUI_Polyline moved = std::move(source);
    EXPECT_EQ(moved.getArea(), 100.0f);
    EXPECT_FALSE(moved.hasChanged());  // the flag travelled with it
}

TEST(GUI_PolylineTest, FromRectAndBulkAdd) {
    GUI_Rect r(-5, 10, 20, 30);
    const GUI_Polyline p = GUI_Polyline::fromRect(r);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_TRUE(p.isClosed());
    // The rectangle at (-5, 10), 20 by 30, has its opposite corner at (15, 40) as vertex 2.
    EXPECT_EQ(p[2].x, 15.0f);
    EXPECT_EQ(p[2].y, 40.0f);

    const guiVec2f points[] = {guiVec2f(1, 2), guiVec2f(3, 4)};
    GUI_Polyline q;
    q.add(points, 2);
    // A count of 0 adds nothing; the insert at 1 then puts (9, 9) between the two points.
    q.add(points, 0);
    q.insert(std::vector<guiVec2f>{guiVec2f(9, 9)}, 1);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[1].x, 9.0f);
}
