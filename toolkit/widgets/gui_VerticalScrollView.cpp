/*
 * BaseScrollView sends children to innerView once it exists, so content added to the group lands
 * in the scrolled view; before that, add_child and removal fall back to the group's own list.
 * VerticalScrollView creates the inner view, moves it with the mouse wheel, and clamps it to the
 * frame on every paint through its drawCallback.
 */
#include "toolkit/widgets/gui_VerticalScrollView.h"

#include <SDL_mouse.h>

#include "toolkit/widgets/GUI_Theme.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace gui {

BaseScrollView::BaseScrollView(GUI_View* parent, int x, int y, int w, int h)
    : Group(parent, GUI_LayoutVertical, x, y, w, h) {
    setBackgroundColor(defaultTheme.color.controlBackground);
    setBorder(0);
}

BaseScrollView::~BaseScrollView() {
    if (innerView != nullptr) {
        innerView->remove_all_children();
    }
}

void BaseScrollView::add_child(GUI_View* child) {
    if (innerView != nullptr) {
        innerView->add_child(child);
    } else {
        GUI_View::add_child(child);
    }
}

void BaseScrollView::remove_child(GUI_View* child) {
    // Removing the inner view itself resets the pointer, so later children go to the group
    // directly.
    if (child == innerView) {
        GUI_View::remove_child(child);
        innerView = nullptr;
    } else if (child->parent == this || innerView == nullptr) {
        GUI_View::remove_child(child);
    } else {
        innerView->remove_child(child);
    }
    updateLayout();
}

void BaseScrollView::remove_all_children() {
    if (innerView != nullptr) {
        innerView->remove_all_children();
        return;
    }
    GUI_View::remove_all_children();
}

VerticalScrollView::VerticalScrollView(GUI_View* parent, int x, int y, int w, int h)
    : BaseScrollView(parent, x, y, w, h) {
    auto* inner = new GUI_View(this, "_inner", 0, 0, -1, 0, cWhite);
    inner->setLayout(GUI_LayoutVertical);
    inner->setBorder(0);
    inner->draggable = false;
    inner->setBackgroundColor(cClear);
    innerView = inner;
    // Every paint keeps the content inside the frame: its top never below
    // the frame's top, its bottom never above the frame's bottom.
    inner->drawCallback = [this](GUI_View* view) {
        // dx brings the inner view's x back in line with the frame's.
        const int dx = view->area.x == area.x ? 0 : area.x - view->area.x;
        // For example, a position.y of 30 moves the content up by 30, so its top sits at the
        // frame's top.
        int dy = view->position.y > 0 ? -view->position.y : 0;
        // This applies only when the content is taller than the frame. For example, with a frame
        // at y 0 and h 400 and content at y -700 and h 1000, the content's bottom is at 300, so dy
        // = 400 - 300 = 100 moves it down.
        if (view->area.h > area.h && area.y + area.h > view->area.y + view->area.h) {
            dy = (area.y + area.h) - (view->area.y + view->area.h);
        }
        if (dx != 0 || dy != 0) {
            view->move(dx, dy);
        }
    };
    eventHandler = [this](GUI_View*, SDL_Event* event) {
        // The wheel does nothing when the content fits inside the frame.
        if (event->type != SDL_MOUSEWHEEL || innerView == nullptr || innerView->area.h <= area.h) {
            return false;
        }
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        // Mouse coordinates are scaled by GUI_mouseScale before the hit test. Each wheel step
        // moves the content by kWheelStep, so a wheel.y of -2 moves it by -20; the handler never
        // consumes the event.
        if (hitTest(static_cast<int>(x * GUI_mouseScale), static_cast<int>(y * GUI_mouseScale), true) != nullptr) {
            innerView->move(0, kWheelStep * event->wheel.y);
        }
        return false;
    };
}

}  // namespace gui
