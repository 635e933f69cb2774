/*
 * Builds and styles the parts that every tool-box tab page shares: the page view under the tab
 * row, its lists, plain list rows and glyph-font buttons. Each helper applies fixed settings to a
 * widget that the caller passes in or that it creates under the given parent. Pages therefore look
 * alike without repeating these settings.
 */
#include "app/panels/PES_TabPage.h"

#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/gui_Group.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace {
constexpr SDL_Color kListHighlight = {0xE0, 0xE0, 0xE0, 0xFF};
constexpr unsigned short kGlyphFont = 0xF031;
constexpr int kButtonHeight = 32;  // logical
constexpr int kMicroFont = 2;
}  // namespace

GUI_View* PES_CreateTabPage(GUI_View* toolBox, const char* name, int height) {
    GUI_View* page = GUI_View::createView(toolBox, name, 0, kTabPageY, -1, height);
    page->setBackgroundColor(cClear);
    page->setBorder(0);
    // The page stays fixed inside the tool box when the pointer drags on it.
    page->draggable = false;
    page->setLayout(GUI_LayoutVertical);
    // Only left and right are padded, so the first child starts right at the page's top.
    page->setPadding(0, kTabPagePadding, 0, kTabPagePadding);
    return page;
}

void PES_StyleTabList(GUI_List* list) {
    list->setBackgroundColor(cWhite);
    list->setBorder(1);
    list->borderColor = kTabBorderColor;
    list->noHoverSelect = true;
    list->setAlignment(0);
    list->setHighlightColor(kListHighlight);
}

void PES_StylePlainRow(GUI_ListCell* row, SDL_Color titleColor) {
    row->setBackgroundColor(cClear);
    // With no callback of its own, the row is drawn by the list; a selected row's title is always
    // black, whatever titleColor is.
    row->drawCallback = nullptr;
    row->titleColor = titleColor;
    row->selectedTitleColor = cBlack;
}

gui::Button* PES_AddTabButton(gui::Group* group, const char* caption, int x, const char* toolTip) {
    // Every tab button gets the same glyph font, height and small font size; only the caption, x
    // and tool tip vary.
    gui::Button* button = group->addButton(kGlyphFont, caption, x, 0, -1, kButtonHeight,
                                           GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, kMicroFont);
    button->setPadding(5, 0, 5, 0);
    button->setToolTip(toolTip);
    return button;
}
