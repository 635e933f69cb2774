#pragma once
// A self-drawn sliding switch: a pill-shaped track with a round knob at the
// left end when off and at the right end when on, 3.25 units wide and 2
// units high. A completed click toggles it.
#include <functional>

#include "toolkit/widgets/GUI_View.h"

class GUI_Switch : public GUI_View {
public:
    bool isPressed = false;
    bool isTracking = false;
    bool isOn = false;
    SDL_Color offColor;
    SDL_Color onColor;
    SDL_Color knobRingColor;
    int knobRadius;  // logical
    std::function<void(GUI_Switch*, bool)> onToggle;

    // The title is kept but not drawn; `extra` is not used.
    GUI_Switch(GUI_View* parent, const char* title, int x, int y, int unit, SDL_Color color, int extra,
               std::function<void(GUI_Switch*, bool)> onToggle = nullptr);

    bool isSwitchOn() const { return isOn; }
    // Call onToggle only when the state changes.
    void setSwitchOn();
    void setSwitchOff();
    void toggleSwitch();
    bool handleEvents(SDL_Event* event) override;
    void draw() override;
};
