#pragma once
// The frame loop (about 60 frames per second), the routing of every SDL
// and toolkit event (application hook, mouse capture, modal view, root
// view), the per-frame pump of downloads and HTTP exchanges and the user-message queue through
// which dialogs run multi-step work one step per frame. Main thread only.
#include <SDL_events.h>
#include <SDL_stdinc.h>

#include <functional>
#include <string>

class GUI_View;
class GUI_Heartbeat;

// The toolkit's block of SDL user events, reserved at start-up.
constexpr Uint32 GUI_EventID = 0x8000;           // first id of the block
constexpr Uint32 GUI_EventPaint = 0x8001;        // once per frame: paint the tree
constexpr Uint32 GUI_EventListSelectd = 0x8002;  // reserved
constexpr Uint32 GUI_EventInitDialog = 0x8003;   // a dialog builds its contents
constexpr Uint32 GUI_EventUser = 0x812C;         // first application message type
constexpr int GUI_UserEventCount = 1024;         // size of the reserved block

// One queued user message.
struct __GUI_USER_MESSAGE {
    Uint32 type;
    Sint32 windowID;  // receiver tag: dialogs act only on their own constant
    Sint32 code;
    void* data1;
    void* data2;
};

using GUI_EventHook = std::function<bool(SDL_Event*)>;

extern GUI_View* GUI_modalWindow;
extern bool GUI_AutoHideModal;
extern bool GUI_AutoCloseModal;
// The view that holds the mouse (a drag, a pressed knob, a focused field).
extern GUI_View* GUI_mouseCapturedWindow;
extern bool GUI_TakeScreenShot;
extern std::string GUI_ScreenShotPath;
extern bool bGUI_FPS;
extern bool bFirtPainted;
extern bool GUI_running;

// Runs frames until SDL_QUIT or the Back key; `hook` sees every event first.
void GUI_Run(GUI_EventHook hook, bool showFPS);
// One frame: downloads and HTTP exchanges, clear, one user message, SDL events, paint, present.
void doGuiLoop();
// Routes one event as the frame does (hook, capture, modal view, root view).
void GUI_RouteEvent(SDL_Event* event);
// Called by the top view as it starts painting: clears the frame when the
// loop left that to it and the view no longer covers the whole window.
void GUI_ClearFrameBeforeTopView();
// Sets the hook without running the loop (tests step frames themselves).
void GUI_SetEventHook(GUI_EventHook hook);
// Ends the loop after the current frame.
void GUI_RequestQuit();
// A quit was asked: by the loop's quit event, GUI_RequestQuit or a signal.
bool GUI_QuitRequested();
// SIGTERM and SIGINT end the loop at the next frame; when the program is
// still busy 5 s later (a blocking wait), or at a second signal, it ends
// at once. Installed after SDL's start, in place of SDL's own handlers.
void GUI_InstallQuitSignalHandlers();
// One frame while a box waits for its answer (GUI_AskMessage): SDL events
// (keys go to the box) and paint only; user messages and downloads wait for
// the main loop. True when the program is asked to quit (the quit event is
// kept for the main loop).
bool GUI_ModalFrame(GUI_View* box);

// A mouse event's pointer in physical window pixels (SDL points x GUI_mouseScale, truncated).
void GUI_ScaledMousePosition(const SDL_Event* event, int& x, int& y);

// Appends a message; it is delivered on a later frame, one per frame.
bool GUI_PostMessage(Uint32 type, int windowID, int code, void* data1, void* data2);
// Messages still waiting (tests).
int GUI_PendingMessageCount();
void GUI_ClearMessages();

void GUI_SetModal(GUI_View* view, bool autoHideAndClose = true);
bool GUI_IsModal(GUI_View* view);
void GUI_SetModalAutoClose(bool flag);
void GUI_SetModalAutoHide(bool flag);

// The loop takes ownership and deletes the object once its pump reports the end.
void GUI_AddHeartbeat(GUI_Heartbeat* work);
void GUI_RemoveHeartbeat(GUI_Heartbeat* work);
int GUI_HeartbeatCount();

// Duration of the last frame in ms, at least 16.
int getFrameTime();
bool isGUIRunning();
// Frames since the loop started.
Uint32 GUI_FrameCount();
