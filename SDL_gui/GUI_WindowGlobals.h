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
