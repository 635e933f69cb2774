// Drawing of one design object: its thumbnail in the layer row's registry
// texture, the copy of that thumbnail onto the canvas with the selection
// frame and handles, and the direct stitch drawing. Stitches are drawn as
// thread strips (the stitch texture tinted with the thread colour, in
// display mode 1 lit by the light map) or, in display mode 2, as lines.
#include <SDL_render.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "GUI_ImageLoading.h"
#include "GUI_ListCell.h"
#include "GUI_Math.h"
#include "GUI_MessageBox.h"
#include "GUI_Path.h"
#include "GUI_Primitives.h"
#include "GUI_WindowGlobals.h"
#include "GUI_WindowPrimitives.h"
#include "LocalizedString.h"
#include "PES/PESData.h"
#include "PES/PESPalette.h"
#include "PESDataRendering.h"
#include "SDLSmartTexture.h"
#include "guiRectangle.h"

namespace {

constexpr int kThumbnailTextureSize = 4096;  // pixels, each side of a registry texture
constexpr float kMaxThumbnailScale = 3;      // texture pixels per design unit
constexpr Uint8 kLightMapAlpha = 128;
constexpr int kPictureLayer = 3;
constexpr int kVectorLayer = 4;
constexpr int kFillTypeColor = 5;     // fill in the palette colour
constexpr int kFillTypeDisable = 6;   // outlines only
constexpr int kEmptyRectSide = 5;     // a flat object still gets a visible destination, pixels
constexpr int kSelectionRise = 16;    // rotation stem, logical units
constexpr int kRotationKnobRadius = 6;
constexpr int kScaleHandleSide = 10;

// Owned here: made by Init_ThreadTexture or PES_LoadStitchTexture and freed by the Destroy
// functions, which also set the pointers back to null.
SDL_Texture* stitchTexture = nullptr;
SDL_Texture* lightMap = nullptr;
bool threadTexturesMade = false;  // light map and ruler labels made since the last release

// The hoop centre in design units for the current viewport.
void centreInUnits(float s, int ox, int oy, float& cx, float& cy) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    // The viewport size plus the scaled origin, turned back into design units and halved. An 800
    // by 600 viewport with ox = oy = 0, GUI_scale 1 and s = 2 gives (200, 150).
    cx = (viewport.w + ox * GUI_scale) / s / 2;
    cy = (viewport.h + oy * GUI_scale) / s / 2;
}

}  // namespace

SDL_Texture* PES_StitchTexture() { return stitchTexture; }
SDL_Texture* PES_LightMapTexture() { return lightMap; }

namespace {

// Collects the thread strips of one colour block as textured quads, so that
// a block costs two geometry calls (strips, then their light) instead of
// two rotated copies per stitch.
class StripBatch {
public:
    explicit StripBatch(const PES_StripStyle& style) : style(style) {}

    // Lays the stitch out flat as a length-by-thickness rectangle centred on its midpoint, rounds
    // it to whole pixels, and turns it by the stitch's angle. From (0, 0) to (10, 0) at thickness
    // 4 the rectangle is at x 0, y -2, size 10 by 4, turned 0 about (5, 0).
    void add(float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float length = std::sqrt(dx * dx + dy * dy);
        const float angle = std::atan2(dy, dx);
        // Leftward means pointing more than a quarter turn away from +x, so a stitch pointing
        // straight up or down is not leftward.
        const bool leftward = angle < -kQuarterTurn || angle > kQuarterTurn;
        float rx = (x0 + x1) / 2 - length / 2;
        float rw = length;
        if (leftward && style.widenLeftward) {
            // Shifts the strip right by half a pixel and lengthens it by the same amount.
            rx += 0.5f;
            rw += 0.5f;
        }
        // The strip's rectangle on whole pixels, then turned about its centre.
        const float x = static_cast<float>(guiRoundToInt(rx));
        const float y = static_cast<float>(guiRoundToInt((y0 + y1) / 2 - style.thickness / 2));
        const float w = static_cast<float>(guiRoundToInt(rw));
        const float h = static_cast<float>(guiRoundToInt(style.thickness));
        const float cx = x + w / 2, cy = y + h / 2;
        const float ux = std::cos(angle), uy = std::sin(angle);
        // Turning a leftward strip half round and mirroring it keeps its
        // shaded edge below: the same as mirroring the texture top to bottom.
        const bool mirrored = leftward && style.mirrorLeftward;
        const int first = static_cast<int>(strips.size());
        const float corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        const float u[4] = {0, 1, 1, 0};
        const float v[4] = {0, 0, 1, 1};
        // Each corner is turned by (ux, uy) about the centre and stored twice. The strip copy
        // takes the mirrored texture row when needed and the light copy never does, so the light
        // band stays on the same side.
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex vertex;
            vertex.position.x = cx + corners[k][0] * ux - corners[k][1] * uy;
            vertex.position.y = cy + corners[k][0] * uy + corners[k][1] * ux;
            vertex.tex_coord.x = u[k];
            vertex.tex_coord.y = mirrored ? 1 - v[k] : v[k];
            strips.push_back(vertex);
            vertex.tex_coord.y = v[k];
            light.push_back(vertex);
        }
        // Two triangles per strip, 0-1-2 and 0-2-3, offset to this strip's first vertex. The strip
        // and light vertex lists share this one index list because they grow in step.
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
    }

    // Draws the block's strips tinted with its colour at full opacity, then, when lit, the light
    // map in white at kLightMapAlpha over them. The lists are then emptied for the next block. An
    // empty batch draws nothing.
    void flush(SDL_Color colour) {
        if (strips.empty()) return;
        draw(PES_StitchTexture(), strips, {colour.r, colour.g, colour.b, 255});
        if (style.lit) draw(PES_LightMapTexture(), light, {255, 255, 255, kLightMapAlpha});
        strips.clear();
        light.clear();
        indices.clear();
    }

private:
    static constexpr float kQuarterTurn = 1.5707964f;

    // The colour goes with the vertices: the texture's own modulation is
    // held at full for the call and put back after it.
    void draw(SDL_Texture* texture, std::vector<SDL_Vertex>& vertices, SDL_Color colour) {
        // A texture that failed to load draws nothing for this pass.
        if (!texture) return;
        for (SDL_Vertex& vertex : vertices) vertex.color = colour;
        Uint8 r, g, b, a;
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture, &a);
        // Without this reset, the light map's own alpha mod (set to kLightMapAlpha when it loads)
        // would multiply with the vertex alpha and weaken the light again.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(GUI_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // Puts back the modulation read above, so other users of the texture see it unchanged.
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
    }

    PES_StripStyle style;
    std::vector<SDL_Vertex> strips;
    std::vector<SDL_Vertex> light;
    std::vector<int> indices;
};

}  // namespace

// Each strip joins two consecutive stitches of one block. No strip joins a block's last stitch to
// the next block's first, and each block is flushed once in its own colour.
void PES_DrawThreadStrips(const PESData& object, float ox, float oy, const PES_StripStyle& style) {
    StripBatch batch(style);
    for (const StitchBlock& block : object.blocks) {
        for (size_t i = 1; i < block.stitches.size(); ++i) {
            const Stitch& cur = block.stitches[i];
            if (PES_SkipStitchPair(cur)) continue;
            const Stitch& prev = block.stitches[i - 1];
            batch.add(prev.x + ox, prev.y + oy, cur.x + ox, cur.y + oy);
        }
        batch.flush(block.color);
    }
}

// A jump-flagged stitch with a nonzero type is not drawn as thread; a jump-flagged stitch of type
// 0 still is.
bool PES_SkipStitchPair(const Stitch& cur) { return cur.jump && cur.type != 0; }

SDL_Rect PES_ObjectRect(const PESData& object, float s, int ox, int oy, int viewportWidth, int viewportHeight) {
    // The hoop centre, truncated to whole design units, is added to the object's bounds before
    // scaling. With an 800 by 600 viewport, ox = oy = 0, GUI_scale 1 and s = 1, bounds of -50,
    // -20, 50, 20 give {350, 280, 100, 40}.
    const int cx = static_cast<int>((viewportWidth + ox * GUI_scale) / s / 2);
    const int cy = static_cast<int>((viewportHeight + oy * GUI_scale) / s / 2);
    return {guiRoundToInt((object.left + cx) * s), guiRoundToInt((object.top + cy) * s),
            guiRoundToInt((object.right - object.left) * s), guiRoundToInt((object.bottom - object.top) * s)};
}

void PESData::Init_ThreadTexture() {
    if (!GUI_renderer) return;
    // Made once: only a stitch texture that did not load is tried again
    // (the preview may also have loaded it first).
    if (!threadTexturesMade) {
        // Set before the loads, so a light map that fails to load is not tried again until
        // Destroy_ThreadTexture.
        threadTexturesMade = true;
        lightMap = GUI_LoadTexture("texture/lightMap.png", GUI_renderer);
        if (lightMap) {
            SDL_SetTextureBlendMode(lightMap, SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(lightMap, kLightMapAlpha);
        }
        PES_MakeRulerLabels();
    }
    PES_LoadStitchTexture();
}

SDL_Texture* PES_LoadStitchTexture() {
    if (stitchTexture || !GUI_renderer) return stitchTexture;
    stitchTexture = GUI_LoadTexture("texture/lineStitch.png", GUI_renderer);
    if (stitchTexture) SDL_SetTextureBlendMode(stitchTexture, SDL_BLENDMODE_BLEND);
    return stitchTexture;
}

void PESData::Destroy_ThreadTexture() {
    // Clearing the flag makes the next Init_ThreadTexture remake the light map and ruler labels.
    threadTexturesMade = false;
    if (lightMap) SDL_DestroyTexture(lightMap);
    lightMap = nullptr;
    PES_DestroyRulerLabels();
    Destroy_texThreads();
}

void PESData::Destroy_texThreads() {
    if (stitchTexture) SDL_DestroyTexture(stitchTexture);
    stitchTexture = nullptr;
}

int PESData::renderToTexture(GUI_ListCell* row) {
    if (!row || !GUI_renderer) return 0;
    Init_ThreadTexture();
    // The row's tag, cut to its low 8 bits, picks the registry slot; textureId keeps the same slot
    // for drawTexture.
    const Uint8 slot = static_cast<Uint8>(row->tag);
    textureId = slot;
    std::shared_ptr<SDLSmartTexture> texture = SDLSmartTexture::get(slot);
    // A missing slot gets a new 4096 by 4096 texture; if that fails, the memory warning is shown
    // and nothing is drawn.
    if (!texture) texture = SDLSmartTexture::add(slot, kThumbnailTextureSize, kThumbnailTextureSize);
    if (!texture) {
        GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Memory Warning"), LSTR("MEMORY_WARNING_MSG"));
        return 0;
    }
    // Picture layers show their picture as the row icon and draw nothing into the slot.
    if (parameter.type == kPictureLayer) {
        if (pictureTexture) row->setIcon(pictureTexture.get(), true);
        return 0;
    }

    const float padding = static_cast<float>(static_cast<int>(getTexturePadding()));
    const bool outlinesOnly = parameter.type == kVectorLayer && stitchCount == 0;
    float scale = 1;
    // Takes the largest scale that fits the padded object into the texture. At 1 or more it is
    // capped at 3 (and at 1 in display mode 2 or for outlines only); below 1 a large object is
    // shrunk. A 1000 by 2000 padded size gives 2.048, and a zero size leaves 1.
    if (textureWidth > 0 && textureHeight > 0) {
        scale = std::min(static_cast<float>(texture->width()) / textureWidth,
                         static_cast<float>(texture->height()) / textureHeight);
    }
    if (scale >= 1) scale = guiClamp(scale, 1, kMaxThumbnailScale);
    if (scale > 1 && (getDisplayMode() == 2 || outlinesOnly)) scale = 1;
    textureScale = scale;

    const bool wasSelected = selected;
    selected = false;
    const SDL_Rect clip = {0, 0, kThumbnailTextureSize, kThumbnailTextureSize};
    SDL_RenderSetClipRect(GUI_renderer, &clip);
    texture->setBlendMode(SDL_BLENDMODE_BLEND);
    texture->setRenderTarget(GUI_renderer);
    // Moves the object's top-left to half the padding inside the texture. Left -50 with padding 20
    // gives ox 60, so the left edge lands at x 10.
    const int ox = guiRoundToInt(-left + padding / 2);
    const int oy = guiRoundToInt(-top + padding / 2);
    SDL_RenderSetScale(GUI_renderer, scale, scale);

    if (outlinesOnly) {
        for (GUI_Path* path : paths) {
            if (!path) continue;
            const bool filled = path->isFill();
            // Disabled fills draw outlines only; the path's own fill setting is restored after
            // drawing.
            if (parameter.fillType == kFillTypeDisable) path->setFilled(false);
            if (isAppliquePaletteIndex(parameter.fillColorIndex + 1)) {
                path->drawMesh(GUI_renderer, ox, oy);
            } else if (parameter.fillType == kFillTypeColor) {
                path->drawMeshColor(GUI_renderer, ox, oy, getEmbroideryColor(parameter.fillColorIndex + 1));
            } else {
                path->drawMesh(GUI_renderer, ox, oy);
            }
            path->setFilled(filled);
        }
        // For a cubic super path made of two paths with equal command counts, grey lines join each
        // command point of the first path to the matching point of the second.
        if (parameter.isCubicSuperPath && paths.size() == 2 &&
            paths[0]->getCommands().size() == paths[1]->getCommands().size()) {
            const auto& a = static_cast<const GUI_Path*>(paths[0])->getCommands();
            const auto& b = static_cast<const GUI_Path*>(paths[1])->getCommands();
            SDL_SetRenderDrawColor(GUI_renderer, cGrey.r, cGrey.g, cGrey.b, cGrey.a);
            for (size_t k = 0; k < a.size(); ++k) {
                SDL_RenderDrawLineF(GUI_renderer, a[k].point.x + ox, a[k].point.y + oy, b[k].point.x + ox, b[k].point.y + oy);
            }
        }
    } else {
        PES_DrawBlocksAsThreads(*this, static_cast<float>(ox), static_cast<float>(oy), getDisplayMode());
    }

    // Target, scale and clip are put back so later drawing goes to the screen at scale 1,
    // unclipped.
    SDL_SetRenderTarget(GUI_renderer, nullptr);
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    selected = wasSelected;

    char title[256];
    if (!parameter.Tag.empty()) {
        std::snprintf(title, sizeof title, "%s: %d", parameter.Tag.c_str(), stitchCount);
    } else {
        std::snprintf(title, sizeof title, LSTR("%d stitches").c_str(), stitchCount);
    }
    row->setTitle(title, 2);
    texture->renderCopyTexIcon(row);
    // The icon covers only the part of the texture that was drawn: the padded object size times
    // the scale.
    row->iconRect.w = static_cast<unsigned short>(textureWidth * scale);
    row->iconRect.h = static_cast<unsigned short>(textureHeight * scale);
    return 0;
}

void PES_DrawBlocksAsThreads(const PESData& object, float ox, float oy, int displayMode) {
    // Every mode except 2 draws thread strips. They are 4 pixels thick up to GUI_scale 1 and 2 ×
    // GUI_scale above it, so GUI_scale 1.5 gives 3 and GUI_scale 3 gives 6.
    if (displayMode != 2) {
        const float thickness = GUI_scale <= 1 ? 4.0f : 2.0f * GUI_scale;
        PES_DrawThreadStrips(object, ox, oy, {thickness, true, !object.isCSP(), displayMode == 1});
        return;
    }
    for (size_t b = 0; b < object.blocks.size(); ++b) {
        const StitchBlock& block = object.blocks[b];
        const SDL_Color c = block.color;
        SDL_SetRenderDrawColor(GUI_renderer, c.r, c.g, c.b, 255);
        // The needle points of a fill show as dots on the first block.
        const bool markNeedles = b == 0 && object.parameter.type == kVectorLayer &&
                                 (object.parameter.fillType == 1 || object.parameter.fillType == 2);
        // Each segment ends on cur, so the dot marks the needle point ending it; the block's first
        // stitch gets no dot.
        for (size_t i = 1; i < block.stitches.size(); ++i) {
            const Stitch& prev = block.stitches[i - 1];
            const Stitch& cur = block.stitches[i];
            if (PES_SkipStitchPair(cur)) continue;
            const float x1 = cur.x + ox, y1 = cur.y + oy;
            SDL_RenderDrawLineF(GUI_renderer, prev.x + ox, prev.y + oy, x1, y1);
            if (markNeedles) GUI_FillCircle(static_cast<int>(x1), static_cast<int>(y1), GUI_scale, c);
        }
    }
}

void PESData::renderCopyToTexture(GUI_ListCell* row, std::shared_ptr<SDLSmartTexture> texture) {
    if (row && texture && texture->isvalid()) texture->renderCopyTexIcon(row);
}

SDL_Rect PESData::getRect(float s, int ox, int oy) const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    return PES_ObjectRect(*this, s, ox, oy, viewport.w, viewport.h);
}

guiRectangle PESData::getBound(float s, int ox, int oy) const {
    float cx, cy;
    centreInUnits(s, ox, oy, cx, cy);
    // Like getRect, but in floating point and with the centre not truncated to whole units.
    return guiRectangle((left + cx) * s, (top + cy) * s, (right - left) * s, (bottom - top) * s);
}

void PESData::recalculate_tex() {
    const int padding = static_cast<int>(getTexturePadding());
    // The texture size is the bounds plus the padding, and the centre is the middle of the bounds,
    // by integer division. Left 0, right 101 and padding 20 give textureWidth 121 and centerX 50.
    textureWidth = right - left + padding;
    textureHeight = bottom - top + padding;
    centerX = left + (textureWidth - padding) / 2;
    centerY = top + (textureHeight - padding) / 2;
}

void PESData::translate_tex(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    firstStitch.x += dx;
    firstStitch.y += dy;
    lastStitch.x += dx;
    lastStitch.y += dy;
}

void PESData::rotate_tex(float angle) { previewRotation = angle - guiMap(parameter.rotateValue, 0, 1, -180, 180); }
void PESData::stop_rotate_tex() { previewRotation = 0; }
bool PESData::isMonoTone() const { return numColorChange == 0; }

void PESData::drawTexture(float s, int ox, int oy, bool drawPicture) {
    // A picture layer fills the background size, converted from millimetres to design units (×10)
    // and scaled, centred on the viewport's centre in pixels. A zero width or height makes it 1000
    // units square.
    if (parameter.type == kPictureLayer && drawPicture) {
        if (!pictureTexture) return;
        SDL_Rect viewport;
        SDL_RenderGetViewport(GUI_renderer, &viewport);
        const int cx = (viewport.w + ox * GUI_scale) / 2;
        const int cy = (viewport.h + oy * GUI_scale) / 2;
        float w = PES_BackgroundWidthMm() * 10 * s;
        float h = PES_BackgroundHeightMm() * 10 * s;
        if (w == 0 || h == 0) w = h = 1000 * s;
        const SDL_Rect dst = {static_cast<int>(cx - w / 2), static_cast<int>(cy - h / 2), static_cast<int>(w),
                              static_cast<int>(h)};
        SDL_RenderCopy(GUI_renderer, pictureTexture.get(), nullptr, &dst);
        return;
    }
    SDL_Rect dst = getRect(s, ox, oy);
    if (dst.w == 0) dst.w = kEmptyRectSide;
    if (dst.h == 0) dst.h = kEmptyRectSide;
    std::shared_ptr<SDLSmartTexture> texture = SDLSmartTexture::get(static_cast<Uint8>(textureId));
    if (!texture) return;
    // The drawing sits half the padding inside the texture: take that margin
    // too and grow the destination by it, so the stitches land on dst.
    const float padding = getTexturePadding();
    const SDL_Rect src = {0, 0, static_cast<int>(textureWidth * textureScale),
                          static_cast<int>(textureHeight * textureScale)};
    // With padding 20 and s 2, the copy starts 20 pixels left of and above dst and spans the
    // padded texture size times s.
    const SDL_Rect full = {guiRoundToInt(dst.x - padding / 2 * s), guiRoundToInt(dst.y - padding / 2 * s),
                           guiRoundToInt(textureWidth * s), guiRoundToInt(textureHeight * s)};
    const float rotation = rotating ? rotateAngle : previewRotation;
    // A rotating or preview-rotated object is drawn turned, with its green turned frame, and
    // returns here. It is not culled off screen and shows no jumps or selection.
    if (previewRotation != 0 || (rotating && rotateAngle != 0)) {
        texture->setAlphaMod(255);
        texture->renderCopyEX(GUI_renderer, &src, &full, rotation, nullptr, SDL_FLIP_NONE);
        PES_DrawRotatedBound(getBound(s, ox, oy), rotation);
        return;
    }
    const SDL_Rect screen = {0, 0, GUI_windowWidth * GUI_scale, GUI_windowHeight * GUI_scale};
    // Unturned objects that lie wholly outside the window (in renderer pixels) are skipped.
    if (!SDL_HasIntersection(&dst, &screen)) return;
    texture->setAlphaMod(255);
    texture->renderCopy(GUI_renderer, &src, &full);

    if (isShowJump() && !dragging && !jumpList.empty()) {
        // jumpList holds (block, stitch) pairs. Stitch 0 of a later block draws the jump from the
        // previous block's last stitch in grey; any other stitch draws from the stitch before it
        // in the block's colour. Pairs that name no valid block or stitch are skipped.
        for (size_t j = 0; j + 1 < jumpList.size(); j += 2) {
            const int b = jumpList[j], k = jumpList[j + 1];
            if (b < 0 || static_cast<size_t>(b) >= blocks.size()) continue;
            if (b > 0 && k == 0 && !blocks[b - 1].stitches.empty()) {
                drawJump(blocks[b - 1].stitches.back(), blocks[b].stitches.front(), s, ox, oy, cGrey);
            } else if (k > 0 && static_cast<size_t>(k) < blocks[b].stitches.size()) {
                drawJump(blocks[b].stitches[k - 1], blocks[b].stitches[k], s, ox, oy, blocks[b].color);
            }
        }
    }
    // When a side was forced to 5 pixels, the frame uses the real rectangle instead.
    if (selected) PES_DrawSelection(*this, dst.w == kEmptyRectSide || dst.h == kEmptyRectSide ? getRect(s, ox, oy) : dst, s, ox, oy);
}

void PES_DrawRotatedBound(const guiRectangle& bound, float degrees) {
    const guiVec2f centre(bound.x + bound.width / 2, bound.y + bound.height / 2);
    guiVec2f corners[4] = {{bound.x, bound.y},
                           {bound.x + bound.width, bound.y},
                           {bound.x + bound.width, bound.y + bound.height},
                           {bound.x, bound.y + bound.height}};
    SDL_SetRenderDrawColor(GUI_renderer, cGreen.r, cGreen.g, cGreen.b, cGreen.a);
    // Each corner turns by degrees about the centre, then the four corners are joined in a closed
    // green loop.
    for (guiVec2f& c : corners) c.rotate(degrees, centre);
    for (int i = 0; i < 4; ++i) {
        const guiVec2f& a = corners[i];
        const guiVec2f& b = corners[(i + 1) % 4];
        SDL_RenderDrawLineF(GUI_renderer, a.x, a.y, b.x, b.y);
    }
}

void PES_DrawSelection(const PESData& object, const SDL_Rect& r, float s, int ox, int oy) {
    const int g = kScaleHandleSide * GUI_scale;
    const int half = g / 2;
    GUI_DrawRect(r.x, r.y, r.w, r.h, cBlack);
    const int rise = kSelectionRise * GUI_scale;
    GUI_FillRect(r.x + r.w / 2 - 1, r.y - rise, 2, rise, cHightLightSelected);
    GUI_FillCircle(r.x + r.w / 2, r.y - rise, kRotationKnobRadius * GUI_scale, cGreen);
    GUI_DrawCircle(r.x + r.w / 2, r.y - rise, kRotationKnobRadius * GUI_scale, cHightLightSelected);
    if (object.parameter.type == kVectorLayer) {
        // Vector layers get three square scale handles, centred on the right middle, bottom middle
        // and bottom right of the frame.
        const SDL_Rect handles[3] = {
            {r.x + r.w - half, guiRoundToInt(r.y + r.h / 2.0f - half), g, g},
            {guiRoundToInt(r.x + r.w / 2.0f - half), r.y + r.h - half, g, g},
            {r.x + r.w - half, r.y + r.h - half, g, g},
        };
        for (const SDL_Rect& h : handles) {
            GUI_FillRect(h.x, h.y, h.w, h.h, cLightGrey);
            GUI_DrawRect(h.x, h.y, h.w, h.h, cBlack);
        }
    }
    if (object.scaling) {
        // While scaling, the frame keeps r's top-left and takes scaleRect's size; while rotating,
        // the turned bound is drawn instead.
        GUI_DrawRect(r.x, r.y, object.scaleRect.w, object.scaleRect.h, cHightLightSelected);
    } else if (object.rotating) {
        PES_DrawRotatedBound(object.getBound(s, ox, oy), object.rotateAngle);
    }
}

void PESData::draw(float s, int ox, int oy, bool optimised) {
    float fcx, fcy;
    centreInUnits(s, ox, oy, fcx, fcy);
    const int cx = static_cast<int>(fcx), cy = static_cast<int>(fcy);
    // Under render scale s, stitch coordinates plus the whole-unit centre are drawn directly in
    // design units.
    SDL_RenderSetScale(GUI_renderer, s, s);
    std::vector<SDL_Point> points;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const StitchBlock& block = blocks[b];
        if (block.stitches.empty()) continue;
        // When jumps are shown, a jump into this block from the previous block's last stitch is
        // drawn in grey.
        if (b > 0 && isShowJump() && block.stitches.front().jump && !blocks[b - 1].stitches.empty()) {
            const Stitch& a = blocks[b - 1].stitches.back();
            const Stitch& c = block.stitches.front();
            SDL_SetRenderDrawColor(GUI_renderer, cGrey.r, cGrey.g, cGrey.b, cGrey.a);
            SDL_RenderDrawLine(GUI_renderer, a.x + cx, a.y + cy, c.x + cx, c.y + cy);
        }
        const SDL_Color c = block.color;
        // The optimised path joins all of a block's stitches in one polyline in the block colour,
        // jumps included, whatever isShowJump says.
        if (optimised) {
            points.clear();
            for (const Stitch& st : block.stitches) points.push_back({st.x + cx, st.y + cy});
            SDL_SetRenderDrawColor(GUI_renderer, c.r, c.g, c.b, 255);
            SDL_RenderDrawLines(GUI_renderer, points.data(), static_cast<int>(points.size()));
            continue;
        }
        for (size_t i = 1; i < block.stitches.size(); ++i) {
            const Stitch& p = block.stitches[i - 1];
            const Stitch& q = block.stitches[i];
            // Jump segments are grey when jumps are shown and left out otherwise.
            if (q.jump) {
                if (!isShowJump()) continue;
                SDL_SetRenderDrawColor(GUI_renderer, cGrey.r, cGrey.g, cGrey.b, cGrey.a);
            } else {
                SDL_SetRenderDrawColor(GUI_renderer, c.r, c.g, c.b, 255);
            }
            SDL_RenderDrawLine(GUI_renderer, p.x + cx, p.y + cy, q.x + cx, q.y + cy);
        }
    }
    // The scale goes back to 1 before the frame is drawn, so the frame is in pixels.
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    if (selected) {
        const SDL_Rect r = getRect(s, ox, oy);
        GUI_DrawRect(r.x, r.y, r.w, r.h, cBlack);
    }
}
