/*
 * Streams a picture to a binary PPM file one row at a time, asking the callback for each pixel's
 * colour.
 */
#include "engine/trace/TracePPM.h"

#include <cstdio>
#include <vector>

bool writeRawPPM(const char* fileName, unsigned width, unsigned height,
                 const std::function<RGB(unsigned x, unsigned y)>& colourAt) {
    if (!fileName) return false;
    FILE* file = std::fopen(fileName, "wb");
    if (!file) return false;
    std::fprintf(file, "P6 %u %u 255\n", width, height);
    // One row buffer is reused for every row, so memory stays at width x 3 bytes; a zero width
    // writes only the header.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const RGB colour = colourAt(x, y);
            row[static_cast<size_t>(x) * 3] = colour.r;
            row[static_cast<size_t>(x) * 3 + 1] = colour.g;
            row[static_cast<size_t>(x) * 3 + 2] = colour.b;
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
    return true;
}
