#pragma once
// One colour of the tracing maps: three bytes, red, green, blue, in that
// order (the palette and the quantiser's colour table are arrays of them).
#include <cstdint>

struct RGB {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;

    bool operator==(const RGB& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const RGB& other) const { return !(*this == other); }
    // Each component shifted on its own: the octree's prefix at a level.
    RGB operator>>(int bits) const {
        return RGB{static_cast<unsigned char>(r >> bits), static_cast<unsigned char>(g >> bits),
                   static_cast<unsigned char>(b >> bits)};
    }
};

// The low three bytes of 0x..RRGGBB.
inline RGB rgbFromPacked(uint64_t value) {
    return RGB{static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
               static_cast<unsigned char>(value)};
}
