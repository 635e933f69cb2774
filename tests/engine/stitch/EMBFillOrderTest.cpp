#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillOrder.h"
#include "support/StitchShapes.h"

namespace {

// A 20 mm square with an 8 mm square hole: rows above the hole, left of
// it, right of it, below it.
GUI_Path squareWithHole() {
    GUI_Path path;
    stitch_shapes::addRectangle(path, 0, 0, 200, 200);
    stitch_shapes::addRectangle(path, 60, 60, 80, 80, true);
    return path;
}

size_t sectionAt(const EMBFill::Sections& sections, float x, float y) {
    for (size_t s = 0; s < sections.size(); ++s) {
        for (const EMBFill::Line& run : sections[s]) {
            if (std::fabs(run.start.y - y) < 2 && x >= std::min(run.start.x, run.end.x) &&
                x <= std::max(run.start.x, run.end.x)) {
                return s;
            }
        }
    }
    return sections.size();
}

}  // namespace

// Around a hole: the rows above end at one junction with the tops of the
// two columns beside the hole, whose bottoms meet the rows below at
// another. The rows above and below hang from the outline's edge, where
// nothing else ends: bridges. The two columns run side by side, so neither
// is a bridge until the other is sewn.
TEST(EMBFillOrder, JunctionsAndBridgesAroundAHole) {
    EMBFill fill(squareWithHole());
    const EMBFill::Sections sections = fill.createSections(2.5f, 0);
    ASSERT_EQ(sections.size(), 4u);
    const size_t above = sectionAt(sections, 100, 20);
    const size_t left = sectionAt(sections, 20, 100);
    const size_t right = sectionAt(sections, 180, 100);
    const size_t below = sectionAt(sections, 100, 180);
    ASSERT_EQ((std::vector<size_t>{above, left, right, below}), (std::vector<size_t>{0, 1, 2, 3}));

    EMBFillOrder order(sections, 0, fill.getSpacing());
    const int top = order.junction(above, true);
    const int bottom = order.junction(below, false);
    EXPECT_NE(top, bottom);
    EXPECT_EQ(order.junction(left, false), top);
    EXPECT_EQ(order.junction(right, false), top);
    EXPECT_EQ(order.junction(left, true), bottom);
    EXPECT_EQ(order.junction(right, true), bottom);
    EXPECT_NE(order.junction(above, false), top);  // the outline's top edge
    EXPECT_EQ(order.unsewnAt(top), 3);
    EXPECT_EQ(order.bridges(), (std::vector<bool>{true, false, false, true}));

    order.markSewn(left);
    EXPECT_EQ(order.unsewnAt(top), 2);
    // With one column left it is the only way between the two halves.
    EXPECT_EQ(order.bridges(), (std::vector<bool>{true, false, true, true}));
}

// Sections stacked row after row form a chain of junctions: every one is a
// bridge, and a chain of thousands is walked without running out of stack.
TEST(EMBFillOrder, AChainOfSectionsIsAllBridges) {
    EMBFill::Sections chain;
    for (int s = 0; s < 5000; ++s) {
        EMBFill::Section section;
        for (int r = 0; r < 2; ++r) {
            const float y = static_cast<float>(2 * s + r) * 4;
            section.emplace_back(guiVec2f(0, y), guiVec2f(100, y));
        }
        chain.push_back(section);
    }
    EMBFillOrder order(chain, 0, 4);
    EXPECT_EQ(order.junction(0, true), order.junction(1, false));
    const std::vector<bool>& bridges = order.bridges();
    EXPECT_EQ(std::count(bridges.begin(), bridges.end(), true), 5000);
}

// A row through the lowest or highest vertex of a round hole only touches
// it: the row stays one run, whatever the rounding of the vertex's
// position, so no one-row sections are cut out between the holes.
TEST(EMBFillOrder, RowsTouchingHolesStayWhole) {
    GUI_Path plate;
    stitch_shapes::addRectangle(plate, 0, 0, 900, 600);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            stitch_shapes::addCircle(plate, 150 + 300 * static_cast<float>(c), 150 + 300 * static_cast<float>(r), 50,
                                     true, 24);
        }
    }
    EMBFill fill(plate);
    const EMBFill::Sections sections = fill.createSections(2.5f, 0);
    for (float y : {100.0f, 200.0f, 400.0f, 500.0f}) {
        size_t runs = 0;
        for (const EMBFill::Section& section : sections) {
            for (const EMBFill::Line& run : section) {
                runs += std::fabs(run.start.y - y) < 0.5f ? 1 : 0;
            }
        }
        EXPECT_EQ(runs, 1u) << "row " << y;
    }
    // Bands above, between and below the holes, four columns beside each
    // row of holes.
    EXPECT_EQ(sections.size(), 3u + 2 * 4);
}

// The row walk ends on the far end of the last run when the run count is
// odd, on its near end when even.
TEST(EMBFillOrder, WalkEndsWhereTheLastRowIsSewnTo) {
    EMBFill::Section section;
    for (int r = 0; r < 3; ++r) {
        const float y = static_cast<float>(r) * 4;
        section.emplace_back(guiVec2f(0, y), guiVec2f(100, y));
    }
    EXPECT_EQ(EMBFill::walkEnd(section), guiVec2f(100, 8));
    section.pop_back();
    EXPECT_EQ(EMBFill::walkEnd(section), guiVec2f(0, 4));
}
