#pragma once
// The base of every widget, panel, bar and dialog: a rectangle of the window
// that owns an ordered list of child views, lays them out, paints itself and
// them and routes events to them. The views form one tree whose root is
// GUI_TopView. Members are public: subclasses and application code read and
// write them directly.
//
// Units: application code passes logical units; every view stores its
// geometry in physical pixels (logical x GUI_scale).
#include <SDL_events.h>
#include <SDL_pixels.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry/GUI_Primitives.h"

struct SDL_Texture;

// Alignment flags of a view inside its parent (and of a title inside its view).
enum GUI_AlignFlags {
    GUI_AlignCenterHorizontal = 0x02,  // centred horizontally
    GUI_AlignRight = 0x04,             // at the right edge
    GUI_AlignCenterVertical = 0x10,    // centred vertically
    GUI_AlignBottom = 0x20,            // at the bottom edge
    GUI_AlignFree = 0x40,              // layout leaves the position alone
};

// How a view places its children.
enum GUI_LayoutKind {
    GUI_LayoutAbsolute = 0,    // requested positions, margins and padding
    GUI_LayoutHorizontal = 2,  // one row, left to right
    GUI_LayoutVertical = 4,    // one column, top to bottom
};

class GUI_View {
public:
    using DrawCallback = std::function<void(GUI_View*)>;
    using EventHandler = std::function<bool(GUI_View*, SDL_Event*)>;
    using DestroyCallback = std::function<void(GUI_View*)>;

    // Children are allocated this many slots at first; the array doubles when full.
    static constexpr int kInitialChildCapacity = 5;

    int requestedX = 0, requestedY = 0;  // logical; 0 in an absolute layout = margin plus padding
    // Logical; -1 fills the parent, 0 fits the content. Layout stores -2 and
    // actual sizes here for a moment.
    int requestedWidth = 0, requestedHeight = 0;
    int minWidth = 0, minHeight = 0;  // physical; labels honour them when they fit their title
    int layout = GUI_LayoutAbsolute;
    bool hidden = false;
    bool disabled = false;
    bool uiReady = false;  // painted since the last show or hide; only such views are hit
    bool layoutWaitsToBeShown = false;  // see updateLayoutWhenShown
    int border = 1;        // physical width; 0 = none
    SDL_Texture* icon = nullptr;
    GUI_Rect iconRect;
    int iconGap = 5;  // logical gap between icon and title
    int align = 0;
    SDL_Color borderColor = cBlack;
    std::string title;
    GUI_Rect area;       // window coordinates, physical
    GUI_Point position;  // relative to the parent's area, physical
    SDL_Color backgroundColor = cClear;  // alpha 0 = not filled
    int cornerRadius = 0;                // logical; 0 = square corners
    std::vector<GUI_View*> children;     // paint order: first = bottom, last = top
    int lastChild = -1;
    int childCapacity = kInitialChildCapacity;
    GUI_Rect clip;  // visible part in the view's own physical coordinates, set on paint
    bool ignoreHitTest = false;
    bool draggable = true;
    bool toTopOnClick = false;
    bool closeRequested = false;
    int tag = 0;
    GUI_View* parent = nullptr;
    bool focused = false;
    bool dragging = false;
    GUI_Point dragPoint;
    SDL_Texture* titleTexture = nullptr;
    GUI_Rect titleRect;
    // The part of titleInkOf (the title texture it was measured on) that
    // holds non-transparent pixels, in texture coordinates.
    SDL_Rect titleInk{0, 0, 0, 0};
    SDL_Texture* titleInkOf = nullptr;
    SDL_Color titleColor = cBlack;  // alpha 0 = title not drawn
    SDL_Color iconColor = cClear;   // alpha 0 = icon drawn untinted
    int titleAlign = GUI_AlignCenterHorizontal | GUI_AlignCenterVertical;
    int padding[4] = {0, 0, 0, 0};  // top, right, bottom, left; logical
    int margin[4] = {0, 0, 0, 0};   // top, right, bottom, left; logical
    bool inputEnabled = true;
    DrawCallback drawCallback;
    EventHandler eventHandler;
    DestroyCallback destroyCallback;
    bool iconShared = false;
    int textOffset = 0;  // first title byte shown
    int selectionStart = 0, selectionEnd = 0;
    int titleFontSize = 0;  // interface font index: 0 nominal, 1 title, 2 micro
    bool savedHidden = false, savedUIReady = false, savedDisabled = false;
    std::string toolTip;

    // x, y, width and height are logical; title and callbacks may be null.
    GUI_View(GUI_View* parent, const char* title, int x, int y, int width, int height,
             SDL_Color backgroundColor, DrawCallback drawCallback = nullptr,
             EventHandler eventHandler = nullptr);
    virtual ~GUI_View();
    GUI_View(const GUI_View&) = delete;
    GUI_View& operator=(const GUI_View&) = delete;

    // A white view without callbacks.
    static GUI_View* createView(GUI_View* parent, const char* title, int x, int y, int width, int height);
    // The same, unaligned, borderless and not draggable.
    static GUI_View* create(GUI_View* parent, const char* title, int x, int y, int width, int height);

    // Only marks the view; its parent deletes it on its next paint pass.
    virtual GUI_View* close();
    virtual void add_child(GUI_View* child);
    // Appends a parentless child placed by its own position, without a
    // layout pass: for building many freely placed children at once.
    void adoptChild(GUI_View* child);
    // Takes the child out (the parent is laid out again); it is not deleted.
    virtual void remove_child(GUI_View* child);
    // Deletes the children, last first.
    virtual void remove_all_children();
    // Paints on GUI_EventPaint, dispatches every other event; true = consumed.
    virtual bool handleEvents(SDL_Event* event);
    // Offered every event of type GUI_EventUser or above first.
    virtual bool handleUserEvents(SDL_Event* event);
    virtual void predraw();
    virtual void draw();
    virtual void postdraw();
    // Paints this view last and hits it first among its siblings.
    virtual void toTop();
    virtual void move(int dx, int dy);
    virtual void move_twarea(int dx, int dy);
    // Fills `rect` (null = the whole view) with the background.
    virtual void clear(GUI_Rect* rect = nullptr);
    virtual GUI_View* hitTest(int x, int y, bool recursive = true);
    // The mouse event's position (scaled to physical pixels) hits this view.
    bool pointerOver(SDL_Event* event);
    virtual void setTitle(std::string text, int fontSize = 0);
    virtual void updateSubLayout();
    virtual void setPadding(int top, int right, int bottom, int left);
    virtual void setMargin(int top, int right, int bottom, int left);
    virtual void show();
    virtual void hide();
    virtual void enable();
    virtual void disable();
    virtual bool isEnable();
    virtual bool isVisible();
    virtual bool isUIReady();
    // Logical size; no layout runs.
    virtual void resize(int width, int height);
    virtual bool isActive();
    virtual void textSelectionCancel();

    void setAlignment(int flags);
    GUI_View* setBorder(int width);
    GUI_View* setBackgroundColor(SDL_Color colour);
    void setLayout(int newLayout);
    // Places and sizes the children by `layout`, then lays out each placed child.
    void updateLayout();
    // The same now when the view and every view around it are shown, else
    // once they are (show): laid out while hidden, the children hidden along
    // with it (the controls of a tab page not shown) would give up their places.
    void updateLayoutWhenShown();
    void setEventHandler(EventHandler handler);
    // A shared icon is never destroyed by the view.
    void setIcon(SDL_Texture* texture, bool shared = false);
    void createTitleTexture(int fontSize);
    void setPosition(int x, int y);
    void centerToParent();
    GUI_Point getPosition();
    GUI_Rect getRect();
    // Position relative to the parent in physical pixels, size in logical units.
    GUI_Rect getAbsoluteArea();
    int getViewWidth();
    int getViewHeight();
    int getPhysicalWidth();
    int getPhysicalHeight();
    void setToolTip(const std::string& text);
    bool hasToolTip() const;
    std::string getToolTip() const;
    void pushState();
    void popState();
    void disableInputEvent();
    void enableInputEvent();
    bool textSelectionIsSelected();
    // The icon at iconRect, tinted by iconColor unless its alpha is 0.
    void drawIcon();
    // The title texture at titleRect, tinted.
    void drawTitle(SDL_Color tint);
    // The one-pixel outline of the whole view, rounded by cornerRadius.
    void drawBorderOutline(SDL_Color colour);
    // Shrinks the clip to the inside of the border and applies it, so that
    // the title and the children stay inside the border line.
    void narrowClipInsideBorder();
    void textSelectionGetSelectedIndex(int& first, int& last);

private:
    void layoutAbsolute();
    void layoutVertical();
    void layoutHorizontal();
    void placeChildX(GUI_View* child, int x);
    void placeChildY(GUI_View* child, int y);
    void refresh();
    bool dispatchMouse(SDL_Event* event);
    bool paintPass(SDL_Event* event);
    void computeClip();
};
