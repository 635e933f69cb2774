/*
 * Tests the ofUTF8 helpers and ofTextConverter on ASCII mixed with U+0E01 (three bytes) and
 * U+1F600 (four bytes). It covers validation, repair, counting, stepping with and without an end
 * bound, the iterator, and conversions among UTF-8, UTF-16 and UTF-32. Failures are checked
 * through both the returned value and the exact line written to stderr. Each CaptureStderr and
 * GetCapturedStderr pair brackets the calls whose log it checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ofUTF8.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Three bytes long, so stepping over it moves a pointer by 3 while counting one code point.
const std::string kKoKai = "\xE0\xB8\x81";            // U+0E01
const std::string kReplacementMark = "\xEF\xBF\xBD";  // U+FFFD

TEST(ofUTF8, EmptyText) {
    // Capturing here checks that none of these calls writes anything for empty input.
    CaptureStderr();
    EXPECT_TRUE(ofUTF8::isValid(""));
    EXPECT_EQ(ofUTF8::distance(""), 0);
    EXPECT_FALSE(ofUTF8::startsWithBOM(""));
    EXPECT_EQ(ofUTF8::repair(""), "");
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(ofUTF8, ByteOrderMark) {
    EXPECT_TRUE(ofUTF8::startsWithBOM("\xEF\xBB\xBFtext"));
    EXPECT_TRUE(ofUTF8::startsWithBOM("\xEF\xBB\xBF"));
    // A byte order mark needs all three bytes; a two-byte prefix is not one.
    EXPECT_FALSE(ofUTF8::startsWithBOM("\xEF\xBB"));
    EXPECT_FALSE(ofUTF8::startsWithBOM("ab"));
    const std::string text =
        "\xEF\xBB\xBF"
        "a";
    EXPECT_TRUE(ofUTF8::startsWithBOM(ofUTF8::beginPtr(text), ofUTF8::endPtr(text)));
}

TEST(ofUTF8, IsValidLogsTheValidPart) {
    EXPECT_TRUE(ofUTF8::isValid("a" + kKoKai + "b"));

    CaptureStderr();
    EXPECT_FALSE(ofUTF8::isValid("ab" + kKoKai +
                                 "\xFF"
                                 "cd"));
    // The string form logs the text up to the first bad byte, here "ab" plus U+0E01. The pointer
    // form below logs no valid part.
    EXPECT_EQ(GetCapturedStderr(),
              "ofUTF8::isValid - detected invalid UTF8 - valid part: ab" + kKoKai + ": \n");

    const std::string bad = "x\xC0\x80";
    CaptureStderr();
    EXPECT_FALSE(ofUTF8::isValid(ofUTF8::beginPtr(bad), ofUTF8::endPtr(bad)));
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::isValid - detected invalid UTF8: \n");
}

TEST(ofUTF8, Repair) {
    EXPECT_EQ(ofUTF8::repair("a\xFF"
                             "b"),
              "a" + kReplacementMark + "b");
    // Passing kInvalidCodePoint gives the same U+FFFD as the default replacement.
    EXPECT_EQ(ofUTF8::repair("a\xFF"
                             "b",
                             ofUTF8::kInvalidCodePoint),
              "a" + kReplacementMark + "b");
    EXPECT_EQ(ofUTF8::repair("a\xFF"
                             "b",
                             0x3F),
              "a?b");

    std::string valid = "a" + kKoKai;
    // repairInPlace returns the string it was given and leaves valid text as it was.
    EXPECT_EQ(&ofUTF8::repairInPlace(valid), &valid);
    EXPECT_EQ(valid, "a" + kKoKai);

    std::string broken =
        "\xFF"
        "z\xFE";
    // Each invalid byte becomes one replacement, at the start and at the end alike.
    ofUTF8::repairInPlace(broken, '#');
    EXPECT_EQ(broken, "#z#");
}

// A replacement that is no code point fails at the first invalid sequence
// and keeps what was repaired before it.
TEST(ofUTF8, RepairWithAnInvalidReplacement) {
    CaptureStderr();
    // 0xD800 is a surrogate, not a code point, so repair stops at \xFF and returns only "ab".
    EXPECT_EQ(ofUTF8::repair("ab\xFF"
                             "c",
                             0xD800),
              "ab");
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::repair : Invalid code point: \n");
}

TEST(ofUTF8, Distance) {
    EXPECT_EQ(ofUTF8::distance("a" + kKoKai + "b"), 3);
    CaptureStderr();
    EXPECT_EQ(ofUTF8::distance("a\xFF"), -1);
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::distance : Invalid UTF-8: \n");
}

TEST(ofUTF8, BoundedSteps) {
    const std::string text = "a" + kKoKai + "b";
    const char* begin = ofUTF8::beginPtr(text);
    const char* end = ofUTF8::endPtr(text);

    const char* position = begin;
    EXPECT_EQ(ofUTF8::getNext(position, end), 'a');
    // getNext returns the code point and moves past it: 1 byte for 'a' plus 3 for U+0E01 leaves
    // position at begin + 4.
    EXPECT_EQ(ofUTF8::getNext(position, end), 0x0E01u);
    EXPECT_EQ(position, begin + 4);
    EXPECT_EQ(ofUTF8::getPrior(position, begin), 0x0E01u);
    EXPECT_EQ(position, begin + 1);

    // These forms return their result instead of moving a position.
    EXPECT_EQ(ofUTF8::get(begin + 1, end), 0x0E01u);
    EXPECT_EQ(ofUTF8::next(begin + 1, end), begin + 4);
    EXPECT_EQ(ofUTF8::prior(begin + 4, begin), begin + 1);

    // The string forms take their bound from the text.
    EXPECT_EQ(ofUTF8::get(text, begin + 4), static_cast<std::uint32_t>('b'));
    EXPECT_EQ(ofUTF8::prior(text, end), begin + 4);
    EXPECT_EQ(ofUTF8::next(text, begin + 4), end);
    // advance counts code points, not bytes: two steps from begin cover 1 + 3 bytes.
    EXPECT_EQ(ofUTF8::advance(text, begin, 2), begin + 4);

    const char* moving = begin;
    EXPECT_EQ(ofUTF8::advance(moving, end, 3), end);
    EXPECT_EQ(moving, end);
    EXPECT_EQ(ofUTF8::advance(moving, end, 0), end);
    // A count of zero or below leaves the position where it is.
    EXPECT_EQ(ofUTF8::advance(moving, end, -2), end);  // never backwards
}

TEST(ofUTF8, BoundedStepsAtTheEndsLogAndFail) {
    const std::string text = "a" + kKoKai;
    const char* begin = ofUTF8::beginPtr(text);
    const char* end = ofUTF8::endPtr(text);

    CaptureStderr();
    const char* position = end;
    // At a bound, stepping returns kInvalidCodePoint, logs "Not enough space" and leaves the
    // position unmoved.
    EXPECT_EQ(ofUTF8::getNext(position, end), ofUTF8::kInvalidCodePoint);
    EXPECT_EQ(position, end);
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::getNext : Not enough space: \n");

    CaptureStderr();
    position = begin;
    EXPECT_EQ(ofUTF8::getPrior(position, begin), ofUTF8::kInvalidCodePoint);
    EXPECT_EQ(position, begin);
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::getPrior : Not enough space: \n");

    CaptureStderr();
    const char* moving = begin;
    // advance past the end returns nullptr but leaves moving at the last position it reached.
    EXPECT_EQ(ofUTF8::advance(moving, end, 5), nullptr);
    EXPECT_EQ(moving, end);  // the last position reached
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::advance : Not enough space: \n");
}

TEST(ofUTF8, FailedForwardStepDoesNotMove) {
    // Only two of the three bytes of U+0E01, so the sequence is cut off.
    const std::string text = "\xE0\xB8";  // a sequence that breaks off
    const char* position = ofUTF8::beginPtr(text);
    CaptureStderr();
    EXPECT_EQ(ofUTF8::getNext(position, ofUTF8::endPtr(text)), ofUTF8::kInvalidCodePoint);
    EXPECT_EQ(position, ofUTF8::beginPtr(text));
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::getNext : Not enough space: \n");

    const std::string invalid = "\xFF";
    CaptureStderr();
    EXPECT_EQ(ofUTF8::get(invalid, ofUTF8::beginPtr(invalid)), ofUTF8::kInvalidCodePoint);
    // get reports through getNext's message, the same as a step does.
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::getNext : Invalid UTF-8: \n");
}

// These forms take no end bound; the text here is valid and every step stays inside it.
TEST(ofUTF8, UncheckedSteps) {
    const std::string text = kKoKai + "z";
    const char* begin = ofUTF8::beginPtr(text);
    EXPECT_EQ(ofUTF8::get(begin), 0x0E01u);
    EXPECT_EQ(ofUTF8::next(begin), begin + 3);
    EXPECT_EQ(ofUTF8::prior(begin + 3), begin);
    EXPECT_EQ(ofUTF8::advance(begin, 2), begin + 4);
    const char* position = begin;
    EXPECT_EQ(ofUTF8::getNext(position), 0x0E01u);
    EXPECT_EQ(ofUTF8::getNext(position), static_cast<std::uint32_t>('z'));
    EXPECT_EQ(ofUTF8::getPrior(position), static_cast<std::uint32_t>('z'));
    EXPECT_EQ(position, begin + 3);
}

TEST(ofUTF8, IteratorWalksAndThrowsOnInvalidText) {
    const std::string text = "a" + kKoKai;
    std::u32string codePoints;
    for (ofUTF8::Iterator it = ofUTF8::begin(text); it != ofUTF8::end(text); ++it) {
        codePoints.push_back(*it);
    }
    // The iterator yields one value per code point, not per byte.
    EXPECT_EQ(codePoints, U"a\u0E01");
    EXPECT_EQ(*ofUTF8::iterator(text), static_cast<std::uint32_t>('a'));

    const std::string invalid = "\xFF";
    // Dereferencing over invalid bytes throws utf8::invalid_utf8 instead of logging.
    EXPECT_THROW(*ofUTF8::begin(invalid), utf8::invalid_utf8);
}

TEST(ofTextConverter, Conversions) {
    EXPECT_EQ(ofTextConverter::toUTF8(std::uint32_t{0x0E01}), kKoKai);
    EXPECT_EQ(ofTextConverter::toUTF8(std::uint32_t{0x1F600}), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ofTextConverter::toUTF8(U"a\u0E01\U0001F600"), "a" + kKoKai + "\xF0\x9F\x98\x80");
    // In UTF-16, U+1F600 is a surrogate pair, which must come out as one four-byte sequence.
    EXPECT_EQ(ofTextConverter::toUTF8(u"a\u0E01\U0001F600"), "a" + kKoKai + "\xF0\x9F\x98\x80");
    EXPECT_EQ(ofTextConverter::toUTF32("a" + kKoKai), U"a\u0E01");
    EXPECT_EQ(ofTextConverter::toUnicode("a" + kKoKai), U"a\u0E01");
    EXPECT_EQ(ofTextConverter::toUTF32(u"x\U0001F600"), U"x\U0001F600");
    EXPECT_EQ(ofTextConverter::toUnicode(u"x\u0E01"), U"x\u0E01");
    EXPECT_EQ(ofTextConverter::toUTF8(std::u32string()), "");
}

TEST(ofTextConverter, ConversionErrorsKeepTheTextBefore) {
    CaptureStderr();
    // A surrogate, or a value above U+10FFFF below, is no code point and yields an empty string.
    EXPECT_EQ(ofTextConverter::toUTF8(std::uint32_t{0xD800}), "");
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::append : Invalid code point: \n");

    CaptureStderr();
    EXPECT_EQ(ofTextConverter::toUTF8(std::uint32_t{0x110000}), "");
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::append : Invalid code point: \n");

    CaptureStderr();
    // Conversion stops at the bad byte and keeps everything decoded before it.
    EXPECT_EQ(ofTextConverter::toUTF32("ab" + kKoKai +
                                       "\xFF"
                                       "cd"),
              U"ab\u0E01");
    EXPECT_EQ(GetCapturedStderr(), "ofTextConverter::toUniChar::toUniString : Invalid UTF-8: \n");

    std::u32string withSurrogate = U"ab";
    withSurrogate.push_back(static_cast<char32_t>(0xDC00));
    withSurrogate += U"c";
    CaptureStderr();
    // A lone low surrogate in UTF-32 ends conversion the same way.
    EXPECT_EQ(ofTextConverter::toUTF8(withSurrogate), "ab");
    EXPECT_EQ(GetCapturedStderr(), "ofTextConverter::toUniChar::toUniString : Invalid code point: \n");

    std::u16string unpaired = u"ab";
    unpaired.push_back(static_cast<char16_t>(0xD800));
    CaptureStderr();
    EXPECT_EQ(ofTextConverter::toUTF8(unpaired), "ab");
    // A high surrogate at the end of UTF-16 text has no partner and ends the conversion.
    EXPECT_EQ(GetCapturedStderr(), "ofTextConverter::toUTF8 : Invalid UTF-16: \n");

    unpaired += u"cd";
    CaptureStderr();
    // Followed by 'c', the high surrogate is still unpaired. toUTF32 stops there too and logs
    // under toUTF8's name.
    EXPECT_EQ(ofTextConverter::toUTF32(unpaired), U"ab");
    EXPECT_EQ(GetCapturedStderr(), "ofTextConverter::toUTF8 : Invalid UTF-16: \n");
}

}  // namespace
