#pragma once
// A view that shows one line of text, optionally with an icon before it,
// and sizes itself to that content when its requested size is 0. The base
// of buttons, text fields, switches, list cells and steppers.
#include "toolkit/widgets/GUI_View.h"

class GUI_Label : public GUI_View {
public:
    int textAlign = 0;  // title alignment flags given at construction
    int fontSize = 0;   // interface font index used when a title is set without a size
    SDL_Color textColor = cBlack;

    // x, y, w and h are logical; w or h 0 fits the content, -1 fills the parent.
    GUI_Label(GUI_View* parent, const char* title, int x, int y, int w, int h, SDL_Color textColor,
              int textAlign, int fontSize);
    // Black text, left and centred vertically, on white, aligned 0x10 in the parent.
    static GUI_Label* create(GUI_View* parent, const char* title, int x, int y, int w, int h, int fontSize);

    bool handleEvents(SDL_Event* event) override;
    // A size of -1 means the label's own font size.
    void setTitle(std::string text, int size = -1) override;
    // Stores the padding and sizes the label again (it has no children to lay out).
    void setPadding(int top, int right, int bottom, int left) override;
    void updateSubLayout() override;

protected:
    // The title's and content's sizes and the icon's share of the width.
    struct ContentBox {
        int titleWidth = 0, titleHeight = 0;
        int contentWidth = 0, contentHeight = 0;
        int iconPart = 0;
        bool changed = false;  // the fitted size differs from the area
    };
    // Sizes a fitting label to its title, icon and padding.
    ContentBox fitToContent();
    // Places title and icon by the vertical alignment flags.
    void placeVertically(const ContentBox& box);
};
