/*
 * Checks how EMBFillRegions groups the sub-paths of one path into fill regions. Sub-paths are
 * taken largest area first, with equal areas kept in drawing order. In these cases each
 * positive-area sub-path starts a region, and a negative-area one becomes a hole in a region
 * already started. addSquare builds the squares, and its winding flag sets the sign of the area;
 * regionsOf captures what the call prints.
 */
#include <gtest/gtest.h>

#include <string>

#include "GUI_Path.h"
#include "emb/EMBFillRegions.h"

namespace {

// The flag only reverses the order of the three corners after the start; as the ring test shows,
// the clockwise square has positive area and the other negative.
void addSquare(GUI_Path& path, float x, float y, float side, bool clockwise) {
    path.moveTo(x, y);
    if (clockwise) {
        path.lineTo(x + side, y);
        path.lineTo(x + side, y + side);
        path.lineTo(x, y + side);
    } else {
        path.lineTo(x, y + side);
        path.lineTo(x + side, y + side);
        path.lineTo(x + side, y);
    }
    path.close(false);
}

std::vector<GUI_Path> regionsOf(const GUI_Path& path, std::string* out = nullptr) {
    // EMBFillRegions prints to standard output, and the ring test reads its sub-path count from
    // that text, so it is captured rather than left in the test log.
    testing::internal::CaptureStdout();
    std::vector<GUI_Path> regions = EMBFillRegions(path);
    const std::string text = testing::internal::GetCapturedStdout();
    if (out != nullptr) {
        *out = text;
    }
    return regions;
}

}  // namespace

TEST(EMBFillRegions, RingIsOneRegionWithItsHole) {
    GUI_Path ring;
    addSquare(ring, 40, 40, 20, false);  // the hole comes first in drawing order
    addSquare(ring, 0, 0, 100, true);
    std::string out;
    const std::vector<GUI_Path> regions = regionsOf(ring, &out);
    EXPECT_NE(out.find("Subpath: 2\n"), std::string::npos);
    ASSERT_EQ(regions.size(), 1u);
    const auto& outline = regions[0].getOutline();
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_GT(outline[0].getArea(), 0);  // the largest sub-path first
    EXPECT_LT(outline[1].getArea(), 0);
}

TEST(EMBFillRegions, SeparateSquaresOfOneDirectionAreSeparateRegions) {
    GUI_Path squares;
    addSquare(squares, 0, 0, 50, true);
    addSquare(squares, 100, 0, 80, true);
    const std::vector<GUI_Path> regions = regionsOf(squares);
    ASSERT_EQ(regions.size(), 2u);
    // Largest first.
    EXPECT_FLOAT_EQ(regions[0].getBoundingBox().getMinX(), 100);
    EXPECT_FLOAT_EQ(regions[1].getBoundingBox().getMinX(), 0);
}

TEST(EMBFillRegions, HolesBeforeAnOuterSubPathAreNotAddedToIt) {
    GUI_Path path;
    addSquare(path, 0, 0, 100, true);
    addSquare(path, 10, 10, 30, false);  // hole, area 900
    addSquare(path, 200, 0, 20, true);   // outer, area 400, after the hole in size order
    const std::vector<GUI_Path> regions = regionsOf(path);
    // Sorted by area the sub-paths are 10000, the 900 hole, then 400: the hole joins the large
    // square, and the small square, which comes after it, stays alone.
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].getOutline().size(), 2u);
    EXPECT_EQ(regions[1].getOutline().size(), 1u);
}

TEST(EMBFillRegions, EqualAreasKeepDrawingOrder) {
    GUI_Path path;
    addSquare(path, 0, 0, 50, true);
    addSquare(path, 100, 0, 50, true);
    addSquare(path, 200, 0, 50, true);
    const std::vector<GUI_Path> regions = regionsOf(path);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_FLOAT_EQ(regions[0].getBoundingBox().getMinX(), 0);
    EXPECT_FLOAT_EQ(regions[1].getBoundingBox().getMinX(), 100);
    EXPECT_FLOAT_EQ(regions[2].getBoundingBox().getMinX(), 200);
    // An empty path yields no regions.
    EXPECT_TRUE(regionsOf(GUI_Path()).empty());
}
