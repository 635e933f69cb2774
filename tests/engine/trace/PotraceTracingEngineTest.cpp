// Tracing pictures into layers: brightness, brightness steps, quantised
// colours and grays, the potrace glue and the picture limits.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/geometry/GUI_Polyline.h"
#include "engine/trace/GrayMap.h"
#include "engine/trace/TracePictures.h"
#include "engine/trace/potrace/PotraceTracingEngine.h"
#include "support/LogRecorder.h"

using namespace trace_test;

namespace {

// Each moveTo command opens a sub-path, so a filled square counts 1 and a ring counts 2, its
// outline and its hole.
int subPathCount(const GUI_Path& path) {
    const auto& commands = path.getCommands();
    return int(std::count_if(commands.begin(), commands.end(),
                             [](const GUI_Path::Command& c) { return c.type == GUI_Path::Command::moveTo; }));
}

// Styles come back in result order, so comparing the vectors checks both the styles and the order
// of the layers.
std::vector<std::string> stylesOf(const std::vector<TracingEngineResult>& results) {
    std::vector<std::string> styles;
    for (const TracingEngineResult& result : results) styles.push_back(result.getStyle());
    return styles;
}

// Black, dark gray and light gray squares on white: gray values 0, 298, 597
// and 762 (white).
SurfacePtr threeGraySquares() {
    // The squares are 40 by 40 and start at x 10, 60 and 110, which leaves 10 white pixels between
    // them; the bounding-box checks below rely on these positions.
    SurfacePtr picture = makePicture(160, 60);
    fillRect(picture.get(), 10, 10, 40, 40, 0, 0, 0);
    fillRect(picture.get(), 60, 10, 40, 40, 100, 100, 100);
    fillRect(picture.get(), 110, 10, 40, 40, 200, 200, 200);
    return picture;
}

// The largest distance from any outline point to the square's boundary.
float distanceToSquareBoundary(const GUI_Path& path, float left, float top, float right, float bottom) {
    // For a point inside the square, the distance is the smallest gap to any side; for a point
    // outside, it is the Euclidean distance to the nearest point of the rectangle.
    float worst = 0;
    for (const GUI_Polyline& polyline : path.getOutline()) {
        for (const auto& p : polyline.getVertices()) {
            // The sides are measured with fabs, so this value is used only when the point lies
            // within the square. For example, (51, 100) in the square 50..150 gives min(1, 99, 50,
            // 50) = 1.
            const float inside = std::min({std::fabs(p.x - left), std::fabs(p.x - right),
                                           std::fabs(p.y - top), std::fabs(p.y - bottom)});
            // How far the point sticks out past each side, or 0 when it does not. For example,
            // (152, 153) against 50..150 gives outsideX 2 and outsideY 3, and hypot gives 3.61.
            const float outsideX = std::max({left - p.x, p.x - right, 0.0f});
            const float outsideY = std::max({top - p.y, p.y - bottom, 0.0f});
            const bool within = outsideX == 0 && outsideY == 0;
            worst = std::max(worst, within ? inside : std::hypot(outsideX, outsideY));
        }
    }
    return worst;
}

// The picture beside the traced fill (sampled with the path's inside test),
// saved as PNG in the build folder for a look.
void savePictureAndTrace(SDL_Surface* picture, const GUI_Path& path, const std::string& name) {
    // The left half is the picture itself; the right half starts blank and gets a blue pixel
    // wherever the traced fill covers the matching spot.
    SurfacePtr sideBySide = makePicture(picture->w * 2, picture->h);
    SDL_Rect left{0, 0, picture->w, picture->h};
    SDL_BlitSurface(picture, nullptr, sideBySide.get(), &left);
    GUI_Polyline joined;  // every outline closed and chained: the even-odd test of GUI_Path::inside
    for (const GUI_Polyline& polyline : path.getOutline()) {
        joined.add(polyline.getVertices());
        // Adding the first vertex again closes each outline before the next one is chained on. The
        // size check keeps an empty polyline from being indexed.
        if (polyline.size() > 0) joined.add(polyline[0]);
    }
    // Each pixel is sampled at its centre, x + 0.5 and y + 0.5, and drawn at the same row but
    // shifted right by one picture width.
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x)
            if (GUI_Polyline::inside(float(x) + 0.5f, float(y) + 0.5f, joined))
                putPixel(sideBySide.get(), picture->w + x, y, 0, 0, 160);
    IMG_SavePNG(sideBySide.get(), (std::string(MARUVEL_BINARY_DIR) + "/" + name + ".png").c_str());
}

}  // namespace

// Later tests rely on these constructor values, above all the turd size of 25 in the blob test and
// the single-threshold brightness mode used by trace().
TEST(PotraceTracingEngineTest, StartsWithThePanelDefaults) {
    PotraceTracingEngine engine;
    EXPECT_EQ(engine.getTraceType(), TraceBrightness);
    EXPECT_DOUBLE_EQ(engine.getBrightnessThreshold(), 0.45);
    EXPECT_EQ(engine.getMultiScanNrColors(), 2);
    EXPECT_TRUE(engine.getMultiScanRemoveBackground());
    EXPECT_EQ(engine.getParamsTurdSize(), 25);
    EXPECT_TRUE(engine.getParamsOptiCurve());
    EXPECT_DOUBLE_EQ(engine.getParamsOptTolerance(), 0.2);
}

// A 100-pixel black square at 50..150 on white should give one black layer with one sub-path whose
// points all lie within a pixel of the square's edges.
TEST(PotraceTracingEngineTest, SquareIsTracedWithinAPixel) {
    SurfacePtr picture = makePicture(200, 200);
    fillRect(picture.get(), 50, 50, 100, 100, 0, 0, 0);
    PotraceTracingEngine engine;
    PreviewResult preview;
    // The recorder is created before the trace so that it captures the traceSingle log line.
    testing_support::LogRecorder recorder;
    const std::vector<TracingEngineResult> results = engine.trace(picture.get(), &preview);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getStyle(), "fill:#000000");
    EXPECT_TRUE(recorder.contains("traceSingle: style=fill:#000000"));
    const GUI_Path path = results[0].getPathData();
    EXPECT_EQ(subPathCount(path), 1);
    EXPECT_GT(results[0].getNodeCount(), 1);
    EXPECT_EQ(path.getFillColor(), (ofColor_<unsigned char>(0, 0, 0, 255)));
    EXPECT_LE(distanceToSquareBoundary(path, 50, 50, 150, 150), 1.0f);
    EXPECT_TRUE(path.inside(100, 100));
    EXPECT_FALSE(path.inside(20, 20));
    ASSERT_TRUE(preview.surface);
    EXPECT_EQ(preview.surface->w, 200);
    // The preview surface goes to the caller, so the test frees it.
    SDL_FreeSurface(preview.surface);
}

// The black disc of radius 60 minus a white disc of radius 30 leaves a ring. (100, 55) lies 45
// from the centre and so inside the ring, (100, 30) lies 70 away and so outside, and the centre is
// in the hole.
TEST(PotraceTracingEngineTest, RingIsAnOutlineAndAHole) {
    SurfacePtr picture = makePicture(200, 200);
    fillDisc(picture.get(), 100, 100, 60, 0, 0, 0);
    fillDisc(picture.get(), 100, 100, 30, 255, 255, 255);
    PotraceTracingEngine engine;
    const auto results = engine.trace(picture.get(), nullptr);
    ASSERT_EQ(results.size(), 1u);
    const GUI_Path path = results[0].getPathData();
    savePictureAndTrace(picture.get(), path, "trace_ring");
    EXPECT_EQ(subPathCount(path), 2);
    EXPECT_FALSE(path.inside(100, 100));
    EXPECT_TRUE(path.inside(100, 55));
    EXPECT_FALSE(path.inside(100, 30));
}

// With the default turd size of 25, a blob of exactly 25 pixels is still dropped, while 36 pixels
// survive. (63, 63) lies inside the 60..66 square.
TEST(PotraceTracingEngineTest, BlobsOfTwentyFivePixelsAreDropped) {
    SurfacePtr picture = makePicture(100, 100);
    fillRect(picture.get(), 10, 10, 5, 5, 0, 0, 0);  // 25 pixels: noise
    fillRect(picture.get(), 60, 60, 6, 6, 0, 0, 0);  // 36 pixels: kept
    PotraceTracingEngine engine;
    const GUI_Path path = engine.trace(picture.get(), nullptr).at(0).getPathData();
    EXPECT_EQ(subPathCount(path), 1);
    EXPECT_TRUE(path.inside(63, 63));
}

// An empty trace still yields one layer, with no path commands and zero nodes, rather than an
// empty vector.
TEST(PotraceTracingEngineTest, BlankPictureGivesOneEmptyLayer) {
    SurfacePtr picture = makePicture(50, 40);
    PotraceTracingEngine engine;
    const auto results = engine.trace(picture.get(), nullptr);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].getPathData().getCommands().empty());
    EXPECT_EQ(results[0].getNodeCount(), 0);
}

TEST(PotraceTracingEngineTest, PixelAtExactlyTheThresholdIsWhite) {
    // Channel sum 386 opaque: (386 x 255) >> 8 = 384 = 0.5 x 768.
    SurfacePtr picture = makePicture(2, 1, 129, 129, 128);
    putPixel(picture.get(), 1, 0, 129, 128, 128);  // sum 385: 383
    PotraceTracingEngine engine;
    engine.setBrightnessThreshold(0.5);
    GrayMap* map = engine.filterSurf(picture.get());
    ASSERT_TRUE(map);
    // White pixels get 765, that is 3 x 255, in the gray map. The pixel sitting exactly on the
    // threshold stays white, and only the one just below it turns black.
    EXPECT_EQ(map->gGetPixel(0, 0), 765u);
    EXPECT_EQ(map->gGetPixel(1, 0), 0u);
    map->gDestroy();
}

// Without stacking, the three steps split the gray values: 0 of 768 falls under 0.2, 298 (0.39)
// under 0.55, and 597 (0.78) under 0.9. The last layer is the background and is removed.
TEST(PotraceTracingEngineTest, BrightnessStepsMakeGrayLayers) {
    SurfacePtr picture = threeGraySquares();
    PotraceTracingEngine engine;
    engine.setTraceType(TraceBrightnessMulti);
    testing_support::LogRecorder recorder;
    const auto results = engine.trace(picture.get(), nullptr);
    // Steps 0.2, 0.55 and 0.9; the lightest is the background and goes.
    EXPECT_EQ(stylesOf(results),
              (std::vector<std::string>{"fill-opacity:1.0;fill:#333333", "fill-opacity:1.0;fill:#8c8c8c"}));
    EXPECT_TRUE(
        recorder.contains("traceBrightnessMulti: threshold[0.55] style=fill-opacity:1.0;fill:#8c8c8c"));
    ASSERT_EQ(results.size(), 2u);
    // The layer colour is the step as a gray: 0.55 x 255 = 140.25, which gives 140, or 0x8c.
    // Likewise 0.2 x 255 = 51, or 0x33, for the first layer.
    EXPECT_EQ(results[1].getPathData().getFillColor(), (ofColor_<unsigned char>(140, 140, 140, 255)));
    // Stack off: each layer holds only the pixels since the previous step.
    const guiRectangle dark = results[1].getPathData().getBoundingBox();
    // Only the dark gray square, at x 60 with width 40, is in this layer, because the black square
    // was already taken by the 0.2 step.
    EXPECT_NEAR(dark.x, 60, 1);
    EXPECT_NEAR(dark.width, 40, 1);
    // After the run the engine keeps the state of its last step: a floor of 0.9, that is 0.55 plus
    // the step of 0.35, and a threshold beyond that.
    EXPECT_GT(engine.getBrightnessThreshold(), 0.9);
    EXPECT_DOUBLE_EQ(engine.getBrightnessFloor(), 0.55 + 0.35);
}

// With stacking, the 0.55 layer also holds the black square, so it spans x 10 to 100 (width 90) in
// two separate sub-paths, and the floor stays at 0.
TEST(PotraceTracingEngineTest, StackedStepsHoldEverythingDarker) {
    SurfacePtr picture = threeGraySquares();
    PotraceTracingEngine engine;
    engine.setTraceType(TraceBrightnessMulti);
    engine.setMultiScanStack(true);
    const auto results = engine.trace(picture.get(), nullptr);
    ASSERT_EQ(results.size(), 2u);
    const guiRectangle both = results[1].getPathData().getBoundingBox();
    EXPECT_NEAR(both.x, 10, 1);
    EXPECT_NEAR(both.width, 90, 1);
    EXPECT_EQ(subPathCount(results[1].getPathData()), 2);
    EXPECT_DOUBLE_EQ(engine.getBrightnessFloor(), 0.0);
}

TEST(PotraceTracingEngineTest, ScanCountFollowsTheRepeatedAddition) {
    SurfacePtr picture = makePicture(60, 60);
    fillRect(picture.get(), 10, 10, 40, 40, 0, 0, 0);
    struct Case {
        int count;
        size_t scans;
    };
    // Stacking and keeping the background make every scan yield a layer holding the black square,
    // so the layer count equals the scan count: count + 1 for counts 1 to 3, but still 4 for a
    // count of 4.
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 4}}) {
        PotraceTracingEngine engine;
        engine.setTraceType(TraceBrightnessMulti);
        engine.setMultiScanStack(true);
        engine.setMultiScanRemoveBackground(false);
        engine.setMultiScanNrColors(c.count);
        EXPECT_EQ(engine.trace(picture.get(), nullptr).size(), c.scans) << "count " << c.count;
    }
    PotraceTracingEngine engine;
    engine.setTraceType(TraceBrightnessMulti);
    // A scan count of 0 yields no layers at all, not even an empty one, and is logged.
    engine.setMultiScanNrColors(0);
    testing_support::LogRecorder recorder;
    EXPECT_TRUE(engine.trace(picture.get(), nullptr).empty());
    EXPECT_TRUE(recorder.contains("traceBrightnessMulti: scan count 0"));
}

TEST(PotraceTracingEngineTest, OneLayerIsKeptEvenAsBackground) {
    SurfacePtr picture = makePicture(60, 60);
    fillRect(picture.get(), 10, 10, 40, 40, 0, 0, 0);
    PotraceTracingEngine engine;
    engine.setTraceType(TraceBrightnessMulti);
    // This single layer is also the last one, which would otherwise be removed as background, yet
    // it is kept.
    engine.setMultiScanNrColors(1);  // steps 0.2 and 0.9: the second finds nothing new
    const auto results = engine.trace(picture.get(), nullptr);
    EXPECT_EQ(stylesOf(results), (std::vector<std::string>{"fill-opacity:1.0;fill:#333333"}));
}

// Quantising to three colours finds white, red and blue. The gray mode should cut the picture into
// the same regions, so the two runs are compared command by command, types and points.
TEST(PotraceTracingEngineTest, GraysTraceTheSameOutlinesAsColors) {
    SurfacePtr picture = makePicture(160, 60);
    fillRect(picture.get(), 10, 10, 40, 40, 200, 0, 0);
    fillRect(picture.get(), 60, 10, 40, 40, 0, 0, 160);
    PotraceTracingEngine colours;
    colours.setTraceType(TraceQuantColor);
    colours.setMultiScanNrColors(3);
    PreviewResult preview;
    testing_support::LogRecorder recorder;
    const auto colourLayers = colours.trace(picture.get(), &preview);
    PotraceTracingEngine grays;
    grays.setTraceType(TraceQuantMono);
    grays.setMultiScanNrColors(3);
    const auto grayLayers = grays.trace(picture.get(), nullptr);

    // Blue (sum 160) is darker than red (sum 200); white goes as background.
    EXPECT_EQ(stylesOf(colourLayers),
              (std::vector<std::string>{"fill-opacity:1.0;fill:#00009f", "fill-opacity:1.0;fill:#c70000"}));
    EXPECT_EQ(stylesOf(grayLayers),
              (std::vector<std::string>{"fill-opacity:1.0;fill:#353535", "fill-opacity:1.0;fill:#424242"}));
    EXPECT_TRUE(recorder.contains("traceQuant: Index[1] style=fill-opacity:1.0;fill:#c70000"));
    ASSERT_EQ(colourLayers.size(), grayLayers.size());
    for (size_t i = 0; i < colourLayers.size(); ++i) {
        const GUI_Path colourPath = colourLayers[i].getPathData();
        const GUI_Path grayPath = grayLayers[i].getPathData();
        const auto& a = colourPath.getCommands();
        const auto& b = grayPath.getCommands();
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].type, b[k].type);
            EXPECT_EQ(a[k].point, b[k].point);
        }
    }
    // The preview: the two colours as they are, the white background black.
    ASSERT_TRUE(preview.surface);
    IMG_SavePNG(preview.surface, (std::string(MARUVEL_BINARY_DIR) + "/trace_colors_preview.png").c_str());
    uint8_t r, g, b;
    // The first pixel of the preview is at the top-left corner, which is white in the picture; the
    // sum of 0 shows that the background is painted black there.
    SDL_GetRGB(static_cast<Uint32*>(preview.surface->pixels)[0], preview.surface->format, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
    SDL_FreeSurface(preview.surface);
}

// Blue sorts before red, so the red layer comes second. Without stacking it holds only the red
// square; with stacking it also holds the blue square, which gives two sub-paths.
TEST(PotraceTracingEngineTest, StackedColoursHoldTheDarkerOnes) {
    SurfacePtr picture = makePicture(160, 60);
    fillRect(picture.get(), 10, 10, 40, 40, 200, 0, 0);
    fillRect(picture.get(), 60, 10, 40, 40, 0, 0, 160);
    for (bool stack : {false, true}) {
        PotraceTracingEngine engine;
        engine.setTraceType(TraceQuantColor);
        engine.setMultiScanNrColors(3);
        engine.setMultiScanStack(stack);
        const auto layers = engine.trace(picture.get(), nullptr);
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(subPathCount(layers[1].getPathData()), stack ? 2 : 1) << "stack " << stack;
    }
}

// A null picture and a 20000-pixel-wide picture both yield empty results in every trace type
// tried, and the indexed filter returns null for the wide one.
TEST(PotraceTracingEngineTest, RefusedAndNullPicturesGiveNoLayers) {
    PotraceTracingEngine engine;
    EXPECT_TRUE(engine.trace(nullptr, nullptr).empty());
    SurfacePtr wide = makePicture(20000, 20);
    testing_support::LogRecorder recorder;
    for (TraceType type : {TraceBrightness, TraceBrightnessMulti, TraceQuantColor}) {
        engine.setTraceType(type);
        EXPECT_TRUE(engine.trace(wide.get(), nullptr).empty()) << type;
    }
    EXPECT_TRUE(recorder.contains("picture of 20000x20 pixels refused"));
    EXPECT_EQ(engine.filterIndexedTosurface(wide.get()), nullptr);
}

// An abort before any trace makes the next traceSingle return a layer with no path and log the
// abort. The trace() call after that traces the square in full again.
TEST(PotraceTracingEngineTest, AbortLeavesPathsEmptyUntilTheNextTrace) {
    SurfacePtr picture = makePicture(60, 60);
    fillRect(picture.get(), 10, 10, 40, 40, 0, 0, 0);
    PotraceTracingEngine engine;
    testing_support::LogRecorder recorder;
    engine.abort();
    EXPECT_TRUE(recorder.contains("PotraceTracingEngine::abort()"));
    EXPECT_TRUE(engine.traceSingle(picture.get(), nullptr).at(0).getPathData().getCommands().empty());
    EXPECT_TRUE(recorder.contains("abort: "));
    EXPECT_FALSE(engine.trace(picture.get(), nullptr).at(0).getPathData().getCommands().empty());
}

// A hand-filled map, black at 8..40 and white elsewhere, is traced directly without a picture. The
// map is still readable afterwards and is destroyed by the test.
TEST(PotraceTracingEngineTest, GrayMapTracesAsGiven) {
    GrayMap* map = GrayMapCreate(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) map->gSetPixel(x, y, (x >= 8 && x < 40 && y >= 8 && y < 40) ? 0 : 765);
    PotraceTracingEngine engine;
    const auto results = engine.traceGrayMap(map);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_LE(distanceToSquareBoundary(results[0].getPathData(), 8, 8, 40, 40), 1.0f);
    EXPECT_EQ(map->width, 64);  // the map stays the caller's
    map->gDestroy();
}
