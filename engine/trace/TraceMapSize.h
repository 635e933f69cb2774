#pragma once
// The largest picture the tracer takes. 4,000 pixels already trace to 400 mm,
// beyond the largest hoop; the limits keep a hostile or absurd picture from
// asking for gigabytes (and keep width x height far from overflowing).
#include <cstddef>

constexpr long long kMaxTraceSide = 8192;                  // pixels per side
constexpr long long kMaxTracePixels = 16LL * 1024 * 1024;  // pixels in all

// True when a picture of this size may be traced; otherwise logs one line
// tagged with `module` and returns false. Zero sizes are allowed (an empty
// map), negative ones are not. `pixelCount` receives width x height.
bool traceSizeAllowed(long long width, long long height, const char* module, size_t* pixelCount = nullptr);
