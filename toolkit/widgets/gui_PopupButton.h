#pragma once
// A drop-down-looking themed button: its title and a caret glyph in a
// coloured strip at its right end. It opens nothing itself: the owner's
// onClick shows whatever list it offers.
#include "toolkit/widgets/gui_ThemedButton.h"

namespace gui {

class PopupButton : public Button {
public:
    GUI_Rect caretArea;  // the caret strip, window coordinates

    PopupButton(GUI_View* parent, std::string title, int x, int y, int w, int h, int textAlign, int fontSize);
    bool handleEvents(SDL_Event* event) override;
    void clear(GUI_Rect* rect = nullptr) override;
    void updateSubLayout() override;
};

}  // namespace gui
