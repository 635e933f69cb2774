/*
 * Tests the PES reader on files built in memory by composedFile and on files written to disk.
 * composedFile starts from the default header and PEC blocks. It patches the colour count, the
 * colour list and the stream length into the PEC copy, then appends the stitch bytes and the
 * default thumbnail. The checks cover the header version, how the last move of the stream is
 * padded, bounds from the line list, failure messages, and truncated or randomly corrupted input.
 * That input must load partially or fail, and stays usable by the later calls.
 */
#include "engine/design/PES.h"

#include "PESFileTestSupport.h"
#include "engine/core/wkFile.h"
#include "engine/design/PESDefaultBuffers.h"
#include "engine/design/PESPalette.h"
#include "engine/design/PESWriter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <random>

using namespace pes_test;

namespace {

using Bytes = std::vector<uint8_t>;

// A PES file in memory around the given stitch bytes (which end with FF;
// the thumbnail's first byte 00 follows).
wkBuffer composedFile(const Bytes& stitchBytes, int colorCountMinusOne = 0) {
    wkBuffer file = PES::getDefaultHeader();
    wkBuffer pec = PES::getDefaultPecHeader();
    uint8_t* h = PEC_bytes(pec);
    // Byte 48 holds the count minus one, and the colours follow from 49. For example, 2 writes 5,
    // 6, 7 into bytes 49 to 51, and the reader reports colorCount 3.
    h[48] = uint8_t(colorCountMinusOne);
    for (int i = 0; i <= colorCountMinusOne; i++) h[49 + i] = uint8_t(5 + i);
    // The stream length plus 20 is stored in three little-endian bytes at 514 to 516. For 3 stitch
    // bytes, 514 gets 23 and the other two get 0.
    const int length = int(stitchBytes.size()) + 20;
    h[514] = uint8_t(length);
    h[515] = uint8_t(length >> 8);
    h[516] = uint8_t(length >> 16);
    file.append(pec.getData(), pec.size());
    file.append(reinterpret_cast<const char*>(stitchBytes.data()), stitchBytes.size());
    const wkBuffer gfx = PES::getDefaultGfx();
    file.append(gfx.getData(), gfx.size());
    return file;
}

TEST(PESReader, VersionIsReadFromTheHeader) {
    wkBuffer file = composedFile({0x0A, 0x00, 0xFF});
    EXPECT_EQ(PES(file).version, 1);
    // Bytes 6 and 7 are the last two digits after "#PES00". Writing '5' and '0' there gives
    // version 50.
    file.getData()[6] = '5';
    file.getData()[7] = '0';
    EXPECT_EQ(PES(file).version, 50);
    file.getData()[6] = '6';
    file.getData()[7] = '0';
    const PES sixty(file);
    EXPECT_TRUE(sixty.isLoaded());
    EXPECT_EQ(sixty.version, 60);
    EXPECT_EQ(sixty.pecOffset, 95);
}

TEST(PESReader, ShortLastMoveGetsAZeroLongMove) {
    const wkBuffer file = composedFile({0x0A, 0x00, 0x05, 0x05, 0xFF});
    const PES pes(file);
    ASSERT_TRUE(pes.isLoaded());
    // The reader inserts 80 00 80 00 before FF and adds a 00 after it. That is 10 bytes in all, 4
    // more than the file had. So graphicsStart = 627 + 10 = 637.
    EXPECT_EQ(bytesOf(pes.stitches), (Bytes{0x0A, 0x00, 0x05, 0x05, 0x80, 0x00, 0x80, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(pes.fileSize, int(file.size()) + 4);
    EXPECT_EQ(pes.graphicsStart, 95 + 532 + 5 + 1 + 4);
    EXPECT_EQ(pes.stitchStart, 95 + 532);
    EXPECT_EQ(pes.colorCount, 1);
    EXPECT_EQ(pes.colors, (std::vector<int>{5}));
}

TEST(PESReader, LongLastMoveOrEmptyStreamIsReadUnchanged) {
    const Bytes longLast = {0x0A, 0x00, 0x90, 0x64, 0x90, 0x00, 0xFF};
    const PES pes(composedFile(longLast));
    Bytes expected = longLast;
    expected.push_back(0x00);
    // Here the last move is already in the two-byte form, so only the trailing 00 is added.
    EXPECT_EQ(bytesOf(pes.stitches), expected);
    // A stream without any move gains no move either.
    const PES empty(composedFile({0xFF}));
    EXPECT_EQ(bytesOf(empty.stitches), (Bytes{0xFF, 0x00}));
    // Nor does one that ends on a colour change.
    const PES change(composedFile({0x0A, 0x00, 0xFE, 0xB0, 0x02, 0xFF}, 1));
    EXPECT_EQ(bytesOf(change.stitches), (Bytes{0x0A, 0x00, 0xFE, 0xB0, 0x02, 0xFF, 0x00}));
    EXPECT_EQ(change.colors, (std::vector<int>{5, 6}));
}

TEST(PESReader, ColourCountFromByte48) {
    const PES pes(composedFile({0x0A, 0x00, 0xFF}, 2));
    // Passing 2 as the count-minus-one gives three colours, the 5, 6, 7 that composedFile wrote.
    EXPECT_EQ(pes.colorCount, 3);
    EXPECT_EQ(pes.colors, (std::vector<int>{5, 6, 7}));
}

TEST(PESReaderLineList, BoundsAndLinesOfShortMoves) {
    PES pes(composedFile({0x00, 0x00, 0x0A, 0x00, 0x0A, 0x05, 0xFF}));
    // invalidate() comes first so that createLineList rebuilds from the stitch bytes.
    pes.invalidate();
    ASSERT_TRUE(pes.createLineList(PEC_bytes(pes.stitches)));
    EXPECT_EQ(pes.lineCount, 3);  // the inserted zero move repeats the end point
    EXPECT_EQ(pes.stitchMinX, 10);
    EXPECT_EQ(pes.stitchMinY, 0);
    EXPECT_EQ(pes.stitchMaxX, 20);
    EXPECT_EQ(pes.stitchMaxY, 5);
    // minX reaches 0 while stitchMinX stays at 10, so the two sets of bounds are kept apart.
    EXPECT_EQ(pes.minX, 0);
    EXPECT_EQ(pes.maxX, 20);
    EXPECT_EQ(pes.maxY, 5);
    EXPECT_EQ(pes.lastX, 20);
    EXPECT_EQ(pes.lastY, 5);
    // The lines are read from a store reached through the class, not through this instance.
    const std::vector<PESLineRecord>& lines = PES::lineStore();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].x2, 10);
    EXPECT_EQ(lines[0].kind, kPESLinePlain);
    EXPECT_EQ(lines[2].kind, kPESLineLongMove);
}

TEST(PESReaderLineList, HiddenJumpsRecordNoLine) {
    PES pes(composedFile({0x00, 0x00, 0x0A, 0x00, 0x90, 0x64, 0x90, 0x00, 0x0A, 0x00, 0xFF}));
    pes.showJumps = false;
    // Turning showJumps on raises the count from 2 to 4.
    EXPECT_EQ(pes.getTotalStitch(), 2);  // (0,0)->(10,0) and the stitch after the jump
    pes.showJumps = true;
    EXPECT_EQ(pes.getTotalStitch(), 4);
}

TEST(PESReader, RealEmptyFileReadsAsAnEmptyDesign) {
    // Colour byte FF and a geometry block cut short: what real software
    // writes for a design without stitches.
    wkBuffer file = PES::getDefaultHeader();
    wkBuffer pec = PES::getDefaultPecHeader();
    // A colour byte of FF reads as zero colours. Only 520 of the 532 PEC bytes are appended.
    PEC_bytes(pec)[48] = 0xFF;
    file.append(pec.getData(), 520);
    const PES pes(file);
    ASSERT_TRUE(pes.isLoaded()) << pes.getError();
    EXPECT_EQ(pes.colorCount, 0);
    EXPECT_TRUE(pes.colors.empty());
    PESData design;
    // createFromPES takes a non-const pointer, so it gets a copy of the const reader.
    PES copy = pes;
    EXPECT_TRUE(design.createFromPES(&copy));
    EXPECT_TRUE(design.blocks.empty());

    // Our own writer's empty design names one thread, as blank files do,
    // and reads back empty.
    PESData empty = makeDesign({});
    PES written(PES_CreatePES1Buffer(&empty, 0));
    ASSERT_TRUE(written.isLoaded());
    EXPECT_EQ(written.colorCount, 1);
    // The writer lists thread 16 for an empty design.
    EXPECT_EQ(written.colors, std::vector<int>{16});
    EXPECT_EQ(bytesOf(written.stitches), (Bytes{0xFF, 0x00}));
    PESData emptyBack;
    EXPECT_TRUE(emptyBack.createFromPES(&written));
    EXPECT_TRUE(emptyBack.blocks.empty());
}

TEST(PESReaderFailures, BadHeadersAndShortFilesFailWithTheirErrorLine) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const std::string header = PES::getDefaultHeader().getText();
    std::string pastEnd = header;
    // The low byte of the PEC offset goes from 95 to 255, well past the end of the 95-byte string.
    pastEnd[8] = char(0xFF);  // PEC offset far past the end
    const Case cases[] = {
        {"not PES", "GIF89a not a stitch file", "PES Header ERROR"},
        {"magic only", "#PES", "PES Header ERROR"},
        {"magic later in the file", "xx#PES0001........", "PES Header ERROR"},
        {"no PEC section", header, "Load PES ERROR"},
        {"PEC offset past the end", pastEnd, "Load PES ERROR"},
    };
    // Every failing case must also leave the colour list empty.
    for (const Case& c : cases) {
        const PES pes(wkBuffer(c.bytes));
        EXPECT_FALSE(pes.isLoaded()) << c.what;
        EXPECT_EQ(pes.getError(), c.error) << c.what;
        EXPECT_TRUE(pes.colors.empty()) << c.what;
    }
}

TEST(PESReaderFailures, MissingAndBadFilesDoNotEndTheProcess) {
    const std::string folder = testing_support::temporaryHome() + "/reader/";
    const PES missing(folder + "none.pes");
    EXPECT_FALSE(missing.isLoaded());
    // The message carries the full path that was asked for.
    EXPECT_EQ(missing.getError(), "PES(): file " + folder + "none.pes not exist.");

    wkBuffer garbage(std::string("this is no PES file at all"));
    ASSERT_TRUE(wkBufferToFile(folder + "garbage.pes", garbage, true));
    const PES bad(folder + "garbage.pes");
    EXPECT_FALSE(bad.isLoaded());
    EXPECT_EQ(bad.getError(), "PES Header ERROR");

    PESData d = makeDesign({{5, {plain(0, 0), plain(10, 10), plain(20, 5)}}});
    wkBuffer good = PES_CreatePES5Buffer(&d, 0);
    ASSERT_TRUE(wkBufferToFile(folder + "123.pes", good, true));
    const PES read(folder + "123.pes");
    EXPECT_TRUE(read.isLoaded());
    // name keeps only the file name, and glyphCode is the number the name starts with. The
    // version-5 writer gives version 50, and after a load the line list is not dirty.
    EXPECT_EQ(read.name, "123.pes");
    EXPECT_EQ(read.glyphCode, 123);
    EXPECT_EQ(read.version, 50);
    EXPECT_FALSE(read.lineListDirty);
}

TEST(PESReaderFailures, TruncatedAndCorruptFilesNeverReadPastTheEnd) {
    std::vector<BlockSpec> blocks = {{5, {plain(0, 0), plain(100, 0), jumpTo(900, 400), plain(950, 420)}},
                                     {20, {plain(960, 430), plain(-800, -600)}}};
    PESData d = makeDesign(blocks);
    const wkBuffer file = PES_CreatePES5Buffer(&d, 0);
    // Every prefix of a good file: a failure or a partial design, never a crash.
    for (size_t n = 0; n < file.size(); n += (n < 700 ? 1 : 37)) {
        PES pes(wkBuffer(file.getData(), n));
        if (!pes.isLoaded()) continue;
        PESData out;
        out.createFromPES(&pes);
        pes.invalidate();
        pes.createLineList(PEC_bytes(pes.stitches));
    }
    // Random bytes after a valid-looking header.
    std::mt19937 random(7);
    for (int round = 0; round < 300; round++) {
        wkBuffer bytes(file.getData(), file.size());
        for (int k = 0; k < 8; k++) {
            // Positions start at 8 and the resize keeps at least 8 bytes, so the "#PES0001" magic
            // always survives. Seed 7 makes every run the same.
            const size_t at = 8 + random() % (bytes.size() - 8);
            bytes.getData()[at] = char(random());
        }
        bytes.resize(8 + random() % (bytes.size() - 8));
        PES pes(bytes);
        if (!pes.isLoaded()) continue;
        PESData out;
        out.createFromPES(&pes);
        pes.invalidate();
        pes.createLineList(PEC_bytes(pes.stitches));
        PES other(bytes);
        // The edit calls run on corrupted data too, including appending a second reader of the
        // same bytes.
        pes.translate(3, 4);
        pes.appendPES(&other, 2.5f);
        pes.translateLastPoint(1, 1);
        pes.center();
    }
}

TEST(PESReader, LargeDesignKeepsItsTail) {
    // Over 32,000 stitches: the length field must carry more than 16 bits.
    std::vector<Stitch> stitches;
    // 36000 stitches, with coordinates cycling inside a 300 by 200 area.
    for (int i = 0; i < 36000; i++) stitches.push_back(plain((i * 7) % 300 - 150, (i * 13) % 200 - 100));
    PESData d = makeDesign({{5, stitches}});
    PES pes(PES_CreatePES1Buffer(&d, 0));
    ASSERT_TRUE(pes.isLoaded());
    PESData back;
    ASSERT_TRUE(back.createFromPES(&pes));
    // One more: the travel to the first stitch is a jump of its own.
    EXPECT_EQ(back.stitchCount, d.stitchCount + 1);
    // Only the span from first to last stitch is compared, since reading back may move the whole
    // design.
    EXPECT_EQ(back.lastStitch.x - back.firstStitch.x, d.lastStitch.x - d.firstStitch.x);
}

TEST(PESReader, ReadLSB) {
    // These results match a 12-bit two's-complement value built from the low nibble of the second
    // byte and the whole first byte. For example, 0xF and 0xFF give 0xFFF = -1, and 0x8 and 0x00
    // give 0x800 = -2048.
    EXPECT_EQ(PES::readLSB(0xFF, 0x8F), -1);
    EXPECT_EQ(PES::readLSB(0x00, 0x88), -2048);
    EXPECT_EQ(PES::readLSB(0xFF, 0x87), 2047);
    EXPECT_EQ(PES::readLSB(0x7F, 0x00), 127);  // short form is not sign-extended
}

}  // namespace
