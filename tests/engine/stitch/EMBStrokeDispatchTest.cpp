/*
 * Checks how applyStroke turns the outlined paths of a vector object into stroke stitches: which
 * block each path's stroke lands in, how paths of the same colour are grouped, and where running,
 * triple, bean, satin, shifted-satin and motif kinds put their stitches. Each test builds an
 * object with vectorObject from squares or open lines, calls stroke, then inspects the blocks,
 * reading jump counts as the number of contours sewn. The fixture hooks the status bar to count
 * updates, and afterwards resets both that hook and the global auto-branching switch, since both
 * outlive a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/wkDirectory.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDataHooks.h"
#include "engine/geometry/GUI_Path.h"
#include "support/TestEnvironment.h"

namespace {

// Paths with the same stroke colour are expected to share a block, so a blue path after reds is
// what ends a group.
const ofColor_<unsigned char> kRed = ofColor_<unsigned char>::fromHex(0xE00000, 255);
const ofColor_<unsigned char> kBlue = ofColor_<unsigned char>::fromHex(0x0020D0, 255);

// Marks a path as outlined by giving it a stroke colour and width; paths passed to vectorObject
// without this keep whatever stroke settings a new GUI_Path has.
GUI_Path* outlined(GUI_Path* path, const ofColor_<unsigned char>& stroke, float width = 1) {
    path->setStrokeColor(stroke);
    path->setStrokeWidth(width);
    return path;
}

// Closed square with its corner at (x, y); counterClockwise only reverses the order of the three
// later vertices, so satin tests can check that the side chosen does not depend on winding.
GUI_Path* square(float x, float y, float side, bool counterClockwise = false) {
    auto* path = new GUI_Path();
    path->moveTo(x, y);
    if (counterClockwise) {
        path->lineTo(x, y + side);
        path->lineTo(x + side, y + side);
        path->lineTo(x + side, y);
    } else {
        path->lineTo(x + side, y);
        path->lineTo(x + side, y + side);
        path->lineTo(x, y + side);
    }
    path->close(true);
    return path;
}

// Two-point path that is never closed, for cases where an open contour is handled differently from
// a closed one.
GUI_Path* openLine(float x0, float y0, float x1, float y1) {
    auto* path = new GUI_Path();
    path->moveTo(x0, y0);
    path->lineTo(x1, y1);
    return path;
}

// Each sewn contour begins with one jump in these tests, so the count tells how many outlines
// landed in a block.
int jumpsIn(const StitchBlock& block) {
    int count = 0;
    for (const Stitch& s : block.stitches) count += s.jump ? 1 : 0;
    return count;
}

struct StrokeDispatch : ::testing::Test {
    int statusUpdates = 0;

    void SetUp() override {
        // Counts calls to the status-bar hook so tests can check that one applyStroke call reports
        // exactly once, even with no paths.
        pesDataHooks.updateStatusBar = [this] { ++statusUpdates; };
    }
    void TearDown() override {
        pesDataHooks.updateStatusBar = nullptr;
        // One test turns auto-branching on globally; switching it off here keeps it from changing
        // the routing of later tests.
        PES_SetAutoBranching(false);
    }

    // Only the object type and stroke kind are set; applyStroke is left to lay out the blocks.
    static PESData vectorObject(std::vector<GUI_Path*> paths, PESDataTypes::StrokeType type) {
        PESData object;
        object.parameter.setType(PESDataTypes::ObjectVector);
        object.parameter.strokeType = type;
        for (GUI_Path* path : paths) {
            object.paths.push_back(path);
        }
        return object;
    }

    static void stroke(PESData& object, bool perPathColors = true) { object.applyStroke(perPathColors); }
};

}  // namespace

TEST_F(StrokeDispatch, SameColourPathsAreSewnAsOneGroup) {
    // Red, red, blue: the two reds go into the first red path's block.
    PESData object = vectorObject({outlined(square(0, 0, 100), kRed), outlined(square(200, 0, 100), kRed),
                                   outlined(square(400, 0, 100), kBlue)},
                                  PESDataTypes::StrokeRunning);
    stroke(object);
    // With per-path colours the blocks come in two halves of one per path: 0 to 2 for fill, 3 to 5
    // for stroke, so path i's stroke block is 3 + i.
    ASSERT_EQ(object.blocks.size(), 6u);
    // Both red squares are sewn here, one jump each, which leaves the second red path's own block
    // empty.
    EXPECT_EQ(jumpsIn(object.blocks[3]), 2);
    EXPECT_TRUE(object.blocks[4].stitches.empty());
    EXPECT_EQ(jumpsIn(object.blocks[5]), 1);
    EXPECT_NE(object.blocks[3].colorIndex, object.blocks[5].colorIndex);
    EXPECT_TRUE(object.parameter.convertToStitch);
    EXPECT_EQ(statusUpdates, 1);
}

// The middle square has no outline; it sits between the reds in path order but does not break
// their group, so block 3 holds both reds and blocks 4 and 5 stay empty.
TEST_F(StrokeDispatch, PathsWithoutOutlineDoNotEndAGroup) {
    PESData object = vectorObject(
        {outlined(square(0, 0, 100), kRed), square(200, 0, 100), outlined(square(400, 0, 100), kRed)},
        PESDataTypes::StrokeRunningTriple);
    stroke(object);
    EXPECT_EQ(jumpsIn(object.blocks[3]), 2);
    EXPECT_TRUE(object.blocks[4].stitches.empty());
    EXPECT_TRUE(object.blocks[5].stitches.empty());
}

TEST_F(StrokeDispatch, NoStrokeLeavesStrokeBlocksEmpty) {
    PESData object = vectorObject({outlined(square(0, 0, 100), kRed), outlined(square(200, 0, 100), kBlue)},
                                  PESDataTypes::StrokeRunning);
    stroke(object);
    ASSERT_FALSE(object.blocks[2].stitches.empty());
    // Switching to no stroke must clear blocks that the earlier call filled, not merely skip
    // sewing.
    object.parameter.strokeType = PESDataTypes::StrokeNone;
    object.parameter.convertToStitch = false;
    stroke(object);
    EXPECT_TRUE(object.blocks[2].stitches.empty());
    EXPECT_TRUE(object.blocks[3].stitches.empty());
    EXPECT_FALSE(object.parameter.convertToStitch);  // the last fill block is empty too

    // One stitch in the last fill block is enough for convertToStitch to come back on, so the flag
    // follows whether any block sews.
    object.blocks[1].addStitch(Stitch(1, 1, false));
    stroke(object);
    EXPECT_TRUE(object.parameter.convertToStitch);
}

// Width 2 mm is 20 units; no stitch may lie more than 2 units inside the square, and over ten must
// lie more than 15 units outside it, for both windings.
TEST_F(StrokeDispatch, OuterSatinLiesOutsideWhicheverWayTheSquareRuns) {
    for (bool counterClockwise : {false, true}) {
        PESData object = vectorObject({outlined(square(0, 0, 200, counterClockwise), kRed)},
                                      PESDataTypes::StrokeSatinOuter);
        object.parameter.strokeWidth = 2;  // 20 units
        stroke(object);
        const StitchBlock& block = object.blocks[1];
        ASSERT_FALSE(block.stitches.empty());
        int outside = 0;
        for (const Stitch& s : block.stitches) {
            const bool inside = s.x > 2 && s.x < 198 && s.y > 2 && s.y < 198;
            EXPECT_FALSE(inside) << s.x << ", " << s.y << (counterClockwise ? " ccw" : " cw");
            outside += (s.x < -15 || s.x > 215 || s.y < -15 || s.y > 215) ? 1 : 0;
        }
        EXPECT_GT(outside, 10);
    }
}

// Every stitch stays within 2 units of the square's bounds, so the satin grows inward from the
// outline.
TEST_F(StrokeDispatch, InnerSatinLiesInside) {
    PESData object = vectorObject({outlined(square(0, 0, 200, true), kRed)}, PESDataTypes::StrokeSatinInner);
    object.parameter.strokeWidth = 2;
    stroke(object);
    ASSERT_FALSE(object.blocks[1].stitches.empty());
    for (const Stitch& s : object.blocks[1].stitches) {
        EXPECT_TRUE(s.x >= -2 && s.x <= 202 && s.y >= -2 && s.y <= 202) << s.x << ", " << s.y;
    }
}

// Without auto-branching the open line is sewn as one contour with one jump; with it on, the block
// comes out empty.
TEST_F(StrokeDispatch, OuterSatinOnAnOpenPathDependsOnAutoBranching) {
    PESData object = vectorObject({outlined(openLine(0, 0, 200, 0), kRed)}, PESDataTypes::StrokeSatinOuter);
    stroke(object);
    EXPECT_EQ(jumpsIn(object.blocks[1]), 1);
    PES_SetAutoBranching(true);
    stroke(object);
    EXPECT_TRUE(object.blocks[1].stitches.empty());
}

// Two closed triangles in one path meet at (100, 100); even so the inner satin starts each with
// its own jump instead of carrying on from the shared corner.
TEST_F(StrokeDispatch, ShiftedSatinStartsEveryContourWithAJump) {
    auto* two = new GUI_Path();
    two->moveTo(0, 0);
    two->lineTo(100, 0);
    two->lineTo(100, 100);
    two->close(true);
    two->moveTo(100, 100);
    two->lineTo(200, 100);
    two->lineTo(200, 200);
    two->close(true);
    PESData object = vectorObject({outlined(two, kRed)}, PESDataTypes::StrokeSatinInner);
    stroke(object);
    EXPECT_EQ(jumpsIn(object.blocks[1]), 2);
    EXPECT_TRUE(object.blocks[1].stitches.front().jump);
}

TEST_F(StrokeDispatch, CentredSatinAndBeanStitch) {
    PESData satin = vectorObject({outlined(square(0, 0, 200), kRed)}, PESDataTypes::StrokeSatin);
    stroke(satin);
    EXPECT_EQ(jumpsIn(satin.blocks[1]), 1);
    PESData bean = vectorObject({outlined(square(0, 0, 200), kRed)}, PESDataTypes::StrokeRunningBean);
    // Bean triples every step but not the opening jump or the first stitch: a block of 2 + k
    // entries becomes 2 + 3k, which is three times the single count less 4; on a 100-unit line at
    // pitch 25, 6 entries become 14.
    PESData single = vectorObject({outlined(square(0, 0, 200), kRed)}, PESDataTypes::StrokeRunning);
    stroke(bean);
    stroke(single);
    // Every stitch after the first is sewn three times.
    EXPECT_EQ(bean.blocks[1].stitches.size(), 3 * single.blocks[1].stitches.size() - 4);
}

// Zero density, negative width and zero pitch must each still return with stitches in the block,
// neither looping nor leaving it empty.
TEST_F(StrokeDispatch, BadSettingsDoNotHang) {
    PESData object = vectorObject({outlined(square(0, 0, 200), kRed)}, PESDataTypes::StrokeSatin);
    object.parameter.strokeDensity = 0;
    object.parameter.strokeWidth = -4;
    stroke(object);
    EXPECT_FALSE(object.blocks[1].stitches.empty());
    object.parameter.strokeType = PESDataTypes::StrokeRunning;
    object.parameter.strokeRunPitch = 0;
    stroke(object);
    EXPECT_FALSE(object.blocks[1].stitches.empty());
}

// With per-path colours off there is one fill and one stroke block; the stroke block takes
// parameter.colorIndex + 1 (2 gives 3) and holds both squares, one jump each.
TEST_F(StrokeDispatch, WithoutPerPathColoursAllStrokesGoToBlockOne) {
    PESData object = vectorObject({outlined(square(0, 0, 100), kRed), outlined(square(200, 0, 100), kBlue)},
                                  PESDataTypes::StrokeRunning);
    object.parameter.colorIndex = 2;
    stroke(object, false);
    ASSERT_EQ(object.blocks.size(), 2u);
    EXPECT_EQ(object.blocks[1].colorIndex, 3);
    EXPECT_EQ(jumpsIn(object.blocks[1]), 2);
}

// With no paths the block already there is kept, stitchCount is still recomputed from it, and the
// status hook still fires once.
TEST_F(StrokeDispatch, ObjectWithoutPathsKeepsItsBlocks) {
    PESData object = vectorObject({}, PESDataTypes::StrokeRunning);
    object.blocks.resize(1);
    object.blocks[0].addStitch(Stitch(5, 5, false));
    stroke(object);
    ASSERT_EQ(object.blocks.size(), 1u);
    EXPECT_EQ(object.stitchCount, 1);
    EXPECT_EQ(statusUpdates, 1);
}

TEST_F(StrokeDispatch, MotifStrokeFollowsTheOutline) {
    const std::string folder = testing_support::temporaryDataFolder() + "Pattern/";
    wkDirectory::createDirectory(folder, false, true);
    // A one-line motif file in the temporary data folder's Pattern folder gives the motif stroke
    // something to repeat; the folder is removed at the end.
    std::ofstream(folder + "motif001.pmf") << "@VERSION 10000\n@LINE 3 0 512 512 0 1024 512\n";
    PESData object =
        vectorObject({outlined(square(0, 0, 200), kRed), square(300, 0, 100)}, PESDataTypes::StrokeMotif);
    stroke(object);
    ASSERT_EQ(object.blocks.size(), 4u);
    EXPECT_FALSE(object.blocks[2].stitches.empty());
    EXPECT_TRUE(object.blocks[3].stitches.empty());  // no outline
    wkDirectory::removeDirectory(folder, true, false);
}
