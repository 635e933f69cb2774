#pragma once
// Pictures drawn by the tracing tests: RGBA surfaces filled with rectangles
// and discs, owned by a smart pointer.
#include <SDL_surface.h>

#include <cstdint>
#include <memory>

namespace trace_test {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A 32-bit RGBA surface filled with one colour.
inline SurfacePtr makePicture(int width, int height, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255,
                              uint8_t a = 255) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    return surface;
}

inline void fillRect(SDL_Surface* surface, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b,
                     uint8_t a = 255) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, r, g, b, a));
}

inline void putPixel(SDL_Surface* surface, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    fillRect(surface, x, y, 1, 1, r, g, b, a);
}

// Pixels whose centre lies within `radius` of (cx, cy).
inline void fillDisc(SDL_Surface* surface, double cx, double cy, double radius, uint8_t r, uint8_t g,
                     uint8_t b) {
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) putPixel(surface, x, y, r, g, b);
        }
    }
}

}  // namespace trace_test
