/*
 * Tests picture loading against files the tests write into a temporary data folder. The fixture
 * points the data path root at that folder, so relative names such as icons/wave.png reach the
 * files writePicture made. The tests cover the @2x file swap above scale 1, the log lines for
 * missing files, and loading textures from PNG bytes in memory. They also cover GUI_DecodePicture,
 * which reads a picture's declared size and refuses oversized ones before decoding.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "../ToolkitWindow.h"
#include "engine/core/wkFile.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

// Writes a w x h PNG into the test's data folder.
void writePicture(const std::string& relative, int w, int h) {
    // Parent folders are created first, since the PNG writer does not make them.
    const std::string path = testing_support::temporaryDataFolder() + relative;
    boost::filesystem::create_directories(boost::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Only the picture's size matters to the tests; the fill just gives it content.
    SDL_FillRect(surface, nullptr, 0xFF0000FF);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
}

int widthOf(SDL_Texture* texture) {
    // Starts at 0 so a failed query reports a zero width.
    int w = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
    return w;
}

class ImageLoadingTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Runs after the base SetUp, so the fixture's window and renderer exist before the data
        // root is redirected.
        wkSetDataPathRoot(testing_support::temporaryDataFolder());
    }
};

}  // namespace

TEST_F(ImageLoadingTest, DoubleResolutionPicturesArePickedAboveScaleOne) {
    writePicture("icons/wave.png", 8, 8);
    writePicture("icons/wave@2x.png", 16, 16);
    // Files of 8 and 16 pixels make it plain which of the two names was loaded.
    SDL_Texture* plain = GUI_LoadDITexture("icons/wave.png", GUI_renderer);
    EXPECT_EQ(widthOf(plain), 8);
    SDL_DestroyTexture(plain);
    const int saved = GUI_scale;
    // At scale 2 the loader asks for the @2x name instead; GUI_scale is restored before the checks
    // so a failure cannot leak the scale.
    GUI_scale = 2;
    SDL_Texture* sharp = GUI_LoadDITexture("icons/wave.png", GUI_renderer);
    GUI_scale = saved;
    EXPECT_EQ(widthOf(sharp), 16);
    SDL_DestroyTexture(sharp);
}

TEST_F(ImageLoadingTest, AMissingPictureIsLoggedWithTheChangedName) {
    testing_support::LogRecorder recorder;
    const int saved = GUI_scale;
    GUI_scale = 2;
    EXPECT_EQ(GUI_LoadDITexture("icons/none.png", GUI_renderer), nullptr);
    GUI_scale = saved;
    // The log shows the name after the @2x swap, not the name that was passed in.
    EXPECT_TRUE(recorder.contains("Load image icons/none@2x.png failed."));
    // GUI_LoadTexture and GUI_LoadImageAsSurface do not swap names, and each logs its own wording.
    EXPECT_EQ(GUI_LoadTexture("none.png", GUI_renderer), nullptr);
    EXPECT_TRUE(recorder.contains("Load image none.png failed."));
    EXPECT_EQ(GUI_LoadImageAsSurface("none.png"), nullptr);
    EXPECT_TRUE(recorder.contains("LoadImageAsSurface none.png failed."));
}

TEST_F(ImageLoadingTest, PngBytesBecomeATextureAndDamagedBytesAreRefused) {
    writePicture("bytes.png", 5, 3);
    const wkBuffer bytes = wkBufferFromFile(testing_support::temporaryDataFolder() + "bytes.png", true);
    SDL_Texture* texture =
        GUI_LoadTextureFromBuffer(reinterpret_cast<const unsigned char*>(bytes.getData()), static_cast<int>(bytes.size()));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(widthOf(texture), 5);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    // Textures made from a buffer are set to alpha blending.
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(texture);

    testing_support::LogRecorder recorder;
    const unsigned char damaged[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    EXPECT_EQ(GUI_LoadTextureFromBuffer(damaged, sizeof(damaged)), nullptr);
    // Bytes that only start like a PNG fail the decode, and the failure is logged.
    EXPECT_TRUE(recorder.contains("could not load"));
}

// Downloaded pictures decode in any format SDL_image reads, unless their
// header declares more pixels than a picture may have.
TEST_F(ImageLoadingTest, DownloadedPicturesAreCheckedBeforeTheyAreDecoded) {
    writePicture("download.png", 7, 4);
    const wkBuffer bytes = wkBufferFromFile(testing_support::temporaryDataFolder() + "download.png", true);
    // The size is passed as the buffer's size_t, with no cast to int as GUI_LoadTextureFromBuffer
    // needs.
    SDL_Surface* surface = GUI_DecodePicture(reinterpret_cast<const unsigned char*>(bytes.getData()), bytes.size());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 7);
    SDL_FreeSurface(surface);

    testing_support::LogRecorder recorder;
    // A GIF header of 60000 x 60000 pixels: 14 GB if it were decoded.
    const unsigned char huge[] = {'G', 'I', 'F', '8', '9', 'a', 0x60, 0xEA, 0x60, 0xEA, 0xF0, 0, 0, 0};
    EXPECT_EQ(GUI_DecodePicture(huge, sizeof(huge)), nullptr);
    // The log names the declared size, which is read from the header before any pixels are
    // decoded.
    EXPECT_TRUE(recorder.contains("60000 x 60000"));
    const unsigned char damaged[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    EXPECT_EQ(GUI_DecodePicture(damaged, sizeof(damaged)), nullptr);
    EXPECT_TRUE(recorder.contains("does not decode"));
}
