#pragma once

// The handles the canvas shows around the selected object: three square
// scale handles on the frame of a vector object (right edge, bottom edge,
// bottom-right corner) and a round rotation handle above any object. All
// positions are screen pixels; sizes are logical units times the pixel scale
// (GUI_scale), which the caller passes in.
//
// The canvas owns the screen transform: the object's on-screen rectangle
// (the renderer's getRect and getBound) reaches the design object through
// pesDataCanvasHooks, which the application fills. Without them (no window)
// the handle operations find no handle and change nothing.

#include <SDL_rect.h>

#include <functional>

#include "engine/geometry/guiRectangle.h"

class PESData;

// Handle sizes in logical units.
constexpr int kScaleHandleSize = 10;      // side of a scale handle square
constexpr int kRotationHandleRadius = 6;  // radius of the rotation handle
constexpr int kRotationHandleRise = 16;   // centre above the object's top edge

// Scale handle numbers, in the order they are hit-tested.
enum ScaleHandle : int {
    kScaleHandleNone = -1,
    kScaleHandleRight = 0,   // middle of the right edge: width only
    kScaleHandleBottom = 1,  // middle of the bottom edge: height only
    kScaleHandleCorner = 2,  // bottom-right corner: proportional
};

// The square of a scale handle on the frame r; an empty rectangle for a
// number that is no handle.
SDL_Rect scaleHandleRect(const SDL_Rect& r, int guiScale, int handle);
// The first scale handle (0, 1, 2) whose square holds (mx, my), or -1.
int scaleHandleAt(const SDL_Rect& r, int guiScale, int mx, int my);
// Centre of the rotation handle above the frame r.
SDL_Point rotationHandleCentre(const SDL_Rect& r, int guiScale);
// Is (mx, my) within the rotation handle's radius of its centre?
bool isOnRotationHandle(const SDL_Rect& r, int guiScale, int mx, int my);
// Signed angle in degrees (-180..180, clockwise on screen) from straight up
// to the direction from the centre of bound to the mouse.
float rotationDragAngle(const guiRectangle& bound, int mx, int my);
// The rotation parameter after turning by degrees: vector objects (type 4)
// count degrees; the other types a fraction of a turn (0.5 upright), kept
// within 0..1.
float rotationValueAfterTurn(float rotateValue, float degrees, int objectType);

// What the design object asks of the canvas during a handle drag.
struct PESDataCanvasHooks {
    // The object's rectangle on screen for the zoom and design-origin offset
    // (the renderer's getRect, integer pixels).
    std::function<SDL_Rect(const PESData&, float scale, int ox, int oy)> getRect;
    // The same rectangle in floats (the renderer's getBound).
    std::function<guiRectangle(const PESData&, float scale, int ox, int oy)> getBound;
    // Clears the selection of the scalable-text tab's size list; false when
    // that list does not exist.
    std::function<bool()> clearScalableFontSizeSelection;
};

// The table the application fills; empty in tests and tools.
extern PESDataCanvasHooks pesDataCanvasHooks;
