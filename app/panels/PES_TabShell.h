#pragma once
// What the tool-box tabs ask of the main window: the input switch of the
// window's controls while a floating panel is open, and fitting the canvas
// to the hoop. The main window fills these at start-up; until then (and in
// tests) they do nothing.
#include <functional>

class GUI_View;

// The main window's tool box, the parent of the tab pages (defined with it).
extern GUI_View* toolBox;

struct TabShellHooks {
    std::function<void(bool enabled)> enableInput;  // top bar, canvas, tool box and zoom slider
    std::function<void()> zoomToFitHoop;
};
TabShellHooks& tabShellHooks();

void PES_TabEnableInput(bool enabled);
void PES_TabZoomToFitHoop();
