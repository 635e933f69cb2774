/*
 * Starts SDL and its image, font and network libraries in order. When one fails, it shuts down the
 * ones already started. It then reserves the toolkit's user-event block and installs a default
 * network error hook. Creating the window makes the single window (retrying while it reports no
 * size), then the renderer, the pixel scale from GUI_ComputeScale, a splash frame and the fonts.
 * GUI_CreateTopView adds the single root view. GUI_Quit and SDL_GUI_Exit take everything down
 * again, releasing textures before the renderer and fonts before SDL2_ttf.
 */
#include "toolkit/widgets/GUI_Init.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_FrameRateLabel.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "engine/core/GUI_Log.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/drawing/SDLSmartTexture.h"
#include "engine/net/NetworkHooks.h"

namespace {

constexpr int kLandscapeWidth = 1024, kLandscapeHeight = 768;
constexpr int kPortraitWidth = 768, kPortraitHeight = 1024;
constexpr int kDefaultWidth = 720, kDefaultHeight = 480;
// A window that is less high than this at a scale above 1 drops one scale
// step, so that small windows keep a usable logical size.
constexpr int kSmallWindowHeight = 540;  // logical units
// Some window managers report the size a moment after creation: poll this
// often, up to this long, before creating the window again.
constexpr Uint32 kSizePollMs = 10;
constexpr Uint32 kSizeWaitMs = 500;
constexpr int kWindowAttempts = 5;

// Declared on its own line so the printf-format attribute checks every caller's arguments. The
// body forwards the va_list to log at notice level.
void logLine(const char* format, ...) GUI_PRINTF_FORMAT(1, 2);
void logLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    log(GUI_LOGLEVEL_NOTICE, "", format, args);
    va_end(args);
}

// Waits until the window reports a size; false when it never does.
bool waitForWindowSize(SDL_Window* window, int& width, int& height) {
    // The size is read before the time check. With 10 ms polls and a 500 ms limit, it is read 51
    // times (at 0, 10, … 500 ms) with 50 sleeps between reads before the function gives up.
    for (Uint32 waited = 0;; waited += kSizePollMs) {
        SDL_GetWindowSize(window, &width, &height);
        if (width != 0 && height != 0) {
            return true;
        }
        if (waited >= kSizeWaitMs) {
            return false;
        }
        GUI_Delay(kSizePollMs);
    }
}

// The splash is scaled by GUI_scale and centred in physical pixels. For example, a 200x100 texture
// at scale 2 in a 1440x960 drawable is drawn 400x200 at (520, 380). A load failure only logs, so
// start-up goes on without a splash. The texture is destroyed right after the copy because the
// caller presents the frame.
void showSplash() {
    const std::string path = GUI_DataFilePath(GUI_SplashPath);
    SDL_Texture* splash = GUI_LoadTexture(path, GUI_renderer);
    if (splash == nullptr) {
        logLine("Load image %s failed.", GUI_SplashPath);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(splash, nullptr, nullptr, &width, &height);
    width *= GUI_scale;
    height *= GUI_scale;
    const SDL_Rect target{(GUI_physicalWindowWidth - width) / 2, (GUI_physicalWindowHeight - height) / 2, width,
                          height};
    SDL_RenderCopy(GUI_renderer, splash, nullptr, &target);
    SDL_DestroyTexture(splash);
}

}  // namespace

// Each failure unwinds the libraries started before it, in reverse order, and returns 1. On
// success all of them stay up until SDL_GUI_Exit.
int SDL_GUI_Init() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        logLine("Could not initialize SDL");
        return 1;
    }
    if (IMG_Init(0) != 0) {
        logLine("IMG_Init failed.");
        SDL_Quit();
        return 1;
    }
    if (TTF_Init() != 0) {
        logLine("TTF_Init failed.");
        IMG_Quit();
        SDL_Quit();
        return 1;
    }
    if (SDLNet_Init() != 0) {
        logLine("SDLNet_Init failed.");
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        return 1;
    }
    if (GUI_Init() != 0) {
        logLine("GUI_Init failed.");
        SDLNet_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        return 1;
    }
    return 0;
}

int GUI_Init() {
    // Only the first call registers events. The block must start exactly at GUI_EventID because
    // the toolkit's ids are compile-time constants inside it, so any other start ends the process.
    // Later calls only raise the counter.
    if (GUI_initialized == 0) {
        // Every toolkit event and message id is a constant inside this block.
        const Uint32 first = SDL_RegisterEvents(GUI_UserEventCount);
        if (first != GUI_EventID) {
            logLine("User event ERROR.");
            std::exit(1);
        }
    }
    ++GUI_initialized;
    // Network failures reach the user in a box over the window (tests
    // record them through the message-box seam).
    if (!networkHooks.showErrorMessage) {
        networkHooks.showErrorMessage = [](const std::string& title, const std::string& message) {
            GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, title, message);
        };
    }
    // GUI_CreateFrameRateLabel ignores repeated calls, so this line is harmless when GUI_Init runs
    // again.
    GUI_CreateFrameRateLabel();
    return 0;
}

SDL_Window* GUI_CreateLandscapeWindow(const char* title, int width, int height, int x, int y, int stateFlag,
                                      bool accelerated) {
    // Each dimension given as 0 falls back to the landscape default on its own. For example, width
    // 0 and height 600 gives 1024x600.
    SDL_Window* window = GUI_CreateWindow(title, width == 0 ? kLandscapeWidth : width,
                                          height == 0 ? kLandscapeHeight : height, accelerated, x, y, stateFlag);
    if (window == nullptr) {
        logLine("GUI_CreateWindow Error");
    }
    return window;
}

SDL_Window* GUI_CreatePortraitWindow(const char* title, int width, int height, int x, int y, int stateFlag) {
    // Unlike the landscape variant, this one always asks for a non-accelerated renderer.
    SDL_Window* window = GUI_CreateWindow(title, width == 0 ? kPortraitWidth : width,
                                          height == 0 ? kPortraitHeight : height, false, x, y, stateFlag);
    if (window == nullptr) {
        logLine("GUI_CreateWindow Error");
    }
    return window;
}

// The trailing state flag is unnamed and unused; the flags always come from GUI_WindowFlags.
SDL_Window* GUI_CreateWindow(const char* title, int width, int height, bool accelerated, int x, int y, int) {
    // Only one window exists. A second call returns it unchanged, ignoring the new title and size.
    if (GUI_window != nullptr) {
        logLine("GUI_window existed.");
        return GUI_window;
    }
    // One zero dimension replaces both, so 800x0 becomes 720x480.
    if (width == 0 || height == 0) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        SDL_Log("SDL_GetDesktopDisplayMode failed: %s", SDL_GetError());
        return nullptr;
    }
    // Either coordinate being -1 recentres both. For example, 720x480 on a 1920x1080 desktop is
    // placed at (600, 300).
    if (x == -1 || y == -1) {
        x = (desktop.w - width) / 2;
        y = (desktop.h - height) / 2;
    }
    // A window that never reports a size is destroyed and created again, up to kWindowAttempts
    // windows in all, before nullptr is returned. A null from SDL_CreateWindow itself ends the
    // function at once, without a retry.
    for (int attempt = 0;; ++attempt) {
        GUI_window = SDL_CreateWindow(title, x, y, width, height, GUI_WindowFlags);
        if (GUI_window == nullptr) {
            logLine("GUI_CreateRenderer Error");
            return nullptr;
        }
        int shownWidth = 0;
        int shownHeight = 0;
        if (waitForWindowSize(GUI_window, shownWidth, shownHeight)) {
            GUI_windowWidth = shownWidth;
            GUI_windowHeight = shownHeight;
            break;
        }
        SDL_DestroyWindow(GUI_window);
        GUI_window = nullptr;
        logLine("Retry create window");
        if (attempt + 1 >= kWindowAttempts) {
            return nullptr;
        }
    }
    // Batched drawing sends a view's viewport and clip once instead of before
    // every primitive; SDL flushes the batch before anything reads pixels.
    // The environment variable of the same name still decides.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
    // On failure GUI_Quit also destroys the new window and clears GUI_window, so a later call can
    // start over.
    GUI_renderer = SDL_CreateRenderer(GUI_window, -1, accelerated ? SDL_RENDERER_ACCELERATED : 0);
    if (GUI_renderer == nullptr) {
        logLine("GUI_CreateRenderer Error");
        GUI_Quit();
        return nullptr;
    }
    // Runs before the splash because showSplash reads GUI_scale and the physical size.
    GUI_SetScaleParameters();
    // A white frame with the splash is presented before the fonts load, so the window shows
    // something meanwhile. A font failure exits the process.
    SDL_SetRenderDrawColor(GUI_renderer, 255, 255, 255, 255);
    SDL_RenderClear(GUI_renderer);
    showSplash();
    SDL_RenderPresent(GUI_renderer);
    if (!GUI_CreateFont()) {
        logLine("ERROR: Could not load fonts");
        std::exit(1);
    }
    return GUI_window;
}

// Clamps the point size to the drawable, takes the larger integer pixel ratio as the scale, then
// drops one step for short windows. Example: 1280x720 points on a 2560x1440 drawable gives scale 2
// and mouse factor 2.0. Example: 800x500 on 1600x1000 also gives 2, but height 500 < 540 drops it
// to 1 with a logical size of 1600x1000. The mouse factor stays 2.0 because it is computed before
// the drop.
GUI_ScaleResult GUI_ComputeScale(int pointWidth, int pointHeight, int drawableWidth, int drawableHeight) {
    GUI_ScaleResult result;
    int w = pointWidth;
    int h = pointHeight;
    // A window larger in points than its drawable in pixels is shrunk to the drawable, and the
    // caller resizes it.
    if (drawableHeight < h) {
        h = drawableHeight;
    }
    if (drawableWidth < w) {
        w = drawableWidth;
    }
    if (w != pointWidth || h != pointHeight) {
        result.resized = true;
        result.resizedWidth = w;
        result.resizedHeight = h;
    }
    result.windowWidth = w;
    result.windowHeight = h;
    // Zero sizes fall back to factor 1 so nothing divides by zero.
    result.mouseScale = w != 0 ? static_cast<float>(drawableWidth) / static_cast<float>(w) : 1.0f;
    const int byWidth = w != 0 ? drawableWidth / w : 1;
    const int byHeight = h != 0 ? drawableHeight / h : 1;
    result.scale = byWidth > byHeight ? byWidth : byHeight;
    if (result.scale > 1 && result.windowHeight < kSmallWindowHeight) {
        --result.scale;
        result.windowWidth = drawableWidth / result.scale;
        result.windowHeight = drawableHeight / result.scale;
    }
    if (result.scale < 1) {
        result.scale = 1;
    }
    return result;
}

// Reads the size in points and the drawable size, preferring the renderer's output size once a
// renderer exists. It feeds both to GUI_ComputeScale, resizes the window if that asks for it, and
// stores the logical size, scale and mouse factor in the globals.
void GUI_SetScaleParameters() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(GUI_window, &w, &h);
    logLine("Intend size: %i %i", w, h);
    GUI_windowWidth = w;
    GUI_windowHeight = h;
    SDL_GL_GetDrawableSize(GUI_window, &GUI_physicalWindowWidth, &GUI_physicalWindowHeight);
    if (GUI_renderer != nullptr) {
        // The renderer's output is the drawable whatever the window system reports.
        SDL_GetRendererOutputSize(GUI_renderer, &GUI_physicalWindowWidth, &GUI_physicalWindowHeight);
    }
    logLine("Drawable: %i %i", GUI_physicalWindowWidth, GUI_physicalWindowHeight);
    const GUI_ScaleResult result = GUI_ComputeScale(w, h, GUI_physicalWindowWidth, GUI_physicalWindowHeight);
    if (result.resized) {
        SDL_SetWindowSize(GUI_window, result.resizedWidth, result.resizedHeight);
    }
    GUI_mouseScale = result.mouseScale;
    // Logs the shrunk size when a resize happened, otherwise the size read from the window.
    logLine("Display0: %d %d", result.resizedWidth != 0 ? result.resizedWidth : w,
            result.resizedHeight != 0 ? result.resizedHeight : h);
    GUI_scale = result.scale;
    GUI_windowWidth = result.windowWidth;
    GUI_windowHeight = result.windowHeight;
    logLine("Display: %d %d", GUI_windowWidth, GUI_windowHeight);
    logLine("Scale: %i, %0.2f", GUI_scale, static_cast<double>(GUI_mouseScale));
}

// A second root view ends the process. A width or height of -1 fills the logical window from x or
// y; for example, x 10 in a 1024-wide window gives 1014. The view is built with the raw arguments
// and only then resized.
GUI_View* GUI_CreateTopView(const char* title, int x, int y, int width, int height,
                            void (*drawCallback)(GUI_View*)) {
    if (GUI_TopView != nullptr) {
        logLine("GUI_TopView existed");
        std::printf("ERROR: GUI_TopView existed.\n");
        std::exit(1);
    }
    // An empty callback is left as a default-constructed std::function when none is given.
    GUI_View::DrawCallback draw;
    if (drawCallback != nullptr) {
        draw = drawCallback;
    }
    GUI_TopView = new GUI_View(nullptr, title, x, y, width, height, cWhite, draw, nullptr);
    if (width == -1) {
        width = GUI_windowWidth - x;
    }
    if (height == -1) {
        height = GUI_windowHeight - y;
    }
    GUI_TopView->resize(width, height);
    GUI_TopView->setMargin(0, 0, 0, 0);
    GUI_TopView->setPadding(0, 0, 0, 0);
    GUI_TopView->setBorder(0);
    GUI_TopView->setBackgroundColor(cWhite);
    return GUI_TopView;
}

// The root view goes first. Smart textures are released while the renderer still exists, then the
// renderer, then the window. Each pointer is cleared, so a second call does nothing.
void GUI_Quit() {
    if (GUI_TopView != nullptr) {
        delete GUI_TopView;
        GUI_TopView = nullptr;
    }
    if (GUI_renderer != nullptr) {
        SDLSmartTexture::releaseTextures();
        SDL_DestroyRenderer(GUI_renderer);
        GUI_renderer = nullptr;
    }
    if (GUI_window != nullptr) {
        SDL_DestroyWindow(GUI_window);
        GUI_window = nullptr;
    }
}

// The frame-rate label and fonts are freed after the window, but before TTF_Quit, because they
// belong to the toolkit.
void SDL_GUI_Exit() {
    logLine("SDL_GUI Exit");
    SDLNet_Quit();
    GUI_Quit();
    // Fonts and the frame-rate label are the toolkit's own: released before SDL2_ttf goes.
    GUI_DeleteFrameRateLabel();
    GUI_CloseFonts();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

// Lets drawing code skip its work, with a log line, when no renderer has been created yet.
bool GUI_CheckRenderer() {
    if (GUI_renderer != nullptr) {
        return true;
    }
    logLine("Uninitialized Renderer access denied.");
    return false;
}
