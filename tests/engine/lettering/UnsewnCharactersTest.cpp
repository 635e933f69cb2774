// Which characters of a name a font cannot sew, asked of a scalable font and
// of a stitch-glyph pack the same way: letters the font lacks are named, each
// once and in text order; spaces, invisible characters and Thai marks the
// font sews are not.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LetteringFixtures.h"
#include "StitchGlyphFixtures.h"
#include "engine/lettering/OXSF_Reader.h"
#include "engine/lettering/StitchPack.h"
#include "engine/lettering/UnsewnCharacters.h"

namespace {

using Characters = std::vector<uint32_t>;

// The scalable fixture font lacks 'X' and every non-Latin, non-Thai letter;
// the pack holds only the letters of kPackCharacters (and the tail-less YO YING).
TEST(UnsewnCharacters, ScalableFontsAndStitchPacksNameTheLettersTheyLack) {
    struct Case {
        const char* text;
        Characters scalable;
        Characters pack;
    };
    const Case cases[] = {
        {"ABBA", {}, {}},
        {"XAVIER", {'X'}, {'X', 'I', 'E', 'R'}},
        {"X X X", {'X'}, {'X'}},
        {"\u306F\u306A\u3053", {0x306F, 0x306A, 0x3053}, {0x306F, 0x306A, 0x3053}},            // Japanese
        {"Al \u306F\u306A\u306F", {0x306F, 0x306A}, {0x306F, 0x306A}},                           // mixed
        {"\u0E01\u0E33", {}, {}},                                                                  // SARA AM: NIKHAHIT, SARA AA
        {"\u0E0D\u0E38\u0E1B\u0E34\u0E48", {}, {}},                                              // marks over and under
        {"\u0E01\u0E36", {}, {0x0E36}},                                                           // SARA UE not in the pack
        {"B\u200BA\tB\xEF\xBB\xBF", {}, {}},                                                      // invisible characters
        {"", {}, {}},
    };
    ASSERT_FALSE(lettering_test::fixtureFolder().empty());
    OXSF_Reader font(lettering_test::defaultFont().c_str());
    lettering_test::StitchPackPrefs prefs;
    StitchPack pack;
    pack.loadPack(lettering_test::kMainPack);
    ASSERT_TRUE(pack.hasData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(font.unsewnCharacters(c.text), c.scalable);
        EXPECT_EQ(pack.unsewnCharacters(c.text), c.pack);
    }
    EXPECT_FALSE(font.hasQueryFailed());
}

// A Thai letter is sewn with other glyphs in some places: it counts as
// missing when the font lacks those, not the glyph of its own code.
TEST(UnsewnCharacters, ThaiLettersNeedTheGlyphsTheyAreSewnWith) {
    struct Case {
        const char* text;
        std::set<uint32_t> lacking;  // everything else is held
        Characters missing;
    };
    const Case cases[] = {
        {"\u0E01\u0E33", {0x0E4D}, {0x0E33}},          // SARA AM without NIKHAHIT
        {"\u0E01\u0E33", {0x0E33}, {}},                // nor needs its own code
        {"\u0E0D\u0E38", {0xF70F}, {0x0E0D}},          // YO YING over SARA U: the tail-less form
        {"\u0E0D\u0E32", {0xF70F}, {}},                // elsewhere: its own
        {"\u0E10\u0E39", {0xF700}, {0x0E10}},          // THO THAN over SARA UU
        {"\u0E10\u0E39", {0x0E10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto held = [&c](uint32_t code) { return c.lacking.count(code) == 0; };
        EXPECT_EQ(Lettering_unsewnCharacters(c.text, held), c.missing);
    }
}

TEST(UnsewnCharacters, ListsTheCharactersForAMessage) {
    EXPECT_EQ(Lettering_characterList({0x306F, 0x306A, 0x3053}), "\u306F \u306A \u3053");
    EXPECT_EQ(Lettering_characterList({'X'}), "X");
    EXPECT_EQ(Lettering_characterList({0xD800}), "\uFFFD");  // no character at all
    EXPECT_EQ(Lettering_characterList({}), "");
}

}  // namespace
