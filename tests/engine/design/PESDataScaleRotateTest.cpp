/*
 * Tests dragging the scale and rotate handles of a PESData object on a canvas supplied through
 * pesDataCanvasHooks. The fixture installs hooks that place an object on screen at its bounds
 * times the zoom plus an offset, sets GUI_scale to 1, and puts both back after each test.
 * handleScale and handleRotate hit-test screen points against that rectangle. A scale runs as
 * beginScale, any number of doScale calls that change scaleRect, then endScale, which applies the
 * result to the object. A rotation runs as doRotate, which sets rotateAngle from the mouse
 * position, then endRotate, which turns the object and resets the angle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/design/PESData.h"
#include "engine/design/PESDataHandles.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Primitives.h"
#include "support/LogRecorder.h"

namespace {

// A canvas at zoom `scale` with the design origin at (ox, oy): the object's
// screen rectangle is its bounds times the zoom, moved by the offset.
SDL_Rect canvasRect(const PESData& object, float scale, int ox, int oy) {
    // For bounds 0..50 by 0..40 at zoom 1 with offset (100, 100) this gives {100, 100, 50, 40}.
    // The casts truncate each product toward zero.
    return {static_cast<int>(object.left * scale) + ox, static_cast<int>(object.top * scale) + oy,
            static_cast<int>((object.right - object.left) * scale),
            static_cast<int>((object.bottom - object.top) * scale)};
}

class PESDataScaleRotate : public testing::Test {
protected:
    void SetUp() override {
        // Saved so that TearDown can restore whatever value the program had.
        savedScale = GUI_scale;
        GUI_scale = 1;
        pesDataCanvasHooks.getRect = canvasRect;
        // Built from the same rectangle as getRect, so both hooks describe one frame.
        pesDataCanvasHooks.getBound = [](const PESData& object, float scale, int ox, int oy) {
            return guiRectangle(canvasRect(object, scale, ox, oy));
        };
    }
    void TearDown() override {
        // A default-constructed hooks object removes both functions, so later tests start without
        // a canvas.
        pesDataCanvasHooks = PESDataCanvasHooks();
        GUI_scale = savedScale;
    }

    // A vector object outlined by the rectangle (x0, y0)-(x1, y1).
    static void makeVectorObject(PESData& object, float x0, float y0, float x1, float y1) {
        // The type is set before the path is added, and recalculate runs last so the bounds come
        // from the new outline.
        object.parameter.setType(PESData::ObjectVector);
        auto* path = new GUI_Path();
        path->moveTo(x0, y0);
        path->lineTo(x1, y0);
        path->lineTo(x1, y1);
        path->lineTo(x0, y1);
        path->close(true);
        object.paths.push_back(path);
        object.recalculate();
    }

    // A plain stitch object with stitches at the points.
    static void makeStitchObject(PESData& object, const std::vector<std::pair<int, int>>& points) {
        // Assigned directly rather than through setType, so the other parameter fields keep their
        // defaults.
        object.parameter.type = PESData::ObjectStitch;
        StitchBlock block;
        for (const auto& p : points) block.addStitch(Stitch(p.first, p.second, false));
        object.addStitchBlock(block);
        object.recalculate();
    }

    int savedScale = 1;
};

}  // namespace

// In the frame 100..150 by 100..140, the points are hit-tested as follows. (150, 140) is the
// corner, (150, 120) the right edge, (125, 140) the bottom edge, and (125, 120) the inside, which
// is no handle. A stitch-text object gets -1 even on its corner.
TEST_F(PESDataScaleRotate, ScaleHandlesOnlyForVectorObjects) {
    PESData text;
    makeStitchObject(text, {{0, 0}, {50, 40}});
    text.parameter.type = PESData::ObjectStitchText;
    // Frame (100, 100, 50, 40): the corner handle covers 145..154, 135..144.
    EXPECT_EQ(text.handleScale(1, 100, 100, 150, 140), -1);

    PESData vector;
    makeVectorObject(vector, 0, 0, 50, 40);
    EXPECT_EQ(vector.handleScale(1, 100, 100, 150, 140), kScaleHandleCorner);
    EXPECT_EQ(vector.handleScale(1, 100, 100, 150, 120), kScaleHandleRight);
    EXPECT_EQ(vector.handleScale(1, 100, 100, 125, 140), kScaleHandleBottom);
    EXPECT_EQ(vector.handleScale(1, 100, 100, 125, 120), -1);

    // The rotation handle works for every kind of object.
    EXPECT_TRUE(text.handleRotate(1, 100, 100, 125, 84));
    // (125, 84) lies 16 pixels above the top centre and hits the rotation handle; (125, 91), 9
    // pixels above, does not.
    EXPECT_TRUE(vector.handleRotate(1, 100, 100, 125, 84));
    EXPECT_FALSE(vector.handleRotate(1, 100, 100, 125, 91));
}

// With no hooks installed, no handle is found, beginScale leaves scaling off, and doRotate leaves
// rotating off.
TEST_F(PESDataScaleRotate, WithoutACanvasNoHandleIsFound) {
    pesDataCanvasHooks = PESDataCanvasHooks();
    PESData vector;
    makeVectorObject(vector, 0, 0, 50, 40);
    EXPECT_EQ(vector.handleScale(1, 100, 100, 150, 140), -1);
    EXPECT_FALSE(vector.handleRotate(1, 100, 100, 125, 84));
    vector.beginScale(1, 100, 100);
    EXPECT_FALSE(vector.scaling);
    vector.doRotate(1, 100, 100, 0, 0);
    EXPECT_FALSE(vector.rotating);
}

// At zoom 2 the 195-wide outline gives a 390-pixel scaleRect. scaleAspect is 2, the ratio of the
// padded 200 x 100 texture rather than of the 195 x 95 outline.
TEST_F(PESDataScaleRotate, CornerDragKeepsTheProportions) {
    PESData object;
    makeVectorObject(object, 0, 0, 195, 95);  // texture 200 x 100 with the padding
    object.beginScale(2, 10, 20);
    EXPECT_TRUE(object.scaling);
    EXPECT_EQ(object.scaleRect.w, 390);
    EXPECT_EQ(object.scaleStartWidth, 390);
    EXPECT_FLOAT_EQ(object.scaleAspect, 2);

    // A corner drag follows only the horizontal moves, 30 + 20 = 50, making the width 440. The
    // height follows the aspect, 440 / 2 = 220, and the top-left corner stays at the offset (10,
    // 20).
    object.doScale(2, 10, 20, 30, 7, kScaleHandleCorner);
    object.doScale(2, 10, 20, 20, -3, kScaleHandleCorner);
    EXPECT_EQ(object.scaleRect.x, 10);
    EXPECT_EQ(object.scaleRect.y, 20);
    EXPECT_EQ(object.scaleRect.w, 440);
    EXPECT_EQ(object.scaleRect.h, 220);
    EXPECT_EQ(object.scaleDragX, 50);
}

// A right drag of 25 makes the width 125 and ignores the vertical move. A bottom drag of -20 makes
// the height 30 and ignores the horizontal move.
TEST_F(PESDataScaleRotate, EdgeDragsChangeOneSideAndNeverCollapse) {
    PESData object;
    makeVectorObject(object, 0, 0, 100, 50);
    object.beginScale(1, 0, 0);
    object.doScale(1, 0, 0, 25, 9, kScaleHandleRight);
    EXPECT_EQ(object.scaleRect.w, 125);
    EXPECT_EQ(object.scaleRect.h, 50);
    object.doScale(1, 0, 0, 9, -20, kScaleHandleBottom);
    EXPECT_EQ(object.scaleRect.w, 125);
    EXPECT_EQ(object.scaleRect.h, 30);
    // scaleDragX adds up the horizontal move of every call, handle or not: 25 + 9 + 7 = 41.
    object.doScale(1, 0, 0, 7, 7, 5);  // not a handle: only the drag distance
    EXPECT_EQ(object.scaleRect.w, 125);
    EXPECT_EQ(object.scaleDragX, 41);

    // Dragged past the opposite edge, the rectangle stays one pixel wide.
    object.doScale(1, 0, 0, -1000, 0, kScaleHandleRight);
    EXPECT_EQ(object.scaleRect.w, 1);
    object.doScale(1, 0, 0, 0, -1000, kScaleHandleBottom);
    EXPECT_EQ(object.scaleRect.h, 1);
    object.doScale(1, 0, 0, -1000, 0, kScaleHandleCorner);
    EXPECT_EQ(object.scaleRect.w, 1);
    EXPECT_EQ(object.scaleRect.h, 1);
}

// The 100 x 50 outline at (10, 20) is dragged to 200 x 75, factors 2 and 1.5. endScale then scales
// the paths so that left and top stay at 10 and 20. It turns off convertToStitch, calls the
// size-list hook and sets fontSizeIndex to -1.
TEST_F(PESDataScaleRotate, EndScaleScalesThePathsAndKeepsTheTopLeftCorner) {
    PESData object;
    makeVectorObject(object, 10, 20, 110, 70);
    object.parameter.convertToStitch = true;
    object.parameter.fontSizeIndex = 3;
    bool listCleared = false;
    // Returns true; the test only checks that endScale called it.
    pesDataCanvasHooks.clearScalableFontSizeSelection = [&listCleared] {
        listCleared = true;
        return true;
    };

    object.beginScale(1, 0, 0);
    object.doScale(1, 0, 0, 100, 0, kScaleHandleRight);
    object.doScale(1, 0, 0, 0, 25, kScaleHandleBottom);
    object.endScale(1, 0, 0);

    EXPECT_FALSE(object.scaling);
    EXPECT_FALSE(object.parameter.convertToStitch);
    EXPECT_TRUE(listCleared);
    EXPECT_EQ(object.parameter.fontSizeIndex, -1);
    EXPECT_EQ(object.left, 10);
    EXPECT_EQ(object.top, 20);
    EXPECT_EQ(object.right, 210);  // twice as wide
    EXPECT_EQ(object.bottom, 95);  // one and a half times as high
}

// For an OXSF path the factors 2 and 1 are stored in oxsfScaleX and oxsfScaleY and printed with
// two decimals. No size-list hook is installed here, and fontSizeIndex keeps 3.
TEST_F(PESDataScaleRotate, EndScaleOfScalableTextScalesItsFontAndLogs) {
    PESData object;
    makeVectorObject(object, 0, 0, 100, 50);
    object.parameter.isOXSFPath = true;
    object.parameter.fontSizeIndex = 3;  // no size list: the index stays
    object.beginScale(1, 0, 0);
    object.doScale(1, 0, 0, 100, 0, kScaleHandleRight);
    testing::internal::CaptureStdout();
    object.endScale(1, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "oxsf scale x:2.00, y:1.00\n");
    EXPECT_FLOAT_EQ(object.parameter.oxsfScaleX, 2);
    EXPECT_FLOAT_EQ(object.parameter.oxsfScaleY, 1);
    EXPECT_EQ(object.parameter.fontSizeIndex, 3);
    EXPECT_EQ(object.right - object.left, 200);
}

// endScale must log that it skipped the scale and end the drag. It must leave the flag, the bounds
// and the path's second point at x 100 unchanged.
TEST_F(PESDataScaleRotate, EndScaleWithoutUsableFactorsIsSkipped) {
    // A horizontal line has no height on screen: its height factor would be
    // infinite.
    PESData line;
    line.parameter.setType(PESData::ObjectVector);
    auto* path = new GUI_Path();
    path->moveTo(0, 0);
    path->lineTo(100, 0);
    line.paths.push_back(path);
    line.recalculate();
    line.parameter.convertToStitch = true;

    line.beginScale(1, 0, 0);
    line.doScale(1, 0, 0, 50, 0, kScaleHandleCorner);
    testing_support::LogRecorder recorder;
    line.endScale(1, 0, 0);
    const std::string output = recorder.text();
    EXPECT_NE(output.find("PESData::endScale(): scale skipped"), std::string::npos) << output;
    EXPECT_FALSE(line.scaling);
    EXPECT_TRUE(line.parameter.convertToStitch);  // untouched
    EXPECT_EQ(line.right, 100);
    const std::vector<GUI_Polyline>& outline = line.paths[0]->getOutline();
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_FLOAT_EQ(outline[0][1].x, 100);
}

// beginRotate alone does not set rotating; the first doRotate does. About the centre (50, 30), a
// mouse straight below gives 180 and one straight right gives 90, so the angle runs clockwise from
// straight up.
TEST_F(PESDataScaleRotate, DragBelowTheCentreIsHalfATurn) {
    PESData object;
    makeStitchObject(object, {{0, 0}, {100, 60}});
    object.beginRotate(1, 0, 0);
    EXPECT_FALSE(object.rotating);
    object.doRotate(1, 0, 0, 50, 200);
    EXPECT_TRUE(object.rotating);
    EXPECT_FLOAT_EQ(object.rotateAngle, 180);
    object.doRotate(1, 0, 0, 300, 30);
    EXPECT_FLOAT_EQ(object.rotateAngle, 90);
}

// Each quarter turn adds 0.25 to rotateValue, wrapping at 1: 0.5, 0.75, 0, 0.25, 0.5. After four
// turns every stitch must be back at its exact starting coordinates.
TEST_F(PESDataScaleRotate, FullTurnOfAStitchObjectInQuarterTurns) {
    PESData object;
    makeStitchObject(object, {{0, 0}, {100, 0}, {100, 60}, {20, 40}});
    const std::vector<Stitch> original = object.blocks[0].stitches;
    ASSERT_FLOAT_EQ(object.parameter.rotateValue, 0.5f);

    const float expectedValues[] = {0.75f, 0.f, 0.25f, 0.5f};
    for (float expected : expectedValues) {
        // Straight right of the centre: a quarter turn clockwise.
        const SDL_Rect r = canvasRect(object, 1, 0, 0);
        object.doRotate(1, 0, 0, r.x + r.w + 100, r.y + r.h / 2);
        EXPECT_FLOAT_EQ(object.rotateAngle, 90);
        object.endRotate(1, 0, 0);
        EXPECT_FALSE(object.rotating);
        EXPECT_EQ(object.rotateAngle, 0);
        EXPECT_NEAR(object.parameter.rotateValue, expected, 1e-6);
    }
    ASSERT_EQ(object.blocks[0].stitches.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(object.blocks[0].stitches[i].x, original[i].x) << i;
        EXPECT_EQ(object.blocks[0].stitches[i].y, original[i].y) << i;
    }
}

// About the centre (50, 0), a clockwise quarter turn with y pointing down moves (0, 0) to (50,
// -50) and (100, 0) to (50, 50).
TEST_F(PESDataScaleRotate, QuarterTurnMovesTheStitchesClockwise) {
    PESData object;
    makeStitchObject(object, {{0, 0}, {100, 0}});  // centre (50, 0)
    object.doRotate(1, 0, 0, 1000, 0);
    object.endRotate(1, 0, 0);
    EXPECT_EQ(object.blocks[0].stitches[0].x, 50);
    EXPECT_EQ(object.blocks[0].stitches[0].y, -50);
    EXPECT_EQ(object.blocks[0].stitches[1].x, 50);
    EXPECT_EQ(object.blocks[0].stitches[1].y, 50);
}

// A vector object starts with rotateValue 0 and adds degrees without wrapping, reaching 360 after
// four quarter turns. The square's bounds come back as 0..100.
TEST_F(PESDataScaleRotate, VectorObjectsKeepDegrees) {
    PESData object;
    makeVectorObject(object, 0, 0, 100, 100);
    EXPECT_FLOAT_EQ(object.parameter.rotateValue, 0);
    for (int turn = 0; turn < 4; ++turn) {
        object.doRotate(1, 0, 0, 300, 50);
        object.endRotate(1, 0, 0);
    }
    EXPECT_FLOAT_EQ(object.parameter.rotateValue, 360);
    EXPECT_EQ(object.left, 0);
    EXPECT_EQ(object.top, 0);
    EXPECT_EQ(object.right, 100);
    EXPECT_EQ(object.bottom, 100);
}
