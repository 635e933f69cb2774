// Lengths with units, colours and transform lists.
#include <gtest/gtest.h>

#include "engine/svg/pugisvg.h"
#include "support/LogRecorder.h"

namespace {

struct LengthCase {
    const char* text;
    int viewport;
    float expected;
};

// Results are in tenths of a millimetre. Unitless values and px stay as written; mm multiplies by
// 10; 1in is 254, and so are 72pt and 6pc; em counts 20 and ex counts 10. A percent is taken of
// the viewport (50% of 300 is 150). Text after a known unit is ignored. Exponents, leading spaces,
// unknown units and empty text give 0.
TEST(Lengths, UnitsComeOutInTenthsOfAMillimetre) {
    const LengthCase cases[] = {
        {"12", 0, 12},   {"12px", 0, 12},     {"10mm", 0, 100},   {"1.5cm", 0, 150},
        {"1in", 0, 254}, {"72pt", 0, 254},    {"6pc", 0, 254},    {"2em", 0, 40},
        {"2ex", 0, 20},  {"50%", 300, 150},   {"10mmx", 0, 100},  {"1e2", 0, 0},
        {" 5", 0, 0},    {"5furlongs", 0, 0}, {"-3.5", 0, -3.5f}, {"", 0, 0},
    };
    for (const LengthCase& c : cases) {
        EXPECT_NEAR(pugisvg_parse_length(c.text, c.viewport), c.expected, 1e-3) << c.text;
    }
}

struct ColourCase {
    const char* text;
    uint32_t expected;
};

TEST(Colours, KnownFormsAreRead) {
    const ColourCase cases[] = {
        {"#ABC", 0xAABBCC},
        {"#abc", 0xAABBCC},
        {"#12aB9f", 0x12AB9F},
        {"rgb(0,128,255)", 0x0080FF},
        {"rgb(10%,50%,100%)", 0x197FFF},
        {"none", pugisvg_TRANSPARENT},
        // Components beyond a byte stay within their own channel.
        {"rgb(300,0,-5)", 0xFF0000},
    };
    for (const ColourCase& c : cases) {
        // The starting value 0x123456 shows whether a form changed the colour or left it alone.
        uint32_t colour = 0x123456;
        pugisvg_parse_color(c.text, &colour);
        EXPECT_EQ(colour, c.expected) << c.text;
    }
}

TEST(Colours, UnknownFormsKeepTheInheritedColour) {
    // A trailing space, non-hex digits, a missing component or letters in rgb() all leave the
    // colour unchanged.
    const char* texts[] = {"url(#gradient)", "#fff ", "#ggg", "rgb(1,2)", "rgb(a,b,c)"};
    for (const char* text : texts) {
        uint32_t colour = 0x123456;
        pugisvg_parse_color(text, &colour);
        EXPECT_EQ(colour, 0x123456u) << text;
    }
    // References to gradients are not resolved, but they are no unknown syntax.
    testing_support::LogRecorder recorder;
    uint32_t colour = 0;
    pugisvg_parse_color("url(#gradient)", &colour);
    EXPECT_FALSE(recorder.contains("need color lookup table"));
}

TEST(Colours, NamesAskForALookupTable) {
    testing_support::LogRecorder recorder;
    uint32_t colour = 0x123456;
    // Colour names are not read: the colour is kept and the missing lookup table is logged.
    pugisvg_parse_color("red", &colour);
    EXPECT_EQ(colour, 0x123456u);
    EXPECT_TRUE(recorder.contains("pugisvg_parse_color: need color lookup table"));
}

struct Point {
    float x, y;
};

// Applies the affine matrix with a, c, e forming the x row and b, d, f the y row, the same order
// as SVG's matrix(a b c d e f).
Point apply(const pugisvg_matrix& m, Point p) {
    return {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f};
}

struct TransformCase {
    const char* text;
    Point in;
    Point out;
};

TEST(Transforms, ComposeWithTheFirstAppliedLast) {
    // For "translate(10,20) scale(2)", (1,1) is scaled to (2,2) and then moved to (12,22);
    // swapping the order gives (11,21)×2 = (22,42). Rotating (20,10) by 90 degrees about (10,10)
    // gives (10,20). skewX(45) adds y·tan 45 to x.
    const TransformCase cases[] = {
        {"translate(10,20) scale(2)", {1, 1}, {12, 22}},
        {"scale(2) translate(10,20)", {1, 1}, {22, 42}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"rotate ( 90 , 10 , 10 )", {20, 10}, {10, 20}},
        {"translate(5)", {0, 0}, {5, 0}},
        {"scale(2,3)", {1, 1}, {2, 3}},
        {"matrix(1 0 0 1 7 8)", {1, 1}, {8, 9}},
        {"skewX(45)", {0, 1}, {1, 1}},
        {"skewY(45)", {1, 0}, {1, 1}},
        // Leading white space, unknown names and a missing parenthesis end the list.
        {" scale(2)", {1, 1}, {1, 1}},
        {"translate(1,1) wobble(3) scale(5)", {0, 0}, {1, 1}},
        {"translate(1,1) scale(5", {0, 0}, {1, 1}},
    };
    for (const TransformCase& c : cases) {
        // The cases that stop at once expect points unchanged, so a default-constructed matrix
        // maps each point to itself.
        pugisvg_matrix m;
        std::string text = c.text;
        pugisvg_parse_transform(text, m);
        const Point out = apply(m, c.in);
        EXPECT_NEAR(out.x, c.out.x, 1e-4) << c.text;
        EXPECT_NEAR(out.y, c.out.y, 1e-4) << c.text;
    }
}

}  // namespace
