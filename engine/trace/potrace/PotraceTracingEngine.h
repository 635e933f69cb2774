#pragma once
// Tracing with potrace: the picture is filtered into one or more black and
// white gray maps (by brightness, brightness steps or reduced colours), and
// potrace's curves for each map become one layer's path.
#include <potracelib.h>

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/trace/TracingEngine.h"

class GrayMap;
class IndexedMap;

enum TraceType {
    TraceBrightness = 0,       // one layer: pixels darker than the threshold
    TraceBrightnessMulti = 1,  // one layer per brightness step, 0.2 to 0.9
    TraceCanny = 2,            // one layer of detected edges
    TraceQuant = 3,            // one layer from band quantisation
    TraceQuantColor = 4,       // one layer per quantised colour
    TraceQuantMono = 5,        // the same, coloured in grays
};

// The surface a trace may leave for a preview; the caller frees it.
struct PreviewResult {
    SDL_Surface* surface = nullptr;
};

// A start point of an outline already written.
struct dPoint {
    double x = 0;
    double y = 0;
    bool operator==(const dPoint& other) const { return x == other.x && y == other.y; }
};
struct dPointHash {
    size_t operator()(const dPoint& p) const {
        return std::hash<double>()(p.x) * 31u + std::hash<double>()(p.y);
    }
};
using dPointSet = std::unordered_set<dPoint, dPointHash>;

class PotraceTracingEngine : public TracingEngine {
public:
    PotraceTracingEngine();
    ~PotraceTracingEngine() override;
    PotraceTracingEngine(const PotraceTracingEngine&) = delete;
    PotraceTracingEngine& operator=(const PotraceTracingEngine&) = delete;

    using TracingEngine::trace;
    // Logs a warning and stops the trace between two segments; later maps
    // trace to nothing until the next trace() call.
    void abort() override;
    // Traces by the trace type: quantised colours for 4 and 5, brightness
    // steps for 1, a single map otherwise. `preview` may be null.
    virtual std::vector<TracingEngineResult> trace(SDL_Surface* surface, PreviewResult* preview);

    std::vector<TracingEngineResult> traceSingle(SDL_Surface* surface, PreviewResult* preview);
    std::vector<TracingEngineResult> traceBrightnessMulti(SDL_Surface* surface, PreviewResult* preview);
    std::vector<TracingEngineResult> traceQuant(SDL_Surface* surface, PreviewResult* preview);
    // Traces a map that is already black (0) and white (765).
    std::vector<TracingEngineResult> traceGrayMap(GrayMap* map);

    // The filtered map (caller owns it), or null.
    GrayMap* filterSurf(SDL_Surface* surface);
    // The quantised picture as shown in the preview (caller owns it), or null.
    SDL_Surface* filterIndexedTosurface(SDL_Surface* surface);
    // Black pixels of the map traced; `nodeCount` may be null.
    GUI_Path grayMapToPath(GrayMap* map, long* nodeCount);

    TraceType getTraceType() const { return traceType; }
    void setTraceType(TraceType type) { traceType = type; }
    bool getInvert() const { return invert; }
    int getQuantizationNrColors() const { return quantizationNrColors; }
    double getBrightnessThreshold() const { return brightnessThreshold; }
    void setBrightnessThreshold(double threshold) { brightnessThreshold = threshold; }
    double getBrightnessFloor() const { return brightnessFloor; }
    double getCannyHighThreshold() const { return cannyHighThreshold; }
    int getMultiScanNrColors() const { return multiScanNrColors; }
    void setMultiScanNrColors(int count) { multiScanNrColors = count; }
    bool getMultiScanStack() const { return multiScanStack; }
    void setMultiScanStack(bool stack) { multiScanStack = stack; }
    bool getMultiScanSmooth() const { return multiScanSmooth; }
    void setMultiScanSmooth(bool smooth) { multiScanSmooth = smooth; }
    bool getMultiScanRemoveBackground() const { return multiScanRemoveBackground; }
    void setMultiScanRemoveBackground(bool remove) { multiScanRemoveBackground = remove; }

    int getParamsTurdSize() const { return potraceParams->turdsize; }
    bool getParamsOptiCurve() const { return potraceParams->opticurve != 0; }
    void setParamsOptiCurve(bool optiCurve) { potraceParams->opticurve = optiCurve ? 1 : 0; }
    double getParamsOptTolerance() const { return potraceParams->opttolerance; }
    void setParamsOptTolerance(double tolerance) { potraceParams->opttolerance = tolerance; }

    // Read between segments: cleared by abort().
    bool keepGoing() const { return keepGoingFlag != 0; }

private:
    int keepGoingFlag = 1;
    potrace_param_t* potraceParams = nullptr;
    TraceType traceType = TraceBrightness;
    bool invert = false;
    int quantizationNrColors = 8;
    double brightnessThreshold = 0.45;
    double brightnessFloor = 0.0;
    double cannyHighThreshold = 0.65;
    int multiScanNrColors = 2;
    bool multiScanStack = false;
    bool multiScanSmooth = false;
    bool multiScanRemoveBackground = true;
};

// The picture as a black (0) and white (765) map by the engine's trace type
// and options; null for a null surface, a colour type or a failure.
GrayMap* filter(PotraceTracingEngine& engine, SDL_Surface* surface);
// The picture reduced to the engine's multi-scan colour count (grays for
// type 5); null for a null surface or a failure.
IndexedMap* filterIndexed(PotraceTracingEngine& engine, SDL_Surface* surface);
// Writes potrace's outlines from `list` (with its siblings and, inside each,
// its children) into `path`; returns the node count, 0 when aborted.
long writePaths(PotraceTracingEngine& engine, const potrace_path_t* list, GUI_Path& path, dPointSet& points);
bool hasPoint(const dPointSet& points, double x, double y);
// Potrace's progress report: nothing to show.
void potraceStatusCallback(double progress, void* data);
