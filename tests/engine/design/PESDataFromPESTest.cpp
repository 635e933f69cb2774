/*
 * Checks PESData::createFromPES on PES images built by hand. Each image is a 12-byte PES header
 * pointing at a PEC section with its colour list and 24-bit length set, followed by raw stitch
 * bytes and a blank thumbnail. decode records every log line during the call, so tests can check
 * messages such as the duplicate count. The tests cover the coordinate forms, jump and trim flags,
 * what happens to the closing move and a final jump, blocks made on colour changes, and
 * PEC_decodeStitches on bare bytes. They also cover the glyph reading that a folder argument
 * selects, a write-read-write round trip through the PES1 and PES5 writers, and that failures
 * leave the object as it was.
 */
#include "engine/design/PESData.h"

#include "engine/core/wkBuffer.h"
#include "engine/design/PECStitchDecoder.h"
#include "engine/design/PES.h"
#include "engine/design/PESPalette.h"
#include "engine/design/PESWriter.h"
#include "support/LogRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Offsets of the PES header and of the PEC header fields the reader uses.
constexpr uint32_t kTestPecOffset = 12;
// Stitch bytes start right after these 532 header bytes. The colour count byte sits at 48 with the
// colours after it, and the three length bytes sit at 514.
constexpr size_t kTestPecHeaderSize = 532;
constexpr size_t kTestColorCountOffset = 48;
constexpr size_t kTestLengthOffset = 514;
// The PEC length field counts from PEC byte 513 onward, less the header.
constexpr size_t kTestLengthBias = 19;

// A complete PES file image around the given stitch bytes and colours.
wkBuffer pesImage(const Bytes& stitchBytes, const Bytes& colors) {
    // "#PES0001" is followed by the four-byte little-endian PEC offset 12, so the PEC section
    // starts right after it.
    std::string image = "#PES0001";
    for (int i = 0; i < 4; ++i) image.push_back(static_cast<char>((kTestPecOffset >> (8 * i)) & 0xFF));
    std::string pec(kTestPecHeaderSize, ' ');
    // The count byte holds the number of colours less one. Every caller here passes at least one
    // colour.
    pec[kTestColorCountOffset] = static_cast<char>(colors.size() - 1);
    for (size_t i = 0; i < colors.size(); ++i)
        pec[kTestColorCountOffset + 1 + i] = static_cast<char>(colors[i]);
    // For example, the four bytes 0A 14 FF 00 give a length of 4 + 19 = 23.
    const size_t length = stitchBytes.size() + kTestLengthBias;
    for (int i = 0; i < 3; ++i) pec[kTestLengthOffset + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    image += pec;
    image.append(stitchBytes.begin(), stitchBytes.end());
    image.append(228, '\0');  // one blank thumbnail
    return wkBuffer(image.data(), image.size());
}

struct Decoded {
    bool ok = false;
    PESData object;
    std::string log;  // every log line of the decoding, chatter included
};

// The recorder exists only for this call and at VERBOSE level, so log holds this decoding's lines,
// chatter included.
Decoded decode(const Bytes& stitchBytes, const Bytes& colors = {5}, const std::string& folder = "") {
    Decoded d;
    testing_support::LogRecorder recorder(GUI_LOGLEVEL_VERBOSE);
    PES pes(pesImage(stitchBytes, colors), folder, 0);
    d.ok = d.object.createFromPES(&pes);
    d.log = recorder.text();
    return d;
}

// Flattens the blocks in order, so tests can index stitches across colour changes.
std::vector<Stitch> allStitches(const PESData& object) {
    std::vector<Stitch> out;
    for (const StitchBlock& b : object.blocks) out.insert(out.end(), b.stitches.begin(), b.stitches.end());
    return out;
}

// --- The decoding vectors ---

TEST(PESDataFromPESTest, OneShortMoveGivesOneStitchInTheFirstColour) {
    // 0A 14 is a short move of (10, 20) from the origin. With no colour change, the second colour
    // 9 is never reached.
    const Decoded d = decode({0x0A, 0x14, 0xFF, 0x00}, {5, 9});
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.object.blocks.size(), 1u);
    EXPECT_EQ(d.object.blocks[0].colorIndex, 5);
    const SDL_Color red = getEmbroideryColor(5);
    EXPECT_EQ(d.object.blocks[0].color.r, red.r);
    ASSERT_EQ(d.object.blocks[0].size(), 1u);
    EXPECT_EQ(d.object.blocks[0].stitches[0], Stitch(10, 20, false));
    // The reader's zero closing move repeats the stitch: it is refused, and
    // the real last stitch stays.
    EXPECT_EQ(d.object.stitchCount, 1);
    EXPECT_EQ(d.object.left, 10);
}

TEST(PESDataFromPESTest, LongJumpCarriesItsFlags) {
    // 91 2C is a long x with the jump bit, 0x12C = 300, and 90 32 is a y of 50. 0A 0A then sews
    // (10, 10) from there, to (310, 60).
    const Decoded d = decode({0x91, 0x2C, 0x90, 0x32, 0x0A, 0x0A, 0xFF, 0x00});
    ASSERT_TRUE(d.ok);
    const std::vector<Stitch> s = allStitches(d.object);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].x, 300);
    EXPECT_EQ(s[0].y, 50);
    EXPECT_TRUE(s[0].jump);
    EXPECT_EQ(s[0].type, StitchJump);
    // Each flag field keeps the 0x70 bits of its axis's first byte, here just the jump bit 0x10.
    EXPECT_EQ(s[0].flagsX, 0x10);
    EXPECT_EQ(s[0].flagsY, 0x10);
    EXPECT_EQ(s[1], Stitch(310, 60, false));
    EXPECT_EQ(d.object.jumpCount, 1);
}

TEST(PESDataFromPESTest, CoordinateForms) {
    struct Case {
        Bytes move;
        int x, y;
    };
    // Each move after a first stitch at (100, 100) reached by a long jump.
    for (const Case& c :
         {Case{{0x7F, 0x40}, 99, 36}, Case{{0x3F, 0x00}, 163, 100}, Case{{0x8F, 0xFF, 0x00}, 99, 100},
          Case{{0x87, 0xFF, 0x80, 0x01}, 2147, 101}, Case{{0x88, 0x00, 0x01}, -1948, 101}}) {
        Bytes stream = {0x90, 0x64, 0x90, 0x64};
        stream.insert(stream.end(), c.move.begin(), c.move.end());
        // A zero move and the end mark follow, so the move under test is never the last.
        stream.insert(stream.end(), {0x00, 0x00, 0xFF, 0x00});
        const Decoded d = decode(stream);
        ASSERT_TRUE(d.ok);
        const std::vector<Stitch> s = allStitches(d.object);
        ASSERT_GE(s.size(), 2u);
        EXPECT_EQ(s[1].x, c.x) << int(c.move[0]);
        EXPECT_EQ(s[1].y, c.y) << int(c.move[0]);
    }
}

TEST(PESDataFromPESTest, TrimAndJumpBitsLastOneWins) {
    struct Case {
        uint8_t xFirst, yFirst;
        uint8_t type;
    };
    // The cases fix these outcomes. A trim bit in x alone gives a trim. A jump in x with a trim in
    // y gives a trim. A trim in x with a jump in y gives a jump. 0xB0, with both bits in x, gives
    // a jump. jump is true every time.
    for (const Case& c : {Case{0xA0, 0x80, StitchTrim}, Case{0x90, 0xA0, StitchTrim},
                          Case{0xA0, 0x90, StitchJump}, Case{0xB0, 0x80, StitchJump}}) {
        const Decoded d = decode({c.xFirst, 0x05, c.yFirst, 0x05, 0x0A, 0x0A, 0xFF, 0x00});
        ASSERT_TRUE(d.ok);
        const std::vector<Stitch> s = allStitches(d.object);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0].type, c.type) << std::hex << int(c.xFirst) << " " << int(c.yFirst);
        EXPECT_TRUE(s[0].jump);
        EXPECT_EQ(s[0].flagsX, c.xFirst & 0x70);
        EXPECT_EQ(s[0].flagsY, c.yFirst & 0x70);
    }
}

TEST(PESDataFromPESTest, LongMoveWithoutFlagsIsASewnStitch) {
    // 80 64 80 00 is a long move of (100, 0) with no flag bits: a sewn stitch, not counted as a
    // jump.
    const Decoded d = decode({0x0A, 0x0A, 0x80, 0x64, 0x80, 0x00, 0x0A, 0x00, 0xFF, 0x00});
    ASSERT_TRUE(d.ok);
    const std::vector<Stitch> s = allStitches(d.object);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1], Stitch(110, 10, false));
    EXPECT_EQ(d.object.jumpCount, 0);
}

TEST(PESDataFromPESTest, AStreamEndingOnAJumpLosesThatJumpOnly) {
    // The final long jump 90 64 90 64 is dropped, and only that jump: (10, 10) remains.
    const Decoded d = decode({0x0A, 0x0A, 0x90, 0x64, 0x90, 0x64, 0xFF, 0x00});
    ASSERT_TRUE(d.ok);
    const std::vector<Stitch> s = allStitches(d.object);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], Stitch(10, 10, false));
}

TEST(PESDataFromPESTest, AFinalJumpNotLongInBothAxesAddsNoStitch) {
    // The reader puts its zero closing move after a last move that is not
    // long in both axes; after a final trim or jump that move is no stitch,
    // and the stream still ends on its last sewn stitch.
    for (const Bytes& jump : {Bytes{0xA0, 0x64, 0x05}, Bytes{0x05, 0x90, 0x64}}) {
        Bytes stream = {0x0A, 0x0A};
        stream.insert(stream.end(), jump.begin(), jump.end());
        stream.insert(stream.end(), {0xFF, 0x00});
        const Decoded d = decode(stream);
        ASSERT_TRUE(d.ok);
        const std::vector<Stitch> s = allStitches(d.object);
        ASSERT_EQ(s.size(), 1u) << std::hex << int(jump[0]);
        EXPECT_EQ(s[0], Stitch(10, 10, false));
    }
}

TEST(PESDataFromPESTest, ALastStitchInLongFormIsKept) {
    // The reader adds no closing move after a long last move; the stitch
    // is real and must survive.
    const Decoded d = decode({0x0A, 0x0A, 0x80, 0x64, 0x80, 0x00, 0xFF, 0x00});
    ASSERT_TRUE(d.ok);
    const std::vector<Stitch> s = allStitches(d.object);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1], Stitch(110, 10, false));
}

TEST(PESDataFromPESTest, EndMarkAtTheStartOrAfterAColourChangeAddsNoBlock) {
    // An end mark alone leaves no block, no stitches and zero extents.
    const Decoded empty = decode({0xFF, 0x00});
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.object.blocks.empty());
    EXPECT_EQ(empty.object.stitchCount, 0);
    EXPECT_EQ(empty.object.right, 0);

    // The colour change right before the end mark opens no block for colour 9.
    const Decoded d = decode({0x0A, 0x0A, 0xFE, 0xB0, 0x02, 0xFF, 0x00}, {5, 9});
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.object.blocks.size(), 1u);
    EXPECT_EQ(d.object.blocks[0].colorIndex, 5);
}

TEST(PESDataFromPESTest, ZeroMoveIsCountedAsADuplicate) {
    // The 00 00 after (10, 10) repeats that point, and with the reader's closing zero move there
    // are two duplicates. stitchCount keeps (10, 10) and (20, 10).
    const Decoded d = decode({0x0A, 0x0A, 0x00, 0x00, 0x0A, 0x00, 0xFF, 0x00});
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.object.stitchCount, 2);
    EXPECT_NE(d.log.find("AUTO_REMOVE_DUPLICATE [ ON ]: Total duplicate found   2 point(s)"),
              std::string::npos)
        << d.log;  // the zero move and the reader's zero closing move
}

TEST(PESDataFromPESTest, ColourChangesMakeBlocksAndEqualColoursJoin) {
    // With colours 5, 9 and 9, the second and third blocks share colour 9 and join into one block.
    // In x that block holds the trim to 10 + 16 = 26, then 31, then the trim to 47, then 52: four
    // stitches.
    const Decoded d = decode({0x0A, 0x0A, 0xFE, 0xB0, 0x02, 0xA0, 0x10, 0xA0, 0x00, 0x05, 0x00,
                              0xFE, 0xB0, 0x01, 0xA0, 0x10, 0xA0, 0x00, 0x05, 0x00, 0xFF, 0x00},
                             {5, 9, 9});
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.object.blocks.size(), 2u);
    EXPECT_EQ(d.object.blocks[0].colorIndex, 5);
    EXPECT_EQ(d.object.blocks[1].colorIndex, 9);
    EXPECT_EQ(d.object.blocks[1].size(), 4u);
    EXPECT_EQ(d.object.colorList, (std::vector<uint8_t>{5, 9}));
    // The previous point carries over a colour change.
    EXPECT_EQ(d.object.blocks[1].stitches[0].x, 26);
    EXPECT_EQ(d.object.blocks[1].stitches[3].x, 52);
}

TEST(PESDataFromPESTest, TheLastColourCarriesOnWhenTheListRunsOut) {
    // Two colours for two changes: the third block takes the last listed colour, 9, again and
    // joins the second. stitchCount 5 is (10, 10), the jumps to 26 and 47, and the stitches at 31
    // and 52.
    const Decoded d = decode({0x0A, 0x0A, 0xFE, 0xB0, 0x02, 0x90, 0x10, 0x90, 0x00, 0x05, 0x00,
                              0xFE, 0xB0, 0x01, 0x90, 0x10, 0x90, 0x00, 0x05, 0x00, 0xFF, 0x00},
                             {5, 9});
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.object.blocks.size(), 2u);
    EXPECT_EQ(d.object.blocks[1].colorIndex, 9);
    EXPECT_EQ(d.object.stitchCount, 5);
}

// --- The decoder on bare bytes: stops at their end ---

TEST(PESDataFromPESTest, DecoderStopsAtTheEndOfTheBytes) {
    struct Case {
        Bytes bytes;
        size_t stitches;
        bool truncated;
    };
    // With no end mark, decoding stops when the bytes run out. A cut long form (85), a lone short
    // x byte (05) and a colour change missing its third byte each set truncated, and the stitches
    // before them are kept. Empty input decodes nothing and is not truncated.
    for (const Case& c :
         {Case{{0x0A, 0x0A, 0x05, 0x05}, 2, false}, Case{{0x0A, 0x0A, 0x85}, 1, true},
          Case{{0x0A, 0x0A, 0x05}, 1, true}, Case{{0x0A, 0x0A, 0xFE, 0xB0}, 1, true}, Case{{}, 0, false}}) {
        PESData object;
        const PECDecodeResult r =
            PEC_decodeStitches(c.bytes.data(), c.bytes.size(), {3}, PECDecodeOptions(), object);
        object.recalculate();
        EXPECT_FALSE(r.endMarkFound);
        EXPECT_EQ(r.truncated, c.truncated) << c.bytes.size();
        EXPECT_EQ(static_cast<size_t>(object.stitchCount), c.stitches) << c.bytes.size();
    }
    PESData none;
    const Bytes bytes = {0x0A, 0x0A};
    // With an empty colour list, the one block gets colour index 0.
    PEC_decodeStitches(bytes.data(), bytes.size(), {}, PECDecodeOptions(), none);
    ASSERT_EQ(none.blocks.size(), 1u);
    EXPECT_EQ(none.blocks[0].colorIndex, 0);
}

TEST(PESDataFromPESTest, GlyphStreamsStartWithALeadInAndEndWithAPenMove) {
    // An unflagged long first move and an unflagged long last move: in a
    // stitch-glyph composition the first is the lead-in, the last only moves
    // the pen; in a plain file both are sewn stitches.
    const Bytes stream = {0x80, 0x50, 0x80, 0x05, 0x0A, 0x0A, 0x80, 0x64, 0x80, 0x00, 0xFF, 0x00};
    // Passing a folder, even one that does not exist, selects the glyph reading. The first long
    // move becomes a lead-in jump of type StitchNormal and the last long move is dropped, leaving
    // (80, 5) and (90, 15).
    const Decoded glyph = decode(stream, {5}, "no-such-font-folder/");
    ASSERT_TRUE(glyph.ok);
    std::vector<Stitch> s = allStitches(glyph.object);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0].jump);
    EXPECT_EQ(s[0].type, StitchNormal);
    EXPECT_EQ(s[1], Stitch(90, 15, false));

    // With no folder, the same stream gives three sewn stitches: (80, 5), (90, 15) and (190, 15).
    const Decoded plain = decode(stream);
    ASSERT_TRUE(plain.ok);
    s = allStitches(plain.object);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_FALSE(s[0].jump);
    EXPECT_EQ(s[2], Stitch(190, 15, false));
}

// --- With the PES writer: write, read, write gives the same bytes ---

PESData roundTripDesign() {
    // Covers a leading jump, long plain stitches, a 65-unit move, a short trim, a long jump and
    // 300 scattered stitches in colour 9. Colour 5 comes again last, so colorList holds a repeat.
    PESData design;
    StitchBlock a;
    a.setColorFromIndex(5);
    a.addJump(Stitch(-300, 200, false), true);
    a.addStitch(Stitch(-290, 205, false));
    a.addStitch(Stitch(-90, 205, false));       // long plain stitch
    a.addStitch(Stitch(-90, 140, false));       // 65 units: long form
    a.addJump(Stitch(-40, 140, false), false);  // trim
    a.addStitch(Stitch(-35, 150, false));
    a.addJump(Stitch(900, -700, false), true);  // long jump, written as a trim
    a.addStitch(Stitch(905, -690, false));
    StitchBlock b;
    b.setColorFromIndex(9);
    b.addJump(Stitch(0, 0, false), true);
    // Multipliers 37 and 53, taken modulo 400 and 300, scatter the points over ±200 by ±150,
    // mixing short and long moves.
    for (int i = 1; i <= 300; ++i) b.addStitch(Stitch((i * 37) % 400 - 200, (i * 53) % 300 - 150, false));
    StitchBlock c;
    c.setColorFromIndex(5);
    c.addJump(Stitch(10, 10, false), true);
    c.addStitch(Stitch(20, 15, false));
    design.addStitchBlock(a);
    design.addStitchBlock(b);
    design.addStitchBlock(c);
    design.recalculate();
    return design;
}

// Each version writes with kPESFlagDesignCoordinates, reads, and writes again. The second file
// must match the first byte for byte, and reading both must give the same stitches.
TEST(PESDataFromPESTest, WriteReadWriteIsAFixedPoint) {
    for (int version : {1, 5}) {
        PESData design = roundTripDesign();
        testing_support::LogRecorder quiet;
        auto write = [version](PESData& d) {
            return version == 1 ? PES_CreatePES1Buffer(&d, kPESFlagDesignCoordinates)
                                : PES_CreatePES5Buffer(&d, kPESFlagDesignCoordinates);
        };
        const wkBuffer first = write(design);
        PES firstPES(first);
        PESData read;
        const bool ok = read.createFromPES(&firstPES);
        const wkBuffer second = write(read);
        PES secondPES(second);
        PESData readAgain;
        readAgain.createFromPES(&secondPES);
        ASSERT_TRUE(ok) << version;
        ASSERT_GT(first.size(), 0u);
        EXPECT_EQ(first.size(), second.size()) << version;
        // The size check comes first, so std::equal only runs when both buffers hold the same
        // number of bytes.
        EXPECT_TRUE(first.size() == second.size() &&
                    std::equal(first.getData(), first.getData() + first.size(), second.getData()))
            << version;
        EXPECT_EQ(allStitches(read), allStitches(readAgain)) << version;
        // No sewn stitch is lost: the last stitch and every plain stitch come back.
        EXPECT_EQ(read.lastStitch.x, 20);
        EXPECT_EQ(read.lastStitch.y, 15);
        EXPECT_EQ(read.colorList, (std::vector<uint8_t>{5, 9, 5}));
    }
}

// --- Failures leave the object as it was ---

TEST(PESDataFromPESTest, FailuresAreLoggedAndLeaveTheObject) {
    // One block with one stitch: any partial change by a failing call would show in blocks or
    // stitchCount.
    PESData object;
    object.addStitchBlock([] {
        StitchBlock b;
        b.stitches.push_back(Stitch(1, 2, false));
        return b;
    }());
    object.recalculate();

    testing_support::LogRecorder recorder;
    EXPECT_FALSE(object.createFromPES(nullptr));
    EXPECT_NE(recorder.text().find("PESData::createFromPES(): pes=NULL\n"), std::string::npos);

    struct Case {
        std::string bytes;
        std::string line;
    };
    // A magic that is not at byte 0 is refused, even with plenty of bytes after it.
    const std::string late = std::string("xx#PES0001") + std::string(600, '\0');
    // The cases are empty input, truncated input, a wrong magic, a late magic, and a PEC offset of
    // 0xFFFF far past the 12 bytes present.
    for (const Case& c :
         {Case{"", "createFromPES: data invalid\n"}, Case{"#PES00", "createFromPES: data invalid\n"},
          Case{"#PEX0001xxxx", "createFromPES: PES header invalid\n"},
          Case{late, "createFromPES: PES header invalid\n"},
          Case{std::string("#PES0001\xff\xff\x00\x00", 12), "createFromPES: data invalid\n"}}) {
        recorder.clear();
        PES pes(wkBuffer(c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(object.createFromPES(&pes));
        const std::string err = recorder.text();
        EXPECT_NE(err.find(c.line), std::string::npos) << err;
        ASSERT_EQ(object.blocks.size(), 1u);
        EXPECT_EQ(object.stitchCount, 1);
    }
}

// Only the blocks and the values derived from them change. The parameter text and the temp point
// stay, while the stitch at (900, 900) goes, so right is 10.
TEST(PESDataFromPESTest, DecodingReplacesOnlyTheBlocks) {
    PESData object;
    object.parameter.text = "kept";
    object.addTempPoint(3, 3);
    object.blocks.push_back(StitchBlock());
    object.blocks.back().stitches.push_back(Stitch(900, 900, false));
    PES pes(pesImage({0x0A, 0x14, 0xFF, 0x00}, {5}));
    ASSERT_TRUE(object.createFromPES(&pes));
    EXPECT_EQ(object.parameter.text, "kept");
    EXPECT_EQ(object.tempPoints.size(), 1u);
    EXPECT_EQ(object.stitchCount, 1);
    EXPECT_EQ(object.right, 10);
}

}  // namespace
