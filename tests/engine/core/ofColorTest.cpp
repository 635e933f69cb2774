/*
 * Tests ofColor_ across integer and floating component types. limit() is a component's full value:
 * the type's maximum, one above it as a float for wide integers, and 1 for floating types.
 * Construction, conversion between types, hex, arithmetic, clamping, normalising and interpolation
 * are each checked to truncate toward zero and to saturate at the type's range instead of
 * wrapping. Components are compared through expectColor, which takes the expected values in the
 * colour's own type.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/ofColor.h"

namespace {

template <typename T>
void expectColor(const ofColor_<T>& c, T r, T g, T b, T a) {
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

using Color8 = ofColor_<unsigned char>;

TEST(ofColor, Limits) {
    EXPECT_EQ(ofColor_<char>::limit(), 127);
    EXPECT_EQ(Color8::limit(), 255);
    EXPECT_EQ(ofColor_<short>::limit(), 32767);
    EXPECT_EQ(ofColor_<unsigned short>::limit(), 65535);
    // From int up, limit() is compared with a float power of two one above the type's maximum, the
    // float nearest that maximum.
    EXPECT_EQ(ofColor_<int>::limit(), 2147483648.0f);
    EXPECT_EQ(ofColor_<unsigned int>::limit(), 4294967296.0f);
    EXPECT_EQ(ofColor_<long>::limit(), 9223372036854775808.0f);
    EXPECT_EQ(ofColor_<unsigned long>::limit(), 18446744073709551616.0f);
    EXPECT_EQ(ofColor_<float>::limit(), 1);
    EXPECT_EQ(ofColor_<double>::limit(), 1);
}

// The default colour is opaque white; limit() of the wide integer types is
// one above their maximum and must saturate, not overflow.
TEST(ofColor, DefaultIsFullInEveryType) {
    expectColor<unsigned char>(Color8(), 255, 255, 255, 255);
    expectColor<char>(ofColor_<char>(), 127, 127, 127, 127);
    expectColor<short>(ofColor_<short>(), 32767, 32767, 32767, 32767);
    expectColor<unsigned short>(ofColor_<unsigned short>(), 65535, 65535, 65535, 65535);
    const int intMax = std::numeric_limits<int>::max();
    expectColor<int>(ofColor_<int>(), intMax, intMax, intMax, intMax);
    const unsigned uintMax = std::numeric_limits<unsigned>::max();
    expectColor<unsigned>(ofColor_<unsigned>(), uintMax, uintMax, uintMax, uintMax);
    const long longMax = std::numeric_limits<long>::max();
    expectColor<long>(ofColor_<long>(), longMax, longMax, longMax, longMax);
    const unsigned long ulongMax = 18446744073709551615ul;
    expectColor<unsigned long>(ofColor_<unsigned long>(), ulongMax, ulongMax, ulongMax, ulongMax);
    expectColor<float>(ofColor_<float>(), 1, 1, 1, 1);
    expectColor<double>(ofColor_<double>(), 1, 1, 1, 1);
}

TEST(ofColor, ConstructionTruncatesTowardZero) {
    // 255.7f truncates to 255 rather than reaching 256. Two arguments give a gray with alpha, and
    // a colour plus a number keeps its r, g, b with a new alpha.
    expectColor<unsigned char>(Color8(12.9f, 0.99f, 255.7f, 255), 12, 0, 255, 255);
    expectColor<unsigned char>(Color8(100, 30), 100, 100, 100, 30);
    expectColor<unsigned char>(Color8(Color8(1, 2, 3, 4), 200), 1, 2, 3, 200);
    // Truncation is toward zero, so -12.9f becomes -12, not -13.
    expectColor<short>(ofColor_<short>(-12.9f, 0, 0, 1), -12, 0, 0, 1);
    expectColor<float>(ofColor_<float>(2, -1, 0.5f, 1), 2, -1, 0.5f, 1);  // nothing clamped

    Color8 c;
    c.set(7.5f, 8, 9, 10);
    expectColor<unsigned char>(c, 7, 8, 9, 10);
    c.set(33, 44);
    expectColor<unsigned char>(c, 33, 33, 33, 44);
    c.set(Color8(1, 2, 3, 4));
    expectColor<unsigned char>(c, 1, 2, 3, 4);
}

// Values outside a type's range saturate instead of wrapping or overflowing.
TEST(ofColor, OutOfRangeValuesSaturate) {
    // Each component saturates on its own: -20 goes to 0, 300 and 1e20f go to 255, and NaN goes to
    // 0.
    expectColor<unsigned char>(Color8(-20, 300, 1e20f, std::numeric_limits<float>::quiet_NaN()), 0, 255, 255,
                               0);
    expectColor<char>(ofColor_<char>(-500, 500, -128.5f, 127.9f), -128, 127, -128, 127);
    // 2147483520.0f is exactly representable and below 2^31, so it survives unchanged, while 3e9f
    // saturates to the maximum.
    expectColor<int>(ofColor_<int>(-1e20f, 3e9f, 2147483520.0f, 0), std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max(), 2147483520, 0);
    expectColor<unsigned long>(ofColor_<unsigned long>(-1, 1e30f, 0, 0), 0, 18446744073709551615ul, 0, 0);
}

// Plain char is signed for the colour whatever the platform's char is.
TEST(ofColor, CharIsSigned) {
    const ofColor_<char> c(-5, 0, 0, 127);
    EXPECT_EQ(static_cast<signed char>(c.r), -5);
    // getBrightness gives 0 here, which needs r read as -5 rather than as a large unsigned value.
    EXPECT_EQ(c.getBrightness(), 0);
    ofColor_<char> clamped = c;
    clamped.clamp();
    EXPECT_EQ(static_cast<signed char>(clamped.r), 0);
    EXPECT_EQ(clamped.a, 127);
}

TEST(ofColor, HexOf8BitColour) {
    const Color8 magenta = Color8::fromHex(0xFF00FF, 255);
    expectColor<unsigned char>(magenta, 255, 0, 255, 255);
    EXPECT_EQ(magenta.getHex(), 0xFF00FF);
    // getHex packs only r, g and b; alpha 0 does not show.
    EXPECT_EQ(Color8(1, 2, 3, 0).getHex(), 0x010203);

    // Bits 24 to 31 are ignored, alpha comes from the argument.
    for (int alpha : {0, 77, 255}) {
        Color8 high;
        high.setHex(static_cast<int>(0xAB123456u), static_cast<float>(alpha));
        EXPECT_EQ(high, Color8::fromHex(0x123456, static_cast<float>(alpha)));
        EXPECT_EQ(high.a, alpha);
    }
}

TEST(ofColor, HexOfOtherTypesGoesThroughEightBits) {
    ofColor_<short> s;
    s.setHex(0xFFFFFF, 32767);
    // Hex goes through 8-bit components, and 0xFF comes back as 32766, the same value the direct
    // conversion of 8-bit 255 gives below.
    expectColor<short>(s, 32766, 32766, 32766, 32767);

    ofColor_<float> f;
    f.setHex(0xFF0000, 1);
    expectColor<float>(f, 1, 0, 0, 1);

    // The float colour is clamped first: 2 becomes 0xFF, -1 becomes 0x00, and 0.5 × 255 = 127.5
    // truncates to 0x7F.
    EXPECT_EQ(ofColor_<float>(2, -1, 0.5f, 1).getHex(), 0xFF007F);
    EXPECT_EQ(ofColor_<unsigned short>::fromHex(0x808080, 65535).getHex(), 0x808080);
}

TEST(ofColor, ConversionBetweenTypesTruncates) {
    const Color8 from8bit(255, 255, 255, 255);
    EXPECT_EQ(ofColor_<short>(from8bit).r, 32766);
    EXPECT_EQ(ofColor_<int>(from8bit).r, std::numeric_limits<int>::max());

    // 2^30 is half of int's limit() of 2^31, so blue maps to 127.5 and truncates to 127, while
    // INT_MAX maps to 255.
    expectColor<unsigned char>(Color8(ofColor_<int>(2147483647, 0, 1073741824, 2147483647)), 255, 0, 127,
                               255);

    const Color8 fromChar(ofColor_<char>(63, 64, 127, 0));
    // char components scale by 255/127 and truncate: 63 gives 126.5 → 126, 64 gives 128.5 → 128,
    // and 127 gives 255.
    EXPECT_EQ(fromChar.r, 126);
    EXPECT_EQ(fromChar.g, 128);
    EXPECT_EQ(fromChar.b, 255);

    // Float sources are clamped to 0..1 first.
    expectColor<unsigned char>(Color8(ofColor_<float>(2, -1, 0.5f, 1)), 255, 0, 127, 255);

    // Double sources multiply at double precision.
    expectColor<unsigned short>(ofColor_<unsigned short>(ofColor_<double>(1, 0.5, 0, 1)), 65535, 32767, 0,
                                65535);

    ofColor_<float> assigned;
    assigned = Color8(51, 102, 0, 255);
    // 51 and 102 out of 255 give 0.2 and 0.4 only within float rounding, hence FLOAT_EQ. Alpha 255
    // becomes exactly 1.
    EXPECT_FLOAT_EQ(assigned.r, 0.2f);
    EXPECT_FLOAT_EQ(assigned.g, 0.4f);
    EXPECT_EQ(assigned.a, 1);
}

TEST(ofColor, AssigningAValueGivesOpaqueGray) {
    ofColor_<float> f(0, 0, 0, 0);
    // A single value sets r, g and b and makes alpha limit(): 1 for float, 255 for 8 bits.
    f = 0.5f;
    expectColor<float>(f, 0.5f, 0.5f, 0.5f, 1);
    Color8 c(0, 0, 0, 0);
    c = 100;
    expectColor<unsigned char>(c, 100, 100, 100, 255);
}

TEST(ofColor, ComparisonAndIndexing) {
    Color8 c(1, 2, 3, 4);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[1], 2);
    EXPECT_EQ(c[2], 3);
    EXPECT_EQ(c[3], 4);
    // An index past 3, here 7, yields r.
    EXPECT_EQ(&c[7], &c.r);
    c[2] = 9;
    EXPECT_EQ(c.b, 9);
    const Color8& constant = c;
    EXPECT_EQ(&constant[3], &c.a);

    EXPECT_NE(Color8(1, 2, 3, 4), Color8(1, 2, 3, 5));
    EXPECT_EQ(Color8(1, 2, 3, 4), Color8(1, 2, 3, 4));
    const ofColor_<float> nan(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1);
    // A NaN red makes a colour unequal to itself.
    EXPECT_FALSE(nan == nan);
}

// ---- clamped arithmetic, clamping and interpolation

TEST(ofColor, ClampedComponentOperations) {
    EXPECT_EQ(clampedAdd<unsigned char>(200, 100), 255);
    EXPECT_EQ(clampedSubtract<unsigned char>(50, 100), 0);
    // The sum 10.7 truncates back to 10.
    EXPECT_EQ(clampedAdd<unsigned char>(10, 0.7f), 10);
    EXPECT_EQ(clampedMultiply<unsigned char>(101, 1.5f), 151);
    // Division by zero saturates a nonzero component to 255 and leaves 0 at 0.
    EXPECT_EQ(clampedDivide<unsigned char>(7, 0.0f), 255);
    EXPECT_EQ(clampedDivide<unsigned char>(0, 0.0f), 0);
    EXPECT_EQ(clampedAdd<float>(0.5f, 0.75f), 1);
    EXPECT_EQ(clampedSubtract<float>(0.2f, 0.5f), 0);
    EXPECT_EQ(clampedAdd<int>(2000000000, 2000000000), std::numeric_limits<int>::max());
}

TEST(ofColor, ArithmeticLeavesAlpha) {
    expectColor<unsigned char>(Color8(100, 200, 0, 50) / 0.5f, 200, 255, 0, 50);
    // Colour products scale by the other component over 255: 200 × 128 / 255 ≈ 100.4 → 100. Alpha
    // stays 40 even though the other alpha is 255.
    expectColor<unsigned char>(Color8(200, 100, 50, 40) * Color8(128, 255, 0, 255), 100, 100, 0, 40);
    // Division is the inverse: 100 / (128/255) ≈ 199.2 → 199, 100 / 0 saturates to 255, and 0 / 0
    // gives 0.
    expectColor<unsigned char>(Color8(100, 100, 0, 255) / Color8(128, 0, 0, 255), 199, 255, 0, 255);
    expectColor<unsigned char>(Color8(200, 50, 0, 9) + Color8(100, 25, 1, 200), 255, 75, 1, 9);
    expectColor<unsigned char>(Color8(200, 50, 0, 9) - Color8(100, 75, 1, 200), 100, 0, 0, 9);
    expectColor<unsigned char>(Color8(10, 250, 0, 9) + 10.0f, 20, 255, 10, 9);
    expectColor<unsigned char>(Color8(10, 250, 0, 9) - 10.0f, 0, 240, 0, 9);
    expectColor<unsigned char>(Color8(101, 10, 200, 9) * 1.5f, 151, 15, 255, 9);

    const Color8 colour(17, 99, 230, 5);
    // White multiplies as identity, and its alpha of 0 does not reach the result.
    EXPECT_EQ(colour * Color8(255, 255, 255, 0), colour);  // multiplying by white

    Color8 compound(100, 100, 100, 100);
    EXPECT_EQ(&(compound += 1.0f), &compound);
    EXPECT_EQ(compound, Color8(101, 101, 101, 100));

    const ofColor_<float> sum =
        ofColor_<float>(0.5f, 0.5f, 0.5f, 1) + ofColor_<float>(0.75f, 0.75f, 0.75f, 1);
    expectColor<float>(sum, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ((ofColor_<float>(0.8f, 0, 0, 1) * ofColor_<float>(0.5f, 0, 0, 1)).r, 0.4f);
}

TEST(ofColor, NormalizeInvertClamp) {
    // Normalising scales r, g, b so the largest reaches limit(). 100 → 255 is a factor of 2.55, so
    // 50 → 127.5 → 127. Alpha is untouched, and black stays black.
    expectColor<unsigned char>(Color8(100, 50, 0, 200).getNormalized(), 255, 127, 0, 200);
    expectColor<unsigned char>(Color8(1, 2, 3, 9).getNormalized(), 85, 170, 255, 9);
    expectColor<unsigned char>(Color8(0, 0, 0, 255).getNormalized(), 0, 0, 0, 255);
    expectColor<unsigned char>(Color8(0, 100, 255, 10).getInverted(), 255, 155, 0, 10);

    expectColor<float>(ofColor_<float>(0.2f, 0.1f, 0, 1).getNormalized(), 1, 0.5f, 0, 1);
    expectColor<float>(ofColor_<float>(0, 0, 0, 1).getNormalized(), 0, 0, 0, 1);
    // Clamping a floating colour also brings alpha into 0..1.
    expectColor<float>(ofColor_<float>(1.5f, -0.25f, 0.5f, 2).getClamped(), 1, 0, 0.5f, 1);
    expectColor<double>(ofColor_<double>(1.5, -0.25, 0.5, 2).getClamped(), 1, 0, 0.5, 1);
    // 40000 has already saturated to 32767 on construction; clamping then lifts -5 and alpha -1 to
    // 0.
    expectColor<short>(ofColor_<short>(-5, 40000, 7, -1).getClamped(), 0, 32767, 7, 0);

    for (int v = 0; v < 256; v += 15) {
        const Color8 c(v, 255 - v, v / 2, v);
        EXPECT_EQ(c.getClamped(), c);
    }
}

TEST(ofColor, Lerp) {
    // Half of 255 is 127.5, which truncates; alpha is interpolated as well.
    expectColor<unsigned char>(Color8(0, 0, 0, 0).getLerped(Color8(255, 255, 255, 255), 0.5f), 127, 127, 127,
                               127);
    // t below 0 extrapolates: 100 + (-0.5) × 100 = 50.
    expectColor<unsigned char>(Color8(100, 100, 100, 100).getLerped(Color8(200, 200, 200, 200), -0.5f), 50,
                               50, 50, 50);
    const Color8 a(10, 20, 30, 40);
    const Color8 b(50, 60, 70, 80);
    EXPECT_EQ(a.getLerped(b, 0), a);
    EXPECT_EQ(a.getLerped(b, 1), b);
    // Extrapolating beyond the range saturates.
    expectColor<unsigned char>(a.getLerped(b, 10), 255, 255, 255, 255);
    // From b toward a at t = 10, 50 - 10 × 40 = -350 saturates to 0. The line before gives 10 + 10
    // × 40 = 410 → 255.
    expectColor<unsigned char>(b.getLerped(a, 10), 0, 0, 0, 0);
    // Double colours interpolate at double precision.
    ofColor_<double> target;
    target.r = 0.1;
    const ofColor_<double> d = ofColor_<double>(0, 0, 0, 0).getLerped(target, 0.5f);
    // 0.1 × 0.5 in double equals the literal 0.05 exactly; going through float would miss it.
    EXPECT_EQ(d.r, 0.05);
}

}  // namespace
