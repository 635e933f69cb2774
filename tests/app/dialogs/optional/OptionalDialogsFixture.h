#pragma once
// The optional dialogs in a real (offscreen) window the size of the main
// window, with stand-ins for the top bar and the tool box (the dialogs sit
// between them and hold their input), a layer list behind the document's
// hooks, a resource folder of the test's own, and the network pointed at a
// loopback content server whose downloads the frames pump. Frames are saved
// as PNG under "<build>/optional-dialogs-frames/" for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "AppGlobals.h"
#include "AppState.h"
#include "GUI_Events.h"
#include "GUI_Fonts.h"
#include "GUI_FrameRateLabel.h"
#include "GUI_Init.h"
#include "GUI_LocalAddress.h"
#include "GUI_MainLoop.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"
#include "GUI_WindowPrimitives.h"
#include "PES/PESDocument.h"
#include "PES/PESDocumentHooks.h"
#include "PESResource.h"
#include "PESResourcePath.h"
#include "UIBar/ToolBox.h"
#include "ext/GUI_Downloader.h"
#include "ext/NetworkEndpoints.h"
#include "ext/NetworkHooks.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"
#include "wkFilePath.h"

namespace optional_dialogs_test {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 723;
constexpr int kTopBarHeight = 36;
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

inline void startOnce() {
    if (started) return;
    // Keeps the EGL driver's one lifetime allocation reachable after SDL_Quit.
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    ASSERT_EQ(SDL_GUI_Init(), 0);
    wkSetDataPathRoot(buildFolder() + "/data/");
    ASSERT_NE(GUI_CreateWindow("optional dialogs test", kWindowWidth, kWindowHeight, false, -1, -1, 0), nullptr);
    ASSERT_TRUE(GUI_InitFontAwesomeTexture());
    started = true;
}

}  // namespace detail

class OptionalDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        detail::startOnce();
        GUI_SetLocalAddressProbeTarget("127.0.0.1", 9);
        wkSetDataPathRoot(buildFolder() + "/data/");
        savedEndpoints = networkEndpoints;
        savedNetworkHooks = networkHooks;
        savedDocumentHooks = pesDocumentHooks;
        std::memcpy(savedPrefPath, pref_path, sizeof savedPrefPath);

        // A resource folder of this test's own.
        static int folderNumber = 0;
        const std::string prefs =
            testing_support::temporaryHome() + "/prefs" + std::to_string(++folderNumber) + "/";
        boost::filesystem::create_directories(prefs);
        std::snprintf(pref_path, sizeof pref_path, "%s", prefs.c_str());
        __pes_resource_path[0] = 0;
        __pes_resource_path_init();

        root = GUI_CreateTopView("GUI", 0, 0, GUI_windowWidth, GUI_windowHeight, nullptr);
        root->setBackgroundColor(cWhite);
        root->setBorder(0);
        topView = root;
        topBar = GUI_View::createView(root, "TopBar", 0, 0, kWindowWidth, kTopBarHeight);
        topBar->setBackgroundColor(cDarkGrey);
        topBar->draggable = false;
        toolBox = GUI_View::createView(root, "ToolBox", kWindowWidth - kToolBoxWidth, kTopBarHeight, kToolBoxWidth,
                                       kWindowHeight - kTopBarHeight);
        toolBox->setBackgroundColor(SDL_Color{0xEE, 0xF0, 0xF4, 0xFF});
        toolBox->draggable = false;
        canvasClicks = 0;
        canvas = GUI_View::createView(root, "Canvas", 0, kTopBarHeight, kWindowWidth - kToolBoxWidth,
                                      kWindowHeight - kTopBarHeight);
        canvas->setBackgroundColor(SDL_Color{100, 149, 237, 255});
        canvas->draggable = false;
        canvas->setEventHandler([this](GUI_View*, SDL_Event* event) {
            if (event->type == SDL_MOUSEBUTTONDOWN) ++canvasClicks;
            return false;
        });

        pesdataList.clear();
        undoRedo.clear();
        layers.clear();
        selected = -1;
        pesDocumentHooks = PESDocumentHooks();
        pesDocumentHooks.selectedLayer = [this] { return selected; };
        pesDocumentHooks.selectLayer = [this](int row) { selected = row; };
        pesDocumentHooks.insertLayerRow = [this](int row, const std::string& title) {
            layers.insert(layers.begin() + row, title);
        };
        pesDocumentHooks.deleteLayerRow = [this](int row) { layers.erase(layers.begin() + row); };
        pesDocumentHooks.layerRowCount = [this] { return static_cast<int>(layers.size()); };
        pesDocumentHooks.renderLayer = [this](int row) { rendered.push_back(row); };

        networkEndpoints.contentServer = "127.0.0.1";
        networkEndpoints.contentPort = content.port();
        networkHooks.addDownloader = [this](GUI_Downloader* d) { downloads.push_back(d); };
        networkHooks.removeDownloader = [this](GUI_Downloader* d) {
            downloads.erase(std::remove(downloads.begin(), downloads.end(), d), downloads.end());
        };
        networkHooks.showErrorMessage = [this](const std::string& title, const std::string&) {
            errorBoxes.push_back(title);
        };
        stepFrame(2);
    }

    void TearDown() override {
        GUI_SetModal(nullptr, true);
        GUI_mouseCapturedWindow = nullptr;
        GUI_ClearMessages();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        delete GUI_TopView;
        GUI_TopView = nullptr;
        topView = nullptr;
        topBar = nullptr;
        toolBox = nullptr;
        gui::Events()->reset();
        for (GUI_Downloader* d : downloads) delete d;
        downloads.clear();
        pesdataList.clear();
        undoRedo.clear();
        networkEndpoints = savedEndpoints;
        networkHooks = savedNetworkHooks;
        pesDocumentHooks = savedDocumentHooks;
        std::memcpy(pref_path, savedPrefPath, sizeof savedPrefPath);
        __pes_resource_path[0] = 0;
        wkSetDataPathRoot(testing_support::temporaryDataFolder());
    }

    // One frame: the downloads are pumped as the main loop pumps them, then the frame runs.
    void stepFrame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            GUI_PumpDownloaderList(downloads);
            doGuiLoop();
        }
    }

    // Frames until `done` holds or about five seconds have passed.
    template <class Condition>
    bool stepUntil(Condition done) {
        for (int i = 0; i < 2500 && !done(); ++i) {
            stepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Frames until no download is left.
    bool finishDownloads() { return stepUntil([this] { return downloads.empty(); }); }

    void route(Uint32 type, int x, int y) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        GUI_RouteEvent(&event);
    }

    // A click at the centre of the view (window coordinates, scale 1 offscreen).
    void click(GUI_View* view) {
        const int x = view->area.x + view->area.w / 2;
        const int y = view->area.y + view->area.h / 2;
        click(x, y);
    }
    void click(int x, int y) {
        route(SDL_MOUSEBUTTONDOWN, x, y);
        route(SDL_MOUSEBUTTONUP, x, y);
    }

    // The last frame as "<build>/optional-dialogs-frames/<name>.png".
    void saveFrame(const std::string& name) {
        const std::string folder = buildFolder() + "/optional-dialogs-frames";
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

    // Pixel of the last frame, window coordinates.
    SDL_Color pixelAt(int x, int y) {
        SDL_RenderSetViewport(GUI_renderer, nullptr);
        SDL_RenderSetClipRect(GUI_renderer, nullptr);
        Uint32 pixel = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(GUI_renderer, &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
        return SDL_Color{static_cast<Uint8>(pixel >> 24), static_cast<Uint8>(pixel >> 16),
                         static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel)};
    }

    // The newest view of a kind on the root (the open dialog, when one is).
    template <class T>
    T* newest() {
        if (GUI_TopView == nullptr) return nullptr;
        for (auto it = GUI_TopView->children.rbegin(); it != GUI_TopView->children.rend(); ++it) {
            if (auto* match = dynamic_cast<T*>(*it)) return match;
        }
        return nullptr;
    }

    // The main window's input as the stand-ins show it.
    bool mainWindowInput() const { return topBar->inputEnabled && toolBox->inputEnabled; }

    testing_support::LoopbackServer content;
    std::vector<GUI_Downloader*> downloads;
    std::vector<std::string> errorBoxes;
    std::vector<std::string> layers;  // row titles of the layer list
    std::vector<int> rendered;        // rows whose thumbnails were drawn
    int selected = -1;
    int canvasClicks = 0;
    GUI_View* root = nullptr;
    GUI_View* canvas = nullptr;

private:
    NetworkEndpoints savedEndpoints;
    NetworkHooks savedNetworkHooks;
    PESDocumentHooks savedDocumentHooks;
    char savedPrefPath[kPrefPathCapacity];
};

// Descendants of a view of one kind, in tree order.
template <class T>
void collect(GUI_View* view, std::vector<T*>& found) {
    if (auto* match = dynamic_cast<T*>(view)) found.push_back(match);
    for (GUI_View* child : view->children) collect(child, found);
}
template <class T>
std::vector<T*> descendants(GUI_View* view) {
    std::vector<T*> found;
    if (view != nullptr) collect(view, found);
    return found;
}

}  // namespace optional_dialogs_test
