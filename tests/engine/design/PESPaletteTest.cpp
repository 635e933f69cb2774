/*
 * Checks the palette lookups. Indices outside the palette give a grey fallback and the "Default
 * (005)" name and code. Known indices give their names and colours. The version-5 thread records
 * come straight from rows of pes5threadCode.
 */
#include "engine/design/PESPalette.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(PESPalette, IndicesOutsideThePaletteUseTheFallback) {
    // These indices lie outside 1 to 64, the range the record test walks below.
    for (int index : {0, 65, -1, 255}) {
        const SDL_Color c = getEmbroideryColor(index);
        EXPECT_EQ(c.r, 168);
        EXPECT_EQ(c.g, 168);
        EXPECT_EQ(c.b, 168);
        EXPECT_EQ(c.a, 255);
        EXPECT_STREQ(getEmbroideryColorName(index), "Default (005)");
        EXPECT_STREQ(getEmbroideryCatalogNumber(index), "005");
        EXPECT_EQ(getPES5ThreadRecord(index)[0], 0);
    }
}

TEST(PESPalette, NamesCodesAndAlpha) {
    EXPECT_STREQ(getEmbroideryColorName(62), "Applique material");
    EXPECT_STREQ(getEmbroideryColorName(20), "Black (900)");
    EXPECT_STREQ(getEmbroideryColorName(46), "Wisteria Violet (607)");
    // The thread entry keeps alpha 0 for index 5, while the colour getter reports it opaque.
    EXPECT_EQ(getPESThread(5).color.a, 0);
    EXPECT_EQ(getEmbroideryColor(5).a, 255);
    const char* red = getEmbroideryColorName(5);
    const char* blue = getEmbroideryColorName(2);
    EXPECT_STREQ(red, "Red (800)");
    EXPECT_STREQ(blue, "Blue (405)");
    // Asking twice for index 5 returns the very same pointer, not just equal text.
    EXPECT_EQ(getEmbroideryColorName(5), red);  // the same slot for the same index
}

TEST(PESPalette, Version5ThreadRecords) {
    for (int p = 1; p <= 64; p++) {
        const uint8_t* r = getPES5ThreadRecord(p);
        // Record p is row p - 1 of the table. Its first byte repeats p, and byte 56 is zero.
        ASSERT_EQ(r, pes5threadCode[p - 1]);
        EXPECT_EQ(r[0], p);
        EXPECT_EQ(r[56], 0);
    }
    // The table has a 65th row identical to the 64th.
    EXPECT_EQ(pes5threadCode[64], pes5threadCode[63]);
    // Colours where the record differs from the palette.
    const uint8_t* teal = getPES5ThreadRecord(3);
    EXPECT_EQ(teal[53], 0);
    EXPECT_EQ(teal[54], 135);
    const uint8_t* red = getPES5ThreadRecord(5);
    EXPECT_EQ(red[53], 237);
    EXPECT_EQ(red[55], 31);
    // Entries 62 and 63 share the dashed line in row 4 only.
    const uint8_t* a = getPES5ThreadRecord(62);
    const uint8_t* b = getPES5ThreadRecord(63);
    // Bytes 1 to 52 are taken as rows of six, so row (i - 1) / 6 is 4 for i = 25 to 30. Both
    // entries match everywhere, and only row 4 may be nonzero.
    for (int i = 1; i <= 52; i++) {
        EXPECT_EQ(a[i], b[i]);
        const int row = (i - 1) / 6;
        if (row != 4) {
            EXPECT_EQ(a[i], 0) << i;
        }
    }
    EXPECT_EQ(a[1 + 4 * 6], 0x8E);  // columns 1..3 and 7 set
    // Only two entries of pes5extraCode are pinned here.
    EXPECT_EQ(pes5extraCode[2], 0x2E);
    EXPECT_EQ(pes5extraCode[43], 0x11);
}

}  // namespace
