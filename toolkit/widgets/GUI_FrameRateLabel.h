#pragma once
// The measured frame rate in a small label over the window's top-left
// corner, drawn by the main loop only while frame-rate display is on.
#include <SDL_stdinc.h>

class GUI_Label;

// Parentless and owned by the toolkit for the whole run; null until GUI_Init.
extern GUI_Label* GUI_LabelFPS;

// Makes the label once (the last step of GUI_Init).
void GUI_CreateFrameRateLabel();
// One frame's step: every tenth frame a new rate, then the label is drawn.
void GUI_UpdateFrameRateLabel(Uint32 frameCount, Uint32 elapsedMs);
// Frees the label (tests, shutdown).
void GUI_DeleteFrameRateLabel();
