/*
 * Exercises GUI_Dropdown with keys and clicks routed through GUI_RouteEvent. Each selection
 * callback is recorded as "index:text" in a shared vector that SetUp clears. The tests expect keys
 * on a closed, focused drop-down to commit at once while skipping "---" separator rows, and an
 * open menu to move only its highlight until Return commits or Escape restores. They also expect
 * the menu list to sit right under the button, and to be marked for closing and cut loose when its
 * drop-down is deleted.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

std::vector<std::string> selections;
// Called once for each committed selection; the vector lets tests check both order and values.
void recordSelection(GUI_Dropdown*, GUI_List*, int index, const char* text) {
    selections.push_back(std::to_string(index) + ":" + text);
}

// "---" marks a separator row, which key moves skip.
const char* kStitches[] = {"Fill", "---", "Satin"};
const char* kTwelve[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};

class DropdownTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        selections.clear();
    }
    GUI_Dropdown* make(const char** items, int count) {
        auto* dropdown = new GUI_Dropdown(root, "choose", items, count, 20, 20, 120, 30, recordSelection, cBlack,
                                          0x10, 0);
        // One frame lays out the new drop-down so its area is valid for clicks.
        stepFrame();
        return dropdown;
    }
    void click(GUI_View* view) {
        // Clicks 5 pixels in from the left edge at mid height, which stays inside the view.
        const int x = view->area.x + 5;
        const int y = view->area.y + view->area.h / 2;
        routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
        routeMouse(SDL_MOUSEBUTTONUP, x, y);
    }
    // Sends an event with only a scancode; keycode and modifiers stay zero from SDL_zero.
    void key(SDL_Scancode code, Uint32 type = SDL_KEYDOWN) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        event.key.keysym.scancode = code;
        GUI_RouteEvent(&event);
    }
    void press(SDL_Scancode code) {
        key(code, SDL_KEYDOWN);
        key(code, SDL_KEYUP);
    }
};

}  // namespace

TEST_F(DropdownTest, KeysStepOverSeparatorsAndNotifyWhileClosed) {
    GUI_Dropdown* dropdown = make(kStitches, 3);
    dropdown->setSelectIndex(0, false);
    dropdown->hasFocus = true;
    // From Fill at 0, Down skips the separator at 1 and lands on Satin at 2, reporting at once
    // because the menu is closed.
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(dropdown->getSelectedIndex(), 2);
    EXPECT_EQ(dropdown->title, "Satin");
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(dropdown->getSelectedIndex(), 0);
    key(SDL_SCANCODE_END);
    EXPECT_EQ(dropdown->getSelectedIndex(), 2);
    key(SDL_SCANCODE_HOME);
    EXPECT_EQ(dropdown->getSelectedIndex(), 0);
    // Each of the four key moves was committed through the callback.
    EXPECT_EQ(selections, (std::vector<std::string>{"2:Satin", "0:Fill", "2:Satin", "0:Fill"}));

    const char* trailing[] = {"A", "B", "---"};
    GUI_Dropdown* second = make(trailing, 3);
    second->setSelectIndex(0, false);
    second->hasFocus = true;
    dropdown->hasFocus = false;
    // Only the focused drop-down answers. End stops at B, index 1, because the last row is a
    // separator.
    key(SDL_SCANCODE_END);
    EXPECT_EQ(second->getSelectedIndex(), 1);
}

TEST_F(DropdownTest, AnOpenMenuOnlyMovesTheHighlightUntilReturnAndEscapeRestores) {
    GUI_Dropdown* dropdown = make(kTwelve, 12);
    dropdown->setSelectIndex(1, false);
    click(dropdown);
    ASSERT_TRUE(dropdown->isOpen);
    ASSERT_NE(dropdown->menuList, nullptr);
    EXPECT_TRUE(dropdown->hasFocus);
    // With the menu open, from index 1 two Downs move the highlight to 3 while reporting nothing.
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_DOWN);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(dropdown->menuList->selectedIndex, 3);
    stepFrame();
    saveFrame("dropdown-open");
    // Escape, sent as a key-up, closes the menu and keeps the selection from before it opened.
    key(SDL_SCANCODE_ESCAPE, SDL_KEYUP);
    EXPECT_FALSE(dropdown->isOpen);
    EXPECT_EQ(dropdown->getSelectedIndex(), 1);

    // Reopened with 1 still selected, one Down and Return commit row 2.
    click(dropdown);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RETURN, SDL_KEYUP);
    EXPECT_FALSE(dropdown->isOpen);
    EXPECT_EQ(selections, std::vector<std::string>{"2:2"});
}

TEST_F(DropdownTest, MenuHeightsFollowVisibleRowsAndSeparators) {
    GUI_Dropdown* twelve = make(kTwelve, 12);
    twelve->setMaxVisibleCell(5);
    twelve->setSelectIndex(0, false);
    click(twelve);
    // Five visible rows give 125 pixels, 25 per row.
    EXPECT_EQ(twelve->menuList->area.h, 125);
    twelve->hasFocus = true;
    twelve->toggleDropdownMenu();
    // Page Down from 0 moves by the five visible rows to index 5.
    key(SDL_SCANCODE_PAGEDOWN);
    EXPECT_EQ(twelve->getSelectedIndex(), 5);

    const char* four[] = {"a", "b", "---", "c"};
    GUI_Dropdown* withSeparator = make(four, 4);
    withSeparator->toggleDropdownMenu();
    // Three rows and a separator give 85, which matches 3 * 25 plus 10 for the separator row.
    EXPECT_EQ(withSeparator->menuList->area.h, 85);
    // Right under the button.
    EXPECT_EQ(withSeparator->menuList->area.x, withSeparator->area.x);
    EXPECT_EQ(withSeparator->menuList->area.y, withSeparator->area.y + withSeparator->area.h);
}

TEST_F(DropdownTest, NumcellLimitsTheMenuAndTheKeys) {
    GUI_Dropdown* dropdown = make(kTwelve, 10);
    // Only the first 3 of the 10 items are used, both in the menu and for keys, so End stops at 2.
    dropdown->setNumcell(3);
    dropdown->setSelectIndex(0, false);
    dropdown->toggleDropdownMenu();
    EXPECT_EQ(dropdown->menuList->getSize(), 3);
    dropdown->toggleDropdownMenu();
    dropdown->hasFocus = true;
    key(SDL_SCANCODE_END);
    EXPECT_EQ(dropdown->getSelectedIndex(), 2);
}

TEST_F(DropdownTest, SetSelectIndexNotifiesOnlyOnRequestAndNeverTheIndexCallback) {
    GUI_Dropdown* dropdown = make(kStitches, 3);
    int indexCalls = 0;
    dropdown->onSelectIndex = [&indexCalls](GUI_Dropdown*, GUI_List*, int) { ++indexCalls; };
    dropdown->setSelectIndex(2, false);
    EXPECT_EQ(dropdown->title, "Satin");
    EXPECT_TRUE(selections.empty());
    dropdown->setSelectIndex(2, true);
    EXPECT_EQ(selections, std::vector<std::string>{"2:Satin"});
    // setSelectIndex never calls onSelectIndex, even with notify on.
    EXPECT_EQ(indexCalls, 0);
    // Index 7 is past the three items, so nothing is reported.
    dropdown->setSelectIndex(7, true);
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(DropdownTest, ChoosingARowWithTheMouseCommitsAndClosesTheMenu) {
    GUI_Dropdown* dropdown = make(kStitches, 3);
    click(dropdown);
    stepFrame();
    GUI_ListCell* satin = dropdown->menuList->getCellAtIndex(2);
    click(satin);
    EXPECT_EQ(selections, std::vector<std::string>{"2:Satin"});
    EXPECT_FALSE(dropdown->isOpen);
    EXPECT_FALSE(dropdown->menuList->isVisible());
}

TEST_F(DropdownTest, TheMenuClosesWithItsDropdownAndNothingCallsBack) {
    GUI_Dropdown* dropdown = make(kStitches, 3);
    click(dropdown);
    GUI_List* menu = dropdown->menuList;
    ASSERT_NE(menu, nullptr);
    delete dropdown;
    // Deleting the drop-down marks its menu for closing and clears the menu's back pointer, so a
    // late selectChanged reaches no callback.
    EXPECT_TRUE(menu->closeRequested);
    EXPECT_EQ(menu->dropdown, nullptr);
    menu->selectChanged(2);  // a row chosen after the drop-down went
    EXPECT_TRUE(selections.empty());
    stepFrame();
    // The marked menu is removed on the next frame, leaving root empty.
    EXPECT_EQ(root->children.size(), 0u);
}

TEST_F(DropdownTest, ADisabledDropdownAnswersNothingAndDrawsALightCaret) {
    GUI_Dropdown* dropdown = make(kStitches, 3);
    dropdown->disable();
    click(dropdown);
    EXPECT_FALSE(dropdown->isOpen);
    dropdown->hasFocus = true;
    key(SDL_SCANCODE_DOWN);
    // Neither the click nor the Down key acts on a disabled drop-down, so nothing is selected and
    // the index stays -1.
    EXPECT_EQ(dropdown->getSelectedIndex(), -1);
    stepFrame();
    saveFrame("dropdown-disabled");
}
