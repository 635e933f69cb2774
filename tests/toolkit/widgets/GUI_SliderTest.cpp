/*
 * Tests GUI_Slider and its vertical variant GUI_SliderHorizontal with a fake clock, so
 * press-to-release durations are set by adding to now. The fixture builds a 200-wide slider at
 * value 0.2 and records every onChanged and onEndDrag value. xAt maps a value to a window x on the
 * track, and lineY gives the track's middle row. TearDown restores the real clock before the base
 * teardown.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "../ToolkitWindow.h"
#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_Slider.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

// Shared fake time; tests add to it between press and release to make quick or slow clicks.
Uint32 now = 0;
Uint32 clockNow() { return now; }
// Sleeping does nothing, so frames never move now.
void noSleep(Uint32) {}

class SliderTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        now = 30000;
        GUI_SetClock(clockNow, noSleep);
        slider = new GUI_Slider(root, 20, 20, 200, 20, 0.2f, 8);
        slider->onChanged = [this](GUI_Slider*, float v) { changed.push_back(v); };
        slider->onEndDrag = [this](GUI_Slider*, float v) { ended.push_back(v); };
        stepFrame();
    }
    void TearDown() override {
        GUI_SetClock(nullptr, nullptr);
        ToolkitTest::TearDown();
    }
    // Value times track width, truncated toward zero: a 150-wide track puts 0.2 at 30 units right
    // of area.x.
    int xAt(float v) const { return slider->area.x + static_cast<int>(slider->trackRect.w * v); }
    int lineY() const { return slider->area.y + slider->area.h / 2; }
    GUI_Slider* slider = nullptr;
    std::vector<float> changed;
    std::vector<float> ended;
};

}  // namespace

TEST_F(SliderTest, SetValueReportsChangesAboveAThousandthAndClamps) {
    // false sets the value without any onChanged report.
    slider->setValue(0.5f, false);
    EXPECT_TRUE(changed.empty());
    // 0.0005 above 0.5 is under the thousandth threshold, so nothing is reported; 0.502 is more
    // than a thousandth from either 0.5 or 0.5005.
    slider->setValue(0.5005f, true);
    EXPECT_TRUE(changed.empty());
    slider->setValue(0.502f, true);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_FLOAT_EQ(changed[0], 0.502f);
    // 1.7 is reported and stored as 1.0; the next 1.7 is 0.7 from the stored 1.0, so changed
    // reaches three entries.
    slider->setValue(1.7f, true);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
    slider->setValue(1.7f, true);  // measured before clamping: reported again
    EXPECT_EQ(changed.size(), 3u);
}

TEST_F(SliderTest, DraggingTheKnobReportsChangesAndOneEndWithTheDelta) {
    testing_support::LogRecorder recorder;
    routeMouse(SDL_MOUSEBUTTONDOWN, xAt(0.2f), lineY());
    EXPECT_TRUE(slider->knobDragging);
    routeMouse(SDL_MOUSEMOTION, xAt(0.4f), lineY());
    routeMouse(SDL_MOUSEMOTION, xAt(0.6f), lineY());
    // 300 ms passes before release, yet after movement the drag still ends exactly once.
    now += 300;
    routeMouse(SDL_MOUSEBUTTONUP, xAt(0.6f), lineY());
    EXPECT_GE(changed.size(), 2u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(ended[0], 0.6f, 0.01f);
    EXPECT_TRUE(recorder.contains("Slider end drag"));
    EXPECT_TRUE(recorder.contains("delta="));
    // The release also frees the mouse capture.
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
}

TEST_F(SliderTest, AQuickClickOnTheKnobEndsAtOnceAndASlowOneWithoutMovingDoesNot) {
    routeMouse(SDL_MOUSEBUTTONDOWN, xAt(0.2f), lineY());
    // A release 100 ms after the press ends the drag with no movement; the later 300 ms press and
    // release without movement reports no end.
    now += 100;
    routeMouse(SDL_MOUSEBUTTONUP, xAt(0.2f), lineY());
    EXPECT_EQ(ended.size(), 1u);
    routeMouse(SDL_MOUSEBUTTONDOWN, xAt(0.2f), lineY());
    now += 300;
    routeMouse(SDL_MOUSEBUTTONUP, xAt(0.2f), lineY());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(SliderTest, LeavingTheSliderWhileDraggingEndsTheDrag) {
    routeMouse(SDL_MOUSEBUTTONDOWN, xAt(0.2f), lineY());
    // Moving 100 units below the track line leaves the slider, which ends the drag, reports it and
    // frees the capture before any button up.
    routeMouse(SDL_MOUSEMOTION, xAt(0.3f), lineY() + 100);
    EXPECT_FALSE(slider->knobDragging);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
}

TEST_F(SliderTest, HighlightAndKnobStayOnTheTrack) {
    root->setBackgroundColor(cWhite);
    slider->setHilight(GUI_Slider::Left);
    slider->setValue(0.25f, false);
    stepFrame();
    saveFrame("slider-quarter");
    const int c = lineY();
    // Left of the knob at 0.25, the track has the highlight colour; at 150 units, past the knob,
    // it has the other track colour.
    EXPECT_EQ(pixelAt(slider->area.x + 10, c), cHightLightSelected);
    EXPECT_EQ(pixelAt(slider->area.x + 150, c), sdl_color(0x8C8C8CFF));
    slider->setValue(0.0f, false);
    stepFrame();
    // The knob's white centre never comes closer than its radius to the end.
    EXPECT_EQ(pixelAt(slider->area.x + 8, c), cWhite);
}

TEST_F(SliderTest, TheVerticalVariantRunsFromTopToBottom) {
    // Built 20 wide and 200 tall at value 0; its value grows from top to bottom.
    auto* vertical = new GUI_SliderHorizontal(root, 260, 20, 20, 200, 0.0f, 8);
    std::vector<float> values;
    vertical->onEndDrag = [&values](GUI_Slider*, float v) { values.push_back(v); };
    stepFrame();
    saveFrame("vertical-slider");
    const int x = vertical->area.x + vertical->area.w / 2;
    // A press 190 units down the 200-unit height gives 190 / 200 = 0.95, and the quick 50 ms
    // release ends the drag at once.
    routeMouse(SDL_MOUSEBUTTONDOWN, x, vertical->area.y + 190);
    now += 50;
    routeMouse(SDL_MOUSEBUTTONUP, x, vertical->area.y + 190);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.95f, 0.01f);
}
