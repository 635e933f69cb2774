#pragma once
// The themed push button of namespace gui: a label with a rounded
// background whose corners can differ, a pressed look, an on/off toggle
// state its owner flips, an inactive state, and three callbacks: a click, a
// repeat while held longer than a second, and a release with the time held.
#include <functional>

#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_Theme.h"

namespace gui {

class Button : public GUI_Label {
public:
    // A press held longer than this repeats whileHeld on every frame.
    static constexpr Uint32 kHoldDelayMs = 1000;

    SDL_Color pressedColor;
    SDL_Color toggleColor;
    Theme theme;
    int pressTicks = -1;
    int pressDuration = -1;
    int holdTicks = -1;
    std::function<void(Button*)> onClick;
    std::function<void(Button*, unsigned int)> whileHeld;
    std::function<void(Button*, unsigned int)> onReleased;
    int corners[4] = {0, 0, 0, 0};  // logical: top-left, top-right, bottom-right, bottom-left
    bool pressed = false;
    bool tracking = false;
    bool active = true;
    bool toggled = false;

    Button(GUI_View* parent, const std::string& title, int x, int y, int w, int h, SDL_Color textColor, int textAlign,
           int fontSize);

    void setCorners(int r);
    void setCorners(int topLeft, int topRight, int bottomRight, int bottomLeft);
    // Inactive: title and icon at alpha 64, every event but painting ignored.
    void setActive(bool isActiveNow);
    void setActive(bool isActiveNow, SDL_Color background, SDL_Color foreground);
    bool isActive() override;
    // Flips the toggle state and shows it; returns the new state.
    bool toggle();
    bool getToggleState() const { return toggled; }

    bool handleEvents(SDL_Event* event) override;
    void draw() override;
    void clear(GUI_Rect* rect = nullptr) override;
};

}  // namespace gui
