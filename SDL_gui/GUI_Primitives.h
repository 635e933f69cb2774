#pragma once
// What the geometry classes share with the toolkit's drawing layer: the
// integer rectangle, the 0xRRGGBBAA colour conversion, the basic colour
// constants, the pixel scale and float-to-pixel rounding. The primitives
// that draw are in GUI_PrimitivesDraw.h (toolkit).
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <vector>

class guiVec2f;
template <typename PixelType>
class ofColor_;

// Integer rectangle with the layout of SDL_Rect (usable wherever SDL wants
// one). The constructors take 16-bit values, as the widgets store them:
// x and y signed, w and h unsigned, each cut to its low 16 bits.
struct GUI_Rect : public SDL_Rect {
    GUI_Rect() : SDL_Rect{0, 0, 0, 0} {}
    GUI_Rect(short x, short y, unsigned short w, unsigned short h) : SDL_Rect{x, y, w, h} {}
    void set(short newX, short newY, unsigned short newW, unsigned short newH) {
        x = newX;
        y = newY;
        w = newW;
        h = newH;
    }
};

// Physical pixels per logical unit (at least 1); the window sets it.
extern int GUI_scale;

// 0xRRGGBBAA into an SDL colour.
SDL_Color sdl_color(unsigned int rgba);
// The same four channels as an SDL colour.
SDL_Color toSDL(const ofColor_<unsigned char>& colour);

extern SDL_Color cClear;  // 0x00000000: transparent, "none"
extern SDL_Color cBlack;  // 0x000000FF
extern SDL_Color cGrey;   // 0xC0C0C0FF

// A float coordinate as a pixel: the nearest integer (halves away from zero)
// or the value truncated toward zero, plus the offset. Huge and non-finite
// values are held well inside int (non-finite ones become 0 first).
int guiRoundedPixel(float v, int offset);
int guiTruncatedPixel(float v, int offset);

// Vertices as pixels (guiRoundedPixel) shifted by (x, y).
std::vector<SDL_Point> guiRoundedPixels(const std::vector<guiVec2f>& vertices, int x, int y);
