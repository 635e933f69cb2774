/*
 * Draws the hoop canvas's centimetre grid and its two rulers straight onto the shared renderer.
 * Both functions place the hoop centre with centreOf and draw inside a ViewportScope, so
 * coordinates start at the rect's corner and the caller's viewport and clip come back afterwards.
 * The ruler keeps one cached tick texture, a single centimetre of ticks, in the file-wide `ticks`;
 * it is rebuilt when the zoom or the renderer changes and then tiled outwards from the centre
 * along both bands.
 */
#include "app/canvas/gfxDrawUtils.h"

#include <SDL_render.h>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

// Grid colours: lighter lines each centimetre, with the two axes drawn darker over them.
constexpr SDL_Color kGridLine = {0xB0, 0xB0, 0xB0, 0xFF};
constexpr SDL_Color kGridAxis = {0x80, 0x80, 0x80, 0xFF};
constexpr SDL_Color kRulerTick = {0x24, 0x24, 0x24, 0xFF};  // the theme's dark text
constexpr SDL_Color kRulerEdge = {0xA0, 0xA0, 0xA0, 0xFF};  // the theme's grey
// Tick lengths below are in logical units and are multiplied by GUI_scale when drawn.
constexpr int kTickTop = 5;          // logical
constexpr int kCentimetreTick = 12;  // logical lengths
constexpr int kHalfTick = 8;
constexpr int kMillimetreTick = 4;
// The tick texture holds one centimetre at the largest zoom, so every tick
// sits at its millimetre even fully zoomed in (pixels beyond 10 steps).
constexpr float kLargestZoom = 20;
// Spare pixels beyond the widest centimetre: with a = 10 the texture is 10 * 10 * 20 + 16 = 2016
// wide, and a centimetre at zoom 20 needs 2000.
constexpr int kTickTextureSlack = 16;

// Cached ruler ticks, shared by every call to gfxDrawRuler; `source` is the drawn part, one
// centimetre wide and one band high.
struct TickTexture {
    SDL_Renderer* owner = nullptr;  // a new renderer (window) needs a new texture
    SDL_Texture* texture = nullptr;
    // Set even when creation fails, so a failed texture is not asked for again on every frame for
    // the same renderer.
    bool triedCreate = false;
    float drawnFor = -1;  // zoom of the ticks in the texture; -1 none
    SDL_Rect source = {0, 0, 0, 0};
};
TickTexture ticks;

// Takes its colour from the theme constants above.
void setColour(SDL_Color c) { SDL_SetRenderDrawColor(GUI_renderer, c.r, c.g, c.b, c.a); }

// Worked example: rect.w 800, offset.x 10 and GUI_scale 2 give x = (800 + 20) / 2 = 410.
SDL_Point centreOf(const SDL_Rect& rect, const SDL_Point& offset) {
    return {(rect.w + offset.x * GUI_scale) / 2, (rect.h + offset.y * GUI_scale) / 2};
}

// Every millimetre tick is drawn between zooms 0.75 and 15; from 0.25 to just under 0.75 only the
// even ones are drawn, and otherwise none are, so crowded ticks are thinned out.
bool millimetreTickShown(int i, float s) {
    if (s >= 0.75f && s <= 15) return true;
    return i % 2 == 0 && ((s >= 0.4f && s <= 0.7499f) || (s >= 0.25f && s <= 0.3999f));
}

// step is one millimetre in pixels: with a = 10 and s = 2 it is 20, so ticks fall at 20 to 180,
// the longer half-centimetre tick at 100, and the source is 200 wide.
void redrawTicks(float a, float s, int band) {
    SDL_SetRenderTarget(GUI_renderer, ticks.texture);
    SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
    SDL_RenderClear(GUI_renderer);
    setColour(kRulerTick);
    const int t = kTickTop * GUI_scale;
    SDL_RenderDrawLine(GUI_renderer, 0, t, 0, t + kCentimetreTick * GUI_scale);
    const int step = guiRoundToInt(1.0f * a * s);
    for (int i = 1; i <= 9; ++i) {
        if (!millimetreTickShown(i, s)) continue;
        const int len = (i == 5 ? kHalfTick : kMillimetreTick) * GUI_scale;
        SDL_RenderDrawLine(GUI_renderer, i * step, t, i * step, t + len);
    }
    // Ends on the default target, not on whatever target was set before the call.
    SDL_SetRenderTarget(GUI_renderer, nullptr);
    ticks.drawnFor = s;
    ticks.source = {0, 0, 10 * step, band};
}

// Draws in `rect` while it lives, with the clip it found, and puts the
// viewport back; viewport and clip are set together, since the GL renderers
// move their scissor box only when the clip itself changes.
class ViewportScope {
public:
    explicit ViewportScope(const SDL_Rect& rect) {
        SDL_RenderGetViewport(GUI_renderer, &saved);
        SDL_RenderGetClipRect(GUI_renderer, &clip);
        GUI_SetViewportAndClip(rect, clipOrNull());
    }
    ~ViewportScope() { GUI_SetViewportAndClip(saved, clipOrNull()); }
    ViewportScope(const ViewportScope&) = delete;
    ViewportScope& operator=(const ViewportScope&) = delete;

private:
    const SDL_Rect* clipOrNull() const { return SDL_RectEmpty(&clip) ? nullptr : &clip; }
    SDL_Rect saved{};
    SDL_Rect clip{};
};

}  // namespace

// g is one centimetre in pixels, and the lines run outwards from the centre both ways, so a line
// always passes through the hoop centre. The g > 0 test keeps the loops from running forever when
// a tiny zoom rounds the spacing to zero.
void gfxDrawGrid(const SDL_Rect& rect, float a, float s, const SDL_Point& offset) {
    const SDL_Point c = centreOf(rect, offset);
    const ViewportScope scope(rect);
    setColour(kGridLine);
    const int g = guiRoundToInt(10 * a * s);
    if (g > 0) {
        for (int x = c.x; x >= 0; x -= g) SDL_RenderDrawLine(GUI_renderer, x, 0, x, rect.h);
        for (int x = c.x + g; x <= rect.w; x += g) SDL_RenderDrawLine(GUI_renderer, x, 0, x, rect.h);
        for (int y = c.y; y >= 0; y -= g) SDL_RenderDrawLine(GUI_renderer, 0, y, rect.w, y);
        for (int y = c.y + g; y <= rect.h; y += g) SDL_RenderDrawLine(GUI_renderer, 0, y, rect.w, y);
    }
    setColour(kGridAxis);
    SDL_RenderDrawLine(GUI_renderer, c.x, 0, c.x, rect.h);
    SDL_RenderDrawLine(GUI_renderer, 0, c.y, rect.w, c.y);
}

void gfxDrawRuler(const SDL_Rect& rect, float a, float s, const SDL_Point& offset) {
    const int band = kRulerBandWidth * GUI_scale;
    const SDL_Point c = centreOf(rect, offset);
    // A different renderer means a new window, so every cached field starts again, the creation
    // attempt included.
    if (ticks.owner != GUI_renderer) {
        ticks = TickTexture();  // the old texture died with its renderer
        ticks.owner = GUI_renderer;
    }
    if (!ticks.triedCreate) {
        ticks.triedCreate = true;
        const int width = static_cast<int>(10 * a * kLargestZoom) + kTickTextureSlack;
        ticks.texture = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, band);
        if (ticks.texture) {
            SDL_SetTextureBlendMode(ticks.texture, SDL_BLENDMODE_BLEND);
            SDL_SetRenderTarget(GUI_renderer, ticks.texture);
            SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
            SDL_RenderClear(GUI_renderer);
            SDL_SetRenderTarget(GUI_renderer, nullptr);
        }
    }
    // The ruler works in physical pixels, so the band width and tick lengths already include
    // GUI_scale.
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    if (ticks.texture && ticks.drawnFor != s) redrawTicks(a, s, band);

    const ViewportScope scope(rect);
    SDL_SetRenderDrawColor(GUI_renderer, 255, 255, 255, 255);
    const SDL_Rect leftBand = {0, 0, band, rect.h};
    const SDL_Rect topBand = {0, 0, rect.w, band};
    SDL_RenderFillRect(GUI_renderer, &leftBand);
    SDL_RenderFillRect(GUI_renderer, &topBand);
    setColour(kRulerEdge);
    SDL_RenderDrawLine(GUI_renderer, band, band, rect.w, band);
    SDL_RenderDrawLine(GUI_renderer, band, band + 1, rect.w, band + 1);
    SDL_RenderDrawLine(GUI_renderer, band, band, band, rect.h);
    SDL_RenderDrawLine(GUI_renderer, band + 1, band, band + 1, rect.h);

    const int cm = ticks.source.w;  // one centimetre, pixels
    if (ticks.texture && cm > 0) {
        // The top ruler tiles one centimetre at a time from the centre to the right, then to the
        // left until a tile lies wholly under the corner square.
        for (int x = c.x; x < rect.w; x += cm) {
            const SDL_Rect dst = {x, 0, cm, band};
            SDL_RenderCopy(GUI_renderer, ticks.texture, &ticks.source, &dst);
        }
        for (int x = c.x - cm; x + cm > band; x -= cm) {
            const SDL_Rect dst = {x, 0, cm, band};
            SDL_RenderCopy(GUI_renderer, ticks.texture, &ticks.source, &dst);
        }
        // The left ruler is the top one turned a quarter back about its
        // top-left corner, so it runs upwards from y.
        const SDL_Point pivot = {0, 0};
        // Turned -90 about its own top-left corner (0, y), a tile covers y - cm to y, so the loops
        // stop once a tile would lie wholly above the band or below rect.h.
        for (int y = c.y; y > band; y -= cm) {
            const SDL_Rect dst = {0, y, cm, band};
            SDL_RenderCopyEx(GUI_renderer, ticks.texture, &ticks.source, &dst, -90, &pivot, SDL_FLIP_NONE);
        }
        for (int y = c.y + cm; y - cm < rect.h; y += cm) {
            const SDL_Rect dst = {0, y, cm, band};
            SDL_RenderCopyEx(GUI_renderer, ticks.texture, &ticks.source, &dst, -90, &pivot, SDL_FLIP_NONE);
        }
    }
}
