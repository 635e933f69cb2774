// Drawing of one design object: its thumbnail in the layer row's registry
// texture, the copy of that thumbnail onto the canvas with the selection
// frame and handles, and the direct stitch drawing. Stitches are drawn as
// thread strips (the stitch texture tinted with the thread colour, in
// display mode 1 lit by the light map) or, in display mode 2, as lines.
#include <SDL_render.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "toolkit/drawing/GUI_PixelDrawing.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/geometry/GUI_Math.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "app/panels/LayerList.h"
#include "app/canvas/PESView.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/PESData.h"
#include "engine/design/PESPalette.h"
#include "app/canvas/PESDataRendering.h"
#include "toolkit/drawing/SDLSmartTexture.h"
#include "engine/geometry/guiRectangle.h"

namespace {

constexpr float kMaxThumbnailScale = 3;      // texture pixels per design unit
constexpr int kPictureLayer = 3;
constexpr int kVectorLayer = 4;
constexpr int kFillTypeColor = 5;     // fill in the palette colour
constexpr int kFillTypeDisable = 6;   // outlines only
constexpr int kEmptyRectSide = 5;     // a flat object still gets a visible destination, pixels
constexpr int kSelectionRise = 16;    // rotation stem, logical units
constexpr int kRotationKnobRadius = 6;
constexpr int kScaleHandleSide = 10;

bool threadTexturesMade = false;  // ruler labels made since the last release

// The hoop centre in design units for the current viewport.
void centreInUnits(float s, int ox, int oy, float& cx, float& cy) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    cx = (viewport.w + ox * GUI_scale) / s / 2;
    cy = (viewport.h + oy * GUI_scale) / s / 2;
}

}  // namespace

SDL_Rect PES_ObjectRect(const PESData& object, float s, int ox, int oy, int viewportWidth, int viewportHeight) {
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
        threadTexturesMade = true;
        PES_MakeRulerLabels();
    }
    PES_LoadStitchTexture();
}

void PESData::Destroy_ThreadTexture() {
    threadTexturesMade = false;
    PES_DestroyRulerLabels();
    Destroy_texThreads();
}

namespace {

// How big the canvas picture of a whole drawing may grow: its sides, and
// its pixels in all (1 MiB). Zoomed in further, the window's part is drawn.
constexpr float kMaxCanvasPictureSide = 4096;
constexpr float kMaxCanvasPicturePixels = 256.0f * 1024.0f;
// The window's part reaches this share of the window past each side, so
// that a short scroll needs no new picture.
constexpr float kWindowPictureMargin = 0.125f;

// The outlines of a vector object without stitches, drawn by the renderer
// into a target texture at `scale` pixels per design unit.
// The vector object's shapes drawn into pixels: each fill in its colour
// (the shape's, grey, or the object's fill colour), then each outline (the
// shape's stroke colour or black), as the paths draw themselves on the
// renderer.
void drawOutlines(const PESData& object, const GUI_PixelPicture& picture) {
    const bool fillsShown = object.parameter.fillType != kFillTypeDisable;
    const bool objectColour = !isAppliquePaletteIndex(object.parameter.fillColorIndex + 1) &&
                              object.parameter.fillType == kFillTypeColor;
    for (const GUI_Path* path : object.paths) {
        if (!path) continue;
        const bool shapeColours = !objectColour && path->getUseShapeColor();
        if (fillsShown && path->isFill()) {
            const SDL_Color fill = objectColour ? getEmbroideryColor(object.parameter.fillColorIndex + 1)
                                   : shapeColours ? toSDL(path->getFillColor())
                                                  : cGrey;
            GUI_FillMeshPixels(picture, path->getTessellation(), fill);
        }
        if (path->hasOutline()) {
            const SDL_Color line = shapeColours ? toSDL(path->getStrokeColor()) : cBlack;
            for (const GUI_Polyline& polyline : path->getOutline()) GUI_DrawPolylinePixels(picture, polyline, line);
        }
    }
    const auto& paths = object.paths;
    if (object.parameter.isCubicSuperPath && paths.size() == 2 &&
        paths[0]->getCommands().size() == paths[1]->getCommands().size()) {
        const auto& a = static_cast<const GUI_Path*>(paths[0])->getCommands();
        const auto& b = static_cast<const GUI_Path*>(paths[1])->getCommands();
        for (size_t k = 0; k < a.size(); ++k)
            GUI_DrawLinePixels(picture, a[k].point.x, a[k].point.y, b[k].point.x, b[k].point.y, cGrey);
    }
}

// The thread look of the display mode, for a picture at `scale`.
PES_ThreadRasterStyle threadStyle(const PESData& object, float scale, float ox, float oy) {
    PES_ThreadRasterStyle style;
    style.scale = scale;
    style.originX = ox;
    style.originY = oy;
    const int mode = PESData::getDisplayMode();
    if (mode == 2) {
        // Plain lines one unit wide; the needle points of a fill as dots.
        style.thickness = 1;
        style.shaded = false;
        style.widenLeftward = false;
        const int fill = object.parameter.fillType;
        if (object.parameter.type == kVectorLayer && (fill == 1 || fill == 2)) {
            style.needleRadius = static_cast<float>(GUI_scale);
        }
        return style;
    }
    style.thickness = GUI_scale <= 1 ? 4.0f : 2.0f * GUI_scale;
    style.lit = mode == 1;
    style.widenLeftward = !object.isCSP();
    return style;
}

// The memory of the last drawing, lent to the next one: the same sizes come
// again at every edit and zoom.
PES_ThreadPicture& reusedPicture() {
    static PES_ThreadPicture picture;
    return picture;
}

// Where the drawing lies in its thumbnail, in design units: the offset
// added to every stitch, half the padding in from the top-left corner.
void drawingOffset(const PESData& object, int& ox, int& oy) {
    const float padding = static_cast<float>(static_cast<int>(object.getTexturePadding()));
    ox = guiRoundToInt(-object.left + padding / 2);
    oy = guiRoundToInt(-object.top + padding / 2);
}

// A part of a drawing in its thumbnail's units (0 .. textureWidth across).
struct UnitRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool contains(const UnitRect& r, float slack) const {
        return r.x0 >= x0 - slack && r.y0 >= y0 - slack && r.x1 <= x1 + slack && r.y1 <= y1 + slack;
    }
};

// Where the thumbnail's top-left corner lies on the canvas at scale s.
void thumbnailCorner(const PESData& object, float s, int ox, int oy, float& x, float& y) {
    const SDL_Rect dst = object.getRect(s, ox, oy);
    const float padding = object.getTexturePadding();
    x = dst.x - padding / 2 * s;
    y = dst.y - padding / 2 * s;
}

// The part of the drawing that the viewport shows at scale s.
UnitRect visibleUnits(const PESData& object, float s, int ox, int oy) {
    float fullX, fullY;
    thumbnailCorner(object, s, ox, oy, fullX, fullY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    UnitRect r;
    r.x0 = std::max(0.0f, -fullX / s);
    r.y0 = std::max(0.0f, -fullY / s);
    r.x1 = std::min(static_cast<float>(object.textureWidth), (viewport.w - fullX) / s);
    r.y1 = std::min(static_cast<float>(object.textureHeight), (viewport.h - fullY) / s);
    return r;
}

// The part a texture of the drawing holds, in its units.
UnitRect pictureUnits(const SDLSmartTexture& picture) {
    const float k = picture.unitScale > 0 ? picture.unitScale : 1;
    return {picture.unitLeft, picture.unitTop, picture.unitLeft + picture.width() / k,
            picture.unitTop + picture.height() / k};
}

bool sameScale(float a, float b) { return std::fabs(a - b) <= b * 1e-4f; }

// A canvas picture being drawn over several frames: the layer, what it
// holds, and the drawing it was started for (a change starts it again).
struct PendingPicture {
    std::unique_ptr<PES_ThreadRasterJob> job;
    uint64_t layer = 0;
    bool window = false;
    float scale = 0;
    UnitRect region;
    int left = 0, top = 0, right = 0, bottom = 0, stitchCount = 0, displayMode = 0;
    size_t blockCount = 0;
    bool readyToShow = false;  // complete, its upload left to the next frame

    bool startedFor(const PESData& object) const {
        return job && layer == object.layerSerial && left == object.left && top == object.top &&
               right == object.right && bottom == object.bottom && stitchCount == object.stitchCount &&
               blockCount == object.blocks.size() && displayMode == PESData::getDisplayMode();
    }
};

// One picture at a time is drawn across frames: the frame's time goes to
// the first layer that needs one.
PendingPicture& pendingPicture() {
    static PendingPicture pending;
    return pending;
}

// Ends the pending picture's drawing, keeping its memory for the next.
void dropPendingPicture() {
    PendingPicture& pending = pendingPicture();
    if (pending.job) reusedPicture() = std::move(pending.job->picture());
    pending.job.reset();
}

// Puts the drawn pixels of region (design units) at scale into the slot:
// as its window picture, or as its whole canvas picture.
void showPicture(PESData& object, SDLSmartTexture& slot, bool window, float scale, const UnitRect& region,
                 const PES_ThreadPicture& pixels) {
    const Uint32 w = static_cast<Uint32>(pixels.width), h = static_cast<Uint32>(pixels.height);
    // A scroll's new window picture mostly has the old one's size: its
    // texture is filled again instead of made anew.
    std::shared_ptr<SDLSmartTexture> picture = window ? slot.windowPicture : nullptr;
    if (!picture || picture->width() != w || picture->height() != h || !picture->replacePixels(pixels.pixels.data())) {
        picture = SDLSmartTexture::fromPixels(pixels.pixels.data(), w, h);
    }
    if (!picture) return;
    picture->unitScale = scale;
    picture->unitLeft = region.x0;
    picture->unitTop = region.y0;
    if (window) {
        slot.windowPicture = picture;
    } else {
        slot.canvasPicture = picture;
        slot.windowPicture.reset();
        object.textureScale = scale;
    }
}

// The vector object's shapes over pixels at scale, with origin (x, y) in
// design units.
GUI_PixelPicture shapePicture(PES_ThreadPicture& pixels, float scale, float x, float y) {
    GUI_PixelPicture shapes;
    shapes.pixels = pixels.pixels.data();
    shapes.width = pixels.width;
    shapes.height = pixels.height;
    shapes.scale = scale;
    shapes.originX = x;
    shapes.originY = y;
    return shapes;
}

bool isShapeObject(const PESData& object) {
    return object.parameter.type == kVectorLayer && object.stitchCount == 0;
}

}  // namespace

std::shared_ptr<SDLSmartTexture> PES_DrawThumbnailPicture(PESData& object, float scale) {
    if (!GUI_renderer || scale <= 0) return nullptr;
    int ox = 0, oy = 0;
    drawingOffset(object, ox, oy);
    const int w = std::max(1, static_cast<int>(std::ceil(object.textureWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(object.textureHeight * scale)));
    PES_ThreadPicture& pixels = reusedPicture();
    pixels.reset(w, h);
    if (isShapeObject(object)) {
        drawOutlines(object, shapePicture(pixels, scale, static_cast<float>(ox), static_cast<float>(oy)));
    } else {
        PES_RasteriseThreads(object, threadStyle(object, scale, static_cast<float>(ox), static_cast<float>(oy)),
                             pixels);
    }
    std::shared_ptr<SDLSmartTexture> picture =
        SDLSmartTexture::fromPixels(pixels.pixels.data(), static_cast<Uint32>(w), static_cast<Uint32>(h));
    if (!picture) return nullptr;
    picture->unitScale = scale;
    return picture;
}

float PES_CanvasPictureScale(const PESData& object, float zoom) {
    const float w = static_cast<float>(std::max(1, object.textureWidth));
    const float h = static_cast<float>(std::max(1, object.textureHeight));
    float scale = std::min(zoom, std::min(kMaxCanvasPictureSide / w, kMaxCanvasPictureSide / h));
    scale = std::min(scale, std::sqrt(kMaxCanvasPicturePixels / (w * h)));
    return scale;
}

void PES_FollowCanvasZoom(PESData& object, float zoom, int ox, int oy, double& seconds) {
    if (object.parameter.type == kPictureLayer || !GUI_renderer) return;
    std::shared_ptr<SDLSmartTexture> slot = SDLSmartTexture::get(static_cast<Uint8>(object.textureId));
    if (!slot) return;
    // What is wanted: the whole drawing at its capped scale, or beyond the
    // cap the window's part at the zoom.
    const float wholeScale = PES_CanvasPictureScale(object, zoom);
    const bool window = slot->canvasPicture && sameScale(slot->canvasPicture->unitScale, wholeScale);
    const float scale = window ? zoom : wholeScale;
    UnitRect region{0, 0, static_cast<float>(object.textureWidth), static_cast<float>(object.textureHeight)};
    UnitRect visible;
    if (window) {
        if (zoom <= wholeScale * (1 + 1e-4f)) {
            slot->windowPicture.reset();
            return;
        }
        visible = visibleUnits(object, zoom, ox, oy);
        if (visible.empty()) return;
        const float slack = 0.5f / zoom;
        if (slot->windowPicture && sameScale(slot->windowPicture->unitScale, zoom) &&
            pictureUnits(*slot->windowPicture).contains(visible, slack)) {
            return;
        }
        // Whole pixels of the zoomed drawing, a margin past the window.
        SDL_Rect viewport;
        SDL_RenderGetViewport(GUI_renderer, &viewport);
        const float mx = kWindowPictureMargin * viewport.w / zoom, my = kWindowPictureMargin * viewport.h / zoom;
        region.x0 = std::floor(std::max(0.0f, visible.x0 - mx) * zoom) / zoom;
        region.y0 = std::floor(std::max(0.0f, visible.y0 - my) * zoom) / zoom;
        region.x1 = std::min(region.x1, visible.x1 + mx);
        region.y1 = std::min(region.y1, visible.y1 + my);
    }
    if (seconds <= 0) return;
    if (isShapeObject(object)) {
        // Shapes are drawn in one go, in this frame's time.
        seconds = 0;
        int dx = 0, dy = 0;
        drawingOffset(object, dx, dy);
        PES_ThreadPicture& pixels = reusedPicture();
        pixels.reset(std::max(1, static_cast<int>(std::ceil((region.x1 - region.x0) * scale))),
                     std::max(1, static_cast<int>(std::ceil((region.y1 - region.y0) * scale))));
        drawOutlines(object, shapePicture(pixels, scale, static_cast<float>(dx) - region.x0,
                                          static_cast<float>(dy) - region.y0));
        showPicture(object, *slot, window, scale, region, pixels);
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const double budget = seconds;
    seconds = 0;  // the frame's time goes to this picture; the layers after it wait
    PendingPicture& pending = pendingPicture();
    const bool resumable = pending.startedFor(object) && pending.window == window && sameScale(pending.scale, scale) &&
                           (!window || pending.region.contains(visible, 0.5f / zoom));
    if (!resumable) {
        dropPendingPicture();
        int dx = 0, dy = 0;
        drawingOffset(object, dx, dy);
        const int w = std::max(1, static_cast<int>(std::ceil((region.x1 - region.x0) * scale)));
        const int h = std::max(1, static_cast<int>(std::ceil((region.y1 - region.y0) * scale)));
        const PES_ThreadRasterStyle style =
            threadStyle(object, scale, static_cast<float>(dx) - region.x0, static_cast<float>(dy) - region.y0);
        pending.job = std::make_unique<PES_ThreadRasterJob>(object, style, w, h, std::move(reusedPicture()));
        pending.layer = object.layerSerial;
        pending.window = window;
        pending.scale = scale;
        pending.region = region;
        pending.left = object.left;
        pending.top = object.top;
        pending.right = object.right;
        pending.bottom = object.bottom;
        pending.stitchCount = object.stitchCount;
        pending.blockCount = object.blocks.size();
        pending.displayMode = PESData::getDisplayMode();
        pending.readyToShow = false;
    }
    if (!pending.job->resume(object, std::max(0.0, budget - spent()))) return;
    // Made ready in a frame that has little time left: shown from the next.
    if (spent() > budget / 2 && !pending.readyToShow) {
        pending.readyToShow = true;
        return;
    }
    showPicture(object, *slot, window, scale, region, pending.job->picture());
    dropPendingPicture();
}

int PESData::renderToTexture(GUI_ListCell* row) {
    if (!row || !GUI_renderer) return 0;
    const Uint8 slot = static_cast<Uint8>(row->tag);
    textureId = slot;
    if (parameter.type == kPictureLayer) {
        // The row shows the picture itself; the slot holds nothing.
        SDLSmartTexture::put(slot, nullptr);
        if (pictureTexture) row->setIcon(pictureTexture.get(), true);
        return 0;
    }
    // The row's picture fits its thumbnail box, never more than the old
    // largest thumbnail scale; the canvas's is drawn at the zoom shown.
    int boxWidth = 0, boxHeight = 0;
    PES_LayerThumbnailBox(boxWidth, boxHeight);
    const float w = static_cast<float>(std::max(1, textureWidth));
    const float h = static_cast<float>(std::max(1, textureHeight));
    const float rowScale = std::min(kMaxThumbnailScale, std::min(boxWidth / w, boxHeight / h));
    const bool wasSelected = selected;
    selected = false;
    // A picture still being drawn for the canvas shows the drawing before the edit.
    if (pendingPicture().layer == layerSerial) dropPendingPicture();
    std::shared_ptr<SDLSmartTexture> picture = PES_DrawThumbnailPicture(*this, rowScale);
    if (picture) {
        const float zoomScale = PES_CanvasPictureScale(*this, pesDrawScale);
        picture->canvasPicture = PES_DrawThumbnailPicture(*this, zoomScale);
    }
    selected = wasSelected;
    if (!picture || !picture->canvasPicture) {
        GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Memory Warning"), LSTR("MEMORY_WARNING_MSG"));
        return 0;
    }
    SDLSmartTexture::put(slot, picture);
    textureScale = picture->canvasPicture->unitScale;

    char title[256];
    if (!parameter.Tag.empty()) {
        std::snprintf(title, sizeof title, "%s: %d", parameter.Tag.c_str(), stitchCount);
    } else {
        std::snprintf(title, sizeof title, LSTR("%d stitches").c_str(), stitchCount);
    }
    row->setTitle(title, 2);
    picture->renderCopyTexIcon(row);
    row->iconRect.w = static_cast<unsigned short>(picture->width());
    row->iconRect.h = static_cast<unsigned short>(picture->height());
    return 0;
}

void PES_DrawBlocksAsThreads(const PESData& object, float ox, float oy, int displayMode) {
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
    return guiRectangle((left + cx) * s, (top + cy) * s, (right - left) * s, (bottom - top) * s);
}

void PESData::recalculate_tex() {
    const int padding = static_cast<int>(getTexturePadding());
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
    std::shared_ptr<SDLSmartTexture> slot = SDLSmartTexture::get(static_cast<Uint8>(textureId));
    if (!slot) return;
    // The canvas picture, or the row's until the canvas has one.
    std::shared_ptr<SDLSmartTexture> texture = slot->canvasPicture ? slot->canvasPicture : slot;
    const float k = texture->unitScale > 0 ? texture->unitScale : 1;
    // The drawing sits half the padding inside the texture: take that margin
    // too and grow the destination by it, so the stitches land on dst.
    const float padding = getTexturePadding();
    const float fullX = dst.x - padding / 2 * s;
    const float fullY = dst.y - padding / 2 * s;
    const int pictureW = std::min(static_cast<int>(texture->width()), static_cast<int>(std::ceil(textureWidth * k)));
    const int pictureH =
        std::min(static_cast<int>(texture->height()), static_cast<int>(std::ceil(textureHeight * k)));
    const float rotation = rotating ? rotateAngle : previewRotation;
    if (previewRotation != 0 || (rotating && rotateAngle != 0)) {
        const SDL_Rect src = {0, 0, pictureW, pictureH};
        const SDL_Rect full = {guiRoundToInt(fullX), guiRoundToInt(fullY), guiRoundToInt(pictureW / k * s),
                               guiRoundToInt(pictureH / k * s)};
        texture->setAlphaMod(255);
        texture->renderCopyEX(GUI_renderer, &src, &full, rotation, nullptr, SDL_FLIP_NONE);
        PES_DrawRotatedBound(getBound(s, ox, oy), rotation);
        return;
    }
    const SDL_Rect screen = {0, 0, GUI_windowWidth * GUI_scale, GUI_windowHeight * GUI_scale};
    if (!SDL_HasIntersection(&dst, &screen)) return;
    // Zoomed in beyond the whole picture's scale: the window's part at the
    // zoom, while it covers what the window shows.
    float originX = fullX, originY = fullY;
    int shownW = pictureW, shownH = pictureH;
    float shownScale = k;
    const std::shared_ptr<SDLSmartTexture>& part = slot->windowPicture;
    if (part && std::fabs(part->unitScale - s) <= s * 1e-4f &&
        pictureUnits(*part).contains(visibleUnits(*this, s, ox, oy), 0.5f / s)) {
        texture = part;
        shownScale = part->unitScale;
        originX = fullX + part->unitLeft * s;
        originY = fullY + part->unitTop * s;
        shownW = static_cast<int>(part->width());
        shownH = static_cast<int>(part->height());
    }
    // Only the part of the picture inside the viewport is copied, so a
    // large zoom costs what the fit costs.
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    const float ratio = s / shownScale;  // screen pixels per picture pixel
    const int x0 = std::max(0, static_cast<int>(std::floor(-originX / ratio)));
    const int y0 = std::max(0, static_cast<int>(std::floor(-originY / ratio)));
    const int x1 = std::min(shownW, static_cast<int>(std::ceil((viewport.w - originX) / ratio)));
    const int y1 = std::min(shownH, static_cast<int>(std::ceil((viewport.h - originY) / ratio)));
    if (x1 > x0 && y1 > y0) {
        const SDL_Rect src = {x0, y0, x1 - x0, y1 - y0};
        const SDL_FRect shown = {originX + x0 * ratio, originY + y0 * ratio, (x1 - x0) * ratio, (y1 - y0) * ratio};
        texture->setAlphaMod(255);
        SDL_RenderCopyF(GUI_renderer, texture->texture(), &src, &shown);
    }

    if (isShowJump() && !dragging && !jumpList.empty()) {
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
    if (selected) PES_DrawSelection(*this, dst.w == kEmptyRectSide || dst.h == kEmptyRectSide ? getRect(s, ox, oy) : dst, s, ox, oy);
}

void PES_DrawRotatedBound(const guiRectangle& bound, float degrees) {
    const guiVec2f centre(bound.x + bound.width / 2, bound.y + bound.height / 2);
    guiVec2f corners[4] = {{bound.x, bound.y},
                           {bound.x + bound.width, bound.y},
                           {bound.x + bound.width, bound.y + bound.height},
                           {bound.x, bound.y + bound.height}};
    SDL_SetRenderDrawColor(GUI_renderer, cGreen.r, cGreen.g, cGreen.b, cGreen.a);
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
        GUI_DrawRect(r.x, r.y, object.scaleRect.w, object.scaleRect.h, cHightLightSelected);
    } else if (object.rotating) {
        PES_DrawRotatedBound(object.getBound(s, ox, oy), object.rotateAngle);
    }
}

void PESData::draw(float s, int ox, int oy, bool optimised) {
    float fcx, fcy;
    centreInUnits(s, ox, oy, fcx, fcy);
    const int cx = static_cast<int>(fcx), cy = static_cast<int>(fcy);
    SDL_RenderSetScale(GUI_renderer, s, s);
    std::vector<SDL_Point> points;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const StitchBlock& block = blocks[b];
        if (block.stitches.empty()) continue;
        if (b > 0 && isShowJump() && block.stitches.front().jump && !blocks[b - 1].stitches.empty()) {
            const Stitch& a = blocks[b - 1].stitches.back();
            const Stitch& c = block.stitches.front();
            SDL_SetRenderDrawColor(GUI_renderer, cGrey.r, cGrey.g, cGrey.b, cGrey.a);
            SDL_RenderDrawLine(GUI_renderer, a.x + cx, a.y + cy, c.x + cx, c.y + cy);
        }
        const SDL_Color c = block.color;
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
            if (q.jump) {
                if (!isShowJump()) continue;
                SDL_SetRenderDrawColor(GUI_renderer, cGrey.r, cGrey.g, cGrey.b, cGrey.a);
            } else {
                SDL_SetRenderDrawColor(GUI_renderer, c.r, c.g, c.b, 255);
            }
            SDL_RenderDrawLine(GUI_renderer, p.x + cx, p.y + cy, q.x + cx, q.y + cy);
        }
    }
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    if (selected) {
        const SDL_Rect r = getRect(s, ox, oy);
        GUI_DrawRect(r.x, r.y, r.w, r.h, cBlack);
    }
}
