/*
 * Exercises GUI_List in the test window with a fake clock: clockNow returns the global now and
 * noSleep never waits, so press lengths are set by advancing now. makeList places a list at 10,10,
 * 120 wide with 25-unit rows, whose choice callback appends "index:text" to chosen. click presses,
 * advances now by holdMs and releases at the same point, and rowCentre gives a row's centre in
 * window pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToolkitWindow.h"
#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

Uint32 now = 0;
Uint32 clockNow() { return now; }
void noSleep(Uint32) {}

const char* kTen[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

class ListTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Each test starts the fake clock at 10000; TearDown hands control back to the default
        // clock with nullptr.
        now = 10000;
        GUI_SetClock(clockNow, noSleep);
    }
    void TearDown() override {
        GUI_SetClock(nullptr, nullptr);
        ToolkitTest::TearDown();
    }
    GUI_List* makeList(const char** items, int count, int height, bool popup = false) {
        auto* list = new GUI_List(root, items, count, 10, 10, 120, height, 25, popup,
                                  [this](GUI_List*, const char* text, int index) {
                                      chosen.push_back(std::to_string(index) + ":" + text);
                                  });
        // One frame lays out the rows, so their areas are valid for rowCentre.
        stepFrame();
        return list;
    }
    // Centre of row i in window pixels.
    SDL_Point rowCentre(GUI_List* list, int i) {
        const GUI_Rect& a = list->getCellAtIndex(i)->area;
        return SDL_Point{a.x + a.w / 2, a.y + a.h / 2};
    }
    void click(SDL_Point p, Uint32 holdMs = 50) {
        routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
        now += holdMs;
        routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    }
    std::vector<std::string> chosen;
};

}  // namespace

TEST_F(ListTest, SeparatorsAreTenUnitsHighAndCannotBeChosen) {
    const char* items[] = {"A", "---", "B"};
    GUI_List* list = makeList(items, 3, 100);
    ASSERT_EQ(list->getSize(), 3);
    // A separator is 10 units high, so rows start at 0, 25 and 35, and the pad is 25 + 10 + 25 =
    // 60 high.
    EXPECT_EQ(list->getCellAtIndex(0)->position.y, 0);
    EXPECT_EQ(list->getCellAtIndex(1)->position.y, 25);
    EXPECT_EQ(list->getCellAtIndex(2)->position.y, 35);
    EXPECT_EQ(list->scrollPad->area.h, 60);
    EXPECT_TRUE(list->getCellAtIndex(1)->isSeparator);
    click(rowCentre(list, 1));
    // Clicking the separator calls nothing; clicking B reports index 2, which counts the
    // separator.
    EXPECT_TRUE(chosen.empty());
    click(rowCentre(list, 2));
    EXPECT_EQ(chosen, std::vector<std::string>{"2:B"});
    stepFrame();
    saveFrame("list-with-separator");
}

TEST_F(ListTest, HiddenMarkersAndEmptyItems) {
    testing_support::LogRecorder recorder;
    const char open[] = {0x10, 'O', 'p', 'e', 'n', 0};
    const char* items[] = {open, "B", nullptr, "D"};
    GUI_List* list = makeList(items, 4, 100);
    // The leading 0x10 byte is stripped from "Open"; the nullptr entry ends the list, so "D" gets
    // no row and setCells logs the case.
    EXPECT_EQ(list->getSize(), 2);
    EXPECT_EQ(list->getCellAtIndex(0)->title, "Open");
    EXPECT_TRUE(recorder.contains("GUI_List::setCells()"));
}

TEST_F(ListTest, DeletingRowsReportsTheRowThatTookThePlace) {
    const char* items[] = {"A", "B", "C"};
    GUI_List* list = makeList(items, 3, 100);
    list->setSelectedIndex(2);
    list->deleteCellAtIndex(2);
    // Deleting the selected last row reports row 1, "B", which takes the selection.
    EXPECT_EQ(chosen, std::vector<std::string>{"1:B"});
    stepFrame();
    const char* one[] = {"only"};
    list->setCells(one, 1);
    chosen.clear();
    list->setSelectedIndex(0);
    list->deleteCellAtIndex(0);
    // Deleting the only row leaves no selection and calls nothing.
    EXPECT_EQ(list->selectedIndex, -1);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ListTest, ReverseListsShowTheNewestFirst) {
    GUI_List* list = new GUI_List(root, nullptr, 0, 10, 10, 120, 100, 25, false, nullptr, nullptr, 0);
    list->setReverseList(true);
    for (const char* t : {"A", "B", "C"}) {
        list->addCell(t);
    }
    EXPECT_EQ(list->getCellAtIndex(2)->title, "C");
    // Reversed, the newest row C sits at y 0 and the oldest, A, at 50.
    EXPECT_EQ(list->getCellAtIndex(2)->position.y, 0);
    EXPECT_EQ(list->getCellAtIndex(1)->position.y, 25);
    EXPECT_EQ(list->getCellAtIndex(0)->position.y, 50);
}

TEST_F(ListTest, AnimatedScrollEasesToItsTarget) {
    GUI_List* list = makeList(kTen, 10, 100);
    const int start = list->scrollPad->area.y;
    list->setTarget(100);
    std::vector<int> steps;
    int last = start;
    // The 200-frame limit keeps a stuck animation from hanging the test.
    for (int frame = 0; frame < 200 && list->scrollProgress != list->scrollTarget; ++frame) {
        stepFrame();
        steps.push_back(list->scrollPad->area.y - last);
        last = list->scrollPad->area.y;
    }
    ASSERT_GE(steps.size(), 4u);
    // The pad moves 10, 9, 9, then 8 pixels, smaller each frame, and ends exactly 100 pixels down.
    EXPECT_EQ(steps[0], 10);
    EXPECT_EQ(steps[1], 9);
    EXPECT_EQ(steps[2], 9);
    EXPECT_EQ(steps[3], 8);
    EXPECT_EQ(list->scrollPad->area.y, start + 100);
}

TEST_F(ListTest, MovingMoreThanFivePixelsDragsInsteadOfChoosing) {
    GUI_List* list = makeList(kTen, 10, 100);
    ASSERT_TRUE(list->isScrollable);
    const SDL_Point p = rowCentre(list, 1);
    routeMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    // A 6-pixel move is past the 5-pixel limit, so the list drags up by 6 and nothing is chosen;
    // the 5-pixel move below still counts as a click.
    routeMouse(SDL_MOUSEMOTION, p.x, p.y - 6);
    routeMouse(SDL_MOUSEBUTTONUP, p.x, p.y - 6);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(list->scrollPad->area.y, list->area.y - 6);

    const SDL_Point q = rowCentre(list, 3);
    routeMouse(SDL_MOUSEBUTTONDOWN, q.x, q.y);
    routeMouse(SDL_MOUSEMOTION, q.x, q.y + 5);
    routeMouse(SDL_MOUSEBUTTONUP, q.x, q.y + 5);
    EXPECT_EQ(chosen, std::vector<std::string>{"3:3"});
}

TEST_F(ListTest, APopupIsDismissedByAQuickChoiceOrAReleaseOutside) {
    const char* items[] = {"Cut", "Copy", "Paste"};
    GUI_List* quick = makeList(items, 3, 0, true);
    // A popup captures the mouse as soon as it is made.
    EXPECT_EQ(GUI_mouseCapturedWindow, quick);
    // A 150 ms press chooses and closes; a 300 ms press chooses but leaves the popup open.
    click(rowCentre(quick, 1), 150);
    EXPECT_EQ(chosen, std::vector<std::string>{"1:Copy"});
    EXPECT_TRUE(quick->closeRequested);
    stepFrame();

    GUI_List* slow = makeList(items, 3, 0, true);
    click(rowCentre(slow, 2), 300);
    EXPECT_FALSE(slow->closeRequested);
    EXPECT_EQ(chosen.back(), "2:Paste");
    slow->closeOnDismiss = false;
    // With closeOnDismiss off, a release outside hides the popup and frees the mouse capture.
    click(SDL_Point{300, 230});
    EXPECT_FALSE(slow->isVisible());
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
}

TEST_F(ListTest, HoveringMovesTheSelectionUnlessOnlyClicksSelect) {
    const char* items[] = {"A", "B", "C"};
    GUI_List* list = makeList(items, 3, 100);
    int hovers = 0;
    list->onHover = [&hovers](GUI_List*) { ++hovers; };
    const SDL_Point b = rowCentre(list, 1);
    routeMouse(SDL_MOUSEMOTION, b.x, b.y);
    EXPECT_EQ(list->selectedIndex, 1);
    routeMouse(SDL_MOUSEMOTION, b.x, b.y + 1);
    // Two moves within row B give a single onHover call.
    EXPECT_EQ(hovers, 1);
    list->noHoverSelect = true;
    const SDL_Point c = rowCentre(list, 2);
    routeMouse(SDL_MOUSEMOTION, c.x, c.y);
    // With noHoverSelect set, moving over C leaves the selection on B.
    EXPECT_EQ(list->selectedIndex, 1);
}

TEST_F(ListTest, RowColoursFollowTheListBackground) {
    const char* items[] = {"Dark", "Selected"};
    GUI_List* list = makeList(items, 2, 0);
    list->setSelectedIndex(1);
    stepFrame();
    saveFrame("list-dark");
    const GUI_Rect& selected = list->getCellAtIndex(1)->area;
    // The sample is taken 10 pixels in from the row's right edge and 2 below its top.
    EXPECT_EQ(pixelAt(selected.x + selected.w - 10, selected.y + 2), sdl_color(0x2D89F9FF));
}

TEST_F(ListTest, ADisabledListIsNeitherDrawnNorClicked) {
    const char* items[] = {"A"};
    GUI_List* list = makeList(items, 1, 0);
    list->setBackgroundColor(cRed);
    list->disable();
    stepFrame();
    // A disabled list draws nothing, so its corner pixel is not the red background.
    EXPECT_NE(pixelAt(list->area.x + 2, list->area.y + 2), cRed);
    click(rowCentre(list, 0));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ListTest, TheWheelScrollsSixteenPixelsPerNotchWithinTheRows) {
    GUI_List* list = makeList(kTen, 10, 100);
    ASSERT_TRUE(list->isScrollable);
    // The wheel applies where the pointer is, so the pointer is moved onto the list; the events
    // this generates are flushed, and the test is skipped if the driver leaves the pointer in
    // place.
    SDL_WarpMouseInWindow(GUI_window, list->area.x + 10, list->area.y + 10);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    int mx = 0;
    int my = 0;
    SDL_GetMouseState(&mx, &my);
    if (mx != list->area.x + 10) {
        GTEST_SKIP() << "this video driver does not move the pointer";
    }
    SDL_Event wheel;
    SDL_zero(wheel);
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    const int top = list->scrollPad->area.y;
    list->handleEvents(&wheel);
    // One notch down moves the pad 16 pixels up; +5 stops at the first row, and -100 stops where
    // the pad's bottom meets the list's bottom.
    EXPECT_EQ(list->scrollPad->area.y, top - 16);
    wheel.wheel.y = 5;
    list->handleEvents(&wheel);
    EXPECT_EQ(list->scrollPad->area.y, list->area.y);  // never beyond the first row
    wheel.wheel.y = -100;
    list->handleEvents(&wheel);
    EXPECT_EQ(list->scrollPad->area.y + list->scrollPad->area.h, list->area.y + list->area.h);
}
