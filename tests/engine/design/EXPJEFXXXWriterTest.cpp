/*
 * Tests three stitch writers, EXP, JEF and XXX, first on the record bytes they produce for small
 * designs and then on the header fields around those records. The helpers take each design by
 * value, pass its address to the writer and turn the wkBuffer result into bytes; jefRecords and
 * xxxRecords can also hand back the counters the writers fill in. The JEF header test fixes the
 * timezone and the system clock so the timestamp is predictable, and restores the clock
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/SystemClock.h"
#include "engine/design/EXPWriter.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/MachineTestDesigns.h"
#include "engine/design/PESPalette.h"
#include "engine/design/XXXWriter.h"

using namespace machine_test;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes exp(PESData design) { return bytesOf(PES_CreateEXPBuffer(&design)); }

// The JEF writer fills two counters, normal and special, through references; a null pointer means
// the caller does not want that one.
Bytes jefRecords(PESData design, int* normal = nullptr, int* special = nullptr) {
    int n = 0;
    int s = 0;
    Bytes out = bytesOf(PES_CreateJEFStitchBuffer(&design, n, s));
    if (normal) *normal = n;
    if (special) *special = s;
    return out;
}

Bytes xxxRecords(PESData design, int* count = nullptr) {
    int n = 0;
    Bytes out = bytesOf(PES_CreateXXXStitchBuffer(&design, n));
    if (count) *count = n;
    return out;
}

}  // namespace

// Every design starts with a travel from the origin that never sews, then
// the needle drop of its first stitch; a jump or trim is never sewn.
TEST(EXPWriter, Records) {
    EXPECT_TRUE(exp(PESData()).empty());
    // A start away from the origin is a travel 80 04 with the move as signed bytes, -1 as FF, then
    // the needle drop 00 00.
    EXPECT_EQ(exp(makeDesign({{at(-1, 2)}})), (Bytes{0x80, 0x04, 0xFF, 0x02, 0x00, 0x00}));
    // A jump-flagged first stitch gives only the travel, with no drop; 30 units still fit in one
    // record.
    EXPECT_EQ(exp(makeDesign({{at(15, 0, StitchJump, true)}})), (Bytes{0x80, 0x04, 0x0F, 0x00}));
    EXPECT_EQ(exp(makeDesign({{at(30, 0, StitchJump, true)}})), (Bytes{0x80, 0x04, 0x1E, 0x00}));
    EXPECT_EQ(exp(makeDesign({{at(30, 0, StitchTrim)}})), (Bytes{0x80, 0x04, 0x1E, 0x00}));
    // A first stitch at the origin needs no travel, so the stream begins with its drop 00 00.
    EXPECT_EQ(exp(makeDesign({{at(0, 0), at(127, 0)}})), (Bytes{0x00, 0x00, 0x7F, 0x00}));
    // -128 is cut into two moves of -64 (C0), while 127 fits in one.
    EXPECT_EQ(exp(makeDesign({{at(0, 0), at(-128, 0)}})), (Bytes{0x00, 0x00, 0xC0, 0x00, 0xC0, 0x00}));
    // A 300-unit jump becomes three jumps of 100 (0x64).
    EXPECT_EQ(exp(makeDesign({{at(300, 0, StitchJump, true)}})),
              (Bytes{0x80, 0x04, 0x64, 0x00, 0x80, 0x04, 0x64, 0x00, 0x80, 0x04, 0x64, 0x00}));
    // A second block adds the colour change 80 01 00 00, then a new travel and its drop.
    EXPECT_EQ(exp(makeDesign({{at(1, 1)}, {at(2, 2)}})),
              (Bytes{0x80, 0x04, 0x01, 0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80, 0x04, 0x01, 0x01, 0x00,
                     0x00}));
    // A trim stays a jump, however short.
    EXPECT_EQ(exp(makeDesign({{at(0, 0), at(10, 0), at(15, 0, StitchTrim)}})),
              (Bytes{0x00, 0x00, 0x0A, 0x00, 0x80, 0x04, 0x05, 0x00}));
}

TEST(JEFWriter, Records) {
    int normal = 0;
    int special = 0;
    EXPECT_EQ(jefRecords(makeDesign({{at(5, 0, StitchJump, true)}}), &normal, &special),
              (Bytes{0x80, 0x02, 0x05, 0x00, 0x80, 0x10}));
    EXPECT_EQ(special, 1);
    // 200 units exceed one record, giving two travels of 100 and special 2.
    EXPECT_EQ(jefRecords(makeDesign({{at(200, 0, StitchTrim)}}), &normal, &special),
              (Bytes{0x80, 0x02, 0x64, 0x00, 0x80, 0x02, 0x64, 0x00, 0x80, 0x10}));
    EXPECT_EQ(special, 2);
    // Travel and drop, colour change, travel and drop, end: normal 2 for the two drops, special 3
    // for the two travels and the colour change.
    EXPECT_EQ(jefRecords(makeDesign({{at(1, 0)}, {at(2, 0)}}), &normal, &special),
              (Bytes{0x80, 0x02, 0x01, 0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80, 0x02, 0x01, 0x00, 0x00,
                     0x00, 0x80, 0x10}));
    EXPECT_EQ(normal, 2);
    EXPECT_EQ(special, 3);
    // A trim: the cut (80 02 00 00), then the move without sewing.
    EXPECT_EQ(jefRecords(makeDesign({{at(0, 0), at(10, 0), at(200, 0, StitchTrim)}}), &normal, &special),
              (Bytes{0x00, 0x00, 0x0A, 0x00, 0x80, 0x02, 0x00, 0x00, 0x80, 0x02, 0x5F, 0x00, 0x80, 0x02, 0x5F,
                     0x00, 0x80, 0x10}));
    EXPECT_EQ(normal, 2);
    EXPECT_EQ(special, 3);
}

TEST(JEFWriter, HoopCodesAndNearestThreads) {
    struct Case {
        int width, height, code;
    };
    // At the boundaries, 499 by 499 still gets code 1 while 500 by 400 gets 0, and 2100 by 100
    // also gets 0.
    for (const Case& c : std::vector<Case>{{305, 405, 1},
                                           {499, 499, 1},
                                           {500, 400, 0},
                                           {1200, 1000, 3},
                                           {1300, 1900, 2},
                                           {1900, 1900, 4},
                                           {2100, 100, 0}}) {
        EXPECT_EQ(jefGetHoopSize(c.width, c.height), c.code) << c.width << "x" << c.height;
    }
    EXPECT_EQ(PES_jefFindNearestColorIndex({255, 255, 255, 255}), 2);
    EXPECT_EQ(PES_jefFindNearestColorIndex({0, 0, 0, 255}), 1);
    EXPECT_EQ(PES_jefFindNearestColorIndex({255, 0, 0, 255}), 10);
}

TEST(JEFWriter, HeaderFields) {
    // With TZ and the clock fixed, the 14-digit timestamp at offset 8 is the same on every run.
    setenv("TZ", "UTC", 1);
    tzset();
    setSystemClock([] { return std::time_t(1765539045); });  // 2025-12-12 11:30:45 UTC
    // Three blocks of 100 in-range normal stitches in all.
    std::vector<Stitch> a, b, c;
    for (int i = 0; i < 40; ++i) a.push_back(at(i, 0));
    for (int i = 0; i < 30; ++i) b.push_back(at(39 - i, 5));
    for (int i = 0; i < 30; ++i) c.push_back(at(10 + i, 10));
    // Each block gets its own colour index, giving three colour-table entries.
    PESData design = makeDesign({a, b, c}, {5, 20, 2});
    const Bytes file = bytesOf(PES_CreateJEFBuffer(&design));
    setSystemClock(nullptr);

    const uint32_t n = 3;
    // Offset 0 holds where the records begin: 116 fixed header bytes plus two four-byte tables of
    // n entries, 8 bytes per colour.
    EXPECT_EQ(u32At(file, 0), 116 + 8 * n);
    EXPECT_EQ(u32At(file, 4), 10u);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 22), "20251212113045");
    EXPECT_EQ(slice(file, 22, 2), (Bytes{0, 0}));
    EXPECT_EQ(u32At(file, 24), n);
    // 100 stitches; 2 colour changes and 3 travels (into the design and into
    // each later block), each travel followed by its stitch's needle drop.
    EXPECT_EQ(u32At(file, 28), 100u + 2 * 5 + 1);
    const int width = design.textureWidth;
    const int height = design.textureHeight;
    EXPECT_EQ(u32At(file, 32), 1u);
    // The next fields are half the width and height, then (constant - size) / 2 for the fixed
    // constants shown.
    EXPECT_EQ(u32At(file, 36), uint32_t(width / 2));
    EXPECT_EQ(u32At(file, 40), uint32_t(height / 2));
    EXPECT_EQ(u32At(file, 52), uint32_t((1100 - width) / 2));
    EXPECT_EQ(u32At(file, 56), uint32_t((1100 - height) / 2));
    EXPECT_EQ(u32At(file, 68), uint32_t((500 - width) / 2));
    EXPECT_EQ(u32At(file, 84), uint32_t((1400 - width) / 2));
    EXPECT_EQ(u32At(file, 88), uint32_t((2000 - height) / 2));
    // These four fields are filled with 0xFFFFFFFF.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(u32At(file, 100 + 4 * i), 0xFFFFFFFFu);
    for (uint32_t i = 0; i < n; ++i) {
        EXPECT_EQ(u32At(file, 116 + 4 * i),
                  uint32_t(PES_jefFindNearestColorIndex(getEmbroideryColor(design.colorList[i]))));
        // The table after the colour indices holds 13 for every colour.
        EXPECT_EQ(u32At(file, 116 + 4 * n + 4 * i), 13u);
    }
    EXPECT_EQ(file.size(), 116 + 8 * n + 2 * (100 + 2 * 5 + 1));
    // Writing leaves the design's centre at 0,0.
    EXPECT_EQ(design.centerX, 0);
    EXPECT_EQ(design.centerY, 0);
}

TEST(JEFWriter, LargeDesignGetsNoClearance) {
    PESData design = makeDesign(
        {{at(-600, -500), at(-480, -500), at(-360, -500), at(-240, -500), at(-120, -500), at(0, -500),
          at(120, -500), at(240, -500), at(360, -500), at(480, -500), at(600, -500), at(600, 495)}});
    const Bytes file = bytesOf(PES_CreateJEFBuffer(&design));
    // Width 1200 and height 995 give code 3, as 1200 by 1000 does above, and all eight fields from
    // offset 52 hold 0xFFFFFFFF.
    EXPECT_EQ(u32At(file, 32), 3u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(u32At(file, 52 + 4 * i), 0xFFFFFFFFu) << i;
}

TEST(XXXWriter, Records) {
    // A jump is 7E with x and y as 16-bit little-endian values, -3 as FD FF.
    EXPECT_EQ(xxxRecords(makeDesign({{at(-3, 5, StitchJump, true)}})), (Bytes{0x7E, 0xFD, 0xFF, 0x05, 0x00}));
    EXPECT_EQ(xxxRecords(makeDesign({{at(0, 0), at(124, 0)}})), (Bytes{0x00, 0x00, 0x7C, 0x00}));
    // 124 fits in one record; 125 is split into 63 and 62 (3F, 3E).
    EXPECT_EQ(xxxRecords(makeDesign({{at(0, 0), at(125, 0)}})), (Bytes{0x00, 0x00, 0x3F, 0x00, 0x3E, 0x00}));
    // Colour changes are four bytes whatever the block number.
    EXPECT_EQ(xxxRecords(makeDesign({{at(0, 0)}, {at(1, 0)}, {at(2, 0)}})),
              (Bytes{0x00, 0x00, 0x7F, 0x08, 0x00, 0x00, 0x7E, 0x01, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x7F, 0x08, 0x00, 0x00, 0x7E, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    // A trim is the cut 7F 03 (four bytes like every 7F record), then the jump.
    int count = 0;
    // The trim travels from 10,0 to 7,5, a move of -3,5; count 2 here equals the two sewn
    // stitches.
    EXPECT_EQ(xxxRecords(makeDesign({{at(0, 0), at(10, 0), at(7, 5, StitchTrim)}}), &count),
              (Bytes{0x00, 0x00, 0x0A, 0x00, 0x7F, 0x03, 0x00, 0x00, 0x7E, 0xFD, 0xFF, 0x05, 0x00}));
    EXPECT_EQ(count, 2);
}

TEST(XXXWriter, HeaderAndTrailer) {
    PESData design = makeDesign({{at(0, 0), at(10, 20)}}, {5});
    const Bytes file = bytesOf(PES_CreateXXXBuffer(&design));
    // The first 23 bytes are zero, then a 32-bit count of 2 at 0x17.
    EXPECT_EQ(slice(file, 0, 23), Bytes(23, 0));
    EXPECT_EQ(u32At(file, 0x17), 2u);
    EXPECT_EQ(file[0x27], 1);
    EXPECT_EQ(s16At(file, 0x29), 0);
    EXPECT_EQ(s16At(file, 0x2B), design.textureWidth);
    EXPECT_EQ(s16At(file, 0x2D), design.textureHeight);
    EXPECT_EQ(s16At(file, 0x2F), design.textureWidth / 2);
    EXPECT_EQ(s16At(file, 0x35), design.textureHeight / 2);
    // Records start at 0x100 (256); the origin drop and the 10,20 stitch take four bytes, so 260
    // marks where they end.
    EXPECT_EQ(u32At(file, 0xFC), 260u);
    EXPECT_EQ(slice(file, 0x100, 4), (Bytes{0x00, 0x00, 0x0A, 0x14}));
    // After the records come the trailer 7F 7F 03 14 00 00, then one palette entry holding colour
    // 5's RGB behind a zero byte.
    EXPECT_EQ(slice(file, 260, 6), (Bytes{0x7F, 0x7F, 0x03, 0x14, 0x00, 0x00}));
    const SDL_Color c = getEmbroideryColor(5);
    EXPECT_EQ(slice(file, 266, 4), (Bytes{0, c.r, c.g, c.b}));
    // 21 entries of 00 00 00 10 fill the rest of the palette, and two closing bytes bring the file
    // to 270 + 84 + 2 = 356 bytes.
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(slice(file, 270 + 4 * i, 4), (Bytes{0, 0, 0, 0x10}));
    }
    EXPECT_EQ(slice(file, 270 + 84, 2), (Bytes{0x00, 0x01}));
    EXPECT_EQ(file.size(), 356u);
}
