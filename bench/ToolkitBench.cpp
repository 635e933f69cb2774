// The toolkit's frame: a tree of 500 views painted per frame on the
// software renderer (goal: under 4 ms), and start-up from SDL to the first
// presented frame (goal: under 0.5 s).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "engine/core/wkFilePath.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_FrameRateLabel.h"
#include "toolkit/widgets/GUI_Init.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr int kViewCount = 500;
constexpr int kRows = 25;  // 25 rows of 20 views

// The benchmark program lives in "bench/" of the build folder; the data
// folder with the generated fonts is beside it.
void useBuildDataFolder() {
    char* base = SDL_GetBasePath();
    wkSetDataPathRoot(std::string(base != nullptr ? base : "./") + "../data/");
    SDL_free(base);
}

void headless() {
    // The OpenGL window flag loads the system EGL driver, which SDL unloads at
    // SDL_Quit losing one allocation; holding it keeps sanitizer builds quiet.
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

void shutDown() {
    GUI_DeleteFontAwesomeTexture();
    SDL_GUI_Exit();
}

bool startUp() {
    if (SDL_GUI_Init() != 0) {
        return false;
    }
    useBuildDataFolder();
    if (GUI_CreateLandscapeWindow("bench", 1024, 768, -1, -1, 0, true) == nullptr) {
        return false;
    }
    GUI_View* root = GUI_CreateTopView("GUI", 0, 0, GUI_windowWidth, GUI_windowHeight, nullptr);
    root->setBackgroundColor(sdl_color(0x6495EDFF));
    root->setBorder(0);
    root->setLayout(GUI_LayoutVertical);
    return GUI_InitFontAwesomeTexture();
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    headless();
    for (auto _ : state) {
        if (!startUp()) {
            state.SkipWithError("the toolkit did not start");
            shutDown();
            return;
        }
        doGuiLoop();
        state.PauseTiming();
        shutDown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// 25 rows of 20 views: half plain boxes with a border, half rounded labels.
void BM_PaintFiveHundredViews(benchmark::State& state) {
    headless();
    if (!startUp()) {
        state.SkipWithError("the toolkit did not start");
        shutDown();
        return;
    }
    for (int row = 0; row < kRows; ++row) {
        GUI_View* line = GUI_View::create(GUI_TopView, "row", 0, 0, -1, 28);
        line->setLayout(GUI_LayoutHorizontal);
        for (int column = 0; column < kViewCount / kRows; ++column) {
            if (column % 2 == 0) {
                GUI_View* box = GUI_View::create(line, "box", 0, 0, 48, 24);
                box->setBackgroundColor(sdl_color(0xFFFFFFFF));
                box->setBorder(1);
                box->setMargin(2, 1, 2, 1);
            } else {
                auto* label = new GUI_Label(line, "Label", 0, 0, 48, 24, sdl_color(0x000000FF), 0x12, 0);
                label->setBackgroundColor(sdl_color(0xE0E0E0FF));
                label->cornerRadius = 4;
                label->setMargin(2, 1, 2, 1);
            }
        }
    }
    doGuiLoop();  // the first frame makes every view hit-testable
    for (auto _ : state) {
        doGuiLoop();
    }
    state.counters["views"] = kViewCount;
    shutDown();
}
BENCHMARK(BM_PaintFiveHundredViews)->Unit(benchmark::kMillisecond);

}  // namespace
