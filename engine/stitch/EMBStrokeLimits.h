#pragma once
// Ranges of the stroke settings, as the vector panel's steppers offer them.
// Settings read from a project file or the command line may be zero,
// negative, tiny or not a number; the stroke generators clamp them here so
// that none loops for ever, divides by zero or allocates without bound.

class GUI_Polyline;

// Running stitch length, mm.
constexpr float kStrokeRunPitchMin = 0.2f;
constexpr float kStrokeRunPitchMax = 5.0f;
constexpr float kStrokeRunPitchDefault = 1.0f;
// Satin width, mm.
constexpr float kStrokeWidthMin = 0.25f;
constexpr float kStrokeWidthMax = 10.0f;
constexpr float kStrokeWidthDefault = 1.0f;
// Satin density, lines per mm.
constexpr float kStrokeDensityMin = 0.25f;
constexpr float kStrokeDensityMax = 10.0f;
constexpr float kStrokeDensityDefault = 2.5f;
// Offset of closed outlines before a running stroke, mm (negative shrinks).
constexpr float kStrokeRunningInsetMin = -2.0f;
constexpr float kStrokeRunningInsetMax = 2.0f;
// Passes of a running stroke.
constexpr int kStrokePassesMin = 1;
constexpr int kStrokePassesMax = 3;
// Satin-column pull compensation, mm.
constexpr float kPullCompensateMin = -0.5f;
constexpr float kPullCompensateMax = 2.0f;

// A contour wider or taller than this (design units: 10 m) is not stitched:
// no hoop comes near, and the stitch count stays bounded.
constexpr float kStrokeMaxContourExtent = 100000.0f;
// A contour needing more stitches than this is not stitched either.
constexpr float kStrokeMaxStepsPerContour = 1000000.0f;

// In design units (the millimetre ranges times 10).
float EMBClampRunPitchUnits(float units);
float EMBClampSatinWidthUnits(float units);
float EMBClampSatinSpacingUnits(float units);
// Lines per mm of a satin stroke.
float EMBClampStrokeDensity(float linesPerMm);
// Millimetre settings.
float EMBClampRunningInset(float mm);
float EMBClampPullCompensate(float mm);
int EMBClampPasses(int passes);

// True when the contour may be stitched at `step` units per stitch: its
// vertices are finite, it fits kStrokeMaxContourExtent and its length needs
// at most kStrokeMaxStepsPerContour steps, no more than the design's
// generation budget has left. Logs the reason otherwise.
bool EMBStrokeContourFits(const GUI_Polyline& contour, float step, const char* module);
