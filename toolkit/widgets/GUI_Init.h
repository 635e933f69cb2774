#pragma once
// Toolkit start-up and shutdown: SDL and its companion libraries, the
// reserved block of user events, the one window with its renderer, splash
// picture, interface fonts and pixel scale, and the root view.
#include <SDL_video.h>

class GUI_View;

// 0 on success, 1 when a library failed (the ones already started are shut down).
int SDL_GUI_Init();
// Reserves the user events on its first call only; always 0.
int GUI_Init();
SDL_Window* GUI_CreateLandscapeWindow(const char* title, int width, int height, int x, int y, int stateFlag,
                                      bool accelerated);
SDL_Window* GUI_CreatePortraitWindow(const char* title, int width, int height, int x, int y, int stateFlag);
// x or y of -1 centres the window on the desktop. The flags are fixed.
SDL_Window* GUI_CreateWindow(const char* title, int width, int height, bool accelerated, int x, int y,
                             int stateFlag);
// Recomputes the logical and physical window sizes, GUI_scale and GUI_mouseScale.
void GUI_SetScaleParameters();
GUI_View* GUI_CreateTopView(const char* title, int x, int y, int width, int height,
                            void (*drawCallback)(GUI_View*));
void GUI_Quit();
// Quits everything SDL_GUI_Init started, with the window, root view, fonts
// and frame-rate label.
void SDL_GUI_Exit();
bool GUI_CheckRenderer();

// The scale rule on its own: from the window size in points and the
// drawable size in pixels to the logical size, the scale and the mouse
// factor. `resizeTo` is set when the window must shrink to its drawable.
struct GUI_ScaleResult {
    int windowWidth = 0;
    int windowHeight = 0;
    int scale = 1;
    float mouseScale = 1.0f;
    bool resized = false;
    int resizedWidth = 0;
    int resizedHeight = 0;
};
GUI_ScaleResult GUI_ComputeScale(int pointWidth, int pointHeight, int drawableWidth, int drawableHeight);

// The window flags: OpenGL, resizable, high-DPI.
constexpr Uint32 GUI_WindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
// The splash picture, shown while the fonts open.
constexpr const char* GUI_SplashPath = "data/logo_maruvel.png";
