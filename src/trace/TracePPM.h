#pragma once
// Raw PPM ("P6") dumps of tracing pictures, for diagnosis.
#include <functional>

// Writes the header "P6 <width> <height> 255\n", then three bytes per pixel
// from `colourAt(x, y, rgb)`, rows from the top. False for a null name or a
// file that cannot be opened; write errors are not reported.
bool writeRawPPM(const char* fileName, unsigned width, unsigned height,
                 const std::function<void(unsigned x, unsigned y, unsigned char rgb[3])>& colourAt);
