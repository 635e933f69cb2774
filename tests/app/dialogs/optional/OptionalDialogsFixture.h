#pragma once
// The optional dialogs in a real (offscreen) window the size of the main
// window, with stand-ins for the top bar and the tool box (the dialogs sit
// between them and hold their input), a layer list behind the document's
// hooks, a resource folder of the test's own, and the network pointed at a
// loopback content server whose downloads the frames pump. Frames are saved
// as PNG under "<build>/optional-dialogs-frames/" for a look.
#include "../../AppTestWindow.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/bars/ToolBox.h"
#include "engine/core/AppState.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/PESResource.h"
#include "engine/net/PESResourcePath.h"
#include "support/LoopbackServer.h"

namespace optional_dialogs_test {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 723;
constexpr int kTopBarHeight = 36;
constexpr int kToolBoxWidth = 240;

using app_testing::buildFolder;

class OptionalDialogsTest : public app_testing::AppWindowTest {
protected:
    OptionalDialogsTest() : AppWindowTest(kWindowWidth, kWindowHeight, "optional-dialogs-frames") {}

    void SetUp() override {
        AppWindowTest::SetUp();
        savedEndpoints = networkEndpoints;
        savedNetworkHooks = networkHooks;
        std::memcpy(savedPrefPath, pref_path, sizeof savedPrefPath);

        // A resource folder of this test's own.
        static int folderNumber = 0;
        const std::string prefs =
            testing_support::temporaryHome() + "/prefs" + std::to_string(++folderNumber) + "/";
        boost::filesystem::create_directories(prefs);
        std::snprintf(pref_path, sizeof pref_path, "%s", prefs.c_str());
        __pes_resource_path[0] = 0;
        __pes_resource_path_init();

        root->setBackgroundColor(cWhite);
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
        AppWindowTest::TearDown();
        topBar = nullptr;
        toolBox = nullptr;
        for (GUI_Downloader* d : downloads) delete d;
        downloads.clear();
        networkEndpoints = savedEndpoints;
        networkHooks = savedNetworkHooks;
        std::memcpy(pref_path, savedPrefPath, sizeof savedPrefPath);
        __pes_resource_path[0] = 0;
    }

    // One frame: the downloads are pumped as the main loop pumps them, then the frame runs.
    void stepFrame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            GUI_PumpDownloaderList(downloads);
            AppWindowTest::stepFrame();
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

    // Mouse events routed at once; a move drags with the left button held.
    void route(Uint32 type, int x, int y) {
        SDL_Event event = toolkit_testing::mouseEvent(type, x, y, SDL_BUTTON_LEFT, SDL_BUTTON_LMASK);
        GUI_RouteEvent(&event);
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
    GUI_View* canvas = nullptr;

private:
    NetworkEndpoints savedEndpoints;
    NetworkHooks savedNetworkHooks;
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
