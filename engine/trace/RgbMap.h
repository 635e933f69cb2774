#pragma once
// RGB map of the tracer: one RGB triple per pixel. Made by RgbMapCreate,
// released by rDestroy; never copied. Pixels are not cleared at creation.
#include "engine/trace/TracePixelGrid.h"
#include "engine/trace/TraceRGB.h"

class RgbMap {
public:
    // Keeps the low byte of each channel.
    void rSetPixel(int x, int y, unsigned int r, unsigned int g, unsigned int b) {
        grid.at(x, y) =
            RGB{static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b)};
    }
    void rSetPixelRGB(int x, int y, RGB colour) { grid.at(x, y) = colour; }
    RGB rGetPixel(int x, int y) const { return grid.at(x, y); }
    bool rWritePPM(const char* fileName) const;
    void rDestroy() { delete this; }

    int width = 0;
    int height = 0;
    TracePixelGrid<RGB> grid;
};

// Null when the size is refused or memory runs out.
RgbMap* RgbMapCreate(int width, int height);
