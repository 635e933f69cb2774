/*
 * Creates gray maps through the shared trace-map factory and writes them as raw PPM.
 */
#include "engine/trace/GrayMap.h"

#include "engine/trace/TracePPM.h"

GrayMap* GrayMapCreate(int width, int height) {
    return createTraceMap<GrayMap>(width, height, "GrayMapCreate");
}

bool GrayMap::gWritePPM(const char* fileName) const {
    return writeRawPPM(fileName, unsigned(width), unsigned(height), [this](unsigned x, unsigned y) {
        // Dividing by 3 brings the 0..765 range down to one byte.
        const auto value = static_cast<unsigned char>(gGetPixel(int(x), int(y)) / 3);
        return RGB{value, value, value};
    });
}
