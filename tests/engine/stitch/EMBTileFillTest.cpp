#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFill.h"

namespace {

constexpr float kPatternSide = 1024;  // pattern units per tile

GUI_Path rectangle(float x0, float y0, float x1, float y1) {
    GUI_Path path;
    path.moveTo(x0, y0);
    path.lineTo(x1, y0);
    path.lineTo(x1, y1);
    path.lineTo(x0, y1);
    path.close(false);
    return path;
}

// Vertical pattern lines at the given x (pattern units), scaled to a tile of
// sizeMm.
GUI_Path verticalLines(const std::vector<float>& xs, float sizeMm) {
    GUI_Path pattern;
    for (float x : xs) {
        pattern.moveTo(x, 0);
        pattern.lineTo(x, kPatternSide);
    }
    const float factor = sizeMm * 10 / kPatternSide;
    pattern.scale(factor, factor);
    return pattern;
}

guiVec2f firstVertex(const GUI_Path& tile) { return tile.getOutline()[0][0]; }

}  // namespace

TEST(EMBTileFill, GridCoversTheBoundsFromTheTopLeftCorner) {
    // A 12 x 7 mm region with 5 mm tiles: 3 columns, 2 rows.
    EMBFill fill(rectangle(13, 27, 133, 97));
    ASSERT_EQ(fill.createTileGrid(5), 6u);
    const std::vector<GUI_Path> tiles = fill.getTilePaths();
    ASSERT_EQ(tiles.size(), 6u);
    const guiVec2f expected[] = {{13, 27}, {63, 27}, {113, 27}, {13, 77}, {63, 77}, {113, 77}};
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(firstVertex(tiles[i]), expected[i]) << i;
        EXPECT_EQ(tiles[i].getOutline()[0].size(), 4u);
    }
    // The sew direction changes the rows, not the grid.
    fill.createSections(2.5f, 45);
    EXPECT_EQ(fill.createTileGrid(5), 6u);
    EXPECT_EQ(fill.getTiles()[4][0], guiVec2f(63, 77));
    EXPECT_EQ(fill.getTiles()[4][2], guiVec2f(113, 127));
}

TEST(EMBTileFill, RowInsideOneTileIsPiercedAtThePatternLines) {
    // One 5 mm tile covers the whole 4 x 4 mm region; the rows never cross
    // the tile's edges, but the tile contains their ends.
    EMBFill fill(rectangle(5, 5, 45, 45));
    ASSERT_EQ(fill.createTileGrid(5), 1u);
    fill.createSections(2.5f, 0);
    // Lines at 12.5 and 25 units into the tile: x = 17.5 and 30.
    const std::vector<EMBFill::Patch> patches = fill.toPatches(verticalLines({256, 512}, 5));
    ASSERT_EQ(patches.size(), 1u);
    const std::vector<guiVec2f>& p = patches[0].getVertices();
    ASSERT_GE(p.size(), 8u);
    EXPECT_NEAR(p[0].x, 5, 1e-3f);
    EXPECT_NEAR(p[1].x, 17.5f, 1e-3f);
    EXPECT_NEAR(p[2].x, 30, 1e-3f);
    EXPECT_NEAR(p[3].x, 45, 1e-3f);
    // The next row runs back: nearest crossing first.
    EXPECT_NEAR(p[4].x, 45, 1e-3f);
    EXPECT_NEAR(p[5].x, 30, 1e-3f);
    EXPECT_NEAR(p[6].x, 17.5f, 1e-3f);
    EXPECT_NEAR(p[7].x, 5, 1e-3f);
}

TEST(EMBTileFill, SingleCrossingGivesNoNeedlePoint) {
    EMBFill fill(rectangle(5, 5, 45, 45));
    fill.createTileGrid(5);
    fill.createSections(2.5f, 0);
    const std::vector<EMBFill::Patch> patches = fill.toPatches(verticalLines({512}, 5));
    ASSERT_EQ(patches.size(), 1u);
    const std::vector<guiVec2f>& p = patches[0].getVertices();
    for (const guiVec2f& point : p) {
        EXPECT_TRUE(std::fabs(point.x - 5) < 1e-3f || std::fabs(point.x - 45) < 1e-3f) << point.x;
    }
}

TEST(EMBTileFill, PatternsRepeatOnEveryTouchedTile) {
    // Three tiles in a row; each pierces the rows at 25 units into the tile,
    // and each tile is touched by crossing its edges.
    EMBFill fill(rectangle(1, 1, 149, 41));
    ASSERT_EQ(fill.createTileGrid(5), 3u);
    fill.createSections(2.5f, 0);
    const std::vector<EMBFill::Patch> patches = fill.toPatches(verticalLines({512}, 5));
    ASSERT_EQ(patches.size(), 1u);
    const std::vector<guiVec2f>& p = patches[0].getVertices();
    ASSERT_GE(p.size(), 5u);
    EXPECT_NEAR(p[0].x, 1, 1e-3f);
    EXPECT_NEAR(p[1].x, 26, 1e-3f);
    EXPECT_NEAR(p[2].x, 76, 1e-3f);
    EXPECT_NEAR(p[3].x, 126, 1e-3f);
    EXPECT_NEAR(p[4].x, 149, 1e-3f);
}

TEST(EMBTileFill, IntersectSortsByDistanceFromTheStart) {
    EMBFill fill;
    GUI_Path path = verticalLines({900, 100, 500}, 102.4f);  // lines at x = 900, 100, 500
    const std::vector<guiVec2f> forward =
        fill.intersect(path, EMBFill::Line(guiVec2f(0, 10), guiVec2f(1000, 10)));
    ASSERT_EQ(forward.size(), 3u);
    EXPECT_FLOAT_EQ(forward[0].x, 100);
    EXPECT_FLOAT_EQ(forward[1].x, 500);
    EXPECT_FLOAT_EQ(forward[2].x, 900);
    const std::vector<guiVec2f> backward =
        fill.intersect(path, EMBFill::Line(guiVec2f(1000, 10), guiVec2f(0, 10)));
    ASSERT_EQ(backward.size(), 3u);
    EXPECT_FLOAT_EQ(backward[0].x, 900);
}

TEST(EMBTileFill, TileSizesAreClampedAndGridsBounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float size;
        size_t tiles;
    };
    // A 100 x 100 unit region: 1 mm tiles at least, 12 mm at most.
    const Case cases[] = {{0, 100}, {-5, 100}, {nan, 100}, {1e-12f, 100}, {100, 1}};
    for (const Case& c : cases) {
        EMBFill fill(rectangle(0, 0, 100, 100));
        EXPECT_EQ(fill.createTileGrid(c.size), c.tiles) << c.size;
    }
    EMBFill huge(rectangle(0, 0, 1e7f, 1e7f));
    testing::internal::CaptureStderr();
    EXPECT_EQ(huge.createTileGrid(1), 0u);
    EXPECT_TRUE(huge.getTiles().empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("too large"), std::string::npos);
    // No region: the grid is left as it was.
    EMBFill empty;
    EXPECT_EQ(empty.createTileGrid(5), 0u);
}
