/*
 * Definitions of the window globals, null or zero until the window exists.
 */
#include "GUI_WindowGlobals.h"

SDL_Window* GUI_window = nullptr;
int GUI_windowWidth = 0;
int GUI_windowHeight = 0;
