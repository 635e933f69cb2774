#include "engine/design/PictureLimit.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// BMP: the size of the header after the file header tells its kind; the
// OS/2 core header holds 16-bit sides, every later one 32-bit sides.
constexpr size_t kBMPHeaderSizeOffset = 14;
constexpr size_t kBMPWidthOffset = 18;
constexpr uint32_t kBMPCoreHeaderSize = 12;
constexpr size_t kBMPCoreHeaderEnd = 22;
constexpr size_t kBMPInfoHeaderEnd = 26;

// JPEG: the frame header (a start-of-frame marker, C0..CF but for the
// table markers C4, C8 and CC) holds height then width, after the segments
// before it, each of which gives its own length. Restart and TEM markers
// stand alone, as the decoder reads them: taken as lengths they would skip
// bytes the decoder reads as a frame header.
bool jpegSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height) {
    size_t at = 2;  // past the start-of-image marker
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return false;
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9) return false;  // a second start, or the end before a frame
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

// GIF: the decoder allocates for the first image, whose descriptor may
// declare more than the logical screen: the larger of the two counts. The
// descriptor follows the colour table and the extension blocks before it.
bool gifSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height) {
    constexpr size_t kScreenEnd = 13;         // signature, screen size, flags, background, aspect
    constexpr unsigned char kColourTable = 0x80;
    constexpr unsigned char kExtension = 0x21;
    constexpr unsigned char kImage = 0x2C;
    width = littleEndian16(bytes + 6);
    height = littleEndian16(bytes + 8);
    if (size < kScreenEnd) return true;
    size_t at = kScreenEnd;
    if (bytes[10] & kColourTable) at += 3u << ((bytes[10] & 0x07) + 1);
    while (at < size && bytes[at] == kExtension) {
        at += 2;  // introducer and label, then sub-blocks up to an empty one
        while (at < size && bytes[at] != 0) at += 1 + bytes[at];
        ++at;
    }
    if (at + 9 > size || bytes[at] != kImage) return true;
    width = std::max(width, littleEndian16(bytes + at + 5));
    height = std::max(height, littleEndian16(bytes + at + 7));
    return true;
}

bool bmpSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height) {
    if (size < kBMPCoreHeaderEnd) return false;
    if (littleEndian32(bytes + kBMPHeaderSizeOffset) == kBMPCoreHeaderSize) {
        width = littleEndian16(bytes + kBMPWidthOffset);
        height = littleEndian16(bytes + kBMPWidthOffset + 2);
        return true;
    }
    if (size < kBMPInfoHeaderEnd) return false;
    // A negative height means rows stored top down.
    const auto signedHeight = static_cast<int32_t>(littleEndian32(bytes + kBMPWidthOffset + 4));
    width = littleEndian32(bytes + kBMPWidthOffset);
    height = signedHeight < 0 ? 0u - static_cast<uint32_t>(signedHeight) : static_cast<uint32_t>(signedHeight);
    return true;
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

PictureFormat PES_PictureFormat(const unsigned char* bytes, size_t size) {
    if (bytes == nullptr) return PictureFormat::None;
    if (size >= sizeof kPNGSignature && std::memcmp(bytes, kPNGSignature, sizeof kPNGSignature) == 0) {
        return PictureFormat::PNG;
    }
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return PictureFormat::JPEG;
    if (size >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0)) {
        return PictureFormat::GIF;
    }
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return PictureFormat::BMP;
    return PictureFormat::None;
}

bool PES_PictureSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height) {
    switch (PES_PictureFormat(bytes, size)) {
        case PictureFormat::PNG: return PES_PNGSize(bytes, size, width, height);
        case PictureFormat::JPEG: return size >= 4 && jpegSize(bytes, size, width, height);
        case PictureFormat::GIF: return size >= 10 && gifSize(bytes, size, width, height);
        case PictureFormat::BMP: return bmpSize(bytes, size, width, height);
        case PictureFormat::None: break;
    }
    return false;
}

PictureCheck PES_CheckPicture(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height) {
    if (!PES_PictureSize(bytes, size, width, height)) return PictureCheck::NoHeader;
    return PES_PictureSizeWithinLimit(width, height) ? PictureCheck::Fits : PictureCheck::TooLarge;
}

uint64_t PES_PicturePixels(const unsigned char* bytes, size_t size) {
    uint32_t width = 0, height = 0;
    if (!PES_PictureSize(bytes, size, width, height)) return 0;
    return static_cast<uint64_t>(width) * height;
}

std::string PES_PictureTooLargeText(uint32_t width, uint32_t height) {
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
           std::to_string(kPictureSideLimit) + " a side";
}

std::string PES_PicturesTooLargeText(uint64_t pixels) {
    constexpr uint64_t kBytesPerPixel = 4;
    constexpr uint64_t kMegabyte = 1024 * 1024;
    // Rounded up: a design one pixel past the limit does not read as at it.
    return "the design's pictures take " + std::to_string((pixels * kBytesPerPixel + kMegabyte - 1) / kMegabyte) +
           " MB with it, more than the " + std::to_string(kDesignPicturePixelLimit * kBytesPerPixel / kMegabyte) +
           " MB one design's pictures may take";
}
