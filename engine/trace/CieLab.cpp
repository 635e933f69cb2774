/*
 * Converts packed sRGB colours to CIE L*a*b* and back, and measures squared distances between
 * them. The constructor linearises each 8-bit channel, maps it to XYZ, divides by the D65 white
 * and applies the L*a*b* companding. toRGB runs these steps in reverse and packs the result
 * through getRGB. The fractional powers come from root tables built once, on first use, and
 * refined by Newton steps.
 */
#include "engine/trace/CieLab.h"

#include <algorithm>
#include <cmath>

namespace {

// Entries sit at multiples of 1/16 from 0 to 1, so both ends of the range have an entry.
constexpr int kRootTableSize = 17;
// The root of 0 would stop Newton's method: entry 0 starts from 1/32.
constexpr double kRootTableFloor = 0.03125;
// The exponent the tables were made with (not exactly one third).
constexpr double kCubeRootExponent = 0.3333;
constexpr double kFifthRootExponent = 0.2;

struct RootTables {
    float cbrt_table[kRootTableSize];
    float qn_table[kRootTableSize];
    RootTables() {
        for (int i = 0; i < kRootTableSize; ++i) {
            const double x = i == 0 ? kRootTableFloor : double(i) / 16.0;
            cbrt_table[i] = float(std::pow(x, kCubeRootExponent));
            qn_table[i] = float(std::pow(x, kFifthRootExponent));
        }
    }
};

const RootTables& rootTables() {
    static const RootTables tables;
    return tables;
}

// The lower sixteenth of x, clamped to the table: x = 0.5 gives 8, and anything at or above 1
// gives 16.
int tableIndex(double x) { return std::clamp(int(16 * x), 0, kRootTableSize - 1); }

// sRGB companding and its inverse.
float linearFromSrgb(float c) {
    // c is a byte over 255 here, so it stays within the [0, 1] that pow24 expects.
    return c > 0.04045 ? float(CieLab::pow24((c + 0.055f) / 1.055f)) : c / 12.92f;
}
float srgbFromLinear(float c) {
    return c > 0.0031308 ? 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f : 12.92f * c;
}

// The L*a*b* companding of one X, Y or Z ratio and its inverse.
constexpr float kLabLinearSlope = 7.787f;
constexpr float kLabLinearOffset = 0.13793103f;  // 16 / 116
constexpr double kLabEpsilon = 0.008856;
// Above the epsilon this takes the cube root, below it a straight line. So v = 0 gives 16/116, and
// black comes out with L = 0.
float labFromRatio(float v) {
    return v > kLabEpsilon ? float(CieLab::cbrt(v)) : kLabLinearSlope * v + kLabLinearOffset;
}
float ratioFromLab(float v) {
    const float cube = v * v * v;
    return cube > kLabEpsilon ? cube : (v - kLabLinearOffset) / kLabLinearSlope;
}

// D65 reference white.
constexpr float kWhiteX = 0.95047f;
constexpr float kWhiteZ = 1.08883f;

// A component of 0..1 as 0..256 truncated; NaN and far-out values clamp.
int componentByte(float c) {
    // For example, c = 0.5 gives 128, and c = 1 gives 256, which getRGB(int) then clamps to 255.
    const float scaled = c * 256.0f;
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 256.0f ? 256 : int(scaled);
}

}  // namespace

double CieLab::cbrt(double x) {
    double a = rootTables().cbrt_table[tableIndex(x)];
    // This is Newton's step for a^3 = x, taken twice from the table entry with no convergence
    // check.
    a = (2.0 * a + x / (a * a)) / 3.0;
    a = (2.0 * a + x / (a * a)) / 3.0;
    return a;
}

double CieLab::qnrt(double x) {
    double a = rootTables().qn_table[tableIndex(x)];
    a = (4.0 * a + x / (a * a * a * a)) / 5.0;
    a = (4.0 * a + x / (a * a * a * a)) / 5.0;
    return a;
}

double CieLab::pow24(double x) {
    // x times x^(1/5) is x^1.2, and squaring it gives x^2.4.
    const double t = x * qnrt(x);
    return t * t;
}

CieLab::CieLab(unsigned long rgb) {
    // The top byte (alpha) is never read.
    const float r = linearFromSrgb(float((rgb >> 16) & 0xFF) / 255.0f);
    const float g = linearFromSrgb(float((rgb >> 8) & 0xFF) / 255.0f);
    const float b = linearFromSrgb(float(rgb & 0xFF) / 255.0f);
    const float x = 0.4124f * r + 0.3576f * g + 0.1805f * b;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = 0.0193f * r + 0.1192f * g + 0.9505f * b;
    const float vx = labFromRatio(x / kWhiteX);
    // Y is not scaled because its reference white is 1. White (r = g = b = 1) gives y = 1, vy = 1
    // and L = 100.
    const float vy = labFromRatio(y);
    const float vz = labFromRatio(z / kWhiteZ);
    L = 116.0f * vy - 16.0f;
    A = 500.0f * (vx - vy);
    B = 200.0f * (vy - vz);
}

float CieLab::operator()(unsigned dim) const {
    switch (dim) {
        case 0:
            return L;
        case 1:
            return A;
        case 2:
            return B;
        default:
            return 0;
    }
}

void CieLab::add(const CieLab& other) {
    count += other.count;
    L += other.L;
    A += other.A;
    B += other.B;
}

void CieLab::mul(float factor) {
    L *= factor;
    A *= factor;
    B *= factor;
}

unsigned long CieLab::toRGB() const {
    const float vy = (L + 16.0f) / 116.0f;
    const float vx = A / 500.0f + vy;
    const float vz = vy - B / 200.0f;
    const float x = kWhiteX * ratioFromLab(vx);
    const float y = ratioFromLab(vy);
    const float z = kWhiteZ * ratioFromLab(vz);
    const float r = 3.2406f * x - 1.5372f * y - 0.4986f * z;
    const float g = -0.9689f * x + 1.8758f * y + 0.0415f * z;
    const float b = 0.0557f * x - 0.204f * y + 1.057f * z;
    // This calls the float overload with alpha 0. Negative linear values stay negative after
    // srgbFromLinear and end up as 0.
    return getRGB(0.0f, srgbFromLinear(r), srgbFromLinear(g), srgbFromLinear(b));
}

float CieLab::diffSq(const CieLab& other) const {
    const float dl = L - other.L;
    const float da = A - other.A;
    const float db = B - other.B;
    return dl * dl + da * da + db * db;
}

float CieLab::diffSq(unsigned rgb1, unsigned rgb2) { return CieLab(rgb1).diffSq(CieLab(rgb2)); }

float CieLab::diff(unsigned rgb1, unsigned rgb2) { return std::sqrt(diffSq(rgb1, rgb2)); }

unsigned getRGB(int a, int r, int g, int b) {
    a = std::clamp(a, 0, 255);
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    return unsigned(a) << 24 | unsigned(r) << 16 | unsigned(g) << 8 | unsigned(b);
}

unsigned getRGB(float a, float r, float g, float b) {
    return getRGB(componentByte(a), componentByte(r), componentByte(g), componentByte(b));
}
