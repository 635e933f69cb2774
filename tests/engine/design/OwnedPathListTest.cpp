// OwnedPathList: every path it holds is deleted exactly once (the sanitizer
// reports a leak or a double delete), whichever way the list is emptied.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/design/OwnedPathList.h"
#include "engine/geometry/GUI_Path.h"
#include "support/TestPaths.h"

namespace {

GUI_Path* square(float side) { return new GUI_Path(testing_support::squarePath(0, 0, side)); }

float widthOf(const GUI_Path* path) { return path->getBoundingBox().width; }

TEST(OwnedPathList, ClearEraseAndTheEndOfTheListDeleteThePaths) {
    OwnedPathList list;
    list.push_back(square(1));
    list.push_back(square(2));
    list.push_back(square(3));
    const std::vector<GUI_Path*> adopted{square(4), square(5)};
    list.insert(list.end(), adopted.begin(), adopted.end());
    ASSERT_EQ(list.size(), 5u);

    OwnedPathList::const_iterator next = list.erase(list.begin() + 1);
    EXPECT_FLOAT_EQ(widthOf(*next), 3);
    EXPECT_EQ(list.size(), 4u);

    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(square(6));
    list.deleteAll();
    EXPECT_TRUE(list.empty());
    list.push_back(square(7));  // deleted with the list
}

TEST(OwnedPathList, CopiesOwnTheirOwnPaths) {
    OwnedPathList original;
    original.push_back(square(1));
    original.push_back(square(2));

    OwnedPathList copy(original);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(copy[0], original[0]);
    EXPECT_FLOAT_EQ(widthOf(copy[1]), 2);

    OwnedPathList assigned;
    assigned.push_back(square(9));
    assigned = original;  // the old path goes
    ASSERT_EQ(assigned.size(), 2u);
    EXPECT_NE(assigned[0], original[0]);
    assigned = assigned;
    EXPECT_EQ(assigned.size(), 2u);

    OwnedPathList moved(std::move(copy));
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_TRUE(copy.empty());
    moved = std::move(assigned);
    EXPECT_EQ(moved.size(), 2u);

    // Appending copies of itself doubles the list without reading freed paths.
    original.appendCopies(original);
    ASSERT_EQ(original.size(), 4u);
    EXPECT_FLOAT_EQ(widthOf(original[3]), 2);
    EXPECT_NE(original[3], original[1]);
}

TEST(OwnedPathList, ReadsAsAVectorOfPointers) {
    OwnedPathList list;
    list.push_back(square(1));
    list.push_back(nullptr);
    const std::vector<GUI_Path*>& pointers = list;
    EXPECT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0], list.front());
    OwnedPathList copies;
    copies.appendCopies(list);  // null entries are skipped
    EXPECT_EQ(copies.size(), 1u);
    size_t visited = 0;
    for (GUI_Path* path : list) visited += path != nullptr ? 1 : 0;
    EXPECT_EQ(visited, 1u);
}

}  // namespace
