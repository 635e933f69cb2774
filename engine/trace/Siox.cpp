/*
 * Runs the extraction on a copy of the picture, editing the copy's colour and confidence buffers
 * through pointers that extractForeground stores in members. Marked pixels are clustered into
 * background and foreground signatures by recursive range splits and a second merge pass. Each
 * unmarked colour is classified once by its nearest signature colour, and the resulting 0/1 mask
 * then goes through a fixed sequence of mask passes that share the labels vector as scratch. A
 * refusal from the observer ends the run through the same failure path as an invalid source.
 */
#include "engine/trace/Siox.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GUI_Log.h"

namespace {

// Confidence limits of the marks: at most this is known background, at
// least that known foreground.
constexpr float kBackgroundConfidence = 0.1f;
constexpr float kForegroundConfidence = 0.8f;
// Stage-2 clusters standing for less than this share of the marked pixels
// are dropped.
constexpr float kClusterMinShare = 0.001f;
// The distance to a foreground colour when there is no foreground signature.
constexpr float kNoForegroundDistance = 1000000.0f;
// Neighbours closer than this (L*a*b* distance) join a foreground region.
constexpr float kSameColourDistance = 1.0f;
// Three components per colour; recursion depth `depth` splits on component depth % 3.
constexpr unsigned kDims = 3;

}  // namespace

// Sum of squared differences over the first n components, with no square root.
float sqrEuclidianDist(const float* a, int n, const float* b) {
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        const float d = a[i] - b[i];
        sum += d * d;
    }
    return sum;
}

// Sum of (2 x limit)^2, the squared distance between the limits and their negation: 1.28^2 +
// 2.56^2 + 5.12^2 = 34.4064 with the defaults. It is the background radius used when there is no
// foreground signature.
Siox::Siox(SioxObserver* progressObserver) : observer(progressObserver) {
    const float negatedLimits[3] = {-clusterLimits[0], -clusterLimits[1], -clusterLimits[2]};
    clusterSizeSq = sqrEuclidianDist(clusterLimits, 3, negatedLimits);
}

// Without an observer the run always goes on; a refusal clears `running`, and every caller then
// fails.
bool Siox::progressReport(float percent) {
    if (!observer) return true;
    if (observer->progress(percent)) return true;
    GUI_LogNotice("Siox", "User selected abort");
    running = false;
    return false;
}

// Needs right > left. Example on dimension 0 (limit 0.64) with values {0, 1, 2}: the range 2 is
// wider, the pivot is 1, i stops at 2 and j at 1, so it returns 2, splitting into {0, 1} and {2}.
// The minimum always stays on the left, so a real split is above left and never 0.
unsigned Siox::splitRange(CieLab* points, unsigned left, unsigned right, unsigned dim) {
    float min = points[left](dim);
    float max = min;
    for (unsigned i = left + 1; i < right; ++i) {
        const float value = points[i](dim);
        min = std::min(min, value);
        max = std::max(max, value);
    }
    if (!(max - min > clusterLimits[dim])) return 0;
    // min < pivot < max, so both sides keep at least one entry.
    const float pivot = (min + max) / 2;
    unsigned i = left;
    unsigned j = right - 1;
    while (true) {
        while (i < right && points[i](dim) <= pivot) ++i;
        while (j > left && points[j](dim) > pivot) --j;
        if (i > j) break;
        std::swap(points[i], points[j]);
        ++i;
        --j;
    }
    return i;
}

// The split dimension cycles with depth; each leaf adds one centre at the running cluster count.
void Siox::colorSignatureStage1(CieLab* points, unsigned left, unsigned right, unsigned depth,
                                unsigned* clusterCount, unsigned dims) {
    const unsigned split = splitRange(points, left, right, depth % dims);
    if (split) {
        colorSignatureStage1(points, left, split, depth + 1, clusterCount, dims);
        colorSignatureStage1(points, split, right, depth + 1, clusterCount, dims);
        return;
    }
    // One cluster: its centre, carrying its pixel count, overwrites the front.
    CieLab centre;
    centre.count = right - left;
    for (unsigned i = left; i < right; ++i) centre.add(points[i]);
    if (centre.count) centre.mul(1.0f / float(centre.count));
    // Leaves are reached left to right and each holds at least one entry, so this index never
    // passes `left`; it only overwrites consumed entries, or this leaf's first entry after the
    // centre is computed.
    points[(*clusterCount)++] = centre;
}

// Same splits over the stage-1 centres; a surviving leaf becomes the sum of its centres scaled by
// 1 / (number of centres), not weighted by their pixel counts.
void Siox::colorSignatureStage2(CieLab* points, unsigned left, unsigned right, unsigned depth,
                                unsigned* clusterCount, float threshold, unsigned dims) {
    const unsigned split = splitRange(points, left, right, depth % dims);
    if (split) {
        colorSignatureStage2(points, left, split, depth + 1, clusterCount, threshold, dims);
        colorSignatureStage2(points, split, right, depth + 1, clusterCount, threshold, dims);
        return;
    }
    uint64_t total = 0;
    for (unsigned i = left; i < right; ++i) total += points[i].count;
    // Example: 5000 marked pixels give a threshold of 5, so a leaf whose centres cover 4 pixels is
    // dropped.
    if (float(total) < threshold) return;
    CieLab centre;
    for (unsigned i = left; i < right; ++i) centre.add(points[i]);
    centre.mul(1.0f / float(right - left));
    points[(*clusterCount)++] = centre;
}

// Copies the input because both stages reorder and overwrite it. Empty input leaves `out` empty;
// every path returns true.
bool Siox::colorSignature(const std::vector<CieLab>& input, std::vector<CieLab>& out, unsigned dims) {
    out.clear();
    const auto n = unsigned(input.size());
    if (n < 1) return true;
    std::vector<CieLab> points(input);
    unsigned stage1Count = 0;
    colorSignatureStage1(points.data(), 0, n, 0, &stage1Count, dims);
    unsigned stage2Count = 0;
    colorSignatureStage2(points.data(), 0, stage1Count, 0, &stage2Count, float(n) * kClusterMinShare, dims);
    out.assign(points.begin(), points.begin() + stage2Count);
    return true;
}

// `pixels` and `confidence` point into `result`, so every later step edits the copy and leaves
// `source` untouched.
SioxImage Siox::extractForeground(const SioxImage& source, unsigned backgroundFillColor) {
    GUI_LogNotice("Siox", "### Start");
    running = true;
    SioxImage result(source);
    width = int(result.getWidth());
    height = int(result.getHeight());
    pixelCount = int64_t(result.getPixelCount());
    pixels = result.getImageData();
    confidence = result.getConfidenceData();

    auto fail = [&](const char* message) {
        GUI_LogError("Siox", "%s", message);
        labels.clear();
        labels.shrink_to_fit();
        result.setValid(false);
        return result;
    };
    if (!source.isValid()) return fail("Source picture is invalid");
    labels.assign(size_t(pixelCount), -1);

    GUI_LogNotice("Siox", "### Creating signatures");
    std::vector<CieLab> lab(static_cast<size_t>(pixelCount));
    std::vector<CieLab> knownBg;
    std::vector<CieLab> knownFg;
    // Pixels with confidence strictly between 0.1 and 0.8 stay unknown until the classification
    // below.
    for (int64_t i = 0; i < pixelCount; ++i) {
        lab[size_t(i)] = CieLab(pixels[i]);
        if (confidence[i] <= kBackgroundConfidence)
            knownBg.push_back(lab[size_t(i)]);
        else if (confidence[i] >= kForegroundConfidence)
            knownFg.push_back(lab[size_t(i)]);
    }
    if (!progressReport(10)) return fail("User aborted");

    GUI_LogNotice("Siox", "knownBg:%u knownFg:%u", unsigned(knownBg.size()), unsigned(knownFg.size()));
    std::vector<CieLab> bgSig;
    if (!colorSignature(knownBg, bgSig, kDims)) return fail("Could not create background signature");
    if (!progressReport(30)) return fail("User aborted");
    std::vector<CieLab> fgSig;
    if (!colorSignature(knownFg, fgSig, kDims)) return fail("Could not create foreground signature");
    // A missing background signature is fatal; an empty foreground signature is handled below.
    if (bgSig.empty()) return fail("Signature size is < 1.  Segmentation is impossible");
    if (!progressReport(30)) return fail("User aborted");

    GUI_LogNotice("Siox", "### Analyzing image");
    // Keyed by packed colour, so a colour repeated across many pixels is measured only once.
    std::unordered_map<unsigned, Tupel> hs;
    // About ten reports from 30 to 90 percent; the lower bound of 1 keeps the modulo valid for
    // pictures under ten pixels.
    const int64_t progressStep = std::max<int64_t>(1, pixelCount / 10);
    for (int64_t i = 0; i < pixelCount; ++i) {
        if (i % progressStep == 0 && !progressReport(30.0f + 60.0f * float(i) / float(pixelCount)))
            return fail("User aborted");
        if (confidence[i] >= kForegroundConfidence) {
            confidence[i] = 1.0f;
            continue;
        }
        if (confidence[i] <= kBackgroundConfidence) {
            confidence[i] = 0.0f;
            continue;
        }
        auto found = hs.find(pixels[i]);
        if (found == hs.end()) {
            Tupel tupel;
            const CieLab& colour = lab[size_t(i)];
            tupel.bgDistSq = colour.diffSq(bgSig[0]);
            for (size_t j = 1; j < bgSig.size(); ++j) {
                const float distance = colour.diffSq(bgSig[j]);
                if (distance < tupel.bgDistSq) {
                    tupel.bgDistSq = distance;
                    tupel.bgIndex = int64_t(j);
                }
            }
            tupel.fgDistSq = kNoForegroundDistance;
            tupel.fgIndex = -1;
            for (size_t j = 0; j < fgSig.size(); ++j) {
                const float distance = colour.diffSq(fgSig[j]);
                if (distance < tupel.fgDistSq) {
                    tupel.fgDistSq = distance;
                    tupel.fgIndex = int64_t(j);
                }
            }
            found = hs.emplace(pixels[i], tupel).first;
        }
        const Tupel& tupel = found->second;
        // With no foreground signature, bgDistSq 40 exceeds 34.4064, so the pixel becomes
        // foreground. Otherwise the nearer side wins, and a tie goes to foreground because the
        // test is strict.
        const bool background =
            fgSig.empty() ? tupel.bgDistSq <= clusterSizeSq : tupel.bgDistSq < tupel.fgDistSq;
        confidence[i] = background ? 0.0f : 1.0f;
    }
    lab.clear();
    lab.shrink_to_fit();

    GUI_LogNotice("Siox", "### postProcessing");
    // Order matters: the weights sum to 0.999, so the mask is renormalised; erosion (a 3x3
    // minimum) shrinks regions; the first filter zeroes every region smaller than the largest.
    // Thresholding makes the mask 0 or 1, and the second filter keeps regions of at least two
    // thirds of the largest.
    smooth(confidence, width, height, 0.333f, 0.333f, 0.333f);
    normalizeMatrix(confidence, pixelCount);
    erode(confidence, width, height);
    keepOnlyLargeComponents(0.5f, 1.0);
    normalizeMatrix(confidence, pixelCount);
    for (int64_t i = 0; i < pixelCount; ++i) confidence[i] = confidence[i] >= 0.5f ? 1.0f : 0.0f;
    keepOnlyLargeComponents(0.5f, 1.5);
    // Growing adds similar neighbouring colours as foreground; dilation (a 3x3 maximum) then
    // widens the result by one pixel.
    fillColorRegions();
    dilate(confidence, width, height);
    if (!progressReport(100)) return fail("User aborted");

    // Every confidence is 0 or 1 here, so this test separates the two sides exactly.
    for (int64_t i = 0; i < pixelCount; ++i)
        if (confidence[i] < kForegroundConfidence) pixels[i] = backgroundFillColor;
    labels.clear();
    labels.shrink_to_fit();
    GUI_LogNotice("Siox", "### Done");
    running = false;
    return result;
}

// Forward passes read x+1 and x+2 before they are rewritten, and backward passes read x-1 and x-2
// from the forward result, so each value mixes neighbours on both sides. A side shorter than 3
// skips its passes.
void Siox::smooth(float* cm, int xres, int yres, float f1, float f2, float f3) {
    for (int y = 0; y < yres; ++y) {
        float* row = cm + int64_t(y) * xres;
        for (int x = 0; x < xres - 2; ++x) row[x] = f1 * row[x] + f2 * row[x + 1] + f3 * row[x + 2];
        for (int x = xres - 1; x >= 2; --x) row[x] = f3 * row[x - 2] + f2 * row[x - 1] + f1 * row[x];
    }
    auto at = [cm, xres](int x, int y) -> float& { return cm[x + int64_t(y) * xres]; };
    for (int y = 0; y < yres - 2; ++y)
        for (int x = 0; x < xres; ++x) at(x, y) = f1 * at(x, y) + f2 * at(x, y + 1) + f3 * at(x, y + 2);
    for (int y = yres - 1; y >= 2; --y)
        for (int x = 0; x < xres; ++x) at(x, y) = f3 * at(x, y - 2) + f2 * at(x, y - 1) + f1 * at(x, y);
}

// A maximum of 0.5 doubles every entry; a maximum of 0 or less, or exactly 1, leaves the mask
// unchanged, which avoids dividing by zero.
void Siox::normalizeMatrix(float* cm, int64_t cmSize) {
    float max = -1000000.0f;
    for (int64_t i = 0; i < cmSize; ++i) max = std::max(max, cm[i]);
    if (max <= 0.0f || max == 1.0f) return;
    premultiplyMatrix(1.0f / max, cm, cmSize);
}

void Siox::premultiplyMatrix(float alpha, float* cm, int64_t cmSize) {
    for (int64_t i = 0; i < cmSize; ++i) cm[i] *= alpha;
}

namespace {
// The four in-place passes of erode and dilate: each value takes a
// neighbour's when `better(neighbour, value)`.
template <class Better>
void morphology(float* cm, int xres, int yres, Better better) {
    // Each pass reads a neighbour that the same pass has not yet rewritten, so the two row passes
    // give the best of x-1..x+1 and the column passes widen this to 3x3; edges use only existing
    // neighbours.
    auto at = [cm, xres](int x, int y) -> float& { return cm[x + int64_t(y) * xres]; };
    for (int y = 0; y < yres; ++y) {
        for (int x = 0; x < xres - 1; ++x)
            if (better(at(x + 1, y), at(x, y))) at(x, y) = at(x + 1, y);
        for (int x = xres - 1; x >= 1; --x)
            if (better(at(x - 1, y), at(x, y))) at(x, y) = at(x - 1, y);
    }
    for (int y = 0; y < yres - 1; ++y)
        for (int x = 0; x < xres; ++x)
            if (better(at(x, y + 1), at(x, y))) at(x, y) = at(x, y + 1);
    for (int y = yres - 1; y >= 1; --y)
        for (int x = 0; x < xres; ++x)
            if (better(at(x, y - 1), at(x, y))) at(x, y) = at(x, y - 1);
}
}  // namespace

void Siox::erode(float* cm, int xres, int yres) {
    morphology(cm, xres, yres, [](float neighbour, float value) { return neighbour < value; });
}

void Siox::dilate(float* cm, int xres, int yres) {
    morphology(cm, xres, yres, [](float neighbour, float value) { return neighbour > value; });
}

namespace {
// Visits the left, right, upper and lower neighbours of every position taken
// from the stack; `join(neighbour)` labels one and says whether to go on
// from it.
template <class Join>
void walkRegion(std::vector<int64_t>& stack, int width, int height, Join join) {
    // `join` labels a position before it is pushed, so each position enters the stack at most
    // once.
    while (!stack.empty()) {
        const int64_t pos = stack.back();
        stack.pop_back();
        const int x = int(pos % width);
        const int y = int(pos / width);
        if (x - 1 >= 0 && join(pos - 1)) stack.push_back(pos - 1);
        if (x + 1 < width && join(pos + 1)) stack.push_back(pos + 1);
        if (y - 1 >= 0 && join(pos - width)) stack.push_back(pos - width);
        if (y + 1 < height && join(pos + width)) stack.push_back(pos + width);
    }
}
}  // namespace

// Returns 0 if the start is labelled or below threshold; otherwise returns the size of its
// 4-connected region.
int Siox::depthFirstSearch(int64_t startPos, float threshold, int curLabel) {
    if (labels[size_t(startPos)] != -1 || confidence[startPos] < threshold) return 0;
    labels[size_t(startPos)] = curLabel;
    int componentSize = 1;
    std::vector<int64_t> stack{startPos};
    walkRegion(stack, width, height, [&](int64_t pos) {
        if (labels[size_t(pos)] != -1 || confidence[pos] < threshold) return false;
        labels[size_t(pos)] = curLabel;
        ++componentSize;
        return true;
    });
    return componentSize;
}

// The first region of the greatest size becomes maxLabel, because later ties fail the strict >.
void Siox::keepOnlyLargeComponents(float threshold, double sizeFactor) {
    std::fill(labels.begin(), labels.end(), -1);
    std::vector<int> sizes;
    int maxRegion = 0;
    int maxLabel = -1;
    for (int64_t i = 0; i < pixelCount; ++i) {
        if (labels[size_t(i)] != -1 || confidence[i] < threshold) continue;
        const int label = int(sizes.size());
        const int size = depthFirstSearch(i, threshold, label);
        sizes.push_back(size);
        if (size > maxRegion) {
            maxRegion = size;
            maxLabel = label;
        }
    }
    for (int64_t i = 0; i < pixelCount; ++i) {
        const int label = labels[size_t(i)];
        if (label == -1) continue;
        // With sizeFactor 1.5 and a largest region of 900, a region of 600 stays (900 is not below
        // 900) and one of 599 goes (898.5). Survivors keep their value, and only the largest is
        // set to 1.
        if (double(sizes[size_t(label)]) * sizeFactor < double(maxRegion)) confidence[i] = 0.0f;
        if (label == maxLabel) confidence[i] = 1.0f;
    }
}

// Each unlabelled pixel at 0.5 or more seeds a label i + 1. Neighbours join if their colour equals
// the seed's or lies within L*a*b* distance 1 of the seed, whatever their confidence, and each
// joined pixel becomes 1.
void Siox::fillColorRegions() {
    std::fill(labels.begin(), labels.end(), -1);
    std::vector<int64_t> stack;
    for (int64_t i = 0; i < pixelCount; ++i) {
        if (labels[size_t(i)] != -1 || confidence[i] < 0.5f) continue;
        const unsigned seed = pixels[i];
        const CieLab seedLab(seed);
        const int label = int(i + 1);
        labels[size_t(i)] = label;
        confidence[i] = 1.0f;
        stack.push_back(i);
        walkRegion(stack, width, height, [&](int64_t pos) {
            if (labels[size_t(pos)] != -1) return false;
            const unsigned colour = pixels[pos];
            if (colour != seed && std::sqrt(CieLab(colour).diffSq(seedLab)) >= kSameColourDistance)
                return false;
            labels[size_t(pos)] = label;
            confidence[pos] = 1.0f;
            return true;
        });
    }
}
