/*
 * Creates indexed maps through the shared trace-map factory and dumps them as raw PPM, writing the
 * red, green and blue of the RGB that iGetPixelValue returns for each pixel.
 */
#include "trace/IndexedMap.h"

#include "trace/TracePPM.h"

IndexedMap* IndexedMapCreate(int width, int height) {
    return createTraceMap<IndexedMap>(width, height, "IndexedMapCreate");
}

bool IndexedMap::iWritePPM(const char* fileName) const {
    return writeRawPPM(fileName, unsigned(width), unsigned(height),
                       [this](unsigned x, unsigned y, unsigned char rgb[3]) {
                           const RGB colour = iGetPixelValue(int(x), int(y));
                           rgb[0] = colour.r;
                           rgb[1] = colour.g;
                           rgb[2] = colour.b;
                       });
}
