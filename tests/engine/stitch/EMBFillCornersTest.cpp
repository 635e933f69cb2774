#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillCorners.h"

namespace {

using Key = std::tuple<float, uint32_t, int>;  // distance, section, corner

// Sections of one or two rows on a half-unit grid, so that many corners
// lie at the same distance from a point, a few empty and one far away.
EMBFill::Sections gridSections(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, 80), length(1, 12), rows(1, 2);
    EMBFill::Sections sections;
    for (int s = 0; s < count; ++s) {
        EMBFill::Section section;
        if (s % 17 != 5) {
            const float x = coordinate(random) / 2.0f, y = coordinate(random) / 2.0f;
            const int n = rows(random);
            for (int r = 0; r < n; ++r) {
                section.push_back(EMBFill::Line(guiVec2f(x, y + r), guiVec2f(x + length(random), y + r)));
            }
        }
        sections.push_back(section);
    }
    sections.push_back({EMBFill::Line(guiVec2f(1e30f, 0), guiVec2f(std::numeric_limits<float>::infinity(), 0))});
    return sections;
}

// Every corner still to be sewn, sorted as the ordering once sorted them all.
std::vector<Key> sortedCorners(const EMBFill::Sections& sections, const std::vector<bool>& sewn, const guiVec2f& from,
                               size_t skipped) {
    std::vector<Key> keys;
    for (size_t s = 0; s < sections.size(); ++s) {
        if (sewn[s] || s == skipped || sections[s].empty()) continue;
        const std::vector<ofVec3f> corners = EMBFill::get_corner_points(sections[s]);
        for (int k = 0; k < 4; ++k) {
            const float d = guiVec2f(corners[static_cast<size_t>(k)].x, corners[static_cast<size_t>(k)].y).distance(from);
            keys.emplace_back(std::isfinite(d) ? d : std::numeric_limits<float>::max(), static_cast<uint32_t>(s), k);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<Key> walked(const EMBFillCorners& corners, const guiVec2f& from, size_t skipped) {
    std::vector<Key> keys;
    EMBFillCorners::Walk walk(corners, from, skipped);
    const EMBFillCorners::Corner* corner = nullptr;
    float distance = 0;
    while (walk.next(corner, distance)) keys.emplace_back(distance, corner->section, corner->k);
    return keys;
}

}  // namespace

// The walk gives the corners of the sections not yet sewn in the order of
// the full sorted list, ties by section and corner, from points inside,
// on a corner, outside the corners' box and not finite, as sections are
// sewn one by one and with one section left out.
TEST(EMBFillCorners, WalksCornersInTheOrderOfTheSortedList) {
    const EMBFill::Sections sections = gridSections(300, 3);
    EMBFillCorners corners(sections);
    std::vector<bool> sewn(sections.size(), false);
    std::mt19937 random(9);
    std::uniform_int_distribution<int> coordinate(-20, 100);
    const guiVec2f nowhere(std::numeric_limits<float>::quiet_NaN(), 0);
    for (size_t step = 0; step < sections.size(); step += 7) {
        const guiVec2f onCorner = sections[step % 300].empty() ? guiVec2f(10, 10) : sections[step % 300][0].start;
        for (const guiVec2f& from : {guiVec2f(coordinate(random) / 2.0f, coordinate(random) / 2.0f), onCorner,
                                     guiVec2f(-500, 20), nowhere}) {
            const size_t skipped = step % 3 == 0 ? step / 2 : EMBFillCorners::Walk::kNone;
            ASSERT_EQ(walked(corners, from, skipped), sortedCorners(sections, sewn, from, skipped))
                << "step " << step << " from " << from.x << "," << from.y;
        }
        for (size_t s = step; s < std::min(step + 7, sections.size()); ++s) {
            corners.remove(s);
            sewn[s] = true;
        }
    }
    EXPECT_TRUE(walked(corners, guiVec2f(0, 0), EMBFillCorners::Walk::kNone).empty());
}

// Looking for the nearest corners opens only the boxes near them: the walk
// to the first corner costs about the depth of the tree, not every corner.
TEST(EMBFillCorners, FindingTheNearestCornerCostsAboutTheTreeDepth) {
    const EMBFill::Sections sections = gridSections(20000, 5);
    const EMBFillCorners corners(sections);
    EMBFillCorners::Walk walk(corners, guiVec2f(20, 20));
    const EMBFillCorners::Corner* corner = nullptr;
    float distance = 0;
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(walk.next(corner, distance));
    EXPECT_LT(walk.steps(), 2000);
}
