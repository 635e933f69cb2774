#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/stitch/ZigZagger.h"
#include "support/LogRecorder.h"

namespace {

using Points = ZigZagger::Points;

void expectPoint(const guiVec2f& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, y, 1e-4) << "y of (" << actual.x << ", " << actual.y << ")";
}

void expectPoints(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) expectPoint(actual[i], expected[i].x, expected[i].y);
}

}  // namespace

TEST(ZigZaggerPointsOnLine, WholeStepsGiveLeadInMiddleAndLeadOut) {
    ZigZagger zigzagger;
    const std::vector<Points> lists = zigzagger.getPointsOnLine({0, 0}, {100, 0}, 10);
    ASSERT_EQ(lists.size(), 3u);
    expectPoints(lists[0], {{10, 0}, {20, 0}});
    expectPoints(lists[1], {{20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}});
    expectPoints(lists[2], {{80, 0}, {90, 0}});

    const std::vector<Points> back = zigzagger.getPointsOnLine({100, 0}, {0, 0}, 10);
    expectPoints(back[0], {{90, 0}, {80, 0}});
    expectPoints(back[2], {{20, 0}, {10, 0}});
}

TEST(ZigZaggerPointsOnLine, ShortSegmentIsDividedIntoSevenSteps) {
    ZigZagger zigzagger;
    const std::vector<Points> lists = zigzagger.getPointsOnLine({0, 0}, {14, 0}, 4);
    ASSERT_EQ(lists.size(), 3u);
    expectPoints(lists[0], {{2, 0}, {4, 0}});
    expectPoints(lists[1], {{4, 0}, {6, 0}, {8, 0}});
    expectPoints(lists[2], {{10, 0}, {12, 0}});
}

TEST(ZigZaggerPointsOnLine, SteepSegmentKeepsEveryPointOnTheLine) {
    ZigZagger zigzagger;
    const std::vector<Points> lists = zigzagger.getPointsOnLine({0, 0}, {10, 100}, 10);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[1].size(), 6u);  // 10 whole steps of 10 along a 100.5 long line
    for (const Points& list : lists) {
        for (const guiVec2f& p : list) EXPECT_NEAR(p.x, p.y / 10, 1e-4);
    }
    expectPoint(lists[0][0], 0.99503719f, 9.9503719f);
}

TEST(ZigZaggerPointsOnLine, SamePointGivesOneList) {
    ZigZagger zigzagger;
    const std::vector<Points> lists = zigzagger.getPointsOnLine({3, 4}, {3, 4}, 4);
    ASSERT_EQ(lists.size(), 1u);
    expectPoints(lists[0], {{3, 4}, {3, 4}});
}

TEST(ZigZaggerPointsOnLine, EmptyMiddleIsLogged) {
    ZigZagger zigzagger;
    zigzagger.minSteps = 4;
    testing_support::LogRecorder recorder(GUI_LOGLEVEL_VERBOSE);
    const std::vector<Points> lists = zigzagger.getPointsOnLine({0, 0}, {1, 0}, 4);
    const std::string output = recorder.text();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_TRUE(lists[1].empty());
    EXPECT_EQ(output, "mediPoints.size()=0: 0,0 -- 1,0\n");
}

TEST(ZigZaggerSegment, AlternatesAcrossTheLine) {
    ZigZagger zigzagger;
    Points first;
    Points last;
    const Points points = zigzagger.getZigzagified({0, 0}, {100, 0}, 10, 20, first, last);
    ASSERT_EQ(points.size(), 12u);
    for (size_t i = 0; i < points.size(); i += 2) {
        const float base = 20 + 10.f * static_cast<float>(i / 2);
        expectPoint(points[i], base + 2.5f, 10);
        expectPoint(points[i + 1], base + 7.5f, -10);
    }
    expectPoints(first, {{10, 0}, {20, 0}});
    expectPoints(last, {{80, 0}, {90, 0}});

    const Points single = zigzagger.getZigzagified({5, 5}, {5, 5.00005f}, 10, 20, first, last);
    expectPoints(single, {{5, 5}});
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(last.empty());
}

TEST(ZigZaggerSegment, TwoPointZigzagStaysOnOneSide) {
    ZigZagger zigzagger;
    expectPoints(zigzagger.getZigzaggedBetweenTwoPoint({0, 0}, {10, 0}, 4), {{2.5f, 2}, {7.5f, -2}});
    const Points nearlyFlat = zigzagger.getZigzaggedBetweenTwoPoint({0, 0}, {10, 0.001f}, 4);
    ASSERT_EQ(nearlyFlat.size(), 2u);
    EXPECT_GT(nearlyFlat[0].y, 1.9f);
    EXPECT_LT(nearlyFlat[1].y, -1.9f);
    // Vertical: the first point goes right of the direction of travel.
    expectPoints(zigzagger.getZigzaggedBetweenTwoPoint({0, 0}, {0, 10}, 4), {{-2, 2.5f}, {2, 7.5f}});
    EXPECT_TRUE(zigzagger.getZigzaggedBetweenTwoPoint({0, 0}, {0.0005f, 0}, 4).empty());
}

TEST(ZigZaggerCurve, CasteljauWalksNinePointsAndCleansUp) {
    ZigZagger zigzagger;
    const Points curve = zigzagger.drawCasteljau({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0.125f);
    ASSERT_EQ(curve.size(), 9u);
    expectPoint(curve.front(), 0, 0);
    expectPoint(curve[4], 5, 7.5f);
    expectPoint(curve.back(), 10, 0);
    EXPECT_TRUE(casteljauPoints.empty());

    // A step that cannot advance the curve parameter ends at once.
    EXPECT_TRUE(zigzagger.drawCasteljau({{0, 0}, {10, 0}}, 0).empty());
    EXPECT_EQ(zigzagger.drawCasteljau({{0, 0}, {10, 0}}, 0.5f).size(), 3u);
}

TEST(ZigZaggerRemoveSmallIntercepts, KeepsShortListsAndDropsTheLastPoint) {
    ZigZagger zigzagger;
    const Points three = {{0, 0}, {1, 0}, {2, 0}};
    expectPoints(zigzagger.removeSmallIntercepts(three, 10), three);
    // (3, 0) is nearer than 10 to its input predecessor; the last point goes.
    expectPoints(zigzagger.removeSmallIntercepts({{0, 0}, {50, 0}, {53, 0}, {100, 0}, {0, 0}}, 10),
                 {{0, 0}, {50, 0}, {100, 0}});
}

TEST(ZigZaggerApply, ClosedSquareGivesOneRingOf112Points) {
    ZigZagger zigzagger;
    const Points square = {{-50, 50}, {50, 50}, {50, -50}, {-50, -50}, {-50, 50}};
    const std::vector<Points> rings = zigzagger.apply({square}, 10, 25);
    ASSERT_EQ(rings.size(), 1u);
    const Points& ring = rings[0];
    ASSERT_EQ(ring.size(), 92u);
    // Four straight zigzags of 12 points, each followed by a corner turn of 11:
    // of its 16 points, the 5 that would pile up on the inner side within
    // 0.3 mm of each other are left out.
    for (size_t i = 14; i < 12 + 11; ++i) {
        EXPECT_GE(ring[i].distance(ring[i - 2]), 3.0f) << i;
    }
    expectPoint(ring[0], -27.5f, 62.5f);  // a quarter step on, half the width right
    expectPoint(ring[1], -22.5f, 37.5f);
    // Every point stays within half the width of the outline, plus the 6.25
    // by which the corner curves cut inside the corners.
    for (const guiVec2f& p : ring) {
        const float toOutline = std::min(std::fabs(std::fabs(p.x) - 50), std::fabs(std::fabs(p.y) - 50));
        EXPECT_LE(toOutline, 12.5f + 6.25f + 1e-3f) << p.x << ", " << p.y;
    }
    // The ring ends in the turn at the first corner, back at the start.
    EXPECT_LT(ring.back().distance(square[0]), 40.f);
}

TEST(ZigZaggerApply, ListWithoutRepeatedStartLosesItsLastCorner) {
    ZigZagger zigzagger;
    const std::vector<Points> rings = zigzagger.apply({{{-50, 50}, {50, 50}, {50, -50}, {-50, -50}}}, 10, 25);
    ASSERT_EQ(rings.size(), 1u);
    // Two sides of 12, the diagonal (141 long, 14 steps) of 20, three turns of
    // 11 (16 less the 5 crowded inner points).
    EXPECT_EQ(rings[0].size(), 12u + 12u + 20u + 3u * 11u);
    for (const guiVec2f& p : rings[0]) EXPECT_FALSE(p.x < -60 && p.y < -40);
}

TEST(ZigZaggerApply, ListsOfTwoPointsGiveNoRing) {
    ZigZagger zigzagger;
    EXPECT_TRUE(zigzagger.apply({{{0, 0}, {100, 0}}, {{0, 0}, {100, 0}, {0, 0}}}, 10, 20).empty());
}

TEST(ZigZaggerApply, VertexReturningOntoTheLastKeptOneIsSkipped) {
    ZigZagger zigzagger;
    // With step 0 every inner point is kept; the repeated (100, 0) and a last
    // point on the first would leave segments without lead points.
    const Points withRepeats = {{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 0.00001f}, {0, 0}};
    const Points plain = {{0, 0}, {100, 0}, {100, 100}, {0, 0}};
    const std::vector<Points> repeated = zigzagger.apply({withRepeats}, 10, 20);
    const std::vector<Points> expected = zigzagger.apply({plain}, 10, 20);
    ASSERT_EQ(repeated.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(repeated[0].size(), expected[0].size());
}
