// TrueType outlines: shaping, kerning, mark offsets, the outline cache and
// the UTF-8 walk.
#include <SDL_error.h>
#include <gtest/gtest.h>

#include <string>

#include "LetteringFixtures.h"
#include "StitchGlyphFixtures.h"
#include "engine/lettering/FTSVGFont.h"
#include "engine/lettering/FTSVGUTF8Iterator.h"

using lettering_test::PathList;

// A's advance is taken from the width of the box of "A" drawn alone, and V's left bearing from the
// left edge of V drawn alone. Unkerned, V in "AV" would begin at their sum. Requiring it to begin
// more than 5 units further left shows the pair was pulled together.
TEST(FTSVGFont, KerningMovesVCloserToA) {
    FTSVG::Font font;
    ASSERT_TRUE(font.load(lettering_test::kDejaVu, 450));
    PathList av(font.getStringAsShapes("AV", false, 0));
    ASSERT_EQ(av.size(), 2u);
    const int advanceA = font.getStringBoundingBox("A", 0, 0).w;
    const float bearingV = font.getCharacterAsShapes('V').getBoundingBox().getMinX();
    EXPECT_LT(av[1].getBoundingBox().getMinX(), advanceA + bearingV - 5);
}

TEST(FTSVGFont, SpaceAddsNoPathButMovesThePen) {
    FTSVG::Font font;
    ASSERT_TRUE(font.load(lettering_test::kDejaVu, 100));
    // "A B" gives two paths, the same count as "AB", so the space adds none. At size 100 its width
    // still pushes B more than 20 units to the right.
    PathList spaced(font.getStringAsShapes("A B", false, 0));
    PathList tight(font.getStringAsShapes("AB", false, 0));
    ASSERT_EQ(spaced.size(), 2u);
    EXPECT_GT(spaced[1].getBoundingBox().getMinX(), tight[1].getBoundingBox().getMinX() + 20);
    // Glyphs stand on the line y = ascent.
    EXPECT_NEAR(spaced[0].getBoundingBox().getMaxY(), font.getAscenderHeight(), 1);
}

// A default-built font is not loaded, so shaping returns no paths and sets the SDL error.
TEST(FTSVGFont, EmptyTextOrClosedFontGivesZeroWidthError) {
    FTSVG::Font font;
    EXPECT_TRUE(font.getStringAsShapes("AB", false, 0).empty());
    EXPECT_STREQ(SDL_GetError(), "Text has zero width");
    ASSERT_TRUE(font.load(lettering_test::kDejaVu, 100));
    // The error is cleared first so the next check proves that empty text sets the message itself,
    // rather than leaving the earlier one.
    SDL_ClearError();
    EXPECT_TRUE(font.getStringAsShapes("", false, 0).empty());
    EXPECT_STREQ(SDL_GetError(), "Text has zero width");
    // A failed load on a font that was loaded leaves it closed, with an ascender of zero.
    EXPECT_FALSE(font.load("/no/such/font.ttf", 100));
    EXPECT_FALSE(font.isLoaded());
    EXPECT_EQ(font.getAscenderHeight(), 0);
}

TEST(FTSVGFont, ThaiMarksStackWithoutOverlapping) {
    FTSVG::Font font;
    ASSERT_TRUE(font.load(lettering_test::kGaruda, 200));
    PathList syllable(font.getStringAsShapes("\u0E1B\u0E34\u0E48", false, 0));  // PO PLA, SARA I, MAI EK
    ASSERT_EQ(syllable.size(), 3u);
    const guiRectangle consonant = syllable[0].getBoundingBox();
    const guiRectangle vowel = syllable[1].getBoundingBox();
    const guiRectangle tone = syllable[2].getBoundingBox();
    // Boxes grow downward (y is smaller higher up), so the tone's bottom at or above the vowel's
    // top, with one unit of slack, puts it wholly above the vowel.
    EXPECT_LE(tone.getMaxY(), vowel.getMinY() + 1);  // the tone sits on the vowel
    EXPECT_LT(vowel.getMaxY(), consonant.getMaxY());
    EXPECT_LT(vowel.getMinX(), consonant.getMaxX());  // over the consonant, not after it
}

TEST(FTSVGFont, SecondCallCopiesEveryOutlineFromTheCache) {
    FTSVG::Font font;
    ASSERT_TRUE(font.load(lettering_test::kDejaVu, 100));
    PathList first(font.getStringAsShapes("ABBA", false, 0));
    // "ABBA" holds two distinct letters, so two outlines are loaded. The second call loads none.
    EXPECT_EQ(font.getOutlineLoads(), 2);
    PathList second(font.getStringAsShapes("ABBA", false, 0));
    EXPECT_EQ(font.getOutlineLoads(), 2);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0].getCommands().size(), first[0].getCommands().size());
    FTSVG::Font copy;
    copy = font;  // shares the opened font, copies the cache
    PathList third(copy.getStringAsShapes("AB", false, 0));
    // The copy reports no loads: both letters come from the cache it copied.
    EXPECT_EQ(copy.getOutlineLoads(), 0);
    font.close();
    PathList afterClose(copy.getStringAsShapes("A", false, 0));  // the copy keeps the font open
    EXPECT_EQ(afterClose.size(), 1u);
}

TEST(FTSVGUTF8Iterator, ReplacesInvalidBytes) {
    // The text is split into two literals because "\xFFB" would be read as one hex escape. The bad
    // byte becomes U+FFFD and decoding goes on with B.
    FTSVG::UTF8Iterator text(
        "A\xFF"
        "B\u0E01");
    std::vector<uint32_t> codes(text.begin(), text.end());
    EXPECT_EQ(codes, (std::vector<uint32_t>{0x41, 0xFFFD, 0x42, 0x0E01}));
    FTSVG::UTF8Iterator ascii("abc");
    std::string reversed;
    // Reverse iteration walks the code points from the last to the first.
    for (auto it = ascii.rbegin(); it != ascii.rend(); ++it) reversed += static_cast<char>(*it);
    EXPECT_EQ(reversed, "cba");
}
