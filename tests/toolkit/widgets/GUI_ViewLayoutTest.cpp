/*
 * Checks how GUI_View places and sizes children: the parent's layout (free, vertical column or
 * horizontal row) combines each child's alignment and margin with the parent's padding to get
 * position and area. Layout runs as children are added, so values are read right after box()
 * builds them; updateLayout reruns it and updateLayoutWhenShown defers it under a hidden parent. A
 * size of 0 makes a parent fit its children and -1 makes a child fill the free space.
 */
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_View.h"

using toolkit_testing::ToolkitTest;

namespace {

// Builds a child through create() and sets its alignment, 0 unless given, so each test names only
// the flags it needs.
GUI_View* box(GUI_View* parent, int x, int y, int w, int h, int align = 0) {
    GUI_View* view = GUI_View::create(parent, "", x, y, w, h);
    view->setAlignment(align);
    return view;
}

}  // namespace

TEST_F(ToolkitTest, FitColumnWrapsItsChildrenWithPadding) {
    // Height 0 makes the column fit: 5 + 20 + 30 + 5 = 60, and the children start at 5 and 5 + 20
    // = 25.
    GUI_View* column = box(root, 0, 0, 50, 0);
    column->setLayout(GUI_LayoutVertical);
    column->setPadding(5, 5, 5, 5);
    GUI_View* first = box(column, 0, 0, 20, 20);
    GUI_View* second = box(column, 0, 0, 20, 30);
    EXPECT_EQ(column->area.h, 60);
    EXPECT_EQ(first->position.y, 5);
    EXPECT_EQ(second->position.y, 25);
    EXPECT_EQ(first->position.x, 5);
}

TEST_F(ToolkitTest, CentredChildrenOfAColumnFormOneBlock) {
    GUI_View* column = box(root, 0, 0, 50, 100);
    column->setLayout(GUI_LayoutVertical);
    // Centred children are placed as one 60-high block in the 100-high column: (100 - 60) / 2 = 20
    // for the first, then 20 + 20 = 40.
    GUI_View* first = box(column, 0, 0, 20, 20, GUI_AlignCenterVertical);
    GUI_View* second = box(column, 0, 0, 20, 40, GUI_AlignCenterVertical);
    EXPECT_EQ(first->position.y, 20);
    EXPECT_EQ(second->position.y, 40);
}

TEST_F(ToolkitTest, BottomChildrenStackUpAndShrinkTheFillingChild) {
    GUI_View* column = box(root, 0, 0, 50, 100);
    column->setLayout(GUI_LayoutVertical);
    // Height -1 fills whatever the bottom children leave.
    GUI_View* filling = box(column, 0, 0, 50, -1);
    GUI_View* b = box(column, 0, 0, 50, 20, GUI_AlignBottom);
    GUI_View* d = box(column, 0, 0, 50, 30, GUI_AlignBottom);
    // The last bottom child sits lowest at 100 - 30 = 70 and the earlier one above it at 70 - 20 =
    // 50, leaving 50 for the filling child at the top.
    EXPECT_EQ(d->position.y, 70);
    EXPECT_EQ(b->position.y, 50);
    EXPECT_EQ(filling->area.h, 50);
    EXPECT_EQ(filling->position.y, 0);
}

TEST_F(ToolkitTest, FillChildrenTakeTheFreeSpace) {
    GUI_View* panel = box(root, 0, 0, 200, 100);
    // Padding and margin are given top, right, bottom, left.
    panel->setPadding(4, 6, 8, 10);
    GUI_View* filling = box(panel, 0, 0, -1, -1);
    filling->setMargin(1, 2, 3, 4);
    // x = left padding 10 + left margin 4 = 14 and y = 4 + 1 = 5; the width also loses right 6 + 2
    // = 8 and the height bottom 8 + 3 = 11.
    EXPECT_EQ(filling->position.x, 14);
    EXPECT_EQ(filling->position.y, 5);
    EXPECT_EQ(filling->area.w, 200 - 14 - 8);
    EXPECT_EQ(filling->area.h, 100 - 5 - 11);
    // The area follows the parent's place in the window.
    EXPECT_EQ(filling->area.x, panel->area.x + 14);
}

TEST_F(ToolkitTest, AbsoluteChildrenSitAtTheirRequestedPlaceOrAtMarginPlusPadding) {
    GUI_View* panel = box(root, 0, 0, 200, 100);
    panel->setPadding(3, 3, 3, 3);
    GUI_View* atPadding = box(panel, 0, 0, 10, 10);
    atPadding->setMargin(2, 0, 0, 2);
    GUI_View* requested = box(panel, 12, 0, 10, 10);
    requested->setMargin(0, 0, 0, 7);
    // At (0, 0) the child is pushed in by padding 3 plus margin 2 on each axis; a child asked for
    // x = 12 keeps it and its left margin of 7 is ignored.
    EXPECT_EQ(atPadding->position.x, 5);
    EXPECT_EQ(atPadding->position.y, 5);
    EXPECT_EQ(requested->position.x, 12);
}

TEST_F(ToolkitTest, AlignmentWithPaddingInAbsoluteAndRowLayouts) {
    GUI_View* panel = box(root, 0, 0, 200, 100);
    panel->setPadding(0, 6, 4, 0);
    GUI_View* corner = box(panel, 0, 0, 20, 10, GUI_AlignRight | GUI_AlignBottom);
    // Right and bottom alignment take off the right padding 6 and bottom padding 4; centring gives
    // (200 - 20) / 2 = 90 and (100 - 10) / 2 = 45.
    EXPECT_EQ(corner->position.x, 200 - 20 - 6);
    EXPECT_EQ(corner->position.y, 100 - 10 - 4);
    GUI_View* middle = box(panel, 0, 0, 20, 10, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical);
    EXPECT_EQ(middle->position.x, 90);
    EXPECT_EQ(middle->position.y, 45);

    // A row measures its right-aligned children from the left padding.
    GUI_View* row = box(root, 0, 0, 200, 30);
    row->setLayout(GUI_LayoutHorizontal);
    row->setPadding(0, 2, 0, 10);
    GUI_View* right = box(row, 0, 0, 20, 10, GUI_AlignRight);
    right->setMargin(0, 1, 0, 0);
    // 11 is the left padding 10 plus the child's right margin 1.
    EXPECT_EQ(right->position.x, 200 - 20 - 11);
}

TEST_F(ToolkitTest, FitRowAddsTheRightPaddingOncePerPass) {
    // Width 0 makes the row fit: left padding 3, both children, then right padding 4, 57 in all;
    // the first child starts at 3.
    GUI_View* row = box(root, 0, 0, 0, 30);
    row->setLayout(GUI_LayoutHorizontal);
    row->setPadding(0, 4, 0, 3);
    GUI_View* a = box(row, 0, 0, 20, 10);
    box(row, 0, 0, 30, 10);
    EXPECT_EQ(a->position.x, 3);
    EXPECT_EQ(row->area.w, 3 + 20 + 30 + 4);
    // A second layout must give the same 57, not add the right padding again.
    row->updateLayout();
    EXPECT_EQ(row->area.w, 3 + 20 + 30 + 4);
}

TEST_F(ToolkitTest, FreeChildrenKeepTheirPlaceAndHiddenOnesTheirArea) {
    GUI_View* panel = box(root, 0, 0, 200, 100);
    GUI_View* dragged = box(panel, 0, 0, 10, 10, GUI_AlignFree);
    // A free child keeps the place it was moved to when its parent lays out again.
    dragged->move(40, 30);
    panel->updateLayout();
    EXPECT_EQ(dragged->position.x, 40);
    EXPECT_EQ(dragged->position.y, 30);

    GUI_View* hidden = box(panel, 0, 0, 10, 10);
    // A hidden child is skipped by layout: the padding change leaves it at x 0 until it is shown
    // and laid out, and only then does it move to 7.
    hidden->hide();
    panel->setPadding(0, 0, 0, 7);
    EXPECT_EQ(hidden->area.x, 0);
    hidden->show();
    panel->updateLayout();
    EXPECT_EQ(hidden->area.x, 7);
}

// A column of a page not shown, whose controls are hidden with it, keeps
// their places when a layout is asked for: it waits until the page is
// shown, its controls first. Under a shown page it runs at once.
TEST_F(ToolkitTest, ALayoutAskedForUnderAHiddenPageWaitsUntilThePageIsShown) {
    GUI_View* page = box(root, 0, 0, 50, 100);
    page->setLayout(GUI_LayoutVertical);
    GUI_View* control = box(page, 0, 0, 50, 20);
    GUI_View* below = box(page, 0, 0, 50, 30);
    ASSERT_EQ(below->position.y, 20);
    control->hide();
    page->hide();
    // The page is hidden, so the request is held in layoutWaitsToBeShown instead of running;
    // running now would move below up to 0.
    page->updateLayoutWhenShown();
    EXPECT_EQ(below->position.y, 20) << "laid out without the hidden control";
    control->show();
    EXPECT_TRUE(page->layoutWaitsToBeShown) << "laid out before the page is shown";
    // Showing the page runs the waiting layout with the control visible again, so below stays at
    // 20.
    page->show();
    EXPECT_FALSE(page->layoutWaitsToBeShown);
    EXPECT_EQ(below->position.y, 20);

    control->hide();
    // With the page shown the request runs at once, and below moves up into the hidden control's
    // place.
    page->updateLayoutWhenShown();
    EXPECT_FALSE(page->layoutWaitsToBeShown);
    EXPECT_EQ(below->position.y, 0);
}
