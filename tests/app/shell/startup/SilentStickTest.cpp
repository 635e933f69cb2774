// The program started on the stick's network while the stick accepts
// connections and never answers: no call of the start-up, of the main
// menu's openings or of the stick's Wi-Fi dialog (opened by a click on its
// menu row) waits on the network, and every frame stays short while the
// requests wait (the dialog's outcome is the stick dialogs' tests').
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <string>
#include <vector>

#include "app/bars/TopBar.h"
#include "app/dialogs/VornStickDialog.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/MainWindow.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/wkFilePath.h"
#include "engine/net/HttpExchange.h"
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

// A frame that waited on a silent stick took 10 s (30 s at start-up). The
// slowest frames here paint a new menu or dialog, about 40-70 ms in the
// sanitizer build on a busy machine; the stick's part of a frame is one
// poll-free pump, well under a millisecond.
constexpr Uint32 kLongestFrameMs = 500;

class SilentStickStartUp : public ::testing::Test {
protected:
    // One frame as the main loop runs it, timed on the program's clock.
    void frame() {
        const Uint32 start = GUI_GetTicks();
        doGuiLoop();
        longest = std::max(longest, GUI_GetTicks() - start);
        ++frames;
        SDL_Delay(5);
    }
    void frames_for(Uint32 milliseconds) {
        const Uint32 end = GUI_GetTicks() + milliseconds;
        while (GUI_GetTicks() < end) frame();
    }
    // The mouse moved onto the centre of the view, pressed and released.
    void click(GUI_View* view) {
        const GUI_Rect& area = view->area;  // window pixels
        const Sint32 x = static_cast<Sint32>((area.x + area.w / 2) / GUI_mouseScale);
        const Sint32 y = static_cast<Sint32>((area.y + area.h / 2) / GUI_mouseScale);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
        frame();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
        }
        frame();
    }

    Uint32 longest = 0;
    int frames = 0;
};

TEST_F(SilentStickStartUp, NoFrameWaitsForTheStick) {
    // Held loaded across SDL_Quit, as in the start-up test: the driver keeps one allocation for its lifetime.
    static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)heldDriver;
    LoopbackServer stick;
    stick.setHandler([](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");
    const std::string port = std::to_string(stick.port());
    std::vector<std::string> texts = {"maruvel",       "-content-server",     "127.0.0.1", "-content-port",
                                      "9",             "-probe-host",         "127.0.0.1", "-probe-port",
                                      "9",             "-stick-address",      "127.0.0.1", "-stick-subnet",
                                      "127.0.0.",      "-stick-storage-port", port,        "-stick-rpc-port",
                                      port,            "-address-probe",      "127.0.0.1"};
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    // Every wait on the network inside a call is counted by the client: a
    // blocking version request took 30 s of the start-up, 10 s of a frame.
    const long long waitsBefore = happyhttp::blockingWaitCount();
    ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);
    EXPECT_TRUE(bVornStickConnected);
    // The content update finds no server and its dialog closes (its frames
    // wait on the content server, not the stick); the offline message waits
    // in its box for OK.
    const Uint32 updateEnd = GUI_GetTicks() + 5000;
    while (dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow) == nullptr && GUI_GetTicks() < updateEnd) frame();
    auto* offline = dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow);
    ASSERT_NE(offline, nullptr);
    offline->choose(0);  // what a click on its OK runs
    const Uint32 closeEnd = GUI_GetTicks() + 5000;
    while (GUI_modalWindow != nullptr && GUI_GetTicks() < closeEnd) frame();
    ASSERT_EQ(GUI_modalWindow, nullptr);
    // From here on every frame runs while a request to the stick waits.
    longest = 0;
    frames_for(200);
    EXPECT_TRUE(stick.waitForRequests(1, 2000));  // the version request is out and unanswered

    // Two openings of the main menu, each asking the stick again.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_NE(btMainMenu, nullptr);
        click(btMainMenu);
        frames_for(100);
        ASSERT_NE(mainMenu, nullptr);
        PES_CloseMainMenu();
        frames_for(100);
    }

    // The Wi-Fi dialog from its menu row: "Connecting..." while the frames go on.
    click(btMainMenu);
    frames_for(50);
    ASSERT_NE(mainMenu, nullptr);
    const int row = MenuID2MenuIndex(MenuStickSettings, 0);
    ASSERT_EQ(mainMenu->cells[row]->title, LSTR("VornStick Settings..."));
    ASSERT_TRUE(mainMenu->cells[row]->isEnabled);
    click(mainMenu->cells[row]);
    frames_for(100);
    VornStickDialog* dialog = nullptr;
    for (GUI_View* child : GUI_TopView->children) {
        if (auto* found = dynamic_cast<VornStickDialog*>(child)) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->status, nullptr);
    EXPECT_EQ(dialog->status->title, "Connecting...");
    frames_for(1000);
    EXPECT_EQ(dialog->status->title, "Connecting...");
    EXPECT_GE(stick.connectionCount(), 2);  // the version request and the login

    // Frames went on while the stick kept silent (one waiting frame used to
    // take 10 s); how many fit in a second depends on the machine's load.
    EXPECT_GT(frames, 20);
    EXPECT_LE(longest, kLongestFrameMs);
    EXPECT_EQ(happyhttp::blockingWaitCount(), waitsBefore);
    stick.stop();
    HttpExchange::cancelAll();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PES_RunMainLoop();
    PES_Shutdown();
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
}

}  // namespace
