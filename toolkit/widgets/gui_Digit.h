#pragma once
// A numeric stepper: a caption, a box showing the value through a
// printf-style format, and "-" and "+" buttons. A click moves the value one
// step within its bounds; holding a button repeats the step every frame.
#include <functional>
#include <string>

#include "toolkit/widgets/GUI_Label.h"

namespace gui {

class Button;

class Digit : public GUI_Label {
public:
    std::function<void(Digit*, float, float)> onChange;  // (stepper, value, previous)
    float minValue = 0;
    float maxValue = 2;
    float value = 1;
    float step = 1;
    std::string format;
    GUI_Label* captionLabel = nullptr;
    GUI_Label* valueLabel = nullptr;
    Button* minusButton = nullptr;
    Button* plusButton = nullptr;
    float captionWidth = 0;  // physical x where the value part starts
    SDL_Color focusColor;
    int corners[4] = {0, 0, 0, 0};

    // The format carries one floating-point conversion ("%0.2f", "%g").
    Digit(GUI_View* parent, const std::string& caption, const std::string& format, int x, int y, int width,
          int height, SDL_Color color, int align, int fontSize);

    // Clamps the stored value into the bounds and returns it.
    float getValue();
    void set(float min, float max, float newValue, float newStep);
    // No onChange: the owner set it.
    void setValue(float v);
    void updateValueLabel();
    void updateButtonState();
    // Draws the caption in another interface font (0..2) and fits the
    // stepper to it.
    void setCaptionFont(int fontSize);
    void setCorners(int topLeft, int topRight, int bottomRight, int bottomLeft);
    void setCorners(int r);
    void enable() override;
    void disable() override;
    void clear(GUI_Rect* rect = nullptr) override;

private:
    void stepBy(Button* button, bool notify);
};

}  // namespace gui
