#pragma once
// A row of titled themed buttons that behaves as one segmented control,
// with single, multiple or no selection, and an optional caption under it.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/widgets/gui_Group.h"

namespace gui {

class ButtonGroup : public BaseGroup {
public:
    std::vector<Button*> buttons;  // children of buttonRow, in the order added
    std::function<void(Button*)> onPressed;
    GUI_Label* buttonRow = nullptr;
    int selectionType;

    ButtonGroup(GUI_View* parent, const std::string& caption, int type);
    ~ButtonGroup() override;

    Button* addButton(const std::string& title, int x, int y, int w, int h, int alignment, int fontSize);
    Button* addButton(unsigned short glyph, const std::string& title, int x, int y, int w, int h, int alignment,
                      int fontSize);
    int size() const { return static_cast<int>(buttons.size()); }
    void onButtonPressed(Button* button);
    void enable() override;
    void disable() override;
    void layoutAdjust();
};

// The selection rule of both button groups, then the group's notification:
// single selection keeps exactly one button on once one was chosen,
// multiple selection toggles the pressed one, any other type only notifies.
template <class ButtonType>
void pressInGroup(std::vector<ButtonType*>& buttons, ButtonType* pressed, int selectionType,
                  const std::function<void(ButtonType*)>& onPressed) {
    if (selectionType == BaseGroup::SingleSelection) {
        if (!pressed->getToggleState() && pressed->toggle()) {
            for (ButtonType* other : buttons) {
                if (other != pressed && other->getToggleState()) {
                    other->toggle();
                }
            }
        }
    } else if (selectionType == BaseGroup::MultipleSelection) {
        pressed->toggle();
    }
    if (onPressed) {
        onPressed(pressed);
    }
}

// Squares the inner corners of a segmented row or column and makes every
// button as large as the largest, keeping each one's content centred.
void joinSegments(std::vector<Button*>& buttons, int layout, bool join);

}  // namespace gui
