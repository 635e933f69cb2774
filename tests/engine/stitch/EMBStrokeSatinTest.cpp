#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/TestPolylines.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/design/PESData.h"
#include "engine/stitch/EMBStrokeSatin.h"

namespace {

GUI_Polyline line(float x0, float y0, float x1, float y1) {
    GUI_Polyline p;
    p.add(x0, y0);
    p.add(x1, y1);
    return p;
}

GUI_Polyline square(float x0, float y0, float side) { return testing_support::squarePolyline(x0, y0, side); }

std::vector<Stitch> sew(const std::vector<GUI_Polyline>& contours, float width, float offset, float spacing,
                        const EMBStrokeRouting& routing = {}) {
    StitchBlock block;
    EMBSatinStroke(contours, width, offset, spacing, routing, block);
    return block.stitches;
}

int jumps(const std::vector<Stitch>& stitches) {
    int count = 0;
    for (const Stitch& s : stitches) count += s.jump ? 1 : 0;
    return count;
}

Stitch rounded(const guiVec2f& p, bool jump) {
    Stitch s;
    s.setFromVec(p, jump, jump ? StitchJump : StitchNormal);
    return s;
}

EMBStrokeRouting autoBranching() {
    EMBStrokeRouting routing;
    routing.autoBranching = true;
    routing.kind = PESDataTypes::StrokeSatin;
    routing.keepOrder = true;
    return routing;
}

}  // namespace

TEST(SatinStroke, OffsetDecidesWhichContoursAreSewn) {
    // Offset 0: the open line and the closed square; offset +-2.5 (a 5 mm
    // satin outside or inside): the closed square only.
    const std::vector<GUI_Polyline> contours{square(0, 0, 200), line(300, 0, 400, 0)};
    EXPECT_EQ(jumps(sew(contours, 50, 0, 4)), 2);
    EXPECT_EQ(jumps(sew(contours, 50, 25, 4)), 1);
    EXPECT_EQ(jumps(sew(contours, 50, -25, 4)), 1);
    EXPECT_EQ(jumps(sew({line(0, 0, 100, 0)}, 50, 25, 4)), 0);
}

TEST(SatinStroke, OffsetMovesTheSatinOutward) {
    // A 2 mm satin moved out by 1 mm lies between the outline and 2 mm
    // outside it.
    const std::vector<Stitch> stitches = sew({square(0, 0, 200)}, 20, 10, 4);
    ASSERT_FALSE(stitches.empty());
    int minX = 1000;
    int maxX = -1000;
    for (const Stitch& s : stitches) {
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
    }
    EXPECT_NEAR(minX, -20, 2);
    EXPECT_NEAR(maxX, 220, 2);
}

TEST(SatinStroke, ClosedContourSewnOnceAroundFromItsFirstPoint) {
    const GUI_Polyline outline = square(0, 0, 200);
    const std::vector<GUI_Polyline> satin = EMBSatinStrokeContours({outline}, 30, 4);
    ASSERT_EQ(satin.size(), 1u);
    ASSERT_TRUE(satin[0].isClosed());
    const GUI_Polyline& p = satin[0];

    StitchBlock expected;
    expected.addJump(p[0], true);
    for (int t = 0; t <= static_cast<int>(p.size()); ++t) {
        expected.addStitch(p[p.getWrappedIndex(t)]);
    }
    EXPECT_EQ(sew({outline}, 30, 0, 4), expected.stitches);
}

TEST(SatinStroke, OpenContourEnteredInTheMiddleTravelsOnTheCentreLine) {
    // A short line ending just above the middle of a long one: the long one
    // is entered near its middle and travelled back to its start along the
    // centre line (y = 0), a stitch only every 1.5 mm or more.
    const GUI_Polyline lead = line(100, -60, 100, -40);
    const GUI_Polyline longLine = line(0, 0, 200, 0);
    const std::vector<Stitch> stitches = sew({lead, longLine}, 20, 0, 4, autoBranching());
    ASSERT_EQ(jumps(stitches), 2);
    size_t second = 1;
    while (!stitches[second].jump) ++second;
    const Stitch& entry = stitches[second];
    EXPECT_NEAR(entry.x, 100, 12);

    const std::vector<GUI_Polyline> satin = EMBSatinStrokeContours({longLine}, 20, 4);
    const Stitch start = rounded(satin[0][0], false);
    size_t k = second + 1;
    Stitch previous = entry;
    int travel = 0;
    for (; k < stitches.size() && !(stitches[k] == start); ++k, ++travel) {
        EXPECT_EQ(stitches[k].y, 0) << "travel stitch " << travel << " off the centre line";
        EXPECT_GE(std::hypot(stitches[k].x - previous.x, stitches[k].y - previous.y), 14.5);
        EXPECT_LT(stitches[k].x, previous.x) << "travel goes back toward the start";
        previous = stitches[k];
    }
    EXPECT_GE(travel, 4);
    ASSERT_LT(k, stitches.size()) << "the satin from the start never came";
    // From the start the satin runs to the end: the last stitch lies there.
    EXPECT_NEAR(stitches.back().x, 200, 11);
}

TEST(SatinStroke, EveryContourStartsWithAJump) {
    // Two squares touching: the second still begins with a jump.
    const std::vector<Stitch> stitches =
        sew({square(0, 0, 100), square(100, 0, 100)}, 20, 0, 4, autoBranching());
    EXPECT_EQ(jumps(stitches), 2);
    EXPECT_TRUE(stitches.front().jump);
}

TEST(SatinStroke, BadSettingsAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<GUI_Polyline> contours{square(0, 0, 200)};
    // Spacing 0 becomes the finest spacing (1 unit); a NaN width the default.
    const size_t finest = sew(contours, 30, 0, 1).size();
    EXPECT_EQ(sew(contours, 30, 0, 0).size(), finest);
    EXPECT_EQ(sew(contours, 30, 0, -3).size(), finest);
    EXPECT_EQ(sew(contours, nan, 0, 4).size(), sew(contours, 10, 0, 4).size());
    EXPECT_TRUE(sew(contours, 30, nan, 4).empty());
    GUI_Polyline huge = line(0, 0, 1e9f, 0);
    EXPECT_TRUE(sew({huge}, 30, 0, 4).empty());
}

TEST(SatinStroke, DesignObjectSewsIntoItsBlock) {
    PESData object;
    object.blocks.resize(3);
    object.doStrokeSatin({square(0, 0, 100)}, 20, 0, 4, 2);
    EXPECT_TRUE(object.blocks[0].stitches.empty());
    EXPECT_FALSE(object.blocks[2].stitches.empty());
    object.doStrokeSatin({square(0, 0, 100)}, 20, 0, 4, -1);
    EXPECT_EQ(object.blocks.size(), 3u);
}
