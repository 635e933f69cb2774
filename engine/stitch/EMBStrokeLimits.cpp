/*
 * Clamps each stroke setting to the range its stepper offers, converting the millimetre ranges
 * into design units for the settings the generators take in units, and screens a contour before a
 * stroke generator works on it. EMBStrokeContourFits rejects a contour and logs the reason, then
 * charges the accepted contour's step count to the design's generation budget.
 */
#include "engine/stitch/EMBStrokeLimits.h"

#include <cmath>

#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/stitch/EMBFillLimits.h"
#include "engine/design/DesignUnits.h"

// The range is 0.2 to 5 mm, so 2 to 50 units at 10 units per mm, with a 10-unit default handed to
// EMBClampSetting.
float EMBClampRunPitchUnits(float units) {
    return EMBClampSetting(units, kStrokeRunPitchMin * kUnitsPerMm, kStrokeRunPitchMax * kUnitsPerMm,
                           kStrokeRunPitchDefault * kUnitsPerMm);
}

float EMBClampSatinWidthUnits(float units) {
    return EMBClampSetting(units, kStrokeWidthMin * kUnitsPerMm, kStrokeWidthMax * kUnitsPerMm,
                           kStrokeWidthDefault * kUnitsPerMm);
}

// At 10 units per mm the range is 1 unit (10 lines/mm) to 40 units (0.25 lines/mm), with a 4-unit
// default (2.5 lines/mm).
float EMBClampSatinSpacingUnits(float units) {
    // Spacing is 10 / density: the density range turned around.
    return EMBClampSetting(units, kUnitsPerMm / kStrokeDensityMax, kUnitsPerMm / kStrokeDensityMin,
                           kUnitsPerMm / kStrokeDensityDefault);
}

float EMBClampStrokeDensity(float linesPerMm) {
    return EMBClampSetting(linesPerMm, kStrokeDensityMin, kStrokeDensityMax, kStrokeDensityDefault);
}

float EMBClampRunningInset(float mm) {
    return EMBClampSetting(mm, kStrokeRunningInsetMin, kStrokeRunningInsetMax, 0);
}

float EMBClampPullCompensate(float mm) {
    return EMBClampSetting(mm, kPullCompensateMin, kPullCompensateMax, 0);
}

// For example, 0 becomes 1 and 7 becomes 3.
int EMBClampPasses(int passes) {
    if (passes < kStrokePassesMin) {
        return kStrokePassesMin;
    }
    return passes > kStrokePassesMax ? kStrokePassesMax : passes;
}

bool EMBStrokeContourFits(const GUI_Polyline& contour, float step, const char* module) {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    bool first = true;
    // An empty contour leaves every bound at 0, so it passes the extent test with a zero extent.
    for (const guiVec2f& v : contour) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            GUI_LogWarning(module) << "contour with a non-finite vertex skipped";
            return false;
        }
        if (first) {
            minX = maxX = v.x;
            minY = maxY = v.y;
            first = false;
        } else {
            minX = std::fmin(minX, v.x);
            maxX = std::fmax(maxX, v.x);
            minY = std::fmin(minY, v.y);
            maxY = std::fmax(maxY, v.y);
        }
    }
    // The vertices are known to be finite here, so the extents and the perimeter below stay
    // finite.
    if (maxX - minX > kStrokeMaxContourExtent || maxY - minY > kStrokeMaxContourExtent) {
        GUI_LogWarning(module) << "contour larger than " << kStrokeMaxContourExtent << " units skipped";
        return false;
    }
    const float perimeter = std::fabs(contour.getPerimeter());
    // The negated comparisons also reject a NaN step or a NaN ratio. For example, a perimeter of
    // 5000 at a step of 2 needs 2500 steps.
    if (!(step > 0) || !(perimeter / step <= kStrokeMaxStepsPerContour)) {
        GUI_LogWarning(module) << "contour of length " << perimeter << " needs too many stitches";
        return false;
    }
    // Each step is worked out (a satin's rails, offsets and routing) before
    // any needle point is added: counted up front against the design's budget.
    return PES_ChargeGeneration(GenerationWork::StrokeSteps, static_cast<long long>(perimeter / step));
}
