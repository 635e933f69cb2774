/*
 * Checks EMBRunningStroke, which sews a list of polylines into a StitchBlock as running stitches
 * at a given pitch, with one to three passes, an optional bean triple, an inset or outset, and
 * optional routing between contours. Stitch lists are compared as (x, y, jump) triples, either
 * written out or built through ExpectedBlock so that the block's own dropping of repeated stitches
 * applies to both sides. Further tests cover ApplyStrokeToPatches resampling contours into
 * patches, clamping of bad pitch, pass and inset values, and PESData::doStrokeRunning taking inset
 * and join type from the object's settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/TestPolylines.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/design/PESData.h"
#include "engine/stitch/EMBStrokeRunning.h"

namespace {

// Only position and jump flag are compared, in integer units, so expected lists can be written as
// literals.
struct Expected {
    int x;
    int y;
    bool jump;
    bool operator==(const Expected& o) const { return x == o.x && y == o.y && jump == o.jump; }
};

// Lets gtest print mismatches as J(x, y) for jumps and (x, y) for normal stitches.
std::ostream& operator<<(std::ostream& out, const Expected& e) {
    return out << (e.jump ? "J(" : "(") << e.x << ", " << e.y << ")";
}

std::vector<Expected> stitchesOf(const StitchBlock& block) {
    std::vector<Expected> out;
    for (const Stitch& s : block.stitches) {
        out.push_back({s.x, s.y, s.jump});
    }
    return out;
}

// Builds the expected list the way a block does: normal stitches equal to
// the last normal stitch are dropped.
struct ExpectedBlock {
    StitchBlock block;
    ExpectedBlock& jump(const guiVec2f& p) {
        block.addJump(p, true);
        return *this;
    }
    ExpectedBlock& to(const guiVec2f& p) {
        block.addStitch(p);
        return *this;
    }
    std::vector<Expected> list() const { return stitchesOf(block); }
};

GUI_Polyline line100() {
    GUI_Polyline line;
    line.add(0, 0);
    line.add(100, 0);
    return line;
}

GUI_Polyline square(float x0, float y0, float side) { return testing_support::squarePolyline(x0, y0, side); }

// Sews into a fresh block, so each call starts with no stitches and its result depends only on the
// arguments.
std::vector<Expected> run(const std::vector<GUI_Polyline>& contours, float pitch, int passes, bool bean,
                          const EMBRunningStrokeOptions& options = {}) {
    StitchBlock block;
    EMBRunningStroke(contours, pitch, passes, bean, options, block);
    return stitchesOf(block);
}

// Each sewn contour starts with one jump, so this counts the contours that were sewn.
int jumpCount(const std::vector<Expected>& stitches) {
    int count = 0;
    for (const Expected& s : stitches) {
        count += s.jump ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(RunningStroke, OpenLineSinglePass) {
    // A jump to (0, 0), then a normal stitch on that same point, then one stitch every 25 units up
    // to 100.
    EXPECT_EQ(
        run({line100()}, 25, 1, false),
        (std::vector<Expected>{
            {0, 0, true}, {0, 0, false}, {25, 0, false}, {50, 0, false}, {75, 0, false}, {100, 0, false}}));
}

// Each further pass runs along a copy of the resampled line moved off it by grow(-1): two passes
// go forward, back along the moved copy and forward along it again, while a third pass ends on a
// copy moved twice.
TEST(RunningStroke, OpenLineDoubleAndTripleRunInsideEachPass) {
    const GUI_Polyline patch = line100().getResampledByCount2(4);
    GUI_Polyline once = patch;
    once.grow(-1);
    GUI_Polyline twice = once;
    twice.grow(-1);
    ASSERT_NE(once[0].y, 0);  // the passes really are apart

    ExpectedBlock doubled;
    doubled.jump(patch[0]);
    for (int j = 1; j <= 4; ++j) doubled.to(patch[j]);
    // The reverse pass starts at once[4], which differs from patch[4], so nothing is dropped; the
    // next forward run starts at once[1] because once[0] is already the last stitch.
    for (int j = 4; j >= 0; --j) doubled.to(once[j]);
    for (int j = 1; j <= 4; ++j) doubled.to(once[j]);
    EXPECT_EQ(run({line100()}, 25, 2, false), doubled.list());

    ExpectedBlock tripled;
    tripled.jump(patch[0]);
    for (int j = 1; j <= 4; ++j) tripled.to(patch[j]);
    for (int j = 4; j >= 0; --j) tripled.to(once[j]);
    // twice[0] is a new point after once[0], so the third pass begins at index 0.
    for (int j = 0; j <= 4; ++j) tripled.to(twice[j]);
    EXPECT_EQ(run({line100()}, 25, 3, false), tripled.list());
}

TEST(RunningStroke, BeanStitchGoesBackAndForwardAgain) {
    // Each 25-unit step is sewn forward, back and forward again: 0, 25, 0, 25, then 50, 25, 50,
    // and so on, with the shared end point not repeated.
    EXPECT_EQ(run({line100()}, 25, 1, true), (std::vector<Expected>{{0, 0, true},
                                                                    {0, 0, false},
                                                                    {25, 0, false},
                                                                    {0, 0, false},
                                                                    {25, 0, false},
                                                                    {50, 0, false},
                                                                    {25, 0, false},
                                                                    {50, 0, false},
                                                                    {75, 0, false},
                                                                    {50, 0, false},
                                                                    {75, 0, false},
                                                                    {100, 0, false},
                                                                    {75, 0, false},
                                                                    {100, 0, false}}));
}

TEST(RunningStroke, ClosedSquareSewnOnceAroundFromVertexZero) {
    // Perimeter 400 at pitch 25: 16 steps, back to the first vertex.
    const std::vector<Expected> stitches = run({square(0, 0, 100)}, 25, 1, false);
    const std::vector<Expected> expected{
        {0, 0, true},     {0, 0, false},    {25, 0, false},   {50, 0, false},   {75, 0, false},
        {100, 0, false},  {100, 25, false}, {100, 50, false}, {100, 75, false}, {100, 100, false},
        {75, 100, false}, {50, 100, false}, {25, 100, false}, {0, 100, false},  {0, 75, false},
        {0, 50, false},   {0, 25, false},   {0, 0, false}};
    EXPECT_EQ(stitches, expected);
}

TEST(RunningStroke, PassesAreClampedToOneToThree) {
    // Pass counts below one sew like one and counts above three like three, on open and closed
    // contours alike.
    EXPECT_EQ(run({line100()}, 25, 0, false), run({line100()}, 25, 1, false));
    EXPECT_EQ(run({line100()}, 25, 5, false), run({line100()}, 25, 3, false));
    EXPECT_EQ(run({square(0, 0, 100)}, 25, -7, false), run({square(0, 0, 100)}, 25, 1, false));
}

TEST(RunningStroke, InsetThresholds) {
    const std::vector<GUI_Polyline> contours{square(0, 0, 100), line100()};
    struct Case {
        float insetMm;
        int jumps;  // one per sewn contour
    };
    // Insets under 0.05 mm either way sew both contours; from 0.05 mm one of them is left out,
    // which DesignObjectReadsItsSettings shows is the open line.
    for (const Case& c : {Case{0.04f, 2}, Case{-0.04f, 2}, Case{0.05f, 1}, Case{-0.05f, 1}}) {
        EMBRunningStrokeOptions options;
        options.insetMm = c.insetMm;
        EXPECT_EQ(jumpCount(run(contours, 25, 1, false, options)), c.jumps) << c.insetMm;
    }
}

TEST(RunningStroke, InsetMovesClosedOutlinesOutOrIn) {
    // Mitred corners: the square grows or shrinks by exactly 1 mm.
    for (float inset : {1.0f, -1.0f}) {
        EMBRunningStrokeOptions options;
        options.insetMm = inset;
        // Join type 2 gives mitred corners, so the bounds move by exactly the inset.
        options.joinType = 2;
        const std::vector<Expected> stitches = run({square(0, 0, 100)}, 25, 1, false, options);
        ASSERT_FALSE(stitches.empty());
        int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
        for (const Expected& s : stitches) {
            minX = std::min(minX, s.x);
            maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y);
            maxY = std::max(maxY, s.y);
        }
        // One millimetre is 10 units: inset 1 puts the square at -10 to 110, inset -1 at 10 to 90.
        const int grow = static_cast<int>(inset * 10);
        EXPECT_EQ(minX, -grow);
        EXPECT_EQ(minY, -grow);
        EXPECT_EQ(maxX, 100 + grow);
        EXPECT_EQ(maxY, 100 + grow);
    }
}

TEST(RunningStroke, OpenPatchEnteredInTheMiddleTravelsBackFirst) {
    // A vertical line ending 10 units above the middle of a horizontal one:
    // with auto-branching the horizontal line is entered at its middle
    // vertex, travelled back to its start, then sewn to its end.
    GUI_Polyline vertical;
    vertical.add(50, -100);
    vertical.add(50, -10);
    EMBRunningStrokeOptions options;
    options.routing.autoBranching = true;
    options.routing.kind = PESDataTypes::StrokeRunning;
    options.routing.keepOrder = true;
    const std::vector<Expected> stitches = run({vertical, line100()}, 25, 1, false, options);
    // The last seven entries: a jump to (50, 0), the vertex nearest the vertical line's end at
    // (50, -10), normal stitches back to (0, 0), then the whole line to (100, 0).
    const std::vector<Expected> tail(stitches.end() - 7, stitches.end());
    EXPECT_EQ(tail, (std::vector<Expected>{{50, 0, true},
                                           {25, 0, false},
                                           {0, 0, false},
                                           {25, 0, false},
                                           {50, 0, false},
                                           {75, 0, false},
                                           {100, 0, false}}));
}

TEST(RunningStroke, OpenPatchLeftInTheMiddleSewsOutAndBack) {
    // Two lines side by side, routed: the first is left at its vertex nearest
    // the second, so its far part is travelled out and sewn back.
    GUI_Polyline first;
    first.add(0, 0);
    first.add(100, 0);
    GUI_Polyline second;
    second.add(50, 30);
    second.add(50, 130);
    EMBRunningStrokeOptions options;
    options.routing.autoBranching = true;
    options.routing.kind = PESDataTypes::StrokeRunning;
    options.routing.keepOrder = true;
    const std::vector<Expected> stitches = run({first, second}, 25, 1, false, options);
    // The first line is sewn to (100, 0) and back to (50, 0), its vertex nearest (50, 30), and
    // entry 8 is the jump to the second line's start.
    const std::vector<Expected> head(stitches.begin(), stitches.begin() + 8);
    EXPECT_EQ(head, (std::vector<Expected>{{0, 0, true},
                                           {0, 0, false},
                                           {25, 0, false},
                                           {50, 0, false},
                                           {75, 0, false},
                                           {100, 0, false},
                                           {75, 0, false},
                                           {50, 0, false}}));
    EXPECT_EQ(stitches[8], (Expected{50, 30, true}));
}

TEST(RunningStroke, PatchesDropZeroLengthContoursAndKeepTheClosedFlag) {
    GUI_Polyline dot;
    dot.add(5, 5);
    GUI_Polyline twice;
    twice.add(5, 5);
    twice.add(5, 5);
    std::vector<GUI_Polyline> patches{line100()};
    // The result replaces what patches held: four inputs give two patches because the one-point
    // and zero-length contours are dropped.
    ApplyStrokeToPatches({dot, twice, square(0, 0, 100), line100()}, patches, 30);
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_TRUE(patches[0].isClosed());
    EXPECT_EQ(patches[0].size(), 15u);  // ceil(400 / 30) = 14 steps
    EXPECT_FALSE(patches[1].isClosed());
    EXPECT_EQ(patches[1].size(), 5u);  // ceil(100 / 30) = 4 steps
}

TEST(RunningStroke, BadSettingsAreClampedNotLoopedOn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A pitch of 0 or less becomes the smallest pitch (0.2 mm), NaN the default.
    EXPECT_EQ(run({line100()}, 0, 1, false).size(), 2u + 50u);
    // Both 0 and -5 give 50 steps, 100 units at the 2-unit smallest pitch, plus the opening jump
    // and the stitch on the start point.
    EXPECT_EQ(run({line100()}, -5, 1, false).size(), 2u + 50u);
    EXPECT_EQ(run({line100()}, nan, 1, false).size(), 2u + 10u);
    EXPECT_EQ(run({line100()}, inf, 1, false).size(), 2u + 2u);
    EMBRunningStrokeOptions options;
    options.insetMm = nan;
    // A NaN inset sews like no inset: the same six entries as OpenLineSinglePass.
    EXPECT_EQ(run({line100()}, 25, 1, false, options).size(), 6u);
    options.insetMm = 1e30f;  // clamped to 2 mm
    // An unknown join type together with the clamped inset still sews the square.
    options.joinType = 99;
    EXPECT_FALSE(run({square(0, 0, 100)}, 25, 1, false, options).empty());
    // Outlines far beyond any hoop, or with non-finite vertices, are skipped.
    GUI_Polyline huge;
    huge.add(0, 0);
    huge.add(1e9f, 0);
    GUI_Polyline broken = line100();
    broken.add(nan, 3);
    // With every contour skipped the block gets no entries at all, not even a jump.
    EXPECT_TRUE(run({huge, broken}, 25, 1, false).empty());
}

TEST(RunningStroke, DesignObjectReadsItsSettings) {
    PESData object;
    object.blocks.resize(2);
    object.parameter.strokeRunningInset = 1;
    object.parameter.strokeJoinType = 2;
    // Inset and join type come from the object's parameter, and the third argument picks the block
    // to write, here block 1, so block 0 stays empty.
    object.doStrokeRunning({square(0, 0, 100), line100()}, 25, 1, 1, false);
    const std::vector<Expected> stitches = stitchesOf(object.blocks[1]);
    ASSERT_FALSE(stitches.empty());
    EXPECT_EQ(jumpCount(stitches), 1);  // the open line is dropped
    int minX = 0;
    for (const Expected& s : stitches) minX = std::min(minX, s.x);
    EXPECT_EQ(minX, -10);  // inset 1 mm with mitred corners
    EXPECT_TRUE(object.blocks[0].stitches.empty());
    // Block index 5 is past the two blocks: nothing is sewn and the block list is not grown.
    object.doStrokeRunning({line100()}, 25, 5, 1, false);  // no such block: nothing
    EXPECT_EQ(object.blocks.size(), 2u);
}
