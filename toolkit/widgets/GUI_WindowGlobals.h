#pragma once
// The toolkit's window globals, read by the application (the window
// geometry in the settings); the toolkit's start-up sets them when it
// creates the window.

struct SDL_Window;

// The program's one window; null until the toolkit has created it.
extern SDL_Window* GUI_window;

// Window size in logical units; 0 until the window exists.
extern int GUI_windowWidth;
extern int GUI_windowHeight;

struct SDL_Renderer;
class GUI_View;

// The window's renderer; every toolkit drawing call goes to it.
extern SDL_Renderer* GUI_renderer;

// Drawable size of the window in physical pixels; 0 until the window exists.
extern int GUI_physicalWindowWidth;
extern int GUI_physicalWindowHeight;

// Turns SDL mouse coordinates (window points) into physical pixels.
extern float GUI_mouseScale;

// The root of the view tree; null until GUI_CreateTopView.
extern GUI_View* GUI_TopView;

// How many times GUI_Init ran; only the first run reserves the user events.
extern int GUI_initialized;
