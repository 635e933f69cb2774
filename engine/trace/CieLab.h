#pragma once
// One colour in CIE L*a*b* (D65 white), as the foreground extraction
// compares colours. Colours are 0xAARRGGBB; only red, green and blue enter
// the colour space. The cube root and the 2.4 power come from 17-entry
// tables refined by two Newton steps instead of pow(), which this conversion
// runs for every pixel.
#include <cstdint>

class CieLab {
public:
    CieLab() = default;
    explicit CieLab(unsigned long rgb);

    // L for 0, A for 1, B for 2, else 0.
    float operator()(unsigned dim) const;
    // Adds count and the three components.
    void add(const CieLab& other);
    // Scales L, A and B; count unchanged.
    void mul(float factor);
    // The colour back in 0x00RRGGBB (alpha 0).
    unsigned long toRGB() const;
    // Squared distance, ignoring count.
    float diffSq(const CieLab& other) const;
    static float diffSq(unsigned rgb1, unsigned rgb2);
    static float diff(unsigned rgb1, unsigned rgb2);

    // For x in [0, 1]: x^(1/3), x^(1/5) and x^2.4.
    static double cbrt(double x);
    static double qnrt(double x);
    static double pow24(double x);

    uint32_t count = 0;  // pixels a cluster centre stands for; 0 for one colour
    float L = 0;
    float A = 0;
    float B = 0;
};

// Components clamped to 0..255 and packed as a << 24 | r << 16 | g << 8 | b.
unsigned getRGB(int a, int r, int g, int b);
// Components in 0..1, each times 256 and truncated, then as above.
unsigned getRGB(float a, float r, float g, float b);
