/*
 * Checks the PEC writer byte by byte: how PES_createPECStitch encodes each move, the layout of the
 * section PES_encodePEC appends to a buffer, and the two thumbnails. Most stitch tests build a
 * design with makeDesign and put a stitch at the origin first, so the move under test is all that
 * is left between the leading 00 00 and the end mark. Other tests read the moves back with
 * PEC_readRecord to check that split pieces add up. The section tests pin fixed offsets inside the
 * 512-byte label area and the 20 bytes after it.
 */
#include "engine/design/PECWriter.h"

#include "PESFileTestSupport.h"
#include "engine/design/PES.h"

#include <gtest/gtest.h>

using namespace pes_test;

namespace {

using Bytes = std::vector<uint8_t>;

// Stitch bytes of a design whose first stitch sits at the origin (written
// 00 00), so the bytes after those two are the move under test.
Bytes movesAfterOrigin(const std::vector<Stitch>& stitches) {
    // The leading stitch at (0, 0) makes the first record a zero move, so the bytes under test
    // always start at index 2.
    std::vector<Stitch> all = {plain(0, 0)};
    all.insert(all.end(), stitches.begin(), stitches.end());
    PESData d = makeDesign({{5, all}});
    // Offsets 0, 0 leave every coordinate as given.
    const wkBuffer b = PES_createPECStitch(&d, 0, 0);
    Bytes bytes = bytesOf(b);
    // The origin's two bytes and the closing 0xFF must be present for the slice below to hold
    // anything.
    EXPECT_EQ(bytes.size() >= 3u, true);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes.back(), 0xFF);
    // Drops the leading 00 00 and the trailing end mark.
    return Bytes(bytes.begin() + 2, bytes.end() - 1);
}

// One row of the table below: a label for failure messages, the single stitch after the origin,
// and the bytes expected for it.
struct MoveCase {
    const char* what;
    Stitch to;
    Bytes expected;
};

TEST(PECStitchEncoding, ShortLongSplitAndJumpForms) {
    // Short form is one seven-bit byte per axis: 62 is 0x3E, and -63 is 128 - 63 = 65 = 0x41. At
    // 63 the short form no longer fits, so both axes take the two-byte form with 0x80 set, as in
    // 0x80 0x3F. A 3000 move splits into two halves of 1500 = 0x5DC, each written 0x85 0xDC. Jumps
    // add 0x10 and trims 0x20 to the first byte of each axis, and negative long values keep twelve
    // bits, so -2 becomes 0xFFE. With no TrimLength set, a jump of 50, (30, 40), keeps 0x90, while
    // one of 80 gets 0xA0.
    const MoveCase cases[] = {
        {"short move", plain(62, -63), {0x3E, 0x41}},
        {"x beyond the short range", plain(63, 0), {0x80, 0x3F, 0x80, 0x00}},
        {"y beyond the short range", plain(0, -64), {0x80, 0x00, 0x8F, 0xC0}},
        {"split in two equal pieces", plain(3000, 0), {0x85, 0xDC, 0x80, 0x00, 0x85, 0xDC, 0x80, 0x00}},
        {"exactly 2048 splits", plain(0, 2048), {0x80, 0x00, 0x84, 0x00, 0x80, 0x00, 0x84, 0x00}},
        {"jump below the trim length", jumpTo(30, 40), {0x90, 0x1E, 0x90, 0x28}},
        {"lead-in: jump flag with type 0 is a jump", leadIn(30, 40), {0x90, 0x1E, 0x90, 0x28}},
        {"tiny jump stays long", jumpTo(1, 1), {0x90, 0x01, 0x90, 0x01}},
        {"jump as long as the trim length", jumpTo(80, 0), {0xA0, 0x50, 0xA0, 0x00}},
        {"trim", trimTo(-2, 3), {0xA0 | 0x0F, 0xFE, 0xA0, 0x03}},
    };
    // The label is streamed so that a failing row names itself.
    for (const MoveCase& c : cases) EXPECT_EQ(movesAfterOrigin({c.to}), c.expected) << c.what;
}

TEST(PECStitchEncoding, TrimLengthTurnsJumpsIntoTrims) {
    // With five in scope, the expectations put the threshold at exactly 50 units. (30, 40) is 50
    // long and becomes a trim; (29, 40) is about 49.4 long and stays a jump.
    TrimLength five(5);
    EXPECT_EQ(movesAfterOrigin({jumpTo(30, 40)}), (Bytes{0xA0, 0x1E, 0xA0, 0x28}));
    EXPECT_EQ(movesAfterOrigin({jumpTo(29, 40)}), (Bytes{0x90, 0x1D, 0x90, 0x28}));
}

// Sum of every move in the stitch bytes, and the largest piece seen.
std::pair<std::pair<int, int>, int> sumMoves(const wkBuffer& stitchBytes) {
    int x = 0, y = 0, largest = 0;
    size_t pos = 0;
    while (true) {
        const PECRecord r = PEC_readRecord(PEC_bytes(stitchBytes), stitchBytes.size(), pos);
        if (r.kind != PECRecord::Move && r.kind != PECRecord::ColorChange) break;
        // Advancing by the record's own length keeps pos on record boundaries for both the
        // one-byte and the two-byte forms.
        pos += r.length;
        x += r.dx;
        y += r.dy;
        // Both axes of every piece count towards largest, so one oversized piece in either axis
        // shows.
        largest = std::max({largest, std::abs(r.dx), std::abs(r.dy)});
    }
    return {{x, y}, largest};
}

TEST(PECStitchEncoding, SplitPiecesAddUpExactly) {
    // Moves just past the long range and past multiples of 2048, negative ones and diagonal ones.
    // After each comes a one-unit stitch, so the sum must be (m.first + 1, m.second).
    const std::pair<int, int> moves[] = {{4095, 1}, {5000, 3},  {-4097, 2047}, {2049, -2049},
                                         {3001, 7}, {-6143, 0}, {4094, 4094}};
    for (const auto& m : moves) {
        PESData d = makeDesign({{5, {plain(0, 0), plain(m.first, m.second), plain(m.first + 1, m.second)}}});
        const auto summed = sumMoves(PES_createPECStitch(&d, 0, 0));
        EXPECT_EQ(summed.first, std::make_pair(m.first + 1, m.second)) << m.first << "," << m.second;
        // No single piece may exceed kPecLongMax in either axis.
        EXPECT_LE(summed.second, kPecLongMax);
    }
}

// Three blocks in colours 5, 20 and 7. Each change is FE B0 followed by a byte that goes 02 and
// then 01. The 10-unit travel into each block is the trim A0 0A A0 00.
TEST(PECStitchEncoding, ColourChangesAlternateAndTrimTheTravelIntoEachBlock) {
    PESData d = makeDesign({{5, {plain(0, 0), plain(10, 0)}},
                            {20, {plain(20, 0), plain(30, 0)}},
                            {7, {plain(40, 0), plain(50, 0)}}});
    const Bytes b = bytesOf(PES_createPECStitch(&d, 0, 0));
    // The travel into a block is a trim; the block's first stitch keeps its
    // own needle drop (00 00) after it.
    const Bytes expected = {0x00, 0x00, 0x0A, 0x00, 0xFE, 0xB0, 0x02, 0xA0, 0x0A,
                            0xA0, 0x00, 0x00, 0x00, 0x0A, 0x00, 0xFE, 0xB0, 0x01,
                            0xA0, 0x0A, 0xA0, 0x00, 0x00, 0x00, 0x0A, 0x00, 0xFF};
    EXPECT_EQ(b, expected);
}

// The first move leaves the origin before any sewing. The test expects the jump bit 0x90 there,
// never the trim bit, for a short trim of (10, 10) and for a trim or jump of 500. 500 is 0x1F4, so
// x is written 0x91 0xF4.
TEST(PECStitchEncoding, FirstMoveNeverCarriesTheTrimFlag) {
    PESData near = makeDesign({{5, {trimTo(10, 10), plain(12, 10)}}});
    EXPECT_EQ(slice(PES_createPECStitch(&near, 0, 0), 0, 4), (Bytes{0x90, 0x0A, 0x90, 0x0A}));
    // At least the trim length away: still a jump.
    PESData far = makeDesign({{5, {trimTo(500, 0), plain(502, 0)}}});
    EXPECT_EQ(slice(PES_createPECStitch(&far, 0, 0), 0, 4), (Bytes{0x91, 0xF4, 0x90, 0x00}));
    PESData farJump = makeDesign({{5, {jumpTo(500, 0), plain(502, 0)}}});
    EXPECT_EQ(slice(PES_createPECStitch(&farJump, 0, 0), 0, 4), (Bytes{0x91, 0xF4, 0x90, 0x00}));
}

TEST(PECStitchEncoding, OffsetMovesEveryStitch) {
    PESData d = makeDesign({{5, {plain(100, 50), plain(110, 50)}}});
    // Offsets -100 and -50 bring the first stitch to the origin, so the output equals a design
    // that starts at 00 00 and makes one move of 10.
    EXPECT_EQ(bytesOf(PES_createPECStitch(&d, -100, -50)), (Bytes{0x00, 0x00, 0x0A, 0x00, 0xFF}));
}

// Offsets are relative to where the section starts, byte 3 after "XYZ". The asserts cover "LA:", a
// 16-space label, 0x0D, 12 spaces, FF 00 06 26, 12 more spaces, the colour count less one (0) with
// the single colour 5, and space padding up to byte 512.
TEST(PECSection, HeaderOfAOneColourDesign) {
    PESData d = makeDesign({{5, {plain(-10, -20), plain(30, 40), plain(25, 35)}}});
    wkBuffer out;
    out.appendString("XYZ");  // the section goes after what is there
    ASSERT_TRUE(PES_encodePEC(out, &d, true));
    const size_t at = 3;
    EXPECT_EQ(slice(out, at, 3), (Bytes{'L', 'A', ':'}));
    EXPECT_EQ(slice(out, at + 3, 16), Bytes(16, ' '));
    EXPECT_EQ(slice(out, at + 19, 1), Bytes{0x0D});
    EXPECT_EQ(slice(out, at + 20, 12), Bytes(12, ' '));
    EXPECT_EQ(slice(out, at + 32, 4), (Bytes{0xFF, 0x00, 0x06, 0x26}));
    EXPECT_EQ(slice(out, at + 36, 12), Bytes(12, ' '));
    EXPECT_EQ(slice(out, at + 48, 2), (Bytes{0x00, 0x05}));
    EXPECT_EQ(slice(out, at + 50, 462), Bytes(462, ' '));

    // Centre (10, 10); stitches (-20, -30), (20, 30), (15, 25) from it. The
    // travel from the centre to the first stitch is a jump, then its drop.
    const Bytes stitches = {0x9F, 0xEC, 0x9F, 0xE2, 0x00, 0x00, 0x28, 0x3C, 0x7B, 0x7B, 0xFF};
    // The length field counts the stitch bytes plus 20: 11 + 20 = 31.
    const int length = int(stitches.size()) + 20;
    // Two zero bytes come first, then the 24-bit little-endian length (31, 0, 0) at 514 to 516,
    // then 0x31 FF F0.
    EXPECT_EQ(slice(out, at + 512, 8), (Bytes{0x00, 0x00, uint8_t(length), 0x00, 0x00, 0x31, 0xFF, 0xF0}));
    // Width is 30 - (-10) = 40 and height is 40 - (-20) = 60, stored as 16-bit values.
    EXPECT_EQ(u16(out, at + 520), 40);  // right - left
    EXPECT_EQ(u16(out, at + 522), 60);  // bottom - top
    EXPECT_EQ(slice(out, at + 524, 4), (Bytes{0xE0, 0x01, 0xB0, 0x01}));
    // L = left - cx = -20, T = top - cy = -30.
    EXPECT_EQ(slice(out, at + 528, 4), (Bytes{0x90, 20, 0x90, 30}));
    // The first move is a jump from the centre: -20 is 0xFEC and -30 is 0xFE2, each with 0x90 set.
    // The later moves are short: (40, 60) is 28 3C, and (-5, -5) is 7B 7B because 128 - 5 = 123.
    EXPECT_EQ(slice(out, at + 532, stitches.size()), stitches);
    EXPECT_EQ(slice(out, at + 532 + stitches.size(), 1), Bytes{0x00});  // first thumbnail row
    // Two thumbnails follow the end mark, and the section ends right after them.
    EXPECT_EQ(out.size(), at + 532 + stitches.size() + 2 * size_t(kPecThumbnailSize));
}

TEST(PECSection, LengthFieldIsTwentyFourBits) {
    // 40,000 short moves: 80,000 stitch bytes, beyond 16 bits.
    std::vector<Stitch> many;
    // x alternates between 0 and 10, while y steps by 1 every two stitches and wraps from 49 back
    // to 0. Every move therefore fits the short form, two bytes each.
    for (int i = 0; i < 40000; i++) many.push_back(plain((i % 2) * 10, (i / 2) % 50));
    PESData d = makeDesign({{5, many}});
    wkBuffer out;
    ASSERT_TRUE(PES_encodePEC(out, &d, false));
    const wkBuffer stitchBytes = PES_createPECStitch(&d, 0, 0);
    const int length = int(stitchBytes.size()) + 20;
    ASSERT_GT(length, 0xFFFF);
    // Three little-endian bytes at 514 to 516; the 0x31 right after them must be unchanged by the
    // large length.
    EXPECT_EQ(slice(out, 514, 3), (Bytes{uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16)}));
    EXPECT_EQ(slice(out, 517, 1), Bytes{0x31});
}

TEST(PECSection, ColourEntryLimit) {
    // Blocks alternate between colours 1 and 2, so no two neighbours share a colour and every
    // block needs its own entry.
    auto designWithColours = [](int count) {
        std::vector<BlockSpec> blocks;
        for (int i = 0; i < count; i++) blocks.push_back({1 + i % 2, {plain(i, 0), plain(i, 5)}});
        return makeDesign(blocks);
    };
    PESData most = designWithColours(255);
    wkBuffer out;
    ASSERT_TRUE(PES_encodePEC(out, &most, true));
    // The count byte holds the count less one: 255 colours give 0xFE, and their bytes run from 49
    // with spaces after them up to 512.
    EXPECT_EQ(slice(out, 48, 1), Bytes{0xFE});
    EXPECT_EQ(slice(out, 49 + 255, 512 - 49 - 255), Bytes(512 - 49 - 255, ' '));

    PESData tooMany = designWithColours(256);
    wkBuffer refused;
    refused.appendString("keep");
    // 256 entries are refused, and the buffer keeps what it held before the call.
    EXPECT_FALSE(PES_encodePEC(refused, &tooMany, true));
    EXPECT_EQ(refused.getText(), "keep");

    PESData empty = makeDesign({});
    wkBuffer none;
    ASSERT_TRUE(PES_encodePEC(none, &empty, true));
    // A blank design names one thread (Silver for the Default grey).
    EXPECT_EQ(slice(none, 48, 2), (Bytes{0x00, 0x10}));
    EXPECT_EQ(slice(none, 50, 462), Bytes(462, ' '));
    // Even an empty design's stitch data at 532 starts with FF 00.
    EXPECT_EQ(slice(none, 532, 2), (Bytes{0xFF, 0x00}));
}

// The image is indexed [row][column]. Row 1 is set from column 4 to 43, the side columns 1 and 46
// are set in the middle rows, and row 37 is empty at column 4.
TEST(PECThumbnail, BorderPictureAndPacking) {
    PECImage image;
    PES_createPecImageBorder(image);
    EXPECT_EQ(image[0][20], 0);
    EXPECT_EQ(image[1][3], 0);
    EXPECT_EQ(image[1][4], 1);
    EXPECT_EQ(image[1][43], 1);
    EXPECT_EQ(image[2][3], 1);
    EXPECT_EQ(image[3][45], 1);
    EXPECT_EQ(image[20][1], 1);
    EXPECT_EQ(image[20][46], 1);
    EXPECT_EQ(image[20][2], 0);
    EXPECT_EQ(image[36][4], 1);
    EXPECT_EQ(image[37][4], 0);
    wkBuffer packed;
    // Packing is 6 bytes per row with the leftmost pixel in the lowest bit. Row 1's columns 4 to
    // 43 give F0 FF FF FF FF 0F. Row 4's columns 1 and 46 give 0x02 in byte 0 and 0x40 in byte 5,
    // since 46 - 40 = 6.
    PES_writeImage(packed, image);
    ASSERT_EQ(packed.size(), size_t(kPecThumbnailSize));
    EXPECT_EQ(slice(packed, 0, 6), Bytes(6, 0));
    EXPECT_EQ(slice(packed, 6, 6), (Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
    EXPECT_EQ(slice(packed, 4 * 6, 6), (Bytes{0x02, 0, 0, 0, 0, 0x40}));
}

TEST(PECThumbnail, DesignImagesJoinStitchesBlockImagesSkipJumps) {
    // The design sews 400 right, jumps 300 down and sews back left.
    PESData d = makeDesign({{5, {plain(0, 0), plain(400, 0), jumpTo(400, 300), plain(0, 300)}}});
    wkBuffer out;
    // Image 0 follows the whole design, including the jump, and image 1 the block without its
    // jumps.
    PES_encodePECGraphics(out, &d);
    ASSERT_EQ(out.size(), 2u * kPecThumbnailSize);
    auto setPixels = [&](int image) {
        int count = 0;
        for (int i = 0; i < kPecThumbnailSize; i++)
            count += __builtin_popcount(PEC_bytes(out)[image * kPecThumbnailSize + i]);
        return count;
    };
    PECImage border;
    PES_createPecImageBorder(border);
    wkBuffer borderOnly;
    PES_writeImage(borderOnly, border);
    int borderPixels = 0;
    // Subtracting a bare border's set bits from each image leaves only the pixels of the drawn
    // lines.
    for (uint8_t b : bytesOf(borderOnly)) borderPixels += __builtin_popcount(b);
    // Three sewn sides of about 40, 30 and 40 pixels in both; the jump side
    // (about 30 pixels) only in the whole design.
    EXPECT_GT(setPixels(1) - borderPixels, 70);
    EXPECT_GT(setPixels(0) - setPixels(1), 20);
}

}  // namespace
