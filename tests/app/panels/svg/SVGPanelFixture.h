#pragma once
// The main window's bars and tool box in a real (offscreen) window large
// enough for the tool box's stroke and fill controls and the floating
// dialogs beside it, over a resource folder with one TrueType font copied
// from the system at test time. Torn down after every test.
#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <string>

#include "AppGlobals.h"
#include "GUI_Events.h"
#include "GUI_Fonts.h"
#include "GUI_FrameRateLabel.h"
#include "GUI_Init.h"
#include "GUI_List.h"
#include "GUI_MainLoop.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"
#include "GUI_WindowPrimitives.h"
#include "LayerList.h"
#include "MainWindow.h"
#include "PES/PESDocument.h"
#include "PESResourcePath.h"
#include "ShellHooks.h"
#include "UIBar/StatusBar.h"
#include "UIBar/ToolBox.h"
#include "UIBar/TopBar.h"
#include "UIView/PES_CSVBox.h"
#include "UIView/PES_ParameterBox.h"
#include "UIView/PES_SVGBox.h"
#include "UIView/PES_ScalableFontBox.h"
#include "GUI_Label.h"
#include "support/TestEnvironment.h"
#include "wkBuffer.h"
#include "wkFilePath.h"

namespace svg_panel_test {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 723;
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::string buildFolder() { return MARUVEL_BINARY_DIR; }

namespace detail {

inline bool started = false;

class Environment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!started) return;
        GUI_DeleteFontAwesomeTexture();
        GUI_DeleteFrameRateLabel();
        GUI_Quit();
        GUI_CloseFonts();
        SDLNet_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        started = false;
    }
};

inline ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

// The resource folder of the test process with one font in "TTF_Font".
inline void installFont() {
    namespace fs = boost::filesystem;
    InitializePrefPath();
    __pes_resource_path_init();
    const fs::path folder = fs::path(getPESResourcePath()) / "TTF_Font";
    fs::create_directories(folder);
    ASSERT_TRUE(fs::exists(kSystemFont)) << "the test font comes from fonts-dejavu-core";
    fs::copy_file(kSystemFont, folder / "DejaVuSans.ttf", fs::copy_option::overwrite_if_exists);
}

inline void startOnce() {
    if (started) return;
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    ASSERT_EQ(SDL_GUI_Init(), 0);
    wkSetDataPathRoot(buildFolder() + "/data/");
    ASSERT_NE(GUI_CreateWindow("svg panel test", kWindowWidth, kWindowHeight, false, -1, -1, 0), nullptr);
    ASSERT_TRUE(GUI_InitFontAwesomeTexture());
    installFont();
    started = true;
}

}  // namespace detail

// Two outlined and filled shapes side by side, 40 x 30 mm and 30 mm round.
inline const char* kTwoShapes =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">"
    "<rect x=\"100\" y=\"100\" width=\"400\" height=\"300\" fill=\"#ff0000\" stroke=\"#0000ff\" stroke-width=\"2\"/>"
    "<circle cx=\"700\" cy=\"250\" r=\"150\" fill=\"#00a000\" stroke=\"#000000\" stroke-width=\"2\"/>"
    "</svg>";

class SVGPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        detail::startOnce();
        wkSetDataPathRoot(buildFolder() + "/data/");
        pesdataList.clear();
        undoRedo.clear();
        showPanel = true;
        root = GUI_CreateTopView("GUI", 0, 0, GUI_windowWidth, GUI_windowHeight, nullptr);
        root->setBackgroundColor(cWhite);
        root->setBorder(0);
        topView = root;
        PES_InstallShellHooks();
        PES_CreateTopBar();
        PES_CreateStatusBar();
        PES_CreateToolBox();
        stepFrame();
    }

    void TearDown() override {
        GUI_SetModal(nullptr, true);
        GUI_mouseCapturedWindow = nullptr;
        GUI_ClearMessages();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        delete GUI_TopView;
        GUI_TopView = nullptr;
        gui::Events()->reset();
        PES_ClearShellViews();
        layerList = nullptr;
        pesdataList.clear();
        undoRedo.clear();
    }

    void stepFrame(int frames = 1) {
        for (int i = 0; i < frames; ++i) doGuiLoop();
    }

    void route(Uint32 type, int x, int y) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        event.button.x = x;
        event.button.y = y;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        GUI_RouteEvent(&event);
    }

    // A click at the centre of the view, as the user makes it.
    void click(GUI_View* view) {
        const int x = view->area.x + view->area.w / 2;
        const int y = view->area.y + view->area.h / 2;
        route(SDL_MOUSEBUTTONDOWN, x, y);
        route(SDL_MOUSEBUTTONUP, x, y);
    }

    // What a window with a stroke and fill tab does when the tab is chosen:
    // the other pages go and the panel shows. The layers label is dragged
    // below the panel, as a user would, so that the frames show it whole.
    void chooseSVGTab() {
        PES_HideScalableFontBox();
        PES_HideParameterBox();
        PES_HideCSVBox();
        PES_ShowSVGBox();
        stepFrame(2);
        const int x = layerLabel->area.x + 4;  // left of the drop-downs lying over the label
        const int y = layerLabel->area.y + layerLabel->area.h / 2;
        const int below = toolBox->area.y + 520;
        route(SDL_MOUSEBUTTONDOWN, x, y);
        SDL_Event motion;
        SDL_zero(motion);
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = below;
        GUI_RouteEvent(&motion);
        route(SDL_MOUSEBUTTONUP, x, below);
        stepFrame(2);
    }

    // The whole window as "<build>/svg-panel-frames/<name>.png".
    void saveFrame(const std::string& name) {
        const std::string folder = buildFolder() + "/svg-panel-frames";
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

    // The two shapes as a vector layer inserted after the selected one (and selected).
    int addShapesLayer(const std::string& title = "shapes") {
        PESData object;
        object.parameter.setType(PESData::ObjectVector);
        object.parameter.text = title;
        wkBuffer bytes;
        bytes.set(kTwoShapes, std::strlen(kTwoShapes));
        object.loadSVGFromBuffer(bytes, true, false);
        return insertLayer(object);
    }

    GUI_View* root = nullptr;
};

// Stitches of all blocks, jumps included.
inline size_t stitchTotal(const PESData& object) {
    size_t total = 0;
    for (const StitchBlock& block : object.blocks) total += block.stitches.size();
    return total;
}

// Stitches of the stroke blocks (the second half), and of the fill blocks.
inline size_t strokeStitches(const PESData& object) {
    size_t total = 0;
    for (size_t b = object.blocks.size() / 2; b < object.blocks.size(); ++b) total += object.blocks[b].stitches.size();
    return total;
}
inline size_t fillStitches(const PESData& object) { return stitchTotal(object) - strokeStitches(object); }

// Every stitch position in order, to tell two stitch runs apart.
inline std::vector<std::pair<int, int>> stitchPoints(const PESData& object) {
    std::vector<std::pair<int, int>> points;
    for (const StitchBlock& block : object.blocks) {
        for (const Stitch& s : block.stitches) points.emplace_back(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    return points;
}

}  // namespace svg_panel_test
