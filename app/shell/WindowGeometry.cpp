#include "app/shell/WindowGeometry.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "engine/core/PES_Config.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

int saturateToInt(long long value) {
    if (value < INT_MIN) return INT_MIN;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

// Moves a window edge back onto the desktop; true when it moved.
bool keepOnDesktop(int& position, int size, int desktopSize) {
    if (position < 0) {
        position = 0;
        return true;
    }
    if (static_cast<long long>(position) + size > desktopSize) {
        position = saturateToInt(static_cast<long long>(desktopSize) - size);
        return true;
    }
    return false;
}

// Fits a stored size to the desktop: a window the desktop cannot show (or
// that SDL cannot create, past 16384) starts as large as the desktop, and a
// size that is not positive takes the default's. True when it changed.
bool fitToDesktop(int& size, int defaultSize, int desktopSize) {
    const int fitted = std::min(size > 0 ? size : defaultSize, desktopSize);
    if (fitted == size) return false;
    size = fitted;
    return true;
}

}  // namespace

SDL_Rect getDefaultWindowRect(int width, int height) {
    const int w = GUI_windowWidth > 0 ? GUI_windowWidth : width;
    const int h = GUI_windowHeight > 0 ? GUI_windowHeight : height;
    SDL_DisplayMode desktop;
    // Without a desktop there is nothing to centre on: the top-left corner.
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return sdlRectMake(0, 0, w, h);
    return sdlRectMake(saturateToInt((static_cast<long long>(desktop.w) - w) / 2),
                       saturateToInt((static_cast<long long>(desktop.h) - h) / 2), w, h);
}

void setDefaultData(int width, int height) {
    windowRect = getDefaultWindowRect(width, height);
    isWindowMaximized = false;
    isWindowFullscreen = false;
}

void loadData(int width, int height) {
    setDefaultData(width, height);
    const SDL_Rect defaults = windowRect;
    bool saveNeeded = loadSettingsFile();

    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        SDL_Log("SDL_GetDesktopDisplayMode failed: %s", SDL_GetError());
        return;
    }
    if (fitToDesktop(windowRect.w, defaults.w, desktop.w)) saveNeeded = true;
    if (fitToDesktop(windowRect.h, defaults.h, desktop.h)) saveNeeded = true;
    if (keepOnDesktop(windowRect.x, windowRect.w, desktop.w)) saveNeeded = true;
    if (keepOnDesktop(windowRect.y, windowRect.h, desktop.h)) saveNeeded = true;

    if (saveNeeded) saveData();
}

void saveWindowStatus() {
    if (GUI_window == nullptr) return;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(GUI_window, &x, &y);
    SDL_GetWindowSize(GUI_window, &w, &h);
    const Uint32 flags = SDL_GetWindowFlags(GUI_window);
    SDL_DisplayMode desktop;
    const bool haveDesktop = SDL_GetDesktopDisplayMode(0, &desktop) == 0;

    // windowRect keeps the last normal geometry for the next start.
    if (haveDesktop && x == 0 && y == 0 && w == desktop.w && h == desktop.h) {
        isWindowFullscreen = true;
        isWindowMaximized = false;
    } else if ((flags & SDL_WINDOW_MAXIMIZED) != 0) {
        isWindowFullscreen = false;
        isWindowMaximized = true;
    } else {
        isWindowFullscreen = false;
        isWindowMaximized = false;
        windowRect = sdlRectMake(x, y, w, h);
    }
    saveData();
}
