// The program's start-up and shutdown in this process: a fresh home, the
// network pointed at a closed loopback port, the window as the user first
// sees it, and a quit that ends the loop with status 0.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "GUI_MainLoop.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"
#include "MainWindow.h"
#include "support/TestEnvironment.h"
#include "wkFilePath.h"

namespace {

std::vector<char*> arguments(std::vector<std::string>& texts) {
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    return argv;
}

TEST(StartUp, OpensTheMainWindowInAFreshHomeAndQuitsWithStatusZero) {
    // The OpenGL window makes SDL load the system EGL driver and unload it
    // at SDL_Quit, losing the one allocation the driver keeps for its
    // lifetime; holding the driver loaded keeps that allocation reachable.
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");
    // Port 9 on loopback: nothing listens, so the resource dialog closes at once.
    std::vector<std::string> texts = {"maruvel",         "-content-server", "127.0.0.1",  "-content-port",
                                      "9",               "-probe-host",     "127.0.0.1",  "-probe-port",
                                      "9",               "-stick-subnet",   "127.0.0.254.", "-address-probe", "127.0.0.1"};
    std::vector<char*> argv = arguments(texts);
    ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);

    ASSERT_NE(GUI_window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(GUI_window), "Vorn Maruvel 4.0");
    int minW = 0, minH = 0, w = 0, h = 0;
    SDL_GetWindowMinimumSize(GUI_window, &minW, &minH);
    SDL_GetWindowSize(GUI_window, &w, &h);
    EXPECT_EQ(minW, 1024);
    EXPECT_EQ(minH, 723);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    std::string prefs = pref_path;
    ASSERT_FALSE(prefs.empty());
    EXPECT_EQ(prefs.back(), '/');
    EXPECT_EQ(prefs.rfind(testing_support::temporaryHome(), 0), 0u) << prefs;
    EXPECT_TRUE(boost::filesystem::exists(prefs + "config.ini"));
    EXPECT_FALSE(bVornStickConnected);
    ASSERT_NE(topBar, nullptr);
    ASSERT_NE(bottomBar, nullptr);
    EXPECT_EQ(topBar->getViewHeight(), 36);
    EXPECT_EQ(bottomBar->getViewHeight(), 20);

    // A few frames: the resource dialog closes, the batch pass runs on an
    // empty command line; then the quit event ends the loop.
    for (int i = 0; i < 5; ++i) doGuiLoop();
    // The first frame the user sees, for a look.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(GUI_renderer, &width, &height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    boost::filesystem::create_directories(std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames");
    EXPECT_EQ(IMG_SavePNG(shot, (std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames/startup.png").c_str()), 0);
    SDL_FreeSurface(shot);
    EXPECT_EQ(GUI_modalWindow, nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PES_RunMainLoop();
    EXPECT_EQ(PES_Shutdown(), 0);
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
}

}  // namespace
