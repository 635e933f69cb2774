/*
 * Checks the wkBuffer byte container: little-endian number writers, length-prefixed strings, line
 * splitting on CR, LF and NUL, copying and resizing, and reading from and writing to standard
 * streams. Two helpers turn a buffer into plain values, one as a vector of bytes and one as its
 * lines, walked with the Lines range and its Line iterators. Each test builds its own buffers and
 * streams, so no state is shared between tests and they can run in any order. Most expectations
 * are exact byte vectors, so every byte of output is checked, not only its length.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/wkBuffer.h"

namespace {

// Copies through begin and end, so expectations compare exact unsigned byte values, embedded zeros
// included.
std::vector<unsigned char> bytesOf(const wkBuffer& buffer) {
    return std::vector<unsigned char>(buffer.begin(), buffer.end());
}

std::vector<std::string> linesOf(const std::string& content) {
    wkBuffer buffer(content);
    std::vector<std::string> lines;
    wkBuffer::Lines range = buffer.getLines();
    // Walks the range by hand with prefix increment; dereferencing a Line gives the line as a
    // string.
    for (wkBuffer::Line line = range.begin(); line != range.end(); ++line) {
        lines.push_back(*line);
    }
    return lines;
}

using Bytes = std::vector<unsigned char>;

TEST(wkBufferTest, LittleEndianWritersByteForByte) {
    wkBuffer buffer;
    // Written low byte first: 0x12345678 becomes 78 56 34 12.
    buffer.appendU32(0x12345678u);
    buffer.appendU16(0xABCD);
    // -2 in 16-bit two's complement is 0xFFFE, stored as FE FF.
    buffer.appendS16(-2);
    buffer.appendU8(7);
    // A count writes that many copies: with the single byte before, four 0x07 in all; counts 0 and
    // -1 write nothing, as the expected bytes show.
    buffer.appendU8(7, 3);
    buffer.appendU8(9, 0);
    buffer.appendU8(9, -1);
    // 1.0f is the IEEE 754 pattern 0x3F800000, stored as 00 00 80 3F.
    buffer.append(1.0f);
    // The overload chosen by the argument type sets the width: int and unsigned take 4 bytes,
    // short and unsigned short take 2.
    buffer.append(static_cast<int>(-2));
    buffer.append(0x01020304u);
    buffer.append(static_cast<short>(-3));
    buffer.append(static_cast<unsigned short>(0x0102));
    EXPECT_EQ(bytesOf(buffer),
              (Bytes{0x78, 0x56, 0x34, 0x12, 0xCD, 0xAB, 0xFE, 0xFF, 0x07, 0x07, 0x07, 0x07, 0x00, 0x00,
                     0x80, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFD, 0xFF, 0x02, 0x01}));
}

TEST(wkBufferTest, PlainAndLengthPrefixedStrings) {
    const std::string exactly255(255, 'x');
    const std::string long300 = std::string(255, 'y') + std::string(45, 'z');
    struct Case {
        std::string input;
        Bytes prefix8;   // appendPESString's length field
        Bytes prefix16;  // appendPESString2's length field
        size_t kept;     // bytes of the string that follow
    };
    // Both prefixes hold the length capped at 255, one byte or two little-endian bytes; a 256- or
    // 300-character input keeps only its first 255 bytes.
    const std::vector<Case> cases = {
        {"", {0x00}, {0x00, 0x00}, 0},           {"abc", {0x03}, {0x03, 0x00}, 3},
        {exactly255, {0xFF}, {0xFF, 0x00}, 255}, {std::string(256, 'w'), {0xFF}, {0xFF, 0x00}, 255},
        {long300, {0xFF}, {0xFF, 0x00}, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.size());
        // The first kept bytes of the input are what must follow the length field.
        const Bytes kept(c.input.begin(), c.input.begin() + static_cast<long>(c.kept));
        wkBuffer one;
        one.appendPESString(c.input.c_str());
        Bytes expected = c.prefix8;
        expected.insert(expected.end(), kept.begin(), kept.end());
        EXPECT_EQ(bytesOf(one), expected);

        wkBuffer two;
        two.appendPESString2(c.input.c_str());
        expected = c.prefix16;
        expected.insert(expected.end(), kept.begin(), kept.end());
        EXPECT_EQ(bytesOf(two), expected);
    }
    wkBuffer plain;
    // appendString writes no length and no terminator; the empty string adds nothing.
    plain.appendString("abc");
    plain.appendString("");
    EXPECT_EQ(plain.getText(), "abc");
}

TEST(wkBufferTest, LineSplittingTable) {
    const std::string nul(1, '\0');
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    // A final line break ends the last line without adding an empty one; CR, LF and CR LF each end
    // a line, while LF CR is two breaks. A NUL that is the last byte is dropped but its line still
    // counts ("\0" gives one empty line); a NUL anywhere else stays in the line text.
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"abc" + nul, {"abc"}},
        {nul, {""}},
        {"a" + nul + "b", {"a" + nul + "b"}},
        {"a" + nul + "\n", {"a" + nul}},
        {"a\n" + nul, {"a", ""}},
    };
    for (const Case& c : cases) {
        // The printed form escapes CR, LF and NUL, so a failing case can be told apart.
        SCOPED_TRACE(::testing::PrintToString(c.content));
        EXPECT_EQ(linesOf(c.content), c.lines);
    }
}

TEST(wkBufferTest, LineRecordsCompareByPlaceAndKnowTheEnd) {
    wkBuffer buffer(std::string("a\n\nb"));
    wkBuffer::Lines range = buffer.getLines();
    wkBuffer::Line line = range.begin();
    EXPECT_EQ(line.asString(), "a");
    EXPECT_EQ(line->size(), 1u);
    // Postfix increment returns the old position, which still reads "a".
    wkBuffer::Line before = line++;
    EXPECT_EQ(*before, "a");
    EXPECT_EQ(*line, "");
    EXPECT_FALSE(line.empty());  // a blank line inside the range
    ++line;
    EXPECT_EQ(*line, "b");
    ++line;
    // Past the last line the iterator reports empty and equals the range's end.
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(line == range.end());
    EXPECT_TRUE(range.end().empty());

    std::vector<std::string> walked;
    // Lines also works with a range-for loop, each element a string.
    for (const std::string& text : buffer.getLines()) {
        walked.push_back(text);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "", "b"}));
}

TEST(wkBufferTest, ContentOperations) {
    const char raw[] = {'a', '\0', 'b'};
    // Built from pointer and length, the buffer keeps the embedded NUL; both getText and the
    // string conversion give all 3 bytes.
    wkBuffer buffer(raw, sizeof(raw));
    EXPECT_EQ(buffer.getText(), std::string(raw, 3));
    EXPECT_EQ(static_cast<std::string>(buffer).size(), 3u);

    wkBuffer copy = buffer;
    // setall fills every byte of the copy; the original is unchanged, so copies do not share
    // storage.
    copy.setall('z');
    EXPECT_EQ(copy.getText(), "zzz");
    EXPECT_EQ(buffer.getText(), std::string(raw, 3));

    // Growing pads with zero bytes: 3 bytes become 5, the new 2 being 0.
    buffer.resize(5);
    EXPECT_EQ(bytesOf(buffer), (Bytes{'a', 0, 'b', 0, 0}));
    // After allocate(1) the text is just the first byte.
    buffer.allocate(1);
    EXPECT_EQ(buffer.getText(), "a");
    // A zero-length append changes nothing.
    buffer.append("", 0);
    buffer.append(std::string("bc"));
    EXPECT_EQ(buffer.getText(), "abc");
    EXPECT_EQ(std::string(buffer.rbegin(), buffer.rend()), "cba");
    // Assigning a string replaces all content.
    buffer = std::string("xy");
    EXPECT_EQ(buffer.getText(), "xy");
    buffer.clear();
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(buffer.getText(), "");
}

TEST(wkBufferTest, ReadsStreamsInChunks) {
    std::string content;
    // 2500 bytes span more than two 1024-byte chunks; i*7 wraps through every byte value and
    // starts with a NUL.
    for (int i = 0; i < 2500; ++i) {
        content.push_back(static_cast<char>(i * 7));
    }
    std::istringstream stream(content);
    wkBuffer buffer(std::string("old"));
    // set replaces the old content rather than appending, and reports success.
    EXPECT_TRUE(buffer.set(stream, 1024));
    EXPECT_EQ(buffer.getText(), content);

    std::istringstream shortStream("abc");
    // A chunk of 2 on 3 bytes still reads everything.
    wkBuffer small(shortStream, 2);
    EXPECT_EQ(small.getText(), "abc");

    // A chunk of 0 bytes would loop for ever; it reads byte by byte instead.
    std::istringstream zeroChunk("xyz");
    wkBuffer zero;
    EXPECT_TRUE(zero.set(zeroChunk, 0));
    EXPECT_EQ(zero.getText(), "xyz");

    std::istringstream bad("abc");
    bad.setstate(std::ios::badbit);
    // A bad stream fails and leaves the buffer empty, not holding the old text.
    EXPECT_FALSE(buffer.set(bad, 1024));
    EXPECT_EQ(buffer.size(), 0u);

    std::istringstream ended("abc");
    ended.setstate(std::ios::eofbit);
    // A stream already at end succeeds and gives an empty buffer.
    EXPECT_TRUE(buffer.set(ended, 1024));
    EXPECT_EQ(buffer.size(), 0u);

    std::istringstream viaOperator("hello");
    viaOperator >> buffer;
    EXPECT_EQ(buffer.getText(), "hello");

    // A stream read part way takes the rest from where it stands.
    std::istringstream started(content);
    // Skips the first 1000 bytes, so only the remaining 1500 should be read.
    started.ignore(1000);
    EXPECT_TRUE(buffer.set(started, 1024));
    EXPECT_EQ(buffer.getText(), content.substr(1000));

    // A stream that cannot tell its length (a pipe) comes in chunks.
    struct ForwardOnly : std::stringbuf {
        explicit ForwardOnly(const std::string& text) : std::stringbuf(text) {}
        // Both seeks fail, so the stream cannot report its size and must be read until it ends.
        pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return -1; }
        pos_type seekpos(pos_type, std::ios_base::openmode) override { return -1; }
    } pipe(content);
    std::istream piped(&pipe);
    // 2500 bytes in chunks of 1000 end with a partial chunk of 500, which must also be kept.
    EXPECT_TRUE(buffer.set(piped, 1000));
    EXPECT_EQ(buffer.getText(), content);
}

TEST(wkBufferTest, WritesStreams) {
    wkBuffer buffer(std::string("a\0b", 3));
    std::ostringstream out;
    // writeTo and operator<< each write all 3 bytes, NUL included, so the output holds them twice.
    EXPECT_TRUE(buffer.writeTo(out));
    out << buffer;
    EXPECT_EQ(out.str(), std::string("a\0ba\0b", 6));

    std::ostringstream bad;
    bad.setstate(std::ios::badbit);
    // Writing to a bad stream reports failure.
    EXPECT_FALSE(buffer.writeTo(bad));
}

}  // namespace
