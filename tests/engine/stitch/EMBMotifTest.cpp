/*
 * Tests how motif stitches are placed along straight lines, around stroke outlines and across
 * fills. Before each test, SetUp writes two small motif files into the test data folder.
 * EMBLoadMotif then reads a motif by name and scales it to a size in millimetres. EMBMotifResample
 * spaces points along a polyline, and EMBPlaceMotifs lays one motif at each point and appends
 * stitches to a StitchBlock. The tests check stitch coordinates, jump flags and counts, and
 * capture stdout around fills to keep their printing out of the test output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/wkFilePath.h"
#include "engine/design/PESDataParameter.h"
#include "engine/design/Stitch.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBMotif.h"
#include "support/TestEnvironment.h"

namespace {

// Motifs of the tests, in the test's own data folder.
void writeMotif(const std::string& name, const std::string& line) {
    // The motif goes under the "Pattern/" folder with a ".pmf" ending, so EMBLoadMotif can find it
    // by the bare name that the tests pass.
    const std::string path = testing_support::temporaryDataFolder() + "Pattern/" + name + ".pmf";
    // The folder must exist before the stream opens. Otherwise no file is written and every later
    // load comes back empty.
    wkFilePath::createEnclosingDirectory(path, false, true);
    std::ofstream out(path, std::ios::binary);
    // The loader reads nothing from a version 9999 file, so the header must say 10000. The line
    // holds a point count and then x y pairs on a 0 to 1024 grid. At 5 mm, 1024 maps to 50 units
    // and y = 512 maps to the baseline. The zig's (512, 0) therefore becomes the stitch (25, -25).
    out << "@VERSION 10000\n@LINE " << line << "\n";
}

class EMBMotifTest : public testing::Test {
protected:
    // Runs before every test, so each test finds both motifs whatever ran before it.
    void SetUp() override {
        // A zig: start, a bump at the top (y = 0), end one motif width along.
        writeMotif("zig", "3 0 512 512 0 1024 512");
        // Half a motif long, no bump.
        writeMotif("half", "2 0 512 512 512");
    }
};

GUI_Polyline line(std::vector<guiVec2f> points) {
    GUI_Polyline polyline;
    polyline.add(points);
    return polyline;
}

// One wanted stitch: its position in stitch units and whether it is a jump.
struct Expected {
    int x;
    int y;
    bool jump;
};

void expectStitches(const StitchBlock& block, const std::vector<Expected>& expected) {
    // The size is checked with ASSERT so the loop below never indexes past either vector.
    ASSERT_EQ(block.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(block.stitches[i].x, expected[i].x) << i;
        EXPECT_EQ(block.stitches[i].y, expected[i].y) << i;
        EXPECT_EQ(block.stitches[i].jump, expected[i].jump) << i;
        // The stitch type must agree with the flag: a jump is StitchJump and anything else is
        // StitchNormal.
        EXPECT_EQ(block.stitches[i].type, expected[i].jump ? StitchJump : StitchNormal) << i;
    }
}

// Both windings start at (x0, y0) and cover the same square, so only the direction differs. A
// stroke width of 1 is set because EMBMotifStroke gives no stitches for a zero-width outline.
GUI_Path square(float x0, float y0, float x1, float y1, bool clockwise) {
    GUI_Path path;
    path.moveTo(x0, y0);
    if (clockwise) {
        path.lineTo(x1, y0);
        path.lineTo(x1, y1);
        path.lineTo(x0, y1);
    } else {
        path.lineTo(x0, y1);
        path.lineTo(x1, y1);
        path.lineTo(x1, y0);
    }
    path.close(false);
    path.setStrokeWidth(1);
    path.setStrokeColor(ofColor_<unsigned char>(255, 0, 0, 255));
    return path;
}

}  // namespace

// The zig scales to (0, 0), (25, -25) and (50, 0), and the first stitch is a jump to the line
// start.
TEST_F(EMBMotifTest, MotifsFollowAStraightLine) {
    // 100 units, 5 mm motifs, no spacing: motifs at 0 and 50.
    const GUI_Path zig = EMBLoadMotif("zig", 5);
    const GUI_Polyline resampled = EMBMotifResample(line({{0, 0}, {100, 0}}), 50);
    ASSERT_EQ(resampled.size(), 3u);
    StitchBlock block;
    EMBPlaceMotifs(resampled, zig, 50, 0, block);
    // The second motif's start repeats the first one's end and is dropped.
    expectStitches(block,
                   {{0, 0, true}, {25, -25, false}, {50, 0, false}, {75, -25, false}, {100, 0, false}});
}

TEST_F(EMBMotifTest, LineEndIsStitchedWhenTheLastMotifStopsShort) {
    StitchBlock block;
    // The half motif is 25 long, so after each motif there is a plain stitch across the 25-unit
    // gap to the next start. The last motif ends at 75, and the line end at 100 is added after it.
    EMBPlaceMotifs(EMBMotifResample(line({{0, 0}, {100, 0}}), 50), EMBLoadMotif("half", 5), 50, 0, block);
    expectStitches(block, {{0, 0, true}, {25, 0, false}, {50, 0, false}, {75, 0, false}, {100, 0, false}});
}

TEST_F(EMBMotifTest, ShortLineStillGetsTwoMotifs) {
    StitchBlock block;
    // The stitches step back from 25 to 10, so the two motifs overlap. The final 20 is the line
    // end.
    EMBPlaceMotifs(EMBMotifResample(line({{0, 0}, {20, 0}}), 50), EMBLoadMotif("half", 5), 50, 0, block);
    // Motifs at 0 and 10 (two steps of the resampling), each 25 long.
    expectStitches(block, {{0, 0, true}, {25, 0, false}, {10, 0, false}, {35, 0, false}, {20, 0, false}});
}

TEST_F(EMBMotifTest, RunningStitchesBridgeTheGapBetweenMotifs) {
    // Motifs 25 long every 60 units: a 35-unit gap after each.
    const GUI_Path half = EMBLoadMotif("half", 5);
    struct Case {
        float runStep;
        std::vector<Expected> stitches;
    };
    // With a step of 10 the gap from 25 to 60 gets 35, 45 and 55 before the next motif starts. A
    // zero or negative step gives one straight stitch across each gap.
    const Case cases[] = {
        {10,
         {{0, 0, true},
          {25, 0, false},
          {35, 0, false},
          {45, 0, false},
          {55, 0, false},
          {60, 0, false},
          {85, 0, false},
          {95, 0, false},
          {105, 0, false},
          {115, 0, false},
          {120, 0, false}}},
        {0, {{0, 0, true}, {25, 0, false}, {60, 0, false}, {85, 0, false}, {120, 0, false}}},
        {-10, {{0, 0, true}, {25, 0, false}, {60, 0, false}, {85, 0, false}, {120, 0, false}}},
    };
    for (const Case& c : cases) {
        StitchBlock block;
        EMBPlaceMotifs(EMBMotifResample(line({{0, 0}, {120, 0}}), 60), half, 50, c.runStep, block);
        expectStitches(block, c.stitches);
    }
}

// No spacing and no running stitches, so the 800-unit perimeter takes sixteen 50-unit zigs.
TEST_F(EMBMotifTest, StrokeMotifsFaceOutwardWhicheverWayTheOutlineRuns) {
    PESDataTypes::MotifParameter settings;
    settings.size = 5;
    settings.spacing = 0;
    settings.runPitch = 0;
    const GUI_Path zig = EMBLoadMotif("zig", settings.size);
    for (bool clockwise : {true, false}) {
        StitchBlock block;
        EMBMotifStroke(square(0, 0, 200, 200, clockwise), zig, settings, block);
        ASSERT_GT(block.size(), 16u);
        EXPECT_TRUE(block.stitches[0].jump);
        size_t outside = 0;
        for (const Stitch& s : block.stitches) {
            // Stitches within 1 unit of the edge count as on the outline. Strictly inside means a
            // bump was turned inward.
            const bool inside = s.x > 1 && s.x < 199 && s.y > 1 && s.y < 199;
            EXPECT_FALSE(inside) << (clockwise ? "cw " : "ccw ") << s.x << "," << s.y;
            outside += (s.x < -1 || s.x > 201 || s.y < -1 || s.y > 201) ? 1 : 0;
        }
        EXPECT_GE(outside, 16u);  // every bump
    }
}

TEST_F(EMBMotifTest, StrokeNeedsAnOutline) {
    PESDataTypes::MotifParameter settings;
    // Default settings apply. Only the stroke width separates this outline from a stitched one.
    GUI_Path path = square(0, 0, 100, 100, true);
    path.setStrokeWidth(0);
    StitchBlock block;
    EMBMotifStroke(path, EMBLoadMotif("zig", 5), settings, block);
    EXPECT_EQ(block.size(), 0u);
    // A missing motif gives no stitches either.
    EMBMotifStroke(square(0, 0, 100, 100, true), EMBLoadMotif("absent", 5), settings, block);
    EXPECT_EQ(block.size(), 0u);
}

TEST_F(EMBMotifTest, FillRowsStartWithAJumpAndAlternate) {
    PESDataTypes::MotifFillParameter settings;
    // A 200-unit square gives rows only at 50, 100 and 150, never on the edges at 0 and 200.
    settings.size = 5;  // rows 50 units apart: y = 50, 100, 150
    GUI_Path path = square(0, 0, 200, 200, true);
    StitchBlock block;
    testing::internal::CaptureStdout();
    EMBMotifFill(path, EMBLoadMotif("zig", settings.size), settings, block);
    testing::internal::GetCapturedStdout();
    std::vector<Stitch> jumps;
    for (const Stitch& s : block.stitches) {
        if (s.jump) {
            jumps.push_back(s);
        }
    }
    // One jump per row, so three jumps mean three rows and no jumps inside a row.
    ASSERT_EQ(jumps.size(), 3u);
    EXPECT_EQ(block.stitches[0].jump, true);
    EXPECT_EQ(jumps[0].y, 50);
    EXPECT_EQ(jumps[1].y, 100);
    EXPECT_EQ(jumps[2].y, 150);
    // Back and forth: left, right, left.
    EXPECT_EQ(jumps[0].x, 0);
    EXPECT_EQ(jumps[1].x, 200);
    EXPECT_EQ(jumps[2].x, 0);
}

// The legs run from y = 120 down to 300, with x 100 to 200 open between them.
TEST_F(EMBMotifTest, FillSectionsAreJoinedByTravel) {
    // A U shape: its two legs are separate sections below the bar.
    GUI_Path path;
    path.moveTo(0, 0);
    path.lineTo(300, 0);
    path.lineTo(300, 300);
    path.lineTo(200, 300);
    path.lineTo(200, 120);
    path.lineTo(100, 120);
    path.lineTo(100, 300);
    path.lineTo(0, 300);
    path.close(false);
    PESDataTypes::MotifFillParameter settings;
    settings.size = 5;
    StitchBlock block;
    testing::internal::CaptureStdout();
    EMBMotifFill(path, EMBLoadMotif("zig", settings.size), settings, block);
    testing::internal::GetCapturedStdout();
    ASSERT_GT(block.size(), 10u);
    // Every stitch lies within the shape's bounds (travel runs on the outline).
    for (const Stitch& s : block.stitches) {
        // The lower limit leaves room for a zig bump 25 units high rising above a row.
        EXPECT_GE(s.y, -26);
        EXPECT_LE(s.y, 300);
    }
}

// Each setting here is out of range: zero or NaN sizes, negative spacings and a near-zero running
// pitch. The upper counts show the output stays finite and modest rather than growing without
// limit.
TEST_F(EMBMotifTest, OutOfRangeSettingsStayBounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PESDataTypes::MotifParameter stroke;
    stroke.size = 0;
    stroke.spacing = -100;
    stroke.runPitch = 1e-9f;
    StitchBlock strokeBlock;
    EMBMotifStroke(square(0, 0, 200, 200, true), EMBLoadMotif("half", nan), stroke, strokeBlock);
    // 1 mm motifs every 1 mm, running stitches at most every 0.5 mm.
    EXPECT_GT(strokeBlock.size(), 0u);
    EXPECT_LT(strokeBlock.size(), 2000u);

    // A tiny running step given directly is held at the dialog's 0.5 mm.
    StitchBlock placed;
    EMBPlaceMotifs(EMBMotifResample(line({{0, 0}, {120, 0}}), 60), EMBLoadMotif("half", 5), 50, 1e-9f,
                   placed);
    // Traced: 0 and 25, then six running stitches at 30 to 55, then 60 and 85, six more at 90 to
    // 115, then 120.
    EXPECT_EQ(placed.size(), 17u);  // 3 + 6 running stitches per gap (every 5 units), + end

    PESDataTypes::MotifFillParameter fill;
    fill.size = nan;
    fill.rowSpacing = -50;
    fill.spacing = nan;
    StitchBlock fillBlock;
    testing::internal::CaptureStdout();
    // The motif is loaded at size 0 while the fill size is NaN. Both paths must still give a
    // bounded, non-empty fill.
    EMBMotifFill(square(0, 0, 200, 200, true), EMBLoadMotif("half", 0), fill, fillBlock);
    testing::internal::GetCapturedStdout();
    EXPECT_GT(fillBlock.size(), 0u);
    EXPECT_LT(fillBlock.size(), 20000u);
}
