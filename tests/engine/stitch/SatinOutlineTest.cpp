#include <gtest/gtest.h>

#include <vector>

#include "engine/stitch/SatinOutline.h"

namespace {

void expectPoint(const guiVec2f& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, y, 1e-4) << "y of (" << actual.x << ", " << actual.y << ")";
}

GUI_Polyline polyline(const std::vector<guiVec2f>& points, bool closed) {
    GUI_Polyline line(points);
    line.setClosed(closed);
    return line;
}

SatinOutline_ outlineOf(const std::vector<guiVec2f>& side1, const std::vector<guiVec2f>& side2) {
    SatinOutline_ outline;
    outline.length = static_cast<int32_t>(side1.size());
    outline.side1 = side1;
    outline.side2 = side2;
    return outline;
}

}  // namespace

TEST(SatinOutlineGenerate, StraightPolylineGivesParallelRails) {
    SatinOutline_ out;
    satinOutlineGenerate({{0, 0}, {100, 0}, {200, 0}}, 20, out, false);
    ASSERT_EQ(out.length, 3);
    for (int i = 0; i < 3; ++i) {
        expectPoint(out.side1[i], 100.f * i, -10);
        expectPoint(out.side2[i], 100.f * i, 10);
    }
}

TEST(SatinOutlineGenerate, RightAngleCornerIsMitred) {
    SatinOutline_ out;
    satinOutlineGenerate({{0, 0}, {100, 0}, {100, 100}}, 20, out, false);
    ASSERT_EQ(out.length, 3);
    expectPoint(out.side1[0], 0, -10);
    expectPoint(out.side1[1], 110, -10);
    expectPoint(out.side1[2], 110, 100);
    expectPoint(out.side2[0], 0, 10);
    expectPoint(out.side2[1], 90, 10);
    expectPoint(out.side2[2], 90, 100);
}

TEST(SatinOutlineGenerate, SegmentCornersFallBackToTheMiterOnTheOuterSide) {
    // The offset segments cross on the inner side only; the outer rail point
    // still lies on the band instead of at the origin.
    SatinOutline_ out;
    satinOutlineGenerate({{0, 0}, {100, 0}, {100, 100}}, 20, out, true);
    expectPoint(out.side1[1], 110, -10);
    expectPoint(out.side2[1], 90, 10);
}

TEST(SatinOutlineGenerate, ReversedSegmentsMeetAtTheCommonOffsetPoint) {
    SatinOutline_ out;
    satinOutlineGenerate({{0, 0}, {100, 0}, {0, 0}}, 20, out, false);
    // Out along y = -10, back along y = +10: the midpoint of the two offset
    // ends at the vertex.
    expectPoint(out.side1[1], 100, 0);
    expectPoint(out.side2[1], 100, 0);
}

TEST(SatinOutlineGenerate, FewerThanTwoPointsGiveAnEmptyOutline) {
    SatinOutline_ out;
    satinOutlineGenerate({{0, 0}, {100, 0}}, 20, out, false);
    satinOutlineGenerate({{5, 5}}, 20, out, false);
    EXPECT_EQ(out.length, 0);
    EXPECT_TRUE(satinOutlineRenderStitches(out, 50).empty());
    EXPECT_TRUE(satinOutlineRenderStitches2(out, 4).empty());
}

TEST(SatinOutlineGenerate2, ShiftOfHalfTheWidthPutsTheBandOnTheLeft) {
    GUI_Polyline line = polyline({{0, 0}, {100, 0}}, false);
    SatinOutline_ out;
    satinOutlineGenerate2(line, 20, 10, out);
    ASSERT_EQ(out.length, 2);
    expectPoint(out.side1[0], 0, -20);
    expectPoint(out.side1[1], 100, -20);
    expectPoint(out.side2[0], 0, 0);
    expectPoint(out.side2[1], 100, 0);
}

TEST(SatinOutlineGenerate2, SimplifiesTheCallersPolyline) {
    GUI_Polyline line = polyline({{0, 0}, {0.1f, 0}, {5, 0.05f}, {10, 0}}, false);
    SatinOutline_ out;
    satinOutlineGenerate2(line, 4, 0, out);
    EXPECT_EQ(line.size(), 2u);
    EXPECT_EQ(out.length, 2);
}

TEST(SatinOutlineGenerate2, ClosedSquareJoinsItsEndsWithOneMiter) {
    const std::vector<guiVec2f> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<guiVec2f> repeated = square;
    repeated.push_back(square[0]);

    for (const auto& points : {repeated, square}) {
        GUI_Polyline line = polyline(points, true);
        SatinOutline_ out;
        satinOutlineGenerate2(line, 20, 0, out);
        // Without the repeated vertex the first one is appended: n grows by one.
        ASSERT_EQ(out.length, 5);
        expectPoint(out.side1[0], -10, -10);
        expectPoint(out.side1[4], -10, -10);
        expectPoint(out.side1[1], 110, -10);
        expectPoint(out.side1[2], 110, 110);
        expectPoint(out.side1[3], -10, 110);
        expectPoint(out.side2[0], 10, 10);
        expectPoint(out.side2[4], 10, 10);
        expectPoint(out.side2[2], 90, 90);
    }
}

TEST(SatinOutlineGenerate2, ClosedTwoPointPolylineEndsLikeAnOpenOne) {
    GUI_Polyline line = polyline({{0, 0}, {100, 0}}, true);
    SatinOutline_ out;
    satinOutlineGenerate2(line, 20, 0, out);
    ASSERT_EQ(out.length, 3);
    expectPoint(out.side1[0], 0, -10);
    expectPoint(out.side1[1], 100, 0);
    expectPoint(out.side1[2], 0, 10);  // end of the way back, on its left
}

TEST(SatinOutlineGenerate3, ExtendedSegmentsFindTheCornerOrTheMidpoint) {
    GUI_Polyline corner = polyline({{0, 0}, {100, 0}, {100, 100}}, false);
    SatinOutline_ out;
    satinOutlineGenerate3(corner, 20, out);
    expectPoint(out.side1[1], 110, -10);
    expectPoint(out.side2[1], 90, 10);

    // A straight run: the extended segments overlap without crossing, so the
    // rail point is the midpoint of the offset ends.
    GUI_Polyline straight = polyline({{0, 0}, {100, 0}, {200, 10}}, false);
    satinOutlineGenerate3(straight, 20, out);
    ASSERT_EQ(out.length, 3);
    EXPECT_NEAR(out.side1[1].x, 100, 1.0);
    EXPECT_NEAR(out.side1[1].y, -10, 1.0);
}

TEST(SatinOutlineGenerate3, ClosedSquareCornerIsFirstAndLastRailPoint) {
    GUI_Polyline square = polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    SatinOutline_ out;
    satinOutlineGenerate3(square, 20, out);
    ASSERT_EQ(out.length, 5);
    expectPoint(out.side1[0], -10, -10);
    expectPoint(out.side1[4], -10, -10);
    expectPoint(out.side2[0], 10, 10);
    expectPoint(out.side2[4], 10, 10);
}

TEST(OfxSatinOutlineGenerate, RailsWithZeroDepthAndNoSpikeOnStraightRuns) {
    GUI_Polyline line = polyline({{0, 0}, {100, 0}, {200, 0}, {200, 100}}, false);
    ofxSatinOutline_ out;
    ofxSatinOutlineGenerate(line, 75, 87.5f, out);
    ASSERT_EQ(out.length, 4);
    // side1 at shift + half width = 125 to the left, side2 at 50.
    EXPECT_FLOAT_EQ(out.side1[0].y, -125);
    EXPECT_FLOAT_EQ(out.side2[0].y, -50);
    // The collinear vertex keeps the common offset point.
    EXPECT_FLOAT_EQ(out.side1[1].x, 100);
    EXPECT_FLOAT_EQ(out.side1[1].y, -125);
    EXPECT_FLOAT_EQ(out.side1[2].x, 325);
    EXPECT_FLOAT_EQ(out.side1[2].y, -125);
    for (int i = 0; i < out.length; ++i) {
        EXPECT_EQ(out.side1[i].z, 0);
        EXPECT_EQ(out.side2[i].z, 0);
    }
}

TEST(LineIntersection, ParallelAndCrossingLines) {
    ofVec3f out(1, 2, 7);
    ofx_line_intersectionPoint({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}, &out);
    EXPECT_EQ(out.x, -10000);
    EXPECT_EQ(out.y, -10000);
    EXPECT_EQ(out.z, 7);  // z is never written

    ofx_line_intersectionPoint({0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, &out);
    EXPECT_FLOAT_EQ(out.x, 5);
    EXPECT_FLOAT_EQ(out.y, 0);

    guiVec2f corner;
    line_intersectionPoint({0, 0}, {10, 0}, {12, 1}, {20, 1}, &corner);  // 0 degrees
    expectPoint(corner, 11, 0.5f);
    line_intersectionPoint({0, 0}, {10, 0}, {10, 0}, {20, 0.3f}, &corner);  // under 2.5 degrees
    expectPoint(corner, 10, 0);
    line_intersectionPoint({0, -10}, {100, -10}, {110, 0}, {110, 100}, &corner);
    expectPoint(corner, 110, -10);
}

TEST(SatinOutlineRenderStitches, DensityCountsPairsAlongTheMidline) {
    // Midline 100 long at density 50: 25 pairs, then the closing pair.
    const SatinOutline_ one = outlineOf({{0, -10}, {100, -10}}, {{0, 10}, {100, 10}});
    const std::vector<guiVec2f> points = satinOutlineRenderStitches(one, 50);
    ASSERT_EQ(points.size(), 52u);
    expectPoint(points[0], 0, -10);
    expectPoint(points[1], 0, 10);
    expectPoint(points[2], 4, -10);
    expectPoint(points[3], 4, 10);
    expectPoint(points[50], 100, -10);
    expectPoint(points[51], 100, 10);

    // A last segment shorter than 4 adds no pairs; the closing pair is its start.
    const SatinOutline_ two = outlineOf({{0, -10}, {100, -10}, {103, -10}}, {{0, 10}, {100, 10}, {103, 10}});
    const std::vector<guiVec2f> withShort = satinOutlineRenderStitches(two, 50);
    ASSERT_EQ(withShort.size(), 52u);
    expectPoint(withShort[50], 100, -10);
    expectPoint(withShort[51], 100, 10);
}

TEST(SatinOutlineRenderStitches2, LongestSideSetsTheSteps) {
    // Rails 9 and 11 long: 11 / 4 = 2.75 gives 3 pairs, then the closing pair.
    const SatinOutline_ outline = outlineOf({{0, 0}, {9, 0}}, {{0, 10}, {11, 10}});
    const std::vector<guiVec2f> points = satinOutlineRenderStitches2(outline, 4);
    ASSERT_EQ(points.size(), 8u);
    expectPoint(points[2], 3, 0);
    expectPoint(points[3], 11.f / 3, 10);
    expectPoint(points[6], 9, 0);
    expectPoint(points[7], 11, 10);

    // A segment of length 1 still gives one pair.
    const SatinOutline_ tiny = outlineOf({{0, 0}, {1, 0}}, {{0, 10}, {1, 10}});
    EXPECT_EQ(satinOutlineRenderStitches2(tiny, 4).size(), 4u);

    // Without a usable spacing nothing is sewn rather than looping.
    EXPECT_TRUE(satinOutlineRenderStitches2(outline, 0).empty());
}

TEST(SatinOutlineRender, LengthBeyondTheRailsIsCutAndOnePointIsNoBand) {
    SatinOutline_ outline = outlineOf({{0, 0}, {9, 0}}, {{0, 10}, {11, 10}});
    outline.length = 40;
    EXPECT_EQ(satinOutlineRenderStitches2(outline, 4).size(), 8u);
    // One rail point has no segment: nothing is sewn (not a pair at the origin).
    outline.length = 1;
    EXPECT_TRUE(satinOutlineRenderStitches(outline, 50).empty());
    EXPECT_TRUE(satinOutlineRenderStitches2(outline, 4).empty());
}
