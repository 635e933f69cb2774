/*
 * Checks the geometry helpers of the selection frame: the three scale handle squares and their hit
 * test, the rotation handle's centre and radius, and the drag angle measured from straight up. It
 * also checks how a turn is added to a rotation value, which is held as a fraction of a turn for
 * most object types and as degrees for vectors.
 */
#include <gtest/gtest.h>

#include "engine/design/PESDataHandles.h"
#include "engine/design/PESDataParameter.h"

namespace {

void expectRect(const SDL_Rect& actual, int x, int y, int w, int h) {
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
    EXPECT_EQ(actual.w, w);
    EXPECT_EQ(actual.h, h);
}

}  // namespace

TEST(ScaleHandles, SquaresOnTheFrame) {
    const SDL_Rect frame = {100, 100, 50, 40};
    // Squares are 10 per unit of pixel scale, centred on the middle of the right edge, the middle
    // of the bottom edge and the bottom-right corner. The right handle of {100, 100, 50, 40} is
    // centred at (150, 120), so its top-left is (145, 115).
    expectRect(scaleHandleRect(frame, 1, kScaleHandleRight), 145, 115, 10, 10);
    expectRect(scaleHandleRect(frame, 1, kScaleHandleBottom), 120, 135, 10, 10);
    expectRect(scaleHandleRect(frame, 1, kScaleHandleCorner), 145, 135, 10, 10);
    // Any handle index other than the three named ones gives an empty rectangle.
    expectRect(scaleHandleRect(frame, 1, 3), 0, 0, 0, 0);
    // Twice the pixel scale: squares of 20, half 10.
    expectRect(scaleHandleRect(frame, 2, kScaleHandleRight), 140, 110, 20, 20);
    expectRect(scaleHandleRect(frame, 2, kScaleHandleCorner), 140, 130, 20, 20);
    // Half sizes round away from zero.
    expectRect(scaleHandleRect({100, 100, 51, 41}, 1, kScaleHandleRight), 146, 116, 10, 10);
    expectRect(scaleHandleRect({100, 100, 51, 41}, 1, kScaleHandleBottom), 121, 136, 10, 10);
    expectRect(scaleHandleRect({-100, -100, 51, 41}, 1, kScaleHandleRight), -54, -85, 10, 10);
    expectRect(scaleHandleRect({-100, -100, 51, 41}, 1, kScaleHandleBottom), -80, -64, 10, 10);
}

TEST(ScaleHandles, HitRectanglesIncludeTheirTopLeftOnly) {
    const SDL_Rect frame = {100, 100, 50, 40};
    struct Case {
        int x, y, handle;
    };
    // A square covers its top-left and 9 pixels on: x from 145 to 154 and y from 115 to 124 hit
    // the right handle (0), while 155 or 125 miss. Points inside the frame but off every square
    // give -1.
    const Case cases[] = {
        {145, 115, 0},  {154, 124, 0},  {155, 115, -1}, {144, 115, -1}, {145, 114, -1},
        {145, 125, -1}, {120, 135, 1},  {129, 144, 1},  {130, 140, -1}, {145, 135, 2},
        {154, 144, 2},  {155, 144, -1}, {125, 120, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaleHandleAt(frame, 1, c.x, c.y), c.handle) << c.x << ", " << c.y;
    }
}

TEST(RotationHandle, CentreAboveTheFrameAndItsRadius) {
    const SDL_Rect frame = {100, 100, 50, 40};
    // The centre sits over the middle of the top edge: x is 100 + 25 = 125 and y is 100 - 16 = 84
    // at scale 1, or 100 - 32 = 68 at scale 2.
    const SDL_Point centre = rotationHandleCentre(frame, 1);
    EXPECT_EQ(centre.x, 125);
    EXPECT_EQ(centre.y, 84);
    const SDL_Point doubled = rotationHandleCentre({100, 100, 51, 40}, 2);
    EXPECT_EQ(doubled.x, 125);  // half the width in whole pixels
    EXPECT_EQ(doubled.y, 68);

    EXPECT_TRUE(isOnRotationHandle(frame, 1, 125, 84));
    // A point 6 pixels away still hits and one 7 away misses; with the diagonal cases this puts
    // the radius between 6 and 6.4 at scale 1. At scale 2, 12 pixels away still hits.
    EXPECT_TRUE(isOnRotationHandle(frame, 1, 131, 84));
    EXPECT_FALSE(isOnRotationHandle(frame, 1, 132, 84));
    EXPECT_TRUE(isOnRotationHandle(frame, 1, 129, 88));   // 4, 4: 5.66 away
    EXPECT_FALSE(isOnRotationHandle(frame, 1, 130, 88));  // 5, 4: 6.4 away
    EXPECT_TRUE(isOnRotationHandle(frame, 2, 137, 68));
}

TEST(RotationHandle, DragAngleFromStraightUp) {
    const guiRectangle bound(0, 0, 100, 60);  // centre (50, 30)
    // Degrees around the bound's centre, with 0 straight up and clockwise positive in y-down
    // coordinates. (100, -20) is 50 right of (50, 30) and 50 above it, which gives 45.
    EXPECT_FLOAT_EQ(rotationDragAngle(bound, 50, -100), 0);
    EXPECT_FLOAT_EQ(rotationDragAngle(bound, 200, 30), 90);
    EXPECT_FLOAT_EQ(rotationDragAngle(bound, 50, 100), 180);
    EXPECT_FLOAT_EQ(rotationDragAngle(bound, -10, 30), -90);
    EXPECT_FLOAT_EQ(rotationDragAngle(bound, 100, -20), 45);
    EXPECT_FLOAT_EQ(rotationDragAngle(bound, 50, 30), 0);  // on the centre
}

TEST(RotationValue, FractionOfATurnOrDegrees) {
    struct Case {
        float value, degrees;
        int type;
        float expected;
    };
    const Case cases[] = {
        {0.5f, 90, PESDataTypes::ObjectStitchText, 0.75f},
        {0.5f, -90, PESDataTypes::ObjectStitch, 0.25f},
        {0.9f, 90, PESDataTypes::ObjectShape, 0.15f},
        {0.1f, -90, PESDataTypes::ObjectPicture, 0.85f},
        {0.5f, 180, PESDataTypes::ObjectStitch, 0.0f},  // 1 wraps to 0: the same turn
        {0, 90, PESDataTypes::ObjectVector, 90},
        {350, 20, PESDataTypes::ObjectVector, 370},  // degrees are not wrapped
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(rotationValueAfterTurn(c.value, c.degrees, c.type), c.expected, 1e-6)
            << c.value << " + " << c.degrees << " on type " << c.type;
    }
}
