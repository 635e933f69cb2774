/*
 * Creates indexed maps through the shared trace-map factory and writes them as raw PPM, showing
 * each pixel as its palette colour.
 */
#include "engine/trace/IndexedMap.h"

#include "engine/trace/TracePPM.h"

IndexedMap* IndexedMapCreate(int width, int height) {
    return createTraceMap<IndexedMap>(width, height, "IndexedMapCreate");
}

bool IndexedMap::iWritePPM(const char* fileName) const {
    return writeRawPPM(fileName, unsigned(width), unsigned(height),
                       [this](unsigned x, unsigned y) { return iGetPixelValue(int(x), int(y)); });
}
