/*
 * Creates RGB maps through the shared trace-map factory and dumps them as raw PPM, copying each
 * pixel's red, green and blue bytes unchanged.
 */
#include "trace/RgbMap.h"

#include "trace/TracePPM.h"

RgbMap* RgbMapCreate(int width, int height) { return createTraceMap<RgbMap>(width, height, "RgbMapCreate"); }

bool RgbMap::rWritePPM(const char* fileName) const {
    return writeRawPPM(fileName, unsigned(width), unsigned(height),
                       [this](unsigned x, unsigned y, unsigned char rgb[3]) {
                           const RGB colour = rGetPixel(int(x), int(y));
                           rgb[0] = colour.r;
                           rgb[1] = colour.g;
                           rgb[2] = colour.b;
                       });
}
