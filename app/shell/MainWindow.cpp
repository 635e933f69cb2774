/*
 * Brings the program up, runs it and takes it down. PES_StartUp loads the string tables, checks
 * the command line, starts SDL and the toolkit, restores the stored window geometry, then builds
 * the views, probes the stick, installs bundled content and creates the cursors. During the loop,
 * PES_AppEventHook sends scaled mouse input to gui::Events and draws tooltips after each paint.
 * resize moves the views anchored to the right or bottom edge by how much the window grew. The
 * views are shared globals that resize and shutdown test for null, since they may not exist yet.
 */
#include "app/shell/MainWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_net.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/shell/AppGlobals.h"
#include "app/shell/AppHooks.h"
#include "app/shell/BatchPass.h"
#include "app/shell/BundledContent.h"
#include "app/commands/DocumentFlows.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Events.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Init.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_LocalAddress.h"
#include "engine/core/GUI_Log.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_ToolTips.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "engine/core/LocalizedString.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/net/PESResource.h"
#include "engine/core/PES_Config.h"
#include "app/panels/LayerList.h"
#include "app/canvas/PESView.h"
#include "app/panels/PES_EmoticonPicker.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/bars/StatusBar.h"
#include "app/dialogs/SettingDialog.h"
#include "app/bars/ToolBox.h"
#include "app/bars/TopBar.h"
#include "engine/net/VornStick.h"
#include "app/shell/WindowGeometry.h"
#include "engine/net/HttpExchange.h"
#include "toolkit/widgets/gui_ButtonGroup.h"

// PES_Shutdown returns this as the process's exit status.
extern int PES_ExitStatus;

namespace {

// Background colour of the root view, given to sdl_color.
constexpr unsigned kRootBackground = 0x6495EDFF;
// The most version requests one detection makes; a retry happens only while the answer reads as 0
// and no request is under way.
constexpr int kStickVersionAttempts = 3;
// Only this many leading characters of stickSubnetPrefix are compared; a shorter prefix is taken
// whole, since substr clamps.
constexpr size_t kSubnetPrefixLength = 11;
// Hoop size in millimetres, set on both axes at start-up.
constexpr int kDefaultHoopMm = 100;

}  // namespace

// Fills pref_path with SDL's per-user preference directory, ending in '/', or leaves it empty.
void InitializePrefPath() {
    // Cleared first, so the null return and the too-long case both leave an empty path.
    pref_path[0] = '\0';
    char* path = SDL_GetPrefPath("VornShop", "Maruvel2");
    // SDL returns null when it cannot give or create the directory.
    if (path == nullptr) return;
    size_t length = std::strlen(path);
    bool slash = length > 0 && path[length - 1] == '/';
    // A path that does not fit with its slash is refused: the preference
    // files then go by their bare names.
    if (length + (slash ? 0 : 1) < static_cast<size_t>(kPrefPathCapacity)) {
        std::strcpy(pref_path, path);
        if (!slash) std::strcat(pref_path, "/");
    } else {
        GUI_LogWarning("Prefs", "preference path too long");
    }
    // The string is SDL's to free, on both branches.
    SDL_free(path);
}

namespace {

// Asks the stick for its version up to `attemptsLeft` more times, over
// frames: the window goes on while the stick answers or not.
void askStickVersion(int attemptsLeft) {
    // Each retry sends a new request from inside the callback with one fewer attempt, so with 3
    // attempts at most three requests go out.
    VornStick_RequestVersion([attemptsLeft](const std::string& text) {
        // The text scaled by 100 and truncated: "1.25" gives 125 and "1.999" gives 199. Text that
        // does not parse as a number gives 0.
        const int version = static_cast<int>(std::atof(text.c_str()) * 100);
        if (version == 0 && attemptsLeft > 1 && !VornStick_IsWorking()) {
            askStickVersion(attemptsLeft - 1);
            return;
        }
        GUI_Log("Version: %i\n", version);
    });
}

}  // namespace

// The flag is cleared first, so an address outside the subnet leaves it false.
void PES_DetectVornStick() {
    bVornStickConnected = false;
    std::string address = GUI_GetIP();
    std::string prefix = stickSubnetPrefix.substr(0, kSubnetPrefixLength);
    // An empty prefix, or an address shorter than the prefix, ends detection before the compare.
    if (address.size() < prefix.size() || prefix.empty() || address.compare(0, prefix.size(), prefix) != 0) return;
    // The version is only logged; a request still under way answers "0" at once.
    askStickVersion(kStickVersionAttempts);
    // Set before any answer arrives: it means the address matched, not that the stick replied.
    bVornStickConnected = true;
}

// A size change lays the window out again, a move stores the geometry, and any mouse press closes
// the main menu; false is returned in every case.
bool PES_RootViewEvent(GUI_View*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: resize(event->window.data1, event->window.data2); break;
            case SDL_WINDOWEVENT_MOVED: saveWindowStatus(); break;
            case SDL_WINDOWEVENT_SHOWN: GUI_Log("Show\n"); break;
            case SDL_WINDOWEVENT_EXPOSED: GUI_Log("Exposed\n"); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: GUI_Log("Focus\n"); break;
            case SDL_WINDOWEVENT_TAKE_FOCUS: GUI_Log("Take Focus\n"); break;
            default: break;
        }
    } else if (event->type == SDL_MOUSEBUTTONDOWN) {
        PES_CloseMainMenu();
    }
    return false;
}

bool PES_AppEventHook(SDL_Event* event) {
    int x = 0, y = 0;
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            // Scaled so the coordinates match those of the views.
            GUI_ScaledMousePosition(event, x, y);
            mouse.set(x, y, 0);
            gui::Events()->notifyMousePressed(x, y, event->button.button);
            return false;
        case SDL_MOUSEMOTION:
            GUI_ScaledMousePosition(event, x, y);
            mouse.set(x, y, 0);
            gui::Events()->notifyMouseMoved(x, y);
            return false;
        // A release does not update the global mouse position, unlike a press or a move.
        case SDL_MOUSEBUTTONUP:
            GUI_ScaledMousePosition(event, x, y);
            gui::Events()->notifyMouseReleased(x, y, event->button.button);
            return false;
        default: break;
    }
    // Tooltips are hit-tested and drawn after the top view, so they appear over it; only this
    // paint path returns true.
    if (event->type == GUI_EventPaint && GUI_TopView != nullptr) {
        GUI_TopView->handleEvents(event);
        gui::ToolTips_HitTest(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
        gui::ToolTips_Render();
        return true;
    }
    return false;
}

// Sizes are taken in physical pixels before and after the scale update; the differences move the
// right- and bottom-anchored views. At scale 2, a logical width going from 500 to 600 moves the
// tool box by 1200 − 1000 = 200.
void resize(int width, int height) {
    GUI_Log("%i, %i\n", width, height);
    int oldW = GUI_windowWidth * GUI_scale;
    int oldH = GUI_windowHeight * GUI_scale;
    GUI_SetScaleParameters();
    int W = GUI_windowWidth * GUI_scale;
    int H = GUI_windowHeight * GUI_scale;
    // Before the top view exists, only the scale parameters change.
    if (topView == nullptr) return;
    topView->resize(GUI_windowWidth, GUI_windowHeight);
    topView->updateLayout();
    // Physical bar heights give the tool box the space between the bars: H 800, T 80, B 40 at
    // scale 2 gives 340 logical.
    int T = topBar != nullptr ? topBar->getPhysicalHeight() : 0;
    int B = bottomBar != nullptr ? bottomBar->getPhysicalHeight() : 0;
    if (topBar != nullptr) topBar->resize(GUI_windowWidth, topBar->getViewHeight());
    if (bottomBar != nullptr) bottomBar->resize(GUI_windowWidth, bottomBar->getViewHeight());
    if (toolBox != nullptr) {
        toolBox->move(W - oldW, 0);
        toolBox->resize(toolBox->getViewWidth(), (H - T - B) / GUI_scale);
    }
    if (pesView != nullptr) pesView->setPosition(0, T / GUI_scale);
    // The toolbar is moved first, because its new top sets the list's height.
    if (layerToolbar != nullptr && layerList != nullptr) {
        layerToolbar->move(0, H - oldH);
        int listTop = layerList->getAbsoluteArea().y;
        int toolbarTop = layerToolbar->getAbsoluteArea().y;
        layerList->resize(layerList->getViewWidth(), (toolbarTop - listTop) / GUI_scale);
        layerList->updateSubLayout();
    }
    if (slider != nullptr) slider->move(W - oldW, 0);
    // The group's parent container is what moves, by both differences.
    if (simulatorBTgroup != nullptr && simulatorBTgroup->parent != nullptr) {
        simulatorBTgroup->parent->move(W - oldW, H - oldH);
    }
    // The canvas is resized last; its height leaves out only the top bar.
    if (pesView != nullptr) pesView->resize(GUI_windowWidth, (H - T) / GUI_scale);
    flagChange();
    saveWindowStatus();
    // The canvas zooms to fit the hoop again after its size changed.
    if (pesView != nullptr) PESViewZoomToFitHoopSize(pesView);
}

// Returns 1 on a refused command line or a failed window, SDL_GUI_Init's status when it is not 0,
// else 0.
int PES_StartUp(int argc, char** argv) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::printf("App version: %s\n", APP_VERSION);
    // Clears the current document's names, parameters and export size before the command line
    // fills them.
    currentOpenFile = "";
    currentOpenPath = "";
    currentOutputPath = "";
    currentParameters.clear();
    currentExportSize = -1;
    // The tables come first: the command line's refusals are told in them.
    LSTR_setLocale("en");
    LSTR_load("en");
    LSTR_load("th");
    LSTR_load("jp");
    // A refusal returns before SDL is initialised.
    if (!PES_ReadCommandLine(argc, argv) || !PES_CheckCommandLineFiles()) return 1;
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
    SDL_SetHint("SDL_IOS_ORIENTATIONS", "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "2");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // SIGTERM and SIGINT are the toolkit's (see below), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int status = SDL_GUI_Init();
    if (status != 0) return status;
    GUI_InstallQuitSignalHandlers();
    InitializePrefPath();
    // sx and sy are the default size; they are then replaced by the stored rectangle that loadData
    // fitted to the desktop.
    loadData(sx, sy);
    sx = windowRect.w;
    sy = windowRect.h;
    // The window opens at the stored position and size, maximised if it was.
    GUI_CreateLandscapeWindow(kProgramTitle, sx, sy, windowRect.x, windowRect.y, isWindowMaximized, true);
    if (GUI_window == nullptr) {
        GUI_LogError("Create Window", "Error");
        return 1;
    }
    SDL_SetWindowMinimumSize(GUI_window, min_win_w, min_win_h);
    // The hoop, rulers and display mode are set before any view is built.
    PESData::setHoopSize(kDefaultHoopMm, kDefaultHoopMm);
    PESData::setShowRulers(true);
    PESData::setDisplayMode(0);
    SettingDialog::load();

    topView = GUI_CreateTopView("GUI", 0, 0, GUI_windowWidth, GUI_windowHeight, nullptr);
    topView->setBackgroundColor(sdl_color(kRootBackground));
    topView->setBorder(0);
    topView->setLayout(GUI_LayoutVertical);
    topView->setEventHandler(PES_RootViewEvent);
    installApplicationHooks();

    // The views are built in this order: top bar, canvas, status bar, tool box. The canvas is then
    // placed below the top bar.
    PES_CreateTopBar();
    pesView = PES_CreatePESView(topView);
    PES_CreateStatusBar();
    PES_CreateToolBox();
    if (pesView != nullptr) {
        pesView->setPosition(0, topBar->getViewHeight());
        pesView->resize(GUI_windowWidth, GUI_windowHeight - topBar->getViewHeight());
    }
    PES_DetectVornStick();
    GUI_InitFontAwesomeTexture();
    isWindowFullscreen = false;
    // The resource path is set before bundled content is installed into it and the preset and font
    // lists are read.
    __pes_resource_path_init();
    PES_InstallBundledContent(PES_BundledContentFolder(), getPESResourcePath());
    updatePresetList();
    updateOXSFList();
    PES_LoadResource();
    // Created once here and freed in PES_Shutdown.
    cursor_SizeNWSE = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENWSE);
    cursor_SizeNESW = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENESW);
    cursor_SizeWE = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEWE);
    cursor_SizeNS = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS);
    return 0;
}

void PES_RunMainLoop() { GUI_Run(PES_AppEventHook, false); }

int PES_Shutdown() {
    // Requests still under way (a silent stick's) end with the window, unanswered.
    HttpExchange::cancelAll();
    // Each cursor is freed only if it was created, and its pointer is cleared so it is not freed
    // again.
    for (SDL_Cursor** cursor : {&cursor_SizeNWSE, &cursor_SizeNESW, &cursor_SizeWE, &cursor_SizeNS}) {
        if (*cursor != nullptr) SDL_FreeCursor(*cursor);
        *cursor = nullptr;
    }
    LSTR_clear();
    PES_FreeEmoticonThumbnails();
    GUI_ButtonFontAwesome::Quit();
    GUI_DeleteFontAwesomeTexture();
    GUI_Quit();
    // The view globals are cleared after the toolkit quits, so later null tests see no views.
    topView = topBar = pesView = bottomBar = nullptr;
    PES_ClearShellViews();
    clearApplicationHooks();
    // The toolkit's fonts close before TTF_Quit; SDL_Quit comes after its add-on libraries.
    GUI_CloseFonts();
    SDLNet_Quit();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    // PES_ExitStatus is returned, not a fixed value.
    return PES_ExitStatus;
}
