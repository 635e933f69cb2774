#include <gtest/gtest.h>

#include <vector>

#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillTravel.h"
#include "support/StitchShapes.h"

// A U: a wide left bar and a narrow right one, joined along the bottom.
// Rows through the bars have two runs with the open top between them. The
// way from the inner edge of the right bar to the outer edge of the left
// one along a row has its middle inside the left bar's run, but crosses
// the open gap: it must go round by the bottom instead.
TEST(EMBFillTravel, AWayAlongARowNeverCrossesTheGapBetweenItsRuns) {
    GUI_Path shape;
    stitch_shapes::addPolygon(shape, {{0, 0}, {200, 0}, {200, 160}, {260, 160}, {260, 0}, {300, 0}, {300, 200}, {0, 200}});
    EMBFill fill(shape);
    const EMBFill::Sections sections = fill.createSections(2.5f, 0);
    const std::vector<GUI_Polyline>& outline = shape.getOutline();
    EMBFillTravel travel(outline, sections, 0, fill.getSpacing());

    std::vector<guiVec2f> points;
    const float length = travel.way(guiVec2f(260, 100), guiVec2f(0, 100), &points);
    ASSERT_GE(length, 0);
    EXPECT_GT(length, 300);  // round the gap's closed end and along the left bar's edges
    for (const guiVec2f& p : points) {
        const ofVec3f nearest = outline[0].getClosestPoint(ofVec3f(p.x, p.y, 0));
        const bool onEdge = guiVec2f(nearest.x, nearest.y).distance(p) < 0.5f;
        EXPECT_TRUE(outline[0].inside(p.x, p.y) || onEdge) << p.x << "," << p.y;
        EXPECT_FALSE(p.x > 200.5f && p.x < 259.5f && p.y < 159.5f) << "in the gap: " << p.x << "," << p.y;
    }
}
