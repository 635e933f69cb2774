// Stitches drawn by the renderer as thread strips: the stitch picture tinted
// with the thread colour along each stitch, the light map over it. Strips
// that later ones wholly hide are left out first, so that a design of many
// long stitches costs what its picture's pixels need, not its stitches'
// lengths; the picture is the same, pixel for pixel.
#include <SDL_render.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/canvas/PESDataRendering.h"
#include "engine/design/PESCoverage.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Math.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr Uint8 kLightMapAlpha = 128;
constexpr float kQuarterTurn = 1.5707964f;
// Strips handed to the renderer in one geometry call at most: the vertices
// of a block of a million stitches are never held at once.
constexpr size_t kStripsPerCall = 4096;
// How far, in target pixels, the renderer's pixels may stray from the exact
// geometry (rounding of positions and texture coordinates): a strip is
// taken to reach this much further, and its opaque middle to end this much
// sooner.
constexpr float kRasterSlack = 0.5f;

// The stitch picture and the light map in one texture, one above the other,
// each with its edge rows repeated above and below it: a strip and its
// light can then follow each other in one geometry call, and linear
// filtering at a picture's edge sees the edge, as it does in a texture of
// its own.
struct StripAtlas {
    SDL_Texture* texture = nullptr;
    float stitchTop = 0, stitchBottom = 0;  // texture coordinates of the stitch picture's rows
    float lightTop = 0, lightBottom = 0;    // of the light map's rows; equal when there is none
    // Where the stitch picture is opaque under linear filtering, as shares
    // of its width (along the strip) and height (across it, upper edge 0);
    // empty when nowhere.
    float opaqueStart = 0, opaqueEnd = 0;
    float opaqueTop = 0, opaqueBottom = 0;
};
StripAtlas stripAtlas;

// Copies rows [0, h) of picture into atlas from row `top` + 1, with its first
// and last rows repeated once above and below.
void copyWithEdges(SDL_Surface* picture, SDL_Surface* atlas, int top) {
    const int w = std::min(picture->w, atlas->w);
    const int h = picture->h;
    for (int row = -1; row <= h; ++row) {
        const int from = std::max(0, std::min(h - 1, row));
        std::copy_n(static_cast<const Uint8*>(picture->pixels) + from * picture->pitch, w * 4,
                    static_cast<Uint8*>(atlas->pixels) + (top + 1 + row) * atlas->pitch);
    }
}

SDL_Surface* loadRGBA(const char* path) {
    SDL_Surface* loaded = GUI_LoadImageAsSurface(path);
    if (!loaded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

// The opaque middle of the stitch picture (RGBA32): the rows opaque in its
// middle column, and about it the columns opaque on all of those rows. A
// sample between the centres of two opaque texels is opaque.
void findOpaqueMiddle(const SDL_Surface* stitch, StripAtlas& atlas) {
    const int w = stitch->w, h = stitch->h;
    auto opaque = [&](int x, int y) {
        return static_cast<const Uint8*>(stitch->pixels)[y * stitch->pitch + x * 4 + 3] == 255;
    };
    const int middleX = w / 2, middleY = h / 2;
    if (!opaque(middleX, middleY)) return;
    int top = middleY, bottom = middleY;
    while (top > 0 && opaque(middleX, top - 1)) --top;
    while (bottom + 1 < h && opaque(middleX, bottom + 1)) ++bottom;
    auto opaqueColumn = [&](int x) {
        for (int y = top; y <= bottom; ++y) {
            if (!opaque(x, y)) return false;
        }
        return true;
    };
    int start = middleX, end = middleX;
    while (start > 0 && opaqueColumn(start - 1)) --start;
    while (end + 1 < w && opaqueColumn(end + 1)) ++end;
    atlas.opaqueStart = (start + 0.5f) / w;
    atlas.opaqueEnd = (end + 0.5f) / w;
    atlas.opaqueTop = (top + 0.5f) / h;
    atlas.opaqueBottom = (bottom + 0.5f) / h;
}

const StripAtlas& loadedStripAtlas() {
    if (stripAtlas.texture || !GUI_renderer) return stripAtlas;
    SDL_Surface* stitch = loadRGBA("texture/lineStitch.png");
    if (!stitch) return stripAtlas;
    SDL_Surface* light = loadRGBA("texture/lightMap.png");
    const int stitchRows = stitch->h + 2;
    const int lightRows = light ? light->h + 2 : 0;
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, stitch->w, stitchRows + lightRows, 32, SDL_PIXELFORMAT_RGBA32);
    if (atlas) {
        copyWithEdges(stitch, atlas, 0);
        if (light) copyWithEdges(light, atlas, stitchRows);
        const float rows = static_cast<float>(atlas->h);
        stripAtlas.stitchTop = 1 / rows;
        stripAtlas.stitchBottom = (1 + stitch->h) / rows;
        stripAtlas.lightTop = light ? (stitchRows + 1) / rows : 0;
        stripAtlas.lightBottom = light ? (stitchRows + 1 + light->h) / rows : 0;
        findOpaqueMiddle(stitch, stripAtlas);
        stripAtlas.texture = SDL_CreateTextureFromSurface(GUI_renderer, atlas);
        if (stripAtlas.texture) SDL_SetTextureBlendMode(stripAtlas.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(atlas);
    }
    SDL_FreeSurface(stitch);
    if (light) SDL_FreeSurface(light);
    return stripAtlas;
}

// One stitch's strip as the renderer draws it: a rectangle of whole pixels,
// w long and h thick, turned about its centre to the stitch's direction.
struct StripShape {
    float cx, cy;  // the centre
    float w, h;
    float ux, uy;  // along the stitch
    bool mirrored;  // the stitch picture's lower edge on the upper side

    // The point `along` from the centre in the stitch's direction and
    // `across` towards the strip's lower side before any turn.
    float x(float along, float across) const { return cx + along * ux - across * uy; }
    float y(float along, float across) const { return cy + along * uy + across * ux; }
};

StripShape stripShape(float x0, float y0, float x1, float y1, const PES_StripStyle& style) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    const bool leftward = angle < -kQuarterTurn || angle > kQuarterTurn;
    float rx = (x0 + x1) / 2 - length / 2;
    float rw = length;
    if (leftward && style.widenLeftward) {
        rx += 0.5f;
        rw += 0.5f;
    }
    // The strip's rectangle on whole pixels, then turned about its centre.
    const float x = static_cast<float>(guiRoundToInt(rx));
    const float y = static_cast<float>(guiRoundToInt((y0 + y1) / 2 - style.thickness / 2));
    const float w = static_cast<float>(guiRoundToInt(rw));
    const float h = static_cast<float>(guiRoundToInt(style.thickness));
    // Turning a leftward strip half round and mirroring it keeps its
    // shaded edge below: the same as mirroring the texture top to bottom.
    return {x + w / 2, y + h / 2, w, h, std::cos(angle), std::sin(angle), leftward && style.mirrorLeftward};
}

// Collects thread strips as textured quads, so that many strips cost one
// geometry call instead of rotated copies per stitch. A lit strip is
// followed by its light before the next strip: a later stitch covers the
// light of those beneath it, as thread does.
class StripBatch {
public:
    StripBatch(const PES_StripStyle& style, const StripAtlas& atlas) : atlas(atlas) {
        lit = style.lit && atlas.lightBottom > atlas.lightTop;
    }

    void add(const StripShape& strip, SDL_Color colour) {
        const float w = strip.w, h = strip.h;
        const float corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        SDL_Vertex quad[4];
        for (int k = 0; k < 4; ++k) {
            quad[k].position.x = strip.x(corners[k][0], corners[k][1]);
            quad[k].position.y = strip.y(corners[k][0], corners[k][1]);
            quad[k].tex_coord.x = k == 1 || k == 2 ? 1.0f : 0.0f;
        }
        const bool top[4] = {true, true, false, false};
        for (int k = 0; k < 4; ++k) {
            quad[k].tex_coord.y = top[k] != strip.mirrored ? atlas.stitchTop : atlas.stitchBottom;
            quad[k].color = {colour.r, colour.g, colour.b, 255};
        }
        push(quad);
        ++strips;
        if (lit) {
            for (int k = 0; k < 4; ++k) {
                quad[k].tex_coord.y = top[k] ? atlas.lightTop : atlas.lightBottom;
                quad[k].color = {255, 255, 255, kLightMapAlpha};
            }
            push(quad);
        }
        if (strips == kStripsPerCall) flush();
    }

    void flush() {
        if (!vertices.empty() && atlas.texture) {
            SDL_RenderGeometry(GUI_renderer, atlas.texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        }
        vertices.clear();
        indices.clear();
        strips = 0;
    }

private:
    void push(const SDL_Vertex (&quad)[4]) {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), quad, quad + 4);
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
    }

    const StripAtlas& atlas;
    bool lit = false;
    size_t strips = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The renderer's current target as pixels: the viewport's size at the
// render scale, the scale from drawing units to those pixels.
struct TargetPixels {
    int width = 0, height = 0;
    float scaleX = 1, scaleY = 1;
};

TargetPixels currentTarget() {
    TargetPixels target;
    SDL_RenderGetScale(GUI_renderer, &target.scaleX, &target.scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    target.width = static_cast<int>(std::ceil(viewport.w * target.scaleX));
    target.height = static_cast<int>(std::ceil(viewport.h * target.scaleY));
    return target;
}

// The part of strip from `along0` to `along1` and `across0` to `across1`
// (drawing units about its centre) on the target's pixels.
PES_Quad targetQuad(const StripShape& strip, const TargetPixels& target, float along0, float along1, float across0,
                    float across1) {
    const float along[4] = {along1, along1, along0, along0};
    const float across[4] = {across0, across1, across1, across0};
    PES_Quad quad;
    for (int k = 0; k < 4; ++k) {
        quad.x[k] = strip.x(along[k], across[k]) * target.scaleX;
        quad.y[k] = strip.y(along[k], across[k]) * target.scaleY;
    }
    return quad;
}

// Which sewn stitches of object, in drawing order, can change a pixel of
// the target: walked from the last sewn back, a strip whose every pixel
// already lies under the opaque middle of a later strip is not drawn, since
// whatever is drawn there before that strip is replaced by it.
std::vector<bool> shownStrips(const PESData& object, float ox, float oy, const PES_StripStyle& style,
                              const StripAtlas& atlas) {
    size_t count = 0;
    for (const StitchBlock& block : object.blocks) count += block.stitches.size();
    std::vector<bool> shown(count, true);
    const TargetPixels target = currentTarget();
    if (target.width <= 0 || target.height <= 0 || target.scaleX <= 0 || target.scaleY <= 0) return shown;
    PES_Coverage covered;
    covered.reset(target.width, target.height);
    const float slack = kRasterSlack / std::min(target.scaleX, target.scaleY);  // drawing units
    const bool hides = atlas.opaqueEnd > atlas.opaqueStart && atlas.opaqueBottom > atlas.opaqueTop;
    size_t index = count;
    for (size_t b = object.blocks.size(); b-- > 0;) {
        const std::vector<Stitch>& stitches = object.blocks[b].stitches;
        index -= stitches.size();
        for (size_t i = stitches.size(); i-- > 1;) {
            const Stitch& cur = stitches[i];
            if (PES_SkipStitchPair(cur)) continue;
            const Stitch& prev = stitches[i - 1];
            const StripShape strip = stripShape(prev.x + ox, prev.y + oy, cur.x + ox, cur.y + oy, style);
            const float halfW = strip.w / 2 + slack, halfH = strip.h / 2 + slack;
            if (covered.complete() || !covered.showsInside(targetQuad(strip, target, -halfW, halfW, -halfH, halfH))) {
                shown[index + i] = false;
                continue;
            }
            if (!hides) continue;
            // The opaque middle: across it, upper edge first unless mirrored.
            const float along0 = strip.w * (atlas.opaqueStart - 0.5f) + slack;
            const float along1 = strip.w * (atlas.opaqueEnd - 0.5f) - slack;
            float across0 = strip.h * (atlas.opaqueTop - 0.5f), across1 = strip.h * (atlas.opaqueBottom - 0.5f);
            if (strip.mirrored) {
                const float upper = across0;
                across0 = -across1;
                across1 = -upper;
            }
            across0 += slack;
            across1 -= slack;
            if (along0 < along1 && across0 < across1) {
                covered.coverInside(targetQuad(strip, target, along0, along1, across0, across1));
            }
        }
    }
    return shown;
}

}  // namespace

SDL_Texture* PES_StitchTexture() { return stripAtlas.texture; }
SDL_Texture* PES_LoadStitchTexture() { return loadedStripAtlas().texture; }

void PESData::Destroy_texThreads() {
    if (stripAtlas.texture) SDL_DestroyTexture(stripAtlas.texture);
    stripAtlas = StripAtlas();
}

void PES_DrawThreadStrips(const PESData& object, float ox, float oy, const PES_StripStyle& style) {
    const StripAtlas& atlas = loadedStripAtlas();
    if (!atlas.texture) return;
    const std::vector<bool> shown = style.hiddenLeftOut ? shownStrips(object, ox, oy, style, atlas)
                                                        : std::vector<bool>();
    StripBatch batch(style, atlas);
    size_t index = 0;
    for (const StitchBlock& block : object.blocks) {
        for (size_t i = 1; i < block.stitches.size(); ++i) {
            const Stitch& cur = block.stitches[i];
            if (PES_SkipStitchPair(cur) || (!shown.empty() && !shown[index + i])) continue;
            const Stitch& prev = block.stitches[i - 1];
            batch.add(stripShape(prev.x + ox, prev.y + oy, cur.x + ox, cur.y + oy, style), block.color);
        }
        index += block.stitches.size();
        batch.flush();
    }
}
