#pragma once
// One offscreen window per test program for the dialogs: the toolkit
// started once, the data folder of the build (interface fonts), a fresh
// root view per test, message boxes recorded, the layer list stood in for by
// the document hooks, and helpers to step frames, click views and save the
// frame as "<build>/dialog-frames/<name>.png" for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "GUI_Events.h"
#include "GUI_Fonts.h"
#include "GUI_FrameRateLabel.h"
#include "GUI_Init.h"
#include "GUI_MainLoop.h"
#include "GUI_MessageBox.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"
#include "GUI_WindowPrimitives.h"
#include "PES/PESDocument.h"
#include "PES/PESDocumentHooks.h"
#include "wkFilePath.h"

namespace dialog_test {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

inline std::string buildFolder() { return MARUVEL_BINARY_DIR; }

// Message boxes shown, as "title|message".
inline std::vector<std::string>& messageBoxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

inline int recordMessageBox(Uint32, const std::string& title, const std::string& message,
                            const std::vector<std::string>&) {
    messageBoxes().push_back(title + "|" + message);
    return 0;
}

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

inline void startOnce() {
    if (started) return;
    // Holding the system EGL driver keeps its one lifetime allocation reachable.
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    ASSERT_EQ(SDL_GUI_Init(), 0);
    wkSetDataPathRoot(buildFolder() + "/data/");
    ASSERT_NE(GUI_CreateWindow("dialog test", kWindowWidth, kWindowHeight, false, -1, -1, 0), nullptr);
    ASSERT_TRUE(GUI_InitFontAwesomeTexture());
    started = true;
}

}  // namespace detail

// The layer list as the document sees it.
struct FakeLayerList {
    int selected = -1;
    std::vector<std::string> titles;
    std::vector<int> rendered;
};

class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        detail::startOnce();
        wkSetDataPathRoot(buildFolder() + "/data/");
        GUI_SetMessageBoxHandler(recordMessageBox);
        messageBoxes().clear();
        root = GUI_CreateTopView("GUI", 0, 0, GUI_windowWidth, GUI_windowHeight, nullptr);
        root->setBackgroundColor(SDL_Color{0xEE, 0xF0, 0xF4, 0xFF});
        root->setBorder(0);
        PESDocumentHooks& h = pesDocumentHooks;
        h.selectedLayer = [this] { return layers.selected; };
        h.selectLayer = [this](int row) { layers.selected = row; };
        h.insertLayerRow = [this](int row, const std::string& title) {
            layers.titles.insert(layers.titles.begin() + row, title);
        };
        h.renderLayer = [this](int row) { layers.rendered.push_back(row); };
        h.layerRowCount = [this] { return static_cast<int>(layers.titles.size()); };
        stepFrame(1);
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
        pesdataList.clear();
        GUI_SetMessageBoxHandler(nullptr);
        wkSetDataPathRoot(buildFolder() + "/data/");
    }

    void stepFrame(int frames = 1) {
        for (int i = 0; i < frames; ++i) doGuiLoop();
    }

    // True when the view is still a child of the root view.
    bool onScreen(const GUI_View* view) const {
        for (const GUI_View* child : GUI_TopView->children)
            if (child == view) return true;
        return false;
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

    void saveFrame(const std::string& name) {
        const std::string folder = buildFolder() + "/dialog-frames";
        boost::filesystem::create_directories(folder);
        SDL_RenderSetViewport(GUI_renderer, nullptr);
        SDL_RenderSetClipRect(GUI_renderer, nullptr);
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(GUI_renderer, &width, &height);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(shot, nullptr);
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
        EXPECT_EQ(IMG_SavePNG(shot, (folder + "/" + name + ".png").c_str()), 0);
        SDL_FreeSurface(shot);
    }

    GUI_View* root = nullptr;
    FakeLayerList layers;
};

}  // namespace dialog_test
