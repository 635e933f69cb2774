/*
 * Implements the segmented button group: buttons live in a horizontal row label inside a vertical
 * group, with an optional caption added after it and so shown below. Each added button squares the
 * joined corners, equalises sizes, and lays out the row, the group and its parent again. Presses
 * go through pressInGroup with the group's selection type and then to onPressed. enable and
 * disable also switch every button's active state.
 */
#include "toolkit/widgets/gui_ButtonGroup.h"

#include <algorithm>

#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Theme.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace gui {

namespace {
constexpr int kCaptionFont = 2;
}  // namespace

// Only the last two buttons' corners change, so this must run after each append for every joint in
// the row to be squared.
void joinSegments(std::vector<Button*>& buttons, int layout, bool join) {
    const size_t n = buttons.size();
    // With fewer than two buttons nothing happens, not even size equalising.
    if (n < 2) {
        return;
    }
    Button* previous = buttons[n - 2];
    Button* last = buttons[n - 1];
    if (join && layout == GUI_LayoutHorizontal) {
        // Indices 1 and 2 of the previous button and 0 and 3 of the last are the corners where
        // they meet in a row.
        previous->corners[1] = previous->corners[2] = 0;
        last->corners[0] = last->corners[3] = 0;
    } else if (join && layout == GUI_LayoutVertical) {
        previous->corners[2] = previous->corners[3] = 0;
        last->corners[0] = last->corners[1] = 0;
    }
    int widest = 0;
    int highest = 0;
    for (Button* button : buttons) {
        widest = std::max(widest, button->area.w);
        highest = std::max(highest, button->area.h);
    }
    for (Button* button : buttons) {
        // Only buttons already at both the largest width and height are left alone.
        if (button->area.w >= widest && button->area.h >= highest) {
            continue;
        }
        // Example: widest 60, button 45 gives dx = 7 (7.5 truncated); icon and title shift by it
        // so the content stays centred in the enlarged area.
        const int dx = static_cast<int>((widest - button->area.w) / 2.0f);
        const int dy = static_cast<int>((highest - button->area.h) / 2.0f);
        button->area.w = widest;
        button->area.h = highest;
        button->iconRect.x += dx;
        button->iconRect.y += dy;
        button->titleRect.x += dx;
        button->titleRect.y += dy;
    }
}

ButtonGroup::ButtonGroup(GUI_View* parent, const std::string& caption, int type)
    : BaseGroup(parent, GUI_LayoutVertical, 0, 0, 0, 0, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical),
      selectionType(type) {
    buttonRow = new GUI_Label(this, "", 0, 0, 0, 0, cBlack, 0, 1);
    buttonRow->setLayout(GUI_LayoutHorizontal);
    buttonRow->setAlignment(GUI_AlignCenterHorizontal);
    // Calls GUI_View's version directly, bypassing any GUI_Label override.
    buttonRow->GUI_View::setPadding(0, 0, 0, 0);
    if (!caption.empty()) {
        auto* label = new GUI_Label(this, caption.c_str(), 0, 0, 0, 0, defaultTheme.color.text,
                                    GUI_AlignCenterHorizontal, kCaptionFont);
        label->setAlignment(GUI_AlignCenterHorizontal);
        label->setPadding(0, 0, 0, 0);
    }
}

// Only empties the list; the buttons themselves are not deleted here.
ButtonGroup::~ButtonGroup() { buttons.clear(); }

Button* ButtonGroup::addButton(const std::string& titleText, int x, int y, int w, int h, int alignment, int size) {
    auto* button = new Button(buttonRow, titleText, x, y, w, h, defaultTheme.color.text, alignment, size);
    // The callback captures this, so the group must outlive its buttons' clicks.
    button->onClick = [this](Button* pressed) { onButtonPressed(pressed); };
    buttons.push_back(button);
    layoutAdjust();
    return button;
}

Button* ButtonGroup::addButton(unsigned short glyph, const std::string& titleText, int x, int y, int w, int h,
                               int alignment, int size) {
    auto* button = new Button(buttonRow, titleText, x, y, w, h, defaultTheme.color.text, alignment, size);
    button->onClick = [this](Button* pressed) { onButtonPressed(pressed); };
    button->setIcon(GUI_createTextureFormUnicode(glyph, 0, nullptr), false);
    buttons.push_back(button);
    layoutAdjust();
    return button;
}

void ButtonGroup::onButtonPressed(Button* button) { pressInGroup(buttons, button, selectionType, onPressed); }

void ButtonGroup::enable() {
    GUI_View::enable();
    for (Button* button : buttons) {
        button->enable();
        // Active state follows enable here, and disable below clears it for every button.
        button->setActive(true);
    }
}

void ButtonGroup::disable() {
    GUI_View::disable();
    for (Button* button : buttons) {
        button->disable();
        button->setActive(false);
    }
}

void ButtonGroup::layoutAdjust() {
    // Always joined as a horizontal row, matching buttonRow's layout.
    joinSegments(buttons, GUI_LayoutHorizontal, true);
    // The row was sized before the buttons were equalised: place them side
    // by side again and let the group (and through it its parent) fit the row.
    buttonRow->updateLayout();
    updateLayout();
    if (parent != nullptr) {
        parent->updateLayout();
    }
}

}  // namespace gui
