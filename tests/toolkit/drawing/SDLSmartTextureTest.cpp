/*
 * Tests the static texture registry in SDLSmartTexture. add makes a slot at an index, get looks
 * one up and count reports how many exist, and every test clears the registry on entry and exit.
 * The tests expect a slot's size to be fixed by its first successful add, and a failed add to keep
 * its slot for a later retry. They also expect textures to keep blending, to clear to transparency
 * when made a render target, and to be lent to views as shared icons.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "toolkit/drawing/SDLSmartTexture.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {
class RegistryTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The registry is static and outlives each fixture, so it is emptied here and again in
        // TearDown, before the base fixture's TearDown runs.
        SDLSmartTexture::clear();
    }
    void TearDown() override {
        SDLSmartTexture::clear();
        ToolkitTest::TearDown();
    }
};
}  // namespace

TEST_F(RegistryTest, ASlotIsMadeOnceAndReusedWhateverSizeIsAsked) {
    auto first = SDLSmartTexture::add(0, 64, 32);
    ASSERT_NE(first, nullptr);
    // The 8 by 8 request is ignored, and the 64 by 32 slot made first comes back.
    auto again = SDLSmartTexture::add(0, 8, 8);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->width(), 64u);
    EXPECT_EQ(again->height(), 32u);
    EXPECT_EQ(SDLSmartTexture::get(0), first);
    EXPECT_EQ(SDLSmartTexture::get(1), nullptr);
    EXPECT_EQ(SDLSmartTexture::count(), 1u);
}

TEST_F(RegistryTest, AFailedSlotIsRetriedInPlace) {
    // A zero-sized texture cannot be made, yet its slot still counts, so the next add at index 0
    // fills that slot instead of adding a second one.
    EXPECT_EQ(SDLSmartTexture::add(0, 0, 0), nullptr);
    EXPECT_EQ(SDLSmartTexture::count(), 1u);
    EXPECT_EQ(SDLSmartTexture::get(0), nullptr);
    EXPECT_STREQ(SDL_GetError(), "Texture dimensions can't be 0");
    ASSERT_NE(SDLSmartTexture::add(0, 16, 16), nullptr);
    EXPECT_EQ(SDLSmartTexture::count(), 1u);
}

TEST_F(RegistryTest, TexturesAlwaysBlendAndRedrawFromTransparency) {
    auto slot = SDLSmartTexture::add(0, 16, 16);
    ASSERT_NE(slot, nullptr);
    slot->setBlendMode(SDL_BLENDMODE_NONE);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(slot->texture(), &mode);
    // Asking for SDL_BLENDMODE_NONE is expected to be overridden, leaving the texture in blend
    // mode.
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);

    slot->setRenderTarget(GUI_renderer);
    SDL_SetRenderDrawColor(GUI_renderer, 255, 0, 0, 255);
    SDL_RenderClear(GUI_renderer);
    // Setting the target again is expected to wipe the red clear. The pixel read at (3, 3) should
    // then be 0, fully transparent, and pixel starts at 1 so a read that wrote nothing would fail.
    slot->setRenderTarget(GUI_renderer);
    Uint32 pixel = 1;
    const SDL_Rect one{3, 3, 1, 1};
    SDL_RenderReadPixels(GUI_renderer, &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
    SDL_SetRenderTarget(GUI_renderer, nullptr);
    EXPECT_EQ(pixel, 0u);

    GUI_View* row = GUI_View::create(root, "row", 0, 0, 40, 20);
    slot->renderCopyTexIcon(row);
    EXPECT_TRUE(row->iconShared);
    EXPECT_EQ(row->icon, slot->texture());
    delete row;  // leaves the registry's texture alone
    int width = 0;
    // SDL_QueryTexture returns 0 only for a live texture, so this shows that deleting the view
    // left the shared texture intact.
    EXPECT_EQ(SDL_QueryTexture(slot->texture(), nullptr, nullptr, &width, nullptr), 0);
}
