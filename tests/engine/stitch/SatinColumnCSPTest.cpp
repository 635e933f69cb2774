#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/design/Stitch.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/SatinColumnCSP.h"
#include "support/LogRecorder.h"

namespace {

// Owns the rail paths of one test.
struct Rails {
    std::unique_ptr<GUI_Path> first = std::make_unique<GUI_Path>();
    std::unique_ptr<GUI_Path> second = std::make_unique<GUI_Path>();
    std::vector<GUI_Path*> list() const { return {first.get(), second.get()}; }
};

// Two straight rails from (x0, y) to (x1, y).
Rails straightRails(float x0a, float x1a, float ya, float x0b, float x1b, float yb) {
    Rails rails;
    rails.first->moveTo(x0a, ya);
    rails.first->lineTo(x1a, ya);
    rails.second->moveTo(x0b, yb);
    rails.second->lineTo(x1b, yb);
    return rails;
}

// Rails 100 long and 10 apart.
Rails parallelRails() { return straightRails(0, 100, 0, 0, 100, 10); }

std::vector<guiVec2f> satin(const Rails& rails, float spacing,
                            const SatinColumnCSP::parameter_t& parameters = {}) {
    SatinColumnCSP column(rails.list());
    column.parameters = parameters;
    GUI_Polyline out;
    column.doSatin(spacing, out);
    return out.getVertices();
}

void expectPoint(const guiVec2f& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-3) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, y, 1e-3) << "y of (" << actual.x << ", " << actual.y << ")";
}

}  // namespace

TEST(SatinColumnCSP, ParallelRailsWithoutShortStitches) {
    // Spacing 4: 25 rungs, 52 points; 4 is not below the 3-unit threshold.
    const std::vector<guiVec2f> points = satin(parallelRails(), 4);
    ASSERT_EQ(points.size(), 52u);
    for (size_t k = 0; k < 26; ++k) {
        expectPoint(points[2 * k], 4.f * k, 0);
        expectPoint(points[2 * k + 1], 4.f * k, 10);
    }
}

TEST(SatinColumnCSP, ShortStitchesStopHalfwayOnTheInnerRail) {
    // Spacing 2.5: 40 rungs of 2.5 < 3 on both rails; rail 0 counts as inner
    // and every odd rung starts at the middle of the band.
    const std::vector<guiVec2f> points = satin(parallelRails(), 2.5f);
    ASSERT_EQ(points.size(), 82u);
    for (size_t k = 0; k < 41; ++k) {
        expectPoint(points[2 * k], 2.5f * k, k % 2 == 1 ? 5.f : 0.f);
        expectPoint(points[2 * k + 1], 2.5f * k, 10);
    }

    SatinColumnCSP::parameter_t plain;
    plain.shortStitches = false;
    const std::vector<guiVec2f> without = satin(parallelRails(), 2.5f, plain);
    ASSERT_EQ(without.size(), 82u);
    for (size_t k = 0; k < 41; ++k) expectPoint(without[2 * k], 2.5f * k, 0);
}

TEST(SatinColumnCSP, OnlyTheShorterRailIsPulledIn) {
    // Rail 0 is 120 long, rail 1 100: rail 1 is the inner one.
    const std::vector<guiVec2f> points = satin(straightRails(-10, 110, 0, 0, 100, 10), 2.5f);
    ASSERT_EQ(points.size(), 2u * 49u);  // 120 / 2.5 = 48 rungs
    bool pulledIn = false;
    for (size_t k = 0; k < 49; ++k) {
        EXPECT_FLOAT_EQ(points[2 * k].y, 0) << k;
        if (k % 2 == 1) {
            EXPECT_LT(points[2 * k + 1].y, 10) << k;
            pulledIn = true;
        } else {
            EXPECT_FLOAT_EQ(points[2 * k + 1].y, 10) << k;
        }
    }
    EXPECT_TRUE(pulledIn);
}

TEST(SatinColumnCSP, PullCompensationWidensTheBand) {
    SatinColumnCSP::parameter_t parameters;
    parameters.pullCompensation = 0.2f;  // mm: 2 units outwards on each side
    const std::vector<guiVec2f> points = satin(parallelRails(), 4, parameters);
    ASSERT_EQ(points.size(), 52u);
    for (size_t k = 0; k < 26; ++k) {
        expectPoint(points[2 * k], 4.f * k, -2);
        expectPoint(points[2 * k + 1], 4.f * k, 12);
    }
}

TEST(SatinColumnCSP, VeryShortSegmentStillGetsTwoRungs) {
    // Length 2 at spacing 4: N = 1 (0.5 rounds up), resampled as 2 steps, and
    // steps of 2 < 3 turn short stitches on.
    const std::vector<guiVec2f> points = satin(straightRails(0, 2, 0, 0, 2, 10), 4);
    ASSERT_EQ(points.size(), 6u);
    expectPoint(points[0], 0, 0);
    expectPoint(points[1], 0, 10);
    expectPoint(points[2], 1, 5);
    expectPoint(points[3], 1, 10);
    expectPoint(points[4], 2, 0);
    expectPoint(points[5], 2, 10);
}

TEST(SatinColumnCSP, KnotsPairUpAndSegmentsShareTheirEnds) {
    Rails rails;
    rails.first->moveTo(0, 0);
    rails.first->lineTo(40, 0);
    rails.first->bezierTo({60, 0}, {80, 20}, {80, 40});
    rails.second->moveTo(0, 10);
    rails.second->lineTo(40, 10);
    rails.second->bezierTo({55, 10}, {70, 25}, {70, 40});
    SatinColumnCSP column(rails.list());
    column.parameters.shortStitches = false;

    const std::vector<guiVec2f> knots = column.getCommandLine().getVertices();
    ASSERT_EQ(knots.size(), 6u);
    expectPoint(knots[0], 0, 0);
    expectPoint(knots[1], 0, 10);
    expectPoint(knots[2], 40, 0);
    expectPoint(knots[3], 40, 10);
    expectPoint(knots[4], 80, 40);
    expectPoint(knots[5], 70, 40);
    ASSERT_EQ(column.rails[0].size(), 2u);
    EXPECT_EQ(column.rails[0][0].size(), 2u);
    EXPECT_EQ(column.rails[0][1].size(), 21u);  // the move point and 20 curve points

    GUI_Polyline out;
    out.add(guiVec2f(-1, -1));  // nothing is cleared first
    column.doSatin(4, out);
    const std::vector<guiVec2f>& points = out.getVertices();
    // First segment: 10 rungs, 22 points after the one already there.
    ASSERT_GT(points.size(), 23u);
    expectPoint(points[0], -1, -1);
    expectPoint(points[21], 40, 0);
    expectPoint(points[22], 40, 10);
    // The second segment starts again on the shared knot pair.
    expectPoint(points[23], 40, 0);
    expectPoint(points[24], 40, 10);
    expectPoint(points[points.size() - 2], 80, 40);
    expectPoint(points.back(), 70, 40);
}

TEST(SatinColumnCSP, InvalidRailsSewNothingSilently) {
    std::vector<Rails> invalid;
    {  // different command counts
        Rails rails = parallelRails();
        rails.first->lineTo(120, 0);
        invalid.push_back(std::move(rails));
    }
    {  // a curve-through-points command
        Rails rails;
        rails.first->moveTo(0, 0);
        rails.first->curveTo(100, 0);
        rails.second->moveTo(0, 10);
        rails.second->lineTo(100, 10);
        invalid.push_back(std::move(rails));
    }
    {  // an arc
        Rails rails = parallelRails();
        rails.first->arc({0, 0}, 10, 10, 0, 90);
        rails.second->lineTo(0, 20);
        invalid.push_back(std::move(rails));
    }
    {  // a third move
        Rails rails;
        rails.first->moveTo(0, 0);
        rails.first->lineTo(100, 0);
        rails.first->moveTo(0, 5);
        rails.second->moveTo(0, 10);
        rails.second->lineTo(100, 10);
        rails.second->lineTo(100, 20);
        invalid.push_back(std::move(rails));
    }
    for (const Rails& rails : invalid) {
        testing_support::LogRecorder recorder;
        const std::vector<guiVec2f> points = satin(rails, 4);
        EXPECT_EQ(recorder.text(), "");
        EXPECT_TRUE(points.empty());
    }

    // One path, or three, build no rails either.
    Rails rails = parallelRails();
    SatinColumnCSP one({rails.first.get()});
    EXPECT_TRUE(one.rails[0].empty());
    SatinColumnCSP three({rails.first.get(), rails.second.get(), rails.first.get()});
    EXPECT_TRUE(three.rails[0].empty());
}

TEST(SatinColumnCSP, UnequalSegmentCountsAreRefusedWithTheirLogLine) {
    Rails rails = parallelRails();
    SatinColumnCSP column(rails.list());
    column.rails[1].clear();
    GUI_Polyline out;
    out.add(guiVec2f(7, 7));
    testing_support::LogRecorder recorder;
    column.doSatin(4, out);
    EXPECT_EQ(recorder.text(), "SatinColumnCSP: csp segments size not equal\n");
    EXPECT_EQ(out.size(), 1u);
}

TEST(SatinColumnCSP, UnusableSpacingIsRefusedWithALogLine) {
    Rails rails = parallelRails();
    SatinColumnCSP column(rails.list());
    GUI_Polyline out;
    testing_support::LogRecorder recorder;
    column.doSatin(0, out);
    column.doSatin(-4, out);
    EXPECT_EQ(recorder.text(),
              "SatinColumnCSP: invalid spacing 0\nSatinColumnCSP: invalid spacing -4\n");
    EXPECT_EQ(out.size(), 0u);

    // An infinite spacing (density 0) leaves no rungs but the resampling's
    // two steps.
    column.parameters.shortStitches = false;
    column.doSatin(10.f / 0.f, out);
    EXPECT_EQ(out.size(), 6u);
}

TEST(SatinColumnCSP, FurtherFormsGiveStitchesAndMidlines) {
    Rails rails;
    rails.first->moveTo(0, 0);
    rails.first->lineTo(100, 0);
    rails.first->lineTo(200, 0);
    rails.second->moveTo(0, 10);
    rails.second->lineTo(100, 10);
    rails.second->lineTo(200, 10);
    SatinColumnCSP column(rails.list());

    GUI_Polyline center;
    const StitchBlock block = column.doSatin(4.1f, 1, &center);
    // 100 / 4.1 = 24.4 truncated: 24 rungs, 25 points per rail and segment.
    // The second segment's first rail-0 point repeats the last stitch and is
    // left out; its first rail-1 point is a duplicate and dropped.
    ASSERT_EQ(block.stitches.size(), 50u + 48u);
    EXPECT_EQ(block.stitches[0].x, 0);
    EXPECT_EQ(block.stitches[0].y, -1);  // pull of 1 unit, not millimetres
    EXPECT_EQ(block.stitches[1].y, 11);
    ASSERT_EQ(center.size(), 50u);
    expectPoint(center[0], 0, 5);

    GUI_Polyline left;
    GUI_Polyline right;
    GUI_Polyline middle;
    column.doSatin(4.1f, left, right, middle);
    EXPECT_EQ(left.size(), 50u);
    EXPECT_EQ(right.size(), 50u);
    EXPECT_EQ(middle.size(), 50u);
    expectPoint(left[0], 0, 0);
    expectPoint(right[0], 0, 10);

    testing_support::LogRecorder recorder;
    column.doSatin(4.1f, left, right, middle);
    EXPECT_EQ(recorder.text(), "");
    left.add(guiVec2f(0, 0));
    recorder.clear();
    column.doSatin(4.1f, left, right, middle);
    EXPECT_EQ(recorder.text(),
              "SatinColumnCSP: left, right and center segments size not equal\n");
}
