#include "engine/design/PictureLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes png(uint32_t w, uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
    }
    return b;
}

// A JPEG whose frame header comes after an APP0 segment and a table segment.
Bytes jpeg(unsigned char frameMarker, uint32_t w, uint32_t h) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F', 0xFF, 0xC4, 0x00, 0x03, 0x00};
    const Bytes frame = {0xFF, frameMarker, 0x00, 0x11, 0x08, static_cast<unsigned char>(h >> 8),
                         static_cast<unsigned char>(h), static_cast<unsigned char>(w >> 8),
                         static_cast<unsigned char>(w), 0x03};
    b.insert(b.end(), frame.begin(), frame.end());
    return b;
}

Bytes gif(uint32_t w, uint32_t h) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8),
               static_cast<unsigned char>(h), static_cast<unsigned char>(h >> 8)};
    return b;
}

Bytes bmp(int32_t w, int32_t h) {
    Bytes b(26, 0);
    b[0] = 'B';
    b[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        b[18 + i] = static_cast<unsigned char>(static_cast<uint32_t>(w) >> (8 * i));
        b[22 + i] = static_cast<unsigned char>(static_cast<uint32_t>(h) >> (8 * i));
    }
    return b;
}

struct HeaderCase {
    const char* name;
    Bytes bytes;
    bool read;
    uint32_t width;
    uint32_t height;
    bool withinLimit;
};

}  // namespace

// Each format's header gives the size a decoder would allocate for, before
// anything is decoded; what is none of them, or is cut short, gives nothing.
TEST(PictureLimit, HeadersDeclareTheirSizeBeforeDecoding) {
    Bytes cutJpeg = jpeg(0xC0, 640, 480);
    cutJpeg.resize(cutJpeg.size() - 4);
    const std::vector<HeaderCase> cases = {
        {"png", png(640, 480), true, 640, 480, true},
        {"png of 60000 a side", png(60000, 60000), true, 60000, 60000, false},
        {"baseline jpeg behind its segments", jpeg(0xC0, 640, 480), true, 640, 480, true},
        {"progressive jpeg at the limit and one over", jpeg(0xC2, 8192, 8193), true, 8192, 8193, false},
        {"jpeg cut inside its frame header", cutJpeg, false, 0, 0, true},
        {"gif", gif(65535, 20), true, 65535, 20, false},
        {"bmp stored top down", bmp(300, -200), true, 300, 200, true},
        {"bmp of a negative width", bmp(-1, 10), true, 0xFFFFFFFFu, 10, false},
        {"no picture", Bytes{'<', 's', 'v', 'g', '>', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false, 0, 0, true},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t width = 0, height = 0;
        ASSERT_EQ(PES_PictureSize(c.bytes.data(), c.bytes.size(), width, height), c.read);
        if (!c.read) continue;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(PES_PictureSizeWithinLimit(width, height), c.withinLimit);
    }
}
