/*
 * Tests gui::Folder, a header button over a content view that is shown or hidden by clicks on the
 * header, and gui::VerticalScrollView. The folder test checks the collapsed start, and the caret
 * icon and tool tip that swap with each toggle. It also checks that added labels and subfolders go
 * into content indented, and that a subfolder toggles on its own. The scroll test checks that
 * children go into innerView and that a move past either end is pulled back by the next frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "../ToolkitWindow.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_Folder.h"
#include "toolkit/widgets/gui_VerticalScrollView.h"

using toolkit_testing::ToolkitTest;

TEST_F(ToolkitTest, FoldersStartCollapsedAndToggleFromTheirHeader) {
    auto* folder = new gui::Folder(root, "Settings", 10, 10, 200, 0);
    EXPECT_FALSE(folder->getIsExpanded());
    EXPECT_FALSE(folder->content->isVisible());
    EXPECT_EQ(folder->header->icon, gui::texCaretRight);
    EXPECT_FALSE(folder->header->hasToolTip());
    GUI_Label* label = folder->addLabel("Inside", 0, 0, 50, 0, 0x10, 0);
    EXPECT_EQ(label->parent, folder->content);
    // Each added label gets the folder's indent as padding[3].
    EXPECT_EQ(label->padding[3], static_cast<int>(folder->getIndent()));
    stepFrame();
    auto press = [this](GUI_View* v) {
        routeMouse(SDL_MOUSEBUTTONDOWN, v->area.x + 20, v->area.y + v->area.h / 2);
        routeMouse(SDL_MOUSEBUTTONUP, v->area.x + 20, v->area.y + v->area.h / 2);
    };
    press(folder->header);
    EXPECT_TRUE(folder->getIsExpanded());
    EXPECT_EQ(folder->header->getToolTip(), "Click to collapse");
    EXPECT_EQ(folder->header->icon, gui::texCaretDown);
    // Layout is redone by hand after expanding, before the frame is drawn and saved.
    folder->updateLayout();
    stepFrame();
    saveFrame("folder-expanded");
    press(folder->header);
    EXPECT_EQ(folder->header->getToolTip(), "Click to expand");

    gui::Folder* sub = folder->addSubFolder("More", folder, 20);
    EXPECT_EQ(sub->parent, folder->content);
    EXPECT_EQ(sub->children.front(), sub->header);
    // The 20 passed to addSubFolder becomes the sub header's padding[3].
    EXPECT_EQ(sub->header->padding[3], 20);
    sub->toggle();
    EXPECT_TRUE(sub->getIsExpanded());
    EXPECT_FALSE(folder->getIsExpanded());
    delete sub;
    // The caret textures stay set after the subfolder is deleted and are released explicitly once,
    // at the end.
    EXPECT_NE(gui::texCaretRight, nullptr);
    gui::FolderReleaseCarets();
}

TEST_F(ToolkitTest, AVerticalScrollViewKeepsItsContentInsideTheFrame) {
    auto* scroll = new gui::VerticalScrollView(root, 10, 10, 100, 100);
    for (int i = 0; i < 10; ++i) {
        GUI_View::create(scroll, "row", 0, 0, 80, 30);
    }
    EXPECT_EQ(scroll->children.size(), 1u);
    EXPECT_EQ(scroll->innerView->children.size(), 10u);
    stepFrame();
    // Scrolled far past its end, the content's bottom is pulled back to the frame's bottom.
    scroll->innerView->move(0, -1000);
    stepFrame();
    EXPECT_EQ(scroll->innerView->area.y + scroll->innerView->area.h, scroll->area.y + scroll->area.h);
    // And never starts below the frame's top.
    scroll->innerView->move(0, 2000);
    stepFrame();
    EXPECT_EQ(scroll->innerView->area.y, scroll->area.y);
}
