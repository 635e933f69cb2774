#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/wkDirectory.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDataHooks.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillCache.h"
#include "engine/stitch/EMBSatinColumnFill.h"
#include "support/TestEnvironment.h"

namespace {

const ofColor_<unsigned char> kRed = ofColor_<unsigned char>::fromHex(0xE00000, 255);
const ofColor_<unsigned char> kBlue = ofColor_<unsigned char>::fromHex(0x0020D0, 255);

// Square outline, clockwise on screen (positive area) unless reversed.
void addSquare(GUI_Path& path, float x, float y, float side, bool reversed = false) {
    path.moveTo(x, y);
    if (reversed) {
        path.lineTo(x, y + side);
        path.lineTo(x + side, y + side);
        path.lineTo(x + side, y);
    } else {
        path.lineTo(x + side, y);
        path.lineTo(x + side, y + side);
        path.lineTo(x, y + side);
    }
    path.close(true);
}

GUI_Path* squarePath(float x, float y, float side, const ofColor_<unsigned char>& fill) {
    auto* path = new GUI_Path();
    addSquare(*path, x, y, side);
    path->setFillColor(fill);
    return path;
}

// A ring: a 200-unit square with a 100-unit square hole in the middle.
GUI_Path* ringPath(float holeX = 50) {
    auto* path = new GUI_Path();
    addSquare(*path, 0, 0, 200);
    addSquare(*path, holeX, 50, 100, true);
    path->setFillColor(kRed);
    return path;
}

struct Fixture : ::testing::Test {
    int statusUpdates = 0;

    void SetUp() override {
        EMBGetFillCache().clear();
        pesDataHooks.updateStatusBar = [this] { ++statusUpdates; };
    }
    void TearDown() override { pesDataHooks.updateStatusBar = nullptr; }

    static PESData vectorObject(std::vector<GUI_Path*> paths, PESDataTypes::FillType type) {
        PESData object;
        object.parameter.setType(PESDataTypes::ObjectVector);
        object.parameter.fillType = type;
        for (GUI_Path* path : paths) {
            object.paths.push_back(path);
        }
        return object;
    }

    static void fill(PESData& object) {
        testing::internal::CaptureStdout();
        object.applyFill(true);
        testing::internal::GetCapturedStdout();
    }
};

using FillDispatch = Fixture;

int jumpsIn(const StitchBlock& block) {
    int count = 0;
    for (const Stitch& s : block.stitches) count += s.jump ? 1 : 0;
    return count;
}

uint8_t nearestIndex(const ofColor_<unsigned char>& c) {
    StitchBlock block;
    block.setNearestColor(SDL_Color{c.r, c.g, c.b, c.a});
    return block.colorIndex;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace

TEST_F(FillDispatch, ObjectWithoutPathsKeepsItsBlocks) {
    PESData object = vectorObject({}, PESDataTypes::FillStep);
    StitchBlock block;
    block.addStitch(Stitch(3, 4, false));
    block.addStitch(Stitch(30, 4, false));
    object.blocks.push_back(block);
    fill(object);
    ASSERT_EQ(object.blocks.size(), 1u);
    EXPECT_EQ(object.blocks[0].stitches.size(), 2u);
    EXPECT_EQ(object.stitchCount, 2);  // recalculated
    EXPECT_EQ(statusUpdates, 1);
}

TEST_F(FillDispatch, TwoPathsFillTheirOwnBlocks) {
    PESData object =
        vectorObject({squarePath(0, 0, 100, kRed), squarePath(200, 0, 100, kBlue)}, PESDataTypes::FillStep);
    testing::internal::CaptureStdout();
    object.applyFill(true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Col 0: E00000FF\nSubpath: 1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Col 1: 0020D0FF\nSubpath: 1\n"), std::string::npos) << log;
    ASSERT_EQ(object.blocks.size(), 4u);
    EXPECT_FALSE(object.blocks[0].stitches.empty());
    EXPECT_FALSE(object.blocks[1].stitches.empty());
    EXPECT_TRUE(object.blocks[2].stitches.empty());
    EXPECT_TRUE(object.blocks[3].stitches.empty());
    EXPECT_EQ(object.blocks[0].colorIndex, nearestIndex(kRed));
    EXPECT_EQ(object.blocks[1].colorIndex, nearestIndex(kBlue));
    // Every stitch of a block lies on its own square.
    for (const Stitch& s : object.blocks[1].stitches) {
        EXPECT_GE(s.x, 199);
        EXPECT_LE(s.x, 301);
    }
    EXPECT_TRUE(object.blocks[0].stitches.front().jump);
    EXPECT_EQ(statusUpdates, 1);
}

TEST_F(FillDispatch, TransparentFillSewsNothingButIsCached) {
    PESData object = vectorObject({squarePath(0, 0, 100, ofColor_<unsigned char>::fromHex(0xE00000, 0))},
                                  PESDataTypes::FillStep);
    fill(object);
    EXPECT_TRUE(object.blocks[0].stitches.empty());
    EXPECT_EQ(EMBGetFillCache().size(), 1u);
    EXPECT_EQ(EMBGetFillCache().misses(), 1u);
}

TEST_F(FillDispatch, RingIsOneRegionAroundItsHole) {
    PESData object = vectorObject({ringPath()}, PESDataTypes::FillStep);
    fill(object);
    const StitchBlock& block = object.blocks[0];
    ASSERT_FALSE(block.stitches.empty());
    EXPECT_TRUE(block.stitches.front().jump);
    EXPECT_EQ(EMBGetFillCache().size(), 1u);  // one region
    for (const Stitch& s : block.stitches) {
        const bool insideHole = s.x > 52 && s.x < 148 && s.y > 52 && s.y < 148;
        EXPECT_FALSE(insideHole) << "needle point in the hole at " << s.x << ", " << s.y;
    }
}

TEST_F(FillDispatch, SeparateSquaresAreSeparateRegions) {
    auto* both = new GUI_Path();
    addSquare(*both, 0, 0, 100);
    addSquare(*both, 300, 0, 60);
    both->setFillColor(kRed);
    PESData object = vectorObject({both}, PESDataTypes::FillStep);
    fill(object);
    EXPECT_EQ(EMBGetFillCache().size(), 2u);

    // The block is the larger square's fill followed by the smaller one's,
    // which begins with a jump to its row end nearest to where the first
    // ended.
    PESData first = vectorObject({squarePath(0, 0, 100, kRed)}, PESDataTypes::FillStep);
    fill(first);
    const std::vector<Stitch>& all = object.blocks[0].stitches;
    const std::vector<Stitch>& firstPart = first.blocks[0].stitches;
    ASSERT_GT(all.size(), firstPart.size());
    EXPECT_TRUE(std::equal(firstPart.begin(), firstPart.end(), all.begin()));
    const Stitch& lastOfFirst = firstPart.back();
    const Stitch& entry = all[firstPart.size()];
    EXPECT_TRUE(entry.jump);
    EXPECT_EQ(entry.x, 300);
    EXPECT_NEAR(entry.y, lastOfFirst.y, 60);
    EXPECT_GE(lastOfFirst.y, 90);  // the first square ends at its bottom
    EXPECT_GE(entry.y, 50);        // so the second begins at its bottom too
    for (size_t i = firstPart.size(); i < all.size(); ++i) {
        EXPECT_GE(all[i].x, 300);
        EXPECT_LE(all[i].x, 360);
    }
}

TEST_F(FillDispatch, CacheHitsAndMisses) {
    PESData object = vectorObject({ringPath()}, PESDataTypes::FillStep);
    EMBFillCache& cache = EMBGetFillCache();
    fill(object);
    const std::vector<Stitch> firstStitches = object.blocks[0].stitches;
    EXPECT_EQ(cache.misses(), 1u);
    EXPECT_EQ(cache.hits(), 0u);

    // The same region again: the sections come from the cache, same stitches.
    fill(object);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_EQ(object.blocks[0].stitches, firstStitches);

    // Another preset or colour reuses the sections.
    object.parameter.fill.presetIndex = 1;
    fill(object);
    EXPECT_EQ(cache.hits(), 2u);
    EXPECT_NE(object.blocks[0].stitches, firstStitches);

    // Moving the hole (the outer contour and the contour count stay) is a
    // new region.
    object.paths.deleteAll();
    object.paths.push_back(ringPath(40));
    fill(object);
    EXPECT_EQ(cache.misses(), 2u);

    // So are another density and another direction.
    object.parameter.fill.density = 4;
    fill(object);
    EXPECT_EQ(cache.misses(), 3u);
    object.parameter.fill.sewDirection = 45;
    fill(object);
    EXPECT_EQ(cache.misses(), 4u);
    EXPECT_EQ(cache.hits(), 2u);
}

TEST_F(FillDispatch, StepFillHonoursDensityAndDirection) {
    auto rowsOf = [](PESData& object) {
        // Distinct y values of the needle points: one per row at angle 0.
        std::vector<int> ys;
        for (const Stitch& s : object.blocks[0].stitches) ys.push_back(s.y);
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        return ys.size();
    };
    PESData normal = vectorObject({squarePath(0, 0, 200, kRed)}, PESDataTypes::FillStep);
    fill(normal);
    PESData dense = vectorObject({squarePath(0, 0, 200, kRed)}, PESDataTypes::FillStep);
    dense.parameter.fill.density = 5;
    fill(dense);
    // 20 mm at 2.5 and at 5 lines per mm.
    EXPECT_NEAR(static_cast<double>(rowsOf(normal)), 50, 3);
    EXPECT_NEAR(static_cast<double>(rowsOf(dense)), 100, 3);

    PESData turned = vectorObject({squarePath(0, 0, 200, kRed)}, PESDataTypes::FillStep);
    turned.parameter.fill.sewDirection = 90;
    fill(turned);
    std::vector<int> xs;
    for (const Stitch& s : turned.blocks[0].stitches) xs.push_back(s.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_NEAR(static_cast<double>(xs.size()), 50, 3);  // rows now run along y

    // Densities out of range are clamped, not divided by.
    PESData broken = vectorObject({squarePath(0, 0, 200, kRed)}, PESDataTypes::FillStep);
    broken.parameter.fill.density = 0;
    fill(broken);
    EXPECT_FALSE(broken.blocks[0].stitches.empty());
}

TEST_F(FillDispatch, PatchesFarApartStartWithAJump) {
    // A U shape: its rows split into sections joined by travel; within the
    // region a patch starting 5 mm or more from the last stitch is a jump.
    auto* u = new GUI_Path();
    u->moveTo(0, 0);
    u->lineTo(60, 0);
    u->lineTo(60, 200);
    u->lineTo(140, 200);
    u->lineTo(140, 0);
    u->lineTo(200, 0);
    u->lineTo(200, 260);
    u->lineTo(0, 260);
    u->close(true);
    u->setFillColor(kRed);
    GUI_Path region = *u;
    PESData object = vectorObject({u}, PESDataTypes::FillStep);
    fill(object);

    EMBFill engine(region);
    engine.createSections(2.5f, 0);
    const std::vector<EMBFill::Patch> patches = engine.toPatches(EMBFill::Preset_{{0, 1, 2, 3}});
    ASSERT_GE(patches.size(), 3u);
    StitchBlock expected;
    for (size_t p = 0; p < patches.size(); ++p) {
        for (size_t v = 0; v < patches[p].size(); ++v) {
            const guiVec2f& point = patches[p][static_cast<int>(v)];
            bool jump = p == 0 && v == 0;
            if (p > 0 && v == 0) {
                const Stitch& last = expected.stitches.back();
                jump = point.distance(guiVec2f(static_cast<float>(last.x), static_cast<float>(last.y))) >= 50;
            }
            Stitch s;
            s.setFromVec(point, jump, jump ? StitchJump : StitchNormal);
            expected.addStitch(s);
        }
    }
    EXPECT_EQ(object.blocks[0].stitches, expected.stitches);
}

TEST_F(FillDispatch, WithoutPerPathColoursEveryPathFillsBlockZero) {
    PESData object =
        vectorObject({squarePath(0, 0, 100, kRed), squarePath(200, 0, 100, kBlue)}, PESDataTypes::FillStep);
    object.parameter.fillColorIndex = 4;
    testing::internal::CaptureStdout();
    object.applyFill(false);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(object.blocks.size(), 2u);
    EXPECT_EQ(object.blocks[0].colorIndex, 5);
    EXPECT_EQ(jumpsIn(object.blocks[0]), 2);
    EXPECT_TRUE(object.blocks[1].stitches.empty());
}

TEST_F(FillDispatch, FillTypesWithoutStitches) {
    for (PESDataTypes::FillType type : {0, 5, 6, 42, -1}) {
        PESData object = vectorObject({squarePath(0, 0, 100, kRed)}, type);
        fill(object);
        ASSERT_EQ(object.blocks.size(), 2u) << type;
        EXPECT_TRUE(object.blocks[0].stitches.empty()) << type;
        EXPECT_EQ(object.blocks[0].colorIndex, nearestIndex(kRed));
    }
}

namespace {

// Two straight rails `length` long and 20 apart, starting at (x, y).
std::vector<GUI_Path*> railPair(float x, float y, float length) {
    auto* a = new GUI_Path();
    a->moveTo(x, y);
    a->lineTo(x + length, y);
    auto* b = new GUI_Path();
    b->moveTo(x, y + 20);
    b->lineTo(x + length, y + 20);
    return {a, b};
}

}  // namespace

TEST_F(FillDispatch, SatinColumnSewsRailPairsIntoOneBlock) {
    std::vector<GUI_Path*> paths = railPair(0, 0, 100);
    auto* lone = new GUI_Path();
    lone->moveTo(500, 500);
    lone->lineTo(600, 500);
    paths.push_back(lone);
    PESData object = vectorObject(paths, PESDataTypes::FillSatinColumn);
    object.parameter.fillColorIndex = 7;
    object.parameter.fill.density = 2.5f;
    fill(object);
    ASSERT_EQ(object.blocks.size(), 1u);
    EXPECT_EQ(object.blocks[0].colorIndex, 8);

    // One rail entered at its first point and left at its last: the jump,
    // then the zigzag from start to end; the lone path adds nothing.
    const std::vector<Stitch>& stitches = object.blocks[0].stitches;
    ASSERT_GE(stitches.size(), 3u);
    EXPECT_TRUE(stitches[0].jump);
    EXPECT_EQ(jumpsIn(object.blocks[0]), 1);
    EXPECT_EQ(stitches[0].x, 0);
    EXPECT_EQ(stitches[0].y, 0);
    EXPECT_EQ(stitches[1].x, 0);  // the satin starts where the jump went
    for (size_t k = 1; k < stitches.size(); ++k) {
        EXPECT_EQ(stitches[k].y, (k % 2 == 1) ? 0 : 20) << k;
        EXPECT_LE(stitches[k].x, 100);
    }
    EXPECT_EQ(stitches.back().x, 100);
}

TEST_F(FillDispatch, SatinColumnTravelsToTheNextRailsNearestPoint) {
    // A short column above the middle of a long one: the long one is entered
    // near its middle and travelled back to its start along the middle of
    // the column, a stitch every 1.5 mm or more, before its satin begins.
    std::vector<GUI_Path*> paths = railPair(90, 0, 20);
    for (GUI_Path* path : railPair(0, 60, 200)) paths.push_back(path);
    StitchBlock block;
    EMBSatinColumnFill(paths, 2.5f, 0, block);
    for (GUI_Path* path : paths) delete path;

    ASSERT_EQ(jumpsIn(block), 2);
    size_t second = 1;
    while (!block.stitches[second].jump) ++second;
    const Stitch& entry = block.stitches[second];
    EXPECT_EQ(entry.y, 60);
    EXPECT_NEAR(entry.x, 90, 4);
    // Travel back to x = 0 along the middle of the column (y = 70).
    size_t k = second + 1;
    Stitch previous = entry;
    for (; k < block.stitches.size() && block.stitches[k].y == 70; ++k) {
        const Stitch& s = block.stitches[k];
        EXPECT_LT(s.x, previous.x);
        EXPECT_GE(std::hypot(s.x - previous.x, s.y - previous.y), 15);
        previous = s;
    }
    EXPECT_GT(k, second + 3);
    EXPECT_EQ(block.stitches[k].x, 0);
    EXPECT_EQ(block.stitches[k].y, 60);
}

TEST_F(FillDispatch, SatinColumnWithBrokenRailsSewsNothing) {
    std::vector<GUI_Path*> paths = railPair(0, 0, 100);
    paths[1]->lineTo(200, 20);  // the rails no longer match
    PESData object = vectorObject(paths, PESDataTypes::FillSatinColumn);
    testing::internal::CaptureStderr();
    fill(object);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(object.blocks.size(), 1u);
    EXPECT_TRUE(object.blocks[0].stitches.empty());
}

TEST_F(FillDispatch, PatternAndMotifFillsReadTheirFiles) {
    const std::string folder = testing_support::temporaryDataFolder() + "Pattern/";
    wkDirectory::createDirectory(folder, false, true);
    // One diagonal line per tile; a motif of one zigzag.
    writeFile(folder + "pat01.pas", "@TILE 1\n@TILELINE 0 2 0 0 1024 1024\n");
    writeFile(folder + "motif001.pmf", "@VERSION 10000\n@LINE 3 0 512 512 0 1024 512\n");

    PESData plain = vectorObject({squarePath(0, 0, 200, kRed)}, PESDataTypes::FillPattern);
    plain.parameter.patternFill.patternName = "missing";
    testing::internal::CaptureStderr();
    fill(plain);
    testing::internal::GetCapturedStderr();
    PESData patterned = vectorObject({squarePath(0, 0, 200, kRed)}, PESDataTypes::FillPattern);
    patterned.parameter.patternFill.patternSize = 5;
    fill(patterned);
    // The pattern pierces the rows between their ends (50 rows of two ends
    // each would be 100 stitches); without a pattern the rows are split on
    // the step fill's grid, so nothing floats longer than 7 mm either way.
    EXPECT_GT(patterned.blocks[0].stitches.size(), 2 * 50 + 40u);
    EXPECT_NE(patterned.blocks[0].stitches.size(), plain.blocks[0].stitches.size());
    for (const PESData* object : {&plain, &patterned}) {
        const std::vector<Stitch>& s = object->blocks[0].stitches;
        for (size_t i = 1; i < s.size(); ++i) {
            if (!s[i].jump) {
                EXPECT_LE(std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y), 70.0) << i;
            }
        }
    }
    // The pattern size is not part of the key: the sections are reused.
    patterned.parameter.patternFill.patternSize = 8;
    const size_t hits = EMBGetFillCache().hits();
    fill(patterned);
    EXPECT_EQ(EMBGetFillCache().hits(), hits + 1);

    PESData motifs =
        vectorObject({squarePath(0, 0, 200, kRed), squarePath(300, 0, 100, kBlue)}, PESDataTypes::FillMotif);
    fill(motifs);
    ASSERT_EQ(motifs.blocks.size(), 4u);
    EXPECT_FALSE(motifs.blocks[0].stitches.empty());
    EXPECT_FALSE(motifs.blocks[1].stitches.empty());
    EXPECT_TRUE(motifs.blocks[2].stitches.empty());
    wkDirectory::removeDirectory(folder, true, false);
}
