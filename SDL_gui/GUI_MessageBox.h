#pragma once
// Message boxes go through one seam: SDL's simple message box by default,
// a recorder in tests (nothing may pop up on a headless run).
#include <SDL_messagebox.h>

#include <string>
#include <vector>

// Shows a box with the buttons (left to right; Return picks the last one)
// and returns the index of the one chosen, or -1 when the box was closed
// without a choice.
using GUI_MessageBoxHandler = int (*)(Uint32 flags, const std::string& title, const std::string& message,
                                      const std::vector<std::string>& buttons);

void GUI_SetMessageBoxHandler(GUI_MessageBoxHandler handler);  // null restores SDL's box
// One "OK" button.
void GUI_ShowMessage(Uint32 flags, const std::string& title, const std::string& message);
int GUI_AskMessage(Uint32 flags, const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons);
