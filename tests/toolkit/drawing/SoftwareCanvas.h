/*
 * Draws through the SDL renderer API into an RGBA8888 surface in memory, so tests can read pixels
 * straight back. The constructor makes the surface, then a software renderer on it, then clears to
 * opaque white; if either step fails, ok is false and clear does nothing. The class owns both
 * objects and frees them in its destructor, so copying is deleted.
 */
#pragma once
// A software renderer drawing into an RGBA surface, for reading back the
// pixels that drawing code produced. Needs no window and no video driver.
#include <SDL.h>

#include <cstdint>

class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
        if (surface != nullptr) {
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
        clear();
    }
    ~SoftwareCanvas() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer* get() const { return renderer; }
    bool ok() const { return renderer != nullptr; }

    // Opaque white background.
    void clear() {
        if (renderer == nullptr) {
            return;
        }
        // With blending off, the clear writes white at alpha 255 outright instead of mixing with
        // what the surface held.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
    }

    // 0xRRGGBBAA of one pixel.
    uint32_t pixel(int x, int y) const {
        // Queued draw calls are flushed first so the surface memory holds everything drawn so far.
        SDL_RenderFlush(renderer);
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        // Rows are found by pitch, which can exceed width times four. In RGBA8888, red sits in the
        // top byte of the 32-bit value, so tests shift right by 8 to compare against 0xRRGGBB.
        return reinterpret_cast<const uint32_t*>(row)[x];
    }

    bool isWhite(int x, int y) const { return pixel(x, y) == 0xFFFFFFFFu; }

    int countNot(uint32_t colour) const {
        int count = 0;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                count += pixel(x, y) != colour ? 1 : 0;
            }
        }
        return count;
    }

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};
