/*
 * Tests gui::Button, PopupButton and TexturedButton under a fake clock set in SetUp. A hold is
 * simulated as a press, frames that each add 16 ms to now, and a release, so whileHeld, onReleased
 * and onClick can be checked by count and by the milliseconds they receive. Other tests check the
 * default padding and corners and the faded title of an inactive button. They also check the
 * colour sets a TexturedButton switches between on press and on toggle, and where PopupButton
 * places its caret strip.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "../ToolkitWindow.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_PopupButton.h"
#include "toolkit/widgets/gui_TexturedButton.h"

using toolkit_testing::ToolkitTest;

namespace {

Uint32 now = 0;
Uint32 clockNow() { return now; }
void noSleep(Uint32) {}

class ThemedButtonTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        now = 40000;
        GUI_SetClock(clockNow, noSleep);
    }
    void TearDown() override {
        GUI_SetClock(nullptr, nullptr);
        ToolkitTest::TearDown();
    }
    SDL_Point centre(GUI_View* v) const { return SDL_Point{v->area.x + v->area.w / 2, v->area.y + v->area.h / 2}; }
};

// A blank 16x16 texture as the icon; no pixels are uploaded.
SDL_Texture* smallTexture() {
    return SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
}

}  // namespace

TEST_F(ThemedButtonTest, HoldingRepeatsAfterASecondAndTheReleaseReportsTheTime) {
    auto* button = new gui::Button(root, "Hold", 20, 20, 0, 0, cBlack, 0x12, 0);
    std::vector<unsigned int> held;
    std::vector<unsigned int> released;
    int clicks = 0;
    button->whileHeld = [&held](gui::Button*, unsigned int ms) { held.push_back(ms); };
    button->onReleased = [&released](gui::Button*, unsigned int ms) { released.push_back(ms); };
    button->onClick = [&clicks, &released](gui::Button*) {
        EXPECT_EQ(released.size(), 1u);  // the release report comes first
        ++clicks;
    };
    stepFrame();
    const SDL_Point p = centre(button);
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    // 150 frames of 16 ms each. The first whileHeld comes on the frame that passes 1000 ms, at
    // 1008, and one comes with every later frame: 150 - 62 = 88 calls.
    for (int frame = 0; frame < 150; ++frame) {
        now += 16;
        stepFrame();
    }
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    ASSERT_FALSE(held.empty());
    EXPECT_GT(held.front(), 1000u);
    EXPECT_LE(held.front(), 1016u);
    EXPECT_EQ(held.size(), 150u - 1000u / 16u);
    ASSERT_EQ(released.size(), 1u);
    // The release reports the whole hold: 150 * 16 = 2400 ms.
    EXPECT_EQ(released[0], 2400u);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ThemedButtonTest, LeavingStopsTheRepeatAndTheReleaseReportButStillClicks) {
    auto* button = new gui::Button(root, "Hold", 20, 20, 0, 0, cBlack, 0x12, 0);
    int held = 0;
    int released = 0;
    int clicks = 0;
    button->whileHeld = [&held](gui::Button*, unsigned int) { ++held; };
    button->onReleased = [&released](gui::Button*, unsigned int) { ++released; };
    button->onClick = [&clicks](gui::Button*) { ++clicks; };
    stepFrame();
    const SDL_Point p = centre(button);
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    // Moving out and back in cancels the hold: a 2000 ms wait then neither repeats nor reports,
    // yet the release inside still clicks.
    routeMouse(SDL_MOUSEMOTION, 300, 200);
    routeMouse(SDL_MOUSEMOTION, p.x, p.y);
    now += 2000;
    stepFrame();
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    EXPECT_EQ(held, 0);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(clicks, 1);
    // A release outside calls nothing.
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    routeMouse(SDL_MOUSEBUTTONUP, 300, 200);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ThemedButtonTest, DefaultsAndTheInactiveState) {
    auto* button = new gui::Button(root, "OK", 20, 20, 0, 0, cBlack, 0x12, 0);
    EXPECT_EQ(button->padding[0], 0);
    EXPECT_EQ(button->padding[1], 10);
    EXPECT_EQ(button->padding[2], 10);
    EXPECT_EQ(button->padding[3], 10);
    EXPECT_EQ(button->corners[0], 5);
    // Inactive: the title texture's alpha mod drops to 64 and a press does not set pressed; active
    // again restores 255.
    button->setActive(false);
    Uint8 alpha = 0;
    SDL_GetTextureAlphaMod(button->titleTexture, &alpha);
    EXPECT_EQ(alpha, 64);
    stepFrame();
    const SDL_Point p = centre(button);
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    EXPECT_FALSE(button->pressed);
    button->setActive(true);
    SDL_GetTextureAlphaMod(button->titleTexture, &alpha);
    EXPECT_EQ(alpha, 255);
    // toggle returns the new state; when on, the title takes toggleColor.
    EXPECT_TRUE(button->toggle());
    EXPECT_TRUE(button->titleColor == button->toggleColor);
    EXPECT_FALSE(button->toggle());
}

TEST_F(ThemedButtonTest, TexturedButtonsSwitchTheirColourSets) {
    auto* button = new gui::TexturedButton(root, smallTexture(), false, 20, 20, 0, 0);
    // Alpha 0 means no border until toggled; a press alone changes only the background and icon
    // colours.
    EXPECT_EQ(button->borderColor.a, 0);
    stepFrame();
    const SDL_Point p = centre(button);
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    EXPECT_TRUE(button->backgroundColor == sdl_color(0xD8D8D8FF));
    EXPECT_TRUE(button->iconColor == sdl_color(0x4F4F4FFF));
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    button->toggle();
    EXPECT_TRUE(button->backgroundColor == sdl_color(0x707070FF));
    EXPECT_TRUE(button->borderColor == sdl_color(0x4F4F4FFF));
    EXPECT_TRUE(button->iconColor == cWhite);
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);  // toggled: keeps its colours while pressed
    EXPECT_TRUE(button->backgroundColor == sdl_color(0x707070FF));
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    button->toggle();
    EXPECT_EQ(button->borderColor.a, 0);
    stepFrame();
    saveFrame("textured-button");
}

TEST_F(ThemedButtonTest, PopupButtonsKeepTheirCaretInAStripAtTheRight) {
    auto* popup = new gui::PopupButton(root, "Choose", 20, 20, 100, 30, 0x12, 0);
    // iw is the caret icon's width. The icon sits 5 units from the right edge inside a strip iw +
    // 10 wide, and the title is centred in the remaining 100 - iw. With iw 12, for example, the
    // icon is at x 83 and the strip starts at x 78.
    const int iw = popup->iconRect.w;
    ASSERT_GT(iw, 0);
    EXPECT_EQ(popup->iconRect.x, 100 - iw - 5);
    EXPECT_EQ(popup->caretArea.w, iw + 10);
    EXPECT_EQ(popup->caretArea.x, popup->area.x + 100 - iw - 10);
    EXPECT_EQ(popup->titleRect.x, (100 - iw - popup->titleRect.w) / 2);
    int clicks = 0;
    popup->onClick = [&clicks](gui::Button*) { ++clicks; };
    stepFrame();
    saveFrame("popup-button");
    const SDL_Point p = centre(popup);
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    EXPECT_EQ(clicks, 1);
}
