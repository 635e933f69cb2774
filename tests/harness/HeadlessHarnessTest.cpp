/*
 * Checks that tests run isolated from the user's machine. HOME must be the support code's
 * temporary folder, and SDL must draw with its software renderer into a hidden window when no
 * display is present.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestEnvironment.h"

TEST(HeadlessHarness, HomeIsATemporaryFolderOfItsOwn) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(std::string(home), testing_support::temporaryHome());
    EXPECT_NE(std::string(home).find("maruvel-test-"), std::string::npos);
}

TEST(HeadlessHarness, SoftwareRendererDrawsWithoutADisplay) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("harness", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(renderer, 100, 149, 237, 255);
    SDL_RenderClear(renderer);
    Uint32 pixel = 0;
    SDL_Rect one{3, 3, 1, 1};
    // RGBA8888 puts red in the top byte, so the clear colour 100, 149, 237, 255 reads back as
    // 0x64, 0x95, 0xED, 0xFF.
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4), 0);
    EXPECT_EQ(pixel, 0x6495EDFFu);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
