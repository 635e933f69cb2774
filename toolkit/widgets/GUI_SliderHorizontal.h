#pragma once
// The slider whose track runs vertically (the canvas zoom control): value 0
// at the top end, 1 at the bottom end.
#include "toolkit/widgets/GUI_Slider.h"

class GUI_SliderHorizontal : public GUI_Slider {
public:
    SDL_Texture* bottomIcon = nullptr;
    SDL_Texture* topIcon = nullptr;
    SDL_Rect bottomIconRect = {0, 0, 0, 0};
    SDL_Rect topIconRect = {0, 0, 0, 0};
    SDL_Rect verticalTrackRect;
    bool verticalPressed = false;
    bool verticalDragging = false;
    int verticalKnobRadius;  // logical

    GUI_SliderHorizontal(GUI_View* parent, int x, int y, int width, int height, float value, int knobRadius);
    ~GUI_SliderHorizontal() override;

    // The first picture goes at the bottom end, the second at the top.
    void setIcon(SDL_Texture* first, SDL_Texture* second);
    bool handleEvents(SDL_Event* event) override;
    void draw() override;

private:
    float verticalValueAt(int y) const;
    bool verticalKnobHit(int x, int y) const;
};
