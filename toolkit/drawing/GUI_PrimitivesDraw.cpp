/*
 * Thin wrappers that set the renderer's draw colour and issue one SDL or SDL2_gfx call, logging
 * failures through gfx_utils_error.
 */
#include "toolkit/drawing/GUI_PrimitivesDraw.h"

#include <SDL2_gfxPrimitives.h>
#include <SDL_render.h>

#include "engine/core/GUI_Log.h"

void GUI_DrawConnectedLines(SDL_Renderer* renderer, const std::vector<SDL_Point>& points, SDL_Color colour) {
    // Only the colour is set here: the blend mode stays as the renderer last had it, and failures
    // are not logged.
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderDrawLines(renderer, points.data(), static_cast<int>(points.size()));
}

void gfx_utils_error(const char* function, int code) {
    GUI_Log("gfx_utils fn: \"%s\" error: %x (%d).\n", function, static_cast<unsigned>(code), code);
}

void GUI_DrawLine(SDL_Renderer* renderer, int x1, int y1, int x2, int y2, SDL_Color colour) {
    // The status codes are ORed, so any failing step makes code non-zero; opaque colours switch
    // blending off and overwrite what is below.
    int code =
        SDL_SetRenderDrawBlendMode(renderer, colour.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    code |= SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    code |= SDL_RenderDrawLine(renderer, x1, y1, x2, y2);
    if (code != 0) {
        gfx_utils_error("GUI_DrawLine", code);
    }
}

void GUI_FillCircle(SDL_Renderer* renderer, int cx, int cy, int radius, SDL_Color colour) {
    const int code = filledCircleRGBA(renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy),
                                      static_cast<Sint16>(radius), colour.r, colour.g, colour.b, colour.a);
    if (code != 0) {
        gfx_utils_error("GUI_FillCircle", code);
    }
}
