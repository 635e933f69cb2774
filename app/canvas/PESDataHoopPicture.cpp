/*
 * Renders a design off-screen and saves it as a picture file. saveAsHoopPNG draws at the hoop or
 * background size onto a cleared texture with an optional background, copies it to a second
 * texture, reads it into a surface and scales it to the requested size before saving PNG or JPEG.
 * saveAsPNG fits the design's texture size into the output with a margin and can flip it
 * vertically. pes2png loads a PES file, centres it on the origin and calls saveAsPNG. OffScreen
 * owns the two targets and the surface; its destructor resets target and scale, so every early
 * return restores the renderer.
 */
#include "app/canvas/PESDataHoopPicture.h"

#include <SDL_image.h>
#include <SDL_render.h>

#include <algorithm>
#include <cmath>

#include "app/canvas/PESDataRendering.h"
#include "engine/core/GUI_Log.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

// Pixels as red, green, blue, alpha bytes in memory.
constexpr Uint32 kRedMask = 0x000000FF;
constexpr Uint32 kGreenMask = 0x0000FF00;
constexpr Uint32 kBlueMask = 0x00FF0000;
constexpr Uint32 kAlphaMask = 0xFF000000;
constexpr float kUnitsPerMillimetre = 10;
constexpr float kFitMargin = 0.95f;  // saveAsPNG leaves 5 % around the design

// Case-sensitive: "a.PNG" does not match, so it becomes "a.PNG.png".
bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

SDL_Surface* makeSurface(int w, int h) {
    return SDL_CreateRGBSurface(0, w, h, 32, kRedMask, kGreenMask, kBlueMask, kAlphaMask);
}

// The textures and surface of one off-screen picture, freed together.
struct OffScreen {
    SDL_Texture* first = nullptr;
    SDL_Texture* second = nullptr;
    SDL_Surface* surface = nullptr;
    // Restores the window as render target at scale 1 before freeing, whatever path the caller
    // returned by.
    ~OffScreen() {
        if (GUI_renderer) {
            SDL_SetRenderTarget(GUI_renderer, nullptr);
            SDL_RenderSetScale(GUI_renderer, 1, 1);
        }
        if (surface) SDL_FreeSurface(surface);
        if (second) SDL_DestroyTexture(second);
        if (first) SDL_DestroyTexture(first);
    }
    // The second texture is tried only when the first exists. After a partial failure, the members
    // already made are freed by the destructor.
    bool create(int w, int h, const char* tag) {
        if (!GUI_renderer) {
            GUI_LogError(tag) << "cannot create texture " << "no renderer";
            return false;
        }
        first = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        second = first ? SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h)
                       : nullptr;
        if (!first || !second) {
            GUI_LogError(tag) << "cannot create texture " << SDL_GetError();
            return false;
        }
        surface = makeSurface(w, h);
        if (!surface) {
            GUI_LogError(tag) << "cannot create surface " << SDL_GetError();
            return false;
        }
        return true;
    }
};

// The stitches as lit thread strips about origin (design units), at the
// renderer's current scale: thicker than on the canvas, never mirrored, and
// always lit, whatever the display mode.
void drawLitStrips(const PESData& object, float originX, float originY) {
    // Example: GUI_scale 2 gives 6; any scale of 1 or less gives 5.
    const float thickness = GUI_scale <= 1 ? 5.0f : 3.0f * GUI_scale;
    PES_DrawThreadStrips(object, originX, originY, {thickness, false, false, true});
}

// Reads the whole target as RGBA32 into the surface, which create made the same size as the
// texture; a zero result from SDL means success.
bool readInto(SDL_Texture* texture, SDL_Surface* surface) {
    SDL_SetRenderTarget(GUI_renderer, texture);
    return SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
}

}  // namespace

bool PESData::saveAsHoopPNG(std::string path, int width, int height, SDL_Texture* background, bool transparent) {
    const char* tag = "saveAsHoopPNG()";
    if (!endsWith(path, ".png") && !endsWith(path, ".jpg")) path += ".png";

    const std::pair<int, int> hoop = getHoopSizeInMM();
    const int hoopW = static_cast<int>(hoop.first * kUnitsPerMillimetre);
    const int hoopH = static_cast<int>(hoop.second * kUnitsPerMillimetre);
    int bgW = static_cast<int>(PES_BackgroundWidthMm() * kUnitsPerMillimetre);
    int bgH = static_cast<int>(PES_BackgroundHeightMm() * kUnitsPerMillimetre);
    // Without a background picture size (a project that holds none) the
    // picture is drawn at the hoop's size, whatever the caller asked for.
    if (bgW <= 0 || bgH <= 0) {
        bgW = hoopW;
        bgH = hoopH;
    }
    int rw, rh, ow, oh;
    // Cases are tried in order: both positive renders at the background size and scales to width ×
    // height; either -1 gives the background size; either 0 gives the hoop size; anything else
    // fails. Example: 800 × 600 with a 200 × 150 mm background renders 2000 × 1500, then scales to
    // 800 × 600. A size of 5 × -1 falls to the -1 case.
    if (width >= 1 && height >= 1) {
        rw = bgW;
        rh = bgH;
        ow = width;
        oh = height;
    } else if (width == -1 || height == -1) {
        ow = rw = bgW;
        oh = rh = bgH;
    } else if (width == 0 || height == 0) {
        ow = rw = hoopW;
        oh = rh = hoopH;
    } else {
        GUI_LogError(tag) << "Invalid PNG size.";
        return false;
    }
    // Only the render size is limited; the output size from width and height is not checked here.
    if (rw > kHoopPictureMaxSide || rh > kHoopPictureMaxSide) {
        GUI_LogError(tag) << "Too big PNG size.";
        return false;
    }
    if (rw <= 0 || rh <= 0) {
        GUI_LogError(tag) << "Invalid PNG size.";
        return false;
    }

    OffScreen off;
    if (!off.create(rw, rh, tag)) return false;
    Init_ThreadTexture();

    SDL_SetRenderTarget(GUI_renderer, off.first);
    SDL_SetRenderDrawColor(GUI_renderer, 255, 255, 255, transparent ? 0 : 255);
    SDL_RenderClear(GUI_renderer);
    if (background) SDL_RenderCopy(GUI_renderer, background, nullptr, nullptr);
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    // The design's origin goes to the centre, truncated to whole units.
    drawLitStrips(*this, static_cast<float>(static_cast<int>(rw * 0.5f)), static_cast<float>(static_cast<int>(rh * 0.5f)));

    SDL_SetRenderTarget(GUI_renderer, off.second);
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    // Without blending, colour and alpha are copied as they are, not mixed with the second
    // texture's contents.
    SDL_SetTextureBlendMode(off.first, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(GUI_renderer, off.first, nullptr, nullptr);
    if (!readInto(off.second, off.surface)) {
        GUI_LogError(tag) << "cannot read pixels " << SDL_GetError();
        return false;
    }

    if (ow != rw || oh != rh) {
        SDL_Surface* scaled = makeSurface(ow, oh);
        if (!scaled) {
            GUI_LogError(tag) << "cannot create surface " << SDL_GetError();
            return false;
        }
        SDL_SetSurfaceBlendMode(off.surface, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_BLEND);
        SDL_UpperBlitScaled(off.surface, nullptr, scaled, nullptr);
        // The scaled surface replaces the original in OffScreen, so the destructor frees it; the
        // original is freed here.
        SDL_FreeSurface(off.surface);
        off.surface = scaled;
    }

    if (endsWith(path, ".jpg")) {
        if (IMG_SaveJPG(off.surface, path.c_str(), kHoopPictureJpegQuality) != 0) {
            GUI_LogError("PESData::saveAsHoopJPG") << "FAIL";
            return false;
        }
    } else if (IMG_SavePNG(off.surface, path.c_str()) != 0) {
        GUI_LogError("PESData::saveAsHoopPNG") << "FAIL";
        return false;
    }
    return true;
}

bool PESData::saveAsPNG(std::string path, int width, int height, bool flip) {
    const char* tag = "saveAsPNG()";
    if (!endsWith(path, ".png")) path += ".png";
    // If either side is zero or negative, both are taken from the design's texture size, then each
    // is clamped to 1 .. kHoopPictureMaxSide.
    if (width <= 0 || height <= 0) {
        width = textureWidth;
        height = textureHeight;
    }
    width = std::max(1, std::min(kHoopPictureMaxSide, width));
    height = std::max(1, std::min(kHoopPictureMaxSide, height));

    OffScreen off;
    if (!off.create(width, height, tag)) return false;
    Init_ThreadTexture();

    // The first texture is cleared to transparent so that nothing of an
    // earlier use of the memory shows around the design.
    SDL_SetRenderTarget(GUI_renderer, off.first);
    SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
    SDL_RenderClear(GUI_renderer);
    const float tw = static_cast<float>(std::max(1, textureWidth));
    const float th = static_cast<float>(std::max(1, textureHeight));
    // Example: texture 1000 × 500 units into 400 × 400 gives min(0.4, 0.8) × 0.95 = 0.38.
    const float z = kFitMargin * std::min(width / tw, height / th);
    SDL_RenderSetScale(GUI_renderer, z, z);
    // The centre is divided by z because the renderer scale multiplies it back: 400 × 0.5 / 0.38 ≈
    // 526 units lands at pixel 200.
    drawLitStrips(*this, static_cast<float>(static_cast<int>(width * 0.5f / z)),
                  static_cast<float>(static_cast<int>(height * 0.5f / z)));
    SDL_RenderSetScale(GUI_renderer, 1, 1);

    SDL_Texture* source = off.first;
    // Flipping renders into the cleared second texture; otherwise the first is read directly.
    if (flip) {
        SDL_SetRenderTarget(GUI_renderer, off.second);
        SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
        SDL_RenderClear(GUI_renderer);
        SDL_SetTextureBlendMode(off.first, SDL_BLENDMODE_NONE);
        SDL_RenderCopyEx(GUI_renderer, off.first, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
        source = off.second;
    }
    if (!readInto(source, off.surface)) {
        GUI_LogError(tag) << "cannot read pixels " << SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(off.surface, path.c_str()) != 0) {
        GUI_LogError(tag) << "FAIL";
        return false;
    }
    return true;
}

bool PES_SaveHoopPicture(PESData& design, const std::string& path, int width, int height, SDL_Texture* background,
                         bool transparent) {
    return design.saveAsHoopPNG(path, width, height, background, transparent);
}

bool pes2png(std::string pesPath, std::string pngPath, int width, int height, bool flip) {
    PES pes(pesPath);
    if (!pes.isLoaded()) {
        GUI_LogError("pes2png") << pesPath << ": " << pes.getError();
        return false;
    }
    PESData object;
    if (!object.createFromPES(&pes)) return false;
    // Centre the design on the origin: saveAsPNG draws about the origin.
    const int cx = object.left + (object.right - object.left) / 2;
    const int cy = object.top + (object.bottom - object.top) / 2;
    if (cx != 0 || cy != 0) {
        object.translate(-cx, -cy);
        object.recalculate();
    }
    const bool written = object.saveAsPNG(pngPath, width, height, flip);
    // The design is cleared whether or not the file was written.
    object.clear();
    return written;
}
