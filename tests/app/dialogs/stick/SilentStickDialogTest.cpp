// Both stick dialogs against a stick that accepts connections and never
// answers: the window keeps drawing short frames with "Connecting..." in
// the status line, the dialog can be left meanwhile, and "Not connected"
// follows once the stick's request limit has passed.
#include "StickDialogFixture.h"

#include <chrono>
#include <functional>

#include "app/commands/DocumentFlows.h"
#include "app/dialogs/SendPESDialog.h"
#include "app/dialogs/VornStickDialog.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_MainLoop.h"

namespace {

using stick_testing::LoopbackServer;
using stick_testing::StickDialogTest;

// Well above a dialog frame in the sanitizer build, far below the stick's
// request limit that a frame once waited for.
constexpr auto kLongestFrame = std::chrono::milliseconds(50);

class SilentStickDialogTest : public StickDialogTest {
protected:
    void SetUp() override {
        StickDialogTest::SetUp();
        silent.setHandler([](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
        networkEndpoints.stickStoragePort = silent.port();
        networkEndpoints.stickRpcPort = silent.port();
        networkEndpoints.stickRequestSeconds = 1;
    }

    // Frames as the main loop runs them (nothing awaited between them) until
    // `until` holds or `limit` passed; the longest one.
    std::chrono::steady_clock::duration framesUntil(const std::function<bool()>& until,
                                                    std::chrono::milliseconds limit) {
        std::chrono::steady_clock::duration longest{};
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!until() && std::chrono::steady_clock::now() < end) {
            const auto start = std::chrono::steady_clock::now();
            AppWindowTest::stepFrame(1);
            longest = std::max(longest, std::chrono::steady_clock::now() - start);
            SDL_Delay(2);
        }
        return longest;
    }

    LoopbackServer silent;
};

TEST_F(SilentStickDialogTest, DialogsWaitOverShortFramesAndThenSayNotConnected) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<GUI_Label*()> status;
        std::function<bool()> answered;
    };
    const Case cases[] = {
        {"send", OpenPESSendingDialog, [this] { return openDialog<SendPESDialog>()->status; },
         [this] { return openDialog<SendPESDialog>()->status->title != "Connecting..."; }},
        {"wifi", OpenVornStickSetting, [this] { return openDialog<VornStickDialog>()->status; },
         [this] { return openDialog<VornStickDialog>()->ddSSID != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int connectionsBefore = silent.connectionCount();
        c.open();
        AppWindowTest::stepFrame(2);  // the contents, then the first request goes out
        ASSERT_NE(c.status(), nullptr);
        EXPECT_EQ(c.status()->title, "Connecting...");
        // Half the limit: still waiting, every frame short.
        const auto waiting = framesUntil([] { return false; }, std::chrono::milliseconds(500));
        EXPECT_LT(waiting, kLongestFrame);
        EXPECT_EQ(c.status()->title, "Connecting...");
        EXPECT_GT(silent.connectionCount(), connectionsBefore);
        // The login gets no answer: the rest of the sequence is not asked.
        const auto rest = framesUntil(c.answered, std::chrono::milliseconds(5000));
        EXPECT_LT(rest, kLongestFrame * 4);  // includes drawing the form that follows
        EXPECT_EQ(c.status()->title, "Not connected");
        EXPECT_EQ(silent.connectionCount(), connectionsBefore + 1);
        EXPECT_EQ(HttpExchange::runningCount(), 0);
        if (auto* send = openDialog<SendPESDialog>()) send->close();
        if (auto* wifi = openDialog<VornStickDialog>()) wifi->close();
        stepFrame(2);
    }
}

// Closing the send dialog while its check waits leaves nothing behind: the
// late answer (here the time-out) finds the dialog gone and touches nothing.
TEST_F(SilentStickDialogTest, ClosingWhileTheCheckWaitsIsSafe) {
    OpenPESSendingDialog();
    AppWindowTest::stepFrame(2);
    SendPESDialog* dialog = openDialog<SendPESDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->bttnCancel, nullptr);
    click(dialog->bttnCancel);
    AppWindowTest::stepFrame(2);
    EXPECT_EQ(openDialog<SendPESDialog>(), nullptr);
    framesUntil([] { return HttpExchange::runningCount() == 0; }, std::chrono::milliseconds(5000));
    EXPECT_EQ(HttpExchange::runningCount(), 0);
    EXPECT_TRUE(storagePaths().empty());
}

}  // namespace
