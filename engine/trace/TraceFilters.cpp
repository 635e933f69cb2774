/*
 * Blurs grey and RGB maps with a 5x5 kernel, copying the two-pixel frame unchanged. It also marks
 * edges through Sobel gradients, a comparison along one of four directions and a pair of
 * thresholds. The last function turns a quantised, blurred colour map into black and white.
 */
#include "engine/trace/TraceFilters.h"

#include <cstdint>
#include <cstdlib>

#include "engine/trace/GrayMap.h"
#include "engine/trace/IndexedMap.h"
#include "engine/trace/OctreeQuantizer.h"
#include "engine/trace/RgbMap.h"

namespace {

// Weights sum to 159 (row sums 17 + 38 + 49 + 38 + 17).
constexpr int gaussMatrix[25] = {
    2, 4,  5,  4,  2,  //
    4, 9,  12, 9,  4,  //
    5, 12, 15, 12, 5,  //
    4, 9,  12, 9,  4,  //
    2, 4,  5,  4,  2,
};
constexpr int kGaussSum = 159;

// Row by row; sumY is positive where the upper row is brighter than the lower.
constexpr int sobelX[9] = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
constexpr int sobelY[9] = {1, 2, 1, 0, 0, 0, -1, -2, -1};

// Slopes (x 1024) that separate the four edge directions: tan 67.5 and
// tan 22.5 degrees.
constexpr int64_t kSteepSlope = 2472;
constexpr int64_t kShallowSlope = 414;

// True within two pixels of a border, where the 5x5 window would leave the map; maps under 5 wide
// or tall are all frame.
bool inGaussFrame(int x, int y, int width, int height) {
    return x < 2 || x > width - 3 || y < 2 || y > height - 3;
}

// The blur of one channel at (x, y); `value(x, y)` reads the source.
template <class Read>
unsigned gaussAt(int x, int y, Read value) {
    // Integer division truncates: a uniform 100 gives 15900 / 159 = 100.
    int64_t sum = 0;
    int k = 0;
    for (int row = y - 2; row <= y + 2; ++row)
        for (int col = x - 2; col <= x + 2; ++col) sum += gaussMatrix[k++] * int64_t(value(col, row));
    return unsigned(sum / kGaussSum);
}

// The blurred copy of map, made by create: frame pixels copied by
// copyPixel(out, x, y), the others written by blurPixel(out, x, y).
template <class Map, class Copy, class Blur>
Map* blurredCopy(const Map* map, Map* (*create)(int, int), Copy copyPixel, Blur blurPixel) {
    // A null map or a failed creation gives null.
    if (!map) return nullptr;
    Map* out = create(map->width, map->height);
    if (!out) return nullptr;
    for (int y = 0; y < map->height; ++y) {
        for (int x = 0; x < map->width; ++x) {
            if (inGaussFrame(x, y, map->width, map->height))
                copyPixel(out, x, y);
            else
                blurPixel(out, x, y);
        }
    }
    return out;
}

}  // namespace

GrayMap* grayMapGaussian(GrayMap* map) {
    return blurredCopy(
        map, GrayMapCreate, [map](GrayMap* out, int x, int y) { out->gSetPixel(x, y, map->gGetPixel(x, y)); },
        [map](GrayMap* out, int x, int y) {
            out->gSetPixel(x, y, gaussAt(x, y, [map](int col, int row) { return map->gGetPixel(col, row); }));
        });
}

RgbMap* rgbMapGaussian(RgbMap* map) {
    return blurredCopy(
        map, RgbMapCreate,
        [map](RgbMap* out, int x, int y) { out->rSetPixelRGB(x, y, map->rGetPixel(x, y)); },
        [map](RgbMap* out, int x, int y) {
            const unsigned r = gaussAt(x, y, [map](int col, int row) { return map->rGetPixel(col, row).r; });
            const unsigned g = gaussAt(x, y, [map](int col, int row) { return map->rGetPixel(col, row).g; });
            const unsigned b = gaussAt(x, y, [map](int col, int row) { return map->rGetPixel(col, row).b; });
            out->rSetPixel(x, y, r, g, b);
        });
}

// Runs the Sobel path unchanged.
GrayMap* grayMapCanny(GrayMap* map, double lowThreshold, double highThreshold) {
    if (!map) return nullptr;
    return grayMapSobel(map, lowThreshold, highThreshold);
}

GrayMap* grayMapSobel(GrayMap* map, double lowThreshold, double highThreshold) {
    if (!map) return nullptr;
    GrayMap* out = GrayMapCreate(map->width, map->height);
    if (!out) return nullptr;
    // Thresholds are fractions of 765 (3 x 255): 0.5 gives 382.
    const auto high = static_cast<uint64_t>(highThreshold * 765.0);
    const auto low = static_cast<uint64_t>(lowThreshold * 765.0);
    const int width = map->width;
    const int height = map->height;

    auto isEdge = [&](int x, int y) {
        // The one-pixel border is never an edge, so it comes out white.
        if (x < 1 || x > width - 2 || y < 1 || y > height - 2) return false;
        int64_t sumX = 0;
        int64_t sumY = 0;
        int k = 0;
        for (int row = y - 1; row <= y + 1; ++row) {
            for (int col = x - 1; col <= x + 1; ++col, ++k) {
                const auto value = static_cast<int64_t>(map->gGetPixel(col, row));
                sumX += sobelX[k] * value;
                sumY += sobelY[k] * value;
            }
        }
        // Uses |sumX| + |sumY| as the magnitude, capped at white.
        uint64_t magnitude = uint64_t(std::llabs(sumX) + std::llabs(sumY));
        if (magnitude > kGrayMapWhite) magnitude = kGrayMapWhite;

        int direction = 0;  // degrees
        if (sumX == 0) {
            direction = sumY != 0 ? 90 : 0;
        } else {
            // Example: sumX 100 and sumY 50 give 50 x 1024 / 100 = 512, which is above 414 but not
            // above 2472, so the direction is 45.
            const int64_t slope = sumY * 1024 / sumX;
            if (slope > kSteepSlope || slope < -kSteepSlope)
                direction = 90;
            else if (slope > kShallowSlope)
                direction = 45;
            else if (slope < -kShallowSlope)
                direction = 135;
        }
        uint64_t before = 0;
        uint64_t after = 0;
        switch (direction) {
            case 0:
                before = map->gGetPixel(x - 1, y);
                after = map->gGetPixel(x + 1, y);
                break;
            case 45:
                before = map->gGetPixel(x - 1, y + 1);
                after = map->gGetPixel(x + 1, y - 1);
                break;
            case 90:
                before = map->gGetPixel(x, y - 1);
                after = map->gGetPixel(x, y + 1);
                break;
            default:
                before = map->gGetPixel(x - 1, y - 1);
                after = map->gGetPixel(x + 1, y + 1);
                break;
        }
        // The magnitude must reach the grey values of both neighbours along the chosen direction.
        if (magnitude < before || magnitude < after) return false;
        if (magnitude >= high) return true;
        if (magnitude < low) return false;
        // Between low and high, a pixel is kept only when one of its eight neighbours has a grey
        // value above high.
        for (int row = y - 1; row <= y + 1; ++row)
            for (int col = x - 1; col <= x + 1; ++col)
                if ((col != x || row != y) && map->gGetPixel(col, row) > high) return true;
        return false;
    };

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out->gSetPixel(x, y, isEdge(x, y) ? 0 : kGrayMapWhite);
    return out;
}

// Each pixel becomes white when r + g + b of its palette colour is odd and black otherwise: (10,
// 20, 31) sums to 61 and gives white.
GrayMap* quantizeBand(RgbMap* map, int nrColors) {
    if (!map) return nullptr;
    RgbMap* blurred = rgbMapGaussian(map);
    if (!blurred) return nullptr;
    IndexedMap* indexed = rgbMapQuantize(blurred, nrColors);
    // The blurred copy is released whether or not quantisation succeeds.
    blurred->rDestroy();
    if (!indexed) return nullptr;
    GrayMap* out = GrayMapCreate(indexed->width, indexed->height);
    if (out) {
        for (int y = 0; y < indexed->height; ++y) {
            for (int x = 0; x < indexed->width; ++x) {
                const RGB colour = indexed->iGetPixelValue(x, y);
                const unsigned sum = unsigned(colour.r) + colour.g + colour.b;
                out->gSetPixel(x, y, (sum & 1) ? kGrayMapWhite : 0);
            }
        }
    }
    // Also released when GrayMapCreate failed, in which case the result is null.
    indexed->iDestroy();
    return out;
}
