#pragma once
// Gray map of the tracer: one unsigned 64-bit value per pixel, 0 (black) to
// 765 (white), the sum of three full 8-bit channels. Made by GrayMapCreate,
// released by gDestroy; never copied. Pixels are not cleared at creation.
#include <cstdint>

#include "engine/trace/TracePixelGrid.h"

constexpr uint64_t kGrayMapWhite = 765;  // 3 x 255

class GrayMap {
public:
    // Values above 765 are stored as 765.
    void gSetPixel(int x, int y, uint64_t value) {
        grid.at(x, y) = value > kGrayMapWhite ? kGrayMapWhite : value;
    }
    uint64_t gGetPixel(int x, int y) const { return grid.at(x, y); }
    // Each pixel as value / 3 in all three channels.
    bool gWritePPM(const char* fileName) const;
    void gDestroy() { delete this; }

    int width = 0;
    int height = 0;
    TracePixelGrid<uint64_t> grid;
};

// Null when the size is refused or memory runs out.
GrayMap* GrayMapCreate(int width, int height);
