/*
 * Shared drawing values and conversions: the global pixel scale, the colour table, 0xRRGGBBAA
 * unpacking, and float-to-pixel conversion that first holds every coordinate in a range an int can
 * take.
 */
#include "engine/geometry/GUI_Primitives.h"

#include <cmath>

#include "engine/core/ofColor.h"
#include "engine/geometry/GUI_Math.h"

namespace {

// Far beyond any renderer, far inside int.
constexpr double kPixelLimit = 1 << 29;

// Non-finite values become 0 and the rest are clamped to ±2^29, so adding an int offset afterwards
// still fits in int.
double limited(double v) {
    if (!std::isfinite(v)) {
        return 0;
    }
    return v < -kPixelLimit ? -kPixelLimit : (v > kPixelLimit ? kPixelLimit : v);
}

}  // namespace

int GUI_scale = 1;

// Constant-initialised, so they hold their values before any other static
// initialiser can read them.
SDL_Color cClear = {0, 0, 0, 0};
SDL_Color cBlack = {0, 0, 0, 255};
SDL_Color cGrey = {192, 192, 192, 255};
SDL_Color cWhite = {255, 255, 255, 255};
SDL_Color cRed = {255, 0, 0, 255};
SDL_Color cGreen = {0, 255, 0, 255};
SDL_Color cBlue = {0, 0, 255, 255};
SDL_Color cCyan = {0, 255, 255, 255};
SDL_Color cMagenta = {255, 0, 255, 255};
SDL_Color cYellow = {255, 255, 0, 255};
SDL_Color cDarkGrey = {0x70, 0x70, 0x70, 255};
SDL_Color cLightGrey = {0xE0, 0xE0, 0xE0, 255};
SDL_Color cCornFlower = {0x64, 0x95, 0xED, 255};
SDL_Color cHightLightSelected = {0x33, 0x8D, 0xFB, 255};
SDL_Color cTextSelected = {0x9C, 0xC7, 0xE6, 255};

// Each channel is one byte, red highest: 0x11223344 gives r 0x11, g 0x22, b 0x33 and a 0x44.
SDL_Color sdl_color(unsigned int rgba) {
    SDL_Color colour;
    colour.r = static_cast<Uint8>((rgba >> 24) & 0xFF);
    colour.g = static_cast<Uint8>((rgba >> 16) & 0xFF);
    colour.b = static_cast<Uint8>((rgba >> 8) & 0xFF);
    colour.a = static_cast<Uint8>(rgba & 0xFF);
    return colour;
}

SDL_Color toSDL(const ofColor_<unsigned char>& colour) {
    return SDL_Color{colour.r, colour.g, colour.b, colour.a};
}

int guiRoundedPixel(float v, int offset) {
    // Clamped before rounding and again after adding the offset: 2.5 with offset 10 rounds to 3
    // and gives 13, while NaN gives just the offset.
    return static_cast<int>(limited(std::round(limited(v)) + offset));
}

int guiTruncatedPixel(float v, int offset) {
    return static_cast<int>(limited(std::trunc(limited(v)) + offset));
}

std::vector<SDL_Point> guiRoundedPixels(const std::vector<guiVec2f>& vertices, int x, int y) {
    std::vector<SDL_Point> points(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        points[i].x = guiRoundedPixel(vertices[i].x, x);
        points[i].y = guiRoundedPixel(vertices[i].y, y);
    }
    return points;
}
