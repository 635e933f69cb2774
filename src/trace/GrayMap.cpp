/*
 * Creates gray maps through the shared trace-map factory and dumps them as raw PPM, writing each
 * pixel's value divided by three into all three channels.
 */
#include "trace/GrayMap.h"

#include "trace/TracePPM.h"

GrayMap* GrayMapCreate(int width, int height) {
    return createTraceMap<GrayMap>(width, height, "GrayMapCreate");
}

bool GrayMap::gWritePPM(const char* fileName) const {
    return writeRawPPM(fileName, unsigned(width), unsigned(height),
                       [this](unsigned x, unsigned y, unsigned char rgb[3]) {
                           const auto value = static_cast<unsigned char>(gGetPixel(int(x), int(y)) / 3);
                           rgb[0] = rgb[1] = rgb[2] = value;
                       });
}
