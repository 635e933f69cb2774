// Thread strips drawn by the renderer: leaving out the strips that later
// ones hide changes no pixel, for long crossing stitches that hide most of
// each other and for a dense fill, in the hoop picture's style and the
// canvas's, at the scales the pictures are drawn at.
#include <gtest/gtest.h>

#include <SDL_render.h>

#include <random>
#include <vector>

#include "CanvasFixture.h"
#include "app/canvas/PESDataRendering.h"
#include "engine/design/PESData.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using canvas_testing::CanvasTest;

namespace {

constexpr int kTargetSide = 400;  // pixels

// Stitches between random points of a square of `side` design units about
// the origin, in `colours` blocks.
PESData randomStitches(int count, int side, int colours, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(-side / 2, side / 2);
    PESData design;
    design.parameter.setType(PESData::ObjectStitch);
    for (int c = 0; c < colours; ++c) {
        StitchBlock block;
        block.setColorFromIndex(2 + c * 7);
        for (int i = 0; i < count / colours; ++i) block.addStitch(Stitch(coordinate(random), coordinate(random), false));
        design.addStitchBlock(block);
    }
    design.recalculate();
    return design;
}

class ThreadStripsTest : public CanvasTest {
protected:
    // The strips of design drawn about the target's centre at scale, read back.
    std::vector<Uint32> draw(const PESData& design, float scale, PES_StripStyle style, bool hiddenLeftOut) {
        style.hiddenLeftOut = hiddenLeftOut;
        SDL_Texture* target = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                                kTargetSide, kTargetSide);
        EXPECT_NE(target, nullptr);
        std::vector<Uint32> pixels(kTargetSide * kTargetSide);
        if (!target) return pixels;
        SDL_SetRenderTarget(GUI_renderer, target);
        SDL_SetRenderDrawColor(GUI_renderer, 255, 255, 255, 0);
        SDL_RenderClear(GUI_renderer);
        SDL_RenderSetScale(GUI_renderer, scale, scale);
        const float centre = kTargetSide / 2 / scale;
        PES_DrawThreadStrips(design, centre, centre, style);
        SDL_RenderSetScale(GUI_renderer, 1, 1);
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kTargetSide * 4);
        SDL_SetRenderTarget(GUI_renderer, nullptr);
        SDL_DestroyTexture(target);
        return pixels;
    }
};

}  // namespace

TEST_F(ThreadStripsTest, LeavingOutHiddenStripsChangesNoPixel) {
    PESData::Init_ThreadTexture();
    ASSERT_NE(PES_StitchTexture(), nullptr);
    const PESData fill = canvas_testing::sewnShape(stitch_shapes::starWithHole(), 5);
    const struct {
        const char* name;
        PESData design;
        float scale;
        PES_StripStyle style;
    } cases[] = {
        {"long stitches, hoop picture", randomStitches(6000, 380, 3, 1), 1, {5, false, false, true}},
        {"long stitches, canvas at 2", randomStitches(3000, 190, 2, 2), 2, {4, true, true, true}},
        {"long stitches, canvas at 1.3", randomStitches(3000, 300, 1, 3), 1.3f, {4, true, true, false}},
        {"crossing the target's edges", randomStitches(2000, 700, 2, 4), 1, {5, false, false, true}},
        {"a dense fill, hoop picture", fill, 1, {5, false, false, true}},
        {"a dense fill, canvas at 1.7", fill, 1.7f, {4, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Uint32> everyStrip = draw(c.design, c.scale, c.style, false);
        const std::vector<Uint32> shownOnly = draw(c.design, c.scale, c.style, true);
        int differing = 0, drawn = 0;
        for (size_t i = 0; i < everyStrip.size(); ++i) {
            differing += everyStrip[i] != shownOnly[i] ? 1 : 0;
            drawn += everyStrip[i] >> 24 != 0 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(drawn, kTargetSide * kTargetSide / 20);
    }
}
