// Foreground extraction: colour space, marks, signatures, progress and the
// cleaned mask.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "engine/trace/CieLab.h"
#include "engine/trace/Siox.h"
#include "engine/trace/SioxImage.h"
#include "support/LogRecorder.h"

namespace {

// Result pixels equal to this value mark background; kept pixels keep their own colour.
constexpr unsigned kFill = 0xFF00FF00;  // green: never in the test pictures

// Records each percent it is given and answers "stop" on call number stopAt. For example, with
// stopAt 3, calls 1 and 2 return true and call 3 returns false.
class RecordingObserver : public SioxObserver {
public:
    bool progress(float percent) override {
        percents.push_back(percent);
        return stopAt < 0 || int(percents.size()) < stopAt;
    }
    std::vector<float> percents;
    int stopAt = -1;  // the call that answers "stop", counting from 1
};

// A picture of one colour, every confidence the same.
SioxImage uniformImage(unsigned width, unsigned height, unsigned colour, float confidence) {
    SioxImage image(width, height);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            image.setPixel(x, y, colour);
            image.setConfidence(x, y, confidence);
        }
    }
    return image;
}

}  // namespace

// White comes out with a and b only near zero, hence the tight tolerance of its own. toRGB has
// alpha 0, so it equals the plain 24-bit input.
TEST(SioxTest, CieLabMatchesTheReferenceValues) {
    struct Case {
        unsigned long rgb;
        float L, A, B, tolerance;
    };
    for (const Case& c :
         {Case{0xFF0000, 53.23f, 80.11f, 67.16f, 0.05f}, Case{0xFFFFFF, 100.0f, 0.005f, -0.010f, 0.003f},
          Case{0x000000, 0.0f, 0.0f, 0.0f, 1e-4f}}) {
        const CieLab lab(c.rgb);
        EXPECT_NEAR(lab.L, c.L, c.tolerance) << std::hex << c.rgb;
        EXPECT_NEAR(lab.A, c.A, c.tolerance) << std::hex << c.rgb;
        EXPECT_NEAR(lab.B, c.B, c.tolerance) << std::hex << c.rgb;
        EXPECT_EQ(lab.count, 0u);
        EXPECT_EQ(lab.toRGB(), c.rgb) << std::hex << c.rgb;  // alpha 0
    }
    EXPECT_FLOAT_EQ(CieLab::diffSq(0x123456, 0x123456), 0.0f);
    EXPECT_NEAR(CieLab::diff(0x000000, 0xFFFFFF), 100.0f, 0.01f);
    // The first argument lands in the top byte. Integer channels are clamped to 0..255, so 300
    // becomes 0xFF and -5 becomes 0. Float channels are scaled by 255 and clamped, so 0.5 becomes
    // 0x80 and 2.0 becomes 0xFF.
    EXPECT_EQ(getRGB(300, -5, 128, 255), 0xFF0080FFu);
    EXPECT_EQ(getRGB(0.0f, 1.0f, 0.5f, 2.0f), 0x00FF80FFu);
}

// A confidence of exactly 0.1 counts as known background and exactly 0.8 as known foreground;
// 0.10001 and 0.79999 count as neither, hence one of each in the log.
TEST(SioxTest, MarksAtExactlyTheLimitsCount) {
    SioxImage image = uniformImage(3, 3, 0x808080, 0.5f);
    image.setConfidence(0, 0, 0.1f);
    image.setConfidence(1, 0, 0.8f);
    image.setConfidence(2, 0, 0.10001f);
    image.setConfidence(0, 1, 0.79999f);
    Siox siox;
    testing_support::LogRecorder recorder;
    const SioxImage result = siox.extractForeground(image, kFill);
    EXPECT_TRUE(recorder.contains("Siox: knownBg:1 knownFg:1"));
    EXPECT_TRUE(result.isValid());
    EXPECT_FALSE(siox.isRunning());
}

// With every confidence at 0.5 there is no background sample, so no signature can be built and the
// result is invalid.
TEST(SioxTest, NoBackgroundMarkIsInvalid) {
    const SioxImage image = uniformImage(4, 4, 0x336699, 0.5f);
    Siox siox;
    testing_support::LogRecorder recorder;
    const SioxImage result = siox.extractForeground(image, kFill);
    EXPECT_FALSE(result.isValid());
    EXPECT_TRUE(recorder.contains("Siox: Signature size is < 1.  Segmentation is impossible"));
}

// With no foreground marks at all, unmarked pixels are decided by their colour distance to the
// background signature, with 34.4064 as the limit.
TEST(SioxTest, BackgroundOnlyDecidesByTheClusterSize) {
    // A gray frame marked background around two unmarked blocks: one close to
    // the gray (squared distance below 34.4064), one far from it.
    const unsigned gray = 0x808080, near = 0x858585, far = 0x80A080;
    ASSERT_LT(CieLab::diffSq(gray, near), 34.4064f);
    ASSERT_GT(CieLab::diffSq(gray, far), 34.4064f);
    SioxImage image = uniformImage(60, 40, gray, 0.0f);
    for (unsigned y = 10; y < 30; ++y) {
        for (unsigned x = 8; x < 52; ++x) {
            // The blocks cover y 10..30; x 8..29 gets the near colour and x 30..51 the far one.
            image.setPixel(x, y, x < 30 ? near : far);
            image.setConfidence(x, y, 0.5f);
        }
    }
    Siox siox;
    const SioxImage result = siox.extractForeground(image, kFill);
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(result.getPixel(15, 20), kFill);  // near: background
    EXPECT_EQ(result.getPixel(40, 20), far);    // far: foreground
    EXPECT_EQ(result.getPixel(2, 2), kFill);
}

// On a 3 by 3 picture, progress goes 10, 30, 30, then one call per pixel rising by 60/9 from 30 to
// about 83.33, then 100.
TEST(SioxTest, SmallPictureReportsProgressAtEveryPixel) {
    SioxImage image = uniformImage(3, 3, 0x202020, 0.5f);
    image.setConfidence(0, 0, 0.0f);
    RecordingObserver observer;
    Siox siox(&observer);
    EXPECT_TRUE(siox.extractForeground(image, kFill).isValid());
    std::vector<float> expected = {10, 30, 30};
    for (int i = 0; i < 9; ++i) expected.push_back(30.0f + 60.0f * float(i) / 9.0f);
    expected.push_back(100);
    EXPECT_EQ(observer.percents, expected);
}

// A stop on the first, a middle or a later call each leaves an invalid result and a log line, and
// the extractor no longer running.
TEST(SioxTest, ObserverCanAbort) {
    SioxImage image = uniformImage(5, 5, 0x202020, 0.0f);
    for (int stopAt : {1, 3, 5}) {
        RecordingObserver observer;
        observer.stopAt = stopAt;
        Siox siox(&observer);
        testing_support::LogRecorder recorder;
        EXPECT_FALSE(siox.extractForeground(image, kFill).isValid());
        EXPECT_TRUE(recorder.contains("Siox: User aborted"));
        EXPECT_FALSE(siox.isRunning());
    }
}

// The fixed seed makes the noise, and so the outcome, repeatable. A red disc of radius 25 lies on
// blue, both with up to 40 of noise per channel, and the kept area must overlap the disc by at
// least 95 percent (intersection over union).
TEST(SioxTest, RedDiscOnNoisyBlueIsKept) {
    constexpr int kSize = 100;
    constexpr double kCentre = 50, kRadius = 25;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(0, 40);
    SioxImage image(kSize, kSize);
    std::vector<bool> disc(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double dx = x + 0.5 - kCentre, dy = y + 0.5 - kCentre;
            const double distance = std::sqrt(dx * dx + dy * dy);
            disc[size_t(y * kSize + x)] = distance <= kRadius;
            if (distance <= kRadius)
                image.setPixel(x, y, 0xFF, 215 + noise(random), noise(random), noise(random));
            else
                image.setPixel(x, y, 0xFF, noise(random), noise(random), 180 + noise(random));
            // The user's marks: a frame of background, a dab of foreground.
            const bool frame = x < 5 || y < 5 || x >= kSize - 5 || y >= kSize - 5;
            // Frame pixels within 5 of the edge are known background, pixels within 8 of the
            // centre are known foreground, and all others are left to be decided.
            image.setConfidence(x, y, frame ? 0.0f : distance < 8 ? 1.0f : 0.5f);
        }
    }
    Siox siox;
    const SioxImage result = siox.extractForeground(image, kFill);
    ASSERT_TRUE(result.isValid());
    int both = 0, either = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const unsigned pixel = result.getPixel(x, y);
            const bool kept = pixel != kFill;
            // Every pixel is its own colour or the fill.
            if (kept) {
                // Kept pixels come back unchanged, alpha included.
                EXPECT_EQ(pixel, image.getPixel(x, y));
            }
            const bool inDisc = disc[size_t(y * kSize + x)];
            both += kept && inDisc;
            either += kept || inDisc;
        }
    }
    EXPECT_GE(double(both) / double(either), 0.95);
}

TEST(SioxTest, PictureAccessorsStayInside) {
    SioxImage image(2, 1);
    image.setPixel(0, 0, 0x80, 0x1FF, 0x02, 0x03);
    // A channel above 0xFF is clipped, so 0x1FF stores as 0xFF; the order is alpha, red, green,
    // blue.
    EXPECT_EQ(image.getPixel(0, 0), 0x80FF0203u);
    testing_support::LogRecorder recorder;
    // Out-of-range writes are ignored and logged; out-of-range reads return 0 and are logged too.
    image.setPixel(2, 0, 0xFFFFFF);
    EXPECT_EQ(image.getPixel(5, 0), 0u);
    image.setConfidence(0, 1, 1.0f);
    EXPECT_EQ(image.getConfidence(0, 3), 0.0f);
    EXPECT_TRUE(recorder.contains("SioxImage: setPixel: out of bounds (2,0)/(2,1)"));
    EXPECT_TRUE(recorder.contains("SioxImage: getPixel: out of bounds (5,0)/(2,1)"));
    EXPECT_TRUE(recorder.contains("SioxImage: setConfidence: out of bounds (0,1)/(2,1)"));
    EXPECT_TRUE(recorder.contains("getConfidence: out of bounds (0,3)/(2,1)"));

    // A picture beyond the size limit allocates nothing: it is invalid and has no pixels.
    const SioxImage refused(20000, 20);
    EXPECT_FALSE(refused.isValid());
    EXPECT_EQ(refused.getPixelCount(), 0u);
}

TEST(SioxTest, WritesBinaryPPM) {
    SioxImage image(2, 1);
    image.setPixel(0, 0, 0xFF010203);
    image.setPixel(1, 0, 0x00FFFEFD);
    const std::string path = std::string(MARUVEL_BINARY_DIR) + "/siox_dump.ppm";
    ASSERT_TRUE(image.writePPM(path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The header "P6 2 1 255\n" is 11 bytes, followed by 3 RGB bytes per pixel with the alpha
    // dropped, for 17 bytes in all.
    EXPECT_EQ(bytes, std::string("P6 2 1 255\n\x01\x02\x03\xff\xfe\xfd", 17));
    // A path in a folder that does not exist makes writePPM return false.
    EXPECT_FALSE(image.writePPM("/nonexistent-folder/siox.ppm"));
    std::remove(path.c_str());
}
