/*
 * Tests GUI_Image views on the fixture's window. Pictures scale to fit their view from the
 * top-left corner, and a view with no size takes its picture's size. A downloaded picture replaces
 * the old one through a fetcher the test installs. That fetcher only queues each completion
 * callback in pending, so the test decides when a reply arrives and can run it after the view is
 * deleted.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../ToolkitWindow.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "support/TestEnvironment.h"
#include "toolkit/drawing/GUI_Image.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

SDL_Texture* redPicture(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
    // The surface can be freed because the texture keeps its own copy of the pixels.
    SDL_FreeSurface(surface);
    return texture;
}

std::vector<std::function<void(const wkBuffer&)>> pending;
// Ignores host, port and path and only keeps the callback, so no network is used.
void queueFetch(const std::string&, int, const std::string&, std::function<void(const wkBuffer&)> done) {
    pending.push_back(std::move(done));
}

wkBuffer pngBytes(int w, int h) {
    const std::string path = testing_support::temporaryDataFolder() + "fetched.png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return wkBufferFromFile(path, true);
}

}  // namespace

// The 200 x 100 picture in a 100 x 100 view scales by the smaller ratio, 0.5, to 100 x 50. The 50
// x 50 picture in a 200 x 100 view scales by 2 to 100 x 100, so pictures grow as well as shrink.
TEST_F(ToolkitTest, PicturesScaleToFitFromTheTopLeftCorner) {
    root->setBackgroundColor(cWhite);
    auto* wide = new GUI_Image(root, redPicture(200, 100), 0, 0, 100, 100);
    auto* small = new GUI_Image(root, redPicture(50, 50), 110, 0, 200, 100);
    stepFrame();
    saveFrame("image-views");
    EXPECT_EQ(pixelAt(99, 49), cRed);
    EXPECT_EQ(pixelAt(50, 50), cWhite);
    EXPECT_EQ(pixelAt(110 + 99, 99), cRed);
    EXPECT_EQ(pixelAt(110 + 101, 50), cWhite);
    (void)wide;
    (void)small;

    const int saved = GUI_scale;
    GUI_scale = 2;
    // A zero size takes the picture's pixel size as is, with no division by GUI_scale at scale 2.
    GUI_Image natural(nullptr, redPicture(64, 32), 10, 10, 0, 0);
    GUI_scale = saved;
    EXPECT_EQ(natural.area.w, 64);
    EXPECT_EQ(natural.area.h, 32);
}

TEST_F(ToolkitTest, ADownloadedPictureReplacesTheOldOneUnlessTheViewIsGone) {
    pending.clear();
    // Each later download call adds one callback to pending.
    GUI_SetImageFetcher(queueFetch);
    auto* image = new GUI_Image(root, redPicture(10, 10), 0, 0, 50, 50);
    image->download("127.0.0.1", 8080, "/picture.png");
    ASSERT_EQ(pending.size(), 1u);
    pending[0](pngBytes(20, 30));
    // The new 20 x 30 picture replaces the 10 x 10 one in iconRect.
    EXPECT_EQ(image->iconRect.w, 20);
    EXPECT_EQ(image->area.w, 50);  // the view keeps its size

    image->download("127.0.0.1", 8080, "/late.png");
    delete image;
    pending[1](pngBytes(5, 5));  // arrives after the view went: ignored
    // The fetcher is cleared so later tests do not queue into pending.
    GUI_SetImageFetcher(nullptr);
}
