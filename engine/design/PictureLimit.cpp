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
