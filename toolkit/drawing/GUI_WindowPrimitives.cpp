/*
 * Draws shapes on the window renderer GUI_renderer in three ways. The filled and circle forms
 * stretch white circle glyphs of the icon font, which GUI_InitFontAwesomeTexture renders once into
 * three textures that are tinted per call; while glyphTexturesExist is false, most of them fall
 * back to the renderer-level shapes or to plotting points along a midpoint corner walk. The
 * software forms plot the same walk into a PlotSurface and upload it as a one-off texture.
 * GUI_SetViewportAndClip and GUI_ClearViewport manage the viewport and clip that every other call
 * draws within.
 */
#include "toolkit/drawing/GUI_WindowPrimitives.h"

#include <SDL_render.h>
#include <SDL_ttf.h>
#include <SDL2_gfxPrimitives.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_PrimitivesDraw.h"
#include "toolkit/drawing/GUI_Shapes.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

// Circle glyphs of the icon font and the size they are rendered at.
constexpr Uint16 kFilledCircleGlyph = 0xF111;
constexpr Uint16 kCircleOutlineGlyph = 0xF10C;
constexpr Uint16 kThinCircleOutlineGlyph = 0xF1DB;
// Multiplied by GUI_scale to give the font's point size, so the glyphs are rendered at physical
// resolution.
constexpr int kGlyphTextureSize = 512;  // logical units

// One white glyph as a texture with its size in pixels; both sizes stay 0 until the glyph is
// rendered and return to 0 on deletion.
struct GlyphTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;

    // The centred square of the glyph.
    SDL_Rect square() const {
        // Example: a 600 x 512 glyph gives side 512 and the square {44, 0, 512, 512}; using the
        // centred square keeps the circle round when it is stretched to a square target.
        const int side = std::min(width, height);
        return SDL_Rect{(width - side) / 2, (height - side) / 2, side, side};
    }
    // The top-left quarter of that square.
    SDL_Rect quarter() const {
        SDL_Rect part = square();
        // At side 512 this gives {44, 0, 256, 256}, the top-left quadrant of the filled circle,
        // which is exactly one rounded corner.
        part.w /= 2;
        part.h /= 2;
        return part;
    }
    // Colour modulation gives the exact colour only because the glyph is white; the alpha mod
    // makes translucent colours draw translucent.
    void tint(SDL_Color colour) const {
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
    }
};

// Set only when all three textures rendered; every glyph path checks it before touching the
// textures.
bool glyphTexturesExist = false;
GlyphTexture filledCircle;
GlyphTexture circleOutline;
GlyphTexture thinCircleOutline;

// Stretches the top-left quarter circle to a size x size square at (x, y); the flips and the
// 180-degree turn carry that corner to the other three, since a half turn equals flipping both
// ways.
void copyQuarter(int x, int y, int size, double angle, SDL_RendererFlip flip) {
    const SDL_Rect source = filledCircle.quarter();
    const SDL_Rect target{x, y, size, size};
    SDL_RenderCopyEx(GUI_renderer, filledCircle.texture, &source, &target, angle, nullptr, flip);
}

// The midpoint corner walk: `plot(i, j)` once per step.
void midpointWalk(int r, const std::function<void(int, int)>& plot) {
    // Walks one octant from the top: i grows each step, and j drops when the decision value d is
    // not negative. Example r = 3: plot (0, 2), d = -1 + 3 = 2; plot (1, 2), d = 2 + 2 - 4 + 1 =
    // -1 and j = 1; now i = 2 > j and the walk ends. With r = 0, j starts at -1 and nothing is
    // plotted.
    int i = 0;
    int j = r - 1;
    int d = 2 - r;
    while (j >= i) {
        plot(i, j);
        if (d < 0) {
            d += 2 * i + 3;
        } else {
            d += 2 * i - 2 * j + 1;
            --j;
        }
        ++i;
    }
}

// A transparent 32-bit surface on which the software forms plot whole pixels.
class PlotSurface {
public:
    PlotSurface(int w, int h, SDL_Color colour) : width(w), height(h) {
        // The surface is at least 1 x 1, so a zero size still gives a surface; plot checks the
        // width and height as given, so such a surface stays empty. The masks put red in the
        // lowest byte.
        surface = SDL_CreateRGBSurface(0, std::max(w, 1), std::max(h, 1), 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
        if (surface == nullptr) {
            std::fprintf(stderr, "CreateRGBSurface failed: %s\n", SDL_GetError());
            // A failed surface ends the process rather than returning to the caller.
            std::exit(1);
        }
        // All-zero pixels are fully transparent, so only plotted pixels carry colour.
        SDL_FillRect(surface, nullptr, 0);
        pixel = SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a);
    }
    ~PlotSurface() { SDL_FreeSurface(surface); }
    PlotSurface(const PlotSurface&) = delete;
    PlotSurface& operator=(const PlotSurface&) = delete;

    void plot(int x, int y) {
        // Points outside the surface are dropped, so shapes larger than the surface are cut rather
        // than wrapped into other rows.
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        // pitch is in bytes; divided by 4 it counts the 32-bit pixels per row, padding included.
        auto* row = static_cast<Uint32*>(surface->pixels) + y * (surface->pitch / 4);
        row[x] = pixel;
    }
    // Only vertical and horizontal lines, both ends included.
    void line(int x1, int y1, int x2, int y2) {
        // Ends may come in either order; a line that is neither vertical nor horizontal draws
        // nothing.
        if (x1 == x2) {
            for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
                plot(x1, y);
            }
        } else if (y1 == y2) {
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
                plot(x, y1);
            }
        }
    }
    void copyTo(int x, int y) {
        // Each call makes a fresh texture and destroys it right after the copy; if creation fails,
        // nothing is drawn.
        SDL_Texture* texture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
        if (texture == nullptr) {
            return;
        }
        // Drawn at the surface's own size, in the current viewport's coordinates.
        const SDL_Rect target{x, y, width, height};
        SDL_RenderCopy(GUI_renderer, texture, nullptr, &target);
        SDL_DestroyTexture(texture);
    }

private:
    SDL_Surface* surface = nullptr;
    int width;
    int height;
    Uint32 pixel = 0;
};

// The eight points of a rounded outline for one walk step, relative to (x, y).
template <class Plot>
void plotRoundRectStep(int x, int y, int w, int h, int r, int i, int j, Plot plot) {
    // With i = 0 and j = r - 1, the first point lands at x + w - 1, the last column, and the third
    // at x, so the outline spans x to x + w - 1; the last four points swap i and j to cover the
    // other octant of each corner.
    plot(x + w - r + j, y + h - r + i);
    plot(x + w - r + j, y + r - i - 1);
    plot(x + r - j - 1, y + h - r + i);
    plot(x + r - j - 1, y + r - i - 1);
    plot(x + r - i - 1, y + r - j - 1);
    plot(x + r - i - 1, y + h - r + j);
    plot(x + w - r + i, y + r - j - 1);
    plot(x + w - r + i, y + h - r + j);
}

template <class Plot>
void plotCircleStep(int cx, int cy, int i, int j, Plot plot) {
    // The -1 on the left and upper halves makes a radius-r circle span cx - r to cx + r - 1, 2r
    // pixels, matching the 2r-wide targets of the glyph forms.
    plot(cx + j, cy + i);
    plot(cx + j, cy - i - 1);
    plot(cx - j - 1, cy + i);
    plot(cx - j - 1, cy - i - 1);
    plot(cx - i - 1, cy - j - 1);
    plot(cx - i - 1, cy + j);
    plot(cx + i, cy - j - 1);
    plot(cx + i, cy + j);
}

bool renderGlyph(TTF_Font* font, Uint16 glyph, GlyphTexture& out) {
    // Rendered in white so tint() can colour it; width and height are recorded before the texture
    // check, so they are set even when the upload fails.
    SDL_Surface* surface = TTF_RenderGlyph_Blended(font, glyph, cWhite);
    if (surface == nullptr) {
        return false;
    }
    out.texture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
    if (out.texture != nullptr) {
        // Blending lets the glyph's antialiased edge and transparent surroundings show what lies
        // beneath.
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    }
    return out.texture != nullptr;
}

}  // namespace

// These forwarders only pass GUI_renderer on to the renderer-level shapes.
void GUI_DrawRect(int x, int y, int w, int h, SDL_Color colour) { GUI_DrawRect(GUI_renderer, x, y, w, h, colour); }

void GUI_FillRect(int x, int y, int w, int h, SDL_Color colour) { GUI_FillRect(GUI_renderer, x, y, w, h, colour); }

void GUI_FillRect(int cx, int cy, int w, int h, int angle, SDL_Color colour) {
    GUI_FillRect(GUI_renderer, cx, cy, w, h, angle, colour);
}

void GUI_DrawLine(int x1, int y1, int x2, int y2, SDL_Color colour) {
    GUI_DrawLine(GUI_renderer, x1, y1, x2, y2, colour);
}

void GUI_DrawRoundRectHW(int x, int y, int w, int h, int r, SDL_Color colour) {
    // Every point and line below uses this draw colour.
    SDL_SetRenderDrawColor(GUI_renderer, colour.r, colour.g, colour.b, colour.a);
    // Each walk step plots eight corner points; the four straight sides then join the arcs.
    midpointWalk(r, [&](int i, int j) {
        plotRoundRectStep(x, y, w, h, r, i, j, [](int px, int py) { SDL_RenderDrawPoint(GUI_renderer, px, py); });
    });
    SDL_RenderDrawLine(GUI_renderer, x + r, y, x + w - r, y);
    SDL_RenderDrawLine(GUI_renderer, x + r, y + h - 1, x + w - r, y + h - 1);
    SDL_RenderDrawLine(GUI_renderer, x, y + r, x, y + h - r);
    SDL_RenderDrawLine(GUI_renderer, x + w - 1, y + r, x + w - 1, y + h - r);
}

void GUI_DrawRoundRect(int x, int y, int w, int h, int r, SDL_Color colour) {
    GUI_DrawRoundRectHW(x, y, w, h, r, colour);
}

void GUI_FillRoundRectHW(int x, int y, int w, int h, int r, SDL_Color colour) {
    if (!glyphTexturesExist) {
        GUI_FillRoundRect(GUI_renderer, x, y, w, h, r, colour);
        return;
    }
    // Three bands leave four r x r corners empty, and a quarter circle fills each one. Example x =
    // y = 0, w = 100, h = 40, r = 10: top {10, 0, 80, 10}, middle {0, 10, 100, 20}, bottom {10,
    // 30, 80, 10}, quarters at (0, 0), (90, 0), (0, 30) and (90, 30).
    GUI_FillRect(x + r, y, w - 2 * r, r, colour);
    GUI_FillRect(x, y + r, w, h - 2 * r, colour);
    GUI_FillRect(x + r, y + h - r, w - 2 * r, r, colour);
    // One tint serves all four copies that follow.
    filledCircle.tint(colour);
    copyQuarter(x, y, r, 0, SDL_FLIP_NONE);
    copyQuarter(x + w - r, y, r, 0, SDL_FLIP_HORIZONTAL);
    copyQuarter(x, y + h - r, r, 0, SDL_FLIP_VERTICAL);
    copyQuarter(x + w - r, y + h - r, r, 180, SDL_FLIP_NONE);
}

void GUI_FillRoundRect(int x, int y, int w, int h, int r, SDL_Color colour) {
    GUI_FillRoundRectHW(x, y, w, h, r, colour);
}

void GUI_FillRoundRectHW(int x, int y, int w, int h, int r, int angle, SDL_Color colour) {
    // The turned form has no glyph path and always goes to the renderer-level turned fill.
    GUI_FillRoundRect(GUI_renderer, x, y, w, h, r, angle, colour);
}

void GUI_FillRoundRect(int x, int y, int w, int h, const int* radii, SDL_Color colour) {
    if (!glyphTexturesExist) {
        return;
    }
    // radii needs four entries: top left, top right, bottom right, bottom left.
    const int r0 = radii[0];
    const int r1 = radii[1];
    const int r2 = radii[2];
    const int r3 = radii[3];
    // Four overlapping rectangles, one per side. Each runs between the corners of its own side and
    // stops short of the larger radius on the opposite side, so the four corner squares stay clear
    // for the quarter circles.
    GUI_FillRect(x + r0, y, w - r0 - r1, h - std::max(r2, r3), colour);
    GUI_FillRect(x + std::max(r0, r3), y + r1, w - std::max(r0, r3), h - r1 - r2, colour);
    GUI_FillRect(x + r3, y + std::max(r0, r1), w - r2 - r3, h - std::max(r0, r1), colour);
    GUI_FillRect(x, y + r0, w - std::max(r1, r2), h - r0 - r3, colour);
    filledCircle.tint(colour);
    // A zero radius draws no quarter and leaves that corner square.
    if (r0 != 0) {
        copyQuarter(x, y, r0, 0, SDL_FLIP_NONE);
    }
    if (r1 != 0) {
        copyQuarter(x + w - r1, y, r1, 0, SDL_FLIP_HORIZONTAL);
    }
    if (r2 != 0) {
        // The bottom-right quarter is turned half a turn rather than flipped both ways, which
        // gives the same corner.
        copyQuarter(x + w - r2, y + h - r2, r2, 180, SDL_FLIP_NONE);
    }
    if (r3 != 0) {
        copyQuarter(x, y + h - r3, r3, 0, SDL_FLIP_VERTICAL);
    }
}

void GUI_DrawRoundRect(int x, int y, int w, int h, const int* radii, SDL_Color colour) {
    // right and bottom are the last pixel column and row, so the outline spans exactly w x h.
    const int right = x + w - 1;
    const int bottom = y + h - 1;
    // The SDL2_gfx calls take Sint16 coordinates.
    auto s16 = [](int v) { return static_cast<Sint16>(v); };
    const Uint8 r = colour.r, g = colour.g, b = colour.b, a = colour.a;
    // arcRGBA angles start at the right and grow clockwise on screen, so 180 to 270 is the
    // top-left arc, 270 to 360 the top right, 0 to 90 the bottom right and 90 to 180 the bottom
    // left.
    if (radii[0] != 0) {
        arcRGBA(GUI_renderer, s16(x + radii[0]), s16(y + radii[0]), s16(radii[0]), 180, 270, r, g, b, a);
    }
    if (radii[1] != 0) {
        arcRGBA(GUI_renderer, s16(right - radii[1]), s16(y + radii[1]), s16(radii[1]), 270, 360, r, g, b, a);
    }
    if (radii[2] != 0) {
        arcRGBA(GUI_renderer, s16(right - radii[2]), s16(bottom - radii[2]), s16(radii[2]), 0, 90, r, g, b, a);
    }
    if (radii[3] != 0) {
        arcRGBA(GUI_renderer, s16(x + radii[3]), s16(bottom - radii[3]), s16(radii[3]), 90, 180, r, g, b, a);
    }
    // The straight sides run between the corners' radii; with a zero radius they reach the very
    // corner.
    hlineRGBA(GUI_renderer, s16(x + radii[0]), s16(right - radii[1]), s16(y), r, g, b, a);
    hlineRGBA(GUI_renderer, s16(x + radii[3]), s16(right - radii[2]), s16(bottom), r, g, b, a);
    vlineRGBA(GUI_renderer, s16(x), s16(y + radii[0]), s16(bottom - radii[3]), r, g, b, a);
    vlineRGBA(GUI_renderer, s16(right), s16(y + radii[1]), s16(bottom - radii[2]), r, g, b, a);
}

void GUI_DrawCircleHW(int cx, int cy, int r, SDL_Color colour) {
    // The thin outline glyph is stretched to 2r x 2r, so its line thickness grows with r.
    if (glyphTexturesExist) {
        thinCircleOutline.tint(colour);
        const SDL_Rect source = thinCircleOutline.square();
        const SDL_Rect target{cx - r, cy - r, 2 * r, 2 * r};
        SDL_RenderCopy(GUI_renderer, thinCircleOutline.texture, &source, &target);
        return;
    }
    SDL_SetRenderDrawColor(GUI_renderer, colour.r, colour.g, colour.b, colour.a);
    // Without the glyphs, the midpoint walk plots one-pixel points in the draw colour.
    midpointWalk(r, [&](int i, int j) {
        plotCircleStep(cx, cy, i, j, [](int px, int py) { SDL_RenderDrawPoint(GUI_renderer, px, py); });
    });
}

void GUI_DrawCircle(int cx, int cy, int r, SDL_Color colour) { GUI_DrawCircleHW(cx, cy, r, colour); }

void GUI_FillCircle0(int cx, int cy, int r, SDL_Color colour) {
    if (!glyphTexturesExist) {
        GUI_FillCircle(GUI_renderer, cx, cy, r, colour);
        return;
    }
    filledCircle.tint(colour);
    const SDL_Rect source = filledCircle.square();
    // The target spans cx - r to cx + r - 1, the same 2r pixels as the walked circle.
    const SDL_Rect target{cx - r, cy - r, 2 * r, 2 * r};
    SDL_RenderCopy(GUI_renderer, filledCircle.texture, &source, &target);
}

void GUI_FillCircle(int cx, int cy, int r, SDL_Color colour) { GUI_FillCircle0(cx, cy, r, colour); }

void GUI_DrawRoundRectSW(int x, int y, int w, int h, int r, SDL_Color colour) {
    // The outline is plotted at the surface's origin and the whole surface is copied to (x, y), so
    // points outside w x h are cut.
    PlotSurface canvas(w, h, colour);
    midpointWalk(r, [&](int i, int j) {
        plotRoundRectStep(0, 0, w, h, r, i, j, [&](int px, int py) { canvas.plot(px, py); });
    });
    canvas.line(r, 0, w - r, 0);
    canvas.line(r, h - 1, w - r, h - 1);
    canvas.line(0, r, 0, h - r);
    canvas.line(w - 1, r, w - 1, h - r);
    canvas.copyTo(x, y);
}

void GUI_FillRoundRectSW(int x, int y, int w, int h, int r, SDL_Color colour) {
    PlotSurface canvas(w, h, colour);
    midpointWalk(r, [&](int i, int j) {
        // Each walk step draws four vertical spans, at offsets i and j into the left and right
        // corner columns, each reaching from the upper arc to the lower one, so the rounded ends
        // fill column by column.
        canvas.line(w - r + i, r - j - 1, w - r + i, h - r + j);
        canvas.line(r - i - 1, r - j - 1, r - i - 1, h - r + j);
        canvas.line(r - j - 1, r - i - 1, r - j - 1, h - r + i);
        canvas.line(w - r + j, r - i - 1, w - r + j, h - r + i);
    });
    // The rows then fill the middle columns, r to w - r - 1, over the whole height.
    for (int row = 0; row < h; ++row) {
        canvas.line(r, row, w - r - 1, row);
    }
    canvas.copyTo(x, y);
}

void GUI_DrawCircleSW(int cx, int cy, int r, SDL_Color colour) {
    // The surface is 2r square with the circle centred at (r, r); it is then placed so that this
    // centre lands on (cx, cy).
    PlotSurface canvas(2 * r, 2 * r, colour);
    midpointWalk(r, [&](int i, int j) { plotCircleStep(r, r, i, j, [&](int px, int py) { canvas.plot(px, py); }); });
    canvas.copyTo(cx - r, cy - r);
}

void GUI_ClearViewport(SDL_Color colour) {
    // Both are read first so they can be restored after the fill.
    SDL_Rect savedClip;
    SDL_Rect savedViewport;
    SDL_RenderGetClipRect(GUI_renderer, &savedClip);
    SDL_RenderGetViewport(GUI_renderer, &savedViewport);
    // The window size in physical pixels is its logical size times GUI_scale.
    const SDL_Rect window{0, 0, GUI_windowWidth * GUI_scale, GUI_windowHeight * GUI_scale};
    GUI_SetViewportAndClip(window, &window);
    GUI_FillRect(0, 0, window.w, window.h, colour);
    // An empty saved clip means clipping was off, so it is restored as null.
    GUI_SetViewportAndClip(savedViewport, SDL_RectEmpty(&savedClip) ? nullptr : &savedClip);
}

void GUI_SetViewportAndClip(const SDL_Rect& viewport, const SDL_Rect* clip) {
    SDL_RenderSetViewport(GUI_renderer, &viewport);
    // Dropping the clip first changes it for the renderer, which then places
    // the scissor box again from the new viewport.
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    if (clip != nullptr) {
        SDL_RenderSetClipRect(GUI_renderer, clip);
    }
}

bool GUI_InitFontAwesomeTexture() {
    // When the textures already exist, calling again does nothing.
    if (glyphTexturesExist) {
        return true;
    }
    // SDL_ttf is started here only if it has not been started already.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return false;
    }
    // The font is needed only while the glyphs are rendered and is closed right after.
    TTF_Font* font = TTF_OpenFont(GUI_DataFilePath(kFontAwesomePath).c_str(), kGlyphTextureSize * GUI_scale);
    if (font == nullptr) {
        return false;
    }
    // The && chain stops at the first failed glyph and leaves the later ones unrendered.
    const bool rendered = renderGlyph(font, kFilledCircleGlyph, filledCircle) &&
                          renderGlyph(font, kCircleOutlineGlyph, circleOutline) &&
                          renderGlyph(font, kThinCircleOutlineGlyph, thinCircleOutline);
    TTF_CloseFont(font);
    if (!rendered) {
        // A partial set is freed, so the flag and the textures never disagree.
        GUI_DeleteFontAwesomeTexture();
        return false;
    }
    glyphTexturesExist = true;
    return true;
}

void GUI_DeleteFontAwesomeTexture() {
    // Each struct is reset to its defaults, so a second call destroys nothing again.
    for (GlyphTexture* glyph : {&filledCircle, &circleOutline, &thinCircleOutline}) {
        if (glyph->texture != nullptr) {
            SDL_DestroyTexture(glyph->texture);
        }
        *glyph = GlyphTexture();
    }
    glyphTexturesExist = false;
}

bool GUI_HasFontAwesomeTexture() { return glyphTexturesExist; }
