/*
 * Unit tests for the Stitch record and for StitchBlock, each building its own values with no
 * shared state. Stitch tests cover how the jump flag and the type are set, rounding from float
 * vectors, rotation about a centre, and which pairs count as duplicates. Block tests cover
 * dropping repeated stitches, palette lookup by index, and nearest-colour matching, including ties
 * and the entries it must skip. The last test checks that a block full to the machine stitch limit
 * refuses more stitches and logs that once.
 */
#include "engine/design/Stitch.h"

#include "engine/design/PESPalette.h"
#include "engine/geometry/GUI_Math.h"
#include "support/LogRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// SDL_Color is a plain C struct with no equality operator, so all four channels, alpha included,
// are compared by hand.
bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(StitchTest, ConstructorSetsTypeFromJumpFlag) {
    const Stitch plain(3, 4, false);
    EXPECT_EQ(plain.type, StitchNormal);
    EXPECT_FALSE(plain.jump);
    const Stitch jump(3, 4, true);
    EXPECT_EQ(jump.type, StitchJump);
    EXPECT_TRUE(jump.jump);
    EXPECT_EQ(jump.flagsX, 0);
    EXPECT_EQ(jump.flagsY, 0);
    EXPECT_EQ(jump.color, 0);
}

TEST(StitchTest, SetFromVecRoundsHalvesAwayFromZeroAndKeepsFlags) {
    Stitch s(0, 0, false);
    s.flagsX = 0x10;
    s.color = 7;
    s.setFromVec(guiVec2f(2.5f, -2.5f), false, StitchNormal);
    EXPECT_EQ(s.x, 3);
    EXPECT_EQ(s.y, -3);
    EXPECT_EQ(s.flagsX, 0x10);
    EXPECT_EQ(s.color, 7);
    // The jump flag and the type are set separately: jump true with StitchTrim gives a trim, not
    // StitchJump, and 1.49 rounds to 1.
    s.setFromVec(guiVec2f(1.49f, -1.49f), true, StitchTrim);
    EXPECT_EQ(s.x, 1);
    EXPECT_EQ(s.y, -1);
    EXPECT_TRUE(s.jump);
    EXPECT_EQ(s.type, StitchTrim);
}

TEST(StitchTest, RotateTurnsClockwiseOnScreenAboutTheCentre) {
    Stitch s(10, 0, false);
    // On screen y grows downward, so turning (10,0) by a quarter turn to (0,10) is clockwise.
    s.rotateRad(static_cast<float>(M_PI / 2), guiVec2f(0, 0));
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 10);

    Stitch t(20, 10, true);
    t.type = StitchTrim;
    // rotate takes degrees: the offset (10,0) from (10,10) becomes (-10,0), giving (0,10), and the
    // trim type and jump flag survive.
    t.rotate(180, guiVec2f(10, 10));
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 10);
    EXPECT_EQ(t.type, StitchTrim);
    EXPECT_TRUE(t.jump);
}

TEST(StitchTest, OnlyPlainStitchesAreDuplicates) {
    EXPECT_TRUE(Stitch(1, 2, false).isDuplicate(Stitch(1, 2, false)));
    EXPECT_FALSE(Stitch(1, 2, false).isDuplicate(Stitch(1, 3, false)));
    // Two jumps at the same point are not duplicates, so repeated travel moves are never merged.
    EXPECT_FALSE(Stitch(1, 2, true).isDuplicate(Stitch(1, 2, true)));
    Stitch trim(1, 2, false);
    trim.type = StitchTrim;
    EXPECT_FALSE(Stitch(1, 2, false).isDuplicate(trim));
}

TEST(StitchTest, JumpOrTrimReadsTheFlagAndTheType) {
    Stitch leadIn(0, 0, false);
    leadIn.jump = true;  // lead-in form: flag set, type 0
    EXPECT_TRUE(leadIn.isJumpOrTrim());
    Stitch trim(0, 0, false);
    trim.type = StitchTrim;
    EXPECT_TRUE(trim.isJumpOrTrim());
    EXPECT_FALSE(Stitch(0, 0, false).isJumpOrTrim());
}

TEST(StitchBlockTest, AddStitchDropsRepeatsButNeverJumps) {
    StitchBlock block;
    EXPECT_EQ(block.colorIndex, 1);
    EXPECT_TRUE(block.addStitch(Stitch(10, 20, false)));
    EXPECT_FALSE(block.addStitch(Stitch(10, 20, false)));
    EXPECT_EQ(block.size(), 1u);
    // addJump appends without the repeat check, so two jumps at the stitch's point take the size
    // from 1 to 3.
    block.addJump(Stitch(10, 20, false), true);
    block.addJump(Stitch(10, 20, false), true);
    ASSERT_EQ(block.size(), 3u);
    EXPECT_TRUE(block.stitches[1].jump);
    EXPECT_EQ(block.stitches[1].type, StitchJump);
    // A plain stitch after a jump at the same point is kept.
    EXPECT_TRUE(block.addStitch(Stitch(10, 20, false)));
}

TEST(StitchBlockTest, AddJumpMakesATrimUnlessJumpOnly) {
    StitchBlock block;
    // 4.5 rounds to 5 and -0.5 to -1, away from zero; later 6.2 gives (6,0), and 5.8,0.3 also
    // rounds to (6,0), so it is refused as a repeat.
    block.addJump(guiVec2f(4.5f, -0.5f), false);
    ASSERT_EQ(block.size(), 1u);
    EXPECT_EQ(block.stitches[0].x, 5);
    EXPECT_EQ(block.stitches[0].y, -1);
    EXPECT_TRUE(block.stitches[0].jump);
    EXPECT_EQ(block.stitches[0].type, StitchTrim);
    EXPECT_TRUE(block.addStitch(guiVec2f(6.2f, 0)));
    EXPECT_FALSE(block.addStitch(guiVec2f(5.8f, 0.3f)));
}

TEST(StitchBlockTest, ColourIndexOutsideThePaletteFallsBackToEntryZero) {
    StitchBlock block;
    block.setColorFromIndex(5);
    EXPECT_EQ(block.colorIndex, 5);
    EXPECT_TRUE(sameColour(block.color, getEmbroideryColor(5)));
    // An index of 0, 65 or -1 sets both the index and the colour to entry 0.
    for (int index : {0, 65, -1}) {
        block.setColorFromIndex(index);
        EXPECT_EQ(block.colorIndex, 0) << index;
        EXPECT_TRUE(sameColour(block.color, getEmbroideryColor(0))) << index;
    }
}

TEST(StitchBlockTest, NearestColourPicksTheClosestThread) {
    StitchBlock block;
    block.setNearestColor(SDL_Color{236, 24, 30, 255});  // next to Red (5)
    EXPECT_EQ(block.colorIndex, 5);
    // Alpha 0 still gives Black at 20, so alpha plays no part in the distance.
    block.setNearestColor(SDL_Color{0, 0, 0, 0});  // Black, alpha ignored
    EXPECT_EQ(block.colorIndex, 20);
}

TEST(StitchBlockTest, NearestColourTieGoesToTheHigherIndex) {
    // Every pair of threads whose midpoint is a whole colour nearer to them
    // than to any other thread: the midpoint must pick the higher index.
    auto distance = [](const SDL_Color& a, int r, int g, int b) {
        const double dr = a.r - r, dg = a.g - g, db = a.b - b;
        return std::sqrt(dr * dr + dg * dg + db * db);
    };
    int ties = 0;
    for (int i = 1; i <= 61; ++i) {
        for (int j = i + 1; j <= 61; ++j) {
            const SDL_Color a = getEmbroideryColor(i);
            const SDL_Color b = getEmbroideryColor(j);
            // Only pairs whose channel sums are all even have a midpoint of whole values to send
            // in.
            if ((a.r + b.r) % 2 || (a.g + b.g) % 2 || (a.b + b.b) % 2) continue;
            const int r = (a.r + b.r) / 2, g = (a.g + b.g) / 2, bl = (a.b + b.b) / 2;
            const double d = distance(a, r, g, bl);
            bool nearest = true;
            // A third thread at or under the same distance could win, so such pairs are skipped
            // rather than counted as ties.
            for (int k = 1; k <= 61 && nearest; ++k) {
                if (k != i && k != j && distance(getEmbroideryColor(k), r, g, bl) <= d) {
                    nearest = false;
                }
            }
            if (!nearest) continue;
            StitchBlock block;
            block.setNearestColor(
                SDL_Color{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(bl), 255});
            EXPECT_EQ(block.colorIndex, j) << "tie between " << i << " and " << j;
            ++ties;
        }
    }
    // Without this, a palette with no qualifying pair would pass the loop unchecked.
    EXPECT_GT(ties, 0);
    // Silver (16) has the fallback entry's colour; entry 0 is never matched.
    StitchBlock block;
    // Grey 168 matches entry 0's colour as well, and the expected 16 shows entry 0 is skipped.
    block.setNearestColor(SDL_Color{168, 168, 168, 255});
    EXPECT_EQ(block.colorIndex, 16);
}

TEST(StitchBlockTest, NearestColourNeverPicksAppliqueEntries) {
    StitchBlock block;
    block.setNearestColor(SDL_Color{160, 160, 160, 255});  // the appliqué grey
    EXPECT_GE(block.colorIndex, 1);
    EXPECT_LE(block.colorIndex, 61);
    // A user may still choose them by index.
    block.setColorFromIndex(63);
    EXPECT_EQ(block.colorIndex, 63);
}

}  // namespace

// Generators that extreme settings drive on without end stop at the machine's
// stitch limit: a full block takes neither stitches nor jumps, and says so once.
TEST(StitchTest, ABlockStopsAtTheMachineStitchLimit) {
    StitchBlock block;
    // Two slots under the limit: one stitch and one jump fill the block exactly.
    block.stitches.resize(kMachineStitchLimit - 2);
    testing_support::LogRecorder recorder;
    EXPECT_TRUE(block.addStitch(guiVec2f(1, 0)));
    block.addJump(guiVec2f(2, 0), true);
    EXPECT_EQ(block.size(), kMachineStitchLimit);
    EXPECT_FALSE(block.addStitch(guiVec2f(3, 0)));
    block.addJump(guiVec2f(4, 0), false);
    EXPECT_EQ(block.size(), kMachineStitchLimit);
    EXPECT_EQ(block.stitches.back().x, 2);
    EXPECT_EQ(recorder.lines().size(), 1u) << recorder.text();
    EXPECT_TRUE(recorder.contains("generation stops there"));
}
