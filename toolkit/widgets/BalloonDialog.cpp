/*
 * Paints a balloon dialog's background: an optional dimming of the whole viewport, then a square
 * turned 45 degrees as the pointer, then a plain or rounded body inset by the pointer depth on
 * every side. The from* setters pick the side and store an absolute physical aim. clear converts
 * that aim to dialog-local coordinates and keeps the pointer clear of the body's rounded corners.
 */
#include "toolkit/widgets/BalloonDialog.h"

#include <cmath>

#include "engine/geometry/GUI_Math.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {
constexpr int kPointerTurn = 45;  // degrees: the pointer is a square on its corner
}  // namespace

BalloonDialog::BalloonDialog(GUI_View* parent, const char*, int x, int y, int w, int h, int arrow, int type)
    : SimpleDialog(parent, x, y, w, h), ballonType(type), arrowSize(arrow) {}

// n is scaled to physical pixels and added to area's y for left and right pointers, and to area's
// x for top and bottom ones.
void BalloonDialog::fromLeft(int n) { from_twareaLeft(area.y + n * GUI_scale); }
void BalloonDialog::fromRight(int n) { from_twareaRight(area.y + n * GUI_scale); }
void BalloonDialog::fromTop(int n) { from_twareaTop(area.x + n * GUI_scale); }
void BalloonDialog::fromBottom(int n) { from_twareaBottom(area.x + n * GUI_scale); }
void BalloonDialog::from_twareaLeft(int v) {
    ballonType = Left;
    pointerY = v;
}
void BalloonDialog::from_twareaRight(int v) {
    ballonType = Right;
    pointerY = v;
}
void BalloonDialog::from_twareaTop(int v) {
    ballonType = Top;
    pointerX = v;
}
void BalloonDialog::from_twareaBottom(int v) {
    ballonType = Bottom;
    pointerX = v;
}

void BalloonDialog::clear(GUI_Rect* rect) {
    if (isClearViewport) {
        // The dimming comes first and happens even when the background is transparent.
        clearViewport(SDL_Color{0, 0, 0, GUI_DimmingAlpha});
    }
    const SDL_Rect r = rect != nullptr ? SDL_Rect{rect->x, rect->y, rect->w, rect->h} : SDL_Rect{0, 0, area.w, area.h};
    if (backgroundColor.a == 0) {
        return;
    }
    const int a = arrowSize * GUI_scale;
    // The body is inset by the pointer depth on every side, so any side can carry the pointer.
    const SDL_Rect body{r.x + a, r.y + a, r.w - 2 * a, r.h - 2 * a};
    const int side = 2 * a;
    // Half the square's diagonal: how far its corner reaches from its centre.
    const float e = static_cast<float>(std::sqrt(2.0 * side * side) / 2);
    const int radius = cornerRadius * GUI_scale;
    auto along = [&](int aim, int start, int length, int middle) {
        if (aim == -1) {
            return middle;
        }
        // Keeps the pointer's full width between the corner radii. Example: body.x = 16, body.w =
        // 200, radius 8 and e ≈ 22.6 give low = 46 and high = 185, so an aim of 10 lands at 46.
        const int low = static_cast<int>(start + radius + e);
        const int high = static_cast<int>(start + length - radius - e);
        return static_cast<int>(guiClamp(static_cast<float>(aim), static_cast<float>(low), static_cast<float>(high)));
    };
    int cx = 0;
    int cy = 0;
    switch (ballonType) {
        case Top:
            cy = static_cast<int>(r.y + e);
            // pointerX is absolute; subtracting area.x makes it local to the dialog, like r.
            cx = along(pointerX == -1 ? -1 : pointerX - area.x, body.x, body.w, body.x + body.w / 2);
            break;
        case Bottom:
            cy = static_cast<int>(r.y + r.h - e);
            cx = along(pointerX == -1 ? -1 : pointerX - area.x, body.x, body.w, body.x + body.w / 2);
            break;
        case Left:
            cx = static_cast<int>(r.x + e);
            cy = along(pointerY == -1 ? -1 : pointerY - area.y, body.y, body.h, body.y + body.h / 2);
            break;
        case Right:
            cx = static_cast<int>(r.x + r.w - e);
            cy = along(pointerY == -1 ? -1 : pointerY - area.y, body.y, body.h, body.y + body.h / 2);
            break;
        default:
            break;
    }
    // The pointer is drawn first; the body then covers its inner part and leaves only a triangle
    // outside.
    GUI_FillRect(cx, cy, side, side, kPointerTurn, backgroundColor);
    if (cornerRadius != 0) {
        GUI_FillRoundRect(body.x, body.y, body.w, body.h, radius, backgroundColor);
    } else {
        GUI_FillRect(body.x, body.y, body.w, body.h, backgroundColor);
    }
}
