// The stitches drawn on the processor: each block in its colour, where its
// stitches lie, at any scale; jumps with a machine command left out.
#include <gtest/gtest.h>

#include <cstdint>

#include "PESFileTestSupport.h"
#include "engine/design/PESThreadRaster.h"

using namespace pes_test;

namespace {

uint8_t red(uint32_t p) { return (p >> 16) & 0xFF; }
uint8_t green(uint32_t p) { return (p >> 8) & 0xFF; }
uint8_t blue(uint32_t p) { return p & 0xFF; }
uint8_t alpha(uint32_t p) { return p >> 24; }

SDL_Color colourOf(const PESData& d, int block) { return d.blocks[block].color; }

// A horizontal run along y = 0 from x = 0 to 40 in the first colour, a
// trim across to (0, 40), then a vertical run along x = 60 from y = 0 to 40
// in the second.
PESData twoRuns() {
    return makeDesign({{1, {plain(0, 0), plain(10, 0), plain(20, 0), plain(30, 0), plain(40, 0), trimTo(0, 40),
                            plain(0, 40)}},
                       {5, {trimTo(60, 0), plain(60, 0), plain(60, 10), plain(60, 20), plain(60, 30), plain(60, 40)}}});
}

// Whether p is c darkened or lightened by the thread shading: opaque, and
// its channels keep c's order of size.
bool looksLike(uint32_t p, SDL_Color c) {
    if (alpha(p) != 255) return false;
    auto order = [](int a, int b) { return (a > b + 20) - (b > a + 20); };
    const int r = red(p), g = green(p), b = blue(p);
    return order(r, g) == order(c.r, c.g) && order(g, b) == order(c.g, c.b) && order(r, b) == order(c.r, c.b);
}

TEST(PESThreadRaster, EachBlockLiesWhereItsStitchesAreInItsColour) {
    const PESData d = twoRuns();
    struct Case {
        float scale;
        bool shaded;
        bool lit;
    };
    for (const Case& c : {Case{2, true, false}, Case{2, true, true}, Case{2, false, false}, Case{0.5f, true, false}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " shaded " << c.shaded << " lit " << c.lit);
        PES_ThreadRasterStyle style;
        style.scale = c.scale;
        style.originX = 10;  // the design's (0, 0) lies at (10, 10) units in the picture
        style.originY = 10;
        style.shaded = c.shaded;
        style.lit = c.lit;
        PES_ThreadPicture picture;
        picture.reset(static_cast<int>(90 * c.scale), static_cast<int>(60 * c.scale));
        PES_RasteriseThreads(d, style, picture);
        auto at = [&](float ux, float uy) {
            return picture.at(static_cast<int>((ux + 10) * c.scale), static_cast<int>((uy + 10) * c.scale));
        };
        // On each run, in its block's colour (exactly, when flat).
        // (Mid-stitch: where the needle enters, the thread lets the cloth show.)
        for (float x : {5.0f, 15.0f, 35.0f}) EXPECT_TRUE(looksLike(at(x, 0), colourOf(d, 0))) << x;
        for (float y : {5.0f, 15.0f, 35.0f}) EXPECT_TRUE(looksLike(at(60, y), colourOf(d, 1))) << y;
        if (!c.shaded) {
            const SDL_Color k = colourOf(d, 0);
            EXPECT_EQ(at(15, 0), 0xFF000000u | k.r << 16 | k.g << 8 | k.b);
        }
        // Off the thread: transparent, the trim's travel included.
        EXPECT_EQ(at(20, 20), 0u);
        EXPECT_EQ(at(50, 0), 0u);
        EXPECT_EQ(at(60, 48), 0u);
    }
}

TEST(PESThreadRaster, ATinyPictureStillShowsEveryStitchAndStaysInside) {
    // 0.05 pixels per unit: the 40-unit runs are two pixels long, the
    // thread far thinner than a pixel; each still colours its pixels.
    const PESData d = twoRuns();
    PES_ThreadRasterStyle style;
    style.scale = 0.05f;
    PES_ThreadPicture picture;
    picture.reset(4, 3);
    PES_RasteriseThreads(d, style, picture);
    EXPECT_TRUE(looksLike(picture.at(0, 0), colourOf(d, 0)));
    EXPECT_TRUE(looksLike(picture.at(3, 1), colourOf(d, 1)));
    EXPECT_EQ(picture.at(2, 2), 0u);
    // Stitches far outside the picture are cut at its edges.
    PES_ThreadRasterStyle shifted = style;
    shifted.originX = -5000;
    shifted.originY = 5000;
    PES_RasteriseThreads(d, shifted, picture);
    for (uint32_t p : picture.pixels) EXPECT_EQ(p, 0u);
}

TEST(PESThreadRaster, ShadingDarkensTheLowerEdgeWhicheverWayTheStitchRuns) {
    // Rightward then leftward along the same row, 8 units thick at scale 4:
    // the upper edge is lighter than the lower one both ways.
    const PESData d = makeDesign({{1, {plain(0, 0), plain(40, 0), plain(0, 0)}}});
    PES_ThreadRasterStyle style;
    style.scale = 4;
    style.thickness = 8;
    style.originX = 10;
    style.originY = 10;
    style.widenLeftward = false;
    PES_ThreadPicture picture;
    picture.reset(240, 80);
    PES_RasteriseThreads(d, style, picture);
    const uint32_t upper = picture.at(80, 28), lower = picture.at(80, 51);
    ASSERT_EQ(alpha(upper), 255);
    ASSERT_EQ(alpha(lower), 255);
    EXPECT_GT(red(upper) + green(upper) + blue(upper), red(lower) + green(lower) + blue(lower));
}

// What is sewn later lies on top; the end of a stitch, where the needle
// enters, lets 40 % of what lies below show through, thread or cloth.
TEST(PESThreadRaster, LaterStitchesLieOnTopAndTheirEndsLetTheThreadBelowShow) {
    // A horizontal stitch along y = 10 in the first block, a vertical one
    // down to it in the second, then a third block in the first block's
    // colour crossing the vertical one (on top of it in turn).
    const std::vector<Stitch> below = {plain(0, 10), plain(80, 10)};
    const std::vector<Stitch> across = {trimTo(40, -30), plain(40, -30), plain(40, 10)};
    const std::vector<Stitch> over = {trimTo(20, -10), plain(20, -10), plain(60, -10)};
    PES_ThreadRasterStyle style;
    style.scale = 2;
    style.originX = 10;
    style.originY = 40;
    style.widenLeftward = false;
    auto draw = [&](const std::vector<BlockSpec>& blocks) {
        PES_ThreadPicture picture;
        picture.reset(200, 120);
        PES_RasteriseThreads(makeDesign(blocks), style, picture);
        return picture;
    };
    const PES_ThreadPicture all = draw({{1, below}, {5, across}, {1, over}});
    const PES_ThreadPicture onlyBelow = draw({{1, below}});
    const PES_ThreadPicture onlyAcross = draw({{5, across}});
    const PES_ThreadPicture onlyOver = draw({{1, over}});
    // Mid-stitch, where two cross, the later is all there is.
    EXPECT_EQ(all.at(100, 60), onlyOver.at(100, 60));     // (40, -10): over on across
    EXPECT_EQ(all.at(60, 100), onlyBelow.at(60, 100));    // (20, 10): below alone
    EXPECT_EQ(all.at(100, 30), onlyAcross.at(100, 30));   // (40, -25): across alone
    // The end of the vertical stitch over the horizontal one: 60 % of it,
    // 40 % of the thread below; over the cloth it is 60 % opaque.
    const uint32_t end = onlyAcross.at(100, 98), under = onlyBelow.at(100, 98), mixed = all.at(100, 98);
    ASSERT_EQ(alpha(under), 255);
    EXPECT_NEAR(alpha(end), 153, 1);
    EXPECT_EQ(alpha(mixed), 255);
    for (auto channel : {red, green, blue}) {
        EXPECT_NEAR(channel(mixed), 0.6 * channel(end) + 0.4 * channel(under), 3);
    }
}

TEST(PESThreadRaster, NeedlePointsShowAsDotsOnTheFirstBlock) {
    const PESData d = makeDesign({{1, {plain(0, 0), plain(40, 0)}}, {5, {plain(0, 30), plain(40, 30)}}});
    PES_ThreadRasterStyle style;
    style.scale = 2;
    style.thickness = 1;
    style.shaded = false;
    style.needleRadius = 3;
    style.originX = 10;
    style.originY = 10;
    PES_ThreadPicture picture;
    picture.reset(120, 100);
    PES_RasteriseThreads(d, style, picture);
    // Five pixels above the needle point at (40, 0): inside the dot, off the line.
    EXPECT_NE(picture.at(100, 15), 0u);
    EXPECT_EQ(picture.at(100, 75), 0u);  // the second block's end has no dot
    EXPECT_NE(picture.at(90, 80), 0u);   // but its line is there
}

}  // namespace
