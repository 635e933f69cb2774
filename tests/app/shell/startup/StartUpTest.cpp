// The program's start-up and shutdown in this process: a fresh home, the
// network pointed at a closed loopback port, the window as the user first
// sees it with the offline message in the program's own box, and a quit
// that ends the loop with status 0.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "app/shell/MainWindow.h"
#include "engine/core/wkFilePath.h"
#include "support/TestEnvironment.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

std::vector<char*> arguments(std::vector<std::string>& texts) {
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    return argv;
}

// The columns of a picture that hold ink (dark opaque pixels), from the first
// such column on: the shape of a line of text, wherever it was drawn.
std::vector<bool> inkColumns(SDL_Surface* picture) {
    std::vector<bool> columns;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    for (int x = 0; x < rgba->w; ++x) {
        bool ink = false;
        for (int y = 0; y < rgba->h && !ink; ++y) {
            const Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            ink = p[3] > 128 && p[0] + p[1] + p[2] < 3 * 100;
        }
        if (ink || !columns.empty()) columns.push_back(ink);
    }
    SDL_FreeSurface(rgba);
    while (!columns.empty() && !columns.back()) columns.pop_back();
    return columns;
}

SDL_Surface* screenRegion(const GUI_Rect& area) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderReadPixels(GUI_renderer, &rect, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    return shot;
}

// The text as the interface font draws it, black on white.
SDL_Surface* referenceText(const std::string& text) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(GUI_def_font, text.c_str(), SDL_Color{0, 0, 0, 255});
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, glyphs->w, glyphs->h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 255, 255, 255));
    SDL_BlitSurface(glyphs, nullptr, page, nullptr);
    SDL_FreeSurface(glyphs);
    return page;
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

    // Offline: the message is in the program's own box, its Thai drawn
    // glyph by glyph as the interface font draws it.
    auto* box = dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "No INTERNET connection");
    ASSERT_EQ(box->lineViews.size(), 1u);
    const std::string thai = "ไม่สามารถติดต่อ server ได้";
    EXPECT_EQ(box->lineViews[0]->title, thai);
    for (const char32_t c : {U'ไ', U'ม', U'่', U'ส', U'า', U'ร', U'ถ', U'ต', U'ิ', U'ด', U'อ', U'้'}) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(GUI_def_font, c)) << "no glyph for U+" << std::hex << int(c);
    }
    EXPECT_EQ(inkColumns(screenRegion(box->lineViews[0]->area)), inkColumns(referenceText(thai)));

    // OK takes the box away and gives the window back.
    ASSERT_EQ(box->buttonViews.size(), 1u);
    const GUI_Rect ok = box->buttonViews[0]->area;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = static_cast<Sint32>((ok.x + ok.w / 2) / GUI_mouseScale);
        click.button.y = static_cast<Sint32>((ok.y + ok.h / 2) / GUI_mouseScale);
        SDL_PushEvent(&click);
    }
    for (int i = 0; i < 3; ++i) doGuiLoop();
    EXPECT_EQ(GUI_modalWindow, nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PES_RunMainLoop();
    EXPECT_EQ(PES_Shutdown(), 0);
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
}

}  // namespace
