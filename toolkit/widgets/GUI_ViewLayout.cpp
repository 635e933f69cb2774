// The layout pass of GUI_View: absolute, horizontal row and vertical column.
// Padding and margins are logical and scaled where they are used; divisions
// truncate. A fitting view (requested size 0) grows around its children and,
// when its own place depends on its size, asks its parent to lay it out again.
#include "toolkit/widgets/GUI_View.h"

namespace {

// Indexes into the four-entry padding and margin arrays in the order top, right, bottom, left;
// every layout below reads both arrays through these names.
enum Side { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };

// Flags that make a view's place depend on its own size.
constexpr int kSizeDependentAlign =
    GUI_AlignCenterHorizontal | GUI_AlignRight | GUI_AlignCenterVertical | GUI_AlignBottom;

// Null entries and hidden children are skipped by all three layouts, so they neither take space
// nor make a fitting parent grow.
bool visibleChild(const GUI_View* child) { return child != nullptr && !child->hidden; }

}  // namespace

// Stores the offset relative to this view and derives the absolute x from this view's own area.x,
// so a parent must be placed before its children for their absolute areas to be right.
void GUI_View::placeChildX(GUI_View* child, int x) {
    child->position.x = static_cast<short>(x);
    child->area.x = area.x + child->position.x;
}

void GUI_View::placeChildY(GUI_View* child, int y) {
    child->position.y = static_cast<short>(y);
    child->area.y = area.y + child->position.y;
}

// Runs the view's own arrangement with its actual size standing as a fixed request.
void GUI_View::refresh() {
    // While updateSubLayout runs, the current size stands as the request; restoring afterwards
    // keeps a fitting (0) or filling (-1) request for the next pass.
    const int savedWidth = requestedWidth;
    const int savedHeight = requestedHeight;
    requestedWidth = area.w;
    requestedHeight = area.h;
    updateSubLayout();
    requestedWidth = savedWidth;
    requestedHeight = savedHeight;
}

// Any layout value other than vertical or horizontal falls through to absolute placement.
void GUI_View::updateLayout() {
    if (layout == GUI_LayoutVertical) {
        layoutVertical();
    } else if (layout == GUI_LayoutHorizontal) {
        layoutHorizontal();
    } else {
        layoutAbsolute();
    }
}

// Each child is placed on its own from its alignment, margins and this view's padding; the two
// axes follow the same rules.
void GUI_View::layoutAbsolute() {
    const int s = GUI_scale;
    bool grown = false;
    for (size_t i = 0; i < children.size(); ++i) {
        GUI_View* child = children[i];
        if (!visibleChild(child)) {
            continue;
        }
        const int* m = child->margin;
        // Right alignment wins when both horizontal flags are set. Example: area.w 200, child 50
        // wide, right margin 2, right padding 3, scale 2 gives x = 200 - 50 - 10 = 140.
        if (child->align & GUI_AlignRight) {
            placeChildX(child, area.w - child->area.w - (m[kRight] + padding[kRight]) * s);
        } else if (child->align & GUI_AlignCenterHorizontal) {
            // Centring ignores margins and padding, and odd differences truncate: (101 - 50) / 2 =
            // 25.
            placeChildX(child, (area.w - child->area.w) / 2);
        } else {
            // A free child keeps whatever position.x it already has, and only its absolute x is
            // recomputed; otherwise a requestedX of 0 counts as no request and margin plus padding
            // is used, both scaled.
            if (!(child->align & GUI_AlignFree)) {
                child->position.x = static_cast<short>(
                    (child->requestedX != 0 ? child->requestedX : m[kLeft] + padding[kLeft]) * s);
            }
            child->area.x = area.x + child->position.x;
            // A width request of -1 means fill: the child stretches to the right edge less its
            // right margin and this view's right padding, then re-arranges its content at the new
            // width.
            if (child->requestedWidth == -1) {
                child->area.w = area.w - child->position.x - (m[kRight] + padding[kRight]) * s;
                child->updateSubLayout();
            }
        }
        // The fit is measured from the child's width and both sides' padding and margins, not from
        // its x; a fitting view (request 0) only ever grows here, never shrinks.
        const int fitWidth = child->area.w + (padding[kRight] + padding[kLeft] + m[kRight] + m[kLeft]) * s;
        if (requestedWidth == 0 && fitWidth > area.w) {
            area.w = fitWidth;
            grown = true;
        }
        if (child->align & GUI_AlignBottom) {
            placeChildY(child, area.h - child->area.h - (m[kBottom] + padding[kBottom]) * s);
        } else if (child->align & GUI_AlignCenterVertical) {
            placeChildY(child, (area.h - child->area.h) / 2);
        } else {
            if (!(child->align & GUI_AlignFree)) {
                child->position.y = static_cast<short>(
                    (child->requestedY != 0 ? child->requestedY : m[kTop] + padding[kTop]) * s);
            }
            child->area.y = area.y + child->position.y;
            if (child->requestedHeight == -1) {
                child->area.h = area.h - child->position.y - (m[kBottom] + padding[kBottom]) * s;
                child->updateSubLayout();
            }
        }
        const int fitHeight = child->area.h + (padding[kTop] + padding[kBottom] + m[kTop] + m[kBottom]) * s;
        if (requestedHeight == 0 && fitHeight > area.h) {
            area.h = fitHeight;
            grown = true;
        }
        // Once set, grown is never reset, so this runs again after every later child. With the
        // grown size pinned as the request the view re-arranges, and when its own place depends on
        // its size the parent lays it out again so it lands at the right spot.
        if ((requestedWidth == 0 || requestedHeight == 0) && grown) {
            const int savedWidth = requestedWidth;
            const int savedHeight = requestedHeight;
            requestedWidth = area.w;
            requestedHeight = area.h;
            updateSubLayout();
            if ((align & kSizeDependentAlign) && parent != nullptr) {
                parent->updateLayout();
            }
            requestedWidth = savedWidth;
            requestedHeight = savedHeight;
        }
        // The child arranges its own children only after its area is final for this step.
        child->updateLayout();
    }
}

// Stacks children downwards with a running offset; free children are skipped entirely and are not
// laid out by this pass at all.
void GUI_View::layoutVertical() {
    const int s = GUI_scale;
    // Kept to tell at the end whether fitting changed the height, which decides whether the parent
    // must be asked again.
    const int startHeight = area.h;
    // The offset is physical; each stacked child adds its height and both vertical margins, while
    // centred and bottom-aligned children leave it untouched.
    int offset = padding[kTop] * s;
    for (size_t i = 0; i < children.size(); ++i) {
        GUI_View* child = children[i];
        if (!visibleChild(child) || (child->align & GUI_AlignFree)) {
            continue;
        }
        const int* m = child->margin;
        const int h = child->area.h;
        if (child->align & GUI_AlignCenterVertical) {
            // The centred children form one block: each new one pushes the
            // earlier ones up by half its height.
            placeChildY(child, (area.h - h) / 2);
            for (size_t j = i; j-- > 0;) {
                GUI_View* earlier = children[j];
                if (!visibleChild(earlier) || !(earlier->align & GUI_AlignCenterVertical)) {
                    continue;
                }
                // Example: children 20 and 30 high, centred in 100. The first sits at 40; the
                // second starts at 35, then the first moves to 40 - 15 = 25 and the second to 35 +
                // 10 = 45, so the block spans 25 to 75 around 50.
                placeChildY(earlier, earlier->position.y - h / 2);
                placeChildY(child, child->position.y + earlier->area.h / 2);
                earlier->updateLayout();
            }
        } else if (child->align & GUI_AlignBottom) {
            // Bottom children stack upwards: earlier bottom children move up by this one's height
            // plus margins, and the nearest earlier filling child shrinks by the same amount,
            // which ends the walk; other earlier children are passed over unchanged.
            const int taken = h + (m[kTop] + m[kBottom]) * s;
            placeChildY(child, area.h - h - (padding[kBottom] + m[kBottom]) * s);
            for (size_t j = i; j-- > 0;) {
                GUI_View* earlier = children[j];
                if (!visibleChild(earlier)) {
                    continue;
                }
                if (earlier->align & GUI_AlignBottom) {
                    earlier->move(0, -taken);
                } else if (earlier->align & GUI_AlignCenterHorizontal) {
                    continue;
                } else if (earlier->requestedHeight == -1) {
                    earlier->area.h -= taken;
                    // -2 is neither 0 nor -1, so while the shrunk child re-arranges it neither
                    // fits to its content nor counts as filling; -1 is restored afterwards.
                    earlier->requestedHeight = -2;
                    earlier->updateLayout();
                    earlier->refresh();
                    earlier->requestedHeight = -1;
                    break;
                }
            }
        } else {
            placeChildY(child, offset + m[kTop] * s);
            if (child->requestedHeight == -1) {
                // A filling child takes all height down to the bottom padding; a later
                // bottom-aligned child gives some of it back through the loop above.
                child->area.h = area.h - child->position.y - (m[kBottom] + padding[kBottom]) * s;
                child->updateSubLayout();
            }
            // Example: offset 10, child 30 high, margins 2 and 3, scale 2: the offset becomes 10 +
            // 30 + 4 + 6 = 50.
            offset += child->area.h + m[kTop] * s + m[kBottom] * s;
            // The fitting height follows the offset; the bottom padding is added once after the
            // loop.
            if (requestedHeight == 0) {
                area.h = offset;
            }
        }
        const int fitWidth = child->area.w + (padding[kRight] + padding[kLeft] + m[kRight] + m[kLeft]) * s;
        // Unlike the absolute layout, a wider fit makes the parent lay out again at once with the
        // new width pinned; the request goes back to 0, which it must have been to get here.
        if (requestedWidth == 0 && fitWidth > area.w) {
            area.w = fitWidth;
            if (parent != nullptr) {
                requestedWidth = area.w;
                parent->updateLayout();
                requestedWidth = 0;
            }
        }
        if (child->align & GUI_AlignRight) {
            placeChildX(child, area.w - child->area.w - (m[kRight] + padding[kRight]) * s);
        } else if (child->align & GUI_AlignCenterHorizontal) {
            placeChildX(child, (area.w - child->area.w) / 2);
        } else {
            // Left-aligned children sit at left padding plus margin; a filling child then spans
            // between both paddings and margins and re-arranges at that width.
            placeChildX(child, (padding[kLeft] + m[kLeft]) * s);
            if (child->requestedWidth == -1) {
                child->area.w = area.w - (padding[kLeft] + m[kLeft] + padding[kRight] + m[kRight]) * s;
                child->refresh();
            }
        }
        child->updateLayout();
    }
    // A fitting column adds its bottom padding, and when its height changed and its place depends
    // on its size, the parent lays it out again with both sizes pinned.
    if (requestedHeight == 0) {
        area.h += padding[kBottom] * s;
        if (area.h != startHeight) {
            const int savedWidth = requestedWidth;
            const int savedHeight = requestedHeight;
            requestedWidth = area.w;
            requestedHeight = area.h;
            if ((align & kSizeDependentAlign) && parent != nullptr) {
                parent->updateLayout();
            }
            requestedWidth = savedWidth;
            requestedHeight = savedHeight;
        }
    }
}

// Places children left to right as the column does top to bottom, with the axes swapped; unlike
// the column, a filling width is applied before the free check, so free children are stretched
// too.
void GUI_View::layoutHorizontal() {
    const int s = GUI_scale;
    int offset = padding[kLeft] * s;
    for (size_t i = 0; i < children.size(); ++i) {
        GUI_View* child = children[i];
        if (!visibleChild(child)) {
            continue;
        }
        const int* m = child->margin;
        // This first fill spans the whole inner width; a left-stacked child gets it recomputed
        // from its x below.
        if (child->requestedWidth == -1) {
            child->area.w = area.w - (padding[kRight] + padding[kLeft] + m[kRight] + m[kLeft]) * s;
            child->updateSubLayout();
        }
        if (child->align & GUI_AlignFree) {
            continue;
        }
        const int w = child->area.w;
        if (child->align & GUI_AlignCenterHorizontal) {
            placeChildX(child, (area.w - w) / 2);
            for (size_t j = i; j-- > 0;) {
                GUI_View* earlier = children[j];
                if (!visibleChild(earlier) || !(earlier->align & GUI_AlignCenterHorizontal)) {
                    continue;
                }
                placeChildX(earlier, earlier->position.x - w / 2);
                placeChildX(child, child->position.x + earlier->area.w / 2);
                earlier->updateLayout();
            }
        } else if (child->align & GUI_AlignRight) {
            // Same scheme as the column: earlier right-aligned children shift left by this width
            // plus margins, and the nearest earlier filling child shrinks by it and ends the walk.
            const int taken = w + (m[kRight] + m[kLeft]) * s;
            // This row measures a right-aligned child from the left padding.
            placeChildX(child, area.w - w - (m[kRight] + padding[kLeft]) * s);
            for (size_t j = i; j-- > 0;) {
                GUI_View* earlier = children[j];
                if (!visibleChild(earlier)) {
                    continue;
                }
                if (earlier->align & GUI_AlignRight) {
                    earlier->position.x = static_cast<short>(earlier->position.x - taken);
                    earlier->area.x -= taken;
                    earlier->refresh();
                    earlier->updateLayout();
                } else if (earlier->align & GUI_AlignCenterHorizontal) {
                    continue;
                } else if (earlier->requestedWidth == -1) {
                    earlier->area.w -= taken;
                    // As in the column, -2 keeps the shrunk child from fitting or counting as
                    // filling while it re-arranges.
                    earlier->requestedWidth = -2;
                    earlier->updateSubLayout();
                    earlier->updateLayout();
                    earlier->requestedWidth = -1;
                    break;
                }
            }
        } else {
            placeChildX(child, offset + m[kLeft] * s);
            if (child->requestedWidth == -1) {
                // Here the fill width is set without a sub-layout; the child's updateLayout below
                // is its only re-arrangement.
                child->area.w = area.w - child->position.x - (padding[kRight] + m[kRight]) * s;
            }
            offset += child->area.w + m[kRight] * s + m[kLeft] * s;
            if (requestedWidth == 0) {
                area.w = offset;
            }
        }
        const int fitHeight = child->area.h + (padding[kTop] + padding[kBottom] + m[kTop] + m[kBottom]) * s;
        // As in the column, a taller fit makes the parent lay out again at once with the height
        // pinned.
        if (requestedHeight == 0 && fitHeight > area.h) {
            area.h = fitHeight;
            if (parent != nullptr) {
                requestedHeight = area.h;
                parent->updateLayout();
                requestedHeight = 0;
            }
        }
        if (child->align & GUI_AlignBottom) {
            placeChildY(child, area.h - child->area.h - (padding[kBottom] + m[kBottom]) * s);
        } else if (child->align & GUI_AlignCenterVertical) {
            placeChildY(child, (area.h - child->area.h) / 2);
        } else {
            placeChildY(child, (padding[kTop] + m[kTop]) * s);
            if (child->requestedHeight == -1) {
                // The fill height is likewise set without a sub-layout before the child's
                // updateLayout.
                child->area.h = area.h - (padding[kTop] + m[kTop] + padding[kBottom] + m[kBottom]) * s;
            }
        }
        child->updateLayout();
    }
    // A fitting row adds its right padding once; unlike the column, the parent is not asked again
    // here.
    if (requestedWidth == 0) {
        area.w += padding[kRight] * s;
    }
}
