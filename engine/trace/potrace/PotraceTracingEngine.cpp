/*
 * Turns a picture into layers of potrace outlines. trace() resets the stop flag and picks a
 * strategy by trace type. Each strategy builds black and white gray maps, through filter() for
 * brightness, edge and band types or through filterIndexed() for colour types. It passes each map
 * to grayMapToPath(), which packs the black pixels into a PotraceBitmap, runs potrace and has
 * writePaths() copy the outline tree into one GUI_Path. The multi-scan loop changes
 * brightnessThreshold and brightnessFloor between maps, and filter() reads them back through the
 * engine, so these members serve as the filter's inputs.
 */
#include "engine/trace/potrace/PotraceTracingEngine.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/GUI_Log.h"
#include "engine/trace/GrayMap.h"
#include "engine/trace/IndexedMap.h"
#include "engine/trace/OctreeQuantizer.h"
#include "engine/trace/RgbMap.h"
#include "engine/trace/TraceFilters.h"
#include "engine/trace/TraceSurfaces.h"
#include "engine/trace/potrace/PotraceBitmap.h"

namespace {

// Outlines of at most this many square pixels are noise, not shapes.
constexpr int kTurdSize = 25;
// Brightness thresholds are fractions of 768, not of 765.
constexpr double kBrightnessScale = 256.0 * 3.0;
// The brightness steps of the multi-scan trace.
constexpr double kMultiScanLow = 0.2;
constexpr double kMultiScanHigh = 0.9;
// The Canny low threshold, a fraction of white.
constexpr double kCannyLowThreshold = 0.1;

// Each map type is freed by its own destroy call; these deleters let unique_ptr make that call on
// every early return.
struct GrayMapDeleter {
    void operator()(GrayMap* map) const {
        if (map) map->gDestroy();
    }
};
using GrayMapPtr = std::unique_ptr<GrayMap, GrayMapDeleter>;
struct IndexedMapDeleter {
    void operator()(IndexedMap* map) const {
        if (map) map->iDestroy();
    }
};
using IndexedMapPtr = std::unique_ptr<IndexedMap, IndexedMapDeleter>;
struct RgbMapDeleter {
    void operator()(RgbMap* map) const {
        if (map) map->rDestroy();
    }
};
using RgbMapPtr = std::unique_ptr<RgbMap, RgbMapDeleter>;

// Frees potrace's result state, along with its path list, once grayMapToPath is done with it.
struct PotraceStateDeleter {
    void operator()(potrace_state_t* state) const {
        if (state) potrace_state_free(state);
    }
};

std::string grayStyle(int gray) {
    char style[64];
    std::snprintf(style, sizeof(style), "fill-opacity:1.0;fill:#%02x%02x%02x", gray, gray, gray);
    return style;
}

std::string colourStyle(RGB colour) {
    char style[64];
    std::snprintf(style, sizeof(style), "fill-opacity:1.0;fill:#%02x%02x%02x", colour.r, colour.g, colour.b);
    return style;
}

// Drops the last (lightest) layer when asked and others remain.
void removeBackgroundLayer(std::vector<TracingEngineResult>& results, bool removeBackground) {
    if (results.size() > 1 && removeBackground) results.pop_back();
}

}  // namespace

void potraceStatusCallback(double, void*) {}

// The comparison is exact on doubles, so only a start point identical to one already written
// counts.
bool hasPoint(const dPointSet& points, double x, double y) { return points.count(dPoint{x, y}) != 0; }

PotraceTracingEngine::PotraceTracingEngine() : potraceParams(potrace_param_default()) {
    if (!potraceParams) return;  // out of memory: every trace then gives empty paths
    // potrace drops speckles up to this area, and writePaths repeats the test on each outline's
    // area.
    potraceParams->turdsize = kTurdSize;
    potraceParams->progress.callback = potraceStatusCallback;
    potraceParams->progress.data = this;
}

PotraceTracingEngine::~PotraceTracingEngine() {
    if (potraceParams) potrace_param_free(potraceParams);
}

void PotraceTracingEngine::abort() {
    GUI_LogWarning("PotraceTracingEngine::abort()", "trace aborted");
    // Only the flag changes: writePaths sees it before its next segment, and trace() sets it back
    // to 1.
    keepGoingFlag = 0;
}

GrayMap* filter(PotraceTracingEngine& engine, SDL_Surface* surface) {
    if (!surface) return nullptr;
    GrayMap* result = nullptr;
    // TraceQuantColor and TraceQuantMono fall to default, because their maps come from
    // filterIndexed instead.
    switch (engine.getTraceType()) {
        case TraceQuant: {
            RgbMapPtr rgb(sdlSurfaceToRgbMap(surface));
            result = quantizeBand(rgb.get(), engine.getQuantizationNrColors());
            break;
        }
        case TraceCanny: {
            GrayMapPtr gray(sdlSurfaceToGrayMap(surface));
            result = grayMapCanny(gray.get(), kCannyLowThreshold, engine.getCannyHighThreshold());
            break;
        }
        case TraceBrightness:
        // Both brightness types share this test; TraceBrightnessMulti differs only in the floor
        // and threshold that its loop sets.
        case TraceBrightnessMulti: {
            GrayMapPtr gray(sdlSurfaceToGrayMap(surface));
            if (!gray) return nullptr;
            result = GrayMapCreate(gray->width, gray->height);
            if (!result) return nullptr;
            // Thresholds scale by 768: the default 0.45 gives 345.6, so gray values from the floor
            // up to 345 turn black.
            const double floor = engine.getBrightnessFloor() * kBrightnessScale;
            const double cutoff = engine.getBrightnessThreshold() * kBrightnessScale;
            for (int y = 0; y < gray->height; ++y) {
                for (int x = 0; x < gray->width; ++x) {
                    const double value = double(gray->gGetPixel(x, y));
                    // A pixel turns black when it lies in [floor, cutoff): with floor 0 that is
                    // everything darker than the cutoff, and with a raised floor it is a band.
                    result->gSetPixel(x, y, (value >= floor && value < cutoff) ? 0 : kGrayMapWhite);
                }
            }
            break;
        }
        default:
            return nullptr;
    }
    // Inverting after filtering swaps black and white for every type, so 0 becomes kGrayMapWhite
    // and kGrayMapWhite becomes 0.
    if (result && engine.getInvert()) {
        for (int y = 0; y < result->height; ++y)
            for (int x = 0; x < result->width; ++x)
                result->gSetPixel(x, y, kGrayMapWhite - result->gGetPixel(x, y));
    }
    return result;
}

IndexedMap* filterIndexed(PotraceTracingEngine& engine, SDL_Surface* surface) {
    if (!surface) return nullptr;
    RgbMapPtr rgb(sdlSurfaceToRgbMap(surface));
    if (!rgb) return nullptr;
    if (engine.getMultiScanSmooth()) {
        RgbMapPtr blurred(rgbMapGaussian(rgb.get()));
        if (!blurred) return nullptr;
        // The move assignment frees the unblurred map through its deleter.
        rgb = std::move(blurred);
    }
    IndexedMap* map = rgbMapQuantize(rgb.get(), engine.getMultiScanNrColors());
    if (map && engine.getTraceType() == TraceQuantMono) {
        for (int i = 0; i < map->nrColors; ++i) {
            RGB& colour = map->clut[i];
            // Takes the channel average, so (255, 0, 0) becomes 85 in all three channels.
            const auto gray = static_cast<unsigned char>((unsigned(colour.r) + colour.g + colour.b) / 3);
            colour = RGB{gray, gray, gray};
        }
    }
    return map;
}

long writePaths(PotraceTracingEngine& engine, const potrace_path_t* list, GUI_Path& path, dPointSet& points) {
    long nodeCount = 0;
    // Siblings are outlines at one nesting level, and each one's children are written by the
    // recursive call below, so holes and the shapes inside them follow their enclosing outline.
    for (const potrace_path_t* node = list; node; node = node->sibling) {
        const potrace_curve_t& curve = node->curve;
        if (curve.n <= 0) continue;
        // A closed curve starts where its last segment ends, so that endpoint serves both as the
        // move target and as the duplicate key.
        const potrace_dpoint_t start = curve.c[curve.n - 1][2];
        // points spans the whole tree of one map, so an outline starting exactly where a written
        // one starts is skipped together with its children.
        if (hasPoint(points, start.x, start.y)) continue;
        // getParamsTurdSize reads potraceParams, which grayMapToPath has checked before calling
        // here.
        if (node->area <= engine.getParamsTurdSize()) {
            GUI_LogNotice("ignored", "node area:%d", node->area);
            continue;
        }
        points.insert(dPoint{start.x, start.y});
        path.moveTo(float(start.x), float(start.y));
        // The move counts as one node and each segment as another, so a 4-segment outline adds 5.
        ++nodeCount;
        for (int i = 0; i < curve.n; ++i) {
            // The flag is checked per segment so that abort() takes effect in the middle of an
            // outline.
            if (!engine.keepGoing()) return 0;
            const potrace_dpoint_t* segment = curve.c[i];
            // For a curve, points 0 and 1 are control points and point 2 is the end; for a corner,
            // point 1 is the corner and point 2 the end, with point 0 unused.
            if (curve.tag[i] == POTRACE_CURVETO) {
                path.bezierTo(guiVec2f(float(segment[0].x), float(segment[0].y)),
                              guiVec2f(float(segment[1].x), float(segment[1].y)),
                              guiVec2f(float(segment[2].x), float(segment[2].y)));
            } else if (curve.tag[i] == POTRACE_CORNER) {
                path.lineTo(float(segment[1].x), float(segment[1].y));
                path.lineTo(float(segment[2].x), float(segment[2].y));
            }
            ++nodeCount;
        }
        path.close(true);
        // The children's node count is added to this level's.
        nodeCount += writePaths(engine, node->childlist, path, points);
    }
    return nodeCount;
}

GUI_Path PotraceTracingEngine::grayMapToPath(GrayMap* map, long* nodeCount) {
    GUI_Path path;
    // This is checked first, so an aborted run skips both the bitmap and potrace.
    if (!keepGoing()) {
        GUI_LogWarning("abort", "trace stopped before potrace");
        return path;
    }
    // Without parameters or pixels there is nothing to trace, and the empty path makes the callers
    // drop the layer.
    if (!map || !potraceParams || map->width <= 0 || map->height <= 0) return path;
    PotraceBitmap bitmap;
    if (!bitmap.create(map->width, map->height)) return path;
    for (int y = 0; y < map->height; ++y)
        for (int x = 0; x < map->width; ++x)
            if (map->gGetPixel(x, y) == 0) bitmap.set(x, y);

    std::unique_ptr<potrace_state_t, PotraceStateDeleter> state(
        potrace_trace(potraceParams, bitmap.bitmap()));
    // A failed call and a non-OK status both yield an empty path, and the unique_ptr frees the
    // state either way.
    if (!state || state->status != POTRACE_STATUS_OK) return path;
    if (!keepGoing()) return path;
    // Room for every command at once: a move, two lines per segment at most
    // and a close per outline.
    size_t commandCount = 0;
    // next runs through every path in the tree, children included, unlike sibling; a path of 4
    // segments reserves 10 commands.
    for (const potrace_path_t* node = state->plist; node; node = node->next)
        commandCount += 2 * static_cast<size_t>(std::max(node->curve.n, 0)) + 2;
    path.getCommands().reserve(commandCount);
    dPointSet points;
    const long count = writePaths(*this, state->plist, path, points);
    // The count is published only when the trace ran to the end.
    if (keepGoing() && nodeCount) *nodeCount = count;
    return path;
}

GrayMap* PotraceTracingEngine::filterSurf(SDL_Surface* surface) { return filter(*this, surface); }

SDL_Surface* PotraceTracingEngine::filterIndexedTosurface(SDL_Surface* surface) {
    IndexedMapPtr map(filterIndexed(*this, surface));
    if (!map) return nullptr;
    return indexedMapTosdlSurface(map.get());
}

std::vector<TracingEngineResult> PotraceTracingEngine::trace(SDL_Surface* surface, PreviewResult* preview) {
    // Resetting here ends any earlier abort(), so each call starts able to run.
    keepGoingFlag = 1;
    if (traceType == TraceQuantColor || traceType == TraceQuantMono) return traceQuant(surface, preview);
    if (traceType == TraceBrightnessMulti) return traceBrightnessMulti(surface, preview);
    return traceSingle(surface, preview);
}

std::vector<TracingEngineResult> PotraceTracingEngine::traceSingle(SDL_Surface* surface,
                                                                   PreviewResult* preview) {
    if (!surface) return {};
    // A single map is black below the threshold, with no lower band.
    brightnessFloor = 0.0;
    GrayMapPtr map(filter(*this, surface));
    if (!map) return {};
    long nodeCount = 0;
    GUI_Path path = grayMapToPath(map.get(), &nodeCount);
    // The preview shows the filtered map rather than the source picture; the caller frees it.
    if (preview) preview->surface = grayMapToSDLSurface(map.get());
    // The map is freed before the results are built, since neither the path nor the preview needs
    // it any longer.
    map.reset();
    const std::string style = "fill:#000000";
    GUI_LogNotice("traceSingle", "style=%s", style.c_str());
    path.setFillHexColor(0);
    std::vector<TracingEngineResult> results;
    results.emplace_back(style, std::move(path), nodeCount);
    return results;
}

std::vector<TracingEngineResult> PotraceTracingEngine::traceGrayMap(GrayMap* map) {
    // The filter state is reset as in traceSingle, but keepGoingFlag is not, so after abort() this
    // gives an empty path until trace() runs again.
    brightnessFloor = 0.0;
    long nodeCount = 0;
    GUI_Path path = grayMapToPath(map, &nodeCount);
    const std::string style = "fill:#000000";
    GUI_LogNotice("traceGrayMap", "style=%s", style.c_str());
    path.setFillHexColor(0);
    std::vector<TracingEngineResult> results;
    results.emplace_back(style, std::move(path), nodeCount);
    return results;
}

std::vector<TracingEngineResult> PotraceTracingEngine::traceBrightnessMulti(SDL_Surface* surface,
                                                                            PreviewResult*) {
    std::vector<TracingEngineResult> results;
    if (!surface) return results;
    if (multiScanNrColors < 1) {  // no step size: the loop would never end
        GUI_LogError("traceBrightnessMulti", "scan count %d, at least 1 needed", multiScanNrColors);
        return results;
    }
    // The steps come from repeated addition, so rounding decides whether the
    // last one lands on 0.9: counts 1, 2, 3 and 4 give 2, 3, 4 and 4 scans.
    const double delta = (kMultiScanHigh - kMultiScanLow) / multiScanNrColors;
    // Each run starts from a floor of 0; without stacking, the floor rises after every layer that
    // is emitted.
    brightnessFloor = 0.0;
    for (brightnessThreshold = kMultiScanLow; brightnessThreshold <= kMultiScanHigh;
         brightnessThreshold += delta) {
        GUI_Path path;
        long nodeCount = 0;
        // Every step refilters the whole surface, because filter() reads the threshold the loop
        // has just set.
        GrayMapPtr map(filter(*this, surface));
        if (map) path = grayMapToPath(map.get(), &nodeCount);
        // A step with no outlines adds no layer and leaves the floor where it was, so the next
        // band reaches lower.
        if (path.getCommands().empty()) continue;
        // The layer's gray follows the threshold: 0.2 gives 51 and 0.9 gives 230.
        const int gray = int(brightnessThreshold * 256);
        const std::string style = grayStyle(gray);
        path.setFillColor(ofColor_<unsigned char>(float(gray), float(gray), float(gray), 255.0f));
        GUI_LogNotice("traceBrightnessMulti", "threshold[%.2f] style=%s", brightnessThreshold, style.c_str());
        results.emplace_back(style, std::move(path), nodeCount);
        // Without stacking, the next layer covers only pixels from this threshold up; with
        // stacking, each layer includes all darker pixels.
        if (!multiScanStack) brightnessFloor = brightnessThreshold;
    }
    removeBackgroundLayer(results, multiScanRemoveBackground);
    return results;
}

std::vector<TracingEngineResult> PotraceTracingEngine::traceQuant(SDL_Surface* surface,
                                                                  PreviewResult* preview) {
    std::vector<TracingEngineResult> results;
    if (!surface) return results;
    IndexedMapPtr indexed(filterIndexed(*this, surface));
    if (!indexed) return results;
    if (preview) preview->surface = indexedMapTosdlSurface(indexed.get());
    // One gray map is reused for every colour index.
    GrayMapPtr gray(GrayMapCreate(indexed->width, indexed->height));
    if (!gray) return results;
    for (int y = 0; y < gray->height; ++y)
        for (int x = 0; x < gray->width; ++x) gray->gSetPixel(x, y, kGrayMapWhite);

    // Each index gets its own potrace run; after abort() the later runs return empty paths and add
    // no layers.
    for (int k = 0; k < indexed->nrColors; ++k) {
        for (int y = 0; y < gray->height; ++y) {
            for (int x = 0; x < gray->width; ++x) {
                // Without stacking, each layer holds colour k alone; with stacking, pixels of
                // earlier indices stay black, so layer k covers indices 0 to k.
                if (int(indexed->iGetPixel(x, y)) == k)
                    gray->gSetPixel(x, y, 0);
                else if (!multiScanStack)
                    gray->gSetPixel(x, y, kGrayMapWhite);
            }
        }
        long nodeCount = 0;
        GUI_Path path = grayMapToPath(gray.get(), &nodeCount);
        if (path.getCommands().empty()) continue;
        const RGB colour = indexed->clut[k];
        const std::string style = colourStyle(colour);
        path.setFillColor(ofColor_<unsigned char>(float(colour.r), float(colour.g), float(colour.b), 255.0f));
        GUI_LogNotice("traceQuant", "Index[%d] style=%s", k, style.c_str());
        results.emplace_back(style, std::move(path), nodeCount);
    }
    // The layer dropped is that of the highest index that produced outlines.
    removeBackgroundLayer(results, multiScanRemoveBackground);
    return results;
}
