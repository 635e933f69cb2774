/*
 * Defines the toolkit's window globals with starting values: null pointers, zero sizes and a mouse
 * scale of 1.
 */
#include "toolkit/widgets/GUI_WindowGlobals.h"

SDL_Window* GUI_window = nullptr;
int GUI_windowWidth = 0;
int GUI_windowHeight = 0;
SDL_Renderer* GUI_renderer = nullptr;
int GUI_physicalWindowWidth = 0;
int GUI_physicalWindowHeight = 0;
float GUI_mouseScale = 1.0f;
GUI_View* GUI_TopView = nullptr;
int GUI_initialized = 0;
