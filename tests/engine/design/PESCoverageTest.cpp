// The record of covered pixels: a strip is said to show exactly when one
// pixel centre inside it is still open, however the tiles above the pixels
// stand, on pictures whose sides are no multiple of a tile.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/design/PESCoverage.h"

namespace {

// The pixels whose centres lie inside quad, as coverInside takes them.
std::vector<std::pair<int, int>> pixelsInside(const PES_Quad& quad, int width, int height) {
    PES_Coverage inside;
    inside.reset(width, height);
    inside.coverInside(quad);
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (inside.covered(x, y)) pixels.emplace_back(x, y);
        }
    }
    return pixels;
}

PES_Quad randomStrip(std::mt19937& random, int width, int height, float longest) {
    std::uniform_real_distribution<float> unit(0, 1);
    const float angle = unit(random) * 6.2831853f;
    return PES_StripQuad(unit(random) * width * 1.2f - width * 0.1f, unit(random) * height * 1.2f - height * 0.1f,
                         std::cos(angle), std::sin(angle), 0.5f + unit(random) * longest, 0.3f + unit(random) * 3);
}

TEST(PESCoverage, AStripShowsExactlyWhenAPixelInsideItIsOpen) {
    const struct {
        int width, height;
        float longest;  // half length of the strips, pixels
    } pictures[] = {{70, 513, 300}, {600, 9, 400}, {1, 1, 2}, {4096, 3, 3000}, {257, 255, 20}};
    std::mt19937 random(11);
    for (const auto& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.width << " x " << p.height);
        PES_Coverage coverage;
        coverage.reset(p.width, p.height);
        int shown = 0, hidden = 0;
        for (int k = 0; k < 400; ++k) {
            const PES_Quad strip = randomStrip(random, p.width, p.height, p.longest);
            bool open = false;
            for (const auto& pixel : pixelsInside(strip, p.width, p.height)) {
                open = open || !coverage.covered(pixel.first, pixel.second);
            }
            ASSERT_EQ(coverage.showsInside(strip), open) << "strip " << k;
            (open ? shown : hidden) += 1;
            coverage.coverInside(strip);
        }
        // Both answers were asked for on the larger pictures.
        if (p.width * p.height > 1000) {
            EXPECT_GT(shown, 0);
            EXPECT_GT(hidden, 0);
        }
    }
}

TEST(PESCoverage, CompleteOnceEveryPixelIsCoveredOnce) {
    PES_Coverage coverage;
    coverage.reset(65, 130);
    EXPECT_FALSE(coverage.complete());
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 65; ++x) {
            coverage.cover(x, y);
            coverage.cover(x, y);  // again: counted once
            coverage.cover(x + 65, y);  // outside: ignored
            if (x == 64 && y == 129) break;
            ASSERT_FALSE(coverage.complete()) << x << "," << y;
        }
    }
    EXPECT_TRUE(coverage.complete());
    EXPECT_FALSE(coverage.showsInside(PES_StripQuad(30, 60, 1, 0, 500, 500)));
    coverage.reset(65, 130);
    EXPECT_TRUE(coverage.showsInside(PES_StripQuad(64.5f, 129.5f, 1, 0, 0.1f, 0.1f)));
    // A strip wholly outside the picture has nothing to show.
    EXPECT_FALSE(coverage.showsInside(PES_StripQuad(-50, 60, 1, 0, 20, 20)));
}

}  // namespace
