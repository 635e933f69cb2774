/*
 * Tests GUI_ToolBar layout and clicks. Buttons added with an id report it through the bar's
 * callback or, with none, only to the log. Buttons are 32 high and may align right, and icon-only
 * items are square. Bars round only their outer corners. ids and recordId collect callback ids;
 * writeIcon writes a 16 x 16 PNG into the test data folder for icon tests.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <vector>

#include "../ToolkitWindow.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

std::vector<int> ids;
void recordId(GUI_ToolBar*, int id, void* data) {
    // The bar is expected to pass null user data to its callback.
    EXPECT_EQ(data, nullptr);
    ids.push_back(id);
}

// A 16 x 16 picture in the test data folder.
std::string writeIcon() {
    const std::string path = testing_support::temporaryDataFolder() + "bar-icon.png";
    // The surface is saved as PNG and freed here; callers get only the path.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xFF00FF00);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

}  // namespace

TEST_F(ToolkitTest, ToolBarButtonsReportTheirIds) {
    ids.clear();
    testing_support::LogRecorder recorder;
    // A 36-unit top bar with recordId as its callback; its buttons come out 32 high.
    auto* bar = new GUI_ToolBar(root, GUI_ToolBar::TopBar, recordId, 36);
    GUI_Button* open = bar->addButton("Open", "", 7, 0, true);
    GUI_Button* save = bar->addButton("Save", "", 8, GUI_AlignRight, true);
    stepFrame();
    saveFrame("tool-bar");
    EXPECT_EQ(bar->area.w, root->area.w);
    EXPECT_EQ(open->area.h, 32);
    // The right-aligned button sits in the right half of the window.
    EXPECT_GT(save->area.x, root->area.w / 2);
    for (GUI_Button* button : {open, save}) {
        const int x = button->area.x + button->area.w / 2;
        const int y = button->area.y + button->area.h / 2;
        routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
        routeMouse(SDL_MOUSEBUTTONUP, x, y);
    }
    EXPECT_EQ(ids, (std::vector<int>{7, 8}));
    // Each press also writes "Button: " plus the id to the log.
    EXPECT_TRUE(recorder.contains("Button: 7"));

    // A bottom bar with no callback: its press is seen only in the log, so ids keeps two entries.
    auto* silent = new GUI_ToolBar(root, GUI_ToolBar::BottomBar, nullptr, 20);
    GUI_Button* quiet = silent->addButton("Quiet", "", 9, 0, false);
    stepFrame();
    EXPECT_EQ(silent->area.y + silent->area.h, root->area.h);  // at the bottom
    // The 32-unit button overhangs the 20-unit bar: press where both are.
    routeMouse(SDL_MOUSEBUTTONDOWN, quiet->area.x + 3, silent->area.y + 5);
    routeMouse(SDL_MOUSEBUTTONUP, quiet->area.x + 3, silent->area.y + 5);
    EXPECT_TRUE(recorder.contains("Button: 9"));
    EXPECT_EQ(ids.size(), 2u);
}

TEST_F(ToolkitTest, IconOnlyToolBarButtonsAreSquare) {
    auto* bar = new GUI_ToolBar(root, GUI_ToolBar::TopBar, nullptr, 36);
    GUI_Button* icon = bar->addButton("", writeIcon(), 1, 0, false);
    // An empty caption with an icon gives a 32 x 32 button.
    EXPECT_EQ(icon->area.w, 32);
    EXPECT_EQ(icon->area.h, 32);
    ASSERT_NE(icon->icon, nullptr);
    GUI_Label* label = bar->addLabel("", writeIcon(), GUI_AlignRight);
    EXPECT_EQ(label->padding[1], 2);
}

TEST_F(ToolkitTest, BarCornersRoundOnlyTheOuterEdge) {
    auto* top = new GUI_ToolBar(root, GUI_ToolBar::TopBar, nullptr, 40);
    top->cornerRadius = 8;
    // This bar kind is passed as the number 3, and the bar is moved to y 100.
    auto* other = new GUI_ToolBar(root, 3, nullptr, 40);
    other->cornerRadius = 8;
    other->setPosition(0, 100);
    stepFrame();
    saveFrame("tool-bar-corners");
    const SDL_Color bar = sdl_color(0x3F51B5FF);
    // The top bar's corner at (0, 0) is rounded away while (0, 39) is bar colour; the other bar's
    // bottom-left corner (0, 139) is not bar colour.
    EXPECT_NE(pixelAt(0, 0), bar);
    EXPECT_EQ(pixelAt(0, 39), bar);
    EXPECT_NE(pixelAt(0, 139), bar);
}
