#pragma once
// The single-line text field: a label whose UTF-8 text the user edits with
// the keyboard, the mouse and the clipboard. Caret and selection are byte
// indices; the caret steps over whole clusters (a character with the Thai
// marks written above or below it). One shared context menu offers Cut,
// Copy, Paste, Delete and Select All. A field never logs its text: it is
// also the password field of the stick's settings.
#include <SDL_keycode.h>

#include <functional>
#include <string>

#include "toolkit/widgets/GUI_Label.h"

class GUI_List;

// The field that holds the keyboard focus.
extern GUI_View* GUI_focusWindow;
// The context menu shared by all fields (a child of the root view), or null.
extern GUI_List* textSelectionContextualMenuList;
extern const char* textSelectionContextualMenuText[7];

// True while a Control key is down.
bool GUI_IsKeyCTRLPressed();
// The modifier of the clipboard and selection shortcuts: the Command (GUI)
// key, and on Linux the Control key as well.
bool GUI_IsCommandModifier(Uint16 modifiers);

class GUI_EditText : public GUI_Label {
public:
    enum Type { Text = 0, Number = 1 };

    bool isPassword = false;
    bool maskApplied = false;
    std::function<void(GUI_EditText*)> onReturn;
    void (*changeCallback)(GUI_EditText*) = nullptr;
    int caret = 0;
    bool shiftDown = false;
    bool mouseSelecting = false;
    int lastMouseX = 0, lastMouseY = 0;
    int type = Text;
    float pressTime = 0;
    bool menuSelectAllPending = false;

    GUI_EditText(GUI_View* parent, const char* text, int x, int y, int width, int height, SDL_Color textColor,
                 int align, int fontSize, void (*changeCallback)(GUI_EditText*) = nullptr);
    ~GUI_EditText() override;
    static GUI_EditText* create(GUI_View* parent, const char* text, int x, int y, int width, int height);

    void setTitle(std::string text, int size = -1) override;
    // Sets the text and tells the owner; false when it was the same text.
    bool setText(const std::string& text);
    void setType(int newType) { type = newType; }
    void setFocus();
    void killFocus();
    void draw() override;
    bool handleEvents(SDL_Event* event) override;
    void textSelectionCancel() override;

    void textSelectionSelectAll();
    void textSelectionCopy();
    void textSelectionCut(bool flag = true);
    void textSelectionDelete(bool notify);
    void textSelectionPaste(bool notify);
    bool textSelectionIsValidClipboardText();
    static bool textSelectionIsDigitText(const std::string& text);
    // True when the text holds any character outside ASCII.
    static bool textSelectionIsThaiText(const std::string& text);
    void textSelectionCreateContextualMenuList();
    void textSelectionShowContextualMenuList(bool show, int x, int y);

    // Editing rules (byte indices into the text).
    int textSelectionGetPreviousIndex(int i) const;
    int textSelectionGetNextIndex(int i) const;
    static bool textSelectionIsUpperLowerCharacter(const char** position);
    int textSelectionGetPreviousMiddleCharacter(int i) const;
    int textSelectionGetNextMiddleCharacter(int i) const;
    int textSelectionGetAreaWidth();
    int textSelectionGetIndexAtScreenPosition(int x);
    void textSelectionSetCaretPosition(int x, int y);
    void textSelectionMouseMove();
    void textSelectionSetScrollIndex(bool reset);
    void textSelectionUpdate(bool reset);
    void textSelectionGoToIndex(int i);
    void textSelectionHome();
    void textSelectionEnd();

private:
    int textWidth(const std::string& text, int from, int to) const;
    std::string mask() const;
    int length() const { return static_cast<int>(title.size()); }
    void clampIndices();
    bool hasSelection();
    void hideMenu();
    void runMenuAction(int row);
    bool handlePress(SDL_Event* event);
    bool handleDrag(SDL_Event* event);
    bool handleRelease(SDL_Event* event);
    bool handleKey(SDL_Event* event);
    bool handleKeyRelease(SDL_Event* event);
    bool handleTextInput(SDL_Event* event);
    void backspace(bool& viewChanged, bool& textChanged);
    // After an arrow step: Shift extends the selection to the caret, a plain
    // step collapses a selection to its first end (or its last, `toLast`).
    void extendOrCollapseSelection(bool shiftDown, bool toLast, bool& viewChanged);
};
