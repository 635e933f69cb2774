#include <SDL.h>
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_ToolTips.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

Uint32 now = 0;
Uint32 clockNow() { return now; }
void noSleep(Uint32) {}

// A frame as the application's hook runs it: paint, then the tip layer.
class ToolTipTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        now = 5000;
        GUI_SetClock(clockNow, noSleep);
        gui::ToolTips_Reset();
        root->setBackgroundColor(cWhite);
        withTip = GUI_View::create(root, "tip", 10, 10, 60, 30);
        withTip->setToolTip("Open a design");
        other = GUI_View::create(root, "other", 100, 10, 60, 30);
        other->setToolTip("Save");
        GUI_SetEventHook([this](SDL_Event* e) {
            if (e->type != GUI_EventPaint) {
                return false;
            }
            GUI_TopView->handleEvents(e);
            gui::ToolTips_HitTest(pointerX, pointerY);
            gui::ToolTips_Render();
            return true;
        });
        stepFrame();
    }
    void TearDown() override {
        gui::ToolTips_Reset();
        GUI_SetClock(nullptr, nullptr);
        ToolkitTest::TearDown();
    }
    // Frames `ms` milliseconds apart, the pointer at (x, y).
    void hover(int x, int y, Uint32 ms, int frames = 1) {
        pointerX = x;
        pointerY = y;
        for (int i = 0; i < frames; ++i) {
            now += ms;
            stepFrame();
        }
    }
    GUI_View* withTip = nullptr;
    GUI_View* other = nullptr;
    int pointerX = 0;
    int pointerY = 0;
};

}  // namespace

TEST_F(ToolTipTest, ShowsASecondAfterThePointerArrivesTwentyUnitsBelowIt) {
    hover(20, 15, 16);
    hover(20, 15, 500);
    EXPECT_FALSE(gui::ToolTips_IsFound());
    hover(20, 15, 500);
    EXPECT_TRUE(gui::ToolTips_IsFound());
    EXPECT_EQ(gui::ToolTips_Get(), "Open a design");
    saveFrame("tooltip-shown");
    // The box's top-left corner: the pointer's x, 20 units below it.
    EXPECT_EQ(pixelAt(20, 35), sdl_color(0xA0A0A0FF));
    EXPECT_EQ(pixelAt(21, 36), sdl_color(0xF0F0F0FF));
}

TEST_F(ToolTipTest, SwitchesAtOnceBetweenTipsAndFadesHalfASecondAfterLeaving) {
    hover(20, 15, 16);
    hover(20, 15, 1000);
    hover(110, 20, 16);
    EXPECT_EQ(gui::ToolTips_Get(), "Save");
    hover(200, 200, 16);  // over no tip
    EXPECT_TRUE(gui::ToolTips_IsFound());
    hover(200, 200, 499);
    EXPECT_TRUE(gui::ToolTips_IsFound());
    hover(200, 200, 1);
    EXPECT_FALSE(gui::ToolTips_IsFound());
    EXPECT_TRUE(gui::ToolTips_IsFadeOut());
    hover(200, 200, 16, 3);
    saveFrame("tooltip-fading");
    EXPECT_NE(pixelAt(111, 41), cWhite);  // still fading
    // 255 x 0.9^n rounds to nothing after about 60 frames.
    hover(200, 200, 16, 60);
    EXPECT_EQ(pixelAt(111, 41), cWhite);
}

TEST_F(ToolTipTest, TheBoxStaysInsideTheWindow) {
    GUI_View* edge = GUI_View::create(root, "edge", 280, 200, 40, 40);
    edge->setToolTip("A long tip at the window edge");
    stepFrame();
    hover(318, 210, 16);
    hover(318, 210, 1000);
    saveFrame("tooltip-at-edge");
    // The shadow ends at the window's right and bottom edges.
    EXPECT_NE(pixelAt(319, 239), cWhite);
}

TEST_F(ToolTipTest, OnlyTheModalViewsTipsShowWhileItIsUp) {
    GUI_SetModal(other, true);
    hover(20, 15, 16);
    hover(20, 15, 1000);
    EXPECT_FALSE(gui::ToolTips_IsFound());
    hover(110, 20, 16);
    hover(110, 20, 1000);
    EXPECT_EQ(gui::ToolTips_Get(), "Save");
}

TEST_F(ToolTipTest, MarksStackedAboveAThaiLetterStayClearOfTheBorder) {
    // Mai tho over sara i over a consonant: the highest a Thai line reaches.
    withTip->setToolTip("ที่ตั้งค่า");
    hover(20, 15, 16);
    hover(20, 15, 1000);
    saveFrame("tooltip-thai");
    // The box's top border lies 20 units below the pointer; the first row
    // holding text ink comes at least two rows under it.
    const int top = 35;
    ASSERT_EQ(pixelAt(25, top), sdl_color(0xA0A0A0FF));
    int firstInk = -1;
    for (int y = top + 1; y < top + 40 && firstInk < 0; ++y) {
        for (int x = 21; x < 120; ++x) {
            const SDL_Color c = pixelAt(x, y);
            if (c.r < 0x90 && c.g < 0x90 && c.b < 0x90) {
                firstInk = y;
                break;
            }
        }
    }
    ASSERT_GT(firstInk, 0);
    EXPECT_GE(firstInk, top + 3);
}
