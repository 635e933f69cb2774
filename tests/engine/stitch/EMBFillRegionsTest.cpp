#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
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
    const EMBRegionProbe probe(l);
    EXPECT_TRUE(probe.segmentInside(guiVec2f(50, 10), guiVec2f(50, 390)));
    EXPECT_TRUE(probe.segmentInside(guiVec2f(100, 10), guiVec2f(100, 300)));  // along an edge
    EXPECT_FALSE(probe.segmentInside(guiVec2f(90, 10), guiVec2f(290, 310)));
    const guiVec2f outside = EMBClampToRegion(l, guiVec2f(200, 100));
    EXPECT_FLOAT_EQ(outside.x, 100);
    EXPECT_FLOAT_EQ(outside.y, 100);
    const guiVec2f inside = EMBClampToRegion(l, guiVec2f(50, 50));
    EXPECT_FLOAT_EQ(inside.x, 50);
}

namespace {

// The straight stitch checked point by point against every contour: each
// point a unit apart inside (even-odd) or within a unit of the outline.
bool insideByEveryContour(const GUI_Path& region, const guiVec2f& a, const guiVec2f& b) {
    const int steps = std::max(1, static_cast<int>(std::ceil(a.distance(b))));
    for (int i = 1; i < steps; ++i) {
        const guiVec2f p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
        bool inside = false;
        float nearest = std::numeric_limits<float>::infinity();
        for (const GUI_Polyline& contour : region.getOutline()) {
            if (contour.size() < 3) continue;
            if (contour.inside(p.x, p.y)) inside = !inside;
            const ofVec3f closest = contour.getClosestPoint(ofVec3f(p.x, p.y, 0));
            nearest = std::min(nearest, guiVec2f(closest.x, closest.y).distance(p));
        }
        if (!inside && nearest > 1.0f) return false;
    }
    return true;
}

// A ragged blob with holes, its corners on whole and half units so that
// stitches run along edges, through corners and a unit from the outline.
GUI_Path raggedRegionWithHoles() {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> wobble(-6, 6);
    GUI_Path region;
    for (int i = 0; i < 240; ++i) {
        const double a = 2 * 3.14159265358979 * i / 240;
        const float r = 300.0f + static_cast<float>(wobble(random)) * 4.5f;
        const float x = std::round(static_cast<float>(400 + r * std::cos(a)) * 2) / 2;
        const float y = std::round(static_cast<float>(400 + r * std::sin(a)) * 2) / 2;
        if (i == 0) region.moveTo(x, y); else region.lineTo(x, y);
    }
    region.close(false);
    for (int hy = 0; hy < 4; ++hy) {
        for (int hx = 0; hx < 4; ++hx) addSquare(region, 230.0f + 90 * hx, 230.0f + 90 * hy, 40, hx % 2 == 0);
    }
    return region;
}

}  // namespace

TEST(EMBFillRegions, ProbeAnswersAsEveryContourWalkedPointByPoint) {
    const GUI_Path region = raggedRegionWithHoles();
    const EMBRegionProbe probe(region);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 1600), shortStep(-100, 100);
    int insideCount = 0;
    for (int i = 0; i < 3000; ++i) {
        // Half-unit coordinates, stitches up to 5 mm as the fill checks them;
        // every tenth across a hole, along its edge or half a unit to a unit
        // and a half beside it, inside or out.
        guiVec2f a(coordinate(random) / 2.0f, coordinate(random) / 2.0f);
        guiVec2f b(a.x + shortStep(random) / 2.0f, a.y + shortStep(random) / 2.0f);
        if (i % 10 == 0) {
            const float x = 230.0f + 90 * (i % 4) + static_cast<float>((i / 10) % 7) / 2 - 1.5f;
            a = guiVec2f(x, 210);
            b = guiVec2f(x, 290);
        }
        const bool expected = insideByEveryContour(region, a, b);
        insideCount += expected ? 1 : 0;
        ASSERT_EQ(probe.segmentInside(a, b), expected) << a.x << "," << a.y << " - " << b.x << "," << b.y;
    }
    // Both answers are well represented.
    EXPECT_GT(insideCount, 300);
    EXPECT_LT(insideCount, 2700);
}

// Nesting found through the grid of boxes and the bands of large contours
// is the nesting found by testing every contour against every other:
// squares nested up to four deep, side by side, sharing edges, ragged
// rings of hundreds of vertices round them, and a contour with a point
// that is not finite.
TEST(EMBFillRegions, NestingAmongManyContoursAsEveryPairTested) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> corner(0, 60), size(1, 12);
    std::vector<GUI_Polyline> contours;
    const auto square = [&contours](float x, float y, float side) {
        GUI_Polyline contour;
        for (const guiVec2f& p : {guiVec2f(x, y), guiVec2f(x + side, y), guiVec2f(x + side, y + side),
                                  guiVec2f(x, y + side)}) {
            contour.add(p);
        }
        contour.close();
        contours.push_back(contour);
    };
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(corner(random)) * 10, y = static_cast<float>(corner(random)) * 10;
        const float side = static_cast<float>(size(random)) * 10;
        for (int depth = 0; depth < i % 4; ++depth) square(x + 2.5f * depth, y + 2.5f * depth, side - 5.0f * depth);
    }
    // Large ragged rings round many of the squares, on whole units.
    std::uniform_int_distribution<int> wobble(-3, 3);
    for (int ring = 0; ring < 12; ++ring) {
        GUI_Polyline contour;
        const float cx = static_cast<float>(corner(random)) * 10, cy = static_cast<float>(corner(random)) * 10;
        const float radius = 60.0f + 25 * ring;
        for (int i = 0; i < 300; ++i) {
            const double a = 2 * 3.14159265358979 * i / 300;
            contour.add(guiVec2f(std::round(cx + (radius + wobble(random)) * static_cast<float>(std::cos(a))),
                                 std::round(cy + (radius + wobble(random)) * static_cast<float>(std::sin(a)))));
        }
        contour.close();
        contours.push_back(contour);
    }
    GUI_Polyline stray;
    for (const guiVec2f& p : {guiVec2f(0, 0), guiVec2f(std::numeric_limits<float>::infinity(), 5), guiVec2f(3, 9)}) {
        stray.add(p);
    }
    contours.push_back(stray);

    const std::vector<EMBContourNesting> nesting = EMBNestContours(contours);
    ASSERT_EQ(nesting.size(), contours.size());
    int nested = 0;
    for (size_t i = 0; i < contours.size(); ++i) {
        if (!nesting[i].usable) continue;
        const guiVec2f p = contours[i][0].getMiddle(contours[i][1]);
        int depth = 0, parent = -1;
        float parentArea = std::numeric_limits<float>::infinity();
        for (size_t j = 0; j < contours.size(); ++j) {
            if (j == i || !nesting[j].usable || !contours[j].inside(p.x, p.y)) continue;
            ++depth;
            if (nesting[j].area < parentArea) {
                parentArea = nesting[j].area;
                parent = static_cast<int>(j);
            }
        }
        ASSERT_EQ(nesting[i].depth, depth) << i;
        ASSERT_EQ(nesting[i].parent, parent) << i;
        nested += depth > 0 ? 1 : 0;
    }
    EXPECT_GT(nested, 200);
}
