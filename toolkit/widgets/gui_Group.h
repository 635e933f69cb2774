#pragma once
// Groups of the newer widget generation: a transparent container with a
// child layout and builders that create a themed child, append it and return
// it. In vertical groups every built child gets the same spacing, so a panel
// is written as a list of builder calls. Panels and tool bars are bordered
// groups.
#include <string>

#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"

class GUI_Dropdown;
class GUI_List;

namespace gui {

class Button;
class ButtonGroup;
class Digit;
class PopupButton;
class Switch;
class TexturedButtonGroup;

class BaseGroup : public GUI_Label {
public:
    enum SelectedControlType { SingleSelection = 1, MultipleSelection = 2 };

    BaseGroup(GUI_View* parent, int layout, int x, int y, int w, int h, int alignment);
    GUI_View* addView(const std::string& title, int x, int y, int w, int h);
};

class Group : public BaseGroup {
public:
    Group(GUI_View* parent, int layout, int x, int y, int w, int h);

    GUI_Label* addLabel(const std::string& title, int x, int y, int w, int h, int alignment, int fontSize);
    Button* addButton(const std::string& title, int x, int y, int w, int h, int alignment, int fontSize);
    Button* addButton(unsigned short glyph, const std::string& title, int x, int y, int w, int h, int alignment,
                      int fontSize);
    GUI_Dropdown* addDropdown(const std::string& title, int x, int y, int w, int h, int alignment, int fontSize);
    GUI_List* addList(const std::string& title, int x, int y, int w, int h, int cellHeight, int spare, int fontSize);
    GUI_EditText* addEditText(const std::string& text, GUI_EditText::Type type, int x, int y, int w, int h,
                              int alignment, int fontSize);
    GUI_EditText* addEditText(int w, GUI_EditText::Type type, int alignment, int fontSize);
    Digit* addDigit(const std::string& caption, const std::string& format, int x, int y, int w, int h, int alignment,
                    int fontSize);
    Digit* addDigit(float value, float min, float max, float step, const std::string& caption,
                    const std::string& format);
    ButtonGroup* addButtonGroup(const std::string& caption, SelectedControlType type);
    ButtonGroup* addButtonGroupSingleSelected(const std::string& caption);
    ButtonGroup* addButtonGroupMultipleSelected(const std::string& caption);
    TexturedButtonGroup* addTexturedButtonGroup(int layout, bool joined, SelectedControlType type);
    TexturedButtonGroup* addTexturedButtonGroupSingleSelected(int layout, bool joined);
    TexturedButtonGroup* addTexturedButtonGroupMultipleSelected(int layout, bool joined);
    Switch* addSwitch(const std::string& caption, int x, int y, int w, int h, int alignment, int fontSize);
    PopupButton* addPopupButton(const std::string& caption, int x, int y, int w, int h, int alignment, int fontSize);
    Group* addHorizontalGroup(int x, int y, int w, int h);
    Group* addVerticalGroup(int x, int y, int w, int h);
    Group* addAbsoluteGroup(int x, int y, int w, int h);
    // Grows the last child's bottom margin by n x GUI_scale.
    void addVerticalSpace(int n);
    void addSeparator(SDL_Color color);

protected:
    // The spacing every built child gets in a vertical group.
    void spaceLastChild();
    Group* addGroup(int layout, int x, int y, int w, int h);
};

class Panel : public Group {
public:
    GUI_Label* titleLabel = nullptr;

    Panel(GUI_View* parent, int layout, int x, int y, int w, int h);
    // A dark title bar across the panel, with a close glyph when asked.
    void createTitle(const std::string& title, bool closeButton);
    void setTitle(std::string title, int size = -1) override;
};

class ToolBar : public Group {
public:
    ToolBar(GUI_View* parent, int x, int y, int w, int h);
};

}  // namespace gui
