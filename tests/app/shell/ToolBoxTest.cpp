// The tool box: where it stands, its slide out of the window and back, and
// the tab switch.
#include "ShellWindow.h"

#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_ToolBar.h"

namespace {

using shell_testing::ShellTest;

// Left edge of the tool box in window pixels, which is where the slide shows.
int toolBoxX() { return toolBox->getAbsoluteArea().x; }

TEST_F(ShellTest, ToolBoxStandsAtTheRightEdgeBetweenTheBars) {
    GUI_Rect area = toolBox->getAbsoluteArea();
    EXPECT_EQ(area.x, GUI_windowWidth - kToolBoxWidth);
    EXPECT_EQ(area.y, kTopBarHeight);
    EXPECT_EQ(area.h, GUI_windowHeight - kTopBarHeight - kStatusBarHeight);
    ASSERT_NE(layerToolbar, nullptr);
    EXPECT_EQ(layerToolbar->getViewHeight(), kLayerToolbarHeight);
    EXPECT_EQ(layerLabel->title, "Layers");
    saveFrame("shell-tool-box");
}

TEST_F(ShellTest, ToolBoxSlidesOutAt1500PixelsPerSecondAndStopsExactly) {
    const int shown = GUI_windowWidth - kToolBoxWidth;
    PES_TogglePanel();
    EXPECT_FALSE(showPanel);
    PES_SlideToolBox(16);
    // One 16 ms frame at 1500 pixels a second moves the box 24 pixels.
    EXPECT_EQ(toolBoxX(), shown + 24);
    for (int frame = 1; frame < 10; ++frame) PES_SlideToolBox(16);
    EXPECT_EQ(toolBoxX(), GUI_windowWidth);  // 240 units in 10 frames
    // Once the box is fully out, more frames leave it at the window's edge.
    PES_SlideToolBox(16);
    EXPECT_EQ(toolBoxX(), GUI_windowWidth);

    // Reversed half way: back from where it is, no jump.
    PES_TogglePanel();
    for (int frame = 0; frame < 3; ++frame) PES_SlideToolBox(16);
    EXPECT_EQ(toolBoxX(), GUI_windowWidth - 72);
    // Reversed after three frames in (72 pixels), one frame out takes it back 24, to 48 from the
    // edge.
    PES_TogglePanel();
    PES_SlideToolBox(16);
    EXPECT_EQ(toolBoxX(), GUI_windowWidth - 48);
    PES_TogglePanel();
    // Twenty frames are more than the 8 the remaining 192 pixels need; the box stops exactly where
    // it is shown.
    for (int frame = 0; frame < 20; ++frame) PES_SlideToolBox(16);
    EXPECT_EQ(toolBoxX(), shown);
}

TEST_F(ShellTest, PanelToggleSlidesOnPaintFrames) {
    PES_TogglePanel();
    stepFrame(30);
    // Paint frames do not advance by a fixed 16 ms, so only arrival past the edge is checked.
    EXPECT_GE(toolBoxX(), GUI_windowWidth);
    saveFrame("shell-tool-box-hidden");
    PES_TogglePanel();
    stepFrame(30);
    EXPECT_EQ(toolBoxX(), GUI_windowWidth - kToolBoxWidth);
}

}  // namespace
