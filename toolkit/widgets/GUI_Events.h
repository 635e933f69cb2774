#pragma once
// The current input state, kept apart from the event routing: the last
// mouse position and the one before it, the mouse buttons and keys held down
// and the modifier state. Widgets ask it while they draw; the application's
// event hook feeds it. One instance, reached through gui::Events().
#include <set>

#include "engine/geometry/GUI_Math.h"

namespace gui {

struct MouseEventArgs {
    enum Type { Pressed = 0, Moved = 1, Released = 2, Dragged = 3 };
    guiVec2f position;
    int type = 0;
    int button = 0;  // 0 when none
    float scrollX = 0;
    float scrollY = 0;
    int modifiers = 0;
    MouseEventArgs() = default;
    MouseEventArgs(int eventType, float x, float y, int eventButton)
        : position(x, y), type(eventType), button(eventButton) {}
};

struct KeyEventArgs {
    enum Type { Pressed = 0, Released = 1 };
    int type = 0;
    int key = 0;
    int keycode = 0;
    int scancode = 0;
    int codepoint = 0;
    bool isRepeat = false;
    int modifiers = 0;
    KeyEventArgs(int eventType, int eventKey) : type(eventType), key(eventKey) {}
};

class CoreEvents {
public:
    int mouseX = 0, mouseY = 0;
    int previousMouseX = 0, previousMouseY = 0;
    std::set<int> pressedButtons;
    std::set<int> pressedKeys;
    int modifiers = 0;

    // Each returns false: the state never consumes an event.
    bool notifyMousePressed(float x, float y, int button);
    bool notifyMouseReleased(float x, float y, int button);
    bool notifyMouseDragged(float x, float y, int button);
    bool notifyMouseMoved(float x, float y);
    bool notifyMouseScrolled(float x, float y, float scrollX, float scrollY);
    bool notifyMouseEvent(const MouseEventArgs& args);
    bool notifyKeyPressed(int key, int keycode, int scancode, int codepoint);
    bool notifyKeyReleased(int key, int keycode, int scancode, int codepoint);
    bool notifyKeyEvent(const KeyEventArgs& args);

    // -1 asks whether any button (key) is held.
    bool getMousePressed(int button) const;
    bool getKeyPressed(int key) const;
    int getMouseX() const { return mouseX; }
    int getMouseY() const { return mouseY; }
    int getPreviousMouseX() const { return previousMouseX; }
    int getPreviousMouseY() const { return previousMouseY; }
    int getModifiers() const { return modifiers; }
    // Forgets everything (tests).
    void reset();
};

CoreEvents* Events();
bool GetMousePressed(int button = -1);
bool GetKeyPressed(int key = -1);
int GetMouseX();
int GetMouseY();
int GetPreviousMouseX();
int GetPreviousMouseY();

}  // namespace gui
