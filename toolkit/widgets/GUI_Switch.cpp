/*
 * Runs a two-state switch. A press captures the mouse, and moving off the view abandons the press.
 * A release still over the view flips isOn through toggleSwitch, which reports every flip to
 * onToggle. draw paints the track in the colour for the current state and puts the knob at the
 * matching end.
 */
#include "toolkit/widgets/GUI_Switch.h"

#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {
constexpr float kWidthInUnits = 3.25f;
constexpr int kHeightInUnits = 2;
constexpr unsigned int kOffColour = 0x00000040;
constexpr unsigned int kOnColour = 0x32CE42FF;
constexpr int kKnobRing = 2;  // logical width of the ring around the knob
}  // namespace

// Every size comes from one unit: unit 16 gives a 52 by 32 view (3.25 × 16, truncated), with a
// corner radius of half the height.
GUI_Switch::GUI_Switch(GUI_View* parent, const char* title, int x, int y, int unit, SDL_Color color, int,
                       std::function<void(GUI_Switch*, bool)> toggle)
    : GUI_View(parent, title, x, y, static_cast<int>(unit * kWidthInUnits), unit * kHeightInUnits, color),
      offColor(sdl_color(kOffColour)),
      onColor(sdl_color(kOnColour)),
      knobRingColor(sdl_color(kOffColour)),
      knobRadius(unit),
      onToggle(std::move(toggle)) {
    cornerRadius = unit;
}

void GUI_Switch::setSwitchOn() {
    if (!isOn) {
        toggleSwitch();
    }
}

void GUI_Switch::setSwitchOff() {
    if (isOn) {
        toggleSwitch();
    }
}

void GUI_Switch::toggleSwitch() {
    isOn = !isOn;
    if (onToggle) {
        onToggle(this, isOn);
    }
}

bool GUI_Switch::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            isPressed = true;
            isTracking = true;
            GUI_mouseCapturedWindow = this;
            return true;
        case SDL_MOUSEMOTION:
            if (!isTracking) {
                return false;
            }
            if (pointerOver(event)) {
                isPressed = true;
                return true;
            }
            // Leaving the switch abandons the press.
            isPressed = false;
            isTracking = false;
            GUI_mouseCapturedWindow = nullptr;
            return false;
        case SDL_MOUSEBUTTONUP:
            if (!isTracking) {
                return false;
            }
            GUI_mouseCapturedWindow = nullptr;
            isPressed = false;
            isTracking = false;
            if (!pointerOver(event)) {
                return false;
            }
            toggleSwitch();
            // The release counts as handled only when a callback is set; without one, the switch
            // still flips.
            return static_cast<bool>(onToggle);
        default:
            GUI_View::handleEvents(event);
            return false;
    }
}

void GUI_Switch::draw() {
    if (!isVisible()) {
        return;
    }
    // The background colour is chosen before predraw and the draw callback run.
    backgroundColor = isOn ? onColor : offColor;
    predraw();
    if (drawCallback) {
        drawCallback(this);
    }
    // An outer disc in the ring colour sits under a white disc two units smaller. Unit 16 at scale
    // 2 gives radii 32 and 28, centred 32 pixels in from the left end when off or from the right
    // end when on.
    const int r = knobRadius * GUI_scale;
    const int centreX = isOn ? area.w - r : r;
    GUI_FillCircle(centreX, r, r, knobRingColor);
    GUI_FillCircle(centreX, r, (knobRadius - kKnobRing) * GUI_scale, cWhite);
}
