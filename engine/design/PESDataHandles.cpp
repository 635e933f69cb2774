/*
 * Works out the screen squares and circle of the selection handles, hit-tests the mouse against
 * them, and turns a rotation drag into a new rotation value. Every function is pure: the caller
 * passes the frame rectangle and pixel scale each time. The file also defines pesDataCanvasHooks,
 * which stays empty until the application fills it.
 */
#include "engine/design/PESDataHandles.h"

#include <cmath>
#include <cstdint>

#include "engine/design/PESDataParameter.h"
#include "engine/geometry/GUI_Math.h"

PESDataCanvasHooks pesDataCanvasHooks;

namespace {

// Halves away from zero, in double precision as the frame halves are taken.
int roundToInt(double value) { return static_cast<int>(std::round(value)); }

}  // namespace

SDL_Rect scaleHandleRect(const SDL_Rect& r, int guiScale, int handle) {
    // With guiScale 2, side is 20 and half is 10, so each square is centred on its anchor point.
    const int side = kScaleHandleSize * guiScale;
    const int half = side / 2;
    switch (handle) {
        case kScaleHandleRight:
            // Halving in double keeps the half pixel of an odd height: for r {100,50,40,31} at
            // scale 2 the square is {130, 56, 20, 20}, since 50 + 15.5 - 10 = 55.5 rounds to 56.
            return {r.x + r.w - half, roundToInt(r.y + r.h / 2.0 - half), side, side};
        case kScaleHandleBottom:
            return {roundToInt(r.x + r.w / 2.0 - half), r.y + r.h - half, side, side};
        case kScaleHandleCorner:
            return {r.x + r.w - half, r.y + r.h - half, side, side};
        default:
            return {0, 0, 0, 0};
    }
}

int scaleHandleAt(const SDL_Rect& r, int guiScale, int mx, int my) {
    for (int handle : {kScaleHandleRight, kScaleHandleBottom, kScaleHandleCorner}) {
        const SDL_Rect square = scaleHandleRect(r, guiScale, handle);
        // Half-open test: a square's right and bottom pixel rows fall outside it. Where squares
        // overlap on a small frame, the earlier handle in the loop order wins.
        if (square.x <= mx && mx < square.x + square.w && square.y <= my && my < square.y + square.h) {
            return handle;
        }
    }
    return kScaleHandleNone;
}

SDL_Point rotationHandleCentre(const SDL_Rect& r, int guiScale) {
    // Integer halving drops an odd pixel of width.
    return {r.x + r.w / 2, r.y - kRotationHandleRise * guiScale};
}

bool isOnRotationHandle(const SDL_Rect& r, int guiScale, int mx, int my) {
    const SDL_Point centre = rotationHandleCentre(r, guiScale);
    // Widened to 64 bits so squaring the distance of a far-off mouse position cannot overflow int.
    const int64_t dx = static_cast<int64_t>(mx) - centre.x;
    const int64_t dy = static_cast<int64_t>(my) - centre.y;
    const int64_t radius = static_cast<int64_t>(kRotationHandleRadius) * guiScale;
    return dx * dx + dy * dy <= radius * radius;
}

float rotationDragAngle(const guiRectangle& bound, int mx, int my) {
    const guiVec2f centre(bound.x + bound.width / 2, bound.y + bound.height / 2);
    guiVec2f direction = guiVec2f(static_cast<float>(mx), static_cast<float>(my)) - centre;
    direction.normalize();
    // Measures the angle from the screen's up direction, since y grows downward.
    return guiVec2f(0, -1).angle(direction);
}

float rotationValueAfterTurn(float rotateValue, float degrees, int objectType) {
    // Vector objects add raw degrees with no wrap. Other types add a fraction of a turn: 0.5
    // turned 90 degrees gives 0.75, and guiWrap holds the sum in 0..1.
    if (objectType == PESDataTypes::ObjectVector) return rotateValue + degrees;
    // A fraction of a turn: 0..1 spans -180..180 degrees.
    return guiWrap(rotateValue + degrees / 360.f, 0, 1);
}
