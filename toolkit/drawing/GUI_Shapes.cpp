/*
 * Draws outlined and filled rectangles, rounded rectangles and circles on a renderer. Shapes that
 * sit square to the window are drawn directly with SDL or SDL2_gfx. Turned ones are drawn into a
 * temporary texture by drawTurned and copied rotated onto the window. Failing calls are collected
 * into one status code and logged through gfx_utils_error, and GUI_MakeRect hands out a single
 * shared rectangle that each call overwrites.
 */
#include "toolkit/drawing/GUI_Shapes.h"

#include "toolkit/drawing/GUI_PrimitivesDraw.h"

#include <SDL2_gfxPrimitives.h>
#include <SDL_log.h>
#include <SDL_render.h>

namespace {

int setDrawColour(SDL_Renderer* renderer, SDL_Color colour) {
    // Opaque colours replace what is below, while translucent ones blend. The two status codes are
    // ORed, so the result is non-zero when either call fails.
    int code =
        SDL_SetRenderDrawBlendMode(renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    code |= SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    return code;
}

void limitRadius(int w, int h, int& r) {
    // The radius is capped at half the smaller side: w 10, h 30, r 8 gives r 5.
    if (2 * r > w) {
        r = w / 2;
    }
    if (2 * r > h) {
        r = h / 2;
    }
}

// Draws `shape` at the origin of a transparent w x h target texture and copies
// it turned about its centre to the window (the render target is left at the
// window afterwards, whatever it was).
template <class DrawShape>
void drawTurned(SDL_Renderer* renderer, int cx, int cy, int w, int h, int angle, const char* failure,
                DrawShape drawShape) {
    // A new target texture is created and destroyed on every call; on failure nothing is drawn and
    // the caller's code stays 0.
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr) {
        SDL_LogCritical(SDL_LOG_CATEGORY_APPLICATION, "Failed to create texture. Aborting!");
        SDL_LogCritical(SDL_LOG_CATEGORY_APPLICATION, "Reason: %s", SDL_GetError());
        gfx_utils_error(failure, 1);
        return;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, target);
    // The target is cleared to fully transparent black, so the parts of the texture outside the
    // shape add nothing once it is copied.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    drawShape();
    SDL_SetRenderTarget(renderer, nullptr);
    // The copy is centred on (cx, cy): w 40 at cx 100 starts at x 80. SDL turns it by angle
    // degrees about the rectangle's centre.
    SDL_RenderCopyEx(renderer, target, nullptr, GUI_MakeRect(cx - w / 2, cy - h / 2, w, h), angle, nullptr,
                     SDL_FLIP_NONE);
    SDL_DestroyTexture(target);
}

}  // namespace

GUI_Rect* GUI_MakeRect(int x, int y, int w, int h) {
    // One static rectangle: the pointer holds these values only until the next call, and the
    // values are narrowed to short and unsigned short.
    static GUI_Rect shared;
    shared.set(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
               static_cast<unsigned short>(h));
    return &shared;
}

void GUI_DrawRect(SDL_Renderer* renderer, int x, int y, int w, int h, SDL_Color colour) {
    const SDL_Rect rect{x, y, w, h};
    // Both calls always run, and their codes are ORed.
    const int code = setDrawColour(renderer, colour) | SDL_RenderDrawRect(renderer, &rect);
    if (code != 0) {
        gfx_utils_error("GUI_DrawRect", code);
    }
}

void GUI_FillRect(SDL_Renderer* renderer, int x, int y, int w, int h, SDL_Color colour) {
    const SDL_Rect rect{x, y, w, h};
    const int code = setDrawColour(renderer, colour) | SDL_RenderFillRect(renderer, &rect);
    if (code != 0) {
        gfx_utils_error("GUI_FillRect", code);
    }
}

void GUI_FillRect(SDL_Renderer* renderer, int cx, int cy, int w, int h, int angle, SDL_Color colour) {
    int code = 0;
    drawTurned(renderer, cx, cy, w, h, angle, "GUI_FillRect(rotate) Failed to create texture.", [&] {
        // Only the colour status reaches code; the fill covers the whole texture, which drawTurned
        // then rotates.
        code = setDrawColour(renderer, colour);
        const SDL_Rect whole{0, 0, w, h};
        SDL_RenderFillRect(renderer, &whole);
    });
    if (code != 0) {
        gfx_utils_error("GUI_FillRect(rotate)", code);
    }
}

void GUI_DrawRoundRect(SDL_Renderer* renderer, int x, int y, int w, int h, int r, SDL_Color colour) {
    limitRadius(w, h, r);
    // SDL2_gfx takes inclusive corners, so x 10 with w 20 ends at x 29.
    const int code = roundedRectangleRGBA(renderer, static_cast<Sint16>(x), static_cast<Sint16>(y),
                                          static_cast<Sint16>(x + w - 1), static_cast<Sint16>(y + h - 1),
                                          static_cast<Sint16>(r), colour.r, colour.g, colour.b, colour.a);
    if (code != 0) {
        gfx_utils_error("GUI_DrawRoundRect", code);
    }
}

void GUI_FillRoundRect(SDL_Renderer* renderer, int x, int y, int w, int h, int r, SDL_Color colour) {
    limitRadius(w, h, r);
    int code = roundedBoxRGBA(renderer, static_cast<Sint16>(x), static_cast<Sint16>(y),
                              static_cast<Sint16>(x + w - 1), static_cast<Sint16>(y + h - 1),
                              static_cast<Sint16>(r), colour.r, colour.g, colour.b, colour.a);
    // SDL2_gfx skips the middle band of a box whose corners meet across its
    // width (a tall pill): the corner spans then cover only the two caps.
    if (r > 1 && w - 1 - 2 * r <= 0 && h - 1 - 2 * r > 0) {
        // With w 10, h 40 and r 5 the test holds (9 - 10 <= 0, 39 - 10 > 0), and this box fills
        // rows y + 6 to y + 34.
        code |= boxRGBA(renderer, static_cast<Sint16>(x), static_cast<Sint16>(y + r + 1),
                        static_cast<Sint16>(x + w - 1), static_cast<Sint16>(y + h - 1 - r), colour.r, colour.g,
                        colour.b, colour.a);
    }
    if (code != 0) {
        gfx_utils_error("GUI_FillRoundRect", code);
    }
}

void GUI_FillRoundRect(SDL_Renderer* renderer, int cx, int cy, int w, int h, int r, int angle,
                       SDL_Color colour) {
    int code = 0;
    drawTurned(renderer, cx, cy, w, h, angle, "GUI_FillRoundRect(rotate) Failed to create texture.", [&] {
        // The box is drawn at the texture's origin, then rotated and placed by drawTurned.
        code = roundedBoxRGBA(renderer, 0, 0, static_cast<Sint16>(w), static_cast<Sint16>(h),
                              static_cast<Sint16>(r), colour.r, colour.g, colour.b, colour.a);
    });
    if (code != 0) {
        gfx_utils_error("GUI_FillRoundRect(rotate)", code);
    }
}

void GUI_DrawCircle(SDL_Renderer* renderer, int cx, int cy, int r, SDL_Color colour) {
    const int code = circleRGBA(renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy),
                                static_cast<Sint16>(r), colour.r, colour.g, colour.b, colour.a);
    if (code != 0) {
        gfx_utils_error("GUI_DrawCircle", code);
    }
}
