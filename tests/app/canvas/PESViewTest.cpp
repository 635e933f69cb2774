// The hoop canvas: fitting the hoop, the zoom slider, one drawn frame with
// the grid, rulers and a design, and the ruler at the largest zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "CanvasFixture.h"
#include "app/canvas/PESDataRendering.h"
#include "support/LogRecorder.h"
#include "toolkit/drawing/SDLSmartTexture.h"

using canvas_testing::CanvasTest;

TEST(PESViewZoomMapping, SliderValuesGiveZooms) {
    const struct {
        float value, zoom;
    } cases[] = {{0.5f, 1.0f}, {0.75f, 10.5f}, {0.0f, 0.3f}, {1.0f, 20.0f}, {0.25f, 0.65f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(PESViewZoomForSliderValue(c.value), c.zoom, 1e-4) << c.value;
        EXPECT_NEAR(PESViewSliderValueForZoom(c.zoom), c.value, 1e-4) << c.zoom;
    }
    // Outside the range the slider value is not clamped here: the slider does that.
    EXPECT_LT(PESViewSliderValueForZoom(0.2f), 0.0f);
}

TEST(PESViewZoomMapping, FitLeavesTenMillimetresAroundTheHoop) {
    EXPECT_FLOAT_EQ(PESViewFitZoom(975, 675, 100, 100), 0.5625f);
    EXPECT_FLOAT_EQ(PESViewFitZoom(2400, 675, 100, 100), 0.5625f);
    EXPECT_FLOAT_EQ(PESViewFitZoom(1200, 3000, 100, 100), 1.0f);
}

TEST_F(CanvasTest, FitToHoopSetsZoomSliderAndPan) {
    // A 1000 x 700 canvas without a tool box, rulers on.
    GUI_View* view = new GUI_View(root, "fit", 0, 0, 1000, 700, cGrey);
    PESViewZoomToFitHoopSize(view);
    EXPECT_FLOAT_EQ(pesDrawScale, 0.5625f);
    EXPECT_NEAR(slider->getValue(), 0.1875f, 1e-4);
    EXPECT_FLOAT_EQ(userpan.x, 12);
    EXPECT_FLOAT_EQ(userpan.y, 12);

    // Rulers off: no band, no pan.
    PESData::setShowRulers(false);
    PESViewZoomToFitHoopSize(view);
    EXPECT_FLOAT_EQ(pesDrawScale, 700.0f / 1200);
    EXPECT_FLOAT_EQ(userpan.x, 0);
}

TEST_F(CanvasTest, FitBelowTheSmallestZoomEndsAtTheSmallestZoom) {
    // The hoop plus margins over 200 pixels: zoom 0.2, below the slider's range.
    PESData::setShowRulers(false);
    GUI_View* view = new GUI_View(root, "small", 0, 0, 240, 240, cGrey);
    PESViewZoomToFitHoopSize(view);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    EXPECT_FLOAT_EQ(pesDrawScale, 0.3f);
    // Again with the slider already at 0: the callback still runs.
    pesDrawScale = 5;
    PESViewZoomToFitHoopSize(view);
    EXPECT_FLOAT_EQ(pesDrawScale, 0.3f);
}

TEST_F(CanvasTest, ZoomSliderChangesTheZoomAndFlagsAChange) {
    hasChange = false;
    slider->setValue(0.75f, true);
    EXPECT_FLOAT_EQ(pesDrawScale, 10.5f);
    EXPECT_TRUE(hasChange);
}

TEST_F(CanvasTest, FrameShowsHoopGridRulersAndDesign) {
    addLayer(canvas_testing::sewnShape(stitch_shapes::starWithHole(), 5));
    PESData ring = canvas_testing::sewnShape(stitch_shapes::ring(), 20);
    ring.translate(-250, 200);
    ring.recalculate();
    addLayer(ring);
    addLayer(canvas_testing::zigzagLayer(280, -250, 120, 300, 37));
    current = 2;
    int infoUpdates = 0;
    pesViewHooks.updatePESInfo = [&infoUpdates] { ++infoUpdates; };
    PESViewZoomToFitHoopSize(canvas);
    hasChange = true;
    stepFrame();
    saveFrame("canvas_hoop_design");
    EXPECT_EQ(infoUpdates, 1);
    EXPECT_FALSE(hasChange);
    for (const PESData& object : pesdataList) EXPECT_TRUE(object.drawnOnCanvas);

    // Ruler bands are white along the top and the left.
    EXPECT_EQ(pixelAt(500, canvas->area.y + 3), cWhite);
    EXPECT_EQ(pixelAt(3, 500), cWhite);
    // The hoop is white where no stitch lies (its upper-left inside corner).
    const int cx = (canvas->area.w + PESViewOffsetX()) / 2;
    const int cy = canvas->area.y + (canvas->area.h + PESViewOffsetY()) / 2;
    const int inset = static_cast<int>(470 * pesDrawScale);
    EXPECT_EQ(pixelAt(cx - inset, cy - inset), cWhite);
    // The star's thread colour shows near the hoop centre.
    const SDL_Color centre = pixelAt(cx + static_cast<int>(60 * pesDrawScale), cy);
    EXPECT_NE(centre, cWhite);

    // Stitch mode draws the same layers stitch by stitch.
    drawOptimized = 0;
    stepFrame();
    saveFrame("canvas_hoop_design_lines");
    EXPECT_NE(pixelAt(cx + static_cast<int>(60 * pesDrawScale), cy), cWhite);
}

TEST_F(CanvasTest, HiddenLayersAndLayersAbovePicturesAreNotDrawn) {
    addLayer(canvas_testing::zigzagLayer(0, 0, 100, 100, 5));
    PESData picture;
    picture.parameter.setType(3);
    picture.pictureTexture = std::shared_ptr<SDL_Texture>(
        SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, 4, 4),
        SDL_DestroyTexture);
    pesdataList.push_back(picture);
    addLayer(canvas_testing::zigzagLayer(200, 0, 100, 100, 6));
    PESData hidden = canvas_testing::zigzagLayer(-200, 0, 100, 100, 7);
    hidden.parameter.visible = false;
    addLayer(hidden);
    current = 0;
    stepFrame();
    EXPECT_TRUE(pesdataList[0].drawnOnCanvas);
    EXPECT_FALSE(pesdataList[1].drawnOnCanvas);
    EXPECT_FALSE(pesdataList[2].drawnOnCanvas);
    current = 2;
    stepFrame();
    EXPECT_TRUE(pesdataList[1].drawnOnCanvas);
    EXPECT_TRUE(pesdataList[2].drawnOnCanvas);
    EXPECT_FALSE(pesdataList[3].drawnOnCanvas);
}

// A pixel of red thread (palette 5) and of blue thread (palette 2), whatever
// the shading across the strip.
bool dominates(int channel, int other1, int other2) {
    return channel - std::max(other1, other2) > channel / 4 && channel > 40;
}
bool isRedThread(SDL_Color c) { return dominates(c.r, c.g, c.b); }
bool isBlueThread(SDL_Color c) { return dominates(c.b, c.r, c.g); }

TEST_F(CanvasTest, LayersShowInTheirColoursWhereTheirStitchesLieAtEveryZoom) {
    // A red 100 x 100 unit patch on the hoop centre and a blue one 150 units right.
    addLayer(canvas_testing::zigzagLayer(0, 0, 100, 100, 5));
    addLayer(canvas_testing::zigzagLayer(150, 0, 100, 100, 2));
    const int cx = (canvas->area.w + PESViewOffsetX()) / 2;
    const int cy = canvas->area.y + (canvas->area.h + PESViewOffsetY()) / 2;
    const struct {
        float slider;  // -1: the fit
        const char* frame;
    } zooms[] = {{-1, "canvas_patches_fit"}, {0.6f, "canvas_patches_zoom_4_8"}, {1.0f, "canvas_patches_zoom_20"}};
    for (const auto& z : zooms) {
        if (z.slider < 0) {
            PESViewZoomToFitHoopSize(canvas);
        } else {
            slider->setValue(z.slider, true);
        }
        // The pictures follow the zoom once it has rested, drawn a share
        // per frame: the whole drawing at its capped scale, and beyond the
        // cap the part the window shows at the zoom.
        stepFrame();
        SDL_Delay(200);
        const float s = pesDrawScale;
        // (The red patch lies in the window at every zoom, the blue one
        // not always.)
        auto followed = [&](size_t layer, bool shown) {
            const std::shared_ptr<SDLSmartTexture> slot = SDLSmartTexture::get(static_cast<Uint8>(layer));
            const float whole = PES_CanvasPictureScale(pesdataList[layer], s);
            if (!slot || !slot->canvasPicture || slot->canvasPicture->unitScale != whole) return false;
            return whole >= s || !shown || (slot->windowPicture && slot->windowPicture->unitScale == s);
        };
        for (int frame = 0; frame < 500 && !(followed(0, true) && followed(1, false)); ++frame) stepFrame();
        EXPECT_TRUE(followed(0, true));
        EXPECT_TRUE(followed(1, false));
        stepFrame();
        saveFrame(z.frame);
        SCOPED_TRACE(testing::Message() << "zoom " << s);
        // Design points that lie on the screen, away from its edges.
        auto shown = [&](float ux, float uy) { return std::fabs(ux * s) < 340 && std::fabs(uy * s) < 300; };
        auto at = [&](float ux, float uy) {
            return pixelAt(cx + static_cast<int>(std::lround(ux * s)), cy + static_cast<int>(std::lround(uy * s)));
        };
        int checked = 0;
        for (float d : {-35.0f, -15.0f, -4.0f, 0.0f, 4.0f, 15.0f, 35.0f}) {
            if (!shown(d, d)) continue;
            EXPECT_TRUE(isRedThread(at(d, 0))) << d;
            EXPECT_TRUE(isRedThread(at(0, d))) << d;
            ++checked;
        }
        EXPECT_GE(checked, 3);
        // Outside the patch: no thread of either colour.
        for (float d : {-62.0f, 62.0f}) {
            if (!shown(d, d)) continue;
            EXPECT_FALSE(isRedThread(at(d, 0))) << d;
            EXPECT_FALSE(isRedThread(at(0, d))) << d;
            EXPECT_FALSE(isBlueThread(at(d, 0))) << d;
        }
        if (shown(175, 0)) {
            EXPECT_TRUE(isBlueThread(at(150, 0)));
            EXPECT_TRUE(isBlueThread(at(130, 20)));
            EXPECT_FALSE(isBlueThread(at(80, 0)));
        }
        const std::shared_ptr<SDLSmartTexture> slot = SDLSmartTexture::get(0);
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(slot->canvasPicture, nullptr);
        EXPECT_FLOAT_EQ(slot->canvasPicture->unitScale, PES_CanvasPictureScale(pesdataList[0], s));
    }
}

TEST_F(CanvasTest, ScrollingFullyZoomedInDrawsTheWindowsPartAgain) {
    // The same two patches at zoom 20; the view scrolls from the red one to
    // the blue one 150 units (3000 pixels) to its right.
    addLayer(canvas_testing::zigzagLayer(0, 0, 100, 100, 5));
    addLayer(canvas_testing::zigzagLayer(150, 0, 100, 100, 2));
    slider->setValue(1.0f, true);
    stepFrame();
    SDL_Delay(200);
    const float s = pesDrawScale;
    auto windowPictureAtZoom = [&](size_t layer) {
        const std::shared_ptr<SDLSmartTexture> slot = SDLSmartTexture::get(static_cast<Uint8>(layer));
        return slot && slot->windowPicture && slot->windowPicture->unitScale == s ? slot->windowPicture : nullptr;
    };
    for (int frame = 0; frame < 500 && !windowPictureAtZoom(0); ++frame) stepFrame();
    ASSERT_NE(windowPictureAtZoom(0), nullptr);
    // The blue patch is off the window: it has no window picture yet.
    EXPECT_EQ(windowPictureAtZoom(1), nullptr);
    userpan.x -= 2 * 150 * s / GUI_scale;
    for (int frame = 0; frame < 500 && !windowPictureAtZoom(1); ++frame) stepFrame();
    ASSERT_NE(windowPictureAtZoom(1), nullptr);
    stepFrame();
    saveFrame("canvas_patches_zoom_20_scrolled");
    const int cx = (canvas->area.w + PESViewOffsetX()) / 2;
    const int cy = canvas->area.y + (canvas->area.h + PESViewOffsetY()) / 2;
    auto at = [&](float ux, float uy) {
        return pixelAt(cx + static_cast<int>(std::lround(ux * s)), cy + static_cast<int>(std::lround(uy * s)));
    };
    for (float d : {-8.0f, 0.0f, 8.0f}) {
        EXPECT_TRUE(isBlueThread(at(150 + d, 0))) << d;
        EXPECT_TRUE(isBlueThread(at(150, d))) << d;
    }
    EXPECT_FALSE(isRedThread(at(150, 0)));
    userpan = guiVec2f(0, 0);
}

TEST(PESViewRulerLabels, LabelsThinOutAsTheZoomFalls) {
    const struct {
        float zoom;
        std::vector<int> shown, hidden;
    } cases[] = {
        {1.0f, {0, 1, 2, 3, 5}, {}},
        {3.0f, {1, 7}, {}},
        {0.6f, {0, 2, 4}, {1, 3}},
        {0.45f, {0, 3, 6}, {1, 2, 4}},
        {0.3f, {0, 4, 8}, {1, 2, 3, 6}},
        {0.2f, {}, {0, 1, 4}},
        {3.5f, {}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        for (int i : c.shown) EXPECT_TRUE(PES_RulerLabelShown(i, c.zoom)) << c.zoom << " label " << i;
        for (int i : c.hidden) EXPECT_FALSE(PES_RulerLabelShown(i, c.zoom)) << c.zoom << " label " << i;
    }
}

TEST_F(CanvasTest, RulerTicksSitAtEveryMillimetreFullyZoomedIn) {
    // Zoom 15, the largest that shows millimetre ticks: one millimetre is 150
    // pixels, a centimetre far wider than a tick texture sized for zoom 5.
    // The hoop centre sits near the left edge so that a centimetre fits.
    pesDrawScale = 15.0f;
    userpan = guiVec2f(static_cast<float>(-canvas->area.w + 60), 0);
    stepFrame();
    saveFrame("canvas_ruler_zoom15");
    const int cx = (canvas->area.w + PESViewOffsetX() * GUI_scale) / 2;
    const int tickY = canvas->area.y + 7;  // inside every tick, below the tick top
    for (int mm = 1; mm <= 6; ++mm) {
        const int x = cx + mm * 150;
        ASSERT_LT(x + 75, canvas->area.w);
        const SDL_Color tick = pixelAt(x, tickY);
        EXPECT_LT(tick.r, 0x80) << "no tick at " << mm << " mm";
        EXPECT_EQ(pixelAt(x + 75, tickY), cWhite) << "stray tick after " << mm << " mm";
    }
}

TEST_F(CanvasTest, DesignCentreMarkKeepsItsSize) {
    PESData::setShowDesignCenter(true);
    for (float value : {0.1f, 0.9f}) {
        slider->setValue(value, true);
        stepFrame();
        const int cx = (canvas->area.w + PESViewOffsetX()) / 2;
        const int cy = canvas->area.y + (canvas->area.h + PESViewOffsetY()) / 2;
        EXPECT_EQ(pixelAt(cx + 49, cy), cRed) << value;
        EXPECT_NE(pixelAt(cx + 52, cy), cRed) << value;
    }
    PESData::setShowDesignCenter(false);
}
