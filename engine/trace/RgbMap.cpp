/*
 * Creates RGB maps through the shared trace-map factory and writes them as raw PPM, reading each
 * pixel directly.
 */
#include "engine/trace/RgbMap.h"

#include "engine/trace/TracePPM.h"

RgbMap* RgbMapCreate(int width, int height) { return createTraceMap<RgbMap>(width, height, "RgbMapCreate"); }

bool RgbMap::rWritePPM(const char* fileName) const {
    return writeRawPPM(fileName, unsigned(width), unsigned(height),
                       [this](unsigned x, unsigned y) { return rGetPixel(int(x), int(y)); });
}
