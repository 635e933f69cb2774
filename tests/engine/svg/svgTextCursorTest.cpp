// Number reading of the attribute text cursor against strtof, which it
// must match in value, length read and refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/svg/svgTextCursor.h"

namespace {

uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// What the cursor must do, computed the plain way: strtof after the white
// space, finite results only.
void expectReadsAsStrtof(const std::string& text) {
    SCOPED_TRACE("\"" + text + "\"");
    const char* start = text.c_str();
    while (*start != '\0' && std::isspace(static_cast<unsigned char>(*start))) ++start;
    char* stop = nullptr;
    const float expected = std::strtof(start, &stop);
    const bool expectRead = stop != start && std::isfinite(expected);

    svgTextCursor cursor(text);
    float value = 12345.0f;
    const bool read = cursor.readFloat(value);
    ASSERT_EQ(read, expectRead);
    if (read) {
        EXPECT_EQ(bitsOf(value), bitsOf(expected)) << value << " vs " << expected;
        EXPECT_EQ(cursor.here(), stop);
    } else {
        EXPECT_EQ(value, 12345.0f);
    }
}

TEST(svgTextCursor, NumbersReadAsStrtofReadsThem) {
    const char* const texts[] = {
        "0", "-0", "+0", "12", "-12.5", "+3.25", ".5", "-.5", "5.", "1e3", "1E-3", "1e+3", "2.5e", "2.5e+",
        "7e-x", "1.2.3", "-", "+", ".", "e5", "", "   ", "  \t\n 42", "3,4", "3-4", "1e-3-2", "0x1p3",
        "-0X10", "0x", "0xg", "+0x1", "inf", "-infinity", "nan", "NaN(1)", "1e39", "-1e39", "1e-39", "1e-46",
        "1e-50", "3.4028235e38", "3.4028236e38", "1.17549435e-38", "0.1", "0.30000000000000004",
        // Halfway cases of float rounding and a long mantissa.
        "16777217", "16777219", "0.0000000000000000000000000000000000000000000014012984643248170",
        "123456789012345678901234567890.123456789", "1.00000005960464477539062500000001"};
    for (const char* text : texts) expectReadsAsStrtof(text);
}

TEST(svgTextCursor, RandomPathNumbersReadAsStrtofReadsThem) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> magnitude(-30, 30);
    std::uniform_int_distribution<int> digits(1, 12);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, magnitude(rng)) * (i % 2 ? -1 : 1);
        std::snprintf(text, sizeof(text), i % 3 ? "%.*g" : "%.*f", digits(rng), i % 3 ? value : value / 1e20);
        expectReadsAsStrtof(text);
        if (HasFatalFailure()) return;
    }
}

TEST(svgTextCursor, ReadsStopAtTheEndOfTheText) {
    // A cursor over part of a longer text reads the numbers of its part only.
    const std::string text = "1.5 -2e1,.25";
    svgTextCursor cursor(text);
    float a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(cursor.readFloat(a));
    ASSERT_TRUE(cursor.readFloat(b));
    ASSERT_TRUE(cursor.consumeChar(','));
    ASSERT_TRUE(cursor.readFloat(c));
    EXPECT_FALSE(cursor.readFloat(d));
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, -20.0f);
    EXPECT_EQ(c, 0.25f);
    EXPECT_TRUE(cursor.atEnd());
}

}  // namespace
