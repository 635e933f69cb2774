// Blur, edge map and octree colour quantisation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/trace/GrayMap.h"
#include "engine/trace/IndexedMap.h"
#include "engine/trace/OctreeQuantizer.h"
#include "engine/trace/RgbMap.h"
#include "engine/trace/TraceFilters.h"
#include "support/LogRecorder.h"

namespace {

// A gray map with a value that varies strongly from pixel to pixel.
GrayMap* noisyGrayMap(int width, int height) {
    // Values (x*97 + y*61) % 766 stay within 0..765, the gray range where 765 is white. Neighbours
    // differ by 97 across and 61 down, for example (1,0) = 97 and (0,1) = 61, so any blur visibly
    // moves inner pixels.
    GrayMap* map = GrayMapCreate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) map->gSetPixel(x, y, uint64_t((x * 97 + y * 61) % 766));
    return map;
}

// Colours are dealt out in row-major order, cycling: pixel (x, y) takes colours[(y*width + x) %
// size]. With four colours on a width of 7, (0,1) takes index 7 % 4 = 3. The list must not be
// empty.
RgbMap* rgbMapOf(int width, int height, const std::vector<RGB>& colours) {
    RgbMap* map = RgbMapCreate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            map->rSetPixelRGB(x, y, colours[size_t(y * width + x) % colours.size()]);
    return map;
}

}  // namespace

// Runs grayMapGaussian over a 9x8 noisy map and checks two things: the two-pixel border keeps its
// source values, and at least one inner pixel changes.
TEST(TraceFiltersTest, BlurKeepsItsTwoPixelFrame) {
    GrayMap* source = noisyGrayMap(9, 8);
    GrayMap* blurred = grayMapGaussian(source);
    ASSERT_TRUE(blurred);
    int changed = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 9; ++x) {
            // The inner area is x 2..6 and y 2..5. Every other pixel, that is columns 0, 1, 7, 8
            // and rows 0, 1, 6, 7, must come back unchanged.
            const bool frame = x < 2 || x > 6 || y < 2 || y > 5;
            if (frame) {
                EXPECT_EQ(blurred->gGetPixel(x, y), source->gGetPixel(x, y)) << x << "," << y;
            } else {
                changed += blurred->gGetPixel(x, y) != source->gGetPixel(x, y);
            }
        }
    }
    EXPECT_GT(changed, 0);
    // A uniform inner area stays (almost) what it was: 159 x v / 159.
    GrayMap* flat = GrayMapCreate(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) flat->gSetPixel(x, y, 300);
    GrayMap* flatBlurred = grayMapGaussian(flat);
    // In a 5x5 map the only pixel outside the two-pixel frame is (2,2), and its whole
    // neighbourhood is 300.
    EXPECT_EQ(flatBlurred->gGetPixel(2, 2), 300u);
    // Every map here, source and result alike, is released by the caller through gDestroy.
    for (GrayMap* map : {source, blurred, flat, flatBlurred}) map->gDestroy();
}

// With a two-pixel frame on each side, a map narrower or shorter than five pixels has no inner
// pixel. So for 4x9, 9x4 and 1x1 every pixel must equal its source.
TEST(TraceFiltersTest, NarrowPicturesComeBackUnchanged) {
    for (auto [width, height] : {std::pair{4, 9}, std::pair{9, 4}, std::pair{1, 1}}) {
        // Three unlike colours cycle, so neighbours differ and any averaging would show.
        RgbMap* source = rgbMapOf(width, height, {{0, 0, 0}, {255, 128, 7}, {9, 250, 31}});
        RgbMap* blurred = rgbMapGaussian(source);
        ASSERT_TRUE(blurred);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) EXPECT_EQ(blurred->rGetPixel(x, y), source->rGetPixel(x, y));
        source->rDestroy();
        blurred->rDestroy();
    }
    EXPECT_EQ(grayMapGaussian(nullptr), nullptr);
    EXPECT_EQ(rgbMapGaussian(nullptr), nullptr);
}

// A uniform map has no gradient, so with thresholds 0.1 and 0.65 grayMapCanny marks no edge and
// every pixel is 765. A null map gives null.
TEST(TraceFiltersTest, EdgeMapOfAUniformPictureIsWhite) {
    GrayMap* flat = GrayMapCreate(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) flat->gSetPixel(x, y, 400);
    GrayMap* edges = grayMapCanny(flat, 0.1, 0.65);
    ASSERT_TRUE(edges);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(edges->gGetPixel(x, y), 765u);
    EXPECT_EQ(grayMapCanny(nullptr, 0.1, 0.65), nullptr);

    // A black square on white: edges appear inside, never on the frame.
    GrayMap* square = GrayMapCreate(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) square->gSetPixel(x, y, (x >= 4 && x < 8 && y >= 4 && y < 8) ? 0 : 765);
    GrayMap* squareEdges = grayMapSobel(square, 0.1, 0.65);
    int edgeCount = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool frame = x == 0 || y == 0 || x == 11 || y == 11;
            if (frame) {
                EXPECT_EQ(squareEdges->gGetPixel(x, y), 765u);
            }
            // An edge pixel is 0, so edgeCount counts the black results of grayMapSobel.
            edgeCount += squareEdges->gGetPixel(x, y) == 0;
        }
    }
    EXPECT_GT(edgeCount, 0);
    for (GrayMap* map : {flat, edges, square, squareEdges}) map->gDestroy();
}

// Three distinct colours with eight allowed must give a palette of exactly those three. They are
// ordered by lightness, and their channel sums are 60, 380 and 690. Each pixel's palette colour
// must then equal its source colour exactly.
TEST(TraceFiltersTest, FewerColoursThanAskedComeBackDarkToLight) {
    const RGB light{240, 230, 220}, dark{10, 20, 30}, middle{120, 60, 200};
    RgbMap* source = rgbMapOf(7, 5, {light, dark, middle, dark});
    IndexedMap* indexed = rgbMapQuantize(source, 8);
    ASSERT_TRUE(indexed);
    ASSERT_EQ(indexed->nrColors, 3);
    EXPECT_EQ(indexed->clut[0], dark);
    EXPECT_EQ(indexed->clut[1], middle);
    EXPECT_EQ(indexed->clut[2], light);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(indexed->iGetPixelValue(x, y), source->rGetPixel(x, y));
    indexed->iDestroy();
    source->rDestroy();
}

TEST(TraceFiltersTest, OneColourIsTheIntegerMean) {
    // Sums 10 + 20 + 31 = 61, 0 + 100 + 0 = 100, 7 + 8 + 9 = 24 over 3 pixels.
    RgbMap* source = rgbMapOf(3, 1, {{10, 0, 7}, {20, 100, 8}, {31, 0, 9}});
    IndexedMap* indexed = rgbMapQuantize(source, 1);
    ASSERT_TRUE(indexed);
    ASSERT_EQ(indexed->nrColors, 1);
    // Each channel is the sum divided by 3, truncated: 61/3 = 20, 100/3 = 33 and 24/3 = 8.
    EXPECT_EQ(indexed->clut[0], (RGB{20, 33, 8}));
    EXPECT_EQ(indexed->iGetPixel(2, 0), 0u);
    indexed->iDestroy();
    source->rDestroy();
}

TEST(TraceFiltersTest, ReducedPaletteMapsEachPixelToItsNearestColour) {
    // Many grays asked down to 4: every pixel takes the nearest palette colour.
    std::vector<RGB> ramp;
    // 64 grays from 0 to 252 in steps of 4. They cycle over 256 pixels, so each gray appears four
    // times.
    for (int i = 0; i < 64; ++i) ramp.push_back(RGB{uint8_t(i * 4), uint8_t(i * 4), uint8_t(i * 4)});
    RgbMap* source = rgbMapOf(16, 16, ramp);
    IndexedMap* indexed = rgbMapQuantize(source, 4);
    ASSERT_TRUE(indexed);
    EXPECT_GE(indexed->nrColors, 1);
    EXPECT_LE(indexed->nrColors, 4);
    for (int i = 1; i < indexed->nrColors; ++i)
        EXPECT_LT(int(indexed->clut[i - 1].r) * 3, int(indexed->clut[i].r) * 3);
    // Each pixel's index must equal findRGB's answer over the palette, that is, its nearest
    // palette colour.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(int(indexed->iGetPixel(x, y)),
                      findRGB(indexed->clut, indexed->nrColors, source->rGetPixel(x, y)));
    indexed->iDestroy();
    source->rDestroy();
}

TEST(TraceFiltersTest, TiesTakeTheLowerIndex) {
    const RGB table[] = {{10, 10, 10}, {30, 30, 30}, {20, 20, 20}};
    // Only the first two entries are searched. 20 is 10 away from both 10 and 30, so the tie goes
    // to index 0.
    EXPECT_EQ(findRGB(table, 2, RGB{20, 20, 20}), 0);
    // Entry 2 at 20,20,20 is only 1 away. Entries 0 and 1 are farther.
    EXPECT_EQ(findRGB(table, 3, RGB{20, 20, 21}), 2);
    // An empty table gives -1.
    EXPECT_EQ(findRGB(table, 0, RGB{}), -1);
}

TEST(TraceFiltersTest, QuantiserRefusesImpossibleCounts) {
    RgbMap* source = rgbMapOf(2, 2, {{1, 2, 3}});
    EXPECT_EQ(rgbMapQuantize(source, 0), nullptr);
    EXPECT_EQ(rgbMapQuantize(nullptr, 4), nullptr);
    // The recorder captures log lines while it lives. Only the 257-colour refusal is checked for a
    // message.
    testing_support::LogRecorder recorder;
    EXPECT_EQ(rgbMapQuantize(source, 257), nullptr);
    EXPECT_TRUE(recorder.contains("rgbMapQuantize: 257 colours asked, at most 256"));
    RgbMap* empty = RgbMapCreate(0, 3);
    ASSERT_TRUE(empty);
    EXPECT_EQ(rgbMapQuantize(empty, 4), nullptr);
    empty->rDestroy();
    source->rDestroy();
}

TEST(TraceFiltersTest, BandQuantisationIsBlackOrWhiteByParity) {
    // Two colours: sums 3 x 10 = 30 (even: black) and 3 x 201 = 603 (odd: white).
    RgbMap* source = rgbMapOf(8, 1, {{10, 10, 10}, {10, 10, 10}, {201, 201, 201}, {201, 201, 201}});
    GrayMap* band = quantizeBand(source, 2);
    ASSERT_TRUE(band);
    // In a row of 8 the four colours repeat, so pixels 0, 1, 4 and 5 are the dark colour, and
    // pixels 2, 3, 6 and 7 are the light one.
    EXPECT_EQ(band->gGetPixel(0, 0), 0u);
    EXPECT_EQ(band->gGetPixel(2, 0), 765u);
    band->gDestroy();
    source->rDestroy();
    EXPECT_EQ(quantizeBand(nullptr, 2), nullptr);
}
