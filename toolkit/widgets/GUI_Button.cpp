/*
 * Implements a push button on top of the label widget. handleEvents runs a press, track and
 * release cycle that captures the mouse through GUI_mouseCapturedWindow. draw paints the label
 * background, then a highlight while isPressed or highlighted is set, then icon, border and title.
 * isPressed and isTracking are shared by both methods. pressTime and heldTime are filled before
 * onClick runs, so a click handler can read how long the press lasted.
 */
#include "toolkit/widgets/GUI_Button.h"

#include <SDL_render.h>

#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

// Both highlights are packed colours turned into SDL_Color by sdl_color; create() swaps the
// default for the dialog one.
constexpr unsigned int kPressedHighlight = 0xFFFFFF40;
constexpr unsigned int kDialogButtonHighlight = 0xB0B0B040;
// It is multiplied by GUI_scale when drawn, so the round ends keep their logical size on scaled
// displays.
constexpr int kFramedCornerRadius = 16;  // logical

}  // namespace

GUI_Button::GUI_Button(GUI_View* parent, const char* title, int x, int y, int w, int h, SDL_Color textColor,
                       int alignment, int fontSize, std::function<void(GUI_Button*)> click)
    : GUI_Label(parent, title, x, y, w, h, textColor, alignment, fontSize),
      highlightColor(sdl_color(kPressedHighlight)),
      onClick(std::move(click)) {}

GUI_Button::GUI_Button(GUI_View* parent, const char* title, bool framed, std::function<void(GUI_Button*)> click)
    : GUI_Button(parent, title, 0, 0, 0, 0, cBlack, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 1,
                 std::move(click)) {
    // Only framed buttons get padding, a border and a round highlight; an unframed one keeps the
    // label's corner radius.
    if (framed) {
        setPadding(4, 12, 4, 12);
        setBorder(1);
        cornerRadius = kFramedCornerRadius;
    }
}

GUI_Button* GUI_Button::create(GUI_View* parent, const char* title, int x, int y, int w, int h,
                               std::function<void(GUI_Button*)> click) {
    // Font size 0 here, against 1 in the fitting constructor; the alignment passed in is applied
    // again after construction.
    auto* button = new GUI_Button(parent, title, x, y, w, h, cBlack,
                                  GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 0, std::move(click));
    button->setBackgroundColor(cWhite);
    button->setAlignment(GUI_AlignCenterHorizontal | GUI_AlignCenterVertical);
    button->highlightColor = sdl_color(kDialogButtonHighlight);
    return button;
}

void GUI_Button::setActive(bool isActiveNow) {
    if (isActiveNow == active) {
        return;
    }
    active = isActiveNow;
    // Dimming takes a quarter of the stored colour's alpha by integer division, e.g. 255 gives 63;
    // the stored colours are untouched, so reactivating restores full alpha.
    if (titleTexture != nullptr) {
        SDL_SetTextureAlphaMod(titleTexture, active ? titleColor.a : titleColor.a / 4);
    }
    if (icon != nullptr) {
        SDL_SetTextureAlphaMod(icon, active ? iconColor.a : iconColor.a / 4);
    }
}

// Only colours change here; unlike the one-argument form, the texture alpha mods are left as they
// are, and active is set even when unchanged.
void GUI_Button::setActive(bool isActiveNow, SDL_Color background, SDL_Color foreground) {
    active = isActiveNow;
    backgroundColor = background;
    titleColor = foreground;
    iconColor = foreground;
    borderColor = foreground;
}

bool GUI_Button::isActive() { return active; }

bool GUI_Button::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    // Paint events still pass through an inactive button so it keeps drawing; all input is
    // refused.
    if (!isActive() && event->type != GUI_EventPaint) {
        return false;
    }
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            isPressed = true;
            isTracking = true;
            // The capture sends later motion and release events here even after the pointer
            // leaves, which the MOTION and UP cases rely on.
            GUI_mouseCapturedWindow = this;
            pressTime = static_cast<Sint32>(GUI_GetTicks());
            heldTime = pressTime;
            return true;
        case SDL_MOUSEMOTION:
            if (!isTracking) {
                return false;
            }
            if (pointerOver(event)) {
                isPressed = true;
                return true;
            }
            // Dragging out clears the timing: press at 1000 ms, leave, come back and release, and
            // heldTime stays -1.
            pressTime = -1;
            heldTime = -1;
            isPressed = false;
            return false;
        case SDL_MOUSEBUTTONUP: {
            if (!isTracking) {
                return false;
            }
            GUI_mouseCapturedWindow = nullptr;
            isPressed = false;
            isTracking = false;
            if (!pointerOver(event)) {
                return false;
            }
            if (pressTime != -1) {
                // Example: press at 1000 ms and release at 1350 ms give heldTime 350 before
                // onClick runs.
                heldTime = static_cast<Sint32>(GUI_GetTicks()) - pressTime;
            }
            if (onClick) {
                onClick(this);
                return true;
            }
            return false;
        }
        default:
            // Other events reach the base view, but the button always reports them unhandled.
            GUI_View::handleEvents(event);
            return false;
    }
}

void GUI_Button::draw() {
    predraw();
    if (drawCallback) {
        drawCallback(this);
    }
    if ((isPressed || highlighted) && highlightColor.a != 0) {
        if (cornerRadius != 0) {
            GUI_FillRoundRect(0, 0, area.w, area.h, cornerRadius * GUI_scale, highlightColor);
        } else {
            GUI_FillRect(0, 0, area.w, area.h, highlightColor);
        }
    }
    drawIcon();
    if (border > 0) {
        drawBorderOutline(borderColor);
        // The clip is narrowed inside the border so the title drawn next cannot paint over the
        // outline.
        narrowClipInsideBorder();
    }
    if (titleTexture != nullptr) {
        drawTitle(titleColor);
    }
}
