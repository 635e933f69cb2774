/*
 * Paints one list row and manages its sub-menu arrow texture. The constructor turns the separator
 * title into a separator row and otherwise renders the title texture. draw picks title, icon and
 * arrow colours from the selected and enabled state and from the list's background. It then paints
 * the check bar, icon, title and arrow in that order. A drawCallback, when set, replaces all of
 * this after the base view has painted.
 */
#include "toolkit/widgets/GUI_ListCell.h"

#include <SDL_render.h>

#include <cstring>

#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {
constexpr unsigned int kHighlight = 0x2D89F9FF;
constexpr unsigned int kSeparatorLine = 0x7F7F7FFF;
constexpr Uint8 kDisabledGrey = 159;
// kTitleInset is applied unscaled, while the constants marked logical are multiplied by GUI_scale
// in draw.
constexpr int kTitleInset = 8;        // pixels, as the row is made
constexpr int kCheckedTitleX = 20;    // logical
constexpr int kCheckBarWidth = 6;     // logical
constexpr int kArrowRightInset = 9;   // logical

// Rows without a title or icon have null textures, so the colour mod is skipped for them.
void tint(SDL_Texture* texture, SDL_Color colour) {
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    }
}
}  // namespace

// A null title gives neither a separator nor a title texture.
GUI_ListCell::GUI_ListCell(GUI_View* parent, const char* titleText, int x, int y, int w, int h, bool flag,
                           int size)
    : GUI_Label(parent, "", x, y, w, h, cBlack, 0, 1), userFlag(flag), highlightColor(sdl_color(kHighlight)) {
    titleAlign = GUI_AlignCenterVertical;
    iconColor = cWhite;
    setBorder(0);
    if (titleText != nullptr && std::strcmp(titleText, GUI_ListSeparator) == 0) {
        isSeparator = true;
    } else if (titleText != nullptr) {
        title = titleText;
        titleColor = cWhite;
        createTitleTexture(size);
        // draw later overwrites this x when a check bar is shown or when the row has no icon.
        titleRect.x = kTitleInset;
    }
    drawCallback = nullptr;
    // draw uses padding[3], scaled, as the title's x for rows with no icon and no check bar.
    setPadding(0, 0, 0, 4);
}

GUI_ListCell::~GUI_ListCell() {
    if (submenuArrow != nullptr && !isSubmenuArrowShared) {
        SDL_DestroyTexture(submenuArrow);
    }
}

void GUI_ListCell::setSubmenuArrow(SDL_Texture* arrow, bool shared) {
    // Reassigning the same texture must not free it. A previously owned arrow is freed before a
    // shared one replaces it.
    if (submenuArrow != nullptr && submenuArrow != arrow && !isSubmenuArrowShared) {
        SDL_DestroyTexture(submenuArrow);
    }
    submenuArrow = arrow;
    isSubmenuArrowShared = shared;
    if (arrow != nullptr) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(arrow, nullptr, nullptr, &w, &h);
        // The rect is computed from the current area only, so a later resize does not move the
        // arrow. Example: area.w 300, padding[1] 0, arrow 12 wide, GUI_scale 2 gives x = 300 - 0 -
        // 12 - 18 = 270, vertically centred.
        submenuArrowRect = SDL_Rect{area.w - padding[1] - w - kArrowRightInset * GUI_scale, (area.h - h) / 2, w, h};
    }
    updateSubLayout();
}

void GUI_ListCell::draw() {
    GUI_View::draw();
    if (drawCallback) {
        drawCallback(this);
        return;
    }
    const int s = GUI_scale;
    if (isSeparator) {
        GUI_DrawLine(0, area.h / 2, area.w, area.h / 2, sdl_color(kSeparatorLine));
        return;
    }
    const SDL_Color grey = {kDisabledGrey, kDisabledGrey, kDisabledGrey, 255};
    // Only a selected, enabled row gets the highlight fill. It is painted here, before the
    // textures are copied below, so they appear on top.
    if (isSelected && isEnabled) {
        tint(titleTexture, selectedTitleColor);
        tint(icon, iconColor);
        GUI_FillRect(0, 0, area.w, area.h, highlightColor);
    } else if (isSelected || !isEnabled) {
        tint(titleTexture, grey);
        tint(icon, grey);
    } else {
        // The list is the parent of the pad that holds the rows.
        const GUI_View* list = parent != nullptr ? parent->parent : nullptr;
        const bool whiteList = list != nullptr && list->backgroundColor.r == 255 &&
                               list->backgroundColor.g == 255 && list->backgroundColor.b == 255;
        // On a pure white list, unselected titles turn black so they stay readable.
        tint(titleTexture, whiteList ? cBlack : selectedTitleColor);
        tint(icon, iconColor);
    }
    if (showCheckMark) {
        titleRect.x = kCheckedTitleX * s;
        // The bar stops one scaled pixel short of the row's bottom.
        GUI_FillRect(0, 0, kCheckBarWidth * s, area.h - s, checkMarkColor);
    } else if (icon == nullptr) {
        titleRect.x = padding[3] * s;
    }
    if (icon != nullptr) {
        SDL_RenderCopy(GUI_renderer, icon, nullptr, &iconRect);
    }
    if (titleTexture != nullptr) {
        SDL_RenderCopy(GUI_renderer, titleTexture, nullptr, &titleRect);
    }
    if (submenuArrow != nullptr) {
        tint(submenuArrow, isEnabled ? submenuArrowColor : grey);
        SDL_RenderCopy(GUI_renderer, submenuArrow, nullptr, &submenuArrowRect);
    }
}
