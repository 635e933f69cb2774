// The program's start-up with a settings file it did not write: a stored
// window the desktop cannot hold (SDL creates none past 16384, and none of
// a size that is not positive) still opens the window, fitted to the
// desktop, and the fitted geometry is what the file holds afterwards.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include "StartedProgram.h"
#include "engine/core/AppState.h"
#include "engine/core/PES_Config.h"

namespace {

using startup_testing::ApplicationStartUp;

TEST_F(ApplicationStartUp, StoredWindowTheDesktopCannotHoldStillOpensFitted) {
    struct Case {
        const char* window;
        bool maximized;
    };
    const Case cases[] = {
        {"0,0,20000,20000", false},
        {"-2147483648,-2147483648,2147483647,2147483647", false},
        {"40000,40000,16385,16385", true},
        {"10,10,-5,0", false},
    };
    const std::string config = std::string(pref_path) + "config.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        std::ofstream(config, std::ios::binary | std::ios::trunc)
            << "cacheVersion = 4.05.00\r\nwindow = " << c.window
            << "\r\nisWindowMaximized = " << (c.maximized ? "true" : "false") << "\r\n";
        start();
        ASSERT_NE(GUI_window, nullptr);
        SDL_DisplayMode desktop;
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(GUI_window, &x, &y);
        SDL_GetWindowSize(GUI_window, &w, &h);
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_LE(w, desktop.w);
        EXPECT_LE(h, desktop.h);
        EXPECT_GE(windowRect.x, 0);
        EXPECT_GE(windowRect.y, 0);
        EXPECT_LE(windowRect.x + windowRect.w, desktop.w);
        EXPECT_LE(windowRect.y + windowRect.h, desktop.h);
        EXPECT_GT(windowRect.w, 0);
        EXPECT_GT(windowRect.h, 0);
        std::ifstream saved(config, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find(c.window), std::string::npos) << text;
        shutDown();
    }
}

}  // namespace
