#pragma once
// The main window's bars and tool box in a real (offscreen) window tall
// enough for the optional panels, with an empty document. Tests build the
// panels they need into the tool box, drive their widgets as a user would
// (menus opened and rows chosen, fields typed, sliders released), read what
// the document and the undo history hold and save frames as PNG.
#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "GUI_Dropdown.h"
#include "GUI_Events.h"
#include "GUI_Init.h"
#include "GUI_List.h"
#include "GUI_LocalAddress.h"
#include "GUI_MainLoop.h"
#include "GUI_Slider.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"
#include "GUI_WindowPrimitives.h"
#include "LayerList.h"
#include "MainWindow.h"
#include "PES/PESDocument.h"
#include "PESView.h"
#include "ShellHooks.h"
#include "UIBar/StatusBar.h"
#include "UIBar/ToolBox.h"
#include "UIBar/TopBar.h"
#include "UIView/PES_CSVBox.h"
#include "UIView/PES_EmoticonPicker.h"
#include "UIView/PES_ParameterBox.h"
#include "UIView/PES_ScalableFontBox.h"
#include "UndoRedo.h"
#include "support/TestEnvironment.h"
#include "wkFilePath.h"

namespace panels_test {

// Logical units; tall enough for the effect panel to start expanded.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 800;

inline std::string buildFolder() { return MARUVEL_BINARY_DIR; }

namespace detail {

inline bool started = false;

class Environment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!started) return;
        PES_FreeEmoticonThumbnails();
        GUI_DeleteFontAwesomeTexture();
        SDL_GUI_Exit();
        started = false;
    }
};

inline ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

inline void startOnce() {
    if (started) return;
    // Keeps the EGL driver SDL loads for the window loaded past SDL_Quit, so
    // the allocation it holds for its lifetime stays reachable.
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    ASSERT_EQ(SDL_GUI_Init(), 0);
    wkSetDataPathRoot(buildFolder() + "/data/");
    ASSERT_NE(GUI_CreateWindow("panels test", kWindowWidth, kWindowHeight, false, -1, -1, 0), nullptr);
    ASSERT_TRUE(GUI_InitFontAwesomeTexture());
    started = true;
}

}  // namespace detail

class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        detail::startOnce();
        GUI_SetLocalAddressProbeTarget("127.0.0.1", 9);
        wkSetDataPathRoot(buildFolder() + "/data/");
        root = GUI_CreateTopView("GUI", 0, 0, GUI_windowWidth, GUI_windowHeight, nullptr);
        root->setBackgroundColor(cWhite);
        root->setBorder(0);
        pesdataList.clear();
        undoRedo.clear();
        hasClipboard = false;
        showPanel = true;
        topView = root;
        PES_InstallShellHooks();
        InitializePrefPath();
        PES_CreateTopBar();
        PES_CreateStatusBar();
        PES_CreateToolBox();
        stepFrame();
    }

    void TearDown() override {
        pesdataList.clear();
        undoRedo.clear();
        GUI_SetEventHook(nullptr);
        GUI_SetModal(nullptr, true);
        GUI_mouseCapturedWindow = nullptr;
        GUI_ClearMessages();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        delete GUI_TopView;
        GUI_TopView = nullptr;
        gui::Events()->reset();
        PES_ClearShellViews();
        layerList = nullptr;
        wkSetDataPathRoot(testing_support::temporaryDataFolder());
    }

    void stepFrame(int frames = 1) {
        for (int i = 0; i < frames; ++i) doGuiLoop();
    }

    // The tool box's own pages out of the way, as a host's panel tab would.
    void hideToolBoxPages() {
        PES_HideScalableFontBox();
        PES_HideParameterBox();
        PES_HideCSVBox();
    }

    // Drags the "Layers" label down by dy logical units, as the user does.
    void dragLayerLabel(int dy) {
        const int x = layerLabel->area.x + 10;
        const int y = layerLabel->area.y + layerLabel->area.h / 2;
        for (const auto& [type, at] : {std::pair<Uint32, int>{SDL_MOUSEBUTTONDOWN, y},
                                       {SDL_MOUSEMOTION, y + dy * GUI_scale}, {SDL_MOUSEBUTTONUP, y + dy * GUI_scale}}) {
            SDL_Event event;
            SDL_zero(event);
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.x = x;
                event.motion.y = at;
            } else {
                event.button.x = x;
                event.button.y = at;
                event.button.button = SDL_BUTTON_LEFT;
            }
            layerLabel->eventHandler(layerLabel, &event);
        }
    }

    // A layer and its row appended to the document; the row is not selected.
    void appendLayer(const PESData& object, const char* title = "layer") {
        pesdataList.push_back(object);
        GUI_ListCell* row = layerList->addCell(title);
        if (row == nullptr) return;
        PES_DecorateLayerRow(row);
        pesdataList.back().renderToTexture(row);
    }

    // Chooses a row as the user does: opens the menu and picks the row.
    static void choose(GUI_Dropdown* dropdown, int row) {
        ASSERT_NE(dropdown, nullptr);
        if (!dropdown->isOpen) dropdown->toggleDropdownMenu();
        ASSERT_NE(dropdown->menuList, nullptr);
        dropdown->menuList->selectChanged(row);
    }

    // A knob dragged to value and let go.
    static void dragSlider(GUI_Slider* slider, float value) {
        ASSERT_NE(slider, nullptr);
        slider->setValue(value, true);
        if (slider->onEndDrag) slider->onEndDrag(slider, slider->getValue());
    }

    // A press and release at a window point (physical pixels), routed at once.
    void clickAt(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event;
            SDL_zero(event);
            event.type = type;
            event.button.x = x;
            event.button.y = y;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            GUI_RouteEvent(&event);
        }
    }

    void click(GUI_View* view) {
        ASSERT_NE(view, nullptr);
        clickAt(view->area.x + view->area.w / 2, view->area.y + view->area.h / 2);
    }

    // The window as "<build>/panels-frames/<name>.png".
    void saveFrame(const std::string& name) {
        const std::string folder = buildFolder() + "/panels-frames";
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

    GUI_View* root = nullptr;
};

// A plain stitch design of one block per thread in `threads`, each a small
// square, side by side.
inline PESData stitchDesign(const std::vector<int>& threads) {
    PESData object;
    object.parameter.setType(PESData::ObjectStitch);
    int x = -100;
    for (int thread : threads) {
        StitchBlock block;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {40, 0}, {40, 40}, {0, 40}}) {
            block.addStitch(Stitch(x + dx, -20 + dy, false));
        }
        block.setColorFromIndex(thread);
        object.addStitchBlock(block);
        x += 50;
    }
    object.recalculate();
    object.storeMergedData();
    return object;
}

// The document's stitches as text, for before-and-after comparisons.
inline std::string stitchesOf(const PESData& object) {
    std::string out;
    for (const StitchBlock& block : object.blocks) {
        out += "#" + std::to_string(block.colorIndex) + ":";
        for (const Stitch& s : block.stitches) out += std::to_string(s.x) + "," + std::to_string(s.y) + " ";
    }
    return out;
}

}  // namespace panels_test
