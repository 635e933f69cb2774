// The text field's editing rules: stepping over UTF-8 code points and Thai
// clusters, scrolling a long text, and the mouse, key and text-input events.
#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/UnicodeHelper.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

// Defined in GUI_EditText.cpp; the key handlers here set and clear it.
extern bool __gui_key_ctrl_pressed;

namespace {

// A press held this long opens the context menu on release.
constexpr Uint32 kLongPressMs = 500;
// A character whose right edge lies this close right of the pointer counts as passed.
constexpr int kPointerSlack = 4;  // pixels

// A continuation byte has the bit pattern 10xxxxxx.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

bool isShiftScancode(SDL_Scancode code) { return code == SDL_SCANCODE_LSHIFT || code == SDL_SCANCODE_RSHIFT; }
bool isControlScancode(SDL_Scancode code) { return code == SDL_SCANCODE_LCTRL || code == SDL_SCANCODE_RCTRL; }

}  // namespace

// Returns the pixel width of bytes [from, to) after clamping both ends into the text. A font index
// outside 0 to 2, or an empty range, gives 0. Example: from 5, to 2 clamps to 5 and 5, giving 0.
int GUI_EditText::textWidth(const std::string& text, int from, int to) const {
    from = std::min(std::max(from, 0), static_cast<int>(text.size()));
    to = std::min(std::max(to, from), static_cast<int>(text.size()));
    TTF_Font* font = fontSize >= 0 && fontSize <= 2 ? GUI_fonts[fontSize] : nullptr;
    if (font == nullptr || to <= from) {
        return 0;
    }
    int width = 0;
    TTF_SizeUTF8(font, text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)).c_str(), &width,
                 nullptr);
    return width;
}

// Steps back to the previous code point's first byte. Example: "aé" is 61 C3 A9. From 3 it passes
// A9 and stops at C3, returning 1. From 0 it returns 0.
int GUI_EditText::textSelectionGetPreviousIndex(int i) const {
    i = std::min(i, length());
    while (i > 0) {
        --i;
        if (!isContinuationByte(static_cast<unsigned char>(title[static_cast<size_t>(i)]))) {
            break;
        }
    }
    return std::max(i, 0);
}

// At or past the end, i comes back unchanged.
int GUI_EditText::textSelectionGetNextIndex(int i) const {
    const int n = length();
    if (i >= n) {
        return i;
    }
    ++i;
    // A lead byte takes its continuation bytes along; a stray one steps alone.
    if (!isContinuationByte(static_cast<unsigned char>(title[static_cast<size_t>(i - 1)]))) {
        while (i < n && isContinuationByte(static_cast<unsigned char>(title[static_cast<size_t>(i)]))) {
            ++i;
        }
    }
    return i;
}

// Decodes one UTF-8 code point and moves *position past the bytes it used. Decoding stops early at
// a byte that is not a continuation, including the string's terminating null. Example: E0 B8 B1
// decodes to 0x0E31 using three bytes.
bool GUI_EditText::textSelectionIsUpperLowerCharacter(const char** position) {
    const auto* p = reinterpret_cast<const unsigned char*>(*position);
    std::uint32_t cp = p[0];
    int extra = 0;
    if ((cp & 0xE0) == 0xC0) {
        cp &= 0x1F;
        extra = 1;
    } else if ((cp & 0xF0) == 0xE0) {
        cp &= 0x0F;
        extra = 2;
    } else if ((cp & 0xF8) == 0xF0) {
        cp &= 0x07;
        extra = 3;
    }
    int used = 1;
    for (int k = 0; k < extra && isContinuationByte(p[used]); ++k, ++used) {
        cp = (cp << 6) | (p[used] & 0x3F);
    }
    *position += used;
    return th_isMark(cp);
}

// Steps back one code point at a time while the code point landed on passes th_isMark, so the
// result never sits between a base character and its marks. It stops at 0.
int GUI_EditText::textSelectionGetPreviousMiddleCharacter(int i) const {
    do {
        i = textSelectionGetPreviousIndex(i);
        const char* at = title.c_str() + i;
        if (i <= 0 || !textSelectionIsUpperLowerCharacter(&at)) {
            break;
        }
    } while (true);
    return i;
}

// Passes one code point, then every following code point that passes th_isMark. This lets the
// caret jump over a base character together with its marks.
int GUI_EditText::textSelectionGetNextMiddleCharacter(int i) const {
    const int n = length();
    i = textSelectionGetNextIndex(i);
    while (i < n) {
        const char* at = title.c_str() + i;
        if (!textSelectionIsUpperLowerCharacter(&at)) {
            break;
        }
        i = static_cast<int>(at - title.c_str());
    }
    return std::min(i, n);
}

// The usable text width in pixels: the field width minus the scaled side padding, minus the icon
// and its gap when an icon is set.
int GUI_EditText::textSelectionGetAreaWidth() {
    int width = area.w - (padding[3] + padding[1]) * GUI_scale;
    if (icon != nullptr) {
        width -= iconRect.w + iconGap * GUI_scale;
    }
    return width;
}

// Walks code points from textOffset and returns the first index whose next character's right edge
// passes x plus the slack. Example: text at left 10, 8-pixel characters, x 20, so the target is
// 24. The first character ends at 18 and is passed; the second ends at 26, so the result is 1.
// Past the last character the text end is returned.
int GUI_EditText::textSelectionGetIndexAtScreenPosition(int x) {
    if (title.empty()) {
        caret = textOffset = 0;
        return 0;
    }
    clampIndices();
    int result = caret;
    const int left = area.x + titleRect.x;
    const int target = x + kPointerSlack;
    for (int i = textOffset; i < length();) {
        const int next = textSelectionGetNextIndex(i);
        if (left + textWidth(title, textOffset, next) > target) {
            return i;
        }
        result = next;
        i = next;
    }
    return result;
}

// The press sets both selection ends to the pressed index, which becomes the anchor a drag extends
// from.
void GUI_EditText::textSelectionSetCaretPosition(int x, int y) {
    mouseSelecting = true;
    caret = textSelectionGetIndexAtScreenPosition(x);
    selectionStart = selectionEnd = caret;
    lastMouseX = x;
    lastMouseY = y;
}

void GUI_EditText::textSelectionMouseMove() {
    if (!focused || !mouseSelecting) {
        return;
    }
    // While the pointer is at or left of the text's left edge, each call scrolls back one cluster.
    // selectionStart stays on the anchor while selectionEnd follows the caret.
    if (lastMouseX <= area.x + titleRect.x) {
        textOffset = textSelectionGetPreviousMiddleCharacter(textOffset);
    }
    caret = textSelectionGetIndexAtScreenPosition(lastMouseX);
    selectionEnd = caret;
    textSelectionUpdate(false);
}

// Example: a 100-pixel area, 20-pixel characters and the caret at 8. The offset restarts at 0 on a
// reset or when the caret lies left of it. Since 0 to 8 is 160 pixels, the start advances cluster
// by cluster to 3, where 3 to 8 fits in 100.
void GUI_EditText::textSelectionSetScrollIndex(bool reset) {
    clampIndices();
    if (reset || caret < textOffset) {
        textOffset = 0;
    }
    const int areaWidth = textSelectionGetAreaWidth();
    int start = textOffset;
    while (textWidth(title, start, caret) > areaWidth && start < length()) {
        start = textSelectionGetNextMiddleCharacter(start);
    }
    if (textWidth(title, start, caret) <= areaWidth) {
        textOffset = start;
    }
}

void GUI_EditText::textSelectionUpdate(bool reset) {
    std::string realText;
    // Scrolling and the texture both work on the masked text, so pixel widths match the asterisks
    // on screen. The real text is restored before layout.
    if (isPassword) {
        realText = title;
        title = mask();
    }
    textSelectionSetScrollIndex(reset);
    createTitleTexture(fontSize);
    if (isPassword) {
        title = realText;
    }
    updateSubLayout();
}

void GUI_EditText::textSelectionGoToIndex(int i) {
    bool changed = false;
    bool reset = false;
    // Any actual caret move resets the scroll, so the jump rescrolls from the start of the text.
    if (caret != i) {
        caret = i;
        textOffset = 0;
        changed = reset = true;
    }
    // With Shift held the selection grows to the new caret; otherwise an existing selection
    // collapses onto it.
    if (shiftDown) {
        selectionEnd = caret;
        changed = true;
    } else if (hasSelection()) {
        selectionStart = selectionEnd = caret;
        changed = true;
    }
    if (changed) {
        textSelectionUpdate(reset);
    }
}

void GUI_EditText::textSelectionHome() { textSelectionGoToIndex(0); }
void GUI_EditText::textSelectionEnd() { textSelectionGoToIndex(length()); }

bool GUI_EditText::handleEvents(SDL_Event* event) {
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            return handlePress(event);
        case SDL_MOUSEMOTION:
            return handleDrag(event);
        case SDL_MOUSEBUTTONUP:
            return handleRelease(event);
        case SDL_KEYDOWN:
            return handleKey(event);
        case SDL_KEYUP:
            return handleKeyRelease(event);
        case SDL_TEXTINPUT:
            return handleTextInput(event);
        default:
            return GUI_Label::handleEvents(event);
    }
}

bool GUI_EditText::handlePress(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    // The press time is recorded even for a disabled field; handleRelease uses it to detect a long
    // press.
    pressTime = static_cast<float>(GUI_GetTicks());
    if (!isEnable()) {
        textSelectionCancel();
        return false;
    }
    shiftDown = false;
    int x = 0;
    int y = 0;
    GUI_ScaledMousePosition(event, x, y);
    // A press outside the field drops its focus and leaves the event unconsumed, so other views
    // can handle it.
    if (hitTest(x, y, true) == nullptr) {
        killFocus();
        return false;
    }
    GUI_mouseCapturedWindow = this;
    bool consumed = false;
    if (event->button.button == SDL_BUTTON_LEFT) {
        // A left press on a focused field restarts the selection at the pointer, unless a menu
        // Select All is pending. In that case the selection is kept.
        if (focused && !menuSelectAllPending) {
            textSelectionCancel();
            SDL_StartTextInput();
            hideMenu();
            textSelectionSetCaretPosition(x, y);
        } else if (!focused) {
            setFocus();
            textSelectionSetCaretPosition(x, y);
        }
        consumed = true;
    } else if (event->button.button == SDL_BUTTON_RIGHT && !focused) {
        setFocus();
        textSelectionSetCaretPosition(x, y);
        consumed = true;
    }
    if (!consumed) {
        return false;
    }
    // eventHandler runs only for presses this field consumed.
    if (eventHandler) {
        eventHandler(this, event);
    }
    return true;
}

bool GUI_EditText::handleDrag(SDL_Event* event) {
    if (!isEnable()) {
        textSelectionCancel();
        return false;
    }
    int x = 0;
    int y = 0;
    GUI_ScaledMousePosition(event, x, y);
    // Only a drag with exactly the left button down, on a focused field in a drag selection, moves
    // the selection. Motion with an unchanged x is ignored, since only x picks an index.
    if (event->motion.state == SDL_BUTTON_LMASK && focused && mouseSelecting && x != lastMouseX) {
        lastMouseX = x;
        lastMouseY = y;
        textSelectionMouseMove();
        return true;
    }
    return false;
}

bool GUI_EditText::handleRelease(SDL_Event* event) {
    if (!isEnable()) {
        textSelectionCancel();
        return false;
    }
    const Uint8 button = event->button.button;
    if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT) {
        return false;
    }
    if (!focused) {
        textSelectionCancel();
        return false;
    }
    int x = 0;
    int y = 0;
    GUI_ScaledMousePosition(event, x, y);
    // A right release with no selection moves the caret to the pointer. An existing selection is
    // kept, so the menu acts on it.
    if (button == SDL_BUTTON_RIGHT && !menuSelectAllPending && !hasSelection()) {
        textSelectionSetCaretPosition(x, y);
    }
    mouseSelecting = false;
    // Example: a press at 1000 ms released at 1600 ms is 600 ms long, at least 500, so the menu
    // opens. The release always returns false.
    const bool heldLong = GUI_GetTicks() - static_cast<Uint32>(pressTime) >= kLongPressMs;
    if (menuSelectAllPending || hasSelection() || button == SDL_BUTTON_RIGHT || heldLong) {
        menuSelectAllPending = false;
        textSelectionShowContextualMenuList(true, x, y);
    }
    return false;
}

bool GUI_EditText::handleKey(SDL_Event* event) {
    if (!focused || !isVisible()) {
        return false;
    }
    const SDL_Scancode scancode = event->key.keysym.scancode;
    const SDL_Keycode keycode = event->key.keysym.sym;
    if (isControlScancode(scancode)) {
        __gui_key_ctrl_pressed = true;
    }
    GUI_List* menu = textSelectionContextualMenuList;
    const bool commandHeld = GUI_IsCommandModifier(event->key.keysym.mod);
    // While the menu is open, Up and Down skip disabled and separator rows and stay put at either
    // end. Return fires selectChanged on the current row, and Escape hides the menu. A command
    // shortcut or any other key closes the menu and falls through to editing.
    if (menu != nullptr && menu->isVisible() && menu->inputEnabled && !commandHeld) {
        const int r = menu->selectedIndex;
        auto selectable = [menu](int i) {
            GUI_ListCell* row = menu->getCellAtIndex(i);
            return row != nullptr && row->isEnabled && !row->isSeparator;
        };
        switch (keycode) {
            case SDLK_UP:
                for (int i = r - 1; i >= 0; --i) {
                    if (selectable(i)) {
                        menu->selectedIndex = i;
                        break;
                    }
                }
                return true;
            case SDLK_DOWN:
                for (int i = r + 1; i < menu->getSize(); ++i) {
                    if (selectable(i)) {
                        menu->selectedIndex = i;
                        break;
                    }
                }
                return true;
            case SDLK_ESCAPE:
                hideMenu();
                return true;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                menu->selectChanged(r);
                return true;
            default:
                break;
        }
    }
    if (menu != nullptr) {
        hideMenu();
    }
    if (!isEnable()) {
        textSelectionCancel();
        return false;
    }
    if (commandHeld) {
        switch (keycode) {
            case SDLK_a:
                textSelectionSelectAll();
                break;
            case SDLK_x:
                textSelectionCut(true);
                break;
            case SDLK_c:
                textSelectionCopy();
                break;
            case SDLK_v:
                textSelectionPaste(true);
                break;
            default:
                break;
        }
        // Every command chord is consumed, even an unhandled letter, so it never reaches editing.
        return true;
    }
    clampIndices();
    bool viewChanged = false;
    bool textChanged = false;
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (onReturn) {
                onReturn(this);
            }
            break;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            // The first Shift press anchors the selection at the caret if nothing is selected.
            // Repeated key-down events while Shift is held change nothing.
            if (!shiftDown) {
                shiftDown = true;
                if (!hasSelection()) {
                    selectionStart = selectionEnd = caret;
                }
            }
            break;
        case SDL_SCANCODE_HOME:
            textSelectionHome();
            break;
        case SDL_SCANCODE_END:
            textSelectionEnd();
            break;
        case SDL_SCANCODE_LEFT: {
            const int old = caret;
            caret = textSelectionGetPreviousMiddleCharacter(caret);
            // Moving left scrolls the view at once when the caret passes the left edge.
            if (caret < textOffset) {
                textOffset = caret;
            }
            viewChanged = caret != old;
            extendOrCollapseSelection(shiftDown, false, viewChanged);
            break;
        }
        case SDL_SCANCODE_RIGHT: {
            const int old = caret;
            caret = textSelectionGetNextMiddleCharacter(caret);
            // Moving right asks for a redraw only when the caret passes the right edge;
            // extendOrCollapseSelection may still ask for one.
            viewChanged = caret != old && textWidth(title, textOffset, caret) > textSelectionGetAreaWidth();
            extendOrCollapseSelection(shiftDown, true, viewChanged);
            break;
        }
        case SDL_SCANCODE_DELETE:
            if (hasSelection()) {
                textSelectionDelete(false);
                viewChanged = textChanged = true;
            } else if (caret < length()) {
                // Delete removes the whole cluster after the caret, a base character together with
                // its marks.
                const int end = textSelectionGetNextMiddleCharacter(caret);
                title.erase(static_cast<size_t>(caret), static_cast<size_t>(end - caret));
                viewChanged = textChanged = true;
            }
            break;
        case SDL_SCANCODE_BACKSPACE:
            if (hasSelection()) {
                textSelectionDelete(false);
                viewChanged = textChanged = true;
            } else {
                backspace(viewChanged, textChanged);
            }
            break;
        default:
            break;
    }
    if (viewChanged) {
        textSelectionUpdate(false);
    }
    if (textChanged && changeCallback != nullptr) {
        changeCallback(this);
        // Focus and text input are reasserted on this field after the change callback.
        setFocus();
    }
    return true;
}

// One code point back, so that a mark can be taken off its consonant; then
// keep as much text visible as fits.
void GUI_EditText::extendOrCollapseSelection(bool shiftDown, bool toLast, bool& viewChanged) {
    // Shift moves only selectionEnd, keeping the anchor set at the Shift press. A plain step with
    // a selection ignores the step and puts the caret on one end. Example: 2..6 selected with Left
    // gives 2; with Right it gives 6.
    if (shiftDown) {
        selectionEnd = caret;
        viewChanged = true;
    } else if (hasSelection()) {
        int first = 0;
        int last = 0;
        textSelectionGetSelectedIndex(first, last);
        caret = selectionStart = selectionEnd = toLast ? last : first;
        viewChanged = true;
    }
}

void GUI_EditText::backspace(bool& viewChanged, bool& textChanged) {
    const int old = caret;
    // Backspace removes a single code point, not a whole cluster. After a character carrying
    // marks, the first press removes only its last mark.
    caret = textSelectionGetPreviousIndex(caret);
    if (caret == old) {
        return;
    }
    const int areaWidth = textSelectionGetAreaWidth();
    const int before = textWidth(title, textOffset, length());
    title.erase(static_cast<size_t>(caret), static_cast<size_t>(old - caret));
    clampIndices();
    // If the text from the offset fitted before the erase, the view scrolls back one cluster when
    // the text still fits from there, showing earlier text.
    if (before <= areaWidth) {
        const int previous = textSelectionGetPreviousMiddleCharacter(textOffset);
        if (textWidth(title, previous, length()) <= areaWidth) {
            textOffset = previous;
        }
    } else if (caret < textOffset) {
        int shown = 0;
        while (textOffset > 0 && shown < areaWidth / 2) {
            textOffset = textSelectionGetPreviousMiddleCharacter(textOffset);
            shown = textWidth(title, textOffset, caret);
        }
    }
    viewChanged = textChanged = true;
}

bool GUI_EditText::handleKeyRelease(SDL_Event* event) {
    if (!focused || !isVisible()) {
        return false;
    }
    const SDL_Scancode scancode = event->key.keysym.scancode;
    if (isControlScancode(scancode)) {
        __gui_key_ctrl_pressed = false;
    }
    GUI_List* menu = textSelectionContextualMenuList;
    // While the menu is open and taking input, key releases are swallowed so they do not edit or
    // close it.
    if (menu != nullptr && menu->isVisible() && menu->inputEnabled) {
        return true;
    }
    if (menu != nullptr) {
        hideMenu();
    }
    if (!isEnable()) {
        textSelectionCancel();
        return false;
    }
    if (isShiftScancode(scancode)) {
        // Releasing Shift ends selection extension; the selection itself stays.
        shiftDown = false;
    }
    return focused;
}

bool GUI_EditText::handleTextInput(SDL_Event* event) {
    if (!isVisible() || !focused) {
        return false;
    }
    if (textSelectionContextualMenuList != nullptr) {
        hideMenu();
    }
    if (!isEnable()) {
        textSelectionCancel();
        return false;
    }
    bool changed = false;
    // Typed text replaces the selection. The deletion alone counts as a change, even if the typed
    // text is refused.
    if (hasSelection()) {
        textSelectionDelete(false);
        changed = true;
    }
    const std::string typed = event->text.text;
    const unsigned char first = typed.empty() ? 0 : static_cast<unsigned char>(typed[0]);
    bool accepted = false;
    if (type == Text) {
        // A password field refuses a chunk that starts with a non-ASCII character. A Number field
        // accepts one only if its first byte is a digit or '.', and only that first byte is
        // checked.
        accepted = !(isPassword && (first & 0xC0) == 0xC0);
    } else if (type == Number) {
        accepted = (first >= '0' && first <= '9') || first == '.';
    }
    if (accepted && !typed.empty()) {
        clampIndices();
        title.insert(static_cast<size_t>(caret), typed);
        caret += static_cast<int>(typed.size());
        changed = true;
    }
    // Shift is read from SDL's live state. While it is held, the selection collapses onto the new
    // caret, so later Shift steps extend from there.
    shiftDown = (SDL_GetModState() & KMOD_SHIFT) != 0;
    if (shiftDown) {
        selectionStart = selectionEnd = caret;
    }
    textSelectionUpdate(false);
    if (changed && changeCallback != nullptr) {
        changeCallback(this);
        setFocus();
    }
    return true;
}
