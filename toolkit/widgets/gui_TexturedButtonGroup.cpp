/*
 * Builds a row or column of TexturedButtons that act as one control. Each addButton overload turns
 * its source (a font glyph, an image file or a ready texture) into a button parented to the group,
 * routes its click to onButtonPressed and lays the group out again. onButtonPressed passes the
 * click to pressInGroup, together with the group's selection type and its onPressed callback.
 */
#include "toolkit/widgets/gui_TexturedButtonGroup.h"

#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_ButtonGroup.h"
#include "toolkit/widgets/gui_TexturedButton.h"

namespace gui {

namespace {
constexpr unsigned int kJoinedBorder = 0x6B6B6BFF;
constexpr int kSeparateGap = 5;  // logical, between separate buttons of a column
}  // namespace

TexturedButtonGroup::TexturedButtonGroup(GUI_View* parent, int groupLayout, bool join, int type)
    : BaseGroup(parent, groupLayout, 0, 0, 0, 0, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical),
      selectionType(type),
      joined(join) {}

TexturedButtonGroup::~TexturedButtonGroup() { buttons.clear(); }

TexturedButton* TexturedButtonGroup::addButton(unsigned short glyph, int x, int y, int w, int h) {
    // Glyph buttons get altColors false; image buttons, in the next overload, get true.
    return addButton(GUI_createTextureFormUnicode(glyph, 0, nullptr), false, x, y, w, h);
}

TexturedButton* TexturedButtonGroup::addButton(const std::string& imagePath, int x, int y, int w, int h) {
    return addButton(GUI_LoadTexture(imagePath, GUI_renderer), true, x, y, w, h);
}

TexturedButton* TexturedButtonGroup::addButton(SDL_Texture* texture, bool lightIcon, int x, int y, int w, int h) {
    auto* button = new TexturedButton(this, texture, lightIcon, x, y, w, h);
    if (joined) {
        // Slot 5 is the normal-set border that applySet reloads, so the joined grey survives later
        // state changes; borderColor is also set because the constructor has already applied the
        // normal set.
        button->theme.color.button[5] = sdl_color(kJoinedBorder);  // the resting border
        button->borderColor = sdl_color(kJoinedBorder);
    }
    // onClick hands over a Button*, which is cast back because every button in this group is a
    // TexturedButton.
    button->onClick = [this](Button* pressed) { onButtonPressed(static_cast<TexturedButton*>(pressed)); };
    buttons.push_back(button);
    layoutAdjust();
    return button;
}

void TexturedButtonGroup::onButtonPressed(TexturedButton* button) {
    pressInGroup(buttons, button, selectionType, onPressed);
}

void TexturedButtonGroup::layoutAdjust() {
    // joinSegments takes Button*, so the list is copied into a vector of the base type.
    std::vector<Button*> plain(buttons.begin(), buttons.end());
    joinSegments(plain, layout, joined);
    if (!joined && layout == GUI_LayoutVertical && !buttons.empty()) {
        // Only the last button of a separate column gets the kSeparateGap margin.
        buttons.back()->setMargin(0, 0, kSeparateGap, 0);
    }
    // Place the equalised buttons again and let the group fit them.
    updateLayout();
    // The parent is laid out again so it picks up the group's new size.
    if (parent != nullptr) {
        parent->updateLayout();
    }
}

}  // namespace gui
