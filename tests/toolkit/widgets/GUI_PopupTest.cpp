/*
 * Tests the older popup widgets and the older GUI_ScrollView. GUI_MessageBox_OLD and GUI_Popup
 * open as modal views under root and close through their OK button or an outside press. The scroll
 * view must tell a click from a drag at a five-pixel threshold. okOf reaches OK as the last child
 * of the popup's last child, so it depends on that child order.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_Popup.h"
#include "toolkit/widgets/GUI_ScrollView.h"

using toolkit_testing::ToolkitTest;

namespace {
// Shared across tests, so the test that uses it resets it first.
int callbacks = 0;
bool keepOpen(GUI_Popup*, int, void*) {
    ++callbacks;
    // Returning true keeps the popup open after OK is pressed.
    return true;
}

}  // namespace

class PopupTest : public ToolkitTest {
protected:
    GUI_View* okOf(GUI_Popup* popup) { return popup->children.back()->children.back(); }
};

TEST_F(PopupTest, OkClosesAPopupWithoutCallbackAndAMessageBoxShowsItsMessage) {
    auto* box = new GUI_MessageBox_OLD(root, "Note", "Saved");
    // The message box opens 320 units wide with its text in messageLabel.
    EXPECT_EQ(box->area.w, 320);
    EXPECT_EQ(box->messageLabel->title, "Saved");
    EXPECT_TRUE(GUI_IsModal(box));
    stepFrame();
    saveFrame("old-message-box");
    click(okOf(box));
    EXPECT_TRUE(box->closeRequested);
}

TEST_F(PopupTest, WithACallbackThePopupStaysOpen) {
    callbacks = 0;
    auto* popup = new GUI_Popup(root, "Ask", 0, 0, 200, 150, keepOpen);
    stepFrame();
    click(okOf(popup));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(popup->closeRequested);
    // A click outside closes it (the modal view auto-closes).
    routeMouse(SDL_MOUSEBUTTONDOWN, 2, 2);
    EXPECT_TRUE(popup->closeRequested);
}

TEST_F(PopupTest, TheOldScrollViewDragsOnlyBeyondFivePixelsAndClicksOtherwise) {
    auto* scroll = new GUI_ScrollView(root, "scroll", 10, 10, 100, 100);
    int clicks = 0;
    GUI_Button* first = nullptr;
    for (int i = 0; i < 6; ++i) {
        auto* row = new GUI_Button(scroll, "row", 0, 0, 80, 30, cBlack, 0x12, 0, [&clicks](GUI_Button*) { ++clicks; });
        first = first == nullptr ? row : first;
    }
    stepFrame();
    const int x = first->area.x + 10;
    const int y = first->area.y + 10;
    routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
    // A release 3 units from the press counts as a click; in the next pair, 5 units counts as a
    // drag, so no click fires.
    routeMouse(SDL_MOUSEBUTTONUP, x, y + 3);
    EXPECT_EQ(clicks, 1);
    routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
    routeMouse(SDL_MOUSEBUTTONUP, x, y + 5);
    EXPECT_EQ(clicks, 1);

    const int top = scroll->inner->area.y;
    // Dragging from y 80: up to 75 (5 units) the content stays put; at 74 the 6-unit move passes
    // the threshold and is applied in full.
    routeMouse(SDL_MOUSEBUTTONDOWN, x, 80);
    routeMouse(SDL_MOUSEMOTION, x, 75);
    EXPECT_EQ(scroll->inner->area.y, top);
    routeMouse(SDL_MOUSEMOTION, x, 74);
    EXPECT_EQ(scroll->inner->area.y, top - 6);
    routeMouse(SDL_MOUSEMOTION, x, -500);  // the bottom stops at the frame's bottom
    EXPECT_EQ(scroll->inner->area.y + scroll->inner->area.h, scroll->area.y + scroll->area.h);
    routeMouse(SDL_MOUSEBUTTONUP, x, -500);
}
