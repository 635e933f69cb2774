/*
 * Checks the frame-rate label: it exists without a parent, stays blank while bGUI_FPS is off, and
 * GUI_UpdateFrameRateLabel first writes a rate on the tenth frame.
 */
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_FrameRateLabel.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"

using toolkit_testing::ToolkitTest;

TEST_F(ToolkitTest, TheFrameRateLabelExistsButStaysEmptyWhileTheDisplayIsOff) {
    ASSERT_NE(GUI_LabelFPS, nullptr);
    EXPECT_EQ(GUI_LabelFPS->parent, nullptr);
    bGUI_FPS = false;
    stepFrame(10);
    EXPECT_EQ(GUI_LabelFPS->title, "");
}

TEST_F(ToolkitTest, TheTenthFrameShowsTheFirstRate) {
    GUI_UpdateFrameRateLabel(9, 150);
    EXPECT_EQ(GUI_LabelFPS->title, "");
    // Ten frames in 200 gives 10 × 1000 / 200 = 50, shown with two decimals.
    GUI_UpdateFrameRateLabel(10, 200);
    EXPECT_EQ(GUI_LabelFPS->title, "FPS: 50.00");
    saveFrame("frame-rate-label");
}
