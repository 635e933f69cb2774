/*
 * Implements the themed Button. The constructor seeds colours, corners and padding from the theme,
 * and handleEvents follows a mouse press from button-down through motion to button-up, firing
 * onReleased and onClick. draw paints the icon, border and title and, during a long hold, the
 * whileHeld repeat; clear fills the rounded background, using pressedColor while the button is
 * pressed. handleEvents writes the press state (pressTicks, pressDuration, holdTicks, pressed,
 * tracking), and draw reads it on each frame to time the hold.
 */
#include "toolkit/widgets/gui_ThemedButton.h"

#include <SDL_render.h>

#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace gui {

namespace {
// The alpha that title and icon take while the button is inactive, about a quarter opaque.
constexpr Uint8 kInactiveAlpha = 64;
}  // namespace

Button::Button(GUI_View* parent, const std::string& titleText, int x, int y, int w, int h, SDL_Color textColor,
               int textAlign, int size)
    : GUI_Label(parent, titleText.c_str(), x, y, w, h, textColor, textAlign, size) {
    setBorder(1);
    backgroundColor = theme.color.button[0];
    iconColor = theme.color.color4F;
    borderColor = theme.color.border;
    titleColor = theme.color.text;
    pressedColor = theme.color.button[3];
    toggleColor = theme.color.color2C80F6;
    // Corner radii are kept in logical units and multiplied by GUI_scale only when drawn.
    setCorners(static_cast<int>(theme.metric.values[5]));
    const int inner = static_cast<int>(theme.metric.inner[0]);
    setPadding(static_cast<int>(theme.metric.inner[1]), inner, inner, inner);
}

void Button::setCorners(int r) { setCorners(r, r, r, r); }

void Button::setCorners(int topLeft, int topRight, int bottomRight, int bottomLeft) {
    corners[0] = topLeft;
    corners[1] = topRight;
    corners[2] = bottomRight;
    corners[3] = bottomLeft;
}

void Button::setActive(bool isActiveNow) {
    // Returning early on no change keeps repeated calls from rewriting the alpha; each texture is
    // faded only if it exists.
    if (isActiveNow == active) {
        return;
    }
    active = isActiveNow;
    // isActive is virtual, so a subclass override decides which alpha applies.
    const Uint8 alpha = isActive() ? 255 : kInactiveAlpha;
    if (titleTexture != nullptr) {
        titleColor.a = alpha;
        SDL_SetTextureAlphaMod(titleTexture, alpha);
    }
    if (icon != nullptr) {
        iconColor.a = alpha;
        SDL_SetTextureAlphaMod(icon, alpha);
    }
}

// This overload sets the flag and the colours directly, with no check for a change and no change
// to texture alpha.
void Button::setActive(bool isActiveNow, SDL_Color background, SDL_Color foreground) {
    active = isActiveNow;
    backgroundColor = background;
    titleColor = foreground;
    iconColor = foreground;
    borderColor = foreground;
}

bool Button::isActive() { return active; }

bool Button::toggle() {
    toggled = !toggled;
    // Toggling off restores the theme's text, icon and border colours rather than any colours set
    // earlier; toggling on leaves the border as it was.
    if (toggled) {
        titleColor = toggleColor;
        iconColor = toggleColor;
    } else {
        titleColor = theme.color.text;
        iconColor = theme.color.color4F;
        borderColor = theme.color.border;
    }
    return toggled;
}

bool Button::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    if (!active && event->type != GUI_EventPaint) {
        return false;
    }
    const int now = static_cast<int>(GUI_GetTicks());
    switch (event->type) {
        case SDL_MOUSEMOTION:
            if (!tracking) {
                return false;
            }
            if (pointerOver(event)) {
                pressed = true;
                return true;
            }
            // Leaving ends the hold repeat and the release report of this press.
            pressTicks = pressDuration = holdTicks = -1;
            pressed = false;
            return false;
        case SDL_MOUSEBUTTONDOWN:
            pressed = tracking = true;
            GUI_mouseCapturedWindow = this;
            // All three timestamps start at the same tick; draw measures the hold from holdTicks.
            pressTicks = pressDuration = holdTicks = now;
            return true;
        case SDL_MOUSEBUTTONUP:
            // holdTicks is cleared before the tracking check, so any button-up stops the hold
            // repeat, even one this button did not track.
            holdTicks = -1;
            if (!tracking) {
                return false;
            }
            if (GUI_mouseCapturedWindow == this) {
                GUI_mouseCapturedWindow = nullptr;
            }
            pressed = tracking = false;
            if (!pointerOver(event)) {
                return false;
            }
            // If the pointer left during the press, pressTicks is -1 and onReleased is skipped;
            // for example, pressed at 5000 and released at 5350, onReleased gets 350.
            if (pressTicks != -1) {
                pressDuration = now - pressTicks;
                if (onReleased) {
                    onReleased(this, static_cast<unsigned int>(pressDuration));
                }
            }
            // The release is reported as consumed only when an onClick handler exists.
            if (onClick) {
                onClick(this);
                return true;
            }
            return false;
        default:
            GUI_View::handleEvents(event);
            return false;
    }
}

void Button::clear(GUI_Rect*) {
    // A fully transparent background paints nothing.
    if (backgroundColor.a == 0) {
        return;
    }
    const int s = GUI_scale;
    // For example, corners of 4 at GUI_scale 2 give an 8-pixel radius.
    const int radii[4] = {corners[0] * s, corners[1] * s, corners[2] * s, corners[3] * s};
    GUI_FillRoundRect(0, 0, area.w, area.h, radii, pressed ? pressedColor : backgroundColor);
}

void Button::draw() {
    if (!isVisible()) {
        return;
    }
    predraw();
    drawIcon();
    if (drawCallback) {
        drawCallback(this);
    }
    const int s = GUI_scale;
    if (border > 0) {
        SDL_SetRenderDrawBlendMode(GUI_renderer, SDL_BLENDMODE_BLEND);
        // All corners zero draws a straight outline, equal corners draw a round rectangle with one
        // radius, and anything else draws a rectangle with a radius per corner.
        const bool allZero = corners[0] == 0 && corners[1] == 0 && corners[2] == 0 && corners[3] == 0;
        const bool allEqual = corners[0] == corners[1] && corners[1] == corners[2] && corners[2] == corners[3];
        if (allZero) {
            drawBorderOutline(borderColor);
        } else if (allEqual) {
            GUI_DrawRoundRect(0, 0, area.w, area.h, corners[0] * s, borderColor);
        } else {
            const int radii[4] = {corners[0] * s, corners[1] * s, corners[2] * s, corners[3] * s};
            GUI_DrawRoundRect(0, 0, area.w, area.h, radii, borderColor);
        }
    }
    if (titleTexture != nullptr && titleColor.a != 0) {
        // The title turns grey when the view is disabled; this is separate from the active flag.
        drawTitle(isEnable() ? titleColor : cGrey);
    }
    // whileHeld runs on each draw once the hold passes kHoldDelayMs; for example, 1200 ms after
    // the press it is called with 1200. Leaving the button or releasing it sets holdTicks to -1,
    // which stops the repeat.
    if (whileHeld && tracking && pressed && holdTicks != -1) {
        const unsigned int elapsed = GUI_GetTicks() - static_cast<unsigned int>(holdTicks);
        if (elapsed > kHoldDelayMs) {
            whileHeld(this, elapsed);
        }
    }
}

}  // namespace gui
