#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFillRegions.h"

namespace {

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
    EXPECT_TRUE(regionsOf(GUI_Path()).empty());
}

// Outer or hole follows nesting, as the canvas fills the path, not the
// direction a contour was drawn in.
TEST(EMBFillRegions, NestingDecidesOuterAndHole) {
    struct Case {
        const char* name;
        std::function<void(GUI_Path&)> draw;
        PolyWindingMode winding;
        std::vector<size_t> contoursPerRegion;  // largest region first
    };
    const std::vector<Case> cases = {
        {"separate squares drawn opposite ways",
         [](GUI_Path& p) {
             addSquare(p, 0, 0, 190, true);
             addSquare(p, 300, 0, 190, false);
         },
         WindingOdd,
         {1, 1}},
        {"hole drawn like its outline",
         [](GUI_Path& p) {
             addSquare(p, 0, 0, 400, true);
             addSquare(p, 120, 120, 160, true);
         },
         WindingOdd,
         {2}},
        {"island inside a hole",
         [](GUI_Path& p) {
             addSquare(p, 0, 0, 400, true);
             addSquare(p, 100, 100, 200, false);
             addSquare(p, 150, 150, 100, true);
         },
         WindingOdd,
         {2, 1}},
        {"overlapping squares under the non-zero rule",
         [](GUI_Path& p) {
             addSquare(p, 0, 0, 200, true);
             addSquare(p, 100, 100, 200, true);
         },
         WindingNonZero,
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUI_Path path;
        c.draw(path);
        path.setPolyWindingMode(c.winding);
        const std::vector<GUI_Path> regions = regionsOf(path);
        ASSERT_EQ(regions.size(), c.contoursPerRegion.size());
        for (size_t i = 0; i < regions.size(); ++i) {
            EXPECT_EQ(regions[i].getOutline().size(), c.contoursPerRegion[i]) << i;
        }
    }
}

TEST(EMBFillRegions, SegmentInsideAndClamping) {
    GUI_Path l;  // an L: the straight way between its arms cuts the corner
    l.moveTo(0, 0);
    l.lineTo(100, 0);
    l.lineTo(100, 300);
    l.lineTo(300, 300);
    l.lineTo(300, 400);
    l.lineTo(0, 400);
    l.close(false);
    EXPECT_TRUE(EMBSegmentInsideRegion(l, guiVec2f(50, 10), guiVec2f(50, 390)));
    EXPECT_TRUE(EMBSegmentInsideRegion(l, guiVec2f(100, 10), guiVec2f(100, 300)));  // along an edge
    EXPECT_FALSE(EMBSegmentInsideRegion(l, guiVec2f(90, 10), guiVec2f(290, 310)));
    const guiVec2f outside = EMBClampToRegion(l, guiVec2f(200, 100));
    EXPECT_FLOAT_EQ(outside.x, 100);
    EXPECT_FLOAT_EQ(outside.y, 100);
    const guiVec2f inside = EMBClampToRegion(l, guiVec2f(50, 50));
    EXPECT_FLOAT_EQ(inside.x, 50);
}
