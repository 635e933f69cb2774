/*
 * Implements Parameter::setType. It stores the kind, then a reset helper for that kind adjusts the
 * fields. Text keeps any in-range font, colour, baseline and effect values and replaces the rest.
 * Stitch and shape kinds reset text, fonts and effects. A picture only renames its text. A vector
 * resets stroke, colour, effects and bound but keeps text, fonts and fill. Any other number stores
 * only the type.
 */
#include "engine/design/PESDataParameter.h"

#include "engine/core/GUI_Log.h"
#include "engine/lettering/StitchGlyphFontSizes.h"

namespace {

// Highest zero-based thread colour a stitch-glyph text keeps (both ends of
// 0..64 pass the test).
constexpr int kLastTextColorIndex = 64;
// Baseline choices of stitch-glyph text: normal, circle, circle-bottom.
constexpr int kLastBaselineIndex = 2;

constexpr float kDefaultRadiusValue = 0.5f;
constexpr float kDefaultAngleValue = 0.1f;
constexpr float kUprightRotateValue = 0.5f;

// Vector objects: -1 asks the arch effects for an automatic value.
constexpr float kAutomaticEffectValue = -1;
constexpr int kDefaultVectorColorIndex = 19;

// Both bounds are inclusive.
bool inRange(int value, int low, int high) { return value >= low && value <= high; }
bool inRange(float value, float low, float high) { return value >= low && value <= high; }

void resetStitchText(PESDataTypes::Parameter& p) {
    p.text = "Text";
    GUI_Log("Set Type: TEXT\n");
    // Logs the incoming values, before any clamping.
    GUI_Log("Font: %i, %i TEXT\n", p.fontIndex, p.fontSizeIndex);
    // The font is checked before the size, because the size test indexes fontSize by fontIndex: a
    // font of 99 becomes 0 first, and the size is then checked against font 0's row.
    if (!inRange(p.fontIndex, 0, kStitchGlyphFontCount - 1)) {
        p.fontIndex = 0;
    }
    // A size index that is in range but has a non-positive table entry also falls back to 0.
    if (!inRange(p.fontSizeIndex, 0, kStitchGlyphSizeCount - 1) ||
        fontSize[p.fontIndex][p.fontSizeIndex] <= 0) {
        p.fontSizeIndex = 0;
    }
    if (!inRange(p.colorIndex, 0, kLastTextColorIndex)) {
        p.colorIndex = 0;
    }
    if (!inRange(p.baselineIndex, 0, kLastBaselineIndex)) {
        p.baselineIndex = 0;
    }
    // A vector's automatic -1 fails this test and becomes 0.5; the angle below likewise becomes
    // 0.1.
    if (!inRange(p.radiusValue, 0.0f, 1.0f)) {
        p.radiusValue = kDefaultRadiusValue;
    }
    if (!inRange(p.angleValue, 0.0f, 1.0f)) {
        p.angleValue = kDefaultAngleValue;
    }
    // Spacing is always cleared, even when every other field was valid.
    p.extraLetterSpace = 0;
    p.extraSpace = 0;
}

// Shared by the stitch and shape kinds, and puts the fractional rotation upright.
void resetEffectValues(PESDataTypes::Parameter& p) {
    p.radiusValue = kDefaultRadiusValue;
    p.angleValue = kDefaultAngleValue;
    p.rotateValue = kUprightRotateValue;
}

// Resets without checking; colorIndex is kept.
void resetStitches(PESDataTypes::Parameter& p) {
    p.text = "Text";
    p.fontSizeIndex = 0;
    p.fontIndex = 0;
    p.baselineIndex = 0;
    resetEffectValues(p);
}

void resetShape(PESDataTypes::Parameter& p) {
    p.text = "Text";
    p.fontSizeIndex = 0;
    p.fontIndex = 0;
    // Keeps a valid baseline, unlike resetStitches.
    if (!inRange(p.baselineIndex, 0, kLastBaselineIndex)) {
        p.baselineIndex = 0;
    }
    resetEffectValues(p);
    p.shapeIndex = 0;
    // Width and height are in millimetres, so this is a 5 mm by 5 mm shape.
    p.width = 5;
    p.height = 5;
    p.lineWidth = 0.2f;
    p.density = 0.4f;
}

// Keeps the text, fonts and fill settings: a converted or traced object
// carries them over.
void resetVector(PESDataTypes::Parameter& p) {
    p.strokeType = PESDataTypes::StrokeNone;
    p.strokeTypeIndex = 0;
    p.strokeRunPitch = kStrokeRunPitchDefault;
    p.strokeWidth = kStrokeWidthDefault;
    p.strokeDensity = kStrokeDensityDefault;
    p.strokeRunningInset = 0;
    p.colorIndex = kDefaultVectorColorIndex;
    // -1 asks the arch effects for automatic values.
    p.radiusValue = kAutomaticEffectValue;
    p.angleValue = kAutomaticEffectValue;
    p.strokeJoinType = 0;
    p.strokeJoinTypeIndex = 0;
    p.bound.set(0, 0, 0, 0);
    // Vector rotation counts degrees, so 0 is upright here, unlike 0.5 for the other kinds.
    p.rotateValue = 0;
}

}  // namespace

void PESDataTypes::Parameter::setType(ObjectType t) {
    type = t;
    switch (t) {
        case ObjectStitchText:
            resetStitchText(*this);
            break;
        case ObjectStitch:
            resetStitches(*this);
            break;
        case ObjectShape:
            resetShape(*this);
            break;
        // A picture keeps all other fields.
        case ObjectPicture:
            text = "Real Material";
            break;
        case ObjectVector:
            resetVector(*this);
            break;
        // An unknown kind is stored with no fields reset.
        default:
            break;
    }
}
