// Stitch-glyph text objects: the pack of a font and size from the run-long
// cache, composed and decoded into the object's blocks.
#include <gtest/gtest.h>

#include "engine/design/PESData.h"
#include "engine/lettering/SmartFontPack.h"
#include "LetteringFixtures.h"
#include "StitchGlyphFixtures.h"
#include "support/LogRecorder.h"

using lettering_test::StitchPackPrefs;

// Font index n names the folder VORNFONT_ with n + 1 in three digits, so 0 gives 001 and 36 gives
// 037. The size folder is looked up per font rather than printed from the index: size 0 gives 04
// for font 2 but 00 for font 36, and size 3 of font 0 gives 10.
TEST(StitchText, PackPathsComeFromTheFontTables) {
    EXPECT_EQ(SmartFontPack_path(0, 3), "VORN_FONTS/VORNFONT_001/10/stitch.pack");
    EXPECT_EQ(SmartFontPack_path(2, 0), "VORN_FONTS/VORNFONT_003/04/stitch.pack");
    EXPECT_EQ(SmartFontPack_path(36, 0), "VORN_FONTS/VORNFONT_037/00/stitch.pack");
    // The recorder starts only here, so it catches just the two lookups that fall outside the
    // tables; each of those returns an empty path.
    testing_support::LogRecorder recorder;
    EXPECT_EQ(SmartFontPack_path(37, 0), "");
    EXPECT_EQ(SmartFontPack_path(0, 10), "");
    EXPECT_TRUE(recorder.contains("outside the font tables"));
}

TEST(StitchText, FirstObjectLoadsThePackAndLaterOnesShareIt) {
    StitchPackPrefs prefs;
    PESData first;
    first.parameter.setType(PESData::ObjectVector);
    first.parameter.colorIndex = 6;
    {
        testing_support::LogRecorder recorder;
        first.createFont("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 Hello", 0, 0, 0, 0);
        EXPECT_TRUE(recorder.contains("total # of fonts cached"));
    }
    // Sewing text turns a vector object into a stitch-text object.
    EXPECT_EQ(first.parameter.type, PESData::ObjectStitchText);
    ASSERT_FALSE(first.blocks.empty());
    EXPECT_EQ(first.blocks[0].colorIndex, 7);
    EXPECT_GT(first.stitchCount, 100);
    EXPECT_TRUE(first.parameter.visible);

    PESData second;
    testing_support::LogRecorder recorder;
    // Same font and size as the first object, and no cache log this time: the pack loaded for the
    // first object is reused across objects.
    second.createFont("AB", 0, 0, 0, 0);
    EXPECT_FALSE(recorder.contains("total # of fonts cached"));
    EXPECT_FALSE(second.blocks.empty());

    // No glyph of the text: the stitches stay and the object hides.
    const size_t before = second.blocks[0].stitches.size();
    second.createFont("\u00E9", 0, 0, 0, 0);
    EXPECT_FALSE(second.parameter.visible);
    EXPECT_EQ(second.blocks[0].stitches.size(), before);
    second.createFont("A", 0, 0, 0, 0);
    EXPECT_TRUE(second.parameter.visible);
}

TEST(StitchText, MissingPackLogsOnceAndLeavesTheObject) {
    StitchPackPrefs prefs;
    PESData object;
    object.parameter.setType(PESData::ObjectStitchText);
    testing_support::LogRecorder recorder;
    // Exactly one log line: the failed load of the pack path, which a missing pack does not make
    // an error beyond that line, and the object keeps its visibility and empty blocks.
    object.createFont("AB", 36, 0, 0, 0);  // font 36 has no sizes
    ASSERT_EQ(recorder.lines().size(), 1u) << recorder.text();
    EXPECT_TRUE(recorder.contains("SmartFontPack: load pack VORN_FONTS/VORNFONT_037/00/stitch.pack fail"));
    EXPECT_TRUE(object.parameter.visible);
    EXPECT_TRUE(object.blocks.empty());
    recorder.clear();
    // A second request for the same missing pack does not try the load again, and it hides the
    // object.
    object.createFont("AB", 36, 0, 0, 0);
    EXPECT_FALSE(recorder.contains("load pack"));
    EXPECT_FALSE(object.parameter.visible);
}

TEST(StitchText, ComposedThaiTextRendersForALook) {
    StitchPackPrefs prefs;
    PESData object;
    object.createFont("\u0E1B\u0E35\u0E48 \u0E01\u0E33 \u0E0D\u0E38 Hello", 0, 0, 0, 0);
    ASSERT_FALSE(object.blocks.empty());
    // Only the save is checked; the picture at 600 by 200 is for a person to look at.
    EXPECT_TRUE(lettering_test::saveStitchesPNG(object, "lettering_stitch_glyph_text.png", 600, 200));
}
