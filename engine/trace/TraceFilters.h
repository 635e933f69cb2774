#pragma once
// Image filters run before tracing: a 5 x 5 Gaussian blur, a Sobel edge map
// with non-maximum suppression and hysteresis ("Canny") and band
// quantisation into black and white. Each returns a new map owned by the
// caller, or null for a null input or a failed creation.
class GrayMap;
class RgbMap;

// Weighted 5 x 5 sum / 159; the 2-pixel frame is copied unchanged.
GrayMap* grayMapGaussian(GrayMap* map);
RgbMap* rgbMapGaussian(RgbMap* map);
// Edges black (0), everything else white (765); thresholds are fractions of
// the largest gray value.
GrayMap* grayMapCanny(GrayMap* map, double lowThreshold, double highThreshold);
GrayMap* grayMapSobel(GrayMap* map, double lowThreshold, double highThreshold);
// Blur, quantise to `nrColors`, then each pixel white when its palette
// colour's r + g + b is odd, black when it is even.
GrayMap* quantizeBand(RgbMap* map, int nrColors);
