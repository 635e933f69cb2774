/*
 * Scrolls one content view, inner, vertically by dragging it. Children added to the scroll view go
 * into inner. Events for the children pass through handleEvents: a press is captured and stored
 * instead of delivered, motion beyond a small threshold moves inner, and keepContentInPlace clamps
 * inner after each move. A release without a drag replays the stored press and then the release,
 * so the children still see a click. The press state lives in file-level variables shared by all
 * scroll views.
 */
#include "toolkit/widgets/GUI_ScrollView.h"

#include <cstdlib>

#include "engine/core/GUI_Log.h"
#include "toolkit/widgets/GUI_MainLoop.h"

namespace {
constexpr unsigned int kBackground = 0xE8E8E8FF;
// One drag at a time, guarded by the mouse capture.
int pressX = 0, pressY = 0;
int lastX = 0, lastY = 0;
bool draggingContent = false;
SDL_Event pressEvent;
}  // namespace

GUI_ScrollView::GUI_ScrollView(GUI_View* parent, const char* title, int x, int y, int w, int h)
    : GUI_View(parent, title, x, y, w, h, cWhite) {
    backgroundColor = sdl_color(kBackground);
    // It drags its content, not itself: a view drag would swallow the
    // release that completes a click on a child.
    draggable = false;
    // inner is set only after this view exists, so while it is being built, add_child still takes
    // the base path.
    auto* content = new GUI_View(this, "_inner", 0, 0, -1, 0, cWhite);
    content->setLayout(GUI_LayoutVertical);
    content->setBorder(0);
    inner = content;
}

GUI_ScrollView::~GUI_ScrollView() {
    if (inner != nullptr) {
        // The content's children are removed first. The capture is cleared so no later event is
        // routed to this view.
        inner->remove_all_children();
    }
    if (GUI_mouseCapturedWindow == this) {
        GUI_mouseCapturedWindow = nullptr;
    }
}

void GUI_ScrollView::add_child(GUI_View* child) {
    if (inner != nullptr) {
        inner->add_child(child);
    } else {
        GUI_View::add_child(child);
    }
}

void GUI_ScrollView::remove_child(GUI_View* child) {
    if (child == inner) {
        GUI_View::remove_child(child);
        // Without inner, add_child and remove_child act on the scroll view itself.
        inner = nullptr;
    } else if (child->parent == this || inner == nullptr) {
        GUI_View::remove_child(child);
    } else {
        inner->remove_child(child);
    }
    updateLayout();
}

void GUI_ScrollView::remove_all_children() {
    if (inner != nullptr) {
        inner->remove_all_children();
        return;
    }
    GUI_View::remove_all_children();
}

// Needs inner to be non-null. The content's top never sits below the view's top; taller content
// never ends above the view's bottom; shorter content stays at the top. For a view 200 high with
// content 500 at y -350, the bottom at 150 moves down by 50, to y -300.
void GUI_ScrollView::keepContentInPlace() {
    if (inner->position.y > 0) {
        inner->move(0, -inner->position.y);
    } else if (inner->area.h > area.h && inner->position.y + inner->area.h < area.h) {
        inner->move(0, area.h - (inner->position.y + inner->area.h));
    } else if (inner->area.h <= area.h && inner->position.y < 0) {
        inner->move(0, -inner->position.y);
    }
}

bool GUI_ScrollView::handleEvents(SDL_Event* event) {
    if (!isVisible()) {
        return false;
    }
    int x = 0;
    int y = 0;
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            // The press is not passed on yet: it is kept so a release can replay it as a click,
            // and the capture routes the following motion here.
            GUI_ScaledMousePosition(event, pressX, pressY);
            GUI_mouseCapturedWindow = this;
            pressEvent = *event;
            draggingContent = false;
            return false;
        case SDL_MOUSEMOTION:
            if (GUI_mouseCapturedWindow != this || inner == nullptr) {
                return false;
            }
            GUI_ScaledMousePosition(event, x, y);
            // Before a drag starts, the offset is measured from the press; after that, from the
            // last motion. With a press at y 100, motion to 104 moves nothing, and motion to 106
            // moves the content by 6 and starts the drag.
            if (draggingContent) {
                inner->move(0, y - lastY);
            } else if (std::abs(y - pressY) > kDragThreshold) {
                inner->move(0, y - pressY);
                draggingContent = true;
            }
            keepContentInPlace();
            lastX = x;
            lastY = y;
            log(GUI_LOGLEVEL_NOTICE, "", "Parent Clip: %i, %i, %i, %i", area.x, area.y, area.w, area.h);
            log(GUI_LOGLEVEL_NOTICE, "", "Inner Clip: %i, %i, %i, %i", inner->area.x, inner->area.y, inner->area.w,
                           inner->area.h);
            return false;
        case SDL_MOUSEBUTTONUP:
            GUI_ScaledMousePosition(event, x, y);
            if (GUI_mouseCapturedWindow == this) {
                GUI_mouseCapturedWindow = nullptr;
                // A click needs no drag and a release within kClickSlack of the press: a press at
                // 100 released at 105 without a drag neither scrolls nor clicks.
                if (!draggingContent && std::abs(y - pressY) <= kClickSlack) {
                    SDL_Event press = pressEvent;
                    // A copy of the stored press goes first, so the children see the press and the
                    // release in order.
                    GUI_View::handleEvents(&press);
                    GUI_View::handleEvents(event);
                }
            } else {
                GUI_View::handleEvents(event);
            }
            draggingContent = false;
            return false;
        default:
            GUI_View::handleEvents(event);
            return false;
    }
}
