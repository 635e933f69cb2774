#pragma once
// Packed-pixel map of the tracer: one unsigned 64-bit 0xRRGGBB per pixel.
// Complete for symmetry with the other maps; tracing does not use it.
#include <cstdint>

#include "engine/trace/TracePixelGrid.h"

class PackedPixelMap {
public:
    void ppSetPixel(int x, int y, int r, int g, int b) {
        grid.at(x, y) = (uint64_t(r & 0xFF) << 16) | (uint64_t(g & 0xFF) << 8) | uint64_t(b & 0xFF);
    }
    void ppSetPixelLong(int x, int y, uint64_t value) { grid.at(x, y) = value; }
    uint64_t ppGetPixel(int x, int y) const { return grid.at(x, y); }
    bool ppWritePPM(const char* fileName) const;
    void ppDestroy() { delete this; }

    int width = 0;
    int height = 0;
    TracePixelGrid<uint64_t> grid;
};

// Null when the size is refused or memory runs out.
PackedPixelMap* PackedPixelMapCreate(int width, int height);
