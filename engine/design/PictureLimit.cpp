#include "engine/design/PictureLimit.h"

#include <cstring>

namespace {

constexpr unsigned char kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The header chunk follows the signature: length (4 bytes), "IHDR", then
// width and height as big-endian 32-bit numbers.
constexpr size_t kChunkTypeOffset = 12;
constexpr size_t kWidthOffset = 16;
constexpr size_t kHeightOffset = 20;
constexpr size_t kHeaderEnd = 24;

uint32_t bigEndian32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

uint32_t bigEndian16(const unsigned char* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }
uint32_t littleEndian16(const unsigned char* p) { return p[0] | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t littleEndian32(const unsigned char* p) { return littleEndian16(p) | (littleEndian16(p + 2) << 16); }

// JPEG: the frame header (a start-of-frame marker, C0..CF but for the
// table markers C4, C8 and CC) holds height then width, after the segments
// before it, each of which gives its own length.
bool jpegSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height) {
    size_t at = 2;  // past the start-of-image marker
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return false;
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = bigEndian16(bytes + at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > size) return false;
            height = bigEndian16(bytes + at + 5);
            width = bigEndian16(bytes + at + 7);
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool PES_PNGSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height) {
    if (bytes == nullptr || size < kHeaderEnd || std::memcmp(bytes, kPNGSignature, sizeof kPNGSignature) != 0 ||
        std::memcmp(bytes + kChunkTypeOffset, "IHDR", 4) != 0) {
        return false;
    }
    width = bigEndian32(bytes + kWidthOffset);
    height = bigEndian32(bytes + kHeightOffset);
    return true;
}

bool PES_PictureSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height) {
    if (PES_PNGSize(bytes, size, width, height)) return true;
    if (bytes == nullptr) return false;
    if (size >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8) return jpegSize(bytes, size, width, height);
    if (size >= 10 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0)) {
        width = littleEndian16(bytes + 6);
        height = littleEndian16(bytes + 8);
        return true;
    }
    if (size >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
        // A negative height means rows stored top down.
        const auto signedHeight = static_cast<int32_t>(littleEndian32(bytes + 22));
        width = littleEndian32(bytes + 18);
        height = signedHeight < 0 ? 0u - static_cast<uint32_t>(signedHeight) : static_cast<uint32_t>(signedHeight);
        return true;
    }
    return false;
}
