/*
 * A themed button whose colours come in four sets (normal, released, pressed, toggled) stored as
 * consecutive slots of the theme's button colours. applySet copies one set into the background,
 * border, icon and title colours, and the constructor, toggle and the mouse handler call it as the
 * state changes. While the button is toggled, presses and releases leave the colours alone, so the
 * toggled set stays until toggle runs again. Mouse handling follows the base Button's press
 * tracking, but it never sets holdTicks and never calls onReleased.
 */
#include "toolkit/widgets/gui_TexturedButton.h"

#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace gui {

namespace {
// Where each group of four starts in the theme's button colours (0-based).
constexpr int kBackgrounds = 1;
// A colour's slot is its group start plus the set number; for example, the pressed border (set 2)
// is button[5 + 2] = button[7].
constexpr int kBorders = 5;
constexpr int kAltIcons = 9;
constexpr int kIcons = 13;
}  // namespace

TexturedButton::TexturedButton(GUI_View* parent, SDL_Texture* texture, bool alternate, int x, int y, int w, int h)
    : Button(parent, "", x, y, w, h, defaultTheme.color.text, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 0),
      altColors(alternate) {
    setBorder(1);
    // Replaces the colours the Button constructor took from the theme with set 0: background
    // button[1], border button[5], icon button[9] or button[13].
    applySet(Normal);
    setIcon(texture, false);
    setCorners(static_cast<int>(theme.metric.values[5]));
    const int inner = static_cast<int>(theme.metric.inner[0]);
    setPadding(static_cast<int>(theme.metric.inner[1]), inner, inner, inner);
}

void TexturedButton::applySet(int set) {
    backgroundColor = theme.color.button[kBackgrounds + set];
    borderColor = theme.color.button[kBorders + set];
    iconColor = theme.color.button[(altColors ? kAltIcons : kIcons) + set];
    // The title always takes the plain icon group, even when altColors moves the icon tint to the
    // alternate group.
    titleColor = theme.color.button[kIcons + set];
}

bool TexturedButton::toggle() {
    toggled = !toggled;
    applySet(toggled ? Toggled : Normal);
    return toggled;
}

bool TexturedButton::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    // An inactive button ignores everything but paint events, which fall through to the default
    // branch.
    if (!active && event->type != GUI_EventPaint) {
        return false;
    }
    // Read once, before onClick can call toggle; while it is true, no branch below changes the
    // colours.
    const bool wasToggled = toggled;
    const int now = static_cast<int>(GUI_GetTicks());
    switch (event->type) {
        case SDL_MOUSEMOTION:
            if (!tracking) {
                return false;
            }
            if (pointerOver(event)) {
                pressed = true;
                if (!wasToggled) {
                    applySet(Pressed);
                }
                return true;
            }
            // Setting pressTicks to -1 means a release after the pointer comes back in still
            // clicks, but pressDuration stays at -1.
            pressTicks = pressDuration = -1;
            pressed = false;
            if (!wasToggled) {
                applySet(Normal);
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
            pressed = tracking = true;
            GUI_mouseCapturedWindow = this;
            pressTicks = pressDuration = now;
            if (!wasToggled) {
                applySet(Pressed);
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (!tracking) {
                return false;
            }
            // Capture is cleared only if this button still holds it.
            if (GUI_mouseCapturedWindow == this) {
                GUI_mouseCapturedWindow = nullptr;
            }
            pressed = tracking = false;
            if (pointerOver(event)) {
                if (pressTicks != -1) {
                    pressDuration = now - pressTicks;
                }
                if (!wasToggled) {
                    applySet(Released);
                }
                // The release counts as consumed only when an onClick handler exists and has run.
                if (onClick) {
                    onClick(this);
                    return true;
                }
                return false;
            }
            if (!wasToggled) {
                applySet(Normal);
            }
            return false;
        default:
            // Other events go to the view's default handling but are still reported as not
            // consumed.
            GUI_View::handleEvents(event);
            return false;
    }
}

}  // namespace gui
