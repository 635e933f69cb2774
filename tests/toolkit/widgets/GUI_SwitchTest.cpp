/*
 * Tests two switch widgets. GUI_Switch is a sliding switch sized from one unit value and toggled
 * only by a completed click. gui::Switch is a captioned row that only its icon button toggles.
 * Tests build them standalone or under root, drive them with routeMouse and stepFrame, and check
 * sizes, callbacks and pixels of saved frames.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Switch.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

using toolkit_testing::ToolkitTest;

TEST_F(ToolkitTest, SlidingSwitchesAreSizedFromTheirUnit) {
    // Unit 12 gives 39 x 24 with corner and knob radius 12; unit 13 gives width 42, three more.
    GUI_Switch twelve(nullptr, "s", 0, 0, 12, cWhite, 0);
    EXPECT_EQ(twelve.area.w, 39);
    EXPECT_EQ(twelve.area.h, 24);
    EXPECT_EQ(twelve.cornerRadius, 12);
    EXPECT_EQ(twelve.knobRadius, 12);
    GUI_Switch thirteen(nullptr, "s", 0, 0, 13, cWhite, 0);
    EXPECT_EQ(thirteen.area.w, 42);
}

TEST_F(ToolkitTest, ASlidingSwitchTogglesOnACompletedClickOnly) {
    std::vector<bool> states;
    auto* sliding = new GUI_Switch(root, "s", 20, 20, 12, cWhite, 0,
                                   [&states](GUI_Switch*, bool on) { states.push_back(on); });
    stepFrame();
    // Press and release both fall inside the switch (x 20 to 59, y 20 to 44), so it turns on once.
    routeMouse(SDL_MOUSEBUTTONDOWN, 30, 30);
    routeMouse(SDL_MOUSEBUTTONUP, 30, 30);
    EXPECT_EQ(states, std::vector<bool>{true});
    stepFrame();
    saveFrame("sliding-switch-on");
    // The knob sits at the right end: white near the right, green track on the left.
    EXPECT_EQ(pixelAt(20 + 39 - 12, 20 + 12), cWhite);
    EXPECT_EQ(pixelAt(26, 32), sdl_color(0x32CE42FF));

    // Leaving the switch abandons the press, even when the pointer comes back.
    routeMouse(SDL_MOUSEBUTTONDOWN, 30, 30);
    routeMouse(SDL_MOUSEMOTION, 200, 200);
    // The capture is dropped as soon as the pointer leaves, so the later release back inside does
    // not toggle.
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
    routeMouse(SDL_MOUSEMOTION, 30, 30);
    routeMouse(SDL_MOUSEBUTTONUP, 30, 30);
    EXPECT_EQ(states, std::vector<bool>{true});

    sliding->setSwitchOn();
    // No callback fires for this call.
    EXPECT_EQ(states.size(), 1u);
    sliding->toggleSwitch();
    // toggleSwitch flips the state and reports false.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    sliding->onToggle = nullptr;
    // With onToggle cleared, toggling still flips the state, back to on, with nothing called.
    sliding->toggleSwitch();
    EXPECT_TRUE(sliding->isSwitchOn());
}

TEST_F(ToolkitTest, AnIconSwitchTogglesFromItsGlyphNotItsCaption) {
    std::vector<bool> changes;
    auto* toggle = new gui::Switch(root, "Border: ", 10, 10, 200, 30, cBlack, 0x10, 0);
    toggle->onChange = [&changes](gui::Switch*, bool on) { changes.push_back(on); };
    EXPECT_FALSE(toggle->isSwitchOn());
    ASSERT_NE(toggle->switchButton->icon, nullptr);
    stepFrame();
    const GUI_Rect caption = toggle->children.front()->area;
    // A press and release at the caption's left end report no change.
    routeMouse(SDL_MOUSEBUTTONDOWN, caption.x + 2, caption.y + caption.h / 2);
    routeMouse(SDL_MOUSEBUTTONUP, caption.x + 2, caption.y + caption.h / 2);
    EXPECT_TRUE(changes.empty());
    const GUI_Rect glyph = toggle->switchButton->area;
    routeMouse(SDL_MOUSEBUTTONDOWN, glyph.x + glyph.w / 2, glyph.y + glyph.h / 2);
    routeMouse(SDL_MOUSEBUTTONUP, glyph.x + glyph.w / 2, glyph.y + glyph.h / 2);
    EXPECT_EQ(changes, std::vector<bool>{true});
    // When on, the icon takes the highlight colour.
    EXPECT_TRUE(toggle->switchButton->iconColor == cHightLightSelected);
    stepFrame();
    saveFrame("icon-switch-on");
}
