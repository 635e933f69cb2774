// A real window gets an OpenGL renderer, the tests a software one: every
// view must show on both. The OpenGL renderers place their scissor box from
// the viewport only when the clip rectangle changes, which once hid every
// sibling after the first of a segmented button row.
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToolkitWindow.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

// A hidden window of the offscreen driver with an OpenGL renderer, or
// nothing where the system has no OpenGL driver.
class OpenGLWindow {
public:
    OpenGLWindow(int width, int height) {
        const int index = openGLDriverIndex();
        if (index < 0) {
            return;
        }
        window = SDL_CreateWindow("OpenGL", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window != nullptr) {
            renderer = SDL_CreateRenderer(window, index, 0);
        }
        keepLoadedLibrariesLoaded();
    }
    ~OpenGLWindow() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
    OpenGLWindow(const OpenGLWindow&) = delete;
    OpenGLWindow& operator=(const OpenGLWindow&) = delete;

    SDL_Renderer* renderer = nullptr;

private:
    // The OpenGL driver (and the code generator it loads) is unloaded at
    // SDL_Quit, losing the allocations it keeps for its lifetime. Pinning
    // every library loaded so far keeps them reachable.
    static void keepLoadedLibrariesLoaded() {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                }
                return 0;
            },
            nullptr);
    }

    static int openGLDriverIndex() {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl") {
                return i;
            }
        }
        return -1;
    }

    SDL_Window* window = nullptr;
};

// Draws on another renderer for its lifetime.
class RendererSwap {
public:
    explicit RendererSwap(SDL_Renderer* renderer) : saved(GUI_renderer) { GUI_renderer = renderer; }
    ~RendererSwap() { GUI_renderer = saved; }
    RendererSwap(const RendererSwap&) = delete;
    RendererSwap& operator=(const RendererSwap&) = delete;

private:
    SDL_Renderer* saved;
};

const SDL_Color kSegmentColours[] = {{200, 30, 30, 255}, {30, 160, 30, 255}, {30, 30, 200, 255}};

class ViewClipTest : public ToolkitTest {
protected:
    // A row of three views of one size, as a segmented button group lays
    // them out, and a view inside the last one.
    void buildRow() {
        root->setBackgroundColor(cWhite);
        GUI_View* row = GUI_View::create(root, "", 0, 0, 200, 40);
        row->setAlignment(GUI_AlignFree);
        row->setPosition(20, 20);
        row->setBackgroundColor(cClear);
        for (int i = 0; i < 3; ++i) {
            GUI_View* segment = GUI_View::create(row, "", 0, 0, 50, 30);
            segment->setAlignment(GUI_AlignFree);
            segment->setPosition(5 + i * 60, 5);
            segment->setBackgroundColor(kSegmentColours[i]);
            segments.push_back(segment);
        }
        inner = GUI_View::create(segments[2], "", 0, 0, 10, 10);
        inner->setAlignment(GUI_AlignFree);
        inner->setPosition(20, 10);
        inner->setBackgroundColor(cBlack);
    }

    // One paint pass on the current renderer; the centre of every segment
    // and of the inner view.
    std::vector<SDL_Color> paintAndSample() {
        SDL_RenderSetViewport(GUI_renderer, nullptr);
        SDL_RenderSetClipRect(GUI_renderer, nullptr);
        SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
        SDL_RenderClear(GUI_renderer);
        SDL_Event paint;
        SDL_zero(paint);
        paint.type = GUI_EventPaint;
        GUI_TopView->handleEvents(&paint);
        std::vector<SDL_Color> samples;
        for (GUI_View* view : segments) {
            samples.push_back(pixelAt(view->area.x + view->area.w / 4, view->area.y + view->area.h / 4));
        }
        samples.push_back(pixelAt(inner->area.x + inner->area.w / 2, inner->area.y + inner->area.h / 2));
        return samples;
    }

    void expectEverySegmentShows(const std::vector<SDL_Color>& samples, const char* renderer) {
        ASSERT_EQ(samples.size(), 4u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(samples[i], kSegmentColours[i]) << renderer << " segment " << i;
        }
        EXPECT_EQ(samples[3], cBlack) << renderer << " inner view";
    }

    std::vector<GUI_View*> segments;
    GUI_View* inner = nullptr;
};

TEST_F(ViewClipTest, SiblingsOfOneSizeShowOnTheSoftwareAndTheOpenGLRenderer) {
    buildRow();
    expectEverySegmentShows(paintAndSample(), "software");
    OpenGLWindow gl(toolkit_testing::kWindowWidth, toolkit_testing::kWindowHeight);
    if (gl.renderer == nullptr) {
        GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
    }
    RendererSwap swap(gl.renderer);
    expectEverySegmentShows(paintAndSample(), "OpenGL");
}

TEST_F(ViewClipTest, ClearingTheWindowRestoresTheViewportAndClip) {
    const SDL_Rect viewport{30, 40, 100, 50};
    const SDL_Rect clip{5, 5, 20, 20};
    GUI_SetViewportAndClip(viewport, &clip);
    GUI_ClearViewport(cWhite);
    SDL_Rect restored;
    SDL_RenderGetViewport(GUI_renderer, &restored);
    EXPECT_TRUE(SDL_RectEquals(&restored, &viewport));
    SDL_RenderGetClipRect(GUI_renderer, &restored);
    EXPECT_TRUE(SDL_RectEquals(&restored, &clip));
    EXPECT_TRUE(SDL_RenderIsClipEnabled(GUI_renderer));
    GUI_SetViewportAndClip(viewport, nullptr);
    EXPECT_FALSE(SDL_RenderIsClipEnabled(GUI_renderer));
}

}  // namespace
