#pragma once
// Foreground extraction (SIOX, Simple Interactive Object Extraction): the
// caller marks pixels as surely background (confidence <= 0.1) and surely
// foreground (>= 0.8); the engine builds a colour signature of each marked
// set in L*a*b*, gives every other pixel the side of its nearest signature
// colour, cleans the mask (smooth, erode, keep the largest region, grow over
// similar colours, dilate) and returns a copy of the picture whose background
// pixels carry a fill colour.
#include <cstdint>
#include <vector>

#include "engine/trace/CieLab.h"
#include "engine/trace/SioxImage.h"

// Receives progress in percent; false asks the extraction to stop.
class SioxObserver {
public:
    virtual ~SioxObserver() = default;
    virtual bool progress(float percent) = 0;
};

// The nearest background and foreground signature colours of one colour.
struct Tupel {
    float bgDistSq = 0;
    int64_t bgIndex = 0;
    float fgDistSq = 0;
    int64_t fgIndex = 0;
};

class Siox {
public:
    Siox() : Siox(nullptr) {}
    explicit Siox(SioxObserver* observer);
    virtual ~Siox() = default;

    // The processed copy of `source`: valid on success; invalid, after one log
    // line, on an abort or when nothing is marked as background.
    virtual SioxImage extractForeground(const SioxImage& source, unsigned backgroundFillColor);

    bool isRunning() const { return running; }

    // Two-stage clustering of `input` into `out` (cleared first).
    bool colorSignature(const std::vector<CieLab>& input, std::vector<CieLab>& out, unsigned dims);

private:
    bool progressReport(float percent);
    void colorSignatureStage1(CieLab* points, unsigned leftBase, unsigned rightBase, unsigned recursionDepth,
                              unsigned* clusterCount, unsigned dims);
    void colorSignatureStage2(CieLab* points, unsigned leftBase, unsigned rightBase, unsigned recursionDepth,
                              unsigned* clusterCount, float threshold, unsigned dims);
    // Splits [left, right) at the middle of the range of dimension `dim` when
    // wider than the cluster limit; returns the split index, or 0 when the
    // range is one cluster.
    unsigned splitRange(CieLab* points, unsigned left, unsigned right, unsigned dim);

    // Mask operations on cm (width x height, index x + y x width).
    void smooth(float* cm, int xres, int yres, float f1, float f2, float f3);
    void normalizeMatrix(float* cm, int64_t cmSize);
    void premultiplyMatrix(float alpha, float* cm, int64_t cmSize);
    void erode(float* cm, int xres, int yres);
    void dilate(float* cm, int xres, int yres);
    void keepOnlyLargeComponents(float threshold, double sizeFactor);
    int depthFirstSearch(int64_t startPos, float threshold, int curLabel);
    void fillColorRegions();

    SioxObserver* observer = nullptr;
    bool running = true;
    int width = 0;
    int height = 0;
    int64_t pixelCount = 0;
    unsigned* pixels = nullptr;
    float* confidence = nullptr;
    std::vector<int> labels;
    float clusterLimits[3] = {0.64f, 1.28f, 2.56f};
    float clusterSizeSq = 0;
};

float sqrEuclidianDist(const float* a, int n, const float* b);
