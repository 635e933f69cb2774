#pragma once
// Scroll bars along the right and bottom edges of a view showing a zoomable
// square work area (3600 design units, the largest hoop): they pan the area
// when a thumb is dragged or the wheel turns. A plain object the owner
// draws and feeds from its own paint and event handling.
#include <SDL_events.h>

#include "engine/geometry/guiRectangle.h"

class GUI_View;
struct SDL_Rect;

namespace gui {

class ScrollBar {
public:
    // The side of the work area, design units.
    static constexpr float kWorkArea = 3600;

    GUI_View* view = nullptr;
    guiRectangle verticalThumb;
    guiRectangle horizontalThumb;
    guiRectangle content;  // x and y: the pan position; size recomputed by draw
    const SDL_Rect* viewRect = nullptr;
    float* zoom = nullptr;
    bool verticalHover = false, horizontalHover = false;
    bool verticalThumbHit = false, verticalDragging = false;
    bool horizontalThumbHit = false, horizontalDragging = false;

    ScrollBar() = default;
    void setup(GUI_View* owner, const guiRectangle& area, float* zoomFactor);
    void draw();
    // Never consumes the event.
    bool handleEvent(SDL_Event* event);
};

}  // namespace gui
