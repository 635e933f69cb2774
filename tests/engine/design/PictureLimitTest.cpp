#include "engine/design/PictureLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectTestSupport.h"
#include "engine/design/FileReport.h"
#include "engine/design/PESDocument.h"
#include "engine/design/ProjectFile.h"
#include "support/LogRecorder.h"
#include "support/ProjectBytes.h"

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

// A GIF whose first image, behind a colour table of 4 colours and a
// comment, declares other sides than its screen.
Bytes gifWithImage(uint32_t screenW, uint32_t screenH, uint32_t imageW, uint32_t imageH) {
    Bytes b = gif(screenW, screenH);
    const Bytes rest = {0x81, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,  // flags, background, aspect, colours
                        0x21, 0xFE, 2, 'h', 'i', 0,                      // a comment of one sub-block
                        0x2C, 0, 0, 0, 0, static_cast<unsigned char>(imageW), static_cast<unsigned char>(imageW >> 8),
                        static_cast<unsigned char>(imageH), static_cast<unsigned char>(imageH >> 8), 0};
    b.insert(b.end(), rest.begin(), rest.end());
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

// An OS/2 BMP: a 12-byte core header of 16-bit sides.
Bytes coreBmp(uint16_t w, uint16_t h) {
    Bytes b(26, 0);
    b[0] = 'B';
    b[1] = 'M';
    b[14] = 12;
    b[18] = static_cast<unsigned char>(w);
    b[19] = static_cast<unsigned char>(w >> 8);
    b[20] = static_cast<unsigned char>(h);
    b[21] = static_cast<unsigned char>(h >> 8);
    b[22] = 1;  // planes
    b[24] = 24;  // bits a pixel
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
        // A restart marker has no length: read as one, its next bytes would
        // hide the frame header the decoder reads.
        {"jpeg whose frame header follows a restart marker",
         Bytes{0xFF, 0xD8, 0xFF, 0xD0, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xEA, 0x60, 0xEA, 0x60, 0x03}, true, 60000, 60000,
         false},
        {"gif", gif(65535, 20), true, 65535, 20, false},
        {"bmp stored top down", bmp(300, -200), true, 300, 200, true},
        {"bmp of a negative width", bmp(-1, 10), true, 0xFFFFFFFFu, 10, false},
        {"os/2 bmp of 16-bit sides", coreBmp(640, 480), true, 640, 480, true},
        {"gif whose first image is larger than its screen", gifWithImage(10, 10, 30000, 20), true, 30000, 20,
         false},
        {"gif whose first image lies inside its screen", gifWithImage(300, 200, 30, 20), true, 300, 200, true},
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

namespace {

class DesignPictures : public project_test::DocumentGuard {};

// A picture layer whose bytes declare the sides (never decoded here).
PESData pictureOf(uint32_t width, uint32_t height) {
    PESData layer;
    layer.parameter.setType(PESData::ObjectPicture);
    const std::string bytes = project_bytes::png(width, height, false);
    layer.parameter.picture.set(bytes.data(), bytes.size());
    return layer;
}

}  // namespace

// Each within the side limit, pictures still share one limit: whatever the
// editor lets into a design, the project reader takes again, and a project
// past it is refused before one picture is decoded, naming the layer.
TEST_F(DesignPictures, ShareOneLimitInTheEditorAndInProjects) {
    constexpr uint32_t kSide = kPictureSideLimit;
    static_assert(kDesignPicturePixelLimit == 2ull * kSide * kSide, "the cases below fill the limit with two");
    ASSERT_GE(insertLayer(pictureOf(kSide, kSide)), 0);
    ASSERT_GE(insertLayer(pictureOf(kSide, kSide)), 0);
    EXPECT_EQ(PES_DesignPicturePixels(), kDesignPicturePixelLimit);
    // The design is full of pictures: one pixel more is refused, a layer
    // without a picture and a picture layer without bytes are not.
    testing_support::LogRecorder recorder;
    EXPECT_EQ(insertLayer(pictureOf(1, 1)), -1);
    EXPECT_EQ(appendLayer(pictureOf(1, 1)), -1);
    duplicateLayer(0);
    EXPECT_EQ(pesdataList.size(), 2u);
    EXPECT_TRUE(recorder.contains("more than the 512 MB")) << recorder.text();
    PESData stitches;
    stitches.parameter.setType(PESData::ObjectStitch);
    EXPECT_GE(insertLayer(stitches), 0);
    PESData empty;
    empty.parameter.setType(PESData::ObjectPicture);
    const int emptyRow = appendLayer(empty);
    EXPECT_GE(emptyRow, 0);
    removeInsertedLayer(emptyRow);

    // What the editor made opens again.
    wkBuffer made;
    ASSERT_TRUE(PES_CreateOXPJBuffer(made));
    pesdataList.clear();
    FileReport report;
    ASSERT_TRUE(loadOXPJFromBuffer(made, "made.oxpj", &report)) << recorder.text();
    EXPECT_EQ(pesdataList.size(), 3u);

    struct Case {
        const char* name;
        std::vector<project_bytes::Layer> layers;
        FileFailure failure;
        int layer;
        const char* line;
    };
    const project_bytes::Layer full = {"type=3\n", project_bytes::png(kSide, kSide, false)};
    const Case cases[] = {
        {"fifteen pictures of the largest side", project_bytes::repeated(full, 15), FileFailure::PicturesTooLarge, 2,
         "pictures.oxpj: layer 2: the design's pictures take 768 MB with it, more than the 512 MB"},
        {"two of the largest and one pixel", {full, full, {"type=3\n", project_bytes::png(1, 1, false)}},
         FileFailure::PicturesTooLarge, 2, "layer 2: the design's pictures take 513 MB"},
        {"a picture one pixel over the side",
         {{"type=3\n", project_bytes::png(1, 1, false)}, {"type=3\n", project_bytes::png(1, kSide + 1, false)}},
         FileFailure::PictureTooLarge, 1, "layer 1: the picture is 1 x 8193 pixels, more than 8192 a side"},
    };
    pesdataList = {stitches};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = project_bytes::project(c.layers);
        wkBuffer bytes;
        bytes.set(text.data(), text.size());
        recorder.clear();
        EXPECT_FALSE(loadOXPJFromBuffer(bytes, "pictures.oxpj", &report));
        EXPECT_EQ(report.failure, c.failure);
        EXPECT_EQ(report.layer, c.layer);
        EXPECT_EQ(report.file, "pictures.oxpj");
        EXPECT_TRUE(recorder.contains(c.line)) << recorder.text();
        ASSERT_EQ(pesdataList.size(), 1u) << "the design changed";
        EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectStitch);
    }
}
