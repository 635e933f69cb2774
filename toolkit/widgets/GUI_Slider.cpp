/*
 * Draws and drives a horizontal slider whose value runs from 0 to 1 along trackRect, with optional
 * icons at both ends and a background texture centred on the track. handleEvents turns a press on
 * the knob into a drag held through the mouse capture and updates the value with each motion. It
 * reports through onDragging, onChanged and onEndDrag, and a quick tap near the line jumps to that
 * spot. setIcon moves the track and re-centres the background on it. All sliders share the press
 * time and the value at which a drag began.
 */
#include "toolkit/widgets/GUI_Slider.h"

#include <SDL_render.h>

#include <cmath>

#include "engine/core/GUI_Log.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

// setValue calls onChanged only for a change above this.
constexpr double kChangeThreshold = 0.001;
// A drag release calls onEndDrag only when the value moved more than this from where the drag
// began.
constexpr double kEndDragThreshold = 0.01;
constexpr unsigned int kLineColour = 0x8C8C8CFF;
constexpr unsigned int kDisabledLineColour = 0xE0E0E0FF;
constexpr int kKnobRing = 2;  // logical
constexpr float kNoStart = -1;

// Shared by all sliders: the time of the last press and the value when the
// last knob drag began (or ended).
Uint32 mouseTime = 0;
float startValue = kNoStart;

// A null texture measures 0 by 0.
SDL_Rect textureBox(SDL_Texture* texture) {
    int w = 0;
    int h = 0;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
    return SDL_Rect{0, 0, w, h};
}

}  // namespace

// Until setIcon runs, the track spans the whole view in physical pixels (the logical size times
// GUI_scale).
GUI_Slider::GUI_Slider(GUI_View* parent, int x, int y, int width, int height, float initial, int radius)
    : GUI_View(parent, "Slider", x, y, width, height, cClear),
      value(initial),
      trackRect{0, 0, width * GUI_scale, height * GUI_scale},
      knobRadius(radius) {
    setBorder(0);
}

GUI_Slider::~GUI_Slider() {
    // The slider destroys both icon textures, so it owns what setIcon hands it. The capture is
    // cleared so the loop does not route to a deleted view.
    if (leftIcon != nullptr) {
        SDL_DestroyTexture(leftIcon);
    }
    if (rightIcon != nullptr) {
        SDL_DestroyTexture(rightIcon);
    }
    if (GUI_mouseCapturedWindow == this) {
        GUI_mouseCapturedWindow = nullptr;
    }
}

void GUI_Slider::setValue(float v, bool notify) {
    // The change is measured against v before clamping. The stored value is clamped to 0..1, and
    // onChanged gets the clamped value.
    const bool changed = std::fabs(static_cast<double>(v) - static_cast<double>(value)) > kChangeThreshold;
    value = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (onChanged && changed && notify) {
        onChanged(this, value);
    }
}

void GUI_Slider::setIcon(SDL_Texture* left, SDL_Texture* right) {
    leftIcon = left;
    rightIcon = right;
    const SDL_Rect l = textureBox(left);
    const SDL_Rect r = textureBox(right);
    // The icons sit at the two ends, centred vertically. The track lies between them, inset by the
    // knob radius so the knob fits at both ends. A 300-wide view with 24-wide icons and radius 8
    // at scale 2 gives a track at x 40, 220 wide.
    leftIconRect = SDL_Rect{0, (area.h - l.h) / 2, l.w, l.h};
    rightIconRect = SDL_Rect{area.w - r.w, (area.h - r.h) / 2, r.w, r.h};
    const int radius = knobRadius * GUI_scale;
    trackRect = SDL_Rect{l.w + radius, 0, area.w - l.w - r.w - 2 * radius, area.h};
    // The track moved, so the background is centred on it again.
    if (backgroundTexture != nullptr) {
        setBackground(backgroundTexture);
    }
}

void GUI_Slider::setBackground(SDL_Texture* texture) {
    backgroundTexture = texture;
    const SDL_Rect box = textureBox(texture);
    backgroundRect = SDL_Rect{trackRect.x + trackRect.w / 2 - box.w / 2, trackRect.y + trackRect.h / 2 - box.h / 2,
                              box.w, box.h};
}

void GUI_Slider::renderTexture(SDL_Texture* texture, const SDL_Rect& rect, SDL_Color tint) {
    // Colour modulation is set on each draw, so the texture takes the tint given now.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    if (tint.a < 255) {
        SDL_SetTextureAlphaMod(texture, tint.a);
    }
    SDL_RenderCopy(GUI_renderer, texture, nullptr, &rect);
}

float GUI_Slider::valueAt(int x, int) const {
    // The pointer's fraction of the track, in window coordinates. It is not clamped here (setValue
    // clamps), and y plays no part.
    return static_cast<float>(x - (area.x + trackRect.x)) / static_cast<float>(trackRect.w);
}

bool GUI_Slider::knobHit(int x, int y) const {
    // The hit box is 6 radii wide and 4 high, centred on the knob's spot on the line: radius 8 at
    // scale 2 gives 96 by 64.
    const int r = knobRadius * GUI_scale;
    const int left = static_cast<int>(area.x + trackRect.x + trackRect.w * value - 3 * r);
    const int top = area.y + trackRect.y + trackRect.h / 2 - 2 * r;
    return left <= x && x < left + 6 * r && top <= y && y < top + 4 * r;
}

void GUI_Slider::draw() {
    GUI_View::draw();
    if (backgroundTexture != nullptr) {
        renderTexture(backgroundTexture, backgroundRect, backgroundTint);
    }
    if (leftIcon != nullptr) {
        renderTexture(leftIcon, leftIconRect, iconTint);
    }
    if (rightIcon != nullptr) {
        renderTexture(rightIcon, rightIconRect, iconTint);
    }
    const SDL_Color line = sdl_color(isEnable() ? kLineColour : kDisabledLineColour);
    const int s = GUI_scale;
    // Drawing uses trackRect as it stands, while hit tests add area.x and area.y. c is the middle
    // of the line, which is 2 scale units thick.
    const int c = trackRect.y + trackRect.h / 2;
    if (drawLine) {
        GUI_FillRect(trackRect.x, c - s, trackRect.w, 2 * s, line);
        // Left highlights from the track's start to the knob; Right highlights from the knob to
        // the end.
        if (hilight == Left) {
            GUI_FillRect(trackRect.x, c - s, static_cast<int>(std::floor(trackRect.w * value)), 2 * s,
                         cHightLightSelected);
        } else if (hilight == Right) {
            GUI_FillRect(static_cast<int>(std::floor(trackRect.x + trackRect.w * value)), c - s,
                         static_cast<int>(std::floor(trackRect.w * (1 - value))), 2 * s, cHightLightSelected);
        }
    }
    drawKnob(knobCentre(trackRect.x, trackRect.w, value, knobRadius * s), c, knobRadius, line);
}

int GUI_Slider::knobCentre(int start, int length, float v, int radius) {
    // Clamped so the whole knob stays inside the track: start 40, length 220, radius 16 and value
    // 0 give 56, not 40.
    const int centre = static_cast<int>(std::floor(start + length * v));
    if (centre < start + radius) {
        return start + radius;
    }
    if (centre > start + length - radius) {
        return start + length - radius;
    }
    return centre;
}

void GUI_Slider::drawKnob(int cx, int cy, int radiusUnits, SDL_Color ring) {
    GUI_FillCircle(cx, cy, radiusUnits * GUI_scale, ring);
    // A white disk kKnobRing logical units smaller leaves a ring in the line colour.
    GUI_FillCircle(cx, cy, (radiusUnits - kKnobRing) * GUI_scale, cWhite);
}

bool GUI_Slider::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    if (!inputEnabled) {
        // With input off, every event except paint is swallowed; paint still reaches the view.
        return event->type != GUI_EventPaint ? true : GUI_View::handleEvents(event);
    }
    int x = 0;
    int y = 0;
    if (event->type == SDL_MOUSEBUTTONDOWN) {
        if (!isEnable()) {
            return false;
        }
        GUI_ScaledMousePosition(event, x, y);
        GUI_mouseCapturedWindow = this;
        mouseTime = GUI_GetTicks();
        // A press on the knob begins a drag. onDragging gets the raw pointer value, startValue
        // keeps the old value for the end-of-drag delta, and the value jumps to the pointer. A
        // press elsewhere still holds the capture for a possible tap.
        if (knobHit(x, y)) {
            knobPressed = knobDragging = true;
            const float v = valueAt(x, y);
            if (onDragging) {
                onDragging(this, v);
            }
            startValue = value;
            setValue(v, true);
            return true;
        }
    }
    if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEMOTION) {
        GUI_ScaledMousePosition(event, x, y);
        // Only an active knob drag follows the pointer; a press off the knob returns here.
        if (GUI_mouseCapturedWindow != this || !knobDragging) {
            return false;
        }
        // Inside the view, the value follows the pointer. Over the knob's hit box outside the
        // view, the drag goes on. Anywhere else the drag ends, the capture is released and
        // onEndDrag runs.
        if (hitTest(x, y, true) != nullptr) {
            setValue(valueAt(x, y), true);
            knobPressed = true;
            return true;
        }
        if (knobHit(x, y)) {
            knobPressed = knobDragging = true;
            setValue(valueAt(x, y), true);
            return true;
        }
        knobDragging = knobPressed = false;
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
        knobPressed = knobDragging = false;
        const int line = area.y + trackRect.y + trackRect.h / 2;
        // A release within kQuickClickMs of the press and less than a knob radius from the line is
        // a tap: the value jumps to the pointer and onEndDrag runs.
        if (GUI_GetTicks() - mouseTime <= kQuickClickMs && std::abs(y - line) < knobRadius * GUI_scale) {
            setValue(valueAt(x, y), true);
            GUI_LogNotice("Slider immediate end") << value;
            if (onEndDrag) {
                onEndDrag(this, value);
            }
            return true;
        }
        // Otherwise onEndDrag runs only for a drag that moved more than kEndDragThreshold, so 0.40
        // to 0.405 reports nothing. startValue then takes the final value.
        const float delta = startValue == kNoStart ? 0 : value - startValue;
        GUI_LogNotice("Slider end drag") << value << "delta=" << delta;
        startValue = value;
        if (onEndDrag && std::fabs(static_cast<double>(delta)) > kEndDragThreshold) {
            onEndDrag(this, value);
        }
        return false;
    }
    GUI_View::handleEvents(event);
    return false;
}
