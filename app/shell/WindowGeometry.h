#pragma once
// The main window's geometry in the settings store: defaults centred on the
// desktop, the stored window kept on the desktop at start-up, and the state
// recorded from the live window. The values themselves (windowRect,
// isWindowMaximized, isWindowFullscreen) live with the settings in
// PES_Config.h.
#include <SDL_rect.h>

// A window of this size centred on display 0 (the toolkit's logical window
// size wins when the window exists).
SDL_Rect getDefaultWindowRect(int width, int height);
void setDefaultData(int width, int height);

// Start-up: defaults, the file, a stale cache removed, the window kept on
// the desktop; the file is rewritten when anything was corrected.
void loadData(int width, int height);
// Records the window's position, size and state, then saves.
void saveWindowStatus();
