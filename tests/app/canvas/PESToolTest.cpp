// The drawing tools: Bezier control points through knots, the pen's path,
// and the satin-column tool from clicks to a new layer.
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "app/canvas/PESSatinColumnTool.h"
#include "engine/geometry/PES_ShapeTool.h"

using canvas_testing::CanvasTest;

namespace {

void expectPoint(const guiVec2f& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 0.01f);
    EXPECT_NEAR(p.y, y, 0.01f);
}

}  // namespace

// Knots at x 0, 100 and 200 put each control point a third of the way along its segment. The
// controls on either side of the middle knot, (66.67, 100) and (133.33, 100), lie on one
// horizontal line through it, so the two curves meet without a kink.
TEST(BezierSplineTest, ThreeSmoothKnotsGiveContinuousControlPoints) {
    std::vector<guiVec2f> first, second;
    BezierSpline::GetCurveControlPoints({{0, 0}, {100, 100}, {200, 0}}, first, second);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    expectPoint(first[0], 33.33f, 50);
    expectPoint(second[0], 66.67f, 100);
    expectPoint(first[1], 133.33f, 100);
    expectPoint(second[1], 166.67f, 50);
}

// Two knots make one segment whose controls sit at one and two thirds of the chord to (90, 30),
// giving a straight line.
TEST(BezierSplineTest, TwoKnotsGiveAStraightSegmentAndOneKnotNone) {
    std::vector<guiVec2f> first, second;
    BezierSpline::GetCurveControlPoints({{0, 0}, {90, 30}}, first, second);
    ASSERT_EQ(first.size(), 1u);
    expectPoint(first[0], 30, 10);
    expectPoint(second[0], 60, 20);

    // The vectors still hold the previous result, so this checks that a lone knot empties them
    // rather than leaving them untouched.
    BezierSpline::GetCurveControlPoints({{5, 5}}, first, second);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
}

TEST(PESPenToolTest, PathThroughKnotsBreaksAtCorners) {
    PES_PenTool pen;
    for (const ofVec3f& p : {ofVec3f(0, 0, 0), ofVec3f(100, 100, 0), ofVec3f(200, 0, 0)}) pen.addCurvePoint(p);
    // Three curve knots give one moveTo and then one bezierTo per segment, with the same controls
    // as the spline test above.
    pen.cubicBezier();
    const auto& commands = static_cast<const GUI_Path&>(pen.path).getCommands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].type, GUI_Path::Command::moveTo);
    EXPECT_EQ(commands[1].type, GUI_Path::Command::bezierTo);
    expectPoint(commands[1].control1, 33.33f, 50);
    expectPoint(commands[2].control2, 166.67f, 50);

    // A corner in the middle of five knots: two smooth runs of two segments
    // meeting at the corner, each with its own straight-end tangents.
    pen.reset();
    // With five knots the path is a moveTo plus four segments, so it has five commands.
    pen.addCurvePoint({0, 0, 0});
    pen.addCurvePoint({100, 100, 0});
    pen.addCornerPoint({200, 0, 0});
    pen.addCurvePoint({300, 100, 0});
    pen.addCurvePoint({400, 0, 0});
    pen.cubicBezier();
    const auto& broken = static_cast<const GUI_Path&>(pen.path).getCommands();
    ASSERT_EQ(broken.size(), 5u);
    expectPoint(broken[2].point, 200, 0);
    // 233.33 is the corner's x plus 100/3, which is the first run's tangent shifted right by 200.
    // The second run is computed afresh from the corner.
    expectPoint(broken[3].control1, 233.33f, 50);  // the second run restarts at the corner
    expectPoint(broken[4].control2, 366.67f, 50);

    // hasChanged reports a change once and then false until the next edit.
    EXPECT_TRUE(pen.hasChanged());
    EXPECT_FALSE(pen.hasChanged());
    // Key code 8 drops the last of the five knots and marks the path changed again.
    pen.keyPressed(8);
    EXPECT_EQ(pen.knots.size(), 4u);
    EXPECT_TRUE(pen.hasChanged());
}

TEST_F(CanvasTest, SatinToolMakesAColumnLayerFromTwoEqualRails) {
    PES_SetCurrentTool(PES_TOOL_SATIN_COLUMN);
    PES_SatinColumnTool& tool = __pes_satin_column_tool;
    ASSERT_EQ(PES_GetCurrentTool(), &tool);
    EXPECT_TRUE(tool.enabled);
    const int top = canvas->area.y;
    const int cx = canvas->area.w / 2, cy = top + canvas->area.h / 2;
    // Two rails 40 pixels apart, from left to right; the fifth click goes to the first rail.
    const SDL_Point clicks[] = {{cx - 150, cy - 20}, {cx - 150, cy + 20}, {cx, cy - 40},
                                {cx, cy + 0},        {cx + 150, cy - 20}};
    // Each click is a press followed by a release. The clicks alternate between the rails, so
    // three knots land on the first rail and two on the second.
    for (const SDL_Point& c : clicks) {
        sendButton(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        sendButton(SDL_MOUSEBUTTONUP, c.x, c.y);
    }
    EXPECT_EQ(tool.knots.size(), 3u);
    EXPECT_EQ(tool.secondSide.knots.size(), 2u);
    EXPECT_TRUE(PES_ToolSet_SatinColumnIsActive());
    // The pointer position and a frame show the preview of the knot still to come.
    PES_SetMouseXY(cx + 150, cy + 20);
    stepFrame();
    saveFrame("canvas_satin_tool");

    // Unequal rails: Return does nothing.
    sendKey(SDLK_RETURN);
    // With three knots against two, Return makes no layer and keeps the tool.
    EXPECT_TRUE(pesdataList.empty());
    EXPECT_EQ(PES_GetCurrentTool(), &tool);
    // Backspace removes the knot placed last (the first rail's third).
    sendKey(SDLK_BACKSPACE);
    EXPECT_EQ(tool.knots.size(), 2u);
    EXPECT_EQ(tool.secondSide.knots.size(), 2u);

    // Once the rails have two knots each, Return adds the column, selects row 0 through the
    // document hook and clears the current tool.
    sendKey(SDLK_RETURN);
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData& column = pesdataList[0];
    EXPECT_EQ(column.parameter.type, 4);
    EXPECT_TRUE(column.isCSP());
    EXPECT_GT(column.stitchCount, 10);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(PES_GetCurrentTool(), nullptr);
    EXPECT_EQ(PES_GetCurrentToolType(), PES_TOOL_NONE);
    // Satin stitches: between the rails, no stitch longer than the gap allows.
    const float width = 40 / pesDrawScale;  // design units between the rails
    for (const StitchBlock& block : column.blocks) {
        for (size_t i = 1; i < block.stitches.size(); ++i) {
            const float dx = static_cast<float>(block.stitches[i].x - block.stitches[i - 1].x);
            const float dy = static_cast<float>(block.stitches[i].y - block.stitches[i - 1].y);
            EXPECT_LE(std::sqrt(dx * dx + dy * dy), width * 1.6f + 20);
        }
    }
    renderThumbnail(0);
    current = 0;
    stepFrame();
    saveFrame("canvas_satin_column_layer");
}

TEST_F(CanvasTest, SwitchingToTheCurrentToolResetsItOnce) {
    PES_SetCurrentTool(PES_TOOL_SATIN_COLUMN);
    // Choosing the tool that is already current leaves its knot, so one knot remains.
    __pes_satin_column_tool.addCornerPoint({10, 10, 0});
    PES_SetCurrentTool(PES_TOOL_SATIN_COLUMN);
    EXPECT_EQ(__pes_satin_column_tool.knots.size(), 1u);
    // Choosing no tool disables the satin tool, and it stops reporting itself active.
    PES_SetCurrentTool(PES_TOOL_NONE);
    EXPECT_FALSE(__pes_satin_column_tool.enabled);
    EXPECT_FALSE(PES_ToolSet_SatinColumnIsActive());
}

TEST_F(CanvasTest, ScreenPointsMapToDesignUnitsAboutTheHoopCentre) {
    slider->setValue(0.5f, true);  // zoom 1
    userpan = guiVec2f(0, 0);
    // These are canvas-local points. With zoom 1 and no pan, the canvas centre maps to the design
    // origin and each pixel maps to one design unit.
    const ofVec3f centre = PES_ToolSet_ScreenToEMB({canvas->area.w / 2.0f, canvas->area.h / 2.0f, 0});
    expectPoint(centre, 0, 0);
    const ofVec3f right = PES_ToolSet_ScreenToEMB({canvas->area.w / 2.0f + 100, canvas->area.h / 2.0f, 0});
    expectPoint(right, 100, 0);
}
