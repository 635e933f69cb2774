/*
 * Checks, byte by byte, the default PES header, PEC header and thumbnail blocks that PES hands
 * out, reading them through the slice, u32 and f32 helpers. It then joins the three blocks into
 * one file and loads it with PES, so the offsets the reader derives can be matched against the
 * block sizes checked above.
 */
#include "engine/design/PESDefaultBuffers.h"

#include "PESFileTestSupport.h"
#include "engine/design/PECWriter.h"
#include "engine/design/PES.h"

#include <gtest/gtest.h>

using namespace pes_test;

namespace {

using Bytes = std::vector<uint8_t>;

TEST(PESDefaultBuffers, PESPartIs95Bytes) {
    wkBuffer a = PES::getDefaultHeader();
    const wkBuffer b = PES::getDefaultHeader();
    ASSERT_EQ(a.size(), kDefaultPESHeaderSize);
    EXPECT_EQ(slice(a, 0, 8), (Bytes{'#', 'P', 'E', 'S', '0', '0', '0', '1'}));
    // The little-endian word at offset 8 equals the header's own size, 95, so it points at the
    // first byte after the header, where the PEC block goes.
    EXPECT_EQ(u32(a, 8), 95u);
    EXPECT_EQ(slice(a, 12, 6), (Bytes{0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(slice(a, 18, 13),
              (Bytes{0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00, 'C', 'E', 'm', 'b', 'O', 'n', 'e'}));
    EXPECT_EQ(slice(a, 31, 16), Bytes(16, 0));
    const float identity[] = {1, 0, 0, 1, 0, 0};
    // Six floats at 4-byte steps fill bytes 47 to 70, which is why the next slice starts at 71.
    for (int i = 0; i < 6; i++) EXPECT_EQ(f32(a, 47 + 4 * i), identity[i]);
    EXPECT_EQ(slice(a, 71, 24),
              (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Copies are independent of each other and of the stored block.
    a.getData()[0] = 'X';
    // `a` was changed above. If the default were shared storage, this fresh copy would start with
    // 'X' and differ from `b`.
    EXPECT_EQ(PES::getDefaultHeader().getText(), b.getText());
}

TEST(PESDefaultBuffers, PECHeaderIs532Bytes) {
    const wkBuffer h = PES::getDefaultPecHeader();
    ASSERT_EQ(h.size(), size_t(kPecHeaderSize));
    EXPECT_EQ(slice(h, 0, 3), (Bytes{'L', 'A', ':'}));
    EXPECT_EQ(slice(h, 48, 2), (Bytes{0x00, 0x00}));
    // 50 + 462 = 512, so spaces run up to the 20-byte tail, and 512 + 20 = 532 is the full size.
    EXPECT_EQ(slice(h, 50, 462), Bytes(462, ' '));
    EXPECT_EQ(slice(h, 512, 20), (Bytes{0x00, 0x00, 0x14, 0x00, 0x00, 0x31, 0xFF, 0xF0, 0x00, 0x00,
                                        0x00, 0x00, 0xE0, 0x01, 0xB0, 0x01, 0x90, 0x00, 0x90, 0x00}));
}

TEST(PESDefaultBuffers, ThumbnailAndComposedFileReadBack) {
    const wkBuffer gfx = PES::getDefaultGfx();
    PECImage border;
    PES_createPecImageBorder(border);
    wkBuffer expected;
    PES_writeImage(expected, border);
    EXPECT_EQ(gfx.getText(), expected.getText());

    wkBuffer file = PES::getDefaultHeader();
    wkBuffer pec = PES::getDefaultPecHeader();
    file.append(pec.getData(), pec.size());
    file.append(gfx.getData(), gfx.size());
    const PES pes(file);
    ASSERT_TRUE(pes.isLoaded());
    EXPECT_EQ(pes.version, 1);
    EXPECT_EQ(pes.pecOffset, 95);
    // graphicsStart lands at 628, one byte past the end of the 532-byte PEC block that starts at
    // 95.
    EXPECT_EQ(pes.graphicsStart, 95 + 533);
}

}  // namespace
