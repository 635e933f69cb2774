// Shaper: pen-style building, the current polyline, winding rule and outline.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/geometry/Shaper.h"
#include "support/LogRecorder.h"

TEST(ShaperTest, NewShapeHasOneEmptyPolyline) {
    Shaper shape;
    const std::vector<GUI_Polyline>& outline = shape.getOutline();
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].size(), 0u);
    EXPECT_EQ(shape.getPolyWindingMode(), WindingOdd);
    EXPECT_EQ(shape.getCurveResolution(), 20);
    EXPECT_EQ(shape.getCircleResolution(), 20);
    EXPECT_TRUE(shape.hasChanged());
}

TEST(ShaperTest, MoveToStartsANewPolylineOnlyAfterVertices) {
    Shaper shape;
    shape.moveTo(0, 0);
    shape.lineTo(10, 0);
    shape.moveTo(20, 20);
    const std::vector<GUI_Polyline>& outline = shape.getOutline();
    ASSERT_EQ(outline.size(), 2u);
    ASSERT_EQ(outline[0].size(), 2u);
    EXPECT_EQ(outline[0][1].x, 10.0f);
    ASSERT_EQ(outline[1].size(), 1u);
    EXPECT_EQ(outline[1][0].y, 20.0f);

    Shaper reused;
    reused.moveTo(5, 5);
    EXPECT_EQ(reused.getOutline().size(), 1u);
}

TEST(ShaperTest, RectangleIsClosedWithTheStartRepeated) {
    Shaper shape;
    shape.rectangle(0, 0, 10, 5);
    ASSERT_EQ(shape.getOutline().size(), 1u);
    const GUI_Polyline& rect = shape.getOutline()[0];
    EXPECT_TRUE(rect.isClosed());
    ASSERT_EQ(rect.size(), 5u);
    const float expected[5][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rect[i].x, expected[i][0]) << i;
        EXPECT_EQ(rect[i].y, expected[i][1]) << i;
    }
    shape.moveTo(20, 20);
    EXPECT_EQ(shape.getOutline().size(), 2u);
    // Drawing after a close also starts a new polyline.
    Shaper triangle;
    triangle.triangle(guiVec2f(0, 0), guiVec2f(4, 0), guiVec2f(0, 4));
    triangle.lineTo(9, 9);
    ASSERT_EQ(triangle.getOutline().size(), 2u);
    EXPECT_EQ(triangle.getOutline()[0].size(), 3u);
    EXPECT_TRUE(triangle.getOutline()[0].isClosed());
}

TEST(ShaperTest, CloseWithLineBackToTheStart) {
    Shaper shape;
    shape.moveTo(1, 2);
    shape.lineTo(10, 2);
    shape.lineTo(10, 8);
    shape.close(true);
    const GUI_Polyline& p = shape.getOutline()[0];
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[3].x, 1.0f);
    EXPECT_EQ(p[3].y, 2.0f);
    EXPECT_TRUE(p.isClosed());
}

TEST(ShaperTest, RoundedRectangles) {
    Shaper plain;
    plain.rectangle(2, 3, 10, 6);
    Shaper zero;
    zero.rectRounded(2, 3, 10, 6, 0);
    ASSERT_EQ(zero.getOutline()[0].size(), plain.getOutline()[0].size());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(zero.getOutline()[0][i].x, plain.getOutline()[0][i].x);
        EXPECT_EQ(zero.getOutline()[0][i].y, plain.getOutline()[0][i].y);
    }

    // Radius 100 is cut to half the smaller side (3); negative sizes flip.
    Shaper rounded;
    rounded.rectRounded(guiRectangle(12, 9, -10, -6), 100, 100, 100, 100);
    const GUI_Polyline& p = rounded.getOutline()[0];
    EXPECT_TRUE(p.isClosed());
    const guiRectangle bounds = p.getBoundingBox();
    EXPECT_NEAR(bounds.x, 2, 1e-4f);
    EXPECT_NEAR(bounds.y, 3, 1e-4f);
    EXPECT_NEAR(bounds.width, 10, 1e-4f);
    EXPECT_NEAR(bounds.height, 6, 1e-4f);
    EXPECT_EQ(p[0].x, 5.0f);  // starts at left + radius on the top edge
    EXPECT_EQ(p[0].y, 3.0f);
}

TEST(ShaperTest, CircleEllipseAndTransforms) {
    Shaper shape;
    shape.circle(guiVec2f(10, 10), 5);
    EXPECT_EQ(shape.getOutline()[0].size(), 21u);
    shape.ellipse(guiVec2f(0, 0), 20, 10);  // appended to the same open polyline
    EXPECT_EQ(shape.getOutline()[0].size(), 42u);
    EXPECT_NEAR(shape.getOutline()[0][21].x, 10, 1e-4f);

    Shaper moved;
    moved.rectangle(0, 0, 10, 10);
    moved.scale(2, 3);
    moved.translate(1, -1);
    EXPECT_EQ(moved.getOutline()[0][2].x, 21.0f);
    EXPECT_EQ(moved.getOutline()[0][2].y, 29.0f);
}

TEST(ShaperTest, WindingRuleChangeMarksOnlyWhenDifferent) {
    Shaper shape;
    shape.rectangle(0, 0, 10, 10);
    shape.tessellate();
    EXPECT_FALSE(shape.hasChanged());
    shape.setPolyWindingMode(WindingOdd);
    EXPECT_FALSE(shape.hasChanged());
    shape.setPolyWindingMode(WindingNonZero);
    EXPECT_TRUE(shape.hasChanged());
    shape.flagShapeChanged();
    EXPECT_TRUE(shape.hasChanged());
}

TEST(ShaperTest, NonZeroOutlineComesFromTheTessellatorOnce) {
    Shaper shape;
    shape.setPolyWindingMode(WindingNonZero);
    shape.rectangle(0, 0, 10, 10);
    shape.rectangle(20, 0, 10, 10);
    const std::vector<GUI_Polyline>* first = &shape.getOutline();
    ASSERT_EQ(first->size(), 2u);
    EXPECT_TRUE((*first)[0].isClosed());
    EXPECT_NEAR(std::fabs((*first)[0].getArea()), 100, 1e-3f);
    EXPECT_FALSE(shape.hasChanged());  // a second query does not run it again
    EXPECT_EQ(&shape.getOutline(), first);
    EXPECT_FALSE(shape.hasChanged());
}

TEST(ShaperTest, EmptiedShapeHasNoContours) {
    Shaper shape;
    shape.setPolyWindingMode(WindingNonZero);
    shape.rectangle(0, 0, 10, 10);
    ASSERT_EQ(shape.getOutline().size(), 1u);
    shape.clear();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(shape.getOutline().empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // nothing to tessellate, no failure
}

TEST(ShaperTest, FailedTessellationLeavesNoContours) {
    Shaper shape;
    shape.setPolyWindingMode(WindingPositive);
    shape.rectangle(0, 0, 10, 10);
    ASSERT_EQ(shape.getOutline().size(), 1u);
    shape.moveTo(20, 20);
    shape.lineTo(std::numeric_limits<float>::quiet_NaN(), 20);
    shape.lineTo(30, 30);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(shape.getOutline().empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("tessellation failed"), std::string::npos);
}

TEST(ShaperTest, SimplifyLogsCountsAndActsAtOnceUnderTheOddRule) {
    Shaper shape;
    shape.moveTo(0, 0);
    shape.lineTo(0.1f, 0);
    shape.lineTo(5, 0.05f);
    shape.lineTo(10, 0);
    testing_support::LogRecorder recorder(GUI_LOGLEVEL_VERBOSE);
    shape.simplify(0.2f);
    EXPECT_EQ(recorder.text(), "Before simplify: 4\nAfter simplify: 2 tolerance=0.2\n");
    EXPECT_EQ(shape.getOutline()[0].size(), 2u);
}
