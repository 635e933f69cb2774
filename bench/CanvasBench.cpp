// The hoop canvas's frame with a 200,000-stitch design on the software
// renderer at 1024 x 768 (goal: under 16 ms at every zoom from the fit to
// the slider's largest, so panning stays smooth), in the usual thumbnail
// mode, and for comparison stitch by stitch; the thumbnail render after an
// edit (goal: under 50 ms); and deleting, and undoing the delete of, the
// first layer of a document with three 200,000-stitch layers after it
// (goal: under 50 ms: the later rows keep their thumbnails).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/shell/AppHooks.h"
#include "BenchDesigns.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_FrameRateLabel.h"
#include "toolkit/widgets/GUI_Init.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "app/commands/LayerCommands.h"
#include "app/panels/LayerList.h"
#include "engine/design/PESDocument.h"
#include "engine/design/ProjectFile.h"
#include "engine/core/GUI_Log.h"
#include "app/canvas/PESView.h"
#include "toolkit/drawing/SDLSmartTexture.h"
#include "engine/core/wkFilePath.h"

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
        list = PES_CreateLayerList(root, 0, 40, 240, 600);
        PES_AppInit(list);
        pesdataList.clear();
        pesdataList.push_back(largeStitchDesign(kDesignStitches, kDesignColours));
        list->addCell("design");
        PES_DecorateLayerRow(list->getCellAtIndex(0));
        ready = true;
    }
    ~CanvasWindow() {
        undoRedo.clear();
        pesdataList.clear();
        if (list) list->deleteAll();
        layerList = nullptr;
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
    void renderThumbnail() { pesdataList[0].renderToTexture(list->getCellAtIndex(0)); }
    // Frames until the canvas has redrawn its pictures for the zoom set.
    void settle() {
        doGuiLoop();
        SDL_Delay(kSettleMs);
        doGuiLoop();
        doGuiLoop();
    }

    bool ready = false;
    GUI_View* canvas = nullptr;
    GUI_List* list = nullptr;

private:
    static constexpr Uint32 kSettleMs = 400;
};

// False, with the benchmark marked skipped, when the canvas did not start.
bool canvasStarted(const CanvasWindow& window, benchmark::State& state) {
    if (!window.ready) state.SkipWithError("the canvas did not start");
    return window.ready;
}

// Frames run after a zoom change, enough for every picture to be drawn.
constexpr int kFramesToFinishPictures = 40;
constexpr int kSettleWaits = 1;
constexpr float kScrollPerFrame = 40;

// The longest of `frames` frames, seconds; the zoom rests (a wait as long
// as the canvas's) before the second frame.
double longestFrame(int frames, int settleWaits) {
    double longest = 0;
    for (int k = 0; k < frames; ++k) {
        if (k == 1 && settleWaits > 0) SDL_Delay(200);
        const auto start = std::chrono::steady_clock::now();
        doGuiLoop();
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return longest;
}

// The slider positions measured: the fit (-1), zoom 1, 4.8, 10.5 and 20.
constexpr int kFit = -1;

void BM_CanvasFrameFromThumbnails(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    window.renderThumbnail();
    drawOptimized = 1;
    doGuiLoop();
    for (auto _ : state) doGuiLoop();
    state.counters["stitches"] = kDesignStitches;
}
BENCHMARK(BM_CanvasFrameFromThumbnails)->Unit(benchmark::kMillisecond);

void BM_CanvasFrameStitchByStitch(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    drawOptimized = 0;
    doGuiLoop();
    for (auto _ : state) doGuiLoop();
    drawOptimized = 1;
    state.counters["stitches"] = kDesignStitches;
}
BENCHMARK(BM_CanvasFrameStitchByStitch)->Unit(benchmark::kMillisecond);

void BM_CanvasThumbnailRender(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    for (auto _ : state) window.renderThumbnail();
    state.counters["stitches"] = kDesignStitches;
}
BENCHMARK(BM_CanvasThumbnailRender)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CanvasFrameAtZoom(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    window.renderThumbnail();
    drawOptimized = 1;
    if (state.range(0) == kFit) {
        PESViewZoomToFitHoopSize(window.canvas);
    } else {
        slider->setValue(static_cast<float>(state.range(0)) / 100, true);
    }
    window.settle();
    for (auto _ : state) doGuiLoop();
    state.counters["zoom"] = pesDrawScale;
}
BENCHMARK(BM_CanvasFrameAtZoom)
    ->Arg(kFit)
    ->Arg(50)
    ->Arg(60)
    ->Arg(75)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The longest frame from a zoom change (at the fit) until the canvas has
// drawn its pictures for the new zoom: the frames while it rests, the one
// where it settles and those that finish the pictures (goal: under 16 ms).
void BM_CanvasFramesAfterZoomChange(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    window.renderThumbnail();
    drawOptimized = 1;
    double longestOfAll = 0;
    for (auto _ : state) {
        PESViewZoomToFitHoopSize(window.canvas);
        window.settle();
        for (int k = 0; k < kFramesToFinishPictures; ++k) doGuiLoop();
        slider->setValue(static_cast<float>(state.range(0)) / 100, true);
        const double longest = longestFrame(kFramesToFinishPictures, kSettleWaits);
        longestOfAll = std::max(longestOfAll, longest);
        state.SetIterationTime(longest);
    }
    state.counters["zoom"] = pesDrawScale;
    state.counters["longest_ms"] = longestOfAll * 1000;
}
BENCHMARK(BM_CanvasFramesAfterZoomChange)
    ->Arg(50)
    ->Arg(60)
    ->Arg(75)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// Scrolling at zoom 20, the design 20 pixels a frame (a fast drag): the longest frame,
// the window's picture drawn again as the scroll leaves it.
void BM_CanvasScrollAtZoom20(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    window.renderThumbnail();
    drawOptimized = 1;
    slider->setValue(1, true);
    window.settle();
    for (int k = 0; k < kFramesToFinishPictures; ++k) doGuiLoop();
    double longestOfAll = 0;
    float direction = 1;
    for (auto _ : state) {
        double longest = 0;
        for (int k = 0; k < kFramesToFinishPictures; ++k) {
            userpan.y += direction * kScrollPerFrame;
            const auto start = std::chrono::steady_clock::now();
            doGuiLoop();
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        direction = -direction;
        longestOfAll = std::max(longestOfAll, longest);
        state.SetIterationTime(longest);
    }
    state.counters["longest_ms"] = longestOfAll * 1000;
}
BENCHMARK(BM_CanvasScrollAtZoom20)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The thumbnail after an edit while zoomed in: the row and the canvas
// picture at the zoom shown.
void BM_CanvasThumbnailRenderZoomedIn(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    slider->setValue(1, true);
    for (auto _ : state) window.renderThumbnail();
    state.counters["zoom"] = pesDrawScale;
}
BENCHMARK(BM_CanvasThumbnailRenderZoomedIn)->Unit(benchmark::kMillisecond)->Iterations(3);

// A project of one million stitches in the most layers a design holds (16
// of 62,500) opened in the editor: read,
// each row and canvas picture drawn, one frame (goals: under 3 s, under
// 600 MB; the peak resident size of the whole run is reported, so run it
// alone).
void BM_CanvasOpenProjectOf16Layers(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    GUI_SetLogLevel(GUI_LOGLEVEL_ERROR);
    pesdataList.clear();
    window.list->deleteAll();
    for (int k = 0; k < 16; ++k) pesdataList.push_back(largeStitchDesign(62500, 4));
    wkBuffer bytes;
    PES_CreateOXPJBuffer(bytes);
    pesdataList.clear();
    for (auto _ : state) {
        loadOXPJFromBuffer(bytes);
        doGuiLoop();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["layers"] = static_cast<double>(pesdataList.size());
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_CanvasOpenProjectOf16Layers)->Unit(benchmark::kMillisecond)->Iterations(2);

// A small first layer with three 200,000-stitch layers after it, each drawn
// in its row.
void makeLayeredDocument(CanvasWindow& window) {
    pesdataList.clear();
    window.list->deleteAll();
    PESData small = largeStitchDesign(400, 2);
    small.parameter.text = "small";
    appendLayer(small);
    for (int k = 0; k < 3; ++k) {
        PESData big = largeStitchDesign(kDesignStitches, kDesignColours);
        big.translate(100 * k, 50 * k);
        big.recalculate();
        appendLayer(big);
    }
    undoRedo.clear();
}

void BM_DeleteFirstOfFourLayers(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    makeLayeredDocument(window);
    for (auto _ : state) {
        auto command = std::make_shared<DeleteCommand>(0);
        PES_RunCommand(command);
        state.PauseTiming();
        undoRedo.undo();
        state.ResumeTiming();
    }
    state.counters["layers"] = static_cast<double>(pesdataList.size());
}
BENCHMARK(BM_DeleteFirstOfFourLayers)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UndoDeleteFirstOfFourLayers(benchmark::State& state) {
    CanvasWindow window;
    if (!canvasStarted(window, state)) return;
    makeLayeredDocument(window);
    for (auto _ : state) {
        state.PauseTiming();
        PES_RunCommand(std::make_shared<DeleteCommand>(0));
        state.ResumeTiming();
        undoRedo.undo();
    }
    state.counters["layers"] = static_cast<double>(pesdataList.size());
}
BENCHMARK(BM_UndoDeleteFirstOfFourLayers)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
