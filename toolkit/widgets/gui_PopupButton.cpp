/*
 * Draws and drives a button whose title sits beside a caret glyph in a coloured strip at its right
 * edge. The constructor takes colours, corners, padding and the caret icon from the theme.
 * updateSubLayout places the strip, the caret and the title. clear paints the rounded body and
 * then the strip over it. handleEvents tracks a press from mouse-down to mouse-up while capturing
 * the mouse, and calls onClick only when the release lands inside the button.
 */
#include "toolkit/widgets/gui_PopupButton.h"

#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace gui {

namespace {
constexpr unsigned short kCaretGlyph = 0xF0DC;
// Corner radius in logical units, scaled by GUI_scale when drawing.
constexpr int kCorner = 3;  // logical
}  // namespace

PopupButton::PopupButton(GUI_View* parent, std::string titleText, int x, int y, int w, int h, int textAlign, int size)
    : Button(parent, titleText, x, y, w, h, cBlack, textAlign, size) {
    backgroundColor = defaultTheme.color.controlBackground;
    titleColor = defaultTheme.color.text;
    borderColor = defaultTheme.color.border;
    iconColor = cWhite;
    titleAlign = GUI_AlignCenterHorizontal | GUI_AlignCenterVertical;
    setCorners(kCorner, kCorner, kCorner, kCorner);
    cornerRadius = kCorner;
    setIcon(GUI_createTextureFormUnicode(kCaretGlyph, 0, nullptr), false);
    // The title texture is built after the colours and the icon are set.
    createTitleTexture(size);
    setPadding(2, 5, 2, 5);
    setMargin(0, 0, 0, 0);
    iconGap = 5;
    setBorder(1);
}

void PopupButton::clear(GUI_Rect*) {
    const int s = GUI_scale;
    // Body radii in physical pixels: corners holds logical values, so 3 at scale 2 becomes 6.
    const int full[4] = {corners[0] * s, corners[1] * s, corners[2] * s, corners[3] * s};
    GUI_FillRoundRect(0, 0, area.w, area.h, full, backgroundColor);
    // The strip takes corners[1] as its second and third radii and 0 for the others, so it rounds
    // on those corners only and meets the body square on its inner side.
    const int strip[4] = {0, corners[1] * s, corners[1] * s, 0};
    // Drawn in button-local coordinates, with x equal to the width minus the strip width. The
    // strip turns the accent colour while the button is pressed.
    GUI_FillRoundRect(area.w - caretArea.w, 0, caretArea.w, caretArea.h, strip,
                      pressed ? theme.color.accent : theme.color.color2C80F6);
}

void PopupButton::updateSubLayout() {
    const int s = GUI_scale;
    const ContentBox box = fitToContent();
    const int iw = iconRect.w;
    // For example, an icon width of 16, iconGap 5, padding[1] 5 and scale 2 give a strip of 16 +
    // 20 = 36.
    const int stripWidth = iw + (iconGap + padding[1]) * s;
    // caretArea is in window coordinates, unlike the local iconRect and titleRect below.
    caretArea.set(static_cast<short>(area.x + area.w - stripWidth), static_cast<short>(area.y),
                  static_cast<unsigned short>(stripWidth), static_cast<unsigned short>(area.h));
    // The caret stands at the right end whatever the alignment; the title
    // ends one gap before it.
    iconRect.x = area.w - iw - padding[1] * s;
    // With a width of 200, an icon of 16, padding[1] 5, iconGap 5, scale 2 and a title of 80,
    // iconRect.x is 174. A centred title then gets x 52, a right-aligned one gets 174 - 80 - 14 =
    // 80, and any other alignment gets 84.
    if (titleAlign & GUI_AlignCenterHorizontal) {
        titleRect.x = (area.w - iw - box.titleWidth) / 2;
    } else if (titleAlign & GUI_AlignRight) {
        titleRect.x = iconRect.x - box.titleWidth - (iconGap + 2) * s;
    } else {
        titleRect.x = iconRect.x - box.titleWidth - iconGap * s;
    }
    placeVertically(box);
    // A change in content size lets the parent reflow its other children.
    if (box.changed && parent != nullptr) {
        parent->updateLayout();
    }
}

bool PopupButton::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    // An inactive button ignores everything except paint events, which still reach the GUI_View
    // handler.
    if (!active && event->type != GUI_EventPaint) {
        return false;
    }
    const int now = static_cast<int>(GUI_GetTicks());
    switch (event->type) {
        case SDL_MOUSEMOTION:
            if (!tracking) {
                return false;
            }
            // While tracking, pressed follows the pointer. Leaving the button sets pressTicks to
            // -1, so a later release records no pressDuration.
            if (pointerOver(event)) {
                pressed = true;
                return true;
            }
            pressTicks = pressDuration = -1;
            pressed = false;
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (!pointerOver(event)) {
                return false;
            }
            pressed = tracking = true;
            // Captures the mouse so later motion and release events come here even when they
            // happen outside the button.
            GUI_mouseCapturedWindow = this;
            pressTicks = pressDuration = now;
            return true;
        case SDL_MOUSEBUTTONUP: {
            if (!tracking) {
                return false;
            }
            // The capture is released before the enabled check, so a button disabled during the
            // press still lets go of the mouse.
            if (GUI_mouseCapturedWindow == this) {
                focused = false;
                GUI_mouseCapturedWindow = nullptr;
            }
            if (!isEnable()) {
                return false;
            }
            if (!pointerOver(event)) {
                tracking = false;
                return false;
            }
            pressed = tracking = false;
            int x = 0;
            int y = 0;
            GUI_ScaledMousePosition(event, x, y);
            // The button fires only when the release point, in scaled coordinates, lies inside the
            // button's area.
            if (x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h) {
                if (pressTicks != -1) {
                    pressDuration = now - pressTicks;
                }
                // Without an onClick handler, the release is reported as not handled.
                if (onClick) {
                    onClick(this);
                    return true;
                }
            }
            return false;
        }
        default:
            // The event is forwarded, but the button still reports it as not handled.
            GUI_View::handleEvents(event);
            return false;
    }
}

}  // namespace gui
