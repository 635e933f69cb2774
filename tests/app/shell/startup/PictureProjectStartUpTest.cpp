// A project whose first layer is a picture (the traced source) and whose
// second is a stitch layer, given on the command line: the program opens it
// at start-up, draws both rows and the stitches on the canvas, and neither
// refuses a thumbnail slot nor stops on a message box.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "app/canvas/PESView.h"
#include "app/canvas/PESViewInput.h"
#include "app/panels/LayerList.h"
#include "app/shell/MainWindow.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/PESDocument.h"
#include "engine/design/ProjectFile.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"
#include "toolkit/drawing/SDLSmartTexture.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

std::vector<std::string> boxes;

int recordBox(Uint32, const std::string& title, const std::string&, const std::vector<std::string>&) {
    boxes.push_back(title);
    return 0;
}

// A small pale-green PNG, the picture layer's bytes.
wkBuffer palePicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 240, 200, 255));
    const std::string path = testing_support::temporaryHome() + "/picture.png";
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    IMG_Quit();  // the program's start-up initialises the image library itself
    return wkBufferFromFile(path, true);
}

// A dense red patch of 200 x 200 units on the hoop centre.
PESData redPatch() {
    PESData object;
    object.parameter.setType(PESData::ObjectStitch);
    StitchBlock block;
    block.setColorFromIndex(5);
    for (int y = -100; y <= 100; y += 4) {
        block.addStitch(Stitch(-100, y, false));
        block.addStitch(Stitch(100, y + 2, false));
    }
    object.addStitchBlock(block);
    object.recalculate();
    return object;
}

TEST(PictureProjectStartUp, OpensAndDrawsAProjectThatStartsWithAPicture) {
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");

    PESData picture;
    picture.parameter.setType(PESData::ObjectPicture);
    picture.parameter.picture = palePicture();
    pesdataList = {picture, redPatch()};
    const std::string project = testing_support::temporaryHome() + "/traced.oxpj";
    ASSERT_TRUE(saveOXPJ(project));
    pesdataList.clear();

    GUI_SetMessageBoxHandler(recordBox);
    testing_support::LogRecorder log;
    std::vector<std::string> texts = {"maruvel",     "-content-server", "127.0.0.1",   "-content-port", "9",
                                      "-probe-host", "127.0.0.1",       "-probe-port", "9",             "-stick-subnet",
                                      "127.0.0.254.", "-address-probe", "127.0.0.1",   project};
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);
    for (int i = 0; i < 8; ++i) doGuiLoop();

    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectPicture);
    // Offline, the only box is the missing connection's.
    for (const std::string& title : boxes) EXPECT_EQ(title.find("Memory"), std::string::npos) << title;
    EXPECT_FALSE(log.contains("out of order"));
    // The stitch row has its own thumbnail in its own slot; the picture row
    // shows the picture and takes none.
    ASSERT_NE(layerList, nullptr);
    ASSERT_EQ(layerList->getSize(), 2);
    const std::shared_ptr<SDLSmartTexture> slot = SDLSmartTexture::get(1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(layerList->getCellAtIndex(1)->icon, slot->texture());
    EXPECT_EQ(SDLSmartTexture::get(0), nullptr);
    // The patch shows red on the canvas, over the picture.
    const SDL_Rect r = PES_CanvasObjectRect(pesdataList[1]);
    ASSERT_NE(pesView, nullptr);
    const int x = pesView->area.x + r.x + r.w / 2;
    const int y = pesView->area.y + r.y + r.h / 2;
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(GUI_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    EXPECT_GT(red, green + 40) << std::hex << pixel;
    EXPECT_GT(red, blue + 40) << std::hex << pixel;

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PES_RunMainLoop();
    EXPECT_EQ(PES_Shutdown(), 0);
    GUI_SetMessageBoxHandler(nullptr);
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
}

}  // namespace
