#pragma once
// One row of a GUI_List: a label with a selected, enabled and separator
// state, an optional check bar at its left edge and an optional sub-menu
// arrow at its right edge. Its tag is its index in the list.
#include <string>

#include "toolkit/widgets/GUI_Label.h"

class GUI_ListCell : public GUI_Label {
public:
    bool userFlag;
    bool isChecked = false;
    bool isSeparator = false;  // the title was "---"
    bool isEnabled = true;
    bool isSelected = false;  // rewritten by the list every frame
    bool isScrollable = false;
    bool showCheckMark = false;
    SDL_Color highlightColor;
    SDL_Color selectedTitleColor = cWhite;
    SDL_Color checkMarkColor = cGrey;
    std::string userData;
    SDL_Texture* submenuArrow = nullptr;
    SDL_Rect submenuArrowRect = {0, 0, 0, 0};
    SDL_Color submenuArrowColor = cWhite;
    bool isSubmenuArrowShared = false;

    GUI_ListCell(GUI_View* parent, const char* title, int x, int y, int w, int h, bool userFlag, int fontSize);
    ~GUI_ListCell() override;
    void draw() override;
    // A shared arrow is never freed by the cell.
    void setSubmenuArrow(SDL_Texture* arrow, bool shared);
};

// The title that marks a separator row.
constexpr const char* GUI_ListSeparator = "---";
