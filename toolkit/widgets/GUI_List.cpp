/*
 * Shows rows as GUI_ListCell children of an inner scroll pad, which is taller than the list when
 * it scrolls; scrolling only moves the pad. setCells builds the rows from a string array. addCell,
 * insertCellAtIndex and deleteCellAtIndex edit one row at a time, keeping each row's tag equal to
 * its index and shifting neighbours by a row height. handleEvents splits mouse input into press,
 * motion, release and wheel: a drag or the wheel scrolls, hover or press set selectedIndex, and a
 * release on a row reports through onSelect. A popup list holds GUI_mouseCapturedWindow while
 * shown and dismisses itself on a release outside.
 */
#include "toolkit/widgets/GUI_List.h"

#include <SDL_mouse.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/GUI_Log.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr int kDefaultRowHeight = 25;    // logical
constexpr int kSeparatorHeight = 10;     // logical
constexpr int kScrollAllowance = 4;      // logical, the scroll bar's share of a row's width
constexpr unsigned int kListBackground = 0x1F1F1F88;
constexpr unsigned int kListOutline = 0x1F1F1FFF;
constexpr unsigned int kHighlight = 0x2D89F9FF;
constexpr int kRoundedRadius = 8;        // pixels
constexpr int kTrackWidth = 11;          // logical
constexpr int kThumbWidth = 8;           // logical
constexpr int kThumbHeight = 24;         // logical
constexpr int kThumbInset = 9;           // logical, from the right edge
constexpr int kWheelStep = 16;           // pixels per notch
constexpr double kScrollEase = 0.1;      // share of the remaining scroll per frame
constexpr char kHiddenMarker = 0x10;     // an item starting with it shows the rest

// The time of the latest press on any list: a press on one list and a
// release on another are timed together.
float prevTouchInMS = 0;

}  // namespace

GUI_List::GUI_List(GUI_View* parent, const char** itemList, int count, int x, int y, int w, int h, int rowUnits,
                   bool popup, SelectFunction select, int size)
    : GUI_View(parent, "List", x, y, w, h, cClear),
      onSelect(std::move(select)),
      cellCount(count),
      listHeight(h),
      fontSize(size),
      isPopup(popup),
      cellHeight(rowUnits),
      highlightColor(sdl_color(kHighlight)),
      items(itemList) {
    setCells(itemList, count);
    setBorder(1);
    setBackgroundColor(sdl_color(kListBackground));
}

GUI_List::GUI_List(GUI_View* parent, const char** itemList, int count, int x, int y, int w, int h, int rowUnits,
                   bool popup, SelectFunction select, std::function<void(GUI_ListCell*)> drawCell, int size)
    : GUI_View(parent, "CustomList", x, y, w, h, cClear),
      onSelect(std::move(select)),
      cellCount(count),
      onDrawCell(std::move(drawCell)),
      listHeight(h),
      fontSize(size),
      isPopup(popup),
      cellHeight(rowUnits),
      highlightColor(sdl_color(kHighlight)),
      items(itemList) {
    setBorder(1);
    if (count > 0) {
        setCells(itemList, count);
    }
}

// The capture is released so the global never points at a deleted list. cells.clear() drops only
// the pointer vector.
GUI_List::~GUI_List() {
    if (timerId != -1) {
        SDL_RemoveTimer(timerId);
    }
    cells.clear();
    if (GUI_mouseCapturedWindow == this) {
        GUI_mouseCapturedWindow = nullptr;
    }
}

// A cellHeight of 0 means the 25-unit default.
int GUI_List::rowHeight() const { return cellHeight != 0 ? cellHeight : kDefaultRowHeight; }

// The width is divided by the scale while the allowance is multiplied by it. For example, a
// 300-pixel scrollable list at scale 2 gives 150 - 8 = 142 units.
int GUI_List::rowWidthUnits() const {
    const int allowance = isScrollable ? kScrollAllowance * GUI_scale : 0;
    return area.w / GUI_scale - allowance;
}

// Created on first use, with a clear background and free alignment.
GUI_View* GUI_List::pad() {
    if (scrollPad == nullptr) {
        scrollPad = GUI_View::create(this, "ScrollPad", 0, 0, 0, 0);
        scrollPad->setBackgroundColor(cClear);
        scrollPad->setAlignment(GUI_AlignFree);
    }
    return scrollPad;
}

// The pad is 2·padMargin pixels wider than the list. Its height is given in units and stored both
// in pixels and as the requested size.
void GUI_List::sizePad(int heightUnits) {
    GUI_View* p = pad();
    p->area.w = area.w + 2 * padMargin;
    p->area.h = heightUnits * GUI_scale;
    p->requestedWidth = p->area.w / GUI_scale;
    p->requestedHeight = heightUnits;
}

// With listHeight 0 the list grows to hold every row; for example, 4 rows of 25 at scale 2 gives
// 200 pixels. It scrolls only when the pad is taller than the list, so this must follow sizePad.
void GUI_List::applyHeightRuleAndScrollTest() {
    if (listHeight == 0) {
        area.h = rowHeight() * cellCount * GUI_scale;
    }
    isScrollable = scrollPad != nullptr && scrollPad->area.h > area.h;
    GUI_LogVerbose("GUI_List", isScrollable ? "GUI_List will scrollable" : "GUI_List not scrollable");
}

// Unlike setCells, this parents the row under the pad through its constructor.
GUI_ListCell* GUI_List::makeRow(const char* titleText, int y, int height) {
    auto* row = new GUI_ListCell(pad(), titleText, 0, y, rowWidthUnits(), height, false, fontSize);
    row->highlightColor = highlightColor;
    row->draggable = false;
    row->setAlignment(GUI_AlignFree);
    row->isScrollable = isScrollable;
    return row;
}

// Disabled while rebuilding. Separators are counted first so the new pad gets its final height
// before any row is built. For example, 5 items with 1 separator and 25-unit rows give 4·25 + 10 =
// 110 units. The old pad is deleted together with its rows.
void GUI_List::setCells(const char** itemList, int count) {
    disable();
    items = itemList;
    cellCount = count;
    cells.clear();
    int separators = 0;
    for (int i = 0; i < count; ++i) {
        if (itemList != nullptr && itemList[i] != nullptr && std::strcmp(itemList[i], GUI_ListSeparator) == 0) {
            ++separators;
        }
    }
    if (scrollPad != nullptr) {
        delete scrollPad;
        scrollPad = nullptr;
    }
    sizePad(rowHeight() * (count - separators) + kSeparatorHeight * separators);
    applyHeightRuleAndScrollTest();
    int y = 0;
    for (int i = 0; i < count; ++i) {
        const char* item = itemList != nullptr ? itemList[i] : nullptr;
        // The build stops at the first null or empty item; rows built before it are kept.
        if (item == nullptr || item[0] == '\0') {
            GUI_LogError("GUI_List::setCells()") << "item " << i << " is empty";
            break;
        }
        const bool separator = std::strcmp(item, GUI_ListSeparator) == 0;
        const int height = separator ? kSeparatorHeight : rowHeight();
        // Rows are made apart and adopted without a layout pass each, so that a
        // list of thousands of rows is built in linear time.
        auto* row = new GUI_ListCell(nullptr, item[0] == kHiddenMarker ? item + 1 : item, 0, y, rowWidthUnits(),
                                     height, false, fontSize);
        row->highlightColor = highlightColor;
        row->draggable = false;
        row->align = GUI_AlignFree;
        row->isScrollable = isScrollable;
        pad()->adoptChild(row);
        // Tags are item indices, and the selection code treats a tag as a position in cells.
        row->tag = i;
        if (onDrawCell) {
            row->drawCallback = [this](GUI_View* view) { onDrawCell(static_cast<GUI_ListCell*>(view)); };
        }
        GUI_LogVerbose("GUI_List") << "cell " << item;
        cells.push_back(row);
        y += height;
    }
    if (isPopup) {
        GUI_mouseCapturedWindow = this;
    }
    enable();
}

// Appends one row. In reverse order the new row goes at y 0 and every other row moves down by its
// height, so the newest is on top. The pad height here counts cellCount full rows, with no
// separator heights.
GUI_ListCell* GUI_List::addCell(const char* titleText) {
    disable();
    ++cellCount;
    sizePad(rowHeight() * cellCount);
    applyHeightRuleAndScrollTest();
    const int existing = static_cast<int>(cells.size());
    GUI_ListCell* row = makeRow(titleText, reverseList ? 0 : existing * rowHeight(), rowHeight());
    row->setBackgroundColor(cRed);
    row->tag = existing;
    // A normal list always gets a callback; a reversed one only when onDrawCell is set.
    if (!reverseList || onDrawCell) {
        row->drawCallback = [this](GUI_View* view) {
            if (onDrawCell) {
                onDrawCell(static_cast<GUI_ListCell*>(view));
            }
        };
    }
    cells.push_back(row);
    for (GUI_ListCell* cell : cells) {
        cell->area.w = row->area.w;
        if (reverseList && cell != row) {
            cell->move(0, row->area.h);
        }
    }
    if (isPopup) {
        GUI_mouseCapturedWindow = this;
    }
    enable();
    return row;
}

// Valid indices run from 0 to the current size inclusive; any other index returns nullptr with no
// change. Example in normal order: 3 rows, insert at 1. The new row goes at y 25 units, and the
// old rows at 1 and 2 become tags 2 and 3 and move down one row. In reverse order the row goes at
// (size - index) rows, and the rows before the index move instead.
GUI_ListCell* GUI_List::insertCellAtIndex(const char* titleText, int index) {
    const int before = static_cast<int>(cells.size());
    if (index < 0 || index > before) {
        return nullptr;
    }
    disable();
    ++cellCount;
    sizePad(rowHeight() * cellCount);
    applyHeightRuleAndScrollTest();
    const int y = reverseList ? (before - index) * rowHeight() : index * rowHeight();
    GUI_ListCell* row = makeRow(titleText, y, rowHeight());
    row->tag = index;
    row->drawCallback = [this](GUI_View* view) {
        if (onDrawCell) {
            onDrawCell(static_cast<GUI_ListCell*>(view));
        }
    };
    cells.insert(cells.begin() + index, row);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        GUI_ListCell* cell = cells[static_cast<size_t>(i)];
        if (cell == row) {
            continue;
        }
        const bool shifts = reverseList ? i < index : i > index;
        if (reverseList || i > index) {
            cell->tag = i;
            cell->area.w = row->area.w;
        }
        if (shifts) {
            cell->move(0, row->area.h);
        }
    }
    enable();
    return row;
}

// Closes the row, shifts the rows after it (before it in reverse order) up by its pixel height and
// renumbers every tag. It then selects the row now at that index, clamped to the last, which fires
// onSelect. For example, deleting index 2 of 3 selects index 1.
void GUI_List::deleteCellAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        return;
    }
    disable();
    GUI_ListCell* gone = cells[static_cast<size_t>(index)];
    const int height = gone->area.h;
    gone->close();
    cells.erase(cells.begin() + index);
    cellCount = static_cast<int>(cells.size());
    sizePad(rowHeight() * cellCount);
    applyHeightRuleAndScrollTest();
    for (int i = 0; i < cellCount; ++i) {
        GUI_ListCell* cell = cells[static_cast<size_t>(i)];
        cell->area.w = rowWidthUnits() * GUI_scale;
        cell->tag = i;
        if (reverseList ? i < index : i >= index) {
            cell->move(0, -height);
        }
    }
    enable();
    if (cellCount == 0) {
        selectedIndex = -1;
    } else {
        selectChanged(std::min(std::max(index, 0), cellCount - 1));
    }
    // When the list stops scrolling with the pad still scrolled up, an animated scroll takes it
    // back by the offset.
    if (!isScrollable && scrollPad != nullptr && scrollPad->area.y < area.y) {
        setTarget(area.y - scrollPad->area.y);
    }
}

// The pad and its position are kept and only emptied, so later additions reuse it.
void GUI_List::deleteAll() {
    cells.clear();
    cellCount = 0;
    selectedIndex = -1;
    isScrollable = false;
    if (scrollPad != nullptr) {
        scrollPad->remove_all_children();
        scrollPad->area.h = 0;
        scrollPad->setPosition(0, 0);
    }
}

// An index out of range only clears the selection when the list is empty. Disabled rows and
// separators cannot be chosen. onSelect runs after the selection is set, with the row's title and
// index.
void GUI_List::selectChanged(int index) {
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        if (cells.empty()) {
            selectedIndex = -1;
        }
        return;
    }
    GUI_ListCell* row = cells[static_cast<size_t>(index)];
    if (!row->isEnabled || row->isSeparator) {
        return;
    }
    setSelectedIndex(index);
    if (onSelect) {
        onSelect(this, row->title.c_str(), index);
    }
}

// -1 clears the selection. A valid row outside the visible area becomes an animated scroll target.
// For example, a row ending 10 pixels below the list gives a target of -10, which moves the pad
// up.
void GUI_List::setSelectedIndex(int index) {
    if (index == -1) {
        selectedIndex = -1;
        return;
    }
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        return;
    }
    GUI_ListCell* row = cells[static_cast<size_t>(index)];
    if (!row->isEnabled || row->isSeparator) {
        return;
    }
    selectedIndex = index;
    if (scrollPad != nullptr) {
        const int rowBottom = row->area.y + row->area.h;
        const int listBottom = area.y + area.h;
        if (rowBottom >= listBottom) {
            setTarget(listBottom - rowBottom);
        }
        if (row->area.y < area.y) {
            setTarget(area.y - row->area.y);
        }
    }
}

void GUI_List::setTarget(int offset) {
    scrollTarget = offset;
    scrollProgress = 0;
}

GUI_ListCell* GUI_List::getCellAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        return nullptr;
    }
    return cells[static_cast<size_t>(index)];
}

// Returns the first row with that tag, or null. setEnable relies on tags matching indices.
GUI_ListCell* GUI_List::getCell(int tagValue) {
    for (GUI_ListCell* cell : cells) {
        if (cell->tag == tagValue) {
            return cell;
        }
    }
    return nullptr;
}

int GUI_List::getCellIndex(GUI_ListCell* cell) {
    const auto found = std::find(cells.begin(), cells.end(), cell);
    return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
}

void GUI_List::setEnable(int index, bool enabled) {
    if (index < 0 || index >= cellCount) {
        return;
    }
    if (GUI_ListCell* cell = getCell(index)) {
        cell->isEnabled = enabled;
    }
}

// Exactly the rows whose tag matches are checked and all others unchecked. It returns the position
// of the last checked row, or -1.
int GUI_List::setCheck(int tagValue) {
    int checked = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->isChecked = cells[i]->tag == tagValue;
        if (cells[i]->isChecked) {
            checked = static_cast<int>(i);
        }
    }
    return checked;
}

void GUI_List::setHighlightColor(SDL_Color colour) {
    highlightColor = colour;
    for (int i = 0; i < cellCount && i < static_cast<int>(cells.size()); ++i) {
        cells[static_cast<size_t>(i)]->highlightColor = colour;
    }
}

// Without a pad this is the base layout. Otherwise the pad is resized to one row height per cell,
// with no separator heights, and put back at the top when the list no longer scrolls.
void GUI_List::updateSubLayout() {
    if (scrollPad == nullptr) {
        GUI_View::updateSubLayout();
        return;
    }
    disable();
    cellCount = static_cast<int>(cells.size());
    sizePad(rowHeight() * cellCount);
    applyHeightRuleAndScrollTest();
    if (!isScrollable) {
        scrollPad->setPosition(0, 0);
    }
    for (GUI_ListCell* cell : cells) {
        cell->area.w = rowWidthUnits() * GUI_scale;
    }
    if (isPopup) {
        GUI_mouseCapturedWindow = this;
    }
    enable();
}

void GUI_List::show() {
    if (isPopup) {
        GUI_mouseCapturedWindow = this;
    }
    GUI_View::show();
}

void GUI_List::hide() {
    if (isPopup && GUI_mouseCapturedWindow == this) {
        GUI_mouseCapturedWindow = nullptr;
    }
    GUI_View::hide();
}

// Each frame moves a tenth of the remaining distance, rounded away from zero, so it advances at
// least one pixel and ends exactly on the target. For example, a target of 50 moves by 5, then 5
// (4.5 rounded up), and so on.
void GUI_List::animateScroll() {
    if (scrollPad == nullptr || scrollProgress == scrollTarget) {
        return;
    }
    const double remaining = (scrollTarget - scrollProgress) * kScrollEase;
    const int step = static_cast<int>(scrollTarget < scrollProgress ? std::floor(remaining) : std::ceil(remaining));
    scrollProgress += step;
    scrollPad->move(0, step);
}

void GUI_List::draw() {
    animateScroll();
    GUI_View::draw();
    // The background is drawn after the base draw, either rounded or square with an outline when a
    // border is set.
    if (roundedBackground != 0) {
        GUI_FillRoundRect(0, 0, area.w, area.h, kRoundedRadius, backgroundColor);
    } else {
        GUI_FillRect(0, 0, area.w, area.h, backgroundColor);
        if (border != 0) {
            GUI_DrawRect(0, 0, area.w, area.h, sdl_color(kListOutline));
        }
    }
    // Each frame copies selectedIndex into the rows' isSelected flags, so hover and selection
    // highlight without touching the rows elsewhere.
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->isSelected = static_cast<int>(i) == selectedIndex;
    }
    if (!isScrollable || scrollPad == nullptr) {
        return;
    }
    const int s = GUI_scale;
    const int trackX = area.w - kTrackWidth * s;
    GUI_FillRect(trackX, 0, kTrackWidth * s, area.h, SDL_Color{240, 240, 240, 255});
    GUI_DrawLine(trackX, 0, trackX, area.h, sdl_color(0xDFDFDFFF));
    // The thumb's offset follows the pad's scrolled distance over its travel, kept between s and
    // the bottom minus the thumb. For example, a 200-pixel list over a 600-pixel pad scrolled 200
    // puts the thumb at 200·200/400 = 100. The 64-bit product avoids overflow on long lists.
    const int travel = scrollPad->area.h - area.h;
    int thumbY = travel > 0 ? static_cast<int>(static_cast<long long>(area.h) * std::abs(scrollPad->area.y - area.y) / travel) : 0;
    thumbY = std::max(std::min(thumbY, area.h - kThumbHeight * s - s), s);
    GUI_FillRoundRect(area.w - kThumbInset * s, thumbY, kThumbWidth * s, kThumbHeight * s, 4 * s - 1,
                      sdl_color(0xC0C0C0FF));
}

// With closeOnDismiss the list closes, after releasing the capture. Otherwise it only hides, and
// hide releases a popup's capture.
void GUI_List::dismiss() {
    if (closeOnDismiss) {
        if (GUI_mouseCapturedWindow == this) {
            GUI_mouseCapturedWindow = nullptr;
        }
        close();
    } else {
        hide();
    }
}

// The row under the point; `inner` gets a view inside that row when one is hit.
GUI_ListCell* GUI_List::rowAt(int x, int y, GUI_View** inner) {
    *inner = nullptr;
    // A hit on the row itself gives no inner view. A hit on a direct child of a row returns that
    // child in inner; deeper views match no row.
    if (scrollPad == nullptr) {
        return nullptr;
    }
    GUI_View* hit = scrollPad->hitTest(x, y, true);
    for (GUI_ListCell* cell : cells) {
        if (hit == cell) {
            return cell;
        }
        if (hit != nullptr && hit->parent == cell) {
            *inner = hit;
            return cell;
        }
    }
    return nullptr;
}

// Keeps the pad's top from going below the list's top and its bottom from going above the list's
// bottom. For a wheel scroll on a pad shorter than the list, the top is pinned instead.
void GUI_List::keepPadInside(bool wheel) {
    const int padTop = scrollPad->area.y;
    const int padBottom = padTop + scrollPad->area.h;
    if (padTop > area.y) {
        scrollPad->move(0, area.y - padTop);
    } else if (padBottom < area.y + area.h) {
        if (wheel && scrollPad->area.h < area.h) {
            scrollPad->move(0, area.y - padTop);
        } else {
            scrollPad->move(0, area.y + area.h - padBottom);
        }
    }
}

// A move of more than kDragThreshold on either axis counts.
bool GUI_List::movedBeyondDrag(int x, int y) const {
    return std::abs(x - lastMouseX) > kDragThreshold || std::abs(y - lastMouseY) > kDragThreshold;
}

void GUI_List::forwardToRowView(GUI_View* inner, SDL_Event* event) {
    inner->handleEvents(event);
    // A popup list keeps the mouse whatever the row's view did with it.
    if (isPopup) {
        GUI_mouseCapturedWindow = this;
    }
}

// The press time goes into the shared prevTouchInMS. A press outside a popup is consumed with no
// effect. A non-popup list that scrolls or has noHoverSelect captures the mouse, so the release
// comes back here. A press on a row sets selectedIndex without onSelect; a press on a view inside
// the row goes to that view.
bool GUI_List::handlePress(SDL_Event* event, int x, int y) {
    const Uint32 now = GUI_GetTicks();
    prevTouchInMS = static_cast<float>(now);
    lastMouseX = x;
    lastMouseY = y;
    if (isPopup && hitTest(x, y, true) == nullptr) {
        return true;
    }
    isPressed = true;
    pressTime = now;
    if (!isPopup && (isScrollable || noHoverSelect)) {
        GUI_mouseCapturedWindow = this;
    }
    GUI_View* inner = nullptr;
    if (GUI_ListCell* row = rowAt(x, y, &inner)) {
        if (inner != nullptr) {
            forwardToRowView(inner, event);
        } else {
            selectedIndex = row->tag;
        }
    }
    if (eventHandler) {
        eventHandler(this, event);
    }
    return true;
}

// On a scrollable list, a press moved past the threshold becomes a drag. The drag moves the pad by
// the vertical delta, clamps it and reports onScroll. Without a drag, hovering moves selectedIndex
// (leaving all rows clears it) and calls onHover only when the index changes.
bool GUI_List::handleMotion(SDL_Event*, int x, int y) {
    if (isPressed && isScrollable && movedBeyondDrag(x, y)) {
        isPressed = false;
        isDragging = true;
    }
    if (isDragging && scrollPad != nullptr) {
        scrollPad->move(0, y - lastMouseY);
        const int padTop = scrollPad->area.y;
        if (padTop > area.y) {
            scrollPad->move(0, area.y - padTop);
        } else if (padTop + scrollPad->area.h < area.y + area.h) {
            scrollPad->move(0, area.y + area.h - (padTop + scrollPad->area.h));
        }
        lastMouseX = x;
        lastMouseY = y;
        if (onScroll) {
            onScroll(this);
        }
        return true;
    }
    if (!noHoverSelect) {
        GUI_View* inner = nullptr;
        GUI_ListCell* row = rowAt(x, y, &inner);
        const int hovered = row != nullptr ? row->tag : -1;
        if (hovered != selectedIndex && (row != nullptr || selectedIndex != -1)) {
            selectedIndex = hovered;
            if (onHover) {
                onHover(this);
            }
        }
    }
    return true;
}

// A release outside a popup dismisses it. A release after moving past the drag threshold on a
// scrollable list selects nothing and returns false. On a row, a quick click dismisses a popup
// before selectChanged fires onSelect.
bool GUI_List::handleRelease(SDL_Event* event, int x, int y) {
    isDragging = false;
    if (!isPopup && GUI_mouseCapturedWindow == this) {
        GUI_mouseCapturedWindow = nullptr;
    }
    if (isPopup && hitTest(x, y, true) == nullptr) {
        isPressed = false;
        dismiss();
        return true;
    }
    if (!isPressed) {
        return false;
    }
    if (isScrollable && movedBeyondDrag(x, y)) {
        isPressed = false;
        return false;
    }
    GUI_View* inner = nullptr;
    if (GUI_ListCell* row = rowAt(x, y, &inner)) {
        if (inner != nullptr) {
            forwardToRowView(inner, event);
        } else {
            const int chosen = row->tag;
            if (GUI_GetTicks() - static_cast<Uint32>(prevTouchInMS) <= kQuickClickMs && isPopup) {
                dismiss();
            }
            selectChanged(chosen);
        }
    }
    isPressed = false;
    return true;
}

// The mouse position is scaled into toolkit coordinates. A list that cannot scroll, is disabled,
// hidden or not under the mouse passes the event to the base and returns false. Each notch moves
// the pad kWheelStep times the scaled notch count; for example, one notch at mouse factor 2 moves
// it 32 pixels.
bool GUI_List::handleWheel(SDL_Event* event) {
    int mouseX = 0;
    int mouseY = 0;
    SDL_GetMouseState(&mouseX, &mouseY);
    mouseX = static_cast<int>(mouseX * GUI_mouseScale);
    mouseY = static_cast<int>(mouseY * GUI_mouseScale);
    if (!isScrollable || !isEnable() || !isVisible() || hitTest(mouseX, mouseY, false) == nullptr) {
        GUI_View::handleEvents(event);
        return false;
    }
    if (scrollPad == nullptr) {
        return true;
    }
    scrollPad->move(0, kWheelStep * static_cast<int>(event->wheel.y * GUI_mouseScale));
    keepPadInside(true);
    return true;
}

// A disabled list ignores every event. Mouse button and motion events get scaled coordinates
// before dispatch, and other events go to the base with false returned.
bool GUI_List::handleEvents(SDL_Event* event) {
    if (!isEnable()) {
        return false;
    }
    int x = 0;
    int y = 0;
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            GUI_ScaledMousePosition(event, x, y);
            return handlePress(event, x, y);
        case SDL_MOUSEMOTION:
            GUI_ScaledMousePosition(event, x, y);
            return handleMotion(event, x, y);
        case SDL_MOUSEBUTTONUP:
            GUI_ScaledMousePosition(event, x, y);
            return handleRelease(event, x, y);
        case SDL_MOUSEWHEEL:
            return handleWheel(event);
        default:
            GUI_View::handleEvents(event);
            return false;
    }
}
