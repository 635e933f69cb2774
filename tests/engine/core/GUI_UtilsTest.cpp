/*
 * Pins the behaviour of the string and locale helpers, including empty input, empty delimiters,
 * growing replacements and unknown locale names. The locale tests record log lines to check that
 * only a failed locale lookup warns, once per call.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GUI_Utils.h"
#include "support/LogRecorder.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(GUI_UtilsTest, SplitString) {
    // After the delimiter come two flags: drop empty pieces, then trim each piece.
    EXPECT_EQ(guiSplitString("a=b", "=", false, false), (Pieces{"a", "b"}));
    EXPECT_EQ(guiSplitString("a=", "=", false, false), (Pieces{"a", ""}));
    EXPECT_EQ(guiSplitString("=a==b=", "=", false, false), (Pieces{"", "a", "", "b", ""}));
    EXPECT_EQ(guiSplitString("=a==b=", "=", true, false), (Pieces{"a", "b"}));
    // Trimming strips white space only at the ends of each piece; quotes and inner text stay.
    EXPECT_EQ(guiSplitString(" \"k\" = \"v\" ;", "=", true, true), (Pieces{"\"k\"", "\"v\" ;"}));
    // Pieces are trimmed before empty ones are dropped, so the whitespace-only middle piece
    // vanishes; without dropping it stays as "" (next line).
    EXPECT_EQ(guiSplitString("a = \t\r\n= b", "=", true, true), (Pieces{"a", "b"}));
    EXPECT_EQ(guiSplitString("a = \t= b", "=", false, true), (Pieces{"a", "", "b"}));
    EXPECT_EQ(guiSplitString("a::b:c", "::", false, false), (Pieces{"a", "b:c"}));
    // An empty delimiter returns the whole source as one piece, not even trimmed.
    EXPECT_EQ(guiSplitString(" a b ", "", true, true), (Pieces{" a b "}));
    // An empty source gives one empty piece, which dropping empty pieces removes.
    EXPECT_EQ(guiSplitString("", "=", false, false), (Pieces{""}));
    EXPECT_EQ(guiSplitString("", "=", true, false), (Pieces{}));
}

TEST(GUI_UtilsTest, TrimReplaceAndLowerCase) {
    EXPECT_EQ(guiTrim(" \t\n\v\f\rkey value \r\n", ""), "key value");
    EXPECT_EQ(guiTrim("   ", ""), "");
    EXPECT_EQ(guiTrim("", ""), "");

    std::string text = "\"a\" = \"b\";";
    guiStringReplace(text, "\"", "");
    EXPECT_EQ(text, "a = b;");
    std::string grows = "aXbX";
    // Replacement text is not searched again, so a replacement that holds the search string does
    // not repeat.
    guiStringReplace(grows, "X", "XX");
    EXPECT_EQ(grows, "aXXbXX");

    EXPECT_EQ(guiToLower("PNG.Jpg-1", ""), "png.jpg-1");
    EXPECT_EQ(guiToLower("", ""), "");
}

TEST(GUI_UtilsTest, AnUnknownLocaleFallsBackWithAWarning) {
    testing_support::LogRecorder recorder;
    // Both calls log the same warning line and still work as in the default locale.
    const std::string trimmed = guiTrim("  x ", "no_such_locale.XYZ");
    const std::string lowered = guiToLower("AbC", "no_such_locale.XYZ");
    const std::string out = recorder.text();
    EXPECT_EQ(trimmed, "x");
    EXPECT_EQ(lowered, "abc");
    const std::string line = "GUI_Utils: Couldn't create locale no_such_locale.XYZ using default, C\n";
    EXPECT_EQ(out, line + line);
}

TEST(GUI_UtilsTest, GetLocaleGivesTheNamedOrTheDefaultLocale) {
    testing_support::LogRecorder recorder;
    EXPECT_EQ(getLocale("C").name(), "C");
    // The empty name selects the environment's locale and does not warn.
    const std::locale environment = getLocale("");  // the user's environment
    EXPECT_TRUE(std::isspace('\t', environment));
    EXPECT_TRUE(recorder.lines().empty());

    const std::locale fallback = getLocale("no_such_locale.XYZ");
    EXPECT_EQ(fallback.name(), std::locale().name());
    ASSERT_EQ(recorder.lines().size(), 1u);
    EXPECT_EQ(recorder.lines()[0].level, GUI_LOGLEVEL_WARNING);
    EXPECT_EQ(recorder.lines()[0].text(),
              "GUI_Utils: Couldn't create locale no_such_locale.XYZ using default, C");
}

TEST(GUI_UtilsTest, ToStringGivesTextForCharactersAndAnAddressForOtherPointers) {
    const char* text = "Rotate";
    EXPECT_EQ(guiToString(text), "Rotate");
    const std::u32string wide = U"x";
    const std::u32string* pointer = &wide;
    std::ostringstream address;
    // The expected text is made the same way, by streaming the pointer as a void pointer.
    address << static_cast<const void*>(pointer);
    EXPECT_EQ(guiToString(pointer), address.str());
    EXPECT_EQ(guiToString(pointer).substr(0, 2), "0x");
}

TEST(GUI_UtilsTest, ResourcePath) {
    // The resource folder prefix and a trailing slash are added; an empty name gives just the
    // folder.
    EXPECT_EQ(GUI_GetResourcePath(""), "data/");
    EXPECT_EQ(GUI_GetResourcePath("fonts"), "data/fonts/");
}

}  // namespace
