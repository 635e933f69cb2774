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

// Integer point of two 16-bit signed values (view positions, drag points).
struct GUI_Point {
    short x = 0;
    short y = 0;
    GUI_Point() = default;
    GUI_Point(short newX, short newY) : x(newX), y(newY) {}
    void set(short newX, short newY) {
        x = newX;
        y = newY;
    }
    bool operator==(const GUI_Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const GUI_Point& other) const { return !(*this == other); }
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
extern SDL_Color cWhite;               // 0xFFFFFFFF: titles and glyphs are rendered in it, then tinted
extern SDL_Color cRed;                 // 0xFF0000FF
extern SDL_Color cGreen;               // 0x00FF00FF
extern SDL_Color cBlue;                // 0x0000FFFF
extern SDL_Color cCyan;                // 0x00FFFFFF
extern SDL_Color cMagenta;             // 0xFF00FFFF
extern SDL_Color cYellow;              // 0xFFFF00FF
extern SDL_Color cDarkGrey;            // 0x707070FF
extern SDL_Color cLightGrey;           // 0xE0E0E0FF
extern SDL_Color cCornFlower;          // 0x6495EDFF
extern SDL_Color cHightLightSelected;  // 0x338DFBFF: active and selected controls
extern SDL_Color cTextSelected;        // 0x9CC7E6FF: background of selected title text

// A float coordinate as a pixel: the nearest integer (halves away from zero)
// or the value truncated toward zero, plus the offset. Huge and non-finite
// values are held well inside int (non-finite ones become 0 first).
int guiRoundedPixel(float v, int offset);
int guiTruncatedPixel(float v, int offset);

// Vertices as pixels (guiRoundedPixel) shifted by (x, y).
std::vector<SDL_Point> guiRoundedPixels(const std::vector<guiVec2f>& vertices, int x, int y);
