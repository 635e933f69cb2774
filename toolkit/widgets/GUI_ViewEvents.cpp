// Painting, hit testing and event dispatch of GUI_View. A view draws in its
// own physical coordinates (the renderer's viewport is its area), clipped to
// its visible part.
#include <SDL_render.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/GUI_Log.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

bool isMouseEvent(Uint32 type) {
    // Wheel and other events skip dispatchMouse and go through the event handler and all the
    // children instead.
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION;
}

bool isSameOrBelow(GUI_View* view, GUI_View* ancestor) {
    // True when the view is the ancestor itself or lies under it; a null view gives false.
    for (; view != nullptr; view = view->parent) {
        if (view == ancestor) {
            return true;
        }
    }
    return false;
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect result{0, 0, 0, 0};
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    // Example: {0, 0, 100, 50} and {80, 40, 50, 50} give {80, 40, 20, 10}. Disjoint rectangles
    // give a width or height of 0.
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    result.x = left;
    result.y = top;
    result.w = std::max(0, right - left);
    result.h = std::max(0, bottom - top);
    return result;
}

void setClip(const GUI_Rect& area, const GUI_Rect& clip) {
    // An empty clip rectangle means "no clipping" to SDL: clip to an
    // off-screen pixel instead so that nothing of a fully hidden view shows.
    if (clip.w <= 0 || clip.h <= 0) {
        const SDL_Rect nothing{-1, -1, 1, 1};
        GUI_SetViewportAndClip(area, &nothing);
    } else {
        GUI_SetViewportAndClip(area, &clip);
    }
}

}  // namespace

bool GUI_View::handleEvents(SDL_Event* event) {
    // Painting comes first, so it reaches views whose input is disabled.
    if (event->type == GUI_EventPaint) {
        return paintPass(event);
    }
    if (event->type >= GUI_EventUser && handleUserEvents(event)) {
        return true;
    }
    // A view with input disabled still swallows the event, so siblings below it and its own
    // children never see it.
    if (!inputEnabled) {
        return true;
    }
    if (isMouseEvent(event->type)) {
        return dispatchMouse(event);
    }
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        this == GUI_TopView) {
        const int width = event->window.data1;
        const int height = event->window.data2;
        log(GUI_LOGLEVEL_NOTICE, "", "Resize: %i, %i", width, height);
        resize(width - margin[1] - margin[3], height - margin[0] - margin[2]);
        updateSubLayout();
        updateLayout();
    }
    if (eventHandler && eventHandler(this, event)) {
        return true;
    }
    // Hidden children too: keys and messages reach every view.
    for (size_t i = children.size(); i-- > 0;) {
        // The size check guards against a handler that removed children during the loop.
        if (i < children.size() && children[i]->handleEvents(event)) {
            return true;
        }
    }
    return false;
}

bool GUI_View::paintPass(SDL_Event* event) {
    if (this == GUI_TopView) {
        // The frame is cleared once, before the root paints.
        GUI_ClearFrameBeforeTopView();
    }
    if (!isVisible()) {
        return false;
    }
    draw();
    // The view counts as painted only after its own draw, which is what makes it hittable.
    uiReady = true;
    // A handler that returns true for paint stops its children and postdraw from painting this
    // frame.
    if (eventHandler && eventHandler(this, event)) {
        return true;
    }
    // Children paint first to last, so the last one ends up on top.
    for (size_t i = 0; i < children.size(); ++i) {
        GUI_View* child = children[i];
        if (child->closeRequested) {
            if (GUI_modalWindow == child) {
                GUI_SetModal(nullptr, true);
            }
            // Capture is released when the captured view is the closing child or anywhere inside
            // it.
            if (isSameOrBelow(GUI_mouseCapturedWindow, child)) {
                GUI_mouseCapturedWindow = nullptr;
            }
            // The deletion takes the child out of children through its destructor.
            delete child;
            // One deletion per parent per frame; the later siblings paint next frame.
            break;
        }
        if (child->handleEvents(event)) {
            return true;
        }
    }
    postdraw();
    return false;
}

bool GUI_View::dispatchMouse(SDL_Event* event) {
    int x = 0;
    int y = 0;
    GUI_ScaledMousePosition(event, x, y);
    // Coordinates are physical window pixels here. On a press, only the topmost visible child
    // whose area contains the pointer is considered; non-recursive hitTest returns the child
    // itself, not a descendant.
    if (event->type == SDL_MOUSEBUTTONDOWN) {
        if (!isVisible()) {
            return false;
        }
        for (size_t i = children.size(); i-- > 0;) {
            if (i >= children.size()) {
                continue;
            }
            GUI_View* hit = children[i]->hitTest(x, y, false);
            if (hit == nullptr) {
                continue;
            }
            if (hit->toTopOnClick) {
                hit->toTop();
            }
            if (hit->handleEvents(event)) {
                return true;
            }
            // An unhandled press on a draggable child starts a drag and captures the mouse for it,
            // so later motion goes to that child.
            if (hit->draggable) {
                hit->dragging = true;
                hit->dragPoint.set(static_cast<short>(x), static_cast<short>(y));
                log(GUI_LOGLEVEL_NOTICE, "", "%s Start draging", hit->title.c_str());
                GUI_mouseCapturedWindow = hit;
                return true;
            }
        }
        if (eventHandler) {
            // This view's own handler sees an unclaimed press, but the press still counts as not
            // consumed.
            eventHandler(this, event);
        }
        return false;
    }
    if (event->type == SDL_MOUSEBUTTONUP && dragging) {
        dragging = false;
        GUI_mouseCapturedWindow = nullptr;
        log(GUI_LOGLEVEL_NOTICE, "", "%s End draging", title.c_str());
        return false;
    }
    if (event->type == SDL_MOUSEMOTION && dragging) {
        // A drag stops following the pointer while the pointer is outside the parent's area.
        if (parent != nullptr && parent->hitTest(x, y, false) == nullptr) {
            return false;
        }
        // The view moves by the pointer's motion since the last event. Example: dragPoint (100,
        // 100) and the pointer at (105, 98) give move(5, -2).
        move(x - dragPoint.x, y - dragPoint.y);
        dragPoint.set(static_cast<short>(x), static_cast<short>(y));
        return true;
    }
    for (size_t i = children.size(); i-- > 0;) {
        if (i >= children.size()) {
            continue;
        }
        GUI_View* hit = children[i]->hitTest(x, y, false);
        if (hit != nullptr && hit->handleEvents(event)) {
            return true;
        }
    }
    if (eventHandler) {
        eventHandler(this, event);
    }
    return false;
}

void GUI_View::computeClip() {
    const SDL_Rect own{0, 0, area.w, area.h};
    if (parent != nullptr) {
        // The parent's clip is shifted into this view's coordinates. Example: parent clip {0, 0,
        // 200, 100}, position (150, 20), area 100 by 100 gives {0, 0, 50, 80}. This needs the
        // parent's clip from earlier in the same frame, which holds because parents paint before
        // their children.
        const SDL_Rect shifted{parent->clip.x - position.x, parent->clip.y - position.y, parent->clip.w,
                               parent->clip.h};
        const SDL_Rect visible = intersection(shifted, own);
        clip.x = visible.x;
        clip.y = visible.y;
        clip.w = visible.w;
        clip.h = visible.h;
    } else {
        clip.x = 0;
        clip.y = 0;
        clip.w = area.w;
        clip.h = area.h;
    }
}

void GUI_View::predraw() {
    if (!isVisible()) {
        return;
    }
    // The viewport becomes this view's area, so all later drawing uses view coordinates.
    computeClip();
    setClip(area, clip);
    clear(nullptr);
}

void GUI_View::draw() {
    if (!isVisible()) {
        return;
    }
    predraw();
    // The icon and the draw callback come before the clip is narrowed, so they may cover the
    // border line.
    drawIcon();
    if (drawCallback) {
        drawCallback(this);
    }
    if (border > 0) {
        drawBorderOutline(borderColor);
        narrowClipInsideBorder();
    }
    if (titleTexture == nullptr || titleColor.a == 0) {
        return;
    }
    if (textSelectionIsSelected()) {
        int first = 0;
        int last = 0;
        textSelectionGetSelectedIndex(first, last);
        // Bytes before textOffset are not in the texture, so the highlight starts at the first
        // shown byte. Example: the title "Hello world" with offset 0 and selection 6 to 11 starts
        // the highlight after the width of "Hello " and makes it as wide as "world".
        first = std::max(first, textOffset);
        TTF_Font* font = GUI_fonts[titleFontSize];
        int selectedWidth = 0;
        int leadWidth = 0;
        if (font != nullptr && last > first && static_cast<size_t>(last) <= title.size()) {
            TTF_SizeUTF8(font, title.substr(first, last - first).c_str(), &selectedWidth, nullptr);
            if (textOffset < first) {
                TTF_SizeUTF8(font, title.substr(textOffset, first - textOffset).c_str(), &leadWidth, nullptr);
            }
        }
        GUI_FillRect(titleRect.x + leadWidth, titleRect.y, selectedWidth, titleRect.h, cTextSelected);
    }
    // A disabled view draws its title in grey, whatever titleColor is.
    drawTitle(isEnable() ? titleColor : cGrey);
}

void GUI_View::postdraw() {
    // A view without children still has its own viewport and clip: only
    // painting children changes them.
    if (!isVisible() || children.empty()) {
        return;
    }
    // Painting children changed the viewport and clip; this restores this view's full visible
    // area, no longer narrowed by the border.
    computeClip();
    setClip(area, clip);
}

void GUI_View::clear(GUI_Rect* rect) {
    if (backgroundColor.a == 0) {
        return;
    }
    const GUI_Rect whole(0, 0, static_cast<unsigned short>(area.w), static_cast<unsigned short>(area.h));
    // A given rectangle is in view coordinates; cornerRadius is logical, so it is scaled.
    const GUI_Rect& target = rect != nullptr ? *rect : whole;
    if (cornerRadius == 0) {
        GUI_FillRect(target.x, target.y, target.w, target.h, backgroundColor);
    } else {
        GUI_FillRoundRect(target.x, target.y, target.w, target.h, cornerRadius * GUI_scale, backgroundColor);
    }
}

void GUI_View::drawIcon() {
    if (icon == nullptr) {
        return;
    }
    // With an iconColor alpha of 0, the texture's current colour mod is left as it is.
    if (iconColor.a != 0) {
        SDL_SetTextureColorMod(icon, iconColor.r, iconColor.g, iconColor.b);
    }
    SDL_RenderCopy(GUI_renderer, icon, nullptr, &iconRect);
}

void GUI_View::drawTitle(SDL_Color tint) {
    SDL_SetTextureColorMod(titleTexture, tint.r, tint.g, tint.b);
    // A blended copy leaves the pixels under fully transparent ones as they
    // were: an unscaled title copies only its inked part and skips the
    // per-pixel work on its empty margins.
    int width = 0;
    int height = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // The ink rectangle is used only when it was measured on this very texture, the texture is
    // drawn unscaled and it blends. An all-transparent title then draws nothing. Example:
    // titleRect at (30, 10) and ink {2, 3, 36, 12} copy to {32, 13, 36, 12}.
    if (titleInkOf == titleTexture &&
        SDL_QueryTexture(titleTexture, nullptr, nullptr, &width, &height) == 0 && width == titleRect.w &&
        height == titleRect.h && SDL_GetTextureBlendMode(titleTexture, &mode) == 0 &&
        mode == SDL_BLENDMODE_BLEND) {
        if (titleInk.w > 0 && titleInk.h > 0) {
            const SDL_Rect target{titleRect.x + titleInk.x, titleRect.y + titleInk.y, titleInk.w, titleInk.h};
            SDL_RenderCopy(GUI_renderer, titleTexture, &titleInk, &target);
        }
        return;
    }
    SDL_RenderCopy(GUI_renderer, titleTexture, nullptr, &titleRect);
}

void GUI_View::drawBorderOutline(SDL_Color colour) {
    if (cornerRadius != 0) {
        // Drawn in view coordinates around the whole area.
        GUI_DrawRoundRect(0, 0, area.w, area.h, cornerRadius * GUI_scale, colour);
    } else {
        GUI_DrawRect(0, 0, area.w, area.h, colour);
    }
}

void GUI_View::narrowClipInsideBorder() {
    // Example: a 100-by-40 view with border 1 keeps {1, 1, 98, 38}, intersected with what is
    // already visible.
    const SDL_Rect inside{border, border, area.w - 2 * border, area.h - 2 * border};
    const SDL_Rect narrowed = intersection(clip, inside);
    clip.x = narrowed.x;
    clip.y = narrowed.y;
    clip.w = narrowed.w;
    clip.h = narrowed.h;
    setClip(area, clip);
}

GUI_View* GUI_View::hitTest(int x, int y, bool recursive) {
    // A view not painted since it was last shown or hidden, or one set to ignore hits, hides its
    // whole subtree from hits.
    if (!isVisible() || !uiReady || ignoreHitTest) {
        return nullptr;
    }
    // x and y are physical window coordinates, compared against area.
    if (x < area.x || x >= area.x + area.w || y < area.y || y >= area.y + area.h) {
        return nullptr;
    }
    if (recursive) {
        // Children are tried from the top of the paint order down, and the deepest hit wins;
        // without recursion the view itself is the answer.
        for (size_t i = children.size(); i-- > 0;) {
            if (GUI_View* hit = children[i]->hitTest(x, y, true)) {
                return hit;
            }
        }
    }
    return this;
}

bool GUI_View::pointerOver(SDL_Event* event) {
    int x = 0;
    int y = 0;
    GUI_ScaledMousePosition(event, x, y);
    // True for any shown, painted view under the pointer at this view or below it.
    return hitTest(x, y, true) != nullptr;
}
