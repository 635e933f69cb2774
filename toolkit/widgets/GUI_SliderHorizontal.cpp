/*
 * Runs a slider whose track is vertical, with value 0 at its top end and 1 at its bottom. setIcon
 * places the end pictures and fits the track between them. draw paints in view-local pixels, while
 * handleEvents converts window-pixel mouse points through verticalValueAt and verticalKnobHit. A
 * press captures the mouse, and the release either jumps the value to the pointer or just ends the
 * drag.
 */
#include "toolkit/widgets/GUI_SliderHorizontal.h"

#include <SDL_render.h>

#include <cmath>

#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {
constexpr unsigned int kLineColour = 0x8C8C8CFF;
// The vertical sliders' own press time.
Uint32 mouseTime = 0;

// A null texture yields a 0×0 box, so a missing end picture takes no room in setIcon.
SDL_Rect textureBox(SDL_Texture* texture) {
    int w = 0;
    int h = 0;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
    return SDL_Rect{0, 0, w, h};
}
}  // namespace

// Until setIcon runs, the track is the whole view in pixels; the knob radius stays logical and is
// scaled where it is used.
GUI_SliderHorizontal::GUI_SliderHorizontal(GUI_View* parent, int x, int y, int width, int height, float initial,
                                           int radius)
    : GUI_Slider(parent, x, y, width, height, initial, radius),
      verticalTrackRect{0, 0, width * GUI_scale, height * GUI_scale},
      verticalKnobRadius(radius) {}

// The slider owns both end pictures and destroys them here.
GUI_SliderHorizontal::~GUI_SliderHorizontal() {
    if (bottomIcon != nullptr) {
        SDL_DestroyTexture(bottomIcon);
    }
    if (topIcon != nullptr) {
        SDL_DestroyTexture(topIcon);
    }
}

void GUI_SliderHorizontal::setIcon(SDL_Texture* first, SDL_Texture* second) {
    bottomIcon = first;
    topIcon = second;
    const SDL_Rect bottom = textureBox(first);
    const SDL_Rect top = textureBox(second);
    topIconRect = SDL_Rect{(area.w - top.w) / 2, 0, top.w, top.h};
    bottomIconRect = SDL_Rect{(area.w - bottom.w) / 2, area.h - bottom.h, bottom.w, bottom.h};
    // The track sits between the two pictures, inset a knob radius in pixels at each end: a
    // 200-pixel-high view, 20-pixel icons and r = 8 give y 28 and height 200 − 40 − 16 = 144.
    const int r = verticalKnobRadius * GUI_scale;
    verticalTrackRect = SDL_Rect{0, top.h + r, area.w, area.h - top.h - bottom.h - 2 * r};
}

// The result is not clamped: with area.y 100, track y 28 and height 144, y = 200 gives 72/144 =
// 0.5, and points above the track give negative values until setValue clamps them.
float GUI_SliderHorizontal::verticalValueAt(int y) const {
    return static_cast<float>(y - (area.y + verticalTrackRect.y)) / static_cast<float>(verticalTrackRect.h);
}

// The box is 4r by 6r in window pixels, centred on the line and on the track position for the
// current value; its edges are half-open.
bool GUI_SliderHorizontal::verticalKnobHit(int x, int y) const {
    const int r = verticalKnobRadius * GUI_scale;
    const int left = area.x + verticalTrackRect.x + verticalTrackRect.w / 2 - 2 * r;
    const int top = static_cast<int>(area.y + verticalTrackRect.y + verticalTrackRect.h * value - 3 * r);
    return left <= x && x < left + 4 * r && top <= y && y < top + 6 * r;
}

void GUI_SliderHorizontal::draw() {
    GUI_View::draw();
    if (topIcon != nullptr) {
        renderTexture(topIcon, topIconRect, iconTint);
    }
    if (bottomIcon != nullptr) {
        renderTexture(bottomIcon, bottomIconRect, iconTint);
    }
    const SDL_Color line = sdl_color(kLineColour);
    const int s = GUI_scale;
    const int c = verticalTrackRect.x + verticalTrackRect.w / 2;
    GUI_FillRect(c - s, verticalTrackRect.y, 2 * s, verticalTrackRect.h, line);
    drawKnob(c, knobCentre(verticalTrackRect.y, verticalTrackRect.h, value, verticalKnobRadius * s),
             verticalKnobRadius, line);
}

bool GUI_SliderHorizontal::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    if (!inputEnabled) {
        return event->type != GUI_EventPaint ? true : GUI_View::handleEvents(event);
    }
    int x = 0;
    int y = 0;
    if (event->type == SDL_MOUSEBUTTONDOWN) {
        GUI_ScaledMousePosition(event, x, y);
        // Every press captures the mouse and starts the timer, even off the knob, so its release
        // can still count as a quick click on the track.
        GUI_mouseCapturedWindow = this;
        mouseTime = GUI_GetTicks();
        if (verticalKnobHit(x, y)) {
            verticalPressed = verticalDragging = true;
            const float v = verticalValueAt(y);
            if (onDragging) {
                onDragging(this, v);
            }
            setValue(v, true);
            return true;
        }
    }
    if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEMOTION) {
        GUI_ScaledMousePosition(event, x, y);
        if (GUI_mouseCapturedWindow != this || !verticalDragging) {
            return false;
        }
        if (hitTest(x, y, true) != nullptr || verticalKnobHit(x, y)) {
            verticalPressed = verticalDragging = true;
            setValue(verticalValueAt(y), true);
            return true;
        }
        // Leaving both the view and the knob box ends the drag and releases the capture early, so
        // the later button-up goes to the base view.
        verticalDragging = verticalPressed = false;
        GUI_mouseCapturedWindow = nullptr;
        if (onEndDrag) {
            onEndDrag(this, value);
        }
        return false;
    }
    if (event->type == SDL_MOUSEBUTTONUP) {
        if (GUI_mouseCapturedWindow != this) {
            GUI_View::handleEvents(event);
            return false;
        }
        GUI_ScaledMousePosition(event, x, y);
        GUI_mouseCapturedWindow = nullptr;
        verticalPressed = verticalDragging = false;
        const int line = area.x + verticalTrackRect.x + verticalTrackRect.w / 2;
        // For example, a release 150 ms after the press (150 ≤ 200) that lands within a knob
        // radius of the line jumps the value to the pointer.
        if (GUI_GetTicks() - mouseTime <= kQuickClickMs && std::abs(x - line) < verticalKnobRadius * GUI_scale) {
            setValue(verticalValueAt(y), true);
            if (onEndDrag) {
                onEndDrag(this, value);
            }
            return true;
        }
        if (onEndDrag) {
            onEndDrag(this, value);
        }
        return false;
    }
    GUI_View::handleEvents(event);
    return false;
}
