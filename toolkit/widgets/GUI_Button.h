#pragma once
// A push button with a pressed highlight, an active state that dims its
// title and icon, and a click action. A click is a release inside the
// button after a press on it; the button holds the mouse while pressed.
#include <functional>

#include "toolkit/widgets/GUI_Label.h"

class GUI_Button : public GUI_Label {
public:
    SDL_Color highlightColor;  // filled over the button while pressed; alpha 0 = none
    bool isPressed = false;    // down on the button and inside it
    bool highlighted = false;  // filled with the highlight colour until cleared (a chosen item)
    bool isTracking = false;   // a press began here and has not been released
    bool active = true;
    std::function<void(GUI_Button*)> onClick;
    Sint32 pressTime = -1;  // ms when the press began; -1 = none
    Sint32 heldTime = -1;   // after a click, ms between press and release; -1 = not measured

    GUI_Button(GUI_View* parent, const char* title, int x, int y, int w, int h, SDL_Color textColor,
               int alignment, int fontSize, std::function<void(GUI_Button*)> onClick = nullptr);
    // A fitting button in font 1; framed: padding, a border and round ends.
    GUI_Button(GUI_View* parent, const char* title, bool framed,
               std::function<void(GUI_Button*)> onClick = nullptr);
    // The standard dialog button: white, centred in the parent's layout.
    static GUI_Button* create(GUI_View* parent, const char* title, int x, int y, int w, int h,
                              std::function<void(GUI_Button*)> onClick = nullptr);

    // An inactive button ignores input and draws title and icon at a quarter of their alpha.
    void setActive(bool isActiveNow);
    // Shows the button as selected or not: background and foreground colours.
    void setActive(bool isActiveNow, SDL_Color background, SDL_Color foreground);
    bool isActive() override;
    bool handleEvents(SDL_Event* event) override;
    void draw() override;
};
