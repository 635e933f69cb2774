// Satin frames around stitch-glyph text: the frame path, its size fields,
// the entry jump and the rotation, built from the text's control points.
#include <gtest/gtest.h>

#include <cmath>

#include "LetteringFixtures.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/lettering/SatinFrame.h"
#include "support/FramedText.h"
#include "support/LogRecorder.h"

namespace {

// The default rotateValue of 0.5 leaves the frame axis-aligned: the first test finds it 260 wide
// and 140 tall, and the value 0.75 swaps those two extents.
PESData textLayer(float rotateValue = 0.5f) { return testing_support::framedTextLayer(rotateValue); }

// True when (x, y) lies in the band 10 units either side of the box
// (-120, -60)-(120, 60), mitred corners included.
bool inBand(int x, int y) {
    // The outer edge is the box grown by 10 on every side: 120 + 10 = 130 across and 60 + 10 = 70
    // down. So the entry point (0, 70) passes this test.
    const bool insideOuter = std::abs(x) <= 130 && std::abs(y) <= 70;
    // A point is in the band only if at least one coordinate reaches the inner edge (120 - 10, 60
    // - 10). For example, (115, 0) passes, while (100, 40) lies inside the hole and fails.
    const bool outsideInner = std::abs(x) >= 110 || std::abs(y) >= 50;
    return insideOuter && outsideInner;
}

}  // namespace

TEST(SatinFrame, StraightTextGetsABandAlongTheGrownBox) {
    PESData frame;
    // On success the frame is written into the out parameter. The ASSERT stops the test before any
    // field of a frame that was never built is read.
    ASSERT_TRUE(SatinFrame_build(textLayer(), 3, frame));
    EXPECT_EQ(frame.parameter.type, PESData::ObjectStitch);
    EXPECT_EQ(frame.parameter.shapeIndex, 6);
    // These sizes match the 240 by 120 box divided by 100.
    EXPECT_FLOAT_EQ(frame.parameter.width, 2.4f);
    EXPECT_FLOAT_EQ(frame.parameter.height, 1.2f);
    ASSERT_EQ(frame.blocks.size(), 1u);
    const std::vector<Stitch>& s = frame.blocks[0].stitches;
    // The bound only checks that the band was filled with many stitches rather than a bare
    // outline.
    ASSERT_GT(s.size(), 50u);
    EXPECT_EQ(frame.blocks[0].colorIndex, 4);
    // Entered by a jump to the first outer rail point, 10 outside the top middle.
    EXPECT_TRUE(s[0].jump);
    // The jump is the only jump in the entry. The second stitch then sews from the very point the
    // jump reached.
    EXPECT_FALSE(s[1].jump);
    EXPECT_EQ(s[0].x, s[1].x);
    EXPECT_EQ(s[0].y, s[1].y);
    EXPECT_EQ(s[0].x, 0);
    // The sign of y is not checked, so the rail may start on either the top edge or the bottom
    // edge at x = 0.
    EXPECT_EQ(std::abs(s[0].y), 70);
    // Every point is checked, including the entry jump, and the failing coordinates are printed.
    for (const Stitch& p : s) EXPECT_TRUE(inBand(p.x, p.y)) << p.x << ", " << p.y;
    EXPECT_EQ(frame.centerX, 0);
    EXPECT_EQ(frame.centerY, 0);
}

TEST(SatinFrame, RotationTurnsTheFrameAboutTheTextCentre) {
    PESData turned;
    ASSERT_TRUE(SatinFrame_build(textLayer(0.75f), 3, turned));  // a quarter turn
    // A quarter turn swaps the outer extents 260 and 140. The tolerance of 2 allows for rounding
    // after rotation.
    EXPECT_NEAR(turned.right - turned.left, 140, 2);
    EXPECT_NEAR(turned.bottom - turned.top, 260, 2);
}

TEST(SatinFrame, ArchedTextGetsAnArchedFrame) {
    PESData text = textLayer();
    text.parameter.baselineIndex = 1;
    text.parameter.angleValue = 0.2f;
    // Control points on arcs about (0, 400): the side edges point at the centre.
    text.tempPoints.clear();
    // At angle 0 the top arc sits at 400 - 460 = -60 and the bottom arc at 400 - 340 = 60. That
    // gives the same 120-unit height as the straight box.
    const float radiusTop = 460, radiusBottom = 340;
    // The top points run from -20 to +20 degrees in steps of 10, so they go left to right.
    for (int i = 0; i < 5; i++) {
        // Converts degrees to radians.
        const float a = (-20 + 10 * i) * 3.14159265f / 180;
        text.addTempPoint(static_cast<int>(std::lround(radiusTop * std::sin(a))),
                          static_cast<int>(std::lround(400 - radiusTop * std::cos(a))));
    }
    // The bottom arc runs from +20 down to -20 degrees, right to left, so the ten points trace the
    // outline in one direction.
    for (int i = 0; i < 5; i++) {
        const float a = (20 - 10 * i) * 3.14159265f / 180;
        text.addTempPoint(static_cast<int>(std::lround(radiusBottom * std::sin(a))),
                          static_cast<int>(std::lround(400 - radiusBottom * std::cos(a))));
    }
    testing_support::LogRecorder recorder;
    PESData frame;
    ASSERT_TRUE(SatinFrame_build(text, 0, frame));
    // "Not Intersect" also contains "Intersect", so this check alone passes either way. The next
    // line is what shows that the crossing branch was taken.
    EXPECT_TRUE(recorder.contains("Intersect"));
    EXPECT_FALSE(recorder.contains("Not Intersect"));
    EXPECT_GT(frame.blocks[0].stitches.size(), 100u);
    // Writes a 600 by 300 image of the stitches to look at. The call reports whether the file was
    // written.
    EXPECT_TRUE(lettering_test::saveStitchesPNG(frame, "lettering_arched_frame.png", 600, 300));
}

TEST(SatinFrame, AutoBorderReadsTheDocumentAndRefusesOtherLayers) {
    // pesdataList is global. It is saved here and restored at the end so the other tests see it as
    // it was.
    const std::vector<PESData> saved = pesdataList;
    pesdataList.clear();
    pesdataList.push_back(textLayer());
    PESData plain;
    plain.parameter.setType(PESData::ObjectVector);
    pesdataList.push_back(plain);
    EXPECT_TRUE(SatinFrame_canFrame(pesdataList[0]));
    EXPECT_FALSE(SatinFrame_canFrame(pesdataList[1]));
    // Layer 0 is the text layer, so a frame with its entry jump is built from it.
    const PESData frame = CreateAutoBorder(0);
    ASSERT_EQ(frame.blocks.size(), 1u);
    EXPECT_TRUE(frame.blocks[0].stitches[0].jump);
    testing_support::LogRecorder recorder;
    // Layer 1 is a vector layer, which the test above shows cannot be framed, so it gives an empty
    // result. Index 7 is past the two layers and is also logged.
    EXPECT_TRUE(CreateAutoBorder(1).blocks.empty());
    EXPECT_TRUE(CreateAutoBorder(7).blocks.empty());
    EXPECT_TRUE(recorder.contains("CreateAutoBorder: no layer 7"));
    pesdataList = saved;
}

TEST(SatinFrame, TextUnderAnArchAndParallelSidesFallBackToTheBox) {
    // Control points on arcs about (0, -400): the text hangs under the centre.
    PESData text = textLayer();
    text.parameter.baselineIndex = 2;
    text.parameter.angleValue = 0.2f;
    text.tempPoints.clear();
    // The radii are swapped about (0, -400). At angle 0 the top is at -400 + 340 = -60 and the
    // bottom at -400 + 460 = 60, the same band as before.
    const float radiusTop = 340, radiusBottom = 460;
    for (int i = 0; i < 5; i++) {
        // Because x is -340 sin(a), starting at +20 degrees puts the first point on the left. The
        // top still runs left to right.
        const float a = (20 - 10 * i) * 3.14159265f / 180;
        text.addTempPoint(static_cast<int>(std::lround(-radiusTop * std::sin(a))),
                          static_cast<int>(std::lround(-400 + radiusTop * std::cos(a))));
    }
    for (int i = 0; i < 5; i++) {
        // Starting at -20 degrees gives x = -460 sin(-20°) > 0, so the bottom runs right to left.
        const float a = (-20 + 10 * i) * 3.14159265f / 180;
        text.addTempPoint(static_cast<int>(std::lround(-radiusBottom * std::sin(a))),
                          static_cast<int>(std::lround(-400 + radiusBottom * std::cos(a))));
    }
    {
        // This recorder lives only in the enclosing block, so its lines do not mix with the build
        // of the straight text below.
        testing_support::LogRecorder recorder;
        PESData frame;
        ASSERT_TRUE(SatinFrame_build(text, 0, frame));
        EXPECT_FALSE(recorder.contains("Not Intersect"));
        EXPECT_GT(frame.blocks[0].stitches.size(), 100u);
    }
    // The straight text's sides are parallel: no crossing, the five-point frame.
    PESData straight = textLayer();
    // The same baseline setting as the arched test. The straight control points give parallel
    // sides, so there is no crossing point.
    straight.parameter.baselineIndex = 1;
    testing_support::LogRecorder recorder;
    PESData frame;
    ASSERT_TRUE(SatinFrame_build(straight, 0, frame));
    EXPECT_TRUE(recorder.contains("Not Intersect"));
    // The width matches the 260-unit band of the straight box test, which shows the fallback frame
    // is the grown box.
    EXPECT_NEAR(frame.right - frame.left, 260, 2);
}
