#include "engine/design/VornRecord.h"

#include "PESFileTestSupport.h"
#include "engine/design/PES.h"
#include "engine/design/PESPalette.h"
#include "engine/design/PESWriter.h"

#include <gtest/gtest.h>

using namespace pes_test;

namespace {

using Bytes = std::vector<uint8_t>;

wkBuffer record(const Bytes& bytes) {
    return wkBuffer(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes withMagic(const Bytes& rest) {
    Bytes b = {'#', 'V', 'O', 'R', 'N'};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

TEST(VornRecordWriter, LayoutOfAOneColourDesign) {
    PESData d = makeDesign({{5, {plain(10, 20), plain(15, 20), plain(100, 20)}}});
    const wkBuffer r = PES_CreateVORNBuffer(&d, kPESFlagDesignCoordinates);
    // Design coordinates, each stitch one move from the one before: the
    // first (10, 20) from the origin, as the design holds it (no jump to
    // it), then (5, 0), then (85, 0) in long form without flags.
    EXPECT_EQ(bytesOf(r),
              withMagic({0x00, 0x05, 0x0A, 0x14, 0x05, 0x00, 0x80, 0x55, 0x80, 0x00, 0xFF, 0x00}));
    // Without the flag the design's centre (55, 20) goes to the origin.
    EXPECT_EQ(bytesOf(PES_CreateVORNBuffer(&d, 0)),
              withMagic({0x00, 0x05, 0x53, 0x00, 0x05, 0x00, 0x80, 0x55, 0x80, 0x00, 0xFF, 0x00}));
}

// What the record is given it gives back: a project keeps an imported
// layer's stitches, and a machine file sewn from them, as they were.
TEST(VornRecordWriter, KeepsTheStitchesAsTheDesignHoldsThem) {
    const struct {
        const char* name;
        std::vector<BlockSpec> blocks;
    } cases[] = {
        // Longer than the trim length (8 mm), and than a DST record (12.1 mm).
        {"long jumps in a colour",
         {{5,
           {plain(40, 95), plain(50, 95), jumpTo(130, 95), plain(140, 100), jumpTo(300, 100),
            plain(310, 95)}}}},
        {"a jump into the next colour",
         {{5, {plain(-300, 0), plain(-290, 5)}}, {12, {jumpTo(200, 300), plain(210, 300), plain(220, 305)}}}},
        {"the next colour starting without a travel",
         {{5, {plain(-300, 0), plain(-290, 5)}}, {12, {plain(200, 300), plain(210, 300)}}}},
        {"trims short and long",
         {{3, {plain(0, 0), plain(10, 0), trimTo(20, 0), plain(25, 5), trimTo(-600, 400), plain(-590, 400)}},
          {9, {trimTo(700, -700), plain(700, -700), plain(710, -690)}}}},
        {"a first stitch far from the origin", {{7, {plain(-1900, 1500), plain(-1890, 1500)}}}},
        {"a jump of the whole long-form range and one that stays in place",
         {{7, {plain(-1000, 0), jumpTo(1047, 0), jumpTo(1047, 0), plain(1050, 2)}}}},
        {"a colour used again",
         {{5, {plain(0, 0), plain(5, 5)}}, {9, {plain(50, 0)}}, {5, {jumpTo(0, 90), plain(5, 95)}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PESData d = makeDesign(c.blocks);
        PESData back;
        back.parameter.setType(PESData::ObjectStitch);
        ASSERT_TRUE(PES_DecodeVORN(PES_CreateVORNBuffer(&d, kPESFlagDesignCoordinates), back));
        EXPECT_EQ(flatten(back), flatten(d));
        EXPECT_EQ(back.colorList, d.colorList);
    }
}

TEST(VornRecordWriter, LastJumpNeedsNoClosingMove) {
    PESData d = makeDesign({{5, {plain(0, 0), plain(5, 0), trimTo(300, 0)}}});
    const Bytes b = bytesOf(PES_CreateVORNBuffer(&d, kPESFlagDesignCoordinates));
    EXPECT_EQ(Bytes(b.end() - 6, b.end()), (Bytes{0xA1, 0x27, 0xA0, 0x00, 0xFF, 0x00}));
}

TEST(VornRecordWriter, RefusesMoreThan127Blocks) {
    std::vector<BlockSpec> blocks;
    for (int i = 0; i < 128; i++) blocks.push_back({1 + i % 2, {plain(i, 0), plain(i, 5)}});
    PESData tooMany = makeDesign(blocks);
    EXPECT_EQ(PES_CreateVORNBuffer(&tooMany, 2).size(), 0u);
    blocks.pop_back();
    PESData most = makeDesign(blocks);
    const wkBuffer r = PES_CreateVORNBuffer(&most, 2);
    ASSERT_GT(r.size(), 0u);
    EXPECT_EQ(bytesOf(r)[5], 126);
    PESData back;
    ASSERT_TRUE(PES_DecodeVORN(r, back));
    EXPECT_EQ(back.colorList.size(), 127u);
}

TEST(VornRecordReader, FlagsColourChangesAndCarriedPosition) {
    // x long with the jump bit, y long with the trim bit: the y test wins.
    // Then an unflagged long move (a sewn stitch), a colour change whose
    // third byte is anything, and a move relative to the last stitch.
    const wkBuffer r = record(withMagic({0x01, 0x05, 0x14, 0x90, 0x0A, 0xA0, 0x0A, 0x80, 0x50, 0x80, 0x00,
                                         0xFE, 0xB0, 0x77, 0x02, 0x03, 0xFF, 0x00}));
    PESData d;
    ASSERT_TRUE(PES_DecodeVORN(r, d));
    ASSERT_EQ(d.blocks.size(), 2u);
    ASSERT_EQ(d.blocks[0].stitches.size(), 2u);
    const Stitch& first = d.blocks[0].stitches[0];
    EXPECT_EQ(first.type, StitchTrim);
    EXPECT_TRUE(first.jump);
    EXPECT_EQ(first.flagsX, 0x10);
    EXPECT_EQ(first.flagsY, 0x20);
    const Stitch& sewn = d.blocks[0].stitches[1];
    EXPECT_EQ(sewn.type, StitchNormal);
    EXPECT_FALSE(sewn.jump);
    EXPECT_EQ(sewn.x, 90);
    EXPECT_EQ(d.blocks[1].colorIndex, 20);
    EXPECT_EQ(d.blocks[1].stitches[0].x, 92);
    EXPECT_EQ(d.blocks[1].stitches[0].y, 13);
}

TEST(VornRecordReader, EqualColoursJoinAndEmptyBlocksVanish) {
    const wkBuffer r = record(withMagic(
        {0x02, 0x05, 0x05, 0x07, 0x0A, 0x00, 0xFE, 0xB0, 0x02, 0x0A, 0x00, 0xFE, 0xB0, 0x01, 0xFF, 0x00}));
    PESData d;
    ASSERT_TRUE(PES_DecodeVORN(r, d));
    ASSERT_EQ(d.blocks.size(), 1u);
    EXPECT_EQ(d.blocks[0].colorIndex, 5);
    EXPECT_EQ(d.blocks[0].stitches.size(), 2u);
}

TEST(VornRecordReader, BadRecordsFailOrStopSafely) {
    PESData d = makeDesign({{9, {plain(1, 1), plain(2, 2)}}});
    const std::vector<FlatStitch> before = flatten(d);
    const Bytes bad[] = {
        {},
        {'#', 'V', 'O', 'R'},
        withMagic({}),
        withMagic({0x03, 0x05}),        // four colours promised, one there
        withMagic({0xC8, 0x01, 0x02}),  // 201 colours (count read unsigned)
        {'#', 'O', 'X', 'P', 'J', 0x00, 0x05, 0xFF, 0x00},
    };
    for (const Bytes& b : bad) {
        EXPECT_FALSE(PES_CheckVORN(record(b)));
        EXPECT_FALSE(PES_DecodeVORN(record(b), d));
        EXPECT_EQ(flatten(d), before);
    }
    d.loadVORN(wkBuffer());  // logs "Error file not found", changes nothing
    EXPECT_EQ(flatten(d), before);

    // Streams that stop early keep what was read; more colour changes than
    // colours keep the last colour.
    EXPECT_TRUE(PES_CheckVORN(record(withMagic({0x00, 0x05, 0x0A, 0x0A, 0x90}))));
    ASSERT_TRUE(PES_DecodeVORN(record(withMagic({0x00, 0x05, 0x0A, 0x0A, 0x90})), d));
    EXPECT_EQ(d.stitchCount, 1);
    ASSERT_TRUE(PES_DecodeVORN(
        record(withMagic({0x00, 0x05, 0x0A, 0x0A, 0xFE, 0xB0, 0x02, 0x01, 0x01, 0xFF, 0x00})), d));
    EXPECT_EQ(d.stitchCount, 2);
    // FF: no colours, an empty design.
    ASSERT_TRUE(PES_DecodeVORN(record(withMagic({0xFF, 0xFF, 0x00})), d));
    EXPECT_EQ(d.stitchCount, 0);
}

TEST(VornRecordReader, VornToPESWritesDesignCoordinates) {
    PESData d = makeDesign({{5, {plain(100, 50), plain(110, 50)}}});
    const wkBuffer pes = vornBuffer2PES(PES_CreateVORNBuffer(&d, 2));
    ASSERT_GT(pes.size(), 0u);
    EXPECT_EQ(pes.getText(), d.toPES(2).getText());
    EXPECT_EQ(vornBuffer2PES(wkBuffer()).size(), 0u);
    EXPECT_EQ(vornBuffer2PES(wkBuffer(std::string("#VORN"))).size(), 0u);
}

}  // namespace
