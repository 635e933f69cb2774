#pragma once
// The toolkit up in a real (offscreen) window for the whole test process,
// with the interface fonts of the build's data folder, and a fresh root view
// for every test. Tests push or route events, click views, step frames, read
// pixels back and record the message boxes instead of showing them; what
// they draw they save as PNG files in the build folder for a look.
//
// Every windowed test program of the toolkit and of the application builds
// its fixture on this one: it includes toolkit headers only, so that the
// toolkit's tests, which link the toolkit alone, share it too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/widgets/GUI_Events.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_LocalAddress.h"
#include "toolkit/widgets/GUI_FrameRateLabel.h"
#include "toolkit/widgets/GUI_Init.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "support/TestEnvironment.h"
#include "engine/core/wkFilePath.h"

namespace toolkit_testing {

// Window size of the toolkit's own tests, logical units (scale 1 offscreen).
constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 240;

// The build's data folder (fonts made at build time) as the data root.
inline std::string buildDataFolder() { return std::string(MARUVEL_BINARY_DIR) + "/data/"; }

// How a recorded message box is written down: each fixture keeps the form its tests compare.
using MessageBoxFormat =
    std::function<std::string(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons)>;

// Message boxes shown since the test began, as the fixture's format wrote them.
inline std::vector<std::string>& shownMessageBoxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

// A mouse event at a window point: a press or release is of `button`, a
// move holds the buttons of `held` (a mask) down.
inline SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 held = 0);

class ToolkitTest : public ::testing::Test {
protected:
    // A fixture of its own passes its window size (logical units) and the
    // folder of the build that saveFrame writes to.
    explicit ToolkitTest(int width = kWindowWidth, int height = kWindowHeight,
                         std::string frames = "toolkit-frames")
        : windowWidth(width), windowHeight(height), frameFolder(std::move(frames)) {}

    void SetUp() override;
    void TearDown() override;

    // One frame of the main loop.
    void stepFrame(int frames = 1);
    // Pixel of the last frame, window coordinates (physical).
    SDL_Color pixelAt(int x, int y);
    // The frame, or the part of it, as "<build>/<frameFolder>/<name>.png".
    void saveFrame(const std::string& name, const SDL_Rect* part = nullptr);
    // Pushes a mouse event onto SDL's queue (delivered by the next frame).
    void pushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    // Routes a mouse event at once, as the frame would.
    void routeMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    // A press and release of the left button, routed at once: at a window
    // point, or at the middle of the view.
    void click(int x, int y);
    void click(GUI_View* view);
    // Message boxes go to shownMessageBoxes() instead of the screen, until the test ends.
    void recordMessageBoxes(MessageBoxFormat format);

    GUI_View* root = nullptr;

private:
    int windowWidth;
    int windowHeight;
    std::string frameFolder;
};

// The newest child of a kind on the view (the open dialog, when one is), or null.
template <class T>
T* newestChild(GUI_View* parent) {
    if (parent == nullptr) return nullptr;
    for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
        if (auto* match = dynamic_cast<T*>(*it)) return match;
    }
    return nullptr;
}

}  // namespace toolkit_testing

// Same colour, all four channels.
inline bool operator==(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline bool operator!=(const SDL_Color& a, const SDL_Color& b) { return !(a == b); }
inline std::ostream& operator<<(std::ostream& out, const SDL_Color& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace toolkit_testing {

namespace detail {

inline bool toolkitStarted = false;

// What a fixture must release while the toolkit is still up (its textures).
inline std::vector<std::function<void()>>& shutdownSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

// Shuts the toolkit down once, after the last test, so that nothing leaks.
class ToolkitEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!toolkitStarted) {
            return;
        }
        for (const auto& step : shutdownSteps()) step();
        shutdownSteps().clear();
        GUI_DeleteFontAwesomeTexture();
        SDL_GUI_Exit();
        toolkitStarted = false;
    }
};

inline ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

// The window is made at the size the first fixture asks for.
inline void startToolkitOnce(int width = kWindowWidth, int height = kWindowHeight) {
    if (toolkitStarted) {
        return;
    }
    // The OpenGL window flag makes SDL load the system EGL driver and unload
    // it at SDL_Quit, losing the one allocation the driver keeps for its
    // lifetime. Holding the driver loaded keeps that allocation reachable.
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    ASSERT_EQ(SDL_GUI_Init(), 0);
    wkSetDataPathRoot(buildDataFolder());
    ASSERT_NE(GUI_CreateWindow("test", width, height, false, -1, -1, 0), nullptr);
    ASSERT_TRUE(GUI_InitFontAwesomeTexture());
    toolkitStarted = true;
}

inline MessageBoxFormat& messageBoxFormat() {
    static MessageBoxFormat format;
    return format;
}

inline int recordMessageBox(Uint32, const std::string& title, const std::string& message,
                            const std::vector<std::string>& buttons) {
    shownMessageBoxes().push_back(detail::messageBoxFormat()(title, message, buttons));
    return 0;
}

}  // namespace detail

// The window at a fixture's own size, in logical units: made so by the first
// test of the process, resized when another fixture of the process had it before.
inline void useWindowSize(int width, int height) {
    detail::startToolkitOnce(width, height);
    if (GUI_windowWidth == width && GUI_windowHeight == height) return;
    SDL_SetWindowSize(GUI_window, width, height);
    GUI_SetScaleParameters();
    // Dialogs close on a size change: this one is the fixture's, not the test's.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

// A fixture that needs something released before the toolkit shuts down
// registers it once.
inline void atToolkitShutdown(std::function<void()> step) { detail::shutdownSteps().push_back(std::move(step)); }

inline void ToolkitTest::SetUp() {
    useWindowSize(windowWidth, windowHeight);
    // The local-address probe aims at loopback, so no test asks for a route outside.
    GUI_SetLocalAddressProbeTarget("127.0.0.1", 9);
    wkSetDataPathRoot(buildDataFolder());
    shownMessageBoxes().clear();
    root = GUI_CreateTopView("GUI", 0, 0, GUI_windowWidth, GUI_windowHeight, nullptr);
    root->setBackgroundColor(cClear);
    root->setBorder(0);
}

inline void ToolkitTest::TearDown() {
    GUI_SetEventHook(nullptr);
    GUI_SetModal(nullptr, true);
    GUI_mouseCapturedWindow = nullptr;
    GUI_ClearMessages();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    delete GUI_TopView;
    GUI_TopView = nullptr;
    gui::Events()->reset();
    GUI_SetMessageBoxHandler(nullptr);
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
}

inline void ToolkitTest::stepFrame(int frames) {
    for (int i = 0; i < frames; ++i) {
        doGuiLoop();
    }
}

inline SDL_Color ToolkitTest::pixelAt(int x, int y) {
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(GUI_renderer, &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
    return SDL_Color{static_cast<Uint8>(pixel >> 24), static_cast<Uint8>(pixel >> 16),
                     static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel)};
}

inline void ToolkitTest::saveFrame(const std::string& name, const SDL_Rect* part) {
    const std::string folder = std::string(MARUVEL_BINARY_DIR) + "/" + frameFolder;
    boost::filesystem::create_directories(folder);
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(GUI_renderer, &width, &height);
    if (part != nullptr) {
        width = part->w;
        height = part->h;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(shot, nullptr);
    SDL_RenderReadPixels(GUI_renderer, part, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    EXPECT_EQ(IMG_SavePNG(shot, (folder + "/" + name + ".png").c_str()), 0);
    SDL_FreeSurface(shot);
}

inline SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button, Uint32 held) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = held;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return event;
}

inline void ToolkitTest::pushMouse(Uint32 type, int x, int y, Uint8 button) {
    SDL_Event event = mouseEvent(type, x, y, button);
    SDL_PushEvent(&event);
}

inline void ToolkitTest::routeMouse(Uint32 type, int x, int y, Uint8 button) {
    SDL_Event event = mouseEvent(type, x, y, button);
    GUI_RouteEvent(&event);
}

inline void ToolkitTest::click(int x, int y) {
    routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
    routeMouse(SDL_MOUSEBUTTONUP, x, y);
}

inline void ToolkitTest::click(GUI_View* view) {
    ASSERT_NE(view, nullptr);
    click(view->area.x + view->area.w / 2, view->area.y + view->area.h / 2);
}

inline void ToolkitTest::recordMessageBoxes(MessageBoxFormat format) {
    detail::messageBoxFormat() = std::move(format);
    GUI_SetMessageBoxHandler(detail::recordMessageBox);
}

}  // namespace toolkit_testing
