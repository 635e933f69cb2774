/*
 * Draws and steers scroll bars for a view whose content is a square of kWorkArea times the zoom
 * value. setup must run first; until then draw and handleEvent return at once. content.x and
 * content.y hold the content's window position, and thus the scroll offset. draw recomputes the
 * content size from the zoom, paints the bars and stores the thumb rectangles. handleEvent uses
 * the thumbs stored by the last draw for hover and dragging, and the content size from the last
 * draw for wheel clamping. Dragging and the wheel move the content's position, and the next draw
 * places the thumbs from it.
 */
#include "toolkit/widgets/gui_ScrollBar.h"

#include <SDL_mouse.h>

#include <algorithm>
#include <cmath>

#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Events.h"
#include "toolkit/widgets/GUI_Theme.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace gui {

namespace {
constexpr int kBarWidth = 12;       // logical
constexpr int kThumbThickness = 8;  // logical
constexpr int kMinimumThumb = 25;   // logical; also where the rulers end
// Content pixels moved per pixel of mouse drag: 10 pixels down moves the content up 30 pixels
// vertically, or 20 horizontally.
constexpr float kVerticalDragGain = 3;
constexpr float kHorizontalDragGain = 2;
// Content pixels moved per wheel unit.
constexpr float kWheelGain = 7;

}  // namespace

void ScrollBar::setup(GUI_View* owner, const guiRectangle& area, float* zoomFactor) {
    view = owner;
    content = area;
    viewRect = &owner->area;
    zoom = zoomFactor;
}

void ScrollBar::draw() {
    if (view == nullptr || zoom == nullptr) {
        return;
    }
    const Theme& theme = defaultTheme;
    const SDL_Rect& v = *viewRect;
    const int s = GUI_scale;
    const int b = kBarWidth * s;
    const int t = kThumbThickness * s;
    const int r = kMinimumThumb * s;
    // The content size is refreshed only here, so handleEvent clamps against the size from the
    // last draw.
    content.width = content.height = kWorkArea * *zoom;
    const bool needV = content.height > v.h;
    const bool needH = content.width > v.w;
    const bool pressed = GetMousePressed(-1);
    // Hover is re-tested only while the mouse is not pressed, so a dragged thumb keeps its colour
    // when the pointer slips off it.
    auto thumbColour = [&](bool& hover, const guiRectangle& thumb) {
        if (!pressed) {
            hover = thumb.inside(static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()));
        }
        return hover ? theme.color.misc[2] : theme.color.misc[1];
    };
    if (needV) {
        // When both bars show, the vertical bar stops above the horizontal one.
        const int h0 = needH ? b : 0;
        GUI_FillRect(v.x + v.w - b, v.y + r + 1, b, v.h, theme.color.misc[0]);
        // This is the fraction of the content already scrolled. With a view height of 600, a
        // content height of 1000, no bottom bar and content.y 200 above the view's top, it is 200
        // / 400 = 0.5.
        const float f = std::fabs(content.y - v.y) / (content.height - v.h - h0);
        // The thumb shrinks as the content overflows, down to the minimum r: 600 - 400 - 2 = 198.
        const int length = std::max(static_cast<int>(v.h - h0 - (content.height - v.h) - 2), r);
        int top = static_cast<int>(v.y + (v.h - h0 - length) * f);
        // The thumb is kept below the top ruler band of r pixels and above the bar's end. 198 at f
        // 0.5 gives a top of v.y + 201.
        top = std::max(std::min(top, v.y + v.h - h0 - length - 1), v.y + r);
        // The stored thumb spans the full bar width for hit testing, while the drawn one is t
        // wide, centred in the bar.
        verticalThumb.set(static_cast<float>(v.x + v.w - b), static_cast<float>(top), static_cast<float>(b),
                          static_cast<float>(length));
        GUI_FillRoundRect(v.x + v.w - t - (b - t) / 2, top, t, length, t / 2 - 1, thumbColour(verticalHover, verticalThumb));
        GUI_DrawLine(v.x + v.w - b, v.y, v.x + v.w - b, v.y + v.h - h0, theme.color.border);
    }
    if (needH) {
        const int w0 = needV ? b : 0;
        GUI_FillRect(v.x + r + 1, v.y + v.h - b, v.w, b, theme.color.misc[0]);
        const float f = std::fabs(content.x - v.x) / (content.width - v.w - w0);
        const int length = std::max(static_cast<int>(v.w - w0 - (content.width - v.w) - 2), r);
        int left = static_cast<int>(v.x + (v.w - w0 - length) * f);
        left = std::max(std::min(left, v.x + v.w - w0 - length - 1), v.x + r);
        horizontalThumb.set(static_cast<float>(left), static_cast<float>(v.y + v.h - b), static_cast<float>(length),
                            static_cast<float>(b));
        GUI_FillRoundRect(left, v.y + v.h - t - (b - t) / 2, length, t, t / 2 - 1,
                          thumbColour(horizontalHover, horizontalThumb));
        GUI_DrawLine(v.x, v.y + v.h - b, v.x + v.w - w0, v.y + v.h - b, theme.color.border);
    } else {
        // Without a horizontal bar its thumb cannot stay highlighted.
        horizontalHover = false;
    }
    GUI_DrawRect(v.x, v.y, v.w, v.h, theme.color.border);
}

bool ScrollBar::handleEvent(SDL_Event* event) {
    if (view == nullptr) {
        return false;
    }
    const SDL_Rect& v = *viewRect;
    switch (event->type) {
        case SDL_MOUSEMOTION: {
            const int x = static_cast<int>(event->motion.x * GUI_mouseScale);
            const int y = static_cast<int>(event->motion.y * GUI_mouseScale);
            // A motion with anything other than the left button alone only updates which thumb is
            // under the pointer.
            if (event->motion.state != SDL_BUTTON_LMASK) {
                verticalThumbHit = verticalThumb.inside(static_cast<float>(x), static_cast<float>(y));
                horizontalThumbHit = horizontalThumb.inside(static_cast<float>(x), static_cast<float>(y));
            } else if (verticalDragging) {
                // Vertical dragging wins when both drag flags are set.
                content.y -= kVerticalDragGain * static_cast<float>(y - GetPreviousMouseY());
            } else if (horizontalDragging) {
                content.x -= kHorizontalDragGain * static_cast<float>(x - GetPreviousMouseX());
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            verticalDragging = verticalDragging || verticalThumbHit;
            horizontalDragging = horizontalDragging || horizontalThumbHit;
            break;
        case SDL_MOUSEBUTTONUP:
            verticalThumbHit = verticalDragging = horizontalThumbHit = horizontalDragging = false;
            break;
        case SDL_MOUSEWHEEL: {
            const int r = kMinimumThumb * GUI_scale;
            const bool over = view->hitTest(GetMouseX(), GetMouseY(), true) != nullptr;
            float dx = 0;
            float dy = 0;
            if (content.height > v.h && over) {
                // Only when the content overflows and the pointer is over the view does the wheel
                // scroll. If the content's bottom edge is above the view's bottom, dy instead
                // pulls the content back down until the two edges align.
                dy = kWheelGain * event->wheel.y;
                if (content.y + content.height < v.y + v.h) {
                    dy = (v.y + v.h) - (content.y + content.height);
                }
            } else if (content.y != v.y) {
                dy = v.y - content.y;
            }
            if (content.width > v.w && over) {
                dx = kWheelGain * event->wheel.x;
                if (content.x + content.width < v.x + v.w) {
                    dx = (v.x + v.w) - (content.x + content.width);
                }
            } else if (content.x != v.x) {
                dx = v.x - content.x;
            }
            // The content's top-left corner can go no further right or down than r past the view's
            // origin. For example, content.y = v.y + 40 with dy 14 and r 50 ends at v.y + 50.
            content.x = std::min(content.x + dx, static_cast<float>(v.x + r));
            content.y = std::min(content.y + dy, static_cast<float>(v.y + r));
            break;
        }
        default:
            break;
    }
    // Always reports the event as unhandled, so the view's own handlers still see it.
    return false;
}

}  // namespace gui
