/*
 * Builds, owns, places and queries the views of the widget tree. The constructor turns logical
 * geometry into physical pixels and attaches the view to its parent, whose add_child lays the
 * parent out again. The destructor detaches the view, runs destroyCallback and deletes the
 * children; each child's destructor takes it out of this view's list. Moves shift area (window
 * coordinates) and position (relative to the parent) together, and getters divide by GUI_scale to
 * give logical units back. Showing a view lays out its shown descendants whose layout waited while
 * they were hidden, and the title is rendered once into a texture whose inked part is measured for
 * drawing.
 */
#include "toolkit/widgets/GUI_View.h"

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

// The smallest rectangle holding every pixel of `surface` whose alpha is not
// 0; the whole surface when it has no alpha channel or cannot be read.
SDL_Rect inkBounds(SDL_Surface* surface) {
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    const Uint32 alphaMask = surface->format->Amask;
    // Only 32-bit pixels are scanned, one Uint32 per pixel; other formats, a surface without alpha
    // or a failed lock fall back to the whole surface, so drawing then copies everything.
    if (surface->format->BytesPerPixel != 4 || alphaMask == 0 || SDL_LockSurface(surface) != 0) {
        return whole;
    }
    int left = surface->w;
    int right = -1;
    int top = surface->h;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, not by w * 4, because SDL may pad each row.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & alphaMask) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    SDL_UnlockSurface(surface);
    // No inked pixel at all gives an empty rectangle, not the whole surface. Example: ink only in
    // columns 2 to 7 of rows 1 to 2 gives {2, 1, 6, 2}.
    if (right < 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

GUI_View::GUI_View(GUI_View* parentView, const char* titleText, int x, int y, int width, int height,
                   SDL_Color background, DrawCallback draw, EventHandler handler)
    : backgroundColor(background), drawCallback(std::move(draw)), eventHandler(std::move(handler)) {
    // A size of -1 stays -1 here, which the 16-bit rectangle turns into
    // 65535 until a layout sets it.
    const int scaledWidth = width == -1 ? -1 : width * GUI_scale;
    // Example with GUI_scale 2: x 10, width 50 gives area.x 20 and area.w 100. The requested
    // values are kept in logical units for later layouts.
    const int scaledHeight = height == -1 ? -1 : height * GUI_scale;
    area.set(static_cast<short>(x * GUI_scale), static_cast<short>(y * GUI_scale),
             static_cast<unsigned short>(scaledWidth), static_cast<unsigned short>(scaledHeight));
    position.set(static_cast<short>(x * GUI_scale), static_cast<short>(y * GUI_scale));
    requestedX = x;
    requestedY = y;
    requestedWidth = width;
    requestedHeight = height;
    setBorder(1);
    if (titleText != nullptr) {
        title = titleText;
    }
    if (parentView != nullptr) {
        parentView->add_child(this);
    }
    // Width -1 is resolved only after add_child has already laid out the parent: it takes the
    // parent's physical width, or the window's width times GUI_scale for a root. A height of -1
    // stays unresolved here.
    if (requestedWidth == -1) {
        area.w = parentView != nullptr ? parentView->area.w : GUI_windowWidth * GUI_scale;
    }
    // The qualified call runs the base version; a subclass override would not run from a
    // constructor anyway.
    GUI_View::updateSubLayout();
}

GUI_View::~GUI_View() {
    // No window-wide pointer may outlive the view it names (a modal dialog
    // still open when the window is torn down, say).
    if (GUI_modalWindow == this) GUI_modalWindow = nullptr;
    if (GUI_mouseCapturedWindow == this) GUI_mouseCapturedWindow = nullptr;
    // The view leaves its parent's list before its children are deleted, so the parent never
    // paints or dispatches to a half-destroyed view.
    if (parent != nullptr) {
        parent->remove_child(this);
    }
    if (destroyCallback) {
        destroyCallback(this);
    }
    // Each child's destructor calls remove_child on this view, which also lays it out again once
    // per child.
    remove_all_children();
    if (titleTexture != nullptr) {
        SDL_DestroyTexture(titleTexture);
        titleTexture = nullptr;
    }
    // A shared icon belongs to someone else and is only forgotten.
    if (icon != nullptr && !iconShared) {
        SDL_DestroyTexture(icon);
    }
    icon = nullptr;
}

GUI_View* GUI_View::createView(GUI_View* parent, const char* title, int x, int y, int width, int height) {
    return new GUI_View(parent, title, x, y, width, height, cWhite);
}

GUI_View* GUI_View::create(GUI_View* parent, const char* title, int x, int y, int width, int height) {
    GUI_View* view = createView(parent, title, x, y, width, height);
    // setAlignment(0) lays the parent out again.
    view->setAlignment(0);
    view->setBorder(0);
    view->draggable = false;
    return view;
}

GUI_View* GUI_View::close() {
    closeRequested = true;
    return this;
}

void GUI_View::add_child(GUI_View* child) {
    child->parent = this;
    // The capacity doubles when the new child would fill it. Example: with 5 children (lastChild
    // 4) and capacity 5, adding a sixth makes the capacity 10.
    if (lastChild + 1 >= childCapacity) {
        childCapacity *= 2;
    }
    children.reserve(static_cast<size_t>(childCapacity));
    // Appending puts the child on top: it is painted last and hit first.
    children.push_back(child);
    lastChild = static_cast<int>(children.size()) - 1;
    updateLayout();
}

void GUI_View::adoptChild(GUI_View* child) {
    child->parent = this;
    if (lastChild + 1 >= childCapacity) {
        childCapacity *= 2;
    }
    children.reserve(static_cast<size_t>(childCapacity));
    children.push_back(child);
    lastChild = static_cast<int>(children.size()) - 1;
    // The child's area was built from its own logical position; shifting it by this view's window
    // origin turns it into window coordinates. The child's position is left as is.
    child->move_twarea(area.x, area.y);
}

void GUI_View::remove_child(GUI_View* child) {
    // The search runs from the top of the paint order; erase keeps the order of the remaining
    // siblings. The child's parent field is not cleared.
    for (int i = lastChild; i >= 0; --i) {
        if (children[static_cast<size_t>(i)] == child) {
            children.erase(children.begin() + i);
            lastChild = static_cast<int>(children.size()) - 1;
            updateLayout();
            return;
        }
    }
    log(GUI_LOGLEVEL_NOTICE, "", "*** ERROR: remove_child: child %p not found", static_cast<void*>(child));
}

void GUI_View::remove_all_children() {
    // Each deletion takes the child out of `children` through remove_child.
    while (!children.empty()) {
        delete children.back();
    }
    children.clear();
    children.shrink_to_fit();
    lastChild = -1;
    // The storage is released and the capacity starts again at the initial 5.
    childCapacity = kInitialChildCapacity;
}

bool GUI_View::handleUserEvents(SDL_Event*) { return false; }

void GUI_View::toTop() {
    if (parent == nullptr) {
        return;
    }
    // Removing and re-adding puts the view last in its parent's list; the parent is laid out
    // twice.
    GUI_View* owner = parent;
    owner->remove_child(this);
    owner->add_child(this);
}

void GUI_View::move(int dx, int dy) {
    // Children keep their position relative to this view, so only their window area shifts.
    position.set(static_cast<short>(position.x + dx), static_cast<short>(position.y + dy));
    area.x += dx;
    area.y += dy;
    for (GUI_View* child : children) {
        child->move_twarea(dx, dy);
    }
}

void GUI_View::move_twarea(int dx, int dy) {
    area.x += dx;
    area.y += dy;
    for (GUI_View* child : children) {
        child->move_twarea(dx, dy);
    }
}

void GUI_View::setTitle(std::string text, int fontSize) {
    title = std::move(text);
    createTitleTexture(fontSize);
    updateSubLayout();
}

void GUI_View::updateSubLayout() {
    // Only centred axes are recomputed; the others keep their last value. Example: area.w 100 and
    // titleRect.w 40 give titleRect.x 30.
    if (titleAlign & GUI_AlignCenterHorizontal) {
        titleRect.x = (area.w - titleRect.w) / 2;
    }
    if (titleAlign & GUI_AlignCenterVertical) {
        titleRect.y = (area.h - titleRect.h) / 2;
    }
}

void GUI_View::setPadding(int top, int right, int bottom, int left) {
    padding[0] = top;
    padding[1] = right;
    padding[2] = bottom;
    padding[3] = left;
    // Padding is logical and affects this view's own children, hence its own layout.
    updateLayout();
}

void GUI_View::setMargin(int top, int right, int bottom, int left) {
    margin[0] = top;
    margin[1] = right;
    margin[2] = bottom;
    margin[3] = left;
    // Margins are used by the layout of the parent, so the parent is the one laid out again.
    if (parent != nullptr) {
        parent->updateLayout();
        return;
    }
    if (this != GUI_TopView) {
        return;
    }
    // The root has no parent to place it: it places itself in the window.
    if (requestedX == 0) {
        area.x = left * GUI_scale;
    }
    if (requestedY == 0) {
        area.y = top * GUI_scale;
    }
    if (requestedWidth == -1) {
        area.w = (GUI_windowWidth - right - left) * GUI_scale;
    }
    if (requestedHeight == -1) {
        area.h = (GUI_windowHeight - top - bottom) * GUI_scale;
    }
}

namespace {

bool shownWithItsAncestors(const GUI_View* view) {
    for (; view != nullptr; view = view->parent) {
        // One hidden view anywhere up the chain makes the whole branch count as hidden.
        if (view->hidden) return false;
    }
    return true;
}

// Lays out the shown views under `view` that wait for it, outermost first
// (a layout also lays out the shown children).
void layOutWaitingViews(GUI_View* view) {
    if (view->layoutWaitsToBeShown) {
        view->layoutWaitsToBeShown = false;
        view->updateLayout();
    }
    for (GUI_View* child : view->children) {
        // Hidden children keep their waiting flag until their own show.
        if (child != nullptr && !child->hidden) layOutWaitingViews(child);
    }
}

}  // namespace

void GUI_View::updateLayoutWhenShown() {
    layoutWaitsToBeShown = !shownWithItsAncestors(this);
    if (!layoutWaitsToBeShown) updateLayout();
}

void GUI_View::show() {
    hidden = false;
    // uiReady stays false until the next paint, so hitTest ignores a newly shown view for that
    // frame.
    uiReady = false;
    if (shownWithItsAncestors(this)) layOutWaitingViews(this);
}

void GUI_View::hide() {
    hidden = true;
    uiReady = false;
    // Focus is dropped on hide, and neither show nor enable restores it.
    focused = false;
}

void GUI_View::enable() { disabled = false; }

void GUI_View::disable() {
    disabled = true;
    // Disabling drops any text selection along with the focus.
    textSelectionCancel();
    focused = false;
}

bool GUI_View::isEnable() { return !disabled; }
bool GUI_View::isVisible() { return !hidden; }
bool GUI_View::isUIReady() { return uiReady; }

void GUI_View::resize(int width, int height) {
    // Example with GUI_scale 2: resize(100, 50) makes the area 200 by 100 pixels. Neither the
    // title nor the children are placed again.
    area.w = width * GUI_scale;
    area.h = height * GUI_scale;
}

bool GUI_View::isActive() { return !disabled && !hidden && focused; }

void GUI_View::textSelectionCancel() {
    // Resetting textOffset means the title is shown from its first byte the next time its texture
    // is created.
    textOffset = 0;
    selectionStart = 0;
    selectionEnd = 0;
}

void GUI_View::setAlignment(int flags) {
    align = flags;
    if (parent != nullptr) {
        parent->updateLayout();
    }
}

GUI_View* GUI_View::setBorder(int width) {
    // These setters only store the value and return the view for chaining; the change appears on
    // the next paint.
    border = width;
    return this;
}

GUI_View* GUI_View::setBackgroundColor(SDL_Color colour) {
    backgroundColor = colour;
    return this;
}

void GUI_View::setLayout(int newLayout) {
    layout = newLayout;
    updateLayout();
}

void GUI_View::setEventHandler(EventHandler handler) { eventHandler = std::move(handler); }

void GUI_View::setIcon(SDL_Texture* texture, bool shared) {
    if (texture == nullptr) {
        if (icon == nullptr) {
            return;
        }
        if (!iconShared) {
            SDL_DestroyTexture(icon);
        }
        icon = nullptr;
        updateSubLayout();
        return;
    }
    // Passing the current icon again keeps it alive; only a different, owned icon is destroyed.
    if (icon != nullptr && icon != texture && !iconShared) {
        SDL_DestroyTexture(icon);
    }
    icon = texture;
    iconShared = shared;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // The icon rectangle is placed at the view's origin with the texture's own size.
    iconRect.set(0, 0, static_cast<unsigned short>(width), static_cast<unsigned short>(height));
    updateSubLayout();
}

void GUI_View::createTitleTexture(int fontSize) {
    if (titleTexture != nullptr) {
        SDL_DestroyTexture(titleTexture);
        titleTexture = nullptr;
    }
    // The ink bounds become invalid as soon as the old texture goes; drawTitle checks titleInkOf
    // before trusting them.
    titleInkOf = nullptr;
    if (title.empty()) {
        // An empty title leaves a zero-sized rectangle at the centre and does not change
        // titleFontSize.
        titleRect.set(static_cast<short>(area.w / 2), static_cast<short>(area.h / 2), 0, 0);
        return;
    }
    titleFontSize = fontSize;
    // textOffset is clamped to the title's length. Example: the title "Hello" with textOffset 2
    // renders "llo".
    const size_t from = std::min(title.size(), static_cast<size_t>(std::max(textOffset, 0)));
    // Only font indices 0 to 2 are used; any other index renders nothing and logs a failure.
    TTF_Font* font = fontSize >= 0 && fontSize <= 2 ? GUI_fonts[fontSize] : nullptr;
    SDL_Surface* surface =
        font != nullptr ? TTF_RenderUTF8_Blended(font, title.c_str() + from, cWhite) : nullptr;
    if (surface != nullptr) {
        titleRect.set(static_cast<short>((area.w - surface->w) / 2), static_cast<short>((area.h - surface->h) / 2),
                      static_cast<unsigned short>(surface->w), static_cast<unsigned short>(surface->h));
        titleTexture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
        // The ink is measured on the surface before it is freed; the texture itself cannot be read
        // back.
        titleInk = inkBounds(surface);
        titleInkOf = titleTexture;
        SDL_FreeSurface(surface);
    }
    if (titleTexture == nullptr) {
        log(GUI_LOGLEVEL_NOTICE, "", "Create Title Texture failed.");
    }
}

// Logical coordinates are turned into a physical delta. Example with GUI_scale 2: position.x 20
// and setPosition(30, y) move the view by 40.
void GUI_View::setPosition(int x, int y) { move(x * GUI_scale - position.x, y * GUI_scale - position.y); }

void GUI_View::centerToParent() {
    if (parent == nullptr) {
        return;
    }
    // Physical pixels: a 400-wide parent and a 100-wide view put the view at x 150, so it moves by
    // 150 minus its current position.x.
    move((parent->area.w - area.w) / 2 - position.x, (parent->area.h - area.h) / 2 - position.y);
}

GUI_Point GUI_View::getPosition() {
    // Built from area, so this is the window position in logical units, not the position in the
    // parent.
    return GUI_Point(static_cast<short>(area.x / GUI_scale), static_cast<short>(area.y / GUI_scale));
}

GUI_Rect GUI_View::getRect() {
    return GUI_Rect(static_cast<short>(area.x / GUI_scale), static_cast<short>(area.y / GUI_scale),
                    static_cast<unsigned short>(area.w / GUI_scale), static_cast<unsigned short>(area.h / GUI_scale));
}

GUI_Rect GUI_View::getAbsoluteArea() {
    return GUI_Rect(position.x, position.y, static_cast<unsigned short>(area.w / GUI_scale),
                    static_cast<unsigned short>(area.h / GUI_scale));
}

int GUI_View::getViewWidth() { return area.w / GUI_scale; }
int GUI_View::getViewHeight() { return area.h / GUI_scale; }
int GUI_View::getPhysicalWidth() { return area.w; }
int GUI_View::getPhysicalHeight() { return area.h; }

// The text passes through LSTR before it is stored; an empty result means the view has no tip.
void GUI_View::setToolTip(const std::string& text) { toolTip = LSTR(text); }
bool GUI_View::hasToolTip() const { return !toolTip.empty(); }
std::string GUI_View::getToolTip() const { return toolTip; }

void GUI_View::pushState() {
    // Only one level is kept: a second pushState overwrites the first. Focus is not saved.
    savedHidden = hidden;
    savedUIReady = uiReady;
    savedDisabled = disabled;
}

void GUI_View::popState() {
    hidden = savedHidden;
    uiReady = savedUIReady;
    disabled = savedDisabled;
}

// While input is off, handleEvents reports every event except paint and handled user events as
// consumed, and does not dispatch it.
void GUI_View::disableInputEvent() { inputEnabled = false; }
void GUI_View::enableInputEvent() { inputEnabled = true; }

// A selection counts only while the view is active (enabled, shown and focused).
bool GUI_View::textSelectionIsSelected() { return isActive() && selectionStart != selectionEnd; }

void GUI_View::textSelectionGetSelectedIndex(int& first, int& last) {
    // The indices are ordered, so a selection made backwards works too. Example: start 7 and end 3
    // give 3 and 7.
    first = std::min(selectionStart, selectionEnd);
    last = std::max(selectionStart, selectionEnd);
}
