/*
 * Creates packed pixel maps through the shared trace-map factory and dumps them as raw PPM.
 */
#include "trace/PackedPixelMap.h"

#include "trace/TracePPM.h"

PackedPixelMap* PackedPixelMapCreate(int width, int height) {
    return createTraceMap<PackedPixelMap>(width, height, "PackedPixelMapCreate");
}

bool PackedPixelMap::ppWritePPM(const char* fileName) const {
    return writeRawPPM(fileName, unsigned(width), unsigned(height),
                       [this](unsigned x, unsigned y, unsigned char rgb[3]) {
                           const uint64_t value = ppGetPixel(int(x), int(y));
                           // Bits 16–23 give red, 8–15 green and 0–7 blue: 0x12AB34 writes 0x12,
                           // 0xAB, 0x34, and higher bits are dropped.
                           rgb[0] = static_cast<unsigned char>((value >> 16) & 0xFF);
                           rgb[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
                           rgb[2] = static_cast<unsigned char>(value & 0xFF);
                       });
}
