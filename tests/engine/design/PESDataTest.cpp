/*
 * Tests the core of PESData: the values recalculate derives from blocks or outlines, how
 * addStitchBlock joins blocks, and how merge combines two objects by kind. It also covers
 * translate and rotate, copy and ownership of paths, clear, satin rails, outline-to-stitch
 * conversion, and program-wide settings. The helpers build blocks straight into the stitch list
 * and make vector objects without recalculating. Derived fields such as bounds and colorList
 * change only when recalculate, or a call that runs it, is made. Static settings changed by a test
 * are set back before it ends, so other tests are not affected.
 */
#include "engine/design/PESData.h"

#include "engine/core/AppState.h"
#include "engine/design/PESDataHooks.h"
#include "engine/geometry/GUI_Path.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;

// Points are pushed straight into the stitch list, bypassing any joining logic. Only the first
// point goes through addJump, and only when startWithJump is set.
StitchBlock makeBlock(int paletteIndex, const Points& points, bool startWithJump = false) {
    StitchBlock block;
    block.setColorFromIndex(paletteIndex);
    bool first = true;
    for (const auto& p : points) {
        if (first && startWithJump) {
            block.addJump(Stitch(p.first, p.second, false), true);
        } else {
            block.stitches.push_back(Stitch(p.first, p.second, false));
        }
        first = false;
    }
    return block;
}

// A closed square path in commands mode.
GUI_Path* squarePath(float x, float y, float size) {
    GUI_Path* path = new GUI_Path();
    path->moveTo(x, y);
    path->lineTo(x + size, y);
    path->lineTo(x + size, y + size);
    path->lineTo(x, y + size);
    path->close(true);
    return path;
}

// No recalculate is done, so each test chooses when the derived values are computed.
PESData vectorObject(std::vector<GUI_Path*> paths) {
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.paths.insert(object.paths.end(), paths.begin(), paths.end());
    return object;
}

// --- Derived values ---

TEST(PESDataTest, RecalculateGivesBoundsPaddingAndCentre) {
    // Bounds -10..30 by -20..40 give sizes 40 and 60, and the padding makes them 45 and 65. The
    // centre is left plus half the width: -10 + 20 = 10 and -20 + 30 = 10.
    PESData object;
    object.addStitchBlock(makeBlock(3, {{-10, -20}, {30, 40}}));
    object.recalculate();
    EXPECT_EQ(object.left, -10);
    EXPECT_EQ(object.top, -20);
    EXPECT_EQ(object.right, 30);
    EXPECT_EQ(object.bottom, 40);
    EXPECT_EQ(object.textureWidth, 45);
    EXPECT_EQ(object.textureHeight, 65);
    EXPECT_EQ(object.centerX, 10);
    EXPECT_EQ(object.centerY, 10);
    EXPECT_EQ(object.stitchCount, 2);
    EXPECT_EQ(object.firstStitch, Stitch(-10, -20, false));
    EXPECT_EQ(object.lastStitch, Stitch(30, 40, false));
}

// Computed as left + width / 2; (left + right) / 2 would give -3 here.
TEST(PESDataTest, CentreTruncatesTowardZero) {
    PESData object;
    object.addStitchBlock(makeBlock(3, {{-7, -8}, {0, 0}}));
    object.recalculate();
    EXPECT_EQ(object.centerX, -7 + 7 / 2);  // -4
    EXPECT_EQ(object.centerY, -4);
}

// A satin column (isCubicSuperPath) gets no padding, so the texture equals the 100 x 50 bounds.
TEST(PESDataTest, SatinColumnHasNoPadding) {
    PESData object;
    object.parameter.isCubicSuperPath = true;
    object.addStitchBlock(makeBlock(3, {{0, 0}, {100, 50}}));
    object.recalculate();
    EXPECT_FLOAT_EQ(object.getTexturePadding(), 0);
    EXPECT_EQ(object.textureWidth, 100);
    EXPECT_EQ(object.textureHeight, 50);
}

// One entry per run of equal colours: blocks 5, 5, 7, 5 give 5, 7, 5, and numColorChange is the
// entry count minus one.
TEST(PESDataTest, ColourListFollowsColourRuns) {
    PESData object;
    object.blocks.push_back(makeBlock(5, {{0, 0}}));
    object.blocks.push_back(makeBlock(5, {{1, 0}}));
    object.blocks.push_back(makeBlock(7, {{2, 0}}));
    object.blocks.push_back(makeBlock(5, {{3, 0}}));
    object.recalculate();
    EXPECT_EQ(object.colorList, (std::vector<uint8_t>{5, 7, 5}));
    EXPECT_EQ(object.numColorChange, 2);
}

// jumpList holds (block, stitch) index pairs for every jump: block 0 stitch 0, block 1 stitch 0
// and block 1 stitch 2.
TEST(PESDataTest, JumpListHoldsBlockAndStitchIndices) {
    PESData object;
    object.blocks.push_back(makeBlock(1, {{0, 0}, {5, 5}}, true));
    object.blocks.push_back(makeBlock(2, {{9, 9}, {10, 10}, {11, 11}}, true));
    object.blocks[1].stitches[2].jump = true;
    object.recalculate();
    EXPECT_EQ(object.jumpCount, 3);
    EXPECT_EQ(object.jumpList, (std::vector<int32_t>{0, 0, 1, 0, 1, 2}));
}

// With every block removed, recalculate zeroes the bounds, sizes and centre and resets the first
// and last stitch. numColorChange becomes -1, which is zero colour entries minus one.
TEST(PESDataTest, ObjectWithoutStitchesHasZeroBoundsSizeAndCentre) {
    PESData object;
    object.addStitchBlock(makeBlock(2, {{100, 200}, {300, 400}}));
    object.recalculate();
    object.blocks.clear();
    object.recalculate();
    EXPECT_EQ(object.numColorChange, -1);
    EXPECT_EQ(object.stitchCount, 0);
    for (int32_t v : {object.left, object.top, object.right, object.bottom, object.textureWidth,
                      object.textureHeight, object.centerX, object.centerY}) {
        EXPECT_EQ(v, 0);
    }
    EXPECT_EQ(object.firstStitch, Stitch());
    EXPECT_EQ(object.lastStitch, Stitch());
}

// The width 2^32 - 1 does not fit in int32, so textureWidth saturates at the maximum instead of
// wrapping, even with the padding added.
TEST(PESDataTest, ExtremeCoordinatesDoNotOverflow) {
    PESData object;
    const int big = std::numeric_limits<int32_t>::max();
    const int small = std::numeric_limits<int32_t>::min();
    object.addStitchBlock(makeBlock(2, {{small, small}, {big, big}}));
    object.recalculate();
    EXPECT_EQ(object.left, small);
    EXPECT_EQ(object.right, big);
    EXPECT_EQ(object.textureWidth, big);  // saturated
    EXPECT_EQ(object.centerX, -1);        // -2^31 + (2^32 - 1) / 2
}

TEST(PESDataTest, VectorObjectWithoutStitchesIsMeasuredByItsOutline) {
    PESData object = vectorObject({squarePath(-10.4f, 20.5f, 30), squarePath(50, 60, 10)});
    object.recalculate();
    EXPECT_EQ(object.left, -10);
    EXPECT_EQ(object.top, 21);  // 20.5 rounds away from zero
    EXPECT_EQ(object.right, 60);
    EXPECT_EQ(object.bottom, 70);
    EXPECT_EQ(object.textureWidth, 75);
    EXPECT_EQ(object.centerX, 25);

    PESData empty = vectorObject({new GUI_Path()});
    empty.recalculate();
    EXPECT_EQ(empty.left, 0);
    EXPECT_EQ(empty.right, 0);
    EXPECT_EQ(empty.textureWidth, 0);
}

// --- Adding blocks ---

TEST(PESDataTest, AddStitchBlockIgnoresEmptyAndJoinsEqualColours) {
    // An empty block is ignored. A block with the same colour is appended to the last one, and its
    // first stitch, though set to trim, becomes a jump with both flags 0x10. A new colour starts a
    // second block.
    PESData object;
    object.addStitchBlock(StitchBlock());
    EXPECT_TRUE(object.blocks.empty());

    object.addStitchBlock(makeBlock(4, {{0, 0}, {10, 0}}));
    StitchBlock same = makeBlock(4, {{50, 0}, {60, 0}}, true);
    same.stitches[0].type = StitchTrim;
    object.addStitchBlock(same);
    ASSERT_EQ(object.blocks.size(), 1u);
    ASSERT_EQ(object.blocks[0].size(), 4u);
    const Stitch& seam = object.blocks[0].stitches[2];
    EXPECT_EQ(seam.type, StitchJump);
    EXPECT_EQ(seam.flagsX, 0x10);
    EXPECT_EQ(seam.flagsY, 0x10);

    object.addStitchBlock(makeBlock(6, {{70, 0}}));
    EXPECT_EQ(object.blocks.size(), 2u);
}

// The parameter's colour is one less than the block's palette index: 12 gives 11.
TEST(PESDataTest, FirstBlockSetsTheColourOfAPlainStitchObject) {
    PESData object;
    object.parameter.setType(PESData::ObjectStitch);
    object.addStitchBlock(makeBlock(12, {{0, 0}}));
    EXPECT_EQ(object.parameter.colorIndex, 11);
}

// --- Merging ---

TEST(PESDataTest, MergeOfTextIntoShapeGivesPlainStitchesColouredByFirstBlock) {
    // Merging text into a shape gives a plain stitch object coloured from the first block, 8 - 1 =
    // 7. The two colours stay in separate blocks, and the bounds are recalculated to reach 110.
    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    shape.addStitchBlock(makeBlock(8, {{0, 0}, {10, 10}}));
    shape.recalculate();
    PESData text;
    text.addStitchBlock(makeBlock(9, {{100, 100}, {110, 110}}, true));
    text.recalculate();

    shape.merge(text);
    EXPECT_EQ(shape.parameter.type, PESData::ObjectStitch);
    EXPECT_EQ(shape.parameter.colorIndex, 7);
    ASSERT_EQ(shape.blocks.size(), 2u);
    EXPECT_EQ(shape.stitchCount, 4);
    EXPECT_EQ(shape.colorList, (std::vector<uint8_t>{8, 9}));
    EXPECT_EQ(shape.right, 110);
}

// With equal colours the upper block is joined onto the lower one, and its first stitch at (500,
// 500) becomes a jump, so no stitch runs between the two objects.
TEST(PESDataTest, MergeNeverSewsFromOneObjectToTheNext) {
    PESData lower;
    lower.addStitchBlock(makeBlock(8, {{0, 0}, {10, 10}}));
    PESData upper;
    upper.addStitchBlock(makeBlock(8, {{500, 500}, {510, 510}}));
    lower.merge(upper);
    ASSERT_EQ(lower.blocks.size(), 1u);
    const Stitch& seam = lower.blocks[0].stitches[2];
    EXPECT_TRUE(seam.jump);
    EXPECT_EQ(seam.type, StitchJump);
    EXPECT_EQ(seam.x, 500);
}

// The first merge into an empty object makes it a plain stitch object coloured 3 - 1 = 2; the
// second adds the colour 4 and the third stitch.
TEST(PESDataTest, MergeIntoAnEmptyObjectCopiesTheDesign) {
    PESData merged;
    PESData a;
    a.addStitchBlock(makeBlock(3, {{0, 0}, {5, 5}}));
    PESData b;
    b.addStitchBlock(makeBlock(4, {{9, 9}}));
    merged.merge(a);
    merged.merge(b);
    EXPECT_EQ(merged.parameter.type, PESData::ObjectStitch);
    EXPECT_EQ(merged.parameter.colorIndex, 2);
    EXPECT_EQ(merged.stitchCount, 3);
    EXPECT_EQ(merged.colorList, (std::vector<uint8_t>{3, 4}));
}

// Two vector objects without stitches stay a vector object holding all three outlines, with the
// right bound at 210 from the last square.
TEST(PESDataTest, MergeOfTwoPathObjectsKeepsBothOutlines) {
    PESData lower = vectorObject({squarePath(0, 0, 10)});
    PESData upper = vectorObject({squarePath(100, 100, 10), squarePath(200, 200, 10)});
    lower.merge(upper);
    EXPECT_EQ(lower.parameter.type, PESData::ObjectVector);
    ASSERT_EQ(lower.paths.size(), 3u);
    // Copies: the upper object keeps its own paths.
    EXPECT_NE(lower.paths[1], upper.paths[0]);
    EXPECT_EQ(upper.paths.size(), 2u);
    // Without stitches the merged object is measured by all outlines.
    EXPECT_EQ(lower.right, 210);
}

TEST(PESDataTest, MergeOfConvertedOutlinesKeepsEveryStitch) {
    // Stitches converted from the outline cannot be generated again from the
    // paths, so the merge keeps them as they are.
    PESData lower = vectorObject({squarePath(0, 0, 100)});
    lower.convertOutlineToRunningStitches();
    PESData upper = vectorObject({squarePath(300, 300, 100)});
    upper.convertOutlineToRunningStitches();
    const int expected = lower.stitchCount + upper.stitchCount;
    ASSERT_GT(lower.stitchCount, 0);
    ASSERT_GT(upper.stitchCount, 0);
    lower.merge(upper);
    EXPECT_EQ(lower.stitchCount, expected);
    // The stitches from both conversions are kept and the result becomes a plain stitch object.
    EXPECT_EQ(lower.parameter.type, PESData::ObjectStitch);
}

// Whenever text or satin flags are involved on either side, the merge gives plain stitches (2 + 2)
// and keeps only the lower object's path.
TEST(PESDataTest, MergeOfDifferentVectorKindsGivesPlainStitches) {
    struct Case {
        const char* name;
        bool lowerText, upperText, lowerSatin, upperSatin;
    };
    for (const Case& c :
         {Case{"paths+text", false, true, false, false}, Case{"text+text", true, true, false, false},
          Case{"satin+paths", false, false, true, false}, Case{"paths+satin", false, false, false, true}}) {
        PESData lower = vectorObject({squarePath(0, 0, 10)});
        lower.parameter.isOXSFPath = c.lowerText;
        lower.parameter.isCubicSuperPath = c.lowerSatin;
        lower.addStitchBlock(makeBlock(2, {{0, 0}, {10, 0}}));
        PESData upper = vectorObject({squarePath(50, 50, 10)});
        upper.parameter.isTTFPath = c.upperText;
        upper.parameter.isCubicSuperPath = c.upperSatin;
        upper.addStitchBlock(makeBlock(3, {{50, 50}, {60, 50}}, true));
        lower.merge(upper);
        EXPECT_EQ(lower.parameter.type, PESData::ObjectStitch) << c.name;
        EXPECT_EQ(lower.stitchCount, 4) << c.name;
        EXPECT_EQ(lower.paths.size(), 1u) << c.name;
    }
}

// --- Transforms ---

TEST(PESDataTest, TranslateMovesStitchesPathsAndFollowingTempPoints) {
    // translate moves stitches, paths and connected temp points. After disconnectTempPoint the
    // point stays at 15 while the rest moves; after connectTempPoint it moves again, to 16.
    PESData object = vectorObject({squarePath(0, 0, 10)});
    object.addStitchBlock(makeBlock(2, {{1, 2}}));
    object.addTempPoint(5, 5);
    object.translate(10, -3);
    EXPECT_EQ(object.blocks[0].stitches[0].x, 11);
    EXPECT_EQ(object.blocks[0].stitches[0].y, -1);
    EXPECT_EQ(object.tempPoints[0].x, 15);
    EXPECT_FLOAT_EQ(object.paths[0]->getBoundingBox().x, 10);
    // Derived values wait for recalculate.
    EXPECT_EQ(object.left, 0);

    object.disconnectTempPoint();
    object.translate(10, 0);
    EXPECT_EQ(object.tempPoints[0].x, 15);
    object.connectTempPoint();
    object.translate(1, 0);
    EXPECT_EQ(object.tempPoints[0].x, 16);
}

// rotate(90) turns the stitches clockwise about the centre (50, 0) and recalculates, so top
// becomes -50, unlike translate. It leaves temp points alone and calls the thumbnail hook once.
// The last call checks that an unset hook is passed over.
TEST(PESDataTest, RotateTurnsAboutTheCentreAndRefreshesTheThumbnail) {
    int refreshed = 0;
    pesDataHooks.refreshSelectedThumbnail = [&refreshed] { ++refreshed; };
    PESData object;
    object.addStitchBlock(makeBlock(2, {{0, 0}, {100, 0}}));
    object.addTempPoint(7, 7);
    object.recalculate();
    object.rotate(90);
    EXPECT_EQ(object.blocks[0].stitches[0], Stitch(50, -50, false));
    EXPECT_EQ(object.blocks[0].stitches[1], Stitch(50, 50, false));
    EXPECT_EQ(object.top, -50);
    EXPECT_EQ(object.tempPoints[0].x, 7);  // not rotated
    EXPECT_EQ(refreshed, 1);
    pesDataHooks.refreshSelectedThumbnail = nullptr;
    object.rotate(90);  // an unset hook is skipped
}

// restoreMergedData brings back the stored blocks and recalculates, so stitchCount and right
// return after the blocks were cleared.
TEST(PESDataTest, MergedDataStoreAndRestore) {
    PESData object;
    object.addStitchBlock(makeBlock(2, {{0, 0}, {10, 0}}));
    object.storeMergedData();
    object.blocks.clear();
    object.recalculate();
    object.restoreMergedData();
    EXPECT_EQ(object.stitchCount, 2);
    EXPECT_EQ(object.right, 10);
}

// --- Paths and copies ---

TEST(PESDataTest, CopiesOwnTheirPaths) {
    // Copy construction and assignment give each copy its own paths: moving the copy leaves the
    // original at 0, and assignment replaces the two earlier paths with one. Self-assignment,
    // moving, and erasing from a vector of copies must each keep one path.
    PESData original = vectorObject({squarePath(0, 0, 10)});
    PESData copy = original;
    ASSERT_EQ(copy.paths.size(), 1u);
    EXPECT_NE(copy.paths[0], original.paths[0]);
    copy.translate(100, 0);
    EXPECT_FLOAT_EQ(original.paths[0]->getBoundingBox().x, 0);

    PESData assigned;
    assigned.paths.push_back(squarePath(5, 5, 5));
    assigned = original;
    EXPECT_EQ(assigned.paths.size(), 1u);
    assigned = assigned;  // self-assignment keeps the paths
    EXPECT_EQ(assigned.paths.size(), 1u);

    PESData moved = std::move(copy);
    EXPECT_EQ(moved.paths.size(), 1u);

    std::vector<PESData> document(3, original);  // copies in a vector
    document.erase(document.begin());
    EXPECT_EQ(document[1].paths.size(), 1u);
}

// clear leaves the derived values, so right stays 10 until recalculate runs again.
TEST(PESDataTest, ClearEmptiesEverythingButParameterAndDerivedValues) {
    PESData object = vectorObject({squarePath(0, 0, 10)});
    object.addStitchBlock(makeBlock(2, {{0, 0}, {10, 0}}));
    object.addTempPoint(1, 1);
    object.storeMergedData();
    object.recalculate();
    object.parameter.text = "keep";
    object.clear();
    EXPECT_TRUE(object.blocks.empty());
    EXPECT_TRUE(object.colorList.empty());
    EXPECT_TRUE(object.mergedBlocks.empty());
    EXPECT_TRUE(object.tempPoints.empty());
    EXPECT_TRUE(object.paths.empty());
    EXPECT_EQ(object.parameter.text, "keep");
    EXPECT_EQ(object.right, 10);
}

// With one rail, setCubicSuperPath fails, keeps the old paths and leaves the rail with the caller,
// which deletes it. With two rails it succeeds, sets the satin-column fill and stores the given
// pointers themselves.
TEST(PESDataTest, SatinColumnTakesTwoRails) {
    PESData object = vectorObject({squarePath(0, 0, 10)});
    std::vector<GUI_Path*> one = {squarePath(0, 0, 1)};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(object.setCubicSuperPath(one));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(object.isCSP());
    EXPECT_EQ(object.paths.size(), 1u);
    delete one[0];

    std::vector<GUI_Path*> rails = {squarePath(0, 0, 1), squarePath(0, 5, 1)};
    EXPECT_TRUE(object.setCubicSuperPath(rails));
    EXPECT_TRUE(object.isCSP());
    EXPECT_EQ(object.parameter.fillType, PESData::FillSatinColumn);
    ASSERT_EQ(object.paths.size(), 2u);
    EXPECT_EQ(object.paths[0], rails[0]);
}

// The outline becomes one block coloured parameter colour plus one (4 gives 5). The 400-unit
// perimeter gives at least 40 stitches, opening with one jump and with no two neighbours equal. An
// object with no paths gets one empty block and leaves convertToStitch off.
TEST(PESDataTest, OutlineBecomesOneMillimetreRunningStitches) {
    PESData object = vectorObject({squarePath(0, 0, 100)});
    object.parameter.colorIndex = 4;
    object.convertOutlineToRunningStitches();
    ASSERT_EQ(object.blocks.size(), 1u);
    const StitchBlock& block = object.blocks[0];
    EXPECT_EQ(block.colorIndex, 5);
    ASSERT_GE(block.size(), 40u);
    EXPECT_EQ(block.stitches[0].type, StitchJump);
    EXPECT_TRUE(block.stitches[0].jump);
    for (size_t i = 1; i < block.size(); ++i) {
        EXPECT_FALSE(block.stitches[i].jump);
        EXPECT_FALSE(block.stitches[i].isDuplicate(block.stitches[i - 1]));
    }
    EXPECT_TRUE(object.parameter.convertToStitch);
    EXPECT_EQ(object.right, 100);

    PESData empty = vectorObject({});
    empty.convertOutlineToRunningStitches();
    ASSERT_EQ(empty.blocks.size(), 1u);
    EXPECT_EQ(empty.blocks[0].size(), 0u);
    EXPECT_FALSE(empty.parameter.convertToStitch);
}

// --- Queries and program-wide settings ---

TEST(PESDataTest, AlignmentFollowsTheHoop) {
    // In a 100 x 100 hoop, a design 1000 units wide counts as left, right and centre aligned.
    // Changing the hoop calls hoopSizeChanged once and changes the answer. The hoop is a static
    // setting, so it is set back at the end.
    PESData::setHoopSize(100, 100);
    PESData object;
    object.addStitchBlock(makeBlock(1, {{-500, 0}, {500, 10}}));
    object.recalculate();
    EXPECT_TRUE(object.isLeftAligned());
    EXPECT_TRUE(object.isRightAligned());
    EXPECT_TRUE(object.isCenterAligned());
    int refits = 0;
    pesDataHooks.hoopSizeChanged = [&refits] { ++refits; };
    PESData::setHoopSize(130, 180);
    pesDataHooks.hoopSizeChanged = nullptr;
    EXPECT_EQ(refits, 1);
    EXPECT_EQ(PESData::getHoopSizeInMM(), std::make_pair(130, 180));
    EXPECT_FALSE(object.isLeftAligned());
    PESData::setHoopSize(100, 100);
}

// Every type but ObjectVector accepts effects; a new parameter is stitch text.
TEST(PESDataTest, EffectsApplyToEverythingButVectorObjects) {
    PESData object;
    EXPECT_TRUE(object.canApplyEffect());
    object.parameter.setType(PESData::ObjectVector);
    EXPECT_FALSE(object.canApplyEffect());
}

// Each static setting is set back after the check so later tests see the usual values.
TEST(PESDataTest, ProgramWideSettings) {
    PESData::setHomePosition(-25, 40);
    EXPECT_EQ(PESData::getHomePositionX(), -25);
    EXPECT_EQ(PESData::getHomePositionY(), 40);
    PESData::setHomePosition(0, 0);
    PES_SetAutoBranching(true);
    EXPECT_TRUE(PES_IsAutoBranching());
    PES_SetAutoBranching(false);
    EXPECT_FALSE(PES_IsAutoBranching());
}

TEST(PESDataTest, SetTrimAtLengthSavesTheSettingsAtOnce) {
    // pref_path is pointed at the temporary folder, so setTrimAtLength writes config.ini there at
    // once. The value is then set back to 8 and pref_path emptied.
    const std::string folder = testing_support::temporaryHome() + "/";
    std::strncpy(pref_path, folder.c_str(), kPrefPathCapacity - 1);
    PESData::setTrimAtLength(12);
    EXPECT_EQ(PESData::getTrimAtLength(), 12);
    std::ifstream file(folder + "config.ini", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("trimAtLength = 12"), std::string::npos);
    PESData::setTrimAtLength(8);
    pref_path[0] = '\0';
}

}  // namespace
