/*
 * Tests gui::Digit, a stepper with minus and plus buttons around a value label, under a fake
 * clock. SetUp sets the clock to 50000 ms through GUI_SetClock with clockNow and a sleep that does
 * nothing, so a hold lasts exactly as long as a test advances now. TearDown passes null to
 * GUI_SetClock before the base fixture tears down. Each onChange is recorded as "value<-previous"
 * so that whole sequences can be compared with pair. The digit starts at 1; the tests see it step
 * down to 0 and up to 2, where plus turns inactive.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "../ToolkitWindow.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_Digit.h"

using toolkit_testing::ToolkitTest;

namespace {

// Fake time in ms, read by the toolkit through clockNow and advanced by hand.
Uint32 now = 0;
Uint32 clockNow() { return now; }
void noSleep(Uint32) {}

class DigitTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        now = 50000;
        GUI_SetClock(clockNow, noSleep);
        digit = new gui::Digit(root, "Size", "%g", 10, 10, 0, 0, cBlack, 0x10, 0);
        digit->onChange = [this](gui::Digit*, float v, float previous) {
            changes.push_back(std::to_string(v) + "<-" + std::to_string(previous));
        };
        // One frame before any test runs, since the click helpers aim at each view's area.
        stepFrame();
    }
    void TearDown() override {
        GUI_SetClock(nullptr, nullptr);
        ToolkitTest::TearDown();
    }
    // Press and release at the view's centre with holdMs of fake time between. The default of 50
    // stays far below the one-second hold.
    void click(GUI_View* v, Uint32 holdMs = 50) {
        const int x = v->area.x + v->area.w / 2;
        const int y = v->area.y + v->area.h / 2;
        routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
        now += holdMs;
        routeMouse(SDL_MOUSEBUTTONUP, x, y);
    }
    static std::string pair(float v, float previous) { return std::to_string(v) + "<-" + std::to_string(previous); }
    gui::Digit* digit = nullptr;
    std::vector<std::string> changes;
};

}  // namespace

TEST_F(DigitTest, ClicksStepWithinTheBoundsAndDimTheButtonAtABound) {
    EXPECT_EQ(digit->valueLabel->title, "1");
    EXPECT_TRUE(digit->minusButton->active);
    EXPECT_TRUE(digit->plusButton->active);
    click(digit->plusButton);
    EXPECT_EQ(digit->valueLabel->title, "2");
    EXPECT_FALSE(digit->plusButton->active);
    // A second plus click at the bound changes nothing, so changes holds only 2<-1.
    click(digit->plusButton);
    EXPECT_EQ(changes, std::vector<std::string>{pair(2, 1)});
    stepFrame();
    saveFrame("stepper-focused");
}

TEST_F(DigitTest, SetAndSetValueClampWithoutReporting) {
    // From 5 with a step of 0.5, one minus click reports 4.5<-5. setValue(20) then clamps to the
    // 10 passed here and reports nothing.
    digit->set(0, 10, 5, 0.5f);
    click(digit->minusButton);
    EXPECT_EQ(changes, std::vector<std::string>{pair(4.5f, 5)});
    digit->setValue(20);
    EXPECT_EQ(digit->valueLabel->title, "10");
    EXPECT_FLOAT_EQ(digit->value, 10);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(DigitTest, HoldingRepeatsSilentlyAndReportsOnRelease) {
    digit->set(0, 1000, 0, 1);
    GUI_View* plus = digit->plusButton;
    const int x = plus->area.x + plus->area.w / 2;
    const int y = plus->area.y + plus->area.h / 2;
    routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
    // 180 frames of 1000 / 60 = 16 ms add 2880 ms of fake time. The value climbs to between 100
    // and 130 with no onChange while held.
    for (int frame = 0; frame < 180; ++frame) {
        now += 1000 / 60;
        stepFrame();
    }
    const float held = digit->getValue();
    EXPECT_GT(held, 100);
    EXPECT_LT(held, 130);
    EXPECT_TRUE(changes.empty());
    // The release reports twice: held<-held, then one more step, held+1<-held.
    routeMouse(SDL_MOUSEBUTTONUP, x, y);
    EXPECT_EQ(changes, (std::vector<std::string>{pair(held, held), pair(held + 1, held)}));
}

TEST_F(DigitTest, AHoldOfExactlyOneSecondNeitherRepeatsNorReports) {
    GUI_View* minus = digit->minusButton;
    const int x = minus->area.x + minus->area.w / 2;
    const int y = minus->area.y + minus->area.h / 2;
    // A hold of exactly 1000 ms does not start repeating; the release gives only the single step
    // 0<-1.
    routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
    now += 1000;
    stepFrame();
    routeMouse(SDL_MOUSEBUTTONUP, x, y);
    EXPECT_EQ(changes, std::vector<std::string>{pair(0, 1)});
}

TEST_F(DigitTest, DisablingDimsBothButtonsAndEnablingRestoresThemByTheBounds) {
    digit->disable();
    EXPECT_FALSE(digit->minusButton->active);
    EXPECT_FALSE(digit->plusButton->active);
    digit->enable();
    EXPECT_TRUE(digit->minusButton->active);
    EXPECT_TRUE(digit->plusButton->active);
}

TEST_F(DigitTest, APressOutsideDropsTheFocusBackground) {
    click(digit->plusButton);
    EXPECT_TRUE(digit->focused);
    EXPECT_EQ(GUI_mouseCapturedWindow, digit);
    stepFrame();
    // Two units right of the caption lies the value box; its row at area.y is padding, painted in
    // focusColor while focused.
    const int insideValue = digit->area.x + static_cast<int>(digit->captionWidth) + 2;
    EXPECT_EQ(pixelAt(insideValue, digit->area.y), digit->focusColor);  // the padding row above the box
    // A press at (300, 220), away from the digit, ends focus and releases the mouse capture.
    routeMouse(SDL_MOUSEBUTTONDOWN, 300, 220);
    EXPECT_FALSE(digit->focused);
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
}
