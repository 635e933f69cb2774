/*
 * Sizes a potrace bitmap for a picture and points its header at word storage it owns, cleared to
 * white.
 */
#include "engine/trace/potrace/PotraceBitmap.h"

#include <new>

#include "engine/trace/TraceMapSize.h"

bool PotraceBitmap::create(int width, int height) {
    size_t pixelCount = 0;
    if (!traceSizeAllowed(width, height, "PotraceBitmap", &pixelCount)) return false;
    // Rounds up to whole words: with 64-bit words, a width of 100 needs 2 words a line.
    const size_t wordsPerLine = (static_cast<size_t>(width) + kWordBits - 1) / kWordBits;
    try {
        words.assign(wordsPerLine * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        words.clear();
        return false;
    }
    header.w = width;
    header.h = height;
    header.dy = static_cast<int>(wordsPerLine);
    header.map = words.data();
    return true;
}
