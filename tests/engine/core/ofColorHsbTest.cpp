#include <gtest/gtest.h>

#include <limits>

#include "engine/core/ofColor.h"

namespace {

using Color8 = ofColor_<unsigned char>;

void expectRgba(const Color8& c, int r, int g, int b, int a) {
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

struct HsbCase {
    Color8 colour;
    float hue, saturation, brightness;
};

// The primaries and secondaries sit at sixths of limit() and come back
// unchanged through setHsb.
TEST(ofColorHsb, PrimariesRoundTrip) {
    const HsbCase cases[] = {
        {Color8(255, 0, 0, 255), 0, 255, 255},   {Color8(255, 255, 0, 255), 42.5f, 255, 255},
        {Color8(0, 255, 0, 255), 85, 255, 255},  {Color8(0, 255, 255, 255), 127.5f, 255, 255},
        {Color8(0, 0, 255, 255), 170, 255, 255}, {Color8(255, 0, 255, 255), 212.5f, 255, 255},
        {Color8(128, 128, 128, 255), 0, 0, 128}, {Color8(0, 0, 0, 255), 0, 0, 0},
    };
    for (const HsbCase& c : cases) {
        float hue = -1, saturation = -1, brightness = -1;
        c.colour.getHsb(hue, saturation, brightness);
        EXPECT_EQ(hue, c.hue);
        EXPECT_EQ(saturation, c.saturation);
        EXPECT_EQ(brightness, c.brightness);
        EXPECT_EQ(Color8::fromHsb(hue, saturation, brightness, 255), c.colour);
    }
}

TEST(ofColorHsb, GetHsbOfMixedColours) {
    float hue, saturation, brightness;
    Color8(200, 100, 50, 255).getHsb(hue, saturation, brightness);
    EXPECT_FLOAT_EQ(hue, 14.166667f);
    EXPECT_EQ(saturation, 191.25f);
    EXPECT_EQ(brightness, 200);

    Color8(10, 20, 30, 255).getHsb(hue, saturation, brightness);
    EXPECT_EQ(hue, 148.75f);
    EXPECT_EQ(saturation, 170);
    EXPECT_EQ(brightness, 30);
    // p and q come out a hair below 10 and 20 and truncate.
    expectRgba(Color8::fromHsb(148.75f, 170, 30, 255), 9, 19, 30, 255);
}

// Hues are read on a circle of limit() with one extra sector: limit() up to
// 7/6 limit() repeats the first sector, anything outside leaves r, g, b.
TEST(ofColorHsb, SeventhSectorAndHuesOutside) {
    expectRgba(Color8::fromHsb(255, 255, 255, 255), 255, 0, 0, 255);
    expectRgba(Color8::fromHsb(297.4f, 255, 255, 255), 255, 254, 0, 255);

    Color8 untouched(1, 2, 3, 4);
    untouched.setHsb(297.5f, 255, 255, 99);
    expectRgba(untouched, 1, 2, 3, 99);  // alpha is still set
    untouched.setHsb(-1, 255, 255, 255);
    expectRgba(untouched, 1, 2, 3, 255);
    untouched.setHsb(1e30f, 255, 255, 255);
    expectRgba(untouched, 1, 2, 3, 255);
    untouched.setHsb(std::numeric_limits<float>::quiet_NaN(), 255, 255, 255);
    expectRgba(untouched, 1, 2, 3, 255);

    expectRgba(Color8::fromHsb(297.5f, 255, 255, 255), 255, 255, 255, 255);  // stays white
}

TEST(ofColorHsb, ShortCutsAndClamping) {
    expectRgba(Color8::fromHsb(100, 0, 200, 255), 200, 200, 200, 255);
    expectRgba(Color8::fromHsb(100, 200, 0, 77), 0, 0, 0, 77);
    expectRgba(Color8::fromHsb(0, 300, 300, 255), 255, 0, 0, 255);
    expectRgba(Color8::fromHsb(0, 127.5f, 255, 255), 255, 127, 127, 255);
}

TEST(ofColorHsb, SingleComponentSetters) {
    EXPECT_EQ(Color8(255, 0, 255, 255).getHueAngle(), 300);
    Color8 c(255, 0, 0, 255);
    c.setHueAngle(120);
    EXPECT_EQ(c.getHue(), 85);
    expectRgba(c, 0, 255, 0, 255);

    Color8 gray(128, 128, 128, 255);
    gray.setHue(0);
    expectRgba(gray, 128, 128, 128, 255);
    gray.setSaturation(255);
    expectRgba(gray, 128, 0, 0, 255);

    Color8 any(12, 200, 99, 31);
    any.setBrightness(0);
    expectRgba(any, 0, 0, 0, 31);
    EXPECT_EQ(Color8(12, 200, 99, 31).getSaturation(), 255 * 188.0f / 200);
}

// Setters keep alpha exactly, also where a float could not hold it.
TEST(ofColorHsb, SettersKeepWideAlphaExactly) {
    ofColor_<int> c(1000, 500, 0, 0);
    c.a = 2147483000;
    c.setSaturation(0);
    EXPECT_EQ(c.a, 2147483000);
    c.setHue(10);
    c.setBrightness(5);
    EXPECT_EQ(c.a, 2147483000);
}

TEST(ofColorHsb, Lightness) {
    EXPECT_EQ(Color8(10, 20, 31, 255).getLightness(), 20.333334f);
    EXPECT_EQ(Color8().getLightness(), 255);
    EXPECT_EQ(ofColor_<int>().getLightness(), 2147483648.0f);
    EXPECT_EQ(ofColor_<unsigned long>().getLightness(), 18446744073709551616.0f);
    EXPECT_FLOAT_EQ(ofColor_<float>(0.1f, 0.2f, 0.3f, 1).getLightness(), 0.2f);
}

TEST(ofColorHsb, WideAndFloatingTypes) {
    // Signed component differences also for unsigned types: h = -0.5 + 6.
    const ofColor_<unsigned int> c(4294967295.0f, 0, 2147483648.0f, 0);
    EXPECT_EQ(c.getHue(), ofColor_<unsigned int>::limit() * 5.5f / 6);

    // The double red is no float value; the test compares it at single precision.
    const ofColor_<double> d(0.1, 0.05, 0, 1);
    EXPECT_FLOAT_EQ(d.getHue(), 1.0f / 12);

    ofColor_<float> f = ofColor_<float>::fromHsb(0.5f, 1, 1, 1);
    EXPECT_EQ(f.r, 0);
    EXPECT_EQ(f.g, 1);
    EXPECT_EQ(f.b, 1);
}

}  // namespace
