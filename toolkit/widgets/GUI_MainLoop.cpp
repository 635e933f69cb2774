/*
 * Runs the program's frame loop and routes every SDL event. Each doGuiLoop frame pumps downloads,
 * HTTP exchanges and heartbeats, clears the frame unless the top view covers the window, delivers
 * one queued user message, drains SDL events, sends a paint event and presents. GUI_RouteEvent
 * offers each event first to the user hook, then to a mouse-capturing view, then to the modal view
 * and finally to the top view. Quit comes from SDL_QUIT, the back key, GUI_RequestQuit or a
 * SIGTERM/SIGINT handler whose alarm forces exit if shutdown stalls.
 */
#include "toolkit/widgets/GUI_MainLoop.h"

#include <SDL_image.h>
#include <SDL_render.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <list>
#include <typeinfo>

#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_FrameRateLabel.h"
#include "toolkit/widgets/GUI_Heartbeat.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/NetworkHooks.h"
#include "toolkit/widgets/GUI_Init.h"
#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

GUI_View* GUI_modalWindow = nullptr;
bool GUI_AutoHideModal = true;
bool GUI_AutoCloseModal = true;
GUI_View* GUI_mouseCapturedWindow = nullptr;
bool GUI_TakeScreenShot = false;
std::string GUI_ScreenShotPath;
bool bGUI_FPS = false;
// Set once the top view has handled a paint event; isGUIRunning waits for it.
bool bFirtPainted = false;
bool GUI_running = false;

namespace {

constexpr Uint32 kFrameBudgetMs = 16;  // about 60 frames per second
constexpr unsigned kQuitGraceSeconds = 5;  // after SIGTERM, the longest orderly shutdown
constexpr const char* kDefaultScreenShotPath = "screenshot.png";
// The colour behind every view, cleared at the start of each frame.
constexpr SDL_Color kFrameBackground = {100, 149, 237, 255};

GUI_EventHook user_handle_events;
bool quit = false;
Uint32 timer_start = 0;
Uint32 frame_count = 0;
int frameTimeMillis = 0;
std::deque<__GUI_USER_MESSAGE> user_message_queue;
// Set by SIGTERM or SIGINT; the loop ends at the next frame.
volatile std::sig_atomic_t quitSignalled = 0;
std::list<GUI_Heartbeat*> functionsHeartbeat;

// Heartbeats are pumped in order until one returns false. That one is removed and deleted, and the
// rest wait for the next frame, since the iterator is invalid after removal.
void pumpHeartbeats() {
    for (auto it = functionsHeartbeat.begin(); it != functionsHeartbeat.end(); ++it) {
        GUI_Heartbeat* work = *it;
        if (!work->pump()) {
            functionsHeartbeat.remove(work);
            delete work;
            return;
        }
    }
}

void resetViewport() {
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
}

// Set while the frame is left uncleared for the top view to paint over.
bool frameClearSkipped = false;

void clearFrame() {
    SDL_SetRenderDrawColor(GUI_renderer, kFrameBackground.r, kFrameBackground.g, kFrameBackground.b,
                           kFrameBackground.a);
    SDL_RenderClear(GUI_renderer);
}

// The top view fills every pixel of the window with an opaque background, so
// clearing the frame first would only be painted over.
bool topViewCoversWindow() {
    // Only the base view's painting is known to fill its whole area.
    if (GUI_TopView == nullptr || typeid(*GUI_TopView) != typeid(GUI_View) || !GUI_TopView->isVisible() ||
        GUI_TopView->closeRequested || GUI_TopView->backgroundColor.a != 255 ||
        GUI_TopView->cornerRadius != 0) {
        return false;
    }
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(GUI_renderer, &width, &height) != 0) {
        return false;
    }
    const GUI_Rect& area = GUI_TopView->area;
    // The area is compared with the renderer's output size. Example: output 800x480 and area
    // {0,0,800,480} cover it, but an area starting at x = 1 does not.
    return area.x <= 0 && area.y <= 0 && area.x + area.w >= width && area.y + area.h >= height;
}

void saveScreenShot() {
    resetViewport();
    // The surface matches the window size times GUI_scale. The read happens before
    // SDL_RenderPresent, so it captures the frame just painted.
    const int width = GUI_windowWidth * GUI_scale;
    const int height = GUI_windowHeight * GUI_scale;
    SDL_Surface* shot = SDL_CreateRGBSurface(0, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    if (shot != nullptr) {
        SDL_RenderReadPixels(GUI_renderer, nullptr, shot->format->format, shot->pixels, shot->pitch);
        const std::string& path = GUI_ScreenShotPath.empty() ? std::string(kDefaultScreenShotPath) : GUI_ScreenShotPath;
        IMG_SavePNG(shot, path.c_str());
        SDL_FreeSurface(shot);
    }
    // The request is cleared even when the surface could not be made, so a failure is not retried
    // every frame.
    GUI_TakeScreenShot = false;
}

extern "C" void onQuitSignal(int signalNumber) {
    if (quitSignalled != 0) {
        // Asked twice: no more waiting.
        _exit(128 + signalNumber);
    }
    quitSignalled = signalNumber;
    // The loop normally ends within a frame; work that holds the main thread
    // longer (a network wait) must not keep the program alive.
    alarm(kQuitGraceSeconds);
}

extern "C" void onQuitGraceOver(int) { _exit(128 + static_cast<int>(quitSignalled)); }

void pollSdlEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESIZED) {
            // The window size is stored before GUI_SetScaleParameters, which runs with the new
            // values.
            std::printf("Event: Window Resized: %i, %i\n", event.window.data1, event.window.data2);
            GUI_windowWidth = event.window.data1;
            GUI_windowHeight = event.window.data2;
            int drawableWidth = 0;
            int drawableHeight = 0;
            SDL_GL_GetDrawableSize(GUI_window, &drawableWidth, &drawableHeight);
            log(GUI_LOGLEVEL_NOTICE, "", "drawable: %d %d", drawableWidth, drawableHeight);
            GUI_SetScaleParameters();
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_AC_BACK) {
            quit = true;
        }
        // Quit and resize events are still routed after being handled, so views also see them.
        GUI_RouteEvent(&event);
    }
}

bool isMouseButtonEvent(Uint32 type) { return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP; }

}  // namespace

void GUI_RouteEvent(SDL_Event* event) {
    if (user_handle_events && user_handle_events(event)) {
        return;
    }
    const Uint32 type = event->type;
    // A capturing view gets every motion and release unconditionally. A press goes on to normal
    // routing only when the captor declines it.
    if (GUI_mouseCapturedWindow != nullptr) {
        if (type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONUP) {
            GUI_mouseCapturedWindow->handleEvents(event);
            return;
        }
        if (type == SDL_MOUSEBUTTONDOWN && GUI_mouseCapturedWindow->handleEvents(event)) {
            return;
        }
    }
    // Only button presses and releases consult the modal view; motion and keys go on to the top
    // view.
    if (GUI_modalWindow != nullptr && isMouseButtonEvent(type)) {
        int x = 0;
        int y = 0;
        GUI_ScaledMousePosition(event, x, y);
        if (GUI_modalWindow->hitTest(x, y, true) != nullptr) {
            GUI_modalWindow->handleEvents(event);
            return;
        }
        // A click outside the modal is consumed either way. With auto-hide on, the modal is
        // hidden, optionally closed and released.
        if (GUI_AutoHideModal) {
            GUI_View* modal = GUI_modalWindow;
            modal->hide();
            if (GUI_AutoCloseModal) {
                modal->close();
            }
            GUI_modalWindow = nullptr;
        }
        return;
    }
    if (GUI_TopView != nullptr && GUI_TopView->handleEvents(event) && type == GUI_EventPaint) {
        bFirtPainted = true;
    }
}

// Called while painting the top view. It clears the frame if the skip decided at frame start no
// longer holds, and it resets the flag so the end-of-frame fallback does not clear again over
// painted content.
void GUI_ClearFrameBeforeTopView() {
    if (!frameClearSkipped) {
        return;
    }
    frameClearSkipped = false;
    // The events may have hidden, moved or closed the top view.
    if (!topViewCoversWindow()) {
        clearFrame();
    }
}

void GUI_ScaledMousePosition(const SDL_Event* event, int& x, int& y) {
    if (event->type == SDL_MOUSEMOTION) {
        x = static_cast<int>(event->motion.x * GUI_mouseScale);
        y = static_cast<int>(event->motion.y * GUI_mouseScale);
    } else {
        x = static_cast<int>(event->button.x * GUI_mouseScale);
        y = static_cast<int>(event->button.y * GUI_mouseScale);
    }
}

void GUI_SetEventHook(GUI_EventHook hook) { user_handle_events = std::move(hook); }

void doGuiLoop() {
    // A signal only sets a flag, and the loop turns it into quit here, outside the handler.
    if (quitSignalled != 0) quit = true;
    // Downloads first: the first one that ended is removed and deleted,
    // and the others wait for the next frame.
    if (!GUI_EngineDownloaders().empty()) {
        GUI_PumpDownloaders();
    }
    GUI_PumpHttpExchanges();
    if (!functionsHeartbeat.empty()) {
        pumpHeartbeats();
    }
    resetViewport();
    // Decided before events run; GUI_ClearFrameBeforeTopView checks it again once they have.
    frameClearSkipped = topViewCoversWindow();
    if (!frameClearSkipped) {
        clearFrame();
    }
    // Only one queued message is delivered per frame, and it is removed only after routing.
    if (!user_message_queue.empty()) {
        // Copied first: the handler may post more messages.
        const __GUI_USER_MESSAGE message = user_message_queue.front();
        SDL_Event event;
        SDL_zero(event);
        event.user.type = message.type;
        // The windowID is converted from int to Uint32 here.
        event.user.windowID = static_cast<Uint32>(message.windowID);
        event.user.code = message.code;
        event.user.data1 = message.data1;
        event.user.data2 = message.data2;
        GUI_RouteEvent(&event);
        user_message_queue.pop_front();
    }
    pollSdlEvents();
    SDL_Event paint;
    SDL_zero(paint);
    paint.type = GUI_EventPaint;
    GUI_RouteEvent(&paint);
    if (frameClearSkipped) {
        // Nothing painted the top view this frame.
        clearFrame();
        frameClearSkipped = false;
    }
    ++frame_count;
    if (bGUI_FPS) {
        GUI_UpdateFrameRateLabel(frame_count, GUI_GetTicks() - timer_start);
    }
    if (GUI_TakeScreenShot) {
        saveScreenShot();
    }
    SDL_RenderPresent(GUI_renderer);
}

void GUI_Run(GUI_EventHook hook, bool showFPS) {
    user_handle_events = std::move(hook);
    GUI_running = true;
    timer_start = GUI_GetTicks();
    frame_count = 0;
    bGUI_FPS = showFPS;
    quit = false;
    while (!quit) {
        const Uint32 start = GUI_GetTicks();
        doGuiLoop();
        Uint32 duration = GUI_GetTicks() - start;
        // A zero duration becomes 1, so the stored frame time is never zero.
        if (duration == 0) {
            duration = 1;
        }
        frameTimeMillis = static_cast<int>(duration);
        // The loop sleeps for the rest of the 16 ms budget. Example: a 5 ms frame waits 11 ms, and
        // a frame of 16 ms or more does not wait.
        if (duration < kFrameBudgetMs) {
            GUI_Delay(kFrameBudgetMs - duration);
        }
    }
    GUI_running = false;
}

void GUI_RequestQuit() { quit = true; }
// A pending signal counts as a quit even before doGuiLoop has turned it into the quit flag.
bool GUI_QuitRequested() { return quit || quitSignalled != 0; }

void GUI_InstallQuitSignalHandlers() {
    // Resetting the flag lets a second install start fresh, so the next signal is treated as the
    // first.
    quitSignalled = 0;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction grace {};
    grace.sa_handler = onQuitGraceOver;
    sigemptyset(&grace.sa_mask);
    sigaction(SIGALRM, &grace, nullptr);
}

// Runs one frame for a blocking dialog: keys go only to box, other events are routed normally,
// then a paint event is sent and the frame presented. It returns true once a quit has been seen. A
// signal already pending skips polling but still paints.
bool GUI_ModalFrame(GUI_View* box) {
    resetViewport();
    clearFrame();
    SDL_Event event;
    bool quitSeen = quitSignalled != 0;
    while (!quitSeen && SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quitSeen = true;
            if (GUI_running) {
                quit = true;
            } else {
                // The main loop has not started: it must still see the quit.
                SDL_PushEvent(&event);
            }
            continue;
        }
        if (event.type == SDL_KEYDOWN && box != nullptr) {
            box->handleEvents(&event);
            continue;
        }
        GUI_RouteEvent(&event);
    }
    SDL_Event paint;
    SDL_zero(paint);
    paint.type = GUI_EventPaint;
    GUI_RouteEvent(&paint);
    SDL_RenderPresent(GUI_renderer);
    return quitSeen;
}

bool GUI_PostMessage(Uint32 type, int windowID, int code, void* data1, void* data2) {
    user_message_queue.push_back(__GUI_USER_MESSAGE{type, windowID, code, data1, data2});
    // The queue has no limit, so this always reports success.
    return true;
}

int GUI_PendingMessageCount() { return static_cast<int>(user_message_queue.size()); }
void GUI_ClearMessages() { user_message_queue.clear(); }

void GUI_SetModal(GUI_View* view, bool autoHideAndClose) {
    GUI_modalWindow = view;
    GUI_AutoHideModal = autoHideAndClose;
    GUI_AutoCloseModal = autoHideAndClose;
}

bool GUI_IsModal(GUI_View* view) { return GUI_modalWindow == view; }

// One flag drives both hiding and closing.
void GUI_SetModalAutoClose(bool flag) {
    GUI_AutoHideModal = flag;
    GUI_AutoCloseModal = flag;
}

void GUI_SetModalAutoHide(bool flag) {
    GUI_AutoHideModal = flag;
    // Auto-hide without closing leaves the modal view alive after it is hidden.
    GUI_AutoCloseModal = false;
}

void GUI_AddHeartbeat(GUI_Heartbeat* work) { functionsHeartbeat.push_back(work); }
// Removing does not delete the heartbeat; the caller keeps ownership.
void GUI_RemoveHeartbeat(GUI_Heartbeat* work) { functionsHeartbeat.remove(work); }
int GUI_HeartbeatCount() { return static_cast<int>(functionsHeartbeat.size()); }

int getFrameTime() {
    // Raises the stored value to at least the 16 ms budget, so callers never see a shorter frame.
    if (frameTimeMillis < static_cast<int>(kFrameBudgetMs)) {
        frameTimeMillis = static_cast<int>(kFrameBudgetMs);
    }
    return frameTimeMillis;
}

bool isGUIRunning() { return GUI_running && bFirtPainted; }
Uint32 GUI_FrameCount() { return frame_count; }
