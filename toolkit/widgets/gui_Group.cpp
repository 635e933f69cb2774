/*
 * Provides containers that build and append themed widgets. BaseGroup is a transparent label with
 * a child layout and zero padding that still takes hit tests. Each Group builder constructs a
 * widget with the group as its parent, which appends it through add_child, so a subclass such as
 * Folder can redirect it. The builder colours the widget from defaultTheme, calls spaceLastChild,
 * and returns the widget for further setup. Nested groups from addGroup and separators skip that
 * spacing. Panel and ToolBar are Groups boxed by groupBox, and a Panel can add a dark title bar
 * with a close glyph.
 */
#include "toolkit/widgets/gui_Group.h"

#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_Theme.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ButtonGroup.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_PopupButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_TexturedButtonGroup.h"

namespace gui {

namespace {
constexpr unsigned short kCloseGlyph = 0xF2D3;
// Logical units: the separator line's height and its left and right margins.
constexpr int kSeparatorHeight = 2;  // logical
constexpr int kSeparatorSide = 5;    // logical

// The boxed look shared by Panel and ToolBar: a one-pixel border, inner padding, no outer margin
// and theme colours.
void groupBox(GUI_View* view) {
    view->setBorder(1);
    view->setPadding(5, 10, 5, 10);
    view->setMargin(0, 0, 0, 0);
    view->setBackgroundColor(defaultTheme.color.background);
    view->borderColor = defaultTheme.color.border;
}
}  // namespace

BaseGroup::BaseGroup(GUI_View* parent, int layout, int x, int y, int w, int h, int alignment)
    : GUI_Label(parent, "", x, y, w, h, cClear, alignment, 1) {
    setLayout(layout);
    // Calls the GUI_View version by name, so no override of setPadding runs on a half-built group.
    GUI_View::setPadding(0, 0, 0, 0);
    // A group has a clear background but still receives hits, so clicks between its children stop
    // here.
    ignoreHitTest = false;
}

GUI_View* BaseGroup::addView(const std::string& titleText, int x, int y, int w, int h) {
    return new GUI_View(this, titleText.c_str(), x, y, w, h, cClear);
}

Group::Group(GUI_View* parent, int layout, int x, int y, int w, int h)
    : BaseGroup(parent, layout, x, y, w, h, GUI_AlignCenterVertical) {}

void Group::spaceLastChild() {
    // Horizontal and absolute groups leave their children's margins alone. With no children there
    // is nothing to space.
    if (layout != GUI_LayoutVertical || children.empty()) {
        return;
    }
    const int s = static_cast<int>(defaultTheme.metric.values[4]);
    // Sets equal top and bottom margins on the view that is last in this group's own children.
    children.back()->setMargin(s, 0, s, 0);
}

GUI_Label* Group::addLabel(const std::string& titleText, int x, int y, int w, int h, int alignment, int size) {
    auto* label = new GUI_Label(this, titleText.c_str(), x, y, w, h, defaultTheme.color.text, alignment, size);
    spaceLastChild();
    return label;
}

Button* Group::addButton(const std::string& titleText, int x, int y, int w, int h, int alignment, int size) {
    auto* button = new Button(this, titleText, x, y, w, h, defaultTheme.color.text, alignment, size);
    spaceLastChild();
    return button;
}

Button* Group::addButton(unsigned short glyph, const std::string& titleText, int x, int y, int w, int h,
                         int alignment, int size) {
    // Reuses the plain builder, so the glyph button gets the same theme colours and spacing.
    Button* button = addButton(titleText, x, y, w, h, alignment, size);
    button->setIcon(GUI_createTextureFormUnicode(glyph, 0, nullptr), false);
    return button;
}

// The title is ignored; the dropdown starts with no items (a null list and a count of 0).
GUI_Dropdown* Group::addDropdown(const std::string&, int x, int y, int w, int h, int alignment, int size) {
    auto* dropdown =
        new GUI_Dropdown(this, "", static_cast<const char**>(nullptr), 0, x, y, w, h, nullptr, defaultTheme.color.text,
                         alignment, size);
    spaceLastChild();
    return dropdown;
}

// The title and the spare argument are ignored; the list starts empty.
GUI_List* Group::addList(const std::string&, int x, int y, int w, int h, int cellHeight, int, int size) {
    auto* list = new GUI_List(this, nullptr, 0, x, y, w, h, cellHeight, false, nullptr, size);
    spaceLastChild();
    return list;
}

GUI_EditText* Group::addEditText(const std::string& text, GUI_EditText::Type type, int x, int y, int w, int h,
                                 int alignment, int size) {
    auto* field = new GUI_EditText(this, text.c_str(), x, y, w, h, defaultTheme.color.textField[0], alignment, size);
    field->setType(type);
    field->backgroundColor = defaultTheme.color.controlBackground;
    field->borderColor = defaultTheme.color.border;
    spaceLastChild();
    return field;
}

GUI_EditText* Group::addEditText(int w, GUI_EditText::Type type, int alignment, int size) {
    // Empty text at 0,0 with height 0; only the width is chosen by the caller.
    return addEditText("", type, 0, 0, w, 0, alignment, size);
}

Digit* Group::addDigit(const std::string& caption, const std::string& format, int x, int y, int w, int h,
                       int alignment, int size) {
    auto* digit = new Digit(this, caption, format, x, y, w, h, defaultTheme.color.text, alignment, size);
    spaceLastChild();
    return digit;
}

Digit* Group::addDigit(float value, float min, float max, float step, const std::string& caption,
                       const std::string& format) {
    Digit* digit = addDigit(caption, format, 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    // The range, value and step are applied after construction, so the constructor's default range
    // of 0..2 and value of 1 never reach the caller.
    digit->set(min, max, value, step);
    return digit;
}

ButtonGroup* Group::addButtonGroup(const std::string& caption, SelectedControlType type) {
    auto* group = new ButtonGroup(this, caption, type);
    spaceLastChild();
    return group;
}

ButtonGroup* Group::addButtonGroupSingleSelected(const std::string& caption) {
    return addButtonGroup(caption, SingleSelection);
}

ButtonGroup* Group::addButtonGroupMultipleSelected(const std::string& caption) {
    return addButtonGroup(caption, MultipleSelection);
}

TexturedButtonGroup* Group::addTexturedButtonGroup(int groupLayout, bool joined, SelectedControlType type) {
    auto* group = new TexturedButtonGroup(this, groupLayout, joined, type);
    spaceLastChild();
    return group;
}

TexturedButtonGroup* Group::addTexturedButtonGroupSingleSelected(int groupLayout, bool joined) {
    return addTexturedButtonGroup(groupLayout, joined, SingleSelection);
}

TexturedButtonGroup* Group::addTexturedButtonGroupMultipleSelected(int groupLayout, bool joined) {
    return addTexturedButtonGroup(groupLayout, joined, MultipleSelection);
}

Switch* Group::addSwitch(const std::string& caption, int x, int y, int w, int h, int alignment, int size) {
    auto* toggle = new Switch(this, caption.c_str(), x, y, w, h, defaultTheme.color.text, alignment, size);
    spaceLastChild();
    return toggle;
}

PopupButton* Group::addPopupButton(const std::string& caption, int x, int y, int w, int h, int alignment, int size) {
    auto* button = new PopupButton(this, caption, x, y, w, h, alignment, size);
    spaceLastChild();
    return button;
}

Group* Group::addGroup(int groupLayout, int x, int y, int w, int h) {
    // Nested groups are not passed to spaceLastChild, and their margin and padding are zeroed, so
    // they sit flush inside the parent's layout.
    auto* group = new Group(this, groupLayout, x, y, w, h);
    group->setBackgroundColor(cClear);
    group->draggable = false;
    group->setMargin(0, 0, 0, 0);
    // Calls the base padding directly, as in the BaseGroup constructor.
    group->GUI_View::setPadding(0, 0, 0, 0);
    return group;
}

Group* Group::addHorizontalGroup(int x, int y, int w, int h) { return addGroup(GUI_LayoutHorizontal, x, y, w, h); }
Group* Group::addVerticalGroup(int x, int y, int w, int h) { return addGroup(GUI_LayoutVertical, x, y, w, h); }
Group* Group::addAbsoluteGroup(int x, int y, int w, int h) { return addGroup(GUI_LayoutAbsolute, x, y, w, h); }

void Group::addVerticalSpace(int n) {
    if (children.empty()) {
        return;
    }
    // Stored without a layout pass: the next pass uses it.
    children.back()->margin[2] += n * GUI_scale;
}

void Group::addSeparator(SDL_Color color) {
    // A full-width label with no text; its background colour forms the line. It is not spaced like
    // the built widgets.
    auto* line = new GUI_Label(this, "", 0, 0, -1, kSeparatorHeight, cClear, GUI_AlignCenterVertical, 1);
    line->setBackgroundColor(color);
    line->setMargin(0, kSeparatorSide, 0, kSeparatorSide);
    line->setAlignment(GUI_AlignCenterHorizontal);
}

Panel::Panel(GUI_View* parent, int panelLayout, int x, int y, int w, int h) : Group(parent, panelLayout, x, y, w, h) {
    // A free alignment lets the panel be placed by its own x and y rather than by its parent's
    // layout.
    setAlignment(GUI_AlignFree);
    groupBox(this);
}

void Panel::createTitle(const std::string& titleText, bool closeButton) {
    if (titleLabel == nullptr) {
        // Built through addLabel, so in a vertical panel the title bar also receives the standard
        // spacing.
        titleLabel = addLabel(titleText, 0, 0, -1, 0, GUI_AlignCenterVertical, 0);
        titleLabel->setPadding(2, 0, 2, 10);
        titleLabel->setBackgroundColor(cDarkGrey);
        titleLabel->titleColor = cWhite;
        // A horizontal layout lets the close button sit inside the title bar at its right end.
        titleLabel->setLayout(GUI_LayoutHorizontal);
    }
    if (closeButton) {
        // Each call with closeButton set adds a close button to the title bar.
        auto* close = new TexturedButton(titleLabel, GUI_createTextureFromUnicode(kCloseGlyph, 0, nullptr), true, 0,
                                         0, 0, 0);
        close->setAlignment(GUI_AlignRight);
        close->setPadding(2, 2, 2, 2);
        close->pressedColor = cHightLightSelected;
        // Calls the panel's own close when the glyph is clicked.
        close->onClick = [this](Button*) { this->close(); };
    }
}

void Panel::setTitle(std::string titleText, int) {
    if (titleLabel == nullptr) {
        // A panel titled before createTitle gets a bar with a close button.
        createTitle(titleText, true);
    }
    // Retitles only on a change; the size argument is ignored and -1 is passed instead.
    if (titleLabel->title != titleText) {
        titleLabel->setTitle(titleText, -1);
    }
}

ToolBar::ToolBar(GUI_View* parent, int x, int y, int w, int h) : Group(parent, GUI_LayoutHorizontal, x, y, w, h) {
    groupBox(this);
}

}  // namespace gui
