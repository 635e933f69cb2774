/*
 * Holds the extraction picture as row-major colour and confidence buffers, sized by the tracer's
 * size check. The accessors check coordinates first: an outside write is logged and ignored, and
 * an outside read is logged and returns 0.
 */
#include "engine/trace/SioxImage.h"

#include "engine/core/GUI_Log.h"
#include "engine/trace/TraceMapSize.h"
#include "engine/trace/TracePPM.h"

// A refused size only clears `valid`, leaving width, height and both buffers empty.
SioxImage::SioxImage(unsigned imageWidth, unsigned imageHeight) {
    size_t count = 0;
    if (!traceSizeAllowed(imageWidth, imageHeight, "SioxImage", &count)) {
        valid = false;
        return;
    }
    width = imageWidth;
    height = imageHeight;
    pixelCount = count;
    pixels.assign(count, 0);
    confidence.assign(count, 0.0f);
}

void SioxImage::setPixel(unsigned x, unsigned y, unsigned rgb) {
    if (!inside(x, y)) {
        GUI_LogError("SioxImage", "setPixel: out of bounds (%d,%d)/(%d,%d)", int(x), int(y), int(width),
                     int(height));
        return;
    }
    pixels[index(x, y)] = rgb;
}

// r, g and b keep their low byte while a is shifted unmasked: a 255, r 1, g 2, b 3 give
// 0xFF010203.
void SioxImage::setPixel(unsigned x, unsigned y, unsigned a, unsigned r, unsigned g, unsigned b) {
    setPixel(x, y, a << 24 | (r << 16 & 0xff0000) | (g << 8 & 0xff00) | (b & 0xff));
}

unsigned SioxImage::getPixel(unsigned x, unsigned y) const {
    if (!inside(x, y)) {
        GUI_LogError("SioxImage", "getPixel: out of bounds (%d,%d)/(%d,%d)", int(x), int(y), int(width),
                     int(height));
        return 0;
    }
    return pixels[index(x, y)];
}

void SioxImage::setConfidence(unsigned x, unsigned y, float value) {
    if (!inside(x, y)) {
        GUI_LogError("SioxImage", "setConfidence: out of bounds (%d,%d)/(%d,%d)", int(x), int(y), int(width),
                     int(height));
        return;
    }
    confidence[index(x, y)] = value;
}

// Unlike the other accessors, this one logs a warning rather than an error.
float SioxImage::getConfidence(unsigned x, unsigned y) const {
    if (!inside(x, y)) {
        GUI_LogWarning("getConfidence", "out of bounds (%d,%d)/(%d,%d)", int(x), int(y), int(width),
                       int(height));
        return 0;
    }
    return confidence[index(x, y)];
}

bool SioxImage::writePPM(const std::string& path) const {
    return writeRawPPM(path.c_str(), width, height,
                       [this](unsigned x, unsigned y) { return rgbFromPacked(getPixel(x, y)); });
}
