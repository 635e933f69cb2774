/*
 * Checks the free text helpers of GUI_Utils: splitting and joining, search and replace, trimming
 * and case, number parsing that reads a leading part and falls back to zero, hex and binary
 * conversions, printf-style formatting and the documents folder lookup. Each test calls the
 * functions directly and compares exact results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GUI_Utils.h"

using Pieces = std::vector<std::string>;

TEST(guiSplitString, CutsTrimsAndDrops) {
    // With both flags off the text is cut at every delimiter and nothing is removed.
    EXPECT_EQ(guiSplitString("k=v=w", "=", false, false), (Pieces{"k", "v", "w"}));
    // Both flags on trims each piece and drops empty ones, so " a ; b " gives "a" and "b".
    EXPECT_EQ(guiSplitString(" a ; b ", ";", true, true), (Pieces{"a", "b"}));
    // An empty delimiter does not cut: the whole text comes back as one piece.
    EXPECT_EQ(guiSplitString("abc", "", true, true), (Pieces{"abc"}));
    // With the third flag off, pieces between adjacent delimiters and after a trailing one stay as
    // empty strings.
    EXPECT_EQ(guiSplitString("a,,b,", ",", false, false), (Pieces{"a", "", "b", ""}));
    // Setting only the third flag drops those empty pieces.
    EXPECT_EQ(guiSplitString("a,,b,", ",", true, false), (Pieces{"a", "b"}));
    // The single-character split_string drops empty pieces at the start, in the middle and at the
    // end.
    EXPECT_EQ(split_string(",,a,,b,", ','), (Pieces{"a", "b"}));
    EXPECT_EQ(guiJoinString({"a", "b", "c"}, ", "), "a, b, c");
    // Joining an empty list gives an empty string with no separator.
    EXPECT_EQ(guiJoinString({}, ", "), "");
}

TEST(guiStringHelpers, SearchReplaceTrimAndCase) {
    std::string spaced = "a b c";
    guiStringReplace(spaced, " ", "%20");
    EXPECT_EQ(spaced, "a%20b%20c");
    std::string doubled = "aaa";
    // Searching resumes after the inserted text, so replacing "a" with "aa" turns three letters
    // into six rather than matching its own output.
    guiStringReplace(doubled, "a", "aa");
    EXPECT_EQ(doubled, "aaaaaa");
    // The suffix test is case-sensitive; lowering the text first makes it match.
    EXPECT_FALSE(guiIsStringEndsWith("x.PES", ".pes"));
    EXPECT_TRUE(guiIsStringEndsWith(guiToLower("x.PES", ""), ".pes"));
    // A suffix longer than the text gives false.
    EXPECT_FALSE(guiIsStringEndsWith("s", ".pes"));
    EXPECT_TRUE(guiIsStringStartsWith("#PES0001", "#PES"));
    // An empty needle counts as found.
    EXPECT_TRUE(guiIsStringInString("abc", ""));
    // Matches are counted without overlap: "aa" is found at 0 and 2, giving 2 rather than 3.
    EXPECT_EQ(guiStringTimesInString("aaaa", "aa"), 2);
    // Tab, carriage return and newline are all trimmed; an empty string stays empty.
    EXPECT_EQ(guiTrim("\tx \r\n", ""), "x");
    EXPECT_EQ(guiTrim("", ""), "");
    EXPECT_EQ(guiTrimFront("  x ", ""), "x ");
    EXPECT_EQ(guiTrimBack("  x ", ""), "  x");
    // An empty string counts as all digits; one non-digit makes it false.
    EXPECT_TRUE(guiStringIsDigits(""));
    EXPECT_FALSE(guiStringIsDigits("12a"));
    // Only ASCII letters change case; the two bytes above 127 pass through unchanged.
    EXPECT_EQ(guiToUpper("abc\xC3\xA9", ""), "ABC\xC3\xA9");
    // As resolved here, isspace counts carriage return but not vertical tab.
    EXPECT_TRUE(isspace('\r'));
    EXPECT_FALSE(isspace('\v'));
}

TEST(guiConversions, ReadWhatFitsAndZeroOtherwise) {
    // The longest leading number is read and the rest ignored; with no leading number the result
    // is 0.
    EXPECT_EQ(guiToInt("12abc"), 12);
    EXPECT_EQ(guiToInt("abc"), 0);
    // Leading blanks are skipped and a sign is read.
    EXPECT_EQ(guiToInt(" -7"), -7);
    EXPECT_EQ(guiToInt(""), 0);
    // A hex prefix is not understood, so "0x1A" yields 0.
    EXPECT_EQ(guiToInt("0x1A"), 0);
    // Values beyond int clamp to INT_MAX or INT_MIN instead of wrapping.
    EXPECT_EQ(guiToInt("99999999999"), INT_MAX);
    EXPECT_EQ(guiToInt("-99999999999"), INT_MIN);
    EXPECT_EQ(guiToInt64("99999999999"), 99999999999LL);
    // Trailing units are ignored: "2.50mm" reads 2.5, and text with no number reads 0.
    EXPECT_FLOAT_EQ(guiToFloat("2.50mm"), 2.5f);
    EXPECT_FLOAT_EQ(guiToFloat("mm"), 0.0f);
    EXPECT_DOUBLE_EQ(guiToDouble("1e3"), 1000.0);
    // TRUE matches regardless of case, a nonzero number counts as true, and other words are false.
    EXPECT_TRUE(guiToBool("TRUE"));
    EXPECT_FALSE(guiToBool("false"));
    EXPECT_TRUE(guiToBool("3"));
    EXPECT_FALSE(guiToBool("zero"));
    // Leading blanks are skipped before the character is taken.
    EXPECT_EQ(guiToChar("  q"), 'q');
}

TEST(guiConversions, HexAndBinaryRoundTrip) {
    // Each byte becomes two lower-case hex digits, and guiHexToString reverses it.
    EXPECT_EQ(guiToHex("abc"), "616263");
    EXPECT_EQ(guiHexToString("616263"), "abc");
    EXPECT_EQ(guiHexToInt("ff"), 255);
    EXPECT_EQ(guiHexToChar("41"), 'A');
    // The hex text is read as the bit pattern of a float, not as a number.
    EXPECT_FLOAT_EQ(guiHexToFloat("3f800000"), 1.0f);
    // Each byte becomes eight bits, most significant first: 'A' is 65, 01000001.
    EXPECT_EQ(guiToBinary("A"), "01000001");
    // Every eight bits make one character, so sixteen bits give two.
    EXPECT_EQ(guiBinaryToString("0100000101000010"), "AB");
    EXPECT_EQ(guiBinaryToInt("101"), 5u);
    EXPECT_FLOAT_EQ(guiBinaryToFloat("00111111100000000000000000000000"), 1.0f);
}

TEST(guiFormatting, PrintfWholeAndFixedPoint) {
    // %03d pads 7 to 007, %-4s pads ab to four columns, and 1.005 is stored as a double just under
    // 1.005, so %.2f gives 1.00.
    EXPECT_EQ(guiVAArgsToString("%03d|%-4s|%.2f", 7, "ab", 1.005), "007|ab  |1.00");
    const std::string longText(12000, 'x');
    // A 12000-character argument must come back whole, so the result is not cut to any shorter
    // length.
    EXPECT_EQ(guiVAArgsToString("%s!", longText.c_str()), longText + "!");
    // A null format yields an empty string.
    EXPECT_EQ(guiVAArgsToString(nullptr), "");
    // The second argument is the number of decimals: 2.5 with one is "2.5", 1.0 with two is
    // "1.00", and 3.7 with none rounds to "4".
    EXPECT_EQ(guiToString<float>(2.5f, 1), "2.5");
    EXPECT_EQ(guiToString<float>(1.0f, 2), "1.00");
    EXPECT_EQ(guiToString<float>(3.7f, 0), "4");
}

TEST(GUI_getDocumentDirectory, IsTheHomeDocumentsFolder) {
    const std::string documents = GUI_getDocumentDirectory();
    // The toolkit's documents folder must end in /Documents and match what
    // PES_getDocumentDirectory returns.
    EXPECT_TRUE(guiIsStringEndsWith(documents, "/Documents"));
    EXPECT_EQ(documents, std::string(PES_getDocumentDirectory()));
}
