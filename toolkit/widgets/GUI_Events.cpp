/*
 * Keeps one process-wide input state that the notify methods write and the getters and free Get*
 * functions read. Each mouse notify builds a MouseEventArgs and funnels it through
 * notifyMouseEvent, which takes the modifiers, shifts the current position into the previous one
 * and adds or drops the button in the held set. Key notifies do the same for the held-key set
 * through notifyKeyEvent. Every notify returns false, so the caller's routing always passes the
 * event on.
 */
#include "toolkit/widgets/GUI_Events.h"

namespace gui {

namespace {
CoreEvents __core_events;

// With -1 the answer is whether anything at all is held, otherwise plain membership: held {1}
// gives true for -1 and 1, false for 2.
bool isHeld(const std::set<int>& held, int item) {
    return item == -1 ? !held.empty() : held.count(item) != 0;
}
}  // namespace

bool CoreEvents::notifyMousePressed(float x, float y, int button) {
    return notifyMouseEvent(MouseEventArgs(MouseEventArgs::Pressed, x, y, button));
}

bool CoreEvents::notifyMouseReleased(float x, float y, int button) {
    return notifyMouseEvent(MouseEventArgs(MouseEventArgs::Released, x, y, button));
}

bool CoreEvents::notifyMouseDragged(float x, float y, int button) {
    return notifyMouseEvent(MouseEventArgs(MouseEventArgs::Dragged, x, y, button));
}

bool CoreEvents::notifyMouseMoved(float x, float y) {
    // Moves carry button 0, and notifyMouseEvent touches the held set only for presses and
    // releases.
    return notifyMouseEvent(MouseEventArgs(MouseEventArgs::Moved, x, y, 0));
}

bool CoreEvents::notifyMouseScrolled(float, float, float, float) {
    // Scrolls ignore position and amounts: only the modifiers are cleared, and position and held
    // buttons stay as they were.
    modifiers = 0;
    return false;
}

bool CoreEvents::notifyMouseEvent(const MouseEventArgs& args) {
    modifiers = args.modifiers;
    // Pressed through Dragged spans all four mouse types; any other value returns before the
    // position changes, though the modifiers were already taken.
    if (args.type < MouseEventArgs::Pressed || args.type > MouseEventArgs::Dragged) {
        return false;
    }
    // The old position is saved first, so moves to (10,20) then (15,25) leave previous at (10,20)
    // and current at (15,25).
    previousMouseX = mouseX;
    previousMouseY = mouseY;
    // The cast truncates toward zero: 10.9 is stored as 10.
    mouseX = static_cast<int>(args.position.x);
    mouseY = static_cast<int>(args.position.y);
    if (args.type == MouseEventArgs::Pressed) {
        // A set keeps one entry per button, so a repeated press changes nothing and a single
        // release clears it.
        pressedButtons.insert(args.button);
    } else if (args.type == MouseEventArgs::Released) {
        pressedButtons.erase(args.button);
    }
    return false;
}

bool CoreEvents::notifyKeyPressed(int key, int, int, int) {
    return notifyKeyEvent(KeyEventArgs(KeyEventArgs::Pressed, key));
}

bool CoreEvents::notifyKeyReleased(int key, int, int, int) {
    return notifyKeyEvent(KeyEventArgs(KeyEventArgs::Released, key));
}

bool CoreEvents::notifyKeyEvent(const KeyEventArgs& args) {
    modifiers = args.modifiers;
    if (args.type == KeyEventArgs::Pressed) {
        pressedKeys.insert(args.key);
    } else if (args.type == KeyEventArgs::Released) {
        pressedKeys.erase(args.key);
    }
    return false;
}

bool CoreEvents::getMousePressed(int button) const { return isHeld(pressedButtons, button); }
bool CoreEvents::getKeyPressed(int key) const { return isHeld(pressedKeys, key); }

// Assigning a fresh instance returns every field, held sets included, to its default.
void CoreEvents::reset() { *this = CoreEvents(); }

// Every free function here reads this same file-scope instance.
CoreEvents* Events() { return &__core_events; }
bool GetMousePressed(int button) { return __core_events.getMousePressed(button); }
bool GetKeyPressed(int key) { return __core_events.getKeyPressed(key); }
int GetMouseX() { return __core_events.getMouseX(); }
int GetMouseY() { return __core_events.getMouseY(); }
int GetPreviousMouseX() { return __core_events.getPreviousMouseX(); }
int GetPreviousMouseY() { return __core_events.getPreviousMouseY(); }

}  // namespace gui
