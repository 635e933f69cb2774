#pragma once
// A photo as a phone or camera takes it, made in a few passes over its
// pixels (a 12-megapixel one is quick even under the sanitizers): colour
// drifting softly between random tones a few hundred pixels apart, and
// every pixel with its own sensor noise. Shared by the started program's
// tracing tests and the benchmark that measures what tracing such photos
// costs, so that both trace the same pictures.
#include <SDL_surface.h>

#include <algorithm>
#include <random>
#include <vector>

namespace testing_support {

// width x height pixels, `noise` levels a channel at most either way; the
// caller frees the surface. The same size gives the same picture.
inline SDL_Surface* cameraPhoto(int width, int height, int noise) {
    constexpr int kToneSpacing = 160;  // pixels between the random tones
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    std::mt19937 random(static_cast<unsigned>(width * 31 + height));
    const int across = width / kToneSpacing + 2, down = height / kToneSpacing + 2;
    std::uniform_real_distribution<float> level(0, 255);
    std::vector<float> tones(static_cast<size_t>(across * down * 3));
    for (float& tone : tones) tone = level(random);
    std::uniform_int_distribution<int> grain(-noise, noise);
    for (int y = 0; y < height; ++y) {
        const float fy = static_cast<float>(y) / kToneSpacing;
        const int ty = static_cast<int>(fy);
        const float wy = fy - static_cast<float>(ty);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const float fx = static_cast<float>(x) / kToneSpacing;
            const int tx = static_cast<int>(fx);
            const float wx = fx - static_cast<float>(tx);
            Uint8 channel[3];
            for (int c = 0; c < 3; ++c) {
                const auto at = [&](int i, int j) { return tones[static_cast<size_t>((j * across + i) * 3 + c)]; };
                const float top = at(tx, ty) + (at(tx + 1, ty) - at(tx, ty)) * wx;
                const float bottom = at(tx, ty + 1) + (at(tx + 1, ty + 1) - at(tx, ty + 1)) * wx;
                const float v = top + (bottom - top) * wy + static_cast<float>(grain(random));
                channel[c] = static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f));
            }
            row[x] = SDL_MapRGBA(surface->format, channel[0], channel[1], channel[2], 255);
        }
    }
    return surface;
}

}  // namespace testing_support
