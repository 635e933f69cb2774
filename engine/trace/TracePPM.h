#pragma once
// Raw PPM ("P6") dumps of tracing pictures, for diagnosis.
#include <functional>

#include "engine/trace/TraceRGB.h"

// Writes the header "P6 <width> <height> 255\n", then the red, green and
// blue bytes of `colourAt(x, y)` for every pixel, rows from the top. False
// for a null name or a file that cannot be opened; write errors are not
// reported.
bool writeRawPPM(const char* fileName, unsigned width, unsigned height,
                 const std::function<RGB(unsigned x, unsigned y)>& colourAt);
