/*
 * Builds a borderless, non-draggable view with a clear base background and keeps its size and the
 * placement of its title and icon in step. setTitle and setPadding both end in updateSubLayout.
 * That call fits the area through fitToContent, places the content horizontally by alignment and
 * vertically through placeVertically. It asks the parent to lay out again only when the fitted
 * size changed.
 */
#include "toolkit/widgets/GUI_Label.h"

#include <algorithm>

#include "toolkit/widgets/GUI_WindowGlobals.h"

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
    // The title texture exists before setPadding, so that call's layout pass measures the real
    // title.
    createTitleTexture(fontSize);
    setPadding(kLabelPadding, kLabelPadding, kLabelPadding, kLabelPadding);
}

GUI_Label* GUI_Label::create(GUI_View* parent, const char* title, int x, int y, int w, int h, int size) {
    auto* label = new GUI_Label(parent, title, x, y, w, h, cBlack, GUI_AlignCenterVertical, size);
    label->setBackgroundColor(cWhite);
    label->setAlignment(GUI_AlignCenterVertical);
    return label;
}

bool GUI_Label::handleEvents(SDL_Event* event) { return GUI_View::handleEvents(event); }

void GUI_Label::setTitle(std::string text, int size) {
    title = std::move(text);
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

GUI_Label::ContentBox GUI_Label::fitToContent() {
    const int s = GUI_scale;
    ContentBox box;
    // Padding and the icon gap are logical units multiplied by GUI_scale; the title and icon sizes
    // are already pixels. For example, a 40x20 title with no icon and padding 2 at scale 2 fits to
    // 48x28.
    box.titleWidth = titleTexture != nullptr ? titleRect.w : 0;
    box.titleHeight = titleTexture != nullptr ? titleRect.h : 0;
    box.contentWidth = std::max(box.titleWidth, minWidth);
    box.contentHeight = std::max(box.titleHeight, minHeight);
    if (icon != nullptr) {
        // The gap is only counted when there is a title, so an icon-only label is exactly the icon
        // plus padding.
        box.iconPart = iconRect.w + (box.titleWidth > 0 ? iconGap * s : 0);
        if (box.titleHeight < iconRect.h) {
            box.contentHeight += iconRect.h - box.titleHeight;
        }
        box.contentWidth += box.iconPart;
    }
    // Only a dimension requested as 0 is fitted; a fixed dimension keeps its area and is not
    // marked changed.
    if (requestedWidth == 0) {
        const int width = box.contentWidth + (padding[1] + padding[3]) * s;
        box.changed |= width != area.w;
        area.w = width;
    }
    if (requestedHeight == 0) {
        const int height = box.contentHeight + (padding[0] + padding[2]) * s;
        box.changed |= height != area.h;
        area.h = height;
    }
    return box;
}

void GUI_Label::placeVertically(const ContentBox& box) {
    const int s = GUI_scale;
    if (titleAlign & GUI_AlignCenterVertical) {
        titleRect.y = (area.h - box.titleHeight) / 2;
        iconRect.y = (area.h - iconRect.h) / 2;
    } else if (titleAlign & GUI_AlignBottom) {
        titleRect.y = area.h - box.titleHeight - padding[2] * s;
        iconRect.y = area.h - iconRect.h - padding[2] * s;
    } else {
        titleRect.y = padding[0] * s;
        iconRect.y = padding[0] * s;
    }
}

void GUI_Label::updateSubLayout() {
    const int s = GUI_scale;
    const ContentBox box = fitToContent();
    if (titleAlign & GUI_AlignCenterHorizontal) {
        // The icon and title are centred as one block. For example, area 100 and content 60 put
        // the icon at 20 and the title at 20 plus the icon's share.
        iconRect.x = (area.w - box.contentWidth) / 2;
        titleRect.x = iconRect.x + box.iconPart;
    } else if (titleAlign & GUI_AlignRight) {
        titleRect.x = area.w - padding[1] * s - box.titleWidth;
        // The icon sits left of the right-aligned title, with the gap always applied here.
        iconRect.x = titleRect.x - iconRect.w - iconGap * s;
    } else {
        iconRect.x = padding[3] * s;
        titleRect.x = iconRect.x + box.iconPart;
    }
    placeVertically(box);
    // Same-size updates stop here, so repeated setTitle calls do not cascade into parent layouts.
    if (box.changed && parent != nullptr) {
        parent->updateLayout();
    }
}
