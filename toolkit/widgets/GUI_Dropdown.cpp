/*
 * Implements a drop-down button over a list of item keys, showing the selected item translated
 * through LSTR. The first opening builds a GUI_List menu under the modal window or top view; later
 * openings show and enable it again instead of rebuilding it. Selection reaches the owner through
 * onSelect and onSelectIndex, from a menu click in chooseFromMenu, from keyboard moves or from
 * setSelectIndex. selectedIndex, lastIndex, isOpen and hasFocus are shared by the event handlers.
 * Separator items are skipped by keyboard moves and take less menu height. The menu belongs to its
 * owner view, so destroyCallback and the destructor cut the links both ways.
 */
#include "toolkit/widgets/GUI_Dropdown.h"

#include <SDL_render.h>

#include <algorithm>
#include <cstring>

#include "engine/core/LocalizedString.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr unsigned short kCaretDownGlyph = 0xF0D7;
constexpr unsigned short kCaretLeftGlyph = 0xF0D9;
// The row and separator heights size the menu when it is first built.
constexpr int kMenuRowHeight = 25;   // logical
constexpr int kMenuSeparator = 10;   // logical
constexpr int kLeftCaretInset = 3;   // logical, extra right inset of the closed caret
constexpr int kSwatchWidth = 12;     // logical
constexpr int kSwatchPadding = 20;   // logical, left padding with colour swatches

}  // namespace

// The item array is stored, not copied, so it must outlive the drop-down.
GUI_Dropdown::GUI_Dropdown(GUI_View* parent, const char* titleText, const char** itemList, int count, int x, int y,
                           int w, int h, SelectFunction select, SDL_Color color, int alignment, int size)
    : GUI_Button(parent, titleText, x, y, w, h, color, alignment, size, nullptr),
      numcell(count),
      menuX(x),
      menuY(y),
      menuWidth(w),
      menuHeight(h),
      items(itemList),
      maxVisibleCell(count) {
    if (select != nullptr) {
        onSelect = select;
    }
    setUp();
}

GUI_Dropdown::GUI_Dropdown(GUI_View* parent, const char* titleText, const std::vector<std::string>& itemList, int x,
                           int y, int w, int h, SelectFunction select, SDL_Color color, int alignment, int size)
    : GUI_Button(parent, titleText, x, y, w, h, color, alignment, size, nullptr),
      numcell(static_cast<int>(itemList.size())),
      menuX(x),
      menuY(y),
      menuWidth(w),
      menuHeight(h),
      items(nullptr),
      maxVisibleCell(static_cast<int>(itemList.size())) {
    // The pointers come from the caller's strings through c_str, so the passed vector must stay
    // alive and unchanged.
    for (const std::string& item : itemList) {
        vectorItems.push_back(item.c_str());
    }
    // data() is taken after every push_back, since an earlier reallocation would move the array.
    items = vectorItems.data();
    if (select != nullptr) {
        onSelect = select;
    }
    setUp();
}

void GUI_Dropdown::setUp() {
    setBorder(1);
    setBackgroundColor(cWhite);
    // Both carets are owned here and destroyed in the destructor; they are null when the icon font
    // is not open, and draw then skips the caret.
    caretDownIcon = GUI_createTextureFormUnicode(kCaretDownGlyph, 0, nullptr);
    caretLeftIcon = GUI_createTextureFormUnicode(kCaretLeftGlyph, 0, nullptr);
    setPadding(10, 5, 10, 5);
    // Calling through the override again translates the key given at construction.
    if (!title.empty()) setTitle(title);
}

GUI_Dropdown::~GUI_Dropdown() {
    if (caretDownIcon != nullptr) {
        SDL_DestroyTexture(caretDownIcon);
    }
    if (caretLeftIcon != nullptr) {
        SDL_DestroyTexture(caretLeftIcon);
    }
    if (menuList != nullptr) {
        // The menu belongs to another view: cut it loose and let its parent delete it.
        menuList->dropdown = nullptr;
        // Clearing dropdown and onSelect keeps the list's callback from reaching chooseFromMenu;
        // destroyCallback is cleared so it cannot write menuList later.
        menuList->onSelect = nullptr;
        menuList->hide();
        menuList->close();
        menuList->destroyCallback = nullptr;
        menuList = nullptr;
    }
    if (GUI_mouseCapturedWindow == this) {
        GUI_mouseCapturedWindow = nullptr;
    }
}

bool GUI_Dropdown::isSeparator(int i) const {
    // Separators are matched by string content, and a null item is never one; i is not
    // range-checked, so callers keep it within 0 to numcell - 1.
    return items != nullptr && items[i] != nullptr && std::strcmp(items[i], GUI_ListSeparator) == 0;
}

void GUI_Dropdown::setSelectIndex(int index, bool notify) {
    // Out-of-range indices are ignored; with notify false only the title changes.
    if (index < 0 || index >= numcell) {
        return;
    }
    closeDropdownMenu();
    selectedIndex = lastIndex = index;
    setTitle(items[index]);
    if (notify && onSelect) {
        onSelect(this, menuList, index, items[index]);
    }
}

// Items are keys: the caption and the menu show them in the current language,
// while the selection callbacks receive the item itself.
void GUI_Dropdown::setTitle(std::string text, int) {
    // title holds the translated text, while callers pass the key.
    title = LSTR(text);
    createTitleTexture(fontSize);
    updateSubLayout();
}

// Zero, negative or larger than numcell means all rows: with 10 items, 4 stays 4 and 12 becomes
// 10; it bounds the menu height on first build and is the PageUp and PageDown step.
void GUI_Dropdown::setMaxVisibleCell(int n) { maxVisibleCell = n > 0 && n <= numcell ? n : numcell; }

// The colour array is stored, not copied; the left padding widens to make room for the swatch that
// draw paints.
void GUI_Dropdown::setColorListView(SDL_Color* colors, int count) {
    colorList = colors;
    colorCount = count;
    showColorList = true;
    setPadding(10, 5, 10, kSwatchPadding);
}

std::vector<GUI_ListCell*> GUI_Dropdown::getListCell() const {
    // A copy of the menu's cell list, empty before the first opening.
    return menuList != nullptr ? menuList->cells : std::vector<GUI_ListCell*>();
}

void GUI_Dropdown::placeMenu() {
    // Offsets line the menu's top-left up with the button's bottom-left: a button at (100, 50) and
    // 30 high moves a menu at (0, 0) by (100, 80).
    menuList->move(area.x - menuList->area.x, area.y + area.h - menuList->area.y);
}

void GUI_Dropdown::chooseFromMenu(int index, const char* text) {
    GUI_List* list = menuList;
    // A valid index replaces the list's text with the item key, so onSelect receives the key
    // rather than the translated title.
    if (items != nullptr && index >= 0 && index < numcell && items[index] != nullptr) text = items[index];
    selectedIndex = index;
    setTitle(text != nullptr ? text : "");
    isOpen = false;
    if (onSelect) {
        onSelect(this, list, index, text);
        // Here onSelectIndex runs only when onSelect is set, while notifyAndUpdate runs each that
        // is set.
        if (onSelectIndex) {
            onSelectIndex(this, list, index);
        }
    }
    list->hide();
    list->disable();
}

void GUI_Dropdown::toggleDropdownMenu() {
    isOpen = !isOpen;
    if (!isOpen) {
        if (menuList != nullptr && menuList->isVisible()) {
            menuList->hide();
            menuList->disable();
        }
        return;
    }
    // The selection at opening is remembered so Escape can restore it.
    lastIndex = selectedIndex;
    if (onOpen) {
        onOpen(this);
    }
    if (menuList == nullptr) {
        int separators = 0;
        for (int i = 0; i < numcell; ++i) {
            separators += isSeparator(i) ? 1 : 0;
        }
        // Example: 6 items with one separator and maxVisibleCell 6 give min(5 * 25 + 10, 150) =
        // 135; with maxVisibleCell 3 it is 75.
        const int height = std::min((numcell - separators) * kMenuRowHeight + separators * kMenuSeparator,
                                    maxVisibleCell * kMenuRowHeight);
        // The menu hangs under the modal window or top view rather than the button, and that owner
        // deletes it.
        GUI_View* owner = GUI_modalWindow != nullptr ? GUI_modalWindow : GUI_TopView;
        menuList = new GUI_List(owner, items, numcell, 0, 0, menuWidth, height, kMenuRowHeight, false,
                                [this](GUI_List* list, const char* text, int index) {
                                    // The destructor clears list->dropdown, so a click after it
                                    // cannot reach this drop-down.
                                    if (list->dropdown != nullptr) {
                                        chooseFromMenu(index, text);
                                    }
                                },
                                fontSize);
        menuList->setAlignment(GUI_AlignFree);
        menuList->setBackgroundColor(cWhite);
        menuList->setBorder(1);
        menuList->borderColor = cGrey;
        menuList->dropdown = this;
        for (int i = 0; i < std::min(numcell, menuList->getSize()); ++i) {
            GUI_ListCell* row = menuList->getCellAtIndex(i);
            // Cells whose title still equals the key are translated; titles the list set otherwise
            // are left.
            if (!isSeparator(i) && items[i] != nullptr && row->title == items[i]) row->setTitle(LSTR(items[i]), row->titleFontSize);
        }
        // A menu deleted with its owner must not be touched by the drop-down afterwards.
        menuList->destroyCallback = [this](GUI_View*) { menuList = nullptr; };
        placeMenu();
        if (showColorList) {
            // Both the colour count and the cell count bound the loop.
            for (int i = 0; i < std::min(colorCount, numcell) && i < menuList->getSize(); ++i) {
                GUI_ListCell* row = menuList->getCellAtIndex(i);
                row->showCheckMark = true;
                row->checkMarkColor = colorList[i];
            }
        }
    } else {
        placeMenu();
        menuList->show();
        menuList->enable();
    }
    // Scrolls the menu so the selected row is in view.
    updateDropdownMenu();
}

void GUI_Dropdown::closeDropdownMenu() {
    if (menuList != nullptr && menuList->isVisible()) {
        menuList->hide();
        menuList->disable();
    }
    isOpen = false;
    hasFocus = false;
}

void GUI_Dropdown::updateDropdownMenu() {
    if (menuList == nullptr) {
        return;
    }
    menuList->selectedIndex = selectedIndex;
    GUI_ListCell* row = menuList->getCellAtIndex(selectedIndex);
    // An index with no row stops here, leaving the scroll as it is.
    if (row == nullptr) {
        return;
    }
    const int top = menuList->area.y;
    const int bottom = top + menuList->area.h - 1;
    if (row->area.y >= bottom) {
        // Example: list top 100 and height 150 give bottom 249; a row at y 260 and 25 high passes
        // 100 + 150 - 285 = -35, bringing the row's bottom to the list's bottom.
        menuList->setTarget(top + menuList->area.h - (row->area.y + row->area.h));
    } else if (row->area.y < top) {
        menuList->setTarget(top - row->area.y);
    }
}

int GUI_Dropdown::getNextIndex(int i) const {
    for (int next = i + 1; next < numcell; ++next) {
        if (!isSeparator(next)) {
            return next;
        }
    }
    // With no non-separator after i, i itself comes back, so moves at the ends stay put.
    return i;
}

int GUI_Dropdown::getPreviousIndex(int i) const {
    for (int previous = i - 1; previous >= 0; --previous) {
        if (!isSeparator(previous)) {
            return previous;
        }
    }
    return i;
}

void GUI_Dropdown::renderTexture(SDL_Texture* texture, int x, int y, bool centred, SDL_Color tint) {
    if (texture == nullptr) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (centred) {
        x -= w / 2;
        y -= h / 2;
    }
    // Zero tint alpha means no tint; the colour mod stays on the texture afterwards.
    if (tint.a != 0) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    }
    const SDL_Rect target{x, y, w, h};
    SDL_RenderCopy(GUI_renderer, texture, nullptr, &target);
}

void GUI_Dropdown::notifyAndUpdate(bool moved, bool notify) {
    // Only in-range indices notify; lastIndex follows so a later Escape returns here.
    if (notify && (onSelect || onSelectIndex) && selectedIndex >= 0 && selectedIndex < numcell) {
        lastIndex = selectedIndex;
        setTitle(items[selectedIndex]);
        if (onSelect) {
            onSelect(this, menuList, selectedIndex, items[selectedIndex]);
        }
        if (onSelectIndex) {
            onSelectIndex(this, menuList, selectedIndex);
        }
    }
    if (moved) {
        updateDropdownMenu();
    }
}

bool GUI_Dropdown::handleKeyDown(SDL_Scancode code) {
    bool moved = false;
    // Example for PageDown with 10 items and maxVisibleCell 4: index 3 goes to 7, or to 8 if 7 is
    // a separator; index 8 goes to 12, which is past 9, so it lands on 9.
    const int last = numcell - 1;
    switch (code) {
        case SDL_SCANCODE_HOME:
            if (selectedIndex > 0) {
                selectedIndex = 0;
                if (isSeparator(0)) {
                    selectedIndex = getNextIndex(0);
                }
                moved = true;
            }
            break;
        case SDL_SCANCODE_END:
            if (selectedIndex < last) {
                selectedIndex = last;
                if (isSeparator(last)) {
                    selectedIndex = getPreviousIndex(last);
                }
                moved = true;
            }
            break;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_LEFT:
            if (selectedIndex > 0) {
                selectedIndex = getPreviousIndex(selectedIndex);
                moved = true;
            }
            break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_RIGHT:
            if (selectedIndex < last) {
                selectedIndex = getNextIndex(selectedIndex);
                moved = true;
            }
            break;
        case SDL_SCANCODE_PAGEUP:
            if (selectedIndex > 0) {
                // PageUp mirrors it: below 0 lands on the first non-separator, and a separator
                // steps back to the previous item.
                selectedIndex -= maxVisibleCell;
                if (selectedIndex < 0) {
                    selectedIndex = isSeparator(0) ? getNextIndex(0) : 0;
                } else if (isSeparator(selectedIndex)) {
                    selectedIndex = getPreviousIndex(selectedIndex);
                }
                moved = true;
            }
            break;
        case SDL_SCANCODE_PAGEDOWN:
            if (selectedIndex < last) {
                selectedIndex += maxVisibleCell;
                if (selectedIndex > last) {
                    selectedIndex = isSeparator(last) ? getPreviousIndex(last) : last;
                } else if (isSeparator(selectedIndex)) {
                    selectedIndex = getNextIndex(selectedIndex);
                }
                moved = true;
            }
            break;
        default:
            break;
    }
    // While the menu is closed each move selects and notifies at once; while it is open only the
    // highlight moves, and notice waits for Enter.
    notifyAndUpdate(moved, moved && !isOpen);
    return true;
}

bool GUI_Dropdown::handleKeyUp(SDL_Scancode code) {
    bool moved = false;
    bool notify = false;
    switch (code) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            // With the menu open, Enter takes the list's highlighted row and the toggle closes the
            // menu; with it closed, Enter opens it.
            if (isOpen && menuList != nullptr) {
                if (menuList->selectedIndex != -1) {
                    selectedIndex = menuList->selectedIndex;
                    moved = notify = true;
                }
            }
            toggleDropdownMenu();
            break;
        case SDL_SCANCODE_ESCAPE:
            // Escape with the menu open restores the selection from opening time and closes it
            // without notifying.
            if (isOpen) {
                selectedIndex = lastIndex;
                toggleDropdownMenu();
                moved = true;
            }
            break;
        default:
            break;
    }
    notifyAndUpdate(moved, notify);
    return true;
}

bool GUI_Dropdown::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    if (!isEnable() && event->type != GUI_EventPaint) {
        return false;
    }
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            // Any press here takes focus and the mouse capture; eventHandler sees the raw press.
            isPressed = true;
            hasFocus = true;
            GUI_mouseCapturedWindow = this;
            if (eventHandler) {
                eventHandler(this, event);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (!hasFocus) {
                return false;
            }
            isPressed = pointerOver(event);
            return isPressed;
        case SDL_MOUSEBUTTONUP:
            if (!hasFocus) {
                return false;
            }
            if (GUI_mouseCapturedWindow == this) {
                GUI_mouseCapturedWindow = nullptr;
            }
            isPressed = false;
            hasFocus = false;
            // A release outside drops focus; inside it toggles the menu and keeps focus so keys
            // keep working.
            if (!pointerOver(event)) {
                return false;
            }
            toggleDropdownMenu();
            hasFocus = true;
            return true;
        case SDL_KEYDOWN:
            // Keys are handled only with focus; otherwise they go to the base view.
            if (hasFocus) {
                return handleKeyDown(event->key.keysym.scancode);
            }
            GUI_View::handleEvents(event);
            return false;
        case SDL_KEYUP:
            if (hasFocus) {
                return handleKeyUp(event->key.keysym.scancode);
            }
            GUI_View::handleEvents(event);
            return false;
        default:
            GUI_View::handleEvents(event);
            return false;
    }
}

void GUI_Dropdown::draw() {
    // A drop-down disabled while open closes its menu on the next paint.
    if (isOpen && !isEnable()) {
        closeDropdownMenu();
    }
    GUI_View::draw();
    const int s = GUI_scale;
    const SDL_Color tint = isEnable() ? cDarkGrey : cLightGrey;
    // With toggleNavIcon off, the caret always points down.
    const bool pointsDown = isOpen || !toggleNavIcon;
    SDL_Texture* caret = pointsDown ? caretDownIcon : caretLeftIcon;
    if (caret != nullptr) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(caret, nullptr, nullptr, &w, &h);
        // Example with padding[1] 5 and scale 2: the down caret is inset 10, the left one (5 + 3)
        // * 2 = 16.
        const int inset = pointsDown ? padding[1] * s : (padding[1] + kLeftCaretInset) * s;
        renderTexture(caret, area.w - w - inset, (area.h - h) / 2, false, tint);
    }
    // The selected item's colour fills a strip at the left edge, inside the widened padding.
    if (showColorList && selectedIndex >= 0 && selectedIndex < colorCount && colorList != nullptr) {
        GUI_FillRect(0, 0, kSwatchWidth * s, area.h, colorList[selectedIndex]);
    }
}

void GUI_Dropdown::hide() {
    // The menu lives under another view, so it is closed first or it would stay on screen.
    closeDropdownMenu();
    GUI_View::hide();
}

void GUI_Dropdown::enable() {
    GUI_View::enable();
    // The menu is enabled with the button even while hidden; it is shown again only by opening.
    if (menuList != nullptr) {
        menuList->enable();
    }
}

void GUI_Dropdown::disable() {
    closeDropdownMenu();
    GUI_View::disable();
    if (menuList != nullptr) {
        menuList->disable();
    }
}
