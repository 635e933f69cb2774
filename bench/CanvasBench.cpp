// The hoop canvas's frame with a 200,000-stitch design on the software
// renderer at 1024 x 768 (goal: under 16 ms, so panning stays smooth), in
// the usual thumbnail mode, and for comparison stitch by stitch; and the
// one-off thumbnail render the usual mode relies on.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AppHooks.h"
#include "BenchDesigns.h"
#include "GUI_Fonts.h"
#include "GUI_FrameRateLabel.h"
#include "GUI_Init.h"
#include "GUI_ListCell.h"
#include "GUI_MainLoop.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"
#include "GUI_WindowPrimitives.h"
#include "PES/PESDocument.h"
#include "PESView.h"
#include "SDLSmartTexture.h"
#include "wkFilePath.h"

namespace {

constexpr int kDesignStitches = 200000;
constexpr int kDesignColours = 8;

class CanvasWindow {
public:
    CanvasWindow() {
        static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        (void)heldDriver;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        if (SDL_GUI_Init() != 0) return;
        char* base = SDL_GetBasePath();
        wkSetDataPathRoot(std::string(base != nullptr ? base : "./") + "../data/");
        SDL_free(base);
        if (GUI_CreateLandscapeWindow("canvas bench", 1024, 768, -1, -1, 0, true) == nullptr) return;
        GUI_View* root = GUI_CreateTopView("GUI", 0, 0, GUI_windowWidth, GUI_windowHeight, nullptr);
        root->setBorder(0);
        if (!GUI_InitFontAwesomeTexture()) return;
        installApplicationHooks();
        canvas = PES_CreatePESView(root);
        pesdataList.clear();
        pesdataList.push_back(largeStitchDesign(kDesignStitches, kDesignColours));
        ready = true;
    }
    ~CanvasWindow() {
        pesdataList.clear();
        slider = nullptr;
        simulatorBTgroup = nullptr;
        SDLSmartTexture::clear();
        PESData::Destroy_ThreadTexture();
        GUI_DeleteFontAwesomeTexture();
        GUI_DeleteFrameRateLabel();
        GUI_Quit();
        GUI_CloseFonts();
        SDLNet_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    void renderThumbnail() {
        std::unique_ptr<GUI_ListCell> row(new GUI_ListCell(nullptr, "", 0, 0, 100, 30, false, 0));
        row->tag = 0;
        pesdataList[0].renderToTexture(row.get());
    }

    bool ready = false;
    GUI_View* canvas = nullptr;
};

void BM_CanvasFrameFromThumbnails(benchmark::State& state) {
    CanvasWindow window;
    if (!window.ready) {
        state.SkipWithError("the canvas did not start");
        return;
    }
    window.renderThumbnail();
    drawOptimized = 1;
    doGuiLoop();
    for (auto _ : state) doGuiLoop();
    state.counters["stitches"] = kDesignStitches;
}
BENCHMARK(BM_CanvasFrameFromThumbnails)->Unit(benchmark::kMillisecond);

void BM_CanvasFrameStitchByStitch(benchmark::State& state) {
    CanvasWindow window;
    if (!window.ready) {
        state.SkipWithError("the canvas did not start");
        return;
    }
    drawOptimized = 0;
    doGuiLoop();
    for (auto _ : state) doGuiLoop();
    drawOptimized = 1;
    state.counters["stitches"] = kDesignStitches;
}
BENCHMARK(BM_CanvasFrameStitchByStitch)->Unit(benchmark::kMillisecond);

void BM_CanvasThumbnailRender(benchmark::State& state) {
    CanvasWindow window;
    if (!window.ready) {
        state.SkipWithError("the canvas did not start");
        return;
    }
    for (auto _ : state) window.renderThumbnail();
    state.counters["stitches"] = kDesignStitches;
}
BENCHMARK(BM_CanvasThumbnailRender)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
