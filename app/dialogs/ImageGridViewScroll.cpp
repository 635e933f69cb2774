// The gallery grid's scrolling: an animated scroll position that follows a
// target, the dialog's own scroll bar over the grid's right edge, and the
// pointer handling of the grid (drag the content or the thumb, page on the
// track, wheel).
#include <SDL_mouse.h>

#include <cmath>

#include "app/dialogs/ImageGridViewDialog.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {
// Colour of the line postdraw draws down the left edge of the track.
constexpr unsigned kScrollBarEdge = 0xA0A0A0FF;
constexpr int kThumbMinimumBars = 2;  // the thumb is never shorter than two bar widths
constexpr int kBarHitSlack = 3;       // logical, left of the track that still counts as the bar
}  // namespace

// The scrollMax test also guarantees postdraw, which returns early here, never divides by a zero
// scrollMax.
bool ImageGridViewDialog::isScrollBarVisibled() const { return contentHeight > visibleHeight && scrollMax > 0; }

// Only the target moves; postdraw walks scrollPosition towards it. A positive amount lowers the
// target and the result is clamped to 0..scrollMax, so scroll(16) from 10 ends at 0.
void ImageGridViewDialog::scroll(float amount) {
    scrollTarget -= amount;
    if (scrollTarget < 0) scrollTarget = 0;
    if (scrollTarget > scrollMax) scrollTarget = scrollMax;
}

void ImageGridViewDialog::clearMouseState(int x, int y) {
    lastMouseX = x;
    lastMouseY = y;
    isDragging = false;
    dragPart = 0;
}

// scrollMax 0 hides the bar, and the thumb spans the whole track until updateScrollMetrics runs.
void ImageGridViewDialog::resetScroll() {
    contentHeight = 0;
    scrollTarget = scrollPosition = scrollMax = 0;
    thumbLength = visibleHeight - 2 * GUI_scale;
}

// With visibleHeight 400, contentHeight 1000 and scale 1: scrollMax 600, track 398, thumb 398 -
// 600 * 398 / 1000 = 159, leaving trackFree 239.
void ImageGridViewDialog::updateScrollMetrics() {
    scrollMax = static_cast<float>(contentHeight - visibleHeight);
    if (scrollMax < 0) scrollMax = 0;
    const float trackLength = static_cast<float>(visibleHeight - 2 * GUI_scale);
    if (contentHeight > visibleHeight) {
        thumbLength = static_cast<int>(trackLength - scrollMax * trackLength / contentHeight);
        if (thumbLength < kThumbMinimumBars * scrollBarWidth) thumbLength = kThumbMinimumBars * scrollBarWidth;
    } else {
        thumbLength = static_cast<int>(trackLength);
    }
    trackFree = trackLength - thumbLength;
}

// Measured against the target, not the animated position. With scale 1, y 300, rowHeight 120,
// target 0 and visibleHeight 400, the bottom at 420 gives scroll(-20) and a target of 20.
void ImageGridViewDialog::scrollIntoView(int y) {
    const int s = GUI_scale;
    const float top = static_cast<float>(y * s) - scrollTarget;
    const float bottom = top + static_cast<float>(thumbnails.layout.rowHeight * s);
    const float originTop = static_cast<float>(GalleryGridLayout::kGridOriginY * s);
    if (top < originTop) {
        scroll(originTop - top);
    } else if (bottom > visibleHeight) {
        scroll(visibleHeight - bottom);
    }
}

// From 0 to 100 at scale 1 the position goes 50, 75, 88, 94, 97, 99, then snaps to 100 within two
// scaled pixels.
void ImageGridViewDialog::postdraw() {
    BalloonDialog::postdraw();
    if (!isScrollBarVisibled()) return;
    const int s = GUI_scale;
    if (scrollPosition != scrollTarget) {
        const float half = (scrollTarget - scrollPosition) * 0.5f;
        // At least a whole pixel each frame, so the animation always ends.
        scrollPosition += scrollPosition > scrollTarget ? std::floor(half) : std::ceil(half);
        if (std::fabs(scrollPosition - scrollTarget) <= 2 * s) scrollPosition = scrollTarget;
    }
    placeThumbnails();

    trackX = gridView->position.x + gridView->area.w - scrollBarWidth - s;
    trackY = gridTop + s;
    thumbX = trackX + (scrollBarWidth - thumbWidth) / 2;
    // With ratio 0.5 and trackFree 239 the thumb sits 119 pixels down its travel.
    scrollRatio = scrollPosition / scrollMax;
    thumbY = static_cast<int>(trackY + s + scrollRatio * trackFree);

    GUI_FillRect(trackX, trackY, trackWidth, visibleHeight, trackColor);
    // While a track part is pressed, the stretch between thumb and that track end is filled with
    // pageColor.
    if (dragPart == 2) GUI_FillRect(thumbX, trackY + s, thumbWidth, thumbY - trackY - s, pageColor);
    if (dragPart == 3) {
        GUI_FillRect(thumbX, thumbY + thumbLength, thumbWidth, trackY + visibleHeight - (thumbY + thumbLength) - s,
                     pageColor);
    }
    GUI_FillRect(thumbX, thumbY, thumbWidth, thumbLength, dragPart == 1 ? thumbActiveColor : thumbColor);
    GUI_DrawLine(trackX - s, trackY, trackX - s, trackY + visibleHeight - s, sdl_color(kScrollBarEdge));
}

int ImageGridViewDialog::clickScrollBar(int x, int y) {
    // Pointer positions are the window's; the bar's geometry is the dialog's.
    x -= area.x;
    y -= area.y;
    // The band includes kBarHitSlack logical pixels left of the track; height is not checked, so
    // any y in it is thumb or track.
    if (x < trackX - kBarHitSlack * GUI_scale || x >= trackX + trackWidth) return 0;
    if (y >= thumbY && y < thumbY + thumbLength) return 1;
    return y < thumbY ? 2 : 3;
}

bool ImageGridViewDialog::handleGridEvent(SDL_Event* event) {
    if (!isScrollBarVisibled()) return false;
    int x = 0;
    int y = 0;
    switch (event->type) {
        case SDL_MOUSEMOTION: {
            GUI_ScaledMousePosition(event, x, y);
            if (isDragging && (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0) {
                const int dy = y - lastMouseY;
                // With scrollMax 600 and trackFree 239, the thumb dragged ten pixels down makes
                // scroll(-25.1). A background drag moves content with the pointer; a pressed track
                // part ignores motion.
                if (dragPart == 1 && trackFree > 0) {
                    scroll(-dy * scrollMax / trackFree);
                } else if (dragPart == 0) {
                    scroll(static_cast<float>(dy));
                }
                lastMouseX = x;
                lastMouseY = y;
                return true;
            }
            // Motion without the left button ends a drag whose release was not seen.
            clearMouseState(x, y);
            return false;
        }
        case SDL_MOUSEBUTTONDOWN:
            GUI_ScaledMousePosition(event, x, y);
            clearMouseState(x, y);
            if (gridView->hitTest(x, y, false) == nullptr) return false;
            // The grid holds the pointer, so a drag keeps scrolling outside it.
            GUI_mouseCapturedWindow = gridView;
            isDragging = true;
            dragPart = clickScrollBar(x, y);
            return true;
        case SDL_MOUSEBUTTONUP: {
            GUI_ScaledMousePosition(event, x, y);
            const bool wasDragging = isDragging;
            // Pages only when released over the part pressed: part 2 one visible height up, part 3
            // down. Returning wasDragging consumes the release.
            if (isDragging && dragPart != 0 && clickScrollBar(x, y) == dragPart) {
                if (dragPart == 2) scroll(static_cast<float>(visibleHeight));
                if (dragPart == 3) scroll(static_cast<float>(-visibleHeight));
            }
            clearMouseState(x, y);
            if (GUI_mouseCapturedWindow == gridView) GUI_mouseCapturedWindow = nullptr;
            return wasDragging;
        }
        case SDL_MOUSEWHEEL: {
            clearMouseState(0, 0);
            if (GUI_mouseCapturedWindow == gridView) GUI_mouseCapturedWindow = nullptr;
            SDL_GetMouseState(&x, &y);
            x = static_cast<int>(x * GUI_mouseScale);
            y = static_cast<int>(y * GUI_mouseScale);
            if (gridView->hitTest(x, y, false) == nullptr) return false;
            // Scaled wheel delta is truncated to whole notches of kWheelStep pixels; positive
            // wheel.y scrolls towards the top.
            scroll(static_cast<float>(static_cast<int>(event->wheel.y * GUI_mouseScale) * kWheelStep));
            return true;
        }
        default:
            return false;
    }
}
