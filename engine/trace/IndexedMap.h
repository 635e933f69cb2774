#pragma once
// Palette-indexed map of the tracer: one unsigned 32-bit palette index per
// pixel and a palette of 256 colours, of which the first nrColors are in use
// (all black and none in use at creation). Made by IndexedMapCreate,
// released by iDestroy; never copied. Pixels are not cleared at creation.
#include <cstdint>

#include "engine/trace/TracePixelGrid.h"
#include "engine/trace/TraceRGB.h"

constexpr int kIndexedMapPaletteSize = 256;

class IndexedMap {
public:
    void iSetPixel(int x, int y, uint32_t index) { grid.at(x, y) = index; }
    uint32_t iGetPixel(int x, int y) const { return grid.at(x, y); }
    // The palette entry of the pixel's index; only its low byte counts.
    RGB iGetPixelValue(int x, int y) const { return clut[iGetPixel(x, y) & 0xFF]; }
    bool iWritePPM(const char* fileName) const;
    void iDestroy() { delete this; }

    int width = 0;
    int height = 0;
    TracePixelGrid<uint32_t> grid;
    int nrColors = 0;
    RGB clut[kIndexedMapPaletteSize] = {};
};

// Null when the size is refused or memory runs out.
IndexedMap* IndexedMapCreate(int width, int height);
