#pragma once
// A caption followed by a toggle icon on a button; clicking the icon
// toggles the switch. The switch of the newer widget generation.
#include <functional>

#include "toolkit/widgets/GUI_Label.h"

class GUI_Button;

namespace gui {

class Switch : public GUI_Label {
public:
    bool isOn = false;
    std::function<void(Switch*, bool)> onChange;
    SDL_Color offColor = cBlack;
    SDL_Color onColor = cHightLightSelected;
    GUI_Button* switchButton = nullptr;

    Switch(GUI_View* parent, const char* caption, int x, int y, int w, int h, SDL_Color color, int alignment,
           int fontSize);

    bool isSwitchOn() const { return isOn; }
    // Call onChange only when the state changes.
    void setSwitchOn();
    void setSwitchOff();
    void toggleSwitch();

private:
    void showState();
};

}  // namespace gui
