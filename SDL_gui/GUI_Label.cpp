/*
 * A text view that sizes itself around its title texture and an optional icon. The constructor and
 * the setters store the title, padding or font size and then call updateSubLayout. That call works
 * out the content size and grows the area unless a width or height was requested. It then places
 * the icon and title by the alignment flags, and asks the parent to lay out again only when the
 * size changed.
 */
#include "GUI_Label.h"

#include <algorithm>

#include "GUI_WindowGlobals.h"

namespace {
// Padding of every label, logical units on each side.
constexpr int kLabelPadding = 2;
}  // namespace

GUI_Label::GUI_Label(GUI_View* parent, const char* title, int x, int y, int w, int h, SDL_Color colour,
                     int alignment, int size)
    : GUI_View(parent, title, x, y, w, h, cClear, nullptr, nullptr) {
    textAlign = alignment;
    titleAlign = alignment;
    fontSize = size;
    draggable = false;
    setBorder(0);
    titleColor = colour;
    textColor = colour;
    // The title texture is made before setPadding, because setPadding runs updateSubLayout, which
    // reads titleRect.
    createTitleTexture(fontSize);
    setPadding(kLabelPadding, kLabelPadding, kLabelPadding, kLabelPadding);
}

GUI_Label* GUI_Label::create(GUI_View* parent, const char* title, int x, int y, int w, int h, int size) {
    // The factory makes black text on white, centred vertically.
    auto* label = new GUI_Label(parent, title, x, y, w, h, cBlack, GUI_AlignCenterVertical, size);
    label->setBackgroundColor(cWhite);
    label->setAlignment(GUI_AlignCenterVertical);
    return label;
}

bool GUI_Label::handleEvents(SDL_Event* event) { return GUI_View::handleEvents(event); }

void GUI_Label::setTitle(std::string text, int size) {
    title = std::move(text);
    // A size of -1 reuses fontSize. A size that is given is not stored, so a later call with -1
    // goes back to the constructor's size.
    createTitleTexture(size == -1 ? fontSize : size);
    updateSubLayout();
}

void GUI_Label::setPadding(int top, int right, int bottom, int left) {
    padding[0] = top;
    padding[1] = right;
    padding[2] = bottom;
    padding[3] = left;
    updateSubLayout();
}

void GUI_Label::updateSubLayout() {
    const int s = GUI_scale;
    const int tw = titleTexture != nullptr ? titleRect.w : 0;
    const int th = titleTexture != nullptr ? titleRect.h : 0;
    int cw = std::max(tw, minWidth);
    int ch = std::max(th, minHeight);
    int iconPart = 0;
    if (icon != nullptr) {
        // The gap counts only when there is title text. Example: icon 16 wide, title 40, iconGap
        // 4, scale 2 gives iconPart 16 + 8 = 24 and cw 64.
        iconPart = iconRect.w + (tw > 0 ? iconGap * s : 0);
        // An icon taller than the title raises the content height to the icon's height.
        if (th < iconRect.h) {
            ch += iconRect.h - th;
        }
        cw += iconPart;
    }
    bool changed = false;
    // A requested size of 0 means the label sizes itself. Padding is in logical units, so it is
    // scaled: cw 64 with 2 + 2 padding at scale 2 gives width 72.
    if (requestedWidth == 0) {
        const int width = cw + (padding[1] + padding[3]) * s;
        changed |= width != area.w;
        area.w = width;
    }
    if (requestedHeight == 0) {
        const int height = ch + (padding[0] + padding[2]) * s;
        changed |= height != area.h;
        area.h = height;
    }
    // The horizontal flags are tested in order, so centring wins over right alignment when both
    // are set.
    if (titleAlign & GUI_AlignCenterHorizontal) {
        iconRect.x = (area.w - cw) / 2;
        titleRect.x = iconRect.x + iconPart;
    } else if (titleAlign & GUI_AlignRight) {
        // For right alignment the title sits against the right padding, with the icon and its gap
        // to the left of it.
        titleRect.x = area.w - padding[1] * s - tw;
        iconRect.x = titleRect.x - iconRect.w - iconGap * s;
    } else {
        iconRect.x = padding[3] * s;
        titleRect.x = iconRect.x + iconPart;
    }
    if (titleAlign & GUI_AlignCenterVertical) {
        // Vertical centring ignores top and bottom padding, and centres icon and title each on
        // their own height.
        titleRect.y = (area.h - th) / 2;
        iconRect.y = (area.h - iconRect.h) / 2;
    } else if (titleAlign & GUI_AlignBottom) {
        titleRect.y = area.h - th - padding[2] * s;
        iconRect.y = area.h - iconRect.h - padding[2] * s;
    } else {
        titleRect.y = padding[0] * s;
        iconRect.y = padding[0] * s;
    }
    // A parent relayout happens only when an auto-sized dimension actually moved, so a new title
    // of the same size costs no layout pass.
    if (changed && parent != nullptr) {
        parent->updateLayout();
    }
}
