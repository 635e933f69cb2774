// Not a test program: an engine-like file that opens a window, so that the
// symbol check can show it notices one.
#include <SDL_video.h>

SDL_Window* symbolCheckFixtureOpensAWindow() { return SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN); }
