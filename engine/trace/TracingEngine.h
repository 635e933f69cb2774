#pragma once
// The tracing interface: a picture in, traced layers out. Each layer is one
// path of closed outlines in picture pixels (top-left origin, y downward),
// with the style text it was made with and its node count.
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry/GUI_Path.h"

struct SDL_Surface;

class TracingEngineResult {
public:
    // Takes the path by value: a caller done with its path moves it in.
    TracingEngineResult(const std::string& style, GUI_Path pathData, long nodeCount)
        : style(style), pathData(std::move(pathData)), nodeCount(nodeCount) {}
    TracingEngineResult(const TracingEngineResult&) = default;
    TracingEngineResult& operator=(const TracingEngineResult&) = default;
    virtual ~TracingEngineResult() = default;

    GUI_Path getPathData() const { return pathData; }
    const std::string& getStyle() const { return style; }
    long getNodeCount() const { return nodeCount; }

private:
    std::string style;
    GUI_Path pathData;
    long nodeCount;
};

class TracingEngine {
public:
    virtual ~TracingEngine() = default;
    // The base traces nothing.
    virtual std::vector<TracingEngineResult> trace(SDL_Surface* surface);
    // Asks a running trace to stop; the base has nothing to stop.
    virtual void abort() {}
};
