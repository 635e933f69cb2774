/*
 * Checks GUI_View's own bookkeeping: the children array and how it grows, reordering with toTop,
 * the order of deletion and destroy callbacks, removing a view that is not a child, icon texture
 * ownership, physical-pixel geometry under GUI_scale, and the hit-test rule after a view is shown
 * again. Views made with a null parent are deleted by the test itself.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToolkitWindow.h"
#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

// Sets GUI_scale for one test and puts it back.
class ScaleGuard {
public:
    // GUI_scale is global, so the destructor restores it even when the test returns early.
    explicit ScaleGuard(int scale) : saved(GUI_scale) { GUI_scale = scale; }
    ~ScaleGuard() { GUI_scale = saved; }

private:
    int saved;
};

// A 10 by 10 child at the origin; the tests use only its title.
GUI_View* plainChild(GUI_View* parent, const char* title) {
    return GUI_View::create(parent, title, 0, 0, 10, 10);
}

// Child titles in array order, for comparing order.
std::vector<std::string> titles(const GUI_View* view) {
    std::vector<std::string> names;
    for (const GUI_View* child : view->children) {
        names.push_back(child->title);
    }
    return names;
}

// A 4 by 4 texture on the current renderer, used to check icon size and ownership.
SDL_Texture* smallTexture() {
    return SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
}

}  // namespace

TEST_F(ToolkitTest, ChildrenGrowFromFiveByDoublingAndKeepTheirOrder) {
    GUI_View* panel = GUI_View::create(root, "panel", 0, 0, 100, 100);
    std::vector<std::string> expected;
    for (int i = 1; i <= 11; ++i) {
        const std::string name = "c" + std::to_string(i);
        plainChild(panel, name.c_str());
        expected.push_back(name);
        // Capacity starts at 5 and doubles when full: 5 for up to five children, 10 up to ten, 20
        // for the eleventh; lastChild is the index of the newest child.
        const int capacity = i <= 5 ? 5 : (i <= 10 ? 10 : 20);
        EXPECT_EQ(panel->childCapacity, capacity) << "after child " << i;
        EXPECT_EQ(panel->lastChild, i - 1);
    }
    EXPECT_EQ(titles(panel), expected);
}

TEST_F(ToolkitTest, ToTopMovesTheFirstChildLast) {
    GUI_View* panel = GUI_View::create(root, "panel", 0, 0, 100, 100);
    GUI_View* first = plainChild(panel, "1");
    plainChild(panel, "2");
    plainChild(panel, "3");
    // toTop moves the view to the end of the array and keeps the order of the others.
    first->toTop();
    EXPECT_EQ(titles(panel), (std::vector<std::string>{"2", "3", "1"}));
}

TEST_F(ToolkitTest, DeletingAParentDeletesItsChildrenLastFirstEachCallbackBeforeItsOwnChildren) {
    std::vector<std::string> order;
    GUI_View* parent = GUI_View::create(nullptr, "parent", 0, 0, 100, 100);
    GUI_View* a = plainChild(parent, "a");
    GUI_View* b = plainChild(parent, "b");
    GUI_View* b1 = plainChild(b, "b1");
    for (GUI_View* view : {parent, a, b, b1}) {
        view->destroyCallback = [&order](GUI_View* gone) { order.push_back(gone->title); };
    }
    delete parent;
    // Each view's callback runs before its children are deleted, and children go last first:
    // parent, then b and its child b1, then a.
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "b", "b1", "a"}));
}

TEST_F(ToolkitTest, RemovingAStrangerLogsAndChangesNothing) {
    testing_support::LogRecorder recorder;
    GUI_View* panel = GUI_View::create(root, "panel", 0, 0, 100, 100);
    plainChild(panel, "1");
    GUI_View stranger(nullptr, "x", 0, 0, 1, 1, cClear);
    // The stranger is not a child, so removal leaves the array alone and logs an error.
    panel->remove_child(&stranger);
    EXPECT_EQ(panel->children.size(), 1u);
    EXPECT_TRUE(recorder.contains("*** ERROR: remove_child: child"));
}

TEST_F(ToolkitTest, SharedIconsAreNeverDestroyedByTheView) {
    GUI_View* view = GUI_View::create(root, "icon", 0, 0, 20, 20);
    SDL_Texture* owned = smallTexture();
    SDL_Texture* shared = smallTexture();
    // The second argument marks the texture as shared; iconRect takes the texture's width, 4.
    view->setIcon(owned, false);
    EXPECT_EQ(view->iconRect.w, 4);
    view->setIcon(shared, true);  // destroys the owned one
    view->setIcon(smallTexture(), false);  // leaves the shared one alone
    int width = 0;
    // A successful SDL_QueryTexture shows the shared texture still exists after being replaced and
    // after the view is deleted; the test frees it itself.
    EXPECT_EQ(SDL_QueryTexture(shared, nullptr, nullptr, &width, nullptr), 0);
    EXPECT_EQ(width, 4);
    delete view;
    EXPECT_EQ(SDL_QueryTexture(shared, nullptr, nullptr, &width, nullptr), 0);
    SDL_DestroyTexture(shared);
}

TEST_F(ToolkitTest, GeometryIsStoredInPhysicalPixels) {
    // At scale 2 logical sizes are doubled: the filling child of the 300-wide parent gets 600.
    ScaleGuard scale(2);
    GUI_View* parent = GUI_View::create(nullptr, "parent", 0, 0, 300, 200);
    GUI_View* filling = new GUI_View(parent, "fill", 0, 0, -1, 30, cWhite);
    EXPECT_EQ(filling->area.w, 600);
    GUI_View* child = GUI_View::create(parent, "child", 10, 20, 100, 30);
    // The absolute area gives the position 10, 20 doubled to 20, 40 with size 100 by 30;
    // getViewWidth gives 100 and getPhysicalWidth 200.
    const GUI_Rect absolute = child->getAbsoluteArea();
    EXPECT_EQ(absolute.x, 20);
    EXPECT_EQ(absolute.y, 40);
    EXPECT_EQ(absolute.w, 100);
    EXPECT_EQ(absolute.h, 30);
    EXPECT_EQ(child->getViewWidth(), 100);
    EXPECT_EQ(child->getPhysicalWidth(), 200);
    delete parent;
}

TEST_F(ToolkitTest, ShowingAgainMakesAViewUnhittableUntilItIsPainted) {
    GUI_View* view = GUI_View::create(root, "v", 10, 10, 50, 50);
    stepFrame();
    EXPECT_EQ(view->hitTest(20, 20, true), view);
    view->hide();
    view->show();
    // hide then show makes hitTest return null until the next frame paints the view.
    EXPECT_EQ(view->hitTest(20, 20, true), nullptr);
    stepFrame();
    EXPECT_EQ(view->hitTest(20, 20, true), view);
}
