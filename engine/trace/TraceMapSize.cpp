/*
 * Validates a picture size against the tracer's limits, logging any refusal, and hands back the
 * pixel count for callers that size buffers from it.
 */
#include "engine/trace/TraceMapSize.h"

#include "engine/core/GUI_Log.h"

bool traceSizeAllowed(long long width, long long height, const char* module, size_t* pixelCount) {
    if (width < 0 || height < 0) {
        GUI_LogError(module, "negative picture size %lldx%lld", width, height);
        return false;
    }
    // The || stops at a side over 8192, so the product is never formed from sides that could
    // overflow; 8192 x 2048 passes at exactly the limit, and 8192 x 2049 is refused.
    if (width > kMaxTraceSide || height > kMaxTraceSide || width * height > kMaxTracePixels) {
        GUI_LogError(module, "picture of %lldx%lld pixels refused: at most %lld a side and %lld in all",
                     width, height, kMaxTraceSide, kMaxTracePixels);
        return false;
    }
    if (pixelCount) *pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    return true;
}
