/*
 * Moves pictures between SDL surfaces and the tracing maps. Reading goes through Rgba32Pixels,
 * which checks the size, converts to RGBA32 and keeps that copy locked for as long as it lives.
 * surfaceToMap then walks the copy and hands each pixel to a per-map store callback, which
 * composites it over white. Writing makes a fresh 32-bit surface with fixed masks, locks it and
 * fills it through opaquePixel and putPixel.
 */
#include "engine/trace/TraceSurfaces.h"

#include <SDL_surface.h>

#include <cstdint>

#include "engine/core/GUI_Log.h"
#include "engine/trace/GrayMap.h"
#include "engine/trace/IndexedMap.h"
#include "engine/trace/PackedPixelMap.h"
#include "engine/trace/RgbMap.h"
#include "engine/trace/TraceMapSize.h"

namespace {

// A surface converted once to RGBA32 (bytes red, green, blue, alpha in memory
// on every platform): palettised pictures come through their palette and
// pictures without alpha come out opaque.
class Rgba32Pixels {
public:
    // The size is checked before converting, so a refused picture never gets a converted copy; any
    // failure leaves converted null, which ok() reports.
    Rgba32Pixels(SDL_Surface* surface, const char* module) {
        if (!surface || !traceSizeAllowed(surface->w, surface->h, module)) return;
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) {
            GUI_LogError(module, "cannot read the picture: %s", SDL_GetError());
            return;
        }
        // Only surfaces that need locking are locked, and the destructor repeats the same test
        // when unlocking.
        if (SDL_MUSTLOCK(converted) && SDL_LockSurface(converted) != 0) {
            GUI_LogError(module, "cannot lock the picture: %s", SDL_GetError());
            SDL_FreeSurface(converted);
            converted = nullptr;
        }
    }
    ~Rgba32Pixels() {
        if (!converted) return;
        if (SDL_MUSTLOCK(converted)) SDL_UnlockSurface(converted);
        SDL_FreeSurface(converted);
    }
    Rgba32Pixels(const Rgba32Pixels&) = delete;
    Rgba32Pixels& operator=(const Rgba32Pixels&) = delete;

    bool ok() const { return converted != nullptr; }
    // width(), height() and pixel() all read converted, so they may be called only after ok() is
    // true.
    int width() const { return converted->w; }
    int height() const { return converted->h; }
    const uint8_t* pixel(int x, int y) const {
        // Rows step by pitch, which may exceed width x 4, and each pixel takes 4 bytes.
        return static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch +
               static_cast<size_t>(x) * 4;
    }

private:
    SDL_Surface* converted = nullptr;
};

// A channel composited over white, as the RGB and packed maps store it.
unsigned overWhite(unsigned channel, unsigned alpha) { return channel * alpha / 256 + (255 - alpha); }

// Calls store(x, y, r, g, b, a) for every pixel of the surface after making
// the map; null when either fails.
template <class Map, class Store>
Map* surfaceToMap(SDL_Surface* surface, const char* module, Map* (*create)(int, int), Store store) {
    if (!surface) return nullptr;
    // pixels keeps the converted copy locked until this function returns, which is after every
    // pixel has been stored.
    Rgba32Pixels pixels(surface, module);
    if (!pixels.ok()) return nullptr;
    Map* map = create(pixels.width(), pixels.height());
    if (!map) return nullptr;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const uint8_t* p = pixels.pixel(x, y);
            store(map, x, y, p[0], p[1], p[2], p[3]);
        }
    }
    return map;
}

constexpr Uint32 kRedMask = 0x000000FF;
constexpr Uint32 kGreenMask = 0x0000FF00;
constexpr Uint32 kBlueMask = 0x00FF0000;
constexpr Uint32 kAlphaMask = 0xFF000000;

// Red goes in the low byte, then green, blue and alpha, matching opaquePixel.
SDL_Surface* createPreviewSurface(int width, int height, const char* module) {
    SDL_Surface* surface =
        SDL_CreateRGBSurface(0, width, height, 32, kRedMask, kGreenMask, kBlueMask, kAlphaMask);
    if (!surface) GUI_LogError(module, "CreateRGBSurface failed: %s", SDL_GetError());
    return surface;
}

// An opaque pixel value of the preview surfaces' masks.
Uint32 opaquePixel(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16) | kAlphaMask; }

void putPixel(SDL_Surface* surface, int x, int y, Uint32 value) {
    // Rows step by pitch rather than width x 4, since SDL may pad rows.
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    *reinterpret_cast<Uint32*>(row + static_cast<size_t>(x) * surface->format->BytesPerPixel) = value;
}

}  // namespace

GrayMap* sdlSurfaceToGrayMap(SDL_Surface* surface) {
    return surfaceToMap(surface, "sdlSurfaceToGrayMap", GrayMapCreate,
                        [](GrayMap* map, int x, int y, unsigned r, unsigned g, unsigned b, unsigned a) {
                            // Sums the channels into the 0 to 765 gray range weighted by alpha and
                            // adds the transparent share as white, so alpha 0 gives 765.
                            map->gSetPixel(x, y, 3 * (255 - a) + (((r + g + b) * a) >> 8));
                        });
}

RgbMap* sdlSurfaceToRgbMap(SDL_Surface* surface) {
    return surfaceToMap(surface, "sdlSurfaceToRgbMap", RgbMapCreate,
                        [](RgbMap* map, int x, int y, unsigned r, unsigned g, unsigned b, unsigned a) {
                            map->rSetPixel(x, y, overWhite(r, a), overWhite(g, a), overWhite(b, a));
                        });
}

PackedPixelMap* sdlSurfaceToPackedPixelMap(SDL_Surface* surface) {
    return surfaceToMap(
        surface, "sdlSurfaceToPackedPixelMap", PackedPixelMapCreate,
        [](PackedPixelMap* map, int x, int y, unsigned r, unsigned g, unsigned b, unsigned a) {
            map->ppSetPixel(x, y, int(overWhite(r, a)), int(overWhite(g, a)), int(overWhite(b, a)));
        });
}

SDL_Surface* grayMapToSDLSurface(GrayMap* map) {
    if (!map) return nullptr;
    SDL_Surface* surface = createPreviewSurface(map->width, map->height, "grayMapToSDLSurface");
    if (!surface) return nullptr;
    // The new surface stays locked while its pixels are written directly.
    SDL_LockSurface(surface);
    for (int y = 0; y < map->height; ++y) {
        for (int x = 0; x < map->width; ++x) {
            // Dividing by 3 brings 0 to 765 down to one byte: 765 gives 255 and 762 gives 254.
            const auto value = static_cast<unsigned>(map->gGetPixel(x, y) / 3);
            putPixel(surface, x, y, opaquePixel(value, value, value));
        }
    }
    SDL_UnlockSurface(surface);
    return surface;
}

SDL_Surface* indexedMapTosdlSurface(IndexedMap* map) {
    if (!map) return nullptr;
    SDL_Surface* surface = createPreviewSurface(map->width, map->height, "indexedMapTosdlSurface");
    if (!surface) return nullptr;
    // With no colours in use there is no background, and every pixel keeps its own colour.
    const bool hasBackground = map->nrColors > 0;
    const RGB background = hasBackground ? map->clut[map->nrColors - 1] : RGB{};
    SDL_LockSurface(surface);
    for (int y = 0; y < map->height; ++y) {
        for (int x = 0; x < map->width; ++x) {
            const RGB colour = map->iGetPixelValue(x, y);
            // The match is by colour value, so any palette entry equal to the background colour is
            // also shown black.
            const bool black = hasBackground && colour == background;
            putPixel(surface, x, y, black ? opaquePixel(0, 0, 0) : opaquePixel(colour.r, colour.g, colour.b));
        }
    }
    SDL_UnlockSurface(surface);
    return surface;
}
