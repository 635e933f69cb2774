// The program started without a usable content server: nothing listening,
// a server that accepts and never answers, and one that answers slowly. The
// update dialog reads "Checking update..." while its internet probe and
// index download ride on the frames, and no frame waits on a socket (the
// client counts every wait on the network made inside a call). Offline, the
// main menu's "VornStick Settings..." row opens the stick's dialog by mouse
// and by keys on the stick's network and is disabled off it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/bars/TopBar.h"
#include "app/dialogs/PES_ResourceDialog.h"
#include "app/dialogs/VornStickDialog.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/MainWindow.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/wkFilePath.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/PESResource.h"
#include "engine/net/happyhttp.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

using testing_support::LoopbackServer;

constexpr char kIndexPath[] = "/_res.tazel4pro/resource.ini";

enum class ContentServer {
    Closed,  // nothing listens on the port
    Silent,  // accepts, reads the request, never answers
    Slow,    // answers the index in pieces over about a second
};

struct ContentCase {
    const char* name;
    ContentServer server;
};

void PrintTo(const ContentCase& contentCase, std::ostream* out) { *out << contentCase.name; }

// The program's own start-up in this process, stepped frame by frame.
class OfflineStartUpFrames : public ::testing::Test {
protected:
    void frame() {
        doGuiLoop();
        ++frames;
        SDL_Delay(5);
    }
    PES_ResourceDialog* resourceDialog() const {
        for (GUI_View* child : GUI_TopView->children) {
            if (auto* dialog = dynamic_cast<PES_ResourceDialog*>(child)) return dialog;
        }
        return nullptr;
    }
    // Frames until the update dialog has gone or `stop` holds; every status
    // line it shows on the way is kept.
    template <class Stop>
    void runUpdate(Uint32 milliseconds, Stop stop) {
        const Uint32 end = GUI_GetTicks() + milliseconds;
        while (GUI_GetTicks() < end && !stop()) {
            frame();
            PES_ResourceDialog* dialog = resourceDialog();
            if (dialog == nullptr || !dialog->isVisible()) {
                if (dialog == nullptr) break;
                continue;
            }
            if (dialog->status != nullptr && (statusLines.empty() || statusLines.back() != dialog->status->title))
                statusLines.push_back(dialog->status->title);
        }
    }
    int indexRequests() const {
        int count = 0;
        for (const auto& request : content.requests()) count += request.path == kIndexPath ? 1 : 0;
        return count;
    }
    void shutDown() {
        content.stop();
        HttpExchange::cancelAll();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        PES_RunMainLoop();
        PES_Shutdown();
        wkSetDataPathRoot(testing_support::temporaryDataFolder());
    }

    // The mouse moved onto the centre of the view, pressed and released.
    void click(GUI_View* view) {
        const GUI_Rect& area = view->area;  // window pixels
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Sint32>((area.x + area.w / 2) / GUI_mouseScale);
        event.motion.y = static_cast<Sint32>((area.y + area.h / 2) / GUI_mouseScale);
        SDL_PushEvent(&event);
        frame();
        const Sint32 x = event.motion.x, y = event.motion.y;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            event = SDL_Event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
        }
        frame();
    }
    void key(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
        frame();
    }
    VornStickDialog* stickDialog() const {
        for (GUI_View* child : GUI_TopView->children) {
            if (auto* dialog = dynamic_cast<VornStickDialog*>(child)) return dialog;
        }
        return nullptr;
    }

    LoopbackServer content;
    int frames = 0;
    std::vector<std::string> statusLines;
};

class OfflineStartUp : public OfflineStartUpFrames, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(OfflineStartUp, TheUpdateWaitsOverFramesWithItsReasonShown) {
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    const ContentServer server = GetParam().server;
    if (server == ContentServer::Slow) {
        LoopbackServer::Reply slow = LoopbackServer::Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 34\r\n\r\n");
        slow.then("[TMB]\nfiles = 0\n", 400).then("app = 4.05.01\n", 400).then("[X]\n", 400);
        content.setHandler([slow](const LoopbackServer::RecordedRequest& request) {
            return request.path == kIndexPath ? slow : LoopbackServer::Reply::ok("?", 404, "Not Found");
        });
    } else {
        content.setHandler([](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    }
    const std::string port = server == ContentServer::Closed ? "9" : std::to_string(content.port());
    wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");
    std::vector<std::string> texts = {"maruvel",      "-content-server", "127.0.0.1",    "-content-port",
                                      port,           "-probe-host",     "127.0.0.1",    "-probe-port",
                                      port,           "-stick-subnet",   "127.0.0.254.", "-address-probe",
                                      "127.0.0.1"};
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    latest_version.clear();
    const long long waitsBefore = happyhttp::blockingWaitCount();
    ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);

    switch (server) {
        case ContentServer::Closed: {
            runUpdate(5000, [] { return dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow) != nullptr; });
            auto* offline = dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow);
            ASSERT_NE(offline, nullptr);
            ASSERT_EQ(offline->lineViews.size(), 1u);
            auto* line = dynamic_cast<GUI_Label*>(offline->lineViews[0]);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->title, "ไม่สามารถติดต่อ server ได้");
            break;
        }
        case ContentServer::Silent:
            // The index request is out and unanswered; the frames go on and the
            // dialog keeps telling why the window waits.
            runUpdate(5000, [this] { return indexRequests() > 0; });
            ASSERT_EQ(indexRequests(), 1);
            frames = 0;
            runUpdate(1000, [] { return false; });
            ASSERT_NE(resourceDialog(), nullptr);
            EXPECT_TRUE(GUI_IsModal(resourceDialog()));
            EXPECT_GT(frames, 5);  // a blocked loop would run one
            EXPECT_EQ(statusLines, std::vector<std::string>{LSTR("Checking update...")});
            break;
        case ContentServer::Slow:
            // Frames run while the pieces trickle in; the index is read once
            // complete and the dialog moves on and closes.
            runUpdate(10000, [] { return false; });
            EXPECT_EQ(resourceDialog(), nullptr);
            EXPECT_EQ(latest_version, "4.05.01");
            // At least a frame between the pieces, however loaded the machine
            // (a reply read in one blocking call would give one or two).
            EXPECT_GT(frames, 3);
            ASSERT_GE(statusLines.size(), 2u);
            EXPECT_EQ(statusLines[1], "Downloading updates...");
            break;
    }
    ASSERT_FALSE(statusLines.empty());
    EXPECT_EQ(statusLines.front(), LSTR("Checking update..."));
    EXPECT_EQ(happyhttp::blockingWaitCount(), waitsBefore);
    shutDown();
}

struct StickRowCase {
    const char* name;
    bool onStickNetwork;  // the local address lies in the stick's subnet
    bool byKeys;          // Down arrows to the row and Return, else a click on it
};

void PrintTo(const StickRowCase& rowCase, std::ostream* out) { *out << rowCase.name; }

class OfflineStickRow : public OfflineStartUpFrames, public ::testing::WithParamInterface<StickRowCase> {};

TEST_P(OfflineStickRow, TheStickRowOpensItsDialogOnlyOnTheSticksNetwork) {
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    const StickRowCase rowCase = GetParam();
    wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");
    std::vector<std::string> texts = {
        "maruvel",     "-content-server",     "127.0.0.1", "-content-port",   "9",
        "-probe-host", "127.0.0.1",           "-probe-port", "9",             "-stick-address",
        "127.0.0.1",   "-stick-storage-port", "9",         "-stick-rpc-port", "9",
        "-stick-subnet", rowCase.onStickNetwork ? "127.0.0." : "127.0.0.254.", "-address-probe", "127.0.0.1"};
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);
    EXPECT_EQ(bVornStickConnected, rowCase.onStickNetwork);
    // The offline notice, closed with its OK as a user would.
    runUpdate(5000, [] { return dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow) != nullptr; });
    auto* offline = dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow);
    ASSERT_NE(offline, nullptr);
    ASSERT_FALSE(offline->buttonViews.empty());
    click(offline->buttonViews[0]);
    for (int i = 0; i < 20 && GUI_modalWindow != nullptr; ++i) frame();
    ASSERT_EQ(GUI_modalWindow, nullptr);

    ASSERT_NE(btMainMenu, nullptr);
    click(btMainMenu);
    ASSERT_NE(mainMenu, nullptr);
    const int row = MenuID2MenuIndex(MenuStickSettings, 0);
    ASSERT_EQ(mainMenu->cells[row]->title, LSTR("VornStick Settings..."));
    EXPECT_EQ(mainMenu->cells[row]->isEnabled, rowCase.onStickNetwork);
    if (rowCase.byKeys) {
        // Down skips separators and disabled rows.
        for (int i = 0; i < 20 && mainMenu->selectedIndex != row; ++i) key(SDLK_DOWN);
        ASSERT_EQ(mainMenu->selectedIndex, row);
        key(SDLK_RETURN);
    } else {
        click(mainMenu->cells[row]);
    }
    for (int i = 0; i < 10; ++i) frame();
    VornStickDialog* dialog = stickDialog();
    if (!rowCase.onStickNetwork) {
        EXPECT_EQ(dialog, nullptr);
        shutDown();
        return;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(mainMenu, nullptr);
    // Nothing answers on the stick's ports: the form follows with the state.
    for (int i = 0; i < 400 && dialog->status->title == "Connecting..."; ++i) frame();
    EXPECT_EQ(dialog->status->title, "Not connected");
    shutDown();
}

INSTANTIATE_TEST_SUITE_P(MenuRow, OfflineStickRow,
                         ::testing::Values(StickRowCase{"ClickOnTheSticksNetwork", true, false},
                                           StickRowCase{"KeysOnTheSticksNetwork", true, true},
                                           StickRowCase{"ClickOffTheSticksNetwork", false, false}),
                         [](const ::testing::TestParamInfo<StickRowCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(ContentServers, OfflineStartUp,
                         ::testing::Values(ContentCase{"NothingListens", ContentServer::Closed},
                                           ContentCase{"AcceptsAndNeverAnswers", ContentServer::Silent},
                                           ContentCase{"AnswersSlowly", ContentServer::Slow}),
                         [](const ::testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

}  // namespace
