// The PES file's own line-list drawing, a developer's view of the raw
// stitch bytes: plain stitches blue, long moves red.
#include <SDL_render.h>

#include "engine/design/PECStitchCodec.h"
#include "engine/design/PES.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr float kReferenceHalfSize = 600;  // design units of the reference cross

}  // namespace

// Draws a pink reference square split into four, then every line record under the renderer's
// scale, then, if showRect is set, the bounds in green. The line list is rebuilt first if it is
// dirty.
void PES::draw(float scale, int dx, int dy) {
    if (lineListDirty) createLineList(PEC_bytes(stitches));
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    // The centre in pixels is the viewport's middle, moved by half of dx times GUI_scale. With
    // width 800, dx 100 and GUI_scale 2, cx is (800 + 200) / 2 = 500.
    const int cx = (viewport.w + dx * GUI_scale) / 2;
    const int cy = (viewport.h + dy * GUI_scale) / 2;
    const int h = static_cast<int>(kReferenceHalfSize * scale);
    SDL_SetRenderDrawColor(GUI_renderer, 255, 128, 128, 255);
    // Three horizontal and three vertical lines at offsets -h, 0 and h form the square. At scale
    // 0.5, h is 300 pixels.
    for (int offset : {-h, 0, h}) {
        SDL_RenderDrawLine(GUI_renderer, cx - h, cy + offset, cx + h, cy + offset);
        SDL_RenderDrawLine(GUI_renderer, cx + offset, cy - h, cx + offset, cy + h);
    }
    // The same centre in design units, since every coordinate drawn below is multiplied by the
    // render scale. For example, cx 500 at scale 0.5 gives kx 1000, and 1000 × 0.5 lands back on
    // pixel 500.
    const int kx = static_cast<int>((viewport.w + dx * GUI_scale) / scale / 2);
    const int ky = static_cast<int>((viewport.h + dy * GUI_scale) / scale / 2);
    SDL_RenderSetScale(GUI_renderer, scale, scale);
    const std::vector<PESLineRecord>& lines = lineStore();
    // Only the first lineCount records are drawn, and never past the end of the store.
    for (int i = 0; i < lineCount && static_cast<size_t>(i) < lines.size(); ++i) {
        const PESLineRecord& line = lines[i];
        if (line.kind == kPESLineLongMove) {
            // Long moves are drawn only while showJumps is set.
            if (!showJumps) continue;
            SDL_SetRenderDrawColor(GUI_renderer, 255, 0, 0, 255);
        } else {
            SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 255, 255);
        }
        SDL_RenderDrawLine(GUI_renderer, line.x1 + kx, line.y1 + ky, line.x2 + kx, line.y2 + ky);
    }
    // The scale is restored, so the rectangle and any later drawing use plain pixels.
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    if (showRect) {
        const SDL_Rect r = getRect(scale, dx, dy);
        GUI_DrawRect(r.x, r.y, r.w, r.h, cGreen);
    }
}

SDL_Rect PES::getRect(float scale, int dx, int dy) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    // Uses the same offset as draw, kept as a float, so the rectangle matches where the lines were
    // drawn.
    const float kx = (viewport.w + dx * GUI_scale) / scale / 2;
    const float ky = (viewport.h + dy * GUI_scale) / scale / 2;
    return {static_cast<int>((minX + kx) * scale), static_cast<int>((minY + ky) * scale),
            static_cast<int>((maxX - minX) * scale), static_cast<int>((maxY - minY) * scale)};
}
