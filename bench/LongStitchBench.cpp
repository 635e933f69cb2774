// 300,000 stitches between random points of a 180 mm square against as many
// stitches of at most 3 mm wandering over the same square: the canvas's
// picture of them on the processor (at the fit of a 1 MiB picture, and a
// 1024 x 768 window's part at zoom 1), and the hoop picture's strips on the
// renderer the program takes (OpenGL where there is one; a 2000 x 2000
// target, as the batch pass draws it).
// Goal: the long stitches cost about what the short ones cost; before the
// hidden strips were left out they cost many times more, growing with their
// length (minutes and gigabytes for the hoop picture of a million).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "app/canvas/PESDataRendering.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/PESData.h"
#include "engine/design/PESThreadRaster.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr int kStitches = 300000;
constexpr int kSquare = 1800;       // design units (180 mm)
constexpr int kShortStep = 30;      // design units (3 mm)
constexpr int kHoopPictureSide = 2000;  // pixels, one per design unit

// Random stitches over the square about the origin: each to anywhere in it
// (long), or each at most kShortStep from the last along each axis (short).
PESData randomStitches(bool longStitches) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> anywhere(-kSquare / 2, kSquare / 2);
    std::uniform_int_distribution<int> step(-kShortStep, kShortStep);
    PESData design;
    design.parameter.setType(PESData::ObjectStitch);
    StitchBlock block;
    block.setColorFromIndex(5);
    int x = 0, y = 0;
    for (int i = 0; i < kStitches; ++i) {
        if (longStitches) {
            x = anywhere(random);
            y = anywhere(random);
        } else {
            x = std::max(-kSquare / 2, std::min(kSquare / 2, x + step(random)));
            y = std::max(-kSquare / 2, std::min(kSquare / 2, y + step(random)));
        }
        block.stitches.push_back(Stitch(x, y, false));
    }
    design.addStitchBlock(block);
    design.recalculate();
    return design;
}

const char* lengthLabel(const benchmark::State& state) { return state.range(0) ? "long" : "short"; }

// Arg 0: short stitches, 1: long; arg 1: picture pixels per design unit
// (hundredths); the picture is the design's size or a 1024 x 768 window.
void BM_RasteriseRandomStitches(benchmark::State& state) {
    const PESData design = randomStitches(state.range(0) != 0);
    const float scale = static_cast<float>(state.range(1)) / 100;
    PES_ThreadRasterStyle style;
    style.scale = scale;
    style.lit = true;
    const int side = static_cast<int>(kSquare * scale);
    PES_ThreadPicture picture;
    if (side * side <= 1024 * 768) {
        style.originX = style.originY = kSquare / 2.0f;
        picture.reset(side, side);
    } else {
        style.originX = 512 / scale;
        style.originY = 384 / scale;
        picture.reset(1024, 768);
    }
    for (auto _ : state) {
        PES_RasteriseThreads(design, style, picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.SetLabel(lengthLabel(state));
    state.SetItemsProcessed(state.iterations() * kStitches);
}
BENCHMARK(BM_RasteriseRandomStitches)
    ->Args({0, 28})
    ->Args({1, 28})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Unit(benchmark::kMillisecond);

// The program's renderer drawing into a target texture, for the hoop picture.
class HoopPictureTarget {
public:
    HoopPictureTarget() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        char* base = SDL_GetBasePath();
        wkSetDataPathRoot(std::string(base != nullptr ? base : "./") + "../data/");
        SDL_free(base);
        window = SDL_CreateWindow("hoop picture bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (window) GUI_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!GUI_renderer) return;
        target = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, kHoopPictureSide,
                                   kHoopPictureSide);
        ready = target != nullptr && PES_LoadStitchTexture() != nullptr;
    }
    ~HoopPictureTarget() {
        PESData::Destroy_texThreads();
        if (target) SDL_DestroyTexture(target);
        if (GUI_renderer) SDL_DestroyRenderer(GUI_renderer);
        GUI_renderer = nullptr;
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    bool ready = false;
    SDL_Texture* target = nullptr;

private:
    SDL_Window* window = nullptr;
};

// Arg 0: short stitches, 1: long; arg 1: 1 leaves the hidden strips out
// (as the program does), 0 draws every strip (the cost before).
void BM_HoopPictureStrips(benchmark::State& state) {
    HoopPictureTarget hoop;
    if (!hoop.ready) {
        state.SkipWithError("no renderer");
        return;
    }
    const PESData design = randomStitches(state.range(0) != 0);
    PES_StripStyle style = {5, false, false, true};
    style.hiddenLeftOut = state.range(1) != 0;
    for (auto _ : state) {
        SDL_SetRenderTarget(GUI_renderer, hoop.target);
        SDL_SetRenderDrawColor(GUI_renderer, 255, 255, 255, 0);
        SDL_RenderClear(GUI_renderer);
        PES_DrawThreadStrips(design, kHoopPictureSide / 2.0f, kHoopPictureSide / 2.0f, style);
        // Reading a pixel waits for the renderer to finish the picture.
        Uint32 pixel = 0;
        const SDL_Rect one = {kHoopPictureSide / 2, kHoopPictureSide / 2, 1, 1};
        SDL_RenderReadPixels(GUI_renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.SetLabel(std::string(lengthLabel(state)) + (style.hiddenLeftOut ? "" : ", every strip"));
    state.SetItemsProcessed(state.iterations() * kStitches);
}
BENCHMARK(BM_HoopPictureStrips)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
