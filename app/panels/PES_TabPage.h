#pragma once
// What the pages of the tool box's tabs are built from: the page itself, its
// lists and their plain rows, and the text buttons with the font glyph.
#include <SDL_pixels.h>

class GUI_List;
class GUI_ListCell;
class GUI_View;
namespace gui {
class Button;
class Group;
}  // namespace gui

constexpr int kTabPageY = 48;       // logical: under the tool box's tab row
constexpr int kTabPagePadding = 16;  // logical: left and right
constexpr SDL_Color kTabBorderColor = {0xA0, 0xA0, 0xA0, 0xFF};

// A transparent, borderless page laid out top to bottom, not draggable.
GUI_View* PES_CreateTabPage(GUI_View* toolBox, const char* name, int height);
// White, bordered in the theme's grey, light-grey highlight, no hover selection.
void PES_StyleTabList(GUI_List* list);
// A row drawn as the list's own: clear background, no draw callback of its own.
void PES_StylePlainRow(GUI_ListCell* row, SDL_Color titleColor);
// A full-width button with the font glyph and a small caption.
gui::Button* PES_AddTabButton(gui::Group* group, const char* caption, int x, const char* toolTip);
