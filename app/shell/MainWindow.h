#pragma once
// The program's spine: start-up (command line, SDL and the toolkit, the
// window, the main window's views, the stick test, the resource dialog),
// the root view's and the application's event functions, the relayout
// after a size change, and shutdown in a fixed order.
union SDL_Event;
class GUI_View;

// Start-up up to the main loop; 0 when the window is up, else the exit status.
int PES_StartUp(int argc, char** argv);
// Runs the main loop until a quit event.
void PES_RunMainLoop();
// Releases everything in order; returns the exit status 0.
int PES_Shutdown();

void InitializePrefPath();
void resize(int width, int height);
bool PES_RootViewEvent(GUI_View* view, SDL_Event* event);
bool PES_AppEventHook(SDL_Event* event);
// Asks the stick for its version (carried by the frames, never holding one)
// when the local address lies in its subnet; sets bVornStickConnected.
void PES_DetectVornStick();
