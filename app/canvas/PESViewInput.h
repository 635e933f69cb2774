#pragma once
// The hoop canvas's keyboard, mouse and touch input: arrow nudges, picking
// and dragging layers (the drag ends in an undoable "Move"), the scale and
// rotate handles, Ctrl-drag and two-finger panning, pinch zoom, double-click
// dialogs and deselection on empty hoop.
#include <SDL_events.h>

class GUI_View;
class PESData;
class guiRectangle;

extern bool drag;             // the current layer is being moved (a main-window global)
extern bool mouseDrag;        // a scale or rotate drag is under way
extern bool objectRotating;   // the pointer is on the rotation handle, or a rotation runs
extern int objectScaleMode;   // -1 none, 0 width, 1 height, 2 both

// The canvas's event handler; true when the event was consumed.
bool PES_CanvasHandleEvent(GUI_View* canvas, GUI_View* parent, SDL_Event* event);

// Pointer position over the canvas: x physical from the canvas's left edge,
// y physical from the window's top.
int PES_GetMouseX();
int PES_GetMouseY();
void PES_SetMouseXY(int x, int y);
bool PES_IsShiftKeyPressed();
bool PES_IsCtrlKeyPressed();

// The handle offset (logical) with which the canvas asks an object for its
// rectangles, so that they share the frame of the pointer coordinates.
int PESViewHandleOffsetX();
int PESViewHandleOffsetY();
// Forgets the handler's drag and pan state (a new window, tests).
void PES_CanvasResetInputState();
// An object's rectangle in the canvas's own frame (x from the canvas's left
// edge, y from its top) at the current zoom and pan: what hit tests use.
SDL_Rect PES_CanvasObjectRect(const PESData& object);
guiRectangle PES_CanvasObjectBound(const PESData& object);
