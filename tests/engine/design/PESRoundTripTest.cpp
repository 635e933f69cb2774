// Write, read and write again: the second file equals the first, byte for
// byte, and the stitches read back equal those read the first time.

#include "PESFileTestSupport.h"
#include "engine/design/PES.h"
#include "engine/design/PESWriter.h"
#include "engine/design/VornRecord.h"

#include <gtest/gtest.h>

using namespace pes_test;

namespace {

// A centred design (the PES part records where the design sits in the
// hoop; reading gives it back centred) with long sewn moves that must be
// split, jumps, lead-ins, trims and the given number of colour blocks.
PESData designWith(int colours, int stitchesPerBlock) {
    std::vector<BlockSpec> blocks;
    for (int b = 0; b < colours; b++) {
        BlockSpec block{1 + (b * 7) % 61, {}};
        const int y0 = -900 + (b * 37) % 1800;
        for (int i = 0; i < stitchesPerBlock; i++) {
            const int x = -800 + (i * 53 + b * 11) % 1600;
            const int y = y0 + (i * 29) % 120;
            if (i % 97 == 5)
                block.stitches.push_back(jumpTo(x, y));
            else if (i % 131 == 7)
                block.stitches.push_back(trimTo(x, y));
            else if (i % 149 == 9)
                block.stitches.push_back(leadIn(x, y));
            else
                block.stitches.push_back(plain(x, y));
        }
        block.stitches.push_back(plain(1700 - b % 3, y0));       // long sewn move
        block.stitches.push_back(plain(-1700 + b % 5, y0 + 1));  // longer than 2048: split
        block.stitches.push_back(plain(-1690 + b % 5, y0 + 3));
        blocks.push_back(block);
    }
    PESData d = makeDesign(blocks);
    d.translate(-d.centerX, -d.centerY);
    d.recalculate();
    return d;
}

PESData readPES(const wkBuffer& bytes) {
    PES pes(bytes);
    EXPECT_TRUE(pes.isLoaded()) << pes.getError();
    PESData d;
    d.parameter.setType(PESData::ObjectStitch);
    EXPECT_TRUE(d.createFromPES(&pes));
    return d;
}

PESData readVORN(const wkBuffer& bytes) {
    PESData d;
    d.parameter.setType(PESData::ObjectStitch);
    EXPECT_TRUE(PES_DecodeVORN(bytes, d));
    return d;
}

void expectFixedPoint(PESData design, wkBuffer (*write)(PESData&), PESData (*read)(const wkBuffer&)) {
    const wkBuffer first = write(design);
    ASSERT_GT(first.size(), 0u);
    PESData once = read(first);
    const wkBuffer second = write(once);
    ASSERT_EQ(second.size(), first.size());
    size_t diff = 0;
    while (diff < first.size() && diff < second.size() && first.getData()[diff] == second.getData()[diff])
        diff++;
    EXPECT_EQ(diff, first.size()) << "second write differs at byte " << diff << " of " << first.size()
                                  << ", PEC at " << u32(first, 8);
    PESData twice = read(second);
    EXPECT_TRUE(flatten(twice) == flatten(once)) << "stitches differ";
    EXPECT_EQ(twice.colorList, once.colorList);
    // Nothing sewn is lost: the last stitch survives the closing move.
    EXPECT_EQ(once.lastStitch.x, design.lastStitch.x);
    EXPECT_EQ(once.lastStitch.y, design.lastStitch.y);
}

wkBuffer writePES1(PESData& d) { return PES_CreatePES1Buffer(&d, 0); }
wkBuffer writePES5(PESData& d) { return PES_CreatePES5Buffer(&d, 0); }
wkBuffer writeVORN(PESData& d) { return PES_CreateVORNBuffer(&d, kPESFlagDesignCoordinates); }

TEST(PESRoundTrip, Version1) { expectFixedPoint(designWith(40, 300), writePES1, readPES); }
TEST(PESRoundTrip, Version5) { expectFixedPoint(designWith(40, 300), writePES5, readPES); }
TEST(PESRoundTrip, Vorn) { expectFixedPoint(designWith(40, 300), writeVORN, readVORN); }

TEST(PESRoundTrip, ManyColours) {
    expectFixedPoint(designWith(250, 10), writePES1, readPES);
    expectFixedPoint(designWith(127, 10), writePES5, readPES);
    expectFixedPoint(designWith(127, 10), writeVORN, readVORN);
}

TEST(PESRoundTrip, OverSixtyThousandStitches) {
    const PESData big = designWith(12, 5500);
    ASSERT_GT(big.stitchCount, 60000);
    expectFixedPoint(big, writePES1, readPES);
    expectFixedPoint(big, writePES5, readPES);
    expectFixedPoint(big, writeVORN, readVORN);
}

TEST(PESRoundTrip, LastStitchShortLongOrAfterAJump) {
    const std::vector<std::vector<Stitch>> endings = {
        {plain(0, 0), plain(10, 0), plain(20, 5)},
        {plain(0, 0), plain(10, 0), plain(500, 5)},
        {plain(0, 0), jumpTo(300, 0), plain(301, 0)},
        {plain(0, 0), plain(10, 0), jumpTo(10, 0), plain(12, 0)},  // a jump that stays in place
    };
    for (const auto& stitches : endings) {
        SCOPED_TRACE(stitches.back().x);
        PESData d = makeDesign({{5, stitches}});
        d.translate(-d.centerX, -d.centerY);
        d.recalculate();
        expectFixedPoint(d, writePES1, readPES);
        expectFixedPoint(d, writeVORN, readVORN);
    }
}

TEST(PESRoundTrip, LastColourBlockOfOneStitch) {
    // The first move of a colour is written as a trim; when it is also the
    // design's last move, the reader must not drop it as a trailing jump,
    // or the last colour and its stitch are lost. Also when that move is
    // long enough to be split.
    const int lastX[] = {40, 1700};
    for (int x : lastX) {
        SCOPED_TRACE(x);
        PESData d = makeDesign({{5, {plain(-1700, 0), plain(-1690, 5), plain(-1680, 0)}}, {20, {plain(x, 30)}}});
        d.translate(-d.centerX, -d.centerY);
        d.recalculate();
        expectFixedPoint(d, writePES1, readPES);
        expectFixedPoint(d, writePES5, readPES);
        expectFixedPoint(d, writeVORN, readVORN);
        const PESData back = readPES(writePES1(d));
        EXPECT_EQ(back.colorList, d.colorList);
    }
}

TEST(PESRoundTrip, DesignCoordinatesKeepTheirPlace) {
    PESData d = makeDesign({{5, {plain(300, 200), plain(310, 205)}}});
    const PESData back = readPES(PES_CreatePES1Buffer(&d, kPESFlagDesignCoordinates));
    EXPECT_EQ(back.left, 300);
    EXPECT_EQ(back.top, 200);
    const PESData centred = readPES(PES_CreatePES1Buffer(&d, 0));
    EXPECT_EQ(centred.left, -5);
}

}  // namespace
