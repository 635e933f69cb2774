#pragma once
// Pixel storage shared by the tracing maps: one buffer of width x height
// pixels, rows from the top down, and a row table whose entry y points at the
// first pixel of row y. Coordinates are the caller's duty.
#include <new>
#include <vector>

#include "engine/trace/TraceMapSize.h"

template <class Pixel>
class TracePixelGrid {
public:
    // False (after a log line) when the size is refused or memory runs out;
    // the grid is then empty.
    bool allocate(int width, int height, const char* module) {
        size_t count = 0;
        if (!traceSizeAllowed(width, height, module, &count)) return false;
        try {
            pixels.resize(count);
            rows.resize(static_cast<size_t>(height));
        } catch (const std::bad_alloc&) {
            pixels.clear();
            rows.clear();
            return false;
        }
        for (size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * static_cast<size_t>(width);
        return true;
    }

    Pixel& at(int x, int y) { return rows[static_cast<size_t>(y)][x]; }
    const Pixel& at(int x, int y) const { return rows[static_cast<size_t>(y)][x]; }

    std::vector<Pixel> pixels;
    std::vector<Pixel*> rows;
};

// A new map of the given size with its grid allocated, or null (size refused
// or memory exhausted). Every map type has width, height and grid members.
template <class Map>
Map* createTraceMap(int width, int height, const char* module) {
    Map* map = new (std::nothrow) Map();
    if (!map) return nullptr;
    if (!map->grid.allocate(width, height, module)) {
        delete map;
        return nullptr;
    }
    map->width = width;
    map->height = height;
    return map;
}
