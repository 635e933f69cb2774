#pragma once
// The picture of the foreground extraction: colours 0xAARRGGBB and one
// confidence per pixel (0 surely background, 1 surely foreground), both row
// by row, index x + y x width. Accessors outside the picture change nothing
// and log a line.
#include <cstdint>
#include <string>
#include <vector>

class SioxImage {
public:
    // Valid with every pixel and confidence 0; a size the tracer refuses
    // (TraceMapSize.h) gives an invalid, empty picture.
    SioxImage(unsigned width, unsigned height);

    bool isValid() const { return valid; }
    void setValid(bool isValid) { valid = isValid; }
    void setPixel(unsigned x, unsigned y, unsigned rgb);
    void setPixel(unsigned x, unsigned y, unsigned a, unsigned r, unsigned g, unsigned b);
    unsigned getPixel(unsigned x, unsigned y) const;
    unsigned* getImageData() { return pixels.data(); }
    const unsigned* getImageData() const { return pixels.data(); }
    void setConfidence(unsigned x, unsigned y, float value);
    float getConfidence(unsigned x, unsigned y) const;
    float* getConfidenceData() { return confidence.data(); }
    const float* getConfidenceData() const { return confidence.data(); }
    unsigned getWidth() const { return width; }
    unsigned getHeight() const { return height; }
    uint64_t getPixelCount() const { return pixelCount; }

    // Binary PPM ("P6"); false when the file cannot be created.
    bool writePPM(const std::string& path) const;

private:
    bool inside(unsigned x, unsigned y) const { return x < width && y < height; }
    size_t index(unsigned x, unsigned y) const { return size_t(x) + size_t(y) * width; }

    bool valid = true;
    unsigned width = 0;
    unsigned height = 0;
    uint64_t pixelCount = 0;
    std::vector<unsigned> pixels;
    std::vector<float> confidence;
};
