#pragma once
// The tool-box tabs in a real (offscreen) window tall enough for a whole
// page, over a resource folder holding the fonts the build writes, with a
// layer list stood in for by the document hooks: the rows are the document's
// objects and one int is the selection. Tests press controls, step frames,
// read what the document holds and save the pages as PNG for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AppState.h"
#include "GUI_Events.h"
#include "GUI_Fonts.h"
#include "GUI_FrameRateLabel.h"
#include "GUI_Init.h"
#include "GUI_MainLoop.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"
#include "GUI_WindowPrimitives.h"
#include "OXSF_FontList.h"
#include "PES/CSVImport.h"
#include "PES/PESDocument.h"
#include "PES/PESDocumentHooks.h"
#include "PESResourcePath.h"
#include "UIView/PES_CSVBox.h"
#include "UIView/PES_EffectDialog.h"
#include "UIView/PES_ParameterBox.h"
#include "UIView/PES_ScalableFontBox.h"
#include "UIView/PES_TabShell.h"
#include "support/TestEnvironment.h"
#include "wkFilePath.h"

namespace tabs_test {

constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 640;
constexpr int kToolBoxWidth = 240;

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

// The resource folder of the test process, with the built fonts and their icons.
inline void installResources() {
    namespace fs = boost::filesystem;
    const std::string prefs = testing_support::temporaryHome() + "/prefs/";
    fs::create_directories(prefs);
    std::strncpy(pref_path, prefs.c_str(), kPrefPathCapacity - 1);
    __pes_resource_path_init();
    const fs::path resources = getPESResourcePath();
    for (const char* folder : {"OXSF", "OXSFIcon"}) {
        fs::create_directories(resources / folder);
        for (const fs::directory_entry& e : fs::directory_iterator(buildFolder() + "/content/" + folder)) {
            fs::copy_file(e.path(), resources / folder / e.path().filename(), fs::copy_option::overwrite_if_exists);
        }
    }
}

inline void startOnce() {
    if (started) return;
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    ASSERT_EQ(SDL_GUI_Init(), 0);
    wkSetDataPathRoot(buildFolder() + "/data/");
    ASSERT_NE(GUI_CreateWindow("tabs test", kWindowWidth, kWindowHeight, false, -1, -1, 0), nullptr);
    ASSERT_TRUE(GUI_InitFontAwesomeTexture());
    installResources();
    started = true;
}

}  // namespace detail

// The layer list as the document sees it.
struct FakeLayerList {
    int selected = -1;
    int selections = 0;           // selectLayer calls
    std::vector<int> rendered;    // rows whose thumbnails were drawn
    std::vector<std::string> titles;
};

class TabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        detail::startOnce();
        wkSetDataPathRoot(buildFolder() + "/data/");
        root = GUI_CreateTopView("GUI", 0, 0, GUI_windowWidth, GUI_windowHeight, nullptr);
        root->setBackgroundColor(cWhite);
        root->setBorder(0);
        toolBox = GUI_View::createView(root, "ToolBox", 0, 0, kToolBoxWidth, kWindowHeight);
        toolBox->setBackgroundColor(SDL_Color{0xEE, 0xF0, 0xF4, 0xFF});
        toolBox->setBorder(0);
        toolBox->draggable = false;

        PESDocumentHooks& h = pesDocumentHooks;
        h.selectedLayer = [this] { return list.selected; };
        h.selectLayer = [this](int row) {
            list.selected = row;
            ++list.selections;
            PES_UpdateScalableFontBox();
        };
        h.insertLayerRow = [this](int row, const std::string& title) {
            list.titles.insert(list.titles.begin() + row, title);
        };
        h.renderLayer = [this](int row) { list.rendered.push_back(row); };
        tabShellHooks().enableInput = [this](bool on) { inputSwitches.push_back(on); };

        numOXSFFile = 0;  // as at start-up: the tab is built before the fonts are listed
        PES_CreateScalableFontBox(toolBox);
        PES_CreateParameterBox(toolBox);
        PES_CreateCSVBox(toolBox);
        PES_HideCSVBox();  // the tool box opens on the scalable-text page
        updateOXSFList();
        stepFrame(2);
    }

    void TearDown() override {
        GUI_SetModal(nullptr, true);
        GUI_mouseCapturedWindow = nullptr;
        GUI_ClearMessages();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        delete GUI_TopView;
        GUI_TopView = nullptr;
        gui::Events()->reset();
        pesDocumentHooks = PESDocumentHooks();
        tabShellHooks() = TabShellHooks();
        pesdataList.clear();
        mergeData.clear();
        presetData.clear();
        bEffectDialogOpen = false;
    }

    void stepFrame(int frames = 1) {
        for (int i = 0; i < frames; ++i) doGuiLoop();
    }

    // A click at the centre of the view (window coordinates).
    void click(GUI_View* view) {
        const int x = view->area.x + view->area.w / 2;
        const int y = view->area.y + view->area.h / 2;
        route(SDL_MOUSEBUTTONDOWN, x, y);
        route(SDL_MOUSEBUTTONUP, x, y);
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

    // The frame, or its left part, as "<build>/tabs-frames/<name>.png".
    void saveFrame(const std::string& name, int width = kWindowWidth) {
        const std::string folder = buildFolder() + "/tabs-frames";
        boost::filesystem::create_directories(folder);
        SDL_RenderSetViewport(GUI_renderer, nullptr);
        SDL_RenderSetClipRect(GUI_renderer, nullptr);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, kWindowHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(shot, nullptr);
        const SDL_Rect part{0, 0, width, kWindowHeight};
        SDL_RenderReadPixels(GUI_renderer, &part, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
        EXPECT_EQ(IMG_SavePNG(shot, (folder + "/" + name + ".png").c_str()), 0);
        SDL_FreeSurface(shot);
    }

    // Types the text and adds it with the controls as they are.
    PESData& addText(const std::string& text) {
        scalableText->setText(text);
        PES_AddScalableText();
        return pesdataList.back();
    }

    GUI_View* root = nullptr;
    GUI_View* toolBox = nullptr;
    FakeLayerList list;
    std::vector<bool> inputSwitches;
};

// Longest stitch of the object that is not a jump, design units.
inline float longestStitch(const PESData& object) {
    float longest = 0;
    for (const StitchBlock& block : object.blocks) {
        for (size_t i = 1; i < block.stitches.size(); ++i) {
            if (block.stitches[i].jump) continue;
            const float dx = block.stitches[i].x - block.stitches[i - 1].x;
            const float dy = block.stitches[i].y - block.stitches[i - 1].y;
            longest = std::max(longest, std::sqrt(dx * dx + dy * dy));
        }
    }
    return longest;
}

}  // namespace tabs_test
