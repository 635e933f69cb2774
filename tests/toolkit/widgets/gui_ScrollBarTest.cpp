/*
 * Tests gui::ScrollBar, which draws bars for a view from a zoom it reads through a pointer and
 * pans its content when a thumb is dragged. At zoom 0.05 the 180-pixel work area fits the 300x220
 * view and there are no bars; at 0.2 the 720-pixel area brings both bars. A drag of 10 pixels then
 * moves content.y by 30.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Events.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_ScrollBar.h"

using toolkit_testing::ToolkitTest;

namespace {
// Motion event for the left button carrying the given button-state mask.
SDL_Event motion(int x, int y, Uint32 state) {
    return toolkit_testing::mouseEvent(SDL_MOUSEMOTION, x, y, SDL_BUTTON_LEFT, state);
}
}  // namespace

TEST_F(ToolkitTest, ScrollBarsAppearOnlyForAWorkAreaLargerThanTheView) {
    GUI_View* canvas = GUI_View::create(root, "canvas", 0, 0, 300, 220);
    canvas->setBackgroundColor(cWhite);
    gui::ScrollBar bars;
    float zoom = 0.05f;  // 180 pixels: no bars
    // zoom is read through the pointer, so the later change to 0.2 takes effect at the next draw
    // without another setup.
    bars.setup(canvas, guiRectangle(0, 0, 0, 0), &zoom);
    bars.draw();
    EXPECT_EQ(bars.verticalThumb.height, 0);
    zoom = 0.2f;  // 720 pixels: both bars
    stepFrame();
    // Viewport and clip are cleared after the frame before the bars are drawn directly.
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    bars.draw();
    saveFrame("scroll-bars");
    EXPECT_GE(bars.verticalThumb.y, 25);
    EXPECT_GE(bars.horizontalThumb.x, 25);

    // A vertical thumb drag of 10 pixels pans the area by 30.
    const int x = static_cast<int>(bars.verticalThumb.x + 2);
    const int y = static_cast<int>(bars.verticalThumb.y + 2);
    SDL_Event over = motion(x, y, 0);
    bars.handleEvent(&over);
    ASSERT_TRUE(bars.verticalThumbHit);
    SDL_Event down;
    SDL_zero(down);
    down.type = SDL_MOUSEBUTTONDOWN;
    bars.handleEvent(&down);
    gui::Events()->notifyMouseMoved(static_cast<float>(x), static_cast<float>(y));
    const float before = bars.content.y;
    // The application's hook reports the motion to the input state first.
    gui::Events()->notifyMouseMoved(static_cast<float>(x), static_cast<float>(y + 10));
    SDL_Event drag = motion(x, y + 10, SDL_BUTTON_LMASK);
    bars.handleEvent(&drag);
    EXPECT_FLOAT_EQ(bars.content.y, before - 30);
}
