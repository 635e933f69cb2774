#include "engine/design/PES.h"

#include "PESFileTestSupport.h"

#include <gtest/gtest.h>

using namespace pes_test;

namespace {

using Bytes = std::vector<uint8_t>;

// A PES whose stitch bytes are exactly the given ones, with consistent
// length bookkeeping.
PES withStitches(const Bytes& stitchBytes) {
    wkBuffer file = PES::getDefaultHeader();
    wkBuffer pec = PES::getDefaultPecHeader();
    file.append(pec.getData(), pec.size());
    const wkBuffer gfx = PES::getDefaultGfx();
    file.append(gfx.getData(), gfx.size());
    PES pes(file);  // no stitch bytes: length 20, graphics at +533
    EXPECT_TRUE(pes.isLoaded());
    pes.stitches = wkBuffer(reinterpret_cast<const char*>(stitchBytes.data()), stitchBytes.size());
    return pes;
}

int lengthField(const PES& pes) {
    const uint8_t* h = PEC_bytes(pes.pecHeader);
    return h[514] | (h[515] << 8) | (h[516] << 16);
}

TEST(PESStitchList, TranslateRewritesTheFirstMoveAsAJump) {
    PES pes = withStitches({0x80, 0x0A, 0x80, 0x14, 0x05, 0x05, 0xFF, 0x00});
    pes.translate(5, -3);
    EXPECT_EQ(bytesOf(pes.stitches), (Bytes{0x90, 0x0F, 0x90, 0x11, 0x05, 0x05, 0xFF, 0x00}));
    // A short first move is first split off as a zero move: same path.
    PES shortStart = withStitches({0x05, 0x07, 0x01, 0x01, 0xFF, 0x00});
    shortStart.translate(0, 0);
    EXPECT_EQ(bytesOf(shortStart.stitches),
              (Bytes{0x90, 0x05, 0x90, 0x07, 0x00, 0x00, 0x01, 0x01, 0xFF, 0x00}));
    EXPECT_EQ(lengthField(shortStart), 10 + 19);
    EXPECT_EQ(shortStart.graphicsStart, 95 + 513 + 29);
}

TEST(PESStitchList, AddFirstJumpKeepsTheByteFormOfTheOldMove) {
    PES pes = withStitches({0x80, 0x0A, 0x05, 0xFF, 0x00});
    pes.addFirstJump(2, 3);
    EXPECT_EQ(bytesOf(pes.stitches), (Bytes{0x90, 0x0C, 0x90, 0x08, 0x80, 0x00, 0x00, 0xFF, 0x00}));
}

TEST(PESStitchList, TranslateLastPoint) {
    PES pes = withStitches({0x05, 0x05, 0x80, 0x00, 0x80, 0x00, 0xFF, 0x00});
    ASSERT_TRUE(pes.translateLastPoint(100, 0));
    EXPECT_EQ(bytesOf(pes.stitches), (Bytes{0x05, 0x05, 0x90, 0x64, 0x90, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(pes.lastX, 100);
    // A short last move is refused; nothing changes and the process goes on.
    PES shortEnd = withStitches({0x80, 0x05, 0x80, 0x05, 0x05, 0x05, 0xFF, 0x00});
    EXPECT_FALSE(shortEnd.translateLastPoint(1, 1));
    EXPECT_EQ(bytesOf(shortEnd.stitches), (Bytes{0x80, 0x05, 0x80, 0x05, 0x05, 0x05, 0xFF, 0x00}));
}

TEST(PESStitchList, AppendJoinsAtTheLastMove) {
    PES base = withStitches({0x05, 0x05, 0x80, 0x0A, 0x80, 0x00, 0xFF, 0x00});
    PES shortStart = withStitches({0x03, 0x04, 0x01, 0x01, 0xFF, 0x00});
    ASSERT_TRUE(base.appendPES(&shortStart, 2.5f));
    EXPECT_EQ(bytesOf(base.stitches), (Bytes{0x05, 0x05, 0x0F, 0x04, 0x01, 0x01, 0xFF, 0x00}));
    EXPECT_TRUE(base.appended);
    EXPECT_EQ(lengthField(base), 8 + 19);

    PES base2 = withStitches({0x80, 0x0A, 0x80, 0x00, 0xFF, 0x00});
    PES longStart = withStitches({0x80, 0x05, 0x80, 0x06, 0xFF, 0x00});
    ASSERT_TRUE(base2.appendPES(&longStart, 0));
    EXPECT_EQ(bytesOf(base2.stitches), (Bytes{0x90, 0x0F, 0x90, 0x06, 0xFF, 0x00}));
}

TEST(PESStitchList, AppendRefusesWithoutEndMarkOrLongLastMove) {
    PES other = withStitches({0x03, 0x04, 0xFF, 0x00});
    const Bytes cases[] = {
        {0x05, 0x05, 0x80, 0x0A, 0x80, 0x00},        // no end mark
        {0x05, 0x05, 0x0A, 0x80, 0x00, 0xFF, 0x00},  // x short
        {0x80, 0x05, 0x0A, 0xFF, 0x00},              // y short
        {0xFF, 0x00},                                // no move at all
    };
    for (const Bytes& c : cases) {
        PES pes = withStitches(c);
        EXPECT_FALSE(pes.appendPES(&other, 1));
        EXPECT_EQ(bytesOf(pes.stitches), c);
        EXPECT_FALSE(pes.appended);
    }
    PES base = withStitches({0x80, 0x0A, 0x80, 0x00, 0xFF, 0x00});
    PES empty = withStitches({0xFF, 0x00});
    EXPECT_FALSE(base.appendPES(&empty, 1));
}

TEST(PESStitchList, CenterUsesThePointBoundsAndLineHeight) {
    PES pes = withStitches({0x80, 0x64, 0x80, 0x00, 0x81, 0x2C, 0x81, 0xF4, 0xFF, 0x00});
    pes.invalidate();
    pes.createLineList(PEC_bytes(pes.stitches));
    ASSERT_EQ(pes.minX, 100);
    ASSERT_EQ(pes.maxX, 400);
    pes.lineHeight = 400;
    PES tall = pes;
    tall.center();
    // Point bounds x 100..400, y 0..500: the first move becomes (100 - 250, -250).
    EXPECT_EQ(bytesOf(tall.stitches), (Bytes{0x9F, 0x6A, 0x9F, 0x06, 0x81, 0x2C, 0x81, 0xF4, 0xFF, 0x00}));
    EXPECT_TRUE(tall.lineListDirty);
    pes.lineHeight = 600;
    pes.center();
    EXPECT_EQ(bytesOf(pes.stitches), (Bytes{0x9F, 0x6A, 0x90, 0x00, 0x81, 0x2C, 0x81, 0xF4, 0xFF, 0x00}));
}

TEST(PESStitchList, AppendedGlyphsDecodeWithoutLosingStitches) {
    // Two glyph-like streams: a lead-in, stitches, a long move to the end point.
    PES first = withStitches({0x05, 0x00, 0x0A, 0x00, 0x0A, 0x0A, 0x80, 0x14, 0x80, 0x00, 0xFF, 0x00});
    PES second = withStitches({0x80, 0x02, 0x80, 0x00, 0x0A, 0x00, 0x80, 0x14, 0x80, 0x00, 0xFF, 0x00});
    first.translate(0, 0);
    ASSERT_TRUE(first.appendPES(&second, 3));
    first.data = PES::getDefaultHeader();  // createFromPES checks the magic
    first.colors = {5};
    first.folder = "glyph-font/";  // a stitch-glyph composition
    PESData d;
    ASSERT_TRUE(d.createFromPES(&first));
    const std::vector<FlatStitch> s = flatten(d);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_TRUE(s[0].jump);  // the lead-in, then the zero move it left behind
    EXPECT_EQ(s[0].x, 5);
    EXPECT_FALSE(s[1].jump);
    EXPECT_EQ(s[1].x, 5);
    EXPECT_EQ(s[3].x, 25);
    EXPECT_TRUE(s[4].jump);  // the join to the second glyph
    EXPECT_EQ(s[4].x, 25 + 20 + 3 + 2);
    EXPECT_FALSE(s[5].jump);  // the last stitch stays; the pen move does not
    EXPECT_EQ(s[5].x, 60);
}

}  // namespace
