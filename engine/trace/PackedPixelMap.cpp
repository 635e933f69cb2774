/*
 * Creates packed-pixel maps through the shared trace-map factory and writes them as raw PPM,
 * unpacking each stored 0xRRGGBB value to RGB.
 */
#include "engine/trace/PackedPixelMap.h"

#include "engine/trace/TracePPM.h"

PackedPixelMap* PackedPixelMapCreate(int width, int height) {
    return createTraceMap<PackedPixelMap>(width, height, "PackedPixelMapCreate");
}

bool PackedPixelMap::ppWritePPM(const char* fileName) const {
    return writeRawPPM(fileName, unsigned(width), unsigned(height),
                       [this](unsigned x, unsigned y) { return rgbFromPacked(ppGetPixel(int(x), int(y))); });
}
