#pragma once
// A picture-only themed button with four colour sets (normal, released,
// pressed, toggled), used by segmented button groups.
#include "toolkit/widgets/gui_ThemedButton.h"

namespace gui {

class TexturedButton : public Button {
public:
    bool altColors;  // icon tints from the alternate colours

    // Owns the texture.
    TexturedButton(GUI_View* parent, SDL_Texture* texture, bool altColors, int x, int y, int w, int h);
    bool handleEvents(SDL_Event* event) override;
    virtual bool toggle();

private:
    enum ColourSet { Normal = 0, Released = 1, Pressed = 2, Toggled = 3 };
    void applySet(int set);
};

}  // namespace gui
