// The paint pass's shortcuts must leave every pixel as the long way would:
// titles copied by their inked part only, and frames left uncleared under a
// top view that paints the whole window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

const SDL_Color kFrameBackground{100, 149, 237, 255};  // what an uncovered frame is cleared to

// Adds a whole-frame read-back and a scene of labels to ToolkitTest, and removes any event hook a
// test installed.
class ViewPaintTest : public ToolkitTest {
protected:
    void TearDown() override {
        // The event hook is global, so it is cleared before the base teardown to keep it out of
        // other tests.
        GUI_SetEventHook(nullptr);
        ToolkitTest::TearDown();
    }

    std::vector<Uint32> frame() {
        // Viewport and clip are reset so the read covers the whole output; each pixel is 32 bits,
        // hence a pitch of width * 4 bytes.
        SDL_RenderSetViewport(GUI_renderer, nullptr);
        SDL_RenderSetClipRect(GUI_renderer, nullptr);
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(GUI_renderer, &width, &height);
        std::vector<Uint32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), width * 4);
        return pixels;
    }

    // Labels of every alignment and tint over stripes, one half hidden
    // under its parent's edge, one disabled (grey title).
    std::vector<GUI_Label*> paintLabels() {
        root->setBackgroundColor(cWhite);
        for (int i = 0; i < 8; ++i) {
            // Eight 12-pixel stripes of width -1 in alternating colours give the titles a varied
            // background to blend over.
            GUI_View* stripe = GUI_View::create(root, "", 0, i * 12, -1, 12);
            stripe->setBackgroundColor(i % 2 == 0 ? sdl_color(0x336699FF) : sdl_color(0xEEDD00FF));
        }
        GUI_View* box = GUI_View::create(root, "", 10, 10, 150, 80);
        box->setBackgroundColor(cClear);
        std::vector<GUI_Label*> labels;
        const int aligns[] = {GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, GUI_AlignRight, GUI_AlignBottom};
        const SDL_Color tints[] = {cBlack, sdl_color(0xFF000080), sdl_color(0x00FF00FF)};
        for (int i = 0; i < 3; ++i) {
            // Each label gets its own alignment and tint, and i as the last argument.
            auto* label = new GUI_Label(box, "Agy Wq", 0, 0, 60, 24, tints[i], aligns[i], i % 3);
            label->setAlignment(GUI_AlignFree);
            label->setPosition(5 + i * 50, 5 + i * 20);
            labels.push_back(label);
        }
        labels[2]->setPosition(120, 60);  // partly outside the box
        labels[1]->disable();
        return labels;
    }
};

TEST_F(ViewPaintTest, TitlesCopiedByTheirInkMatchWholeCopies) {
    std::vector<GUI_Label*> labels = paintLabels();
    stepFrame(2);
    saveFrame("view-paint-inked-titles");
    const std::vector<Uint32> inked = frame();
    for (GUI_Label* label : labels) {
        ASSERT_NE(label->titleTexture, nullptr);
        // After two frames each title must have its ink measured for its current texture, and the
        // ink must cover less than the whole title rect.
        EXPECT_EQ(label->titleInkOf, label->titleTexture);
        EXPECT_LT(label->titleInk.w * label->titleInk.h, label->titleRect.w * label->titleRect.h);
        label->titleInkOf = nullptr;  // forgets the ink: the whole texture is copied
    }
    stepFrame();
    // The frame drawn with whole-texture copies must match the inked one pixel for pixel.
    EXPECT_TRUE(frame() == inked);
}

TEST_F(ViewPaintTest, BlankTitleDrawsNothingAndANewTitleIsMeasuredAgain) {
    auto* label = new GUI_Label(root, "   ", 10, 10, 80, 24, cBlack, GUI_AlignCenterHorizontal, 0);
    stepFrame();
    // A title of blanks has no ink, so its ink area is 0; setTitle measures again at once, with no
    // frame in between.
    EXPECT_EQ(label->titleInk.w * label->titleInk.h, 0);
    label->setTitle("Hop");
    EXPECT_EQ(label->titleInkOf, label->titleTexture);
    EXPECT_GT(label->titleInk.w, 0);
}

TEST_F(ViewPaintTest, UncoveredWindowIsClearedWhateverTheTopViewDid) {
    root->setBackgroundColor(cWhite);
    stepFrame();
    EXPECT_EQ(pixelAt(5, 5), cWhite);
    // Hidden while handling the frame's events: the frame is cleared after all.
    GUI_SetEventHook([](SDL_Event* event) {
        if (event->type == GUI_EventUser) {
            GUI_TopView->hide();
        }
        // Returning false lets the event go on to the views.
        return false;
    });
    GUI_PostMessage(GUI_EventUser, 0, 0, nullptr, nullptr);
    stepFrame();
    // With the top view hidden nothing covers the window, so it shows the frame background rather
    // than the white of the previous frame.
    EXPECT_EQ(pixelAt(5, 5), kFrameBackground);
}

TEST_F(ViewPaintTest, FrameIsClearedWhenTheHookTakesThePaint) {
    root->setBackgroundColor(cWhite);
    stepFrame();
    // Consuming the paint event keeps the top view from painting, so the frame is cleared.
    GUI_SetEventHook([](SDL_Event* event) { return event->type == GUI_EventPaint; });
    stepFrame();
    EXPECT_EQ(pixelAt(5, 5), kFrameBackground);
}

TEST_F(ViewPaintTest, HookPaintingTheTopViewKeepsWhatItDrawsAfterIt) {
    root->setBackgroundColor(cWhite);
    GUI_SetEventHook([](SDL_Event* event) {
        if (event->type != GUI_EventPaint) {
            return false;
        }
        // The hook paints the top view itself, then resets viewport and clip so the 4 by 4 red
        // mark lands at the window's corner.
        GUI_TopView->handleEvents(event);
        SDL_RenderSetViewport(GUI_renderer, nullptr);
        SDL_RenderSetClipRect(GUI_renderer, nullptr);
        SDL_SetRenderDrawColor(GUI_renderer, 255, 0, 0, 255);
        const SDL_Rect mark{0, 0, 4, 4};
        SDL_RenderFillRect(GUI_renderer, &mark);
        return true;
    });
    // Over two frames both the mark and the white around it must survive: nothing clears over what
    // the hook drew after the top view.
    stepFrame(2);
    EXPECT_EQ(pixelAt(1, 1), sdl_color(0xFF0000FF));
    EXPECT_EQ(pixelAt(6, 6), cWhite);
}

}  // namespace
