#pragma once
// The toolkit's list: a bordered rectangle holding a column of rows on an
// inner scrolling pad. Plain selectable lists, the layer list, pop-up menus
// and the item list of a drop-down are all this widget. It paints itself and
// routes mouse input to its rows itself.
#include <SDL_timer.h>

#include <functional>
#include <vector>

#include "toolkit/widgets/GUI_View.h"

class GUI_ListCell;
class GUI_Dropdown;

class GUI_List : public GUI_View {
public:
    using SelectFunction = std::function<void(GUI_List*, const char*, int)>;

    // A press and release further apart than this (pixels, either axis) on a
    // scrollable list is a drag, not a choice.
    static constexpr int kDragThreshold = 5;
    // A pop-up list chosen from within this long after the press is dismissed.
    static constexpr Uint32 kQuickClickMs = 200;

    SelectFunction onSelect;
    std::vector<GUI_ListCell*> cells;  // owned by the pad
    bool noHoverSelect = false;
    int selectedIndex = -1;
    int lastSelectedIndex = -1;
    int cellCount = 0;
    GUI_Dropdown* dropdown = nullptr;
    std::function<void(GUI_ListCell*)> onDrawCell;
    bool closeOnDismiss = true;
    std::function<void(GUI_List*)> onHover;
    std::function<void(GUI_List*)> onScroll;
    bool reverseList = false;
    int lastMouseX = 0, lastMouseY = 0;
    bool isPressed = false;
    Uint32 pressTime = 0;
    SDL_TimerID timerId = -1;
    int listHeight;
    int fontSize;
    bool isPopup;
    int padMargin = 4;  // pixels on each side of the pad
    int roundedBackground = 0;
    bool isScrollable = false;
    int cellHeight;  // logical; 0 = 25
    SDL_Color highlightColor;
    GUI_View* scrollPad = nullptr;
    const char** items = nullptr;
    int scrollTarget = 0, scrollProgress = 0;
    bool isDragging = false;

    GUI_List(GUI_View* parent, const char** items, int count, int x, int y, int w, int h, int cellHeight, bool isPopup,
             SelectFunction onSelect = nullptr, int fontSize = 0);
    GUI_List(GUI_View* parent, const char** items, int count, int x, int y, int w, int h, int cellHeight, bool isPopup,
             SelectFunction onSelect, std::function<void(GUI_ListCell*)> onDrawCell, int fontSize);
    ~GUI_List() override;

    void setCells(const char** items, int count);
    GUI_ListCell* addCell(const char* title);
    GUI_ListCell* insertCellAtIndex(const char* title, int index);
    void deleteCellAtIndex(int index);
    void deleteAll();
    // Selects as the user does: scrolls the row into view and calls onSelect.
    void selectChanged(int index);
    // The same without onSelect; -1 clears the selection.
    void setSelectedIndex(int index);
    // Starts an animated scroll of the pad by `offset` pixels (positive: rows move down).
    void setTarget(int offset);
    int getSize() const { return static_cast<int>(cells.size()); }
    GUI_ListCell* getCellAtIndex(int index);
    GUI_ListCell* getCell(int tag);
    int getCellIndex(GUI_ListCell* cell);
    void setEnable(int index, bool enabled);
    int setCheck(int tag);
    void setHighlightColor(SDL_Color colour);
    void setReverseList(bool reverse) { reverseList = reverse; }

    void updateSubLayout() override;
    bool handleEvents(SDL_Event* event) override;
    void draw() override;
    void show() override;
    void hide() override;

private:
    int rowHeight() const;
    int rowWidthUnits() const;
    GUI_View* pad();
    void sizePad(int heightUnits);
    void applyHeightRuleAndScrollTest();
    void dismiss();
    GUI_ListCell* rowAt(int x, int y, GUI_View** inner);
    void animateScroll();
    void keepPadInside(bool wheel);
    // The pointer has left the press point by more than kDragThreshold.
    bool movedBeyondDrag(int x, int y) const;
    // A press or release on a view inside a row goes to that view.
    void forwardToRowView(GUI_View* inner, SDL_Event* event);
    bool handlePress(SDL_Event* event, int x, int y);
    bool handleMotion(SDL_Event* event, int x, int y);
    bool handleRelease(SDL_Event* event, int x, int y);
    bool handleWheel(SDL_Event* event);
    GUI_ListCell* makeRow(const char* title, int y, int height);
};
