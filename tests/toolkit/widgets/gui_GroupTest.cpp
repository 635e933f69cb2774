/*
 * Tests gui::Group, gui::Panel and the button groups a panel creates. The GroupTest helper press
 * clicks a view's centre. The checks read layout fields directly: the margins a vertical group
 * gives its children, the corner radii of grouped buttons, and the rules of single- and
 * multiple-selection groups. The panel test checks that the title bar's close button removes the
 * panel, and that setTitle creates a title label when there is none.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "../ToolkitWindow.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ButtonGroup.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_Group.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_TexturedButtonGroup.h"

using toolkit_testing::ToolkitTest;

class GroupTest : public ToolkitTest {
protected:
    // Down then up at the centre with no frame between, which the buttons count as a click.
    void press(GUI_View* view) {
        const int x = view->area.x + view->area.w / 2;
        const int y = view->area.y + view->area.h / 2;
        routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
        routeMouse(SDL_MOUSEBUTTONUP, x, y);
    }
};

TEST_F(GroupTest, VerticalGroupsSpaceTheirBuiltChildren) {
    auto* column = new gui::Group(root, GUI_LayoutVertical, 10, 10, 200, 0);
    GUI_Label* label = column->addLabel("Size", 0, 0, 0, 0, 0x10, 0);
    gui::Switch* toggle = column->addSwitch("Border: ", 0, 0, 0, 0, 0x10, 0);
    // A vertical group gives each child 3 units above (margin[0]) and below (margin[2]); in a
    // horizontal group, flat gets no top margin.
    EXPECT_EQ(label->margin[0], 3);
    EXPECT_EQ(label->margin[2], 3);
    EXPECT_EQ(toggle->margin[0], 3);
    auto* row = new gui::Group(root, GUI_LayoutHorizontal, 10, 100, 0, 0);
    GUI_Label* flat = row->addLabel("A", 0, 0, 0, 0, 0x10, 0);
    EXPECT_EQ(flat->margin[0], 0);

    // Value 5 with bounds 1 and 10, as the next checks read back; "Width" is the caption.
    gui::Digit* digit = column->addDigit(5, 1, 10, 1, "Width", "%g");
    EXPECT_FLOAT_EQ(digit->getValue(), 5);
    EXPECT_FLOAT_EQ(digit->minValue, 1);
    EXPECT_FLOAT_EQ(digit->maxValue, 10);
    // A new list holds no items and keeps the cell height 32 passed in.
    GUI_List* list = column->addList("ignored", 0, 0, -1, 160, 32, 0, 0);
    EXPECT_EQ(list->getSize(), 0);
    EXPECT_EQ(list->cellHeight, 32);

    // An empty group ignores addVerticalSpace, because there is no last child to give the margin
    // to.
    auto* empty = new gui::Group(root, GUI_LayoutVertical, 0, 0, 0, 0);
    empty->addVerticalSpace(10);
    EXPECT_TRUE(empty->children.empty());
    column->addVerticalSpace(10);
    // The space is added to the last child's bottom margin: 3 + 10 * GUI_scale, which is 13 at
    // scale 1.
    EXPECT_EQ(column->children.back()->margin[2], 3 + 10 * GUI_scale);
}

TEST_F(GroupTest, SingleSelectionKeepsExactlyOneButtonOn) {
    auto* panel = new gui::Panel(root, GUI_LayoutVertical, 10, 10, 0, 0);
    gui::ButtonGroup* group = panel->addButtonGroupSingleSelected("Alignment");
    std::vector<gui::Button*> buttons = {group->addButton("L", 0, 0, 0, 0, 0x12, 0),
                                         group->addButton("Centre", 0, 0, 0, 0, 0x12, 0),
                                         group->addButton("R", 0, 0, 0, 0, 0x12, 0)};
    int presses = 0;
    group->onPressed = [&presses](gui::Button*) { ++presses; };
    stepFrame();
    saveFrame("button-group");
    press(buttons[1]);
    EXPECT_TRUE(buttons[1]->getToggleState());
    press(buttons[2]);
    EXPECT_TRUE(buttons[2]->getToggleState());
    EXPECT_FALSE(buttons[1]->getToggleState());
    // Pressing the selected R again keeps it on, yet each of the three presses calls onPressed.
    press(buttons[2]);
    EXPECT_TRUE(buttons[2]->getToggleState());
    EXPECT_EQ(presses, 3);
    // One segmented bar: equal sizes, square inner corners.
    EXPECT_EQ(buttons[0]->area.w, buttons[1]->area.w);
    EXPECT_EQ(buttons[0]->corners[0], 5);
    EXPECT_EQ(buttons[0]->corners[1], 0);
    EXPECT_EQ(buttons[1]->corners[0], 0);
    EXPECT_EQ(buttons[2]->corners[2], 5);

    // While the group is disabled, a press leaves L off; enable makes the buttons active again.
    group->disable();
    press(buttons[0]);
    EXPECT_FALSE(buttons[0]->getToggleState());
    group->enable();
    EXPECT_TRUE(buttons[0]->active);
}

TEST_F(GroupTest, MultipleSelectionTogglesEachButton) {
    auto* panel = new gui::Panel(root, GUI_LayoutVertical, 10, 10, 0, 0);
    gui::ButtonGroup* group = panel->addButtonGroupMultipleSelected("");
    gui::Button* bold = group->addButton("B", 0, 0, 0, 0, 0x12, 0);
    int presses = 0;
    group->onPressed = [&presses](gui::Button*) { ++presses; };
    EXPECT_EQ(bold->corners[1], 5);  // alone: all corners round
    stepFrame();
    press(bold);
    // Two presses turn B on and then off, and both are reported.
    press(bold);
    EXPECT_FALSE(bold->getToggleState());
    EXPECT_EQ(presses, 2);
}

TEST_F(GroupTest, TexturedGroupsJoinOrSpaceTheirButtons) {
    auto* panel = new gui::Panel(root, GUI_LayoutHorizontal, 10, 10, 0, 0);
    // true joins the buttons: they get the 0x6B6B6B border, no bottom margin and 0 at corners[2].
    gui::TexturedButtonGroup* joined = panel->addTexturedButtonGroupSingleSelected(GUI_LayoutVertical, true);
    gui::TexturedButton* a = joined->addButton(static_cast<unsigned short>(0xF031), 0, 0, 0, 0);
    joined->addButton(static_cast<unsigned short>(0xF032), 0, 0, 0, 0);
    EXPECT_TRUE(a->borderColor == sdl_color(0x6B6B6BFF));
    EXPECT_EQ(a->margin[2], 0);
    EXPECT_EQ(a->corners[2], 0);

    // false spaces the buttons with a bottom margin of 5; the selection type is given as the enum
    // value 0.
    gui::TexturedButtonGroup* separate = panel->addTexturedButtonGroup(GUI_LayoutVertical, false, static_cast<gui::BaseGroup::SelectedControlType>(0));
    gui::TexturedButton* b = separate->addButton(static_cast<unsigned short>(0xF031), 0, 0, 0, 0);
    EXPECT_EQ(b->margin[2], 5);
    stepFrame();
    saveFrame("textured-groups");
}

TEST_F(GroupTest, PanelTitleBarsCloseThePanel) {
    auto* panel = new gui::Panel(root, GUI_LayoutVertical, 10, 10, 200, 0);
    // The test then takes the title label's last child as the close button.
    panel->createTitle("Effects", true);
    ASSERT_NE(panel->titleLabel, nullptr);
    EXPECT_TRUE(panel->titleLabel->backgroundColor == cDarkGrey);
    stepFrame(2);
    saveFrame("panel-title");
    GUI_View* close = panel->titleLabel->children.back();
    press(close);
    EXPECT_TRUE(panel->closeRequested);
    // One frame after the close request, the panel is gone from root.
    stepFrame();
    EXPECT_TRUE(root->children.empty());

    auto* untitled = new gui::Panel(root, GUI_LayoutVertical, 10, 10, 200, 0);
    // setTitle on a panel without a title creates the label on demand.
    untitled->setTitle("Made on demand");
    ASSERT_NE(untitled->titleLabel, nullptr);
    EXPECT_EQ(untitled->titleLabel->title, "Made on demand");
}
