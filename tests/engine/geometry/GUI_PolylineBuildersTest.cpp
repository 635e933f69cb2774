// GUI_Polyline curve and arc builders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geometry/GUI_Polyline.h"

namespace {

// Radians in one degree, so dividing an atan2 result by it gives degrees.
constexpr float kDegree = 0.017453292519943295f;

// The angle of each vertex about the origin, in whole degrees [0, 360).
std::vector<int> vertexAngles(const GUI_Polyline& p) {
    std::vector<int> angles;
    for (const guiVec2f& v : p.getVertices()) {
        // Rounding to whole degrees absorbs the float error of the arc's sine and cosine, so exact
        // integer lists can be compared; for example, the vertex (0, -10) gives -90.
        int degrees = static_cast<int>(std::lround(std::atan2(v.y, v.x) / kDegree));
        // atan2 yields (-180, 180], so adding 360 before the modulo maps -90 to 270 while 0 and
        // 180 stay put.
        angles.push_back((degrees + 360) % 360);
    }
    return angles;
}

void expectPoint(const guiVec2f& v, float x, float y, float tolerance = 1e-4f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
}

}  // namespace

TEST(GUI_PolylineBuildersTest, ArcVertexCounts) {
    struct Case {
        float begin;
        float end;
        int resolution;
        bool clockwise;
        std::vector<int> angles;
    };
    // Each case lists vertex angles in order. With clockwise true and resolution 20, angles rise
    // through table points 18 degrees apart, so 0 to 90 gives six. With clockwise false, the arc
    // runs the other way and passes 15 steps down to 90. Ends off the table (10, 95) are added
    // exactly around the table points between them. Resolution 4 steps by 90, and 90 to 0 wraps
    // through 180 and 270.
    const Case cases[] = {
        {0, 90, 20, true, {0, 18, 36, 54, 72, 90}},
        {0, 90, 20, false, {0, 342, 324, 306, 288, 270, 252, 234, 216, 198, 180, 162, 144, 126, 108, 90}},
        {10, 95, 20, true, {10, 18, 36, 54, 72, 90, 95}},
        {-90, 0, 4, true, {270, 0}},
        {90, 0, 4, true, {90, 180, 270, 0}},
    };
    for (const Case& c : cases) {
        GUI_Polyline p;
        // Centring at the origin lets vertexAngles read angles about the arc's own centre.
        p.arc(guiVec2f(0, 0), 10, 10, c.begin, c.end, c.resolution, c.clockwise);
        EXPECT_EQ(vertexAngles(p), c.angles) << c.begin << " to " << c.end;
    }
}

TEST(GUI_PolylineBuildersTest, ArcEndsExactlyAtItsAngles) {
    GUI_Polyline p;
    // The radii differ, so the ends show which radius pairs with which axis: angle 0 gives centre
    // plus (10, 0) = (110, 50), and angle 90 gives centre plus (0, 5) = (100, 55).
    p.arc(guiVec2f(100, 50), 10, 5, 0, 90, 20, true);
    ASSERT_EQ(p.size(), 6u);
    expectPoint(p[0], 110, 50);
    expectPoint(p[5], 100, 55);
    EXPECT_TRUE(p.hasChanged());
}

TEST(GUI_PolylineBuildersTest, EqualAnglesDrawAFullTurn) {
    GUI_Polyline p;
    // Equal angles draw a whole turn: the 20 table points plus the start repeated give 21. The
    // inscribed 20-gon's perimeter is about 62.57 against 62.83 for the circle, which is inside
    // the 0.5 tolerance.
    p.arc(guiVec2f(0, 0), 10, 10, 0, 0, 20, true);
    ASSERT_EQ(p.size(), 21u);
    expectPoint(p[20], p[0].x, p[0].y);
    EXPECT_NEAR(p.getPerimeter(), 2 * 3.14159265f * 10, 0.5f);
    // Starting between table points, the turn passes all 20 of them.
    GUI_Polyline between;
    // 30 lies between table points 18 and 36, so the start 30, all 20 table points and the end 30
    // give 22.
    between.arc(guiVec2f(0, 0), 10, 10, 30, 30, 20, true);
    ASSERT_EQ(between.size(), 22u);
    expectPoint(between[21], between[0].x, between[0].y);
}

TEST(GUI_PolylineBuildersTest, ResolutionBelowTwoUsesTwoTablePoints) {
    // Each of these resolutions acts as 2, giving table points 0 and 180 only; the arc from 0 to
    // 270 then adds its exact end, 270.
    for (int resolution : {0, 1, -5}) {
        GUI_Polyline p;
        p.arc(guiVec2f(0, 0), 1, 1, 0, 270, resolution, true);
        EXPECT_EQ(vertexAngles(p), (std::vector<int>{0, 180, 270})) << resolution;
    }
}

TEST(GUI_PolylineBuildersTest, ArcKeepsTheCurveWindowAndAppendsWithoutJoin) {
    GUI_Polyline p;
    p.add(50, 50);
    // The existing (50, 50) stays first and the arc's six vertices follow it directly, with no
    // joining vertex, so p[1] is the arc start (10, 0).
    p.arc(guiVec2f(0, 0), 10, 10, 0, 90, 20, true);
    EXPECT_EQ(p.size(), 7u);
    expectPoint(p[1], 10, 0);
}

TEST(GUI_PolylineBuildersTest, NonFiniteOrHugeAnglesEnd) {
    GUI_Polyline p;
    // Non-finite angles add nothing at all, so the size stays 0 across both calls.
    p.arc(guiVec2f(0, 0), 10, 10, std::nanf(""), 90, 20, true);
    p.arc(guiVec2f(0, 0), 10, 10, 0, INFINITY, 20, true);
    EXPECT_EQ(p.size(), 0u);
    // Huge finite angles, where a float cannot resolve one table step, must still draw something
    // bounded: at most 22, the count of a full turn started off the table.
    p.arc(guiVec2f(0, 0), 10, 10, 1e30f, 3e30f, 20, true);
    EXPECT_GT(p.size(), 0u);
    EXPECT_LE(p.size(), 22u);
}

TEST(GUI_PolylineBuildersTest, SetCircleResolutionAndWrapAngle) {
    GUI_Polyline p;
    p.setCircleResolution(4);
    // With resolution 4 the table points lie 90 degrees apart, so 0 to 180 passes only 90 between
    // its ends.
    p.arc(guiVec2f(0, 0), 1, 1, 0, 180, 4, true);
    EXPECT_EQ(vertexAngles(p), (std::vector<int>{0, 90, 180}));
    // wrapAngle brings radians into [0, 2π): -1 becomes 2π - 1, 7 becomes 7 - 2π, and 0 stays
    // exactly 0.
    EXPECT_FLOAT_EQ(GUI_Polyline::wrapAngle(-1.0f), 6.2831855f - 1.0f);
    EXPECT_FLOAT_EQ(GUI_Polyline::wrapAngle(7.0f), 7.0f - 6.2831855f);
    EXPECT_EQ(GUI_Polyline::wrapAngle(0.0f), 0.0f);
}

TEST(GUI_PolylineBuildersTest, BezierFromTheLastVertex) {
    GUI_Polyline empty;
    // With no last vertex there is no start for the curve, so nothing is added, yet the change
    // flag is still raised.
    empty.bezierTo(guiVec2f(1, 1), guiVec2f(2, 2), guiVec2f(3, 3), 20);
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_TRUE(empty.hasChanged());

    GUI_Polyline p;
    p.add(0, 0);
    // The curve starts from the existing (0, 0), and 20 segments append 20 vertices. At t = 0.5
    // the weights are 1/8, 3/8, 3/8, 1/8, giving x = 3.75 + 1.25 = 5 and y = 3.75 + 3.75 = 7.5.
    p.bezierTo(guiVec2f(0, 10), guiVec2f(10, 10), guiVec2f(10, 0), 20);
    ASSERT_EQ(p.size(), 21u);
    expectPoint(p[20], 10, 0);
    expectPoint(p[10], 5, 7.5f);  // midpoint of the symmetric arch
}

TEST(GUI_PolylineBuildersTest, QuadraticBezierStartsAtItsFirstPoint) {
    GUI_Polyline p;
    p.add(0, 0);
    // quadBezierTo uses its own first point rather than the last vertex and appends 21 points, so
    // (0, 0) appears twice. At t = 0.5 the weights 1/4, 1/2, 1/4 give (2.5 + 2.5, 5) = (5, 5).
    p.quadBezierTo(guiVec2f(0, 0), guiVec2f(5, 10), guiVec2f(10, 0), 20);
    ASSERT_EQ(p.size(), 22u);
    expectPoint(p[1], 0, 0);  // the last vertex repeated
    expectPoint(p[11], 5, 5);
    expectPoint(p[21], 10, 0);
    GUI_Polyline single;
    // Resolution 0 leaves only the curve's first point.
    single.quadBezierTo(guiVec2f(1, 2), guiVec2f(5, 10), guiVec2f(10, 0), 0);
    ASSERT_EQ(single.size(), 1u);
    expectPoint(single[0], 1, 2);
}

TEST(GUI_PolylineBuildersTest, CurveToWindow) {
    GUI_Polyline p;
    p.lineTo(0, 0);
    // Only three window points exist, and a segment needs a fourth, so nothing is appended.
    p.curveTo(10, 0, 5);
    EXPECT_EQ(p.size(), 1u);  // window (0,0) (0,0) (10,0)
    // The fourth point completes the window, and the segment between its middle points, (0, 0) to
    // (10, 0), appends 5 vertices without repeating its start.
    p.curveTo(20, 10, 5);
    ASSERT_EQ(p.size(), 6u);
    expectPoint(p[5], 10, 0);  // ends at the first call's point
    p.curveTo(30, 0, 5);
    ASSERT_EQ(p.size(), 11u);
    expectPoint(p[10], 20, 10);
    // Adding a vertex empties the window: the next call appends nothing.
    p.add(40, 0);
    // The size rises only by the added vertex; curveTo starts filling a new window.
    p.curveTo(50, 0, 5);
    EXPECT_EQ(p.size(), 12u);

    GUI_Polyline empty;
    // Three calls are enough here to draw the segment toward (2, 2); it appends 5 vertices, none
    // of them at its start (1, 1).
    empty.curveTo(1, 1, 5);
    empty.curveTo(2, 2, 5);
    empty.curveTo(3, 3, 5);
    ASSERT_EQ(empty.size(), 5u);  // the first point never becomes a vertex
    expectPoint(empty[4], 2, 2);
}

TEST(GUI_PolylineBuildersTest, OtherWindowCurvesPassThroughTheirPoints) {
    GUI_Polyline catmull;
    GUI_Polyline hermite;
    GUI_Polyline cosine;
    for (GUI_Polyline* p : {&catmull, &hermite, &cosine}) {
        p->add(0, 0);
    }
    const float xs[] = {10, 20, 30};
    // Each builder windows like curveTo: the first call draws nothing, and the next two append 4
    // each, so 1 + 4 + 4 = 9. Vertices 4 and 8 land on (10, 5) and (20, 10), while (30, 15) is
    // never reached.
    for (float x : xs) {
        catmull.catmullTo(x, x / 2, 4);
        hermite.hermiteTo(x, x / 2, 4);
        cosine.cubicTo(x, x / 2, 4);
    }
    for (GUI_Polyline* p : {&catmull, &hermite, &cosine}) {
        ASSERT_EQ(p->size(), 9u);
        expectPoint((*p)[4], 10, 5);
        expectPoint((*p)[8], 20, 10);
    }
}

// Outlines traced from images chain thousands of curves into one polyline:
// the vertex storage must grow geometrically, not be reallocated (and every
// vertex copied) on each curve.
TEST(GUI_PolylineBuildersTest, ChainedCurvesGrowTheStorageGeometrically) {
    constexpr int kCurves = 2000;
    constexpr int kMostReallocations = 40;  // about log2 of the final size, with room
    struct Builder {
        const char* name;
        void (*append)(GUI_Polyline& p, int i);
    };
    const Builder builders[] = {
        {"bezierTo",
         [](GUI_Polyline& p, int i) {
             const float x = static_cast<float>(i);
             p.bezierTo(guiVec2f(x + 0.3f, 1), guiVec2f(x + 0.6f, 1), guiVec2f(x + 1, 0), 20);
         }},
        {"arc",
         [](GUI_Polyline& p, int i) { p.arc(guiVec2f(static_cast<float>(i) * 10, 0), 5, 5, 0, 90, 20, true); }},
    };
    for (const Builder& builder : builders) {
        GUI_Polyline p;
        p.add(0, 0);
        // A changed data() pointer after an append means the vector moved to a new buffer.
        const guiVec2f* storage = p.getVertices().data();
        int reallocations = 0;
        for (int i = 0; i < kCurves; ++i) {
            builder.append(p, i);
            if (p.getVertices().data() != storage) {
                ++reallocations;
                storage = p.getVertices().data();
            }
        }
        // About 2000 curves of 20 vertices end near 40000 vertices, which is some 16 doublings;
        // one move per curve would count near 2000.
        EXPECT_LE(reallocations, kMostReallocations) << builder.name;
    }
}
