// The realistic preview: the design drawn once into its picture as tinted
// thread strips, fitted and limited in scale, jumps left out, leftward
// strips shaded like rightward ones, the legend of colour runs, and the
// panel's life from the menu to its close button.
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "PreviewFixture.h"
#include "app/canvas/PESDataRendering.h"
#include "app/dialogs/PES_PreviewDialog.h"
#include "engine/core/wkFilePath.h"
#include "toolkit/drawing/GUI_Image.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/gui_TexturedButton.h"

namespace {

using namespace preview_testing;

// The preview's picture read back, RGBA.
class Picture {
public:
    explicit Picture(SDL_Texture* texture) {
        if (texture == nullptr) return;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        pixels.resize(static_cast<size_t>(width) * height);
        SDL_Texture* previous = SDL_GetRenderTarget(GUI_renderer);
        SDL_SetRenderTarget(GUI_renderer, texture);
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), width * 4);
        SDL_SetRenderTarget(GUI_renderer, previous);
    }
    SDL_Color at(int x, int y) const {
        const Uint32 p = pixels[static_cast<size_t>(y) * width + x];
        return SDL_Color{Uint8(p >> 24), Uint8(p >> 16), Uint8(p >> 8), Uint8(p)};
    }
    // Over a transparent-checked white, as a viewer would show it.
    void save(const std::string& name) const {
        const std::string folder = std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames";
        boost::filesystem::create_directories(folder);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(shot, nullptr);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const SDL_Color c = at(x, y);
                const int ground = ((x / 16 + y / 16) % 2) ? 255 : 232;
                auto mix = [&](int v) { return Uint8((v * c.a + ground * (255 - c.a)) / 255); };
                Uint8* out = static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
                out[0] = mix(c.r), out[1] = mix(c.g), out[2] = mix(c.b), out[3] = 255;
            }
        }
        EXPECT_EQ(IMG_SavePNG(shot, (folder + "/" + name + ".png").c_str()), 0);
        SDL_FreeSurface(shot);
    }
    int width = 0, height = 0;

private:
    std::vector<Uint32> pixels;
};

int brightness(SDL_Color c) { return c.r + c.g + c.b; }

class PreviewTest : public DialogShellTest {
protected:
    // Opens the preview from the main menu's row and returns it.
    PES_PreviewDialog* openPreview() {
        const size_t before = topView->children.size();
        PES_RunMenuAction(MenuPreview);
        EXPECT_EQ(topView->children.size(), before + 1);
        stepFrame(2);
        return newestChild<PES_PreviewDialog>(topView);
    }
    void closePreview(PES_PreviewDialog* dialog) {
        dialog->close();
        stepFrame(2);
    }
    // A design of one object of single stitches between the points.
    static PESData lineDesign(std::vector<Stitch> stitches, int thread) {
        StitchBlock block;
        block.stitches = std::move(stitches);
        block.setColorFromIndex(thread);
        return stitchDesign({block});
    }
};

TEST_F(PreviewTest, DrawsTheDesignAsTintedShadedThread) {
    const int red = reddestThread(), blue = bluestThread();
    pesdataList = {stitchDesign({rowsBlock(0, 0, 300, 120, red)}), stitchDesign({rowsBlock(0, 130, 300, 250, blue)})};
    PES_PreviewDialog* dialog = openPreview();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->previewTexture, nullptr);
    saveFrame("preview-dialog");
    Picture picture(dialog->previewTexture);
    picture.save("preview-picture");
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 512);

    // 305 x 255 units fit 512 pixels at 512 / 305: the rows' colours, lit
    // from above in every strip, so each colour shows several shades.
    const float s = 512.0f / 305;
    const SDL_Color redThread = getEmbroideryColor(red), blueThread = getEmbroideryColor(blue);
    for (const auto& [y0, y1, thread] : {std::tuple{10, 110, redThread}, std::tuple{140, 240, blueThread}}) {
        int darkest = 1000, lightest = 0, covered = 0, rows = 0;
        for (int y = static_cast<int>((y0 + 3) * s); y < static_cast<int>((y1 + 3) * s); ++y, ++rows) {
            // Midway along a stitch (150 to 175), clear of its softened ends.
            const SDL_Color c = picture.at(static_cast<int>((162 + 3) * s), y);
            if (c.a > 100) ++covered;
            // Tinted: never brighter than the thread (the soft edges of the
            // strips let the picture's white through).
            if (c.a < 255) continue;
            EXPECT_LE(c.r, thread.r + 1) << y;
            EXPECT_LE(c.g, thread.g + 1) << y;
            EXPECT_LE(c.b, thread.b + 1) << y;
            darkest = std::min(darkest, brightness(c));
            lightest = std::max(lightest, brightness(c));
        }
        EXPECT_LT(darkest * 100, lightest * 85) << "a flat fill, not thread";
        EXPECT_GT(covered, rows * 85 / 100) << "the rows cover the cloth";
    }
    // Around the design the picture stays transparent.
    for (const auto& [x, y] : {std::pair{200, 500}, std::pair{5, 505}, std::pair{300, 470}}) {
        EXPECT_EQ(picture.at(x, y).a, 0) << x << "," << y;
    }
    closePreview(dialog);
}

TEST_F(PreviewTest, ScaleFitsTheDesignAndEnlargesAtMostThreeTimes) {
    struct Case {
        int length;      // units of one horizontal stitch from x 0
        float scale;     // expected picture pixels per unit
    };
    // The design fits the picture less the legend's column (36 pixels and a
    // 4-pixel gap) and 6 pixels kept for the strips at the far edge.
    for (const Case& c : {Case{100, 3.0f}, Case{500, 466.0f / 505}, Case{150, 466.0f / 155}}) {
        SCOPED_TRACE(c.length);
        pesdataList = {lineDesign({Stitch(0, 0, false), Stitch(c.length, 0, false)}, reddestThread())};
        PES_PreviewDialog* dialog = openPreview();
        ASSERT_NE(dialog, nullptr);
        Picture picture(dialog->previewTexture);
        const int y = static_cast<int>(3 * c.scale);  // the strip's middle, 2.5 units rounded to 3
        const int end = static_cast<int>((c.length + 3) * c.scale);
        EXPECT_LE(end, 512 - 36 - 4) << "the design runs under the legend";
        EXPECT_GT(picture.at(end - 4, y).a, 0);
        EXPECT_GT(picture.at(static_cast<int>(3 * c.scale) + 4, y).a, 0);
        if (end + 6 < 470) {
            EXPECT_EQ(picture.at(end + 6, y).a, 0);
        }
        closePreview(dialog);
    }
}

TEST_F(PreviewTest, JumpsAndTrimsAreNotSewn) {
    struct Case {
        bool jump;
        uint8_t type;
        bool sewn;
    };
    for (const Case& c : {Case{true, StitchJump, false}, Case{true, StitchTrim, false}, Case{true, StitchNormal, true},
                          Case{false, StitchNormal, true}}) {
        SCOPED_TRACE(testing::Message() << c.jump << " " << int(c.type));
        Stitch end(100, 0, false);
        end.jump = c.jump;
        end.type = c.type;
        pesdataList = {lineDesign({Stitch(0, 0, false), end}, reddestThread())};
        PES_PreviewDialog* dialog = openPreview();
        ASSERT_NE(dialog, nullptr);
        Picture picture(dialog->previewTexture);
        EXPECT_EQ(picture.at((50 + 3) * 3, 9).a > 0, c.sewn);
        closePreview(dialog);
    }
}

TEST_F(PreviewTest, LeftwardStitchesKeepTheirShadeBelow) {
    // A strip seen across its middle: the brightness of its top and of its
    // bottom covered row.
    auto edges = [&](int from, int to) {
        pesdataList = {lineDesign({Stitch(from, 0, false), Stitch(to, 0, false)}, reddestThread())};
        PES_PreviewDialog* dialog = openPreview();
        std::vector<int> across;
        if (dialog == nullptr) return std::pair<int, int>{0, 0};
        Picture picture(dialog->previewTexture);
        for (int y = 0; y < 24; ++y) {
            const SDL_Color c = picture.at((50 + 3) * 3, y);
            if (c.a == 255) across.push_back(brightness(c));
        }
        closePreview(dialog);
        if (across.empty()) return std::pair<int, int>{0, 0};
        return std::pair<int, int>{across.front(), across.back()};
    };
    const auto [rightTop, rightBottom] = edges(0, 100);
    const auto [leftTop, leftBottom] = edges(100, 0);
    EXPECT_GT(rightTop, rightBottom + 40);
    EXPECT_GT(leftTop, leftBottom + 40) << "a leftward strip turned round without its mirror is lit from below";
    EXPECT_NEAR(leftTop, rightTop, 10);
    EXPECT_NEAR(leftBottom, rightBottom, 10);
}

TEST_F(PreviewTest, LegendListsEachColourRunOnce) {
    const int red = reddestThread(), blue = bluestThread();
    struct Case {
        std::vector<int> threads;  // one object each, in layer order
        std::vector<int> swatches;
    };
    for (const Case& c : {Case{{red, red, blue}, {red, blue}}, Case{{red, blue, red}, {red, blue, red}}}) {
        pesdataList.clear();
        for (size_t i = 0; i < c.threads.size(); ++i) {
            const int top = static_cast<int>(i) * 20;
            pesdataList.push_back(stitchDesign({rowsBlock(0, top, 60, top + 16, c.threads[i])}));
        }
        PES_PreviewDialog* dialog = openPreview();
        ASSERT_NE(dialog, nullptr);
        Picture picture(dialog->previewTexture);
        const int W = picture.width;
        for (size_t k = 0; k < c.swatches.size(); ++k) {
            const SDL_Color want = getEmbroideryColor(c.swatches[k]);
            EXPECT_EQ(picture.at(W - 20, 20 + 24 * static_cast<int>(k)), want) << k;
            EXPECT_EQ(picture.at(W - 32, 20 + 24 * static_cast<int>(k)), cBlack) << k;  // swatch outline
        }
        const int boxBottom = 4 + 24 * static_cast<int>(c.swatches.size()) + 8 - 1;
        EXPECT_EQ(picture.at(W - 20, boxBottom), cBlack);
        EXPECT_EQ(picture.at(W - 34, 20).a, 80);  // the legend's veil
        EXPECT_EQ(picture.at(W - 20, boxBottom + 4).a, 0);
        if (c.swatches.size() == 3) picture.save("preview-legend");
        closePreview(dialog);
    }
}

TEST_F(PreviewTest, WithoutTheStitchPictureOnlyTheLegendIsDrawnUntilItLoads) {
    pesdataList = {stitchDesign({rowsBlock(0, 0, 100, 100, reddestThread())})};
    const SDL_Color red = getEmbroideryColor(reddestThread());
    PESData::Destroy_ThreadTexture();
    wkSetDataPathRoot(testing_support::temporaryDataFolder());  // no "texture/lineStitch.png"
    PES_PreviewDialog* dialog = openPreview();
    ASSERT_NE(dialog, nullptr);
    {
        Picture picture(dialog->previewTexture);
        EXPECT_EQ(picture.at((50 + 3) * 3, (50 + 3) * 3).a, 0);
        EXPECT_EQ(picture.at(picture.width - 20, 20), red);
    }
    closePreview(dialog);
    EXPECT_EQ(PES_StitchTexture(), nullptr);

    wkSetDataPathRoot(toolkit_testing::buildDataFolder());
    dialog = openPreview();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(PES_StitchTexture(), nullptr);
    Picture picture(dialog->previewTexture);
    EXPECT_GT(picture.at((50 + 3) * 3, (50 + 3) * 3).a, 0);
    closePreview(dialog);
}

TEST_F(PreviewTest, EmptyDesignShowsOnlyTheTitle) {
    for (bool withEmptyLayer : {false, true}) {
        pesdataList.clear();
        if (withEmptyLayer) pesdataList.push_back(PESData());
        PES_PreviewDialog* dialog = openPreview();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->previewTexture, nullptr);
        EXPECT_EQ(newestChild<GUI_Image>(dialog), nullptr);
        EXPECT_TRUE(GUI_IsModal(dialog));
        closePreview(dialog);
    }
}

TEST_F(PreviewTest, EachOpeningMakesANewModalPictureThatOnlyItsCloseButtonEnds) {
    pesdataList = {stitchDesign({rowsBlock(0, 0, 100, 100, reddestThread())})};
    PES_PreviewDialog* first = openPreview();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(GUI_IsModal(first));
    GUI_Image* image = newestChild<GUI_Image>(first);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->icon, first->previewTexture);
    EXPECT_FALSE(image->draggable);

    // Picture made once: later edits do not reach it.
    Picture before(first->previewTexture);
    pesdataList.clear();
    stepFrame(2);
    Picture after(first->previewTexture);
    EXPECT_EQ(after.at(150, 150), before.at(150, 150));

    // The close glyph on the title bar ends the panel and its picture.
    ASSERT_NE(first->titleLabel, nullptr);
    gui::TexturedButton* close = newestChild<gui::TexturedButton>(first->titleLabel);
    ASSERT_NE(close, nullptr);
    close->onClick(close);
    stepFrame(2);
    EXPECT_EQ(newestChild<PES_PreviewDialog>(topView), nullptr);
    EXPECT_FALSE(GUI_IsModal(first));

    pesdataList = {stitchDesign({rowsBlock(0, 0, 100, 100, reddestThread())})};
    PES_PreviewDialog* second = openPreview();
    PES_PreviewDialog* third = openPreview();
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, third);
    closePreview(third);
    closePreview(second);
}

}  // namespace
