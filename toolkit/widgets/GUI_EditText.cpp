// The text field: construction, drawing, focus, clipboard and the shared
// context menu. The editing rules are in GUI_EditTextEditing.cpp.
#include "toolkit/widgets/GUI_EditText.h"

#include <SDL_clipboard.h>
#include <SDL_keyboard.h>
#include <SDL_render.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

// Points at the field that last called setFocus. A new owner clears the old owner's focused flag.
// killFocus and the destructor reset it to null when it points at their own field.
GUI_View* GUI_focusWindow = nullptr;
// The first field constructed while a root view exists builds this list. Its destroy callback sets
// this pointer back to null, so each user checks it for null, and showing the menu can rebuild it.
GUI_List* textSelectionContextualMenuList = nullptr;
// The strings are passed through LSTR before they are shown. The rows are in the order of MenuRow.
// Entry 4 is the row the sizing loop skips and the icon loop expects to be a separator. The
// trailing null ends the array.
const char* textSelectionContextualMenuText[7] = {"Cut", "Copy", "Paste", "Delete", "---", "Select All", nullptr};

namespace {

constexpr int kFieldPadding = 5;      // logical, every side
constexpr Uint32 kCaretBlinkMs = 500;
constexpr unsigned int kMenuBackground = 0x545A66CC;
constexpr int kMenuRowExtra = 4;      // logical, above the text height
constexpr int kMenuWidthExtra = 62;   // logical, beside the widest label
constexpr int kMenuSeparator = 10;    // logical
constexpr int kMenuIconX = 4;         // logical
constexpr int kMenuTitleX = 30;       // logical
constexpr int kMenuIconSize = 1;      // icon-font size index
// Counts the six shown rows without the trailing null. kMenuGlyphs, MenuRow and the text array are
// all indexed in this same row order.
constexpr int kMenuRows = 6;
const unsigned short kMenuGlyphs[kMenuRows] = {0xF0C4, 0xF0C5, 0xF0EA, 0xF1F8, 0, 0xF0B2};
// These are the row indices the list passes to onSelect and that setEnable takes. They must stay
// in step with textSelectionContextualMenuText.
enum MenuRow { kCut = 0, kCopy = 1, kPaste = 2, kDelete = 3, kSeparatorRow = 4, kSelectAll = 5 };

// The field the shared menu acts on: the one that last built or showed it.
GUI_EditText* menuOwner = nullptr;

}  // namespace

// The key handlers in the editing file set it on a Control key press and clear it on release. It
// is one flag for all fields, not one per field.
bool __gui_key_ctrl_pressed = false;

bool GUI_IsKeyCTRLPressed() { return __gui_key_ctrl_pressed; }

bool GUI_IsCommandModifier(Uint16 modifiers) {
#if defined(__linux__)
    return (modifiers & (KMOD_GUI | KMOD_CTRL)) != 0;
#else
    // Outside Linux only the GUI key counts, so Control+C is not a copy shortcut there.
    return (modifiers & KMOD_GUI) != 0;
#endif
}

GUI_EditText::GUI_EditText(GUI_View* parent, const char* text, int x, int y, int width, int height,
                           SDL_Color textColor, int align, int size, void (*change)(GUI_EditText*))
    : GUI_Label(parent, text, x, y, width, height, textColor, align, size) {
    fontSize = size;
    // Never narrower or lower than one blank of the font.
    setTitle(" ", fontSize);
    minWidth = titleRect.w;
    minHeight = titleRect.h;
    // A null text becomes an empty string, so title always holds a valid string after
    // construction.
    setTitle(text != nullptr ? text : "", fontSize);
    changeCallback = change;
    backgroundColor = cWhite;
    setBorder(1);
    setPadding(kFieldPadding, kFieldPadding, kFieldPadding, kFieldPadding);
    // Only the first field, and only while a root view exists, builds the shared menu. Later
    // fields return early from it, so menuOwner stays on the builder until some field shows the
    // menu.
    textSelectionCreateContextualMenuList();
}

// Every destroyed field closes the shared menu, whichever field showed it. Clearing menuOwner
// stops a menu row from calling runMenuAction on this freed field.
GUI_EditText::~GUI_EditText() {
    if (textSelectionContextualMenuList != nullptr) {
        textSelectionContextualMenuList->close();
    }
    if (menuOwner == this) {
        menuOwner = nullptr;
    }
    if (GUI_focusWindow == this) {
        GUI_focusWindow = nullptr;
        // Text input stops only when this field held focus, so destroying an unfocused field
        // leaves another field's input running.
        SDL_StopTextInput();
    }
    if (GUI_mouseCapturedWindow == this) {
        GUI_mouseCapturedWindow = nullptr;
    }
}

// The field gets black text, vertical centring, font index 0 and no change callback.
GUI_EditText* GUI_EditText::create(GUI_View* parent, const char* text, int x, int y, int width, int height) {
    auto* field = new GUI_EditText(parent, text, x, y, width, height, cBlack, GUI_AlignCenterVertical, 0);
    field->backgroundColor = cWhite;
    field->setPadding(kFieldPadding, kFieldPadding, kFieldPadding, kFieldPadding);
    return field;
}

// Writes one asterisk per byte, so a two-byte character shows as two asterisks.
std::string GUI_EditText::mask() const { return std::string(title.size(), '*'); }

// A size of -1 keeps the current fontSize. In the password branch the texture is rendered from
// asterisks, then title gets the real text back. For example, "ab" renders as "**" while title
// stays "ab".
void GUI_EditText::setTitle(std::string text, int size) {
    const int used = size == -1 ? fontSize : size;
    if (isPassword) {
        title = std::string(text.size(), '*');
        createTitleTexture(used);
        title = std::move(text);
    } else {
        title = std::move(text);
        createTitleTexture(used);
    }
    updateSubLayout();
}

bool GUI_EditText::setText(const std::string& text) {
    // Identical text returns early, so the change callback never fires for a no-op.
    if (text == title) {
        return false;
    }
    setTitle(text, fontSize);
    if (changeCallback != nullptr) {
        changeCallback(this);
    }
    return true;
}

void GUI_EditText::setFocus() {
    // The tag names the field in the log; its text never appears there.
    GUI_LogNotice("GUI_EditText") << "SetFocus " << tag;
    if (GUI_focusWindow != nullptr && GUI_focusWindow != this) {
        GUI_focusWindow->focused = false;
    }
    focused = true;
    GUI_focusWindow = this;
    GUI_mouseCapturedWindow = this;
    // Starting SDL text input makes SDL_TEXTINPUT events arrive for handleTextInput.
    SDL_StartTextInput();
}

void GUI_EditText::killFocus() {
    if (GUI_focusWindow == this) {
        GUI_focusWindow = nullptr;
    }
    GUI_LogNotice("GUI_EditText") << "KillFocus " << tag;
    // Resets the shift, drag, pending Select All and press-time state, so the next focus starts
    // from a clean interaction.
    focused = false;
    shiftDown = false;
    mouseSelecting = false;
    menuSelectAllPending = false;
    lastMouseX = lastMouseY = 0;
    pressTime = 0;
    SDL_StopTextInput();
    if (textSelectionContextualMenuList != nullptr && textSelectionContextualMenuList->isVisible()) {
        textSelectionContextualMenuList->close();
    }
    if (GUI_mouseCapturedWindow == this) {
        GUI_mouseCapturedWindow = nullptr;
    }
}

// Keeps all four byte indices in [0, length]. The title can change, for example through setTitle,
// without the indices moving. Example: a 10-byte title cut to 4 bytes with the caret at 10 leaves
// the caret at 4.
void GUI_EditText::clampIndices() {
    const int n = length();
    caret = std::min(std::max(caret, 0), n);
    textOffset = std::min(std::max(textOffset, 0), n);
    selectionStart = std::min(std::max(selectionStart, 0), n);
    selectionEnd = std::min(std::max(selectionEnd, 0), n);
}

bool GUI_EditText::hasSelection() {
    clampIndices();
    return textSelectionIsSelected();
}

void GUI_EditText::draw() {
    clampIndices();
    // Every draw forces vertical centring and rebuilds the texture if something else changed the
    // alignment.
    if (titleAlign != GUI_AlignCenterVertical) {
        titleAlign = GUI_AlignCenterVertical;
        createTitleTexture(fontSize);
        updateSubLayout();
    }
    // This runs only on the draw where isPassword has just turned on and the mask is not yet
    // applied. Existing non-ASCII text is then dropped together with every index.
    if (isPassword && isPassword != maskApplied && textSelectionIsThaiText(title)) {
        // A password holds single-byte characters only.
        title.clear();
        caret = textOffset = selectionStart = selectionEnd = 0;
    }
    std::string realText;
    if (isPassword) {
        realText = title;
        title = mask();
    }
    // The texture is rebuilt only when masking flips, not on every frame.
    if (maskApplied != isPassword) {
        maskApplied = isPassword;
        createTitleTexture(fontSize);
        updateSubLayout();
    }
    GUI_View::draw();
    // The caret shows during odd half-second periods. At 1700 ms, 1700/500 = 3 is odd, so it
    // shows; at 1250 ms, 2 is even, so it hides. Its x is the pixel width from textOffset to the
    // caret, added to the title's left edge.
    if (isActive() && (GUI_GetTicks() / kCaretBlinkMs) % 2 == 1) {
        int x = titleRect.x + textWidth(title, textOffset, caret);
        if (icon != nullptr && title.empty()) {
            x += iconGap * GUI_scale;
        }
        GUI_DrawLine(x, padding[0] * GUI_scale, x, area.h - padding[2] * GUI_scale, cBlack);
    }
    if (isPassword) {
        title = realText;
    }
    // During the shown half of each blink, every draw refreshes a drag selection. A pointer held
    // still left of the text therefore keeps scrolling it back without new motion events.
    if (isActive() && (GUI_GetTicks() / kCaretBlinkMs) % 2 == 1) {
        textSelectionMouseMove();
    }
}

void GUI_EditText::textSelectionCancel() {
    caret = 0;
    textOffset = 0;
    selectionStart = 0;
    selectionEnd = 0;
    // A reset of true scrolls the view back to the start of the text.
    textSelectionUpdate(true);
}

void GUI_EditText::textSelectionSelectAll() {
    selectionStart = 0;
    // The caret moves to the end. The reset rescroll starts from 0, then advances until the end is
    // visible.
    selectionEnd = caret = length();
    textSelectionUpdate(true);
}

void GUI_EditText::textSelectionCopy() {
    // A password field never copies. Otherwise the bytes from first to last go to the system
    // clipboard.
    if (isPassword || !hasSelection()) {
        return;
    }
    int first = 0;
    int last = 0;
    textSelectionGetSelectedIndex(first, last);
    SDL_SetClipboardText(title.substr(first, last - first).c_str());
}

void GUI_EditText::textSelectionCut(bool) {
    if (isPassword) {
        return;
    }
    textSelectionCopy();
    textSelectionDelete(true);
}

// The caret and both selection ends collapse onto the first selected byte. The scroll position is
// kept, and notify lets callers like paste fire the callback once for the whole change.
void GUI_EditText::textSelectionDelete(bool notify) {
    if (!hasSelection()) {
        return;
    }
    int first = 0;
    int last = 0;
    textSelectionGetSelectedIndex(first, last);
    title.erase(first, last - first);
    caret = selectionStart = selectionEnd = first;
    textSelectionUpdate(false);
    if (notify && changeCallback != nullptr) {
        changeCallback(this);
    }
}

// Example: "hello" with "ell" selected and "ipp" on the clipboard. The selection is deleted
// silently, "ipp" goes in at byte 1 to give "hippo", the caret moves to 4, and the callback fires
// once.
void GUI_EditText::textSelectionPaste(bool notify) {
    bool changed = false;
    if (hasSelection()) {
        textSelectionDelete(false);
        changed = true;
    }
    if (textSelectionIsValidClipboardText()) {
        // SDL allocates the clipboard text, so it is copied into a std::string and then released
        // with SDL_free.
        char* clipboard = SDL_GetClipboardText();
        const std::string pasted = clipboard != nullptr ? clipboard : "";
        SDL_free(clipboard);
        clampIndices();
        title.insert(static_cast<size_t>(caret), pasted);
        caret += static_cast<int>(pasted.size());
        changed = true;
    }
    textSelectionUpdate(false);
    if (changed && notify && changeCallback != nullptr) {
        changeCallback(this);
    }
}

// Empty text is refused. A Number field takes only digits and dots, and a password field takes
// only ASCII.
bool GUI_EditText::textSelectionIsValidClipboardText() {
    if (!SDL_HasClipboardText()) {
        return false;
    }
    char* clipboard = SDL_GetClipboardText();
    const std::string text = clipboard != nullptr ? clipboard : "";
    SDL_free(clipboard);
    if (text.empty()) {
        return false;
    }
    if (type == Number) {
        return textSelectionIsDigitText(text);
    }
    if (isPassword) {
        return !textSelectionIsThaiText(text);
    }
    return true;
}

// Rejects any UTF-8 lead byte and any byte that is neither a digit nor '.'. For example, "3.14"
// passes and "1e5" fails.
bool GUI_EditText::textSelectionIsDigitText(const std::string& text) {
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0xC0 || !((c >= '0' && c <= '9') || c == '.')) {
            return false;
        }
    }
    return true;
}

// Tests for a UTF-8 lead byte (top two bits set), so any non-ASCII character, Thai or not, returns
// true.
bool GUI_EditText::textSelectionIsThaiText(const std::string& text) {
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0xC0) {
            return true;
        }
    }
    return false;
}

void GUI_EditText::textSelectionCreateContextualMenuList() {
    if (textSelectionContextualMenuList != nullptr || GUI_TopView == nullptr) {
        return;
    }
    const int s = GUI_scale;
    int widest = 0;
    int textHeight = 0;
    for (int i = 0; i < kMenuRows; ++i) {
        if (i == kSeparatorRow) {
            continue;
        }
        int w = 0;
        int h = 0;
        if (GUI_fonts[0] != nullptr) {
            // Label sizes are measured in font 0 after localisation, in pixels. They are divided
            // by the scale below to get logical units.
            TTF_SizeUTF8(GUI_fonts[0], LSTR(textSelectionContextualMenuText[i]).c_str(), &w, &h);
        }
        widest = std::max(widest, w);
        textHeight = std::max(textHeight, h);
    }
    // Example at scale 2: a 36-pixel text height gives a row height of 36/2 + 4 = 22. The height
    // is then 5 × 22 + 10 = 120: five labelled rows plus the fixed separator height.
    const int rowHeight = textHeight / s + kMenuRowExtra;
    const int width = widest / s + kMenuWidthExtra;
    const int height = (kMenuRows - 1) * rowHeight + kMenuSeparator;
    // This y only places the list at creation; textSelectionShowContextualMenuList moves it to the
    // pointer before each showing.
    const int y = area.y / s + rowHeight;
    auto* menu = new GUI_List(GUI_TopView, textSelectionContextualMenuText, kMenuRows, 0, y, width, height, rowHeight,
                              true, nullptr, 0);
    menu->draggable = false;
    menu->setBackgroundColor(sdl_color(kMenuBackground));
    menu->setAlignment(GUI_AlignFree);
    menu->setPosition(0, y);
    // The bound on getSize guards against a list that built fewer cells than kMenuRows.
    for (int i = 0; i < kMenuRows && i < menu->getSize(); ++i) {
        GUI_ListCell* row = menu->getCellAtIndex(i);
        if (row->isSeparator) {
            continue;
        }
        row->setIcon(GUI_ButtonFontAwesome::createTextureFormUnicode(kMenuGlyphs[i], nullptr, nullptr, cWhite,
                                                                     kMenuIconSize),
                     false);
        row->setTitle(LSTR(textSelectionContextualMenuText[i]), 0);
        row->iconColor = cWhite;
        // Icon and title offsets are set in pixels, logical units times the scale, and the icon is
        // centred vertically in its row.
        row->iconRect.x = kMenuIconX * s;
        row->iconRect.y = (row->area.h - row->iconRect.h) / 2;
        row->titleRect.x = kMenuTitleX * s;
    }
    // The lambda captures no field. It dispatches through menuOwner, so the one menu serves
    // whichever field showed it last and does nothing once that field is gone.
    menu->onSelect = [](GUI_List*, const char*, int row) {
        if (menuOwner != nullptr) {
            menuOwner->runMenuAction(row);
        }
    };
    menu->destroyCallback = [](GUI_View*) { textSelectionContextualMenuList = nullptr; };
    menu->selectedIndex = 0;
    // The menu starts hidden; only a right click, a long press, a pending Select All or a release
    // over a selection shows it.
    menu->hide();
    textSelectionContextualMenuList = menu;
    menuOwner = this;
}

// The menu is hidden first, then the action runs. Focus and text input are restored at the end,
// because showing the menu stopped text input.
void GUI_EditText::runMenuAction(int row) {
    textSelectionContextualMenuList->hide();
    switch (row) {
        case kCut:
            textSelectionCut(true);
            break;
        case kCopy:
            textSelectionCopy();
            break;
        case kPaste:
            textSelectionPaste(true);
            break;
        case kDelete:
            textSelectionDelete(true);
            break;
        case kSelectAll:
            textSelectionSelectAll();
            // With this flag set, the next left press keeps the selection instead of cancelling
            // it, and the release after it reopens the menu.
            menuSelectAllPending = true;
            break;
        default:
            break;
    }
    setFocus();
    GUI_mouseCapturedWindow = this;
    SDL_StartTextInput();
}

void GUI_EditText::textSelectionShowContextualMenuList(bool show, int x, int y) {
    if (show && textSelectionContextualMenuList == nullptr) {
        textSelectionCreateContextualMenuList();
    }
    GUI_List* menu = textSelectionContextualMenuList;
    if (menu == nullptr) {
        return;
    }
    // Hiding also hands focus, mouse capture and text input back to this field.
    if (!show) {
        menu->hide();
        GUI_mouseCapturedWindow = this;
        setFocus();
        SDL_StartTextInput();
        return;
    }
    menuOwner = this;
    const int s = GUI_scale;
    // The anchor is clamped inside the field's padded box, in logical units, one unit right of and
    // below the pointer. Example at scale 2: field x 100, width 200, padding 5, pointer at pixel
    // 400. The anchor x is 201, within [105, 294].
    const int left = area.x / s + padding[3];
    const int right = area.x / s + area.w / s - 1 - padding[1];
    const int top = area.y / s + padding[0];
    const int bottom = area.y / s + area.h / s - 1 - padding[2];
    const int anchorX = std::min(std::max(x / s + 1, left), right);
    const int anchorY = std::min(std::max(y / s + 1, top), bottom);
    menu->setPosition(anchorX, anchorY);
    // Each axis is then shifted by the overflow, so the menu's edges come back inside the root
    // view.
    if (GUI_TopView != nullptr) {
        const GUI_Rect& bounds = GUI_TopView->area;
        if (menu->area.x < bounds.x) {
            menu->move(bounds.x - menu->area.x, 0);
        } else if (menu->area.x + menu->area.w > bounds.x + bounds.w) {
            menu->move(bounds.x + bounds.w - menu->area.x - menu->area.w, 0);
        }
        if (menu->area.y < bounds.y) {
            menu->move(0, bounds.y - menu->area.y);
        } else if (menu->area.y + menu->area.h > bounds.y + bounds.h) {
            menu->move(0, bounds.y + bounds.h - menu->area.y - menu->area.h);
        }
    }
    const bool selection = hasSelection();
    int first = 0;
    int last = 0;
    textSelectionGetSelectedIndex(first, last);
    menu->setEnable(kCut, !isPassword && selection);
    menu->setEnable(kCopy, !isPassword && selection);
    menu->setEnable(kPaste, textSelectionIsValidClipboardText());
    menu->setEnable(kDelete, selection);
    // Select All is disabled for an empty field and when bytes 0 to length are already selected.
    menu->setEnable(kSelectAll, !title.empty() && !(first == 0 && last == length()));
    // Preselects the first enabled non-separator row for keyboard navigation. If none is enabled,
    // selectedIndex keeps its earlier value.
    for (int i = 0; i < menu->getSize(); ++i) {
        GUI_ListCell* row = menu->getCellAtIndex(i);
        if (row->isEnabled && !row->isSeparator) {
            menu->selectedIndex = i;
            break;
        }
    }
    menu->show();
    menu->toTop();
    // Text input stops while the menu is open, so keys drive the menu in handleKey instead of
    // inserting text.
    SDL_StopTextInput();
}

void GUI_EditText::hideMenu() { textSelectionShowContextualMenuList(false, 0, 0); }
