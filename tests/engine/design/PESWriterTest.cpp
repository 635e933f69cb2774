/*
 * Checks the bytes that the PES writers produce for small designs built with makeDesign: the
 * version 1 header and CEmbOne fields, the CSewSeg segment list, the version 5 colour entries,
 * thread positions and optional thread block, the colour-count limit, two helpers, and saving.
 * parseSewSeg walks a CSewSeg block from its offset and the design's block count, returning
 * segments, colour count, colour table and the offset just past the table, so a test can check
 * what follows. In version 1 that block is always at 89; in version 5 sewSegOffset finds it from
 * the CEmbOne marker, whose position depends on the colour entries before it.
 */
#include "engine/design/PESWriter.h"

#include "engine/design/PECWriter.h"
#include "engine/design/PESPalette.h"
#include "engine/design/PES.h"
#include "PESFileTestSupport.h"
#include "support/TestEnvironment.h"
#include "engine/core/wkFile.h"

#include <gtest/gtest.h>

using namespace pes_test;

namespace {

using Bytes = std::vector<uint8_t>;

// One parsed CSewSeg segment: in the expectations below type 1 is a jump and 0 a stitch run, color
// is the palette index, and points are absolute coordinates after the writer's shift.
struct Segment {
    int type, color;
    std::vector<std::pair<int, int>> points;
};

// Result of parseSewSeg; colorTable holds one pair per block, read as (index of the segment where
// the block starts, value), the value being the palette index in version 1 and the thread position
// in version 5.
struct SewSeg {
    std::vector<Segment> segments;
    int colorCount = 0;
    std::vector<std::pair<int, int>> colorTable;
    size_t end = 0;  // offset after the colour table
};

// Offset of the CSewSeg block's segment count: after the CEmbOne block.
size_t sewSegOffset(size_t embOneMarker) { return embOneMarker + 4 + 9 + 16 + 24 + 2 + 8 + 8; }

// Reads the count, checks the 13-byte marker, then walks count segments of type, colour and point
// count, each followed by 4-byte points. The colour table length comes from blocks, not from the
// stored count, so a disagreeing count shows up in the colorCount checks. Checks use EXPECT, so a
// bad marker or separator is reported and parsing goes on.
SewSeg parseSewSeg(const wkBuffer& file, size_t at, int blocks) {
    SewSeg out;
    const int count = u16(file, at);
    EXPECT_EQ(slice(file, at + 2, 13),
              (Bytes{0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00, 'C', 'S', 'e', 'w', 'S', 'e', 'g'}));
    size_t p = at + 15;
    for (int i = 0; i < count; i++) {
        Segment s;
        s.type = u16(file, p);
        s.color = u16(file, p + 2);
        const int n = u16(file, p + 4);
        p += 6;
        for (int k = 0; k < n; k++, p += 4) s.points.emplace_back(s16(file, p), s16(file, p + 2));
        out.segments.push_back(s);
        // A 03 80 separator lies between segments and never after the last, so the colour count
        // follows the final point directly.
        if (i + 1 < count) {
            EXPECT_EQ(slice(file, p, 2), (Bytes{0x03, 0x80})) << "between segments " << i;
            p += 2;
        }
    }
    out.colorCount = u16(file, p);
    p += 2;
    for (int b = 0; b < blocks; b++, p += 4) out.colorTable.emplace_back(u16(file, p), u16(file, p + 2));
    out.end = p;
    return out;
}

constexpr size_t kPES1EmbOne = 18;

TEST(PESWriterVersion1, HeaderAndCEmbOneFields) {
    PESData d = makeDesign({{5, {plain(-10, -20), plain(30, 40)}}});  // centre (10, 10)
    const wkBuffer f = PES_CreatePES1Buffer(&d, 0);
    EXPECT_EQ(slice(f, 0, 8), (Bytes{'#', 'P', 'E', 'S', '0', '0', '0', '1'}));
    const uint32_t pec = u32(f, 8);
    EXPECT_EQ(slice(f, pec, 3), (Bytes{'L', 'A', ':'}));
    EXPECT_EQ(slice(f, pec - 4, 4), Bytes(4, 0));
    EXPECT_EQ(u16(f, 12), 0);  // 100 x 100 hoop
    EXPECT_EQ(u16(f, 14), 1);
    EXPECT_EQ(u16(f, 16), 1);
    EXPECT_EQ(slice(f, 18, 13),
              (Bytes{0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00, 'C', 'E', 'm', 'b', 'O', 'n', 'e'}));
    // ox = 1000 - 1000 - 10 = -10, oy = -10.
    const int boundary[] = {-20, -30, 20, 30};
    // Both boundary rectangles are the design bounds (-10, -20)..(30, 40) moved by (ox, oy) =
    // (-10, -10).
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(s16(f, 31 + 2 * i), boundary[i]);
        EXPECT_EQ(s16(f, 39 + 2 * i), boundary[i]);
    }
    // The matrix translation is (-ox, -oy) = (10, 10).
    const float matrix[] = {1, 0, 0, 1, 10, 10};
    for (int i = 0; i < 6; i++) EXPECT_EQ(f32(f, 47 + 4 * i), matrix[i]);
    EXPECT_EQ(u16(f, 71), 1);
    // These are min x and max y moved by ox or oy plus 1000: -10 - 10 + 1000 = 980 and 40 - 10 +
    // 1000 = 1030; the next two fields are the width 40 and height 60.
    EXPECT_EQ(s16(f, 73), -10 - 10 + 1000);
    EXPECT_EQ(s16(f, 75), 40 - 10 + 1000);
    EXPECT_EQ(u16(f, 77), 40);
    EXPECT_EQ(u16(f, 79), 60);
    EXPECT_EQ(slice(f, 81, 8), Bytes(8, 0));
    // 89 is sewSegOffset(18): the CEmbOne marker at 18 plus its 71 bytes of fields.
    const SewSeg seg = parseSewSeg(f, 89, 1);
    // Four bytes, zero per the earlier check, lie between the colour table and the PEC section.
    EXPECT_EQ(seg.end + 4, pec);
    EXPECT_EQ(seg.colorCount, 1);
    EXPECT_EQ(seg.colorTable, (std::vector<std::pair<int, int>>{{0, 5}}));
}

TEST(PESWriterVersion1, LargeHoopFlagAndOrigin) {
    // The expectations assume the 130 x 180 hoop described by hoop while the buffer is written,
    // which also turns the flag at 12 to 1.
    HoopSize hoop(130, 180);
    PESData d = makeDesign({{5, {plain(-10, -20), plain(30, 40)}}});
    const wkBuffer f = PES_CreatePES1Buffer(&d, 0);
    EXPECT_EQ(u16(f, 12), 1);
    // ox = 1300 - 1000 - 10 = 290, oy = 1800 - 1000 - 10 = 790.
    EXPECT_EQ(s16(f, 31), -10 + 290);
    // The translation entries, 16 and 20 bytes into the matrix, are -ox and -oy.
    EXPECT_EQ(f32(f, 47 + 16), -290.0f);
    EXPECT_EQ(f32(f, 47 + 20), -790.0f);
    EXPECT_EQ(s16(f, 73), -10 - 10 + 1300);
}

TEST(PESWriterSegments, FirstSegmentIsAJumpFromTheDesignOrigin) {
    PESData d = makeDesign({{7, {plain(0, 0), plain(10, 0), plain(10, 10)}}});
    const wkBuffer f = PES_CreatePES1Buffer(&d, 0);
    const SewSeg seg = parseSewSeg(f, 89, 1);
    ASSERT_EQ(seg.segments.size(), 2u);
    // Points are moved by (1000 - cx, 1000 - cy) with centre (5, 5).
    const int sx = 995, sy = 995;
    // Segment 0 is a jump from the design origin to the first stitch; both are (0, 0) here, so its
    // two points are equal.
    EXPECT_EQ(seg.segments[0].type, 1);
    EXPECT_EQ(seg.segments[0].color, 7);
    EXPECT_EQ(seg.segments[0].points, (std::vector<std::pair<int, int>>{{sx, sy}, {sx, sy}}));
    EXPECT_EQ(seg.segments[1].type, 0);
    EXPECT_EQ(seg.segments[1].points,
              (std::vector<std::pair<int, int>>{{sx, sy}, {sx + 10, sy}, {sx + 10, sy + 10}}));
}

TEST(PESWriterSegments, AtMostAThousandPointsWithSeparators) {
    std::vector<Stitch> stitches;
    for (int i = 1; i <= 1500; i++) stitches.push_back(plain(i % 40, i / 40));
    PESData d = makeDesign({{5, stitches}});
    const wkBuffer f = PES_CreatePES1Buffer(&d, 0);
    const SewSeg seg = parseSewSeg(f, 89, 1);
    // 1500 points split as 1000 then 500, and the second run repeats the last point of the first,
    // giving 501.
    ASSERT_EQ(seg.segments.size(), 3u);
    EXPECT_EQ(seg.segments[0].points.size(), 2u);     // origin -> stitch 1
    EXPECT_EQ(seg.segments[1].points.size(), 1000u);  // stitches 1..1000
    EXPECT_EQ(seg.segments[2].points.size(), 501u);   // stitch 1000 again, 1001..1500
    EXPECT_EQ(seg.segments[2].points.front(), seg.segments[1].points.back());
}

TEST(PESWriterSegments, JumpSegmentsCarryStartAndEndPoints) {
    PESData d = makeDesign(
        {{5, {plain(0, 0), plain(10, 0), jumpTo(200, 0), leadIn(210, 0), plain(220, 0), plain(230, 0)}},
         {20, {plain(230, 50), plain(240, 50)}}});
    const wkBuffer f = PES_CreatePES1Buffer(&d, 0);
    const SewSeg seg = parseSewSeg(f, 89, 2);
    // cx = 0 + 240 / 2 = 120, cy = 25: points move by (880, 975).
    auto P = [](int x, int y) { return std::make_pair(x + 880, y + 975); };
    ASSERT_EQ(seg.segments.size(), 6u);
    const std::vector<Segment> expected = {
        {1, 5, {P(0, 0), P(0, 0)}},  // design origin -> first stitch
        {0, 5, {P(0, 0), P(10, 0)}},
        {1, 5, {P(10, 0), P(200, 0), P(210, 0)}},
        {0, 5, {P(210, 0), P(220, 0), P(230, 0)}},
        {1, 20, {P(230, 0), P(230, 50)}},  // a new colour travels in a jump segment
        {0, 20, {P(230, 50), P(240, 50)}},
    };
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(seg.segments[i].type, expected[i].type) << i;
        EXPECT_EQ(seg.segments[i].color, expected[i].color) << i;
        EXPECT_EQ(seg.segments[i].points, expected[i].points) << i;
    }
    // Block 20 starts at segment 4, the jump segment that carries the colour change.
    EXPECT_EQ(seg.colorTable, (std::vector<std::pair<int, int>>{{0, 5}, {4, 20}}));
}

TEST(PESWriterSegments, LongMovesCarryTheSamePiecesAsThePECPart) {
    PESData d = makeDesign({{5, {plain(-1500, 0), plain(1500, 0)}}});
    const wkBuffer f = PES_CreatePES1Buffer(&d, 0);
    const SewSeg seg = parseSewSeg(f, 89, 1);
    ASSERT_EQ(seg.segments.size(), 2u);
    // Centre (0, 0) shifts points by 1000; the 3000-unit move from -500 to 2500 is split at x =
    // 1000 into two 1500-unit pieces.
    EXPECT_EQ(seg.segments[1].points,
              (std::vector<std::pair<int, int>>{{-500, 1000}, {1000, 1000}, {2500, 1000}}));
}

TEST(PESWriterVersion5, HeaderColourEntriesAndThreadPositions) {
    PESData d = makeDesign({{5, {plain(0, 0), plain(10, 10)}},
                            {20, {plain(20, 20), plain(30, 30)}},
                            {5, {plain(40, 40), plain(50, 50)}}});
    const wkBuffer f = PES_CreatePES5Buffer(&d, 0);
    EXPECT_EQ(slice(f, 0, 8), (Bytes{'#', 'P', 'E', 'S', '0', '0', '5', '0'}));
    EXPECT_EQ(u16(f, 12), 1);
    EXPECT_EQ(slice(f, 14, 7), (Bytes{'0', '1', 0, 0, 0, 0, 0}));
    const int values[] = {0, 100, 100, 0, 7, 19, 1, 1, 0, 100};
    for (int i = 0; i < 10; i++) EXPECT_EQ(u16(f, 21 + 2 * i), values[i]) << i;
    EXPECT_EQ(slice(f, 41, 5), (Bytes{1, 0, 0, 0, 0}));
    const float identity[] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; i++) EXPECT_EQ(f32(f, 46 + 4 * i), identity[i]);
    EXPECT_EQ(slice(f, 70, 6), Bytes(6, 0));
    // Three blocks give three colour entries even though palette 5 appears twice.
    EXPECT_EQ(u16(f, 76), 3);
    const Bytes red = {3,   '8', '0', '0', 0xED, 0x17, 0x1F, 0x00, 0x0A, 0,   0,   0,   1,
                       '5', 10,  'E', 'M', 'B',  'R',  'O',  'I',  'D',  'E', 'R', 'Y', 0x00};
    ASSERT_EQ(red.size(), 26u);
    EXPECT_EQ(slice(f, 78, 26), red);
    EXPECT_EQ(slice(f, 78 + 26, 7), (Bytes{3, '9', '0', '0', 0, 0, 0}));
    EXPECT_EQ(slice(f, 78 + 26 + 12, 3), (Bytes{2, '2', '0'}));
    // The three entries are 26, 27 and 26 bytes long, so the offset past them is summed from each.
    const size_t afterColours = 78 + 26 + 27 + 26;
    EXPECT_EQ(u16(f, afterColours), 1);
    const size_t embOne = afterColours + 2;
    EXPECT_EQ(slice(f, embOne, 4), (Bytes{0xFF, 0xFF, 0x00, 0x00}));
    // sewSegOffset adds the 71 bytes of CEmbOne fields to the marker offset.
    const SewSeg seg = parseSewSeg(f, sewSegOffset(embOne), 3);
    EXPECT_EQ(seg.colorTable[0].second, 0);
    EXPECT_EQ(seg.colorTable[1].second, 1);
    EXPECT_EQ(seg.colorTable[2].second, 0);  // first position of palette 5
    EXPECT_EQ(seg.colorCount, 3);
    EXPECT_EQ(slice(f, seg.end, 8), Bytes(8, 0));
    // After 8 zero bytes comes one pair of 32-bit values per block: 0, then the block index.
    for (uint32_t i = 0; i < 3; i++) {
        EXPECT_EQ(u32(f, seg.end + 8 + 8 * i), 0u);
        EXPECT_EQ(u32(f, seg.end + 12 + 8 * i), i);
    }
    // The PEC offset lies just past those three 8-byte pairs: seg.end + 8 + 24.
    EXPECT_EQ(u32(f, 8), seg.end + 8 + 24);
}

TEST(PESWriterVersion5, ThreadBlock) {
    PESData d = makeDesign({{5, {plain(0, 0), plain(10, 10)}}, {62, {plain(20, 20), plain(30, 30)}}});
    const wkBuffer withBlock = PES_CreatePES5Buffer(&d, 0);
    const wkBuffer without = PES_CreatePES5Buffer(&d, kPESFlagNoThreadBlock);
    // The thread block adds a 128-byte header and 147 bytes for each of the two distinct colours.
    ASSERT_EQ(withBlock.size(), without.size() + 128 + 147 * 2);
    // Without the block the file ends with the thumbnails.
    const PES read(without);
    ASSERT_TRUE(read.isLoaded());
    EXPECT_EQ(size_t(read.graphicsStart) + read.graphics.size(), without.size() + 4);

    const size_t t = without.size();
    EXPECT_EQ(slice(withBlock, t, 3), (Bytes{1, 5, 62}));
    EXPECT_EQ(slice(withBlock, t + 3, 125), Bytes(125, ' '));
    // Each entry is 144 bytes: 12 zero, 52 from the thread record after its first byte, 24 zero,
    // 44 from pes5extraCode, 12 zero.
    const size_t entry = t + 128;
    EXPECT_EQ(slice(withBlock, entry, 12), Bytes(12, 0));
    EXPECT_EQ(slice(withBlock, entry + 12, 52),
              Bytes(getPES5ThreadRecord(5) + 1, getPES5ThreadRecord(5) + 53));
    EXPECT_EQ(slice(withBlock, entry + 64, 24), Bytes(24, 0));
    EXPECT_EQ(slice(withBlock, entry + 88, 44), Bytes(pes5extraCode, pes5extraCode + 44));
    EXPECT_EQ(slice(withBlock, entry + 132, 12), Bytes(12, 0));
    // After the two 144-byte entries come 6 bytes, 3 per colour, starting with palette 5's 237,
    // 23, 31 (the ED 17 1F of its colour entry): 2 x 144 + 6 = 2 x 147.
    EXPECT_EQ(slice(withBlock, t + 128 + 2 * 144, 6), (Bytes{237, 23, 31, 255, 200, 100}));
    // Index 62's colour entry carries the code string 02 "x9".
    EXPECT_EQ(slice(withBlock, 78 + 26, 3), (Bytes{2, 'x', '9'}));
}

TEST(PESWriterLimits, TooManyColoursAreRefusedNotWrapped) {
    std::vector<BlockSpec> blocks;
    // 256 blocks cycling through palettes 1, 2 and 3.
    for (int i = 0; i < 256; i++) blocks.push_back({1 + i % 3, {plain(i, 0), plain(i, 9)}});
    PESData d = makeDesign(blocks);
    // An empty buffer is how both writers refuse.
    EXPECT_EQ(PES_CreatePES1Buffer(&d, 0).size(), 0u);
    EXPECT_EQ(PES_CreatePES5Buffer(&d, 0).size(), 0u);

    // 200 colours: a valid version 5 file without the optional thread block.
    blocks.resize(200);
    PESData two = makeDesign(blocks);
    const wkBuffer f = PES_CreatePES5Buffer(&two, 0);
    const wkBuffer bare = PES_CreatePES5Buffer(&two, kPESFlagNoThreadBlock);
    ASSERT_GT(f.size(), 0u);
    // Equal sizes show the thread block is left out at 200 colours even without
    // kPESFlagNoThreadBlock.
    EXPECT_EQ(f.size(), bare.size());
}

TEST(PESWriterHelpers, RoundingAndThreadIndex) {
    const std::pair<double, int> cases[] = {{2.5, 3},   {-2.5, -3}, {2.49, 2},
                                            {-0.5, -1}, {0.5, 1},   {-1.2, -1}};
    // Halves round away from zero: 2.5 to 3, -2.5 to -3, -0.5 to -1.
    for (const auto& c : cases) EXPECT_EQ(pes_roundDouble(c.first), c.second) << c.first;
    PESData d = makeDesign({{5, {plain(0, 0)}}, {20, {plain(1, 1)}}, {5, {plain(2, 2)}}});
    // The index is the colour's position in order of first use, 5 then 20; the repeated 5 adds no
    // position, and the absent 33 gives 0.
    EXPECT_EQ(PES_getThreadIndex(&d, 20), 1);
    EXPECT_EQ(PES_getThreadIndex(&d, 5), 0);
    EXPECT_EQ(PES_getThreadIndex(&d, 33), 0);
}

TEST(PESWriterSave, EndingIsAddedCaseSensitively) {
    PESData d = makeDesign({{5, {plain(0, 0), plain(10, 10)}}});
    const std::string folder = testing_support::temporaryHome() + "/saveAsPES/";
    // A name without the ending gets .pes; .PES does not count, so design.PES becomes
    // design.PES.pes.
    d.saveAsPES(folder + "design");
    d.saveAsPES(folder + "design.PES");
    EXPECT_TRUE(wkFile::doesFileExist(folder + "design.pes", false));
    EXPECT_TRUE(wkFile::doesFileExist(folder + "design.PES.pes", false));
    // The saved file holds exactly what toPES(0) builds.
    EXPECT_EQ(wkBufferFromFile(folder + "design.pes", true).getText(), d.toPES(0).getText());
}

}  // namespace
