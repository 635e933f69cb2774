#pragma once
// The toolkit up in a real (offscreen) window for the whole test process,
// with the interface fonts of the build's data folder, and a fresh root view
// for every test. Tests push events, step frames and read pixels back; what
// they draw they save as PNG files in the build folder for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <string>

#include "GUI_Events.h"
#include "GUI_Fonts.h"
#include "GUI_LocalAddress.h"
#include "GUI_FrameRateLabel.h"
#include "GUI_Init.h"
#include "GUI_MainLoop.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"
#include "GUI_WindowPrimitives.h"
#include "support/TestEnvironment.h"
#include "wkFilePath.h"

namespace toolkit_testing {

// Window size of the test process, logical units (scale 1 offscreen).
constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 240;

// The build's data folder (fonts made at build time) as the data root.
inline std::string buildDataFolder() { return std::string(MARUVEL_BINARY_DIR) + "/data/"; }

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of the main loop.
    void stepFrame(int frames = 1);
    // Pixel of the last frame, window coordinates (physical).
    SDL_Color pixelAt(int x, int y);
    // The frame as "<build>/toolkit-frames/<name>.png".
    void saveFrame(const std::string& name);
    // Pushes a mouse event onto SDL's queue (delivered by the next frame).
    void pushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    // Routes a mouse event at once, as the frame would.
    void routeMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT);

    GUI_View* root = nullptr;
};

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

// Shuts the toolkit down once, after the last test, so that nothing leaks.
class ToolkitEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!toolkitStarted) {
            return;
        }
        GUI_DeleteFontAwesomeTexture();
        SDL_GUI_Exit();
        toolkitStarted = false;
    }
};

inline ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

inline void startToolkitOnce() {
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
    ASSERT_NE(GUI_CreateWindow("toolkit test", kWindowWidth, kWindowHeight, false, -1, -1, 0), nullptr);
    ASSERT_TRUE(GUI_InitFontAwesomeTexture());
    toolkitStarted = true;
}

}  // namespace detail

inline void ToolkitTest::SetUp() {
    detail::startToolkitOnce();
    // The local-address probe aims at loopback, so no test asks for a route outside.
    GUI_SetLocalAddressProbeTarget("127.0.0.1", 9);
    wkSetDataPathRoot(buildDataFolder());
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

inline void ToolkitTest::saveFrame(const std::string& name) {
    const std::string folder = std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames";
    boost::filesystem::create_directories(folder);
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(GUI_renderer, &width, &height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(shot, nullptr);
    SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    EXPECT_EQ(IMG_SavePNG(shot, (folder + "/" + name + ".png").c_str()), 0);
    SDL_FreeSurface(shot);
}

namespace detail {
inline SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return event;
}
}  // namespace detail

inline void ToolkitTest::pushMouse(Uint32 type, int x, int y, Uint8 button) {
    SDL_Event event = detail::mouseEvent(type, x, y, button);
    SDL_PushEvent(&event);
}

inline void ToolkitTest::routeMouse(Uint32 type, int x, int y, Uint8 button) {
    SDL_Event event = detail::mouseEvent(type, x, y, button);
    GUI_RouteEvent(&event);
}

}  // namespace toolkit_testing
