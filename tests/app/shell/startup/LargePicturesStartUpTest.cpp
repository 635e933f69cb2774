// A design of two photo-sized pictures of noise, as a user gets them in a
// project: a paste of one more picture is refused (the design's pictures
// have no room for it) with a box and nothing recorded, and saving it, its
// pictures stored as lossless as the canvas shows them, would pass what a
// design file may be: refused with a box, the project already at that path
// left as it was.
#include "UserActions.h"

#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "engine/design/DesignFileLimit.h"
#include "engine/design/PictureLimit.h"
#include "engine/design/UndoRedo.h"

namespace {

using namespace startup_testing;

// Two photo-sized pictures of noise in 256 colours: 98 million pixels, most
// of what one design's pictures may hold (a copy of either is more). The
// project keeps them as the user's files hold them, a byte a pixel; the
// canvas's copy, four bytes a pixel that do not compress, takes more than a
// design file may.
constexpr int kPictureWidth = 8192, kPictureHeight = 6000, kPictureCount = 2;

wkBuffer noisePng(uint32_t seed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 8, SDL_PIXELFORMAT_INDEX8);
    uint32_t state = seed;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    SDL_Color colours[256];
    for (SDL_Color& colour : colours) {
        const uint32_t rgb = next();
        colour = {static_cast<Uint8>(rgb), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb >> 16), 255};
    }
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 256);
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kPictureWidth; ++x) row[x] = static_cast<Uint8>(next());
    }
    const std::string path = workFolder() + "noise.png";
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    return wkBufferFromFile(path, true);
}

void writePicturesProject(const std::string& path) {
    std::vector<PESData> layers;
    for (int k = 0; k < kPictureCount; ++k) {
        PESData picture;
        picture.parameter.setType(PESData::ObjectPicture);
        picture.parameter.picture = noisePng(0x9E3779B9u + k);
        layers.push_back(std::move(picture));
    }
    pesdataList = std::move(layers);
    ASSERT_TRUE(saveOXPJ(path));
    pesdataList.clear();
    IMG_Quit();  // the program's start-up initialises the image library itself
}

class LargePictures : public UserSession {};

TEST_F(LargePictures, APasteBeyondThePicturesRoomAndASaveBeyondTheFileLimitAreRefusedWithNothingChanged) {
    const std::string project = documents() + "pictures.oxpj";
    writePicturesProject(project);
    ASSERT_FALSE(HasFatalFailure());
    const wkBuffer written = wkBufferFromFile(project, true);
    ASSERT_LT(written.size(), kMaxDesignFileBytes);
    start();
    recordedBoxes().clear();  // offline: the start-up's notice of no connection
    open("pictures.oxpj");
    ASSERT_EQ(pesdataList.size(), static_cast<size_t>(kPictureCount));
    ASSERT_TRUE(recordedBoxes().empty()) << recordedBoxes().front();

    // Paste: the design's pictures have no room for a copy of one of them.
    selectLayer(0);
    ASSERT_FALSE(HasFatalFailure());
    menu(MenuEditLayer, MenuCopy);
    const size_t undoSteps = undoRedo.undoCount();
    const std::string topCommand = undoRedo.getUndoName();
    menu(MenuEditLayer, MenuPaste);
    ASSERT_EQ(recordedBoxes().size(), 1u);
    EXPECT_EQ(recordedBoxes()[0].rfind("Paste: ", 0), 0u) << recordedBoxes()[0];
    EXPECT_EQ(pesdataList.size(), static_cast<size_t>(kPictureCount));
    EXPECT_EQ(undoRedo.undoCount(), undoSteps);
    EXPECT_EQ(undoRedo.getUndoName(), topCommand);
    EXPECT_NE(undoRedo.getUndoName(), "Paste");

    // Save over the project it came from.
    recordedBoxes().clear();
    menu(MenuSave);
    typeFileName("pictures.oxpj");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(recordedBoxes().size(), 1u);
    EXPECT_EQ(recordedBoxes()[0].rfind("Save: ", 0), 0u) << recordedBoxes()[0];
    EXPECT_NE(recordedBoxes()[0].find("pictures.oxpj was not saved: the project would be larger than the 256 MB"),
              std::string::npos)
        << recordedBoxes()[0];
    const wkBuffer after = wkBufferFromFile(project, true);
    EXPECT_TRUE(after.size() == written.size() &&
                std::equal(after.getData(), after.getData() + after.size(), written.getData()))
        << "the project on disk changed";
    EXPECT_FALSE(boost::filesystem::exists(documents() + "pictures.pes"));
}

}  // namespace
