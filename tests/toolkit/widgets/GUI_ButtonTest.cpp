/*
 * Drives GUI_Button and GUI_ButtonFontAwesome with routed mouse events and rendered frames. A fake
 * clock installed in SetUp lets a test choose how long a press is held, and the fixture counts
 * clicks through the button's callback. The tests expect a press to capture the mouse and a
 * release inside to click and record the hold time. They also expect inactive or disabled buttons
 * to ignore input and dim, and a highlighted button to stay filled.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

// The fake time read by clockNow; each ButtonTest starts it at 1000 and advances it by hand.
Uint32 now = 0;
Uint32 clockNow() { return now; }
// Sleeping does nothing, so no test waits on real time.
void noSleep(Uint32) {}

class ButtonTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        now = 1000;
        GUI_SetClock(clockNow, noSleep);
        button = GUI_Button::create(root, "OK", 20, 20, 80, 30, [this](GUI_Button*) { ++clicks; });
        // The area is read only after a frame has laid the button out, so left and top hold its
        // final position rather than the 20, 20 passed to create.
        stepFrame();
        // create() centres the button in its parent.
        left = button->area.x;
        top = button->area.y;
    }
    int left = 0;
    int top = 0;
    void TearDown() override {
        // Undoes the GUI_SetClock call made in SetUp before the base fixture tears down.
        GUI_SetClock(nullptr, nullptr);
        ToolkitTest::TearDown();
    }
    GUI_Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(ButtonTest, PressAndReleaseInsideClicksAndMeasuresTheHold) {
    routeMouse(SDL_MOUSEBUTTONDOWN, left + 10, top + 10);
    EXPECT_TRUE(button->isPressed);
    EXPECT_EQ(GUI_mouseCapturedWindow, button);
    now += 250;
    routeMouse(SDL_MOUSEBUTTONUP, left + 11, top + 11);
    EXPECT_EQ(clicks, 1);
    // The hold is measured from press to release: 1000 to 1250 gives 250.
    EXPECT_EQ(button->heldTime, 250);
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
}

TEST_F(ButtonTest, DraggingOutAndBackInStillClicksWithoutAHoldTime) {
    routeMouse(SDL_MOUSEBUTTONDOWN, left + 10, top + 10);
    // Moving out while held clears isPressed but keeps isTracking, so moving back in presses the
    // button again.
    routeMouse(SDL_MOUSEMOTION, 200, 200);
    EXPECT_FALSE(button->isPressed);
    EXPECT_TRUE(button->isTracking);
    routeMouse(SDL_MOUSEMOTION, left + 20, top + 10);
    EXPECT_TRUE(button->isPressed);
    routeMouse(SDL_MOUSEBUTTONUP, left + 20, top + 10);
    EXPECT_EQ(clicks, 1);
    // A press that left the button and came back still clicks, but its hold time is reported as -1
    // instead of a duration.
    EXPECT_EQ(button->heldTime, -1);
}

TEST_F(ButtonTest, ReleasingOutsideDoesNotClickAndFreesTheMouse) {
    routeMouse(SDL_MOUSEBUTTONDOWN, left + 10, top + 10);
    // Releasing outside ends tracking and releases the capture without a click.
    routeMouse(SDL_MOUSEBUTTONUP, 200, 200);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed);
    EXPECT_FALSE(button->isTracking);
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
}

TEST_F(ButtonTest, InactiveButtonsDimTheirTitleAndIgnoreInput) {
    Uint8 alpha = 0;
    button->setActive(false);
    SDL_GetTextureAlphaMod(button->titleTexture, &alpha);
    // 63 is the dimmed title alpha, and a second setActive(false) must leave it at 63 rather than
    // dim it again.
    EXPECT_EQ(alpha, 63);
    button->setActive(false);
    SDL_GetTextureAlphaMod(button->titleTexture, &alpha);
    EXPECT_EQ(alpha, 63);
    routeMouse(SDL_MOUSEBUTTONDOWN, left + 10, top + 10);
    EXPECT_FALSE(button->isPressed);
    button->setActive(true);
    SDL_GetTextureAlphaMod(button->titleTexture, &alpha);
    EXPECT_EQ(alpha, 255);
}

TEST_F(ButtonTest, APressedButtonShowsItsHighlightUnlessItIsTransparent) {
    root->setBackgroundColor(cWhite);
    button->setBorder(0);
    routeMouse(SDL_MOUSEBUTTONDOWN, left + 10, top + 10);
    stepFrame();
    saveFrame("pressed-button");
    const SDL_Color pressed = pixelAt(left + 2, top + 25);
    EXPECT_LT(pressed.r, 255);  // 0xB0B0B0 at alpha 64 over white
    EXPECT_GT(pressed.r, 200);
    // With a clear highlight colour, a pressed button draws nothing over the white background, so
    // the pixel stays white.
    button->highlightColor = cClear;
    stepFrame();
    EXPECT_EQ(pixelAt(left + 2, top + 25), cWhite);
    routeMouse(SDL_MOUSEBUTTONUP, left + 10, top + 10);
}

TEST_F(ToolkitTest, IconButtonsClickAndIgnoreInputWhileDisabled) {
    int clicks = 0;
    auto* button = new GUI_ButtonFontAwesome(root, 0xF013, "", 20, 20, 40, 40, cBlack, 0x12, 0,
                                             [&clicks](GUI_ButtonFontAwesome*) { ++clicks; });
    ASSERT_NE(button->icon, nullptr);
    // Built directly with these arguments, the icon button is expected to get a border of 2 and a
    // corner radius of 5.
    EXPECT_EQ(button->border, 2);
    EXPECT_EQ(button->cornerRadius, 5);
    stepFrame();
    routeMouse(SDL_MOUSEBUTTONDOWN, 30, 30);
    EXPECT_TRUE(button->isPressed);
    routeMouse(SDL_MOUSEBUTTONUP, 30, 30);
    EXPECT_EQ(clicks, 1);
    button->disable();
    routeMouse(SDL_MOUSEBUTTONDOWN, 30, 30);
    routeMouse(SDL_MOUSEBUTTONUP, 30, 30);
    EXPECT_EQ(clicks, 1);
    stepFrame();
    saveFrame("disabled-icon-button");
    // Disabling is expected to keep the icon colour's red at 0 and drop its alpha to 0x40.
    EXPECT_EQ(button->iconColor.a, 0x40);
    EXPECT_EQ(button->iconColor.r, 0);
}

TEST_F(ToolkitTest, IconButtonCaptionsAndGlyphSizes) {
    GUI_ButtonFontAwesome* bare = GUI_ButtonFontAwesome::create(root, 0xF013, "x", 0, 0, 40, 40, cBlack, 0x12, 0);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->parent->children.size(), 1u);
    GUI_ButtonFontAwesome* captioned =
        GUI_ButtonFontAwesome::create(root, 0xF013, "Settings", 100, 0, 40, 40, cBlack, 0x12, 0);
    ASSERT_NE(captioned, nullptr);
    // Root holds one child after the first create and two after the second, so a caption adds no
    // extra view to the parent.
    EXPECT_EQ(captioned->parent->children.size(), 2u);
    stepFrame();
    saveFrame("icon-buttons");

    // After Quit, createTextureFormUnicode is expected to reload what it needs, since slot 2 of
    // __ttfFontAwesome is checked non-null afterwards.
    GUI_ButtonFontAwesome::Quit();
    int small = 0;
    int large = 0;
    SDL_Texture* a = GUI_ButtonFontAwesome::createTextureFormUnicode(0xF111, nullptr, &small, cBlack, -3);
    SDL_Texture* b = GUI_ButtonFontAwesome::createTextureFormUnicode(0xF111, nullptr, &large, cBlack, 7);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(__ttfFontAwesome[2], nullptr);
    // The same glyph with size offset -3 must measure less than with offset 7, through the value
    // each call writes into its out-parameter.
    EXPECT_LT(small, large);
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
}

TEST_F(ButtonTest, HighlightedButtonStaysFilledAndBorderTakesItsColour) {
    button->highlightColor = SDL_Color{0x2D, 0x89, 0xF9, 0xFF};
    button->setBorder(1);
    button->borderColor = SDL_Color{0x90, 0x90, 0x90, 0xFF};
    button->highlighted = true;
    stepFrame();
    // A highlighted button fills its body with highlightColor, and the centre of its top edge
    // shows borderColor.
    EXPECT_EQ(pixelAt(left + 5, top + 5), button->highlightColor);
    EXPECT_EQ(pixelAt(left + button->area.w / 2, top), button->borderColor);
    // A press and release leaves the highlight to its owner.
    routeMouse(SDL_MOUSEBUTTONDOWN, left + 10, top + 10);
    routeMouse(SDL_MOUSEBUTTONUP, left + 10, top + 10);
    stepFrame();
    EXPECT_EQ(pixelAt(left + 5, top + 5), button->highlightColor);
    button->highlighted = false;
    stepFrame();
    // Once highlighted is cleared, the body falls back to white.
    EXPECT_EQ(pixelAt(left + 5, top + 5), cWhite);
}
