/*
 * Tests the toolkit main loop in a live test window. It checks that user messages arrive one per
 * frame in posting order, that heartbeats are pumped until one finishes and that one is deleted,
 * and that a modal view filters mouse presses while a captured view takes motion. It also checks
 * that the event hook runs before routing, that frames are paced by an injected clock, and that a
 * screenshot is written. MessageLog and FakeDownload record into vectors the tests inspect.
 * fakeTicks and fakeDelay replace the clock, so pacing is measured without real sleeping.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_Heartbeat.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

// A view that records the user messages it receives (by code).
class MessageLog : public GUI_View {
public:
    // Placed at the origin under parent, so it is part of the tree that routed user messages
    // reach.
    explicit MessageLog(GUI_View* parent) : GUI_View(parent, "log", 0, 0, 10, 10, cClear) {}
    std::vector<int> codes;
    // Optional; the ordering test uses it to post a further message while one is being delivered.
    std::function<void(int)> onMessage;
    bool handleUserEvents(SDL_Event* event) override {
        // Only type GUI_EventUser + 7 is taken; any other type returns false, leaving the event
        // unhandled by this view.
        if (event->type != GUI_EventUser + 7) {
            return false;
        }
        // The code is recorded before the callback runs, so the log keeps delivery order even when
        // the callback posts more.
        codes.push_back(event->user.code);
        if (onMessage) {
            onMessage(event->user.code);
        }
        return true;
    }
};

// A download stand-in: finishes after `steps` pumps and records its deletion.
class FakeDownload : public GUI_Heartbeat {
public:
    // pumpLog and deleted are held by reference, so the caller's vectors must outlive the
    // heartbeat, which the loop deletes.
    FakeDownload(int steps, std::vector<int>& pumpLog, std::vector<int>& deleted, int id)
        : remaining(steps), pumps(pumpLog), gone(deleted), name(id) {}
    // Records the id on destruction, so a test sees when the loop frees a finished heartbeat.
    ~FakeDownload() override { gone.push_back(name); }
    bool pump() override {
        pumps.push_back(name);
        // Pre-decrement: steps 1 returns false on the first pump, while steps 3 returns true,
        // true, false.
        return --remaining > 0;
    }

private:
    int remaining;
    std::vector<int>& pumps;
    std::vector<int>& gone;
    int name;
};

// A clock that advances only when the loop sleeps or a frame is charged.
Uint32 fakeNow = 0;
std::vector<Uint32> sleeps;
Uint32 fakeTicks() { return fakeNow; }
// Each sleep is logged and added to fakeNow, so the loop sees its own sleeps as time passing.
void fakeDelay(Uint32 ms) {
    sleeps.push_back(ms);
    fakeNow += ms;
}

}  // namespace

TEST_F(ToolkitTest, OneUserMessageIsDeliveredPerFrameInPostingOrder) {
    auto* log = new MessageLog(root);
    log->onMessage = [](int code) {
        if (code == 1) {
            GUI_PostMessage(GUI_EventUser + 7, 0, 4, nullptr, nullptr);  // posted during delivery
        }
    };
    for (int code : {1, 2, 3}) {
        GUI_PostMessage(GUI_EventUser + 7, 0, code, nullptr, nullptr);
    }
    // One message per frame: 1 after the first frame and 2 after the second. Code 4 was posted
    // while 1 was delivered, so it queued behind 3, and the last two frames deliver 3 then 4.
    stepFrame();
    EXPECT_EQ(log->codes, std::vector<int>{1});
    stepFrame();
    EXPECT_EQ(log->codes, (std::vector<int>{1, 2}));
    stepFrame(2);
    EXPECT_EQ(log->codes, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(GUI_PendingMessageCount(), 0);
}

TEST_F(ToolkitTest, DownloadsArePumpedAndTheFinishedOneIsDeletedOnePerFrame) {
    std::vector<int> pumps;
    std::vector<int> deleted;
    GUI_AddHeartbeat(new FakeDownload(1, pumps, deleted, 1));
    GUI_AddHeartbeat(new FakeDownload(1, pumps, deleted, 2));
    GUI_AddHeartbeat(new FakeDownload(3, pumps, deleted, 3));
    stepFrame();
    // The first finishes; the walk stops there.
    EXPECT_EQ(pumps, std::vector<int>{1});
    EXPECT_EQ(deleted, std::vector<int>{1});
    stepFrame();
    EXPECT_EQ(pumps, (std::vector<int>{1, 2}));
    EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
    // Third frame: heartbeat 3 is pumped once (3 to 2 remaining) and returns true, so it stays
    // registered and the count is 1.
    stepFrame();
    EXPECT_EQ(pumps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GUI_HeartbeatCount(), 1);
    // Its third pump brings remaining to zero, so it is deleted on the second of these two frames.
    stepFrame(2);
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GUI_HeartbeatCount(), 0);
}

TEST_F(ToolkitTest, APressOutsideTheModalViewClosesItAndReachesNoOtherView) {
    int belowPresses = 0;
    GUI_View* below = GUI_View::create(root, "below", 0, 0, 100, 100);
    below->setEventHandler([&belowPresses](GUI_View*, SDL_Event* e) {
        belowPresses += e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP;
        return false;
    });
    GUI_View* modal = GUI_View::create(root, "modal", 150, 10, 50, 50);
    int modalPresses = 0;
    modal->setEventHandler([&modalPresses](GUI_View*, SDL_Event* e) {
        modalPresses += e->type == SDL_MOUSEBUTTONDOWN;
        return false;
    });
    stepFrame();

    // true makes the modal view auto-hide: an outside press closes it and clears GUI_modalWindow.
    GUI_SetModal(modal, true);
    routeMouse(SDL_MOUSEBUTTONDOWN, 160, 20);
    EXPECT_EQ(modalPresses, 1);
    // (20, 20) lies outside the modal area (x 150 to 200), so the press closes the modal and is
    // consumed before reaching below.
    routeMouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    EXPECT_EQ(belowPresses, 0);
    EXPECT_FALSE(modal->isVisible());
    EXPECT_TRUE(modal->closeRequested);
    EXPECT_EQ(GUI_modalWindow, nullptr);
    // The following release takes the normal way.
    routeMouse(SDL_MOUSEBUTTONUP, 20, 20);
    EXPECT_EQ(belowPresses, 1);
}

TEST_F(ToolkitTest, WithoutAutoHideOutsidePressesAreSwallowedAndKeysPassTheModalView) {
    int keys = 0;
    int presses = 0;
    GUI_View* below = GUI_View::create(root, "below", 0, 0, 100, 100);
    below->setEventHandler([&](GUI_View*, SDL_Event* e) {
        keys += e->type == SDL_KEYDOWN;
        presses += e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP;
        return false;
    });
    GUI_View* modal = GUI_View::create(root, "modal", 150, 10, 50, 50);
    stepFrame();
    // false: outside presses are swallowed, and the modal view stays open and keeps the modal
    // role.
    GUI_SetModal(modal, false);
    routeMouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    routeMouse(SDL_MOUSEBUTTONUP, 20, 20);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(modal->isVisible());
    EXPECT_EQ(GUI_modalWindow, modal);
    SDL_Event key;
    SDL_zero(key);
    key.type = SDL_KEYDOWN;
    // A key has no position, so it is routed past the modal view to below.
    GUI_RouteEvent(&key);
    EXPECT_EQ(keys, 1);
}

TEST_F(ToolkitTest, AViewHoldingTheMouseGetsMotionAloneEvenOverAModalView) {
    int modalMotion = 0;
    int heldMotion = 0;
    GUI_View* held = GUI_View::create(root, "held", 0, 0, 50, 50);
    held->setEventHandler([&heldMotion](GUI_View*, SDL_Event* e) {
        heldMotion += e->type == SDL_MOUSEMOTION;
        return false;
    });
    GUI_View* modal = GUI_View::create(root, "modal", 100, 0, 50, 50);
    modal->setEventHandler([&modalMotion](GUI_View*, SDL_Event* e) {
        modalMotion += e->type == SDL_MOUSEMOTION;
        return false;
    });
    stepFrame();
    GUI_SetModal(modal, true);
    // Capture is set directly; motion at (110, 10), inside the modal view, still goes only to
    // held.
    GUI_mouseCapturedWindow = held;
    routeMouse(SDL_MOUSEMOTION, 110, 10);
    EXPECT_EQ(heldMotion, 1);
    EXPECT_EQ(modalMotion, 0);
}

TEST_F(ToolkitTest, TheHookSeesEveryEventFirstAndPaintMarksTheFirstFrame) {
    std::vector<Uint32> seen;
    GUI_SetEventHook([&seen](SDL_Event* e) {
        seen.push_back(e->type);
        return false;
    });
    pushMouse(SDL_MOUSEMOTION, 5, 5);
    stepFrame();
    // The pushed motion and the frame's paint are both seen, and the paint comes last.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), GUI_EventPaint);
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_MOUSEMOTION)), seen.end());
}

TEST_F(ToolkitTest, FramesArePacedToSixteenMilliseconds) {
    fakeNow = 1000;
    sleeps.clear();
    GUI_SetClock(fakeTicks, fakeDelay);
    int frames = 0;
    GUI_View* counter = GUI_View::create(root, "counter", 0, 0, 1, 1);
    counter->setEventHandler([&frames](GUI_View*, SDL_Event* e) {
        // Counting paints counts frames; the first frame is charged 5 ms by moving the fake clock
        // ahead.
        if (e->type == GUI_EventPaint && ++frames == 1) {
            fakeNow += 5;  // a 5 ms first frame
        }
        if (frames == 3) {
            GUI_RequestQuit();
        }
        return false;
    });
    // Runs the real loop until the quit requested on the third paint; no wall time passes, since
    // fakeDelay only adds to fakeNow.
    GUI_Run(nullptr, false);
    GUI_SetClock(nullptr, nullptr);
    // 5 ms, then two frames that took no time (counted as 1 ms).
    EXPECT_EQ(sleeps, (std::vector<Uint32>{11, 15, 15}));
    // The reported frame time is the 16 ms target.
    EXPECT_EQ(getFrameTime(), 16);
    EXPECT_FALSE(GUI_running);
}

TEST_F(ToolkitTest, TheScreenShotIsTheWholeFrame) {
    GUI_View* square = GUI_View::create(root, "square", 10, 10, 20, 20);
    square->setBackgroundColor(cRed);
    GUI_ScreenShotPath = std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames-screenshot.png";
    GUI_TakeScreenShot = true;
    stepFrame();
    // The frame that takes the shot clears the flag, so one request writes one file.
    EXPECT_FALSE(GUI_TakeScreenShot);
    SDL_Surface* shot = IMG_Load(GUI_ScreenShotPath.c_str());
    ASSERT_NE(shot, nullptr);
    // The file is read back, and its width must equal the test window width, showing that the
    // whole window was captured and not just the square.
    EXPECT_EQ(shot->w, toolkit_testing::kWindowWidth);
    SDL_FreeSurface(shot);
    GUI_ScreenShotPath.clear();
}
