/*
 * Clamps fill and motif settings into their dialog ranges through one shared routine. A NaN gives
 * each setting's fallback, which is the range minimum for every setting except density, which
 * falls back to its default.
 */
#include "engine/stitch/EMBFillLimits.h"

#include <cmath>

float EMBClampSetting(float value, float min, float max, float fallback) {
    // NaN fails every comparison, so it is caught before the range tests or it would pass through
    // unchanged; infinities do reach those tests and become min or max.
    if (std::isnan(value)) {
        return fallback;
    }
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float EMBClampFillDensity(float linesPerMm) {
    return EMBClampSetting(linesPerMm, kFillDensityMin, kFillDensityMax, kFillDensityDefault);
}

float EMBClampPatternSize(float mm) {
    return EMBClampSetting(mm, kPatternSizeMin, kPatternSizeMax, kPatternSizeMin);
}

float EMBClampMotifSpacing(float mm) {
    return EMBClampSetting(mm, kMotifSpacingMin, kMotifSpacingMax, kMotifSpacingMin);
}

float EMBClampMotifRowSpacing(float mm) {
    return EMBClampSetting(mm, kMotifRowSpacingMin, kMotifRowSpacingMax, kMotifRowSpacingMin);
}

float EMBClampMotifRunPitch(float mm) {
    // A project may carry 0 to mean "no running stitches between motifs".
    if (std::isnan(mm) || mm <= 0) {
        return 0;
    }
    return EMBClampSetting(mm, kMotifRunPitchMin, kMotifRunPitchMax, kMotifRunPitchMin);
}
