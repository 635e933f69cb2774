#pragma once
// Ranges of the fill and motif settings, as the dialogs offer them.
// Settings read from a project file or the command line may be zero,
// negative, tiny or not a number; the generators clamp them here first so
// that none loops for ever, divides by zero or allocates without bound.

// Lines per mm of the step and pattern fills.
constexpr float kFillDensityMin = 0.25f;
constexpr float kFillDensityMax = 5.0f;
constexpr float kFillDensityDefault = 2.5f;
// Side of one pattern tile or motif, mm.
constexpr float kPatternSizeMin = 1.0f;
constexpr float kPatternSizeMax = 12.0f;
// Gap between motifs along a line, mm.
constexpr float kMotifSpacingMin = 0.0f;
constexpr float kMotifSpacingMax = 12.0f;
// Gap between motif-fill rows, mm.
constexpr float kMotifRowSpacingMin = 0.0f;
constexpr float kMotifRowSpacingMax = 10.0f;
// Running stitch between motifs of a motif stroke, mm (0 or less: none).
constexpr float kMotifRunPitchMin = 0.5f;
constexpr float kMotifRunPitchMax = 5.0f;
// Regions wider than this (design units: 10 m) are refused by the row
// engine: no hoop comes near, and the row count stays bounded.
constexpr float kFillMaxRegionExtent = 100000.0f;
// Gratings of more rows are refused (the widest region at the densest
// rows needs 50,000).
constexpr int kFillMaxRows = 100000;
// Tile grids are refused beyond this many squares.
constexpr int kFillMaxTiles = 250000;

// value limited to [min, max]; a value that is not a number gives `fallback`.
float EMBClampSetting(float value, float min, float max, float fallback);

float EMBClampFillDensity(float linesPerMm);
float EMBClampPatternSize(float mm);
float EMBClampMotifSpacing(float mm);
float EMBClampMotifRowSpacing(float mm);
// 0 (no running stitches) for a pitch of 0 or less, else the pitch limited
// to the dialog's range.
float EMBClampMotifRunPitch(float mm);
