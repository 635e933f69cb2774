#pragma once
// A value control for a number between 0 and 1: a thin track with a round
// knob, optional end pictures and background picture, an optional highlight
// on one side of the knob, and three callbacks (drag start, change, drag
// end). It holds the mouse while the knob is held and tells a quick click
// on the track from a drag.
#include <functional>

#include "toolkit/widgets/GUI_View.h"

class GUI_Slider : public GUI_View {
public:
    enum Hightlight { None = 0, Left = 1, Right = 2 };
    using Callback = std::function<void(GUI_Slider*, float)>;

    // A release this soon after the press, near the track line, is a click.
    static constexpr Uint32 kQuickClickMs = 200;

    SDL_Color iconTint = cWhite;
    SDL_Color backgroundTint = cWhite;
    Callback onDragging;
    Callback onChanged;
    Callback onEndDrag;
    int hilight = None;
    float value;
    SDL_Texture* leftIcon = nullptr;
    SDL_Texture* rightIcon = nullptr;
    SDL_Texture* backgroundTexture = nullptr;
    SDL_Rect leftIconRect = {0, 0, 0, 0};
    SDL_Rect rightIconRect = {0, 0, 0, 0};
    SDL_Rect trackRect;
    SDL_Rect backgroundRect = {0, 0, 0, 0};
    bool knobPressed = false;
    bool knobDragging = false;
    bool drawLine = true;
    int knobRadius;  // logical

    // Geometry logical; the value is stored as given.
    GUI_Slider(GUI_View* parent, int x, int y, int width, int height, float value, int knobRadius);
    ~GUI_Slider() override;

    // Clamps to 0..1; reports a change of more than 0.001 when asked.
    void setValue(float v, bool notify);
    float getValue() const { return value; }
    void setHilight(int h) { hilight = h; }
    void setDrawLine(bool on) { drawLine = on; }
    void setIcon(SDL_Texture* left, SDL_Texture* right);
    void setBackground(SDL_Texture* texture);
    void renderTexture(SDL_Texture* texture, const SDL_Rect& rect, SDL_Color tint);

    bool handleEvents(SDL_Event* event) override;
    void draw() override;

protected:
    // The position along a track of `start` and `length` for `value`,
    // kept a knob radius away from both ends.
    static int knobCentre(int start, int length, float v, int radius);
    // A white disc with a ring of two units in `ring`.
    static void drawKnob(int cx, int cy, int radiusUnits, SDL_Color ring);
    // The track's value under a window point (not clamped).
    float valueAt(int x, int y) const;
    bool knobHit(int x, int y) const;
};
